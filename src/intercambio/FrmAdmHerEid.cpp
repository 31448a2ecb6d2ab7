/*
 * A window that lists the days of a chosen month that have ledger movements, marks those the
 * central server already holds, and sends one chosen day. Loading runs in two steps:
 * LeerDiasLocales opens the local database, fills the month list and one grid row per day, closes
 * it, then LeerEstadosCentrales finds this installation on the server (PunId) and overwrites each
 * row the server holds. EnviarDiaActual reads the day's five sets into datos_ over the local
 * connection, closes it, then opens the central connection to send the day, the off-list supplies
 * and the users, and rereads the row to verify. EnvioAutomatico follows the same path for the
 * newest day alone.
 */
#include "intercambio/FrmAdmHerEid.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "catalogos/FrmAdmAce.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/Intercambio.h"
#include "interfaz/Combos.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Joins the two lines of the partial-success warning.
const QString CR = QStringLiteral("\r");
const QString kNoRegistrado =
    QStringLiteral("Este establecimiento de salud no está registrado en el Servidor Central.");
const QString kSinInformacion = QStringLiteral("No hay información para enviar.");
const QString kYaEnviada = QStringLiteral("Esta información ya fue enviada.");

}  // namespace

FrmAdmHerEid::FrmAdmHerEid(QWidget* padre)
    : VentanaEnvio(QStringLiteral("Administración > Herramientas > Envío de Información (Diaria)"), "CboMes",
                   QStringLiteral("Mes:"), kEstado, 7770, padre) {
  setObjectName(QStringLiteral("FrmAdmHerEid"));
  // The window starts locked; CmdNuevo_Click and EnvioAutomatico unlock it.
  CboMes = Lista();
  InstalarColoresFocoHijos();
  Bloquear();
}

// ---- Layout and looks ---------------------------------------------------------------------

void FrmAdmHerEid::TitularDias() {
  // Called again after every failed load, so the grid keeps its titles and widths.
  TitularGrilla(
      *VfxEnv, kColumnas,
      {QStringLiteral("Código"), QStringLiteral("Punto de Información"), QStringLiteral("Registros"),
       QStringLiteral("Módulos"), QStringLiteral("Fecha"), QStringLiteral("Fecha Envio"), QStringLiteral("E")});
  DimensionarGrilla(*VfxEnv, kColumnas, {1000, 7930, 1000, 1000, 1500, 2000, 320});
}

// The shared end of a load that stops early: titles back, progress closed, window enabled, buttons
// restored, focus on foco.
void FrmAdmHerEid::TerminarSinDias(QWidget* foco) {
  TitularDias();
  CerrarProgreso();
  setEnabled(true);
  RestaurarBotones();
  Enfocar(foco);
}

void FrmAdmHerEid::LlenarMeses() {
  // Filled only once, so later loads keep the user's month.
  if (CboMes->count() > 0) return;
  // Filling the list is no change of month.
  const QSignalBlocker bloqueo(CboMes);
  CargarMesesCombo(*CboMes);
  const QDate ultimo = LeerFechaTexto(ObtenerUltimaFechaMovimiento());
  // The month of the last ledger movement is preselected; when that date cannot be read, the
  // current month.
  SeleccionarDatoCombo(*CboMes, (ultimo.isValid() ? ultimo : QDate::currentDate()).month());
}

// ---- The days and their statuses ---------------------------------------------------------

