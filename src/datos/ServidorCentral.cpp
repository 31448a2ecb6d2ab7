#include "datos/ServidorCentral.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "datos/ConexionesPendientes.h"
#include "datos/EsperaVisible.h"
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

// Milliseconds given to a lost connection to end on the server once asked
// to: a statement stopped there is undone in far less, even a multi-row
// insert of the largest size the sendings build.
constexpr int kEsperaFinConexion = 10000;
int esperaFinConexion = kEsperaFinConexion;
// Milliseconds between two looks at the server's list of connections.
constexpr int kPausaListaConexiones = 50;
// Milliseconds a unit of work waits for a named lock that another
// connection holds (another sending of the same installation, from this
// computer or another), and between two tries. Each try asks without
// waiting on the server, so that no try outlasts the client's wait for an
// answer.
constexpr int kEsperaCandado = 30000;
constexpr int kPausaCandado = 200;
// The caption of the progress window while the program waits on the server.
const QString kTituloEspera = QStringLiteral("Esperando al Servidor Central...");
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
// The last failed statement was a write followed by a reconnection (or a
// read under a named lock: the unit of work starts again).
bool reconectadaTrasEscritura = false;
// The last failed statement was a write whose fate is unknown.
bool escrituraSinConfirmar = false;

// The central connection this run opened last, as the server knows it
// (ConexionesPendientes.h), read when it opened; id 0 before the first.
ConexionCentral conexionAbierta;
// Its name in the connection slot: the slot may hold another connection
// since (the local database).
QString nombreAbierta;
// Whether the record of the application folder names it: written before
// its first write.
bool registrada = false;
// Whether every statement sent on it had its answer: a statement whose
// answer was lost may still run on the server, and the next opening ends
// the connection there.
bool limpia = true;
// The record the open connection was written into, for the program's end.
QString rutaRegistro;
// Connections of this run to be ended at the next opening that the record
// may not name: lost answers on connections that never wrote, and the
// record's own when it could not be rewritten.
QList<ConexionCentral> porTerminar;
// The named lock the unit of work under way holds on the open connection.
QString candado;

bool Contiene(const QList<ConexionCentral>& lista, const ConexionCentral& conexion) {
  return std::any_of(lista.cbegin(), lista.cend(), [&](const ConexionCentral& c) { return c.MismaQue(conexion); });
}
bool Quitar(QList<ConexionCentral>& lista, const ConexionCentral& conexion) {
  return lista.removeIf([&](const ConexionCentral& c) { return c.MismaQue(conexion); }) > 0;
}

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
  // A read runs again on the new connection, unless the unit of work under
  // way holds a named lock: the lock went with the old connection, and the
  // unit starts again from its beginning, taking it anew.
  if (SoloLee(sql) && candado.isEmpty()) return true;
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

// After a failed statement: one that may still run on the server (sent,
// and no refusal of the server came back) leaves its connection to be ended
// by the next opening; a write's fate is then unknown.
void AnotarRespuestaPerdida(const QString& sql, const QSqlError& error, bool enviada) {
  if (!enviada || !RespuestaPerdida(error)) return;
  limpia = false;
  if (!SoloLee(sql)) escrituraSinConfirmar = true;
}

// Removes the record's entries of the program's end once the open
// connection has been let go with every answer in.
void FinAlSalir() { FinServidorCentral(); }

// Before a write: the open connection written into the record of the
// application folder, once per connection, so that a run that ends before
// the write's answer came leaves it for the next opening to end. False
// (after saying why) when it could not be recorded: the write is not sent.
bool RegistrarAntesDeEscribir() {
  if (registrada || conexionAbierta.id <= 0 || !ConexionActiva.isOpen() ||
      ConexionActiva.connectionName() != nombreAbierta) {
    return true;
  }
  const QString ruta = RutaConexionesPendientes();
  QList<ConexionCentral> registro = LeerConexionesPendientes(ruta);
  if (!Contiene(registro, conexionAbierta)) registro << conexionAbierta;
  QString motivo;
  if (!GuardarConexionesPendientes(registro, &motivo, ruta)) {
    MostrarAdvertenciaSC(
        QStringLiteral("No se pudo guardar en la carpeta del sistema el registro de la conexión con el Servidor "
                       "Central; sin él, si se perdiera la respuesta del servidor, la misma información podría "
                       "registrarse dos veces. No se enviará nada por ahora.") +
        CR + CR + motivo + CR + CR +
        QStringLiteral("Si el problema continúa, comuníquese con el personal de informática."));
    return false;
  }
  registrada = true;
  rutaRegistro = ruta;
  static const bool alSalir = std::atexit(FinAlSalir) == 0;
  Q_UNUSED(alSalir);
  return true;
}

