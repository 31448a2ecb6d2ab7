#include "datos/BaseAnterior.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "datos/ArchivoBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/RestosCopias.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Mensajes.h"
#include "plataforma/ReemplazoArchivo.h"
#include "plataforma/TextosError.h"

namespace {

const QString CR = QStringLiteral("\r");

// Whether two open files hold the same bytes.
bool MismosBytes(int a, int b) {
  constexpr size_t kBloque = 1 << 20;
  QByteArray bloqueA(int(kBloque), Qt::Uninitialized);
  QByteArray bloqueB(int(kBloque), Qt::Uninitialized);
  for (off_t posicion = 0;;) {
    const ssize_t leidosA = ::pread(a, bloqueA.data(), kBloque, posicion);
    const ssize_t leidosB = ::pread(b, bloqueB.data(), kBloque, posicion);
    if (leidosA < 0 || leidosA != leidosB) return false;
    if (leidosA == 0) return true;
    if (std::memcmp(bloqueA.constData(), bloqueB.constData(), size_t(leidosA)) != 0) return false;
    posicion += leidosA;
  }
}

// Whether the kept database is the live one: its second name (one file,
// the same device and inode), or a copy of it byte for byte (where the
// file system has no second names the restore keeps a copy). Either way the
// swap never came, or made no difference.
bool EsLaBaseViva(const QString& viva, const QString& anterior) {
  const int fdViva = ::open(QFile::encodeName(viva).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fdViva < 0) return false;
  const int fdAnterior =
      ::open(QFile::encodeName(anterior).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  bool misma = false;
  struct stat datosViva {};
  struct stat datosAnterior {};
  if (fdAnterior >= 0 && ::fstat(fdViva, &datosViva) == 0 && ::fstat(fdAnterior, &datosAnterior) == 0 &&
      S_ISREG(datosViva.st_mode) && S_ISREG(datosAnterior.st_mode)) {
    misma = (datosViva.st_dev == datosAnterior.st_dev && datosViva.st_ino == datosAnterior.st_ino) ||
            (datosViva.st_size == datosAnterior.st_size && MismosBytes(fdViva, fdAnterior));
  }
  if (fdAnterior >= 0) ::close(fdAnterior);
  ::close(fdViva);
  return misma;
}

QString Carpeta() { return QDir::toNativeSeparators(plataforma::CarpetaAplicacion()); }

// The restored live database proven as the restore proves it: every page,
// then read back on the shared connection. Empty when it passed; else why
// not. `decidida` is false when the file cannot be read now for a reason
// that is not its own (another program holds it, the folder refuses it).
QString ProbarRestaurada(const QString& viva, bool* decidida) {
  *decidida = true;
  QString detalle;
  int codigo = 0;
  switch (ProbarArchivoBase(viva, &detalle, true, &codigo)) {
    case EstadoArchivoBase::Sano:
      break;
    case EstadoArchivoBase::Inexistente:
      return QStringLiteral("No se encontró la base de datos del Back Up.");
    case EstadoArchivoBase::Danado:
      plataforma::RegistrarDetalleTecnico(QStringLiteral("AtenderRestauracionInterrumpida"),
                                          viva + QStringLiteral(": ") + detalle);
      return QStringLiteral("La base de datos del Back Up está dañada.");
    case EstadoArchivoBase::Bloqueado:
    case EstadoArchivoBase::Inaccesible:
      *decidida = false;
      return detalle;
  }
  QString motivo;
  {
    QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
    db.setDatabaseName(viva);
    if (!AbrirSqlite(db)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("AtenderRestauracionInterrumpida"),
                                          viva + QStringLiteral(": ") + db.lastError().text());
      *decidida = false;
      motivo = db.lastError().text();
    } else if (ReleerBaseRestaurada(false, &motivo) != Relectura::Fallida) {
      motivo.clear();
    }
  }
  LiberarConexion();
  return motivo;
}

}  // namespace

QString RutaBaseAnterior() { return RutaEnCurso(RutaBaseLocal(), kSufijoAnterior); }

void OlvidarBaseAnterior() {
  BorrarArchivoTemporal(RutaBaseAnterior());
  plataforma::SincronizarCarpeta(plataforma::CarpetaAplicacion());
}

bool DeshacerRestauracion(FallaArchivo* falla, QString* apartada) {
  LiberarConexion();
  if (RenombrarPaso(RutaBaseAnterior(), RutaBaseLocal(), falla)) return true;
  // What was live before stays, under a name no start removes.
  const QString aparte = ApartarBaseAnterior();
  if (apartada) *apartada = aparte.isEmpty() ? RutaBaseAnterior() : aparte;
  return false;
}

