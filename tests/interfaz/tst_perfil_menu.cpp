// The main window's menu profile by workflow stage, the synchronisation gate
// against a live database, the search option on a list window and the
// position of a button's drop-down menu.

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;

namespace {

// The one message text that both the invalid-level case and the no-main-window case expect in
// their single critical box.
const QString kErrorSistema = QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");

// Parses a fixed "yyyy-MM-dd HH:mm:ss" instant, so the gate is checked against given times rather
// than the clock; a text in any other form gives an invalid QDateTime.
QDateTime Momento(const char* texto) {
  return QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Reads AdmHra back on its own connection, opening and closing it, so the gate's own connection
// state plays no part in the check.
QVariant HoraGuardada() {
  AbrirBaseLocal();
  const QVariant v = ValorSql(QStringLiteral("SELECT AdmHra FROM TblAdministrativos"));
  CerrarConexion();
  return v;
}

// The live database with the facility's last synchronisation stamp and one
// supply, marked as changed or not.
void PrepararBase(const QVariant& admHra, bool marcado) {
  // QVERIFY here returns only from this helper, so a failed open is recorded while the calling
  // test goes on.
  QVERIFY(AbrirBaseLocal());
  ActualizarFilas(QStringLiteral("TblAdministrativos"), {{QStringLiteral("AdmHra"), admHra}}, QString());
  InsertarFila(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), 7},
                                                {QStringLiteral("SelTip"), 1},
                                                {QStringLiteral("SelCod"), QStringLiteral("M001")},
                                                {QStringLiteral("SelDis"), marcado ? 1 : 0}});
  // Closed again so that the gate under test opens the database itself.
  CerrarConexion();
}

}  // namespace

