/*
 * Most functions here build an SQL text and run it through EjecutarSql or ValorSql. The key and
 * count helpers go through ObtenerUltimoId and ContarConsulta, which write the shared UltimoId and
 * NumeroRegistros, and the thin wrappers read those straight back, so a value holds only until the
 * next such call. Stored dates are read as text and turned into dd/mm/yyyy or a QDate by the two
 * helpers below. GuardarObservacion needs the next observation key to be read and the row inserted
 * in that order, inside one savepoint.
 */
#include "datos/GeneralClaves.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "datos/Fechas.h"

namespace {

// A stored date ("yyyy-MM-dd", possibly followed by a time) as dd/mm/yyyy;
// a text that is not such a date is handed back as it is.
QString TextoFechaGuardada(const QVariant& valor) {
  // A Null, such as MAX over an empty table, becomes an empty text, which the ObtenerUltimaFecha
  // functions replace with today's date.
  if (valor.isNull()) return QString();
  const QString texto = valor.toString().trimmed();
  // Only the first ten characters are parsed, so a stored "yyyy-MM-dd hh:mm:ss" gives its date
  // part. A text of any other shape fails isValid and comes back trimmed.
  const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  return fecha.isValid() ? EscribirFechaTexto(fecha) : texto;
}

// Unlike TextoFechaGuardada, a value that is not a date, Null included, gives an invalid QDate
// rather than the text.
QDate FechaGuardada(const QVariant& valor) {
  return QDate::fromString(valor.toString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

// Highest value of a key column, 0 for an empty table.
long long UltimaClave(const QString& tabla, const QString& columna) {
  // Because it goes through ObtenerUltimoId, it also overwrites UltimoId. Table and column are
  // spliced into the SQL, so they must be the program's own names.
  ObtenerUltimoId(QStringLiteral("SELECT a.%1 AS Id FROM %2 AS a ORDER BY 1 DESC LIMIT 1").arg(columna, tabla));
  return UltimoId;
}

// `condicionTipo` is appended after "SelAct = 1", so it must begin with " AND". An empty text
// counts every active row.
int ContarSeleccion(const QString& condicionTipo) {
  ContarConsulta(QStringLiteral("SELECT COUNT(*) AS Nro FROM TblSeleccion AS a WHERE a.SelAct = 1") + condicionTipo);
  return NumeroRegistros;
}

int ContarDistintos(const QString& tabla, const QString& clave, const QString& activo, bool todos, int fuente,
                    int programa) {
  QString sql = QStringLiteral("SELECT COUNT(Cla) AS Nro FROM (SELECT DISTINCT a.%1 AS Cla FROM %2 AS a WHERE a.%3 = 1")
                    .arg(clave, tabla, activo);
  QVariantList valores;
  if (!todos) {
    sql += QStringLiteral(" AND a.FinId = ? AND a.PrgId = ?");
    valores << fuente << programa;
  }
  sql += QStringLiteral(")");
  return ValorSql(sql, valores).toInt();
}

}  // namespace

// ---- Next keys ---------------------------------------------------------------------

void ObtenerUltimoId(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = EjecutarSql(sql, valores);
  // No row, from an empty table or an unmatched condition, gives 0, so the "+ 1" callers start at
  // key 1.
  if (!q.next()) {
    UltimoId = 0;
    return;
  }
  // When the query names no column Id, the first column is read instead.
  const int columna = q.record().indexOf(QStringLiteral("Id"));
  UltimoId = q.value(columna >= 0 ? columna : 0).toLongLong();
}

long long ObtenerNuevoIdSalida() {
  // This is the same as UltimaClave plus one. UltimoId keeps the highest SalId, not the key
  // returned.
  ObtenerUltimoId(QStringLiteral("SELECT a.SalId AS Id FROM TblSalidas AS a ORDER BY 1 DESC LIMIT 1"));
  return UltimoId + 1;
}

long long ObtenerNuevoIdModificacion() {
  return UltimaClave(QStringLiteral("TblModificaciones"), QStringLiteral("ModId")) + 1;
}

long long ObtenerUltimoIdGestion() { return UltimaClave(QStringLiteral("TblGestion"), QStringLiteral("GesId")); }

long long ObtenerUltimoIdMovimiento() { return UltimaClave(QStringLiteral("TblMovimiento"), QStringLiteral("MovId")); }

long long ObtenerUltimoIdMovimientoBot() {
  return UltimaClave(QStringLiteral("TblMovimientoBot"), QStringLiteral("MvbId"));
}

void ObtenerUltimoIdObservacion() {
  // The result goes only to the shared UltimoIdObservacion, which GuardarObservacion then inserts
  // under.
  UltimoIdObservacion = UltimaClave(QStringLiteral("TblObservaciones"), QStringLiteral("ObsId")) + 1;
}

void ObtenerUltimoIdRestriccion() {
  SiguienteIdRestriccion = UltimaClave(QStringLiteral("TblRestriccion"), QStringLiteral("RstId")) + 1;
}

long long ObtenerUltimoIdLote() {
  // MAX is read through ValorSql rather than ObtenerUltimoId, so UltimoId stays as it was. The
  // Null MAX of an empty table converts to 0 through toLongLong.
  return ValorSql(QStringLiteral("SELECT MAX(a.LotId) FROM TblLotes AS a")).toLongLong();
}

// ---- Counters ------------------------------------------------------------------------

void ContarConsulta(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = EjecutarSql(sql, valores);
  // A query with no row sets the count to 0 instead of keeping the previous value.
  if (!q.next()) {
    NumeroRegistros = 0;
    return;
  }
  // When no column is named Nro, the first column is read.
  const int columna = q.record().indexOf(QStringLiteral("Nro"));
  NumeroRegistros = q.value(columna >= 0 ? columna : 0).toInt();
}

int ContarSuministros() { return ContarSeleccion(QString()); }
int ContarSeleccionLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip < 4")); }
// "> 3" takes kinds 4 to 6 and any higher kind as well.
int ContarSeleccionFueraLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip > 3")); }
int ContarMedicamentos() { return ContarSeleccion(QStringLiteral(" AND a.SelTip IN (1, 4)")); }
int ContarMedicamentosLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip = 1")); }
int ContarMedicamentosFueraLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip = 4")); }
int ContarInsumos() { return ContarSeleccion(QStringLiteral(" AND a.SelTip IN (2, 5)")); }
int ContarInsumosLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip = 2")); }
int ContarInsumosFueraLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip = 5")); }
int ContarReactivosTodos() { return ContarSeleccion(QStringLiteral(" AND a.SelTip IN (3, 6)")); }
int ContarReactivosLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip = 3")); }
int ContarReactivosFueraLista() { return ContarSeleccion(QStringLiteral(" AND a.SelTip = 6")); }

int ContarPacientes() {
  ContarConsulta(QStringLiteral("SELECT COUNT(*) AS Nro FROM TblPacientes AS a WHERE a.PacId > 0 AND a.PacAct = 1"));
  return NumeroRegistros;
}

int ContarProveedores() {
  ContarConsulta(QStringLiteral("SELECT COUNT(*) AS Nro FROM TblProveedores AS a WHERE a.ProId > 0 AND a.ProAct = 1"));
  return NumeroRegistros;
}

int ContarRepresentantes() {
  ContarConsulta(
      QStringLiteral("SELECT COUNT(*) AS Nro FROM TblRepresentantes AS a WHERE a.RepId > 0 AND a.RepAct = 1"));
  return NumeroRegistros;
}

int ContarGestionesCerradas() {
  ContarConsulta(QStringLiteral("SELECT COUNT(*) AS Nro FROM TblGestion AS a WHERE a.GesAct = 0"));
  return NumeroRegistros;
}

int ContarPacientesAtendidos() {
  // DISTINCT makes a patient with several output documents count once. The count is read back from
  // NumeroRegistros after ContarRegistrosConsulta has run.
  ContarRegistrosConsulta(QStringLiteral("SELECT DISTINCT a.PacId AS Pac FROM TblSalidas AS a WHERE a.PacId > 0"));
  return NumeroRegistros;
}

int ContarPrestaciones(bool todos, int fuente, int programa) {
  return ContarDistintos(QStringLiteral("TblPrestacion"), QStringLiteral("PreId"), QStringLiteral("PreAct"), todos,
                         fuente, programa);
}

int ContarDiagnosticos(bool todos, int fuente, int programa) {
  return ContarDistintos(QStringLiteral("TblDiagnosticos"), QStringLiteral("DiaId"), QStringLiteral("DiaAct"), todos,
                         fuente, programa);
}

int ContarProgramas(const QString& clave, bool abrir) {
  // The unit is held for the whole function, so the count runs while it is alive.
  UnidadTrabajo unidad(abrir);
  QString condicion;
  if (clave == QLatin1String("Ese")) {
    condicion = QStringLiteral(" AND a.PrgAct = 1 AND a.PrgTip > 1");
  } else if (clave == QLatin1String("Noe")) {
    condicion = QStringLiteral(" AND a.PrgAct = 1 AND a.PrgTip = 1");
  } else if (clave == QLatin1String("Tod")) {
    condicion = QStringLiteral(" AND a.PrgAct = 1");
  } else if (clave == QLatin1String("TodEse")) {
    condicion = QStringLiteral(" AND a.PrgTip > 1");
  } else if (clave == QLatin1String("Mod")) {
    condicion = QStringLiteral(" AND a.PrgTip = 1");
  } else if (clave == QLatin1String("Pre")) {
    condicion = QStringLiteral(" AND a.PrgTip = 3 AND a.PrgAct = 1");
  }
  // The count is kept in NumeroProgramas as well as returned.
  NumeroProgramas =
      ValorSql(QStringLiteral("SELECT COUNT(*) AS Nro FROM TblProgramas AS a WHERE a.PrgId > 0") + condicion).toInt();
  return NumeroProgramas;
}

QString GenerarCodigoFueraLista(int tipo) {
  QString tabla;
  QString columna;
  QString prefijo;
  switch (tipo) {
    case 4:
      tabla = QStringLiteral("TblMedicamentosNoe");
      columna = QStringLiteral("MedCod");
      prefijo = QStringLiteral("OM");
      break;
    case 5:
      tabla = QStringLiteral("TblInsumosNoe");
      columna = QStringLiteral("InsCod");
      prefijo = QStringLiteral("OI");
      break;
    case 6:
      tabla = QStringLiteral("TblReactivosNoe");
      columna = QStringLiteral("ReaCod");
      prefijo = QStringLiteral("OR");
      break;
    default:
      // Kinds other than 4, 5 and 6 have no off-list table, so no code is issued.
      return QString();
  }
  // Numbered from the highest code in use, not from the number of rows, so
  // that a code is never issued twice even when rows were lost or codes
  // skipped. Only codes that are the prefix followed by digits count.
  const QVariant mayor = ValorSql(QStringLiteral("SELECT MAX(CAST(SUBSTR(TRIM(a.%1), 3) AS INTEGER)) FROM %2 AS a "
                                                 "WHERE SUBSTR(TRIM(a.%1), 1, 2) = ? AND LENGTH(TRIM(a.%1)) > 2 "
                                                 "AND SUBSTR(TRIM(a.%1), 3) NOT GLOB '*[^0-9]*'")
                                      .arg(columna, tabla),
                                  {prefijo});
  // For example, with codes OM1, OM7 and OM12X, the GLOB leaves out OM12X (its tail "12X" holds a
  // non-digit), MAX is 7 and the result is OM8. With no matching code, MAX is Null, toLongLong
  // gives 0 and the result is OM1.
  return prefijo + QString::number(mayor.toLongLong() + 1);
}

// ---- Last dates and months --------------------------------------------------------------

QString ObtenerUltimaFechaMovimiento() {
  const QString fecha = TextoFechaGuardada(ValorSql(QStringLiteral("SELECT MAX(a.MovFch) FROM TblMovimiento AS a")));
  // An empty ledger gives a Null MAX, TextoFechaGuardada turns it into an empty text, and today is
  // returned instead.
  return fecha.isEmpty() ? EscribirFechaTexto(QDate::currentDate()) : fecha;
}

QString ObtenerUltimaFechaBotiquin() {
  const QString fecha = TextoFechaGuardada(ValorSql(QStringLiteral("SELECT MAX(a.MvbFch) FROM TblMovimientoBot AS a")));
  return fecha.isEmpty() ? EscribirFechaTexto(QDate::currentDate()) : fecha;
}

QString ObtenerUltimaFechaTabla(const QString& tabla, const QString& campo) {
  // Sorting the stored text newest-first matches date order only while the values are stored as
  // yyyy-MM-dd.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT %1 AS Fch FROM %2 ORDER BY %1 DESC LIMIT 1").arg(campo, tabla));
  return q.next() ? TextoFechaGuardada(q.value(0)) : QString();
}

QString ObtenerFechaInventarioInicial() {
  // Ledger rows of movement type 20 are joined to their positive-adjustment document. Ordering by
  // PosId and then MovFch takes the earliest date of the lowest document that has such rows.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT b.MovFch FROM TblPositivos AS a, TblMovimiento AS b "
                                 "WHERE a.PosId = b.PosId AND b.MvsId = 20 "
                                 "ORDER BY a.PosId, b.MovFch LIMIT 1"));
  return q.next() ? TextoFechaGuardada(q.value(0)) : QString();
}

