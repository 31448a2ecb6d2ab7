/*
 * Describes a single chart for the generic chart window: its element name, banner, key, data and
 * chart templates, a filaGrafica of 6, and a loader. The loader titles the grid and then appends
 * the four kind rows of ConteoSeleccion.
 */
#include "seleccion/FrmSelGra.h"

#include "plataforma/Grilla.h"
#include "seleccion/ConteoSeleccion.h"

namespace {

DescripcionGraficas Descripcion() {
  GraficaVentana seleccion;
  seleccion.elemento = QStringLiteral("Selección de Suministros");
  seleccion.banner = QStringLiteral("SelGraNr1");
  seleccion.clave = QStringLiteral("SelGraSel");
  seleccion.plantillaDatos = QStringLiteral("\\Graficas\\SelGraSelDat.kvx");
  seleccion.plantillaGrafica = QStringLiteral("\\Graficas\\SelGraSelGra.kvx");
  seleccion.filaGrafica = 6;
  seleccion.cargar = [](Grilla& grilla) {
    TitularGrillaGrafica(grilla);
    CargarConteoSeleccion(grilla);
  };
  return {QStringLiteral("FrmSelGra"), QStringLiteral("Selección > Gráficas"), QStringLiteral("SelGra"), {seleccion}};
}

}  // namespace

QWidget* FrmSelGra::Abrir() { return AbrirVentanaUnica<FrmSelGra>(); }

FrmSelGra::FrmSelGra(QWidget* padre) : VentanaGraficas(Descripcion(), padre) {}
