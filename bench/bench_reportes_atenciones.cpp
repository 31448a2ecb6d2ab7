// Times the rational-use reports of grouped attentions (RAA), attentions
// performed (RAR) and transactions (RT) on a large generated facility
// (1,500 supplies, six programmes, 1,000,000 ledger rows, 200,000 R/R of
// the working year with two service lines and one diagnosis line each).
//
// Measured, each as the window runs it (statement composed, grid loaded,
// for RAA the cost adjustment and both counts, for RAR the rows numbered
// and the totals row summed): RAA of the whole year, all
// sources and types; RAR of June, all sources; RT "R/R-Servicios y
// Diagnósticos/PC/DC" of June and "Todos los egresos" of the year. Beside
// each, its bare union query (the same joins and conditions, rows only
// read), measured in alternation with it. Targets: RAA and RAR under 1 s, both RT under 500 ms (on a machine
// where the bare query alone takes longer than that, a fifth more than it:
// ObjetivoSobreBase), and each within three times its bare query. Exit
// status 1 when a target is missed.
//
// Usage: bench_reportes_atenciones

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ReporteRaa.h"
#include "dispensacion/ReporteRar.h"
#include "dispensacion/ReporteTransacciones.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Grilla.h"

namespace {

using dispensacion::TextoConsulta;

// Services of the three sources and the programmes, diagnoses of every
// source, and the lines of every generated output document.
void AgregarLineas(int programas) {
  Transaccion t;
  int id = 0;
  for (int fin = 1; fin <= 3; ++fin) {
    for (int prg = 0; prg <= (fin == 2 ? programas : 0); ++prg) {
      for (int i = 1; i <= 60; ++i) {
        const QString cod = QStringLiteral("B%1").arg(i);
        InsertarFila("TblPrestaciones", {{"PreCod", cod},
                                         {"FinId", fin},
                                         {"PrgId", prg},
                                         {"PreNom", QStringLiteral("SERVICIO %1").arg(i)},
                                         {"PreCos", i % 5 == 0 ? QStringLiteral("0") : QStringLiteral("%1.5").arg(i)},
                                         {"PreSts", 1}});
        InsertarFila("TblPrestacion",
                     {{"PreId", ++id}, {"PreCod", cod}, {"FinId", fin}, {"PrgId", prg}, {"PreAct", 1}});
      }
    }
  }
  for (int i = 1; i <= 400; ++i)
    InsertarFila("TblDiagnosticos", {{"DiaId", i},
                                     {"DiaCod", QStringLiteral("D%1").arg(i)},
                                     {"DiaNom", QStringLiteral("DIAGNOSTICO %1").arg(i)},
                                     {"DiaCos", "12.5"},
                                     {"FinId", 3},
                                     {"PrgId", 0},
                                     {"DiaAct", 1}});
  // Each document's services among those of its own source and programme.
  EjecutarSql(
      QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) "
                     "SELECT a.SalId, c.PreId, 1, 0, 1 + a.SalId % 3, '2.5' FROM TblSalidas AS a, "
                     "TblPrestacion AS c WHERE a.SalId > 0 AND c.FinId = a.FinId AND c.PrgId = a.PrgId "
                     "AND c.PreCod IN ('B' || (a.SalId % 60 + 1), 'B' || ((a.SalId * 7) % 60 + 1))"));
  EjecutarSql(
      QStringLiteral("INSERT INTO TblRelSalDia (SalId, DiaId, RelNue, RelRep, RelNro, RelCos) "
                     "SELECT SalId, SalId % 400 + 1, 1, 0, 1, '1' FROM TblSalidas WHERE SalId > 0"));
  t.Confirmar();
}

Grilla& GrillaDe(Grilla& g, int columnas) {
  LimpiarGrilla(g, true);
  g.SetCols(columnas);
  g.SetRows(1);
  g.SetFixedRows(1);
  return g;
}

