/*
 * Builds the working year's monthly movement report on three grids and decides which month may be
 * generated. The layout helpers title and size the report grid, the programme grid and the
 * per-programme grid. ValidarMesImm checks the chosen month against the last saved report and the
 * first ledger movement. GeneracionImm::Generar then fills the grids in a fixed order: the
 * supplies and programmes, new per-programme keys, the previous closing as opening, each source's
 * sums, the per-programme sums and openings, and finally the reconciliation that makes the
 * per-programme balances add up to the report's P closing. Later steps read columns that earlier
 * ones wrote, so the order must be kept.
 */
#include "informes/GeneracionImm.h"

#include <QSqlQuery>
#include <QVariant>

#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/MesesInforme.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace imm {

namespace {

// The zero text that every step writes and compares against. ReasignarSaldoSinPrograma tests cells
// by text equality with it, so every zero must be written exactly as this.
const QString kCero = QStringLiteral("0");

// The four figures of a supply (or a programme and supply) in a month.
struct Movimientos {
  // Entries, exits, positive and negative adjustments, already as number texts ("0" when the sum
  // is null).
  QString entradas, salidas, positivos, negativos;
};

QString TextoBase(const QVariant& valor) {
  if (valor.isNull()) return kCero;
  return TextoNumero(valor.toDouble());
}

// First day of the month before `mes` (the previous year's December for
// January), as (month, year).
std::pair<int, int> MesAnterior(int mes) {
  if (mes == 1) return {12, GestionActual - 1};
  return {mes - 1, GestionActual};
}

}  // namespace

// ---- Layout --------------------------------------------------------------------------

QStringList TitulosImm() {
  // The 28 titles follow the ColumnaImm positions one to one, SelId at 0 and SdoKar at 27. S, P
  // and V are sources 1, 2 and 3, and T is their total; AP and AN have no total column.
  return {"SelId",   "Código",  "Suministro", "Forma F./Pres.", "Con./Unid.", "SIM-S",   "SIM-P",
          "SIM-V",   "SIM-T",   "RM-S",       "RM-P",           "RM-V",       "RM-T",    "CM-S",
          "CM-P",    "CM-V",    "CM-T",       "AP(+)-S",        "AP(+)-P",    "AP(+)-V", "AN(-)-S",
          "AN(-)-P", "AN(-)-V", "SFM-S",      "SFM-P",          "SFM-V",      "SFM-T",   "SdoKar"};
}

QList<int> AnchosImm() {
  // SelId and SdoKar get width 0, so they stay hidden. The 22 figure columns from SIM-S to SFM-T
  // get 800 each, giving 5 + 22 + 1 = 28 widths.
  QList<int> anchos{0, 900, 1800, 1700, 1700};
  for (int c = kSimS; c <= kSfmT; ++c) anchos << 800;
  anchos << 0;
  return anchos;
}

QStringList TitulosPrg() { return {"ImpId", "PrgId"}; }
QList<int> AnchosPrg() { return {800, 800}; }
QStringList TitulosImp() {
  return {"ImpId", "SelId", "ImpSM", "ImpRM", "ImpCM", "ImpAP", "ImpAN", "ImpSdo", "SumSdo", "Dif"};
}
QList<int> AnchosImp() { return {700, 700, 800, 800, 800, 800, 800, 1000, 1000, 800}; }

void PrepararGrillasImm(Grilla& imm, Grilla& prg, Grilla& imp) {
  // All three grids are emptied before any titling, so no row of an earlier generation survives.
  for (Grilla* g : {&imm, &prg, &imp}) LimpiarGrilla(*g, true);
  TitularGrilla(imm, kColumnasImm, TitulosImm());
  DimensionarGrilla(imm, kColumnasImm, AnchosImm());
  TitularGrilla(prg, kColumnasPrg, TitulosPrg());
  DimensionarGrilla(prg, kColumnasPrg, AnchosPrg());
  TitularGrilla(imp, kColumnasImp, TitulosImp());
  DimensionarGrilla(imp, kColumnasImp, AnchosImp());
}

