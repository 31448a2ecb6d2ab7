/*
 * Builds one chart window from its DescripcionGraficas and switches it between a locked state and
 * a loaded one through VentanaBloqueada. "&Nuevo" fills the shared options menu with the window's
 * chart captions, reads the choice from OpcionMenu, keeps it in OpcionGrafica and fills the grid
 * with that chart's `cargar` on the local connection. "&Imprimir" reads OpcionGrafica again, pops
 * the shared print menu and hands the grid to the chart export or the data export. "&Cancelar"
 * relocks a loaded window and closes a locked one.
 */
#include "seleccion/VentanaGraficas.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Globales.h"
#include "datos/UnidadTrabajo.h"
#include "exportar/Exportar.h"
#include "exportar/ExportarGrafica.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"

namespace {

// The choices of the chart list, in the order of its items.
const QStringList kOpciones{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"),
                            QStringLiteral("Cuatro")};
// The row the data sheets' rows start on.
constexpr int kFilaDatos = 10;

}  // namespace

// The controls must exist before they are connected and before Form_Load sets their state.
VentanaGraficas::VentanaGraficas(DescripcionGraficas descripcion, QWidget* padre)
    : VentanaTrabajo(padre), descripcion_(std::move(descripcion)) {
  setObjectName(descripcion_.nombre);
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxGra);
  InstalarAyudaCeldas(VfxGra);
  Form_Load();
}

// Choices map to charts by position: "Tres" is index 2, so with two charts it gives nullptr; "0"
// or any other text is not in the list and gives nullptr too.
const GraficaVentana* VentanaGraficas::Grafica(const QString& opcion) const {
  const int i = kOpciones.indexOf(opcion);
  if (i < 0 || i >= descripcion_.graficas.size()) return nullptr;
  return &descripcion_.graficas[i];
}

void VentanaGraficas::CrearControles() {
  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15210, 405));

  VfxGra = new Grilla(this);
  VfxGra->setObjectName(QStringLiteral("VfxGra"));
  VfxGra->setGeometry(LugarTwips(75, 480, 15060, 8140));

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8800, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375));

  // Tab order runs grid, "&Imprimir", "&Nuevo", "&Cancelar".
  setTabOrder(VfxGra, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void VentanaGraficas::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaGraficas::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &VentanaGraficas::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &VentanaGraficas::CmdCancelar_Click);
  // The grid's filter selects its first row on focus and sends Enter on to "&Imprimir".
  VfxGra->installEventFilter(this);
  // Each button shows its own help entry while the mouse moves over it.
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU5")); });
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("GR1")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

void VentanaGraficas::MostrarBanner(const QString& nombre) {
  // None at all leaves the banner empty.
  PicTit->clear();
  BannerVentana = CargarBanner(PicTit, nombre);
}

// The locked state: grid greyed and disabled, "&Imprimir" off, only "&Nuevo" and "&Cancelar"
// usable.
void VentanaGraficas::Form_Load() {
  setWindowTitle(descripcion_.titulo);
  MostrarBanner(descripcion_.banner);
  ColorearGrillaBloqueada(*VfxGra);
  VentanaBloqueada = true;
  VfxGra->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// Yellow and focus mark the button the user comes back to after a menu.
void VentanaGraficas::MarcarBoton(QPushButton* boton) {
  PintarFondo(boton, colores::Amarillo);
  boton->setFocus();
}

void VentanaGraficas::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // The window's charts in the list of options, the other items hidden.
  FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
  QMenu* opciones = menus.MnuOpc();
  // Items MnuOpcNr1 to MnuOpcNr4 match the charts by position: with two charts, items 3 and 4 are
  // hidden.
  for (int i = 0; i < kOpciones.size(); ++i) {
    QAction* item = menus.Elemento(QStringLiteral("MnuOpcNr%1").arg(i + 1));
    if (i < descripcion_.graficas.size())
      item->setText(descripcion_.graficas[i].elemento);
    else
      item->setVisible(false);
  }
  FrmOtrMnuFij::MostrarEnBoton(opciones, CmdNuevo);
  menus.CerrarMenu();
  // OpcionMenu is read once the menu has returned; kept so that "&Imprimir" prints the same chart.
  OpcionGrafica = OpcionMenu;

  const GraficaVentana* grafica = Grafica(OpcionGrafica);
  // No chart chosen: caption and banner go back to the window's own and the buttons keep their
  // state.
  if (!grafica) {
    setWindowTitle(descripcion_.titulo);
    MostrarBanner(descripcion_.banner);
    MarcarBoton(CmdNuevo);
    return;
  }
  setWindowTitle(descripcion_.titulo + QStringLiteral(" (") + grafica->elemento + QLatin1Char(')'));
  MostrarBanner(grafica->banner);
  const ResultadoBase uso = EnBaseLocal([&] {
    LimpiarGrilla(*VfxGra, true);
    grafica->cargar(*VfxGra);
  });
  // When the loading fails, the window returns before unlocking, so the buttons keep the locked
  // state.
  if (!uso) return;
  ColorearGrillaNormal(*VfxGra);
  VentanaBloqueada = false;
  VfxGra->setEnabled(true);
  CmdImprimir->setEnabled(true);
  // "&Nuevo" stays off while a chart is loaded, until "&Cancelar" locks the window again.
  CmdNuevo->setEnabled(false);
}

