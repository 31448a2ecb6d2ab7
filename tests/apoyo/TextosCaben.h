#pragma once
// The check that every text of a window fits its box as the users see it,
// measured with the font the program sets at start (QFontMetrics):
//  - a label's text inside the label (each line; a word-wrapped label in
//    its height), and the space its text takes not over an entry box,
//    button or grid beside it;
//  - a button's, check box's or option button's text inside the part of
//    the control the style leaves for it;
//  - a frame's title inside the frame;
//  - the text a text box or a combo shows, inside its edit area;
//  - every cell of a grid's visible columns (fixed rows too), inside the
//    column's width less the grid line and the padding the grid's style
//    draws the text with; check-box cells are drawn as boxes and skipped.
// Only what is shown counts: controls hidden in the window are skipped.

#include <QList>
#include <QString>

class QWidget;

namespace apoyo {

struct TextoCortado {
  QString control;  // the control's path of object names inside the window
  QString texto;
  int necesario = 0;    // pixels the text takes
  int disponible = 0;   // pixels its box gives it
  bool encima = false;  // a label's text lies over the control named in `texto`
};

// The texts of the window (and its controls) that do not fit.
QList<TextoCortado> TextosCortados(QWidget* ventana);

// One line per text, for a failure message.
QString DescribirCortados(const QString& ventana, const QList<TextoCortado>& cortados);

}  // namespace apoyo
