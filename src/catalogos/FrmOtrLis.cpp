/*
 * A reusable list window built from a DescripcionLista. It lays out a search row, a grid and up to
 * three buttons, in twips, from the list's column widths unless the description brings its own
 * layout. The description's callbacks take over what each list does differently: accepting, the
 * own button, deleting and what follows a load. Mostrar and Ejecutar run the window modally in
 * nested event loops, and Descargar hides it and ends them all. A name-keyed table of loaded lists
 * lets a second call for the same list reuse it. Each load or search opens the chosen database,
 * fills the grid and closes the connection again.
 */
#include "catalogos/FrmOtrLis.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "catalogos/ListaExterna.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Banner.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "exportar/GrillaExportar.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using listas::DescripcionLista;
using listas::Fila;

namespace {

// The window's layout, in twips. The grid is as wide as the widest of the
// list's layouts plus its vertical scroll bar and frame; the rest follows.
constexpr int kMargen = 75;
constexpr int kAltoBanner = 405;
constexpr int kAltoFila = 315;
constexpr int kSeparacion = 30;
constexpr int kAnchoBarra = 360;
constexpr int kAnchoComboAmplio = 2700;
constexpr int kAnchoComboAngosto = 1800;
// Below this grid width the combo takes its narrow size (the classifications
// list, whose grid is half as wide as the others).
constexpr int kGrillaAngosta = 10000;
constexpr int kAnchoBuscar = 495;
constexpr int kAnchoCasilla = 195;
constexpr int kAltoGrilla = 6000;
constexpr int kAnchoBoton = 1400;
constexpr int kAltoBoton = 375;

// The lists loaded now, by name: a caller that shows a list again from
// inside its callback finds it here.
QHash<QString, QPointer<FrmOtrLis>>& Cargadas() {
  // A function-local static, built on first use; the QPointer values turn null by themselves when
  // a list is destroyed, so a stale entry never points to freed memory.
  static QHash<QString, QPointer<FrmOtrLis>> cargadas;
  return cargadas;
}

// A place given in twips as a rectangle.
QRect Lugar(const QRect& twips) { return LugarTwips(twips.x(), twips.y(), twips.width(), twips.height()); }

// For widths {3000, 4000, 2000} the grid is 9000 + 360 = 9360 twips wide. That is below
// kGrillaAngosta, so this list gets the 1800-twip combo.
int AnchoGrilla(const DescripcionLista& d) {
  int total = 0;
  for (int ancho : d.anchos) total += ancho;
  return total + kAnchoBarra;
}

}  // namespace

// The list registers itself under its name before its controls exist; a newer list of the same
// name replaces the older entry.
FrmOtrLis::FrmOtrLis(DescripcionLista descripcion, QWidget* padre) : QDialog(padre), d_(std::move(descripcion)) {
  setObjectName(d_.nombre);
  Cargadas().insert(d_.nombre, this);
  CrearControles();
  ConectarControles();
  Form_Load();
}

// The entry goes only if it still names this list or a destroyed one, so destroying an older list
// keeps a newer list of the same name registered.
FrmOtrLis::~FrmOtrLis() {
  auto& cargadas = Cargadas();
  const auto it = cargadas.constFind(d_.nombre);
  if (it != cargadas.constEnd() && (it.value().isNull() || it.value().data() == this)) cargadas.remove(d_.nombre);
}

// A list already marked unloaded counts as not loaded even while its object is still alive.
FrmOtrLis* FrmOtrLis::Cargada(const QString& nombre) {
  FrmOtrLis* lista = Cargadas().value(nombre).data();
  return lista && !lista->Descargada() ? lista : nullptr;
}

// A list that is already loaded is run once more in a nested loop. Otherwise a new one is created,
// run, and destroyed at the end of the inner block. Only after that does the work left by
// DescargarYLuego run, so it never acts on the gone window.
void FrmOtrLis::Mostrar(const QString& nombre, const std::function<DescripcionLista()>& describir, QWidget* padre) {
  if (FrmOtrLis* cargada = Cargada(nombre)) {
    cargada->Ejecutar();
    return;
  }
  std::function<void()> despues;
  {
    auto lista = std::make_unique<FrmOtrLis>(describir(), padre);
    lista->Ejecutar();
    // Taken out before the unique_ptr destroys the list, which would destroy despues_ with it.
    despues = std::move(lista->despues_);
  }
  if (despues) despues();
}

