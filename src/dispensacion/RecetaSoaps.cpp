/*
 * Reads a prescription imported into the separate prescription store and takes it over into the
 * live database. ContarPrescripcionesSoaps and LeerRecetaSoaps open the store through
 * AbrirBasePrescripcion and close it through CerrarConexion themselves; every other routine uses
 * the connection the caller has open. LeerRecetaSoaps fills a RecetaSoaps from four queries and
 * only checks it once the connection is closed. BuscarPacienteSoaps then matches its patient,
 * RegistrarPacienteSoaps or ActualizarPacienteSoaps writes it, and ResolverPrestacionesSoaps and
 * ResolverDiagnosticosSoaps map codes to local keys. Each writer opens a PuntoGuardado before
 * reading keys and calls Confirmar only as its last step.
 */
#include "dispensacion/RecetaSoaps.h"

#include <QSqlQuery>

#include "datos/Conexion.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/TextosError.h"

namespace {

// The R/R kinds an imported prescription may carry (RecTip).
constexpr int kTipoMinimo = 1;
// The accepted RecTip range checked in LeerRecetaSoaps; any kind outside 1 to 4 is rejected.
constexpr int kTipoMaximo = 4;

// The date format used to read stored dates, to search by birth date and to write PacFch and
// PacReg.
const QString kFormatoBase = QStringLiteral("yyyy-MM-dd");

// A value of one character or less counts as no value: the outside system
// writes "-" or "0" where it has nothing.
bool ConValor(const QString& texto) { return texto.size() > 1; }

// The imported text differs from the local column; a local column without
// value is no difference.
bool Difiere(const QString& importado, const QVariant& local) {
  // For example, imported "-" against local "X" is no difference, imported "ANA" against a null
  // local column is none, and "ANA" against "ANNA" is one.
  return ConValor(importado) && !local.isNull() && local.toString() != importado;
}

// Column i of the current row as text; every text field below is read through this helper.
QString Texto(const QSqlQuery& q, int i) { return q.value(i).toString(); }

}  // namespace

// The first ten characters are tried as yyyy-MM-dd, so a trailing time such as "1990-03-05
// 00:00:00" still reads. Otherwise the whole trimmed text is tried as dd/MM/yyyy, so "05/03/1990"
// fails the first try and passes the second.
QDate LeerFechaSoaps(const QString& texto) {
  const QString t = texto.trimmed();
  QDate fecha = QDate::fromString(t.left(10), kFormatoBase);
  if (!fecha.isValid()) fecha = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  return fecha;
}

int ContarPrescripcionesSoaps(int fuente, const QString& programa, QString* motivo) {
  // Cleared first, so an empty reason after the call means the count was read.
  if (motivo) motivo->clear();
  // When the store does not open, the result is 0 with whatever reason AbrirBasePrescripcion
  // wrote.
  if (!AbrirBasePrescripcion(motivo)) return 0;
  int cantidad = 0;
  try {
    cantidad = ValorSql(QStringLiteral("SELECT count(*) AS Nro FROM TblReceta AS a WHERE a.FinId = ? AND a.PrgSgs = ?"),
                        {fuente, programa})
                   .toInt();
  } catch (const ErrorBaseDatos& e) {
    // Told as the store's own damage when it answered damaged (logged).
    if (motivo) *motivo = e.Descripcion();
  }
  // Reached after a success and after a caught ErrorBaseDatos alike, since the handler does not
  // rethrow.
  CerrarConexion();
  return cantidad;
}

