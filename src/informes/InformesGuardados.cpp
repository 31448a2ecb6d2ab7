/*
 * Turns a saved-report key into everything the report window needs for one of five report kinds:
 * the grid's titles and widths, the SELECT that fills it, its header rows, the totals, the
 * per-cell drill-down target, the tooltips and the menu legend. A key maps to a Clase, and for the
 * per-source kinds also to a source, through the kClavesFuente table. Each kind has one column
 * list that gives both the grid layout (PrepararReporte) and the SELECT expressions
 * (ConstruirConsulta). A column's position in that list is therefore its grid column, and the
 * fixed indexes in ColumnasReporte, ColumnaClave, ColumnasValor, the help texts and DestinoDeCelda
 * must match those lists. ConsultarReporte builds the query, loads the grid and then applies the
 * colouring or numbering for its kind.
 */
#include "informes/InformesGuardados.h"

#include "datos/Busqueda.h"
#include "datos/Consultas.h"
#include "datos/CriteriosBusqueda.h"
#include "datos/GeneralCostos.h"
#include "datos/Globales.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace visor {

namespace {

// One column of a report grid: its title, its width in twips and the
// expression of the statement that fills it.
struct Columna {
  QString titulo;
  // A width of 0 gives the column no visible width; the ids, the per-source unit cost, the Costo
  // columns and other helper values use it.
  int ancho;
  // Placed as is in the SELECT list, so it may be a plain column or any expression over the
  // aliases a and b (and c for services).
  QString expresion;
};

// ---- Keys ---------------------------------------------------------------------------------------

struct ClavePorFuente {
  // Compared with report keys by exact text in BuscarClaveFuente.
  const char* clave;
  Clase clase;
  // 2 selects the TblIMP/TblCPP tables, 0 the sum of the three sources, and 1 or 3 one source's
  // columns of TblIMM/TblCPT.
  int fuente;
  int item;  // the item of the "Fuentes" menu
};

// Items 1 to 3 carry sources 1 to 3, and item 4 carries source 0, the all-source total. Each class
// has each item once, so ClaveDeFuente finds at most one key per item.
constexpr ClavePorFuente kClavesFuente[] = {
    {"DudRepIms", Clase::Imf, 1, 1}, {"DudRepImp", Clase::Imf, 2, 2}, {"DudRepImv", Clase::Imf, 3, 3},
    {"DudRepImo", Clase::Imf, 0, 4}, {"DudRepCps", Clase::Cpf, 1, 1}, {"DudRepCpp", Clase::Cpf, 2, 2},
    {"DudRepCpv", Clase::Cpf, 3, 3}, {"DudRepCpo", Clase::Cpf, 0, 4},
};

// Linear search over the eight entries; returns null for the keys without a source and for any
// unknown text.
const ClavePorFuente* BuscarClaveFuente(const QString& clave) {
  for (const ClavePorFuente& c : kClavesFuente) {
    if (clave == QLatin1String(c.clave)) return &c;
  }
  return nullptr;
}

// ---- Columns of each kind -------------------------------------------------------------------------

const QString kOrdenSuministros =
    QStringLiteral(" ORDER BY b.SelTip, ") +
    OrdenEspanol(QStringList{QStringLiteral("b.SelNom"), QStringLiteral("b.SelFof"), QStringLiteral("b.SelCon")});

// "x + y + z" of the three sources' columns.
QString Suma3(const QString& prefijo, const QString& sufijo = QString()) {
  // Suma3("a.CPTCPM") gives "a.CPTCPMS + a.CPTCPMP + a.CPTCPMV"; with a suffix, Suma3("x", "1")
  // gives "xS1 + xP1 + xV1".
  return prefijo + QStringLiteral("S") + sufijo + QStringLiteral(" + ") + prefijo + QStringLiteral("P") + sufijo +
         QStringLiteral(" + ") + prefijo + QStringLiteral("V") + sufijo;
}

// The final balance of a month: opening + received + positive − consumed −
// negative. SQLite cannot reuse the select list's own names, so every sum
// is written out from the columns.
QString SaldoFinal(const QString& sm, const QString& rm, const QString& ap, const QString& cm, const QString& an) {
  // Each part is parenthesized so that a sum passed in, as for the all-source IMM, keeps its sign.
  // Without the parentheses, "- a + b + c" would subtract only the first term. The multi-argument
  // arg substitutes in a single pass.
  return QStringLiteral("(%1) + (%2) + (%3) - (%4) - (%5)").arg(sm, rm, ap, cm, an);
}

// Grid order: 0–3 supply text, 4–7 SIM S/P/V/T, 8–11 RM, 12–15 CM, 16–21 AP and AN interleaved by
// source, 22–25 SFM, 26 SelId, 27 SelSal. That makes 28 columns, as ColumnasReporte states.
QList<Columna> ColumnasImm() {
  QList<Columna> c = {{QStringLiteral("Código"), 900, QStringLiteral("b.SelCod")},
                      {QStringLiteral("Suministro"), 1800, QStringLiteral("b.SelNom")},
                      {QStringLiteral("Forma F./Pres."), 1700, QStringLiteral("b.SelFof")},
                      {QStringLiteral("Con./Unid."), 1700, QStringLiteral("b.SelCon")}};
  // Each group yields one column per source plus a total built with Suma3, four columns in a row.
  const struct {
    const char* titulo;
    const char* campo;
  } grupos[] = {{"SIM", "a.IMMSM"}, {"RM", "a.IMMRM"}, {"CM", "a.IMMCM"}};
  for (const auto& g : grupos) {
    const QString campo = QString::fromLatin1(g.campo);
    for (const char* f : {"S", "P", "V"}) {
      c << Columna{QString::fromLatin1(g.titulo) + QStringLiteral("-") + QLatin1String(f), 800,
                   campo + QLatin1String(f)};
    }
    c << Columna{QString::fromLatin1(g.titulo) + QStringLiteral("-T"), 800, Suma3(campo)};
  }
  // Positive and negative alternate per source (AP-S, AN-S, AP-P, …). AyudaColumnaImm and
  // DestinoDeCelda decode this with (columna - 16) % 2 and / 2.
  for (const char* f : {"S", "P", "V"}) {
    c << Columna{QStringLiteral("AP(+)-") + QLatin1String(f), 800, QStringLiteral("a.IMMAP") + QLatin1String(f)};
    c << Columna{QStringLiteral("AN(-)-") + QLatin1String(f), 800, QStringLiteral("a.IMMAN") + QLatin1String(f)};
  }
  // Keeps each source's balance expression so the total can add the three without naming the
  // select list's columns.
  QStringList finales;
  for (const char* f : {"S", "P", "V"}) {
    const QString s = QLatin1String(f);
    const QString saldo =
        SaldoFinal(QStringLiteral("a.IMMSM") + s, QStringLiteral("a.IMMRM") + s, QStringLiteral("a.IMMAP") + s,
                   QStringLiteral("a.IMMCM") + s, QStringLiteral("a.IMMAN") + s);
    finales << saldo;
    c << Columna{QStringLiteral("SFM-") + s, 800, saldo};
  }
  c << Columna{QStringLiteral("SFM-T"), 800,
               QStringLiteral("(%1) + (%2) + (%3)").arg(finales[0], finales[1], finales[2])};
  // Column 26, read by DestinoDeCelda through ColumnaClave to get the supply id.
  c << Columna{QStringLiteral("SelId"), 0, QStringLiteral("b.SelId")};
  // Column 27, paired with SFM-T at 25 by MarcarFilasDosColumnas after loading.
  c << Columna{QStringLiteral("SelSal"), 0, QStringLiteral("b.SelSal")};
  return c;
}

// Nine columns. Nº at 0 is filled by NumerarFilasGrilla after loading and Col at 3 stays empty.
// C./Suministros at 7 becomes the total when the unit cost is zero, and PreId at 8 is the id.
QList<Columna> ColumnasRps() {
  // Service count times the stored unit cost as LeerCostoSql reads it in SQL.
  const QString total = QStringLiteral("a.FOPONro * ") + LeerCostoSql(QStringLiteral("a.FOPOCos"));
  return {{QStringLiteral("Nº"), 750, QStringLiteral("''")},
          {QStringLiteral("Código"), 900, QStringLiteral("b.PreCod")},
          {QStringLiteral("Servicio"), 10100, QStringLiteral("c.PreNom")},
          {QStringLiteral("Col"), 0, QStringLiteral("''")},
          {QStringLiteral("Nro de P."), 1000, QStringLiteral("a.FOPONro")},
          {QStringLiteral("C./Unitario"), 1000, QStringLiteral("a.FOPOCos")},
          {QStringLiteral("C./Total"), 1000, total},
          {QStringLiteral("C./Suministros"), 0, QStringLiteral("a.FOPOSum")},
          {QStringLiteral("PreId"), 0, QStringLiteral("b.PreId")}};
}

// Grid order: 0–3 supply text, 4–7 SFP, 8–11 CS-1..3 and CPM-S, 12–15 the same for P, 16–19 for V,
// 20 CPM-T, 21 MED, 22–25 CM, 26–29 CS (CM minus SFP per source), 30 SelId. That makes 31 columns.
QList<Columna> ColumnasCpt() {
  QList<Columna> c = {{QStringLiteral("Código"), 900, QStringLiteral("b.SelCod")},
                      {QStringLiteral("Suministro"), 1700, QStringLiteral("b.SelNom")},
                      {QStringLiteral("Forma F./Pres."), 1700, QStringLiteral("b.SelFof")},
                      {QStringLiteral(" Con./Unid."), 1300, QStringLiteral("b.SelCon")},
                      {QStringLiteral("SFP  S"), 800, QStringLiteral("a.CPTSFPS")},
                      {QStringLiteral("  SFP  P"), 800, QStringLiteral("a.CPTSFPP")},
                      {QStringLiteral("  SFP  V"), 800, QStringLiteral("a.CPTSFPV")},
                      {QStringLiteral("    SFP  T"), 800, Suma3(QStringLiteral("a.CPTSFP"))},
                      {QStringLiteral("    CS-1"), 800, QStringLiteral("a.CPTCS1")},
                      {QStringLiteral("   CS-2"), 800, QStringLiteral("a.CPTCS2")},
                      {QStringLiteral("   CS-3"), 800, QStringLiteral("a.CPTCS3")},
                      {QStringLiteral("  CPM-S"), 800, QStringLiteral("a.CPTCPMS")},
                      {QStringLiteral("   CP-1"), 800, QStringLiteral("a.CPTCP1")},
                      {QStringLiteral("   CP-2"), 800, QStringLiteral("a.CPTCP2")},
                      {QStringLiteral("   CP-3"), 800, QStringLiteral("a.CPTCP3")},
                      {QStringLiteral("  CPM-P"), 800, QStringLiteral("a.CPTCPMP")},
                      {QStringLiteral("   CV-1"), 800, QStringLiteral("a.CPTCV1")},
                      {QStringLiteral("   CV-2"), 800, QStringLiteral("a.CPTCV2")},
                      {QStringLiteral("   CV-3"), 800, QStringLiteral("a.CPTCV3")},
                      {QStringLiteral("  CPM-V"), 800, QStringLiteral("a.CPTCPMV")},
                      {QStringLiteral("  CPM-T"), 800, Suma3(QStringLiteral("a.CPTCPM"))},
                      {QStringLiteral("  MED"), 800, QStringLiteral("a.CPTMED")},
                      {QStringLiteral("  CM  S"), 800, QStringLiteral("a.CPTCMS")},
                      {QStringLiteral("  CM  P"), 800, QStringLiteral("a.CPTCMP")},
                      {QStringLiteral("  CM  V"), 800, QStringLiteral("a.CPTCMV")},
                      {QStringLiteral("     CM  T"), 1000, Suma3(QStringLiteral("a.CPTCM"))},
                      {QStringLiteral("   CS  S"), 800, QStringLiteral("a.CPTCMS - a.CPTSFPS")},
                      {QStringLiteral("   CS  P"), 800, QStringLiteral("a.CPTCMP - a.CPTSFPP")},
                      {QStringLiteral("   CS  V"), 1000, QStringLiteral("a.CPTCMV - a.CPTSFPV")},
                      {QStringLiteral("     CS  T"), 1000,
                       QStringLiteral("(a.CPTCMS - a.CPTSFPS) + (a.CPTCMP - a.CPTSFPP) + (a.CPTCMV - a.CPTSFPV)")},
                      {QStringLiteral("SelId"), 0, QStringLiteral("b.SelId")}};
  return c;
}

// The value of a quantity at the supply's unit cost, with two decimals.
QString Valor(const QString& cantidad) {
  // SQLite's printf returns each value as text with two decimals. The quantity is parenthesized
  // because it may be a sum or a difference, such as the CS expression.
  return QStringLiteral("printf('%.2f', %1 * (%2))").arg(LeerCostoSql(QStringLiteral("b.SelCos")), cantidad);
}

// The code, name, form, concentration and unit cost that open every
// per-source grid.
QList<Columna> ColumnasSuministroCosto(int anchoNombre) {
  // Columns 0–4. The unit cost at 4 has zero width but stays in the grid, and AyudaReporte shows
  // it for IMM-F rows.
  return {{QStringLiteral("Código"), 900, QStringLiteral("b.SelCod")},
          {QStringLiteral("Suministro"), anchoNombre, QStringLiteral("b.SelNom")},
          {QStringLiteral("Forma F./Pres."), 2000, QStringLiteral("b.SelFof")},
          {QStringLiteral("Con./Unid."), 2000, QStringLiteral("b.SelCon")},
          {QStringLiteral("C./Unitario"), 0, QStringLiteral("b.SelCos")}};
}

// The five movements of a per-source IMM: opening, received, consumed,
// positive and negative adjustments.
struct MovimientosImf {
  QString sm, rm, cm, ap, an;
};

// Source 2 reads the TblIMP columns, 0 adds the three sources of TblIMM, 1 takes the S columns,
// and any other value takes the V columns.
MovimientosImf MovimientosFuenteImf(int fuente) {
  if (fuente == 2) {
    return {QStringLiteral("a.IMPSM"), QStringLiteral("a.IMPRM"), QStringLiteral("a.IMPCM"), QStringLiteral("a.IMPAP"),
            QStringLiteral("a.IMPAN")};
  }
  if (fuente == 0) {
    return {Suma3(QStringLiteral("a.IMMSM")), Suma3(QStringLiteral("a.IMMRM")), Suma3(QStringLiteral("a.IMMCM")),
            Suma3(QStringLiteral("a.IMMAP")), Suma3(QStringLiteral("a.IMMAN"))};
  }
  const QString f = fuente == 1 ? QStringLiteral("S") : QStringLiteral("V");
  return {QStringLiteral("a.IMMSM") + f, QStringLiteral("a.IMMRM") + f, QStringLiteral("a.IMMCM") + f,
          QStringLiteral("a.IMMAP") + f, QStringLiteral("a.IMMAN") + f};
}

// Grid order: 0–4 from ColumnasSuministroCosto, then each quantity beside its cost: SIM 5/6, RM
// 7/8, CM 9/10, AP 11/12, AN 13/14, SFM 15/16, and SelId at 17.
QList<Columna> ColumnasImf(int fuente) {
  const MovimientosImf m = MovimientosFuenteImf(fuente);
  QList<Columna> c = ColumnasSuministroCosto(5050);
  // Built from the same movement expressions, so for source 0 it is the balance of the summed
  // movements.
  const QString saldo = SaldoFinal(m.sm, m.rm, m.ap, m.cm, m.an);
  const QPair<QString, QString> cantidades[] = {{QStringLiteral("SIM"), m.sm},   {QStringLiteral("RM"), m.rm},
                                                {QStringLiteral("CM"), m.cm},    {QStringLiteral("AP(+)"), m.ap},
                                                {QStringLiteral("AN(-)"), m.an}, {QStringLiteral("SFM"), saldo}};
  for (const auto& q : cantidades) {
    c << Columna{q.first, 800, q.second} << Columna{QStringLiteral("Costo"), 0, Valor(q.second)};
  }
  c << Columna{QStringLiteral("SelId"), 0, QStringLiteral("b.SelId")};
  return c;
}

// The quantities of a per-source CPT: balance at the end of the period, the
// three months' consumption, the average, the months of stock and the
// maximum quantity.
struct CantidadesCpf {
  QString sfp, c1, c2, c3, cpm, med, cm;
};

// Source 2 reads TblCPP, and 0 sums each month across S, P and V of TblCPT. Source 1 picks the S
// columns and any other value the V columns. MED is a single TblCPT column shared by every source
// except 2.
CantidadesCpf CantidadesFuenteCpf(int fuente) {
  if (fuente == 2) {
    return {QStringLiteral("a.CPPSFP"), QStringLiteral("a.CPPCP1"), QStringLiteral("a.CPPCP2"),
            QStringLiteral("a.CPPCP3"), QStringLiteral("a.CPPCPM"), QStringLiteral("a.CPPMED"),
            QStringLiteral("a.CPPCMP")};
  }
  if (fuente == 0) {
    return {Suma3(QStringLiteral("a.CPTSFP")),
            QStringLiteral("a.CPTCS1 + a.CPTCP1 + a.CPTCV1"),
            QStringLiteral("a.CPTCS2 + a.CPTCP2 + a.CPTCV2"),
            QStringLiteral("a.CPTCS3 + a.CPTCP3 + a.CPTCV3"),
            Suma3(QStringLiteral("a.CPTCPM")),
            QStringLiteral("a.CPTMED"),
            Suma3(QStringLiteral("a.CPTCM"))};
  }
  const QString f = fuente == 1 ? QStringLiteral("S") : QStringLiteral("V");
  return {QStringLiteral("a.CPTSFP") + f,
          QStringLiteral("a.CPTC") + f + QStringLiteral("1"),
          QStringLiteral("a.CPTC") + f + QStringLiteral("2"),
          QStringLiteral("a.CPTC") + f + QStringLiteral("3"),
          QStringLiteral("a.CPTCPM") + f,
          QStringLiteral("a.CPTMED"),
          QStringLiteral("a.CPTCM") + f};
}

// Grid order: 0–4 supply and cost, SFP 5/6, CM-1 7/8, CM-2 9/10, CM-3 11/12, CPM 13/14, MED 15, CM
// 16/17, CS 18/19, SelId 20.
QList<Columna> ColumnasCpf(int fuente) {
  const CantidadesCpf q = CantidadesFuenteCpf(fuente);
  // The quantity to request is the maximum quantity less the balance at period end; for example,
  // CM 120 and SFP 45 give 75.
  const QString solicitar = QStringLiteral("(%1) - (%2)").arg(q.cm, q.sfp);
  QList<Columna> c = ColumnasSuministroCosto(3450);
  const QPair<QString, QString> valoradas[] = {{QStringLiteral("SFP"), q.sfp},
                                               {QStringLiteral("CM-1"), q.c1},
                                               {QStringLiteral("CM-2"), q.c2},
                                               {QStringLiteral("CM-3"), q.c3},
                                               {QStringLiteral("CPM"), q.cpm}};
  for (const auto& v : valoradas) {
    c << Columna{v.first, 800, v.second} << Columna{QStringLiteral("Costo"), 0, Valor(v.second)};
  }
  c << Columna{QStringLiteral("MED"), 800, q.med};
  c << Columna{QStringLiteral("CM"), 800, q.cm} << Columna{QStringLiteral("Costo"), 0, Valor(q.cm)};
  c << Columna{QStringLiteral("CS"), 800, solicitar} << Columna{QStringLiteral("Costo"), 0, Valor(solicitar)};
  c << Columna{QStringLiteral("SelId"), 0, QStringLiteral("b.SelId")};
  return c;
}

// Unlike PrepararReporte, this passes the key's own source, because the expressions differ per
// source while titles and widths do not.
QList<Columna> ColumnasDeClave(const QString& clave) {
  switch (ClaseDeClave(clave)) {
    case Clase::Imm:
      return ColumnasImm();
    case Clase::Rps:
      return ColumnasRps();
    case Clase::Cpt:
      return ColumnasCpt();
    case Clase::Imf:
      return ColumnasImf(FuenteDeClave(clave));
    case Clase::Cpf:
      return ColumnasCpf(FuenteDeClave(clave));
    case Clase::Ninguna:
      break;
  }
  return {};
}

// The from and where clauses with the report's key, which selects the lines.
QString OrigenDeClave(const QString& clave) {
  const int fuente = FuenteDeClave(clave);
  switch (ClaseDeClave(clave)) {
    case Clase::Imm:
      // The ? is the report's id, which ConstruirConsulta binds first; each clause here has
      // exactly one placeholder.
      return QStringLiteral(" FROM TblIMM AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMMId = ?");
    case Clase::Rps:
      // Lists only service lines with a count above zero, joined to the catalogue by code with
      // FinId 1 and PrgId 0 on both tables.
      return QStringLiteral(
          " FROM TblFOPO AS a, TblPrestacion AS b, TblPrestaciones AS c WHERE a.PreId = b.PreId"
          " AND b.PreCod = c.PreCod AND b.FinId = 1 AND b.PrgId = 0 AND c.FinId = 1 AND c.PrgId = 0"
          " AND a.FOPOId = ? AND a.FOPONro > 0");
    case Clase::Cpt:
      return QStringLiteral(" FROM TblCPT AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.CPTId = ?");
    case Clase::Imf:
      return fuente == 2
                 ? QStringLiteral(" FROM TblIMP AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMPId = ?")
                 : QStringLiteral(" FROM TblIMM AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.IMMId = ?");
    case Clase::Cpf:
      return fuente == 2
                 ? QStringLiteral(" FROM TblCPP AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.CPPId = ?")
                 : QStringLiteral(" FROM TblCPT AS a, TblSeleccion AS b WHERE a.SelId = b.SelId AND a.CPTId = ?");
    case Clase::Ninguna:
      break;
  }
  return QString();
}

// The search conditions of the column chosen.
void AgregarBusqueda(Clase clase, const TextosBusqueda& b, QStringList& condiciones, QVariantList& valores) {
  const QString& columna = b.columna;
  // Services have their own column names. A name that matches none adds no condition, and the
  // supply rules below are not tried.
  if (clase == Clase::Rps) {
    if (columna == QStringLiteral("Código")) {
      AgregarCriterio({QStringLiteral("b.PreCod"), ModoCriterio::Prefijo, -1}, b, condiciones, valores);
    } else if (columna == QStringLiteral("Servicio")) {
      AgregarCriterio({QStringLiteral("c.PreNom"), ModoCriterio::Prefijo, -1}, b, condiciones, valores);
    } else if (columna == QStringLiteral("Nº de Servicios")) {
      AgregarCriterio({QStringLiteral("a.FOPONro"), ModoCriterio::Prefijo, -1}, b, condiciones, valores);
    } else if (columna == QStringLiteral("Costo Unitario")) {
      AgregarCriterio({QStringLiteral("a.FOPOCos"), ModoCriterio::Costo, -1}, b, condiciones, valores);
    } else if (columna == QStringLiteral("Clasificaciones (Pre)")) {
      // A fixed condition with no bound value, so valores stays aligned with the ? marks.
      condiciones << QStringLiteral("b.PreCla = 1");
    }
    return;
  }
  // The three name columns search the same three text fields and differ only in the type filter
  // added below.
  const bool nombre = columna == QStringLiteral("Suministro") || columna == QStringLiteral("Suministro Esencial") ||
                      columna == QStringLiteral("Suministro NO Esencial");
  if (columna == QStringLiteral("Código")) {
    AgregarCriterio({QStringLiteral("b.SelCod"), ModoCriterio::Prefijo, -1}, b, condiciones, valores);
  } else if (nombre) {
    AgregarCriterio({QStringLiteral("b.SelNom"), ModoCriterio::Prefijo, 0}, b, condiciones, valores);
    AgregarCriterio({QStringLiteral("b.SelFof"), ModoCriterio::Prefijo, 1}, b, condiciones, valores);
    AgregarCriterio({QStringLiteral("b.SelCon"), ModoCriterio::Prefijo, 2}, b, condiciones, valores);
    // SelTip < 4 and SelTip > 3 split the supplies into two disjoint sets.
    if (columna == QStringLiteral("Suministro Esencial")) condiciones << QStringLiteral("b.SelTip < 4");
    if (columna == QStringLiteral("Suministro NO Esencial")) condiciones << QStringLiteral("b.SelTip > 3");
  } else if (columna == QStringLiteral("Costo Unitario") && (clase == Clase::Imf || clase == Clase::Cpf)) {
    AgregarCriterio({QStringLiteral("b.SelCos"), ModoCriterio::Costo, -1}, b, condiciones, valores);
  } else if (columna == QStringLiteral("Clasificaciones (Sum)")) {
    condiciones << QStringLiteral("b.SelCla = 1");
  }
}

// Index of the id column in each kind's grid, which must follow the column lists; -1 tells
// DestinoDeCelda that nothing opens.
int ColumnaClave(Clase clase) {
  switch (clase) {
    case Clase::Imm:
      return 26;
    case Clase::Rps:
      return 8;
    case Clase::Cpt:
      return 30;
    case Clase::Imf:
      return 17;
    case Clase::Cpf:
      return 20;
    case Clase::Ninguna:
      break;
  }
  return -1;
}

// Name, form and concentration, which sit at columns 1–3 in every supply grid.
QString DescripcionSuministro(const Grilla& g, int fila) {
  return QStringList{g.TextMatrix(fila, 1), g.TextMatrix(fila, 2), g.TextMatrix(fila, 3)}.join(QStringLiteral(", "));
}

const QString kEntradas = QStringLiteral("ListaEntradasPorSuministroMes");
const QString kRecetarios = QStringLiteral("ListaRecetariosPorSuministroMes");
const QString kPositivos = QStringLiteral("ListaPositivosPorSuministroMes");
const QString kNegativos = QStringLiteral("ListaNegativosPorSuministroMes");
const QString kPacientes = QStringLiteral("ListaPacientesPorPrestacionMes");

const QString kPunto = QStringLiteral(".");

// Indexes 0–2 are the sources S, P and V. Any other index, such as the fourth column of a group,
// is the total.
QString FuenteNombre(int indice) {
  switch (indice) {
    case 0:
      return FinanciamientoS;
    case 1:
      return FinanciamientoP;
    case 2:
      return FinanciamientoV;
    default:
      return QStringLiteral("TOTAL");
  }
}

QString AyudaColumnaImm(int columna) {
  // The groups of the three sources and their total.
  struct Grupo {
    int desde;
    const char* texto;
  };
  static const Grupo grupos[] = {
      {4, "Saldo Inicio del Mes "}, {8, "Recibido en el Mes "}, {12, "Consumo del Mes "}, {22, "Saldo Final del Mes "}};
  for (const Grupo& g : grupos) {
    // Four columns per group. For example, column 14 falls in the CM group starting at 12, giving
    // "Consumo del Mes " plus FuenteNombre(2). Columns 16–21 are left to the adjustment rule
    // below.
    if (columna >= g.desde && columna < g.desde + 4) {
      return QString::fromUtf8(g.texto) + FuenteNombre(columna - g.desde) + kPunto;
    }
  }
  // Column 19 gives (19-16)/2 = 1 with an odd offset, so "Ajuste Negativo (-) " with the P source.
  if (columna >= 16 && columna <= 21) {
    const int fuente = (columna - 16) / 2;
    const QString texto =
        (columna - 16) % 2 == 0 ? QStringLiteral("Ajuste Positivo (+) ") : QStringLiteral("Ajuste Negativo (-) ");
    return texto + FuenteNombre(fuente) + kPunto;
  }
  return QString();
}

QString AyudaColumnaCpt(int columna) {
  if (columna >= 4 && columna <= 7)
    return QStringLiteral("Saldo Final del Periodo ") + FuenteNombre(columna - 4) + kPunto;
  // Each source has three monthly columns followed by its average. Column 13 gives fuente 1 and
  // posicion 1, so "Consumo " + FuenteNombre(1) + " (IMM-2).".
  if (columna >= 8 && columna <= 19) {
    const int fuente = (columna - 8) / 4;
    const int posicion = (columna - 8) % 4;
    if (posicion == 3) return QStringLiteral("Consumo Promedio Mensual ") + FuenteNombre(fuente) + kPunto;
    return QStringLiteral("Consumo ") + FuenteNombre(fuente) + QStringLiteral(" (IMM-%1).").arg(posicion + 1);
  }
  if (columna == 20) return QStringLiteral("Consumo Promedio Mensual TOTAL.");
  if (columna == 21) return QStringLiteral("Meses de Existencia Disponble.");
  if (columna >= 22 && columna <= 25) return QStringLiteral("Cantidad Máxima ") + FuenteNombre(columna - 22) + kPunto;
  if (columna >= 26 && columna <= 29)
    return QStringLiteral("Cantidad a Solicitar ") + FuenteNombre(columna - 26) + kPunto;
  return QString();
}

// Only the quantity columns have help; the cost columns beside them and the supply columns return
// empty text.
QString AyudaColumnaImf(int columna) {
  switch (columna) {
    case 5:
      return QStringLiteral("Saldo Inicio del Mes.");
    case 7:
      return QStringLiteral("Recibido en el Mes.");
    case 9:
      return QStringLiteral("Consumo del Mes.");
    case 11:
      return QStringLiteral("Ajuste Positivo (+).");
    case 13:
      return QStringLiteral("Ajuste Negativo (-).");
    case 15:
      return QStringLiteral("Saldo Final del Mes.");
    default:
      return QString();
  }
}

// MED at 15 and the CM and CS quantities at 16 and 18 have help; the cost columns do not.
QString AyudaColumnaCpf(int columna) {
  switch (columna) {
    case 5:
      return QStringLiteral("Saldo Final del Periodo.");
    case 7:
      return QStringLiteral("Consumo del Mes (IMM-1).");
    case 9:
      return QStringLiteral("Consumo del Mes (IMM-2).");
    case 11:
      return QStringLiteral("Consumo del Mes (IMM-3).");
    case 13:
      return QStringLiteral("Consumo Promedio Mensual.");
    case 15:
      return QStringLiteral("Meses de Existencia Disponble.");
    case 16:
      return QStringLiteral("Cantidad Máxima.");
    case 18:
      return QStringLiteral("Cantidad a Solicitar.");
    default:
      return QString();
  }
}

const QString kRegistrados = QStringLiteral("P./Inf. Registrados:");
const QString kReportados = QStringLiteral("P./Inf. Reportados:");
const QString kConsolidados = QStringLiteral("P./Inf. Consolidados:");

// Each of the three counters starts at "1".
void AgregarContadores(FilasCabecera& filas) {
  filas << qMakePair(kRegistrados, QStringLiteral("1")) << qMakePair(kReportados, QStringLiteral("1"))
        << qMakePair(kConsolidados, QStringLiteral("1"));
}

// An out-of-range quarter still adds both rows, with empty values from PeriodoTrimestre.
void AgregarPeriodo(FilasCabecera& filas, int trimestre, int gestion) {
  const QPair<QString, QString> periodo = PeriodoTrimestre(trimestre, gestion);
  filas << qMakePair(QStringLiteral("Periodo Inicio:"), periodo.first)
        << qMakePair(QStringLiteral("Periodo Final:"), periodo.second);
}

// Acts on the grid's last row, so it must run after the totals row is added.
void AspectoTotales(Grilla& grilla) {
  const int fila = grilla.Rows() - 1;
  ResaltarFilaGrilla(grilla, fila, colores::Blanco);
  ColorearFilaGrilla(grilla, fila, kAzulTotales, true);
}

}  // namespace

