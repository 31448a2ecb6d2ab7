/*
 * Builds SQL that shows stored yyyy-MM-dd columns as dd/mm/yyyy.
 */
#include "datos/FechasConsulta.h"

QString FechaMostradaSql(const QString& columna) {
  return QStringLiteral("CASE WHEN %1 LIKE '____-__-__%' THEN strftime('%d/%m/%Y', substr(%1, 1, 10)) ELSE %1 END")
      .arg(columna);
}
