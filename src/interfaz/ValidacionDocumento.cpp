/*
 * Each check returns true when it found a problem, after warning the user and moving the focus
 * (often with a yellow mark) to the control to correct. False lets the caller go on, so callers
 * chain the checks and stop at the first true.
 */
#include "interfaz/ValidacionDocumento.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "datos/Fechas.h"
#include "datos/GeneralGuardas.h"
#include "interfaz/Combos.h"
#include "interfaz/Fechas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

const QString CR = QStringLiteral("\r");

}  // namespace

bool ValidarFuentePrograma(QComboBox& fuente, QComboBox& programa) {
  // An empty source combo already warned, so the programme is not checked against a missing
  // source.
  if (ValidarComboVacio(fuente, QStringLiteral("Seleccionar la fuente de reposición."))) return true;
  return ValidarProgramaSeleccionado(programa, fuente);
}

bool ValidarFechaDocumento(QDateEdit& fecha, QPushButton& cmdAceptar) {
  // The order is working year, then later movements, then closed month; the first one that fails
  // stops the rest.
  if (ValidarFechaGestion(fecha)) return true;
  if (ValidarFechaUltimoMovimiento(&fecha)) return true;
  // A closed month marks the accept button rather than the date field.
  if (ValidarMesCerrado(EscribirFechaTexto(fecha.date()))) {
    PintarFondo(&cmdAceptar, colores::Amarillo);
    cmdAceptar.setFocus();
    return true;
  }
  return false;
}

bool ValidarRepresentante(const QLineEdit& txtRep, QPushButton& cmdRepresentante) {
  if (!txtRep.text().isEmpty()) return false;
  MostrarAdvertencia(QStringLiteral("Seleccione un representante de la lista de representantes."));
  cmdRepresentante.setFocus();
  return true;
}

bool ValidarLineasRegistradas(const Grilla& grilla, const QString& mensaje, QPushButton& cmdLinea) {
  // A grid with one row or fewer counts as having no lines registered.
  if (grilla.Rows() > 1) return false;
  MostrarAdvertencia(mensaje);
  cmdLinea.setFocus();
  return true;
}

bool ValidarLineaPendiente(const Grilla& grilla, QPushButton& cmdAgregar, const QString& linea) {
  // An enabled add button means a line is still being entered. A yellow selection colour tells a
  // correction apart from a new line.
  if (!cmdAgregar.isEnabled()) return false;
  if (grilla.BackColorSel() == colores::Amarillo) {
    MostrarAdvertencia(QStringLiteral("¡Hay un ") + linea + QStringLiteral(" en proceso de corrección de datos!") + CR +
                       CR +
                       QStringLiteral("Presione el botón agregar para corregir los datos o presione (ESCAPE) para "
                                      "cancelarlo."));
  } else {
    MostrarAdvertencia(QStringLiteral("¡Hay un ") + linea + QStringLiteral(" en proceso de registro de datos!") + CR +
                       CR +
                       QStringLiteral("Registre los datos y presiones el botón agregar o presione (ESCAPE) para "
                                      "cancelarlo."));
  }
  cmdAgregar.setFocus();
  return true;
}

bool ValidarFechaUltimoMovimiento(QDateEdit* fecha) {
  const QDate ultima = FechaUltimoMovimientoPosterior(fecha->date());
  // An invalid date means no movement is later than the chosen date, so the check passes.
  if (!ultima.isValid()) return false;
  MostrarAdvertencia(QStringLiteral("La fecha no puede ser menor a (") + EscribirFechaTexto(ultima) +
                     QStringLiteral(")."));
  PintarFondo(fecha, colores::Amarillo);
  fecha->setFocus();
  return true;
}

bool ValidarSaldoLotes(Grilla& grilla, int columnaSuministro, int columnaLote, int columnaCantidad, bool abrir) {
  const int fila = FilaSinSaldoLote(*grilla.Modelo(), columnaSuministro, columnaLote, columnaCantidad, abrir);
  // A negative row means every lot still covers its quantity. Otherwise that row's quantity cell
  // is selected and painted yellow.
  if (fila < 0) return false;
  MostrarError(
      QStringLiteral("¡Alguno de los lotes ya no tiene saldo suficiente!\r\r"
                     "No podrá guardar estos movimientos, posiblemente esta utilizando múltiples sistemas "
                     "abiertos que podrían generar saldos negativos.\r"
                     "Por favor cancele la ventana y vuelva a intentarlo."));
  grilla.SetRow(fila);
  grilla.SetCol(columnaCantidad);
  grilla.SetCellBackColor(colores::Amarillo);
  grilla.setFocus();
  return true;
}
