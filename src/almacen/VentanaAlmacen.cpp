/*
 * Builds and drives the shared frame of the stock document windows. The constructor lays out the
 * header, line entry, grid and footer for the window's kind, wires keys and totals, and leaves the
 * window locked. "&Nuevo" clears the window, loads the combos and a new document key in one local
 * database use, and switches to editing. The party and representative lists report back through
 * CargarParte and CargarRepresentante, which keep the keys the save reads. Controls a kind lacks
 * stay nullptr, and the accessors choose by that. Several steps reset the shared OpcionActual to
 * the window's key before lists and viewers open.
 */
#include "almacen/VentanaAlmacen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "almacen/CargaAlmacen.h"
#include "almacen/GuardadoAlmacen.h"
#include "catalogos/ListaProveedores.h"
#include "catalogos/ListaReceptores.h"
#include "catalogos/ListaRepresentantes.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

// Left edge of the fields after their labels.
constexpr int kCampo = 1800;
// Vertical step from one row of controls to the next, in the twip units LugarTwips takes.
constexpr int kFila = 420;

// The captions of the kinds and the names of their parts.
QString TituloCarga(TipoDocumentoAlmacen tipo) {
  switch (tipo) {
    case TipoDocumentoAlmacen::Entrada:
      return QStringLiteral("Almacenamiento > Entradas");
    case TipoDocumentoAlmacen::Positivo:
      return QStringLiteral("Almacenamiento > Ajustes Positivos");
    case TipoDocumentoAlmacen::Negativo:
      return QStringLiteral("Almacenamiento > Ajustes Negativos");
    case TipoDocumentoAlmacen::BajaBotiquin:
      return QStringLiteral("Distribución > Descargos > Ajustes Negativos");
  }
  // Reached only for a value outside the four listed kinds.
  return QStringLiteral("Almacenamiento");
}

// The registry key of the kit chooser the write-off asks first (the people
// lists are shown directly, the supply list in VentanaAlmacenLineas.cpp).
const QString kSelectorBotiquin = QStringLiteral("OtrSelBqs");

}  // namespace

// The lines grid's menu with the legend of its row colours;
// VentanaAlmacenLineas.cpp.
void InstalarMenuLineas(Grilla* grilla, bool salida);

// The order matters. ConectarControles and the grid setup use the controls CrearControles made,
// and AspectoBloqueado runs after them so the window opens locked with no party chosen.
// InstalarMenuLineas gets the removal flag for the kinds EsDocumentoEntrada rejects.
VentanaAlmacen::VentanaAlmacen(TipoDocumentoAlmacen tipo, const char* nombre, QWidget* padre)
    : VentanaDocumento(nombre, TituloCarga(tipo), padre), tipo_(tipo) {
  CrearControles();
  ConectarControles();
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuLineas(Vfx, !EsDocumentoEntrada(tipo_));
  InstalarAyudaCeldas(Vfx);
  CmdNuevo->setFocus();
}

FrmAlmEnt::FrmAlmEnt(QWidget* padre) : VentanaAlmacenProveedor(TipoDocumentoAlmacen::Entrada, "FrmAlmEnt", padre) {}
FrmAlmPos::FrmAlmPos(QWidget* padre) : VentanaAlmacenProveedor(TipoDocumentoAlmacen::Positivo, "FrmAlmPos", padre) {}
// The kind is fixed when the window is built: OpcionActual "DisDesNeg" makes it a kit write-off,
// and any other value a plain negative adjustment. When the window is opened under a key other
// than its own two, the caption falls back to the generic one.
FrmAlmNeg::FrmAlmNeg(QWidget* padre)
    : VentanaAlmacen(OpcionActual == QLatin1String("DisDesNeg") ? TipoDocumentoAlmacen::BajaBotiquin
                                                                : TipoDocumentoAlmacen::Negativo,
                     "FrmAlmNeg", padre) {
  if (OpcionVentana != QLatin1String("AlmNeg") && OpcionVentana != QLatin1String("DisDesNeg"))
    setWindowTitle(QStringLiteral("Almacenamiento"));
}

