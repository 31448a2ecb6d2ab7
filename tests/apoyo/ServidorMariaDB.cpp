/*
 * Runs a throwaway MariaDB server for tests. Iniciar finds the server and installer programs,
 * installs a data folder inside a fresh temporary folder, starts the server on a free local port,
 * keeps a root connection over its Unix socket named in conexionRoot_, and creates the test
 * database and account. The other methods use that connection to run statements, build or empty
 * the central tables, and cut or wait for the test account's sessions, while conexionBloqueo_
 * names a second root connection that can hold a transaction open. Detener, also run by the
 * destructor, releases both connections, stops the process and deletes the folder.
 */
#include "apoyo/ServidorMariaDB.h"

#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include "plataforma/Ajustes.h"

namespace apoyo {

namespace {

// Where Debian and most systems put the server and its set-up script; the
// sbin folders are often missing from a test runner's PATH.
QString Programa(const QString& nombre) {
  // The PATH is searched first; the fixed folders only when that finds nothing.
  QString ruta = QStandardPaths::findExecutable(nombre);
  if (ruta.isEmpty()) {
    ruta = QStandardPaths::findExecutable(
        nombre, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/libexec"),
                 QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin")});
  }
  return ruta;
}

QString ProgramaServidor() {
  const QString ruta = Programa(QStringLiteral("mariadbd"));
  return ruta.isEmpty() ? Programa(QStringLiteral("mysqld")) : ruta;
}

QString ProgramaInstalador() {
  const QString ruta = Programa(QStringLiteral("mariadb-install-db"));
  return ruta.isEmpty() ? Programa(QStringLiteral("mysql_install_db")) : ruta;
}

QStringList OpcionUsuario() {
  // The server refuses to run as root unless told to.
  return ::geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

QString Cola(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray datos = f.readAll();
  // Only the last 2000 bytes: enough to show why the server failed without flooding the message.
  return QString::fromLocal8Bit(datos.right(2000));
}

// Numbers the Qt connection names, which must be unique in the process, across all instances.
int contadorConexiones = 0;

}  // namespace

ServidorMariaDB::~ServidorMariaDB() { Detener(); }

bool ServidorMariaDB::Instalado() { return !ProgramaServidor().isEmpty(); }

// Port 0 lets the system choose a port. The probe is closed before returning, so the port is only
// known to be free at that moment, and 0 means none could be had.
int ServidorMariaDB::PuertoLibre() {
  QTcpServer sonda;
  if (!sonda.listen(QHostAddress::LocalHost, 0)) return 0;
  const int puerto = sonda.serverPort();
  sonda.close();
  return puerto;
}

QString ServidorMariaDB::BaseDatos() { return QStringLiteral("vedorez_az_iz"); }
QString ServidorMariaDB::Usuario() { return QStringLiteral("lvxoupuq"); }
QString ServidorMariaDB::OtroUsuario() { return QStringLiteral("otro"); }

// Always returns false so callers can write return Fallar(...); the log is read before Detener
// deletes the folder that holds it.
bool ServidorMariaDB::Fallar(const QString& motivo) {
  error_ = motivo;
  const QString registro = Registro();
  if (!registro.isEmpty()) error_ += QStringLiteral("\n--- registro de mariadbd ---\n") + registro;
  Detener();
  return false;
}

QString ServidorMariaDB::Registro() const {
  return carpeta_ ? Cola(carpeta_->filePath(QStringLiteral("error.log"))) : QString();
}

bool ServidorMariaDB::Iniciar() {
  // Any earlier server is stopped first, so a second Iniciar starts from an empty folder.
  Detener();
  error_.clear();
  const QString servidor = ProgramaServidor();
  if (servidor.isEmpty()) return Fallar(QStringLiteral("mariadbd no está instalado"));
  const QString instalador = ProgramaInstalador();
  if (instalador.isEmpty()) return Fallar(QStringLiteral("mariadb-install-db no está instalado"));

  // A short folder name: the socket path must fit in a sockaddr_un.
  carpeta_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tlvmdb-XXXXXX"));
  if (!carpeta_->isValid()) return Fallar(QStringLiteral("no se pudo crear la carpeta temporal"));
  const QString datos = carpeta_->filePath(QStringLiteral("datos"));
  // The server's own temporary files stay in its folder: in the shared /tmp
  // another program cleaning it (or another server) can take them away.
  const QString temporal = carpeta_->filePath(QStringLiteral("tmp"));
  if (!QDir().mkpath(temporal)) return Fallar(QStringLiteral("no se pudo crear la carpeta temporal del servidor"));

  {
    QProcess instalacion;
    instalacion.setProcessChannelMode(QProcess::MergedChannels);
    instalacion.start(instalador, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + datos,
                                              QStringLiteral("--tmpdir=") + temporal,
                                              QStringLiteral("--auth-root-authentication-method=normal"),
                                              QStringLiteral("--skip-test-db"), QStringLiteral("--skip-name-resolve")}
                                      << OpcionUsuario());
    // The installer gets two minutes; a timeout, a crash or a nonzero exit fails with the tail of
    // its merged output.
    if (!instalacion.waitForFinished(120000) || instalacion.exitStatus() != QProcess::NormalExit ||
        instalacion.exitCode() != 0) {
      return Fallar(QStringLiteral("mariadb-install-db falló:\n") +
                    QString::fromLocal8Bit(instalacion.readAll().right(2000)));
    }
  }

  // The free port may be taken by someone else before the server binds it:
  // then the server ends at once and another port is tried.
  for (int intento = 0; intento < 3 && conexionRoot_.isEmpty(); ++intento) {
    puerto_ = PuertoLibre();
    if (puerto_ == 0) return Fallar(QStringLiteral("no hay un puerto TCP libre"));
    // ArrancarProceso returns true but leaves conexionRoot_ empty when the server ended at start,
    // which sends the loop on to a new port; false means it already failed through Fallar.
    if (!ArrancarProceso()) return false;
  }
  if (conexionRoot_.isEmpty()) return Fallar(QStringLiteral("mariadbd terminó al arrancar"));

  clave_ = ClaveNueva();
  if (!EjecutarComoRoot(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(BaseDatos())) ||
      !CrearCuenta(Usuario(), clave_)) {
    return Fallar(QStringLiteral("no se pudo preparar la base central: ") + error_);
  }
  return true;
}

// Two random 64-bit values in base 16, so up to 32 hex digits, fewer when leading zeros drop.
QString ServidorMariaDB::ClaveNueva() {
  // A fresh hexadecimal text, so it can stand in the statement itself
  // (account statements take no bound values).
  return QString::number(QRandomGenerator::system()->generate64(), 16) +
         QString::number(QRandomGenerator::system()->generate64(), 16);
}

bool ServidorMariaDB::CrearCuenta(const QString& usuario, const QString& clave) {
  // CREATE OR REPLACE lets the same name be made again with a new key; the '%' host lets the
  // account connect from any host.
  return EjecutarComoRoot(QStringLiteral("CREATE OR REPLACE USER '%1'@'%' IDENTIFIED BY '%2'").arg(usuario, clave)) &&
         EjecutarComoRoot(QStringLiteral("GRANT ALL PRIVILEGES ON %1.* TO '%2'@'%'").arg(BaseDatos(), usuario));
}

bool ServidorMariaDB::ArrancarProceso() {
  const QString datos = carpeta_->filePath(QStringLiteral("datos"));
  const QString socket = carpeta_->filePath(QStringLiteral("mysqld.sock"));
  const QString temporal = carpeta_->filePath(QStringLiteral("tmp"));
  const QString servidor = ProgramaServidor();
  proceso_ = std::make_unique<QProcess>();
  // Both streams go to one file, the second opened in append mode so it does not truncate what the
  // first writes.
  proceso_->setStandardOutputFile(carpeta_->filePath(QStringLiteral("salida.log")));
  proceso_->setStandardErrorFile(carpeta_->filePath(QStringLiteral("salida.log")), QIODevice::Append);
  proceso_->start(servidor,
                  QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + datos,
                              QStringLiteral("--tmpdir=") + temporal, QStringLiteral("--socket=") + socket,
                              QStringLiteral("--port=%1").arg(puerto_), QStringLiteral("--bind-address=127.0.0.1"),
                              QStringLiteral("--pid-file=") + carpeta_->filePath(QStringLiteral("mysqld.pid")),
                              QStringLiteral("--log-error=") + carpeta_->filePath(QStringLiteral("error.log")),
                              QStringLiteral("--skip-name-resolve"), QStringLiteral("--skip-log-bin"),
                              QStringLiteral("--sql-mode=ONLY_FULL_GROUP_BY,STRICT_TRANS_TABLES,"
                                             "ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION"),
                              QStringLiteral("--innodb-buffer-pool-size=16M"),
                              // A test server's data need not survive a power cut:
                              // no flush to disk at each commit.
                              QStringLiteral("--innodb-flush-log-at-trx-commit=0"),
                              QStringLiteral("--innodb-doublewrite=0"), QStringLiteral("--innodb-flush-method=nosync")}
                      << OpcionUsuario());
  if (!proceso_->waitForStarted(10000)) return Fallar(QStringLiteral("mariadbd no arrancó"));

