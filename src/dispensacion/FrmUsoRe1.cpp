/*
 * Runs the rational-use reports in one window, each behaviour taken from the uso::ClaveUso found
 * for OpcionVentana: its family (detail, monthly or list), sources, search columns, titles and
 * queries. "&Nuevo" may ask for the source, then GenerarReporte fills the search columns, sets the
 * period for detail keys, titles the grid, runs the query and adds a totals row for monthly keys.
 * Searching rebuilds the query from the controls, marking a chosen classification in the database
 * first. The last query stays in ConsultaReporte and ValoresReporte for ExportarLista until
 * OlvidarLista clears it; generando_ tells LlenarCboBus whether a connection is already open.
 */
#include "dispensacion/FrmUsoRe1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "dispensacion/ReportesUso.h"
#include "exportar/DisenosUsoRacional.h"
#include "exportar/Exportar.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace {

const QString kTitulo = QStringLiteral("Uso Racional > Reportes");
// The totals row of the monthly reports: white bold on mid blue.
constexpr ColorVb kAzulTotales = 0xC07000;
// Handed to ExportarConsultaExcel with the key's template in ExportarLista.
constexpr int kFilaInicial = 10;

}  // namespace

QWidget* FrmUsoRe1::Abrir() { return AbrirVentanaUnica<FrmUsoRe1>(); }

// The grid, date boxes and labels are created before the connections, and Form_Load runs last on
// the finished controls. The event filter goes on the viewport, where the double clicks arrive.
FrmUsoRe1::FrmUsoRe1(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmUsoRe1"));
  VfxRep = CrearControlesLista("VfxRep");
  CrearFechasLista(9030, 3220);
  NuevaEtiqueta(this, QStringLiteral("Buscar:"), LugarTwips(120, 480, 900, 255));
  NuevaEtiqueta(this, QStringLiteral("Búsqueda Automática (F2)"), LugarTwips(13095, 480, 2115, 255));
  ConectarControlesLista();
  connect(CboBus, &QComboBox::activated, this, &FrmUsoRe1::CboBus_Click);
  VfxRep->viewport()->installEventFilter(this);
  VfxRep->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(VfxRep, &QWidget::customContextMenuRequested, this, &FrmUsoRe1::MenuGrilla);
  InstalarColoresFocoHijos();
  InstalarAyudaCeldas(VfxRep);
  Form_Load();
}

// An unknown key gives a static empty ClaveUso, so the reference stays valid; its empty clave
// gives the plain title and makes "&Nuevo" do nothing.
const uso::ClaveUso& FrmUsoRe1::Clave() const {
  static const uso::ClaveUso ninguna{};
  const uso::ClaveUso* c = uso::BuscarClaveUso(OpcionVentana);
  return c ? *c : ninguna;
}

QString FrmUsoRe1::Titulo() const { return kTitulo + QStringLiteral(" > ") + Clave().titulo; }

