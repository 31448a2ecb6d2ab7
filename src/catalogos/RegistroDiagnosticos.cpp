/*
 * Reads, searches, checks and saves the facility's diagnoses of one financing source and
 * programme. Both uniqueness checks share ExisteActivo, which binds the source and programme and
 * adds an exact-match condition on the column being checked. The save runs in one transaction:
 * either a new key from SiguienteClave and an insert, or two updates, the second of which skips
 * national diagnoses. The last-use stamp commits together with the diagnosis.
 */
#include "catalogos/RegistroDiagnosticos.h"

#include <QSqlQuery>

#include "catalogos/DatosRegistro.h"
#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

namespace {

// Source and programme are bound in that order, matching the order of the two placeholders.
CondicionSql FuentePrograma(long long fuente, long long programa) {
  return {QStringLiteral("a.FinId = ? AND a.PrgId = ?"), {fuente, programa}};
}

bool ExisteActivo(const QString& columna, const QString& texto, long long fuente, long long programa, bool abrir) {
  // When abrir is set, the unit of work lives until the function returns, so the query runs inside
  // it.
  UnidadTrabajo unidad(abrir);
  const CondicionSql igual = CondicionBusqueda(columna, texto, ModoBusqueda::Exacto);
  // The bound values run source, programme and then the condition's own values, which matches the
  // placeholders from left to right. Any returned row yields a valid value and so a true result.
  return ValorSql(QStringLiteral("SELECT 1 FROM TblDiagnosticos AS a "
                                 "WHERE a.FinId = ? AND a.PrgId = ? AND a.DiaAct = 1 AND ") +
                      igual.sql + QStringLiteral(" LIMIT 1"),
                  QVariantList{fuente, programa} + igual.valores)
      .isValid();
}

}  // namespace

std::optional<DiagnosticoGuardado> LeerDiagnostico(long long id) {
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.DiaCod, a.DiaNom, a.DiaCos, a.DiaTip FROM TblDiagnosticos AS a WHERE a.DiaId = ?"),
      {id});
  if (!q.next()) return std::nullopt;
  // A null DiaTip reads as 0 here, not as the struct's default of 1.
  return DiagnosticoGuardado{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
}

void BuscarDiagnosticosSimilares(Grilla& grilla, long long fuente, long long programa, bool porNombre,
                                 const QString& codigo, const QString& nombre) {
  // The first condition joins the source and programme tables whose names label each row; the
  // second restricts the rows to the chosen source and programme.
  QList<CondicionSql> condiciones{{QStringLiteral("a.FinId = b.FinId AND a.PrgId = c.PrgId"), {}},
                                  FuentePrograma(fuente, programa)};
  if (porNombre)
    condiciones << PrimeraLetra(QStringLiteral("a.DiaCod"), codigo) << Prefijo(QStringLiteral("a.DiaNom"), nombre);
  else
    condiciones << Prefijo(QStringLiteral("a.DiaCod"), codigo);
  CargarSimilares(grilla,
                  QStringLiteral("IFNULL(a.DiaNom, '') || ', ' || IFNULL(a.DiaCod, '') || ', ' || IFNULL(b.FinNom, '') "
                                 "|| ' ' || IFNULL(c.PrgSgs, '') || ', ' || IFNULL(a.DiaCos, '')"),
                  QStringLiteral("TblDiagnosticos AS a, TblFinanciamiento AS b, TblProgramas AS c"), condiciones, 1);
}

bool ExisteCodigoDiagnostico(const QString& codigo, long long fuente, long long programa, bool abrir) {
  return ExisteActivo(QStringLiteral("a.DiaCod"), codigo, fuente, programa, abrir);
}

bool ExisteNombreDiagnostico(const QString& nombre, long long fuente, long long programa, bool abrir) {
  return ExisteActivo(QStringLiteral("a.DiaNom"), nombre, fuente, programa, abrir);
}

long long GuardarDiagnostico(const QString& codigo, const QString& nombre, const QString& costo, long long fuente,
                             long long programa, long long id) {
  Transaccion transaccion;
  if (id == 0) {
    id = SiguienteClave(QStringLiteral("SELECT MAX(a.DiaId) FROM TblDiagnosticos AS a"));
    InsertarFila(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaId"), id},
                                                     {QStringLiteral("DiaCod"), codigo},
                                                     {QStringLiteral("DiaNom"), nombre},
                                                     {QStringLiteral("DiaCos"), costo},
                                                     {QStringLiteral("DiaCla"), 0},
                                                     {QStringLiteral("DiaTip"), 1},
                                                     {QStringLiteral("FinId"), fuente},
                                                     {QStringLiteral("PrgId"), programa},
                                                     {QStringLiteral("DiaAct"), 1}});
  } else {
    // A diagnosis of the national list keeps its code and name.
    ActualizarFilas(QStringLiteral("TblDiagnosticos"), {{QStringLiteral("DiaCos"), costo}}, QStringLiteral("DiaId = ?"),
                    {id});
    // The cost update just above has no kind test, so it reaches national diagnoses too. IFNULL
    // makes a null DiaTip count as 1, a facility diagnosis whose code and name are rewritten. For
    // DiaTip 2 this update matches no row, so only the cost changes.
    ActualizarFilas(QStringLiteral("TblDiagnosticos"),
                    {{QStringLiteral("DiaCod"), codigo}, {QStringLiteral("DiaNom"), nombre}},
                    QStringLiteral("DiaId = ? AND IFNULL(DiaTip, 1) <> ?"), {id, kDiagnosticoNacional});
  }
  // The stamp is made inside the transaction, so the stamp and the diagnosis commit or fail
  // together.
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return id;
}
