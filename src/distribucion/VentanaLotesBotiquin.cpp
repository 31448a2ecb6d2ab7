/*
 * Builds and wires the window that enters a kit document lot by lot. Its kind is fixed at
 * construction: a variable-balance distribution or an internal-consumption discharge. The kind
 * decides whether the document-number box exists, the grid's name, the observation length, the key
 * "&Nuevo" takes and the viewer AbrirVisor opens. Line entry and the grid are handed to a
 * LineasDocumento and a lot-output helper, both built in ConectarControles over the same line
 * controls. The base window reaches the header through the field lists returned here. "&Nuevo"
 * must run before editing, because it takes the key and fills the combos.
 */
#include "distribucion/VentanaLotesBotiquin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaRepresentantes.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisRepCarga.h"
#include "distribucion/GuardadoBotiquin.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Left edge of the fields after their labels, and the height of a row.
constexpr int kCampo = 2160;
// The right edge of the rows.
constexpr int kDerecha = 15090;
// Twips, as LugarTwips takes them. A 315-high field in a 420 row leaves a gap of 105 below it.
constexpr int kFila = 420;
// The longest document number a discharge takes, and the observations.
constexpr int kMaximoDocumento = 10;
// A distribution's observation takes up to 250 characters and a discharge's up to 95;
// CrearControles picks one by kind.
constexpr int kMaximoObservacionDistribucion = 250;
constexpr int kMaximoObservacionConsumo = 95;
// The quantity box takes at most seven characters.
constexpr int kMaximoCantidad = 7;

// The caption depends on the kind alone and goes to the base at construction.
QString Titulo(DocumentoLotes tipo) {
  return tipo == DocumentoLotes::Distribucion ? QStringLiteral("Distribución > Distribución Interna (Saldo Variable)")
                                              : QStringLiteral("Distribución > Descargos > Consumo Interno");
}

}  // namespace

// The grid's menu with the legend of the expiry colours;
// VentanaLotesBotiquinLineas.cpp.
void InstalarMenuLotes(Grilla* grilla);

VentanaLotesBotiquin::VentanaLotesBotiquin(DocumentoLotes tipo, const char* nombre, QWidget* padre)
    : VentanaDocumento(nombre, Titulo(tipo), padre), tipo_(tipo), consumoDirecto_(OpcionesEstablecimiento[4] == 1) {
  // The controls must exist before ConectarControles wires them. The menu and the cell help below
  // also need Vfx, which CrearGrilla creates.
  CrearControles();
  ConectarControles();
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuLotes(Vfx);
  InstalarAyudaCeldas(Vfx);
  // No document is open yet, so focus starts on "&Nuevo".
  CmdNuevo->setFocus();
}

// True only for a discharge with direct consumption off; a distribution is never in this mode. It
// is the mode in which RevisarSaldoBotiquinConsumo holds each line to the kit's own balance.
bool VentanaLotesBotiquin::ConsumoReal() const { return tipo_ == DocumentoLotes::ConsumoInterno && !consumoDirecto_; }

// ---- Controls ------------------------------------------------------------------------------

