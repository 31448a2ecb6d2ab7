/*
 * Drives the line-entry cycle shared by document windows. The constructor hooks keys, focus and
 * double clicks on the entry and the grid, and the window's Pasos callbacks do the line-specific
 * work. A new line runs Agregar, pasos_.agregar, FilaDeLinea and Terminar; a correction runs
 * Corregir, pasos_.corregir and AbrirCorreccion. A yellow selection background marks the row under
 * correction, and retorno_ records where VolverFoco sends the focus.
 */
#include "interfaz/LineasDocumento.h"

#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

const QString kRetornoGrilla = QStringLiteral("Grilla");
const QString kRetornoBoton = QStringLiteral("Boton");

}  // namespace

LineasDocumento::LineasDocumento(VentanaTrabajo* ventana, const Controles& controles, Columnas columnas, Pasos pasos)
    : QObject(ventana), ventana_(ventana), c_(controles), columnas_(std::move(columnas)), pasos_(std::move(pasos)) {
  // Each entry control, both buttons included, gets the shared line keys, which are routed through
  // TeclaEntrada.
  for (QWidget* control : c_.entradas)
    InstalarTeclasLinea(control, [this, control](int tecla) { return TeclaEntrada(control, tecla); });
  AlEvento(c_.grilla, QEvent::FocusIn, [this] { AlEntrarGrilla(); });
  AlEvento(c_.grilla->viewport(), QEvent::MouseButtonDblClick, [this] { Corregir(); });
  InstalarTeclasLinea(c_.grilla, [this](int tecla) {
    return TeclaGrillaLineas(
        tecla, *c_.grilla, c_.suministro, [this] { Corregir(); }, [this] { Eliminar(); });
  });
  ventana_->ProtegerGrillaBloqueada(c_.grilla);
}

bool LineasDocumento::EnCorreccion() const {
  // The Rows() > 1 guard means a grid holding only its header is never under correction, whatever
  // its selection colour.
  return c_.grilla->Rows() > 1 && c_.grilla->BackColorSel() == colores::Amarillo;
}

void LineasDocumento::Agregar() {
  try {
    pasos_.agregar();
  } catch (const ErrorBaseDatos& e) {
    // The connection is closed before the failure message is shown.
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
}

int LineasDocumento::FilaDeLinea() {
  if (EnCorreccion()) {
    // Under correction the line is written back into the current row, and the focus later returns
    // to the grid.
    retorno_ = kRetornoGrilla;
    return c_.grilla->Row();
  }
  retorno_ = kRetornoBoton;
  // retorno_ is set before the row is appended, so VolverFoco later sends the focus to the supply
  // button. The new last row's index is returned.
  c_.grilla->AddItem();
  return c_.grilla->Rows() - 1;
}

void LineasDocumento::VolverFoco() {
  (retorno_ == kRetornoGrilla ? static_cast<QWidget*>(c_.grilla) : c_.suministro)->setFocus();
}

void LineasDocumento::Terminar(int fila) {
  c_.total->setText(SumarColumnaGrilla(*c_.grilla, columnas_.total()));
  pasos_.vaciar();
  pasos_.colorear(colores::SombraBoton);
  c_.grilla->SetRow(fila);
  // The row is made current and scrolled into view on the code column before the selection is
  // reset.
  c_.grilla->ShowCell(fila, columnas_.codigo);
  SeleccionarPrimeraFila(*c_.grilla);
  pasos_.habilitar(false);
  c_.suministro->setEnabled(true);
  c_.agregar->setEnabled(false);
  VolverFoco();
}

void LineasDocumento::Corregir() {
  // Ignored when only the header exists or the window is locked. A current row on the header is
  // moved to 1, so the header is never loaded back.
  if (c_.grilla->Rows() <= 1 || ventana_->VentanaBloqueada) return;
  if (c_.grilla->Row() < 1) c_.grilla->SetRow(1);
  try {
    pasos_.corregir();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
}

void LineasDocumento::AbrirCorreccion(QWidget* foco) {
  pasos_.habilitar(true);
  c_.suministro->setEnabled(false);
  c_.agregar->setEnabled(true);
  foco->setFocus();
}

void LineasDocumento::RechazarLoteInactivo(const QString& lote) {
  Cancelar();
  MostrarAdvertencia(QStringLiteral("El lote (") + lote +
                     QStringLiteral(") ya no está activo: no se puede corregir esta fila, elimínela si ya no "
                                    "corresponde."));
}

void LineasDocumento::Eliminar() {
  if (c_.grilla->Rows() <= 1) return;
  if (c_.grilla->Row() < 1) c_.grilla->SetRow(1);
  c_.suministro->setEnabled(true);
  if (EliminarLineaPreguntando(*c_.grilla, columnas_.nombre))
    c_.total->setText(SumarColumnaGrilla(*c_.grilla, columnas_.total()));
  pasos_.vaciar();
  pasos_.colorear(colores::SombraBoton);
  SeleccionarPrimeraFila(*c_.grilla);
  pasos_.habilitar(false);
  c_.agregar->setEnabled(false);
  (c_.grilla->Rows() <= 1 ? static_cast<QWidget*>(c_.suministro) : c_.grilla)->setFocus();
}

void LineasDocumento::Cancelar() {
  // Only a grid with no rows at all is skipped; with just a header the entry is still reset.
  if (c_.grilla->Rows() == 0) return;
  // Decided before ColorearGrillaNormal, while the selection still shows whether a row was under
  // correction.
  retorno_ = EnCorreccion() ? kRetornoGrilla : kRetornoBoton;
  pasos_.vaciar();
  pasos_.colorear(colores::SombraBoton);
  ColorearGrillaNormal(*c_.grilla);
  pasos_.habilitar(false);
  c_.suministro->setEnabled(true);
  c_.agregar->setEnabled(false);
  VolverFoco();
}

void LineasDocumento::AlEntrarGrilla() {
  // Entering the grid abandons any correction in progress.
  if (EnCorreccion()) Cancelar();
  SeleccionarPrimeraFila(*c_.grilla);
}

bool LineasDocumento::TeclaEntrada(QWidget* control, int tecla) {
  if (TeclaEdicionLinea(
          tecla, control, c_.suministro, *c_.grilla, EnCorreccion(), [this] { Cancelar(); }, [this] { Eliminar(); }))
    return true;
  // The shared keys come first; the window's own handler runs only when it is set and the key was
  // not already taken.
  return pasos_.teclaEntrada && pasos_.teclaEntrada(control, tecla);
}
