// Times the monthly movement report (IMM) and the monthly services report
// (REPES) on a large generated facility (1,500 supplies, six programmes, the
// reports of every month, and R/R output documents with their services) with
// 1,000,000 and with 3,000,000 ledger rows over the same three years.
//
// Measured: the generation of June of the working year into its three grids
// (every step, up to the red zero rows); beside it, the bare SQL over the
// ledger that gives the same figures (June's movements by supply, source and
// programme, and each supply's balance at the end of June, SdoKar); the save
// of the generated report (one transaction), and the generation of a REPES
// month. Targets: the IMM generation under 100 ms at 1M rows, growing less
// than 1.5 times from 1M to 3M, and within three times the bare SQL; the
// save under 500 ms; the REPES under 500 ms. Each figure is the median of a
// few runs. Exit status 1 when a target is missed.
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
#include "MedicionObjetivos.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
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
    InsertarFila("TblPrestaciones", {{"PreCod", cod},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"PreNom", QStringLiteral("SERVICIO %1").arg(i)},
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

// The bare SQL over the ledger that gives the IMM's figures for the month:
// the month's movements by supply and source, by programme and supply, and
// each supply's balance at the month's end.
void ConsultasLibro(int mes) {
  for (const QString& sql :
       {QStringLiteral("SELECT a.SelId, a.FinId, SUM(a.MovEnt), SUM(a.MovSal), SUM(a.MovPos), SUM(a.MovNeg) "
                       "FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ? GROUP BY a.SelId, a.FinId"),
        QStringLiteral("SELECT a.PrgId, a.SelId, SUM(a.MovEnt), SUM(a.MovSal), SUM(a.MovPos), SUM(a.MovNeg) "
                       "FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ? GROUP BY a.PrgId, a.SelId")}) {
    QSqlQuery q = EjecutarSql(sql, {InicioMesSql(mes, GestionActual), InicioMesSiguienteSql(mes, GestionActual)});
    while (q.next()) {
    }
  }
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, ") + SumaSaldoMovimiento() +
                                QStringLiteral(" FROM TblMovimiento AS a WHERE a.MovFch < ? GROUP BY a.SelId"),
                            {InicioMesSiguienteSql(mes, GestionActual)});
  while (q.next()) {
  }
}

struct Figuras {
  double generacion = 0, consulta = 0, guardado = 0, repes = 0;
};

// One size: generated, then timed. False when it could not run.
bool MedirTamano(int movimientos, Figuras* f) {
  bench::ParametrosEstablecimiento p;
  p.movimientos = movimientos;
  p.salidas = 200000;
  QTemporaryDir temporal;
  if (!bench::PrepararBaseGenerada(temporal, p)) return false;
  GestionActual = p.ultimoAnio;
  const int mes = 6;
  int filas = 0, lineas = 0, servicios = 0;
  try {
    AgregarServicios(300);
    const int veces = 5;
    f->consulta = MedianaMs(veces, [&] { ConsultasLibro(mes); });
    Grilla imm, prg, imp;
    f->generacion = MedianaMs(veces, [&] {
      imm::PrepararGrillasImm(imm, prg, imp);
      imm::GeneracionImm(imm, prg, imp, mes).Generar();
    });
    filas = imm.Rows() - 1;
    lineas = imp.Rows() - 1;
    f->guardado = MedianaMs(1, [&] {
      imm::CorregirDiferenciaKardex(*imm.Modelo());
      imm::GuardarInformeImm(*imm.Modelo(), *prg.Modelo(), *imp.Modelo(), mes, NombreMesInforme(mes), false);
    });
    Grilla rps;
    f->repes = MedianaMs(veces, [&] {
      LimpiarGrilla(rps, true);
      repes::TitularGrillaRepes(rps);
      repes::CargarServiciosRepes(rps, mes);
      repes::CompletarCostoTotal(rps);
      if (rps.Rows() > 1) repes::AgregarFilaTotalRepes(rps);
    });
    servicios = rps.Rows() - 2;
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return false;
  }
  CerrarConexion();
  std::printf("Establecimiento: %d suministros, %d filas del kardex, %d programas, %d salidas\n", p.suministros,
              p.movimientos, p.programas, p.salidas);
  std::printf("IMM de junio: %d filas, %d filas por programa; REPES: %d servicios\n\n", filas, lineas, servicios);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::vector<int> tamanos = bench::TamanosPedidos(argc, argv);
  std::vector<Figuras> figuras(tamanos.size());
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    if (!MedirTamano(tamanos[i], &figuras[i])) return 2;
  }

  int fuera = 0;
  auto cifra = [&](const QString& nombre, double valor, double objetivo, const char* unidad = "ms") {
    if (!bench::Cifra(nombre, valor, objetivo, unidad)) ++fuera;
  };
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    const QString tam = QStringLiteral(" [") + bench::NombreTamano(tamanos[i]) + QStringLiteral("]");
    const Figuras& f = figuras[i];
    bench::Referencia("SQL sobre el kardex: cifras del IMM" + tam, f.consulta);
    if (i == 0) cifra("Generación del IMM" + tam, f.generacion, 100);
    cifra("Generación del IMM / SQL sobre el kardex" + tam, f.generacion / f.consulta, 3, "x");
    cifra("Guardado del IMM" + tam, f.guardado, 500);
    cifra("Generación del REPES" + tam, f.repes, 500);
    if (i > 0) {
      cifra(QStringLiteral("Crecimiento del IMM [%1 / %2]")
                .arg(bench::NombreTamano(tamanos[i]), bench::NombreTamano(tamanos[0])),
            f.generacion / figuras[0].generacion, 1.5, "x");
    }
  }
  return fuera == 0 ? 0 : 1;
}
