#include "catalogos/FrmAdmRef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/DisenoAdmRef.h"
#include "exportar/Exportar.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

using referencias::ListaReferencia;

namespace {



const QString kTitulo = QStringLiteral("Administración > Referencias");
const QString kPre = QStringLiteral("Pre");
const QString kRel = QStringLiteral("Rel");

// Caption, banner picture and template of each window key.
struct Clave {
  const char* clave;
  const char* lista;  // caption after "Administración > Referencias > "
  const char* banner;
  const char* plantilla;  // the services keys choose theirs by the list kind
  ListaReferencia referencia;
};

constexpr Clave kClaves[] = {
    {"AdmRefMed", "Lista de Medicamentos Esenciales", "AdmRefMed", "AdmRefMed", ListaReferencia::Medicamentos},
    {"AdmRefIns", "Lista de Insumos Esenciales", "AdmRefIns", "AdmRefIns", ListaReferencia::Insumos},
    {"AdmRefRea", "Lista de Reactivos Esenciales", "AdmRefRea", "AdmRefRea", ListaReferencia::Reactivos},
    {"AdmRefPrs", "Lista de Servicios ", "AdmRefPrs", "AdmRefPre", ListaReferencia::Servicios},
    {"AdmRefPrp", "Lista de Servicios ", "AdmRefPrp", "AdmRefPrp", ListaReferencia::Servicios},
    {"AdmRefDia", "Lista de Diagnósticos", "AdmRefDia", "AdmRefDia", ListaReferencia::Diagnosticos},
    {"AdmRefPrg", "Lista de Programas de Salud", "AdmRefPrg", "AdmRefPrg", ListaReferencia::Programas},
    {"AdmRefBqs", "Lista de Botiquines", "AdmRefBqs", "AdmRefBqs", ListaReferencia::Botiquines},
    {"AdmRefEst", "Lista de Establecimientos de Salud", "AdmRefEst", "AdmRefEst", ListaReferencia::Establecimientos},
    {"AdmRefMun", "Lista de Municipios", "AdmRefMun", "AdmRefMun", ListaReferencia::Municipios},
    {"AdmRefCoo", "Lista de Coordinaciones de Red", "AdmRefCoo", "AdmRefCoo", ListaReferencia::Coordinaciones},
    {"AdmRefEqu", "Lista de Equivalencias", "AdmRefEqu", "AdmRefEqu", ListaReferencia::Equivalencias},
};

const Clave* BuscarClave(const QString& clave) {
  for (const Clave& c : kClaves) {
    if (clave == QLatin1String(c.clave)) return &c;
  }
  return nullptr;
}

bool EsServicios(const QString& clave) {
  return clave == QLatin1String("AdmRefPrs") || clave == QLatin1String("AdmRefPrp");
}

// A menu caption shows "&" only when doubled.
QString TextoMenu(const QString& texto) {
  QString t = texto;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A search box: any text but the quote characters.
QLineEdit* CajaBusqueda(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(QLatin1String(nombre));
  caja->setGeometry(lugar);
  InstalarFiltro(caja, TipoFiltro::Comillas);
  return caja;
}

bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }


}  // namespace

QWidget* FrmAdmRef::Abrir() { return AbrirVentanaUnica<FrmAdmRef>(); }

FrmAdmRef::FrmAdmRef(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmRef"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxRef);
  InstalarAyudaCeldas(VfxRef);
  Form_Load();
}

