// Compaction of a database file and the copy of files: what they keep when
// the source was left by a crash, when the destination had companions of
// its own, when the disk fills up, and when the source is no regular file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <sys/stat.h>

#include "Fallas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/BackUp.h"
#include "plataforma/Cuadros.h"
#include "plataforma/TextosError.h"

namespace respuestas = plataforma::respuestas;

namespace {

using apoyo::LeerArchivo;
using apoyo::EscribirArchivo;

// A database with 3,000 rows of which all but the first 10 are then deleted,
// so that compaction has space to give back.
void CrearBaseConHuecos(const QString& ruta) {
  const QString nombre = "prueba_huecos";
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE Datos (Id INTEGER PRIMARY KEY, Texto TEXT)"));
    db.transaction();
    QVERIFY(q.prepare("INSERT INTO Datos VALUES (?, ?)"));
    for (int i = 1; i <= 3000; ++i) {
      q.addBindValue(i);
      q.addBindValue(QString(200, QChar('a' + i % 26)));
      QVERIFY(q.exec());
    }
    db.commit();
    QVERIFY(q.exec("DELETE FROM Datos WHERE Id > 10"));
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
}

// A database left by a writer that died in a big transaction, after it had
// committed the mark "confirmada".
void CrearBaseTrasChoque(const QString& ruta, const QString& marca, bool wal) {
  fallas::CrearBaseConPaginas(ruta, marca);
  fallas::Escritura escritura;
  escritura.wal = wal;
  escritura.confirmadas = {"INSERT INTO Marca VALUES ('confirmada')"};
  escritura.pendientes = fallas::TransaccionGrande("UPDATE Marca SET Texto = 'a medias'");
  QVERIFY(fallas::EscribirYMorir(ruta, escritura));
  QVERIFY(!fallas::CompanerosPresentes(ruta).isEmpty());
}

// What the child of a full-disk case saw, one "name=value" per line.
QMap<QString, QString> LeerInforme(const QString& ruta) {
  QMap<QString, QString> informe;
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return informe;
  for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const int igual = linea.indexOf('=');
    if (igual > 0) informe[linea.left(igual)] = linea.mid(igual + 1).replace("\\r", "\r");
  }
  return informe;
}

bool EscribirInforme(const QString& ruta, const QMap<QString, QString>& informe) {
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  for (auto it = informe.begin(); it != informe.end(); ++it) {
    f.write((it.key() + '=' + QString(it.value()).replace("\r", "\\r") + '\n').toUtf8());
  }
  return true;
}

int ContarFilas(const QString& ruta) {
  apoyo::AbrirElegido(ruta);
  const int n = ValorSql("SELECT COUNT(*) FROM Datos").toInt();
  CerrarConexion();
  NuevaConexion("QSQLITE");
  return n;
}

}  // namespace