  // Polls every 100 ms for up to a minute until the socket exists and root can connect, or until
  // the process has ended.
  const QDeadlineTimer limite(60000);
  while (!limite.hasExpired()) {
    if (proceso_->state() == QProcess::NotRunning) break;
    if (QFileInfo::exists(socket) && ConectarRoot()) break;
    QThread::msleep(100);
  }
  // A process that ended returns true with no connection; the callers retry or fail on that.
  if (conexionRoot_.isEmpty() && proceso_->state() != QProcess::NotRunning) {
    return Fallar(QStringLiteral("mariadbd no aceptó conexiones en 60 s"));
  }
  return true;
}

bool ServidorMariaDB::Reiniciar() {
  if (!proceso_ || !carpeta_) {
    error_ = QStringLiteral("el servidor no está en marcha");
    return false;
  }
  // Only the process and its connections go; the folder, data and port stay, so the server comes
  // back with the same data on the same port.
  DetenerProceso();
  // The port was the server's own a moment ago; should another program take
  // it meanwhile, the restart fails.
  for (int intento = 0; intento < 20 && conexionRoot_.isEmpty(); ++intento) {
    if (!ArrancarProceso()) return false;
    if (conexionRoot_.isEmpty()) QThread::msleep(250);
  }
  if (conexionRoot_.isEmpty()) return Fallar(QStringLiteral("mariadbd no volvió a arrancar en su puerto"));
  // The fresh root connection has no default database, so it is selected again.
  return EjecutarComoRoot(QStringLiteral("USE ") + BaseDatos());
}

QString ServidorMariaDB::AbrirConexionRoot() {
  // No password is set: root connects through the socket in the server's own folder and gives up
  // after two seconds.
  const QString nombre = QStringLiteral("talvo_prueba_root_%1").arg(++contadorConexiones);
  bool abierta = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nombre);
    db.setUserName(QStringLiteral("root"));
    db.setConnectOptions(QStringLiteral("UNIX_SOCKET=%1;MYSQL_OPT_CONNECT_TIMEOUT=2")
                             .arg(carpeta_->filePath(QStringLiteral("mysqld.sock"))));
    // The block ends the handle before removeDatabase on failure; on success only the name is
    // returned, and it is later looked up with database(name, false), which does not reopen it.
    abierta = db.open();
  }
  if (!abierta) {
    QSqlDatabase::removeDatabase(nombre);
    return QString();
  }
  return nombre;
}

