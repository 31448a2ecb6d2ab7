/*
 * Serves the prescriber, representative and dispenser registers through one TablaPersona, whose
 * table and prefix are substituted into each statement, so every column name is prefix plus suffix
 * (Psr + Nom gives PsrNom). A read joins the person with its three catalogues. The look-alike
 * search narrows its filters by the field being typed. The save draws the next key inside its
 * transaction, so key and row commit together.
 */
#include "catalogos/RegistroPersonas.h"

#include <QSqlQuery>

#include "datos/GeneralEstado.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"

namespace {

// A Null column reads as an empty string.
QString Texto(const QSqlQuery& q, int i) { return q.value(i).toString(); }

}  // namespace

std::optional<PersonaGuardada> LeerPersona(const TablaPersona& t, long long id) {
  const QString p = t.prefijo;
  // These are plain inner joins, so a person whose department, profession or post has no row
  // yields no row at all, and the caller gets nothing. The thirteen columns are read back by
  // position below, so their order must match.
  const QString sql =
      QStringLiteral(
          "SELECT a.%1Nom, a.%1Ape, a.%1Apm, a.%1Ide, a.DepCod, a.%1Cel, a.%1Cor, a.PrfId, a.CarId, a.%1Sts, "
          "b.DepSgs, d.PrfNom, c.CarNom "
          "FROM %2 AS a, TblDepartamentos AS b, TblCargos AS c, TblProfesiones AS d "
          "WHERE a.%1Id = ? AND a.DepCod = b.DepCod AND a.CarId = c.CarId AND a.PrfId = d.PrfId")
          .arg(p, t.tabla);
  QSqlQuery q = EjecutarSql(sql, {id});
  if (!q.next()) return std::nullopt;
  PersonaGuardada g;
  DatosPersona& d = g.datos;
  d.nombres = Texto(q, 0);
  d.paterno = Texto(q, 1);
  d.materno = Texto(q, 2);
  d.identidad = Texto(q, 3);
  d.departamento = Texto(q, 4);
  d.celular = Texto(q, 5);
  d.correo = Texto(q, 6);
  d.profesion = q.value(7).toLongLong();
  d.cargo = q.value(8).toLongLong();
  d.estado = q.value(9).toInt();
  g.siglasDepartamento = Texto(q, 10);
  g.nombreProfesion = Texto(q, 11);
  g.nombreCargo = Texto(q, 12);
  return g;
}

void BuscarPersonasSimilares(Grilla& grilla, const TablaPersona& t, CampoPersona campo, const QString& nombres,
                             const QString& paterno, const QString& materno, const QString& identidad) {
  const QString nom = t.Columna(QStringLiteral("Nom"));
  const QString ape = t.Columna(QStringLiteral("Ape"));
  const QString apm = t.Columna(QStringLiteral("Apm"));
  const QString ide = t.Columna(QStringLiteral("Ide"));
  // A Null part shows as nothing, as the names are read everywhere.
  const QString columnas = QStringLiteral(
                               "IFNULL(%1, '') || ', ' || IFNULL(%2, '') || ' ' || IFNULL(%3, '') || ', ' || "
                               "IFNULL(%4, '')")
                               .arg(nom, ape, apm, ide);
  QList<CondicionSql> condiciones;
  // Each field keeps the fields to its left only by their first letter: typing MAM as the maternal
  // surname after JUAN PEREZ filters names starting with J, surnames starting with P and maternal
  // surnames starting with MAM.
  switch (campo) {
    case CampoPersona::Nombres:
      condiciones << Prefijo(nom, nombres);
      break;
    case CampoPersona::Paterno:
      condiciones << PrimeraLetra(nom, nombres) << Prefijo(ape, paterno);
      break;
    case CampoPersona::Materno:
      condiciones << PrimeraLetra(nom, nombres) << PrimeraLetra(ape, paterno) << Prefijo(apm, materno);
      break;
    case CampoPersona::Identidad:
      condiciones << Prefijo(ide, identidad);
      break;
  }
  CargarSimilares(grilla, columnas, t.tabla + QStringLiteral(" AS a"), condiciones, 1);
}

bool ExisteIdentidadPersona(const TablaPersona& t, const QString& identidad, const QString& departamento, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // Both columns are compared exactly and no key is excluded, so a stored person's own row also
  // answers true.
  return ValorSql(
             QStringLiteral("SELECT 1 FROM %1 AS a WHERE a.%2Ide = ? AND a.DepCod = ? LIMIT 1").arg(t.tabla, t.prefijo),
             {identidad, departamento})
      .isValid();
}

long long GuardarPersona(const TablaPersona& t, const DatosPersona& d, long long id) {
  const QString p = t.prefijo;
  Transaccion transaccion;
  CamposSql campos{{p + QStringLiteral("Nom"), d.nombres},
                   {p + QStringLiteral("Ape"), d.paterno},
                   {p + QStringLiteral("Apm"), d.materno},
                   {p + QStringLiteral("Ide"), d.identidad},
                   {QStringLiteral("DepCod"), d.departamento},
                   {p + QStringLiteral("Cel"), d.celular},
                   {p + QStringLiteral("Cor"), d.correo},
                   {QStringLiteral("PrfId"), d.profesion},
                   {QStringLiteral("CarId"), d.cargo},
                   {p + QStringLiteral("Sts"), d.estado},
                   {p + QStringLiteral("Act"), 1}};
  if (id == 0) {
    id = SiguienteClave(QStringLiteral("SELECT MAX(a.%1Id) FROM %2 AS a").arg(p, t.tabla));
    campos.prepend({p + QStringLiteral("Id"), id});
    InsertarFila(t.tabla, campos);
  } else {
    // A rewrite sets every column, Act included, back to 1, so saving an inactive person makes it
    // active again.
    ActualizarFilas(t.tabla, campos, p + QStringLiteral("Id = ?"), {id});
  }
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return id;
}
