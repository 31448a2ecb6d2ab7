/*
 * Keeps a file's state (device, inode, size, change time in nanoseconds and its first 100 bytes)
 * and uses it three ways: a table of files checked in this run, keyed by device and inode and
 * guarded by one mutex; a one-line clean-exit marker holding the live database's state; and two
 * line records on disk, one of closed years' files' states and one of backup lengths and hashes.
 * Every state comes from TomarHuella. Every record is rewritten whole through
 * EscribirArchivoCompleto. Readers skip any line they cannot parse rather than failing the whole
 * record.
 */
#include "datos/ArchivosRevisados.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QMutex>
#include <ctime>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

namespace {

// The length of an SQLite header; a stored state whose header decodes to any other length is
// rejected.
constexpr int kLargoCabecera = 100;
// The hash length HashContenido produces, and the only one a backup line or RegistrarCopiaPropia
// accepts.
constexpr int kLargoHash = 32;
// A record far larger than its most lines is not ours to read.
constexpr qint64 kTamanoMaximoRegistro = 64 * 1024;

const QString kArchivoCierreLimpio = QStringLiteral("bdTalvoDis.cierre");
// The "2" belongs to the fixed prefix, so a marker that begins any other way never counts as a
// clean exit.
const QByteArray kCabeceraCierreLimpio = QByteArrayLiteral("talvo-cierre-limpio 2 ");

using Lugar = QPair<quint64, quint64>;

// A state seen equal before and after a check, with how much of the file that check covered.
struct Probada {
  HuellaArchivo huella;
  Revision nivel = Revision::Paginas;
};

QMutex& MutexProbadas() {
  static QMutex mutex;
  return mutex;
}
QHash<Lugar, Probada>& Probadas() {
  static QHash<Lugar, Probada> probadas;
  return probadas;
}

// Wall-clock time, so that it compares with the file system's st_mtim stamps that
// HuellaArchivo::cambioNs holds.
qint64 AhoraNs() {
  timespec ahora{};
  ::clock_gettime(CLOCK_REALTIME, &ahora);
  return qint64(ahora.tv_sec) * 1000000000 + ahora.tv_nsec;
}

// A record written whole under a scratch name and renamed into place; a
// failure goes to the log under `donde`.
bool EscribirRegistro(const QString& ruta, const QByteArray& texto, const QString& donde) {
  QString error;
  if (EscribirArchivoCompleto(ruta, texto, &error)) return true;
  plataforma::RegistrarDetalleTecnico(donde, ruta + QStringLiteral(": ") + error);
  return false;
}

// The lines of a record of ours, or none when it is missing, not a regular
// file or too large to be one.
QList<QByteArray> LeerLineas(const QString& ruta) {
  // Asked before opening, so a FIFO at the path is never opened.
  if (TipoEnDisco(ruta) != TipoRuta::Regular) return {};
  QFile archivo(ruta);
  // The size is tested before opening and the read is capped as well, so a file that grows in
  // between still yields at most 64 KiB.
  if (archivo.size() > kTamanoMaximoRegistro || !archivo.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> lineas;
  for (const QByteArray& linea : archivo.read(kTamanoMaximoRegistro).split('\n')) {
    if (!linea.trimmed().isEmpty()) lineas.append(linea.trimmed());
  }
  return lineas;
}

struct CopiaRegistrada {
  qint64 largo = 0;
  QByteArray huella;
};

// Each line must be "<length> <hex>" with a positive length and a 32-byte hash; any other line is
// dropped silently.
QList<CopiaRegistrada> LeerRegistroCopias() {
  QList<CopiaRegistrada> copias;
  for (const QByteArray& linea : LeerLineas(RutaRegistroCopias())) {
    const QList<QByteArray> partes = linea.split(' ');
    if (partes.size() != 2) continue;
    bool ok = false;
    const qint64 largo = partes[0].toLongLong(&ok);
    const QByteArray huella = QByteArray::fromHex(partes[1]);
    if (ok && largo > 0 && huella.size() == kLargoHash) copias.append({largo, huella});
  }
  return copias;
}

QList<HuellaArchivo> LeerRegistroGestiones() {
  QList<HuellaArchivo> huellas;
  for (const QByteArray& linea : LeerLineas(RutaRegistroGestiones())) {
    HuellaArchivo huella;
    if (HuellaArchivo::DesdeTexto(linea, &huella)) huellas.append(huella);
  }
  return huellas;
}

}  // namespace

// ---- The state of a file -----------------------------------------------------------------------

QByteArray HuellaArchivo::Texto() const {
  // For example dispositivo 2049, nodo 17, tamano 4096 and cambioNs 5000000001 give "2049 17 4096
  // 5000000001 " followed by 200 hex digits.
  return QByteArray::number(dispositivo) + ' ' + QByteArray::number(nodo) + ' ' + QByteArray::number(tamano) + ' ' +
         QByteArray::number(cambioNs) + ' ' + cabecera.toHex();
}

// `huella` is written only on success; there must be exactly five fields, four numbers and a hex
// header of 100 bytes.
bool HuellaArchivo::DesdeTexto(const QByteArray& linea, HuellaArchivo* huella) {
  const QList<QByteArray> partes = linea.trimmed().split(' ');
  if (partes.size() != 5) return false;
  bool ok[4] = {};
  HuellaArchivo h;
  h.dispositivo = partes[0].toULongLong(&ok[0]);
  h.nodo = partes[1].toULongLong(&ok[1]);
  h.tamano = partes[2].toLongLong(&ok[2]);
  h.cambioNs = partes[3].toLongLong(&ok[3]);
  h.cabecera = QByteArray::fromHex(partes[4]);
  if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || h.cabecera.size() != kLargoCabecera) return false;
  *huella = h;
  return true;
}

