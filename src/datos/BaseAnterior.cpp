#include "datos/BaseAnterior.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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

const QString kAntesDelBackUp = QStringLiteral("La información que el Sistema TALVO tenía antes de abrir un Back Up");

// The record of the set-aside: one line, the name of the file set aside.
const QString kRegistroApartada = QStringLiteral("bdApartada.reg");
// The only names the record may hold: the set-aside files' own
// ("bdTalvoDis.anterior-<yyyyMMdd-HHmmss-zzz>.db"), never a path.
const QString kFormatoMomento = QStringLiteral("yyyyMMdd-HHmmss-zzz");
const QRegularExpression kNombreApartada(
    QRegularExpression::anchoredPattern(QStringLiteral("bdTalvoDis\\.anterior-\\d{8}-\\d{6}-\\d{3}\\.db")));
// Far more than such a name and its line's end.
constexpr qint64 kTamanoRegistroApartada = 128;

QString RutaRegistroApartada() { return plataforma::RutaAplicacion(kRegistroApartada); }

bool EsRegular(const QString& ruta) {
  struct stat datos {};
  return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode);
}

enum class RegistroApartada { Ninguno, Ajeno, Valido };

// The record read as a file from outside: opened without following a link
// and without waiting (a FIFO), a regular file of a few bytes holding one
// name of the set-aside files' shape; anything else is Ajeno.
RegistroApartada LeerRegistroApartada(QString* nombre) {
  nombre->clear();
  const int fd = ::open(QFile::encodeName(RutaRegistroApartada()).constData(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? RegistroApartada::Ninguno : RegistroApartada::Ajeno;
  struct stat datos {};
  QByteArray texto(int(kTamanoRegistroApartada) + 1, Qt::Uninitialized);
  ssize_t leidos = -1;
  if (::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode) && datos.st_size <= kTamanoRegistroApartada) {
    leidos = ::read(fd, texto.data(), size_t(texto.size()));
  }
  ::close(fd);
  if (leidos < 0 || leidos > kTamanoRegistroApartada) return RegistroApartada::Ajeno;
  texto.truncate(int(leidos));
  if (texto.endsWith('\n')) texto.chop(1);
  const QString leido = QString::fromUtf8(texto);
  if (!kNombreApartada.match(leido).hasMatch()) return RegistroApartada::Ajeno;
  *nombre = leido;
  return RegistroApartada::Valido;
}

void BorrarRegistroApartada() { QFile::remove(RutaRegistroApartada()); }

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

// The message that names the file `nombre` of the application folder, where
// the previous data were set aside.
QString TextoApartada(const QString& nombre) {
  return kAntesDelBackUp + QStringLiteral(" se guardó aparte como %1 en la carpeta %2.").arg(nombre, Carpeta());
}

// Where the data `que` names are while they wait to be set aside: the kept
// database's scratch name and its folder.
QString SigueEnAnterior(const QString& que) {
  return QStringLiteral(
             "%1 sigue en el archivo %2 de la carpeta %3; el Sistema TALVO volverá a intentar guardarla "
             "aparte la próxima vez que se abra.")
      .arg(que, QFileInfo(RutaBaseAnterior()).fileName(), Carpeta());
}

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
  if (BaseAnteriorPorApartar()) return;
  BorrarArchivoTemporal(RutaBaseAnterior());
  plataforma::SincronizarCarpeta(plataforma::CarpetaAplicacion());
}

bool DeshacerRestauracion(FallaArchivo* falla, QString* apartada, FallaArchivo* apartado) {
  LiberarConexion();
  if (RenombrarPaso(RutaBaseAnterior(), RutaBaseLocal(), falla)) return true;
  // What was live before stays, under a name no start removes.
  const QString aparte = ApartarBaseAnterior(apartado);
  if (apartada) *apartada = aparte.isEmpty() ? RutaBaseAnterior() : aparte;
  return false;
}

QString ApartarBaseAnterior(FallaArchivo* falla) {
  const QString anterior = RutaBaseAnterior();
  const QString donde = QStringLiteral("ApartarBaseAnterior");
  FallaArchivo propia;
  if (!falla) falla = &propia;
  if (!EsRegular(anterior)) {
    *falla = {PasoArchivo::Apartado, plataforma::TextoErrorSistema(ENOENT)};
    return QString();
  }
  const QString nombre =
      QStringLiteral("bdTalvoDis.anterior-%1.db").arg(QDateTime::currentDateTime().toString(kFormatoMomento));
  const QString aparte = plataforma::RutaAplicacion(nombre);
  // The name on the disk before the file takes it: a program killed right
  // after the rename still has it said at its next start.
  QString error;
  if (!EscribirArchivoCompleto(RutaRegistroApartada(), (nombre + QLatin1Char('\n')).toUtf8(), &error)) {
    plataforma::RegistrarDetalleTecnico(donde, RutaRegistroApartada() + QStringLiteral(": ") + error);
    *falla = {PasoArchivo::Apartado, error};
    return QString();
  }
  if (!ApartarArchivo(anterior, aparte, falla)) {
    plataforma::RegistrarDetalleTecnico(donde, anterior + QStringLiteral(": ") + falla->motivo);
    return QString();
  }
  // The new name on the disk, or a power cut would bring the scratch name
  // back and the next start would set the file aside a second time.
  plataforma::SincronizarCarpeta(plataforma::CarpetaAplicacion());
  plataforma::RegistrarDetalleTecnico(donde, anterior + QStringLiteral(" -> ") + aparte);
  return aparte;
}

