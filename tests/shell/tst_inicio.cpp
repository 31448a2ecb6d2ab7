// The start-up dialogue on its own: the notices of the stage and of the
// month on given days, the missing-updates warning, the installation token,
// the first working year, and the offer of the daily sending against a real
// central server.

#include <QSqlQuery>

#include "apoyo/PrincipalFalsa.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/ServidorMariaDB.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/Cuadros.h"
#include "shell/Inicio.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;

namespace {

// The version given to IniciarSistema; avisos expects it to be stored in AdmVSi, and oferta
// compares it with the published version.
const QString kVersion = QStringLiteral("1.0.0");
// A 12-character part and a 15-character part, written to UsuVe1 and UsuVe2 of user 0; together
// they make the 27 characters that generarToken expects from a token.
const QString kToken1 = QStringLiteral("ABCD20250101");
const QString kToken2 = QStringLiteral("120000EFGHIJKLM");
// The day of the tests: Tuesday 10 June 2025; the last movement the day before.
const QDateTime kAhora(QDate(2025, 6, 10), QTime(10, 0));
// This names Monday 9 June, the day of the movement that the offer tests insert, which is the day
// before kAhora.
const QString kPregunta =
    QStringLiteral("¿Desea enviar información del lunes, 9 de junio de 2025 al Servidor Central?");
// This is the only notice oferta expects when no central point carries this facility's code and
// token.
const QString kNoRegistrado =
    QStringLiteral("Este establecimiento de salud no está registrado en el Servidor Central.");

// The login and main windows as the dialogue sees them: each step, the menu
// profiles among them, noted in one list.
class VentanasFalsas : public VentanasInicio, public apoyo::PrincipalFalsa {
 public:
  // llamadas is inherited from apoyo::PrincipalFalsa, so these steps land in the same list as the
  // profile names and can be compared in order.
  void CerrarIngreso() override { llamadas << "CerrarIngreso"; }
  void MostrarPrincipal() override { llamadas << "MostrarPrincipal"; }
  void PerfilActualizacion() override { llamadas << "Actualizacion"; }
  void EnfocarPrincipal() override { llamadas << "EnfocarPrincipal"; }
};

// The daily sending window, as far as the dialogue uses it.
class VentanaEnvio : public QWidget, public ReceptorEnvioAutomatico {
 public:
  // The count is static so it can be read without the instance that the registry's factory
  // creates; init sets it back to zero.
  static inline int envios = 0;
  void EnvioAutomatico() override { ++envios; }
};

using apoyo::Textos;

}  // namespace