class PruebaPerfilMenu : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  // Restores every global these tests change, so no registered window, factory, level or search
  // option carries over into the next test.
  void cleanup() {
    FijarVentanaPrincipal(nullptr);
    FijarFabricaVentanaPrincipal({});
    NivelRestriccion = 0;
    OpcionBusqueda = 0;
    OpcionesEstablecimiento = {};
    entorno_.Terminar();
  }

  // ---- Menu profile ----

  void perfilPorNivel_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("rutina");
    // Level n must call the routine at index n: 13 names, levels 0 to 12, with level 0 calling
    // "Bloqueado".
    const QStringList rutinas = {"Bloqueado", "Primera", "Segunda", "Tercera", "Cuarta",        "Quinta",       "Sexta",
                                 "Septima",   "Octava",  "Novena",  "Decima",  "Decimaprimera", "Decimasegunda"};
    for (int n = 0; n < rutinas.size(); ++n) QTest::addRow("nivel %d", n) << n << rutinas[n];
  }

  void perfilPorNivel() {
    QFETCH(int, nivel);
    QFETCH(QString, rutina);
    apoyo::PrincipalFalsa ventana;
    FijarVentanaPrincipal(&ventana);
    NivelRestriccion = nivel;
    // Set to another value first, so the later comparison proves AplicarPerfilMenu itself sets
    // "Mdi".
    OpcionActual = QStringLiteral("AlmEnt");
    AplicarPerfilMenu();
    QCOMPARE(ventana.llamadas, QStringList{rutina});
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    // A valid level shows no box at all.
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  void perfilNivelInvalido_data() {
    QTest::addColumn<int>("nivel");
    // One past the last valid level, and one below the first.
    QTest::newRow("13") << 13;
    QTest::newRow("-1") << -1;
  }

  void perfilNivelInvalido() {
    QFETCH(int, nivel);
    apoyo::PrincipalFalsa ventana;
    FijarVentanaPrincipal(&ventana);
    NivelRestriccion = nivel;
    OpcionActual = QStringLiteral("AlmEnt");
    // Queues the answer for the one critical box an invalid level must show.
    respuestas::Aceptar();
    AplicarPerfilMenu();
    // No profile routine runs for an invalid level, yet OpcionActual still becomes "Mdi".
    QVERIFY(ventana.llamadas.isEmpty());
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, kErrorSistema);
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Critico);
    QCOMPARE(respuestas::Mostrados()[0].titulo, QStringLiteral("TALVO"));
  }

  void perfilCreaLaVentanaUnaVez() {
    apoyo::PrincipalFalsa ventana;
    int creaciones = 0;
    // The factory counts how often it is called: applying levels 3 and 4 must create the window
    // once and reuse it, so the calls add up to "Tercera" then "Cuarta".
    FijarFabricaVentanaPrincipal([&]() -> PerfilesVentanaPrincipal* {
      ++creaciones;
      return &ventana;
    });
    NivelRestriccion = 3;
    AplicarPerfilMenu();
    NivelRestriccion = 4;
    AplicarPerfilMenu();
    QCOMPARE(creaciones, 1);
    QCOMPARE(ventana.llamadas, QStringList({"Tercera", "Cuarta"}));
  }

  void perfilSinVentanaPrincipal() {
    NivelRestriccion = 2;
    respuestas::Aceptar();
    // Declares the critical log as expected; QtTest fails the case if that message is not emitted.
    QTest::ignoreMessage(QtCriticalMsg, "AplicarPerfilMenu: no main window has been registered");
    AplicarPerfilMenu();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, kErrorSistema);
  }

  // ---- Synchronisation gate ----

  void sincronizacion_data() {
    QTest::addColumn<QVariant>("admHra");
    QTest::addColumn<bool>("marcado");
    QTest::addColumn<QDateTime>("ahora");
    QTest::addColumn<bool>("debida");

    const QDateTime ahora = Momento("2026-03-10 10:00:00");
    // A null QVariant of string type, written as a NULL AdmHra, for a facility never synchronised.
    const QVariant nulo = QVariant(QMetaType::fromType<QString>());
    QTest::newRow("nunca sincronizado y marcado") << nulo << true << ahora << true;
    QTest::newRow("nunca sincronizado sin marcas") << nulo << false << ahora << false;
    // With ahora at 10:00:00, 09:59:00 is exactly 60 s before and not due, while 09:58:59 is 61 s
    // before and due; a stamp counts only when a supply is marked.
    QTest::newRow("justo un minuto antes") << QVariant("2026-03-10 09:59:00") << true << ahora << false;
    QTest::newRow("un minuto y un segundo antes") << QVariant("2026-03-10 09:58:59") << true << ahora << true;
    // 60.6 s after the stamp is still not due, so the part below one second is ignored.
    QTest::newRow("fracción de segundo no cuenta")
        << QVariant("2026-03-10 09:59:00") << true << ahora.addMSecs(600) << false;
    QTest::newRow("horas antes sin marcas") << QVariant("2026-03-10 06:00:00") << false << ahora << false;
    QTest::newRow("estampa futura") << QVariant("2026-03-11 08:00:00") << true << ahora << false;
    // An unreadable stamp behaves like a missing one: due when a supply is marked.
    QTest::newRow("estampa ilegible") << QVariant("??") << true << ahora << true;
  }

  void sincronizacion() {
    QFETCH(QVariant, admHra);
    QFETCH(bool, marcado);
    QFETCH(QDateTime, ahora);
    QFETCH(bool, debida);
    PrepararBase(admHra, marcado);
    OpcionesEstablecimiento[5] = 1;

    QCOMPARE(VerificarSincronizacionPendiente(ahora), debida);
    // The gate leaves no connection open behind it.
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    // The gate never writes the stamp: only a synchronisation that succeeded does.
    const QVariant guardada = HoraGuardada();
    // Null must stay null; otherwise the stored text must be unchanged.
    QCOMPARE(guardada.isNull(), admHra.isNull());
    if (!admHra.isNull()) QCOMPARE(guardada.toString(), admHra.toString());
  }

  void sincronizacionServidorApagado() {
    PrepararBase(QVariant(), true);
    OpcionesEstablecimiento[5] = 0;
    // With the file gone, any opening would create a new one, so its absence afterwards proves the
    // gate never opened the database when index 5 is 0.
    QVERIFY(QFile::remove(RutaBaseLocal()));
    QVERIFY(!VerificarSincronizacionPendiente(Momento("2026-03-10 10:00:00")));
    // Not even opened: an opening would have made a new live database.
    QVERIFY(!QFile::exists(RutaBaseLocal()));
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  void sincronizacionUnaVezPorMinuto() {
    PrepararBase(QVariant(), true);
    OpcionesEstablecimiento[5] = 1;
    const QDateTime t = Momento("2026-03-10 10:00:00");
    QVERIFY(VerificarSincronizacionPendiente(t));
    // The synchronisation failed (nothing stamped): the next save tries again.
    QVERIFY(VerificarSincronizacionPendiente(t.addSecs(5)));
    // It succeeded and stamped its time: saves within the next minute wait.
    QVERIFY(AbrirBaseLocal());
    // Stamps 10:00:05 on an open connection. Then 10:00:30 (25 s) and 10:01:05 (exactly 60 s) are
    // not due, and 10:01:06 (61 s) is.
    RegistrarUltimaSincronizacion(t.addSecs(5));
    CerrarConexion();
    QVERIFY(!VerificarSincronizacionPendiente(t.addSecs(30)));
    QVERIFY(!VerificarSincronizacionPendiente(t.addSecs(65)));
    QVERIFY(VerificarSincronizacionPendiente(t.addSecs(66)));
  }

  // ---- Search option ----

  void opcionBusqueda_data() {
    QTest::addColumn<int>("opcion");
    QTest::addColumn<bool>("marcada");
    // Only the value 1 checks the box; 0 and 2 both leave it unchecked.
    QTest::newRow("automatica") << 1 << true;
    QTest::newRow("manual") << 0 << false;
    QTest::newRow("otro valor") << 2 << false;
  }

  void opcionBusqueda() {
    QFETCH(int, opcion);
    QFETCH(bool, marcada);
    QCheckBox casilla(QStringLiteral("Búsqueda Automática"));
    QPushButton boton;
    // Starts in the opposite state, so the call must really change both widgets; the button is
    // enabled exactly when the box is unchecked.
    casilla.setChecked(!marcada);
    boton.setEnabled(marcada);
    QSignalSpy cambios(&casilla, &QCheckBox::toggled);
    OpcionBusqueda = opcion;
    AplicarOpcionBusqueda(casilla, boton);
    QCOMPARE(casilla.isChecked(), marcada);
    QCOMPARE(boton.isEnabled(), !marcada);
    // The box changes state yet toggled never fires, so no slot connected to the box reacts to the
    // setting.
    QCOMPARE(cambios.count(), 0);
  }

  // ---- Drop-down menu position ----

  void posicionMenu_data() {
    QTest::addColumn<int>("arriba");
    QTest::addColumn<int>("elementos");
    QTest::addColumn<int>("esperada");
    // Position = arriba − 40 − 320 × elementos: 5000 − 40 − 960 = 4000, 300 − 40 − 640 = −380 (no
    // clamp at the top edge), and 1000 − 40 = 960.
    QTest::newRow("tres elementos") << 5000 << 3 << 4000;
    QTest::newRow("cerca del borde superior") << 300 << 2 << -380;
    QTest::newRow("sin elementos") << 1000 << 0 << 960;
  }

  void posicionMenu() {
    QFETCH(int, arriba);
    QFETCH(int, elementos);
    QFETCH(int, esperada);
    QCOMPARE(CalcularPosicionMenu(arriba, elementos), esperada);
  }
};

REGISTRAR_PRUEBA(PruebaPerfilMenu);

#include "tst_perfil_menu.moc"