// ---- Keys ---------------------------------------------------------------------------------------

Clase ClaseDeClave(const QString& clave) {
  // The three keys without a source are checked first; any other key is looked up in the
  // per-source table.
  if (clave == kClaveImm) return Clase::Imm;
  if (clave == kClaveRps) return Clase::Rps;
  if (clave == kClaveCpt) return Clase::Cpt;
  if (const ClavePorFuente* c = BuscarClaveFuente(clave)) return c->clase;
  return Clase::Ninguna;
}

// Returns -1 for keys without a source; OrigenDeClave and MensajeSinLineas treat that like any
// source other than 2.
int FuenteDeClave(const QString& clave) {
  const ClavePorFuente* c = BuscarClaveFuente(clave);
  return c ? c->fuente : -1;
}

// For example, the IMF window's key with item 4 gives "DudRepImo", source 0. An unknown window key
// leaves clase at Ninguna, so no entry matches and the result is empty.
QString ClaveDeFuente(const QString& claveVentana, int item) {
  Clase clase = Clase::Ninguna;
  if (claveVentana == kClaveImf) clase = Clase::Imf;
  if (claveVentana == kClaveCpf) clase = Clase::Cpf;
  for (const ClavePorFuente& c : kClavesFuente) {
    if (clase != Clase::Ninguna && c.clase == clase && c.item == item) return QString::fromLatin1(c.clave);
  }
  return QString();
}

