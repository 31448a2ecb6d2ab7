/*
 * Builds the style sheet for menus and menu bars from colour numbers resolved against a palette.
 * It also builds one shared proxy style that lets disabled items be highlighted and colours the
 * check mark. AplicarEstiloMenus sets the sheet on a widget, and the proxy on the widget when it
 * is a menu or menu bar and on every menu below it.
 */
#include "interfaz/EstiloMenus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include "plataforma/Colores.h"

namespace {

// Colour numbers of the menu look.
constexpr ColorVb kFondoElemento = 16761087;     // &HFFC0FF light pink
constexpr ColorVb kFondoMenu = colores::Blanco;  // popup background and border
constexpr ColorVb kSeleccion = colores::Amarillo;
constexpr ColorVb kTexto = colores::Negro;
constexpr ColorVb kFondoMarcaSeleccion = 13679540;  // &HD0BBB4
constexpr ColorVb kFondoMarca = colores::Negro;
constexpr ColorVb kColorMarca = 10027263;  // &H9900FF

// Colours are resolved through ColorDesdeVb against the given palette, so system colour numbers
// follow the widget's palette. The result is the colour's "#rrggbb" name as the style sheet needs
// it.
QString Nombre(ColorVb color, const QPalette& paleta) { return ColorDesdeVb(color, paleta).name(); }

// The system colour "grey text" (&H80000011), which ColorDesdeVb does not name.
QString TextoInactivo(const QPalette& paleta) { return paleta.color(QPalette::Disabled, QPalette::Text).name(); }

// Lets disabled items be highlighted and draws the check mark in the
// menus' own colour; everything else is the application's style.
class EstiloProxyMenus : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* opcion, const QWidget* widget,
                QStyleHintReturn* retorno) const override {
    // Returning 1 lets a disabled item become the active, highlighted one, which the sheet's
    // ":disabled" rule then paints with the selection colour.
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, opcion, widget, retorno);
  }
  void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcion, QPainter* pintor,
                     const QWidget* widget) const override {
    // The mark colour is written into a copy of the option, so the caller's option is left
    // unchanged. It is set for three roles so that whichever role the underlying style reads is
    // covered.
    if (elemento == PE_IndicatorMenuCheckMark && opcion) {
      QStyleOption copia(*opcion);
      const QColor marca = ColorDesdeVb(kColorMarca);
      copia.palette.setColor(QPalette::Text, marca);
      copia.palette.setColor(QPalette::WindowText, marca);
      copia.palette.setColor(QPalette::HighlightedText, marca);
      QProxyStyle::drawPrimitive(elemento, &copia, pintor, widget);
      return;
    }
    QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
  }
};

// There is one instance for the whole application, owned by qApp. The QPointer turns null if the
// style is destroyed, and the next call then creates a new one.
QStyle* EstiloCompartido() {
  static QPointer<QProxyStyle> estilo;
  if (!estilo) {
    estilo = new EstiloProxyMenus;
    estilo->setParent(qApp);
  }
  return estilo.data();
}

}  // namespace

// The nine-argument arg() fills %1 to %9. After that, %10 is the lowest placeholder left, so the
// second arg() puts the button-face colour into the menu bar's background. Disabled items share
// the selection background but show the palette's disabled text colour.
QString HojaEstiloMenus(const QPalette& paleta) {
  const QString sombra = Nombre(colores::SombraBoton, paleta);
  const QString fuente = QStringLiteral(
      "font-family: Tahoma, \"DejaVu Sans\", sans-serif; font-size: 8.25pt; "
      "font-weight: normal;");
  return QStringLiteral(
             "QMenu { %1 background-color: %2; border: 1px solid %2; color: %3; }\n"
             "QMenu::item { background-color: %4; color: %3; border: 1px solid %4; padding: 3px 24px 3px 24px; }\n"
             "QMenu::item:selected { background-color: %5; color: %3; border: 1px solid %6; }\n"
             "QMenu::item:disabled { background-color: %5; color: %7; border: 1px solid %6; }\n"
             "QMenu::separator { height: 1px; background-color: %6; margin: 2px 0px; }\n"
             "QMenu::indicator { border: 1px solid %6; background-color: %8; }\n"
             "QMenu::indicator:selected { background-color: %9; }\n"
             "QMenuBar { %1 background-color: %10; color: %3; }\n"
             "QMenuBar::item { background-color: transparent; color: %3; }\n"
             "QMenuBar::item:selected { background-color: %5; color: %3; border: 1px solid %6; }\n"
             "QMenuBar::item:disabled { color: %7; }\n")
      .arg(fuente, Nombre(kFondoMenu, paleta), Nombre(kTexto, paleta), Nombre(kFondoElemento, paleta),
           Nombre(kSeleccion, paleta), sombra, TextoInactivo(paleta), Nombre(kFondoMarca, paleta),
           Nombre(kFondoMarcaSeleccion, paleta))
      .arg(Nombre(colores::CaraBoton, paleta));
}

void AplicarEstiloMenus(QWidget* raiz) {
  // A null widget is ignored. The sheet set on `raiz` also reaches its children through Qt's
  // style-sheet cascade.
  if (!raiz) return;
  raiz->setStyleSheet(HojaEstiloMenus(raiz->palette()));
  QStyle* estilo = EstiloCompartido();
  if (qobject_cast<QMenu*>(raiz) || qobject_cast<QMenuBar*>(raiz)) raiz->setStyle(estilo);
  // Only menus that exist now get the proxy style; menus created later under `raiz` keep the
  // application's style.
  for (QMenu* menu : raiz->findChildren<QMenu*>()) menu->setStyle(estilo);
}
