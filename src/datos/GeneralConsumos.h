#pragma once
// Two measures taken from the national reports: a supply's average monthly
// consumption (from its last four quarterly orders, CPT), with the balance
// box that compares the balance shown with the facility's stock levels, and a
// supply's balance in one financing source built from its latest monthly
// movement report plus the movements after that report's month.
//
// A failing statement throws ErrorBaseDatos.

#include <QHash>
#include <QString>

class QLineEdit;

// The average monthly consumption of the supply: the three monthly totals
// (all sources together) of each of its four latest CPT rows make twelve
// months, the latest month first; the average is the sum over the months that
// had consumption, rounded to a whole number (halves up). 0 when there is
// none. Runs on the caller's connection.
int ObtenerConsumosCpt(const QString& suministro);

// The same average for every supply with CPT rows, read in one statement
// (a report of every supply): supplies without rows are absent (average 0).
QHash<long long, int> ObtenerConsumosCptTodos();

// A facility stock level in months (NivelMinimoStock, NivelMaximoStock) as
// a number; `omision` (1.5 and 4.5, the usual levels) while the facility's
// data is not loaded, as an empty or zero level would make every balance an
// overstock.
double NivelStock(const QString& texto, double omision);

// Colours the balance box by the balance it shows (b) against the average
// monthly consumption (c) times the facility's maximum and minimum stock in
// months (NivelMaximoStock, NivelMinimoStock; 4.5 and 1.5 when not loaded):
//  - no consumption (c below 1): slot 5 = "0"; b above 0 white, otherwise
//    red with slot 6 = "Sin consumo, sin saldo.";
//  - otherwise slot 5 = c, and b above c × maximum is light yellow with the
//    percentage above it in slot 6; b above 0 but below c × minimum is orange
//    with the (negative) percentage below it in slot 6; other positive
//    balances white; 0 or below red.
// The box is enabled, read-only, with the arrow pointer; its text is not
// changed. With `abrir` true the connection is opened for the reading only.
void MostrarConsumoSuministro(QLineEdit* caja, int suministro, bool abrir);

// The balance of the supply in source 1 (S), 2 (P) or 3 (V): the closing
// balance of the supply's latest monthly report for that source (the
// programme's report for source 2 with a programme above 0) plus the ledger
// rows of the source (and programme) dated after that report's month. Without
// a report: the rows dated after 31 December of the year before the working
// year. Runs on the caller's connection. Any other source throws
// std::invalid_argument.
int ObtenerSaldoInformeAnterior(int suministro, int fuente, int programa);
