#include "interfaz/Banner.h"
#include "interfaz/UsoBase.h"
#include "interfaz/VentanaListaReporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/CriteriosBusqueda.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

VentanaListaReporte::VentanaListaReporte(QWidget* padre) : VentanaTrabajo(padre) {
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
}

Grilla* VentanaListaReporte::CrearControlesLista(const char* nombreGrilla) {
  PicTit = new QLabel(this);
  PicTit->setObjectName(QStringLiteral("PicTit"));
  PicTit->setGeometry(LugarTwips(0, 0, 15210, 405));
  PicTit->setScaledContents(true);

  CboCol = NuevoCombo(this, "CboCol", LugarTwips(1035, 450, 4740, 315));
  TxtBus = CajaBusqueda(this, "TxtBus", LugarTwips(5790, 450, 6450, 315));
  TxtBu1 = CajaBusqueda(this, "TxtBu1", LugarTwips(5790, 450, 2150, 315));
  TxtBu2 = CajaBusqueda(this, "TxtBu2", LugarTwips(7930, 450, 2150, 315));
  TxtBu3 = CajaBusqueda(this, "TxtBu3", LugarTwips(10080, 450, 2160, 315));
  CboBus = NuevoCombo(this, "CboBus", LugarTwips(5790, 450, 6450, 315));
  CmdBuscar = NuevoBoton(this, "CmdBuscar", QStringLiteral("?"), LugarTwips(12255, 450, 495, 315));
  ChkBus = new QCheckBox(this);
  ChkBus->setObjectName(QStringLiteral("ChkBus"));
  ChkBus->setGeometry(LugarTwips(12885, 510, 195, 195));

  grillaLista_ = NuevaGrilla(this, nombreGrilla, LugarTwips(75, 840, 15060, 7780));

  ChkAgr = new QCheckBox(QStringLiteral("Agrupar"), this);
  ChkAgr->setObjectName(QStringLiteral("ChkAgr"));
  ChkAgr->setGeometry(LugarTwips(120, 8880, 1500, 255));

  CmdImprimir = NuevoBoton(this, "CmdImprimir", QStringLiteral("&Imprimir"), LugarTwips(10530, 8800, 1460, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375));

  setTabOrder(CboCol, TxtBus);
  setTabOrder(TxtBus, TxtBu1);
  setTabOrder(TxtBu1, TxtBu2);
  setTabOrder(TxtBu2, TxtBu3);
  setTabOrder(TxtBu3, CboBus);
  setTabOrder(CboBus, CmdBuscar);
  setTabOrder(CmdBuscar, ChkBus);
  setTabOrder(ChkBus, grillaLista_);
  setTabOrder(grillaLista_, ChkAgr);
  setTabOrder(ChkAgr, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
  return grillaLista_;
}

void VentanaListaReporte::ConectarControlesLista() {
  connect(CmdNuevo, &QPushButton::clicked, this, &VentanaListaReporte::CmdNuevo_Click);
  connect(CmdBuscar, &QPushButton::clicked, this, &VentanaListaReporte::CmdBuscar_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &VentanaListaReporte::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &VentanaListaReporte::CmdCancelar_Click);
  // The user's click stores the option; showing it (AplicarOpcionBusqueda)
  // does not.
  connect(ChkBus, &QCheckBox::clicked, this, &VentanaListaReporte::ChkBus_Click);
  connect(ChkAgr, &QCheckBox::toggled, this, &VentanaListaReporte::ChkAgr_Click);
  // A column chosen by the user or by "&Nuevo"; emptying the combo leaves
  // the search controls as they were.
  connect(CboCol, &QComboBox::currentIndexChanged, this, [this](int indice) {
    if (indice >= 0) CboCol_Click();
  });

  for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) {
    caja->installEventFilter(this);
    // With the option on, every change the user makes searches again.
    connect(caja, &QLineEdit::textChanged, this, [this] {
      if (TeclaPulsada && ChkBus->isChecked()) CmdBuscar_Click();
    });
  }
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    AlEvento(control, QEvent::FocusIn, [this] { ColorearGrillaNormal(*grillaLista_); });
  }
  CboCol->installEventFilter(this);
  CboBus->installEventFilter(this);
  grillaLista_->installEventFilter(this);

  AlEvento(CmdBuscar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdBuscar, QStringLiteral("BUS")); });
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

void VentanaListaReporte::MostrarBanner(const QString& nombre) {
  PicTit->clear();
  BannerVentana = CargarBanner(PicTit, nombre);
}

