#include "datos/ImagenBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <sqlite3.h>

#include "datos/ArchivoBase.h"
#include "datos/BackUp.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/RestosCopias.h"
#include "datos/Sql.h"
#include "plataforma/Ajustes.h"
#include "plataforma/TextosError.h"

namespace {

std::function<bool(PasoArchivo, const QString&)>& FallaFijada() {
  static std::function<bool(PasoArchivo, const QString&)> falla;
  return falla;
}

bool Fallar(FallaArchivo* falla, PasoArchivo paso, const QString& motivo) {
  if (falla) *falla = {paso, motivo};
  return false;
}

// A step a test has made fail: it ends before it changes anything.
bool FallaProvocada(PasoArchivo paso, const QString& ruta, FallaArchivo* falla) {
  if (!FallaFijada() || !FallaFijada()(paso, ruta)) return false;
  Fallar(falla, paso, QStringLiteral("El sistema no pudo completar este paso."));
  return true;
}

QString Nativa(const QString& ruta) { return QDir::toNativeSeparators(ruta); }

// The free pages an SQLite file counts in its header (bytes 36 to 39, big
// endian); -1 when the header cannot be read.
qint64 PaginasLibres(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray cabecera = f.read(40);
  if (cabecera.size() < 40) return -1;
  return qFromBigEndian<quint32>(cabecera.constData() + 36);
}

// The sentence for an image that failed the damage test.
QString TextoImagenDanada(EstadoArchivoBase estado, int codigo) {
  switch (estado) {
    case EstadoArchivoBase::Inexistente:
      return QStringLiteral("La copia escrita no se encuentra.");
    case EstadoArchivoBase::Danado:
      return QStringLiteral("La copia escrita está dañada.");
    case EstadoArchivoBase::Bloqueado:
      return plataforma::TextoErrorSqlite(SQLITE_BUSY);
    case EstadoArchivoBase::Inaccesible:
    case EstadoArchivoBase::Sano:
      break;
  }
  return plataforma::TextoErrorSqlite(codigo == SQLITE_OK ? SQLITE_CANTOPEN : codigo);
}

}  // namespace

QString NombrePaso(PasoArchivo paso) {
  switch (paso) {
    case PasoArchivo::Copia:
      return QStringLiteral("la copia del archivo");
    case PasoArchivo::Compactacion:
      return QStringLiteral("la compactación de la base de datos");
    case PasoArchivo::Prueba:
      return QStringLiteral("la comprobación de la copia");
    case PasoArchivo::Renombre:
      return QStringLiteral("el reemplazo del archivo");
    case PasoArchivo::Apartado:
      return QStringLiteral("el apartado del archivo");
  }
  return QString();
}

QString TextoFalla(const QString& que, const FallaArchivo& falla, const QString& conservado) {
  const QString cr = QStringLiteral("\r");
  QString texto = que + QStringLiteral(": falló ") + NombrePaso(falla.paso) + QLatin1Char('.');
  if (!falla.motivo.isEmpty()) texto += cr + cr + falla.motivo;
  return texto + cr + cr + conservado;
}

QString RutaImagenTemporal(const QString& destino) { return RutaEnCurso(destino, kSufijoImagenEnCurso); }

int VersionArchivo(const QString& ruta) {
  int version = 0;
  {
    QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
    db.setDatabaseName(ruta);
    if (TipoEnDisco(ruta) == TipoRuta::Regular && AbrirSqlite(db)) {
      try {
        version = ObtenerVersionDatos();
      } catch (const ErrorBaseDatos&) {
        // No facility table: nothing a backup could carry.
      }
    }
  }
  LiberarConexion();
  return version;
}

// ---- The steps ---------------------------------------------------------------------------

bool CopiarPaso(const QString& origen, const QString& destino, FallaArchivo* falla) {
  if (FallaProvocada(PasoArchivo::Copia, destino, falla)) return false;
  QString error;
  if (!CopiarArchivoSinAvisos(origen, destino, &error)) return Fallar(falla, PasoArchivo::Copia, error);
  return true;
}

bool NecesitaCompactacion(const QString& archivo) {
  // Without free pages there is nothing to reclaim; a journal or log beside
  // the file means its header may not be the last word, so it is compacted.
  return !(TipoEnDisco(archivo) == TipoRuta::Regular && !HayCambiosPendientes(archivo) && PaginasLibres(archivo) == 0);
}

