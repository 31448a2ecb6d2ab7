#include "exportar/ExportarGrafica.h"

#include "exportar/CopiasGrafica.h"
#include "exportar/Salida.h"
#include "plataforma/Grilla.h"

bool ExportarGraficaExcel(const Grilla& grilla, const QString& rutaPlantilla, int& filaInicial, bool /*sinUso*/,
                          const QString& claveGrafica, bool conProteccion) {
  exportar::Salida salida(exportar::TextosSalidaGrafica());
  if (!salida.Abrir(rutaPlantilla)) return false;
  // The facility's and the user's data are refreshed as for a report
  // (nothing of them reaches the chart).
  salida.CargarDatosCabecera();
  exportar::CopiarGrillaGrafica(salida.hoja(), grilla, filaInicial, claveGrafica);
  return salida.Terminar(conProteccion);
}
