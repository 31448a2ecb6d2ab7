#pragma once
// The login window: the only window the program's entry shows.

#include <QWidget>

class QLineEdit;
class QPushButton;

class FrmLog : public QWidget {
  Q_OBJECT

 public:
  explicit FrmLog(QWidget* padre = nullptr);

  QLineEdit* TxtUsu = nullptr;
  QLineEdit* TxtCon = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The running program's version: major.minor.revision.
  QString VersionPrograma() const { return versionPrograma_; }

 public slots:
  // The first press after typing clears both boxes; the next one (or a press
  // on clean boxes) closes the window.
  void Cancelar();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void LimpiarIngreso();

  QString versionPrograma_;
  bool ingresoLimpio_ = true;
};
