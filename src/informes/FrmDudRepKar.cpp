/*
 * Shows the stock ledger of one supply over a range of months, either by lots (key "DudRepKar") or
 * across the distribution kits (key "DisRepKar"), the mode being fixed by the key the window takes
 * at load. The window starts locked; "&Nuevo" opens the selection list, and the chosen supply
 * comes back through CargarSuministro, which fills the header boxes, picks the period, loads the
 * grid and unlocks the controls. Changing a month or the auditable box reloads the grid through
 * Recargar, a double click opens the document behind a quantity, and "&Imprimir" prints through
 * the mode's template. "&Cancelar" clears and relocks the window, or closes it when already
 * locked. Each database step opens the local connection and closes it again, also on error.
 */
#include "informes/FrmDudRepKar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaSeleccion.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Banner.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/VisoresDocumento.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using informes::ModoKardex;
namespace kar = informes::kar;
namespace kvb = informes::kvb;

namespace {

// The window keys: kLotes selects the lots ledger and kBotiquines the kits' ledger; Modo treats
// any key other than kBotiquines as lots.
const QString kLotes = QStringLiteral("DudRepKar");
const QString kBotiquines = QStringLiteral("DisRepKar");

// The printouts: templates, and the first data row of both.
const QString kPlantillaLotes = QStringLiteral("\\Reportes\\DudRepKar.kvx");
const QString kPlantillaBotiquines = QStringLiteral("\\Reportes\\DisRepKar.kvx");
// The same start row feeds both the statement exports and the grid export.
constexpr int kFilaInicial = 10;

// Handed to informes::CargarKardex as the text for a period with no rows.
const QString kSinMovimientos = QStringLiteral("No hay movimientos en el periodo seleccionado.");

// The column boxes: the grid column each shows or hides and its width.
struct ColumnaCasilla {
  int columna;
  int ancho;
};
// As wired in ConectarControles: ChkEnt toggles column 2, ChkSal column 3, ChkPos column 4 and
// ChkNeg column 5.
constexpr ColumnaCasilla kColEnt{2, 840};
constexpr ColumnaCasilla kColSal{3, 750};
constexpr ColumnaCasilla kColPos{4, 800};
constexpr ColumnaCasilla kColNeg{5, 750};

// The output types of the kits' ledger that lead to a document: an R/R
// discharged at the kit, and the kit's internal consumption.
constexpr int kMvsRecetaBotiquin = 31;
// Any other output type in the kits' Salidas column opens nothing; AbrirDocumento returns.
constexpr int kMvsConsumoBotiquin = 32;

// kAncho is the width of the window and of the banner; kDerecha is the right edge that the header
// boxes, the grid and the buttons line up with.
constexpr int kAncho = 15300;
constexpr int kDerecha = 15180;

}  // namespace

// The controls must exist and be connected before Form_Load, which sets their texts by mode and
// locks the window.
FrmDudRepKar::FrmDudRepKar(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDudRepKar"));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  Form_Load();
}

QWidget* FrmDudRepKar::Abrir() { return AbrirVentanaUnica<FrmDudRepKar>(); }

ModoKardex FrmDudRepKar::Modo() const {
  // Example: key "DisRepKar" gives Botiquines; "DudRepKar", or any other key, gives Lotes.
  return ClaveVentana == kBotiquines ? ModoKardex::Botiquines : ModoKardex::Lotes;
}

// ---- Controls ---------------------------------------------------------------------------------------

