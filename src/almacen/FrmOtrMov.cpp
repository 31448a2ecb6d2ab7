/*
 * Shows one recorded movement read-only and prints it. CargarVentana first clears everything it
 * shows, then looks up the viewer key. It fills the header grid with label and value rows and the
 * supplies grid with the key's line statement. It then reads the observation and appends a totals
 * row. The print looks the key up again and passes on the kept header rows, the number, the
 * document, the total cell and the observation. It then exports the same kept statement on the
 * key's template. The caller's NumeroRegistros is saved on the first load of a showing and
 * restored in closeEvent.
 */
#include "almacen/FrmOtrMov.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "exportar/DisenoAlmRepDoc.h"
#include "exportar/DisenoDisRep.h"
#include "exportar/Exportar.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/MenuGrillaTotales.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"

namespace {

// The window's client area (twips).
constexpr int kAncho = 12750;
constexpr int kAlto = 7050;

// The supplies grid: titles, widths (twips); the last column is the value.
const QStringList kTitulos{QStringLiteral("Código"),     QStringLiteral("Suministro"),  QStringLiteral("Form F./Pres."),
                           QStringLiteral("Con./Unid."), QStringLiteral("Lote"),        QStringLiteral("Fecha Vto."),
                           QStringLiteral("Cantidad"),   QStringLiteral("C./Unitario"), QStringLiteral("C./Total")};
// Nine widths for the nine titles, in the same order.
const QList<int> kAnchos{900, 3450, 1500, 1500, 1040, 1000, 880, 1000, 1000};
// Index of "C./Total", the last of the nine titles; the total sums this column.
constexpr int kColumnaTotal = 8;

// The totals row: bold white on blue.
constexpr ColorVb kAzulTotales = 0xC07000;

}  // namespace

FrmOtrMov::FrmOtrMov(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmOtrMov"));
  setWindowTitle(QStringLiteral("Movimiento"));
  // A window of its own, at its own size, over whichever window opened it.
  setFixedSize(Pixeles(kAncho), Pixeles(kAlto));
  setProperty("ventanaPropia", true);
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  // The header grid gets the plain menu; the supplies grid gets the totals menu and the cell help.
  InstalarMenuGrilla(VfxCab);
  InstalarMenuGrillaTotales(VfxSum);
  InstalarAyudaCeldas(VfxSum);
  CmdCancelar->setFocus();
}

QWidget* FrmOtrMov::Abrir() { return AbrirVentanaUnica<FrmOtrMov>(); }

// ---- Controls ------------------------------------------------------------------------------

void FrmOtrMov::CrearControles() {
  NuevaEtiqueta(this, QStringLiteral("Nº Doc:"), LugarTwips(150, 140, 830, 255));
  TxtDoc = NuevaCajaLectura(this, "TxtDoc", LugarTwips(990, 110, 1440, 285));
  TxtDoc->setAlignment(Qt::AlignCenter);
  PicTit = NuevoBanner(this, LugarTwips(2440, 0, 7860, 405));
  NuevaEtiqueta(this, QStringLiteral("Nº:"), LugarTwips(10380, 140, 370, 255));
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(10760, 110, 1930, 285));
  TxtNro->setAlignment(Qt::AlignCenter);

  VfxCab = new Grilla(this);
  VfxCab->setObjectName(QStringLiteral("VfxCab"));
  VfxCab->setGeometry(LugarTwips(75, 450, 12600, 1740));
  VfxSum = new Grilla(this);
  VfxSum->setObjectName(QStringLiteral("VfxSum"));
  VfxSum->setGeometry(LugarTwips(75, 2260, 12600, 3630));

  NuevaEtiqueta(this, QStringLiteral("Observaciones:"), LugarTwips(150, 5980, 1750, 255));
  TxtObs = NuevaCajaLectura(this, "TxtObs", LugarTwips(1910, 5950, 10780, 285));

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(9630, 6400, 1460, 375),
                           QStringLiteral("IM1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(11190, 6400, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdImprimir, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // "&Cancelar" first, so that it holds the focus when the window opens.
  setTabOrder(CmdCancelar, VfxCab);
  setTabOrder(VfxCab, VfxSum);
  setTabOrder(VfxSum, TxtObs);
  setTabOrder(TxtObs, TxtNro);
  setTabOrder(TxtNro, TxtDoc);
  setTabOrder(TxtDoc, CmdImprimir);
}

void FrmOtrMov::ConectarControles() {
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmOtrMov::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrMov::CmdCancelar_Click);
  AlPresionarTecla(VfxCab, Qt::Key_Return, [this] { VfxSum->setFocus(); });
  AlPresionarTecla(VfxSum, Qt::Key_Return, [this] { CmdCancelar->setFocus(); });
  // In both grids, Esc closes the window, gaining focus selects the first row, and cells can't be
  // edited.
  for (Grilla* grilla : {VfxCab, VfxSum}) {
    AlPresionarTecla(grilla, Qt::Key_Escape, [this] { CmdCancelar_Click(); });
    AlEvento(grilla, QEvent::FocusIn, [grilla] { SeleccionarPrimeraFila(*grilla); });
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  }
  AlPresionarTecla(CmdCancelar, Qt::Key_Escape, [this] { CmdCancelar_Click(); });
}

