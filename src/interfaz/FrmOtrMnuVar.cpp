/*
 * Builds the popup menus of a hidden singleton widget on demand and fills them according to the
 * global ContextoMenu. Every menu accessor calls Cargar, which creates all menus under one holder
 * widget (Construir) and then runs Form_Load to set captions and visibility from globals and
 * database queries. Items are found by object name through Item, so Texto and Visible work on any
 * item, submenu title or separator. Triggered items either write the choice into CodigoMenu,
 * OpcionMenu, IdPrograma and NombrePrograma, or open a window through AbrirVentanaEstado. The
 * static Mostrar functions set ContextoMenu, pop the menu and then call CerrarMenu, which deletes
 * the holder so the next pop starts from the designed menus; only the programme id and acronym
 * arrays survive between loads.
 */
#include "interfaz/FrmOtrMnuVar.h"

#include <QAction>
#include <QDate>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QSqlQuery>

#include "datos/AvisoErrorBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/GeneralAlertas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/EstiloMenus.h"
#include "interfaz/Fechas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Mensajes.h"
#include "interfaz/RegistroCentral.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/MenuEmergente.h"

namespace {

const QString kMdi = QStringLiteral("Mdi");

// A literal "&" in a caption that comes from the data, not a shortcut mark.
QString Literal(const QString& texto) {
  // Doubles each ampersand so QAction shows it as text instead of taking it as a mnemonic marker:
  // "A & B" becomes "A && B" and displays as "A & B" with no underlined key.
  QString copia = texto;
  return copia.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The action is parented to the menu, so deleting the holder frees it. The object name is how Item
// finds it later, and the visible flag is the designed state that each rebuild restores.
QAction* NuevoElemento(QMenu* menu, const QString& nombre, const QString& texto, bool visible = true) {
  auto* accion = new QAction(texto, menu);
  accion->setObjectName(nombre);
  accion->setVisible(visible);
  menu->addAction(accion);
  return accion;
}

// The submenu and its title action share one object name, so Item and Visible can address the
// submenu by that name. Visibility is set on the title action because that is what hides the entry
// in the parent menu.
QMenu* NuevoSubmenu(QMenu* menu, const QString& nombre, const QString& titulo, bool visible = true) {
  auto* sub = new QMenu(titulo, menu);
  sub->setObjectName(nombre);
  sub->menuAction()->setObjectName(nombre);
  sub->menuAction()->setVisible(visible);
  menu->addMenu(sub);
  return sub;
}

// Separators get names too, so Visible can show or hide them together with the block they divide.
QAction* NuevoSeparador(QMenu* menu, const QString& nombre, bool visible = true) {
  QAction* separador = menu->addSeparator();
  separador->setObjectName(nombre);
  separador->setVisible(visible);
  return separador;
}

// A shortcut that the menu shows beside the item; the key itself belongs to
// the main window.
void MostrarAtajo(QAction* accion, const QKeySequence& tecla) {
  // With Qt::WidgetShortcut the key acts only while the widget holding the action has focus, so
  // the caption shows the key without the action taking it application-wide.
  accion->setShortcut(tecla);
  accion->setShortcutContext(Qt::WidgetShortcut);
}

// The number a word of the grid texts names ("UnColor", "TresColumnas" …);
// 0 for any other word.
int NumeroColores(const QString& palabra) {
  static const QStringList kPalabras{QStringLiteral("UnColor"),      QStringLiteral("DosColores"),
                                     QStringLiteral("TresColores"),  QStringLiteral("CuatroColores"),
                                     QStringLiteral("CincoColores"), QStringLiteral("SeisColores")};
  // indexOf gives -1 for an unknown word, so the sum is 0. "TresColores" sits at index 2 and gives
  // 3.
  return int(kPalabras.indexOf(palabra)) + 1;
}

int NumeroColumnas(const QString& palabra) {
  static const QStringList kPalabras{QStringLiteral("UnaColumna"), QStringLiteral("DosColumnas"),
                                     QStringLiteral("TresColumnas"), QStringLiteral("CuatroColumnas")};
  // Same scheme for column words: "CuatroColumnas" gives 4, and anything else gives 0.
  return int(kPalabras.indexOf(palabra)) + 1;
}

// The programmes a picker offers by the window that pops it: "Pre" active
// with services of their own, "Tod" all active, "Mod" the facility's own;
// empty when the window's picker offers none.
QString FiltroProgramas(const QString& opcion) {
  static const QStringList kPre{QStringLiteral("SelPrePrp"), QStringLiteral("SelRepPrp"), QStringLiteral("AdmActPrp"),
                                QStringLiteral("AdmRefPrp")};
  static const QStringList kTod{QStringLiteral("DisDesRrp"), QStringLiteral("UsoRrp")};
  // For example, "UsoRrp" gives "Tod", which makes CargarProgramas require only PrgAct = 1. A
  // window in no list gives an empty string, so Form_Load skips the query and only the first
  // designed programme item shows.
  if (kPre.contains(opcion)) return QStringLiteral("Pre");
  if (kTod.contains(opcion)) return QStringLiteral("Tod");
  if (opcion == QLatin1String("AdmModPrg")) return QStringLiteral("Mod");
  return QString();
}

// Builds a two-digit, zero-padded name: k = 3 gives "MnuPrgP03". CrearSelectores and
// CargarProgramas both build names through this, so their lookups match.
QString NombrePrograma2(int k) { return QStringLiteral("MnuPrgP%1").arg(k, 2, 10, QLatin1Char('0')); }

}  // namespace

FrmOtrMnuVar& FrmOtrMnuVar::Ventana() {
  // Never shown and never destroyed: it lives as long as the program.
  static QPointer<FrmOtrMnuVar> instancia;
  // The QPointer becomes null if the instance is ever deleted; the next call then creates a fresh
  // one instead of returning a dangling reference.
  if (!instancia) instancia = new FrmOtrMnuVar;
  return *instancia;
}

FrmOtrMnuVar::FrmOtrMnuVar() : QWidget(nullptr) {
  setObjectName(QStringLiteral("FrmOtrMnuVar"));
  hide();
}

void FrmOtrMnuVar::Cargar() {
  // Once formulario_ exists, the menus are already built and filled, so repeated accessor calls
  // during one pop neither rebuild them nor rerun the queries in Form_Load.
  if (formulario_) return;
  // Construir must run before Form_Load, because the fillers find items by name and Item returns
  // null until formulario_ exists.
  Construir();
  Form_Load();
}

QMenu* FrmOtrMnuVar::MnuDer() {
  Cargar();
  return mnuDer_;
}
QMenu* FrmOtrMnuVar::MnuGri() {
  Cargar();
  return mnuGri_;
}
QMenu* FrmOtrMnuVar::MnuPrg() {
  Cargar();
  return mnuPrg_;
}
QMenu* FrmOtrMnuVar::MnuFue() {
  Cargar();
  return mnuFue_;
}
QMenu* FrmOtrMnuVar::MnuPre() {
  Cargar();
  return mnuPre_;
}
QMenu* FrmOtrMnuVar::MnuPrs() {
  Cargar();
  return mnuPrs_;
}

QAction* FrmOtrMnuVar::Elemento(const QString& nombre) {
  Cargar();
  return Item(nombre);
}

QAction* FrmOtrMnuVar::Item(const QString& nombre) const {
  if (!formulario_) return nullptr;
  // A submenu's title action carries the same name as its QMenu, so the menu is looked up first
  // and its menuAction returned. findChild searches recursively, so items inside submenus are
  // found too; an unknown name yields nullptr.
  if (auto* menu = formulario_->findChild<QMenu*>(nombre)) return menu->menuAction();
  return formulario_->findChild<QAction*>(nombre);
}

void FrmOtrMnuVar::Texto(const QString& nombre, const QString& texto) const {
  // Unknown names are ignored silently, as they are in Visible.
  if (QAction* accion = Item(nombre)) accion->setText(texto);
}

void FrmOtrMnuVar::Visible(const QString& nombre, bool visible) const {
  if (QAction* accion = Item(nombre)) accion->setVisible(visible);
}

void FrmOtrMnuVar::CerrarMenu() {
  // Deleting the holder deletes every menu, submenu and action under it, so the member pointers
  // are nulled to keep the accessors from returning freed menus. The next accessor call rebuilds
  // from the designed state.
  delete formulario_;
  formulario_ = nullptr;
  mnuDer_ = mnuGri_ = mnuPrg_ = mnuFue_ = mnuPre_ = mnuPrs_ = nullptr;
}

// ---- The designed menus ----------------------------------------------------------------------

void FrmOtrMnuVar::Construir() {
  // Every menu is parented to this holder rather than to the instance, so CerrarMenu can drop them
  // all with one delete while the instance and its programme arrays survive.
  formulario_ = new QWidget(this);
  formulario_->setObjectName(QStringLiteral("FrmOtrMnuVarMenus"));
  CrearMenuEstado();
  CrearMenuGrilla();
  CrearSelectores();
  // Runs last, once every menu exists under formulario_.
  AplicarEstiloMenus(formulario_);
}

void FrmOtrMnuVar::CrearMenuEstado() {
  mnuDer_ = new QMenu(QStringLiteral("Derecho"), formulario_);
  mnuDer_->setObjectName(QStringLiteral("MnuDer"));
  QMenu* m = mnuDer_;

  // Items that name a window connect to AbrirVentanaEstado with that window's key. Several items
  // share a key; for example, both establishment lines open "AdmRegAdm".
  connect(NuevoElemento(m, "MnuDerUsu", "Usuario"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("AdmRegUsu")); });
  connect(NuevoElemento(m, "MnuDerEst", "Establecimieno"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("AdmRegAdm")); });
  connect(NuevoElemento(m, "MnuDerCod", "Código"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("AdmRegAdm")); });
  NuevoSeparador(m, "MnuDerLin1");
  // Caption-only items with no connection: CargarEstado writes the date here and the delay into
  // MnuDerDia below.
  NuevoElemento(m, "MnuDerFch", "Fecha Computadora");
  connect(NuevoElemento(m, "MnuDerReg", "Último Registro"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("AdmRepAdm")); });
  connect(NuevoElemento(m, "MnuDerMov", "Último Movimiento"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("AdmRepAdm")); });
  NuevoElemento(m, "MnuDerDia", "DiasRetraso");
  connect(NuevoElemento(m, "MnuDerGes", "Gestión"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("AdmRepAdm")); });
  NuevoSeparador(m, "MnuDerLin2");
  connect(NuevoElemento(m, "MnuDerImm", "Último IMM"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("DudRepImm")); });
  connect(NuevoElemento(m, "MnuDerRps", "Último REPES"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("DudRepRps")); });
  connect(NuevoElemento(m, "MnuDerCpt", "Último CPT"), &QAction::triggered, this,
          [this] { AbrirVentanaEstado(QStringLiteral("DudRepCpt")); });
  NuevoSeparador(m, "MnuDerLin3");

  QMenu* alertas = NuevoSubmenu(m, "MnuDerAle", "Alertas");
  // The inner lambda captures clave as a const char* pointing at a string literal, which has
  // static storage, so the pointer stays valid for as long as the action can fire.
  const auto alerta = [this, alertas](const char* nombre, const char* texto, const char* clave) {
    connect(NuevoElemento(alertas, QLatin1String(nombre), QString::fromUtf8(texto)), &QAction::triggered, this,
            [this, clave] { AbrirVentanaEstado(QLatin1String(clave)); });
  };
  alerta("MnuDerAleCer", "Saldo Cero", "AlmRepSdo");
  alerta("MnuDerAleMin", "Saldo Mínimo", "AlmRepSdo");
  NuevoSeparador(alertas, "MnuDerAleLin1");
  alerta("MnuDerAleVen", "Vencidos", "AlmRepVen");
  alerta("MnuDerAleV13", "Vencimiento1a3", "AlmRepVen");
  alerta("MnuDerAleV46", "Vencimiento4a6", "AlmRepVen");
  alerta("MnuDerAleV71", "VencimientoV71", "AlmRepVen");
  NuevoSeparador(alertas, "MnuDerAleLin2");
  alerta("MnuDerAleDes", "Desabastecidos", "DudRepMed");
  alerta("MnuDerAleSob", "Sobreabastecidos", "DudRepMed");
  NuevoSeparador(alertas, "MnuDerAleLin3");
  alerta("MnuDerAleDsf", "Revisión Dis. Saldo Fijo", "DisRepDsf");
  NuevoSeparador(m, "MnuDerLin4");

  // The colour legends are static captions; nothing fills or connects them.
  QMenu* ventana = NuevoSubmenu(m, "MnuDerCve", "Colores de Ventana");
  NuevoElemento(ventana, "MnuDerCveCo1", "Plomo: (Ventana Bloqueada)");
  NuevoElemento(ventana, "MnuDerCveCo2", "Blanco: (Ventana Habilitada)");
  NuevoElemento(ventana, "MnuDerCveCo3", "Celeste: (Ventana Guardada)");
  QMenu* registro = NuevoSubmenu(m, "MnuDerCre", "Colores de Registro");
  NuevoElemento(registro, "MnuDerCreCo1", "Amarillo: (Posición del Enfoque)");
  NuevoElemento(registro, "MnuDerCreCo2", "Blanco: (Datos Completos)");
  NuevoElemento(registro, "MnuDerCreCo3", "Rosado: (Datos Incompletos)");
  NuevoElemento(registro, "MnuDerCreCo4", "Rojo: (Error de Registro)");
  NuevoSeparador(m, "MnuDerLin5");

  QMenu* herramientas = NuevoSubmenu(m, "MnuDerHer", "Herramientas");
  connect(NuevoElemento(herramientas, "MnuDerHerFch", "Verificar configuración (Fecha y Decimales)"),
          &QAction::triggered, this, [this] { MnuDerHerFch_Click(); });
  QAction* servidor = NuevoElemento(herramientas, "MnuDerHerSer", "Verificar conexión (Servidor Central)");
  // F7 and F9 are shown beside these two tools; MostrarAtajo limits the key to the widget that
  // holds the action.
  MostrarAtajo(servidor, QKeySequence(Qt::Key_F7));
  connect(servidor, &QAction::triggered, this, [this] { MnuDerHerSer_Click(); });
  connect(NuevoElemento(herramientas, "MnuDerHerSin", "Sincronizar Servidor Central"), &QAction::triggered, this,
          [this] { MnuDerHerSin_Click(); });
  connect(NuevoElemento(herramientas, "MnuDerHerArc", "Archivos ocultos USB"), &QAction::triggered, this,
          [this] { MnuDerHerArc_Click(); });
  QAction* configuraciones = NuevoElemento(herramientas, "MnuDerHerCon", "Configuraciones");
  MostrarAtajo(configuraciones, QKeySequence(Qt::Key_F9));
  connect(configuraciones, &QAction::triggered, this, [this] { MnuDerHerCon_Click(); });
  NuevoSeparador(herramientas, "MnuDerHerLin1");
  // Form_Load fills these with the current window and server when the context is "Fondo".
  NuevoElemento(herramientas, "MnuDerHerVen", "Ventana activa");
  NuevoElemento(herramientas, "MnuDerHerCox", "Conexión activa");
  NuevoSeparador(m, "MnuDerLin6");
  connect(NuevoElemento(m, "MnuDerAyu", "Ayuda"), &QAction::triggered, this, [this] { MnuDerAyu_Click(); });
}

