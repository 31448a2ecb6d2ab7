// The machine facts: the operating system's family and version flag, the
// product and processor names, the memory and the processor speed, read from
// a small stand-in of /proc written by each test.

#include <QDir>
#include <QSysInfo>
#include <QWidget>

#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "plataforma/Computadora.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Expected word for word, including the carriage returns that split it into lines, whenever no
// kernel version can be read.
const QString kAvisoVersion = QStringLiteral(
    "El Sistema TALVO no puede capturar el sistema operativo de su computadora, por favor realice este registro "
    "manualmente.\rEste dato lo podrá encontrar en:\rClic en Inicio > Clic derecho en Mi PC/Equipo > Clic en "
    "Propiedades.");

}  // namespace

class PruebaComputadora : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  QString Proc() const { return entorno_.Ruta(QStringLiteral("proc")); }
  // The parent folders are created first, so nested names such as sys/kernel/osrelease can be
  // written into the per-test folder.
  void Archivo(const QString& nombre, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(Proc() + QLatin1Char('/') + nombre).absolutePath());
    apoyo::EscribirArchivo(Proc() + QLatin1Char('/') + nombre, texto);
  }

 private slots:
  // Each test gets a fresh folder that the machine functions read in place of /proc; the flag and
  // texts they fill are cleared so no earlier test's result carries over.
  void init() {
    entorno_.Iniciar();
    QDir().mkpath(Proc());
    FijarCarpetaSistema(Proc());
    WindowsReciente = false;
    FamiliaSistemaOperativo.clear();
    EquipoTexto1.clear();
    EquipoTexto2.clear();
  }
  void cleanup() {
    // The system folder is reset before the environment ends, in the reverse of init's order.
    FijarCarpetaSistema(QString());
    entorno_.Terminar();
  }

  // The expected values read as the major number times 100 plus the minor padded to two digits:
  // "6.1" gives 600 + 10, "6.18" gives 600 + 18, "10.2" gives 1000 + 20; empty or non-numeric text
  // gives 0.
  void digitos_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("digitos");
    QTest::newRow("5.1") << "5.1" << 510;
    QTest::newRow("6.1") << "6.1" << 610;
    QTest::newRow("6.3") << "6.3" << 630;
    QTest::newRow("6.18") << "6.18" << 618;
    QTest::newRow("10.2 no se corta") << "10.2" << 1020;
    QTest::newRow("vacío") << "" << 0;
    QTest::newRow("no es número") << "abc" << 0;
  }
  void digitos() {
    QFETCH(QString, version);
    QFETCH(int, digitos);
    QCOMPARE(DigitosVersion(version), digitos);
  }

  // The kernel's version gives the family and the flag the main window's
  // size follows; an unreadable version warns and reads as 0.
  void version_data() {
    QTest::addColumn<QByteArray>("osrelease");
    QTest::addColumn<QString>("familia");
    QTest::addColumn<bool>("reciente");
    QTest::addColumn<bool>("aviso");
    // 5.1 is NT but not recent, 6.1 and 6.3 are recent, and 4.19 falls in the "9x" family; without
    // a file the family is "0".
    QTest::newRow("5.1 → 510") << QByteArray("5.1.0-generic\n") << "NT" << false << false;
    QTest::newRow("6.1 → 610") << QByteArray("6.1.0-13-amd64\n") << "NT" << true << false;
    QTest::newRow("6.3 → 630") << QByteArray("6.3.7\n") << "NT" << true << false;
    QTest::newRow("4.19 → 419") << QByteArray("4.19.0\n") << "9x" << false << false;
    QTest::newRow("sin versión") << QByteArray() << "0" << false << true;
  }
  void version() {
    QFETCH(QByteArray, osrelease);
    QFETCH(QString, familia);
    QFETCH(bool, reciente);
    QFETCH(bool, aviso);
    // The row without a version writes no osrelease file at all.
    if (!osrelease.isEmpty()) Archivo(QStringLiteral("sys/kernel/osrelease"), osrelease);
    // The computer's own name connects to its store, which returns 0.
    QCOMPARE(ConectarRegistro(ObtenerNombreComputadora()), 0);
    VerificarVersionSistemaOperativo(WindowsReciente);
    QCOMPARE(WindowsReciente, reciente);
    // The answer is queued before the call that shows the warning box.
    if (aviso) respuestas::Aceptar();
    ObtenerVersionSistemaOperativo();
    QCOMPARE(FamiliaSistemaOperativo, familia);
    QCOMPARE(respuestas::Mostrados().size(), aviso ? 1 : 0);
    if (aviso) {
      QCOMPARE(respuestas::Mostrados()[0].texto, kAvisoVersion);
      QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Advertencia);
    }
  }

  // The product name and the processor's name; the processor speed is no
  // text of the store.
  void procesador() {
    // The store's CurrentVersion is read from this file, which is why "6.1" comes back further
    // down.
    Archivo(QStringLiteral("sys/kernel/osrelease"), "6.1.0\n");
    // Two processors and a doubled space in the first model name: only the first processor's name
    // is expected, with the spaces collapsed to one.
    Archivo(QStringLiteral("cpuinfo"),
            "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM)  i5-8250U CPU @ 1.60GHz\n"
            "cpu MHz\t\t: 1800.000\n\nprocessor\t: 1\nmodel name\t: otro\n");
    // An empty computer name also connects to the own store.
    QCOMPARE(ConectarRegistro(QString()), 0);
    ObtenerVersionSistemaOperativo();
    QCOMPARE(ObtenerProcesador(EquipoTexto1, EquipoTexto2), 0);
    QCOMPARE(EquipoTexto1, QSysInfo::prettyProductName());
    QCOMPARE(EquipoTexto2, QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz"));
    QCOMPARE(LeerRegistro(QStringLiteral("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"), QStringLiteral("~MHz")),
             QString());
    QCOMPARE(LeerRegistro(QStringLiteral("SOFTWARE\\Otra\\Clave"), QStringLiteral("ProductName")), QString());
    // Keys compare without regard to case.
    QCOMPARE(LeerRegistro(QStringLiteral("software\\microsoft\\windows nt\\currentversion"),
                          QStringLiteral("currentversion")),
             QStringLiteral("6.1"));
  }

  // Another computer's store cannot be reached: the warning, 1, and nothing
  // is read afterwards.
  void otraComputadora() {
    Archivo(QStringLiteral("sys/kernel/osrelease"), "6.1.0\n");
    Archivo(QStringLiteral("cpuinfo"), "model name\t: CPU\n");
    // A marker that shows a failed ObtenerProcesador leaves its output untouched.
    EquipoTexto2 = QStringLiteral("anterior");
    respuestas::Aceptar();
    // The own name with a suffix stands for another computer: the call returns 1 and shows the
    // warning.
    QCOMPARE(ConectarRegistro(ObtenerNombreComputadora() + QStringLiteral("-otra")), 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("No se pudo conectar con el registro de su computadora"));
    QCOMPARE(LeerRegistro(QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                          QStringLiteral("CurrentVersion")),
             QString());
    QCOMPARE(ObtenerProcesador(EquipoTexto1, EquipoTexto2), 1);
    QCOMPARE(EquipoTexto2, QStringLiteral("anterior"));
  }

  // The whole memory, however large, in gigabytes of 2^30 bytes.
  void memoria_data() {
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<QString>("texto");
    // 3145728 kB / 1048576 = 3.00; only the MemTotal line counts.
    QTest::newRow("3 GB") << QByteArray("MemTotal:        3145728 kB\nMemFree: 1 kB\n") << "3.00 GB";
    // 4194303 kB is 1 kB short of 4 GiB and rounds to 4.00 at two decimals.
    QTest::newRow("justo bajo 4 GB") << QByteArray("MemTotal: 4194303 kB\n") << "4.00 GB";
    QTest::newRow("16 GB") << QByteArray("MemTotal:       16777216 kB\n") << "16.00 GB";
    // 16318480 / 1048576 = 15.5625, shown as 15.56.
    QTest::newRow("15.56 GB") << QByteArray("MemTotal:       16318480 kB\n") << "15.56 GB";
    // A terabyte still reads in gigabytes, 1024.00.
    QTest::newRow("1 TB") << QByteArray("MemTotal: 1073741824 kB\n") << "1024.00 GB";
    // Without a MemTotal line the text is empty.
    QTest::newRow("sin dato") << QByteArray("MemFree: 1 kB\n") << "";
  }
  void memoria() {
    QFETCH(QByteArray, meminfo);
    QFETCH(QString, texto);
    Archivo(QStringLiteral("meminfo"), meminfo);
    // The facility window that asks is left as it was (not always on top).
    QWidget registro;
    registro.setObjectName(QStringLiteral("FrmAdmRegAdm"));
    registro.show();
    QCOMPARE(ObtenerMemoria(), texto);
    QVERIFY(!(registro.windowFlags() & Qt::WindowStaysOnTopHint));
  }

  // Megahertz divided by 1000.
  void velocidad_data() {
    QTest::addColumn<QByteArray>("cpuinfo");
    QTest::addColumn<QString>("texto");
    // 2394.454 / 1000 = 2.394, shown as 2.39 GHz.
    QTest::newRow("2394 MHz") << QByteArray("model name : X\ncpu MHz\t\t: 2394.454\n") << "2.39 GHz";
    QTest::newRow("3000 MHz") << QByteArray("cpu MHz : 3000.000\n") << "3.00 GHz";
    // 1024 / 1000 = 1.024: the divisor is decimal, so this reads 1.02 and not 1.00.
    QTest::newRow("1024 MHz") << QByteArray("cpu MHz : 1024\n") << "1.02 GHz";
    // A cpuinfo without a "cpu MHz" line gives an empty text.
    QTest::newRow("sin dato") << QByteArray("model name : X\n") << "";
  }
  void velocidad() {
    QFETCH(QByteArray, cpuinfo);
    QFETCH(QString, texto);
    Archivo(QStringLiteral("cpuinfo"), cpuinfo);
    QCOMPARE(ObtenerVelocidadProcesador(), texto);
  }
};

REGISTRAR_PRUEBA(PruebaComputadora);
#include "tst_computadora.moc"
