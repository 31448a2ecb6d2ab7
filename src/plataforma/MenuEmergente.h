#pragma once
// Popping a context or drop-down menu, and the answer queue that tests fill.
//
// Every popup menu of the system is popped through MostrarMenu. In normal
// runs it is QMenu::exec at the given point. Once a test has switched the
// queue on, no menu appears: each pop takes the next queued answer (the
// object name of the item to choose, or a dismissal), triggers that item as
// a click would, and records what the menu showed. An item a person could
// not click (hidden, disabled, inside a hidden submenu, or not in the menu at
// all) and a pop for which no answer was queued are recorded as unexpected.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace plataforma {

// Pops the menu at the global point and returns the item chosen (nullptr
// when the menu was dismissed). The chosen item's handlers have run when it
// returns.
QAction* MostrarMenu(QMenu* menu, const QPoint& posicion);

// What a person sees of a menu: one line per visible entry, "-" for a
// separator, a submenu's title followed by its visible entries indented by
// two spaces. Disabled items end with " (inactivo)".
QStringList ContenidoMenu(const QMenu* menu);

namespace respuestasMenu {

struct MenuMostrado {
  QString menu;           // object name of the menu popped
  QPoint posicion;        // where it was asked to open
  QStringList contenido;  // ContenidoMenu at the moment of the pop
};

void Activar();     // menus no longer appear; they take queued answers
void Desactivar();  // back to real menus
bool Activa();

// The next pop chooses the item with this object name (searched through the
// submenus too).
void Elegir(const QString& nombreElemento);
// The next pop is dismissed without a choice.
void Descartar();

QList<MenuMostrado> Mostrados();  // every pop since the last Limpiar
QStringList Inesperados();        // pops without an answer, items that could not be chosen
int Pendientes();                 // answers queued but never used
void Limpiar();

}  // namespace respuestasMenu
}  // namespace plataforma
