/*
 * Serves kinds 4 to 6 from their off-list tables. BuscarSuministrosFueraLista builds a prefix
 * search in SQL. ExisteSuministro reads a whole table and compares folded texts in memory.
 * GuardarSuministroFueraLista adds a row under a new code. Columnas writes the shared SELECT as
 * code, name, form, concentration, and LeerFilas fills SuministroFueraLista by that position.
 */
#include "catalogos/SuministrosFueraLista.h"

#include <QSqlQuery>
#include <algorithm>
#include <stdexcept>

#include "datos/Busqueda.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Sql.h"
#include "datos/TextoPlegado.h"

namespace {

// The tables of a kind and the prefix of their columns.
struct TablasTipo {
  QString fueraLista;
  QString nacional;
  QString prefijo;
};

// Unlike the map in SeleccionActualizacion.cpp, this one is keyed by the off-list kinds and throws
// std::invalid_argument.
TablasTipo Tablas(int tipo) {
  switch (tipo) {
    case 4:
      return {QStringLiteral("TblMedicamentosNoe"), QStringLiteral("TblMedicamentos"), QStringLiteral("Med")};
    case 5:
      return {QStringLiteral("TblInsumosNoe"), QStringLiteral("TblInsumos"), QStringLiteral("Ins")};
    case 6:
      return {QStringLiteral("TblReactivosNoe"), QStringLiteral("TblReactivos"), QStringLiteral("Rea")};
    default:
      throw std::invalid_argument("la clase de suministro fuera del listado es 4, 5 o 6");
  }
}

// Every row of the table, code first.
QList<SuministroFueraLista> LeerFilas(const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q = EjecutarSql(sql, valores);
  QList<SuministroFueraLista> filas;
  // A Null column reads as an empty text and does not drop its row.
  while (q.next()) {
    filas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  }
  // A step that fails ends next() just as the last row would; without this check a cut-off list
  // would be returned as if complete.
  if (q.lastError().type() != QSqlError::NoError) throw ErrorBaseDatos(q.lastError(), sql);
  return filas;
}

QString Columnas(const QString& prefijo, const QString& tabla) {
  return QStringLiteral("SELECT a.%1Cod, a.%1Nom, a.%1Fof, a.%1Con FROM %2 AS a").arg(prefijo, tabla);
}

}  // namespace

QList<SuministroFueraLista> BuscarSuministrosFueraLista(int tipo, const QString& nombre, const QString& forma,
                                                        const QString& concentracion, int limite) {
  const TablasTipo t = Tablas(tipo);
  const QString nom = QStringLiteral("a.%1Nom").arg(t.prefijo);
  const QString fof = QStringLiteral("a.%1Fof").arg(t.prefijo);
  const QString con = QStringLiteral("a.%1Con").arg(t.prefijo);
  QStringList condiciones;
  QVariantList valores;
  AgregarCondicion(CondicionBusqueda(nom, nombre, ModoBusqueda::Prefijo), condiciones, valores);
  AgregarCondicion(CondicionBusqueda(fof, forma, ModoBusqueda::Prefijo), condiciones, valores);
  AgregarCondicion(CondicionBusqueda(con, concentracion, ModoBusqueda::Prefijo), condiciones, valores);
  QString sql = Columnas(t.prefijo, t.fueraLista);
  // An empty input adds no condition, so with all three empty the query lists the whole table up
  // to the limit.
  if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  // Equal texts keep the order of their codes.
  sql +=
      QStringLiteral(" ORDER BY ") + OrdenEspanol({nom, fof, con}) + QStringLiteral(", a.%1Cod LIMIT ?").arg(t.prefijo);
  // The limit is bound last to match the LIMIT placeholder at the end of the statement; a negative
  // limit becomes 0 and returns no rows.
  valores << std::max(limite, 0);
  return LeerFilas(sql, valores);
}

bool ExisteSuministro(int tipo, ListaSuministros lista, const QString& nombre, const QString& forma,
                      const QString& concentracion) {
  const TablasTipo t = Tablas(tipo);
  const QString pNombre = PlegarTexto(nombre.trimmed());
  const QString pForma = PlegarTexto(forma.trimmed());
  const QString pConcentracion = PlegarTexto(concentracion.trimmed());
  const QString tabla = lista == ListaSuministros::FueraLista ? t.fueraLista : t.nacional;
  // Every row of the table is read and folded on each call, so the cost grows with the size of the
  // table.
  const QList<SuministroFueraLista> filas = LeerFilas(Columnas(t.prefijo, tabla));
  return std::any_of(filas.cbegin(), filas.cend(), [&](const SuministroFueraLista& f) {
    return PlegarTexto(f.nombre.trimmed()) == pNombre && PlegarTexto(f.forma.trimmed()) == pForma &&
           PlegarTexto(f.concentracion.trimmed()) == pConcentracion;
  });
}

QString GuardarSuministroFueraLista(int tipo, const QString& nombre, const QString& forma,
                                    const QString& concentracion) {
  // Checked before the savepoint opens, so a bad kind throws with no transaction begun.
  Tablas(tipo);  // refuses a kind that has no off-list table
  PuntoGuardado transaccion;
  // Confirmar is reached only once the code, the insert and the stamp have all succeeded; an
  // exception before it leaves the savepoint unconfirmed.
  const QString codigo = GenerarCodigoFueraLista(tipo);
  RegistrarSuministroFueraLista(tipo, codigo, nombre, forma, concentracion);
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return codigo;
}
