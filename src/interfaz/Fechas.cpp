#include "interfaz/Fechas.h"

#include <QDateEdit>

#include "datos/Globales.h"
#include "plataforma/Mensajes.h"

namespace {
const QString kFormatoTexto = QStringLiteral("dd/MM/yyyy");
}  // namespace

// ---- Date pickers -------------------------------------------------------------------------------

void PrepararSelectorFecha(QDateEdit& selector) {
  selector.setDisplayFormat(kFormatoTexto);
  selector.setCalendarPopup(true);
  selector.setMinimumDate(FechaVacia());
}

// ---- Date guards --------------------------------------------------------------------------------

bool ValidarFechaVacia(QDateEdit& selector, const QString& mensaje) {
  if (selector.date() != FechaVacia()) return false;
  MostrarAdvertencia(mensaje);
  selector.setFocus();
  return true;
}

bool ValidarVencimiento(QDateEdit& selector, const QDate& hoy) {
  // An expiry date of today is refused too: the supply must still be usable tomorrow.
  const QDate manana = SumarAFecha(hoy, 0, 0, 1);
  if (selector.date() >= manana) return false;
  MostrarAdvertencia(QStringLiteral("La fecha de vencimiento esta expirada."));
  selector.setFocus();
  return true;
}

bool ValidarFechaGestion(QDateEdit& selector) {
  if (selector.date().year() == GestionActual) return false;
  MostrarAdvertencia(QStringLiteral("La fecha no puede estar fuera de la gestión %1.").arg(GestionActual));
  selector.setFocus();
  return true;
}

bool ValidarPeriodo(QDateEdit& desde, QDateEdit& hasta) {
  if (desde.date().year() != GestionActual || hasta.date().year() != GestionActual) {
    MostrarAdvertencia(QStringLiteral("El periodo no puede estar fuera de la gestión %1.").arg(GestionActual));
    desde.setFocus();
    return true;
  }
  if (hasta.date() < desde.date()) {
    MostrarAdvertencia(QStringLiteral("El periodo seleccionado es incorrecto."));
    desde.setFocus();
    return true;
  }
  return false;
}

void ValidarFechaRegistro(QDateEdit& selector, const QDate& hoy) {
  if (selector.date() <= hoy) return;
  MostrarAdvertenciaSC(
      QStringLiteral("La fecha de registro no puede ser mayor a la fecha de la computadora.\r\r"
                     "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."));
  selector.setDate(hoy);
  selector.setFocus();
}

void AjustarUltimoDiaMes(QDateEdit& selector) {
  const QDate ajustada = UltimoDiaMesVencimiento(selector.date());
  if (ajustada.isValid()) selector.setDate(ajustada);
}
