// Times the viewer of saved national reports on a large generated facility
// (1,500 supplies, six programmes, the reports of every month and quarter of
// three years, 300 services in every REPES).
//
// Measured, each as the viewer does it (layout, statement, row colours): the
// loading of an IMM and of a CPT of 1,500 lines, of the all-sources IMM-F and
// of a programme's CPT-F, and of the REPES, each under 200 ms; a search of
// the IMM by name under 100 ms.
//
// The prints, each as the viewer's "&Imprimir" runs it up to its preview
// (statement or grid, template, header, rows, sheet written to its .xlsx;
// the preview recorded, not shown), in alternation with its floor: the same
// rows written by the same writer into a sheet of no template (no header,
// looks, inserted rows or protection; for the IMM the bare statement too):
// the IMM of 1,500 lines under 1 s, the REPES of 300 services under 500 ms
// (each, on a machine where the floor alone takes longer, a fifth more than
// it: ObjetivoSobreBase), and each within kVecesSobrePiso times its floor.
// Then the preview of that IMM: its window opened on the filled sheet, every
// page drawn, under 1 s.
//
// Exit status 1 when a target is missed, a print failed or a box went
// unanswered.
//
// Usage: bench_visor_informes [movimientos]

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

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
#include "plataforma/Hoja.h"
#include "plataforma/HojaXlsx.h"
#include "plataforma/VistaHoja.h"

namespace {

// How many times its floor a print may take: the template's work (the
// header and its two loads, the rows made for the data, a look on every
// cell, the protection) on top of writing the same rows.
constexpr double kVecesSobrePiso = 3;

// The key's grid laid out and loaded, as a loader or a search does it.
void Cargar(Grilla& g, const QString& clave, long long id, const TextosBusqueda* busqueda = nullptr) {
  visor::PrepararReporte(g, visor::ClaseDeClave(clave));
  visor::ConsultarReporte(g, clave, id, busqueda);
}

// Every row of the statement, every value read.
QList<QVariantList> Filas(const visor::ConsultaInforme& consulta) {
  QSqlQuery q = EjecutarSql(consulta.sql, consulta.valores);
  const int campos = q.record().count();
  QList<QVariantList> filas;
  while (q.next()) {
    QVariantList fila;
    for (int c = 0; c < campos; ++c) fila.append(q.value(c));
    filas.append(fila);
  }
  return filas;
}

// The floor of a print: `filas` written by the report writer into a sheet
// of no template, from A1 on, and the sheet's .xlsx file at `ruta`.
bool EscribirDesnudo(const QList<QVariantList>& filas, const QString& ruta) {
  Hoja hoja;
  return hoja.CopiarFilas(1, 1, filas) == filas.size() && plataforma::EscribirXlsx(hoja, ruta);
}

// The grid's cells as a print of it writes them: the rows 1 to the last but
// one (the totals row is the template's), the columns 0 to 7.
QList<QVariantList> CeldasGrilla(const Grilla& g) {
  QList<QVariantList> filas;
  for (int f = 1; f < g.Rows() - 1; ++f) {
    QVariantList fila;
    for (int c = 0; c <= 7; ++c) fila.append(g.TextMatrix(f, c));
    filas.append(fila);
  }
  return filas;
}

// A print (`imprimir`, true when its preview opened) against its floor
// (the rows `filas` gives written bare to `desnudo`), five rounds in
// alternation: the print's figure under `nombre` with its goal raised by
// ObjetivoSobreBase, and the ratio of the two against kVecesSobrePiso
// (false when that ratio misses it). A print or a floor that failed is
// counted in *fallidas.
bool ImpresionSobrePiso(std::vector<bench::Resultado>& r, const QString& nombre, double objetivo,
                        const std::function<bool()>& imprimir, const std::function<QList<QVariantList>()>& filas,
                        const QString& desnudo, int* fallidas) {
  const bench::Par par = bench::MedirEnPareja(
      nombre, 5, objetivo,
      [&](int) {
        if (!imprimir()) ++*fallidas;
      },
      QStringLiteral("Piso: ") + nombre,
      [&](int) {
        if (!EscribirDesnudo(filas(), desnudo)) ++*fallidas;
      });
  r.push_back(bench::ConBaseYObjetivo(par));
  return bench::Cifra(nombre + QStringLiteral(" / piso"), par.figura.medianaMs / std::max(par.base.medianaMs, 0.01),
                      kVecesSobrePiso, "x");
}

// The sheet of the IMM's print as the print fills it: its template opened,
// one row for each line, the lines written from row 12 on.
Hoja HojaImm(const QList<QVariantList>& filas) {
  Hoja hoja;
  hoja.AbrirPlantilla(QStringLiteral("\\Reportes\\DudRepImm.kvx"));
  hoja.Desproteger(plataforma::ClavePlantillasHoja());
  hoja.InsertarFilas(13, int(filas.size()) - 2);
  hoja.CopiarFilas(12, 1, filas);
  return hoja;
}

// The preview of the sheet opened as the user sees it (its window shown,
// every page drawn) and closed again.
void Previsualizar(const Hoja& hoja, const QString& archivo) {
  plataforma::respuestas::Desactivar();
  plataforma::MostrarVistaPreliminar(hoja, QStringLiteral("DudRepImm.xlsx"), archivo, QString());
  plataforma::respuestas::Activar();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QPrintPreviewDialog*>(w)) w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
  int filasImm = 0, filasBusqueda = 0, filasRepes = 0;
  int fuera = 0, fallidas = 0;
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