// Blocks until Descargar quits the loop. bucles_ holds one loop per nested call (Mostrar on a
// loaded list from one of its callbacks), and Descargar ends them all at once. A list that is
// already unloaded returns at once.
void FrmOtrLis::Ejecutar() {
  if (descargada_) return;
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  QEventLoop bucle;
  bucles_.append(&bucle);
  bucle.exec(QEventLoop::DialogExec);
  bucles_.removeOne(&bucle);
}

// ---- Layout ---------------------------------------------------------------------------------------

listas::DisposicionLista FrmOtrLis::DisposicionPropia() {
  // With a 9360-twip grid and a banner: fila = 405 + 75 - 30 = 450, combo 1800, xCajas = 1905,
  // anchoCajas = 9360 - 1800 - 495 - 195 - 120 = 6750, tercio = 2230, "?" at 8685. The check box
  // then runs from 9240 to 9435, the grid's right edge. The grid starts at 840 and the buttons at
  // 6945, so the client area is 9510 by 7425.
  listas::DisposicionLista l;
  const int anchoGrilla = AnchoGrilla(d_);
  // A header replaces the banner: the header boxes take that band, starting at 120.
  const bool conBanner = !d_.banner.isEmpty() && d_.cabecera.isEmpty();
  int fila = conBanner ? kAltoBanner + kMargen - 30 : 120;
  l.etiquetas = false;

  if (!d_.cabecera.isEmpty()) {
    // The header boxes side by side in the banner's band, the last one
    // taking the rest of the grid's width.
    int x = kMargen;
    for (int i = 0; i < d_.cabecera.size(); ++i) {
      const listas::CajaCabecera& c = d_.cabecera.at(i);
      const int resto = kMargen + anchoGrilla - x;
      // The last box, or one with no width of its own, takes whatever is left, and no box passes
      // the grid's right edge. With a 9360 grid and a first box of 3000, the second, last box gets
      // 75 + 9360 - 3105 = 6330.
      const int ancho = c.ancho > 0 && i + 1 < d_.cabecera.size() ? std::min(c.ancho, resto) : resto;
      QLineEdit* caja = NuevaCajaLectura(this, qPrintable(c.nombre), LugarTwips(x, fila, ancho, kAltoFila));
      caja->setText(c.texto);
      caja->setCursorPosition(0);
      x += ancho + kSeparacion;
    }
    fila += kAltoFila + kMargen;
  }

  if (conBanner) l.banner = QRect(0, 0, anchoGrilla + 2 * kMargen, kAltoBanner);

  const int anchoCombo = anchoGrilla < kGrillaAngosta ? kAnchoComboAngosto : kAnchoComboAmplio;
  l.cboCol = QRect(kMargen, fila, anchoCombo, kAltoFila);
  const int xCajas = kMargen + anchoCombo + kSeparacion;
  const int anchoCajas = anchoGrilla - anchoCombo - kAnchoBuscar - kAnchoCasilla - 4 * kSeparacion;
  const int tercio = (anchoCajas - 2 * kSeparacion) / 3;
  l.txtBus = QRect(xCajas, fila, anchoCajas, kAltoFila);
  l.txtBu1 = QRect(xCajas, fila, tercio, kAltoFila);
  l.txtBu2 = QRect(xCajas + tercio + kSeparacion, fila, tercio, kAltoFila);
  l.txtBu3 = QRect(xCajas + 2 * (tercio + kSeparacion), fila, anchoCajas - 2 * (tercio + kSeparacion), kAltoFila);
  const int xBuscar = xCajas + anchoCajas + kSeparacion;
  l.cmdBuscar = QRect(xBuscar, fila, kAnchoBuscar, kAltoFila);
  l.chkBus = QRect(xBuscar + kAnchoBuscar + 2 * kSeparacion, fila + 60, kAnchoCasilla, kAnchoCasilla);

  const int yGrilla = fila + kAltoFila + kMargen;
  l.vfxLis = QRect(kMargen, yGrilla, anchoGrilla, kAltoGrilla);

  const int yBotones = yGrilla + kAltoGrilla + 105;
  const int derecha = kMargen + anchoGrilla;
  int x = derecha - kAnchoBoton;
  l.cmdCancelar = QRect(x, yBotones, kAnchoBoton, kAltoBoton);
  // With no own button, botonPropio_ lands on Cancel's place; nothing is created there, because
  // CmdBoton needs the same name.
  if (!d_.boton.nombre.isEmpty()) x -= kAnchoBoton + 105;
  // The register or selection button sits between the two.
  botonPropio_ = QRect(x, yBotones, kAnchoBoton, kAltoBoton);
  x -= kAnchoBoton + 105;
  l.cmdAceptar = QRect(x, yBotones, kAnchoBoton, kAltoBoton);
  l.cliente = QSize(derecha + kMargen, yBotones + kAltoBoton + 105);
  return l;
}

