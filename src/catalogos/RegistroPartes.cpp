/*
 * Reads, searches, checks and writes the receiver and supplier registers through one TablaParte,
 * whose table name and column prefix are spliced into every statement, so each routine serves both
 * tables. The proveedores flag drives each supplier-only step: the ProTip column read, the key
 * range, the kind written on insert and the guard on rewrites. GuardarParte takes its key from
 * SiguienteClaveParte inside its own transaction, so the key read and the insert commit together.
 */
#include "catalogos/RegistroPartes.h"

#include <QSqlQuery>
#include <algorithm>

#include "catalogos/DatosRegistro.h"
#include "catalogos/ParametrosActualizacion.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

const TablaParte& TablaReceptores() {
  static const TablaParte t{QStringLiteral("TblReceptores"), QStringLiteral("Rec"), false};
  return t;
}

const TablaParte& TablaProveedores() {
  static const TablaParte t{QStringLiteral("TblProveedores"), QStringLiteral("Pro"), true};
  return t;
}

std::optional<DatosParte> LeerParte(const TablaParte& t, long long id) {
  // For receivers the third column is the literal 1, so tipo reads 1 with no ProTip column; the %1
  // prefix gives a.RecNom, a.RecDir and so on.
  const QString sql = QStringLiteral(
                          "SELECT a.%1Nom, a.%1Dir, a.%1Tel, a.%1Fax, a.%1Cor, a.%1Sts, %3 FROM %2 AS a "
                          "WHERE a.%1Id = ?")
                          .arg(t.prefijo, t.tabla, t.proveedores ? QStringLiteral("a.ProTip") : QStringLiteral("1"));
  QSqlQuery q = EjecutarSql(sql, {id});
  if (!q.next()) return std::nullopt;
  DatosParte d;
  d.nombre = q.value(0).toString();
  d.direccion = q.value(1).toString();
  d.telefono = q.value(2).toString();
  d.fax = q.value(3).toString();
  d.correo = q.value(4).toString();
  d.estado = q.value(5).toInt();
  d.tipo = q.value(6).toInt();
  return d;
}

void BuscarPartesSimilares(Grilla& grilla, const TablaParte& t, const QString& nombre) {
  const QString columna = QStringLiteral("a.") + t.prefijo + QStringLiteral("Nom");
  CargarSimilares(grilla, columna, t.tabla + QStringLiteral(" AS a"), {Prefijo(columna, nombre)}, 1);
}

bool ExisteNombreParte(const TablaParte& t, const QString& nombre, bool abrir) {
  UnidadTrabajo unidad(abrir);
  const CondicionSql igual =
      CondicionBusqueda(QStringLiteral("a.") + t.prefijo + QStringLiteral("Nom"), nombre, ModoBusqueda::Exacto);
  return ValorSql(QStringLiteral("SELECT 1 FROM %1 AS a WHERE %2 LIMIT 1").arg(t.tabla, igual.sql), igual.valores)
      .isValid();
}

long long SiguienteClaveParte(const TablaParte& t) {
  if (!t.proveedores) return SiguienteClave(QStringLiteral("SELECT MAX(a.RecId) FROM TblReceptores AS a"));
  // Bound as a number, so the range is compared as the key is stored.
  const long long mayor =
      ValorSql(QStringLiteral("SELECT MAX(a.ProId) FROM TblProveedores AS a WHERE a.ProTip = 1 OR a.ProId > ?"),
               {qint64(kClaveMaximaNacional)})
          .toLongLong();
  // Example: with no facility supplier and no key above kClaveMaximaNacional, MAX is Null and
  // reads as 0, so the seed is kClaveMaximaNacional and the new key is one more; a facility
  // supplier at kClaveMaximaNacional + 7 gives + 8.
  return SiguienteClave(QStringLiteral("SELECT %1").arg(std::max<long long>(kClaveMaximaNacional, mayor)));
}

long long GuardarParte(const TablaParte& t, const DatosParte& d, long long id) {
  const QString p = t.prefijo;
  Transaccion transaccion;
  CamposSql campos{{p + QStringLiteral("Nom"), d.nombre},   {p + QStringLiteral("Dir"), d.direccion},
                   {p + QStringLiteral("Tel"), d.telefono}, {p + QStringLiteral("Fax"), d.fax},
                   {p + QStringLiteral("Cor"), d.correo},   {p + QStringLiteral("Sts"), d.estado},
                   {p + QStringLiteral("Act"), 1}};
  if (id == 0) {
    id = SiguienteClaveParte(t);
    campos.prepend({p + QStringLiteral("Id"), id});
    if (t.proveedores) campos.append({QStringLiteral("ProTip"), 1});
    InsertarFila(t.tabla, campos);
  } else if (t.proveedores) {
    // IFNULL counts a supplier with no kind as the facility's own, so it is rewritten; a kind-2
    // row matches nothing, and the key is still returned.
    ActualizarFilas(t.tabla, campos, QStringLiteral("ProId = ? AND IFNULL(ProTip, 1) <> 2"), {id});
  } else {
    ActualizarFilas(t.tabla, campos, QStringLiteral("RecId = ?"), {id});
  }
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return id;
}
