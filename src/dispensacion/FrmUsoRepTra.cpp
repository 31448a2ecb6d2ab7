/*
 * Drives the transactions report window. The base window calls the overrides here to fill, check
 * and title the filters and the grid. Generar builds an rt::OpcionesRt from the combos and dates,
 * asks ReporteTransacciones for the statement and loads it into VfxTra. The statement and the
 * header texts of that run are kept in consulta_ and textosGenerados_, so Imprimir exports what
 * was generated even if the filters changed afterwards, and LimpiarResultados drops both. Choosing
 * the type resets the source and the concept, and turns the dispenser and prescriber filters on
 * for income only.
 */
#include "dispensacion/FrmUsoRepTra.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ReporteTransacciones.h"
#include "exportar/Exportar.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace rt = dispensacion::rt;

namespace {

// Added as the last item of the source, programme, dispenser and prescriber lists, with data 0.
// Generar turns a dispenser or prescriber showing this text into 0.
const QString kTodos = QStringLiteral("TODOS");
// Handed to ExportarConsultaExcel as the template's initial row.
constexpr int kFilaInicial = 12;
const QString kMensajeTipo = QStringLiteral("Seleccionar el tipo de transacción.");
const QString kMensajeFuente = QStringLiteral("Seleccionar la fuente de reposición.");

}  // namespace

// The base gets the menu title and the grid's object name. VfxTra then points at the base's report
// grid, so both names reach the same Grilla.
FrmUsoRepTra::FrmUsoRepTra(QWidget* padre)
    : VentanaReporteUso(QStringLiteral("Uso Racional > Reportes > Reporte de Transacciones (RT)"), "VfxTra", padre) {
  setObjectName(QStringLiteral("FrmUsoRepTra"));
  VfxTra = &Reporte();
  imprimirAlAbrir_ = false;
  ayudaNuevo_ = QStringLiteral("NU1");
  CrearControles();
  CrearMarco(1500, 7120);
  ConectarControles();
  InstalarColoresFocoHijos();
}

QWidget* FrmUsoRepTra::Abrir() { return AbrirVentanaUnica<FrmUsoRepTra>(); }

QList<QComboBox*> FrmUsoRepTra::Filtros() const { return {CboTip, CboFin, CboPrg, CboDsr, CboPsr, CboCon}; }

void FrmUsoRepTra::CrearControles() {
  NuevaEtiqueta(this, QStringLiteral("Reporte de Transacciones (RT)"), LugarTwips(120, 30, 9000, 330), 1.3);
  CboTip = NuevaLista(QStringLiteral("Tipo:"), 120, "CboTip", QRect(720, 450, 1600, 315));
  CboFin = NuevaLista(QStringLiteral("Fuente de Reposición:"), 2450, "CboFin", QRect(4990, 450, 3120, 315));
  CboPrg = NuevaLista(QStringLiteral("Programa de Salud:"), 8250, "CboPrg", QRect(10500, 450, 4640, 315));
  CboDsr = NuevaLista(QStringLiteral("Dispensador:"), 120, "CboDsr", QRect(1650, 780, 5940, 315));
  CboPsr = NuevaLista(QStringLiteral("Prescriptor:"), 7700, "CboPsr", QRect(9080, 780, 6060, 315));
  CboCon = NuevaLista(QStringLiteral("Concepto:"), 120, "CboCon", QRect(1320, 1110, 7590, 315));
  UbicarPeriodo(QStringLiteral("Periodo del:"), 9000, 10410, 1110, 415);
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(13630, 1110, 1500, 315),
                          QStringLiteral("GE1"));
}

