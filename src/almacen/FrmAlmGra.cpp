/*
 * Builds the description of the four charts of the "AlmGra" window and hands it to the chart
 * frame, which does the rest. Each chart pairs a caption, banner and key with a data template, a
 * chart template and the function that fills its grid. The two lot charts share the key
 * "AlmGraLot" and differ only in the lot column and template they pass.
 */
#include "almacen/FrmAlmGra.h"

#include "almacen/GraficasAlmacen.h"
#include "datos/Globales.h"

namespace {

// Builds one chart entry. The template name becomes both a data file and a chart file: "AlmGraGen"
// gives \Graficas\AlmGraGenDat.kvx and \Graficas\AlmGraGenGra.kvx. The caption is read as UTF-8
// because it holds accented text.
GraficaVentana Grafica(const char* elemento, const char* banner, const char* clave, const char* plantilla,
                       int filaGrafica, std::function<void(Grilla&)> cargar) {
  GraficaVentana g;
  g.elemento = QString::fromUtf8(elemento);
  g.banner = QLatin1String(banner);
  g.clave = QLatin1String(clave);
  g.plantillaDatos = QStringLiteral("\\Graficas\\%1Dat.kvx").arg(QLatin1String(plantilla));
  g.plantillaGrafica = QStringLiteral("\\Graficas\\%1Gra.kvx").arg(QLatin1String(plantilla));
  g.filaGrafica = filaGrafica;
  g.cargar = std::move(cargar);
  return g;
}

DescripcionGraficas Descripcion() {
  // The working year is read when the chart is loaded.
  return {QStringLiteral("FrmAlmGra"),
          QStringLiteral("Almacenamiento > Gráficas"),
          QStringLiteral("AlmGra"),
          {Grafica("Uso de Suministros", "AlmGraNr1", "AlmGraUso", "AlmGraUso", 6, almacen::CargarUsoSuministros),
           Grafica("Tendencia de Uso de Suministros", "AlmGraNr2", "AlmGraTus", "AlmGraTus", 2,
                   [](Grilla& g) { almacen::CargarTendenciaUso(g, GestionActual); }),
           Grafica("Lotes Genéricos", "AlmGraNr3", "AlmGraLot", "AlmGraGen", 2,
                   [](Grilla& g) { almacen::CargarLotesGrafica(g, "LotGen", GestionActual); }),
           Grafica("Lotes Nacionales", "AlmGraNr4", "AlmGraLot", "AlmGraNac", 2,
                   [](Grilla& g) { almacen::CargarLotesGrafica(g, "LotNac", GestionActual); })}};
}

}  // namespace

QWidget* FrmAlmGra::Abrir() { return AbrirVentanaUnica<FrmAlmGra>(); }

FrmAlmGra::FrmAlmGra(QWidget* padre) : VentanaGraficas(Descripcion(), padre) {}
