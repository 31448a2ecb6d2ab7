#include "datos/ServidorCentral.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QStringList>
#include <QThread>

#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

namespace {

// Default credentials of the central server; an installation overrides them
// in talvo.conf. Never shown or logged.
const QString kClaveOmision = QStringLiteral("GomlyTu%48wQ9%");

// MySQL error numbers that pick a message of their own.
const QString kTablaInexistente = QStringLiteral("1146");  // ER_NO_SUCH_TABLE
const QString kErrorSintaxis = QStringLiteral("1064");     // ER_PARSE_ERROR
// KILL of a connection the server no longer has: it is gone already.
const QString kConexionInexistente = QStringLiteral("1094");  // ER_NO_SUCH_THREAD
// The client could not send the statement at all (CR_SERVER_GONE_ERROR):
// nothing of it reached the server.
constexpr int kNoEnviada = 2006;
// The server's own error numbers lie below this one; from it on the client
// library speaks, mostly of a connection lost under the statement.
constexpr int kPrimerErrorCliente = 2000;

// Seconds given to a lost connection to end on the server once asked to:
// a statement stopped there is undone in far less, even a multi-row insert
// of the largest size the sendings build.
constexpr int kEsperaFinConexion = 10;
// Milliseconds between two looks at the server's list of connections.
constexpr int kPausaListaConexiones = 50;
// Seconds by which two readings of the server's start may differ on the same
// run of the server (each is the server's clock minus its whole seconds up).
constexpr long long kToleranciaArranque = 2;

// Seconds the client waits for the server to answer a connection; a server
// that is down must not freeze the program for long.
constexpr int kEsperaConexion = 5;
// Seconds the client waits, by default, for an answer or for the server to
// take a statement; a server lost after the connection opened ends the
// statement with an error instead of freezing the window.
constexpr int kEsperaLectura = 30;
constexpr int kEsperaEscritura = 30;

std::function<void(int)>& Gancho() {
  static std::function<void(int)> gancho;
  return gancho;
}
int sentenciasEnviadas = 0;
// The last failed statement was a write followed by a reconnection.
bool reconectadaTrasEscritura = false;
// The last failed statement was a write whose fate is unknown.
bool escrituraSinConfirmar = false;

// One connection as the server knows it: its id, the client's address as
// the server sees it, and when the server started (an id names one
// connection only while the server runs).
struct ConexionServidor {
  long long id = 0;
  QString cliente;
  long long arranque = 0;  // seconds since 1970
};
// The connection in the slot, read when it opened.
ConexionServidor conexionAbierta;
// Connections that lost a write's answer and may still be running it.
QList<ConexionServidor> conexionesPerdidas;

const QString CR = QStringLiteral("\r");

QString Ajuste(const char* nombre, const QVariant& omision) {
  return plataforma::LeerAjuste(QStringLiteral("ServidorCentral/") + QLatin1String(nombre), omision).toString();
}

bool TlsPedido() { return Ajuste("ModoTLS", 0).toInt() != 0; }

QString OpcionesConexion() {
  // A setting below one second would mean "wait for ever" to the client.
  const int lectura = qMax(1, Ajuste("EsperaLectura", kEsperaLectura).toInt());
  const int escritura = qMax(1, Ajuste("EsperaEscritura", kEsperaEscritura).toInt());
  QStringList opciones{QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(kEsperaConexion),
                       QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(lectura),
                       QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=%1").arg(escritura)};
  // Automatic reconnection of the client library is left off: it would send
  // a statement a second time on its own after a dropped connection.
  if (TlsPedido()) {
    // Giving the driver a CA file (or the system's CA folder) makes the
    // client library ask the server for TLS and check its certificate.
    const QString ca = Ajuste("CertificadoCA", QString());
    opciones << (ca.isEmpty() ? QStringLiteral("SSL_CAPATH=/etc/ssl/certs") : QStringLiteral("SSL_CA=") + ca);
  }
  return opciones.join(QLatin1Char(';'));
}

// The client library quietly stays unencrypted when the server offers no TLS
// (the driver cannot ask it to insist), so the session itself is asked.
bool ConexionCifrada(const QSqlDatabase& db) {
  QSqlQuery q(db);
  return q.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && q.next() &&
         !q.value(1).toString().isEmpty();
}

// The MySQL error number as text; "-1" when the driver gave none (no driver,
// no connection at all).
QString NumeroError(const QSqlError& e) {
  const QString numero = e.nativeErrorCode();
  return numero.isEmpty() ? QStringLiteral("-1") : numero;
}

// The description the user reads: the Spanish sentence for the error; the
// driver's and the server's own text go to the program's log.
QString DescripcionError(const QSqlError& e) {
  plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                      NumeroError(e) + QStringLiteral(" ") + e.text());
  return plataforma::TextoErrorBase(e, true);
}

// "Error: n" CR "Descripción: text", the middle of every message here.
QString DetalleError(const QSqlError& e) {
  return QStringLiteral("Error: ") + NumeroError(e) + CR + QStringLiteral("Descripción: ") + DescripcionError(e);
}

QString MensajeError(const QString& encabezado, const QSqlError& e) {
  return encabezado + CR + CR + DetalleError(e) + CR + CR +
         QStringLiteral("Póngase en contacto con el desarrollador del sistema para resolver el problema.");
}

QString PreguntaReintento(const QString& encabezado, const QSqlError& e) {
  return encabezado + CR + CR + DetalleError(e) + CR + CR + QStringLiteral("¿Desea intentar conectarte de nuevo?");
}

// A statement that changes nothing on the server, safe to run again after
// a reconnection.
bool SoloLee(const QString& sql) {
  const QString inicio = sql.trimmed().section(QLatin1Char(' '), 0, 0);
  return inicio.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 ||
         inicio.compare(QLatin1String("SHOW"), Qt::CaseInsensitive) == 0;
}

// A failure of a statement that was sent after which the server may still
// have run it: no refusal of the server came back (that would say it did
// not), and the client did not fail before sending it.
bool RespuestaPerdida(const QSqlError& e) {
  bool numerico = false;
  const int numero = e.nativeErrorCode().toInt(&numerico);
  if (numerico && numero > 0 && numero < kPrimerErrorCliente) return false;
  return numero != kNoEnviada;
}

// The user's answer to the retry question, after the reconnection it asks
// for. Yes with the connection open again (and a lost connection ended):
// true (a read is run again, a failed write is marked for the caller). No,
// or a reconnection the user gave up or that could not end a lost
// connection: false, after `rendirse` on No.
bool ReintentarTrasFallo(const QString& pregunta, const QString& sql, const std::function<void()>& rendirse) {
  if (!PreguntarUsuarioSC(pregunta, QStringLiteral("Exc"))) {
    rendirse();
    return false;
  }
  if (!ConectarServidorCentral()) return false;
  if (SoloLee(sql)) return true;
  reconectadaTrasEscritura = true;
  // Whatever the write did is settled now: the caller's checks will see it.
  escrituraSinConfirmar = false;
  return false;
}

// Runs sql on ConexionActiva into recordset; on failure *error holds why,
// and *enviada whether the statement had been handed to the server (its
// preparation, which runs nothing, went through).
bool Ejecutar(QSqlQuery& recordset, const QString& sql, const QVariantList& valores, QSqlError* error, bool* enviada) {
  *enviada = false;
  if (Gancho()) Gancho()(++sentenciasEnviadas);
  if (!ConexionActiva.isValid() || !ConexionActiva.isOpen()) {
    recordset = QSqlQuery();
    *error = QSqlError(QString(), QStringLiteral("La conexión no está abierta."), QSqlError::ConnectionError);
    return false;
  }
  recordset = QSqlQuery(ConexionActiva);
  bool bien;
  if (valores.isEmpty()) {
    *enviada = true;
    bien = recordset.exec(sql);
  } else {
    bien = recordset.prepare(sql);
    if (bien) {
      for (int i = 0; i < valores.size(); ++i) recordset.bindValue(i, valores.at(i));
      *enviada = true;
      bien = recordset.exec();
    }
  }
  if (!bien) *error = recordset.lastError();
  return bien;
}

// After a failed statement: a write that may have reached the server leaves
// its connection to be ended by the next opening, and its fate unknown.
void AnotarEscrituraPerdida(const QString& sql, const QSqlError& error, bool enviada) {
  if (!enviada || SoloLee(sql) || !RespuestaPerdida(error)) return;
  escrituraSinConfirmar = true;
  if (conexionAbierta.id > 0) conexionesPerdidas << conexionAbierta;
}

// The connection's id, the client's address and the server's start, as the
// server tells them.
bool LeerConexionServidor(const QSqlDatabase& db, ConexionServidor& conexion, QSqlError& error) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT CONNECTION_ID(), UNIX_TIMESTAMP(), "
                             "(SELECT p.HOST FROM information_schema.PROCESSLIST AS p "
                             "WHERE p.ID = CONNECTION_ID())")) ||
      !q.next()) {
    error = q.lastError();
    return false;
  }
  conexion.id = q.value(0).toLongLong();
  conexion.cliente = q.value(2).toString();
  const long long ahora = q.value(1).toLongLong();
  QSqlQuery estado(db);
  if (!estado.exec(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Uptime'")) || !estado.next()) {
    error = estado.lastError();
    return false;
  }
  conexion.arranque = ahora - estado.value(1).toLongLong();
  return true;
}

