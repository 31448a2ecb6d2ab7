// The record of the central server's connections that may still run a
// write: what is read back from the application folder's file. The
// program's own lines come back as written; anything else in the file (a
// foreign first line, a line of another shape or with a number that is not
// one, a file too large, binary bytes, a folder or a FIFO in its place) is
// taken as no connection, never as one to end, and reading it neither
// fails nor waits.

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "apoyo/Pruebas.h"
#include "datos/ConexionesPendientes.h"

namespace {

const QByteArray kPrimeraLinea = "TALVO conexiones del Servidor Central 1\n";

QStringList Textos(const QList<ConexionCentral>& conexiones) {
  QStringList textos;
  for (const ConexionCentral& c : conexiones) {
    textos << QStringLiteral("%1|%2|%3|%4").arg(c.id).arg(c.arranque).arg(QString(c.abandonada ? "A" : "E"), c.cliente);
  }
  return textos;
}

}  // namespace

class PruebaConexionesPendientes : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void lectura_data() {
    QTest::addColumn<QString>("forma");  // "archivo", "ninguno", "carpeta", "fifo"
    QTest::addColumn<QByteArray>("contenido");
    QTest::addColumn<QStringList>("leidas");
    QTest::newRow("sin registro") << "ninguno" << QByteArray() << QStringList();
    QTest::newRow("propio") << "archivo"
                            << kPrimeraLinea + "12\t1700000000\tE\t127.0.0.1:51234\n13\t1700000000\tA\tlocalhost\n"
                            << QStringList{"12|1700000000|E|127.0.0.1:51234", "13|1700000000|A|localhost"};
    QTest::newRow("vacío") << "archivo" << kPrimeraLinea << QStringList();
    QTest::newRow("otra primera línea")
        << "archivo" << QByteArray("TALVO conexiones del Servidor Central 2\n12\t1\tE\tx\n") << QStringList();
    QTest::newRow("fin de línea de otro sistema")
        << "archivo" << QByteArray("TALVO conexiones del Servidor Central 1\r\n12\t1\tE\tx\r\n") << QStringList();
    QTest::newRow("líneas ajenas entre las propias")
        << "archivo"
        << kPrimeraLinea +
               "0\t1\tE\tcero\n-3\t1\tE\tnegativo\n12 OR 1=1\t1\tE\tsql\n1234567890123456789\t1\tE\tlargo\n"
               "+5\t1\tE\tsigno\n5\t1\tX\testado\n6\t1\tE\t\n7\t1\tE\tcli\x01" "ente\n8\t1\tE\n9\t1\tE\tx\ty\n"
               "10\tayer\tE\tarranque\n11\t-7\tA\tbueno\n \n12\t1\tE\t" +
               QByteArray(256, 'a') + "\n"
        << QStringList{"11|-7|A|bueno"};
    QTest::newRow("repetida") << "archivo" << kPrimeraLinea + "4\t9\tE\tc\n4\t9\tA\tc\n4\t9\tE\td\n"
                              << QStringList{"4|9|E|c", "4|9|E|d"};
    QTest::newRow("bytes sueltos") << "archivo" << QByteArray("\x00\xff\xfe\x01TALVO\n4\t9\tE\tc\n", 18)
                                   << QStringList();
    QByteArray grande = kPrimeraLinea;
    while (grande.size() <= 64 * 1024) grande += "4\t9\tE\tcliente-de-relleno\n";
    QTest::newRow("demasiado grande") << "archivo" << grande << QStringList();
    QTest::newRow("una carpeta en su lugar") << "carpeta" << QByteArray() << QStringList();
    QTest::newRow("una FIFO en su lugar") << "fifo" << QByteArray() << QStringList();
  }
  void lectura() {
    QFETCH(QString, forma);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, leidas);
    const QString ruta = RutaConexionesPendientes();
    if (forma == "archivo") apoyo::EscribirArchivo(ruta, contenido);
    if (forma == "carpeta") QVERIFY(QDir().mkpath(ruta + "/dentro"));
    if (forma == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    QCOMPARE(Textos(LeerConexionesPendientes()), leidas);
  }

  // What is written is read back the same; an empty list leaves the first
  // line alone; a connection that could not be read back is not written,
  // and the record stays as it was.
  void escritura() {
    ConexionCentral a{41, "192.168.0.7:40112", 1754000000, false};
    ConexionCentral b{42, "cliente-ñandú", -2, true};
    QVERIFY(GuardarConexionesPendientes({a, b}));
    QCOMPARE(Textos(LeerConexionesPendientes()), (QStringList{"41|1754000000|E|192.168.0.7:40112", "42|-2|A|cliente-ñandú"}));
    const QByteArray escrito = apoyo::LeerArchivo(RutaConexionesPendientes());

    QString error;
    ConexionCentral rara{43, "dos\nlíneas", 1, false};
    QVERIFY(!GuardarConexionesPendientes({a, rara}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(apoyo::LeerArchivo(RutaConexionesPendientes()), escrito);

    QVERIFY(GuardarConexionesPendientes({}));
    QCOMPARE(apoyo::LeerArchivo(RutaConexionesPendientes()), kPrimeraLinea);
  }
};

REGISTRAR_PRUEBA(PruebaConexionesPendientes);
#include "tst_conexiones_pendientes.moc"
