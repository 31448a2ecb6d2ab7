#include "datos/Fechas.h"

#include <array>
#include <limits>

#include "datos/Globales.h"

namespace {
const QString kFormatoTexto = QStringLiteral("dd/MM/yyyy");
const QString kFormatoSql = QStringLiteral("yyyy-MM-dd");
}  // namespace

namespace {

// The number of `cuantos` ASCII digits from `desde`, or -1.
int Digitos(QStringView t, int desde, int cuantos) {
  int valor = 0;
  for (int i = desde; i < desde + cuantos; ++i) {
    const char16_t c = t[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    valor = valor * 10 + (c - u'0');
  }
  return valor;
}

}  // namespace

// Grids and boxes hold dates as exactly dd/mm/yyyy, and the reports read
// one per row: that form is read by hand (the same date, or the same
// invalid one, as the format parser gives); any other text goes to the
// parser.
QDate LeerFechaTexto(const QString& ddmmyyyy) {
  const QStringView t = QStringView(ddmmyyyy).trimmed();
  if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
    const int dia = Digitos(t, 0, 2);
    const int mes = Digitos(t, 3, 2);
    const int anio = Digitos(t, 6, 4);
    if (dia >= 0 && mes >= 0 && anio >= 0) return QDate(anio, mes, dia);
  }
  return QDate::fromString(t.toString(), kFormatoTexto);
}

QString EscribirFechaTexto(const QDate& fecha) { return fecha.toString(kFormatoTexto); }

QString FormatearFechaSql(const QString& ddmmyyyy) { return FormatearFechaSql(LeerFechaTexto(ddmmyyyy)); }

QString FormatearFechaSql(const QDate& fecha) { return fecha.toString(kFormatoSql); }

QString PrimerDiaMesSql(const QString& ddmmyyyy) { return PrimerDiaMesSql(LeerFechaTexto(ddmmyyyy)); }

QString PrimerDiaMesSql(const QDate& fecha) {
  return fecha.isValid() ? QDate(fecha.year(), fecha.month(), 1).toString(kFormatoSql) : QString();
}

QString UltimoDiaMesSql(const QString& ddmmyyyy) { return UltimoDiaMesSql(LeerFechaTexto(ddmmyyyy)); }

QString UltimoDiaMesSql(const QDate& fecha) {
  return fecha.isValid() ? QDate(fecha.year(), fecha.month(), fecha.daysInMonth()).toString(kFormatoSql) : QString();
}

// ---- Date arithmetic ------------------------------------------------------------------------

namespace {

// The date of year, month and day where the month and the day may lie
// outside their ranges and carry over, as a calendar's date builder does.
QDate ArmarFecha(long long anio, long long mes, long long dia) {
  const long long mesesDesdeCero = anio * 12 + (mes - 1);
  long long anioFinal = mesesDesdeCero / 12;
  long long mesFinal = mesesDesdeCero % 12;
  if (mesFinal < 0) {
    mesFinal += 12;
    anioFinal -= 1;
  }
  if (anioFinal < std::numeric_limits<int>::min() || anioFinal > std::numeric_limits<int>::max()) return QDate();
  const QDate primero(static_cast<int>(anioFinal), static_cast<int>(mesFinal) + 1, 1);
  return primero.isValid() ? primero.addDays(dia - 1) : QDate();
}

// Month lengths for the borrowed month of an elapsed time (February 29).
constexpr std::array<int, 12> kDiasMesTranscurrido{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Month lengths for expiry dates (February 28).
constexpr std::array<int, 12> kDiasMesVencimiento{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

QDate SumarAFecha(const QDate& fecha, int anios, int meses, int dias) {
  if (!fecha.isValid()) return QDate();
  return ArmarFecha(static_cast<long long>(fecha.year()) + anios, static_cast<long long>(fecha.month()) + meses,
                    static_cast<long long>(fecha.day()) + dias);
}

QDate RestarAFecha(const QDate& fecha, int anios, int meses, int dias) {
  if (!fecha.isValid()) return QDate();
  return ArmarFecha(static_cast<long long>(fecha.year()) - anios, static_cast<long long>(fecha.month()) - meses,
                    static_cast<long long>(fecha.day()) - dias);
}

QString CalcularAniosMesesDias(const QDate& desde, const QDate& hasta) {
  const int d1 = desde.day(), m1 = desde.month(), y1 = desde.year();
  const int d2 = hasta.day(), m2 = hasta.month(), y2 = hasta.year();
  int anios = 0, meses = 0, dias = 0;
  if (d1 > d2) {
    // A month is borrowed: the days left in the first month plus the second day.
    const int largo = (m1 >= 1 && m1 <= 12) ? kDiasMesTranscurrido[m1 - 1] : 31;
    dias = d2 + (largo - d1);
    if (m1 >= m2) {
      meses = m2 + 12 - m1 - 1;
      anios = y2 - y1 - 1;
    } else {
      meses = m2 - m1 - 1;
      anios = y2 - y1;
    }
  } else {
    dias = d2 - d1;
    if (m1 > m2) {
      meses = m2 + 12 - m1;
      anios = y2 - y1 - 1;
    } else {
      meses = m2 - m1;
      anios = y2 - y1;
    }
  }
  TextosReporte[0] = QString::number(anios);
  TextosReporte[1] = QString::number(meses);
  TextosReporte[2] = QString::number(dias);
  return QStringLiteral("%1a. %2m. %3d.").arg(anios).arg(meses).arg(dias);
}

// ---- Stored dates -------------------------------------------------------------------------------

QDate FechaVacia() { return QDate(1900, 1, 1); }

QDate UltimoDiaMesVencimiento(const QDate& fecha) {
  if (!fecha.isValid()) return QDate();
  return QDate(fecha.year(), fecha.month(), kDiasMesVencimiento[fecha.month() - 1]);
}
