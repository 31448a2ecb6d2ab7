#include "datos/GeneralConsumos.h"

#include <QDate>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <cmath>
#include <stdexcept>

#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "datos/Fechas.h"

double NivelStock(const QString& texto, double omision) {
  const double valor = ValorNumerico(texto);
  return valor > 0 ? valor : omision;
}

namespace {

// The latest monthly report row of the supply for the source: its closing
// balance and its year and month.
struct InformeMensual {
  bool encontrado = false;
  long long saldo = 0;
  int anio = 0;
  int mes = 0;
};

InformeMensual LeerInformeMensual(int suministro, int fuente, int programa) {
  QString sql;
  QVariantList valores{suministro};
  const auto imm = [](const QString& s) {
    return QStringLiteral(
               "SELECT b.IMMSM%1 + b.IMMRM%1 - b.IMMCM%1 + b.IMMAP%1 - b.IMMAN%1 AS Sdo, "
               "a.IMMNro, g.GesNro "
               "FROM TblIMM AS b "
               "JOIN TblIMMs AS a ON a.IMMId = b.IMMId "
               "JOIN TblGestion AS g ON g.GesId = a.GesId "
               "WHERE b.SelId = ? ORDER BY b.IMMId DESC LIMIT 1")
        .arg(s);
  };
  if (fuente == 1) {
    sql = imm(QStringLiteral("S"));
  } else if (fuente == 3) {
    sql = imm(QStringLiteral("V"));
  } else if (fuente == 2 && programa != 0) {
    sql = QStringLiteral(
        "SELECT b.IMPSM + b.IMPRM - b.IMPCM + b.IMPAP - b.IMPAN AS Sdo, "
        "a.IMPNro, g.GesNro "
        "FROM TblIMP AS b "
        "JOIN TblIMPs AS a ON a.IMPId = b.IMPId "
        "JOIN TblGestion AS g ON g.GesId = a.GesId "
        "WHERE b.SelId = ? AND a.PrgId = ? ORDER BY b.IMPId DESC LIMIT 1");
    valores << programa;
  } else if (fuente == 2) {
    sql = imm(QStringLiteral("P"));
  } else {
    throw std::invalid_argument(QStringLiteral("ObtenerSaldoInformeAnterior: fuente de financiamiento %1 desconocida.")
                                    .arg(fuente)
                                    .toStdString());
  }
  InformeMensual informe;
  QSqlQuery q = EjecutarSql(sql, valores);
  if (q.next()) {
    informe.encontrado = true;
    informe.saldo = q.value(0).toLongLong();
    informe.mes = q.value(1).toInt();
    informe.anio = q.value(2).toInt();
  }
  return informe;
}

}  // namespace

namespace {

// The average of twelve months, the latest first: the sum over the months
// that had consumption, halves up; 0 when none had.
int PromedioMeses(const std::array<long long, 12>& meses) {
  long long suma = 0;
  int conConsumo = 0;
  for (long long m : meses) {
    suma += m;
    if (m > 0) ++conConsumo;
  }
  if (suma == 0 || conConsumo == 0) return 0;
  // Months without consumption do not lower the average; halves round up.
  return static_cast<int>(std::llround(static_cast<double>(suma) / conConsumo));
}

// Each report gives its third, second and first month in turn: `informe`
// 0 is the latest.
void LeerMesesInforme(const QSqlQuery& q, int primera, int informe, std::array<long long, 12>& meses) {
  meses[informe * 3 + 0] = q.value(primera + 2).toLongLong();
  meses[informe * 3 + 1] = q.value(primera + 1).toLongLong();
  meses[informe * 3 + 2] = q.value(primera).toLongLong();
}

const QString kTotalesCpt = QStringLiteral(
    "a.CPTCS1 + a.CPTCP1 + a.CPTCV1 AS CT1, "
    "a.CPTCS2 + a.CPTCP2 + a.CPTCV2 AS CT2, "
    "a.CPTCS3 + a.CPTCP3 + a.CPTCV3 AS CT3");

}  // namespace

int ObtenerConsumosCpt(const QString& suministro) {
  bool ok = false;
  const long long id = suministro.trimmed().toLongLong(&ok);
  if (!ok) return 0;

  // Twelve months, the latest first.
  std::array<long long, 12> meses{};
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT ") + kTotalesCpt +
                                QStringLiteral(" FROM TblCPT AS a WHERE a.SelId = ? ORDER BY a.CPTId DESC LIMIT 4"),
                            {id});
  int informe = 0;
  while (q.next() && informe < 4) LeerMesesInforme(q, 0, informe++, meses);
  return PromedioMeses(meses);
}