// Maps a per-source key back to its window's key; any other key comes back unchanged.
QString ClaveSinFuente(const QString& clave) {
  switch (ClaseDeClave(clave)) {
    case Clase::Imf:
      return kClaveImf;
    case Clase::Cpf:
      return kClaveCpf;
    default:
      return clave;
  }
}

// ---- Layout and query ---------------------------------------------------------------------------

int ColumnasReporte(Clase clase) {
  // Must equal the size of each column list, since CargarGrilla receives this count.
  switch (clase) {
    case Clase::Imm:
      return 28;
    case Clase::Rps:
      return 9;
    case Clase::Cpt:
      return 31;
    case Clase::Imf:
      return 18;
    case Clase::Cpf:
      return 21;
    case Clase::Ninguna:
      break;
  }
  return 0;
}

// Titles and widths do not depend on the source, so source 1 stands in for every IMM-F and CPT-F
// key. Ninguna leaves the grid untouched.
void PrepararReporte(Grilla& grilla, Clase clase) {
  QList<Columna> columnas;
  switch (clase) {
    case Clase::Imm:
      columnas = ColumnasImm();
      break;
    case Clase::Rps:
      columnas = ColumnasRps();
      break;
    case Clase::Cpt:
      columnas = ColumnasCpt();
      break;
    case Clase::Imf:
      columnas = ColumnasImf(1);
      break;
    case Clase::Cpf:
      columnas = ColumnasCpf(1);
      break;
    case Clase::Ninguna:
      return;
  }
  QStringList titulos;
  QList<int> anchos;
  for (const Columna& c : columnas) {
    titulos << c.titulo;
    anchos << c.ancho;
  }
  TitularGrilla(grilla, int(columnas.size()), titulos);
  DimensionarGrilla(grilla, int(columnas.size()), anchos);
}

