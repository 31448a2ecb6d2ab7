// A write whose answer the program lost, across the program's end. The
// write waits on the server (behind a row another connection holds); the
// user answers "No" to the connection question and the program ends, or
// the program is killed while the write waits. The write still waits, and
// would land after the next run has looked at what reached the server. For
// each writer (a supply's balance, a month's lines, the day's off-list
// items) the next run, started afresh from the application folder, ends it
// first: one row per key.
//
// Also: two sendings of two months of one installation (two programs, each
// on its own folder, as two computers with one installation) on a slow
// server, the second started while the first fills its header: each month
// is closed with its own lines only; while another sending holds the
// installation's lock all along, nothing is sent and the user is told why.
// Two balance synchronisations, or two replacements of the day's off-list
// items, of one installation at once (the second started between the
// first's look-up or delete and its insert): one row per key. A run that
// took the installation's lock and lost its power before its first write,
// its connection still on the server: the next run ends that connection
// and sends. And the wait for an ended connection to let its name go shows
// the progress window while the program keeps handling its events, and is
// said once when given up.
//
// And a network that goes silent (the server keeps the connection, and the
// installation's lock with it) inside a sending, answered Yes: the sending
// goes through and so does the next one of another computer; when the
// reconnection fails too, the next run ends the kept connection and sends.
// A connection that goes silent as it lets the lock go, or after its last
// answer, is ended by the next opening. A read under the lock whose answer
// was lost starts the sending again from its lock. When the settings have
// changed to another account of the server meanwhile, the next opening may
// not end it: nothing is sent, and the user is told why and what ends it.

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "ApoyoCentral.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/RedSilenciosa.h"
#include "datos/Conexion.h"
#include "datos/ConexionesPendientes.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "intercambio/EnvioDiario.h"
#include "intercambio/EnvioMensual.h"
#include "intercambio/SincronizacionSaldos.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The three writers of a row the server keeps once per key.
enum class Escritor { Saldos, Mensual, Diario };

struct CasoEscritor {
  Escritor escritor;
  const char* nombre;
  // The table whose inserts are held.
  const char* tabla;
  // The statement of the next run before which the held write is let go:
  // after that run has looked at what reached the server, before its own
  // insert.
  int soltarAntesDe;
  // The rows of each key on the server, and what they must be.
  const char* porClave;
  QStringList unaPorClave;
};

const QList<CasoEscritor>& Casos() {
  static const QList<CasoEscritor> casos{
      // 1 the installation's lock, 2 looks S1 up, 3 inserts it.
      {Escritor::Saldos, "saldos", "TblSaldos", 3,
       "SELECT SelCod, COUNT(*) FROM TblSaldos GROUP BY SelCod ORDER BY SelCod", {"S1|1", "S2|1"}},
      // 1 the installation's lock, 2 the check for a closed month, 3 the
      // unfinished header, 4 its lines deleted, 5 the lines.
      {Escritor::Mensual, "mes", "TblMensual", 5,
       "SELECT h.MenNro, h.MenAct, l.SelCod, COUNT(*) FROM TblMensual AS l "
       "JOIN TblMensuales AS h ON h.MenId = l.MenId GROUP BY h.MenId, h.MenNro, h.MenAct, l.SelCod "
       "ORDER BY l.SelCod",
       {"3|1|MED01|1", "3|1|MED02|1"}},
      // 1 the installation's lock, 2 deletes the installation's items, 3
      // inserts them.
      {Escritor::Diario, "día", "TblSuministrosFue", 3,
       "SELECT SumCod, COUNT(*) FROM TblSuministrosFue GROUP BY SumCod ORDER BY SumCod", {"F1|1", "F2|1", "F3|1"}},
  };
  return casos;
}

LineaMensual Linea(long long selId, const char* codigo, double sm) {
  LineaMensual l;
  l.selId = selId;
  l.codigo = QString::fromLatin1(codigo);
  l.sm = sm;
  l.costo = QStringLiteral("1.5");
  return l;
}

const MesImm kFebrero{2025, QStringLiteral("febrero"), 2};
const MesImm kMarzo{2025, QStringLiteral("marzo"), 3};

QList<LineaMensual> LineasDe(const MesImm& mes) {
  if (mes.numero == 2) return {Linea(1, "MED01", 8)};
  return {Linea(1, "MED01", 10), Linea(2, "MED02", 5)};
}

