#include "datos/OrdenPacientes.h"

#include <QSqlQuery>
#include <QVariant>

#include "datos/Busqueda.h"
#include "datos/Conexion.h"
#include "datos/IndicesDiseno.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"

namespace {

// The name columns in the order patients are listed by.
const char* const kNombres[] = {"PacApe", "PacApm", "PacNom"};

// The key of a name's accents: upper case with the accents kept. Equal for
// names that differ only in case; where the letters agree, a plain letter
// (ASCII) comes before its accented forms, and Ú before Ü, as the codes of
// the upper-case letters order them in the collation.
QString ClaveAcentos(const QString& columna) {
  return QStringLiteral("upper(replace(replace(replace(replace(replace(replace(replace(") + columna +
         QStringLiteral(", 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü'), 'ñ', 'Ñ'))");
}

// The key of a name's letters: the accents' key without accents, Ñ as
// "N~" ("~" is above every character left in the key, so Ñ follows every
// N whatever comes after it, and comes before O).
QString ClaveLetras(const QString& columna) {
  return QStringLiteral("replace(replace(replace(replace(replace(replace(replace(") + ClaveAcentos(columna) +
         QStringLiteral(", 'Á', 'A'), 'É', 'E'), 'Í', 'I'), 'Ó', 'O'), 'Ú', 'U'), 'Ü', 'U'), 'Ñ', 'N~')");
}

}  // namespace

QString CondicionNombreAjeno() {
  QStringList partes;
  for (const char* nombre : kNombres) {
    const QString c = QLatin1String(nombre);
    partes << c + QStringLiteral(" GLOB '*[^ -/0-9A-Za-zÁÉÍÓÚÜÑáéíóúüñ]*' OR typeof(") + c +
                  QStringLiteral(") = 'blob'");
  }
  return partes.join(QStringLiteral(" OR "));
}

QString OrdenIndicePacientes(const QString& alias) {
  QStringList terminos;
  for (const char* nombre : kNombres) {
    const QString columna = alias + QLatin1Char('.') + QLatin1String(nombre);
    terminos << ClaveLetras(columna) << ClaveAcentos(columna);
  }
  return terminos.join(QStringLiteral(", "));
}

QString OrdenColacionPacientes(const QString& alias) {
  QStringList columnas;
  for (const char* nombre : kNombres) columnas << alias + QLatin1Char('.') + QLatin1String(nombre);
  return OrdenEspanol(columnas);
}

OrdenPacientes OrdenNombresPacientes(const QString& alias) {
  // The partial index is read by name: SQLite would otherwise look for such
  // names through a whole index of names. A file without it (an older
  // layout that could not be written) is ordered by the collation.
  const bool conIndice =
      ValorSql(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.sqlite_master WHERE type = 'index' AND name = "
                              "'IxPacientesOrdenAjeno')"))
          .toBool();
  const bool ajeno = !conIndice || !ValorSql(QStringLiteral("SELECT 1 FROM TblPacientes INDEXED BY "
                                                            "IxPacientesOrdenAjeno WHERE ") +
                                             CondicionNombreAjeno() + QStringLiteral(" LIMIT 1"))
                                        .isNull();
  if (ajeno) return {false, OrdenColacionPacientes(alias)};
  return {true, OrdenIndicePacientes(alias)};
}

bool EsIndicePropioExpresion(const QString& nombre, const QString& sql) {
  // The layout's indexes on expressions or with a condition: the patient
  // order's.
  for (const IndiceDiseno& i : IndicesDelDiseno()) {
    if (!i.nombre.startsWith(QLatin1String("IxPacientesOrden"))) continue;
    if (i.nombre.compare(nombre, Qt::CaseInsensitive) == 0) return i.comparado == TextoSentenciaComparado(sql);
  }
  return false;
}
