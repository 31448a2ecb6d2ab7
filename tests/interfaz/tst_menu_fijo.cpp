// The fixed drop-down menus: what each menu offers, what a choice hands
// back, a dismissal, captions changed by a caller, where the menu opens
// above its button, and the menu look.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "interfaz/EstiloMenus.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "plataforma/MenuEmergente.h"

namespace respuestasMenu = plataforma::respuestasMenu;

// Every test drives the single window returned by FrmOtrMnuFij::Ventana() with scripted menu
// answers (Descartar, Elegir). It then reads back what was shown through
// respuestasMenu::Mostrados() and what was handed back through the globals OpcionMenu and
// CodigoMenu.
class PruebaMenuFijo : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // A person pops `menu` at a button and chooses `elemento` ("" dismisses);
  // then the window is closed, as every caller does.
  void Usar(const QString& menu, const QString& elemento) {
    FrmOtrMnuFij& ventana = FrmOtrMnuFij::Ventana();
    QMenu* m = ventana.Menu(menu);
    // A failing QVERIFY2 inside this helper returns only from Usar. The failure is still recorded,
    // but the calling test keeps running.
    QVERIFY2(m, qPrintable(menu));
    // The button has no parent and is never shown; MostrarEnBoton only needs it to place the menu.
    QPushButton boton;
    // An empty item name scripts a dismissal instead of a choice.
    if (elemento.isEmpty()) {
      respuestasMenu::Descartar();
    } else {
      respuestasMenu::Elegir(elemento);
    }
    FrmOtrMnuFij::MostrarEnBoton(m, &boton);
    // Closing after each use is what eleccion checks through Cargada(), and it lets the next use
    // start from the designed menu.
    ventana.CerrarMenu();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    // These values differ from anything a menu hands back, so contenidoDeCadaMenu can tell that
    // showing a menu reset them to "0" and 0.
    OpcionMenu = QStringLiteral("sin tocar");
    CodigoMenu = -1;
  }
  void cleanup() {
    // Closes the window before reading the script counts, so a test that failed early still leaves
    // no menu loaded for the next one.
    FrmOtrMnuFij::Ventana().CerrarMenu();
    const QStringList inesperados = respuestasMenu::Inesperados();
    const int pendientes = respuestasMenu::Pendientes();
    // The counts are read before Limpiar clears them, and they are checked only after Terminar. A
    // failing QVERIFY2 or QCOMPARE returns from cleanup, and checking them last keeps that from
    // skipping the teardown.
    respuestasMenu::Limpiar();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // What each menu shows, as designed (accents as designed too).
  void contenidoDeCadaMenu_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("contenido");
    QTest::newRow("MnuSum") << "MnuSum" << QStringList{"Medicamentos Esenciales", "Medicamentos NO Esenciales",
                                                       "Insumos Esenciales",      "Insumos NO Esenciales",
                                                       "Reactivos Esenciales",    "Reactivos NO Esenciales"};
    QTest::newRow("MnuDia") << "MnuDia" << QStringList{"Diagnósticos (CIE)", "Registros", "Nuevo", "Modificar"};
    QTest::newRow("MnuEnt") << "MnuEnt" << QStringList{"Registro Manual", "Archivo de Distribución"};
    QTest::newRow("MnuPac") << "MnuPac" << QStringList{"Nuevo", "Modificar", "Lista Externa"};
    QTest::newRow("MnuImp") << "MnuImp" << QStringList{"Datos", "Gráfica"};
    QTest::newRow("MnuReg") << "MnuReg" << QStringList{"Nuevo", "Modificar"};
    QTest::newRow("MnuPro") << "MnuPro"
                            << QStringList{"Lista de Proveedores", "Proveedor/Suministros (Ent.)",
                                           "Proveedor/Suministros (Pos.)"};
    QTest::newRow("MnuRec") << "MnuRec" << QStringList{"Lista de Receptores", "Receptor/Suministros (Neg.)"};
    QTest::newRow("MnuRep") << "MnuRep"
                            << QStringList{"Lista de Representantes", "Representante/Suministros (Ent.)",
                                           "Representante/Suministros (Pos.)", "Representante/Suministros (Neg.)"};
    QTest::newRow("MnuNoe") << "MnuNoe" << QStringList{"Suministros", "Medicamentos", "Insumos", "Reactivos"};
    QTest::newRow("MnuSol") << "MnuSol" << QStringList{"Solicitud de Cotización", "Solicitud de Compra"};
    QTest::newRow("MnuCos") << "MnuCos"
                            << QStringList{"Costo Lote", "Costo Promedio", "Costo Valorizado", "Costo Venta"};
    QTest::newRow("MnuOpc") << "MnuOpc"
                            << QStringList{"Opcion número 1", "Opcion número 2", "Opción número 3", "Opción número 4"};
  }
  void contenidoDeCadaMenu() {
    QFETCH(QString, menu);
    QFETCH(QStringList, contenido);
    // A dismissal shows the menu once without choosing, which is enough to record its captions.
    Usar(menu, QString());
    const auto mostrados = respuestasMenu::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].menu, menu);
    QCOMPARE(mostrados[0].contenido, contenido);
    // Touching the menu reset the choice; nothing was chosen.
    QCOMPARE(OpcionMenu, QStringLiteral("0"));
    QCOMPARE(CodigoMenu, 0);
  }

  void eleccion_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<int>("codigo");
    // The supplies menu hands back the supply kind only.
    QTest::newRow("medicamentos NO esenciales") << "MnuSum"
                                                << "MnuSumMedNoe"
                                                << "0" << 4;
    QTest::newRow("insumos esenciales") << "MnuSum"
                                        << "MnuSumInsEse"
                                        << "0" << 2;
    QTest::newRow("reactivos NO esenciales") << "MnuSum"
                                             << "MnuSumReaNoe"
                                             << "0" << 6;
    // Text codes without accents.
    QTest::newRow("diagnosticos CIE") << "MnuDia"
                                      << "MnuDiaDia"
                                      << "Diagnosticos" << 0;
    QTest::newRow("grafica") << "MnuImp"
                             << "MnuImpGra"
                             << "Grafica" << 2;
    QTest::newRow("cotizacion") << "MnuSol"
                                << "MnuSolCot"
                                << "Cotizacion" << 0;
    QTest::newRow("archivo de distribucion") << "MnuEnt"
                                             << "MnuEntArc"
                                             << "Archivo" << 2;
    QTest::newRow("lista externa") << "MnuPac"
                                   << "MnuPacExt"
                                   << "Externa" << 3;
    QTest::newRow("modificar") << "MnuReg"
                               << "MnuRegMod"
                               << "Modificar" << 0;
    QTest::newRow("positivos de proveedor") << "MnuPro"
                                            << "MnuProPos"
                                            << "Positivos" << 0;
    QTest::newRow("negativos de receptor") << "MnuRec"
                                           << "MnuRecNeg"
                                           << "Negativos" << 0;
    QTest::newRow("entradas de representante") << "MnuRep"
                                               << "MnuRepEnt"
                                               << "Entradas" << 0;
    QTest::newRow("reactivos no esenciales") << "MnuNoe"
                                             << "MnuNoeRea"
                                             << "Reactivos" << 0;
    QTest::newRow("costo valorizado") << "MnuCos"
                                      << "MnuCosVal"
                                      << "Valorizado" << 0;
    QTest::newRow("opcion 4") << "MnuOpc"
                              << "MnuOpcNr4"
                              << "Cuatro" << 4;
  }
  void eleccion() {
    QFETCH(QString, menu);
    QFETCH(QString, elemento);
    QFETCH(QString, opcion);
    QFETCH(int, codigo);
    Usar(menu, elemento);
    QCOMPARE(OpcionMenu, opcion);
    QCOMPARE(CodigoMenu, codigo);
    // Usar closed the window, so nothing may stay loaded after a choice.
    QVERIFY(!FrmOtrMnuFij::Ventana().Cargada());
  }

  // A dismissal after an earlier choice still reads as no choice.
  void descartarTrasUnaEleccion() {
    Usar(QStringLiteral("MnuPac"), QStringLiteral("MnuPacMod"));
    QCOMPARE(OpcionMenu, QStringLiteral("Modificar"));
    QCOMPARE(CodigoMenu, 2);
    // The second use dismisses the menu and must overwrite "Modificar" and 2, not keep them.
    Usar(QStringLiteral("MnuPac"), QString());
    QCOMPARE(OpcionMenu, QStringLiteral("0"));
    QCOMPARE(CodigoMenu, 0);
  }

  // A caller renames and hides items of the generic menu; the next use shows
  // the designed menu again.
  void captionsDelLlamadorSoloHastaCerrar() {
    FrmOtrMnuFij& ventana = FrmOtrMnuFij::Ventana();
    QMenu* menu = ventana.MnuOpc();
    ventana.Elemento(QStringLiteral("MnuOpcNr1"))->setText(QStringLiteral("Uso de Servicios"));
    ventana.Elemento(QStringLiteral("MnuOpcNr2"))->setText(QStringLiteral("Uso de Diagnósticos"));
    ventana.Elemento(QStringLiteral("MnuOpcNr3"))->setVisible(false);
    ventana.Elemento(QStringLiteral("MnuOpcNr4"))->setVisible(false);
    QPushButton boton;
    // The choice is scripted by the item's object name, so renamed items are still found.
    respuestasMenu::Elegir(QStringLiteral("MnuOpcNr2"));
    FrmOtrMnuFij::MostrarEnBoton(menu, &boton);
    ventana.CerrarMenu();
    // Only the two visible items appear, each with its caller's caption.
    QCOMPARE(respuestasMenu::Mostrados().at(0).contenido, QStringList({"Uso de Servicios", "Uso de Diagnósticos"}));
    QCOMPARE(OpcionMenu, QStringLiteral("Dos"));
    QCOMPARE(CodigoMenu, 2);

    // A hidden item cannot be chosen.
    ventana.MnuOpc()->actions().at(2)->setVisible(false);
    respuestasMenu::Elegir(QStringLiteral("MnuOpcNr3"));
    FrmOtrMnuFij::MostrarEnBoton(ventana.MnuOpc(), &boton);
    // Choosing a hidden item is recorded as exactly one unexpected request, and the menu hands
    // back "0".
    QCOMPARE(respuestasMenu::Inesperados().size(), 1);
    // Cleared here so that cleanup's own check of Inesperados does not fail on this expected
    // entry.
    respuestasMenu::Limpiar();
    QCOMPARE(OpcionMenu, QStringLiteral("0"));
    ventana.CerrarMenu();

    // After CerrarMenu a fresh use shows all four items again with their designed captions.
    Usar(QStringLiteral("MnuOpc"), QString());
    QCOMPARE(respuestasMenu::Mostrados().last().contenido,
             QStringList({"Opcion número 1", "Opcion número 2", "Opción número 3", "Opción número 4"}));
  }

  // The menu opens above the button: its top at the button's top − 320 twips
  // per item shown − 40 twips, its left at the button's left.
  void posicionSobreElBoton_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("ocultos");
    QTest::addColumn<int>("arriba");
    // 300 px = 4500 twips; 4500 − 320·n − 40, back in pixels.
    QTest::newRow("dos elementos") << "MnuImp" << 0 << (4500 - 640 - 40) / 15;
    // Six items give 4500 − 1920 − 40 = 2540 twips, which is 169 px after integer division.
    QTest::newRow("seis elementos") << "MnuSum" << 0 << (4500 - 1920 - 40) / 15;
    // Hidden items do not count: four items with two hidden place the menu like two items, at 254
    // px.
    QTest::newRow("cuatro, dos ocultos") << "MnuOpc" << 2 << (4500 - 640 - 40) / 15;
  }
  void posicionSobreElBoton() {
    QFETCH(QString, menu);
    QFETCH(int, ocultos);
    QFETCH(int, arriba);
    QWidget ventanaLlamadora;
    ventanaLlamadora.resize(600, 500);
    QPushButton boton(QStringLiteral("&Imprimir"), &ventanaLlamadora);
    boton.setGeometry(120, 300, 80, 25);
    FrmOtrMnuFij& ventana = FrmOtrMnuFij::Ventana();
    QMenu* m = ventana.Menu(menu);
    // Hides the last `ocultos` actions, so MnuOpc keeps only its first two items.
    for (int i = 0; i < ocultos; ++i) m->actions().at(m->actions().size() - 1 - i)->setVisible(false);
    respuestasMenu::Descartar();
    FrmOtrMnuFij::MostrarEnBoton(m, &boton);
    ventana.CerrarMenu();
    // The expected point is in global coordinates of the calling window. Its x of 120 is the
    // button's left edge, and only the top depends on the items shown.
    QCOMPARE(respuestasMenu::Mostrados().at(0).posicion, ventanaLlamadora.mapToGlobal(QPoint(120, arriba)));
  }

  // The menus carry the system's menu look.
  void aspectoDeLosMenus() {
    QMenu* menu = FrmOtrMnuFij::Ventana().MnuImp();
    const QString hoja = HojaEstiloMenus();
    // The style sheet is set on the menu's parent widget, not on the menu itself.
    QCOMPARE(menu->parentWidget()->styleSheet(), hoja);
    QVERIFY(hoja.contains(QStringLiteral("Tahoma")));
    QVERIFY(hoja.contains(QStringLiteral("8.25pt")));
    QVERIFY(hoja.contains(QStringLiteral("QMenu::item { background-color: #ffc0ff")));
    QVERIFY(hoja.contains(QStringLiteral("QMenu::item:selected { background-color: #ffff00; color: #000000")));
    QVERIFY(hoja.contains(QStringLiteral("QMenu { ")));
    // Disabled items can still be highlighted.
    QVERIFY(menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu));
  }

  // Menus are built as they are asked for: an item asked for first brings
  // its own menu, a second menu in the same load gets the look too, the
  // same menu is not built twice, and an unknown name gives nothing.
  void menusConstruidosAlPedirlos() {
    FrmOtrMnuFij& ventana = FrmOtrMnuFij::Ventana();
    // Asking for an item first builds the cost menu that owns it.
    QAction* valorizado = ventana.Elemento(QStringLiteral("MnuCosVal"));
    QVERIFY(valorizado);
    QMenu* costos = ventana.MnuCos();
    // The action's parent is the menu that MnuCos() returns.
    QCOMPARE(valorizado->parent(), costos);
    // Looking the menu up by name gives the same object, and it still holds four actions, so it
    // was not built a second time.
    QCOMPARE(ventana.Menu(QStringLiteral("MnuCos")), costos);
    QCOMPARE(costos->actions().size(), 4);
    QMenu* imprimir = ventana.MnuImp();
    for (QMenu* menu : {costos, imprimir}) {
      // The second menu built in the same load carries the same sheet and highlight hint as the
      // first.
      QCOMPARE(menu->parentWidget()->styleSheet(), HojaEstiloMenus());
      QVERIFY(menu->style()->styleHint(QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, menu));
    }
    // Unknown menu or item names give null rather than building anything.
    QVERIFY(!ventana.Menu(QStringLiteral("MnuNada")));
    QVERIFY(!ventana.Elemento(QStringLiteral("MnuNadaNr1")));
    // "MnuImpGra" is the second action of the print menu, matching its place in the designed
    // contents.
    QCOMPARE(ventana.Elemento(QStringLiteral("MnuImpGra")), imprimir->actions().at(1));
  }
};

REGISTRAR_PRUEBA(PruebaMenuFijo);
#include "tst_menu_fijo.moc"
