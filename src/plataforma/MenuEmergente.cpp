/*
 * Pops menus either for real with QMenu::exec or, once respuestasMenu::Activar has been called, by
 * answering from a queue kept in one shared state. MostrarMenu routes to ResponderDesdeCola, which
 * first records the pop and what the menu showed, then uses exactly one queued answer, finds it
 * with Buscar and triggers it. Tests queue answers with Elegir or Descartar before the code that
 * pops, and afterwards read Mostrados, Inesperados and Pendientes. Limpiar empties the queue and
 * both records but leaves the switch as it is.
 */
#include "plataforma/MenuEmergente.h"

#include <QAction>
#include <QMenu>
#include <deque>
#include <optional>

namespace plataforma {

namespace {

struct EstadoMenus {
  bool activa = false;
  // An empty name is a dismissal.
  std::deque<QString> cola;
  QList<respuestasMenu::MenuMostrado> mostrados;
  QStringList inesperados;
};

// A function-local static: built on first use and shared by every pop of every menu.
EstadoMenus& Estado() {
  static EstadoMenus estado;
  return estado;
}

// Menus show "&&" for a literal "&"; a single "&" marks the shortcut letter.
QString TextoVisible(const QAction* accion) {
  QString texto = accion->text();
  // The literal "&&" is parked as \x01 so that removing the shortcut marks does not eat it; e.g.
  // "Guardar && &salir" becomes "Guardar & salir".
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  texto.remove(QLatin1Char('&'));
  texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return texto;
}

void Describir(const QMenu* menu, const QString& sangria, QStringList& lineas) {
  for (const QAction* accion : menu->actions()) {
    // Hidden entries are left out entirely, submenus included, as a person would not see them.
    if (!accion->isVisible()) continue;
    if (accion->isSeparator()) {
      lineas << sangria + QStringLiteral("-");
      continue;
    }
    QString linea = sangria + TextoVisible(accion);
    if (!accion->isEnabled()) linea += QStringLiteral(" (inactivo)");
    lineas << linea;
    if (const QMenu* sub = accion->menu()) Describir(sub, sangria + QStringLiteral("  "), lineas);
  }
}

struct Encontrado {
  QAction* accion = nullptr;
  bool alcanzable = false;
};

// The item named `nombre` in the menu or its submenus, and whether a person
// could click it (it and every submenu on the way visible and enabled).
std::optional<Encontrado> Buscar(const QMenu* menu, const QString& nombre, bool alcanzable) {
  for (QAction* accion : menu->actions()) {
    // Reachability is carried downwards: once an entry or submenu on the way is hidden or
    // disabled, everything found below it counts as not clickable.
    const bool visible = alcanzable && accion->isVisible() && accion->isEnabled();
    // Separators are skipped as answers, so a separator's object name never matches. The search is
    // depth-first, and the first match wins.
    if (accion->objectName() == nombre && !accion->isSeparator()) return Encontrado{accion, visible};
    if (const QMenu* sub = accion->menu()) {
      // A submenu may be named by its menu's object name as well as by its action's. Either way
      // the action returned opens a submenu, which ResponderDesdeCola then refuses to choose.
      if (sub->objectName() == nombre) return Encontrado{accion, visible};
      if (auto hallado = Buscar(sub, nombre, visible)) return hallado;
    }
  }
  return std::nullopt;
}

QAction* ResponderDesdeCola(QMenu* menu, const QPoint& posicion) {
  auto& e = Estado();
  e.mostrados.append({menu->objectName(), posicion, ContenidoMenu(menu)});
  // The pop is recorded before the queue is looked at, so Mostrados lists unanswered pops too.
  if (e.cola.empty()) {
    e.inesperados.append(QStringLiteral("menú sin respuesta: ") + menu->objectName());
    return nullptr;
  }
  const QString nombre = e.cola.front();
  e.cola.pop_front();
  // A dismissal (an empty name) uses up its answer and returns nullptr without recording anything
  // unexpected.
  if (nombre.isEmpty()) return nullptr;
  const auto hallado = Buscar(menu, nombre, true);
  if (!hallado) {
    e.inesperados.append(QStringLiteral("el menú %1 no tiene el elemento %2").arg(menu->objectName(), nombre));
    return nullptr;
  }
  // An entry that opens a submenu is not a choice: clicking it would only open the submenu.
  if (!hallado->alcanzable || hallado->accion->menu()) {
    e.inesperados.append(
        QStringLiteral("el elemento %2 del menú %1 no se puede elegir").arg(menu->objectName(), nombre));
    return nullptr;
  }
  // trigger emits the action's signals, so directly connected handlers have run before the action
  // is returned.
  hallado->accion->trigger();
  return hallado->accion;
}

}  // namespace

QAction* MostrarMenu(QMenu* menu, const QPoint& posicion) {
  if (!menu) return nullptr;
  // A null menu returns nullptr before anything is recorded or any answer is used.
  if (Estado().activa) return ResponderDesdeCola(menu, posicion);
  return menu->exec(posicion);
}

QStringList ContenidoMenu(const QMenu* menu) {
  QStringList lineas;
  if (menu) Describir(menu, QString(), lineas);
  return lineas;
}

namespace respuestasMenu {

void Activar() { Estado().activa = true; }
void Desactivar() { Estado().activa = false; }
bool Activa() { return Estado().activa; }
void Elegir(const QString& nombreElemento) { Estado().cola.push_back(nombreElemento); }
void Descartar() { Estado().cola.push_back(QString()); }
QList<MenuMostrado> Mostrados() { return Estado().mostrados; }
QStringList Inesperados() { return Estado().inesperados; }
int Pendientes() { return int(Estado().cola.size()); }

// Leaves the switch on. Going back to real menus needs Desactivar.
void Limpiar() {
  auto& e = Estado();
  e.cola.clear();
  e.mostrados.clear();
  e.inesperados.clear();
}

}  // namespace respuestasMenu
}  // namespace plataforma