ResultadoEnvio EnviarMes(const MesImm& mes) {
  if (!ConectarServidorCentral()) return ResultadoEnvio::Fallido;
  const ResultadoEnvio r = EnviarInformeMensual(7, mes, LineasDe(mes), QDate(2025, 4, 8));
  CerrarConexion();
  return r;
}

// One run of the writer, on a connection of its own; whether it wrote all.
bool Escribir(Escritor escritor) {
  if (escritor == Escritor::Mensual) return EnviarMes(kMarzo) == ResultadoEnvio::Enviado;
  if (!ConectarServidorCentral()) return false;
  bool bien = true;
  if (escritor == Escritor::Saldos) {
    // As the synchronisation window sends them.
    bien = EnviarSaldosCentrales(7,
                                 {SaldoSincronizacion{QStringLiteral("S1"), 10, QDate(2025, 3, 1)},
                                  SaldoSincronizacion{QStringLiteral("S2"), 20, QDate(2025, 3, 2)}},
                                 QDateTime(QDate(2025, 3, 8), QTime(10, 0)), {});
  } else {
    bien = EnviarSuministrosFuera(7, {{5, "F1", "GASA", "PAQUETE", "10X10", 1},
                                      {5, "F2", "VENDA", "ROLLO", "5CM", 1},
                                      {6, "F3", "ALCOHOL", "FRASCO", "1L", 0}});
  }
  CerrarConexion();
  return bien;
}

// Runs `trabajo` in a child process, a copy of this one: a second program.
// The central connection of the slot is closed first (the child would close
// it on the server). The child leaves by _exit, never through this
// program's own ending, which would stop the shared server.
pid_t EnOtroProceso(const std::function<int()>& trabajo) {
  CerrarConexion();
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    int codigo = 98;
    try {
      codigo = trabajo();
    } catch (...) {
      codigo = 99;
    }
    ::_exit(codigo);
  }
  return hijo;
}

// The child's exit code; -1 when a signal ended it.
int EsperarProceso(pid_t hijo) {
  int estado = 0;
  while (::waitpid(hijo, &estado, 0) < 0) {
    if (errno != EINTR) return -2;
  }
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// A second program of the installation, as on another computer (a folder
// of its own with the same settings), started now and waiting: it runs
// `escritor` once Soltar is called. Its central state is this program's
// before any connection.
class OtroPrograma {
 public:
  OtroPrograma(const QString& ajustes, Escritor escritor) {
    if (!carpeta_.isValid() || !QFile::copy(ajustes, carpeta_.filePath("talvo.conf")) || ::pipe(tubo_) != 0) return;
    CerrarConexion();
    const QByteArray ruta = carpeta_.path().toUtf8();
    hijo_ = ::fork();
    if (hijo_ == 0) {
      ::close(tubo_[1]);
      char senal = 0;
      int codigo = 97;
      if (::read(tubo_[0], &senal, 1) == 1) {
        qputenv("TALVO_CARPETA", ruta);
        codigo = Escribir(escritor) ? 0 : 1;
      }
      ::_exit(codigo);
    }
    ::close(tubo_[0]);
  }
  ~OtroPrograma() {
    if (tubo_[1] >= 0) ::close(tubo_[1]);
    if (hijo_ > 0 && codigo_ == kSinTerminar) {
      ::kill(hijo_, SIGKILL);
      Esperar();
    }
  }
  bool Iniciado() const { return hijo_ > 0; }
  // Lets it run, and waits up to `milisegundos` for it to end.
  void Soltar(int milisegundos) {
    const char senal = 1;
    if (::write(tubo_[1], &senal, 1) != 1) return;
    const QDeadlineTimer limite(milisegundos);
    while (!limite.hasExpired() && codigo_ == kSinTerminar) {
      int estado = 0;
      if (::waitpid(hijo_, &estado, WNOHANG) == hijo_) codigo_ = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
      QThread::msleep(20);
    }
  }
  // Its exit code, once it ends (97 when it was never let run).
  int Esperar() {
    if (tubo_[1] >= 0) ::close(tubo_[1]);
    tubo_[1] = -1;
    if (codigo_ == kSinTerminar) codigo_ = EsperarProceso(hijo_);
    return codigo_;
  }

 private:
  static constexpr int kSinTerminar = -100;
  QTemporaryDir carpeta_;
  int tubo_[2] = {-1, -1};
  pid_t hijo_ = -1;
  int codigo_ = kSinTerminar;
};

// Waits until `sql` as root gives at least `minimo`; false after 30 s.
bool EsperarValor(const QString& sql, int minimo) {
  const QDeadlineTimer limite(30000);
  while (!limite.hasExpired()) {
    if (central::Valor(sql).toInt() >= minimo) return true;
    QThread::msleep(20);
  }
  return false;
}

// A statement of the central user has been running on the server for a
// second at least: the held one (the others take milliseconds).
bool EsperarRetenida() {
  return EsperarValor(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                     "WHERE USER = '%1' AND COMMAND <> 'Sleep' AND TIME >= 1")
                          .arg(apoyo::ServidorMariaDB::Usuario()),
                      1);
}