double ValorCelda(const ModeloGrilla& filas, int fila, int columna) {
  return LeerNumeroFlexible(filas.Texto(fila, columna));
}

double ValorCelda(const Grilla& grilla, int fila, int columna) { return ValorCelda(*grilla.Modelo(), fila, columna); }

QString TextoNumero(double valor) {
  // Comparing with 0 also matches -0.0, so a negative zero returns kCero as well.
  if (valor == 0) return kCero;
  return TextoReal(valor);
}

// ---- The month gate ------------------------------------------------------------------

int ObtenerMesReferencia(const QString& clave) {
  // "IMM" and "GES" both come from MesImmGuardado, for the working year and the year before. Any
  // other key falls through to 0, which the gate reads as "none".
  if (clave == QLatin1String("IMM")) return MesImmGuardado(GestionActual, true);
  if (clave == QLatin1String("GES")) return MesImmGuardado(GestionActual - 1, true);
  if (clave == QLatin1String("MOV")) return PrimerMesMovimientos(GestionActual);
  return 0;
}

bool ExisteMovimientoMes(int mes) {
  // The date range is half-open, from the month's first day up to but excluding the next month's
  // first day, so the whole month is covered. LIMIT 1 stops at the first hit, and a null result
  // means no row.
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ? LIMIT 1"),
                   {InicioMesSql(mes, GestionActual), InicioMesSiguienteSql(mes, GestionActual)})
              .isNull();
}

// Example: with month 3 as the last saved report, month 4 may be generated, month 3 gets "already
// reported" and month 6 gets the warning naming month 4. With nothing saved and the first movement
// in month 2, only month 2 passes.
PuertaMesImm ValidarMesImm(int mes) {
  auto debido = [](int m) {
    return PuertaMesImm{false, QStringLiteral("El (IMM) que corresponde generar es el (IMM) del mes de ") +
                                   NombreMesInforme(m) + QStringLiteral(".")};
  };
  // This is checked first, so once any report of the year is saved, the first-movement month no
  // longer decides anything.
  const int ultimo = ObtenerMesReferencia(QStringLiteral("IMM"));
  if (ultimo != 0) {
    // This test comes before the December one, so choosing December after December was saved still
    // gets "already reported".
    if (mes == ultimo) return {false, QStringLiteral("Este mes ya fue reportado.")};
    // December saved: the year's reports are complete, there is no
    // thirteenth month to name.
    if (ultimo == 12) {
      return {false, QStringLiteral("Ya fueron reportados todos los meses correspondientes a la gestión ") +
                         QString::number(GestionActual) + QStringLiteral(".")};
    }
    if (mes == ultimo + 1) return {true, QString()};
    return debido(ultimo + 1);
  }
  const int primero = ObtenerMesReferencia(QStringLiteral("MOV"));
  if (primero != 0) {
    if (mes == primero) return {true, QString()};
    return debido(primero);
  }
  // Reached only when the year has no saved report and no ledger movement. January may still be
  // generated when the previous year closed with its December report; CargarSaldoInicialMes then
  // reads that December as the opening.
  if (mes == 1 && ObtenerMesReferencia(QStringLiteral("GES")) == 12) return {true, QString()};
  return {false, QStringLiteral("No hay movimientos registrados.")};
}

// ---- The generation ------------------------------------------------------------------

GeneracionImm::GeneracionImm(Grilla& imm, Grilla& prg, Grilla& imp, int mes)
    : imm_(imm), prg_(prg), imp_(imp), mes_(mes) {}

