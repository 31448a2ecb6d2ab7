/*
 * Builds and runs the two supply panes of a selection window: on the left the catalogue of the
 * kind that TipoSeleccion chooses, on the right the facility's selection of that kind, with the
 * add and remove buttons and the count between them, the automatic-search box and the accept
 * button. CrearPaneles must run first. It creates the controls on the window, wires their signals
 * with the window as context, and routes their events through one FiltroPaneles into Filtrar.
 * CargarPaneles then fills the combos, grids and count, and the search buttons, Enter in a box or
 * (with the automatic search on) an edit refill one pane through EnBaseLocal. Adding and removing
 * write through the suministros data calls and change the grids and the count only after those
 * calls succeed.
 */
#include "seleccion/PanelesSuministros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "seleccion/SeleccionSuministros.h"

using suministros::ClaseSuministro;

namespace {

const QString kDuplicado = QStringLiteral("Este suministro ya fue seleccionado.");
const QString kPreguntaQuitar = QStringLiteral("¿Desea quitar este suministro de la lista de selección?");
const QString kConSaldo = QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado.");

// The workflow stage from which the selection shows its supplies without
// balance in colour: once stock documents exist.
constexpr int kEtapaColores = 5;

// What a pane's search row asks for: the code box, or the three name boxes
// when the combo shows the pane's name item.
suministros::Busqueda LeerBusqueda(const QComboBox* combo, const QString& itemNombre, const QLineEdit* codigo,
                                   const QLineEdit* nombre, const QLineEdit* forma, const QLineEdit* concentracion) {
  // The column keeps the default that Busqueda gives it when the combo's text matches neither
  // item.
  suministros::Busqueda b;
  const QString columna = combo->currentText();
  if (columna == QString::fromUtf8(suministros::kColumnaCodigo)) {
    b.columna = suministros::Busqueda::Columna::Codigo;
  } else if (!columna.isEmpty() && columna == itemNombre) {
    b.columna = suministros::Busqueda::Columna::Nombre;
  }
  // Both the code and the three texts are read whatever the column, so the query side decides
  // which of them to use.
  b.codigo = codigo->text();
  b.textos = {nombre->text(), forma->text(), concentracion->text()};
  return b;
}

}  // namespace

// The panes' one event filter: it hands every event of their controls to
// the panes.
class FiltroPaneles : public QObject {
 public:
  FiltroPaneles(QObject* padre, PanelesSuministros* paneles) : QObject(padre), paneles_(paneles) {}
  bool eventFilter(QObject* objeto, QEvent* evento) override { return paneles_->Filtrar(objeto, evento); }

 private:
  // Not owned: the panes delete this filter in their destructor, so it never outlives them.
  PanelesSuministros* paneles_;
};

PanelesSuministros::~PanelesSuministros() {
  // The window's controls outlive this part of it: nothing of theirs may
  // reach the panes any more.
  delete filtro_;
  // A null window means CrearPaneles never ran, so there are no connections to undo.
  if (!ventana_) return;
  for (QObject* control :
       std::initializer_list<QObject*>{CboSum, TxtSum, TxtSu1, TxtSu2, TxtSu3, CmdSum, CboSel, TxtSel, TxtSe1, TxtSe2,
                                       TxtSe3, CmdSel, CmdAgregar, CmdQuitar, ChkBus}) {
    // Each lambda made in CrearPaneles uses the window as its context, so disconnecting everything
    // from the control to the window removes them all, and no signal can call into a destroyed
    // object.
    QObject::disconnect(control, nullptr, ventana_, nullptr);
  }
}

