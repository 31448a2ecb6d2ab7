#pragma once
// What a file made live or opened as a year must hold, as the tests read it
// on a connection of their own: every kept table, equal to its ledgers, and
// every lot's state by its ledger balance.

#include <QString>
#include <QStringList>

#include "apoyo/Pruebas.h"
#include "datos/SumasGuardadas.h"

namespace apoyo {

// The kept tables that the file lacks, or the first key where they disagree
// with its ledgers; empty when it holds them all and they agree.
inline QString SumasDesacordes(const QString& ruta) {
  QStringList faltan;
  for (const QString& tabla : TablasSumasGuardadas()) {
    if (ValorArchivo(
            ruta,
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(tabla)) !=
        QLatin1String("1")) {
      faltan << tabla;
    }
  }
  if (!faltan.isEmpty()) return QStringLiteral("faltan ") + faltan.join(QStringLiteral(", "));
  return DesacuerdoSumasGuardadas(ruta);
}

// The lots that have ledger rows and are not marked active exactly when
// their ledger balance is not 0, as "LotId:LotAct" joined by "|"; empty
// when there is none.
inline QString LotesDesacordes(const QString& ruta) {
  return ValorArchivo(
      ruta,
      "SELECT group_concat(v, '|') FROM (SELECT l.LotId || ':' || IFNULL(l.LotAct, 'nulo') AS v "
      "FROM TblLotes AS l, (SELECT LotId, SUM(IFNULL(MovEnt, 0) + IFNULL(MovPos, 0) - IFNULL(MovSal, 0) "
      "- IFNULL(MovNeg, 0)) AS s FROM TblMovimiento GROUP BY LotId) AS m "
      "WHERE l.LotId = m.LotId AND l.LotAct IS NOT (CASE WHEN m.s = 0 THEN 0 ELSE 1 END) ORDER BY l.LotId)");
}

}  // namespace apoyo
