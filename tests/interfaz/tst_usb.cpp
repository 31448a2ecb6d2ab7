// The removable-drive tool: finding removable drives, the walk that clears
// the hidden, system and read-only flags, the refusal of a drive that is not
// FAT, and the window as a person uses it. A real FAT image is mounted where
// the machine allows it.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrUsb.h"
#include "plataforma/Cuadros.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/UnidadesExtraibles.h"

namespace respuestas = plataforma::respuestas;
using plataforma::AtributosFat;
using plataforma::IconoCuadro;
using plataforma::UnidadMontada;

namespace {

void Escribir(const QString& ruta, const QByteArray& datos = "x") {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

// Attribute bits kept in memory, by path: stands in for the FAT calls on a
// folder tree of the test.
class AtributosEnMemoria : public plataforma::AtributosArchivo {
 public:
  QHash<QString, std::uint32_t> bits;
  QSet<QString> noSeEscriben;  // the write fails
  QSet<QString> noCambian;     // the write answers yes but changes nothing
  QStringList escritos;

  bool Leer(const QString& ruta, std::uint32_t* atributos, QString*) override {
    *atributos = bits.value(ruta, 0x20);
    return true;
  }
  bool Escribir(const QString& ruta, std::uint32_t atributos, QString* error) override {
    escritos << ruta;
    if (noSeEscriben.contains(ruta)) {
      *error = QStringLiteral("sin permiso");
      return false;
    }
    if (!noCambian.contains(ruta)) bits[ruta] = atributos;
    return true;
  }
};

// A small FAT file system in a file, mounted through a loop device.
class ImagenFat {
 public:
  ~ImagenFat() {
    if (montada_) QProcess::execute(QStringLiteral("umount"), {raiz_});
  }
  // Empty when it is mounted; else why not.
  QString Montar() {
    if (!carpeta_.isValid()) return QStringLiteral("sin carpeta temporal");
    const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"), {"/usr/sbin", "/sbin"});
    if (mkfs.isEmpty()) return QStringLiteral("mkfs.vfat no está instalado");
    const QString imagen = carpeta_.filePath(QStringLiteral("usb.img"));
    QFile f(imagen);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(4 * 1024 * 1024)) return QStringLiteral("no se creó la imagen");
    f.close();
    if (QProcess::execute(mkfs, {QStringLiteral("-n"), QStringLiteral("PRUEBA"), imagen}) != 0) {
      return QStringLiteral("mkfs.vfat falló");
    }
    raiz_ = carpeta_.filePath(QStringLiteral("montaje"));
    QDir().mkpath(raiz_);
    QProcess mount;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), imagen, raiz_});
    if (!mount.waitForFinished(20000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
      return QStringLiteral("este equipo no permite montar la imagen FAT: ") +
             QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    }
    montada_ = true;
    return {};
  }
  QString Raiz() const { return raiz_; }

 private:
  QTemporaryDir carpeta_;
  QString raiz_;
  bool montada_ = false;
};

// A window whose search finds the given folders as removable drives.
FrmOtrUsb* Ventana(const QStringList& raices, plataforma::Limpiador limpiador = {}) {
  auto* v = new FrmOtrUsb(
      nullptr,
      [raices] {
        QList<UnidadMontada> u;
        for (const auto& r : raices) u.append({r, QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), QString()});
        return u;
      },
      std::move(limpiador));
  v->setAttribute(Qt::WA_DeleteOnClose, false);
  return v;
}

using apoyo::Textos;

}  // namespace

