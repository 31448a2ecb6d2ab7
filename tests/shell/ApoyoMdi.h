#pragma once
// Shared support of the main-window tests: the globals the menu profiles
// read, stand-in working windows registered by key, and the main window made
// fresh for each test case, each case starting from the profile's globals
// and ending with the main window gone.

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "apoyo/Pruebas.h"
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

// The environment of one main-window test case: the fresh application folder
// with the profile's globals at known values (the stage `nivel`), and at the
// end the main window, its help window and every registered window gone
// before the folder is checked and removed.
class EntornoMdi {
 public:
  void Iniciar(int nivel = 0) {
    entorno_.Iniciar();
    ReiniciarValoresPerfil();
    NivelRestriccion = nivel;
  }
  void Terminar() {
    Limpiar();
    entorno_.Terminar();
  }
  QString Carpeta() const { return entorno_.Carpeta(); }

 private:
  apoyo::EntornoPrueba entorno_;
};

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
