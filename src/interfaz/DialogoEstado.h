#pragma once
// The base of the small modal dialogs: a right click on the dialog's own
// surface shows the status menu, as it does on the working windows, and a
// dialog painted by hand gets the windows' gradient with its bold caption.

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

  // The gradient of the windows, and `texto` in bold dark blue, aligned to
  // the right of `lugar` (pixels), as the caption of the dialog's field.
  void PintarFondoConRotulo(const QRect& lugar, const QString& texto);
};
