// The central server: opening it, reading and writing, the messages for a
// missing table and a syntax error, a server that does not answer, a
// connection dropped under a statement, a write whose answer is lost while
// the server still runs it, and the record of the application folder that
// names the connections that may hold something on the server (ended at
// the next opening, whatever run of the program wrote it, once the server
// proves each is the program's own; a line it does not prove ends nothing
// and holds nothing up), tidied when the application leaves its event
// loop, and the installation's lock named per database, on a private
// MariaDB server.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include "apoyo/Pruebas.h"
#include "apoyo/ServidorMariaDB.h"
#include "datos/ConexionesPendientes.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/TextosError.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;

namespace {

const QString kCentral = QStringLiteral("Servidor Central");
// The test's own connection to the central server.
const QString kConexionAnterior = QStringLiteral("prueba_conexion_anterior");
const QString kPreguntaConexion =
    QStringLiteral("Hubo un problema al conectarse al Servidor Central, en los datos de la conexión parametrizada.");
const QString kFinPregunta = QStringLiteral("\r\r¿Desea intentar conectarte de nuevo?");
const QString kFinError =
    QStringLiteral("\r\rPóngase en contacto con el desarrollador del sistema para resolver el problema.");

// "Error: <digits>\rDescripción: <a Spanish sentence>" right after the
// heading. The description is the program's sentence for the error (the one
// given, when given), never the driver's or the server's own English text.
bool TieneDetalle(const QString& texto, const QString& encabezado, const QString& numero = {},
                  const QString& descripcion = {}) {
  const QString inicio = encabezado + QStringLiteral("\r\rError: ");
  if (!texto.startsWith(inicio)) return false;
  const QString marca = QStringLiteral("\rDescripción: ");
  const int fin = texto.indexOf(marca, inicio.size());
  if (fin < 0) return false;
  const QString n = texto.mid(inicio.size(), fin - inicio.size());
  bool esNumero = false;
  n.toInt(&esNumero);
  if (!esNumero || (!numero.isEmpty() && n != numero)) return false;
  const int inicioDescripcion = fin + marca.size();
  const QString leida =
      texto.mid(inicioDescripcion, texto.indexOf(QStringLiteral("\r\r"), inicioDescripcion) - inicioDescripcion);
  if (!descripcion.isEmpty()) return leida == descripcion;
  static const QStringList kIngles{"server", "Server",  "MySQL", "MariaDB", "connect",
                                   "denied", "Unknown", "Lost",  "error",   "Table"};
  for (const QString& palabra : kIngles) {
    if (leida.contains(palabra)) return false;
  }
  return leida.endsWith(QLatin1Char('.'));
}

}  // namespace