void PanelesSuministros::CrearPaneles(QWidget* ventana, const DisenoPaneles& diseno) {
  ventana_ = ventana;
  diseno_ = diseno;
  // The design holds positions in twips; each rectangle is converted through LugarTwips before a
  // control is placed.
  const auto lugar = [](const QRect& twips) { return LugarTwips(twips.x(), twips.y(), twips.width(), twips.height()); };

  NuevaEtiqueta(ventana, QStringLiteral("Buscar:"), lugar(diseno.buscarSum));
  CboSum = NuevoCombo(ventana, "CboSum", lugar(diseno.cboSum));
  TxtSum = CajaBusqueda(ventana, "TxtSum", lugar(diseno.txtSum));
  TxtSu1 = CajaBusqueda(ventana, "TxtSu1", lugar(diseno.txtSu1));
  TxtSu2 = CajaBusqueda(ventana, "TxtSu2", lugar(diseno.txtSu2));
  TxtSu3 = CajaBusqueda(ventana, "TxtSu3", lugar(diseno.txtSu3));
  CmdSum = NuevoBoton(ventana, "CmdSum", QStringLiteral("?"), lugar(diseno.cmdSum), QStringLiteral("BUS"));
  VfxSum = NuevaGrilla(ventana, "VfxSum", lugar(diseno.vfxSum));

  NuevaEtiqueta(ventana, QStringLiteral("Buscar:"), lugar(diseno.buscarSel));
  CboSel = NuevoCombo(ventana, "CboSel", lugar(diseno.cboSel));
  TxtSel = CajaBusqueda(ventana, "TxtSel", lugar(diseno.txtSel));
  TxtSe1 = CajaBusqueda(ventana, "TxtSe1", lugar(diseno.txtSe1));
  TxtSe2 = CajaBusqueda(ventana, "TxtSe2", lugar(diseno.txtSe2));
  TxtSe3 = CajaBusqueda(ventana, "TxtSe3", lugar(diseno.txtSe3));
  CmdSel = NuevoBoton(ventana, "CmdSel", QStringLiteral("?"), lugar(diseno.cmdSel), QStringLiteral("BUS"));
  VfxSel = NuevaGrilla(ventana, "VfxSel", lugar(diseno.vfxSel));

  CmdAgregar = NuevoBoton(ventana, "CmdAgregar", QStringLiteral("Agregar >>"), lugar(diseno.cmdAgregar),
                          QStringLiteral("Agregar registro seleccionado."));
  TxtNro = NuevaCajaLectura(ventana, "TxtNro", lugar(diseno.txtNro));
  TxtNro->setAlignment(Qt::AlignCenter);
  // Only the panes write the count.
  TxtNro->setEnabled(false);
  CmdQuitar = NuevoBoton(ventana, "CmdQuitar", QStringLiteral("<< Quitar"), lugar(diseno.cmdQuitar),
                         QStringLiteral("Quitar registro seleccionado."));
  ChkBus = new QCheckBox(diseno.textoBusquedaAutomatica, ventana);
  ChkBus->setObjectName(QStringLiteral("ChkBus"));
  ChkBus->setGeometry(lugar(diseno.chkBus));
  CmdAceptar =
      NuevoBoton(ventana, "CmdAceptar", QStringLiteral("&Aceptar"), lugar(diseno.cmdAceptar), QStringLiteral("AC1"));

  // Only one search set of each pane shows at a time; the name boxes until
  // a combo chooses.
  TxtSum->hide();
  // The combos start with the name item chosen (CargarPaneles picks index 1), which matches the
  // name boxes being the visible set.
  TxtSel->hide();

  QObject::connect(CmdSum, &QPushButton::clicked, ventana, [this] { CmdSum_Click(); });
  QObject::connect(CmdSel, &QPushButton::clicked, ventana, [this] { CmdSel_Click(); });
  QObject::connect(CmdAgregar, &QPushButton::clicked, ventana, [this] { CmdAgregar_Click(); });
  QObject::connect(CmdQuitar, &QPushButton::clicked, ventana, [this] { CmdQuitar_Click(); });
  // The user's click stores the option; showing it (AplicarOpcionBusqueda)
  // does not.
  QObject::connect(ChkBus, &QCheckBox::clicked, ventana, [this] { ChkBus_Click(); });
  // Clearing a combo emits index -1, which is ignored here, so LimpiarCampos does not change which
  // boxes show.
  for (QComboBox* combo : {CboSum, CboSel}) {
    // A choice by the user or by the loading; emptying the combo leaves the
    // boxes as they are.
    QObject::connect(combo, &QComboBox::currentIndexChanged, ventana, [this, combo](int indice) {
      if (indice >= 0) ElegirColumna(combo);
    });
  }
  // textChanged also fires on programmatic changes; the TextoEscrito test keeps a load or a clear
  // done before the user types from starting a search.
  for (QLineEdit* caja : {TxtSum, TxtSu1, TxtSu2, TxtSu3, TxtSel, TxtSe1, TxtSe2, TxtSe3}) {
    // With the automatic search on, every change the user makes searches
    // its pane again, deleting included.
    QObject::connect(caja, &QLineEdit::textChanged, ventana, [this, caja] {
      if (TextoEscrito && ChkBus->isChecked()) BuscarPanel(caja);
    });
  }

  // The filter is a child of the window, and the destructor deletes it first so that its events
  // stop reaching Filtrar.
  filtro_ = new FiltroPaneles(ventana, this);
  for (QWidget* control : std::initializer_list<QWidget*>{CboSum, TxtSum, TxtSu1, TxtSu2, TxtSu3, CboSel, TxtSel,
                                                          TxtSe1, TxtSe2, TxtSe3, VfxSum, VfxSel, CmdAceptar}) {
    control->installEventFilter(filtro_);
  }
  for (Grilla* grilla : {VfxSum, VfxSel}) {
    // Mouse tracking makes MouseMove arrive without a pressed button, which AyudaFila needs to
    // keep the row tooltip current. The viewport gets the filter because mouse, tooltip and
    // context-menu events go to it rather than to the grid.
    grilla->viewport()->setMouseTracking(true);
    grilla->viewport()->installEventFilter(filtro_);
  }
}

