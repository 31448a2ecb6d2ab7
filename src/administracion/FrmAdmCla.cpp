/*
 * Lets the user create or change a classification of one of four kinds (the loaders for supplies,
 * services, diagnoses and patients) by ticking rows of a grid, then giving it a name and siglas.
 * The window's kind comes from the option key active when it opens; with an unknown key `clase_`
 * stays null and the handlers do nothing. The window opens locked. "&Nuevo" runs a loader,
 * directly or through the pick list, which prepares the kind's marks in the database and fills the
 * grid. Each tick is written at once, and "&Aceptar" validates, asks, then saves the marks the
 * database holds. "&Cancelar" locks the window again, or closes it when it is already locked.
 */
#include "administracion/FrmAdmCla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "administracion/Clasificaciones.h"
#include "catalogos/EstadoRegistro.h"
#include "catalogos/ListaClasificaciones.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// 15300 × 9890 twips, as the window's normal size.
constexpr int kAncho = 15300;
constexpr int kAlto = 9890;
// Height in twips of every one-line box: the data fields and each box of the search row.
constexpr int kAltoCaja = 315;
// Width of each of the three bottom buttons.
constexpr int kBoton = 1455;

const QString kTituloBase = QStringLiteral("Administración > Clasificaciones");

// A key equal to the kind's modify key gets the "Modificaciones" path, any other known key the
// plain path, and an unknown key the base title alone.
QString Titulo(const QString& clave) {
  const ClaseClasificacion* clase = ClasificacionDeClave(clave);
  if (!clase) return kTituloBase;
  if (clave == clase->claveModificar)
    return QStringLiteral("Administración > Modificaciones > Clasificaciones > ") + clase->titulo;
  return kTituloBase + QStringLiteral(" > ") + clase->titulo;
}

// The grid's box glyphs. VfxCla_Click compares a cell's text with these to learn its tick; a cell
// showing neither is not a box and is left alone.
const QString kMarcada = QString(ModeloGrilla::kCasillaMarcada);
const QString kVacia = QString(ModeloGrilla::kCasillaVacia);

}  // namespace

// OpcionActual is read once, here, so a later change of the current option does not change this
// window's kind.
FrmAdmCla::FrmAdmCla(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmCla"));
  OpcionVentana = OpcionActual;
  clase_ = ClasificacionDeClave(OpcionVentana);
  setWindowTitle(Titulo(OpcionVentana));
  setFixedSize(Pixeles(kAncho), Pixeles(kAlto));
  CrearControles();
  ConectarControles();
  // The banner is loaded only for a known kind.
  if (clase_) CargarBanner(PicTit, clase_->claveNueva);

  // Locked: grey fields, the grid without rows; "&Nuevo" and "&Cancelar" act.
  PintarFondo(TxtNro, colores::SombraBoton);
  MostrarRegistroBloqueado(Registro());
  LimpiarGrilla(*VfxCla, false);
  ChkBus->setEnabled(false);
  CmdBuscar->setEnabled(false);
  InstalarColoresFocoHijos({TxtNro});
  InstalarMenuGrilla(VfxCla);
  InstalarAyudaCeldas(VfxCla);
  CmdNuevo->setFocus();
}

QWidget* FrmAdmCla::Abrir() { return AbrirVentanaUnica<FrmAdmCla>(); }

// ---- Controls -------------------------------------------------------------------------------

