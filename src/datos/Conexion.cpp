#include "datos/Conexion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/BackUp.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Ajustes.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/LectorJet.h"

namespace {

const QString kServidorLocal = QStringLiteral("Servidor Local");
const QString kNinguna = QStringLiteral("Ninguna");
// Default of the database password setting.
const QString kClaveOmision = QStringLiteral("mowebiquandzex");
const QString kOpcionesSqlite = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000");

std::function<int()>& LectorEstadoVentana() {
  static std::function<int()> lector;
  return lector;
}

void LiberarConexionActiva() {
  if (ConexionActiva.isValid()) {
    const QString nombre = ConexionActiva.connectionName();
    ConexionActiva.close();
    ConexionActiva = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
  }
}

void LeerClaveBaseDatos() {
  ClaveBaseDatos = plataforma::LeerAjuste(QStringLiteral("Base/Clave"), kClaveOmision).toString();
}

// SQLite's primary result code from a Qt error.
int CodigoSqlite(const QSqlError& e) {
  bool ok = false;
  const int codigo = e.nativeErrorCode().toInt(&ok);
  return ok ? (codigo & 0xFF) : -1;
}

// Opens an existing SQLite file on the shared connection (no file is made).
bool AbrirSqliteExistente(const QString& ruta, QString* detalle) {
  QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
  db.setDatabaseName(ruta);
  db.setConnectOptions(kOpcionesSqlite);
  if (!db.open()) {
    if (detalle) *detalle = db.lastError().text();
    return false;
  }
  return true;
}

// Folder of the temporary SQLite copies of Jet files, removed at exit.
QString CarpetaCopiasJet() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/talvo-jet-XXXXXX"));
  return dir.path();
}

QString RutaArchivoGestion() {
  // The closed year's file is kept relative to the application folder; the
  // older form ended with ";" and began with a separator.
  QString nombre = ArchivoGestion.trimmed();
  if (nombre.endsWith(QLatin1Char(';'))) nombre.chop(1);
  while (nombre.startsWith(QLatin1Char('\\')) || nombre.startsWith(QLatin1Char('/'))) nombre.remove(0, 1);
  nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return plataforma::RutaAplicacion(nombre);
}