void FrmAdmHerEid::CargarDiasMovimiento(int mes) {
  // Every row starts as not sent, with the local code and name, zero counts and "-" as sending
  // date; LeerEnvioDiarioServidor overwrites the rows the server holds. The days come newest
  // first, so row 1 is the latest day.
  const QList<QDate> dias = DiasMovimiento(mes, QDate::currentDate());
  VfxEnv->IniciarCarga();
  for (const QDate& dia : dias) {
    // Rows() before growing is the new row's index; row 0 holds the titles, as the loops from 1
    // show.
    const int fila = VfxEnv->Rows();
    VfxEnv->SetRows(fila + 1);
    VfxEnv->SetTextMatrix(fila, kCodigo, CodigoEstablecimiento);
    VfxEnv->SetTextMatrix(fila, kPunto, NombreEstablecimiento);
    VfxEnv->SetTextMatrix(fila, kRegistros, QStringLiteral("0"));
    VfxEnv->SetTextMatrix(fila, kModulos, QStringLiteral("0"));
    VfxEnv->SetTextMatrix(fila, kFecha, EscribirFechaTexto(dia));
    VfxEnv->SetTextMatrix(fila, kFechaEnvio, QStringLiteral("-"));
    EscribirEstado(fila, false);
  }
  VfxEnv->TerminarCarga();
}

bool FrmAdmHerEid::LeerEnvioDiarioServidor(int fila) {
  EstadoDiaServidor estado;
  // The day is read back from the grid text, so kFecha must keep the EscribirFechaTexto form; a
  // day not sent leaves its row as loaded and still gives true.
  if (!LeerEstadoDiaServidor(PunId, LeerFechaTexto(VfxEnv->TextMatrix(fila, kFecha)), estado)) return false;
  if (estado.enviado) {
    VfxEnv->SetTextMatrix(fila, kCodigo, estado.codigo);
    VfxEnv->SetTextMatrix(fila, kPunto, estado.punto);
    VfxEnv->SetTextMatrix(fila, kRegistros, QString::number(estado.registros));
    VfxEnv->SetTextMatrix(fila, kModulos, QString::number(estado.modulos));
    VfxEnv->SetTextMatrix(fila, kFechaEnvio, estado.envio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    EscribirEstado(fila, true);
  }
  return true;
}

bool FrmAdmHerEid::LeerEstadosServidor() {
  // A grid with only its title row counts as a failure; the first failed query stops the loop and
  // leaves the later rows as loaded.
  if (VfxEnv->Rows() <= 1) return false;
  for (int fila = 1; fila < VfxEnv->Rows(); ++fila) {
    if (!LeerEnvioDiarioServidor(fila)) return false;
  }
  return true;
}

bool FrmAdmHerEid::VerificarEnvioDiario() {
  // On failure it returns at once, touching neither CmdEnviar nor the connection.
  if (!LeerEnvioDiarioServidor(VfxEnv->Row())) return false;
  CmdEnviar->setEnabled(true);
  CerrarConexion();
  return true;
}

bool FrmAdmHerEid::LeerDiasLocales(int pulso, VentanaOcupada& ocupada) {
  try {
    if (!AbrirBaseLocal()) {
      TerminarSinDias(CboMes);
      return false;
    }
    LlenarMeses();
    Pulso(pulso);
    CargarDiasMovimiento(CboMes->currentData().toInt());
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    TerminarSinDias(CboMes);
    ocupada.Terminar();
    MostrarErrorBase(e);
    return false;
  }
  return true;
}

bool FrmAdmHerEid::LeerEstadosCentrales(int pulso, QWidget* focoNoRegistrado, VentanaOcupada& ocupada) {
  // ok stays false when the connection fails, so a failed connection and a failed lookup both end
  // at the next check.
  bool ok = false;
  if (ConectarServidorCentral()) {
    Pulso(pulso);
    PunId = BuscarPuntoServidor(ok);
  }
  if (!ok) {
    // The central routines have told why.
    TerminarSinDias(CboMes);
    return false;
  }
  Pulso(pulso);
  // A PunId below 1 means the server does not list this installation; the warning comes after the
  // connection is closed and the window released.
  if (PunId < 1) {
    CerrarConexion();
    TerminarSinDias(focoNoRegistrado);
    ocupada.Terminar();
    MostrarAdvertenciaSC(kNoRegistrado);
    Enfocar(focoNoRegistrado);
    return false;
  }
  if (!LeerEstadosServidor()) {
    TerminarSinDias(CboMes);
    return false;
  }
  // Sending is enabled only once every row's status has been read.
  CmdEnviar->setEnabled(true);
  CerrarConexion();
  return true;
}

bool FrmAdmHerEid::CargarDiasEnvio() {
  VentanaOcupada ocupada(this);
  IniciarProgreso(QStringLiteral("Cargando..."));
  Pulso(20);
  TitularDias();
  if (!LeerDiasLocales(20, ocupada)) return false;
  Pulso(20);
  const bool hayDias = VfxEnv->Rows() > 1;
  // Without days the central step is skipped, and the load returns false.
  if (hayDias && !LeerEstadosCentrales(15, CmdCancelar, ocupada)) return false;
  PulsoFinal(30);
  ocupada.Terminar();
  // The grid takes focus when SeleccionarDiaPendiente returns true; otherwise the month list does.
  if (hayDias && SeleccionarDiaPendiente(kEstado)) {
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
  } else {
    Enfocar(CboMes);
  }
  return hayDias;
}

// ---- "&Nuevo", the month, "&Enviar" ------------------------------------------------------

void FrmAdmHerEid::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  if (!VerificarConfiguracionComputadora()) return;
  LimpiarGrilla(*VfxEnv, true);
  TitularDias();
  VaciarTrabajo();
  Desbloquear();
  // A failed or empty load puts the send button back to the plain face colour.
  if (!CargarDiasEnvio()) PintarFondo(CmdEnviar, colores::CaraBoton);
}