QWidget* FrmAlmEnt::Abrir() { return AbrirVentanaUnica<FrmAlmEnt>(); }
QWidget* FrmAlmPos::Abrir() { return AbrirVentanaUnica<FrmAlmPos>(); }
QWidget* FrmAlmNeg::Abrir() { return AbrirVentanaUnica<FrmAlmNeg>(); }

// ---- Controls ------------------------------------------------------------------------------

void VentanaAlmacen::CrearControles() {
  // CrearCabecera advances arriba itself, but the line creators take it by value, so the grid's
  // top is moved past them here.
  int arriba = 120;
  CrearCabecera(arriba);
  if (EsDocumentoEntrada(tipo_))
    CrearLineaEntrada(arriba);
  else
    CrearLineaSalida(arriba);
  arriba += 3 * kFila + 60;

  // Kit write-offs share the negative adjustment's grid, VfxNeg.
  CrearGrilla(tipo_ == TipoDocumentoAlmacen::Entrada    ? QStringLiteral("VfxEnt")
              : tipo_ == TipoDocumentoAlmacen::Positivo ? QStringLiteral("VfxPos")
                                                        : QStringLiteral("VfxNeg"),
              arriba);
  TomarPie(NuevoPieDocumento(this, {QStringLiteral("Observación:"), 1300, 5700, EsDocumentoEntrada(tipo_) ? 250 : 95,
                                    QStringLiteral("Total Bs.:"), 7260, 1000}));

  // Tab order of the header; TxtDoc and CboAju join it only for the kinds that have them.
  QList<QWidget*> cabecera;
  if (TxtDoc) cabecera << TxtDoc;
  cabecera << CboFin << CboPrg << DtpFch;
  if (CboAju) cabecera << CboAju;
  OrdenarControles(cabecera);
}

void VentanaAlmacen::CrearCabecera(int& arriba) {
  const bool conDocumento = EsDocumentoEntrada(tipo_);
  if (conDocumento) {
    EtiquetaCampo(this, QStringLiteral("Nº Documento:"), 120, arriba, 1600);
    TxtDoc = NuevaCaja(this, "TxtDoc", tipo_ == TipoDocumentoAlmacen::Entrada ? 20 : 45, TipoFiltro::Numero,
                       LugarTwips(kCampo, arriba, 3600, 315));
    TxtDoc->setAlignment(Qt::AlignCenter);
  }
  CrearNumero(QStringLiteral("Nº Registro:"), 12000, 1400, arriba);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Fuente:"), 120, arriba, 1600);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(kCampo, arriba, 3600, 315));
  EtiquetaCampo(this, QStringLiteral("Programa:"), 5580, arriba, 1100);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(6720, arriba, 5160, 315));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), 12000, arriba, 800);
  CrearFecha(arriba);
  arriba += kFila;

  // Every kind except the receipt has an adjustment kind.
  if (tipo_ != TipoDocumentoAlmacen::Entrada) {
    EtiquetaCampo(this, QStringLiteral("Tipo de Ajuste:"), 120, arriba, 1600);
    CboAju = NuevoCombo(this, "CboAju", LugarTwips(kCampo, arriba, 6000, 315));
    arriba += kFila;
  }

  // Only one party pair is created: the supplier pair for entry documents and the receiver pair
  // otherwise. The other pair stays nullptr, which CajaParte and BotonParte rely on.
  if (conDocumento) {
    const Selector s = CrearSelector(QStringLiteral("Proveedor:"), 1600, kCampo, arriba, "CmdProveedor",
                                     QStringLiteral("Seleccionar el proveedor."), "TxtPro");
    CmdProveedor = s.boton;
    TxtPro = s.caja;
  } else {
    const Selector s = CrearSelector(QStringLiteral("Receptor:"), 1600, kCampo, arriba, "CmdReceptor",
                                     QStringLiteral("Seleccionar el receptor."), "TxtRec");
    CmdReceptor = s.boton;
    TxtRec = s.caja;
  }
  arriba += kFila;
  const Selector representante =
      CrearSelector(QStringLiteral("Representante:"), 1600, kCampo, arriba, "CmdRepresentante",
                    QStringLiteral("Seleccionar el representante."), "TxtRep");
  CmdRepresentante = representante.boton;
  TxtRep = representante.caja;
  arriba += kFila + 60;

  // The supply row, shared by both line entries.
  CrearSuministro(1600, kCampo, arriba, 8280);
  EtiquetaCampo(this, QStringLiteral("C. Val.:"), 11700, arriba, 800);
  // Read-only boxes, filled when a supply is picked.
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(12480, arriba, 1140, 315));
  TxtCos->setAlignment(Qt::AlignRight);
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(13680, arriba, 1410, 315));
  TxtSal->setAlignment(Qt::AlignCenter);
  arriba += kFila;
}

