/*
 * Loads the usage indicators into a fifteen-column grid: number, label, January to December and a
 * total or average. "&Nuevo" opens the local database, gets the rows from
 * indicadores_uso::CargarIndicadores under the progress window and writes one grid row per
 * indicator; "&Imprimir" exports the loaded grid through the "AdmInd" design. EstadoInicial tells
 * whether the grid is empty: "&Cancelar" closes the window when it is, and otherwise
 * VolverEstadoInicial clears the grid.
 */
#include "administracion/FrmAdmInd.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "administracion/IndicadoresUso.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "exportar/Exportar.h"
#include "exportar/DisenoAdmRep.h"
#include "interfaz/Ayudas.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

const QString kTitulo = QStringLiteral("Administración > Indicadores TALVO");
constexpr int kColumnas = 15;
constexpr int kColEtiqueta = 1;
constexpr int kColTotal = 14;
// The row number the export starts from, passed by reference.
constexpr int kFilaInicial = 10;
// Twips in a pixel, as Pixeles counts them.
constexpr int kTwipsPorPixel = 15;

}  // namespace

// Shows the single instance of this window, creating it only if none exists.
QWidget* FrmAdmInd::Abrir() { return AbrirVentanaUnica<FrmAdmInd>(); }

FrmAdmInd::FrmAdmInd(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmInd"));
  resize(Pixeles(15210), Pixeles(9420));
  VfxInd = NuevaGrilla(this, "VfxInd", LugarTwips(75, 75, 15060, 8700));
  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8880, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8880, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8880, 1460, 375));
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmInd::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmAdmInd::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmInd::CmdCancelar_Click);
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
  // The grid's focus and Enter are handled in eventFilter.
  VfxInd->installEventFilter(this);
  InstalarColoresFocoHijos();
  // The counts, the legend of the update colours and the export by F5.
  MarcoInforme::InstalarMenu(VfxInd, {{3, QStringLiteral("TresColores")},
                                      {4, QStringLiteral("Blanco: (Actualizado)")},
                                      {5, QStringLiteral("Naranja: (Falta Actualizar)")},
                                      {6, QStringLiteral("Rojo: (Urgente Actualizar)")},
                                      {10, QStringLiteral("Exportar")}});
  // The full label over the label column; nothing elsewhere.
  InstalarAyudaGrilla(VfxInd, [this](int fila, int columna) {
    // Column 1 may be too narrow for long labels, so its hint gives the whole text.
    return fila >= 1 && columna == kColEtiqueta ? VfxInd->TextMatrix(fila, columna) : QString();
  });
  Form_Load();
}

// Remembers the menu option the window opened under; "&Nuevo" restores it to OpcionActual.
void FrmAdmInd::Form_Load() {
  OpcionVentana = OpcionActual;
  setWindowTitle(kTitulo);
  ColorearGrillaBloqueada(*VfxInd);
  EstadoInicial = true;
  CmdNuevo->setEnabled(true);
  CmdImprimir->setEnabled(false);
}

void FrmAdmInd::ConfigurarGrillaIndicadores() {
  const QStringList titulos{QStringLiteral("Nº"),  QStringLiteral("Indicador"), QStringLiteral("Ene"),
                            QStringLiteral("Feb"), QStringLiteral("Mar"),       QStringLiteral("Abr"),
                            QStringLiteral("May"), QStringLiteral("Jun"),       QStringLiteral("Jul"),
                            QStringLiteral("Ago"), QStringLiteral("Sep"),       QStringLiteral("Oct"),
                            QStringLiteral("Nov"), QStringLiteral("Dic"),       QStringLiteral("Total/Prom.")};
  TitularGrilla(*VfxInd, kColumnas, titulos);
  DimensionarGrilla(*VfxInd, kColumnas, AnchosIndicadores());
}

// The twelve month columns share the room the grid's inside leaves; e.g. a grid 1004 pixels wide,
// with a 1-pixel frame and a 17-pixel scroll bar, has 985 inside; rounding up, 400, 4900 and 1000
// twips take 27, 327 and 67 pixels, leaving 564, so 47 pixels or 705 twips per month.
QList<int> FrmAdmInd::AnchosIndicadores() const {
  // The row of 400 + 3800 + 12 × 800 + 1000 twips leaves the grid room for
  // its vertical scroll bar, which a load shows (it passes forty rows). The
  // labels take 4900 twips in the application's font, not 3800: the twelve
  // months share what the grid's inside leaves beside the number, the
  // labels, the total and the scroll bar, in whole pixels, and never take
  // more than 800 each, so that "Total/Prom." stays inside the grid.
  constexpr int kNumero = 400;
  constexpr int kEtiqueta = 4900;
  constexpr int kTotal = 1000;
  constexpr int kMesMaximo = 800;
  // Rounds up, so the fixed columns never get less room than their twips ask for.
  const auto pixelesEnteros = [](int twips) { return (twips + kTwipsPorPixel - 1) / kTwipsPorPixel; };
  const int interior = VfxInd->width() - 2 * VfxInd->frameWidth() -
                       VfxInd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, VfxInd);
  const int libres = interior - pixelesEnteros(kNumero) - pixelesEnteros(kEtiqueta) - pixelesEnteros(kTotal);
  // Whole pixels expressed in twips, at least one pixel and at most kMesMaximo.
  const int mes = std::clamp(libres / 12 * kTwipsPorPixel, kTwipsPorPixel, kMesMaximo);
  QList<int> anchos{kNumero, kEtiqueta};
  for (int m = 0; m < 12; ++m) anchos << mes;
  anchos << kTotal;
  return anchos;
}

