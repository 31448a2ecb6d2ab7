// Times the monthly movement report (IMM) and the monthly services report
// (REPES) on a large generated facility (1,500 supplies, 1,000,000 ledger
// rows over three years, six programmes, the reports of every month, and
// R/R output documents with their services).
//
// Measured: the generation of June of the working year into its three grids
// (every step, up to the red zero rows), the bare grouped query of June's
// movements by supply and source for comparison, the save of the generated
// report (one transaction), and the generation of a REPES month. Targets: the
// IMM generation under 1 s and within three times the bare query; the save
// under 500 ms; the REPES under 500 ms. Each figure is the median of a few
// runs. Exit status 1 when a target is missed.
//
// Usage: bench_informes [movimientos]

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
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/GeneracionImm.h"
#include "informes/GuardadoImm.h"
#include "informes/MesesInforme.h"
#include "informes/Repes.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

double MedianaMs(int veces, const std::function<void()>& llamada) {
  std::vector<double> tiempos;
  QElapsedTimer t;
  for (int i = 0; i < veces; ++i) {
    t.start();
    llamada();
    tiempos.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() / 2];
}

// Services of source S in the national list and the selection, given by the
// generated output documents (two services per document).
void AgregarServicios(int servicios) {
  Transaccion t;
  for (int i = 1; i <= servicios; ++i) {
    const QString cod = QStringLiteral("B%1").arg(i);
    InsertarFila("TblPrestaciones", {{"PreCod", cod}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", QStringLiteral("SERVICIO %1").arg(i)},
                                     {"PreCos", i % 5 == 0 ? QStringLiteral("0") : QStringLiteral("%1.5").arg(i)}});
    InsertarFila("TblPrestacion", {{"PreId", i}, {"PreCod", cod}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
  }
  EjecutarSql(QStringLiteral("UPDATE TblSalidas SET FinId = 1 WHERE SalId > 0"));
  EjecutarSql(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) "
                             "SELECT SalId, SalId % ? + 1, 1, '2.5' FROM TblSalidas WHERE SalId > 0"),
              {servicios});
  EjecutarSql(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNro, RelCos) "
                             "SELECT SalId, (SalId * 7) % ? + 1, 2, '1' FROM TblSalidas WHERE SalId > 0"),
              {servicios});
  t.Confirmar();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  p.salidas = 200000;

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  GestionActual = p.ultimoAnio;
  const int mes = 6;

  double generacion = 0, consulta = 0, guardado = 0, repes = 0;
  int filas = 0, lineas = 0, servicios = 0;
  try {
    AgregarServicios(300);
    const int veces = 5;
    // The bare grouped query of the month's movements.
    consulta = MedianaMs(veces, [&] {
      QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, a.FinId, SUM(a.MovEnt), SUM(a.MovSal), SUM(a.MovPos), "
                                               "SUM(a.MovNeg) FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ? "
                                               "GROUP BY a.SelId, a.FinId"),
                                {InicioMesSql(mes, GestionActual), InicioMesSiguienteSql(mes, GestionActual)});
      while (q.next()) {
      }
    });
    Grilla imm, prg, imp;
    generacion = MedianaMs(veces, [&] {
      imm::PrepararGrillasImm(imm, prg, imp);
      imm::GeneracionImm(imm, prg, imp, mes).Generar();
    });
    filas = imm.Rows() - 1;
    lineas = imp.Rows() - 1;
    guardado = MedianaMs(1, [&] {
      imm::CorregirDiferenciaKardex(*imm.Modelo());
      imm::GuardarInformeImm(*imm.Modelo(), *prg.Modelo(), *imp.Modelo(), mes, NombreMesInforme(mes), false);
    });
    Grilla rps;
    repes = MedianaMs(veces, [&] {
      LimpiarGrilla(rps, true);
      repes::TitularGrillaRepes(rps);
      repes::CargarServiciosRepes(rps, mes);
      repes::CompletarCostoTotal(rps);
      if (rps.Rows() > 1) repes::AgregarFilaTotalRepes(rps);
    });
    servicios = rps.Rows() - 2;
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  }
  CerrarConexion();

  std::printf("Establecimiento: %d suministros, %d filas del kardex, %d programas, %d salidas\n", p.suministros,
              p.movimientos, p.programas, p.salidas);
  std::printf("IMM de junio: %d filas, %d filas por programa; REPES: %d servicios\n\n", filas, lineas, servicios);
  int fuera = 0;
  auto linea = [&](const char* nombre, double ms, double objetivo) {
    const bool ok = ms < objetivo;
    if (!ok) ++fuera;
    std::printf("%-44s %9.1f ms  objetivo %7.1f ms%s\n", nombre, ms, objetivo, ok ? "" : "  FUERA DEL OBJETIVO");
  };
  std::printf("%-44s %9.1f ms\n", "Consulta agrupada de los movimientos del mes", consulta);
  linea("Generación del IMM (bajo 1 s)", generacion, 1000);
  linea("Generación del IMM (3 × la consulta)", generacion, 3 * consulta);
  linea("Guardado del IMM", guardado, 500);
  linea("Generación del REPES", repes, 500);
  return fuera == 0 ? 0 : 1;
}
