/*
 * A single report viewer that shows one saved report at a time. The key in OpcionVentana decides
 * its class, title, search columns, popup legend and export layout. Abrir and the QPointer allow
 * only one instance. Each Cargar method clears the grids through IniciarCarga, sets the report key
 * and its months, and lets TerminarCarga write the header, run the first query and unlock the
 * window. The query kept in ConsultaReporte is reused by the export. totalesValorados_ tracks
 * whether the grid holds the extra totals row that the valued view adds, so the valued view,
 * search and export stay consistent.
 */
#include "informes/FrmDudRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/CriteriosBusqueda.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "exportar/Exportar.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

using visor::Clase;

namespace {

// A QPointer clears itself when the window is destroyed, so after closing, Abrir builds a new
// viewer instead of pointing to a dead one.
QPointer<FrmDudRep> visorAbierto;

// The captions and banners of the keys the window opens under.
struct AperturaClave {
  const char* clave;
  const char* titulo;
};

// Form_Load compares the window's key against these. Any other key keeps the generic title and
// shows no banner.
constexpr AperturaClave kAperturas[] = {
    {"DudRepImm", "ZUZU > Reportes > Informe Mensual de Movimiento (IMM)"},
    {"DudRepRps", "ZUZU > Reportes > Reporte de Servicios Establecidos (REPES)"},
    {"DudRepCpt", "ZUZU > Reportes > Consolidado de Pedido Trimestral (CPT)"},
    {"DudRepImf", "ZUZU > Reportes > IMM por F. / Reposición (IMM-F)"},
    {"DudRepCpf", "ZUZU > Reportes > CPT por F. / Reposición (CPT-F)"},
};

// The list of saved reports "&Nuevo" opens for a key.
QString ListaDeClave(const QString& clave) {
  // The three base reports match by exact key. Source-specific keys match by class, so every key
  // that ClaseDeClave maps to Imf or Cpf opens the same list.
  if (clave == visor::kClaveImm) return QStringLiteral("OtrLisImm");
  if (clave == visor::kClaveRps) return QStringLiteral("OtrLisRps");
  if (clave == visor::kClaveCpt) return QStringLiteral("OtrLisCpt");
  if (visor::ClaseDeClave(clave) == Clase::Imf) return QStringLiteral("OtrLisImf");
  if (visor::ClaseDeClave(clave) == Clase::Cpf) return QStringLiteral("OtrLisCpf");
  return QString();
}

}  // namespace

// Returns the open viewer, or null when none is open.
VisorInformesGuardados* VisorInformesAbierto() { return FrmDudRep::Abierta(); }

QWidget* FrmDudRep::Abrir() {
  // A second request brings the existing viewer to the front and returns null, so the caller has
  // no new window to show.
  if (visorAbierto) {
    visorAbierto->TraerAlFrente();
    return nullptr;
  }
  return new FrmDudRep;
}

FrmDudRep* FrmDudRep::Abierta() { return visorAbierto.data(); }