QString ObtenerUltimoMesInforme(const QString& clave) {
  QString columnaTexto;
  QString tabla;
  QString columnaNumero;
  // Each key chooses the table, the text column returned and the number column that orders its
  // reports.
  if (clave == QLatin1String("IMM")) {
    columnaTexto = QStringLiteral("IMMMes");
    tabla = QStringLiteral("TblIMMs");
    columnaNumero = QStringLiteral("IMMNro");
  } else if (clave == QLatin1String("REPES")) {
    columnaTexto = QStringLiteral("FOPOMes");
    tabla = QStringLiteral("TblFOPOs");
    columnaNumero = QStringLiteral("FOPONro");
  } else if (clave == QLatin1String("CPT")) {
    columnaTexto = QStringLiteral("CPTTri");
    tabla = QStringLiteral("TblCPTs");
    columnaNumero = QStringLiteral("CPTNro");
  } else {
    return QStringLiteral("Ninguno");
  }
  // Only reports of the working year whose GesNro equals GestionActual are looked at, and the
  // highest report number wins, e.g. IMMNro 5 over 4.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.%1 AS Rep FROM %2 AS a, TblGestion AS b "
                                           "WHERE a.GesId = b.GesId AND b.GesNro = ? "
                                           "ORDER BY a.%3 DESC LIMIT 1")
                                .arg(columnaTexto, tabla, columnaNumero),
                            {GestionActual});
  return q.next() ? q.value(0).toString() : QStringLiteral("Ninguno");
}

