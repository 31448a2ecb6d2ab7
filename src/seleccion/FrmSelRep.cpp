#include "seleccion/FrmSelRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

using seleccion::ListaSeleccion;

namespace seleccion {

// One kind of list of a window key: the popup's choice that selects it, the
// caption and banner "&Nuevo" gives it, and the template and report key it
// prints with.
struct ClaseReporte {
  const char* clave;
  const char* opcion;  // OpcionMenu after the popup; "" for the keys without one
  ListaSeleccion lista;
  const char* titulo;  // after "Selección > Reportes > "; "" leaves the caption of the load
  const char* banner;  // "" leaves the banner of the load
  const char* plantilla;
  const char* reporte;
};

}  // namespace seleccion

namespace {

using seleccion::ClaseReporte;

const QString kTitulo = QStringLiteral("Selección > Reportes");
const QString kSum = QStringLiteral("SelRepSum");
const QString kPrs = QStringLiteral("SelRepPrs");
const QString kPrp = QStringLiteral("SelRepPrp");
const QString kPrg = QStringLiteral("SelRepPrg");
const QString kBqs = QStringLiteral("SelRepBqs");

// The programme's services name the source and the programme after the
// title of the kind.
constexpr ClaseReporte kClases[] = {
    {"SelRepSum", "Suministros", ListaSeleccion::Suministros, "Lista de Selección de Suministros", "SelRepSum",
     "SelRepSum", "SelRep"},
    {"SelRepSum", "Medicamentos", ListaSeleccion::Medicamentos, "Lista de Selección de Medicamentos", "SelRepMed",
     "SelRepMed", "SelRep"},
    {"SelRepSum", "Insumos", ListaSeleccion::Insumos, "Lista de Selección de Insumos", "SelRepIns", "SelRepIns",
     "SelRep"},
    {"SelRepSum", "Reactivos", ListaSeleccion::Reactivos, "Lista de Selección de Reactivos", "SelRepRea", "SelRepRea",
     "SelRep"},
    {"SelRepPrs", "Pre", ListaSeleccion::Servicios, "", "", "SelRepPre", "SelRep"},
    {"SelRepPrs", "Rel", ListaSeleccion::ServiciosRelacionados, "", "", "SelRepPreRel", "SelRepRel"},
    {"SelRepPrp", "Pre", ListaSeleccion::Servicios, "Lista de Selección de Servicios ", "", "SelRepPrp", "SelRep"},
    {"SelRepPrp", "Rel", ListaSeleccion::ServiciosRelacionados, "Lista de de Selección de Servicios ", "",
     "SelRepPrpRel", "SelRepRel"},
    {"SelRepPrg", "", ListaSeleccion::Programas, "", "", "SelRepPrg", "SelRep"},
    {"SelRepBqs", "", ListaSeleccion::Botiquines, "", "", "SelRepBqs", "SelRep"},
};

const ClaseReporte* BuscarClase(const QString& clave, const QString& opcion) {
  for (const ClaseReporte& c : kClases) {
    if (clave == QLatin1String(c.clave) && opcion == QString::fromUtf8(c.opcion)) return &c;
  }
  return nullptr;
}

// The kind of classification marks of the key: supplies or services.
QString TipoMarcas(const QString& clave) {
  if (clave == kSum) return QStringLiteral("SUM");
  if (clave == kPrs || clave == kPrp) return QStringLiteral("PRE");
  return QString();
}

// Classification keys lie below this number; the monitoring lists, which
// share the combo with them, from it on.
constexpr long long kPrimerMonitoreo = 100;

// A menu caption shows "&" only when doubled.
QString TextoMenu(const QString& texto) {
  QString t = texto;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A search box: any text but the quote characters, in capitals.
QLineEdit* CajaBusqueda(QWidget* padre, const char* nombre, const QRect& lugar) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(QLatin1String(nombre));
  caja->setGeometry(lugar);
  InstalarFiltro(caja, TipoFiltro::Comillas);
  return caja;
}

bool EsEnter(int tecla) { return tecla == Qt::Key_Return || tecla == Qt::Key_Enter; }

}  // namespace

QWidget* FrmSelRep::Abrir() { return AbrirVentanaUnica<FrmSelRep>(); }

