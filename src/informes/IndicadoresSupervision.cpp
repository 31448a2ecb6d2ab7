/*
 * Computes the automatic supervision's indicators into the grid aut, one row per indicator holding
 * its code, an answer code and a value. The answer code is 1001 for counts and 2001 for averages
 * and system data. CalcularIndicadores walks a fixed list of rows 1 to 63 between IniciarCarga and
 * TerminarCarga, calling the entreGrupos callback between groups. Most figures are SQL counts or
 * averages over the ledger, outputs, lots and patients, filtered to the quarter by the month
 * number taken from each stored date. The stock-level figures read the order grid from the context
 * instead, and the monitoring counts first rewrite the classification marked "SUM" before reading
 * it.
 */
#include "informes/IndicadoresSupervision.h"

#include <QSqlQuery>

#include "datos/Fechas.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralCostos.h"
#include "datos/Sql.h"
#include "informes/GeneracionCpt.h"
#include "plataforma/Grilla.h"

namespace {

// Written to column 1: kConteo for counts, and kPromedio for averages and for the system texts.
const QString kConteo = QStringLiteral("1001");
const QString kPromedio = QStringLiteral("2001");
const QString kSinDatos = QStringLiteral("Sin Datos");
// The longest system text a supervision answer carries.
constexpr int kLargoTextoSistema = 50;

// The month of a stored date (yyyy-MM-dd) as a number; read from the text,
// which is cheaper than a date function over a whole ledger.
QString Mes(const QString& campo) { return QStringLiteral("CAST(substr(%1, 6, 2) AS INTEGER)").arg(campo); }

// The indicator routines of one supervision load.
class Indicadores {
 public:
  // Holds references only, so the grid and the context must outlive the object;
  // CalcularIndicadores keeps it local for one load.
  Indicadores(Grilla& aut, const ContextoIndicadores& c) : aut_(aut), c_(c) {}

  void CalcularPromedioPorDocumento(int r, const QString& codigo, const QString& clave);
  void CalcularPromedioMedicamentosReceta(int r, const QString& codigo);
  void CalcularPromedioMedicamentosPaciente(int r, const QString& codigo);
  void ContarRecetasFinanciamiento(int r, const QString& codigo, int fuente);
  void ContarRecetasTipo(int r, const QString& codigo, int tipo);
  void ContarDocumentosAlmacen(int r, const QString& codigo, const QString& clave);
  // I015, I016 and I017 in rows r, r + 1 and r + 2.
  void ContarDispensaciones(int r);
  void ContarSuministrosSeleccionados(int r, const QString& codigo, const QString& clave);
  void ContarSuministrosConMovimiento(int r, const QString& codigo, const QString& clave);
  void ContarLotesOrigen(int r, const QString& codigo, const QString& clave);
  void ContarNivelesExistencia(int r, const QString& codigo, const QString& clave);
  void NumeroSumVencimiento(int r, const QString& codigo, const QString& clave);
  void ContarSuministrosMonitoreo(int r, const QString& codigo, const QString& clave);
  void ContarPacientesSupervision(int r, const QString& codigo, const QString& clave);
  void ContarPacientesNuevosAtendidos(int r, const QString& codigo);
  void ContarSalidasMonitoreo(int r, const QString& codigo, const QString& clave);
  void ContarPacientesSuministro(int r, const QString& codigo, const QString& suministro);
  void ContarMesesDesabastecimiento(int r, const QString& codigo, const QString& suministro);
  void CargarDatosSistema(int r, const QString& codigo, const QString& clave);