// An unknown key yields an empty query, which ConsultarReporte takes as nothing to load.
ConsultaInforme ConstruirConsulta(const QString& clave, long long id, const TextosBusqueda* busqueda) {
  const Clase clase = ClaseDeClave(clave);
  if (clase == Clase::Ninguna) return {};
  QStringList expresiones;
  for (const Columna& c : ColumnasDeClave(clave)) expresiones << c.expresion;
  ConsultaInforme consulta;
  consulta.sql = QStringLiteral("SELECT ") + expresiones.join(QStringLiteral(", ")) + OrigenDeClave(clave);
  // The id must be the first value, because the origin's ? precedes every search ? appended below
  // and values bind by position.
  consulta.valores << id;
  if (busqueda) {
    QStringList condiciones;
    AgregarBusqueda(clase, *busqueda, condiciones, consulta.valores);
    // The conditions follow the origin's WHERE clause, so each one joins with AND.
    for (const QString& c : condiciones) consulta.sql += QStringLiteral(" AND ") + c;
  }
  // The ordering is appended after the conditions. Services sort by name; supplies sort by SelTip,
  // then name, form and concentration.
  consulta.sql +=
      clase == Clase::Rps ? QStringLiteral(" ORDER BY ") + OrdenEspanol(QStringLiteral("c.PreNom")) : kOrdenSuministros;
  return consulta;
}