void FrmDudRepKar::CrearControles() {
  // Positions are in the units LugarTwips takes; the final size is converted with Pixeles.
  PicTit = NuevoBanner(this, LugarTwips(0, 0, kAncho, 600));

  int arriba = 690;
  NuevaEtiqueta(this, QStringLiteral("Código:"), LugarTwips(120, arriba + 30, 800, 255));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(930, arriba, 1300, 315));
  NuevaEtiqueta(this, QStringLiteral("Suministro:"), LugarTwips(2350, arriba + 30, 1000, 255));
  TxtNom = NuevaCajaLectura(this, "TxtNom", LugarTwips(3400, arriba, 7400, 315));
  NuevaEtiqueta(this, QStringLiteral("C./Val.:"), LugarTwips(10950, arriba + 30, 800, 255));
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(11800, arriba, 1100, 315));
  NuevaEtiqueta(this, QStringLiteral("Saldo:"), LugarTwips(13020, arriba + 30, 700, 255));
  // TxtSal stretches to the right edge: 15180 − 13780 = 1400 wide.
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(13780, arriba, kDerecha - 13780, 315));
  for (QLineEdit* caja : {TxtCos, TxtSal}) caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  arriba += 420;

  NuevaEtiqueta(this, QStringLiteral("Desde:"), LugarTwips(120, arriba + 30, 800, 255));
  CboMe1 = NuevoCombo(this, "CboMe1", LugarTwips(930, arriba, 1600, 315));
  NuevaEtiqueta(this, QStringLiteral("Hasta:"), LugarTwips(2650, arriba + 30, 700, 255));
  CboMe2 = NuevoCombo(this, "CboMe2", LugarTwips(3400, arriba, 1600, 315));
  int x = 5300;
  // The five boxes are made in a row 1700 apart from 5300 (5300, 7000, 8700, 10400, 12100); the
  // texts of the entries and adjustment boxes are set by mode in Form_Load.
  for (auto [casilla, nombre] :
       {std::pair{&ChkEnt, "ChkEnt"}, std::pair{&ChkSal, "ChkSal"}, std::pair{&ChkPos, "ChkPos"},
        std::pair{&ChkNeg, "ChkNeg"}, std::pair{&ChkAud, "ChkAud"}}) {
    *casilla = new QCheckBox(this);
    (*casilla)->setObjectName(QLatin1String(nombre));
    (*casilla)->setGeometry(LugarTwips(x, arriba, 1650, 315));
    x += 1700;
  }
  ChkAud->setText(QStringLiteral("Saldo Auditable"));
  ChkAud->setGeometry(LugarTwips(x, arriba, 2000, 315));
  ChkSal->setText(QStringLiteral("Salidas"));
  ChkEnt->setToolTip(QStringLiteral("Mostrar/Ocultar columna entradas."));
  ChkSal->setToolTip(QStringLiteral("Mostrar/Ocultar columna salidas."));
  ChkPos->setToolTip(QStringLiteral("Mostrar/Ocultar columna ajustes positivos."));
  ChkNeg->setToolTip(QStringLiteral("Mostrar/Ocultar columna ajustes negativos."));
  arriba += 420;

  VfxKar = new Grilla(this);
  VfxKar->setObjectName(QStringLiteral("VfxKar"));
  VfxKar->setGeometry(LugarTwips(120, arriba, kDerecha - 120, 6600));
  VfxKar->setEditTriggers(QAbstractItemView::NoEditTriggers);
  arriba += 6600 + 105;

  // Three 1455-wide buttons with 30 between them end at the right edge: x = 15180 − 4365 − 60 =
  // 10755, giving 10755, 12240 and 13725, the last ending at 15180.
  x = kDerecha - 3 * 1455 - 60;
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(x, arriba, 1455, 375), QStringLiteral("NU4"));
  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(x + 1485, arriba, 1455, 375),
                           QStringLiteral("IM1"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(x + 2970, arriba, 1455, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdNuevo, CmdImprimir, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // The height follows the last row: 690 + 420 + 420 + 6600 + 105 = 8235 for the buttons' top,
  // plus their 375 and a 120 margin, 8730 in all.
  setFixedSize(Pixeles(kAncho), Pixeles(arriba + 375 + 120));
}

void FrmDudRepKar::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmDudRepKar::CmdNuevo_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmDudRepKar::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmDudRepKar::CmdCancelar_Click);
  for (QComboBox* mes : {CboMe1, CboMe2}) {
    // Clearing a combo reports index −1; that is filtered out so only a real month choice reaches
    // CboMes_Click.
    connect(mes, &QComboBox::currentIndexChanged, this, [this, mes](int indice) {
      if (indice >= 0) CboMes_Click(mes);
    });
  }
  connect(ChkAud, &QCheckBox::clicked, this, &FrmDudRepKar::ChkAud_Click);
  const QList<QPair<QCheckBox*, ColumnaCasilla>> casillas{
      {ChkEnt, kColEnt}, {ChkSal, kColSal}, {ChkPos, kColPos}, {ChkNeg, kColNeg}};
  for (const auto& [casilla, c] : casillas) {
    // Each box toggles only its own column; the column and width are captured by value.
    connect(casilla, &QCheckBox::clicked, this,
            [this, casilla, c] { MostrarOcultarColumna(*casilla, *VfxKar, c.columna, c.ancho); });
  }
  AlPresionarTecla(CboMe1, Qt::Key_Return, [this] { CboMe2->setFocus(); });
  AlPresionarTecla(CboMe2, Qt::Key_Return, [this] { VfxKar->setFocus(); });
  AlPresionarTecla(CboMe2, Qt::Key_Backspace, [this] { CboMe1->setFocus(); });
  for (QComboBox* mes : {CboMe1, CboMe2}) {
    AlPresionarTecla(mes, Qt::Key_F2, [this] {
      // F2 goes to the grid only when it has rows below the header row 0.
      if (VfxKar->Rows() > 1) VfxKar->setFocus();
    });
  }
  AlEvento(VfxKar, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxKar); });
  AlPresionarTecla(VfxKar, Qt::Key_F2, [this] { CboMe1->setFocus(); });
  // Double click: the column under the pointer, on the row clicked.
  MarcoInforme::InstalarDobleClic(VfxKar, [this](int columna) { AbrirDocumento(columna); });
  // The document of the row under the pointer; in the kits' ledger the kit's
  // name over its columns.
  InstalarAyudaGrilla(VfxKar, [this](int fila, int columna) {
    // Row 0 is the header and a position outside any column gives −1; both get no tip.
    if (fila < 1 || columna < 0) return QString();
    // In kits mode every column from kvb::kBotiquin on shows the kit column's text; any other
    // column shows the row's document column.
    const bool kit = Modo() == ModoKardex::Botiquines && columna >= kvb::kBotiquin;
    return VfxKar->TextMatrix(fila, kit ? kvb::kBotiquin : kar::kDocumento);
  });
  // The counts and the quantity columns a double click opens.
  MarcoInforme::InstalarMenuSegun(VfxKar, [this] {
    const QStringList columnas =
        Modo() == ModoKardex::Lotes
            ? QStringList{QStringLiteral("Entradas"), QStringLiteral("Salidas"), QStringLiteral("Ajustes (+)"),
                          QStringLiteral("Ajustes (-)")}
            : QStringList{QStringLiteral("Distribución"), QStringLiteral("Salidas"), QStringLiteral("Ajustes (-)")};
    // Keys 11 and 12 hold fixed entries and 13 onward the column names in order, so lots mode
    // fills 13 to 16 and kits mode 13 to 15.
    std::map<int, QString> leyenda{
        {11, QStringLiteral("DobleClic")},
        {12, columnas.size() == 4 ? QStringLiteral("CuatroColumnas") : QStringLiteral("TresColumnas")}};
    for (int i = 0; i < columnas.size(); ++i) leyenda[13 + i] = columnas.at(i);
    return leyenda;
  });
  AlPresionarTecla(VfxKar, Qt::Key_Return, [this] {
    // Return moves to Imprimir only with rows on show and the button enabled, that is, while
    // unlocked.
    if (VfxKar->Rows() > 1 && CmdImprimir->isEnabled()) CmdImprimir->setFocus();
  });
}