 private:
  // Appends the indicator's row with its code and answer code.
  void Fila(int r, const QString& codigo, const QString& respuesta) {
    // Each call adds a row with AddItem and then writes row r. CalcularIndicadores therefore
    // passes row numbers in increasing order with no gaps, counting the three rows of
    // ContarDispensaciones.
    aut_.AddItem();
    aut_.SetTextMatrix(r, 0, codigo);
    aut_.SetTextMatrix(r, 1, respuesta);
  }
  void Valor(int r, const QString& valor) { aut_.SetTextMatrix(r, 2, valor); }
  // A count query's first column as text; "0" without a row.
  void Contar(int r, const QString& codigo, const QString& sql, const QVariantList& valores) {
    Fila(r, codigo, kConteo);
    const QVariant v = ValorSql(sql, valores);
    Valor(r, v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong()));
  }
  // An average query's first column with two decimals; "0" when nothing was averaged.
  void Promediar(int r, const QString& codigo, const QString& sql, const QVariantList& valores) {
    Fila(r, codigo, kPromedio);
    const QVariant v = ValorSql(sql, valores);
    // SQL AVG over no rows is Null, so a quarter with nothing to average shows "0" rather than a
    // formatted zero.
    Valor(r, v.isNull() ? QStringLiteral("0") : FormatearNumero(v.toDouble(), 2));
  }
  // Both bound values are month numbers only. Queries that also restrict the year add their own
  // test.
  QVariantList Trimestre() const { return {c_.mesInicial, c_.mesFinal}; }
  static QString TiposSeleccion(const QString& clave);
  static int ListaMonitoreo(const QString& clave);

  Grilla& aut_;
  const ContextoIndicadores& c_;
};

QString Indicadores::TiposSeleccion(const QString& clave) {
  // The returned list is spliced into the SQL text. Any key other than the five tested, "REs"
  // included, gives (3).
  if (clave == QLatin1String("Med")) return QStringLiteral("(1, 4)");
  if (clave == QLatin1String("Ins")) return QStringLiteral("(2, 5)");
  if (clave == QLatin1String("Rea")) return QStringLiteral("(3, 6)");
  if (clave == QLatin1String("MEs")) return QStringLiteral("(1)");
  if (clave == QLatin1String("IEs")) return QStringLiteral("(2)");
  return QStringLiteral("(3)");  // "REs"
}

int Indicadores::ListaMonitoreo(const QString& clave) {
  if (clave == QLatin1String("Tra")) return 101;
  if (clave == QLatin1String("Dis")) return 104;
  return 102;  // "Ant"
}

void Indicadores::CalcularPromedioPorDocumento(int r, const QString& codigo, const QString& clave) {
  const bool pre = clave == QLatin1String("Pre");
  // Counts prescriptions ("Pre") or diagnoses (any other key) for each output whose date falls in
  // the quarter's months, then averages over outputs. The INNER JOIN leaves outputs with none out
  // of the average. Mes reads characters 6 and 7 of the stored date text and casts them to a month
  // number.
  Promediar(r, codigo,
            QStringLiteral("SELECT AVG(n) FROM (SELECT a.SalId, COUNT(b.%1) AS n FROM TblSalidas AS a "
                           "INNER JOIN %2 AS b ON a.SalId = b.SalId WHERE %3 BETWEEN ? AND ? GROUP BY a.SalId)")
                .arg(pre ? QStringLiteral("PreId") : QStringLiteral("DiaId"),
                     pre ? QStringLiteral("TblRelSalPre") : QStringLiteral("TblRelSalDia"), Mes("a.SalFch")),
            Trimestre());
}

void Indicadores::CalcularPromedioMedicamentosReceta(int r, const QString& codigo) {
  // Counts each output's lines whose selection type is 1 or 4, then averages: outputs with 3 and 1
  // such lines give 2, written with two decimals. The CROSS JOINs keep the outputs as the
  // outermost table.
  Promediar(r, codigo,
            QStringLiteral("SELECT AVG(n) FROM (SELECT a.SalId, COUNT(*) AS n FROM TblSalidas AS a "
                           "CROSS JOIN TblMovimiento AS b ON a.SalId = b.SalId "
                           "CROSS JOIN TblSeleccion AS c ON b.SelId = c.SelId "
                           "WHERE a.SalId > 0 AND c.SelTip IN (1, 4) AND %1 BETWEEN ? AND ? GROUP BY a.SalId)")
                .arg(Mes("a.SalFch")),
            Trimestre());
}

