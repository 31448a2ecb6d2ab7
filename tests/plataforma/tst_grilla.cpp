// The grid stand-in: size and fixed cells, the current cell and the per-cell
// settings that follow it, widths in twips, colours read back and drawn,
// adding and removing rows, clicks, and large loads.

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>

#include "apoyo/Pruebas.h"
#include "plataforma/Grilla.h"

namespace {

// A grid of `filas` rows (the first fixed) and `columnas` columns, shown so
// that it is laid out and drawn.
void Preparar(Grilla& g, int filas, int columnas) {
  g.SetFixedCols(0);
  g.SetCols(columnas);
  g.SetRows(filas);
  g.SetFixedRows(1);
  g.resize(500, 300);
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
  QCoreApplication::processEvents();
}

QColor PixelEn(const QImage& imagen, const QPoint& punto) { return imagen.pixelColor(punto); }

// The colour drawn at the middle of a cell of the scrolling part.
QColor ColorDibujado(Grilla& g, int fila, int columna) {
  QCoreApplication::processEvents();
  const QRect celda = g.visualRect(g.model()->index(fila, columna));
  const QImage imagen = g.viewport()->grab().toImage();
  return PixelEn(imagen, celda.center());
}

}  // namespace

class PruebaGrilla : public QObject {
  Q_OBJECT

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void tamanoYCeldaActual() {
    Grilla g;
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.Cols(), 2);
    QCOMPARE(g.FixedRows(), 1);
    QCOMPARE(g.FixedCols(), 1);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 1);

    g.SetCols(4);
    g.SetRows(6);
    g.SetTextMatrix(5, 3, "fin");
    g.SetTextMatrix(1, 1, "uno");
    g.SetRow(5);
    g.SetCol(3);
    QCOMPARE(g.Text(), QString("fin"));

    // Shrinking keeps the cells that remain and pulls the current cell in.
    g.SetCols(2);
    g.SetRows(3);
    QCOMPARE(g.TextMatrix(1, 1), QString("uno"));
    QCOMPARE(g.Row(), 2);
    QCOMPARE(g.Col(), 1);
    // Growing again gives empty cells, not the old ones.
    g.SetCols(4);
    g.SetRows(6);
    QCOMPARE(g.TextMatrix(5, 3), QString());

    // Fewer rows than fixed rows lowers the fixed count; more fixed rows
    // than rows adds rows.
    g.SetRows(0);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.Row(), -1);
    g.SetFixedRows(1);
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.Row(), 0);

    // Out of range: ignored, and reads give nothing.
    g.SetRow(7);
    g.SetCol(-1);
    QCOMPARE(g.Row(), 0);
    QCOMPARE(g.Col(), 1);
    g.SetTextMatrix(9, 0, "x");
    QCOMPARE(g.TextMatrix(9, 0), QString());
    QCOMPARE(g.Rows(), 1);
  }

  void configuracionDeLaCeldaActual() {
    Grilla g;
    g.SetCols(4);
    g.SetRows(4);
    g.SetRow(2);
    g.SetCol(3);
    g.SetCellBackColor(colores::Naranja);
    g.SetCellForeColor(colores::Blanco);
    g.SetCellFontBold(true);
    g.SetCellFontName("Courier");
    g.SetCellFontSize(14);
    g.SetCellAlignment(7);
    g.SetCol(1);
    g.SetCellBackColor(colores::Verde);

    QCOMPARE(g.ColorFondoCelda(2, 3), colores::Naranja);
    QCOMPARE(g.ColorTextoCelda(2, 3), colores::Blanco);
    QVERIFY(g.NegritaCelda(2, 3));
    QCOMPARE(g.ColorFondoCelda(2, 1), colores::Verde);
    QCOMPARE(g.ColorTextoCelda(2, 1), colores::Negro);
    QVERIFY(!g.NegritaCelda(2, 1));
    // A cell nobody touched has no colour of its own and the grid's font.
    QCOMPARE(g.ColorFondoCelda(3, 3), ColorVb(0));
    g.SetRow(3);
    g.SetCol(3);
    QCOMPARE(g.CellFontName(), g.font().family());
    QCOMPARE(g.CellAlignment(), 0);
    g.SetRow(2);
    QCOMPARE(g.CellFontName(), QString("Courier"));
    QCOMPARE(g.CellFontSize(), 14.0);
    QCOMPARE(g.CellAlignment(), 7);
    QCOMPARE(g.model()->data(g.model()->index(2, 3), Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    // Removing the colour again.
    g.SetCellBackColor(0);
    QCOMPARE(g.ColorFondoCelda(2, 3), ColorVb(0));
    QVERIFY(g.NegritaCelda(2, 3));
  }

  void anchosEnTwips_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixeles");
    QTest::addColumn<bool>("oculta");
    QTest::newRow("1500 twips") << 1500 << 100 << false;
    QTest::newRow("redondeo") << 1000 << 67 << false;
    QTest::newRow("menos de un pixel") << 5 << 1 << false;
    QTest::newRow("cero oculta") << 0 << 0 << true;
  }
  void anchosEnTwips() {
    QFETCH(int, twips);
    QFETCH(int, pixeles);
    QFETCH(bool, oculta);
    Grilla g;
    g.SetCols(3);
    g.SetColWidth(1, 2000);
    g.SetColWidth(1, twips);
    QCOMPARE(g.ColWidth(1), twips);
    QCOMPARE(g.isColumnHidden(1), oculta);
    if (!oculta) QCOMPARE(g.columnWidth(1), pixeles);
    // A large load redraws the grid from scratch: the widths stay.
    g.IniciarCarga();
    g.AddItem();
    g.TerminarCarga();
    QCOMPARE(g.ColWidth(1), twips);
    QCOMPARE(g.isColumnHidden(1), oculta);
    if (!oculta) QCOMPARE(g.columnWidth(1), pixeles);
    // Columns added later start with the default width, shown.
    g.SetCols(1);
    g.SetCols(3);
    QCOMPARE(g.ColWidth(1), ModeloGrilla::kAnchoPredeterminado);
    QVERIFY(!g.isColumnHidden(1));
  }

  // Columns fitted to their texts: as wide as the widest text needs, never
  // below their width; the widest found among thousands of shorter ones,
  // whatever its letters; a bold cell measured in its own font; a hidden
  // column stays hidden.
  void columnasAlContenido_data() {
    QTest::addColumn<QString>("ancha");
    // One digit more than the rest: a few pixels wider.
    QTest::newRow("apenas más ancha") << "PARACETAMOL 29999";
    QTest::newRow("mayúsculas anchas") << "WWWWMMMMWWWWMMMMWWWWMMMM";
    QTest::newRow("muchas letras angostas")
        << "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII";
    QTest::newRow("acentos y símbolos") << "SOLUCIÓN ÑANDÚ 0,9% «ÁÉÍÓÚ» — ∑ 中文 NOMBRE MUY LARGO";
  }
  void columnasAlContenido() {
    QFETCH(QString, ancha);
    Grilla g;
    g.SetCols(3);
    g.SetRows(1);
    g.SetColWidth(0, 0);
    g.SetColWidth(1, 300);
    g.SetColWidth(2, 3000);
    g.IniciarCarga();
    // Texts of one width (the digits are as wide as each other).
    for (int i = 1000; i < 4000; ++i) g.AddItem(QStringLiteral("%1\tPARACETAMOL %1\tx").arg(i));
    g.TerminarCarga();
    g.SetTextMatrix(1700, 1, ancha);
    g.SetTextMatrix(1701, 2, QStringLiteral("NEGRITA MUY ANCHA DE UNA SOLA CELDA"));
    g.SetRow(1701);
    g.SetCol(2);
    g.SetCellFontBold(true);
    g.SetColumnasAlContenido(true);
    QCoreApplication::processEvents();
    QVERIFY(g.isColumnHidden(0));
    QCOMPARE(g.columnWidth(1), g.AnchoNecesario(1700, 1));
    QCOMPARE(g.columnWidth(2), std::max(200, g.AnchoNecesario(1701, 2)));
    QCOMPARE(g.ColWidth(1), 300);
    g.SetColumnasAlContenido(false);
    QCOMPARE(g.columnWidth(1), 20);
  }

  void agregarYQuitarFilas() {
    Grilla g;
    g.SetCols(3);
    g.SetRows(1);
    g.AddItem("a\tb");
    g.AddItem("c");
    g.AddItem();
    QCOMPARE(g.Rows(), 4);
    QCOMPARE(g.TextMatrix(1, 0), QString("a"));
    QCOMPARE(g.TextMatrix(1, 1), QString("b"));
    QCOMPARE(g.TextMatrix(2, 0), QString("c"));
    QCOMPARE(g.TextMatrix(3, 0), QString());

    g.SetRow(3);
    g.RemoveItem(1);
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.TextMatrix(1, 0), QString("c"));
    QCOMPARE(g.Row(), 2);  // the current row number stays inside the grid
    // The fixed header row and rows beyond the grid are not removed.
    g.RemoveItem(0);
    g.RemoveItem(3);
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.FixedRows(), 1);
  }

  void coloresDeLaGrillaLeidosYDibujados() {
    Grilla g;
    Preparar(g, 6, 3);
    g.SetSeleccionPorFila(true);
    g.SetBackColor(colores::Blanco);
    g.SetBackColorFixed(colores::GrisClaro);
    g.SetBackColorSel(colores::Amarillo);
    g.SetForeColorSel(colores::Negro);
    g.SetColoresArea(colores::Cian);
    QCOMPARE(g.BackColor(), colores::Blanco);
    QCOMPARE(g.BackColorFixed(), colores::GrisClaro);
    QCOMPARE(g.BackColorSel(), colores::Amarillo);
    QCOMPARE(g.ForeColorSel(), colores::Negro);
    QCOMPARE(g.ColoresArea()[0], colores::Cian);
    QCOMPARE(g.ColoresArea()[3], colores::Cian);
    // The system colours are kept as numbers, not turned into RGB.
    g.SetBackColorFixed(colores::CaraBoton);
    QCOMPARE(g.BackColorFixed(), colores::CaraBoton);
    g.SetBackColorFixed(colores::GrisClaro);

    g.SetRow(2);
    g.SetCol(0);
    g.SetRow(4);
    g.SetCol(1);
    g.SetCellBackColor(colores::Rojo);
    g.SetRow(2);
    g.setFocus();
    QCOMPARE(ColorDibujado(g, 2, 2), QColor(255, 255, 0));    // selected row: yellow
    QCOMPARE(ColorDibujado(g, 4, 1), QColor(255, 0, 0));      // its own colour
    QCOMPARE(ColorDibujado(g, 3, 1), QColor(255, 255, 255));  // the grid's colour
    // The header row is drawn in the fixed colour, on top.
    const QImage todo = g.grab().toImage();
    const QRect cabecera = g.visualRect(g.model()->index(0, 1));
    QCOMPARE(PixelEn(todo, g.viewport()->mapTo(&g, cabecera.center())), QColor(0xCC, 0xCC, 0xCC));
    // The area colours: beyond the last column, and the grid lines.
    const QImage area = g.viewport()->grab().toImage();
    const QRect ultima = g.visualRect(g.model()->index(3, 2));
    QCOMPARE(PixelEn(area, QPoint(ultima.right() + 20, ultima.center().y())), QColor(0, 255, 255));
    QCOMPARE(PixelEn(area, QPoint(ultima.left() - 1, ultima.center().y())), QColor(0, 255, 255));
    g.SetColoresArea(colores::Verde);
    QCOMPARE(ColorDibujado(g, 3, 1).name(), QColor(0xFF, 0xFF, 0xFF).name());
    const QImage verde = g.viewport()->grab().toImage();
    QCOMPARE(PixelEn(verde, QPoint(ultima.left() - 1, ultima.center().y())), QColor(0x00, 0xB0, 0x50));
    // The selection keeps its colour without the focus.
    g.clearFocus();
    g.SetBackColorSel(colores::Rojo);
    QCOMPARE(ColorDibujado(g, 2, 2), QColor(255, 0, 0));
  }

  void laVistaSigueALaCeldaActual() {
    Grilla g;
    Preparar(g, 8, 4);
    g.SetSeleccionPorFila(true);
    QSignalSpy cambios(&g, &Grilla::CeldaActualCambiada);
    g.SetRow(5);
    g.SetCol(2);
    QCOMPARE(cambios.size(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(g.currentIndex(), g.model()->index(5, 2));
    QVERIFY(g.selectionModel()->isSelected(g.model()->index(5, 0)));
    QVERIFY(g.selectionModel()->isSelected(g.model()->index(5, 3)));
    QVERIFY(!g.selectionModel()->isSelected(g.model()->index(4, 0)));

    // A click makes the clicked cell the current one.
    const QRect celda = g.visualRect(g.model()->index(3, 1));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, celda.center());
    QCoreApplication::processEvents();
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.Col(), 1);
    QCOMPARE(cambios.last().at(0).toInt(), 3);
    QVERIFY(g.selectionModel()->isSelected(g.model()->index(3, 3)));

    // A click on the header row does not.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(celda.center().x(), 3));
    QCoreApplication::processEvents();
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.currentIndex().row(), 3);

    // Removing the current row from code is not a click.
    g.RemoveItem(3);
    QCOMPARE(g.Row(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(g.currentIndex(), g.model()->index(3, 1));
  }

  void cargaLarga() {
    Grilla g;
    Preparar(g, 1, 3);
    g.SetColWidth(2, 0);
    g.IniciarCarga();
    for (int i = 0; i < 10000; ++i) {
      g.AddItem();
      g.SetTextMatrix(g.Rows() - 1, 0, QString::number(i));
    }
    g.TerminarCarga();
    QCOMPARE(g.Rows(), 10001);
    QCOMPARE(g.model()->rowCount(), 10001);
    QCOMPARE(g.TextMatrix(10000, 0), QString("9999"));
    QVERIFY(g.isColumnHidden(2));
    g.SetRow(1);
    QCoreApplication::processEvents();
    QCOMPARE(g.currentIndex().row(), 1);
  }

  // Rows added a block at a time, as a large load does, past the size at
  // which the cells move to blocks of large pages: every text and look
  // written before a move is still there after it, the new cells are empty
  // and plain, and cells let go by lowering the rows come back empty.
  // Many rows given their looks one setting at a time, with more distinct
  // looks in turn than the model remembers as recent ones: every cell keeps
  // its own look, in this grid and in another.
  void looksRepetidosPorFilas() {
    Grilla g;
    g.SetCols(3);
    g.SetRows(301);
    const ColorVb fondos[] = {colores::Naranja, colores::Verde, colores::Blanco, colores::Negro, 0, colores::Naranja};
    for (int f = 1; f < g.Rows(); ++f) {
      g.SetRow(f);
      g.SetCol(1);
      g.SetCellFontName("Courier");
      g.SetCellFontSize(8 + f % 3);
      g.SetCellAlignment(4);
      g.SetCol(2);
      g.SetCellBackColor(fondos[f % 6]);
      g.SetCellFontBold(f % 2 == 0);
    }
    for (int f = 1; f < g.Rows(); ++f) {
      const EstiloCelda uno = g.Modelo()->Estilo(f, 1);
      QCOMPARE(uno.fuente, QString("Courier"));
      QCOMPARE(uno.tamano, double(8 + f % 3));
      QCOMPARE(uno.alineacion, 4);
      QCOMPARE(uno.fondo, ColorVb(0));
      QCOMPARE(g.ColorFondoCelda(f, 2), fondos[f % 6]);
      QCOMPARE(g.NegritaCelda(f, 2), f % 2 == 0);
      QCOMPARE(g.Modelo()->Estilo(f, 2).fuente, QString());
      QCOMPARE(g.Modelo()->Estilo(f, 0), EstiloCelda());
    }
    // Another grid numbers its looks on its own: its first look is bold
    // alone, whatever the first grid's look of the same number is.
    Grilla h;
    h.SetCols(2);
    h.SetRows(2);
    h.SetRow(1);
    h.SetCol(1);
    h.SetCellFontBold(true);
    EstiloCelda negrita;
    negrita.negrita = true;
    QCOMPARE(h.Modelo()->Estilo(1, 1), negrita);
    g.SetRow(1);
    g.SetCol(1);
    g.SetCellFontBold(true);
    QCOMPARE(g.Modelo()->Estilo(1, 1).fuente, QString("Courier"));
    QVERIFY(g.NegritaCelda(1, 1));
  }

  void crecerPorBloquesConservaLasCeldas() {
    Grilla g;
    g.SetCols(20);
    g.SetRows(1);
    g.SetFixedRows(1);
    g.IniciarCarga();
    for (int filas = 1; filas < 30001; filas += 4096) {
      g.SetRows(filas + 4096);
      for (int f = filas; f < filas + 4096; ++f) {
        g.SetTextMatrix(f, 0, QString::number(f));
        g.SetTextMatrix(f, 19, QStringLiteral("fin %1").arg(f));
      }
      g.SetRow(filas);
      g.SetCol(5);
      g.SetCellBackColor(colores::Amarillo);
    }
    g.TerminarCarga();
    QCOMPARE(g.Rows(), 32769);
    for (int f : {1, 4096, 4097, 8193, 16385, 32768}) {
      QCOMPARE(g.TextMatrix(f, 0), QString::number(f));
      QCOMPARE(g.TextMatrix(f, 19), QStringLiteral("fin %1").arg(f));
      QCOMPARE(g.TextMatrix(f, 10), QString());
    }
    g.SetRow(28673);
    g.SetCol(5);
    QCOMPARE(g.CellBackColor(), colores::Amarillo);
    g.SetRow(28674);
    QCOMPARE(g.CellBackColor(), ColorVb(0));

    g.AddItem(QStringLiteral("a\tb"));
    QCOMPARE(g.TextMatrix(32769, 1), QStringLiteral("b"));
    g.SetRows(2);
    g.SetRows(40000);
    QCOMPARE(g.TextMatrix(1, 19), QStringLiteral("fin 1"));
    QCOMPARE(g.TextMatrix(32768, 0), QString());
    g.SetRow(28673);
    g.SetCol(5);
    QCOMPARE(g.CellBackColor(), ColorVb(0));
  }

  void lasFilasFijasQuedanArriba() {
    Grilla g;
    Preparar(g, 300, 3);
    g.ShowCell(250, 0);
    g.ShowCell(100, 0);
    QCoreApplication::processEvents();
    // Scrolling up to a row leaves it below the header row, not under it.
    const int alto = g.rowHeight(0);
    QVERIFY(g.verticalScrollBar()->value() > 0);
    QVERIFY2(g.visualRect(g.model()->index(100, 0)).top() >= alto,
             qPrintable(QString::number(g.visualRect(g.model()->index(100, 0)).top())));
    const QImage todo = g.grab().toImage();
    const QPoint enCabecera = g.viewport()->mapTo(&g, QPoint(5, alto / 2));
    QCOMPARE(PixelEn(todo, enCabecera), ColorDesdeVb(g.BackColorFixed(), QApplication::palette()));
  }

 private:
  apoyo::EntornoPrueba entorno_;
};

REGISTRAR_PRUEBA(PruebaGrilla);

#include "tst_grilla.moc"
