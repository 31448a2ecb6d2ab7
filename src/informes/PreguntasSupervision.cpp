/*
 * Fills the supervision question grid from TblPreguntas and resolves the physical-count questions
 * into supplies. CargarPreguntasConteo loads the count rows first. CargarSuministrosConteo then
 * rewrites each row's question into the supply's count text and fills its balance column, so it
 * needs those rows already in the grid. The period questions come from the same query under
 * another filter, chosen by the quarter's final month. DiferenciaConteo turns a counted value and
 * the balance into the text saved for the answer.
 */
#include "informes/PreguntasSupervision.h"

#include <QSqlQuery>

#include "datos/Consultas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace cs = columnas_sup;

namespace {

// The question text that asks for a supply drawn at random.
const QString kSuministroAlAzar = QStringLiteral("Suministro");
// Widths of the indicator grid's three columns (twips).
constexpr int kAnchoIndicador = 2000;

// %1 receives the answer-type and period filter; only institution 1 and question type 1 are read.
const QString kConsultaPreguntas = QStringLiteral(
    "SELECT a.PtaCod, a.PtaNom, a.RtaTip FROM TblPreguntas AS a "
    "WHERE a.InsId = 1 AND a.PtaTip = 1 AND %1 ORDER BY a.PtaOrd, a.PtaNom, a.RtaTip");

// The periods asked in the quarter that ends in the month.
QString CondicionPeriodo(int mesFinal) {
  // Months 3 and 9 ask period 1, month 6 period 2 and month 12 periods 1 to 3; any other month
  // keeps every question through "1 = 1".
  switch (mesFinal) {
    case 3:
    case 9:
      return QStringLiteral("a.PtaPer = 1");
    case 6:
      return QStringLiteral("a.PtaPer = 2");
    case 12:
      return QStringLiteral("a.PtaPer >= 1 AND a.PtaPer <= 3");
    default:
      return QStringLiteral("1 = 1");
  }
}

}  // namespace

void FormatearGrillaPreguntas(Grilla& sup) {
  TitularGrilla(sup, cs::kTotal, {"Código", "Pregunta", "RtaTip", "Respuesta", "RtaId", "RtaSup", "Saldo"});
  // The widths go by column in the titles' order; RtaTip, RtaId, RtaSup and Saldo get width 0.
  DimensionarGrilla(sup, cs::kTotal, {700, 11050, 0, 3000, 0, 0, 0});
}

void FormatearGrillaIndicadores(Grilla& aut) {
  TitularGrilla(aut, 3, {"PtaCod", "RtaId", "RtaSup"});
  DimensionarGrilla(aut, 3, {kAnchoIndicador, kAnchoIndicador, kAnchoIndicador});
}

QString TextoConteo(const QString& codigo, const QString& nombre, const QString& forma, const QString& concentracion) {
  // Name, form and concentration are trimmed but the code is not, e.g. ("A1", " Paracetamol ",
  // "tab", "500 mg ") gives "Registre el saldo físico de (A1) Paracetamol, tab, 500 mg".
  return QStringLiteral("Registre el saldo físico de (") + codigo + QStringLiteral(") ") + nombre.trimmed() +
         QStringLiteral(", ") + forma.trimmed() + QStringLiteral(", ") + concentracion.trimmed();
}

void CargarPreguntasConteo(Grilla& sup) {
  CargarGrilla(sup, kConsultaPreguntas.arg(QStringLiteral("a.RtaTip = 3")), 3, kSinPreguntas, true);
}

