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

// The window's client area (twips): the size a child of the maximised main
// window takes.
constexpr int kAncho = 15210;
constexpr int kAlto = 9435;
// Left edge of the fields after their labels.
constexpr int kCampo = 1800;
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
  return QStringLiteral("Almacenamiento");
}

// The registry key of the kit chooser the write-off asks first (the people
// lists are shown directly, the supply list in VentanaAlmacenLineas.cpp).
const QString kSelectorBotiquin = QStringLiteral("OtrSelBqs");

}  // namespace

// The lines grid's menu with the legend of its row colours;
// VentanaAlmacenLineas.cpp.
void InstalarMenuLineas(Grilla* grilla, bool salida);

VentanaAlmacen::VentanaAlmacen(TipoDocumentoAlmacen tipo, const char* nombre, QWidget* padre)
    : VentanaTrabajo(padre), tipo_(tipo) {
  setObjectName(QLatin1String(nombre));
  setWindowTitle(TituloCarga(tipo_));
  resize(Pixeles(kAncho), Pixeles(kAlto));
  CrearControles();
  ConectarControles();
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuLineas(Vfx, !EsDocumentoEntrada(tipo_));
  InstalarAyudaCeldas(Vfx);
  CmdNuevo->setFocus();
}

FrmAlmEnt::FrmAlmEnt(QWidget* padre) : VentanaAlmacen(TipoDocumentoAlmacen::Entrada, "FrmAlmEnt", padre) {}
FrmAlmPos::FrmAlmPos(QWidget* padre) : VentanaAlmacen(TipoDocumentoAlmacen::Positivo, "FrmAlmPos", padre) {}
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
  int arriba = 120;
  CrearCabecera(arriba);
  if (EsDocumentoEntrada(tipo_))
    CrearLineaEntrada(arriba);
  else
    CrearLineaSalida(arriba);
  arriba += 3 * kFila + 60;

  Vfx = new Grilla(this);
  Vfx->setObjectName(tipo_ == TipoDocumentoAlmacen::Entrada    ? QStringLiteral("VfxEnt")
                     : tipo_ == TipoDocumentoAlmacen::Positivo ? QStringLiteral("VfxPos")
                                                               : QStringLiteral("VfxNeg"));
  Vfx->setGeometry(LugarTwips(120, arriba, kAncho - 240, 8520 - arriba));

  const PieDocumento pie =
      NuevoPieDocumento(this, {QStringLiteral("Observación:"), 1300, 5700, EsDocumentoEntrada(tipo_) ? 250 : 95,
                               QStringLiteral("Total Bs.:"), 7260, 1000});
  TxtObs = pie.observacion;
  TxtTot = pie.total;
  CmdAceptar = pie.botones.aceptar;
  CmdNuevo = pie.botones.nuevo;
  CmdCancelar = pie.botones.cancelar;

  // The tab order: "&Nuevo", the header, the pickers, the line
  // inputs, the grid, the observation and the two buttons; the display
  // boxes take no focus.
  QList<QWidget*> orden{CmdNuevo};
  if (TxtDoc) orden << TxtDoc;
  orden << CboFin << CboPrg << DtpFch;
  if (CboAju) orden << CboAju;
  orden << BotonParte() << CmdRepresentante << CmdSuministro;
  orden << EntradasLinea();
  orden << CmdAgregar << Vfx << TxtObs << CmdAceptar << CmdCancelar;
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  for (QPushButton* boton :
       {CmdNuevo, CmdAceptar, CmdCancelar, BotonParte(), CmdRepresentante, CmdSuministro, CmdAgregar})
    PintarFondo(boton, colores::CaraBoton);
}