void FrmAdmCla::CrearControles() {
  PicTit = NuevoBanner(this, LugarTwips(0, 0, kAncho, 600));

  constexpr int yDatos = 720;
  NuevaEtiqueta(this, QStringLiteral("Nº:"), LugarTwips(120, yDatos + 30, 450, 255));
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(600, yDatos, 900, kAltoCaja));
  TxtNro->setAlignment(Qt::AlignCenter);
  // The number is shown, never typed: Cargar fills it with the record's key or the next free key.
  TxtNro->setEnabled(false);
  NuevaEtiqueta(this, QStringLiteral("Nombre:"), LugarTwips(1680, yDatos + 30, 900, 255));
  TxtNom = NuevaCaja(this, "TxtNom", kLargoNombreClasificacion, TipoFiltro::Texto,
                     LugarTwips(2640, yDatos, 7200, kAltoCaja));
  NuevaEtiqueta(this, QStringLiteral("Siglas:"), LugarTwips(10020, yDatos + 30, 800, 255));
  TxtSgs = NuevaCaja(this, "TxtSgs", kLargoSiglasClasificacion, TipoFiltro::Texto,
                     LugarTwips(10860, yDatos, 4260, kAltoCaja));

  constexpr int yBusqueda = 1200;
  NuevaEtiqueta(this, QStringLiteral("Buscar:"), LugarTwips(120, yBusqueda + 30, 800, 255));
  FilaBusqueda::Lugares lugares;
  lugares.columna = LugarTwips(960, yBusqueda, 2700, kAltoCaja);
  lugares.una = LugarTwips(3720, yBusqueda, 7200, kAltoCaja);
  // The three boxes, 2360 wide with 60-twip gaps, start at 3720 and end at 10920, exactly where
  // the single box ends (3720 + 7200), so both layouts fill the same span.
  lugares.tres = {LugarTwips(3720, yBusqueda, 2360, kAltoCaja), LugarTwips(6140, yBusqueda, 2360, kAltoCaja),
                  LugarTwips(8560, yBusqueda, 2360, kAltoCaja)};
  lugares.buscar = LugarTwips(10980, yBusqueda, 390, kAltoCaja);
  lugares.opcion = LugarTwips(11520, yBusqueda, 3600, kAltoCaja);
  lugares.textoOpcion = QStringLiteral("Búsqueda Automática (F2)");
  lugares.ayudaBuscar = QStringLiteral("BUS");
  filaBusqueda_ = new FilaBusqueda(this, *this, lugares, FilaBusqueda::MarcaTecleo::TodaTecla);
  filaBusqueda_->Mostrar(FilaBusqueda::Control::Una);

  constexpr int yGrilla = 1650;
  constexpr int yBotones = 9330;
  VfxCla = new Grilla(this);
  VfxCla->setObjectName(QStringLiteral("VfxCla"));
  // Grid area: 15060 wide and 9330 − 120 − 1650 = 7560 high, leaving a 120-twip gap above the
  // buttons.
  VfxCla->setGeometry(LugarTwips(120, yGrilla, kAncho - 240, yBotones - 120 - yGrilla));

  // Right-aligned buttons: 15300 − 120 − 3·1455 − 60 = 10755, so they sit at 10755, 12240 and
  // 13725 and the last ends at 15180, 120 twips from the edge.
  const int x = kAncho - 120 - 3 * kBoton - 60;
  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(x, yBotones, kBoton, 375),
                          QStringLiteral("AC1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(x + kBoton + 30, yBotones, kBoton, 375),
                        QStringLiteral("NU1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"),
                           LugarTwips(x + 2 * (kBoton + 30), yBotones, kBoton, 375), QStringLiteral("CA1"));
  for (QPushButton* b : {CmdAceptar, CmdNuevo, CmdCancelar, CmdBuscar}) PintarFondo(b, colores::CaraBoton);

  const QList<QWidget*> orden{CmdNuevo, TxtNom,    TxtSgs, CboCol, TxtBus,     TxtBu1,     TxtBu2,
                              TxtBu3,   CmdBuscar, ChkBus, VfxCla, CmdAceptar, CmdCancelar};
  // Chains each control to the next, so Tab follows the list's order from "&Nuevo" to "&Cancelar".
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
}

void FrmAdmCla::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmCla::CmdNuevo_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmCla::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmCla::CmdCancelar_Click);
  // The search row reports its button and its column choice back to this window's handlers and
  // searches this grid.
  filaBusqueda_->buscar = [this] { CmdBuscar_Click(); };
  filaBusqueda_->elegirColumna = [this] { CboCol_Click(); };
  filaBusqueda_->grilla = VfxCla;

  // Return walks forward: name, then siglas, then the search row.
  AlPresionarTecla(TxtNom, Qt::Key_Return, [this] { TxtSgs->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(TxtSgs, Qt::Key_Return, [this] { filaBusqueda_->Enfocar(); });

  AlEvento(VfxCla, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxCla); });
  // The grid's keys act once it has shown its selection (it had the focus
  // with data rows since its colours were last set).
  AlPresionarTecla(VfxCla, Qt::Key_Space, [this] {
    if (VfxCla->BackColorSel() == colores::GrisClaro) VfxCla_Click();
  });
  AlPresionarTecla(VfxCla, Qt::Key_F2, [this] {
    if (VfxCla->BackColorSel() == colores::GrisClaro) filaBusqueda_->Enfocar();
  });
  // Mouse releases on the grid's cells reach eventFilter through its viewport.
  VfxCla->viewport()->installEventFilter(this);
}

