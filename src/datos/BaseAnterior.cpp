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
#include "plataforma/FinPrograma.h"
#include "plataforma/Mensajes.h"
#include "plataforma/ReemplazoArchivo.h"
#include "plataforma/TextosError.h"

namespace {

const QString CR = QStringLiteral("\r");

const QString kAntesDelBackUp = QStringLiteral("La información que el Sistema TALVO tenía antes de abrir un Back Up");

// The record of the set-aside. Its first line is the name of the file the
// kept database is (or is to be) set aside as. A restore refused at its
// read-back writes a second line before its undo, "rechazada <device>
// <inode>": the refused database held the live name then. The numbers are
// the ones that file had; they decide nothing (a disk that comes back as
// another device, a FAT or exFAT drive at each mount, a copied folder give
// the same file others, and a file copied in by hand may take them): the
// line keeps the form an earlier program writes and reads. While the kept
// data wait, the next start reads the live file back and puts them back
// where it is refused or missing; once they are back, the start says so if
// nobody did.
const QString kRegistroApartada = QStringLiteral("bdApartada.reg");
// The only names the record may hold: the set-aside files' own
// ("bdTalvoDis.anterior-<yyyyMMdd-HHmmss-zzz>.db"), never a path.
const QString kFormatoMomento = QStringLiteral("yyyyMMdd-HHmmss-zzz");
const QRegularExpression kNombreApartada(
    QRegularExpression::anchoredPattern(QStringLiteral("bdTalvoDis\\.anterior-(\\d{8}-\\d{6}-\\d{3})\\.db")));
const QRegularExpression kLineaRechazada(
    QRegularExpression::anchoredPattern(QStringLiteral("rechazada (\\d{1,20}) (\\d{1,20})")));
// Far more than such a name, the second line and their ends.
constexpr qint64 kTamanoRegistroApartada = 128;

QString RutaRegistroApartada() { return plataforma::RutaAplicacion(kRegistroApartada); }

bool EsRegular(const QString& ruta) {
  struct stat datos {};
  return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode);
}

struct Apartado {
  QString nombre;  // the set-aside file's name in the application folder
  bool rechazada = false;
  // With `rechazada`, the refused database's at the undo: written, never
  // compared.
  quint64 dispositivo = 0;
  quint64 nodo = 0;
};

// Where a refused database is kept once the data it replaced are back: the
// set-aside's moment under a name of its own.
QString NombreRechazada(const Apartado& apartado) {
  return QStringLiteral("bdTalvoDis.rechazada-%1.db").arg(kNombreApartada.match(apartado.nombre).captured(1));
}

enum class RegistroApartada { Ninguno, Ajeno, Valido };

// The record read as a file from outside: opened without following a link
// and without waiting (a FIFO), a regular file of a few bytes holding one
// name of the set-aside files' shape and perhaps the refused database's
// line; anything else is Ajeno.
RegistroApartada LeerRegistroApartada(Apartado* apartado) {
  *apartado = Apartado();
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
  const QStringList lineas = QString::fromUtf8(texto).split(QLatin1Char('\n'));
  if (lineas.size() > 2 || !kNombreApartada.match(lineas[0]).hasMatch()) return RegistroApartada::Ajeno;
  if (lineas.size() == 2) {
    const QRegularExpressionMatch rechazada = kLineaRechazada.match(lineas[1]);
    bool dispositivo = false;
    bool nodo = false;
    apartado->dispositivo = rechazada.captured(1).toULongLong(&dispositivo);
    apartado->nodo = rechazada.captured(2).toULongLong(&nodo);
    if (!rechazada.hasMatch() || !dispositivo || !nodo) return RegistroApartada::Ajeno;
    apartado->rechazada = true;
  }
  apartado->nombre = lineas[0];
  return RegistroApartada::Valido;
}

bool EscribirRegistroApartada(const Apartado& apartado, QString* error) {
  QString texto = apartado.nombre + QLatin1Char('\n');
  if (apartado.rechazada) {
    texto += QStringLiteral("rechazada %1 %2\n").arg(apartado.dispositivo).arg(apartado.nodo);
  }
  return EscribirArchivoCompleto(RutaRegistroApartada(), texto.toUtf8(), error);
}

