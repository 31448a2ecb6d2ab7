#include "datos/BackUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <mutex>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "datos/ArchivoBase.h"
#include "datos/AvisoAvance.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/ConexionRetenida.h"
#include "datos/Globales.h"
#include "datos/RestosCopias.h"
#include "datos/RevisionCompleta.h"
#include "plataforma/Mensajes.h"
#include "plataforma/TextosError.h"

namespace {

constexpr qint64 kBloqueCopia = 4 * 1024 * 1024;
// What the kernel copies at once between two files (copy_file_range),
// between two repaints of a long copy.
constexpr size_t kTramoCopia = 32 * 1024 * 1024;

QString NombreTemporal(const QString& destino) { return RutaEnCurso(destino, kSufijoCopiaEnCurso); }

bool ConexionAbiertaSobre(const QString& archivo) {
  const QString abierto = QFileInfo(ArchivoConexion(ConexionActiva)).canonicalFilePath();
  return !abierto.isEmpty() && abierto == QFileInfo(archivo).canonicalFilePath();
}

QString Nativa(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

// A failed copy: the sentence for the user, the system's text to the log.
bool FallarCopia(QString* error, const QString& plantilla, const QString& ruta, int numero) {
  plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarArchivo"),
                                      ruta + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
  if (error) *error = plantilla.arg(Nativa(ruta), plataforma::TextoErrorSistema(numero));
  return false;
}

// Where a copy between two descriptors failed, with errno.
struct FallaDescriptor {
  bool lectura = false;
  int numero = 0;
};

// Copies the whole of `entrada` onto `salida` from their beginnings, by
// offsets of its own (the descriptors' positions are not used, so that two
// copies may read one descriptor at the same time), and flushes `salida`.
// The kernel copies where it can, a buffer otherwise. `avance` is told how
// far the copy got after each part. False with the failure in `falla`.
bool CopiarDesdeInicio(int entrada, int salida, const std::function<void(off_t)>& avance, FallaDescriptor* falla) {
  auto fallar = [falla](bool lectura) {
    *falla = {lectura, errno};
    return false;
  };
  loff_t desde = 0;
  loff_t hacia = 0;
  bool nucleo = true;
  while (nucleo) {
    const ssize_t copiado = ::copy_file_range(entrada, &desde, salida, &hacia, kTramoCopia, 0);
    if (copiado < 0) {
      if (errno == EINTR) continue;
      if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL || errno == EPERM) {
        nucleo = false;
        break;
      }
      return fallar(false);
    }
    if (copiado == 0) break;
    avance(off_t(hacia));
  }
  if (!nucleo) {
    QByteArray bloque(int(kBloqueCopia), Qt::Uninitialized);
    for (;;) {
      const ssize_t leido = ::pread(entrada, bloque.data(), size_t(bloque.size()), desde);
      if (leido < 0) {
        if (errno == EINTR) continue;
        return fallar(true);
      }
      if (leido == 0) break;
      for (ssize_t escrito = 0; escrito < leido;) {
        const ssize_t n = ::pwrite(salida, bloque.constData() + escrito, size_t(leido - escrito), hacia + escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fallar(false);
        escrito += n;
      }
      desde += leido;
      hacia += leido;
      avance(off_t(hacia));
    }
  }
  if (!SincronizarDescriptor(salida)) return fallar(false);
  return true;
}

// Whether the two open files hold the same bytes from `desde` up to `hasta`;
// with `huella`, the bytes of `b` are added to that hash on the way.
bool MismoTramo(int a, int b, off_t desde, off_t hasta, HashContenido* huella = nullptr) {
  QByteArray bloqueA(int(kBloqueCopia), Qt::Uninitialized);
  QByteArray bloqueB(int(kBloqueCopia), Qt::Uninitialized);
  while (desde < hasta) {
    const size_t pedido = size_t(std::min<off_t>(hasta - desde, off_t(bloqueA.size())));
    const ssize_t leidoA = ::pread(a, bloqueA.data(), pedido, desde);
    if (leidoA < 0 && errno == EINTR) continue;
    if (leidoA <= 0) return false;
    ssize_t leidoB = 0;
    while (leidoB < leidoA) {
      const ssize_t n = ::pread(b, bloqueB.data() + leidoB, size_t(leidoA - leidoB), desde + leidoB);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      leidoB += n;
    }
    if (std::memcmp(bloqueA.constData(), bloqueB.constData(), size_t(leidoA)) != 0) return false;
    if (huella) huella->Agregar(bloqueB.constData(), leidoA);
    desde += leidoA;
  }
  return true;
}

// The comparison of a copy with its source, part by part right behind the
// copy, on a thread of its own: the parts already written are compared
// while the next ones are copied and while the copy is flushed, so the
// comparison ends shortly after the copy instead of reading both files
// again once it is done. With `conHuella`, the copy's bytes, read for the
// comparison, are hashed (HashContenido) in the same pass; the hash costs about
// as much as the copy, so a copy whose hash nobody keeps goes without it.
class ComparacionSeguida {
 public:
  ComparacionSeguida(int origen, int copia, bool conHuella) : origen_(origen), copia_(copia), conHuella_(conHuella) {
    hilo_ = std::thread([this] { Comparar(); });
  }
  ~ComparacionSeguida() { Terminar(); }

  // The copy has reached `hasta` bytes.
  void Avanzar(off_t hasta) {
    {
      std::lock_guard<std::mutex> cierre(mutex_);
      escrito_ = hasta;
    }
    aviso_.notify_one();
  }

  // The copy is over (whole or not); waits for the comparison. True when
  // the two files have the same size and the same bytes.
  bool Terminar() {
    if (hilo_.joinable()) {
      {
        std::lock_guard<std::mutex> cierre(mutex_);
        fin_ = true;
      }
      aviso_.notify_one();
      hilo_.join();
    }
    struct stat da {
    }, db{};
    return igual_ && ::fstat(origen_, &da) == 0 && ::fstat(copia_, &db) == 0 && da.st_size == db.st_size &&
           comparado_ == da.st_size;
  }

  // The hash of the copy's bytes, once Terminar found it equal to its
  // source.
  QByteArray Huella() { return huella_.Final(); }

 private:
  void Comparar() {
    for (;;) {
      off_t hasta = 0;
      bool fin = false;
      {
        std::unique_lock<std::mutex> cierre(mutex_);
        aviso_.wait(cierre, [this] { return fin_ || escrito_ > comparado_; });
        hasta = escrito_;
        fin = fin_;
      }
      if (hasta > comparado_) {
        if (!MismoTramo(origen_, copia_, comparado_, hasta, conHuella_ ? &huella_ : nullptr)) {
          igual_ = false;
          return;
        }
        comparado_ = hasta;
      } else if (fin) {
        return;
      }
    }
  }

  const int origen_;
  const int copia_;
  const bool conHuella_;
  std::mutex mutex_;
  std::condition_variable aviso_;
  off_t escrito_ = 0;
  bool fin_ = false;
  // Written by the comparing thread only, read after it has ended.
  off_t comparado_ = 0;
  bool igual_ = true;
  HashContenido huella_;
  std::thread hilo_;
};

// The warning of a compaction that did not take place.
bool FallarCompactacion(const QString& archivo, const QString& motivo, const QString& detalle) {
  if (!detalle.isEmpty())
    plataforma::RegistrarDetalleTecnico(QStringLiteral("CompactarBase"), archivo + QStringLiteral(": ") + detalle);
  MostrarAdvertencia(QStringLiteral("No se pudo compactar la base de datos %1.\r\r").arg(Nativa(archivo)) + motivo);
  return false;
}

}  // namespace

bool CopiarArchivoSinAvisos(const QString& origen, const QString& destino, QString* error) {
  const QString leer = QStringLiteral("No se pudo leer el archivo %1. %2");
  const QString escribir = QStringLiteral("No se pudo escribir en %1. %2");
  // A database with a transaction left by a crash, or with committed data
  // still in its log, is settled before it is copied: the copy of the file
  // alone would be half a transaction.
  if (TipoEnDisco(origen) == TipoRuta::Regular && HayCambiosPendientes(origen)) {
    int codigo = SQLITE_OK;
    QString detalle;
    if (!AsentarBase(origen, &codigo, &detalle)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarArchivo"), origen + QStringLiteral(": ") + detalle);
      if (error) *error = leer.arg(Nativa(origen), plataforma::TextoErrorSqlite(codigo));
      return false;
    }
  }
  // O_NONBLOCK: a FIFO named as the source does not hold the copy waiting.
  const int entrada = ::open(QFile::encodeName(origen).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (entrada < 0) return FallarCopia(error, leer, origen, errno);
  struct stat datos {};
  if (::fstat(entrada, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    ::close(entrada);
    plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarArchivo"),
                                        origen + QStringLiteral(": no es un archivo regular"));
    if (error) *error = QStringLiteral("No se pudo leer el archivo %1. No es un archivo de datos.").arg(Nativa(origen));
    return false;
  }
  ::fcntl(entrada, F_SETFL, ::fcntl(entrada, F_GETFL) & ~O_NONBLOCK);

  // The copy is written under a scratch name beside the destination (one of
  // the program's own, left by an earlier failed copy, is removed first) and
  // takes the destination's name only once whole and on the disk.
  const QString temporal = NombreTemporal(destino);
  // Outside the program's folders the start finds it by the record.
  RestoAnotado anotado(temporal);
  QFile::remove(temporal);
  const int salida = ::open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (salida < 0) {
    const int numero = errno;
    ::close(entrada);
    return FallarCopia(error, escribir, destino, numero);
  }
  auto abandonar = [&](const QString& plantilla, const QString& ruta, int numero) {
    ::close(entrada);
    ::close(salida);
    QFile::remove(temporal);
    return FallarCopia(error, plantilla, ruta, numero);
  };
  // A long copy lets the interface repaint between its parts.
  FallaDescriptor fallo;
  if (!CopiarDesdeInicio(
          entrada, salida, [](off_t) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
          &fallo)) {
    return fallo.lectura ? abandonar(leer, origen, fallo.numero) : abandonar(escribir, destino, fallo.numero);
  }
  ::close(entrada);
  if (::close(salida) != 0) {
    const int numero = errno;
    QFile::remove(temporal);
    return FallarCopia(error, escribir, destino, numero);
  }
  QString motivo;
  if (!ReemplazarArchivo(temporal, destino, &motivo)) {
    QFile::remove(temporal);
    if (error) *error = QStringLiteral("No se pudo reemplazar %1. %2").arg(Nativa(destino), motivo);
    return false;
  }
  return true;
}

ResultadoCopiaBase CopiarBaseComprobada(const QString& origen, const QString& destino, QString* error,
                                        EstadoArchivoBase* estado, int* codigo, QByteArray* huella,
                                        const QString& gemela) {
  const QString leer = QStringLiteral("No se pudo leer el archivo %1. %2");
  const QString escribir = QStringLiteral("No se pudo escribir en %1. %2");
  auto danada = [&](EstadoArchivoBase e, int c, const QString& detalle) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarBaseComprobada"),
                                        origen + QStringLiteral(": ") + detalle);
    if (estado) *estado = e;
    if (codigo) *codigo = c;
    return ResultadoCopiaBase::Danada;
  };
  if (estado) *estado = EstadoArchivoBase::Sano;
  if (codigo) *codigo = SQLITE_OK;
  QString detalle;
  int numero = SQLITE_OK;
  // The source is held unchanged from before the copies until their
  // comparison is done; the held descriptor is the one the copies read.
  LecturaRetenida lectura(origen);
  const EstadoArchivoBase abierta = lectura.Estado(&detalle, &numero);
  if (abierta == EstadoArchivoBase::Danado) {
    NotarDanoBase(origen);
    return danada(abierta, numero, detalle);
  }
  if (abierta != EstadoArchivoBase::Sano || lectura.Descriptor() < 0) {
    if (estado) *estado = abierta == EstadoArchivoBase::Sano ? EstadoArchivoBase::Inaccesible : abierta;
    if (codigo) *codigo = numero;
    plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarBaseComprobada"),
                                        origen + QStringLiteral(": ") + detalle);
    if (error) {
      *error =
          leer.arg(Nativa(origen), abierta == EstadoArchivoBase::Inexistente
                                       ? plataforma::TextoErrorSistema(ENOENT)
                                       : plataforma::TextoErrorSqlite(numero == SQLITE_OK ? SQLITE_CANTOPEN : numero));
    }
    return ResultadoCopiaBase::NoCopiada;
  }
  const int entrada = lectura.Descriptor();
  HuellaArchivo antes;
  const bool conHuella = TomarHuella(origen, entrada, &antes);

  // One copy per destination, each written on a thread of its own and
  // compared with the held source, part by part as it is written, on
  // another; this thread tells the interface that the work goes on.
  struct Copia {
    QString ruta;
    int salida = -1;
    FallaDescriptor fallo;
    bool copiada = false;
    bool igual = false;
    std::unique_ptr<ComparacionSeguida> comparacion;
    std::thread hilo;
  };
  std::vector<std::unique_ptr<Copia>> copias;
  for (const QString& ruta : {destino, gemela}) {
    if (ruta.isEmpty()) continue;
    BorrarArchivoTemporal(ruta);
    auto copia = std::make_unique<Copia>();
    copia->ruta = ruta;
    copia->salida = ::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (copia->salida < 0) {
      const int numero = errno;
      for (const auto& otra : copias) ::close(otra->salida);
      errno = numero;
      FallarCopia(error, escribir, ruta, numero);
      return ResultadoCopiaBase::NoCopiada;
    }
    copias.push_back(std::move(copia));
  }
  std::atomic<int> enCurso = int(copias.size());
  for (size_t i = 0; i < copias.size(); ++i) {
    Copia* c = copias[i].get();
    c->comparacion = std::make_unique<ComparacionSeguida>(entrada, c->salida, i == 0 && huella != nullptr);
    c->hilo = std::thread([c, entrada, &enCurso] {
      c->copiada = CopiarDesdeInicio(
          entrada, c->salida, [c](off_t hasta) { c->comparacion->Avanzar(hasta); }, &c->fallo);
      if (!c->copiada && c->fallo.numero == 0) c->fallo = {true, errno};
      --enCurso;
    });
  }
  while (enCurso > 0) {
    AvisarAvance();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (const auto& c : copias) {
    c->hilo.join();
    if (c->copiada) {
      struct stat datos {};
      if (::fstat(c->salida, &datos) == 0) c->comparacion->Avanzar(datos.st_size);
    }
    c->igual = c->comparacion->Terminar();
  }
  std::optional<ResultadoCopiaBase> fallida;
  for (const auto& c : copias) {
    const bool cerrada = ::close(c->salida) == 0;
    if (fallida) continue;
    if (!c->copiada) {
      FallarCopia(error, c->fallo.lectura ? leer : escribir, c->fallo.lectura ? origen : c->ruta, c->fallo.numero);
      fallida = ResultadoCopiaBase::NoCopiada;
    } else if (!cerrada) {
      FallarCopia(error, escribir, c->ruta, errno);
      fallida = ResultadoCopiaBase::NoCopiada;
    } else if (!c->igual) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarBaseComprobada"),
                                          c->ruta + QStringLiteral(": la copia no es igual al original"));
      if (estado) *estado = EstadoArchivoBase::Danado;
      fallida = ResultadoCopiaBase::Distinta;
    }
  }
  if (fallida) return *fallida;
  // The copy checked whole on its own bytes, every time. Equal to the held
  // source, what it shows of itself it shows of the source, and of the
  // twin copy equal to the same source, too.
  const EstadoArchivoBase probada = RevisarArchivoEscrito(destino, &detalle, &numero);
  if (probada == EstadoArchivoBase::Danado) {
    NotarDanoBase(origen);
    return danada(probada, numero, detalle);
  }
  if (probada != EstadoArchivoBase::Sano) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("CopiarBaseComprobada"),
                                        destino + QStringLiteral(": ") + detalle);
    if (estado) *estado = probada;
    if (codigo) *codigo = numero;
    if (error) {
      *error = leer.arg(Nativa(destino),
                        plataforma::TextoErrorSqlite(numero == SQLITE_OK ? SQLITE_CANTOPEN : numero));
    }
    return ResultadoCopiaBase::NoCopiada;
  }
  // The source, held unchanged all along, holds the bytes just checked.
  HuellaArchivo despues;
  if (conHuella && TomarHuella(origen, entrada, &despues)) RecordarProbada(antes, despues, Revision::Completa);
  if (huella) *huella = copias.front()->comparacion->Huella();
  return ResultadoCopiaBase::Hecha;
}

