// The variable popup menus driven as a person uses them: the status menu
// with its alerts and the items that open windows, the grid menu, the
// programme, source and service pickers, the synchronisation item, and the
// window registry behind the items.

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaSincronizacion.h"
#include "plataforma/Cuadros.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

// Warning text that an item shows when its window key has nothing registered;
// ventanaTodaviaNoDisponible compares the message box against it.
const QString kNoDisponible = QStringLiteral("Esta opción todavía no está disponible en el sistema.");

// Dates as the menus print them (day/month/year), whereas Sql gives the ISO form the tables store,
// so one QDate can be written to a row and then looked for in a caption.
QString Fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString Sql(const QDate& d) { return d.toString(Qt::ISODate); }

// The synchronisation window as the tests see it: records what it was
// asked, looks at the facility's stamp while it runs, and closes itself.
class SincronizacionFalsa : public QDialog, public VentanaSincronizacion {
 public:
  // The flag fixed here decides both what SincronizacionCorrecta reports and whether the dialog
  // closes by accept or reject, so a single instance plays either a passing or a failing run.
  explicit SincronizacionFalsa(bool exito) : exito_(exito) {}
  // Only records the flag the caller passed; nothing is sent anywhere, and sincronizarTodo checks
  // that it came through as true.
  void SincronizarTodo(bool todos) override { todos_ = todos; }
  bool SincronizacionCorrecta() const override { return exito_; }

  // Static so the test can read the run count, flag and stamp after the dialog is gone;
  // sincronizarTodo resets all three before each row because they outlive every test.
  static inline int corridas = 0;
  static inline bool todos_ = false;
  static inline QVariant estampaDurante;

 protected:
  // Reads AdmHra while the dialog is on screen on its own connection, so the test can tell whether
  // the stamp was written before the run finished; if the base will not open, estampaDurante keeps
  // the test's "no leída" and the null check fails.
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    ++corridas;
    if (AbrirBaseLocal()) {
      estampaDurante = ValorSql(QStringLiteral("SELECT AdmHra FROM TblAdministrativos"));
      CerrarConexion();
    }
    // A zero-delay timer closes the dialog only after the show has completed and control is back
    // in the event loop, instead of closing it from inside its own show event.
    QTimer::singleShot(0, this, [this] { exito_ ? accept() : reject(); });
  }

 private:
  bool exito_;
};

}  // namespace

