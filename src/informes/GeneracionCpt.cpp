/*
 * Turns the saved monthly movement reports of a quarter into the quarterly order by filling three
 * grids with text figures. The gate functions read the working year's latest saved order and which
 * monthly reports exist, and decide whether a quarter may be generated. GeneradorCpt first loads
 * supplies, programmes and each month's figures, then computes averages, months of stock, maximum
 * quantities and quantities to order from the cells written before. Later steps read the texts
 * that earlier ones wrote, so the order in GenerarTodo must be kept.
 */
#include "informes/GeneracionCpt.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>

#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Grilla.h"

namespace cc = columnas_cpt;
namespace cp = columnas_cpp;

namespace {

// The months that close a quarter, in the order the first order of a year
// looks for them.
constexpr int kMesesCierre[] = {3, 6, 9, 12};

// The stock level is taken in millionths, so that the maximum quantity of a
// level such as 1.1 months is the exact ceiling of the written product and
// not that of its binary approximation.
constexpr long long kEscalaNivel = 1000000;

// Indexed by quarter minus one. The callers below pass only 2 to 4 (after a saved order) or 1 to 4
// (a closing month 3, 6, 9 or 12 divided by 3).
const char* const kNombresTrimestre[] = {"primer", "segundo", "tercer", "cuarto"};

QString MensajeTrimestreDebido(int trimestre) {
  return QStringLiteral("El (CPT) que corresponde generar es el (CPT) del %1 trimestre.")
      .arg(QString::fromLatin1(kNombresTrimestre[trimestre - 1]));
}

const QString kSinImm = QStringLiteral("Este trimestre no tiene los (IMM) correpondientes.");

double Val(const QString& texto) { return ValorNumerico(texto); }

// Ceiling of a / b for whole numbers, b > 0.
long long DividirHaciaArriba(long long a, long long b) {
  // Integer division truncates toward zero, so only a positive dividend with a remainder needs the
  // extra one: 7/3 gives 2, raised to 3. For -7/3, truncation already gives -2, the ceiling of
  // -2.33.
  long long q = a / b;
  if (a % b != 0 && a > 0) ++q;
  return q;
}

// The 1e15 bound keeps the value where a double still holds every whole number exactly and the
// later cast to long long cannot overflow.
bool EsEntero(double v) { return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15; }

// One figure per supply from a query whose first column is SelId.
QHash<long long, QList<double>> CifrasPorSuministro(const QString& sql, const QVariantList& valores, int campos) {
  QHash<long long, QList<double>> cifras;
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    QList<double> fila;
    for (int i = 1; i <= campos; ++i) fila << q.value(i).toDouble();
    // A second row for the same SelId replaces the first. Columns 1 to campos become the figures,
    // in query order.
    cifras.insert(q.value(0).toLongLong(), fila);
  }
  return cifras;
}

}  // namespace

// ---- Quarter gate -----------------------------------------------------------------------------

int ObtenerUltimoNumeroCpt() {
  // The latest order is the one with the highest CPTId, not the highest CPTNro. A year without
  // orders yields a null value and so 0.
  const QVariant v = ValorSql(QStringLiteral("SELECT a.CPTNro FROM TblCPTs AS a INNER JOIN TblGestion AS g "
                                             "ON a.GesId = g.GesId WHERE g.GesNro = ? ORDER BY a.CPTId DESC LIMIT 1"),
                              {GestionActual});
  return v.isNull() ? 0 : v.toInt();
}

bool ExisteImmMes(int mes) {
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblIMMs AS a INNER JOIN TblGestion AS g ON a.GesId = g.GesId "
                                  "WHERE g.GesNro = ? AND a.IMMNro = ? LIMIT 1"),
                   {GestionActual, mes})
              .isNull();
}

int ObtenerPrimerMesTrimestralImm() {
  // Months are tried in the order 3, 6, 9, 12, so the earliest closing month with a report wins.
  for (int mes : kMesesCierre) {
    if (ExisteImmMes(mes)) return mes;
  }
  return 0;
}

