// Times the programming of needs on a large generated facility (1,500
// supplies, six programmes, the quarterly orders and programme orders of
// three years, the ledger of 1,000,000 rows by default).
//
// Measured, as the programming window runs them without its progress
// pauses: "&Generar" over the 1,500 supplies (list, average lot cost, the
// twelve months, average and total) for all sources and for one programme,
// each under 2 s; the save of 1,500 programmed lines under 300 ms; and the
// report's load of those lines and a search by name, each under 200 ms.
// Exit status 1 when a target is missed.
//
// Usage: bench_programacion [movimientos]

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "programacion/Programacion.h"

namespace pg = programacion;

namespace {

// The generation as "&Generar" runs it, for the period "julio - junio" of
// the working year (its months in two years).
void Generar(Grilla& g, int fuente, int programa, int anio) {
  g.SetRows(1);
  g.SetCols(pg::kColumnasProgramacion);
  pg::CargarListaSuministros(g, false);
  pg::CargarCostoPromedio(*g.Modelo());
  for (int mes = 1; mes <= 12; ++mes)
    pg::CargarConsumoMensual(*g.Modelo(), pg::MesDelPeriodo(6, anio, mes), fuente, programa, pg::kColMes1 + mes - 1);
  pg::CalcularConsumoPromedio(*g.Modelo());
  pg::CalcularConsumoTotal(*g.Modelo());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  plataforma::respuestas::Activar();

  std::vector<bench::Resultado> r;
  int filas = 0, halladas = 0, cargadas = 0;
  try {
    Grilla g;
    r.push_back(bench::Medir(QStringLiteral("Generar 1.500 (programa)"), 3, 2000,
                             [&](int) { Generar(g, pg::kFuenteP, 1, p.ultimoAnio); }));
    // All sources last: the lines saved below are every supply with consumption.
    r.push_back(bench::Medir(QStringLiteral("Generar 1.500 (TODAS)"), 3, 2000,
                             [&](int) { Generar(g, pg::kFuenteTodas, 0, p.ultimoAnio); }));
    filas = g.Rows() - 1;
    for (int f = 1; f < g.Rows(); ++f) pg::AplicarIncremento(*g.Modelo(), f, QStringLiteral("10 %"), 10);
    const QString programados = QStringLiteral("%1/%1").arg(filas);
    r.push_back(bench::Medir(QStringLiteral("Guardar 1.500 líneas"), 5, 300, [&](int i) {
      pg::CabeceraProgramacion c{
          i + 1, 2, 1, QStringLiteral("julio - junio, 2025"), programados, QString(), QDate::currentDate()};
      pg::GuardarProgramacion(c, *g.Modelo());
    }));
    Grilla rep;
    rep.SetCols(26);
    const QString nombre = g.TextMatrix(1, pg::kColSuministro).left(3);
    r.push_back(bench::Medir(QStringLiteral("Reporte: cargar 1.500 líneas"), 7, 200, [&](int) {
      rep.SetRows(1);
      const auto q = pg::ConsultaLineasProgramacion(1, pg::BusquedaReporte::Ninguna, {}, {}, {}, {}, false);
      CargarGrilla(rep, q.sql, 23, QString(), true, q.valores);
      cargadas = rep.Rows() - 1;
    }));
    r.push_back(bench::Medir(QStringLiteral("Reporte: buscar por nombre"), 7, 200, [&](int) {
      rep.SetRows(1);
      const auto q = pg::ConsultaLineasProgramacion(1, pg::BusquedaReporte::Suministro, {}, nombre, {}, {}, false);
      CargarGrilla(rep, q.sql, 23, QString(), true, q.valores);
    }));
    halladas = rep.Rows() - 1;
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  std::printf("suministros generados: %d, líneas del reporte: %d, halladas por nombre: %d\n", filas, cargadas,
              halladas);
  const int estado = bench::InformarResultados(r, 34);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
