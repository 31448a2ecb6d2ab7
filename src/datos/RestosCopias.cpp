/*
 * Finds and removes scratch files left behind by unfinished copies, compactions and restorations.
 * BorrarRestosCopias sweeps one folder by the program's naming pattern (EsRestoDeCopia). Scratch
 * files outside the swept folders are instead listed in a register in the application folder: a
 * RestoAnotado adds its path when built and takes it out when destroyed. BorrarRestosAnotados
 * removes whatever the register still lists, which is what an object left behind when it never got
 * to take its path out. One mutex serialises every read-modify-write of the register within the
 * process.
 */
#include "datos/RestosCopias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <sys/stat.h>

#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "datos/ImagenBase.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

// Gives a hidden name beside the destination: "/d/base.db" with a suffix S becomes "/d/.base.dbS".
QString RutaEnCurso(const QString& destino, const char* sufijo) {
  const QFileInfo info(destino);
  return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1String(sufijo);
}

namespace {

// The live database's compaction file, by the name it has always had.
const QString kCompactacionViva = QStringLiteral("bdTalvoDisTem.db");
// Sits in the application folder and lists one absolute path per line.
const QString kRegistroEnCurso = QStringLiteral("bdEnCurso.reg");

QMutex& MutexAnotados() {
  static QMutex mutex;
  return mutex;
}

// Whether `ruta` lies in a folder the start sweeps by name.
bool EnCarpetaBarrida(const QString& ruta) {
  // Both sides are compared as absolute paths, without resolving links.
  const QString carpeta = QFileInfo(ruta).absolutePath();
  return carpeta == QFileInfo(plataforma::CarpetaAplicacion()).absoluteFilePath() ||
         carpeta == QFileInfo(CarpetaSeguridad()).absoluteFilePath();
}

QStringList LeerAnotados() {
  QFile archivo(plataforma::RutaAplicacion(kRegistroEnCurso));
  // A register that is not a regular file, is larger than 1 MiB or cannot be opened reads as
  // empty, the same as no register.
  if (TipoEnDisco(archivo.fileName()) != TipoRuta::Regular || archivo.size() > 1024 * 1024 ||
      !archivo.open(QIODevice::ReadOnly)) {
    return {};
  }
  QStringList rutas;
  for (const QByteArray& linea : archivo.readAll().split('\n')) {
    if (!linea.trimmed().isEmpty()) rutas << QString::fromUtf8(linea.trimmed());
  }
  return rutas;
}

void EscribirAnotados(const QStringList& rutas) {
  const QString registro = plataforma::RutaAplicacion(kRegistroEnCurso);
  // An empty list deletes the register rather than leaving an empty file.
  if (rutas.isEmpty()) {
    QFile::remove(registro);
    return;
  }
  QString error;
  // A failed write is only logged, so the register may then be out of step with the live objects.
  if (!EscribirArchivoCompleto(registro, (rutas.join(u'\n') + u'\n').toUtf8(), &error)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("RestoAnotado"), registro + QStringLiteral(": ") + error);
  }
}

}  // namespace

QString RutaCompactacion(const QString& archivo) {
  // The live database's compaction always uses the fixed name in the application folder. Any other
  // file gets a hidden name beside it.
  if (QFileInfo(archivo).absoluteFilePath() == QFileInfo(RutaBaseLocal()).absoluteFilePath()) {
    return plataforma::RutaAplicacion(kCompactacionViva);
  }
  return RutaEnCurso(archivo, kSufijoCompactacion);
}

bool EsRestoDeCopia(const QString& nombre) {
  static const QRegularExpression kNombre = [] {
    QStringList sufijos;
    for (const char* sufijo : {kSufijoCopiaEnCurso, kSufijoImagenEnCurso, kSufijoBaseNueva, kSufijoRecibido,
                               kSufijoCompactacion, kSufijoPrueba, kSufijoRestauracion, kSufijoReemplazado}) {
      sufijos << QRegularExpression::escape(QLatin1String(sufijo));
    }
    // Matches a leading dot, any text, then one or more known suffixes, or the fixed compaction
    // name. Either may be followed by an SQLite sidecar ending, as in ".base.db" + suffix +
    // "-wal".
    return QRegularExpression(QStringLiteral("^(\\..+(%1)+|%2)(-journal|-wal|-shm)?$")
                                  .arg(sufijos.join(u'|'), QRegularExpression::escape(kCompactacionViva)));
  }();
  return kNombre.match(nombre).hasMatch();
}

RestoAnotado::RestoAnotado(const QString& ruta) {
  // An empty path, or one in a swept folder, is not recorded; `ruta_` then stays empty and the
  // destructor does nothing.
  if (ruta.isEmpty() || EnCarpetaBarrida(ruta)) return;
  ruta_ = QFileInfo(ruta).absoluteFilePath();
  QMutexLocker cierre(&MutexAnotados());
  QStringList rutas = LeerAnotados();
  if (!rutas.contains(ruta_)) rutas << ruta_;
  EscribirAnotados(rutas);
}

RestoAnotado::~RestoAnotado() {
  if (ruta_.isEmpty()) return;
  QMutexLocker cierre(&MutexAnotados());
  // The register is read again under the lock, so entries that others added meanwhile are kept.
  QStringList rutas = LeerAnotados();
  rutas.removeAll(ruta_);
  EscribirAnotados(rutas);
}

QStringList BorrarRestosAnotados() {
  QMutexLocker cierre(&MutexAnotados());
  QStringList borrados;
  for (const QString& ruta : LeerAnotados()) {
    // Only a scratch file of the program's own naming, told again now and
    // without following a link: a record changed by hand removes nothing
    // else.
    struct stat datos {};
    // Skips relative paths, names outside the pattern, missing files, links, and anything other
    // than a regular file. lstat reports on a link itself rather than on its target.
    if (!QFileInfo(ruta).isAbsolute() || !EsRestoDeCopia(QFileInfo(ruta).fileName()) ||
        ::lstat(QFile::encodeName(ruta).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) {
      continue;
    }
    BorrarArchivoTemporal(ruta);
    borrados << ruta;
  }
  // The register is deleted even when entries were skipped, so those entries are forgotten.
  QFile::remove(plataforma::RutaAplicacion(kRegistroEnCurso));
  if (!borrados.isEmpty()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("BorrarRestosAnotados"), borrados.join(QStringLiteral(", ")));
  }
  return borrados;
}

QStringList BorrarRestosCopias(const QString& carpeta) {
  QStringList borrados;
  // Hidden is needed because scratch names begin with a dot. NoSymLinks leaves links out of the
  // listing.
  const QStringList nombres = QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QString& nombre : nombres) {
    if (!EsRestoDeCopia(nombre)) continue;
    const QString ruta = carpeta + QLatin1Char('/') + nombre;
    // Told again at the moment of the removal, without following a link.
    struct stat datos {};
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) continue;
    if (QFile::remove(ruta)) borrados << nombre;
  }
  if (!borrados.isEmpty()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("BorrarRestosCopias"),
                                        carpeta + QStringLiteral(": ") + borrados.join(QStringLiteral(", ")));
  }
  return borrados;
}
