#include "datos/ServidorCentral.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSqlError>
#include <QStringList>
#include <algorithm>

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
// KILL of a connection of another user, refused to one who may end only
// their own: the connection was opened with an account the settings held
// before.
const QString kConexionDeOtraCuenta = QStringLiteral("1095");  // ER_KILL_DENIED_ERROR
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
// Milliseconds between two looks at whether ended connections still hold
// their names.
constexpr int kPausaFinConexion = 50;
// Milliseconds a unit of work waits for a named lock that another
// connection holds (another sending of the same installation, from this
// computer or another), and between two tries. Each try asks without
// waiting on the server, so that no try outlasts the client's wait for an
// answer.
constexpr int kEsperaCandado = 30000;
constexpr int kPausaCandado = 200;
// The caption of the progress window while the program waits on the server.
const QString kTituloEspera = QStringLiteral("Esperando al Servidor Central...");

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

// The central connection this run opened last.
struct ConexionAbierta {
  // Its id on the server and the name of its identity lock
  // (ConexionesPendientes.h); id 0 before the first opening.
  ConexionCentral servidor;
  // The database it opened, as the server names it: part of the name of an
  // installation's lock.
  QString base;
  // Its name in the connection slot: the slot may hold another connection
  // since (the local database).
  QString enRanura;
  // Whether the record of the application folder names it (written before
  // the first statement that can leave anything held on the server), and
  // which record, for the program's end.
  bool registrada = false;
  QString rutaRegistro;
  // Whether it holds its identity lock on the server.
  bool identificada = false;
  // Whether every statement sent on it had its answer, its preparation and
  // the letting go of a named lock included: a statement whose answer was
  // lost may still run on the server (or still hold the lock), and the next
  // opening ends the connection there.
  bool limpia = true;
};

// Everything the program knows of its central work: the connection, the
// unit of work under way and the fate of the last statement. The record,
// the named locks and the wait for an ended connection all read this one
// state.
struct EstadoCentral {
  ConexionAbierta abierta;
  // The installation's lock the unit of work under way holds on the open
  // connection (kept over a reconnection, which loses the lock: the unit
  // then starts again).
  QString candado;
  // The last failed statement was a write followed by a reconnection (or a
  // read under a named lock: the unit of work starts again).
  bool reconectadaTrasEscritura = false;
  // The last failed statement was a write whose fate is unknown.
  bool escrituraSinConfirmar = false;
};
EstadoCentral estado;

bool Quitar(QList<ConexionCentral>& lista, const ConexionCentral& conexion) {
  return lista.removeIf([&](const ConexionCentral& c) { return c.MismaQue(conexion); }) > 0;
}

// Whether the slot holds the open central connection, open.
bool EnRanura() {
  return estado.abierta.servidor.id > 0 && ConexionActiva.isOpen() &&
         ConexionActiva.connectionName() == estado.abierta.enRanura;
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
  if (SoloLee(sql) && estado.candado.isEmpty()) return true;
  estado.reconectadaTrasEscritura = true;
  // Whatever the write did is settled now: the caller's checks will see it.
  estado.escrituraSinConfirmar = false;
  return false;
}

// How far a failed statement went: nowhere (the connection was not open,
// or the client could not hand it over), its preparation (a round trip to
// the server that runs nothing), or the statement itself.
enum class Alcance { Ninguno, Preparacion, Sentencia };

// Runs sql on ConexionActiva into recordset; on failure *error holds why,
// and *alcance how far it went. `contar`: the statement counts for the
// tests' hook (the identity taken before a statement does not: it belongs
// to that statement).
bool Ejecutar(QSqlQuery& recordset, const QString& sql, const QVariantList& valores, QSqlError* error,
              Alcance* alcance, bool contar = true) {
  *alcance = Alcance::Ninguno;
  if (contar && Gancho()) Gancho()(++sentenciasEnviadas);
  if (!ConexionActiva.isValid() || !ConexionActiva.isOpen()) {
    recordset = QSqlQuery();
    *error = QSqlError(QString(), QStringLiteral("La conexión no está abierta."), QSqlError::ConnectionError);
    return false;
  }
  recordset = QSqlQuery(ConexionActiva);
  bool bien;
  if (valores.isEmpty()) {
    *alcance = Alcance::Sentencia;
    bien = recordset.exec(sql);
  } else {
    *alcance = Alcance::Preparacion;
    bien = recordset.prepare(sql);
    if (bien) {
      for (int i = 0; i < valores.size(); ++i) recordset.bindValue(i, valores.at(i));
      *alcance = Alcance::Sentencia;
      bien = recordset.exec();
    }
  }
  if (!bien) *error = recordset.lastError();
  return bien;
}

