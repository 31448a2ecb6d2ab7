/*
 * Writes and reads the facility record. A save appends a responsible row under a fresh key,
 * rewrites the facility row to point at it and stamps the last use, all inside one savepoint, and
 * then reloads the facility globals. The settings writer updates the same row and copies the five
 * values into OpcionesEstablecimiento. The readers take the newest responsible row that joins to
 * its department, profession and post, and the computer's description from the facility row. The
 * department combo and the stock-limit check serve the facility window.
 */
#include "catalogos/RegistroAdministrativo.h"

#include <QComboBox>
#include <QList>
#include <QSqlQuery>

#include "datos/Busqueda.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

const QString kTablaEstablecimiento = QStringLiteral("TblAdministrativos");

}  // namespace

// ---- Writers ---------------------------------------------------------------------------------

long long ObtenerNuevoIdResponsable() {
  // Any result of this call is discarded: the key is read afterwards from the global UltimoId, so
  // the call must run first. With 41 as the highest ResId, the new key is 42.
  ObtenerUltimoId(QStringLiteral("SELECT a.ResId AS Id FROM TblResponsables AS a ORDER BY 1 DESC LIMIT 1"));
  return UltimoId + 1;
}

// Writes the ten columns of one responsible row: profession and post go in as their keys, and the
// issuing department goes in as its text code.
void GuardarResponsable(long long resId, const DatosResponsable& r) {
  InsertarFila(QStringLiteral("TblResponsables"), {{QStringLiteral("ResId"), resId},
                                                   {QStringLiteral("ResNom"), r.nombres},
                                                   {QStringLiteral("ResApe"), r.paterno},
                                                   {QStringLiteral("ResApm"), r.materno},
                                                   {QStringLiteral("ResIde"), r.identidad},
                                                   {QStringLiteral("DepCod"), r.departamento},
                                                   {QStringLiteral("PrfId"), r.profesion},
                                                   {QStringLiteral("CarId"), r.cargo},
                                                   {QStringLiteral("ResCel"), r.celular},
                                                   {QStringLiteral("ResCor"), r.correo}});
}

void GuardarDatosEstablecimiento(const DatosEstablecimiento& d, long long resId) {
  const CamposSql campos = {{QStringLiteral("AdmCod"), d.codigo},    {QStringLiteral("DepCod"), d.departamento},
                            {QStringLiteral("AdmRed"), d.red},       {QStringLiteral("AdmMun"), d.municipio},
                            {QStringLiteral("AdmCla"), d.clase},     {QStringLiteral("AdmEst"), d.nombre},
                            {QStringLiteral("AdmDir"), d.direccion}, {QStringLiteral("AdmTel"), d.telefono},
                            {QStringLiteral("AdmTip"), d.tipo},      {QStringLiteral("AdmNiv"), d.nivel},
                            {QStringLiteral("AdmMax"), d.maximo},    {QStringLiteral("AdmMin"), d.minimo},
                            {QStringLiteral("AdmCpu"), d.cpu},       {QStringLiteral("AdmRam"), d.ram},
                            {QStringLiteral("AdmWin"), d.sistema},   {QStringLiteral("ResId"), resId}};
  // The table holds exactly one row and every writer changes it in place.
  // Should it be missing, the row is made here with the settings of a new
  // installation (alerts on) and the current data version.
  if (ActualizarFilas(kTablaEstablecimiento, campos, QString()) > 0) return;
  // The new row takes the sixteen columns above plus the five settings and AdmVer; of the
  // settings, only AdmCt2 starts at 1.
  CamposSql fila = campos;
  fila.append({QStringLiteral("AdmCt1"), 0});
  fila.append({QStringLiteral("AdmCt2"), 1});
  fila.append({QStringLiteral("AdmCt3"), 0});
  fila.append({QStringLiteral("AdmCt4"), 0});
  fila.append({QStringLiteral("AdmCt5"), 0});
  fila.append({QStringLiteral("AdmVer"), 1});
  InsertarFila(kTablaEstablecimiento, fila);
}

long long GuardarRegistroAdministrativo(const DatosEstablecimiento& datos, const DatosResponsable& responsable,
                                        const QDateTime& ahora) {
  long long resId = 0;
  {
    // The key is read inside the same savepoint as the writes. An exception before Confirmar
    // leaves the savepoint unconfirmed when it goes out of scope at the closing brace.
    PuntoGuardado transaccion;
    resId = ObtenerNuevoIdResponsable();
    GuardarResponsable(resId, responsable);
    GuardarDatosEstablecimiento(datos, resId);
    RegistrarUltimoUso(ahora);
    transaccion.Confirmar();
  }
  // Runs only after the block has closed, so the globals are reloaded from the confirmed rows. An
  // exception inside the block skips the reload, and the previous globals stay.
  CargarDatosEstablecimiento();
  return resId;
}

