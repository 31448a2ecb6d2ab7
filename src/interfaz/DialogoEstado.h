#pragma once
// The base of the small modal dialogs: a right click on the dialog's own
// surface shows the status menu, as it does on the working windows; Enter
// may be kept to the focused button; and a dialog painted by hand gets the
// windows' gradient with its bold caption.

#include <QDialog>

class QMouseEvent;
class QRect;
class QString;

class DialogoEstado : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoEstado(QWidget* padre = nullptr) : QDialog(padre) {}

 protected:
  void mousePressEvent(QMouseEvent* evento) override;

  // Enter presses the button that has the focus and nothing else: the
  // dialog has no default button that Enter in a box or on a check box
  // would press behind the user's back. Called once the buttons exist.
  void SinBotonPredeterminado();

  // The gradient of the windows, and `texto` in bold dark blue, aligned to
  // the right of `lugar` (pixels), as the caption of the dialog's field.
  void PintarFondoConRotulo(const QRect& lugar, const QString& texto);
};