void FrmOtrLis::CrearControles() {
  // The header boxes are built only inside DisposicionPropia, so a description that brings its own
  // layout gets no header boxes.
  const listas::DisposicionLista l = d_.disposicion ? *d_.disposicion : DisposicionPropia();

  if (!l.banner.isEmpty()) {
    PicTit = NuevoBanner(this, Lugar(l.banner));
  }
  if (l.etiquetas) {
    // What the window's background picture carries beside the search row.
    NuevaEtiqueta(this, QStringLiteral("Buscar:"),
                  Lugar(QRect(120, l.cboCol.y() + 30, l.cboCol.x() - 150, l.cboCol.height() - 60)));
    const int xEtiqueta = l.chkBus.x() + l.chkBus.width() + 15;
    NuevaEtiqueta(this, QStringLiteral("Búsqueda Automática (F2)"),
                  Lugar(QRect(xEtiqueta, l.cboCol.y() + 30, l.cliente.width() - xEtiqueta, l.cboCol.height() - 60)));
  }

  FilaBusqueda::Lugares lugares;
  lugares.columna = Lugar(l.cboCol);
  lugares.una = Lugar(l.txtBus);
  lugares.tres = {Lugar(l.txtBu1), Lugar(l.txtBu2), Lugar(l.txtBu3)};
  // True when any search column asks for a date period; the date controls are tested for null
  // wherever this window uses them.
  lugares.periodo = std::any_of(d_.columnas.cbegin(), d_.columnas.cend(),
                                [](const listas::ColumnaBusqueda& c) { return c.cajas == listas::Cajas::Periodo; });
  lugares.buscar = Lugar(l.cmdBuscar);
  lugares.opcion = Lugar(l.chkBus);
  lugares.ayudaBuscar = QStringLiteral("BUS");
  filaBusqueda_ = new FilaBusqueda(this, *this, lugares, FilaBusqueda::MarcaTecleo::Ninguna);

  VfxLis = new Grilla(this);
  VfxLis->setObjectName(QStringLiteral("VfxLis"));
  VfxLis->setGeometry(Lugar(l.vfxLis));

  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), Lugar(l.cmdCancelar), QStringLiteral("CA1"));
  if (!d_.boton.nombre.isEmpty())
    CmdBoton = NuevoBoton(this, qPrintable(d_.boton.nombre), d_.boton.texto, Lugar(botonPropio_), d_.boton.ayuda);
  if (d_.conAceptar)
    CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), Lugar(l.cmdAceptar), QStringLiteral("AC4"));

  // The client size is fixed, so the twips layout is never stretched.
  setFixedSize(Pixeles(l.cliente.width()), Pixeles(l.cliente.height()));

  // The combo, the boxes, the grid, the buttons, then "?" and the check box.
  QList<QWidget*> orden{CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3};
  if (DtpIni) orden << DtpIni << DtpFin;
  orden << VfxLis;
  if (CmdAceptar) orden << CmdAceptar;
  if (CmdBoton) orden << CmdBoton;
  orden << CmdCancelar << CmdBuscar << ChkBus;
  // Chains each control to the next, pair by pair, in the order just built.
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
}

void FrmOtrLis::ConectarControles() {
  // The search row reports "?" and a change of column back to this window.
  filaBusqueda_->buscar = [this] { CmdBuscar_Click(); };
  filaBusqueda_->elegirColumna = [this] { CboCol_Click(); };
  filaBusqueda_->grilla = VfxLis;
  if (CmdAceptar) connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrLis::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrLis::CmdCancelar_Click);
  if (CmdBoton) connect(CmdBoton, &QPushButton::clicked, this, &FrmOtrLis::CmdBoton_Click);
  // Escape in the search row unloads the list; entering one of its controls
  // or a date of the period readies the row.
  for (QWidget* control : filaBusqueda_->Entradas()) control->installEventFilter(this);
  for (QDateEdit* fecha : {DtpIni, DtpFin}) {
    if (fecha) fecha->installEventFilter(this);
  }
  // The grid gets its keys and focus; its viewport gets the mouse and context menus.
  VfxLis->installEventFilter(this);
  VfxLis->viewport()->installEventFilter(this);
  // The cell under the pointer shows its whole text.
  InstalarAyudaGrilla(VfxLis, [this](int fila, int columna) {
    // Title rows and positions outside the cells get an empty text, so they show no hint.
    const bool dato = fila >= 0 && columna >= 0 && fila >= VfxLis->FixedRows();
    return dato ? VfxLis->TextMatrix(fila, columna) : QString();
  });
  // Only edits, combos and buttons change colour on focus; the grid and check box keep theirs.
  for (QWidget* control : findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) || qobject_cast<QPushButton*>(control))
      InstalarColorFoco(control);
  }
}

