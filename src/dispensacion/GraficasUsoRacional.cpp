#include "dispensacion/GraficasUsoRacional.h"

#include <QHash>
#include <QPair>
#include <QSqlQuery>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace uso {

namespace {

// One kind of chart: services or diagnoses.
struct Clase {
  const char* nombre;             // "Servicios", "Diagnósticos"
  int fuente;                     // the source of the first row
  const QString* financiamiento;  // its name
  int tipoPrograma;               // the programmes' type of the following rows
  const char* tabla;              // the items, their key and active flag
  const char* clave;
  const char* activo;
  const char* lineas;  // the documents' lines that use them
};

const Clase kServicios{"Servicios", 1, &FinanciamientoS, 3, "TblPrestacion", "PreId", "PreAct", "TblRelSalPre"};
const Clase kDiagnosticos{"Diagnósticos", 3, &FinanciamientoV, 2, "TblDiagnosticos", "DiaId", "DiaAct", "TblRelSalDia"};

// Selected (active) items of each source and programme, and those of them
// that appear in at least one document line, read in one grouped statement
// for the whole chart. An item no longer active is counted in neither, so
// the used count stays a part of the selected one.
using Cuentas = QHash<QPair<int, int>, QPair<int, int>>;
Cuentas ContarPorFuentePrograma(const Clase& clase) {
  Cuentas cuentas;
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.FinId, a.PrgId, COUNT(DISTINCT a.%2), "
                     "COUNT(DISTINCT CASE WHEN EXISTS (SELECT 1 FROM %4 AS b WHERE b.%2 = a.%2) THEN a.%2 END) "
                     "FROM %1 AS a WHERE a.%3 = 1 GROUP BY a.FinId, a.PrgId")
          .arg(QLatin1String(clase.tabla), QLatin1String(clase.clave), QLatin1String(clase.activo),
               QLatin1String(clase.lineas)));
  while (q.next()) cuentas.insert({q.value(0).toInt(), q.value(1).toInt()}, {q.value(2).toInt(), q.value(3).toInt()});
  return cuentas;
}

void AgregarFila(Grilla& grilla, const Clase& clase, const Cuentas& cuentas, const QString& etiqueta, int fuente,
                 int programa) {
  const auto [seleccionados, utilizados] = cuentas.value({fuente, programa});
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
  TitularGrilla(
      grilla, 5,
      {QStringLiteral("Nro"), QStringLiteral("Fuente de Reposición"), nombre + QStringLiteral(" Seleccionados"),
       nombre + QStringLiteral(" Utilizados"), nombre + QStringLiteral(" NO Utilizados")});
  DimensionarGrilla(grilla, 5, {0, 7250, 2500, 2500, 2500});
  const Cuentas cuentas = ContarPorFuentePrograma(clase);
  AgregarFila(grilla, clase, cuentas, *clase.financiamiento, clase.fuente, 0);
  QList<QPair<int, QString>> programas;
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.PrgId, a.PrgSgs FROM TblProgramas AS a "
                                           "WHERE a.PrgId > 0 AND a.PrgAct = 1 AND a.PrgTip = ? ORDER BY a.PrgId"),
                            {clase.tipoPrograma});
  while (q.next()) programas.append({q.value(0).toInt(), q.value(1).toString()});
  for (const auto& [id, sigla] : programas)
    AgregarFila(grilla, clase, cuentas, FinanciamientoP + QStringLiteral(" (") + sigla + QLatin1Char(')'), 2, id);
}

}  // namespace

void CargarUsoServicios(Grilla& grilla) { Cargar(grilla, kServicios); }
void CargarUsoDiagnosticos(Grilla& grilla) { Cargar(grilla, kDiagnosticos); }

}  // namespace uso
