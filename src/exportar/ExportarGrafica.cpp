#include "exportar/ExportarGrafica.h"

#include <algorithm>

#include "exportar/CopiasGrafica.h"
#include "exportar/Salida.h"
#include "plataforma/Grilla.h"

bool ExportarGraficaExcel(const Grilla& grilla, const QString& rutaPlantilla, int& filaInicial, bool /*sinUso*/,
                          const QString& claveGrafica, bool conProteccion) {
  exportar::Salida salida(exportar::TextosSalidaGrafica());
  if (!salida.Abrir(rutaPlantilla)) return false;
  salida.FijarTamano(std::max(0, grilla.Rows() - 1));
  // The pauses of 20, 20 and 20 ticks, with the facility's and the user's
  // data refreshed after the first two (nothing of them reaches the chart).
  salida.CargarDatosCabecera();
  salida.CerrarProgreso();
  // The pause of 30 before the copy; the last one, also of 30, comes with
  // the protection, before the file is written and previewed.
  salida.Pulso(30);
  exportar::CopiarGrillaGrafica(salida.hoja(), grilla, filaInicial, claveGrafica);
  return salida.Terminar(conProteccion);
}