FrmSelRep::FrmSelRep(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmSelRep"));
  // 15300 × 9890 twips with its frame.
  resize(Pixeles(15210), Pixeles(9420));
  CrearControles();
  ConectarControles();
  InstalarColoresFocoHijos();
  InstalarMenuGrilla(VfxRep);
  InstalarAyudaCeldas(VfxRep);
  Form_Load();
}

void FrmSelRep::CrearControles() {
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

  VfxRep = new Grilla(this);
  VfxRep->setObjectName(QStringLiteral("VfxRep"));
  VfxRep->setGeometry(LugarTwips(75, 840, 15060, 7780));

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
  setTabOrder(ChkBus, VfxRep);
  setTabOrder(VfxRep, ChkAgr);
  setTabOrder(ChkAgr, CmdImprimir);
  setTabOrder(CmdImprimir, CmdNuevo);
  setTabOrder(CmdNuevo, CmdCancelar);
}

void FrmSelRep::ConectarControles() {
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmSelRep::CmdNuevo_Click);
  connect(CmdBuscar, &QPushButton::clicked, this, &FrmSelRep::CmdBuscar_Click);
  connect(CmdImprimir, &QPushButton::clicked, this, &FrmSelRep::CmdImprimir_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmSelRep::CmdCancelar_Click);
  // The user's click stores the option; showing it (AplicarOpcionBusqueda)
  // does not.
  connect(ChkBus, &QCheckBox::clicked, this, &FrmSelRep::ChkBus_Click);
  connect(ChkAgr, &QCheckBox::toggled, this, &FrmSelRep::ChkAgr_Click);
  // A column chosen by the user or by "&Nuevo"; emptying the combo leaves
  // the search controls as they were.
  connect(CboCol, &QComboBox::currentIndexChanged, this, [this](int indice) {
    if (indice >= 0) CboCol_Click();
  });
  connect(CboBus, &QComboBox::activated, this, &FrmSelRep::CboBus_Click);

  for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) {
    caja->installEventFilter(this);
    // With the option on, every change the user makes searches again.
    connect(caja, &QLineEdit::textChanged, this, [this] {
      if (TextoEscrito && ChkBus->isChecked()) CmdBuscar_Click();
    });
  }
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    AlEvento(control, QEvent::FocusIn, [this] { ColorearGrillaNormal(*VfxRep); });
  }
  CboCol->installEventFilter(this);
  CboBus->installEventFilter(this);
  VfxRep->installEventFilter(this);

  AlEvento(CmdBuscar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdBuscar, QStringLiteral("BUS")); });
  AlEvento(CmdImprimir, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdImprimir, QStringLiteral("IM1")); });
  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU4")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
}

void FrmSelRep::MostrarBanner(const QString& nombre) {
  BannerVentana = QStringLiteral("\\Imagenes\\") + nombre + QStringLiteral(".jpg");
  // The installation's own picture when it has one, else the program's;
  // none at all leaves the banner empty.
  const QString archivo = nombre + QStringLiteral(".jpg");
  const QString propia = plataforma::RutaAplicacion(QStringLiteral("Imagenes/") + archivo);
  const QPixmap imagen(QFile::exists(propia) ? propia : QStringLiteral(":/recursos/Imagenes/") + archivo);
  if (imagen.isNull())
    PicTit->clear();
  else
    PicTit->setPixmap(imagen);
}

void FrmSelRep::Form_Load() {
  setWindowTitle(kTitulo);
  QString lista;
  QString banner = OpcionVentana;
  if (OpcionVentana == kSum) {
    lista = QStringLiteral("Lista de Selección de Suministros");
  } else if (OpcionVentana == kPrs) {
    lista = QStringLiteral("Lista de Selección de Servicios ") + FinanciamientoS;
    if (FinanciamientoS == QStringLiteral("Ley Nº 475"))
      banner += QStringLiteral("L475");
    else if (FinanciamientoS == QLatin1String("SUS"))
      banner += QStringLiteral("SUS");
  } else if (OpcionVentana == kPrp) {
    lista = QStringLiteral("Lista de Selección de Servicios ") + FinanciamientoP;
  } else if (OpcionVentana == kPrg) {
    lista = QStringLiteral("Lista de Selección de Programas de Salud");
  } else if (OpcionVentana == kBqs) {
    lista = QStringLiteral("Lista de Selección de Botiquines");
  }
  if (!lista.isEmpty()) {
    setWindowTitle(kTitulo + QStringLiteral(" > ") + lista);
    MostrarBanner(banner);
  }

  ColorearBusqueda(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxRep);
  VentanaBloqueada = true;

  // The locked state.
  TxtBu1->hide();
  TxtBu2->hide();
  TxtBu3->hide();
  CboBus->hide();
  ChkAgr->hide();
  HabilitarBusqueda(false);
  HabilitarOpciones(false);
  VfxRep->setEnabled(false);
  CmdBuscar->setEnabled(false);
  CmdImprimir->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// ---- The four routines of the search controls ---------------------------------------------------

void FrmSelRep::LimpiarBusqueda() {
  CboCol->clear();
  CboBus->clear();
  for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) caja->clear();
}