QHash<long long, int> ObtenerConsumosCptTodos() {
  QHash<long long, int> consumos;
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT SelId, CT1, CT2, CT3 FROM (SELECT a.SelId, ") + kTotalesCpt +
                            QStringLiteral(", ROW_NUMBER() OVER (PARTITION BY a.SelId ORDER BY a.CPTId DESC) AS n "
                                           "FROM TblCPT AS a) WHERE n <= 4 ORDER BY SelId, n"));
  long long actual = 0;
  bool hay = false;
  int informe = 0;
  std::array<long long, 12> meses{};
  const auto cerrar = [&] {
    if (hay) consumos.insert(actual, PromedioMeses(meses));
  };
  while (q.next()) {
    const long long id = q.value(0).toLongLong();
    if (!hay || id != actual) {
      cerrar();
      actual = id;
      hay = true;
      informe = 0;
      meses.fill(0);
    }
    LeerMesesInforme(q, 1, informe++, meses);
  }
  cerrar();
  return consumos;
}

void MostrarConsumoSuministro(QLineEdit* caja, int suministro, bool abrir) {
  if (!caja) return;
  int c = 0;
  {
    UnidadTrabajo u(abrir);
    c = ObtenerConsumosCpt(QString::number(suministro));
  }
  const double b = ValorNumerico(caja->text());

  ColorVb color = colores::Blanco;
  if (c < 1) {
    // No consumption: the average slot is cleared so the hint and the
    // expiry-risk colour never take the previous supply's average.
    TextosIndicador[5] = QStringLiteral("0");
    if (b > 0) {
      color = colores::Blanco;
    } else {
      TextosIndicador[6] = QStringLiteral("Sin consumo, sin saldo.");
      color = colores::Rojo;
    }
  } else {
    TextosIndicador[5] = QString::number(c);
    const double maximo = c * NivelStock(NivelMaximoStock, 4.5);
    const double minimo = c * NivelStock(NivelMinimoStock, 1.5);
    if (b > maximo) {
      TextosIndicador[6] = FormatearNumero(b * 100.0 / maximo - 100.0, 2);
      color = colores::AmarilloClaro;
    } else if (b > 0 && minimo > b) {
      TextosIndicador[6] = FormatearNumero(b * 100.0 / minimo - 100.0, 2);
      color = colores::Naranja;
    } else if (b > 0) {
      color = colores::Blanco;
    } else {
      color = colores::Rojo;
    }
  }
  PintarCajaIndicador(caja, color);
}

int ObtenerSaldoInformeAnterior(int suministro, int fuente, int programa) {
  const InformeMensual informe = LeerInformeMensual(suministro, fuente, programa);

  // Rows dated after the cut-off: the real last day of the report's month,
  // or 31 December of the year before the working year.
  const QString corte =
      informe.encontrado ? UltimoDiaMesSql(QStringLiteral("01/%1/%2")
                                               .arg(informe.mes, 2, 10, QLatin1Char('0'))
                                               .arg(informe.anio, 4, 10, QLatin1Char('0')))
                         : UltimoDiaMesSql(QStringLiteral("31/12/%1").arg(GestionActual - 1, 4, 10, QLatin1Char('0')));
  const QDate diaCorte = QDate::fromString(corte, QStringLiteral("yyyy-MM-dd"));
  if (!diaCorte.isValid()) {
    throw std::invalid_argument(QStringLiteral("ObtenerSaldoInformeAnterior: el informe del mes %1 de %2 no tiene "
                                               "una fecha válida.")
                                    .arg(informe.mes)
                                    .arg(informe.anio)
                                    .toStdString());
  }
  // From the day after, so that a date kept with a time of day on the
  // cut-off day is not counted twice. That day is the first of a month: its
  // month's rows are read from the ledger (from that day to before the next
  // month), the months after it from the kept monthly sums. For texts,
  // "substr(d, 1, 7) >= n" holds exactly when "d >= n" does (n being seven
  // characters long), so the two parts split the rows from that day on with
  // none counted twice or lost; the month '' of the rows without a date is
  // below every month. The source and programme are compared with "+" in
  // the ledger's part so that the index by supply and date serves it, not the
  // one by supply, source and programme that reads the whole history.
  const QDate primerDia = diaCorte.addDays(1);
  const QString desde = primerDia.toString(QStringLiteral("yyyy-MM-dd"));
  const QString mesSiguiente = primerDia.addMonths(1).toString(QStringLiteral("yyyy-MM"));
  const bool porPrograma = fuente == 2 && programa > 0;
  QString sql = QStringLiteral("SELECT (SELECT ") + SumaSaldoMes() +
                QStringLiteral(" FROM TblKardexMes AS k WHERE k.SelId = ? AND k.FinId = ? ");
  QVariantList valores{suministro, fuente};
  if (porPrograma) {
    sql += QStringLiteral("AND k.PrgId = ? ");
    valores << programa;
  }
  sql += QStringLiteral("AND +k.KmsMes >= ?) + (SELECT ") + SumaSaldoMovimiento() +
         QStringLiteral(" FROM TblMovimiento AS a WHERE a.SelId = ? AND +a.FinId = ? ");
  valores << mesSiguiente << suministro << fuente;
  if (porPrograma) {
    sql += QStringLiteral("AND +a.PrgId = ? ");
    valores << programa;
  }
  sql += QStringLiteral("AND a.MovFch >= ? AND a.MovFch < ?) AS Sdo");
  valores << desde << mesSiguiente;

  const long long movimientos = ValorSql(sql, valores).toLongLong();
  return static_cast<int>(informe.saldo + movimientos);
}