namespace {

// The supply a count question names: key (0 outside the selection), code,
// name, form and concentration.
struct SuministroConteo {
  bool encontrado = false;
  int id = 0;
  QString textos[4];
};

// Only the first row is read, by position: the key, then the four texts. With no row, encontrado
// stays false and the texts stay empty.
SuministroConteo LeerSuministro(const QString& sql, const QVariantList& valores = {}) {
  SuministroConteo s;
  QSqlQuery q = EjecutarSql(sql, valores);
  if (!q.next()) return s;
  s.encontrado = true;
  s.id = q.value(0).toInt();
  for (int i = 0; i < 4; ++i) s.textos[i] = q.value(i + 1).toString();
  return s;
}

SuministroConteo BuscarSuministroConteo(const QString& texto) {
  // Each call draws anew, so two "Suministro" rows may draw the same supply.
  if (texto == kSuministroAlAzar) {
    return LeerSuministro(
        QStringLiteral("SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, "
                       "a.SelCon AS Con FROM TblSeleccion AS a WHERE a.SelAct = 1 "
                       "ORDER BY random() LIMIT 1"));
  }
  SuministroConteo s =
      LeerSuministro(QStringLiteral("SELECT a.SelId AS Id, a.SelCod AS Cod, a.SelNom AS Nom, a.SelFof AS Fof, "
                                    "a.SelCon AS Con FROM TblSeleccion AS a WHERE a.SelCod = ? LIMIT 1"),
                     {texto});
  if (s.encontrado) return s;
  // A match in the national medicines or supplies carries key 0, which later gives the row a
  // balance of "0".
  s = LeerSuministro(QStringLiteral("SELECT 0 AS Id, a.MedCod AS Cod, a.MedNom AS Nom, a.MedFof AS Fof, "
                                    "a.MedCon AS Con FROM TblMedicamentos AS a WHERE a.MedCod = ? LIMIT 1"),
                     {texto});
  if (s.encontrado) return s;
  return LeerSuministro(QStringLiteral("SELECT 0 AS Id, a.InsCod AS Cod, a.InsNom AS Nom, a.InsFof AS Fof, "
                                       "a.InsCon AS Con FROM TblInsumos AS a WHERE a.InsCod = ? LIMIT 1"),
                        {texto});
}

}  // namespace

void CargarSuministrosConteo(Grilla& sup) {
  const int filas = sup.Rows();
  // Row 0 holds the titles, so the questions start at row 1.
  for (int f = 1; f < filas; ++f) {
    const SuministroConteo s = BuscarSuministroConteo(sup.TextMatrix(f, cs::kPregunta));
    // An unresolved code turns the row's text into "Suministro" with balance "0"; no supply is
    // drawn for it here.
    if (!s.encontrado) {
      sup.SetTextMatrix(f, cs::kPregunta, kSuministroAlAzar);
      sup.SetTextMatrix(f, cs::kSaldo, QStringLiteral("0"));
      continue;
    }
    sup.SetTextMatrix(f, cs::kPregunta, TextoConteo(s.textos[0], s.textos[1], s.textos[2], s.textos[3]));
    // Only a selected supply has a ledger balance.
    sup.SetTextMatrix(f, cs::kSaldo,
                      s.id > 0 ? QString::number(ObtenerSaldoSuministro(s.id, false)) : QStringLiteral("0"));
  }
}

void CargarPreguntasPeriodo(Grilla& sup, int mesFinal) {
  CargarGrilla(sup, kConsultaPreguntas.arg(QStringLiteral("a.RtaTip <> 3 AND ") + CondicionPeriodo(mesFinal)), 3,
               kSinPreguntas, true);
}

QString DiferenciaConteo(const QString& contado, const QString& saldo) {
  const bool sinConteo = contado == QLatin1String("0");
  const bool sinSaldo = saldo == QLatin1String("0");
  // The tests compare exact text, so a count written as "0.0" passes them and is caught by the
  // numeric check below.
  if (sinConteo) return sinSaldo ? QStringLiteral("0.00") : QStringLiteral("0");
  if (sinSaldo) return QStringLiteral("00");
  const double c = ValorNumerico(contado);
  const double s = ValorNumerico(saldo);
  if (c == 0.0) return QStringLiteral("0");
  // Example: count 50 and balance 60 give (60 − 50) / 50 × 100 = 20, with two decimals.
  return FormatearNumero((s - c) / c * 100.0, 2);
}
