/*
 * Fills, selects, recolours and validates combo boxes for the entry windows. The selectors search
 * entries in order and clear the selection when nothing matches. The validators return false when
 * the combo passes; otherwise they hand the combo and message to RechazarCampo and return what it
 * answers.
 */
#include "interfaz/Combos.h"

#include <QComboBox>
#include <QLocale>
#include <QVariant>

#include "datos/GeneralCostos.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"
#include "interfaz/VentanaTrabajo.h"

namespace {

// Limits CargarOpcionesCombo: larger counts are clamped to 16 and negative counts become 0.
constexpr int kMaximoOpciones = 16;

// The refused combo: painted yellow, warned and focused.
bool RechazarCombo(QComboBox& combo, const QString& mensaje) { return RechazarCampo(&combo, mensaje); }

}  // namespace

// ---- Fillers --------------------------------------------------------------------------------

void AgregarOpcionVacia(QComboBox& combo) {
  if (combo.count() > 0) {
    combo.addItem(QString());
  } else {
    // With no entries there is nothing to choose, so the combo is greyed and disabled instead of
    // getting a lone empty entry.
    PintarFondo(&combo, colores::SombraBoton);
    combo.setEnabled(false);
  }
}

void CargarMesesCombo(QComboBox& combo) {
  // Spanish month names whatever the computer's language.
  const QLocale espanol(QLocale::Spanish);
  for (int mes = 1; mes <= 12; ++mes) {
    // The item data is the month number, so SeleccionarDatoCombo(combo, 3) picks "marzo".
    combo.addItem(espanol.monthName(mes, QLocale::LongFormat).toLower(), mes);
  }
}

void CargarRangoCombo(QComboBox& combo, int primero, int ultimo, const QString& singular, const QString& plural,
                      bool conVacio) {
  if (conVacio) combo.addItem(QString());
  for (int n = primero; n <= ultimo; ++n) {
    // For example, 1 to 3 with "día"/"días" gives "1 día", "2 días" and "3 días" with data 1 to 3.
    combo.addItem(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? singular : plural), n);
  }
  // Clears the selection even when the empty entry was added first.
  combo.setCurrentIndex(-1);
}

void CargarOpcionesCombo(QComboBox& combo, int cantidad, const QStringList& textos, int indice) {
  const int total = qBound(0, cantidad, kMaximoOpciones);
  // value() gives an empty string past the list's end, so a count of 3 with two texts adds a
  // third, empty entry with data 3.
  for (int k = 1; k <= total; ++k) combo.addItem(textos.value(k - 1), k);
  combo.setCurrentIndex(indice);
}

// ---- Selectors ------------------------------------------------------------------------------

void SeleccionarTextoCombo(QComboBox& combo, const QString& texto) {
  for (int i = 0; i < combo.count(); ++i) {
    if (combo.itemText(i) == texto) {
      combo.setCurrentIndex(i);
      return;
    }
  }
  combo.setCurrentIndex(-1);
}

void SeleccionarDatoCombo(QComboBox& combo, long long dato) {
  for (int i = 0; i < combo.count(); ++i) {
    // An entry without item data reads as 0, so a `dato` of 0 matches the first such entry.
    if (combo.itemData(i).toLongLong() == dato) {
      combo.setCurrentIndex(i);
      return;
    }
  }
  combo.setCurrentIndex(-1);
}

// ---- Look -------------------------------------------------------------------------------------

void RestaurarColorCombo(QComboBox& combo) {
  // Only yellow is undone; red and other marks stay as painted.
  if (ColorFondo(&combo) != colores::Amarillo) return;
  PintarFondo(&combo, combo.isEnabled() ? colores::Blanco : colores::SombraBoton);
}

// ---- Validators -------------------------------------------------------------------------------

bool ValidarComboVacio(QComboBox& combo, const QString& mensaje) {
  if (!combo.currentText().isEmpty()) return false;
  return RechazarCombo(combo, mensaje);
}

bool ValidarProgramaSeleccionado(QComboBox& programa, QComboBox& fuente) {
  // The programme is required only when the source combo's index is 1.
  if (!programa.currentText().isEmpty() || fuente.currentIndex() != 1) return false;
  return RechazarCombo(programa, QStringLiteral("Seleccionar el programa de salud."));
}

bool ValidarLoteMarcado(const QWidget& vencimiento, QComboBox& lote, const QString& mensaje) {
  if (ColorFondo(&vencimiento) != colores::Rojo) return false;
  return RechazarCombo(lote, mensaje);
}

bool ValidarLoteRepetidoCombo(const Grilla& grilla, QComboBox& lote, int columnaLote, double valor, int columnaValor) {
  // The lot key is compared as a double because the grid cells are text, read through
  // ValorNumerico.
  const double loteElegido = double(lote.currentData().toLongLong());
  // Row 0 is the title row, so the search starts at row 1.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    if (ValorNumerico(grilla.TextMatrix(fila, columnaLote)) == loteElegido &&
        ValorNumerico(grilla.TextMatrix(fila, columnaValor)) == valor) {
      return RechazarCombo(
          lote, QStringLiteral("El Nº de lote (") + lote.currentText() + QStringLiteral(") ya fue registrado."));
    }
  }
  return false;
}