class PruebaBackUp : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void compactarReduceYConserva_data() {
    QTest::addColumn<bool>("temporalSobrante");
    QTest::newRow("limpio") << false;
    QTest::newRow("temporal de una vez anterior") << true;
  }
  void compactarReduceYConserva() {
    QFETCH(bool, temporalSobrante);
    const QString archivo = entorno_.Ruta("bdTalvoDis.db");
    const QString temporal = entorno_.Ruta("bdTalvoDisTem.db");
    CrearBaseConHuecos(archivo);
    if (temporalSobrante) EscribirArchivo(temporal, "restos");
    const qint64 antes = QFileInfo(archivo).size();

    QVERIFY(CompactarBase(archivo, temporal));
    QVERIFY(QFileInfo(archivo).size() < antes);
    QVERIFY(!QFile::exists(temporal));
    QCOMPARE(ContarFilas(archivo), 10);
  }

  void compactarFalla_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("archivo dañado") << "dañado";
    QTest::newRow("archivo abierto") << "abierto";
    QTest::newRow("archivo inexistente") << "inexistente";
  }
  void compactarFalla() {
    QFETCH(QString, caso);
    const QString archivo = entorno_.Ruta("bdTalvoDis.db");
    const QString temporal = entorno_.Ruta("bdTalvoDisTem.db");
    if (caso == "dañado") EscribirArchivo(archivo, QByteArray("basura").repeated(1000));
    if (caso == "abierto") {
      CrearBaseConHuecos(archivo);
      QSqlDatabase& db = NuevaConexion("QSQLITE");
      db.setDatabaseName(archivo);
      QVERIFY(db.open());
    }
    const QByteArray antes = LeerArchivo(archivo);

    respuestas::Aceptar();
    QVERIFY(!CompactarBase(archivo, temporal));
    QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Advertencia);
    QCOMPARE(LeerArchivo(archivo), antes);
    QVERIFY(!QFile::exists(temporal));
    QCOMPARE(QFile::exists(archivo), caso != "inexistente");
  }

  void copiarNuevo() {
    const QString origen = entorno_.Ruta("origen.db");
    EscribirArchivo(origen, QByteArray("contenido ").repeated(100000));
    QVERIFY(CopiarArchivo(origen, entorno_.Ruta("destino.db")));
    QCOMPARE(LeerArchivo(entorno_.Ruta("destino.db")), LeerArchivo(origen));
    QCOMPARE(QDir(entorno_.Carpeta()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  // The file a copy replaces is held open across the rename and let go on
  // a thread of its own: the destination has the new bytes at once, and no
  // descriptor of the process is left on the old file (or the new one)
  // once that thread is done.
  void reemplazoSueltaElArchivoViejo() {
    const QString origen = entorno_.Ruta("origen.db");
    const QString destino = entorno_.Ruta("destino.db");
    EscribirArchivo(origen, QByteArray("nuevo ").repeated(200000));
    EscribirArchivo(destino, QByteArray("viejo ").repeated(300000));
    const QString canonico = QFileInfo(destino).canonicalFilePath();
    auto abiertos = [&canonico] {
      int n = 0;
      for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget().startsWith(canonico)) ++n;
      }
      return n;
    };
    QCOMPARE(abiertos(), 0);
    QString error;
    QVERIFY2(CopiarArchivoSinAvisos(origen, destino, &error), qPrintable(error));
    QCOMPARE(LeerArchivo(destino), LeerArchivo(origen));
    QTRY_COMPARE(abiertos(), 0);
    QCOMPARE(QDir(entorno_.Carpeta()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }

  void copiarSobreExistente_data() {
    QTest::addColumn<bool>("reemplazar");
    QTest::newRow("sí") << true;
    QTest::newRow("no") << false;
  }
  void copiarSobreExistente() {
    QFETCH(bool, reemplazar);
    const QString origen = entorno_.Ruta("origen.db");
    const QString destino = entorno_.Ruta("destino.db");
    EscribirArchivo(origen, "nuevo");
    EscribirArchivo(destino, "viejo");
    reemplazar ? respuestas::Si() : respuestas::No();
    QCOMPARE(CopiarArchivo(origen, destino), reemplazar);
    QVERIFY(respuestas::Mostrados().at(0).texto.contains("ya existe"));
    QCOMPARE(LeerArchivo(destino), reemplazar ? QByteArray("nuevo") : QByteArray("viejo"));
  }

  void copiaFallidaNoTocaDestino_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("origen inexistente") << "origen";
    QTest::newRow("carpeta de destino inexistente") << "carpeta";
  }
  void copiaFallidaNoTocaDestino() {
    QFETCH(QString, caso);
    const QString destino = caso == "carpeta" ? entorno_.Ruta("no/existe/destino.db") : entorno_.Ruta("destino.db");
    const QString origen = entorno_.Ruta(caso == "origen" ? "falta.db" : "origen.db");
    if (caso != "origen") EscribirArchivo(origen, "datos");
    if (caso == "origen") {
      EscribirArchivo(destino, "viejo");
      respuestas::Si();
    }
    respuestas::Aceptar();
    QVERIFY(!CopiarArchivo(origen, destino));
    QCOMPARE(respuestas::Mostrados().last().icono, plataforma::IconoCuadro::Critico);
    QVERIFY(respuestas::Mostrados().last().texto.startsWith("No se pudo copiar el archivo."));
    if (caso == "origen") QCOMPARE(LeerArchivo(destino), QByteArray("viejo"));
    QVERIFY(QDir(entorno_.Carpeta()).entryList({".*.copiando"}, QDir::Files | QDir::Hidden).isEmpty());
  }

  // A database left by a crash is copied as SQLite itself would read it:
  // the unfinished transaction rolled back (or the committed part of the
  // log moved into the file) before the copy, never half of it.
  void copiaDeBaseTrasChoque_data() {
    QTest::addColumn<bool>("wal");
    QTest::newRow("diario pendiente") << false;
    QTest::newRow("registro WAL pendiente") << true;
  }
  void copiaDeBaseTrasChoque() {
    QFETCH(bool, wal);
    const QString origen = entorno_.Ruta("bdTalvoDis.db");
    const QString destino = entorno_.Ruta("copia.tlv");
    CrearBaseTrasChoque(origen, "viva", wal);
    QString error;
    QVERIFY2(CopiarArchivoSinAvisos(origen, destino, &error), qPrintable(error));
    QVERIFY2(fallas::CompanerosPresentes(origen).isEmpty(), qPrintable(fallas::CompanerosPresentes(origen).join(",")));
    QVERIFY(fallas::CompanerosPresentes(destino).isEmpty());
    QCOMPARE(fallas::MarcasDe(destino), QStringList({"viva", "confirmada"}));
    QCOMPARE(fallas::MarcasDe(origen), QStringList({"viva", "confirmada"}));
  }

  // The old destination had a journal of its own (a crash while it was
  // written): left at the destination's name, SQLite would play it back
  // onto the new file. It goes with the old file; the new file reads whole.
  void copiaSobreDestinoConDiario() {
    const QString origen = entorno_.Ruta("origen.db");
    const QString destino = entorno_.Ruta("bdRespaldo.db");
    fallas::CrearBaseConPaginas(origen, "nueva");
    CrearBaseTrasChoque(destino, "vieja", false);
    QString error;
    QVERIFY2(CopiarArchivoSinAvisos(origen, destino, &error), qPrintable(error));
    QVERIFY(fallas::CompanerosPresentes(destino).isEmpty());
    QCOMPARE(LeerArchivo(destino), LeerArchivo(origen));
    QCOMPARE(fallas::MarcasDe(destino), QStringList{"nueva"});
    QVERIFY(QDir(entorno_.Carpeta()).entryList({".*.reemplazado"}, QDir::Files | QDir::Hidden).isEmpty());
  }

  void compactarTrasChoque() {
    const QString archivo = entorno_.Ruta("bdTalvoDis.db");
    CrearBaseTrasChoque(archivo, "viva", false);
    QVERIFY(CompactarBase(archivo, entorno_.Ruta("bdTalvoDisTem.db")));
    QCOMPARE(fallas::MarcasDe(archivo), QStringList({"viva", "confirmada"}));
    QVERIFY(fallas::CompanerosPresentes(archivo).isEmpty());
  }

  // A FIFO or a device as the source is refused at once: nothing waits for
  // a writer or reads without end.
  void origenQueNoEsArchivo_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("dispositivo") << "dispositivo";
  }
  void origenQueNoEsArchivo() {
    QFETCH(QString, caso);
    const QString origen = entorno_.Ruta("origen.db");
    const QString destino = entorno_.Ruta("destino.db");
    if (caso == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(origen).constData(), 0600), 0);
    if (caso == "dispositivo") QVERIFY(QFile::link("/dev/zero", origen));
    EscribirArchivo(destino, "viejo");
    QString error;
    QVERIFY(!CopiarArchivoSinAvisos(origen, destino, &error));
    QVERIFY2(error.endsWith("No es un archivo de datos."), qPrintable(error));
    QCOMPARE(LeerArchivo(destino), QByteArray("viejo"));
  }

  // A full disk during a copy or a compaction: the Spanish full-disk
  // sentence, the destination (or the file compacted) exactly as it was and
  // no scratch file left. The disk is a small file system of the test's own
  // (tmpfs in a private mount namespace, in a child process).
  void discoLleno_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("copia") << "copia";
    QTest::newRow("compactación") << "compactacion";
  }
  void discoLleno() {
    QFETCH(QString, caso);
    const QString disco = entorno_.Ruta("disco");
    QVERIFY(QDir().mkpath(disco));
    const QString origen = entorno_.Ruta("grande.db");
    fallas::CrearBaseConPaginas(origen, "grande", 400);
    const QString informe = entorno_.Ruta("informe.txt");
    EscribirArchivo(informe, QByteArray());
    const int resultado = fallas::EnDiscoPequeno(disco, 96 * 1024, [&] {
      QMap<QString, QString> visto;
      const QString destino = disco + "/bdRespaldo.db";
      if (caso == "copia") {
        fallas::CrearBaseMarcada(destino, "vieja");
        const QByteArray antes = LeerArchivo(destino);
        QString error;
        visto["resultado"] = CopiarArchivoSinAvisos(origen, destino, &error) ? "copiado" : "fallido";
        visto["mensaje"] = error;
        visto["intacto"] = LeerArchivo(destino) == antes ? "si" : "no";
      } else {
        // A file that fills a little over half of the disk: its compacted
        // copy does not fit beside it.
        fallas::CrearBaseConPaginas(destino, "vieja", 90);
        const QByteArray antes = LeerArchivo(destino);
        respuestas::Aceptar();
        visto["resultado"] = CompactarBase(destino, disco + "/bdTalvoDisTem.db") ? "copiado" : "fallido";
        visto["mensaje"] = respuestas::Mostrados().isEmpty() ? QString() : respuestas::Mostrados().last().texto;
        visto["intacto"] = LeerArchivo(destino) == antes ? "si" : "no";
      }
      visto["archivos"] = QDir(disco).entryList(QDir::Files | QDir::Hidden).join(",");
      return EscribirInforme(informe, visto);
    });
    if (resultado == fallas::kSinDiscoPequeno) {
      QSKIP("este sistema no permite montar un disco pequeño de prueba (tmpfs en un espacio de nombres propio)");
    }
    QCOMPARE(resultado, 0);
    const QMap<QString, QString> visto = LeerInforme(informe);
    QCOMPARE(visto.value("resultado"), QString("fallido"));
    QCOMPARE(visto.value("intacto"), QString("si"));
    QCOMPARE(visto.value("archivos"), QString("bdRespaldo.db"));
    const QString lleno = caso == "copia" ? plataforma::TextoErrorSistema(ENOSPC) : plataforma::TextoErrorSqlite(13);
    QVERIFY2(visto.value("mensaje").endsWith(lleno), qPrintable(visto.value("mensaje")));
    if (caso == "copia") {
      QCOMPARE(visto.value("mensaje"),
               "No se pudo escribir en " + QDir::toNativeSeparators(disco + "/bdRespaldo.db") + ". " + lleno);
    }
  }
};

REGISTRAR_PRUEBA(PruebaBackUp);
#include "tst_backup.moc"
