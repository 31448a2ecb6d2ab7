/*
 * Runs a small modal window that sends supply balances to the central server and closes itself
 * when done. A caller sets the mode with SincronizarTodo before showing it. Showing starts a
 * single-shot timer whose tick runs Sincronizar once and then accepts the dialog. Sincronizar
 * reads the balances, and for a partial run the pending marks, in a local unit of work. It then
 * connects, finds the installation's point and sends the balances, collecting the codes the server
 * confirmed. After a successful read, the marks are cleared last from what was confirmed, whether
 * or not the sending finished.
 */
#include "intercambio/FrmOtrSin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/ServidorCentral.h"
#include "datos/UnidadTrabajo.h"
#include "intercambio/Intercambio.h"
#include "interfaz/Controles.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The timer lets the window appear before the work starts.
constexpr int kIntervalo = 30;
// Client area 3285 × 825 twips, as the progress window's.
constexpr int kAncho = 219;
// At 15 twips per pixel, 3285 ÷ 15 = 219 and 825 ÷ 15 = 55.
constexpr int kAlto = 55;
constexpr ColorVb kGrisBarra = 8421504;
constexpr ColorVb kAzulMarino = 8388608;

const QString kNoRegistrado =
    QStringLiteral("Este establecimiento de salud no está registrado en el Servidor Central.");

// Builds a named label whose text colour comes from a VB colour value.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar, ColorVb color) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setObjectName(QLatin1String(nombre));
  etiqueta->setGeometry(lugar);
  QPalette paleta = etiqueta->palette();
  paleta.setColor(QPalette::WindowText, ColorDesdeVb(color));
  etiqueta->setPalette(paleta);
  return etiqueta;
}

}  // namespace

// The hints keep only the title bar, so the window has no close button. Together with Escape being
// ignored, it closes only by itself.
FrmOtrSin::FrmOtrSin(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmOtrSin"));
  setWindowTitle(QStringLiteral("Sincronizar Servidor Central"));
  setFixedSize(kAncho, kAlto);
  QFont fuente = font();
  fuente.setPointSizeF(8);
  setFont(fuente);

  // LblDat is the progress bar: a grey strip that Avanzar fills with one '|' per percent.
  LblDat = Etiqueta(this, "LblDat", QString(), QRect(9, 9, 201, 14), colores::Blanco);
  LblDat->setAutoFillBackground(true);
  {
    QPalette paleta = LblDat->palette();
    paleta.setColor(QPalette::Window, ColorDesdeVb(kGrisBarra));
    LblDat->setPalette(paleta);
  }
  LblCar = Etiqueta(this, "LblCar", QStringLiteral("Sincronizando: "), QRect(13, 33, 80, 17), kAzulMarino);
  LblNro = Etiqueta(this, "LblNro", QStringLiteral("0"), QRect(90, 34, 24, 17), kAzulMarino);
  LblNro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4 = Etiqueta(this, "Label4", QStringLiteral("%"), QRect(116, 34, 17, 17), kAzulMarino);

  // The balances being sent: a work table, not shown.
  VfxSdo = new Grilla(this);
  VfxSdo->setObjectName(QStringLiteral("VfxSdo"));
  VfxSdo->hide();

  TmrPrg = new QTimer(this);
  TmrPrg->setObjectName(QStringLiteral("TmrPrg"));
  TmrPrg->setInterval(kIntervalo);
  // One tick runs the whole work; a later one (while a box of the run is
  // open) would start a second run.
  TmrPrg->setSingleShot(true);
  connect(TmrPrg, &QTimer::timeout, this, &FrmOtrSin::TmrPrg_Timer);
}

void FrmOtrSin::SincronizarTodo(bool todos) {
  todos_ = todos;
  // Until this is called, showing the window starts nothing.
  modoFijado_ = true;
}

void FrmOtrSin::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // The work starts once the window is on the screen, and only when a
  // caller has said which supplies it covers.
  if (modoFijado_ && !corrida_ && !TmrPrg->isActive()) TmrPrg->start();
}

void FrmOtrSin::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  PintarDegradadoVentana(pintor, rect());
}

void FrmOtrSin::keyPressEvent(QKeyEvent* evento) {
  // The window closes by itself when the work is done.
  if (evento->key() == Qt::Key_Escape) {
    evento->accept();
    return;
  }
  QDialog::keyPressEvent(evento);
}

void FrmOtrSin::TmrPrg_Timer() {
  TmrPrg->stop();
  // corrida_ keeps a second tick from running the work again. accept closes the dialog right after
  // the single run, whatever its outcome.
  if (corrida_) return;
  corrida_ = true;
  Sincronizar();
  accept();
}

void FrmOtrSin::Avanzar(int porcentaje) {
  // The value is clamped to 100 and never moves back. Going from 3 to 7 adds four bars and shows
  // 7; a lower or equal value changes nothing.
  porcentaje = qMin(100, porcentaje);
  if (porcentaje <= porcentaje_) return;
  while (porcentaje_ < porcentaje) {
    ++porcentaje_;
    LblDat->setText(LblDat->text() + QLatin1Char('|'));
  }
  LblNro->setText(QString::number(porcentaje_));
  // repaint paints at once, because the work runs inside the timer slot without returning to the
  // event loop.
  if (isVisible()) repaint();
}

void FrmOtrSin::ConfigurarGrillaSaldos() {
  TitularGrilla(*VfxSdo, 3, {QStringLiteral("Código"), QStringLiteral("Saldo"), QStringLiteral("Fecha Ult")});
  DimensionarGrilla(*VfxSdo, 3, {700, 1000, 0});
}