void VentanaAlmacen::CrearCabecera(int& arriba) {
  const bool conDocumento = EsDocumentoEntrada(tipo_);
  if (conDocumento) {
    EtiquetaCampo(this, QStringLiteral("Nº Documento:"), 120, arriba, 1600);
    TxtDoc = NuevaCaja(this, "TxtDoc", tipo_ == TipoDocumentoAlmacen::Entrada ? 20 : 45, TipoFiltro::Numero,
                       LugarTwips(kCampo, arriba, 3600, 315));
    TxtDoc->setAlignment(Qt::AlignCenter);
  }
  EtiquetaCampo(this, QStringLiteral("Nº Registro:"), 12000, arriba, 1400);
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(13500, arriba, 1590, 315));
  TxtNro->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Fuente:"), 120, arriba, 1600);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(kCampo, arriba, 3600, 315));
  EtiquetaCampo(this, QStringLiteral("Programa:"), 5580, arriba, 1100);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(6720, arriba, 5160, 315));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), 12000, arriba, 800);
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  DtpFch->setGeometry(LugarTwips(13500, arriba, 1590, 315));
  arriba += kFila;

  if (tipo_ != TipoDocumentoAlmacen::Entrada) {
    EtiquetaCampo(this, QStringLiteral("Tipo de Ajuste:"), 120, arriba, 1600);
    CboAju = NuevoCombo(this, "CboAju", LugarTwips(kCampo, arriba, 6000, 315));
    arriba += kFila;
  }

  if (conDocumento) {
    EtiquetaCampo(this, QStringLiteral("Proveedor:"), 120, arriba, 1600);
    CmdProveedor = NuevoBoton(this, "CmdProveedor", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, 315),
                              QStringLiteral("Seleccionar el proveedor."));
    TxtPro = NuevaCajaLectura(this, "TxtPro", LugarTwips(kCampo + 420, arriba, kAncho - 120 - kCampo - 420, 315));
  } else {
    EtiquetaCampo(this, QStringLiteral("Receptor:"), 120, arriba, 1600);
    CmdReceptor = NuevoBoton(this, "CmdReceptor", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, 315),
                             QStringLiteral("Seleccionar el receptor."));
    TxtRec = NuevaCajaLectura(this, "TxtRec", LugarTwips(kCampo + 420, arriba, kAncho - 120 - kCampo - 420, 315));
  }
  arriba += kFila;
  EtiquetaCampo(this, QStringLiteral("Representante:"), 120, arriba, 1600);
  CmdRepresentante = NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, 315),
                                QStringLiteral("Seleccionar el representante."));
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(kCampo + 420, arriba, kAncho - 120 - kCampo - 420, 315));
  arriba += kFila + 60;

  // The supply row, shared by both line entries.
  EtiquetaCampo(this, QStringLiteral("Suministro:"), 120, arriba, 1600);
  CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, 315),
                             QStringLiteral("SSU"));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(kCampo + 420, arriba, 1100, 315));
  TxtCod->setAlignment(Qt::AlignCenter);
  TxtSel = NuevaCajaLectura(this, "TxtSel", LugarTwips(kCampo + 1560, arriba, 8280, 315));
  EtiquetaCampo(this, QStringLiteral("C. Val.:"), 11700, arriba, 800);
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
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
}

void VentanaAlmacen::CrearLineaSalida(int arriba) {
  EtiquetaCampo(this, QStringLiteral("Nº de Lote:"), 120, arriba, 1600);
  CboLot = NuevoCombo(this, "CboLot", LugarTwips(kCampo, arriba, 3000, 315));
  CboVto = NuevoCombo(this, "CboVto", LugarTwips(kCampo, arriba, 3000, 315));
  CboVto->hide();
  EtiquetaCampo(this, QStringLiteral("Vencimiento:"), 5040, arriba, 1300);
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
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
}