void FrmUsoRe1::Form_Load() {
  setWindowTitle(Clave().clave.isEmpty() ? kTitulo : Titulo());
  MostrarBanner(OpcionVentana);
  MostrarControlBusqueda(ControlColumna::Una);
  BloquearLista();
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

void FrmUsoRe1::CmdNuevo_Click() {
  // For an unknown key nothing changes, not even OpcionActual.
  const uso::ClaveUso& clave = Clave();
  if (clave.clave.isEmpty()) return;
  OpcionActual = OpcionVentana;
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // If the local database cannot be opened the click ends before the loaded state.
  if (!AbrirBaseLocal()) return;
  try {
    // Only keys with sources ask; the lists go straight to the report with FuenteReporte left as
    // it was.
    if (!clave.fuentes.isEmpty()) {
      // CodigoMenu is reset first, so unless the menu sets it to 1-4 the window leaves through
      // SalidaTemprana. Items for sources outside clave.fuentes are hidden: with sources {1, 2,
      // 4}, MnuFueFu3 goes and the menu is placed for three items.
      CodigoMenu = 0;
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
      QMenu* menu = menus.MnuFue();
      for (int k = 1; k <= 4; ++k) {
        if (!clave.fuentes.contains(k)) menus.Elemento(QStringLiteral("MnuFueFu%1").arg(k))->setVisible(false);
      }
      plataforma::MostrarMenu(menu, PosicionMenu(int(clave.fuentes.size())));
      menus.CerrarMenu();
      if (CodigoMenu < 1 || CodigoMenu > 4) {
        SalidaTemprana();
        return;
      }
      FuenteReporte = CodigoMenu;
      // Sources 1-3 index the names from 0 and 4 is written as TODAS; e.g. source 2 ends the title
      // with " (" + FinanciamientoP + ")".
      static const QString* const nombres[3] = {&FinanciamientoS, &FinanciamientoP, &FinanciamientoV};
      setWindowTitle(Titulo() + QStringLiteral(" (") +
                     (FuenteReporte == 4 ? QStringLiteral("TODAS") : *nombres[FuenteReporte - 1]) + QLatin1Char(')'));
    }
    // The flag spans the whole generation, so the column lists read on the connection already
    // open.
    generando_ = true;
    GenerarReporte();
    generando_ = false;
  } catch (const ErrorBaseDatos& e) {
    // The flag is reset on failure too, or later column lists would never open their own
    // connection; the grid is left empty under its titles and EntrarEstadoCargado still runs.
    generando_ = false;
    CerrarConexion();
    LimpiarGrilla(*VfxRep, true);
    TitularReporte();
    MostrarErrorBase(e);
  }
  EntrarEstadoCargado();
}

void FrmUsoRe1::GenerarReporte() {
  // The search columns depend on both the key and the source chosen.
  const QStringList columnas = uso::ColumnasBusqueda(OpcionVentana, FuenteReporte);
  // Each entry's item data is its position from 1.
  CboCol->blockSignals(true);
  CboCol->clear();
  for (int k = 0; k < columnas.size(); ++k) CboCol->addItem(columnas.at(k), k + 1);
  // Signals stay blocked while the list is rebuilt and left with no choice, then are let through
  // so that choosing the initial column reaches whatever listens to CboCol. E.g. columns A, B, C
  // get item data 1, 2, 3.
  CboCol->setCurrentIndex(-1);
  CboCol->blockSignals(false);
  CboCol->setCurrentIndex(uso::ColumnaInicial(OpcionVentana, ColumnaBusquedaDia));
  LimpiarGrilla(*VfxRep, true);
  // Only detail keys run on a period: the dates for GestionActual are looked up and put in the
  // date boxes before the query reads them.
  if (Clave().familia == uso::Familia::Detalle) {
    const uso::ConsultaUso periodo = uso::ConsultaPeriodoGestion(GestionActual);
    ObtenerPeriodoFechas(periodo.sql, periodo.valores);
    DtpIni->setDate(FechaInicioPeriodo);
    DtpFin->setDate(FechaFinPeriodo);
  }
  TitularReporte();
  // The first load runs unsearched, with buscando false.
  ConsultarReporte(false);
  AgregarTotales();
}

void FrmUsoRe1::TitularReporte() {
  // Titles and widths come from the key's table, each counted from its own list.
  const uso::TitulosUso t = uso::Titulos(OpcionVentana);
  TitularGrilla(*VfxRep, int(t.titulos.size()), t.titulos);
  DimensionarGrilla(*VfxRep, int(t.anchos.size()), t.anchos);
}

// Every search control is read whether shown or not; ArmarConsulta picks what the column needs.
// dato stays an empty QVariant when CboBus has no choice.
uso::BusquedaUso FrmUsoRe1::LeerBusquedaUso() const {
  uso::BusquedaUso b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
  if (CboBus->currentIndex() >= 0) b.dato = CboBus->currentData();
  b.inicio = DtpIni->date();
  b.fin = DtpFin->date();
  return b;
}

void FrmUsoRe1::ConsultarReporte(bool buscando) {
  const uso::ConsultaUso q = uso::ArmarConsulta(OpcionVentana, FuenteReporte, LeerBusquedaUso(), buscando);
  // Kept so that ExportarLista can run the same query again.
  ConsultaReporte = q.sql;
  ValoresReporte = q.valores;
  const int columnas = int(uso::Titulos(OpcionVentana).titulos.size());
  const QString vacio = uso::MensajeVacio(OpcionVentana, buscando);
  // List keys load through CargarGrilla, the detail and monthly ones through CargarGrillaReporte.
  if (Clave().familia == uso::Familia::Lista) {
    CargarGrilla(*VfxRep, q.sql, columnas, vacio, true, q.valores);
    // A prescriber or dispenser whose data are incomplete shows pink.
    if (OpcionVentana == QLatin1String("UsoRepPsr") || OpcionVentana == QLatin1String("UsoRepDsr"))
      MarcarFilasSinValor(*VfxRep, 8);
  } else {
    CargarGrillaReporte(*VfxRep, q.sql, columnas, vacio, true, q.valores);
  }
}

void FrmUsoRe1::AgregarTotales() {
  // Appends one row after the data and fills each column from kColumnaTotal to kColumnasMensual -
  // 1 with its sum: with the title and four data rows, Rows() is 5, the totals go in row 5 and
  // Rows() becomes 6. Cost keys sum numbers, the others use SumarColumnaGrillaTexto.
  if (Clave().familia != uso::Familia::Mensual) return;
  const int fila = VfxRep->Rows();
  VfxRep->SetRows(fila + 1);
  for (int c = uso::kColumnaTotal; c < uso::kColumnasMensual; ++c) {
    VfxRep->SetTextMatrix(fila, c,
                          Clave().costo ? SumarColumnaGrilla(*VfxRep, c) : SumarColumnaGrillaTexto(*VfxRep, c));
  }
  ResaltarFilaGrilla(*VfxRep, fila, colores::Blanco);
  ColorearFilaGrilla(*VfxRep, fila, kAzulTotales, true);
}

// ---- The search ---------------------------------------------------------------------------------

void FrmUsoRe1::CboCol_Click() {
  // Shows only the search control the column needs; a combo column also gets its choices.
  const QString columna = CboCol->currentText();
  switch (uso::EntradaDeColumna(columna)) {
    case uso::EntradaColumna::Combo:
      MostrarControlBusqueda(ControlColumna::Combo);
      LlenarCboBus(columna);
      break;
    case uso::EntradaColumna::Tres:
      MostrarControlBusqueda(ControlColumna::Tres);
      break;
    case uso::EntradaColumna::Fechas:
      MostrarControlBusqueda(ControlColumna::Fechas);
      break;
    case uso::EntradaColumna::Una:
      MostrarControlBusqueda(ControlColumna::Una);
      break;
  }
}

void FrmUsoRe1::LlenarCboBus(const QString& columna) {
  CboBus->clear();
  // Fixed choices need no database.
  if (columna == uso::kColumnaTipoAtencion) {
    CargarOpcionesCombo(*CboBus, int(uso::TiposAtencion().size()), uso::TiposAtencion(), -1);
    return;
  }
  if (columna == uso::kColumnaPacSum) {
    // One entry naming the two classifications last chosen, with data 0.
    CboBus->addItem(ClasificacionPaciente + QStringLiteral(" / ") + ClasificacionSuministro, 0);
    return;
  }
  // While "&Nuevo" generates, the lists read on its open connection.
  const bool abrir = !generando_;
  const auto llenar = [&] {
    if (columna == uso::kColumnaPrograma)
      CargarProgramasCombo(*CboBus, false);
    else
      CargarClasificacionesCombo(*CboBus, uso::NumeroClasificacion(uso::TipoClasificacion(columna)), false);
  };
  // Outside a generation the fill runs inside EnBaseLocal, which opens its own connection.
  if (abrir) {
    EnBaseLocal(llenar);
  } else {
    llenar();
  }
}

void FrmUsoRe1::CboBus_Click() {
  // A classification column writes its mark to the database and then searches; of the other
  // columns, only the patient-and-supply, attention type and programme columns search on a choice.
  const QString columna = CboCol->currentText();
  const QString tipo = uso::TipoClasificacion(columna);
  if (!tipo.isEmpty()) {
    const long long dato = CboBus->currentData().toLongLong();
    // The separator line marks nothing and searches nothing.
    if (dato == 0) return;
    // Patient types are cleared and marked in one transaction; other types go through
    // MarcarSoloGrupo.
    const ResultadoBase hecho = EnBaseLocal([&] {
      if (tipo == QLatin1String("PAC")) {
        // Patients have classifications only: cleared and marked together.
        Transaccion t;
        LimpiarClasificacion(tipo);
        MarcarClasificacion(int(dato), tipo);
        t.Confirmar();
      } else {
        MarcarSoloGrupo(dato, tipo);
      }
    });
    // A failed write keeps the previous names and runs no search.
    if (!hecho) return;
    // The names kept here feed the single entry of the patient-and-supply column.
    if (tipo == QLatin1String("SUM")) ClasificacionSuministro = CboBus->currentText();
    if (tipo == QLatin1String("PAC")) ClasificacionPaciente = CboBus->currentText();
    CmdBuscar_Click();
    return;
  }
  if (columna == uso::kColumnaPacSum || columna == uso::kColumnaTipoAtencion || columna == uso::kColumnaPrograma)
    CmdBuscar_Click();
}

void FrmUsoRe1::CmdBuscar_Click() {
  // No columns means no report has been generated yet.
  if (CboCol->count() == 0) return;
  // buscando is true here, so the query takes the search controls into account.
  const ResultadoBase hecho = EnBaseLocal([this] {
    TitularReporte();
    ConsultarReporte(true);
    AgregarTotales();
  });
  // A failed query leaves the grid empty under its titles.
  if (hecho.Fallo()) {
    LimpiarGrilla(*VfxRep, true);
    TitularReporte();
  }
}

// ---- The grid -----------------------------------------------------------------------------------

bool FrmUsoRe1::eventFilter(QObject* objeto, QEvent* evento) {
  // Double click: the row clicked, the column under the pointer.
  if (objeto == VfxRep->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
    // The double click is consumed even off a cell; SetRow makes the clicked row current before
    // DobleClic reads it.
    const QModelIndex celda = VfxRep->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
    if (celda.isValid()) {
      VfxRep->SetRow(celda.row());
      DobleClic(celda.row(), celda.column());
    }
    return true;
  }
  return VentanaListaReporte::eventFilter(objeto, evento);
}

void FrmUsoRe1::DobleClic(int fila, int columna) {
  // Row 0 is the title row.
  if (fila < 1 || fila >= VfxRep->Rows()) return;
  // A key with a document column opens that document in OtrRre; otherwise only UsoRepGatPac
  // reacts.
  const int documento = uso::ColumnaDocumento(OpcionVentana);
  if (documento >= 0) {
    bool numero = false;
    // toLongLong sets numero false for an empty or non-numeric cell.
    const long long id = VfxRep->TextMatrix(fila, documento).toLongLong(&numero);
    // An empty grid or key cell opens nothing.
    if (!numero || id <= 0) return;
    IdRegistro = id;
    AbrirVentanaModal(QStringLiteral("OtrRre"));
    return;
  }
  if (OpcionVentana != QLatin1String("UsoRepGatPac")) return;
  // Nothing on the totals row, nor on a cell that holds no number.
  if (fila == VfxRep->Rows() - 1 || columna < uso::kColumnaTotal) return;
  bool numero = false;
  VfxRep->TextMatrix(fila, columna).toDouble(&numero);
  if (!numero) return;
  // The attentions list receives its arguments through TextosReporte: [2] is the column's offset
  // from kColumnaTotal, so column kColumnaTotal + 3 gives "3"; [4] is the programme searched, or
  // "0".
  ListaReferencia = QStringLiteral("ListaAtencionesPorPacienteMes");
  IdRegistro = VfxRep->TextMatrix(fila, 0).toLongLong();
  TextosReporte[0] = VfxRep->TextMatrix(fila, 4);
  TextosReporte[1] = VfxRep->TextMatrix(fila, 1) + QLatin1Char(' ') + VfxRep->TextMatrix(fila, 2);
  TextosReporte[2] = QString::number(columna - uso::kColumnaTotal);
  TextosReporte[3] = QString::number(FuenteReporte);
  const bool programa = CboCol->currentText() == uso::kColumnaPrograma && CboBus->currentIndex() >= 0;
  TextosReporte[4] = programa ? QString::number(CboBus->currentData().toLongLong()) : QStringLiteral("0");
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

void FrmUsoRe1::MenuGrilla(const QPoint& punto) {
  ContextoMenu = QStringLiteral("Grilla");
  // Cleared each time so no text from another family lingers. Both counts are one less than the
  // grid's own; a monthly report's row count includes its totals row.
  TextosMenu.fill(QString());
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(VfxRep->Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(VfxRep->Cols() - 1);
  if (Clave().familia == uso::Familia::Detalle) {
    TextosMenu[11] = QStringLiteral("DobleClic");
    TextosMenu[12] = QStringLiteral("UnaColumna");
    TextosMenu[13] = QStringLiteral("Cualquiera");
  } else if (OpcionVentana == QLatin1String("UsoRepGatPac")) {
    TextosMenu[11] = QStringLiteral("DobleClic");
    TextosMenu[12] = QStringLiteral("DosColumnas");
    TextosMenu[13] = QStringLiteral("Total");
    TextosMenu[14] = QStringLiteral("Ene - Dic");
  } else if (OpcionVentana == QLatin1String("UsoRepPsr") || OpcionVentana == QLatin1String("UsoRepDsr")) {
    TextosMenu[3] = QStringLiteral("DosColores");
    TextosMenu[4] = QStringLiteral("Blanco: (Datos Completos)");
    TextosMenu[5] = QStringLiteral("Rosado: (Datos Incompletos)");
  }
  // Shown at the click point, mapped from the viewport to the screen.
  FrmOtrMnuVar::MostrarMenuGrilla(VfxRep->viewport()->mapToGlobal(punto));
}

// ---- Printing and cancelling -----------------------------------------------------------------------

void FrmUsoRe1::ExportarLista() {
  // TextosReporte[1] names the source and [0] the classification when the column is one; other
  // columns leave [0] empty.
  const QString columna = CboCol->currentText();
  TextosReporte[0].clear();
  switch (FuenteReporte) {
    case 1:
      TextosReporte[1] = FinanciamientoS;
      break;
    case 2:
      // The programme searched by, then the source.
      TextosReporte[1] = columna == uso::kColumnaPrograma && CboBus->isVisibleTo(this)
                             ? CboBus->currentText() + QStringLiteral(" (") + FinanciamientoP + QLatin1Char(')')
                             : FinanciamientoP;
      break;
    case 3:
      TextosReporte[1] = FinanciamientoV;
      break;
    case 4:
      TextosReporte[1] = QStringLiteral("TODAS");
      break;
    default:
      break;
  }
  if (!uso::TipoClasificacion(columna).isEmpty()) TextosReporte[0] = CboBus->currentText();
  // The template is named after the key, e.g. \Reportes\UsoRepPsr.kvx.
  const QString plantilla = QStringLiteral("\\Reportes\\") + OpcionVentana + QStringLiteral(".kvx");
  try {
    // The designs are registered before the saved query runs again; a database error is shown and
    // nothing else happens.
    UnidadTrabajo::Ejecutar([&] {
      exportar::RegistrarDisenosUsoRacional();
      ExportarConsultaExcel(ConsultaReporte, ValoresReporte, plantilla, kFilaInicial, true, true, Clave().reporte,
                            false);
    });
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
}

void FrmUsoRe1::OlvidarLista() {
  // With both cleared, the last report's query no longer remains for ExportarLista.
  ConsultaReporte.clear();
  ValoresReporte.clear();
}