bool CompactarPaso(const QString& archivo, FallaArchivo* falla) {
  if (FallaProvocada(PasoArchivo::Compactacion, archivo, falla)) return false;
  if (!NecesitaCompactacion(archivo)) return true;
  // CompactarBase tells its own reason.
  if (!CompactarBase(archivo, RutaCompactacion(archivo))) return Fallar(falla, PasoArchivo::Compactacion, QString());
  return true;
}

namespace {

// What an image must hold once it is known whole: the marker of a backup,
// the data version `version` and, with `gestion` above 0, that year open.
bool ProbarContenidoImagen(const QString& ruta, int version, FallaArchivo* falla, int gestion) {
  QString motivo;
  {
    QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
    db.setDatabaseName(ruta);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!AbrirSqlite(db)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("ProbarImagen"),
                                          ruta + QStringLiteral(": ") + db.lastError().text());
      motivo = plataforma::TextoErrorBase(db.lastError());
    } else {
      try {
        ExisteTabla(ArchivoMarcado::Respaldo);
        const int leida = ObtenerVersionDatos();
        if (leida != version) {
          motivo = QStringLiteral("La copia escrita tiene la versión de datos %1 en lugar de la %2.")
                       .arg(leida)
                       .arg(version);
        } else if (gestion > 0 &&
                   !ValorSql(QStringLiteral("SELECT count(*) FROM TblGestion WHERE GesNro = ? AND GesAct = 1"),
                             {gestion})
                        .toInt()) {
          motivo = QStringLiteral("La copia escrita no tiene abierta la gestión %1.").arg(gestion);
        }
      } catch (const ErrorBaseDatos& e) {
        plataforma::RegistrarDetalleTecnico(QStringLiteral("ProbarImagen"),
                                            ruta + QStringLiteral(": ") + e.DetalleTecnico());
        motivo = QStringLiteral("La copia escrita no es un Back Up del Sistema TALVO.");
      }
    }
  }
  LiberarConexion();
  if (!motivo.isEmpty()) return Fallar(falla, PasoArchivo::Prueba, motivo);
  return true;
}

// The copy of an image, proved whole on the way (CopiarBaseComprobada): a
// source that cannot be read or a copy that cannot be written fails the
// copy; a source that fails the damage test, or a copy that differs from
// it, fails the check of the copy, as the copy's own test would.
// The outcome of CopiarBaseComprobada as the step that failed, if any.
struct CopiaHecha {
  ResultadoCopiaBase resultado = ResultadoCopiaBase::NoCopiada;
  QString error;
  EstadoArchivoBase estado = EstadoArchivoBase::Sano;
  int codigo = SQLITE_OK;
  QString origen_;

  void Hacer(const QString& origen, const QString& temporal, QByteArray* huella = nullptr,
             const QString& gemela = QString()) {
    origen_ = origen;
    resultado = CopiarBaseComprobada(origen, temporal, &error, &estado, &codigo, huella, gemela);
  }
  bool Resultado(FallaArchivo* falla) const {
    switch (resultado) {
      case ResultadoCopiaBase::Hecha:
        return true;
      case ResultadoCopiaBase::NoCopiada:
        return Fallar(falla, PasoArchivo::Copia, error);
      case ResultadoCopiaBase::Danada:
        // The copy equal to its source failed: the source is damaged.
        return Fallar(falla, PasoArchivo::Prueba,
                      estado == EstadoArchivoBase::Danado
                          ? (QFileInfo(origen_).canonicalFilePath() == QFileInfo(RutaBaseLocal()).canonicalFilePath()
                                 ? QStringLiteral("La base de datos del Sistema TALVO está dañada.")
                                 : QStringLiteral("El archivo que se copia está dañado."))
                          : TextoImagenDanada(estado, codigo));
      case ResultadoCopiaBase::Distinta:
        return Fallar(falla, PasoArchivo::Prueba, QStringLiteral("La copia escrita no es igual a su original."));
    }
    return false;
  }
};

