#pragma once
// The movement viewer: one recorded stock or kit document shown read-only
// over the window that asked for it (a report, the stock card, a document
// list) and printed on its document template. Its callers hand it the viewer
// key of the document's kind and the document's key through CargarVentana
// (listas::MostrarMovimiento), then wait for it to close.
//
// Its grid load overwrites NumeroRegistros, which the caller's own print
// needs: the caller's count is kept at load and given back when the window
// closes, by "&Cancelar", Esc or the title bar alike.

#include <QString>
#include <QVariantList>

#include "almacen/DocumentoMovimiento.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "interfaz/VisoresDocumento.h"

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmOtrMov : public VentanaTrabajo, public VisorMovimiento {
  Q_OBJECT

 public:
  explicit FrmOtrMov(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // Shows document `numero` of the viewer key `clave`, still hidden.
  void CargarVentana(const QString& clave, long long numero) override;

  QLabel* PicTit = nullptr;
  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtNro = nullptr;
  Grilla* VfxCab = nullptr;
  Grilla* VfxSum = nullptr;
  QLineEdit* TxtObs = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // What the window was loaded with.
  QString ClaveVisor;
  long long IdDocumento = 0;
  long long IdObservacion = 0;
  int NumeroRegistrosPrevio = 0;
  // The supplies statement: the grid's load and the print's rows.
  QString ConsultaSuministros;
  QVariantList ValoresSuministros;
  // The banner picture on show, below the application folder.
  QString BannerVentana;

  void CmdImprimir_Click();
  void CmdCancelar_Click();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  void AgregarFilaTotales();

  QList<almacen::FilaCabeceraMovimiento> cabecera_;
  // Loaded since it was shown: the caller's count is kept and not yet
  // given back.
  bool cargada_ = false;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
