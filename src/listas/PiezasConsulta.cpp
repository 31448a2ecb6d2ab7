/*
 * Builds SQL text shared by the document lists: a person's name joined from parts that may be
 * Null, and a stored date's month shown as its Spanish name.
 */
#include "listas/PiezasConsulta.h"

namespace listas {

QString UnirNombre(const QStringList& partes) {
  QStringList envueltas;
  // Wrapping each part stops one Null part from making the whole || chain Null; {a, b} gives
  // IFNULL(a, '') || ' ' || IFNULL(b, ''), and an empty list gives an empty string.
  for (const QString& parte : partes) envueltas << QStringLiteral("IFNULL(%1, '')").arg(parte);
  return envueltas.join(QStringLiteral(" || ' ' || "));
}

QString NombreCompleto(const QString& alias, const QString& prefijo) {
  const QString base = alias + QLatin1Char('.') + prefijo;
  return UnirNombre({base + QStringLiteral("Nom"), base + QStringLiteral("Ape"), base + QStringLiteral("Apm")});
}

const QStringList& NombresMeses() {
  static const QStringList meses{QStringLiteral("enero"),   QStringLiteral("febrero"),   QStringLiteral("marzo"),
                                 QStringLiteral("abril"),   QStringLiteral("mayo"),      QStringLiteral("junio"),
                                 QStringLiteral("julio"),   QStringLiteral("agosto"),    QStringLiteral("septiembre"),
                                 QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
  return meses;
}

QString NombreMes(int mes) { return mes >= 1 && mes <= 12 ? NombresMeses().at(mes - 1) : QString(); }

QString NombreMesSql(const QString& campo) {
  // The names are the program's own constants, not values from a user.
  QString sql = QStringLiteral("CASE CAST(strftime('%m', %1) AS INTEGER)").arg(campo);
  // Each month adds one branch (3 gives WHEN 3 THEN 'marzo'); a Null from strftime matches no
  // branch, so the CASE ends as Null.
  for (int mes = 1; mes <= 12; ++mes) sql += QStringLiteral(" WHEN %1 THEN '%2'").arg(mes).arg(NombreMes(mes));
  return sql + QStringLiteral(" END");
}

}  // namespace listas
