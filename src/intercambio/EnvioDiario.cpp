/*
 * Builds and sends the daily inventory of one installation to the central server. Local reads on
 * the shared connection produce the day's sets as FilasCentrales: lot balances at the day's end,
 * the day's movements in five kinds, document and audit counts, supplies of higher types and user
 * versions. EnviarInventarioDiario packs the first three into a CabeceraEnvio on TblInventarios
 * and hands it to EnviarConCabecera, while the supplies and versions sets replace the
 * installation's whole rows on the server under its lock. DiasMovimiento and LeerEstadoDiaServidor
 * let a caller list the days worth sending and see whether the server already holds a day closed.
 */
#include "intercambio/EnvioDiario.h"

#include <QSqlQuery>

#include "datos/ServidorCentral.h"
#include "datos/Sql.h"

namespace {

// This program's module among the network's daily headers.
constexpr int kModulo = 3;
// Together with kModulo and the PunId in `propia`, this marks which daily headers belong to this
// program, so an unfinished header of another module is never reused.
constexpr int kCodigoModulo = 1;
// Written as ModNom only when the header is closed (a new header carries "0" until then), and as
// the module name of every user version row.
const QString kNombreModulo = QStringLiteral("Farmacia");
// The placeholder date of the rows that carry no patient, and of the lot row
// that stands for an empty set.
const QDate kFechaVacia(2000, 1, 1);

// The ledger's dates are compared and cut as text, so this format must match the stored one for
// the ranges and substr() calls to hold.
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The day as a range of the stored texts, so that a stamp with a time still
// belongs to its day.
QVariantList Dia(const QDate& dia) { return {Iso(dia), Iso(dia.addDays(1))}; }

// Takes the two values from Dia(): half-open, so a row stamped at any time of the day falls
// inside, and one stamped at the next day's midnight does not.
const QString kRangoDia = QStringLiteral("a.MovFch >= ? AND a.MovFch < ?");

// The five parts of set 2: each names its document, its counterpart and the
// quantity column its kind of row fills.
struct ParteMovimientos {
  QString documento;
  QString contraparte;
  // These three are a patient's identity, birth date and sex, or SQL placeholders for the parts
  // without a patient.
  QString identidad;
  QString nacimiento;
  QString sexo;
  QString cantidad;
  // The JOIN clauses that bring in the document (as c) and its counterpart (as e).
  QString desde;
  // The filter that picks this part's rows from the ledger.
  QString condiciones;
};

// A null name part becomes empty; in SQLite, || with a null makes the whole patient name null.
QString TextoSql(const QString& columna) { return QStringLiteral("IFNULL(%1, '')").arg(columna); }

}  // namespace

// ---- The days ---------------------------------------------------------------------------

QList<QDate> DiasMovimiento(int mes, const QDate& hoy) {
  // The month is matched as two digits at positions 6 and 7 of the stored text, e.g. 3 gives "03";
  // days are listed newest first, before today.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT DISTINCT substr(a.MovFch, 1, 10) AS Fch FROM TblMovimiento AS a "
                                           "WHERE a.MovFch < ? AND substr(a.MovFch, 6, 2) = ? "
                                           "ORDER BY 1 DESC"),
                            {Iso(hoy), QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))});
  QList<QDate> dias;
  while (q.next()) {
    const QDate dia = QDate::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd"));
    // A text that does not parse as a date is skipped rather than listed as an invalid day.
    if (dia.isValid()) dias << dia;
  }
  return dias;
}

