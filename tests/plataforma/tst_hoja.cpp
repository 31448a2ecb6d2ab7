// The report sheet: templates, protection, rows that move, the .xlsx file it
// writes and the pages it draws.

#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <memory>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "apoyo/Pruebas.h"
#include "exportar/LectorXlsx.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Hoja.h"
#include "plataforma/HojaXlsx.h"
#include "plataforma/VistaHoja.h"

// Lets RangoHoja travel inside QVariant, which QTest's data tables and QFETCH need; the
// QList<RangoHoja> column of eliminarFilasSubeLoDeAbajo_data depends on it.
Q_DECLARE_METATYPE(RangoHoja)

namespace {

// A template with a header, two prepared data rows (5 and 6), a totals line
// below them (row 8), a merged title and a filter over the header row.
const QByteArray kPlantilla = R"({
  "hoja": "TALVO",
  "protegida": true,
  "fuente": {"nombre": "Arial", "tamano": 9},
  "pagina": {"horizontal": true, "filasRepetidas": [4, 4]},
  "estilos": {
    "titulo": {"negrita": true, "tamano": 12},
    "cabecera": {"negrita": true, "fondo": "#c0c0c0", "borde": 1, "horizontal": "centro"},
    "dato": {"borde": 1, "formato": "0.00"}
  },
  "columnas": [{"col": 1, "ancho": 20}, {"col": 2, "cols": 2, "ancho": 11}],
  "filas": [{"fila": 4, "alto": 24}, {"fila": 5, "alto": 14}],
  "celdas": [
    {"fila": 1, "col": 1, "valor": "Reporte de prueba", "estilo": "titulo"},
    {"fila": 4, "col": 1, "valor": "Nombre", "estilo": "cabecera"},
    {"fila": 4, "col": 2, "valor": "Cantidad", "estilo": "cabecera"},
    {"fila": 4, "col": 3, "valor": 3, "estilo": "cabecera"},
    {"fila": 5, "filas": 2, "col": 1, "cols": 3, "estilo": "dato"},
    {"fila": 8, "col": 1, "valor": "Total"}
  ],
  "combinadas": [{"fila": 1, "col": 1, "cols": 3}, {"fila": 8, "filas": 2, "col": 2, "cols": 2}],
  "autofiltro": {"fila": 4, "filas": 3, "col": 1, "cols": 3}
})";

// A fresh copy of kPlantilla, already unprotected with the template password, for the tests that
// edit it. A template that does not load ends the whole run through qFatal instead of failing one
// test, since every caller relies on it.
Hoja HojaAbierta() {
  Hoja h;
  if (!h.CargarPlantilla(kPlantilla)) qFatal("%s", qPrintable(h.Falla()));
  h.Desproteger(plataforma::ClavePlantillasHoja());
  return h;
}

}  // namespace

// Each private slot is one QtTest case; init and cleanup run around every one of them, data
// functions included in their row loop.
class PruebaHoja : public QObject {
  Q_OBJECT

 private:
  // Started in init and ended in cleanup; Ruta gives the paths under which each test writes its
  // books, PDFs and templates.
  apoyo::EntornoPrueba entorno_;

 private slots:
  // The recorded previews are cleared before each test, so vistas::Mostradas counts only what this
  // test opened.
  void init() {
    entorno_.Iniciar();
    plataforma::vistas::Limpiar();
  }
  // Cleared again before the environment ends, so no recorded preview is left for the next test.
  void cleanup() {
    plataforma::vistas::Limpiar();
    entorno_.Terminar();
  }