// With a saved order, only the next quarter passes: last 2 allows quarter 3 only. Quarter 2 is
// refused as already reported, and quarter 1 gets the message for quarter 3. Without any saved
// order, the first closing month with a report fixes the quarter: reports for month 6 but not 3
// allow only quarter 2. Either way, the quarter's own closing month needs a report.
DecisionTrimestreCpt ValidarTrimestreCpt(int trimestre) {
  const int ultimo = ObtenerUltimoNumeroCpt();
  if (ultimo != 0) {
    if (trimestre == ultimo) return {false, QStringLiteral("Este (CPT) ya fue reportado.")};
    if (trimestre != ultimo + 1) {
      // After the fourth quarter's order nothing is due in the year.
      return {false, ultimo >= 1 && ultimo <= 3 ? MensajeTrimestreDebido(ultimo + 1) : QString()};
    }
  } else {
    const int primero = ObtenerPrimerMesTrimestralImm();
    if (primero == 0) return {false, kSinImm};
    if (trimestre != primero / 3) return {false, MensajeTrimestreDebido(primero / 3)};
  }
  if (!ExisteImmMes(3 * trimestre)) return {false, kSinImm};
  return {true, QString()};
}

// Quarter 2 gives months 4, 5 and 6.
MesesTrimestre MesesDeTrimestre(int trimestre) { return {3 * trimestre - 2, 3 * trimestre - 1, 3 * trimestre}; }

// ---- Rounding and texts -------------------------------------------------------------------------

QString TextoCifra(double valor) { return valor == 0.0 ? QStringLiteral("0") : TextoReal(valor); }

// Only months above zero are counted, but all three are summed. For 10, 0, 5 that gives 15 over 2
// months, so 7.5 rounds up to 8. Whole sums take the integer path so that float error cannot push
// an exact quotient up.
long long ConsumoPromedio(double mes1, double mes2, double mes3) {
  int meses = 0;
  for (double m : {mes1, mes2, mes3}) {
    if (m > 0) ++meses;
  }
  if (meses == 0) return 0;
  const double suma = mes1 + mes2 + mes3;
  if (EsEntero(suma)) return DividirHaciaArriba(static_cast<long long>(suma), meses);
  return static_cast<long long>(std::ceil(suma / meses));
}

QString MesesExistencia(const QString& saldo, const QString& promedio) {
  // Plain text comparisons that depend on zero being written as "0" by TextoCifra. The checks are
  // ordered so that both zero gives "0" before the single cases are tested.
  const bool sinSaldo = saldo == QLatin1String("0");
  const bool sinConsumo = promedio == QLatin1String("0");
  if (sinSaldo && sinConsumo) return QStringLiteral("0");
  if (sinSaldo) return QStringLiteral("0.0");
  if (sinConsumo) return QStringLiteral("00");
  const double s = Val(saldo);
  const double c = Val(promedio);
  if (c == 0.0) return QStringLiteral("00");  // a text such as "0.0" read as no consumption
  if (EsEntero(s) && EsEntero(c)) {
    // Tenths rounded half away from zero, in whole numbers.
    long long n = static_cast<long long>(s) * 10;
    long long d = static_cast<long long>(c);
    if (d < 0) {
      n = -n;
      d = -d;
    }
    const bool negativo = n < 0;
    const long long absN = negativo ? -n : n;
    long long decimas = absN / d;
    if (2 * (absN % d) >= d) ++decimas;
    // Zero tenths are written as "0.0", so a small negative quotient never shows as "-0.0".
    if (decimas == 0) return QStringLiteral("0.0");
    const QString texto = QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
    return negativo ? QStringLiteral("-") + texto : texto;
  }
  return FormatearNumero(s / c, 1);
}

