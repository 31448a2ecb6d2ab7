/*
 * Builds the record kinds of the modification window and registers them under their keys. Each
 * kind has a caption, an audit name and a way to pick a record, plus four steps. cargar reads the
 * record by id into numbered rows, and comprobarFila can refuse a row as it is applied. validar
 * checks the edited rows against the loaded ones, and guardar writes them to the record's single
 * table row. Rows are 1-based everywhere. The loaded rows travel beside the edited ones, so
 * uniqueness searches run only for values that really changed and never find the record itself.
 */
#include "administracion/ClasesModificacion.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>
#include <stdexcept>

#include "administracion/FrmAdmMod.h"
#include "administracion/ModificacionRegistros.h"
#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaDispensadores.h"
#include "catalogos/ListaLotes.h"
#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaPrescriptores.h"
#include "catalogos/ListaProveedores.h"
#include "catalogos/ListaReceptores.h"
#include "catalogos/ListaRepresentantes.h"
#include "catalogos/ListaSeleccion.h"
#include "catalogos/RegistroDiagnosticos.h"
#include "catalogos/RegistroPacientes.h"
#include "catalogos/RegistroPartes.h"
#include "catalogos/RegistroPersonas.h"
#include "catalogos/RegistroProgramas.h"
#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"
#include "interfaz/Fechas.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Mensajes.h"

