#include "dispensacion/GraficasUsoRacional.h"

#include <QSqlQuery>

#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace uso {

namespace {

// One kind of chart: services or diagnoses.
struct Clase {
  const char* nombre;      // "Servicios", "Diagnósticos"
  int fuente;              // the source of the first row
  const QString* financiamiento;  // its name
  int tipoPrograma;        // the programmes' type of the following rows
  int (*seleccionados)(bool, int, int);
  int (*utilizados)(int, int);
};

const Clase kServicios{"Servicios", 1, &FinanciamientoS, 3, ContarPrestaciones, ContarPrestacionesUtilizadas};
const Clase kDiagnosticos{"Diagnósticos", 3, &FinanciamientoV, 2, ContarDiagnosticos, ContarDiagnosticosUtilizados};

int ContarUtilizados(const char* tabla, const char* clave, const char* activo, const char* lineas, int fuente,
                     int programa) {
  const QString sql = QStringLiteral(
                          "SELECT COUNT(*) FROM %1 AS a WHERE a.%3 = 1 AND a.FinId = ? AND a.PrgId = ? "
                          "AND EXISTS (SELECT 1 FROM %4 AS b WHERE b.%2 = a.%2)")
                          .arg(QLatin1String(tabla), QLatin1String(clave), QLatin1String(activo), QLatin1String(lineas));
  QSqlQuery q = EjecutarSql(sql, {fuente, programa});
  return q.next() ? q.value(0).toInt() : 0;
}

void AgregarFila(Grilla& grilla, const Clase& clase, const QString& etiqueta, int fuente, int programa) {
  const int seleccionados = clase.seleccionados(false, fuente, programa);
  const int utilizados = clase.utilizados(fuente, programa);
  grilla.SetRows(grilla.Rows() + 1);
  const int fila = grilla.Rows() - 1;
  grilla.SetTextMatrix(fila, 0, QStringLiteral("Fila"));
  grilla.SetTextMatrix(fila, 1, QString::fromUtf8(clase.nombre) + QLatin1Char(' ') + etiqueta);
  grilla.SetTextMatrix(fila, 2, QString::number(seleccionados));
  grilla.SetTextMatrix(fila, 3, QString::number(utilizados));
  grilla.SetTextMatrix(fila, 4, QString::number(seleccionados - utilizados));
}

void Cargar(Grilla& grilla, const Clase& clase) {
  const QString nombre = QString::fromUtf8(clase.nombre);
  TitularGrilla(grilla, 5,
                {QStringLiteral("Nro"), QStringLiteral("Fuente de Reposición"), nombre + QStringLiteral(" Seleccionados"),
                 nombre + QStringLiteral(" Utilizados"), nombre + QStringLiteral(" NO Utilizados")});
  DimensionarGrilla(grilla, 5, {0, 7250, 2500, 2500, 2500});
  AgregarFila(grilla, clase, *clase.financiamiento, clase.fuente, 0);
  // Read whole before counting: the counts run on the same connection.
  QList<QPair<int, QString>> programas;
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PrgId, a.PrgSgs FROM TblProgramas AS a "
                                           "WHERE a.PrgId > 0 AND a.PrgAct = 1 AND a.PrgTip = ? ORDER BY a.PrgId"),
                            {clase.tipoPrograma});
  while (q.next()) programas.append({q.value(0).toInt(), q.value(1).toString()});
  for (const auto& [id, sigla] : programas)
    AgregarFila(grilla, clase, FinanciamientoP + QStringLiteral(" (") + sigla + QLatin1Char(')'), 2, id);
}

}  // namespace

int ContarPrestacionesUtilizadas(int fuente, int programa) {
  return ContarUtilizados("TblPrestacion", "PreId", "PreAct", "TblRelSalPre", fuente, programa);
}

int ContarDiagnosticosUtilizados(int fuente, int programa) {
  return ContarUtilizados("TblDiagnosticos", "DiaId", "DiaAct", "TblRelSalDia", fuente, programa);
}

void CargarUsoServicios(Grilla& grilla) { Cargar(grilla, kServicios); }
void CargarUsoDiagnosticos(Grilla& grilla) { Cargar(grilla, kDiagnosticos); }

}  // namespace uso