// Only a left-button release on a data row ticks; row 0 holds the titles. The event always goes on
// to the base filter.
bool FrmAdmCla::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxCla->viewport() && evento->type() == QEvent::MouseButtonRelease) {
    auto* raton = static_cast<QMouseEvent*>(evento);
    const QModelIndex celda = VfxCla->indexAt(raton->position().toPoint());
    if (raton->button() == Qt::LeftButton && celda.isValid() && celda.row() >= 1) VfxCla_Click();
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}

// The editable fields, the search row's entries included. Registro hands them to the shared
// locked, editing and saved states.
QList<QWidget*> FrmAdmCla::Campos() const { return QList<QWidget*>{TxtNom, TxtSgs} + filaBusqueda_->Entradas(); }

ControlesRegistro FrmAdmCla::Registro() { return {this, Campos(), VfxCla, CmdAceptar, CmdNuevo}; }

void FrmAdmCla::LimpiarCampos() {
  TxtNom->clear();
  TxtSgs->clear();
  filaBusqueda_->Limpiar();
}

// ---- The search -----------------------------------------------------------------------------

void FrmAdmCla::TitularGrilla() {
  // Clears the grid and sets the kind's titles and widths, so `clase_` must be non-null.
  LimpiarGrilla(*VfxCla, true);
  ::TitularGrilla(*VfxCla, kColumnasClasificacion, clase_->titulos);
  DimensionarGrilla(*VfxCla, kColumnasClasificacion, clase_->anchos);
}

void FrmAdmCla::Buscar(bool soloClasificados, bool buscar) {
  TextosBusquedaClasificacion textos;
  textos.item = CboCol->currentText();
  textos.una = TxtBus->text();
  textos.tres = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  textos.opcion = ChkBus->isChecked();
  // `soloClasificados` and `buscar` choose the query. The empty-grid message is the search one
  // only when the user searched.
  const ConsultaClasificacion c = ArmarBusquedaClasificacion(*clase_, soloClasificados, buscar, textos);
  CargarGrilla(*VfxCla, c.sql, kColumnasClasificacion, buscar ? clase_->vacioBusqueda : clase_->vacioInicial, false,
               c.valores);
}

void FrmAdmCla::DibujarMarcas() {
  // One change for the views at the end rather than one a cell: the patients'
  // list has tens of thousands of boxes.
  VfxCla->IniciarCarga();
  DibujarCasillasGrilla(*VfxCla, kColumnaMarcaClasificacion);
  VfxCla->TerminarCarga();
}

void FrmAdmCla::CmdBuscar_Click() {
  // The column list is empty until Cargar adds the kind's items, so no search runs before a load.
  if (!clase_ || CboCol->count() < 1) return;
  EnBaseLocal([&] {
    TitularGrilla();
    Buscar(false, true);
  });
  // The boxes are drawn even when the search fails, since the grid was already cleared and titled.
  DibujarMarcas();
}

void FrmAdmCla::CboCol_Click() {
  const QString item = CboCol->currentText();
  filaBusqueda_->Mostrar(ItemTresCajas(item) ? FilaBusqueda::Control::Tres : FilaBusqueda::Control::Una);
  // Picking the classified item searches at once, without the button.
  if (item == kItemClasificados) CmdBuscar_Click();
}

// ---- The tick ---------------------------------------------------------------------------------