void VentanaAlmacen::CrearLineaEntrada(int arriba) {
  EtiquetaCampo(this, QStringLiteral("Nº de Lote:"), 120, arriba, 1600);
  TxtLot = NuevaCaja(this, "TxtLot", 20, TipoFiltro::Lote, LugarTwips(kCampo, arriba, 3000, 315));
  EtiquetaCampo(this, QStringLiteral("Genérico:"), 5040, arriba, 1000);
  CboGen = NuevoCombo(this, "CboGen", LugarTwips(6060, arriba, 900, 315));
  EtiquetaCampo(this, QStringLiteral("Nacional:"), 7200, arriba, 1000);
  CboNac = NuevoCombo(this, "CboNac", LugarTwips(8220, arriba, 900, 315));
  EtiquetaCampo(this, QStringLiteral("Vencimiento:"), 9360, arriba, 1300);
  // The expiry is picked with a month picker; LimpiarLinea resets it to today.
  DtpVto = new QDateEdit(this);
  DtpVto->setObjectName(QStringLiteral("DtpVto"));
  PrepararSelectorMes(*DtpVto);
  DtpVto->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
  DtpVto->setGeometry(LugarTwips(10680, arriba, 1500, 315));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Cantidad:"), 120, arriba, 1600);
  TxtCan = NuevaCaja(this, "TxtCan", 7, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 1500, 315));
  TxtCan->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("C./Unitario:"), 3540, arriba, 1300);
  TxtUni = NuevaCaja(this, "TxtUni", 8, TipoFiltro::Decimal, LugarTwips(4860, arriba, 1500, 315));
  TxtUni->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("C./Total:"), 6600, arriba, 1000);
  TxtTtl = NuevaCajaLectura(this, "TxtTtl", LugarTwips(7620, arriba, 1500, 315));
  TxtTtl->setAlignment(Qt::AlignRight);
  CrearAgregar(arriba);
}