class PruebaUsb : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // ---- Which drives are removable ----

  // A small /sys: disk sdb is removable (with partition sdb1), sda is not.
  void extraibles_data() {
    QTest::addColumn<QString>("dispositivo");
    QTest::addColumn<bool>("extraible");
    QTest::newRow("partición de disco extraíble") << "/dev/sdb1" << true;
    QTest::newRow("disco extraíble entero") << "/dev/sdb" << true;
    QTest::newRow("partición de disco fijo") << "/dev/sda1" << false;
    QTest::newRow("disco fijo") << "sda" << false;
    QTest::newRow("dispositivo desconocido") << "/dev/sdq1" << false;
    QTest::newRow("sin dispositivo (tmpfs)") << "tmpfs" << false;
    QTest::newRow("vacío") << "" << false;
  }
  void extraibles() {
    QFETCH(QString, dispositivo);
    QFETCH(bool, extraible);
    const QString sys = entorno_.Ruta(QStringLiteral("sys"));
    for (const char* disco : {"sda", "sdb"}) {
      const QString d = sys + QStringLiteral("/devices/pci0/block/") + QLatin1String(disco);
      Escribir(d + QStringLiteral("/removable"), disco == QByteArray("sdb") ? "1\n" : "0\n");
      Escribir(d + QLatin1Char('/') + QLatin1String(disco) + QStringLiteral("1/partition"), "1\n");
      QDir().mkpath(sys + QStringLiteral("/class/block"));
      QFile::link(d, sys + QStringLiteral("/class/block/") + QLatin1String(disco));
      QFile::link(d + QLatin1Char('/') + QLatin1String(disco) + QLatin1Char('1'),
                  sys + QStringLiteral("/class/block/") + QLatin1String(disco) + QLatin1Char('1'));
    }
    QCOMPARE(plataforma::EsDispositivoExtraible(dispositivo, sys), extraible);
  }

  void filtrarEnOrden() {
    const QString sys = entorno_.Ruta(QStringLiteral("sys"));
    for (const char* disco : {"sda", "sdb", "sdc"}) {
      const QString d = sys + QStringLiteral("/block/") + QLatin1String(disco);
      Escribir(d + QStringLiteral("/removable"), disco == QByteArray("sda") ? "0" : "1");
      QDir().mkpath(sys + QStringLiteral("/class/block"));
      QFile::link(d, sys + QStringLiteral("/class/block/") + QLatin1String(disco));
    }
    const QList<UnidadMontada> montadas = {
        {QStringLiteral("/media/g"), QStringLiteral("/dev/sdc"), QStringLiteral("vfat"), QString()},
        {QStringLiteral("/"), QStringLiteral("/dev/sda"), QStringLiteral("ext4"), QString()},
        {QStringLiteral("/media/e"), QStringLiteral("/dev/sdb"), QStringLiteral("vfat"), QString()},
    };
    QStringList raices;
    for (const auto& u : plataforma::FiltrarExtraibles(montadas, sys)) raices << u.raiz;
    QCOMPARE(raices, (QStringList{"/media/e", "/media/g"}));
  }

  // ---- The walk ----

  // Every file and folder below the root with any of the three flags loses
  // them (the other bits stay); the root itself and clean entries are left.
  void recorridoLimpia() {
    const QString raiz = entorno_.Ruta(QStringLiteral("unidad"));
    Escribir(raiz + QStringLiteral("/visible.txt"));
    Escribir(raiz + QStringLiteral("/oculto.doc"));
    Escribir(raiz + QStringLiteral("/carpeta/sistema.exe"));
    Escribir(raiz + QStringLiteral("/carpeta/honda/solo.pdf"));
    AtributosEnMemoria a;
    a.bits[raiz] = 0x10 | 0x02;
    a.bits[raiz + QStringLiteral("/oculto.doc")] = 0x20 | 0x02;
    a.bits[raiz + QStringLiteral("/carpeta")] = 0x10 | 0x02 | 0x04;
    a.bits[raiz + QStringLiteral("/carpeta/sistema.exe")] = 0x20 | 0x04 | 0x02;
    a.bits[raiz + QStringLiteral("/carpeta/honda/solo.pdf")] = 0x01;
    const auto r = plataforma::LimpiarAtributos(raiz, a);
    QVERIFY(r.Completo());
    QCOMPARE(r.revisados, 6);
    QCOMPARE(r.habilitados, 4);
    QCOMPARE(r.fallidos, 0);
    QCOMPARE(a.bits[raiz + QStringLiteral("/oculto.doc")], 0x20u);
    QCOMPARE(a.bits[raiz + QStringLiteral("/carpeta")], 0x10u);
    QCOMPARE(a.bits[raiz + QStringLiteral("/carpeta/sistema.exe")], 0x20u);
    QCOMPARE(a.bits[raiz + QStringLiteral("/carpeta/honda/solo.pdf")], 0x00u);
    QCOMPARE(a.bits[raiz], 0x12u);
    QVERIFY(!a.escritos.contains(raiz + QStringLiteral("/visible.txt")));
  }

  // A flag that could not be cleared, or that a write left in place, is a
  // failure and not counted as cleared.
  void recorridoConFallos() {
    const QString raiz = entorno_.Ruta(QStringLiteral("unidad"));
    Escribir(raiz + QStringLiteral("/a.txt"));
    Escribir(raiz + QStringLiteral("/b.txt"));
    Escribir(raiz + QStringLiteral("/c.txt"));
    AtributosEnMemoria a;
    for (const char* n : {"/a.txt", "/b.txt", "/c.txt"}) a.bits[raiz + QLatin1String(n)] = 0x02;
    a.noSeEscriben << raiz + QStringLiteral("/a.txt");
    a.noCambian << raiz + QStringLiteral("/b.txt");
    const auto r = plataforma::LimpiarAtributos(raiz, a);
    QVERIFY(!r.Completo());
    QCOMPARE(r.habilitados, 1);
    QCOMPARE(r.fallidos, 2);
    QCOMPARE(r.errores.size(), 2);
  }

  // The FAT calls on a file that is not on a FAT drive fail, and a walk with
  // them reports every flagged entry as failed, never as cleared.
  void llamadasFatFueraDeFat() {
    const QString raiz = entorno_.Ruta(QStringLiteral("unidad"));
    Escribir(raiz + QStringLiteral("/a.txt"));
    AtributosFat fat;
    std::uint32_t bits = 0;
    QString error;
    QVERIFY(!fat.Leer(raiz + QStringLiteral("/a.txt"), &bits, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!fat.Escribir(raiz + QStringLiteral("/a.txt"), 0x20, &error));
    const auto r = plataforma::LimpiarAtributos(raiz, fat);
    QCOMPARE(r.fallidos, 1);
    QCOMPARE(r.habilitados, 0);
    QVERIFY(!r.Completo());
  }

  // A drive that is not FAT is refused before anything is tried; a drive
  // that is gone cannot be read.
  void rechazos() {
    const QString raiz = entorno_.Ruta(QStringLiteral("unidad"));
    Escribir(raiz + QStringLiteral("/a.txt"));
    QVERIFY(!plataforma::EsSistemaFat(raiz));
    auto r = plataforma::HabilitarArchivosOcultos(raiz);
    QVERIFY(!r.esFat);
    QCOMPARE(r.revisados, 0);
    QVERIFY(!r.Completo());
    r = plataforma::HabilitarArchivosOcultos(entorno_.Ruta(QStringLiteral("no-existe")));
    QVERIFY(!r.raizLegible);
    QVERIFY(!r.Completo());
  }

  // ---- The window ----

  // No drive: the message, the list disabled and the search button yellow;
  // the user may search again.
  void sinUnidades() {
    std::unique_ptr<FrmOtrUsb> v(Ventana({}));
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    QCOMPARE(v->windowTitle(), QStringLiteral("Archivos Ocultos USB"));
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("No existen unidades USB conectadas a la computadora."));
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Informacion);
    QVERIFY(!v->CboUni->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdBuscar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdBuscar), colores::Amarillo);
  }

  // Two drives: listed in order with nothing chosen; accepting without a
  // choice asks for one.
  void buscarYElegir() {
    std::unique_ptr<FrmOtrUsb> v(Ventana({QStringLiteral("/media/E"), QStringLiteral("/media/G")}));
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    // Onto the button from elsewhere, so that it sees the pointer move.
    QTest::mouseMove(v.get(), QPoint(2, 2));
    QTest::mouseMove(v->CmdBuscar);
    QTRY_COMPARE(v->CmdBuscar->toolTip(), QStringLiteral("Buscar unidades (USB) activas."));
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    QCOMPARE(Textos(*v->CboUni), (QStringList{"/media/E", "/media/G"}));
    QCOMPARE(v->CboUni->currentIndex(), -1);
    QVERIFY(v->CboUni->isEnabled());
    QVERIFY(!v->CmdBuscar->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QTRY_VERIFY(v->CboUni->hasFocus());
    QCOMPARE(ColorFondo(v->CboUni), colores::Amarillo);
    // Enter in the list moves on to "&Aceptar".
    QTest::keyClick(v->CboUni, Qt::Key_Return);
    QTRY_VERIFY(v->CmdAceptar->hasFocus());
    respuestas::Aceptar();
    QTest::keyClick(v->CmdAceptar, Qt::Key_Space);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("Seleccione la unidad USB."));
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    QTRY_VERIFY(v->CboUni->hasFocus());
    QVERIFY(!v->Trabajando());
  }

  // A drive that is not FAT: said plainly, nothing reported as cleared; the
  // window then keeps only "&Cancelar" active.
  void unidadNoFat() {
    const QString raiz = entorno_.Ruta(QStringLiteral("unidad"));
    Escribir(raiz + QStringLiteral("/a.txt"));
    std::unique_ptr<FrmOtrUsb> v(Ventana({raiz}));
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    v->CboUni->setCurrentIndex(0);
    QSignalSpy fin(v.get(), &FrmOtrUsb::LimpiezaTerminada);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(fin.wait(10000) || fin.count() == 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    const plataforma::Cuadro cuadro = respuestas::Mostrados()[0];
    QCOMPARE(cuadro.icono, IconoCuadro::Advertencia);
    QCOMPARE(cuadro.texto, QStringLiteral("La unidad USB (") + raiz +
                               QStringLiteral(") no tiene formato FAT, no se modificó ningún archivo.\r"
                                              "Esta herramienta sólo habilita archivos ocultos en unidades FAT."));
    QVERIFY(!v->CmdBuscar->isEnabled());
    QVERIFY(!v->CboUni->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QTRY_VERIFY(v->CmdCancelar->hasFocus());
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
  }

  // What the window says when the clearing ends: success only when every
  // flagged file was cleared.
  void resultado_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("icono");
    QTest::addColumn<QString>("texto");
    QTest::newRow("todo habilitado") << "todo" << int(IconoCuadro::Informacion)
                                     << "Los archivos ocultos de la unidad USB (%1) se habilitaron correctamente.";
    QTest::newRow("uno no se pudo") << "fallo" << int(IconoCuadro::Advertencia)
                                    << "No se pudieron habilitar 1 de los archivos y carpetas de la unidad USB "
                                       "(%1).\rSe habilitaron 2.";
    QTest::newRow("unidad retirada") << "ilegible" << int(IconoCuadro::Advertencia)
                                     << "No se pudo leer la unidad USB (%1), no se modificó ningún archivo.";
  }
  void resultado() {
    QFETCH(QString, caso);
    QFETCH(int, icono);
    QFETCH(QString, texto);
    const QString raiz = entorno_.Ruta(QStringLiteral("unidad"));
    for (const char* n : {"/a.txt", "/b.txt", "/c/d.txt"}) Escribir(raiz + QLatin1String(n));
    // The walk over the test's folder with the flags kept in memory.
    auto atributos = std::make_shared<AtributosEnMemoria>();
    for (const char* n : {"/a.txt", "/c", "/c/d.txt"}) atributos->bits[raiz + QLatin1String(n)] = 0x02;
    if (caso == QLatin1String("fallo")) atributos->noSeEscriben << raiz + QStringLiteral("/c/d.txt");
    const QString recorrida = caso == QLatin1String("ilegible") ? raiz + QStringLiteral("/retirada") : raiz;
    std::unique_ptr<FrmOtrUsb> v(Ventana({raiz}, [atributos, recorrida](const QString&, const std::atomic<bool>* c) {
      return plataforma::LimpiarAtributos(recorrida, *atributos, c);
    }));
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    v->CboUni->setCurrentIndex(0);
    QSignalSpy fin(v.get(), &FrmOtrUsb::LimpiezaTerminada);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QVERIFY(fin.wait(10000) || fin.count() == 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(int(respuestas::Mostrados()[0].icono), icono);
    QCOMPARE(respuestas::Mostrados()[0].texto, texto.arg(raiz));
    QVERIFY(!v->CmdAceptar->isEnabled());
    QTRY_VERIFY(v->CmdCancelar->hasFocus());
  }

  // Closing the window while a clearing runs stops it without a message.
  void cerrarDuranteLaLimpieza() {
    std::atomic<bool> empezo{false};
    auto* v = Ventana({QStringLiteral("/media/E")}, [&empezo](const QString&, const std::atomic<bool>* c) {
      empezo = true;
      while (!c->load()) QThread::msleep(1);
      plataforma::ResultadoLimpieza r;
      r.cancelado = true;
      return r;
    });
    v->setAttribute(Qt::WA_DeleteOnClose, true);
    QPointer<FrmOtrUsb> vigilada(v);
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v));
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    v->CboUni->setCurrentIndex(0);
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QTRY_VERIFY(empezo.load());
    QVERIFY(v->Trabajando());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(vigilada.isNull());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // A right click on the background pops the status menu.
  void menuEstado() {
    std::unique_ptr<FrmOtrUsb> v(Ventana({}));
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    apoyo::VerificarMenuEstado(v.get(), QPoint(3, 100));
  }

  // "&Cancelar" closes (and so ends) the window.
  void cancelarCierra() {
    auto* v = new FrmOtrUsb(nullptr, [] { return QList<UnidadMontada>{}; });
    QPointer<FrmOtrUsb> vigilada(v);
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v));
    // Onto the button from elsewhere, so that it sees the pointer move.
    QTest::mouseMove(v, QPoint(2, 2));
    QTest::mouseMove(v->CmdCancelar);
    QTRY_COMPARE(v->CmdCancelar->toolTip(), QStringLiteral("Cancelar ventana."));
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(vigilada.isNull());
  }

  // A real FAT drive: every hidden, system and read-only flag is cleared,
  // and only then is success reported.
  void unidadFatMontada() {
    ImagenFat imagen;
    const QString motivo = imagen.Montar();
    if (!motivo.isEmpty()) QSKIP(qPrintable(motivo));
    const QString raiz = imagen.Raiz();
    Escribir(raiz + QStringLiteral("/oculto.txt"));
    Escribir(raiz + QStringLiteral("/CARPETA/sistema.bin"));
    Escribir(raiz + QStringLiteral("/CARPETA/visible.txt"));
    AtributosFat fat;
    QString error;
    QVERIFY2(fat.Escribir(raiz + QStringLiteral("/oculto.txt"), 0x20 | 0x02 | 0x01, &error), qPrintable(error));
    QVERIFY2(fat.Escribir(raiz + QStringLiteral("/CARPETA"), 0x02 | 0x04, &error), qPrintable(error));
    QVERIFY2(fat.Escribir(raiz + QStringLiteral("/CARPETA/sistema.bin"), 0x04 | 0x02, &error), qPrintable(error));
    QVERIFY(plataforma::EsSistemaFat(raiz));

    std::unique_ptr<FrmOtrUsb> v(Ventana({raiz}));
    v->show();
    QVERIFY(QTest::qWaitForWindowActive(v.get()));
    QTest::mouseClick(v->CmdBuscar, Qt::LeftButton);
    v->CboUni->setCurrentIndex(0);
    QSignalSpy fin(v.get(), &FrmOtrUsb::LimpiezaTerminada);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QVERIFY(fin.wait(20000) || fin.count() == 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Informacion);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("Los archivos ocultos de la unidad USB (") + raiz +
                                                   QStringLiteral(") se habilitaron correctamente."));
    for (const char* n : {"/oculto.txt", "/CARPETA", "/CARPETA/sistema.bin", "/CARPETA/visible.txt"}) {
      std::uint32_t bits = 0xff;
      QVERIFY(fat.Leer(raiz + QLatin1String(n), &bits, &error));
      QVERIFY2((bits & plataforma::kAtributosQueOcultan) == 0, n);
    }
  }
};

REGISTRAR_PRUEBA(PruebaUsb);
#include "tst_usb.moc"
