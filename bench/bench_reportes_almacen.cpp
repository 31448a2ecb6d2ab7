// Times the stock report window on a large generated facility (1,500
// supplies, 4,000 lots, 1,000,000 ledger rows over three years, about
// 333,000 in the working year, an opening inventory of 4,000 lots and the
// document headers): "&Nuevo" of every report key whose family is built
// (every cost kind and variant of the keys that ask one), to a filled grid
// (the row questions answered Yes), beside the bare SQLite statement of the
// same rows stepped to its end, in the same run and in alternation with it
// (for the useful-life and availability reports, with the consumption
// statement they read beside their rows); each within 3 times its bare
// figure (a bare figure under 20 ms counted as 20 ms: VecesSobreBase). Also: "AlmRepIni" under 300 ms; each
// month report, one source and all, under 1 s (those two goals, on a
// machine where the bare statement alone takes longer, a fifth more than
// it: ObjetivoSobreBase); a period report's first 2,000 lines (the question
// answered No) under 200 ms, or 3 times the same statement's first rows on
// a machine where those take longer than a third of it, the two timed in
// alternation.
//
// Usage: bench_reportes_almacen [movimientos]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "ReferenciasAlmacen.h"
#include "almacen/FrmAlmRe1.h"
#include "almacen/ReportesAlmacen.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

// A period report's first lines, the row question answered No: under
// kObjetivoPrimeras, or within kFactorPrimeras times its floor where that
// floor alone takes longer than a third of it. The window's first load
// stops at the first row question, once the 2,001st row is read.
constexpr double kObjetivoPrimeras = 200;
constexpr double kFactorPrimeras = 3;
constexpr int kPrimerasFilas = 2001;

// One "&Nuevo" of the key on a new window, the source chosen by its item
// (or, for a key that asks a cost kind or variant, `opcion` chosen in its
// menu); the row questions answered `si`. Only the click is timed (the
// window is made and deleted outside it): its time in ms. The statement it
// ran is left in `consulta`.
double ClicNuevo(const QString& clave, int fuente, bool si, almacen::ConsultaReporte* consulta, const QString& opcion,
                 std::optional<almacen::PartesReporte>* partes = nullptr) {
  const almacen::ClaveReporteAlmacen* c = almacen::BuscarClaveReporte(clave);
  OpcionActual = clave;
  auto* v = new FrmAlmRe1;
  bench::LimpiarRespuestas();
  for (int k = 0; k < 4; ++k) si ? respuestas::Si() : respuestas::No();
  if (fuente > 0) respuestasMenu::Elegir(QStringLiteral("MnuFueFu%1").arg(fuente));
  // The menu's items are named after the menu and the option's first
  // three letters ("MnuCosLot", "MnuProEnt").
  if (!opcion.isEmpty()) respuestasMenu::Elegir(c->menu + opcion.left(3));
  const double ms = bench::Cronometrar([&] { v->CmdNuevo->click(); });
  if (consulta) *consulta = v->ConsultaActual;
  // A family read in parts: the parts its load ran, for its floor.
  if (partes) {
    partes->reset();
    const almacen::FamiliaReporte* f = v->Familia();
    if (f && f->partes && AbrirBaseLocal()) {
      *partes = f->partes(v->Estado, nullptr);
      CerrarConexion();
    }
  }
  delete v;
  return ms;
}

// The bare statement of the rows the window loaded, stepped to its end (with
// the consumption statement for the reports that read it), on a connection
// opened and closed as the window's own.
void Pasos(const QString& clave, const almacen::ConsultaReporte& c) {
  if (!AbrirBaseLocal()) return;
  bench::PasosConsulta(c);
  if (bench::LeeConsumos(clave)) bench::PasosConsulta(bench::kConsumosCpt);
  CerrarConexion();
}

