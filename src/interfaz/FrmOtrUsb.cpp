/*
 * Runs one clearing of a removable drive from this window: a search fills CboUni from buscador_,
 * Aceptar hands the chosen root and limpiador_ to a HabilitacionEnSegundoPlano thread, and the
 * thread's finished signal brings control back to TerminarLimpieza, which reads the result, shows
 * one message and emits LimpiezaTerminada. unidades_ and the rows of CboUni are filled together in
 * the same order, so a combo index picks the matching drive. Aceptar stays disabled until a search
 * finds drives, and each step disables the controls of the steps before it, leaving only
 * CmdCancelar usable once a clearing starts.
 */
#include "interfaz/FrmOtrUsb.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Mensajes.h"

namespace {

// Wraps the drive root for the messages: a root "X" gives "(X)".
QString EntreParentesis(const QString& unidad) { return QStringLiteral("(") + unidad + QStringLiteral(")"); }

}  // namespace

FrmOtrUsb::FrmOtrUsb(QWidget* padre, BuscadorUnidades buscador, plataforma::Limpiador limpiador)
    : QWidget(padre, Qt::Window), buscador_(std::move(buscador)), limpiador_(std::move(limpiador)) {
  // With no lister given, the drives mounted at the moment of each search are listed.
  if (!buscador_) buscador_ = [] { return plataforma::BuscarUnidadesExtraibles(); };
  setObjectName(QStringLiteral("FrmOtrUsb"));
  setWindowTitle(QStringLiteral("Archivos Ocultos USB"));
  // Closing through CmdCancelar destroys the window, so the destructor cancels a clearing still
  // running.
  setAttribute(Qt::WA_DeleteOnClose);
  // 5250 × 1665 twips.
  setFixedSize(350, 111);

  CmdBuscar = NuevoBoton(this, "CmdBuscar", QStringLiteral("&Buscar unidades (USB)"), QRect(5, 35, 199, 21));
  ColorearFocoBoton(CmdBuscar);
  CboUni = new QComboBox(this);
  CboUni->setObjectName(QStringLiteral("CboUni"));
  CboUni->setGeometry(205, 35, 140, 21);
  CboUni->setEnabled(false);
  // The drop-down list opens wider (260) than the combo itself (140), so longer roots can be read.
  CboUni->view()->setMinimumWidth(260);
  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(142, 68, 97, 25));
  ColorearFocoBoton(CmdAceptar);
  CmdAceptar->setEnabled(false);
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(246, 68, 97, 25));
  ColorearFocoBoton(CmdCancelar);

  setTabOrder(CmdBuscar, CboUni);
  setTabOrder(CboUni, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  AlEvento(CboUni, QEvent::FocusIn, [this] { PintarFondo(CboUni, colores::Amarillo); });
  AlEvento(CboUni, QEvent::FocusOut, [this] { RestaurarColorCombo(*CboUni); });
  // Return in the combo only moves the focus to Aceptar; the user still presses it to start.
  AlPresionarTecla(CboUni, Qt::Key_Return, [this] { CmdAceptar->setFocus(); });

  AlEvento(CmdBuscar, QEvent::MouseMove,
           [this] { MostrarAyudaBoton(CmdBuscar, QStringLiteral("Buscar unidades (USB) activas.")); });
  AlEvento(CmdAceptar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdAceptar, QStringLiteral("AC3")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });

  connect(CmdBuscar, &QPushButton::clicked, this, &FrmOtrUsb::BuscarUnidadesUsb);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrUsb::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &QWidget::close);

  // Centred on the free area of the screen the window is on.
  if (QScreen* pantalla = screen()) move(pantalla->availableGeometry().center() - rect().center());
}

FrmOtrUsb::~FrmOtrUsb() {
  // A clearing still running stops at its next file; the thread is waited
  // for by its own destructor (it is a child of this window).
  if (trabajo_) trabajo_->Cancelar();
}