QString MensajeSinLineas(const QString& clave) {
  switch (ClaseDeClave(clave)) {
    case Clase::Imm:
      return QStringLiteral("El (IMM) no se guardó correctamente.");
    case Clase::Rps:
      return QStringLiteral("Este (REPES) se guardó sin servicios establecidos.");
    case Clase::Cpt:
      return QStringLiteral("El (CPT) no se guardó correctamente.");
    case Clase::Imf:
      return FuenteDeClave(clave) == 2 ? QStringLiteral("El (IMM-F) no se guardó correctamente.")
                                       : QStringLiteral("El (IMM-F) se guardó sin el registro de suministros.");
    case Clase::Cpf:
      return QStringLiteral("El (CPT-F) se guardó sin el registro de suministros.");
    case Clase::Ninguna:
      break;
  }
  return QString();
}

ConsultaInforme ConsultarReporte(Grilla& grilla, const QString& clave, long long id, const TextosBusqueda* busqueda) {
  const Clase clase = ClaseDeClave(clave);
  const ConsultaInforme consulta = ConstruirConsulta(clave, id, busqueda);
  if (consulta.sql.isEmpty()) return consulta;
  QString mensaje = MensajeSinLineas(clave);
  // A search that finds nothing gets its own message in place of the saved-report one.
  if (busqueda) {
    mensaje = clase == Clase::Rps ? QStringLiteral("No hay servicios con esa búsqueda.")
                                  : QStringLiteral("No hay suministros con esa búsqueda.");
  }
  CargarGrilla(grilla, consulta.sql, ColumnasReporte(clase), mensaje, true, consulta.valores);
  // These steps run on the loaded rows. Stock colours read MED at 21 or 15. Services are numbered
  // in column 0 before CompletarCostosServicios rewrites their costs.
  switch (clase) {
    case Clase::Imm:
      MarcarFilasDosColumnas(grilla, 25, 27);
      break;
    case Clase::Cpt:
      ColorearNivelesStock(grilla, 21);
      break;
    case Clase::Cpf:
      ColorearNivelesStock(grilla, 15);
      break;
    case Clase::Rps:
      NumerarFilasGrilla(grilla, 0);
      CompletarCostosServicios(grilla);
      break;
    default:
      break;
  }
  return consulta;
}