void FrmOtrMnuVar::CrearMenuGrilla() {
  mnuGri_ = new QMenu(QStringLiteral("Grillas"), formulario_);
  mnuGri_->setObjectName(QStringLiteral("MnuGri"));
  QMenu* m = mnuGri_;
  NuevoElemento(m, "MnuGriFil", "Filas");
  NuevoElemento(m, "MnuGriCol", "Columnas");
  // All extras of the grid menu start hidden; only the row and column captions show by design, and
  // CargarMenuGrilla shows whatever else the grid asks for.
  NuevoSeparador(m, "MnuGriLin1", false);
  QMenu* leyenda = NuevoSubmenu(m, "MnuGriVis", "Colores de Información Visual", false);
  for (int i = 1; i <= 6; ++i) {
    // Only the first colour entry starts visible inside its hidden submenu; CargarMenuGrilla
    // captions and shows entries 1 up to the count the grid names.
    NuevoElemento(leyenda, QStringLiteral("MnuGriVisCo%1").arg(i), QStringLiteral("Color%1").arg(i), i == 1);
  }
  NuevoSeparador(m, "MnuGriLin2", false);
  NuevoElemento(m, "MnuGriExp", "Exportar Grilla a Excel (F5)", false);
  NuevoSeparador(m, "MnuGriLin3", false);
  QMenu* doble = NuevoSubmenu(m, "MnuGriDob", "Doble Clic (Columna)", false);
  for (int i = 1; i <= 4; ++i) {
    NuevoElemento(doble, QStringLiteral("MnuGriDobCn%1").arg(i), QStringLiteral("Columna%1").arg(i), i == 1);
  }
}

