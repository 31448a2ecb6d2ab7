/*
 * Turns preview-grid cells into the values an update writes. A cell that cannot convert throws
 * ErrorActualizacion, through ValorInvalido, with a message naming the list, row, column and the
 * cell's text. FechaGuardada can also be used on its own: it reports a text that is no date with
 * an empty result instead of throwing.
 */
#include "catalogos/CeldasActualizacion.h"

#include <QDate>
#include <cmath>

#include "plataforma/Grilla.h"

// The same text serves as what(), converted to a standard string, and as mensaje.
ErrorActualizacion::ErrorActualizacion(const QString& texto)
    : std::runtime_error(texto.toStdString()), mensaje(texto) {}

namespace {

[[noreturn]] void ValorInvalido(const QString& lista, int fila, const QString& campo, const QString& texto,
                                const QString& esperado) {
  throw ErrorActualizacion(QStringLiteral("la fila %1 de %2 tiene en la columna %3 el valor \"%4\", que no es %5")
                               .arg(fila)
                               .arg(lista, campo, texto, esperado));
}

}  // namespace

int FilasDatos(const Grilla* grilla) {
  if (grilla == nullptr) return 0;
  // qMax covers a grid without even its heading row: 0 rows gives 0, not -1.
  return qMax(0, grilla->Rows() - 1);
}

void VerificarColumnas(const Grilla& grilla, int columnas, const QString& lista) {
  if (grilla.Cols() < columnas) {
    throw ErrorActualizacion(
        QStringLiteral("la vista previa de %1 no tiene las %2 columnas que se esperan").arg(lista).arg(columnas));
  }
}

QString TextoCelda(const Grilla& grilla, int fila, int columna, bool recortar) {
  const QString texto = grilla.TextMatrix(fila, columna);
  return recortar ? texto.trimmed() : texto;
}

qint64 EnteroCelda(const Grilla& grilla, int fila, int columna, const QString& lista, const QString& campo) {
  const QString texto = grilla.TextMatrix(fila, columna);
  const QString limpio = texto.trimmed();
  bool ok = false;
  const qint64 entero = limpio.toLongLong(&ok);
  if (ok) return entero;
  // A whole number that the file kept in a real column ("3.0").
  const double real = limpio.toDouble(&ok);
  // Example: " 3.0 " fails toLongLong but reads as the whole, finite 3.0, so it returns 3, while
  // "3.5" or "inf" fall through to the error. The 1e15 bound keeps the double exact and inside
  // qint64 before the cast.
  if (ok && std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 1e15) {
    return static_cast<qint64>(real);
  }
  ValorInvalido(lista, fila, campo, texto, QStringLiteral("un número entero"));
}

QString FechaGuardada(const QString& texto) {
  QString t = texto.trimmed();
  QDate fecha;
  // The shape is chosen by where the separators sit. Anything after the first ten characters must
  // start with a blank (or T for the yyyy-MM-dd shape), so "05/03/2024 08:30" and
  // "2024-03-05T08:30" both give "2024-03-05", while "05/03/20245" gives an empty text.
  if (t.size() >= 10 && t.at(2) == QLatin1Char('/') && t.at(5) == QLatin1Char('/')) {
    // dd/mm/yyyy, possibly followed by a time of day.
    if (t.size() > 10 && t.at(10) != QLatin1Char(' ')) return QString();
    fecha = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  } else if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
    if (t.size() > 10 && t.at(10) != QLatin1Char(' ') && t.at(10) != QLatin1Char('T')) return QString();
    fecha = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  }
  // A text of neither shape leaves fecha null, and an impossible day such as "31/02/2024" fails
  // fromString; both end as an empty text.
  return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString FechaCelda(const Grilla& grilla, int fila, int columna, const QString& lista, const QString& campo) {
  const QString texto = grilla.TextMatrix(fila, columna);
  const QString fecha = FechaGuardada(texto);
  if (fecha.isEmpty()) ValorInvalido(lista, fila, campo, texto, QStringLiteral("una fecha (dd/mm/aaaa)"));
  return fecha;
}
