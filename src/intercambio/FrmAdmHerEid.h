#pragma once
// "Administración > Herramientas > Envío de Información (Diaria)" (keys
// "AdmHerEid" from the main menu and "AdmHerEnv" from the start-up
// dialogue): the days before today with ledger movements in the chosen
// month, each shown as sent or not sent by the central server, and the
// sending of the chosen day: its lot balances, movements and document
// counts under a header closed only at the end, then the installation's
// off-list items and users.
//
// The day's data are read from the live database into the window's five
// work tables before the central connection opens (the two are never open
// together). EnvioAutomatico, which the start-up dialogue calls, sends the
// last movement day of the month of the last movement when it is not sent,
// without asking, and never goes on to another day.

#include "intercambio/EnvioDiario.h"
#include "intercambio/VentanaEnvio.h"
#include "interfaz/ReceptorEnvioAutomatico.h"

class QComboBox;

class FrmAdmHerEid : public VentanaEnvio, public ReceptorEnvioAutomatico {
  Q_OBJECT

 public:
  explicit FrmAdmHerEid(QWidget* padre = nullptr);

  QComboBox* CboMes = nullptr;

  // The day grid's columns.
  enum Columna { kCodigo = 0, kPunto, kRegistros, kModulos, kFecha, kFechaEnvio, kEstado, kColumnas };

  // The five work tables of the day being sent (lot balances, movements,
  // document counts, off-list items, users).
  const DatosDia& DatosEnvio() const { return datos_; }

  void EnvioAutomatico() override;

  // The interactive load behind "&Nuevo" and a change of month: true when
  // the server answered for every listed day.
  bool CargarDiasEnvio();
  // Appends the month's days (before today, newest first) to the day grid,
  // on the open local connection.
  void CargarDiasMovimiento(int mes);
  // The status of every listed day, then of one day, on the open central
  // connection; false at the first failing query.
  bool LeerEstadosServidor();
  bool LeerEnvioDiarioServidor(int fila);
  // The current row's status read back after a sending; the connection is
  // closed when the server answered.
  bool VerificarEnvioDiario();
  bool SeleccionarDiaPendiente(int columna) { return SeleccionarPendiente(columna); }

 public slots:
  void CmdNuevo_Click() override;
  void CmdEnviar_Click() override;

 protected:
  void ListaElegida() override;
  void VaciarTrabajo() override { datos_ = {}; }

 private:
  void TitularDias();
  // The day grid emptied to its header, the progress closed, the window
  // enabled with the buttons' colours back, and the focus to `foco`.
  void TerminarSinDias(QWidget* foco);
  // Collects the day of the current row, writes it and verifies it; the
  // window is disabled and the progress shown. `pulsoLectura` is the share
  // of each collecting step.
  void EnviarDiaActual(int pulsoLectura);
  // The month list filled once, on the month of the last movement.
  void LlenarMeses();
  // The chosen month's days from the live database; false (after ending
  // the load) when it could not be read.
  bool LeerDiasLocales(int pulso, VentanaOcupada& ocupada);
  // The installation identified and every listed day's status read from the
  // central server; false (after ending the load, the focus to
  // `focoNoRegistrado` when the installation is not registered) otherwise.
  bool LeerEstadosCentrales(int pulso, QWidget* focoNoRegistrado, VentanaOcupada& ocupada);

  DatosDia datos_;
};
