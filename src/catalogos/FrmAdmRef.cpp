/*
 * Shows one national reference list (medicines, supplies, services, diagnoses, establishments and
 * others) in the VfxRef grid, its kind fixed by the window key in OpcionVentana and looked up in
 * kClaves for caption, banner, export template and list kind. Form_Load ends in the locked state,
 * and "&Nuevo" loads the list; for the two services keys it first asks for the class (Pre or Rel),
 * and for AdmRefPrp also for the programme, keeping both in claseServicios_ and programa_.
 * Searches rebuild the same list through ListaActual from that stored state. Each listing keeps
 * its query and values in ConsultaLista and ValoresLista, which the Excel export runs again with
 * the key's template.
 */
#include "catalogos/FrmAdmRef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "exportar/DisenoAdmRef.h"
#include "exportar/Exportar.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Banner.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Grilla.h"

namespace {

// Root of every caption; Form_Load and the AdmRefPrp branch of "&Nuevo" append " > " and the list
// name to it.
const QString kTitulo = QStringLiteral("Administración > Referencias");
// The two services classes, read back from OpcionMenu after the class menu and kept in
// claseServicios_; any other value counts as no choice.
const QString kPre = QStringLiteral("Pre");
const QString kRel = QStringLiteral("Rel");

// Caption, banner picture and template of each window key.
struct Clave {
  // Compared with OpcionVentana by BuscarClave.
  const char* clave;
  const char* lista;  // caption after "Administración > Referencias > "
  // Name passed to MostrarBanner; for AdmRefPrs it is first passed through BannerFuenteS.
  const char* banner;
  // PlantillaLista builds the export path from this name, adding "Rel" for the related-services
  // class; so AdmRefPrs exports with "AdmRefPre" or "AdmRefPreRel".
  const char* plantilla;  // the services keys choose theirs by the list kind
  // List kind for the non-services keys; for the two services keys, ListaActual and "&Nuevo"
  // replace it by the chosen class.
  referencias::ListaReferencia referencia;
};

// Twelve keys; their order has no effect, since BuscarClave searches by name.
constexpr Clave kClaves[] = {
    {"AdmRefMed", "Lista de Medicamentos Esenciales", "AdmRefMed", "AdmRefMed",
     referencias::ListaReferencia::Medicamentos},
    {"AdmRefIns", "Lista de Insumos Esenciales", "AdmRefIns", "AdmRefIns", referencias::ListaReferencia::Insumos},
    {"AdmRefRea", "Lista de Reactivos Esenciales", "AdmRefRea", "AdmRefRea", referencias::ListaReferencia::Reactivos},
    {"AdmRefPrs", "Lista de Servicios ", "AdmRefPrs", "AdmRefPre", referencias::ListaReferencia::Servicios},
    {"AdmRefPrp", "Lista de Servicios ", "AdmRefPrp", "AdmRefPrp", referencias::ListaReferencia::Servicios},
    {"AdmRefDia", "Lista de Diagnósticos", "AdmRefDia", "AdmRefDia", referencias::ListaReferencia::Diagnosticos},
    {"AdmRefPrg", "Lista de Programas de Salud", "AdmRefPrg", "AdmRefPrg", referencias::ListaReferencia::Programas},
    {"AdmRefBqs", "Lista de Botiquines", "AdmRefBqs", "AdmRefBqs", referencias::ListaReferencia::Botiquines},
    {"AdmRefEst", "Lista de Establecimientos de Salud", "AdmRefEst", "AdmRefEst",
     referencias::ListaReferencia::Establecimientos},
    {"AdmRefMun", "Lista de Municipios", "AdmRefMun", "AdmRefMun", referencias::ListaReferencia::Municipios},
    {"AdmRefCoo", "Lista de Coordinaciones de Red", "AdmRefCoo", "AdmRefCoo",
     referencias::ListaReferencia::Coordinaciones},
    {"AdmRefEqu", "Lista de Equivalencias", "AdmRefEqu", "AdmRefEqu", referencias::ListaReferencia::Equivalencias},
};

// Linear search over kClaves; returns nullptr for a key not in the table, and every caller then
// leaves its work undone or returns empty.
const Clave* BuscarClave(const QString& clave) {
  for (const Clave& c : kClaves) {
    if (clave == QLatin1String(c.clave)) return &c;
  }
  return nullptr;
}

// The two keys whose list kind, source and programme depend on choices made at "&Nuevo" rather
// than on kClaves alone.
bool EsServicios(const QString& clave) {
  return clave == QLatin1String("AdmRefPrs") || clave == QLatin1String("AdmRefPrp");
}

}  // namespace