// ---- Load -----------------------------------------------------------------------------------------

void FrmOtrLis::Form_Load() {
  // 1. Caption and banner; the installation's own picture when it has one,
  //    else the program's; none at all leaves the banner empty.
  setWindowTitle(d_.titulo);
  if (PicTit) {
    // The file beside the application wins over the built-in resource of the same name.
    const QString propia = plataforma::RutaAplicacion(QStringLiteral("Imagenes/") + d_.banner);
    QPixmap imagen(QFile::exists(propia) ? propia : QStringLiteral(":/recursos/Imagenes/") + d_.banner);
    if (!imagen.isNull()) {
      PicTit->setPixmap(imagen);
    } else {
      // Without a picture the banner names the list, so the band is not an
      // empty strip.
      PicTit->setText(d_.titulo);
      PicTit->setAlignment(Qt::AlignCenter);
      QFont letra = PicTit->font();
      letra.setBold(true);
      PicTit->setFont(letra);
      PicTit->setAutoFillBackground(true);
      PintarFondo(PicTit, colores::CaraBoton);
    }
  }
  // 2. The search columns; choosing the first shows its boxes.
  QStringList titulos;
  for (const auto& c : d_.columnas) titulos << c.titulo;
  // The initial column is clamped into range: 5 with three columns becomes 2, and no columns at
  // all gives 0.
  CargarOpcionesCombo(*CboCol, int(titulos.size()), titulos,
                      std::clamp(d_.columnaInicial, 0, std::max(0, int(titulos.size()) - 1)));
  // 3. The user's option to search while typing.
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  // 4, 5. No row chosen; the grid's titles and widths.
  FijarSeleccion(Seleccion::Ninguna);
  ConfigurarGrilla();
  // 6. The first load.
  if (!d_.sinConsulta && AbrirBase()) {
    try {
      BuscarRegistros(false);
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
    }
    CerrarConexion();
  }
  // 7. An empty list leaves only its button and "&Cancelar".
  HabilitarBusqueda(VfxLis->Rows() > 1);
  // 8. The button by the caller's key.
  if (CmdBoton) CmdBoton->setEnabled(d_.boton.habilitado);
  // Focus goes to the first usable of the combo, the own button and Cancel.
  if (CboCol->isEnabled())
    CboCol->setFocus();
  else if (CmdBoton && CmdBoton->isEnabled())
    CmdBoton->setFocus();
  else
    CmdCancelar->setFocus();
  // 9. What the list itself does at the end of its load.
  if (d_.alCargar) d_.alCargar(*this);
}

void FrmOtrLis::ConfigurarGrilla() {
  // Titles and widths are set again before each load, so each search starts from the same grid
  // shape.
  TitularGrilla(*VfxLis, d_.Columnas(), d_.titulos);
  DimensionarGrilla(*VfxLis, d_.Columnas(), d_.anchos);
}

bool FrmOtrLis::AbrirBase() {
  // The local database reports its own failures; the other two give a reason, which is shown after
  // the connection is closed.
  if (d_.base == listas::BaseLista::Local) return AbrirBaseLocal();
  // A store that does not open is told as the store: missing, damaged or
  // kept from opening, with what can be done.
  QString motivo;
  if (d_.base == listas::BaseLista::Prescripcion ? AbrirBasePrescripcion(&motivo) : AbrirBaseExterna(&motivo))
    return true;
  CerrarConexion();
  MostrarError(motivo);
  return false;
}