// The order carries data between steps. CalcularTotalesImm needs the openings and every source's
// sums. CargarSaldosPrograma needs the per-programme rows from CargarMovimientosPrograma and,
// through CopiarSaldoInicialPrograma, the SIM-P column. CalcularDiferenciaPrograma needs SFM-P
// from the totals and SumSdo from SumarSaldosPrograma. ReasignarSaldoSinPrograma runs after the
// per-programme rows are final.
void GeneracionImm::Generar(const std::function<void(int fase)>& fase) {
  // An empty callback is skipped, so Generar also runs without a progress display.
  auto paso = [&](int n) {
    if (fase) fase(n);
  };
  const auto [mesAnterior, anioAnterior] = MesAnterior(mes_);
  // The two grids that receive rows are opened for loading before any step and closed only after
  // the last step that writes them. MarcarFilasEnCero runs after the close, on the final SFM-T
  // totals.
  imm_.IniciarCarga();
  imp_.IniciarCarga();
  paso(1);
  CargarSuministrosImm();
  CargarProgramasImm();
  ObtenerUltimoIdImp();
  AsignarIdsImp();
  paso(2);
  CargarSaldoInicialMes(mesAnterior, anioAnterior);
  // Phases 3, 4 and 5 are sources 1, 2 and 3.
  for (int fuente = 1; fuente <= 3; ++fuente) {
    paso(2 + fuente);
    CargarMovimientosFuente(mes_, GestionActual, fuente);
  }
  paso(6);
  CargarContadores();
  paso(7);
  CargarMovimientosPrograma(mes_, GestionActual);
  CalcularTotalesImm(*imm_.Modelo());
  CargarSaldoKardex(mes_);
  CargarSaldosPrograma();
  paso(8);
  CalcularSaldoFinalPrograma();
  paso(9);
  SumarSaldosPrograma();
  paso(10);
  CalcularDiferenciaPrograma();
  paso(11);
  AjustarSaldoInicialPrograma();
  ReasignarSaldoSinPrograma();
  imp_.TerminarCarga();
  imm_.TerminarCarga();
  MarcarFilasEnCero(imm_, kSfmT);
}

void GeneracionImm::CargarSuministrosImm() {
  // Every selected supply that ever moved in the ledger, active or not (a
  // supply has a kept balance exactly when the ledger has rows of it).
  CargarGrilla(imm_,
               QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a "
                              "WHERE a.SelId > 0 "
                              "AND EXISTS (SELECT 1 FROM TblSaldoSuministro AS b WHERE b.SelId = a.SelId) "
                              "ORDER BY a.SelTip, a.SelNom COLLATE ESPANOL, a.SelFof COLLATE ESPANOL, "
                              "a.SelCon COLLATE ESPANOL"),
               5, QString(), false);
  // Rebuilt on every load. Row 0 is the title row, so the rows start at 1. A supply key that
  // appears twice keeps its last row, because insert replaces.
  filaSuministro_.clear();
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    filaSuministro_.insert(imm_.TextMatrix(fila, kSelId).toLongLong(), fila);
  }
}

void GeneracionImm::CargarProgramasImm() {
  // The empty first column is a placeholder for the per-programme report key that AsignarIdsImp
  // writes. Only active programmes get a row.
  CargarGrilla(prg_, QStringLiteral("SELECT '', a.PrgId FROM TblProgramas AS a WHERE a.PrgAct = 1 ORDER BY a.PrgId"), 2,
               QString(), false);
}

void GeneracionImm::ObtenerUltimoIdImp() {
  // ObtenerUltimoId leaves its result, the highest stored IMPId, in the global UltimoId. The
  // counter starts from that value.
  ObtenerUltimoId(QStringLiteral("SELECT a.IMPId AS Id FROM TblIMPs AS a ORDER BY 1 DESC LIMIT 1"));
  contadorImp_ = UltimoId;
}

// Keys follow on from the last stored one, in programme order. With 40 stored and three
// programmes, the rows get 41, 42 and 43, and contadorImp_ ends at 43.
void GeneracionImm::AsignarIdsImp() {
  for (int fila = 1; fila < prg_.Rows(); ++fila) {
    ++contadorImp_;
    prg_.SetTextMatrix(fila, 0, QString::number(contadorImp_));
  }
}