void FrmOtrMnuVar::CrearSelectores() {
  mnuPrg_ = new QMenu(QStringLiteral("Programas"), formulario_);
  mnuPrg_->setObjectName(QStringLiteral("MnuPrg"));
  for (int k = 1; k <= kProgramas; ++k) {
    // Only item 1 starts visible, and CargarProgramas reveals one item per row it reads. The
    // lambda captures k by value and passes k - 1, the array index holding that item's programme.
    QAction* item = NuevoElemento(mnuPrg_, NombrePrograma2(k),
                                  QStringLiteral("Programa%1").arg(k, 2, 10, QLatin1Char('0')), k == 1);
    connect(item, &QAction::triggered, this, [this, k] { ElegirPrograma(k - 1); });
  }

  mnuFue_ = new QMenu(QStringLiteral("Fuentes"), formulario_);
  mnuFue_->setObjectName(QStringLiteral("MnuFue"));
  for (int k = 1; k <= 4; ++k) {
    // CargarFuentes captions the fourth item "TODAS". Choosing any source sets CodigoMenu to its
    // position 1 to 4 and OpcionMenu to "0".
    connect(NuevoElemento(mnuFue_, QStringLiteral("MnuFueFu%1").arg(k), QStringLiteral("Fuente%1").arg(k)),
            &QAction::triggered, this, [k] {
              CodigoMenu = k;
              OpcionMenu = QStringLiteral("0");
            });
  }

  // Same static-literal capture as the alert lambda: opcion points at a literal, so the stored
  // pointer outlives the call.
  const auto eleccion = [this](QMenu* menu, const char* nombre, const char* texto, int codigo, const char* opcion) {
    connect(NuevoElemento(menu, QLatin1String(nombre), QLatin1String(texto)), &QAction::triggered, this,
            [codigo, opcion] {
              CodigoMenu = codigo;
              OpcionMenu = QLatin1String(opcion);
            });
  };
  mnuPre_ = new QMenu(QStringLiteral("Prestaciones"), formulario_);
  mnuPre_->setObjectName(QStringLiteral("MnuPre"));
  // There are two items per financing kind, with codes 1 and 2 and options "Pre" and "Rel". Both
  // pairs carry the same codes; CargarTextosPrestaciones gives the S and P pairs their
  // distinguishing captions.
  eleccion(mnuPre_, "MnuPreLis", "Servicios", 1, "Pre");
  eleccion(mnuPre_, "MnuPrePre", "Servicios Relacionados", 2, "Rel");
  eleccion(mnuPre_, "MnuPreLip", "Servicios", 1, "Pre");
  eleccion(mnuPre_, "MnuPrePrp", "Servicios Relacionados", 2, "Rel");

  mnuPrs_ = new QMenu(QStringLiteral("Prestacion"), formulario_);
  mnuPrs_->setObjectName(QStringLiteral("MnuPrs"));
  // In the simple picker, only the code (1 or 2) tells the two financing kinds apart, and
  // OpcionMenu stays "0".
  eleccion(mnuPrs_, "MnuPrsPrs", "Servicios", 1, "0");
  eleccion(mnuPrs_, "MnuPrsPrp", "Servicios", 2, "0");
}