bool ServidorMariaDB::ConectarRoot() {
  conexionRoot_ = AbrirConexionRoot();
  return !conexionRoot_.isEmpty();
}

void ServidorMariaDB::Detener() {
  DetenerProceso();
  // Resetting the folder deletes the data directory; trigger names are forgotten because the
  // triggers lived in that data.
  carpeta_.reset();
  puerto_ = 0;
  disparadores_.clear();
}

void ServidorMariaDB::DetenerProceso() {
  // The held transaction is committed and its connection removed first, then the root connection;
  // the process is asked to end and gets up to 30 s before it is killed.
  SoltarTabla();
  if (!conexionRoot_.isEmpty()) {
    QSqlDatabase::database(conexionRoot_, false).close();
    QSqlDatabase::removeDatabase(conexionRoot_);
    conexionRoot_.clear();
  }
  if (proceso_) {
    if (proceso_->state() != QProcess::NotRunning) {
      proceso_->terminate();  // a clean shutdown
      if (!proceso_->waitForFinished(30000)) {
        proceso_->kill();
        proceso_->waitForFinished(5000);
      }
    }
    proceso_.reset();
  }
}

void ServidorMariaDB::EscribirAjustes() const {
  // Host and database stay at the system's defaults, which this server
  // serves, and so does the user, written only to replace another account.
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Puerto"), puerto_);
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Usuario"), Usuario());
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Clave"), clave_);
}