long long CantidadMaxima(double promedio, double nivelMaximo) {
  if (EsEntero(promedio)) {
    // The level in millionths keeps the product exact: level 1.1 becomes 1100000, average 10 gives
    // 11000000, and the ceiling over 1000000 is exactly 11.
    const long long nivel = std::llround(nivelMaximo * kEscalaNivel);
    const long long producto = static_cast<long long>(promedio) * nivel;
    if (producto >= 0) return DividirHaciaArriba(producto, kEscalaNivel);
    // For a negative product, truncating its magnitude is the ceiling: -2500000 gives -2, the
    // ceiling of -2.5.
    return -((-producto) / kEscalaNivel);
  }
  return static_cast<long long>(std::ceil(promedio * nivelMaximo));
}

bool FilaCptSinCifras(const Grilla& cpt, int fila) {
  QString unidas;
  // Cells 5 to 30 are joined and compared with 26 zeros. A row whose balance and average are both
  // "0" has MED "0", so an empty supply row can match.
  for (int c = cc::kSfpS; c <= cc::kCsT; ++c) unidas += cpt.TextMatrix(fila, c);
  return unidas == cc::kFilaSinCifras;
}

// ---- Generation: loading ------------------------------------------------------------------------

void GeneradorCpt::FijarTrimestre(int trimestre) {
  const MesesTrimestre m = MesesDeTrimestre(trimestre);
  Mes1 = m.m1;
  Mes2 = m.m2;
  Mes3 = m.m3;
}

void GeneradorCpt::CargarSuministrosCpt() {
  // Every supply with a line in some saved monthly report, each found by its
  // key in the lines' supply index (the lines of every year are never read).
  CargarGrilla(vfxCpt_,
               QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion AS a "
                              "WHERE EXISTS (SELECT 1 FROM TblIMM AS b WHERE b.SelId = a.SelId) "
                              "ORDER BY a.SelTip, a.SelNom COLLATE ESPANOL, a.SelFof COLLATE ESPANOL, "
                              "a.SelCon COLLATE ESPANOL"),
               5, QString(), false);
}

void GeneradorCpt::CargarProgramasCpt() {
  // The empty first column reserves column 0 for the CPP key that NumerarProgramasCpp writes. Only
  // active programmes with a kardex balance are taken.
  CargarGrilla(vfxPrg_,
               QStringLiteral("SELECT '' AS CppId, a.PrgId FROM TblProgramas AS a WHERE a.PrgAct = 1 "
                              "AND EXISTS (SELECT 1 FROM TblSaldoKardex AS b WHERE b.PrgId = a.PrgId) "
                              "ORDER BY a.PrgId"),
               2, QString(), false);
}

void GeneradorCpt::ObtenerUltimoIdCpp() {
  ::ObtenerUltimoId(QStringLiteral("SELECT a.CPPId AS Id FROM TblCPPs AS a ORDER BY 1 DESC"));
  // ContadorCpp takes the UltimoId value that the shared ObtenerUltimoId call leaves behind.
  ContadorCpp = UltimoId;
}

void GeneradorCpt::NumerarProgramasCpp() {
  // Row 0 is the header. With a highest stored CPPId of 40, three programmes get 41, 42 and 43.
  // The keys live only in the grid here.
  for (int f = 1; f < vfxPrg_.Rows(); ++f) {
    ++ContadorCpp;
    vfxPrg_.SetTextMatrix(f, cp::kCppId, QString::number(ContadorCpp));
  }
}

