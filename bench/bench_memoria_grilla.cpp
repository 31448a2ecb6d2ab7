// The memory a large report grid takes: the whole-year period report of
// consumptions ("AlmRepPmoCon", all sources) on the generated facility of
// 1,000,000 ledger rows, "&Nuevo" to a filled grid (the row questions
// answered Yes), each run in a fresh process whose peak resident memory is
// read at the end. Beside it, in a fresh process too, the report's own
// statement stepped to its end: what the program needs without a grid.
// Goals: the report's peak under 120 MB, and the grid's share of it (the
// difference between the two peaks) under 0.4 kB a line. The click's time is
// shown beside them, to compare with the same figure before a change.
//
// Usage: bench_memoria_grilla [movimientos]
// (bench_memoria_grilla --ventana|--sentencia <carpeta> <año> runs one
// measured process; the parent starts them.)

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "ReferenciasAlmacen.h"
#include "almacen/FrmAlmRe1.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "plataforma/CarpetaEnUso.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

const QString kClave = QStringLiteral("AlmRepPmoCon");
// The source menu's item for every source ("TODAS").
const QString kTodas = QStringLiteral("MnuFueFu4");
constexpr int kCorridas = 3;

// The process's peak resident memory so far, in kB (VmHWM).
long PicoKb() {
  QFile estado(QStringLiteral("/proc/self/status"));
  if (!estado.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpression linea(QStringLiteral("^VmHWM:\\s*(\\d+) kB"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = linea.match(QString::fromLatin1(estado.readAll()));
  return m.hasMatch() ? m.captured(1).toLong() : -1;
}

QString ArchivoSentencia(const QString& carpeta) { return carpeta + QStringLiteral("/sentencia.bin"); }

void PrepararGlobales(int gestion) {
  GestionActual = gestion;
  FinanciamientoS = QStringLiteral("S");
  FinanciamientoP = QStringLiteral("P");
  FinanciamientoV = QStringLiteral("V");
}

// The report opened and filled; prints its peak, its lines and the click's
// time, and leaves its statement in the folder for --sentencia.
int MedirVentana(const QString& carpeta) {
  respuestas::Activar();
  respuestasMenu::Activar();
  OpcionActual = kClave;
  auto* v = new FrmAlmRe1;
  for (int k = 0; k < 4; ++k) respuestas::Si();
  respuestasMenu::Elegir(kTodas);
  QElapsedTimer t;
  t.start();
  v->CmdNuevo->click();
  const double ms = t.nsecsElapsed() / 1e6;
  // The header row and the totals row are not lines.
  const int lineas = v->VfxRep->Rows() - 2;
  const long pico = PicoKb();
  QFile archivo(ArchivoSentencia(carpeta));
  if (!archivo.open(QIODevice::WriteOnly)) return 2;
  QDataStream salida(&archivo);
  salida << v->ConsultaActual.sql << v->ConsultaActual.valores;
  std::printf("PICO %ld LINEAS %d MS %.1f\n", pico, lineas, ms);
  delete v;
  return bench::CuadrosSinRespuesta() ? 2 : 0;
}

// The report's statement stepped to its end; prints its peak and rows.
int MedirSentencia(const QString& carpeta) {
  QFile archivo(ArchivoSentencia(carpeta));
  if (!archivo.open(QIODevice::ReadOnly)) return 2;
  QDataStream entrada(&archivo);
  almacen::ConsultaReporte consulta;
  entrada >> consulta.sql >> consulta.valores;
  if (!AbrirBaseLocal()) return 2;
  const int filas = bench::PasosConsulta(consulta);
  CerrarConexion();
  std::printf("PICO %ld LINEAS %d MS 0\n", PicoKb(), filas);
  return 0;
}

struct Medida {
  long picoKb = -1;
  int lineas = -1;
  double ms = 0;
};

// One measured process; a failed one has picoKb -1.
Medida Correr(const QString& modo, const QString& carpeta, int gestion) {
  QProcess proceso;
  proceso.start(QCoreApplication::applicationFilePath(), {modo, carpeta, QString::number(gestion)});
  Medida m;
  if (!proceso.waitForFinished(-1) || proceso.exitCode() != 0) {
    std::fprintf(stderr, "%s", proceso.readAllStandardError().constData());
    return m;
  }
  const QRegularExpression linea(QStringLiteral("PICO (\\d+) LINEAS (-?\\d+) MS ([\\d.]+)"));
  const QRegularExpressionMatch r = linea.match(QString::fromLatin1(proceso.readAllStandardOutput()));
  if (!r.hasMatch()) return m;
  m.picoKb = r.captured(1).toLong();
  m.lineas = r.captured(2).toInt();
  m.ms = r.captured(3).toDouble();
  return m;
}

template <typename T>
T Mediana(std::vector<T> valores) {
  std::sort(valores.begin(), valores.end());
  return valores[valores.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList argumentos = QCoreApplication::arguments();
  if (argumentos.size() == 4 && argumentos.at(1).startsWith(QLatin1String("--"))) {
    qputenv("TALVO_CARPETA", argumentos.at(2).toUtf8());
    PrepararGlobales(argumentos.at(3).toInt());
    if (argumentos.at(1) == QLatin1String("--ventana")) return MedirVentana(argumentos.at(2));
    if (argumentos.at(1) == QLatin1String("--sentencia")) return MedirSentencia(argumentos.at(2));
    return 2;
  }

  bench::ParametrosEstablecimiento p;
  p.movimientos = argumentos.size() > 1 ? argumentos.at(1).toInt() : 1000000;
  p.inventarioInicial = 4000;
  QTemporaryDir carpeta;
  if (!bench::PrepararBaseGenerada(carpeta, p)) return 2;
  CerrarConexion();
  // The measured processes are programs of their own on this folder: this
  // one lets the folder go, as its end would, so that they may take it.
  plataforma::SoltarCarpetaAplicacion();

  std::vector<long> picosVentana, picosSentencia;
  std::vector<double> tiempos;
  int lineas = -1;
  for (int i = 0; i < kCorridas; ++i) {
    const Medida v = Correr(QStringLiteral("--ventana"), carpeta.path(), p.ultimoAnio);
    const Medida s = Correr(QStringLiteral("--sentencia"), carpeta.path(), p.ultimoAnio);
    if (v.picoKb < 0 || s.picoKb < 0 || v.lineas <= 0 || s.lineas != v.lineas) {
      std::fprintf(stderr, "La medición falló: el reporte dio %d líneas y su sentencia %d.\n", v.lineas, s.lineas);
      return 2;
    }
    lineas = v.lineas;
    picosVentana.push_back(v.picoKb);
    picosSentencia.push_back(s.picoKb);
    tiempos.push_back(v.ms);
  }
  const double ventanaMb = Mediana(picosVentana) / 1024.0;
  const double sentenciaMb = Mediana(picosSentencia) / 1024.0;
  const double porLineaKb = (Mediana(picosVentana) - Mediana(picosSentencia)) / double(lineas);
  std::printf("%s TODAS: %d líneas, pico %.1f MB (su sentencia sola %.1f MB), %.3f kB por línea, %.1f ms\n",
              qPrintable(kClave), lineas, ventanaMb, sentenciaMb, porLineaKb, Mediana(tiempos));
  bench::Referencia(kClave + QStringLiteral(" TODAS: pico de su sentencia"), sentenciaMb, "MB");
  bench::Referencia(kClave + QStringLiteral(" TODAS: tiempo de &Nuevo"), Mediana(tiempos));
  int fuera = 0;
  if (!bench::Cifra(kClave + QStringLiteral(" TODAS: pico de memoria"), ventanaMb, 120, "MB")) ++fuera;
  if (!bench::Cifra(kClave + QStringLiteral(" TODAS: memoria por línea"), porLineaKb, 0.4, "kB")) ++fuera;
  std::printf("\n%d cifras fuera del objetivo\n", fuera);
  return fuera == 0 ? 0 : 1;
}
