/*
 * kMenus describes thirteen menus. The single hidden instance from Ventana creates a hidden
 * container on first use and resets OpcionMenu and CodigoMenu. Menu builds each named menu under
 * that container the first time it is asked for; later calls find the same menu, so caption or
 * visibility changes made by the caller stay on it. Each item's trigger writes its text code and
 * number to the two globals. CerrarMenu deletes the container with every menu built, so the next
 * access resets the globals and rebuilds from kMenus.
 */
#include "interfaz/FrmOtrMnuFij.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <vector>

#include "datos/Globales.h"
#include "interfaz/EstiloMenus.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/MenuEmergente.h"

namespace {

// Twips per pixel.
constexpr int kTwips = 15;

// nombre is the action's object name, which Elemento looks up. texto is the UTF-8 caption. opcion
// goes to OpcionMenu and codigo to CodigoMenu.
struct ElementoFijo {
  const char* nombre;
  const char* texto;
  const char* opcion;
  int codigo;
};

// nombre is the menu's object name, matched by Menu. elementos are listed in display order.
struct MenuFijo {
  const char* nombre;
  const char* titulo;
  std::vector<ElementoFijo> elementos;
};

// The designed menus: for each item its caption, the text code it writes to
// OpcionMenu and the number it writes to CodigoMenu. The supplies menu
// carries the supply kind (1 medicines, 2 supplies, 3 reagents, 4 to 6 the
// same kinds outside the national lists) and no text code.
const MenuFijo kMenus[] = {
    {"MnuSum",
     "Suministros",
     {{"MnuSumMedEse", "Medicamentos Esenciales", "0", 1},
      {"MnuSumMedNoe", "Medicamentos NO Esenciales", "0", 4},
      {"MnuSumInsEse", "Insumos Esenciales", "0", 2},
      {"MnuSumInsNoe", "Insumos NO Esenciales", "0", 5},
      {"MnuSumReaEse", "Reactivos Esenciales", "0", 3},
      {"MnuSumReaNoe", "Reactivos NO Esenciales", "0", 6}}},
    {"MnuDia",
     "Diagnosticos",
     {{"MnuDiaDia", "Diagnósticos (CIE)", "Diagnosticos", 0},
      {"MnuDiaReg", "Registros", "Registros", 0},
      {"MnuDiaNue", "Nuevo", "Nuevo", 0},
      {"MnuDiaMod", "Modificar", "Modificar", 0}}},
    {"MnuEnt",
     "Entradas",
     {{"MnuEntReg", "Registro Manual", "Manual", 1}, {"MnuEntArc", "Archivo de Distribución", "Archivo", 2}}},
    {"MnuPac",
     "Pacientes",
     {{"MnuPacNue", "Nuevo", "Nuevo", 1},
      {"MnuPacMod", "Modificar", "Modificar", 2},
      {"MnuPacExt", "Lista Externa", "Externa", 3}}},
    {"MnuImp", "Imprimir", {{"MnuImpDat", "Datos", "Datos", 1}, {"MnuImpGra", "Gráfica", "Grafica", 2}}},
    {"MnuReg", "Registrar", {{"MnuRegNue", "Nuevo", "Nuevo", 0}, {"MnuRegMod", "Modificar", "Modificar", 0}}},
    {"MnuPro",
     "Proveedores",
     {{"MnuProLis", "Lista de Proveedores", "Lista", 0},
      {"MnuProEnt", "Proveedor/Suministros (Ent.)", "Entradas", 0},
      {"MnuProPos", "Proveedor/Suministros (Pos.)", "Positivos", 0}}},
    {"MnuRec",
     "Receptores",
     {{"MnuRecLis", "Lista de Receptores", "Lista", 0}, {"MnuRecNeg", "Receptor/Suministros (Neg.)", "Negativos", 0}}},
    {"MnuRep",
     "Representantes",
     {{"MnuRepLis", "Lista de Representantes", "Lista", 0},
      {"MnuRepEnt", "Representante/Suministros (Ent.)", "Entradas", 0},
      {"MnuRepPos", "Representante/Suministros (Pos.)", "Positivos", 0},
      {"MnuRepNeg", "Representante/Suministros (Neg.)", "Negativos", 0}}},
    {"MnuNoe",
     "No Esenciales",
     {{"MnuNoeSum", "Suministros", "Suministros", 0},
      {"MnuNoeMed", "Medicamentos", "Medicamentos", 0},
      {"MnuNoeIns", "Insumos", "Insumos", 0},
      {"MnuNoeRea", "Reactivos", "Reactivos", 0}}},
    {"MnuSol",
     "Solicitud",
     {{"MnuSolCot", "Solicitud de Cotización", "Cotizacion", 0}, {"MnuSolCom", "Solicitud de Compra", "Compra", 0}}},
    {"MnuCos",
     "Costos",
     {{"MnuCosLot", "Costo Lote", "Lote", 0},
      {"MnuCosPro", "Costo Promedio", "Promedio", 0},
      {"MnuCosVal", "Costo Valorizado", "Valorizado", 0},
      {"MnuCosVen", "Costo Venta", "Venta", 0}}},
    {"MnuOpc",
     "Opciones",
     {{"MnuOpcNr1", "Opcion número 1", "Uno", 1},
      {"MnuOpcNr2", "Opcion número 2", "Dos", 2},
      {"MnuOpcNr3", "Opción número 3", "Tres", 3},
      {"MnuOpcNr4", "Opción número 4", "Cuatro", 4}}},
};

}  // namespace

