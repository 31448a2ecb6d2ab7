#include "plataforma/ConfiguracionRegional.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "plataforma/Ajustes.h"

namespace plataforma {

namespace {

// Empty means the process locale; FijarFormatoEquipo fills or clears it.
std::optional<FormatoRegional>& FormatoSustituto() {
  static std::optional<FormatoRegional> sustituto;
  return sustituto;
}

const QString kGrupo = QStringLiteral("Regional/");

QString Clave(const char* nombre) { return kGrupo + QLatin1String(nombre); }

QLocale LocaleNombres(const FormatoRegional& formato) {
  // An empty idioma falls back to the process locale's names.
  return formato.idioma.isEmpty() ? QLocale::system() : QLocale(formato.idioma);
}

}  // namespace

FormatoRegional FormatoDesdeLocale(const QLocale& locale) {
  FormatoRegional f;
  const QString punto = locale.decimalPoint();
  const QString miles = locale.groupSeparator();
  // Only the first character of each separator is kept; a locale that gives none falls back to "."
  // and a blank.
  f.puntoDecimal = punto.isEmpty() ? QLatin1Char('.') : punto.at(0);
  f.separadorMiles = miles.isEmpty() ? QLatin1Char(' ') : miles.at(0);
  f.fechaCorta = locale.dateFormat(QLocale::ShortFormat);
  f.hora = locale.timeFormat(QLocale::LongFormat);
  f.idioma = locale.name();
  return f;
}

FormatoRegional FormatoEquipo() {
  if (FormatoSustituto()) return *FormatoSustituto();
  return FormatoDesdeLocale(QLocale::system());
}

void FijarFormatoEquipo(const FormatoRegional* formato) {
  if (formato) {
    FormatoSustituto() = *formato;
  } else {
    FormatoSustituto().reset();
  }
}

FormatoRegional FormatoRegionalActual() {
  const QString fecha = LeerAjuste(Clave("FechaCorta"), QString()).toString();
  // Without FechaCorta the other stored keys are ignored, which is why AplicarFormatoRegional
  // writes it last.
  if (fecha.isEmpty()) return FormatoEquipo();
  FormatoRegional f;
  const QString punto = LeerAjuste(Clave("PuntoDecimal"), QStringLiteral(".")).toString();
  const QString miles = LeerAjuste(Clave("SeparadorMiles"), QStringLiteral(",")).toString();
  // A stored empty text falls back to "." and ",", just as a missing key does.
  f.puntoDecimal = punto.isEmpty() ? QLatin1Char('.') : punto.at(0);
  f.separadorMiles = miles.isEmpty() ? QLatin1Char(',') : miles.at(0);
  f.fechaCorta = fecha;
  f.hora = LeerAjuste(Clave("Hora"), QStringLiteral("HH:mm:ss")).toString();
  f.idioma = LeerAjuste(Clave("Idioma"), QStringLiteral("es_BO")).toString();
  return f;
}

FormatoRegional FormatoRegionalRequerido() {
  FormatoRegional f;
  f.puntoDecimal = QLatin1Char('.');
  f.separadorMiles = QLatin1Char(',');
  f.fechaCorta = QStringLiteral("dd/MM/yyyy");
  f.hora = QStringLiteral("HH:mm:ss");
  f.idioma = QStringLiteral("es_BO");
  return f;
}

void AplicarFormatoRegional() {
  const FormatoRegional f = FormatoRegionalRequerido();
  GuardarAjuste(Clave("PuntoDecimal"), QString(f.puntoDecimal));
  GuardarAjuste(Clave("SeparadorMiles"), QString(f.separadorMiles));
  GuardarAjuste(Clave("Hora"), f.hora);
  GuardarAjuste(Clave("Idioma"), f.idioma);
  // Written last: its presence is what puts the applied settings in force.
  GuardarAjuste(Clave("FechaCorta"), f.fechaCorta);
}

QString LugarFormatoRegional() {
  return QStringLiteral("el archivo talvo.conf de la carpeta de la aplicación (%1)")
      .arg(QDir::toNativeSeparators(CarpetaAplicacion()));
}

QString NumeroRegional(double valor, const FormatoRegional& formato) {
  // The number as plain digits, then the decimal point as the settings have it.
  QString texto = QString::number(valor, 'f', QLocale::FloatingPointShortest);
  // No thousands separator is added: 1234.5 with a "," decimal point gives "1234,5".
  texto.replace(QLatin1Char('.'), formato.puntoDecimal);
  return texto;
}

QString FechaCortaRegional(const QDate& fecha, const FormatoRegional& formato) {
  return LocaleNombres(formato).toString(fecha, formato.fechaCorta);
}

QString FechaGeneralRegional(const QDateTime& momento, const FormatoRegional& formato) {
  return LocaleNombres(formato).toString(momento, formato.fechaCorta + QLatin1Char(' ') + formato.hora);
}

QString FechaLargaRegional(const QDate& fecha, const FormatoRegional& formato) {
  return LocaleNombres(formato).toString(fecha, QLocale::LongFormat);
}

QString NombreMesRegional(int mes, const FormatoRegional& formato) {
  return LocaleNombres(formato).monthName(mes, QLocale::LongFormat);
}

QDate LeerFechaRegional(const QString& texto, const FormatoRegional& formato) {
  // The order of day, month and year is that of their first letters in the
  // short date format; the text's numbers are taken in that order.
  const int d = formato.fechaCorta.indexOf(QLatin1Char('d'));
  const int m = formato.fechaCorta.indexOf(QLatin1Char('M'));
  const int y = formato.fechaCorta.indexOf(QLatin1Char('y'));
  // A format that lacks any one of d, M or y cannot be read.
  if (d < 0 || m < 0 || y < 0) return QDate();
  // Any run of non-digits separates the parts, so "5-3-24" and "5/3/24" both give three parts; a
  // text that also holds a time gives more and is rejected.
  const QStringList partes = texto.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
  if (partes.size() != 3) return QDate();
  struct Campo {
    int posicion;
    char nombre;
  };
  Campo orden[3] = {{d, 'd'}, {m, 'M'}, {y, 'y'}};
  // For "dd/MM/yyyy" the positions 0, 3 and 6 keep the order day, month, year; for "MM/dd/yyyy"
  // the first number becomes the month.
  std::sort(std::begin(orden), std::end(orden), [](const Campo& a, const Campo& b) { return a.posicion < b.posicion; });
  int dia = 0, mes = 0, anio = 0;
  for (int i = 0; i < 3; ++i) {
    const int valor = partes.at(i).toInt();
    if (orden[i].nombre == 'd') dia = valor;
    if (orden[i].nombre == 'M') mes = valor;
    // A year of one or two digits is counted from 2000, so "24" gives 2000 + 24.
    if (orden[i].nombre == 'y') anio = partes.at(i).size() <= 2 ? 2000 + valor : valor;
  }
  // Parts out of range, such as month 13, yield an invalid QDate.
  return QDate(anio, mes, dia);
}

}  // namespace plataforma