void FrmSelRep::ColorearBusqueda(ColorVb color) {
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    PintarFondo(control, color);
  }
}

void FrmSelRep::HabilitarBusqueda(bool habilitar) {
  for (QWidget* control :
       {static_cast<QWidget*>(CboCol), static_cast<QWidget*>(CboBus), static_cast<QWidget*>(TxtBus),
        static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2), static_cast<QWidget*>(TxtBu3)}) {
    control->setEnabled(habilitar);
  }
}

void FrmSelRep::HabilitarOpciones(bool habilitar) {
  ChkBus->setEnabled(habilitar);
  ChkAgr->setEnabled(habilitar);
}

// ---- "&Nuevo" ----------------------------------------------------------------------------------

QString FrmSelRep::ClaseLista() const { return clase_ ? QString::fromUtf8(clase_->opcion) : QString(); }

QPoint FrmSelRep::PosicionMenu(int elementos) const {
  const int arriba = CalcularPosicionMenu(CmdNuevo->y() * 15, elementos);
  return mapToGlobal(QPoint(CmdNuevo->x(), Pixeles(arriba)));
}

void FrmSelRep::CmdNuevo_Click() {
  // The popup windows read the key of the window that pops them.
  OpcionActual = OpcionVentana;
  if (!AbrirBaseLocal()) return;
  try {
    QString opcion;
    int programa = 0;
    QString siglas;
    if (OpcionVentana == kSum) {
      FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
      FrmOtrMnuFij::MostrarEnBoton(menus.MnuNoe(), CmdNuevo);
      menus.CerrarMenu();
      opcion = OpcionMenu;
    } else if (OpcionVentana == kPrs) {
      ElegirClaseServicios(true, QString());
      opcion = OpcionMenu;
    } else if (OpcionVentana == kPrp) {
      if (ContarProgramas(QStringLiteral("Pre"), false) == 0) return Abandonar();
      ContextoMenu = QStringLiteral("Boton");
      FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
      plataforma::MostrarMenu(menus.MnuPrg(), PosicionMenu(NumeroProgramas));
      menus.CerrarMenu();
      if (CodigoMenu == 0) return Abandonar();
      IdPrograma = CodigoMenu;
      programa = IdPrograma;
      siglas = NombrePrograma;
      ElegirClaseServicios(false, siglas);
      opcion = OpcionMenu;
    } else if (OpcionVentana != kPrg && OpcionVentana != kBqs) {
      CerrarConexion();
      return;
    }
    const ClaseReporte* clase = BuscarClase(OpcionVentana, opcion);
    if (!clase) return Abandonar();
    clase_ = clase;
    programa_ = programa;
    siglasPrograma_ = siglas;
    CargarClase(*clase);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
  }
}

