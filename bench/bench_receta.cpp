// Times what the R/R window reads to number a document and to check the
// typed document number, on a large generated facility with 200,000 R/R
// output documents of the working year spread over the four kinds. Measured
// as the window runs them: the connection opened, the read, the connection
// closed.
//   - the number a new R/R shows before its kind is chosen (every document
//     counted) and the kind's next number when the kind is chosen;
//   - the check that a document number is not yet used for the kind, for a
//     number in use, a free one, and the same digits with a leading zero.
// Target: under 10 ms each, judged by the 95th percentile (a single run held
// up by another program on the machine says nothing of the read); beside
// each, its bare statement on a plain connection opened and closed around
// it, the same way and in alternation with it, whose 95th percentile is the
// baseline (on a machine where that alone takes longer than 10 ms, the goal
// is a fifth more than it). Prints median, 95th percentile and maximum in
// milliseconds. Exit status 1 when a target is missed or a count or check
// gives the wrong answer.
//
// Usage: bench_receta [salidas]

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "MedicionObjetivos.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "dispensacion/DatosReceta.h"

namespace {

constexpr double kObjetivoMs = 10.0;
constexpr int kVeces = 40;
int fallas = 0;

// The 95th percentile of `tiempos`, which it sorts.
double Percentil95(std::vector<double>& tiempos) {
  std::sort(tiempos.begin(), tiempos.end());
  return tiempos[tiempos.size() * 95 / 100];
}

// One run of the bare statement `sql` with `valores` on a plain connection
// to the live file opened and closed around it; its time in ms.
double Desnuda(const QString& sql, const QVariantList& valores) {
  const double ms = bench::Cronometrar([&] {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("desnuda"));
    db.setDatabaseName(RutaBaseLocal());
    if (!db.open()) std::exit(2);
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) std::exit(2);
    while (q.next()) {
    }
    q.finish();
    db.close();
  });
  QSqlDatabase::removeDatabase(QStringLiteral("desnuda"));
  return ms;
}

// Runs `lectura` on a freshly opened connection kVeces times (after one
// warm-up run), the connection opened and closed around each run, and
// checks every answer against `esperado`; `sql` and `valores`, its bare
// statement, run as many times (after its own warm-up run) in alternation
// with it.
void Medir(const char* nombre, const std::function<int()>& lectura, int esperado, const QString& sql,
           const QVariantList& valores) {
  if (!AbrirBaseLocal()) std::exit(2);
  lectura();
  CerrarConexion();
  Desnuda(sql, valores);
  int resultado = esperado;
  bench::TiemposPar t = bench::Alternar(
      kVeces,
      [&](int) {
        int r = esperado;
        const double ms = bench::Cronometrar([&] {
          if (!AbrirBaseLocal()) std::exit(2);
          r = lectura();
          CerrarConexion();
        });
        if (r != esperado) resultado = r;
        return ms;
      },
      [&](int) { return Desnuda(sql, valores); });
  std::vector<double>& tiempos = t.figura;
  const double p95 = Percentil95(tiempos);
  const double mediana = tiempos[tiempos.size() / 2];
  const double desnuda = Percentil95(t.base);
  const bool correcto = resultado == esperado;
  const bool rapido = bench::Cifra(QStringLiteral("%1 (p95)").arg(QString::fromUtf8(nombre)), p95,
                                   bench::ObjetivoSobreBase(kObjetivoMs, desnuda), "ms", desnuda);
  if (!correcto) {
    ++fallas;
    std::fprintf(stderr, "ERROR: %s dio %d, se esperaba %d\n", nombre, resultado, esperado);
  }
  if (!rapido) ++fallas;
  std::printf("%-52s mediana %6.2f ms  p95 %6.2f ms  máximo %6.2f ms  %s\n", nombre, mediana, p95, tiempos.back(),
              !correcto ? "ERRÓNEO"
              : rapido  ? "ok"
                        : "LENTO");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.salidas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) return 2;
  bench::EstablecimientoGenerado g;
  if (!bench::GenerarEnBase(p, &g)) return 2;
  CerrarConexion();
  std::printf("Establecimiento: %d movimientos, %d pacientes, %d salidas (AMB %d, INT %d, ODO %d, ESP %d)\n",
              p.movimientos, p.pacientes, p.salidas, g.salidasTipo[1], g.salidasTipo[2], g.salidasTipo[3],
              g.salidasTipo[4]);

  try {
    // Every row, the placeholder of key 0 included.
    int total = 0;
    for (int n : g.salidasTipo) total += n;
    Medir("número sin tipo (ContarSalidas)", [] { return ContarSalidas(); }, total,
          QStringLiteral("SELECT count(*) FROM TblSalidas"), {});
    for (int tipo = 1; tipo <= 4; ++tipo) {
      const QByteArray nombre =
          QStringLiteral("número de %1 (ContarSalidasTipo)").arg(kTiposReceta.at(tipo - 1)).toUtf8();
      Medir(nombre.constData(), [tipo] { return ContarSalidasTipo(tipo); }, g.salidasTipo[tipo],
            QStringLiteral("SELECT count(*) FROM TblSalidas WHERE SalRre = ? AND SalId > 0"), {tipo});
    }
    // A number of the middle of the kind's documents, the kind's next one,
    // and the middle one with a leading zero (numbers compare as text).
    for (int tipo : {1, 4}) {
      const QString usado = QString::number(g.salidasTipo[tipo] / 2);
      const QString libre = QString::number(g.salidasTipo[tipo] + 1);
      const QString tipoTexto = kTiposReceta.at(tipo - 1);
      auto medirExiste = [&](const QString& numero, bool esperado) {
        const QByteArray nombre =
            QStringLiteral("Nº Doc. %1 \"%2\" (ExisteDocumentoReceta)").arg(tipoTexto, numero).toUtf8();
        Medir(nombre.constData(), [tipo, numero] { return ExisteDocumentoReceta(tipo, numero, false) ? 1 : 0; },
              esperado ? 1 : 0, QStringLiteral("SELECT 1 FROM TblSalidas WHERE SalRre = ? AND SalDoc = ? LIMIT 1"),
              {tipo, numero});
      };
      medirExiste(usado, true);
      medirExiste(libre, false);
      medirExiste(QLatin1Char('0') + usado, false);
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.DetalleTecnico()));
    ++fallas;
  }
  return fallas == 0 ? 0 : 1;
}
