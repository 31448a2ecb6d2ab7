#pragma once
// "Administración > Herramientas > Back Up (Sistema TALVO)": saves a complete
// copy of the live database to a backup file (*.tlv) of the user's choice,
// or replaces the live database with such a file. "&Nuevo" lets the user
// choose a mode (the options, or the G and A keys while "&Aceptar" has the
// focus); "&Aceptar" saves at once, or, for a restore, asks once and hands
// over to the password dialog, which calls AbrirBackUp back.
//
// The window keeps its key and the running program's version text of its
// own. A save writes the checked image beside the chosen file and renames
// it over that file at the end; a restore prepares and checks the new live
// database and the safety copy before one rename replaces the live file
// (BackUpSistema.h). A failure says which step failed and what was kept,
// and the window stays in editing.

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/ReceptoresContrasena.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmAdmHerBac : public VentanaTrabajo, public ReceptorAbrirBackUp {
  Q_OBJECT

 public:
  explicit FrmAdmHerBac(QWidget* padre = nullptr);

  QRadioButton* OptGua = nullptr;
  QRadioButton* OptAbr = nullptr;
  QLineEdit* TxtGua = nullptr;
  QLineEdit* TxtAbr = nullptr;
  QLabel* LblTex1 = nullptr;
  QLabel* LblTex2 = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The running program's version, taken at load: major.minor.revision.
  QString VersionPrograma() const { return versionPrograma_; }

  // The restore, called back by the password dialog after the right
  // password while OpcionActual is "AdmHerBac".
  void AbrirBackUp() override;

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();
  // A mode chosen: the option's click, or the G / A key.
  void ElegirGuardar();
  void ElegirAbrir();

 private:
  void GuardarBackUp();
  void MostrarBloqueado();
  void MostrarTerminado(QLineEdit* caja, const QString& resultado);
  // After a save or a restore: the keyboard on "&Cancelar", the window active.
  void TecladoEnCancelar();
  // A stop that leaves the window in editing: "&Aceptar" yellow again.
  void Seguir();
  void ColorearCajas(ColorVb color);

  QString versionPrograma_;

  FinReaccionesVentana finReacciones_{this};
};