// Tests that need the central server skip when MariaDB could not be started, and the others run on
// the local database alone.
class PruebaInicio : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ServidorMariaDB servidor_;
  // This is set once in initTestCase and stays fixed for the whole run.
  bool hayServidor_ = false;
  VentanasFalsas ventanas_;
  // The start-up state is reset in init, and IniciarSistema fills it; the tests read IdPunto and
  // IdInventario from it afterwards.
  EstadoInicio estado_;

  // A facility registered and working at `etapa`, with its user 1 (a real
  // user linked to a dispenser) logged in, the working year 2025, its last
  // use `ultimoUso` and the installation token already made.
  void Establecimiento(int etapa, const QString& ultimoUso, bool central = false) {
    // The connection is closed again at the end, so IniciarSistema always starts with it shut.
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblResponsables", {{"ResId", 0}, {"ResNom", "JUAN"}, {"ResApe", "PEREZ"}, {"ResApm", "LIMA"}});
    // AdmCod "200010" is the PunCod that the central rows use; AdmCt5 turns the central server on
    // or off, and off is the "servidor apagado" case.
    ActualizarFilas("TblAdministrativos", {{"AdmCod", "200010"}, {"AdmUlt", ultimoUso}, {"AdmCt5", central ? 1 : 0}},
                    QString());
    // The installation token is written here already, so tokenSoloEnBaseSinToken expects
    // IniciarSistema to keep it.
    ActualizarFilas("TblUsuarios", {{"UsuVe1", kToken1}, {"UsuVe2", kToken2}}, "UsuId = 0");
    InsertarFila("TblGestion",
                 {{"GesId", 1}, {"GesNro", 2025}, {"GesDir", "0"}, {"GesFch", "2025-01-02"}, {"GesAct", 1}});
    // This sets the stage, which picks the notices and the menu profile.
    RegistrarRestriccion(etapa);
    // User 1 points to this dispenser through DsrId 1, which is why the notices greet "ANA MARIA".
    InsertarFila("TblDispensadores", {{"DsrId", 1},
                                      {"DsrNom", "ANA MARIA"},
                                      {"DsrApe", "ROCA"},
                                      {"DsrApm", "PAZ"},
                                      {"DsrIde", "1"},
                                      {"DepCod", "0"},
                                      {"DsrSts", 1},
                                      {"DsrAct", 1}});
    // UsuVe6 is given a value so avisos can check that stamping the access leaves it alone.
    InsertarFila(
        "TblUsuarios",
        {{"UsuId", 1}, {"UsuNom", "ANA"}, {"UsuPsw", "x"}, {"DsrId", 1}, {"UsuAct", 1}, {"UsuVe6", "SelMedEse"}});
    CerrarConexion();
    UsuarioActual = 1;
  }

  void Movimiento(const QString& fecha) {
    QVERIFY(AbrirBaseLocal());
    // A single movement whose MovFch gives the day the offer asks about; its value is 5 × 1.5 =
    // 7.5.
    InsertarFila("TblMovimiento", {{"MovId", 1},
                                   {"MvsId", 1},
                                   {"FinId", 1},
                                   {"MovSdo", 5},
                                   {"MovCos", "1.5"},
                                   {"MovVal", "7.5"},
                                   {"MovFch", fecha},
                                   {"UsuId", 1}});
    CerrarConexion();
  }

  bool Central(const QString& sql) {
    // When a statement fails, the server's error is printed so that the enclosing QVERIFY shows
    // why.
    const bool ok = servidor_.EjecutarComoRoot(sql);
    if (!ok) qWarning() << servidor_.Error();
    return ok;
  }

 private slots:
  void initTestCase() {
    // hayServidor_ is true only when MariaDB is installed and starts.
    hayServidor_ = apoyo::ServidorMariaDB::Instalado() && servidor_.Iniciar();
    if (!hayServidor_) return;
    // The central tables are created once here, and init empties them before each test.
    QVERIFY2(servidor_.CrearTablasCentrales(), qPrintable(servidor_.Error()));
  }
  void cleanupTestCase() { servidor_.Detener(); }

  void init() {
    entorno_.Iniciar();
    // The expected texts hold dates in the regional format, such as "20/05/2025".
    plataforma::AplicarFormatoRegional();
    ventanas_.llamadas.clear();
    estado_ = {};
    // IniciarSistema's calls to the main window reach ventanas_, and cleanup points them back at
    // nullptr.
    FijarVentanaPrincipal(&ventanas_);
    OlvidarVentanas();
    UsuarioActual = 0;
    OpcionesEstablecimiento = {};
    VentanaEnvio::envios = 0;
    if (hayServidor_) {
      // The connection settings are written again in each test because servidorInaccesible
      // overwrites the port.
      servidor_.EscribirAjustes();
      QVERIFY2(servidor_.VaciarTablasCentrales(), qPrintable(servidor_.Error()));
    }
  }
  void cleanup() {
    // The sending window that an accepted offer opens is deleted before the registry forgets it.
    delete VentanaAbierta("AdmHerEnv");
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    UsuarioActual = 0;
    OpcionesEstablecimiento = {};
    entorno_.Terminar();
  }

  // ---- The notices of the normal start ------------------------------------------------

  void avisos_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<QString>("ultimoUso");
    QTest::addColumn<QDateTime>("ahora");
    QTest::addColumn<QStringList>("avisos");
    const QString mesNuevo = "Estimado/a ANA MARIA:\rEstas por iniciar un nuevo mes en el Sistema TALVO.";
    const QString implementacion = "¡Bienvenido! Estas en el proceso de implementación del Sistema TALVO.";
    const QDateTime feb1(QDate(2025, 2, 1), QTime(8, 0));
    // The last use is in January and the start is on 1 February, so at stage 5 only the new-month
    // notice appears.
    QTest::newRow("31 ene, 1 feb") << 5 << "2025-01-31 18:00:00" << feb1 << QStringList{mesNuevo};
    // Both dates fall in February, so no notice appears.
    QTest::newRow("1 feb, 28 feb") << 5 << "2025-02-01 08:00:00" << QDateTime(QDate(2025, 2, 28), QTime(8, 0))
                                   << QStringList{};
    // December 2024 to January 2025 still counts as a new month across the change of year.
    QTest::newRow("diciembre, enero") << 6 << "2024-12-20 08:00:00" << QDateTime(QDate(2025, 1, 3), QTime(8, 0))
                                      << QStringList{mesNuevo};
    // At stages 3 and 4 the implementation notice is shown, even within the same month in the next
    // row.
    QTest::newRow("etapa 3") << 3 << "2024-12-20 08:00:00" << feb1 << QStringList{implementacion};
    QTest::newRow("etapa 4 mismo mes") << 4 << "2025-02-01 07:00:00" << feb1 << QStringList{implementacion};
    // At stage 8 the new-month notice comes first, then the notice that 2025 is closed and 2026
    // can be opened.
    QTest::newRow("etapa 8 mes nuevo")
        << 8 << "2025-01-31 18:00:00" << feb1
        << QStringList{mesNuevo,
                       "Estimado/a ANA MARIA:\rEnhorabuena se a cerrado la gestión 2025, el Sistema TALVO esta listo "
                       "para abrir la gestión 2026.\r\rAVISO:\rPara abrir una nueva gestión ir a:\r"
                       "Administración > Herramientas > Abrir Gestión 2026"};
    // At stage 9, with no change of month, only the notice for starting the 2025 year appears.
    QTest::newRow("etapa 9") << 9 << "2025-02-01 07:00:00" << feb1
                             << QStringList{
                                    "Estimado/a ANA MARIA:\rEstas por iniciar la gestión 2025 en el Sistema TALVO."};
  }
  void avisos() {
    QFETCH(int, etapa);
    QFETCH(QString, ultimoUso);
    QFETCH(QDateTime, ahora);
    QFETCH(QStringList, avisos);
    Establecimiento(etapa, ultimoUso);
    // One acceptance is queued for each expected notice, so every box gets its answer.
    for (int i = 0; i < avisos.size(); ++i) respuestas::Aceptar();
    QCOMPARE(IniciarSistema(kVersion, ventanas_, estado_, ahora), ResultadoInicio::Ingreso);
    QCOMPARE(Textos(), avisos);
    for (const auto& c : respuestas::Mostrados()) QCOMPARE(c.titulo, QString("TALVO"));
    // The stage indexes this list; for example, stage 5 picks "Quinta", and index 0 is
    // "Bloqueado".
    const QString perfil = QStringList{"Bloqueado", "Primera", "Segunda", "Tercera", "Cuarta",
                                       "Quinta",    "Sexta",   "Septima", "Octava",  "Novena"}
                               .at(etapa);
    QCOMPARE(ventanas_.llamadas, (QStringList{"CerrarIngreso", "MostrarPrincipal", perfil, "EnfocarPrincipal"}));
    QCOMPARE(OpcionActual, QString("Mdi"));
    QCOMPARE(ColumnaBusquedaSel, 1);
    QVERIFY(!ConexionActiva.isOpen());
    // The access is stamped in its own column; the sixth favourite stays.
    QVERIFY(AbrirBaseLocal());
    // The access time is written to UsuAcc exactly as kAhora, in "yyyy-MM-dd HH:mm:ss" form.
    QCOMPARE(ValorSql("SELECT UsuAcc FROM TblUsuarios WHERE UsuId = 1").toString(),
             ahora.toString("yyyy-MM-dd HH:mm:ss"));
    QCOMPARE(ValorSql("SELECT UsuVe6 FROM TblUsuarios WHERE UsuId = 1").toString(), QString("SelMedEse"));
    QCOMPARE(ValorSql("SELECT AdmVSi FROM TblAdministrativos").toString(), kVersion);
    CerrarConexion();
  }

  void actualizacionesFaltantes() {
    Establecimiento(5, "2025-06-10 08:00:00");
    QVERIFY(AbrirBaseLocal());
    // One update row with these dates is enough for the missing-updates warning below.
    InsertarFila("TblActualizaciones",
                 {{"ActId", 1}, {"ActNom", "Medicamentos"}, {"ActFch", "2025-01-01"}, {"ActAct", "2025-03-01"}});
    CerrarConexion();
    respuestas::Aceptar();
    IniciarSistema(kVersion, ventanas_, estado_, kAhora);
    QCOMPARE(Textos(), QStringList{"¡El Sistema TALVO no tiene las actualizaciones necesarias para su correcto "
                                   "funcionamiento!\r\rVea actualizaciones en:\r"
                                   "Administración > Acerca del Sistema TALVO o presione (F11)."});
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
  }

  // ---- The token and the first working year ----------------------------------------------

  void generarToken() {
    QVERIFY(AbrirBaseLocal());
    // This is called on an open connection, since the token is written to user 0's row.
    GenerarToken();
    const QString primero = TokenSistema;
    QSqlQuery q = EjecutarSql("SELECT UsuVe1, UsuVe2 FROM TblUsuarios WHERE UsuId = 0");
    QVERIFY(q.next());
    // The token is split across the two columns with 12 characters in UsuVe1, so 12 + 15 = 27.
    QCOMPARE(q.value(0).toString() + q.value(1).toString(), primero);
    QCOMPARE(q.value(0).toString().size(), 12);
    QCOMPARE(primero.size(), 27);
    QVERIFY(QRegularExpression("^[A-Z0-9]{27}$").match(primero).hasMatch());
    // A second call gives a different token, so each call makes a new one.
    GenerarToken();
    QVERIFY(TokenSistema != primero);
    CerrarConexion();
  }

  // Only a database still at "00" gets a token; the token stays afterwards.
  void tokenSoloEnBaseSinToken() {
    Establecimiento(5, "2025-06-10 08:00:00");
    // Establecimiento already stored both parts, so the start keeps kToken1 + kToken2 rather than
    // making a new token.
    IniciarSistema(kVersion, ventanas_, estado_, kAhora);
    QCOMPARE(TokenSistema, kToken1 + kToken2);
  }

  void registrarGestion() {
    QVERIFY(AbrirBaseLocal());
    // Each call adds the next GesId, and the year comes from the date: 2025-03-04 gives GesNro
    // 2025, active, with GesDir "0".
    RegistrarGestion(QDate(2025, 3, 4));
    RegistrarGestion(QDate(2026, 1, 2));
    QSqlQuery q = EjecutarSql("SELECT GesId, GesNro, GesFch, GesAct, GesDir FROM TblGestion ORDER BY GesId");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 2025);
    QCOMPARE(q.value(2).toString(), QString("2025-03-04"));
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(q.value(4).toString(), QString("0"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toInt(), 2026);
    CerrarConexion();
  }

  // ---- The daily sending offer ---------------------------------------------------------

  // When the conditions before the connection fail, nothing is offered and
  // the central server is not asked (a point is registered, the day not sent).
  void sinOferta_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("central");
    QTest::addColumn<QString>("ultimoMovimiento");
    // AdmCt5 is 0 here; the other rows turn it on and break a different condition: stage 3, a
    // movement dated kAhora's own day, one in the previous year, or none at all.
    QTest::newRow("servidor apagado") << 5 << false << "2025-06-09";
    QTest::newRow("etapa 3") << 3 << true << "2025-06-09";
    QTest::newRow("último movimiento hoy") << 5 << true << "2025-06-10";
    QTest::newRow("gestión anterior") << 5 << true << "2024-12-30";
    QTest::newRow("sin movimientos") << 5 << true << "";
  }
  void sinOferta() {
    QFETCH(int, etapa);
    QFETCH(bool, central);
    QFETCH(QString, ultimoMovimiento);
    if (!hayServidor_) QSKIP("mariadbd no está disponible");
    Establecimiento(etapa, "2025-06-10 08:00:00", central);
    if (!ultimoMovimiento.isEmpty()) Movimiento(ultimoMovimiento);
    // The facility is registered on the central server in every row, so a missing offer can only
    // come from the failed condition.
    QVERIFY(
        Central("INSERT INTO vedorez_az_iz.TblPuntos (PunId, PunCod, PunPai, PunTok) VALUES (7, '200010', 'BOL', '" +
                kToken1 + kToken2 + "')"));
    // Stages up to 4 first show the implementation notice, which needs an acceptance.
    if (etapa <= 4) respuestas::Aceptar();
    QCOMPARE(IniciarSistema(kVersion, ventanas_, estado_, kAhora), ResultadoInicio::Ingreso);
    QVERIFY(!Textos().contains(kPregunta));
    // IdPunto stays 0 and the server is "Ninguna", so the central server was never asked.
    QCOMPARE(estado_.IdPunto, 0LL);
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QCOMPARE(ventanas_.llamadas.last(), QString("EnfocarPrincipal"));
  }

  void oferta_data() {
    QTest::addColumn<QString>("punto");           // "" = the facility is not registered
    QTest::addColumn<int>("cabecera");            // -1 none, else InvAct of the day's header
    QTest::addColumn<QString>("version");         // published version, "" = none
    QTest::addColumn<QStringList>("respuestas");  // to the questions, in order: "S" / "N"
    QTest::addColumn<bool>("envia");
    // Traces: a header with InvAct 1 means the day was already sent, so there is no question;
    // InvAct 0 asks and sends on "S"; "N" then "S" confirms the cancel, and "N" then "N" withdraws
    // it and sends.
    QTest::newRow("no registrado") << "" << -1 << "" << QStringList{} << false;
    QTest::newRow("día ya enviado") << "7" << 1 << "" << QStringList{} << false;
    QTest::newRow("cabecera sin cerrar, sí") << "7" << 0 << "" << QStringList{"S"} << true;
    QTest::newRow("no, sí cancelar") << "7" << -1 << "" << QStringList{"N", "S"} << false;
    QTest::newRow("no, no cancelar") << "7" << -1 << "" << QStringList{"N", "N"} << true;
    QTest::newRow("otra versión publicada") << "7" << -1 << "9.9.9" << QStringList{"S"} << true;
    QTest::newRow("misma versión publicada") << "7" << -1 << kVersion << QStringList{"S"} << true;
  }
  void oferta() {
    QFETCH(QString, punto);
    QFETCH(int, cabecera);
    QFETCH(QString, version);
    QFETCH(QStringList, respuestas);
    QFETCH(bool, envia);
    if (!hayServidor_) QSKIP("mariadbd no está disponible");
    Establecimiento(5, "2025-06-10 08:00:00", true);
    Movimiento("2025-06-09");
    RegistrarVentana("AdmHerEnv", [] { return new VentanaEnvio; });
    if (!punto.isEmpty()) {
      // Two points share code 200010, and only the tested one has the installation token; IdPunto
      // must equal punto, so the token picks the point.
      QVERIFY(
          Central("INSERT INTO vedorez_az_iz.TblPuntos (PunId, PunCod, PunPai, PunTok) VALUES (3, '200010', 'BOL', "
                  "'OTRO'), (" +
                  punto + ", '200010', 'BOL', '" + kToken1 + kToken2 + "')"));
    }
    if (cabecera >= 0) {
      // Header 40 is for the movement day, with InvAct taken from the row; header 41 is an older
      // closed day that must not be picked.
      QVERIFY(Central(QString("INSERT INTO vedorez_az_iz.TblInventarios (InvId, PunId, InvFch, InvAct) VALUES "
                              "(40, %1, '2025-06-09', %2), (41, %1, '2025-06-08', 1)")
                          .arg(punto)
                          .arg(cabecera)));
    }
    if (!version.isEmpty()) {
      QVERIFY(Central("INSERT INTO vedorez_az_iz.TblModulos VALUES (14, 'Farmacia', '" + version + "', '2025-05-20')"));
    }
    // The answers are queued in the order the boxes appear: not-registered notice, version
    // warning, the questions, then the reminder.
    const bool avisoVersion = !version.isEmpty() && version != kVersion;
    if (punto.isEmpty()) respuestas::Aceptar();
    if (avisoVersion) respuestas::Aceptar();
    for (const QString& r : respuestas) (r == "S" ? respuestas::Si() : respuestas::No());
    const bool recordatorio = respuestas == QStringList{"N", "S"};
    if (recordatorio) respuestas::Aceptar();

    QCOMPARE(IniciarSistema(kVersion, ventanas_, estado_, kAhora), ResultadoInicio::Ingreso);

    const QStringList textos = Textos();
    for (const auto& c : respuestas::Mostrados()) QCOMPARE(c.titulo, QString("TALVO-ES"));
    QCOMPARE(estado_.IdPunto, punto.isEmpty() ? 0LL : punto.toLongLong());
    if (punto.isEmpty()) QCOMPARE(textos, QStringList{kNoRegistrado});
    if (avisoVersion) {
      // The installed version 1.0.0 is set against 9.9.9, and the module date 2025-05-20 is shown
      // as 20/05/2025.
      QCOMPARE(textos[0], QString("¡El Sistema TALVO está desactualizado!\rDebe actualizarse para obtener el mejor "
                                  "rendimiento.\r\rVersión actual: 1.0.0\r\rVersión disponible: 9.9.9\r"
                                  "Fecha de publicación: 20/05/2025\r\rPara descargar la versión actualizada, vaya a:\r"
                                  "http://127.0.0.1/descargas"));
    }
    if (!respuestas.isEmpty()) {
      // A version warning takes the first box, which pushes the question to index 1.
      QCOMPARE(textos[avisoVersion ? 1 : 0], kPregunta);
      QCOMPARE(respuestas::Mostrados()[avisoVersion ? 1 : 0].icono, IconoCuadro::Pregunta);
    } else {
      QVERIFY(!textos.contains(kPregunta));
    }
    if (respuestas.size() > 1) {
      QCOMPARE(textos[1], QString("¿Está seguro que desea CANCELAR el envío de información al Servidor Central?"));
      QCOMPARE(respuestas::Mostrados()[1].icono, IconoCuadro::Advertencia);
    }
    if (recordatorio) {
      QCOMPARE(textos.last(), QString("Para enviar esta información más adelante ir a:\r\r"
                                      "Administración > Herramientas > Envío de Información."));
    }
    QCOMPARE(VentanaEnvio::envios, envia ? 1 : 0);
    QVERIFY(!ConexionActiva.isOpen());
    if (envia) {
      QCOMPARE(OpcionActual, QString("AdmHerEnv"));
      // When a send happens the fifth-stage profile is applied twice and the main window is not
      // focused, because the sending window is left open.
      QCOMPARE(ventanas_.llamadas, (QStringList{"CerrarIngreso", "MostrarPrincipal", "Quinta", "Quinta"}));
      QVERIFY(VentanaAbierta("AdmHerEnv"));
    } else {
      QCOMPARE(OpcionActual, QString("Mdi"));
      QCOMPARE(ventanas_.llamadas, (QStringList{"CerrarIngreso", "MostrarPrincipal", "Quinta", "EnfocarPrincipal"}));
      // Only an already closed header (InvAct 1) leaves its id, 40, in the state.
      QCOMPARE(estado_.IdInventario, cabecera == 1 ? 40LL : 0LL);
    }
  }

  // The offer accepted, the daily sending window opens by its key and sends
  // the last movement day by itself.
  void ventanaDeEnvioEnviaElDia() {
    if (!hayServidor_) QSKIP("mariadbd no está disponible");
    Establecimiento(5, "2025-06-10 08:00:00", true);
    Movimiento("2025-06-09");
    // The real exchange windows are registered here, so the accepted offer really sends to the
    // central server.
    RegistrarVentanasIntercambio();
    QVERIFY(
        Central("INSERT INTO vedorez_az_iz.TblPuntos (PunId, PunCod, PunPai, PunTok) VALUES (7, '200010', 'BOL', '" +
                kToken1 + kToken2 + "')"));
    // "Si" answers the question, and "Aceptar" answers the success notice that follows.
    respuestas::Si();
    respuestas::Aceptar();
    QCOMPARE(IniciarSistema(kVersion, ventanas_, estado_, kAhora), ResultadoInicio::Ingreso);
    QCOMPARE(Textos(), (QStringList{kPregunta, "La información se envió correctamente."}));
    QCOMPARE(OpcionActual, QString("AdmHerEnv"));
    QVERIFY(VentanaAbierta("AdmHerEnv"));
    // Exactly one closed header for 9 June must now exist for point 7 on the central server.
    QCOMPARE(servidor_
                 .ValorComoRoot("SELECT COUNT(*) FROM vedorez_az_iz.TblInventarios WHERE PunId = 7 "
                                "AND InvFch = '2025-06-09' AND InvAct = 1")
                 .toInt(),
             1);
  }

  // A central server that does not answer: the reconnection question, then
  // the start completes without the offer.
  void servidorInaccesible() {
    if (!hayServidor_) QSKIP("mariadbd no está disponible");
    Establecimiento(5, "2025-06-10 08:00:00", true);
    Movimiento("2025-06-09");
    // A port where nothing listens makes the connection fail; the queued No declines the retry.
    plataforma::GuardarAjuste("ServidorCentral/Puerto", apoyo::ServidorMariaDB::PuertoLibre());
    respuestas::No();
    QCOMPARE(IniciarSistema(kVersion, ventanas_, estado_, kAhora), ResultadoInicio::Ingreso);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.endsWith("¿Desea intentar conectarte de nuevo?"));
    QCOMPARE(ventanas_.llamadas.last(), QString("EnfocarPrincipal"));
    QCOMPARE(OpcionActual, QString("Mdi"));
  }

  // A search that fails on the server is reported and skips the offer.
  void busquedaFallida() {
    if (!hayServidor_) QSKIP("mariadbd no está disponible");
    Establecimiento(5, "2025-06-10 08:00:00", true);
    Movimiento("2025-06-09");
    // Renaming the table makes the point search fail on the server.
    QVERIFY(Central("RENAME TABLE vedorez_az_iz.TblPuntos TO vedorez_az_iz.TblPuntosAparte"));
    respuestas::Aceptar();
    const ResultadoInicio r = IniciarSistema(kVersion, ventanas_, estado_, kAhora);
    // The table is renamed back before any check, because a failing QCOMPARE returns at once and
    // would leave the central tables broken for later tests.
    QVERIFY(Central("RENAME TABLE vedorez_az_iz.TblPuntosAparte TO vedorez_az_iz.TblPuntos"));
    QCOMPARE(r, ResultadoInicio::Ingreso);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.startsWith("No se puede encontrar una tabla"));
    QCOMPARE(ventanas_.llamadas.last(), QString("EnfocarPrincipal"));
  }
};

REGISTRAR_PRUEBA(PruebaInicio);
#include "tst_inicio.moc"