bool LeerEstadoDiaServidor(long long punId, const QDate& dia, EstadoDiaServidor& estado) {
  // Reset first, so that a failed query or a day without a closed header leaves `enviado` false
  // and every field empty.
  estado = {};
  QSqlQuery rs;
  // Every column an aggregate, so that a strict server (ONLY_FULL_GROUP_BY)
  // takes it; it answers one row, whose sum is null when there is no closed
  // header.
  if (!EjecutarConsultaCentral(
          rs,
          QStringLiteral("SELECT MAX(b.PunCod) AS Cod, MAX(CONCAT(b.PunTip, ' ', b.PunNom)) AS Pun, "
                         "SUM(a.InvReg) AS Reg, COUNT(a.InvReg) AS Nro, MAX(a.InvEnv) AS Env, "
                         "MAX(a.InvAct) AS Act "
                         "FROM TblInventarios AS a, TblPuntos AS b "
                         "WHERE a.PunId = ? AND a.PunId = b.PunId AND a.InvFch = ? "
                         "AND a.InvAct = 1"),
          {punId, dia})) {
    return false;
  }
  // `modulos` counts the installation's closed headers of the day, whatever their module;
  // `registros` sums the movement counts each header wrote at its closing.
  if (rs.next() && !rs.value(2).isNull()) {
    estado.enviado = true;
    estado.codigo = rs.value(0).toString();
    estado.punto = rs.value(1).toString();
    estado.registros = rs.value(2).toLongLong();
    estado.modulos = rs.value(3).toLongLong();
    estado.envio = rs.value(4).toDateTime();
  }
  return true;
}

// ---- The day's five sets ------------------------------------------------------------------

FilasCentrales CargarSaldosLote(const QDate& dia) {
  // Each lot's balance at the end of the day first: its kept balance less
  // the ledger rows dated after the day and those without a date (read over
  // the ledger's date index, the keys left out of the index choice, so only
  // the days since are read); then the
  // lots of one supply with the same number, expiry and cost together. A lot
  // whose rows all came later sums to 0 and is left out with the others
  // that hold nothing.
  const QString fila = QStringLiteral(
      "-(IFNULL(a.MovEnt, 0) + IFNULL(a.MovPos, 0) - IFNULL(a.MovSal, 0) - "
      "IFNULL(a.MovNeg, 0))");
  // Worked case: a lot kept at 10 with an entry of 4 dated after the day gives 10 + -(4) = 6 at
  // the day's end. The bound is the day after, so the day's own rows stay in the balance.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT m.SelId, b.SelCod, c.LotNro, c.LotVto, SUM(m.Sdo) AS Sdo, c.LotCos "
                                 "FROM (SELECT s.SelId AS SelId, s.LotId AS LotId, SUM(s.Sdo) AS Sdo FROM ("
                                 "SELECT a.SelId AS SelId, a.LotId AS LotId, a.SkrSdo AS Sdo FROM TblSaldoKardex AS a "
                                 "WHERE a.SelId > 0 AND a.LotId > 0 "
                                 "UNION ALL SELECT a.SelId, a.LotId, %1 FROM TblMovimiento AS a "
                                 "WHERE a.MovFch >= ? AND +a.SelId > 0 AND +a.LotId > 0 "
                                 "UNION ALL SELECT a.SelId, a.LotId, %1 FROM TblMovimiento AS a "
                                 "WHERE a.MovFch IS NULL AND +a.SelId > 0 AND +a.LotId > 0) AS s "
                                 "GROUP BY s.SelId, s.LotId) AS m "
                                 "JOIN TblSeleccion AS b ON b.SelId = m.SelId "
                                 "JOIN TblLotes AS c ON c.LotId = m.LotId "
                                 "GROUP BY m.SelId, b.SelCod, c.LotNro, c.LotVto, c.LotCos "
                                 "HAVING SUM(m.Sdo) > 0 ORDER BY m.SelId, c.LotVto, c.LotNro")
                      .arg(fila),
                  {Iso(dia.addDays(1))});
  FilasCentrales filas;
  while (q.next()) {
    // SelId leads each row although the server never receives it: EnviarInventarioDiario drops it
    // with mid(1, 5).
    filas << QVariantList{EnteroCentral(q.value(0)), TextoCentral(q.value(1)),  TextoCentral(q.value(2)),
                          FechaCentral(q.value(3)),  NumeroCentral(q.value(4)), TextoCentral(q.value(5))};
  }
  // An empty set still yields one zero lot row with code "00000" and the placeholder date, so the
  // header always gets at least one lot line.
  if (filas.isEmpty()) {
    filas << QVariantList{0, QStringLiteral("00000"), QStringLiteral("0"), kFechaVacia, 0, QStringLiteral("0")};
  }
  return filas;
}

