#pragma once
// The password re-entry dialog that guards the protected actions: restoring
// a backup, opening a working year, deleting a closed year, deleting stock
// movements, changing the settings, inactivating a user and the automatic
// supervision. The guarding window puts its key in OpcionActual (or keeps
// the one it was opened with) and shows the dialog modal; a right password
// calls back that window's method chosen by OpcionActual.
//
// The methods the dialog calls back are declared in the small interfaces of
// interfaz/ReceptoresContrasena.h; the guarding windows implement them and
// open the dialog through PedirContrasena (interfaz/EnlacesShell.h).

#include <QDialog>
#include <QString>
#include <optional>

#include "datos/CuentasUsuario.h"
#include "interfaz/ReceptoresContrasena.h"

class QLineEdit;
class QPushButton;

// ---- The dialog ---------------------------------------------------------------------------

class FrmOtrLog : public QDialog {
  Q_OBJECT

 public:
  // Loads the dialog: whose password is asked (the user in IdRegistro while
  // OpcionActual is "AdmRegUsu", else UsuarioActual) and that user's stored
  // password. Reads the live database.
  explicit FrmOtrLog(QWidget* padre = nullptr);

  // What the guarding windows call: shows the dialog modal and returns when
  // it is closed (after the call-back has run, or after a cancel). When the
  // user has no row, says so and calls nothing back.
  static void Mostrar(QWidget* padre = nullptr);

  QLineEdit* TxtUsu = nullptr;
  QLineEdit* TxtCon = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // Whether the user whose password is asked has a row.
  bool UsuarioEncontrado() const { return cuenta_.has_value(); }

 public slots:
  void Aceptar();
  void Cancelar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void CargarContrasena(long long usuId);
  // Calls the guarding window's method for OpcionActual; any other key calls
  // nothing.
  void LlamarVentana();

  std::optional<CuentaUsuario> cuenta_;
};
