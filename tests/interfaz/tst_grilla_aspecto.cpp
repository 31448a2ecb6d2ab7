// Grid layouts, looks, selection colours and row/cell colouring as the
// windows call them.

#include <QCheckBox>

#include "apoyo/Pruebas.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

namespace {

// Builds the titles "T1" to "Tn"; the header cells read them back with a leading blank, as " T1",
// " T2" and so on.
QStringList Titulos(int cuantos) {
  QStringList t;
  for (int i = 1; i <= cuantos; ++i) t << QStringLiteral("T%1").arg(i);
  return t;
}

// Widths 100, 200, … so that 0-based column c gets 100 * (c + 1); for example, column 33 gets
// 3400.
QList<int> Anchos(int cuantos) {
  QList<int> a;
  for (int i = 1; i <= cuantos; ++i) a << 100 * i;
  return a;
}

// A titled list of `columnas` columns with `datos` data rows.
void Lista(Grilla& g, int columnas, int datos) {
  // Titling leaves only the header row, so each AddItem appends data row i + 1 holding "f1", "f2",
  // … in column 0.
  TitularGrilla(g, columnas, Titulos(columnas));
  for (int i = 0; i < datos; ++i) g.AddItem(QStringLiteral("f%1").arg(i + 1));
}

}  // namespace