void FrmAdmHerEid::ListaElegida() {
  if (!CargarDiasEnvio()) {
    TitularDias();
    PintarFondo(CmdEnviar, colores::CaraBoton);
  }
}

void FrmAdmHerEid::CmdEnviar_Click() {
  if (!ValidarFilaEnvio()) return;
  PintarFondo(CmdEnviar, colores::CaraBoton);
  ResaltarSeleccionAmarillo(*VfxEnv);
  // The question names the selected row's date; answering no leaves everything unsent and
  // reselects the row.
  if (!PreguntarUsuarioSC(QStringLiteral("¿Desea enviar la información de: ") +
                              VfxEnv->TextMatrix(VfxEnv->Row(), kFecha) + QLatin1Char('?'),
                          QStringLiteral("Que"))) {
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
    return;
  }
  IniciarProgreso(QStringLiteral("Enviando..."));
  Pulso(20);
  EnviarDiaActual(10);
}

void FrmAdmHerEid::EnviarDiaActual(int pulsoLectura) {
  VentanaOcupada ocupada(this);
  const QDate dia = LeerFechaTexto(VfxEnv->TextMatrix(VfxEnv->Row(), kFecha));

  // The day's five sets, read before the central connection opens.
  VaciarTrabajo();
  try {
    if (!AbrirBaseLocal()) {
      CerrarProgreso();
      return;
    }
    // All five reads share one local connection; the last two do not depend on the day.
    datos_.saldosLote = CargarSaldosLote(dia);
    Pulso(pulsoLectura);
    datos_.movimientos = CargarMovimientosDia(dia);
    Pulso(pulsoLectura);
    datos_.registros = CargarRegistrosDia(dia);
    Pulso(pulsoLectura);
    datos_.suministrosFuera = CargarSuministrosFuera();
    // The system version and the publication date go into every user row.
    datos_.versiones = CargarVersionesUsuarios(VersionSistema, FrmAdmAce::kFechaPublicacion);
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    CerrarProgreso();
    ocupada.Terminar();
    MostrarErrorBase(e);
    return;
  }
  Pulso(10);

  if (!ConectarServidorCentral()) {
    TerminarSinDias(CboMes);
    return;
  }
  const ResultadoEnvio resultado = EnviarInventarioDiario(PunId, dia, datos_);
  // Besides YaEnviado, AvisarNoEnviada is told whether the outcome was SinConfirmar; the row turns
  // red.
  if (resultado != ResultadoEnvio::Enviado) {
    CerrarProgreso();
    ocupada.Terminar();
    if (resultado == ResultadoEnvio::YaEnviado) {
      // The day reached the server meanwhile (or the answer to its closing
      // was lost): nothing was written; the row shows it.
      if (LeerEnvioDiarioServidor(VfxEnv->Row())) CerrarConexion();
      MostrarAdvertenciaSC(kYaEnviada);
    } else {
      ResaltarSeleccionRojo(*VfxEnv);
      AvisarNoEnviada(QStringLiteral("El día ") + EscribirFechaTexto(dia), resultado == ResultadoEnvio::SinConfirmar);
    }
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
    return;
  }

  // The standing data; a failure here does not undo the day.
  Pulso(10);
  // Both standing sends run even when the first fails; their results only choose the closing
  // message.
  const bool suministros = EnviarSuministrosFuera(PunId, datos_.suministrosFuera);
  Pulso(10);
  const bool usuarios = EnviarVersionesUsuarios(PunId, datos_.versiones);
  Pulso(10);

  // The row is reread so it shows the server's counts and sending date; a failed check does not
  // undo the day already sent.
  if (!VerificarEnvioDiario()) {
    CerrarProgreso();
    ocupada.Terminar();
    RestaurarBotones();
    ResaltarSeleccionRojo(*VfxEnv);
    MostrarAdvertenciaSC(QStringLiteral("La información enviada no pudo ser verificada."));
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
    return;
  }
  SeleccionarPrimeraFila(*VfxEnv);
  PulsoFinal(30);
  ocupada.Terminar();
  RestaurarBotones();
  if (suministros && usuarios) {
    MostrarInformacionSC(QStringLiteral("La información se envió correctamente."));
  } else {
    MostrarAdvertenciaSC(QStringLiteral("La información del día se envió al Servidor Central, pero no la lista de "
                                        "suministros fuera de lista o de usuarios.") +
                         CR + QStringLiteral("Se enviará con el próximo envío de información."));
  }
  // After a success another pending day is offered if there is one; otherwise the button loses its
  // colour and focus returns to the month.
  if (VfxEnv->Rows() > 1 && SeleccionarDiaPendiente(kEstado)) {
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
  } else {
    PintarFondo(CmdEnviar, colores::CaraBoton);
    Enfocar(CboMes);
  }
}