// One query per month (not one per supply, as the figures allow): the lines
// of the month's report by supply, then each supply row takes its own.
void GeneradorCpt::CargarSaldoFinalPeriodo(int mes, int gestion) {
  // Each of the three balances is start plus receipts, minus consumption, plus positive and minus
  // negative adjustments, read from the month's report lines.
  const auto cifras = CifrasPorSuministro(
      QStringLiteral("SELECT b.SelId, "
                     "b.IMMSMS + b.IMMRMS - b.IMMCMS + b.IMMAPS - b.IMMANS, "
                     "b.IMMSMP + b.IMMRMP - b.IMMCMP + b.IMMAPP - b.IMMANP, "
                     "b.IMMSMV + b.IMMRMV - b.IMMCMV + b.IMMAPV - b.IMMANV "
                     "FROM TblIMMs AS a INNER JOIN TblIMM AS b ON a.IMMId = b.IMMId "
                     "INNER JOIN TblGestion AS g ON a.GesId = g.GesId WHERE a.IMMNro = ? AND g.GesNro = ?"),
      {mes, gestion}, 3);
  for (int f = 1; f < vfxCpt_.Rows(); ++f) {
    const auto it = cifras.constFind(vfxCpt_.TextMatrix(f, cc::kId).toLongLong());
    if (it == cifras.constEnd()) {
      // A supply with no line in that month gets "0" in every balance cell, total included.
      for (int c = cc::kSfpS; c <= cc::kSfpT; ++c) vfxCpt_.SetTextMatrix(f, c, QStringLiteral("0"));
      continue;
    }
    const QList<double>& v = *it;
    vfxCpt_.SetTextMatrix(f, cc::kSfpS, TextoCifra(v[0]));
    vfxCpt_.SetTextMatrix(f, cc::kSfpS + 1, TextoCifra(v[1]));
    vfxCpt_.SetTextMatrix(f, cc::kSfpS + 2, TextoCifra(v[2]));
    vfxCpt_.SetTextMatrix(f, cc::kSfpT, TextoCifra(v[0] + v[1] + v[2]));
  }
}

void GeneradorCpt::CargarConsumoMes(int mes, int gestion, int posicion) {
  const auto cifras = CifrasPorSuministro(
      QStringLiteral("SELECT b.SelId, b.IMMCMS, b.IMMCMP, b.IMMCMV "
                     "FROM TblIMMs AS a INNER JOIN TblIMM AS b ON a.IMMId = b.IMMId "
                     "INNER JOIN TblGestion AS g ON a.GesId = g.GesId WHERE a.IMMNro = ? AND g.GesNro = ?"),
      {mes, gestion}, 3);
  // posicion runs 1 to 3. For posicion 2 the targets are 10, 14 and 18, the second month of the S,
  // P and V consumption blocks.
  const int columnas[] = {cc::kSfpT + posicion, cc::kCpmS + posicion, cc::kCpmP + posicion};
  for (int f = 1; f < vfxCpt_.Rows(); ++f) {
    const auto it = cifras.constFind(vfxCpt_.TextMatrix(f, cc::kId).toLongLong());
    for (int i = 0; i < 3; ++i) {
      vfxCpt_.SetTextMatrix(f, columnas[i], it == cifras.constEnd() ? QStringLiteral("0") : TextoCifra((*it)[i]));
    }
  }
}

namespace {

// The lines of every programme's report of the month: programme → supply →
// (closing balance, consumption).
QHash<long long, QHash<long long, QPair<double, double>>> LineasProgramas(int mes, int gestion) {
  QHash<long long, QHash<long long, QPair<double, double>>> lineas;
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.PrgId, b.SelId, b.IMPSM + b.IMPRM - b.IMPCM + b.IMPAP - b.IMPAN, b.IMPCM "
                                 "FROM TblIMPs AS a INNER JOIN TblIMP AS b ON a.IMPId = b.IMPId "
                                 "INNER JOIN TblGestion AS g ON a.GesId = g.GesId WHERE a.IMPNro = ? AND g.GesNro = ?"),
                  {mes, gestion});
  while (q.next()) {
    // A repeated programme and supply pair keeps the last row.
    lineas[q.value(0).toLongLong()].insert(q.value(1).toLongLong(), {q.value(2).toDouble(), q.value(3).toDouble()});
  }
  return lineas;
}

}  // namespace