void VentanaAlmacen::CrearLineaSalida(int arriba) {
  EtiquetaCampo(this, QStringLiteral("Nº de Lote:"), 120, arriba, 1600);
  CboLot = NuevoCombo(this, "CboLot", LugarTwips(kCampo, arriba, 3000, 315));
  // A second lot combo, created hidden on the same spot as CboLot.
  CboVto = NuevoCombo(this, "CboVto", LugarTwips(kCampo, arriba, 3000, 315));
  CboVto->hide();
  EtiquetaCampo(this, QStringLiteral("Vencimiento:"), 5040, arriba, 1300);
  // For removals the lot's expiry, balance and unit cost are shown read-only; the quantity to take
  // goes in TxtCnt.
  TxtVto = NuevaCajaLectura(this, "TxtVto", LugarTwips(6360, arriba, 1300, 315));
  TxtVto->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("Saldo Lote:"), 7900, arriba, 1200);
  TxtCan = NuevaCajaLectura(this, "TxtCan", LugarTwips(9120, arriba, 1200, 315));
  TxtCan->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("C./Unitario:"), 10560, arriba, 1300);
  TxtUni = NuevaCajaLectura(this, "TxtUni", LugarTwips(11880, arriba, 1200, 315));
  TxtUni->setAlignment(Qt::AlignRight);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Cantidad:"), 120, arriba, 1600);
  TxtCnt = NuevaCaja(this, "TxtCnt", 7, TipoFiltro::Numero, LugarTwips(kCampo, arriba, 1500, 315));
  TxtCnt->setAlignment(Qt::AlignCenter);
  EtiquetaCampo(this, QStringLiteral("C./Total:"), 3540, arriba, 1000);
  TxtTtl = NuevaCajaLectura(this, "TxtTtl", LugarTwips(4560, arriba, 1500, 315));
  TxtTtl->setAlignment(Qt::AlignRight);
  CrearAgregar(arriba);
}

void VentanaAlmacen::ConectarControles() {
  // The representatives list leaves OpcionActual as it found it.
  ConectarDocumento([this] { MostrarListaRepresentantes(this); }, false);
  connect(BotonParte(), &QPushButton::clicked, this, &VentanaAlmacen::CmdParte_Click);

  // Enter moves through the header.
  QWidget* despuesFecha = CboAju ? static_cast<QWidget*>(CboAju) : BotonParte();
  if (TxtDoc) EnterHacia(TxtDoc, CboFin);
  EnterFuentePrograma(*CboFin, *CboPrg, despuesFecha);
  EnterHacia(DtpFch, despuesFecha);
  if (CboAju) EnterHacia(CboAju, BotonParte());

  // activated fires only on a person's choice, so filling CboLot in code does not run
  // CboLot_Click.
  if (CboLot) connect(CboLot, qOverload<int>(&QComboBox::activated), this, [this](int) { CboLot_Click(); });
  // The total multiplies the entered quantity by the unit cost. The quantity comes from TxtCan for
  // entry documents and from TxtCnt for removals, where TxtCan holds the lot's balance. Only the
  // editable boxes trigger it.
  auto total = [this] {
    TxtTtl->setText(CalcularCostoTotal(EsDocumentoEntrada(tipo_) ? TxtCan->text() : TxtCnt->text(), TxtUni->text()));
  };
  if (EsDocumentoEntrada(tipo_)) {
    connect(TxtCan, &QLineEdit::textChanged, this, total);
    connect(TxtUni, &QLineEdit::textChanged, this, total);
  } else {
    connect(TxtCnt, &QLineEdit::textChanged, this, total);
  }
  // The line entry and the grid (VentanaAlmacenLineas.cpp).
  ConectarLineas();
}

// Only the pair created for the kind is non-null. These therefore return the supplier box and
// button for entry documents and the receiver's otherwise.
QLineEdit* VentanaAlmacen::CajaParte() const { return TxtPro ? TxtPro : TxtRec; }
QPushButton* VentanaAlmacen::BotonParte() const { return CmdProveedor ? CmdProveedor : CmdReceptor; }

QList<QWidget*> VentanaAlmacen::CajasFijas() const { return {TxtNro, CajaParte(), TxtRep, TxtTot}; }

QList<QWidget*> VentanaAlmacen::CamposCabecera() const {
  QList<QWidget*> campos;
  if (TxtDoc) campos << TxtDoc;
  campos << CboFin << CboPrg;
  if (CboAju) campos << CboAju;
  campos << TxtObs;
  return campos;
}

QList<QWidget*> VentanaAlmacen::CamposLinea() const {
  if (EsDocumentoEntrada(tipo_))
    return {TxtCod, TxtSel, TxtSal, TxtCos, TxtLot, CboGen, CboNac, TxtCan, TxtUni, TxtTtl};
  return {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni, CboLot, TxtCnt, TxtTtl};
}