namespace {

// Combo keys named by the FilaEstado rows, and the texts those rows show for a stored flag. The
// checks below compare row values with these exact texts, for example Valor(filas, 4) != kActivo,
// and the save turns them back into flags through BanderaDeTexto.
const QString kActividad = QStringLiteral("CargarComboActividad");
const QString kEstado = QStringLiteral("CargarComboEstado");
const QString kInactivo = QStringLiteral("INACTIVO");
const QString kActivo = QStringLiteral("ACTIVO");
const QString kIncompletos = QStringLiteral("INCOMPLETOS");
const QString kCompletos = QStringLiteral("COMPLETOS");
// One warning shared by patients and the three person tables, all of which keep an identity
// document in rows 4 and 5.
const QString kIdentidadTomada = QStringLiteral("Este documento de identidad ya fue registrado.");

// Titulo("Lotes") gives "Administración > Modificaciones > Lotes".
QString Titulo(const QString& nombre) { return QStringLiteral("Administración > Modificaciones > ") + nombre; }

// The first row of a statement on the key; nothing when there is none.
std::optional<QSqlRecord> LeerFila(const QString& sql, long long id) {
  // The id is bound as the statement's only parameter. Only the first row is read, which is enough
  // because each caller queries by its table's id column.
  QSqlQuery q = EjecutarSql(sql, {id});
  if (!q.next()) return std::nullopt;
  return q.record();
}

// A column missing from the record gives an invalid QVariant, which reads as an empty text or as
// 0.
QString Texto(const QSqlRecord& r, const char* campo) { return r.value(QString::fromLatin1(campo)).toString(); }
long long Numero(const QSqlRecord& r, const char* campo) { return r.value(QString::fromLatin1(campo)).toLongLong(); }

// A stored yyyy-MM-dd date as the rows show it; an unreadable one shows empty.
QString FechaMostrada(const QString& guardada) {
  // Only the first ten characters are parsed, so a stored "2020-05-03 00:00:00" shows as
  // "03/05/2020". Text that does not parse as a date shows as an empty row.
  const QDate fecha = QDate::fromString(guardada.left(10), Qt::ISODate);
  return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
// A row's dd/MM/yyyy as the tables keep dates.
QVariant FechaGuardada(const QString& mostrada) {
  // The reverse of FechaMostrada: "03/05/2020" is stored as "2020-05-03". A text that does not
  // parse, such as an empty row, is stored unchanged rather than as a date.
  const QDate fecha = QDate::fromString(mostrada, QStringLiteral("dd/MM/yyyy"));
  return fecha.isValid() ? QVariant(fecha.toString(Qt::ISODate)) : QVariant(mostrada);
}

// Updates the one row of the record; a record gone meanwhile is refused.
void ActualizarRegistro(const QString& tabla, const CamposSql& campos, const QString& clave, long long id) {
  // Every guardar ends here. An update that touches zero rows, or more than one, throws
  // std::invalid_argument with the message, so the save stops instead of counting as done.
  if (ActualizarFilas(tabla, campos, clave + QStringLiteral(" = ?"), {id}) != 1) {
    throw std::invalid_argument("El registro que se modificaba ya no existe.");
  }
}

// A changed text (exactly, and not only by case or accents, which would
// find the record itself).
bool Cambiado(const QString& antes, const QString& ahora) {
  // For example, "Lopez" edited to "LÓPEZ" differs exactly but not once folded, so it counts as
  // unchanged and no uniqueness search runs for it.
  return antes != ahora && PlegarTexto(antes) != PlegarTexto(ahora);
}

// Row numbers are 1-based: Valor(filas, 1) reads filas[0]. Callers must pass a row that the kind's
// layout actually has.
const QString& Valor(const FilasCampo& filas, int fila) { return filas[fila - 1].valor; }
const QString& Codigo(const FilasCampo& filas, int fila) { return filas[fila - 1].codigo; }

// An identity document changed (number or issuing department) that another
// record already holds; "0" is exempt.
bool IdentidadTomada(const RegistroModificacion& cargado, const FilasCampo& filas,
                     const std::function<bool(const QString&, const QString&)>& existe) {
  // Row 4 holds the document number and row 5 holds the issuing department's code. If the pair is
  // the one that was loaded, no search runs. For example, number 1234 with code 2 changed to 1234
  // with code 3 is searched for, and a change to 0 is never searched for. The `existe` callback
  // searches the caller's own table.
  const QString identidad = Valor(filas, 4);
  const QString departamento = Codigo(filas, 5);
  if (identidad == QLatin1String("0")) return false;
  if (identidad == Valor(cargado.filas, 4) && departamento == Codigo(cargado.filas, 5)) return false;
  return existe(identidad, departamento);
}

// A plain warning that leaves the edited rows in place. Its second field is false here, while the
// programme's balance refusal below passes true.
std::optional<RechazoModificacion> Advertir(const QString& mensaje) { return RechazoModificacion{mensaje, false}; }

// A cost row: the apply step refuses a cost that is not a plain decimal.
bool CostoIncorrecto(FrmAdmMod& v) { return ValidarCosto(v.TxtReg); }

// ---- Patients: every field but the key --------------------------------------------------------

ClaseModificacion Pacientes() {
  // Twelve rows: names, identity, issuing department, sex, birth date, address, the two codes, and
  // the two flags. guardar writes them back by these positions.
  ClaseModificacion c;
  c.clave = QStringLiteral("AdmModPac");
  c.titulo = Titulo(QStringLiteral("Pacientes"));
  c.auditoria = QStringLiteral("Pacientes");
  c.elegir = [](FrmAdmMod& v) { MostrarListaPacientes(&v); };
  c.cargar = [](long long id) -> std::optional<RegistroModificacion> {
    // The inner join means a patient whose DepCod has no department row loads as nothing, exactly
    // like a missing patient.
    const auto r = LeerFila(QStringLiteral("SELECT a.PacNom, a.PacApe, a.PacApm, a.PacIde, a.DepCod, b.DepSgs, "
                                           "a.PacSex, a.PacFch, a.PacDom, a.PacAfi, a.PacOtr, a.PacSts, a.PacAct "
                                           "FROM TblPacientes AS a JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
                                           "WHERE a.PacId = ?"),
                            id);
    if (!r) return std::nullopt;
    const QString sexo = Texto(*r, "PacSex");
    // Only "F" (in any case) loads as FEMENINO with code "0". Every other stored value, including
    // an empty one, loads as MASCULINO with code "1".
    const bool femenino = sexo.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    RegistroModificacion m;
    m.id = id;
    m.filas = {
        FilaTexto(QStringLiteral("Nombres:"), Texto(*r, "PacNom"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Apellido Paterno:"), Texto(*r, "PacApe"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Apellido Materno:"), Texto(*r, "PacApm"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Documento de Identidad:"), Texto(*r, "PacIde"), QStringLiteral("RegistrarNumeros")),
        FilaCombo(QStringLiteral("Expedido en:"), Texto(*r, "DepCod"), Texto(*r, "DepSgs"),
                  QStringLiteral("CargarComboExpedicion")),
        FilaCombo(QStringLiteral("Sexo:"), femenino ? QStringLiteral("0") : QStringLiteral("1"),
                  femenino ? QStringLiteral("FEMENINO") : QStringLiteral("MASCULINO"),
                  QStringLiteral("CargarComboSexo")),
        FilaCampo{QStringLiteral("Fecha de Nacimiento:"), QStringLiteral("0"), FechaMostrada(Texto(*r, "PacFch")),
                  kComponenteFecha, QStringLiteral("0"), QStringLiteral("1")},
        FilaTexto(QStringLiteral("Domicilio:"), Texto(*r, "PacDom"), QStringLiteral("RegistrarTextoSignos")),
        FilaTexto(QStringLiteral("Código de Afiliación:"), Texto(*r, "PacAfi"),
                  QStringLiteral("RegistrarTextoNumeros")),
        FilaTexto(QStringLiteral("Código (Otro Registro):"), Texto(*r, "PacOtr"),
                  QStringLiteral("RegistrarTextoNumeros")),
        FilaEstado(QStringLiteral("Los datos del paciente están:"), Numero(*r, "PacSts"), kIncompletos, kCompletos,
                   kEstado),
        FilaEstado(QStringLiteral("El registro del paciente está:"), Numero(*r, "PacAct"), kInactivo, kActivo,
                   kActividad),
    };
    // The raw stored sex is kept with the record, so the save can tell whether the shown MASCULINO
    // actually came from an "M".
    m.guardado = sexo;
    return m;
  };
  // A new birth date: the age it gives is confirmed twice.
  c.comprobarFila = [](FrmAdmMod& v, int fila) {
    // Row 7 is the birth date. Declining the first question returns true at once. Declining the
    // second also returns true, so the date is applied only when both questions are answered yes.
    if (fila != 7) return false;
    const QString edad = CalcularAniosMesesDias(v.DtpReg->date(), QDate::currentDate());
    if (!PreguntarUsuario(
            QStringLiteral("¿Esta seguro que la edad del paciente es de: (") + edad + QStringLiteral(")?"),
            QStringLiteral("Que"))) {
      return true;
    }
    return !PreguntarUsuario(
        QStringLiteral("¿Esta totalmente seguro que la edad es de: (") + edad + QStringLiteral(")?"),
        QStringLiteral("Exc"));
  };
  c.validar = [](const RegistroModificacion& cargado, const FilasCampo& filas) -> std::optional<RechazoModificacion> {
    // The search's last argument is false here, as in every existence check of this file.
    if (IdentidadTomada(cargado, filas, [](const QString& identidad, const QString& departamento) {
          return ExisteIdentidadPaciente(identidad, departamento, false);
        })) {
      return Advertir(kIdentidadTomada);
    }
    // Row 10, the other-register code, must also be unique unless it is "0" or unchanged. It is
    // compared exactly, not folded.
    const QString otro = Valor(filas, 10);
    if (otro != QLatin1String("0") && otro != Valor(cargado.filas, 10) && ExisteOtroRegistroPaciente(otro, false)) {
      return Advertir(QStringLiteral("Este código (Otro Registro) ya fue registrado."));
    }
    return std::nullopt;
  };
  c.guardar = [](const RegistroModificacion& cargado, const FilasCampo& filas) {
    // A sex stored as neither "F" nor "M" stays as stored unless its row was
    // applied.
    QString sexo = Valor(filas, 6).left(1);
    // filas[5] is row 6 compared whole, code and text. For example, a stored "X" loads as
    // MASCULINO. If that row is untouched, "X" is written back. If the row is applied, "M" is
    // written. A stored "f" is also kept as "f", because this comparison is case-sensitive.
    if (filas[5] == cargado.filas[5] && cargado.guardado != QLatin1String("F") &&
        cargado.guardado != QLatin1String("M")) {
      sexo = cargado.guardado;
    }
    // The date row goes back through FechaGuardada, and the two flags go back through
    // BanderaDeTexto. The key column is not among the fields, so it never changes.
    ActualizarRegistro(QStringLiteral("TblPacientes"),
                       {{"PacNom", Valor(filas, 1)},
                        {"PacApe", Valor(filas, 2)},
                        {"PacApm", Valor(filas, 3)},
                        {"PacIde", Valor(filas, 4)},
                        {"DepCod", Codigo(filas, 5)},
                        {"PacSex", sexo},
                        {"PacFch", FechaGuardada(Valor(filas, 7))},
                        {"PacDom", Valor(filas, 8)},
                        {"PacAfi", Valor(filas, 9)},
                        {"PacOtr", Valor(filas, 10)},
                        {"PacSts", BanderaDeTexto(Valor(filas, 11))},
                        {"PacAct", BanderaDeTexto(Valor(filas, 12))}},
                       QStringLiteral("PacId"), cargado.id);
  };
  return c;
}

// ---- Prescribers, dispensers, representatives: one layout -------------------------------------

struct DescripcionPersonas {
  // Plain character pointers let the three registrations below pass literals. Personas turns them
  // into QStrings once, and the lambdas then capture those copies.
  const char* clave;
  const char* nombre;  // caption and audit name
  const char* tabla;
  const char* prefijo;
  const char* singular;  // "prescriptor"
  void (*lista)(QWidget*);
};

ClaseModificacion Personas(const DescripcionPersonas& d) {
  // Table and prefix name both the table and its columns, for example "Psr" gives PsrNom, PsrIde
  // and PsrId.
  const TablaPersona t{QString::fromLatin1(d.tabla), QString::fromLatin1(d.prefijo)};
  const QString singular = QString::fromUtf8(d.singular);
  ClaseModificacion c;
  c.clave = QString::fromLatin1(d.clave);
  c.titulo = Titulo(QString::fromUtf8(d.nombre));
  c.auditoria = QString::fromUtf8(d.nombre);
  c.elegir = [lista = d.lista](FrmAdmMod& v) { lista(&v); };
  c.cargar = [t, singular](long long id) -> std::optional<RegistroModificacion> {
    const QString p = t.prefijo;
    // The aliases give every table the same field names, so the rows are built without the prefix.
    // The inner joins with departments, positions and professions mean a record lacking any of
    // them loads as nothing.
    const auto r = LeerFila(
        QStringLiteral("SELECT a.%1Nom AS Nom, a.%1Ape AS Ape, a.%1Apm AS Apm, a.%1Ide AS Ide, a.DepCod AS Cod, "
                       "b.DepSgs AS Sgs, a.%1Cel AS Cel, a.%1Cor AS Cor, a.CarId AS Cai, a.PrfId AS Pri, "
                       "d.PrfNom AS Prf, c.CarNom AS Car, a.%1Sts AS Sts, a.%1Act AS Act "
                       "FROM %2 AS a JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
                       "JOIN TblCargos AS c ON c.CarId = a.CarId JOIN TblProfesiones AS d ON d.PrfId = a.PrfId "
                       "WHERE a.%1Id = ?")
            .arg(p, t.tabla),
        id);
    if (!r) return std::nullopt;
    RegistroModificacion m;
    m.id = id;
    m.filas = {
        FilaTexto(QStringLiteral("Nombres:"), Texto(*r, "Nom"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Apellido Paterno:"), Texto(*r, "Ape"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Apellido Materno:"), Texto(*r, "Apm"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Documento de Identidad:"), Texto(*r, "Ide"), QStringLiteral("RegistrarNumeros")),
        FilaCombo(QStringLiteral("Expedido en:"), Texto(*r, "Cod"), Texto(*r, "Sgs"),
                  QStringLiteral("CargarComboExpedicion")),
        FilaTexto(QStringLiteral("Teléfono/Celular:"), Texto(*r, "Cel"), QStringLiteral("RegistrarNumeros")),
        FilaTexto(QStringLiteral("Correo Electrónico:"), Texto(*r, "Cor"), QStringLiteral("RegistrarCorreo")),
        FilaCombo(QStringLiteral("Profesión:"), Texto(*r, "Pri"), Texto(*r, "Prf"),
                  QStringLiteral("CargarComboProfesiones")),
        FilaCombo(QStringLiteral("Cargo:"), Texto(*r, "Cai"), Texto(*r, "Car"), QStringLiteral("CargarComboCargos")),
        FilaEstado(QStringLiteral("Los datos del ") + singular + QStringLiteral(" están:"), Numero(*r, "Sts"),
                   kIncompletos, kCompletos, kEstado),
        FilaEstado(QStringLiteral("El registro del ") + singular + QStringLiteral(" está:"), Numero(*r, "Act"),
                   kInactivo, kActivo, kActividad),
    };
    return m;
  };
  // Only the identity document is checked for persons. Names and the other rows may repeat.
  c.validar = [t](const RegistroModificacion& cargado, const FilasCampo& filas) -> std::optional<RechazoModificacion> {
    if (IdentidadTomada(cargado, filas, [&t](const QString& identidad, const QString& departamento) {
          return ExisteIdentidadPersona(t, identidad, departamento, false);
        })) {
      return Advertir(kIdentidadTomada);
    }
    return std::nullopt;
  };
  // Rows 8 and 9 store the chosen profession's and position's ids. A code that is not a number is
  // written as 0 by toLongLong.
  c.guardar = [t](const RegistroModificacion& cargado, const FilasCampo& filas) {
    const QString& p = t.prefijo;
    ActualizarRegistro(t.tabla,
                       {{p + QStringLiteral("Nom"), Valor(filas, 1)},
                        {p + QStringLiteral("Ape"), Valor(filas, 2)},
                        {p + QStringLiteral("Apm"), Valor(filas, 3)},
                        {p + QStringLiteral("Ide"), Valor(filas, 4)},
                        {QStringLiteral("DepCod"), Codigo(filas, 5)},
                        {p + QStringLiteral("Cel"), Valor(filas, 6)},
                        {p + QStringLiteral("Cor"), Valor(filas, 7)},
                        {QStringLiteral("PrfId"), Codigo(filas, 8).toLongLong()},
                        {QStringLiteral("CarId"), Codigo(filas, 9).toLongLong()},
                        {p + QStringLiteral("Sts"), BanderaDeTexto(Valor(filas, 10))},
                        {p + QStringLiteral("Act"), BanderaDeTexto(Valor(filas, 11))}},
                       p + QStringLiteral("Id"), cargado.id);
  };
  return c;
}

// ---- Diagnoses: a national one (kind 2) keeps its code and name --------------------------------

ClaseModificacion Diagnosticos() {
  ClaseModificacion c;
  c.clave = QStringLiteral("AdmModDia");
  c.titulo = Titulo(QStringLiteral("Diagnósticos"));
  c.auditoria = QStringLiteral("Diagnósticos");
  c.elegir = [](FrmAdmMod& v) { MostrarListaDiagnosticos(&v); };
  c.cargar = [](long long id) -> std::optional<RegistroModificacion> {
    const auto r = LeerFila(
        QStringLiteral("SELECT DiaCod, DiaNom, DiaCos, DiaTip, DiaAct FROM TblDiagnosticos WHERE DiaId = ?"), id);
    if (!r) return std::nullopt;
    // The kind is kept with the record, so validar and guardar know it without reading the table
    // again.
    const int tipo = static_cast<int>(Numero(*r, "DiaTip"));
    const bool nacional = tipo == kDiagnosticoNacional;
    RegistroModificacion m;
    m.id = id;
    m.tipo = tipo;
    // A national diagnosis shows its code and name read-only, so only its cost and its activity
    // can be edited.
    m.filas = {
        nacional ? FilaLectura(QStringLiteral("Código:"), Texto(*r, "DiaCod"))
                 : FilaTexto(QStringLiteral("Código:"), Texto(*r, "DiaCod"), QStringLiteral("RegistrarTextoCie")),
        nacional ? FilaLectura(QStringLiteral("Nombre:"), Texto(*r, "DiaNom"))
                 : FilaTexto(QStringLiteral("Nombre:"), Texto(*r, "DiaNom"), QStringLiteral("RegistrarTextoSignos")),
        FilaTexto(QStringLiteral("Costo:"), Texto(*r, "DiaCos"), QStringLiteral("RegistrarCosto")),
        FilaEstado(QStringLiteral("El registro del diagnóstico está:"), Numero(*r, "DiaAct"), kInactivo, kActivo,
                   kActividad),
    };
    return m;
  };
  // Row 3 is the cost. Other rows are never refused here.
  c.comprobarFila = [](FrmAdmMod& v, int fila) { return fila == 3 && CostoIncorrecto(v); };
  // Code and name unique among the active diagnoses of the source and
  // programme: a changed one, and both when an inactive one comes back.
  c.validar = [](const RegistroModificacion& cargado, const FilasCampo& filas) -> std::optional<RechazoModificacion> {
    // A national diagnosis, or one saved as inactive, is not checked. The source and programme are
    // read from the stored record, because the rows do not hold them.
    if (cargado.tipo == kDiagnosticoNacional || Valor(filas, 4) != kActivo) return std::nullopt;
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT FinId, PrgId FROM TblDiagnosticos WHERE DiaId = ?"), {cargado.id});
    if (!q.next()) return std::nullopt;
    const long long fuente = q.value(0).toLongLong();
    const long long programa = q.value(1).toLongLong();
    // A record loaded as INACTIVO and saved as ACTIVO is checked on both code and name even if
    // they are unchanged. For example, reactivating A01 finds another active A01 under the same
    // source and programme and is refused.
    const bool reactivado = Valor(cargado.filas, 4) != kActivo;
    if ((reactivado || Cambiado(Valor(cargado.filas, 1), Valor(filas, 1))) &&
        ExisteCodigoDiagnostico(Valor(filas, 1), fuente, programa, false)) {
      return Advertir(QStringLiteral("Este código ya fué registrado."));
    }
    if ((reactivado || Cambiado(Valor(cargado.filas, 2), Valor(filas, 2))) &&
        ExisteNombreDiagnostico(Valor(filas, 2), fuente, programa, false)) {
      return Advertir(QStringLiteral("Este diagnóstico ya fué registrado."));
    }
    return std::nullopt;
  };
  c.guardar = [](const RegistroModificacion& cargado, const FilasCampo& filas) {
    // For a national diagnosis only cost and activity are written, matching its read-only rows.
    // Any text in the code and name rows is ignored.
    CamposSql campos;
    if (cargado.tipo != kDiagnosticoNacional) {
      campos << qMakePair(QStringLiteral("DiaCod"), QVariant(Valor(filas, 1)))
             << qMakePair(QStringLiteral("DiaNom"), QVariant(Valor(filas, 2)));
    }
    campos << qMakePair(QStringLiteral("DiaCos"), QVariant(Valor(filas, 3)))
           << qMakePair(QStringLiteral("DiaAct"), QVariant(BanderaDeTexto(Valor(filas, 4))));
    ActualizarRegistro(QStringLiteral("TblDiagnosticos"), campos, QStringLiteral("DiaId"), cargado.id);
  };
  return c;
}

// ---- Health programmes: inactive only without a balance, its reports then gone ----------------

std::optional<RechazoModificacion> UsoNombrePrograma(UsoPrograma uso, const QString& propio, const QString& nacional) {
  // Any other use found lets the value through, so the caller moves on to the next check.
  if (uso == UsoPrograma::Establecimiento) return Advertir(propio);
  if (uso == UsoPrograma::Nacional) return Advertir(nacional);
  return std::nullopt;
}

ClaseModificacion Programas() {
  ClaseModificacion c;
  c.clave = QStringLiteral("AdmModPrg");
  c.titulo = Titulo(QStringLiteral("Programas de Salud"));
  c.auditoria = QStringLiteral("Programas de Salud");
  c.faltante = QStringLiteral("No se puede modificar los registros de este programa de salud.");
  c.elegir = [](FrmAdmMod& v) { ElegirProgramaModificacion(v); };
  c.cargar = [](long long id) -> std::optional<RegistroModificacion> {
    const auto r = LeerFila(QStringLiteral("SELECT PrgNom, PrgSgs, PrgAct FROM TblProgramas WHERE PrgId = ?"), id);
    if (!r) return std::nullopt;
    RegistroModificacion m;
    m.id = id;
    m.filas = {
        FilaTexto(QStringLiteral("Nombre:"), Texto(*r, "PrgNom"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Siglas:"), Texto(*r, "PrgSgs"), QStringLiteral("RegistrarTexto")),
        FilaEstado(QStringLiteral("El registro del programa de salud está:"), Numero(*r, "PrgAct"), kInactivo, kActivo,
                   kActividad),
    };
    return m;
  };
  c.validar = [](const RegistroModificacion& cargado, const FilasCampo& filas) -> std::optional<RechazoModificacion> {
    // Saving as inactive is refused while the programme has a balance. This is the only refusal in
    // the file whose second field is true.
    if (Valor(filas, 3) == kInactivo && ExisteSaldoPrograma(static_cast<int>(cargado.id), false)) {
      return RechazoModificacion{
          QStringLiteral("No puede inactivar un programa de salud mientras tenga saldos a favor o en contra.\n"
                         "Regularice estos saldos para poder inactivar el programa."),
          true};
    }
    const QString enSeleccion =
        QStringLiteral(" ya se encuentra registrado en el menú: Selección > Programas de Salud.");
    // The name and the acronym are searched only when changed, and each found use picks its own
    // message.
    if (Cambiado(Valor(cargado.filas, 1), Valor(filas, 1))) {
      if (auto r = UsoNombrePrograma(BuscarNombrePrograma(Valor(filas, 1), false),
                                     QStringLiteral("Este programa ya se encuentra registrado."),
                                     QStringLiteral("Este programa") + enSeleccion)) {
        return r;
      }
    }
    if (Cambiado(Valor(cargado.filas, 2), Valor(filas, 2))) {
      if (auto r = UsoNombrePrograma(
              BuscarSiglasPrograma(Valor(filas, 2), false),
              QStringLiteral("Estas siglas ya se encuentran registradas."),
              QStringLiteral(
                  "Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."))) {
        return r;
      }
    }
    return std::nullopt;
  };
  c.guardar = [](const RegistroModificacion& cargado, const FilasCampo& filas) {
    ActualizarRegistro(
        QStringLiteral("TblProgramas"),
        {{"PrgNom", Valor(filas, 1)}, {"PrgSgs", Valor(filas, 2)}, {"PrgAct", BanderaDeTexto(Valor(filas, 3))}},
        QStringLiteral("PrgId"), cargado.id);
    // Every save that leaves the programme INACTIVO deletes these four sets for its id, right
    // after the update in the same guardar. This includes a programme that was already inactive
    // before the save.
    if (Valor(filas, 3) == kInactivo) {
      const int programa = static_cast<int>(cargado.id);
      BorrarImpPrograma(programa);
      BorrarImpsPrograma(programa);
      BorrarCppPrograma(programa);
      BorrarCppsPrograma(programa);
    }
  };
  return c;
}

// ---- Suppliers and receivers: one family ------------------------------------------------------

ClaseModificacion Partes(const QString& clave, const QString& nombre, const QString& singular, const TablaParte& t,
                         void (*lista)(QWidget*)) {
  // Suppliers and receivers share this layout. TablaParte supplies the table and the column
  // prefix, and the singular word fills in the captions and the message.
  ClaseModificacion c;
  c.clave = clave;
  c.titulo = Titulo(nombre);
  c.auditoria = nombre;
  c.elegir = [lista](FrmAdmMod& v) { lista(&v); };
  c.cargar = [t, singular](long long id) -> std::optional<RegistroModificacion> {
    const auto r = LeerFila(QStringLiteral("SELECT a.%1Nom AS Nom, a.%1Dir AS Dcc, a.%1Tel AS Tel, a.%1Fax AS Fax, "
                                           "a.%1Cor AS Cor, a.%1Sts AS Sts, a.%1Act AS Act FROM %2 AS a "
                                           "WHERE a.%1Id = ?")
                                .arg(t.prefijo, t.tabla),
                            id);
    if (!r) return std::nullopt;
    RegistroModificacion m;
    m.id = id;
    m.filas = {
        FilaTexto(QStringLiteral("Nombre:"), Texto(*r, "Nom"), QStringLiteral("RegistrarTexto")),
        FilaTexto(QStringLiteral("Dirección:"), Texto(*r, "Dcc"), QStringLiteral("RegistrarTextoSignos")),
        FilaTexto(QStringLiteral("Teléfono:"), Texto(*r, "Tel"), QStringLiteral("RegistrarNumeros")),
        FilaTexto(QStringLiteral("Teléfono Fax:"), Texto(*r, "Fax"), QStringLiteral("RegistrarNumeros")),
        FilaTexto(QStringLiteral("Correo Electrónico:"), Texto(*r, "Cor"), QStringLiteral("RegistrarCorreo")),
        FilaEstado(QStringLiteral("Los datos de ") + singular + QStringLiteral(" están:"), Numero(*r, "Sts"),
                   kIncompletos, kCompletos, kEstado),
        FilaEstado(QStringLiteral("El registro del ") + singular + QStringLiteral(" está:"), Numero(*r, "Act"),
                   kInactivo, kActivo, kActividad),
    };
    return m;
  };
  c.validar = [t, singular](const RegistroModificacion& cargado,
                            const FilasCampo& filas) -> std::optional<RechazoModificacion> {
    // Only the name is unique within a family, and it is searched only when it changed.
    if (Cambiado(Valor(cargado.filas, 1), Valor(filas, 1)) && ExisteNombreParte(t, Valor(filas, 1), false)) {
      return Advertir(QStringLiteral("Este ") + singular + QStringLiteral(" ya fué registrado."));
    }
    return std::nullopt;
  };
  c.guardar = [t](const RegistroModificacion& cargado, const FilasCampo& filas) {
    const QString& p = t.prefijo;
    ActualizarRegistro(t.tabla,
                       {{p + QStringLiteral("Nom"), Valor(filas, 1)},
                        {p + QStringLiteral("Dir"), Valor(filas, 2)},
                        {p + QStringLiteral("Tel"), Valor(filas, 3)},
                        {p + QStringLiteral("Fax"), Valor(filas, 4)},
                        {p + QStringLiteral("Cor"), Valor(filas, 5)},
                        {p + QStringLiteral("Sts"), BanderaDeTexto(Valor(filas, 6))},
                        {p + QStringLiteral("Act"), BanderaDeTexto(Valor(filas, 7))}},
                       p + QStringLiteral("Id"), cargado.id);
  };
  return c;
}

// ---- Selected supplies: cost, sale percentage and minimum balance -----------------------------

// The minimum balance and the sale percentage are 32-bit numbers.
bool NumeroExcedido(FrmAdmMod& v) {
  bool ok = false;
  // Text that is not digits, or is empty or negative, fails toULongLong and is refused with the
  // same message. For example, "2147483647" passes and "2147483648" is refused.
  const qulonglong numero = v.TxtReg->text().toULongLong(&ok);
  if (ok && numero <= static_cast<qulonglong>(std::numeric_limits<int>::max())) return false;
  return RechazarCampo(v.TxtReg, QStringLiteral("El número registrado no puede ser mayor a 2147483647."));
}

ClaseModificacion Suministros() {
  ClaseModificacion c;
  c.clave = QStringLiteral("AdmModSum");
  c.titulo = Titulo(QStringLiteral("Suministros"));
  c.auditoria = QStringLiteral("Suministros");
  c.elegir = [](FrmAdmMod& v) { MostrarListaSeleccion(&v); };
  c.cargar = [](long long id) -> std::optional<RegistroModificacion> {
    const auto r = LeerFila(QStringLiteral("SELECT SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis "
                                           "FROM TblSeleccion WHERE SelId = ?"),
                            id);
    if (!r) return std::nullopt;
    // Code, name, form and concentration joined by ", ", for example "A1, X, TAB, 5 MG". This row
    // is only shown and is never written back.
    const QString suministro =
        QStringList{Texto(*r, "SelCod"), Texto(*r, "SelNom"), Texto(*r, "SelFof"), Texto(*r, "SelCon")}.join(
            QStringLiteral(", "));
    RegistroModificacion m;
    m.id = id;
    m.filas = {
        FilaLectura(QStringLiteral("Suministro:"), suministro),
        FilaTexto(QStringLiteral("Costo:"), Texto(*r, "SelCos"), QStringLiteral("RegistrarCosto")),
        FilaTexto(QStringLiteral("Porcentaje de Venta:"), Texto(*r, "SelPor"), QStringLiteral("RegistrarNumeros")),
        FilaTexto(QStringLiteral("Saldo Mínimo:"), Texto(*r, "SelSal"), QStringLiteral("RegistrarNumeros")),
        // The pending-synchronisation mark: shown, never edited, so that no
        // edit drops a supply from the next sending.
        FilaLectura(QStringLiteral("Dispensación Máxima:"), Texto(*r, "SelDis")),
    };
    return m;
  };
  c.comprobarFila = [](FrmAdmMod& v, int fila) {
    if (fila == 2) return CostoIncorrecto(v);
    if (fila == 3 || fila == 4) return NumeroExcedido(v);
    return false;
  };
  c.guardar = [](const RegistroModificacion& cargado, const FilasCampo& filas) {
    // Only rows 2 to 4 are written. Rows 1 and 5 are display only, so the save never touches those
    // columns.
    ActualizarRegistro(QStringLiteral("TblSeleccion"),
                       {{"SelCos", Valor(filas, 2)},
                        {"SelPor", Valor(filas, 3).toLongLong()},
                        {"SelSal", Valor(filas, 4).toLongLong()}},
                       QStringLiteral("SelId"), cargado.id);
  };
  return c;
}

// ---- Lots: number, expiry (its month's last day), cost, generic and national marks -------------

ClaseModificacion Lotes() {
  ClaseModificacion c;
  c.clave = QStringLiteral("AdmModLot");
  c.titulo = Titulo(QStringLiteral("Lotes"));
  c.auditoria = QStringLiteral("Lotes");
  c.elegir = [](FrmAdmMod& v) { MostrarListaLotes(&v); };
  c.cargar = [](long long id) -> std::optional<RegistroModificacion> {
    const auto r =
        LeerFila(QStringLiteral("SELECT LotNro, LotVto, LotCos, LotGen, LotNac FROM TblLotes WHERE LotId = ?"), id);
    if (!r) return std::nullopt;
    RegistroModificacion m;
    m.id = id;
    m.filas = {
        FilaTexto(QStringLiteral("Nº de Lote:"), Texto(*r, "LotNro"), QStringLiteral("RegistrarLote")),
        FilaCampo{QStringLiteral("Fecha de Vencimiento:"), QStringLiteral("0"), FechaMostrada(Texto(*r, "LotVto")),
                  kComponenteFecha, QStringLiteral("0"), QStringLiteral("1")},
        FilaTexto(QStringLiteral("Costo:"), Texto(*r, "LotCos"), QStringLiteral("RegistrarCosto")),
        FilaEstado(QStringLiteral("Genérico:"), Numero(*r, "LotGen"), QStringLiteral("NO"), QStringLiteral("SI"),
                   QStringLiteral("CargarComboSiNo")),
        FilaEstado(QStringLiteral("Nacional:"), Numero(*r, "LotNac"), QStringLiteral("NO"), QStringLiteral("SI"),
                   QStringLiteral("CargarComboSiNo")),
    };
    return m;
  };
  c.comprobarFila = [](FrmAdmMod& v, int fila) {
    // Row 2 is the expiry date: the date box is moved to its month's last day, and the row is
    // still applied. Only row 3, the cost, can be refused.
    if (fila == 2) AjustarUltimoDiaMes(*v.DtpReg);
    return fila == 3 && CostoIncorrecto(v);
  };
  c.guardar = [](const RegistroModificacion& cargado, const FilasCampo& filas) {
    ActualizarRegistro(QStringLiteral("TblLotes"),
                       {{"LotNro", Valor(filas, 1)},
                        {"LotVto", FechaGuardada(Valor(filas, 2))},
                        {"LotCos", Valor(filas, 3)},
                        {"LotGen", BanderaDeTexto(Valor(filas, 4))},
                        {"LotNac", BanderaDeTexto(Valor(filas, 5))}},
                       QStringLiteral("LotId"), cargado.id);
  };
  return c;
}

}  // namespace

// RegistrarCuentaPropia copies *ClaseModificacionDe("AdmModUsu") and adds the account's steps to
// it. So the caption-only kind registered first here must be in place before that call.
void RegistrarClasesModificacion() {
  // The own account: its caption and audit name; its rows and save plug in
  // with the account's own files.
  ClaseModificacion usuario;
  usuario.clave = QStringLiteral("AdmModUsu");
  usuario.titulo = Titulo(QStringLiteral("Usuario"));
  usuario.auditoria = QStringLiteral("Usuarios");
  RegistrarClaseModificacion(usuario);
  RegistrarClaseModificacion(Pacientes());
  RegistrarClaseModificacion(
      Personas({"AdmModPsr", "Prescriptores", "TblPrescriptores", "Psr", "prescriptor", &MostrarListaPrescriptores}));
  RegistrarClaseModificacion(
      Personas({"AdmModDsr", "Dispensadores", "TblDispensadores", "Dsr", "dispensador", &MostrarListaDispensadores}));
  RegistrarClaseModificacion(Personas(
      {"AdmModRep", "Representantes", "TblRepresentantes", "Rep", "representante", &MostrarListaRepresentantes}));
  RegistrarClaseModificacion(Diagnosticos());
  RegistrarClaseModificacion(Programas());
  RegistrarClaseModificacion(Partes(QStringLiteral("AdmModPro"), QStringLiteral("Proveedores"),
                                    QStringLiteral("proveedor"), TablaProveedores(), &MostrarListaProveedores));
  RegistrarClaseModificacion(Partes(QStringLiteral("AdmModRec"), QStringLiteral("Receptores"),
                                    QStringLiteral("receptor"), TablaReceptores(), &MostrarListaReceptores));
  RegistrarClaseModificacion(Suministros());
  RegistrarClaseModificacion(Lotes());
}