// Null when TipoSeleccion names no class; every loading and searching routine returns early in
// that case.
const ClaseSuministro* PanelesSuministros::Clase() const { return suministros::ClasePorTipo(TipoSeleccion); }

// ---- Loading and searching -----------------------------------------------------------------

void PanelesSuministros::CargarPaneles() {
  const ClaseSuministro* clase = Clase();
  // With no class, the panes keep whatever they already held.
  if (!clase) return;
  // Each combo holds its two items once, however often the panes load.
  CboSum->clear();
  // Two items with index 1 chosen: "code" first and the class's own word second. Choosing the
  // index fires currentIndexChanged, so ElegirColumna shows the name boxes.
  CargarOpcionesCombo(*CboSum, 2, {QString::fromUtf8(suministros::kColumnaCodigo), QString::fromUtf8(clase->palabra)},
                      1);
  CboSel->clear();
  CargarOpcionesCombo(
      *CboSel, 2, {QString::fromUtf8(suministros::kColumnaCodigo), QString::fromUtf8(suministros::kColumnaSuministro)},
      1);
  LimpiarGrilla(*VfxSum, true);
  LimpiarGrilla(*VfxSel, true);
  TitularCatalogo();
  TitularSeleccion();
  // Both loads pass false, so the search rows are ignored and each grid gets its whole list.
  // Unlike the search buttons, this routine does not go through EnBaseLocal.
  BuscarCatalogo(false);
  BuscarSeleccion(TipoSeleccion, false);
  // The count comes from the data side, not from the grid's rows. Adding and removing then keep it
  // by adding or subtracting 1.
  TxtNro->setText(QString::number(suministros::ContarSeleccion(*clase)));
}

void PanelesSuministros::TitularCatalogo() {
  const ClaseSuministro* clase = Clase();
  if (!clase) return;
  // Medicines and other supplies differ only in the titles; the catalogue keeps four columns
  // either way.
  const QStringList titulos = suministros::EsMedicamento(*clase)
                                  ? QStringList{QStringLiteral("Código"), diseno_.nombreMedicamentos,
                                                QStringLiteral("Forma Farm."), QStringLiteral("Concentración")}
                                  : QStringList{QStringLiteral("Código"), QStringLiteral("Nombre"),
                                                QStringLiteral("Presentación"), QStringLiteral("Unidad de M.")};
  TitularGrilla(*VfxSum, 4, titulos);
  DimensionarGrilla(*VfxSum, 4, {diseno_.anchoCodigo, diseno_.anchoNombre, 1500, 1500});
  // The national lists hold names longer than the widths were drawn for:
  // a column widens to its longest value, never below its width.
  VfxSum->SetColumnasAlContenido(true);
}