void FrmOtrLis::BuscarRegistros(bool busqueda) {
  const listas::Busqueda datos = BusquedaActual();
  // The first load passes no search data, so it uses the list's plain query and its own
  // empty-result message.
  const listas::ConsultaLista consulta = listas::ArmarConsulta(d_, busqueda ? &datos : nullptr);
  CargarGrilla(*VfxLis, consulta.sql, d_.Columnas(), busqueda ? d_.mensajeBusqueda : d_.mensajeInicial, false,
               consulta.valores);
  if (d_.columnaCasillas >= 0) DibujarCasillasGrilla(*VfxLis, d_.columnaCasillas);
  if (d_.alLlenar) d_.alLlenar(*this, busqueda);
  // The grid's selection follows its state over the new rows.
  FijarSeleccion(seleccion_);
}

listas::Busqueda FrmOtrLis::BusquedaActual() const {
  listas::Busqueda b;
  b.columna = CboCol->currentIndex();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
  // Dates are read only when the period controls exist.
  if (DtpIni) {
    b.desde = DtpIni->date();
    b.hasta = DtpFin->date();
  }
  return b;
}

void FrmOtrLis::HabilitarBusqueda(bool habilitar) {
  filaBusqueda_->Habilitar(habilitar);
  // A disabled row is greyed with the button shadow colour.
  filaBusqueda_->Colorear(habilitar ? colores::Blanco : colores::SombraBoton);
  // "?" stays disabled while the user searches as he types.
  CmdBuscar->setEnabled(habilitar && !ChkBus->isChecked());
  VfxLis->setEnabled(habilitar);
  ChkBus->setEnabled(habilitar);
  if (!CmdAceptar) return;
  CmdAceptar->setEnabled(habilitar);
  // A disabled "&Aceptar" also stops being the default button and loses its yellow.
  if (!habilitar) {
    CmdAceptar->setDefault(false);
    PintarFondo(CmdAceptar, colores::CaraBoton);
  }
}

// ---- The selection --------------------------------------------------------------------------------

void FrmOtrLis::FijarSeleccion(Seleccion estado) {
  // Row 0 is the title row, so data exist only with more than one row.
  const bool datos = VfxLis->Rows() > 1;
  switch (estado) {
    case Seleccion::Ninguna:
      ColorearGrillaNormal(*VfxLis);
      break;
    case Seleccion::Elegida:
      // The recursion records None, not Chosen, so FilaElegida stays false on an empty grid.
      if (!datos) return FijarSeleccion(Seleccion::Ninguna);
      SeleccionarPrimeraFila(*VfxLis);
      break;
    case Seleccion::Confirmando:
      ResaltarSeleccionRojo(*VfxLis);
      break;
    case Seleccion::Resaltada:
      ResaltarSeleccionAmarillo(*VfxLis);
      break;
  }
  seleccion_ = estado;
}

bool FrmOtrLis::FilaElegida() const {
  // Accept, modify and return need all three: the chosen state, a data row, and a current row past
  // the titles.
  return seleccion_ == Seleccion::Elegida && VfxLis->Rows() > 1 && VfxLis->Row() >= 1;
}

// Every column of the current row as text; column 0 is the key read by Entero(0) below.
Fila FrmOtrLis::FilaActual() const {
  Fila fila;
  const int r = VfxLis->Row();
  for (int c = 0; c < VfxLis->Cols(); ++c) fila.celdas << VfxLis->TextMatrix(r, c);
  return fila;
}

void FrmOtrLis::AlEntrarBusqueda() {
  FijarSeleccion(Seleccion::Ninguna);
  if (!CmdAceptar) return;
  CmdAceptar->setDefault(false);
  PintarFondo(CmdAceptar, colores::CaraBoton);
}

// While the grid has focus, Enter goes to "&Aceptar", which turns yellow as the default button.
void FrmOtrLis::AlEntrarGrilla() {
  FijarSeleccion(Seleccion::Elegida);
  if (!CmdAceptar) return;
  CmdAceptar->setDefault(true);
  PintarFondo(CmdAceptar, colores::Amarillo);
}

// ---- Search ---------------------------------------------------------------------------------------

void FrmOtrLis::CboCol_Click() {
  const int indice = CboCol->currentIndex();
  // An index out of range, such as -1 on an empty combo, shows the single box; recordarColumna
  // still gets that index.
  const listas::Cajas cajas =
      indice >= 0 && indice < d_.columnas.size() ? d_.columnas.at(indice).cajas : listas::Cajas::Una;
  filaBusqueda_->Mostrar(cajas == listas::Cajas::Tres      ? FilaBusqueda::Control::Tres
                         : cajas == listas::Cajas::Periodo ? FilaBusqueda::Control::Periodo
                                                           : FilaBusqueda::Control::Una);
  if (d_.recordarColumna) d_.recordarColumna(indice);
}