FrmOtrMnuFij& FrmOtrMnuFij::Ventana() {
  // Never shown and never destroyed: it lives as long as the program.
  static QPointer<FrmOtrMnuFij> instancia;
  // A QPointer becomes null if the instance is ever deleted, so the next call would make a new one
  // instead of returning a dangling reference.
  if (!instancia) instancia = new FrmOtrMnuFij;
  return *instancia;
}

FrmOtrMnuFij::FrmOtrMnuFij() : QWidget(nullptr) {
  setObjectName(QStringLiteral("FrmOtrMnuFij"));
  hide();
}

void FrmOtrMnuFij::Cargar() {
  // While loaded, this does nothing. So Form_Load's reset runs once per load: at first use and
  // after each CerrarMenu.
  if (formulario_) return;
  formulario_ = new QWidget(this);
  formulario_->setObjectName(QStringLiteral("FrmOtrMnuFijMenus"));
  Form_Load();
}

// Each use touches one menu, so a menu is built and given the menu look
// only when first asked for: building and styling all thirteen on every
// load cost more than the question they serve.
QMenu* FrmOtrMnuFij::Construir(const QString& nombre) {
  for (const MenuFijo& definicion : kMenus) {
    if (nombre != QLatin1String(definicion.nombre)) continue;
    // Parented to the container so that CerrarMenu deletes it. Its object name is what Menu finds
    // on later calls.
    auto* menu = new QMenu(QString::fromUtf8(definicion.titulo), formulario_);
    menu->setObjectName(QLatin1String(definicion.nombre));
    for (const ElementoFijo& e : definicion.elementos) {
      auto* accion = new QAction(QString::fromUtf8(e.texto), menu);
      accion->setObjectName(QLatin1String(e.nombre));
      const QString opcion = QString::fromUtf8(e.opcion);
      const int codigo = e.codigo;
      // The values are captured by copy, and the menu is the connection's context, so the
      // connection ends with the menu. The supplies items write "0" like the loaded state, so for
      // them only CodigoMenu, from 1 to 6, shows a choice.
      connect(accion, &QAction::triggered, menu, [opcion, codigo] {
        OpcionMenu = opcion;
        CodigoMenu = codigo;
      });
      menu->addAction(accion);
    }
    // Called after all the actions are added, so the styling sees the complete menu.
    AplicarEstiloMenus(formulario_);
    return menu;
  }
  // An unknown name builds nothing, so Menu returns nullptr for it.
  return nullptr;
}

void FrmOtrMnuFij::Form_Load() {
  OpcionMenu = QStringLiteral("0");
  CodigoMenu = 0;
}

void FrmOtrMnuFij::CerrarMenu() {
  delete formulario_;
  formulario_ = nullptr;
}

