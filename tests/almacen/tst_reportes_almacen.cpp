// The stock reports' families run without the window, on the shared ledger
// of apoyo::EscribirLibroEjemplo (figures in LibroAlmacen.h): the initial
// inventory with its eleven search columns, expiry colours and totals; the
// month reports by quantity and value; the period report with its starting
// period, document numbers and line values; and the per-key tables of the
// grid menu, the drill-down and the print.

#include <QDate>
#include <QRegularExpression>
#include <tuple>

#include "almacen/FamiliasReporteAlmacen.h"
#include "almacen/ReportesAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/LibroAlmacen.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/CargaPorPartes.h"
#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using namespace almacen;

namespace {

// The working year: init writes the sample ledger for it and sets GestionActual to it, every
// Estado takes it as gestion, and the expected dates are built from it or from offsets such as
// kAnio + 2 and kAnio - 1.
constexpr int kAnio = 2024;

// Builds the dd/MM/yyyy text that the grid cells hold, so dates are compared as text; for example
// Fecha(1, 20) gives day 20, then month 01, then kAnio.
QString Fecha(int mes, int dia, int anio = kAnio) { return QDate(anio, mes, dia).toString("dd/MM/yyyy"); }

// Builds a search on one column: texto for one-field columns, textos for the three-field ones
// (read here as name parts, or as day, month and year of expiry), and prefijo to choose a prefix
// match over an exact one; the two "cantidad 5" rows differ only in that flag.
BusquedaReporte Busqueda(const QString& columna, const QString& texto = {}, const std::array<QString, 3>& textos = {},
                         bool prefijo = true) {
  BusquedaReporte b;
  b.columna = columna;
  b.texto = texto;
  b.textos = textos;
  b.prefijo = prefijo;
  return b;
}

// SetRow and SetCol move the grid's current cell, and CellBackColor reads that cell, so this reads
// column 0 of the row and leaves the grid positioned there.
ColorVb ColorFila(Grilla& g, int fila) {
  g.SetRow(fila);
  g.SetCol(0);
  return g.CellBackColor();
}

}  // namespace

// Lets QTest::addColumn<BusquedaReporte> and QFETCH carry the search struct through the data rows.
Q_DECLARE_METATYPE(BusquedaReporte)

