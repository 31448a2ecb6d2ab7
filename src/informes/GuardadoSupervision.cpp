/*
 * Reads the pharmacy's responsible dispenser for the logged user and saves a quarter's
 * supervision. CargarResponsableFIM fills the numbered text slots and flags whether every piece is
 * present. GuardarSupervisionTrimestre writes the header under the next SupId, then one answer row
 * for each row of the question grid and of the indicator grid, all under one Transaccion.
 */
#include "informes/GuardadoSupervision.h"

#include <QSqlQuery>

#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/PreguntasSupervision.h"
#include "plataforma/Grilla.h"

namespace cs = columnas_sup;

ResponsableFIM CargarResponsableFIM(long long usuario) {
  ResponsableFIM r;
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT b.DsrId, b.DsrNom, b.DsrApe, b.DsrApm, b.DsrIde, c.DepSgs, e.PrfNom, d.CarNom, "
                     "b.DsrCel, b.DsrCor, c.DepCod IS NOT NULL AND d.CarId IS NOT NULL AND e.PrfId IS NOT NULL "
                     "FROM TblUsuarios AS a INNER JOIN TblDispensadores AS b ON a.DsrId = b.DsrId "
                     "LEFT JOIN TblDepartamentos AS c ON b.DepCod = c.DepCod "
                     "LEFT JOIN TblCargos AS d ON b.CarId = d.CarId "
                     "LEFT JOIN TblProfesiones AS e ON b.PrfId = e.PrfId WHERE a.UsuId = ? LIMIT 1"),
      {usuario});
  // The INNER JOIN to the dispensers means a user without one yields no row, so encontrado and
  // completo stay false.
  if (!q.next()) return r;
  r.encontrado = true;
  r.dsrId = q.value(0).toLongLong();
  bool sinNulos = true;
  // Slot i takes select column i, so slot 5 is the department abbreviation, 6 the profession and 7
  // the post. A Null still sets its slot to empty text but clears sinNulos.
  for (int i = 1; i <= 9; ++i) {
    if (q.value(i).isNull()) sinNulos = false;
    r.textos[i] = q.value(i).toString();
  }
  r.nombre = r.textos[1] + QLatin1Char(' ') + r.textos[2] + QLatin1Char(' ') + r.textos[3];
  // Column 10 is 1 only when the LEFT JOINs found the department, post and profession rows.
  r.completo = sinNulos && q.value(10).toInt() == 1;
  return r;
}

long long GuardarSupervisionTrimestre(int trimestre, const QString& nombreTrimestre, long long dsrId,
                                      const ModeloGrilla& preguntas, const ModeloGrilla& indicadores) {
  Transaccion transaccion;
  const long long gesId = ObtenerUltimoIdGestion();
  ObtenerUltimoId(QStringLiteral("SELECT a.SupId AS Id FROM TblSupervisiones AS a ORDER BY 1 DESC"));
  const long long supId = UltimoId + 1;
  InsertarFila(QStringLiteral("TblSupervisiones"), {{QStringLiteral("SupId"), supId},
                                                    {QStringLiteral("SupNro"), trimestre},
                                                    {QStringLiteral("SupTri"), nombreTrimestre},
                                                    {QStringLiteral("DsrId"), dsrId},
                                                    {QStringLiteral("GesId"), gesId}});
  // RtaId is stored as a number converted from the grid text; text that is not a number becomes 0.
  auto respuesta = [supId](const QString& codigo, const QString& rtaId, const QString& valor) {
    InsertarFila(QStringLiteral("TblSupervision"), {{QStringLiteral("SupId"), supId},
                                                    {QStringLiteral("PtaCod"), codigo},
                                                    {QStringLiteral("RtaId"), rtaId.toLongLong()},
                                                    {QStringLiteral("RtaSup"), valor}});
  };
  // Row 0 of both grids is skipped. Question rows are read through the columnas_sup positions, and
  // indicator rows from columns 0, 1 and 2 as code, answer code and value.
  for (int f = 1; f < preguntas.Filas(); ++f) {
    respuesta(preguntas.Texto(f, cs::kCodigo), preguntas.Texto(f, cs::kRtaId), preguntas.Texto(f, cs::kRtaSup));
  }
  for (int f = 1; f < indicadores.Filas(); ++f) {
    respuesta(indicadores.Texto(f, 0), indicadores.Texto(f, 1), indicadores.Texto(f, 2));
  }
  RegistrarUltimoUso();
  transaccion.Confirmar();
  return supId;
}