// Only user and key are replaced, so the port written by EscribirAjustes still applies, and the
// test's own account remains on the server.
bool ServidorMariaDB::EscribirAjustesOtraCuenta() {
  const QString clave = ClaveNueva();
  if (!CrearCuenta(OtroUsuario(), clave)) return false;
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Usuario"), OtroUsuario());
  plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Clave"), clave);
  return true;
}

bool ServidorMariaDB::EjecutarComoRoot(const QString& sql, const QVariantList& valores) {
  if (conexionRoot_.isEmpty()) {
    error_ = QStringLiteral("el servidor no está en marcha");
    return false;
  }
  QSqlQuery q(QSqlDatabase::database(conexionRoot_, false));
  bool bien;
  // Without values the text runs as it is; with values it is prepared and each value is bound by
  // position.
  if (valores.isEmpty()) {
    bien = q.exec(sql);
  } else {
    bien = q.prepare(sql);
    for (int i = 0; bien && i < valores.size(); ++i) q.bindValue(i, valores.at(i));
    bien = bien && q.exec();
  }
  if (!bien) error_ = q.lastError().text();
  return bien;
}

// An invalid QVariant means no connection, a failed statement or no row; only a failed statement
// sets error_.
QVariant ServidorMariaDB::ValorComoRoot(const QString& sql, const QVariantList& valores) {
  if (conexionRoot_.isEmpty()) return QVariant();
  QSqlQuery q(QSqlDatabase::database(conexionRoot_, false));
  bool bien = q.prepare(sql);
  for (int i = 0; bien && i < valores.size(); ++i) q.bindValue(i, valores.at(i));
  if (!bien || !q.exec()) {
    error_ = q.lastError().text();
    return QVariant();
  }
  return q.next() ? q.value(0) : QVariant();
}

QList<QVariantList> ServidorMariaDB::FilasComoRoot(const QString& sql, const QVariantList& valores) {
  QList<QVariantList> filas;
  if (conexionRoot_.isEmpty()) return filas;
  QSqlQuery q(QSqlDatabase::database(conexionRoot_, false));
  bool bien = q.prepare(sql);
  for (int i = 0; bien && i < valores.size(); ++i) q.bindValue(i, valores.at(i));
  if (!bien || !q.exec()) {
    error_ = q.lastError().text();
    return filas;
  }
  while (q.next()) {
    QVariantList fila;
    // Each row becomes a list of all its columns, in order.
    for (int i = 0; i < q.record().count(); ++i) fila << q.value(i);
    filas << fila;
  }
  return filas;
}