// ---- The states ----------------------------------------------------------------------------------

void VentanaListaReporte::BloquearLista() {
  ColorearBusqueda(colores::SombraBoton);
  ColorearGrillaBloqueada(*grillaLista_);
  VentanaBloqueada = true;
  ChkAgr->hide();
  HabilitarBusqueda(false);
  HabilitarOpcionesBusqueda(false);
  grillaLista_->setEnabled(false);
  CmdBuscar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

void VentanaListaReporte::EntrarEstadoCargado() {
  CerrarConexion();
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  ColorearGrillaNormal(*grillaLista_);
  ColorearBusqueda(colores::Blanco);
  VentanaBloqueada = false;
  HabilitarBusqueda(true);
  HabilitarOpcionesBusqueda(true);
  grillaLista_->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

// ---- The four routines of the search controls ---------------------------------------------------

void VentanaListaReporte::LimpiarBusqueda() {
  CboCol->clear();
  CboBus->clear();
  for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) caja->clear();
}

void VentanaListaReporte::ColorearBusqueda(ColorVb color) {
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    PintarFondo(control, color);
  }
}

void VentanaListaReporte::HabilitarBusqueda(bool habilitar) {
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    control->setEnabled(habilitar);
  }
}

void VentanaListaReporte::HabilitarOpcionesBusqueda(bool habilitar) {
  ChkBus->setEnabled(habilitar);
  ChkAgr->setEnabled(habilitar);
}

void VentanaListaReporte::MostrarControlBusqueda(ControlColumna control) {
  switch (control) {
    case ControlColumna::Combo:
      CboBus->show();
      for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) caja->hide();
      break;
    case ControlColumna::Tres:
      for (QLineEdit* caja : {TxtBu1, TxtBu2, TxtBu3}) caja->show();
      TxtBus->hide();
      CboBus->hide();
      break;
    case ControlColumna::Una:
      TxtBus->show();
      for (QWidget* control : {static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2),
                               static_cast<QWidget*>(TxtBu3), static_cast<QWidget*>(CboBus)}) {
        control->hide();
      }
      break;
  }
}

void VentanaListaReporte::LeerBusqueda(TextosBusqueda& b) const {
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
}

bool VentanaListaReporte::FaltaGrupoBusqueda(bool porGrupo, const QString& aviso) {
  if (!porGrupo || CboBus->currentIndex() >= 0) return false;
  MostrarAdvertencia(aviso);
  if (CboBus->isEnabled()) CboBus->setFocus();
  return true;
}

