/*
 * Builds the grouped-attentions (RAA) report on the shared report window: filters, a grid with six
 * column switches, and two distinct counts beside it. Generar collects the filters into
 * OpcionesRaa and runs the report, patient and attention queries in one database block while
 * advancing the progress window. It then numbers the rows, adds the totals row and keeps the
 * options and the filter texts. AbrirDetalle and Imprimir read those kept texts rather than the
 * current filters. LimpiarResultados empties them, which AbrirDetalle and AyudaFila take as "not
 * generated".
 */
#include "dispensacion/FrmUsoRepRaa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "interfaz/Ayudas.h"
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

namespace raa = dispensacion::raa;

namespace {

// Appended to the source and programme lists with data 0.
const QString kTodos = QStringLiteral("TODOS");
constexpr int kFilaInicial = 13;
// "Atenciones" beside the supplies cost, and without it.
constexpr int kAnchoAtencionesConSum = 5270;
// The difference between the two widths, 1400, is the width of the supplies column, so the row
// width stays the same when that column is toggled.
constexpr int kAnchoAtencionesSinSum = 6670;

}  // namespace

// The base creates the grid named "VfxRaa"; VfxRaa points at it. The controls must exist before
// CrearMarco and ConectarColumnas use them.
FrmUsoRepRaa::FrmUsoRepRaa(QWidget* padre)
    : VentanaReporteUso(QStringLiteral("Uso Racional > Reportes > Reporte de Atenciones Agrupadas (RAA)"), "VfxRaa",
                        padre) {
  setObjectName(QStringLiteral("FrmUsoRepRaa"));
  VfxRaa = &Reporte();
  CrearControles();
  CrearMarco(1230, 7050);
  ConectarColumnas();
  InstalarColoresFocoHijos({TxtPac, TxtAte});
}

QWidget* FrmUsoRepRaa::Abrir() { return AbrirVentanaUnica<FrmUsoRepRaa>(); }

QList<QComboBox*> FrmUsoRepRaa::Filtros() const { return {CboFin, CboPrg, CboTip}; }

// Positions are in twips, converted by LugarTwips.
void FrmUsoRepRaa::CrearControles() {
  NuevaEtiqueta(this, QStringLiteral("Reporte de Atenciones Agrupadas (RAA)"), LugarTwips(120, 60, 9000, 330), 1.3);
  CboFin = NuevaLista(QStringLiteral("Fuente de Reposición:"), 120, "CboFin", QRect(2150, 450, 4800, 315));
  CboPrg = NuevaLista(QStringLiteral("Programa de Salud:"), 7200, "CboPrg", QRect(9150, 450, 5985, 315));
  CboTip = NuevaLista(QStringLiteral("Tipo de Atención:"), 120, "CboTip", QRect(2150, 810, 2800, 315));
  UbicarPeriodo(QStringLiteral("Periodo de Atenciones:"), 5200, 7550, 810, 400);
  CmdGenerar = NuevoBoton(this, "CmdGenerar", QStringLiteral("&Generar"), LugarTwips(13635, 780, 1500, 375));
  CmdGenerar->setToolTip(QStringLiteral("Generar información de atenciones realizadas."));

  NuevaEtiqueta(this, QStringLiteral("Nº de Pacientes:"), LugarTwips(120, 8400, 1800, 255));
  TxtPac = NuevaCajaLectura(this, "TxtPac", LugarTwips(1950, 8370, 1200, 315));
  NuevaEtiqueta(this, QStringLiteral("Nº de Diagnósticos:"), LugarTwips(3450, 8400, 2100, 255));
  TxtAte = NuevaCajaLectura(this, "TxtAte", LugarTwips(5550, 8370, 1200, 315));
  for (QLineEdit* caja : {TxtPac, TxtAte}) caja->setAlignment(Qt::AlignCenter);

  // One entry per column switch: where its pointer goes, its object name, caption and column help.
  struct Casilla {
    QCheckBox** casilla;
    const char* nombre;
    const char* texto;
    const char* ayuda;
  };
  const Casilla casillas[] = {
      {&ChkCod, "ChkCod", "Cod", "COD"},
      {&ChkAte, "ChkAte", "Ate", "Mostrar/Ocultar Columna (Atenciones)."},
      {&ChkNro, "ChkNro", "Nro", "Mostrar/Ocultar Columna (Número de atenciones)."},
      {&ChkCos, "ChkCos", "C./Uni", "UNI"},
      {&ChkTot, "ChkTot", "C./Tot", "CTO"},
      {&ChkSum, "ChkSum", "C./Sum", "CSU"},
  };
  // Six boxes at 1050-twip steps start at x = 120, 1170, 2220, 3270, 4320 and 5370.
  int x = 120;
  for (const Casilla& c : casillas) {
    *c.casilla = new QCheckBox(QString::fromLatin1(c.texto), this);
    (*c.casilla)->setObjectName(QLatin1String(c.nombre));
    (*c.casilla)->setGeometry(LugarTwips(x, 8890, 1000, 255));
    (*c.casilla)->setChecked(c.casilla != &ChkSum);
    MostrarAyudaColumna(*c.casilla, QString::fromUtf8(c.ayuda));
    x += 1050;
  }
  setTabOrder(CmdNuevo, CboFin);
}