void Indicadores::CalcularPromedioMedicamentosPaciente(int r, const QString& codigo) {
  // Grouped by patient, not by output: a patient with two outputs of 2 lines each counts 4 before
  // averaging. Outputs with PacId 0 or below are left out.
  Promediar(r, codigo,
            QStringLiteral("SELECT AVG(n) FROM (SELECT a.PacId, COUNT(*) AS n FROM TblSalidas AS a "
                           "CROSS JOIN TblMovimiento AS b ON a.SalId = b.SalId "
                           "CROSS JOIN TblSeleccion AS c ON b.SelId = c.SelId "
                           "WHERE a.SalId > 0 AND a.PacId > 0 AND c.SelTip IN (1, 4) AND %1 BETWEEN ? AND ? "
                           "GROUP BY a.PacId)")
                .arg(Mes("a.SalFch")),
            Trimestre());
}

void Indicadores::ContarRecetasFinanciamiento(int r, const QString& codigo, int fuente) {
  // Counts outputs of type 1 or 2 with financing source fuente in the quarter's months; sources 1,
  // 2 and 3 fill rows 5 to 7.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalTip IN (1, 2) "
                        "AND a.FinId = ? AND %1 BETWEEN ? AND ?")
             .arg(Mes("a.SalFch")),
         {fuente, c_.mesInicial, c_.mesFinal});
}

void Indicadores::ContarRecetasTipo(int r, const QString& codigo, int tipo) {
  // Counts outputs whose SalRre equals tipo, 1 to 4 for rows 8 to 11. Output type is not filtered
  // here.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblSalidas AS a WHERE a.SalId > 0 AND a.SalRre = ? "
                        "AND %1 BETWEEN ? AND ?")
             .arg(Mes("a.SalFch")),
         {tipo, c_.mesInicial, c_.mesFinal});
}

void Indicadores::ContarDocumentosAlmacen(int r, const QString& codigo, const QString& clave) {
  // Any key other than "Ent" and "Pos" counts NegId. DISTINCT counts each document once, however
  // many ledger lines it has.
  const QString campo = clave == QLatin1String("Ent")   ? QStringLiteral("EntId")
                        : clave == QLatin1String("Pos") ? QStringLiteral("PosId")
                                                        : QStringLiteral("NegId");
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(DISTINCT a.%1) FROM TblMovimiento AS a WHERE a.%1 > 0 AND %2 BETWEEN ? AND ?")
             .arg(campo, Mes("a.MovFch")),
         Trimestre());
}

void Indicadores::ContarDispensaciones(int r) {
  // The prescriptions with a non-essential medicine, the partial and the null
  // dispensations are counted over the same ledger rows (the dispensed lines of
  // prescriptions whose ledger date falls in the quarter's months), so one pass
  // over the ledger gives all three: each alone walked the whole ledger through
  // its documents. The ledger is read in its own order, once (CROSS JOIN keeps
  // it outermost, NOT INDEXED keeps it off the documents' index, through which
  // every row would be looked up again for its date).
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT COUNT(DISTINCT CASE WHEN c.SelTip = 4 THEN a.SalId END), "
                     "TOTAL(a.MovSal > 0 AND a.MovSal < a.MovRec), TOTAL(a.SelId > 0 AND a.MovSal = 0) "
                     "FROM TblMovimiento AS a NOT INDEXED "
                     "CROSS JOIN TblSalidas AS b ON b.SalId = a.SalId "
                     "LEFT JOIN TblSeleccion AS c ON c.SelId = a.SelId "
                     "WHERE a.SalId > 0 AND b.SalTip IN (1, 2) AND %1 BETWEEN ? AND ?")
          .arg(Mes("a.MovFch")),
      Trimestre());
  // The aggregate query has no GROUP BY; without a row all three values are written as 0. Column k
  // goes to row r + k: outputs with a type 4 line, partially dispensed lines, and lines with a
  // selection but nothing dispensed.
  const bool hay = q.next();
  const char* const codigos[] = {"I015", "I016", "I017"};
  for (int k = 0; k < 3; ++k) {
    Fila(r + k, QString::fromLatin1(codigos[k]), kConteo);
    Valor(r + k, QString::number(hay ? q.value(k).toLongLong() : 0));
  }
}