void FrmSelRep::ElegirClaseServicios(bool fuenteS, const QString& siglas) {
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

void FrmSelRep::Abandonar() {
  CerrarConexion();
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

void FrmSelRep::CargarClase(const ClaseReporte& clase) {
  const QString titulo = QString::fromUtf8(clase.titulo);
  if (OpcionVentana == kPrp) {
    setWindowTitle(kTitulo + QStringLiteral(" > ") + titulo + FinanciamientoP + QStringLiteral(" (") +
                   siglasPrograma_ + QLatin1Char(')'));
  } else if (!titulo.isEmpty()) {
    setWindowTitle(kTitulo + QStringLiteral(" > ") + titulo);
  }
  if (*clase.banner) MostrarBanner(QString::fromUtf8(clase.banner));

  const seleccion::ColumnasBusquedaSeleccion columnas = seleccion::ColumnasBusqueda(clase.lista);
  CargarOpcionesCombo(*CboCol, int(columnas.columnas.size()), columnas.columnas, columnas.preseleccionada);
  LimpiarGrilla(*VfxRep, true);
  MostrarLista(false);
  if (clase.lista == ListaSeleccion::ServiciosRelacionados) ChkAgr->setVisible(true);
  EntrarEstadoAbierto();
}

void FrmSelRep::EntrarEstadoAbierto() {
  CerrarConexion();
  AplicarOpcionBusqueda(*ChkBus, *CmdBuscar);
  ColorearGrillaNormal(*VfxRep);
  ColorearBusqueda(colores::Blanco);
  VentanaBloqueada = false;
  HabilitarBusqueda(true);
  HabilitarOpciones(true);
  VfxRep->setEnabled(true);
  CmdImprimir->setEnabled(true);
  CmdNuevo->setEnabled(false);
}

// ---- The lists ----------------------------------------------------------------------------------

void FrmSelRep::MostrarLista(bool busqueda) {
  if (!clase_) return;
  const int fuente = OpcionVentana == kPrp ? 2 : 1;
  const int programa = OpcionVentana == kPrp ? programa_ : 0;
  switch (clase_->lista) {
    case ListaSeleccion::Suministros:
      TitularGrillaSuministros();
      return ListarSeleccionSuministros(busqueda);
    case ListaSeleccion::Medicamentos:
      TitularGrillaMedicamentos();
      return ListarSeleccionMedicamentos(busqueda);
    case ListaSeleccion::Insumos:
      TitularGrillaInsumos();
      return ListarSeleccionInsumos(busqueda);
    case ListaSeleccion::Reactivos:
      TitularGrillaReactivos();
      return ListarSeleccionReactivos(busqueda);
    case ListaSeleccion::Servicios:
      TitularGrillaServicios();
      return ListarSeleccionServicios(fuente, programa, busqueda);
    case ListaSeleccion::ServiciosRelacionados:
      TitularGrillaServiciosRelacionados();
      return ListarServiciosRelacionados(fuente, programa, busqueda);
    case ListaSeleccion::Programas:
      TitularGrillaProgramas();
      return ListarSeleccionProgramas(busqueda);
    case ListaSeleccion::Botiquines:
      TitularGrillaBotiquines();
      return ListarSeleccionBotiquines(busqueda);
  }
}

void FrmSelRep::Titular(ListaSeleccion lista) {
  const seleccion::FormatoListaSeleccion& f = seleccion::FormatoSeleccion(lista);
  VfxRep->clearSpans();
  TitularGrilla(*VfxRep, f.columnas, f.titulos);
  DimensionarGrilla(*VfxRep, f.columnas, f.anchos);
}

void FrmSelRep::Listar(ListaSeleccion lista, bool busqueda, int fuente, int programa) {
  const seleccion::FormatoListaSeleccion& f = seleccion::FormatoSeleccion(lista);
  const seleccion::BusquedaSeleccion datos = BusquedaActual();
  const seleccion::ConsultaSeleccion consulta =
      seleccion::ArmarConsultaSeleccion(lista, busqueda ? &datos : nullptr, fuente, programa);
  ConsultaActual = consulta.sql;
  ValoresConsulta = consulta.valores;
  CargarGrilla(*VfxRep, consulta.sql, f.columnasDatos, busqueda ? f.mensajeBusqueda : f.mensajeInicial, true,
               consulta.valores);
  AplicarAgrupacion();
}

void FrmSelRep::TitularGrillaSuministros() { Titular(ListaSeleccion::Suministros); }
void FrmSelRep::TitularGrillaMedicamentos() { Titular(ListaSeleccion::Medicamentos); }
void FrmSelRep::TitularGrillaInsumos() { Titular(ListaSeleccion::Insumos); }
void FrmSelRep::TitularGrillaReactivos() { Titular(ListaSeleccion::Reactivos); }
void FrmSelRep::TitularGrillaServicios() { Titular(ListaSeleccion::Servicios); }
void FrmSelRep::TitularGrillaServiciosRelacionados() { Titular(ListaSeleccion::ServiciosRelacionados); }
void FrmSelRep::TitularGrillaProgramas() { Titular(ListaSeleccion::Programas); }
void FrmSelRep::TitularGrillaBotiquines() { Titular(ListaSeleccion::Botiquines); }

void FrmSelRep::ListarSeleccionSuministros(bool busqueda) { Listar(ListaSeleccion::Suministros, busqueda); }
void FrmSelRep::ListarSeleccionMedicamentos(bool busqueda) { Listar(ListaSeleccion::Medicamentos, busqueda); }
void FrmSelRep::ListarSeleccionInsumos(bool busqueda) { Listar(ListaSeleccion::Insumos, busqueda); }
void FrmSelRep::ListarSeleccionReactivos(bool busqueda) { Listar(ListaSeleccion::Reactivos, busqueda); }
void FrmSelRep::ListarSeleccionServicios(int fuente, int programa, bool busqueda) {
  Listar(ListaSeleccion::Servicios, busqueda, fuente, programa);
}
void FrmSelRep::ListarServiciosRelacionados(int fuente, int programa, bool busqueda) {
  Listar(ListaSeleccion::ServiciosRelacionados, busqueda, fuente, programa);
}
void FrmSelRep::ListarSeleccionProgramas(bool busqueda) { Listar(ListaSeleccion::Programas, busqueda); }
void FrmSelRep::ListarSeleccionBotiquines(bool busqueda) { Listar(ListaSeleccion::Botiquines, busqueda); }

seleccion::BusquedaSeleccion FrmSelRep::BusquedaActual() const {
  seleccion::BusquedaSeleccion b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  b.mientrasEscribe = ChkBus->isChecked();
  return b;
}

// ---- The search ---------------------------------------------------------------------------------

void FrmSelRep::CboCol_Click() {
  const QString columna = CboCol->currentText();
  switch (seleccion::ControlDeColumna(columna)) {
    case seleccion::ControlBusqueda::Clasificaciones:
      CboBus->show();
      for (QLineEdit* caja : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) caja->hide();
      try {
        CargarClasificacionesCombo(*CboBus, seleccion::TipoClasificacion(columna), true);
      } catch (const ErrorBaseDatos& e) {
        MostrarErrorBase(e);
      }
      break;
    case seleccion::ControlBusqueda::Tres:
      for (QLineEdit* caja : {TxtBu1, TxtBu2, TxtBu3}) caja->show();
      TxtBus->hide();
      CboBus->hide();
      break;
    case seleccion::ControlBusqueda::Una:
      TxtBus->show();
      for (QWidget* control : {static_cast<QWidget*>(TxtBu1), static_cast<QWidget*>(TxtBu2),
                               static_cast<QWidget*>(TxtBu3), static_cast<QWidget*>(CboBus)}) {
        control->hide();
      }
      break;
  }
}

void FrmSelRep::CboBus_Click() {
  if (CboBus->currentText().isEmpty()) return;
  const QString tipo = TipoMarcas(OpcionVentana);
  if (!tipo.isEmpty()) {
    if (!AbrirBaseLocal()) return;
    try {
      // The separator line marks nothing; any other choice leaves marked
      // exactly the members of the classification or monitoring list, all
      // of them or, on a failure, none changed.
      const long long dato = CboBus->currentData().toLongLong();
      if (dato != 0) {
        Transaccion transaccion;
        LimpiarClasificacion(tipo);
        if (dato < kPrimerMonitoreo)
          MarcarClasificacion(int(dato), tipo);
        else
          MarcarMonitoreo(int(dato), tipo);
        transaccion.Confirmar();
      }
    } catch (const ErrorBaseDatos& e) {
      CerrarConexion();
      MostrarErrorBase(e);
      return;
    }
    CerrarConexion();
  }
  CmdBuscar_Click();
}

void FrmSelRep::CmdBuscar_Click() {
  if (!clase_) return;
  // The marks belong to the classification chosen: with none chosen there
  // is nothing to search by.
  if (seleccion::TipoClasificacion(CboCol->currentText()) != 0 && CboBus->currentIndex() < 0) {
    MostrarAdvertencia(QStringLiteral("Seleccione una clasificación."));
    if (CboBus->isEnabled()) CboBus->setFocus();
    return;
  }
  if (!AbrirBaseLocal()) return;
  try {
    MostrarLista(true);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  CerrarConexion();
}

void FrmSelRep::ChkBus_Click() {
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

void FrmSelRep::ChkAgr_Click() { AplicarAgrupacion(); }

void FrmSelRep::AplicarAgrupacion() { AgruparColumnasGrilla(*VfxRep, 3, ChkAgr->isChecked()); }

// ---- Printing and cancelling -----------------------------------------------------------------------

QString FrmSelRep::PlantillaLista() const {
  if (!clase_) return QString();
  return QStringLiteral("\\Reportes\\") + QString::fromUtf8(clase_->plantilla) + QStringLiteral(".kvx");
}

QString FrmSelRep::ClaveReporteLista() const { return clase_ ? QString::fromUtf8(clase_->reporte) : QString(); }

void FrmSelRep::CmdImprimir_Click() {
  if (ValidarGrillaVacia(*VfxRep)) {
    PintarFondo(CmdImprimir, colores::Amarillo);
    return;
  }
  setCursor(Qt::WaitCursor);
  setEnabled(false);
  CmdNuevo->setEnabled(false);
  if (AbrirBaseLocal()) {
    TextosReporte[0] = CboBus->isVisibleTo(this) ? CboBus->currentText() : QString();
    TextosReporte[1] = OpcionVentana == kPrp ? siglasPrograma_ : QString();
    if (clase_) {
      ExportarConsultaExcel(ConsultaActual, ValoresConsulta, PlantillaLista(), 10, true, true, ClaveReporteLista(),
                            false);
    }
    CerrarConexion();
  }
  unsetCursor();
  setEnabled(true);
  PintarFondo(CmdImprimir, colores::Amarillo);
  CmdImprimir->setFocus();
}

void FrmSelRep::CmdCancelar_Click() {
  if (!VentanaBloqueada) {
    TextoEscrito = false;
    LimpiarBusqueda();
    ChkAgr->setChecked(false);
    LimpiarGrilla(*VfxRep, false);
    ConsultaActual.clear();
    ValoresConsulta.clear();
    clase_ = nullptr;
    ColorearBusqueda(colores::SombraBoton);
    ColorearGrillaBloqueada(*VfxRep);
    VentanaBloqueada = true;
    ChkAgr->hide();
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    VfxRep->setEnabled(false);
    CmdBuscar->setEnabled(false);
    CmdImprimir->setEnabled(false);
    CmdNuevo->setEnabled(true);
    return;
  }
  CerrarConPerfilMenu();
}

// ---- Keys and focus --------------------------------------------------------------

void FrmSelRep::EnfocarBusqueda() {
  if (TxtBus->isVisibleTo(this))
    TxtBus->setFocus();
  else if (TxtBu1->isVisibleTo(this))
    TxtBu1->setFocus();
  else if (CboBus->isVisibleTo(this))
    CboBus->setFocus();
}

bool FrmSelRep::TeclaCajaBusqueda(int tecla) {
  if (EsEnter(tecla)) {
    // Before any key reached a box, Enter only counts as typed.
    if (TextoEscrito) CmdBuscar_Click();
    TextoEscrito = true;
    return true;
  }
  switch (tecla) {
    case Qt::Key_Up:
      CboCol->setFocus();
      return true;
    case Qt::Key_Down:
      VfxRep->setFocus();
      return true;
    case Qt::Key_F2:
      ChkBus->setChecked(!ChkBus->isChecked());
      ChkBus_Click();
      return true;
    default:
      return false;
  }
}

bool FrmSelRep::TeclaGrilla(int tecla) {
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

bool FrmSelRep::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int codigo = tecla->key();
    if (qobject_cast<QLineEdit*>(objeto)) {
      if (TeclaCajaBusqueda(codigo)) return true;
      // Any other key that puts a character in the box (Backspace and a
      // paste by keyboard included) counts as typed.
      if (!tecla->text().isEmpty() || codigo == Qt::Key_Backspace) TextoEscrito = true;
      return false;
    }
    if (objeto == CboBus) {
      if (codigo == Qt::Key_Backspace) {
        CboCol->setFocus();
        return true;
      }
      if (EsEnter(codigo)) {
        VfxRep->setFocus();
        return true;
      }
      return false;
    }
    if (objeto == CboCol && EsEnter(codigo)) {
      EnfocarBusqueda();
      return true;
    }
    if (objeto == VfxRep) return TeclaGrilla(codigo);
    return false;
  }
  if (objeto == VfxRep && tipo == QEvent::FocusIn) {
    SeleccionarPrimeraFila(*VfxRep);
    return false;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
