/*
 * Drives the monthly sending window. Choosing a year fills the months grid with each saved monthly
 * report of that year, first marked as not sent. Each row is then overwritten with what the
 * central server holds. The local database and the central server are used one after the other:
 * CargarMesesEnvio reads the months locally and closes that connection, then connects centrally to
 * read the states. Sending a month reads its lines locally into lineas_ and the lines grid, sends
 * them with EnviarInformeMensual, and on success reloads the whole months grid from both sources.
 */
#include "intercambio/FrmAdmHerEim.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/Intercambio.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Shown when the server lookup gives a point number below 1.
const QString kNoRegistrado =
    QStringLiteral("Este establecimiento de salud no está registrado en el Servidor Central.");

}  // namespace

// The base class supplies the months grid VfxEnv and the year list returned by Lista(). This adds
// the lines grid, which never takes the focus and keeps the locked colours until "&Nuevo"
// recolours it.
FrmAdmHerEim::FrmAdmHerEim(QWidget* padre)
    : VentanaEnvio(QStringLiteral("Administración > Herramientas > Envío de Información (Mensual)"), "CboGes",
                   QStringLiteral("Gestión:"), kEstado, 3900, padre) {
  setObjectName(QStringLiteral("FrmAdmHerEim"));
  CboGes = Lista();
  VfxMen = new Grilla(this);
  VfxMen->setObjectName(QStringLiteral("VfxMen"));
  VfxMen->setGeometry(LugarTwips(75, 4860, 15060, 3765));
  TitularLineas();
  ColorearGrillaBloqueada(*VfxMen);
  VfxMen->setFocusPolicy(Qt::NoFocus);
  InstalarColoresFocoHijos();
  Bloquear();
}

// ---- Layout ---------------------------------------------------------------------------------

void FrmAdmHerEim::TitularMeses() {
  // Twelve columns. The last four (number, consolidated months, maximum, minimum) have width 0, so
  // they travel with the row without being seen. The state column E is a narrow 320-wide mark.
  TitularGrilla(*VfxEnv, kColumnas,
                {QStringLiteral("Código"), QStringLiteral("Punto de Información"), QStringLiteral("Gestión"),
                 QStringLiteral("Mes"), QStringLiteral("Fecha Reg"), QStringLiteral("Registros"),
                 QStringLiteral("Fecha Env"), QStringLiteral("E"), QStringLiteral("MenNro"), QStringLiteral("MenCon"),
                 QStringLiteral("MenMax"), QStringLiteral("MenMin")});
  DimensionarGrilla(*VfxEnv, kColumnas, {1000, 5930, 1500, 3000, 1000, 1000, 1000, 320, 0, 0, 0, 0});
}

void FrmAdmHerEim::TitularLineas() {
  TitularGrilla(*VfxMen, kColumnasLinea,
                {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Saldo Inicio"),
                 QStringLiteral("Entradas"), QStringLiteral("Consumo"), QStringLiteral("Ajuste (+)"),
                 QStringLiteral("Ajuste (-)"), QStringLiteral("Con./Pro."), QStringLiteral("Dis./Ins."),
                 QStringLiteral("MED"), QStringLiteral("MUD"), QStringLiteral("Can./Req."), QStringLiteral("MenCos")});
  // Every line column gets the same width of 1000.
  DimensionarGrilla(*VfxMen, kColumnasLinea, QList<int>(kColumnasLinea, 1000));
}

// ---- The months and their states ------------------------------------------------------------

void FrmAdmHerEim::CargarGestionesIMM(QComboBox& lista) {
  // Filling the list is no choice of year.
  const QSignalBlocker bloqueo(lista);
  // Lists only years with at least one saved report, found through the join with TblIMMs, once
  // each and newest first.
  CargarComboConsulta(lista, QStringLiteral("Ide"), QStringLiteral("Ges"),
                      QStringLiteral("SELECT DISTINCT a.GesId AS Ide, a.GesNro AS Ges FROM TblGestion AS a "
                                     "JOIN TblIMMs AS b ON a.GesId = b.GesId ORDER BY a.GesNro DESC"),
                      0);
}

