/*
 * Validators and look helpers for text boxes share one refusal path. Each check returns false
 * without touching the box when it passes; otherwise it hands the box, the message and a colour to
 * RechazarCampo through Rechazar and returns that result. ValidarCosto wraps
 * MotivoCostoIncorrecto, so a caller can also ask for the reason alone. Numbers are read with
 * ValorNumerico, so an empty or non-numeric box counts as 0.
 */
#include "interfaz/Validadores.h"

#include <QLineEdit>

#include "datos/GeneralCostos.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"
#include "interfaz/VentanaTrabajo.h"

namespace {

// Message parts are joined with a carriage return, and CR + CR leaves a blank line between them.
const QString CR = QStringLiteral("\r");

// The common end of a refusal: the colour on the screen, the warning, the
// focus (a disabled box keeps the focus where it is).
bool Rechazar(QLineEdit* caja, const QString& mensaje, ColorVb color = colores::Amarillo) {
  return RechazarCampo(caja, mensaje, color);
}

bool EsSigno(QChar c) {
  return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('#') ||
         c == QLatin1Char('/');
}

}  // namespace

// The rules run in order, and the first one that matches gives the reason. For example, "0" and
// "05" fail the leading-zero rule, while "0.5" passes it. "1.2.3" reports a second point before
// the trailing-point rule is reached. "3.123456" has its point at index 1 and a size of 8, so 8 −
// 2 = 6 digits are decimals, and it is refused; "3.12345" passes.
QString MotivoCostoIncorrecto(const QString& t) {
  if (t.isEmpty()) return QString();
  const QChar punto = QLatin1Char('.');
  // The t.size() < 2 test catches a lone "0" before at(1) would be read past the end.
  if (t.at(0) == QLatin1Char('0') && (t.size() < 2 || t.at(1) != punto)) {
    return QStringLiteral(
               "(No puede registrar el (0) al comienzo del número sin registrar el punto decimal despues de este).") +
           CR + CR + QStringLiteral("NOTA:") + CR +
           QStringLiteral("Si desea registrar costo (0), por favor registre (0.0).");
  }
  if (t.at(0) == punto) return QStringLiteral("(No puede registrar el punto decimal al comienzo del número).");
  const int primero = t.indexOf(punto);
  if (primero >= 0 && t.indexOf(punto, primero + 1) >= 0) {
    return QStringLiteral("(No puede registrar más de un punto decimal).");
  }
  if (t.endsWith(punto)) return QStringLiteral("(No puede registrar el punto decimal al final del número).");
  // By this point at most one point remains, so the characters after it are exactly the decimal
  // digits.
  if (primero >= 0 && t.size() - (primero + 1) > 5) {
    return QStringLiteral("(No puede registrar más de 5 dígitos decimales).");
  }
  return QString();
}

// ---- Focus and looks ----------------------------------------------------------------

void SeleccionarTextoCompleto(QLineEdit* caja) {
  if (!caja) return;
  caja->setSelection(0, caja->text().size());
}

void RestaurarColorTexto(QLineEdit* caja) {
  // Only a yellow box is reset; a red box (a refused cost) or a pink box (a picked value) keeps
  // its colour.
  if (!caja || ColorFondo(caja) != colores::Amarillo) return;
  PintarFondo(caja, caja->isEnabled() ? colores::Blanco : colores::SombraBoton);
}

void BloquearTexto(QLineEdit* caja, int bandera) {
  if (!caja) return;
  // Any non-zero flag gives the disabled white look. A flag of 0 keeps the box enabled but
  // read-only, so its text cannot be typed over.
  if (bandera != 0) {
    PintarFondo(caja, colores::Blanco);
    caja->setEnabled(false);
  } else {
    PintarFondo(caja, colores::Rosado);
    caja->setEnabled(true);
    caja->setReadOnly(true);
    caja->setCursor(Qt::ArrowCursor);
  }
}

QString CalcularCostoTotal(const QString& primero, const QString& segundo) {
  return FormatearNumero(ValorNumerico(primero) * ValorNumerico(segundo), 2);
}

// ---- Validators ---------------------------------------------------------------------

bool ValidarTextoVacio(QLineEdit* caja, const QString& mensaje) {
  if (!caja || !caja->text().isEmpty()) return false;
  return Rechazar(caja, mensaje);
}

bool ValidarCantidadCero(QLineEdit* caja, const QString& mensaje) {
  if (!caja || ValorNumerico(caja->text()) != 0.0) return false;
  return Rechazar(caja, mensaje);
}

bool ValidarCantidadMaxima(QLineEdit* caja, const QLineEdit* limite, const QString& mensaje) {
  if (!caja || !limite) return false;
  if (ValorNumerico(caja->text()) <= ValorNumerico(limite->text())) return false;
  return Rechazar(caja, mensaje);
}

bool ValidarObservacion(QLineEdit* caja) {
  if (!caja) return false;
  const int largo = caja->text().size();
  // Lengths 0 and 6 or more pass this check; only 1 to 5 characters refuse.
  if (largo < 1 || largo > 5) return false;
  return Rechazar(caja, QStringLiteral("Si registra una observación esta debe tener entre 6 y 250 letras, "
                                       "caso contrario dejar en blanco."));
}

bool ValidarSignosTexto(QLineEdit* caja) {
  if (!caja) return false;
  const QString texto = caja->text();
  // Only the first and last characters are tested, so a sign inside the text, as in "A-B", passes.
  // The message frames the text between >>| and |<< so the edge characters stand out.
  if (texto.isEmpty() || (!EsSigno(texto.front()) && !EsSigno(texto.back()))) return false;
  return Rechazar(caja, QStringLiteral("No puede registrar signos al comienzo o al final del texto.") + CR + CR +
                            QStringLiteral(">>|") + texto + QStringLiteral("|<<"));
}

bool ValidarCosto(QLineEdit* caja) {
  if (!caja) return false;
  const QString motivo = MotivoCostoIncorrecto(caja->text());
  if (motivo.isEmpty()) return false;
  return Rechazar(caja, QStringLiteral("El costo registrado es incorrecto.") + CR + motivo, colores::Rojo);
}

bool ValidarLoteRepetidoTexto(const Grilla& grilla, QLineEdit* caja, int columnaTexto, double valor, int columnaValor) {
  // A grid with only its header row (Rows() ≤ 1) has nothing to search. A grid whose selection
  // colour is not white, as when a line is being corrected, is not searched at all.
  if (!caja || grilla.Rows() <= 1 || grilla.BackColorSel() != colores::Blanco) return false;
  const QString lote = caja->text();
  // Row 0 is the header, so the search starts at 1. The value matches only by exact double
  // equality after ValorNumerico.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    if (grilla.TextMatrix(fila, columnaTexto) == lote &&
        ValorNumerico(grilla.TextMatrix(fila, columnaValor)) == valor) {
      return Rechazar(caja, QStringLiteral("El Nº de lote (") + lote + QStringLiteral(") ya fue registrado."));
    }
  }
  return false;
}
