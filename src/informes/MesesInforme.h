#pragma once
// Month names and month boundaries shared by the national reports (monthly
// movement, monthly services and quarterly order): the names as the month
// lists show them and the date texts that bound a month of a working year in
// the ledger's yyyy-MM-dd dates.

#include <QString>

// The month's name in Spanish and lower case ("enero" … "diciembre"),
// whatever the computer's language: the same text the month lists show.
// An empty text for a number outside 1 to 12.
QString NombreMesInforme(int mes);

// The first day of the month as the ledger stores dates ("2026-03-01"), and
// the first day of the month after it (January of the next year after
// December): a month is every date d with desde <= d < hasta.
QString InicioMesSql(int mes, int anio);
QString InicioMesSiguienteSql(int mes, int anio);

// The month as the ledger's kept monthly sums name it (TblKardexMes.KmsMes,
// "2026-03"), and the month after it.
QString MesKardexSql(int mes, int anio);
QString MesKardexSiguienteSql(int mes, int anio);

// What the month gates of the monthly reports read, the connection open;
// 0 where there is none. The month of year `anio`'s saved IMM of the highest
// key (`ultimo`) or of the lowest.
int MesImmGuardado(int anio, bool ultimo);
// The first month of year `anio` with a ledger movement.
int PrimerMesMovimientos(int anio);
