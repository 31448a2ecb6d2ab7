// Times the rational-use reports of FrmUsoRe1 on a large generated facility
// (the working year's 200,000 output documents with patients, prescribers,
// dispensers, about 1.5 service and 1.5 diagnosis lines each, and the
// ledger): each report composed and loaded into a grid as the window does,
// and beside it the bare SQLite run of the same statement, every row read.
//
// Targets: each prescription/dispensing detail's first load (its first 50
// lines) and a patient search under 300 ms; each monthly report, for all
// sources and for one, under 1 s; each list's first load under 100 ms and a
// name search under 200 ms (each of those, on a machine where the bare query
// alone takes longer, a fifth more than it: ObjetivoSobreBase); each report
// within three times its bare query. Each report and its bare query are
// measured in alternation (MedirEnPareja). Exit status 1 when a target is
// missed.
//
// Usage: bench_reportes_uso [movimientos]

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "MedicionObjetivos.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/ReportesUso.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

struct Caso {
  QString nombre;
  QString clave;
  int fuente;
  QString columna;  // empty: the first load
  std::array<QString, 3> textos;
  QString texto;
  double objetivo;
};

// The report into a grid, as the window titles and loads it.
void Cargar(Grilla& g, const QString& clave, const uso::ConsultaUso& q) {
  const uso::TitulosUso t = uso::Titulos(clave);
  LimpiarGrilla(g, true);
  TitularGrilla(g, int(t.titulos.size()), t.titulos);
  DimensionarGrilla(g, int(t.anchos.size()), t.anchos);
  if (uso::BuscarClaveUso(clave)->familia == uso::Familia::Lista)
    CargarGrilla(g, q.sql, int(t.titulos.size()), QString(), false, q.valores);
  else
    CargarGrillaReporte(g, q.sql, int(t.titulos.size()), QString(), false, q.valores);
}

// The same statement, every value of every row read.
int Leer(const uso::ConsultaUso& q) {
  QSqlQuery r = EjecutarSql(q.sql, q.valores);
  int filas = 0;
  const int campos = r.record().count();
  while (r.next()) {
    for (int c = 0; c < campos; ++c) r.value(c);
    ++filas;
  }
  return filas;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 1000000;
  p.salidas = 200000;
  p.prescriptores = 400;
  p.dispensadores = 60;
  p.lineasUso = 300;
  QTemporaryDir temporal;
  if (!bench::PrepararBaseGenerada(temporal, p)) return 2;
  GestionActual = p.ultimoAnio;

  const QDate inicio(p.ultimoAnio, 1, 1), fin(p.ultimoAnio, 12, 31);
  std::vector<Caso> casos;
  for (const char* clave : {"UsoRepPdiPre", "UsoRepPdiDia", "UsoRepPdiSum"}) {
    const int fuente = QLatin1String(clave) == QLatin1String("UsoRepPdiDia") ? 2 : 1;
    casos.push_back({QStringLiteral("%1 apertura").arg(clave), clave, fuente, {}, {}, {}, 300});
    casos.push_back({QStringLiteral("%1 paciente").arg(clave),
                     clave,
                     fuente,
                     QStringLiteral("Paciente"),
                     {QStringLiteral("JU"), QString(), QString()},
                     {},
                     300});
  }
  for (const char* clave :
       {"UsoRepGatPac", "UsoRepGatPsr", "UsoRepGatDsr", "UsoRepGcoPac", "UsoRepGcoPsr", "UsoRepGcoDsr"}) {
    casos.push_back({QStringLiteral("%1 todas").arg(clave), clave, 4, {}, {}, {}, 1000});
    casos.push_back({QStringLiteral("%1 S").arg(clave), clave, 1, {}, {}, {}, 1000});
  }
  casos.push_back({QStringLiteral("UsoRepGatPre S"), QStringLiteral("UsoRepGatPre"), 1, {}, {}, {}, 1000});
  casos.push_back({QStringLiteral("UsoRepGatDia P"), QStringLiteral("UsoRepGatDia"), 2, {}, {}, {}, 1000});
  casos.push_back({QStringLiteral("UsoRepGatDia V"), QStringLiteral("UsoRepGatDia"), 3, {}, {}, {}, 1000});
  const QList<std::pair<const char*, const char*>> listas{{"UsoRepPac", "Paciente"},
                                                          {"UsoRepDia", "Diagnóstico"},
                                                          {"UsoRepPsr", "Prescriptor"},
                                                          {"UsoRepDsr", "Dispensador"}};
  for (const auto& [clave, columna] : listas) {
    casos.push_back({QStringLiteral("%1 apertura").arg(clave), clave, 0, {}, {}, {}, 100});
    const bool tres = QLatin1String(clave) != QLatin1String("UsoRepDia");
    casos.push_back(
        {QStringLiteral("%1 nombre").arg(clave), clave, 0, QString::fromUtf8(columna),
         tres ? std::array<QString, 3>{QStringLiteral("JU"), QString(), QString()} : std::array<QString, 3>{},
         tres ? QString() : QStringLiteral("DIAG"), 200});
  }

  std::vector<bench::Resultado> resultados;
  int fuera = 0;
  try {
    Grilla g;
    for (const Caso& c : casos) {
      uso::BusquedaUso b;
      b.columna = c.columna;
      b.textos = c.textos;
      b.texto = c.texto;
      b.inicio = inicio;
      b.fin = fin;
      const bool buscando = !c.columna.isEmpty();
      const uso::ConsultaUso q = uso::ArmarConsulta(c.clave, c.fuente, b, buscando);
      const int veces = 5;
      int filas = 0;
      const bench::Par par = bench::MedirEnPareja(
          c.nombre, veces, c.objetivo, [&](int) { Cargar(g, c.clave, q); }, c.nombre, [&](int) { filas = Leer(q); });
      const bench::Resultado& r = par.figura;
      const bench::Resultado& bare = par.base;
      std::printf("%-28s %7d filas  %8.1f ms  (SQL %8.1f ms)\n", qPrintable(c.nombre), filas, r.medianaMs,
                  bare.medianaMs);
      resultados.push_back(bench::ConBaseYObjetivo(par));
      if (!bench::Cifra(c.nombre + QStringLiteral(" / SQL"), bench::VecesSobreBase(r.medianaMs, bare.medianaMs), 3, "x"))
        ++fuera;
    }
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n%s\n", qPrintable(e.DetalleTecnico()), qPrintable(e.sql));
    return 2;
  }
  CerrarConexion();
  return bench::InformarResultados(resultados, 28, fuera);
}
