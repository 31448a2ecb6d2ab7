// Times the stock document viewers, the expiry report and the storage and
// rational-use charts on a large generated facility (1,500 supplies, 4,000
// lots, 1,000,000 ledger rows over three years, document headers with their
// suppliers and representatives, 20,000 R/R with their service and
// diagnosis lines), each beside the bare SQLite statement that gives the
// same rows:
//   - a 50-line receipt shown in the viewer of saved receipts (FrmAlmRep)
//     and in the movement viewer (FrmOtrMov): under 50 ms;
//   - the expiry report over every active lot: under 300 ms;
//   - each storage chart under 500 ms, each rational-use chart under 300 ms;
//   - each within 3 times its bare statement.
// Exit status 1 when a goal is missed.
//
// Usage: bench_almacen_visores [movimientos]

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "almacen/FrmAlmRep.h"
#include "almacen/FrmOtrMov.h"
#include "almacen/GraficasAlmacen.h"
#include "almacen/ReporteVencimientos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/GraficasUsoRacional.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The 50-line receipt the viewers show (beyond the generated documents).
constexpr int kEntrada = 9000001;
constexpr int kVeces = 15;

// Suppliers and representatives for the generated receipts and positive
// adjustments, and one receipt of 50 lines of 50 lots.
void Documentos(int movimientos) {
  Transaccion t;
  for (int i = 1; i <= 200; ++i)
    InsertarFila("TblProveedores",
                 {{"ProId", i}, {"ProNom", QString("PROVEEDOR %1").arg(i)}, {"ProSts", 1}, {"ProAct", 1}});
  bench::InsertarRepresentantes(300);
  EjecutarSql("UPDATE TblEntradas SET ProId = EntId % 200 + 1, RepId = EntId % 300 + 1");
  EjecutarSql("UPDATE TblPositivos SET ProId = PosId % 200 + 1, RepId = PosId % 300 + 1");
  InsertarFila("TblEntradas", {{"EntId", kEntrada}, {"ProId", 7}, {"RepId", 9}, {"EntDoc", "FAC-50"}, {"ObsId", 0}});
  for (int k = 1; k <= 50; ++k)
    InsertarFila("TblMovimiento", {{"MovId", movimientos + 100000 + k},
                                   {"MvsId", 10},
                                   {"SelId", k * 7},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"EntId", kEntrada},
                                   {"MovEnt", 100},
                                   {"MovCos", "1.25"},
                                   {"MovVal", "125"},
                                   {"LotId", k * 7},
                                   {"MovFch", "2025-06-10"},
                                   {"UsuId", 1}});
  t.Confirmar();
}