void Indicadores::ContarSuministrosSeleccionados(int r, const QString& codigo, const QString& clave) {
  // Counts active selections of the key's types with no date filter, so it reflects the state at
  // load time.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 AND a.SelTip IN %1")
             .arg(TiposSeleccion(clave)),
         {});
}

void Indicadores::ContarSuministrosConMovimiento(int r, const QString& codigo, const QString& clave) {
  // As above, but only selections that have at least one ledger row, of any date.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 AND a.SelTip IN %1 "
                        "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)")
             .arg(TiposSeleccion(clave)),
         {});
}

void Indicadores::ContarLotesOrigen(int r, const QString& codigo, const QString& clave) {
  // Any key other than the three tested counts lots with LotNac = 0.
  const QString condicion = clave == QLatin1String("LGe")   ? QStringLiteral("a.LotGen = 1")
                            : clave == QLatin1String("LNg") ? QStringLiteral("a.LotGen = 0")
                            : clave == QLatin1String("LNa") ? QStringLiteral("a.LotNac = 1")
                                                            : QStringLiteral("a.LotNac = 0");
  Contar(r, codigo, QStringLiteral("SELECT COUNT(*) FROM TblLotes AS a WHERE ") + condicion, {});
}

void Indicadores::ContarNivelesExistencia(int r, const QString& codigo, const QString& clave) {
  Fila(r, codigo, kConteo);
  const double maximo = ValorNumerico(c_.nivelMaximo);
  const double minimo = ValorNumerico(c_.nivelMinimo);
  int cuenta = 0;
  // Without an order grid in the context the count stays 0. Rows that FilaCptSinCifras reports are
  // skipped; med is read from the kMed column of each other row.
  for (int f = 1; c_.cpt && f < c_.cpt->Rows(); ++f) {
    if (FilaCptSinCifras(*c_.cpt, f)) continue;
    const double med = ValorNumerico(c_.cpt->TextMatrix(f, columnas_cpt::kMed));
    // Example with maximum 6 and minimum 2: med 7 counts as "Sob", 1 as "Des" and 4 under the
    // third key. The values 6 and 2 fall in none of them, since every test is strict.
    if (clave == QLatin1String("Sob")   ? med > maximo
        : clave == QLatin1String("Des") ? med < minimo
                                        : (med < maximo && med > minimo)) {
      ++cuenta;
    }
  }
  Valor(r, QString::number(cuenta));
}

void Indicadores::NumeroSumVencimiento(int r, const QString& codigo, const QString& clave) {
  const QDate hoy = c_.hoy;
  // desde(k) and hasta(k) give the first and last day of the month k months after hoy, as SQL date
  // text compared with LotVto.
  auto desde = [&](int k) { return PrimerDiaMesSql(SumarAFecha(hoy, 0, k, 0)); };
  auto hasta = [&](int k) { return UltimoDiaMesSql(SumarAFecha(hoy, 0, k, 0)); };
  const QString base = QStringLiteral("SELECT COUNT(a.LotNro) FROM TblLotes AS a WHERE a.LotAct = 1 AND ");
  if (clave == QLatin1String("Ven")) {
    Contar(r, codigo, base + QStringLiteral("a.LotVto < ?"), {desde(0)});
    return;
  }
  // Month windows by offset: "1a3" covers 0 to 2, "4a6" 3 to 5, and any other key 6 to 11. With
  // hoy in month 5 these are months 5–7, 8–10, and 11 through month 4 of the next year.
  const int inicio = clave == QLatin1String("1a3") ? 0 : (clave == QLatin1String("4a6") ? 3 : 6);
  const int fin = clave == QLatin1String("1a3") ? 2 : (clave == QLatin1String("4a6") ? 5 : 11);
  Contar(r, codigo, base + QStringLiteral("a.LotVto BETWEEN ? AND ?"), {desde(inicio), hasta(fin)});
}

