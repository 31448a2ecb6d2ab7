#include "distribucion/VentanaLotesBotiquin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaRepresentantes.h"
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

// The window's client area (twips): the size a child of the maximised main
// window takes.
constexpr int kAncho = 15210;
constexpr int kAlto = 9435;
// Left edge of the fields after their labels, and the height of a row.
constexpr int kCampo = 2160;
constexpr int kFila = 420;
// The longest document number a discharge takes, and the observations.
constexpr int kMaximoDocumento = 10;
constexpr int kMaximoObservacionDistribucion = 250;
constexpr int kMaximoObservacionConsumo = 95;
constexpr int kMaximoCantidad = 7;

QString Titulo(DocumentoLotes tipo) {
  return tipo == DocumentoLotes::Distribucion ? QStringLiteral("Distribución > Distribución Interna (Saldo Variable)")
                                              : QStringLiteral("Distribución > Descargos > Consumo Interno");
}

}  // namespace

// The grid's menu with the legend of the expiry colours;
// VentanaLotesBotiquinLineas.cpp.
void InstalarMenuLotes(Grilla* grilla);

VentanaLotesBotiquin::VentanaLotesBotiquin(DocumentoLotes tipo, const char* nombre, QWidget* padre)
    : VentanaTrabajo(padre), tipo_(tipo), consumoDirecto_(OpcionesEstablecimiento[4] == 1) {
  setObjectName(QLatin1String(nombre));
  setWindowTitle(Titulo(tipo_));
  resize(Pixeles(kAncho), Pixeles(kAlto));
  CrearControles();
  ConectarControles();
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  InstalarMenuLotes(Vfx);
  InstalarAyudaCeldas(Vfx);
  CmdNuevo->setFocus();
}

bool VentanaLotesBotiquin::ConsumoReal() const { return tipo_ == DocumentoLotes::ConsumoInterno && !consumoDirecto_; }

// ---- Controls ------------------------------------------------------------------------------

void VentanaLotesBotiquin::CrearControles() {
  const bool consumo = tipo_ == DocumentoLotes::ConsumoInterno;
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
  EtiquetaCampo(this, QStringLiteral("Nº:"), 12960, arriba, 500);
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(13500, arriba, 1590, 315));
  TxtNro->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Fuente de Reposición:"), 120, arriba, 2000);
  CboFin = NuevoCombo(this, "CboFin", LugarTwips(kCampo, arriba, 3000, 315));
  EtiquetaCampo(this, QStringLiteral("Programa de Salud:"), 5400, arriba, 1800);
  CboPrg = NuevoCombo(this, "CboPrg", LugarTwips(7260, arriba, 4500, 315));
  EtiquetaCampo(this, QStringLiteral("Fecha:"), 12840, arriba, 640);
  DtpFch = new QDateEdit(this);
  DtpFch->setObjectName(QStringLiteral("DtpFch"));
  PrepararSelectorFecha(*DtpFch);
  DtpFch->setGeometry(LugarTwips(13500, arriba, 1590, 315));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Botiquín:"), 120, arriba, 2000);
  CboBqs = NuevoCombo(this, "CboBqs", LugarTwips(kCampo, arriba, kAncho - 120 - kCampo, 315));
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Representante:"), 120, arriba, 2000);
  CmdRepresentante = NuevoBoton(this, "CmdRepresentante", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, 315),
                                QStringLiteral("Seleccionar el representante."));
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(kCampo + 420, arriba, kAncho - 120 - kCampo - 420, 315));
  arriba += kFila + 60;

  EtiquetaCampo(this, QStringLiteral("Suministro:"), 120, arriba, 2000);
  CmdSuministro = NuevoBoton(this, "CmdSuministro", QStringLiteral("..."), LugarTwips(kCampo, arriba, 390, 315),
                             QStringLiteral("SSU"));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(kCampo + 420, arriba, 1100, 315));
  TxtCod->setAlignment(Qt::AlignCenter);
  TxtSel = NuevaCajaLectura(this, "TxtSel", LugarTwips(kCampo + 1560, arriba, 6360, 315));
  EtiquetaCampo(this, QStringLiteral("Costo Valorado:"), 10200, arriba, 1500);
  TxtCos = NuevaCajaLectura(this, "TxtCos", LugarTwips(11700, arriba, 1100, 315));
  TxtCos->setAlignment(Qt::AlignRight);
  EtiquetaCampo(this, QStringLiteral("Saldo:"), 12900, arriba, 620);
  TxtSal = NuevaCajaLectura(this, "TxtSal", LugarTwips(13560, arriba, 1530, 315));
  TxtSal->setAlignment(Qt::AlignCenter);
  arriba += kFila;

  EtiquetaCampo(this, QStringLiteral("Nº de Lote:"), 120, arriba, 2000);
  CboLot = NuevoCombo(this, "CboLot", LugarTwips(kCampo, arriba, 3000, 315));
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
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("A&gregar"), LugarTwips(13635, arriba - 30, 1455, 375),
                          QStringLiteral("AG1"));
  arriba += kFila + 60;

  Vfx = new Grilla(this);
  Vfx->setObjectName(consumo ? QStringLiteral("VfxFra") : QStringLiteral("VfxDis"));
  Vfx->setGeometry(LugarTwips(120, arriba, kAncho - 240, 8520 - arriba));

  const PieDocumento pie =
      NuevoPieDocumento(this, {QStringLiteral("Observaciones:"), 1500, 5460,
                               consumo ? kMaximoObservacionConsumo : kMaximoObservacionDistribucion,
                               QStringLiteral("Total:"), 7380, 700});
  TxtObs = pie.observacion;
  TxtTot = pie.total;
  CmdAceptar = pie.botones.aceptar;
  CmdNuevo = pie.botones.nuevo;
  CmdCancelar = pie.botones.cancelar;

  // The tab order: "&Nuevo", the header, the pickers, the line inputs, the
  // grid, the observation and the two buttons; the display boxes take no
  // focus.
  QList<QWidget*> orden{CmdNuevo};
  if (TxtDoc) orden << TxtDoc;
  orden << CboFin << CboPrg << DtpFch << CboBqs << CmdRepresentante << CmdSuministro << CboLot << TxtCnt << CmdAgregar
        << Vfx << TxtObs << CmdAceptar << CmdCancelar;
  for (int i = 1; i < orden.size(); ++i) setTabOrder(orden.at(i - 1), orden.at(i));
  for (QPushButton* boton : {CmdNuevo, CmdAceptar, CmdCancelar, CmdRepresentante, CmdSuministro, CmdAgregar})
    PintarFondo(boton, colores::CaraBoton);
}