class PruebaReportesAlmacen : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // The one grid that every Llenar refills and every check reads; comparar adds its own grids only
  // to compare against it.
  Grilla grilla_;

  // Only clave, fuente and gestion are set; the period tests set inicio and fin afterwards, either
  // through iniciar or by hand.
  EstadoReporteAlmacen Estado(const QString& clave, int fuente = 0) {
    EstadoReporteAlmacen e;
    e.clave = clave;
    e.fuente = fuente;
    e.gestion = kAnio;
    return e;
  }

  // The family's layout and load, as the window's start (nullptr) or a
  // search runs them; an empty result's box answered.
  void Llenar(EstadoReporteAlmacen& e, const BusquedaReporte* b = nullptr, bool vacio = false) {
    // The family is chosen by key and option; the load needs one that exists and is available.
    const FamiliaReporte* f = FamiliaDeReporte(e.clave, e.opcion);
    QVERIFY(f && f->Disponible());
    // The answer is queued before the load shows its box, and the check at the end needs it used,
    // so vacio must match whether the load really finds nothing.
    if (vacio) respuestas::Aceptar();
    // The layout goes in first, then the rows; comparar titles its own grids the same way before
    // loading them.
    TitularReporte(grilla_, *f, e);
    LlenarReporte(grilla_, *f, e, b);
    QVERIFY2(respuestas::Pendientes() == 0, "the empty result's box was expected");
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    // init runs before each test function, so the ledger is written again every time, and the rows
    // a test adds or deletes start from the same sample data.
    apoyo::EscribirLibroEjemplo(kAnio);
    // Keeps the global working year equal to the gestion each Estado carries.
    GestionActual = kAnio;
  }
  // The connection is closed before the environment is ended, the reverse of the order in init.
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Initial inventory ----------------------------------------------------------------------

  // The lots found by each search column, in the order they were counted.
  void inventarioBusqueda_data() {
    QTest::addColumn<BusquedaReporte>("b");
    QTest::addColumn<QStringList>("lotes");
    // The five lots in counted order, expected when a search does not narrow anything: a list
    // column without a chosen item, or an unknown column.
    const QStringList todos{"PA-01", "PA-02", "AM-01", "AM-02", "JE-01"};
    // The lower-case text still finds the upper-case codes that begin with it, so only JE-01's
    // supply drops out.
    QTest::newRow("código, prefijo plegado")
        << Busqueda("Código", "m000") << QStringList{"PA-01", "PA-02", "AM-01", "AM-02"};
    QTest::newRow("suministro") << Busqueda("Suministro", {}, {"para", "", ""}) << QStringList{"PA-01", "PA-02"};
    QTest::newRow("suministro esencial") << Busqueda("Suministro Esencial")
                                         << QStringList{"PA-01", "PA-02", "AM-01", "AM-02"};
    QTest::newRow("suministro no esencial") << Busqueda("Suministro NO Esencial") << QStringList{"JE-01"};
    // A list column filters by dato, the chosen item's key; textoLista carries its text, which
    // matches the "V" that the month tests use for source 3.
    BusquedaReporte fuente = Busqueda("F. / Reposición");
    fuente.dato = 3;
    fuente.textoLista = "V";
    QTest::newRow("fuente") << fuente << QStringList{"JE-01"};
    // Without dato the source column narrows nothing, and all five lots come back.
    QTest::newRow("fuente sin elegir") << Busqueda("F. / Reposición") << todos;
    QTest::newRow("programa") << Busqueda("Programa", "tb") << QStringList{"AM-01", "AM-02"};
    QTest::newRow("lote") << Busqueda("Nº de Lote", "AM") << QStringList{"AM-01", "AM-02"};
    // As a prefix, "5" matches every quantity written beginning with 5; the exact row below keeps
    // only the lot whose quantity is 5.
    QTest::newRow("cantidad 5 prefijo") << Busqueda("Cantidad", "5") << QStringList{"AM-01", "AM-02", "JE-01"};
    QTest::newRow("cantidad 5 exacta") << Busqueda("Cantidad", "5", {}, false) << QStringList{"AM-02"};
    // The cost is matched as its text, so "0.2" finds only PA-02's unit cost.
    QTest::newRow("costo 0.2 prefijo") << Busqueda("Costo Unitario", "0.2") << QStringList{"PA-02"};
    // textos holds the expiry as day, month and year, in that order; the empty fields narrow
    // nothing.
    QTest::newRow("mes 1") << Busqueda("Fecha de Vencimiento", {}, {"", "1", ""}) << QStringList{"AM-02", "JE-01"};
    QTest::newRow("día 3") << Busqueda("Fecha de Vencimiento", {}, {"3", "", ""})
                           << QStringList{"PA-01", "PA-02", "AM-01", "JE-01"};
    // A zero-padded day finds nothing, and the empty result's box is expected.
    QTest::newRow("día 05") << Busqueda("Fecha de Vencimiento", {}, {"05", "", ""}) << QStringList{};
    QTest::newRow("año") << Busqueda("Fecha de Vencimiento", {}, {"", "", QString::number(kAnio - 1)})
                         << QStringList{"JE-01"};
    // The SQL wildcard is matched as a plain character, so it does not widen to all rows; no code
    // begins with it.
    QTest::newRow("% se busca a sí mismo") << Busqueda("Código", "%") << QStringList{};
    // A quote inside the text stays part of the searched text; nothing matches it, and the box
    // answer is queued.
    QTest::newRow("comilla pegada") << Busqueda("Nº de Lote", "PA'") << QStringList{};
    // An unknown column leaves the search out.
    QTest::newRow("columna ajena") << Busqueda("Otra", "x") << todos;
  }
  void inventarioBusqueda() {
    QFETCH(BusquedaReporte, b);
    QFETCH(QStringList, lotes);
    EstadoReporteAlmacen e = Estado("AlmRepIni");
    // An empty expected list is the case where the load shows its box, so the list also decides
    // whether the answer is queued.
    Llenar(e, &b, lotes.isEmpty());
    // Column 6 holds the lot; the last row is the totals row, which has no lot.
    QStringList hallados = apoyo::ColumnaGrilla(grilla_, 6);
    QCOMPARE(hallados.takeLast(), QString());  // the totals row
    QCOMPARE(hallados, lotes);
    if (lotes.isEmpty()) {
      QCOMPARE(apoyo::Textos(), QStringList{"No hay suministros con esa búsqueda."});
      // An empty result still ends with a totals row, holding "0.00" in the value column.
      QCOMPARE(grilla_.TextMatrix(grilla_.Rows() - 1, 10), QString("0.00"));
    }
  }

  // A classification search takes the supplies the window marked.
  void inventarioClasificacion() {
    // Marks supply 2 as the window would; the classification search then keeps only that supply's
    // lots, AM-01 and AM-02.
    EjecutarSql("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 2");
    EstadoReporteAlmacen e = Estado("AlmRepIni");
    const BusquedaReporte b = Busqueda("Clasificaciones (Sum)");
    Llenar(e, &b);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 6), (QStringList{"AM-01", "AM-02", ""}));
  }

  // The start's load: the values with two decimals, the five colours from
  // the first day of the inventory's month (a lot expiring on the 15th of
  // that month, before the inventory's 20th, is orange), and one totals
  // row, also after a second search.
  void inventarioColoresTotales() {
    EstadoReporteAlmacen e = Estado("AlmRepIni");
    Llenar(e);
    // The start stores the opening inventory's date, the 20th of January, in fechaPropia; with no
    // inventory it stays empty.
    QCOMPARE(e.fechaPropia, Fecha(1, 20));
    // Row 1 holds code, name, form, concentration, two flags, lot, expiry, quantity, unit cost and
    // value: 100 × 0.5 gives 50.00.
    QCOMPARE(apoyo::FilaGrilla(grilla_, 1), (QStringList{"M0001", "PARACETAMOL", "TABLETA", "500 mg", "S", "SP",
                                                         "PA-01", Fecha(6, 30, kAnio + 2), "100", "0.5", "50.00"}));
    // Five lot values and then the total: 50 + 10 + 60 + 10 + 50 = 180.00.
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 10), (QStringList{"50.00", "10.00", "60.00", "10.00", "50.00", "180.00"}));
    QCOMPARE(ColorFila(grilla_, 2), colores::Verde);
    QCOMPARE(ColorFila(grilla_, 3), colores::AmarilloClaro);
    QCOMPARE(ColorFila(grilla_, 4), colores::Naranja);
    QCOMPARE(ColorFila(grilla_, 5), colores::Rojo);
    // Row 1 expires two years on, so it gets neither of the strong colours.
    QVERIFY(ColorFila(grilla_, 1) != colores::Rojo && ColorFila(grilla_, 1) != colores::Verde);
    const BusquedaReporte b = Busqueda("Código", "M");
    Llenar(e, &b);
    // One header row, four M lots and a single totals row: the second load does not keep the first
    // load's totals row.
    QCOMPARE(grilla_.Rows(), 1 + 4 + 1);
    // 50 + 10 + 60 + 10 = 130.00, with JE-01's 50 left out.
    QCOMPARE(grilla_.TextMatrix(5, 10), QString("130.00"));
  }

  // Without an opening inventory: the message, no colours, a "0.00" totals
  // row, and no date for the print.
  void inventarioSinApertura() {
    // Movement 20 is the opening inventory in the sample ledger; with it removed the start finds
    // no supplies.
    EjecutarSql("DELETE FROM TblMovimiento WHERE MvsId = 20");
    EstadoReporteAlmacen e = Estado("AlmRepIni");
    Llenar(e, nullptr, true);
    QCOMPARE(apoyo::Textos(), QStringList{"No hay suministros registrados."});
    // The header and the "0.00" totals row only.
    QCOMPARE(grilla_.Rows(), 2);
    QCOMPARE(grilla_.TextMatrix(1, 10), QString("0.00"));
    QCOMPARE(e.fechaPropia, QString());
  }

  // ---- Movements and costs by month -------------------------------------------------------------

  // Quantities: rows of the key's column only, in the working year only,
  // one source or all; months without movement empty.
  void gestionCantidades_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QStringList>("filas");
    // Code=total:months with a value.
    QTest::newRow("entradas, todas") << "AlmRepGmoEnt" << 4
                                     << QStringList{"M0002=30:May30", "M0001=200:Mar200", "I0003=2000:Jul2000"};
    // Only source 1's entries of the working year are left: M0001's March 200.
    QTest::newRow("entradas, S: solo marzo, sin otro año") << "AlmRepGmoEnt" << 1 << QStringList{"M0001=200:Mar200"};
    // The positive adjustments include the opening inventory in January: M0001's 140 plus 10 in
    // March makes 150.
    QTest::newRow("positivos con el inventario inicial")
        << "AlmRepGmoPos" << 4 << QStringList{"M0002=55:Ene55", "M0001=150:Ene140,Mar10", "I0003=500:Ene500"};
    QTest::newRow("negativos, V") << "AlmRepGmoNeg" << 3 << QStringList{"I0003=20:Abr20"};
    // 3 in March plus 7 in October gives M0001's total of 10.
    QTest::newRow("consumos, S") << "AlmRepGmoCon" << 1 << QStringList{"M0001=10:Mar3,Oct7"};
  }
  void gestionCantidades() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    QFETCH(QStringList, filas);
    EstadoReporteAlmacen e = Estado(clave, fuente);
    Llenar(e);
    // Short month names used only to label the cells of columns 5 to 16 when the rows are rebuilt.
    static const QStringList meses{"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    QStringList leidas;
    // Every row after the header is a supply; the expected lists hold no totals row for the
    // quantity reports. Column 0 is the code, column 4 the total, and columns 5 to 16 are January
    // to December, so there are 17 columns.
    for (int f = 1; f < grilla_.Rows(); ++f) {
      QStringList conValor;
      for (int m = 0; m < 12; ++m)
        if (!grilla_.TextMatrix(f, 5 + m).isEmpty()) conValor << meses[m] + grilla_.TextMatrix(f, 5 + m);
      leidas << grilla_.TextMatrix(f, 0) + "=" + grilla_.TextMatrix(f, 4) + ":" + conValor.join(",");
    }
    QCOMPARE(leidas, filas);
    QCOMPARE(grilla_.Cols(), 17);
  }

  // "Programa de Salud" is offered for source P only, and narrows to the
  // programme; without it every programme of the source counts.
  void gestionPrograma() {
    // With source 1 the programme column is not offered at all.
    EstadoReporteAlmacen e = Estado("AlmRepGmoCon", 1);
    QVERIFY(!FamiliaMovimientosGestion().columnas(e).contains("Programa de Salud"));
    e.fuente = 2;
    QCOMPARE(FamiliaMovimientosGestion().columnas(e),
             (QStringList{"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial",
                          "Clasificaciones (Sum)", "Programa de Salud"}));
    // The same source-2 state is then loaded as entries; only M0002 has any.
    e.clave = "AlmRepGmoEnt";
    Llenar(e);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 0), QStringList{"M0002"});  // programme 8
    BusquedaReporte b = Busqueda("Programa de Salud");
    // A programme with no entries gives the empty box and the message below.
    b.dato = 7;
    Llenar(e, &b, true);
    QCOMPARE(apoyo::Textos(), QStringList{"No hay movimientos con esa búsqueda."});
    b.dato = 8;
    Llenar(e, &b);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 0), QStringList{"M0002"});
  }

  // Values: "0.00" without separators in the cells, the totals row with
  // them above 999, "0.00" for a month without movement; rows by the
  // supply's key within a kind.
  void gestionCostos() {
    // The value report has 18 columns: the code moves to column 1, the total sits in column 5, and
    // the months take columns 6 to 17.
    EstadoReporteAlmacen e = Estado("AlmRepGcoEnt", 4);
    Llenar(e);
    QCOMPARE(grilla_.Cols(), 18);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 1), (QStringList{"M0001", "M0002", "I0003", ""}));
    // The total is 100 + 36 + 3000 = 3,136.00; a separator appears only in the totals row.
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 5), (QStringList{"100.00", "36.00", "3000.00", "3,136.00"}));
    // Column 12 is July (6 + 6); M0001's empty July cell shows that a month without movement stays
    // blank.
    QCOMPARE(grilla_.TextMatrix(3, 12), QString("3000.00"));  // July
    QCOMPARE(grilla_.TextMatrix(1, 12), QString());
    const int total = grilla_.Rows() - 1;
    QCOMPARE(grilla_.TextMatrix(total, 12), QString("3,000.00"));
    // March, column 8, gets 200 × 0.5 = 100.00 from M0001; January, column 6, has no movement but
    // still totals "0.00".
    QCOMPARE(grilla_.TextMatrix(total, 8), QString("100.00"));
    QCOMPARE(grilla_.TextMatrix(total, 6), QString("0.00"));
    QCOMPARE(grilla_.TextMatrix(total, 1), QString());
    // A second search leaves one totals row.
    const BusquedaReporte b = Busqueda("Suministro");
    // A supply search with all three texts empty keeps the three supplies, and the row count shows
    // a single totals row.
    Llenar(e, &b);
    QCOMPARE(grilla_.Rows(), 5);
  }

  // The valued months against the plain statement grouped by every column
  // shown: two supplies alike in code and names (two rows, by key), a lot
  // cost written with a comma, rows on the year's first and last days and
  // on the days around it, several rows in one month, a supply that never
  // moved; for one source and for all.
  void gestionCostosComoConsultaLlana_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fuente");
    // Eight rows, one per kind and source, named like "Ent 1".
    for (const char* tipo : {"Ent", "Pos", "Neg", "Con"})
      for (int fuente : {1, 4}) QTest::addRow("%s %d", tipo, fuente) << QString("AlmRepGco") + tipo << fuente;
  }
  void gestionCostosComoConsultaLlana() {
    QFETCH(QString, clave);
    QFETCH(int, fuente);
    // Supplies 11 and 12 share code, name, form and concentration, so only grouping by key keeps
    // them as two rows.
    apoyo::LibroAlmacen::Suministro(12, 1, "M0001", "PARACETAMOL", "TABLETA", "500 mg");
    apoyo::LibroAlmacen::Suministro(11, 1, "M0001", "PARACETAMOL", "TABLETA", "500 mg");
    // A cost written with a comma; the plain statement turns it into 12.5 through REPLACE before
    // the CAST.
    apoyo::LibroAlmacen::Lote(11, "PX-11", QDate(kAnio + 1, 1, 31), "12,5");
    apoyo::LibroAlmacen::Lote(12, "PX-12", QDate(kAnio + 1, 1, 31), "0.1");
    apoyo::LibroAlmacen libro;
    const QDate fechas[] = {QDate(kAnio - 1, 12, 31), QDate(kAnio, 1, 1),   QDate(kAnio, 1, 31),
                            QDate(kAnio, 2, 1),       QDate(kAnio, 12, 31), QDate(kAnio + 1, 1, 1)};
    // ids start at 101 and rise once per date and supply, so each document key is different.
    int id = 100;
    for (const QDate& f : fechas) {
      for (int sel : {11, 12}) {
        const int lote = sel == 11 ? 11 : 12;
        ++id;
        // Each supply's source alternates from one date to the next.
        const int fuenteFila = 1 + id / 2 % 2;
        // Each date and supply gets all four kinds. Quantities depend on id so the sums differ:
        // for id 101 the output lines are 101 % 7 + 1 = 4 and 5, two lines of one lot in one
        // document.
        libro.Entrada(id, "E", f, fuenteFila, 0, {{sel, lote, id}});
        libro.Positivo(id, "P", 21, f, fuenteFila, 0, {{sel, lote, 2 * id}});
        libro.Negativo(id, 41, f, fuenteFila, 0, {{sel, lote, 3}});
        libro.Salida(id, "R", 30, f, fuenteFila, 0, {{sel, lote, id % 7 + 1}, {sel, lote, 5}});
      }
    }
    EstadoReporteAlmacen e = Estado(clave, fuente);
    // The report's own statement for the month values, with no search.
    const ConsultaReporte c = FamiliaCostosGestion().consultar(e, nullptr);
    // The plain statement: the same sums, grouped by what the row shows.
    const QString cantidad = "a." + ColumnaCantidadReporte(clave);
    const QString valor = cantidad + " * IFNULL(CAST(REPLACE(c.LotCos, ',', '.') AS REAL), 0)";
    QString meses;
    // The month is read from characters 6–7 of the stored date, padded to two digits (3 becomes
    // "03"). The CASE has no ELSE, so a month without rows sums to NULL, not 0.
    for (int m = 1; m <= 12; ++m)
      meses +=
          QString(", SUM(CASE WHEN substr(a.MovFch, 6, 2) = '%1' THEN %2 END)").arg(m, 2, 10, QChar('0')).arg(valor);
    // January 1 of kAnio inclusive to January 1 of the next year exclusive, which keeps December
    // 31 and drops the year's neighbours.
    QVariantList valores{QString("%1-01-01").arg(kAnio), QString("%1-01-01").arg(kAnio + 1)};
    QString fuenteSql;
    // Source 4 is the "all sources" case, so no source filter or value is added.
    if (fuente < 4) {
      fuenteSql = " AND a.FinId = ?";
      valores << fuente;
    }
    // Rows whose quantity for this kind is not above 0 drop out; grouping by every shown column
    // plus kind and key, and ordering by kind then key, give the row order the report is expected
    // to match.
    const QString llana =
        "SELECT b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon, SUM(" + valor + ")" + meses +
        " FROM TblMovimiento AS a JOIN TblSeleccion AS b ON a.SelId = b.SelId JOIN TblLotes AS c ON a.LotId = "
        "c.LotId WHERE a.MovFch >= ? AND a.MovFch < ?" +
        fuenteSql + " AND " + cantidad +
        " > 0 GROUP BY b.SelTip, b.SelId, b.SelCod, b.SelNom, b.SelFof, b.SelCon ORDER BY b.SelTip, b.SelId";
    const QStringList esperadas = apoyo::FilasConsulta(llana, valores);
    // The pattern matches key 11 or 12 followed by the shared code and name, so both look-alike
    // supplies must be present as separate rows.
    QVERIFY(esperadas.filter(QRegularExpression("^1[12]\\|M0001\\|PARACETAMOL\\|")).size() == 2);
    // The same rows, in the same order, as the plain statement.
    QCOMPARE(apoyo::FilasConsulta(c.sql, c.valores), esperadas);
  }

  // Nothing found: the message and a totals row of "0.00".
  void gestionCostosVacio() {
    EstadoReporteAlmacen e = Estado("AlmRepGcoNeg", 1);
    const BusquedaReporte b = Busqueda("Código", "X");
    // "X" finds no code, so the box answer is queued.
    Llenar(e, &b, true);
    QCOMPARE(apoyo::Textos(), QStringList{"No hay costos con esa búsqueda."});
    QCOMPARE(grilla_.Rows(), 2);
    // The totals row's last column, December, still shows "0.00".
    QCOMPARE(grilla_.TextMatrix(1, 17), QString("0.00"));
  }

  // ---- Movements in a period --------------------------------------------------------------------

  // The starting period spans every kind of movement of the source in the
  // year; a year without any starts and ends today.
  void periodoInicial_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("gestion");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fin");
    // Source 1's period runs from the opening inventory on January 20 to its last output on
    // October 5.
    QTest::newRow("S: hasta su última salida") << 1 << kAnio << QDate(kAnio, 1, 20) << QDate(kAnio, 10, 5);
    QTest::newRow("todas") << 4 << kAnio << QDate(kAnio, 1, 20) << QDate(kAnio, 12, 31);
    // A year with no movements: both ends fall back to the current date.
    QTest::newRow("año sin movimientos") << 2 << kAnio + 5 << QDate::currentDate() << QDate::currentDate();
  }
  void periodoInicial() {
    QFETCH(int, fuente);
    QFETCH(int, gestion);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fin);
    EstadoReporteAlmacen e = Estado("AlmRepPmoEnt", fuente);
    e.gestion = gestion;
    // iniciar fills inicio and fin from the ledger for the state's gestion and fuente.
    FamiliaPeriodoMovimientos().iniciar(e);
    QCOMPARE(e.inicio, inicio);
    QCOMPARE(e.fin, fin);
  }

  // The lines: the document number by kind, the unformatted value, the
  // order by kind, name and date, and the formatted total.
  void periodoLineas() {
    // iniciar runs first so the load has a period.
    EstadoReporteAlmacen e = Estado("AlmRepPmoCon", 4);
    FamiliaPeriodoMovimientos().iniciar(e);
    Llenar(e);
    // Lines come by kind, supply name and date, not by document number; the totals row has no
    // number.
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 1), (QStringList{"R-002", "R-001", "R-004", "R-003", ""}));
    // Line values are left unformatted; the total is 14.4 + 1.5 + 3.5 + 150 = 169.40.
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 10), (QStringList{"14.4", "1.5", "3.5", "150", "169.40"}));
    // 3 units at 0.5 give 1.5, on the document dated the 20th of March.
    QCOMPARE(apoyo::FilaGrilla(grilla_, 2),
             (QStringList{Fecha(3, 20), "R-001", "M0001", "PARACETAMOL", "TABLETA", "500 mg", "PA-01",
                          Fecha(6, 30, kAnio + 2), "3", "0.5", "1.5"}));
  }

  // "Nº Doc." of the negative adjustments is the adjustment's key, by its
  // first digits; both ends of the period count; another column keeps the
  // period.
  void periodoBusquedas() {
    EstadoReporteAlmacen e = Estado("AlmRepPmoNeg", 4);
    FamiliaPeriodoMovimientos().iniciar(e);
    // For negative adjustments "Nº Doc." is the adjustment key, and "1" matches both 10 and 1 by
    // their first digits.
    BusquedaReporte b = Busqueda("Nº Doc.", "1");
    Llenar(e, &b);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 1), (QStringList{"10", "1", ""}));

    e = Estado("AlmRepPmoEnt", 4);
    // A one-day period still finds the March 10 entry, so both ends count.
    e.inicio = e.fin = QDate(kAnio, 3, 10);
    Llenar(e);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 1), (QStringList{"E-001", ""}));

    e.inicio = QDate(kAnio, 5, 1);
    e.fin = QDate(kAnio, 12, 31);
    // An empty search on another column keeps the period set on the state.
    b = Busqueda("Código", "");
    Llenar(e, &b);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 1), (QStringList{"E-002", "E-004", ""}));
    // Row 3 is the totals row: 36 + 3000 = 3,036.00.
    QCOMPARE(grilla_.TextMatrix(3, 10), QString("3,036.00"));
  }

  // The grid reads the period supply after supply, the print runs the whole
  // statement: the same lines in the same order. Supplies by kind, then
  // Spanish name, form and concentration (unaccented before accented, Ñ
  // after N, names alike but for case by key), the lines by date and then
  // key; both ends of the period in, the day before, the day after and
  // another year out; a search narrows both alike.
  void periodoPorSuministros() {
    using apoyo::LibroAlmacen;
    using apoyo::LineaLibro;
    // Case and accent variants of one name, Ñ beside N and O, and a second concentration of the
    // same name, to pin the sort order.
    const QList<std::tuple<int, QString, QString, QString>> nuevos{
        {20, "X20", "ácido fólico", "5 mg"}, {21, "X21", "ACIDO FOLICO", "5 mg"}, {22, "X22", "acido folico", "5 mg"},
        {23, "X23", "ÑANDÚ", "5 mg"},        {24, "X24", "NUEZ", "5 mg"},         {25, "X25", "OXIDO", "5 mg"},
        {26, "X26", "ACIDO FOLICO", "10 mg"}};
    // Each new supply gets its own lot with the same key and a cost of "1".
    for (const auto& [id, codigo, nombre, concentracion] : nuevos) {
      LibroAlmacen::Suministro(id, 1, codigo, nombre, "TABLETA", concentracion);
      LibroAlmacen::Lote(id, QStringLiteral("LT-%1").arg(id), QDate(kAnio + 1, 1, 31), "1");
    }
    LibroAlmacen libro;
    // The period's first day (E-010 and E-014), its last day (E-011, from source 3), the day after
    // (E-012), the day before (E-017) and the previous year (E-013).
    libro.Entrada(10, "E-010", QDate(kAnio, 2, 1), 1, 0, {LineaLibro(22, 22, 5), LineaLibro(21, 21, 6)});
    libro.Entrada(11, "E-011", QDate(kAnio, 11, 30), 3, 0, {LineaLibro(23, 23, 7), LineaLibro(26, 26, 8)});
    libro.Entrada(12, "E-012", QDate(kAnio, 12, 1), 1, 0, {LineaLibro(24, 24, 9)});
    libro.Entrada(13, "E-013", QDate(kAnio - 1, 6, 15), 1, 0, {LineaLibro(25, 25, 9)});
    libro.Entrada(14, "E-014", QDate(kAnio, 2, 1), 1, 0, {LineaLibro(22, 22, 4)});
    libro.Entrada(16, "E-016", QDate(kAnio, 3, 20), 1, 0, {LineaLibro(20, 20, 3)});
    libro.Entrada(17, "E-017", QDate(kAnio, 1, 31), 1, 0, {LineaLibro(24, 24, 2)});

    EstadoReporteAlmacen e = Estado("AlmRepPmoEnt", 4);
    // February 1 to November 30, with all sources.
    e.inicio = QDate(kAnio, 2, 1);
    e.fin = QDate(kAnio, 11, 30);
    const FamiliaReporte& f = FamiliaPeriodoMovimientos();
    // Compares the grid's load with the whole statement loaded into one grid, and with split loads
    // for every split point.
    const auto comparar = [&](const BusquedaReporte* b) {
      Llenar(e, b);
      Grilla entera;
      TitularReporte(entera, f, e);
      const ConsultaReporte c = f.consultar(e, b);
      // The whole statement has no totals row, hence the one-row difference checked next.
      CargarGrilla(entera, c.sql, entera.Cols(), QString(), false, c.valores);
      QCOMPARE(grilla_.Rows(), entera.Rows() + 1);  // and the totals row
      for (int fila = 1; fila < entera.Rows(); ++fila)
        QCOMPARE(apoyo::FilaGrilla(grilla_, fila), apoyo::FilaGrilla(entera, fila));
      // The first n supplies one by one and the rest in one statement, for
      // every n: the same lines again.
      const PartesReporte p = f.partes(e, b);
      // n runs from 0 (everything in the remainder) to the full count (every supply one by one).
      for (qsizetype n = 0; n <= p.valores.size(); ++n) {
        Grilla partida;
        TitularReporte(partida, f, e);
        CargarGrillaPorPartes(partida, p.sql, p.valores.mid(0, n), partida.Cols(), QString(), false);
        const QVariantList resto = p.resto.valores(n);
        CargarGrilla(partida, p.resto.sql, partida.Cols(), QString(), false, resto);
        QCOMPARE(partida.Rows(), entera.Rows());
        for (int fila = 1; fila < entera.Rows(); ++fila)
          QCOMPARE(apoyo::FilaGrilla(partida, fila), apoyo::FilaGrilla(entera, fila));
      }
    };
    comparar(nullptr);
    // "10 mg" sorts before "5 mg" as text, X21 before X22 by key, and the accented X20 after both;
    // X24, X25 and the excluded dates are out.
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 2),
             (QStringList{"X26", "X21", "X22", "X22", "X20", "M0002", "X23", "M0001", "I0003", ""}));
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 1),
             (QStringList{"E-011", "E-010", "E-010", "E-014", "E-016", "E-002", "E-011", "E-001", "E-004", ""}));
    // X22 shows 5 then 4: the two February 1 entries are ordered by document key, 10 before 14.
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 8), (QStringList{"8", "6", "5", "4", "3", "30", "7", "200", "2000", ""}));

    // The prefix keeps only the new documents, dropping the sample ledger's E-001 to E-004, and
    // both loads narrow the same way.
    const BusquedaReporte numero = Busqueda("Nº Doc.", "E-01");
    comparar(&numero);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 2), (QStringList{"X26", "X21", "X22", "X22", "X20", "X23", ""}));

    // Source 3 keeps only E-011's two lines and I0003.
    e.fuente = 3;
    comparar(nullptr);
    QCOMPARE(apoyo::ColumnaGrilla(grilla_, 2), (QStringList{"X26", "X23", "I0003", ""}));
  }

  // The outputs of a source other than P list the code before the number.
  void periodoColumnas() {
    EstadoReporteAlmacen e = Estado("AlmRepPmoCon", 1);
    // For source 1 the code comes before the number; for source 2 the order flips and the
    // programme column is last.
    QCOMPARE(FamiliaPeriodoMovimientos().columnas(e).mid(0, 3), (QStringList{"Periodo", "Código", "Nº Doc."}));
    e.fuente = 2;
    QCOMPARE(FamiliaPeriodoMovimientos().columnas(e).mid(0, 3), (QStringList{"Periodo", "Nº Doc.", "Código"}));
    QCOMPARE(FamiliaPeriodoMovimientos().columnas(e).last(), QString("Programa de Salud"));
    e = Estado("AlmRepPmoNeg", 3);
    // Source 3's negative report offers its adjustment list as a search column.
    QVERIFY(FamiliaPeriodoMovimientos().columnas(e).contains("Ajustes Negativos"));
  }

  // ---- The per-key tables ---------------------------------------------------------------------

  void tablas() {
    // Twenty-two keys. Keys that ask for an option need a family for each option and none for "0";
    // the others are found with an empty option.
    QCOMPARE(ClavesReporteAlmacen().size(), 22);
    for (const ClaveReporteAlmacen& c : ClavesReporteAlmacen()) {
      if (c.pregunta == PreguntaNuevo::Opcion) {
        for (const OpcionNuevo& o : c.opciones)
          QVERIFY2(FamiliaDeReporte(c.clave, o.opcion), qPrintable(c.clave + o.opcion));
        QVERIFY(!FamiliaDeReporte(c.clave, "0"));
      } else {
        QVERIFY2(FamiliaDeReporte(c.clave, {}), qPrintable(c.clave));
      }
    }
    // This option has no family; impresiones shows it has no print either.
    QVERIFY(!FamiliaDeReporte("AlmRepRec", "Entradas"));
    QCOMPARE(BuscarClaveReporte("AlmRepPmoNeg")->titulo,
             QString("Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Negativos"));
  }

  void columnasBusqueda_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("lista");
    using C = ControlColumnaReporte;
    using L = ListaColumnaReporte;
    QTest::newRow("fuente") << "F. / Reposición" << int(C::Lista) << int(L::Fuentes);
    QTest::newRow("programa de salud") << "Programa de Salud" << int(C::Lista) << int(L::Programas);
    QTest::newRow("clasificaciones") << "Clasificaciones (Sum)" << int(C::Lista) << int(L::Clasificaciones);
    QTest::newRow("ajustes +") << "Ajustes Positivos" << int(C::Lista) << int(L::AjustesPositivos);
    QTest::newRow("ajustes -") << "Ajustes Negativos" << int(C::Lista) << int(L::AjustesNegativos);
    QTest::newRow("suministro") << "Suministro NO Esencial" << int(C::Tres) << int(L::Ninguna);
    QTest::newRow("vencimiento") << "Fecha de Vencimiento" << int(C::Tres) << int(L::Ninguna);
    QTest::newRow("representante") << "Representante" << int(C::Tres) << int(L::Ninguna);
    QTest::newRow("periodo") << "Periodo" << int(C::Periodo) << int(L::Ninguna);
    QTest::newRow("fecha de inventario") << "Fecha de Inventario" << int(C::FechaInventario) << int(L::Ninguna);
    QTest::newRow("valorizado") << "Valorizado" << int(C::Valorizado) << int(L::Ninguna);
    QTest::newRow("sin cantidad") << "Sin Cantidad (0)" << int(C::SinCantidad) << int(L::Ninguna);
    QTest::newRow("programa (texto)") << "Programa" << int(C::Una) << int(L::Ninguna);
    QTest::newRow("código") << "Código" << int(C::Una) << int(L::Ninguna);
  }
  void columnasBusqueda() {
    QFETCH(QString, columna);
    QFETCH(int, control);
    QFETCH(int, lista);
    // The column's name alone decides the input control and the list that fills it.
    QCOMPARE(int(ColumnaDeBusqueda(columna).control), control);
    QCOMPARE(int(ColumnaDeBusqueda(columna).lista), lista);
  }

  void leyendas() {
    // The start report colours by five expiry colours and has no drill-down.
    QCOMPARE(LeyendaDeReporte("AlmRepIni", {}).colores, QString("CincoColores"));
    QCOMPARE(LeyendaDeReporte("AlmRepIni", {}).leyenda.size(), 5);
    QVERIFY(!LeyendaDeReporte("AlmRepIni", {}).dobleClic);
    QCOMPARE(LeyendaDeReporte("AlmRepSdo", {}).leyenda, (QStringList{"Rojo: (Saldo Cero)", "Naranja: (Saldo Mínimo)"}));
    QVERIFY(LeyendaDeReporte("AlmRepDis", {}).dobleClic);
    QCOMPARE(LeyendaDeReporte("AlmRepRep", "Lista").colores, QString("DosColores"));
    // For the same key the option decides the colours: "Lista" has two, "Entradas" none.
    QCOMPARE(LeyendaDeReporte("AlmRepRep", "Entradas").colores, QString());
    QCOMPARE(LeyendaDeReporte("AlmRepGcoEnt", {}).colores, QString());
  }

  void dobleClic() {
    // Turns a map of column to text into a cell reader; columns not in the map read as empty.
    const auto celdas = [](QHash<int, QString> valores) { return [valores](int c) { return valores.value(c); }; };
    // A zero in column 5 gives no drill-down.
    QCOMPARE(DobleClicDeReporte("AlmRepSdo", {}, 3, celdas({{5, "0"}})).destino, DestinoDobleClic::Nada);
    const DobleClicReporte lotes = DobleClicDeReporte("AlmRepDis", {}, 3, celdas({{5, "12"}}));
    QCOMPARE(lotes.destino, DestinoDobleClic::ListaDocumentos);
    QCOMPARE(lotes.lista, QString("ListaLotesFechasSaldo"));
    QVERIFY(lotes.textosSuministro);
    // A click on column 15 with a key in column 19 opens the positive-adjustment movement, and
    // columnaClave says which column carries that key.
    const DobleClicReporte pos = DobleClicDeReporte("AlmRepLot", {}, 15, celdas({{19, "4"}, {17, "2"}}));
    QCOMPARE(pos.destino, DestinoDobleClic::Movimiento);
    QCOMPARE(pos.ventana, QString("OtrMovPos"));
    QCOMPARE(pos.columnaClave, 19);
    // On the same report, columns 13 and 2 give nothing, and column 14 gives the Rre target.
    QCOMPARE(DobleClicDeReporte("AlmRepLot", {}, 13, celdas({{19, "4"}})).destino, DestinoDobleClic::Nada);
    QCOMPARE(DobleClicDeReporte("AlmRepLot", {}, 14, celdas({{18, "9"}})).destino, DestinoDobleClic::Rre);
    QCOMPARE(DobleClicDeReporte("AlmRepLot", {}, 2, celdas({{17, "9"}})).destino, DestinoDobleClic::Nada);
    QCOMPARE(DobleClicDeReporte("AlmRepRec", "Negativos", 0, celdas({{6, "3"}})).lista,
             QString("ListaProveedorNegativos"));
    // "Lista" has no drill-down, while "Negativos" opens its provider list.
    QCOMPARE(DobleClicDeReporte("AlmRepRec", "Lista", 0, celdas({{6, "3"}})).destino, DestinoDobleClic::Nada);
    QCOMPARE(DobleClicDeReporte("AlmRepIni", {}, 0, celdas({{5, "3"}})).destino, DestinoDobleClic::Nada);
  }

  void impresiones_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<bool>("valorizada");
    QTest::addColumn<int>("exportacion");
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QString>("claveReporte");
    QTest::addColumn<int>("fila");
    QTest::addColumn<bool>("final");
    using E = ExportacionReporte;
    QTest::newRow("ini") << "AlmRepIni"
                         << ""
                         << "" << false << int(E::Consulta) << "\\Reportes\\AlmRepIni.kvx"
                         << "AlmRepIni" << 9 << true;
    QTest::newRow("gmo") << "AlmRepGmoNeg"
                         << ""
                         << "" << false << int(E::Consulta) << "\\Reportes\\AlmRepGmoNeg.kvx"
                         << "AlmRepGmo" << 10 << false;
    QTest::newRow("pmo") << "AlmRepPmoCon"
                         << ""
                         << "" << false << int(E::Consulta) << "\\Reportes\\AlmRepPmoCon.kvx"
                         << "AlmRepPmo" << 10 << false;
    // Searched by source, the saldo report prints from the grid; by code it prints from the
    // statement.
    QTest::newRow("sdo por fuente") << "AlmRepSdo"
                                    << ""
                                    << "F. / Reposición" << false << int(E::Grilla) << "\\Reportes\\AlmRepSdo.kvx"
                                    << "AlmRepSdo" << 10 << false;
    QTest::newRow("sdo") << "AlmRepSdo"
                         << ""
                         << "Código" << false << int(E::Consulta) << "\\Reportes\\AlmRepSdo.kvx"
                         << "AlmRepSdo" << 10 << false;
    QTest::newRow("lot") << "AlmRepLot"
                         << ""
                         << "" << false << int(E::Consulta) << "\\Reportes\\AlmRepLot.kvx"
                         << "AlmRepLot" << 9 << false;
    QTest::newRow("cos venta") << "AlmRepCos"
                               << "Venta"
                               << "" << false << int(E::Consulta) << "\\Reportes\\AlmRepCosVen.kvx"
                               << "AlmRepCos" << 10 << false;
    QTest::newRow("vid") << "AlmRepVid"
                         << ""
                         << "" << false << int(E::Grilla) << "\\Reportes\\AlmRepVid.kvx"
                         << "AlmRepVid" << 10 << false;
    // valorizada switches to the valued template and its own report key.
    QTest::newRow("inv valorizado") << "AlmRepInv"
                                    << ""
                                    << "" << true << int(E::Consulta) << "\\Reportes\\AlmRepInvVal.kvx"
                                    << "AlmRepInvVal" << 9 << false;
    QTest::newRow("rep negativos") << "AlmRepRep"
                                   << "Negativos"
                                   << "" << false << int(E::Consulta) << "\\Reportes\\AlmRepRepNeg.kvx"
                                   << "AlmRepRep" << 10 << false;
    // No print for this key and option; the other fields are not compared.
    QTest::newRow("rec entradas: ninguna") << "AlmRepRec"
                                           << "Entradas"
                                           << "" << false << int(E::Ninguna) << ""
                                           << "" << 10 << false;
  }
  void impresiones() {
    QFETCH(QString, clave);
    QFETCH(QString, opcion);
    QFETCH(QString, columna);
    QFETCH(bool, valorizada);
    QFETCH(int, exportacion);
    QFETCH(QString, plantilla);
    QFETCH(QString, claveReporte);
    QFETCH(int, fila);
    QFETCH(bool, final);
    const ImpresionReporte i = ImpresionDeReporte(clave, opcion, columna, valorizada);
    QCOMPARE(int(i.exportacion), exportacion);
    // Without an export the template, key, starting row and final flag are not checked.
    if (i.exportacion == ExportacionReporte::Ninguna) return;
    QCOMPARE(i.plantilla, plantilla);
    QCOMPARE(i.claveReporte, claveReporte);
    QCOMPARE(i.filaInicial, fila);
    QCOMPARE(i.final, final);
  }
};

REGISTRAR_PRUEBA(PruebaReportesAlmacen);
#include "tst_reportes_almacen.moc"