// ---- The load ------------------------------------------------------------------------------------

void FrmOtrMnuVar::Form_Load() {
  // Any ContextoMenu outside these four leaves the designed menus unfilled.
  if (ContextoMenu == QLatin1String("Fondo")) {
    CargarEstado();
    Texto(QStringLiteral("MnuDerHerVen"),
          QStringLiteral("Ventana activa: (") + Literal(OpcionActual) + QLatin1Char(')'));
    Texto(QStringLiteral("MnuDerHerCox"),
          QStringLiteral("Conexión activa (") + Literal(ServidorActual) + QLatin1Char(')'));
  } else if (ContextoMenu == QLatin1String("Grilla")) {
    CargarMenuGrilla();
  } else if (ContextoMenu == QLatin1String("Boton")) {
    // Resetting before the pop means that if the user dismisses the picker without choosing, the
    // caller reads CodigoMenu 0 and OpcionMenu "0".
    CodigoMenu = 0;
    OpcionMenu = QStringLiteral("0");
    CargarTextosPrestaciones();
    const QString tipo = FiltroProgramas(OpcionActual);
    if (!tipo.isEmpty()) CargarProgramas(tipo);
    CargarFuentes();
  } else if (ContextoMenu == QLatin1String("BotonSimple")) {
    CodigoMenu = 0;
    OpcionMenu = QStringLiteral("0");
    CargarTextosPrestaciones();
  }
}

