#include "informes/MesesExistencia.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <functional>

#include "datos/GeneralConsumos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Sql.h"

namespace informes {

namespace {

// The consumption of one source in a report row: its three columns of S, P
// and V (or one programme's single column) summed as the source asks.
QString SumaFuente(const QString& s, const QString& p, const QString& v, int fuente) {
  switch (fuente) {
    case 1:
      return QStringLiteral("ifnull(%1, 0)").arg(s);
    case 2:
      return QStringLiteral("ifnull(%1, 0)").arg(p);
    case 3:
      return QStringLiteral("ifnull(%1, 0)").arg(v);
    default:
      return QStringLiteral("ifnull(%1, 0) + ifnull(%2, 0) + ifnull(%3, 0)").arg(s, p, v);
  }
}

// Key of a supply's month: the supply and the grid index.
using Celdas = QHash<QPair<long long, int>, QString>;

// Reads (supply, report number, value) rows; `indice` places the report
// number in the grid; the first row of a cell holds (a report saved twice
// is read once).
void LeerCeldas(const QString& sql, const QVariantList& valores, const std::function<int(int, int)>& indice,
                Celdas& celdas) {
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    const int i = indice(q.value(1).toInt(), q.value(2).toInt());
    if (i < 0 || i >= med::kMeses) continue;
    const QPair<long long, int> clave{q.value(0).toLongLong(), i};
    if (!celdas.contains(clave)) celdas.insert(clave, q.value(3).toString());
  }
}

double Redondear(double valor, int decimales) {
  const double escala = std::pow(10.0, decimales);
  return std::round(valor * escala) / escala;
}

}  // namespace

int LeerMesUltimoImm(int anio) {
  const QVariant mes = ValorSql(QStringLiteral("SELECT a.IMMNro FROM TblIMMs AS a JOIN TblGestion AS b "
                                               "ON a.GesId = b.GesId WHERE b.GesNro = ? ORDER BY a.IMMId DESC LIMIT 1"),
                                {anio});
  return mes.isNull() ? 0 : mes.toInt();
}

int IndiceMesAnio(int mes, int mesUltimoImm) { return (med::kUltimoMes - (mesUltimoImm - mes)) - med::kPrimerMes; }

int IndiceMesAnterior(int j, int mesUltimoImm) { return (30 - mesUltimoImm - j) - med::kPrimerMes; }

QString CalcularCpm(const std::array<QString, med::kMeses>& meses, int n) {
  double suma = 0;
  int cuenta = 0;
  for (int i = med::kMeses - n; i < med::kMeses; ++i) {
    if (i < 0) continue;
    const double valor = meses[size_t(i)].toDouble();
    if (valor > 0) {
      suma += valor;
      ++cuenta;
    }
  }
  if (cuenta == 0) return QStringLiteral("0");
  return QString::number(qint64(Redondear(suma / cuenta, 0)));
}

QString CalcularMed(const QString& saldo, const QString& cpm) {
  const bool sinSaldo = saldo == QLatin1String("0");
  const bool sinConsumo = cpm == QLatin1String("0");
  if (sinSaldo && sinConsumo) return QStringLiteral("0");
  if (sinSaldo) return QStringLiteral("0.0");
  if (sinConsumo) return QStringLiteral("00");
  return QString::number(Redondear(saldo.toDouble() / cpm.toDouble(), 1), 'f', 1);
}