// ---- Load ------------------------------------------------------------------------------------

void FrmOtrMov::CargarVentana(const QString& clave, long long numero) {
  // An unknown key gives null. The clearing below still runs, so nothing from a previously shown
  // document stays on screen.
  const almacen::ClaveMovimiento* k = almacen::BuscarClaveMovimiento(clave);
  ClaveVisor = clave;
  IdDocumento = numero;
  IdObservacion = 0;
  cabecera_.clear();
  ConsultaSuministros.clear();
  ValoresSuministros.clear();
  setWindowTitle(k ? k->titulo : QStringLiteral("Movimiento"));
  PicTit->clear();
  BannerVentana = k ? CargarBanner(PicTit, k->banner) : QString();
  for (Grilla* grilla : {VfxCab, VfxSum}) {
    ColorearGrillaBloqueada(*grilla);
    LimpiarGrilla(*grilla, true);
  }
  PrepararGrillaResumen(*VfxCab, 3000, 9300);
  TitularGrilla(*VfxSum, int(kTitulos.size()), kTitulos);
  DimensionarGrilla(*VfxSum, int(kAnchos.size()), kAnchos);
  for (QLineEdit* caja : {TxtDoc, TxtNro, TxtObs}) caja->clear();
  // Kept once per showing: a second load of the window still open must not
  // take its own count for the caller's.
  if (!cargada_) NumeroRegistrosPrevio = NumeroRegistros;
  cargada_ = true;
  // For an unknown key the window stays empty under the title "Movimiento". cargada_ is already
  // set, so closing still restores the caller's count.
  if (!k) return;

  EnBaseLocal([&] {
    const almacen::CabeceraMovimiento c = almacen::LeerCabeceraMovimiento(*k, numero);
    // If the header isn't found, the document box stays empty but the number is still shown.
    TxtDoc->setText(c.hallada ? c.documento : QString());
    TxtNro->setText(QString::number(numero));
    cabecera_ = c.filas;
    for (int i = 0; i < c.filas.size(); ++i) {
      // Row 0 already exists after clearing, so only the later rows are added: three header rows
      // mean two AddItem calls.
      if (i > 0) VfxCab->AddItem();
      VfxCab->SetTextMatrix(i, 0, c.filas[i].etiqueta);
      VfxCab->SetTextMatrix(i, 1, c.filas[i].valor);
    }
    IdObservacion = c.observacion;
    // The statement and its values are kept, so the print exports exactly the rows shown.
    const almacen::ConsultaMovimiento consulta = almacen::ConsultaLineasMovimiento(*k, numero);
    ConsultaSuministros = consulta.sql;
    ValoresSuministros = consulta.valores;
    CargarGrilla(*VfxSum, consulta.sql, int(kTitulos.size()), QStringLiteral("No hay suministros registrados."), true,
                 consulta.valores);
    TxtObs->setText(ObtenerTextoObservacion(IdObservacion));
  });
  ColorearGrillaNormal(*VfxCab);
  ColorearGrillaNormal(*VfxSum);
  // An observation read as "0" is treated as none.
  if (TxtObs->text() == QLatin1String("0")) TxtObs->clear();
  AgregarFilaTotales();
}

void FrmOtrMov::AgregarFilaTotales() {
  VfxSum->AddItem();
  // The new row is the last one; the sum is written into its total column.
  const int fila = VfxSum->Rows() - 1;
  VfxSum->SetTextMatrix(fila, kColumnaTotal, SumarColumnaGrilla(*VfxSum, kColumnaTotal));
  ResaltarFilaGrilla(*VfxSum, fila, colores::Blanco);
  ColorearFilaGrilla(*VfxSum, fila, kAzulTotales, true);
}

// ---- Buttons ---------------------------------------------------------------------------------

void FrmOtrMov::CmdImprimir_Click() {
  if (ValidarGrillaVacia(*VfxSum)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  const almacen::ClaveMovimiento* k = almacen::BuscarClaveMovimiento(ClaveVisor);
  if (!k) return;
  {
    VentanaOcupada ocupada(this);
    // The total is read from the last row, so this relies on AgregarFilaTotales having appended
    // its row after every line.
    almacen::PrepararTextosMovimiento(*k, cabecera_, TxtNro->text(), TxtDoc->text(),
                                      VfxSum->TextMatrix(VfxSum->Rows() - 1, kColumnaTotal), TxtObs->text());
    exportar::RegistrarDisenosAlmacenDocumentos();
    exportar::RegistrarDisenosDistribucion();
    EnBaseLocal([&] {
      ExportarConsultaExcel(ConsultaSuministros, ValoresSuministros,
                            QStringLiteral("\\Reportes\\%1.kvx").arg(k->claveReporte), 12, true, true, k->claveReporte,
                            true);
    });
  }
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

// Closing goes through closeEvent, where the caller's count is restored.
void FrmOtrMov::CmdCancelar_Click() { CerrarVentana(); }

void FrmOtrMov::closeEvent(QCloseEvent* evento) {
  // However the window closes, the caller finds its own row count again.
  if (cargada_) {
    NumeroRegistros = NumeroRegistrosPrevio;
    cargada_ = false;
  }
  VentanaTrabajo::closeEvent(evento);
}