    const QString desnudo = temporal.path() + QStringLiteral("/desnudo.xlsx");
    const visor::ConsultaInforme consulta = visor::ConstruirConsulta(visor::kClaveImm, imm, nullptr);
    const auto imprimirImm = [&] {
      return ExportarConsultaExcel(consulta.sql, consulta.valores, QStringLiteral("\\Reportes\\DudRepImm.kvx"), 12,
                                   true, true, visor::kClaveImm, true);
    };
    if (!ImpresionSobrePiso(
            r, QStringLiteral("Impresión del IMM de 1.500 líneas"), 1000, imprimirImm, [&] { return Filas(consulta); },
            desnudo, &fallidas))
      ++fuera;

    Cargar(g, visor::kClaveRps, repes);
    visor::TotalizarServicios(g);
    filasRepes = g.Rows() - 2;
    const auto imprimirRepes = [&] {
      int fila = 12;
      return ExportarGrillaReporte(g, QStringLiteral("\\Reportes\\DudRepRps.kvx"), fila, true, visor::kClaveRps, true);
    };
    if (!ImpresionSobrePiso(
            r, QStringLiteral("Impresión del REPES de 300 servicios"), 500, imprimirRepes,
            [&] { return CeldasGrilla(g); }, desnudo, &fallidas))
      ++fuera;

    const Hoja hoja = HojaImm(Filas(consulta));
    r.push_back(bench::Medir(QStringLiteral("Vista preliminar del IMM (páginas dibujadas)"), 5, 1000,
                             [&](int) { Previsualizar(hoja, desnudo); }));
  } catch (const ErrorBaseDatos& e) {
    std::fprintf(stderr, "Error de base de datos: %s\n", qPrintable(e.DetalleTecnico()));
    return 2;
  }
  CerrarConexion();

  std::printf(
      "Establecimiento: %d suministros, %d programas; IMM de %d filas, búsqueda de %d filas, REPES de %d filas\n\n",
      p.suministros, p.programas, filasImm, filasBusqueda, filasRepes);
  const int estado = bench::InformarResultados(r, 44, fuera);
  if (fallidas > 0) {
    std::fprintf(stderr, "%d impresiones o escrituras fallaron.\n", fallidas);
    return 1;
  }
  return bench::CuadrosSinRespuesta() ? 1 : estado;
}