void GeneracionImm::CargarSaldoInicialMes(int mes, int anio) {
  // The previous month's computed closing balance of each source.
  QHash<long long, std::array<QString, 3>> saldos;
  // Each source's closing is SM + RM + AP − CM − AN of the saved line, with missing figures taken
  // as 0. Ordering by IMMId and rowid makes "first line" mean the earliest saved report of that
  // month and, within it, the first stored line.
  QSqlQuery q = EjecutarSql(
      QStringLiteral(
          "SELECT b.SelId, "
          "IFNULL(b.IMMSMS, 0) + IFNULL(b.IMMRMS, 0) + IFNULL(b.IMMAPS, 0) - IFNULL(b.IMMCMS, 0) - IFNULL(b.IMMANS, 0), "
          "IFNULL(b.IMMSMP, 0) + IFNULL(b.IMMRMP, 0) + IFNULL(b.IMMAPP, 0) - IFNULL(b.IMMCMP, 0) - IFNULL(b.IMMANP, 0), "
          "IFNULL(b.IMMSMV, 0) + IFNULL(b.IMMRMV, 0) + IFNULL(b.IMMAPV, 0) - IFNULL(b.IMMCMV, 0) - IFNULL(b.IMMANV, 0) "
          "FROM TblIMM AS b JOIN TblIMMs AS a ON b.IMMId = a.IMMId JOIN TblGestion AS c ON a.GesId = c.GesId "
          "WHERE a.IMMNro = ? AND c.GesNro = ? ORDER BY a.IMMId, b.rowid"),
      {mes, anio});
  while (q.next()) {
    const long long sel = q.value(0).toLongLong();
    // Later duplicates are ignored, so a supply repeated within a report, or in a second report of
    // the same month, does not change the opening.
    if (saldos.contains(sel)) continue;  // the first line of the supply counts
    saldos.insert(sel, {TextoBase(q.value(1)), TextoBase(q.value(2)), TextoBase(q.value(3))});
  }
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    const auto it = saldos.constFind(imm_.TextMatrix(fila, kSelId).toLongLong());
    // Offsets 0, 1 and 2 land on SIM-S, SIM-P and SIM-V. A supply that the previous report lacks
    // opens at "0" in all three.
    for (int f = 0; f < 3; ++f) imm_.SetTextMatrix(fila, kSimS + f, it == saldos.cend() ? kCero : (*it)[f]);
  }
}

// Example for source 2: d is 1, so the sums land in RM-P (10), CM-P (14), AP(+)-P (18) and AN(-)-P
// (21). A supply with no kept sums for the source gets "0" in all four. Only the given source's
// rows are read, summed over every programme.
void GeneracionImm::CargarMovimientosFuente(int mes, int anio, int fuente) {
  QHash<long long, Movimientos> movimientos;
  // The month's kept sums of the source, every programme together.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, SUM(a.KmsEnt), SUM(a.KmsSal), SUM(a.KmsPos), SUM(a.KmsNeg) "
                                           "FROM TblKardexMes AS a WHERE a.KmsMes = ? AND a.FinId = ? "
                                           "GROUP BY a.SelId"),
                            {MesKardexSql(mes, anio), fuente});
  while (q.next()) {
    movimientos.insert(q.value(0).toLongLong(),
                       {TextoBase(q.value(1)), TextoBase(q.value(2)), TextoBase(q.value(3)), TextoBase(q.value(4))});
  }
  const int d = fuente - 1;
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    const auto it = movimientos.constFind(imm_.TextMatrix(fila, kSelId).toLongLong());
    const Movimientos m = it == movimientos.cend() ? Movimientos{kCero, kCero, kCero, kCero} : *it;
    imm_.SetTextMatrix(fila, kRmS + d, m.entradas);
    imm_.SetTextMatrix(fila, kCmS + d, m.salidas);
    imm_.SetTextMatrix(fila, kApS + d, m.positivos);
    imm_.SetTextMatrix(fila, kAnS + d, m.negativos);
  }
}

// Any key other than "INS" or "REA" counts as "MED". Each kind matches two SelTip values, the kind
// and the kind plus 3, so "INS" counts SelTip 2 and 5. Only active selections with a balance row
// are counted, while the report also takes inactive ones.
int GeneracionImm::ContarSuministrosMovidos(const QString& tipo) {
  int tipo1 = 1;
  if (tipo == QLatin1String("INS")) tipo1 = 2;
  if (tipo == QLatin1String("REA")) tipo1 = 3;
  return ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 AND a.SelTip IN (?, ?) "
                                 "AND EXISTS (SELECT 1 FROM TblSaldoSuministro AS b WHERE b.SelId = a.SelId)"),
                  {tipo1, tipo1 + 3})
      .toInt();
}

