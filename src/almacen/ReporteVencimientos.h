#pragma once
// The expiry report (FrmAlmRepVen) as plain functions: the range the two
// month boxes give, its check, the statement of the active lots of the
// active supplies with their balances inside it, and whether the rows are
// painted by their expiry band.
//
// Month n (1 to 60) is the calendar month n − 1 months after the month of
// `hoy`; the day of `hoy` plays no part. "Vencido" (position 61) means
// expired before the first day of the current month and wins over the other
// box. Lot 0 (the placeholder) is never listed, as the status menu's expiry
// alerts do not count it. The balances are read from the ledger's kept sums.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

namespace almacen {

// The list position of "Vencido" in the month boxes; 0 is the empty item.
inline constexpr int kPosicionVencido = 61;
inline constexpr int kUltimoMesVencimiento = 60;

struct ConsultaVencimientos {
  QString sql;
  QVariantList valores;
  bool pintar = true;  // paint the rows by band (not for one month on its own range)
};

// Whether the two positions form a range the report accepts: refused only
// when both name months and the first is after the second.
bool RangoVencimientosValido(int desde, int hasta);

// The statement for the two positions (0 to 61) on the day `hoy`;
// `conClasificacion` keeps only the supplies marked SelCla = 1. Seven
// columns: code, name, form, concentration, lot, expiry (dd/mm/yyyy) and
// balance; by name, form, concentration and expiry. Nothing for a refused
// range.
std::optional<ConsultaVencimientos> ArmarConsultaVencimientos(int desde, int hasta, bool conClasificacion,
                                                              const QDate& hoy);

// The first day of month n as the report reckons it from `hoy`.
QDate PrimerDiaMesVencimiento(const QDate& hoy, int mes);

}  // namespace almacen