void FrmOtrSin::CargarSaldos() {
  saldos_ = LeerSaldosSincronizacion(todos_);
  // A full run reads no marks, so marcas_ stays empty for it.
  if (!todos_) marcas_ = LeerMarcasSincronizacion();
  VfxSdo->IniciarCarga();
  for (const SaldoSincronizacion& s : saldos_) {
    const int fila = VfxSdo->Rows();
    VfxSdo->SetRows(fila + 1);
    VfxSdo->SetTextMatrix(fila, 0, s.codigo);
    VfxSdo->SetTextMatrix(fila, 1, QString::number(s.saldo));
    VfxSdo->SetTextMatrix(fila, 2, s.ultimo.toString(QStringLiteral("dd/MM/yyyy")));
  }
  VfxSdo->TerminarCarga();
}

bool FrmOtrSin::ObtenerPuntoServidor() {
  bool ok = false;
  // ok is false when the lookup itself failed. The caller checks the point number against 1.
  punId_ = BuscarPuntoServidor(ok);
  return ok;
}

void FrmOtrSin::EnviarSaldos() {
  const int total = VfxSdo->Rows() - 1;
  const QDateTime ahora = QDateTime::currentDateTime();
  int enviados = 0;
  // The callback fires for each balance the server confirmed, and enviados becomes that index plus
  // one. With 10 balances and a last confirmed index of 6, 3 are reported pending.
  const bool todosEnviados = EnviarSaldosCentrales(punId_, saldos_, ahora, [&](qsizetype indice) {
    confirmados_.insert(saldos_.at(indice).codigo);
    enviados = int(indice) + 1;
    Avanzar(PorcentajeSincronizacion(enviados, total));
  });
  if (!todosEnviados) {
    AvisarSaldosPendientes(total - enviados, EscrituraSinConfirmar());
    return;
  }
  // correcta_ is set only when every balance went through.
  correcta_ = true;
}

void FrmOtrSin::AvisarSaldosPendientes(int pendientes, bool sinConfirmar) {
  // Their pending marks stay (the full synchronisation sends every supply
  // anyway): the next synchronisation sends them, looking each row up first.
  const QString cr(QLatin1Char('\r'));
  if (!sinConfirmar) {
    MostrarAdvertenciaSC(pendientes == 1
                             ? QStringLiteral("El saldo de un suministro no se sincronizó con el Servidor Central.") +
                                   cr + QStringLiteral("Se enviará en la próxima sincronización.")
                             : QStringLiteral("Los saldos de %1 suministros no se sincronizaron con el Servidor "
                                              "Central.")
                                       .arg(pendientes) +
                                   cr + QStringLiteral("Se enviarán en la próxima sincronización."));
    return;
  }
  // An unconfirmed write counts one supply as uncertain and the rest as not sent. With 3 pending,
  // the text names one uncertain balance and two others.
  QString texto = QStringLiteral("No se pudo confirmar que el saldo de un suministro llegó al Servidor Central.");
  if (pendientes == 2) {
    texto += QStringLiteral(" El saldo de otro suministro no se sincronizó.");
  } else if (pendientes > 2) {
    texto += QStringLiteral(" Los saldos de otros %1 suministros no se sincronizaron.").arg(pendientes - 1);
  }
  MostrarAdvertenciaSC(texto + cr +
                       (pendientes == 1 ? QStringLiteral("Se enviará de nuevo en la próxima sincronización.")
                                        : QStringLiteral("Se enviarán en la próxima sincronización.")));
}

void FrmOtrSin::LimpiarMarcasSincronizacion() {
  // A full run holds no marks to clear.
  if (todos_) return;
  QSet<QString> aEnviar;
  // The codes that were due to be sent. MarcasResueltas takes them with the confirmed codes to
  // pick the marks to clear, and the free function of the same name, reached with ::, clears them
  // knowing whether the run was complete.
  for (const SaldoSincronizacion& s : saldos_) aEnviar.insert(s.codigo);
  try {
    UnidadTrabajo unidad(true);
    ::LimpiarMarcasSincronizacion(MarcasResueltas(marcas_, aEnviar, confirmados_), correcta_);
  } catch (const ErrorBaseDatos& e) {
    // A failure while clearing marks the run as not correct.
    correcta_ = false;
    MostrarErrorBase(e);
  }
}

void FrmOtrSin::Sincronizar() {
  ConfigurarGrillaSaldos();
  Avanzar(1);
  try {
    UnidadTrabajo unidad(true);
    Avanzar(2);
    CargarSaldos();
  } catch (const ErrorBaseDatos& e) {
    // A failed local read ends the run before any mark is touched.
    MostrarErrorBase(e);
    return;
  }
  Avanzar(3);
  if (VfxSdo->Rows() <= 1) {
    MostrarInformacion(QStringLiteral("No hay saldos para sincronizar."));
    // Nothing was due: the marks found are all resolved.
    correcta_ = true;
    LimpiarMarcasSincronizacion();
    return;
  }
  // A failed connection skips the sending but still reaches the clearing of marks, with correcta_
  // false and no confirmed codes. After a connection opens, it is closed whether or not the
  // balances were sent.
  if (ConectarServidorCentral()) {
    Avanzar(4);
    if (ObtenerPuntoServidor()) {
      Avanzar(5);
      if (punId_ < 1) {
        MostrarAdvertenciaSC(kNoRegistrado);
      } else {
        EnviarSaldos();
      }
    }
    CerrarConexion();
  }
  LimpiarMarcasSincronizacion();
}