void GeneradorCpt::CargarSaldoFinalPrograma(int mes, int gestion) {
  const auto lineas = LineasProgramas(mes, gestion);
  vfxCpp_.IniciarCarga();
  // One line row per programme and supply found in the closing month, in programme order and then
  // supply grid order. A programme with no report that month adds nothing.
  for (int p = 1; p < vfxPrg_.Rows(); ++p) {
    const QString programa = vfxPrg_.TextMatrix(p, 1);
    const auto prg = lineas.constFind(programa.toLongLong());
    if (prg == lineas.constEnd()) continue;
    for (int f = 1; f < vfxCpt_.Rows(); ++f) {
      const QString selId = vfxCpt_.TextMatrix(f, cc::kId);
      const auto linea = prg->constFind(selId.toLongLong());
      if (linea == prg->constEnd()) continue;
      vfxCpp_.AddItem();
      const int fila = vfxCpp_.Rows() - 1;
      vfxCpp_.SetTextMatrix(fila, cp::kCppId, vfxPrg_.TextMatrix(p, cp::kCppId));
      vfxCpp_.SetTextMatrix(fila, cp::kSelId, selId);
      vfxCpp_.SetTextMatrix(fila, cp::kSfp, TextoCifra(linea->first));
      // Column 8 holds the PrgId only until CalcularCantidadMaximaPrograma overwrites it, so
      // CargarConsumoMesPrograma must run before that step.
      vfxCpp_.SetTextMatrix(fila, cp::kCmp, programa);
    }
  }
  vfxCpp_.TerminarCarga();
}

void GeneradorCpt::CargarConsumoMesPrograma(int mes, int gestion, int posicion) {
  const auto lineas = LineasProgramas(mes, gestion);
  for (int f = 1; f < vfxCpp_.Rows(); ++f) {
    QString texto = QStringLiteral("0");
    const auto prg = lineas.constFind(vfxCpp_.TextMatrix(f, cp::kCmp).toLongLong());
    if (prg != lineas.constEnd()) {
      const auto linea = prg->constFind(vfxCpp_.TextMatrix(f, cp::kSelId).toLongLong());
      if (linea != prg->constEnd()) texto = TextoCifra(linea->second);
    }
    // Month 1 to 3 lands in column 3 to 5. A programme or supply without a line that month gets
    // "0".
    vfxCpp_.SetTextMatrix(f, cp::kSfp + posicion, texto);
  }
}

// ---- Generation: computing ----------------------------------------------------------------------

void GeneradorCpt::CalcularConsumoPromedio() {
  for (int f = 1; f < vfxCpt_.Rows(); ++f) {
    long long total = 0;
    // Each block's three months (9, 13 or 17 onward) give the average in the fourth column (12, 16
    // or 20). The three averages add up to column 21.
    for (int inicio : {cc::kCs1, cc::kCp1, cc::kCv1}) {
      const long long cpm = ConsumoPromedio(Val(vfxCpt_.TextMatrix(f, inicio)), Val(vfxCpt_.TextMatrix(f, inicio + 1)),
                                            Val(vfxCpt_.TextMatrix(f, inicio + 2)));
      vfxCpt_.SetTextMatrix(f, inicio + 3, TextoCifra(cpm));
      total += cpm;
    }
    vfxCpt_.SetTextMatrix(f, cc::kCpmT, TextoCifra(total));
  }
}

void GeneradorCpt::CalcularConsumoPromedioPrograma() {
  for (int f = 1; f < vfxCpp_.Rows(); ++f) {
    const long long cpm =
        ConsumoPromedio(Val(vfxCpp_.TextMatrix(f, cp::kCp1)), Val(vfxCpp_.TextMatrix(f, cp::kCp1 + 1)),
                        Val(vfxCpp_.TextMatrix(f, cp::kCp1 + 2)));
    vfxCpp_.SetTextMatrix(f, cp::kCpm, TextoCifra(cpm));
  }
}

// Reads the total balance and total average as written by earlier steps, so the zero texts matter
// here.
void GeneradorCpt::CalcularMesesExistencia() {
  for (int f = 1; f < vfxCpt_.Rows(); ++f) {
    vfxCpt_.SetTextMatrix(f, cc::kMed,
                          MesesExistencia(vfxCpt_.TextMatrix(f, cc::kSfpT), vfxCpt_.TextMatrix(f, cc::kCpmT)));
  }
}

