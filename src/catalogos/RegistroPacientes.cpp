/*
 * Reads, searches, checks and saves the patients of TblPacientes, and derives an affiliation code
 * from the birth date and the initials. Reads join the department list to get its abbreviation.
 * Searches pass CargarSimilares a list of conditions that grows with the field being typed. The
 * duplicate checks test an identity within its department, or the other-registry text on its own.
 * The save builds one set of shared columns, used both by the insert, which adds the registration
 * date and fixed starting values, and by the update, which makes the row active again.
 */
#include "catalogos/RegistroPacientes.h"

#include <QSqlQuery>

#include "catalogos/DatosRegistro.h"
#include "datos/Fechas.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

QString CalcularCodigoAfiliacion(const QDate& nacimiento, const QString& nombres, const QString& paterno,
                                 const QString& materno) {
  const QString fecha = EscribirFechaTexto(nacimiento);  // dd/mm/yyyy
  // The code is day, month and the last two digits of the year, then the first letter of each
  // name. Example: 05/03/1990 with "Ana", "Pérez", "López" gives "05"+"03"+"90"+"A"+"P"+"L" =
  // "050390APL". An empty name adds nothing, which makes the code shorter.
  return fecha.mid(0, 2) + fecha.mid(3, 2) + fecha.mid(8, 2) + nombres.left(1) + paterno.left(1) + materno.left(1);
}

std::optional<PacienteGuardado> LeerPaciente(long long id) {
  // The inner join with TblDepartamentos means that a patient whose DepCod is not in the
  // department list reads as absent.
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.PacNom, a.PacApe, a.PacApm, a.PacIde, a.DepCod, a.PacSex, a.PacFch, a.PacDom, "
                     "a.PacAfi, a.PacOtr, a.PacSts, b.DepSgs "
                     "FROM TblPacientes AS a, TblDepartamentos AS b WHERE a.PacId = ? AND a.DepCod = b.DepCod"),
      {id});
  if (!q.next()) return std::nullopt;
  PacienteGuardado g;
  DatosPaciente& d = g.datos;
  d.nombres = q.value(0).toString();
  d.paterno = q.value(1).toString();
  d.materno = q.value(2).toString();
  d.identidad = q.value(3).toString();
  d.departamento = q.value(4).toString();
  d.sexo = q.value(5).toString();
  // Only the first ten characters are parsed, so a stored date that carries a time part still
  // reads as yyyy-MM-dd. Text that is not an ISO date gives an invalid QDate.
  d.nacimiento = QDate::fromString(q.value(6).toString().left(10), Qt::ISODate);
  d.domicilio = q.value(7).toString();
  d.afiliacion = q.value(8).toString();
  d.otro = q.value(9).toString();
  d.estado = q.value(10).toInt();
  g.siglasDepartamento = q.value(11).toString();
  return g;
}

void BuscarPacientesSimilares(Grilla& grilla, CampoPaciente campo, const QString& nombres, const QString& paterno,
                              const QString& materno, const QString& identidad) {
  const QString columnas = QStringLiteral(
      "a.PacId, a.PacNom, IFNULL(a.PacApe, '') || ' ' || IFNULL(a.PacApm, ''), a.PacSex, a.PacIde, a.PacOtr");
  QList<CondicionSql> condiciones;
  // Each field searches on its own text and narrows by the fields before it. For Materno with
  // "Ana", "Pe" and "Lo", PrimeraLetra applies to PacNom with "Ana" and to PacApe with "Pe", and
  // Prefijo applies to PacApm with "Lo". An identity search uses no other field.
  switch (campo) {
    case CampoPaciente::Nombres:
      condiciones << Prefijo(QStringLiteral("a.PacNom"), nombres);
      break;
    case CampoPaciente::Paterno:
      condiciones << PrimeraLetra(QStringLiteral("a.PacNom"), nombres) << Prefijo(QStringLiteral("a.PacApe"), paterno);
      break;
    case CampoPaciente::Materno:
      condiciones << PrimeraLetra(QStringLiteral("a.PacNom"), nombres)
                  << PrimeraLetra(QStringLiteral("a.PacApe"), paterno) << Prefijo(QStringLiteral("a.PacApm"), materno);
      break;
    case CampoPaciente::Identidad:
      condiciones << Prefijo(QStringLiteral("a.PacIde"), identidad);
      break;
  }
  CargarSimilares(grilla, columnas, QStringLiteral("TblPacientes AS a"), condiciones, 6);
}