std::optional<RecetaSoaps> LeerRecetaSoaps(long long recId, QString* motivo) {
  // The lambda returns std::nullopt_t, which converts to the empty optional at each return.
  const auto rechazar = [motivo](const QString& texto) {
    if (motivo) *motivo = texto;
    return std::nullopt;
  };
  QString motivoBase;
  // The opening reason is collected locally and then forwarded through rechazar, so a null motivo
  // is never written to.
  if (!AbrirBasePrescripcion(&motivoBase)) return rechazar(motivoBase);
  RecetaSoaps r;
  r.id = recId;
  // These flags record which rows existed; they are tested only after the connection is closed, so
  // no rejection leaves the store open.
  bool hayPaciente = false;
  bool hayReceta = false;
  try {
    QSqlQuery p = EjecutarSql(
        QStringLiteral("SELECT a.PacOtr, a.PacNom, a.PacApe, a.PacApm, a.PacSex, a.PacIde, a.PacExp, a.PacDom, "
                       "a.PacFch, a.PacCom, a.Segip, a.CodMuOr, a.CodEsOr, a.CodEnt, a.PacNac "
                       "FROM TblPacientes AS a WHERE a.RecId = ? LIMIT 1"),
        {recId});
    // Only the first patient row of the prescription is read.
    if (p.next()) {
      hayPaciente = true;
      PacienteSoaps& pac = r.paciente;
      pac.otro = Texto(p, 0);
      pac.nombre = Texto(p, 1);
      pac.paterno = Texto(p, 2);
      pac.materno = Texto(p, 3);
      pac.sexo = Texto(p, 4);
      pac.identidad = Texto(p, 5);
      pac.expedicion = Texto(p, 6);
      pac.domicilio = Texto(p, 7);
      pac.nacimientoTexto = Texto(p, 8);
      pac.comunidad = Texto(p, 9);
      pac.segip = Texto(p, 10);
      pac.municipio = Texto(p, 11);
      pac.establecimiento = Texto(p, 12);
      pac.entidad = Texto(p, 13);
      pac.pais = Texto(p, 14);
      // The parsed date may be invalid; it is checked at the end, with the stored text kept for
      // the message.
      pac.nacimiento = LeerFechaSoaps(pac.nacimientoTexto);
    }
    QSqlQuery c = EjecutarSql(QStringLiteral("SELECT a.RecTip, a.RecNro, a.RecAte, a.RecAlt, a.PsrIde "
                                             "FROM TblReceta AS a WHERE a.RecId = ? LIMIT 1"),
                              {recId});
    if (c.next()) {
      hayReceta = true;
      bool numero = false;
      // Non-numeric kinds become 0 and are rejected by the range check: " 3 " gives 3, while "AMB"
      // gives 0.
      r.tipo = c.value(0).toString().trimmed().toInt(&numero);
      if (!numero) r.tipo = 0;
      r.documento = Texto(c, 1);
      r.atencion = LeerFechaSoaps(Texto(c, 2));
      r.alta = LeerFechaSoaps(Texto(c, 3));
      r.prescriptor = Texto(c, 4);
    }
    QSqlQuery s = EjecutarSql(
        QStringLiteral("SELECT a.PreCod, a.PreNue, a.PreRep, a.PreNro FROM TblPrestaciones AS a WHERE a.RecId = ?"),
        {recId});
    while (s.next()) r.prestaciones.append({Texto(s, 0), Texto(s, 1), Texto(s, 2), Texto(s, 3)});
    QSqlQuery m =
        EjecutarSql(QStringLiteral("SELECT a.SumCod, a.SumRec FROM TblSuministros AS a WHERE a.RecId = ?"), {recId});
    while (m.next()) r.suministros.append({Texto(m, 0), Texto(m, 1)});
  } catch (const ErrorBaseDatos& e) {
    // The store is closed before the technical detail is logged, and the user only gets the
    // general message.
    CerrarConexion();
    plataforma::RegistrarDetalleTecnico(QStringLiteral("prescripciones"), e.DetalleTecnico());
    return rechazar(QStringLiteral("No se pudo leer la prescripción importada."));
  }
  CerrarConexion();

  // A prescription row and a patient row are both required; services and supplies may be empty
  // lists.
  if (!hayReceta || !hayPaciente)
    return rechazar(QStringLiteral("La prescripción importada ya no está pendiente o no tiene paciente."));
  if (r.tipo < kTipoMinimo || r.tipo > kTipoMaximo)
    return rechazar(
        QStringLiteral("La prescripción importada no tiene un tipo de recetario/recibo válido "
                       "(AMB, INT, ODO o ESP)."));
  if (!r.paciente.nacimiento.isValid())
    return rechazar(QStringLiteral("La fecha de nacimiento del paciente de la prescripción importada (") +
                    r.paciente.nacimientoTexto + QStringLiteral(") no es una fecha válida."));
  return r;
}