void FrmOtrMnuVar::CargarTextosPrestaciones() {
  // With FinanciamientoS "A", the S items read "Servicios A" and "Servicios A Relacionados"; the P
  // items follow the same pattern with FinanciamientoP.
  const QString s = Literal(FinanciamientoS);
  const QString p = Literal(FinanciamientoP);
  Texto(QStringLiteral("MnuPreLis"), QStringLiteral("Servicios ") + s);
  Texto(QStringLiteral("MnuPrsPrs"), QStringLiteral("Servicios ") + s);
  Texto(QStringLiteral("MnuPrePre"), QStringLiteral("Servicios ") + s + QStringLiteral(" Relacionados"));
  Texto(QStringLiteral("MnuPreLip"), QStringLiteral("Servicios ") + p);
  Texto(QStringLiteral("MnuPrsPrp"), QStringLiteral("Servicios ") + p);
  Texto(QStringLiteral("MnuPrePrp"), QStringLiteral("Servicios ") + p + QStringLiteral(" Relacionados"));
}

void FrmOtrMnuVar::CargarProgramas(const QString& tipo) {
  QString condiciones;
  // Each extra WHERE clause ends with a space so the ORDER BY appended after it stays separate. An
  // unknown tipo adds nothing, leaving every programme with PrgId > 0.
  if (tipo == QLatin1String("Pre")) {
    condiciones = QStringLiteral("AND a.PrgTip = 3 AND a.PrgAct = 1 ");
  } else if (tipo == QLatin1String("Tod")) {
    condiciones = QStringLiteral("AND a.PrgAct = 1 ");
  } else if (tipo == QLatin1String("Mod")) {
    condiciones = QStringLiteral("AND a.PrgTip = 1 ");
  }
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a "
                                 "WHERE a.PrgId > 0 ") +
                  condiciones + QStringLiteral("ORDER BY a.PrgTip, ") + OrdenEspanol(QStringLiteral("a.PrgSgs")));
  // The loop stops at kProgramas rows or at the end of the result, whichever comes first. With 3
  // rows, items 01 to 03 are shown and indexes 0 to 2 overwritten; later items stay hidden and
  // later array entries keep earlier values.
  for (int k = 0; k < kProgramas && q.next(); ++k) {
    idProgramas_[k] = q.value(0).toInt();
    siglasProgramas_[k] = q.value(1).toString();
    // k + 1 turns the 0-based array index into the 1-based item name built in CrearSelectores.
    QAction* item = Item(NombrePrograma2(k + 1));
    item->setVisible(true);
    item->setText(Literal(siglasProgramas_[k]));
  }
}