FrmDudRep::FrmDudRep(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmDudRep"));
  // Registered in the constructor, so a viewer built any other way is also the one Abrir and
  // Abierta find.
  visorAbierto = this;
  // The client area of 15210 × 9435 twips.
  resize(Pixeles(15210), Pixeles(9435));
  VfxRep = CrearControlesLista("VfxRep");
  // The header grid above the search row, which sits lower than in a list.
  VfxCab = NuevaGrilla(this, "VfxCab", LugarTwips(75, 465, 15060, 1530));
  // The search row is moved down to 2070 twips to make room for the header grid above it.
  CboCol->setGeometry(LugarTwips(1050, 2070, 4730, 315));
  TxtBus->setGeometry(LugarTwips(5790, 2070, 6450, 315));
  CboBus->setGeometry(LugarTwips(5790, 2070, 6450, 315));
  TxtBu1->setGeometry(LugarTwips(5790, 2070, 2150, 315));
  TxtBu2->setGeometry(LugarTwips(7930, 2070, 2150, 315));
  TxtBu3->setGeometry(LugarTwips(10080, 2070, 2160, 315));
  CmdBuscar->setGeometry(LugarTwips(12255, 2070, 495, 315));
  ChkBus->setGeometry(LugarTwips(12885, 2130, 195, 195));
  VfxRep->setGeometry(LugarTwips(75, 2460, 15060, 6165));
  // The lists' grouping has no place in a report.
  ChkAgr->hide();
  ChkOpt = new QCheckBox(QStringLiteral("Opciones"), this);
  ChkOpt->setObjectName(QStringLiteral("ChkOpt"));
  ChkOpt->setGeometry(LugarTwips(140, 8900, 5355, 255));
  // Tab order goes from the header grid into the search column list, then from the report grid
  // through the options box to printing.
  setTabOrder(VfxCab, CboCol);
  setTabOrder(VfxRep, ChkOpt);
  setTabOrder(ChkOpt, CmdImprimir);

  ConectarControlesLista();
  connect(CboBus, &QComboBox::activated, this, &FrmDudRep::CboBus_Click);
  connect(ChkOpt, &QCheckBox::toggled, this, &FrmDudRep::ChkOpt_Click);
  MarcoInforme::InstalarDobleClic(VfxRep, [this](int columna) { VfxRep_DblClick(columna); });
  // The filter lets F2 and Enter on the header grid jump to the search row; see eventFilter.
  VfxCab->installEventFilter(this);
  AlEvento(VfxCab, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxCab); });
  // The header grid's popup has its counts; the report grid's the legend of
  // the report on show.
  MarcoInforme::InstalarMenu(VfxCab, {});
  // The legend is read again each time the popup opens, so it follows whatever report is on show.
  MarcoInforme::InstalarMenuSegun(VfxRep, [this] { return visor::LeyendaMenuReporte(OpcionVentana); });
  // The header grid explains its values; the report grid its rows and columns.
  InstalarAyudaGrilla(VfxCab, [this](int fila, int columna) {
    // Row 0 and negative positions give no tooltip; other cells repeat their own text, since the
    // header values can be wider than the grid.
    return fila >= 1 && columna >= 0 ? VfxCab->TextMatrix(fila, columna) : QString();
  });
  InstalarAyudaGrilla(
      VfxRep, [this](int fila, int columna) { return visor::AyudaReporte(OpcionVentana, *VfxRep, fila, columna); });

  InstalarColoresFocoHijos();
  // Called last because it hides and locks controls that must already exist.
  Form_Load();
}

FrmDudRep::~FrmDudRep() = default;

// Recomputed from the key on every call, so changing OpcionVentana also changes the class.
Clase FrmDudRep::ClaseActual() const { return visor::ClaseDeClave(OpcionVentana); }

// ---- Opening and the two states ---------------------------------------------------------------

void FrmDudRep::Form_Load() {
  // Takes the global key the window was opened under. The loaders call this again when a report is
  // handed over, which re-titles the window.
  OpcionVentana = OpcionActual;
  setWindowTitle(QStringLiteral("ZUZU > Reportes"));
  for (const AperturaClave& a : kAperturas) {
    if (OpcionVentana == QLatin1String(a.clave)) {
      setWindowTitle(QString::fromUtf8(a.titulo));
      MostrarBanner(OpcionVentana);
    }
  }
  ColorearGrillaBloqueada(*VfxCab);
  // The locked look, with the one search box until a column is chosen.
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  // The window starts locked with the header grid disabled, and the options box stays hidden until
  // an F.-report load shows it.
  BloquearLista();
  VfxCab->setEnabled(false);
  ChkOpt->hide();
  HabilitarOpciones(false);
}

void FrmDudRep::HabilitarOpciones(bool habilitar) {
  ChkBus->setEnabled(habilitar);
  ChkOpt->setEnabled(habilitar);
}

void FrmDudRep::HabilitarVentana() {
  EntrarEstadoCargado();
  ColorearGrillaNormal(*VfxCab);
  VfxCab->setEnabled(true);
  HabilitarOpciones(true);
}

void FrmDudRep::LimpiarBusquedaVisor() {
  // The typed-search flag is cleared together with the search fields.
  BusquedaTecleada = false;
  LimpiarBusqueda();
}

void FrmDudRep::PrepararCabecera() { PrepararGrillaResumen(*VfxCab, 3000, 11750); }