void GeneracionImm::CargarContadores() {
  const int med = ContarSuministrosMovidos(QStringLiteral("MED"));
  // Example: 12 moved medicines out of 30 counted by ContarMedicamentos give "12/30".
  TextoMedicamentos = QStringLiteral("%1/%2").arg(med).arg(ContarMedicamentos());
  const int ins = ContarSuministrosMovidos(QStringLiteral("INS"));
  TextoInsumos = QStringLiteral("%1/%2").arg(ins).arg(ContarInsumos());
  const int rea = ContarSuministrosMovidos(QStringLiteral("REA"));
  TextoReactivos = QStringLiteral("%1/%2").arg(rea).arg(ContarReactivosTodos());
}

void GeneracionImm::CargarMovimientosPrograma(int mes, int anio) {
  // (programme, supply) -> the month's figures, whatever the source.
  QHash<QPair<long long, long long>, Movimientos> movimientos;
  // Grouped by programme and supply over every source, so each per-programme row holds the month's
  // combined figures.
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT a.PrgId, a.SelId, SUM(a.KmsEnt), SUM(a.KmsSal), SUM(a.KmsPos), SUM(a.KmsNeg) "
                                 "FROM TblKardexMes AS a WHERE a.KmsMes = ? GROUP BY a.PrgId, a.SelId"),
                  {MesKardexSql(mes, anio)});
  while (q.next()) {
    movimientos.insert({q.value(0).toLongLong(), q.value(1).toLongLong()},
                       {TextoBase(q.value(2)), TextoBase(q.value(3)), TextoBase(q.value(4)), TextoBase(q.value(5))});
  }
  // With no kept sums in the month, the per-programme grid gets no rows here, and the later steps
  // work only on what CargarSaldosPrograma adds.
  if (movimientos.isEmpty()) return;
  // Programmes are the outer loop and supplies the inner one, so the rows come grouped by
  // programme, each group in the report's supply order. A pair with an inactive programme, or with
  // a supply outside the report, is skipped.
  for (int p = 1; p < prg_.Rows(); ++p) {
    const long long programa = prg_.TextMatrix(p, 1).toLongLong();
    for (int fila = 1; fila < imm_.Rows(); ++fila) {
      const QString sel = imm_.TextMatrix(fila, kSelId);
      const auto it = movimientos.constFind({programa, sel.toLongLong()});
      if (it == movimientos.cend()) continue;
      imp_.AddItem();
      const int n = imp_.Rows() - 1;
      imp_.SetTextMatrix(n, kImpId, prg_.TextMatrix(p, 0));
      imp_.SetTextMatrix(n, kImpSelId, sel);
      // The opening starts at "0"; CargarSaldosPrograma fills it later.
      imp_.SetTextMatrix(n, kImpSM, kCero);
      imp_.SetTextMatrix(n, kImpRM, it->entradas);
      imp_.SetTextMatrix(n, kImpCM, it->salidas);
      imp_.SetTextMatrix(n, kImpAP, it->positivos);
      imp_.SetTextMatrix(n, kImpAN, it->negativos);
    }
  }
}

