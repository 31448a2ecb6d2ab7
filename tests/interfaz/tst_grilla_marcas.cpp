// Row marking and colour rules, column sums, the tests on grid values, the
// empty-grid guard and the check-box cells, on grids filled as the loaders
// fill them.

#include <QImage>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace {

// A cell never coloured reads background 0 in these checks.
constexpr ColorVb kSinColor = 0;
// Applied to a row before a rule runs, to show that the rule leaves that row alone.
constexpr ColorVb kCian = colores::Cian;

// A titled list of `columnas` columns whose data rows hold the given texts,
// one tab-separated row each.
void Lista(Grilla& g, int columnas, const QStringList& filas) {
  QStringList titulos;
  for (int c = 0; c < columnas; ++c) titulos << QStringLiteral("T%1").arg(c);
  // Titles T0, T1, …; as the numbering test shows, the header reads them back as " T0" and so on.
  TitularGrilla(g, columnas, titulos);
  // Each text is split on tabs across the columns, so "1\t5" puts 1 in column 0 and 5 in column 1.
  for (const QString& fila : filas) g.AddItem(fila);
}

// The background of a row coloured whole, or -1 when its cells differ.
ColorVb ColorFila(const Grilla& g, int fila) {
  // Every column is compared with column 0, so a rule that colours only some cells yields -1
  // rather than a colour.
  const ColorVb color = g.ColorFondoCelda(fila, 0);
  for (int c = 1; c < g.Cols(); ++c) {
    if (g.ColorFondoCelda(fila, c) != color) return -1;
  }
  return color;
}

// The two characters stored in a check-box cell; dibujarCasillaCelda checks that their codes are
// 253 and 168.
QString Marcada() { return QString(ModeloGrilla::kCasillaMarcada); }
QString Vacia() { return QString(ModeloGrilla::kCasillaVacia); }

// One lot-ledger row of a supply.
void Movimiento(int movId, int selId, int entrada, int salida) {
  // Only the supply and the entry and issue quantities vary; lot, financing, date and the other
  // amounts are the same in every row.
  InsertarFila("TblMovimiento", {{"MovId", movId},
                                 {"SelId", selId},
                                 {"LotId", 1},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"MovFch", "2025-03-10"},
                                 {"MovEnt", entrada},
                                 {"MovPos", 0},
                                 {"MovSal", salida},
                                 {"MovNeg", 0},
                                 {"MovSdo", 0}});
}

// The part of a cell that differs from its background, as drawn on screen
// (the cell's edges, where the grid lines run, left out).
QRect Dibujo(Grilla& g, int fila, int columna) {
  // Shrinking the rect by 2 px on each side keeps the grid lines out of the grabbed image.
  const QRect celda = g.visualRect(g.Modelo()->index(fila, columna)).adjusted(2, 2, -2, -2);
  const QImage imagen = g.viewport()->grab(celda).toImage();
  // The top-left pixel of the shrunk cell is taken as the cell's background.
  const QRgb fondo = imagen.pixel(0, 0);
  QRect dibujo;
  for (int y = 0; y < imagen.height(); ++y) {
    for (int x = 0; x < imagen.width(); ++x) {
      // Every pixel that differs widens the bounding rect; a cell with nothing drawn gives an
      // empty QRect.
      if (imagen.pixel(x, y) != fondo) dibujo |= QRect(x, y, 1, 1);
    }
  }
  return dibujo;
}

}  // namespace