void FrmAdmRef::CrearControles() {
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

  VfxRef = new Grilla(this);
  VfxRef->setObjectName(QStringLiteral("VfxRef"));
  VfxRef->setGeometry(LugarTwips(75, 840, 15060, 7780));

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
  setTabOrder(ChkBus, VfxRef);
  setTabOrder(VfxRef, ChkAgr);
  setTabOrder(ChkAgr, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void FrmAdmRef::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRef::CmdNuevo_Click);
  connect(CmdBuscar, &QPushButton::clicked, this, &FrmAdmRef::CmdBuscar_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmAdmRef::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRef::CmdCancelar_Click);
  // The user's click stores the option; showing it (AplicarOpcionBusqueda)
  // does not.
  connect(ChkBus, &QCheckBox::clicked, this, &FrmAdmRef::ChkBus_Click);
  connect(ChkAgr, &QCheckBox::toggled, this, &FrmAdmRef::ChkAgr_Click);
  // A column chosen by the user or by "&Nuevo"; emptying the combo leaves
  // the search boxes as they were.
  connect(CboCol, &QComboBox::currentIndexChanged, this, [this](int indice) {
    if (indice >= 0) CboCol_Click();
  });
  connect(CboBus, &QComboBox::activated, this, [this](int indice) {
    if (!CboBus->itemText(indice).isEmpty()) CmdBuscar_Click();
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
    AlEvento(control, QEvent::FocusIn, [this] { ColorearGrillaNormal(*VfxRef); });
  }
  CboCol->installEventFilter(this);
  CboBus->installEventFilter(this);
  VfxRef->installEventFilter(this);

  AlEvento(CmdBuscar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdBuscar, QStringLiteral("BUS")); });
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

void FrmAdmRef::Form_Load() {
  setWindowTitle(kTitulo);
  if (const Clave* c = BuscarClave(OpcionVentana)) {
    QString lista = QString::fromUtf8(c->lista);
    QString banner = QString::fromUtf8(c->banner);
    if (OpcionVentana == QLatin1String("AdmRefPrs")) {
      lista += FinanciamientoS;
      if (FinanciamientoS == QStringLiteral("Ley Nº 475"))
        banner += QStringLiteral("L475");
      else if (FinanciamientoS == QLatin1String("SUS"))
        banner += QStringLiteral("SUS");
    } else if (OpcionVentana == QLatin1String("AdmRefPrp")) {
      lista += FinanciamientoP;
    }
    setWindowTitle(kTitulo + QStringLiteral(" > ") + lista);
    BannerVentana = QStringLiteral("\\Imagenes\\") + banner + QStringLiteral(".jpg");
    // The installation's own picture when it has one, else the program's;
    // none at all leaves the banner empty.
    const QString archivo = banner + QStringLiteral(".jpg");
    const QString propia = plataforma::RutaAplicacion(QStringLiteral("Imagenes/") + archivo);
    QPixmap imagen(QFile::exists(propia) ? propia : QStringLiteral(":/recursos/Imagenes/") + archivo);
    if (!imagen.isNull()) PicTit->setPixmap(imagen);
  }

  ColorearBusqueda(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxRef);
  VentanaBloqueada = true;

  // The locked state.
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  ChkAgr->hide();
  HabilitarBusqueda(false);
  HabilitarOpcionesBusqueda(false);
  VfxRef->setEnabled(false);
  CmdBuscar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// ---- The four procedures of the search controls --------------------------------------------------

void FrmAdmRef::LimpiarBusqueda() {
  CboCol->clear();
  CboBus->clear();
  for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) caja->clear();
}

void FrmAdmRef::ColorearBusqueda(ColorVb color) {
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    PintarFondo(control, color);
  }
}

void FrmAdmRef::HabilitarBusqueda(bool habilitar) {
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    control->setEnabled(habilitar);
  }
}

