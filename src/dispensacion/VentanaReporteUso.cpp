/*
 * Provides the window frame shared by the rational-use reports: the constructor builds the grid
 * and both period pickers, and CrearMarco places the buttons, wires the signals and runs
 * Form_Load. The window alternates between a locked state, set by Form_Load and by Cancelar, in
 * which the filters and grid are shaded and disabled and only Nuevo works, and an open state, set
 * by Nuevo after it fills the filter lists from the local base. It calls Filtros, LlenarFiltros,
 * RechazarFiltros, Generar, Imprimir and AbrirDetalle to fill, check, list, print and drill into a
 * row. Each database use opens the local base, runs, and closes it again, also when ErrorBaseDatos
 * is thrown. llenando_ keeps the source list's change handler quiet while lists are filled or
 * reset from code.
 */
#include "dispensacion/VentanaReporteUso.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The window (twips) and its buttons' row.
constexpr int kAncho = 15210;
constexpr int kAnchoBoton = 1460;
constexpr int kAltoBoton = 375;
// The totals row's back colour.
constexpr ColorVb kAzulTotales = 0xC07000;
// The source list's entry that takes a programme (source P).
constexpr int kPosicionFuenteP = 1;
// A programme entry with this text counts as no programme in ProgramaElegido.
const QString kTodos = QStringLiteral("TODOS");

}  // namespace

// Filtering the viewport lets eventFilter handle double clicks, the context menu and mouse moves;
// mouse tracking makes moves arrive without a button held, which the row tooltips need.
VentanaReporteUso::VentanaReporteUso(const QString& titulo, const char* nombreGrilla, QWidget* padre)
    : VentanaTrabajo(padre), titulo_(titulo) {
  grilla_ = new Grilla(this);
  grilla_->setObjectName(QLatin1String(nombreGrilla));
  grilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grilla_->viewport()->installEventFilter(this);
  grilla_->viewport()->setMouseTracking(true);
  for (QDateEdit** fecha : {&DtpIni, &DtpFin}) {
    *fecha = new QDateEdit(this);
    PrepararSelectorFecha(**fecha);
    (*fecha)->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
  }
  DtpIni->setObjectName(QStringLiteral("DtpIni"));
  DtpFin->setObjectName(QStringLiteral("DtpFin"));
}

// CmdGenerar, CboFin and CboPrg are connected and painted here but not created, so they must exist
// before this call; ayudaNuevo_ must also hold Nuevo's help key by then.
void VentanaReporteUso::CrearMarco(int arriba, int altoGrilla) {
  grilla_->setGeometry(LugarTwips(75, arriba, 15060, altoGrilla));
  // The button row's top: 9450 − 375 − 275 = 8800 twips, 275 twips above the window's bottom edge.
  const int botones = 9450 - kAltoBoton - 275;
  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"),
                           LugarTwips(10530, botones, kAnchoBoton, kAltoBoton), QStringLiteral("IM1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, botones, kAnchoBoton, kAltoBoton),
                        ayudaNuevo_);
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"),
                           LugarTwips(13650, botones, kAnchoBoton, kAltoBoton), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdGenerar, CmdImprimir, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  setFixedSize(Pixeles(kAncho), Pixeles(9450));

  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaReporteUso::CmdNuevo_Click);
  connect(CmdGenerar, &QPushButton::clicked, this, &VentanaReporteUso::CmdGenerar_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &VentanaReporteUso::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &VentanaReporteUso::CmdCancelar_Click);
  // Index changes made while llenando_ is raised, such as clearing or resetting the list, do not
  // run CboFin_Click.
  connect(CboFin, &QComboBox::currentIndexChanged, this, [this] {
    if (!llenando_) CboFin_Click();
  });
  // The programme asks for the source first.
  AlEvento(CboPrg, QEvent::FocusIn, [this] {
    if (CboFin->isEnabled() && CboFin->currentIndex() < 0)
      ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."));
  });
  // Entering the grid selects its first row.
  AlEvento(grilla_, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*grilla_); });
  AlPresionarTecla(grilla_, Qt::Key_Return, [this] {
    // Row 0 is the title row, so Return moves to Imprimir only when at least one data row is
    // listed.
    if (grilla_->Rows() > 1 && CmdImprimir->isEnabled()) CmdImprimir->setFocus();
  });
  // Runs last, so every control it disables already exists.
  Form_Load();
}

// ---- States ------------------------------------------------------------------------------------------