void PanelesSuministros::TitularSeleccion() {
  const ClaseSuministro* clase = Clase();
  if (!clase) return;
  const QStringList titulos =
      suministros::EsMedicamento(*clase)
          ? QStringList{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Suministro"),
                        QStringLiteral("Forma Farm."), QStringLiteral("Con./Unid.")}
          : QStringList{QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Nombre"),
                        QStringLiteral("Presentación"), QStringLiteral("Unidad de M.")};
  TitularGrilla(*VfxSel, 5, titulos);
  // The key stays hidden.
  DimensionarGrilla(*VfxSel, 5, {0, diseno_.anchoCodigo, diseno_.anchoNombre, 1500, 1500});
  VfxSel->SetColumnasAlContenido(true);
}

void PanelesSuministros::BuscarCatalogo(bool porBusqueda) {
  const ClaseSuministro* clase = Clase();
  if (!clase) return;
  const suministros::Busqueda b =
      LeerBusqueda(CboSum, QString::fromUtf8(clase->palabra), TxtSum, TxtSu1, TxtSu2, TxtSu3);
  // A null search gives the unfiltered query. The empty-grid message also tells a failed search
  // apart from an empty catalogue.
  const suministros::Consulta c = suministros::ConsultaCatalogo(*clase, porBusqueda ? &b : nullptr);
  CargarGrilla(*VfxSum, c.sql, 4,
               porBusqueda ? suministros::MensajeBusquedaCatalogo(*clase) : suministros::MensajeCatalogoVacio(*clase),
               false, c.valores);
}

void PanelesSuministros::BuscarSeleccion(int tipo, bool porBusqueda) {
  const suministros::Busqueda b =
      LeerBusqueda(CboSel, QString::fromUtf8(suministros::kColumnaSuministro), TxtSel, TxtSe1, TxtSe2, TxtSe3);
  const suministros::Consulta c = suministros::ConsultaSeleccion(tipo, porBusqueda ? &b : nullptr);
  CargarGrilla(*VfxSel, c.sql, 5, porBusqueda ? QString::fromUtf8(suministros::kMensajeBusquedaSeleccion) : QString(),
               false, c.valores);
  // The balance colours start strictly above stage 5: stage 6 colours the grid, and stage 5 leaves
  // it in its normal colours.
  if (NivelRestriccion > kEtapaColores) ColorearSuministrosSinMovimiento(*VfxSel);
}

void PanelesSuministros::CmdSum_Click() {
  if (!Clase()) return;
  // The titles are set again before each fill because the load replaces the grid's columns. Both
  // steps run inside one EnBaseLocal call.
  EnBaseLocal([&] {
    TitularCatalogo();
    BuscarCatalogo(true);
  });
}

void PanelesSuministros::CmdSel_Click() {
  if (!Clase()) return;
  EnBaseLocal([&] {
    TitularSeleccion();
    BuscarSeleccion(TipoSeleccion, true);
  });
}

void PanelesSuministros::BuscarPanel(const QLineEdit* caja) {
  // Any box that is not in the catalogue pane counts as the selection's.
  if (EsCatalogo(caja))
    CmdSum_Click();
  else
    CmdSel_Click();
}

void PanelesSuministros::ChkBus_Click() {
  // An empty catalogue combo means the panes have not loaded (or were cleared), and then the click
  // is not stored.
  if (CboSum->count() < 1) return;
  const int valor = ChkBus->isChecked() ? 1 : 0;
  EnBaseLocal([&] {
    // Both calls end on the catalogue's code box, as the option is stored
    // for the user.
    GuardarOpcionBusqueda(valor, CmdSum, TxtSum);
    GuardarOpcionBusqueda(valor, CmdSel, TxtSum);
  });
}