void GeneradorCpt::CalcularMesesExistenciaPrograma() {
  for (int f = 1; f < vfxCpp_.Rows(); ++f) {
    vfxCpp_.SetTextMatrix(f, cp::kMed,
                          MesesExistencia(vfxCpp_.TextMatrix(f, cp::kSfp), vfxCpp_.TextMatrix(f, cp::kCpm)));
  }
}

void GeneradorCpt::CalcularCantidadMaxima(const QString& nivelMaximo) {
  const double x = Val(nivelMaximo);
  for (int f = 1; f < vfxCpt_.Rows(); ++f) {
    long long total = 0;
    // Averages in 12, 16 and 20 give maxima in 23, 24 and 25, with the total in 26. The level text
    // is parsed once for all rows.
    for (int i = 0; i < 3; ++i) {
      const int promedio = i == 0 ? cc::kCpmS : (i == 1 ? cc::kCpmP : cc::kCpmV);
      const long long cm = CantidadMaxima(Val(vfxCpt_.TextMatrix(f, promedio)), x);
      vfxCpt_.SetTextMatrix(f, cc::kCmS + i, TextoCifra(cm));
      total += cm;
    }
    vfxCpt_.SetTextMatrix(f, cc::kCmT, TextoCifra(total));
  }
}

void GeneradorCpt::CalcularCantidadMaximaPrograma(const QString& nivelMaximo) {
  const double x = Val(nivelMaximo);
  for (int f = 1; f < vfxCpp_.Rows(); ++f) {
    // This overwrites the PrgId kept in column 8 with the maximum quantity.
    vfxCpp_.SetTextMatrix(f, cp::kCmp, TextoCifra(CantidadMaxima(Val(vfxCpp_.TextMatrix(f, cp::kCpm)), x)));
  }
}

void GeneradorCpt::CalcularCantidadSolicitar() {
  for (int f = 1; f < vfxCpt_.Rows(); ++f) {
    double total = 0;
    for (int i = 0; i < 3; ++i) {
      // Maximum minus balance, block by block: columns 23 to 25 minus 5 to 7, written to 27 to 29.
      // A balance of 14 against a maximum of 11 gives -3; negatives are kept.
      const double cs = Val(vfxCpt_.TextMatrix(f, cc::kCmS + i)) - Val(vfxCpt_.TextMatrix(f, cc::kSfpS + i));
      vfxCpt_.SetTextMatrix(f, cc::kCsS + i, TextoCifra(cs));
      total += cs;
    }
    vfxCpt_.SetTextMatrix(f, cc::kCsT, TextoCifra(total));
  }
}

void GeneradorCpt::GenerarTodo(int trimestre, int gestion, const QString& nivelMaximo) {
  // The months must be set before any loading step. The programme keys need the stored highest
  // CPPId first. The line loading reuses column 8, so it has to come before the maximum-quantity
  // steps.
  FijarTrimestre(trimestre);
  CargarSuministrosCpt();
  CargarProgramasCpt();
  ObtenerUltimoIdCpp();
  NumerarProgramasCpp();
  CargarSaldoFinalPeriodo(Mes3, gestion);
  CargarConsumoMes(Mes1, gestion, 1);
  CargarConsumoMes(Mes2, gestion, 2);
  CargarConsumoMes(Mes3, gestion, 3);
  CargarSaldoFinalPrograma(Mes3, gestion);
  CargarConsumoMesPrograma(Mes1, gestion, 1);
  CargarConsumoMesPrograma(Mes2, gestion, 2);
  CargarConsumoMesPrograma(Mes3, gestion, 3);
  CalcularConsumoPromedio();
  CalcularConsumoPromedioPrograma();
  CalcularMesesExistencia();
  CalcularMesesExistenciaPrograma();
  CalcularCantidadMaxima(nivelMaximo);
  CalcularCantidadMaximaPrograma(nivelMaximo);
  CalcularCantidadSolicitar();
}