// After a failed statement: one whose answer was lost (no refusal of the
// server came back), were it only its preparation's, leaves its connection
// to be ended by the next opening: the network may have gone silent with
// the server keeping the connection and whatever it holds (the
// installation's lock). A write's fate is then unknown once the write
// itself was sent.
void AnotarRespuestaPerdida(const QString& sql, const QSqlError& error, Alcance alcance) {
  if (alcance == Alcance::Ninguno || !RespuestaPerdida(error)) return;
  estado.abierta.limpia = false;
  if (alcance == Alcance::Sentencia && !SoloLee(sql)) estado.escrituraSinConfirmar = true;
}

// The record's tidy-up at the program's end, once the first connection is
// recorded: when the application leaves its event loop, while the
// application and its objects still live.
void OrdenarAlSalir() {
  static bool conectado = false;
  QCoreApplication* aplicacion = QCoreApplication::instance();
  if (conectado || !aplicacion) return;
  QObject::connect(aplicacion, &QCoreApplication::aboutToQuit, aplicacion, [] { FinServidorCentral(); });
  conectado = true;
}

// What became of the identity the open connection takes before a statement
// that can leave something held on the server.
enum class Identidad {
  Tomada,       // recorded and named on the server (or no central connection open)
  SinRegistro,  // the record could not be written: said, nothing is sent
  Fallida,      // the server did not give the name: the statement is not sent
};

// Whether the answer of a `SELECT GET_LOCK(?, 0)` says the lock was granted.
bool CandadoConcedido(QSqlQuery& rs) { return rs.next() && !rs.value(0).isNull() && rs.value(0).toInt() == 1; }

// Before a statement that can leave something held on the server (a write,
// a named lock): the open connection written into the record of the
// application folder, then its identity lock taken on the server, once per
// connection. A run that ends before that statement's answer came (closed,
// killed, its power lost) leaves the connection recorded by a name that
// only it holds, and the next opening ends it once the server proves it is
// that connection. On Fallida *error says why, as a failed statement's
// would; a lost answer has been noted.
Identidad Identificar(QSqlError* error) {
  ConexionAbierta& a = estado.abierta;
  // Not the open central connection: the statement fails by itself.
  if (!EnRanura()) return Identidad::Tomada;
  if (!a.registrada) {
    const QString ruta = RutaConexionesPendientes();
    // The name is new (random): the record cannot hold it yet.
    QList<ConexionCentral> registro = LeerConexionesPendientes(ruta);
    registro << a.servidor;
    QString motivo;
    if (!GuardarConexionesPendientes(registro, &motivo, ruta)) {
      MostrarAdvertenciaSC(
          QStringLiteral("No se pudo guardar en la carpeta del sistema el registro de la conexión con el Servidor "
                         "Central; sin él, si se perdiera la respuesta del servidor, la misma información podría "
                         "registrarse dos veces. No se enviará nada por ahora.") +
          CR + CR + motivo + CR + CR +
          QStringLiteral("Si el problema continúa, comuníquese con el personal de informática."));
      return Identidad::SinRegistro;
    }
    a.registrada = true;
    a.rutaRegistro = ruta;
    OrdenarAlSalir();
  }
  if (!a.identificada) {
    const QString sql = QStringLiteral("SELECT GET_LOCK(?, 0)");
    QSqlQuery rs;
    Alcance alcance = Alcance::Ninguno;
    if (!Ejecutar(rs, sql, {a.servidor.nombre}, error, &alcance, false)) {
      AnotarRespuestaPerdida(sql, *error, alcance);
      return Identidad::Fallida;
    }
    if (!CandadoConcedido(rs)) {
      // Another connection holds the name (of 128 random bits: never in
      // practice); this one could never be proven. A new connection takes
      // a new name.
      *error = QSqlError(QStringLiteral("GET_LOCK"), QStringLiteral("nombre de la conexión tomado por otra"),
                         QSqlError::StatementError);
      return Identidad::Fallida;
    }
    a.identificada = true;
  }
  return Identidad::Tomada;
}