void GuardarOpcionesEstablecimiento(const std::array<int, 5>& opciones) {
  // The database is written first; if this update throws, the loop below never runs and the
  // globals keep their previous values.
  ActualizarFilas(kTablaEstablecimiento,
                  {{QStringLiteral("AdmCt1"), opciones[0]},
                   {QStringLiteral("AdmCt2"), opciones[1]},
                   {QStringLiteral("AdmCt3"), opciones[2]},
                   {QStringLiteral("AdmCt4"), opciones[3]},
                   {QStringLiteral("AdmCt5"), opciones[4]}},
                  QString());
  // OpcionesEstablecimiento is filled from index 1: opciones[0] (AdmCt1) lands in entry 1 and
  // opciones[4] (AdmCt5) in entry 5. Entry 0 is never written here.
  for (int i = 0; i < 5; ++i) OpcionesEstablecimiento[i + 1] = opciones[i];
}

// ---- Readers ---------------------------------------------------------------------------------

bool EstablecimientoNoRegistrado() {
  // Both values are bound as the text "0"; any facility row that carries both makes the result
  // true.
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblAdministrativos AS a "
                                  "WHERE a.AdmEst = ? AND a.AdmTip = ? LIMIT 1"),
                   {QStringLiteral("0"), QStringLiteral("0")})
              .isNull();
}

std::optional<ResponsableMostrado> CargarDatosResponsable() {
  // The four-table join drops any responsible row whose department, profession or post is missing
  // from its list. When the newest row fails the join, an older row that passes it is shown
  // instead.
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.ResNom, a.ResApe, a.ResApm, a.ResIde, b.DepSgs, c.PrfNom, d.CarNom, a.ResCel, a.ResCor "
                     "FROM TblResponsables AS a, TblDepartamentos AS b, TblProfesiones AS c, TblCargos AS d "
                     "WHERE a.DepCod = b.DepCod AND a.PrfId = c.PrfId AND a.CarId = d.CarId "
                     "ORDER BY a.ResId DESC LIMIT 1"));
  if (!q.next()) return std::nullopt;
  ResponsableMostrado r;
  r.nombres = q.value(0).toString();
  r.paterno = q.value(1).toString();
  r.materno = q.value(2).toString();
  r.identidad = q.value(3).toString();
  r.departamento = q.value(4).toString();
  r.profesion = q.value(5).toString();
  r.cargo = q.value(6).toString();
  r.celular = q.value(7).toString();
  r.correo = q.value(8).toString();
  return r;
}

DescripcionComputadora CargarDatosComputadora() {
  // There is no ORDER BY: the query relies on the facility row being the only one. A missing row
  // leaves the three texts empty.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.AdmCpu, a.AdmRam, a.AdmWin FROM TblAdministrativos AS a LIMIT 1"));
  DescripcionComputadora c;
  if (!q.next()) return c;
  c.cpu = q.value(0).toString();
  c.ram = q.value(1).toString();
  c.sistema = q.value(2).toString();
  return c;
}

// ---- The department combos -------------------------------------------------------------------

void CargarDepartamentos(QComboBox& combo) {
  // Item data comes from the Cod column, so each item carries the department code as text. The
  // order applies OrdenEspanol to the abbreviation DepSgs, not to the name that is shown.
  CargarComboCodigos(combo, QStringLiteral("Cod"), QStringLiteral("Nom"),
                     QStringLiteral("SELECT a.DepCod AS Cod, a.DepNom AS Nom FROM TblDepartamentos AS a ORDER BY ") +
                         OrdenEspanol(QStringLiteral("a.DepSgs")) + QStringLiteral(" ASC"),
                     -1);
}

// ---- Stock limits ----------------------------------------------------------------------------

bool NivelStockCorrecto(const QString& texto) {
  // Examples: "4.5" and "12" pass, while "", ".5" and "4." fail here. "4.5.1" fails on the count
  // below, and "4,5" or "-1" fail in the loop.
  if (texto.isEmpty() || texto.startsWith(QLatin1Char('.')) || texto.endsWith(QLatin1Char('.'))) return false;
  if (texto.count(QLatin1Char('.')) > 1) return false;
  for (const QChar c : texto) {
    // Only the ASCII digits 0 to 9 and the point pass, so a minus sign, a space or a comma rejects
    // the whole text.
    if ((c < QLatin1Char('0') || c > QLatin1Char('9')) && c != QLatin1Char('.')) return false;
  }
  return true;
}