void FrmDudRep::CmdCancelar_Click() {
  // While a handed-over report is loading, Cancelar gives the caller its key back and closes. A
  // locked window closes through the profile menu instead.
  if (VentanaBloqueada || CargandoRegistro) {
    if (CargandoRegistro) {
      // A report handed over by F5: the caller gets its key back.
      CargandoRegistro = false;
      OpcionActual = ClaveAnterior;
      CerrarVentana();
    } else {
      CerrarConPerfilMenu();
    }
    return;
  }
  BusquedaTecleada = false;
  // A source-specific key is reduced to its key without the source, both globally and in the
  // window, so a later "&Nuevo" starts from the key without a source.
  const QString sinFuente = visor::ClaveSinFuente(OpcionVentana);
  if (sinFuente != OpcionVentana) {
    OpcionActual = sinFuente;
    OpcionVentana = sinFuente;
  }
  ChkOpt->setChecked(false);
  LimpiarBusquedaVisor();
  LimpiarGrilla(*VfxCab, false);
  LimpiarGrilla(*VfxRep, false);
  // The totals flag and the stored query are cleared so nothing from the closed report is
  // exported.
  totalesValorados_ = false;
  ConsultaReporte = {};
  ColorearGrillaBloqueada(*VfxCab);
  BloquearLista();
  VfxCab->setEnabled(false);
  HabilitarOpciones(false);
}

// ---- The loaders -------------------------------------------------------------------------------

void FrmDudRep::IniciarCarga() {
  LimpiarGrilla(*VfxCab, true);
  LimpiarGrilla(*VfxRep, true);
  // The grids are rebuilt without a totals row, so the flag has to go back to false with them.
  totalesValorados_ = false;
  PrepararCabecera();
  visor::PrepararReporte(*VfxRep, ClaseActual());
  LimpiarBusquedaVisor();
}

void FrmDudRep::TerminarCarga(const visor::FilasCabecera& cabecera) {
  visor::EscribirCabecera(*VfxCab, cabecera);
  const QStringList columnas = visor::ColumnasBusqueda(ClaseActual());
  // The search column list is refilled for the current class on every load.
  CargarOpcionesCombo(*CboCol, int(columnas.size()), columnas, 1);
  if (AbrirBaseLocal()) {
    try {
      // A failing first query is reported, but the connection is still closed and the window still
      // enabled.
      Consultar(false);
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
    }
    CerrarConexion();
  }
  HabilitarVentana();
}

void FrmDudRep::Consultar(bool busqueda) {
  TextosBusqueda b;
  LeerBusqueda(b);
  // Without a search the report is queried unfiltered. The query is kept so the export can run it
  // again.
  ConsultaReporte = visor::ConsultarReporte(*VfxRep, OpcionVentana, IdReporte, busqueda ? &b : nullptr);
  if (ClaseActual() != Clase::Rps) return;
  // Only the services report gets its two counts written into header rows 1 and 2, plus an
  // appended totals row that the export reads.
  const QPair<QString, QString> cuentas = visor::ContarServicios(*VfxRep);
  VfxCab->SetTextMatrix(1, 1, cuentas.first);
  VfxCab->SetTextMatrix(2, 1, cuentas.second);
  visor::TotalizarServicios(*VfxRep);
}

void FrmDudRep::CargarImm(long long id, int mes, const QString& nombreMes) {
  // For a handed-over report, the previous key is kept for Cancelar and the window is re-titled
  // under this report's key.
  if (CargandoRegistro) {
    ClaveAnterior = OpcionVentana;
    OpcionActual = visor::kClaveImm;
    Form_Load();
  }
  IniciarCarga();
  // The key is set after IniciarCarga and before TerminarCarga, whose first query reads it.
  IdReporte = id;
  MesInforme = mes;
  TerminarCarga(visor::CabeceraImm(nombreMes));
}

void FrmDudRep::CargarRps(long long id, int mes, const QString& nombreMes) {
  if (CargandoRegistro) {
    ClaveAnterior = OpcionVentana;
    OpcionActual = visor::kClaveRps;
    Form_Load();
  }
  IniciarCarga();
  IdReporte = id;
  MesInforme = mes;
  TerminarCarga(visor::CabeceraRps(nombreMes));
}

void FrmDudRep::CargarCpt(long long id, int trimestre, const QString& nombreTrimestre, const QString& maximo,
                          const QString& minimo) {
  if (CargandoRegistro) {
    ClaveAnterior = OpcionVentana;
    OpcionActual = visor::kClaveCpt;
    Form_Load();
  }
  IniciarCarga();
  IdReporte = id;
  // The three months of the quarter, kept for the drill-down context.
  const std::array<int, 3> meses = visor::MesesTrimestre(trimestre);
  MesTrimestre1 = meses[0];
  MesTrimestre2 = meses[1];
  MesTrimestre3 = meses[2];
  TerminarCarga(visor::CabeceraCpt(trimestre, nombreTrimestre, maximo, minimo, GestionActual));
}