void Indicadores::ContarSuministrosMonitoreo(int r, const QString& codigo, const QString& clave) {
  // The classification is cleared and marked with the key's list before counting, because the
  // query reads SelCla = 1 from the table.
  LimpiarClasificacion(QStringLiteral("SUM"));
  MarcarMonitoreo(ListaMonitoreo(clave), QStringLiteral("SUM"));
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelCla = 1 AND a.SelAct = 1 "
                        "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)"),
         {});
}

void Indicadores::ContarPacientesSupervision(int r, const QString& codigo, const QString& clave) {
  if (clave == QLatin1String("Tot")) {
    Contar(r, codigo, QStringLiteral("SELECT COUNT(*) FROM TblPacientes AS a WHERE a.PacAct = 1 AND a.PacId > 0"), {});
    return;
  }
  // Other keys count patients registered in the quarter's months of the working year, with the
  // year read from PacReg through strftime.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblPacientes AS a WHERE a.PacAct = 1 AND a.PacId > 0 "
                        "AND %1 BETWEEN ? AND ? AND CAST(strftime('%Y', a.PacReg) AS INTEGER) = ?")
             .arg(Mes("a.PacReg")),
         {c_.mesInicial, c_.mesFinal, c_.gestion});
}

void Indicadores::ContarPacientesNuevosAtendidos(int r, const QString& codigo) {
  // Counts patients new in the quarter, as above, who have at least one output of any date.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblPacientes AS a WHERE a.PacAct = 1 AND a.PacId > 0 "
                        "AND %1 BETWEEN ? AND ? AND CAST(strftime('%Y', a.PacReg) AS INTEGER) = ? "
                        "AND EXISTS (SELECT 1 FROM TblSalidas AS b WHERE b.PacId = a.PacId)")
             .arg(Mes("a.PacReg")),
         {c_.mesInicial, c_.mesFinal, c_.gestion});
}

void Indicadores::ContarSalidasMonitoreo(int r, const QString& codigo, const QString& clave) {
  LimpiarClasificacion(QStringLiteral("SUM"));
  MarcarMonitoreo(ListaMonitoreo(clave), QStringLiteral("SUM"));
  // Each call marks its own list first, so the three counts do not depend on one another. An
  // output with several marked lines counts once.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(DISTINCT a.SalId) FROM TblSeleccion AS b "
                        "CROSS JOIN TblMovimiento AS a ON a.SelId = b.SelId "
                        "WHERE a.SalId > 0 AND b.SelCla = 1 AND %1 BETWEEN ? AND ?")
             .arg(Mes("a.MovFch")),
         Trimestre());
}

void Indicadores::ContarPacientesSuministro(int r, const QString& codigo, const QString& suministro) {
  // Counts distinct patients above 0 who received the supply coded suministro on an output dated
  // in the quarter's months.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(DISTINCT c.PacId) FROM TblSeleccion AS a "
                        "CROSS JOIN TblMovimiento AS b ON a.SelId = b.SelId "
                        "CROSS JOIN TblSalidas AS c ON b.SalId = c.SalId "
                        "WHERE a.SelCod = ? AND c.PacId > 0 AND %1 BETWEEN ? AND ?")
             .arg(Mes("c.SalFch")),
         {suministro, c_.mesInicial, c_.mesFinal});
}

