// The Spanish sentences for what SQLite, the server driver and the system
// report, where a wrong mapping would tell the user the wrong thing (a full
// disk taken for a refused value, a lack of memory for a disk failure, a
// driver's English text shown as it is), and the program's log that keeps
// the technical text.

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <cerrno>

#include "apoyo/Pruebas.h"
#include "plataforma/TextosError.h"

namespace {

const QString kLleno = QStringLiteral(
    "El disco está lleno: no se pudo guardar la información. Libere espacio en el disco y vuelva a intentarlo.");
const QString kOcupada =
    QStringLiteral("La base de datos está siendo usada por otro programa. Cierre ese programa y vuelva a intentarlo.");
const QString kSoloLectura =
    QStringLiteral("No se puede escribir en la base de datos: el archivo o su carpeta es de solo lectura.");
const QString kDanada = QStringLiteral("El archivo de base de datos está dañado.");
const QString kDisco = QStringLiteral("Error de lectura o escritura en el disco.");
const QString kMemoria = QStringLiteral("No hay memoria suficiente para completar la operación.");
const QString kRechazo = QStringLiteral("La base de datos rechazó un dato no válido.");
const QString kGeneral = QStringLiteral("Error en la base de datos.");
const QString kDiscoLlenoSistema =
    QStringLiteral("El disco está lleno. Libere espacio en el disco y vuelva a intentarlo.");
const QString kNoExiste = QStringLiteral("El archivo o la carpeta no existe.");

// An error as the Qt drivers raise it: English texts and the native code.
QSqlError ErrorDriver(const QString& codigo, QSqlError::ErrorType tipo = QSqlError::StatementError) {
  return QSqlError(QStringLiteral("Unable to execute statement"), QStringLiteral("database or disk is full"), tipo,
                   codigo);
}

}  // namespace

