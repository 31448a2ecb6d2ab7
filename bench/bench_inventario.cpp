// Times the list of counted lots of the initial inventory window (VfxIni) on
// a large generated facility (1,500 supplies, 4,000 lots, 1,000,000 ledger
// rows): every supply counted in two lot rows, the counts recorded after the
// whole ledger (the worst case for the list, which shows the rows of the
// lowest keys). Measured as the window runs them, on the open connection,
// into the grid: the first load (the first 50 rows) and a search by the
// supply's name.
//
// The figure is the median time over many runs; the target is 100 ms each.
// Exit status 1 when a target is missed or a load returns the wrong rows.
//
// Usage: bench_inventario [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "almacen/InventarioInicial.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

constexpr int kRepeticiones = 30;
constexpr double kObjetivoMs = 100.0;
constexpr int kColumnas = 11;

double Mediana(const std::function<void()>& accion) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < kRepeticiones; ++i) {
    t.start();
    accion();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  CerrarConexion();
  if (!AbrirBaseLocal()) return 2;

  int errores = 0;
  try {
    // Two counted lot rows per supply, after the generated ledger.
    {
      Transaccion t;
      long long movId = ValorSql(QStringLiteral("SELECT IFNULL(Max(MovId), 0) FROM TblMovimiento")).toLongLong();
      for (int s = 1; s <= p.suministros; ++s) {
        const QVector<int>& lotes = g.lotesDeSuministro[s];
        for (int k = 0; k < 2; ++k) {
          EjecutarSql(QStringLiteral("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, "
                                     "SalId, NegId, MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, "
                                     "MovRec, MovFch, UsuId) VALUES (?, 20, ?, 1, 0, 0, 1, 0, 0, 0, 10, 0, 0, ?, "
                                     "'1.5', '15', ?, 0, '2023-01-02', 1)"),
                      {++movId, s, 10 * (k + 1), lotes.isEmpty() ? 0 : lotes.at(k % lotes.size())});
        }
      }
      t.Confirmar();
    }
    Grilla grilla;
    const auto cargar = [&](bool buscar, int columna, const QString& t1) {
      grilla.SetRows(1);
      grilla.SetCols(kColumnas);
      const ConsultaInventarios c = SqlInventarios(buscar, columna, QString(), t1, QString(), QString(), false);
      CargarGrilla(grilla, c.sql, kColumnas, QString(), false, c.valores);
    };
    const double primera = Mediana([&] { cargar(false, 0, QString()); });
    if (grilla.Rows() != 51) {
      ++errores;
      std::fprintf(stderr, "ERROR: la primera carga dio %d filas\n", grilla.Rows() - 1);
    }
    const QString nombre =
        ValorSql(QStringLiteral("SELECT substr(SelNom, 1, 4) FROM TblSeleccion WHERE SelId = 7")).toString();
    const double busqueda = Mediana([&] { cargar(true, int(ColumnaInventario::Suministro), nombre); });
    if (grilla.Rows() < 3) {
      ++errores;
      std::fprintf(stderr, "ERROR: la búsqueda dio %d filas\n", grilla.Rows() - 1);
    }
    std::printf("%-40s %8.1f ms (objetivo %.0f)\n", "primera carga de VfxIni", primera, kObjetivoMs);
    std::printf("%-40s %8.1f ms (objetivo %.0f)  %d filas\n", "búsqueda por suministro", busqueda, kObjetivoMs,
                grilla.Rows() - 1);
    if (primera > kObjetivoMs || busqueda > kObjetivoMs) ++errores;
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.DetalleTecnico()));
    ++errores;
  }
  CerrarConexion();
  return errores == 0 ? 0 : 1;
}
