/*
 * Serves the read-only administration lists from one window class. The window key in OpcionVentana
 * selects a Lista for the title and banner at load and for the load at "&Nuevo". For "AdmRepSum",
 * the kind instead comes from the "No Esenciales" popup menu through OpcionMenu. kListas ties each
 * Lista to its caption, its banner and template name, its report key and its menu item.
 * CargarLista records the choice in lista_, fills the search combo and calls Listar. Listar builds
 * the statement through listas_administracion and keeps it in ConsultaLista and ValoresLista,
 * which ExportarLista runs again.
 */
#include "administracion/FrmAdmRep.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/UnidadTrabajo.h"
#include "exportar/DisenoAdmRep.h"
#include "exportar/Exportar.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Combos.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

using listas_administracion::Lista;

namespace {

const QString kTitulo = QStringLiteral("Administración > Reportes");
const QString kPrg = QStringLiteral("AdmRepPrg");
const QString kSum = QStringLiteral("AdmRepSum");
const QString kGes = QStringLiteral("AdmRepGes");
const QString kMod = QStringLiteral("AdmRepMod");

// Caption (after "Administración > Reportes > "), banner, template and report
// key of each list.
struct Descripcion {
  Lista lista;
  const char* titulo;
  const char* nombre;  // banner and template
  const char* clave;   // report key
  const char* opcion;  // the kind's item of the "No Esenciales" menu
};

// The banner name doubles as the template file name. For example, Medicamentos prints with
// "\Reportes\AdmRepMed.kvx". All four supply kinds share the report key "AdmRep".
constexpr Descripcion kListas[] = {
    {Lista::Programas, "Lista de Programas de Salud", "AdmRepPrg", "AdmRep", ""},
    {Lista::Suministros, "Lista de Suministros NO Esenciales", "AdmRepSum", "AdmRep", "Suministros"},
    {Lista::Medicamentos, "Lista de Medicamentos NO Esenciales", "AdmRepMed", "AdmRep", "Medicamentos"},
    {Lista::Insumos, "Lista de Insumos NO Esenciales", "AdmRepIns", "AdmRep", "Insumos"},
    {Lista::Reactivos, "Lista de Reactivos NO Esenciales", "AdmRepRea", "AdmRep", "Reactivos"},
    {Lista::Gestiones, "Lista de Gestiones Cerradas", "AdmRepGes", "AdmRepGes", ""},
    {Lista::Modificaciones, "Lista de Modificaciones y Eliminaciones", "AdmRepMod", "AdmRepMod", ""},
};

// A Lista without a row here falls back to the programmes' row.
const Descripcion& De(Lista lista) {
  for (const Descripcion& d : kListas)
    if (d.lista == lista) return d;
  return kListas[0];
}

// The list of a key other than "AdmRepSum", whose kind "&Nuevo" chooses.
std::optional<Lista> ListaDeClave(const QString& clave) {
  if (clave == kPrg) return Lista::Programas;
  // Before "&Nuevo", this generic supplies row supplies the "AdmRepSum" window's title and banner;
  // "&Nuevo" then replaces it with the kind picked from the menu.
  if (clave == kSum) return Lista::Suministros;
  if (clave == kGes) return Lista::Gestiones;
  if (clave == kMod) return Lista::Modificaciones;
  return std::nullopt;
}

std::optional<Lista> ListaDeOpcion(const QString& opcion) {
  for (const Descripcion& d : kListas)
    if (*d.opcion && opcion == QString::fromUtf8(d.opcion)) return d.lista;
  return std::nullopt;
}

// In the programmes list, this column is drawn as check boxes.
constexpr int kColActivo = 3;
// This is the template row handed to the export for the list's rows.
constexpr int kFilaInicial = 10;

}  // namespace

QWidget* FrmAdmRep::Abrir() { return AbrirVentanaUnica<FrmAdmRep>(); }

FrmAdmRep::FrmAdmRep(QWidget* padre) : VentanaListaReporte(padre) {
  setObjectName(QStringLiteral("FrmAdmRep"));
  // The grid is created before the shared controls are connected and before its menu and tooltip
  // are installed, all of which need it.
  VfxRep = CrearControlesLista("VfxRep");
  ConectarControlesLista();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxRep);
  InstalarAyudaGrilla(VfxRep, [this](int fila, int columna) { return AyudaGrilla(fila, columna); });
  Form_Load();
}

