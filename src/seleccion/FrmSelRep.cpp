/*
 * Lists the facility's selection lists in a grid and prints them. The table kClases ties each
 * window key and popup choice to a list kind, an optional caption and banner, and the template and
 * report key used to print it. Form_Load titles the window from OpcionVentana and locks it.
 * CmdNuevo_Click reads the popup's choice, finds the kind and stores it in clase_, programa_ and
 * siglasPrograma_, and CargarClase then loads the first rows. Each listing passes through
 * MostrarLista and Listar, which save the statement that ExportarLista prints. OlvidarLista drops
 * the statement and the kind together.
 */
#include "seleccion/FrmSelRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "interfaz/Banner.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using seleccion::ListaSeleccion;

namespace seleccion {

// One kind of list of a window key: the popup's choice that selects it, the
// caption and banner "&Nuevo" gives it, and the template and report key it
// prints with.
struct ClaseReporte {
  // The window key that owns the row. "SelRepPrs" and "SelRepPrp" both offer "Pre" and "Rel", so a
  // match needs both the key and the choice.
  const char* clave;
  const char* opcion;  // OpcionMenu after the popup; "" for the keys without one
  ListaSeleccion lista;
  const char* titulo;  // after "Selección > Reportes > "; "" leaves the caption of the load
  const char* banner;  // "" leaves the banner of the load
  const char* plantilla;
  const char* reporte;
};

}  // namespace seleccion

namespace {

using seleccion::ClaseReporte;

// The caption prefix. Every caption the window sets starts with it.
const QString kTitulo = QStringLiteral("Selección > Reportes");
const QString kSum = QStringLiteral("SelRepSum");
const QString kPrs = QStringLiteral("SelRepPrs");
const QString kPrp = QStringLiteral("SelRepPrp");
const QString kPrg = QStringLiteral("SelRepPrg");
const QString kBqs = QStringLiteral("SelRepBqs");

// The programme's services name the source and the programme after the
// title of the kind.
constexpr ClaseReporte kClases[] = {
    {"SelRepSum", "Suministros", ListaSeleccion::Suministros, "Lista de Selección de Suministros", "SelRepSum",
     "SelRepSum", "SelRep"},
    {"SelRepSum", "Medicamentos", ListaSeleccion::Medicamentos, "Lista de Selección de Medicamentos", "SelRepMed",
     "SelRepMed", "SelRep"},
    {"SelRepSum", "Insumos", ListaSeleccion::Insumos, "Lista de Selección de Insumos", "SelRepIns", "SelRepIns",
     "SelRep"},
    {"SelRepSum", "Reactivos", ListaSeleccion::Reactivos, "Lista de Selección de Reactivos", "SelRepRea", "SelRepRea",
     "SelRep"},
    {"SelRepPrs", "Pre", ListaSeleccion::Servicios, "", "", "SelRepPre", "SelRep"},
    {"SelRepPrs", "Rel", ListaSeleccion::ServiciosRelacionados, "", "", "SelRepPreRel", "SelRepRel"},
    {"SelRepPrp", "Pre", ListaSeleccion::Servicios, "Lista de Selección de Servicios ", "", "SelRepPrp", "SelRep"},
    {"SelRepPrp", "Rel", ListaSeleccion::ServiciosRelacionados, "Lista de de Selección de Servicios ", "",
     "SelRepPrpRel", "SelRepRel"},
    {"SelRepPrg", "", ListaSeleccion::Programas, "", "", "SelRepPrg", "SelRep"},
    {"SelRepBqs", "", ListaSeleccion::Botiquines, "", "", "SelRepBqs", "SelRep"},
};

// A linear scan that returns the first row matching both key and choice. The pointer is into the
// static table, so clase_ stays valid for as long as the program runs. Example: key "SelRepPrp"
// with choice "Rel" gives template "SelRepPrpRel" and report key "SelRepRel". For "SelRepPrg" and
// "SelRepBqs" the choice stays an empty string and matches their "" rows. A choice that is not in
// the table gives nullptr.
const ClaseReporte* BuscarClase(const QString& clave, const QString& opcion) {
  for (const ClaseReporte& c : kClases) {
    if (clave == QLatin1String(c.clave) && opcion == QString::fromUtf8(c.opcion)) return &c;
  }
  return nullptr;
}

// The kind of classification marks of the key: supplies or services.
QString TipoMarcas(const QString& clave) {
  // Supplies use "SUM", both services keys use "PRE", and the programmes and kits get an empty
  // string, which makes CboBus_Click skip the marking step.
  if (clave == kSum) return QStringLiteral("SUM");
  if (clave == kPrs || clave == kPrp) return QStringLiteral("PRE");
  return QString();
}

}  // namespace

