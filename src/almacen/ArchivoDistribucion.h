#pragma once
// Distribution files (*.dis) from the supplying store, read into a receipt:
// the opening and the checks of a chosen file (a distribution file, not
// damaged, meant for this facility), its header (TblDistribucion, first row)
// and its lines (TblEntrada, in the table's order) as rows of the receipt's
// lines grid VfxEnt, and the three passes over those rows once they are in
// the grid: the match by code, the match by name, form and concentration
// (each with the valuation mark of the matched row) and the cleaning that
// drops what matched nothing.
//
// The file is opened on the shared connection (AbrirBaseArchivo: an SQLite
// file directly, a Jet file through a copy, under the limits of an outside
// file) and only read: the connection is made query-only before the first
// statement, and a file with a journal or log of an unfinished transaction
// beside it is refused unread, since reading it would finish that
// transaction inside the file. Every value taken from the file reaches SQL
// as a bound value; the table and column names are the format's own. The
// only check of the sender the format allows is the destination code
// DisCod, compared with this facility's code character for character.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Grilla;

// Columns of VfxEnt that the load fills besides those the save reads
// (DocumentoAlmacen.h, columnas_entrada).
namespace columnas_distribucion {
inline constexpr int kCodigo = 1;          // "Código"
inline constexpr int kDescripcion = 2;     // "Suministro"
inline constexpr int kTotal = 9;           // "C./Total"
inline constexpr int kTipo = 12;           // "SelTip"
inline constexpr int kNombre = 13;         // "SelNom"
inline constexpr int kForma = 14;          // "SelFof"
inline constexpr int kConcentracion = 15;  // "SelCon"
inline constexpr int kColumnas = 16;
}  // namespace columnas_distribucion

// The header of a delivery.
struct CabeceraDistribucion {
  long long documento = 0;  // DisDoc; 0 when the table has no row
  int fuente = 0;           // FinId
  int programa = 0;         // PrgId
  QDate fecha;              // DisFch (read, not carried into the receipt)
  QString destino;          // DisCod
  QString observacion;      // DisObs; "0" means none
};

enum class ResultadoDistribucion {
  Leido,        // header and lines read
  NoValido,     // cannot be opened, no header table, or a cell that is not of its type
  Danado,       // no header row, or document number 0
  OtroDestino,  // DisCod is not this facility's code
};

struct LecturaDistribucion {
  ResultadoDistribucion resultado = ResultadoDistribucion::NoValido;
  CabeceraDistribucion cabecera;
  // The 16 cells of each line as loaded (before matching), in file order.
  QList<QStringList> filas;
  QString mensaje;  // the box's text when refused
};

// The message texts, with the file's name (without its folder) on a
// second line.
QString MensajeArchivoNoValido(const QString& ruta);
QString MensajeArchivoDanado(const QString& ruta);
QString MensajeOtroDestino(const QString& ruta);

// Opens the file at `ruta`, checks it in the order the user is told of its
// faults (not a distribution file or not readable; damaged; meant for
// another facility than `codigoEstablecimiento`) and reads its header and
// lines. A header or line cell that is empty (Null) or cannot be read as
// its type (whole numbers, numbers, dates, texts) refuses the file as not
// valid. Whatever the outcome, the shared connection no longer holds the
// file when it returns (it is left closed); nothing is written anywhere.
LecturaDistribucion LeerArchivoDistribucion(const QString& ruta, const QString& codigoEstablecimiento);

// Appends the rows read to the (titled) grid.
void LlenarGrillaDistribucion(Grilla& grilla, const QList<QStringList>& filas);

// The two matching passes, on the live database the caller holds open.
// By code: rows of kinds 1 to 3 whose supply is not set take the selection
// row of the same SelCod; every other row gets the code "0". By name: rows of
// kinds 4 to 6 whose supply is not set take the selection row of the same
// name, form and concentration and its code, or keep the code "0". A match
// sets the supply key, the description and the valuation ("Valorizar" "1"
// and the line's cost when it is above the supply's valued cost, else "0"
// and the valued cost with two decimals). The placeholder supply of key 0 is
// never matched.
void EmparejarPorCodigo(Grilla& grilla);
void EmparejarPorNombre(Grilla& grilla);

// From the last row up: a row whose code is "0" matched nothing and goes;
// a row marked "Valorizar" "1" is painted blue (0, 112, 192).
void DepurarLineasDistribucion(Grilla& grilla);

// A delivered line that matched no supply of the selection, as the file
// gives it, and why it matched none.
struct LineaDescartada {
  QString codigo;    // EntCod
  QString nombre;    // SelNom, SelFof and SelCon joined by ", "
  QString cantidad;  // EntCan
  QString motivo;
};

// The rows that the cleaning will drop, read after the matching and before
// the cleaning: `filas` are the rows as loaded (LecturaDistribucion::filas),
// the grid's data rows in the same order, whose code the matching has set to
// "0" when nothing matched (the file's own code is then read from `filas`).
QList<LineaDescartada> LineasSinEmparejar(const Grilla& grilla, const QList<QStringList>& filas);

// The warning that names the dropped lines (the first ones when there are
// many) and says why each was left out, so that the user knows, before
// saving, that the receipt is not the whole delivery.
QString MensajeLineasDescartadas(const QList<LineaDescartada>& lineas);