// Example for source S: SIM-S 10, RM-S 5, CM-S 3, AP(+)-S 1 and AN(-)-S 0 give SFM-S 13. AP and AN
// get no total, and SFM-T sums the three closings.
void CalcularTotalesImm(ModeloGrilla& imm) {
  for (int fila = 1; fila < imm.Filas(); ++fila) {
    auto v = [&](int c) { return ValorCelda(imm, fila, c); };
    imm.FijarTexto(fila, kSimT, TextoNumero(v(kSimS) + v(kSimS + 1) + v(kSimS + 2)));
    imm.FijarTexto(fila, kRmT, TextoNumero(v(kRmS) + v(kRmS + 1) + v(kRmS + 2)));
    imm.FijarTexto(fila, kCmT, TextoNumero(v(kCmS) + v(kCmS + 1) + v(kCmS + 2)));
    double total = 0;
    for (int f = 0; f < 3; ++f) {
      const double cierre = v(kSimS + f) + v(kRmS + f) - v(kCmS + f) + v(kApS + f) - v(kAnS + f);
      imm.FijarTexto(fila, kSfmS + f, TextoNumero(cierre));
      // The closing is read back from the text just written, so SFM-T is the sum of the cell
      // texts, read the same way every other step reads them.
      total += ValorCelda(imm, fila, kSfmS + f);
    }
    imm.FijarTexto(fila, kSfmT, TextoNumero(total));
  }
}

void GeneracionImm::CargarSaldoKardex(int mes) {
  // Up to the end of the month (December closes on 31 December): each
  // supply's kept balance less the kept sums of the months after it and the
  // ledger rows without a date, which the balance holds and the month's end
  // does not (a row with an empty date text sorts before every month and
  // stays in). Only the supplies' balances, the months after the report and
  // the undated rows are read, each over its own key or index, never the
  // history.
  QHash<long long, QString> saldos;
  // Undated ledger rows without a supply fall under key −1. No report row has that key, since the
  // report only takes SelId > 0. A supply that has no row in the result gets "0".
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT s.SelId, SUM(s.Sdo) FROM ("
                                           "SELECT a.SelId AS SelId, a.SsuSdo AS Sdo FROM TblSaldoSuministro AS a "
                                           "UNION ALL "
                                           "SELECT b.SelId, b.KmsSal + b.KmsNeg - b.KmsEnt - b.KmsPos "
                                           "FROM TblKardexMes AS b WHERE b.KmsMes >= ? "
                                           "UNION ALL "
                                           "SELECT IFNULL(c.SelId, -1), IFNULL(c.MovSal, 0) + IFNULL(c.MovNeg, 0) - "
                                           "IFNULL(c.MovEnt, 0) - IFNULL(c.MovPos, 0) "
                                           "FROM TblMovimiento AS c WHERE c.MovFch IS NULL) AS s "
                                           "GROUP BY s.SelId"),
                            {MesKardexSiguienteSql(mes, GestionActual)});
  while (q.next()) saldos.insert(q.value(0).toLongLong(), TextoBase(q.value(1)));
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    imm_.SetTextMatrix(fila, kSdoKar, saldos.value(imm_.TextMatrix(fila, kSelId).toLongLong(), kCero));
  }
}

bool GeneracionImm::ExisteInformePrograma() {
  // True once any per-programme report has been saved, for any year or month.
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblIMPs LIMIT 1")).isNull();
}

void GeneracionImm::CargarSaldosPrograma() {
  // February to December take the previous month of the year. January takes the previous year's
  // December only when some per-programme report exists. Otherwise, when no per-programme report
  // has ever been saved, the report's P opening is copied by CopiarSaldoInicialPrograma.
  if (mes_ != 1) {
    CargarSaldoInicialPrograma(mes_ - 1, GestionActual);
  } else if (ExisteInformePrograma()) {
    CargarSaldoInicialPrograma(12, GestionActual - 1);
  } else {
    CopiarSaldoInicialPrograma();
  }
}