void AnotarFallaFin(const QString& detalle) {
  plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                      QStringLiteral("Conexión sin respuesta no terminada: ") + detalle);
}

// Whether the server still lists connection `id` (its list shows a user's
// own connections), and the client's address it gives it. False when the
// list could not be read.
bool BuscarConexion(const QSqlDatabase& db, long long id, bool& presente, QString& cliente) {
  QSqlQuery lista(db);
  if (!lista.prepare(QStringLiteral("SELECT p.HOST FROM information_schema.PROCESSLIST AS p WHERE p.ID = ?"))) {
    AnotarFallaFin(lista.lastError().text());
    return false;
  }
  lista.bindValue(0, id);
  if (!lista.exec()) {
    AnotarFallaFin(lista.lastError().text());
    return false;
  }
  presente = lista.next();
  cliente = presente ? lista.value(0).toString() : QString();
  return true;
}

// Ends the lost connection on the server, on db, and waits until the server
// has let it go: then whatever its statement did is done or undone. True
// when it is gone; false when that could not be made sure.
bool TerminarConexionPerdida(const QSqlDatabase& db, const ConexionServidor& perdida) {
  // A server started since has ended every connection it had (and may
  // have given the id to another one).
  if (qAbs(perdida.arranque - conexionAbierta.arranque) > kToleranciaArranque || perdida.id == conexionAbierta.id) {
    return true;
  }
  bool presente = false;
  QString cliente;
  if (!BuscarConexion(db, perdida.id, presente, cliente)) return false;
  // Another client under that id: not the lost connection, which is gone.
  // Not listed at all proves nothing (the list shows only this account's
  // connections): the KILL below tells.
  if (presente && cliente != perdida.cliente) return true;

  QSqlQuery fin(db);
  // KILL takes no bound value; the id is a number the server gave.
  if (!fin.exec(QStringLiteral("KILL CONNECTION %1").arg(perdida.id))) {
    if (fin.lastError().nativeErrorCode() == kConexionInexistente) return true;
    AnotarFallaFin(fin.lastError().nativeErrorCode() + QLatin1Char(' ') + fin.lastError().text());
    return false;
  }
  const QDeadlineTimer limite(kEsperaFinConexion * 1000);
  for (;;) {
    if (!BuscarConexion(db, perdida.id, presente, cliente)) return false;
    if (!presente) return true;
    if (limite.hasExpired()) {
      AnotarFallaFin(QStringLiteral("sigue en el servidor"));
      return false;
    }
    QThread::msleep(kPausaListaConexiones);
  }
}