void FrmUsoRepRaa::ConectarColumnas() {
  // Four switches restore a fixed width when showing their column; Atenciones and the supplies
  // column need special handling below.
  const struct {
    QCheckBox* casilla;
    int columna;
    int ancho;
  } columnas[] = {{ChkCod, raa::kCodigo, 900},
                  {ChkNro, raa::kNroAtenciones, 850},
                  {ChkCos, raa::kCostoUnitario, 1000},
                  {ChkTot, raa::kCostoTotal, 1400}};
  for (const auto& c : columnas)
    connect(c.casilla, &QCheckBox::clicked, this,
            [this, c] { MostrarOcultarColumna(*c.casilla, *VfxRaa, c.columna, c.ancho); });
  connect(ChkAte, &QCheckBox::clicked, this,
          [this] { MostrarOcultarColumna(*ChkAte, *VfxRaa, raa::kAtenciones, ChkSum->isChecked() ? 5680 : 7080); });
  connect(ChkSum, &QCheckBox::clicked, this, [this] {
    MostrarOcultarColumna(*ChkSum, *VfxRaa, raa::kCostoSuministros, 1400);
    // After the supplies column is shown or hidden, Atenciones is resized to match.
    VfxRaa->SetColWidth(raa::kAtenciones, ChkSum->isChecked() ? kAnchoAtencionesConSum : kAnchoAtencionesSinSum);
  });
  // Return skips the programme list when it is disabled.
  AlPresionarTecla(CboFin, Qt::Key_Return, [this] { (CboPrg->isEnabled() ? CboPrg : CboTip)->setFocus(); });
  AlPresionarTecla(CboPrg, Qt::Key_Return, [this] { CboTip->setFocus(); });
  AlPresionarTecla(CboTip, Qt::Key_Return, [this] { DtpIni->setFocus(); });
  AlPresionarTecla(DtpIni, Qt::Key_Return, [this] { DtpFin->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Return, [this] { CmdGenerar->setFocus(); });
  // Backspace in a date moves focus back one step.
  AlPresionarTecla(DtpIni, Qt::Key_Backspace, [this] { CboTip->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Backspace, [this] { DtpIni->setFocus(); });
}

void FrmUsoRepRaa::TitularReporte() {
  TitularGrilla(*VfxRaa, raa::kColumnas,
                {QStringLiteral("Id"), QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Atenciones"),
                 QStringLiteral("Nro de A."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                 QStringLiteral("C./Suministros"), QStringLiteral("FinId"), QStringLiteral("PrgId")});
  // Id, supplies cost, FinId and PrgId start at width 0; Id, FinId and PrgId are read by
  // AbrirDetalle.
  DimensionarGrilla(*VfxRaa, raa::kColumnas, {0, 550, 900, 9900, 1000, 1000, 1400, 0, 0, 0});
}

void FrmUsoRepRaa::LlenarFiltros() {
  CargarFuentesCombo(*CboFin, false);
  CargarProgramasCombo(*CboPrg, false);
  CboFin->addItem(kTodos, 0);
  CboPrg->addItem(kTodos, 0);
  CargarOpcionesCombo(*CboTip, 6, raa::TiposAtencion(), -1);
}

void FrmUsoRepRaa::HabilitarColumnas(bool habilitar) {
  for (QCheckBox* c : {ChkCod, ChkAte, ChkNro, ChkCos, ChkTot, ChkSum}) c->setEnabled(habilitar);
}

QList<QWidget*> FrmUsoRepRaa::Resultados() const { return {TxtPac, TxtAte}; }

// Clearing the kept texts marks the report as not generated for AbrirDetalle and AyudaFila.
void FrmUsoRepRaa::LimpiarResultados() {
  TxtPac->clear();
  TxtAte->clear();
  textosGenerados_.clear();
}

// Returns true to reject. The checks run in order and stop at the first that fails.
bool FrmUsoRepRaa::RechazarFiltros() {
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return true;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return true;
  if (ValidarComboVacio(*CboTip, QStringLiteral("Seleccione el tipo de atención."))) return true;
  return ValidarPeriodo(*DtpIni, *DtpFin);
}

void FrmUsoRepRaa::Generar() {
  // Titles are reset before the new rows are loaded.
  TitularReporte();
  raa::OpcionesRaa o;
  o.posicion = PosicionFuente();
  o.programa = ProgramaElegido();
  o.tipo = raa::CodigoTipo(CboTip->currentText());
  o.desde = DtpIni->date();
  o.hasta = DtpFin->date();

  IniciarProgreso();
  FrmOtrPrg::Pausar(100, 30);
  // TrabajarEnBase returns false when the block fails; Generar then stops with no totals and keeps
  // no options.
  const bool hecho = TrabajarEnBase([&] {
    const dispensacion::TextoConsulta reporte = raa::ConsultaReporte(o);
    CargarGrilla(*VfxRaa, reporte.sql, raa::kColumnas, QString(), false, reporte.valores);
    // Applied to the loaded rows before any counts or totals.
    raa::AjustarCostoTotal(*VfxRaa);
    FrmOtrPrg::Pausar(VfxRaa->Rows(), 30);
    const dispensacion::TextoConsulta pacientes = raa::ConsultaPacientes(o);
    // ContarRegistrosConsulta leaves its count in NumeroRegistros, read on the next line before
    // the second count overwrites it.
    ContarRegistrosConsulta(pacientes.sql, pacientes.valores);
    TxtPac->setText(QString::number(NumeroRegistros));
    FrmOtrPrg::Pausar(VfxRaa->Rows(), 20);
    const dispensacion::TextoConsulta atenciones = raa::ConsultaAtenciones(o);
    ContarRegistrosConsulta(atenciones.sql, atenciones.valores);
    TxtAte->setText(QString::number(NumeroRegistros));
  });
  if (!hecho) return;
  NumerarFilasGrilla(*VfxRaa, raa::kNumero);
  FrmOtrPrg::Pausar(VfxRaa->Rows(), 10);
  // Row 0 holds the titles, so totals are added only when at least one data row came back.
  if (VfxRaa->Rows() > 1) TotalizarReporte({raa::kNroAtenciones}, {raa::kCostoTotal, raa::kCostoSuministros});
  // Kept only after a successful run.
  generado_ = o;
  // Indices 0 to 4 are source, programme, type, start date and end date. AbrirDetalle reads 2 to
  // 4; Imprimir reads all five.
  textosGenerados_ = {CboFin->currentText(), CboPrg->currentText(), CboTip->currentText(), EscribirFechaTexto(o.desde),
                      EscribirFechaTexto(o.hasta)};
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
  FrmOtrPrg::Pausar(VfxRaa->Rows(), 30);
  FrmOtrPrg::Instancia().Cerrar();
  VfxRaa->setFocus();
}

QString FrmUsoRepRaa::AyudaFila(int fila, int) const {
  // Once a report is kept, the last row is the totals row.
  if (fila == VfxRaa->Rows() - 1 && !textosGenerados_.isEmpty()) return QStringLiteral("TOTAL");
  return VfxRaa->TextMatrix(fila, raa::kCodigo) + QStringLiteral(", ") + VfxRaa->TextMatrix(fila, raa::kAtenciones);
}

void FrmUsoRepRaa::AbrirDetalle(int fila) {
  if (textosGenerados_.isEmpty()) return;
  // Rows with no attentions or no Id, such as the totals row, open nothing.
  if (VfxRaa->TextMatrix(fila, raa::kNroAtenciones).toDouble() <= 0 ||
      VfxRaa->TextMatrix(fila, raa::kId).toLongLong() <= 0)
    return;
  // The modal list reads ListaReferencia, IdRegistro and slots 0 to 6 set here.
  ListaReferencia = QStringLiteral("ListaPacientesPorAtencionPeriodo");
  IdRegistro = VfxRaa->TextMatrix(fila, raa::kId).toLongLong();
  TextosReporte[0] = VfxRaa->TextMatrix(fila, raa::kCodigo);
  TextosReporte[1] = VfxRaa->TextMatrix(fila, raa::kAtenciones);
  TextosReporte[2] = VfxRaa->TextMatrix(fila, raa::kFinId);
  TextosReporte[3] = VfxRaa->TextMatrix(fila, raa::kPrgId);
  // The type and period the row was generated with.
  TextosReporte[4] = textosGenerados_.at(2);
  TextosReporte[5] = textosGenerados_.at(3);
  TextosReporte[6] = textosGenerados_.at(4);
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

void FrmUsoRepRaa::Imprimir() {
  // The index of the last row, which holds the totals after Generar.
  const int total = VfxRaa->Rows() - 1;
  TextosReporte[0] = textosGenerados_.value(0);
  TextosReporte[1] = textosGenerados_.value(1);
  TextosReporte[2] = textosGenerados_.value(2);
  // The period is printed as start and end joined by " - ".
  TextosReporte[3] = textosGenerados_.value(3) + QStringLiteral(" - ") + textosGenerados_.value(4);
  TextosReporte[4] = TxtPac->text();
  TextosReporte[5] = TxtAte->text();
  TextosReporte[6] = VfxRaa->TextMatrix(total, raa::kNroAtenciones);
  TextosReporte[7] = VfxRaa->TextMatrix(total, raa::kCostoTotal);
  TextosReporte[8] = VfxRaa->TextMatrix(total, raa::kCostoSuministros);
  // The totals row stays in the grid: the layout leaves it out of the sheet.
  const bool conSum = ChkSum->isChecked();
  int fila = kFilaInicial;
  ExportarGrillaReporte(
      *VfxRaa, conSum ? QStringLiteral("\\Reportes\\UsoRepRaaSum.kvx") : QStringLiteral("\\Reportes\\UsoRepRaa.kvx"),
      fila, true, conSum ? QStringLiteral("UsoRepRaaSum") : QStringLiteral("UsoRepRaa"), !conSum);
}