// Whether the server still runs a transaction of connection `id`.
bool TransaccionAbierta(long long id) {
  return central::Valor("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = ?", {id})
             .toInt() > 0;
}

long long ConexionDelUsuario() {
  return central::Valor("SELECT ID FROM information_schema.PROCESSLIST WHERE USER = ?",
                        {apoyo::ServidorMariaDB::Usuario()})
      .toLongLong();
}

bool Listada(long long id) {
  return central::Valor("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?", {id}).toInt() == 1;
}

// The program's settings pointed at `red`, a network in front of the shared
// server, with a client that gives up on an answer after one second.
bool PorLaRed(apoyo::RedSilenciosa& red) {
  if (!red.Iniciar(central::Servidor()->Puerto())) return false;
  plataforma::GuardarAjuste("ServidorCentral/Puerto", red.Puerto());
  plataforma::GuardarAjuste("ServidorCentral/EsperaLectura", 1);
  plataforma::GuardarAjuste("ServidorCentral/EsperaEscritura", 1);
  return true;
}

// The installation's next sending (February for the month, the balances
// again) from another computer: a program on a folder of its own with the
// same settings. Whether it wrote all.
bool DesdeOtraComputadora(const QString& ajustes, Escritor escritor) {
  QTemporaryDir otra;
  if (!otra.isValid() || !QFile::copy(ajustes, otra.filePath("talvo.conf"))) return false;
  const QByteArray carpeta = otra.path().toUtf8();
  const pid_t hijo = EnOtroProceso([carpeta, escritor] {
    qputenv("TALVO_CARPETA", carpeta);
    if (escritor == Escritor::Mensual) return EnviarMes(kFebrero) == ResultadoEnvio::Enviado ? 0 : 1;
    return Escribir(escritor) ? 0 : 1;
  });
  return hijo > 0 && EsperarProceso(hijo) == 0;
}

QList<long long> Registradas() {
  QList<long long> ids;
  for (const ConexionCentral& c : LeerConexionesPendientes()) ids << c.id;
  return ids;
}

}  // namespace

