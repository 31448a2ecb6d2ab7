#pragma once
// Shared support of the main-window tests: the globals the menu profiles
// read, stand-in working windows registered by key, and the main window made
// fresh for each test case.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmMdi.h"
#include "shell/MenuArbol.h"

namespace apoyo_mdi {

// A working window that, like the real ones, reads its key when it loads.
class VentanaFalsa : public QWidget {
 public:
  VentanaFalsa() : clave(OpcionActual) { setObjectName(QStringLiteral("Falsa") + clave); }
  const QString clave;
};

// The keys read by the stand-in windows as they were made, in order.
inline QStringList& ClavesCargadas() {
  static QStringList claves;
  return claves;
}

inline void RegistrarFalsa(const QString& clave) {
  RegistrarVentana(clave, [] {
    auto* v = new VentanaFalsa;
    ClavesCargadas() << v->clave;
    return v;
  });
}

// Every window key of the menu tree.
inline QStringList ClavesDelArbol() {
  QStringList claves;
  for (const EntradaMenu& e : EntradasMenu()) {
    if (*e.clave) claves << QString::fromUtf8(e.clave);
  }
  return claves;
}

inline void RegistrarTodasFalsas() {
  for (const QString& clave : ClavesDelArbol()) RegistrarFalsa(clave);
}

// The globals the profiles and keys read, at known values.
inline void ReiniciarValoresPerfil() {
  NivelRestriccion = 0;
  NombreUsuario = QStringLiteral("ANA");
  FinanciamientoS = QStringLiteral("SUS");
  FinanciamientoP = QStringLiteral("PRO");
  FinanciamientoV = QStringLiteral("VOL");
  GestionActual = 2025;
  OpcionesEstablecimiento = {};
  ExisteProgramaServicios = false;
  WindowsReciente = true;
  TeclasFavoritas = {};
  ContextoMenu.clear();
}

// A fresh main window (shown when asked), with stand-ins for every window.
inline FrmMdi* NuevaPrincipal(bool mostrar = true) {
  FrmMdi* mdi = FrmMdi::Instancia();
  RegistrarTodasFalsas();
  if (mostrar) {
    mdi->show();
    QApplication::processEvents();
  }
  return mdi;
}

inline void Limpiar() {
  delete FrmAyuMod::Abierta();
  delete FrmMdi::Existente();
  OlvidarVentanas();
  ClavesCargadas().clear();
  QApplication::processEvents();
}

// The keys of the stand-in windows open in the work area.
inline QStringList ClavesAbiertas(FrmMdi* mdi) {
  QStringList claves;
  for (QMdiSubWindow* hija : mdi->Area->subWindowList()) {
    if (auto* v = dynamic_cast<VentanaFalsa*>(hija->widget())) claves << v->clave;
  }
  return claves;
}

// Which of the nine top menus are enabled.
inline QStringList MenusSuperioresHabilitados(FrmMdi* mdi) {
  QStringList r;
  for (const QString& n : MenusSuperiores()) {
    if (mdi->Accion(n)->isEnabled()) r << n;
  }
  return r;
}

}  // namespace apoyo_mdi