// ---- Adding and removing ------------------------------------------------------------------

void PanelesSuministros::CmdAgregar_Click() {
  // Both buttons go back to the button face even when no row is current and the method returns
  // early.
  PintarFondo(CmdAgregar, colores::CaraBoton);
  PintarFondo(CmdQuitar, colores::CaraBoton);
  const int fila = VfxSum->Row();
  // Row 0 is the title row, so a valid row lies between 1 and Rows()-1.
  if (fila < 1 || fila >= VfxSum->Rows()) return;
  const suministros::FilaCatalogo item{VfxSum->TextMatrix(fila, 0), VfxSum->TextMatrix(fila, 1),
                                       VfxSum->TextMatrix(fila, 2), VfxSum->TextMatrix(fila, 3)};
  // On failure nothing was written: the panes stay as they were.
  suministros::ResultadoAgregar r;
  // EnBaseLocal returns false when the call failed; r then stays unread and the grids are left
  // alone.
  if (!EnBaseLocal([&] { r = suministros::AgregarSuministro(TipoSeleccion, item, RegistraEtapa()); })) return;

  // Either refusal adds nothing and disables "Agregar >>" until a grid takes the focus again.
  if (r.duplicado || r.activoEnOtraClase) {
    MostrarAdvertencia(r.duplicado ? kDuplicado : suministros::MensajeActivoEnOtraClase(r.tipo));
    CmdAgregar->setEnabled(false);
    EnfocarBusquedaCatalogo();
    return;
  }
  // A code that a removed row of another kind holds came back under that
  // kind: it is listed by that kind's window, not here, and the user is told
  // so.
  if (r.tipo != TipoSeleccion) MostrarInformacion(suministros::MensajeDevueltoAOtraClase(r.tipo));
  if (r.tipo == TipoSeleccion) {
    // The new row's index is the old row count. With Rows() at 3 (the titles and two rows), the
    // added row becomes row 3.
    const int nueva = VfxSel->Rows();
    VfxSel->AddItem();
    // The returned id goes into the hidden column 0, and catalogue columns 0 to 3 fill selection
    // columns 1 to 4.
    VfxSel->SetTextMatrix(nueva, 0, QString::number(r.id));
    for (int c = 0; c < 4; ++c) VfxSel->SetTextMatrix(nueva, c + 1, VfxSum->TextMatrix(fila, c));
    // The count is read back from its own box, so it stays right only while nothing else writes to
    // TxtNro.
    TxtNro->setText(QString::number(TxtNro->text().toInt() + 1));
    VfxSel->ShowCell(nueva, 1);
  }
  ColorearGrillaNormal(*VfxSum);
  ColorearGrillaNormal(*VfxSel);
  CmdAgregar->setEnabled(false);
  CmdQuitar->setEnabled(false);
  EnfocarBusquedaCatalogo();
}

// Removal asks first, and a refused answer returns the focus to the selection's search without
// touching the data.
void PanelesSuministros::CmdQuitar_Click() {
  PintarFondo(CmdAgregar, colores::CaraBoton);
  PintarFondo(CmdQuitar, colores::CaraBoton);
  const int fila = VfxSel->Row();
  if (fila < 1 || fila >= VfxSel->Rows()) return;
  if (!PreguntarUsuario(kPreguntaQuitar, QStringLiteral("Que"))) {
    EnfocarBusquedaSeleccion();
    return;
  }
  // The key comes from the hidden column 0 that the load or CmdAgregar_Click wrote.
  const long long id = VfxSel->TextMatrix(fila, 0).toLongLong();
  suministros::ResultadoQuitar r;
  if (!EnBaseLocal([&] { r = suministros::QuitarSuministro(id); })) return;
  // A supply with a balance in the stock records is kept. The grid and count stay as they were.
  if (r == suministros::ResultadoQuitar::ConSaldo) {
    MostrarAdvertencia(kConSaldo);
    EnfocarBusquedaSeleccion();
    return;
  }
  VfxSel->RemoveItem(fila);
  ColorearGrillaNormal(*VfxSel);
  TxtNro->setText(QString::number(TxtNro->text().toInt() - 1));
  CmdAgregar->setEnabled(false);
  CmdQuitar->setEnabled(false);
  EnfocarBusquedaSeleccion();
}

