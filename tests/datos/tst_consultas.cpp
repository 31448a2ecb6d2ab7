// The grid and list loaders and the row count on a small SQLite database:
// the questions that let the user stop a large load, empty results, column
// limits, Null values and the look-alike lists.

#include <QSqlError>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/CargaPorPartes.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

using plataforma::IconoCuadro;
namespace respuestas = plataforma::respuestas;

namespace {

// The tail of the first three questions. The count and the question are separated by two carriage
// returns. At 20,000 rows the question asks about loading all the rows instead, as the fourth
// expected text below shows.
const QString kContinuar = QStringLiteral("\r\r¿desea continuar cargando más registros?");

// Table TblN with `filas` rows: NumId 1…filas, NumTxt "n<id>".
void CrearNumeros(int filas) {
  EjecutarSql("CREATE TABLE TblN (NumId INTEGER PRIMARY KEY, NumTxt TEXT)");
  // The recursive CTE counts from 1 up to the bound value, so one statement fills the whole table.
  // For example, filas = 3 inserts (1, 'n1'), (2, 'n2') and (3, 'n3').
  EjecutarSql(
      "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < ?) "
      "INSERT INTO TblN SELECT i, 'n' || i FROM s",
      {filas});
}

// Every row of `sql` as the driver gives it, each value turned into a cell's
// text by TextoCampo: what the loaders showed when they read through the
// driver, and must still show.
QList<QStringList> TextosDelControlador(const QString& sql, int columnas) {
  // The expected cell texts come from the driver's own values, not from fixed strings. The loaders
  // under test are compared against these rows.
  QSqlQuery q = EjecutarSql(sql);
  QList<QStringList> filas;
  while (q.next()) {
    QStringList fila;
    // Only the first `columnas` values of each row are turned into text, matching the column count
    // given to the loaders.
    for (int c = 0; c < columnas; ++c) fila << TextoCampo(q.value(c));
    filas << fila;
  }
  return filas;
}

// A header row and the given columns, as the windows lay a list out.
void Titular(Grilla& g, int columnas) {
  QStringList t;
  for (int i = 0; i < columnas; ++i) t << QStringLiteral("C%1").arg(i);
  // The titles "C0", "C1"… fill row 0 as a header. Loaded rows therefore start at row 1, which is
  // why the counts below add 1.
  TitularGrilla(g, columnas, t);
}

}  // namespace