// How a statement went.
enum class Envio { Hecha, SinRegistro, Fallida };

// Sends sql on ConexionActiva into recordset. One that can leave something
// held on the server (`retiene`) goes only once the connection is recorded
// and named (Identificar). On Fallida *error says why, and a lost answer
// has been noted.
Envio Enviar(QSqlQuery& recordset, const QString& sql, const QVariantList& valores, bool retiene, QSqlError* error) {
  if (retiene) {
    switch (Identificar(error)) {
      case Identidad::Tomada:
        break;
      case Identidad::SinRegistro:
        recordset = QSqlQuery();
        return Envio::SinRegistro;
      case Identidad::Fallida:
        recordset = QSqlQuery();
        return Envio::Fallida;
    }
  }
  Alcance alcance = Alcance::Ninguno;
  if (Ejecutar(recordset, sql, valores, error, &alcance)) return Envio::Hecha;
  AnotarRespuestaPerdida(sql, *error, alcance);
  return Envio::Fallida;
}

// The connection's id and the database it opened, as the server tells them.
bool LeerConexionServidor(const QSqlDatabase& db, ConexionAbierta& abierta, QSqlError& error) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT CONNECTION_ID(), DATABASE()")) || !q.next()) {
    error = q.lastError();
    return false;
  }
  abierta.servidor.id = q.value(0).toLongLong();
  abierta.base = q.value(1).toString();
  return true;
}

void AnotarFallaFin(const QString& detalle) {
  plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                      QStringLiteral("Conexión sin respuesta no terminada: ") + detalle);
}