QString CodigoAfiliacionSoaps(const PacienteSoaps& p) {
  const QString fecha = p.nacimiento.toString(QStringLiteral("dd/MM/yyyy"));
  // Characters 0–1, 3–4 and 8–9 of "dd/MM/yyyy" are the day, the month and the year's last two
  // digits. An invalid date prints as an empty string, leaving only the three initials.
  return fecha.mid(0, 2) + fecha.mid(3, 2) + fecha.mid(8, 2) + p.nombre.left(1) + p.paterno.left(1) + p.materno.left(1);
}

// ---- The patient ----------------------------------------------------------------------------------

namespace {

// Buscar reads these columns by position (0 PacId, 10 PacSts, 11 PacAct), so their order must not
// change.
const QString kColumnasPaciente = QStringLiteral(
    "SELECT a.PacId, a.PacOtr, a.PacNom, a.PacApe, a.PacApm, a.PacSex, a.PacIde, a.DepCod, a.PacDom, a.PacFch, "
    "a.PacSts, a.PacAct FROM TblPacientes AS a ");

// The names search compares PacFch as yyyy-MM-dd text, so a local date stored as dd/mm/yyyy is not
// found this way. Both searches take the lowest PacId.
std::optional<PacienteEncontrado> Buscar(const PacienteSoaps& p, BusquedaPaciente modo) {
  QSqlQuery q =
      modo == BusquedaPaciente::Identidad
          ? EjecutarSql(kColumnasPaciente + QStringLiteral("WHERE a.PacIde = ? ORDER BY a.PacId LIMIT 1"),
                        {p.identidad})
          : EjecutarSql(kColumnasPaciente + QStringLiteral("WHERE a.PacNom = ? AND a.PacApe = ? AND a.PacApm = ? "
                                                           "AND a.PacSex = ? AND a.PacFch = ? "
                                                           "ORDER BY a.PacId LIMIT 1"),
                        {p.nombre, p.paterno, p.materno, p.sexo, p.nacimiento.toString(kFormatoBase)});
  if (!q.next()) return std::nullopt;
  PacienteEncontrado e;
  e.id = q.value(0).toLongLong();
  e.estado = q.value(10).toInt();
  // Six text fields are compared under the Difiere rules; the remaining fields get their own
  // comparisons below.
  bool difiere = Difiere(p.otro, q.value(1)) || Difiere(p.nombre, q.value(2)) || Difiere(p.paterno, q.value(3)) ||
                 Difiere(p.materno, q.value(4)) || Difiere(p.identidad, q.value(6)) || Difiere(p.domicilio, q.value(8));
  // Sex counts only when the imported value is F or M and the local value is not null.
  if ((p.sexo == QLatin1String("F") || p.sexo == QLatin1String("M")) && !q.value(5).isNull() &&
      q.value(5).toString() != p.sexo)
    difiere = true;
  // The department code: both sides as numbers ("01" and 1 are the same).
  bool numero = false;
  // An expedition that is not a number, or is 0, is ignored; "01" against local "1" gives 1 and 1,
  // so no difference.
  const int expedicion = p.expedicion.trimmed().toInt(&numero);
  if (numero && expedicion != 0 && !q.value(7).isNull() && q.value(7).toString().trimmed().toInt() != expedicion)
    difiere = true;
  // The birth date: both sides as dates.
  if (p.nacimiento < QDate::currentDate() && !q.value(9).isNull() &&
      LeerFechaSoaps(q.value(9).toString()) != p.nacimiento)
    difiere = true;
  // PacAct of 0, or a null or non-number that converts to 0, always forces an update.
  if (q.value(11).toInt() == 0) difiere = true;
  e.resultado = difiere ? ResultadoPaciente::Actualizar : ResultadoPaciente::SinCambios;
  return e;
}

// What the national system says of the patient, as the register stores it;
// the affiliation code, the keys and the marks aside.
CamposSql CamposPacienteSoaps(const PacienteSoaps& p) {
  // The imported expedition is written to DepCod, and the birth date in the stored yyyy-MM-dd
  // format.
  return {{QStringLiteral("PacOtr"), p.otro},
          {QStringLiteral("PacNom"), p.nombre},
          {QStringLiteral("PacApe"), p.paterno},
          {QStringLiteral("PacApm"), p.materno},
          {QStringLiteral("PacSex"), p.sexo},
          {QStringLiteral("PacIde"), p.identidad},
          {QStringLiteral("DepCod"), p.expedicion},
          {QStringLiteral("PacDom"), p.domicilio},
          {QStringLiteral("PacFch"), p.nacimiento.toString(kFormatoBase)},
          {QStringLiteral("PacCom"), p.comunidad},
          {QStringLiteral("Segip"), p.segip},
          {QStringLiteral("CodMuOr"), p.municipio},
          {QStringLiteral("CodEsOr"), p.establecimiento},
          {QStringLiteral("CodEnt"), p.entidad},
          {QStringLiteral("PacNac"), p.pais}};
}

}  // namespace

