#include "apoyo/GeneradorVersiones.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>

#include "datos/Conexion.h"

namespace apoyo {

namespace {

void Quitar(QStringList& s, const QString& tabla, const QStringList& columnas) {
  for (const QString& c : columnas) s << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabla, c);
}

void Poner(QStringList& s, const QString& tabla, const QStringList& columnas, const QString& tipo = "INTEGER") {
  for (const QString& c : columnas) s << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabla, c, tipo);
}

void Tablas(QStringList& s, const QStringList& tablas) {
  for (const QString& t : tablas) s << QStringLiteral("DROP TABLE %1").arg(t);
}

// A table of the old layout that the upgrades remove.
void TablaAntigua(QStringList& s, const QString& tabla) {
  s << QStringLiteral("CREATE TABLE %1 (Id INTEGER, Nombre TEXT)").arg(tabla);
  s << QStringLiteral("INSERT INTO %1 VALUES (1, 'ANTIGUO')").arg(tabla);
}

const QStringList kTablas17 = {"TblDiagnostico",    "TblCotizaciones",  "TblCotizacion",  "TblPreguntas",
                               "TblRespuestas",     "TblSupervisiones", "TblSupervision", "TblCobertura",
                               "TblMonitoreos",     "TblMonitoreo",     "TblSaldos",      "TblSaldo",
                               "TblDistribuciones", "TblDistribucion"};

// 18: the period of the questions and six patient columns.
void Hacia18(QStringList& s) {
  Quitar(s, "TblPreguntas", {"PtaPer"});
  Quitar(s, "TblPacientes", {"PacCom", "Segip", "CodMuOr", "CodEsOr", "CodEnt", "PacNac"});
}

// 17 from 18.
void Hacia17(QStringList& s) {
  Tablas(s, kTablas17);
  Quitar(s, "TblDiagnosticos", {"DiaTip", "FinId", "PrgId"});
  Poner(s, "TblDiagnosticos", {"CuaId"});
  TablaAntigua(s, "TblCuadernos");
  Quitar(s, "TblRelPreMed", {"FinId", "PrgId"});
  Quitar(s, "TblRelPreIns", {"FinId", "PrgId"});
  Quitar(s, "TblSeleccion", {"SelSal", "SelDis"});
  Quitar(s, "TblProveedores", {"ProTip"});
  Quitar(s, "TblProgramaciones", {"PgsTip", "FinId", "PrgId", "PgsPer", "PgsCla"});
  Poner(s, "TblProgramaciones", {"PgsFin", "PgsAno", "PgsInt"});
  Quitar(s, "TblAdministrativos", {"AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"});
  Quitar(s, "TblPrestacion", {"FinId", "PrgId"});
  // The services list of the years up to 2013 lacks the later PreSbs.
  Quitar(s, "TblPrestaciones", {"PreSbs"});
}

// 16 from 17.
void Hacia16(QStringList& s) {
  Tablas(s, {"TblEquivalencias", "TblErrores", "TblNiveles"});
  Quitar(s, "TblPacientes", {"PacCla"});
  Quitar(s, "TblClasificacion", {"PacId"});
  for (const QString& t : QStringList{"TblPrestaciones", "TblMedicamentos", "TblInsumos", "TblReactivos"})
    Quitar(s, t, {"NivCod"});
  Quitar(s, "TblUsuarios", {"UsuVto", "UsuDis", "UsuSdo", "UsuCos"});
  Quitar(s, "TblAdministrativos", {"AdmCpu", "AdmRam", "AdmWin"});
}