// ---- The fields ------------------------------------------------------------------------------

void PanelesSuministros::LimpiarCampos() {
  // Clearing emits index -1, which the combo connection ignores, so the visible search boxes do
  // not change.
  CboSum->clear();
  CboSel->clear();
  // The count box is cleared too, so Cantidad-style reads of TxtNro give 0 until the panes load
  // again.
  for (QLineEdit* caja : {TxtSum, TxtSu1, TxtSu2, TxtSu3, TxtSel, TxtSe1, TxtSe2, TxtSe3, TxtNro}) caja->clear();
}

void PanelesSuministros::ColorearCampos(ColorVb color) {
  for (QWidget* campo : std::initializer_list<QWidget*>{CboSum, TxtSum, TxtSu1, TxtSu2, TxtSu3, CboSel, TxtSel, TxtSe1,
                                                        TxtSe2, TxtSe3, TxtNro}) {
    // TxtNro is coloured with the fields, but HabilitarCampos leaves it out, so it stays disabled.
    PintarFondo(campo, color);
  }
}

void PanelesSuministros::HabilitarCampos(bool habilitar) {
  for (QWidget* campo : std::initializer_list<QWidget*>{CboSum, TxtSum, TxtSu1, TxtSu2, TxtSu3, CboSel, TxtSel, TxtSe1,
                                                        TxtSe2, TxtSe3}) {
    campo->setEnabled(habilitar);
  }
}

void PanelesSuministros::HabilitarBusquedaAutomatica(bool habilitar) { ChkBus->setEnabled(habilitar); }

// The add and remove buttons are not enabled here; GrillaEnfocada enables them when a grid takes
// the focus.
void PanelesSuministros::AbrirPaneles() {
  ColorearCampos(colores::Blanco);
  // Both "?" buttons and the check box show the stored option. Showing it does not emit clicked,
  // so nothing is stored again.
  AplicarOpcionBusqueda(*ChkBus, *CmdSel);
  AplicarOpcionBusqueda(*ChkBus, *CmdSum);
  ColorearGrillaNormal(*VfxSum);
  ColorearGrillaNormal(*VfxSel);
  HabilitarCampos(true);
  HabilitarBusquedaAutomatica(true);
  VfxSum->setEnabled(true);
  VfxSel->setEnabled(true);
  CmdAceptar->setEnabled(true);
}

void PanelesSuministros::EnfocarBusquedaCatalogo() {
  // isVisibleTo checks against the window, so this also works before the window is shown. If
  // neither set of boxes shows, the focus stays where it was.
  if (TxtSum->isVisibleTo(ventana_))
    TxtSum->setFocus();
  else if (TxtSu1->isVisibleTo(ventana_))
    TxtSu1->setFocus();
}

void PanelesSuministros::EnfocarBusquedaSeleccion() {
  if (TxtSel->isVisibleTo(ventana_))
    TxtSel->setFocus();
  else if (TxtSe1->isVisibleTo(ventana_))
    TxtSe1->setFocus();
}

void PanelesSuministros::ElegirColumna(QComboBox* combo) {
  const bool catalogo = combo == CboSum;
  const ClaseSuministro* clase = Clase();
  const QString itemNombre = catalogo ? (clase ? QString::fromUtf8(clase->palabra) : QString())
                                      : QString::fromUtf8(suministros::kColumnaSuministro);
  // For example, with CboSel showing kColumnaSuministro the three name boxes show and TxtSel
  // hides. Without a class, the catalogue always shows its code box.
  const bool porNombre = !itemNombre.isEmpty() && combo->currentText() == itemNombre;
  QLineEdit* codigo = catalogo ? TxtSum : TxtSel;
  codigo->setVisible(!porNombre);
  const QList<QLineEdit*> nombres =
      catalogo ? QList<QLineEdit*>{TxtSu1, TxtSu2, TxtSu3} : QList<QLineEdit*>{TxtSe1, TxtSe2, TxtSe3};
  for (QLineEdit* caja : nombres) caja->setVisible(porNombre);
}

