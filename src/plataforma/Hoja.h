#pragma once
// The report sheet: one worksheet held in memory, opened from a report
// template, filled by the export routines and then written out as an .xlsx
// file (HojaXlsx.h) and shown in a print preview (VistaHoja.h).
//
// Rows and columns count from 1, as the templates and the report layouts
// give them. Every cell has a value (a text or a number; an invalid QVariant
// is an empty cell) and a look, the number of a style of the sheet (0 = the
// plain look in the sheet's font).
//
// A template ("\Reportes\Nombre.kvx", "\Graficas\Nombre.kvx") is a small JSON
// file of ours:
//
//   {
//     "hoja": "TALVO",                         the sheet's name (required)
//     "protegida": true,                       opens protected
//     "fuente": {"nombre": "Arial", "tamano": 10},
//     "pagina": {"horizontal": true, "ajustarAncho": true, "filasRepetidas": [4, 4]},
//     "estilos": {"titulo": {"negrita": true, "tamano": 12}, ...},
//     "columnas": [{"col": 1, "cols": 30, "ancho": 12}],          width in characters
//     "filas": [{"fila": 4, "alto": 25}],                          height in points
//     "celdas": [{"fila": 1, "col": 1, "valor": "TALVO", "estilo": "titulo"},
//                {"fila": 5, "filas": 2, "col": 1, "cols": 30, "estilo": "dato"}],
//     "combinadas": [{"fila": 2, "col": 1, "cols": 10}],
//     "autofiltro": {"fila": 4, "col": 1, "cols": 30},
//     "graficos": [...]                                            charts, see HojaGrafico.h
//   }
//
// "filas"/"cols" in a cell, merge or filter entry give the size of a block
// (1 when absent). A style may hold: "fuente", "tamano", "negrita",
// "cursiva", "subrayada", "fondo" and "color" ("#rrggbb"), "borde" (0 none,
// 1 thin, 2 medium), "horizontal" ("general", "izquierda", "centro",
// "derecha"), "vertical" ("abajo", "centro", "arriba"), "ajustar" (wrap) and
// "formato" (a number format).
//
// The sheet is protected with a password: while protected, every change
// fails. A failed operation returns false and is remembered (Fallida, Falla)
// so that a run of many operations can be judged once at its end.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

struct EstiloHoja {
  enum class Horizontal { General, Izquierda, Centro, Derecha };
  enum class Vertical { Abajo, Centro, Arriba };

  QString fuente;     // "" = the sheet's font
  double tamano = 0;  // points; 0 = the sheet's size
  bool negrita = false;
  bool cursiva = false;
  bool subrayada = false;
  QColor fondo;   // invalid = no fill
  QColor color;   // invalid = black
  int borde = 0;  // 0 none, 1 thin, 2 medium (all four sides)
  Horizontal horizontal = Horizontal::General;
  Vertical vertical = Vertical::Abajo;
  bool ajustar = false;
  QString formato;  // number format; "" = general

  bool operator==(const EstiloHoja& otro) const = default;
};

struct RangoHoja {
  int fila1 = 0;
  int col1 = 0;
  int fila2 = 0;
  int col2 = 0;
  bool Contiene(int fila, int col) const { return fila >= fila1 && fila <= fila2 && col >= col1 && col <= col2; }
  bool operator==(const RangoHoja& otro) const = default;
};

// A chart of the sheet (HojaGrafico.h says how templates give it and how it
// reads its ranges).
struct SerieGrafico {
  QString nombre;                        // the legend's text, when no cell gives it
  std::optional<RangoHoja> celdaNombre;  // the cell that holds the legend's text
  RangoHoja categorias;
  RangoHoja valores;
  bool operator==(const SerieGrafico& otra) const = default;
};

struct GraficoHoja {
  enum class Tipo {
    Columnas,   // clustered vertical bars, one colour a series
    Lineas,     // one line a series
    Barras100,  // horizontal bars stacked to 100 %, one part a series
  };
  Tipo tipo = Tipo::Columnas;
  QString titulo;
  RangoHoja lugar;  // the cells the chart covers
  QList<SerieGrafico> series;
  bool operator==(const GraficoHoja& otro) const = default;
};

struct PaginaHoja {
  bool horizontal = false;
  bool ajustarAncho = false;  // print all columns on the page's width
  int filaRepetida1 = 0;      // rows printed at the top of every page (0 = none)
  int filaRepetida2 = 0;
};

class Hoja {
 public:
  static constexpr int kMaxFilas = 1048576;
  static constexpr int kMaxColumnas = 16384;
  static constexpr double kAnchoPredeterminado = 8.43;  // characters

  Hoja();

  // ---- Opening ----------------------------------------------------------------------

  // Opens a template by its path below the application folder
  // ("\Reportes\OtrRep.kvx"): a file of that name in the application folder
  // when there is one, otherwise the one compiled into the program. The
  // sheet opens protected when the template says so (with the templates'
  // password, ClavePlantillasHoja). False when the path is not a template
  // path, the file is missing or it is not a valid template; the sheet is
  // then left empty.
  bool AbrirPlantilla(const QString& rutaPlantilla);
  // The same from the template's text.
  bool CargarPlantilla(const QByteArray& json);
  // The template's file name without folder and extension ("OtrRep").
  QString NombrePlantilla() const { return plantilla_; }
  QString Nombre() const { return nombre_; }