void FrmUsoRepTra::ConectarControles() {
  // Ignored while llenando_ is set, so index changes made while lists are being filled or reset do
  // not run the type logic.
  connect(CboTip, &QComboBox::currentIndexChanged, this, [this] {
    if (!llenando_) CboTip_Click();
  });
  // The lists below ask for the choices above them first.
  AlEvento(CboFin, QEvent::FocusIn, [this] {
    if (CboTip->isEnabled() && CboTip->currentIndex() < 0) ValidarComboVacio(*CboTip, kMensajeTipo);
  });
  AlEvento(CboCon, QEvent::FocusIn, [this] {
    if (!CboCon->isEnabled()) return;
    if (CboTip->currentIndex() < 0)
      ValidarComboVacio(*CboTip, kMensajeTipo);
    else if (CboFin->currentIndex() < 0)
      ValidarComboVacio(*CboFin, kMensajeFuente);
  });
  AlPresionarTecla(CboTip, Qt::Key_Return, [this] { CboFin->setFocus(); });
  AlPresionarTecla(CboFin, Qt::Key_Return, [this] {
    // Return from the source goes to the first enabled list among programme, dispenser and
    // concept. With EGRESOS the dispenser is disabled and is skipped.
    for (QComboBox* c : {CboPrg, CboDsr, CboCon})
      if (c->isEnabled()) return c->setFocus();
  });
  AlPresionarTecla(CboPrg, Qt::Key_Return, [this] { (CboDsr->isEnabled() ? CboDsr : CboCon)->setFocus(); });
  AlPresionarTecla(CboDsr, Qt::Key_Return, [this] { CboPsr->setFocus(); });
  AlPresionarTecla(CboPsr, Qt::Key_Return, [this] { CboCon->setFocus(); });
  AlPresionarTecla(CboCon, Qt::Key_Return, [this] { DtpIni->setFocus(); });
  AlPresionarTecla(DtpIni, Qt::Key_Return, [this] { DtpFin->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Return, [this] { CmdGenerar->setFocus(); });
  // Backspace on a date walks the focus back one step, mirroring the Return chain.
  AlPresionarTecla(DtpIni, Qt::Key_Backspace, [this] { CboCon->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Backspace, [this] { DtpIni->setFocus(); });
}

void FrmUsoRepTra::TitularReporte() {
  TitularGrilla(*VfxTra, rt::kColumnas,
                {QStringLiteral(" SalId"), QStringLiteral(" Fecha"), QStringLiteral(" Concepto"),
                 QStringLiteral(" Tipo"), QStringLiteral(" F. / Reposición"), QStringLiteral(" Programa"),
                 QStringLiteral(" Nº Doc."), QStringLiteral(" Monto (Bs.)")});
  DimensionarGrilla(*VfxTra, rt::kColumnas, {0, 1000, 5150, 2000, 2000, 2000, 1000, 1600});
}

void FrmUsoRepTra::LlenarFiltros() {
  CargarFuentesCombo(*CboFin, false);
  CargarProgramasCombo(*CboPrg, false);
  CargarDispensadoresCombo(*CboDsr, false);
  CargarPrescriptoresCombo(*CboPsr, false);
  for (QComboBox* combo : {CboFin, CboPrg, CboDsr, CboPsr}) combo->addItem(kTodos, 0);
  CargarOpcionesCombo(*CboTip, 2, {rt::kIngresos, rt::kEgresos}, -1);
}

void FrmUsoRepTra::LimpiarResultados() {
  consulta_ = {};
  textosGenerados_.clear();
}

void FrmUsoRepTra::CboTip_Click() {
  // The type is matched by its text. For EGRESOS the dispenser and prescriber are emptied before
  // being disabled, so the header texts saved by Generar show them blank. The concepts and the
  // source are reset under llenando_, and the source's state from before the reset decides whether
  // the source-change path runs.
  const bool ingresos = CboTip->currentText() == rt::kIngresos;
  llenando_ = true;
  const bool habiaFuente = CboFin->currentIndex() >= 0;
  if (!ingresos) {
    CboDsr->setCurrentIndex(-1);
    CboPsr->setCurrentIndex(-1);
  }
  CboCon->clear();
  CboFin->setCurrentIndex(-1);
  llenando_ = false;
  for (QComboBox* c : {CboDsr, CboPsr}) {
    c->setEnabled(ingresos);
    PintarFondo(c, ingresos ? colores::Blanco : colores::SombraBoton);
  }
  // Clearing a chosen source is a change of source.
  if (habiaFuente) CboFin_Click();
}

// Refills the concepts from rt::Conceptos for the current type text and source position, leaving
// none chosen so the user must pick one.
void FrmUsoRepTra::FuenteCambiada() {
  CboCon->clear();
  CboCon->addItems(rt::Conceptos(CboTip->currentText(), PosicionFuente()));
  CboCon->setCurrentIndex(-1);
}

// Returns true at the first failing check, in this order: type, source, programme against source,
// dispenser and prescriber (income only), concept, then the period. EGRESOS therefore passes with
// the dispenser and prescriber empty.
bool FrmUsoRepTra::RechazarFiltros() {
  const bool ingresos = CboTip->currentText() == rt::kIngresos;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccione el tipo de transacción."))) return true;
  if (ValidarComboVacio(*CboFin, kMensajeFuente)) return true;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return true;
  if (ingresos && ValidarComboVacio(*CboDsr, QStringLiteral("Seleccione el dispensador."))) return true;
  if (ingresos && ValidarComboVacio(*CboPsr, QStringLiteral("Seleccione el prescriptor."))) return true;
  if (ValidarComboVacio(*CboCon, QStringLiteral("Seleccione el concepto."))) return true;
  return ValidarPeriodo(*DtpIni, *DtpFin);
}

void FrmUsoRepTra::Generar() {
  const bool ingresos = CboTip->currentText() == rt::kIngresos;
  rt::OpcionesRt o;
  o.tipo = CboTip->currentText();
  o.concepto = CboCon->currentText();
  o.posicion = PosicionFuente();
  o.programa = ProgramaElegido();
  o.dispensador = ingresos && CboDsr->currentText() != kTodos ? DatoElegido(CboDsr) : 0;
  o.prescriptor = ingresos && CboPsr->currentText() != kTodos ? DatoElegido(CboPsr) : 0;
  o.desde = DtpIni->date();
  o.hasta = DtpFin->date();

  IniciarProgreso();
  FrmOtrPrg::Pausar(50, 50);
  TitularReporte();
  // consulta_ is emptied before the statement is built, so a failed or codeless run leaves nothing
  // to export. A missing statement means the concept has no code, which the warning below reports.
  consulta_ = {};
  const std::optional<dispensacion::TextoConsulta> consulta = rt::ConsultaReporte(o);
  const bool hecho = TrabajarEnBase([&] {
    if (!consulta) return;
    consulta_ = *consulta;
    CargarGrilla(*VfxTra, consulta_.sql, rt::kColumnas, QString(), false, consulta_.valores);
  });
  // When the database work fails, the rest is skipped: no totals, no saved header texts, and the
  // buttons keep their state.
  if (!hecho) return;
  FrmOtrPrg::Instancia().Cerrar();
  if (!consulta) MostrarAdvertencia(QStringLiteral("No hay código para este concepto."));
  FrmOtrPrg::Pausar(50, 20);
  // Rows() above 1 means at least one data row under the header; only then is a totals row added
  // on the amount column.
  if (VfxTra->Rows() > 1) TotalizarReporte({}, {rt::kMonto});
  FrmOtrPrg::Pausar(50, 20);
  // Seven texts in the order Imprimir copies them into TextosReporte, from 0 to 6: type, source,
  // programme, dispenser, prescriber, concept and period.
  textosGenerados_ = {CboTip->currentText(),
                      CboFin->currentText(),
                      CboPrg->currentText(),
                      CboDsr->currentText(),
                      CboPsr->currentText(),
                      CboCon->currentText(),
                      QStringLiteral("del: %1 al: %2").arg(EscribirFechaTexto(o.desde), EscribirFechaTexto(o.hasta))};
  ColorearGrillaNormal(*VfxTra);
  VentanaBloqueada = false;
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
  VfxTra->setEnabled(true);
  FrmOtrPrg::Pausar(100, 30);
  FrmOtrPrg::Instancia().Cerrar();
  if (VfxTra->Rows() > 1)
    VfxTra->setFocus();
  else
    CboCon->setFocus();
}

void FrmUsoRepTra::AbrirDetalle(int fila) {
  // Only rows whose kind column reads rt::kSuministros open an R/R. Their key column is parsed
  // into IdRegistro before the modal opens.
  if (VfxTra->TextMatrix(fila, rt::kTipo) != rt::kSuministros) return;
  IdRegistro = VfxTra->TextMatrix(fila, rt::kClave).toLongLong();
  AbrirVentanaModal(QStringLiteral("OtrRre"));
}

void FrmUsoRepTra::Imprimir() {
  // value(i) gives an empty text for a slot never filled, e.g. before the first Generar. Slot 7
  // takes the amount of the last grid row, which is the totals row when one was added.
  for (int i = 0; i < 7; ++i) TextosReporte[size_t(i)] = textosGenerados_.value(i);
  TextosReporte[7] = VfxTra->TextMatrix(VfxTra->Rows() - 1, rt::kMonto);
  ExportarConsultaExcel(consulta_.sql, consulta_.valores, QStringLiteral("\\Reportes\\UsoRepTra.kvx"), kFilaInicial,
                        true, true, QStringLiteral("UsoRepTra"), true);
}
