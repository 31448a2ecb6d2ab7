/*
 * Builds the monthly REPES window and drives its cycle. The constructor lays out the month combo,
 * the services count box, the grid, the column check boxes and the MarcoInforme buttons, then
 * leaves everything locked. CmdNuevo_Click unlocks the window with the month list and the services
 * count from the local base. CmdGenerar_Click lets a month through ValidarMesRepes, then fills,
 * numbers and totals the grid. CmdAceptar_Click needs a generated grid and the month's IMM before
 * it saves and keeps the new key in IdRepes, which AbrirInformeGuardadoRps hands to the viewer;
 * CmdCancelar_Click either relocks the window or, if it is already locked, closes it.
 */
#include "informes/FrmDudRps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/ColumnasInforme.h"
#include "informes/Repes.h"
#include "informes/VisorInformes.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using namespace repes;

namespace {

// Line break inside the text of message boxes, as in the question asked before saving an empty
// report.
const QString CR = QStringLiteral("\r");

}  // namespace

FrmDudRps::FrmDudRps(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDudRps"));
  setWindowTitle(QStringLiteral("ZUZU > Reporte de Prestaciones Establecidas (REPES)"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  NuevaEtiqueta(this, QStringLiteral("Mes a reportar:"), QRect(10, 31, 110, 21));
  CboMes = NuevoCombo(this, "CboMes", LugarTwips(1890, 460, 4210, 315));
  NuevaEtiqueta(this, QStringLiteral("Servicios:"), QRect(630, 31, 80, 21));
  TxtPre = NuevaCajaLectura(this, "TxtPre", LugarTwips(10680, 450, 2950, 345));
  TxtPre->setAlignment(Qt::AlignCenter);
  VfxRps = new Grilla(this);
  VfxRps->setObjectName(QStringLiteral("VfxRps"));
  VfxRps->setGeometry(LugarTwips(75, 855, 15060, 7770));

  MarcoInforme::Lugares lugares;
  lugares.generar = LugarTwips(13630, 460, 1500, 315);
  lugares.ayudaGenerar = QStringLiteral("Generar información de servicios establecidos.");
  lugares.aceptar = LugarTwips(10530, 8800, 1460, 375);
  lugares.nuevo = LugarTwips(12090, 8800, 1460, 375);
  lugares.ayudaNuevo = QStringLiteral("NU4");
  lugares.cancelar = LugarTwips(13650, 8800, 1460, 375);
  marco_ = new MarcoInforme(this, *this, lugares,
                            {[this] { CmdGenerar_Click(); }, [this] { CmdAceptar_Click(); },
                             [this] { CmdNuevo_Click(); }, [this] { CmdCancelar_Click(); }});
  // Every column check box sits in the same row at the foot of the window, 1000 × 255 twips; only
  // its left edge differs.
  const auto casilla = [this](const char* nombre, const char* texto, int izquierda) {
    return marco_->NuevaCasilla(nombre, QString::fromLatin1(texto), LugarTwips(izquierda, 8900, 1000, 255));
  };
  ChkCod = casilla("ChkCod", "Cod", 140);
  ChkPre = casilla("ChkPre", "Pre", 940);
  ChkNro = casilla("ChkNro", "Nro", 1710);
  ChkCos = casilla("ChkCos", "C./Uni", 2490);
  ChkTot = casilla("ChkTot", "C./Tot", 3525);
  // Each check box is tied to one column of VfxRps, passed with a width and a short key to
  // InstalarAlternarColumnas.
  InstalarAlternarColumnas(ChkCod, VfxRps, {kCodigo}, 900, QStringLiteral("COD"));
  InstalarAlternarColumnas(ChkPre, VfxRps, {kServicio}, 6670, QStringLiteral("PRE"));
  InstalarAlternarColumnas(ChkNro, VfxRps, {kVeces}, 850, QStringLiteral("NPR"));
  InstalarAlternarColumnas(ChkCos, VfxRps, {kUnitario}, 1000, QStringLiteral("UNI"));
  InstalarAlternarColumnas(ChkTot, VfxRps, {kTotal}, 1400, QStringLiteral("CTO"));

  // The keys that MarcoInforme installs on the combo and the grid open the saved report through
  // AbrirInformeGuardadoRps.
  marco_->InstalarTeclas(CboMes, VfxRps, [this] { AbrirInformeGuardadoRps(); });
  InstalarAyudaGrilla(VfxRps, [this](int fila, int columna) { return AyudaCelda(fila, columna); });
  MarcoInforme::InstalarMenu(
      VfxRps,
      {{11, QStringLiteral("DobleClic")}, {12, QStringLiteral("UnaColumna")}, {13, QStringLiteral("Cualquiera")}});
  // Double-clicking a row lists the patients of that row's service; the row index is ignored
  // because MostrarPacientesPrestacion reads the current row.
  MarcoInforme::InstalarDobleClic(VfxRps, [this](int) { MostrarPacientesPrestacion(); });

  InstalarColoresFocoHijos();

  // Load: locked and empty.
  MostrarBloqueado();
}

// ---- Looks ---------------------------------------------------------------------------------

void FrmDudRps::MostrarBloqueado() {
  PintarFondo(TxtPre, colores::SombraBoton);
  PintarFondo(CboMes, colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxRps);
  marco_->Bloquear();
  // Re-enabled after the frame's lock so that "&Cancelar", which closes a locked window, can still
  // be pressed.
  CmdCancelar->setEnabled(true);
}

QString FrmDudRps::AyudaCelda(int fila, int columna) const {
  // A pointer outside any cell (negative row or column) clears the hint.
  if (fila < 0 || columna < 0) return QString();
  if (fila == 0) {
    // Indexed by column: the first and last entries are empty, and a column at or past
    // kColumnasRps gets no hint.
    static const char* const titulos[] = {"",
                                          "Número correlativo.",
                                          "Código servicio.",
                                          "Nombre servicio.",
                                          "Número de servicios.",
                                          "Costo unitario.",
                                          "Costo total.",
                                          ""};
    return columna < kColumnasRps ? QString::fromUtf8(titulos[columna]) : QString();
  }
  // The last row is the totals row that CmdGenerar_Click appends once the grid has services.
  if (fila == VfxRps->Rows() - 1) return QStringLiteral("TOTAL");
  return VfxRps->TextMatrix(fila, kCodigo) + QStringLiteral(", ") + VfxRps->TextMatrix(fila, kServicio);
}

// ---- "&Nuevo" and "&Cancelar" --------------------------------------------------------------

void FrmDudRps::CmdNuevo_Click() {
  // Makes the window's own key current again before it reloads.
  OpcionActual = OpcionVentana;
  TxtPre->clear();
  CboMes->clear();
  LimpiarGrilla(*VfxRps, true);
  TitularGrillaRepes(*VfxRps);
  CargarMesesCombo(*CboMes);
  // No month is preselected, so "&Generar" and "&Aceptar" reject the combo until the user picks
  // one.
  CboMes->setCurrentIndex(-1);
  // Counts the established services in the local base. If the base cannot be used, the function
  // returns before whitening the fields and opening the frame, so the window keeps its locked
  // look.
  const ResultadoBase uso = EnBaseLocal([&] { TxtPre->setText(QString::number(ContarPrestaciones(false, 1, 0))); });
  if (!uso) return;
  PintarFondo(TxtPre, colores::Blanco);
  PintarFondo(CboMes, colores::Blanco);
  ColorearGrillaNormal(*VfxRps);
  marco_->Abrir();
}

void FrmDudRps::CmdCancelar_Click() {
  // On a locked window "&Cancelar" closes it; otherwise it clears the month, the count and the
  // grid, relocks, and marks itself yellow.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  TxtPre->clear();
  CboMes->clear();
  LimpiarGrilla(*VfxRps, false);
  for (QPushButton* boton : {CmdGenerar, CmdAceptar, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  MostrarBloqueado();
  PintarFondo(CmdCancelar, colores::Amarillo);
}

void FrmDudRps::AbrirInformeGuardadoRps() {
  // Opens the saved report only while the grid's selection colour is cyan.
  if (VfxRps->BackColorSel() != colores::Cian) return;
  const int mes = CboMes->currentData().toInt();
  const QString nombre = CboMes->currentText();
  const long long id = IdRepes;
  AbrirInformeGuardado(QStringLiteral("DudRepRps"),
                       [&](VisorInformesGuardados& visor) { visor.CargarRps(id, mes, nombre); });
}

void FrmDudRps::MostrarPacientesPrestacion() {
  const int fila = VfxRps->Row();
  // Only data rows qualify; the title row is row 0.
  if (fila < 1 || fila >= VfxRps->Rows()) return;
  // A row with no positive count or with no service name has no patients to list.
  if (LeerNumeroFlexible(VfxRps->TextMatrix(fila, kVeces)) <= 0 || VfxRps->TextMatrix(fila, kServicio).isEmpty()) {
    return;
  }
  // The list window receives its reference, the service's key, its code, its name and the month
  // through these globals, all set before it opens modally.
  ListaReferencia = QStringLiteral("ListaPacientesPorPrestacionMes");
  IdRegistro = VfxRps->TextMatrix(fila, kPreId).toLongLong();
  TextosReporte[0] = VfxRps->TextMatrix(fila, kCodigo);
  TextosReporte[1] = VfxRps->TextMatrix(fila, kServicio);
  TextosReporte[2] = QString::number(CboMes->currentData().toInt());
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

// ---- "&Generar" ----------------------------------------------------------------------------

void FrmDudRps::CmdGenerar_Click() {
  PintarFondo(CboMes, colores::Blanco);
  PintarFondo(CmdGenerar, colores::CaraBoton);
  if (ValidarComboVacio(*CboMes, QStringLiteral("Seleccione el mes a reportar."))) return;
  const int mes = CboMes->currentData().toInt();
  const QString nombreMes = CboMes->currentText();
  // If the local base cannot be opened, nothing is generated and the grid stays as it was.
  if (!AbrirBaseLocal()) return;
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  try {
    // The gate has three outcomes: generate; refuse with a warning but keep the chosen month; or
    // refuse, clear the month and reject the field. The connection is closed before either refusal
    // message.
    const PuertaMesRepes puerta = ValidarMesRepes(mes, nombreMes);
    if (!puerta.generar) {
      CerrarConexion();
      if (puerta.conservarMes) {
        MostrarAdvertencia(puerta.aviso);
        return;
      }
      CboMes->setCurrentIndex(-1);
      RechazarCampo(CboMes, puerta.aviso);
      return;
    }
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Generando...");
    FrmOtrPrg::Pausar(100, 30);
    TitularGrillaRepes(*VfxRps);
    FrmOtrPrg::Pausar(VfxRps->Rows(), 20);
    CargarServiciosRepes(*VfxRps, mes);
  } catch (const ErrorBaseDatos& e) {
    progreso.Cerrar();
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  FrmOtrPrg::Pausar(VfxRps->Rows(), 20);
  CerrarConexion();
  // Numbering and the total costs are done before the totals row exists, so that row is neither
  // numbered nor counted.
  NumerarFilasGrilla(*VfxRps, kNumero);
  FrmOtrPrg::Pausar(VfxRps->Rows(), 20);
  CompletarCostoTotal(*VfxRps);
  if (VfxRps->Rows() > 1) {
    // Appends the number of listed services to the count. For example, "12" with 5 grid rows (the
    // title row plus 4 services) becomes "12/4".
    TxtPre->setText(TxtPre->text() + QStringLiteral("/%1").arg(VfxRps->Rows() - 1));
    AgregarFilaTotalRepes(*VfxRps);
  }
  // With "&Generar" off and "&Aceptar" on, the generated grid can only be saved or cancelled;
  // "&Aceptar" reads the disabled "&Generar" as proof that generation took place.
  CboMes->setEnabled(false);
  CmdGenerar->setEnabled(false);
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  progreso.Cerrar();
  // The progress dialog then runs modally to its end, sized on the grid's rows, and focus returns
  // to this window.
  ProgresoMaximo = VfxRps->Rows();
  ProgresoCierre = 30;
  progreso.exec();
  activateWindow();
  // A single row is only the title row, so the month has no services.
  if (VfxRps->Rows() == 1) {
    MostrarInformacion(QStringLiteral("No hay servicios establecidos el mes de ") + nombreMes + QStringLiteral("."));
  }
  MarcoInforme::MarcarBoton(CmdAceptar);
}

// ---- "&Aceptar" ----------------------------------------------------------------------------

void FrmDudRps::CmdAceptar_Click() {
  PintarFondo(CboMes, colores::Blanco);
  for (QPushButton* boton : {CmdGenerar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  if (ValidarComboVacio(*CboMes, QStringLiteral("Seleccione el mes a reportar."))) return;
  const int mes = CboMes->currentData().toInt();
  const QString nombreMes = CboMes->currentText();
  // An enabled "&Generar" means the chosen month was never generated.
  if (CmdGenerar->isEnabled()) {
    MostrarAdvertencia(QStringLiteral("No se puede guardar el (REPES) de ") + nombreMes +
                       QStringLiteral(" sin generar esta información."));
    CmdGenerar->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    // Saving requires the month's IMM to be saved first; a database error while checking closes
    // the connection and shows the error.
    if (!ExisteInformeImm(mes, true)) {
      MostrarAdvertencia(QStringLiteral("No se puede guardar el (REPES) sin antes generar el (IMM) de ") + nombreMes +
                         QStringLiteral("."));
      return;
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  // A supplies cost that does not fit its column is refused, never cut.
  const QString costo = ValidarCostosSuministros(*VfxRps);
  if (!costo.isEmpty()) {
    MostrarAdvertencia(costo);
    return;
  }
  // An empty report can still be saved, but only after its own question.
  const bool vacio = VfxRps->Rows() <= 1;
  const bool confirmado =
      vacio ? PreguntarUsuario(QStringLiteral("No hay servicios establecidos el mes de ") + nombreMes +
                                   QStringLiteral(".") + CR +
                                   QStringLiteral("¿Desea guardar el (REPES) de todas formas?"),
                               QStringLiteral("Exc"))
            : PreguntarUsuario(QStringLiteral("¿Desea guardar el (REPES) de ") + nombreMes + QStringLiteral("?"),
                               QStringLiteral("Que"));
  if (!confirmado) return;

  // On failure nothing was written: the report stays generated.
  GuardadoVentana guardado(this);
  // IdRepes is set only inside the save, so a failed save keeps the previous key.
  if (!guardado.Guardar([&] { IdRepes = GuardarRepes(*VfxRps, mes, nombreMes); })) return;
  // The cyan fields and grid selection mark the report as saved; the frame is relocked before the
  // guard is finished.
  PintarFondo(TxtPre, colores::Cian);
  PintarFondo(CboMes, colores::Cian);
  ColorearGrillaSeleccion(*VfxRps);
  marco_->Bloquear();
  guardado.Terminar();
  MostrarInformacion(QStringLiteral("El (REPES) de ") + nombreMes + QStringLiteral(" se guardó correctamente."));
  MarcoInforme::MarcarBoton(CmdNuevo);
}