void FrmAdmCla::VfxCla_Click() {
  // Ticks act only on an unlocked window whose grid holds a data row below the titles.
  if (!clase_ || VentanaBloqueada || VfxCla->Rows() <= 1) return;
  SeleccionarPrimeraFila(*VfxCla);
  const int fila = VfxCla->Row();
  const QString celda = VfxCla->TextMatrix(fila, kColumnaMarcaClasificacion);
  int marca;
  // An empty box becomes 1 (ticked), a marked box 0, so a click on an empty box writes 1.
  if (celda == kVacia)
    marca = 1;
  else if (celda == kMarcada)
    marca = 0;
  else
    return;
  // The cell changes first; a write that fails puts it back.
  DibujarCasillaCelda(*VfxCla, fila, kColumnaMarcaClasificacion, marca);
  // Column 0 holds the row's record key, which the mark is written against.
  const long long registro = VfxCla->TextMatrix(fila, 0).toLongLong();
  bool escrita = false;
  const ResultadoBase uso = EnBaseLocal([&] { escrita = RegistrarMarcaClasificacion(*clase_, registro, marca); },
                                        QStringLiteral("No se pudo registrar la marca; la fila quedó como estaba."));
  // The tick stays only when the database was reached and the write reported the row. A failed
  // access shows the message passed to EnBaseLocal. A reached database with no row written means
  // the record is gone, and that gets its own warning.
  if (uso && escrita) return;
  DibujarCasillaCelda(*VfxCla, fila, kColumnaMarcaClasificacion, marca == 1 ? 0 : 1);
  if (uso) MostrarAdvertencia(QStringLiteral("El registro ya no existe; la fila quedó como estaba."));
}

// ---- The loaders ------------------------------------------------------------------------------

void FrmAdmCla::Cargar(const ClaseClasificacion& clase, long long id, const QString& nombre, const QString& siglas) {
  // A loader serves only its own kind: the pick list of another kind's key
  // cannot fill this window.
  if (clase_ != &clase) return;
  TxtNro->clear();
  LimpiarCampos();
  LimpiarGrilla(*VfxCla, true);
  TitularGrilla();
  CboCol->addItems(clase.items);
  CboCol->setCurrentIndex(int(clase.items.indexOf(clase.itemInicial)));
  // An existing classification keeps its key. A new one takes the next free key inside the same
  // database use that prepares its marks.
  long long clave = id;
  const ResultadoBase uso = EnBaseLocal([&] {
    if (id != 0) {
      // An existing one's marks are prepared from its key and only classified rows are listed; a
      // new one starts from key 0 with the full list.
      PrepararMarcasClasificacion(clase, id);
      Buscar(true, false);
    } else {
      clave = SiguienteIdClasificacion();
      PrepararMarcasClasificacion(clase, 0);
      Buscar(false, false);
    }
  });
  // On failure IdClasificacion and `cargado_` stay untouched, so CmdNuevo_Click stops at its
  // check.
  if (!uso) return;
  IdClasificacion = clave;
  TxtNro->setText(QString::number(clave));
  if (id != 0) {
    TxtNom->setText(nombre);
    TxtSgs->setText(siglas);
  }
  cargado_ = true;
}

// Each loader passes its fixed entry of ClasesClasificacion (0 to 3); Cargar ignores it unless it
// is this window's kind.
void FrmAdmCla::CargarSumunistros(long long id, const QString& nombre, const QString& siglas) {
  Cargar(ClasesClasificacion()[0], id, nombre, siglas);
}
void FrmAdmCla::CargarPrestaciones(long long id, const QString& nombre, const QString& siglas) {
  Cargar(ClasesClasificacion()[1], id, nombre, siglas);
}
void FrmAdmCla::CargarDiagnosticos(long long id, const QString& nombre, const QString& siglas) {
  Cargar(ClasesClasificacion()[2], id, nombre, siglas);
}
void FrmAdmCla::CargarPacientes(long long id, const QString& nombre, const QString& siglas) {
  Cargar(ClasesClasificacion()[3], id, nombre, siglas);
}

// ---- "&Nuevo" ---------------------------------------------------------------------------------

void FrmAdmCla::CmdNuevo_Click() {
  if (!clase_) return;
  OpcionActual = OpcionVentana;
  // Marks left null are cleared first; if that fails, nothing else happens.
  if (!EnBaseLocal([&] { LimpiarMarcasNulas(*clase_); })) return;
  // Reset so that only a load completed below, by the pick list or the loader, lets the window go
  // on to editing.
  cargado_ = false;
  if (OpcionVentana == clase_->claveModificar) {
    MostrarListaClasificaciones(this);
  } else {
    const ClaseClasificacion& c = *clase_;
    const std::array<void (FrmAdmCla::*)(long long, const QString&, const QString&), 4> cargadores = {
        &FrmAdmCla::CargarSumunistros, &FrmAdmCla::CargarPrestaciones, &FrmAdmCla::CargarDiagnosticos,
        &FrmAdmCla::CargarPacientes};
    (this->*cargadores.at(size_t(c.tipo - 1)))(0, QString(), QString());
  }
  // The pick list closed without a choice: the window stays as it was.
  if (!cargado_) return;
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  DibujarMarcas();
  PintarFondo(TxtNro, colores::Blanco);
  MostrarRegistroEdicion(Registro());
  BusquedaTecleada = false;
  ChkBus->setEnabled(true);
  TxtNom->setFocus(Qt::TabFocusReason);
}

