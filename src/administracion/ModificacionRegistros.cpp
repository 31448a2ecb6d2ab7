/*
 * Holds three text-keyed tables for the generic record-modification window (the kinds of record,
 * the combo loaders and the text-editor rules) and builds its field rows. Kinds and extra loaders
 * are added by callers through the Registrar functions, seven loaders are built in, and the text
 * rules are fixed. Each FilaCampo holds label, code, value, editor component, filter or loader
 * name and a last flag that is "1" except in FilaLectura. GuardarModificacion runs the kind's own
 * save inside one transaction together with the audit row and the last-use stamp.
 */
#include "administracion/ModificacionRegistros.h"

#include <QComboBox>
#include <QHash>

#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"

namespace {

const QString kTituloGeneral = QStringLiteral("Administración > Modificaciones");

// Function-local, so it exists from the first use; registering a key already present replaces that
// kind.
QHash<QString, ClaseModificacion>& Clases() {
  static QHash<QString, ClaseModificacion> clases;
  return clases;
}

// Two fixed texts, with item data 1 and 2 by their place in the list.
CargadorCombo Fijos(const QString& primero, const QString& segundo) {
  return [primero, segundo](QComboBox& combo) { CargarOpcionesCombo(combo, 2, {primero, segundo}, -1); };
}

QHash<QString, CargadorCombo>& Combos() {
  // The keys are the loader names that FilaCombo and FilaEstado carry in their fifth field.
  static QHash<QString, CargadorCombo> combos{
      {QStringLiteral("CargarComboExpedicion"), [](QComboBox& c) { CargarDepartamentosCombo(c, true); }},
      {QStringLiteral("CargarComboSexo"), Fijos(QStringLiteral("MASCULINO"), QStringLiteral("FEMENINO"))},
      {QStringLiteral("CargarComboEstado"), Fijos(QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS"))},
      {QStringLiteral("CargarComboActividad"), Fijos(QStringLiteral("INACTIVO"), QStringLiteral("ACTIVO"))},
      {QStringLiteral("CargarComboProfesiones"), [](QComboBox& c) { CargarProfesionesCombo(c, true); }},
      {QStringLiteral("CargarComboCargos"), [](QComboBox& c) { CargarCargosCombo(c, true); }},
      {QStringLiteral("CargarComboSiNo"), Fijos(QStringLiteral("SI"), QStringLiteral("NO"))},
  };
  return combos;
}

}  // namespace

// ---- The field row ----------------------------------------------------------------------------

FilaCampo FilaTexto(const QString& etiqueta, const QString& valor, const QString& filtro) {
  // A text row keeps code "0" and carries the filter name, which ReglaFiltroTexto looks up.
  return {etiqueta, QStringLiteral("0"), valor, kComponenteTexto, filtro, QStringLiteral("1")};
}

FilaCampo FilaFecha(const QString& etiqueta, const QDate& fecha) {
  // An invalid date shows as an empty value.
  return {etiqueta,         QStringLiteral("0"), fecha.toString(QStringLiteral("dd/MM/yyyy")),
          kComponenteFecha, QStringLiteral("0"), QStringLiteral("1")};
}

FilaCampo FilaCombo(const QString& etiqueta, const QString& codigo, const QString& valor, const QString& cargador) {
  return {etiqueta, codigo, valor, kComponenteCombo, cargador, QStringLiteral("1")};
}

FilaCampo FilaLectura(const QString& etiqueta, const QString& valor) {
  return {etiqueta, QStringLiteral("0"), valor, QString(), QString(), QStringLiteral("0")};
}

FilaCampo FilaEstado(const QString& etiqueta, long long valor, const QString& no, const QString& si,
                     const QString& cargador) {
  // Zero gives code "0" and the `no` text; any other value, negatives included, gives "1" and
  // `si`.
  const bool cero = valor == 0;
  return FilaCombo(etiqueta, cero ? QStringLiteral("0") : QStringLiteral("1"), cero ? no : si, cargador);
}

int BanderaDeTexto(const QString& texto) {
  // The inverse for the fixed combos: only the exact texts ACTIVO, COMPLETOS and SI give 1, and
  // anything else gives 0.
  return texto == QLatin1String("ACTIVO") || texto == QLatin1String("COMPLETOS") || texto == QLatin1String("SI") ? 1
                                                                                                                 : 0;
}

// ---- The kinds of record ----------------------------------------------------------------------

void RegistrarClaseModificacion(const ClaseModificacion& clase) { Clases().insert(clase.clave, clase); }

// The pointer points into the registry, so a later registration may move or replace what it points
// to.
const ClaseModificacion* ClaseModificacionDe(const QString& clave) {
  const auto it = Clases().constFind(clave);
  return it == Clases().constEnd() ? nullptr : &it.value();
}

QString TituloModificacion(const QString& clave) {
  const ClaseModificacion* clase = ClaseModificacionDe(clave);
  // An unknown kind gets the general title.
  return clase ? clase->titulo : kTituloGeneral;
}

// ---- Combo editor lists -----------------------------------------------------------------------

void RegistrarComboModificacion(const QString& clave, const CargadorCombo& cargador) {
  // A key already present, built in or not, is replaced.
  Combos().insert(clave, cargador);
}

void CargarComboRegistro(QComboBox& combo, const QString& clave) {
  // Clears first, so an unknown key leaves the combo empty, and ends with no item selected
  // whatever the loader chose.
  combo.clear();
  const auto it = Combos().constFind(clave);
  if (it != Combos().constEnd()) it.value()(combo);
  combo.setCurrentIndex(-1);
}

// ---- Text editor rules ------------------------------------------------------------------------

ReglaTexto ReglaFiltroTexto(const QString& nombre) {
  static const QHash<QString, ReglaTexto> reglas{
      {QStringLiteral("RegistrarTexto"), {45, TipoFiltro::Letras}},
      {QStringLiteral("RegistrarNumeros"), {15, TipoFiltro::Numero}},
      {QStringLiteral("RegistrarTextoSignos"), {200, TipoFiltro::Texto}},
      {QStringLiteral("RegistrarTextoNumeros"), {50, TipoFiltro::Alfanumerica}},
      {QStringLiteral("RegistrarCorreo"), {50, TipoFiltro::Correo}},
      {QStringLiteral("RegistrarCosto"), {10, TipoFiltro::Decimal}},
      {QStringLiteral("RegistrarLote"), {20, TipoFiltro::Lote}},
      {QStringLiteral("RegistrarTextoCie"), {10, TipoFiltro::Codigo}},
  };
  // An unknown rule name gives a default-constructed ReglaTexto.
  return reglas.value(nombre, ReglaTexto{});
}

// ---- The save ---------------------------------------------------------------------------------

long long GuardarModificacion(const ClaseModificacion& clase, const RegistroModificacion& cargado,
                              const FilasCampo& filas) {
  Transaccion transaccion;
  // The new audit key is read inside the transaction, before the kind's own save runs.
  const long long id = ObtenerNuevoIdModificacion();
  // A kind without a save function still gets its audit row and last-use stamp.
  if (clase.guardar) clase.guardar(cargado, filas);
  RegistrarModificacion(static_cast<int>(id), clase.auditoria, QStringLiteral("Modificación"),
                        static_cast<int>(cargado.id));
  RegistrarUltimoUso();
  transaccion.Confirmar();
  // Returns the audit key that was used.
  return id;
}