// The identity search runs only for a value longer than one character. When neither search finds a
// row, the default NoEncontrado result comes back with key 0.
PacienteEncontrado BuscarPacienteSoaps(const PacienteSoaps& paciente) {
  std::optional<PacienteEncontrado> e;
  if (ConValor(paciente.identidad)) e = Buscar(paciente, BusquedaPaciente::Identidad);
  if (!e) e = Buscar(paciente, BusquedaPaciente::NombresSexoNacimiento);
  return e.value_or(PacienteEncontrado{});
}

long long RegistrarPacienteSoaps(const PacienteSoaps& p) {
  // The transaction starts before the highest key is read, so the read and the insert fall inside
  // it.
  PuntoGuardado punto;
  // An empty table gives key 1; a highest key of 41 gives 42.
  const long long id =
      ValorSql(QStringLiteral("SELECT ifnull(max(a.PacId), 0) AS Id FROM TblPacientes AS a")).toLongLong() + 1;
  CamposSql campos{{QStringLiteral("PacId"), id}, {QStringLiteral("PacAfi"), CodigoAfiliacionSoaps(p)}};
  campos << CamposPacienteSoaps(p);
  campos << CamposSql{{QStringLiteral("PacReg"), QDate::currentDate().toString(kFormatoBase)},
                      {QStringLiteral("PacSts"), 1},
                      {QStringLiteral("PacAct"), 1},
                      {QStringLiteral("PacCla"), 0}};
  InsertarFila(QStringLiteral("TblPacientes"), campos);
  // If InsertarFila throws, Confirmar is never reached.
  punto.Confirmar();
  return id;
}

// `p` is changed in place only when `sobrescribir` is false.
void ActualizarPacienteSoaps(long long id, PacienteSoaps& p, bool sobrescribir) {
  PuntoGuardado punto;
  CamposSql campos{{QStringLiteral("PacAfi"), CodigoAfiliacionSoaps(p)}};
  if (sobrescribir) campos << CamposPacienteSoaps(p);
  // A patient taken over is active again, and every change of a patient
  // clears its mark for the classified reports.
  campos << CamposSql{{QStringLiteral("PacSts"), 1}, {QStringLiteral("PacAct"), 1}, {QStringLiteral("PacCla"), 0}};
  // The update runs before the read-back, so the values read are the ones just written.
  ActualizarFilas(QStringLiteral("TblPacientes"), campos, QStringLiteral("PacId = ?"), {id});
  if (!sobrescribir) {
    // The R/R shows and saves the patient as the facility registered it.
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PacNom, a.PacApe, a.PacApm, a.PacSex, a.PacFch "
                                             "FROM TblPacientes AS a WHERE a.PacId = ?"),
                              {id});
    // Only the names, sex and birth date are copied back. The birth date is replaced only when the
    // local text is a readable date; otherwise the imported one stays.
    if (q.next()) {
      p.nombre = Texto(q, 0);
      p.paterno = Texto(q, 1);
      p.materno = Texto(q, 2);
      p.sexo = Texto(q, 3);
      const QDate local = LeerFechaSoaps(Texto(q, 4));
      if (local.isValid()) {
        p.nacimiento = local;
        p.nacimientoTexto = Texto(q, 4);
      }
    }
  }
  punto.Confirmar();
}