FilasCentrales CargarMovimientosDia(const QDate& dia) {
  const QString sinPaciente = QStringLiteral("'0'");
  // The same placeholder as kFechaVacia, written as SQL text.
  const QString sinFecha = QStringLiteral("'2000-01-01'");
  // Name, first and second surname are cut to 18, 15 and 15 characters and joined by spaces, at
  // most 50 characters.
  const QString nombrePaciente =
      QStringLiteral("substr(%1, 1, 18) || ' ' || substr(%2, 1, 15) || ' ' || substr(%3, 1, 15)")
          .arg(TextoSql(QStringLiteral("e.PacNom")), TextoSql(QStringLiteral("e.PacApe")),
               TextoSql(QStringLiteral("e.PacApm")));
  // Parts 3 and 4 both read TblSalidas and differ only in the kind (30 or 31 with the patient's
  // data, 32 with the kit as counterpart), as in the counts of CargarRegistrosDia.
  const QList<ParteMovimientos> partes{
      {QStringLiteral("c.EntDoc"), QStringLiteral("e.ProNom"), sinPaciente, sinFecha, sinPaciente,
       QStringLiteral("a.MovEnt"),
       QStringLiteral("JOIN TblEntradas AS c ON a.EntId = c.EntId JOIN TblProveedores AS e ON c.ProId = e.ProId"),
       QStringLiteral("a.EntId > 0 AND a.MovEnt > 0")},
      {QStringLiteral("c.PosDoc"), QStringLiteral("e.ProNom"), sinPaciente, sinFecha, sinPaciente,
       QStringLiteral("a.MovPos"),
       QStringLiteral("JOIN TblPositivos AS c ON a.PosId = c.PosId JOIN TblProveedores AS e ON c.ProId = e.ProId"),
       QStringLiteral("a.PosId > 0 AND a.MovPos > 0")},
      {QStringLiteral("c.SalDoc"), nombrePaciente, QStringLiteral("e.PacIde"), QStringLiteral("e.PacFch"),
       QStringLiteral("e.PacSex"), QStringLiteral("a.MovSal"),
       QStringLiteral("JOIN TblSalidas AS c ON a.SalId = c.SalId JOIN TblPacientes AS e ON c.PacId = e.PacId"),
       QStringLiteral("a.SalId > 0 AND a.MovSal > 0 AND (a.MvsId = 30 OR a.MvsId = 31)")},
      {QStringLiteral("c.SalDoc"), QStringLiteral("e.BqsNom"), sinPaciente, sinFecha, sinPaciente,
       QStringLiteral("a.MovSal"),
       QStringLiteral("JOIN TblSalidas AS c ON a.SalId = c.SalId JOIN TblBotiquines AS e ON c.BqsId = e.BqsId"),
       QStringLiteral("a.SalId > 0 AND a.MovSal > 0 AND a.MvsId = 32")},
      {QStringLiteral("c.NegId"), QStringLiteral("e.RecNom"), sinPaciente, sinFecha, sinPaciente,
       QStringLiteral("a.MovNeg"),
       QStringLiteral("JOIN TblNegativos AS c ON a.NegId = c.NegId JOIN TblReceptores AS e ON c.RecId = e.RecId"),
       QStringLiteral("a.NegId > 0 AND a.MovNeg > 0")},
  };
  QStringList selects;
  QVariantList valores;
  for (int i = 0; i < partes.size(); ++i) {
    const ParteMovimientos& p = partes.at(i);
    // The part's number comes first, so the union can be ordered by kind, and the movement key
    // second, for the order inside a kind.
    selects << QStringLiteral(
                   "SELECT %1 AS Parte, a.MovId AS Mov, %2, %3, %4, %5, %6, a.MvsId, b.SelCod, a.FinId, "
                   "d.LotNro, d.LotVto, %7, a.MovRec, a.MovSdo, d.LotCos, a.MovFch "
                   "FROM TblMovimiento AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId "
                   "JOIN TblLotes AS d ON a.LotId = d.LotId %8 "
                   "WHERE %9 AND %10")
                   .arg(QString::number(i + 1), p.documento, p.contraparte, p.identidad, p.nacimiento, p.sexo,
                        p.cantidad, p.desde, kRangoDia, p.condiciones);
    // Each part's kRangoDia takes its own two bounds, so the day's values are appended once per
    // part: ten in all.
    valores += Dia(dia);
  }
  // The five kinds in their order; inside a kind, as the ledger wrote them.
  QSqlQuery q = EjecutarSql(selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2"), valores);
  FilasCentrales filas;
  while (q.next()) {
    // Columns 0 and 1 serve only the ordering and are not sent; the remaining fifteen follow the
    // order of the movement line's columns in EnviarInventarioDiario.
    filas << QVariantList{TextoCentral(q.value(2)),   TextoCentral(q.value(3)),   TextoCentral(q.value(4)),
                          FechaCentral(q.value(5)),   TextoCentral(q.value(6)),   EnteroCentral(q.value(7)),
                          TextoCentral(q.value(8)),   EnteroCentral(q.value(9)),  TextoCentral(q.value(10)),
                          FechaCentral(q.value(11)),  NumeroCentral(q.value(12)), NumeroCentral(q.value(13)),
                          NumeroCentral(q.value(14)), TextoCentral(q.value(15)),  FechaCentral(q.value(16))};
  }
  return filas;
}

FilasCentrales CargarRegistrosDia(const QDate& dia) {
  struct Cuenta {
    const char* etiqueta;
    const char* codigo;
    QString sql;
    QString comienzo;  // the audit kind's first letters, for the Like
  };
  // Counts distinct documents, not ledger rows: an entry document with three ledger rows counts
  // once.
  const auto distintos = [](const char* columna, const char* condicion) {
    return QStringLiteral("SELECT COUNT(DISTINCT a.%1) AS Nro FROM TblMovimiento AS a WHERE %2 AND %3")
        .arg(QLatin1String(columna), kRangoDia, QLatin1String(condicion));
  };
  // This query takes three values: the day's two bounds and the LIKE pattern.
  const QString auditoria = QStringLiteral(
      "SELECT COUNT(a.ModId) AS Nro FROM TblModificaciones AS a "
      "WHERE a.ModFch >= ? AND a.ModFch < ? AND a.ModTip LIKE ?");
  const Cuenta cuentas[] = {
      {"Número de Recetas", "1", distintos("SalId", "(a.MvsId = 30 OR a.MvsId = 31) AND a.SalId > 0"), {}},
      {"Número de Consumos Internos", "3", distintos("SalId", "a.MvsId = 32 AND a.SalId > 0"), {}},
      {"Número de Entradas", "4", distintos("EntId", "a.EntId > 0"), {}},
      {"Número de Ajustes Positivos", "5", distintos("PosId", "a.PosId > 0"), {}},
      {"Número de Ajustes Negativos", "6", distintos("NegId", "a.NegId > 0"), {}},
      {"Número de Modificaciones", "12", auditoria, QStringLiteral("Mod%")},
      {"Número de Eliminaciones", "13", auditoria, QStringLiteral("Eli%")},
  };
  FilasCentrales filas;
  for (const Cuenta& c : cuentas) {
    QVariantList valores = Dia(dia);
    // Only the audit counts carry a pattern; the ledger counts take the two bounds alone.
    if (!c.comienzo.isEmpty()) valores << c.comienzo;
    const long long n = ValorSql(c.sql, valores).toLongLong();
    // A zero count adds no row, so a day without documents or changes sends no count lines at all.
    // The label leads the row but is dropped before sending.
    if (n > 0) filas << QVariantList{QString::fromUtf8(c.etiqueta), QString::fromLatin1(c.codigo), n};
  }
  return filas;
}

// Supplies of a type above 3, in key order; the set replaces all of the installation's earlier
// rows on the server.
FilasCentrales CargarSuministrosFuera() {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.SelTip, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelAct "
                                 "FROM TblSeleccion AS a WHERE a.SelTip > 3 ORDER BY a.SelId"));
  FilasCentrales filas;
  while (q.next()) {
    filas << QVariantList{EnteroCentral(q.value(0)), TextoCentral(q.value(1)), TextoCentral(q.value(2)),
                          TextoCentral(q.value(3)),  TextoCentral(q.value(4)), EnteroCentral(q.value(5))};
  }
  return filas;
}

