/*
 * Free functions the document windows call from their own handlers; none keeps state. The cancel
 * and close paths share the same question. The source and programme combos are wired for Enter and
 * kept in step by index. The date, button, F5 and synchronisation helpers each act on controls the
 * window passes in.
 */
#include "interfaz/DocumentoEntrada.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "interfaz/Combos.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaSincronizacion.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The source P: the second entry of the source combo takes a programme.
constexpr int kIndiceFuenteP = 1;

}  // namespace

// With no lines there is nothing to lose, so the answer is yes without asking.
bool PreguntarCancelarDocumento(bool conLineas) {
  if (!conLineas) return true;
  return PreguntarUsuario(QStringLiteral("¿Desea cancelar los datos registrados?"), QStringLiteral("Exc"));
}

void CancelarDocumento(VentanaTrabajo& ventana, QPushButton& cmdCancelar, bool conLineas,
                       const std::function<void()>& aspectoBloqueado) {
  // A locked window closes at once, whatever `conLineas` says.
  if (ventana.VentanaBloqueada) {
    ventana.CerrarVentana();
    return;
  }
  if (!PreguntarCancelarDocumento(conLineas)) return;
  // The button is painted yellow and focused only after the window has taken its locked look.
  aspectoBloqueado();
  PintarFondo(&cmdCancelar, colores::Amarillo);
  cmdCancelar.setFocus();
}

// The menu profile is applied only on the path that lets the window close.
bool AceptarCierreDocumento(QCloseEvent& evento, bool conLineas) {
  if (!PreguntarCancelarDocumento(conLineas)) {
    evento.ignore();
    return false;
  }
  AplicarPerfilMenu();
  return true;
}

// The lambda keeps references to `programa` and the pointer `siguiente`, so both must outlive
// `fuente`, and `siguiente` must not be null.
void EnterFuentePrograma(QComboBox& fuente, QComboBox& programa, QWidget* siguiente) {
  AlPresionarTecla(&fuente, Qt::Key_Return, [&programa, siguiente] {
    if (programa.isEnabled())
      programa.setFocus();
    else if (siguiente->isEnabled())
      siguiente->setFocus();
  });
  EnterHacia(&programa, siguiente);
}

void HabilitarProgramaFuente(const QComboBox& fuente, QComboBox& programa) {
  if (fuente.currentIndex() == kIndiceFuenteP) {
    PintarFondo(&programa, colores::Blanco);
    programa.setEnabled(true);
  } else {
    // The selection is cleared before disabling, so a programme chosen under source P does not
    // remain under another source.
    programa.setCurrentIndex(-1);
    PintarFondo(&programa, colores::SombraBoton);
    programa.setEnabled(false);
  }
}

// Nothing happens when the source is disabled or already has a text.
void ExigirFuenteAntesPrograma(QComboBox& fuente) {
  if (fuente.currentText().isEmpty() && fuente.isEnabled())
    ValidarComboVacio(fuente, QStringLiteral("Seleccionar la fuente de reposición."));
}

void CorregirFechaFutura(QDateEdit& fecha) {
  if (fecha.date() > QDate::currentDate()) {
    // The blocker keeps the picker from emitting its change signals while ValidarFechaRegistro
    // corrects the date; it releases them when the scope ends.
    const QSignalBlocker bloqueo(&fecha);
    ValidarFechaRegistro(fecha);
  }
}

void ApagarBotones(std::initializer_list<QPushButton*> botones) {
  for (QPushButton* boton : botones) {
    PintarFondo(boton, colores::CaraBoton);
    boton->setEnabled(false);
  }
}

// Each lambda holds a copy of `mostrar` and a reference to `grilla`, so the grid must outlive both
// buttons.
void MostrarGuardadoConF5(QPushButton& cmdNuevo, QPushButton& cmdCancelar, const Grilla& grilla,
                          const std::function<void()>& mostrar) {
  for (QPushButton* boton : {&cmdNuevo, &cmdCancelar}) {
    AlPresionarTecla(boton, Qt::Key_F5, [&grilla, mostrar] {
      if (grilla.BackColorSel() == colores::Cian) mostrar();
    });
  }
}

// Only ErrorBaseDatos is caught, whether thrown by the check or by the window; the connection is
// closed before the error is shown. Any other exception goes on to the caller.
void SincronizarTrasGuardar() {
  try {
    if (VerificarSincronizacionPendiente()) {
      AbrirVentanaModal(QStringLiteral("OtrSin"), [](QWidget* ventana) {
        if (auto* sincronizacion = dynamic_cast<VentanaSincronizacion*>(ventana))
          sincronizacion->SincronizarTodo(false);
      });
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
  }
}