// Each test runs on a fresh environment and a new SQLite file, so the tables that CrearNumeros and
// the other tests create never collide.
class PruebaConsultas : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    entorno_.Iniciar();
    // The database file lives inside the environment's folder. If it fails to open, QVERIFY stops
    // the test before any table is made.
    QSqlDatabase& db = NuevaConexion(QStringLiteral("QSQLITE"));
    db.setDatabaseName(entorno_.Ruta(QStringLiteral("prueba.db")));
    QVERIFY(db.open());
  }
  void cleanup() { entorno_.Terminar(); }

  // The questions come at 2,000, 5,000, 10,000 and 20,000 rows. For 5,001 rows, the answer Sí at
  // 2,000 goes on and No at 5,000 stops with 5,000 loaded. With exactly 2,000 rows there is no row
  // beyond the first stop, so nothing is asked.
  void preguntasPorCantidad_data() {
    QTest::addColumn<int>("filas");
    QTest::addColumn<bool>("preguntar");
    QTest::addColumn<QList<bool>>("respuestasSi");
    QTest::addColumn<int>("cargadas");
    QTest::newRow("2,000 exactas: sin pregunta") << 2000 << true << QList<bool>{} << 2000;
    QTest::newRow("2,001 y No") << 2001 << true << QList<bool>{false} << 2000;
    QTest::newRow("5,001: Sí y No") << 5001 << true << QList<bool>{true, false} << 5000;
    QTest::newRow("10,001: Sí, Sí, No") << 10001 << true << QList<bool>{true, true, false} << 10000;
    QTest::newRow("25,000 Sí a todo") << 25000 << true << QList<bool>{true, true, true, true} << 25000;
    QTest::newRow("sin preguntar") << 25000 << false << QList<bool>{} << 25000;
  }
  void preguntasPorCantidad() {
    QFETCH(int, filas);
    QFETCH(bool, preguntar);
    QFETCH(QList<bool>, respuestasSi);
    QFETCH(int, cargadas);
    CrearNumeros(filas);
    Grilla g;
    Titular(g, 2);
    // Answers are queued before the load, one for each expected question. The later size check
    // proves that exactly that many questions were shown.
    for (bool si : respuestasSi) si ? respuestas::Si() : respuestas::No();

    // The arguments are the grid, the statement, the column count, the message for an empty
    // result, and whether to ask at the row counts above.
    CargarGrilla(g, "SELECT NumId, NumTxt FROM TblN ORDER BY NumId", 2, "No hay registros.", preguntar);

    QCOMPARE(g.Rows(), 1 + cargadas);
    // NumeroRegistros counts the rows loaded, not the rows in the table. After a No at 2,000 it
    // holds 2000 even though the table has 2001.
    QCOMPARE(NumeroRegistros, cargadas);
    // The last filled row holds id `cargadas`, so the rows came in order and the load stopped
    // after exactly that many.
    QCOMPARE(g.TextMatrix(cargadas, 0), QString::number(cargadas));
    QCOMPARE(g.TextMatrix(cargadas, 1), QStringLiteral("n%1").arg(cargadas));
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), respuestasSi.size());
    // The icons grow stronger with each question: Pregunta, Pregunta, Advertencia, then Critico
    // for the question about loading everything.
    const QList<QPair<QString, IconoCuadro>> esperadas = {
        {"Ya se cargaron (2,000) registros." + kContinuar, IconoCuadro::Pregunta},
        {"Ya se cargaron (5,000) registros." + kContinuar, IconoCuadro::Pregunta},
        {"Ya se cargaron (10,000) registros." + kContinuar, IconoCuadro::Advertencia},
        {"Ya se cargaron (20,000) registros.\r\r¿desea continuar cargando todos los registros?", IconoCuadro::Critico},
    };
    for (int i = 0; i < mostrados.size(); ++i) {
      QVERIFY(mostrados[i].pregunta);
      QCOMPARE(mostrados[i].titulo, QString("TALVO"));
      QCOMPARE(mostrados[i].texto, esperadas[i].first);
      QCOMPARE(mostrados[i].icono, esperadas[i].second);
    }
  }

  void reporteTambienPregunta() {
    CrearNumeros(2001);
    Grilla g;
    Titular(g, 2);
    respuestas::No();
    // The report loader stops at the same 2,000 mark. One No leaves the header plus 2,000 rows.
    CargarGrillaReporte(g, "SELECT NumId, NumTxt FROM TblN", 2, "", true);
    QCOMPARE(g.Rows(), 2001);
    QCOMPARE(NumeroRegistros, 2000);
    QCOMPARE(respuestas::Mostrados().size(), 1);
  }

  // One statement run per set of values, its rows as one load: the parts'
  // order kept (not the rows' own), an empty part skipped, and the question
  // at 2,000 rows counted across the parts; no part with rows: one message.
  void cargaPorPartes() {
    CrearNumeros(3000);
    Grilla g;
    Titular(g, 2);
    const QString sql = "SELECT NumId, NumTxt FROM TblN WHERE NumId BETWEEN ? AND ? ORDER BY NumId";
    respuestas::No();
    // Part {5, 4} is an empty BETWEEN. Part {1001, 2500} gives 1,500 rows in grid rows 1–1500.
    // Part {1, 900} fits only 500 more before the No at 2,000, so rows 1501–2000 hold ids 1 to
    // 500.
    CargarGrillaPorPartes(g, sql, {{5, 4}, {1001, 2500}, {1, 900}}, 2, "No hay registros.", true);
    QCOMPARE(g.Rows(), 2001);
    QCOMPARE(NumeroRegistros, 2000);
    QCOMPARE(g.TextMatrix(1, 0), QString("1001"));
    QCOMPARE(g.TextMatrix(1500, 1), QString("n2500"));
    QCOMPARE(g.TextMatrix(1501, 0), QString("1"));
    QCOMPARE(g.TextMatrix(2000, 0), QString("500"));
    QCOMPARE(respuestas::Mostrados().size(), 1);

    Grilla vacia;
    Titular(vacia, 2);
    // The shown boxes are cleared so that the count below covers only this second load. Aceptar
    // answers its single information box.
    respuestas::Limpiar();
    respuestas::Aceptar();
    // Neither part has rows: the first bound is reversed, and the second lies past the table's
    // 3,000 ids. The grid keeps only its header.
    CargarGrillaPorPartes(vacia, sql, {{5, 4}, {4000, 5000}}, 2, "No hay registros.", true);
    QCOMPARE(vacia.Rows(), 1);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QString("No hay registros."));
  }

  // The parts left read through the rest statement (its rows marked "r"):
  // after a quarter of the parts, or at the end of the part in which the
  // user asked for more rows; every row once, in order.
  void cargaPorPartesConResto_data() {
    QTest::addColumn<QList<QVariantList>>("partes");
    QTest::addColumn<int>("primeraDelResto");
    QList<QVariantList> diez;
    // Eight parts of ten ids each: 1–10, 11–20, … 71–80.
    for (int i = 0; i < 8; ++i) diez << QVariantList{i * 10 + 1, i * 10 + 10};
    // 8 parts: the rest from the third on.
    QTest::newRow("un cuarto") << diez << 21;
    // The question at 2,000 inside the first part: the rest from the second
    // on, before a quarter of the five parts was read.
    QList<QVariantList> grande{{1, 2500}, {2501, 2600}, {2601, 2700}, {2701, 2800}, {2801, 2900}};
    // The first part alone holds 2,500 rows, so the question at 2,000 is asked inside it. The rest
    // statement then begins with the second part at id 2501.
    QTest::newRow("tras la pregunta") << grande << 2501;
  }
  void cargaPorPartesConResto() {
    QFETCH(QList<QVariantList>, partes);
    QFETCH(int, primeraDelResto);
    CrearNumeros(3000);
    // The last part's upper bound: 80 for the ten-id parts, 2900 for the large ones. It is also
    // the number of rows expected in the grid.
    const int ultima = partes.last().at(1).toInt();
    RestoPartes resto;
    resto.sql = "SELECT NumId, 'r' || NumTxt FROM TblN WHERE NumId > ? AND NumId <= ? ORDER BY NumId";
    // Given the index of the first unread part, the lambda returns that part's first id minus one,
    // plus the last id. The rest statement's `> ? AND <= ?` then covers exactly those ids. For
    // example, index 2 yields (20, 80), meaning ids 21 to 80.
    resto.valores = [&](qsizetype siguiente) { return QVariantList{partes.at(siguiente).at(0).toInt() - 1, ultima}; };
    Grilla g;
    Titular(g, 2);
    // Sí is queued only when the load can reach 2,000 rows, so the large case continues after the
    // question. The ten-id case has just 80 rows and is never asked.
    if (ultima >= 2000) respuestas::Si();
    CargarGrillaPorPartes(g, "SELECT NumId, NumTxt FROM TblN WHERE NumId BETWEEN ? AND ? ORDER BY NumId", partes, resto,
                          2, "No hay registros.", true);
    QCOMPARE(g.Rows(), ultima + 1);
    for (int fila = 1; fila <= ultima; ++fila) {
      QCOMPARE(g.TextMatrix(fila, 0), QString::number(fila));
      // Rows read through the parts show "n<id>", while rows read through the rest statement carry
      // the extra 'r' prefix. Together they prove each id appears once and the switch happened at
      // the expected id.
      QCOMPARE(g.TextMatrix(fila, 1), (fila < primeraDelResto ? "n" : "rn") + QString::number(fila));
    }
  }

  void resultadoVacio_data() {
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<bool>("reporte");
    QTest::newRow("sin mensaje") << "" << false;
    QTest::newRow("con mensaje") << "No hay (CPT-F) registrados." << false;
    QTest::newRow("reporte con mensaje") << "No hay (CPT-F) registrados." << true;
  }
  void resultadoVacio() {
    QFETCH(QString, mensaje);
    QFETCH(bool, reporte);
    CrearNumeros(3);
    Grilla g;
    Titular(g, 2);
    g.AddItem("previa");
    // The existing row and a count of 7 must both survive an empty result. The empty load leaves
    // NumeroRegistros untouched rather than zeroing it.
    NumeroRegistros = 7;
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    // Bound to 3, `NumId > ?` matches none of the three rows.
    const QString sql = "SELECT NumId, NumTxt FROM TblN WHERE NumId > ?";
    if (reporte) {
      CargarGrillaReporte(g, sql, 2, mensaje, true, {3});
    } else {
      CargarGrilla(g, sql, 2, mensaje, true, {3});
    }
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.TextMatrix(1, 0), QString("previa"));
    QCOMPARE(NumeroRegistros, 7);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), mensaje.isEmpty() ? 0 : 1);
    if (!mensaje.isEmpty()) {
      QCOMPARE(mostrados[0].texto, mensaje);
      // The empty-result message is an information box, not a question. With an empty message,
      // nothing is shown at all.
      QCOMPARE(mostrados[0].icono, IconoCuadro::Informacion);
      QVERIFY(!mostrados[0].pregunta);
    }
  }

  void lasFilasSiguenALasQueHabia() {
    CrearNumeros(3);
    Grilla g;
    Titular(g, 2);
    g.AddItem("previa");
    // The loaded rows are appended after the existing row, and NumeroRegistros counts only the two
    // newly loaded rows.
    CargarGrilla(g, "SELECT NumId, NumTxt FROM TblN WHERE NumId >= ?", 2, "", false, {2});
    QCOMPARE(g.Rows(), 4);
    QCOMPARE(g.TextMatrix(1, 0), QString("previa"));
    QCOMPARE(g.TextMatrix(2, 1), QString("n2"));
    QCOMPARE(g.TextMatrix(3, 1), QString("n3"));
    QCOMPARE(NumeroRegistros, 2);
  }

  void limiteDeColumnas_data() {
    QTest::addColumn<bool>("reporte");
    QTest::addColumn<int>("llenas");
    // CargarGrilla fills at most 35 columns and CargarGrillaReporte at most 21. The remaining
    // columns stay empty even though 40 are asked for and the grid has 40.
    QTest::newRow("CargarGrilla") << false << 35;
    QTest::newRow("CargarGrillaReporte") << true << 21;
  }
  void limiteDeColumnas() {
    QFETCH(bool, reporte);
    QFETCH(int, llenas);
    QStringList columnas;
    QStringList valores;
    for (int c = 0; c < 40; ++c) {
      columnas << QStringLiteral("K%1 TEXT").arg(c);
      valores << QStringLiteral("'v%1'").arg(c);
    }
    EjecutarSql("CREATE TABLE TblAncha (" + columnas.join(", ") + ")");
    EjecutarSql("INSERT INTO TblAncha VALUES (" + valores.join(", ") + ")");
    Grilla g;
    g.SetCols(40);
    // Only a header row, so the single table row lands in row 1.
    g.SetRows(1);
    if (reporte) {
      CargarGrillaReporte(g, "SELECT * FROM TblAncha", 40, "", false);
    } else {
      CargarGrilla(g, "SELECT * FROM TblAncha", 40, "", false);
    }
    QCOMPARE(g.Rows(), 2);
    for (int c = 0; c < 40; ++c) {
      QCOMPARE(g.TextMatrix(1, c), c < llenas ? QStringLiteral("v%1").arg(c) : QString());
    }
  }

  void valoresNulosYConversiones_data() {
    QTest::addColumn<int>("cargador");  // 0 grid, 1 report, 2 editable
    QTest::newRow("CargarGrilla") << 0;
    QTest::newRow("CargarGrillaReporte") << 1;
    QTest::newRow("CargarGrillaEditable") << 2;
  }
  void valoresNulosYConversiones() {
    QFETCH(int, cargador);
    EjecutarSql("CREATE TABLE TblV (A TEXT, B REAL, C INTEGER, D TEXT, E TEXT, F REAL)");
    InsertarFila(
        "TblV",
        {{"A", QVariant()}, {"B", 2.5}, {"C", 7}, {"D", "2024-03-05"}, {"E", "2024-03-05 14:07:09"}, {"F", 3.0}});
    InsertarFila(
        "TblV",
        {{"A", "x"}, {"B", QVariant()}, {"C", QVariant()}, {"D", "1234-5"}, {"E", QVariant()}, {"F", 0.1 + 0.2}});
    Grilla g;
    const QString sql = "SELECT A, B, C, D, E, F FROM TblV ORDER BY rowid";
    // Null shows as empty text. The real 3.0 shows as "3", and an ISO date or timestamp becomes
    // day/month/year. "1234-5" is not a date and stays as written.
    const QStringList fila1 = {"", "2.5", "7", "05/03/2024", "05/03/2024 14:07:09", "3"};
    // 0.1 + 0.2 is shown as "0.3", so reals are not shown with every binary digit.
    const QStringList fila2 = {"x", "", "", "1234-5", "", "0.3"};
    int primera = 1;
    if (cargador == 2) {
      // The editable grid has no header row, so its loaded rows begin at row 0.
      PrepararGrillaFormulario(g, 6, {1000, 1000, 1000, 1000, 1000, 1000});
      CargarGrillaEditable(g, sql, 6);
      primera = 0;
    } else {
      Titular(g, 6);
      if (cargador == 0) {
        CargarGrilla(g, sql, 6, "", false);
      } else {
        CargarGrillaReporte(g, sql, 6, "", false);
      }
    }
    QCOMPARE(g.Rows(), primera + 2);
    for (int c = 0; c < 6; ++c) {
      QCOMPARE(g.TextMatrix(primera, c), fila1[c]);
      QCOMPARE(g.TextMatrix(primera + 1, c), fila2[c]);
    }
  }

  // Awkward values read straight from SQLite give the same texts as the
  // driver's values did, in a grid, in a report grid and in a list.
  void textosComoElControlador_data() {
    // Each expression becomes the first column. The expected text comes from the driver through
    // TextosDelControlador, so these rows fix no text themselves, only that all three loaders
    // agree with the driver.
    QTest::addColumn<QString>("expresion");
    QTest::newRow("Null") << "NULL";
    QTest::newRow("texto vacío") << "''";
    QTest::newRow("enteros") << "0";
    QTest::newRow("entero 999") << "999";
    QTest::newRow("entero 1000") << "1000";
    QTest::newRow("entero negativo") << "-1";
    QTest::newRow("entero mayor") << "9223372036854775807";
    QTest::newRow("entero menor") << "-9223372036854775807 - 1";
    QTest::newRow("real 0.1") << "0.1";
    QTest::newRow("real 1e20") << "1e20";
    QTest::newRow("real -0.0") << "-0.0";
    QTest::newRow("real entero") << "3.0";
    QTest::newRow("real 1e15") << "1e15";
    QTest::newRow("real con decimales") << "123456789012.345678";
    QTest::newRow("real un tercio") << "1.0 / 3";
    QTest::newRow("real infinito") << "9e999";
    QTest::newRow("fecha válida") << "'2024-03-05'";
    QTest::newRow("29 de febrero bisiesto") << "'2024-02-29'";
    QTest::newRow("fecha inexistente") << "'2023-02-29'";
    QTest::newRow("fecha sin ceros") << "'2024-3-5'";
    QTest::newRow("fecha con blanco") << "' 2024-03-05'";
    QTest::newRow("sello") << "'2024-03-05 14:07:09'";
    QTest::newRow("sello con T") << "'2024-03-05T00:00:00'";
    QTest::newRow("sello hora mala") << "'2024-03-05 24:00:00'";
    QTest::newRow("sello sin segundos") << "'2024-03-05 14:07'";
    QTest::newRow("parece fecha") << "'abcd-ef-gh'";
    QTest::newRow("fecha de cifras anchas") << "'２０２４-03-05'";
    QTest::newRow("fecha como blob") << "CAST('2024-03-05' AS BLOB)";
    QTest::newRow("número como texto") << "'0.10'";
    QTest::newRow("acentos") << "'Ñandú Pérez ÁÉÍÓÚÜ ñ'";
    QTest::newRow("texto con nulo") << "CAST(X'610062' AS TEXT)";
    QTest::newRow("texto UTF-8 roto") << "CAST(X'41FF42C3' AS TEXT)";
    QTest::newRow("blob") << "X'41004243'";
    QTest::newRow("blob vacío") << "X''";
    QTest::newRow("blob eñe") << "X'C3B1'";
    QTest::newRow("blob roto") << "X'FF'";
    QTest::newRow("texto muy largo") << "replace(hex(zeroblob(60000)), '00', 'ab') || 'é'";
  }
  void textosComoElControlador() {
    QFETCH(QString, expresion);
    // The fixed second column 'fin' shows that an awkward first value neither shifts nor swallows
    // the next cell.
    const QString sql = "SELECT " + expresion + ", 'fin'";
    const QList<QStringList> esperadas = TextosDelControlador(sql, 2);
    QCOMPARE(esperadas.size(), 1);
    for (int cargador = 0; cargador < 3; ++cargador) {
      Grilla g;
      int fila = 1;
      if (cargador == 2) {
        PrepararGrillaFormulario(g, 2, {1000, 1000});
        CargarGrillaEditable(g, sql, 2);
        fila = 0;
      } else {
        Titular(g, 2);
        cargador == 0 ? CargarGrilla(g, sql, 2, "", false) : CargarGrillaReporte(g, sql, 2, "", false);
      }
      // Exactly one row is loaded, after the header when there is one; the editable grid has none.
      QCOMPARE(g.Rows(), fila + 1);
      QCOMPARE(g.TextMatrix(fila, 0), esperadas[0][0]);
      QCOMPARE(g.TextMatrix(fila, 1), QString("fin"));
    }
  }

  // One column whose values change kind from row to row (SQLite keeps a
  // kind per value, not per column), more rows than a block of the grid,
  // loaded twice into the same grid and once in parts: every cell as the
  // driver's value gave it, in order.
  void columnasDeTiposMezcladosEnVariosBloques() {
    EjecutarSql("CREATE TABLE TblM (Id INTEGER PRIMARY KEY, V)");
    // Cycling on i % 8 gives each of the eight kinds of value (Null, integer, real, date, text,
    // blob, timestamp, empty text) over 1,125 rows each.
    EjecutarSql(
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 9000) "
        "INSERT INTO TblM SELECT i, CASE i % 8 WHEN 0 THEN NULL WHEN 1 THEN i WHEN 2 THEN i / 7.0 "
        "WHEN 3 THEN date('2020-01-01', '+' || i || ' days') WHEN 4 THEN 'Peña ' || i "
        "WHEN 5 THEN CAST('x' || i AS BLOB) WHEN 6 THEN datetime('2020-01-01', '+' || i || ' minutes') "
        "ELSE '' END FROM s");
    const QString sql = "SELECT Id, V, typeof(V) FROM TblM ORDER BY Id";
    const QList<QStringList> esperadas = TextosDelControlador(sql, 3);
    QCOMPARE(esperadas.size(), 9000);
    // Index 2 is id 3, where i % 8 = 3 gives date('2020-01-01', '+3 days'). That is 2020-01-04,
    // shown as 04/01/2020.
    QCOMPARE(esperadas[2][1], QString("04/01/2020"));  // the rule itself at work
    Grilla g;
    Titular(g, 3);
    CargarGrilla(g, sql, 3, "", false);
    // The second load appends to the first rather than replacing it, so the grid holds 18,000
    // rows. NumeroRegistros, however, reports only the last load's 9,000.
    CargarGrilla(g, sql, 3, "", false);
    QCOMPARE(g.Rows(), 1 + 2 * 9000);
    QCOMPARE(NumeroRegistros, 9000);
    for (int f = 0; f < 2 * 9000; ++f) {
      for (int c = 0; c < 3; ++c) QCOMPARE(g.TextMatrix(1 + f, c), esperadas[f % 9000][c]);
    }
    Grilla partes;
    Titular(partes, 3);
    // The parts are given in reverse order. Grid row 1 holds id 4001, so expected index (f + 4000)
    // % 9000 maps f = 0 to id 4001 and f = 5000 to id 1.
    CargarGrillaPorPartes(partes, "SELECT Id, V, typeof(V) FROM TblM WHERE Id BETWEEN ? AND ? ORDER BY Id",
                          {{4001, 9000}, {1, 4000}}, 3, "", false);
    QCOMPARE(partes.Rows(), 1 + 9000);
    for (int f = 0; f < 9000; ++f) {
      for (int c = 0; c < 3; ++c) QCOMPARE(partes.TextMatrix(1 + f, c), esperadas[(f + 4000) % 9000][c]);
    }
  }

  // A statement that fails while its rows are read reports what the driver
  // reported: the same texts, kind and code.
  void errorAMitadComoElControlador() {
    CrearNumeros(3);
    // abs of the smallest 64-bit integer makes SQLite raise an integer overflow error on the
    // second row, after the first row has already been read.
    const QString sql =
        "SELECT NumId, abs(CASE WHEN NumId = 2 THEN -9223372036854775807 - 1 ELSE NumId END) FROM TblN ORDER BY NumId";
    QSqlQuery q = EjecutarSql(sql);
    // The rows are read to the end so that lastError holds the failure raised while stepping, not
    // merely at preparation.
    while (q.next()) {
    }
    const QSqlError esperado = q.lastError();
    QVERIFY(esperado.isValid());
    Grilla g;
    Titular(g, 2);
    try {
      CargarGrilla(g, sql, 2, "", false);
      QFAIL("la carga no falló");
    } catch (const ErrorBaseDatos& e) {
      QCOMPARE(e.error.type(), esperado.type());
      QCOMPARE(e.error.driverText(), esperado.driverText());
      QCOMPARE(e.error.databaseText(), esperado.databaseText());
      QCOMPARE(e.error.nativeErrorCode(), esperado.nativeErrorCode());
      // The exception carries the failing statement as well as the driver's error.
      QCOMPARE(e.sql, sql);
    }
  }

  void cargarListaGrilla() {
    CrearNumeros(3);
    Grilla g;
    PrepararGrillaUnaColumna(g, 3000);
    g.SetTextMatrix(0, 0, "escrito");
    // An empty result leaves the single row as it was.
    CargarListaGrilla(g, "SELECT NumTxt FROM TblN WHERE NumTxt LIKE ? || '%'", {"z"});
    QCOMPARE(g.Rows(), 1);
    QCOMPARE(g.TextMatrix(0, 0), QString("escrito"));
    CargarListaGrilla(g, "SELECT NumTxt FROM TblN WHERE NumTxt LIKE ? || '%' ORDER BY NumId", {"n"});
    // A result with rows replaces the old single row instead of following it. Rows start at 0,
    // with no header.
    QCOMPARE(g.Rows(), 3);
    QCOMPARE(g.TextMatrix(0, 0), QString("n1"));
    QCOMPARE(g.TextMatrix(1, 0), QString("n2"));
    QCOMPARE(g.TextMatrix(2, 0), QString("n3"));
    // The lists neither count nor ask.
    QCOMPARE(NumeroRegistros, 0);
  }

  void cargarGrillaEditableCopiaSeisColumnas() {
    QStringList columnas;
    for (int c = 0; c < 8; ++c) columnas << QStringLiteral("%1 AS K%1").arg(c);
    Grilla g;
    PrepararGrillaFormulario(g, 8, {});
    // Eight columns are selected but only the first six are copied, so column 6 stays empty. The
    // UNION ALL row lands at row 1.
    CargarGrillaEditable(g, "SELECT " + columnas.join(", ") + " UNION ALL SELECT 10, 11, 12, 13, 14, 15, 16, 17", 8);
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(g.TextMatrix(0, 5), QString("5"));
    QCOMPARE(g.TextMatrix(0, 6), QString());
    QCOMPARE(g.TextMatrix(1, 0), QString("10"));
  }

  void contarRegistrosConsulta() {
    CrearNumeros(40);
    NumeroRegistros = 99;
    // NumeroRegistros is set to the query's row count: 12 ids are at most 12. The previous 99 is
    // overwritten.
    ContarRegistrosConsulta("SELECT NumId FROM TblN WHERE NumId <= ?", {12});
    QCOMPARE(NumeroRegistros, 12);
    // A query with no rows sets the count to 0 rather than leaving the old value.
    ContarRegistrosConsulta("SELECT NumId FROM TblN WHERE NumId < 0");
    QCOMPARE(NumeroRegistros, 0);
  }

  void errores_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("columnas");
    // The three ways to fail: an unknown table, more columns asked for than the statement returns,
    // and an overflow on the second row while reading.
    QTest::newRow("SQL que falla") << "SELECT Nada FROM TblNinguna" << 1;
    QTest::newRow("más columnas que campos") << "SELECT NumId, NumTxt FROM TblN" << 3;
    QTest::newRow("falla a mitad de lectura") << "SELECT NumId, abs(CASE WHEN NumId = 2 THEN -9223372036854775807 - 1 "
                                                 "ELSE NumId END) FROM TblN ORDER BY NumId"
                                              << 2;
  }
  void errores() {
    QFETCH(QString, sql);
    QFETCH(int, columnas);
    CrearNumeros(3);
    Grilla g;
    Titular(g, 3);
    NumeroRegistros = 5;
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, CargarGrilla(g, sql, columnas, "Vacío.", true));
    // At most the header plus the one row read before the mid-read failure.
    QVERIFY(g.Rows() <= 2);  // at most the rows read before the failure
    // Even with a message and the question turned on, a failing load shows no box.
    QVERIFY(respuestas::Mostrados().isEmpty());
    // The count throws too. It uses the mid-read statement where one exists, and otherwise a table
    // that is never created here.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, ContarRegistrosConsulta(sql.contains("abs") ? sql : "SELECT * FROM X"));
  }

 private:
  // Started in init and ended in cleanup. init also places the test database file inside it.
  apoyo::EntornoPrueba entorno_;
};

REGISTRAR_PRUEBA(PruebaConsultas);

#include "tst_consultas.moc"