bool CopiarImagen(const QString& origen, const QString& temporal, FallaArchivo* falla, QByteArray* huella = nullptr) {
  if (FallaProvocada(PasoArchivo::Copia, temporal, falla)) return false;
  CopiaHecha copia;
  copia.Hacer(origen, temporal, huella);
  return copia.Resultado(falla);
}

// The folder of a safety copy, made when missing.
bool CrearCarpetaDe(const QString& ruta, FallaArchivo* falla) {
  const QString carpeta = QFileInfo(ruta).absolutePath();
  if (QDir().mkpath(carpeta)) return true;
  return Fallar(falla, PasoArchivo::Copia,
                QStringLiteral("No se pudo crear la carpeta %1. %2")
                    .arg(Nativa(carpeta), plataforma::TextoErrorEscritura(QFileInfo(carpeta).absolutePath())));
}

}  // namespace

bool ProbarImagen(const QString& ruta, int version, FallaArchivo* falla, int gestion) {
  if (FallaProvocada(PasoArchivo::Prueba, ruta, falla)) return false;
  QString detalle;
  int codigo = SQLITE_OK;
  const EstadoArchivoBase estado = RevisarArchivoEscrito(ruta, &detalle, &codigo);
  if (estado != EstadoArchivoBase::Sano) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ProbarImagen"), ruta + QStringLiteral(": ") + detalle);
    return Fallar(falla, PasoArchivo::Prueba, TextoImagenDanada(estado, codigo));
  }
  return ProbarContenidoImagen(ruta, version, falla, gestion);
}

bool ProbarImagenCopiada(const QString& ruta, int version, FallaArchivo* falla, int gestion) {
  if (FallaProvocada(PasoArchivo::Prueba, ruta, falla)) return false;
  return ProbarContenidoImagen(ruta, version, falla, gestion);
}

bool RenombrarPaso(const QString& nuevo, const QString& destino, FallaArchivo* falla) {
  if (FallaProvocada(PasoArchivo::Renombre, destino, falla)) return false;
  QString error;
  if (!ReemplazarArchivo(nuevo, destino, &error)) return Fallar(falla, PasoArchivo::Renombre, error);
  return true;
}

bool ApartarArchivo(const QString& ruta, const QString& destino, FallaArchivo* falla) {
  if (FallaProvocada(PasoArchivo::Apartado, destino, falla)) return false;
  if (TipoEnDisco(destino) != TipoRuta::Inexistente) {
    return Fallar(falla, PasoArchivo::Apartado, QStringLiteral("Ya existe un archivo %1.").arg(Nativa(destino)));
  }
  QString error;
  if (!MoverCompaneros(ruta, destino, &error)) return Fallar(falla, PasoArchivo::Apartado, error);
  if (std::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(destino).constData()) != 0) {
    const int numero = errno;
    MoverCompaneros(destino, ruta);
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ApartarArchivo"), ruta + QStringLiteral(" -> ") + destino);
    return Fallar(falla, PasoArchivo::Apartado, plataforma::TextoErrorSistema(numero));
  }
  return true;
}

// ---- Built of them -----------------------------------------------------------------------

bool EscribirImagen(const QString& origen, const QString& destino, int version, FallaArchivo* falla, int gestion,
                    QByteArray* huella) {
  const QString temporal = RutaImagenTemporal(destino);
  // Outside the program's folders the start finds it by the record.
  RestoAnotado anotado(temporal);
  // A scratch image left by an earlier failure is ours to remove.
  BorrarArchivoTemporal(temporal);
  // The copy proves the image whole (equal to the checked source); what it
  // holds is then read from the image itself.
  if (CopiarImagen(origen, temporal, falla, huella) && ProbarImagenCopiada(temporal, version, falla, gestion) &&
      RenombrarPaso(temporal, destino, falla)) {
    return true;
  }
  BorrarArchivoTemporal(temporal);
  return false;
}