// ---- "&Aceptar" -------------------------------------------------------------------------------

bool FrmAdmCla::Validar() {
  if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return true;
  if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las siglas."))) return true;
  if (ValidarSignosTexto(TxtSgs)) return true;
  // Counted as the save will write them: marked rows the kind's list holds.
  int marcados = 0;
  // A failed count also refuses the save.
  if (!EnBaseLocal([&] { marcados = ContarMarcadosClasificacion(*clase_); })) return true;
  if (marcados == 0) {
    MostrarAdvertencia(QStringLiteral("No hay ") + clase_->palabra + QStringLiteral(" clasificados para: (") +
                       TxtSgs->text() + QStringLiteral(")."));
    return true;
  }
  return false;
}

void FrmAdmCla::CmdAceptar_Click() {
  if (!clase_ || VentanaBloqueada) return;
  for (QWidget* campo : Campos()) PintarFondo(campo, colores::Blanco);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  // Trimmed first, so a name of spaces alone counts as empty.
  TxtNom->setText(TxtNom->text().trimmed());
  TxtSgs->setText(TxtSgs->text().trimmed());
  if (Validar()) return;
  if (!PreguntarUsuario(
          QStringLiteral("¿Desea guardar los registros de la clasificación: (") + TxtSgs->text() + QStringLiteral(")?"),
          QStringLiteral("Que"))) {
    return;
  }
  Guardar();
}

void FrmAdmCla::Guardar() {
  DatosClasificacion datos;
  datos.id = IdClasificacion;
  datos.nombre = TxtNom->text();
  datos.siglas = TxtSgs->text();
  // Any key other than the kind's new key saves as a change to the loaded classification.
  const bool nueva = OpcionVentana == clase_->claveNueva;

  GuardadoVentana guardado(this);
  // The members are the marked rows as the kind's list of marked rows gives
  // them, in its order, not the ticks the grid happened to show.
  const ResultadoBase uso = guardado.Guardar(
      [&] {
        TitularGrilla();
        Buscar(true, false);
        // Right after Buscar, and before DibujarMarcas turns it into glyphs, the mark column still
        // holds raw values. That is why "1" is compared here, while VfxCla_Click compares glyphs.
        for (int fila = 1; fila < VfxCla->Rows(); ++fila) {
          if (VfxCla->TextMatrix(fila, kColumnaMarcaClasificacion) == QLatin1String("1"))
            datos.miembros << VfxCla->TextMatrix(fila, 0).toLongLong();
        }
        GuardarClasificacion(*clase_, nueva, datos);
      },
      QStringLiteral("No se pudo guardar la clasificación; no se guardó ninguno de sus datos."));
  // Run even when saving failed, since the grid was reloaded with raw marks.
  DibujarMarcas();
  if (!uso) return;

  PintarFondo(TxtNro, colores::Cian);
  MostrarRegistroGuardado(Registro());
  BusquedaTecleada = false;
  ChkBus->setEnabled(false);
  CmdBuscar->setEnabled(false);
  guardado.Terminar();
  MostrarInformacion(QStringLiteral("ACGuardar"));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}

// ---- "&Cancelar" ------------------------------------------------------------------------------

void FrmAdmCla::CmdCancelar_Click() {
  // "&Cancelar" on a locked window closes it.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Nothing is written: ticks already written keep their marks.
  BusquedaTecleada = false;
  TxtNro->clear();
  LimpiarCampos();
  LimpiarGrilla(*VfxCla, false);
  PintarFondo(TxtNro, colores::SombraBoton);
  MostrarRegistroBloqueado(Registro());
  ChkBus->setEnabled(false);
  CmdBuscar->setEnabled(false);
}