  void plantillaAbreConSusCeldasYProtegida() {
    Hoja h;
    QVERIFY2(h.CargarPlantilla(kPlantilla), qPrintable(h.Falla()));
    QCOMPARE(h.Nombre(), QStringLiteral("TALVO"));
    QCOMPARE(h.Texto(1, 1), QStringLiteral("Reporte de prueba"));
    QCOMPARE(h.Valor(4, 3).toDouble(), 3.0);
    QVERIFY(h.Estilo(h.EstiloCelda(4, 2)).negrita);
    QCOMPARE(h.Estilo(h.EstiloCelda(4, 2)).fondo, QColor(0xc0, 0xc0, 0xc0));
    QCOMPARE(h.Estilo(h.EstiloCelda(6, 3)).formato, QStringLiteral("0.00"));
    QCOMPARE(h.EstiloCelda(7, 1), 0);
    QCOMPARE(h.AnchoColumna(1), 20.0);
    QCOMPARE(h.AnchoColumna(3), 11.0);
    QCOMPARE(h.AnchoColumna(4), Hoja::kAnchoPredeterminado);
    QCOMPARE(h.AltoFila(4), 24.0);
    QCOMPARE(h.UltimaFila(), 9);  // the merge of rows 8 and 9
    QCOMPARE(h.UltimaColumna(), 3);
    QVERIFY(h.Pagina().horizontal);
    QVERIFY(h.Autofiltro().has_value());

    // Protected: nothing changes until the right password unprotects it.
    QVERIFY(h.Protegida());
    // While protected, a cell write and a row insert are both refused, and a refusal sets Fallida.
    QVERIFY(!h.EscribirCelda(5, 1, QStringLiteral("x")));
    QVERIFY(!h.InsertarFilas(6));
    QVERIFY(h.Fallida());
    Hoja otra;
    QVERIFY(otra.CargarPlantilla(kPlantilla));
    // A wrong password leaves the sheet protected; only the template password opens it.
    QVERIFY(!otra.Desproteger(QStringLiteral("quend")));
    QVERIFY(otra.Protegida());
    QVERIFY(otra.Desproteger(plataforma::ClavePlantillasHoja()));
    QVERIFY(otra.EscribirCelda(5, 1, QStringLiteral("x")));
    QCOMPARE(otra.Texto(5, 1), QStringLiteral("x"));
    // The wrong-password failure is still reported after the later successful write: Falla keeps
    // the last failure, not the last call's result.
    QVERIFY(otra.Falla().contains(QStringLiteral("contraseña")));
    // The password never appears in what the sheet says of its failures.
    QVERIFY(!otra.Falla().contains(plataforma::ClavePlantillasHoja()));
  }

  // One row per reason to refuse a template: text that is not JSON, a sheet not named TALVO, a
  // style name not declared, a colour that is not one, row 0 (rows count from 1), two merges
  // sharing cell C1 (A1:C1 and C1:C2), and a column width of 300.
  void plantillaNoValida_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no es JSON") << QByteArray("{hoja: TALVO");
    QTest::newRow("sin hoja TALVO") << QByteArray(R"({"hoja": "Hoja1"})");
    QTest::newRow("estilo desconocido") << QByteArray(
        R"({"hoja": "TALVO", "celdas": [{"fila": 1, "col": 1, "estilo": "x"}]})");
    QTest::newRow("color no válido") << QByteArray(R"({"hoja": "TALVO", "estilos": {"a": {"fondo": "azulito"}}})");
    QTest::newRow("celda fuera de la hoja")
        << QByteArray(R"({"hoja": "TALVO", "celdas": [{"fila": 0, "col": 1, "valor": "x"}]})");
    QTest::newRow("combinadas superpuestas") << QByteArray(
        R"({"hoja": "TALVO", "combinadas": [{"fila": 1, "col": 1, "cols": 3}, {"fila": 1, "col": 3, "filas": 2}]})");
    QTest::newRow("ancho no válido") << QByteArray(R"({"hoja": "TALVO", "columnas": [{"col": 1, "ancho": 300}]})");
  }
  // A refused template leaves an empty sheet: no last row and no protection, whatever the text got
  // as far as.
  void plantillaNoValida() {
    QFETCH(QByteArray, json);
    Hoja h;
    QVERIFY(!h.CargarPlantilla(json));
    QVERIFY(h.Fallida());
    QCOMPARE(h.UltimaFila(), 0);
    QVERIFY(!h.Protegida());
  }

  // Template paths are written with backslashes and name a .kvx file under Reportes; a missing
  // file, another folder, "..", an absolute path or another extension are all refused.
  void rutaDePlantilla_data() {
    QTest::addColumn<QString>("ruta");
    QTest::addColumn<bool>("abre");
    QTest::newRow("plantilla del programa") << QStringLiteral("\\Reportes\\OtrRep.kvx") << true;
    QTest::newRow("inexistente") << QStringLiteral("\\Reportes\\NoExiste.kvx") << false;
    QTest::newRow("otra carpeta") << QStringLiteral("\\Datos\\OtrRep.kvx") << false;
    QTest::newRow("subiendo carpetas") << QStringLiteral("\\Reportes\\..\\OtrRep.kvx") << false;
    QTest::newRow("ruta absoluta") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("otra extensión") << QStringLiteral("\\Reportes\\OtrRep.xls") << false;
  }
  // When it opens, NombrePlantilla is the file name without folder or extension, and the program's
  // own template loads protected.
  void rutaDePlantilla() {
    QFETCH(QString, ruta);
    QFETCH(bool, abre);
    Hoja h;
    QCOMPARE(h.AbrirPlantilla(ruta), abre);
    QCOMPARE(h.Fallida(), !abre);
    if (abre) {
      QCOMPARE(h.NombrePlantilla(), QStringLiteral("OtrRep"));
      QVERIFY(h.Protegida());
    }
  }