void VentanaLotesBotiquin::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdNuevo_Click);
  // "&Cancelar" and the close button ask before dropping a document with lines.
  new CierreDocumento(
      this, CmdCancelar, [this] { return DocumentoConLineas(); }, [this] { AspectoBloqueado(); });
  connect(CmdAceptar, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdAceptar_Click);
  connect(CmdSuministro, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdSuministro_Click);
  cabecera_ = new CabeceraDocumento(this, {CboFin, CboPrg, DtpFch, TxtRep, CmdRepresentante},
                                    [this] { MostrarListaRepresentantes(this); });
  connect(CboLot, qOverload<int>(&QComboBox::activated), this, [this](int) { CboLot_Click(); });
  connect(TxtCnt, &QLineEdit::textChanged, this,
          [this] { TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCnt->text())); });

  // Enter moves through the header.
  auto enter = [this](QWidget* control, std::function<QWidget*()> siguiente) {
    AlPresionarTecla(control, Qt::Key_Return, [siguiente] {
      if (QWidget* w = siguiente()) w->setFocus();
    });
  };
  if (TxtDoc) AlPresionarTecla(TxtDoc, Qt::Key_Return, [this] { AlEnterDocumento(); });
  enter(CboFin, [this]() -> QWidget* {
    if (CboPrg->isEnabled()) return CboPrg;
    return CboBqs->isEnabled() ? CboBqs : nullptr;
  });
  enter(CboPrg, [this] { return CboBqs; });
  enter(DtpFch, [this] { return CboBqs; });
  enter(CboBqs, [this] { return CmdRepresentante; });
  enter(TxtObs, [this] { return CmdAceptar; });
  AlEvento(TxtObs, QEvent::MouseMove, [this] { MostrarAyudaObservacion(TxtObs, QStringLiteral("OBS")); });

  // F5 on "&Nuevo" or "&Cancelar" in the saved look shows the document.
  MostrarGuardadoConF5(*CmdNuevo, *CmdCancelar, *Vfx, [this] { AbrirVisor(); });
  // The line entry and the grid (VentanaLotesBotiquinLineas.cpp).
  AlEvento(TxtCod, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCod, QStringLiteral("Codigo")); });
  AlEvento(TxtCos, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCos, QStringLiteral("CostoVal")); });
  AlEvento(TxtSal, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtSal, QStringLiteral("Saldo")); });
  AlEvento(TxtVto, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtVto, QStringLiteral("Vencimiento")); });
  AlEvento(TxtCan, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtCan, QStringLiteral("VencimientoLote")); });
  AlEvento(TxtUni, QEvent::MouseMove, [this] { MostrarAyudaIndicador(TxtUni, QStringLiteral("CostoUni")); });
  lineas_ = new LineasDocumento(
      this, {Vfx, CmdSuministro, CmdAgregar, TxtTot, {CboLot, TxtCnt, CmdAgregar, CmdSuministro}},
      {columnas_botiquin::kCodigo, columnas_botiquin::kDescripcion, [] { return columnas_botiquin::kTotal; }},
      {[this] { LimpiarSuministro(); }, [this](ColorVb color) { ColorearSuministro(color); },
       [this](bool habilitar) { HabilitarLote(habilitar); }, [this] { AgregarLinea(); }, [this] { CorregirLinea(); },
       [this](QWidget* control, int tecla) { return TeclaLinea(control, tecla); }});
  connect(CmdAgregar, &QPushButton::clicked, this, &VentanaLotesBotiquin::CmdAgregar_Click);
  salida_.emplace(ControlesLoteSalida{TxtCod, TxtSel, TxtCos, TxtSal, CboLot, CboVto, TxtVto, TxtCan, TxtCnt, TxtUni,
                                      TxtTtl, DtpFch, Vfx},
                  lineas_);
}

