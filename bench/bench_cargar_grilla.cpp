// How long CargarGrilla takes to fill a list grid of 10,000 and of 100,000
// rows from a generated SQLite table of six columns (integers, texts, reals,
// dates), without the row-count questions. Prints the median of several runs
// in milliseconds, next to the time of only reading the same rows, and the
// time of the first paint of the filled grid. Target: 100,000 rows filled
// within 3 times their reading. Exit status 1 when it is missed.

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "MedicionObjetivos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

// Builds one SQLite table of kFilasTabla rows once, then has Medir read it with the same
// LIMIT-bound statement that CargarGrilla receives, so the bare read and the grid fill cover
// identical rows. Each run builds a fresh, already shown grid and times the fill and the first
// paint separately. Any mismatch in row counts ends the program. main runs 10,000 rows first, then
// keeps only the 100,000-row medians, drops the connection and judges their ratio against 3.
constexpr int kFilasTabla = 100000;
const QString kConsulta =
    QStringLiteral("SELECT BenId, BenCod, BenNom, BenCan, BenCos, BenFec FROM TblBench ORDER BY BenId LIMIT ?");

void CrearTabla() {
  EjecutarSql(
      QStringLiteral("CREATE TABLE TblBench (BenId INTEGER PRIMARY KEY, BenCod TEXT, BenNom TEXT, "
                     "BenCan INTEGER, BenCos REAL, BenFec TEXT)"));
  // Row i gets an eight-digit zero-padded code from i*7919 mod 10^8, a quantity cycling 0–499, a
  // cost of (i mod 9973)/7 and a date within 2000 days of 2020-01-01; for example, i = 2 gives
  // code 00015838, quantity 2 and cost 2/7.
  EjecutarSql(QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
                             "INSERT INTO TblBench SELECT i, printf('%08d', i * 7919 % 100000000), "
                             "'SUMINISTRO DE PRUEBA NUMERO ' || i, i % 500, (i % 9973) / 7.0, "
                             "date('2020-01-01', '+' || (i % 2000) || ' days') FROM s"),
              {kFilasTabla});
}

double Mediana(std::vector<double> valores) {
  std::sort(valores.begin(), valores.end());
  const std::size_t n = valores.size();
  // With an even count the two middle values are averaged: {1, 3, 4, 9} gives 3.5.
  return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

struct Medianas {
  double carga, lectura;
};

Medianas Medir(int filas, int corridas) {
  std::vector<double> lectura;
  std::vector<double> carga;
  std::vector<double> pintado;
  for (int i = 0; i < bench::Veces(corridas); ++i) {
    QElapsedTimer reloj;
    reloj.start();
    QSqlQuery q = EjecutarSql(kConsulta, {filas});
    int leidas = 0;
    while (q.next()) {
      // Every column is fetched, so the reading figure covers the values and not only the stepping
      // through rows.
      for (int c = 0; c < 6; ++c) q.value(c);
      ++leidas;
    }
    lectura.push_back(reloj.nsecsElapsed() / 1e6);

    Grilla grilla;
    TitularGrilla(grilla, 6, {"Id", "Código", "Nombre", "Cantidad", "Costo", "Fecha"});
    DimensionarGrilla(grilla, 6, {800, 1200, 4000, 1000, 1000, 1200});
    ColorearGrillaNormal(grilla);
    // The grid is sized, shown and its pending events handled before the clock restarts, so its
    // first layout is kept out of the timed fill.
    grilla.resize(900, 600);
    grilla.show();
    QCoreApplication::processEvents();

    reloj.restart();
    CargarGrilla(grilla, kConsulta, 6, QString(), false, {filas});
    carga.push_back(reloj.nsecsElapsed() / 1e6);

    reloj.restart();
    SeleccionarPrimeraFila(grilla);
    grilla.repaint();
    QCoreApplication::processEvents();
    pintado.push_back(reloj.nsecsElapsed() / 1e6);

    // A full fill leaves the grid one row more than the data rows and the global NumeroRegistros
    // equal to them; any disagreement exits with status 1.
    if (grilla.Rows() != filas + 1 || NumeroRegistros != filas || leidas != filas) {
      std::fprintf(stderr, "error: se cargaron %d filas de %d\n", grilla.Rows() - 1, filas);
      std::exit(1);
    }
  }
  std::printf("%7d filas, %d corridas: CargarGrilla %8.1f ms (solo lectura %7.1f ms), primer pintado %6.1f ms\n", filas,
              bench::Veces(corridas), Mediana(carga), Mediana(lectura), Mediana(pintado));
  return {Mediana(carga), Mediana(lectura)};
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::SoloGenerar()) return 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir carpeta;
  if (!carpeta.isValid()) {
    std::fprintf(stderr, "error: no se pudo crear la carpeta temporal\n");
    return 1;
  }
  QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
  db.setDatabaseName(carpeta.filePath(QStringLiteral("bench.db")));
  if (!db.open()) {
    std::fprintf(stderr, "error: no se pudo abrir la base de prueba\n");
    return 1;
  }
  CrearTabla();
  Medir(10000, 7);
  const Medianas m = Medir(100000, 3);
  const QString nombre = ConexionActiva.connectionName();
  // The handle is closed and emptied before removeDatabase, because Qt warns when a removed
  // connection is still referenced.
  ConexionActiva.close();
  ConexionActiva = QSqlDatabase();
  QSqlDatabase::removeDatabase(nombre);
  bench::Referencia(QStringLiteral("CargarGrilla de 100.000 filas"), m.carga, "ms", m.lectura);
  // The exit status is the outcome of bench::Cifra on the fill-to-read ratio checked against 3.
  return bench::Cifra(QStringLiteral("CargarGrilla de 100.000 filas / su lectura"), m.carga / m.lectura, 3, "x") ? 0
                                                                                                                 : 1;
}
