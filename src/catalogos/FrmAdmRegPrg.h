#pragma once
// "Administración > Registros > Programas de Salud": the facility registers
// health programmes of its own beside the national ones. "&Nuevo" lists the
// facility's programmes; "&Aceptar" refuses an empty name or acronym, one
// already used by any programme (case and accents aside) and a programme
// beyond the facility's 25, then appends it, active, under a key of the
// facility's own range.

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

struct ControlesRegistro;
class Grilla;
class QLineEdit;
class QPushButton;

class FrmAdmRegPrg : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmRegPrg(QWidget* padre = nullptr);

  Grilla* VfxPrg = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtSgs = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The key the last save gave the new programme.
  long long IdProgramaNuevo = 0;

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();

 private:
  // The entry fields, grid and buttons whose looks follow the state.
  ControlesRegistro Registro();
  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  // The checks in order; true when one refused the entry.
  bool Validar();
  void Guardar();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
