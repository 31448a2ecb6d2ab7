// Times the supply selection window on a large generated facility (1,500
// selected medicines at workflow stage 6, 4,000 lots) at the sizes of
// GeneracionBase.h (1,000,000 ledger rows over three years, 3,000,000 over
// the same years and over nine), and a national medicines
// list of 3,500 rows:
//  - "&Nuevo": both panes loaded, the whole selection coloured by balance
//    (the kept balances), and the count;
//  - a selection search by name that lists the whole selection again, with
//    its colouring;
//  - catalogue name searches: a prefix, and the three empty boxes (the whole
//    list).
// Each figure is the median of several clicks, each click opening and
// closing the live database as the window does and ending once the events
// it left (the columns widened to their texts) have run. Targets: "&Nuevo"
// and the selection search under 50 ms, the catalogue searches under 100 ms.
// Beside them, the bare SQL over the ledger that gives the same balances.
// The rows shown are checked against the generated data. Exit status 1 when
// a target is missed or an answer is wrong.
//
// Usage: bench_seleccion_suministros [movimientos[/años]]
//   movimientos  one size instead of the three: rows, or rows/years
//                (BENCH_TAMANOS too)

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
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
#include "plataforma/Apariencia.h"
#include "plataforma/Colores.h"
#include "plataforma/Grilla.h"
#include "seleccion/FrmSelSum.h"

namespace {

// The national medicines added to the generated ones, with their forms and
// concentrations, so that the catalogue is as long as a national list.
constexpr int kMedicamentosNacionales = 3000;
constexpr int kVeces = 15;
// Every so many supplies one has no ledger rows, and one is used up.
constexpr int kCadaSinMovimientos = 97;
constexpr int kCadaAgotado = 89;
constexpr double kObjetivoVentanaMs = 50.0;
constexpr double kObjetivoCatalogoMs = 100.0;

int errores = 0;

void Verificar(bool ok, const QString& que) {
  if (!ok) {
    ++errores;
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(que));
  }
}

// Median, 95th percentile and maximum of the calls on the clock, in
// milliseconds, with the medians of the processor time they took: on the
// window's thread alone, and in the whole program (the balances are summed
// on several threads at once). On a machine busy with other work the clock
// grows while the processor times stay.
struct Tiempos {
  double mediana;
  double p95;
  double maximo;
  double hilo;
  double proceso;
};

double Milisegundos(clockid_t reloj) {
  timespec t{};
  clock_gettime(reloj, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

Tiempos Medir(const std::function<void()>& preparar, const std::function<void()>& llamada) {
  preparar();
  llamada();  // warm-up
  std::vector<double> t, hilo, proceso;
  QElapsedTimer reloj;
  for (int i = 0; i < bench::Veces(kVeces); ++i) {
    preparar();
    const double h0 = Milisegundos(CLOCK_THREAD_CPUTIME_ID);
    const double p0 = Milisegundos(CLOCK_PROCESS_CPUTIME_ID);
    reloj.start();
    llamada();
    t.push_back(reloj.nsecsElapsed() / 1e6);
    hilo.push_back(Milisegundos(CLOCK_THREAD_CPUTIME_ID) - h0);
    proceso.push_back(Milisegundos(CLOCK_PROCESS_CPUTIME_ID) - p0);
  }
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)], t.back(), Mediana(hilo), Mediana(proceso)};
}

void Informar(const QString& nombre, const Tiempos& t, double objetivo, double base = -1) {
  const bool ok = bench::Cifra(nombre, t.mediana, objetivo, "ms", base);
  if (!ok) ++errores;
  std::printf("%-46s mediana %7.1f ms  p95 %7.1f ms  máx %7.1f ms  objetivo %5.0f ms  %s\n", qPrintable(nombre),
              t.mediana, t.p95, t.maximo, objetivo, ok ? "ok" : "LENTO");
  std::printf("%-46s procesador: %7.1f ms en el hilo de la ventana, %7.1f ms en total\n", "", t.hilo, t.proceso);
}