void FrmOtrLis::CmdBuscar_Click() {
  // Re-titled even for lists without a query, so "?" always leaves the grid in its empty shape.
  ConfigurarGrilla();
  if (d_.sinConsulta) return;
  if (!AbrirBase()) return;
  try {
    BuscarRegistros(true);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  CerrarConexion();
}

void FrmOtrLis::ChkBus_Click() { filaBusqueda_->GuardarOpcion(); }

// ---- Accept, cancel, unload -------------------------------------------------------------------------

void FrmOtrLis::CmdAceptar_Click() {
  // An aceptar callback replaces the whole default path, and the window stays loaded unless the
  // callback unloads it. Otherwise the window hides before devolver runs, then unloads.
  if (!FilaElegida()) {
    MostrarAdvertencia(QStringLiteral("ACLista"));
    return;
  }
  if (d_.aceptar) {
    d_.aceptar(*this);
    return;
  }
  const Fila fila = FilaActual();
  hide();
  if (d_.devolver) d_.devolver(fila);
  Descargar();
}

void FrmOtrLis::CmdCancelar_Click() {
  if (d_.alCancelar) d_.alCancelar();
  Descargar();
}

// Escape and the close box both unload instead of closing the dialog the QDialog way.
void FrmOtrLis::reject() { Descargar(); }

void FrmOtrLis::closeEvent(QCloseEvent* evento) {
  evento->accept();
  Descargar();
}

// Hides only once, yet quits every waiting loop on each call, so nested runs all return.
void FrmOtrLis::Descargar() {
  if (!descargada_) {
    descargada_ = true;
    hide();
  }
  for (QEventLoop* bucle : bucles_) bucle->quit();
}

// Mostrar runs the stored work only after the list created by it is destroyed.
void FrmOtrLis::DescargarYLuego(std::function<void()> despues) {
  despues_ = std::move(despues);
  Descargar();
}

// ---- The register or selection button --------------------------------------------------------------

void FrmOtrLis::CmdBoton_Click() {
  if (!CmdBoton) return;
  if (CmdAceptar) {
    CmdAceptar->setDefault(false);
    PintarFondo(CmdAceptar, colores::CaraBoton);
  }
  // A button without a menu acts at once.
  if (!d_.boton.menu.isEmpty()) {
    FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
    FrmOtrMnuFij::MostrarEnBoton(menus.Menu(d_.boton.menu), CmdBoton);
    menus.CerrarMenu();
  }
  if (d_.boton.accion) {
    d_.boton.accion(*this);
    return;
  }
  if (d_.boton.opcionesExternas.contains(OpcionMenu))
    MostrarListaExterna(QString(OpcionMenu), *this, this);
  else if (OpcionMenu == QLatin1String("Nuevo"))
    RegistrarNuevo();
  else if (OpcionMenu == QLatin1String("Modificar"))
    ModificarRegistro();
  else
    MarcarBoton();
}

void FrmOtrLis::RegistrarNuevo() { AbrirRegistroLista(d_.boton.claveRegistro, *this); }

// Without a chosen row it warns, then moves the user to the grid, or to the button when the grid
// is disabled.
void FrmOtrLis::ModificarRegistro() {
  if (!FilaElegida()) {
    MostrarAdvertencia(QStringLiteral("ACListaMod"));
    if (VfxLis->isEnabled()) {
      VfxLis->setFocus();
      AlEntrarGrilla();
    } else {
      MarcarBoton();
    }
    return;
  }
  const Fila fila = FilaActual();
  // Rows with key 0, or ones the list calls protected, are refused only when a refusal text is
  // given.
  if (!d_.boton.rechazoModificar.isEmpty() &&
      (fila.Entero(0) == 0 || (d_.boton.protegida && d_.boton.protegida(fila)))) {
    const QString nombre = d_.boton.nombreFila ? d_.boton.nombreFila(fila) : QString();
    MostrarError(d_.boton.rechazoModificar + nombre + listas::RegistroNecesario());
    return;
  }
  // The register window reads the key to edit from IdRegistro.
  IdRegistro = fila.Entero(0);
  AbrirRegistroLista(d_.boton.claveRegistro, *this);
}

void FrmOtrLis::MarcarBoton() {
  if (!CmdBoton) return;
  CmdBoton->setFocus();
  PintarFondo(CmdBoton, colores::Amarillo);
}

// Replaces the grid's rows with only the record of key `id`. A list without a key field ignores
// the call.
void FrmOtrLis::CargarNuevoRegistro(long long id) {
  if (d_.campoClave.isEmpty()) return;
  ConfigurarGrilla();
  const listas::ConsultaLista consulta = listas::ArmarConsultaRegistro(d_, id);
  if (!AbrirBase()) return;
  try {
    CargarGrilla(*VfxLis, consulta.sql, d_.Columnas(), QString(), false, consulta.valores);
    if (d_.columnaCasillas >= 0) DibujarCasillasGrilla(*VfxLis, d_.columnaCasillas);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  CerrarConexion();
  // When the record isn't found, nothing is chosen and the optional warning is shown.
  if (VfxLis->Rows() < 2) {
    FijarSeleccion(Seleccion::Ninguna);
    if (!d_.avisoNuevoRegistro.isEmpty()) MostrarAdvertencia(d_.avisoNuevoRegistro);
    return;
  }
  // A grid that was empty before the new record was disabled; it comes back enabled.
  if (!VfxLis->isEnabled()) HabilitarBusqueda(true);
  VfxLis->setFocus();
  // Chosen at once, also while the window waits to get the keyboard back.
  AlEntrarGrilla();
}

void FrmOtrLis::ColorearControlesBusqueda(ColorVb color) {
  filaBusqueda_->Colorear(color);
  ColorearGrillaSeleccion(*VfxLis);
}

// ---- Delete ---------------------------------------------------------------------------------------

void FrmOtrLis::SuprimirFila() {
  // Order matters: the refusals that don't need a row come first, an empty grid quits silently,
  // and a missing current row becomes row 1.
  const listas::ReglaSupresion& regla = d_.supresion;
  if (!regla.escribir) return;
  if (regla.rechazoPrevio) {
    const QString rechazo = regla.rechazoPrevio();
    if (!rechazo.isEmpty()) {
      MostrarError(rechazo);
      return;
    }
  }
  if (VfxLis->Rows() < 2) return;
  if (VfxLis->Row() < 1) VfxLis->SetRow(1);
  Fila fila = FilaActual();
  // With titles and three records, and row 2 current: numero = 2, filas = 3.
  fila.numero = VfxLis->Row();
  fila.filas = VfxLis->Rows() - 1;
  // actua returning false quits silently, before the row turns red.
  if (regla.actua && !regla.actua(fila)) return;
  if (regla.aviso) {
    const QString aviso = regla.aviso(fila);
    if (!aviso.isEmpty()) {
      MostrarAdvertencia(aviso);
      return;
    }
  }
  if (regla.error) {
    const QString error = regla.error(fila);
    if (!error.isEmpty()) {
      MostrarError(error);
      return;
    }
  }
  const QString nombre = regla.nombre ? regla.nombre(fila) : QString();
  FijarSeleccion(Seleccion::Confirmando);
  // Painted at once, so the red row shows while the message boxes that follow block.
  VfxLis->repaint();
  // Every exit after the row turns red goes back to the chosen state.
  const auto terminar = [this] { FijarSeleccion(Seleccion::Elegida); };
  if (!regla.rechazoClaveCero.isEmpty() && (fila.Entero(0) == 0 || (regla.protegida && regla.protegida(fila)))) {
    MostrarError(regla.rechazoClaveCero + nombre + listas::RegistroNecesario());
    return terminar();
  }
  if (regla.reparo) {
    const QString reparo = regla.reparo(fila);
    if (!reparo.isEmpty()) {
      MostrarAdvertencia(reparo);
      return terminar();
    }
  }
  if (regla.preguntas) {
    for (const listas::Pregunta& p : regla.preguntas(fila)) {
      if (!PreguntarUsuario(p.texto, p.tipo)) return terminar();
    }
  }
  if (!AbrirBase()) return terminar();
  QString rechazo;
  try {
    rechazo = regla.escribir(fila);
  } catch (const ErrorBaseDatos& e) {
    // The connection is closed and the selection restored before the error shows.
    CerrarConexion();
    terminar();
    MostrarErrorBase(e);
    return;
  }
  CerrarConexion();
  if (!rechazo.isEmpty()) {
    terminar();
    MostrarAdvertencia(rechazo);
    return;
  }
  // Only the grid row goes; the list isn't loaded again.
  VfxLis->RemoveItem(VfxLis->Row());
  terminar();
  MostrarInformacion(regla.exito);
  if (!regla.ajustarControles) return;
  // When the last row goes, the search row and grid are disabled and Cancel is marked; otherwise
  // the grid keeps the focus with a row chosen.
  if (VfxLis->Rows() < 2) {
    HabilitarBusqueda(false);
    CmdCancelar->setFocus();
    PintarFondo(CmdCancelar, colores::Amarillo);
  } else {
    VfxLis->setFocus();
    AlEntrarGrilla();
  }
}

// ---- Popups, hints and keys ------------------------------------------------------------------------

void FrmOtrLis::mousePressEvent(QMouseEvent* evento) {
  // A right click on the window outside its controls opens the state menu.
  if (evento->button() == Qt::RightButton) {
    FrmOtrMnuVar::MostrarMenuEstado(evento->globalPosition().toPoint());
    return;
  }
  QDialog::mousePressEvent(evento);
}

void FrmOtrLis::MostrarMenuGrilla(const QPoint& posicion) {
  // Entries are cleared each time, so nothing is left from another list. With 11 grid rows the
  // first reads "Número de Filas: 10"; "Exportar" goes in slot 10 only for exportable lists.
  TextosMenu.fill(QString());
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(VfxLis->Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(VfxLis->Cols() - 1);
  if (d_.exportar) TextosMenu[10] = QStringLiteral("Exportar");
  // Runs after the counts, so the list can add its own entries or change them before the menu
  // shows.
  if (d_.textosMenuGrilla) d_.textosMenuGrilla();
  FrmOtrMnuVar::MostrarMenuGrilla(posicion);
}

bool FrmOtrLis::TeclaCaja(int tecla) {
  // The row's own keys (Enter searches, also while "?" is disabled) are the
  // search row's; Escape unloads the list.
  if (tecla != Qt::Key_Escape) return false;
  Descargar();
  return true;
}

bool FrmOtrLis::TeclaGrilla(int tecla) {
  // Keys handled here return true, so the grid itself never acts on them.
  switch (tecla) {
    case Qt::Key_Delete:
      SuprimirFila();
      return true;
    case Qt::Key_F2:
      filaBusqueda_->Enfocar();
      return true;
    case Qt::Key_Escape:
      Descargar();
      return true;
    case Qt::Key_F5:
      ExportarGrillaExcel(*VfxLis, windowTitle());
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // "&Aceptar" is the default button while the grid has the focus.
      if (CmdAceptar && CmdAceptar->isEnabled()) CmdAceptar->click();
      return true;
    default:
      return false;
  }
}

bool FrmOtrLis::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  // Context menus and double clicks reach the grid through its viewport. Every other viewport
  // event passes through unchanged.
  if (objeto == VfxLis->viewport()) {
    if (tipo == QEvent::ContextMenu) {
      MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
      return true;
    }
    if (tipo == QEvent::MouseButtonDblClick && d_.dobleClic) {
      const auto* raton = static_cast<QMouseEvent*>(evento);
      if (raton->button() == Qt::LeftButton) {
        // The row under the pointer is the current one (also when the
        // grid's focus has just moved the current row to row 1).
        const QModelIndex celda = VfxLis->indexAt(raton->position().toPoint());
        // A click outside the cells leaves the current row as it is.
        if (celda.isValid()) VfxLis->SetRow(celda.row());
        d_.dobleClic(*this);
        return true;
      }
      return false;
    }
    return false;
  }
  // Focus is never consumed; it only moves the selection state and the default button.
  if (tipo == QEvent::FocusIn) {
    if (objeto == VfxLis)
      AlEntrarGrilla();
    else if (objeto == CboCol || qobject_cast<QLineEdit*>(objeto) || qobject_cast<QDateEdit*>(objeto))
      AlEntrarBusqueda();
    return false;
  }
  if (tipo == QEvent::ContextMenu && objeto == VfxLis) {
    MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
  }
  if (tipo != QEvent::KeyPress) return false;
  const int tecla = static_cast<QKeyEvent*>(evento)->key();
  if (objeto == VfxLis) return TeclaGrilla(tecla);
  // Date controls get no key handling here.
  if (objeto == CboCol || qobject_cast<QLineEdit*>(objeto)) return TeclaCaja(tecla);
  return false;
}
