/*
 * Keeps two small records in the application folder: backups by length and SHA-256, and closed
 * years' files by device, inode, size, change time in nanoseconds and the first 100 bytes.
 * Registering reads a record, drops malformed lines, appends the new entry, trims the oldest past
 * the limit and rewrites the file whole. Checking computes the chosen file's state again and looks
 * it up. A record over 64 KiB, or one that cannot be opened, reads as empty. A backup is hashed
 * only when some record has its exact length.
 */
#include "datos/CopiasPropias.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datos/AvisoAvance.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

namespace {

constexpr int kLargoHuella = crypto_hash_sha256_BYTES;
// The hash reads 4 MiB at a time, with AvisarAvance after each part. For example, a 10 MiB file
// takes reads of 4, 4 and 2 MiB, then a read of 0 that ends the loop.
constexpr qint64 kBloqueHuella = 4 * 1024 * 1024;
// A record far larger than kMaxCopiasRegistradas lines is not ours to read.
constexpr qint64 kTamanoMaximoRegistro = 64 * 1024;

// One parsed line: `huella` holds the 32 raw bytes, not their hex text.
struct CopiaRegistrada {
  qint64 largo = 0;
  QByteArray huella;
};

// A line is skipped unless it splits into exactly two fields, its length parses as above 0, and
// its hex gives exactly kLargoHuella bytes.
QList<CopiaRegistrada> LeerRegistro() {
  QList<CopiaRegistrada> copias;
  QFile archivo(RutaRegistroCopias());
  // The size is checked before anything is read, so an outsized record is never loaded.
  if (archivo.size() > kTamanoMaximoRegistro || !archivo.open(QIODevice::ReadOnly)) return copias;
  const QList<QByteArray> lineas = archivo.readAll().split('\n');
  for (const QByteArray& linea : lineas) {
    const QList<QByteArray> partes = linea.trimmed().split(' ');
    if (partes.size() != 2) continue;
    bool ok = false;
    const qint64 largo = partes[0].toLongLong(&ok);
    const QByteArray huella = QByteArray::fromHex(partes[1]);
    if (ok && largo > 0 && huella.size() == kLargoHuella) copias.append({largo, huella});
  }
  return copias;
}

// A record written whole under a scratch name and renamed into place; a
// failure goes to the log under `donde`.
bool EscribirRegistro(const QString& ruta, const QByteArray& texto, const QString& donde) {
  // The new text replaces the old record only when commit succeeds. On any failure the existing
  // record stays as it was.
  QSaveFile archivo(ruta);
  if (!archivo.open(QIODevice::WriteOnly) || archivo.write(texto) != texto.size() || !archivo.commit()) {
    plataforma::RegistrarDetalleTecnico(donde, ruta + QStringLiteral(": ") + archivo.errorString());
    return false;
  }
  return true;
}

// The state of a closed year's file as one line of its record, or empty
// when `ruta` is not a regular file (a link is not followed) or cannot be
// read.
QByteArray EstadoGestion(const QString& ruta) {
  constexpr int kLargoCabecera = 100;
  // O_NOFOLLOW makes the open fail on a final symbolic link, so a link never yields a state.
  // O_NONBLOCK keeps a FIFO from holding the open.
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  if (fd < 0) return {};
  struct stat datos {};
  QByteArray cabecera(kLargoCabecera, '\0');
  // A file shorter than 100 bytes fails the full read and gives an empty state.
  const bool tomado = ::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode) &&
                      ::pread(fd, cabecera.data(), kLargoCabecera, 0) == kLargoCabecera;
  ::close(fd);
  if (!tomado) return {};
  // Five space-separated fields. The change time is written in nanoseconds: 1 s and 5 ns gives
  // 1000000005.
  return QByteArray::number(quint64(datos.st_dev)) + ' ' + QByteArray::number(quint64(datos.st_ino)) + ' ' +
         QByteArray::number(qint64(datos.st_size)) + ' ' +
         QByteArray::number(qint64(datos.st_mtim.tv_sec) * 1000000000 + datos.st_mtim.tv_nsec) + ' ' + cabecera.toHex();
}

// The file's place on the disk: the first two fields of a line.
QByteArray LugarGestion(const QByteArray& linea) { return linea.split(' ').mid(0, 2).join(' '); }