class PruebaGrillaMarcas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // ---- Zero and difference rules ----------------------------------------------------------

  void marcasPorValor_data() {
    QTest::addColumn<QString>("regla");
    QTest::addColumn<QString>("primera");
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<ColorVb>("color");
    // EnCero marks in Rojo any cell that reads as 0, including empty cells and text; 0.4 and -1
    // are not 0, so values are not rounded.
    QTest::newRow("cero: 0") << "EnCero"
                             << "0"
                             << "" << colores::Rojo;
    QTest::newRow("cero: 0.00") << "EnCero"
                                << "0.00"
                                << "" << colores::Rojo;
    QTest::newRow("cero: vacía lee 0") << "EnCero"
                                       << ""
                                       << "" << colores::Rojo;
    QTest::newRow("cero: texto lee 0") << "EnCero"
                                       << "N/D"
                                       << "" << colores::Rojo;
    QTest::newRow("cero: 5") << "EnCero"
                             << "5"
                             << "" << kSinColor;
    QTest::newRow("cero: 0.4") << "EnCero"
                               << "0.4"
                               << "" << kSinColor;
    QTest::newRow("cero: -1") << "EnCero"
                              << "-1"
                              << "" << kSinColor;
    // SinValor marks in Rosado only text that, once trimmed, is a number equal to 0; an empty cell
    // and "0 u" stay unmarked.
    QTest::newRow("sin valor: 0") << "SinValor"
                                  << "0"
                                  << "" << colores::Rosado;
    QTest::newRow("sin valor: 0.00 con blancos") << "SinValor"
                                                 << " 0.00 "
                                                 << "" << colores::Rosado;
    QTest::newRow("sin valor: 3") << "SinValor"
                                  << "3"
                                  << "" << kSinColor;
    QTest::newRow("sin valor: vacía no se marca") << "SinValor"
                                                  << ""
                                                  << "" << kSinColor;
    QTest::newRow("sin valor: 0 con texto no se marca") << "SinValor"
                                                        << "0 u"
                                                        << "" << kSinColor;
    // Administracion marks any positive difference, even 0.5, in AmarilloClaro and any negative
    // one in Naranja; exactly 0 is not marked.
    QTest::newRow("administración: sobrante") << "Administracion"
                                              << "3"
                                              << "" << colores::AmarilloClaro;
    QTest::newRow("administración: medio sobrante") << "Administracion"
                                                    << "0.5"
                                                    << "" << colores::AmarilloClaro;
    QTest::newRow("administración: faltante") << "Administracion"
                                              << "-2"
                                              << "" << colores::Naranja;
    QTest::newRow("administración: cuadra") << "Administracion"
                                            << "0"
                                            << "" << kSinColor;
    // DosColumnas puts Rojo first when the first column reads 0 or is empty, whatever the second
    // column holds; otherwise a larger second column, even by 0.01, gives Naranja.
    QTest::newRow("dos columnas: primera 0") << "DosColumnas"
                                             << "0"
                                             << "9" << colores::Rojo;
    QTest::newRow("dos columnas: primera 0, segunda vacía") << "DosColumnas"
                                                            << "0"
                                                            << "" << colores::Rojo;
    QTest::newRow("dos columnas: primera vacía") << "DosColumnas"
                                                 << ""
                                                 << "-5" << colores::Rojo;
    QTest::newRow("dos columnas: segunda mayor") << "DosColumnas"
                                                 << "5"
                                                 << "7" << colores::Naranja;
    QTest::newRow("dos columnas: decimales") << "DosColumnas"
                                             << "5"
                                             << "5.01" << colores::Naranja;
    QTest::newRow("dos columnas: iguales") << "DosColumnas"
                                           << "5"
                                           << "5" << kSinColor;
    QTest::newRow("dos columnas: segunda menor") << "DosColumnas"
                                                 << "5"
                                                 << "3" << kSinColor;
  }
  void marcasPorValor() {
    QFETCH(QString, regla);
    QFETCH(QString, primera);
    QFETCH(QString, segunda);
    QFETCH(ColorVb, color);
    Grilla g;
    // One data row: key 1, the tested value in column 1, the second value in column 2 and filler
    // in column 3.
    Lista(g, 4, {"1\t" + primera + "\t" + segunda + "\tx"});
    if (regla == "EnCero") MarcarFilasEnCero(g, 1);
    if (regla == "SinValor") MarcarFilasSinValor(g, 1);
    if (regla == "Administracion") MarcarFilasAdministracion(g, 1);
    if (regla == "DosColumnas") MarcarFilasDosColumnas(g, 1, 2);
    QCOMPARE(ColorFila(g, 1), color);
    QCOMPARE(ColorFila(g, 0), kSinColor);  // the header never
  }

  // Every data row is visited, the header and untouched rows keep their
  // colours, and the current row ends on row 1.
  void marcasRecorrenFilasDeDatos() {
    Grilla g;
    Lista(g, 3, {"1\t5", "2\t0", "3\t7", "4\t0"});
    // Row 3 holds 7 and is already cian, so it shows that an unmatched row keeps its colour.
    ColorearFilaGrilla(g, 3, kCian, false);
    // Starting on row 4 shows that the rule moves the current row back to 1.
    g.SetRow(4);
    MarcarFilasEnCero(g, 1);
    QCOMPARE(ColorFila(g, 0), kSinColor);
    QCOMPARE(ColorFila(g, 1), kSinColor);
    QCOMPARE(ColorFila(g, 2), colores::Rojo);
    QCOMPARE(ColorFila(g, 3), kCian);
    QCOMPARE(ColorFila(g, 4), colores::Rojo);
    QCOMPARE(g.Row(), 1);
  }

  void reglasSobreGrillaSinDatos() {
    Grilla g;
    Lista(g, 3, {});
    g.SetCol(2);
    // The stock rules read these globals, set so that they have limits to apply; on a header-only
    // grid no rule colours anything or moves the current cell from (0, 2).
    NivelMaximoStock = "4.5";
    NivelMinimoStock = "1.5";
    MarcarFilasEnCero(g, 1);
    MarcarFilasDosColumnas(g, 1, 2);
    ColorearNivelesStock(g, 1);
    ColorearVencimientos(g, 1, QDate(2025, 1, 15));
    DibujarCasillasGrilla(g, 1);
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(ColorFila(g, 0), kSinColor);
    QCOMPARE(g.Row(), 0);
    QCOMPARE(g.Col(), 2);
  }

  // ---- Stock levels -----------------------------------------------------------------------

  void nivelesStock_data() {
    QTest::addColumn<QString>("meses");
    QTest::addColumn<ColorVb>("fila");   // ColorearNivelesStock
    QTest::addColumn<ColorVb>("celda");  // ColorearNivelesStockCotizacion
    // Column "fila" is for the whole-row rule and column "celda" for the single-cell quotation
    // rule on the same value.
    QTest::newRow("6.2 sobre el máximo") << "6.2" << colores::AmarilloClaro << colores::AmarilloClaro;
    QTest::newRow("1.0 bajo el mínimo") << "1.0" << colores::Naranja << colores::Naranja;
    // Values within the limits, both ends included, are not marked; in the quotation grid the cell
    // then keeps the cian given to the row at 856.
    QTest::newRow("3.0 entre límites") << "3.0" << kSinColor << kCian;
    QTest::newRow("4.5 igual al máximo") << "4.5" << kSinColor << kCian;
    QTest::newRow("1.5 igual al mínimo") << "1.5" << kSinColor << kCian;
    // The text "0" alone gives Rojo, while "0.0" reads as 0, which is below the minimum, and gives
    // Naranja.
    QTest::newRow("texto 0") << "0" << colores::Rojo << colores::Rojo;
    QTest::newRow("texto 00") << "00" << colores::AmarilloClaro << colores::AmarilloClaro;
    QTest::newRow("0.0 no es el texto 0") << "0.0" << colores::Naranja << colores::Naranja;
    // "-" marks the row Naranja, but in the quotation grid it clears the cell to 0.
    QTest::newRow("guion") << "-" << colores::Naranja << kSinColor;
    QTest::newRow("vacía lee 0") << "" << colores::Naranja << colores::Naranja;
    QTest::newRow("número con texto") << "5 meses" << colores::AmarilloClaro << colores::AmarilloClaro;
    QTest::newRow("negativo") << "-2" << colores::Naranja << colores::Naranja;
  }
  void nivelesStock() {
    QFETCH(QString, meses);
    QFETCH(ColorVb, fila);
    QFETCH(ColorVb, celda);
    // Both limits are globals shared by the rules and are set again for every data row.
    NivelMaximoStock = "4.5";
    NivelMinimoStock = "1.5";

    Grilla g;
    Lista(g, 3, {"1\t" + meses + "\tx"});
    ColorearNivelesStock(g, 1);
    QCOMPARE(ColorFila(g, 1), fila);

    // The quotation grid: only the one cell changes; a row coloured before
    // keeps its other cells, and "-" takes the cell's own colour away.
    Grilla q;
    Lista(q, 3, {"1\t" + meses + "\tx"});
    ColorearFilaGrilla(q, 1, kCian, false);
    ColorearNivelesStockCotizacion(q, 1);
    QCOMPARE(q.ColorFondoCelda(1, 1), celda);
    QCOMPARE(q.ColorFondoCelda(1, 0), kCian);
    QCOMPARE(q.ColorFondoCelda(1, 2), kCian);
  }

  // The limits are the facility's, read as numbers from their texts.
  void nivelesStockSegunLimites() {
    NivelMaximoStock = "6";
    // Limits are read like cell values, so "2 meses" counts as 2: 5 is within 2–6, 6.5 is above 6,
    // and 1.9 is below 2.
    NivelMinimoStock = "2 meses";
    Grilla g;
    Lista(g, 2, {"1\t5", "2\t6.5", "3\t1.9"});
    ColorearNivelesStock(g, 1);
    QCOMPARE(ColorFila(g, 1), kSinColor);
    QCOMPARE(ColorFila(g, 2), colores::AmarilloClaro);
    QCOMPARE(ColorFila(g, 3), colores::Naranja);
    QCOMPARE(g.Row(), 1);
  }

  // ---- Expiry dates -------------------------------------------------------------------------

  void vencimientos_data() {
    QTest::addColumn<QDate>("referencia");
    QTest::addColumn<QString>("vence");
    QTest::addColumn<ColorVb>("color");
    const QDate d(2025, 1, 15);
    // Bands from the reference date: before it, Rojo; from it up to 3 months, Naranja; 3 to 6
    // months, AmarilloClaro; 6 to 12 months, Verde; 12 months or more, none.
    QTest::newRow("vencido el día anterior") << d << "14/01/2025" << colores::Rojo;
    QTest::newRow("vencido hace años") << d << "31/12/2019" << colores::Rojo;
    QTest::newRow("vence el mismo día") << d << "15/01/2025" << colores::Naranja;
    QTest::newRow("un día antes de 3 meses") << d << "14/04/2025" << colores::Naranja;
    QTest::newRow("a 3 meses") << d << "15/04/2025" << colores::AmarilloClaro;
    QTest::newRow("un día antes de 6 meses") << d << "14/07/2025" << colores::AmarilloClaro;
    QTest::newRow("a 6 meses") << d << "15/07/2025" << colores::Verde;
    QTest::newRow("un día antes de 12 meses") << d << "14/01/2026" << colores::Verde;
    QTest::newRow("a 12 meses") << d << "15/01/2026" << kSinColor;
    QTest::newRow("lejano") << d << "28/02/2030" << kSinColor;
    // Dates are day/month/year and accept single-digit day and month, while an empty cell or other
    // text is not marked.
    QTest::newRow("día y mes sin ceros") << d << "1/2/2025" << colores::Naranja;
    QTest::newRow("celda vacía") << d << "" << kSinColor;
    QTest::newRow("celda sin fecha") << d << "sin lote" << kSinColor;
    // The month sums roll over: 31/08 + 6 months is 31/02, that is 03/03.
    const QDate fin(2025, 8, 31);
    QTest::newRow("fin de mes: 28/02 antes de 6 meses") << fin << "28/02/2026" << colores::AmarilloClaro;
    QTest::newRow("fin de mes: 03/03 a 6 meses") << fin << "03/03/2026" << colores::Verde;
    QTest::newRow("fin de mes: 30/11 antes de 3 meses") << fin << "30/11/2025" << colores::Naranja;
    QTest::newRow("fin de mes: 01/12 a 3 meses") << fin << "01/12/2025" << colores::AmarilloClaro;
    // A leap year: 29/02/2024 + 12 months is 01/03/2025.
    const QDate bisiesto(2024, 2, 29);
    QTest::newRow("bisiesto: 28/02 antes de 12 meses") << bisiesto << "28/02/2025" << colores::Verde;
    QTest::newRow("bisiesto: 01/03 a 12 meses") << bisiesto << "01/03/2025" << kSinColor;
  }
  void vencimientos() {
    QFETCH(QDate, referencia);
    QFETCH(QString, vence);
    QFETCH(ColorVb, color);
    Grilla g;
    // The expiry date is in column 2, which is the column passed to the rule.
    Lista(g, 3, {"1\tL-1\t" + vence});
    ColorearVencimientos(g, 2, referencia);
    QCOMPARE(ColorFila(g, 1), color);
  }

  // ---- Supplies without balance ----------------------------------------------------------------

  void suministrosSinMovimiento() {
    QVERIFY(AbrirBaseLocal());
    Movimiento(1, 1, 10, 0);  // supply 1: stocked, then all issued
    Movimiento(2, 1, 0, 10);
    Movimiento(3, 3, 20, 5);  // supply 3: in stock
    Movimiento(4, 4, 5, 8);   // supply 4: below zero, a balance all the same
    Grilla g;
    // The last row has no key; it is coloured cian at 927 and must keep that colour, so rows
    // without a key are skipped.
    Lista(g, 3, {"1\tAgotado", "2\tNunca movido", "3\tCon saldo", "4\tNegativo", "\tSin clave"});
    ColorearFilaGrilla(g, 5, kCian, false);
    // The balance is entries minus issues per supply: supply 1 gives 10 − 10 = 0 (Naranja), supply
    // 2 has no ledger rows (Rojo), supply 3 gives 15 and supply 4 gives −3, both unmarked.
    ColorearSuministrosSinMovimiento(g);
    QCOMPARE(ColorFila(g, 1), colores::Naranja);
    QCOMPARE(ColorFila(g, 2), colores::Rojo);
    QCOMPARE(ColorFila(g, 3), kSinColor);
    QCOMPARE(ColorFila(g, 4), kSinColor);
    QCOMPARE(ColorFila(g, 5), kCian);
    // It ran on the caller's connection and left it open.
    QCOMPARE(ServidorActual, QStringLiteral("Servidor Local"));
    // The count is still 4, so the rule only read the ledger.
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMovimiento").toInt(), 4);
    CerrarConexion();
  }

  // ---- Stressed column ---------------------------------------------------------------------------

  void resaltarColumna() {
    Grilla g;
    Lista(g, 3, {"1\tANA\tx", "2\tANAHI\ty"});
    g.SetRow(2);
    g.SetCol(2);
    // Column 1 becomes bold in every row, header included, with alignment 4 in each of its cells;
    // columns 0 and 2 are untouched.
    ResaltarColumnaGrilla(g, 1, 4);
    for (int f = 0; f < 3; ++f) {
      QVERIFY(g.NegritaCelda(f, 1));
      QVERIFY(!g.NegritaCelda(f, 0));
      QVERIFY(!g.NegritaCelda(f, 2));
      g.SetRow(f);
      g.SetCol(1);
      QCOMPARE(g.CellAlignment(), 4);
    }
    // The call leaves the current cell at row 1 in the stressed column, with that column's new
    // alignment.
    ResaltarColumnaGrilla(g, 0, 1);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 0);
    QCOMPARE(g.CellAlignment(), 1);

    // Header only: the header is stressed and the current cell stays on it
    // (there is no row 1 to go back to).
    Grilla h;
    Lista(h, 2, {});
    h.SetCol(0);
    ResaltarColumnaGrilla(h, 1, 4);
    QVERIFY(h.NegritaCelda(0, 1));
    QVERIFY(!h.NegritaCelda(0, 0));
    QCOMPARE(h.Row(), 0);
    QCOMPARE(h.Col(), 1);
  }

  // ---- Column sums ---------------------------------------------------------------------------------

  void sumarColumna_data() {
    QTest::addColumn<QStringList>("celdas");
    QTest::addColumn<QString>("formateado");
    QTest::addColumn<QString>("texto");
    // The formatted sum has two decimals and a comma every three digits, while the text sum is the
    // bare number: 1000 + 234.5 gives "1,234.50" and "1234.5".
    QTest::newRow("1000 y 234.5") << QStringList{"1000", "234.5"} << "1,234.50"
                                  << "1234.5";
    QTest::newRow("999 solo") << QStringList{"999"} << "999.00"
                              << "999";
    QTest::newRow("999.5") << QStringList{"999.5"} << "999.50"
                           << "999.5";
    QTest::newRow("sin filas") << QStringList{} << "0.00"
                               << "0";
    QTest::newRow("texto cuenta 0") << QStringList{"N/D", "5"} << "5.00"
                                    << "5";
    QTest::newRow("vacías") << QStringList{"", ""} << "0.00"
                            << "0";
    // A negative sum gets no thousands separator, and -0.001 formats as "0.00".
    QTest::newRow("negativo grande sin separador") << QStringList{"-1500"} << "-1500.00"
                                                   << "-1500";
    QTest::newRow("millones") << QStringList{"1234567.891"} << "1,234,567.89"
                              << "1234567.891";
    // Halves round up in the formatted sum, so 2.675 gives 2.68, and 0.1 + 0.2 gives exactly 0.3
    // in both forms.
    QTest::newRow("mitad hacia arriba") << QStringList{"2.675"} << "2.68"
                                        << "2.675";
    // A cell is read up to the first character that is neither a digit nor a blank: "1 000" reads
    // 1000, "12 u" reads 12 and "1,234.50" reads only 1.
    QTest::newRow("blancos saltados") << QStringList{"1 000", " 2"} << "1,002.00"
                                      << "1002";
    QTest::newRow("número con texto") << QStringList{"12 u", "0.5kg"} << "12.50"
                                      << "12.5";
    QTest::newRow("casi cero negativo") << QStringList{"-0.001"} << "0.00"
                                        << "-0.001";
    QTest::newRow("décimos sin arrastre") << QStringList{"0.1", "0.2"} << "0.30"
                                          << "0.3";
    QTest::newRow("separador de miles corta la lectura") << QStringList{"1,234.50"} << "1.00"
                                                         << "1";
  }
  void sumarColumna() {
    QFETCH(QStringList, celdas);
    QFETCH(QString, formateado);
    QFETCH(QString, texto);
    Grilla g;
    QStringList filas;
    for (const QString& c : celdas) filas << "x\t" + c;
    Lista(g, 2, filas);
    g.SetTextMatrix(0, 1, "500");  // the header is not summed
    QCOMPARE(SumarColumnaGrilla(g, 1), formateado);
    QCOMPARE(SumarColumnaGrillaTexto(g, 1), texto);
  }

  void sumarSi_data() {
    QTest::addColumn<QStringList>("lineas");  // supply, lot, quantity
    QTest::addColumn<long long>("suministro");
    QTest::addColumn<long long>("lote");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("enLote");
    QTest::addColumn<int>("otrosLotes");
    // The lines are supply, lot and quantity; for supply 7 and lot 3 the sums are 10 + 2 = 12 in
    // the lot, 5 in other lots and 17 in all.
    const QStringList base{"7\t3\t10", "7\t4\t5", "7\t3\t2", "8\t3\t100"};
    QTest::newRow("suministro 7, lote 3") << base << 7LL << 3LL << 17 << 12 << 5;
    QTest::newRow("suministro 7, lote 4") << base << 7LL << 4LL << 17 << 5 << 12;
    QTest::newRow("suministro ausente") << base << 9LL << 3LL << 0 << 0 << 0;
    QTest::newRow("lote ausente") << base << 7LL << 99LL << 17 << 0 << 17;
    QTest::newRow("sin líneas") << QStringList{} << 7LL << 3LL << 0 << 0 << 0;
    // The running total is rounded after each line, halves to even:
    // 1.5 → 2, 2 + 1.5 = 3.5 → 4, 4 + 0.5 = 4.5 → 4.
    QTest::newRow("redondeo al par") << QStringList{"7\t3\t1.5", "7\t3\t1.5", "7\t3\t0.5"} << 7LL << 3LL << 4 << 4 << 0;
    // 0.5 → 0 three times over (a sum rounded once would give 2).
    QTest::newRow("medios redondeados en cada línea")
        << QStringList{"7\t3\t0.5", "7\t3\t0.5", "7\t3\t0.5"} << 7LL << 3LL << 0 << 0 << 0;
    // Keys are read whole: "7.0" is 7, "7 u" and "70" are not; a line
    // without a lot is in another lot.
    QTest::newRow("lectura de claves") << QStringList{"7.0\t3\t1", " 7 \t3.0\t2", "7 u\t3\t40",
                                                      "70\t3\t80", "7\t\t4",      "\t3\t300"}
                                       << 7LL << 3LL << 7 << 3 << 4;
    // "N/D" counts 0, and negative quantities are summed as they are: -4 in lot 3 plus 10 in lot 5
    // gives 6.
    QTest::newRow("cantidad no numérica cuenta 0") << QStringList{"7\t3\tN/D", "7\t3\t6"} << 7LL << 3LL << 6 << 6 << 0;
    QTest::newRow("negativos") << QStringList{"7\t3\t-4", "7\t5\t10"} << 7LL << 3LL << 6 << -4 << 10;
  }
  void sumarSi() {
    QFETCH(QStringList, lineas);
    QFETCH(long long, suministro);
    QFETCH(long long, lote);
    QFETCH(int, total);
    QFETCH(int, enLote);
    QFETCH(int, otrosLotes);
    Grilla g;
    Lista(g, 4, lineas);
    // The header holds a matching supply and 1000 in the quantity column; the expected sums show
    // that it is skipped.
    g.SetTextMatrix(0, 0, QString::number(suministro));  // the header is not a line
    g.SetTextMatrix(0, 2, "1000");
    // Arguments are the grid, the summed column, then key value and key column pairs; the last
    // call counts lines whose second key differs.
    QCOMPARE(SumarColumnaSiIgual(g, 2, suministro, 0), total);
    QCOMPARE(SumarColumnaSiIgualDos(g, 2, suministro, 0, lote, 1), enLote);
    QCOMPARE(SumarColumnaSiIgualYDistinto(g, 2, suministro, 0, lote, 1), otrosLotes);
  }

  // ---- Tests and helpers -----------------------------------------------------------------------------

  void existeEnGrilla() {
    Grilla g;
    // "5 u" reads as 5, so number search reads the leading number, while text search is exact in
    // case and trailing blanks.
    Lista(g, 3, {"5 u\tAbc", "12\tabc "});
    g.SetTextMatrix(0, 0, "99");
    g.SetTextMatrix(0, 1, "Cabecera");
    QVERIFY(ExisteNumeroEnGrilla(g, 0, 5));
    QVERIFY(ExisteNumeroEnGrilla(g, 0, 12));
    QVERIFY(!ExisteNumeroEnGrilla(g, 0, 99));  // only the header holds it
    QVERIFY(ExisteNumeroEnGrilla(g, 2, 0));    // empty cells read 0
    QVERIFY(!ExisteNumeroEnGrilla(g, 0, 1));
    QVERIFY(ExisteTextoEnGrilla(g, 1, "Abc"));
    QVERIFY(ExisteTextoEnGrilla(g, 1, "abc "));
    QVERIFY(!ExisteTextoEnGrilla(g, 1, "abc"));
    QVERIFY(!ExisteTextoEnGrilla(g, 1, "ABC"));
    QVERIFY(!ExisteTextoEnGrilla(g, 1, "Cabecera"));

    Grilla vacia;
    Lista(vacia, 2, {});
    // With no data rows, nothing is found, not even 0 or an empty text.
    QVERIFY(!ExisteNumeroEnGrilla(vacia, 0, 0));
    QVERIFY(!ExisteTextoEnGrilla(vacia, 0, ""));
  }

  void numerarFilas() {
    Grilla g;
    Lista(g, 2, {"\ta", "9\tb", "\tc"});
    // Column 0 of every data row is overwritten with 1, 2, 3 in order, replacing "9", while the
    // header and the other columns stay.
    NumerarFilasGrilla(g, 0);
    QCOMPARE(g.TextMatrix(0, 0), QStringLiteral(" T0"));
    QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("1"));
    QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("2"));
    QCOMPARE(g.TextMatrix(3, 0), QStringLiteral("3"));
    QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("c"));
  }

  void validarGrillaVacia_data() {
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("vacia");
    QTest::newRow("solo la cabecera") << 1 << true;
    QTest::newRow("sin filas") << 0 << true;
    QTest::newRow("una fila de datos") << 2 << false;
  }
  void validarGrillaVacia() {
    QFETCH(int, filas);
    QFETCH(bool, vacia);
    Grilla g;
    Lista(g, 2, {});
    // One row leaves only the header, 0 rows leaves nothing, and 2 rows leaves one data row.
    g.SetRows(filas);
    // The answer is queued only when the warning box is expected; when the grid has rows no box
    // may be shown.
    if (vacia) plataforma::respuestas::Aceptar();
    QCOMPARE(ValidarGrillaVacia(g), vacia);
    const auto mostrados = plataforma::respuestas::Mostrados();
    if (!vacia) {
      QVERIFY(mostrados.isEmpty());
      return;
    }
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados.first().texto, QStringLiteral("No hay registros para imprimir."));
    QCOMPARE(mostrados.first().icono, plataforma::IconoCuadro::Advertencia);
  }

  // ---- Check-box cells ---------------------------------------------------------------------------------

  void dibujarCasillasGrilla() {
    Grilla g;
    // Only values that read as 1 ("1" and "1.0") are ticked; "0", "2", empty and "si" give empty
    // boxes.
    Lista(g, 3, {"a\t1", "b\t0", "c\t2", "d\t", "e\t1.0", "f\tsi"});
    g.SetTextMatrix(0, 1, "1");
    // Starting at (4, 2) shows that the call ends on row 1, column 0.
    g.SetRow(4);
    g.SetCol(2);
    DibujarCasillasGrilla(g, 1);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 0);
    const QStringList esperado{Marcada(), Vacia(), Vacia(), Vacia(), Marcada(), Vacia()};
    for (int f = 1; f <= 6; ++f) {
      QCOMPARE(g.TextMatrix(f, 1), esperado.at(f - 1));
      g.SetRow(f);
      g.SetCol(1);
      // Each box cell uses the symbol font at size 11 with alignment 4, while the header cell at
      // 1148 does not.
      QCOMPARE(g.CellFontName(), QStringLiteral("Wingdings"));
      QCOMPARE(g.CellFontSize(), 11.0);
      QCOMPARE(g.CellAlignment(), 4);
      QCOMPARE(g.TextMatrix(f, 0).size(), 1);  // other columns untouched
    }
    QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("1"));  // nor the header
    g.SetRow(0);
    g.SetCol(1);
    QVERIFY(g.CellFontName() != QStringLiteral("Wingdings"));

    // Run again (the window reloaded only some rows): boxes keep their state.
    g.SetTextMatrix(2, 1, "1");
    // On a second run the ticked character in row 1 still counts as ticked, and row 2, now "1",
    // becomes ticked too.
    DibujarCasillasGrilla(g, 1);
    QCOMPARE(g.TextMatrix(1, 1), Marcada());
    QCOMPARE(g.TextMatrix(2, 1), Marcada());
    QCOMPARE(g.TextMatrix(3, 1), Vacia());
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 0);
  }

  void dibujarCasillaCelda_data() {
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("texto");
    // Only the value 1 ticks the box; 0, 2 and -1 all give the empty box.
    QTest::newRow("1 marcada") << 1 << Marcada();
    QTest::newRow("0 vacía") << 0 << Vacia();
    QTest::newRow("2 vacía") << 2 << Vacia();
    QTest::newRow("-1 vacía") << -1 << Vacia();
  }
  void dibujarCasillaCelda() {
    QFETCH(int, valor);
    QFETCH(QString, texto);
    Grilla g;
    Lista(g, 3, {"a\t\tx", "b\t\ty", "c\t\tz"});
    g.SetRow(1);
    g.SetCol(2);
    // Arguments are grid, row, column and value: cell (2, 1) changes, row 1 stays empty, and the
    // current cell ends at row 2, column 0.
    DibujarCasillaCelda(g, 2, 1, valor);
    QCOMPARE(g.TextMatrix(2, 1), texto);
    // The ticked character has code 253 and the empty one 168.
    QCOMPARE(texto.at(0).unicode(), valor == 1 ? 253 : 168);
    QCOMPARE(g.Row(), 2);
    QCOMPARE(g.Col(), 0);
    g.SetCol(1);
    QCOMPARE(g.CellFontName(), QStringLiteral("Wingdings"));
    QCOMPARE(g.CellFontSize(), 11.0);
    QCOMPARE(g.CellAlignment(), 4);
    QVERIFY(g.TextMatrix(1, 1).isEmpty());
  }

  // A cell in the symbol font holding one of the two characters is a check
  // box for the grid, and is drawn as a box, not as the character.
  void casillasSeDibujanComoCasillas() {
    Grilla g;
    Lista(g, 3, {"a\t1\t", "b\t0\t", "c\t1\t"});
    ColorearGrillaNormal(g);
    // Column 1 of rows 1–3 becomes check boxes.
    DibujarCasillasGrilla(g, 1);
    // The same characters in the ordinary font are plain text.
    g.SetTextMatrix(1, 2, Marcada());
    g.SetTextMatrix(3, 2, Marcada());
    g.SetRow(3);
    g.SetCol(2);
    g.SetCellFontName("Wingdings");
    g.SetText(Marcada() + Marcada());  // not one character: text as well

    const ModeloGrilla& m = *g.Modelo();
    // RolCasilla yields the Qt check state for a box cell and invalid data for every other cell,
    // including one with two symbol characters.
    QCOMPARE(m.index(1, 1).data(ModeloGrilla::RolCasilla).toInt(), int(Qt::Checked));
    QCOMPARE(m.index(2, 1).data(ModeloGrilla::RolCasilla).toInt(), int(Qt::Unchecked));
    QVERIFY(!m.index(1, 2).data(ModeloGrilla::RolCasilla).isValid());
    QVERIFY(!m.index(3, 2).data(ModeloGrilla::RolCasilla).isValid());
    QVERIFY(!m.index(1, 0).data(ModeloGrilla::RolCasilla).isValid());
    QCOMPARE(m.index(1, 1).data(Qt::DisplayRole).toString(), Marcada());  // the data stays the code

    // Column 1 is widened and the current cell moved off the boxes, so that the selection
    // highlight does not affect the grabbed images.
    g.SetColWidth(1, 600);
    g.resize(400, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.SetRow(2);
    g.SetCol(0);
    // Pending events are processed so that the grid is repainted before it is grabbed.
    QCoreApplication::processEvents();
    // A box is about square and wider than a glyph of the character; the
    // ticked and the empty box differ only inside.
    const QRect vacia = Dibujo(g, 2, 1);
    const QRect marcada = Dibujo(g, 1, 1);
    // The box must be at least 9 px wide, with width and height no more than 2 px apart.
    QVERIFY2(vacia.width() >= 9 && std::abs(vacia.width() - vacia.height()) <= 2,
             qPrintable(QStringLiteral("%1 x %2").arg(vacia.width()).arg(vacia.height())));
    // Ticked and empty boxes share the same outline rect, yet their images differ, so only the
    // inside of the box changes.
    QCOMPARE(marcada, vacia);
    QVERIFY(g.viewport()->grab(g.visualRect(m.index(1, 1))).toImage() !=
            g.viewport()->grab(g.visualRect(m.index(2, 1))).toImage());
    // Centred in its cell (alignment 4).
    const QRect celda = g.visualRect(m.index(2, 1)).adjusted(2, 2, -2, -2);
    // Both sides are measured within the shrunk cell, and the box centre must be within 2 px of
    // the cell's middle.
    QVERIFY(std::abs(vacia.center().x() - celda.width() / 2) <= 2);
  }
};

REGISTRAR_PRUEBA(PruebaGrillaMarcas);
#include "tst_grilla_marcas.moc"