void ApartadoDicho() {
  if (!BaseAnteriorPorApartar()) BorrarRegistroApartada();
}

bool BaseAnteriorPorApartar(FallaArchivo* falla) {
  QString nombre;
  const bool espera = LeerRegistroApartada(&nombre) == RegistroApartada::Valido &&
                      !EsRegular(plataforma::RutaAplicacion(nombre)) && EsRegular(RutaBaseAnterior());
  if (espera && falla) *falla = {PasoArchivo::Apartado, SigueEnAnterior(kAntesDelBackUp)};
  return espera;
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

namespace {

// The record of the set-aside at the start. A file it names that exists was
// set aside and perhaps never said: it is said. A set-aside that did not
// happen, with the kept database still waiting, is tried again (the restore
// was decided before it): true then, the kept database dealt with.
bool AtenderApartado() {
  QString nombre;
  switch (LeerRegistroApartada(&nombre)) {
    case RegistroApartada::Ninguno:
      return false;
    case RegistroApartada::Ajeno:
      plataforma::RegistrarDetalleTecnico(QStringLiteral("AtenderRestauracionInterrumpida"),
                                          RutaRegistroApartada() + QStringLiteral(": no es un registro del programa"));
      BorrarRegistroApartada();
      return false;
    case RegistroApartada::Valido:
      break;
  }
  const QString aparte = plataforma::RutaAplicacion(nombre);
  if (EsRegular(aparte)) {
    MostrarInformacion(TextoApartada(nombre));
    BorrarRegistroApartada();
    return false;
  }
  if (!BaseAnteriorPorApartar()) {
    // The rename never happened, and nothing waits for it.
    BorrarRegistroApartada();
    return false;
  }
  FallaArchivo falla;
  const QString nuevo = ApartarBaseAnterior(&falla);
  if (nuevo.isEmpty()) {
    MostrarAdvertencia(TextoFalla(kAntesDelBackUp + QStringLiteral(" no se pudo guardar aparte"), falla,
                                  SigueEnAnterior(QStringLiteral("Esa información"))));
    return true;
  }
  MostrarInformacion(TextoApartada(QFileInfo(nuevo).fileName()));
  ApartadoDicho();
  return true;
}

}  // namespace

void AtenderRestauracionInterrumpida() {
  if (AtenderApartado()) return;
  const QString viva = RutaBaseLocal();
  const QString anterior = RutaBaseAnterior();
  if (!EsRegular(anterior)) return;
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
    FallaArchivo apartado;
    const QString aparte = ApartarBaseAnterior(&apartado);
    const QString enUso = inicio + QStringLiteral(" La información del Back Up se comprobó y quedó en uso");
    plataforma::RegistrarDetalleTecnico(
        donde, viva + QStringLiteral(": restaurada en uso; anterior en ") + (aparte.isEmpty() ? anterior : aparte));
    if (aparte.isEmpty()) {
      MostrarAdvertencia(TextoFalla(enUso + QStringLiteral(", pero la información anterior no se pudo guardar aparte"),
                                    apartado, SigueEnAnterior(QStringLiteral("La información anterior"))));
      return;
    }
    MostrarInformacion(enUso + QStringLiteral("; la información anterior se guardó aparte como %1 en la carpeta %2.")
                                   .arg(QFileInfo(aparte).fileName(), Carpeta()));
    ApartadoDicho();
    return;
  }

  // What the reads of the restored file noted as damage went with it.
  OlvidarDanoBase();
  FallaArchivo falla;
  FallaArchivo apartado;
  QString apartada;
  const QString noUsada = inicio + QStringLiteral(" La información del Back Up no se pudo usar:") + CR + CR + motivo;
  if (DeshacerRestauracion(&falla, &apartada, &apartado)) {
    plataforma::RegistrarDetalleTecnico(donde, viva + QStringLiteral(": restauración deshecha; ") + motivo);
    MostrarAdvertencia(noUsada + CR + CR +
                       QStringLiteral("El Sistema TALVO tiene otra vez la información que tenía antes."));
    return;
  }
  const bool guardada = apartada != anterior;
  MostrarError(noUsada + CR + CR +
               TextoFalla(QStringLiteral("No se pudo volver a poner la información anterior"), falla,
                          guardada
                              ? QStringLiteral("La información anterior se guardó aparte como %1 en la carpeta %2.")
                                    .arg(QFileInfo(apartada).fileName(), Carpeta())
                              : TextoFalla(QStringLiteral("La información anterior tampoco se pudo guardar aparte"),
                                           apartado, SigueEnAnterior(QStringLiteral("Esa información")))));
  if (guardada) ApartadoDicho();
}