// Every slot runs between init and cleanup, which start and finish entorno_ around each test
// function and each data row.
class PruebaGrillaAspecto : public QObject {
  Q_OBJECT

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void titularGrilla_data() {
    QTest::addColumn<int>("columnas");
    QTest::addColumn<int>("titulos");
    QTest::addColumn<QStringList>("cabecera");
    // Surplus titles are dropped and missing ones leave a header cell of a single blank, so the
    // header always has exactly `columnas` cells.
    QTest::newRow("3 columnas, un cuarto título de más") << 3 << 4 << QStringList{" T1", " T2", " T3"};
    QTest::newRow("1 columna") << 1 << 1 << QStringList{" T1"};
    QTest::newRow("faltan títulos") << 3 << 1 << QStringList{" T1", " ", " "};
  }
  void titularGrilla() {
    QFETCH(int, columnas);
    QFETCH(int, titulos);
    QFETCH(QStringList, cabecera);
    Grilla g;
    // Six columns, nine rows and text in column 5 stand for an earlier list, so the checks below
    // show that titling resets both rows and columns.
    g.SetCols(6);
    g.SetRows(9);  // an earlier list
    g.SetTextMatrix(0, 5, "viejo");
    TitularGrilla(g, columnas, Titulos(titulos));
    // After titling there is one fixed header row, no fixed column, whole-row selection and no
    // column resizing by the user.
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.Cols(), columnas);
    QCOMPARE(g.FixedRows(), 1);
    QCOMPARE(g.FixedCols(), 0);
    QVERIFY(g.SeleccionPorFila());
    QVERIFY(!g.RedimensionarColumnas());
    QStringList leida;
    for (int c = 0; c < g.Cols(); ++c) leida << g.TextMatrix(0, c);
    QCOMPARE(leida, cabecera);
  }

  void treintaYCincoColumnas_data() {
    QTest::addColumn<int>("columnas");
    QTest::addColumn<QString>("titulo34");
    QTest::addColumn<int>("ancho34");
    // With 34 columns, column 34 does not exist, so its title reads empty and its width reads 0.
    QTest::newRow("35") << 35 << " T35" << 3500;
    QTest::newRow("34") << 34 << "" << 0;
  }
  void treintaYCincoColumnas() {
    QFETCH(int, columnas);
    QFETCH(QString, titulo34);
    QFETCH(int, ancho34);
    Grilla g;
    // Thirty-five titles and widths are always passed; only the first `columnas` are applied.
    TitularGrilla(g, columnas, Titulos(35));
    DimensionarGrilla(g, columnas, Anchos(35));
    QCOMPARE(g.Cols(), columnas);
    QCOMPARE(g.TextMatrix(0, 33), QString(" T34"));
    QCOMPARE(g.ColWidth(33), 3400);
    QCOMPARE(g.TextMatrix(0, 34), titulo34);
    QCOMPARE(g.ColWidth(34), ancho34);
  }

  void dimensionarNoTocaColumnasDeMas() {
    Grilla g;
    TitularGrilla(g, 35, Titulos(35));
    DimensionarGrilla(g, 34, Anchos(35));  // column 34 only when n is 35
    QCOMPARE(g.ColWidth(33), 3400);
    QCOMPARE(g.ColWidth(34), ModeloGrilla::kAnchoPredeterminado);
    // With a count of 0, column 0 still reads the 100 set by the earlier call.
    DimensionarGrilla(g, 0, Anchos(35));
    QCOMPARE(g.ColWidth(0), 100);
  }

  void limpiarGrilla() {
    Grilla g;
    Lista(g, 4, 5);
    // Column 1 is hidden by width 0 before the clearing, so the checks show that clearing does not
    // depend on that column's width.
    g.SetColWidth(1, 0);
    // Passing true keeps a 2 x 2 skeleton with one fixed row and one fixed column; passing false
    // at 355 empties the grid entirely.
    LimpiarGrilla(g, true);
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.Cols(), 2);
    QCOMPARE(g.FixedRows(), 1);
    QCOMPARE(g.FixedCols(), 1);
    QCOMPARE(g.TextMatrix(0, 0), QString(" T1"));  // the header is kept

    LimpiarGrilla(g, false);
    QCOMPARE(g.Rows(), 0);
    QCOMPARE(g.Cols(), 0);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.FixedCols(), 0);

    // A grid without rows is left as it is.
    g.SetCols(3);
    // The grid now has 3 columns but no rows, and the call leaves it unchanged, so clearing acts
    // only when rows exist.
    LimpiarGrilla(g, false);
    QCOMPARE(g.Cols(), 3);
  }

  void grillasDeUnaFila() {
    Grilla g;
    Lista(g, 5, 3);
    // The summary layout becomes one row of two cells: a fixed label column 1800 wide with
    // alignment 7 and a value column 3000 wide with alignment 1.
    PrepararGrillaResumen(g, 1800, 3000);
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.Cols(), 2);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.FixedCols(), 1);
    QCOMPARE(g.ColWidth(0), 1800);
    QCOMPARE(g.ColWidth(1), 3000);
    QCOMPARE(g.ColAlignment(0), 7);
    QCOMPARE(g.ColAlignment(1), 1);

    g.SetCols(8);
    for (int c = 0; c < 8; ++c) g.SetTextMatrix(0, c, "x");
    // Eight columns but only six widths: columns 0–5 get 100–600 and their text cleared, while
    // columns 6 and 7 keep the default width and their text.
    PrepararGrillaFormulario(g, 8, Anchos(6));
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.Cols(), 8);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.FixedCols(), 0);
    QVERIFY(g.SeleccionPorFila());
    for (int c = 0; c < 6; ++c) {
      QCOMPARE(g.ColWidth(c), 100 * (c + 1));
      QCOMPARE(g.TextMatrix(0, c), QString());
    }
    // Beyond the sixth: default width, text left alone.
    QCOMPARE(g.ColWidth(6), ModeloGrilla::kAnchoPredeterminado);
    QCOMPARE(g.TextMatrix(0, 7), QString("x"));

    // The one-column layout is a single 1 x 1 cell 4500 wide, emptied, with the current row at 0.
    PrepararGrillaUnaColumna(g, 4500);
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.Cols(), 1);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.FixedCols(), 0);
    QCOMPARE(g.ColWidth(0), 4500);
    QCOMPARE(g.TextMatrix(0, 0), QString());
    QCOMPARE(g.Row(), 0);
  }

  void mostrarOcultarColumna_data() {
    QTest::addColumn<Qt::CheckState>("estado");
    QTest::addColumn<int>("ancho");
    QTest::addColumn<int>("esperado");
    // A ticked box shows the column at the given width; unticked or partly ticked hides it with
    // width 0 and leaves column 1 at 500.
    QTest::newRow("marcada") << Qt::Checked << 1200 << 1200;
    QTest::newRow("sin marcar") << Qt::Unchecked << 1200 << 0;
    QTest::newRow("a medias") << Qt::PartiallyChecked << 900 << 0;
  }
  void mostrarOcultarColumna() {
    QFETCH(Qt::CheckState, estado);
    QFETCH(int, ancho);
    QFETCH(int, esperado);
    Grilla g;
    Lista(g, 4, 2);
    DimensionarGrilla(g, 4, {500, 500, 500, 500});
    QCheckBox casilla;
    // A tristate box is needed so that Qt::PartiallyChecked can be set at all.
    casilla.setTristate(true);
    casilla.setCheckState(estado);
    MostrarOcultarColumna(casilla, g, 2, ancho);
    QCOMPARE(g.ColWidth(2), esperado);
    QCOMPARE(g.isColumnHidden(2), esperado == 0);
    QCOMPARE(g.ColWidth(1), 500);
  }

  void aspectos_data() {
    using namespace colores;
    QTest::addColumn<int>("aspecto");
    QTest::addColumn<ColorVb>("fondo");
    QTest::addColumn<ColorVb>("fijo");
    QTest::addColumn<ColorVb>("seleccion");
    QTest::addColumn<ColorVb>("textoSeleccion");
    QTest::addColumn<ColorVb>("area");  // Rosado: not touched
    // Rows follow the looks array at 455 by index; the first three looks also recolour the area,
    // while the last three leave the Rosado set at 453.
    QTest::newRow("inactiva") << 0 << SombraBoton << SombraBoton << SombraBoton << SombraBoton << SombraBoton;
    QTest::newRow("activa") << 1 << Blanco << Blanco << Blanco << Negro << Blanco;
    QTest::newRow("edicion") << 2 << Cian << Cian << Cian << Negro << Cian;
    QTest::newRow("bloqueada") << 3 << SombraBoton << CaraBoton << SombraBoton << Negro << Rosado;
    QTest::newRow("normal") << 4 << Blanco << CaraBoton << Blanco << Negro << Rosado;
    QTest::newRow("seleccion") << 5 << Cian << Cian << Cian << Negro << Rosado;
  }
  void aspectos() {
    QFETCH(int, aspecto);
    QFETCH(ColorVb, fondo);
    QFETCH(ColorVb, fijo);
    QFETCH(ColorVb, seleccion);
    QFETCH(ColorVb, textoSeleccion);
    QFETCH(ColorVb, area);
    Grilla g;
    g.SetColoresArea(colores::Rosado);
    // Red selection text is set first, so each row proves that the look overwrote it, including
    // SombraBoton for the inactive look.
    g.SetForeColorSel(colores::Rojo);
    void (*const looks[])(Grilla&) = {ColorearGrillaInactiva,  ColorearGrillaActiva, ColorearGrillaEdicion,
                                      ColorearGrillaBloqueada, ColorearGrillaNormal, ColorearGrillaSeleccion};
    looks[aspecto](g);
    QCOMPARE(g.BackColor(), fondo);
    QCOMPARE(g.BackColorFixed(), fijo);
    QCOMPARE(g.BackColorSel(), seleccion);
    QCOMPARE(g.ForeColorSel(), textoSeleccion);
    // Every entry of ColoresArea is compared, not just the first.
    for (ColorVb c : g.ColoresArea()) QCOMPARE(c, area);
  }

  void seleccionarPrimeraFila_data() {
    QTest::addColumn<int>("datos");
    QTest::addColumn<int>("filaAntes");
    QTest::addColumn<int>("filaDespues");
    QTest::addColumn<ColorVb>("seleccion");
    // From the header the current row moves to 1, from row 5 it stays, and with no data rows it
    // stays at 0 and the yellow highlight is kept.
    QTest::newRow("en la cabecera") << 6 << 0 << 1 << colores::GrisClaro;
    QTest::newRow("ya en la fila 5") << 6 << 5 << 5 << colores::GrisClaro;
    QTest::newRow("solo la cabecera") << 0 << 0 << 0 << colores::Amarillo;
  }
  void seleccionarPrimeraFila() {
    QFETCH(int, datos);
    QFETCH(int, filaAntes);
    QFETCH(int, filaDespues);
    QFETCH(ColorVb, seleccion);
    Grilla g;
    Lista(g, 3, datos);
    ResaltarSeleccionAmarillo(g);
    // White selection text after the yellow highlight shows that the call resets it to Negro,
    // together with GrisClaro, only when data rows exist.
    g.SetForeColorSel(colores::Blanco);
    g.SetRow(filaAntes);
    QCOMPARE(g.Row(), filaAntes);
    SeleccionarPrimeraFila(g);
    QCOMPARE(g.Row(), filaDespues);
    QCOMPARE(g.BackColorSel(), seleccion);
    QCOMPARE(g.ForeColorSel(), datos > 0 ? colores::Negro : colores::Blanco);
  }

  void coloresDeSeleccion() {
    Grilla g;
    Lista(g, 3, 2);
    ResaltarSeleccionAmarillo(g);
    // ColorVb is a plain number, so the same looks are also checked against raw values: 65535 with
    // text 0, then 16777215, then 255.
    QCOMPARE(g.BackColorSel(), ColorVb(65535));
    QCOMPARE(g.ForeColorSel(), ColorVb(0));
    ColorearGrillaNormal(g);
    QCOMPARE(g.BackColorSel(), ColorVb(16777215));
    ResaltarSeleccionRojo(g);
    QCOMPARE(g.BackColorSel(), ColorVb(255));
    QCOMPARE(g.ForeColorSel(), ColorVb(0));
  }

  void resaltarFilaGrilla() {
    Grilla g;
    Lista(g, 4, 5);
    // The colour comes as decimal text; row 3 gets that text colour and bold in every column, its
    // background stays 0, and the current cell ends at row 3, last column 3.
    ResaltarFilaGrilla(g, 3, QStringLiteral("16777215"));
    for (int c = 0; c < 4; ++c) {
      QCOMPARE(g.ColorTextoCelda(3, c), colores::Blanco);
      QVERIFY(g.NegritaCelda(3, c));
      QVERIFY(!g.NegritaCelda(2, c));
      QCOMPARE(g.ColorFondoCelda(3, c), ColorVb(0));
    }
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.Col(), 3);
  }

  void colorearFilaGrilla_data() {
    QTest::addColumn<bool>("volver");
    QTest::addColumn<int>("filaFinal");
    QTest::newRow("vuelve a la primera") << true << 1;
    QTest::newRow("se queda") << false << 3;
  }
  void colorearFilaGrilla() {
    QFETCH(bool, volver);
    QFETCH(int, filaFinal);
    Grilla g;
    Lista(g, 5, 5);
    // Every column of row 3 turns Rojo while rows 2 and 4 stay 0; the flag sends the current row
    // back to 1 or leaves it at 3, and the column ends at the last one, 4.
    ColorearFilaGrilla(g, 3, QStringLiteral("255"), volver);
    for (int c = 0; c < 5; ++c) {
      QCOMPARE(g.ColorFondoCelda(3, c), colores::Rojo);
      QCOMPARE(g.ColorFondoCelda(2, c), ColorVb(0));
      QCOMPARE(g.ColorFondoCelda(4, c), ColorVb(0));
    }
    QCOMPARE(g.Row(), filaFinal);
    QCOMPARE(g.Col(), 4);
    // Colour 0 takes it away again.
    ColorearFilaGrilla(g, 3, QStringLiteral("0"), false);
    for (int c = 0; c < 5; ++c) QCOMPARE(g.ColorFondoCelda(3, c), ColorVb(0));
  }

  void colorearCeldaGrilla() {
    Grilla g;
    Lista(g, 5, 5);
    // Arguments are column then row: cell (4, 2) turns Naranja while (2, 4) does not; true leaves
    // the current cell at row 1, false at the coloured cell.
    ColorearCeldaGrilla(g, 2, 4, QStringLiteral("49407"), true);
    QCOMPARE(g.ColorFondoCelda(4, 2), colores::Naranja);
    QCOMPARE(g.ColorFondoCelda(4, 1), ColorVb(0));
    QCOMPARE(g.ColorFondoCelda(2, 4), ColorVb(0));
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 2);
    // The same call also takes a ColorVb constant instead of text.
    ColorearCeldaGrilla(g, 0, 2, colores::Verde, false);
    QCOMPARE(g.ColorFondoCelda(2, 0), colores::Verde);
    QCOMPARE(g.Row(), 2);
    QCOMPARE(g.Col(), 0);
  }

  // The colourings act only on a grid with data rows and on a row inside it;
  // a text that is not a colour number colours nothing.
  void coloreadoQueNoHaceNada_data() {
    QTest::addColumn<int>("datos");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("color");
    // Three ways to reach the same no-op: a header-only grid, row 7 of a 4-row grid, and colour
    // text that does not read as a number.
    QTest::newRow("sin filas de datos") << 0 << 0 << "255";
    QTest::newRow("fila fuera de la grilla") << 3 << 7 << "255";
    QTest::newRow("color que no es número") << 3 << 2 << "rojo";
  }
  void coloreadoQueNoHaceNada() {
    QFETCH(int, datos);
    QFETCH(int, fila);
    QFETCH(QString, color);
    Grilla g;
    Lista(g, 3, datos);
    // The current cell is recorded first, because none of the three calls may move it either.
    const int filaAntes = g.Row();
    const int columnaAntes = g.Col();
    ColorearFilaGrilla(g, fila, color, true);
    ColorearCeldaGrilla(g, 1, fila, color, true);
    ResaltarFilaGrilla(g, fila, color);
    QCOMPARE(g.Row(), filaAntes);
    QCOMPARE(g.Col(), columnaAntes);
    // Every cell, header included, must end with no background, no text colour and no bold.
    for (int f = 0; f < g.Rows(); ++f) {
      for (int c = 0; c < g.Cols(); ++c) {
        QCOMPARE(g.ColorFondoCelda(f, c), ColorVb(0));
        QCOMPARE(g.ColorTextoCelda(f, c), ColorVb(0));
        QVERIFY(!g.NegritaCelda(f, c));
      }
    }
  }

  void quitarColoresGrilla() {
    Grilla g;
    Lista(g, 3, 6);
    ColorearFilaGrilla(g, 2, colores::Rojo, false);
    ColorearFilaGrilla(g, 4, colores::AmarilloClaro, false);
    // Row 5 has a colour only in column 0: the rule looks at column 1.
    ColorearCeldaGrilla(g, 0, 5, colores::Verde, false);
    g.SetRow(1);
    // Rows 2 and 4, coloured whole, are cleared, while row 5 keeps Verde in column 0; the current
    // row is left at 4, not at the 1 set before.
    QuitarColoresGrilla(g);
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(g.ColorFondoCelda(2, c), ColorVb(0));
      QCOMPARE(g.ColorFondoCelda(4, c), ColorVb(0));
    }
    QCOMPARE(g.ColorFondoCelda(5, 0), colores::Verde);
    QCOMPARE(g.Row(), 4);  // the last row handled
  }

 private:
  // Started by init and finished by cleanup for each test function and data row.
  apoyo::EntornoPrueba entorno_;
};

REGISTRAR_PRUEBA(PruebaGrillaAspecto);

#include "tst_grilla_aspecto.moc"