void VentanaListaReporte::ListarConConexion(const std::function<void()>& listar) {
  EnBaseLocal(listar);
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

QPoint VentanaListaReporte::PosicionMenu(int elementos) const {
  const int arriba = CalcularPosicionMenu(CmdNuevo->y() * 15, elementos);
  return mapToGlobal(QPoint(CmdNuevo->x(), Pixeles(arriba)));
}

void VentanaListaReporte::ElegirClaseServicios(bool fuenteS, const QString& siglas) {
  ContextoMenu = QStringLiteral("Boton");
  FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
  QMenu* menu = menus.MnuPre();
  if (fuenteS) {
    menus.Elemento(QStringLiteral("MnuPreLip"))->setVisible(false);
    menus.Elemento(QStringLiteral("MnuPrePrp"))->setVisible(false);
  } else {
    menus.Elemento(QStringLiteral("MnuPreLis"))->setVisible(false);
    menus.Elemento(QStringLiteral("MnuPrePre"))->setVisible(false);
    const QString servicios = QStringLiteral("Servicios ") + TextoMenu(siglas);
    menus.Elemento(QStringLiteral("MnuPreLip"))->setText(servicios);
    menus.Elemento(QStringLiteral("MnuPrePrp"))->setText(servicios + QStringLiteral(" Relacionados"));
  }
  plataforma::MostrarMenu(menu, PosicionMenu(2));
  menus.CerrarMenu();
}

void VentanaListaReporte::SalidaTemprana() {
  CerrarConexion();
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

// ---- Options, grouping, printing and cancelling --------------------------------------------------

void VentanaListaReporte::ChkBus_Click() {
  // Before a list is loaded the click stores nothing.
  if (CboCol->count() < 1) return;
  EnBaseLocal([&] { GuardarOpcionBusqueda(ChkBus->isChecked() ? 1 : 0, CmdBuscar, TxtBus); });
}

void VentanaListaReporte::ChkAgr_Click() { AplicarAgrupacion(); }

void VentanaListaReporte::AplicarAgrupacion() { AgruparColumnasGrilla(*grillaLista_, 3, ChkAgr->isChecked()); }

void VentanaListaReporte::CmdImprimir_Click() {
  if (ValidarGrillaVacia(*grillaLista_)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  ExportarLista();
  unsetCursor();
  setEnabled(true);
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void VentanaListaReporte::CmdCancelar_Click() {
  if (!VentanaBloqueada) {
    TeclaPulsada = false;
    LimpiarBusqueda();
    ChkAgr->setChecked(false);
    LimpiarGrilla(*grillaLista_, false);
    OlvidarLista();
    BloquearLista();
    return;
  }
  CerrarConPerfilMenu();
}

// ---- Keys and focus --------------------------------------------------------------

void VentanaListaReporte::EnfocarBusqueda() {
  if (TxtBus->isVisibleTo(this))
    TxtBus->setFocus();
  else if (TxtBu1->isVisibleTo(this))
    TxtBu1->setFocus();
  else if (CboBus->isVisibleTo(this))
    CboBus->setFocus();
  else if (DtpIni && DtpIni->isVisibleTo(this))
    DtpIni->setFocus();
}

bool VentanaListaReporte::TeclaCajaBusqueda(int tecla) {
  if (EsEnter(tecla)) {
    // Before any key reached a box, Enter only counts as typed.
    if (TeclaPulsada) CmdBuscar_Click();
    TeclaPulsada = true;
    return true;
  }
  switch (tecla) {
    case Qt::Key_Up:
      CboCol->setFocus();
      return true;
    case Qt::Key_Down:
      grillaLista_->setFocus();
      return true;
    case Qt::Key_F2:
      ChkBus->setChecked(!ChkBus->isChecked());
      ChkBus_Click();
      return true;
    default:
      return false;
  }
}

bool VentanaListaReporte::TeclaGrilla(int tecla) {
  if (tecla == Qt::Key_F2) {
    EnfocarBusqueda();
    return true;
  }
  if (EsEnter(tecla)) {
    if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
    return true;
  }
  return false;
}

bool VentanaListaReporte::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = tecla->key();
    if (qobject_cast<QLineEdit*>(objeto)) {
      if (TeclaCajaBusqueda(codigo)) return true;
      // Any other key that puts a character in the box (Backspace and a
      // paste by keyboard included) counts as typed.
      if (!tecla->text().isEmpty() || codigo == Qt::Key_Backspace) TeclaPulsada = true;
      return false;
    }
    if (objeto == CboBus) {
      if (codigo == Qt::Key_Backspace) {
        CboCol->setFocus();
        return true;
      }
      if (EsEnter(codigo)) {
        grillaLista_->setFocus();
        return true;
      }
      return false;
    }
    if (objeto == CboCol && EsEnter(codigo)) {
      EnfocarBusqueda();
      return true;
    }
    if (objeto == grillaLista_) return TeclaGrilla(codigo);
    return false;
  }
  if (objeto == grillaLista_ && tipo == QEvent::FocusIn) {
    SeleccionarPrimeraFila(*grillaLista_);
    return false;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}

// ---- The date pickers ------------------------------------------------------------------------

void VentanaListaReporte::CrearFechasLista() {
  const auto fecha = [this](const char* nombre, int izquierda) {
    auto* selector = new QDateEdit(this);
    selector->setObjectName(QLatin1String(nombre));
    PrepararSelectorFecha(*selector);
    selector->setDateRange(QDate(2000, 1, 1), QDate(2050, 12, 31));
    selector->setGeometry(LugarTwips(izquierda, 450, 1800, 315));
    selector->hide();
    AlEvento(selector, QEvent::FocusIn, [this] { ColorearGrillaNormal(*grillaLista_); });
    AlPresionarTecla(selector, Qt::Key_Return, [this] {
      if (!ValidarPeriodo(*DtpIni, *DtpFin)) CmdBuscar_Click();
    });
    return selector;
  };
  DtpIni = fecha("DtpIni", 5790);
  DtpFin = fecha("DtpFin", 7650);
  setTabOrder(CboBus, DtpIni);
  setTabOrder(DtpIni, DtpFin);
  AlPresionarTecla(DtpIni, Qt::Key_Backspace, [this] { CboCol->setFocus(); });
  AlPresionarTecla(DtpFin, Qt::Key_Backspace, [this] { DtpIni->setFocus(); });
}
