#pragma once
// The main window's menu tree as one table: every entry of the bar and of the
// drop-down menus, in menu order, with its name, caption, menu shortcut,
// window key and the window class that serves the key. The main window builds
// its menus from it, and the profiles, the keyboard routines and the tests
// address the entries by name.

#include <QString>
#include <QStringList>
#include <span>

struct EntradaMenu {
  // 0 an entry of the bar; 1 an entry of a drop-down menu; 2 and 3 the
  // levels below. An entry hangs under the nearest entry above it of one
  // level less.
  int nivel;
  const char* nombre;   // "MnuAlmEnt"
  const char* titulo;   // caption; "-" makes a separator
  const char* atajo;    // menu shortcut ("Ctrl+E", "F9"); "" for none
  const char* clave;    // window key stored in OpcionActual; "" for none
  const char* ventana;  // window class that serves the key; "" for none
};

// The whole tree, 249 entries in menu order.
std::span<const EntradaMenu> EntradasMenu();

// The entry of that name, or nullptr.
const EntradaMenu* BuscarEntradaMenu(const QString& nombre);

// The name of the entry that stores `clave`, or "" when no entry does.
QString EntradaDeClave(const QString& clave);

// The name of the entry that `nombre` hangs under ("" for the bar's entries).
QString PadreEntradaMenu(const QString& nombre);

bool EsSeparador(const EntradaMenu& e);
// An entry that only opens a further level (it has entries below it).
bool EsSubmenu(const EntradaMenu& e);
// An entry that runs a command: neither a separator nor a sub-menu.
bool EsComando(const EntradaMenu& e);

// The nine menus of the bar that Desactivar disables (every entry of the
// bar except the help menu).
QStringList MenusSuperiores();
