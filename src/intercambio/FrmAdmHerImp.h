#pragma once
// "Administración > Herramientas > Importar Archivo de Prescripción (AP)"
// and "… > Importar Lista Externa (LE)": one window for the two keys, which
// keeps the key it opened with. "&Nuevo" checks the store (for
// prescriptions: none may be pending, and the pending ones may be deleted
// here); "..." chooses a file, reads and checks it whole and shows its
// tables in the preview grids; "&Aceptar" writes what was read into the
// store in one transaction (ImportacionArchivos.h). "&Cancelar" drops the
// entry without a question, or closes the locked window.

#include <array>

#include "intercambio/ImportacionArchivos.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmHerImp : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmHerImp(QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  QLabel* LblTex = nullptr;
  std::array<Grilla*, 4> VfxRe{};  // VfxRe1 … VfxRe4
  QPushButton* CmdExaminar = nullptr;
  QLineEdit* TxtExa = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtFch = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The kind of import the window serves (from the key it opened with).
  ClaseImportacion Clase() const { return clase_; }

 public slots:
  void Nuevo();
  void Examinar();
  void Aceptar();
  void Cancelar();

 private:
  bool Recetas() const { return clase_ == ClaseImportacion::Prescripciones; }
  // The key's grids laid out anew (emptied), and the rows read dropped.
  void PrepararGrillas();
  void MostrarDatos();
  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  void MostrarBloqueado();
  void Desbloquear();
  // The pending prescriptions: the warning, the two questions, the deletion.
  void ResolverPendientes();

  ClaseImportacion clase_ = ClaseImportacion::Prescripciones;
  // What "..." read from the chosen file: the rows the grids show and the
  // import writes.
  DatosImportacion datos_;

  FinReaccionesVentana finReacciones_{this};
};