void VentanaLotesBotiquin::CrearControles() {
  // Only a discharge creates TxtDoc. In a distribution it stays null, and every later use tests it
  // first.
  const bool consumo = tipo_ == DocumentoLotes::ConsumoInterno;
  // arriba is the running top of a row, in twips. Each row adds kFila, and 60 more follow the
  // representative row and the line-entry row.
  int arriba = 120;
  if (consumo) {
    EtiquetaCampo(this, QStringLiteral("Nº Doc:"), 120, arriba, 1900);
    TxtDoc = NuevaCaja(this, "TxtDoc", kMaximoDocumento, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 2400, 315));
    TxtDoc->setAlignment(Qt::AlignCenter);
  }
  QLabel* titulo = EtiquetaCampo(this, consumo ? QStringLiteral("Consumo Interno") : QStringLiteral("Saldo Variable"),
                                 5400, arriba, 4400);
  titulo->setAlignment(Qt::AlignCenter);
  QFont negrita = titulo->font();
  negrita.setBold(true);
  titulo->setFont(negrita);
  CrearNumero(QStringLiteral("Nº:"), 12960, 500, arriba);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Fuente de Reposición:"), 120, arriba, 2000);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(kCampo, arriba, 3000, 315));
  EtiquetaCampo(this, QStringLiteral("Programa de Salud:"), 5400, arriba, 1800);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(7260, arriba, 4500, 315));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), 12840, arriba, 640);
  CrearFecha(arriba);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Botiquín:"), 120, arriba, 2000);
  // The kit combo runs from the field edge to the right edge: 15090 − 2160 = 12930 twips.
  CboBqs = NuevoCombo(this, "CboBqs", LugarTwips(kCampo, arriba, kDerecha - kCampo, 315));
  arriba += kFila;

  const Selector representante =
      CrearSelector(QStringLiteral("Representante:"), 2000, kCampo, arriba, "CmdRepresentante",
                    QStringLiteral("Seleccionar el representante."), "TxtRep");
  CmdRepresentante = representante.boton;
  TxtRep = representante.caja;
  arriba += kFila + 60;

  CrearSuministro(2000, kCampo, arriba, 6360);
  EtiquetaCampo(this, QStringLiteral("Costo Valorado:"), 10200, arriba, 1500);
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(11700, arriba, 1100, 315));
  TxtCos->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Saldo:"), 12900, arriba, 620);
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(13560, arriba, 1530, 315));
  TxtSal->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Nº de Lote:"), 120, arriba, 2000);
  CboLot = NuevoCombo(this, "CboLot", LugarTwips(kCampo, arriba, 3000, 315));
  // CboVto is placed over CboLot and stays hidden. It is cleared with CboLot and handed to the lot
  // helper.
  CboVto = NuevoCombo(this, "CboVto", LugarTwips(kCampo, arriba, 3000, 315));
  CboVto->hide();
  EtiquetaCampo(this, QStringLiteral("Fecha de Vencimiento:"), 5400, arriba, 2100);
  TxtVto = NuevaCajaLectura(this, "TxtVto", LugarTwips(7560, arriba, 1300, 315));
  TxtVto->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Saldo en Lote:"), 9300, arriba, 1400);
  TxtCan = NuevaCajaLectura(this, "TxtCan", LugarTwips(10740, arriba, 1200, 315));
  TxtCan->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Cantidad:"), 120, arriba, 2000);
  TxtCnt = NuevaCaja(this, "TxtCnt", kMaximoCantidad, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 1500, 315));
  TxtCnt->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Costo Unitario:"), 5400, arriba, 1500);
  TxtUni = NuevaCajaLectura(this, "TxtUni", LugarTwips(7560, arriba, 1300, 315));
  TxtUni->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Costo Total:"), 9300, arriba, 1400);
  TxtTtl = NuevaCajaLectura(this, "TxtTtl", LugarTwips(10740, arriba, 1200, 315));
  TxtTtl->setAlignment(Qt::AlignRight);
  CrearAgregar(arriba);
  arriba += kFila + 60;

  // The grid's object name follows the kind: VfxFra for a discharge, VfxDis for a distribution.
  CrearGrilla(consumo ? QStringLiteral("VfxFra") : QStringLiteral("VfxDis"), arriba);
  TomarPie(NuevoPieDocumento(this, {QStringLiteral("Observaciones:"), 1500, 5460,
                                    consumo ? kMaximoObservacionConsumo : kMaximoObservacionDistribucion,
                                    QStringLiteral("Total:"), 7380, 700}));

  QList<QWidget*> cabecera;
  if (TxtDoc) cabecera << TxtDoc;
  cabecera << CboFin << CboPrg << DtpFch << CboBqs;
  // Header tab order: the document number when present, then source, programme, date and kit.
  OrdenarControles(cabecera);
}

void VentanaLotesBotiquin::ConectarControles() {
  ConectarDocumento([this] { MostrarListaRepresentantes(this); }, true);
  // activated fires only on a user's choice, not when code sets the index, so CboLot_Click runs
  // only for what the user picks.
  connect(CboLot, qOverload<int>(&QComboBox::activated), this, [this](int) { CboLot_Click(); });
  // The total is recomputed from the shown unit cost on every change of the quantity, whether
  // typed or set by code.
  connect(TxtCnt, &QLineEdit::textChanged, this,
          [this] { TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCnt->text())); });

  // Enter moves through the header.
  if (TxtDoc) AlPresionarTecla(TxtDoc, Qt::Key_Return, [this] { AlEnterDocumento(); });
  EnterFuentePrograma(*CboFin, *CboPrg, CboBqs);
  EnterHacia(DtpFch, CboBqs);
  EnterHacia(CboBqs, CmdRepresentante);

  // The line entry and the grid (VentanaLotesBotiquinLineas.cpp).
  lineas_ = new LineasDocumento(
      this, {Vfx, CmdSuministro, CmdAgregar, TxtTot, {CboLot, TxtCnt, CmdAgregar, CmdSuministro}},
      {columnas_botiquin::kCodigo, columnas_botiquin::kDescripcion, [] { return columnas_botiquin::kTotal; }},
      {[this] { LimpiarLinea(); }, [this](ColorVb color) { ColorearLinea(color); },
       [this](bool habilitar) { HabilitarLinea(habilitar); }, [this] { AgregarLinea(); }, [this] { CorregirLinea(); },
       [this](QWidget* control, int tecla) { return TeclaLinea(control, tecla); }});
  // Connected after lineas_ is built; the same button is among the controls lineas_ was handed.
  connect(CmdAgregar, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdAgregar_Click);
  // Built last because it takes lineas_, and it works on the same lot and quantity controls.
  salida_.emplace(ControlesLoteSalida{TxtCod, TxtSel, TxtCos, TxtSal, CboLot, CboVto, TxtVto, TxtCan, TxtCnt, TxtUni,
                                      TxtTtl, DtpFch, Vfx},
                  lineas_);
}