void FrmDudRepKar::TitularKardex() { informes::TitularKardex(*VfxKar, Modo()); }

// ---- Load and states ---------------------------------------------------------------------------------

void FrmDudRepKar::Form_Load() {
  // The key is copied from the shared OpcionActual into the window's own members at load, so later
  // changes of OpcionActual by other windows leave this window's mode as it is.
  ClaveVentana = OpcionActual;
  OpcionVentana = ClaveVentana;
  // A key that is neither keeps the plain title and loads no banner, while Modo still treats it as
  // lots.
  QString titulo = QStringLiteral("ZUZU > Reportes");
  if (ClaveVentana == kLotes) {
    titulo = QStringLiteral("ZUZU > Reportes > Kárdex Valorado (KV)");
    CargarBanner(PicTit, QStringLiteral("DudRepKar"));
  } else if (ClaveVentana == kBotiquines) {
    titulo = QStringLiteral("Distrubución > Reportes > Kárdex Distribución Interna (SV)");
    CargarBanner(PicTit, QStringLiteral("DisRepKad"));
  }
  setWindowTitle(titulo);
  const bool botiquines = Modo() == ModoKardex::Botiquines;
  ChkEnt->setText(botiquines ? QStringLiteral("Distribu.") : QStringLiteral("Entradas"));
  ChkPos->setText(botiquines ? QStringLiteral("Ajustes (-)") : QStringLiteral("Ajustes (+)"));
  ChkNeg->setText(QStringLiteral("Ajustes (-)"));
  // Kits mode has three quantity boxes: ChkNeg is hidden and ChkPos carries the negative
  // adjustments.
  ChkNeg->setVisible(!botiquines);
  // All column boxes start checked and the auditable balance off.
  for (QCheckBox* casilla : {ChkEnt, ChkSal, ChkPos, ChkNeg}) casilla->setChecked(true);
  ChkAud->setChecked(false);
  ColorearGrillaBloqueada(*VfxKar);
  Bloquear();
}