// The connection's id, the client's address and the server's start, as the
// server tells them.
bool LeerConexionServidor(const QSqlDatabase& db, ConexionCentral& conexion, QSqlError& error) {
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

// What became of a connection to be ended.
enum class FinConexion {
  Terminada,   // gone from the server: whatever it ran is done or undone
  Retenida,    // given up earlier and still listed: not waited for again
  Abandonada,  // ended, but still listed after the wait: given up now
  Fallida,     // the server refused to end it, or its list could not be read
};

// Ends the lost connection on the server, on db, and waits (shown to the
// user by `espera`) until the server has let it go: then whatever its
// statement did is done or undone. A connection given up earlier is only
// looked up: it was ended on the server already, and the server lets no
// statement of an ended connection commit after it.
FinConexion TerminarConexionPerdida(const QSqlDatabase& db, ConexionCentral& perdida, EsperaVisible& espera) {
  // A server started since has ended every connection it had (and may
  // have given the id to another one).
  if (qAbs(perdida.arranque - conexionAbierta.arranque) > kToleranciaArranque || perdida.id == conexionAbierta.id) {
    return FinConexion::Terminada;
  }
  bool presente = false;
  QString cliente;
  if (!BuscarConexion(db, perdida.id, presente, cliente)) return FinConexion::Fallida;
  // Another client under that id: not the lost connection, which is gone.
  // Not listed at all proves nothing (the list shows only this account's
  // connections): the KILL below tells.
  if (presente && cliente != perdida.cliente) return FinConexion::Terminada;
  if (perdida.abandonada) return presente ? FinConexion::Retenida : FinConexion::Terminada;

  QSqlQuery fin(db);
  // KILL takes no bound value; the id is a number the server gave, read
  // back from the record only as a number.
  if (!fin.exec(QStringLiteral("KILL CONNECTION %1").arg(perdida.id))) {
    if (fin.lastError().nativeErrorCode() == kConexionInexistente) return FinConexion::Terminada;
    AnotarFallaFin(fin.lastError().nativeErrorCode() + QLatin1Char(' ') + fin.lastError().text());
    return FinConexion::Fallida;
  }
  const QDeadlineTimer limite(esperaFinConexion);
  for (;;) {
    if (!BuscarConexion(db, perdida.id, presente, cliente)) return FinConexion::Fallida;
    if (!presente) return FinConexion::Terminada;
    if (limite.hasExpired()) {
      AnotarFallaFin(QStringLiteral("%1 sigue en el servidor; no se la esperará más").arg(perdida.id));
      perdida.abandonada = true;
      return FinConexion::Abandonada;
    }
    espera.Pausar(kPausaListaConexiones);
  }
}

// Every connection to be ended, on db (just opened): those of the record,
// those of this run's memory, and the connection this run had open before
// when an answer was lost on it (`anterior`, `anteriorLimpia`); when its
// answers all came, it is taken out of the record instead. True when every
// one is gone or was given up before; false when one could not be ended,
// or was given up now (said once, by the caller's warning). The record
// keeps what is left, marked when given up.
bool TerminarConexionesPendientes(const QSqlDatabase& db, const ConexionCentral& anterior, bool anteriorLimpia) {
  const QString ruta = RutaConexionesPendientes();
  QList<ConexionCentral> registro = LeerConexionesPendientes(ruta);
  bool cambiado = false;
  if (anterior.id > 0) {
    if (anteriorLimpia) {
      cambiado = Quitar(registro, anterior);
    } else if (!Contiene(porTerminar, anterior)) {
      porTerminar << anterior;
    }
  }
  QList<ConexionCentral> pendientes = registro;
  for (const ConexionCentral& c : porTerminar) {
    if (!Contiene(pendientes, c)) pendientes << c;
  }

  bool bien = true;
  EsperaVisible espera(kTituloEspera);
  for (ConexionCentral& c : pendientes) {
    const FinConexion fin = TerminarConexionPerdida(db, c, espera);
    if (fin == FinConexion::Retenida) continue;
    if (fin == FinConexion::Terminada) {
      cambiado = Quitar(registro, c) || cambiado;
      Quitar(porTerminar, c);
      continue;
    }
    bien = false;
    if (fin == FinConexion::Fallida) break;
    // Given up: marked so in the record and in memory, and not waited for
    // at any later opening.
    for (QList<ConexionCentral>* lista : {&registro, &porTerminar}) {
      for (ConexionCentral& r : *lista) {
        if (r.MismaQue(c)) r.abandonada = true;
      }
    }
    cambiado = true;
  }
  if (cambiado) {
    QString motivo;
    if (!GuardarConexionesPendientes(registro, &motivo, ruta)) {
      // What was ended needs nothing more; what is left stays in this
      // run's memory, and the old record only asks the next run to end
      // connections already gone.
      for (const ConexionCentral& c : registro) {
        if (!Contiene(porTerminar, c)) porTerminar << c;
      }
      plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                          QStringLiteral("Registro de conexiones no actualizado: ") + motivo);
    }
  }
  return bien;
}