bool CopiarArchivo(const QString& origen, const QString& destino) {
  if (TipoEnDisco(destino) != TipoRuta::Inexistente) {
    const QString pregunta = QStringLiteral("El archivo %1 ya existe.\r\r¿Desea reemplazarlo?").arg(Nativa(destino));
    if (!PreguntarUsuario(pregunta, QStringLiteral("Que"))) {
      return false;
    }
  }
  QString error;
  if (!CopiarArchivoSinAvisos(origen, destino, &error)) {
    MostrarError(QStringLiteral("No se pudo copiar el archivo.\r\r") + error);
    return false;
  }
  return true;
}

bool CompactarBase(const QString& archivo, const QString& temporal) {
  // A scratch file left by an earlier failed run goes first.
  if (TipoEnDisco(temporal) != TipoRuta::Inexistente) {
    BorrarArchivoTemporal(temporal);
    if (TipoEnDisco(temporal) != TipoRuta::Inexistente) {
      return FallarCompactacion(
          archivo, QStringLiteral("No se pudo eliminar el archivo temporal %1.").arg(Nativa(temporal)), QString());
    }
  }
  if (ConexionAbiertaSobre(archivo)) {
    return FallarCompactacion(archivo, QStringLiteral("La base de datos está abierta y no se puede compactar."),
                              QString());
  }
  // The damage test also settles a transaction left by a crash.
  QString detalle;
  int codigo = SQLITE_OK;
  switch (ProbarArchivoBase(archivo, &detalle, true, &codigo)) {
    case EstadoArchivoBase::Sano:
      break;
    case EstadoArchivoBase::Inexistente:
      return FallarCompactacion(archivo, plataforma::TextoErrorSistema(ENOENT), detalle);
    case EstadoArchivoBase::Danado:
      return FallarCompactacion(archivo, plataforma::TextoErrorSqlite(SQLITE_CORRUPT), detalle);
    case EstadoArchivoBase::Bloqueado:
      return FallarCompactacion(archivo, plataforma::TextoErrorSqlite(SQLITE_BUSY), detalle);
    case EstadoArchivoBase::Inaccesible:
      return FallarCompactacion(archivo, plataforma::TextoErrorSqlite(codigo == SQLITE_OK ? SQLITE_CANTOPEN : codigo),
                                detalle);
  }

  const QString nombre = QStringLiteral("talvo_compactar");
  bool compactada = false;
  QString motivo;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(archivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    if (!AbrirSqlite(db)) {
      detalle = db.lastError().text();
      motivo = plataforma::TextoErrorBase(db.lastError());
    } else {
      // A long compaction says, between its steps, that it goes on: the
      // connection tells AvisarAvance as every one does.
      QSqlQuery q(db);
      if (q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        q.addBindValue(temporal);
        compactada = q.exec();
      }
      if (!compactada) {
        detalle = q.lastError().text();
        motivo = plataforma::TextoErrorBase(q.lastError());
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);

  // The compacted copy must be whole before it takes the file's place.
  if (compactada && ProbarArchivoBase(temporal, &detalle) != EstadoArchivoBase::Sano) {
    compactada = false;
    motivo = plataforma::TextoErrorSqlite(SQLITE_CORRUPT);
  }
  if (!compactada) {
    BorrarArchivoTemporal(temporal);
    return FallarCompactacion(archivo, motivo, detalle);
  }
  if (!ReemplazarArchivo(temporal, archivo, &motivo)) {
    BorrarArchivoTemporal(temporal);
    return FallarCompactacion(
        archivo, QStringLiteral("No se pudo reemplazar la base de datos por su copia compactada. ") + motivo,
        QString());
  }
  return true;
}

QString MotivoBaseViva(EstadoArchivoBase estado, int codigo) {
  switch (estado) {
    case EstadoArchivoBase::Inexistente:
      return QStringLiteral("No se encontró la base de datos del Sistema TALVO.");
    case EstadoArchivoBase::Danado:
      return QStringLiteral("La base de datos del Sistema TALVO está dañada.");
    default:
      return plataforma::TextoErrorSqlite(codigo);
  }
}

bool RespaldarBaseViva(QString* motivo, bool* vivaDanada) {
  // Copied beside the old restore copy under a temporary name, which takes
  // its place only once complete, equal to the held live file and checked
  // whole: a failed copy or a damaged live file leaves the old one intact.
  if (vivaDanada) *vivaDanada = false;
  const QString temporal = NombreTemporal(RutaBaseRespaldo());
  EstadoArchivoBase estado = EstadoArchivoBase::Sano;
  int codigo = SQLITE_OK;
  bool hecho = false;
  switch (CopiarBaseComprobada(RutaBaseLocal(), temporal, motivo, &estado, &codigo)) {
    case ResultadoCopiaBase::Hecha: {
      QString error;
      hecho = ReemplazarArchivo(temporal, RutaBaseRespaldo(), &error);
      if (!hecho) *motivo = QStringLiteral("No se pudo reemplazar %1. %2").arg(Nativa(RutaBaseRespaldo()), error);
      break;
    }
    case ResultadoCopiaBase::NoCopiada:
      // The live file itself could not be read: why, in its own words.
      if (estado != EstadoArchivoBase::Sano) *motivo = MotivoBaseViva(estado, codigo);
      if (vivaDanada) *vivaDanada = estado == EstadoArchivoBase::Danado;
      break;
    case ResultadoCopiaBase::Danada:
      *motivo = MotivoBaseViva(estado, codigo);
      if (vivaDanada) *vivaDanada = true;
      break;
    case ResultadoCopiaBase::Distinta:
      *motivo = QStringLiteral("La copia escrita no es igual a la base de datos.");
      break;
  }
  if (!hecho) BorrarArchivoTemporal(temporal);
  return hecho;
}
