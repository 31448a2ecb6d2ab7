#pragma once
// The help window: the help page of the window key in use (OpcionActual),
// with reload, smaller and larger. A window of its own beside the working
// windows; one instance at a time, unloaded by Esc on its key strip.

#include <QUrl>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

class FrmAyuMod : public QWidget {
  Q_OBJECT

 public:
  // Shows the help window modeless: a new one loads the page of the current
  // key; one already open is only brought forward. The focus goes to its
  // key strip.
  static FrmAyuMod* Mostrar();
  // The open help window, or nullptr.
  static FrmAyuMod* Abierta();

  QWidget* PicSho = nullptr;
  QToolButton* ImgIni = nullptr;
  QToolButton* ImgMen = nullptr;
  QLabel* LblNro = nullptr;
  QToolButton* ImgMas = nullptr;
  QTextBrowser* Web = nullptr;

  // Reloads the page of the key current now; zoom and sizes stay.
  void ImgIni_Click();
  // One step smaller (while the page area is taller than 4500 twips) or
  // larger (while it is lower than 8490 twips).
  void ImgMen_Click();
  void ImgMas_Click();

  // The page shown (empty when the key has no page) and the zoom step.
  QUrl Pagina() const { return pagina_; }
  int PasoZoom() const { return paso_; }
  // The page area's size in twips.
  int AnchoWeb() const { return anchoWeb_; }
  double AltoWeb() const { return altoWeb_; }

  // The address of the help page of a window key.
  static QUrl DireccionAyuda(const QString& clave);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  FrmAyuMod();
  void CargarPagina();
  void Zoom(int sentido);
  void AplicarTamanos();

  QUrl pagina_;
  qint16 paso_ = 0;
  int anchoWeb_ = 6000;
  double altoWeb_ = 4250;
};
