#pragma once
// "Administración > Registros > Usuarios": the register of the people who may
// log in. "&Nuevo" lists the registered users and opens the entry of a new
// one; "&Aceptar" checks the twelve fields in screen order and saves the
// person and the account together. Delete on a user of the grid inactivates
// that account after two questions and that user's own password (typed in
// the password re-entry dialog, which calls InactivarUsuarios back).
//
// The first user registered on a new installation (stage 1, while the
// built-in first-login account is at work) opens stage 2 and becomes the
// current user; any other new user logs in like everyone else.

#include <functional>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "interfaz/ReceptoresContrasena.h"

struct ControlesRegistro;
class Grilla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmRegUsu : public VentanaTrabajo, public ReceptorInactivarUsuarios {
  Q_OBJECT

 public:
  explicit FrmAdmRegUsu(QWidget* padre = nullptr);

  Grilla* VfxUsu = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtApe = nullptr;
  QLineEdit* TxtApm = nullptr;
  QLineEdit* TxtIde = nullptr;
  QComboBox* CboExp = nullptr;
  QComboBox* CboPro = nullptr;
  QComboBox* CboCar = nullptr;
  QLineEdit* TxtCel = nullptr;
  QLineEdit* TxtCor = nullptr;
  QLineEdit* TxtUsu = nullptr;
  QLineEdit* TxtCo1 = nullptr;
  QLineEdit* TxtCo2 = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The keys the last save gave the person and the account.
  long long IdDispensador = 0;
  long long IdUsuario = 0;

  // Called back by the password re-entry dialog once the password of the
  // user being inactivated (IdRegistro) was typed right.
  void InactivarUsuarios() override;

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();
  // The Delete key on the grid.
  void SolicitarInactivacion();

 private:
  QList<QWidget*> Campos() const;
  // The entry fields, grid and buttons whose looks follow the state.
  ControlesRegistro Registro();
  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  // On the live database opened for it: `paso`, then the users grid titled
  // and loaded again. A database failure shows "ACError"; false then.
  bool CargarUsuarios(const std::function<void()>& paso);
  // The checks in screen order; true when one refused the entry.
  bool Validar();
  void Guardar();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