// Every remembered lost connection ended; false when one could not be.
bool TerminarConexionesPerdidas(const QSqlDatabase& db) {
  while (!conexionesPerdidas.isEmpty()) {
    if (!TerminarConexionPerdida(db, conexionesPerdidas.first())) return false;
    conexionesPerdidas.removeFirst();
  }
  return true;
}

}  // namespace

void FijarGanchoSentenciasCentrales(std::function<void(int)> gancho) {
  Gancho() = std::move(gancho);
  sentenciasEnviadas = 0;
}

bool ConectarServidorCentral() {
  for (;;) {
    QSqlDatabase& db = NuevaConexion(QStringLiteral("QMYSQL"));
    db.setHostName(Ajuste("Servidor", QStringLiteral("127.0.0.1")));
    db.setPort(Ajuste("Puerto", 3306).toInt());
    db.setDatabaseName(Ajuste("BaseDatos", QStringLiteral("vedorez_az_iz")));
    db.setUserName(Ajuste("Usuario", QStringLiteral("lvxoupuq")));
    db.setPassword(Ajuste("Clave", kClaveOmision));
    db.setConnectOptions(OpcionesConexion());
    QSqlError error;
    ConexionServidor nueva;
    if (!db.open()) {
      error = db.lastError();
    } else if (TlsPedido() && !ConexionCifrada(db)) {
      db.close();
      // 2026 is the client library's own number for a failed TLS connection.
      error = QSqlError(QStringLiteral("Unable to connect"),
                        QStringLiteral("El servidor no ofrece una conexión cifrada (TLS)."), QSqlError::ConnectionError,
                        QStringLiteral("2026"));
    } else if (!LeerConexionServidor(db, nueva, error)) {
      db.close();
    } else {
      conexionAbierta = nueva;
      if (TerminarConexionesPerdidas(db)) {
        ServidorActual = QStringLiteral("Servidor Central");
        return true;
      }
      db.close();
      MostrarAdvertenciaSC(
          QStringLiteral("No se pudo comprobar que el Servidor Central terminó una operación anterior que quedó sin "
                         "respuesta; para no registrar la misma información dos veces, no se enviará nada por "
                         "ahora.") +
          CR + CR +
          QStringLiteral("Intente de nuevo en unos minutos. Si el problema continúa, comuníquese con el personal "
                         "de informática."));
      return false;
    }
    // The unopened connection stays in the slot; the label keeps its value.
    if (!PreguntarUsuarioSC(
            PreguntaReintento(QStringLiteral("Hubo un problema al conectarse al Servidor Central, en los datos de la "
                                             "conexión parametrizada."),
                              error),
            QStringLiteral("Exc"))) {
      return false;
    }
  }
}

