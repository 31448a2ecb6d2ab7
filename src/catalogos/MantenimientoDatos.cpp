/*
 * Carries out four repairs on the shared database connection: selected supplies' valued costs are
 * recomputed from their lots, rows marked as overflowed are found and removed, the key-0
 * placeholder rows are restored, and blanks or commas are stripped from a column. The overflow
 * repair is split into three calls that run in turn: BuscarValoresDesbordados collects the marked
 * rows and their dependants, PreguntaValoresDesbordados turns that list into the user's question,
 * and BorrarValoresDesbordados removes it. Two fixed tables in the anonymous namespace, each built
 * once on first use, drive the overflow search and the placeholder rows. Table and column names
 * that enter SQL text are checked by VerificarNombres first.
 */
#include "catalogos/MantenimientoDatos.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Fechas.h"

// Compared with the whole column text and never used as a pattern: it is bound as a parameter in
// the search and compared with == when the rows are read back.
const QString kValorDesbordado = QStringLiteral("################");

namespace {

// Separates the lines of the overflow question.
const QChar CR = QLatin1Char('\r');

// Table and column names are the program's own; anything else is refused
// before it could reach the SQL text.
void VerificarNombres(const QString& tabla, const QString& columna) {
  // Anchored patterns: a table must be Tbl followed only by letters, and a column only letters. A
  // blank, quote, semicolon or digit in either therefore throws before any SQL is built. For
  // example, TblLotes.LotCos passes and TblLotes.LotCos2 does not.
  static const QRegularExpression patronTabla(QStringLiteral("^Tbl[A-Za-z]+$"));
  static const QRegularExpression patronColumna(QStringLiteral("^[A-Za-z]+$"));
  if (!patronTabla.match(tabla).hasMatch() || !patronColumna.match(columna).hasMatch()) {
    throw std::invalid_argument(
        QStringLiteral("Nombre de tabla o columna no permitido: \"%1.%2\".").arg(tabla, columna).toStdString());
  }
}

// ---- Overflowed values ------------------------------------------------------------------------

// Where the marker is looked for: the table, its key, the columns that may
// hold it, and what describes one of its rows to the user.
struct TablaDesbordada {
  QString tabla;
  QString clave;
  QStringList columnas;
  QString extras;  // further columns read for the description
  // Builds the user's line from the row just read. Value 0 is the key, and the extras start at the
  // index passed in, after the key and the marker columns.
  std::function<QString(const QSqlQuery&, int primeraExtra)> describir;
};

// Only the first ten characters are parsed as year-month-day, so a stored date-time text still
// reads as a date. A text that does not parse is shown as stored.
QString FechaLegible(const QVariant& valor) {
  const QString texto = valor.toString();
  const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  return fecha.isValid() ? EscribirFechaTexto(fecha) : texto;
}

// Built once on first call. Its order of tables is the order in which rows are found and listed.
const QList<TablaDesbordada>& TablasDesbordadas() {
  static const QList<TablaDesbordada> tablas = {
      {QStringLiteral("TblLotes"),
       QStringLiteral("LotId"),
       {QStringLiteral("LotNro"), QStringLiteral("LotCos")},
       QStringLiteral("LotNro, LotCos, LotVto"),
       [](const QSqlQuery& q, int e) {
         // For lots the query reads the key, LotNro and LotCos, then the extras LotNro, LotCos and
         // LotVto. So e is 3, and the number, cost and expiry come from values 3, 4 and 5.
         return QStringLiteral("Lote %1 (Nº %2, costo %3, vence %4)")
             .arg(q.value(0).toString(), q.value(e).toString(), q.value(e + 1).toString(),
                  FechaLegible(q.value(e + 2)));
       }},
      {QStringLiteral("TblSalidas"),
       QStringLiteral("SalId"),
       {QStringLiteral("SalTot"), QStringLiteral("SalCos"), QStringLiteral("SalDoc")},
       QStringLiteral("SalDoc, SalFch"),
       [](const QSqlQuery& q, int e) {
         return QStringLiteral("Documento de salida %1 (Nº %2, del %3)")
             .arg(q.value(0).toString(), q.value(e).toString(), FechaLegible(q.value(e + 1)));
       }},
      {QStringLiteral("TblMovimiento"),
       QStringLiteral("MovId"),
       {QStringLiteral("MovCos"), QStringLiteral("MovVal")},
       QStringLiteral("MovFch, SelId, LotId"),
       [](const QSqlQuery& q, int e) {
         return QStringLiteral("Movimiento %1 del %2 (suministro %3, lote %4)")
             .arg(q.value(0).toString(), FechaLegible(q.value(e)), q.value(e + 1).toString(),
                  q.value(e + 2).toString());
       }},
      {QStringLiteral("TblMovimientoBot"),
       QStringLiteral("MvbId"),
       {QStringLiteral("MvbCos"), QStringLiteral("MvbVal")},
       QStringLiteral("MvbFch, SelId, BqsId"),
       [](const QSqlQuery& q, int e) {
         return QStringLiteral("Movimiento de botiquín %1 del %2 (suministro %3, botiquín %4)")
             .arg(q.value(0).toString(), FechaLegible(q.value(e)), q.value(e + 1).toString(),
                  q.value(e + 2).toString());
       }},
  };
  return tablas;
}

// Returns the single value of a count query for one key, as an integer.
int Contar(const QString& sql, long long id) { return ValorSql(sql, {id}).toInt(); }

// What depends on a lot or an output document.
void ContarDependientes(RegistroDesbordado& r) {
  // Placeholder rows are only overwritten, not removed, so nothing that depends on them is
  // counted.
  if (r.Referencia()) return;
  if (r.tabla == QLatin1String("TblLotes")) {
    // A lot's dependants are its rows in both ledgers. These counts only feed the question; they
    // do not limit what is deleted.
    r.movimientos = Contar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE LotId = ?"), r.id) +
                    Contar(QStringLiteral("SELECT COUNT(*) FROM TblMovimientoBot WHERE LotId = ?"), r.id);
  } else if (r.tabla == QLatin1String("TblSalidas")) {
    r.movimientos = Contar(QStringLiteral("SELECT COUNT(*) FROM TblMovimiento WHERE SalId = ?"), r.id) +
                    Contar(QStringLiteral("SELECT COUNT(*) FROM TblMovimientoBot WHERE SalId = ?"), r.id);
    // An output's lines are its diagnosis and service relations, summed from both relation tables.
    r.lineas = Contar(QStringLiteral("SELECT COUNT(*) FROM TblRelSalDia WHERE SalId = ?"), r.id) +
               Contar(QStringLiteral("SELECT COUNT(*) FROM TblRelSalPre WHERE SalId = ?"), r.id);
  }
}

// For example, 1 gives "1 movimiento" and 3 gives "3 movimientos". Callers pass only positive
// counts.
QString Plural(int n, const QString& singular, const QString& plural) {
  return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

// One line per row: the description, then either the columns a placeholder row will get 0 in, or
// its dependants. For example, a lot with 2 movements ends ", con 2 movimientos.", and an output
// with 1 movement and 3 lines ends ", con 1 movimiento y 3 líneas de diagnósticos o servicios."
QString LineaPregunta(const RegistroDesbordado& r) {
  QString linea = QStringLiteral("- ") + r.descripcion;
  if (r.Referencia())
    return linea + QStringLiteral(": es una fila de referencia, se pondrá 0 en ") +
           r.columnas.join(QStringLiteral(", ")) + QStringLiteral(".");
  QStringList con;
  if (r.movimientos > 0) con << Plural(r.movimientos, QStringLiteral("movimiento"), QStringLiteral("movimientos"));
  if (r.lineas > 0) {
    con << Plural(r.lineas, QStringLiteral("línea de diagnóstico o servicio"),
                  QStringLiteral("líneas de diagnósticos o servicios"));
  }
  // A row with no dependants ends right after its description: every ledger row, and any lot or
  // output without dependants.
  if (!con.isEmpty()) linea += QStringLiteral(", con ") + con.join(QStringLiteral(" y "));
  return linea + QStringLiteral(".");
}

// ---- Placeholder rows --------------------------------------------------------------------------

struct FilaSinDefinir {
  QString tabla;
  QString clave;
  CamposSql valores;       // written on the key-0 row
  QStringList comparados;  // the values that must match for the row to be left alone
};

// Nine tables. Each entry's values give the columns written on insert and update, and its compared
// list names the subset that is checked.
const QList<FilaSinDefinir>& FilasSinDefinir() {
  static const QList<FilaSinDefinir> filas = {
      {QStringLiteral("TblPacientes"),
       QStringLiteral("PacId"),
       {{"PacNom", "Sin"}, {"PacApe", "Paciente"}, {"PacApm", "Definido"}, {"PacAct", 1}},
       {"PacNom", "PacApe", "PacApm", "PacAct"}},
      {QStringLiteral("TblDispensadores"),
       QStringLiteral("DsrId"),
       {{"DsrNom", "Sin"}, {"DsrApe", "Dispensador"}, {"DsrApm", "Definido"}, {"DsrAct", 1}},
       {"DsrNom", "DsrApe", "DsrApm", "DsrAct"}},
      {QStringLiteral("TblPrescriptores"),
       QStringLiteral("PsrId"),
       {{"PsrNom", "Sin"}, {"PsrApe", "Prescriptor"}, {"PsrApm", "Definido"}, {"PsrAct", 1}},
       {"PsrNom", "PsrApe", "PsrApm", "PsrAct"}},
      {QStringLiteral("TblRepresentantes"),
       QStringLiteral("RepId"),
       {{"RepNom", "Sin"}, {"RepApe", "Representante"}, {"RepApm", "Definido"}, {"RepAct", 1}},
       {"RepNom", "RepApe", "RepApm", "RepAct"}},
      {QStringLiteral("TblSeleccion"),
       QStringLiteral("SelId"),
       {{"SelNom", "Sin"}, {"SelFof", "Suministro"}, {"SelCon", "Definido"}, {"SelAct", 0}},
       {"SelNom", "SelFof", "SelCon", "SelAct"}},
      {QStringLiteral("TblPrestacion"),
       QStringLiteral("PreId"),
       {{"PreNom", "Sin Servicio"}, {"PreAct", 1}},
       {"PreNom", "PreAct"}},
      // The programme is written but not compared.
      {QStringLiteral("TblDiagnosticos"),
       QStringLiteral("DiaId"),
       {{"DiaNom", QStringLiteral("Sin Diagnóstico")}, {"FinId", 3}, {"PrgId", 0}, {"DiaAct", 1}},
       {"DiaNom", "DiaAct", "FinId"}},
      // The supplier's kind is written but not compared.
      {QStringLiteral("TblProveedores"),
       QStringLiteral("ProId"),
       {{"ProTip", 0}, {"ProNom", "Sin Proveedor"}, {"ProAct", 1}},
       {"ProNom", "ProAct"}},
      {QStringLiteral("TblReceptores"),
       QStringLiteral("RecId"),
       {{"RecNom", "Sin Receptor"}, {"RecAct", 1}},
       {"RecNom", "RecAct"}},
  };
  return filas;
}

bool FilaSinDefinirCorrecta(const FilaSinDefinir& f) {
  // For receptors this becomes SELECT 1 FROM TblReceptores WHERE RecId = 0 AND RecNom = ? AND
  // RecAct = ? LIMIT 1. The values are bound in the order the entry lists them.
  QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 0").arg(f.tabla, f.clave);
  QVariantList valores;
  for (const auto& [campo, valor] : f.valores) {
    if (!f.comparados.contains(campo)) continue;
    sql += QStringLiteral(" AND %1 = ?").arg(campo);
    valores << valor;
  }
  // A valid value is taken as the key-0 row existing with every compared value equal. A missing
  // row and a row differing in any compared column both count as incorrect.
  return ValorSql(sql + QStringLiteral(" LIMIT 1"), valores).isValid();
}

}  // namespace

// ---- When the database may not be repaired ----------------------------------------------

QString MotivoSoloConsulta(const QString& tarea) {
  // The closed year is checked first, so when both flags are set its message is the one shown.
  if (GestionesCerradas) {
    return tarea + QStringLiteral(
                       " no está disponible durante la consulta de una gestión cerrada: "
                       "esa base de datos sólo se consulta.");
  }
  if (ModoReportes) {
    return tarea + QStringLiteral(
                       " no está disponible en el modo REPORTES: "
                       "ingrese al Sistema TALVO con su usuario para realizarlo.");
  }
  return QString();
}

// ---- Selection costs ---------------------------------------------------------------------

int ActualizarCostosSeleccion() {
  // Per supply: the cost text it has now, the highest lot cost seen, and whether any lot was seen.
  struct Costo {
    QString actual;
    double maximo = 0;
    bool hayLotes = false;
  };
  QHash<long long, Costo> costos;
  // Keeps the supplies in the query's SelId order, so the updates run by ascending key; the hash
  // alone gives no order.
  QList<long long> orden;
  {
    // Each distinct cost of the lots that carry ledger rows of an active
    // selected supply; the highest is taken as the text reads as a cost
    // ("10,50" is 10.5, as everywhere).
    QSqlQuery q =
        EjecutarSql(QStringLiteral("SELECT a.SelId, a.SelCos, c.LotCos "
                                   "FROM TblSeleccion AS a "
                                   "JOIN TblMovimiento AS b ON b.SelId = a.SelId "
                                   "JOIN TblLotes AS c ON c.LotId = b.LotId "
                                   "WHERE a.SelAct = 1 AND a.SelId > 0 "
                                   "GROUP BY a.SelId, a.SelCos, c.LotCos ORDER BY a.SelId"));
    // The GROUP BY gives one row per supply, current cost and distinct lot cost text, so a lot
    // cost repeated in many ledger rows is read once.
    while (q.next()) {
      const long long id = q.value(0).toLongLong();
      auto it = costos.find(id);
      if (it == costos.end()) {
        it = costos.insert(id, Costo{q.value(1).toString(), 0, false});
        orden << id;
      }
      const double cos = LeerCosto(q.value(2).toString());
      // The first lot sets the maximum whatever its value, and later lots only raise it. For
      // example, lot costs "10,50" and "12" give 12.
      if (!it->hayLotes || cos > it->maximo) it->maximo = cos;
      it->hayLotes = true;
    }
  }
  int cambiados = 0;
  // All updates share one transaction, which opens only after the reading query has been consumed.
  Transaccion t;
  for (const long long id : orden) {
    const Costo& c = costos[id];
    // Compared as numbers. With a maximum of 12, a current "12" or "12.00" is left as is, while
    // "11,5" is rewritten with two decimals.
    if (!c.hayLotes || LeerCosto(c.actual) == c.maximo) continue;
    ActualizarFilas(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelCos"), FormatearNumero(c.maximo, 2)}},
                    QStringLiteral("SelId = ?"), {id});
    ++cambiados;
  }
  t.Confirmar();
  // Counts supplies rewritten, not statements. It is 0 when every cost already matched.
  return cambiados;
}

// ---- Overflowed values ---------------------------------------------------------------------

QList<RegistroDesbordado> BuscarValoresDesbordados() {
  QList<RegistroDesbordado> registros;
  for (const TablaDesbordada& t : TablasDesbordadas()) {
    QStringList condiciones;
    QVariantList valores;
    for (const QString& c : t.columnas) {
      condiciones << c + QStringLiteral(" = ?");
      valores << kValorDesbordado;
    }
    // For lots this gives SELECT LotId, LotNro, LotCos, LotNro, LotCos, LotVto FROM TblLotes WHERE
    // LotNro = ? OR LotCos = ? ORDER BY LotId, with the marker bound once per column. The names
    // come from the fixed table above.
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 ORDER BY %1")
                            .arg(t.clave, t.columnas.join(QStringLiteral(", ")), t.extras, t.tabla,
                                 condiciones.join(QStringLiteral(" OR ")));
    QSqlQuery q = EjecutarSql(sql, valores);
    // Index of the first extra, after the key and one value per marker column: 3 for lots, 4 for
    // outputs.
    const int primeraExtra = 1 + int(t.columnas.size());
    while (q.next()) {
      RegistroDesbordado r;
      r.tabla = t.tabla;
      r.id = q.value(0).toLongLong();
      for (int i = 0; i < t.columnas.size(); ++i) {
        // Only the columns that hold the marker exactly are recorded. These are the columns a
        // placeholder row gets 0 in.
        if (q.value(1 + i).toString() == kValorDesbordado) r.columnas << t.columnas.at(i);
      }
      r.descripcion = t.describir(q, primeraExtra);
      registros << r;
    }
  }
  // Dependants are counted in a second pass, after every table's query has been read.
  for (RegistroDesbordado& r : registros) ContarDependientes(r);
  return registros;
}

QString PreguntaValoresDesbordados(const QList<RegistroDesbordado>& registros) {
  // Caps the listed rows. For example, 30 rows give 25 lines and then "... y 5 registros más.",
  // while the total in the heading stays 30.
  constexpr int kLineas = 25;
  QStringList lineas;
  for (int i = 0; i < registros.size() && i < kLineas; ++i) lineas << LineaPregunta(registros.at(i));
  if (registros.size() > kLineas) {
    lineas << QStringLiteral("... y %1 registros más.").arg(registros.size() - kLineas);
  }
  return QStringLiteral("Se encontraron (%1) registros con valores desbordados (").arg(registros.size()) +
         kValorDesbordado + QStringLiteral("):") + CR + lineas.join(CR) + CR + CR +
         QStringLiteral(
             "Al eliminar un lote se eliminan también sus movimientos, y al eliminar un documento "
             "de salida, sus movimientos y sus líneas de diagnósticos y servicios; los saldos "
             "dejarán de contarlos.") +
         CR + CR + QStringLiteral("¿Desea eliminar estos registros? Si responde No, no se elimina nada.");
}

void BorrarValoresDesbordados(const QList<RegistroDesbordado>& registros) {
  // An empty list opens no transaction and recomputes nothing.
  if (registros.isEmpty()) return;
  Transaccion t;
  for (const RegistroDesbordado& r : registros) {
    if (r.Referencia()) {
      for (const QString& c : r.columnas) {
        VerificarNombres(r.tabla, c);
        // Only the marker is replaced, and only on the key-0 row. The key column is LotId for lots
        // and SalId for outputs, and the names are checked first because they enter the SQL text.
        EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = '0' WHERE %2 = ? AND %3 = 0")
                        .arg(r.tabla, c,
                             r.tabla == QLatin1String("TblLotes") ? QStringLiteral("LotId") : QStringLiteral("SalId")),
                    {kValorDesbordado});
      }
      continue;
    }
    // Dependants are deleted before the row they point to: ledger rows first, then an output's
    // relation lines, and the lot or output last.
    if (r.tabla == QLatin1String("TblLotes")) {
      EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento WHERE LotId = ?"), {r.id});
      EjecutarSql(QStringLiteral("DELETE FROM TblMovimientoBot WHERE LotId = ?"), {r.id});
      EjecutarSql(QStringLiteral("DELETE FROM TblLotes WHERE LotId = ?"), {r.id});
    } else if (r.tabla == QLatin1String("TblSalidas")) {
      EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento WHERE SalId = ?"), {r.id});
      EjecutarSql(QStringLiteral("DELETE FROM TblMovimientoBot WHERE SalId = ?"), {r.id});
      EjecutarSql(QStringLiteral("DELETE FROM TblRelSalDia WHERE SalId = ?"), {r.id});
      EjecutarSql(QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = ?"), {r.id});
      EjecutarSql(QStringLiteral("DELETE FROM TblSalidas WHERE SalId = ?"), {r.id});
    } else if (r.tabla == QLatin1String("TblMovimiento")) {
      // A ledger row has nothing counted as depending on it, so it is deleted alone.
      EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento WHERE MovId = ?"), {r.id});
    } else if (r.tabla == QLatin1String("TblMovimientoBot")) {
      EjecutarSql(QStringLiteral("DELETE FROM TblMovimientoBot WHERE MvbId = ?"), {r.id});
    }
  }
  // Lots whose rows went may have changed their balance.
  ActualizarEstadoLotes();
  // Reached only when every statement succeeded, so the deletions and the lots' recomputed flags
  // are committed together.
  t.Confirmar();
}

// ---- Placeholder rows ------------------------------------------------------------------------

QStringList RegistrarSinDefinidos() {
  QStringList escritas;
  Transaccion t;
  for (const FilaSinDefinir& f : FilasSinDefinir()) {
    // A table whose key-0 row already carries its compared values is not touched and is not
    // reported.
    if (FilaSinDefinirCorrecta(f)) continue;
    const bool existe =
        ValorSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = 0 LIMIT 1").arg(f.tabla, f.clave)).isValid();
    if (existe) {
      // An existing key-0 row gets every listed value, including ones that are not compared, such
      // as the diagnosis's programme.
      ActualizarFilas(f.tabla, f.valores, f.clave + QStringLiteral(" = 0"));
    } else {
      // A missing row is inserted with key 0 ahead of the listed values.
      CamposSql campos{{f.clave, 0}};
      campos += f.valores;
      InsertarFila(f.tabla, campos);
    }
    // Reports the table name, in the fixed table order.
    escritas << f.tabla;
  }
  t.Confirmar();
  return escritas;
}

// ---- Output totals ---------------------------------------------------------------------------

void QuitarEspaciosColumna(const QString& tabla, const QString& columna) {
  VerificarNombres(tabla, columna);
  // The names are checked first because they enter the SQL text. The LIKE limits the update to
  // rows that hold a blank, so other rows are not rewritten; for example, "1 234" becomes "1234".
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = REPLACE(%2, ' ', '') WHERE %2 LIKE '% %'").arg(tabla, columna));
}

void QuitarComasColumna(const QString& tabla, const QString& columna) {
  // Works like the blank removal, but for commas: "1,234" becomes "1234".
  VerificarNombres(tabla, columna);
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = REPLACE(%2, ',', '') WHERE %2 LIKE '%,%'").arg(tabla, columna));
}
