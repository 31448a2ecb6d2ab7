#include "seleccion/FrmSelGra.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "exportar/ExportarGrafica.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/Banner.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "seleccion/ConteoSeleccion.h"

namespace {

const QString kTitulo = QStringLiteral("Selección > Gráficas");
const QString kUno = QStringLiteral("Uno");
// The data sheet of the chart and the row its counts start on.
const QString kPlantillaDatos = QStringLiteral("\\Graficas\\SelGraSelDat.kvx");
constexpr int kFilaDatos = 10;
// The chart sheet and the row its counts start on.
const QString kPlantillaGrafica = QStringLiteral("\\Graficas\\SelGraSelGra.kvx");
constexpr int kFilaGrafica = 6;

}  // namespace

QWidget* FrmSelGra::Abrir() { return AbrirVentanaUnica<FrmSelGra>(); }

FrmSelGra::FrmSelGra(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmSelGra"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxGra);
  InstalarAyudaCeldas(VfxGra);
  Form_Load();
}

void FrmSelGra::CrearControles() {
  PicTit = new QLabel(this);
  PicTit->setObjectName(QStringLiteral("PicTit"));
  PicTit->setGeometry(LugarTwips(0, 0, 15210, 405));
  PicTit->setScaledContents(true);

  VfxGra = new Grilla(this);
  VfxGra->setObjectName(QStringLiteral("VfxGra"));
  VfxGra->setGeometry(LugarTwips(75, 480, 15060, 8140));

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8800, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375));

  setTabOrder(VfxGra, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void FrmSelGra::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmSelGra::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmSelGra::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmSelGra::CmdCancelar_Click);
  VfxGra->installEventFilter(this);
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU5")); });
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("GR1")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

void FrmSelGra::MostrarBanner(const QString& nombre) {
  // None at all leaves the banner empty.
  PicTit->clear();
  BannerVentana = CargarBanner(PicTit, nombre);
}

void FrmSelGra::Form_Load() {
  setWindowTitle(kTitulo);
  MostrarBanner(QStringLiteral("SelGra"));
  ColorearGrillaBloqueada(*VfxGra);
  VentanaBloqueada = true;
  VfxGra->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmSelGra::MarcarBoton(QPushButton* boton) {
  PintarFondo(boton, colores::Amarillo);
  boton->setFocus();
}

void FrmSelGra::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  // One chart in the list of options.
  FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
  QMenu* opciones = menus.MnuOpc();
  for (const char* oculto : {"MnuOpcNr4", "MnuOpcNr3", "MnuOpcNr2"})
    menus.Elemento(QLatin1String(oculto))->setVisible(false);
  menus.Elemento(QStringLiteral("MnuOpcNr1"))->setText(QStringLiteral("Selección de Suministros"));
  FrmOtrMnuFij::MostrarEnBoton(opciones, CmdNuevo);
  menus.CerrarMenu();
  OpcionGrafica = OpcionMenu;

  if (OpcionGrafica != kUno) {
    setWindowTitle(kTitulo);
    MostrarBanner(QStringLiteral("SelGra"));
    MarcarBoton(CmdNuevo);
    return;
  }
  setWindowTitle(kTitulo + QStringLiteral(" (Selección de Suministros)"));
  MostrarBanner(QStringLiteral("SelGraNr1"));
  const ResultadoBase uso = EnBaseLocal([&] {
    LimpiarGrilla(*VfxGra, true);
    TitularGrillaGrafica(*VfxGra);
    CargarConteoSeleccion(*VfxGra);
  });
  if (!uso) return;
  ColorearGrillaNormal(*VfxGra);
  VentanaBloqueada = false;
  VfxGra->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

void FrmSelGra::CmdImprimir_Click() {
  if (ValidarGrillaVacia(*VfxGra)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
  FrmOtrMnuFij::MostrarEnBoton(menus.MnuImp(), CmdImprimir);
  menus.CerrarMenu();
  const QString eleccion = OpcionMenu;
  if (eleccion == QLatin1String("0")) return MarcarBoton(CmdImprimir);

  if (OpcionGrafica != kUno) return MarcarBoton(CmdImprimir);
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  if (eleccion == QLatin1String("Grafica")) {
    UnidadTrabajo::Ejecutar([&] {
      int fila = kFilaGrafica;
      ExportarGraficaExcel(*VfxGra, kPlantillaGrafica, fila, false, QStringLiteral("SelGraSel"), true);
    });
  } else if (eleccion == QLatin1String("Datos")) {
    UnidadTrabajo::Ejecutar([&] {
      int fila = kFilaDatos;
      ExportarGrillaReporte(*VfxGra, kPlantillaDatos, fila, true, QStringLiteral("SelGraSel"), false);
    });
  }
  unsetCursor();
  setEnabled(true);
  MarcarBoton(CmdImprimir);
}

void FrmSelGra::CmdCancelar_Click() {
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

bool FrmSelGra::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == VfxGra) {
    if (evento->type() == QEvent::FocusIn) SeleccionarPrimeraFila(*VfxGra);
    if (evento->type() == QEvent::KeyPress && EsEnter(static_cast<QKeyEvent*>(evento)->key())) {
      // Only while the grid shows its active selection.
      if (VfxGra->BackColorSel() == colores::GrisClaro && CmdImprimir->isEnabled()) {
        CmdImprimir->setFocus();
        return true;
      }
    }
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
