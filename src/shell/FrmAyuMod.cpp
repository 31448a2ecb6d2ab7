#include "shell/FrmAyuMod.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <cmath>

#include "datos/Globales.h"

namespace {

QPointer<FrmAyuMod> gAbierta;

// What the page area says for a window that has no help page, in place of a
// blank page that reads as a fault.
const QString kSinAyuda = QStringLiteral("No hay ayuda disponible para esta ventana.");

constexpr int kTwipsPorPixel = 15;
int Pixeles(double twips) { return int(std::lround(twips / kTwipsPorPixel)); }

QToolButton* Imagen(QWidget* padre, const char* nombre, QStyle::StandardPixmap icono, int izquierda) {
  auto* b = new QToolButton(padre);
  b->setObjectName(QString::fromLatin1(nombre));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setIcon(padre->style()->standardIcon(icono));
  b->setIconSize(QSize(16, 16));
  b->setGeometry(Pixeles(izquierda), Pixeles(45), Pixeles(240), Pixeles(240));
  return b;
}

}  // namespace

FrmAyuMod* FrmAyuMod::Abierta() { return gAbierta; }

FrmAyuMod* FrmAyuMod::Mostrar() {
  if (!gAbierta) {
    gAbierta = new FrmAyuMod;
    // Centred on the screen when first shown.
    if (QScreen* pantalla = QGuiApplication::primaryScreen()) {
      const QRect zona = pantalla->availableGeometry();
      gAbierta->move(zona.center() - gAbierta->rect().center());
    }
  }
  gAbierta->show();
  gAbierta->raise();
  gAbierta->activateWindow();
  gAbierta->PicSho->setFocus();
  return gAbierta;
}

FrmAyuMod::FrmAyuMod() {
  setObjectName(QStringLiteral("FrmAyuMod"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Not a child of the main window: it stays beside the working windows.
  setProperty("ventanaPropia", true);
  setWindowTitle(QStringLiteral("Ayuda > Módulo de Ayuda TALVO"));
  setAutoFillBackground(true);
  QPalette fondo = palette();
  fondo.setColor(QPalette::Window, Qt::white);
  setPalette(fondo);

  PicSho = new QWidget(this);
  PicSho->setObjectName(QStringLiteral("PicSho"));
  PicSho->setFocusPolicy(Qt::StrongFocus);
  PicSho->setGeometry(0, 0, Pixeles(6000), 1);
  PicSho->installEventFilter(this);

  ImgIni = Imagen(this, "ImgIni", QStyle::SP_BrowserReload, 45);
  ImgMen = Imagen(this, "ImgMen", QStyle::SP_ArrowDown, 500);
  LblNro = new QLabel(this);
  LblNro->setObjectName(QStringLiteral("LblNro"));
  LblNro->setAlignment(Qt::AlignCenter);
  LblNro->setGeometry(Pixeles(700), Pixeles(60), Pixeles(255), Pixeles(210));
  ImgMas = Imagen(this, "ImgMas", QStyle::SP_ArrowUp, 930);
  connect(ImgIni, &QToolButton::clicked, this, &FrmAyuMod::ImgIni_Click);
  connect(ImgMen, &QToolButton::clicked, this, &FrmAyuMod::ImgMen_Click);
  connect(ImgMas, &QToolButton::clicked, this, &FrmAyuMod::ImgMas_Click);

  Web = new QTextBrowser(this);
  Web->setObjectName(QStringLiteral("Web"));
  Web->setOpenLinks(true);

  resize(Pixeles(6000), Pixeles(4545));
  Web->setGeometry(0, Pixeles(300), Pixeles(anchoWeb_), Pixeles(altoWeb_));

  // Load: zoom step 0 and the page of the current key.
  paso_ = 0;
  LblNro->setText(QStringLiteral("0"));
  CargarPagina();
}

QUrl FrmAyuMod::DireccionAyuda(const QString& clave) {
  // Only a plain key names a page; anything else has none.
  static const QRegularExpression kClave(QStringLiteral("^[A-Za-z0-9]+$"));
  if (!kClave.match(clave).hasMatch()) return {};
  const QString ruta = QStringLiteral(":/recursos/Ayuda/") + clave + QStringLiteral(".htm");
  if (!QFile::exists(ruta)) return {};
  return QUrl(QStringLiteral("qrc") + ruta);
}

void FrmAyuMod::CargarPagina() {
  pagina_ = DireccionAyuda(OpcionActual);
  if (pagina_.isEmpty()) {
    // No page for this key: one line that says so.
    Web->setSource(QUrl());
    Web->setHtml(QStringLiteral("<p>%1</p>").arg(kSinAyuda.toHtmlEscaped()));
  } else {
    Web->setSource(pagina_);
    Web->reload();
  }
}

void FrmAyuMod::ImgIni_Click() { CargarPagina(); }

void FrmAyuMod::ImgMas_Click() {
  if (altoWeb_ < 8490) Zoom(+1);
}

void FrmAyuMod::ImgMen_Click() {
  if (altoWeb_ > 4500) Zoom(-1);
}

void FrmAyuMod::Zoom(int sentido) {
  paso_ = qint16(paso_ + sentido);
  LblNro->setText(QString::number(paso_));
  const int anchoViejo = anchoWeb_;
  anchoWeb_ += 1000 * sentido;
  // The page area keeps its proportions.
  altoWeb_ = altoWeb_ * anchoWeb_ / anchoViejo;
  AplicarTamanos();
}

void FrmAyuMod::AplicarTamanos() {
  Web->resize(Pixeles(anchoWeb_), Pixeles(altoWeb_));
  const double alto = altoWeb_ + (WindowsReciente ? 740 : 780);
  const QSize marco = frameGeometry().size() - geometry().size();
  resize(QSize(Pixeles(anchoWeb_ + 100), Pixeles(alto)) - marco);
  PicSho->resize(width(), 1);
}

bool FrmAyuMod::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == PicSho && evento->type() == QEvent::KeyPress) {
    // Esc unloads the window; every other key is ignored.
    if (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) close();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}