void FrmOtrMnuVar::CargarFuentes() {
  QSqlQuery q = EjecutarSql(QStringLiteral(
      "SELECT a.FinId AS Cod, a.FinNom AS Sgs FROM TblFinanciamiento AS a WHERE a.FinId > 0 ORDER BY 1"));
  // Only the first three sources by FinId are shown; further rows are not read.
  for (int k = 1; k <= 3 && q.next(); ++k) {
    QAction* item = Item(QStringLiteral("MnuFueFu%1").arg(k));
    item->setVisible(true);
    item->setText(Literal(q.value(1).toString()));
  }
  // The fourth item is shown as "TODAS" whether or not any source row was read.
  QAction* todas = Item(QStringLiteral("MnuFueFu4"));
  todas->setVisible(true);
  todas->setText(QStringLiteral("TODAS"));
}

void FrmOtrMnuVar::CargarEstado() {
  // Read once so that the shown last movement and the delay computed from it agree.
  const QString ultimoMovimiento = ObtenerUltimaFechaMovimiento();
  const QDate hoy = QDate::currentDate();
  Texto(QStringLiteral("MnuDerUsu"), QStringLiteral("Usuario: ") + Literal(NombreUsuario));
  Texto(QStringLiteral("MnuDerEst"), QStringLiteral("Establecimiento: ") + Literal(ClaseEstablecimiento) +
                                         QLatin1Char(' ') + Literal(NombreEstablecimiento));
  Texto(QStringLiteral("MnuDerCod"), QStringLiteral("Código PI: ") + Literal(CodigoEstablecimiento));
  Texto(QStringLiteral("MnuDerFch"), QStringLiteral("Fecha computadora: ") + EscribirFechaTexto(hoy));
  Texto(QStringLiteral("MnuDerReg"), QStringLiteral("Último registro: ") + ObtenerUltimoAcceso());
  Texto(QStringLiteral("MnuDerMov"), QStringLiteral("Último movimiento: ") + ultimoMovimiento);
  // The delay comes from the last-movement text parsed back into a date and measured against the
  // same hoy shown as the computer date.
  Texto(QStringLiteral("MnuDerDia"), QStringLiteral("Días de Retraso (") +
                                         CalcularAniosMesesDias(LeerFechaTexto(ultimoMovimiento), hoy) +
                                         QLatin1Char(')'));
  Texto(QStringLiteral("MnuDerGes"), QStringLiteral("Gestión: ") + QString::number(GestionActual));
  Texto(QStringLiteral("MnuDerImm"),
        QStringLiteral("Último IMM: ") + Literal(ObtenerUltimoMesInforme(QStringLiteral("IMM"))));
  Texto(QStringLiteral("MnuDerRps"),
        QStringLiteral("Último REPES: ") + Literal(ObtenerUltimoMesInforme(QStringLiteral("REPES"))));
  Texto(QStringLiteral("MnuDerCpt"),
        QStringLiteral("Último CPT: ") + Literal(ObtenerUltimoMesInforme(QStringLiteral("CPT"))));

  // When this establishment option is not 1, the alerts submenu and the separator above it are
  // hidden and none of the count queries run.
  if (OpcionesEstablecimiento[2] != 1) {
    Visible(QStringLiteral("MnuDerLin3"), false);
    Visible(QStringLiteral("MnuDerAle"), false);
    return;
  }
  // Builds captions such as "Saldo Cero (4)" from a count of 4.
  const auto cuenta = [this](const char* nombre, const QString& texto, int valor) {
    Texto(QLatin1String(nombre), texto + QStringLiteral(" (") + QString::number(valor) + QLatin1Char(')'));
  };
  cuenta("MnuDerAleCer", QStringLiteral("Saldo Cero"), ContarSuministrosPorSaldo(QStringLiteral("Cer")));
  cuenta("MnuDerAleMin", QStringLiteral("Saldo Mínimo"), ContarSuministrosPorSaldo(QStringLiteral("Min")));
  cuenta("MnuDerAleVen", QStringLiteral("Vencidos"), ContarLotesPorVencer(QStringLiteral("Ven")));
  cuenta("MnuDerAleV13", QStringLiteral("Vencimiento 1 a 3 Meses"), ContarLotesPorVencer(QStringLiteral("1a3")));
  cuenta("MnuDerAleV46", QStringLiteral("Vencimiento 4 a 6 Meses"), ContarLotesPorVencer(QStringLiteral("4a6")));
  cuenta("MnuDerAleV71", QStringLiteral("Vencimiento 7 a 12 Meses"), ContarLotesPorVencer(QStringLiteral("7a1")));
  cuenta("MnuDerAleDes", QStringLiteral("Desabastecidos"), ContarSuministrosPorConsumo(QStringLiteral("Des")));
  cuenta("MnuDerAleSob", QStringLiteral("Sobreabastecidos"), ContarSuministrosPorConsumo(QStringLiteral("Sob")));
  cuenta("MnuDerAleDsf", QStringLiteral("Revisión Dis. Saldo Fijo"), ContarDistribucionesPendientes());
}