// Which connection holds the name of each of `conexiones` on the server
// (IS_USED_LOCK: its id, or null when none does), all in one statement.
// False (said in the log) when the server could not be asked.
bool Ocupantes(const QSqlDatabase& db, const QList<ConexionCentral>& conexiones, QVariantList& ocupantes) {
  QStringList columnas;
  for (qsizetype i = 0; i < conexiones.size(); ++i) columnas << QStringLiteral("IS_USED_LOCK(?)");
  QSqlQuery q(db);
  bool bien = q.prepare(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")));
  if (bien) {
    for (qsizetype i = 0; i < conexiones.size(); ++i) q.bindValue(int(i), conexiones[i].nombre);
    bien = q.exec() && q.next();
  }
  if (!bien) {
    AnotarFallaFin(q.lastError().nativeErrorCode() + QLatin1Char(' ') + q.lastError().text());
    return false;
  }
  ocupantes.clear();
  for (qsizetype i = 0; i < conexiones.size(); ++i) ocupantes << q.value(int(i));
  return true;
}

// Whether the server's answer for a name is the recorded connection itself.
bool EsLaMisma(const QVariant& ocupante, const ConexionCentral& conexion) {
  return !ocupante.isNull() && ocupante.toLongLong() == conexion.id;
}

// Waits (shown to the user by the progress window) until the server has
// let go the names of the connections just ended. The server lets a
// connection's named locks go only at its very end, after it rolled back
// whatever its statement left undone, so that once the name is free its
// work is done or undone. Those still holding their names after the wait
// given to them are given up (marked, said in the log); on return
// `terminadas` holds the connections that stay recorded: those given up,
// or all of them when the server could not be asked. True when every one
// let go.
bool EsperarFinConexiones(const QSqlDatabase& db, QList<ConexionCentral>& terminadas) {
  EsperaVisible espera(kTituloEspera);
  const QDeadlineTimer limite(esperaFinConexion);
  for (;;) {
    QVariantList ocupantes;
    if (!Ocupantes(db, terminadas, ocupantes)) return false;
    QList<ConexionCentral> siguen;
    for (qsizetype i = 0; i < terminadas.size(); ++i) {
      if (EsLaMisma(ocupantes[i], terminadas[i])) siguen << terminadas[i];
    }
    terminadas = siguen;
    if (terminadas.isEmpty()) return true;
    if (limite.hasExpired()) {
      for (ConexionCentral& c : terminadas) {
        AnotarFallaFin(QStringLiteral("%1 sigue en el servidor; no se la esperará más").arg(c.id));
        c.abandonada = true;
      }
      return false;
    }
    espera.Pausar(kPausaFinConexion);
  }
}

// How the recorded connections ended at an opening.
enum class FinRegistradas {
  // Every one is gone, or was given up before.
  Terminadas,
  // One could not be ended or was given up now, or the server could not be
  // asked.
  Inciertas,
  // The server refused to end one as another account's: it stays until the
  // server ends it by itself, its administrator does, or an opening with
  // that account.
  DeOtraCuenta,
};

// Every connection of `registro` (not empty), on db (just opened), as the
// server answers for its name, all names asked in one statement. One whose
// name no connection holds is gone, and whatever it ran is done or undone
// (or it ended before it took its name, holding nothing): it leaves the
// record. One whose name another connection holds is not this program's:
// it leaves the record, said in the log, and nothing is ended. One that
// holds its own name is this program's and still there: it is ended and
// waited for; one given up before is not ended or waited for again, and
// stays recorded while it holds its name. `registro` keeps what stays
// recorded; `cambiado` is set when that differs.
FinRegistradas TerminarRegistradas(const QSqlDatabase& db, QList<ConexionCentral>& registro, bool& cambiado) {
  QVariantList ocupantes;
  if (!Ocupantes(db, registro, ocupantes)) return FinRegistradas::Inciertas;
  bool bien = true;
  bool deOtraCuenta = false;
  QList<ConexionCentral> quedan;
  QList<ConexionCentral> terminadas;
  for (qsizetype i = 0; i < registro.size(); ++i) {
    const ConexionCentral& c = registro[i];
    const QVariant& ocupante = ocupantes[i];
    if (ocupante.isNull()) continue;
    if (!EsLaMisma(ocupante, c)) {
      plataforma::RegistrarDetalleTecnico(
          QStringLiteral("Servidor Central"),
          QStringLiteral("La conexión %1 del registro no es de este programa: su nombre lo tiene la conexión %2; "
                         "se la quita del registro sin terminar ninguna")
              .arg(c.id)
              .arg(ocupante.toLongLong()));
      continue;
    }
    if (c.abandonada) {
      quedan << c;
      continue;
    }
    QSqlQuery fin(db);
    // KILL takes no bound value; the id is a number read back from the
    // record only as a number, and the server has just said that the
    // connection under it holds this program's name.
    if (fin.exec(QStringLiteral("KILL CONNECTION %1").arg(c.id))) {
      terminadas << c;
    } else if (fin.lastError().nativeErrorCode() != kConexionInexistente) {
      AnotarFallaFin(fin.lastError().nativeErrorCode() + QLatin1Char(' ') + fin.lastError().text());
      quedan << c;
      bien = false;
      if (fin.lastError().nativeErrorCode() == kConexionDeOtraCuenta) deOtraCuenta = true;
    }
  }
  if (!terminadas.isEmpty() && !EsperarFinConexiones(db, terminadas)) bien = false;
  quedan << terminadas;
  // In the record's own order, each with its state.
  QList<ConexionCentral> nuevo;
  for (const ConexionCentral& c : registro) {
    for (const ConexionCentral& q : quedan) {
      if (q.MismaQue(c)) nuevo << q;
    }
  }
  const bool igual = nuevo.size() == registro.size() &&
                     std::equal(nuevo.cbegin(), nuevo.cend(), registro.cbegin(), [](const auto& a, const auto& b) {
                       return a.MismaQue(b) && a.abandonada == b.abandonada;
                     });
  if (!igual) cambiado = true;
  registro = nuevo;
  if (deOtraCuenta) return FinRegistradas::DeOtraCuenta;
  return bien ? FinRegistradas::Terminadas : FinRegistradas::Inciertas;
}

// At an opening, on db: the connections the record names (TerminarRegistradas),
// the one this run had open before among them however it went: a network
// gone silent leaves a connection on the server with whatever it holds (the
// installation's lock), every answer on it come or not, and only the
// server's word takes a line out. Anything but Terminadas is said once, by
// the caller's warning. The record keeps what is left; one that held
// anything the program would not have written is replaced.
FinRegistradas TerminarConexionesPendientes(const QSqlDatabase& db) {
  const QString ruta = RutaConexionesPendientes();
  bool cambiado = false;
  QList<ConexionCentral> registro = LeerConexionesPendientes(ruta, &cambiado);
  const FinRegistradas fin =
      registro.isEmpty() ? FinRegistradas::Terminadas : TerminarRegistradas(db, registro, cambiado);
  if (cambiado) {
    QString motivo;
    // A record not rewritten only makes the next opening ask again about
    // connections already gone.
    if (!GuardarConexionesPendientes(registro, &motivo, ruta)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                          QStringLiteral("Registro de conexiones no actualizado: ") + motivo);
    }
  }
  return fin;
}