// Only the working year's reports: the live database keeps last year's
// December report, which would count twice in the fourth quarter.
void Indicadores::ContarMesesDesabastecimiento(int r, const QString& codigo, const QString& suministro) {
  // A month counts when opening + received + positive adjustments is above 0 and the closing
  // balance (that sum minus consumption and negative adjustments) is 0. Example: opening 10,
  // consumed 10 and nothing else gives 10 > 0 with a closing of 0, so one month counts.
  Contar(r, codigo,
         QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a INNER JOIN TblIMM AS b ON a.SelId = b.SelId "
                        "INNER JOIN TblIMMs AS c ON b.IMMId = c.IMMId INNER JOIN TblGestion AS g ON c.GesId = g.GesId "
                        "WHERE a.SelCod = ? AND c.IMMNro BETWEEN ? AND ? AND g.GesNro = ? "
                        "AND (b.IMMSMS + b.IMMSMP + b.IMMSMV) + (b.IMMRMS + b.IMMRMP + b.IMMRMV) "
                        "+ (b.IMMAPS + b.IMMAPP + b.IMMAPV) > 0 "
                        "AND (b.IMMSMS + b.IMMSMP + b.IMMSMV) + (b.IMMRMS + b.IMMRMP + b.IMMRMV) "
                        "- (b.IMMCMS + b.IMMCMP + b.IMMCMV) + (b.IMMAPS + b.IMMAPP + b.IMMAPV) "
                        "- (b.IMMANS + b.IMMANP + b.IMMANV) = 0"),
         {suministro, c_.mesInicial, c_.mesFinal, c_.gestion});
}

void Indicadores::CargarDatosSistema(int r, const QString& codigo, const QString& clave) {
  Fila(r, codigo, kPromedio);
  // Any key other than the three tested reads AdmWin; the field name is spliced in from these
  // fixed names.
  const QString campo = clave == QLatin1String("Ver")   ? QStringLiteral("AdmVSi")
                        : clave == QLatin1String("Cpu") ? QStringLiteral("AdmCpu")
                        : clave == QLatin1String("Ram") ? QStringLiteral("AdmRam")
                                                        : QStringLiteral("AdmWin");
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.%1 FROM TblAdministrativos AS a LIMIT 1").arg(campo));
  if (!q.next()) {
    Valor(r, kSinDatos);
    return;
  }
  const QVariant v = q.value(0);
  // The version is joined with the context's resolution text even when the stored value is Null.
  if (clave == QLatin1String("Ver")) {
    Valor(r, v.toString() + QStringLiteral(" - ") + c_.resolucion);
    return;
  }
  Valor(r, v.isNull() ? kSinDatos : AcortarTextoSistema(v.toString()));
}

}  // namespace

QString AcortarTextoSistema(const QString& texto) {
  // Spaces are removed first. Each step then deletes every case-sensitive occurrence of its
  // strings, and the length is checked before each step, so nothing more is removed once the text
  // fits. For example, a 56-character text with 8 spaces is returned at 48 characters right after
  // the spaces go. A text still too long after the last step becomes "Sin Datos".
  if (texto.size() <= kLargoTextoSistema) return texto;
  QString t = texto;
  t.remove(QLatin1Char(' '));
  const QStringList pasos[] = {{"CPU", "@"}, {"(TM)"},   {"(R)"},    {"A", "a"}, {"B", "b"}, {"F", "f"}, {"J", "i"},
                               {"P", "p"},   {"Q", "q"}, {"S", "s"}, {"V", "v"}, {"W", "w"}, {"X", "x"}, {"Y", "y"}};
  for (const QStringList& paso : pasos) {
    if (t.size() <= kLargoTextoSistema) return t;
    for (const QString& quitar : paso) t.remove(quitar, Qt::CaseSensitive);
  }
  return t.size() <= kLargoTextoSistema ? t : kSinDatos;
}