void VentanaReporteUso::Form_Load() {
  // Keeps the option that opened the window; Nuevo restores OpcionActual from it.
  OpcionVentana = OpcionActual;
  setWindowTitle(titulo_);
  ColorearResultados(colores::SombraBoton);
  ColorearFiltros(colores::SombraBoton);
  HabilitarFiltros(false);
  HabilitarColumnas(false);
  ColorearGrillaBloqueada(*grilla_);
  grilla_->setEnabled(false);
  VentanaBloqueada = true;
  CmdGenerar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void VentanaReporteUso::ColorearFiltros(ColorVb color) {
  for (QComboBox* combo : Filtros()) PintarFondo(combo, color);
}

void VentanaReporteUso::ColorearResultados(ColorVb color) {
  for (QWidget* caja : Resultados()) PintarFondo(caja, color);
}

void VentanaReporteUso::HabilitarFiltros(bool habilitar) {
  for (QComboBox* combo : Filtros()) combo->setEnabled(habilitar);
  DtpIni->setEnabled(habilitar);
  DtpFin->setEnabled(habilitar);
}

// Does nothing in this class; the calls in each state leave room for column controls.
void VentanaReporteUso::HabilitarColumnas(bool) {}

void VentanaReporteUso::CmdNuevo_Click() {
  // Restores the option this window was opened with, in case another window changed OpcionActual
  // meanwhile.
  OpcionActual = OpcionVentana;
  {
    llenando_ = true;
    // The guard lowers llenando_ on every exit from the block, including the returns after a
    // failed open or a database error, which leave the window locked.
    const auto fin = qScopeGuard([this] { llenando_ = false; });
    for (QComboBox* combo : Filtros()) combo->clear();
    LimpiarResultados();
    LimpiarGrilla(*grilla_, true);
    TitularReporte();
    QString fecha;
    try {
      if (!AbrirBaseLocal()) return;
      LlenarFiltros();
      fecha = ObtenerUltimaFechaMovimiento();
      // The connection is closed before the pickers and lists are touched, so nothing below runs
      // on it.
      CerrarConexion();
    } catch (const ErrorBaseDatos& e) {
      CerrarConexion();
      MostrarDescripcionBase(e);
      return;
    }
    // Without a readable last movement date both pickers start on today's date.
    const QDate ultima = LeerFechaTexto(fecha).isValid() ? LeerFechaTexto(fecha) : QDate::currentDate();
    DtpIni->setDate(ultima);
    DtpFin->setDate(ultima);
    // Leaves every list unselected after filling; because llenando_ is still raised, the source
    // list's handler does not run.
    for (QComboBox* combo : Filtros()) combo->setCurrentIndex(-1);
  }
  ColorearResultados(colores::Blanco);
  ColorearFiltros(colores::Blanco);
  ColorearGrillaNormal(*grilla_);
  VentanaBloqueada = false;
  HabilitarFiltros(true);
  HabilitarColumnas(true);
  grilla_->setEnabled(true);
  CmdGenerar->setEnabled(true);
  // Print starts enabled only when imprimirAlAbrir_ allows printing before a search.
  CmdImprimir->setEnabled(imprimirAlAbrir_);
  CmdNuevo->setEnabled(false);
  Filtros().constFirst()->setFocus();
}

void VentanaReporteUso::CboFin_Click() {
  // A source other than P clears and disables the programme list; source P enables it and keeps
  // its choice.
  const bool fuenteP = CboFin->currentIndex() == kPosicionFuenteP;
  if (!fuenteP) {
    llenando_ = true;
    CboPrg->setCurrentIndex(-1);
    llenando_ = false;
  }
  CboPrg->setEnabled(fuenteP);
  PintarFondo(CboPrg, fuenteP ? colores::Blanco : colores::SombraBoton);
  // Does nothing in this class; it runs after every source change handled above.
  FuenteCambiada();
}

void VentanaReporteUso::FuenteCambiada() {}

void VentanaReporteUso::CmdGenerar_Click() {
  // Lists flagged by a previous rejection get their colour back first; a rejection stops before
  // Generar.
  for (QComboBox* combo : Filtros()) RestaurarColorCombo(*combo);
  PintarFondo(CmdGenerar, colores::CaraBoton);
  if (RechazarFiltros()) return;
  Generar();
}

void VentanaReporteUso::CmdImprimir_Click() {
  for (QPushButton* boton : {CmdGenerar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // An empty grid stops the print; the button is still painted yellow like a pressed one.
  if (ValidarGrillaVacia(*grilla_)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  {
    // The busy state ends before Imprimir runs; Nuevo stays disabled during and after the print.
    VentanaOcupada ocupada(this);
    CmdNuevo->setEnabled(false);
    try {
      if (AbrirBaseLocal()) {
        ocupada.Terminar();
        Imprimir();
        CerrarConexion();
      }
    } catch (const ErrorBaseDatos& e) {
      CerrarConexion();
      MostrarDescripcionBase(e);
    }
  }
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void VentanaReporteUso::CmdCancelar_Click() {
  // In the locked state Cancelar closes the window; otherwise it brings the window back to that
  // state.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Clearing the lists changes the source index, which must not run CboFin_Click.
  llenando_ = true;
  for (QComboBox* combo : Filtros()) combo->clear();
  llenando_ = false;
  LimpiarResultados();
  LimpiarGrilla(*grilla_, false);
  ColorearResultados(colores::SombraBoton);
  ColorearFiltros(colores::SombraBoton);
  ColorearGrillaBloqueada(*grilla_);
  for (QPushButton* boton : {CmdGenerar, CmdImprimir, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  HabilitarFiltros(false);
  HabilitarColumnas(false);
  grilla_->setEnabled(false);
  CmdGenerar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// ---- Helpers -------------------------------------------------------------------------------------------

void VentanaReporteUso::TotalizarReporte(const QList<int>& texto, const QList<int>& formato) {
  grilla_->AddItem();
  // AddItem appends at the end, so the totals row is the last row.
  const int fila = grilla_->Rows() - 1;
  // The sums over the data rows above the new one.
  for (int c : texto) grilla_->SetTextMatrix(fila, c, SumarColumnaGrillaTexto(*grilla_, c));
  for (int c : formato) grilla_->SetTextMatrix(fila, c, SumarColumnaGrilla(*grilla_, c));
  ResaltarFilaGrilla(*grilla_, fila, colores::Blanco);
  ColorearFilaGrilla(*grilla_, fila, kAzulTotales, true);
}

QComboBox* VentanaReporteUso::NuevaLista(const QString& etiqueta, int izquierdaEtiqueta, const char* nombre,
                                         const QRect& lugar) {
  // The label sits 30 twips lower than the list and ends 30 twips before it; with the label at 100
  // and the list at 1500 its width is 1370.
  NuevaEtiqueta(this, etiqueta, LugarTwips(izquierdaEtiqueta, lugar.y() + 30, lugar.x() - izquierdaEtiqueta - 30, 255));
  return NuevoCombo(this, nombre, LugarTwips(lugar.x(), lugar.y(), lugar.width(), lugar.height()));
}

void VentanaReporteUso::UbicarPeriodo(const QString& etiqueta, int izquierdaEtiqueta, int izquierda, int arriba,
                                      int separacion) {
  constexpr int kAnchoFecha = 1395;
  NuevaEtiqueta(this, etiqueta, LugarTwips(izquierdaEtiqueta, arriba + 30, izquierda - izquierdaEtiqueta - 30, 255));
  DtpIni->setGeometry(LugarTwips(izquierda, arriba, kAnchoFecha, 315));
  // With izquierda 2000 and separacion 400 the second picker starts at 3795 and the "al:" label
  // sits at 3455, 310 twips wide.
  const int segunda = izquierda + kAnchoFecha + separacion;
  NuevaEtiqueta(this, QStringLiteral("al:"), LugarTwips(segunda - separacion + 60, arriba + 30, separacion - 90, 255));
  DtpFin->setGeometry(LugarTwips(segunda, arriba, kAnchoFecha, 315));
}

void VentanaReporteUso::IniciarProgreso() {
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Generando...");
}

// Closes the progress window only on failure; after a successful trabajo the caller closes it. A
// failed open returns without closing a connection, an error closes it.
bool VentanaReporteUso::TrabajarEnBase(const std::function<void()>& trabajo) {
  try {
    if (!AbrirBaseLocal()) {
      FrmOtrPrg::Instancia().Cerrar();
      return false;
    }
    trabajo();
    CerrarConexion();
    return true;
  } catch (const ErrorBaseDatos& e) {
    FrmOtrPrg::Instancia().Cerrar();
    CerrarConexion();
    MostrarDescripcionBase(e);
    return false;
  }
}

// −1 while no source is chosen.
int VentanaReporteUso::PosicionFuente() const { return CboFin->currentIndex(); }

int VentanaReporteUso::ProgramaElegido() const {
  if (PosicionFuente() != kPosicionFuenteP || CboPrg->currentText() == kTodos) return 0;
  return DatoElegido(CboPrg);
}

int VentanaReporteUso::DatoElegido(const QComboBox* combo) {
  // No entry chosen gives 0, and so does item data that is not a whole number.
  return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QString VentanaReporteUso::AyudaFila(int fila, int columna) const { return grilla_->TextMatrix(fila, columna); }

bool VentanaReporteUso::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grilla_->viewport()) {
    switch (evento->type()) {
      case QEvent::MouseButtonDblClick: {
        const QModelIndex celda = grilla_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        // Double clicks on the title row are ignored; every double click is consumed.
        if (celda.isValid() && celda.row() >= 1) {
          grilla_->SetRow(celda.row());
          AbrirDetalle(celda.row());
        }
        return true;
      }
      case QEvent::ContextMenu:
        // Clears every entry first, so only the items set below show.
        TextosMenu.fill(QString());
        // The counts leave out the title row and the first column.
        TextosMenu[0] = QStringLiteral("Número de Filas: %1").arg(grilla_->Rows() - 1);
        TextosMenu[1] = QStringLiteral("Número de Columnas: %1").arg(grilla_->Cols() - 1);
        TextosMenu[11] = QStringLiteral("DobleClic");
        TextosMenu[12] = QStringLiteral("UnaColumna");
        TextosMenu[13] = QStringLiteral("Cualquiera");
        FrmOtrMnuVar::MostrarMenuGrilla(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
      case QEvent::MouseMove: {
        const QModelIndex celda = grilla_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
        // The tooltip shows the text of the data cell under the pointer; over the title row or
        // empty space it is cleared. Moves still reach the base filter.
        grilla_->setToolTip(celda.isValid() && celda.row() >= 1 ? AyudaFila(celda.row(), celda.column()) : QString());
        break;
      }
      default:
        break;
    }
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
