/*
 * Builds the transactions report statement from a type (income or egress) and a concept text from
 * the list Conceptos returns; each concept is a fixed list of blocks. ConsultaReporte finds the
 * concept by its text and turns each block into one select through AgregarBloque. It joins those
 * selects with UNION ALL inside an outer select sorted by date and key. Output-document blocks are
 * narrowed by kind code, source, dispenser, prescriptor and document date; supplies are priced by
 * the document total, services and diagnoses by tariff or by the lines' own cost. Stock movement
 * blocks read receipts and adjustments by their ledger date.
 */
#include "dispensacion/ReporteTransacciones.h"

#include <QList>

#include "datos/GeneralCostos.h"

namespace dispensacion::rt {

namespace {

// The kinds of select a concept is made of.
enum class Clase {
  // Suministros prices a whole document by its total. Prestaciones and Diagnosticos price lines by
  // tariff, and their Traslado forms price SalTip 7 lines by the lines' own cost. The last three
  // kinds read stock movements.
  Suministros,
  Prestaciones,
  PrestacionesTraslado,
  Diagnosticos,
  DiagnosticosTraslado,
  Entradas,
  Positivos,
  Negativos
};

struct Bloque {
  Clase clase;
  // A three-letter prefix followed by the kind remainder that CondicionesCodigo reads. It stays ""
  // for the traslado and movement kinds, which never use it as a condition.
  const char* codigo = "";
};

struct Concepto {
  const char* texto;
  // Each block becomes one select, so a concept of several blocks lists their rows side by side.
  QList<Bloque> bloques;
};

using C = Clase;

// Each concept of the income side and its selects, in the order the concept
// list shows them group by group.
const QList<Concepto>& ConceptosSuministros() {
  // The function-local static is built once, on the first call, so the pointers BuscarConcepto
  // returns into it stay valid for the whole run.
  static const QList<Concepto> c{
      {"R/R-Suministros", {{C::Suministros, "SumRre"}}},
      {"R/R-Suministros (AMB)", {{C::Suministros, "SumRreAmb"}}},
      {"R/R-Suministros (INT)", {{C::Suministros, "SumRreInt"}}},
      {"R/R-Suministros (ODO)", {{C::Suministros, "SumRreOdo"}}},
      {"R/R-Suministros (ESP)", {{C::Suministros, "SumRreEsp"}}},
      {"Consumo Interno", {{C::Suministros, "SumFU"}}},
      {"R/R-Suministros/Consumo Interno", {{C::Suministros, "SumRre"}, {C::Suministros, "SumFU"}}},
  };
  return c;
}

const QList<Concepto>& ConceptosServicios() {
  // "Servicios Complementarios" adds the traslado (SalTip 7) lines to the PreCom kinds 4 to 6; the
  // "(TRA)" entry takes those lines alone.
  static const QList<Concepto> c{
      {"R/R-Servicios", {{C::Prestaciones, "PreRre"}}},
      {"R/R-Servicios (AMB)", {{C::Prestaciones, "PreRreAmb"}}},
      {"R/R-Servicios (INT)", {{C::Prestaciones, "PreRreInt"}}},
      {"R/R-Servicios (ODO)", {{C::Prestaciones, "PreRreOdo"}}},
      {"R/R-Servicios (ESP)", {{C::Prestaciones, "PreRreEsp"}}},
      {"Servicios Complementarios", {{C::Prestaciones, "PreCom"}, {C::PrestacionesTraslado}}},
      {"Servicios Complementarios (LAB)", {{C::Prestaciones, "PreComLab"}}},
      {"Servicios Complementarios (IMA)", {{C::Prestaciones, "PreComIma"}}},
      {"Servicios Complementarios (SER)", {{C::Prestaciones, "PreComSer"}}},
      {"Servicios Complementarios (TRA)", {{C::PrestacionesTraslado}}},
      {"R/R-Servicios/Servicios Com.",
       {{C::Prestaciones, "PreRre"}, {C::Prestaciones, "PreCom"}, {C::PrestacionesTraslado}}},
  };
  return c;
}

const QList<Concepto>& ConceptosDiagnosticos() {
  static const QList<Concepto> c{
      {"R/R-Diagnósticos", {{C::Diagnosticos, "DiaRre"}}},
      {"R/R-Diagnósticos (AMB)", {{C::Diagnosticos, "DiaRreAmb"}}},
      {"R/R-Diagnósticos (INT)", {{C::Diagnosticos, "DiaRreInt"}}},
      {"R/R-Diagnósticos (ODO)", {{C::Diagnosticos, "DiaRreOdo"}}},
      {"R/R-Diagnósticos (ESP)", {{C::Diagnosticos, "DiaRreEsp"}}},
      {"Diagnósticos Complementarios", {{C::Diagnosticos, "DiaCom"}, {C::DiagnosticosTraslado}}},
      {"Diagnósticos Complementarios (LAB)", {{C::Diagnosticos, "DiaComLab"}}},
      {"Diagnósticos Complementarios (IMA)", {{C::Diagnosticos, "DiaComIma"}}},
      {"Diagnósticos Complementarios (SER)", {{C::Diagnosticos, "DiaComSer"}}},
      {"Diagnósticos Complementarios (TRA)", {{C::DiagnosticosTraslado}}},
      {"R/R-Diagnósticos/DC", {{C::Diagnosticos, "DiaRre"}, {C::Diagnosticos, "DiaCom"}, {C::DiagnosticosTraslado}}},
  };
  return c;
}

// The mixed concepts of the programme source and "TODOS".
const QList<Concepto>& ConceptosMixtos() {
  static const QList<Concepto> c{
      {"R/R-Servicios y Diagnósticos", {{C::Prestaciones, "PreRre"}, {C::Diagnosticos, "DiaRre"}}},
      {"PC/DC",
       {{C::Prestaciones, "PreCom"},
        {C::PrestacionesTraslado},
        {C::Diagnosticos, "DiaCom"},
        {C::DiagnosticosTraslado}}},
      {"R/R-Servicios y Diagnósticos/PC/DC",
       {{C::Prestaciones, "PreRre"},
        {C::Diagnosticos, "DiaRre"},
        {C::Prestaciones, "PreCom"},
        {C::PrestacionesTraslado},
        {C::Diagnosticos, "DiaCom"},
        {C::DiagnosticosTraslado}}},
  };
  return c;
}

const QList<Concepto>& ConceptosAjustes() {
  static const QList<Concepto> c{
      {"Ajustes Positivos", {{C::Positivos}}},
      {"R/R-Suministros/Frac./Ajustes Pos.", {{C::Suministros, "SumRre"}, {C::Suministros, "SumFU"}, {C::Positivos}}},
  };
  return c;
}

const QList<Concepto>& ConceptosEgresos() {
  // The egress concepts are the same whatever the source.
  static const QList<Concepto> c{
      {"Entradas", {{C::Entradas}}},
      {"Ajustes Negativos", {{C::Negativos}}},
      {"Todos los egresos", {{C::Entradas}, {C::Negativos}}},
  };
  return c;
}

// The group order is the list order that Conceptos shows. Any position other than the four gives
// no groups.
QList<const QList<Concepto>*> GruposIngresos(int posicion) {
  switch (posicion) {
    case kFuenteS:
      return {&ConceptosSuministros(), &ConceptosServicios(), &ConceptosAjustes()};
    case kFuenteV:
      return {&ConceptosSuministros(), &ConceptosDiagnosticos(), &ConceptosAjustes()};
    case kFuenteP:
    case kFuenteTodos:
      return {&ConceptosSuministros(), &ConceptosServicios(), &ConceptosDiagnosticos(), &ConceptosMixtos(),
              &ConceptosAjustes()};
    default:
      return {};
  }
}

// The composition of every concept of the type, whatever the source (the
// source only chooses which concepts the list offers).
const Concepto* BuscarConcepto(const QString& tipo, const QString& texto) {
  // P's groups hold every income group, so an income text is found whatever source the list was
  // built for.
  QList<const QList<Concepto>*> grupos;
  if (tipo == kIngresos)
    grupos = GruposIngresos(kFuenteP);
  else if (tipo == kEgresos)
    grupos = {&ConceptosEgresos()};
  // The first matching text wins. Texts are compared after UTF-8 decoding, since some carry
  // accents.
  for (const QList<Concepto>* grupo : grupos)
    for (const Concepto& c : *grupo)
      if (texto == QString::fromUtf8(c.texto)) return &c;
  // An unknown type or text gives null, which ConsultaReporte turns into no statement.
  return nullptr;
}

// ---- Selects ---------------------------------------------------------------------------------------

// The kind conditions of an output block code.
QString CondicionesCodigo(const QString& codigo) {
  static const QString rr = QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 3 ");
  // mid(3) drops the Sum, Pre or Dia prefix; "PreComLab" becomes "ComLab", which gives SalTip = 4.
  const QString resto = codigo.mid(3);  // "Rre", "RreAmb", "Com", "ComLab", "FU"…
  if (resto == QLatin1String("Rre")) return rr;
  if (resto == QLatin1String("RreAmb")) return rr + QStringLiteral("AND a.SalRre = 1 ");
  // Internal consumption of an INT document counts with its R/R.
  if (codigo == QLatin1String("SumRreInt"))
    return QStringLiteral("AND a.SalTip > 0 AND a.SalTip < 4 AND a.SalRre = 2 ");
  // The SumRreInt test must come before this line, because its remainder "RreInt" would also match
  // here and lose SalTip 3.
  if (resto == QLatin1String("RreInt")) return rr + QStringLiteral("AND a.SalRre = 2 ");
  if (resto == QLatin1String("RreOdo")) return rr + QStringLiteral("AND a.SalRre = 3 ");
  if (resto == QLatin1String("RreEsp")) return rr + QStringLiteral("AND a.SalRre = 4 ");
  if (resto == QLatin1String("FU")) return QStringLiteral("AND a.SalTip = 3 ");
  if (resto == QLatin1String("Com")) return QStringLiteral("AND a.SalTip > 3 AND a.SalTip < 7 ");
  if (resto == QLatin1String("ComLab")) return QStringLiteral("AND a.SalTip = 4 ");
  if (resto == QLatin1String("ComIma")) return QStringLiteral("AND a.SalTip = 5 ");
  if (resto == QLatin1String("ComSer")) return QStringLiteral("AND a.SalTip = 6 ");
  // Any other remainder, including the "" of a block without a code, gives AND 0, so the select
  // returns no rows.
  return QStringLiteral("AND 0 ");
}

// The leading columns of every select: key, date shown, concept, kind.
void Encabezar(TextoConsulta& q, const OpcionesRt& o, const QString& clave, const QString& fecha, const QString& tipo) {
  // The concept text is bound, while the kind label is spliced in as a quoted literal. Every
  // select must give the same nine columns in this order for the UNION ALL: these six, then
  // Documento, Monto and Orden.
  q.Valor(QStringLiteral("SELECT %1 AS Clave, strftime('%d/%m/%Y', %2) AS Fecha, ? AS Concepto, ").arg(clave, fecha),
          o.concepto)
      << QStringLiteral("'%1' AS Tipo, y.FinNom AS Fuente, z.PrgSgs AS Programa, ").arg(tipo);
}

void CondicionFuente(TextoConsulta& q, const OpcionesRt& o, const QString& alias) {
  dispensacion::CondicionFuente(q, o.posicion, o.programa, alias);
}

void CondicionarSalidas(TextoConsulta& q, const OpcionesRt& o) {
  CondicionFuente(q, o, QStringLiteral("a"));
  // Dispenser and prescriptor apply only when above 0. The period is tested on SalFch, while Fecha
  // shows SalAte.
  if (o.dispensador > 0) q.Valor(QStringLiteral("AND a.DsrId = ? "), o.dispensador);
  if (o.prescriptor > 0) q.Valor(QStringLiteral("AND a.PsrId = ? "), o.prescriptor);
  q.Periodo(QStringLiteral("AND a.SalFch"), o.desde, o.hasta);
}

// Grouping per document folds its lines into one amount row.
const QString kAgrupar = QStringLiteral("GROUP BY a.SalId, a.SalAte, a.SalDoc, y.FinNom, z.PrgSgs ");
// These are inner joins, so a document whose source or programme has no row in TblFinanciamiento
// or TblProgramas is left out.
const QString kJuntasSalida = QStringLiteral("AND a.FinId = y.FinId AND a.PrgId = z.PrgId ");

void ConsultarSuministros(TextoConsulta& q, const OpcionesRt& o, const QString& codigo) {
  Encabezar(q, o, QStringLiteral("a.SalId"), QStringLiteral("a.SalAte"), QStringLiteral("Suministros"));
  // One row per document with its stored total, so no grouping is needed.
  q << QStringLiteral(
           "a.SalDoc AS Documento, printf('%.2f', %1) AS Monto, a.SalAte AS Orden "
           "FROM TblSalidas AS a, TblFinanciamiento AS y, TblProgramas AS z WHERE a.SalId > 0 ")
           .arg(LeerCostoSql(QStringLiteral("a.SalTot")))
    << kJuntasSalida << CondicionesCodigo(codigo);
  CondicionarSalidas(q, o);
}

void ConsultarPrestaciones(TextoConsulta& q, const OpcionesRt& o, const QString& codigo) {
  Encabezar(q, o, QStringLiteral("a.SalId"), QStringLiteral("a.SalAte"), QStringLiteral("Servicios"));
  q << QStringLiteral(
           "a.SalDoc AS Documento, printf('%.2f', TOTAL(b.RelNro * %1)) AS Monto, "
           "a.SalAte AS Orden "
           "FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d, "
           "TblFinanciamiento AS y, TblProgramas AS z "
           "WHERE a.SalId > 0 AND a.SalId = b.SalId AND b.PreId = c.PreId AND c.PreCod = d.PreCod ")
           .arg(LeerCostoSql(QStringLiteral("d.PreCos")))
    << kJuntasSalida;
  if (o.posicion == kFuenteTodos || (o.posicion == kFuenteP && o.programa == 0)) {
    // All sources, or all programmes of the programme source: each document
    // priced at its own source's and programme's tariff.
    q << QStringLiteral("AND c.FinId = a.FinId AND c.PrgId = a.PrgId AND d.FinId = a.FinId AND d.PrgId = a.PrgId ");
  } else {
    // The source is fixed by position: S 1, P 2, V 3. For P with programme 5 the calls bind
    // c.FinId 2, c.PrgId 5, d.FinId 2 and d.PrgId 5, in text order as the positional ? require.
    const int fuente = o.posicion + 1;
    q.Valor(QStringLiteral("AND c.FinId = ? "), fuente);
    if (o.programa > 0) q.Valor(QStringLiteral("AND c.PrgId = ? "), o.programa);
    q.Valor(QStringLiteral("AND d.FinId = ? "), fuente);
    if (o.programa > 0) q.Valor(QStringLiteral("AND d.PrgId = ? "), o.programa);
  }
  q << CondicionesCodigo(codigo);
  CondicionarSalidas(q, o);
  q << kAgrupar;
}

void ConsultarPrestacionesTraslado(TextoConsulta& q, const OpcionesRt& o) {
  Encabezar(q, o, QStringLiteral("a.SalId"), QStringLiteral("a.SalAte"), QStringLiteral("Servicios"));
  // The national row of the selected service's own source and programme, so
  // that a code listed under several sources counts its line once.
  q << QStringLiteral(
           "a.SalDoc AS Documento, printf('%.2f', TOTAL(%1)) AS Monto, a.SalAte AS Orden "
           "FROM TblSalidas AS a, TblRelSalPre AS b, TblPrestacion AS c, TblPrestaciones AS d, "
           "TblFinanciamiento AS y, TblProgramas AS z "
           "WHERE a.SalId > 0 AND a.SalId = b.SalId AND b.PreId = c.PreId AND c.PreCod = d.PreCod "
           "AND d.FinId = c.FinId AND d.PrgId = c.PrgId ")
           .arg(LeerCostoSql(QStringLiteral("b.RelCos")))
    << kJuntasSalida << QStringLiteral("AND a.SalTip = 7 ");
  // No tariff is read for the amount, which is the lines' RelCos. The options' source and
  // programme conditions act only on the document.
  CondicionarSalidas(q, o);
  q << kAgrupar;
}

void ConsultarDiagnosticos(TextoConsulta& q, const OpcionesRt& o, const QString& codigo, bool traslado) {
  Encabezar(q, o, QStringLiteral("a.SalId"), QStringLiteral("a.SalAte"), QStringLiteral("Diagnósticos"));
  // Traslado lines are priced by their own RelCos and taken by SalTip 7, ignoring codigo. Other
  // lines are priced by count times the diagnosis cost.
  q << (traslado ? QStringLiteral("a.SalDoc AS Documento, printf('%.2f', TOTAL(%1)) AS Monto, ")
                       .arg(LeerCostoSql(QStringLiteral("b.RelCos")))
                 : QStringLiteral("a.SalDoc AS Documento, printf('%.2f', TOTAL(b.RelNro * %1)) AS Monto, ")
                       .arg(LeerCostoSql(QStringLiteral("c.DiaCos"))))
    << QStringLiteral(
           "a.SalAte AS Orden "
           "FROM TblSalidas AS a, TblRelSalDia AS b, TblDiagnosticos AS c, TblFinanciamiento AS y, "
           "TblProgramas AS z WHERE a.SalId > 0 AND a.SalId = b.SalId AND b.DiaId = c.DiaId ")
    << kJuntasSalida << (traslado ? QStringLiteral("AND a.SalTip = 7 ") : CondicionesCodigo(codigo));
  CondicionarSalidas(q, o);
  q << kAgrupar;
}

// Receipts, positive and negative adjustments: one row per document, ledger
// date, source and programme.
void ConsultarMovimientos(TextoConsulta& q, const OpcionesRt& o, Clase clase) {
  // Forma names the columns of one movement table. For negative adjustments the key NegId also
  // serves as the document shown.
  struct Forma {
    const char* tabla;
    const char* clave;
    const char* documento;
    const char* cantidad;
    const char* tipo;
  };
  // Only Entradas and Positivos are chosen by name; every other kind, Negativos included, takes
  // the negative form.
  const Forma f = clase == Clase::Entradas ? Forma{"TblEntradas", "EntId", "a.EntDoc", "MovEnt", "Entradas"}
                  : clase == Clase::Positivos
                      ? Forma{"TblPositivos", "PosId", "a.PosDoc", "MovPos", "Ajustes Positivos"}
                      : Forma{"TblNegativos", "NegId", "a.NegId", "MovNeg", "Ajustes Negativos"};
  const QString clave = QStringLiteral("a.") + QLatin1String(f.clave);
  Encabezar(q, o, clave, QStringLiteral("b.MovFch"), QString::fromUtf8(f.tipo));
  q << QStringLiteral(
           "%1 AS Documento, printf('%.2f', TOTAL(b.%2 * %6)) AS Monto, b.MovFch AS Orden "
           "FROM %3 AS a, TblMovimiento AS b, TblFinanciamiento AS y, TblProgramas AS z "
           "WHERE %4 > 0 AND %4 = b.%5 AND b.FinId = y.FinId AND b.PrgId = z.PrgId ")
           .arg(QLatin1String(f.documento), QLatin1String(f.cantidad), QLatin1String(f.tabla), clave,
                QLatin1String(f.clave), LeerCostoSql(QStringLiteral("b.MovCos")));
  // Source and period are tested on the movement row b and its date MovFch, not on a document;
  // dispenser and prescriptor do not apply.
  CondicionFuente(q, o, QStringLiteral("b"));
  // One row per movement key, date, document, source and programme, with the quantity times the
  // cost summed.
  q.Periodo(QStringLiteral("AND b.MovFch"), o.desde, o.hasta)
      << QStringLiteral("GROUP BY %1, b.MovFch, %2, y.FinNom, z.PrgSgs ").arg(clave, QLatin1String(f.documento));
}

void AgregarBloque(TextoConsulta& q, const OpcionesRt& o, const Bloque& b) {
  const QString codigo = QLatin1String(b.codigo);
  // Entradas, Positivos and Negativos reach the default branch.
  switch (b.clase) {
    case Clase::Suministros:
      return ConsultarSuministros(q, o, codigo);
    case Clase::Prestaciones:
      return ConsultarPrestaciones(q, o, codigo);
    case Clase::PrestacionesTraslado:
      return ConsultarPrestacionesTraslado(q, o);
    case Clase::Diagnosticos:
      return ConsultarDiagnosticos(q, o, codigo, false);
    case Clase::DiagnosticosTraslado:
      return ConsultarDiagnosticos(q, o, codigo, true);
    default:
      return ConsultarMovimientos(q, o, b.clase);
  }
}

}  // namespace

// Egress ignores posicion; an unknown type gives an empty list.
QStringList Conceptos(const QString& tipo, int posicion) {
  QList<const QList<Concepto>*> grupos;
  if (tipo == kEgresos)
    grupos = {&ConceptosEgresos()};
  else if (tipo == kIngresos)
    grupos = GruposIngresos(posicion);
  QStringList textos;
  for (const QList<Concepto>* grupo : grupos)
    for (const Concepto& c : *grupo) textos << QString::fromUtf8(c.texto);
  return textos;
}

std::optional<TextoConsulta> ConsultaReporte(const OpcionesRt& o) {
  const Concepto* concepto = BuscarConcepto(o.tipo, o.concepto);
  if (!concepto) return std::nullopt;
  TextoConsulta partes;
  // "R/R-Servicios/Servicios Com." gives three selects joined by UNION ALL: PreRre, PreCom and the
  // traslado lines.
  for (qsizetype i = 0; i < concepto->bloques.size(); ++i) {
    if (i > 0) partes << QStringLiteral("UNION ALL ");
    AgregarBloque(partes, o, concepto->bloques.at(i));
  }
  TextoConsulta q;
  // The outer select drops Orden but sorts by it. The stored date sorts by time where the shown
  // dd/mm/yyyy would not, and Clave breaks ties.
  q << QStringLiteral("SELECT Clave, Fecha, Concepto, Tipo, Fuente, Programa, Documento, Monto FROM (") << partes.sql
    << QStringLiteral(") ORDER BY Orden, Clave ");
  // The outer text adds no ? of its own, so the parts' values carry over unchanged and in order.
  q.valores = partes.valores;
  return q;
}

}  // namespace dispensacion::rt
