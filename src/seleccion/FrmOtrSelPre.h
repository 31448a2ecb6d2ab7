#pragma once
// "Seleccionar > Servicios": the modal twin of the services lists of the
// selection window, opened by the service pick list's "&Seleccionar" so
// that a service can join (or leave) the facility's selection from inside
// a document. Its financing source and programme are those the document
// window set before it opened the pick list (IdFinanciamiento 1 with
// programme 0, or 2 with IdPrograma); the dialog reads them when it opens
// and changes neither.
//
// It opens ready for entry, with the same two panes as the window
// (PanelesSeleccionPre); every "Agregar >>" and "<< Quitar" is written at
// once, without the related supplies of a new service and without touching
// the workflow stage. "&Aceptar" shows the saved look, says so and closes;
// "&Cancelar" closes at once. Nothing is handed back: the services just
// selected appear the next time the pick list opens.

#include <QString>
#include <memory>

#include "interfaz/DialogoEstado.h"
#include "interfaz/EventosControl.h"
#include "seleccion/PanelesSeleccionPre.h"

class QLabel;
class QPushButton;

class FrmOtrSelPre : public DialogoEstado, public ControlesPanelesPre {
  Q_OBJECT

 public:
  explicit FrmOtrSelPre(QWidget* padre = nullptr);
  ~FrmOtrSelPre() override;

  QLabel* PicTit = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The banner picture of the source, below the application folder; empty
  // for a source other than S and P.
  QString BannerVentana;
  const seleccion::AmbitoSeleccion& Ambito() const { return paneles_->Ambito; }
  bool TextoEscrito() const { return paneles_->TextoEscrito; }

  void CmdAceptar_Click();

 private:
  void Form_Load();

  std::unique_ptr<PanelesSeleccionPre> paneles_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed dialog.
  FinReaccionesVentana finReacciones_{this};
};