void CalcularIndicadores(Grilla& aut, const ContextoIndicadores& contexto, const std::function<void()>& entreGrupos) {
  Indicadores i(aut, contexto);
  // entreGrupos may be empty; pausa calls it only when it is set.
  auto pausa = [&] {
    if (entreGrupos) entreGrupos();
  };
  aut.IniciarCarga();
  i.CalcularPromedioPorDocumento(1, "I001", "Pre");
  i.CalcularPromedioPorDocumento(2, "I002", "Dia");
  i.CalcularPromedioMedicamentosReceta(3, "I003");
  i.CalcularPromedioMedicamentosPaciente(4, "I004");
  i.ContarRecetasFinanciamiento(5, "I005", 1);
  i.ContarRecetasFinanciamiento(6, "I006", 2);
  i.ContarRecetasFinanciamiento(7, "I007", 3);
  pausa();
  i.ContarRecetasTipo(8, "I008", 1);
  i.ContarRecetasTipo(9, "I009", 2);
  i.ContarRecetasTipo(10, "I010", 3);
  i.ContarRecetasTipo(11, "I011", 4);
  pausa();
  i.ContarDocumentosAlmacen(12, "I012", "Ent");
  i.ContarDocumentosAlmacen(13, "I013", "Pos");
  i.ContarDocumentosAlmacen(14, "I014", "Neg");
  // Fills rows 15, 16 and 17 with codes I015 to I017, so the next call starts at row 18.
  i.ContarDispensaciones(15);
  pausa();
  const char* const tipos[] = {"Med", "Ins", "Rea", "MEs", "IEs", "REs"};
  for (int k = 0; k < 6; ++k) {
    // The code is built from the row number, zero-padded to three digits: row 18 gives I018.
    i.ContarSuministrosSeleccionados(18 + k, QStringLiteral("I%1").arg(18 + k, 3, 10, QLatin1Char('0')), tipos[k]);
  }
  pausa();
  for (int k = 0; k < 6; ++k) {
    i.ContarSuministrosConMovimiento(24 + k, QStringLiteral("I%1").arg(24 + k, 3, 10, QLatin1Char('0')), tipos[k]);
  }
  pausa();
  i.ContarLotesOrigen(30, "I030", "LGe");
  i.ContarLotesOrigen(31, "I031", "LNg");
  i.ContarLotesOrigen(32, "I032", "LNa");
  i.ContarLotesOrigen(33, "I033", "LNn");
  i.ContarNivelesExistencia(34, "I034", "Sob");
  i.ContarNivelesExistencia(35, "I035", "Des");
  i.ContarNivelesExistencia(36, "I036", "Ade");
  pausa();
  i.NumeroSumVencimiento(37, "I037", "Ven");
  i.NumeroSumVencimiento(38, "I038", "1a3");
  i.NumeroSumVencimiento(39, "I039", "4a6");
  i.NumeroSumVencimiento(40, "I040", "7a1");
  pausa();
  i.ContarSuministrosMonitoreo(41, "I041", "Tra");
  i.ContarSuministrosMonitoreo(42, "I042", "Dis");
  i.ContarSuministrosMonitoreo(43, "I043", "Ant");
  i.ContarPacientesSupervision(44, "I044", "Tot");
  i.ContarPacientesSupervision(45, "I045", "Nue");
  i.ContarPacientesNuevosAtendidos(46, "I046");
  i.ContarSalidasMonitoreo(47, "I047", "Tra");
  i.ContarSalidasMonitoreo(48, "I048", "Dis");
  i.ContarSalidasMonitoreo(49, "I049", "Ant");
  pausa();
  // The same five supply codes feed rows 50 to 54 (patients) and rows 55 to 59 (months without
  // stock), in the same order.
  const char* const suministros[] = {"G0312", "IC017", "G0313", "ID002", "G0319"};
  for (int k = 0; k < 5; ++k) {
    i.ContarPacientesSuministro(50 + k, QStringLiteral("I%1").arg(50 + k, 3, 10, QLatin1Char('0')), suministros[k]);
  }
  for (int k = 0; k < 5; ++k) {
    i.ContarMesesDesabastecimiento(55 + k, QStringLiteral("I%1").arg(55 + k, 3, 10, QLatin1Char('0')), suministros[k]);
  }
  // System data rows take codes T001 to T004 rather than codes built from the row number.
  i.CargarDatosSistema(60, "T001", "Ver");
  i.CargarDatosSistema(61, "T002", "Cpu");
  i.CargarDatosSistema(62, "T003", "Ram");
  i.CargarDatosSistema(63, "T004", "Win");
  aut.TerminarCarga();
}