QList<QWidget*> VentanaAlmacen::EntradasLinea() const {
  // Only these take input; the rest of CamposLinea is filled from the picks.
  if (EsDocumentoEntrada(tipo_)) return {TxtLot, CboGen, CboNac, DtpVto, TxtCan, TxtUni};
  return {CboLot, TxtCnt};
}

QList<VentanaDocumento::Selector> VentanaAlmacen::Selectores() const {
  return {{BotonParte(), CajaParte()}, {CmdRepresentante, TxtRep}};
}

// ---- State procedures -------------------------------------------------------------------------

void VentanaAlmacen::LimpiarLinea() {
  // Clears the boxes both kinds share and forgets the picked supply before the kind-specific
  // parts.
  for (QLineEdit* caja : {TxtCod, TxtSel, TxtCos, TxtSal, TxtCan, TxtUni, TxtTtl}) caja->clear();
  suministro_ = 0;
  if (EsDocumentoEntrada(tipo_)) {
    TxtLot->clear();
    CboGen->clear();
    CboNac->clear();
    // The expiry picker returns to today instead of keeping the last lot's date.
    DtpVto->setDate(QDate::currentDate());
  } else {
    CboLot->clear();
    CboVto->clear();
    TxtVto->clear();
    TxtCnt->clear();
    // The lot details stay disabled until a supply and a lot fill them.
    TxtVto->setEnabled(false);
    TxtCan->setEnabled(false);
    TxtUni->setEnabled(false);
  }
  for (QLineEdit* caja : {TxtCod, TxtCos, TxtSal}) caja->setEnabled(false);
}

void VentanaAlmacen::AspectoBloqueado() {
  VentanaDocumento::AspectoBloqueado();
  // A locked window keeps no chosen party, so a later document cannot inherit one.
  parte_ = 0;
}

// ---- Header -------------------------------------------------------------------------------------

void VentanaAlmacen::CmdParte_Click() {
  // RestaurarProveedorCero runs for positive adjustments and RestaurarReceptorCero for every
  // removal kind; receipts run neither. On a database error its description is shown and no list
  // opens. OpcionActual is then set to the window's key again, so the list runs under it.
  OpcionActual = OpcionVentana;
  try {
    if (tipo_ == TipoDocumentoAlmacen::Positivo) RestaurarProveedorCero();
    if (!EsDocumentoEntrada(tipo_)) RestaurarReceptorCero();
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    return;
  }
  OpcionActual = OpcionVentana;
  if (EsDocumentoEntrada(tipo_))
    MostrarListaProveedores(this);
  else
    MostrarListaReceptores(this);
}

// Keeps the party key the save reads and shows the name, with BloquearTexto applying its state.
// The focus then moves on to the representative picker.
void VentanaAlmacen::CargarParte(long long id, const QString& nombre, int estado) {
  parte_ = id;
  CajaParte()->setText(nombre);
  BloquearTexto(CajaParte(), estado);
  CmdRepresentante->setFocus();
}

