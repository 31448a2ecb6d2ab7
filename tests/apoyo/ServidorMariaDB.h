#pragma once
// A private MariaDB server for the tests of the central-server work: its own
// data folder in a temporary folder, listening on 127.0.0.1 on a free port
// and on its own socket file, with the central database and user created.
// Its SQL mode is the strict one with ONLY_FULL_GROUP_BY, so that a query a
// strict server refuses fails here too. Start it once per test class
// (initTestCase) and write its settings into each test's fresh talvo.conf
// (init).

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace apoyo {

class ServidorMariaDB {
 public:
  ServidorMariaDB() = default;
  ~ServidorMariaDB();
  ServidorMariaDB(const ServidorMariaDB&) = delete;
  ServidorMariaDB& operator=(const ServidorMariaDB&) = delete;

  // Whether mariadbd is installed; tests skip when it is not.
  static bool Instalado();
  // A TCP port on 127.0.0.1 on which nothing listens right now.
  static int PuertoLibre();

  // Creates the data folder, starts the server, waits until it answers and
  // creates the central database and user. False with the reason in Error().
  bool Iniciar();
  // Stops the server and removes its folder.
  void Detener();
  // Stops the server and starts it again on its own data and port, as a
  // central server restarted under a running program: every connection
  // open before is lost, the data stay. False with the reason in Error().
  bool Reiniciar();

  int Puerto() const { return puerto_; }
  QString Error() const { return error_; }
  // The central database and user as the system's defaults name them.
  static QString BaseDatos();
  static QString Usuario();
  // A second account of the central database, as an installation whose
  // settings change to another user: the central user's grants, and like
  // it no right to end another user's connections.
  static QString OtroUsuario();

  // Writes the ServidorCentral settings that point at this server, as the
  // central user, into the talvo.conf of the current application folder.
  void EscribirAjustes() const;
  // Makes OtroUsuario anew (a fresh password) and writes its user and
  // password into talvo.conf in place of the central user's. False with the
  // reason in Error().
  bool EscribirAjustesOtraCuenta();

  // Runs sql as root on the server (setup and checks); false with the reason
  // in Error().
  bool EjecutarComoRoot(const QString& sql, const QVariantList& valores = {});
  // First column of the first row of a root query (null on failure).
  QVariant ValorComoRoot(const QString& sql, const QVariantList& valores = {});
  // Creates every central table of the system from its script in
  // tests/apoyo/central (one file per table); false with the reason in
  // Error().
  bool CrearTablasCentrales();
  // Empties every central table (their numbering starts again at 1).
  bool VaciarTablasCentrales();
  // The names of the central tables, one per script.
  static QStringList TablasCentrales();

  // Every row of a root query (empty on failure, with the reason in Error()).
  QList<QVariantList> FilasComoRoot(const QString& sql, const QVariantList& valores = {});

  // Cuts every connection of the central user from the server side, as a
  // dropped network would, and waits until they are gone.
  bool CortarConexionesUsuario();

  // Another connection of root locks every row of `tabla` of the central
  // database (and the room for new rows), holding its transaction open:
  // a statement of the central user that writes there waits on the server,
  // past a client that gives up waiting for its answer, and commits once
  // SoltarTabla lets the rows go, unless its connection is ended first.
  // SoltarTabla also runs when nothing is locked.
  bool BloquearTabla(const QString& tabla);
  // A trigger on `tabla`, defined as the central user, makes every insert
  // there wait before its first row on a row that another connection of
  // root holds: a held insert takes no lock of the table's own, so the
  // program's other statements there (a look-up, a delete) still run, and
  // it commits once SoltarTabla lets the row go (beside any insert that came
  // after it), unless its connection is ended first. QuitarRetenciones
  // drops the triggers, those of RetrasarInserciones too.
  bool RetenerInserciones(const QString& tabla);
  // A trigger on `tabla`, defined as the central user, makes each row
  // inserted there take `segundos` more: a slow server.
  bool RetrasarInserciones(const QString& tabla, double segundos);
  bool QuitarRetenciones();
  // Another connection of root runs `sentencias` in a transaction it holds
  // open (their locks and uncommitted rows held) until SoltarTabla.
  bool RetenerTransaccion(const QStringList& sentencias);
  bool SoltarTabla();
  // Waits until no connection of the central user runs a statement (a
  // held one committed or was ended); false after 30 s.
  bool EsperarSentenciasUsuario();

 private:
  static QString ClaveNueva();
  // Creates `usuario` anew with `clave` and the central user's grants.
  bool CrearCuenta(const QString& usuario, const QString& clave);
  // Starts mariadbd on the folder and puerto_ and waits for the root
  // connection; true also when the server ended at once (its port taken),
  // leaving no root connection.
  bool ArrancarProceso();
  // Stops the process, keeping its folder.
  void DetenerProceso();
  bool ConectarRoot();
  bool Fallar(const QString& motivo);
  QString Registro() const;

  // A new root connection over the socket; its name, empty when it does
  // not open.
  QString AbrirConexionRoot();

  std::unique_ptr<QTemporaryDir> carpeta_;
  std::unique_ptr<QProcess> proceso_;
  QString conexionRoot_;
  // Root's second connection, holding the lock of BloquearTabla.
  QString conexionBloqueo_;
  // The triggers of RetenerInserciones and RetrasarInserciones.
  QStringList disparadores_;
  // Creates the trigger `nombre` before each insert into `tabla`, defined as
  // the central user (a trigger runs as its definer, and the program may end
  // only its own user's connections), with `cuerpo`.
  bool CrearDisparador(const QString& nombre, const QString& tabla, const QString& cuerpo);
  QString clave_;
  int puerto_ = 0;
  QString error_;
};

}  // namespace apoyo