// The main menu's entry point for every reference key, opened through AbrirVentanaUnica with this
// window type.
QWidget* FrmAdmRef::Abrir() { return AbrirVentanaUnica<FrmAdmRef>(); }

// Builds the grid, then connects the search combo, then runs Form_Load, so the window starts with
// its caption, banner and locked state already set.
FrmAdmRef::FrmAdmRef(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmAdmRef"));
  VfxRef = MontarLista("VfxRef");
  ConectarControles();
  Form_Load();
}

void FrmAdmRef::ConectarControles() {
  // Choosing a group in the search combo searches at once; an empty item is ignored, so no search
  // runs without a group.
  connect(CboBus, &QComboBox::activated, this, [this](int indice) {
    if (!CboBus->itemText(indice).isEmpty()) CmdBuscar_Click();
  });
}

void FrmAdmRef::Form_Load() {
  setWindowTitle(kTitulo);
  // An unknown key leaves the caption at kTitulo alone and shows no banner.
  if (const Clave* c = BuscarClave(OpcionVentana)) {
    QString lista = QString::fromUtf8(c->lista);
    QString banner = QString::fromUtf8(c->banner);
    // The services captions end in a trailing space so the source name follows it, e.g. "Lista de
    // Servicios " + FinanciamientoS; only AdmRefPrs also changes its banner by source.
    if (OpcionVentana == QLatin1String("AdmRefPrs")) {
      lista += FinanciamientoS;
      banner = BannerFuenteS(banner);
    } else if (OpcionVentana == QLatin1String("AdmRefPrp")) {
      lista += FinanciamientoP;
    }
    setWindowTitle(kTitulo + QStringLiteral(" > ") + lista);
    MostrarBanner(banner);
  }

  // The locked state, with the one search box.
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  BloquearLista();
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

void FrmAdmRef::CmdNuevo_Click() {
  // The popup window loads its programme items by the current key.
  OpcionActual = OpcionVentana;
  // When the local database cannot be opened, nothing else happens and the window stays as it was.
  if (!AbrirBaseLocal()) return;
  try {
    // National services: only the class is chosen; source 1 and programme 0 are passed to the
    // list.
    if (OpcionVentana == QLatin1String("AdmRefPrs")) {
      ElegirClaseServicios(true, NombrePrograma);
      // A dismissed class menu leaves through SalidaTemprana and keeps the previous class and
      // list.
      if (OpcionMenu != kPre && OpcionMenu != kRel) return SalidaTemprana();
      claseServicios_ = OpcionMenu;
      programa_ = 0;
      CargarLista(OpcionMenu == kPre ? referencias::ListaReferencia::Servicios
                                     : referencias::ListaReferencia::ServiciosRelacionados,
                  1, 0);
    } else if (OpcionVentana == QLatin1String("AdmRefPrp")) {
      // Programme services: first the programme, then the class; cancelling either keeps
      // claseServicios_ and programa_ as they were, since both are stored only after both choices.
      if (!ElegirProgramaServicios()) return;
      // Read right after the programme choice, before the class menu, so the caption and list use
      // the chosen programme.
      const int programa = IdPrograma;
      const QString siglas = NombrePrograma;
      ElegirClaseServicios(false, NombrePrograma);
      if (OpcionMenu != kPre && OpcionMenu != kRel) return SalidaTemprana();
      setWindowTitle(kTitulo + QStringLiteral(" > Lista de Servicios ") + FinanciamientoP + QStringLiteral(" - ") +
                     siglas);
      claseServicios_ = OpcionMenu;
      programa_ = programa;
      // Source 2 with the chosen programme, e.g. programme 7 lists the services of programme 7
      // only.
      CargarLista(OpcionMenu == kPre ? referencias::ListaReferencia::Servicios
                                     : referencias::ListaReferencia::ServiciosRelacionados,
                  2, programa);
    } else if (const Clave* c = BuscarClave(OpcionVentana)) {
      CargarLista(c->referencia);
    } else {
      // A key missing from kClaves opens nothing, so the connection opened above is closed here.
      CerrarConexion();
    }
  } catch (const ErrorBaseDatos& e) {
    // Any database error during loading closes the connection before it is shown, leaving no open
    // connection behind.
    CerrarConexion();
    MostrarErrorBase(e);
  }
}

// Fills the column combo with the list's search columns, empties the grid, lists without a search
// and enters the loaded state; the group checkbox is shown only for related services.
void FrmAdmRef::CargarLista(referencias::ListaReferencia lista, int fuente, int programa) {
  CargarOpcionesCombo(*CboCol, int(referencias::ColumnasBusqueda(lista, fuente).size()),
                      referencias::ColumnasBusqueda(lista, fuente), 1);
  LimpiarGrilla(*VfxRef, true);
  MostrarLista(lista, false, fuente, programa);
  if (lista == referencias::ListaReferencia::ServiciosRelacionados) ChkAgr->setVisible(true);
  EntrarEstadoCargado();
}

// ---- The lists ----------------------------------------------------------------------------------

bool FrmAdmRef::ListaActual(referencias::ListaReferencia* lista, int* fuente, int* programa) const {
  // Resolves the list of the current key for a search; false for an unknown key or for a services
  // key before a class was chosen at "&Nuevo", and then the search does nothing.
  const Clave* c = BuscarClave(OpcionVentana);
  if (!c) return false;
  *fuente = 0;
  *programa = 0;
  *lista = c->referencia;
  if (!EsServicios(OpcionVentana)) return true;
  if (claseServicios_ != kPre && claseServicios_ != kRel) return false;
  *lista = claseServicios_ == kPre ? referencias::ListaReferencia::Servicios
                                   : referencias::ListaReferencia::ServiciosRelacionados;
  *fuente = OpcionVentana == QLatin1String("AdmRefPrs") ? 1 : 2;
  *programa = *fuente == 1 ? 0 : programa_;
  return true;
}

void FrmAdmRef::Configurar(referencias::ListaReferencia lista) {
  const referencias::FormatoLista& f = referencias::Formato(lista);
  // Spans of a previous list are cleared before titles and widths of the new one are set, since
  // one grid serves every list kind.
  VfxRef->clearSpans();
  TitularGrilla(*VfxRef, f.columnas, f.titulos);
  DimensionarGrilla(*VfxRef, f.columnas, f.anchos);
}

// With busqueda false, the query gets no search data and the grid shows the list's initial
// message; with true, it gets the current search boxes and the search message.
void FrmAdmRef::Listar(referencias::ListaReferencia lista, bool busqueda, int fuente, int programa) {
  const referencias::FormatoLista& f = referencias::Formato(lista);
  const referencias::Busqueda datos = BusquedaActual();
  const referencias::ConsultaReferencia consulta =
      referencias::ArmarConsulta(lista, busqueda ? &datos : nullptr, fuente, programa);
  // Kept so that ExportarLista exports exactly the rows the grid last listed, search included.
  ConsultaLista = consulta.sql;
  ValoresLista = consulta.valores;
  CargarGrilla(*VfxRef, consulta.sql, f.columnas, busqueda ? f.mensajeBusqueda : f.mensajeInicial,
               busqueda ? f.preguntarBusqueda : true, consulta.valores);
  // Grouping is applied again after every reload, since loading replaces the grid rows.
  AplicarAgrupacion();
}

void FrmAdmRef::MostrarLista(referencias::ListaReferencia lista, bool busqueda, int fuente, int programa) {
  // Each kind sets its grid layout before listing; only the two services kinds receive source and
  // programme.
  switch (lista) {
    case referencias::ListaReferencia::Medicamentos:
      ConfigurarGrillaMedicamentos();
      return ListarMedicamentos(busqueda);
    case referencias::ListaReferencia::Insumos:
      ConfigurarGrillaInsumos();
      return ListarInsumos(busqueda);
    case referencias::ListaReferencia::Reactivos:
      ConfigurarGrillaReactivos();
      return ListarReactivos(busqueda);
    case referencias::ListaReferencia::Servicios:
      ConfigurarGrillaServicios();
      return ListarServicios(fuente, programa, busqueda);
    case referencias::ListaReferencia::ServiciosRelacionados:
      ConfigurarGrillaServiciosRelacionados();
      return ListarServiciosRelacionados(fuente, programa, busqueda);
    case referencias::ListaReferencia::Diagnosticos:
      ConfigurarGrillaDiagnosticos();
      return ListarDiagnosticos(busqueda);
    case referencias::ListaReferencia::Programas:
      ConfigurarGrillaProgramas();
      return ListarProgramas(busqueda);
    case referencias::ListaReferencia::Botiquines:
      ConfigurarGrillaBotiquines();
      return ListarBotiquines(busqueda);
    case referencias::ListaReferencia::Establecimientos:
      ConfigurarGrillaEstablecimientos();
      return ListarEstablecimientos(busqueda);
    case referencias::ListaReferencia::Municipios:
      ConfigurarGrillaMunicipios();
      return ListarMunicipios(busqueda);
    case referencias::ListaReferencia::Coordinaciones:
      ConfigurarGrillaCoordinaciones();
      return ListarCoordinaciones(busqueda);
    case referencias::ListaReferencia::Equivalencias:
      ConfigurarGrillaEquivalencias();
      return ListarEquivalencias(busqueda);
  }
}

void FrmAdmRef::ConfigurarGrillaMedicamentos() { Configurar(referencias::ListaReferencia::Medicamentos); }
void FrmAdmRef::ConfigurarGrillaInsumos() { Configurar(referencias::ListaReferencia::Insumos); }
void FrmAdmRef::ConfigurarGrillaReactivos() { Configurar(referencias::ListaReferencia::Reactivos); }
void FrmAdmRef::ConfigurarGrillaServicios() { Configurar(referencias::ListaReferencia::Servicios); }
void FrmAdmRef::ConfigurarGrillaServiciosRelacionados() {
  Configurar(referencias::ListaReferencia::ServiciosRelacionados);
}
void FrmAdmRef::ConfigurarGrillaDiagnosticos() { Configurar(referencias::ListaReferencia::Diagnosticos); }
void FrmAdmRef::ConfigurarGrillaProgramas() { Configurar(referencias::ListaReferencia::Programas); }
void FrmAdmRef::ConfigurarGrillaBotiquines() { Configurar(referencias::ListaReferencia::Botiquines); }
void FrmAdmRef::ConfigurarGrillaEstablecimientos() { Configurar(referencias::ListaReferencia::Establecimientos); }
void FrmAdmRef::ConfigurarGrillaMunicipios() { Configurar(referencias::ListaReferencia::Municipios); }
void FrmAdmRef::ConfigurarGrillaCoordinaciones() { Configurar(referencias::ListaReferencia::Coordinaciones); }
void FrmAdmRef::ConfigurarGrillaEquivalencias() { Configurar(referencias::ListaReferencia::Equivalencias); }

void FrmAdmRef::ListarMedicamentos(bool busqueda) { Listar(referencias::ListaReferencia::Medicamentos, busqueda); }
void FrmAdmRef::ListarInsumos(bool busqueda) { Listar(referencias::ListaReferencia::Insumos, busqueda); }
void FrmAdmRef::ListarReactivos(bool busqueda) { Listar(referencias::ListaReferencia::Reactivos, busqueda); }
void FrmAdmRef::ListarServicios(int fuente, int programa, bool busqueda) {
  Listar(referencias::ListaReferencia::Servicios, busqueda, fuente, programa);
}
void FrmAdmRef::ListarServiciosRelacionados(int fuente, int programa, bool busqueda) {
  Listar(referencias::ListaReferencia::ServiciosRelacionados, busqueda, fuente, programa);
}
void FrmAdmRef::ListarDiagnosticos(bool busqueda) { Listar(referencias::ListaReferencia::Diagnosticos, busqueda); }
void FrmAdmRef::ListarProgramas(bool busqueda) { Listar(referencias::ListaReferencia::Programas, busqueda); }
void FrmAdmRef::ListarBotiquines(bool busqueda) { Listar(referencias::ListaReferencia::Botiquines, busqueda); }
void FrmAdmRef::ListarEstablecimientos(bool busqueda) {
  Listar(referencias::ListaReferencia::Establecimientos, busqueda);
}
void FrmAdmRef::ListarMunicipios(bool busqueda) { Listar(referencias::ListaReferencia::Municipios, busqueda); }
void FrmAdmRef::ListarCoordinaciones(bool busqueda) { Listar(referencias::ListaReferencia::Coordinaciones, busqueda); }
void FrmAdmRef::ListarEquivalencias(bool busqueda) { Listar(referencias::ListaReferencia::Equivalencias, busqueda); }

// Takes the text boxes through LeerBusqueda and, when a combo item is selected, its data as the
// monitoring group.
referencias::Busqueda FrmAdmRef::BusquedaActual() const {
  referencias::Busqueda b;
  LeerBusqueda(b);
  if (CboBus->currentIndex() >= 0) b.monitoreo = CboBus->currentData().toLongLong();
  return b;
}

// ---- The search ---------------------------------------------------------------------------------

void FrmAdmRef::CboCol_Click() {
  const QString columna = CboCol->currentText();
  // The column decides the search control: a monitoring column shows the combo, loaded with that
  // monitoring type; some columns show three boxes, the rest one.
  const referencias::CajasBusqueda cajas = referencias::CajasDeColumna(columna);
  MostrarControlBusqueda(cajas == referencias::CajasBusqueda::Monitoreos ? ControlColumna::Combo
                         : cajas == referencias::CajasBusqueda::Tres     ? ControlColumna::Tres
                                                                         : ControlColumna::Una,
                         [&] { CargarMonitoreosCombo(*CboBus, referencias::TipoMonitoreo(columna), true); });
}

void FrmAdmRef::CmdBuscar_Click() {
  referencias::ListaReferencia lista;
  int fuente = 0;
  int programa = 0;
  if (!ListaActual(&lista, &fuente, &programa)) return;
  // A monitoring column narrows by the chosen group: without one there is
  // nothing to search by.
  if (FaltaGrupoBusqueda(referencias::TipoMonitoreo(CboCol->currentText()) != 0,
                         QStringLiteral("Seleccione un grupo de monitoreo.")))
    return;
  // The search lists the same kind, source and programme as "&Nuevo" loaded, now narrowed by the
  // search boxes.
  ListarConConexion([&] { MostrarLista(lista, true, fuente, programa); });
}

// ---- Printing and cancelling -----------------------------------------------------------------------

QString FrmAdmRef::PlantillaLista() const {
  const Clave* c = BuscarClave(OpcionVentana);
  // Empty for an unknown key, or for a services key with no class chosen, and then ExportarLista
  // does nothing.
  if (!c) return QString();
  QString nombre = QString::fromUtf8(c->plantilla);
  if (EsServicios(OpcionVentana)) {
    if (claseServicios_ == kRel)
      nombre += QStringLiteral("Rel");
    else if (claseServicios_ != kPre)
      return QString();
  }
  // E.g. AdmRefPrp with class Rel gives "\\Reportes\\AdmRefPrpRel.kvx".
  return QStringLiteral("\\Reportes\\") + nombre + QStringLiteral(".kvx");
}

void FrmAdmRef::ExportarLista() {
  const QString plantilla = PlantillaLista();
  if (plantilla.isEmpty()) return;
  // The export design is registered before exporting, inside one UnidadTrabajo::Ejecutar call.
  UnidadTrabajo::Ejecutar([&] {
    exportar::RegistrarDisenoAdmRef();
    ExportarConsultaExcel(ConsultaLista, ValoresLista, plantilla, 6, true, true, QStringLiteral("AdmRef"), false);
  });
}

// ---- Keys and focus --------------------------------------------------------------

bool FrmAdmRef::TeclaGrilla(int tecla) {
  // Only while the grid shows its active selection.
  if (VfxRef->BackColorSel() != colores::GrisClaro) return false;
  // F2 moves to the search box in use: the single box, or the first of three.
  if (tecla == Qt::Key_F2) {
    if (TxtBus->isVisibleTo(this))
      TxtBus->setFocus();
    else if (TxtBu1->isVisibleTo(this))
      TxtBu1->setFocus();
    return true;
  }
  // Enter moves to printing only while it is enabled, but the key counts as handled either way.
  if (EsEnter(tecla)) {
    if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
    return true;
  }
  return false;
}