// The rows of the grid painted orange and red.
QPair<int, int> Coloreadas(const Grilla& g) {
  int naranja = 0, rojo = 0;
  for (int f = 1; f < g.Rows(); ++f) {
    const ColorVb c = g.ColorFondoCelda(f, 1);
    if (c == colores::Naranja) ++naranja;
    if (c == colores::Rojo) ++rojo;
  }
  return {naranja, rojo};
}

// One size: generated, then timed. False when it could not run.
bool MedirTamano(const bench::Tamano& tamano) {
  bench::ParametrosEstablecimiento p;
  bench::AplicarTamano(p, tamano);
  const QString tam = QStringLiteral(" [") + bench::NombreTamano(tamano) + QStringLiteral("]");
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return false;
  }
  QElapsedTimer t;
  t.start();
  bench::EstablecimientoGenerado g;
  int sinMovimientos = 0;
  int saldoCero = 0;
  try {
    if (!bench::GenerarEnBase(p, &g)) return false;
    // Every generated supply selected as a medicine of the national list.
    Transaccion transaccion;
    EjecutarSql(QStringLiteral("UPDATE TblSeleccion SET SelTip = 1, SelAct = 1 WHERE SelId > 0"));
    // Some supplies never stocked (their ledger rows gone) and some used up
    // (a last negative adjustment takes the balance to 0): the red and the
    // orange rows.
    long long siguiente = p.movimientos;
    for (int s = 1; s <= p.suministros; ++s) {
      if (s % kCadaSinMovimientos == 0) {
        EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento WHERE SelId = ?"), {s});
        g.saldoSuministro[s] = 0;
      } else if (s % kCadaAgotado == 0 && g.saldoSuministro[s] != 0) {
        const long long saldo = g.saldoSuministro[s];
        InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), ++siguiente},
                                                       {QStringLiteral("MvsId"), 41},
                                                       {QStringLiteral("SelId"), s},
                                                       {QStringLiteral("FinId"), 1},
                                                       {QStringLiteral("MovEnt"), 0},
                                                       {QStringLiteral("MovPos"), saldo < 0 ? -saldo : 0},
                                                       {QStringLiteral("MovSal"), 0},
                                                       {QStringLiteral("MovNeg"), saldo > 0 ? saldo : 0},
                                                       {QStringLiteral("MovSdo"), 0},
                                                       {QStringLiteral("MovFch"), QStringLiteral("2025-12-31")}});
        g.saldoSuministro[s] = 0;
      }
    }
    for (int i = 1; i <= kMedicamentosNacionales; ++i) {
      InsertarFila(
          QStringLiteral("TblMedicamentos"),
          {{QStringLiteral("MedCod"), QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'))},
           {QStringLiteral("MedNom"), QStringLiteral("%1 %2").arg(i % 7 == 0 ? "PARACETAMOL" : "ACIDO").arg(i)},
           {QStringLiteral("MedFof"), i % 2 ? QStringLiteral("TABLETA") : QStringLiteral("JARABE")},
           {QStringLiteral("MedCon"), QStringLiteral("%1 mg").arg(i % 900)},
           {QStringLiteral("MedCos"), QStringLiteral("1.00")}});
    }
    transaccion.Confirmar();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Generación fallida: %s\n", e.what());
    return false;
  }
  for (int s = 1; s <= p.suministros; ++s) {
    if (g.saldoSuministro[s] != 0) continue;
    ++saldoCero;
  }
  sinMovimientos = ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblSeleccion AS a WHERE a.SelId > 0 AND NOT EXISTS "
                                           "(SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)"))
                       .toInt();
  const int catalogo = ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblMedicamentos")).toInt();
  const int paracetamol =
      ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblMedicamentos WHERE MedNom LIKE 'PARACETAMOL%'")).toInt();
  // The bare SQL over the ledger that gives the balances the selection is
  // coloured by.
  const Tiempos libro =
      Medir([] {},
            [&] {
              QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, ") + SumaSaldoMovimiento() +
                                        QStringLiteral(", COUNT(*) FROM TblMovimiento AS a WHERE a.SelId IN "
                                                       "(SELECT b.SelId FROM TblSeleccion AS b WHERE b.SelId > 0) "
                                                       "GROUP BY a.SelId"));
              while (q.next()) {
              }
            });
  CerrarConexion();
  std::printf(
      "Establecimiento: %d medicamentos seleccionados, %d filas del kardex, catálogo de %d medicamentos "
      "(generación %.1f s)\n\n",
      p.suministros, p.movimientos, catalogo, t.nsecsElapsed() / 1e9);

  NivelRestriccion = 6;
  OpcionBusqueda = 0;
  UsuarioActual = 0;
  OpcionActual = QStringLiteral("SelMedEse");
  auto* v = new FrmSelSum;
  v->show();

  // "&Nuevo" from the locked window, each time.
  const Tiempos nuevo = Medir(
      [&] {
        if (!v->VentanaBloqueada) v->CmdCancelar_Click();
      },
      [&] {
        v->CmdNuevo_Click();
        QApplication::processEvents();
      });
  Verificar(v->VfxSel->Rows() - 1 == p.suministros, QStringLiteral("filas de la selección tras \"&Nuevo\""));
  Verificar(v->VfxSum->Rows() - 1 == 50, QStringLiteral("filas del catálogo tras \"&Nuevo\""));
  Verificar(v->TxtNro->text().toInt() == p.suministros, QStringLiteral("cantidad de seleccionados"));
  const auto colores = Coloreadas(*v->VfxSel);
  Verificar(colores.second == sinMovimientos,
            QStringLiteral("filas rojas: %1 de %2").arg(colores.second).arg(sinMovimientos));
  Verificar(colores.first + colores.second == saldoCero,
            QStringLiteral("filas sin saldo: %1 de %2").arg(colores.first + colores.second).arg(saldoCero));

  v->CboSel->setCurrentIndex(1);
  v->TxtSe1->setText(QStringLiteral("SUMINISTRO"));
  const Tiempos seleccion = Medir([] {},
                                  [&] {
                                    v->CmdSel_Click();
                                    QApplication::processEvents();
                                  });
  Verificar(v->VfxSel->Rows() - 1 == p.suministros, QStringLiteral("filas de la búsqueda en la selección"));

  v->CboSum->setCurrentIndex(1);
  v->TxtSu1->setText(QStringLiteral("PARACETAMOL"));
  const Tiempos prefijo = Medir([] {},
                                [&] {
                                  v->CmdSum_Click();
                                  QApplication::processEvents();
                                });
  Verificar(v->VfxSum->Rows() - 1 == paracetamol, QStringLiteral("filas de la búsqueda por nombre"));
  v->TxtSu1->clear();
  const Tiempos todo = Medir([] {},
                             [&] {
                               v->CmdSum_Click();
                               QApplication::processEvents();
                             });
  Verificar(v->VfxSum->Rows() - 1 == catalogo, QStringLiteral("filas de la búsqueda con las cajas vacías"));
  delete v;

  std::printf("Filas sin saldo en la selección: %d naranja, %d rojas\n\n", colores.first, colores.second);
  Informar("\"&Nuevo\" (etapa 6, colores por saldo)" + tam, nuevo, kObjetivoVentanaMs, libro.mediana);
  Informar("Búsqueda en la selección (1,500 filas)" + tam, seleccion, kObjetivoVentanaMs);
  Informar("Búsqueda en el catálogo por nombre (prefijo)" + tam, prefijo, kObjetivoCatalogoMs);
  Informar("Búsqueda en el catálogo, cajas vacías" + tam, todo, kObjetivoCatalogoMs);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The program's own font and settings: the grids measure their texts in it.
  plataforma::PrepararAplicacion();
  const std::vector<bench::Tamano> tamanos = bench::TamanosPedidos(argc, argv);
  for (const bench::Tamano& tamano : tamanos) {
    if (!MedirTamano(tamano)) return 2;
  }
  return errores ? 1 : 0;
}
