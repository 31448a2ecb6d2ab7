// Where the program opens database files, read from its sources. A file
// from outside enters only through the gate (datos/ArchivoAjeno.cpp): the
// reading of a Jet file, the opening of a file for reading only as a file
// nothing changes, and the limits of an outside file appear there and
// nowhere else; every other opening of a database in src/ names the
// program's own files (the live database, its images and copies, the closed
// years it made, the central server), and each file that holds one is
// listed below with what it opens. A new opening of a chosen file has to
// go through the gate, or be listed here with its reason.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "apoyo/Pruebas.h"

namespace {

const QString kPuerta = QStringLiteral("datos/ArchivoAjeno.cpp");

// What only the gate may do to a file: read a Jet file into SQLite, open a
// file as one nothing changes, put a connection under the outside limits,
// attach a file that is not the program's.
const QStringList kSoloPuerta{QStringLiteral("CopiarJetASqlite("), QStringLiteral("immutable=1"),
                              QStringLiteral("AplicarLimitesArchivoAjeno(")};

// Every other source that opens a database file, and what it opens.
const QHash<QString, QString> kPropias{
    {"datos/Conexion.cpp", "la base de datos viva y sus copias; los archivos que el programa crea"},
    {"datos/ArchivoBase.cpp", "asentar un archivo propio que un corte dejó con su diario"},
    {"datos/BackUp.cpp", "la compactación y la copia comprobada de los archivos propios"},
    {"datos/ImagenBase.cpp", "la comprobación de las imágenes que el programa escribe"},
    {"datos/LecturaParalela.cpp", "la base de datos viva, leída en paralelo"},
    {"datos/RevisionCompleta.cpp", "la comprobación completa de un archivo propio o de la copia que recibió la puerta"},
    {"datos/ServidorCentral.cpp", "el servidor central"},
    {"actualizacion/ArchivoActualizado.cpp", "la copia, que el programa hace, del archivo que pasó por la puerta"},
    {"administracion/BackUpSistema.cpp", "la nueva base de datos viva que el programa prepara"},
    {"administracion/TrasplanteFilas.cpp", "la base nueva y la copia SQLite que la puerta hizo de un archivo Jet"},
};

const QRegularExpression kApertura(
    QStringLiteral("setDatabaseName\\(|sqlite3_open|ATTACH DATABASE|CopiarJetASqlite\\(|immutable=1|"
                   "AplicarLimitesArchivoAjeno\\("));

}  // namespace

class PruebaAperturas : public QObject {
  Q_OBJECT

 private slots:
  void soloLaPuertaAbreArchivosAjenos() {
    const QString raiz = QStringLiteral(TALVO_FUENTES);
    QDirIterator it(raiz, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList fuera;
    QSet<QString> vistas;
    int enPuerta = 0;
    while (it.hasNext()) {
      const QString ruta = it.next();
      const QString relativa = QDir(raiz).relativeFilePath(ruta);
      // The Jet reader itself lives below the gate.
      if (relativa == QLatin1String("plataforma/LectorJet.cpp")) continue;
      QFile f(ruta);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
      for (int n = 0; n < lineas.size(); ++n) {
        const QString linea = lineas[n].trimmed();
        if (linea.startsWith(QLatin1String("//")) || !kApertura.match(linea).hasMatch()) continue;
        if (relativa == kPuerta) {
          ++enPuerta;
          continue;
        }
        bool soloPuerta = false;
        for (const QString& marca : kSoloPuerta) soloPuerta = soloPuerta || linea.contains(marca);
        if (soloPuerta || !kPropias.contains(relativa))
          fuera << QStringLiteral("%1:%2: %3").arg(relativa).arg(n + 1).arg(linea);
        vistas.insert(relativa);
      }
    }
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(QLatin1Char('\n'))));
    QVERIFY(enPuerta >= 3);
    // A file listed that opens nothing any more leaves the list.
    for (auto it2 = kPropias.constBegin(); it2 != kPropias.constEnd(); ++it2) {
      QVERIFY2(vistas.contains(it2.key()), qPrintable(it2.key()));
    }
  }
};

REGISTRAR_PRUEBA(PruebaAperturas);
#include "tst_aperturas.moc"