// ---- The sending offered at start-up ------------------------------------------------------

void FrmAdmHerEid::EnvioAutomatico() {
  {
    // The block limits this VentanaOcupada, so it ends before EnviarDiaActual creates its own.
    VentanaOcupada ocupada(this);
    IniciarProgreso(QStringLiteral("Enviando..."));
    Pulso(10);
    LimpiarGrilla(*VfxEnv, true);
    TitularDias();
    VaciarTrabajo();
    Desbloquear();
    if (!LeerDiasLocales(5, ocupada)) return;
    if (VfxEnv->Rows() <= 1) {
      CerrarProgreso();
      ocupada.Terminar();
      RestaurarBotones();
      MostrarAdvertenciaSC(kSinInformacion);
      Enfocar(CboMes);
      return;
    }
    if (!LeerEstadosCentrales(5, CboMes, ocupada)) return;

    // Only the most recent day of the month, and only when it is not sent.
    VfxEnv->SetRow(1);
    ResaltarSeleccionAmarillo(*VfxEnv);
    // The status read by LeerEstadosCentrales decides; nothing is asked of the server again.
    if (FilaEnviada(1)) {
      CerrarProgreso();
      ocupada.Terminar();
      RestaurarBotones();
      MostrarAdvertenciaSC(kYaEnviada);
      Enfocar(CboMes);
      return;
    }
    Pulso(5);
  }
  EnviarDiaActual(5);
}
