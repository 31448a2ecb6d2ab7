#pragma once
// The controls the windows place by hand at their twips-derived positions:
// each factory creates the control as a child of `padre`, gives it its
// object name and place, and the look every window gives that kind of
// control. What a window adds on top (colours, key handlers) it adds itself.

#include <QRect>
#include <QString>

#include "interfaz/Filtros.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Twips of the window's design to pixels (15 twips a pixel), and a place
// given in twips (left, top, width, height).
constexpr int Pixeles(int twips) { return twips / 15; }
constexpr QRect LugarTwips(int izquierda, int arriba, int ancho, int alto) {
  return QRect(Pixeles(izquierda), Pixeles(arriba), Pixeles(ancho), Pixeles(alto));
}

// A push button with its caption in bold. Enter pressed while it has the
// focus presses it, as Space does (in every window, not only in dialogs).
// With `ayuda` (a key of MostrarAyudaBoton) the pointer moving over it shows
// that help.
QPushButton* NuevoBoton(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar,
                        const QString& ayuda = QString());
// The dialogs' button colours: yellow while the button has the focus, the
// button face when it loses it (the working windows' InstalarColorFoco).
void ColorearFocoBoton(QPushButton* boton);

// A bold label; `escala` enlarges its font (the window's title).
QLabel* NuevaEtiqueta(QWidget* padre, const QString& texto, const QRect& lugar, double escala = 1.0);

// The label of a field, in the row whose boxes stand at `arriba` (twips):
// 30 twips lower than the box, one line high.
QLabel* EtiquetaCampo(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho);

// A text box taking at most `maximo` characters through the key filter.
QLineEdit* NuevaCaja(QWidget* padre, const char* nombre, int maximo, TipoFiltro filtro, const QRect& lugar);
// A box only the window writes into: read-only and never focused.
QLineEdit* NuevaCajaLectura(QWidget* padre, const char* nombre, const QRect& lugar);

// A drop-down list the user can only choose from.
QComboBox* NuevoCombo(QWidget* padre, const char* nombre, const QRect& lugar);

// A date picker with the record dates' look (PrepararSelectorFecha).
QDateEdit* NuevaFecha(QWidget* padre, const char* nombre, const QRect& lugar);

// The three buttons at the foot of a document window, in their places:
// "&Aceptar", "&Nuevo" and "&Cancelar".
struct BotonesPie {
  QPushButton* aceptar = nullptr;
  QPushButton* nuevo = nullptr;
  QPushButton* cancelar = nullptr;
};
BotonesPie NuevosBotonesPie(QWidget* padre);

// The foot of a document window: the observation (its label at the left
// edge, `anchoEtiqueta` twips wide, then its box TxtObs of `ancho` twips
// taking at most `largo` characters), the document's total (its label at
// `izquierdaTotal`, then the read-only box TxtTot) and the three buttons.
struct LugaresPie {
  QString observacion;
  int anchoEtiqueta = 0;
  int ancho = 0;
  int largo = 0;
  QString total;
  int izquierdaTotal = 0;
  int anchoEtiquetaTotal = 0;
};
struct PieDocumento {
  QLineEdit* observacion = nullptr;
  QLineEdit* total = nullptr;
  BotonesPie botones;
};
PieDocumento NuevoPieDocumento(QWidget* padre, const LugaresPie& lugares);