class PruebaTextosError : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // SQLite result codes, primary and extended (the driver may give either).
  void codigosSqlite_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("entorno");  // a cause outside the program
    QTest::newRow("FULL") << 13 << kLleno << true;
    QTest::newRow("BUSY") << 5 << kOcupada << true;
    QTest::newRow("BUSY_SNAPSHOT") << (5 | (2 << 8)) << kOcupada << true;
    QTest::newRow("READONLY") << 8 << kSoloLectura << true;
    QTest::newRow("READONLY_DBMOVED") << (8 | (4 << 8)) << kSoloLectura << true;
    QTest::newRow("CORRUPT") << 11 << kDanada << true;
    QTest::newRow("NOTADB") << 26 << kDanada << true;
    QTest::newRow("IOERR_READ") << (10 | (1 << 8)) << kDisco << true;
    // An I/O "error" that is a lack of memory is told as one.
    QTest::newRow("IOERR_NOMEM") << (10 | (12 << 8)) << kMemoria << true;
    QTest::newRow("NOMEM") << 7 << kMemoria << true;
    QTest::newRow("CANTOPEN") << 14 << QStringLiteral("No se pudo abrir el archivo de base de datos.") << true;
    QTest::newRow("NOLFS") << 22 << QStringLiteral("El archivo de base de datos es demasiado grande para el disco.")
                           << true;
    // A refused value is the data's fault: not the disk's.
    QTest::newRow("CONSTRAINT") << 19 << kRechazo << false;
    QTest::newRow("CONSTRAINT_UNIQUE") << (19 | (8 << 8)) << kRechazo << false;
    QTest::newRow("CONSTRAINT_CHECK") << (19 | (1 << 8)) << kRechazo << false;
    QTest::newRow("MISMATCH") << 20 << kRechazo << false;
    QTest::newRow("ERROR") << 1 << kGeneral << false;
    QTest::newRow("desconocido") << 99 << kGeneral << false;
  }
  void codigosSqlite() {
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    QFETCH(bool, entorno);
    QCOMPARE(plataforma::TextoErrorSqlite(codigo), texto);
    const QSqlError error = ErrorDriver(QString::number(codigo));
    QCOMPARE(plataforma::TextoErrorBase(error), texto);
    QCOMPARE(plataforma::EsFallaDelEntorno(error), entorno);
  }

  // The same numbers mean something else on the central server: its own
  // numbers pick the sentence, and an unknown one its kind.
  void erroresDelServidor_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("entorno");
    const int conexion = QSqlError::ConnectionError;
    const int sentencia = QSqlError::StatementError;
    QTest::newRow("servidor apagado") << "2003" << conexion
                                      << "No se pudo conectar con el Servidor Central: el servidor no responde o su "
                                         "dirección no es correcta."
                                      << true;
    QTest::newRow("clave") << "1045" << conexion
                           << "El Servidor Central no aceptó el usuario o la contraseña de la conexión." << true;
    QTest::newRow("conexión perdida") << "2013" << sentencia << "Se perdió la conexión con el Servidor Central."
                                      << true;
    QTest::newRow("disco del servidor") << "1021" << sentencia << "El disco del Servidor Central está lleno." << true;
    QTest::newRow("clave repetida") << "1062" << sentencia << "El Servidor Central rechazó un dato no válido." << false;
    // 13 is SQLite's full disk, but not the server's.
    QTest::newRow("13 del servidor") << "13" << sentencia << "El Servidor Central no pudo completar la operación."
                                     << false;
    QTest::newRow("otra conexión") << "9999" << conexion << "No se pudo conectar con el Servidor Central." << true;
  }
  void erroresDelServidor() {
    QFETCH(QString, codigo);
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    QFETCH(bool, entorno);
    const QSqlError error(QStringLiteral("QMYSQL: Unable to connect"), QStringLiteral("Access denied for user"),
                          static_cast<QSqlError::ErrorType>(tipo), codigo);
    QCOMPARE(plataforma::TextoErrorBase(error, true), texto);
    QCOMPARE(plataforma::EsFallaDelEntorno(error, true), entorno);
  }

  // The program's own errors carry their Spanish text and no code; a
  // driver's error without a code never shows its English text.
  void erroresSinCodigo() {
    const QSqlError propio(QString(), QStringLiteral("El archivo no es una base de datos."),
                           QSqlError::ConnectionError);
    QCOMPARE(plataforma::TextoErrorBase(propio), QStringLiteral("El archivo no es una base de datos."));
    QCOMPARE(plataforma::TextoErrorBase(propio, true), QStringLiteral("El archivo no es una base de datos."));
    QVERIFY(!plataforma::EsFallaDelEntorno(propio));
    const QSqlError driver(QStringLiteral("Driver not loaded"), QStringLiteral("Driver not loaded"),
                           QSqlError::ConnectionError);
    QCOMPARE(plataforma::TextoErrorBase(driver), kGeneral);
    QCOMPARE(plataforma::TextoErrorBase(driver, true), QStringLiteral("No se pudo conectar con el Servidor Central."));
  }

  void numerosDelSistema_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texto");
    QTest::newRow("ENOSPC") << ENOSPC << kDiscoLlenoSistema;
    QTest::newRow("EDQUOT") << EDQUOT << kDiscoLlenoSistema;
    QTest::newRow("EACCES") << EACCES << QStringLiteral("No tiene permiso para usar el archivo o su carpeta.");
    QTest::newRow("EROFS") << EROFS << QStringLiteral("El disco es de solo lectura.");
    QTest::newRow("ENOENT") << ENOENT << kNoExiste;
    QTest::newRow("EBUSY") << EBUSY << QStringLiteral("El archivo está siendo usado por otro programa.");
    QTest::newRow("EIO") << EIO << QStringLiteral("Error de lectura o escritura en el disco.");
    QTest::newRow("EMFILE") << EMFILE
                            << QStringLiteral(
                                   "Hay demasiados archivos abiertos. Cierre otros programas y vuelva a "
                                   "intentarlo.");
    QTest::newRow("ENXIO") << ENXIO << QStringLiteral("La ruta no es un archivo común.");
    QTest::newRow("ENOLCK") << ENOLCK
                            << QStringLiteral("El disco no admite bloqueos, como ocurre con algunas carpetas de red.");
    QTest::newRow("desconocido") << EINVAL << QStringLiteral("Error del sistema de archivos.");
  }
  void numerosDelSistema() {
    QFETCH(int, numero);
    QFETCH(QString, texto);
    QCOMPARE(plataforma::TextoErrorSistema(numero), texto);
  }

  // Real file failures. errno is spoiled before the sentence is asked for:
  // the file's own message still tells which failure it was.
  void fallasDeArchivos() {
    QFile lleno(QStringLiteral("/dev/full"));
    if (!lleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) QSKIP("/dev/full no está disponible");
    QCOMPARE(lleno.write("x", 1), qint64(-1));
    errno = EACCES;
    QCOMPARE(plataforma::TextoErrorArchivo(lleno), kDiscoLlenoSistema);

    QFile falta(entorno_.Ruta(QStringLiteral("no/hay/nada.txt")));
    QVERIFY(!falta.open(QIODevice::ReadOnly));
    errno = ENOSPC;
    QCOMPARE(plataforma::TextoErrorArchivo(falta), kNoExiste);

    QFile carpeta(entorno_.Carpeta());
    QVERIFY(!carpeta.open(QIODevice::WriteOnly));
    errno = 0;
    QCOMPARE(plataforma::TextoErrorArchivo(carpeta), QStringLiteral("La ruta es una carpeta, no un archivo."));

    QFile bien(entorno_.Ruta(QStringLiteral("bien.txt")));
    QVERIFY(bien.open(QIODevice::WriteOnly));
    QCOMPARE(plataforma::TextoErrorArchivo(bien), QString());
  }

  // A write that failed without a system number is told from its folder.
  void escrituraSegunLaCarpeta() {
    QCOMPARE(plataforma::TextoErrorEscritura(entorno_.Ruta(QStringLiteral("no-existe"))), kNoExiste);
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("soy-archivo")), "x");
    QCOMPARE(plataforma::TextoErrorEscritura(entorno_.Ruta(QStringLiteral("soy-archivo"))), kNoExiste);
    // A sound folder with room left: a disk write error.
    QCOMPARE(plataforma::TextoErrorEscritura(entorno_.Carpeta()),
             QStringLiteral("Error de lectura o escritura en el disco."));
  }

  // The technical text goes to talvo.log in the application folder, one line
  // per entry; a log past its size is moved aside and a new one begun.
  void registroTecnico() {
    const QString ruta = plataforma::RutaRegistroTecnico();
    QCOMPARE(QFileInfo(ruta).absolutePath(), QDir(entorno_.Carpeta()).absolutePath());
    plataforma::RegistrarDetalleTecnico(QStringLiteral("prueba"), QStringLiteral("database or disk is full\nUPDATE x"));
    const QString texto = QString::fromUtf8(apoyo::LeerArchivo(ruta));
    QVERIFY2(texto.contains(QStringLiteral("[prueba] database or disk is full UPDATE x\n")), qPrintable(texto));
    QCOMPARE(texto.count(QLatin1Char('\n')), 1);

    apoyo::EscribirArchivo(ruta, QByteArray(1024 * 1024 + 10, 'a'));
    plataforma::RegistrarDetalleTecnico(QStringLiteral("prueba"), QStringLiteral("otra"));
    QVERIFY(QFileInfo(ruta).size() < 200);
    QVERIFY(QFileInfo(ruta + QStringLiteral(".1")).size() > 1024 * 1024);
  }
};

REGISTRAR_PRUEBA(PruebaTextosError);
#include "tst_textos_error.moc"
