#include "informes/MesesInforme.h"

#include <QDate>
#include <QLocale>

QString NombreMesInforme(int mes) {
  if (mes < 1 || mes > 12) return QString();
  return QLocale(QLocale::Spanish).monthName(mes, QLocale::LongFormat).toLower();
}

QString InicioMesSql(int mes, int anio) { return QDate(anio, mes, 1).toString(QStringLiteral("yyyy-MM-dd")); }

QString InicioMesSiguienteSql(int mes, int anio) {
  return QDate(anio, mes, 1).addMonths(1).toString(QStringLiteral("yyyy-MM-dd"));
}

QString MesKardexSql(int mes, int anio) { return QDate(anio, mes, 1).toString(QStringLiteral("yyyy-MM")); }

QString MesKardexSiguienteSql(int mes, int anio) {
  return QDate(anio, mes, 1).addMonths(1).toString(QStringLiteral("yyyy-MM"));
}
