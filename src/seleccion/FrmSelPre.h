#pragma once
// "Selección > Servicios", "Selección > Programas de Salud" and
// "Selección > Botiquines": the window in which the facility chooses, from
// the national catalogues, the services it offers under financing source S
// ("SelPrePrs") and, for one health programme, under source P
// ("SelPrePrp"), the national programmes it runs ("SelPrg") and the
// community kits it supplies ("SelBqs"). The key the window was opened
// with chooses the list for as long as it is open.
//
// It opens locked; "&Nuevo" (for "SelPrePrp" after the programme is chosen
// from the programmes popup) fills the catalogue and the selection panes.
// Every "Agregar >>" and "<< Quitar" is written at once; "&Aceptar" only
// shows the saved look (and, at stage 2, opens stage 3, as the first
// addition does). "&Cancelar" returns to the locked look, and closes the
// window from there under the menu profile of the stage.

#include <QString>
#include <memory>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "seleccion/PanelesSeleccionPre.h"

class QLabel;
class QPushButton;

class FrmSelPre : public VentanaTrabajo, public ControlesPanelesPre {
  Q_OBJECT

 public:
  explicit FrmSelPre(QWidget* padre = nullptr);
  ~FrmSelPre() override;

  // The window of the menu's four keys: a new one, or nullptr after
  // bringing forward the one already open, which keeps its own key.
  static QWidget* Abrir();

  QLabel* PicTit = nullptr;
  // The panes' controls (PanelesSeleccionPre).
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The banner picture of the key, below the application folder; empty for
  // a key the window does not serve.
  QString BannerVentana;
  // The list the window shows; for "SelPrePrp" its programme is the one
  // chosen at the last "&Nuevo".
  const seleccion::AmbitoSeleccion& Ambito() const { return paneles_->Ambito; }
  // One flag for the eight search boxes (PanelesSeleccionPre::TextoEscrito).
  bool TextoEscrito() const { return paneles_->TextoEscrito; }

  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 private:
  void Form_Load();
  // Whether the window's key is one of its four.
  bool ClaveConocida() const;
  // "&Nuevo" left before filling (no programme chosen): the window stays
  // locked and "&Nuevo" is marked.
  void SalidaTemprana();
  // Where the programmes popup opens: just above "&Nuevo".
  QPoint PosicionMenu(int elementos) const;

  std::unique_ptr<PanelesSeleccionPre> paneles_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
