#include "datos/ServidorCentral.h"

#include <QSqlError>
#include <QStringList>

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

// The user's answer to the retry question, after the reconnection it asks
// for. Yes with the connection open again: true (a read is run again, a
// failed write is marked for the caller). No, or a reconnection the user
// gave up: false, after `rendirse` on No.
bool ReintentarTrasFallo(const QString& pregunta, const QString& sql, const std::function<void()>& rendirse) {
  if (!PreguntarUsuarioSC(pregunta, QStringLiteral("Exc"))) {
    rendirse();
    return false;
  }
  if (!ConectarServidorCentral()) return false;
  if (SoloLee(sql)) return true;
  reconectadaTrasEscritura = true;
  return false;
}

// Runs sql on ConexionActiva into recordset; on failure *error holds why.
bool Ejecutar(QSqlQuery& recordset, const QString& sql, const QVariantList& valores, QSqlError* error) {
  if (Gancho()) Gancho()(++sentenciasEnviadas);
  if (!ConexionActiva.isValid() || !ConexionActiva.isOpen()) {
    recordset = QSqlQuery();
    *error = QSqlError(QString(), QStringLiteral("La conexión no está abierta."), QSqlError::ConnectionError);
    return false;
  }
  recordset = QSqlQuery(ConexionActiva);
  bool bien;
  if (valores.isEmpty()) {
    bien = recordset.exec(sql);
  } else {
    bien = recordset.prepare(sql);
    if (bien) {
      for (int i = 0; i < valores.size(); ++i) recordset.bindValue(i, valores.at(i));
      bien = recordset.exec();
    }
  }
  if (!bien) *error = recordset.lastError();
  return bien;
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
    if (db.open()) {
      if (!TlsPedido() || ConexionCifrada(db)) {
        ServidorActual = QStringLiteral("Servidor Central");
        return true;
      }
      db.close();
      // 2026 is the client library's own number for a failed TLS connection.
      error = QSqlError(QStringLiteral("Unable to connect"),
                        QStringLiteral("El servidor no ofrece una conexión cifrada (TLS)."), QSqlError::ConnectionError,
                        QStringLiteral("2026"));
    } else {
      error = db.lastError();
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
  for (;;) {
    QSqlError error;
    if (Ejecutar(recordset, sql, valores, &error)) return true;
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
  for (;;) {
    QSqlError error;
    if (Ejecutar(recordset, sql, valores, &error)) return true;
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

bool RepetirTrasReconexion(const std::function<bool()>& paso) {
  for (;;) {
    reconectadaTrasEscritura = false;
    if (paso()) return true;
    if (!reconectadaTrasEscritura) return false;
  }
}