  // ---- Protection ---------------------------------------------------------------------

  bool Protegida() const { return protegida_; }
  // False (and nothing changes) when the password is not the sheet's.
  bool Desproteger(const QString& clave);
  // Protects with the password given; false when already protected.
  bool Proteger(const QString& clave);
  // Whether the users may use filters on the protected sheet.
  void PermitirAutofiltro(bool permitir) { autofiltroPermitido_ = permitir; }
  bool AutofiltroPermitido() const { return autofiltroPermitido_; }
  // The password the sheet is protected with; only for writing the file.
  const QString& ClaveProteccion() const { return clave_; }

  // ---- Cells ----------------------------------------------------------------------------

  // Writes the value, keeping the cell's look. False on a protected sheet
  // or outside the sheet.
  bool EscribirCelda(int fila, int col, const QVariant& valor);
  // Values written side by side from (fila, col) on.
  bool EscribirFila(int fila, int col, const QVariantList& valores);
  // One row of values per sheet row from (fila, col) down; the number of
  // rows written (every row of the list unless the sheet refused).
  int CopiarFilas(int fila, int col, const QList<QVariantList>& filas);
  QVariant Valor(int fila, int col) const;
  QString Texto(int fila, int col) const;

  int EstiloCelda(int fila, int col) const;
  bool FijarEstiloCelda(int fila, int col, int estilo);
  const EstiloHoja& Estilo(int indice) const;
  int CantidadEstilos() const { return int(estilos_.size()); }
  // The number of the style (added when new).
  int AgregarEstilo(const EstiloHoja& estilo);

  // The last row and column that hold a value or a look of their own
  // (0 on an empty sheet); merges, charts and row heights count too.
  int UltimaFila() const;
  int UltimaColumna() const;

  // ---- Rows and columns ----------------------------------------------------------------------

  // Inserts whole rows above `fila`: it and every row below move down,
  // merges, charts and the filter range with them (a merge, a chart's range
  // or the filter range that spans the place grows). The new rows take the
  // look and height of the row above them, as the prepared data rows of a
  // template expect.
  bool InsertarFilas(int fila, int cuantas = 1);
  // Deletes whole rows; the rows below move up, and the blocks over the
  // deleted rows shrink (a chart goes with its place, a series with its
  // values).
  bool EliminarFilas(int fila, int cuantas = 1);

  double AnchoColumna(int col) const;  // characters
  bool FijarAnchoColumna(int col, double caracteres);
  double AltoFila(int fila) const;  // points; 0 = the default
  bool FijarAltoFila(int fila, double puntos);

  const QList<RangoHoja>& Combinadas() const { return combinadas_; }
  bool Combinar(const RangoHoja& rango);
  const std::optional<RangoHoja>& Autofiltro() const { return autofiltro_; }

  // The charts, in the template's order. AgregarGrafico fails on a
  // protected sheet or a chart that is not valid (ValidarGrafico).
  const QList<GraficoHoja>& Graficos() const { return graficos_; }
  bool AgregarGrafico(const GraficoHoja& grafico);

  const PaginaHoja& Pagina() const { return pagina_; }
  QString FuenteHoja() const { return fuente_; }
  double TamanoHoja() const { return tamano_; }

  // ---- Failures -------------------------------------------------------------------------------

  bool Fallida() const { return !falla_.isEmpty(); }
  QString Falla() const { return falla_; }  // the first failure, for the log

 private:
  struct Celda {
    QVariant valor;
    int estilo = 0;
  };
  struct Fila {
    double alto = 0;
    std::vector<Celda> celdas;  // column c at c - 1
  };

  bool Fallar(const QString& motivo);
  bool Modificable(const char* operacion);
  bool Dentro(int fila, int col) const { return fila >= 1 && fila <= kMaxFilas && col >= 1 && col <= kMaxColumnas; }
  Celda* CeldaEscribible(int fila, int col);
  const Celda* CeldaLeida(int fila, int col) const;
  void Vaciar();
  bool LeerPlantilla(const QByteArray& json, QString* motivo);

  QString nombre_ = QStringLiteral("TALVO");
  QString plantilla_;
  QString fuente_ = QStringLiteral("Arial");
  double tamano_ = 10;
  std::vector<Fila> filas_;     // row f at f - 1; rows past the end are empty
  std::vector<double> anchos_;  // column c at c - 1; 0 = the default
  std::vector<EstiloHoja> estilos_;
  QList<RangoHoja> combinadas_;
  std::optional<RangoHoja> autofiltro_;
  QList<GraficoHoja> graficos_;
  PaginaHoja pagina_;
  bool protegida_ = false;
  bool autofiltroPermitido_ = false;
  QString clave_;
  QString falla_;
};

namespace plataforma {

// The passwords of the report sheets, settings of talvo.conf: the one the
// templates are protected with and the one the reports are protected with
// when they are left protected. Never shown or logged.
QString ClavePlantillasHoja();
QString ClaveReportesHoja();

// Where a template path ("\Reportes\OtrRep.kvx") is read from: the file in
// the application folder when it exists, else the compiled-in resource.
// Empty when the path is not of that shape (a folder Reportes or Graficas,
// a plain name, ".kvx").
QString ArchivoPlantilla(const QString& rutaPlantilla);

}  // namespace plataforma