void FrmAdmRef::HabilitarOpcionesBusqueda(bool habilitar) {
  ChkBus->setEnabled(habilitar);
  ChkAgr->setEnabled(habilitar);
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

QPoint FrmAdmRef::PosicionMenu(int elementos) const {
  const int arriba = CalcularPosicionMenu(CmdNuevo->y() * 15, elementos);
  return mapToGlobal(QPoint(CmdNuevo->x(), Pixeles(arriba)));
}

void FrmAdmRef::CmdNuevo_Click() {
  // The popup window loads its programme items by the current key.
  OpcionActual = OpcionVentana;
  if (!AbrirBaseLocal()) return;
  try {
    if (OpcionVentana == QLatin1String("AdmRefPrs")) {
      ElegirClaseServicios(true);
      if (OpcionMenu != kPre && OpcionMenu != kRel) return SalidaTemprana();
      claseServicios_ = OpcionMenu;
      programa_ = 0;
      CargarLista(OpcionMenu == kPre ? ListaReferencia::Servicios : ListaReferencia::ServiciosRelacionados, 1, 0);
    } else if (OpcionVentana == QLatin1String("AdmRefPrp")) {
      if (ContarProgramas(QStringLiteral("Pre"), false) == 0) return SalidaTemprana();
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
      plataforma::MostrarMenu(menus.MnuPrg(), PosicionMenu(NumeroProgramas));
      menus.CerrarMenu();
      if (CodigoMenu == 0) return SalidaTemprana();
      IdPrograma = CodigoMenu;
      const int programa = IdPrograma;
      const QString siglas = NombrePrograma;
      ElegirClaseServicios(false);
      if (OpcionMenu != kPre && OpcionMenu != kRel) return SalidaTemprana();
      setWindowTitle(kTitulo + QStringLiteral(" > Lista de Servicios ") + FinanciamientoP + QStringLiteral(" - ") +
                     siglas);
      claseServicios_ = OpcionMenu;
      programa_ = programa;
      CargarLista(OpcionMenu == kPre ? ListaReferencia::Servicios : ListaReferencia::ServiciosRelacionados, 2,
                  programa);
    } else if (const Clave* c = BuscarClave(OpcionVentana)) {
      CargarLista(c->referencia);
    } else {
      CerrarConexion();
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
  }
}

void FrmAdmRef::ElegirClaseServicios(bool fuenteS) {
  ContextoMenu = QStringLiteral("Boton");
  FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
  QMenu* menu = menus.MnuPre();
  if (fuenteS) {
    menus.Elemento(QStringLiteral("MnuPreLip"))->setVisible(false);
    menus.Elemento(QStringLiteral("MnuPrePrp"))->setVisible(false);
  } else {
    menus.Elemento(QStringLiteral("MnuPreLis"))->setVisible(false);
    menus.Elemento(QStringLiteral("MnuPrePre"))->setVisible(false);
    const QString servicios = QStringLiteral("Servicios ") + TextoMenu(NombrePrograma);
    menus.Elemento(QStringLiteral("MnuPreLip"))->setText(servicios);
    menus.Elemento(QStringLiteral("MnuPrePrp"))->setText(servicios + QStringLiteral(" Relacionados"));
  }
  plataforma::MostrarMenu(menu, PosicionMenu(2));
  menus.CerrarMenu();
}

void FrmAdmRef::SalidaTemprana() {
  CerrarConexion();
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

void FrmAdmRef::CargarLista(ListaReferencia lista, int fuente, int programa) {
  CargarOpcionesCombo(*CboCol, int(referencias::ColumnasBusqueda(lista, fuente).size()),
                      referencias::ColumnasBusqueda(lista, fuente), 1);
  LimpiarGrilla(*VfxRef, true);
  MostrarLista(lista, false, fuente, programa);
  if (lista == ListaReferencia::ServiciosRelacionados) ChkAgr->setVisible(true);
  EntrarEstadoCargado();
}

void FrmAdmRef::EntrarEstadoCargado() {
  CerrarConexion();
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  ColorearGrillaNormal(*VfxRef);
  ColorearBusqueda(colores::Blanco);
  VentanaBloqueada = false;
  HabilitarBusqueda(true);
  HabilitarOpcionesBusqueda(true);
  VfxRef->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

// ---- The lists ----------------------------------------------------------------------------------

bool FrmAdmRef::ListaActual(ListaReferencia* lista, int* fuente, int* programa) const {
  const Clave* c = BuscarClave(OpcionVentana);
  if (!c) return false;
  *fuente = 0;
  *programa = 0;
  *lista = c->referencia;
  if (!EsServicios(OpcionVentana)) return true;
  if (claseServicios_ != kPre && claseServicios_ != kRel) return false;
  *lista = claseServicios_ == kPre ? ListaReferencia::Servicios : ListaReferencia::ServiciosRelacionados;
  *fuente = OpcionVentana == QLatin1String("AdmRefPrs") ? 1 : 2;
  *programa = *fuente == 1 ? 0 : programa_;
  return true;
}

void FrmAdmRef::Configurar(ListaReferencia lista) {
  const referencias::FormatoLista& f = referencias::Formato(lista);
  VfxRef->clearSpans();
  TitularGrilla(*VfxRef, f.columnas, f.titulos);
  DimensionarGrilla(*VfxRef, f.columnas, f.anchos);
}

void FrmAdmRef::Listar(ListaReferencia lista, bool busqueda, int fuente, int programa) {
  const referencias::FormatoLista& f = referencias::Formato(lista);
  const referencias::Busqueda datos = BusquedaActual();
  const referencias::ConsultaReferencia consulta =
      referencias::ArmarConsulta(lista, busqueda ? &datos : nullptr, fuente, programa);
  ConsultaLista = consulta.sql;
  ValoresLista = consulta.valores;
  CargarGrilla(*VfxRef, consulta.sql, f.columnas, busqueda ? f.mensajeBusqueda : f.mensajeInicial,
               busqueda ? f.preguntarBusqueda : true, consulta.valores);
  AplicarAgrupacion();
}

void FrmAdmRef::MostrarLista(ListaReferencia lista, bool busqueda, int fuente, int programa) {
  switch (lista) {
    case ListaReferencia::Medicamentos:
      ConfigurarGrillaMedicamentos();
      return ListarMedicamentos(busqueda);
    case ListaReferencia::Insumos:
      ConfigurarGrillaInsumos();
      return ListarInsumos(busqueda);
    case ListaReferencia::Reactivos:
      ConfigurarGrillaReactivos();
      return ListarReactivos(busqueda);
    case ListaReferencia::Servicios:
      ConfigurarGrillaServicios();
      return ListarServicios(fuente, programa, busqueda);
    case ListaReferencia::ServiciosRelacionados:
      ConfigurarGrillaServiciosRelacionados();
      return ListarServiciosRelacionados(fuente, programa, busqueda);
    case ListaReferencia::Diagnosticos:
      ConfigurarGrillaDiagnosticos();
      return ListarDiagnosticos(busqueda);
    case ListaReferencia::Programas:
      ConfigurarGrillaProgramas();
      return ListarProgramas(busqueda);
    case ListaReferencia::Botiquines:
      ConfigurarGrillaBotiquines();
      return ListarBotiquines(busqueda);
    case ListaReferencia::Establecimientos:
      ConfigurarGrillaEstablecimientos();
      return ListarEstablecimientos(busqueda);
    case ListaReferencia::Municipios:
      ConfigurarGrillaMunicipios();
      return ListarMunicipios(busqueda);
    case ListaReferencia::Coordinaciones:
      ConfigurarGrillaCoordinaciones();
      return ListarCoordinaciones(busqueda);
    case ListaReferencia::Equivalencias:
      ConfigurarGrillaEquivalencias();
      return ListarEquivalencias(busqueda);
  }
}

void FrmAdmRef::ConfigurarGrillaMedicamentos() { Configurar(ListaReferencia::Medicamentos); }
void FrmAdmRef::ConfigurarGrillaInsumos() { Configurar(ListaReferencia::Insumos); }
void FrmAdmRef::ConfigurarGrillaReactivos() { Configurar(ListaReferencia::Reactivos); }
void FrmAdmRef::ConfigurarGrillaServicios() { Configurar(ListaReferencia::Servicios); }
void FrmAdmRef::ConfigurarGrillaServiciosRelacionados() { Configurar(ListaReferencia::ServiciosRelacionados); }
void FrmAdmRef::ConfigurarGrillaDiagnosticos() { Configurar(ListaReferencia::Diagnosticos); }
void FrmAdmRef::ConfigurarGrillaProgramas() { Configurar(ListaReferencia::Programas); }
void FrmAdmRef::ConfigurarGrillaBotiquines() { Configurar(ListaReferencia::Botiquines); }
void FrmAdmRef::ConfigurarGrillaEstablecimientos() { Configurar(ListaReferencia::Establecimientos); }
void FrmAdmRef::ConfigurarGrillaMunicipios() { Configurar(ListaReferencia::Municipios); }
void FrmAdmRef::ConfigurarGrillaCoordinaciones() { Configurar(ListaReferencia::Coordinaciones); }
void FrmAdmRef::ConfigurarGrillaEquivalencias() { Configurar(ListaReferencia::Equivalencias); }

void FrmAdmRef::ListarMedicamentos(bool busqueda) { Listar(ListaReferencia::Medicamentos, busqueda); }
void FrmAdmRef::ListarInsumos(bool busqueda) { Listar(ListaReferencia::Insumos, busqueda); }
void FrmAdmRef::ListarReactivos(bool busqueda) { Listar(ListaReferencia::Reactivos, busqueda); }
void FrmAdmRef::ListarServicios(int fuente, int programa, bool busqueda) {
  Listar(ListaReferencia::Servicios, busqueda, fuente, programa);
}
void FrmAdmRef::ListarServiciosRelacionados(int fuente, int programa, bool busqueda) {
  Listar(ListaReferencia::ServiciosRelacionados, busqueda, fuente, programa);
}
void FrmAdmRef::ListarDiagnosticos(bool busqueda) { Listar(ListaReferencia::Diagnosticos, busqueda); }
void FrmAdmRef::ListarProgramas(bool busqueda) { Listar(ListaReferencia::Programas, busqueda); }
void FrmAdmRef::ListarBotiquines(bool busqueda) { Listar(ListaReferencia::Botiquines, busqueda); }
void FrmAdmRef::ListarEstablecimientos(bool busqueda) { Listar(ListaReferencia::Establecimientos, busqueda); }
void FrmAdmRef::ListarMunicipios(bool busqueda) { Listar(ListaReferencia::Municipios, busqueda); }
void FrmAdmRef::ListarCoordinaciones(bool busqueda) { Listar(ListaReferencia::Coordinaciones, busqueda); }
void FrmAdmRef::ListarEquivalencias(bool busqueda) { Listar(ListaReferencia::Equivalencias, busqueda); }

referencias::Busqueda FrmAdmRef::BusquedaActual() const {
  referencias::Busqueda b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
  if (CboBus->currentIndex() >= 0) b.monitoreo = CboBus->currentData().toLongLong();
  return b;
}

// ---- The search ---------------------------------------------------------------------------------

void FrmAdmRef::CboCol_Click() {
  const QString columna = CboCol->currentText();
  switch (referencias::CajasDeColumna(columna)) {
    case referencias::CajasBusqueda::Monitoreos:
      CboBus->show();
      for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) caja->hide();
      try {
        CargarMonitoreosCombo(*CboBus, referencias::TipoMonitoreo(columna), true);
      } catch (const ErrorBaseDatos& e) {
        MostrarErrorBase(e);
      }
      break;
    case referencias::CajasBusqueda::Tres:
      for (QLineEdit* caja : {TxtBu1, TxtBu2, TxtBu3}) caja->show();
      TxtBus->hide();
      CboBus->hide();
      break;
    case referencias::CajasBusqueda::Una:
      TxtBus->show();
      for (QWidget* control : {static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2),
                               static_cast<QWidget*>(TxtBu3), static_cast<QWidget*>(CboBus)}) {
        control->hide();
      }
      break;
  }
}

void FrmAdmRef::CmdBuscar_Click() {
  ListaReferencia lista;
  int fuente = 0;
  int programa = 0;
  if (!ListaActual(&lista, &fuente, &programa)) return;
  // A monitoring column narrows by the chosen group: without one there is
  // nothing to search by.
  if (referencias::TipoMonitoreo(CboCol->currentText()) != 0 && CboBus->currentIndex() < 0) {
    MostrarAdvertencia(QStringLiteral("Seleccione un grupo de monitoreo."));
    if (CboBus->isEnabled()) CboBus->setFocus();
    return;
  }
  if (!AbrirBaseLocal()) return;
  try {
    MostrarLista(lista, true, fuente, programa);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  CerrarConexion();
}

void FrmAdmRef::ChkBus_Click() {
  // Before a list is loaded the click stores nothing.
  if (CboCol->count() < 1) return;
  if (!AbrirBaseLocal()) return;
  try {
    GuardarOpcionBusqueda(ChkBus->isChecked() ? 1 : 0, CmdBuscar, TxtBus);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  CerrarConexion();
}

// ---- Grouping ------------------------------------------------------------------------------------

void FrmAdmRef::ChkAgr_Click() { AplicarAgrupacion(); }

void FrmAdmRef::AplicarAgrupacion() { AgruparColumnasGrilla(*VfxRef, 3, ChkAgr->isChecked()); }

// ---- Printing and cancelling -----------------------------------------------------------------------

QString FrmAdmRef::PlantillaLista() const {
  const Clave* c = BuscarClave(OpcionVentana);
  if (!c) return QString();
  QString nombre = QString::fromUtf8(c->plantilla);
  if (EsServicios(OpcionVentana)) {
    if (claseServicios_ == kRel)
      nombre += QStringLiteral("Rel");
    else if (claseServicios_ != kPre)
      return QString();
  }
  return QStringLiteral("\\Reportes\\") + nombre + QStringLiteral(".kvx");
}

void FrmAdmRef::CmdImprimir_Click() {
  if (ValidarGrillaVacia(*VfxRef)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  const QString plantilla = PlantillaLista();
  if (!plantilla.isEmpty() && AbrirBaseLocal()) {
    exportar::RegistrarDisenoAdmRef();
    ExportarConsultaExcel(ConsultaLista, ValoresLista, plantilla, 6, true, true, QStringLiteral("AdmRef"), false);
    CerrarConexion();
  }
  unsetCursor();
  setEnabled(true);
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmAdmRef::CmdCancelar_Click() {
  if (!VentanaBloqueada) {
    TeclaPulsada = false;
    LimpiarBusqueda();
    ChkAgr->setChecked(false);
    LimpiarGrilla(*VfxRef, false);
    ColorearBusqueda(colores::SombraBoton);
    ColorearGrillaBloqueada(*VfxRef);
    VentanaBloqueada = true;
    ChkAgr->hide();
    HabilitarBusqueda(false);
    HabilitarOpcionesBusqueda(false);
    VfxRef->setEnabled(false);
    CmdBuscar->setEnabled(false);
    CmdImprimir->setEnabled(false);
    CmdNuevo->setEnabled(true);
    return;
  }
  CerrarConPerfilMenu();
}

// ---- Keys and focus --------------------------------------------------------------

bool FrmAdmRef::TeclaCajaBusqueda(int tecla) {
  if (EsEnter(tecla)) {
    // The first Enter only counts as a key typed.
    if (TeclaPulsada) CmdBuscar_Click();
    TeclaPulsada = true;
    return true;
  }
  switch (tecla) {
    case Qt::Key_Up:
      CboCol->setFocus();
      return true;
    case Qt::Key_Down:
      VfxRef->setFocus();
      return true;
    case Qt::Key_F2:
      ChkBus->setChecked(!ChkBus->isChecked());
      ChkBus_Click();
      return true;
    default:
      return false;
  }
}

bool FrmAdmRef::TeclaGrilla(int tecla) {
  // Only while the grid shows its active selection.
  if (VfxRef->BackColorSel() != colores::GrisClaro) return false;
  if (tecla == Qt::Key_F2) {
    if (TxtBus->isVisibleTo(this))
      TxtBus->setFocus();
    else if (TxtBu1->isVisibleTo(this))
      TxtBu1->setFocus();
    return true;
  }
  if (EsEnter(tecla)) {
    if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
    return true;
  }
  return false;
}

bool FrmAdmRef::eventFilter(QObject* objeto, QEvent* evento) {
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
        VfxRef->setFocus();
        return true;
      }
      return false;
    }
    if (objeto == CboCol && EsEnter(codigo)) {
      if (TxtBus->isVisibleTo(this))
        TxtBus->setFocus();
      else if (TxtBu1->isVisibleTo(this))
        TxtBu1->setFocus();
      else if (CboBus->isVisibleTo(this))
        CboBus->setFocus();
      return true;
    }
    if (objeto == VfxRef) return TeclaGrilla(codigo);
    return false;
  }
  if (objeto == VfxRef && tipo == QEvent::FocusIn) {
    SeleccionarPrimeraFila(*VfxRef);
    return false;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