  // A template of the same name in the application's own Reportes folder is the one loaded, also
  // with forward slashes; this one has no "protegida" key, so it opens unprotected.
  void plantillaDeLaCarpetaDeLaAplicacionTienePrioridad() {
    QDir().mkpath(entorno_.Ruta(QStringLiteral("Reportes")));
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Reportes/OtrRep.kvx")),
                           R"({"hoja": "TALVO", "celdas": [{"fila": 1, "col": 1, "valor": "propia"}]})");
    Hoja h;
    QVERIFY(h.AbrirPlantilla(QStringLiteral("/Reportes/OtrRep.kvx")));
    QCOMPARE(h.Texto(1, 1), QStringLiteral("propia"));
    QVERIFY(!h.Protegida());
  }

  // The passwords come from the settings: the reports password has its own default, and a stored
  // Reportes/ClavePlantillas replaces the template password.
  void clavesSonAjustes() {
    QCOMPARE(plataforma::ClaveReportesHoja(), QStringLiteral("quend"));
    plataforma::GuardarAjuste(QStringLiteral("Reportes/ClavePlantillas"), QStringLiteral("otraclave"));
    Hoja h;
    QVERIFY(h.CargarPlantilla(kPlantilla));
    // A password other than the stored setting is refused.
    QVERIFY(!h.Desproteger(QStringLiteral("mowebiquandzexpul")));
    QVERIFY(h.Desproteger(QStringLiteral("otraclave")));
  }

  // Three rows inserted at 6 push old row 6 to 9, "Total" from 8 to 11, the merge 8–9 to 11–12,
  // and stretch the filter from rows 4–6 to 4–9.
  void insertarFilasMueveLoDeAbajo() {
    Hoja h = HojaAbierta();
    h.EscribirCelda(5, 1, QStringLiteral("uno"));
    h.EscribirCelda(6, 1, QStringLiteral("dos"));
    QVERIFY(h.InsertarFilas(6, 3));
    // The prepared row's look and height carry on; its values do not.
    for (int f = 6; f <= 8; ++f) {
      // Each new row takes the look of row 5, the prepared data row above the insertion point.
      QCOMPARE(h.EstiloCelda(f, 2), h.EstiloCelda(5, 2));
      QVERIFY(h.EstiloCelda(f, 2) != 0);
      QVERIFY(!h.Valor(f, 1).isValid());
      QCOMPARE(h.AltoFila(f), 14.0);
    }
    QCOMPARE(h.Texto(5, 1), QStringLiteral("uno"));
    QCOMPARE(h.Texto(9, 1), QStringLiteral("dos"));
    QCOMPARE(h.Texto(11, 1), QStringLiteral("Total"));
    QVERIFY(h.Texto(8, 1).isEmpty());
    // Merges below move; the title above stays; the filter grows.
    QVERIFY(h.Combinadas().contains(RangoHoja{1, 1, 1, 3}));
    QVERIFY(h.Combinadas().contains(RangoHoja{11, 2, 12, 3}));
    // The filter is 3 rows from row 4 (rows 4 to 6); three rows inserted inside it give 4 to 9.
    QCOMPARE(*h.Autofiltro(), (RangoHoja{4, 1, 9, 3}));
    // The repeated header row sits above the insertion, so it keeps its number.
    QCOMPARE(h.Pagina().filaRepetida1, 4);
    QCOMPARE(h.UltimaFila(), 12);
  }

  // Deleting row 6 lifts "Total" to 7 and the merge to 7–8; deleting row 9 shrinks the merge to
  // one row and leaves "Total" at 8; deleting 8 and 9 drops both; deleting the title drops its
  // merge and lifts the rest by one.
  void eliminarFilasSubeLoDeAbajo_data() {
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("cuantas");
    QTest::addColumn<QString>("total");  // where "Total" lands
    QTest::addColumn<QList<RangoHoja>>("combinadas");
    QTest::newRow("fila de datos") << 6 << 1 << QStringLiteral("7") << QList<RangoHoja>{{1, 1, 1, 3}, {7, 2, 8, 3}};
    QTest::newRow("mitad de la combinada")
        << 9 << 1 << QStringLiteral("8") << QList<RangoHoja>{{1, 1, 1, 3}, {8, 2, 8, 3}};
    QTest::newRow("combinada entera") << 8 << 2 << QString() << QList<RangoHoja>{{1, 1, 1, 3}};
    QTest::newRow("el título") << 1 << 1 << QStringLiteral("7") << QList<RangoHoja>{{7, 2, 8, 3}};
  }
  void eliminarFilasSubeLoDeAbajo() {
    QFETCH(int, fila);
    QFETCH(int, cuantas);
    QFETCH(QString, total);
    QFETCH(QList<RangoHoja>, combinadas);
    Hoja h = HojaAbierta();
    QVERIFY(h.EliminarFilas(fila, cuantas));
    QCOMPARE(h.Combinadas(), combinadas);
    // An empty expected row means "Total" was deleted with its row and must appear nowhere in rows
    // 1 to 12.
    if (total.isEmpty()) {
      for (int f = 1; f <= 12; ++f) QVERIFY(h.Texto(f, 1) != QStringLiteral("Total"));
    } else {
      QCOMPARE(h.Texto(total.toInt(), 1), QStringLiteral("Total"));
    }
  }

  // The filter covers rows 4 to 6; deleting 5 and 6 leaves only its header row, and deleting that
  // row removes the filter and sets the repeated row to 0.
  void eliminarLaFilaDelFiltroLoEncoge() {
    Hoja h = HojaAbierta();
    QVERIFY(h.EliminarFilas(5, 2));
    QCOMPARE(*h.Autofiltro(), (RangoHoja{4, 1, 4, 3}));
    QVERIFY(h.EliminarFilas(4));
    QVERIFY(!h.Autofiltro().has_value());
    QCOMPARE(h.Pagina().filaRepetida1, 0);
  }

  void xlsxGuardaValoresFormatoYProteccion() {
    Hoja h = HojaAbierta();
    // A row is written from column 1 on, one value per cell: a text, a double and an int.
    h.EscribirFila(5, 1, {QStringLiteral("Paracetamol 500 mg"), 12.5, 7});
    // The null QVariant leaves B6 without any cell in the book.
    h.EscribirFila(6, 1, {QStringLiteral("Ñandú & <otros>"), QVariant(), QStringLiteral("")});
    // Protected with the reports password, with the filters left usable, so the book must carry
    // both marks.
    QVERIFY(h.Proteger(plataforma::ClaveReportesHoja()));
    h.PermitirAutofiltro(true);
    const QString ruta = entorno_.Ruta(QStringLiteral("Reportes/prueba.xlsx"));
    QString motivo;
    QVERIFY2(plataforma::EscribirXlsx(h, ruta, &motivo), qPrintable(motivo));

    const auto libro = prueba::LeerXlsx(ruta);
    QVERIFY(libro.valido);
    QCOMPARE(libro.nombreHoja, QStringLiteral("TALVO"));
    QCOMPARE(libro.Celda(1, 1), QStringLiteral("Reporte de prueba"));
    QCOMPARE(libro.Fila(4, 3), (QStringList{"Nombre", "Cantidad", "3"}));
    QCOMPARE(libro.Fila(5, 3), (QStringList{"Paracetamol 500 mg", "12.5", "7"}));
    QCOMPARE(libro.Celda(6, 1), QStringLiteral("Ñandú & <otros>"));
    QVERIFY(!libro.Tiene(6, 2));
    QCOMPARE(libro.Celda(8, 1), QStringLiteral("Total"));
    QVERIFY(libro.combinadas.contains(QStringLiteral("A1:C1")));
    QVERIFY(libro.combinadas.contains(QStringLiteral("B8:C9")));
    // The filter of rows 4 to 6 and columns 1 to 3, in the book's A1 notation.
    QCOMPARE(libro.autofiltro, QStringLiteral("A4:C6"));
    QVERIFY(libro.protegida);
    QVERIFY(!libro.proteccion.value(QStringLiteral("password")).isEmpty());
    QCOMPARE(libro.proteccion.value(QStringLiteral("autoFilter")), QStringLiteral("0"));
    // The password is kept as the spreadsheet's hash, never in the clear.
    bool bien = false;
    // The sheet's raw XML, taken out of the zip, so that the search below sees the password's
    // clear text if it was stored.
    const QByteArray xml = prueba::Descomprimir(ruta, QStringLiteral("xl/worksheets/sheet1.xml"), &bien);
    QVERIFY(bien);
    // The literal is the one clavesSonAjustes expects from ClaveReportesHoja, the password this
    // sheet was protected with.
    QVERIFY(!xml.contains("quend"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(entorno_.Ruta(QStringLiteral("Reportes"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("prueba.xlsx")});
  }

  // What a written text becomes in the book: a number with a format that
  // shows the same digits, or the text itself.
  void numeroCeldaXlsx_data() {
    // A text counts as a number only if written in plain digits with an optional leading "-", ","
    // grouping of exactly three digits and "." decimals; for example "1,234,567.5" gives 1234567.5
    // with "#,##0.0", one zero per decimal written.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("numero");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("formato");
    QTest::newRow("entero") << "15" << true << 15.0 << "0";
    QTest::newRow("cero") << "0" << true << 0.0 << "0";
    QTest::newRow("dos decimales") << "15.50" << true << 15.5 << "0.00";
    QTest::newRow("un decimal") << "46.5" << true << 46.5 << "0.0";
    QTest::newRow("cero coma") << "0.50" << true << 0.5 << "0.00";
    QTest::newRow("negativo") << "-0.125" << true << -0.125 << "0.000";
    QTest::newRow("miles") << "1,234" << true << 1234.0 << "#,##0";
    QTest::newRow("millones y decimales") << "1,234,567.5" << true << 1234567.5 << "#,##0.0";
    QTest::newRow("nueve cifras") << "123456789" << true << 123456789.0 << "0";
    QTest::newRow("importe largo con decimales") << "1234567890.50" << true << 1234567890.5 << "0.00";
    QTest::newRow("quince cifras agrupadas") << "123,456,789,012,345" << true << 123456789012345.0 << "#,##0";
    // Leading zeros, blanks, "+", a bare or trailing point, exponents, decimal commas, ten or more
    // ungrouped digits without decimals, and sixteen significant digits all stay text.
    QTest::newRow("cero delante") << "0012" << false << 0.0 << "";
    QTest::newRow("cero delante con decimales") << "007.5" << false << 0.0 << "";
    QTest::newRow("coma decimal") << "10,50" << false << 0.0 << "";
    QTest::newRow("grupo corto") << "1,23" << false << 0.0 << "";
    QTest::newRow("grupo largo") << "1,2345" << false << 0.0 << "";
    QTest::newRow("diez cifras seguidas") << "1234567890" << false << 0.0 << "";
    QTest::newRow("dieciséis cifras") << "1234567890123.456" << false << 0.0 << "";
    QTest::newRow("blanco delante") << " 15" << false << 0.0 << "";
    QTest::newRow("blanco detrás") << "15 " << false << 0.0 << "";
    QTest::newRow("signo más") << "+15" << false << 0.0 << "";
    QTest::newRow("punto delante") << ".5" << false << 0.0 << "";
    QTest::newRow("punto al final") << "15." << false << 0.0 << "";
    QTest::newRow("exponente") << "1E5" << false << 0.0 << "";
    QTest::newRow("fecha") << "15/01/2026" << false << 0.0 << "";
    QTest::newRow("lote") << "L-2024" << false << 0.0 << "";
    QTest::newRow("vacío") << "" << false << 0.0 << "";
    QTest::newRow("solo signo") << "-" << false << 0.0 << "";
  }
  // Non-numbers give an empty optional, so value and format are checked only for the numeric rows.
  void numeroCeldaXlsx() {
    QFETCH(QString, texto);
    QFETCH(bool, numero);
    QFETCH(double, valor);
    QFETCH(QString, formato);
    const auto leido = plataforma::NumeroCeldaXlsx(texto);
    QCOMPARE(leido.has_value(), numero);
    if (!numero) return;
    QCOMPARE(leido->valor, valor);
    QCOMPARE(leido->formato, formato);
  }

  // Read back from the book: texts that read as numbers are numbers with
  // their digits' format, whatever the cell's own format; a cell marked as
  // text keeps them as written; real texts stay texts.
  void xlsxNumerosDeTexto() {
    Hoja h = HojaAbierta();
    // A copy of the data look with the text format "@", added as a new look whose number marks a
    // single cell as text.
    EstiloHoja texto = h.Estilo(h.EstiloCelda(5, 1));
    texto.formato = QStringLiteral("@");
    const int marcado = h.AgregarEstilo(texto);
    h.EscribirFila(5, 1, {QStringLiteral("15.5"), QStringLiteral("1,234"), QStringLiteral("0012")});
    h.EscribirFila(6, 1, {QStringLiteral("4455667"), QStringLiteral("4455667"), QStringLiteral("10,50")});
    // Only B6 is marked; A6 holds the same digits and becomes a number.
    h.FijarEstiloCelda(6, 2, marcado);
    h.EscribirCelda(7, 1, QStringLiteral("-3"));
    // Row 7 has no template look (its look number is 0), so the ten unbroken digits stay text in
    // the "General" format.
    h.EscribirCelda(7, 2, QStringLiteral("1234567890"));
    const QString ruta = entorno_.Ruta(QStringLiteral("numeros.xlsx"));
    QString motivo;
    QVERIFY2(plataforma::EscribirXlsx(h, ruta, &motivo), qPrintable(motivo));

    const auto libro = prueba::LeerXlsx(ruta);
    QVERIFY(libro.valido);
    // One expected book cell: its place, whether it is stored as a number, the text read back and
    // its number format.
    struct Esperado {
      int fila, col;
      bool numero;
      const char* valor;
      const char* formato;
    };
    // The template's data look has the format "0.00"; the numbers show
    // their own digits instead.
    for (const Esperado& e : {Esperado{5, 1, true, "15.5", "0.0"}, Esperado{5, 2, true, "1234", "#,##0"},
                              Esperado{5, 3, false, "0012", "0.00"}, Esperado{6, 1, true, "4455667", "0"},
                              Esperado{6, 2, false, "4455667", "@"}, Esperado{6, 3, false, "10,50", "0.00"},
                              Esperado{7, 1, true, "-3", "0"}, Esperado{7, 2, false, "1234567890", "General"}}) {
      // Names the failing cell in the QVERIFY2 message.
      const QString donde = QStringLiteral("fila %1, columna %2").arg(e.fila).arg(e.col);
      QVERIFY2(libro.EsNumero(e.fila, e.col) == e.numero, qPrintable(donde));
      QCOMPARE(libro.Celda(e.fila, e.col), QString::fromUtf8(e.valor));
      // Texts that stay texts keep the template's "0.00", since no digits of their own replace it.
      QCOMPARE(libro.Formato(e.fila, e.col), QString::fromUtf8(e.formato));
    }
    // The sheet itself keeps the texts the preview prints.
    QCOMPARE(h.Valor(5, 1), QVariant(QStringLiteral("15.5")));
  }

  void xlsxProteccionSegunSeDijo_data() {
    QTest::addColumn<bool>("proteger");
    QTest::addColumn<bool>("filtrar");
    QTest::newRow("sin protección") << false << false;
    QTest::newRow("protegida sin filtros") << true << false;
    QTest::newRow("protegida con filtros") << true << true;
  }
  void xlsxProteccionSegunSeDijo() {
    QFETCH(bool, proteger);
    QFETCH(bool, filtrar);
    Hoja h = HojaAbierta();
    // Any password protects; only whether the book is protected is checked here.
    if (proteger) h.Proteger(QStringLiteral("clave"));
    h.PermitirAutofiltro(filtrar);
    const QString ruta = entorno_.Ruta(QStringLiteral("libre.xlsx"));
    QVERIFY(plataforma::EscribirXlsx(h, ruta));
    const auto libro = prueba::LeerXlsx(ruta);
    QVERIFY(libro.valido);
    QCOMPARE(libro.protegida, proteger);
    // "0" is the spreadsheet's mark that the filters stay usable.
    QCOMPARE(libro.proteccion.value(QStringLiteral("autoFilter")) == QStringLiteral("0"), proteger && filtrar);
  }

  // The new book takes the old one's name in one step: the old file is
  // never deleted first, so that a failure or a power cut between the two
  // cannot leave the report without either.
  void xlsxReemplazaSinBorrarElAnterior() {
    const QString carpeta = entorno_.Ruta(QStringLiteral("Reportes"));
    const QString ruta = carpeta + QStringLiteral("/libro.xlsx");
    QVERIFY(QDir().mkpath(carpeta));
    apoyo::EscribirArchivo(ruta, "el libro anterior");
    // Non-blocking, so the reading loop below ends once the queued events are drained instead of
    // waiting for more.
    const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(vigia >= 0);
    // Deletions and files moved into the folder: a renamed replacement shows as IN_MOVED_TO under
    // libro.xlsx, a deletion as IN_DELETE.
    QVERIFY(inotify_add_watch(vigia, QFile::encodeName(carpeta).constData(), IN_DELETE | IN_MOVED_TO) >= 0);
    Hoja h = HojaAbierta();
    h.EscribirFila(5, 1, {QStringLiteral("Amoxicilina"), 3, 4});
    QString motivo;
    const bool escrito = plataforma::EscribirXlsx(h, ruta, &motivo);
    QStringList sucesos;
    // Aligned so the bytes can be read through inotify_event pointers.
    alignas(inotify_event) char eventos[8192];
    // Read stops returning a positive count once no events remain, which ends the loop.
    for (ssize_t n; (n = ::read(vigia, eventos, sizeof eventos)) > 0;) {
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(eventos + i);
        // The name is present only when len is positive; the other events on the folder are passed
        // over.
        const QString nombre = e->len > 0 ? QFile::decodeName(e->name) : QString();
        if (nombre == QStringLiteral("libro.xlsx")) {
          sucesos << ((e->mask & IN_DELETE) ? QStringLiteral("borrado") : QStringLiteral("reemplazado"));
        }
        // Each record is the fixed header followed by len bytes of name, so this steps to the next
        // record.
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    ::close(vigia);
    QVERIFY2(escrito, qPrintable(motivo));
    // Exactly one replacement and no deletion of libro.xlsx.
    QCOMPARE(sucesos, QStringList{QStringLiteral("reemplazado")});
    const auto libro = prueba::LeerXlsx(ruta);
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(5, 1), QStringLiteral("Amoxicilina"));
    // Only the book itself remains; no temporary file from the write.
    QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("libro.xlsx")});
  }

  // A disk that fills up while the book is written (here the files the
  // process may write are kept small): a Spanish message, the old book as
  // it was and nothing else left in the folder.
  void xlsxDiscoLlenoDejaElAnterior() {
    const QString carpeta = entorno_.Ruta(QStringLiteral("Reportes"));
    const QString ruta = carpeta + QStringLiteral("/libro.xlsx");
    QVERIFY(QDir().mkpath(carpeta));
    apoyo::EscribirArchivo(ruta, "el libro anterior");
    Hoja h = HojaAbierta();
    // Three hundred more filled rows make the book larger than the 2048-byte limit below.
    h.InsertarFilas(6, 300);
    for (int f = 5; f <= 306; ++f) h.EscribirFila(f, 1, {QStringLiteral("Medicamento %1").arg(f), f, f * 3});
    // The most bytes any file this process writes may hold while the limit is in place.
    constexpr rlim_t kLimite = 2048;
    rlimit antes{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit lleno = antes;
    lleno.rlim_cur = kLimite;
    // Past the limit a write fails with EFBIG instead of ending the process.
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the saved one can be put back.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &lleno), 0);
    QString motivo;
    const bool escrito = plataforma::EscribirXlsx(h, ruta, &motivo);
    // The limit and the signal are restored before any check, since a failing QVERIFY returns at
    // once and would leave them in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    QVERIFY(!escrito);
    // The message starts with a fixed Spanish sentence naming only the file's name, not its
    // folder.
    QVERIFY2(motivo.startsWith(QStringLiteral("No se pudo guardar el libro de Excel \"libro.xlsx\". ")),
             qPrintable(motivo));
    // Neither libxlsxwriter's text nor the system's.
    QVERIFY2(!motivo.contains(QString::fromLocal8Bit(std::strerror(EFBIG))) &&
                 !motivo.contains(QStringLiteral("zip"), Qt::CaseInsensitive),
             qPrintable(motivo));
    // The old book keeps its bytes exactly.
    QCOMPARE(apoyo::LeerArchivo(ruta), QByteArray("el libro anterior"));
    QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("libro.xlsx")});
  }

  void xlsxQueNoSePuedeEscribir() {
    // The folder is a file: nothing can be written under it.
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Reportes")), "no soy carpeta");
    Hoja h = HojaAbierta();
    QString motivo;
    QVERIFY(!plataforma::EscribirXlsx(h, entorno_.Ruta(QStringLiteral("Reportes/x.xlsx")), &motivo));
    QVERIFY2(motivo.startsWith(QStringLiteral("No se pudo guardar el libro de Excel \"x.xlsx\". ")),
             qPrintable(motivo));
    // A failed write leaves no book behind, not even a partial one.
    QVERIFY(!QFile::exists(entorno_.Ruta(QStringLiteral("Reportes/x.xlsx"))));
  }

  void dibujaLasPaginasQueHacenFalta() {
    Hoja h = HojaAbierta();
    const QString pdf = entorno_.Ruta(QStringLiteral("corta.pdf"));
    {
      QPdfWriter escritor(pdf);
      // Everything of the unchanged template fits on one page.
      QCOMPARE(plataforma::DibujarHoja(h, &escritor), 1);
    }
    // The braces end the writer first, so the file is written out before its size is read.
    QVERIFY(QFileInfo(pdf).size() > 0);

    h.InsertarFilas(6, 400);
    // Rows 5 to 406 filled, so the drawing has content to spread over pages.
    for (int f = 5; f <= 406; ++f) h.EscribirFila(f, 1, {QStringLiteral("Fila %1").arg(f), f, f * 2});
    QPdfWriter escritor(entorno_.Ruta(QStringLiteral("larga.pdf")));
    const int paginas = plataforma::DibujarHoja(h, &escritor);
    // 400 rows of 14 points are some 5600 points: several pages of about 800.
    QVERIFY2(paginas >= 5 && paginas <= 12, qPrintable(QString::number(paginas)));
  }

  // The real preview window, with no printer installed: it opens, its
  // pages drawn before the call returns (every row said as it is drawn),
  // says where the workbook went, offers the PDF, and its print button gives
  // the printer message instead of printing.
  void vistaPreliminarSinImpresora() {
    Hoja h = HojaAbierta();
    // The preview is opened as if no printer were installed.
    plataforma::vistas::SimularImpresora(false);
    // With the answer queue off the real preview window opens; the queue is turned back on at once
    // for the boxes that follow.
    plataforma::respuestas::Desactivar();
    int filasDibujadas = 0;
    const bool abierta =
        plataforma::MostrarVistaPreliminar(h, QStringLiteral("Uno"), QStringLiteral("/tmp/Uno.xlsx"),
                                           QStringLiteral("Sin impresora."), [&] { ++filasDibujadas; });
    plataforma::respuestas::Activar();
    QVERIFY(abierta);
    // The callback runs once per drawn row, so it is at least the sheet's last row by the time the
    // call returns.
    QVERIFY2(filasDibujadas >= h.UltimaFila(), qPrintable(QString::number(filasDibujadas)));
    QPrintPreviewDialog* dialogo = nullptr;
    // The preview is found among the top-level windows; the last match is kept.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w)) dialogo = d;
    }
    QVERIFY(dialogo);
    // Owned here so the window is deleted when the test ends, also when a check returns early.
    std::unique_ptr<QPrintPreviewDialog> dueno(dialogo);
    auto* linea = dialogo->findChild<QLabel*>(QStringLiteral("LblArchivo"));
    QVERIFY(linea);
    QCOMPARE(linea->text(), QStringLiteral("El reporte se guardó en el archivo: /tmp/Uno.xlsx"));
    QStringList textos;
    QAction* imprimir = nullptr;
    for (QAction* a : dialogo->findChildren<QAction*>()) {
      textos << a->text();
      // The button is matched by Qt's translated "Print" text, so it is found under whatever
      // translation is loaded.
      if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) imprimir = a;
    }
    QVERIFY(textos.contains(QStringLiteral("Guardar como PDF")));
    QVERIFY(imprimir);
    // An answer queued for the printer warning, which would otherwise be caught as a box nobody
    // expected.
    plataforma::respuestas::Aceptar();
    imprimir->trigger();
    const auto mostrados = plataforma::respuestas::Mostrados();
    // Printing showed one box, the warning text passed in, and printed nothing.
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados.at(0).texto, QStringLiteral("Sin impresora."));
    QCOMPARE(mostrados.at(0).icono, plataforma::IconoCuadro::Advertencia);
  }

  void vistaPreliminarEnPruebas() {
    Hoja h = HojaAbierta();
    // Opening the preview with a printer available.
    QVERIFY(plataforma::MostrarVistaPreliminar(h, QStringLiteral("Uno"), QStringLiteral("/tmp/Uno.xlsx"),
                                               QStringLiteral("sin impresora")));
    // No printer installed: the preview still opens.
    plataforma::vistas::SimularImpresora(false);
    QVERIFY(plataforma::MostrarVistaPreliminar(h, QStringLiteral("Dos"), QStringLiteral("/tmp/Dos.xlsx"),
                                               QStringLiteral("sin impresora")));
    const auto vistas = plataforma::vistas::Mostradas();
    QCOMPARE(vistas.size(), 2);
    QCOMPARE(vistas.at(0).titulo, QStringLiteral("Uno"));
    QCOMPARE(vistas.at(1).linea, QStringLiteral("El reporte se guardó en el archivo: /tmp/Dos.xlsx"));
    // The template's last row (the merge of 8 and 9) and its last column, as recorded for the
    // first preview.
    QCOMPARE(vistas.at(0).filas, 9);
    QCOMPARE(vistas.at(0).columnas, 3);
  }
};

REGISTRAR_PRUEBA(PruebaHoja);
#include "tst_hoja.moc"
