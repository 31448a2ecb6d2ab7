#include "actualizacion/ArchivoActualizado.h"

#include <algorithm>

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include "actualizacion/Actualizaciones.h"
#include "actualizacion/EsquemaActualizacion.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivosRevisados.h"
#include "datos/ArchivoBase.h"
#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/IndicesDiseno.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/TextosError.h"

namespace actualizacion {

namespace {

const QString kConexionEsquema = QStringLiteral("talvo_esquema_completo");

QString LeerEsquema() {
  QFile f(QStringLiteral(":/datos/esquema.sql"));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

// One entry of the layout: its kind, name, table and statement.
struct Objeto {
  QString tipo;
  QString nombre;
  QString tabla;
  QString sql;
};

// The layout, read once from an in-memory database made from it.
struct Esquema {
  QList<Objeto> objetos;
  QHash<QString, QList<QPair<QString, QString>>> columnas;  // table -> (name, type)
};

const Esquema& EsquemaCompleto() {
  static const Esquema esquema = [] {
    Esquema e;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexionEsquema);
      db.setDatabaseName(QStringLiteral(":memory:"));
      if (db.open()) {
        EjecutarGuion(kConexionEsquema, LeerEsquema());
        QSqlQuery q = EjecutarSqlEn(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                       "WHERE sql IS NOT NULL ORDER BY rowid"));
        while (q.next()) {
          e.objetos.append(
              {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
        }
        for (const Objeto& o : e.objetos) {
          if (o.tipo != QStringLiteral("table")) continue;
          QSqlQuery c = EjecutarSqlEn(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {o.nombre});
          while (c.next()) e.columnas[o.nombre].append({c.value(0).toString(), c.value(1).toString()});
        }
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(kConexionEsquema);
    return e;
  }();
  return esquema;
}

// What the open file holds: names of its objects (folded to lower case) and
// the columns of each table.
QSet<QString> ObjetosArchivo(const QString& tipo) {
  QSet<QString> nombres;
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = ?"), {tipo});
  while (q.next()) nombres.insert(q.value(0).toString());
  return nombres;
}

QSet<QString> ColumnasArchivo(const QString& tabla) {
  QSet<QString> nombres;
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?)"), {tabla});
  while (q.next()) nombres.insert(q.value(0).toString());
  return nombres;
}

QHash<QString, qint64> ContarFilas() {
  QHash<QString, qint64> cuentas;
  QStringList tablas;
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name NOT LIKE 'sqlite_%'"));
  while (q.next()) tablas << q.value(0).toString();
  q.finish();
  for (const QString& t : tablas) {
    // The kept sums are made again from the ledger, whatever they held.
    if (EsTablaSumasGuardadas(t)) continue;
    cuentas.insert(t.toLower(), ValorSql(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toLongLong());
  }
  return cuentas;
}

// Tables a driver creates anew, appends rows to or empties: their counts may
// differ from the source's.
QSet<QString> TablasRehechas(int version, int anio) {
  switch (version) {
    case 15:
      return {"tblclasificacion", "tblcotizacion",  "tblcotizaciones",   "tblniveles",
              "tbldepartamentos", "tblprofesiones", "tblactualizaciones"};
    case 16:
      return {"tblniveles", "tblactualizaciones"};
    case 17:
      return anio > 2013 ? QSet<QString>{"tblprestaciones"} : QSet<QString>{};
    default:
      return {};
  }
}

void CorrerDriver(int version, int anio) {
  switch (version) {
    case 15:
      ActualizarDatosVersion15();
      break;
    case 16:
      ActualizarDatosVersion16();
      break;
    case 17:
      ActualizarDatosVersion17(anio);
      break;
    case 18:
      ActualizarDatosVersion18();
      break;
    default:
      break;
  }
}

// A failed statement in words the user can pass on: the table or column
// the file lacks or already has, named; any other failure as the
// database's Spanish sentence. The technical text goes to the log.
QString MotivoFalla(const ErrorBaseDatos& e) {
  const QString descripcion = e.Descripcion();
  const QString texto = e.error.databaseText().trimmed();
  // The table a statement writes or reads first, for a column named alone.
  static const QRegularExpression tablaSentencia(
      QStringLiteral("^\\s*(?:UPDATE|INSERT\\s+INTO|DELETE\\s+FROM|ALTER\\s+TABLE|SELECT\\s.*?\\sFROM)\\s+\"?(\\w+)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QString tabla = tablaSentencia.match(e.sql).captured(1);
  const auto columna = [&](const QString& nombre, const QString& deTabla) {
    return deTabla.isEmpty() ? QStringLiteral("la columna %1").arg(nombre)
                             : QStringLiteral("la columna %1 de la tabla %2").arg(nombre, deTabla);
  };
  static const QRegularExpression sinTabla(QStringLiteral("^no such table: (?:\\w+\\.)?(\\w+)$"));
  static const QRegularExpression sinColumna(QStringLiteral("^no such column: (?:\\w+\\.)?(\\w+)$"));
  static const QRegularExpression tablaSinColumna(QStringLiteral("^table (\\w+) has no column named (\\w+)$"));
  static const QRegularExpression columnaDoble(QStringLiteral("^duplicate column name: (\\w+)$"));
  static const QRegularExpression tablaDoble(QStringLiteral("^table \"?(\\w+)\"? already exists$"));
  QRegularExpressionMatch m;
  if ((m = sinTabla.match(texto)).hasMatch()) {
    return QStringLiteral("Falta la tabla %1 en el archivo.").arg(m.captured(1));
  }
  if ((m = sinColumna.match(texto)).hasMatch()) {
    return QStringLiteral("Falta %1 en el archivo.").arg(columna(m.captured(1), tabla));
  }
  if ((m = tablaSinColumna.match(texto)).hasMatch()) {
    return QStringLiteral("Falta %1 en el archivo.").arg(columna(m.captured(2), m.captured(1)));
  }
  if ((m = columnaDoble.match(texto)).hasMatch()) {
    return QStringLiteral("El archivo ya tiene %1.").arg(columna(m.captured(1), tabla));
  }
  if ((m = tablaDoble.match(texto)).hasMatch()) {
    return QStringLiteral("El archivo ya tiene la tabla %1.").arg(m.captured(1));
  }
  return descripcion;
}

// The value every row takes in a column of a PRIMARY KEY of the layout
// that the completion adds to a table the file holds already, so that no
// row is left without its key: the national services list that the
// upgrades of versions 16 and 17 (a working year up to 2013) keep as it
// was, without source and programme, is the list of source 1 without
// programme, as the upgrade of version 15 fills that list and as those
// upgrades fill the services' relations and the facility's services.
struct ValorClaveAgregada {
  const char* tabla;
  const char* columna;
  int valor;
};
constexpr ValorClaveAgregada kValoresClaveAgregada[] = {{"TblPrestaciones", "FinId", 1},
                                                        {"TblPrestaciones", "PrgId", 0}};

const ValorClaveAgregada* ValorClave(const QString& tabla, const QString& columna) {
  for (const ValorClaveAgregada& v : kValoresClaveAgregada) {
    if (tabla.compare(QLatin1String(v.tabla), Qt::CaseInsensitive) == 0 &&
        columna.compare(QLatin1String(v.columna), Qt::CaseInsensitive) == 0) {
      return &v;
    }
  }
  return nullptr;
}

// Tables an upgrade may leave with two rows of one key of the layout that
// the source's own gate could not see: the services list that an older file
// keeps without a key, once its rows have the source and programme of
// their key (two rows of one code become two rows of one key), and the
// updates, to which the version-16 upgrade adds the row of kind 8 without
// looking for one. Any other row of an older file that shares a key with
// another was refused at the gate, before the upgrade's question.
constexpr const char* kTablasRepetibles[] = {"TblPrestaciones", "TblActualizaciones"};

// Whether the file's table `tabla` is kept without rowid: its PRIMARY
// KEY's index carries the other columns rather than the row's number.
bool SinRowid(const QString& tabla) {
  return ValorSql(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pragma_index_list(?) AS i WHERE i.origin = 'pk' "
                                 "AND NOT EXISTS (SELECT 1 FROM pragma_index_xinfo(i.name) WHERE cid = -1))"),
                  {tabla})
      .toBool();
}

// The rows of those tables that share the layout's key with an earlier row
// in the file's order go: the first stays, the row the file held (the one
// a reading of a service by its code takes, the update the year had
// installed), so that the year is neither refused now nor the next time it
// comes in. Each row that goes is named in the log with what it held.
// Returns how many went from each table (by its name folded to lower case).
QHash<QString, qint64> QuitarFilasRepetidas() {
  QHash<QString, qint64> quitadas;
  for (const ClaveDiseno& clave : ClavesPrimariasDiseno()) {
    if (std::none_of(std::begin(kTablasRepetibles), std::end(kTablasRepetibles),
                     [&](const char* t) { return clave.tabla.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; })) {
      continue;
    }
    // A file whose own PRIMARY KEY keeps the rows single on some of the
    // key's columns holds no two rows of the key; one kept without rowid
    // on other columns has no order of its rows to keep the first by (the
    // check of the upgraded copy names its repeated key, if any).
    bool numeroFila = false;
    const QStringList primaria = ClavePrimariaDe(ConexionActiva, clave.tabla, &numeroFila);
    QStringList columnasClave;
    for (const QString& c : clave.columnas) columnasClave << c.toLower();
    if (!primaria.isEmpty() &&
        (std::all_of(primaria.cbegin(), primaria.cend(), [&](const QString& c) { return columnasClave.contains(c); }) ||
         SinRowid(clave.tabla))) {
      continue;
    }
    // Told apart as the gate tells them (FaltaClaveDiseno). The names are
    // the layout's own, never outside input.
    const ClaveSql sql = ClaveEnSql(clave);
    const QString repetidas =
        QStringLiteral("FROM %1 WHERE %2 AND rowid NOT IN (SELECT min(rowid) FROM %1 WHERE %2 GROUP BY %3)")
            .arg(clave.tabla, sql.conValor, sql.grupos);
    // The layout's columns, every one of which the completed file holds.
    QStringList columnas;
    for (const auto& columna : EsquemaCompleto().columnas.value(clave.tabla)) {
      columnas << QStringLiteral("quote(%1)").arg(columna.first);
    }
    QStringList filas;
    {
      QSqlQuery q = EjecutarSql(QStringLiteral("SELECT %1 ").arg(columnas.join(QStringLiteral(" || ', ' || "))) +
                                repetidas);
      while (q.next()) filas << QStringLiteral("(") + q.value(0).toString() + QStringLiteral(")");
    }
    if (filas.isEmpty()) continue;
    EjecutarSql(QStringLiteral("DELETE ") + repetidas);
    quitadas.insert(clave.tabla.toLower(), filas.size());
    plataforma::RegistrarDetalleTecnico(QStringLiteral("ArchivoActualizado"),
                                        QStringLiteral("filas de una clave ya presente, quitadas de %1: %2")
                                            .arg(clave.tabla, filas.join(QStringLiteral("; "))));
  }
  return quitadas;
}

bool Fallar(FallaActualizacion* falla, const QString& paso, const QString& motivo) {
  if (falla) *falla = {paso, motivo};
  return false;
}

bool FallarPaso(FallaActualizacion* falla, const FallaArchivo& f) {
  return Fallar(falla, NombrePaso(f.paso), f.motivo);
}

// The scratch copy opened on the shared connection; false, with the
// reason, when it cannot be.
bool AbrirCopia(const QString& temporal, QString* motivo) {
  QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
  db.setDatabaseName(temporal);
  if (!AbrirSqlite(db)) {
    *motivo = plataforma::TextoErrorBase(db.lastError());
    return false;
  }
  // A file written with a write-ahead log is set to write with a rollback
  // journal, as every file of the program.
  QSqlQuery q(db);
  if (q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))) return true;
  *motivo = plataforma::TextoErrorBase(q.lastError());
  return false;
}

// How the kept sums of the copy are brought in step: a file from elsewhere
// group by group, a file of the program's own record by its totals.
RevisionSumas RevisionDe(bool propio) { return propio ? RevisionSumas::Totales : RevisionSumas::PorGrupos; }

// The upgrade itself on the scratch copy: driver and completion in one
// transaction, then the checks that need the open file.
bool Actualizar(const QString& temporal, int version, int anio, bool propio, FallaActualizacion* falla) {
  const int versionDatos = VersionDatos;
  const QString versionSistema = VersionSistema;
  const QString pasoActualizacion = QStringLiteral("la actualización del archivo");
  QString paso = pasoActualizacion;
  const auto empezar = [&paso](const QString& nombre) {
    paso = nombre;
    EmpezarPaso(nombre);
  };
  QString motivo;
  {
    if (AbrirCopia(temporal, &motivo)) {
      try {
        // Only a file of the system is upgraded: its marker first.
        empezar(QStringLiteral("la comprobación del archivo"));
        try {
          ExisteTabla(ArchivoMarcado::Respaldo);
        } catch (const ErrorBaseDatos&) {
          throw ErrorBaseDatos(QSqlError(QString(), QStringLiteral("El archivo no es valido o esta dañado.")),
                               temporal);
        }
        paso = pasoActualizacion;
        QHash<QString, qint64> antes = ContarFilas();
        {
          Transaccion transaccion;
          if (VersionActualizable(version)) {
            CorrerDriver(version, anio);
          }
          empezar(QStringLiteral("la compleción del diseño de la base de datos"));
          CompletarEsquema();
          if (VersionActualizable(version)) {
            const QHash<QString, qint64> quitadas = QuitarFilasRepetidas();
            for (auto it = quitadas.constBegin(); it != quitadas.constEnd(); ++it) {
              if (antes.contains(it.key())) antes[it.key()] -= it.value();
            }
          }
          // Before anything reads the file: its kept sums made from its
          // ledger and every lot's state from its balance.
          empezar(QStringLiteral("la reconstrucción de los saldos del kardex"));
          CuadrarConKardex(ConexionActiva, RevisionDe(propio));
          empezar(QStringLiteral("el registro de los cambios en el archivo"));
          transaccion.Confirmar();
        }
        empezar(QStringLiteral("la comprobación del archivo actualizado"));
        const QString faltante = FaltanteEsquema();
        if (!faltante.isEmpty()) {
          motivo = QStringLiteral("Al archivo actualizado le falta %1.").arg(faltante);
        } else if (VersionActualizable(version) &&
                   ValorSql(QStringLiteral("SELECT AdmVSi FROM TblAdministrativos LIMIT 1")).toString() !=
                       VersionPrograma()) {
          motivo = QStringLiteral("El archivo actualizado no lleva la versión del programa.");
        } else {
          const QHash<QString, qint64> despues = ContarFilas();
          const QSet<QString> rehechas = TablasRehechas(version, anio);
          for (auto it = antes.constBegin(); it != antes.constEnd() && motivo.isEmpty(); ++it) {
            if (rehechas.contains(it.key()) || !despues.contains(it.key())) continue;
            if (despues.value(it.key()) != it.value()) {
              motivo = QStringLiteral("La tabla %1 tiene %2 filas en lugar de %3.")
                           .arg(it.key())
                           .arg(despues.value(it.key()))
                           .arg(it.value());
            }
          }
        }
      } catch (const ErrorBaseDatos& e) {
        if (paso == pasoActualizacion && !GrupoActual().isEmpty()) {
          paso = QStringLiteral("la actualización de %1").arg(GrupoActual());
        }
        motivo = MotivoFalla(e);
      }
    }
  }
  // A driver stopped half-way leaves its progress window up.
  FrmOtrPrg::Instancia().Cerrar();
  LiberarConexion();
  if (motivo.isEmpty()) return true;
  VersionDatos = versionDatos;
  VersionSistema = versionSistema;
  return Fallar(falla, paso, motivo);
}

// What a file needs before it is read as a closed year, done on the copy
// before it takes the year's place: the layout's indexes, and the ledgers'
// kept sums and the lots' states made equal to the ledgers; then the copy
// must hold the layout. A copy a driver upgraded (`actualizado`) must also
// hold rows the gate takes in a file of the whole layout: it keeps the
// older tables, without the layout's keys and with what the older file held
// in columns its own gate does not read, and a driver may add a row of a
// key the file holds already; the year's file is otherwise refused the next
// time it comes in (a copy of the folder). A file of the current layout
// passed those rules at the gate (or holds what the program wrote), and the
// completion adds no row. Nothing of it runs on the year's file itself. On
// the shared connection, released after.
bool PonerAlDia(const QString& temporal, bool propio, bool actualizado, FallaActualizacion* falla) {
  QString motivo;
  EmpezarPaso(QStringLiteral("la puesta al día del archivo"));
  {
    if (AbrirCopia(temporal, &motivo)) {
      try {
        Transaccion transaccion;
        AsegurarIndicesDiseno();
        CuadrarConKardex(ConexionActiva, RevisionDe(propio));
        transaccion.Confirmar();
        RechazoArchivo rechazo;
        if (!DisenoEnArchivoAbierto(QStringLiteral("actualizado"), actualizado, &rechazo)) motivo = rechazo.texto;
      } catch (const ErrorBaseDatos& e) {
        motivo = e.Descripcion();
      }
    }
  }
  LiberarConexion();
  if (motivo.isEmpty()) return true;
  return Fallar(falla, QStringLiteral("la comprobación del archivo actualizado"), motivo);
}

}  // namespace

bool VersionActualizable(int version) { return version >= 15 && version <= 18; }

QString TextoFallaActualizacion(const FallaActualizacion& falla) {
  QString texto = QStringLiteral("El archivo no se pudo actualizar: falló %1.").arg(falla.paso);
  if (!falla.motivo.isEmpty()) texto += QStringLiteral("\r") + falla.motivo;
  return texto + QStringLiteral("\rEl archivo quedó como estaba.");
}

bool ActualizarArchivo(const Recibido& recibido, const QString& destino, int version, int anio,
                       FallaActualizacion* falla) {
  LiberarConexion();
  if (!recibido) return Fallar(falla, QStringLiteral("la comprobación del archivo"), QString());
  // The progress window stays up from the first statement to the rename,
  // pauses of a driver included.
  ProgresoArchivo progreso(TituloActualizacion());
  // The gate's own copy, in the application folder, is the one brought to
  // the layout and renamed into place: the chosen file is not read again.
  const QString temporal = recibido->Ruta();
  FallaArchivo f;
  bool hecho = Actualizar(temporal, version, anio, recibido->Propio(), falla) &&
               PonerAlDia(temporal, recibido->Propio(), VersionActualizable(version), falla);
  if (hecho) {
    const auto empezar = [](PasoArchivo paso) {
      EmpezarPaso(NombrePaso(paso));
      return true;
    };
    if (!(empezar(PasoArchivo::Prueba) &&
          ProbarImagen(temporal, VersionActualizable(version) ? VersionMayor() : version, &f)) ||
        !(empezar(PasoArchivo::Compactacion) && CompactarPaso(temporal, &f)) ||
        !(empezar(PasoArchivo::Renombre) && RenombrarPaso(temporal, destino, &f))) {
      hecho = FallarPaso(falla, f);
    }
  }
  if (hecho) {
    recibido->Tomar();
    // Checked whole just before its rename: its opening as the year need not
    // read every page again.
    RecordarProbada(destino);
  } else {
    BorrarArchivoTemporal(temporal);
  }
  LiberarConexion();
  return hecho;
}

bool ActualizarArchivo(const QString& origen, const QString& destino, int version, int anio,
                       FallaActualizacion* falla) {
  // The source enters through the gate of files from outside; what is
  // brought to the layout is the copy the gate received and checked. The
  // progress window is up from the reading on.
  ProgresoArchivo progreso(TituloActualizacion());
  EmpezarPaso(QStringLiteral("la revisión del archivo"));
  RechazoArchivo rechazo;
  int versionLeida = 0;
  if (!AbrirRespaldoAjeno(origen, &versionLeida, &rechazo)) {
    LiberarConexion();
    return Fallar(falla, QStringLiteral("la comprobación del archivo"), rechazo.texto);
  }
  const Recibido recibido = ArchivoAjenoRecibido();
  LiberarConexion();
  return ActualizarArchivo(recibido, destino, version, anio, falla);
}

bool NecesitaActualizarArchivo() {
  return !FaltanteEsquema().isEmpty() || !IndicesDisenoAlDia() || !SumasGuardadasAlDia(ConexionActiva, true);
}

void CompletarEsquema() {
  const Esquema& esquema = EsquemaCompleto();
  const QSet<QString> tablas = ObjetosArchivo(QStringLiteral("table"));
  for (const Objeto& o : esquema.objetos) {
    if (o.tipo != QStringLiteral("table")) continue;
    if (!tablas.contains(o.nombre.toLower())) {
      EjecutarSql(o.sql);
      continue;
    }
    const QSet<QString> columnas = ColumnasArchivo(o.nombre);
    for (const auto& [nombre, tipo] : esquema.columnas.value(o.nombre)) {
      if (columnas.contains(nombre.toLower())) continue;
      EjecutarSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(o.nombre, nombre, tipo));
      if (const ValorClaveAgregada* clave = ValorClave(o.nombre, nombre)) {
        EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = ?").arg(o.nombre, nombre), {clave->valor});
      }
    }
  }
  for (const QString& tipo : {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")}) {
    const QSet<QString> presentes = ObjetosArchivo(tipo);
    for (const Objeto& o : esquema.objetos) {
      if (o.tipo == tipo && !presentes.contains(o.nombre.toLower())) EjecutarSql(o.sql);
    }
  }
}

QString FaltanteEsquema() {
  const Esquema& esquema = EsquemaCompleto();
  const QSet<QString> tablas = ObjetosArchivo(QStringLiteral("table"));
  for (auto it = esquema.columnas.constBegin(); it != esquema.columnas.constEnd(); ++it) {
    if (!tablas.contains(it.key().toLower())) return it.key();
    const QSet<QString> columnas = ColumnasArchivo(it.key());
    for (const auto& columna : it.value()) {
      if (!columnas.contains(columna.first.toLower())) return it.key() + QLatin1Char('.') + columna.first;
    }
  }
  return QString();
}

int CargarGestionArchivo() {
  const QVariant anio = ValorSql(QStringLiteral("SELECT GesNro FROM TblGestion ORDER BY GesId DESC LIMIT 1"));
  return anio.isNull() ? QDate::currentDate().year() : anio.toInt();
}

}  // namespace actualizacion