// These names are the ones AgregarBusqueda compares, so the two lists must stay identical.
QStringList ColumnasBusqueda(Clase clase) {
  const QStringList suministros = {QStringLiteral("Código"), QStringLiteral("Suministro"),
                                   QStringLiteral("Suministro Esencial"), QStringLiteral("Suministro NO Esencial")};
  switch (clase) {
    case Clase::Imm:
    case Clase::Cpt:
      return suministros + QStringList{QStringLiteral("Clasificaciones (Sum)")};
    case Clase::Imf:
    case Clase::Cpf:
      return suministros + QStringList{QStringLiteral("Costo Unitario"), QStringLiteral("Clasificaciones (Sum)")};
    case Clase::Rps:
      return {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Nº de Servicios"),
              QStringLiteral("Costo Unitario"), QStringLiteral("Clasificaciones (Pre)")};
    case Clase::Ninguna:
      break;
  }
  return {};
}

// 1 for the supply classification, 2 for the service classification, 0 for any other column.
int TipoClasificacionColumna(const QString& columna) {
  if (columna == QStringLiteral("Clasificaciones (Sum)")) return 1;
  if (columna == QStringLiteral("Clasificaciones (Pre)")) return 2;
  return 0;
}

// ---- Header rows ----------------------------------------------------------------------------

FilasCabecera CabeceraImm(const QString& mes) {
  FilasCabecera filas{{QStringLiteral("Mes Reportado:"), mes}};
  AgregarContadores(filas);
  return filas;
}

// Both counts start at "0"; ContarServicios yields their values from a loaded grid.
FilasCabecera CabeceraRps(const QString& mes) {
  return {{QStringLiteral("Mes Reportado:"), mes},
          {QStringLiteral("Nº de Servicios:"), QStringLiteral("0")},
          {QStringLiteral("Nº de Atenciones:"), QStringLiteral("0")}};
}

