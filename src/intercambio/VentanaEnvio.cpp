/*
 * Lays out and drives the frame shared by the sending windows: the constructor places the list,
 * the grid and the three buttons and wires their events, while subclasses supply the loading
 * (CmdNuevo_Click, ListaElegida) and the sending (CmdEnviar_Click). Bloquear and Desbloquear
 * switch between the two states, and VentanaBloqueada decides whether "&Cancelar" closes or locks.
 * A sent row's status cell holds ModeloGrilla::kCasillaMarcada, which FilaEnviada and
 * SeleccionarPendiente read and EscribirEstado draws. The progress helpers reset the shared
 * progress globals and pause the progress window in pulses of a fixed task size.
 */
#include "intercambio/VentanaEnvio.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "datos/Globales.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The line break placed between the sentences of the messages.
const QString CR = QStringLiteral("\r");
// The task size the pulses give the progress window: its quickest pace.
constexpr int kTamanoPulso = 50;

}  // namespace

VentanaEnvio::VentanaEnvio(const QString& titulo, const char* nombreLista, const QString& etiquetaLista,
                           int columnaEstado, int alturaGrilla, QWidget* padre)
    : VentanaTrabajo(padre), columnaEstado_(columnaEstado) {
  setWindowTitle(titulo);
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  NuevaEtiqueta(this, etiquetaLista, QRect(10, 31, 110, 21));
  lista_ = NuevoCombo(this, nombreLista, LugarTwips(1890, 460, 4210, 315));
  VfxEnv = new Grilla(this);
  VfxEnv->setObjectName(QStringLiteral("VfxEnv"));
  VfxEnv->setGeometry(LugarTwips(75, 855, 15060, alturaGrilla));

  CmdEnviar = NuevoBoton(this, "CmdEnviar", QStringLiteral("&Enviar"), LugarTwips(10530, 8800, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375));
  const QList<QPair<QPushButton*, QString>> ayudas{{CmdEnviar, QStringLiteral("Enviar información.")},
                                                   {CmdNuevo, QStringLiteral("NU4")},
                                                   {CmdCancelar, QStringLiteral("CA1")}};
  for (const auto& [boton, ayuda] : ayudas) {
    PintarFondo(boton, colores::CaraBoton);
    // The button and its help text are copied into the handler, because the loop's bindings end
    // with each pass while the handler runs on later mouse moves.
    AlEvento(boton, QEvent::MouseMove, [boton = boton, ayuda = ayuda] { MostrarAyudaBotonSC(boton, ayuda); });
  }

  // The window's own fillings of the list block its signals: only the
  // user's choice reaches here.
  connect(lista_, &QComboBox::currentIndexChanged, this, [this] { ElegirEnLista(); });
  // Return in the list moves to the grid when a row is still pending; otherwise it only restores
  // the look of "&Enviar".
  AlPresionarTecla(lista_, Qt::Key_Return, [this] { EnterEnLista(); });
  AlEvento(VfxEnv, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxEnv); });
  AlPresionarTecla(VfxEnv, Qt::Key_Return, [this] { CmdEnviar->setFocus(Qt::TabFocusReason); });
  VfxEnv->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VfxEnv, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& punto) { MostrarMenuGrilla(VfxEnv->viewport()->mapToGlobal(punto)); });
  // The pointer over a data cell shows its text; over the heading row or
  // below the last row, the legend of the status column.
  InstalarAyudaGrilla(VfxEnv, [this](int fila, int columna) {
    // Only data cells show their own text; the status cell shows none, since it holds a tick mark
    // rather than readable text.
    if (fila >= VfxEnv->FixedRows() && columna >= 0) {
      return columna == columnaEstado_ ? QString() : VfxEnv->TextMatrix(fila, columna);
    }
    return MostrarEstado(*VfxEnv, columnaEstado_, QStringLiteral("Enviado"), QStringLiteral("Sin Enviar"));
  });
  connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
  connect(CmdEnviar, &QPushButton::clicked, this, [this] { CmdEnviar_Click(); });
  connect(CmdCancelar, &QPushButton::clicked, this, &VentanaEnvio::CmdCancelar_Click);
}

bool VentanaEnvio::FilaEnviada(int fila) const {
  // The whole cell text must equal the tick character; an empty or any other text counts as not
  // sent.
  return VfxEnv->TextMatrix(fila, columnaEstado_) == QString(ModeloGrilla::kCasillaMarcada);
}

void VentanaEnvio::EscribirEstado(int fila, bool enviado) {
  // The current row and column are saved and set back around the drawing, so the user's selection
  // ends where it was.
  const int fil = VfxEnv->Row();
  const int col = VfxEnv->Col();
  DibujarCasillaCelda(*VfxEnv, fila, columnaEstado_, enviado ? 1 : 0);
  VfxEnv->SetRow(fil);
  VfxEnv->SetCol(col);
}

bool VentanaEnvio::SeleccionarPendiente(int columna) {
  // Runs upward and stops at row 1, so row 0, the heading, is never chosen; the first match is the
  // bottom-most unsent row, which ShowCell scrolls into view.
  for (int fila = VfxEnv->Rows() - 1; fila >= 1; --fila) {
    if (VfxEnv->TextMatrix(fila, columna) != QString(ModeloGrilla::kCasillaMarcada)) {
      VfxEnv->SetRow(fila);
      VfxEnv->ShowCell(fila, 0);
      return true;
    }
  }
  return false;
}

void VentanaEnvio::RestaurarBotones() {
  PintarFondo(CmdEnviar, colores::CaraBoton);
  PintarFondo(CmdNuevo, colores::CaraBoton);
}