QString LeerRecurso(const QString& ruta) {
  QFile f(ruta);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// Makes a missing import store with its empty tables.
bool AsegurarAlmacen(const QString& ruta, const QString& recurso) {
  if (QFileInfo::exists(ruta)) return true;
  const QString nombre = QStringLiteral("talvo_crear_almacen");
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    if (db.open()) {
      try {
        EjecutarGuion(nombre, LeerRecurso(recurso));
        ok = true;
      } catch (const ErrorBaseDatos&) {
        ok = false;
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  if (!ok) QFile::remove(ruta);
  return ok;
}

bool AbrirAlmacen(const QString& archivo, const QString& recurso) {
  LeerClaveBaseDatos();
  const QString ruta = plataforma::RutaAplicacion(archivo);
  if (!AsegurarAlmacen(ruta, recurso)) {
    NuevaConexion(QStringLiteral("QSQLITE"));
    return false;
  }
  if (ProbarArchivoBase(ruta) != EstadoArchivoBase::Sano) {
    NuevaConexion(QStringLiteral("QSQLITE"));
    return false;
  }
  return AbrirSqliteExistente(ruta, nullptr);
}

[[noreturn]] void TerminarTrasError(const QString& texto) {
  MostrarError(texto);
  plataforma::TerminarPrograma();
}

}  // namespace

QSqlDatabase& NuevaConexion(const QString& driver) {
  static int contador = 0;
  LiberarConexionActiva();
  ConexionActiva = QSqlDatabase::addDatabase(driver, QStringLiteral("talvo_conexion_%1").arg(++contador));
  return ConexionActiva;
}

QString RutaBaseLocal() { return plataforma::RutaAplicacion(QStringLiteral("bdTalvoDis.db")); }
QString RutaBaseRespaldo() { return plataforma::RutaAplicacion(QStringLiteral("bdRespaldo.db")); }

void FijarLectorEstadoVentana(std::function<int()> lector) { LectorEstadoVentana() = std::move(lector); }

namespace {

// What can be told of a database file without opening it.
EstadoArchivoBase EstadoEnDisco(const QString& ruta, QString* detalle) {
  const QFileInfo info(ruta);
  if (!info.exists()) {
    if (detalle) *detalle = QStringLiteral("El archivo no existe.");
    return EstadoArchivoBase::Inexistente;
  }
  if (info.size() == 0) {
    // SQLite would take an empty file for an empty database; for the system
    // it is a file whose contents were lost.
    if (detalle) *detalle = QStringLiteral("El archivo está vacío.");
    return EstadoArchivoBase::Danado;
  }
  return EstadoArchivoBase::Sano;
}

// The damage test on an open connection: every page with quick_check when
// `completa`, else the header and the table list.
EstadoArchivoBase ProbarBaseAbierta(const QSqlDatabase& db, bool completa, QString* detalle) {
  QSqlQuery q(db);
  const QString prueba = completa ? QStringLiteral("PRAGMA quick_check")
                                  : QStringLiteral("SELECT CASE WHEN COUNT(*) >= 0 THEN 'ok' END FROM sqlite_master");
  EstadoArchivoBase estado = EstadoArchivoBase::Sano;
  if (!q.exec(prueba)) {
    const int codigo = CodigoSqlite(q.lastError());
    if (detalle) *detalle = q.lastError().text();
    // 5 busy, 6 locked: another program holds the file.
    estado = (codigo == 5 || codigo == 6) ? EstadoArchivoBase::Bloqueado : EstadoArchivoBase::Danado;
  } else if (!q.next() || q.value(0).toString() != QLatin1String("ok")) {
    if (detalle) *detalle = q.value(0).toString();
    estado = EstadoArchivoBase::Danado;
  }
  q.finish();
  return estado;
}

}  // namespace

EstadoArchivoBase ProbarArchivoBase(const QString& ruta, QString* detalle, bool completa) {
  EstadoArchivoBase estado = EstadoEnDisco(ruta, detalle);
  if (estado != EstadoArchivoBase::Sano) return estado;
  static int contador = 0;
  const QString nombre = QStringLiteral("talvo_prueba_%1").arg(++contador);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(ruta);
    db.setConnectOptions(kOpcionesSqlite + QStringLiteral(";QSQLITE_OPEN_READONLY"));
    if (!db.open()) {
      if (detalle) *detalle = db.lastError().text();
      estado = EstadoArchivoBase::Bloqueado;
    } else {
      estado = ProbarBaseAbierta(db, completa, detalle);
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  return estado;
}

void EjecutarGuion(const QString& nombreConexion, const QString& guion) {
  QSqlDatabase db = QSqlDatabase::database(nombreConexion, false);
  // Statements end with ";" at the end of a line, outside quotes; lines that
  // begin with "--" are comments.
  QString sentencia;
  bool enComillas = false;
  const auto lineas = guion.split(QLatin1Char('\n'));
  for (const QString& lineaOriginal : lineas) {
    const QString linea = lineaOriginal.trimmed();
    if (!enComillas && (linea.isEmpty() || linea.startsWith(QLatin1String("--")))) continue;
    sentencia += lineaOriginal + QLatin1Char('\n');
    for (QChar c : lineaOriginal) {
      if (c == QLatin1Char('\'')) enComillas = !enComillas;
    }
    if (!enComillas && linea.endsWith(QLatin1Char(';'))) {
      EjecutarSqlEn(db, sentencia.trimmed());
      sentencia.clear();
    }
  }
  if (!sentencia.trimmed().isEmpty()) {
    EjecutarSqlEn(db, sentencia.trimmed());
  }
}

bool CrearBaseLocal(const QString& ruta, QString* detalle) {
  const QString guion = LeerRecurso(QStringLiteral(":/datos/esquema.sql"));
  if (guion.isEmpty()) {
    if (detalle) *detalle = QStringLiteral("No se encontró el diseño de la base de datos.");
    return false;
  }
  // The new file is built under a temporary name and renamed into place only
  // when it is whole.
  const QString temporal = ruta + QStringLiteral(".nueva");
  QFile::remove(temporal);
  const QString nombre = QStringLiteral("talvo_crear_base");
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
    db.setDatabaseName(temporal);
    if (!db.open()) {
      if (detalle) *detalle = db.lastError().text();
    } else {
      try {
        if (!db.transaction()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("BEGIN"));
        EjecutarGuion(nombre, guion);
        if (!db.commit()) throw ErrorBaseDatos(db.lastError(), QStringLiteral("COMMIT"));
        ok = true;
      } catch (const ErrorBaseDatos& e) {
        db.rollback();
        if (detalle) *detalle = e.Descripcion();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nombre);
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporal).toStdString(), QFile::encodeName(ruta).toStdString(), ec);
    if (ec) {
      ok = false;
      if (detalle) *detalle = QString::fromLocal8Bit(ec.message().c_str());
    }
  }
  if (!ok) QFile::remove(temporal);
  return ok;
}

bool AbrirBaseLocal() {
  LeerClaveBaseDatos();
  // Every page of a file is checked at its first opening in a run; later
  // openings check the header and the table list on the shared connection
  // itself, so a unit of work opens the file once.
  static QSet<QString> revisados;
  const QString ruta = GestionesCerradas ? RutaArchivoGestion() : RutaBaseLocal();
  QString detalle;
  EstadoArchivoBase estado =
      revisados.contains(ruta) ? EstadoEnDisco(ruta, &detalle) : ProbarArchivoBase(ruta, &detalle);
  if (estado == EstadoArchivoBase::Inexistente && !GestionesCerradas) {
    if (!CrearBaseLocal(ruta, &detalle)) {
      NuevaConexion(QStringLiteral("QSQLITE"));
      MostrarError(QStringLiteral("No se pudo crear la base de datos del Sistema TALVO.\r\r") + detalle);
      return false;
    }
    estado = EstadoArchivoBase::Sano;
  }
  if (estado == EstadoArchivoBase::Sano) {
    if (!AbrirSqliteExistente(ruta, &detalle)) {
      MostrarError(QStringLiteral("No se pudo abrir la base de datos del Sistema TALVO.\r\r") + detalle);
      return false;
    }
    estado = ProbarBaseAbierta(ConexionActiva, false, &detalle);
  }
  switch (estado) {
    case EstadoArchivoBase::Sano:
      revisados.insert(ruta);
      ServidorActual = kServidorLocal;
      return true;
    case EstadoArchivoBase::Inexistente:
    case EstadoArchivoBase::Danado:
      if (!GestionesCerradas) RestaurarBaseLocal();
      NuevaConexion(QStringLiteral("QSQLITE"));
      MostrarAdvertencia(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
      plataforma::TerminarPrograma();
    case EstadoArchivoBase::Bloqueado:
      break;
  }
  NuevaConexion(QStringLiteral("QSQLITE"));
  MostrarAdvertencia(GestionesCerradas
                         ? QStringLiteral("La base de datos de esta gestión está siendo usada por otro programa. "
                                          "Cierre ese programa y vuelva a intentarlo.")
                         : QStringLiteral("La base de datos del Sistema TALVO está siendo usada por otro programa. "
                                          "Cierre ese programa y vuelva a intentarlo."));
  return false;
}

void AbrirBaseArchivo(const QString& ruta) {
  LeerClaveBaseDatos();
  QString detalle;
  switch (plataforma::DetectarTipoArchivoBase(ruta)) {
    case plataforma::TipoArchivoBase::Sqlite: {
      const EstadoArchivoBase estado = ProbarArchivoBase(ruta, &detalle);
      if (estado != EstadoArchivoBase::Sano) {
        NuevaConexion(QStringLiteral("QSQLITE"));
        throw ErrorBaseDatos(QSqlError(detalle, detalle, QSqlError::ConnectionError), ruta);
      }
      if (!AbrirSqliteExistente(ruta, &detalle)) {
        throw ErrorBaseDatos(QSqlError(detalle, detalle, QSqlError::ConnectionError), ruta);
      }
      return;
    }
    case plataforma::TipoArchivoBase::Jet: {
      static int contador = 0;
      const QString copia = CarpetaCopiasJet() + QStringLiteral("/copia_%1.db").arg(++contador);
      if (!plataforma::CopiarJetASqlite(ruta, copia, &detalle)) {
        NuevaConexion(QStringLiteral("QSQLITE"));
        throw ErrorBaseDatos(QSqlError(detalle, detalle, QSqlError::ConnectionError), ruta);
      }
      if (!AbrirSqliteExistente(copia, &detalle)) {
        throw ErrorBaseDatos(QSqlError(detalle, detalle, QSqlError::ConnectionError), ruta);
      }
      return;
    }
    case plataforma::TipoArchivoBase::Desconocido:
      break;
  }
  NuevaConexion(QStringLiteral("QSQLITE"));
  detalle = QFileInfo::exists(ruta) ? QStringLiteral("El archivo no es una base de datos.")
                                    : QStringLiteral("El archivo no existe.");
  throw ErrorBaseDatos(QSqlError(detalle, detalle, QSqlError::ConnectionError), ruta);
}

bool AbrirBaseExterna() {
  return AbrirAlmacen(QStringLiteral("bdExterna.db"), QStringLiteral(":/datos/esquema_externa.sql"));
}

bool AbrirBasePrescripcion() {
  return AbrirAlmacen(QStringLiteral("bdPrescripcion.db"), QStringLiteral(":/datos/esquema_prescripcion.sql"));
}

void CerrarConexion() {
  if (ServidorActual == kNinguna) return;
  if (LectorEstadoVentana() && LectorEstadoVentana()() != 0) return;
  LiberarConexionActiva();
  ServidorActual = kNinguna;
}

void CerrarSistema() {
  if (IntentosCierre < 7) {
    ++IntentosCierre;
    CerrarConexion();
  }
  plataforma::TerminarPrograma();
}

void RestaurarBaseLocal() {
  if (!PreguntarUsuario(QStringLiteral("La base de datos del Sistema TALVO esta dañada\r"
                                       "¿Desea restaurar el Sistema TALVO con la información guardada hasta la "
                                       "última vez que cerro el sistema?"),
                        QStringLiteral("Cri"))) {
    plataforma::TerminarPrograma();
  }
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea restaurar el Sistema TALVO con la información "
                                       "guardada hasta la última vez que cerro el sistema?"),
                        QStringLiteral("Que"))) {
    plataforma::TerminarPrograma();
  }
  // Nothing may hold the damaged file while it is put aside.
  LiberarConexionActiva();
  QCoreApplication::processEvents();

  const QString viva = RutaBaseLocal();
  const QString respaldo = RutaBaseRespaldo();
  const QString temporal = plataforma::RutaAplicacion(QStringLiteral("bdTalvoDis.restaurando.db"));
  QString detalle;
  if (!QFileInfo::exists(respaldo)) {
    TerminarTrasError(QStringLiteral("No se encontró la copia de restauración bdRespaldo.db; "
                                     "la base de datos no se modificó."));
  }
  QFile::remove(temporal);
  if (!CopiarArchivoSinAvisos(respaldo, temporal, &detalle)) {
    QFile::remove(temporal);
    TerminarTrasError(QStringLiteral("No se pudo copiar la copia de restauración; la base de datos no se modificó.\r\r") +
                      detalle);
  }
  if (ProbarArchivoBase(temporal, &detalle) != EstadoArchivoBase::Sano) {
    QFile::remove(temporal);
    TerminarTrasError(QStringLiteral("La copia de restauración bdRespaldo.db también está dañada; "
                                     "la base de datos no se modificó.\r\r") +
                      detalle);
  }
  // The damaged file is kept aside under a new name, never deleted.
  const QString aparte = plataforma::RutaAplicacion(
      QStringLiteral("bdTalvoDis.dañada-%1.db").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
  if (QFileInfo::exists(viva) && !QFile::rename(viva, aparte)) {
    QFile::remove(temporal);
    TerminarTrasError(QStringLiteral("No se pudo apartar la base de datos dañada: otro programa la está usando. "
                                     "Cierre ese programa y vuelva a intentarlo."));
  }
  if (!QFile::rename(temporal, viva)) {
    QFile::rename(aparte, viva);
    QFile::remove(temporal);
    TerminarTrasError(QStringLiteral("No se pudo poner en su lugar la copia de restauración; "
                                     "la base de datos no se modificó."));
  }
  MostrarInformacion(QStringLiteral("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema."));
  plataforma::TerminarPrograma();
}
