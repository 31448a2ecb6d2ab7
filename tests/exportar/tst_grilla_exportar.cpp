// F5 in any grid: the size question, the hand-over of the title and column
// titles, and the key reaching the export from a grid in a window.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "ApoyoExportar.h"
#include "LectorXlsx.h"
#include "exportar/GrillaExportar.h"
#include "plataforma/Cuadros.h"
#include "plataforma/VistaHoja.h"

// Tests ExportarGrillaExcel, which asks before exporting a grid, with a text and icon that depend
// on the grid's row count. A No leaves TituloReporte, TextosReporte, the shown views and the
// written reports untouched. A Yes hands over the title and the first row's column titles, shows
// one view and writes one workbook, whose cells LeerXlsx reads back. The last two tests reach the
// export through the F5 handler that InstalarExportarGrillas sets, and through the title of a grid
// inside an MDI subwindow. The macro lets IconoCuadro travel through QTest data columns and
// QFETCH.
Q_DECLARE_METATYPE(plataforma::IconoCuadro)

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;

class PruebaGrillaExportar : public QObject {
  Q_OBJECT

 private:
  // Started in init and ended in cleanup around every test; ReportesEscritos reads the reports
  // written inside it.
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
  }
  void cleanup() {
    // The empty handler undoes InstalarExportarGrillas from teclaF5EnUnaVentana, so later tests'
    // grids get no F5 hook.
    Grilla::FijarManejadorTeclas({});
    vistas::Limpiar();
    entorno_.Terminar();
  }

  // The rows sit on both sides of each step: 600 still asks with the question icon. 601 turns to
  // the warning with 2 to 5 minutes, 1000 to 5–10, 3000 to 8–12, 5000 and 9999 to 10–15, and 10000
  // to more than 15.
  void preguntaSegunElTamano_data() {
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<plataforma::IconoCuadro>("icono");
    const auto que = plataforma::IconoCuadro::Pregunta;
    const auto exc = plataforma::IconoCuadro::Advertencia;
    QTest::newRow("0") << 0 << QStringLiteral(") registros.") << que;
    QTest::newRow("600") << 600 << QStringLiteral(") registros.") << que;
    QTest::newRow("601") << 601 << QStringLiteral(") registros. Exportarlos tomaría de 2 a 5 minutos.") << exc;
    QTest::newRow("999") << 999 << QStringLiteral(") registros. Exportarlos tomaría de 2 a 5 minutos.") << exc;
    QTest::newRow("1000") << 1000 << QStringLiteral(") registros. Exportarlos tomaría de 5 a 10 minutos.") << exc;
    QTest::newRow("2999") << 2999 << QStringLiteral(") registros. Exportarlos tomaría de 5 a 10 minutos.") << exc;
    QTest::newRow("3000") << 3000 << QStringLiteral(") registros. Exportarlos tomaría de 8 a 12 minutos.") << exc;
    QTest::newRow("5000") << 5000 << QStringLiteral(") registros. Exportarlos tomaría de 10 a 15 minutos.") << exc;
    QTest::newRow("9999") << 9999 << QStringLiteral(") registros. Exportarlos tomaría de 10 a 15 minutos.") << exc;
    QTest::newRow("10000") << 10000 << QStringLiteral(") registros. Exportarlos tomaría más de 15 minutos.") << exc;
  }
  void preguntaSegunElTamano() {
    QFETCH(int, filas);
    QFETCH(QString, texto);
    QFETCH(plataforma::IconoCuadro, icono);
    Grilla g;
    g.SetCols(2);
    // Row 0 holds the column titles, so the message counts only data rows: SetRows(601) gives a
    // message saying 600.
    g.SetRows(filas + 1);
    g.SetTextMatrix(0, 0, QStringLiteral(" Nueva"));
    // Sentinels: any hand-over despite the No would overwrite them and fail the checks below.
    TituloReporte = QStringLiteral("anterior");
    TextosReporte.fill(QStringLiteral("anterior"));

    // Queues the No that answers the single question ExportarGrillaExcel shows.
    respuestas::No();
    ExportarGrillaExcel(g, QStringLiteral("Lista"));

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    // The expected text is the count after an opening parenthesis, the row's size tail, then two
    // carriage returns before the question. For example, filas 601 gives "(601) registros.
    // Exportarlos tomaría de 2 a 5 minutos." followed by the question.
    QCOMPARE(mostrados.at(0).texto, QStringLiteral("Esta grilla contiene (%1").arg(filas) + texto +
                                        QStringLiteral("\r\r¿desea exportar estos registros a Excel?"));
    QCOMPARE(mostrados.at(0).icono, icono);
    QVERIFY(mostrados.at(0).pregunta);
    // No: nothing handed over, nothing printed.
    QCOMPARE(TituloReporte, QStringLiteral("anterior"));
    QCOMPARE(TextosReporte[0], QStringLiteral("anterior"));
    QVERIFY(vistas::Mostradas().isEmpty());
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  void siEntregaLosTitulosYExporta() {
    Grilla g;
    prueba::LlenarGrilla(g, 3, 4);
    TextosReporte.fill(QStringLiteral("anterior"));
    respuestas::Si();
    ExportarGrillaExcel(g, QStringLiteral("Registro de Pacientes"));

    QCOMPARE(TituloReporte, QStringLiteral("Registro de Pacientes"));
    // Only the four grid columns get titles, and every later place must be empty, so the
    // "anterior" values are cleared rather than left.
    for (int c = 0; c < 4; ++c) QCOMPARE(TextosReporte[std::size_t(c)], QStringLiteral(" Columna %1").arg(c));
    for (std::size_t c = 4; c < TextosReporte.size(); ++c) QVERIFY(TextosReporte[c].isEmpty());
    QCOMPARE(vistas::Mostradas().size(), 1);

    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(escritos.first().contains(QLatin1String("OtrRep_")));
    const auto libro = prueba::LeerXlsx(escritos.first());
    // The title lands in sheet row 2, column 1, and the titles in row 4, whose fifth cell is empty
    // past the four columns. The data row with the f3 texts lands in sheet row 7.
    QCOMPARE(libro.Celda(2, 1), QStringLiteral("Registro de Pacientes"));
    QCOMPARE(libro.Fila(4, 5), (QStringList{" Columna 0", " Columna 1", " Columna 2", " Columna 3", ""}));
    QCOMPARE(libro.Fila(7, 4), (QStringList{"f3c0", "f3c1", "f3c2", "f3c3"}));
    QVERIFY(!libro.protegida);
  }

  void masDeTreintaColumnas() {
    Grilla g;
    prueba::LlenarGrilla(g, 2, 32);
    respuestas::Si();
    ExportarGrillaExcel(g, QStringLiteral("Ancha"));
    // The hand-over keeps its thirty places; the sheet gets every title.
    QCOMPARE(TextosReporte[29], QStringLiteral(" Columna 29"));
    const auto libro = prueba::LeerXlsx(prueba::ReportesEscritos(entorno_).value(0));
    QCOMPARE(libro.Celda(4, 31), QStringLiteral(" Columna 30"));
    QCOMPARE(libro.Celda(4, 32), QStringLiteral(" Columna 31"));
    QCOMPARE(libro.Celda(6, 32), QStringLiteral("f2c31"));
  }

  void teclaF5EnUnaVentana() {
    InstalarExportarGrillas();
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Kardex de Suministros"));
    auto* g = new Grilla(&ventana);
    (new QVBoxLayout(&ventana))->addWidget(g);
    prueba::LlenarGrilla(*g, 2, 3);
    ventana.show();

    // F4 triggers no export, so no box is shown.
    QTest::keyClick(g, Qt::Key_F4);
    QVERIFY(respuestas::Mostrados().isEmpty());

    respuestas::Si();
    QTest::keyClick(g, Qt::Key_F5);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    // The grid has two data rows, so the message says (2), and the title comes from the window's
    // title.
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith(QLatin1String("Esta grilla contiene (2) registros.")));
    QCOMPARE(TituloReporte, QStringLiteral("Kardex de Suministros"));
    QCOMPARE(vistas::Mostradas().size(), 1);
  }

  void tituloDeLaVentanaDelArea() {
    QMdiArea area;
    auto* formulario = new QWidget;
    formulario->setWindowTitle(QStringLiteral("Registro de Ingresos"));
    auto* g = new Grilla(formulario);
    area.addSubWindow(formulario);
    // With the form inside a subwindow of the area, the title reported is the form's own.
    QCOMPARE(TituloVentanaGrilla(*g), QStringLiteral("Registro de Ingresos"));
  }
};

REGISTRAR_PRUEBA(PruebaGrillaExportar);
#include "tst_grilla_exportar.moc"