// The named lock `nombre` taken on the open connection, waiting (shown to
// the user) while another connection holds it. False after saying why.
bool TomarCandado(const QString& nombre) {
  const QDeadlineTimer limite(kEsperaCandado);
  EsperaVisible espera(kTituloEspera);
  for (;;) {
    QSqlQuery rs;
    if (!EjecutarConsultaCentral(rs, QStringLiteral("SELECT GET_LOCK(?, 0)"), {nombre})) return false;
    if (rs.next() && !rs.value(0).isNull() && rs.value(0).toInt() == 1) return true;
    if (limite.hasExpired()) {
      MostrarAdvertenciaSC(
          QStringLiteral("Otro envío de información de este establecimiento de salud al Servidor Central está en "
                         "curso; para no mezclar la información de los dos envíos, no se enviará nada por ahora.") +
          CR + CR + QStringLiteral("Intente de nuevo en unos minutos."));
      return false;
    }
    espera.Pausar(kPausaCandado);
  }
}

// Lets the lock go, quietly: the unit of work is over whatever this says,
// and a connection that lost an answer is ended by the next opening, which
// lets its locks go with it.
void SoltarCandado(const QString& nombre) {
  if (!limpia || !ConexionActiva.isOpen() || ConexionActiva.connectionName() != nombreAbierta) return;
  QSqlQuery q(ConexionActiva);
  if (!q.prepare(QStringLiteral("SELECT RELEASE_LOCK(?)"))) return;
  q.bindValue(0, nombre);
  if (!q.exec()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                        QStringLiteral("Candado no soltado: ") + q.lastError().text());
  }
}

}  // namespace

void FijarGanchoSentenciasCentrales(std::function<void(int)> gancho) {
  Gancho() = std::move(gancho);
  sentenciasEnviadas = 0;
}

void FijarEsperaFinConexion(int milisegundos) {
  esperaFinConexion = milisegundos < 0 ? kEsperaFinConexion : milisegundos;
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
    ConexionCentral nueva;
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
      const ConexionCentral anterior = conexionAbierta;
      const bool anteriorLimpia = limpia;
      conexionAbierta = nueva;
      nombreAbierta = db.connectionName();
      registrada = false;
      limpia = true;
      if (TerminarConexionesPendientes(db, anterior, anteriorLimpia)) {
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
    if (!SoloLee(sql) && !RegistrarAntesDeEscribir()) return false;
    QSqlError error;
    bool enviada = false;
    if (Ejecutar(recordset, sql, valores, &error, &enviada)) return true;
    AnotarRespuestaPerdida(sql, error, enviada);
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
    if (!SoloLee(sql) && !RegistrarAntesDeEscribir()) return false;
    QSqlError error;
    bool enviada = false;
    if (Ejecutar(recordset, sql, valores, &error, &enviada)) return true;
    AnotarRespuestaPerdida(sql, error, enviada);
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

bool ConCandadoCentral(const QString& nombre, const std::function<bool()>& paso) {
  if (!TomarCandado(nombre)) return false;
  candado = nombre;
  const bool bien = paso();
  candado.clear();
  SoltarCandado(nombre);
  return bien;
}

void FinServidorCentral() {
  // The open connection let go with every answer in: nothing of it is left
  // to end. A record that cannot be rewritten only makes the next opening
  // look for a connection already gone.
  if (registrada && limpia && !rutaRegistro.isEmpty() && TipoEnDisco(rutaRegistro) == TipoRuta::Regular) {
    QList<ConexionCentral> registro = LeerConexionesPendientes(rutaRegistro);
    if (Quitar(registro, conexionAbierta)) GuardarConexionesPendientes(registro, nullptr, rutaRegistro);
  }
  conexionAbierta = ConexionCentral();
  nombreAbierta.clear();
  registrada = false;
  limpia = true;
  rutaRegistro.clear();
  porTerminar.clear();
  candado.clear();
}