void GeneracionImm::CargarSaldoInicialPrograma(int mes, int anio) {
  // (programme, supply) -> first per-programme row of the pair.
  QHash<QPair<QString, QString>, int> filas;
  // Walking backwards lets the earliest row of a pair overwrite the later ones, so the hash keeps
  // the first row.
  for (int fila = imp_.Rows() - 1; fila >= 1; --fila) {
    filas.insert({imp_.TextMatrix(fila, kImpId), imp_.TextMatrix(fila, kImpSelId)}, fila);
  }
  // The previous report's lines of every programme, in the order stored.
  QHash<long long, QList<QPair<QString, QString>>> lineas;
  // Each line's closing is SM + RM + AP − CM − AN, with missing figures as 0. If several reports
  // were saved for that month, their lines arrive in IMPId order.
  QSqlQuery q = EjecutarSql(
      QStringLiteral(
          "SELECT a.PrgId, b.SelId, "
          "IFNULL(b.IMPSM, 0) + IFNULL(b.IMPRM, 0) + IFNULL(b.IMPAP, 0) - IFNULL(b.IMPCM, 0) - IFNULL(b.IMPAN, 0) "
          "FROM TblIMP AS b JOIN TblIMPs AS a ON b.IMPId = a.IMPId JOIN TblGestion AS c ON a.GesId = c.GesId "
          "WHERE a.IMPNro = ? AND c.GesNro = ? ORDER BY a.IMPId, b.rowid"),
      {mes, anio});
  while (q.next()) {
    lineas[q.value(0).toLongLong()].append({q.value(1).toString(), TextoBase(q.value(2))});
  }
  for (int p = 1; p < prg_.Rows(); ++p) {
    const QString impId = prg_.TextMatrix(p, 0);
    // Lines are matched to the current programme row by PrgId and written under that row's new
    // key. A programme that is no longer active has no row, so its lines are dropped.
    for (const auto& [sel, saldo] : lineas.value(prg_.TextMatrix(p, 1).toLongLong())) {
      const auto it = filas.constFind({impId, sel});
      if (it != filas.cend()) {
        // A supply that moved this month gets the previous closing as the opening of its existing
        // row.
        imp_.SetTextMatrix(*it, kImpSM, saldo);
        continue;
      }
      // A supply with a previous balance but no movement this month gets a new row with zero
      // movements. The row is registered in filas, so a repeated line of the same pair overwrites
      // this row's opening instead of adding another row.
      imp_.AddItem();
      const int n = imp_.Rows() - 1;
      imp_.SetTextMatrix(n, kImpId, impId);
      imp_.SetTextMatrix(n, kImpSelId, sel);
      imp_.SetTextMatrix(n, kImpSM, saldo);
      for (int c = kImpRM; c <= kImpAN; ++c) imp_.SetTextMatrix(n, c, kCero);
      filas.insert({impId, sel}, n);
    }
  }
}

void GeneracionImm::CopiarSaldoInicialPrograma() {
  QHash<QString, int> primera;
  // The backward walk again keeps each supply's first row.
  for (int fila = imp_.Rows() - 1; fila >= 1; --fila) primera.insert(imp_.TextMatrix(fila, kImpSelId), fila);
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    const auto it = primera.constFind(imm_.TextMatrix(fila, kSelId));
    // Only the first per-programme row of a supply takes the report's SIM-P. Its other rows keep
    // the "0" written when they were loaded, so the supply's openings still add up to SIM-P.
    if (it != primera.cend()) imp_.SetTextMatrix(*it, kImpSM, imm_.TextMatrix(fila, kSimP));
  }
}

void GeneracionImm::CalcularSaldoFinalPrograma() {
  for (int fila = 1; fila < imp_.Rows(); ++fila) {
    auto v = [&](int c) { return ValorCelda(imp_, fila, c); };
    // Same closing rule as the report's SFM columns, applied to each programme row.
    imp_.SetTextMatrix(fila, kImpSdo, TextoNumero(v(kImpSM) + v(kImpRM) - v(kImpCM) + v(kImpAP) - v(kImpAN)));
  }
}

void GeneracionImm::SumarSaldosPrograma() {
  QHash<QString, double> suma;
  QHash<QString, int> primera;
  // Example: supply 7 has two rows with balances 5 and 3. The first row gets SumSdo "8"; the
  // second gets the mark and Dif "0", so AjustarSaldoInicialPrograma leaves it unchanged.
  for (int fila = 1; fila < imp_.Rows(); ++fila) {
    const QString sel = imp_.TextMatrix(fila, kImpSelId);
    suma[sel] += ValorCelda(imp_, fila, kImpSdo);
    if (primera.contains(sel)) {
      imp_.SetTextMatrix(fila, kSumSdo, kMarcaFila);
      imp_.SetTextMatrix(fila, kDif, kCero);
    } else {
      primera.insert(sel, fila);
    }
  }
  // Written after the loop, because a sum is complete only once every row has been seen.
  for (auto it = primera.cbegin(); it != primera.cend(); ++it) {
    imp_.SetTextMatrix(*it, kSumSdo, TextoNumero(suma.value(it.key())));
  }
}

