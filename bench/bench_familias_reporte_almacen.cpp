// Times the balance, lot, inventory, cost, useful-life, availability and
// party reports of the stock report window on the large generated facility
// (1,500 supplies, 4,000 lots, 1,000,000 ledger rows, with 200 suppliers,
// 100 receivers and 300 representatives named on the document headers),
// each beside the bare SQLite statement of the same rows, measured in
// alternation with it in the same run, and within 3 times it:
// "AlmRepSdo" under 500 ms; its recomputation by source over every row
// (1,500) under 1 s; "AlmRepLot" first 50 lines under 100 ms and a
// lot-number search under 200 ms; "AlmRepInv" at the last date under 1 s
// (the lots' stock flags apart, under 500 ms); each cost kind's first load
// under 300 ms; "AlmRepVid" and "AlmRepDis" under 1 s (their bare figure
// steps the consumption statement too); each party quantity report under
// 500 ms. Each of those fixed goals, on a machine where the bare statement
// alone takes longer, is a fifth more than it (ObjetivoSobreBase).
//
// Usage: bench_familias_reporte_almacen [movimientos]

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "ReferenciasAlmacen.h"
#include "almacen/FamiliasReporteAlmacen.h"
#include "almacen/ReportesSaldos.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace almacen;

namespace {

// The parties: suppliers, receivers and representatives on every receipt,
// positive and negative adjustment header.
void Partes() {
  Transaccion t;
  for (int i = 1; i <= 200; ++i)
    InsertarFila("TblProveedores", {{"ProId", i},
                                    {"ProNom", QString("PROVEEDOR %1").arg(i)},
                                    {"ProDir", "CALLE"},
                                    {"ProSts", i % 5 ? 1 : 0},
                                    {"ProAct", 1}});
  for (int i = 1; i <= 100; ++i)
    InsertarFila("TblReceptores",
                 {{"RecId", i}, {"RecNom", QString("RECEPTOR %1").arg(i)}, {"RecSts", 1}, {"RecAct", 1}});
  for (int i = 1; i <= 300; ++i)
    InsertarFila("TblRepresentantes", {{"RepId", 2000 + i},
                                       {"RepNom", QString("NOMBRE %1").arg(i % 50)},
                                       {"RepApe", "APELLIDO"},
                                       {"RepApm", "MATERNO"},
                                       {"RepSts", 1},
                                       {"RepAct", 1}});
  EjecutarSql("UPDATE TblEntradas SET ProId = EntId % 200 + 1, RepId = 2001 + EntId % 300");
  EjecutarSql("UPDATE TblPositivos SET ProId = PosId % 200 + 1, RepId = 2001 + PosId % 300");
  EjecutarSql("UPDATE TblNegativos SET RecId = NegId % 100 + 1, RepId = 2001 + NegId % 300");
  t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
  QTemporaryDir carpeta;
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  if (!bench::GenerarEnBase(p)) return 2;
  Partes();
  GestionActual = p.ultimoAnio;
  respuestas::Activar();

  std::vector<bench::Resultado> resultados;
  int fuera = 0;
  Grilla grilla;
  // The family's layout and load, against its bare statement.
  // The reports that show each supply's consumption read it beside their
  // rows: their bare figure steps both statements.
  const auto medir = [&](const QString& nombre, const FamiliaReporte& familia, EstadoReporteAlmacen estado,
                         const BusquedaReporte* b, double objetivo, bool conConsumos = false) {
    ConsultaReporte consulta;
    const bench::Par par = bench::MedirEnPareja(
        nombre, 3, objetivo,
        [&](int) {
          bench::CargarTodo();
          TitularReporte(grilla, familia, estado);
          consulta = LlenarReporte(grilla, familia, estado, b);
        },
        nombre + " SQL",
        [&](int) {
          bench::PasosConsulta(consulta);
          if (conConsumos) bench::PasosConsulta(bench::kConsumosCpt);
        });
    const bench::Resultado& r = par.figura;
    const bench::Resultado& sql = par.base;
    resultados.push_back(bench::ConBaseYObjetivo(par));
    if (!bench::Cifra(nombre + QStringLiteral(" / SQL (veces)"), r.medianaMs / std::max(sql.medianaMs, 0.001), 3, "x"))
      ++fuera;
  };

  EstadoReporteAlmacen estado;
  estado.gestion = p.ultimoAnio;
  medir("AlmRepSdo", FamiliaSaldos(), estado, nullptr, 500);
  resultados.push_back(
      bench::Medir("AlmRepSdo por fuente (1.500 filas)", 3, 1000, [&](int) { RecalcularSaldosFuente(grilla, 1, 0); }));
  medir("AlmRepLot 50 líneas", FamiliaLotes(), estado, nullptr, 100);
  BusquedaReporte lote;
  lote.columna = QStringLiteral("Nº de Lote");
  // The start of a lot number as the generator writes them: the ten lots
  // L000120 to L000129.
  lote.texto = QStringLiteral("L00012");
  medir("AlmRepLot por lote", FamiliaLotes(), estado, &lote, 200);
  resultados.push_back(bench::Medir("ActualizarEstadoLotes", 3, 500, [&](int) {
    Transaccion t;
    ActualizarEstadoLotes();
    t.Confirmar();
  }));
  EstadoReporteAlmacen inventario = estado;
  inventario.inicio = PrepararInventario();
  medir("AlmRepInv última fecha", FamiliaInventarioFisico(), inventario, nullptr, 1000);
  medir("AlmRepCos Lote", FamiliaCostoLote(), estado, nullptr, 300);
  medir("AlmRepCos Promedio", FamiliaCostoPromedio(), estado, nullptr, 300);
  medir("AlmRepCos Valorizado", FamiliaCostoValorizado(), estado, nullptr, 300);
  medir("AlmRepCos Venta", FamiliaCostoVenta(), estado, nullptr, 300);
  medir("AlmRepVid", FamiliaVidaUtil(), estado, nullptr, 1000, true);
  medir("AlmRepDis", FamiliaDisponibilidad(), estado, nullptr, 1000, true);
  medir("AlmRepPro Entradas", FamiliaProveedoresEntradas(), estado, nullptr, 500);
  medir("AlmRepPro Positivos", FamiliaProveedoresPositivos(), estado, nullptr, 500);
  medir("AlmRepRec Negativos", FamiliaReceptoresNegativos(), estado, nullptr, 500);
  medir("AlmRepRep Entradas", FamiliaRepresentantesEntradas(), estado, nullptr, 500);
  medir("AlmRepRep Positivos", FamiliaRepresentantesPositivos(), estado, nullptr, 500);
  medir("AlmRepRep Negativos", FamiliaRepresentantesNegativos(), estado, nullptr, 500);
  CerrarConexion();
  const int salida = bench::InformarResultados(resultados, 40, fuera);
  return bench::CuadrosSinRespuesta() ? 1 : salida;
}