// Only lines with exactly four spaces (five fields) are kept, which also drops the empty piece
// after the final newline.
QList<QByteArray> LeerRegistroGestiones() {
  QList<QByteArray> lineas;
  QFile archivo(RutaRegistroGestiones());
  if (archivo.size() > kTamanoMaximoRegistro || !archivo.open(QIODevice::ReadOnly)) return lineas;
  for (const QByteArray& linea : archivo.readAll().split('\n'))
    if (linea.count(' ') == 4) lineas.append(linea);
  return lineas;
}

}  // namespace

QString RutaRegistroGestiones() { return plataforma::RutaAplicacion(QStringLiteral("bdGestiones.reg")); }

bool RegistrarGestionPropia(const QString& ruta) {
  const QByteArray estado = EstadoGestion(ruta);
  if (estado.isEmpty()) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("RegistrarGestionPropia"),
                                        ruta + QStringLiteral(": no es un archivo regular que se pueda leer"));
    return false;
  }
  QList<QByteArray> lineas = LeerRegistroGestiones();
  const QByteArray lugar = LugarGestion(estado);
  // A line with the same device and inode is removed first, so recording a file again replaces its
  // line rather than adding a second.
  lineas.removeIf([&](const QByteArray& linea) { return LugarGestion(linea) == lugar; });
  // The newest entry goes last, so the trimming that follows drops the oldest ones.
  lineas.append(estado);
  while (lineas.size() > kMaxGestionesRegistradas) lineas.removeFirst();
  return EscribirRegistro(RutaRegistroGestiones(), lineas.join('\n') + '\n', QStringLiteral("RegistrarGestionPropia"));
}

bool EsGestionPropia(const QString& ruta) {
  const QByteArray estado = EstadoGestion(ruta);
  // The whole line must match, so any change in size, change time or header bytes misses.
  return !estado.isEmpty() && LeerRegistroGestiones().contains(estado);
}

QString RutaRegistroCopias() { return plataforma::RutaAplicacion(QStringLiteral("bdCopias.reg")); }

bool RegistrarCopiaPropia(qint64 largo, const QByteArray& huella) {
  // Bad input is refused before the record is read or written.
  if (largo <= 0 || huella.size() != kLargoHuella) return false;
  QList<CopiaRegistrada> copias = LeerRegistro();
  copias.append({largo, huella});
  while (copias.size() > kMaxCopiasRegistradas) copias.removeFirst();
  // The record is rebuilt from the parsed entries, so malformed lines in the old file vanish on
  // rewrite. The same backup registered twice keeps two lines.
  QByteArray texto;
  for (const CopiaRegistrada& copia : copias)
    texto += QByteArray::number(copia.largo) + ' ' + copia.huella.toHex() + '\n';
  return EscribirRegistro(RutaRegistroCopias(), texto, QStringLiteral("RegistrarCopiaPropia"));
}

bool EsCopiaPropia(const QString& ruta) {
  // O_NONBLOCK: a FIFO under the chosen name does not hold the reading.
  const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat datos {};
  // Empty files and anything but a regular file are refused before the record is read.
  if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode) || datos.st_size <= 0) {
    ::close(fd);
    return false;
  }
  QList<QByteArray> candidatas;
  for (const CopiaRegistrada& copia : LeerRegistro())
    if (copia.largo == qint64(datos.st_size)) candidatas.append(copia.huella);
  // With no record of this length the file is never read. sodium_init must succeed before any
  // hashing.
  if (candidatas.isEmpty() || sodium_init() < 0) {
    ::close(fd);
    return false;
  }
  crypto_hash_sha256_state estado;
  crypto_hash_sha256_init(&estado);
  QByteArray bloque(int(kBloqueHuella), Qt::Uninitialized);
  qint64 leidos = 0;
  bool bien = true;
  for (;;) {
    const ssize_t n = ::read(fd, bloque.data(), size_t(bloque.size()));
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bien = false;
      break;
    }
    if (n == 0) break;
    crypto_hash_sha256_update(&estado, reinterpret_cast<const unsigned char*>(bloque.constData()),
                              static_cast<unsigned long long>(n));
    leidos += n;
    AvisarAvance();
  }
  ::close(fd);
  // The bytes read must equal the size fstat gave, so a file that grew or shrank while being read
  // fails.
  if (!bien || leidos != qint64(datos.st_size)) return false;
  QByteArray huella(kLargoHuella, '\0');
  crypto_hash_sha256_final(&estado, reinterpret_cast<unsigned char*>(huella.data()));
  return candidatas.contains(huella);
}