void ObtenerPeriodoFechas(const QString& sql, const QVariantList& valores) {
  QSqlQuery q = EjecutarSql(sql, valores);
  const QSqlRecord registro = q.record();
  const int ini = registro.indexOf(QStringLiteral("Ini"));
  const int fin = registro.indexOf(QStringLiteral("Fin"));
  // Columns are located before next(). No row, no Ini column or a Null Ini all set both dates to
  // today.
  if (!q.next() || ini < 0 || q.value(ini).isNull()) {
    FechaInicioPeriodo = QDate::currentDate();
    FechaFinPeriodo = FechaInicioPeriodo;
    return;
  }
  FechaInicioPeriodo = FechaGuardada(q.value(ini));
  // Without a Fin column the end equals the start. A value that is not a date gives an invalid
  // QDate.
  FechaFinPeriodo = fin >= 0 ? FechaGuardada(q.value(fin)) : FechaInicioPeriodo;
}

// ---- Observations --------------------------------------------------------------------------

void GuardarObservacion(const QString& texto) {
  if (texto.isEmpty()) {
    // 0 tells the document header that it has no observation, and no row is written.
    UltimoIdObservacion = 0;
    return;
  }
  // Confirmar is reached only when reading the key and the insert have not thrown.
  PuntoGuardado transaccion;
  // This must come before InsertarFila, which takes its key from UltimoIdObservacion.
  ObtenerUltimoIdObservacion();
  InsertarFila(QStringLiteral("TblObservaciones"),
               {{QStringLiteral("ObsId"), UltimoIdObservacion}, {QStringLiteral("ObsTxt"), texto}});
  transaccion.Confirmar();
}

QString ObtenerTextoObservacion(long long obsId) {
  const QVariant texto =
      ValorSql(QStringLiteral("SELECT a.ObsTxt FROM TblObservaciones AS a WHERE a.ObsId = ?"), {obsId});
  const QString resultado = texto.toString();
  // A missing row gives an empty text through toString, and a stored "0" is also treated as no
  // observation.
  return resultado == QLatin1String("0") ? QString() : resultado;
}