// The statement's rows read and dropped: the bare query.
void Leer(const TextoConsulta& q) {
  QSqlQuery c = EjecutarSql(q.sql, q.valores);
  while (c.next()) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.salidas = 200000;
  p.prescriptores = 300;
  // The receipts and negative adjustments the outputs' transactions list.
  QTemporaryDir temporal;
  if (!bench::PrepararBaseGenerada(temporal, p)) return 2;
  GestionActual = p.ultimoAnio;
  const QDate enero(p.ultimoAnio, 1, 1), diciembre(p.ultimoAnio, 12, 31);
  const QDate junio(p.ultimoAnio, 6, 1), finJunio(p.ultimoAnio, 6, 30);

  namespace raa = dispensacion::raa;
  namespace rar = dispensacion::rar;
  namespace rt = dispensacion::rt;
  std::vector<bench::Resultado> resultados;
  int fuera = 0;
  try {
    AgregarLineas(p.programas);
    const int veces = 5;
    Grilla g;

    raa::OpcionesRaa oa{dispensacion::kFuenteTodos, 0, QStringLiteral("TOD"), enero, diciembre};
    const TextoConsulta qa = raa::ConsultaReporte(oa);
    int filasRaa = 0;
    std::vector<bench::Par> pares;
    pares.push_back(bench::MedirEnPareja(
        "RAA del año, todas las fuentes y tipos", veces, 1000,
        [&](int) {
          GrillaDe(g, raa::kColumnas);
          CargarGrilla(g, qa.sql, raa::kColumnas, QString(), false, qa.valores);
          raa::AjustarCostoTotal(g);
          for (const TextoConsulta& c : {raa::ConsultaPacientes(oa), raa::ConsultaAtenciones(oa)})
            ContarRegistrosConsulta(c.sql, c.valores);
          filasRaa = g.Rows() - 1;
        },
        "RAA: consulta sola",
        [&](int) {
          for (const TextoConsulta& c : {qa, raa::ConsultaPacientes(oa), raa::ConsultaAtenciones(oa)}) Leer(c);
        }));

    rar::OpcionesRar orr;
    orr.posicion = dispensacion::kFuenteTodos;
    orr.desde = junio;
    orr.hasta = finJunio;
    orr.anio = p.ultimoAnio;
    const TextoConsulta qr = rar::ConsultaReporte(orr, false);
    int filasRar = 0;
    pares.push_back(bench::MedirEnPareja(
        "RAR de junio, todas las fuentes", veces, 1000,
        [&](int) {
          GrillaDe(g, rar::kColumnas);
          CargarGrilla(g, qr.sql, rar::kColumnas, QString(), false, qr.valores);
          filasRar = g.Rows() - 1;
          // What the window does before showing the rows: their numbers and
          // the totals row (counts as plain sums, costs with two decimals).
          NumerarFilasGrilla(g, rar::kNumero);
          g.AddItem();
          for (int c : {rar::kNuevos, rar::kRepetidos, rar::kNro})
            g.SetTextMatrix(g.Rows() - 1, c, SumarColumnaGrillaTexto(g, c));
          for (int c : {rar::kCostoUnitario, rar::kCostoSuministros})
            g.SetTextMatrix(g.Rows() - 1, c, SumarColumnaGrilla(g, c));
        },
        "RAR: consulta sola", [&](int) { Leer(qr); }));

    const auto transacciones = [&](const QString& tipo, const QString& concepto, const QDate& desde, const QDate& hasta,
                                   int* filas) {
      rt::OpcionesRt o;
      o.tipo = tipo;
      o.concepto = concepto;
      o.posicion = dispensacion::kFuenteTodos;
      o.desde = desde;
      o.hasta = hasta;
      const TextoConsulta q = *rt::ConsultaReporte(o);
      pares.push_back(bench::MedirEnPareja(
          "RT " + concepto, veces, 500,
          [&](int) {
            GrillaDe(g, rt::kColumnas);
            CargarGrilla(g, q.sql, rt::kColumnas, QString(), false, q.valores);
            *filas = g.Rows() - 1;
          },
          "RT: consulta sola", [&](int) { Leer(q); }));
    };
    int filasServicios = 0, filasEgresos = 0;
    transacciones(rt::kIngresos, QStringLiteral("R/R-Servicios y Diagnósticos/PC/DC"), junio, finJunio,
                  &filasServicios);
    transacciones(rt::kEgresos, QStringLiteral("Todos los egresos"), enero, diciembre, &filasEgresos);

    std::printf("RAA: %d filas; RAR: %d filas; RT servicios y diagnósticos: %d filas; RT egresos: %d filas\n\n",
                filasRaa, filasRar, filasServicios, filasEgresos);
    for (const bench::Par& par : pares) {
      resultados.push_back(bench::ConBaseYObjetivo(par));
      const bench::Resultado& r = resultados.back();
      if (!bench::Cifra(r.nombre + QStringLiteral(" / consulta sola"), bench::VecesSobreBase(r.medianaMs, r.baseMs), 3, "x")) ++fuera;
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  }
  CerrarConexion();
  return bench::InformarResultados(resultados, 48, fuera);
}
