#pragma once
// What every exchange with the central server shares: the identification of
// this installation among the network's points, the multi-row inserts, and
// the values as the central tables take them.
//
// Everything here runs on the central connection the caller has opened
// (ConectarServidorCentral). Every value is a bound parameter, also the
// names and texts that came from outside files and may hold quotes. A
// failing statement has been reported by the central query routine
// (EjecutarConsultaCentral) when these return false.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Rows of values for one central table, in the order of its columns. A null
// value is written as NULL.
using FilasCentrales = QList<QVariantList>;

// This installation's key among the points of the network: the highest
// PunId above 0 of the rows with the facility's code, the country 'BOL' and
// this installation's token (compared byte for byte). 0 when there is none;
// also without asking the server when the facility has no code yet ("0") or
// the token was never generated ("00"). `ok` tells whether the lookup could
// run; when it is false nothing is yielded and the caller stops.
long long BuscarPuntoServidor(bool& ok);

// Inserts the rows into `tabla` (whose columns are `columnas`, names of the
// program's own) with one multi-row statement per part: as many rows as fit
// under the server's limits on the number of bound values and on the size of
// one statement. True when every part ran; no row means nothing to do.
bool InsertarFilasCentrales(const QString& tabla, const QStringList& columnas, const FilasCentrales& filas);

// ---- Values as the central columns take them ----------------------------------------------

// A local date text (yyyy-MM-dd, or a stamp beginning with it) as a date;
// null when the text holds no date.
QVariant FechaCentral(const QVariant& local);
// A local stamp (yyyy-MM-dd HH:mm:ss, or dd/mm/yyyy hh:mm:ss) as a moment; an
// empty or zero value (a user who never logged in) is day 0 of the date
// system, 30/12/1899 00:00:00; another text that is no moment, null.
QVariant MomentoCentral(const QVariant& local);
// A local whole number (a key, a code, a kind); null stays null.
QVariant EnteroCentral(const QVariant& local);
// A local figure (a quantity, a balance, a count, a fixed figure written as
// text) as the central columns take the figures the sendings write bare: a
// whole number as that number; a number with decimals as its plain text
// ("." as the point, at most 15 significant digits, no trailing zeros),
// which the server reads as it would the bare figure, so that its own
// column decides how to keep it (a whole-number column takes 38.5 as 39).
// Null stays null; a text that holds no number is null.
QVariant NumeroCentral(const QVariant& local);
// A local text; null stays null.
QVariant TextoCentral(const QVariant& local);
