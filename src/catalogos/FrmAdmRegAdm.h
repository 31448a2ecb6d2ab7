#pragma once
// "Administración > Registros > Administrativos": the facility's own data
// (department, network, municipality, class and name, address, phone,
// pharmacy kind, level of care, stock limits in months, the computer's
// description, the PI code) and its responsible person.
//
// The window opens locked and empty. "&Nuevo" reads the facility from the
// database (or proposes the limits 4.5 and 1.5 for a facility never
// registered) and the computer's description from the machine; "&Aceptar"
// checks the fields in screen order, stopping at the first that fails, and
// after the user's confirmation saves everything in one transaction and
// reloads the facility globals; "&Cancelar" leaves an entry without asking,
// and closes the window when nothing is being entered.
//
// While an entry is under way, typing the first six characters of the PI
// code lists the national establishments whose codes begin with them.

#include <QList>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmRegAdm : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmRegAdm(QWidget* padre = nullptr);

  // The 24 fields, in screen order.
  QComboBox* CboDep = nullptr;
  QLineEdit* TxtCoo = nullptr;
  QLineEdit* TxtMun = nullptr;
  QComboBox* CboCla = nullptr;
  QLineEdit* TxtEst = nullptr;
  QLineEdit* TxtDir = nullptr;
  QLineEdit* TxtTel = nullptr;
  QComboBox* CboTip = nullptr;
  QComboBox* CboNiv = nullptr;
  QLineEdit* TxtMax = nullptr;
  QLineEdit* TxtMin = nullptr;
  QLineEdit* TxtCpu = nullptr;
  QLineEdit* TxtRam = nullptr;
  QLineEdit* TxtWin = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtApe = nullptr;
  QLineEdit* TxtApm = nullptr;
  QLineEdit* TxtIde = nullptr;
  QComboBox* CboExp = nullptr;
  QComboBox* CboPro = nullptr;
  QComboBox* CboCar = nullptr;
  QLineEdit* TxtCel = nullptr;
  QLineEdit* TxtCor = nullptr;

  // The establishments whose codes begin with the typed PI code.
  Grilla* VfxSim = nullptr;

  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The key of the responsible row that the last save appended.
  long long IdResponsable = 0;

  QList<QWidget*> Campos() const;

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  enum class ModoComputadora { Cargar, Actualizar };

  void CrearControles();
  void LimpiarCampos();
  void PrepararGrillaSimilares();
  void BuscarSimilares();
  void AlCambiarCodigo();
  bool CargarDatos();
  void LeerDatosComputadora(ModoComputadora modo);
  // The checks of "&Aceptar" in screen order; false at the first refusal.
  bool VerificarCampos();
  void Guardar();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
