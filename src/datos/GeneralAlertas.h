#pragma once
// The counts behind the stock alerts of the status menu: items without
// stock or under their minimum, lots expired or expiring in three month
// bands, items short or over-stocked by the latest quarterly order (CPT),
// and fixed-balance kit distributions whose review date has passed.
//
// Each runs one counting query on the shared connection that the caller has
// opened on the local database; none opens or closes it. A failing
// statement throws ErrorBaseDatos. The kinds are a closed set: any other
// kind throws std::invalid_argument before anything is read or changed.

#include <QDate>
#include <QString>

// "Cer": active items with ledger rows whose balance is 0.
// "Min": active items with ledger rows whose balance is below their own
// minimum (SelSal).
int ContarSuministrosPorSaldo(const QString& tipo);

// Active lots by expiry, M being the month of `hoy`:
// "Ven" expired before the first day of M; "1a3" expiring from the first day
// of M to the last day of M+2; "4a6" M+3 to M+5; "7a1" M+6 to M+11.
int ContarLotesPorVencer(const QString& tipo, const QDate& hoy = QDate::currentDate());

// Items of the latest saved CPT with fewer months of stock than
// NivelMinimoStock ("Des") or more than NivelMaximoStock ("Sob"), both
// strict. Leaves the latest CPT's key (0 when none) in UltimoId; when either
// level is empty, sets the shared levels to "1.5" and "4.5" first.
int ContarSuministrosPorConsumo(const QString& tipo);

// Fixed-balance distributions whose next review date is before `hoy`.
int ContarDistribucionesPendientes(const QDate& hoy = QDate::currentDate());