// The header shows the name according to its state and is given the supply picker as the next
// focus.
void VentanaAlmacen::CargarRepresentante(long long id, const QString& nombre, int estado) {
  representante_ = id;
  cabecera_->MostrarRepresentante(nombre, estado, CmdSuministro);
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void VentanaAlmacen::CmdNuevo_Click() {
  // Receipts first choose a road from the shared menu shown on the "&Nuevo" button. OpcionMenu
  // holds the choice once the menu returns, and the menu is closed before and after so no earlier
  // state carries over. Any other choice, such as a dismissed menu, starts nothing. The return
  // keeps receipts away from the plain start below.
  OpcionActual = OpcionVentana;
  if (tipo_ == TipoDocumentoAlmacen::Entrada) {
    // The distribution-file road reads the facility's data it compares the
    // file against itself, once a file is chosen.
    FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
    menus.CerrarMenu();
    QMenu* menu = menus.MnuEnt();
    FrmOtrMnuFij::MostrarEnBoton(menu, CmdNuevo);
    const QString eleccion = OpcionMenu;
    menus.CerrarMenu();
    if (eleccion == QLatin1String("Manual")) {
      setWindowTitle(QStringLiteral("Almacenamiento > Entradas (Registro Manual)"));
      PrepararDocumento();
    } else if (eleccion == QLatin1String("Archivo")) {
      CargarArchivoDistribucion();
    }
    return;
  }
  // BotiquinSeleccionado is cleared before the chooser opens, so closing it without a choice
  // leaves 0 and no document starts.
  if (tipo_ == TipoDocumentoAlmacen::BajaBotiquin) {
    BotiquinSeleccionado = 0;
    AbrirVentanaModal(kSelectorBotiquin);
    OpcionActual = OpcionVentana;
    if (BotiquinSeleccionado == 0) return;
    // The choice is the document's from here on.
    botiquin_ = BotiquinSeleccionado;
    nombreBotiquin_ = NombreBotiquin;
    setWindowTitle(QStringLiteral("Distribución > Descargos > Ajustes Negativos (") + nombreBotiquin_ +
                   QStringLiteral(")"));
  }
  PrepararDocumento();
}

// Boxes and grid are cleared before the database work. clave_ receives the new document's key.
void VentanaAlmacen::PrepararDocumento() {
  LimpiarCajasFijas();
  LimpiarCabecera();
  LimpiarLinea();
  TitularLineas();
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        clave_ = ObtenerNumeroDocumento(tipo_);
        CargarFuentesCombo(*CboFin, false);
        CargarProgramasCombo(*CboPrg, false);
        // Positive adjustments get the positive kinds; negative adjustments and kit write-offs get
        // the negative ones.
        if (tipo_ == TipoDocumentoAlmacen::Positivo) CargarTiposAjustePositivoCombo(*CboAju, false);
        if (!EsDocumentoEntrada(tipo_)) CargarTiposAjusteNegativoCombo(*CboAju, false);
      },
      MostrarDescripcionBase);
  // On failure EnBaseLocal has already shown the description, and the window does not switch to
  // editing.
  if (!uso) return;
  // A new document starts with no party.
  parte_ = 0;
  AspectoEdicion();
  (TxtDoc ? static_cast<QWidget*>(TxtDoc) : CboFin)->setFocus();
}

// ---- "&Cancelar" and closing ----------------------------------------------------------------------

void VentanaAlmacen::AbrirVisor() {
  // The saved document goes to the viewer of its kind as the boxes show it.
  DocumentoGuardadoAlmacen d;
  // A kit write-off goes to the viewer as a negative adjustment.
  d.clase = tipo_ == TipoDocumentoAlmacen::Entrada    ? QStringLiteral("Entrada")
            : tipo_ == TipoDocumentoAlmacen::Positivo ? QStringLiteral("Positivo")
                                                      : QStringLiteral("Negativo");
  d.id = clave_;
  // Entry documents show their document number, the other kinds their record number.
  d.documento = TxtDoc ? TxtDoc->text() : TxtNro->text();
  // A combo with nothing chosen gives an empty text.
  d.financiamiento = CboFin->currentIndex() >= 0 ? CboFin->currentText() : QString();
  d.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentText() : QString();
  d.tipoAjuste = CboAju && CboAju->currentIndex() >= 0 ? CboAju->currentText() : QString();
  d.parte = CajaParte()->text();
  d.representante = TxtRep->text();
  // The date is passed as day/month/year text.
  d.fecha = DtpFch->date().toString(QStringLiteral("dd/MM/yyyy"));
  d.idObservacion = observacionGuardada_;
  OpcionActual = OpcionVentana;
  MostrarDocumentoAlmacen(d);
  // Withdrawn or shown, the entry window's own key stays current here; the
  // viewer gives it back again when it closes.
  if (!CargandoRegistro) OpcionActual = OpcionVentana;
}