void FrmDudRep::CargarImf(long long id, int mes, const QString& nombreMes, const QString& nombreFuente, int fuente,
                          int programa) {
  // These loads take the global key directly and do not keep a previous key, unlike the three base
  // loads.
  OpcionVentana = OpcionActual;
  IniciarCarga();
  IdReporte = id;
  IdFuenteReporte = fuente;
  IdProgramaReporte = programa;
  MesInforme = mes;
  TerminarCarga(visor::CabeceraImf(nombreMes, nombreFuente));
  // Only these two loads show the options box, relabelled as the valued view.
  ChkOpt->setText(QStringLiteral("Valorizado"));
  ChkOpt->show();
}

void FrmDudRep::CargarCpf(long long id, int trimestre, const QString& nombreTrimestre, const QString& nombreFuente,
                          const QString& maximo, const QString& minimo, int fuente, int programa) {
  OpcionVentana = OpcionActual;
  IniciarCarga();
  IdReporte = id;
  IdFuenteReporte = fuente;
  IdProgramaReporte = programa;
  const std::array<int, 3> meses = visor::MesesTrimestre(trimestre);
  MesTrimestre1 = meses[0];
  MesTrimestre2 = meses[1];
  MesTrimestre3 = meses[2];
  TerminarCarga(visor::CabeceraCpf(trimestre, nombreTrimestre, nombreFuente, maximo, minimo, GestionActual));
  ChkOpt->setText(QStringLiteral("Valorizado"));
  ChkOpt->show();
}

// ---- The search --------------------------------------------------------------------------------

void FrmDudRep::CboCol_Click() {
  const QString columna = CboCol->currentText();
  const int tipo = visor::TipoClasificacionColumna(columna);
  // A classification column gets the list of classifications; a supply column gets three boxes;
  // any other column gets a single box.
  MostrarControlBusqueda(tipo != 0                                          ? ControlColumna::Combo
                         : columna.startsWith(QStringLiteral("Suministro")) ? ControlColumna::Tres
                                                                            : ControlColumna::Una,
                         [&] { CargarClasificacionesCombo(*CboBus, tipo, true); });
  // Changing the column drops the valued view.
  ChkOpt->setChecked(false);
}

