/*
 * Describes the "Uso Racional > Gráficas" window as data for VentanaGraficas: two charts, services
 * then diagnoses, each with its banner, its data and chart templates, and its loader from
 * GraficasUsoRacional.h.
 */
#include "dispensacion/FrmUsoGra.h"

#include "dispensacion/GraficasUsoRacional.h"

namespace {

// Builds one chart entry. For example, plantilla "UsoGraPre" gives "\Graficas\UsoGraPreDat.kvx"
// and "\Graficas\UsoGraPreGra.kvx". Every entry shares the key "UsoGraUso" and chart row 6.
GraficaVentana Grafica(const char* elemento, const char* banner, const char* plantilla, void (*cargar)(Grilla&)) {
  GraficaVentana g;
  g.elemento = QString::fromUtf8(elemento);
  g.banner = QLatin1String(banner);
  g.clave = QStringLiteral("UsoGraUso");
  g.plantillaDatos = QStringLiteral("\\Graficas\\%1Dat.kvx").arg(QLatin1String(plantilla));
  g.plantillaGrafica = QStringLiteral("\\Graficas\\%1Gra.kvx").arg(QLatin1String(plantilla));
  g.filaGrafica = 6;
  g.cargar = cargar;
  return g;
}

DescripcionGraficas Descripcion() {
  return {QStringLiteral("FrmUsoGra"),
          QStringLiteral("Uso Racional > Gráficas"),
          QStringLiteral("UsoGra"),
          {Grafica("Uso de Servicios", "UsoGraNr1", "UsoGraPre", uso::CargarUsoServicios),
           Grafica("Uso de Diagnósticos", "UsoGraNr2", "UsoGraDia", uso::CargarUsoDiagnosticos)}};
}

}  // namespace

QWidget* FrmUsoGra::Abrir() { return AbrirVentanaUnica<FrmUsoGra>(); }

FrmUsoGra::FrmUsoGra(QWidget* padre) : VentanaGraficas(Descripcion(), padre) {}