bool EscribirImagenes(const QString& origen, const QString& destino, const QString& segundo, int version,
                      FallaArchivo* falla, int gestion, int* fallida) {
  int cual = 0;
  const auto fallar = [&](int de) {
    if (fallida) *fallida = de;
    return false;
  };
  if (!CrearCarpetaDe(destino, falla)) return fallar(0);
  if (!CrearCarpetaDe(segundo, falla)) return fallar(1);
  const QString temporal = RutaImagenTemporal(destino);
  const QString gemela = RutaImagenTemporal(segundo);
  RestoAnotado anotado(temporal);
  RestoAnotado anotadaGemela(gemela);
  BorrarArchivoTemporal(temporal);
  BorrarArchivoTemporal(gemela);
  bool hecha = !FallaProvocada(PasoArchivo::Copia, temporal, falla);
  if (hecha && FallaProvocada(PasoArchivo::Copia, gemela, falla)) {
    hecha = false;
    cual = 1;
  }
  if (hecha) {
    CopiaHecha copia;
    copia.Hacer(origen, temporal, nullptr, gemela);
    hecha = copia.Resultado(falla) && ProbarImagenCopiada(temporal, version, falla, gestion);
    // The second holds the bytes of the first, checked whole; what it holds
    // is read from it too.
    if (hecha && !ProbarImagenCopiada(gemela, version, falla, gestion)) {
      hecha = false;
      cual = 1;
    }
  }
  // The first in place before the second.
  hecha = hecha && RenombrarPaso(temporal, destino, falla);
  if (hecha && !RenombrarPaso(gemela, segundo, falla)) {
    hecha = false;
    cual = 1;
  }
  BorrarArchivoTemporal(temporal);
  BorrarArchivoTemporal(gemela);
  return hecha || fallar(cual);
}

QString CarpetaSeguridad() { return plataforma::RutaAplicacion(QStringLiteral("Seguridad")); }

bool NombreSeguridadValido(const QString& nombre) {
  return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) &&
         !nombre.contains(QStringLiteral(".."));
}

QString RutaSeguridadLibre(const QString& base, const QString& sufijo) {
  if (!NombreSeguridadValido(base + sufijo)) return QString();
  const QString carpeta = CarpetaSeguridad() + QLatin1Char('/');
  QString ruta = carpeta + base + sufijo;
  for (int n = 2; TipoEnDisco(ruta) != TipoRuta::Inexistente; ++n) {
    ruta = carpeta + base + QStringLiteral("-%1").arg(n) + sufijo;
  }
  return ruta;
}

bool EscribirCopiaSeguridad(const QString& origen, const QString& ruta, int version, FallaArchivo* falla, int gestion) {
  return CrearCarpetaDe(ruta, falla) && EscribirImagen(origen, ruta, version, falla, gestion);
}

struct CopiaSeguridadAdelantada::Copia {
  explicit Copia(const QString& temporal) : anotado(temporal) {}
  RestoAnotado anotado;
  CopiaHecha hecha;
  std::thread hilo;
};

CopiaSeguridadAdelantada::CopiaSeguridadAdelantada(const QString& origen, const QString& ruta)
    : ruta_(ruta), temporal_(RutaImagenTemporal(ruta)) {
  if (!CrearCarpetaDe(ruta, &carpeta_)) return;
  BorrarArchivoTemporal(temporal_);
  copia_ = std::make_unique<Copia>(temporal_);
  copia_->hilo = std::thread([this, origen] { copia_->hecha.Hacer(origen, temporal_); });
}

CopiaSeguridadAdelantada::~CopiaSeguridadAdelantada() {
  Esperar();
  BorrarArchivoTemporal(temporal_);
}

void CopiaSeguridadAdelantada::Esperar() {
  if (copia_ && copia_->hilo.joinable()) copia_->hilo.join();
}

bool CopiaSeguridadAdelantada::Terminar(int version, FallaArchivo* falla, int gestion) {
  Esperar();
  if (!copia_) return Fallar(falla, carpeta_.paso, carpeta_.motivo);
  // The steps in the order of EscribirImagen; the copy itself is done.
  const bool hecha = !FallaProvocada(PasoArchivo::Copia, temporal_, falla) && copia_->hecha.Resultado(falla) &&
                     ProbarImagenCopiada(temporal_, version, falla, gestion) && RenombrarPaso(temporal_, ruta_, falla);
  if (!hecha) BorrarArchivoTemporal(temporal_);
  return hecha;
}

// ---- Tests -------------------------------------------------------------------------------

void FijarFallaPaso(std::function<bool(PasoArchivo, const QString&)> falla) { FallaFijada() = std::move(falla); }