// fstat describes the file actually open rather than whatever the path names now. pread at offset
// 0 leaves the caller's file offset where it was. A file shorter than 100 bytes has no state.
bool TomarHuella(const QString& ruta, int descriptor, HuellaArchivo* huella) {
  struct stat datos {};
  if (descriptor < 0 || ::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode) || HayCambiosPendientes(ruta)) {
    return false;
  }
  QByteArray cabecera(kLargoCabecera, '\0');
  if (::pread(descriptor, cabecera.data(), kLargoCabecera, 0) != kLargoCabecera) return false;
  *huella = {quint64(datos.st_dev), quint64(datos.st_ino), qint64(datos.st_size),
             qint64(datos.st_mtim.tv_sec) * 1000000000 + datos.st_mtim.tv_nsec, cabecera};
  return true;
}

bool TomarHuella(const QString& ruta, HuellaArchivo* huella) {
  // O_NONBLOCK keeps a FIFO from blocking the open, and O_NOFOLLOW makes a link fail. Anything
  // else that opens is then refused by the S_ISREG test.
  const int descriptor =
      ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  const bool tomada = TomarHuella(ruta, descriptor, huella);
  if (descriptor >= 0) ::close(descriptor);
  return tomada;
}

bool HuellaAsentada(const HuellaArchivo& huella) {
  // A change at 10000000000 ns (whole seconds) gets the 2 s margin and is settled only after
  // 12000000000 ns. A change at 10000500000 ns gets 20 ms.
  return huella.cambioNs + MargenDeTiempo(huella.cambioNs) < AhoraNs();
}

// ---- Checked in this run ----------------------------------------------------------------------

void RecordarProbada(const HuellaArchivo& antes, const HuellaArchivo& despues, Revision nivel) {
  QMutexLocker cierre(&MutexProbadas());
  const Lugar lugar{antes.dispositivo, antes.nodo};
  // Anything short of an unchanged, settled state removes the entry, so a stale entry can never
  // vouch for a file.
  if (despues == antes && HuellaAsentada(despues)) {
    Probadas().insert(lugar, {despues, nivel});
  } else {
    Probadas().remove(lugar);
  }
}

void RecordarProbada(const QString& ruta, const HuellaArchivo& antes, Revision nivel) {
  HuellaArchivo ahora;
  // An empty state never equals a taken one, whose header has 100 bytes, so the entry for `antes`
  // is removed.
  if (!TomarHuella(ruta, &ahora)) ahora = HuellaArchivo();
  RecordarProbada(antes, ahora, nivel);
}

void RecordarProbada(const QString& ruta, Revision nivel) {
  HuellaArchivo huella;
  // Without a state nothing is recorded, and nothing is removed either.
  if (TomarHuella(ruta, &huella)) RecordarProbada(ruta, huella, nivel);
}

bool ProbadaSinCambios(const QString& ruta, Revision nivel) {
  HuellaArchivo huella;
  if (!TomarHuella(ruta, &huella)) return false;
  QMutexLocker cierre(&MutexProbadas());
  // A Paginas request is met by either level; a Completa request only by an entry recorded as
  // Completa.
  const auto hallada = Probadas().constFind({huella.dispositivo, huella.nodo});
  return hallada != Probadas().constEnd() && hallada->huella == huella &&
         (nivel == Revision::Paginas || hallada->nivel == Revision::Completa);
}

void OlvidarProbada(const QString& ruta) {
  HuellaArchivo huella;
  // With no state there is no key to remove by; ProbadaSinCambios fails on such a file anyway.
  if (!TomarHuella(ruta, &huella)) return;
  QMutexLocker cierre(&MutexProbadas());
  Probadas().remove({huella.dispositivo, huella.nodo});
}

void OlvidarProbadas() {
  QMutexLocker cierre(&MutexProbadas());
  Probadas().clear();
}

// ---- The clean exit ---------------------------------------------------------------------------