// 15 from the present layout (not from 16: its lists are its own).
void Hacia15(QStringList& s) {
  Hacia18(s);
  Tablas(s, {"TblGrupos",         "TblTipos",           "TblEstablecimientos",
             "TblMunicipios",     "TblProvincias",      "TblRedes",
             "TblDepartamentos",  "TblClasificaciones", "TblClasificacion",
             "TblModificaciones", "TblEquivalencias",   "TblErrores",
             "TblNiveles",        "TblDiagnostico",     "TblPreguntas",
             "TblRespuestas",     "TblSupervisiones",   "TblSupervision",
             "TblCobertura",      "TblMonitoreos",      "TblMonitoreo",
             "TblSaldos",         "TblSaldo",           "TblDistribuciones",
             "TblDistribucion",   "TblProfesiones",     "TblActualizaciones",
             "TblCotizaciones",   "TblCotizacion"});
  for (const QString& t :
       QStringList{"TblClasificacion",  "TblAccesos",     "TblServicios",    "TblRETO",        "TblRETOs",
                   "TblRelPreRea",      "TblRelSelCla",   "TblRelPreEsp",    "TblRelPreNiv",   "TblRelSalSer",
                   "TblEspecialidad",   "TblNivel",       "TblInventario",   "TblInventarios", "TblAdjudicacion",
                   "TblAdjudicaciones", "TblComparativo", "TblComparativos", "TblCotizacion",  "TblCotizaciones",
                   "TblPresentaciones", "TblProduccion",  "TblProducciones", "TblSedes"}) {
    TablaAntigua(s, t);
  }
  Quitar(s, "TblProgramacion", {"PgmObs"});
  Poner(s, "TblProgramacion", {"ObsId"});
  Quitar(s, "TblMovimientoBot", {"BqsId"});
  // GesRes stands for the old GesREs, which the upgrade drops and adds anew.
  Quitar(s, "TblGestion",
         {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen", "GesPre", "GesRep", "GesRev", "GesEnt", "GesPos",
          "GesNeg", "GesDis", "GesAte", "GesAct"});
  Poner(s, "TblGestion",
        {"GesMEs", "GesMNo", "GesIEs", "GesINo", "GesRNo", "GesPrs", "GesPrp", "GesRRS", "GesRRP", "GesRRV", "GesIMM",
         "GesIMP", "GesCPT", "GesCPP", "GesFPO", "GesRTO", "GesSts", "UsuId"});
  Quitar(s, "TblAdministrativos",
         {"DepCod", "AdmCla", "AdmNiv", "AdmUlt", "AdmHra", "AdmCpu", "AdmRam", "AdmWin", "AdmCt1", "AdmCt2", "AdmCt3",
          "AdmCt4", "AdmCt5"});
  Poner(s, "TblAdministrativos", {"SedId", "AdmFMe", "AdmFIn", "AdmFRe", "AdmFPr", "AdmFPa", "NivCod"});
  Quitar(s, "TblResponsables", {"ResApm", "DepCod", "PrfId", "ResCel", "ResCor"});
  Poner(s, "TblResponsables", {"SedId"});
  for (const QString& p : QStringList{"Psr", "Dsr"}) {
    const QString t = p == "Psr" ? "TblPrescriptores" : "TblDispensadores";
    Quitar(s, t, {p + "Apm", "DepCod", "PrfId", p + "Cel", p + "Cor", p + "Sts", p + "Act"});
    Poner(s, t, {"SedId"});
  }
  Quitar(s, "TblRepresentantes", {"RepApm", "DepCod", "PrfId", "RepCor", "RepSts", "RepAct"});
  Poner(s, "TblRepresentantes", {"SedId", "RepTel"});
  Quitar(s, "TblUsuarios",
         {"UsuRel", "UsuDsr", "UsuVe1", "UsuVe2", "UsuVe3", "UsuVe4", "UsuVe5", "UsuVe6", "UsuAct", "UsuVto", "UsuDis",
          "UsuSdo", "UsuCos"});
  Quitar(s, "TblPacientes", {"PacApm", "DepCod", "PacReg", "PacSts", "PacAct", "PacCla"});
  Poner(s, "TblPacientes", {"SedId"});
  Quitar(s, "TblSalidas", {"SalRre", "SalNro", "SalAte", "SalAlt"});
  // Its source and programme are part of the present key: the old list is
  // made anew.
  s << "DROP TABLE TblPrestaciones"
    << "CREATE TABLE TblPrestaciones (PreCod TEXT, PreNom TEXT, PreCos TEXT, PreTip INTEGER, PreSts INTEGER, "
       "PreOtr INTEGER)";
  for (const QString& t : QStringList{"TblRelPreMed", "TblRelPreIns"}) {
    Quitar(s, t, {"FinId", "PrgId"});
    Poner(s, t, {"RelCan", "RelPor"});
  }
  Quitar(s, "TblSeleccion", {"SelCla", "SelAct", "SelSal", "SelDis"});
  Poner(s, "TblSeleccion", {"SelSts"});
  Quitar(s, "TblPrestacion", {"FinId", "PrgId", "PreCla", "PreAct"});
  Poner(s, "TblPrestacion", {"PreTip", "PreOtr", "PreSts"});
  Quitar(s, "TblProgramas", {"PrgAct", "PrgTip"});
  Poner(s, "TblProgramas", {"PreTip", "PrgCod", "PrgFch"});
  Quitar(s, "TblDiagnosticos", {"DiaCod", "DiaTip", "FinId", "PrgId", "DiaCos", "DiaCla", "DiaAct"});
  Quitar(s, "TblLotes", {"LotAct"});
  Poner(s, "TblLotes", {"LotSts"});
  Quitar(s, "TblRelSalDia", {"RelNue", "RelRep", "RelNro", "RelCos"});
  Quitar(s, "TblProveedores", {"ProCor", "ProSts", "ProAct", "ProTip"});
  Poner(s, "TblProveedores", {"ProEma"}, "TEXT");
  Quitar(s, "TblReceptores", {"RecCor", "RecSts", "RecAct"});
  Poner(s, "TblReceptores", {"RecEma"}, "TEXT");
  Quitar(s, "TblBotiquines", {"BqsAct"});
  Quitar(s, "TblProgramaciones", {"PgsTip", "FinId", "PrgId", "PgsPer", "PgsCla"});
  Poner(s, "TblProgramaciones", {"UsuId", "PgsFin", "PgsAno", "PgsInt"});
  Poner(s, "TblRestriccion", {"UsuId"});
  Poner(s, "TblCPPs", {"CPPIni", "CPPFin", "CPPFch", "UsuId"});
  Poner(s, "TblCPTs", {"CPTIni", "CPTFin", "CPTFch", "UsuId"});
  Poner(s, "TblFOPOs", {"FOPOFch", "UsuId"});
  Poner(s, "TblIMMs", {"IMMIni", "IMMFin", "IMMFch", "UsuId"});
  Poner(s, "TblIMPs", {"IMPIni", "IMPFin", "IMPFch", "UsuId"});
  for (const QString& t : QStringList{"TblMedicamentos", "TblInsumos", "TblReactivos"}) Quitar(s, t, {"NivCod"});
}

}  // namespace