void VentanaGraficas::CmdImprimir_Click() {
  // An empty grid only marks the button yellow; no print menu is shown.
  if (ValidarGrillaVacia(*VfxGra)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
  FrmOtrMnuFij::MostrarEnBoton(menus.MnuImp(), CmdImprimir);
  menus.CerrarMenu();
  const QString eleccion = OpcionMenu;
  const GraficaVentana* grafica = Grafica(OpcionGrafica);
  // "0" is a menu closed without a choice; a chart that can no longer be found also just marks the
  // button.
  if (eleccion == QLatin1String("0") || !grafica) return MarcarBoton(CmdImprimir);

  setCursor(Qt::WaitCursor);
  setEnabled(false);
  // Disabled on its own, so it stays off when the window is enabled again at the end.
  CmdNuevo->setEnabled(false);
  // A failed print is reported by the export itself; the window is given
  // back in any case.
  if (eleccion == QLatin1String("Grafica")) {
    UnidadTrabajo::Ejecutar([&] {
      // The export is handed a local copy of the start row: the chart template from filaGrafica (6
      // unless set), the data template from row 10.
      int fila = grafica->filaGrafica;
      ExportarGraficaExcel(*VfxGra, grafica->plantillaGrafica, fila, false, grafica->clave, true);
    });
  } else if (eleccion == QLatin1String("Datos")) {
    UnidadTrabajo::Ejecutar([&] {
      int fila = kFilaDatos;
      ExportarGrillaReporte(*VfxGra, grafica->plantillaDatos, fila, true, grafica->clave, false);
    });
  }
  unsetCursor();
  setEnabled(true);
  MarcarBoton(CmdImprimir);
}

void VentanaGraficas::CmdCancelar_Click() {
  // Loaded: back to the locked state; locked: the window closes.
  if (!VentanaBloqueada) {
    // The caption and banner keep the chart until the next "&Nuevo".
    LimpiarGrilla(*VfxGra, false);
    ColorearGrillaBloqueada(*VfxGra);
    VentanaBloqueada = true;
    VfxGra->setEnabled(false);
    CmdImprimir->setEnabled(false);
    CmdNuevo->setEnabled(true);
    return;
  }
  CerrarConPerfilMenu();
}

bool VentanaGraficas::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxGra) {
    // Focus on the grid selects its first row.
    if (evento->type() == QEvent::FocusIn) SeleccionarPrimeraFila(*VfxGra);
    if (evento->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(evento)->key())) {
      // Only while the grid shows its active selection.
      if (VfxGra->BackColorSel() == colores::GrisClaro && CmdImprimir->isEnabled()) {
        CmdImprimir->setFocus();
        return true;
      }
    }
  }
  // Every other event, and every other object, goes on to VentanaTrabajo.
  return VentanaTrabajo::eventFilter(objeto, evento);
}
