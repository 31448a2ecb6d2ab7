#pragma once
// The computer's regional settings as the system reads and writes dates and
// numbers: decimal point, thousands separator, short date and time formats,
// and the language of month and day names.
//
// The settings in force are the application's own ones once they have been
// applied (kept in talvo.conf, group "Regional"); until then those of the
// process locale (LANG / LC_ALL).

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace plataforma {

struct FormatoRegional {
  QChar puntoDecimal = QLatin1Char('.');
  QChar separadorMiles = QLatin1Char(',');
  QString fechaCorta;  // Qt date format ("dd/MM/yyyy")
  QString hora;        // Qt time format ("HH:mm:ss")
  QString idioma;      // locale name of the month and day names ("es_BO")
};

// The settings of a Qt locale.
FormatoRegional FormatoDesdeLocale(const QLocale& locale);
// The process locale's settings, or the stand-in set by FijarFormatoEquipo.
FormatoRegional FormatoEquipo();
// Replaces what FormatoEquipo reads (tests stand in for a computer with
// other settings); nullptr goes back to the process locale.
void FijarFormatoEquipo(const FormatoRegional* formato);

// The settings in force: the applied ones when stored, else FormatoEquipo().
FormatoRegional FormatoRegionalActual();
// What the system needs: "." decimal point, "," thousands, dd/MM/yyyy,
// 24-hour time, Spanish names.
FormatoRegional FormatoRegionalRequerido();
// Applies the needed settings: stores them in talvo.conf so that they are in
// force from now on.
void AplicarFormatoRegional();
// Where the applied settings live, as the regional check tells the user:
// "el archivo talvo.conf de la carpeta de la aplicación (<carpeta>)". On
// this system they are the application's own, not the computer's registry.
QString LugarFormatoRegional();

// Texts written and read with the given settings.
QString NumeroRegional(double valor, const FormatoRegional& formato);
QString FechaCortaRegional(const QDate& fecha, const FormatoRegional& formato);
// Short date and time ("general date").
QString FechaGeneralRegional(const QDateTime& momento, const FormatoRegional& formato);
QString FechaLargaRegional(const QDate& fecha, const FormatoRegional& formato);
QString NombreMesRegional(int mes, const FormatoRegional& formato);
// A date text read in the order (day, month, year) of the short date
// format; an invalid date when the text does not read as one.
QDate LeerFechaRegional(const QString& texto, const FormatoRegional& formato);

}  // namespace plataforma
