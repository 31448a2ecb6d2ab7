/*
 * Maps the short window codes kept for a user's favourites to the menu paths shown for them, and
 * back, and builds the 104-item list a combo offers. One constant table drives all of it and is
 * walked front to back. A code is found by exact match on its first field. A path is found by
 * comparing it with each row's recognised path. The list is built by placing each row's recognised
 * path at its list position. Paths of rows tied to a financing source are rebuilt on every call
 * from the fixed text plus the current global source name, so nothing is cached and no call order
 * is needed.
 */
#include "administracion/CodigosVentana.h"

#include <QComboBox>
#include <array>

#include "datos/Globales.h"

namespace {

// One row per window code. Rows are tested in table order, so where two rows can yield the same
// path, the earlier row wins.
struct FilaCodigo {
  // Plain ASCII, compared through QLatin1String and returned through fromLatin1. The paths, by
  // contrast, are read as UTF-8 because they carry accented letters.
  const char* codigo;
  // The path shown for the code; for the six source rows, its fixed part
  // (ending in a blank) before the source's name.
  const char* rutaMostrada;
  // The path read back as the code, when it differs from the shown one.
  const char* rutaReconocida;
  // 'S' or 'P': the path ends with FinanciamientoS or FinanciamientoP.
  char fuente;
  // Position in the window list; 0 when the list does not offer the row.
  int indiceLista;
};

// Rows 50 to 54 come before 47 to 49 in the list; 89 to 91 have no item.
constexpr std::array<FilaCodigo, 104> kTabla{{
    {"SelMedEse", "Seleccion > Medicamentos > Medicamentos Esenciales", nullptr, 0, 1},
    {"SelMedNoe", "Seleccion > Medicamentos > Medicamentos NO Esenciales", nullptr, 0, 2},
    {"SelInsEse", "Seleccion > Insumos > Insumos Esenciales", nullptr, 0, 3},
    {"SelInsNoe", "Seleccion > Insumos > Insumos NO Esenciales", nullptr, 0, 4},
    {"SelReaEse", "Seleccion > Reactivos > Reactivos Esenciales", nullptr, 0, 5},
    {"SelReaNoe", "Seleccion > Reactivos > Reactivos NO Esenciales", nullptr, 0, 6},
    {"SelPrePre", "Seleccion > Servicios > Servicios ", nullptr, 'S', 7},
    {"SelPrePrp", "Seleccion > Servicios > Servicios ", nullptr, 'P', 8},
    {"SelRepSum", "Seleccion > Reportes > Lista de Selección de Suministros", nullptr, 0, 9},
    {"SelRepPre", "Seleccion > Reportes > Lista de Selección de Servicios ", nullptr, 'S', 10},
    {"SelRepPrp", "Seleccion > Reportes > Lista de Selección de Servicios ", nullptr, 'P', 11},
    {"SelGra", "Seleccion > Gráficas", nullptr, 0, 12},
    {"AlmIni", "Almacenamiento > Iniventario Físico Inicial", "Almacenamiento > Inventario Físico Inicial", 0, 13},
    {"AlmRepEnt", "Almacenamiento > Reportes > Entradas", nullptr, 0, 14},
    {"AlmRepPos", "Almacenamiento > Reportes > Ajustes Positivos", nullptr, 0, 15},
    {"AlmRepNeg", "Almacenamiento > Reportes > Ajustes Negativos", nullptr, 0, 16},
    {"AlmRepIni", "Almacenamiento > Reportes > Inventario Físico Inicial", nullptr, 0, 17},
    {"AlmRepGmoEnt", "Almacenamiento > Reportes > Gestión de Movimientos > Entradas", nullptr, 0, 18},
    {"AlmRepGmoPos", "Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Positivos", nullptr, 0, 19},
    {"AlmRepGmoNeg", "Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Negativos", nullptr, 0, 20},
    {"AlmRepGmoCon", "Almacenamiento > Reportes > Gestión de Movimientos > Consumos", nullptr, 0, 21},
    {"AlmRepGcoEnt", "Almacenamiento > Reportes > Gestión de Costos > Entradas", nullptr, 0, 22},
    {"AlmRepGcoPos", "Almacenamiento > Reportes > Gestión de Costos > Ajustes Positivos", nullptr, 0, 23},
    {"AlmRepGcoNeg", "Almacenamiento > Reportes > Gestión de Costos > Ajustes Negativos", nullptr, 0, 24},
    {"AlmRepGcoCon", "Almacenamiento > Reportes > Gestión de Costos > Consumos", nullptr, 0, 25},
    {"AlmRepPmoEnt", "Almacenamiento > Reportes > Periodo de Movimientos > Entradas", nullptr, 0, 26},
    {"AlmRepPmoPos", "Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Positivos", nullptr, 0, 27},
    {"AlmRepPmoNeg", "Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Negativos", nullptr, 0, 28},
    {"AlmRepPmoCon", "Almacenamiento > Reportes > Periodo de Movimientos > Consumos", nullptr, 0, 29},
    {"AlmRepSdo", "Almacenamiento > Reportes > Saldos", nullptr, 0, 30},
    {"AlmRepLot", "Almacenamiento > Reportes > Lotes", nullptr, 0, 31},
    {"AlmRepCos", "Almacenamiento > Reportes > Costos", nullptr, 0, 32},
    {"AlmRepVid", "Almacenamiento > Reportes > Vida Útil", nullptr, 0, 33},
    {"AlmRepDis", "Almacenamiento > Reportes > Disponibilidad", nullptr, 0, 34},
    {"AlmRepInv", "Almacenamiento > Reportes > Inventario Físico", nullptr, 0, 35},
    {"AlmRepVen", "Almacenamiento > Reportes > Fechas de Vencimiento", nullptr, 0, 36},
    {"AlmRepPro", "Almacenamiento > Reportes > Proveedores", nullptr, 0, 37},
    {"AlmRepRec", "Almacenamiento > Reportes > Receptores", nullptr, 0, 38},
    {"AlmRepRep", "Almacenamiento > Reportes > Representantes", nullptr, 0, 39},
    {"AlmGra", "Almacenamiento > Gráficas", nullptr, 0, 40},
    {"AlmCubMov", "Almacenamiento > Cubo Dinamico > Movimiento de Suministros", nullptr, 0, 41},
    {"UsoPreLab", "Uso Racional > Servicios Complementarios > Laboratorio", nullptr, 0, 42},
    {"UsoPreIma", "Uso Racional > Servicios Complementarios > Imágenes y Gabinete", nullptr, 0, 43},
    {"UsoPreSer", "Uso Racional > Servicios Complementarios > Banco de Sangre", nullptr, 0, 44},
    {"UsoPrePro", "Uso Racional > Servicios Complementarios > Promoción de la Salud", nullptr, 0, 45},
    {"UsoPreTra", "Uso Racional > Servicios Complementarios > Traslados de Emergencia", nullptr, 0, 46},
    {"UsoRepPdiPre", "Uso Racional > Reportes > Prescripción/Dispensación > Servicios", nullptr, 0, 52},
    {"UsoRepPdiDia", "Uso Racional > Reportes > Prescripción/Dispensación > Diagnósticos", nullptr, 0, 53},
    {"UsoRepPdiSum", "Uso Racional > Reportes > Prescripción/Dispensación > Suministros", nullptr, 0, 54},
    {"UsoRepPreLab", "Uso Racional > Reportes > Servicios Complementarios > Laboratorio", nullptr, 0, 47},
    {"UsoRepPreIma", "Uso Racional > Reportes > Servicios Complementarios > Imágenes y Gabinete", nullptr, 0, 48},
    {"UsoRepPreSer", "Uso Racional > Reportes > Servicios Complementarios > Banco de Sangre", nullptr, 0, 49},
    {"UsoRepPrePro", "Uso Racional > Reportes > Servicios Complementarios > Promoción de la Salud", nullptr, 0, 50},
    {"UsoRepPreTra", "Uso Racional > Reportes > Servicios Complementarios > Traslados de Emergencia", nullptr, 0, 51},
    {"UsoRepGatPac", "Uso Racional > Reportes > Gestión de Atenciones > Pacientes", nullptr, 0, 55},
    {"UsoRepGatPsr", "Uso Racional > Reportes > Gestión de Atenciones > Prescriptores", nullptr, 0, 56},
    {"UsoRepGatDsr", "Uso Racional > Reportes > Gestión de Atenciones > Dispensadores", nullptr, 0, 57},
    {"UsoRepGatPre", "Uso Racional > Reportes > Gestión de Atenciones > Servicios", nullptr, 0, 58},
    {"UsoRepGatDia", "Uso Racional > Reportes > Gestión de Atenciones > Diagnósticos", nullptr, 0, 59},
    {"UsoRepPac", "Uso Racional > Reportes > Pacientes", nullptr, 0, 60},
    {"UsoRepDia", "Uso Racional > Reportes > Diagnósticos", nullptr, 0, 61},
    {"UsoRepPsr", "Uso Racional > Reportes > Prescriptores", nullptr, 0, 62},
    {"UsoRepDsr", "Uso Racional > Reportes > Dispensadores", nullptr, 0, 63},
    {"UsoGra", "Uso Racional > Gráficas", nullptr, 0, 64},
    {"DudRepMed", "ZUZU > Reportes > Meses de Existencia Disponible (MED)", nullptr, 0, 65},
    {"AdmRegMed", "Administración > Registros > Medicamentos NO Esenciales", nullptr, 0, 66},
    {"AdmRegIns", "Administración > Registros > Insumos NO Esenciales", nullptr, 0, 67},
    {"AdmRegRea", "Administración > Registros > Reactivos NO Esenciales", nullptr, 0, 68},
    {"AdmClaSum", "Administración > Clasificaciones > Suministros", nullptr, 0, 70},
    {"AdmClaPre", "Administración > Clasificaciones > Servicios", nullptr, 0, 71},
    {"AdmClaDia", "Administración > Clasificaciones > Diagnósticos", nullptr, 0, 72},
    {"AdmClaPac", "Administración > Clasificaciones > Pacientes", nullptr, 0, 73},
    {"AdmModUsu", "Administración > Modificaciones > Usuarios", nullptr, 0, 74},
    {"AdmModPac", "Administración > Modificaciones > Pacientes", nullptr, 0, 75},
    {"AdmModPsr", "Administración > Modificaciones > Prescriptores", nullptr, 0, 76},
    {"AdmModDsr", "Administración > Modificaciones > Dispensadores", nullptr, 0, 77},
    {"AdmModRep", "Administración > Modificaciones > Representantes", nullptr, 0, 78},
    {"AdmModDia", "Administración > Modificaciones > Diagnósticos", nullptr, 0, 79},
    {"AdmModPro", "Administración > Modificaciones > Proveedores", nullptr, 0, 80},
    {"AdmModRec", "Administración > Modificaciones > Receptores", nullptr, 0, 81},
    {"AdmModRre", "Administración > Modificaciones > Recetario/Recibo", nullptr, 0, 82},
    {"AdmModPreLab", "Administración > Modificaciones > Servicios Complementarios > Laboratorio", nullptr, 0, 83},
    {"AdmModPreIma", "Administración > Modificaciones > Servicios Complementarios > Imágenes y Gabienete", nullptr, 0,
     84},
    {"AdmModPreSer", "Administración > Modificaciones > Servicios Complementarios > Banco de Sangre", nullptr, 0, 85},
    {"AdmModPrePro", "Administración > Modificaciones > Servicios Complementarios > Promoción de la Salud", nullptr, 0,
     86},
    {"AdmModPreTra", "Administración > Modificaciones > Servicios Complementarios > Traslados de Emergencia", nullptr,
     0, 87},
    {"AdmModSum", "Administración > Modificaciones > Suministros", nullptr, 0, 88},
    {"AdmModLot", "Administración > Modificaciones > Lotes", nullptr, 0, 89},
    {"AdmModClaSum", "Administración > Modificaciones > Clasificaciones > Suministros", nullptr, 0, 0},
    {"AdmModClaPre", "Administración > Modificaciones > Clasificaciones > Servicios", nullptr, 0, 0},
    {"AdmModClaDia", "Administración > Modificaciones > Clasificaciones > Diagnósticos", nullptr, 0, 0},
    {"AdmEliMov", "Administración > Eliminaciones > Movimiento de Suministros", nullptr, 0, 91},
    {"AdmEliDsv", "Administración > Eliminaciones > Distribución Interna (Saldo Variable)", nullptr, 0, 92},
    {"AdmEliDsf", "Administración > Eliminaciones > Distribución Interna (Saldo Fijo)", nullptr, 0, 93},
    {"AdmRefMed", "Administración > Referencias > Lista de Medicamentos Esenciales", nullptr, 0, 94},
    {"AdmRefIns", "Administración > Referencias > Lista de Insumos Esenciales", nullptr, 0, 95},
    {"AdmRefRea", "Administración > Referencias > Lista de Reactivos Esenciales", nullptr, 0, 96},
    {"AdmRefPrs", "Administración > Referencias > Lista de Servicios ", nullptr, 'S', 97},
    {"AdmRefPrp", "Administración > Referencias > Lista de Servicios ", nullptr, 'P', 98},
    {"AdmRefDia", "Administración > Referencias > Lista de Diagnósticos", nullptr, 0, 99},
    {"AdmRefEst", "Administración > Referencias > Lista de Establecimientos de Salud", nullptr, 0, 100},
    {"AdmRefMun", "Administración > Referencias > Lista de Municipios", nullptr, 0, 101},
    {"AdmRefCoo", "Administración > Referencias > Lista de Coordinaciones de Red", nullptr, 0, 102},
    {"AdmRefEqu", "Administración > Referencias > Lista de Equivalencias", nullptr, 0, 103},
}};

// The two list items that no code stands for, and where they go.
constexpr int kIndiceErrores = 69;
// These two list slots are set directly by ListaVentanas. No table row uses 69 or 90 as its
// position, so a row never overwrites them.
constexpr int kIndiceBotiquines = 90;
// Slot 0, the two fixed slots and the rows' positions (1 to 68, 70 to 89, 91 to 103) together give
// a text to every one of the 104 slots.
constexpr int kItemsLista = 104;

// Any value other than 'S' yields source P. The table's nonzero marks are only 'S' or 'P', and
// callers pass only those.
const QString& NombreFuente(char fuente) { return fuente == 'S' ? FinanciamientoS : FinanciamientoP; }

// A row with a source mark gets that source's name appended to its fixed part. For example,
// SelPrePre becomes "Seleccion > Servicios > Servicios " followed by FinanciamientoS. Rows without
// a mark are returned as written.
QString RutaMostrada(const FilaCodigo& fila) {
  QString ruta = QString::fromUtf8(fila.rutaMostrada);
  if (fila.fuente) ruta += NombreFuente(fila.fuente);
  return ruta;
}

// Only the AlmIni row has a separate recognised path. For every other row the recognised path and
// the shown path are the same text.
QString RutaReconocida(const FilaCodigo& fila) {
  if (fila.rutaReconocida) return QString::fromUtf8(fila.rutaReconocida);
  return RutaMostrada(fila);
}

// Whether `ruta` is the row's recognised path, without building it: the
// fixed part, then the source's current name for the six source rows.
bool EsRutaReconocida(const FilaCodigo& fila, const QString& ruta) {
  // A row with its own recognised path matches only that text, never its shown path. The only such
  // row carries no source mark.
  if (fila.rutaReconocida) return ruta == QString::fromUtf8(fila.rutaReconocida);
  const QString fija = QString::fromUtf8(fila.rutaMostrada);
  if (!fila.fuente) return ruta == fija;
  // Gives the same answer as comparing with RutaMostrada(fila), but it checks the fixed prefix
  // first and compares the rest as a view, so no string is concatenated per row. For example, with
  // source S named X, "Administración > Referencias > Lista de Servicios X" matches the AdmRefPrs
  // row.
  return ruta.startsWith(fija) && QStringView(ruta).mid(fija.size()) == NombreFuente(fila.fuente);
}

}  // namespace

