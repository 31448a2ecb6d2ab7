#pragma once
// "Selección de Botiquín": the kit chooser that the windows recording
// movements at a community kit (a kit's R/R discharges, a kit's write-off)
// show modally before they start a document. It lists the kits the
// facility selected, by key, and accepts only one whose ledger has
// something to move: a balance above 0 (a kit in debt has nothing to move
// either). The choice goes back in BotiquinSeleccionado and NombreBotiquin,
// written only on a valid choice; the caller sets BotiquinSeleccionado to 0
// before it shows the chooser and stops when it comes back 0.

#include "interfaz/DialogoEstado.h"
#include "interfaz/EventosControl.h"

class QComboBox;
class QPushButton;

class FrmOtrSelBqs : public DialogoEstado {
  Q_OBJECT

 public:
  explicit FrmOtrSelBqs(QWidget* padre = nullptr);

  // Shows a new chooser modally until it closes; the choice is left in
  // BotiquinSeleccionado (0 = none) and NombreBotiquin.
  static void Mostrar(QWidget* padre = nullptr);

  QComboBox* CboBqs = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdAceptar_Click();

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  void Form_Load();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed dialog.
  FinReaccionesVentana finReacciones_{this};
};