void FrmDudRep::CboBus_Click() {
  const long long dato = CboBus->currentData().toLongLong();
  // The separator line marks nothing and searches nothing.
  if (CboBus->currentIndex() < 0 || dato == 0) return;
  // Classification type 2 marks "PRE" groups; any other type marks "SUM" groups.
  const QString tipo =
      visor::TipoClasificacionColumna(CboCol->currentText()) == 2 ? QStringLiteral("PRE") : QStringLiteral("SUM");
  if (!AbrirBaseLocal()) return;
  try {
    MarcarSoloGrupo(dato, tipo);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  // The connection is closed before the search, which runs its own connection.
  CerrarConexion();
  CmdBuscar_Click();
}

void FrmDudRep::CmdBuscar_Click() {
  const Clase clase = ClaseActual();
  // Nothing is searched when no report class is on show or the window is locked.
  if (clase == Clase::Ninguna || VentanaBloqueada) return;
  // The marks belong to the classification chosen: with none chosen there
  // is nothing to search by.
  if (FaltaGrupoBusqueda(visor::TipoClasificacionColumna(CboCol->currentText()) != 0,
                         QStringLiteral("Seleccione una clasificación.")))
    return;
  // Unchecking here fires ChkOpt_Click while the old grid still has its totals row, so that row is
  // removed before the grid is rebuilt.
  if (clase == Clase::Imf || clase == Clase::Cpf) ChkOpt->setChecked(false);
  ListarConConexion([this, clase] {
    totalesValorados_ = false;
    visor::PrepararReporte(*VfxRep, clase);
    Consultar(true);
  });
}

// ---- The valued view ---------------------------------------------------------------------------

void FrmDudRep::ChkOpt_Click() {
  if (VentanaBloqueada) return;
  const Clase clase = ClaseActual();
  if (clase != Clase::Imf && clase != Clase::Cpf) return;
  // The cost column and each value column are shown or hidden together with the box.
  MostrarOcultarColumna(*ChkOpt, *VfxRep, visor::kColumnaCosto, visor::kAnchoCosto);
  const QList<int> columnas = visor::ColumnasValor(clase);
  for (int c : columnas) MostrarOcultarColumna(*ChkOpt, *VfxRep, c, visor::kAnchoValor);
  if (ChkOpt->isChecked()) {
    // The totals row is added once. Checking again while the flag is set adds no second row.
    if (!totalesValorados_) visor::AgregarTotales(*VfxRep, columnas);
    totalesValorados_ = true;
  } else if (totalesValorados_) {
    // Removes only the last row, and never the title row.
    if (VfxRep->Rows() > 1) VfxRep->RemoveItem(VfxRep->Rows() - 1);
    totalesValorados_ = false;
  }
}

// ---- Drill-down --------------------------------------------------------------------------------

void FrmDudRep::VfxRep_DblClick(int columna) {
  visor::ContextoInforme contexto;
  contexto.mes = MesInforme;
  contexto.meses = {MesTrimestre1, MesTrimestre2, MesTrimestre3};
  contexto.fuente = IdFuenteReporte;
  contexto.programa = IdProgramaReporte;
  const visor::DestinoCelda d = visor::DestinoDeCelda(OpcionVentana, *VfxRep, VfxRep->Row(), columna, contexto);
  // A cell with no record opens nothing and changes no globals.
  if (d.id <= 0) return;
  const Clase clase = ClaseActual();
  // For every class except the services report, the record and texts are kept even when no list is
  // opened.
  if (clase != Clase::Rps) {
    IdRegistro = d.id;
    TextosReporte[0] = d.codigo;
    TextosReporte[1] = d.descripcion;
    if (clase == Clase::Imf || clase == Clase::Cpf) {
      IdFinanciamiento = d.fuente;
      IdPrograma = d.programa;
    }
  }
  if (!d.abrir) return;
  ListaReferencia = d.lista;
  IdRegistro = d.id;
  TextosReporte[0] = d.codigo;
  TextosReporte[1] = d.descripcion;
  // Lists with a source get source and programme; the others get the month's text instead.
  if (d.conFuente) {
    IdFinanciamiento = d.fuente;
    IdPrograma = d.programa;
  } else {
    TextosReporte[2] = d.mesTexto;
  }
  // The month of the report on show, written only now.
  MesParametro = d.mes;
  AbrirVentanaModal(QStringLiteral("OtrLisDoc"));
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

void FrmDudRep::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  if (OpcionVentana == visor::kClaveImf || OpcionVentana == visor::kClaveCpf) {
    if (!AbrirBaseLocal()) return;
    // Reset first, so closing the source menu without a choice leaves 0 and gives an empty key.
    CodigoMenu = 0;
    try {
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
      plataforma::MostrarMenu(menus.MnuFue(), PosicionMenu(4));
      menus.CerrarMenu();
    } catch (const ErrorBaseDatos& e) {
      CerrarConexion();
      MostrarErrorBase(e);
      return;
    }
    CerrarConexion();
    const QString clave = visor::ClaveDeFuente(OpcionVentana, CodigoMenu);
    if (clave.isEmpty()) {
      // With no source chosen, "&Nuevo" is marked yellow and no list opens.
      PintarFondo(CmdNuevo, colores::Amarillo);
      CmdNuevo->setFocus();
      return;
    }
    OpcionActual = clave;
  }
  const QString lista = ListaDeClave(OpcionActual);
  // A key with no list opens nothing.
  if (!lista.isEmpty()) AbrirVentanaModal(lista);
}

// ---- Printing ----------------------------------------------------------------------------------

QString FrmDudRep::Cabecera(int fila) const { return VfxCab->TextMatrix(fila, 1); }

void FrmDudRep::ExportarLista() {
  const Clase clase = ClaseActual();
  TextosReporte[0].clear();
  // The chosen classification goes to the first text only when the search was by classification.
  if (visor::TipoClasificacionColumna(CboCol->currentText()) != 0) TextosReporte[0] = CboBus->currentText();
  // In the services report and the valued view this is the totals row.
  const int ultima = VfxRep->Rows() - 1;
  // Counts as valued only when the box is checked and the totals row is really in the grid.
  const bool valorado = ChkOpt->isChecked() && totalesValorados_;
  if (!AbrirBaseLocal()) return;
  // Every export reruns the stored query into the layout file named after its key, starting at the
  // given row.
  const auto exportar = [this](const QString& clave, int fila, bool proteger) {
    ExportarConsultaExcel(ConsultaReporte.sql, ConsultaReporte.valores,
                          QStringLiteral("\\Reportes\\") + clave + QStringLiteral(".kvx"), fila, true, true, clave,
                          proteger);
  };
  switch (clase) {
    case Clase::Imm:
      TextosReporte[1] = Cabecera(0);
      for (int s : {2, 3, 4}) TextosReporte[std::size_t(s)] = QStringLiteral("1");
      exportar(QStringLiteral("DudRepImm"), 12, true);
      break;
    case Clase::Rps: {
      TextosReporte[1] = Cabecera(0);
      TextosReporte[2] = Cabecera(2);
      // The total cost comes from the totals row, which the layout leaves
      // out of the rows and the grid keeps: a second print is the same.
      TextosReporte[3] = VfxRep->TextMatrix(ultima, 6);
      int fila = 12;
      // The services report exports the grid itself rather than rerunning the query, so the
      // appended totals are taken from what is on screen.
      ExportarGrillaReporte(*VfxRep, QStringLiteral("\\Reportes\\DudRepRps.kvx"), fila, true,
                            QStringLiteral("DudRepRps"), true);
      break;
    }
    case Clase::Cpt:
      QuitarColoresGrilla(*VfxRep);
      for (int s : {1, 2, 3}) TextosReporte[std::size_t(s)] = Cabecera(s - 1);
      // The period as the header shows it, day first whatever the locale.
      FechaInicioPeriodo = QDate::fromString(Cabecera(3), QStringLiteral("dd/MM/yyyy"));
      FechaFinPeriodo = QDate::fromString(Cabecera(4), QStringLiteral("dd/MM/yyyy"));
      for (int s : {4, 5, 6}) TextosReporte[std::size_t(s)] = QStringLiteral("1");
      exportar(QStringLiteral("DudRepCpt"), 14, true);
      break;
    case Clase::Imf: {
      TextosReporte[1] = Cabecera(0);
      TextosReporte[2] = Cabecera(1);
      for (int s : {3, 4, 5}) TextosReporte[std::size_t(s)] = QStringLiteral("1");
      // The valued layout takes each value column's total from the totals row into slots 6 onward,
      // and is exported unprotected.
      if (valorado) {
        const QList<int> columnas = visor::ColumnasValor(clase);
        for (int i = 0; i < columnas.size(); ++i)
          TextosReporte[std::size_t(6 + i)] = VfxRep->TextMatrix(ultima, columnas[i]);
        exportar(QStringLiteral("DudRepImfVal"), 14, false);
      } else {
        exportar(QStringLiteral("DudRepImf"), 15, true);
      }
      break;
    }
    case Clase::Cpf: {
      QuitarColoresGrilla(*VfxRep);
      for (int s : {1, 2, 3, 4}) TextosReporte[std::size_t(s)] = Cabecera(s - 1);
      // The period is exported as one text built from header rows 4 and 5.
      TextosReporte[5] = QStringLiteral("De: ") + Cabecera(4) + QStringLiteral(" a: ") + Cabecera(5);
      for (int s : {6, 7, 8}) TextosReporte[std::size_t(s)] = QStringLiteral("1");
      if (valorado) {
        const QList<int> columnas = visor::ColumnasValor(clase);
        for (int i = 0; i < columnas.size(); ++i)
          TextosReporte[std::size_t(9 + i)] = VfxRep->TextMatrix(ultima, columnas[i]);
        exportar(QStringLiteral("DudRepCpfVal"), 16, false);
      } else {
        exportar(QStringLiteral("DudRepCpf"), 15, true);
      }
      break;
    }
    case Clase::Ninguna:
      break;
  }
  CerrarConexion();
}

// ---- Grid aids and keys ------------------------------------------------------------------------

bool FrmDudRep::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxCab && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Only while the header grid's selection colour is light grey do F2 or Enter leave it for the
    // search row. The key is consumed there.
    if ((tecla == Qt::Key_F2 || EsEnter(tecla)) && VfxCab->BackColorSel() == colores::GrisClaro) {
      filaBusqueda_->Enfocar();
      return true;
    }
    return false;
  }
  // Every other event goes to the list window's own filter.
  return VentanaListaReporte::eventFilter(objeto, evento);
}