QStringList ServidorMariaDB::TablasCentrales() {
  QStringList tablas;
  for (const QString& archivo :
       QDir(QStringLiteral(TALVO_TABLAS_CENTRALES)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
    // Script files sorted by name give the table names: a file TblA.sql gives TblA, and the tables
    // are later created in that order.
    tablas << QFileInfo(archivo).completeBaseName();
  }
  return tablas;
}

bool ServidorMariaDB::CrearTablasCentrales() {
  const QStringList tablas = TablasCentrales();
  if (tablas.isEmpty()) {
    error_ = QStringLiteral("no hay guiones de tablas centrales en ") + QStringLiteral(TALVO_TABLAS_CENTRALES);
    return false;
  }
  // USE comes first so that the scripts' unqualified names land in the test database.
  if (!EjecutarComoRoot(QStringLiteral("USE ") + BaseDatos())) return false;
  for (const QString& tabla : tablas) {
    QFile guion(QStringLiteral(TALVO_TABLAS_CENTRALES "/") + tabla + QStringLiteral(".sql"));
    if (!guion.open(QIODevice::ReadOnly)) {
      error_ = QStringLiteral("no se pudo leer ") + guion.fileName();
      return false;
    }
    // Each table is dropped and made anew from its script; a failure puts the table's name in
    // front of the server's message.
    if (!EjecutarComoRoot(QStringLiteral("DROP TABLE IF EXISTS ") + tabla) ||
        !EjecutarComoRoot(QString::fromUtf8(guion.readAll()))) {
      error_ = tabla + QStringLiteral(": ") + error_;
      return false;
    }
  }
  return true;
}

bool ServidorMariaDB::VaciarTablasCentrales() {
  for (const QString& tabla : TablasCentrales()) {
    // The first failure stops the loop, leaving the remaining tables as they are.
    if (!EjecutarComoRoot(QStringLiteral("TRUNCATE TABLE %1.%2").arg(BaseDatos(), tabla))) return false;
  }
  return true;
}

bool ServidorMariaDB::CortarConexionesUsuario() {
  const QString contar = QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = ?");
  QList<qlonglong> ids;
  {
    QSqlQuery q(QSqlDatabase::database(conexionRoot_, false));
    // Ids of every session of the test account, all read before any is killed.
    if (!q.prepare(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ?"))) return false;
    q.bindValue(0, Usuario());
    if (!q.exec()) return false;
    while (q.next()) ids << q.value(0).toLongLong();
  }
  // Having no session to cut counts as a failure.
  if (ids.isEmpty()) {
    error_ = QStringLiteral("el usuario central no tenía conexiones abiertas");
    return false;
  }
  for (const qlonglong id : ids) {
    // KILL takes no bound value; the id is a number read from the server.
    if (!EjecutarComoRoot(QStringLiteral("KILL CONNECTION %1").arg(id))) return false;
  }
  // Sessions may linger after KILL, so the count is polled every 50 ms for up to 10 s.
  const QDeadlineTimer limite(10000);
  while (!limite.hasExpired()) {
    if (ValorComoRoot(contar, {Usuario()}).toInt() == 0) return true;
    QThread::msleep(50);
  }
  error_ = QStringLiteral("las conexiones del usuario central no se cerraron");
  return false;
}

bool ServidorMariaDB::BloquearTabla(const QString& tabla) {
  // A locking read of the whole table takes every row and the gaps between
  // them, so that an insert waits too. The table name is the test's own.
  return RetenerTransaccion({QStringLiteral("SELECT * FROM %1.%2 FOR UPDATE").arg(BaseDatos(), tabla)});
}

bool ServidorMariaDB::RetenerTransaccion(const QStringList& sentencias) {
  // Any previous hold is committed first, so at most one transaction is held at a time.
  if (!SoltarTabla()) return false;
  if (!carpeta_ || (conexionBloqueo_ = AbrirConexionRoot()).isEmpty()) {
    error_ = QStringLiteral("no se abrió la conexión que retiene la transacción");
    return false;
  }
  QSqlQuery q(QSqlDatabase::database(conexionBloqueo_, false));
  // The transaction is left open: its locks last until SoltarTabla commits it. On a failure
  // conexionBloqueo_ stays set, so the next SoltarTabla still removes it.
  if (!q.exec(QStringLiteral("START TRANSACTION"))) {
    error_ = q.lastError().text();
    return false;
  }
  for (const QString& sql : sentencias) {
    if (!q.exec(sql)) {
      error_ = sql + QStringLiteral(": ") + q.lastError().text();
      return false;
    }
  }
  return true;
}

bool ServidorMariaDB::CrearDisparador(const QString& nombre, const QString& tabla, const QString& cuerpo) {
  // A name already created counts as done, so repeated calls do not fail on an existing trigger.
  if (disparadores_.contains(nombre)) return true;
  // The trigger runs as the test account and fires before each inserted row.
  if (!EjecutarComoRoot(QStringLiteral("CREATE DEFINER = '%1'@'%' TRIGGER %2.%3 BEFORE INSERT ON %2.%4 "
                                       "FOR EACH ROW BEGIN %5 END")
                            .arg(Usuario(), BaseDatos(), nombre, tabla, cuerpo))) {
    return false;
  }
  disparadores_ << nombre;
  return true;
}

bool ServidorMariaDB::RetenerInserciones(const QString& tabla) {
  const QString base = BaseDatos();
  // INSERT IGNORE keeps a single row when this is called again. Each insert into the table fires a
  // trigger that asks for a lock on that row, which the held transaction below already has, so
  // inserts wait until SoltarTabla or QuitarRetenciones commits.
  if (!EjecutarComoRoot(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.TblRetencion (Id INT PRIMARY KEY)").arg(base)) ||
      !EjecutarComoRoot(QStringLiteral("INSERT IGNORE INTO %1.TblRetencion VALUES (1)").arg(base)) ||
      !CrearDisparador(QStringLiteral("Retener") + tabla, tabla,
                       QStringLiteral("DECLARE r INT; SELECT Id INTO r FROM %1.TblRetencion WHERE Id = 1 FOR UPDATE;")
                           .arg(base))) {
    return false;
  }
  return RetenerTransaccion({QStringLiteral("SELECT Id FROM %1.TblRetencion WHERE Id = 1 FOR UPDATE").arg(base)});
}

bool ServidorMariaDB::RetrasarInserciones(const QString& tabla, double segundos) {
  // Each inserted row sleeps for the given seconds, written with three decimals: 1.5 becomes DO
  // SLEEP(1.500);.
  return CrearDisparador(QStringLiteral("Retrasar") + tabla, tabla,
                         QStringLiteral("DO SLEEP(%1);").arg(segundos, 0, 'f', 3));
}

bool ServidorMariaDB::QuitarRetenciones() {
  bool bien = SoltarTabla();
  for (const QString& nombre : std::as_const(disparadores_)) {
    // The drop comes first in the expression, so every trigger is tried even after one fails.
    bien = EjecutarComoRoot(QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(BaseDatos(), nombre)) && bien;
  }
  disparadores_.clear();
  return bien;
}

bool ServidorMariaDB::SoltarTabla() {
  // With nothing held there is nothing to release, which counts as success.
  if (conexionBloqueo_.isEmpty()) return true;
  bool bien = false;
  {
    QSqlDatabase db = QSqlDatabase::database(conexionBloqueo_, false);
    QSqlQuery q(db);
    bien = q.exec(QStringLiteral("COMMIT"));
    if (!bien) error_ = q.lastError().text();
    q.finish();
    db.close();
  }
  // Removed even when COMMIT failed, so the name is free for the next hold.
  QSqlDatabase::removeDatabase(conexionBloqueo_);
  conexionBloqueo_.clear();
  return bien;
}

bool ServidorMariaDB::EsperarSentenciasUsuario() {
  const QDeadlineTimer limite(30000);
  while (!limite.hasExpired()) {
    const QVariant activas = ValorComoRoot(
        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = ? AND COMMAND <> 'Sleep'"),
        {Usuario()});
    // An invalid value (the count query failed) keeps the loop waiting instead of counting as
    // zero; sessions that are only idle (Sleep) do not count.
    if (activas.isValid() && activas.toInt() == 0) return true;
    QThread::msleep(50);
  }
  error_ = QStringLiteral("una sentencia del usuario central sigue en curso");
  return false;
}

}  // namespace apoyo
