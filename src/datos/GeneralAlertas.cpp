#include "datos/GeneralAlertas.h"

#include <QVariant>
#include <stdexcept>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/Fechas.h"

namespace {

[[noreturn]] void RechazarTipo(const char* rutina, const QString& tipo) {
  throw std::invalid_argument(
      QStringLiteral("%1: tipo de alerta desconocido \"%2\".").arg(QLatin1String(rutina), tipo).toStdString());
}

int Contar(const QString& sql, const QVariantList& valores = {}) {
  // A count query always returns one row; Null (no row) reads as 0.
  return ValorSql(sql, valores).toInt();
}

// The first day of the month `meses` months after the month of `hoy`.
QDate PrimerDiaMesDesplazado(const QDate& hoy, int meses) { return QDate(hoy.year(), hoy.month(), 1).addMonths(meses); }

}  // namespace

int ContarSuministrosPorSaldo(const QString& tipo) {
  QString condicion;
  if (tipo == QLatin1String("Cer")) {
    condicion = QStringLiteral("s.SsuSdo = 0");
  } else if (tipo == QLatin1String("Min")) {
    condicion = QStringLiteral("s.SsuSdo < b.SelSal");
  } else {
    RechazarTipo("ContarSuministrosPorSaldo", tipo);
  }
  // Each supply's kept balance (one row per supply that has ledger rows),
  // joined with the active selection: only items that have ledger rows are
  // counted.
  return Contar(QStringLiteral("SELECT COUNT(*) AS Nro "
                               "FROM TblSaldoSuministro AS s "
                               "JOIN TblSeleccion AS b ON b.SelId = s.SelId "
                               "WHERE s.SelId > 0 AND b.SelAct = 1 AND ") +
                condicion);
}

int ContarLotesPorVencer(const QString& tipo, const QDate& hoy) {
  // Bands of whole months counted from the current month (month 0). Each
  // band ends before the first day of the month after its last month, so a
  // stored expiry at any day (or time) of its last month is inside it.
  int desde = 0;
  int hasta = 0;
  if (tipo == QLatin1String("Ven")) {
    return Contar(QStringLiteral("SELECT COUNT(*) AS Nro "
                                 "FROM TblLotes AS a "
                                 "WHERE a.LotId > 0 AND a.LotAct = 1 "
                                 "AND a.LotVto < ?"),
                  {FormatearFechaSql(PrimerDiaMesDesplazado(hoy, 0))});
  } else if (tipo == QLatin1String("1a3")) {
    desde = 0;
    hasta = 2;
  } else if (tipo == QLatin1String("4a6")) {
    desde = 3;
    hasta = 5;
  } else if (tipo == QLatin1String("7a1")) {
    desde = 6;
    hasta = 11;
  } else {
    RechazarTipo("ContarLotesPorVencer", tipo);
  }
  return Contar(QStringLiteral("SELECT COUNT(*) AS Nro "
                               "FROM TblLotes AS a "
                               "WHERE a.LotId > 0 AND a.LotAct = 1 "
                               "AND a.LotVto >= ? AND a.LotVto < ?"),
                {FormatearFechaSql(PrimerDiaMesDesplazado(hoy, desde)),
                 FormatearFechaSql(PrimerDiaMesDesplazado(hoy, hasta + 1))});
}

int ContarSuministrosPorConsumo(const QString& tipo) {
  QString condicion;
  if (tipo == QLatin1String("Des")) {
    condicion = QStringLiteral("AND CAST(a.CPTMED AS REAL) < CAST(? AS REAL)");
  } else if (tipo == QLatin1String("Sob")) {
    condicion = QStringLiteral("AND CAST(a.CPTMED AS REAL) > CAST(? AS REAL)");
  } else {
    RechazarTipo("ContarSuministrosPorConsumo", tipo);
  }

  // The latest CPT is the one with the highest key.
  UltimoId =
      ValorSql(QStringLiteral("SELECT a.CPTId AS Id FROM TblCPTs AS a ORDER BY a.CPTId DESC LIMIT 1")).toLongLong();

  if (NivelMaximoStock.isEmpty() || NivelMinimoStock.isEmpty()) {
    NivelMinimoStock = QStringLiteral("1.5");
    NivelMaximoStock = QStringLiteral("4.5");
  }
  const QString nivel = tipo == QLatin1String("Des") ? NivelMinimoStock : NivelMaximoStock;

  // Months of stock and levels are texts with a decimal point, read as
  // numbers the same way on both sides.
  return Contar(QStringLiteral("SELECT COUNT(*) AS Nro "
                               "FROM TblCPT AS a "
                               "WHERE a.CPTId = ? ") +
                    condicion,
                {UltimoId, nivel});
}

int ContarDistribucionesPendientes(const QDate& hoy) {
  // The review date is compared as a date: it is kept as yyyy-MM-dd, but a
  // row written as a dd/mm/yyyy text (or with a time) is read as the same
  // day, never compared character by character with today.
  return Contar(QStringLiteral("SELECT COUNT(*) AS Nro "
                               "FROM TblDistribuciones AS a "
                               "WHERE CASE WHEN a.DisRev LIKE '__/__/____%' "
                               "THEN substr(a.DisRev, 7, 4) || '-' || substr(a.DisRev, 4, 2) || '-' || "
                               "substr(a.DisRev, 1, 2) "
                               "ELSE substr(a.DisRev, 1, 10) END < ?"),
                {FormatearFechaSql(hoy)});
}