bool ExisteIdentidadPaciente(const QString& identidad, const QString& departamento, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // An identity counts as taken only together with its department, so the same PacIde under
  // another DepCod is no match. Inactive patients count too, since PacAct is not tested.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblPacientes AS a WHERE a.PacIde = ? AND a.DepCod = ? LIMIT 1"),
                  {identidad, departamento})
      .isValid();
}

bool ExisteOtroRegistroPaciente(const QString& otro, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // Any patient with the same PacOtr, active or not, makes this true.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblPacientes AS a WHERE a.PacOtr = ? LIMIT 1"), {otro}).isValid();
}

long long GuardarPaciente(const DatosPaciente& d, long long id, const QDate& hoy) {
  Transaccion transaccion;
  // Both branches write these ten columns the same way; the birth date goes in through
  // FormatearFechaSql.
  const CamposSql datos{
      {QStringLiteral("PacAfi"), d.afiliacion}, {QStringLiteral("PacOtr"), d.otro},
      {QStringLiteral("PacNom"), d.nombres},    {QStringLiteral("PacApe"), d.paterno},
      {QStringLiteral("PacApm"), d.materno},    {QStringLiteral("PacSex"), d.sexo},
      {QStringLiteral("PacIde"), d.identidad},  {QStringLiteral("DepCod"), d.departamento},
      {QStringLiteral("PacDom"), d.domicilio},  {QStringLiteral("PacFch"), FormatearFechaSql(d.nacimiento)}};
  // An id of 0 appends a row under the key from SiguienteClave. Any other id rewrites that row and
  // sets PacAct 1 and PacCla 0, so a saved patient is active again. The columns that only an
  // insert sets keep their stored values.
  if (id == 0) {
    id = SiguienteClave(QStringLiteral("SELECT MAX(a.PacId) FROM TblPacientes AS a"));
    // The row is built as the key first, then the shared columns, then the columns only a new row
    // gets: the registration date from hoy and fixed starting values.
    InsertarFila(QStringLiteral("TblPacientes"), CamposSql{{QStringLiteral("PacId"), id}} + datos +
                                                     CamposSql{{QStringLiteral("PacReg"), FormatearFechaSql(hoy)},
                                                               {QStringLiteral("PacCom"), QStringLiteral("0")},
                                                               {QStringLiteral("Segip"), 0},
                                                               {QStringLiteral("CodMuOr"), QStringLiteral("0")},
                                                               {QStringLiteral("CodEsOr"), QStringLiteral("0")},
                                                               {QStringLiteral("CodEnt"), 0},
                                                               {QStringLiteral("PacNac"), 0},
                                                               {QStringLiteral("PacSts"), d.estado},
                                                               {QStringLiteral("PacAct"), 1},
                                                               {QStringLiteral("PacCla"), 0}});
  } else {
    // The registration date stays: restamping it would count an old patient
    // as new in the supervision's indicators.
    ActualizarFilas(QStringLiteral("TblPacientes"),
                    datos + CamposSql{{QStringLiteral("PacSts"), d.estado},
                                      {QStringLiteral("PacAct"), 1},
                                      {QStringLiteral("PacCla"), 0}},
                    QStringLiteral("PacId = ?"), {id});
  }
  // The stamp is made inside the transaction, so it commits only together with the patient row.
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return id;
}
