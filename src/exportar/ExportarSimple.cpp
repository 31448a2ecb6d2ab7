#include "exportar/ExportarSimple.h"

#include "exportar/CabeceraEstablecimiento.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/Salida.h"
#include "plataforma/Grilla.h"
#include "plataforma/Hoja.h"
#include "plataforma/ModeloGrilla.h"

namespace {

// The grid columns printed and the sheet column each goes to: code, name,
// then the "N", "R" and "Nro." columns at the right of the name.
constexpr std::pair<int, int> kColumnasGrilla[] = {{0, 1}, {1, 2}, {2, 6}, {3, 7}, {4, 8}};

// A grid cell as the sheet prints it: the check-box cells (new, repeated)
// as a mark every font shows, "X" when ticked and nothing otherwise; any
// other cell as its text.
QString TextoImpreso(const QString& texto) {
  if (texto == QString(ModeloGrilla::kCasillaMarcada)) return QStringLiteral("X");
  if (texto == QString(ModeloGrilla::kCasillaVacia)) return QString();
  return texto;
}

void EscribirCabecera(Hoja& hoja) {
  const auto& t = TextosReporte;
  hoja.EscribirCelda(4, 2, t[1]);
  hoja.EscribirCelda(4, 6, t[0]);
  exportar::EscribirEstablecimiento(hoja, 6, 2, 5);
  hoja.EscribirCelda(9, 2, t[7]);
  hoja.EscribirCelda(11, 2, t[8]);
  hoja.EscribirCelda(11, 7, t[2]);
  hoja.EscribirCelda(12, 2, t[9]);
  hoja.EscribirCelda(12, 4, t[4]);
  hoja.EscribirCelda(12, 7, t[3]);
  hoja.EscribirCelda(13, 2, t[10]);
  hoja.EscribirCelda(13, 4, t[5]);
  hoja.EscribirCelda(13, 7, t[6]);
  hoja.EscribirCelda(15, 2, t[11]);
  hoja.EscribirCelda(25, 8, t[16]);
  hoja.EscribirCelda(26, 2, t[12]);
  hoja.EscribirCelda(26, 8, t[17]);
  hoja.EscribirCelda(28, 4, t[14]);
  hoja.EscribirCelda(29, 4, t[15]);
  hoja.EscribirCelda(31, 2, NombreDispensador);
}

// A block of `lineas` lines in the template's two prepared rows from
// `fila`: rows go in above the second, or the second goes when it is spare.
void AjustarBloque(Hoja& hoja, int fila, int lineas) {
  if (lineas > 2) hoja.InsertarFilas(fila + 1, lineas - 2);
  if (lineas == 1) hoja.EliminarFilas(fila + 1);
}

}  // namespace

bool ExportarConsultaSimple(const QString& textoSql, const QVariantList& valores, int filaConsulta,
                            const QString& rutaPlantilla, const Grilla& grilla, int& filaGrilla) {
  exportar::Salida salida;
  if (!salida.Abrir(rutaPlantilla)) return false;
  Hoja& hoja = salida.hoja();

  // The header and footer first, in the template's own coordinates.
  salida.CargarDatosCabecera();
  EscribirCabecera(hoja);

  QList<QVariantList> filas;
  try {
    filas = exportar::LeerFilasReporte(textoSql, valores);
  } catch (const ErrorBaseDatos& e) {
    salida.CerrarProgreso();
    MostrarErrorBase(e);
    return false;
  }
  salida.Paso();

  // The supply lines, below the grid block: filled first, so that the grid
  // block's rows then move them down whole.
  AjustarBloque(hoja, filaConsulta, int(filas.size()));
  hoja.CopiarFilas(filaConsulta, 1, filas);
  salida.Paso();

  const int lineas = std::max(0, grilla.Rows() - 1);
  if (lineas > 2) hoja.InsertarFilas(filaGrilla + 1, lineas - 2);
  for (int i = 1; i <= lineas; ++i) {
    for (const auto& [columna, hojaColumna] : kColumnasGrilla)
      hoja.EscribirCelda(filaGrilla, hojaColumna, TextoImpreso(grilla.TextMatrix(i, columna)));
    ++filaGrilla;
  }
  if (lineas == 1) hoja.EliminarFilas(filaGrilla);

  // Always protected with the reports' password; no filter on this sheet.
  hoja.Proteger(plataforma::ClaveReportesHoja());
  return salida.Terminar(false);
}