QStringList SentenciasVersion(int version) {
  QStringList s;
  switch (version) {
    case 15:
      Hacia15(s);
      break;
    case 16:
      Hacia18(s);
      Hacia17(s);
      Hacia16(s);
      break;
    case 17:
      Hacia18(s);
      Hacia17(s);
      break;
    case 18:
      Hacia18(s);
      break;
    default:
      break;
  }
  s << QStringLiteral("UPDATE TblAdministrativos SET AdmVer = %1, AdmVSi = '%2'")
           .arg(version)
           .arg(version == 1 ? QStringLiteral("1.0.0") : QStringLiteral("0.%1.0").arg(version));
  return s;
}

bool EjecutarSentencias(const QString& ruta, const QStringList& sentencias, QString* error) {
  const QString nombre = QStringLiteral("generador_versiones");
  bool hecho = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (!db.open()) {
      hecho = false;
      if (error) *error = ruta + QStringLiteral(": ") + db.lastError().text();
    } else {
      QSqlQuery q(db);
      for (const QString& sql : sentencias) {
        if (!q.exec(sql)) {
          hecho = false;
          if (error) *error = sql + QStringLiteral(": ") + q.lastError().text();
          break;
        }
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return hecho;
}

bool LlevarAVersion(const QString& ruta, int version, QString* error) {
  // No index and no key, as in a file read from Jet: each table is made
  // again from its rows, without the constraints of the layout.
  QStringList indices;
  const QString nombre = QStringLiteral("generador_indices");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (db.open()) {
      QSqlQuery q(db);
      q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
      while (q.next()) indices << QStringLiteral("DROP INDEX \"%1\"").arg(q.value(0).toString());
      q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
      while (q.next()) {
        const QString t = q.value(0).toString();
        indices << QStringLiteral("CREATE TABLE Jet_%1 AS SELECT * FROM %1").arg(t)
                << QStringLiteral("DROP TABLE %1").arg(t) << QStringLiteral("ALTER TABLE Jet_%1 RENAME TO %1").arg(t);
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return EjecutarSentencias(ruta, indices + SentenciasVersion(version), error);
}

bool CrearArchivoVersion(const QString& ruta, int version, QString* error) {
  QFile::remove(ruta);
  return CrearBaseLocal(ruta, error) && LlevarAVersion(ruta, version, error);
}

}  // namespace apoyo