FilasCentrales CargarVersionesUsuarios(const QString& version, const QString& publicacion) {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.UsuId, b.DsrNom, b.DsrApe, b.DsrApm, b.DsrIde, a.UsuAcc, a.UsuAct "
                                 "FROM TblUsuarios AS a JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
                                 "WHERE b.DsrId > 0 ORDER BY a.UsuId"));
  FilasCentrales filas;
  while (q.next()) {
    // Positions 1 and 2 hold "3" and "1" as texts, which EnviarVersionesUsuarios replaces with
    // fixed numbers before sending.
    filas << QVariantList{EnteroCentral(q.value(0)),
                          QStringLiteral("3"),
                          QStringLiteral("1"),
                          TextoCentral(q.value(1)),
                          TextoCentral(q.value(2)),
                          TextoCentral(q.value(3)),
                          TextoCentral(q.value(4)),
                          kNombreModulo,
                          version,
                          publicacion,
                          MomentoCentral(q.value(5)),
                          EnteroCentral(q.value(6))};
  }
  return filas;
}

// ---- The writing ----------------------------------------------------------------------------

ResultadoEnvio EnviarInventarioDiario(long long punId, const QDate& dia, const DatosDia& datos,
                                      const QDateTime& ahora) {
  const QDate hoy = ahora.date();
  // The closing stamp is cut to whole seconds; milliseconds are dropped.
  const QDateTime cierre(hoy, QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  CabeceraEnvio e;
  e.punId = punId;
  e.tabla = QStringLiteral("TblInventarios");
  e.clave = QStringLiteral("InvId");
  e.marca = QStringLiteral("InvAct");
  e.propia = {
      {QStringLiteral("PunId"), punId}, {QStringLiteral("MosId"), kModulo}, {QStringLiteral("ModCod"), kCodigoModulo}};
  // A closed header is looked up by the day sent, while a new header carries today's date until
  // its closing writes that day.
  e.cerrada = {{QStringLiteral("PunId"), punId}, {QStringLiteral("InvFch"), dia}};
  e.provisional = {{QStringLiteral("ModNom"), QStringLiteral("0")},
                   {QStringLiteral("InvFch"), hoy},
                   {QStringLiteral("InvEnv"), hoy},
                   {QStringLiteral("InvUlt"), 0},
                   {QStringLiteral("InvReg"), 0}};
  // Here TblMovimiento is the server's table; it is emptied, like the other two, when an
  // unfinished header is reused.
  e.tablasLineas = {QStringLiteral("TblInventario"), QStringLiteral("TblInventarioReg"),
                    QStringLiteral("TblMovimiento")};

  LineasEnvio lotes{QStringLiteral("TblInventario"),
                    {QStringLiteral("SelCod"), QStringLiteral("InvLot"), QStringLiteral("InvVto"),
                     QStringLiteral("InvCan"), QStringLiteral("InvCos")},
                    {}};
  // mid(1, 5) drops the leading SelId and keeps code, lot, expiry, quantity and cost.
  for (const QVariantList& f : datos.saldosLote) lotes.filas << f.mid(1, 5);
  LineasEnvio movimientos{
      QStringLiteral("TblMovimiento"),
      {QStringLiteral("MovDoc"), QStringLiteral("MovPun"), QStringLiteral("MovIde"), QStringLiteral("MovNac"),
       QStringLiteral("MovSex"), QStringLiteral("MvsId"), QStringLiteral("SelCod"), QStringLiteral("FueId"),
       QStringLiteral("MovLot"), QStringLiteral("MovVto"), QStringLiteral("MovCan"), QStringLiteral("MovRec"),
       QStringLiteral("MovSdo"), QStringLiteral("MovCos"), QStringLiteral("MovFch")},
      datos.movimientos};
  LineasEnvio registros{QStringLiteral("TblInventarioReg"), {QStringLiteral("RegId"), QStringLiteral("RegNro")}, {}};
  // mid(1, 2) drops the label and keeps the code and the count.
  for (const QVariantList& f : datos.registros) registros.filas << f.mid(1, 2);
  e.lineas = {lotes, movimientos, registros};

  // InvReg ends as the number of movement lines sent, which is the sum LeerEstadoDiaServidor
  // reports as `registros`.
  e.cierre = {{QStringLiteral("ModNom"), kNombreModulo},
              {QStringLiteral("InvFch"), dia},
              {QStringLiteral("InvEnv"), cierre},
              {QStringLiteral("InvReg"), qlonglong(datos.movimientos.size())}};
  return EnviarConCabecera(e);
}

namespace {

// The installation's rows of `tabla` replaced by `filas`, each preceded by
// PunId; without rows nothing changes.
bool ReemplazarFilasPunto(const QString& tabla, const QStringList& columnas, long long punId,
                          const FilasCentrales& filas) {
  if (filas.isEmpty()) return true;
  FilasCentrales nuevas;
  nuevas.reserve(filas.size());
  // PunId goes first in each row, to match the column list built for the inserts.
  for (const QVariantList& f : filas) nuevas << (QVariantList{punId} + f);
  // The delete and the inserts together, under the installation's lock so
  // that another sending of the installation does not delete or insert in
  // between; again when a write was lost with the connection: the delete
  // takes away whatever part reached the server.
  return RepetirTrasReconexion([&] {
    return ConCandadoCentral(punId, [&] {
      QSqlQuery rs;
      // The && keeps the inserts from running when the delete fails, so no row is inserted beside
      // the old ones.
      return EjecutarConsultaCentral(rs, QStringLiteral("DELETE FROM %1 WHERE PunId = ?").arg(tabla), {punId}) &&
             InsertarFilasCentrales(tabla, QStringList{QStringLiteral("PunId")} + columnas, nuevas);
    });
  });
}

}  // namespace

// The set from CargarSuministrosFuera is sent in its six columns, in order, after PunId.
bool EnviarSuministrosFuera(long long punId, const FilasCentrales& filas) {
  return ReemplazarFilasPunto(QStringLiteral("TblSuministrosFue"),
                              {QStringLiteral("SumTip"), QStringLiteral("SumCod"), QStringLiteral("SumNom"),
                               QStringLiteral("SumFof"), QStringLiteral("SumCon"), QStringLiteral("SumAct")},
                              punId, filas);
}

bool EnviarVersionesUsuarios(long long punId, const FilasCentrales& filas) {
  // The server keeps the program's system, module and module code as fixed
  // numbers (5, 1, 1); the set's own module texts are not sent.
  FilasCentrales usuarios;
  usuarios.reserve(filas.size());
  for (const QVariantList& f : filas) {
    // Each twelve-value set row becomes thirteen: positions 1 and 2 give way to 5, 1, 1 (SisId,
    // MosId, ModCod), and the rest keep their order.
    usuarios << QVariantList{f.value(0), 5,          1,          1,          f.value(3),  f.value(4), f.value(5),
                             f.value(6), f.value(7), f.value(8), f.value(9), f.value(10), f.value(11)};
  }
  return ReemplazarFilasPunto(
      QStringLiteral("TblVersiones"),
      {QStringLiteral("UsuId"), QStringLiteral("SisId"), QStringLiteral("MosId"), QStringLiteral("ModCod"),
       QStringLiteral("DsrNom"), QStringLiteral("DsrApe"), QStringLiteral("DsrApm"), QStringLiteral("DsrIde"),
       QStringLiteral("ModNom"), QStringLiteral("ModVer"), QStringLiteral("ModPub"), QStringLiteral("UsuAcc"),
       QStringLiteral("UsuAct")},
      punId, usuarios);
}