void GeneracionImm::CalcularDiferenciaPrograma() {
  QHash<QString, int> primera;
  // Marked rows are skipped, so each supply maps to the first row, which holds its sum.
  for (int fila = imp_.Rows() - 1; fila >= 1; --fila) {
    if (imp_.TextMatrix(fila, kSumSdo) != kMarcaFila) primera.insert(imp_.TextMatrix(fila, kImpSelId), fila);
  }
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    const auto it = primera.constFind(imm_.TextMatrix(fila, kSelId));
    if (it == primera.cend()) continue;
    const QString sfmP = imm_.TextMatrix(fila, kSfmP);
    const QString sumSdo = imp_.TextMatrix(*it, kSumSdo);
    // Dif is SFM-P − SumSdo; SFM-P 10 and SumSdo 8 give "2". Equal texts short-cut to "0". A
    // report supply with no per-programme row is skipped. A per-programme row whose supply is not
    // in the report keeps an empty Dif.
    imp_.SetTextMatrix(*it, kDif,
                       sumSdo == sfmP ? kCero : TextoNumero(LeerNumeroFlexible(sfmP) - LeerNumeroFlexible(sumSdo)));
  }
}

void GeneracionImm::AjustarSaldoInicialPrograma() {
  for (int fila = 1; fila < imp_.Rows(); ++fila) {
    if (imp_.TextMatrix(fila, kDif).isEmpty()) {
      // Its supply is not in the report: the save leaves the row out.
      imp_.SetTextMatrix(fila, kDif, kMarcaFila);
      continue;
    }
    // The first row of each supply absorbs the difference in its opening, so SM 4 with Dif 2
    // becomes 6. Later rows have Dif "0" and keep their opening. The supply's openings plus
    // movements then add up to SFM-P.
    imp_.SetTextMatrix(fila, kImpSM, TextoNumero(ValorCelda(imp_, fila, kImpSM) + ValorCelda(imp_, fila, kDif)));
  }
}

void GeneracionImm::ReasignarSaldoSinPrograma() {
  QSet<QString> conPrograma;
  for (int fila = 1; fila < imp_.Rows(); ++fila) conPrograma.insert(imp_.TextMatrix(fila, kImpSelId));
  for (int fila = 1; fila < imm_.Rows(); ++fila) {
    // Only supplies with a non-zero P opening and no per-programme row are moved. The test is on
    // text, so it relies on zeros being written as kCero.
    if (imm_.TextMatrix(fila, kSimP) == kCero || conPrograma.contains(imm_.TextMatrix(fila, kSelId))) continue;
    auto v = [&](int c) { return ValorCelda(imm_, fila, c); };
    // The P figures go to S when the supply has any S opening, entry or exit, otherwise to V.
    // Example: SIM-P 4, SIM-S "0", RM-S "0", CM-S "0" and SIM-V 2 leave SIM-V 6 and SIM-P "0".
    // SIM-T and SFM-T stay right, because amounts only move between columns.
    const bool haciaS = imm_.TextMatrix(fila, kSimS) != kCero || imm_.TextMatrix(fila, kCmS) != kCero ||
                        imm_.TextMatrix(fila, kRmS) != kCero;
    const int sim = haciaS ? kSimS : kSimV;
    const int sfm = haciaS ? kSfmS : kSfmV;
    imm_.SetTextMatrix(fila, sim, TextoNumero(v(sim) + v(kSimP)));
    imm_.SetTextMatrix(fila, sfm, TextoNumero(v(sfm) + v(kSfmP)));
    imm_.SetTextMatrix(fila, kSimP, kCero);
    imm_.SetTextMatrix(fila, kSfmP, kCero);
  }
}

}  // namespace imm