class PruebaConexionesPerdidas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // The installation's lock root holds in a test, let go at its end.
  QString candadoRoot_;

  // A write of many rows (the numbers 1 to 100,000) whose last row waits
  // behind a row another connection holds, past the program's wait of
  // three seconds: its answer is lost. The user answers Yes: the next
  // opening ends the write on the server, which then takes a while to undo
  // its rows, its connection still in the server's list. The connection's
  // id, read before the write.
  long long EscrituraLargaSinRespuesta() {
    if (!central::Sql("CREATE TABLE IF NOT EXISTS TblGrande (Id INT PRIMARY KEY)") ||
        !central::Sql("CREATE TABLE IF NOT EXISTS TblDiez (D INT)") || !central::Sql("DELETE FROM TblDiez") ||
        !central::Sql("INSERT INTO TblDiez VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)") ||
        !central::Servidor()->RetenerTransaccion({"INSERT INTO vedorez_az_iz.TblGrande VALUES (0)"})) {
      return 0;
    }
    plataforma::GuardarAjuste("ServidorCentral/EsperaLectura", 3);
    if (!ConectarServidorCentral()) return 0;
    return ConexionDelUsuario();
  }
  static bool EscribirLargo() {
    QSqlQuery rs;
    return EjecutarConsultaCentral(
        rs, "INSERT INTO TblGrande (Id) SELECT 1 + a.D + 10 * b.D + 100 * c.D + 1000 * d.D + 10000 * e.D "
            "FROM TblDiez AS a, TblDiez AS b, TblDiez AS c, TblDiez AS d, TblDiez AS e UNION ALL SELECT 0");
  }

 private slots:
  void init() {
    FinServidorCentral();
    entorno_.Iniciar();
    central::Establecimiento();
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::RegistrarPunto(7));
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    FijarEsperaFinConexion(-1);
    CerrarConexion();
    if (central::Servidor()) {
      if (!candadoRoot_.isEmpty()) QVERIFY(central::Sql("DO RELEASE_LOCK(?)", {candadoRoot_}));
      candadoRoot_.clear();
      QVERIFY(central::Servidor()->QuitarRetenciones());
      QVERIFY(central::EsperarServidor());
      QVERIFY(central::Sql("DROP TABLE IF EXISTS TblGrande"));
      QVERIFY(central::Sql("SET GLOBAL wait_timeout = DEFAULT"));
    }
    FinServidorCentral();
    entorno_.Terminar();
  }

  void escrituraRetenidaTrasElFin_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<bool>("matado");
    for (int i = 0; i < Casos().size(); ++i) {
      QTest::newRow(qPrintable(QString("%1, No y fin del programa").arg(Casos()[i].nombre))) << i << false;
      QTest::newRow(qPrintable(QString("%1, programa matado").arg(Casos()[i].nombre))) << i << true;
    }
  }
  void escrituraRetenidaTrasElFin() {
    QFETCH(int, caso);
    QFETCH(bool, matado);
    const CasoEscritor& c = Casos()[caso];
    QVERIFY(central::Servidor()->RetenerInserciones(c.tabla));
    if (matado) {
      // The program waits for the server as long as it may; it is killed
      // meanwhile.
      const pid_t hijo = EnOtroProceso([&c] { return Escribir(c.escritor) ? 0 : 1; });
      QVERIFY(hijo > 0);
      const bool retenida = EsperarRetenida();
      ::kill(hijo, SIGKILL);
      QCOMPARE(EsperarProceso(hijo), -1);
      QVERIFY(retenida);
    } else {
      plataforma::GuardarAjuste("ServidorCentral/EsperaLectura", 1);
      plataforma::GuardarAjuste("ServidorCentral/EsperaEscritura", 1);
      respuestas::No();
      respuestas::Aceptar();
      QVERIFY(!Escribir(c.escritor));
      QVERIFY(respuestas::Mostrados().at(0).texto.endsWith(central::kPreguntaConexion));
      // The answer is lost; the write still waits on the server. The
      // program ends.
      QVERIFY(EsperarRetenida());
      FinServidorCentral();
    }
    QCOMPARE(LeerConexionesPendientes().size(), 1);

    // The next run; the held write is let go once that run has looked at
    // the server.
    const int cuadros = respuestas::Mostrados().size();
    central::SoltarAntesDe(c.soltarAntesDe);
    QVERIFY(Escribir(c.escritor));
    QVERIFY2(respuestas::Mostrados().size() == cuadros, qPrintable(apoyo::TextosMostrados()));
    QVERIFY(central::EsperarServidor());
    QCOMPARE(central::Filas(c.porClave), c.unaPorClave);
    FinServidorCentral();
    QVERIFY(LeerConexionesPendientes().isEmpty());
  }

  // A run of the installation took its lock and lost its power before its
  // first write (its process stopped for good: the server keeps its
  // connection, as it does when a computer vanishes). The next run, on the
  // same folder, ends that connection, since its record names it, and
  // sends, at once and without a word; the server holds one row per key.
  void candadoTrasCorteDeLuz_data() {
    QTest::addColumn<int>("caso");
    for (int i = 0; i < Casos().size(); ++i) QTest::newRow(Casos()[i].nombre) << i;
  }
  void candadoTrasCorteDeLuz() {
    QFETCH(int, caso);
    const CasoEscritor& c = Casos()[caso];
    const pid_t hijo = EnOtroProceso([&c] {
      // Statement 1 takes the lock; the power goes before statement 2.
      FijarGanchoSentenciasCentrales([](int numero) {
        if (numero == 2) ::raise(SIGSTOP);
      });
      return Escribir(c.escritor) ? 0 : 1;
    });
    QVERIFY(hijo > 0);
    // Whatever the test finds, the stopped program is gone at its end.
    auto fin = qScopeGuard([hijo] {
      ::kill(hijo, SIGKILL);
      EsperarProceso(hijo);
    });
    int estado = 0;
    QCOMPARE(::waitpid(hijo, &estado, WUNTRACED), hijo);
    QVERIFY(WIFSTOPPED(estado));
    // It reached statement 2, so it holds the lock; its connection is
    // recorded already, under the name it holds.
    const long long cortada = ConexionDelUsuario();
    QVERIFY(cortada > 0);
    const QList<ConexionCentral> registro = LeerConexionesPendientes();
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0].id, cortada);
    QCOMPARE(central::Valor("SELECT IS_USED_LOCK(?)", {registro[0].nombre}).toLongLong(), cortada);

    QVERIFY(Escribir(c.escritor));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(!Listada(cortada));
    QCOMPARE(central::Filas(c.porClave), c.unaPorClave);
    FinServidorCentral();
    QVERIFY(LeerConexionesPendientes().isEmpty());
  }

  // Another computer of the installation starts the same writing once this
  // one has sent the first statement of its own (the lock) and is about to
  // look its first supply up or delete its items: each ends well, and the
  // server holds one row per key. The other waits for the lock meanwhile;
  // given two seconds, it would have written in between without it.
  void dosEscriturasALaVez_data() {
    QTest::addColumn<int>("caso");
    QTest::newRow("saldos") << 0;
    QTest::newRow("suministros fuera de lista del día") << 2;
  }
  void dosEscriturasALaVez() {
    QFETCH(int, caso);
    const CasoEscritor& c = Casos()[caso];
    OtroPrograma otro(entorno_.Ruta("talvo.conf"), c.escritor);
    QVERIFY(otro.Iniciado());
    FijarGanchoSentenciasCentrales([&otro](int numero) {
      if (numero == 2) otro.Soltar(2000);
    });
    QVERIFY(Escribir(c.escritor));
    FijarGanchoSentenciasCentrales({});
    QCOMPARE(otro.Esperar(), 0);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(central::Filas(c.porClave), c.unaPorClave);
  }

  // March goes from another computer's copy of the installation, February
  // from this one, on a server that takes half a second per month line;
  // February starts while March fills its header. Each month is closed
  // once, with its own lines, and no header is left unfinished.
  void dosMesesALaVez() {
    QVERIFY(central::Servidor()->RetrasarInserciones("TblMensual", 0.5));
    QTemporaryDir otraCarpeta;
    QVERIFY(otraCarpeta.isValid());
    QVERIFY(QFile::copy(entorno_.Ruta("talvo.conf"), otraCarpeta.filePath("talvo.conf")));
    const QByteArray carpeta = otraCarpeta.path().toUtf8();
    const pid_t hijo = EnOtroProceso([carpeta] {
      qputenv("TALVO_CARPETA", carpeta);
      return EnviarMes(kMarzo) == ResultadoEnvio::Enviado ? 0 : 1;
    });
    QVERIFY(hijo > 0);
    const bool empezado = EsperarValor("SELECT COUNT(*) FROM TblMensuales WHERE MenAct = 0", 1);
    const ResultadoEnvio febrero = EnviarMes(kFebrero);
    QCOMPARE(EsperarProceso(hijo), 0);
    QVERIFY(empezado);
    QCOMPARE(febrero, ResultadoEnvio::Enviado);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(central::Filas("SELECT h.MenNro, h.MenReg, l.SelCod, l.MenSM FROM TblMensuales AS h "
                            "JOIN TblMensual AS l ON l.MenId = h.MenId WHERE h.MenAct = 1 ORDER BY h.MenNro, l.SelCod"),
             (QStringList{"2|1|MED01|8", "3|2|MED01|10", "3|2|MED02|5"}));
    QCOMPARE(central::Filas("SELECT MenNro, MenAct FROM TblMensuales ORDER BY MenNro"),
             (QStringList{"2|1", "3|1"}));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensual").toInt(), 3);
  }

  // Another sending of the installation holds its lock on the server all
  // along: after half a minute the user is told so, and nothing is sent.
  void otroEnvioEnCurso() {
    QVERIFY(ConectarServidorCentral());
    candadoRoot_ = CandadoEstablecimiento(7);
    QVERIFY(central::Sql("DO GET_LOCK(?, 0)", {candadoRoot_}));
    respuestas::Aceptar();
    QCOMPARE(EnviarMes(kMarzo), ResultadoEnvio::Fallido);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"Otro envío de información de este establecimiento de salud al Servidor Central está en "
                         "curso; para no mezclar la información de los dos envíos, no se enviará nada por ahora."
                         "\r\rIntente de nuevo en unos minutos."});
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensuales").toInt(), 0);
  }

  // The network goes silent inside the installation's lock, before a read
  // or a write (the server keeps the connection and the lock), and the
  // user answers Yes: the reopening ends the silent connection on the
  // server, and the sending starts again, takes the lock and goes through
  // at once, each row once. When the network is still out for the
  // reopening too (Yes, then No), the sending fails; the program ends, and
  // its next run ends the silent connection and sends, without a word.
  // Then another computer of the installation sends too.
  void silencioBajoElCandado_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<int>("sentencia");
    QTest::addColumn<bool>("sinRed");
    // Saldos: 1 the lock, 2 looks S1 up, 3 inserts it. Month: 1 the lock,
    // 2 the check for a closed month, 3 the unfinished header, 4 the
    // header's insert.
    QTest::newRow("mes, antes de una lectura") << 1 << 2 << false;
    QTest::newRow("mes, antes de una escritura") << 1 << 4 << false;
    QTest::newRow("saldos, antes de una lectura") << 0 << 2 << false;
    QTest::newRow("saldos, antes de una escritura") << 0 << 3 << false;
    QTest::newRow("mes, antes de una lectura, sin red al reconectar") << 1 << 2 << true;
    QTest::newRow("saldos, antes de una escritura, sin red al reconectar") << 0 << 3 << true;
  }
  void silencioBajoElCandado() {
    QFETCH(int, caso);
    QFETCH(int, sentencia);
    QFETCH(bool, sinRed);
    const CasoEscritor& c = Casos()[caso];
    apoyo::RedSilenciosa red;
    QVERIFY(PorLaRed(red));
    long long callada = 0;
    FijarGanchoSentenciasCentrales([&](int numero) {
      if (numero != sentencia) return;
      callada = ConexionDelUsuario();
      red.Silenciar();
      red.RechazarNuevas(sinRed);
    });
    respuestas::Si();
    if (sinRed) respuestas::No();
    QCOMPARE(Escribir(c.escritor), !sinRed);
    FijarGanchoSentenciasCentrales({});
    QVERIFY(callada > 0);
    const auto mostrados = respuestas::Mostrados();
    QVERIFY2(mostrados.size() == (sinRed ? 2 : 1), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(mostrados[0].texto.endsWith(central::kPreguntaConexion));
    if (sinRed) {
      QVERIFY(mostrados[1].texto.startsWith("Hubo un problema al conectarse al Servidor Central"));
      // The program ends; the server still keeps the silent connection,
      // which the record names.
      FinServidorCentral();
      QVERIFY(Listada(callada));
      QCOMPARE(Registradas(), QList<long long>{callada});
      red.RechazarNuevas(false);
      QVERIFY(Escribir(c.escritor));
      QVERIFY2(respuestas::Mostrados().size() == 2, qPrintable(apoyo::TextosMostrados()));
    }
    QVERIFY(!Listada(callada));
    QCOMPARE(central::Filas(c.porClave), c.unaPorClave);
    FinServidorCentral();
    QVERIFY(Registradas().isEmpty());
    QVERIFY(DesdeOtraComputadora(entorno_.Ruta("talvo.conf"), c.escritor));
  }

  // The network goes silent as the sending lets the installation's lock go
  // (the sending is done, the lock still held on the server), or after the
  // connection's last answer came: the connection stays recorded, across
  // the program's end in the first case, and the next opening ends it and
  // the next month goes at once.
  void silencioAlTerminar_data() {
    QTest::addColumn<bool>("alSoltar");
    QTest::newRow("al soltar el candado, y fin del programa") << true;
    QTest::newRow("tras la última respuesta") << false;
  }
  void silencioAlTerminar() {
    QFETCH(bool, alSoltar);
    apoyo::RedSilenciosa red;
    QVERIFY(PorLaRed(red));
    QVERIFY(ConectarServidorCentral());
    const QString candado = CandadoEstablecimiento(7);
    if (alSoltar) red.SilenciarAlEnviar("RELEASE_LOCK");
    QCOMPARE(EnviarInformeMensual(7, kMarzo, LineasDe(kMarzo), QDate(2025, 4, 8)), ResultadoEnvio::Enviado);
    const long long callada = ConexionDelUsuario();
    QVERIFY(callada > 0);
    if (alSoltar) {
      QVERIFY(red.Silenciada());
    } else {
      red.Silenciar();
    }
    // Its goodbye is lost in the silence.
    CerrarConexion();
    if (alSoltar) FinServidorCentral();
    QCOMPARE(Registradas(), QList<long long>{callada});
    QVERIFY(Listada(callada));
    QCOMPARE(central::Valor("SELECT IS_USED_LOCK(?)", {candado}).toLongLong(), alSoltar ? callada : 0);

    QCOMPARE(EnviarMes(kFebrero), ResultadoEnvio::Enviado);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(!Listada(callada));
    FinServidorCentral();
    QVERIFY(Registradas().isEmpty());
  }

  // The network goes silent as a sending lets the installation's lock go,
  // and the program ends: the server keeps the connection, and the lock.
  // The settings then change to another account of the server, which may
  // not end the first account's connections. The next sending is refused
  // at its opening: the user is told why, how long the server lets a
  // connection of the program sit idle (as it says when the new account
  // connects) and what else ends it; nothing is sent and the record keeps
  // the connection. Once the server ends it (as its idle limit would), the
  // next sending goes through with the new account, each row once.
  void cuentaCambiadaConConexionPerdida_data() {
    QTest::addColumn<int>("limite");  // the server's wait_timeout as the new account connects; 0 its default
    QTest::addColumn<QString>("dicho");
    QTest::newRow("límite de omisión") << 0 << "8 horas";
    QTest::newRow("límite de 40 s") << 40 << "40 segundos";
    QTest::newRow("límite de 3690 s") << 3690 << "1 hora, 1 minuto y 30 segundos";
  }
  void cuentaCambiadaConConexionPerdida() {
    QFETCH(int, limite);
    QFETCH(QString, dicho);
    apoyo::RedSilenciosa red;
    QVERIFY(PorLaRed(red));
    QVERIFY(ConectarServidorCentral());
    const QString candado = CandadoEstablecimiento(7);
    red.SilenciarAlEnviar("RELEASE_LOCK");
    QCOMPARE(EnviarInformeMensual(7, kMarzo, LineasDe(kMarzo), QDate(2025, 4, 8)), ResultadoEnvio::Enviado);
    QVERIFY(red.Silenciada());
    const long long callada = ConexionDelUsuario();
    QVERIFY(callada > 0);
    CerrarConexion();
    FinServidorCentral();
    QCOMPARE(Registradas(), QList<long long>{callada});
    QCOMPARE(central::Valor("SELECT IS_USED_LOCK(?)", {candado}).toLongLong(), callada);

    QVERIFY2(central::Servidor()->EscribirAjustesOtraCuenta(), qPrintable(central::Servidor()->Error()));
    if (limite > 0) QVERIFY(central::Sql(QString("SET GLOBAL wait_timeout = %1").arg(limite)));
    respuestas::Aceptar();
    QCOMPARE(EnviarMes(kFebrero), ResultadoEnvio::Fallido);
    QVERIFY(central::Sql("SET GLOBAL wait_timeout = DEFAULT"));
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"Una conexión que el Sistema TALVO dejó abierta en el Servidor Central con la cuenta de "
                         "usuario configurada antes no se puede cerrar con la cuenta configurada ahora; para no "
                         "registrar la misma información dos veces, no se enviará nada mientras esa conexión siga "
                         "abierta.\r\rEl servidor la cerrará por sí solo cuando lleve " +
                         dicho +
                         " sin actividad. Antes, puede cerrarla el administrador del Servidor Central; también se "
                         "cierra al enviar una vez con la cuenta anterior configurada de nuevo."});
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensuales WHERE MenNro = 2").toInt(), 0);
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(Registradas(), QList<long long>{callada});
    QVERIFY(Listada(callada));

    // The server ends it.
    QVERIFY(central::Sql(QString("KILL CONNECTION %1").arg(callada)));
    QVERIFY(
        EsperarValor(QString("SELECT COUNT(*) = 0 FROM information_schema.PROCESSLIST WHERE ID = %1").arg(callada), 1));
    QCOMPARE(EnviarMes(kFebrero), ResultadoEnvio::Enviado);
    QVERIFY2(respuestas::Mostrados().size() == 1, qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(central::Filas("SELECT h.MenNro, l.SelCod, l.MenSM FROM TblMensuales AS h "
                            "JOIN TblMensual AS l ON l.MenId = h.MenId WHERE h.MenAct = 1 ORDER BY h.MenNro, l.SelCod"),
             (QStringList{"2|MED01|8", "3|MED01|10", "3|MED02|5"}));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensuales").toInt(), 2);
    FinServidorCentral();
    QVERIFY(Registradas().isEmpty());
  }

  // The answer to a read under the installation's lock is lost (the server
  // cut the connection, and the lock went with it) and the user answers
  // Yes; before the sending goes on, another computer of the installation
  // sends the same month. The sending starts again from its lock and its
  // checks, finds March sent and writes nothing; going on with its reads
  // without the lock, it would close March a second time.
  void lecturaPerdidaBajoElCandado() {
    OtroPrograma otro(entorno_.Ruta("talvo.conf"), Escritor::Mensual);
    QVERIFY(otro.Iniciado());
    // 1 the lock, 2 the check for a closed month, 3 the search for an
    // unfinished header, cut; 4 the first statement after the reopening.
    FijarGanchoSentenciasCentrales([&otro](int numero) {
      if (numero == 3) QVERIFY(central::Servidor()->CortarConexionesUsuario());
      if (numero == 4) otro.Soltar(30000);
    });
    respuestas::Si();
    QCOMPARE(EnviarMes(kMarzo), ResultadoEnvio::YaEnviado);
    FijarGanchoSentenciasCentrales({});
    QCOMPARE(otro.Esperar(), 0);
    QVERIFY2(respuestas::Mostrados().size() == 1, qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(central::Filas(Casos()[1].porClave), Casos()[1].unaPorClave);
  }

  // The user answers Yes: while the ended connection is still listed, the
  // progress window is up, captioned for the wait, and the program's
  // events (its timers, its painting) go on; the opening returns once the
  // server has undone the connection's work, and the window is gone.
  void esperaVisible() {
    const long long perdida = EscrituraLargaSinRespuesta();
    QVERIFY(perdida > 0);
    QStringList vistas;
    int ticks = 0;
    QTimer muestreo;
    muestreo.setInterval(20);
    connect(&muestreo, &QTimer::timeout, [&] {
      ++ticks;
      FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
      if (progreso.isVisible() && Listada(perdida)) vistas << progreso.windowTitle();
    });
    muestreo.start();
    respuestas::Si();
    QVERIFY(!EscribirLargo());
    muestreo.stop();
    QVERIFY(ReconectadaTrasEscritura());
    QVERIFY2(!vistas.isEmpty(), qPrintable(QString("%1 ticks, ninguno con la ventana y la conexión").arg(ticks)));
    QCOMPARE(vistas.first(), QString("Esperando al Servidor Central..."));
    // Its rows undone before the opening went on.
    QVERIFY(!TransaccionAbierta(perdida));
    QVERIFY(!FrmOtrPrg::Instancia().isVisible());
    QCOMPARE(respuestas::Mostrados().size(), 1);
  }

  // The ended connection stays listed past the wait given to it (here none
  // at all): the user is told once that nothing is sent for now, the record
  // marks it as given up, and the next opening goes on without ending it
  // or waiting for it again, and without a word.
  void conexionQueNoSeVa() {
    const long long perdida = EscrituraLargaSinRespuesta();
    QVERIFY(perdida > 0);
    FijarEsperaFinConexion(0);
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY(!EscribirLargo());
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QVERIFY(respuestas::Mostrados()[1].texto.startsWith(
        "No se pudo comprobar que el Servidor Central terminó una operación anterior que quedó sin respuesta"));
    const QList<ConexionCentral> registro = LeerConexionesPendientes();
    QCOMPARE(registro.size(), 1);
    QCOMPARE(registro[0].id, perdida);
    QVERIFY(registro[0].abandonada);

    QVERIFY(ConectarServidorCentral());
    QCOMPARE(respuestas::Mostrados().size(), 2);
  }
};

REGISTRAR_PRUEBA(PruebaConexionesPerdidas);
#include "tst_conexiones_perdidas.moc"