// ---- Services, diagnoses, prescriber ----------------------------------------------------------

QList<PrestacionResuelta> ResolverPrestacionesSoaps(const QStringList& codigos, int fuente, int programa) {
  // The result has one entry per code, in the same order, and a code found nowhere keeps id 0. One
  // transaction covers the writes of every code.
  QList<PrestacionResuelta> resueltas;
  PuntoGuardado punto;
  for (const QString& codigo : codigos) {
    PrestacionResuelta r;
    // An active selected service joined to its national line of the same source and programme,
    // taking the lowest PreId.
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PreId, a.PreNom, b.PreSbs "
                                             "FROM TblPrestacion AS a, TblPrestaciones AS b "
                                             "WHERE a.PreCod = b.PreCod AND b.FinId = a.FinId AND b.PrgId = a.PrgId "
                                             "AND a.FinId = ? AND a.PrgId = ? AND a.PreAct = 1 AND a.PreCod = ? "
                                             "ORDER BY a.PreId LIMIT 1"),
                              {fuente, programa, codigo});
    if (q.next()) {
      r = {q.value(0).toLongLong(), Texto(q, 1), Texto(q, 2)};
    } else {
      // Not active in the selection: the national list of this source and programme supplies the
      // name and the tariff.
      QSqlQuery n = EjecutarSql(QStringLiteral("SELECT a.PreCod, a.PreNom, a.PreSbs FROM TblPrestaciones AS a "
                                               "WHERE a.PreCod = ? AND a.FinId = ? AND a.PrgId = ?"),
                                {codigo, fuente, programa});
      if (n.next()) {
        const QString nombre = Texto(n, 1);
        const QString tarifa = Texto(n, 2);
        long long id = 0;
        // When BuscarPrestacion succeeds, its key is taken from IdRegistro and the row is set
        // active again through GuardarEstadoPrestacion.
        if (BuscarPrestacion(codigo, fuente, programa)) {
          id = IdRegistro;
          GuardarEstadoPrestacion(int(id), 1);
        } else {
          // A new selection key is the highest plus one, read inside the same transaction.
          id =
              ValorSql(QStringLiteral("SELECT ifnull(max(a.PreId), 0) AS Id FROM TblPrestacion AS a")).toLongLong() + 1;
          RegistrarPrestacion(int(id), codigo, nombre, fuente, programa);
        }
        r = {id, nombre, tarifa};
      }
    }
    resueltas.append(r);
  }
  punto.Confirmar();
  return resueltas;
}

// Nothing is written here, so no transaction is opened; a found diagnosis gets the tariff "0".
QList<PrestacionResuelta> ResolverDiagnosticosSoaps(const QStringList& codigos, int fuente, int programa) {
  QList<PrestacionResuelta> resueltas;
  for (const QString& codigo : codigos) {
    PrestacionResuelta r;
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.DiaId, a.DiaNom FROM TblDiagnosticos AS a "
                                             "WHERE a.DiaAct = 1 AND a.FinId = ? AND a.PrgId = ? AND a.DiaCod = ? "
                                             "ORDER BY a.DiaId LIMIT 1"),
                              {fuente, programa, codigo});
    if (q.next()) r = {q.value(0).toLongLong(), Texto(q, 1), QStringLiteral("0")};
    resueltas.append(r);
  }
  return resueltas;
}

std::optional<PrescriptorSoaps> BuscarPrescriptorSoaps(const QString& identidad) {
  // The ifnull calls keep a missing name part from nulling the whole name; PsrSts is returned as
  // the state and is not used as a filter.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PsrId, ifnull(a.PsrNom, '') || ' ' || ifnull(a.PsrApe, '') || ' ' "
                                           "|| ifnull(a.PsrApm, ''), a.PsrSts FROM TblPrescriptores AS a "
                                           "WHERE a.PsrIde = ? ORDER BY a.PsrId LIMIT 1"),
                            {identidad});
  if (!q.next()) return std::nullopt;
  return PrescriptorSoaps{q.value(0).toLongLong(), Texto(q, 1), q.value(2).toInt()};
}