// A new record: the set-aside's name from this moment.
Apartado NuevoApartado() {
  return {QStringLiteral("bdTalvoDis.anterior-%1.db").arg(QDateTime::currentDateTime().toString(kFormatoMomento))};
}

// Where the data a refused restore replaced wait to be put back: the kept
// database's scratch name, else the name it was set aside as; empty when
// neither is there.
QString AnteriorPorReponer(const Apartado& apartado) {
  if (EsRegular(RutaBaseAnterior())) return RutaBaseAnterior();
  const QString aparte = plataforma::RutaAplicacion(apartado.nombre);
  return EsRegular(aparte) ? aparte : QString();
}

// Whether the data a refused restore replaced wait for the next start,
// which puts them back unless the live file then reads back.
bool ReposicionPendiente(const Apartado& apartado) {
  return apartado.rechazada && !AnteriorPorReponer(apartado).isEmpty();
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

// What the start does next time with the data a restore replaced that are
// still under the kept database's name: set them aside, or, when the restore
// was refused, put them back.
QString Reintento(bool rechazada) {
  return rechazada ? QStringLiteral("el Sistema TALVO volverá a intentar ponerla en uso la próxima vez que se abra")
                   : QStringLiteral("el Sistema TALVO volverá a intentar guardarla aparte la próxima vez que se abra");
}

// Where the data `que` names are while they wait: the kept database's
// scratch name and its folder.
QString SigueEnAnterior(const QString& que, bool rechazada) {
  return QStringLiteral("%1 sigue en el archivo %2 de la carpeta %3; %4.")
      .arg(que, QFileInfo(RutaBaseAnterior()).fileName(), Carpeta(), Reintento(rechazada));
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

namespace {

// The kept database moved to the name the record `apartado` gives, the
// record written first.
QString Apartar(const Apartado& apartado, FallaArchivo* falla) {
  const QString anterior = RutaBaseAnterior();
  const QString donde = QStringLiteral("ApartarBaseAnterior");
  FallaArchivo propia;
  if (!falla) falla = &propia;
  if (!EsRegular(anterior)) {
    *falla = {PasoArchivo::Apartado, plataforma::TextoErrorSistema(ENOENT)};
    return QString();
  }
  const QString aparte = plataforma::RutaAplicacion(apartado.nombre);
  // The name on the disk before the file takes it: a program killed right
  // after the rename still has it said at its next start.
  QString error;
  if (!EscribirRegistroApartada(apartado, &error)) {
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

}  // namespace

bool DeshacerRestauracion(FallaArchivo* falla, QString* apartada, FallaArchivo* apartado) {
  LiberarConexion();
  // The refused restore recorded on the disk before the undo: a program
  // killed after it has the undo said at its next start, and one whose undo
  // and set-aside fail has the previous data put back there unless the live
  // file then reads back. Without the record the undo still runs (that start
  // decides the restore again).
  Apartado registro = NuevoApartado();
  struct stat datos {};
  if (::lstat(QFile::encodeName(RutaBaseLocal()).constData(), &datos) == 0 && S_ISREG(datos.st_mode)) {
    registro.rechazada = true;
    registro.dispositivo = quint64(datos.st_dev);
    registro.nodo = quint64(datos.st_ino);
    QString error;
    if (!EscribirRegistroApartada(registro, &error)) {
      plataforma::RegistrarDetalleTecnico(QStringLiteral("DeshacerRestauracion"),
                                          RutaRegistroApartada() + QStringLiteral(": ") + error);
    }
  }
  if (RenombrarPaso(RutaBaseAnterior(), RutaBaseLocal(), falla)) return true;
  // What was live before stays, under a name no start removes.
  const QString aparte = Apartar(registro, apartado);
  if (apartada) *apartada = aparte.isEmpty() ? RutaBaseAnterior() : aparte;
  return false;
}

QString AvisoReposicion() {
  QString texto = Reintento(true) + QLatin1Char('.');
  texto[0] = texto[0].toUpper();
  return texto;
}

void CerrarSinReponer(const QString& texto) {
  MostrarError(texto + CR + CR + QStringLiteral("El Sistema TALVO se cerrará."));
  ApartadoDicho();
  plataforma::TerminarPrograma();
}

QString ApartarBaseAnterior(FallaArchivo* falla) { return Apartar(NuevoApartado(), falla); }

void ApartadoDicho() {
  Apartado apartado;
  if (LeerRegistroApartada(&apartado) == RegistroApartada::Valido &&
      (BaseAnteriorPorApartar() || ReposicionPendiente(apartado))) {
    return;
  }
  BorrarRegistroApartada();
}

bool BaseAnteriorPorApartar(FallaArchivo* falla) {
  Apartado apartado;
  const bool espera = LeerRegistroApartada(&apartado) == RegistroApartada::Valido &&
                      !EsRegular(plataforma::RutaAplicacion(apartado.nombre)) && EsRegular(RutaBaseAnterior());
  if (espera && falla) {
    *falla = {PasoArchivo::Apartado, SigueEnAnterior(kAntesDelBackUp, ReposicionPendiente(apartado))};
  }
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

// What the start says once the data a refused restore replaced are live
// again (put back by it, or by an undo whose own message a kill cut): where
// they are, and where the live file that was refused was kept, when it was.
// That file is not called the backup's: the start refused whatever held the
// live name, which may be a file put there by hand.
QString TextoRepuesta(const Apartado& apartado) {
  QString texto = QStringLiteral(
                      "La información de un Back Up que se abrió no se pudo usar y se deshizo su apertura: el "
                      "Sistema TALVO tiene otra vez la información que tenía antes, en el archivo %1 de la carpeta %2")
                      .arg(QFileInfo(RutaBaseLocal()).fileName(), Carpeta());
  const QString rechazada = NombreRechazada(apartado);
  if (EsRegular(plataforma::RutaAplicacion(rechazada))) {
    texto +=
        QStringLiteral("; la información que no se pudo usar se guardó aparte como %1 en la misma carpeta").arg(rechazada);
  }
  return texto + QLatin1Char('.');
}

// The data a refused restore replaced put back at the start: the live file
// the start refused, when there is one, moved with its companions to a name
// of its own (kept: it may hold what someone put there), then the kept data
// renamed into the live name. When that rename fails the refused database
// goes back to the live name rather than leave none. The record goes once
// the data are back and said; otherwise the next start tries again.
void ReponerAnterior(const Apartado& apartado) {
  const QString donde = QStringLiteral("AtenderRestauracionInterrumpida");
  const QString viva = RutaBaseLocal();
  const QString anterior = AnteriorPorReponer(apartado);
  const QString rechazada = plataforma::RutaAplicacion(NombreRechazada(apartado));
  FallaArchivo falla;
  bool repuesta = !EsRegular(viva) || ApartarArchivo(viva, rechazada, &falla);
  if (repuesta && !RenombrarPaso(anterior, viva, &falla)) {
    repuesta = false;
    ApartarArchivo(rechazada, viva, nullptr);
  }
  plataforma::SincronizarCarpeta(plataforma::CarpetaAplicacion());
  if (repuesta) {
    plataforma::RegistrarDetalleTecnico(
        donde, anterior + QStringLiteral(" -> ") + viva + QStringLiteral("; la restaurada rechazada en ") + rechazada);
    MostrarAdvertencia(TextoRepuesta(apartado));
    BorrarRegistroApartada();
    return;
  }
  plataforma::RegistrarDetalleTecnico(donde, anterior + QStringLiteral(": no repuesta; ") + falla.motivo);
  CerrarSinReponer(TextoFalla(
      QStringLiteral("La información de un Back Up que se abrió no se pudo usar, y la información que el Sistema TALVO "
                     "tenía antes no se pudo volver a poner en uso"),
      falla,
      QStringLiteral("La información que no se pudo usar está en el archivo %1 y la anterior en el archivo %2, los "
                     "dos en la carpeta %3; %4.")
          .arg(QFileInfo(EsRegular(viva) ? viva : rechazada).fileName(), QFileInfo(anterior).fileName(), Carpeta(),
               Reintento(true))));
}

// The record of a refused restore at the start. The live file decides, read
// back as after an interrupted restore: missing or refused, it gives its
// place back to the data the refused restore replaced, when they wait; one
// that reads back stays live (a backup copied in by hand, say), and the data
// waiting are set aside, if they are not yet, and said. With nothing
// waiting, a live file that reads back holds data an undo put back whose
// message a kill cut: they are said. A live file that cannot be read now for
// a reason not its own is left, with the record, for a later start. True
// when the kept database was dealt with.
bool AtenderRechazada(const Apartado& apartado) {
  const QString donde = QStringLiteral("AtenderRestauracionInterrumpida");
  const QString viva = RutaBaseLocal();
  bool decidida = true;
  const QString motivo = ProbarRestaurada(viva, &decidida);
  if (!decidida) {
    plataforma::RegistrarDetalleTecnico(donde, viva + QStringLiteral(": ") + motivo);
    return true;
  }
  const QString anterior = AnteriorPorReponer(apartado);
  if (!motivo.isEmpty()) {
    plataforma::RegistrarDetalleTecnico(donde, viva + QStringLiteral(": rechazada; ") + motivo);
    if (anterior.isEmpty()) {
      // Nothing to put back: the opening says what it finds.
      BorrarRegistroApartada();
      return false;
    }
    // What the reads of the refused file noted as damage goes with it.
    OlvidarDanoBase();
    ReponerAnterior(apartado);
    return true;
  }
  if (anterior.isEmpty()) {
    MostrarAdvertencia(TextoRepuesta(apartado));
    BorrarRegistroApartada();
    return false;
  }
  const QString antes =
      QStringLiteral("La información de un Back Up que se abrió no se pudo usar, pero el archivo %1 que está ahora en "
                     "la carpeta %2 se comprobó y quedó en uso. La información que el Sistema TALVO tenía antes de "
                     "abrir ese Back Up")
          .arg(QFileInfo(viva).fileName(), Carpeta());
  FallaArchivo falla;
  const QString aparte = anterior == RutaBaseAnterior() ? ApartarBaseAnterior(&falla) : anterior;
  plataforma::RegistrarDetalleTecnico(
      donde, viva + QStringLiteral(": en uso; anterior en ") + (aparte.isEmpty() ? anterior : aparte));
  if (aparte.isEmpty()) {
    MostrarAdvertencia(TextoFalla(antes + QStringLiteral(" no se pudo guardar aparte"), falla,
                                  SigueEnAnterior(QStringLiteral("Esa información"), false)));
    return true;
  }
  MostrarInformacion(
      antes + QStringLiteral(" se guardó aparte como %1 en la misma carpeta.").arg(QFileInfo(aparte).fileName()));
  BorrarRegistroApartada();
  return true;
}

// The record of the set-aside at the start, before anything else: a
// refused restore's is settled by the live file (AtenderRechazada). A file
// the record names that exists was set aside and perhaps never said: it is
// said. A set-aside that did not happen, with the kept database still
// waiting, is tried again (the restore was decided before it). True when
// the kept database was dealt with.
bool AtenderApartado() {
  Apartado apartado;
  switch (LeerRegistroApartada(&apartado)) {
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
  if (apartado.rechazada) return AtenderRechazada(apartado);
  const QString aparte = plataforma::RutaAplicacion(apartado.nombre);
  if (EsRegular(aparte)) {
    MostrarInformacion(TextoApartada(apartado.nombre));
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
                                  SigueEnAnterior(QStringLiteral("Esa información"), false)));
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
                                    apartado, SigueEnAnterior(QStringLiteral("La información anterior"), false)));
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
    ApartadoDicho();
    return;
  }
  const bool guardada = apartada != anterior;
  CerrarSinReponer(
      noUsada + CR + CR +
      TextoFalla(QStringLiteral("No se pudo volver a poner la información anterior"), falla,
                 guardada ? QStringLiteral("La información anterior se guardó aparte como %1 en la carpeta %2. ")
                                    .arg(QFileInfo(apartada).fileName(), Carpeta()) +
                                AvisoReposicion()
                          : TextoFalla(QStringLiteral("La información anterior tampoco se pudo guardar aparte"),
                                       apartado, SigueEnAnterior(QStringLiteral("Esa información"), true))));
}