QList<QWidget*> VentanaLotesBotiquin::CajasCabecera() const { return {TxtNro, TxtRep, TxtTot}; }

QList<QWidget*> VentanaLotesBotiquin::CamposDatos() const {
  QList<QWidget*> campos;
  if (TxtDoc) campos << TxtDoc;
  campos << CboFin << CboPrg << CboBqs << TxtObs;
  return campos;
}

QList<QWidget*> VentanaLotesBotiquin::CamposSuministro() const {
  return {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni, CboLot, TxtCnt, TxtTtl};
}

// ---- State procedures -------------------------------------------------------------------------

void VentanaLotesBotiquin::LimpiarCabecera() {
  for (QWidget* w : CajasCabecera()) static_cast<QLineEdit*>(w)->clear();
}

void VentanaLotesBotiquin::LimpiarDatos() {
  if (TxtDoc) TxtDoc->clear();
  CboFin->clear();
  CboPrg->clear();
  CboBqs->clear();
  {
    const QSignalBlocker bloqueo(DtpFch);
    DtpFch->setDate(QDate::currentDate());
  }
  TxtObs->clear();
}

void VentanaLotesBotiquin::LimpiarSuministro() {
  for (QLineEdit* caja : {TxtCod, TxtSel, TxtCos, TxtSal, TxtVto, TxtCan, TxtCnt, TxtUni, TxtTtl}) caja->clear();
  CboLot->clear();
  CboVto->clear();
  for (QLineEdit* caja : {TxtCod, TxtCos, TxtSal, TxtVto, TxtCan, TxtUni}) caja->setEnabled(false);
}

void VentanaLotesBotiquin::ColorearCabecera(ColorVb color) {
  for (QWidget* w : CajasCabecera()) PintarFondo(w, color);
}

void VentanaLotesBotiquin::ColorearDatos(ColorVb color) {
  for (QWidget* w : CamposDatos()) PintarFondo(w, color);
}

void VentanaLotesBotiquin::ColorearSuministro(ColorVb color) {
  for (QWidget* w : CamposSuministro()) PintarFondo(w, color);
}

void VentanaLotesBotiquin::HabilitarDatos(bool habilitar) {
  for (QWidget* w : CamposDatos()) w->setEnabled(habilitar);
  DtpFch->setEnabled(habilitar);
}

void VentanaLotesBotiquin::HabilitarLote(bool habilitar) {
  CboLot->setEnabled(habilitar);
  TxtCnt->setEnabled(habilitar);
}

void VentanaLotesBotiquin::BloquearEntrada() {
  VentanaBloqueada = true;
  TxtRep->setEnabled(false);
  HabilitarDatos(false);
  HabilitarLote(false);
  Vfx->setEnabled(false);
  ApagarBotones({CmdRepresentante, CmdSuministro, CmdAgregar, CmdAceptar});
  CmdNuevo->setEnabled(true);
}