void PanelesSuministros::DesactivarMovimientos() {
  for (QPushButton* boton : {CmdAgregar, CmdQuitar}) {
    PintarFondo(boton, colores::CaraBoton);
    boton->setEnabled(false);
    boton->setDefault(false);
  }
}

bool PanelesSuministros::EsCatalogo(const QObject* control) const {
  // The viewport is included so that events from a grid's viewport count for its pane as well.
  return control == CboSum || control == TxtSum || control == TxtSu1 || control == TxtSu2 || control == TxtSu3 ||
         control == VfxSum || control == VfxSum->viewport();
}

// ---- Keys and events ---------------------------------------------------------------------------

bool PanelesSuministros::TeclaBusqueda(QLineEdit* caja, int tecla) {
  const bool catalogo = EsCatalogo(caja);
  if (EsEnter(tecla)) {
    // Enter only counts as a key typed until one has been.
    if (TextoEscrito) BuscarPanel(caja);
    TextoEscrito = true;
    return true;
  }
  switch (tecla) {
    case Qt::Key_Up:
      (catalogo ? CboSum : CboSel)->setFocus();
      return true;
    case Qt::Key_Down:
      (catalogo ? VfxSum : VfxSel)->setFocus();
      return true;
    case Qt::Key_F2:
      // setChecked does not emit clicked, so the option is stored by calling ChkBus_Click
      // directly, as a mouse click would.
      ChkBus->setChecked(!ChkBus->isChecked());
      ChkBus_Click();
      return true;
    default:
      return false;
  }
}

bool PanelesSuministros::TeclaGrilla(Grilla* grilla, int tecla, bool soltada) {
  const bool catalogo = grilla == VfxSum;
  if (tecla == Qt::Key_F2) {
    // The window answers the press, the dialog the release while the grid
    // shows its active selection.
    if (soltada != diseno_.dialogo) return diseno_.dialogo;
    // In the dialog, F2 moves the focus only while the grid shows its active selection colour;
    // otherwise the key is still swallowed.
    if (diseno_.dialogo && grilla->BackColorSel() != colores::GrisClaro) return true;
    if (catalogo)
      EnfocarBusquedaCatalogo();
    else
      EnfocarBusquedaSeleccion();
    return true;
  }
  if (!soltada && EsEnter(tecla)) {
    // Enter presses the pane's button while the grid has made it the default.
    QPushButton* boton = catalogo ? CmdAgregar : CmdQuitar;
    if (boton->isEnabled()) boton->click();
    // Enter is taken even when the button is disabled, so the grid never handles it itself.
    return true;
  }
  return false;
}

void PanelesSuministros::GrillaEnfocada(Grilla* grilla) {
  SeleccionarPrimeraFila(*grilla);
  // A row below 1 after choosing the first row means the grid holds only its titles, so neither
  // move is offered.
  if (grilla->Row() < 1) {
    DesactivarMovimientos();
    return;
  }
  QPushButton* propio = grilla == VfxSum ? CmdAgregar : CmdQuitar;
  QPushButton* otro = grilla == VfxSum ? CmdQuitar : CmdAgregar;
  // Only one move button is active at a time: the other pane's button is reset so that Enter
  // cannot reach it.
  PintarFondo(otro, colores::CaraBoton);
  otro->setEnabled(false);
  otro->setDefault(false);
  PintarFondo(propio, colores::Amarillo);
  propio->setEnabled(true);
  propio->setDefault(true);
}