bool EjecutarConsultaCentral(QSqlQuery& recordset, const QString& sql, const QVariantList& valores) {
  reconectadaTrasEscritura = false;
  escrituraSinConfirmar = false;
  for (;;) {
    QSqlError error;
    bool enviada = false;
    if (Ejecutar(recordset, sql, valores, &error, &enviada)) return true;
    AnotarEscrituraPerdida(sql, error, enviada);
    const QString numero = error.nativeErrorCode();
    if (numero == kTablaInexistente) {
      MostrarErrorSC(MensajeError(
          QStringLiteral("No se puede encontrar una tabla en la base de datos del Servidor Central."), error));
      return false;
    }
    if (numero == kErrorSintaxis) {
      MostrarErrorSC(
          MensajeError(QStringLiteral("La consulta SQL generó un error de sintaxis en el Servidor Central."), error));
      return false;
    }
    if (!ReintentarTrasFallo(
            PreguntaReintento(QStringLiteral("Hubo un problema con la conexión al Servidor Central."), error), sql, [] {
              MostrarAdvertenciaSC(
                  QStringLiteral("Si el error no se resolvió, comuníquese con el personal de informática."));
            })) {
      return false;
    }
  }
}

bool AbrirConsultaLocalSegura(QSqlQuery& recordset, const QString& sql, const QVariantList& valores) {
  reconectadaTrasEscritura = false;
  escrituraSinConfirmar = false;
  for (;;) {
    QSqlError error;
    bool enviada = false;
    if (Ejecutar(recordset, sql, valores, &error, &enviada)) return true;
    AnotarEscrituraPerdida(sql, error, enviada);
    if (error.nativeErrorCode() == kErrorSintaxis) {
      MostrarErrorSC(
          MensajeError(QStringLiteral("La consulta SQL generó un error de sintaxis en el Servidor Local."), error));
      return false;
    }
    if (!ReintentarTrasFallo(
            PreguntaReintento(QStringLiteral("Hubo un problema con la conexión al Servidor Local."), error), sql, [] {
              MostrarAdvertenciaSC(QStringLiteral("No hay conexión con el Servidor Central; el sistema sigue "
                                                  "trabajando con su información local.") +
                                   CR + CR +
                                   QStringLiteral("Póngase en contacto con el personal de informática para "
                                                  "restablecer la conexión."));
            })) {
      return false;
    }
  }
}

bool ReconectadaTrasEscritura() { return reconectadaTrasEscritura; }

bool EscrituraSinConfirmar() { return escrituraSinConfirmar; }

bool RepetirTrasReconexion(const std::function<bool()>& paso) {
  for (;;) {
    reconectadaTrasEscritura = false;
    if (paso()) return true;
    if (!reconectadaTrasEscritura) return false;
  }
}