// Each row starts with the installation's own code and name, a fixed placeholder registration
// date, zero records and "-" as its sending date. The copy loop skips the state cell, and
// EscribirEstado marks the row not sent, so a month the server lacks stays shown this way.
void FrmAdmHerEim::CargarMesesIMM(int anio) {
  VfxEnv->IniciarCarga();
  for (const MesImm& m : MesesIMM(anio)) {
    const int fila = VfxEnv->Rows();
    VfxEnv->SetRows(fila + 1);
    const QStringList celdas{
        CodigoEstablecimiento,        NombreEstablecimiento, QString::number(m.anio), m.mes,
        QStringLiteral("01/01/2000"), QStringLiteral("0"),   QStringLiteral("-"),     QString(),
        QString::number(m.numero),    kMesesConsolidados,    kStockMaximoEnvio,       kStockMinimoEnvio};
    for (int c = 0; c < kColumnas; ++c) {
      if (c != kEstado) VfxEnv->SetTextMatrix(fila, c, celdas.at(c));
    }
    EscribirEstado(fila, false);
  }
  VfxEnv->TerminarCarga();
}

// The query is keyed by PunId, the month number from the hidden column and the year in the list,
// so PunId must already be set. When the server has the month, the code, point, record count and
// sending date are overwritten and the row is marked sent. The registration date keeps its
// placeholder. Returns false only when the query failed.
bool FrmAdmHerEim::LeerEstadoFila(int fila) {
  EstadoMesServidor estado;
  if (!LeerEstadoMesServidor(PunId, VfxEnv->TextMatrix(fila, kNumero).toInt(), CboGes->currentText().toInt(), estado)) {
    return false;
  }
  if (estado.enviado) {
    VfxEnv->SetTextMatrix(fila, kCodigo, estado.codigo);
    VfxEnv->SetTextMatrix(fila, kPunto, estado.punto);
    VfxEnv->SetTextMatrix(fila, kRegistros, QString::number(estado.registros));
    VfxEnv->SetTextMatrix(fila, kFechaEnvio, EscribirFechaTexto(estado.fecha));
    EscribirEstado(fila, true);
  }
  return true;
}

bool FrmAdmHerEim::LeerEnvioMensualServidor() {
  // Row 0 is the header. The first failing row stops the loop and leaves the later rows with their
  // local values.
  for (int fila = 1; fila < VfxEnv->Rows(); ++fila) {
    if (!LeerEstadoFila(fila)) return false;
  }
  return true;
}

bool FrmAdmHerEim::CargarMesesEnvio() {
  TitularMeses();
  try {
    if (!AbrirBaseLocal()) return false;
    // The year list is filled only while it is empty, so a reload keeps the year the user chose
    // and refills only the months.
    if (CboGes->count() == 0) CargarGestionesIMM(*CboGes);
    CargarMesesIMM(CboGes->currentText().toInt());
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    TitularMeses();
    MostrarErrorBase(e);
    return false;
  }
  // With no months there is nothing to ask the server. A failed connection also ends the load,
  // without going through the error path above.
  if (VfxEnv->Rows() <= 1 || !ConectarServidorCentral()) return false;
  bool ok = false;
  // ok tells whether the lookup ran. A point number below 1 means the installation is not
  // registered, which closes the connection and warns.
  PunId = BuscarPuntoServidor(ok);
  if (!ok) return false;
  if (PunId < 1) {
    CerrarConexion();
    MostrarAdvertenciaSC(kNoRegistrado);
    return false;
  }
  if (!LeerEnvioMensualServidor()) return false;
  // "&Enviar" becomes usable only after every listed month's state was read.
  CmdEnviar->setEnabled(true);
  CerrarConexion();
  return true;
}

void FrmAdmHerEim::CargarLineasIMM(int anio, int mes) {
  lineas_ = LeerLineasIMM(anio, mes);
  // The indicators are computed in place on the lines read, and only when there are any.
  if (!lineas_.isEmpty()) CalcularIndicadoresMensual(lineas_);
  VfxMen->IniciarCarga();
  for (const LineaMensual& l : lineas_) {
    const int fila = VfxMen->Rows();
    VfxMen->SetRows(fila + 1);
    // Dis./Ins. and MUD are always written as 0. Every other cell comes from the line.
    const QStringList celdas{
        QString::number(l.selId), l.codigo.toString(), TextoReal(l.sm),       TextoReal(l.rm),     TextoReal(l.cm),
        TextoReal(l.ap),          TextoReal(l.an),     QString::number(l.cp), QStringLiteral("0"), l.me,
        QStringLiteral("0"),      TextoReal(l.cs),     l.costo.toString()};
    for (int c = 0; c < kColumnasLinea; ++c) VfxMen->SetTextMatrix(fila, c, celdas.at(c));
  }
  VfxMen->TerminarCarga();
}

// ---- "&Nuevo", the year, "&Enviar" ----------------------------------------------------------