// Each search replaces both the list and the combo rows. With drives found, CmdBuscar is disabled
// and no drive is preselected (index −1), so the user must pick one; with none, the search can be
// repeated.
void FrmOtrUsb::BuscarUnidadesUsb() {
  PintarFondo(CmdBuscar, colores::CaraBoton);
  CboUni->clear();
  unidades_ = buscador_();
  for (const auto& u : unidades_) CboUni->addItem(u.raiz);
  if (unidades_.isEmpty()) {
    MostrarInformacion(QStringLiteral("No existen unidades USB conectadas a la computadora."));
    CboUni->setEnabled(false);
    PintarFondo(CmdBuscar, colores::Amarillo);
    return;
  }
  CboUni->setEnabled(true);
  CmdBuscar->setEnabled(false);
  CmdAceptar->setEnabled(true);
  CboUni->setCurrentIndex(-1);
  CboUni->setFocus();
}

void FrmOtrUsb::Aceptar() {
  PintarFondo(CmdAceptar, colores::CaraBoton);
  if (ValidarComboVacio(*CboUni, QStringLiteral("Seleccione la unidad USB."))) return;
  const int indice = CboUni->currentIndex();
  // Guards against an index without a matching entry in unidades_.
  if (indice < 0 || indice >= unidades_.size()) return;
  // Kept so that TerminarLimpieza can name the drive after the thread ends.
  unidadEnCurso_ = unidades_[indice].raiz;

  CmdBuscar->setEnabled(false);
  CboUni->setEnabled(false);
  CmdAceptar->setEnabled(false);
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus();

  // The thread is a child of this window; finished is emitted from the worker thread, so the
  // connection is queued and TerminarLimpieza runs in this window's thread.
  auto* trabajo = new plataforma::HabilitacionEnSegundoPlano(unidadEnCurso_, limpiador_, this);
  trabajo_ = trabajo;
  connect(trabajo, &QThread::finished, this, &FrmOtrUsb::TerminarLimpieza);
  trabajo->start();
}

void FrmOtrUsb::TerminarLimpieza() {
  // Nothing to report once trabajo_ has already been cleared.
  if (!trabajo_) return;
  const plataforma::ResultadoLimpieza r = trabajo_->Resultado();
  trabajo_->deleteLater();
  trabajo_ = nullptr;
  // A cancelled run shows no message and does not emit LimpiezaTerminada.
  if (r.cancelado) return;

  const QString unidad = EntreParentesis(unidadEnCurso_);
  // Checked in order: unreadable root, then a non-FAT drive, then partial failures with both
  // counts (3 failed and 40 cleared give "…habilitar 3…" and "Se habilitaron 40."); only a
  // readable FAT drive without failures reports success.
  if (!r.raizLegible) {
    MostrarAdvertencia(QStringLiteral("No se pudo leer la unidad USB ") + unidad +
                       QStringLiteral(", no se modificó ningún archivo."));
  } else if (!r.esFat) {
    MostrarAdvertencia(QStringLiteral("La unidad USB ") + unidad +
                       QStringLiteral(" no tiene formato FAT, no se modificó ningún archivo.\r"
                                      "Esta herramienta sólo habilita archivos ocultos en unidades FAT."));
  } else if (r.fallidos > 0) {
    MostrarAdvertencia(
        QStringLiteral("No se pudieron habilitar %1 de los archivos y carpetas de la unidad USB ").arg(r.fallidos) +
        unidad + QStringLiteral(".\rSe habilitaron %1.").arg(r.habilitados));
  } else {
    MostrarInformacion(QStringLiteral("Los archivos ocultos de la unidad USB ") + unidad +
                       QStringLiteral(" se habilitaron correctamente."));
  }
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus();
  // Emitted after the message, for every run that was not cancelled.
  emit LimpiezaTerminada();
}

void FrmOtrUsb::mousePressEvent(QMouseEvent* evento) {
  // A right click opens the state menu at the pointer instead of reaching the base handler.
  if (evento->button() == Qt::RightButton) {
    FrmOtrMnuVar::MostrarMenuEstado(evento->globalPosition().toPoint());
    return;
  }
  QWidget::mousePressEvent(evento);
}

void FrmOtrUsb::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  // The gradient first, then the one-pixel strip over it.
  PintarDegradadoVentana(pintor, rect());
  // The black strip along the top edge.
  pintor.fillRect(QRect(0, 0, width(), 1), Qt::black);
}
