#pragma once
// "Seleccionar > Medicamentos Esenciales" and its five siblings: the modal
// dialog in which the user adds medicines, supplies or reagents of one kind
// to the facility's selection, or takes them out, in the middle of writing
// a document. The supply pick list opens it from its "&Seleccionar" after
// closing itself, with the kind chosen in its menu MnuSum left in
// CodigoMenu (1 to 6, the SelTip of the kind).
//
// It opens with both panes loaded (PanelesSuministros), has no "&Nuevo" and
// never writes a workflow stage; "Agregar >>" and "<< Quitar" write at once,
// "&Aceptar" shows the saved look, confirms and closes, "&Cancelar" closes
// at once. It hands nothing back: the user opens the pick list again.

#include <QString>

#include "interfaz/DialogoEstado.h"
#include "interfaz/EventosControl.h"
#include "seleccion/PanelesSuministros.h"

class QLabel;
class QPushButton;

class FrmOtrSelSum : public DialogoEstado, public PanelesSuministros {
  Q_OBJECT

 public:
  // The kind is read from CodigoMenu here, once.
  explicit FrmOtrSelSum(QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The banner picture of the kind, below the application folder.
  QString BannerVentana;

  void CmdAceptar_Click();
  void CmdCancelar_Click();

 protected:
  bool RegistraEtapa() const override { return false; }
  void showEvent(QShowEvent* evento) override;

 private:
  void Form_Load();
  bool mostrada_ = false;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed dialog.
  FinReaccionesVentana finReacciones_{this};
};