QList<FilaMed> GenerarMesesExistencia(const OpcionesMed& o, int mesUltimoImm) {
  // The supplies, with the ledger balance of every source up to the day, or
  // only those that moved, for the balance of the source.
  const bool general = o.fuente == 0 || (o.saldoGeneral && !o.todosProgramas);
  QString sql = QStringLiteral("SELECT s.SelId, s.SelCod, s.SelNom, s.SelFof, s.SelCon, ") + SumaSaldoMovimiento() +
                QStringLiteral(
                    " FROM TblSeleccion AS s JOIN TblMovimiento AS a ON a.SelId = s.SelId "
                    "WHERE s.SelAct = 1 AND s.SelId > 0");
  QVariantList valores;
  if (o.clasificados) sql += QStringLiteral(" AND s.SelCla = 1");
  if (general) {
    sql += QStringLiteral(" AND a.MovFch < ?");
    valores << o.corte.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
  }
  sql += QStringLiteral(
      " GROUP BY s.SelId ORDER BY s.SelTip, s.SelNom COLLATE ESPANOL, s.SelFof COLLATE ESPANOL, "
      "s.SelCon COLLATE ESPANOL");
  QList<FilaMed> filas;
  {
    QSqlQuery q = EjecutarSql(sql, valores);
    while (q.next()) {
      FilaMed f;
      f.selId = q.value(0).toLongLong();
      f.codigo = q.value(1).toString();
      f.nombre = q.value(2).toString();
      f.forma = q.value(3).toString();
      f.concentracion = q.value(4).toString();
      f.saldo = general ? QString::number(q.value(5).toLongLong()) : QString();
      filas << f;
    }
  }
  if (!general) {
    for (FilaMed& f : filas) f.saldo = QString::number(ObtenerSaldoInformeAnterior(int(f.selId), o.fuente, o.programa));
  }

  const bool porPrograma = o.programa > 0 && !o.todosProgramas;
  Celdas celdas;
  // The months of the working year, 1 to the latest IMM's.
  if (mesUltimoImm > 0) {
    const auto indice = [mesUltimoImm](int mes, int) { return IndiceMesAnio(mes, mesUltimoImm); };
    if (porPrograma) {
      LeerCeldas(QStringLiteral("SELECT b.SelId, a.IMPNro, 0, ifnull(b.IMPCM, 0) FROM TblIMPs AS a "
                                "JOIN TblIMP AS b ON a.IMPId = b.IMPId JOIN TblGestion AS g ON a.GesId = g.GesId "
                                "WHERE g.GesNro = ? AND a.PrgId = ? AND a.IMPNro BETWEEN 1 AND ? ORDER BY a.IMPId"),
                 {o.anio, o.programa, mesUltimoImm}, indice, celdas);
    } else {
      LeerCeldas(
          QStringLiteral("SELECT b.SelId, a.IMMNro, 0, ") +
              SumaFuente(QStringLiteral("b.IMMCMS"), QStringLiteral("b.IMMCMP"), QStringLiteral("b.IMMCMV"), o.fuente) +
              QStringLiteral(" FROM TblIMMs AS a JOIN TblIMM AS b ON a.IMMId = b.IMMId JOIN TblGestion AS g "
                             "ON a.GesId = g.GesId WHERE g.GesNro = ? AND a.IMMNro BETWEEN 1 AND ? "
                             "ORDER BY a.IMMId"),
          {o.anio, mesUltimoImm}, indice, celdas);
    }
  }
  // The months before January: month j places back is month p of quarter q
  // of the year before (j 1 to 12) or two years before (13 to 24).
  const int anteriores = std::min(o.meses - mesUltimoImm, med::kMeses);
  if (anteriores > 0) {
    for (int p = 1; p <= 3; ++p) {
      const auto indice = [mesUltimoImm, anteriores, &o, p](int trimestre, int anio) {
        // The month of the year before January: quarter and month of the
        // quarter give its place from December backwards.
        const int desdeDiciembre = (4 - trimestre) * 3 + (3 - p);  // 0 for December
        const int j = desdeDiciembre + 1 + (o.anio - 1 - anio) * 12;
        if (j < 1 || j > anteriores) return -1;
        return IndiceMesAnterior(j, mesUltimoImm);
      };
      const QString n = QString::number(p);
      if (porPrograma) {
        LeerCeldas(QStringLiteral("SELECT b.SelId, a.CPPNro, g.GesNro, ifnull(b.CPPCP%1, 0) FROM TblCPPs AS a "
                                  "JOIN TblCPP AS b ON a.CPPId = b.CPPId JOIN TblGestion AS g ON a.GesId = g.GesId "
                                  "WHERE g.GesNro IN (?, ?) AND a.PrgId = ? ORDER BY a.CPPId")
                       .arg(n),
                   {o.anio - 1, o.anio - 2, o.programa}, indice, celdas);
      } else {
        LeerCeldas(QStringLiteral("SELECT b.SelId, a.CPTNro, g.GesNro, ") +
                       SumaFuente(QStringLiteral("b.CPTCS") + n, QStringLiteral("b.CPTCP") + n,
                                  QStringLiteral("b.CPTCV") + n, o.fuente) +
                       QStringLiteral(" FROM TblCPTs AS a JOIN TblCPT AS b ON a.CPTId = b.CPTId JOIN TblGestion AS g "
                                      "ON a.GesId = g.GesId WHERE g.GesNro IN (?, ?) ORDER BY a.CPTId"),
                   {o.anio - 1, o.anio - 2}, indice, celdas);
      }
    }
  }

  for (FilaMed& f : filas) {
    // Every month that is read shows "0" when its report has no row.
    for (int mes = 1; mes <= mesUltimoImm; ++mes) {
      const int i = IndiceMesAnio(mes, mesUltimoImm);
      f.meses[size_t(i)] = celdas.value({f.selId, i}, QStringLiteral("0"));
    }
    for (int j = 1; j <= anteriores; ++j) {
      const int i = IndiceMesAnterior(j, mesUltimoImm);
      if (i >= 0) f.meses[size_t(i)] = celdas.value({f.selId, i}, QStringLiteral("0"));
    }
    f.cpm = CalcularCpm(f.meses, o.meses);
    f.med = CalcularMed(f.saldo, f.cpm);
  }
  return filas;
}

}  // namespace informes
