#pragma once
// What the export tests share: the facility and dispenser rows the headers
// print, grids made to measure, and the report file an export left behind.

#include <QDir>
#include <QStringList>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace prueba {

// The live database with a facility ("Centro de Salud San Roque") and the
// user 7, whose dispenser is "Ana Rojas Vaca"; the connection stays open,
// as a report window leaves it for the export.
inline void PrepararEstablecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila(QStringLiteral("TblResponsables"),
               {{"ResId", 0}, {"ResNom", "Luis"}, {"ResApe", "Paz"}, {"ResApm", "Soto"}});
  ActualizarFilas(QStringLiteral("TblAdministrativos"), {{"AdmCla", "Centro de Salud"}, {"AdmEst", "San Roque"}},
                  QStringLiteral("1 = 1"));
  InsertarFila(QStringLiteral("TblDispensadores"),
               {{"DsrId", 5}, {"DsrNom", "Ana"}, {"DsrApe", "Rojas"}, {"DsrApm", "Vaca"}, {"DsrSts", 1}});
  InsertarFila(QStringLiteral("TblUsuarios"), {{"UsuId", 7}, {"UsuNom", "ana"}, {"DsrId", 5}});
  UsuarioActual = 7;
  ClaseEstablecimiento.clear();
  NombreEstablecimiento.clear();
  NombreDispensador.clear();
}

// A grid with a header row of `columnas` titles (" Columna c", with the
// leading blank the titled grids have) and `filas` data rows whose cells
// read "f<row>c<column>".
inline void LlenarGrilla(Grilla& g, int filas, int columnas) {
  g.SetCols(columnas);
  g.SetRows(filas + 1);
  g.SetFixedRows(1);
  for (int c = 0; c < columnas; ++c) {
    g.SetTextMatrix(0, c, QStringLiteral(" Columna %1").arg(c));
    for (int f = 1; f <= filas; ++f) g.SetTextMatrix(f, c, QStringLiteral("f%1c%2").arg(f).arg(c));
  }
}

// The reports written into the application folder's "Reportes".
inline QStringList ReportesEscritos(const apoyo::EntornoPrueba& entorno) {
  QStringList rutas;
  const QDir carpeta(entorno.Ruta(QStringLiteral("Reportes")));
  for (const auto& nombre : carpeta.entryList({QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden)) {
    rutas << carpeta.filePath(nombre);
  }
  return rutas;
}

}  // namespace prueba