// Opens only one window at a time.
QWidget* FrmSelRep::Abrir() { return AbrirVentanaUnica<FrmSelRep>(); }

FrmSelRep::FrmSelRep(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmSelRep"));
  // The grid is mounted before the combo is connected and before Form_Load runs.
  VfxRep = MontarLista("VfxRep");
  ConectarControles();
  Form_Load();
}

// QComboBox::activated fires only on a user's choice, so filling CboBus from code does not start a
// search.
void FrmSelRep::ConectarControles() { connect(CboBus, &QComboBox::activated, this, &FrmSelRep::CboBus_Click); }

void FrmSelRep::Form_Load() {
  setWindowTitle(kTitulo);
  QString lista;
  // The banner defaults to the key itself. For "SelRepPrs", BannerFuenteS derives it from the key.
  QString banner = OpcionVentana;
  if (OpcionVentana == kSum) {
    lista = QStringLiteral("Lista de Selección de Suministros");
  } else if (OpcionVentana == kPrs) {
    // The caption ends with the name of source S. "SelRepPrp" does the same with source P.
    lista = QStringLiteral("Lista de Selección de Servicios ") + FinanciamientoS;
    banner = BannerFuenteS(banner);
  } else if (OpcionVentana == kPrp) {
    lista = QStringLiteral("Lista de Selección de Servicios ") + FinanciamientoP;
  } else if (OpcionVentana == kPrg) {
    lista = QStringLiteral("Lista de Selección de Programas de Salud");
  } else if (OpcionVentana == kBqs) {
    lista = QStringLiteral("Lista de Selección de Botiquines");
  }
  // An unknown key leaves the list name empty, so the caption stays at kTitulo and no banner is
  // shown.
  if (!lista.isEmpty()) {
    setWindowTitle(kTitulo + QStringLiteral(" > ") + lista);
    MostrarBanner(banner);
  }

  // The locked state, with the one search box.
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  // The window stays locked until "&Nuevo".
  BloquearLista();
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

QString FrmSelRep::ClaseLista() const { return clase_ ? QString::fromUtf8(clase_->opcion) : QString(); }

// First the popup's choice is collected, then the kind is looked up. The stored state changes only
// after a match, so a cancelled or unmatched choice keeps the list already loaded.
void FrmSelRep::CmdNuevo_Click() {
  // The popup windows read the key of the window that pops them.
  OpcionActual = OpcionVentana;
  // If the local base cannot be opened, nothing changes.
  if (!AbrirBaseLocal()) return;
  try {
    QString opcion;
    int programa = 0;
    QString siglas;
    // Supplies show the fixed popup menu on "&Nuevo", and after it closes the choice is read from
    // OpcionMenu.
    if (OpcionVentana == kSum) {
      FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
      FrmOtrMnuFij::MostrarEnBoton(menus.MnuNoe(), CmdNuevo);
      menus.CerrarMenu();
      opcion = OpcionMenu;
    } else if (OpcionVentana == kPrs) {
      ElegirClaseServicios(true, QString());
      opcion = OpcionMenu;
    } else if (OpcionVentana == kPrp) {
      // "SelRepPrp" first asks for the programme. Dropping out here leaves the current list in
      // place.
      if (!ElegirProgramaServicios()) return;
      programa = IdPrograma;
      siglas = NombrePrograma;
      ElegirClaseServicios(false, siglas);
      opcion = OpcionMenu;
    } else if (OpcionVentana != kPrg && OpcionVentana != kBqs) {
      CerrarConexion();
      return;
    }
    const ClaseReporte* clase = BuscarClase(OpcionVentana, opcion);
    // No matching row: the window stays locked and "&Nuevo" is marked.
    if (!clase) return SalidaTemprana();
    clase_ = clase;
    programa_ = programa;
    siglasPrograma_ = siglas;
    CargarClase(*clase);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
  }
}

void FrmSelRep::CargarClase(const ClaseReporte& clase) {
  const QString titulo = QString::fromUtf8(clase.titulo);
  // Services of source P always get a caption of this form: the kind's title, then source P's
  // name, then the programme's acronym in parentheses.
  if (OpcionVentana == kPrp) {
    setWindowTitle(kTitulo + QStringLiteral(" > ") + titulo + FinanciamientoP + QStringLiteral(" (") + siglasPrograma_ +
                   QLatin1Char(')'));
  } else if (!titulo.isEmpty()) {
    setWindowTitle(kTitulo + QStringLiteral(" > ") + titulo);
  }
  // A non-empty banner replaces the one set at load.
  if (*clase.banner) MostrarBanner(QString::fromUtf8(clase.banner));

  // Loads the search columns of this list kind, with the one that is preselected.
  const seleccion::ColumnasBusquedaSeleccion columnas = seleccion::ColumnasBusqueda(clase.lista);
  CargarOpcionesCombo(*CboCol, int(columnas.columnas.size()), columnas.columnas, columnas.preseleccionada);
  // The grid is cleared, and then the unfiltered first rows are loaded.
  LimpiarGrilla(*VfxRep, true);
  MostrarLista(false);
  // Grouping is offered only for related services.
  if (clase.lista == ListaSeleccion::ServiciosRelacionados) ChkAgr->setVisible(true);
  EntrarEstadoCargado();
}

// ---- The lists ----------------------------------------------------------------------------------

void FrmSelRep::MostrarLista(bool busqueda) {
  // With no list loaded, there is nothing to show.
  if (!clase_) return;
  // Source P passes 2 and the chosen programme, and every other key passes 1 and 0. Example:
  // "SelRepPrs" with "Rel" lists related services with fuente 1 and programa 0.
  const int fuente = OpcionVentana == kPrp ? 2 : 1;
  const int programa = OpcionVentana == kPrp ? programa_ : 0;
  // Each case sets the headings before it lists, because Listar fills the columns that Titular
  // laid out.
  switch (clase_->lista) {
    case ListaSeleccion::Suministros:
      TitularGrillaSuministros();
      return ListarSeleccionSuministros(busqueda);
    case ListaSeleccion::Medicamentos:
      TitularGrillaMedicamentos();
      return ListarSeleccionMedicamentos(busqueda);
    case ListaSeleccion::Insumos:
      TitularGrillaInsumos();
      return ListarSeleccionInsumos(busqueda);
    case ListaSeleccion::Reactivos:
      TitularGrillaReactivos();
      return ListarSeleccionReactivos(busqueda);
    case ListaSeleccion::Servicios:
      TitularGrillaServicios();
      return ListarSeleccionServicios(fuente, programa, busqueda);
    case ListaSeleccion::ServiciosRelacionados:
      TitularGrillaServiciosRelacionados();
      return ListarServiciosRelacionados(fuente, programa, busqueda);
    case ListaSeleccion::Programas:
      TitularGrillaProgramas();
      return ListarSeleccionProgramas(busqueda);
    case ListaSeleccion::Botiquines:
      TitularGrillaBotiquines();
      return ListarSeleccionBotiquines(busqueda);
  }
}

void FrmSelRep::Titular(ListaSeleccion lista) {
  const seleccion::FormatoListaSeleccion& f = seleccion::FormatoSeleccion(lista);
  // Clears the cell spans the previous list left on the grid before the new headings go on.
  VfxRep->clearSpans();
  TitularGrilla(*VfxRep, f.columnas, f.titulos);
  DimensionarGrilla(*VfxRep, f.columnas, f.anchos);
}

void FrmSelRep::Listar(ListaSeleccion lista, bool busqueda, int fuente, int programa) {
  const seleccion::FormatoListaSeleccion& f = seleccion::FormatoSeleccion(lista);
  // The search is always read, but it reaches the query only when busqueda is true.
  const seleccion::BusquedaSeleccion datos = BusquedaActual();
  const seleccion::ConsultaSeleccion consulta =
      seleccion::ArmarConsultaSeleccion(lista, busqueda ? &datos : nullptr, fuente, programa);
  // Saved so that ExportarLista prints exactly the rows on show, with the same bound values.
  ConsultaActual = consulta.sql;
  ValoresConsulta = consulta.valores;
  // The empty-grid message differs between the first load and a search.
  CargarGrilla(*VfxRep, consulta.sql, f.columnasDatos, busqueda ? f.mensajeBusqueda : f.mensajeInicial, true,
               consulta.valores);
  // Grouping runs after the rows are in the grid.
  AplicarAgrupacion();
}

void FrmSelRep::TitularGrillaSuministros() { Titular(ListaSeleccion::Suministros); }
void FrmSelRep::TitularGrillaMedicamentos() { Titular(ListaSeleccion::Medicamentos); }
void FrmSelRep::TitularGrillaInsumos() { Titular(ListaSeleccion::Insumos); }
void FrmSelRep::TitularGrillaReactivos() { Titular(ListaSeleccion::Reactivos); }
void FrmSelRep::TitularGrillaServicios() { Titular(ListaSeleccion::Servicios); }
void FrmSelRep::TitularGrillaServiciosRelacionados() { Titular(ListaSeleccion::ServiciosRelacionados); }
void FrmSelRep::TitularGrillaProgramas() { Titular(ListaSeleccion::Programas); }
void FrmSelRep::TitularGrillaBotiquines() { Titular(ListaSeleccion::Botiquines); }

void FrmSelRep::ListarSeleccionSuministros(bool busqueda) { Listar(ListaSeleccion::Suministros, busqueda); }
void FrmSelRep::ListarSeleccionMedicamentos(bool busqueda) { Listar(ListaSeleccion::Medicamentos, busqueda); }
void FrmSelRep::ListarSeleccionInsumos(bool busqueda) { Listar(ListaSeleccion::Insumos, busqueda); }
void FrmSelRep::ListarSeleccionReactivos(bool busqueda) { Listar(ListaSeleccion::Reactivos, busqueda); }
void FrmSelRep::ListarSeleccionServicios(int fuente, int programa, bool busqueda) {
  Listar(ListaSeleccion::Servicios, busqueda, fuente, programa);
}
void FrmSelRep::ListarServiciosRelacionados(int fuente, int programa, bool busqueda) {
  Listar(ListaSeleccion::ServiciosRelacionados, busqueda, fuente, programa);
}
void FrmSelRep::ListarSeleccionProgramas(bool busqueda) { Listar(ListaSeleccion::Programas, busqueda); }
void FrmSelRep::ListarSeleccionBotiquines(bool busqueda) { Listar(ListaSeleccion::Botiquines, busqueda); }

seleccion::BusquedaSeleccion FrmSelRep::BusquedaActual() const {
  seleccion::BusquedaSeleccion b;
  LeerBusqueda(b);
  return b;
}

// ---- The search ---------------------------------------------------------------------------------

void FrmSelRep::CboCol_Click() {
  // The chosen column decides the search control: the classification combo, three boxes, or one
  // box. The loader handed over fills CboBus with that column's classifications.
  const QString columna = CboCol->currentText();
  const seleccion::ControlBusqueda control = seleccion::ControlDeColumna(columna);
  MostrarControlBusqueda(control == seleccion::ControlBusqueda::Clasificaciones ? ControlColumna::Combo
                         : control == seleccion::ControlBusqueda::Tres          ? ControlColumna::Tres
                                                                                : ControlColumna::Una,
                         [&] { CargarClasificacionesCombo(*CboBus, seleccion::TipoClasificacion(columna), true); });
}

void FrmSelRep::CboBus_Click() {
  // An empty entry does not search.
  if (CboBus->currentText().isEmpty()) return;
  // Only supplies and services have marks to set before searching.
  const QString tipo = TipoMarcas(OpcionVentana);
  if (!tipo.isEmpty()) {
    const ResultadoBase uso = EnBaseLocal([&] {
      // The separator line marks nothing; any other choice leaves marked
      // exactly the members of the classification or monitoring list, all
      // of them or, on a failure, none changed.
      const long long dato = CboBus->currentData().toLongLong();
      if (dato != 0) MarcarSoloGrupo(dato, tipo);
    });
    // If the marking fails, the search does not run, so the grid never shows a half-marked group.
    if (!uso) return;
  }
  // The search then lists by the marks just written.
  CmdBuscar_Click();
}

void FrmSelRep::CmdBuscar_Click() {
  // Searching needs a loaded list.
  if (!clase_) return;
  // The marks belong to the classification chosen: with none chosen there
  // is nothing to search by.
  if (FaltaGrupoBusqueda(seleccion::TipoClasificacion(CboCol->currentText()) != 0,
                         QStringLiteral("Seleccione una clasificación.")))
    return;
  // The listing runs inside an open connection.
  ListarConConexion([this] { MostrarLista(true); });
}

// ---- Printing and cancelling -----------------------------------------------------------------------

QString FrmSelRep::PlantillaLista() const {
  if (!clase_) return QString();
  // Example: kind "SelRepPrpRel" gives "\Reportes\SelRepPrpRel.kvx".
  return QStringLiteral("\\Reportes\\") + QString::fromUtf8(clase_->plantilla) + QStringLiteral(".kvx");
}

QString FrmSelRep::ClaveReporteLista() const { return clase_ ? QString::fromUtf8(clase_->reporte) : QString(); }

void FrmSelRep::ExportarLista() {
  UnidadTrabajo::Ejecutar([&] {
    // isVisibleTo checks the combo against this window, so a combo hidden for the current column
    // prints no classification. The acronym is printed only for source P.
    TextosReporte[0] = CboBus->isVisibleTo(this) ? CboBus->currentText() : QString();
    TextosReporte[1] = OpcionVentana == kPrp ? siglasPrograma_ : QString();
    // With no list loaded, nothing is exported.
    if (clase_) {
      ExportarConsultaExcel(ConsultaActual, ValoresConsulta, PlantillaLista(), 10, true, true, ClaveReporteLista(),
                            false);
    }
  });
}

// After this, the template, the report key and MostrarLista all behave as if nothing were loaded,
// until the next "&Nuevo".
void FrmSelRep::OlvidarLista() {
  ConsultaActual.clear();
  ValoresConsulta.clear();
  clase_ = nullptr;
}