class PruebaServidorCentral : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ServidorMariaDB servidor_;

  int ContarFilas(int id) {
    return servidor_.ValorComoRoot(QStringLiteral("SELECT COUNT(*) FROM vedorez_az_iz.TblPrueba WHERE Id = ?"), {id})
        .toInt();
  }

  bool Insertar(int id, const QString& nombre) {
    QSqlQuery rs;
    return EjecutarConsultaCentral(rs, QStringLiteral("INSERT INTO TblPrueba (Id, Nombre) VALUES (?, ?)"),
                                   {id, nombre});
  }

  // A connection of the central user opened by the test (a client the
  // program does not know, or, holding `nombre` as its identity, one an
  // earlier run of the program left behind); its id. The test closes it
  // with CerrarConexionAnterior.
  long long AbrirConexionAnterior(const QString& nombre = {}) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConexionAnterior);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(servidor_.Puerto());
    db.setDatabaseName(apoyo::ServidorMariaDB::BaseDatos());
    db.setUserName(apoyo::ServidorMariaDB::Usuario());
    db.setPassword(plataforma::LeerAjuste("ServidorCentral/Clave", {}).toString());
    if (!db.open()) return 0;
    QSqlQuery q(db);
    if (!q.exec("SELECT CONNECTION_ID()") || !q.next()) return 0;
    const long long id = q.value(0).toLongLong();
    if (!nombre.isEmpty()) {
      QSqlQuery candado(db);
      if (!candado.prepare("SELECT GET_LOCK(?, 0)")) return 0;
      candado.bindValue(0, nombre);
      if (!candado.exec() || !candado.next() || candado.value(0).toInt() != 1) return 0;
    }
    return id;
  }
  static void CerrarConexionAnterior() {
    QSqlDatabase::database(kConexionAnterior, false).close();
    QSqlDatabase::removeDatabase(kConexionAnterior);
  }
  bool Listada(long long id) {
    return servidor_.ValorComoRoot("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?", {id})
               .toInt() == 1;
  }
  // The program's log lines about its central connections.
  static int LineasDeRegistro(const QString& texto) {
    return int(QString::fromUtf8(apoyo::LeerArchivo(plataforma::RutaRegistroTecnico())).count(texto));
  }

 private slots:
  void initTestCase() {
    if (!apoyo::ServidorMariaDB::Instalado()) {
      QSKIP("mariadbd no está instalado: se omiten las pruebas del servidor central");
    }
    QVERIFY2(servidor_.Iniciar(), qPrintable(servidor_.Error()));
    QVERIFY2(servidor_.EjecutarComoRoot(QStringLiteral(
                 "CREATE TABLE vedorez_az_iz.TblPrueba (Id INT PRIMARY KEY, Nombre VARCHAR(50) NOT NULL)")),
             qPrintable(servidor_.Error()));
  }
  void cleanupTestCase() { servidor_.Detener(); }

  void init() {
    FinServidorCentral();
    entorno_.Iniciar();
    servidor_.EscribirAjustes();
    QVERIFY(servidor_.SoltarTabla());
    QVERIFY2(servidor_.EjecutarComoRoot(QStringLiteral("DELETE FROM vedorez_az_iz.TblPrueba")),
             qPrintable(servidor_.Error()));
  }
  void cleanup() { entorno_.Terminar(); }

  void conectaLeeYEscribe() {
    QVERIFY(servidor_.EjecutarComoRoot(
        QStringLiteral("INSERT INTO vedorez_az_iz.TblPrueba VALUES (1, 'Ñandú'), (2, 'Peña'), (3, 'Otro')")));
    ServidorActual = QStringLiteral("Ninguna");
    QVERIFY(ConectarServidorCentral());
    QCOMPARE(ServidorActual, kCentral);
    QCOMPARE(ConexionActiva.driverName(), QStringLiteral("QMYSQL"));
    QVERIFY(ConexionActiva.isOpen());

    QSqlQuery rs;
    QVERIFY(
        EjecutarConsultaCentral(rs, QStringLiteral("SELECT Id, Nombre FROM TblPrueba WHERE Id <= ? ORDER BY Id"), {2}));
    QStringList leidos;
    while (rs.next()) leidos << rs.value(0).toString() + QLatin1Char(':') + rs.value(1).toString();
    QCOMPARE(leidos, QStringList({"1:Ñandú", "2:Peña"}));
    // Reads leave no record of the connection.
    QVERIFY(!QFile::exists(RutaConexionesPendientes()));

    QVERIFY(Insertar(4, QStringLiteral("Ávila")));
    // The connection that writes is recorded before its first write, once.
    const long long id =
        servidor_.ValorComoRoot("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ?", {apoyo::ServidorMariaDB::Usuario()})
            .toLongLong();
    QVERIFY(Insertar(7, QStringLiteral("Otra")));
    const QList<ConexionCentral> registro = LeerConexionesPendientes();
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0].id, id);
    QVERIFY(!registro[0].abandonada);
    // Under the name it holds on the server as its identity.
    QCOMPARE(servidor_.ValorComoRoot("SELECT IS_USED_LOCK(?)", {registro[0].nombre}).toLongLong(), id);
    QCOMPARE(
        servidor_.ValorComoRoot(QStringLiteral("SELECT Nombre FROM vedorez_az_iz.TblPrueba WHERE Id = 4")).toString(),
        QStringLiteral("Ávila"));

    QSqlQuery abiertas;
    QVERIFY(AbrirConsultaLocalSegura(abiertas, QStringLiteral("SELECT Nombre FROM TblPrueba WHERE Id = ?"), {2}));
    QVERIFY(abiertas.next());
    QCOMPARE(abiertas.value(0).toString(), QStringLiteral("Peña"));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));

    // Let go with every answer in, it leaves the record: at the next
    // opening once the server says it is gone, or at the end.
    QVERIFY(ConectarServidorCentral());
    QVERIFY(LeerConexionesPendientes().isEmpty());
    QVERIFY(Insertar(8, QStringLiteral("Última")));
    QCOMPARE(LeerConexionesPendientes().size(), 1);
    FinServidorCentral();
    QVERIFY(LeerConexionesPendientes().isEmpty());
  }

  // The record names a connection; the next opening asks the server who
  // holds its name. The connection itself (one an earlier run left behind,
  // still on the server): it is ended and leaves the record; given up
  // before, it is neither ended nor waited for again, and stays recorded
  // while it holds its name. A name nobody holds, or one another connection
  // holds, proves nothing: the line leaves the record, and the live
  // connection under its id (of the same account, or of another whose end
  // the server would refuse) is not ended; the second is said in the log
  // once. A record of the older version, or one that is not the program's
  // own, names no connection (one line in the log). No box in any case, and
  // the program writes at once.
  void conexionRegistrada_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("terminada");
    QTest::addColumn<int>("registradas");  // what the record names afterwards
    QTest::addColumn<QString>("anotada");  // the log's one line, when there is one
    const QString ajena = QStringLiteral("del registro no es de este programa");
    const QString archivo = QStringLiteral("no se termina ninguna conexión por él");
    QTest::newRow("la propia") << "propia" << true << 0 << QString();
    QTest::newRow("la propia, abandonada") << "abandonada" << false << 1 << QString();
    QTest::newRow("otro cliente bajo su número, nombre libre") << "nombre libre" << false << 0 << QString();
    QTest::newRow("otra cuenta bajo su número, nombre libre") << "otra cuenta" << false << 0 << QString();
    QTest::newRow("otra cuenta bajo su número, nombre de otra conexión") << "nombre ajeno" << false << 0 << ajena;
    QTest::newRow("registro de la versión anterior") << "versión anterior" << false << 0 << archivo;
    QTest::newRow("registro ajeno") << "ajeno" << false << 0 << archivo;
  }
  void conexionRegistrada() {
    QFETCH(QString, caso);
    QFETCH(bool, terminada);
    QFETCH(int, registradas);
    QFETCH(QString, anotada);
    const QString nombre = NuevoNombreConexion();
    const bool conNombre = caso == "propia" || caso == "abandonada" || caso == "nombre ajeno";
    const long long anterior = AbrirConexionAnterior(conNombre ? nombre : QString());
    QVERIFY(anterior > 0);
    QVERIFY(Listada(anterior));
    // Root's own connection: the central user may not end it.
    const long long root = servidor_.ValorComoRoot("SELECT CONNECTION_ID()").toLongLong();
    QVERIFY(root > 0);
    const long long registrada = caso == "otra cuenta" || caso == "nombre ajeno" ? root : anterior;
    QVERIFY(GuardarConexionesPendientes({ConexionCentral{registrada, nombre, caso == "abandonada"}}));
    if (caso == "ajeno") {
      const QByteArray propio = apoyo::LeerArchivo(RutaConexionesPendientes());
      apoyo::EscribirArchivo(RutaConexionesPendientes(), "# " + propio);
    }
    if (caso == "versión anterior") {
      apoyo::EscribirArchivo(RutaConexionesPendientes(),
                             QString("TALVO conexiones del Servidor Central 1\n%1\t%2\tE\t127.0.0.1:4000\n")
                                 .arg(anterior)
                                 .arg(servidor_.ValorComoRoot("SELECT UNIX_TIMESTAMP() - VARIABLE_VALUE FROM "
                                                              "information_schema.GLOBAL_STATUS WHERE "
                                                              "VARIABLE_NAME = 'UPTIME'")
                                          .toLongLong())
                                 .toUtf8());
    }

    QVERIFY(ConectarServidorCentral());
    QVERIFY(Insertar(9, QStringLiteral("sigue")));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(Listada(anterior), !terminada);
    QVERIFY(Listada(root));
    QCOMPARE(ContarFilas(9), 1);
    // What stays, beside the connection that wrote just now.
    QCOMPARE(LeerConexionesPendientes().size(), registradas + 1);
    QCOMPARE(LineasDeRegistro(QStringLiteral("del registro no es de este programa")) +
                 LineasDeRegistro(QStringLiteral("no se termina ninguna conexión por él")),
             anotada.isEmpty() ? 0 : 1);
    if (!anotada.isEmpty()) QCOMPARE(LineasDeRegistro(anotada), 1);
    // A later opening asks again about what stayed, and says nothing more.
    QVERIFY(ConectarServidorCentral());
    QCOMPARE(LineasDeRegistro(QStringLiteral("[Servidor Central]")) +
                 LineasDeRegistro(QStringLiteral("[Conexiones del Servidor Central]")),
             anotada.isEmpty() ? 0 : 1);
    CerrarConexionAnterior();
  }

  // The name of the installation's lock differs per central database (two
  // databases on one server do not hold each other off) and fits the
  // server's 64 characters, whatever the database's name; the lock of one
  // installation held on one database leaves the same installation of the
  // other free.
  void candadoPorBaseDeDatos() {
    const QString larga = QString("b").repeated(64);
    for (const QString& base : {QStringLiteral("otra_central"), larga}) {
      QVERIFY2(servidor_.EjecutarComoRoot(QString("CREATE DATABASE IF NOT EXISTS %1").arg(base)),
               qPrintable(servidor_.Error()));
      QVERIFY(servidor_.EjecutarComoRoot(
          QString("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'%'").arg(base, apoyo::ServidorMariaDB::Usuario())));
    }
    QVERIFY(ConectarServidorCentral());
    const QString propio = CandadoEstablecimiento(7);
    QVERIFY(ConectarServidorCentral());
    QCOMPARE(CandadoEstablecimiento(7), propio);
    QVERIFY(CandadoEstablecimiento(8) != propio);
    QStringList nombres{propio};
    for (const QString& base : {QStringLiteral("otra_central"), larga}) {
      plataforma::GuardarAjuste("ServidorCentral/BaseDatos", base);
      QVERIFY(ConectarServidorCentral());
      nombres << CandadoEstablecimiento(7);
    }
    QCOMPARE(nombres.removeDuplicates(), 0);
    for (const QString& n : nombres) QVERIFY2(n.size() <= 64, qPrintable(n));

    // Another sending of installation 7 holds its lock on the first
    // database; on the second the unit runs at once.
    QVERIFY(servidor_.EjecutarComoRoot("DO GET_LOCK(?, 0)", {propio}));
    plataforma::GuardarAjuste("ServidorCentral/BaseDatos", "otra_central");
    QVERIFY(ConectarServidorCentral());
    bool corrida = false;
    QVERIFY(ConCandadoCentral(7, [&] {
      corrida = true;
      return true;
    }));
    QVERIFY(corrida);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(servidor_.EjecutarComoRoot("DO RELEASE_LOCK(?)", {propio}));
  }

  // The record's tidy-up runs when the application leaves its event loop,
  // while the application and its objects still live: the connection that
  // wrote with every answer in leaves the record before the loop returns.
  void ordenAlSalir() {
    QVERIFY(ConectarServidorCentral());
    QVERIFY(Insertar(10, QStringLiteral("antes del fin")));
    QCOMPARE(LeerConexionesPendientes().size(), 1);
    int registradasAlSalir = -1;
    QObject testigo;
    // Connected after the program's own tidy-up: it sees what that left.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &testigo,
            [&] { registradasAlSalir = int(LeerConexionesPendientes().size()); });
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    QCOMPARE(registradasAlSalir, 0);
  }

  // The record cannot be written (a folder holds its name): a write is not
  // sent, and the user is told why; reads still run.
  void registroImposible() {
    QVERIFY(QDir().mkpath(RutaConexionesPendientes() + "/dentro"));
    QVERIFY(ConectarServidorCentral());
    respuestas::Aceptar();
    QVERIFY(!Insertar(6, QStringLiteral("sin registro")));
    QVERIFY(!EscrituraSinConfirmar());
    QVERIFY(!ReconectadaTrasEscritura());
    QCOMPARE(ContarFilas(6), 0);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
    QCOMPARE(mostrados[0].texto,
             QString("No se pudo guardar en la carpeta del sistema el registro de la conexión con el Servidor "
                     "Central; sin él, si se perdiera la respuesta del servidor, la misma información podría "
                     "registrarse dos veces. No se enviará nada por ahora.\r\rLa ruta es una carpeta, no un "
                     "archivo.\r\rSi el problema continúa, comuníquese con el personal de informática."));
    QSqlQuery rs;
    QVERIFY(EjecutarConsultaCentral(rs, QStringLiteral("SELECT COUNT(*) FROM TblPrueba")));
  }

  // Errors in the statement itself are reported once, with no retry offered,
  // and leave the connection usable.
  void errorDeSentenciaSinReintento_data() {
    QTest::addColumn<bool>("segura");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("encabezado");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("descripcion");
    const QString tabla = QStringLiteral("No se puede encontrar una tabla en la base de datos del Servidor Central.");
    const QString sintaxis = QStringLiteral("La consulta SQL generó un error de sintaxis en el Servidor Central.");
    const QString falta = QStringLiteral("Falta una tabla en la base de datos del Servidor Central.");
    const QString noEntendio = QStringLiteral("El Servidor Central no entendió la consulta.");
    QTest::newRow("tabla inexistente") << false << "SELECT * FROM TblNoExiste" << QVariantList() << tabla << "1146"
                                       << falta;
    QTest::newRow("tabla inexistente con valores") << false << "UPDATE TblNoExiste SET Nombre = ? WHERE Id = ?"
                                                   << QVariantList{"x", 1} << tabla << "1146" << falta;
    QTest::newRow("sintaxis") << false << "SELEC Id FROM TblPrueba" << QVariantList() << sintaxis << "1064"
                              << noEntendio;
    QTest::newRow("sintaxis con valores")
        << false << "SELECT Id FROM TblPrueba WHERE Id = = ?" << QVariantList{1} << sintaxis << "1064" << noEntendio;
    QTest::newRow("consulta segura, sintaxis") << true << "SELECT Id FROM TblPrueba WHER Id = ?" << QVariantList{1}
                                               << "La consulta SQL generó un error de sintaxis en el Servidor Local."
                                               << "1064" << noEntendio;
  }
  void errorDeSentenciaSinReintento() {
    QFETCH(bool, segura);
    QFETCH(QString, sql);
    QFETCH(QVariantList, valores);
    QFETCH(QString, encabezado);
    QFETCH(QString, numero);
    QFETCH(QString, descripcion);
    QVERIFY(ConectarServidorCentral());
    respuestas::Aceptar();
    QSqlQuery rs;
    QVERIFY(!(segura ? AbrirConsultaLocalSegura(rs, sql, valores) : EjecutarConsultaCentral(rs, sql, valores)));
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].titulo, QStringLiteral("TALVO-ES"));
    QCOMPARE(mostrados[0].icono, IconoCuadro::Critico);
    QVERIFY(!mostrados[0].pregunta);
    QVERIFY2(TieneDetalle(mostrados[0].texto, encabezado, numero, descripcion), qPrintable(mostrados[0].texto));
    QVERIFY2(mostrados[0].texto.endsWith(kFinError), qPrintable(mostrados[0].texto));
    // Still connected.
    QCOMPARE(ServidorActual, kCentral);
    QVERIFY(Insertar(1, QStringLiteral("sigue")));
    QCOMPARE(ContarFilas(1), 1);
  }

  // The server cannot be reached: the question, No gives false and leaves
  // the label as it was; the password never appears in the message.
  void conexionFallida_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("descripcion");
    QTest::newRow("servidor apagado") << "ServidorCentral/Puerto" << QVariant(apoyo::ServidorMariaDB::PuertoLibre())
                                      << QString()
                                      << "No se pudo conectar con el Servidor Central: el servidor no responde o su "
                                         "dirección no es correcta.";
    QTest::newRow("clave equivocada") << "ServidorCentral/Clave" << QVariant("ClaveEquivocada-42") << "1045"
                                      << "El Servidor Central no aceptó el usuario o la contraseña de la conexión.";
    // This server offers no TLS: asking for it must refuse the connection
    // rather than fall back to a clear one.
    QTest::newRow("TLS pedido") << "ServidorCentral/ModoTLS" << QVariant(1) << "2026"
                                << "No se pudo establecer una conexión cifrada con el Servidor Central.";
  }
  void conexionFallida() {
    QFETCH(QString, clave);
    QFETCH(QVariant, valor);
    QFETCH(QString, numero);
    QFETCH(QString, descripcion);
    plataforma::GuardarAjuste(clave, valor);
    const QString claveServidor = plataforma::LeerAjuste("ServidorCentral/Clave", {}).toString();
    ServidorActual = QStringLiteral("Servidor Local");
    respuestas::No();
    QVERIFY(!ConectarServidorCentral());
    QCOMPARE(ServidorActual, QStringLiteral("Servidor Local"));
    QVERIFY(ConexionActiva.isValid());
    QVERIFY(!ConexionActiva.isOpen());
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QVERIFY(mostrados[0].pregunta);
    QCOMPARE(mostrados[0].titulo, QStringLiteral("TALVO-ES"));
    QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
    QVERIFY2(TieneDetalle(mostrados[0].texto, kPreguntaConexion, numero, descripcion), qPrintable(mostrados[0].texto));
    QVERIFY(mostrados[0].texto.endsWith(kFinPregunta));
    QVERIFY(!mostrados[0].texto.contains(claveServidor));
  }

  // Each Yes is a new attempt with a new connection.
  void reintentoDeConexion() {
    plataforma::GuardarAjuste("ServidorCentral/Puerto", apoyo::ServidorMariaDB::PuertoLibre());
    respuestas::Si();
    respuestas::No();
    QVERIFY(!ConectarServidorCentral());
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 2);
    QVERIFY(mostrados[1].pregunta);
    QVERIFY(mostrados[1].texto.startsWith(kPreguntaConexion));
    QVERIFY(ServidorActual.isEmpty());
  }

  // The connection drops under a statement: the question. Yes reconnects;
  // a read runs again and answers, a write is not sent again (it may have
  // reached the server) and the caller is told to check and go on. No
  // warns; the program goes on in every case, and the warning says so.
  void corteBajoSentencia_data() {
    QTest::addColumn<bool>("segura");
    QTest::addColumn<bool>("lectura");
    QTest::addColumn<bool>("reconectar");
    QTest::addColumn<QString>("encabezado");
    QTest::addColumn<QString>("advertencia");
    const QString central = QStringLiteral("Hubo un problema con la conexión al Servidor Central.");
    const QString local = QStringLiteral("Hubo un problema con la conexión al Servidor Local.");
    const QString avisoCentral =
        QStringLiteral("Si el error no se resolvió, comuníquese con el personal de informática.");
    const QString avisoSegura = QStringLiteral(
        "No hay conexión con el Servidor Central; el sistema sigue trabajando con su información local.\r\r"
        "Póngase en contacto con el personal de informática para restablecer la conexión.");
    QTest::newRow("escritura central, Sí") << false << false << true << central << QString();
    QTest::newRow("escritura central, No") << false << false << false << central << avisoCentral;
    QTest::newRow("lectura central, Sí") << false << true << true << central << QString();
    QTest::newRow("lectura central, No") << false << true << false << central << avisoCentral;
    QTest::newRow("escritura segura, Sí") << true << false << true << local << QString();
    QTest::newRow("escritura segura, No") << true << false << false << local << avisoSegura;
    QTest::newRow("lectura segura, Sí") << true << true << true << local << QString();
  }
  void corteBajoSentencia() {
    QFETCH(bool, segura);
    QFETCH(bool, lectura);
    QFETCH(bool, reconectar);
    QFETCH(QString, encabezado);
    QFETCH(QString, advertencia);
    QVERIFY(ConectarServidorCentral());
    QVERIFY(Insertar(1, QStringLiteral("antes")));
    QVERIFY2(servidor_.CortarConexionesUsuario(), qPrintable(servidor_.Error()));

    if (reconectar) {
      respuestas::Si();
    } else {
      respuestas::No();
      respuestas::Aceptar();
    }
    const QString sql = lectura ? QStringLiteral("SELECT Nombre FROM TblPrueba WHERE Id = ?")
                                : QStringLiteral("INSERT INTO TblPrueba (Id, Nombre) VALUES (?, ?)");
    const QVariantList valores = lectura ? QVariantList{1} : QVariantList{2, QStringLiteral("una vez")};
    QSqlQuery rs;
    const bool hecha = segura ? AbrirConsultaLocalSegura(rs, sql, valores) : EjecutarConsultaCentral(rs, sql, valores);
    QCOMPARE(IntentosCierre, 0);
    QCOMPARE(ContarFilas(2), 0);  // a write is not sent again behind the caller's back

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), reconectar ? 1 : 2);
    QVERIFY(mostrados[0].pregunta);
    QCOMPARE(mostrados[0].titulo, QStringLiteral("TALVO-ES"));
    QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
    QVERIFY2(TieneDetalle(mostrados[0].texto, encabezado), qPrintable(mostrados[0].texto));
    QVERIFY(mostrados[0].texto.endsWith(kFinPregunta));
    if (!reconectar) {
      QVERIFY(!hecha);
      QVERIFY(!ReconectadaTrasEscritura());
      QCOMPARE(mostrados[1].texto, advertencia);
      QCOMPARE(mostrados[1].icono, IconoCuadro::Advertencia);
      QCOMPARE(mostrados[1].titulo, QStringLiteral("TALVO-ES"));
      return;
    }
    QCOMPARE(ServidorActual, kCentral);
    QVERIFY(ConexionActiva.isOpen());
    if (lectura) {
      // The read ran again on the new connection and answers.
      QVERIFY(hecha);
      QVERIFY(rs.next());
      QCOMPARE(rs.value(0).toString(), QStringLiteral("antes"));
      return;
    }
    // The write: false, with the caller told that it may go on; running
    // its work again, the row lands once.
    QVERIFY(!hecha);
    QVERIFY(ReconectadaTrasEscritura());
    QVERIFY(Insertar(2, QStringLiteral("una vez")));
    QVERIFY(!ReconectadaTrasEscritura());
    QCOMPARE(ContarFilas(2), 1);
    QCOMPARE(ContarFilas(1), 1);
  }

  // A write held on the server (behind rows another connection locks) past
  // the client's wait: its answer is lost
  // while the server still runs it, and the caller is told its fate is
  // unknown. Yes ends that connection on the server before the call
  // returns, so the write can no longer land behind the caller's checks.
  // No leaves it to land later, unless the next opening comes first and
  // ends it. When the server refuses to end it (the connection reopens as
  // another user, who may not end it), the user is told that nothing more
  // is sent for now, and the next opening, once the write has landed, goes
  // on as usual.
  void escrituraSinRespuesta_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("filas");  // the held write's rows once the server is done
    QTest::newRow("Sí") << "si" << 0;
    QTest::newRow("No") << "no" << 1;
    QTest::newRow("No, y otra conexión al momento") << "no, otra conexión" << 0;
    QTest::newRow("Sí, como otro usuario") << "otro usuario" << 1;
  }
  void escrituraSinRespuesta() {
    QFETCH(QString, caso);
    QFETCH(int, filas);
    plataforma::GuardarAjuste("ServidorCentral/EsperaLectura", 1);
    QVERIFY(ConectarServidorCentral());
    QVERIFY2(servidor_.BloquearTabla("TblPrueba"), qPrintable(servidor_.Error()));
    if (caso == "otro usuario") QVERIFY2(servidor_.EscribirAjustesOtraCuenta(), qPrintable(servidor_.Error()));
    const bool si = caso == "si" || caso == "otro usuario";
    if (si) {
      respuestas::Si();
    } else {
      respuestas::No();
    }
    if (caso != "si") respuestas::Aceptar();
    QVERIFY(!Insertar(5, QStringLiteral("retenida")));
    QCOMPARE(ReconectadaTrasEscritura(), caso == "si");
    QCOMPARE(EscrituraSinConfirmar(), caso != "si");
    // Its connection stays recorded until an opening ends it: the program
    // may end meanwhile.
    if (caso == "no") QCOMPARE(LeerConexionesPendientes().size(), 1);
    const auto mostrados = respuestas::Mostrados();
    QVERIFY(mostrados[0].pregunta);
    if (caso == "si") {
      QCOMPARE(mostrados.size(), 1);
    } else {
      QCOMPARE(mostrados.size(), 2);
      QCOMPARE(mostrados[1].texto,
               caso == "otro usuario"
                   ? QString("Una conexión que el Sistema TALVO dejó abierta en el Servidor Central con la cuenta "
                             "de usuario configurada antes no se puede cerrar con la cuenta configurada ahora; "
                             "para no registrar la misma información dos veces, no se enviará nada mientras esa "
                             "conexión siga abierta.\r\rEl servidor la cerrará por sí solo cuando lleve 8 horas "
                             "sin actividad. Antes, puede cerrarla el administrador del Servidor Central; también "
                             "se cierra al enviar una vez con la cuenta anterior configurada de nuevo.")
                   : QString("Si el error no se resolvió, comuníquese con el personal de informática."));
    }
    if (caso == "otro usuario") QVERIFY(!ConexionActiva.isOpen());
    if (caso == "no, otra conexión") QVERIFY(ConectarServidorCentral());
    QVERIFY(servidor_.SoltarTabla());
    QVERIFY(servidor_.EsperarSentenciasUsuario());
    QCOMPARE(ContarFilas(5), filas);
    servidor_.EscribirAjustes();
    QVERIFY(ConectarServidorCentral());
    QCOMPARE(respuestas::Mostrados().size(), mostrados.size());
  }

  // A unit of work whose write was lost runs again after Yes, as often as
  // the connection is lost; one that fails otherwise (the user's No, a
  // syntax error) is not repeated.
  void repetirTrasReconexion() {
    QVERIFY(ConectarServidorCentral());
    int corridas = 0;
    respuestas::Si();
    respuestas::Si();
    QVERIFY(RepetirTrasReconexion([&] {
      ++corridas;
      if (corridas <= 2) servidor_.CortarConexionesUsuario();
      QSqlQuery rs;
      return EjecutarConsultaCentral(rs, QStringLiteral("INSERT INTO TblPrueba (Id, Nombre) VALUES (3, 'x')"));
    }));
    QCOMPARE(corridas, 3);
    QCOMPARE(ContarFilas(3), 1);

    corridas = 0;
    respuestas::Aceptar();
    QVERIFY(!RepetirTrasReconexion([&] {
      ++corridas;
      QSqlQuery rs;
      return EjecutarConsultaCentral(rs, QStringLiteral("INSERT INTO TblPrueba VALUES VALUES"));
    }));
    QCOMPARE(corridas, 1);
  }
};

REGISTRAR_PRUEBA(PruebaServidorCentral);
#include "tst_servidor_central.moc"