FilasCabecera CabeceraCpt(int trimestre, const QString& nombre, const QString& maximo, const QString& minimo,
                          int gestion) {
  FilasCabecera filas{{QStringLiteral("Trimestre Reportado:"), nombre},
                      {QStringLiteral("Nivel Máximo:"), maximo},
                      {QStringLiteral("Nivel Mínimo:"), minimo}};
  AgregarPeriodo(filas, trimestre, gestion);
  AgregarContadores(filas);
  return filas;
}

FilasCabecera CabeceraImf(const QString& mes, const QString& fuente) {
  FilasCabecera filas{{QStringLiteral("Mes Reportado:"), mes}, {QStringLiteral("F. / Reposición:"), fuente}};
  AgregarContadores(filas);
  return filas;
}

FilasCabecera CabeceraCpf(int trimestre, const QString& nombre, const QString& fuente, const QString& maximo,
                          const QString& minimo, int gestion) {
  FilasCabecera filas{{QStringLiteral("Trimestre Reportado:"), nombre},
                      {QStringLiteral("F. / Reposición:"), fuente},
                      {QStringLiteral("Nivel Máximo:"), maximo},
                      {QStringLiteral("Nivel Mínimo:"), minimo}};
  AgregarPeriodo(filas, trimestre, gestion);
  AgregarContadores(filas);
  return filas;
}

// The first pair goes into the grid's current last row and each later pair into a new row. A
// header grid that starts with one row ends with one row per pair.
void EscribirCabecera(Grilla& cabecera, const FilasCabecera& filas) {
  for (int i = 0; i < filas.size(); ++i) {
    if (i > 0) cabecera.AddItem();
    const int fila = cabecera.Rows() - 1;
    cabecera.SetTextMatrix(fila, 0, filas[i].first);
    cabecera.SetTextMatrix(fila, 1, filas[i].second);
  }
}

// The row count less the title row, and the text sum of the count column 4. A totals row, if
// present, would be counted as a service.
QPair<QString, QString> ContarServicios(const Grilla& reporte) {
  return {QString::number(reporte.Rows() - 1), SumarColumnaGrillaTexto(reporte, 4)};
}

// Quarter 3 gives "01/07/" and "30/09/", each followed by the gestion number. A quarter outside
// 1–4 gives two empty strings.
QPair<QString, QString> PeriodoTrimestre(int trimestre, int gestion) {
  static const char* const inicios[] = {"01/01/", "01/04/", "01/07/", "01/10/"};
  static const char* const finales[] = {"31/03/", "30/06/", "30/09/", "31/12/"};
  if (trimestre < 1 || trimestre > 4) return {};
  const QString anio = QString::number(gestion);
  return {QLatin1String(inicios[trimestre - 1]) + anio, QLatin1String(finales[trimestre - 1]) + anio};
}

// Quarter 3 gives primero = (3-1)*3+1 = 7, so {7, 8, 9}; an out-of-range quarter gives zeros.
std::array<int, 3> MesesTrimestre(int trimestre) {
  if (trimestre < 1 || trimestre > 4) return {0, 0, 0};
  const int primero = (trimestre - 1) * 3 + 1;
  return {primero, primero + 1, primero + 2};
}

// ---- Valued view --------------------------------------------------------------------------------

QList<int> ColumnasValor(Clase clase) {
  // These are the Costo columns, each right after its quantity. In CPT-F, MED at 15 has no cost,
  // so the CM and CS costs sit at 17 and 19.
  if (clase == Clase::Imf) return {6, 8, 10, 12, 14, 16};
  if (clase == Clase::Cpf) return {6, 8, 10, 12, 14, 17, 19};
  return {};
}

void AgregarTotales(Grilla& grilla, const QList<int>& columnas) {
  // The new row exists before the sums are taken, and its cells are still empty when each column
  // is added up.
  grilla.AddItem();
  const int fila = grilla.Rows() - 1;
  for (int c : columnas) grilla.SetTextMatrix(fila, c, SumarColumnaGrilla(grilla, c));
  AspectoTotales(grilla);
}

void CompletarCostosServicios(Grilla& grilla) {
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    // Starts at row 1 to skip the titles. A service whose unit cost reads as zero shows "0" and
    // takes the supplies cost from column 7 as its total.
    if (LeerCosto(grilla.TextMatrix(fila, 5)) == 0) {
      grilla.SetTextMatrix(fila, 5, QStringLiteral("0"));
      grilla.SetTextMatrix(fila, 6, grilla.TextMatrix(fila, 7));
    }
  }
}

void TotalizarServicios(Grilla& grilla) {
  grilla.AddItem();
  const int fila = grilla.Rows() - 1;
  // Totals only the service count (as a text sum) and the total cost; the unit cost and column 7
  // get no total.
  grilla.SetTextMatrix(fila, 4, SumarColumnaGrillaTexto(grilla, 4));
  grilla.SetTextMatrix(fila, 6, SumarColumnaGrilla(grilla, 6));
  AspectoTotales(grilla);
}

// ---- Drill-down ---------------------------------------------------------------------------------