void VentanaLotesBotiquin::AspectoBloqueado() {
  LimpiarCabecera();
  LimpiarDatos();
  LimpiarSuministro();
  LimpiarGrilla(*Vfx, false);
  ColorearCabecera(colores::SombraBoton);
  ColorearDatos(colores::SombraBoton);
  ColorearSuministro(colores::SombraBoton);
  ColorearGrillaBloqueada(*Vfx);
  BloquearEntrada();
  PintarFondo(CmdNuevo, colores::CaraBoton);
  representante_ = 0;
  suministro_ = 0;
}

void VentanaLotesBotiquin::AspectoGuardado() {
  QuitarColoresGrilla(*Vfx);
  ColorearCabecera(colores::Cian);
  ColorearDatos(colores::Cian);
  ColorearSuministro(colores::Cian);
  ColorearGrillaSeleccion(*Vfx);
  BloquearEntrada();
}

// ---- Header -------------------------------------------------------------------------------------

void VentanaLotesBotiquin::AlEnterDocumento() {
  for (QWidget* w : CamposDatos()) PintarFondo(w, colores::Blanco);
  if (!TxtDoc->text().isEmpty()) {
    try {
      if (ExisteConsumoInterno(TxtDoc->text())) {
        RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + TxtDoc->text() + QStringLiteral(") ya fue registrado."));
        return;
      }
    } catch (const ErrorBaseDatos& e) {
      MostrarError(e.Descripcion());
      return;
    }
  }
  CboFin->setFocus();
}

void VentanaLotesBotiquin::CargarRepresentante(long long id, const QString& nombre, int estado) {
  representante_ = id;
  cabecera_->MostrarRepresentante(nombre, estado, CmdSuministro);
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void VentanaLotesBotiquin::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  LimpiarCabecera();
  LimpiarDatos();
  LimpiarSuministro();
  LimpiarGrilla(*Vfx, true);
  ConfigurarGrilla();
  const ResultadoBase uso = EnBaseLocal(
      [&] {
        clave_ = tipo_ == DocumentoLotes::Distribucion ? ObtenerNuevoIdBotiquin() : ObtenerNuevoIdSalida();
        CargarFuentesCombo(*CboFin, false);
        CargarProgramasCombo(*CboPrg, false);
        CargarBotiquinesCombo(*CboBqs, false);
      },
      AvisarDescripcion);
  if (!uso) return;
  CboFin->setCurrentIndex(-1);
  CboPrg->setCurrentIndex(-1);
  CboBqs->setCurrentIndex(-1);
  consumoDirecto_ = OpcionesEstablecimiento[4] == 1;
  TxtNro->setText(QString::number(clave_));
  representante_ = 0;
  observacion_ = 0;
  ColorearCabecera(colores::Blanco);
  ColorearDatos(colores::Blanco);
  ColorearSuministro(colores::SombraBoton);
  ColorearGrillaNormal(*Vfx);
  VentanaBloqueada = false;
  HabilitarDatos(true);
  HabilitarLote(false);
  Vfx->setEnabled(true);
  for (QPushButton* boton : {CmdRepresentante, CmdSuministro, CmdAceptar}) boton->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  (TxtDoc ? static_cast<QWidget*>(TxtDoc) : CboFin)->setFocus();
}

// ---- "&Cancelar" and closing ----------------------------------------------------------------------

bool VentanaLotesBotiquin::DocumentoConLineas() const {
  return !VentanaBloqueada && Vfx->Rows() > 1 && CmdAceptar->isEnabled();
}

void VentanaLotesBotiquin::AbrirVisor() {
  // The distribution viewer of the kind, reached through the registry, shows
  // the saved document with the header texts as this window shows them.
  OpcionActual = OpcionVentana;
  const QString fecha = EscribirFechaTexto(DtpFch->date());
  if (tipo_ == DocumentoLotes::Distribucion)
    MostrarDistribucionVariable(clave_, TxtNro->text(), CboFin->currentText(), CboPrg->currentText(),
                                CboBqs->currentText(), TxtRep->text(), fecha, observacion_);
  else
    MostrarFraccionables(clave_, TxtDoc->text(), CboFin->currentText(), CboPrg->currentText(), CboBqs->currentText(),
                         TxtRep->text(), fecha, observacion_);
}
