/*
 * Writes audit rows and sets or clears a mark column on the tables of four kinds (SUM, PRE, DIA,
 * PAC). It also holds generic update and delete helpers that take a caller's WHERE text with bound
 * values, and deletions of a program's IMP and CPP rows. MarcaDeTipo maps a kind to its table and
 * columns, and any other kind throws std::invalid_argument before a statement runs. Marks
 * accumulate until they are cleared. MarcarSoloGrupo clears and then marks inside one transaction,
 * so only the chosen group's rows stay marked.
 */
#include "datos/GeneralAuditoria.h"

#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

namespace {

// Where the mark of one kind lives.
struct TablaMarca {
  QString tabla;
  QString campoId;   // key, matched with the classification members
  QString campoCod;  // code, matched with the monitoring-list members
  QString campoCla;  // the mark
  QString miembro;   // the member's key column in TblClasificacion
};

// For every kind the member column equals the key column. Only PAC has an empty code column.
TablaMarca MarcaDeTipo(const QString& tipo) {
  if (tipo == QLatin1String("SUM")) {
    return {QStringLiteral("TblSeleccion"), QStringLiteral("SelId"), QStringLiteral("SelCod"), QStringLiteral("SelCla"),
            QStringLiteral("SelId")};
  }
  if (tipo == QLatin1String("PRE")) {
    return {QStringLiteral("TblPrestacion"), QStringLiteral("PreId"), QStringLiteral("PreCod"),
            QStringLiteral("PreCla"), QStringLiteral("PreId")};
  }
  if (tipo == QLatin1String("DIA")) {
    return {QStringLiteral("TblDiagnosticos"), QStringLiteral("DiaId"), QStringLiteral("DiaCod"),
            QStringLiteral("DiaCla"), QStringLiteral("DiaId")};
  }
  if (tipo == QLatin1String("PAC")) {
    // Patients have no national code: no monitoring list names them.
    return {QStringLiteral("TblPacientes"), QStringLiteral("PacId"), QString(), QStringLiteral("PacCla"),
            QStringLiteral("PacId")};
  }
  throw std::invalid_argument("Tipo de clasificación desconocido: " + tipo.toStdString());
}

// Table and field names are put into the statement text, so only plain
// identifiers are taken.
void ExigirIdentificador(const QString& nombre) {
  // Compiled once per run. "TblLotes" passes; "Tbl Lotes", "a.Campo" and an empty name throw.
  static const QRegularExpression patron(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  if (!patron.match(nombre).hasMatch()) {
    throw std::invalid_argument("Nombre de tabla o campo no válido: " + nombre.toStdString());
  }
}

// A write over "every row that meets the condition" must name a condition:
// an empty one would reach the whole table.
void ExigirCondicion(const QString& condicion) {
  // A condition of only blanks is rejected as well.
  if (condicion.trimmed().isEmpty()) {
    throw std::invalid_argument("Falta la condición de los registros");
  }
}

}  // namespace

void RegistrarModificacion(int id, const QString& nombre, const QString& tipo, int numero) {
  // Texts are cut to kLargoTextoModificacion characters. The date is written as ISO yyyy-MM-dd,
  // and the user is taken from UsuarioActual.
  InsertarFila(QStringLiteral("TblModificaciones"),
               {{QStringLiteral("ModId"), id},
                {QStringLiteral("ModNom"), nombre.left(kLargoTextoModificacion)},
                {QStringLiteral("ModTip"), tipo.left(kLargoTextoModificacion)},
                {QStringLiteral("ModNro"), numero},
                {QStringLiteral("ModFch"), QDate::currentDate().toString(Qt::ISODate)},
                {QStringLiteral("UsuId"), UsuarioActual}});
}

void MarcarClasificacion(int clasificacion, const QString& tipo) {
  const TablaMarca m = MarcaDeTipo(tipo);
  // %1 is the table, %2 the mark, %3 the key and %4 the member column. Rows outside the
  // classification keep whatever mark they had.
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = 1 "
                             "WHERE %3 IN (SELECT b.%4 FROM TblClasificacion AS b WHERE b.ClaId = ?)")
                  .arg(m.tabla, m.campoCla, m.campoId, m.miembro),
              {clasificacion});
}

