/*
 * Lists the mounted volumes through Qt's storage info and keeps those whose disk the kernel's
 * sysfs tree marks as removable. On FAT drives it also clears the read-only, hidden and system
 * bits of every entry, using the kernel's FAT attribute ioctls. The clearing walks the tree once:
 * for each entry it reads the bits, writes them back without the hiding ones, then reads them
 * again to confirm, and it tallies everything in one result. HabilitarArchivosOcultos checks that
 * the root exists and is FAT before walking. The background thread runs the same clearing and
 * shares a cancel flag with its destructor, which sets the flag before waiting.
 */
#include "plataforma/UnidadesExtraibles.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plataforma {

namespace {

// How many failures a result keeps by name.
constexpr int kErroresGuardados = 20;

// Gives an empty text when the file cannot be opened, so an unreadable sysfs entry compares
// unequal to "1" and counts as not removable.
QString LeerPrimeraLinea(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readLine()).trimmed();
}

// The kernel's name of a block device: "/dev/sdb1" → "sdb1", following links
// such as /dev/disk/by-label/… when the device exists on this machine.
QString NombreBloque(const QString& dispositivo) {
  // A name that does not exist on this machine, such as a bare "sdb1", is used as given. An
  // existing link is resolved first: "/dev/disk/by-label/X" becomes "/dev/sdb1", and then "sdb1".
  QString ruta = dispositivo;
  const QFileInfo info(ruta);
  if (info.exists()) {
    const QString canonica = info.canonicalFilePath();
    if (!canonica.isEmpty()) ruta = canonica;
  }
  return QFileInfo(ruta).fileName();
}

// Opens the path without following a link and without becoming its
// controlling terminal; -1 with errno on failure.
int AbrirParaAtributos(const QString& ruta) {
  // O_NOFOLLOW makes a link in the last position fail instead of touching its target. O_NONBLOCK
  // keeps the open of a FIFO from waiting.
  return ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
}

// strerror's text, decoded from the locale's encoding.
QString TextoErrno(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

}  // namespace

QList<UnidadMontada> VolumenesMontados() {
  QList<UnidadMontada> volumenes;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    // Volumes that are not valid or not ready are left out of the list.
    if (!s.isValid() || !s.isReady()) continue;
    volumenes.append(
        {s.rootPath(), QString::fromLocal8Bit(s.device()), QString::fromLatin1(s.fileSystemType()), s.name()});
  }
  return volumenes;
}

bool EsDispositivoExtraible(const QString& dispositivo, const QString& raizSys) {
  const QString nombre = NombreBloque(dispositivo);
  if (nombre.isEmpty()) return false;
  // Every block device, disk or partition, has its entry under class/block;
  // a partition's entry lies inside its disk's and carries a "partition" file.
  const QFileInfo entrada(raizSys + QStringLiteral("/class/block/") + nombre);
  // Example: class/block/sdb1 resolves to …/block/sdb/sdb1, which holds a "partition" file, so the
  // disk is its parent …/sdb and the answer comes from …/sdb/removable.
  if (!entrada.exists()) return false;
  const QString carpeta = entrada.canonicalFilePath();
  if (carpeta.isEmpty()) return false;
  QString disco = carpeta;
  if (QFileInfo::exists(carpeta + QStringLiteral("/partition"))) disco = QFileInfo(carpeta).absolutePath();
  return LeerPrimeraLinea(disco + QStringLiteral("/removable")) == QLatin1String("1");
}

QList<UnidadMontada> FiltrarExtraibles(const QList<UnidadMontada>& volumenes, const QString& raizSys) {
  QList<UnidadMontada> extraibles;
  for (const auto& v : volumenes) {
    if (EsDispositivoExtraible(v.dispositivo, raizSys)) extraibles.append(v);
  }
  // A stable sort, so volumes sharing a mount point keep the order the system listed them in.
  std::stable_sort(extraibles.begin(), extraibles.end(),
                   [](const UnidadMontada& a, const UnidadMontada& b) { return a.raiz < b.raiz; });
  return extraibles;
}

QList<UnidadMontada> BuscarUnidadesExtraibles() { return FiltrarExtraibles(VolumenesMontados()); }

// ---- Flags ----------------------------------------------------------------------------------------

bool AtributosFat::Leer(const QString& ruta, std::uint32_t* atributos, QString* error) {
  const int fd = AbrirParaAtributos(ruta);
  if (fd < 0) {
    if (error) *error = TextoErrno(errno);
    return false;
  }
  __u32 valor = 0;
  const bool ok = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &valor) == 0;
  // errno is saved before close(), which may overwrite it.
  const int numero = errno;
  ::close(fd);
  if (!ok) {
    if (error) *error = TextoErrno(numero);
    return false;
  }
  // `atributos` is written only on success and keeps its value on failure.
  if (atributos) *atributos = valor;
  return true;
}