// The bare statement stepped to its end; its row count.
int Pasos(const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q(ConexionActiva);
  q.setForwardOnly(true);
  q.prepare(sql);
  for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores.at(i));
  q.exec();
  int filas = 0;
  while (q.next()) ++filas;
  return filas;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
  p.salidas = 20000;
  p.lineasUso = 400;
  QTemporaryDir carpeta;
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  if (!bench::GenerarEnBase(p)) return 2;
  Documentos(p.movimientos);
  CerrarConexion();
  GestionActual = p.ultimoAnio;
  FinanciamientoS = QStringLiteral("S");
  FinanciamientoP = QStringLiteral("P");
  FinanciamientoV = QStringLiteral("V");
  respuestas::Activar();
  plataforma::respuestasMenu::Activar();

  std::vector<bench::Resultado> resultados;
  int fuera = 0;
  // A program figure against its goal and against the bare statement.
  const auto comparar = [&](const QString& nombre, double objetivo, const std::function<void()>& programa,
                            const QString& sql, const QVariantList& valores, bool conexion) {
    programa();  // warm-up
    const bench::Resultado r = bench::Medir(nombre, kVeces, objetivo, [&](int) { programa(); });
    // A viewer opens and closes the connection on every load: so does its
    // bare statement here.
    const auto pasos = [&] {
      if (conexion && !AbrirBaseLocal()) return;
      Pasos(sql, valores);
      if (conexion) CerrarConexion();
    };
    pasos();
    const bench::Resultado s = bench::Medir(nombre + " SQL", kVeces, 1e9, [&](int) { pasos(); });
    resultados.push_back(bench::ConBase(r, s));
    if (!bench::Cifra(nombre + QStringLiteral(" / SQL (veces)"), r.medianaMs / std::max(s.medianaMs, 0.001), 3, "x"))
      ++fuera;
  };

  // The viewers open and close the connection themselves; the bare
  // statement reads the lines with the supplies and lots they show.
  const QString lineas = QStringLiteral(
      "SELECT s.SelCod, s.SelNom, s.SelFof, s.SelCon, l.LotNro, l.LotVto, m.MovEnt, m.MovCos, m.MovVal "
      "FROM TblMovimiento AS m JOIN TblSeleccion AS s ON s.SelId = m.SelId "
      "LEFT JOIN TblLotes AS l ON l.LotId = m.LotId WHERE m.EntId = ? ORDER BY s.SelNom");
  {
    FrmAlmRep rep;
    comparar(
        QStringLiteral("FrmAlmRep entrada de 50 líneas"), 50,
        [&] {
          rep.CargarEntrada(kEntrada, QStringLiteral("FAC-50"), QStringLiteral("S"), QStringLiteral("SP"),
                            QStringLiteral("PROVEEDOR 7"), QStringLiteral("NOMBRE 9 APELLIDO MATERNO"),
                            QStringLiteral("10/06/2025"), 0);
        },
        lineas, {kEntrada}, true);
  }
  {
    FrmOtrMov mov;
    comparar(
        QStringLiteral("FrmOtrMov entrada de 50 líneas"), 50,
        [&] { mov.CargarVentana(QStringLiteral("OtrMovEnt"), kEntrada); }, lineas, {kEntrada}, true);
  }

  if (!AbrirBaseLocal()) return 2;
  Grilla grilla;
  // The expiry report over every lot: expired to 60 months.
  const auto vencimientos = almacen::ArmarConsultaVencimientos(
      almacen::kPosicionVencido, almacen::kUltimoMesVencimiento, false, QDate(p.ultimoAnio, 6, 15));
  if (!vencimientos) return 2;
  comparar(
      QStringLiteral("FrmAlmRepVen todos los lotes activos"), 300,
      [&] {
        grilla.SetRows(1);
        CargarGrillaReporte(grilla, vencimientos->sql, 7, QString(), false, vencimientos->valores);
      },
      vencimientos->sql, vencimientos->valores, false);

  const auto grafica = [&](const QString& nombre, double objetivo, const std::function<void(Grilla&)>& cargar,
                           const QString& sql, const QVariantList& valores = {}) {
    comparar(
        nombre, objetivo,
        [&] {
          grilla.SetRows(1);
          cargar(grilla);
        },
        sql, valores, false);
  };
  const QString anio = QString::number(p.ultimoAnio);
  // The bare statements: the same groups counted without the pivot.
  grafica(QStringLiteral("AlmGra Uso de Suministros"), 500, almacen::CargarUsoSuministros,
          QStringLiteral("SELECT a.SelTip, COUNT(*) FROM TblSeleccion AS a WHERE a.SelAct = 1 AND EXISTS "
                         "(SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId) GROUP BY a.SelTip"));
  grafica(QStringLiteral("AlmGra Tendencia de Uso"), 500,
          [&](Grilla& g) { almacen::CargarTendenciaUso(g, p.ultimoAnio); },
          QStringLiteral("SELECT a.SelTip, c.IMMNro, COUNT(*) FROM TblGestion AS d JOIN TblIMMs AS c ON c.GesId = "
                         "d.GesId JOIN TblIMM AS b ON b.IMMId = c.IMMId JOIN TblSeleccion AS a ON a.SelId = b.SelId "
                         "WHERE d.GesNro = ? GROUP BY a.SelTip, c.IMMNro"),
          {p.ultimoAnio});
  for (const char* campo : {"LotGen", "LotNac"}) {
    grafica(QStringLiteral("AlmGra Lotes ") + QLatin1String(campo), 500,
            [&](Grilla& g) { almacen::CargarLotesGrafica(g, campo, p.ultimoAnio); },
            QStringLiteral("SELECT a.%1, substr(b.MovFch, 6, 2), COUNT(*) FROM TblMovimiento AS b "
                           "JOIN TblMovimientos AS c ON c.MvsId = b.MvsId JOIN TblLotes AS a ON a.LotId = b.LotId "
                           "WHERE b.MovFch >= ? AND b.MovFch < ? AND c.ClaNro < 3 GROUP BY 1, 2")
                .arg(QLatin1String(campo)),
            {anio + QStringLiteral("-01-01"), QString::number(p.ultimoAnio + 1) + QStringLiteral("-01-01")});
  }
  grafica(QStringLiteral("UsoGra Uso de Servicios"), 300, uso::CargarUsoServicios,
          QStringLiteral("SELECT a.FinId, a.PrgId, COUNT(*), SUM(EXISTS (SELECT 1 FROM TblRelSalPre AS b "
                         "WHERE b.PreId = a.PreId)) FROM TblPrestacion AS a WHERE a.PreAct = 1 GROUP BY 1, 2"));
  grafica(QStringLiteral("UsoGra Uso de Diagnósticos"), 300, uso::CargarUsoDiagnosticos,
          QStringLiteral("SELECT a.FinId, a.PrgId, COUNT(*), SUM(EXISTS (SELECT 1 FROM TblRelSalDia AS b "
                         "WHERE b.DiaId = a.DiaId)) FROM TblDiagnosticos AS a WHERE a.DiaAct = 1 GROUP BY 1, 2"));
  CerrarConexion();
  const int estado = bench::InformarResultados(resultados, 44, fuera);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
