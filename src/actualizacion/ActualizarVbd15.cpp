// The upgrade of a data-version-15 file, the oldest layout still taken up:
// seats become departments, surnames are split in two, the old status
// columns become activity flags, the working years' counts move to their
// new columns, the output documents get their kind and number, and the
// tables, relations and indexes of the old layout are removed. Its steps
// run in one fixed order: each table gains its columns, its rows are
// migrated, then its old columns go.

#include <QDate>
#include <QDateTime>
#include <QHash>

#include "actualizacion/Actualizaciones.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "actualizacion/MigracionesComunes.h"
#include "actualizacion/TablasActualizacion.h"
#include "datos/AvisoAvance.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/SumasGuardadas.h"

namespace actualizacion {

namespace {

// The registration date of a patient without documents.
const QString kRegistroInicial = QStringLiteral("2008-01-01");

// Adds each named column as an integer column of `tabla`, in the order listed. The table comes
// first here and in Quitar, whereas AgregarColumnaEntera itself takes the column first.
void Agregar(const QString& tabla, std::initializer_list<const char*> enteras) {
  for (const char* c : enteras) AgregarColumnaEntera(QString::fromLatin1(c), tabla);
}

// Removes each named column of `tabla` in the order listed; every caller does this only after the
// rows have been read from those columns.
void Quitar(const QString& tabla, std::initializer_list<const char*> columnas) {
  for (const char* c : columnas) EliminarColumna(tabla, QString::fromLatin1(c));
}

// An old status flag: false (0) means active.
int Activo(const QVariant& estado) { return estado.toLongLong() == 0 ? 1 : 0; }

// People of the four people tables and the patients: the seat as department,
// both surnames split, the placeholder rows included (key >= 0).
void MigrarPersonas(const QString& tabla, const QString& clave, const QString& apellido, const QString& materno,
                    const CamposSql& constantes) {
  // Visits only the rows whose key is 0 or more and writes back the fields that the callback
  // returns. For the surname "PEREZ LOPEZ" on seat 0, the first surname becomes "PEREZ", the
  // second "LOPEZ" and DepCod "0".
  RecorrerFilas(
      tabla, {QStringLiteral("SedId"), apellido}, clave + QStringLiteral(" >= 0"), QString(), [&](const QSqlRecord& r) {
        // The old single surname column is read as it stood before this row's update, and it is
        // split at its first blank.
        const auto [primero, resto] = SepararApellidos(r.value(apellido).toString());
        // The per-row fields come first and the caller's constants are appended after them, so
        // every migrated row also gets each constant column.
        CamposSql campos{{apellido, primero}, {materno, resto}, {"DepCod", DepartamentoDeSede(r.value("SedId"))}};
        return campos + constantes;
      });
}

// ---- The steps -----------------------------------------------------------------------------

void TablasIniciales() {
  // Old tables of these names are dropped before the new ones are created. TblClasificacion
  // appears in both lists, so it ends up as a fresh table of the new layout.
  for (const char* t : {"TblClasificacion", "TblAccesos", "TblServicios", "TblRETO", "TblRETOs"}) {
    EliminarTabla(QString::fromLatin1(t));
  }
  // Each table is created empty in its new layout; later steps fill only the columns they add.
  for (const char* t : {"TblGrupos",         "TblTipos",           "TblEstablecimientos",
                        "TblMunicipios",     "TblProvincias",      "TblRedes",
                        "TblDepartamentos",  "TblClasificaciones", "TblClasificacion",
                        "TblModificaciones", "TblEquivalencias",   "TblErrores",
                        "TblNiveles",        "TblDiagnostico",     "TblPreguntas",
                        "TblRespuestas",     "TblSupervisiones",   "TblSupervision",
                        "TblCobertura",      "TblMonitoreos",      "TblMonitoreo",
                        "TblSaldos",         "TblSaldo",           "TblDistribuciones",
                        "TblDistribucion"}) {
    CrearTablaNueva(QString::fromLatin1(t));
  }
}

// The counts of the working years move from their old columns to new ones. The old columns are
// dropped only in the next phase, after this copy has read them.
void Gestiones() {
  const QString t = QStringLiteral("TblGestion");
  // GesREs is dropped before the columns are added, one of which, GesRes, differs from it only in
  // letter case.
  EliminarColumna(t, QStringLiteral("GesREs"));
  Agregar(t, {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen", "GesPre", "GesRes", "GesRep", "GesRev",
              "GesEnt", "GesPos", "GesNeg", "GesDis", "GesAte", "GesAct"});
  // M3: the counts move to their new columns; the open year is the one whose
  // old status is false.
  RecorrerFilas(t, {"GesMEs", "GesMNo", "GesIEs", "GesINo", "GesRNo", "GesPrs", "GesRRS", "GesRRP", "GesRRV", "GesSts"},
                QString(), QString(), [](const QSqlRecord& r) -> CamposSql {
                  // Each new count takes its old column's value, the counts with no old source
                  // start at 0, and GesAct is 1 only for the year whose old GesSts was 0.
                  return {{"GesMee", r.value("GesMEs")},
                          {"GesMen", r.value("GesMNo")},
                          {"GesIne", r.value("GesIEs")},
                          {"GesInn", r.value("GesINo")},
                          {"GesRee", 0},
                          {"GesRen", r.value("GesRNo")},
                          {"GesPre", r.value("GesPrs")},
                          {"GesRes", r.value("GesRRS")},
                          {"GesRep", r.value("GesRRP")},
                          {"GesRev", r.value("GesRRV")},
                          {"GesEnt", 0},
                          {"GesPos", 0},
                          {"GesNeg", 0},
                          {"GesDis", 0},
                          {"GesAte", 0},
                          {"GesAct", Activo(r.value("GesSts"))}};
                });
}

// The facility row gains its department, its placeholder texts, both usage stamps and the five
// integer settings columns. SedId is still present here, and it is removed only in the next phase.
void Administrativos() {
  const QString t = QStringLiteral("TblAdministrativos");
  AgregarColumnaTexto(QStringLiteral("DepCod"), 10, t);
  AgregarColumnaTexto(QStringLiteral("AdmCla"), 10, t);
  AgregarColumnaTexto(QStringLiteral("AdmNiv"), 20, t);
  AgregarColumnaFecha(QStringLiteral("AdmUlt"), t);
  AgregarColumnaFecha(QStringLiteral("AdmHra"), t);
  AgregarColumnaTexto(QStringLiteral("AdmCpu"), 250, t);
  AgregarColumnaTexto(QStringLiteral("AdmRam"), 250, t);
  AgregarColumnaTexto(QStringLiteral("AdmWin"), 250, t);
  Agregar(t, {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"});
  // M4. The last use is today; the last synchronisation a whole stamp of now.
  const QDateTime ahora = QDateTime::currentDateTime();
  // Both stamps come from one reading of the clock taken before the loop, so every row gets the
  // same date, and that date agrees with the stamp.
  const QString hoy = ahora.date().toString(QStringLiteral("yyyy-MM-dd"));
  // For example, a run at 14:05:09 on a given day writes that day as AdmUlt and the same day with
  // "14:05:09" as AdmHra.
  const QString momento = ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // ConfiguracionInicial's fields are appended to every row after the seat-derived department and
  // the "0" placeholders.
  RecorrerFilas(t, {"SedId"}, QString(), QString(), [&](const QSqlRecord& r) {
    return CamposSql{{"DepCod", DepartamentoDeSede(r.value("SedId"))},
                     {"AdmCla", "0"},
                     {"AdmNiv", "0"},
                     {"AdmUlt", hoy},
                     {"AdmHra", momento},
                     {"AdmCpu", "0"},
                     {"AdmRam", "0"},
                     {"AdmWin", "0"}} +
           ConfiguracionInicial();
  });
}

// The prefix is applied to the second-surname, phone and mail columns only; DepCod and PrfId carry
// the same names in every people table. The status pair is added only when `estados` is true.
void AgregarPersona(const QString& t, const QString& prefijo, bool estados) {
  AgregarColumnaTexto(prefijo + QStringLiteral("Apm"), 50, t);
  AgregarColumnaTexto(QStringLiteral("DepCod"), 10, t);
  AgregarColumnaEntera(QStringLiteral("PrfId"), t);
  AgregarColumnaTexto(prefijo + QStringLiteral("Cel"), 20, t);
  AgregarColumnaTexto(prefijo + QStringLiteral("Cor"), 50, t);
  if (estados) {
    AgregarColumnaEntera(prefijo + QStringLiteral("Sts"), t);
    AgregarColumnaEntera(prefijo + QStringLiteral("Act"), t);
  }
}

// The constants match exactly the columns that AgregarPersona added for the same prefix and
// `estados`. For the prefix "Psr", the key is PsrId and PsrApe is split into PsrApe and PsrApm.
void MigrarPersonal(const QString& t, const QString& prefijo, bool estados) {
  CamposSql constantes{{"PrfId", 0}, {prefijo + QStringLiteral("Cel"), "0"}, {prefijo + QStringLiteral("Cor"), "0"}};
  // Only tables given the status columns get Sts 0 and Act 1; otherwise those columns would not
  // exist to be written.
  if (estados) constantes += CamposSql{{prefijo + QStringLiteral("Sts"), 0}, {prefijo + QStringLiteral("Act"), 1}};
  MigrarPersonas(t, prefijo + QStringLiteral("Id"), prefijo + QStringLiteral("Ape"), prefijo + QStringLiteral("Apm"),
                 constantes);
}

// UsuBus is dropped and added again as an integer, so its old values are not kept; every row gets
// 1 below.
void Usuarios() {
  const QString t = QStringLiteral("TblUsuarios");
  EliminarColumna(t, QStringLiteral("UsuBus"));
  Agregar(t, {"UsuRel", "UsuDsr", "UsuBus"});
  for (const char* c : {"UsuVe1", "UsuVe2", "UsuVe3", "UsuVe4", "UsuVe5", "UsuVe6"}) {
    AgregarColumnaTexto(QString::fromLatin1(c), 20, t);
  }
  Agregar(t, {"UsuAct", "UsuVto", "UsuDis", "UsuSdo", "UsuCos"});
  // M9: the user's own dispenser.
  RecorrerFilas(t, {"DsrId"}, QString(), QString(), [](const QSqlRecord& r) -> CamposSql {
    // UsuDsr copies the user's DsrId, UsuRel starts at 0, and the six text columns get "0".
    return {{"UsuDsr", r.value("DsrId")},
            {"UsuRel", 0},
            {"UsuBus", 1},
            {"UsuVe1", "0"},
            {"UsuVe2", "0"},
            {"UsuVe3", "0"},
            {"UsuVe4", "0"},
            {"UsuVe5", "0"},
            {"UsuVe6", "0"},
            {"UsuAct", 1},
            {"UsuVto", 1},
            {"UsuDis", 1},
            {"UsuSdo", 1},
            {"UsuCos", 1}};
  });
}

// Every patient first gets the initial registration date. RegistroPacientes later overwrites it
// for keys above 0, so a patient with key 0 keeps the initial date.
void Pacientes() {
  const QString t = QStringLiteral("TblPacientes");
  AgregarColumnaTexto(QStringLiteral("PacApm"), 50, t);
  AgregarColumnaTexto(QStringLiteral("DepCod"), 10, t);
  AgregarColumnaFecha(QStringLiteral("PacReg"), t);
  Agregar(t, {"PacSts", "PacAct", "PacCla"});
  // M10.
  MigrarPersonas(t, QStringLiteral("PacId"), QStringLiteral("PacApe"), QStringLiteral("PacApm"),
                 {{"PacReg", kRegistroInicial}, {"PacSts", 0}, {"PacAct", 1}, {"PacCla", 0}});
}

// M11: a patient is registered on the date of the document with its lowest
// key, or on the initial date without documents. The documents are read
// once, by ascending key, rather than once per patient.
void RegistroPacientes() {
  // Maps each patient key to the date of that patient's earliest document, filled in one pass over
  // TblSalidas.
  QHash<qint64, QVariant> primera;
  // The ascending SalId order is what makes the first row seen for a patient the one with the
  // lowest key.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT PacId, SalFch FROM TblSalidas ORDER BY SalId ASC"));
  while (q.next()) {
    const qint64 paciente = q.value(0).toLongLong();
    // Later documents of an already-seen patient are ignored. For documents with SalId 3 and 7 of
    // patient 5, the date of SalId 3 is kept.
    if (!primera.contains(paciente)) primera.insert(paciente, q.value(1));
    AvisarAvance();
  }
  // Ends the read of TblSalidas before TblPacientes is visited and rewritten.
  q.finish();
  RecorrerFilas(QStringLiteral("TblPacientes"), {"PacId"}, QStringLiteral("PacId > 0"), QString(),
                [&](const QSqlRecord& r) -> CamposSql {
                  // Patients whose key never appears in a document fall through to the initial
                  // date.
                  const auto it = primera.constFind(r.value("PacId").toLongLong());
                  return {{"PacReg", it == primera.constEnd() ? QVariant(kRegistroInicial) : *it}};
                });
}

// M12: the document kind and number follow the old kind; R/R of kinds 1 and
// 2 share one numbering, each other kind has its own; rows by ascending key.
void Salidas() {
  // Adds the kind and number columns and the two date columns, then fills all four for each
  // document row with a key of 0 or more.
  const QString t = QStringLiteral("TblSalidas");
  Agregar(t, {"SalRre", "SalNro"});
  AgregarColumnaFecha(QStringLiteral("SalAte"), t);
  AgregarColumnaFecha(QStringLiteral("SalAlt"), t);
  // One running counter per numbering group: group 0 is shared by kinds 1 and 2, and groups 1 to 5
  // belong to kinds 3 to 7.
  int contadores[6] = {0, 0, 0, 0, 0, 0};
  RecorrerFilas(
      t, {"SalTip", "SalFch"}, QStringLiteral("SalId >= 0"), QStringLiteral("SalId ASC"),
      [&](const QSqlRecord& r) -> CamposSql {
        const QVariant tipoLeido = r.value("SalTip");
        // A null kind becomes -1, which falls outside 1 to 7, so the row gets kind 0 and number 0.
        const long long tipo = tipoLeido.isNull() ? -1 : tipoLeido.toLongLong();
        int clase = 0;
        int numero = 0;
        if (tipo >= 1 && tipo <= 7) {
          // Indexed by the old kind, so entry 0 is never read; kinds 1 and 2 both give 1.
          static const int kClases[] = {0, 1, 1, 5, 6, 7, 8, 9};
          // For example, kind 2 gives group 0 and kind 7 gives group 5, the last of the six
          // counters.
          const int grupo = tipo <= 2 ? 0 : static_cast<int>(tipo) - 2;
          clase = kClases[tipo];
          // The pre-increment starts each numbering at 1. For rows of kinds 1, 3 and 2 in key
          // order, the numbers are 1, 1 and 2.
          numero = ++contadores[grupo];
        }
        // Both new dates take the old document date.
        return {{"SalRre", clase}, {"SalNro", numero}, {"SalAte", r.value("SalFch")}, {"SalAlt", r.value("SalFch")}};
      });
}

// M29: the service's value as "0.00", read as every stored cost is (a
// "10,50" written on a machine with a decimal comma is 10.50).
void CostosServicios() {
  // Every stored service value in TblRelSalPre is rewritten in place as a two-decimal text.
  RecorrerFilas(QStringLiteral("TblRelSalPre"), {"RelCos"}, QString(), QString(), [](const QSqlRecord& r) {
    return CamposSql{{"RelCos", FormatoCosto(r.value("RelCos"))}};
  });
}

}  // namespace

// Splits a surname text at its first blank. "DE LA CRUZ" gives "DE" and "LA CRUZ", because any
// later blanks stay in the rest.
QPair<QString, QString> SepararApellidos(const QString& apellidos) {
  const int blanco = apellidos.indexOf(QLatin1Char(' '));
  // With no blank the whole text is the first surname: "ROJAS" gives "ROJAS" and "0", and an empty
  // text gives an empty first surname and "0".
  if (blanco < 0) return {apellidos, QStringLiteral("0")};
  const QString resto = apellidos.mid(blanco + 1);
  // A trailing blank leaves an empty rest, which becomes "0": "ROJAS " gives "ROJAS" and "0".
  return {apellidos.left(blanco), resto.isEmpty() ? QStringLiteral("0") : resto};
}

QString DepartamentoDeSede(const QVariant& sede) {
  // Holds one entry for each seat from 0 to 9; seat `s` maps to the entry at index `s`.
  static const char* const kDepartamentos[] = {"0", "7", "2", "3", "1", "6", "8", "4", "9", "5"};
  bool ok = false;
  const long long s = sede.toLongLong(&ok);
  // A null, non-numeric, negative or above-9 seat gives "0", and the check comes before the array
  // is indexed.
  if (!ok || sede.isNull() || s < 0 || s > 9) return QStringLiteral("0");
  return QString::fromLatin1(kDepartamentos[s]);
}

// The text is read through LeerCosto and then formatted with two decimals, so "10,50" becomes
// "10.50".
QString FormatoCosto(const QVariant& valor) { return FormatearNumero(LeerCosto(valor.toString()), 2); }

void ActualizarDatosVersion15() {
  // Starts the run before the first Fase; each numbered step then opens with a Fase naming what it
  // migrates.
  IniciarCorrida();
  // 1.
  Fase(QStringLiteral("las tablas nuevas"), 1600, 5);
  TablasIniciales();

  // 2.
  Fase(QStringLiteral("los niveles, las programaciones, los kits y las gestiones"), 1600, 5);
  AgregarNivelCero();
  AgregarDepartamentoCero();
  // Here and throughout, a relation or index is removed ahead of the column it names.
  EliminarRestriccion(QStringLiteral("TblProgramacion"), QStringLiteral("TblObservacionesTblProgramacion"));
  EliminarColumna(QStringLiteral("TblProgramacion"), QStringLiteral("ObsId"));
  AgregarColumnaTexto(QStringLiteral("PgmObs"), 250, QStringLiteral("TblProgramacion"));
  // Fills the new column with "0" in every row of the table.
  LlenarFilas(QStringLiteral("TblProgramacion"), {{"PgmObs", "0"}});
  AgregarColumnaEntera(QStringLiteral("BqsId"), QStringLiteral("TblMovimientoBot"));
  LlenarFilas(QStringLiteral("TblMovimientoBot"), {{"BqsId", 0}});
  Gestiones();

  // 3.
  Fase(QStringLiteral("las gestiones y el establecimiento"), 1600, 5);
  EliminarRestriccion(QStringLiteral("TblGestion"), QStringLiteral("TblUsuariosTblGestion"));
  // Removes the old count columns after Gestiones has read them, together with UsuId, whose
  // relation was removed on the line above.
  Quitar(QStringLiteral("TblGestion"),
         {"GesMEs", "GesMNo", "GesIEs", "GesINo", "GesRNo", "GesPrs", "GesPrp", "GesRRS", "GesRRP", "GesRRV", "GesIMM",
          "GesIMP", "GesCPT", "GesCPP", "GesFPO", "GesRTO", "GesSts", "UsuId"});
  Administrativos();

  // 4.
  Fase(QStringLiteral("los datos del establecimiento y los responsables"), 1600, 5);
  EliminarRestriccion(QStringLiteral("TblAdministrativos"), QStringLiteral("TblSedesTblAdministrativos"));
  EliminarRestriccion(QStringLiteral("TblAdministrativos"), QStringLiteral("TblNivelTblAdministrativos"));
  EliminarIndice(QStringLiteral("TblAdministrativosNivCod"), QStringLiteral("TblAdministrativos"));
  // SedId goes only now, after Administrativos read it to derive DepCod.
  Quitar(QStringLiteral("TblAdministrativos"), {"SedId", "AdmFMe", "AdmFIn", "AdmFRe", "AdmFPr", "AdmFPa", "NivCod"});
  AgregarPersona(QStringLiteral("TblResponsables"), QStringLiteral("Res"), false);
  // Responsible persons get no status columns, so only PrfId, phone and mail are filled.
  MigrarPersonal(QStringLiteral("TblResponsables"), QStringLiteral("Res"), false);

  // 5.
  Fase(QStringLiteral("los responsables y los prescriptores"), 1600, 5);
  EliminarRestriccion(QStringLiteral("TblResponsables"), QStringLiteral("TblSedesTblResponsables"));
  // The seat column is removed after MigrarPersonal has read it to derive the department.
  EliminarColumna(QStringLiteral("TblResponsables"), QStringLiteral("SedId"));
  AgregarPersona(QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"), true);
  MigrarPersonal(QStringLiteral("TblPrescriptores"), QStringLiteral("Psr"), true);

  // 6.
  Fase(QStringLiteral("los prescriptores y los dispensadores"), 1600, 5);
  EliminarRestriccion(QStringLiteral("TblPrescriptores"), QStringLiteral("TblSedesTblPrescriptores"));
  EliminarColumna(QStringLiteral("TblPrescriptores"), QStringLiteral("SedId"));
  AgregarPersona(QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"), true);
  MigrarPersonal(QStringLiteral("TblDispensadores"), QStringLiteral("Dsr"), true);

  // 7.
  Fase(QStringLiteral("los dispensadores y los representantes"), 1600, 5);
  EliminarRestriccion(QStringLiteral("TblDispensadores"), QStringLiteral("TblSedesTblDispensadores"));
  EliminarColumna(QStringLiteral("TblDispensadores"), QStringLiteral("SedId"));
  // The old RepIde and RepCel are dropped, re-created by the next two lines, and filled with "0",
  // so their old values are not carried over.
  Quitar(QStringLiteral("TblRepresentantes"), {"RepIde", "RepCel"});
  AgregarPersona(QStringLiteral("TblRepresentantes"), QStringLiteral("Rep"), false);
  AgregarColumnaTexto(QStringLiteral("RepIde"), 20, QStringLiteral("TblRepresentantes"));
  Agregar(QStringLiteral("TblRepresentantes"), {"RepSts", "RepAct"});
  // Called directly rather than through MigrarPersonal because the constants also include RepIde.
  MigrarPersonas(QStringLiteral("TblRepresentantes"), QStringLiteral("RepId"), QStringLiteral("RepApe"),
                 QStringLiteral("RepApm"),
                 {{"RepIde", "0"}, {"PrfId", 0}, {"RepCel", "0"}, {"RepCor", "0"}, {"RepSts", 0}, {"RepAct", 1}});

  // 8.
  Fase(QStringLiteral("los representantes, los usuarios y los pacientes"), 1600, 5);
  EliminarRestriccion(QStringLiteral("TblRepresentantes"), QStringLiteral("TblSedesTblRepresentantes"));
  Quitar(QStringLiteral("TblRepresentantes"), {"SedId", "RepTel"});
  // Both steps read SedId, which is still present in TblPacientes until the next phase.
  Usuarios();
  Pacientes();

  // 9.
  Fase(QStringLiteral("los registros de los pacientes"), 1600, 5);
  EliminarColumna(QStringLiteral("TblPacientes"), QStringLiteral("SedId"));
  // Runs after Pacientes so that its dates overwrite the initial date set there, and before
  // Salidas changes TblSalidas; it reads only PacId and SalFch.
  RegistroPacientes();

  // 10.
  Fase(QStringLiteral("los recetarios y documentos de salida"), 1600, 5);
  // Numbering follows the ascending document keys.
  Salidas();

  // 11.
  Fase(QStringLiteral("las prestaciones, sus relaciones y la selección"), 1600, 5);
  Agregar(QStringLiteral("TblPrestaciones"), {"FinId", "PrgId", "GruCod", "TipCod", "NivCod"});
  EliminarColumna(QStringLiteral("TblPrestaciones"), QStringLiteral("PreOtr"));
  // Every service gets FinId 1 and zeros in the other new columns.
  LlenarFilas(QStringLiteral("TblPrestaciones"),
              {{"FinId", 1}, {"PrgId", 0}, {"GruCod", 0}, {"TipCod", 0}, {"NivCod", 0}});
  for (const char* t : {"TblRelPreMed", "TblRelPreIns"}) {
    Agregar(QString::fromLatin1(t), {"FinId", "PrgId"});
    LlenarFilas(QString::fromLatin1(t), {{"FinId", 1}, {"PrgId", 0}});
  }
  Agregar(QStringLiteral("TblSeleccion"), {"SelCla", "SelAct", "SelSal", "SelDis"});
  RecorrerFilas(QStringLiteral("TblSeleccion"), {"SelSts"}, QString(), QString(), [](const QSqlRecord& r) -> CamposSql {
    // SelAct comes from the old status, which is dropped at the start of the next phase after this
    // read.
    return {{"SelSal", 0}, {"SelDis", 0}, {"SelCla", 0}, {"SelAct", Activo(r.value("SelSts"))}};
  });

  // 12.
  Fase(QStringLiteral("la selección de prestaciones y los programas"), 1600, 5);
  EliminarColumna(QStringLiteral("TblSeleccion"), QStringLiteral("SelSts"));
  EliminarRestriccion(QStringLiteral("TblPrestacion"), QStringLiteral("TblProgramasTblPrestacion"));
  EliminarIndice(QStringLiteral("TblPrestacionPreTip"), QStringLiteral("TblPrestacion"));
  Agregar(QStringLiteral("TblPrestacion"), {"FinId", "PrgId", "PreCla", "PreAct"});
  // PreTip goes after its relation and index above.
  Quitar(QStringLiteral("TblPrestacion"), {"PreTip", "PreOtr"});
  // The active flag is taken from PreSts, which is then removed.
  RecorrerFilas(QStringLiteral("TblPrestacion"), {"PreSts"}, QString(), QString(),
                [](const QSqlRecord& r) -> CamposSql {
                  return {{"FinId", 1}, {"PrgId", 0}, {"PreAct", Activo(r.value("PreSts"))}, {"PreCla", 0}};
                });
  EliminarColumna(QStringLiteral("TblPrestacion"), QStringLiteral("PreSts"));
  EliminarRestriccion(QStringLiteral("TblProgramas"), QStringLiteral("TblProgramasTblPrestaciones"));
  EliminarIndice(QStringLiteral("TblProgramasPreTip"), QStringLiteral("TblProgramas"));
  Quitar(QStringLiteral("TblProgramas"), {"PreTip", "PrgCod", "PrgFch"});
  Agregar(QStringLiteral("TblProgramas"), {"PrgAct", "PrgTip"});
  // Programme 0 becomes type 0 and inactive.
  LlenarFilas(QStringLiteral("TblProgramas"), {{"PrgTip", 0}, {"PrgAct", 0}}, QStringLiteral("PrgId = 0"));
  // The explicit IS NULL catches rows with no key, which `PrgId <> 0` alone would not match, so
  // every other programme becomes type 1 and active.
  LlenarFilas(QStringLiteral("TblProgramas"), {{"PrgTip", 1}, {"PrgAct", 1}},
              QStringLiteral("PrgId IS NULL OR PrgId <> 0"));

  // 13.
  Fase(QStringLiteral("los diagnósticos y los lotes"), 1600, 5);
  AgregarColumnaTexto(QStringLiteral("DiaCod"), 10, QStringLiteral("TblDiagnosticos"));
  Agregar(QStringLiteral("TblDiagnosticos"), {"DiaTip", "FinId", "PrgId"});
  AgregarColumnaTexto(QStringLiteral("DiaCos"), 20, QStringLiteral("TblDiagnosticos"));
  Agregar(QStringLiteral("TblDiagnosticos"), {"DiaCla", "DiaAct"});
  LlenarFilas(
      QStringLiteral("TblDiagnosticos"),
      {{"DiaCod", "0"}, {"DiaTip", 1}, {"FinId", 0}, {"PrgId", 0}, {"DiaCos", "0"}, {"DiaCla", 0}, {"DiaAct", 1}});
  // Lots get their active flag from LotSts before that column is dropped in the next phase.
  AgregarColumnaEntera(QStringLiteral("LotAct"), QStringLiteral("TblLotes"));
  RecorrerFilas(QStringLiteral("TblLotes"), {"LotSts"}, QString(), QString(), [](const QSqlRecord& r) -> CamposSql {
    return {{"LotAct", Activo(r.value("LotSts"))}};
  });

  // 14.
  Fase(QStringLiteral("los lotes, proveedores, receptores, kits y programaciones"), 1600, 5);
  EliminarColumna(QStringLiteral("TblLotes"), QStringLiteral("LotSts"));
  Agregar(QStringLiteral("TblRelSalDia"), {"RelNue", "RelRep", "RelNro"});
  AgregarColumnaTexto(QStringLiteral("RelCos"), 20, QStringLiteral("TblRelSalDia"));
  LlenarFilas(QStringLiteral("TblRelSalDia"), {{"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "0"}});
  AgregarColumnaTexto(QStringLiteral("ProCor"), 50, QStringLiteral("TblProveedores"));
  Agregar(QStringLiteral("TblProveedores"), {"ProSts", "ProAct", "ProTip"});
  // The old mail column is copied into ProCor before it is dropped.
  RecorrerFilas(QStringLiteral("TblProveedores"), {"ProEma"}, QString(), QString(),
                [](const QSqlRecord& r) -> CamposSql {
                  return {{"ProCor", r.value("ProEma")}, {"ProSts", 0}, {"ProAct", 1}, {"ProTip", 1}};
                });
  EliminarColumna(QStringLiteral("TblProveedores"), QStringLiteral("ProEma"));
  AgregarColumnaTexto(QStringLiteral("RecCor"), 50, QStringLiteral("TblReceptores"));
  Agregar(QStringLiteral("TblReceptores"), {"RecSts", "RecAct"});
  RecorrerFilas(QStringLiteral("TblReceptores"), {"RecEma"}, QString(), QString(),
                [](const QSqlRecord& r) -> CamposSql {
                  return {{"RecCor", r.value("RecEma")}, {"RecSts", 0}, {"RecAct", 1}};
                });
  EliminarColumna(QStringLiteral("TblReceptores"), QStringLiteral("RecEma"));
  // The profession table is created before any row could refer to profession 0; people rows were
  // given PrfId 0 in earlier steps.
  CrearTablaNueva(QStringLiteral("TblProfesiones"));
  AgregarProfesionCero();
  CrearTablaNueva(QStringLiteral("TblActualizaciones"));
  AgregarActualizacion(1, QStringLiteral("Actualización de Medicamentos Esenciales"), "01/04/2009", "01/01/2010");
  AgregarActualizacion(2, QStringLiteral("Actualización de Insumos Esenciales"), "01/04/2009", "01/01/2010");
  AgregarActualizacion(3, QStringLiteral("Actualización de Reactivos Esenciales"), "01/04/2009", "01/01/2010");
  AgregarActualizacion(4, QStringLiteral("Actualización de Servicios"), "01/10/2009", "01/01/2010");
  AgregarActualizacion(6, QStringLiteral("Actualización de Parámetros"), "01/04/2009", "01/01/2010");
  AgregarActualizacion(7, QStringLiteral("Actualización de Redes de Salud"), "01/01/2000", "01/01/2010");
  AgregarActualizacion(8, QStringLiteral("Actualización de Equivalencias"), "01/01/2000", "01/01/2012");
  AgregarColumnaEntera(QStringLiteral("BqsAct"), QStringLiteral("TblBotiquines"));
  LlenarFilas(QStringLiteral("TblBotiquines"), {{"BqsAct", 1}});
  // The relation goes first, then the rows are migrated, then UsuId is removed.
  EliminarRestriccion(QStringLiteral("TblProgramaciones"), QStringLiteral("TblUsuariosTblProgramaciones"));
  MigrarProgramaciones();
  EliminarColumna(QStringLiteral("TblProgramaciones"), QStringLiteral("UsuId"));
  EliminarRestriccion(QStringLiteral("TblRestriccion"), QStringLiteral("TblUsuariosTblRestriccion"));
  EliminarColumna(QStringLiteral("TblRestriccion"), QStringLiteral("UsuId"));

  // 15.
  Fase(QStringLiteral("los informes, las relaciones y los catálogos"), 1600, 5);
  // For each report table, the relation to users and any index on UsuId go before the columns
  // themselves.
  EliminarRestriccion(QStringLiteral("TblCPPs"), QStringLiteral("TblUsuariosTblCPPs"));
  EliminarIndice(QStringLiteral("UsuId"), QStringLiteral("TblCPPs"));
  Quitar(QStringLiteral("TblCPPs"), {"CPPIni", "CPPFin", "CPPFch", "UsuId"});
  EliminarRestriccion(QStringLiteral("TblCPTs"), QStringLiteral("TblUsuariosTblCPTs"));
  EliminarIndice(QStringLiteral("UsuId"), QStringLiteral("TblCPTs"));
  Quitar(QStringLiteral("TblCPTs"), {"CPTIni", "CPTFin", "CPTFch", "UsuId"});
  EliminarRestriccion(QStringLiteral("TblFOPOs"), QStringLiteral("TblUsuariosTblFOPOs"));
  Quitar(QStringLiteral("TblFOPOs"), {"FOPOFch", "UsuId"});
  EliminarRestriccion(QStringLiteral("TblIMMs"), QStringLiteral("TblUsuariosTblIMMs"));
  Quitar(QStringLiteral("TblIMMs"), {"IMMIni", "IMMFin", "IMMFch", "UsuId"});
  EliminarRestriccion(QStringLiteral("TblIMPs"), QStringLiteral("TblUsuariosTblIMPs"));
  Quitar(QStringLiteral("TblIMPs"), {"IMPIni", "IMPFin", "IMPFch", "UsuId"});
  Quitar(QStringLiteral("TblRelPreMed"), {"RelCan", "RelPor"});
  Quitar(QStringLiteral("TblRelPreIns"), {"RelCan", "RelPor"});
  // Each supply table gains NivCod set to 0 in every row.
  for (const char* t : {"TblMedicamentos", "TblInsumos", "TblReactivos"}) {
    AgregarColumnaEntera(QStringLiteral("NivCod"), QString::fromLatin1(t));
    LlenarFilas(QString::fromLatin1(t), {{"NivCod", 0}});
  }

  // 16.
  Fase(QStringLiteral("la eliminación de tablas antiguas"), 1600, 5);
  // Runs after every people table has lost its SedId, so TblSedes is dropped last among its users.
  // TblCotizacion and TblCotizaciones are dropped here and created anew in the next step.
  for (const char* t :
       {"TblRelPreRea", "TblRelSelCla", "TblRelPreEsp", "TblRelPreNiv", "TblRelSalSer", "TblEspecialidad", "TblNivel",
        "TblInventario", "TblInventarios", "TblAdjudicacion", "TblAdjudicaciones", "TblComparativo", "TblComparativos",
        "TblCotizacion", "TblCotizaciones", "TblPresentaciones", "TblProduccion", "TblProducciones", "TblSedes"}) {
    EliminarTabla(QString::fromLatin1(t));
  }

  // 17.
  Fase(QStringLiteral("las cotizaciones"), 1600, 5);
  CrearTablaNueva(QStringLiteral("TblCotizaciones"));
  CrearTablaNueva(QStringLiteral("TblCotizacion"));

  // 18.
  Fase(QStringLiteral("los lotes, los costos de servicios y las versiones del archivo"), 1600, 5);
  // The lots' expiry dates are corrected before their states are derived from the ledger.
  CorregirVencimientosLotes();
  // The lots' states from their ledger balances: the file's kept sums are
  // made from its ledger first, in this same transaction (an older file
  // has none).
  CuadrarConKardex(ConexionActiva);
  // The costs are rewritten after the table changes above and before the versions are stamped.
  CostosServicios();
  EstamparVersiones();
  // The final progress pulse of the run, after the versions are stamped.
  PulsoFinal();
}

}  // namespace actualizacion