bool AtributosFat::Escribir(const QString& ruta, std::uint32_t atributos, QString* error) {
  const int fd = AbrirParaAtributos(ruta);
  if (fd < 0) {
    if (error) *error = TextoErrno(errno);
    return false;
  }
  __u32 valor = atributos;
  const bool ok = ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &valor) == 0;
  const int numero = errno;
  ::close(fd);
  if (!ok) {
    if (error) *error = TextoErrno(numero);
    return false;
  }
  return true;
}

bool EsSistemaFat(const QString& ruta) {
  struct statfs datos {};
  // A path that statfs cannot read counts as not FAT.
  if (::statfs(QFile::encodeName(ruta).constData(), &datos) != 0) return false;
  return datos.f_type == MSDOS_SUPER_MAGIC;
}

ResultadoLimpieza LimpiarAtributos(const QString& raiz, AtributosArchivo& atributos,
                                   const std::atomic<bool>* cancelar) {
  ResultadoLimpieza r;
  const QDir carpeta(raiz);
  // Returns at once with every counter at zero.
  if (!carpeta.exists() || !carpeta.isReadable()) {
    r.raizLegible = false;
    return r;
  }
  // Every failure is counted, but only the first 20 texts are kept: 25 failures give fallidos 25
  // and 20 lines in errores.
  auto fallo = [&r](const QString& ruta, const QString& motivo) {
    ++r.fallidos;
    if (r.errores.size() < kErroresGuardados) r.errores << ruta + QStringLiteral(": ") + motivo;
  };
  QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    // The flag is checked before each entry, so the entry in progress always finishes.
    if (cancelar && cancelar->load()) {
      r.cancelado = true;
      break;
    }
    const QString ruta = it.next();
    // Links are skipped and are not counted as revisados.
    if (it.fileInfo().isSymLink()) continue;
    ++r.revisados;
    std::uint32_t actuales = 0;
    QString error;
    if (!atributos.Leer(ruta, &actuales, &error)) {
      fallo(ruta, error);
      continue;
    }
    // Entries carrying none of the three bits are only counted as revisados. The write keeps every
    // other bit: 0x23 is written back as 0x20.
    if ((actuales & kAtributosQueOcultan) == 0) continue;
    if (!atributos.Escribir(ruta, actuales & ~kAtributosQueOcultan, &error)) {
      fallo(ruta, error);
      continue;
    }
    // Counted only once the flags read back cleared.
    std::uint32_t despues = 0;
    if (!atributos.Leer(ruta, &despues, &error)) {
      fallo(ruta, error);
    } else if (despues & kAtributosQueOcultan) {
      fallo(ruta, QStringLiteral("los atributos no cambiaron"));
    } else {
      ++r.habilitados;
    }
  }
  return r;
}

ResultadoLimpieza HabilitarArchivosOcultos(const QString& raiz, const std::atomic<bool>* cancelar) {
  // Existence is checked first, so a missing root reports raizLegible false rather than esFat
  // false.
  if (!QDir(raiz).exists()) {
    ResultadoLimpieza r;
    r.raizLegible = false;
    return r;
  }
  if (!EsSistemaFat(raiz)) {
    ResultadoLimpieza r;
    r.esFat = false;
    return r;
  }
  AtributosFat fat;
  return LimpiarAtributos(raiz, fat, cancelar);
}

HabilitacionEnSegundoPlano::HabilitacionEnSegundoPlano(const QString& raiz, Limpiador limpiador, QObject* padre)
    : QThread(padre), raiz_(raiz), limpiador_(std::move(limpiador)) {
  // An empty limpiador falls back to the FAT clearing.
  if (!limpiador_)
    limpiador_ = [](const QString& r, const std::atomic<bool>* c) { return HabilitarArchivosOcultos(r, c); };
}

HabilitacionEnSegundoPlano::~HabilitacionEnSegundoPlano() {
  // The flag is set before waiting. A limpiador that never reads it makes the destructor wait
  // until the walk ends.
  cancelar_ = true;
  wait();
}

// resultado_ is written on the worker thread, so Resultado() is meaningful only after finished().
void HabilitacionEnSegundoPlano::run() { resultado_ = limpiador_(raiz_, &cancelar_); }

}  // namespace plataforma