void FrmAdmInd::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  LimpiarGrilla(*VfxInd, true);
  ConfigurarGrillaIndicadores();
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Cargando...");
  FrmOtrPrg::Pausar(100, 10);
  ColorearGrillaNormal(*VfxInd);
  QList<indicadores_uso::Fila> filas;
  // Called by CargarIndicadores between its steps: the current progress window closes, and Pausar
  // runs with that step's value.
  const auto paso = [&](int n) {
    progreso.Cerrar();
    FrmOtrPrg::Pausar(100, n);
  };
  // Without the local database the window stays empty and "&Nuevo" usable.
  if (!AbrirBaseLocal()) {
    progreso.Cerrar();
    return VolverEstadoInicial();
  }
  try {
    filas = indicadores_uso::CargarIndicadores(paso);
    // The connection is closed whether the load ends well or not.
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    // A failing indicator stops the load: nothing half-loaded stays shown.
    CerrarConexion();
    progreso.Cerrar();
    VolverEstadoInicial();
    MostrarErrorBase(e, QStringLiteral("No se pudieron cargar los indicadores."));
    return;
  }
  for (int i = 0; i < filas.size(); ++i) {
    const indicadores_uso::Fila& f = filas[i];
    VfxInd->AddItem();
    const int fila = VfxInd->Rows() - 1;
    // Rows are numbered from 1; the months go to columns 2 to 13 and the total to column 14.
    VfxInd->SetTextMatrix(fila, 0, QString::number(i + 1));
    VfxInd->SetTextMatrix(fila, kColEtiqueta, f.etiqueta);
    for (int m = 0; m < 12; ++m) VfxInd->SetTextMatrix(fila, m + 2, f.meses[std::size_t(m)]);
    VfxInd->SetTextMatrix(fila, kColTotal, f.total);
  }
  progreso.Cerrar();
  FrmOtrPrg::Pausar(std::max(2, int(filas.size())), 20);
  progreso.Cerrar();
  EstadoInicial = false;
  VfxInd->setEnabled(true);
  CmdImprimir->setEnabled(true);
  // "&Nuevo" stays off until "&Cancelar" or a failing load returns the window to its initial
  // state.
  CmdNuevo->setEnabled(false);
}

void FrmAdmInd::VolverEstadoInicial() {
  LimpiarGrilla(*VfxInd, false);
  ColorearGrillaBloqueada(*VfxInd);
  EstadoInicial = true;
  VfxInd->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmAdmInd::CmdImprimir_Click() {
  // An empty grid only marks the button yellow; nothing is exported.
  if (ValidarGrillaVacia(*VfxInd)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  // The window is disabled under a wait cursor while the export runs on the local database; the
  // design is registered before the grid is exported.
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  EnBaseLocal([&] {
    exportar::RegistrarDisenoAdmInd();
    int fila = kFilaInicial;
    ExportarGrillaReporte(*VfxInd, QStringLiteral("\\Reportes\\AdmInd.kvx"), fila, true, QStringLiteral("AdmInd"),
                          false);
  });
  unsetCursor();
  // "&Nuevo" stays disabled, as the grid is still loaded.
  setEnabled(true);
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmAdmInd::CmdCancelar_Click() {
  // With no indicators loaded "&Cancelar" closes the window; otherwise it only clears the grid, so
  // a second press closes.
  if (EstadoInicial) {
    CerrarConPerfilMenu();
    return;
  }
  VolverEstadoInicial();
}

bool FrmAdmInd::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxInd) {
    if (evento->type() == QEvent::FocusIn) SeleccionarPrimeraFila(*VfxInd);
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      // Enter in the grid moves to "&Imprimir" when it is enabled and is swallowed either way, so
      // the grid never handles it.
      if (EsEnter(tecla)) {
        if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        return true;
      }
    }
  }
  // Every other event and object goes on to the base class.
  return VentanaTrabajo::eventFilter(objeto, evento);
}
