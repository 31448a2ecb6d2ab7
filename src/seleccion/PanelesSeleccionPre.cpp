/*
 * Runs the two panes of a selection window. The catalogue (CboPre, TxtPre or TxtPr1 to TxtPr3,
 * CmdPre, VfxPre) sits on one side and the selection (CboSel, TxtSel or TxtSe1 to TxtSe3, CmdSel,
 * VfxSel) on the other, with the move buttons, the count box TxtNro and the automatic-search box
 * ChkBus between them. The constructor builds the controls and only then connects them; Cargar
 * fills both combos and, when Lectura is set, both grids. Adds and removals write through the
 * seleccion functions for Ambito inside EnBaseLocal, then update the grids and count in place
 * rather than reloading. eventFilter routes keys, focus, context menus and tooltips, and
 * TextoEscrito, set only by keys, gates the searches that typing starts.
 */
#include "seleccion/PanelesSeleccionPre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using seleccion::Agregado;
using seleccion::Panel;
using seleccion::RechazoQuitar;
using seleccion::ResultadoAgregar;

namespace {

// The grids' columns that the tooltip of a row shows: code and name, after
// the hidden key in the selection.
constexpr int kCodigoCatalogo = 0;
// The selection grid keeps the hidden key in column 0 and the catalogue's columns from 1 on, so
// its code sits one column later than the catalogue's.
constexpr int kCodigoSeleccion = 1;

// The number a count's text begins with; 0 when it begins with none.
int NumeroInicial(const QString& texto) {
  // Compiled once. Example: " 12 items" gives 12, "-1" gives -1, and "" or "n/a" gives 0.
  static const QRegularExpression numero(QStringLiteral("^\\s*(-?\\d+)"));
  const QRegularExpressionMatch m = numero.match(texto);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

PanelesSeleccionPre::PanelesSeleccionPre(QWidget* ventana, const LugaresPaneles& lugares, bool dialogo)
    : QObject(nullptr), ventana_(ventana), dialogo_(dialogo) {
  // The controls must exist before Conectar, which connects them and installs filters on them by
  // pointer.
  CrearControles(ventana, lugares);
  Conectar();
}

void PanelesSeleccionPre::CrearControles(QWidget* ventana, const LugaresPaneles& l) {
  CboPre = NuevoCombo(ventana, "CboPre", l.cboPre);
  TxtPre = CajaBusqueda(ventana, "TxtPre", l.txtPre);
  TxtPr1 = CajaBusqueda(ventana, "TxtPr1", l.txtPr[0]);
  TxtPr2 = CajaBusqueda(ventana, "TxtPr2", l.txtPr[1]);
  TxtPr3 = CajaBusqueda(ventana, "TxtPr3", l.txtPr[2]);
  CmdPre = NuevoBoton(ventana, "CmdPre", QStringLiteral("?"), l.cmdPre, QStringLiteral("BUS"));
  VfxPre = NuevaGrilla(ventana, "VfxPre", l.vfxPre);

  CmdAgregar = NuevoBoton(ventana, "CmdAgregar", QStringLiteral("Agregar >>"), l.cmdAgregar,
                          QStringLiteral("Agregar registro seleccionado."));
  TxtNro = NuevaCajaLectura(ventana, "TxtNro", l.txtNro);
  TxtNro->setAlignment(Qt::AlignCenter);
  CmdQuitar = NuevoBoton(ventana, "CmdQuitar", QStringLiteral("<< Quitar"), l.cmdQuitar,
                         QStringLiteral("Quitar registro seleccionado."));

  CboSel = NuevoCombo(ventana, "CboSel", l.cboSel);
  TxtSel = CajaBusqueda(ventana, "TxtSel", l.txtSel);
  TxtSe1 = CajaBusqueda(ventana, "TxtSe1", l.txtSe[0]);
  TxtSe2 = CajaBusqueda(ventana, "TxtSe2", l.txtSe[1]);
  TxtSe3 = CajaBusqueda(ventana, "TxtSe3", l.txtSe[2]);
  CmdSel = NuevoBoton(ventana, "CmdSel", QStringLiteral("?"), l.cmdSel, QStringLiteral("BUS"));
  VfxSel = NuevaGrilla(ventana, "VfxSel", l.vfxSel);

  ChkBus = new QCheckBox(l.textoChkBus, ventana);
  ChkBus->setObjectName(QStringLiteral("ChkBus"));
  ChkBus->setGeometry(l.chkBus);

  // The designed widths hold the usual names; the national lists also hold
  // names and groups far longer, which widen their column (the grid then
  // scrolls sideways) rather than show cut.
  for (Grilla* grilla : {VfxPre, VfxSel}) grilla->SetColumnasAlContenido(true);

  // The move buttons show the focus colours on their own background.
  for (QPushButton* boton : {CmdAgregar, CmdQuitar}) PintarFondo(boton, colores::CaraBoton);
  // Until a grid row takes the focus.
  DesactivarMovimientos();
  TxtNro->setEnabled(false);
  // Before the first filling: the single boxes only.
  for (QLineEdit* caja : {TxtPr1, TxtPr2, TxtPr3, TxtSe1, TxtSe2, TxtSe3}) caja->hide();
}

void PanelesSeleccionPre::Conectar() {
  connect(CmdPre, &QPushButton::clicked, this, &PanelesSeleccionPre::CmdPre_Click);
  connect(CmdSel, &QPushButton::clicked, this, &PanelesSeleccionPre::CmdSel_Click);
  connect(CmdAgregar, &QPushButton::clicked, this, &PanelesSeleccionPre::CmdAgregar_Click);
  connect(CmdQuitar, &QPushButton::clicked, this, &PanelesSeleccionPre::CmdQuitar_Click);
  // The user's click stores the option; showing it (AplicarOpcion) does not.
  connect(ChkBus, &QCheckBox::clicked, this, &PanelesSeleccionPre::ChkBus_Click);
  // An option chosen by the user or by the filling; emptying the combo
  // leaves the boxes as they were.
  for (QComboBox* combo : {CboPre, CboSel}) {
    connect(combo, &QComboBox::currentIndexChanged, this, [this, combo](int indice) {
      if (indice >= 0) CambiarCajas(combo);
    });
    combo->installEventFilter(this);
  }
  for (QLineEdit* caja : {TxtPre, TxtPr1, TxtPr2, TxtPr3}) {
    // Text set by code before any key was typed starts no search, since TextoEscrito is still
    // false. After that, each change searches while ChkBus is checked.
    connect(caja, &QLineEdit::textChanged, this, [this] {
      if (TextoEscrito && ChkBus->isChecked()) CmdPre_Click();
    });
    caja->installEventFilter(this);
  }
  for (QLineEdit* caja : {TxtSel, TxtSe1, TxtSe2, TxtSe3}) {
    connect(caja, &QLineEdit::textChanged, this, [this] {
      if (TextoEscrito && ChkBus->isChecked()) CmdSel_Click();
    });
    caja->installEventFilter(this);
  }
  for (Grilla* grilla : {VfxPre, VfxSel}) {
    grilla->installEventFilter(this);
    // Mouse moves, tooltips and context menus can reach the viewport rather than the grid, so both
    // are filtered. Tracking makes moves arrive with no button held.
    grilla->viewport()->installEventFilter(this);
    grilla->viewport()->setMouseTracking(true);
  }
}

// ---- Filling -----------------------------------------------------------------------------------

void PanelesSeleccionPre::Cargar() {
  // Both combos get the same options, those of the list's kind; any index change while filling
  // goes through CambiarCajas.
  const QStringList opciones = seleccion::OpcionesBusqueda(Ambito.clase);
  for (QComboBox* combo : {CboPre, CboSel}) {
    combo->clear();
    CargarOpcionesCombo(*combo, int(opciones.size()), opciones, 1);
  }
  // Both grids are emptied and retitled even without Lectura, so such a window shows titled empty
  // panes and a blank count.
  LimpiarGrilla(*VfxPre, true);
  LimpiarGrilla(*VfxSel, true);
  TitularCatalogo();
  TitularSeleccion();
  if (!Lectura) {
    TxtNro->clear();
    return;
  }
  BuscarCatalogo(false);
  BuscarSeleccion(false);
  // For the services the count comes from ContarServicios instead of the grid. Otherwise it is the
  // grid's rows minus the title row, e.g. 13 rows give 12.
  FijarCantidad(Ambito.EsServicios() ? seleccion::ContarServicios(Ambito) : VfxSel->Rows() - 1);
}

void PanelesSeleccionPre::TitularCatalogo() {
  seleccion::TitularPanel(*VfxPre, Ambito.clase, Panel::Catalogo, dialogo_);
}

void PanelesSeleccionPre::TitularSeleccion() {
  seleccion::TitularPanel(*VfxSel, Ambito.clase, Panel::Seleccion, dialogo_);
}

void PanelesSeleccionPre::BuscarCatalogo(bool porBusqueda) {
  if (!Lectura) return;
  const seleccion::BusquedaPanel busqueda = BusquedaCatalogo();
  // porBusqueda false asks CargarPanel for the first load; true asks for a search on the current
  // combo and boxes.
  seleccion::CargarPanel(*VfxPre, Ambito, Panel::Catalogo, porBusqueda ? &busqueda : nullptr);
}

void PanelesSeleccionPre::BuscarSeleccion(bool porBusqueda) {
  if (!Lectura) return;
  const seleccion::BusquedaPanel busqueda = BusquedaSeleccionActual();
  seleccion::CargarPanel(*VfxSel, Ambito, Panel::Seleccion, porBusqueda ? &busqueda : nullptr);
}

seleccion::BusquedaPanel PanelesSeleccionPre::BusquedaCatalogo() const {
  return {CboPre->currentText(), TxtPre->text(), {TxtPr1->text(), TxtPr2->text(), TxtPr3->text()}};
}

seleccion::BusquedaPanel PanelesSeleccionPre::BusquedaSeleccionActual() const {
  return {CboSel->currentText(), TxtSel->text(), {TxtSe1->text(), TxtSe2->text(), TxtSe3->text()}};
}

void PanelesSeleccionPre::CambiarCajas(QComboBox* combo) {
  // Example: an option that uses three boxes hides the single box and shows the three; any other
  // option does the reverse.
  const bool tres = seleccion::UsaTresCajas(combo->currentText());
  QLineEdit* una = combo == CboPre ? TxtPre : TxtSel;
  const std::array<QLineEdit*, 3> cajas = combo == CboPre ? std::array<QLineEdit*, 3>{TxtPr1, TxtPr2, TxtPr3}
                                                          : std::array<QLineEdit*, 3>{TxtSe1, TxtSe2, TxtSe3};
  una->setVisible(!tres);
  for (QLineEdit* caja : cajas) caja->setVisible(tres);
}

// ---- Searches ----------------------------------------------------------------------------------

void PanelesSeleccionPre::CmdPre_Click() {
  EnBaseLocal([&] {
    // The titles are set again before every load of the pane.
    TitularCatalogo();
    BuscarCatalogo(true);
  });
}

void PanelesSeleccionPre::CmdSel_Click() {
  EnBaseLocal([&] {
    TitularSeleccion();
    BuscarSeleccion(true);
  });
}

void PanelesSeleccionPre::ChkBus_Click() {
  // Before the panes are filled the click stores nothing.
  if (CboPre->count() < 1) return;
  const int valor = ChkBus->isChecked() ? 1 : 0;
  EnBaseLocal([&] {
    GuardarOpcionBusqueda(valor, CmdPre, TxtPre);
    GuardarOpcionBusqueda(valor, CmdSel, TxtPre);
  });
}

// ---- Adding and removing -----------------------------------------------------------------------

void PanelesSeleccionPre::CmdAgregar_Click() {
  // Both move buttons lose their focus colour first, however the click ends.
  PintarFondo(CmdAgregar, colores::CaraBoton);
  PintarFondo(CmdQuitar, colores::CaraBoton);
  const int fila = VfxPre->Row();
  // Row 0 is the title row, so a row below 1 or past the last means no data row is chosen.
  if (!Lectura || fila < 1 || fila >= VfxPre->Rows()) return;
  const QString codigo = VfxPre->TextMatrix(fila, kCodigoCatalogo);
  const QString nombre = VfxPre->TextMatrix(fila, kCodigoCatalogo + 1);

  Agregado agregado;
  // The write runs inside EnBaseLocal, whose result says whether it failed.
  const ResultadoBase uso =
      EnBaseLocal([&] { agregado = seleccion::AgregarSeleccion(Ambito, codigo, nombre, !dialogo_, !dialogo_); });
  if (uso.Fallo()) {
    // Nothing was written: the panes stay as they were.
    CmdAgregar->setEnabled(false);
    EnfocarBusquedaCatalogo();
    return;
  }
  // A result that is false without Fallo also ends the click here, with nothing changed on screen.
  if (!uso) return;

  // A duplicate gets its own message and any other refusal gets the programme limit's; either way
  // the add button goes off and the focus returns to the search.
  if (agregado.resultado != ResultadoAgregar::Agregado) {
    MostrarAdvertencia(agregado.resultado == ResultadoAgregar::Duplicado ? seleccion::MensajeDuplicado(Ambito.clase)
                                                                         : seleccion::MensajeLimiteProgramas());
    CmdAgregar->setEnabled(false);
    EnfocarBusquedaCatalogo();
    return;
  }

  // Committed: the row joins the selection grid, under its key.
  VfxSel->AddItem();
  const int nueva = VfxSel->Rows() - 1;
  VfxSel->SetTextMatrix(nueva, 0, QString::number(agregado.clave));
  // Catalogue columns 0 to kColumnasCatalogo - 1 land in selection columns 1 onward, after the
  // key.
  for (int c = 0; c < seleccion::kColumnasCatalogo; ++c) {
    VfxSel->SetTextMatrix(nueva, c + 1, VfxPre->TextMatrix(fila, c));
  }
  // The count moves from its shown value rather than from the grid's rows, e.g. "12" becomes 13.
  FijarCantidad(NumeroInicial(TxtNro->text()) + 1);
  VfxSel->ShowCell(nueva, kCodigoSeleccion);
  ColorearGrillaNormal(*VfxPre);
  ColorearGrillaNormal(*VfxSel);
  DesactivarMovimientos();
  // A negative count reports nothing. Any other count shows a message, first for the related
  // medicines, then for the supplies.
  if (agregado.medicamentos >= 0) MostrarInformacion(TextoRelacionadosAgregados(1, agregado.medicamentos));
  if (agregado.insumos >= 0) MostrarInformacion(TextoRelacionadosAgregados(2, agregado.insumos));
  EnfocarBusquedaCatalogo();
}

void PanelesSeleccionPre::CmdQuitar_Click() {
  PintarFondo(CmdAgregar, colores::CaraBoton);
  PintarFondo(CmdQuitar, colores::CaraBoton);
  const int fila = VfxSel->Row();
  if (!Lectura || fila < 1 || fila >= VfxSel->Rows()) return;
  // Column 0 holds the key that the add wrote there.
  const int clave = VfxSel->TextMatrix(fila, 0).toInt();

  RechazoQuitar rechazo = RechazoQuitar::Ninguno;
  // ComprobarQuitar runs outside EnBaseLocal, so its database error is caught and shown here, and
  // the row stays in place.
  try {
    rechazo = seleccion::ComprobarQuitar(Ambito, clave);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    EnfocarBusquedaSeleccion();
    return;
  }
  if (rechazo != RechazoQuitar::Ninguno) {
    // The row shows red while the reason is read.
    ResaltarSeleccionRojo(*VfxSel);
    MostrarError(seleccion::MensajeRechazo(rechazo));
    SeleccionarPrimeraFila(*VfxSel);
    EnfocarBusquedaSeleccion();
    return;
  }
  // Declining the question leaves the selection untouched.
  if (!PreguntarUsuario(seleccion::PreguntaQuitar(Ambito.clase), QStringLiteral("Que"))) {
    SeleccionarPrimeraFila(*VfxSel);
    EnfocarBusquedaSeleccion();
    return;
  }

  const ResultadoBase uso = EnBaseLocal([&] { seleccion::QuitarSeleccion(Ambito, clave); });
  if (uso.Fallo()) {
    // Nothing was written: the row stays.
    SeleccionarPrimeraFila(*VfxSel);
    EnfocarBusquedaSeleccion();
    return;
  }
  if (!uso) return;

  // Only after the write succeeds does the row leave the grid and the count drop from its shown
  // value, e.g. "13" becomes 12.
  VfxSel->RemoveItem(fila);
  ColorearGrillaNormal(*VfxSel);
  FijarCantidad(NumeroInicial(TxtNro->text()) - 1);
  DesactivarMovimientos();
  EnfocarBusquedaSeleccion();
}

void PanelesSeleccionPre::FijarCantidad(int cantidad) { TxtNro->setText(QString::number(cantidad)); }

// Reads the count back from the box, so it follows every FijarCantidad.
int PanelesSeleccionPre::Cantidad() const { return NumeroInicial(TxtNro->text()); }

// ---- Field routines ----------------------------------------------------------------------------

void PanelesSeleccionPre::LimpiarCampos() {
  CboPre->clear();
  CboSel->clear();
  for (QLineEdit* caja : {TxtPre, TxtPr1, TxtPr2, TxtPr3, TxtSel, TxtSe1, TxtSe2, TxtSe3, TxtNro}) caja->clear();
}

// TxtNro is coloured with the fields, though HabilitarCampos leaves it out and it stays disabled.
void PanelesSeleccionPre::ColorearCampos(ColorVb color) {
  for (QWidget* campo : std::initializer_list<QWidget*>{CboPre, TxtPre, TxtPr1, TxtPr2, TxtPr3, CboSel, TxtSel, TxtSe1,
                                                        TxtSe2, TxtSe3, TxtNro}) {
    PintarFondo(campo, color);
  }
}

void PanelesSeleccionPre::HabilitarCampos(bool habilitar) {
  for (QWidget* campo : std::initializer_list<QWidget*>{CboPre, TxtPre, TxtPr1, TxtPr2, TxtPr3, CboSel, TxtSel, TxtSe1,
                                                        TxtSe2, TxtSe3}) {
    campo->setEnabled(habilitar);
  }
}

void PanelesSeleccionPre::HabilitarBusquedaAutomatica(bool habilitar) { ChkBus->setEnabled(habilitar); }

void PanelesSeleccionPre::HabilitarGrillas(bool habilitar) {
  VfxPre->setEnabled(habilitar);
  VfxSel->setEnabled(habilitar);
}

void PanelesSeleccionPre::AplicarOpcion() {
  AplicarOpcionBusqueda(*ChkBus, *CmdPre);
  AplicarOpcionBusqueda(*ChkBus, *CmdSel);
}

// Both move buttons go off and plain; only GrillaEnfocada enables one of them again.
void PanelesSeleccionPre::DesactivarMovimientos() {
  for (QPushButton* boton : {CmdAgregar, CmdQuitar}) {
    PintarFondo(boton, colores::CaraBoton);
    boton->setEnabled(false);
  }
}

void PanelesSeleccionPre::EnfocarBusquedaCatalogo() {
  // isVisibleTo(ventana_) judges each box against the window, so the choice holds even while the
  // window is hidden. When neither box counts as visible, the focus stays where it is.
  if (TxtPre->isVisibleTo(ventana_))
    TxtPre->setFocus();
  else if (TxtPr1->isVisibleTo(ventana_))
    TxtPr1->setFocus();
}

void PanelesSeleccionPre::EnfocarBusquedaSeleccion() {
  if (TxtSel->isVisibleTo(ventana_))
    TxtSel->setFocus();
  else if (TxtSe1->isVisibleTo(ventana_))
    TxtSe1->setFocus();
}

// ---- Keys, focus, menus and tooltips -----------------------------------------------------------

bool PanelesSeleccionPre::TeclaCaja(QLineEdit* caja, int tecla, bool escribe) {
  // Tells the catalogue's four boxes from the selection's.
  const bool catalogo = caja == TxtPre || caja == TxtPr1 || caja == TxtPr2 || caja == TxtPr3;
  if (EsEnter(tecla)) {
    // Enter types too: the first one only counts as a key typed.
    if (TextoEscrito) catalogo ? CmdPre_Click() : CmdSel_Click();
    TextoEscrito = true;
    return true;
  }
  switch (tecla) {
    case Qt::Key_Up:
      (catalogo ? CboPre : CboSel)->setFocus();
      return true;
    case Qt::Key_Down:
      (catalogo ? VfxPre : VfxSel)->setFocus();
      return true;
    case Qt::Key_F2:
      // F2 flips ChkBus and stores the new state. setChecked emits no clicked, so ChkBus_Click is
      // called directly.
      ChkBus->setChecked(ChkBus->checkState() == Qt::Unchecked);
      ChkBus_Click();
      return true;
    default:
      // Any other key that puts a character in the box (Backspace and a
      // paste by keyboard included) counts as typed.
      if (escribe || tecla == Qt::Key_Backspace) TextoEscrito = true;
      // Returning false lets the box handle the key itself.
      return false;
  }
}

bool PanelesSeleccionPre::TeclaGrilla(Grilla* grilla, int tecla) {
  if (tecla == Qt::Key_F2) {
    // Only once the grid took the focus with rows to act on.
    if (grilla->BackColorSel() != colores::GrisClaro) return false;
    grilla == VfxPre ? EnfocarBusquedaCatalogo() : EnfocarBusquedaSeleccion();
    return true;
  }
  if (EsEnter(tecla)) {
    // The pane's button is the one Enter presses while the grid has the focus.
    QPushButton* boton = grilla == VfxPre ? CmdAgregar : CmdQuitar;
    // Enter is swallowed whether or not the button is enabled.
    if (boton->isEnabled()) boton->click();
    return true;
  }
  return false;
}

void PanelesSeleccionPre::GrillaEnfocada(Grilla* grilla) {
  SeleccionarPrimeraFila(*grilla);
  // With no data rows, Row stays below 1 after SeleccionarPrimeraFila, and both moves stay off.
  if (grilla->Row() < 1) {
    DesactivarMovimientos();
    return;
  }
  QPushButton* propio = grilla == VfxPre ? CmdAgregar : CmdQuitar;
  QPushButton* otro = grilla == VfxPre ? CmdQuitar : CmdAgregar;
  // Only the focused grid's button works, so a move always comes from the pane in use; yellow
  // marks it.
  propio->setEnabled(true);
  PintarFondo(propio, colores::Amarillo);
  otro->setEnabled(false);
  PintarFondo(otro, colores::CaraBoton);
}

void PanelesSeleccionPre::MenuGrilla(Grilla* grilla, const QPoint& posicion) {
  ContextoMenu = QStringLiteral("Grilla");
  TextosMenu.fill(QString());
  // Both counts leave one out, e.g. a grid of 51 rows and 6 columns shows 50 and 5.
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Cols() - 1);
  // Every slot except 0, 1 and 10 stays empty after the fill; ContextoMenu and TextosMenu are set
  // before the menu shows.
  TextosMenu[10] = QStringLiteral("Exportar");
  FrmOtrMnuVar::MostrarMenuGrilla(posicion);
}

void PanelesSeleccionPre::AyudaFila(Grilla* grilla, const QPoint& punto) {
  // A grid without data rows keeps its tooltip.
  if (grilla->Rows() <= grilla->FixedRows()) return;
  const QModelIndex celda = grilla->indexAt(punto);
  if (!celda.isValid() || celda.row() < grilla->FixedRows()) {
    grilla->setToolTip(QString());
    return;
  }
  // The code and the name beside it: columns 0 and 1 in the catalogue, 1 and 2 in the selection.
  const int codigo = grilla == VfxPre ? kCodigoCatalogo : kCodigoSeleccion;
  grilla->setToolTip(grilla->TextMatrix(celda.row(), codigo) + QStringLiteral(", ") +
                     grilla->TextMatrix(celda.row(), codigo + 1));
}

bool PanelesSeleccionPre::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  // Boxes and combos are told apart by type and the grids by pointer, checked afterwards, since a
  // grid is neither a box nor a combo.
  if (auto* caja = qobject_cast<QLineEdit*>(objeto)) {
    if (tipo == QEvent::FocusIn) {
      DesactivarMovimientos();
    } else if (tipo == QEvent::KeyPress) {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      // escribe is true when the key produced text.
      return TeclaCaja(caja, tecla->key(), !tecla->text().isEmpty());
    }
    return false;
  }
  if (auto* combo = qobject_cast<QComboBox*>(objeto)) {
    if (tipo == QEvent::FocusIn) {
      DesactivarMovimientos();
    } else if (tipo == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(evento)->key())) {
      // Enter in a combo moves to its pane's search box and is swallowed.
      combo == CboPre ? EnfocarBusquedaCatalogo() : EnfocarBusquedaSeleccion();
      return true;
    }
    return false;
  }
  for (Grilla* grilla : {VfxPre, VfxSel}) {
    if (objeto == grilla) {
      if (tipo == QEvent::FocusIn) {
        GrillaEnfocada(grilla);
      } else if (tipo == QEvent::KeyPress) {
        return TeclaGrilla(grilla, static_cast<QKeyEvent*>(evento)->key());
      }
    }
    if (objeto == grilla || objeto == grilla->viewport()) {
      if (tipo == QEvent::ContextMenu) {
        MenuGrilla(grilla, static_cast<QContextMenuEvent*>(evento)->globalPos());
        // Consumed, so no other context menu opens for the same click.
        return true;
      }
    }
    if (objeto == grilla->viewport()) {
      if (tipo == QEvent::MouseMove) {
        AyudaFila(grilla, static_cast<QMouseEvent*>(evento)->position().toPoint());
      } else if (tipo == QEvent::ToolTip) {
        // The tooltip that AyudaFila set is shown or hidden here and the event is consumed; an
        // empty one hides any tooltip still showing.
        const auto* ayuda = static_cast<QHelpEvent*>(evento);
        if (grilla->toolTip().isEmpty()) {
          QToolTip::hideText();
        } else {
          QToolTip::showText(ayuda->globalPos(), grilla->toolTip(), grilla->viewport());
        }
        return true;
      }
    }
  }
  // Every other event goes on to its object as usual.
  return false;
}
