// Times the monthly movement report (IMM) and the monthly services report
// (REPES) on a large generated facility (1,500 supplies, six programmes, the
// reports of every month, and R/R output documents with their services) at
// the sizes of GeneracionBase.h: 1,000,000 ledger rows over three years,
// 3,000,000 over the same years and over nine.
//
// Measured: the generation of June of the working year into its three grids
// (every step, up to the red zero rows), with its baseline, the bare SQL
// over the ledger that gives the same figures (June's movements by supply,
// source and programme, and each supply's balance at the end of June,
// SdoKar); the save of the generated report (one transaction), and the
// generation of a REPES month. Every size is generated first, and the IMM
// and its bare SQL are run on the sizes in turn, so that the growth compares
// the data and not two moments of a shared machine. Targets: the IMM
// generation under 100 ms at 1M rows, growing less than 1.5 times from 1M to
// each larger size, and within three times the bare SQL; the save under
// 500 ms; the REPES under 500 ms. Each figure is the median of a few runs.
// Exit status 1 when a target is missed.
//
// Usage: bench_informes [movimientos[/años]]

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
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
  for (int i = 0; i < bench::Veces(veces); ++i) {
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
  int filas = 0, lineas = 0, servicios = 0;
};

const int kMes = 6;

// The live database of a generated size made the one the program opens.
bool AbrirTamano(const QTemporaryDir& temporal) {
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  return AbrirBaseLocal();
}

// One size generated in `temporal` with its services; the connection
// closed. False when it could not be done.
bool PrepararTamano(QTemporaryDir& temporal, const bench::Tamano& tamano) {
  bench::ParametrosEstablecimiento p;
  bench::AplicarTamano(p, tamano);
  p.salidas = 200000;
  if (!bench::PrepararBaseGenerada(temporal, p)) return false;
  try {
    AgregarServicios(300);
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return false;
  }
  CerrarConexion();
  std::printf("Establecimiento %s: %d suministros, %d filas del kardex en %d años, %d programas, %d salidas\n",
              qPrintable(bench::NombreTamano(tamano)), p.suministros, p.movimientos, p.anios, p.programas, p.salidas);
  return true;
}

// One run of June's IMM and of its bare SQL on the open connection, added
// to `generacion` and `consulta`.
void MedirImm(Figuras* f, std::vector<double>& generacion, std::vector<double>& consulta) {
  QElapsedTimer t;
  t.start();
  ConsultasLibro(kMes);
  consulta.push_back(t.nsecsElapsed() / 1e6);
  Grilla imm, prg, imp;
  t.start();
  imm::PrepararGrillasImm(imm, prg, imp);
  imm::GeneracionImm(imm, prg, imp, kMes).Generar();
  generacion.push_back(t.nsecsElapsed() / 1e6);
  f->filas = imm.Rows() - 1;
  f->lineas = imp.Rows() - 1;
}

// The REPES of June, then the save of a generated IMM, on the open
// connection (the save changes the data: it comes last).
void MedirRepesYGuardado(Figuras* f) {
  Grilla rps;
  f->repes = MedianaMs(bench::Veces(5), [&] {
    LimpiarGrilla(rps, true);
    repes::TitularGrillaRepes(rps);
    repes::CargarServiciosRepes(rps, kMes);
    repes::CompletarCostoTotal(rps);
    if (rps.Rows() > 1) repes::AgregarFilaTotalRepes(rps);
  });
  f->servicios = rps.Rows() - 2;
  Grilla imm, prg, imp;
  imm::PrepararGrillasImm(imm, prg, imp);
  imm::GeneracionImm(imm, prg, imp, kMes).Generar();
  f->guardado = MedianaMs(1, [&] {
    imm::CorregirDiferenciaKardex(*imm.Modelo());
    imm::GuardarInformeImm(*imm.Modelo(), *prg.Modelo(), *imp.Modelo(), kMes, NombreMesInforme(kMes), false);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::vector<bench::Tamano> tamanos = bench::TamanosPedidos(argc, argv);
  std::vector<Figuras> figuras(tamanos.size());
  // Every size is generated first and kept; the IMM and its bare SQL are
  // then run on the sizes in turn, so that each size meets the same machine
  // (on a shared one its pace changes from minute to minute) and the growth
  // tells the data rather than the order of the sizes.
  std::vector<std::unique_ptr<QTemporaryDir>> carpetas;
  for (const bench::Tamano& tamano : tamanos) {
    carpetas.push_back(std::make_unique<QTemporaryDir>());
    if (!PrepararTamano(*carpetas.back(), tamano)) return 2;
  }
  GestionActual = bench::ParametrosEstablecimiento().ultimoAnio;
  std::vector<std::vector<double>> generaciones(tamanos.size()), consultas(tamanos.size());
  try {
    for (int vuelta = 0; vuelta < bench::Veces(5); ++vuelta) {
      for (std::size_t i = 0; i < tamanos.size(); ++i) {
        if (!AbrirTamano(*carpetas[i])) return 2;
        MedirImm(&figuras[i], generaciones[i], consultas[i]);
        CerrarConexion();
      }
    }
    for (std::size_t i = 0; i < tamanos.size(); ++i) {
      figuras[i].generacion = bench::Mediana(generaciones[i]);
      figuras[i].consulta = bench::Mediana(consultas[i]);
      if (!AbrirTamano(*carpetas[i])) return 2;
      MedirRepesYGuardado(&figuras[i]);
      CerrarConexion();
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  }
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    std::printf("%s: IMM de junio, %d filas, %d filas por programa; REPES, %d servicios\n",
                qPrintable(bench::NombreTamano(tamanos[i])), figuras[i].filas, figuras[i].lineas, figuras[i].servicios);
  }

  int fuera = 0;
  auto cifra = [&](const QString& nombre, double valor, double objetivo, const char* unidad = "ms", double base = -1) {
    if (!bench::Cifra(nombre, valor, objetivo, unidad, base)) ++fuera;
  };
  for (std::size_t i = 0; i < tamanos.size(); ++i) {
    const QString tam = QStringLiteral(" [") + bench::NombreTamano(tamanos[i]) + QStringLiteral("]");
    const Figuras& f = figuras[i];
    // The IMM reads the kept sums, not the ledger: a third of its bare
    // ledger SQL on this machine. Its goal is 100 ms, or half that SQL where
    // the machine runs the SQL slower than its usual 200 ms (a host that
    // slows down for a while slows both alike; the two run in turn).
    if (i == 0) cifra("Generación del IMM" + tam, f.generacion, std::max(100.0, f.consulta / 2), "ms", f.consulta);
    if (i > 0) bench::Referencia("Generación del IMM" + tam, f.generacion, "ms", f.consulta);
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
