// Times the list of counted lots of the initial inventory window (VfxIni) on
// a large generated facility (1,500 supplies, 4,000 lots) at the sizes of
// GeneracionBase.h (1,000,000 ledger rows over three years, 3,000,000 over
// the same years and over nine): every supply counted in two lot rows, the counts recorded after the
// whole ledger (the worst case for the list, which shows the rows of the
// lowest keys). Measured as the window runs them, on the open connection,
// into the grid: the first load (the first 50 rows) and a search by the
// supply's name.
//
// The figure is the median time over many runs; the target is 30 ms each.
// Beside each, the bare SQL: the same statement with its rows read and
// nothing shown. Exit status 1 when a target is missed or a load returns the
// wrong rows.
//
// Usage: bench_inventario [movimientos[/años]]
//   movimientos  one size instead of the three: rows, or rows/years
//                (BENCH_TAMANOS too)

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "almacen/InventarioInicial.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

constexpr int kRepeticiones = 30;
constexpr double kObjetivoMs = 30.0;
constexpr int kColumnas = 11;

double Mediana(const std::function<void()>& accion) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < bench::Veces(kRepeticiones); ++i) {
    t.start();
    accion();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() / 2];
}

// The statement of a load with its rows read, nothing shown.
void LeerConsulta(const ConsultaInventarios& c) {
  QSqlQuery q = EjecutarSql(c.sql, c.valores);
  while (q.next()) {
    for (int i = 0; i < kColumnas; ++i) q.value(i);
  }
}

// One size: generated, then timed. The count of wrong answers and missed
// targets; -1 when it could not run.
int MedirTamano(const bench::Tamano& tamano) {
  bench::ParametrosEstablecimiento p;
  bench::AplicarTamano(p, tamano);
  const QString tam = QStringLiteral(" [") + bench::NombreTamano(tamano) + QStringLiteral("]");
  QTemporaryDir temporal;
  bench::EstablecimientoGenerado g;
  if (!bench::PrepararBaseGenerada(temporal, p, &g)) return -1;
  CerrarConexion();
  if (!AbrirBaseLocal()) return -1;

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
    const auto consulta = [&](bool buscar, int columna, const QString& t1) {
      return SqlInventarios(buscar, columna, QString(), t1, QString(), QString(), false);
    };
    const auto cargar = [&](bool buscar, int columna, const QString& t1) {
      grilla.SetRows(1);
      grilla.SetCols(kColumnas);
      const ConsultaInventarios c = consulta(buscar, columna, t1);
      CargarGrilla(grilla, c.sql, kColumnas, QString(), false, c.valores);
    };
    const double primera = Mediana([&] { cargar(false, 0, QString()); });
    if (grilla.Rows() != 51) {
      ++errores;
      std::fprintf(stderr, "ERROR: la primera carga dio %d filas\n", grilla.Rows() - 1);
    }
    const double primeraSql = Mediana([&] { LeerConsulta(consulta(false, 0, QString())); });
    const QString nombre =
        ValorSql(QStringLiteral("SELECT substr(SelNom, 1, 4) FROM TblSeleccion WHERE SelId = 7")).toString();
    const int columna = int(ColumnaInventario::Suministro);
    const double busqueda = Mediana([&] { cargar(true, columna, nombre); });
    if (grilla.Rows() < 3) {
      ++errores;
      std::fprintf(stderr, "ERROR: la búsqueda dio %d filas\n", grilla.Rows() - 1);
    }
    const double busquedaSql = Mediana([&] { LeerConsulta(consulta(true, columna, nombre)); });
    std::printf("%d filas del kardex: la búsqueda muestra %d filas\n", p.movimientos, grilla.Rows() - 1);
    if (!bench::Cifra("Primera carga de VfxIni" + tam, primera, kObjetivoMs, "ms", primeraSql)) ++errores;
    if (!bench::Cifra("Búsqueda por suministro en VfxIni" + tam, busqueda, kObjetivoMs, "ms", busquedaSql)) ++errores;
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.DetalleTecnico()));
    ++errores;
  }
  CerrarConexion();
  return errores;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<bench::Tamano> tamanos = bench::TamanosPedidos(argc, argv);
  int errores = 0;
  for (const bench::Tamano& tamano : tamanos) {
    const int e = MedirTamano(tamano);
    if (e < 0) return 2;
    errores += e;
  }
  return errores == 0 ? 0 : 1;
}
