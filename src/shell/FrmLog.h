#pragma once
// The login window: the only window the program's entry shows. "&Aceptar"
// checks the computer's regional settings, reads the data version and the
// workflow stage, recognises the reports-mode credentials or looks the user
// up and checks the password, then hands over to the start-up dialogue.

#include <QWidget>
#include <optional>

#include "datos/CuentasUsuario.h"
#include "shell/Inicio.h"

class QLineEdit;
class QPushButton;

class FrmLog : public QWidget, private VentanasInicio {
  Q_OBJECT

 public:
  explicit FrmLog(QWidget* padre = nullptr);

  QLineEdit* TxtUsu = nullptr;
  QLineEdit* TxtCon = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The running program's version: major.minor.revision.
  QString VersionPrograma() const { return versionPrograma_; }
  // True while nothing has been typed since the window loaded or was cleared.
  bool IngresoLimpio() const { return ingresoLimpio_; }
  // What the start-up dialogue keeps here.
  const EstadoInicio& Estado() const { return estado_; }

 public slots:
  // The login check. A real user who declines to enter a database of another
  // data version ends the program (plataforma::TerminarPrograma).
  void Aceptar();
  // The first press after typing clears both boxes; the next one (or a press
  // on clean boxes) closes the window.
  void Cancelar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  void ConectarEquipo();
  void PintarIngreso(long long color);
  void LimpiarIngreso();
  void Verificar();
  // The active user of the typed name (NombreUsuario), with the stored password.
  std::optional<CuentaUsuario> BuscarUsuario();
  void IngresarModoReportes();
  void MostrarAyuda();
  void MostrarMenuIngreso(const QPoint& posicionGlobal);

  // What the start-up dialogue does to the windows.
  void CerrarIngreso() override;
  void MostrarPrincipal() override;
  void PerfilActualizacion() override;
  void EnfocarPrincipal() override;

  QString versionPrograma_;
  bool ingresoLimpio_ = true;
  EstadoInicio estado_;
};
