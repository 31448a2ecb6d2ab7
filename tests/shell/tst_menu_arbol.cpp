// The menu tree of the main window: its shape, names, captions, shortcuts and
// window keys, the menus built from it, and the one rule by which a command
// entry opens the window of its key.

#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>

#include "apoyo/Pruebas.h"
#include "plataforma/Cuadros.h"
#include "shell/ApoyoMdi.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using namespace apoyo_mdi;

namespace {

const QString kNoDisponible = QStringLiteral("Esta opción todavía no está disponible en el sistema.");

// The window keys whose windows come with later work: their entries only
// warn that the option is not available yet. A key leaves this list when its
// window is registered.
const QStringList kClavesPendientes = {};

}  // namespace

class PruebaMenuArbol : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void formaDelArbol() {
    const auto entradas = EntradasMenu();
    QCOMPARE(int(entradas.size()), 249);
    QStringList barra;
    int submenus = 0, separadores = 0, comandos = 0, conClave = 0, nivelMaximo = 0;
    QSet<QString> nombres;
    for (const EntradaMenu& e : entradas) {
      nombres.insert(QString::fromUtf8(e.nombre));
      nivelMaximo = qMax(nivelMaximo, e.nivel);
      if (e.nivel == 0) {
        barra << QString::fromUtf8(e.titulo);
        continue;
      }
      if (EsSeparador(e))
        ++separadores;
      else if (EsSubmenu(e))
        ++submenus;
      else
        ++comandos;
      if (*e.clave) ++conClave;
    }
    QCOMPARE(nombres.size(), 249);
    QCOMPARE(barra, QStringList({"&Selección", "&Programación", "Ad&quisición", "&Almacenamiento", "&Distribución",
                                 "&Uso Racional", "&ZUZU", "Ad&ministración", "Ayuda", "Sali&r"}));
    QCOMPARE(submenus, 30);
    QCOMPARE(separadores, 25);
    QCOMPARE(comandos, 184);
    QCOMPARE(conClave, 183);
    QCOMPARE(nivelMaximo, 3);
    // "Sali&r" is a command on the bar; the other nine open drop-downs.
    QVERIFY(EsComando(*BuscarEntradaMenu("MnuSal")));
    QVERIFY(EsSubmenu(*BuscarEntradaMenu("MnuAyu")));
    QCOMPARE(PadreEntradaMenu("MnuAlmRepGmoEnt"), QStringLiteral("MnuAlmRepGmo"));
    QCOMPARE(PadreEntradaMenu("MnuAlmRepGmo"), QStringLiteral("MnuAlmRep"));
    QCOMPARE(PadreEntradaMenu("MnuAdmInd"), QStringLiteral("MnuAdm"));
  }

  // Every name is Mnu + the area of its top menu + one subject per level,
  // and separators end in Lin.
  void nombresDeLasEntradas() {
    for (const EntradaMenu& e : EntradasMenu()) {
      const QString nombre = QString::fromUtf8(e.nombre);
      QVERIFY2(nombre.startsWith("Mnu"), e.nombre);
      if (e.nivel > 0) {
        const QString padre = PadreEntradaMenu(nombre);
        QVERIFY2(nombre.startsWith(padre), e.nombre);
        if (!EsSeparador(e)) QCOMPARE(nombre.size(), padre.size() + 3);
      }
      if (EsSeparador(e)) QVERIFY2(nombre.contains(QRegularExpression("Lin\\d?$")), e.nombre);
    }
  }

  // The key of an entry is its name without "Mnu", but for five entries.
  void clavesDeLasEntradas() {
    const QHash<QString, QString> excepciones = {{"MnuDisRepSal", "DisRepSdo"},
                                                 {"MnuAdmHerPrn", "AdmHerImpPre"},
                                                 {"MnuAdmHerLis", "AdmHerImpLis"},
                                                 {"MnuAdmHerGes", "AdmHerGesAbr"},
                                                 {"MnuAdmHerCer", "AdmHerGesCer"}};
    QSet<QString> claves;
    for (const EntradaMenu& e : EntradasMenu()) {
      const QString nombre = QString::fromUtf8(e.nombre);
      const QString clave = QString::fromUtf8(e.clave);
      if (!EsComando(e) || nombre == "MnuAyuAyu" || nombre == "MnuSal") {
        QVERIFY2(clave.isEmpty(), e.nombre);
        continue;
      }
      QCOMPARE(clave, excepciones.value(nombre, nombre.mid(3)));
      QVERIFY2(*e.ventana, e.nombre);
      claves.insert(clave);
      QCOMPARE(EntradaDeClave(clave), nombre);
    }
    QCOMPARE(claves.size(), 183);
    QVERIFY(EntradaDeClave("AlmCubMov").isEmpty());
  }

  void ventanasQueSirven() {
    QHash<QString, int> porVentana;
    for (const EntradaMenu& e : EntradasMenu()) {
      if (*e.clave) ++porVentana[QString::fromUtf8(e.ventana)];
    }
    QCOMPARE(porVentana.size(), 62);
    const QHash<QString, int> varias = {
        {"FrmAlmRe1", 22},   {"FrmUsoRe1", 15},   {"FrmAdmRef", 12},  {"FrmAdmMod", 11},   {"FrmAdmAct", 10},
        {"FrmUsoPre", 8},    {"FrmAdmCla", 8},    {"FrmUsoRre", 6},   {"FrmSelSum", 6},    {"FrmUsoRep", 5},
        {"FrmDudRep", 5},    {"FrmSelRep", 5},    {"FrmSelPre", 4},   {"FrmAlmRep", 4},    {"FrmAdmRep", 4},
        {"FrmDudRepRre", 3}, {"FrmDisRep", 3},    {"FrmAdmEli", 3},   {"FrmUsoPreTra", 2}, {"FrmDudRepKar", 2},
        {"FrmAlmNeg", 2},    {"FrmAdmHerImp", 2}, {"FrmAdmHerGes", 2}};
    int unaSola = 0;
    for (auto it = porVentana.cbegin(); it != porVentana.cend(); ++it) {
      if (it.value() == 1)
        ++unaSola;
      else
        QCOMPARE(it.value(), varias.value(it.key(), -1));
    }
    QCOMPARE(unaSola, 39);
  }

  void atajosDelMenu_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("atajo");
    const char* filas[][2] = {
        {"MnuProCon", "Ctrl+H"},    {"MnuAdqCot", "Ctrl+Q"},    {"MnuAlmEnt", "Ctrl+E"},    {"MnuAlmPos", "Ctrl+O"},
        {"MnuAlmNeg", "Ctrl+N"},    {"MnuDisDsv", "Ctrl+D"},    {"MnuUsoRrs", "Ctrl+S"},    {"MnuUsoRrp", "Ctrl+P"},
        {"MnuUsoRrv", "Ctrl+X"},    {"MnuUsoRepRaa", "Ctrl+J"}, {"MnuUsoRepRar", "Ctrl+Z"}, {"MnuDudImm", "Ctrl+M"},
        {"MnuDudRps", "Ctrl+Y"},    {"MnuDudCpt", "Ctrl+T"},    {"MnuDudRepKar", "Ctrl+K"}, {"MnuDudRepRre", "Ctrl+L"},
        {"MnuDudRepImm", "Ctrl+I"}, {"MnuDudRepRps", "Ctrl+R"}, {"MnuDudRepCpt", "Ctrl+C"}, {"MnuAdmHerBac", "Ctrl+B"},
        {"MnuAdmHerEid", "Ctrl+V"}, {"MnuAdmHerEim", "Ctrl+W"}, {"MnuAdmHerExp", "Ctrl+A"}, {"MnuAdmHerCer", "Ctrl+G"},
        {"MnuAdmHerCon", "F9"},     {"MnuAyuAyu", "F1"}};
    for (const auto& f : filas) QTest::newRow(f[0]) << QString(f[0]) << QString(f[1]);
  }

  // The 26 menu shortcuts sit on their entries of the built menu, and on
  // no other entry; captions that name keys are plain text.
  void atajosDelMenu() {
    QFETCH(QString, entrada);
    QFETCH(QString, atajo);
    FrmMdi* mdi = NuevaPrincipal(false);
    QCOMPARE(mdi->Accion(entrada)->shortcut(), QKeySequence(atajo));
    int conAtajo = 0;
    for (const EntradaMenu& e : EntradasMenu()) {
      if (!mdi->Accion(QString::fromUtf8(e.nombre))->shortcut().isEmpty()) ++conAtajo;
    }
    QCOMPARE(conAtajo, 26);
    QVERIFY(mdi->Accion("MnuDisDesFra")->shortcut().isEmpty());
    QVERIFY(mdi->Accion("MnuProRepCon")->shortcut().isEmpty());
  }

  // The menus of the main window follow the table: entry by entry, under
  // the right menu, in order, with the captions of the table.
  void menuConstruidoSegunTabla() {
    FrmMdi* mdi = NuevaPrincipal(false);
    QHash<QString, int> posicion;
    for (const EntradaMenu& e : EntradasMenu()) {
      const QString nombre = QString::fromUtf8(e.nombre);
      QAction* accion = mdi->Accion(nombre);
      QVERIFY2(accion, e.nombre);
      QCOMPARE(accion->objectName(), nombre);
      QCOMPARE(accion->isSeparator(), EsSeparador(e));
      if (!EsSeparador(e)) QCOMPARE(accion->text(), QString::fromUtf8(e.titulo));
      QCOMPARE(accion->menu() != nullptr, EsSubmenu(e));
      const QString padre = PadreEntradaMenu(nombre);
      const QList<QAction*> hermanas = padre.isEmpty() ? mdi->menuBar()->actions() : mdi->Menu(padre)->actions();
      const int i = posicion[padre]++;
      QVERIFY2(i < hermanas.size() && hermanas[i] == accion, e.nombre);
      QVERIFY(accion->isEnabled());
      QVERIFY(accion->isVisible());
    }
    QCOMPARE(mdi->menuBar()->actions().size(), 10);
  }

  // At normal size a command entry disables the top menus, stores its key
  // and shows its window, which loads with that key; "Ayuda" stays.
  void entradaAbreSuVentana() {
    NivelRestriccion = 11;
    FrmMdi* mdi = NuevaPrincipal();
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    mdi->Accion("MnuAlmEnt")->trigger();
    QCOMPARE(OpcionActual, QStringLiteral("AlmEnt"));
    QCOMPARE(ClavesCargadas(), QStringList{"AlmEnt"});
    QCOMPARE(ClavesAbiertas(mdi), QStringList{"AlmEnt"});
    QVERIFY(mdi->Area->subWindowList().first()->isMaximized());
    QVERIFY(MenusSuperioresHabilitados(mdi).isEmpty());
    QVERIFY(mdi->Accion("MnuAyu")->isEnabled());
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO"));
  }

  void clavesQueDifierenDelNombre_data() {
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("clave");
    QTest::newRow("saldos SV") << "MnuDisRepSal"
                               << "DisRepSdo";
    QTest::newRow("prescripción") << "MnuAdmHerPrn"
                                  << "AdmHerImpPre";
    QTest::newRow("lista externa") << "MnuAdmHerLis"
                                   << "AdmHerImpLis";
    QTest::newRow("abrir gestión") << "MnuAdmHerGes"
                                   << "AdmHerGesAbr";
    QTest::newRow("gestiones cerradas") << "MnuAdmHerCer"
                                        << "AdmHerGesCer";
  }
  void clavesQueDifierenDelNombre() {
    QFETCH(QString, entrada);
    QFETCH(QString, clave);
    // A stage that offers all five.
    NivelRestriccion = entrada == "MnuAdmHerGes" ? 8 : 11;
    FrmMdi* mdi = NuevaPrincipal();
    QVERIFY(mdi->Accion(entrada)->isEnabled());
    mdi->Accion(entrada)->trigger();
    QCOMPARE(OpcionActual, clave);
    QCOMPARE(ClavesCargadas(), QStringList{clave});
  }

  // With the frame maximised the top menus stay and a second entry opens
  // its window beside the first; choosing an open window's entry again
  // stores its key and brings it forward without loading it again.
  void maximizadaVariasVentanas() {
    NivelRestriccion = 11;
    FrmMdi* mdi = NuevaPrincipal();
    mdi->showMaximized();
    QApplication::processEvents();
    QCOMPARE(mdi->WindowState(), 2);
    mdi->Accion("MnuAlmEnt")->trigger();
    mdi->Accion("MnuDudImm")->trigger();
    QCOMPARE(ClavesAbiertas(mdi), QStringList({"AlmEnt", "DudImm"}));
    QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    QCOMPARE(mdi->windowTitle(), QStringLiteral("TALVO - [Usuario:ANA]"));
    mdi->Accion("MnuAlmEnt")->trigger();
    QCOMPARE(OpcionActual, QStringLiteral("AlmEnt"));
    QCOMPARE(ClavesCargadas(), QStringList({"AlmEnt", "DudImm"}));
    QCOMPARE(mdi->Area->activeSubWindow()->widget()->objectName(), QStringLiteral("FalsaAlmEnt"));
    for (QMdiSubWindow* hija : mdi->Area->subWindowList()) {
      QVERIFY(!hija->isMaximized());
      QCOMPARE(hija->size(), FrmMdi::TamanoHija());
    }
  }

  // A menu shortcut runs its entry as a click does.
  void atajoComoClic() {
    NivelRestriccion = 11;
    FrmMdi* mdi = NuevaPrincipal();
    mdi->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mdi));
    mdi->PicSho->setFocus();
    QTest::keyClick(mdi->PicSho, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(OpcionActual, QStringLiteral("AlmEnt"));
    QCOMPARE(ClavesAbiertas(mdi), QStringList{"AlmEnt"});
  }

  // Sub-menu headers and separators run nothing.
  void encabezadosSinManejador() {
    FrmMdi* mdi = NuevaPrincipal();
    OpcionActual = "Mdi";
    for (const char* n : {"MnuAlmRep", "MnuAlmRepGmo", "MnuAlmLin1"}) mdi->Accion(n)->trigger();
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QVERIFY(ClavesCargadas().isEmpty());
  }

  // The keys whose windows come later: none of them is registered, every
  // other key is, and each of their entries only warns, leaving the menus
  // as they were (no window would come to give them back).
  void clavesPendientes() {
    NivelRestriccion = 11;
    FrmMdi* mdi = FrmMdi::Instancia();
    mdi->show();
    OlvidarVentanas();
    RegistrarVentanasSistema();
    for (const QString& clave : ClavesDelArbol()) {
      QVERIFY2(VentanaRegistrada(clave) != kClavesPendientes.contains(clave), qPrintable(clave));
    }
    for (const QString& clave : kClavesPendientes) {
      QVERIFY2(!EntradaDeClave(clave).isEmpty(), qPrintable(clave));
      respuestas::Limpiar();
      respuestas::Aceptar();
      mdi->EjecutarEntrada(EntradaDeClave(clave));
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados().first().texto, kNoDisponible);
      QCOMPARE(OpcionActual, clave);
      QCOMPARE(MenusSuperioresHabilitados(mdi).size(), 9);
    }
    QVERIFY(mdi->Area->subWindowList().isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaMenuArbol);
#include "tst_menu_arbol.moc"