// A linear search over the table's codes. The "0" test comes first, so the no-favourite code gets
// its own label. An unknown code comes back as "0".
QString ObtenerRutaVentana(const QString& codigo) {
  if (codigo == kCodigoSinVentana) return kRutaNinguno;
  for (const FilaCodigo& fila : kTabla) {
    if (codigo == QLatin1String(fila.codigo)) return RutaMostrada(fila);
  }
  return kCodigoSinVentana;
}

// Mirrors ObtenerRutaVentana: "Ninguna" maps to "0"; otherwise the first row whose recognised path
// equals the text gives its code. Source rows are rebuilt from the current global name, so a path
// that carries a source's former name no longer matches and yields "0".
QString ObtenerCodigoVentana(const QString& ruta) {
  if (ruta == kRutaNinguna) return kCodigoSinVentana;
  for (const FilaCodigo& fila : kTabla) {
    if (EsRutaReconocida(fila, ruta)) return QString::fromLatin1(fila.codigo);
  }
  return kCodigoSinVentana;
}

// Codes come out in table order, not in the list order that ListaVentanas uses.
QStringList CodigosVentana() {
  QStringList codigos;
  for (const FilaCodigo& fila : kTabla) codigos << QString::fromLatin1(fila.codigo);
  return codigos;
}

// Starts from 104 empty strings, so each slot is assigned by position rather than appended. Rows
// with position 0 (the three AdmModCla rows) are skipped. The list holds recognised paths, so the
// AlmIni item reads "Almacenamiento > Inventario Físico Inicial" and converts back through
// ObtenerCodigoVentana.
QStringList ListaVentanas() {
  QStringList lista(kItemsLista);
  lista[0] = kRutaNinguna;
  lista[kIndiceErrores] = QStringLiteral("Administración > Registros > Errores y Sugerencias");
  lista[kIndiceBotiquines] = QStringLiteral("Administración > Modificaciones > Botiquines");
  for (const FilaCodigo& fila : kTabla) {
    if (fila.indiceLista > 0) lista[fila.indiceLista] = RutaReconocida(fila);
  }
  return lista;
}

// The items are appended after whatever the combo already holds. An index of -1 leaves nothing
// selected after the fill.
void CargarComboVentana(QComboBox& combo) {
  combo.addItems(ListaVentanas());
  combo.setCurrentIndex(-1);
}