void MarcarMonitoreo(int monitoreo, const QString& tipo) {
  const TablaMarca m = MarcaDeTipo(tipo);
  // Checked before any SQL, so PAC throws without touching the database.
  if (m.campoCod.isEmpty()) {
    throw std::invalid_argument("Las listas de monitoreo no incluyen pacientes");
  }
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = 1 "
                             "WHERE %3 IN (SELECT b.MonCod FROM TblMonitoreo AS b WHERE b.MonId = ?)")
                  .arg(m.tabla, m.campoCla, m.campoCod),
              {monitoreo});
}

void LimpiarClasificacion(const QString& tipo) {
  const TablaMarca m = MarcaDeTipo(tipo);
  // %2 is filled in both places, and only rows marked 1 are rewritten.
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 = 1").arg(m.tabla, m.campoCla));
}

void LimpiarDatosConsulta(const QString& tabla, const QString& campo, const QString& condicion,
                          const QVariantList& valores, bool abrir) {
  ExigirIdentificador(tabla);
  ExigirIdentificador(campo);
  ExigirCondicion(condicion);
  // The unit lives until the function returns, so the UPDATE runs inside it.
  UnidadTrabajo unidad(abrir);
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3").arg(tabla, campo, condicion), valores);
}

void ActualizarCampoConsulta(const QString& tabla, const QString& condicion, const QVariantList& valores,
                             const QString& campo, int valor) {
  ExigirIdentificador(tabla);
  ExigirIdentificador(campo);
  ExigirCondicion(condicion);
  // The new value comes first, because its ? precedes the condition's placeholders. Condition "X =
  // ?" with values {5} binds {valor, 5}.
  QVariantList todos{valor};
  todos << valores;
  // Only the matching row with the lowest rowid is changed, even when several rows meet the
  // condition.
  EjecutarSql(QStringLiteral("UPDATE %1 SET %2 = ? "
                             "WHERE rowid = (SELECT rowid FROM %1 WHERE %3 ORDER BY rowid LIMIT 1)")
                  .arg(tabla, campo, condicion),
              todos);
}

void BorrarImpPrograma(int programa) {
  // Finds the detail rows through the program's headers, so it must run before BorrarImpsPrograma.
  // Once the headers are gone, this finds nothing.
  EjecutarSql(QStringLiteral("DELETE FROM TblIMP "
                             "WHERE IMPId IN (SELECT b.IMPId FROM TblIMPs AS b WHERE b.PrgId = ?)"),
              {programa});
}

void BorrarImpsPrograma(int programa) {
  EjecutarSql(QStringLiteral("DELETE FROM TblIMPs WHERE PrgId = ?"), {programa});
}

void BorrarCppPrograma(int programa) {
  // Same order rule as for IMP: run this before BorrarCppsPrograma, which deletes the headers the
  // subquery reads.
  EjecutarSql(QStringLiteral("DELETE FROM TblCPP "
                             "WHERE CPPId IN (SELECT b.CPPId FROM TblCPPs AS b WHERE b.PrgId = ?)"),
              {programa});
}

void BorrarCppsPrograma(int programa) {
  EjecutarSql(QStringLiteral("DELETE FROM TblCPPs WHERE PrgId = ?"), {programa});
}

void BorrarRegistrosConsulta(const QString& tabla, const QString& condicion, const QVariantList& valores) {
  ExigirIdentificador(tabla);
  ExigirCondicion(condicion);
  // Deletes every row that meets the condition.
  EjecutarSql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, condicion), valores);
}

void MarcarSoloGrupo(long long grupo, const QString& tipo) {
  Transaccion transaccion;
  LimpiarClasificacion(tipo);
  // Keys below kPrimerMonitoreo name classifications; keys from it on name monitoring lists. Both
  // are narrowed to int.
  if (grupo < kPrimerMonitoreo)
    MarcarClasificacion(int(grupo), tipo);
  else
    MarcarMonitoreo(int(grupo), tipo);
  // Reached only when both the clearing and the marking returned without throwing.
  transaccion.Confirmar();
}