// The rows the window's first load reads, up to the first row question
// (kPrimerasFilas), on a connection opened and closed as the window's own:
// the statement's, or for a family read in parts its parts' statement over
// the parts in turn (the rest's statement once a quarter of them is read,
// as the load switches).
void PrimerosPasos(const almacen::ConsultaReporte& c, const std::optional<almacen::PartesReporte>& partes) {
  if (!AbrirBaseLocal()) return;
  if (!partes) {
    bench::PasosConsulta(c, kPrimerasFilas);
  } else {
    int filas = 0;
    const bool conResto = !partes->resto.sql.isEmpty();
    for (qsizetype parte = 0; filas < kPrimerasFilas && parte < partes->valores.size(); ++parte) {
      if (conResto && parte * 4 >= partes->valores.size()) {
        filas += bench::PasosConsulta({partes->resto.sql, partes->resto.valores(parte)}, kPrimerasFilas - filas);
        break;
      }
      filas += bench::PasosConsulta({partes->sql, partes->valores.at(parte)}, kPrimerasFilas - filas);
    }
  }
  CerrarConexion();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
  p.inventarioInicial = 4000;
  QTemporaryDir carpeta;
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  if (!bench::GenerarEnBase(p)) return 2;
  // The facility's representatives, which the generator leaves out: the
  // representative list has rows to load.
  {
    Transaccion t;
    bench::InsertarRepresentantes(50);
    t.Confirmar();
  }
  CerrarConexion();
  GestionActual = p.ultimoAnio;
  FinanciamientoS = QStringLiteral("S");
  FinanciamientoP = QStringLiteral("P");
  FinanciamientoV = QStringLiteral("V");
  respuestas::Activar();
  respuestasMenu::Activar();

  std::vector<bench::Resultado> resultados;
  int fuera = 0;
  // The window's "&Nuevo" (kept for comparison unless given a goal), with
  // its bare statement as baseline and their ratio against its goal.
  const auto comparar = [&](const QString& nombre, const QString& clave, int fuente, const QString& opcion,
                            double objetivo) {
    almacen::ConsultaReporte consulta;
    const bench::Par par = bench::ResultadosPar(
        nombre, objetivo, nombre,
        bench::Alternar(
            5, [&](int) { return ClicNuevo(clave, fuente, true, &consulta, opcion); },
            [&](int) { return consulta.sql.isEmpty() ? 0.0 : bench::Cronometrar([&] { Pasos(clave, consulta); }); }));
    if (consulta.sql.isEmpty()) {
      std::printf("%s: no report was loaded\n", qPrintable(nombre));
      ++fuera;
      return;
    }
    const bench::Resultado& ventana = par.figura;
    const bench::Resultado& sql = par.base;
    resultados.push_back(bench::ConBaseYObjetivo(par));
    if (!bench::Cifra(nombre + QStringLiteral(" / SQL (veces)"), bench::VecesSobreBase(ventana.medianaMs, sql.medianaMs), 3,
                      "x"))
      ++fuera;
  };

  // A period report's first lines, the row question answered No, against
  // its floor: the same statement's first rows stepped on a connection
  // opened and closed as the window's own, in alternation with it.
  const auto primerasLineas = [&](const QString& clave) {
    const QString nombre = clave + QStringLiteral(" 2.000 líneas");
    almacen::ConsultaReporte consulta;
    std::optional<almacen::PartesReporte> partes;
    const bench::Par par = bench::ResultadosPar(
        nombre, 1e9, nombre,
        bench::Alternar(
            5, [&](int) { return ClicNuevo(clave, 4, false, &consulta, QString(), &partes); },
            [&](int) {
              return consulta.sql.isEmpty() ? 0.0 : bench::Cronometrar([&] { PrimerosPasos(consulta, partes); });
            }));
    if (consulta.sql.isEmpty()) {
      std::printf("%s: no report was loaded\n", qPrintable(nombre));
      ++fuera;
      return;
    }
    bench::Resultado r = par.figura;
    r.objetivoMs = bench::ObjetivoSobreBase(kObjetivoPrimeras, par.base.medianaMs, kFactorPrimeras);
    resultados.push_back(bench::ConBase(r, par.base));
  };

  for (const almacen::ClaveReporteAlmacen& c : almacen::ClavesReporteAlmacen()) {
    const almacen::FamiliaReporte* f = almacen::FamiliaDeReporte(c.clave, c.opciones.value(0).opcion);
    if (!f || !f->Disponible()) continue;
    if (c.pregunta == almacen::PreguntaNuevo::Opcion) {
      // Each cost kind or variant is a report of its own.
      for (const almacen::OpcionNuevo& o : c.opciones) {
        const almacen::FamiliaReporte* fo = almacen::FamiliaDeReporte(c.clave, o.opcion);
        if (fo && fo->Disponible()) comparar(c.clave + QLatin1Char(' ') + o.opcion, c.clave, 0, o.opcion, 1e9);
      }
      continue;
    }
    const bool porFuente = c.pregunta == almacen::PreguntaNuevo::Fuente;
    if (c.clave == QLatin1String("AlmRepIni")) {
      comparar(c.clave, c.clave, porFuente ? 4 : 0, QString(), 300);
    } else if (c.clave.startsWith(QLatin1String("AlmRepGmo")) || c.clave.startsWith(QLatin1String("AlmRepGco"))) {
      comparar(c.clave + QStringLiteral(" TODAS"), c.clave, porFuente ? 4 : 0, QString(), 1000);
      comparar(c.clave + QStringLiteral(" S"), c.clave, 1, QString(), 1000);
    } else {
      comparar(c.clave, c.clave, porFuente ? 4 : 0, QString(), 1e9);
      if (c.clave.startsWith(QLatin1String("AlmRepPmo"))) primerasLineas(c.clave);
    }
  }
  const int estado = bench::InformarResultados(resultados, 36, fuera);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