QMenu* FrmOtrMnuFij::Menu(const QString& nombre) {
  Cargar();
  // Menus are direct children of the container, so a hit means this menu was already built during
  // the current load.
  if (auto* menu = formulario_->findChild<QMenu*>(nombre, Qt::FindDirectChildrenOnly)) return menu;
  return Construir(nombre);
}

QAction* FrmOtrMnuFij::Elemento(const QString& nombre) {
  Cargar();
  // Actions are children of their menus, so this search is recursive. A miss means the item's menu
  // is not built yet. The loop then finds which menu declares the name, builds that menu through
  // Menu, and searches it. An undeclared name builds nothing.
  if (auto* accion = formulario_->findChild<QAction*>(nombre)) return accion;
  for (const MenuFijo& definicion : kMenus) {
    for (const ElementoFijo& e : definicion.elementos) {
      if (nombre != QLatin1String(e.nombre)) continue;
      if (QMenu* menu = Menu(QLatin1String(definicion.nombre))) return menu->findChild<QAction*>(nombre);
      return nullptr;
    }
  }
  return nullptr;
}

// Each accessor goes through Menu, so it loads the window and builds its menu on first use.
QMenu* FrmOtrMnuFij::MnuSum() { return Menu(QStringLiteral("MnuSum")); }
QMenu* FrmOtrMnuFij::MnuDia() { return Menu(QStringLiteral("MnuDia")); }
QMenu* FrmOtrMnuFij::MnuEnt() { return Menu(QStringLiteral("MnuEnt")); }
QMenu* FrmOtrMnuFij::MnuPac() { return Menu(QStringLiteral("MnuPac")); }
QMenu* FrmOtrMnuFij::MnuImp() { return Menu(QStringLiteral("MnuImp")); }
QMenu* FrmOtrMnuFij::MnuReg() { return Menu(QStringLiteral("MnuReg")); }
QMenu* FrmOtrMnuFij::MnuPro() { return Menu(QStringLiteral("MnuPro")); }
QMenu* FrmOtrMnuFij::MnuRec() { return Menu(QStringLiteral("MnuRec")); }
QMenu* FrmOtrMnuFij::MnuRep() { return Menu(QStringLiteral("MnuRep")); }
QMenu* FrmOtrMnuFij::MnuNoe() { return Menu(QStringLiteral("MnuNoe")); }
QMenu* FrmOtrMnuFij::MnuSol() { return Menu(QStringLiteral("MnuSol")); }
QMenu* FrmOtrMnuFij::MnuCos() { return Menu(QStringLiteral("MnuCos")); }
QMenu* FrmOtrMnuFij::MnuOpc() { return Menu(QStringLiteral("MnuOpc")); }

QPoint FrmOtrMnuFij::PosicionSobreBoton(const QMenu* menu, const QWidget* boton) {
  if (!menu || !boton) return QPoint();
  int visibles = 0;
  for (const QAction* accion : menu->actions()) {
    // Hidden items and separators are left out, so hiding entries of MnuOpc changes the count
    // given to CalcularPosicionMenu.
    if (accion->isVisible() && !accion->isSeparator()) ++visibles;
  }
  // Positions are worked out in twips in the button's window, as the
  // windows lay out their buttons.
  const int arriba = CalcularPosicionMenu(boton->y() * kTwips, visibles) / kTwips;
  const QWidget* contenedor = boton->parentWidget();
  // Both branches give the same global point. With a parent, the button's position is mapped from
  // the parent's coordinates. Without one, it is mapped from the button's own origin, shifted by
  // arriba − y.
  return contenedor ? contenedor->mapToGlobal(QPoint(boton->x(), arriba))
                    : boton->mapToGlobal(QPoint(0, arriba - boton->y()));
}

QAction* FrmOtrMnuFij::MostrarEnBoton(QMenu* menu, const QWidget* boton) {
  // Returns whatever the platform menu returns; nullptr for a missing menu or button follows from
  // the empty position being passed on.
  return plataforma::MostrarMenu(menu, PosicionSobreBoton(menu, boton));
}