void FrmAdmRep::Form_Load() {
  setWindowTitle(kTitulo);
  // An unknown key leaves the bare title and no banner.
  if (const std::optional<Lista> lista = ListaDeClave(OpcionVentana)) {
    const Descripcion& d = De(*lista);
    setWindowTitle(kTitulo + QStringLiteral(" > ") + QString::fromUtf8(d.titulo));
    MostrarBanner(QString::fromUtf8(d.nombre));
  }
  // The three extra search boxes and the search combo start hidden. CboCol_Click shows the three
  // boxes for columns that need them.
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  BloquearLista();
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

void FrmAdmRep::CmdNuevo_Click() {
  // The shared OpcionActual is pointed at this window's key before any database work.
  OpcionActual = OpcionVentana;
  std::optional<Lista> lista = ListaDeClave(OpcionVentana);
  // An unknown key, or a local base that fails to open, leaves the window as it was.
  if (!lista || !AbrirBaseLocal()) return;
  try {
    if (OpcionVentana == kSum) {
      FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
      // The popup is shown under "&Nuevo", and OpcionMenu is read only after the menu closes. If
      // the user picked nothing, SalidaTemprana ends the click.
      FrmOtrMnuFij::MostrarEnBoton(menus.MnuNoe(), CmdNuevo);
      menus.CerrarMenu();
      lista = ListaDeOpcion(OpcionMenu);
      if (!lista) return SalidaTemprana();
      const Descripcion& d = De(*lista);
      setWindowTitle(kTitulo + QStringLiteral(" > ") + QString::fromUtf8(d.titulo));
      MostrarBanner(QString::fromUtf8(d.nombre));
    }
    CargarLista(*lista);
  } catch (const ErrorBaseDatos& e) {
    // On a database error, the connection is closed before the message is shown.
    CerrarConexion();
    MostrarErrorBase(e);
  }
}

void FrmAdmRep::CargarLista(Lista lista) {
  lista_ = lista;
  const QStringList columnas = listas_administracion::ColumnasBusqueda(lista);
  // The combo gets the list's search columns and starts at its default column.
  CargarOpcionesCombo(*CboCol, int(columnas.size()), columnas, listas_administracion::ColumnaInicial(lista));
  LimpiarGrilla(*VfxRep, true);
  // The first fill is unfiltered; EntrarEstadoCargado follows only after it.
  Listar(lista, false);
  EntrarEstadoCargado();
}

void FrmAdmRep::Listar(Lista lista, bool busqueda) {
  const listas_administracion::FormatoLista& f = listas_administracion::Formato(lista);
  // Titles and widths are reapplied on every fill because lista_ can switch between the supply
  // kinds from one "&Nuevo" to the next.
  TitularGrilla(*VfxRep, int(f.titulos.size()), f.titulos);
  DimensionarGrilla(*VfxRep, int(f.titulos.size()), f.anchos);
  listas_administracion::Busqueda b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  // A null search asks for the whole list. A search passes the combo's column text and all four
  // boxes' texts.
  const listas_administracion::Consulta consulta = listas_administracion::ArmarConsulta(lista, busqueda ? &b : nullptr);
  ConsultaLista = consulta.sql;
  ValoresLista = consulta.valores;
  CargarGrilla(*VfxRep, consulta.sql, f.columnas, busqueda ? f.mensajeBusqueda : f.mensajeInicial, true,
               consulta.valores);
  if (lista == Lista::Programas) DibujarCasillasGrilla(*VfxRep, kColActivo);
}

// ---- The search ---------------------------------------------------------------------------------

void FrmAdmRep::CboCol_Click() {
  // Switches between showing one search box and three, depending on the chosen column.
  MostrarControlBusqueda(listas_administracion::TresCajas(CboCol->currentText()) ? ControlColumna::Tres
                                                                                 : ControlColumna::Una);
}

void FrmAdmRep::CmdBuscar_Click() {
  // Before the first "&Nuevo" there is no list, so there is nothing to search.
  if (!lista_) return;
  const Lista lista = *lista_;
  ListarConConexion([&] { Listar(lista, true); });
}

QString FrmAdmRep::AyudaGrilla(int fila, int columna) const {
  if (lista_ != Lista::Gestiones) {
    // In lists other than the years, the tooltip is the cell's text for data rows and is empty
    // over the fixed rows or outside the grid.
    return fila >= VfxRep->FixedRows() && columna >= 0 ? VfxRep->TextMatrix(fila, columna) : QString();
  }
  // Over a year, the year; over the titles or below the rows, what the
  // column counts.
  if (fila >= 1 && VfxRep->Rows() > 1) return VfxRep->TextMatrix(fila, 1);
  return columna >= 0 && columna < VfxRep->Cols() ? listas_administracion::AyudaColumnaGestiones(columna) : QString();
}

// ---- Printing -----------------------------------------------------------------------------------

void FrmAdmRep::ExportarLista() {
  // Before the first "&Nuevo", nothing is printed.
  if (!lista_) return;
  const Descripcion& d = De(*lista_);
  UnidadTrabajo::Ejecutar([&] {
    exportar::RegistrarDisenosAdmRep();
    // For example, the closed-years list prints "\Reportes\AdmRepGes.kvx" under the key
    // "AdmRepGes", with the protection flag set for every list.
    ExportarConsultaExcel(ConsultaLista, ValoresLista,
                          QStringLiteral("\\Reportes\\") + QString::fromUtf8(d.nombre) + QStringLiteral(".kvx"),
                          kFilaInicial, true, true, QString::fromUtf8(d.clave), true);
  });
}
