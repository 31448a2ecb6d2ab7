// The record of the central server's connections that may hold something
// of the program on the server: what is read back from the application
// folder's file. The program's own lines come back as written; anything
// else in the file (a first line of another version or of nothing of the
// program's, a line of another shape or with a number or a name that is
// not one, a line twice, more lines or bytes than the program ever writes,
// binary bytes, a folder or a FIFO in its place) is taken as no connection,
// never as one to end; it is said in the program's log in one line, however
// much of it there is, and the reader is told to replace the file. Reading
// neither fails nor waits.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "apoyo/Pruebas.h"
#include "datos/ConexionesPendientes.h"
#include "plataforma/TextosError.h"

namespace {

const QByteArray kPrimeraLinea = "TALVO conexiones del Servidor Central 2\n";
const QByteArray kNombre1 = "talvo-c-0123456789abcdef0123456789abcdef";
const QByteArray kNombre2 = "talvo-c-fedcba9876543210fedcba9876543210";

QStringList Textos(const QList<ConexionCentral>& conexiones) {
  QStringList textos;
  for (const ConexionCentral& c : conexiones) {
    textos << QStringLiteral("%1|%2|%3").arg(c.id).arg(c.nombre, QString(c.abandonada ? "A" : "E"));
  }
  return textos;
}

// `n` lines of the program's shape, with ids 1 to n.
QByteArray Lineas(int n) {
  QByteArray lineas;
  for (int i = 1; i <= n; ++i)
    lineas += QByteArray::number(i) + "\t" + kNombre1.left(8) + QByteArray::number(i).rightJustified(32, '0') + "\tE\n";
  return lineas;
}

// The log's lines about the record.
int LineasDeRegistro() {
  const QString registro = QString::fromUtf8(apoyo::LeerArchivo(plataforma::RutaRegistroTecnico()));
  return int(registro.count(QStringLiteral("[Conexiones del Servidor Central]")));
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
    QTest::addColumn<bool>("ajeno");  // said in the log once, to be replaced
    QTest::newRow("sin registro") << "ninguno" << QByteArray() << QStringList() << false;
    QTest::newRow("propio") << "archivo" << kPrimeraLinea + "12\t" + kNombre1 + "\tE\n13\t" + kNombre2 + "\tA\n"
                            << QStringList{"12|" + kNombre1 + "|E", "13|" + kNombre2 + "|A"} << false;
    QTest::newRow("vacío") << "archivo" << kPrimeraLinea << QStringList() << false;
    QStringList sesenta;
    for (int i = 1; i <= kMaximoConexionesPendientes; ++i) {
      sesenta << QString("%1|talvo-c-%2|E").arg(i).arg(QString::number(i).rightJustified(32, '0'));
    }
    QTest::newRow("tantas líneas como el límite")
        << "archivo" << kPrimeraLinea + Lineas(kMaximoConexionesPendientes) << sesenta << false;
    QTest::newRow("una línea más que el límite")
        << "archivo" << kPrimeraLinea + Lineas(kMaximoConexionesPendientes + 1) << QStringList() << true;
    // The first version named connections by number, client and the
    // server's start, none of which the server can prove.
    QTest::newRow("versión anterior") << "archivo"
                                      << QByteArray(
                                             "TALVO conexiones del Servidor Central 1\n12\t1700000000\tE\t"
                                             "127.0.0.1:51234\n")
                                      << QStringList() << true;
    QTest::newRow("otra primera línea") << "archivo"
                                        << QByteArray("TALVO conexiones del Servidor Central 3\n12\t" + kNombre1 +
                                                      "\tE\n")
                                        << QStringList() << true;
    QTest::newRow("fin de línea de otro sistema")
        << "archivo" << QByteArray("TALVO conexiones del Servidor Central 2\r\n12\t" + kNombre1 + "\tE\r\n")
        << QStringList() << true;
    QTest::newRow("líneas ajenas entre las propias")
        << "archivo"
        << kPrimeraLinea + "0\t" + kNombre1 + "\tE\n-3\t" + kNombre1 + "\tE\n12 OR 1=1\t" + kNombre1 +
               "\tE\n1234567890123456789\t" + kNombre1 + "\tE\n+5\t" + kNombre1 + "\tE\n5\t" + kNombre1 +
               "\tX\n6\t\tE\n7\ttalvo-c-0123\tE\n8\tTALVO-C-0123456789ABCDEF0123456789ABCDEF\tE\n9\t" + kNombre1 +
               "\n10\t" + kNombre1 + "\tE\tx\n11\t" + kNombre2 + "\tA\n \n"
        << QStringList{"11|" + kNombre2 + "|A"} << true;
    QTest::newRow("repetida") << "archivo"
                              << kPrimeraLinea + "4\t" + kNombre1 + "\tE\n4\t" + kNombre1 + "\tA\n4\t" + kNombre2 +
                                     "\tE\n"
                              << QStringList{"4|" + kNombre1 + "|E", "4|" + kNombre2 + "|E"} << true;
    QTest::newRow("bytes sueltos") << "archivo" << QByteArray("\x00\xff\xfe\x01TALVO\n4\t9\tE\tc\n", 18)
                                   << QStringList() << true;
    // Many thousand lines of junk: one line in the log, not one a line.
    QByteArray grande = kPrimeraLinea;
    while (grande.size() <= 400 * 1024) grande += "4\tbasura\tE\tcliente-de-relleno\n";
    QTest::newRow("demasiado grande") << "archivo" << grande << QStringList() << true;
    QTest::newRow("una carpeta en su lugar") << "carpeta" << QByteArray() << QStringList() << true;
    QTest::newRow("una FIFO en su lugar") << "fifo" << QByteArray() << QStringList() << true;
  }
  void lectura() {
    QFETCH(QString, forma);
    QFETCH(QByteArray, contenido);
    QFETCH(QStringList, leidas);
    QFETCH(bool, ajeno);
    const QString ruta = RutaConexionesPendientes();
    if (forma == "archivo") apoyo::EscribirArchivo(ruta, contenido);
    if (forma == "carpeta") QVERIFY(QDir().mkpath(ruta + "/dentro"));
    if (forma == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
    bool reemplazar = !ajeno;
    QCOMPARE(Textos(LeerConexionesPendientes(ruta, &reemplazar)), leidas);
    QCOMPARE(reemplazar, ajeno);
    QCOMPARE(LineasDeRegistro(), ajeno ? 1 : 0);
  }

  // What is written is read back the same; an empty list leaves the first
  // line alone; a connection that could not be read back is not written,
  // nor more connections than the bound, and the record stays as it was.
  void escritura() {
    const ConexionCentral a{41, NuevoNombreConexion(), false};
    const ConexionCentral b{42, NuevoNombreConexion(), true};
    QVERIFY(a.nombre != b.nombre);
    QVERIFY(QRegularExpression("^talvo-c-[0-9a-f]{32}$").match(a.nombre).hasMatch());
    QVERIFY(GuardarConexionesPendientes({a, b}));
    QCOMPARE(Textos(LeerConexionesPendientes()), (QStringList{"41|" + a.nombre + "|E", "42|" + b.nombre + "|A"}));
    const QByteArray escrito = apoyo::LeerArchivo(RutaConexionesPendientes());

    QString error;
    const ConexionCentral rara{43, "talvo-c-dos\nlíneas", false};
    QVERIFY(!GuardarConexionesPendientes({a, rara}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(apoyo::LeerArchivo(RutaConexionesPendientes()), escrito);

    QList<ConexionCentral> muchas;
    for (int i = 1; i <= kMaximoConexionesPendientes + 1; ++i)
      muchas << ConexionCentral{i, NuevoNombreConexion(), false};
    error.clear();
    QVERIFY(!GuardarConexionesPendientes(muchas, &error));
    QCOMPARE(error, QString("El registro de conexiones está lleno: el Servidor Central aún no terminó 64 conexiones "
                            "anteriores."));
    QCOMPARE(apoyo::LeerArchivo(RutaConexionesPendientes()), escrito);
    muchas.removeLast();
    QVERIFY(GuardarConexionesPendientes(muchas));
    QCOMPARE(LeerConexionesPendientes().size(), kMaximoConexionesPendientes);

    QVERIFY(GuardarConexionesPendientes({}));
    QCOMPARE(apoyo::LeerArchivo(RutaConexionesPendientes()), kPrimeraLinea);
    QCOMPARE(LineasDeRegistro(), 1);  // the odd line, said once
  }
};

REGISTRAR_PRUEBA(PruebaConexionesPendientes);
#include "tst_conexiones_pendientes.moc"