QString ApartarBaseAnterior() {
  const QString anterior = RutaBaseAnterior();
  struct stat datos {};
  if (::lstat(QFile::encodeName(anterior).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) return QString();
  const QString aparte = plataforma::RutaAplicacion(
      QStringLiteral("bdTalvoDis.anterior-%1.db")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
  QString error;
  if (!MoverCompaneros(anterior, aparte, &error) ||
      ::rename(QFile::encodeName(anterior).constData(), QFile::encodeName(aparte).constData()) != 0) {
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ApartarBaseAnterior"),
                                        anterior + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    MoverCompaneros(aparte, anterior);
    return QString();
  }
  // The new name on the disk, or a power cut would bring the scratch name
  // back and the next start would set the file aside a second time.
  plataforma::SincronizarCarpeta(plataforma::CarpetaAplicacion());
  plataforma::RegistrarDetalleTecnico(QStringLiteral("ApartarBaseAnterior"), anterior + QStringLiteral(" -> ") + aparte);
  return aparte;
}

bool BuscarUsuarioRestaurado(const QString& nombre, long long* id, QString* guardado) {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.UsuId AS Id, a.UsuNom AS Usu FROM TblUsuarios AS a "
                                 "WHERE a.UsuId > 0 AND a.UsuNom = ? COLLATE NOCASE ORDER BY a.UsuId LIMIT 1"),
                  {nombre});
  if (!q.next()) return false;
  *id = q.value(0).toLongLong();
  *guardado = q.value(1).toString();
  return true;
}

Relectura ReleerBaseRestaurada(bool abrir, QString* motivo) {
  bool encontrado = false;
  try {
    UnidadTrabajo unidad(abrir);
    // A database nobody can enter, or without its facility, is no database
    // to work on.
    if (ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblAdministrativos")).toLongLong() == 0) {
      *motivo = QStringLiteral("No tiene los datos del establecimiento de salud.");
      return Relectura::Fallida;
    }
    if (ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblUsuarios WHERE UsuId > 0")).toLongLong() == 0) {
      *motivo = QStringLiteral("No tiene ningún usuario con el que se pueda ingresar al Sistema TALVO.");
      return Relectura::Fallida;
    }
    LeerGestionActual();
    LeerNivelRestriccion();
    LeerTokensUsuarioCero();
    if (UsuarioActual >= 1) {
      long long id = 0;
      QString nombre;
      encontrado = BuscarUsuarioRestaurado(NombreUsuario, &id, &nombre);
      if (encontrado) {
        UsuarioActual = id;
        NombreUsuario = nombre;
      }
    }
    LeerVersionDatos();
    LeerVersionSistema();
    VerificarProgramaServicios();
    CargarDatosEstablecimiento();
    LeerNombresFuentes();
  } catch (const ErrorBaseDatos& e) {
    *motivo = e.Descripcion();
    return Relectura::Fallida;
  }
  return encontrado ? Relectura::Leida : Relectura::SinUsuario;
}

void AtenderRestauracionInterrumpida() {
  const QString viva = RutaBaseLocal();
  const QString anterior = RutaBaseAnterior();
  struct stat datos {};
  if (::lstat(QFile::encodeName(anterior).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) return;
  const QString inicio = QStringLiteral("El Sistema TALVO se cerró mientras abría un Back Up.");
  const QString donde = QStringLiteral("AtenderRestauracionInterrumpida");

  if (EsLaBaseViva(viva, anterior)) {
    // Cut before the swap: the live database is the one it was. Its second
    // name goes (removed, never set aside: it would change with the live
    // file).
    OlvidarBaseAnterior();
    plataforma::RegistrarDetalleTecnico(donde, anterior + QStringLiteral(": la base viva, retirada"));
    MostrarInformacion(inicio + QStringLiteral(" El Sistema TALVO tiene la misma información que tenía antes de "
                                               "abrir el Back Up; si lo necesita, vuelva a abrirlo."));
    return;
  }

  bool decidida = true;
  const QString motivo = ProbarRestaurada(viva, &decidida);
  if (!decidida) {
    // Not the file's own fault: left for the opening to report, and for a
    // later start to decide.
    plataforma::RegistrarDetalleTecnico(donde, viva + QStringLiteral(": ") + motivo);
    return;
  }
  if (motivo.isEmpty()) {
    const QString aparte = ApartarBaseAnterior();
    const QString guardada = aparte.isEmpty() ? anterior : aparte;
    const QString texto = inicio +
                          QStringLiteral(" La información del Back Up se comprobó y quedó en uso; la información "
                                         "anterior se guardó aparte como %1 en la carpeta %2.")
                              .arg(QFileInfo(guardada).fileName(), Carpeta());
    plataforma::RegistrarDetalleTecnico(donde, viva + QStringLiteral(": restaurada en uso; anterior en ") + guardada);
    MostrarInformacion(texto);
    return;
  }

  // What the reads of the restored file noted as damage went with it.
  OlvidarDanoBase();
  FallaArchivo falla;
  QString apartada;
  const QString noUsada = inicio + QStringLiteral(" La información del Back Up no se pudo usar:") + CR + CR + motivo;
  if (DeshacerRestauracion(&falla, &apartada)) {
    plataforma::RegistrarDetalleTecnico(donde, viva + QStringLiteral(": restauración deshecha; ") + motivo);
    MostrarAdvertencia(noUsada + CR + CR +
                       QStringLiteral("El Sistema TALVO tiene otra vez la información que tenía antes."));
    return;
  }
  MostrarError(noUsada + CR + CR +
               TextoFalla(QStringLiteral("No se pudo volver a poner la información anterior"), falla,
                          QStringLiteral("La información anterior se guardó aparte como %1 en la carpeta %2.")
                              .arg(QFileInfo(apartada).fileName(), Carpeta())));
}