void VentanaAlmacen::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaAlmacen::CmdNuevo_Click);
  // "&Cancelar" and the close button ask before dropping a document with lines.
  new CierreDocumento(
      this, CmdCancelar, [this] { return DocumentoConLineas(); }, [this] { AspectoBloqueado(); });
  connect(CmdAceptar, &QPushButton::clicked, this, &VentanaAlmacen::CmdAceptar_Click);
  connect(CmdSuministro, &QPushButton::clicked, this, &VentanaAlmacen::CmdSuministro_Click);
  connect(BotonParte(), &QPushButton::clicked, this, &VentanaAlmacen::CmdParte_Click);
  // The representatives list leaves OpcionActual as it found it.
  cabecera_ = new CabeceraDocumento(
      this, {CboFin, CboPrg, DtpFch, TxtRep, CmdRepresentante}, [this] { MostrarListaRepresentantes(this); }, false);

  // Enter moves through the header.
  auto enter = [this](QWidget* control, std::function<QWidget*()> siguiente) {
    AlPresionarTecla(control, Qt::Key_Return, [siguiente] {
      if (QWidget* w = siguiente()) w->setFocus();
    });
  };
  QWidget* despuesFecha = CboAju ? static_cast<QWidget*>(CboAju) : BotonParte();
  if (TxtDoc) enter(TxtDoc, [this] { return CboFin; });
  enter(CboFin, [this, despuesFecha]() -> QWidget* {
    if (CboPrg->isEnabled()) return CboPrg;
    return despuesFecha->isEnabled() ? despuesFecha : nullptr;
  });
  enter(CboPrg, [despuesFecha] { return despuesFecha; });
  enter(DtpFch, [despuesFecha] { return despuesFecha; });
  if (CboAju) enter(CboAju, [this] { return BotonParte(); });
  enter(TxtObs, [this] { return CmdAceptar; });
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });

  // F5 on "&Nuevo" or "&Cancelar" in the saved look shows the document.
  MostrarGuardadoConF5(*CmdNuevo, *CmdCancelar, *Vfx, [this] { AbrirVisor(); });
  if (CboLot) connect(CboLot, qOverload<int>(&QComboBox::activated), this, [this](int) { CboLot_Click(); });
  auto total = [this] {
    TxtTtl->setText(CalcularCostoTotal(EsDocumentoEntrada(tipo_) ? TxtCan->text() : TxtCnt->text(), TxtUni->text()));
  };
  if (EsDocumentoEntrada(tipo_)) {
    connect(TxtCan, &QLineEdit::textChanged, this, total);
    connect(TxtUni, &QLineEdit::textChanged, this, total);
  } else {
    connect(TxtCnt, &QLineEdit::textChanged, this, total);
  }
  AlEvento(TxtCod, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCod, QStringLiteral("Codigo")); });
  AlEvento(TxtCos, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCos, QStringLiteral("CostoVal")); });
  AlEvento(TxtSal, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtSal, QStringLiteral("Saldo")); });
  if (TxtVto) {
    AlEvento(TxtVto, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtVto, QStringLiteral("Vencimiento")); });
    AlEvento(TxtCan, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCan, QStringLiteral("VencimientoLote")); });
    AlEvento(TxtUni, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtUni, QStringLiteral("CostoUni")); });
  }
  // The line entry and the grid (VentanaAlmacenLineas.cpp).
  ConectarLineas();
}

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
  if (EsDocumentoEntrada(tipo_)) return {TxtLot, CboGen, CboNac, DtpVto, TxtCan, TxtUni};
  return {CboLot, TxtCnt};
}

// ---- State procedures -------------------------------------------------------------------------

void VentanaAlmacen::LimpiarCajasFijas() {
  for (QWidget* w : CajasFijas()) static_cast<QLineEdit*>(w)->clear();
}

void VentanaAlmacen::LimpiarCabecera() {
  if (TxtDoc) TxtDoc->clear();
  CboFin->clear();
  CboPrg->clear();
  if (CboAju) CboAju->clear();
  {
    const QSignalBlocker bloqueo(DtpFch);
    DtpFch->setDate(QDate::currentDate());
  }
  TxtObs->clear();
}

void VentanaAlmacen::LimpiarLinea() {
  for (QLineEdit* caja : {TxtCod, TxtSel, TxtCos, TxtSal, TxtCan, TxtUni, TxtTtl}) caja->clear();
  suministro_ = 0;
  if (EsDocumentoEntrada(tipo_)) {
    TxtLot->clear();
    CboGen->clear();
    CboNac->clear();
    DtpVto->setDate(QDate::currentDate());
  } else {
    CboLot->clear();
    CboVto->clear();
    TxtVto->clear();
    TxtCnt->clear();
    TxtVto->setEnabled(false);
    TxtCan->setEnabled(false);
    TxtUni->setEnabled(false);
  }
  for (QLineEdit* caja : {TxtCod, TxtCos, TxtSal}) caja->setEnabled(false);
}

void VentanaAlmacen::ColorearCajasFijas(ColorVb color) {
  for (QWidget* w : CajasFijas()) PintarFondo(w, color);
}

void VentanaAlmacen::ColorearCabecera(ColorVb color) {
  for (QWidget* w : CamposCabecera()) PintarFondo(w, color);
}

void VentanaAlmacen::ColorearLinea(ColorVb color) {
  for (QWidget* w : CamposLinea()) PintarFondo(w, color);
}

void VentanaAlmacen::HabilitarPartes(bool habilitar) {
  for (QWidget* w : {static_cast<QWidget*>(CajaParte()), static_cast<QWidget*>(TxtRep)}) w->setEnabled(habilitar);
}

void VentanaAlmacen::HabilitarCabecera(bool habilitar) {
  for (QWidget* w : CamposCabecera()) w->setEnabled(habilitar);
  DtpFch->setEnabled(habilitar);
}

void VentanaAlmacen::HabilitarLinea(bool habilitar) {
  for (QWidget* w : EntradasLinea()) w->setEnabled(habilitar);
}

void VentanaAlmacen::BloquearEntrada() {
  VentanaBloqueada = true;
  HabilitarPartes(false);
  HabilitarCabecera(false);
  HabilitarLinea(false);
  Vfx->setEnabled(false);
  ApagarBotones({BotonParte(), CmdRepresentante, CmdSuministro, CmdAgregar, CmdAceptar});
  CmdNuevo->setEnabled(true);
}

