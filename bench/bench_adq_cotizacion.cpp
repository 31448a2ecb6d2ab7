// Times the quotation request on a large generated facility (1,500
// supplies, six programmes, the quarterly orders and programme orders of
// three years, the ledger of 1,000,000 rows by default).
//
// Measured, as the request window runs them without its progress pauses:
// "&Generar" of the CPT list (source S and one programme) and of the
// selection list, each under 200 ms; the figures of one supply (costs, both
// balances over the ledger, the four quarters and the 36 months) under
// 50 ms; the save of 1,500 requested lines under 300 ms. Beside them, for
// the load of the day, the bare SQL of the CPT list and of the supply's
// ledger sum. Exit status 1 when a target is missed.
//
// Usage: bench_adq_cotizacion [movimientos]

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "datos/Conexion.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "programacion/Cotizacion.h"

namespace pg = programacion;

namespace {

void Lista(Grilla& g, const std::function<void()>& cargar) {
  g.SetRows(1);
  g.SetCols(pg::kColumnasCotizacion);
  cargar();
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
  GestionActual = p.ultimoAnio;
  NivelMaximoStock = QStringLiteral("4.5");
  plataforma::respuestas::Activar();

  std::vector<bench::Resultado> r;
  int listados = 0, lineas = 0;
  try {
    Grilla g;
    r.push_back(bench::Medir(QStringLiteral("Generar Lista (CPT), fuente S"), 5, 200,
                             [&](int) { Lista(g, [&] { pg::CargarListaCpt(g, pg::kFuenteS, 0, false); }); }));
    const std::size_t listaCpt = r.size() - 1;
    listados = g.Rows() - 1;
    r.push_back(bench::Medir(QStringLiteral("Generar Lista (CPT), programa"), 5, 200,
                             [&](int) { Lista(g, [&] { pg::CargarListaCpt(g, pg::kFuenteP, 1, false); }); }));
    r.push_back(bench::Medir(QStringLiteral("Generar Lista Selección"), 5, 200,
                             [&](int) { Lista(g, [&] { pg::CargarListaSeleccion(g, false); }); }));
    // The bare SQL of the CPT list, read to its end: the list's baseline.
    r[listaCpt] = bench::ConBase(
        r[listaCpt], bench::Medir(QStringLiteral("SQL solo: lista (CPT)"), 5, 1e9, [&](int) {
          QSqlQuery q = EjecutarSql(QStringLiteral(
              "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a "
              "WHERE a.SelId IN (SELECT b.SelId FROM TblCPT AS b) ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon"));
          while (q.next()) {
          }
        }));

    // The figures of one supply, as MostrarDatosSuministro reads them (a
    // different supply each run, so nothing is read twice).
    r.push_back(bench::Medir(QStringLiteral("Datos de un suministro"), 21, 50, [&](int i) {
      const int s = 1 + (i * 71) % p.suministros;
      const QString ref = ObtenerCostoReferencial(s, false);
      const QString pro = ObtenerCostoPromedioLotes(s, false);
      ObtenerSaldoSuministro(s, false);
      const QString saldo = QString::number(ObtenerSaldoInformeAnterior(s, pg::kFuenteS, 0));
      pg::CargarFigurasSuministro(s, pg::kFuenteS, 0, saldo, NivelMaximoStock);
      pg::CostoUnitarioSolicitud(ref, pro);
    }));
    r.back() = bench::ConBase(
        r.back(), bench::Medir(QStringLiteral("SQL solo: suma del libro"), 21, 1e9, [&](int i) {
          const int s = 1 + (i * 71) % p.suministros;
          ValorSql(QStringLiteral("SELECT sum(MovEnt) - sum(MovSal) FROM TblMovimiento WHERE SelId = ?"), {s});
        }));

    // 1,500 lines requested (the CPT list holds every supply).
    Lista(g, [&] { pg::CargarListaCpt(g, pg::kFuenteS, 0, false); });
    for (int f = 1; f < g.Rows(); ++f) {
      g.SetTextMatrix(f, pg::kColCantidad, QString::number(f));
      g.SetTextMatrix(f, pg::kColUnitario, QStringLiteral("2.5"));
    }
    const QString solicitados = QStringLiteral("%1/%1").arg(g.Rows() - 1);
    r.push_back(bench::Medir(QStringLiteral("Guardar 1.500 líneas"), 5, 300, [&](int i) {
      pg::CabeceraCotizacion c{
          i + 1,     pg::kFuenteS,        0, QStringLiteral("Trimestral"), QStringLiteral("Lista (CPT)"), solicitados,
          QString(), QDate::currentDate()};
      pg::GuardarCotizacion(c, *g.Modelo());
    }));
    lineas = ValorSql(QStringLiteral("SELECT count(*) FROM TblCotizacion WHERE CotId = 1")).toInt();
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  std::printf("suministros de la lista (CPT): %d, líneas guardadas: %d\n", listados, lineas);
  const int estado = bench::InformarResultados(r, 36);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
