#pragma once
// The kits' balances at a date, per selected supply: the statement of the
// report window FrmDisRe1 ("Saldos Distribución Interna (SV)"), built from
// its ten search columns, with every value bound.
//
// A supply's balance is what was distributed to the kits plus their
// positive adjustments, minus their outputs and negative adjustments, over
// its kit-ledger rows dated on or before the date (no lower bound), for all
// kits together or for one. Only active supplies with kit-ledger rows up to
// the date are listed; a balance that nets to 0 or below is listed too.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>

namespace distribucion {

// The search columns, in the combo's order (item data 1 to 10).
const QStringList& ColumnasSaldos();
inline const QString kColumnaSuministro = QStringLiteral("Suministro");
inline const QString kColumnaBotiquin = QStringLiteral("Botiquín");
inline const QString kColumnaFecha = QStringLiteral("Fecha de Saldos");
inline const QString kColumnaClasificaciones = QStringLiteral("Clasificaciones (Sum)");

// Which control a column searches by.
enum class ControlSaldos { Una, Tres, Combo, Fechas };
ControlSaldos ControlDeColumnaSaldos(const QString& columna);

// What the search row holds when a search runs.
struct BusquedaSaldos {
  QString columna;
  QString texto;                  // the single box
  std::array<QString, 3> textos;  // name, form, concentration
  // The user searches while typing: "Saldo" then matches the balances that
  // begin with the number, otherwise those equal to it.
  bool mientrasEscribe = false;
  // The kit chosen under "Botiquín" (0: all kits).
  int botiquin = 0;
};

struct ConsultaSaldos {
  QString sql;
  QVariantList valores;
};

// The balances at `fecha`: the first load (busqueda nullptr: every kit, no
// condition) or a search. The kit condition applies only under "Botiquín"
// with a kit chosen. Under the three balance columns a text that is not a
// number adds no condition.
ConsultaSaldos ArmarConsultaSaldos(const BusquedaSaldos* busqueda, const QDate& fecha);

// A balance typed in the search box as a number ("1,000" with a thousands
// separator included); nothing when it is not one.
std::optional<double> LeerSaldoBusqueda(const QString& texto);

}  // namespace distribucion