// Each test starts from init's sentinels and an empty window registry, drives a menu through
// scripted answers, and cleanup then fails the test if any scripted answer was unused or any menu
// appeared without one.
class PruebaMenuVariable : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // Counts calls to the main-window deactivation hook that init installs, so each test can prove
  // the main window was or was not deactivated.
  int desactivaciones_ = 0;
  // Keys in the order their factories ran; one entry per window actually built, not per open
  // request.
  QStringList abiertas_;
  // Guarded pointers so that cleanup deletes only the windows still alive; a window a test deleted
  // itself reads as null, and deleting null does nothing.
  QList<QPointer<QWidget>> ventanas_;

  // Registers a plain window for each key; opening one records its key.
  void RegistrarVentanas(const QStringList& claves) {
    for (const QString& clave : claves) {
      // Each factory call builds a new widget named after its key, which keeps one test's windows
      // apart from another's, and records the key so repeated opens can be counted.
      RegistrarVentana(clave, [this, clave] {
        abiertas_ << clave;
        auto* ventana = new QWidget;
        ventana->setObjectName(clave);
        ventanas_ << ventana;
        return ventana;
      });
    }
  }

  // A person right-clicks a window's background and chooses `elemento`
  // ("" dismisses the menu).
  void MenuEstado(const QString& elemento) {
    // The answer has to be queued before the menu pops up, because showing the menu takes the next
    // scripted answer; an unused one is reported by cleanup as pending.
    if (elemento.isEmpty()) {
      respuestasMenu::Descartar();
    } else {
      respuestasMenu::Elegir(elemento);
    }
    // The position is checked by menuEstadoConAlertas against the shown menu's record.
    FrmOtrMnuVar::MostrarMenuEstado(QPoint(50, 60));
  }

  // Contents of the last menu shown, one string per line with submenu children indented by two
  // spaces and "-" for separators; an empty list when no menu has been shown.
  QStringList UltimoContenido() {
    const auto mostrados = respuestasMenu::Mostrados();
    return mostrados.isEmpty() ? QStringList() : mostrados.last().contenido;
  }

  // A picker popped under a button, as its windows do.
  void Selector(const QString& contexto, QMenu* (FrmOtrMnuVar::*menu)(), const QString& elemento) {
    QVERIFY(AbrirBaseLocal());
    ContextoMenu = contexto;
    FrmOtrMnuVar& ventana = FrmOtrMnuVar::Ventana();
    QMenu* m = (ventana.*menu)();
    // A default, never-shown button is enough to get a position from PosicionBajoBoton; the tests
    // never check that position.
    QPushButton boton;
    if (elemento.isEmpty()) {
      respuestasMenu::Descartar();
    } else {
      respuestasMenu::Elegir(elemento);
    }
    plataforma::MostrarMenu(m, FrmOtrMnuVar::PosicionBajoBoton(&boton));
    // The menu is closed before the connection so the window lets go of anything it read while the
    // base was still open.
    ventana.CerrarMenu();
    CerrarConexion();
  }

  void Programa(int id, const QString& siglas, int tipo, int activo) {
    // Name and acronym both take siglas, so the picker captions can be compared with the acronyms
    // used here; tipo and activo are what each picker filters on.
    InsertarFila(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), id},
                                                  {QStringLiteral("PrgNom"), siglas},
                                                  {QStringLiteral("PrgSgs"), siglas},
                                                  {QStringLiteral("PrgTip"), tipo},
                                                  {QStringLiteral("PrgAct"), activo}});
  }

  void Movimiento(int id, int selId, const QDate& fecha, int entrada, int salida) {
    // The movement type and source are fixed at 1 and only the item, date and in/out amounts vary;
    // an item's balance is its entries minus its exits.
    InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), id},
                                                   {QStringLiteral("MvsId"), 1},
                                                   {QStringLiteral("SelId"), selId},
                                                   {QStringLiteral("FinId"), 1},
                                                   {QStringLiteral("MovEnt"), entrada},
                                                   {QStringLiteral("MovSal"), salida},
                                                   {QStringLiteral("MovFch"), Sql(fecha)}});
  }

  QVariant EstampaSincronizacion() {
    // The "sin base" text is not null and not a date, so a base that will not open fails both the
    // success and the failure checks in sincronizarTodo.
    if (!AbrirBaseLocal()) return QStringLiteral("sin base");
    // Null here means no synchronisation stamp has ever been written.
    const QVariant v = ValorSql(QStringLiteral("SELECT AdmHra FROM TblAdministrativos"));
    CerrarConexion();
    return v;
  }

 private slots:
  void init() {
    // The environment comes up before anything else here touches globals or the base.
    entorno_.Iniciar();
    respuestasMenu::Activar();
    // Activating the scripted menus and then clearing them leaves no answers or records from an
    // earlier test.
    respuestasMenu::Limpiar();
    OlvidarVentanas();
    desactivaciones_ = 0;
    abiertas_.clear();
    // The hook counts deactivations instead of acting on a real main window.
    FijarDesactivarPrincipal([this] { ++desactivaciones_; });
    FijarVerificacionConfiguracion({});
    ContextoMenu.clear();
    // Sentinels that no menu would write (code -1, "sin tocar", programme 99 "PREVIO") let each
    // test tell whether a menu handed something back.
    TextosMenu = {};
    CodigoMenu = -1;
    OpcionMenu = QStringLiteral("sin tocar");
    IdPrograma = 99;
    NombrePrograma = QStringLiteral("PREVIO");
    OpcionesEstablecimiento = {};
    // "Mdi" stands for the main window; some status items act only when the active window is the
    // main one.
    OpcionActual = QStringLiteral("Mdi");
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
    // The live database exists from here on.
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
  }
  void cleanup() {
    // The menu window is closed first, while the registry and hooks it may use still exist.
    FrmOtrMnuVar::Ventana().CerrarMenu();
    for (const auto& ventana : ventanas_) delete ventana.data();
    ventanas_.clear();
    OlvidarVentanas();
    FijarDesactivarPrincipal({});
    FijarVerificacionConfiguracion({});
    // Unused and unexpected answers are captured before Limpiar wipes them, and are checked only
    // after the environment has been torn down, so a failed check cannot leave the environment
    // running.
    const QStringList inesperados = respuestasMenu::Inesperados();
    const int pendientes = respuestasMenu::Pendientes();
    respuestasMenu::Limpiar();
    // Every global a test may have set is cleared here so the next test starts from init's values
    // alone.
    OpcionesEstablecimiento = {};
    NombreUsuario.clear();
    ClaseEstablecimiento.clear();
    NombreEstablecimiento.clear();
    CodigoEstablecimiento.clear();
    GestionActual = 0;
    NivelMinimoStock.clear();
    NivelMaximoStock.clear();
    FinanciamientoS.clear();
    FinanciamientoP.clear();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // ---- Status menu --------------------------------------------------------------------------------

  // Everything the status menu tells, with every alert counted.
  void menuEstadoConAlertas() {
    // The day is clamped to 28 so that the date a year back exists in every month; with today on
    // the 30th, ultimo is the 28th a year earlier and the delay reads "1a. 0m. 2d.".
    const QDate hoy = QDate::currentDate();
    const QDate mes(hoy.year(), hoy.month(), 1);
    const QDate ultimo(hoy.year() - 1, hoy.month(), qMin(hoy.day(), 28));
    NombreUsuario = QStringLiteral("ANA PÉREZ");
    ClaseEstablecimiento = QStringLiteral("C.S.");
    NombreEstablecimiento = QStringLiteral("VILLA & ARMONÍA");
    CodigoEstablecimiento = QStringLiteral("PI-2041");
    GestionActual = 2026;
    NivelMinimoStock = QStringLiteral("1.5");
    NivelMaximoStock = QStringLiteral("4.5");
    // Switches the alert counts on; menuEstadoSinAlertas leaves this slot unset and gets no
    // Alertas block.
    OpcionesEstablecimiento[2] = 1;

    QVERIFY(AbrirBaseLocal());
    // An empty condition updates every row; the stamp is expected back as "04/03/2026 08:09:10".
    ActualizarFilas(QStringLiteral("TblAdministrativos"), {{QStringLiteral("AdmUlt"), "2026-03-04 08:09:10"}},
                    QString());
    // Active year 2026 with one IMM and one CPT under it gives MARZO and PRIMER TRIMESTRE; no
    // REPES row is inserted, so that line reads Ninguno.
    InsertarFila(QStringLiteral("TblGestion"),
                 {{QStringLiteral("GesId"), 1}, {QStringLiteral("GesNro"), 2026}, {QStringLiteral("GesAct"), 1}});
    InsertarFila(QStringLiteral("TblIMMs"), {{QStringLiteral("IMMId"), 1},
                                             {QStringLiteral("IMMNro"), 3},
                                             {QStringLiteral("IMMMes"), "MARZO"},
                                             {QStringLiteral("GesId"), 1}});
    InsertarFila(QStringLiteral("TblCPTs"), {{QStringLiteral("CPTId"), 1},
                                             {QStringLiteral("CPTNro"), 1},
                                             {QStringLiteral("CPTTri"), "PRIMER TRIMESTRE"},
                                             {QStringLiteral("GesId"), 1}});
    // Item 1 under its minimum of 5, item 2 at zero; the latest movement is
    // item 2's, a year ago.
    InsertarFila(QStringLiteral("TblSeleccion"),
                 {{QStringLiteral("SelId"), 1}, {QStringLiteral("SelTip"), 1}, {QStringLiteral("SelSal"), 5}});
    InsertarFila(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), 2}, {QStringLiteral("SelTip"), 1}});
    // Item 1 takes in 3 against its minimum of 5, so it counts once under Saldo Mínimo; item 2
    // takes in 2 and gives out 2, so it counts once under Saldo Cero, and its exit on ultimo is
    // the latest movement.
    Movimiento(1, 1, ultimo.addDays(-5), 3, 0);
    Movimiento(2, 2, ultimo.addDays(-1), 2, 0);
    Movimiento(3, 2, ultimo, 0, 2);
    // One lot expired, one in four to six months, one expired but inactive.
    const auto lote = [](int id, const QDate& vto, int activo) {
      InsertarFila(QStringLiteral("TblLotes"), {{QStringLiteral("LotId"), id},
                                                {QStringLiteral("LotNro"), QStringLiteral("L%1").arg(id)},
                                                {QStringLiteral("LotVto"), Sql(vto)},
                                                {QStringLiteral("LotAct"), activo}});
    };
    // The day before the first of this month is already past; the first of the month plus four
    // months and ten days falls in the 4 to 6 band; the inactive expired lot does not count, so
    // Vencidos stays at 1.
    lote(1, mes.addDays(-1), 1);
    lote(2, mes.addMonths(4).addDays(10), 1);
    lote(3, mes.addMonths(-2), 0);
    // The latest CPT: one item short, one over-stocked.
    InsertarFila(QStringLiteral("TblCPT"),
                 {{QStringLiteral("CPTId"), 1}, {QStringLiteral("SelId"), 1}, {QStringLiteral("CPTMED"), "0.5"}});
    InsertarFila(QStringLiteral("TblCPT"),
                 {{QStringLiteral("CPTId"), 1}, {QStringLiteral("SelId"), 2}, {QStringLiteral("CPTMED"), "6.0"}});
    // One fixed-balance review overdue, one still ahead.
    InsertarFila(QStringLiteral("TblDistribuciones"), {{QStringLiteral("DisId"), 1},
                                                       {QStringLiteral("DisRev"), Sql(hoy.addDays(-1))},
                                                       {QStringLiteral("DisFch"), Sql(hoy.addDays(-30))}});
    InsertarFila(QStringLiteral("TblDistribuciones"), {{QStringLiteral("DisId"), 2},
                                                       {QStringLiteral("DisRev"), Sql(hoy.addDays(3))},
                                                       {QStringLiteral("DisFch"), Sql(hoy.addDays(-30))}});
    CerrarConexion();

    // Dismissing the menu means only its contents and placement are checked here.
    MenuEstado(QString());
    const QStringList esperado{
        "Usuario: ANA PÉREZ",
        "Establecimiento: C.S. VILLA & ARMONÍA",
        "Código PI: PI-2041",
        "-",
        "Fecha computadora: " + Fecha(hoy),
        "Último registro: 04/03/2026 08:09:10",
        "Último movimiento: " + Fecha(ultimo),
        QStringLiteral("Días de Retraso (1a. 0m. %1d.)").arg(hoy.day() - ultimo.day()),
        "Gestión: 2026",
        "-",
        "Último IMM: MARZO",
        "Último REPES: Ninguno",
        "Último CPT: PRIMER TRIMESTRE",
        "-",
        "Alertas",
        "  Saldo Cero (1)",
        "  Saldo Mínimo (1)",
        "  -",
        "  Vencidos (1)",
        "  Vencimiento 1 a 3 Meses (0)",
        "  Vencimiento 4 a 6 Meses (1)",
        "  Vencimiento 7 a 12 Meses (0)",
        "  -",
        "  Desabastecidos (1)",
        "  Sobreabastecidos (1)",
        "  -",
        "  Revisión Dis. Saldo Fijo (1)",
        "-",
        "Colores de Ventana",
        "  Plomo: (Ventana Bloqueada)",
        "  Blanco: (Ventana Habilitada)",
        "  Celeste: (Ventana Guardada)",
        "Colores de Registro",
        "  Amarillo: (Posición del Enfoque)",
        "  Blanco: (Datos Completos)",
        "  Rosado: (Datos Incompletos)",
        "  Rojo: (Error de Registro)",
        "-",
        "Herramientas",
        "  Verificar configuración (Fecha y Decimales)",
        "  Verificar conexión (Servidor Central)",
        "  Sincronizar Servidor Central",
        "  Archivos ocultos USB",
        "  Configuraciones",
        "  -",
        "  Ventana activa: (Mdi)",
        "  Conexión activa (Servidor Local)",
        "-",
        "Ayuda",
    };
    // The active-window line reflects OpcionActual, and the connection line names the local server
    // because the menu ran on it.
    QCOMPARE(UltimoContenido(), esperado);
    QCOMPARE(respuestasMenu::Mostrados().last().menu, QStringLiteral("MnuDer"));
    QCOMPARE(respuestasMenu::Mostrados().last().posicion, QPoint(50, 60));
    // The connection was opened around the menu only; the window is unloaded.
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QVERIFY(!FrmOtrMnuVar::Ventana().Cargada());
    // The status menu hands nothing back.
    QCOMPARE(CodigoMenu, -1);
    QCOMPARE(OpcionMenu, QStringLiteral("sin tocar"));
  }

  // With the alerts switched off no count runs (their tables are gone here)
  // and neither the submenu nor its separator shows. An empty ledger reads
  // as a movement today.
  void menuEstadoSinAlertas() {
    QVERIFY(AbrirBaseLocal());
    // With the lot and distribution tables dropped, any alert query would fail, so getting a menu
    // at all shows that no count ran.
    EjecutarSql(QStringLiteral("DROP TABLE TblLotes"));
    EjecutarSql(QStringLiteral("DROP TABLE TblDistribuciones"));
    CerrarConexion();
    MenuEstado(QString());
    const QStringList contenido = UltimoContenido();
    QVERIFY2(!contenido.contains(QStringLiteral("Alertas")), qPrintable(contenido.join('\n')));
    const QString hoy = Fecha(QDate::currentDate());
    // No movement rows: the last movement shows as today and the delay as zero.
    QVERIFY(contenido.contains("Último movimiento: " + hoy));
    QVERIFY(contenido.contains(QStringLiteral("Días de Retraso (0a. 0m. 0d.)")));
    const int cpt = int(contenido.indexOf(QStringLiteral("Último CPT: Ninguno")));
    QVERIFY(cpt > 0);
    // The CPT line is followed straight by the separator and the window colours, so neither the
    // Alertas submenu nor its own separator is there.
    QCOMPARE(contenido.mid(cpt + 1, 2), (QStringList{"-", "Colores de Ventana"}));
  }

  // From the main window each item that names a window opens it: the main
  // window is deactivated first and OpcionActual takes the window's key.
  void elementoAbreSuVentana_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("clave");
    // Several items share one window: establishment and code open the same form, and so do last
    // record, last movement and year.
    QTest::newRow("usuario") << "MnuDerUsu"
                             << "AdmRegUsu";
    QTest::newRow("establecimiento") << "MnuDerEst"
                                     << "AdmRegAdm";
    QTest::newRow("código") << "MnuDerCod"
                            << "AdmRegAdm";
    QTest::newRow("último registro") << "MnuDerReg"
                                     << "AdmRepAdm";
    QTest::newRow("último movimiento") << "MnuDerMov"
                                       << "AdmRepAdm";
    QTest::newRow("gestión") << "MnuDerGes"
                             << "AdmRepAdm";
    QTest::newRow("IMM") << "MnuDerImm"
                         << "DudRepImm";
    QTest::newRow("REPES") << "MnuDerRps"
                           << "DudRepRps";
    QTest::newRow("CPT") << "MnuDerCpt"
                         << "DudRepCpt";
    QTest::newRow("saldo cero") << "MnuDerAleCer"
                                << "AlmRepSdo";
    QTest::newRow("saldo mínimo") << "MnuDerAleMin"
                                  << "AlmRepSdo";
    QTest::newRow("vencidos") << "MnuDerAleVen"
                              << "AlmRepVen";
    QTest::newRow("vencimiento 7 a 12") << "MnuDerAleV71"
                                        << "AlmRepVen";
    QTest::newRow("desabastecidos") << "MnuDerAleDes"
                                    << "DudRepMed";
    QTest::newRow("sobreabastecidos") << "MnuDerAleSob"
                                      << "DudRepMed";
    QTest::newRow("saldo fijo") << "MnuDerAleDsf"
                                << "DisRepDsf";
    QTest::newRow("configuraciones") << "MnuDerHerCon"
                                     << "AdmHerCon";
  }
  void elementoAbreSuVentana() {
    QFETCH(QString, elemento);
    QFETCH(QString, clave);
    // Alerts on, so the alert items exist in the menu and can be chosen.
    OpcionesEstablecimiento[2] = 1;
    // Every key is registered so that opening the wrong window would show up in abiertas_ instead
    // of failing quietly.
    RegistrarVentanas({"AdmRegUsu", "AdmRegAdm", "AdmRepAdm", "DudRepImm", "DudRepRps", "DudRepCpt", "AlmRepSdo",
                       "AlmRepVen", "DudRepMed", "DisRepDsf", "AdmHerCon"});
    MenuEstado(elemento);
    // Exactly one factory call, for the key the item names.
    QCOMPARE(abiertas_, QStringList{clave});
    QCOMPARE(OpcionActual, clave);
    QCOMPARE(desactivaciones_, 1);
    // The registry holds the new window and it has been made visible.
    QVERIFY(VentanaAbierta(clave));
    QVERIFY(VentanaAbierta(clave)->isVisible());
  }

  // From a child window those items do nothing; help, the settings check
  // and the removable-drive tool work from any window.
  void desdeUnaVentanaHija() {
    RegistrarVentanas({"AdmRegUsu", "AlmRepVen", "AdmHerCon", "AyuMod", "OtrUsb"});
    // Any key other than "Mdi" stands for a child window.
    OpcionActual = QStringLiteral("AlmEnt");
    OpcionesEstablecimiento[2] = 1;
    MenuEstado(QStringLiteral("MnuDerUsu"));
    // The menu still opens and names the active child window; only the choice does nothing.
    QVERIFY(UltimoContenido().contains(QStringLiteral("  Ventana activa: (AlmEnt)")));
    MenuEstado(QStringLiteral("MnuDerAleVen"));
    MenuEstado(QStringLiteral("MnuDerHerCon"));
    QVERIFY(abiertas_.isEmpty());
    QCOMPARE(desactivaciones_, 0);
    QCOMPARE(OpcionActual, QStringLiteral("AlmEnt"));

    // Help and the removable-drive tool build their windows yet leave OpcionActual and the main
    // window untouched.
    MenuEstado(QStringLiteral("MnuDerAyu"));
    MenuEstado(QStringLiteral("MnuDerHerArc"));
    QCOMPARE(abiertas_, (QStringList{"AyuMod", "OtrUsb"}));
    QCOMPARE(OpcionActual, QStringLiteral("AlmEnt"));
    QCOMPARE(desactivaciones_, 0);

    // The settings check: a message only when it passes.
    bool correcta = true;
    int verificaciones = 0;
    // Captures the locals by reference; that holds only for this test, because cleanup clears the
    // hook before they go out of scope.
    FijarVerificacionConfiguracion([&] {
      ++verificaciones;
      return correcta;
    });
    // One scripted message answer for two runs: the passing check uses it, the failing one shows
    // no message, and cleanup would report an unused answer.
    respuestas::Aceptar();
    MenuEstado(QStringLiteral("MnuDerHerFch"));
    correcta = false;
    MenuEstado(QStringLiteral("MnuDerHerFch"));
    QCOMPARE(verificaciones, 2);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].texto, QStringLiteral("La configuración (Fecha y Decimales) es correcta."));
    QCOMPARE(mostrados[0].titulo, QStringLiteral("TALVO-ES"));
  }

  // A window that has not been built yet: the item says so and the main
  // window is left as it was.
  void ventanaTodaviaNoDisponible() {
    // No window is registered at all, so the settings item finds no factory for its key.
    respuestas::Aceptar();
    MenuEstado(QStringLiteral("MnuDerHerCon"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().at(0).texto, kNoDisponible);
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Advertencia);
    // The active window stays the main one and the deactivation hook never runs.
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QCOMPARE(desactivaciones_, 0);
  }

  // One instance per key, made again after it has gone.
  void registroUnaInstanciaPorClave() {
    RegistrarVentanas({"AdmRegUsu"});
    QWidget* primera = AbrirVentana(QStringLiteral("AdmRegUsu"));
    QVERIFY(primera);
    // A second open returns the same widget without calling the factory again.
    QCOMPARE(AbrirVentana(QStringLiteral("AdmRegUsu")), primera);
    QCOMPARE(abiertas_.size(), 1);
    // Once the widget is destroyed the registry no longer reports it, and the next open builds a
    // new one.
    delete primera;
    QVERIFY(!VentanaAbierta(QStringLiteral("AdmRegUsu")));
    QVERIFY(AbrirVentana(QStringLiteral("AdmRegUsu")));
    QCOMPARE(abiertas_.size(), 2);
  }

  // ---- Grid menu ----------------------------------------------------------------------------------

  void menuGrilla_data() {
    // Each entry is "index=text" for one slot of TextosMenu.
    QTest::addColumn<QStringList>("textos");  // "index=text"
    QTest::addColumn<QStringList>("contenido");
    const QStringList base{"0=Número de Filas: 12", "1=Número de Columnas: 5"};
    const QStringList inicio{"Número de Filas: 12", "Número de Columnas: 5"};
    QTest::newRow("solo filas y columnas") << base << inicio;
    // Slot 3's colour word sets how many following slots show: TresColores takes slots 4 to 6 and
    // ignores 7, SeisColores takes 4 to 9, and any other word shows no colour block.
    QTest::newRow("tres colores") << base + QStringList{"3=TresColores", "4=Blanco: (Datos Completos)",
                                                        "5=Rosado: (Datos Incompletos)", "6=Rojo: (Error de Registro)",
                                                        "7=No se muestra"}
                                  << inicio + QStringList{
                                                  "-", "Colores de Información Visual", "  Blanco: (Datos Completos)",
                                                  "  Rosado: (Datos Incompletos)", "  Rojo: (Error de Registro)"};
    QTest::newRow("seis colores") << base + QStringList{"3=SeisColores", "4=A", "5=B", "6=C", "7=D", "8=E", "9=F"}
                                  << inicio + QStringList{"-",   "Colores de Información Visual",
                                                          "  A", "  B",
                                                          "  C", "  D",
                                                          "  E", "  F"};
    QTest::newRow("palabra de colores desconocida") << base + QStringList{"3=Tres", "4=A"} << inicio;
    // Slot 10 adds the export item and slot 11 the double-click submenu; slot 12's word sets how
    // many column names follow from slot 13, so DosColumnas shows two and ignores the third.
    QTest::newRow("exportar y doble clic en dos columnas")
        << base + QStringList{"10=Exportar", "11=DobleClic", "12=DosColumnas", "13=Código", "14=Nombre", "15=Otra"}
        << inicio +
               QStringList{"-", "Exportar Grilla a Excel (F5)", "-", "Doble Clic (Columna)", "  Código", "  Nombre"};
    // An unknown column word still gives the submenu, with a single "Columna1" entry.
    QTest::newRow("doble clic con palabra desconocida")
        << base + QStringList{"11=DobleClic", "12=Dos", "13=Código"}
        << inicio + QStringList{"-", "Doble Clic (Columna)", "  Columna1"};
    // Without the double-click word in slot 11, the column slots show nothing.
    QTest::newRow("cuatro columnas sin doble clic")
        << base + QStringList{"12=CuatroColumnas", "13=A", "14=B", "15=C", "16=D"} << inicio;
  }
  void menuGrilla() {
    QFETCH(QStringList, textos);
    QFETCH(QStringList, contenido);
    for (const QString& t : textos) {
      const int igual = int(t.indexOf(QLatin1Char('=')));
      // The text before "=" is the slot index and the rest is stored in that slot.
      TextosMenu[size_t(t.left(igual).toInt())] = t.mid(igual + 1);
    }
    respuestasMenu::Descartar();
    FrmOtrMnuVar::MostrarMenuGrilla(QPoint(5, 5));
    QCOMPARE(UltimoContenido(), contenido);
    QCOMPARE(respuestasMenu::Mostrados().last().menu, QStringLiteral("MnuGri"));
    // Showing the grid menu empties every slot, so old texts cannot leak into the next menu.
    for (const QString& texto : TextosMenu) QVERIFY(texto.isEmpty());
    // No database is needed and nothing is handed back.
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QCOMPARE(CodigoMenu, -1);
    QCOMPARE(OpcionMenu, QStringLiteral("sin tocar"));
  }

  // ---- Pickers ----------------------------------------------------------------------------------------

  void selectorProgramas_data() {
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QStringList>("contenido");
    // Items are named by their position, so the row's last caption is the one chosen.
    QTest::addColumn<int>("elegido");  // PrgId of the last item, chosen; 0 = dismissed
    // The expected lists show the filters: kind 3 active only, every active programme by kind,
    // kind 1 whether active or not, or nothing for a window without a filter; sorting runs by kind
    // then acronym, with "dengue" ahead of "ITS".
    QTest::newRow("con servicios propios") << "SelPrePrp" << QStringList{"dengue", "ITS", "TB"} << 2;
    QTest::newRow("con servicios propios, reportes") << "AdmRefPrp" << QStringList{"dengue", "ITS", "TB"} << 2;
    QTest::newRow("todos los activos") << "UsoRrp" << QStringList{"ZOO", "PAI", "dengue", "ITS", "TB"} << 2;
    QTest::newRow("los del establecimiento") << "AdmModPrg" << QStringList{"MAL", "ZOO"} << 4;
    QTest::newRow("ninguno por la ventana") << "AlmEnt" << QStringList{"Programa01"} << 0;
  }
  void selectorProgramas() {
    QFETCH(QString, opcion);
    QFETCH(QStringList, contenido);
    QFETCH(int, elegido);
    QVERIFY(AbrirBaseLocal());
    Programa(2, "TB", 3, 1);
    Programa(3, "ITS", 3, 1);
    Programa(4, "ZOO", 1, 1);
    Programa(5, "MAL", 1, 0);
    Programa(6, "CHA", 3, 0);
    Programa(7, "PAI", 2, 1);
    Programa(8, "dengue", 3, 1);
    CerrarConexion();
    OpcionActual = opcion;
    Selector(QStringLiteral("Boton"), &FrmOtrMnuVar::MnuPrg,
             elegido ? QStringLiteral("MnuPrgP%1").arg(contenido.size(), 2, 10, QLatin1Char('0')) : QString());
    QCOMPARE(UltimoContenido(), contenido);
    if (elegido) {
      QCOMPARE(CodigoMenu, elegido);
      QCOMPARE(IdPrograma, elegido);
      QCOMPARE(OpcionMenu, contenido.last());
      QCOMPARE(NombrePrograma, contenido.last());
    } else {
      // A dismissal hands back 0 and "0" but leaves the programme globals at their sentinels.
      QCOMPARE(CodigoMenu, 0);
      QCOMPARE(OpcionMenu, QStringLiteral("0"));
      QCOMPARE(IdPrograma, 99);
      QCOMPARE(NombrePrograma, QStringLiteral("PREVIO"));
    }
  }

  // A filter that no programme matches leaves the designed single item.
  void selectorSinProgramasQueCoincidan() {
    QVERIFY(AbrirBaseLocal());
    Programa(4, "ZOO", 1, 1);
    CerrarConexion();
    // This filter asks for kinds that ZOO, being kind 1, does not match.
    OpcionActual = QStringLiteral("SelRepPrp");
    Selector(QStringLiteral("Boton"), &FrmOtrMnuVar::MnuPrg, QString());
    // With no match the picker keeps its single designed item, and dismissing it hands back 0.
    QCOMPARE(UltimoContenido(), QStringList{"Programa01"});
    QCOMPARE(CodigoMenu, 0);
  }

  // Thirty programmes: the first 25 by kind, then acronym.
  void veinticincoProgramas() {
    QVERIFY(AbrirBaseLocal());
    // Inserted in reverse so that the order shown comes from the sort and not from insertion.
    for (int i = 30; i >= 1; --i) Programa(100 + i, QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 3, 1);
    Programa(200, "Z00", 2, 1);
    CerrarConexion();
    OpcionActual = QStringLiteral("DisDesRrp");
    // Thirty kind-3 programmes plus Z00 of kind 2 make 31; the menu keeps 25, so Z00 comes first,
    // followed by P01 to P24, and the 25th item is P24 with id 124.
    Selector(QStringLiteral("Boton"), &FrmOtrMnuVar::MnuPrg, QStringLiteral("MnuPrgP25"));
    const QStringList contenido = UltimoContenido();
    QCOMPARE(contenido.size(), 25);
    QCOMPARE(contenido.first(), QStringLiteral("Z00"));
    QCOMPARE(contenido.last(), QStringLiteral("P24"));
    QCOMPARE(CodigoMenu, 124);
    QCOMPARE(NombrePrograma, QStringLiteral("P24"));

    // Dismissing the next picker keeps the programme chosen before.
    Selector(QStringLiteral("Boton"), &FrmOtrMnuVar::MnuPrg, QString());
    QCOMPARE(CodigoMenu, 0);
    QCOMPARE(OpcionMenu, QStringLiteral("0"));
    QCOMPARE(IdPrograma, 124);
    QCOMPARE(NombrePrograma, QStringLiteral("P24"));
  }

  // The first three sources by key and "TODAS", which hands back 4.
  void selectorFuentes_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<int>("codigo");
    QTest::newRow("primera") << "MnuFueFu1" << 1;
    QTest::newRow("tercera") << "MnuFueFu3" << 3;
    QTest::newRow("todas") << "MnuFueFu4" << 4;
  }
  void selectorFuentes() {
    QFETCH(QString, elemento);
    QFETCH(int, codigo);
    QVERIFY(AbrirBaseLocal());
    // Renaming source 1 and adding source 4 shows that only the first three by key are listed,
    // then TODAS; the fourth source's own name never appears.
    ActualizarFilas(QStringLiteral("TblFinanciamiento"), {{QStringLiteral("FinNom"), "SUS"}},
                    QStringLiteral("FinId = 1"));
    InsertarFila(QStringLiteral("TblFinanciamiento"), {{QStringLiteral("FinId"), 4}, {QStringLiteral("FinNom"), "W"}});
    CerrarConexion();
    Selector(QStringLiteral("Boton"), &FrmOtrMnuVar::MnuFue, elemento);
    QCOMPARE(UltimoContenido(), (QStringList{"SUS", "P", "V", "TODAS"}));
    QCOMPARE(CodigoMenu, codigo);
    // The source picker hands back only a code, and the option is always "0".
    QCOMPARE(OpcionMenu, QStringLiteral("0"));
  }

  void selectorServicios_data() {
    QTest::addColumn<QString>("contexto");
    QTest::addColumn<bool>("segundo");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("opcion");
    QTest::newRow("lista S") << "Boton" << false << "MnuPreLis" << 1 << "Pre";
    QTest::newRow("relacionados S") << "Boton" << false << "MnuPrePre" << 2 << "Rel";
    QTest::newRow("lista P") << "Boton" << false << "MnuPreLip" << 1 << "Pre";
    QTest::newRow("relacionados P") << "BotonSimple" << false << "MnuPrePrp" << 2 << "Rel";
    QTest::newRow("segundo selector, S") << "BotonSimple" << true << "MnuPrsPrs" << 1 << "0";
    QTest::newRow("segundo selector, P") << "Boton" << true << "MnuPrsPrp" << 2 << "0";
    QTest::newRow("descartado") << "BotonSimple" << false << "" << 0 << "0";
  }
  void selectorServicios() {
    QFETCH(QString, contexto);
    QFETCH(bool, segundo);
    QFETCH(QString, elemento);
    QFETCH(int, codigo);
    QFETCH(QString, opcion);
    // The service captions are built from these two globals; the first picker adds a
    // "Relacionados" item after each one.
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROG");
    // The first picker hands back 1 or 2 with "Pre" or "Rel"; the second hands back 1 or 2 with
    // "0"; the Boton and BotonSimple contexts give the same results.
    Selector(contexto, segundo ? &FrmOtrMnuVar::MnuPrs : &FrmOtrMnuVar::MnuPre, elemento);
    const QStringList esperado = segundo ? QStringList{"Servicios SUS", "Servicios PROG"}
                                         : QStringList{"Servicios SUS", "Servicios SUS Relacionados", "Servicios PROG",
                                                       "Servicios PROG Relacionados"};
    QCOMPARE(UltimoContenido(), esperado);
    QCOMPARE(CodigoMenu, codigo);
    QCOMPARE(OpcionMenu, opcion);
  }

  // The service captions alone need no database: no programme is read.
  void botonSimpleNoLeeLaBase() {
    // The base is never opened in this test; with BotonSimple the programme picker keeps its
    // single designed item and reads nothing.
    OpcionActual = QStringLiteral("SelPrePrp");
    ContextoMenu = QStringLiteral("BotonSimple");
    FrmOtrMnuVar& ventana = FrmOtrMnuVar::Ventana();
    respuestasMenu::Descartar();
    plataforma::MostrarMenu(ventana.MnuPrg(), QPoint());
    ventana.CerrarMenu();
    QCOMPARE(UltimoContenido(), QStringList{"Programa01"});
    QCOMPARE(CodigoMenu, 0);
    QCOMPARE(OpcionMenu, QStringLiteral("0"));
  }

  // ---- Synchronisation with the central server ------------------------------------------------------

  // Every supply is sent; the last-synchronisation stamp is written only
  // after the window reports success, never while it runs. A child window's
  // local connection is given back.
  void sincronizarTodo_data() {
    QTest::addColumn<bool>("exito");
    QTest::addColumn<QString>("opcion");
    QTest::newRow("correcta, desde la ventana principal") << true << "Mdi";
    QTest::newRow("fallida, desde la ventana principal") << false << "Mdi";
    QTest::newRow("correcta, desde una ventana hija") << true << "DisDes";
    QTest::newRow("fallida, desde una ventana hija") << false << "DisDes";
  }
  void sincronizarTodo() {
    QFETCH(bool, exito);
    QFETCH(QString, opcion);
    // Slot 5 turns the central-server connection on; sincronizarRechazos sets it to 0 and gets the
    // refusal instead.
    OpcionesEstablecimiento[5] = 1;
    OpcionActual = opcion;
    SincronizacionFalsa::corridas = 0;
    SincronizacionFalsa::todos_ = false;
    SincronizacionFalsa::estampaDurante = QStringLiteral("no leída");
    // The registered factory returns the fake, so the item opens it like any other window.
    RegistrarVentana(QStringLiteral("OtrSin"), [exito] { return new SincronizacionFalsa(exito); });
    // Taken one second early because the stamp keeps whole seconds only.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    const bool hija = opcion != QLatin1String("Mdi");
    // From a child window the click handler is called directly while the local base is open, and
    // the connection must still be local and usable afterwards.
    if (hija) {
      QVERIFY(AbrirBaseLocal());
      FrmOtrMnuVar::Ventana().MnuDerHerSin_Click();
      QCOMPARE(ServidorActual, QStringLiteral("Servidor Local"));
      QVERIFY(ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblAdministrativos")).toInt() == 1);
      CerrarConexion();
    } else {
      // From the main window the menu item drives it, and no connection is left open.
      MenuEstado(QStringLiteral("MnuDerHerSin"));
      QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    }
    QCOMPARE(SincronizacionFalsa::corridas, 1);
    QVERIFY(SincronizacionFalsa::todos_);
    // Null shows the stamp was still unwritten while the window was on screen.
    QVERIFY(SincronizacionFalsa::estampaDurante.isNull());
    const QVariant estampa = EstampaSincronizacion();
    if (exito) {
      // A passing run must leave a stamp between the start of the test and now; a failing run must
      // leave none.
      const QDateTime escrita = QDateTime::fromString(estampa.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      QVERIFY2(escrita.isValid() && escrita >= antes && escrita <= QDateTime::currentDateTime(),
               qPrintable(estampa.toString()));
    } else {
      QVERIFY2(estampa.isNull(), qPrintable(estampa.toString()));
    }
  }

  void sincronizarRechazos_data() {
    QTest::addColumn<int>("interruptor");
    QTest::addColumn<QString>("texto");
    // Text must match exactly, including the carriage return between its two sentences.
    QTest::newRow("servidor central desactivado")
        << 0
        << "La conexión con el Servidor Central esta desactivada.\r"
           "Para activar ir a: Administración > Herramientas > Configuraciones.";
  }
  void sincronizarRechazos() {
    QFETCH(int, interruptor);
    QFETCH(QString, texto);
    // With the switch off the item only shows the message: no window is registered for it, and no
    // stamp is written.
    OpcionesEstablecimiento[5] = interruptor;
    respuestas::Aceptar();
    MenuEstado(QStringLiteral("MnuDerHerSin"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().at(0).texto, texto);
    QVERIFY(EstampaSincronizacion().isNull());
  }
};

REGISTRAR_PRUEBA(PruebaMenuVariable);
#include "tst_menu_variable.moc"