void VentanaAlmacen::AspectoBloqueado() {
  LimpiarCajasFijas();
  LimpiarCabecera();
  LimpiarLinea();
  LimpiarGrilla(*Vfx, false);
  ColorearCajasFijas(colores::SombraBoton);
  ColorearCabecera(colores::SombraBoton);
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaBloqueada(*Vfx);
  BloquearEntrada();
  PintarFondo(CmdNuevo, colores::CaraBoton);
  parte_ = 0;
  representante_ = 0;
}

void VentanaAlmacen::AspectoGuardado() {
  QuitarColoresGrilla(*Vfx);
  ColorearCajasFijas(colores::Cian);
  ColorearCabecera(colores::Cian);
  ColorearLinea(colores::Cian);
  ColorearGrillaSeleccion(*Vfx);
  BloquearEntrada();
}

// ---- Header -------------------------------------------------------------------------------------

void VentanaAlmacen::CmdParte_Click() {
  OpcionActual = OpcionVentana;
  try {
    if (tipo_ == TipoDocumentoAlmacen::Positivo) RestaurarProveedorCero();
    if (!EsDocumentoEntrada(tipo_)) RestaurarReceptorCero();
  } catch (const ErrorBaseDatos& e) {
    MostrarError(e.Descripcion());
    return;
  }
  OpcionActual = OpcionVentana;
  if (EsDocumentoEntrada(tipo_))
    MostrarListaProveedores(this);
  else
    MostrarListaReceptores(this);
}

void VentanaAlmacen::CargarParte(long long id, const QString& nombre, int estado) {
  parte_ = id;
  CajaParte()->setText(nombre);
  BloquearTexto(CajaParte(), estado);
  CmdRepresentante->setFocus();
}

void VentanaAlmacen::CargarRepresentante(long long id, const QString& nombre, int estado) {
  representante_ = id;
  cabecera_->MostrarRepresentante(nombre, estado, CmdSuministro);
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void VentanaAlmacen::CmdNuevo_Click() {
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
        if (tipo_ == TipoDocumentoAlmacen::Positivo) CargarTiposAjustePositivoCombo(*CboAju, false);
        if (!EsDocumentoEntrada(tipo_)) CargarTiposAjusteNegativoCombo(*CboAju, false);
      },
      AvisarDescripcion);
  if (!uso) return;
  TxtNro->setText(QString::number(clave_));
  parte_ = 0;
  representante_ = 0;
  ColorearCajasFijas(colores::Blanco);
  ColorearCabecera(colores::Blanco);
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaNormal(*Vfx);
  VentanaBloqueada = false;
  HabilitarCabecera(true);
  HabilitarLinea(false);
  Vfx->setEnabled(true);
  for (QPushButton* boton : {BotonParte(), CmdRepresentante, CmdSuministro, CmdAceptar}) boton->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  (TxtDoc ? static_cast<QWidget*>(TxtDoc) : CboFin)->setFocus();
}

// ---- "&Cancelar" and closing ----------------------------------------------------------------------

bool VentanaAlmacen::DocumentoConLineas() const {
  return !VentanaBloqueada && Vfx->Rows() > 1 && CmdAceptar->isEnabled();
}

void VentanaAlmacen::AbrirVisor() {
  // The saved document goes to the viewer of its kind as the boxes show it.
  DocumentoGuardadoAlmacen d;
  d.clase = tipo_ == TipoDocumentoAlmacen::Entrada    ? QStringLiteral("Entrada")
            : tipo_ == TipoDocumentoAlmacen::Positivo ? QStringLiteral("Positivo")
                                                      : QStringLiteral("Negativo");
  d.id = clave_;
  d.documento = TxtDoc ? TxtDoc->text() : TxtNro->text();
  d.financiamiento = CboFin->currentIndex() >= 0 ? CboFin->currentText() : QString();
  d.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentText() : QString();
  d.tipoAjuste = CboAju && CboAju->currentIndex() >= 0 ? CboAju->currentText() : QString();
  d.parte = CajaParte()->text();
  d.representante = TxtRep->text();
  d.fecha = DtpFch->date().toString(QStringLiteral("dd/MM/yyyy"));
  d.idObservacion = observacionGuardada_;
  OpcionActual = OpcionVentana;
  MostrarDocumentoAlmacen(d);
  // Withdrawn or shown, the entry window's own key stays current here; the
  // viewer gives it back again when it closes.
  if (!CargandoRegistro) OpcionActual = OpcionVentana;
}
