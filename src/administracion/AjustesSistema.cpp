/*
 * Writes the facility settings and the rows of TblCobertura, and checks a set of age ranges before
 * it is saved.
 */
#include "administracion/AjustesSistema.h"

#include <QVariantList>

#include "datos/Sql.h"

void GuardarConfiguraciones(const EleccionAjustes& elegidos) {
  // One column at a time keeps the stored value of a blank combo: the
  // statement names only the settings that got a 0 or a 1.
  QString asignaciones;
  QVariantList valores;
  for (int i = 0; i < static_cast<int>(elegidos.size()); ++i) {
    // For example, choices {1, -1, 0, 2, 1} give "AdmCt1 = ?, AdmCt3 = ?, AdmCt5 = ?" with the
    // values 1, 0 and 1.
    if (elegidos[i] != 0 && elegidos[i] != 1) continue;
    if (!asignaciones.isEmpty()) asignaciones += QStringLiteral(", ");
    asignaciones += QStringLiteral("AdmCt%1 = ?").arg(i + 1);
    valores << elegidos[i];
  }
  // When every combo is blank or out of range, no statement runs.
  if (asignaciones.isEmpty()) return;
  // The statement has no WHERE clause, so it sets every row of TblAdministrativos.
  EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET ") + asignaciones, valores);
}

int RangoInvertido(const Cobertura& cobertura) {
  // Only the ranges in use are checked, and never more than kRangosMaximos even when rangos is
  // larger. For example, with rangos 2, desde {0, 18} and hasta {17, 10}, the result is 2.
  for (int i = 0; i < cobertura.rangos && i < kRangosMaximos; ++i) {
    if (cobertura.hasta[i] < cobertura.desde[i]) return i + 1;
  }
  return 0;
}

bool ExisteCobertura(int fuente, int programa) {
  return ValorSql(QStringLiteral("SELECT 1 FROM TblCobertura WHERE FinId = ? AND PrgId = ? LIMIT 1"),
                  {fuente, programa})
      .isValid();
}

void GuardarCobertura(const Cobertura& cobertura) {
  QVariantList valores{cobertura.fuente, cobertura.programa, cobertura.rangos};
  for (int i = 0; i < kRangosMaximos; ++i) {
    // Ranges beyond rangos are stored as 0 and 0 whatever the arrays hold; with rangos 1, Cobd2 to
    // Coba3 are all 0.
    const bool enUso = i < cobertura.rangos;
    valores << (enUso ? cobertura.desde[i] : 0) << (enUso ? cobertura.hasta[i] : 0);
  }
  EjecutarSql(QStringLiteral("INSERT INTO TblCobertura (FinId, PrgId, CobNro, Cobd1, Coba1, Cobd2, Coba2, Cobd3, "
                             "Coba3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              valores);
}

void EliminarCobertura(int fuente, int programa) {
  EjecutarSql(QStringLiteral("DELETE FROM TblCobertura WHERE FinId = ? AND PrgId = ?"), {fuente, programa});
}

QString ConsultaCoberturas() {
  // The joins leave out any coverage row whose source or programme has no matching row in those
  // tables. This is why ExisteCobertura reads TblCobertura itself.
  return QStringLiteral(
      "SELECT a.FinId, a.PrgId, b.FinNom, c.PrgSgs, a.CobNro, a.Cobd1, a.Coba1, a.Cobd2, a.Coba2, a.Cobd3, a.Coba3 "
      "FROM TblCobertura AS a, TblFinanciamiento AS b, TblProgramas AS c "
      "WHERE a.FinId = b.FinId AND a.PrgId = c.PrgId ORDER BY a.FinId, a.PrgId");
}