void FrmOtrMnuVar::CargarMenuGrilla() {
  // TextosMenu is read as follows: 0 and 1 are the row and column captions; 3 is a colour-count
  // word with captions from 4 on; 10 may hold "Exportar"; 11 may hold "DobleClic"; 12 is a
  // column-count word with captions from 13 on.
  Texto(QStringLiteral("MnuGriFil"), Literal(TextosMenu[0]));
  Texto(QStringLiteral("MnuGriCol"), Literal(TextosMenu[1]));

  // For example, "DosColores" gives 2: Co1 and Co2 take TextosMenu[4] and [5], and the legend
  // submenu appears with its separator.
  const int colores = NumeroColores(TextosMenu[3]);
  if (colores > 0) {
    for (int i = 1; i <= colores; ++i) {
      QAction* item = Item(QStringLiteral("MnuGriVisCo%1").arg(i));
      item->setText(Literal(TextosMenu[3 + i]));
      item->setVisible(true);
    }
    Visible(QStringLiteral("MnuGriLin1"), true);
    Visible(QStringLiteral("MnuGriVis"), true);
  }
  if (TextosMenu[10] == QLatin1String("Exportar")) {
    Visible(QStringLiteral("MnuGriLin2"), true);
    Visible(QStringLiteral("MnuGriExp"), true);
  }
  if (TextosMenu[11] == QLatin1String("DobleClic")) {
    Visible(QStringLiteral("MnuGriLin3"), true);
    Visible(QStringLiteral("MnuGriDob"), true);
    // An unknown word gives 0, so no column caption is written and the submenu keeps its designed
    // first entry.
    const int columnas = NumeroColumnas(TextosMenu[12]);
    for (int i = 1; i <= columnas; ++i) {
      QAction* item = Item(QStringLiteral("MnuGriDobCn%1").arg(i));
      item->setText(Literal(TextosMenu[12 + i]));
      item->setVisible(true);
    }
  }
  // Cleared after use so the next grid starts from empty texts instead of inheriting this one's.
  for (QString& texto : TextosMenu) texto.clear();
}