// A number of seconds as a person says it: "8 horas", "40 segundos",
// "1 hora, 1 minuto y 30 segundos".
QString Duracion(long long segundos) {
  const struct {
    long long valor;
    const char* uno;
    const char* varios;
  } partes[] = {{segundos / 3600, "hora", "horas"},
                {segundos / 60 % 60, "minuto", "minutos"},
                {segundos % 60, "segundo", "segundos"}};
  QStringList textos;
  for (const auto& p : partes) {
    if (p.valor > 0) textos << QStringLiteral("%1 %2").arg(p.valor).arg(QLatin1String(p.valor == 1 ? p.uno : p.varios));
  }
  if (textos.size() < 2) return textos.value(0);
  const QString ultimo = textos.takeLast();
  return textos.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

// How long the server lets a connection of the program sit idle before it
// ends it by itself (wait_timeout), read on db, a connection opened as every
// one of the program is; empty when the server does not tell.
QString LimiteInactividad(const QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT @@SESSION.wait_timeout")) || !q.next()) return {};
  bool numero = false;
  const long long segundos = q.value(0).toLongLong(&numero);
  return numero && segundos > 0 ? Duracion(segundos) : QString();
}

// What the user is told when the server refuses to end a recorded
// connection as another account's (opened with the account the settings
// held before): nothing is sent while it lasts, which may be hours, and
// what ends it.
QString AvisoConexionDeOtraCuenta(const QSqlDatabase& db) {
  const QString limite = LimiteInactividad(db);
  const QString cierre =
      limite.isEmpty()
          ? QStringLiteral(
                "El servidor la cerrará por sí solo cuando lleve sin actividad el tiempo que "
                "tiene fijado, lo que puede tardar varias horas.")
          : QStringLiteral("El servidor la cerrará por sí solo cuando lleve %1 sin actividad.").arg(limite);
  return QStringLiteral(
             "Una conexión que el Sistema TALVO dejó abierta en el Servidor Central con la cuenta de "
             "usuario configurada antes no se puede cerrar con la cuenta configurada ahora; para no "
             "registrar la misma información dos veces, no se enviará nada mientras esa conexión siga "
             "abierta.") +
         CR + CR + cierre +
         QStringLiteral(
             " Antes, puede cerrarla el administrador del Servidor Central; también se cierra al enviar "
             "una vez con la cuenta anterior configurada de nuevo.");
}

// Runs sql as EjecutarConsultaCentral does (`segura`: as
// AbrirConsultaLocalSegura does); `retiene`: sql can leave something held on
// the server.
bool EjecutarCentral(QSqlQuery& recordset, const QString& sql, const QVariantList& valores, bool retiene,
                     bool segura = false);

// The named lock `nombre` taken on the open connection, waiting (shown to
// the user) while another connection holds it. False after saying why.
bool TomarCandado(const QString& nombre) {
  const QDeadlineTimer limite(kEsperaCandado);
  EsperaVisible espera(kTituloEspera);
  for (;;) {
    QSqlQuery rs;
    if (!EjecutarCentral(rs, QStringLiteral("SELECT GET_LOCK(?, 0)"), {nombre}, true)) return false;
    if (CandadoConcedido(rs)) return true;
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

// Lets the lock go, quietly: the unit of work is over whatever this says.
// A connection that lost an answer is ended by the next opening, which
// lets its locks go with it; so is one whose letting go went unanswered.
void SoltarCandado(const QString& nombre) {
  ConexionAbierta& a = estado.abierta;
  if (!a.limpia || !EnRanura()) return;
  QSqlQuery q(ConexionActiva);
  bool bien = q.prepare(QStringLiteral("SELECT RELEASE_LOCK(?)"));
  if (bien) {
    q.bindValue(0, nombre);
    bien = q.exec();
  }
  if (!bien) {
    a.limpia = false;
    plataforma::RegistrarDetalleTecnico(QStringLiteral("Servidor Central"),
                                        QStringLiteral("Candado no soltado: ") + q.lastError().text());
  }
}

bool EjecutarCentral(QSqlQuery& recordset, const QString& sql, const QVariantList& valores, bool retiene, bool segura) {
  estado.reconectadaTrasEscritura = false;
  estado.escrituraSinConfirmar = false;
  // AbrirConsultaLocalSegura names the server as the original routine did,
  // asks about a missing table as about any failure, and says on No that
  // the program goes on with its own data.
  const QString servidor = segura ? QStringLiteral("Servidor Local") : QStringLiteral("Servidor Central");
  for (;;) {
    QSqlError error;
    switch (Enviar(recordset, sql, valores, retiene, &error)) {
      case Envio::Hecha:
        return true;
      case Envio::SinRegistro:
        return false;
      case Envio::Fallida:
        break;
    }
    const QString numero = error.nativeErrorCode();
    if (numero == kTablaInexistente && !segura) {
      MostrarErrorSC(MensajeError(
          QStringLiteral("No se puede encontrar una tabla en la base de datos del Servidor Central."), error));
      return false;
    }
    if (numero == kErrorSintaxis) {
      MostrarErrorSC(
          MensajeError(QStringLiteral("La consulta SQL generó un error de sintaxis en el %1.").arg(servidor), error));
      return false;
    }
    if (!ReintentarTrasFallo(
            PreguntaReintento(QStringLiteral("Hubo un problema con la conexión al %1.").arg(servidor), error), sql,
            [segura] {
              MostrarAdvertenciaSC(
                  segura ? QStringLiteral("No hay conexión con el Servidor Central; el sistema sigue trabajando con "
                                          "su información local.") +
                               CR + CR +
                               QStringLiteral("Póngase en contacto con el personal de informática para restablecer "
                                              "la conexión.")
                         : QStringLiteral("Si el error no se resolvió, comuníquese con el personal de informática."));
            })) {
      return false;
    }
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
    ConexionAbierta nueva;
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
      nueva.servidor.nombre = NuevoNombreConexion();
      nueva.enRanura = db.connectionName();
      estado.abierta = nueva;
      const FinRegistradas fin = TerminarConexionesPendientes(db);
      if (fin == FinRegistradas::Terminadas) {
        ServidorActual = QStringLiteral("Servidor Central");
        return true;
      }
      if (fin == FinRegistradas::DeOtraCuenta) {
        const QString aviso = AvisoConexionDeOtraCuenta(db);
        db.close();
        MostrarAdvertenciaSC(aviso);
        return false;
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
  return EjecutarCentral(recordset, sql, valores, !SoloLee(sql));
}

bool AbrirConsultaLocalSegura(QSqlQuery& recordset, const QString& sql, const QVariantList& valores) {
  return EjecutarCentral(recordset, sql, valores, !SoloLee(sql), true);
}

bool ReconectadaTrasEscritura() { return estado.reconectadaTrasEscritura; }

bool EscrituraSinConfirmar() { return estado.escrituraSinConfirmar; }

bool RepetirTrasReconexion(const std::function<bool()>& paso) {
  for (;;) {
    estado.reconectadaTrasEscritura = false;
    if (paso()) return true;
    if (!estado.reconectadaTrasEscritura) return false;
  }
}

QString CandadoEstablecimiento(long long punId) {
  // A named lock's name holds 64 characters at most, and a database's name
  // alone may take as many: it enters as the first 32 hexadecimal digits
  // of its SHA-256.
  const QByteArray huella =
      QCryptographicHash::hash(estado.abierta.base.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  return QStringLiteral("talvo-%1-%2").arg(punId).arg(QLatin1String(huella));
}

bool ConCandadoCentral(long long punId, const std::function<bool()>& paso) {
  const QString nombre = CandadoEstablecimiento(punId);
  if (!TomarCandado(nombre)) return false;
  estado.candado = nombre;
  // Let go however the unit ends.
  const auto soltar = qScopeGuard([&] {
    estado.candado.clear();
    SoltarCandado(nombre);
  });
  return paso();
}

void FinServidorCentral() {
  // The open connection let go with every answer in: nothing of it is left
  // to end. A record that cannot be rewritten only makes the next opening
  // ask about a connection already gone.
  const ConexionAbierta& a = estado.abierta;
  if (a.registrada && a.limpia && TipoEnDisco(a.rutaRegistro) == TipoRuta::Regular) {
    QList<ConexionCentral> registro = LeerConexionesPendientes(a.rutaRegistro);
    if (Quitar(registro, a.servidor)) GuardarConexionesPendientes(registro, nullptr, a.rutaRegistro);
  }
  estado = EstadoCentral();
}