void RegistrarCierreLimpio() {
  const QString marca = plataforma::RutaAplicacion(kArchivoCierreLimpio);
  HuellaArchivo huella;
  // The marker is written only when the live file was checked in full this run and is unchanged.
  // In every other case, including a failed write, it is removed, so an old marker never outlives
  // the run.
  if (!ProbadaSinCambios(RutaBaseLocal(), Revision::Completa) || !TomarHuella(RutaBaseLocal(), &huella)) {
    QFile::remove(marca);
    return;
  }
  if (!EscribirRegistro(marca, kCabeceraCierreLimpio + huella.Texto() + '\n',
                        QStringLiteral("RegistrarCierreLimpio"))) {
    QFile::remove(marca);
  }
}

bool CierreLimpioVigente(const QString& ruta) {
  const QList<QByteArray> lineas = LeerLineas(plataforma::RutaAplicacion(kArchivoCierreLimpio));
  HuellaArchivo registrada;
  HuellaArchivo ahora;
  // The marker must hold exactly one line with the prefix, a readable state after it, and that
  // state must equal the file's state now.
  return lineas.size() == 1 && lineas[0].startsWith(kCabeceraCierreLimpio.trimmed()) &&
         HuellaArchivo::DesdeTexto(lineas[0].mid(kCabeceraCierreLimpio.size()), &registrada) &&
         TomarHuella(ruta, &ahora) && ahora == registrada;
}

void DescartarCierreLimpio() { QFile::remove(plataforma::RutaAplicacion(kArchivoCierreLimpio)); }

// ---- Closed years' files ------------------------------------------------------------------------

QString RutaRegistroGestiones() { return plataforma::RutaAplicacion(QStringLiteral("bdGestiones.reg")); }

bool RegistrarGestionPropia(const QString& ruta) {
  HuellaArchivo huella;
  if (!TomarHuella(ruta, &huella)) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("RegistrarGestionPropia"),
                                        ruta + QStringLiteral(": no es un archivo regular que se pueda leer"));
    return false;
  }
  QList<HuellaArchivo> huellas = LeerRegistroGestiones();
  // A file recorded again replaces its earlier line, matched by device and inode. It goes last,
  // and beyond 100 lines the oldest go first: with 100 lines already kept, the new one pushes out
  // the first.
  huellas.removeIf([&](const HuellaArchivo& h) { return h.dispositivo == huella.dispositivo && h.nodo == huella.nodo; });
  huellas.append(huella);
  while (huellas.size() > kMaxGestionesRegistradas) huellas.removeFirst();
  QByteArray texto;
  for (const HuellaArchivo& h : huellas) texto += h.Texto() + '\n';
  return EscribirRegistro(RutaRegistroGestiones(), texto, QStringLiteral("RegistrarGestionPropia"));
}

bool EsGestionPropia(const QString& ruta) {
  HuellaArchivo huella;
  // Every field must match, so a file written since its recording (new time, size or header) is no
  // longer its own.
  return TomarHuella(ruta, &huella) && LeerRegistroGestiones().contains(huella);
}

// ---- The program's own backups ------------------------------------------------------------------

static_assert(sizeof(crypto_generichash_state) <= 384, "HashContenido: estado demasiado grande");

HashContenido::HashContenido() {
  // An unkeyed BLAKE2b state with 32-byte output is built in the object's own buffer, whose size
  // the static_assert above bounds.
  if (sodium_init() < 0) return;
  crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(estado_), nullptr, 0, kLargoHash);
}

// Can be called any number of times; the result depends only on the bytes given, in order.
void HashContenido::Agregar(const char* datos, qint64 largo) {
  crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(estado_),
                            reinterpret_cast<const unsigned char*>(datos), static_cast<unsigned long long>(largo));
}

QByteArray HashContenido::Final() {
  QByteArray huella(kLargoHash, '\0');
  crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(estado_),
                           reinterpret_cast<unsigned char*>(huella.data()), kLargoHash);
  return huella;
}

QString RutaRegistroCopias() { return plataforma::RutaAplicacion(QStringLiteral("bdCopias.reg")); }

bool RegistrarCopiaPropia(qint64 largo, const QByteArray& huella) {
  // Bad input is refused before the record is read. Unlike closed years' files, equal entries are
  // not merged, only capped at the newest 200.
  if (largo <= 0 || huella.size() != kLargoHash) return false;
  QList<CopiaRegistrada> copias = LeerRegistroCopias();
  copias.append({largo, huella});
  while (copias.size() > kMaxCopiasRegistradas) copias.removeFirst();
  QByteArray texto;
  for (const CopiaRegistrada& copia : copias)
    texto += QByteArray::number(copia.largo) + ' ' + copia.huella.toHex() + '\n';
  return EscribirRegistro(RutaRegistroCopias(), texto, QStringLiteral("RegistrarCopiaPropia"));
}

// Reads the record from disk on every call.
bool HayCopiaPropiaDeLargo(qint64 largo) {
  for (const CopiaRegistrada& copia : LeerRegistroCopias())
    if (copia.largo == largo) return true;
  return false;
}

bool EsCopiaPropia(qint64 largo, const QByteArray& huella) {
  for (const CopiaRegistrada& copia : LeerRegistroCopias())
    if (copia.largo == largo && copia.huella == huella) return true;
  return false;
}