void VentanaEnvio::Enfocar(QWidget* control) {
  if (!control || !control->isEnabled()) return;
  // The progress window had the keyboard while the window worked.
  if (isVisible() && !isActiveWindow()) activateWindow();
  control->setFocus(Qt::OtherFocusReason);
}

void VentanaEnvio::Bloquear() {
  {
    // Scoped so that only the clearing is silenced: the grid is still enabled at this point, and
    // an unblocked change of index would reach ElegirEnLista and reload the rows.
    const QSignalBlocker bloqueo(lista_);
    lista_->clear();
  }
  PintarFondo(lista_, colores::SombraBoton);
  LimpiarGrilla(*VfxEnv, false);
  VaciarTrabajo();
  ColorearGrillaBloqueada(*VfxEnv);
  VentanaBloqueada = true;
  lista_->setEnabled(false);
  VfxEnv->setEnabled(false);
  CmdEnviar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void VentanaEnvio::Desbloquear() {
  PintarFondo(lista_, colores::Blanco);
  lista_->setEnabled(true);
  ColorearGrillaNormal(*VfxEnv);
  VfxEnv->setEnabled(true);
  CmdEnviar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  VentanaBloqueada = false;
}

void VentanaEnvio::CmdCancelar_Click() {
  // A locked window has nothing pending, so "&Cancelar" closes it.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // SeleccionarPendiente has already made the pending row current before the question; answering
  // yes returns to the grid without locking, and answering no marks "&Cancelar" yellow and locks.
  if (VfxEnv->Rows() > 1 && SeleccionarPendiente(columnaEstado_)) {
    if (PreguntarUsuarioSC(QStringLiteral("Existe información sin enviar al Servidor Central.") + CR +
                               QStringLiteral("¿Desea enviar esta información ahora?"),
                           QStringLiteral("Exc"))) {
      SeleccionarPrimeraFila(*VfxEnv);
      Enfocar(VfxEnv);
      return;
    }
    PintarFondo(CmdCancelar, colores::Amarillo);
  }
  Bloquear();
}

bool VentanaEnvio::ValidarFilaEnvio() {
  if (VfxEnv->Rows() <= 1) {
    MostrarAdvertenciaSC(QStringLiteral("No hay información para enviar."));
    Enfocar(lista_);
    return false;
  }
  // A row counts as chosen only while the grid shows its selection in GrisClaro; row 0 is the
  // heading.
  if (VfxEnv->BackColorSel() != colores::GrisClaro || VfxEnv->Row() < 1) {
    MostrarAdvertenciaSC(QStringLiteral("Seleccione la información a enviar."));
    return false;
  }
  if (FilaEnviada(VfxEnv->Row())) {
    MostrarAdvertenciaSC(QStringLiteral("Esta información ya fue enviada."));
    Enfocar(VfxEnv);
    return false;
  }
  return true;
}

// `sinConfirmar` chooses between the unconfirmed message and the plain not-sent one.
void VentanaEnvio::AvisarNoEnviada(const QString& pendiente, bool sinConfirmar) {
  if (sinConfirmar) {
    MostrarAdvertenciaSC(QStringLiteral("No se pudo confirmar el envío de la información.") + CR + pendiente +
                         QStringLiteral(" pudo haber llegado al Servidor Central, pero no se recibió su respuesta; "
                                        "al enviarlo de nuevo se comprobará si llegó, sin enviar nada dos veces."));
    return;
  }
  MostrarAdvertenciaSC(QStringLiteral("La información no fue enviada.") + CR + pendiente +
                       QStringLiteral(" sigue sin enviar; al enviarlo de nuevo se enviará completo, sin repetir lo "
                                      "que llegó al Servidor Central."));
}

void VentanaEnvio::ElegirEnLista() {
  PintarFondo(lista_, colores::Blanco);
  // A change while the grid is disabled (locked, or while the window works) does not reload the
  // rows.
  if (VfxEnv->isEnabled()) ListaElegida();
}

void VentanaEnvio::EnterEnLista() {
  // One row or none means only the heading, so there is nothing to select.
  if (VfxEnv->Rows() <= 1) return;
  if (SeleccionarPendiente(columnaEstado_)) {
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
  } else {
    PintarFondo(CmdEnviar, colores::CaraBoton);
  }
}

void VentanaEnvio::MostrarMenuGrilla(const QPoint& posicion) {
  ContextoMenu = QStringLiteral("Grilla");
  // Every entry is emptied first so texts from an earlier menu do not show; the counts leave out
  // the heading row and column, and qMax keeps an empty grid at 0.
  TextosMenu.fill(QString());
  TextosMenu[0] = QStringLiteral("Número de filas: %1").arg(qMax(0, VfxEnv->Rows() - 1));
  TextosMenu[1] = QStringLiteral("Número de columnas: %1").arg(qMax(0, VfxEnv->Cols() - 1));
  TextosMenu[10] = QStringLiteral("Exportar");
  FrmOtrMnuVar::MostrarMenuGrilla(posicion);
}

void VentanaEnvio::IniciarProgreso(const QString& titulo) {
  // The shared progress values are reset before the first pulse, so a previous run's bar and
  // detail do not carry over.
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = titulo;
}

void VentanaEnvio::Pulso(int ticks) { FrmOtrPrg::Pausar(kTamanoPulso, ticks); }

void VentanaEnvio::PulsoFinal(int ticks) {
  // The final pulse runs its ticks before the progress window is closed.
  FrmOtrPrg::Pausar(kTamanoPulso, ticks);
  CerrarProgreso();
}

void VentanaEnvio::CerrarProgreso() { FrmOtrPrg::Instancia().Cerrar(); }