QList<QWidget*> VentanaLotesBotiquin::CajasFijas() const { return {TxtNro, TxtRep, TxtTot}; }

// TxtDoc is listed only for a discharge, where it exists.
QList<QWidget*> VentanaLotesBotiquin::CamposCabecera() const {
  QList<QWidget*> campos;
  if (TxtDoc) campos << TxtDoc;
  campos << CboFin << CboPrg << CboBqs << TxtObs;
  return campos;
}

QList<QWidget*> VentanaLotesBotiquin::CamposLinea() const {
  return {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni, CboLot, TxtCnt, TxtTtl};
}

// Of the line fields, only the lot combo and the quantity count as entries.
QList<QWidget*> VentanaLotesBotiquin::EntradasLinea() const { return {CboLot, TxtCnt}; }

QList<VentanaDocumento::Selector> VentanaLotesBotiquin::Selectores() const { return {{CmdRepresentante, TxtRep}}; }

void VentanaLotesBotiquin::LimpiarLinea() {
  // TxtSel is cleared here but left enabled, unlike the six boxes disabled below.
  for (QLineEdit* caja : {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtCnt, TxtUni, TxtTtl}) caja->clear();
  CboLot->clear();
  CboVto->clear();
  for (QLineEdit* caja : {TxtCod, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni}) caja->setEnabled(false);
}

// ---- Header -------------------------------------------------------------------------------------

void VentanaLotesBotiquin::AlEnterDocumento() {
  // The header colour is reset first, so a refusal marks a white header.
  ColorearCabecera(colores::Blanco);
  // An empty number is not looked up, and focus moves on.
  if (!TxtDoc->text().isEmpty()) {
    try {
      // ExisteConsumoInterno opens and closes its own connection, so it runs outside EnBaseLocal.
      // On a refusal or a database error, focus is not moved.
      if (ExisteConsumoInterno(TxtDoc->text())) {
        RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + TxtDoc->text() + QStringLiteral(") ya fue registrado."));
        return;
      }
    } catch (const ErrorBaseDatos& e) {
      MostrarDescripcionBase(e);
      return;
    }
  }
  CboFin->setFocus();
}

void VentanaLotesBotiquin::CargarRepresentante(long long id, const QString& nombre, int estado) {
  // The key is kept for the save; the box shows only the name.
  representante_ = id;
  cabecera_->MostrarRepresentante(nombre, estado, CmdSuministro);
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void VentanaLotesBotiquin::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  LimpiarCajasFijas();
  LimpiarCabecera();
  LimpiarLinea();
  // The grid is emptied before ConfigurarGrilla sets it up again.
  LimpiarGrilla(*Vfx, true);
  ConfigurarGrilla();
  // The key and the three combos are loaded in one database use. If it fails, the error is shown
  // and the window stays cleared, without entering edit mode.
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        // A distribution takes a BotId and a discharge a SalId. The save checks it again, since
        // another copy of the program may take it meanwhile.
        clave_ = tipo_ == DocumentoLotes::Distribucion ? ObtenerNuevoIdBotiquin() : ObtenerNuevoIdSalida();
        CargarFuentesCombo(*CboFin, false);
        CargarProgramasCombo(*CboPrg, false);
        CargarBotiquinesCombo(*CboBqs, false);
      },
      MostrarDescripcionBase);
  if (!uso) return;
  // -1 leaves each combo with no choice shown, so the user has to pick source, programme and kit.
  CboFin->setCurrentIndex(-1);
  CboPrg->setCurrentIndex(-1);
  CboBqs->setCurrentIndex(-1);
  consumoDirecto_ = OpcionesEstablecimiento[4] == 1;
  // No observation is saved yet. AbrirVisor passes this key to the viewer.
  observacion_ = 0;
  AspectoEdicion();
  (TxtDoc ? static_cast<QWidget*>(TxtDoc) : CboFin)->setFocus();
}

// ---- "&Cancelar" and closing ----------------------------------------------------------------------

void VentanaLotesBotiquin::AbrirVisor() {
  // The distribution viewer of the kind, reached through the registry, shows
  // the saved document with the header texts as this window shows them.
  OpcionActual = OpcionVentana;
  // The date reaches the viewer as text, written as this window writes it.
  const QString fecha = EscribirFechaTexto(DtpFch->date());
  // Each kind opens its own viewer. TxtDoc is read only in the discharge branch, where it exists.
  if (tipo_ == DocumentoLotes::Distribucion)
    MostrarDistribucionVariable(clave_, TxtNro->text(), CboFin->currentText(), CboPrg->currentText(),
                                CboBqs->currentText(), TxtRep->text(), fecha, observacion_);
  else
    MostrarFraccionables(clave_, TxtDoc->text(), CboFin->currentText(), CboPrg->currentText(), CboBqs->currentText(),
                         TxtRep->text(), fecha, observacion_);
}
