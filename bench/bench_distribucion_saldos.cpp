// Times the kits' reports on a large generated facility (1,500 supplies,
// 30 kits, 60,000 kit-ledger rows over three years): the balances at a date
// of the kits' balances report (all kits, and one kit), and the loads of the
// distribution viewer (a distribution to a kit by lot, a discharge of a
// kit's internal consumption, a fixed-balance list of 200 lines), each
// statement built as the windows build it and loaded into a grid as they
// load it. Targets: the balances under 300 ms, each viewer load under
// 100 ms. The balances over all kits are checked against those the
// generator wrote. Exit status 1 when a target is missed or an answer is
// wrong.
//
// Usage: bench_distribucion_saldos [movimientos [carpeta]]
//   movimientos  lot-ledger rows to generate (default 200000)
//   carpeta      keep the generated database there (bdTalvoDis.db)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "MedicionObjetivos.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/DetalleDistribucion.h"
#include "distribucion/SaldosBotiquin.h"
#include "plataforma/Grilla.h"

namespace {

struct Resultado {
  QString nombre;
  double medianaMs;
  double maximoMs;
  double objetivoMs;
};

std::vector<Resultado> resultados;
int errores = 0;

void Medir(const QString& nombre, int veces, double objetivoMs, const std::function<void()>& llamada) {
  llamada();  // warm-up
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < bench::Veces(veces); ++i) {
    t.start();
    llamada();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  resultados.push_back({nombre, tiempos[tiempos.size() / 2], tiempos.back(), objetivoMs});
}

void Cargar(Grilla& grilla, const QString& sql, const QVariantList& valores, int columnas) {
  grilla.SetRows(1);
  grilla.SetCols(columnas);
  grilla.SetFixedRows(1);
  CargarGrilla(grilla, sql, columnas, QString(), false, valores);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
  QTemporaryDir temporal;
  const QString carpeta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporal.path();
  if (argc > 2) {
    QDir().mkpath(carpeta);
    QFile::remove(carpeta + QStringLiteral("/bdTalvoDis.db"));
  }
  qputenv("TALVO_CARPETA", carpeta.toUtf8());
  if (!AbrirBaseLocal()) return 2;
  bench::EstablecimientoGenerado g;
  try {
    if (!bench::GenerarEnBase(p, &g)) return 2;
    // A fixed-balance list of 200 lines for the viewer's fixed layout.
    Transaccion t;
    for (int s = 1; s <= 200; ++s)
      InsertarFila(QStringLiteral("TblDistribucion"), {{QStringLiteral("DisId"), 1},
                                                       {QStringLiteral("SelId"), s},
                                                       {QStringLiteral("DisCan"), s % 50 + 1},
                                                       {QStringLiteral("DisCos"), QStringLiteral("1.25")}});
    t.Confirmar();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Generación fallida: %s\n", e.what());
    return 2;
  }
  CerrarConexion();
  if (!AbrirBaseLocal()) return 2;

  std::printf("Establecimiento: %d suministros, %d botiquines, %d filas del kárdex de botiquines\n", p.suministros,
              p.botiquines, p.movimientosBotiquin);
  Grilla grilla;
  try {
    const QDate fecha(p.ultimoAnio, 12, 31);
    // All kits: the first load, checked against the generator's balances.
    const distribucion::ConsultaSaldos todos = distribucion::ArmarConsultaSaldos(nullptr, fecha);
    Medir(QStringLiteral("Saldos a la fecha, todos los botiquines"), 15, 300,
          [&] { Cargar(grilla, todos.sql, todos.valores, 6); });
    for (int f = 1; f < grilla.Rows(); ++f) {
      const int s = grilla.TextMatrix(f, 0).toInt();
      if (s <= 0 || s >= g.saldoBotiquinesSuministro.size() ||
          grilla.TextMatrix(f, 5).toLongLong() != g.saldoBotiquinesSuministro[s]) {
        ++errores;
        std::fprintf(stderr, "ERROR: saldo del suministro %d: %s\n", s, qPrintable(grilla.TextMatrix(f, 5)));
        break;
      }
    }
    distribucion::BusquedaSaldos b;
    b.columna = distribucion::kColumnaBotiquin;
    b.botiquin = 7;
    const distribucion::ConsultaSaldos uno = distribucion::ArmarConsultaSaldos(&b, fecha);
    Medir(QStringLiteral("Saldos a la fecha, un botiquín"), 15, 300, [&] { Cargar(grilla, uno.sql, uno.valores, 6); });
    b.columna = QStringLiteral("Saldo mayor a:");
    b.texto = QStringLiteral("10");
    const distribucion::ConsultaSaldos mayor = distribucion::ArmarConsultaSaldos(&b, fecha.addMonths(-6));
    Medir(QStringLiteral("Saldos a otra fecha, saldo mayor a 10"), 15, 300,
          [&] { Cargar(grilla, mayor.sql, mayor.valores, 6); });

    // The viewer: the largest distribution and discharge of the ledger.
    const long long bot =
        ValorSql(QStringLiteral("SELECT BotId FROM TblMovimientoBot WHERE BotId > 0 GROUP BY BotId ORDER BY COUNT(*) "
                                "DESC LIMIT 1"))
            .toLongLong();
    const long long sal =
        ValorSql(QStringLiteral("SELECT SalId FROM TblMovimientoBot WHERE SalId > 0 GROUP BY SalId ORDER BY COUNT(*) "
                                "DESC LIMIT 1"))
            .toLongLong();
    const struct {
      const char* nombre;
      distribucion::ClaseDistribucion clase;
      long long id;
      int columnas;
    } cargas[] = {{"Visor, distribución por lote", distribucion::ClaseDistribucion::Variable, bot, 9},
                  {"Visor, consumo interno", distribucion::ClaseDistribucion::Fraccionables, sal, 9},
                  {"Visor, saldo fijo (200 líneas)", distribucion::ClaseDistribucion::Fija, 1, 7}};
    for (const auto& c : cargas) {
      const distribucion::ConsultaDetalle d = distribucion::ArmarDetalle(c.clase, c.id, nullptr);
      Medir(QString::fromUtf8(c.nombre), 30, 100, [&] { Cargar(grilla, d.sql, d.valores, c.columnas); });
      if (grilla.Rows() < 2) {
        ++errores;
        std::fprintf(stderr, "ERROR: %s sin líneas\n", c.nombre);
      }
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.Descripcion()), qPrintable(e.sql));
    return 2;
  }
  CerrarConexion();

  int fuera = 0;
  std::printf("%-44s %10s %10s %10s\n", "consulta", "mediana", "máximo", "objetivo");
  for (const Resultado& r : resultados) {
    const bool ok = bench::Cifra(r.nombre, r.medianaMs, r.objetivoMs);
    if (!ok) ++fuera;
    std::printf("%-44s %7.1f ms %7.1f ms %7.0f ms %s\n", qPrintable(r.nombre), r.medianaMs, r.maximoMs, r.objetivoMs,
                ok ? "" : "  FUERA DEL OBJETIVO");
  }
  std::printf("\n%d respuestas incorrectas, %d consultas fuera del objetivo\n", errores, fuera);
  return errores == 0 && fuera == 0 ? 0 : 1;
}
