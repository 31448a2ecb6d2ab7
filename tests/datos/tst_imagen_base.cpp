// Whole database files written through the shared file steps: an image is
// copied beside its target, checked there and renamed over it, so the target
// is its old self or the new checked image, whatever step fails (a step made
// to fail, a file cut short, a file that is no backup, another data version,
// a writer that died in a transaction, a full disk). Also the compaction
// that leaves a file without free pages alone, the setting aside of a file
// with its companions, and the names of the folder Seguridad.

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QFile>
#include <QtEndian>
#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

#include "Fallas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/TextosError.h"

namespace respuestas = plataforma::respuestas;
using apoyo::EscribirArchivo;
using apoyo::LeerArchivo;

namespace {

// A database of the live layout (a backup's marker, data version 1).
void CrearBaseViva(const QString& ruta) {
  QString error;
  QVERIFY2(CrearBaseLocal(ruta, &error), qPrintable(error));
}

void Ejecutar(const QString& ruta, const QString& sql) { apoyo::EjecutarEnArchivo(ruta, {sql}); }
QString Leer(const QString& ruta, const QString& sql) { return apoyo::ValorArchivo(ruta, sql); }

quint32 PaginasLibres(const QString& ruta) {
  const QByteArray cabecera = LeerArchivo(ruta).left(40);
  return cabecera.size() < 40 ? 0 : qFromBigEndian<quint32>(cabecera.constData() + 36);
}

QStringList Archivos(const QString& carpeta) { return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// Breaks every page past the first header bytes, leaving the size and the
// header whole: only the page check tells.
void RomperPaginas(const QString& ruta) {
  QByteArray datos = LeerArchivo(ruta);
  QVERIFY(datos.size() >= 4096);
  for (int i = 1024 + 100; i < datos.size(); ++i) datos[i] = char(0xA5);
  EscribirArchivo(ruta, datos);
}

QMap<QString, QString> LeerInforme(const QString& ruta) {
  QMap<QString, QString> informe;
  for (const QString& linea : QString::fromUtf8(LeerArchivo(ruta)).split('\n', Qt::SkipEmptyParts)) {
    const int igual = linea.indexOf('=');
    if (igual > 0) informe[linea.left(igual)] = linea.mid(igual + 1);
  }
  return informe;
}

}  // namespace

class PruebaImagenBase : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    FijarFallaPaso({});
    entorno_.Terminar();
  }

  // The image replaces an older file of the target's name only whole and
  // checked; nothing of the scratch name is left.
  void escribeImagenComprobada() {
    const QString origen = entorno_.Ruta("viva.db");
    const QString destino = entorno_.Ruta("respaldo.tlv");
    CrearBaseViva(origen);
    EscribirArchivo(destino, "antiguo");
    FallaArchivo falla;
    QVERIFY2(EscribirImagen(origen, destino, 1, &falla), qPrintable(falla.motivo));
    QCOMPARE(LeerArchivo(destino), LeerArchivo(origen));
    QCOMPARE(Archivos(entorno_.Carpeta()), (QStringList{"respaldo.tlv", "viva.db"}));
    QVERIFY(!ConexionActiva.isOpen());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // A step made to fail ends the image there: the target keeps its bytes,
  // the scratch file is gone, and the step is named.
  void fallaEnCadaPaso_data() {
    QTest::addColumn<int>("paso");
    QTest::newRow("copia") << int(PasoArchivo::Copia);
    QTest::newRow("comprobación") << int(PasoArchivo::Prueba);
    QTest::newRow("reemplazo") << int(PasoArchivo::Renombre);
  }
  void fallaEnCadaPaso() {
    QFETCH(int, paso);
    const QString origen = entorno_.Ruta("viva.db");
    const QString destino = entorno_.Ruta("respaldo.tlv");
    CrearBaseViva(origen);
    EscribirArchivo(destino, "antiguo");
    QStringList pasos;
    FijarFallaPaso([&](PasoArchivo p, const QString&) {
      pasos << NombrePaso(p);
      return int(p) == paso;
    });
    FallaArchivo falla;
    QVERIFY(!EscribirImagen(origen, destino, 1, &falla));
    QCOMPARE(int(falla.paso), paso);
    QCOMPARE(pasos.last(), NombrePaso(PasoArchivo(paso)));
    QCOMPARE(LeerArchivo(destino), QByteArray("antiguo"));
    QCOMPARE(Archivos(entorno_.Carpeta()), (QStringList{"respaldo.tlv", "viva.db"}));
  }

  // The check refuses an image that is cut short, one that is no backup of
  // the system, and one of another data version; the target stays.
  void comprobacionRechaza_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("cortada") << "cortada"
                             << "El archivo que se copia está dañado.";
    QTest::newRow("sin marca") << "sin marca"
                               << "La copia escrita no es un Back Up del Sistema TALVO.";
    QTest::newRow("otra versión") << "otra versión"
                                  << "La copia escrita tiene la versión de datos 19 en lugar de la 1.";
  }
  void comprobacionRechaza() {
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    const QString origen = entorno_.Ruta("origen.db");
    const QString destino = entorno_.Ruta("respaldo.tlv");
    if (caso == "sin marca") {
      fallas::CrearBaseConPaginas(origen, "otra");
    } else {
      CrearBaseViva(origen);
      if (caso == "otra versión") Ejecutar(origen, "UPDATE TblAdministrativos SET AdmVer = 19");
      if (caso == "cortada") fallas::Recortar(origen, QFile(origen).size() - fallas::TamanoPagina(origen) / 2);
    }
    EscribirArchivo(destino, "antiguo");
    FallaArchivo falla;
    QVERIFY(!EscribirImagen(origen, destino, 1, &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Prueba));
    QCOMPARE(falla.motivo, motivo);
    QCOMPARE(LeerArchivo(destino), QByteArray("antiguo"));
    QVERIFY(!QFile::exists(RutaImagenTemporal(destino)));
  }

  // A source with broken pages under a whole header fails the check of the
  // copy (its pages are checked while it is copied), even when the same
  // file passed the check before it broke; the target stays.
  void origenConPaginasRotas() {
    const QString origen = entorno_.Ruta("viva.db");
    const QString destino = entorno_.Ruta("respaldo.tlv");
    CrearBaseViva(origen);
    // Old enough for its passed check to be kept.
    QThread::msleep(60);
    QCOMPARE(ProbarArchivoBase(origen), EstadoArchivoBase::Sano);
    QVERIFY(ProbadaSinCambios(origen));
    RomperPaginas(origen);
    QVERIFY(!ProbadaSinCambios(origen));
    QCOMPARE(ProbarArchivoBase(origen), EstadoArchivoBase::Danado);
    EscribirArchivo(destino, "antiguo");
    FallaArchivo falla;
    QVERIFY(!EscribirImagen(origen, destino, 1, &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Prueba));
    QCOMPARE(falla.motivo, QString("El archivo que se copia está dañado."));
    QCOMPARE(LeerArchivo(destino), QByteArray("antiguo"));
    QVERIFY(!QFile::exists(RutaImagenTemporal(destino)));
  }

  // A commit after a passed check makes the file a new one to check, even
  // within the same tick of the file clock (the change counter moves); an
  // image proved equal to a checked file counts as checked.
  void pruebaRecordadaSigueAlArchivo() {
    const QString origen = entorno_.Ruta("viva.db");
    const QString destino = entorno_.Ruta("respaldo.tlv");
    CrearBaseViva(origen);
    QThread::msleep(60);
    QCOMPARE(ProbarArchivoBase(origen), EstadoArchivoBase::Sano);
    QVERIFY(ProbadaSinCambios(origen));
    Ejecutar(origen, "UPDATE TblAdministrativos SET AdmCod = 'otro'");
    QVERIFY(!ProbadaSinCambios(origen));
    QThread::msleep(60);
    FallaArchivo falla;
    QVERIFY2(EscribirImagen(origen, destino, 1, &falla), qPrintable(falla.motivo));
    QVERIFY(ProbadaSinCambios(origen));
    QThread::msleep(60);
    RecordarProbada(destino);
    QVERIFY(ProbadaSinCambios(destino));
  }

  // A passed check is kept only once the file's time of change lies a tick
  // of its clock in the past; a time without a fraction of a second is taken
  // as kept in whole seconds, where a same-length rewrite within the same
  // second would leave it as it was. A time between half a second and a
  // second and a half ago: kept when it carries a fraction, not when whole.
  void pruebaRecordadaEsperaElReloj_data() {
    QTest::addColumn<bool>("entero");
    QTest::newRow("con fracción") << false;
    QTest::newRow("segundos enteros") << true;
  }
  void pruebaRecordadaEsperaElReloj() {
    QFETCH(bool, entero);
    const QString origen = entorno_.Ruta("viva.db");
    CrearBaseViva(origen);
    timespec ahora{};
    ::clock_gettime(CLOCK_REALTIME, &ahora);
    const qint64 hace = qint64(ahora.tv_sec) * 1000000000 + ahora.tv_nsec - 500000000;
    timespec cambio{time_t(hace / 1000000000), long(hace % 1000000000)};
    if (entero) cambio.tv_nsec = 0;
    else if (cambio.tv_nsec == 0) cambio.tv_nsec = 1;
    const timespec tiempos[2] = {{0, UTIME_OMIT}, cambio};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(origen).constData(), tiempos, 0), 0);
    QCOMPARE(ProbarArchivoBase(origen), EstadoArchivoBase::Sano);
    QCOMPARE(ProbadaSinCambios(origen), !entero);
  }

  // While a file is held for reading no other connection commits to it;
  // once it is let go the same write goes through.
  void lecturaRetenidaDetieneEscritores() {
    const QString origen = entorno_.Ruta("viva.db");
    CrearBaseViva(origen);
    const QString nombre = "escritor";
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
      db.setDatabaseName(origen);
      db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
      QVERIFY(db.open());
      {
        LecturaRetenida lectura(origen);
        QCOMPARE(lectura.Estado(), EstadoArchivoBase::Sano);
        QSqlQuery q(db);
        QVERIFY(!q.exec("UPDATE TblAdministrativos SET AdmCod = 'durante'"));
      }
      QSqlQuery q(db);
      QVERIFY2(q.exec("UPDATE TblAdministrativos SET AdmCod = 'despues'"), qPrintable(q.lastError().text()));
      db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    QCOMPARE(Leer(origen, "SELECT AdmCod FROM TblAdministrativos"), QString("despues"));
  }

  // A source left by a writer killed inside a transaction is copied as the
  // last committed state: the half-made change is rolled back, never copied.
  void origenTrasChoque() {
    const QString origen = entorno_.Ruta("viva.db");
    const QString destino = entorno_.Ruta("respaldo.tlv");
    CrearBaseViva(origen);
    fallas::Escritura escritura;
    escritura.confirmadas = {"UPDATE TblAdministrativos SET AdmCod = '123456'"};
    escritura.pendientes = fallas::TransaccionGrande("UPDATE TblAdministrativos SET AdmCod = 'a medias'");
    QVERIFY(fallas::EscribirYMorir(origen, escritura));
    QVERIFY(!fallas::CompanerosPresentes(origen).isEmpty());
    FallaArchivo falla;
    QVERIFY2(EscribirImagen(origen, destino, 1, &falla), qPrintable(falla.motivo));
    QCOMPARE(Leer(destino, "SELECT AdmCod FROM TblAdministrativos"), QString("123456"));
    QCOMPARE(Leer(destino, "SELECT count(*) FROM sqlite_master WHERE name = 'Relleno'"), QString("0"));
  }

  // A file without free pages is already compact and is left byte for byte;
  // one with free pages is compacted (smaller, same rows, none free).
  void compactaSoloConPaginasLibres() {
    const QString base = entorno_.Ruta("viva.db");
    CrearBaseViva(base);
    QCOMPARE(PaginasLibres(base), quint32(0));
    const QByteArray antes = LeerArchivo(base);
    FallaArchivo falla;
    QVERIFY(CompactarPaso(base, &falla));
    QCOMPARE(LeerArchivo(base), antes);
    Ejecutar(base,
             "INSERT INTO TblObservaciones (ObsId, ObsTxt) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
             "SELECT i + 1 FROM c WHERE i < 3000) SELECT i, printf('%0300d', i) FROM c");
    Ejecutar(base, "DELETE FROM TblObservaciones WHERE ObsId > 10");
    QVERIFY(PaginasLibres(base) > 0);
    const qint64 grande = QFile(base).size();
    QVERIFY2(CompactarPaso(base, &falla), qPrintable(falla.motivo));
    QVERIFY(QFile(base).size() < grande);
    QCOMPARE(PaginasLibres(base), quint32(0));
    QCOMPARE(Leer(base, "SELECT count(*) FROM TblObservaciones WHERE ObsId > 0"), QString("10"));
    QVERIFY(!QFile::exists(entorno_.Ruta("vivaTem.db")));
  }

  // A compaction made to fail leaves the file as it was.
  void compactacionFallida() {
    const QString base = entorno_.Ruta("viva.db");
    CrearBaseViva(base);
    const QByteArray antes = LeerArchivo(base);
    FijarFallaPaso([](PasoArchivo p, const QString&) { return p == PasoArchivo::Compactacion; });
    FallaArchivo falla;
    QVERIFY(!CompactarPaso(base, &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Compactacion));
    QCOMPARE(LeerArchivo(base), antes);
  }

  // Set aside: the file and its companions take the new name; a name in use
  // is refused and nothing moves.
  void apartaConCompaneros() {
    const QString base = entorno_.Ruta("gestion.db");
    const QString aparte = entorno_.Ruta("gestion.apartada.db");
    EscribirArchivo(base, "datos");
    EscribirArchivo(base + "-journal", "diario");
    FallaArchivo falla;
    EscribirArchivo(aparte, "ocupado");
    QVERIFY(!ApartarArchivo(base, aparte, &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Apartado));
    QCOMPARE(LeerArchivo(base), QByteArray("datos"));
    QCOMPARE(LeerArchivo(base + "-journal"), QByteArray("diario"));
    QFile::remove(aparte);
    QVERIFY2(ApartarArchivo(base, aparte, &falla), qPrintable(falla.motivo));
    QCOMPARE(Archivos(entorno_.Carpeta()), (QStringList{"gestion.apartada.db", "gestion.apartada.db-journal"}));
    QCOMPARE(LeerArchivo(aparte + "-journal"), QByteArray("diario"));
  }

  // A safety copy never replaces another: "-2", "-3" before the suffix; a
  // name that could leave the folder is refused; the folder is made when
  // missing, and a file holding its name fails the copy step.
  void nombresDeSeguridad() {
    QCOMPARE(RutaSeguridadLibre("2024-05-17_10-30_ES-1", "_bdSeg.tlv"),
             CarpetaSeguridad() + "/2024-05-17_10-30_ES-1_bdSeg.tlv");
    QVERIFY(QDir().mkpath(CarpetaSeguridad()));
    EscribirArchivo(CarpetaSeguridad() + "/2024-05-17_10-30_ES-1_bdSeg.tlv", "1");
    EscribirArchivo(CarpetaSeguridad() + "/2024-05-17_10-30_ES-1-2_bdSeg.tlv", "2");
    QCOMPARE(RutaSeguridadLibre("2024-05-17_10-30_ES-1", "_bdSeg.tlv"),
             CarpetaSeguridad() + "/2024-05-17_10-30_ES-1-3_bdSeg.tlv");
    QVERIFY(RutaSeguridadLibre("x_ES-../../a", "_bdSeg.tlv").isEmpty());
    QVERIFY(RutaSeguridadLibre("x_ES-a/b", "_bdSeg.tlv").isEmpty());
    QVERIFY(RutaSeguridadLibre("x_ES-a\\b", "_bdSeg.tlv").isEmpty());
  }
  void carpetaSeguridad() {
    const QString origen = entorno_.Ruta("viva.db");
    CrearBaseViva(origen);
    FallaArchivo falla;
    const QString copia = CarpetaSeguridad() + "/copia.tlv";
    QVERIFY2(EscribirCopiaSeguridad(origen, copia, 1, &falla), qPrintable(falla.motivo));
    QCOMPARE(LeerArchivo(copia), LeerArchivo(origen));
    QVERIFY(QDir(CarpetaSeguridad()).removeRecursively());
    EscribirArchivo(CarpetaSeguridad(), "un archivo");
    QVERIFY(!EscribirCopiaSeguridad(origen, copia, 1, &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Copia));
    QVERIFY2(falla.motivo.startsWith("No se pudo crear la carpeta " + QDir::toNativeSeparators(CarpetaSeguridad())),
             qPrintable(falla.motivo));
  }

  // The data version a file carries, read without leaving it open.
  void versionDeArchivo() {
    const QString base = entorno_.Ruta("viva.db");
    CrearBaseViva(base);
    QCOMPARE(VersionArchivo(base), 1);
    Ejecutar(base, "DELETE FROM TblAdministrativos");
    QCOMPARE(VersionArchivo(base), 0);
    QCOMPARE(VersionArchivo(entorno_.Ruta("no-existe.db")), 0);
    QVERIFY(!QFile::exists(entorno_.Ruta("no-existe.db")));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // A full disk under the target: the copy fails for real, the older file
  // stays whole and nothing else is left there.
  void discoLleno() {
    const QString disco = entorno_.Ruta("disco");
    QVERIFY(QDir().mkpath(disco));
    const QString origen = entorno_.Ruta("viva.db");
    CrearBaseViva(origen);
    Ejecutar(origen,
             "INSERT INTO TblObservaciones (ObsId, ObsTxt) WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL "
             "SELECT i + 1 FROM c WHERE i < 400) SELECT i, printf('%0500d', i) FROM c");
    const QString informe = entorno_.Ruta("informe.txt");
    const int resultado = fallas::EnDiscoPequeno(disco, 160 * 1024, [&] {
      const QString destino = disco + "/respaldo.tlv";
      QFile f(destino);
      if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(20 * 1024, 'v')) != 20 * 1024) return false;
      f.close();
      const QByteArray antes = LeerArchivo(destino);
      FallaArchivo falla;
      const bool escrito = EscribirImagen(origen, destino, 1, &falla);
      QFile salida(informe);
      if (!salida.open(QIODevice::WriteOnly)) return false;
      salida.write(QStringLiteral("escrito=%1\npaso=%2\nmotivo=%3\nintacto=%4\narchivos=%5\n")
                       .arg(escrito ? "si" : "no")
                       .arg(int(falla.paso))
                       .arg(falla.motivo)
                       .arg(LeerArchivo(destino) == antes ? "si" : "no")
                       .arg(Archivos(disco).join(","))
                       .toUtf8());
      return true;
    });
    if (resultado == fallas::kSinDiscoPequeno) {
      QSKIP("este sistema no permite montar un disco pequeño de prueba (tmpfs en un espacio de nombres propio)");
    }
    QCOMPARE(resultado, 0);
    const auto visto = LeerInforme(informe);
    QCOMPARE(visto.value("escrito"), QString("no"));
    QCOMPARE(visto.value("paso"), QString::number(int(PasoArchivo::Copia)));
    QVERIFY2(visto.value("motivo").endsWith(plataforma::TextoErrorSistema(ENOSPC)), qPrintable(visto.value("motivo")));
    QCOMPARE(visto.value("intacto"), QString("si"));
    QCOMPARE(visto.value("archivos"), QString("respaldo.tlv"));
  }
};

REGISTRAR_PRUEBA(PruebaImagenBase);

#include "tst_imagen_base.moc"
