/*
 * Builds the search box and the grid of the list windows as children of `padre`, each named and
 * placed at a rectangle already in pixels, and escapes the ampersands of menu captions made from
 * free text.
 */
#include "interfaz/ControlesLista.h"

#include <QLineEdit>

#include "interfaz/Filtros.h"
#include "plataforma/Grilla.h"

// The upper case and the refused quotes come from the Comillas filter; the box sets no length
// limit.
QLineEdit* CajaBusqueda(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(QLatin1String(nombre));
  caja->setGeometry(lugar);
  InstalarFiltro(caja, TipoFiltro::Comillas);
  return caja;
}

Grilla* NuevaGrilla(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* grilla = new Grilla(padre);
  grilla->setObjectName(QLatin1String(nombre));
  grilla->setGeometry(lugar);
  return grilla;
}

// Each "&" is doubled so the menu shows it instead of underlining the next letter: "A&B" becomes
// "A&&B" and shows as "A&B".
QString TextoMenu(const QString& texto) {
  QString t = texto;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