DestinoCelda DestinoDeCelda(const QString& clave, const Grilla& grilla, int fila, int columna,
                            const ContextoInforme& contexto) {
  DestinoCelda d;
  const Clase clase = ClaseDeClave(clave);
  const int columnaClave = ColumnaClave(clase);
  // Only a data row that holds its supply or service: the title row, the
  // totals rows and an empty grid open nothing.
  if (columnaClave < 0 || fila < 1 || fila >= grilla.Rows()) return d;
  // Empty or non-numeric text converts to 0, which the next check rejects.
  d.id = grilla.TextMatrix(fila, columnaClave).toLongLong();
  if (d.id <= 0) return d;
  // For every kind except services, a cell opens only if the clicked cell holds a value above
  // zero.
  const bool sobreCero =
      columna >= 0 && columna < grilla.Cols() && LeerNumeroFlexible(grilla.TextMatrix(fila, columna)) > 0;

  // Services open from any column, based on the count in column 4, and only on a row with a number
  // in column 0.
  if (clase == Clase::Rps) {
    d.conFuente = false;
    d.codigo = grilla.TextMatrix(fila, 1);
    d.descripcion = grilla.TextMatrix(fila, 2);
    d.mes = contexto.mes;
    d.mesTexto = QString::number(contexto.mes);
    d.lista = kPacientes;
    d.abrir = LeerNumeroFlexible(grilla.TextMatrix(fila, 4)) > 0 && !grilla.TextMatrix(fila, 0).isEmpty();
    return d;
  }

  d.codigo = grilla.TextMatrix(fila, 0);
  d.descripcion = DescripcionSuministro(grilla, fila);
  switch (clase) {
    case Clase::Imm: {
      d.mes = contexto.mes;
      d.programa = 0;
      // RM at 8–11 lists entries and CM at 12–15 lists prescriptions. For example, column 13 has
      // posicion 1, so source 2. The total columns 11 and 15 give source 0.
      if (columna >= 8 && columna <= 15) {
        d.lista = columna <= 11 ? kEntradas : kRecetarios;
        const int posicion = (columna - 8) % 4;
        d.fuente = posicion == 3 ? 0 : posicion + 1;
      } else if (columna >= 16 && columna <= 21) {
        d.lista = (columna - 16) % 2 == 0 ? kPositivos : kNegativos;
        d.fuente = (columna - 16) / 2 + 1;
      }
      break;
    }
    case Clase::Cpt: {
      d.programa = 0;
      d.lista = kRecetarios;
      // These are each source's three monthly consumption columns; the average columns after them
      // (11, 15, 19) match no range.
      const int grupos[] = {8, 12, 16};
      for (int g = 0; g < 3; ++g) {
        if (columna >= grupos[g] && columna < grupos[g] + 3) {
          d.fuente = g + 1;
          // The offset within the group picks the quarter's month; for example, column 14 is
          // source 2 with month meses[2].
          d.mes = contexto.meses[std::size_t(columna - grupos[g])];
        }
      }
      // No monthly column was hit, so the prescription list is dropped and nothing opens.
      if (d.fuente == 0) d.lista.clear();
      break;
    }
    case Clase::Imf: {
      // For the per-source kinds, source and program come from the open report, not from the
      // column.
      d.fuente = contexto.fuente;
      d.programa = contexto.programa;
      d.mes = contexto.mes;
      switch (columna) {
        case 7:
          d.lista = kEntradas;
          break;
        case 9:
          d.lista = kRecetarios;
          break;
        case 11:
          d.lista = kPositivos;
          break;
        case 13:
          d.lista = kNegativos;
          break;
        default:
          break;
      }
      break;
    }
    case Clase::Cpf: {
      d.fuente = contexto.fuente;
      d.programa = contexto.programa;
      // Columns 7, 9 and 11 map to meses[0], [1] and [2] through (columna - 7) / 2.
      if (columna == 7 || columna == 9 || columna == 11) {
        d.lista = kRecetarios;
        d.mes = contexto.meses[std::size_t((columna - 7) / 2)];
      }
      break;
    }
    default:
      break;
  }
  d.abrir = !d.lista.isEmpty() && sobreCero;
  return d;
}

// ---- Grid aids ----------------------------------------------------------------------------------

QString AyudaReporte(const QString& clave, const Grilla& grilla, int fila, int columna) {
  const Clase clase = ClaseDeClave(clave);
  // Service reports have no help text.
  if (clase == Clase::Ninguna || clase == Clase::Rps) return QString();
  // Over a data row the help is the supply's description; the title row and positions outside the
  // rows fall through to column help.
  const bool sobreFila = fila >= 1 && fila < grilla.Rows() && grilla.Rows() > 1;
  if (sobreFila) {
    // The IMM-F grid skips the code and shows name, form, concentration and unit cost.
    if (clase == Clase::Imf) {
      return QStringList{grilla.TextMatrix(fila, 1), grilla.TextMatrix(fila, 2), grilla.TextMatrix(fila, 3),
                         grilla.TextMatrix(fila, 4)}
          .join(QStringLiteral(", "));
    }
    return QStringList{grilla.TextMatrix(fila, 0), grilla.TextMatrix(fila, 1), grilla.TextMatrix(fila, 2),
                       grilla.TextMatrix(fila, 3)}
        .join(QStringLiteral(", "));
  }
  if (columna < 0) return QString();
  switch (clase) {
    case Clase::Imm:
      return AyudaColumnaImm(columna);
    case Clase::Cpt:
      return AyudaColumnaCpt(columna);
    case Clase::Imf:
      return AyudaColumnaImf(columna);
    case Clase::Cpf:
      return AyudaColumnaCpf(columna);
    default:
      return QString();
  }
}

// Keyed by position in the report menu: 3 is the colour set, 4 onward its legends, 11 the
// double-click item, 12 the column set, and 13 onward the column names. Kinds without colours
// leave 3–7 absent.
std::map<int, QString> LeyendaMenuReporte(const QString& clave) {
  const QStringList cuatroColores = {
      QStringLiteral("Blanco: (MED Adecuado)"), QStringLiteral("Amarillo: (MED Sobre el Nivel Máximo)"),
      QStringLiteral("Naranja: (MED Bajo el Nivel Mínimo)"), QStringLiteral("Rojo: (Sin Saldo o Consumo)")};
  QString colores;
  QStringList leyendas;
  QString columnas;
  QStringList nombres;
  switch (ClaseDeClave(clave)) {
    case Clase::Imm:
      colores = QStringLiteral("DosColores");
      leyendas = {QStringLiteral("Rojo: (Saldo Cero)"), QStringLiteral("Naranja: (Saldo Mínimo)")};
      columnas = QStringLiteral("CuatroColumnas");
      nombres = {QStringLiteral("RM-S, P, V, T"), QStringLiteral("CM-S, P, V, T"), QStringLiteral("AP(+)-S, P, V"),
                 QStringLiteral("AN(-)-S, P, V")};
      break;
    case Clase::Rps:
      columnas = QStringLiteral("UnaColumna");
      nombres = {QStringLiteral("Cualquiera")};
      break;
    case Clase::Cpt:
      colores = QStringLiteral("CuatroColores");
      leyendas = cuatroColores;
      columnas = QStringLiteral("TresColumnas");
      nombres = {QStringLiteral("CS-1, 2, 3"), QStringLiteral("CP-1, 2, 3"), QStringLiteral("CV-1, 2, 3")};
      break;
    case Clase::Imf:
      columnas = QStringLiteral("CuatroColumnas");
      nombres = {QStringLiteral("RM"), QStringLiteral("CM"), QStringLiteral("AP(+)"), QStringLiteral("AN(-)")};
      break;
    case Clase::Cpf:
      colores = QStringLiteral("CuatroColores");
      leyendas = cuatroColores;
      columnas = QStringLiteral("TresColumnas");
      nombres = {QStringLiteral("CM-1"), QStringLiteral("CM-2"), QStringLiteral("CM-3")};
      break;
    case Clase::Ninguna:
      return {};
  }
  std::map<int, QString> leyenda;
  if (!colores.isEmpty()) {
    leyenda[3] = colores;
    for (int i = 0; i < leyendas.size(); ++i) leyenda[4 + i] = leyendas[i];
  }
  leyenda[11] = QStringLiteral("DobleClic");
  leyenda[12] = columnas;
  for (int i = 0; i < nombres.size(); ++i) leyenda[13 + i] = nombres[i];
  return leyenda;
}

}  // namespace visor