// ---- Items ---------------------------------------------------------------------------------------

void FrmOtrMnuVar::ElegirPrograma(int indice) {
  // indice is the 0-based slot that CargarProgramas filled for the item, from 0 to kProgramas - 1.
  // The choice is written both as the menu result and as the current programme.
  CodigoMenu = idProgramas_[indice];
  OpcionMenu = siglasProgramas_[indice];
  IdPrograma = idProgramas_[indice];
  NombrePrograma = siglasProgramas_[indice];
}

void FrmOtrMnuVar::AbrirVentanaEstado(const QString& clave) {
  // Acts only while the main window is current; from any other window these items do nothing.
  if (OpcionActual != kMdi) return;
  // A key with no registered window still goes to AbrirVentana, but without deactivating the main
  // window or changing OpcionActual.
  if (!VentanaRegistrada(clave)) {
    // Says that the option is not available yet; the main window stays as it is.
    AbrirVentana(clave);
    return;
  }
  // The main window is deactivated and OpcionActual set before opening, so the new window becomes
  // the current option.
  DesactivarPrincipal();
  OpcionActual = clave;
  AbrirVentana(clave);
}

void FrmOtrMnuVar::MnuDerHerFch_Click() {
  // Only the success case is reported here.
  if (VerificarConfiguracionComputadora()) {
    MostrarInformacionSC(QStringLiteral("La configuración (Fecha y Decimales) es correcta."));
  }
}

void FrmOtrMnuVar::MnuDerAyu_Click() { AbrirVentana(QStringLiteral("AyuMod")); }

void FrmOtrMnuVar::MnuDerHerSer_Click() { VerificarConexionServidorCentral(); }

void FrmOtrMnuVar::MnuDerHerSin_Click() { SincronizarServidorCentral(); }

void FrmOtrMnuVar::MnuDerHerArc_Click() { AbrirVentana(QStringLiteral("OtrUsb")); }

void FrmOtrMnuVar::MnuDerHerCon_Click() { AbrirVentanaEstado(QStringLiteral("AdmHerCon")); }

// The global qualifier calls the free function of the same name; without it, the call would
// resolve to this member and recurse.
bool FrmOtrMnuVar::GuardarPuntosTokenSC(int punId) { return ::GuardarPuntosTokenSC(punId); }

// ---- How the windows pop the menus -----------------------------------------------------------------

void FrmOtrMnuVar::MostrarMenuEstado(const QPoint& posicion) {
  // Set before Ventana().MnuDer() because that call may load the window, and Form_Load reads
  // ContextoMenu to decide what to fill.
  ContextoMenu = QStringLiteral("Fondo");
  FrmOtrMnuVar& ventana = Ventana();
  // The pop runs inside EnBaseLocal, which is passed MostrarDescripcionBase. When its result
  // reports SinAbrir, the function returns before CerrarMenu.
  if (EnBaseLocal([&] { plataforma::MostrarMenu(ventana.MnuDer(), posicion); }, MostrarDescripcionBase).SinAbrir())
    return;
  ventana.CerrarMenu();
}

void FrmOtrMnuVar::MostrarMenuGrilla(const QPoint& posicion) {
  // The grid pop does not wrap the database; its load reads only TextosMenu.
  ContextoMenu = QStringLiteral("Grilla");
  FrmOtrMnuVar& ventana = Ventana();
  plataforma::MostrarMenu(ventana.MnuGri(), posicion);
  // Unloaded right after the pop so the next grid starts from the designed menu.
  ventana.CerrarMenu();
}

QPoint FrmOtrMnuVar::PosicionBajoBoton(const QWidget* boton) {
  // The point (0, height) in the button's own coordinates is its bottom-left corner; for a
  // 24-pixel-high button, (0, 24) is mapped to the screen. A null button gives QPoint().
  return boton ? boton->mapToGlobal(QPoint(0, boton->height())) : QPoint();
}