void PanelesSuministros::MostrarMenuGrilla(Grilla* grilla, const QPoint& posicion) {
  // Each slot starts empty so that nothing from the previous menu remains; only slots 0, 1, 10
  // and, for the selection, 3 to 5 are set.
  TextosMenu.fill(QString());
  // Rows() and Cols() are each shown minus one.
  TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla->Rows() - 1);
  TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla->Cols() - 1);
  if (grilla == VfxSel) {
    // The legend of the balance colours.
    TextosMenu[3] = QStringLiteral("DosColores");
    TextosMenu[4] = QStringLiteral("Naranja: (Sin Saldo)");
    TextosMenu[5] = QStringLiteral("Rojo: (Sin Registros)");
  }
  TextosMenu[10] = QStringLiteral("Exportar");
  FrmOtrMnuVar::MostrarMenuGrilla(posicion);
}

void PanelesSuministros::AyudaFila(Grilla* grilla, const QPoint& posicion) {
  // With only the title row the tooltip is left as it was. Pointing at the titles or past the last
  // row clears it.
  if (grilla->Rows() < 2) return;
  const QModelIndex celda = grilla->indexAt(posicion);
  if (!celda.isValid() || celda.row() < 1) {
    grilla->setToolTip(QString());
    return;
  }
  // The row's four visible values; the selection's key stays hidden.
  const int primera = grilla == VfxSel ? 1 : 0;
  QStringList valores;
  for (int c = primera; c < primera + 4; ++c) valores << grilla->TextMatrix(celda.row(), c);
  grilla->setToolTip(valores.join(QStringLiteral(", ")));
}

bool PanelesSuministros::Filtrar(QObject* objeto, QEvent* evento) {
  auto* caja = qobject_cast<QLineEdit*>(objeto);
  auto* combo = qobject_cast<QComboBox*>(objeto);
  // A grid and its viewport map to the same grid. The vista flag then tells apart the events that
  // only the viewport receives.
  Grilla* grilla = objeto == VfxSum || objeto == VfxSum->viewport()   ? VfxSum
                   : objeto == VfxSel || objeto == VfxSel->viewport() ? VfxSel
                                                                      : nullptr;
  const bool vista = grilla && objeto == grilla->viewport();
  switch (evento->type()) {
    case QEvent::FocusIn:
      // A box, a combo or the accept button taking the focus disables both moves, so Enter there
      // cannot add or remove. Returning false lets Qt handle the focus change as usual.
      if (grilla && !vista)
        GrillaEnfocada(grilla);
      else if (caja || combo || objeto == CmdAceptar)
        DesactivarMovimientos();
      return false;
    case QEvent::KeyPress: {
      auto* tecla = static_cast<QKeyEvent*>(evento);
      if (caja) {
        if (TeclaBusqueda(caja, tecla->key())) return true;
        // Any other key that puts a character in the box (Backspace and a
        // paste by keyboard included) counts as typed.
        if (!tecla->text().isEmpty() || tecla->key() == Qt::Key_Backspace) TextoEscrito = true;
        return false;
      }
      // Enter in a combo only moves the focus to its pane's search box; it does not search.
      if (combo && EsEnter(tecla->key())) {
        if (combo == CboSum)
          EnfocarBusquedaCatalogo();
        else
          EnfocarBusquedaSeleccion();
        return true;
      }
      if (grilla && !vista) return TeclaGrilla(grilla, tecla->key(), false);
      return false;
    }
    case QEvent::KeyRelease:
      if (grilla && !vista) return TeclaGrilla(grilla, static_cast<QKeyEvent*>(evento)->key(), true);
      return false;
    case QEvent::MouseMove:
      if (vista) AyudaFila(grilla, static_cast<QMouseEvent*>(evento)->position().toPoint());
      return false;
    case QEvent::ToolTip:
      if (!vista) return false;
      if (grilla->toolTip().isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), grilla->toolTip(), grilla->viewport());
      // The event is always taken on a viewport, so the grid's own tooltip handling never runs;
      // the text comes only from AyudaFila.
      return true;
    case QEvent::ContextMenu:
      if (!grilla) return false;
      // Both the grid and its viewport open the menu at the event's global position.
      MostrarMenuGrilla(grilla, static_cast<QContextMenuEvent*>(evento)->globalPos());
      return true;
    default:
      return false;
  }
}
