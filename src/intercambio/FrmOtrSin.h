#pragma once
// "Sincronizar Servidor Central" (key "OtrSin"): sends the current balance
// of each supply to the central server. After a stock save it covers the
// supplies the saves marked as pending; from the status menu, every active
// supply. The window shows only its progress: it does all its work once, on
// the first tick of its timer, and then closes itself.
//
// The pending marks are cleared only for the codes whose central row the
// server confirmed, and for marked supplies with nothing to send, in one
// local transaction after the central work: a failure on the way (no
// connection, an unregistered installation, a statement cut half-way) leaves
// the rest marked for the next run. A pending run that sent everything also
// stamps the time of this synchronisation, which the gate of the saves reads.

#include <QDialog>
#include <QSet>
#include <QString>

#include "interfaz/VentanaSincronizacion.h"
#include "intercambio/SincronizacionSaldos.h"

class Grilla;
class QLabel;
class QTimer;

class FrmOtrSin : public QDialog, public VentanaSincronizacion {
  Q_OBJECT

 public:
  explicit FrmOtrSin(QWidget* padre = nullptr);

  QLabel* LblCar = nullptr;
  QLabel* LblNro = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* LblDat = nullptr;
  Grilla* VfxSdo = nullptr;
  QTimer* TmrPrg = nullptr;

  // Sets the mode; the work starts when the window is then shown (a
  // window shown without a mode does nothing).
  void SincronizarTodo(bool todos) override;
  bool SincronizacionCorrecta() const override { return correcta_; }

  // The installation's key found by the run (0 until then).
  long long PunId() const { return punId_; }

 public slots:
  void TmrPrg_Timer();

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void ConfigurarGrillaSaldos();
  // The balances to send into the grid (and the pending marks, in the
  // pending mode); on the open local connection.
  void CargarSaldos();
  // The marks of what the run resolved cleared (pending mode), with the
  // stamp when it sent everything.
  void LimpiarMarcasSincronizacion();
  bool ObtenerPuntoServidor();
  // Sends the grid's rows under the installation's lock
  // (EnviarSaldosCentrales); a row lost with the connection is sent again
  // once the user has it reopened (and the lost connection has ended on the
  // server). Stops at the first row the server did not take otherwise,
  // saying how many balances were left unsent.
  void EnviarSaldos();
  // `pendientes` balances from the current row on were not confirmed; with
  // `sinConfirmar` the current row's write lost its answer, so that its
  // balance may have reached the server.
  void AvisarSaldosPendientes(int pendientes, bool sinConfirmar);
  void Avanzar(int porcentaje);
  void Sincronizar();

  bool todos_ = false;
  bool modoFijado_ = false;
  bool corrida_ = false;
  bool correcta_ = false;
  long long punId_ = 0;
  int porcentaje_ = 0;
  QList<SaldoSincronizacion> saldos_;
  QList<MarcaSincronizacion> marcas_;
  QSet<QString> confirmados_;
};