void FrmAdmHerEim::CmdNuevo_Click() {
  // Puts the global option back to this window's key before the configuration check.
  OpcionActual = OpcionVentana;
  if (!VerificarConfiguracionComputadora()) return;
  LimpiarGrilla(*VfxEnv, true);
  TitularMeses();
  TitularLineas();
  // On a failed load the months grid keeps only its header and "&Enviar" gets its normal face
  // back. The window is still unlocked, so another year can be chosen or the load retried.
  if (!CargarMesesEnvio()) {
    TitularMeses();
    PintarFondo(CmdEnviar, colores::CaraBoton);
  }
  Desbloquear();
  ColorearGrillaNormal(*VfxMen);
}

// A new year in the list reloads its months. The list's own filling cannot reach here, because of
// the signal blocker in CargarGestionesIMM.
void FrmAdmHerEim::ListaElegida() {
  if (!CargarMesesEnvio()) {
    TitularMeses();
    PintarFondo(CmdEnviar, colores::CaraBoton);
  }
}

void FrmAdmHerEim::CmdEnviar_Click() {
  if (!ValidarFilaEnvio()) return;
  const int fila = VfxEnv->Row();
  PintarFondo(CmdEnviar, colores::CaraBoton);
  ResaltarSeleccionAmarillo(*VfxEnv);
  if (!PreguntarUsuarioSC(QStringLiteral("¿Desea enviar la información de (") + VfxEnv->TextMatrix(fila, kMes) +
                              QStringLiteral(", ") + VfxEnv->TextMatrix(fila, kGestion) + QStringLiteral(")?"),
                          QStringLiteral("Que"))) {
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
    return;
  }
  // The month as the window holds it now: the row's year, month and number.
  const MesImm mes{VfxEnv->TextMatrix(fila, kGestion).toInt(), VfxEnv->TextMatrix(fila, kMes),
                   VfxEnv->TextMatrix(fila, kNumero).toInt()};

  // From here the window is busy. The failure paths below end that state before showing their
  // message.
  VentanaOcupada ocupada(this);
  IniciarProgreso(QStringLiteral("Enviando..."));
  Pulso(10);
  TitularLineas();
  try {
    if (!AbrirBaseLocal()) {
      CerrarProgreso();
      return;
    }
    CargarLineasIMM(mes.anio, mes.numero);
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    CerrarProgreso();
    ocupada.Terminar();
    MostrarErrorBase(e);
    return;
  }
  Pulso(40);

  // Fallido also stands when the connection could not be opened, so that case goes through the
  // same failure branch.
  ResultadoEnvio resultado = ResultadoEnvio::Fallido;
  if (ConectarServidorCentral()) resultado = EnviarInformeMensual(PunId, mes, lineas_);
  if (resultado != ResultadoEnvio::Enviado) {
    CerrarProgreso();
    ocupada.Terminar();
    // The connection opened for the sending is reused to read the row's new state. It is closed
    // here only when that read succeeded.
    if (resultado == ResultadoEnvio::YaEnviado) {
      // The month reached the server meanwhile: nothing was written; the
      // row shows it.
      if (LeerEstadoFila(fila)) CerrarConexion();
      MostrarAdvertenciaSC(QStringLiteral("Esta información ya fue enviada."));
    } else {
      // Red marks the row whose sending failed. The flag tells AvisarNoEnviada whether the result
      // was SinConfirmar rather than a plain failure.
      ResaltarSeleccionRojo(*VfxEnv);
      AvisarNoEnviada(QStringLiteral("El mes de ") + mes.mes + QStringLiteral(" de ") + QString::number(mes.anio),
                      resultado == ResultadoEnvio::SinConfirmar);
    }
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
    return;
  }
  // Closed before the reload, which opens the local database again and then the server.
  CerrarConexion();

  Pulso(40);
  TitularLineas();
  // The reload rebuilds the months grid so the sent month shows its server state. If the reload
  // fails, "&Enviar" is disabled and the focus goes to the year list.
  if (!CargarMesesEnvio()) {
    CerrarProgreso();
    ocupada.Terminar();
    TitularMeses();
    CmdEnviar->setEnabled(false);
    PintarFondo(CmdEnviar, colores::CaraBoton);
    Enfocar(CboGes);
    return;
  }
  PulsoFinal(30);
  ocupada.Terminar();
  MostrarInformacionSC(QStringLiteral("La información se envió correctamente."));
  // When rows remain and SeleccionarMesPendiente returns true on the state column, the grid keeps
  // the focus for another sending. Otherwise "&Enviar" returns to its normal face and the focus
  // goes to the year list.
  if (VfxEnv->Rows() > 1 && SeleccionarMesPendiente(kEstado)) {
    SeleccionarPrimeraFila(*VfxEnv);
    Enfocar(VfxEnv);
  } else {
    PintarFondo(CmdEnviar, colores::CaraBoton);
    Enfocar(CboGes);
  }
}