void FrmDudRepKar::Bloquear() {
  // The locked state: header and month boxes shaded and every control but Nuevo disabled;
  // CboMes_Click and ChkAud_Click test the disabled grid to skip reloads.
  for (QWidget* campo : {static_cast<QWidget*>(TxtCod), static_cast<QWidget*>(TxtNom), static_cast<QWidget*>(TxtCos),
                         static_cast<QWidget*>(TxtSal), static_cast<QWidget*>(CboMe1), static_cast<QWidget*>(CboMe2)})
    PintarFondo(campo, colores::SombraBoton);
  VentanaBloqueada = true;
  for (QWidget* control :
       {static_cast<QWidget*>(CboMe1), static_cast<QWidget*>(CboMe2), static_cast<QWidget*>(ChkEnt),
        static_cast<QWidget*>(ChkSal), static_cast<QWidget*>(ChkPos), static_cast<QWidget*>(ChkNeg),
        static_cast<QWidget*>(ChkAud), static_cast<QWidget*>(VfxKar), static_cast<QWidget*>(CmdImprimir)})
    control->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void FrmDudRepKar::CargarSuministro(long long id, const QString& codigo, const QString& nombre, const QString& forma,
                                    const QString& concentracion, const QString& costo) {
  // The grid and month combos are reset first, with signals blocked on the combos so refilling
  // them starts no reload.
  LimpiarGrilla(*VfxKar, true);
  for (QComboBox* mes : {CboMe1, CboMe2}) {
    const QSignalBlocker bloqueo(mes);
    mes->clear();
    CargarMesesCombo(*mes);
  }
  // The id and the name parts are kept in members so printing uses this supply even if the shared
  // values change later.
  IdSuministro = id;
  TxtCod->setText(codigo);
  TxtNom->setText(nombre + QStringLiteral(", ") + forma + QStringLiteral(", ") + concentracion);
  TxtNom->setCursorPosition(0);
  TxtCos->setText(costo);
  nombre_ = nombre;
  forma_ = forma;
  concentracion_ = concentracion;
  try {
    if (Modo() == ModoKardex::Botiquines) {
      TitularKardex();
      // In kits mode the balance box is filled from ObtenerSaldoBotiquines before the period is
      // chosen, and CargarKardex later receives that text.
      TxtSal->setText(QString::number(ObtenerSaldoBotiquines(int(id), true)));
    }
    // If the local base cannot be opened, the window stays locked as Bloquear left it.
    if (!AbrirBaseLocal()) return;
    const informes::PeriodoKardex periodo = informes::ElegirPeriodoKardex(Modo(), id, GestionActual);
    // No period with movements: a warning, the month boxes stay shaded and the window stays
    // locked, with Nuevo still the way on.
    if (periodo.Vacio()) {
      CerrarConexion();
      MostrarAdvertencia(QStringLiteral("NoReg"));
      for (QComboBox* mes : {CboMe1, CboMe2}) PintarFondo(mes, colores::SombraBoton);
      return;
    }
    // Months are 1-based and combo indexes 0-based: month 3 selects index 2. Signals are blocked
    // so setting both months starts no reload before CargarKardex runs.
    for (auto [mes, numero] : {std::pair{CboMe1, periodo.desde}, std::pair{CboMe2, periodo.hasta}}) {
      const QSignalBlocker bloqueo(mes);
      mes->setCurrentIndex(numero - 1);
    }
    // The grid is loaded while the connection is open; the connection is closed by the caller
    // afterwards.
    CargarKardex();
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
    return;
  }
  // Only after a successful load does the window unlock: white fields, normal grid colours,
  // controls enabled and Nuevo disabled until Cancelar.
  for (QWidget* campo : {static_cast<QWidget*>(TxtCod), static_cast<QWidget*>(TxtNom), static_cast<QWidget*>(TxtCos),
                         static_cast<QWidget*>(TxtSal), static_cast<QWidget*>(CboMe1), static_cast<QWidget*>(CboMe2)})
    PintarFondo(campo, colores::Blanco);
  ColorearGrillaNormal(*VfxKar);
  VentanaBloqueada = false;
  for (QWidget* control :
       {static_cast<QWidget*>(CboMe1), static_cast<QWidget*>(CboMe2), static_cast<QWidget*>(ChkEnt),
        static_cast<QWidget*>(ChkSal), static_cast<QWidget*>(ChkPos), static_cast<QWidget*>(ChkNeg),
        static_cast<QWidget*>(ChkAud), static_cast<QWidget*>(VfxKar), static_cast<QWidget*>(CmdImprimir)})
    control->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

void FrmDudRepKar::CargarKardex() {
  // The months go in as 1-based numbers (index + 1); the current balance text goes in and the
  // returned text replaces it, and ConsultaKardex is handed over for the statement that
  // CmdImprimir later prints from.
  TxtSal->setText(informes::CargarKardex(*VfxKar, Modo(), IdSuministro, CboMe1->currentIndex() + 1,
                                         CboMe2->currentIndex() + 1, GestionActual, ChkAud->isChecked(), TxtSal->text(),
                                         kSinMovimientos, ConsultaKardex));
}

// ---- Months and balances --------------------------------------------------------------------------

void FrmDudRepKar::CboMes_Click(QComboBox* cambiado) {
  // Both combos lose any red mark first.
  for (QComboBox* mes : {CboMe1, CboMe2}) PintarFondo(mes, colores::Blanco);
  // While locked, with the grid disabled, a month change does nothing more.
  if (!VfxKar->isEnabled()) return;
  // A start month after the end month, e.g. index 5 against index 2, marks the changed combo red
  // and leaves the grid as it was.
  if (CboMe1->currentIndex() > CboMe2->currentIndex()) {
    MostrarAdvertencia(QStringLiteral("La selección del mes es incorrecto."));
    PintarFondo(cambiado, colores::Rojo);
    return;
  }
  Recargar();
}

void FrmDudRepKar::ChkAud_Click() {
  // Same lock test as the month combos.
  if (VfxKar->isEnabled()) Recargar();
}

// Reloads with the current months and auditable box; the grid gets normal colours even after an
// error or a failed connection.
void FrmDudRepKar::Recargar() {
  try {
    if (!AbrirBaseLocal()) return;
    CargarKardex();
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
  ColorearGrillaNormal(*VfxKar);
}

// ---- The documents behind a quantity ----------------------------------------------------------------

void FrmDudRepKar::AbrirDocumento(int columna) {
  const int fila = VfxKar->Row();
  // The header row 0 and any row past the end open nothing.
  if (fila < 1 || fila >= VfxKar->Rows()) return;
  // Reads the id column of the same row as a number; an empty or non-numeric cell gives 0.
  auto clave = [this, fila](int col) { return VfxKar->TextMatrix(fila, col).toLongLong(); };
  QString visor;
  long long numero = 0;
  if (Modo() == ModoKardex::Lotes) {
    switch (columna) {
      case kar::kEntradas:
        visor = QStringLiteral("OtrMovEnt");
        numero = clave(kar::kEntId);
        break;
      case kar::kSalidas:
        visor = QStringLiteral("OtrRre");
        numero = clave(kar::kSalId);
        break;
      case kar::kPositivos:
        visor = QStringLiteral("OtrMovPos");
        numero = clave(kar::kPosId);
        break;
      case kar::kNegativos:
        visor = QStringLiteral("OtrMovNeg");
        numero = clave(kar::kNegId);
        break;
      default:
        return;
    }
  } else {
    switch (columna) {
      case kvb::kDistribucion:
        visor = QStringLiteral("OtrMvbDis");
        numero = clave(kvb::kBotId);
        break;
      case kvb::kSalidas: {
        // In the kits ledger the Salidas column opens a document only for the two listed output
        // types: 31 through OtrRre, 32 through OtrMvbFra.
        const long long tipo = clave(kvb::kMvsId);
        if (tipo == kMvsRecetaBotiquin)
          visor = QStringLiteral("OtrRre");
        else if (tipo == kMvsConsumoBotiquin)
          visor = QStringLiteral("OtrMvbFra");
        else
          return;
        numero = clave(kvb::kSalId);
        break;
      }
      case kvb::kNegativos:
        visor = QStringLiteral("OtrMvbNeg");
        numero = clave(kvb::kNegId);
        break;
      default:
        return;
    }
  }
  // An id of 0 or less, as from an empty cell, opens nothing.
  if (numero <= 0) return;
  // IdRegistro is set for every viewer; OtrRre is shown through the modal viewer with only its
  // key, the others get the number as well.
  IdRegistro = numero;
  if (visor == QLatin1String("OtrRre"))
    listas::MostrarVisorModal(visor);
  else
    listas::MostrarMovimiento(visor, numero);
}

// ---- Buttons -----------------------------------------------------------------------------------------

void FrmDudRepKar::CmdNuevo_Click() {
  // The key is put back in the shared OpcionActual so the selection list serves this window's
  // mode; its choice returns through CargarSuministro.
  OpcionActual = ClaveVentana;
  MostrarListaSeleccion(this);
}

void FrmDudRepKar::CmdImprimir_Click() {
  // An empty grid prints nothing, but the button is still painted yellow.
  if (ValidarGrillaVacia(*VfxKar)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  {
    // VentanaOcupada lasts for this block; Terminar ends it once the connection is open, before
    // the export starts.
    VentanaOcupada ocupada(this);
    // The card's own supply, whatever another window looked up since.
    CodigoSuministroReporte = TxtCod->text();
    NombreSuministroReporte = nombre_;
    FormaSuministroReporte = forma_;
    ConcentracionSuministroReporte = concentracion_;
    CostoEncontrado = TxtCos->text();
    if (AbrirBaseLocal()) {
      ocupada.Terminar();
      // The card's own statement, in the columns and date form its print copies.
      const informes::ConsultaKardex impresion = informes::ConsultaImpresionKardex(Modo(), ConsultaKardex);
      // Three paths: kits mode always prints from the statement, lots mode with the auditable
      // balance too, and plain lots mode copies the grid rows as shown.
      if (Modo() == ModoKardex::Botiquines) {
        ExportarConsultaExcel(impresion.sql, impresion.valores, kPlantillaBotiquines, kFilaInicial, true, true,
                              kBotiquines, true);
      } else if (ChkAud->isChecked()) {
        ExportarConsultaExcel(impresion.sql, impresion.valores, kPlantillaLotes, kFilaInicial, true, true, kLotes,
                              true);
      } else {
        // A local row counter starting at kFilaInicial, handed to the grid export.
        int fila = kFilaInicial;
        ExportarGrillaReporte(*VfxKar, kPlantillaLotes, fila, true, kLotes, true);
      }
      CerrarConexion();
    }
  }
  // After any print attempt the button is painted yellow and focused, also when the base could not
  // be opened.
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmDudRepKar::CmdCancelar_Click() {
  // From the locked state Cancelar closes the window through CerrarConPerfilMenu.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Otherwise it undoes CargarSuministro: boxes cleared, combos emptied with signals blocked so no
  // reload runs, grid cleared, the id reset to 0, and Bloquear restores the locked state.
  ChkAud->setChecked(false);
  for (QLineEdit* caja : {TxtCod, TxtNom, TxtCos, TxtSal}) caja->clear();
  for (QComboBox* mes : {CboMe1, CboMe2}) {
    const QSignalBlocker bloqueo(mes);
    mes->clear();
  }
  LimpiarGrilla(*VfxKar, false);
  ColorearGrillaBloqueada(*VfxKar);
  IdSuministro = 0;
  Bloquear();
  CmdNuevo->setFocus();
}
