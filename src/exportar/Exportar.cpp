#include "exportar/Exportar.h"

#include <algorithm>
#include <array>

#include "datos/AvisoAvance.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Sql.h"
#include "exportar/Disenos.h"
#include "exportar/Salida.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Grilla.h"

namespace {

// Makes room for `escritas` data rows in a template with two prepared rows
// from `filaInicial`: rows go in above the second prepared row.
void PrepararFilas(Hoja& hoja, int filaInicial, int escritas) {
  if (escritas > 2) hoja.InsertarFilas(filaInicial + 1, escritas - 2);
}

// With one row written the second prepared row is spare.
void QuitarFilaSobrante(Hoja& hoja, int filaInicial, int escritas) {
  if (escritas == 1) hoja.EliminarFilas(filaInicial + 1);
}

// The generic export's questions: the grid row at which the user chose to
// stop (0 when the export goes on to its end). The progress window gives way
// to the questions and comes back after them.
int PreguntarAvance(exportar::Salida& salida, int ultimaFila, int filasGrilla) {
  static constexpr std::array<int, 6> kUmbrales{100, 300, 1000, 3000, 5000, 10000};
  int parada = 0;
  for (const int umbral : kUmbrales) {
    if (umbral + 1 > ultimaFila) break;
    const QString texto = QStringLiteral(
                              "Ya se exportaron (%1 de %2) registros.\r\r"
                              "¿desea continuar exportando más registros?")
                              .arg(umbral)
                              .arg(filasGrilla - 1);
    salida.CerrarProgreso();
    if (!PreguntarUsuario(texto, QStringLiteral("Que"))) {
      parada = umbral + 1;
      break;
    }
  }
  salida.MostrarProgreso();
  return parada;
}

}  // namespace

bool ExportarConsultaExcel(const QString& textoSql, const QVariantList& valores, const QString& rutaPlantilla,
                           int filaInicial, bool conCabecera, bool conDatos, const QString& claveReporte,
                           bool conProteccion) {
  exportar::Salida salida;
  if (!salida.Abrir(rutaPlantilla)) return false;
  Hoja& hoja = salida.hoja();

  // The rows first: the sheet is made for them, and a statement that fails
  // ends the export before anything else happens.
  QList<QVariantList> filas;
  try {
    filas = exportar::LeerFilasReporte(textoSql, valores);
  } catch (const ErrorBaseDatos& e) {
    salida.CerrarProgreso();
    MostrarErrorBase(e);
    return false;
  }
  salida.CargarDatosCabecera();

  if (conCabecera) {
    if (const auto cabecera = exportar::BuscarCabeceraConsulta(claveReporte))
      (*cabecera)(hoja, rutaPlantilla, filaInicial);
  }
  salida.Paso();

  const int registros = int(filas.size());
  if (conDatos) {
    PrepararFilas(hoja, filaInicial, registros);
    hoja.CopiarFilas(filaInicial, 1, filas);
  }
  QuitarFilaSobrante(hoja, filaInicial, registros);
  return salida.Terminar(conProteccion);
}

bool ExportarGrillaReporte(const Grilla& grilla, const QString& rutaPlantilla, int& filaInicial, bool conCabecera,
                           const QString& claveReporte, bool conProteccion) {
  exportar::Salida salida;
  if (!salida.Abrir(rutaPlantilla)) return false;
  Hoja& hoja = salida.hoja();
  salida.CargarDatosCabecera();

  const auto diseno = exportar::BuscarDisenoGrilla(claveReporte);
  if (conCabecera && diseno && diseno->cabecera) diseno->cabecera(hoja, grilla, filaInicial);
  salida.Paso();

  // The grid rows 1 to `ultima` are written, unless the user stops earlier.
  const int filasGrilla = grilla.Rows();
  int ultima = 0;
  QList<QPair<int, int>> columnas;
  if (diseno && diseno->columnas) {
    columnas = diseno->columnas(grilla);
    ultima = std::max(0, filasGrilla - 1 - diseno->filasFinalesOmitidas);
    if (diseno->preguntarAvance) {
      if (const int parada = PreguntarAvance(salida, ultima, filasGrilla)) ultima = parada - 1;
    }
  }

  const int inicio = filaInicial;
  PrepararFilas(hoja, inicio, ultima);
  for (int i = 1; i <= ultima; ++i) {
    for (const auto& [columna, hojaColumna] : columnas)
      hoja.EscribirCelda(filaInicial, hojaColumna, grilla.TextMatrix(i, columna));
    ++filaInicial;
    AvisarAvance();
  }
  QuitarFilaSobrante(hoja, inicio, ultima);
  return salida.Terminar(conProteccion);
}
