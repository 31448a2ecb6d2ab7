#pragma once
// Dates: texts for SQL and arithmetic, shared by the data layer and the
// windows. The windows show and type dates as dd/mm/yyyy; the database
// keeps them as yyyy-MM-dd text, which is what the SQL helpers return for
// binding.

#include <QDate>
#include <QString>

// dd/mm/yyyy → QDate (invalid when the text is not such a date).
QDate LeerFechaTexto(const QString& ddmmyyyy);
// QDate → dd/mm/yyyy.
QString EscribirFechaTexto(const QDate& fecha);

// dd/mm/yyyy → yyyy-MM-dd.
QString FormatearFechaSql(const QString& ddmmyyyy);
QString FormatearFechaSql(const QDate& fecha);
// The first day of the date's month, yyyy-MM-01.
QString PrimerDiaMesSql(const QString& ddmmyyyy);
QString PrimerDiaMesSql(const QDate& fecha);
// The real last day of the date's month (29 February in a leap year), so that
// a month range "first day … last day" takes every day of the month.
QString UltimoDiaMesSql(const QString& ddmmyyyy);
QString UltimoDiaMesSql(const QDate& fecha);

// ---- Date arithmetic ------------------------------------------------------------------------

// The date whose year, month and day are the given date's plus the three
// numbers (each may be 0 or negative). A month outside 1–12 carries into the
// years and a day outside the month into the months: 31/01 + 1 month is the
// 31st of February, that is 03/03; day 0 is the last day of the month before.
// Invalid when the result lies outside the calendar QDate can hold.
QDate SumarAFecha(const QDate& fecha, int anios, int meses, int dias);
// The same with the three numbers subtracted.
QDate RestarAFecha(const QDate& fecha, int anios, int meses, int dias);
// The time from `desde` to `hasta` as "Aa. Mm. Dd." (a patient's age, the
// time to a review date). A borrowed month counts 31, 30 or 29 days (February
// always 29) by `desde`'s month. The three numbers are also left as decimal
// texts in TextosReporte entries 0 (years), 1 (months) and 2 (days). For a
// `desde` later than `hasta` the numbers come out negative.
QString CalcularAniosMesesDias(const QDate& desde, const QDate& hasta);

// ---- Stored dates -------------------------------------------------------------------------------

// The date a picker holds when no date has been chosen.
QDate FechaVacia();
// The last day of an expiry date's month, with February always the 28th:
// every stored lot expiry date carries this day.
QDate UltimoDiaMesVencimiento(const QDate& fecha);
