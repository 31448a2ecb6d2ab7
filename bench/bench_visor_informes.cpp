// Times the viewer of saved national reports on a large generated facility
// (1,500 supplies, six programmes, the reports of every month and quarter of
// three years, 300 services in every REPES).
//
// Measured, each as the viewer does it (layout, statement, row colours): the
// loading of an IMM and of a CPT of 1,500 lines, of the all-sources IMM-F and
// of a programme's CPT-F, each under 200 ms; a search of the IMM by name
// under 100 ms; and, for the record, the REPES and the print of that IMM
// (statement, template, sheet written to its .xlsx; the preview is not
// shown). Exit status 1 when a target is missed or a box went unanswered.
//
// Usage: bench_visor_informes [movimientos]

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "GeneracionBase.h"
#include "MedicionObjetivos.h"
#include "RespuestasCuadros.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/CriteriosBusqueda.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Exportar.h"
#include "informes/InformesGuardados.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace {

// The key's grid laid out and loaded, as a loader or a search does it.
void Cargar(Grilla& g, const QString& clave, long long id, const TextosBusqueda* busqueda = nullptr) {
  visor::PrepararReporte(g, visor::ClaseDeClave(clave));
  visor::ConsultarReporte(g, clave, id, busqueda);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  bench::ParametrosEstablecimiento p;
  p.movimientos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
  p.serviciosRepes = 300;

  QTemporaryDir temporal;
  qputenv("TALVO_CARPETA", temporal.path().toUtf8());
  if (!AbrirBaseLocal()) {
    std::fprintf(stderr, "No se pudo crear la base de datos.\n");
    return 2;
  }
  if (!bench::GenerarEnBase(p)) return 2;
  // The print's header reads the facility.
  for (const QString& s : bench::RegistroEstablecimiento()) EjecutarSql(s);
  GestionActual = p.ultimoAnio;
  NivelMaximoStock = QStringLiteral("4.5");
  NivelMinimoStock = QStringLiteral("1.5");
  // The reports of the working year (the third generated): June's IMM, the
  // second quarter's CPT and the first programme's CPP of that quarter.
  const long long imm = 2 * 12 + 6;
  const long long cpt = 2 * 4 + 2;
  const long long cpp = (2 * 4 + 1) * p.programas + 1;
  const long long repes = 2 * 12 + 6;
  // The print preview is recorded, not shown (the answer queue of the tests).
  plataforma::respuestas::Activar();
  plataforma::vistas::Limpiar();

  std::vector<bench::Resultado> r;
  int filasImm = 0, filasBusqueda = 0;
  try {
    Grilla g;
    r.push_back(bench::Medir(QStringLiteral("IMM de 1.500 líneas con colores"), 7, 200,
                             [&](int) { Cargar(g, visor::kClaveImm, imm); }));
    filasImm = g.Rows() - 1;
    r.push_back(bench::Medir(QStringLiteral("CPT de 1.500 líneas con colores"), 7, 200,
                             [&](int) { Cargar(g, visor::kClaveCpt, cpt); }));
    r.push_back(bench::Medir(QStringLiteral("IMM-F de todas las fuentes"), 7, 200,
                             [&](int) { Cargar(g, QStringLiteral("DudRepImo"), imm); }));
    r.push_back(bench::Medir(QStringLiteral("CPT-F de un programa"), 7, 200,
                             [&](int) { Cargar(g, QStringLiteral("DudRepCpp"), cpp); }));
    r.push_back(bench::Medir(QStringLiteral("REPES de 300 servicios"), 7, 200, [&](int) {
      Cargar(g, visor::kClaveRps, repes);
      visor::TotalizarServicios(g);
    }));
    TextosBusqueda b;
    b.columna = QStringLiteral("Suministro");
    b.textos = {QStringLiteral("SUMINISTRO 1"), QString(), QString()};
    r.push_back(bench::Medir(QStringLiteral("Búsqueda en el IMM por nombre"), 7, 100,
                             [&](int) { Cargar(g, visor::kClaveImm, imm, &b); }));
    filasBusqueda = g.Rows() - 1;
    const visor::ConsultaInforme consulta = visor::ConstruirConsulta(visor::kClaveImm, imm, nullptr);
    r.push_back(bench::Medir(QStringLiteral("Impresión del IMM (sin objetivo)"), 3, 1e9, [&](int) {
      ExportarConsultaExcel(consulta.sql, consulta.valores, QStringLiteral("\\Reportes\\DudRepImm.kvx"), 12, true, true,
                            visor::kClaveImm, true);
    }));
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  CerrarConexion();

  std::printf("Establecimiento: %d suministros, %d programas; IMM de %d filas, búsqueda de %d filas\n\n", p.suministros,
              p.programas, filasImm, filasBusqueda);
  const int estado = bench::InformarResultados(r, 40);
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
