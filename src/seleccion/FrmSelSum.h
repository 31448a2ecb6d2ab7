#pragma once
// "Selección > Medicamentos", "> Insumos" and "> Reactivos": the window in
// which the pharmacy builds its selection of medicines, supplies or
// reagents of one kind, from the national list of the kind (the keys ending
// in Ese) or from the facility's own register of items outside it (Noe).
// The key it was opened with chooses the kind for as long as it is open.
//
// Locked, it offers "&Nuevo", which loads the catalogue and the selection
// side by side (PanelesSuministros); "Agregar >>" and "<< Quitar" write at
// once, and the first addition at workflow stage 2 opens stage 3;
// "&Aceptar" shows the saved look (and opens stage 3 too when still at 2).
// "&Cancelar" while editing goes back to the locked look, keeping what was
// written; locked or saved, it closes under the menu profile of the stage.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "seleccion/PanelesSuministros.h"

class QLabel;
class QPushButton;

class FrmSelSum : public VentanaTrabajo, public PanelesSuministros {
  Q_OBJECT

 public:
  explicit FrmSelSum(QWidget* padre = nullptr);

  // The window of the six keys: a new one, or nullptr after bringing
  // forward the one already open, which keeps its own key and state.
  static QWidget* Abrir();

  QLabel* PicTit = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The banner picture of the key, below the application folder.
  QString BannerVentana;

  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 protected:
  bool RegistraEtapa() const override { return true; }

 private:
  void Form_Load();
  // The locked look: fields grey and disabled, grids locked, only "&Nuevo"
  // and "&Cancelar" usable.
  void Bloquear();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
