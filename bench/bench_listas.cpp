// Times the pick lists on a large generated facility (1,500 supplies, 4,000
// lots, 1,000,000 ledger rows, 60,000 kit ledger rows, 50,000 patients): the
// first load of the supplies list under a kit key (the supplies that went
// through a kit), of the lots list and of the patients list (the window made and its first 50 rows
// shown, as a caller opens it) and their searches ("?" with a column and
// its boxes filled), each with the opening and closing of the connection
// the list does around it. Target: each under 100 ms (median). Exit status
// 1 when a target is missed or a list shows no rows.
//
// Usage: bench_listas [movimientos]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "GeneracionBase.h"
#include "GeneradorEstablecimiento.h"
#include "catalogos/FrmOtrLis.h"
#include "catalogos/ListaLotes.h"
#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace {

constexpr double kObjetivoMs = 100;
constexpr int kVeces = 15;
int errores = 0;

struct Busqueda {
  QString nombre;
  int columna;
  QString texto;
  QStringList tres;
};

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Informar(const QString& nombre, const std::vector<double>& tiempos, int filas) {
  const double m = Mediana(tiempos);
  const double maximo = *std::max_element(tiempos.begin(), tiempos.end());
  const bool ok = bench::Cifra(nombre, m, kObjetivoMs) && filas > 0;
  if (!ok) ++errores;
  std::printf("%-46s mediana %7.1f ms  máx %7.1f ms  filas %3d  %s\n", qPrintable(nombre), m, maximo, filas,
              ok ? "ok" : "FALLA");
}

void MedirLista(const QString& titulo, const QString& clave, listas::DescripcionLista (*describir)(),
                const std::vector<Busqueda>& busquedas) {
  OpcionActual = clave;
  std::vector<double> carga;
  int filas = 0;
  for (int i = 0; i <= bench::Veces(kVeces); ++i) {
    QElapsedTimer t;
    t.start();
    auto lista = std::make_unique<FrmOtrLis>(describir());
    const double ms = t.nsecsElapsed() / 1e6;
    if (i > 0) carga.push_back(ms);  // the first run warms the caches
    filas = lista->VfxLis->Rows() - 1;
  }
  Informar(titulo + QStringLiteral(": primera carga"), carga, filas);

  FrmOtrLis lista(describir());
  for (const Busqueda& b : busquedas) {
    lista.CboCol->setCurrentIndex(b.columna);
    lista.TxtBus->setText(b.texto);
    lista.TxtBu1->setText(b.tres.value(0));
    lista.TxtBu2->setText(b.tres.value(1));
    lista.TxtBu3->setText(b.tres.value(2));
    std::vector<double> tiempos;
    for (int i = 0; i <= bench::Veces(kVeces); ++i) {
      QElapsedTimer t;
      t.start();
      lista.CmdBuscar_Click();
      if (i > 0) tiempos.push_back(t.nsecsElapsed() / 1e6);
    }
    Informar(titulo + QStringLiteral(": ") + b.nombre, tiempos, lista.VfxLis->Rows() - 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("TALVO_CARPETA", dir.path().toUtf8());
  // An empty result would show a box: none is expected here.
  plataforma::respuestas::Activar();

  bench::ParametrosEstablecimiento p;
  if (argc > 1) p.movimientos = QString::fromLocal8Bit(argv[1]).toInt();
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "no se pudo crear la base\n");
    return 2;
  }
  QElapsedTimer t;
  t.start();
  try {
    if (!bench::GenerarEnBase(p)) return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "generación: %s\n", e.what());
    return 2;
  }
  CerrarConexion();
  std::printf("Generación: %d movimientos, %d lotes, %d pacientes en %.1f s\n\n", p.movimientos, p.lotes, p.pacientes,
              t.nsecsElapsed() / 1e9);

  MedirLista(
      QStringLiteral("Suministros (DisDesRrs)"), QStringLiteral("DisDesRrs"), listas::ListaSeleccion,
      {{QStringLiteral("Código"), 0, QStringLiteral("M0001"), {}},
       {QStringLiteral("Suministro"), 1, QString(), {QStringLiteral("SUMINISTRO 1"), QString(), QString()}},
       {QStringLiteral("Suministro NO Esencial"), 3, QString(), {QStringLiteral("SUM"), QString(), QString()}},
       {QStringLiteral("Suministro Esencial"), 2, QString(), {QStringLiteral("SUMINISTRO 2"), QString(), QString()}}});
  MedirLista(
      QStringLiteral("Lotes"), QStringLiteral("AdmModLot"), listas::ListaLotes,
      {{QStringLiteral("Nº de Lote"), 0, QStringLiteral("L0012"), {}},
       {QStringLiteral("Fecha de Vencimiento (año)"), 1, QString(), {QString(), QString(), QStringLiteral("2026")}},
       {QStringLiteral("Suministro"), 3, QString(), {QStringLiteral("SUMINISTRO 1"), QString(), QString()}},
       {QStringLiteral("Suministro NO Esencial"), 5, QString(), {QStringLiteral("SUM"), QString(), QString()}}});
  MedirLista(
      QStringLiteral("Pacientes"), QStringLiteral("UsoRrs"), listas::ListaPacientes,
      {{QStringLiteral("Paciente"), 0, QString(), {QStringLiteral("MARIA"), QStringLiteral("QUI"), QString()}},
       {QStringLiteral("Paciente (segundo apellido)"), 0, QString(), {QString(), QString(), QStringLiteral("ÑAN")}},
       {QStringLiteral("Documento de Identidad"), 1, QStringLiteral("10007"), {}},
       {QStringLiteral("Fecha de Nacimiento"),
        2,
        QString(),
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("19")}},
       {QStringLiteral("Otro registro (exacto)"), 4, QStringLiteral("OT4321"), {}}});

  if (bench::CuadrosSinRespuesta()) ++errores;
  return errores ? 1 : 0;
}
