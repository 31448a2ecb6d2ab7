// The reference lists' queries on a small national catalogue: what each list
// shows at first, what every kind of search (by beginning, anywhere, whole,
// composite, by monitoring group) selects and in what order, the first-50
// limit of the long lists, and texts with quotes, % _ and \ taken literally.

#include <QSqlQuery>
#include <QSqlRecord>

#include "ApoyoReferencias.h"
#include "apoyo/Pruebas.h"
#include "catalogos/ListasReferencia.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"

using referencias::ListaReferencia;

// Registers the list enum with Qt's meta-type system, which QTest::addColumn and QFETCH need so
// that data rows can carry a ListaReferencia value.
Q_DECLARE_METATYPE(referencias::ListaReferencia)

namespace {

// The rows a query selects, each by its code (the related services by
// service and supply code).
QStringList Claves(ListaReferencia lista, const referencias::ConsultaReferencia& c) {
  // Runs the built statement with its bound values, so each test sees exactly what the list window
  // would load.
  QSqlQuery q = EjecutarSql(c.sql, c.valores);
  QStringList claves;
  while (q.next()) {
    // A related-service row is keyed by column 0 and column 4 joined with a slash, such as
    // "P01/M03", because one service appears once per linked supply; every other list is keyed by
    // column 0 alone.
    claves << (lista == ListaReferencia::ServiciosRelacionados
                   ? q.value(0).toString() + QLatin1Char('/') + q.value(4).toString()
                   : q.value(0).toString());
  }
  return claves;
}

// The twelve lists that cadaListaTieneLasColumnasDeSuGrilla checks against their grid format.
const QList<ListaReferencia> kListas = {
    ListaReferencia::Medicamentos,
    ListaReferencia::Insumos,
    ListaReferencia::Reactivos,
    ListaReferencia::Servicios,
    ListaReferencia::ServiciosRelacionados,
    ListaReferencia::Diagnosticos,
    ListaReferencia::Programas,
    ListaReferencia::Botiquines,
    ListaReferencia::Establecimientos,
    ListaReferencia::Municipios,
    ListaReferencia::Coordinaciones,
    ListaReferencia::Equivalencias,
};

}  // namespace

class PruebaListasReferencia : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Qt runs init before each test function and before each data row, so every case starts from a
  // newly filled catalogue with the connection open.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    prueba_ref::LlenarReferencias();
  }
  // The connection is closed before the environment ends.
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Each expected list is compared in order, so a row checks the sort as well as the selection;
  // fuente and programa go to ArmarConsulta unchanged.
  void inicial_data() {
    QTest::addColumn<ListaReferencia>("lista");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QStringList>("esperadas");
    using L = ListaReferencia;
    // The expected order is by name, form and concentration, not by code: M30 comes first and M31
    // comes last.
    QTest::newRow("medicamentos por nombre, forma y concentración")
        << L::Medicamentos << 0 << 0 << QStringList{"M30", "M03", "M10", "M11", "M01", "M02", "M20", "M21", "M31"};
    QTest::newRow("insumos") << L::Insumos << 0 << 0 << QStringList{"I02", "I01"};
    QTest::newRow("reactivos") << L::Reactivos << 0 << 0 << QStringList{"R01"};
    // Source 1 with programme 0 gives the national services P01–P04, while source 2 with programme
    // 5 gives only that programme's V01 and V02.
    QTest::newRow("servicios de la fuente S") << L::Servicios << 1 << 0 << QStringList{"P01", "P02", "P03", "P04"};
    QTest::newRow("servicios de un programa") << L::Servicios << 2 << 5 << QStringList{"V01", "V02"};
    QTest::newRow("servicios relacionados, juntos por servicio y suministro")
        << L::ServiciosRelacionados << 1 << 0 << QStringList{"P01/M03", "P01/I01", "P01/M01", "P03/M10"};
    QTest::newRow("servicios relacionados de un programa")
        << L::ServiciosRelacionados << 2 << 5 << QStringList{"V01/I01", "V01/M02"};
    QTest::newRow("diagnósticos por nombre") << L::Diagnosticos << 0 << 0 << QStringList{"A00", "J18", "J00"};
    // Programme 0 and the facility's own programmes are left out, so only 5 and 6 remain.
    QTest::newRow("programas nacionales, sin el 0 ni los propios") << L::Programas << 0 << 0 << QStringList{"5", "6"};
    QTest::newRow("botiquines sin el 0") << L::Botiquines << 0 << 0 << QStringList{"1", "2"};
    QTest::newRow("establecimientos sin el 0")
        << L::Establecimientos << 0 << 0 << QStringList{"E1", "E2", "E3", "E4", "E9"};
    // Municipality 101 appears twice, once for each network it belongs to, while a municipality
    // without facilities and code 0 never appear.
    QTest::newRow("municipios: una vez por red, nunca sin establecimientos ni el 0")
        << L::Municipios << 0 << 0 << QStringList{"101", "102", "101", "201"};
    QTest::newRow("coordinaciones sin el 0") << L::Coordinaciones << 0 << 0 << QStringList{"R1", "R2", "R3"};
    // M01 appears twice because each equivalence is its own row.
    QTest::newRow("equivalencias") << L::Equivalencias << 0 << 0 << QStringList{"M03", "M01", "M01"};
  }
  // A null search builds the list as it opens, with no filter.
  void inicial() {
    QFETCH(ListaReferencia, lista);
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QStringList, esperadas);
    QCOMPARE(Claves(lista, referencias::ArmarConsulta(lista, nullptr, fuente, programa)), esperadas);
  }

  // A one-element textos means the single search box; three elements mean the three boxes of a
  // composite column.
  void busqueda_data() {
    QTest::addColumn<ListaReferencia>("lista");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");  // the single box, or the three boxes
    QTest::addColumn<bool>("mientrasEscribe");
    QTest::addColumn<QStringList>("esperadas");
    using L = ListaReferencia;
    const QStringList nada;
    // Beginning of a field.
    QTest::newRow("código") << L::Medicamentos << 0 << "Código" << QStringList{"M1"} << false
                            << QStringList{"M10", "M11"};
    QTest::newRow("compuesta, solo la primera caja")
        << L::Medicamentos << 0 << "Medicamento" << QStringList{"PARACETAMOL", "", ""} << false
        << QStringList{"M01", "M02"};
    QTest::newRow("compuesta, dos cajas") << L::Medicamentos << 0 << "Medicamento"
                                          << QStringList{"PARACETAMOL", "JAR", ""} << false << QStringList{"M02"};
    QTest::newRow("compuesta, solo la tercera caja")
        << L::Medicamentos << 0 << "Medicamento" << QStringList{"", "", "500"} << false << QStringList{"M03", "M01"};
    QTest::newRow("nivel por su comienzo en los medicamentos")
        << L::Medicamentos << 0 << "Nivel de Atención" << QStringList{"II"} << false
        << QStringList{"M30", "M03", "M10", "M11", "M31"};
    // Without search-while-typing the cost must equal "12" (only M10); while typing it is a
    // prefix, which adds M11.
    QTest::newRow("costo entero sin la búsqueda al escribir")
        << L::Medicamentos << 0 << "Costo" << QStringList{"12"} << false << QStringList{"M10"};
    QTest::newRow("costo por su comienzo al escribir")
        << L::Medicamentos << 0 << "Costo" << QStringList{"12"} << true << QStringList{"M10", "M11"};
    // A column the list does not know leaves the search unfiltered, so the whole list comes back.
    QTest::newRow("columna desconocida: toda la lista")
        << L::Reactivos << 0 << "Otra" << QStringList{"X"} << false << QStringList{"R01"};
    // Literal characters.
    QTest::newRow("porcentaje literal") << L::Medicamentos << 0 << "Medicamento" << QStringList{"GLUCOSA AL 5%", "", ""}
                                        << false << QStringList{"M10"};
    QTest::newRow("guion bajo literal") << L::Medicamentos << 0 << "Medicamento" << QStringList{"SALES_", "", ""}
                                        << false << QStringList{"M20"};
    QTest::newRow("barra invertida literal")
        << L::Medicamentos << 0 << "Medicamento" << QStringList{"YODO\\P", "", ""} << false << QStringList{"M31"};
    QTest::newRow("comilla") << L::Medicamentos << 0 << "Medicamento" << QStringList{"ACEITE D'A", "", ""} << false
                             << QStringList{"M30"};
    // A double quote followed by SQL text selects nothing and, being longer than three characters,
    // is also checked to be absent from the statement.
    QTest::newRow("comilla doble, nada") << L::Medicamentos << 0 << "Código" << QStringList{"M\"; DROP"} << false
                                         << nada;
    QTest::newRow("insumo") << L::Insumos << 0 << "Insumo" << QStringList{"JER", "", ""} << false << QStringList{"I01"};
    // Services: the level whole, the cost whole or by its beginning.
    QTest::newRow("servicios: nivel entero")
        << L::Servicios << 1 << "Nivel de Atención" << QStringList{"I"} << false << QStringList{"P01"};
    QTest::newRow("servicios: compuesta por grupo")
        << L::Servicios << 1 << "Servicio" << QStringList{"", "LAB", ""} << false << QStringList{"P03"};
    QTest::newRow("servicios: compuesta por tipo")
        << L::Servicios << 1 << "Servicio" << QStringList{"", "", "INTER"} << false << QStringList{"P04"};
    // For services, a cost of "2" matched whole selects nothing, while the typing prefix selects
    // P03 and P04.
    QTest::newRow("servicios: costo entero") << L::Servicios << 1 << "Costo" << QStringList{"2"} << false << nada;
    QTest::newRow("servicios: costo al escribir")
        << L::Servicios << 1 << "Costo" << QStringList{"2"} << true << QStringList{"P03", "P04"};
    QTest::newRow("servicios: grupo") << L::Servicios << 1 << "Grupo" << QStringList{"CONS"} << false
                                      << QStringList{"P01", "P02", "P04"};
    QTest::newRow("servicios de programa: solo los suyos")
        << L::Servicios << 2 << "Servicio" << QStringList{"VACUNA P", "", ""} << false << QStringList{"V02"};
    QTest::newRow("relacionados: suministro") << L::ServiciosRelacionados << 1 << "Suministro"
                                              << QStringList{"PARA", "", ""} << false << QStringList{"P01/M01"};
    // A supply-code search covers both halves of the list, medicines and supplies alike, so "I"
    // finds the supply I01 linked to P01.
    QTest::newRow("relacionados: código de suministro en ambas mitades")
        << L::ServiciosRelacionados << 1 << "Código (Suministro)" << QStringList{"I"} << false
        << QStringList{"P01/I01"};
    QTest::newRow("relacionados: servicio")
        << L::ServiciosRelacionados << 1 << "Servicios" << QStringList{"HEMO"} << false << QStringList{"P03/M10"};
    QTest::newRow("diagnósticos: código")
        << L::Diagnosticos << 0 << "Código" << QStringList{"J"} << false << QStringList{"J18", "J00"};
    // An empty name does not filter.
    QTest::newRow("diagnósticos: nombre vacío, todos")
        << L::Diagnosticos << 0 << "Nombre" << QStringList{""} << false << QStringList{"A00", "J18", "J00"};
    QTest::newRow("programas: siglas") << L::Programas << 0 << "Siglas" << QStringList{"PN"} << false
                                       << QStringList{"6"};
    QTest::newRow("programas: código") << L::Programas << 0 << "Código" << QStringList{"5"} << false
                                       << QStringList{"5"};
    QTest::newRow("botiquines: nombre") << L::Botiquines << 0 << "Nombre" << QStringList{"BOTIQUIN E"} << false
                                        << QStringList{"2"};
    // Establishments: the name, area and level anywhere, the rest by beginning.
    QTest::newRow("establecimiento en cualquier parte")
        << L::Establecimientos << 0 << "Establecimiento" << QStringList{"SALUD"} << false
        << QStringList{"E1", "E3", "E4"};
    QTest::newRow("área en cualquier parte")
        << L::Establecimientos << 0 << "Área" << QStringList{"R"} << false << QStringList{"E3", "E4", "E9"};
    QTest::newRow("nivel en cualquier parte")
        << L::Establecimientos << 0 << "Nivel" << QStringList{"2"} << false << QStringList{"E2"};
    // The municipality is matched only at its start, so "ALTO" selects nothing here, while "EL"
    // matches.
    QTest::newRow("municipio solo por su comienzo")
        << L::Establecimientos << 0 << "Municipio" << QStringList{"ALTO"} << false << nada;
    QTest::newRow("municipio") << L::Establecimientos << 0 << "Municipio" << QStringList{"EL"} << false
                               << QStringList{"E1", "E2"};
    QTest::newRow("ES/MU/CR: nombre en cualquier parte y red")
        << L::Establecimientos << 0 << "ES/MU/CR" << QStringList{"SALUD", "", "RED N"} << false
        << QStringList{"E1", "E3"};
    QTest::newRow("ES/MU/CR: el municipio solo por su comienzo")
        << L::Establecimientos << 0 << "ES/MU/CR" << QStringList{"", "ACHA", ""} << false << nada;
    QTest::newRow("MU/CR/DE") << L::Municipios << 0 << "MU/CR/DE" << QStringList{"EL", "RED S", ""} << false
                              << QStringList{"101"};
    QTest::newRow("municipios: departamento")
        << L::Municipios << 0 << "Departamento" << QStringList{"OR"} << false << QStringList{"201"};
    QTest::newRow("coordinaciones: departamento")
        << L::Coordinaciones << 0 << "Departamento" << QStringList{"OR"} << false << QStringList{"R3"};
    QTest::newRow("equivalencias: empresa")
        << L::Equivalencias << 0 << "Empresa" << QStringList{"INTI"} << false << QStringList{"M03", "M01"};
    QTest::newRow("equivalencias: medicamento")
        << L::Equivalencias << 0 << "Medicamento" << QStringList{"PARA", "COMP", ""} << false
        << QStringList{"M01", "M01"};
  }
  // Builds the search from the row, runs it and checks its keys, then checks that no typed text
  // was put into the SQL.
  void busqueda() {
    QFETCH(ListaReferencia, lista);
    QFETCH(int, fuente);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(bool, mientrasEscribe);
    QFETCH(QStringList, esperadas);
    referencias::Busqueda b;
    b.columna = columna;
    b.mientrasEscribe = mientrasEscribe;
    if (textos.size() == 1) {
      b.texto = textos.first();
    } else {
      // A composite column reads only the three boxes, so the single box gets "ZZZ"; if that text
      // leaked into the query, the expected rows would not come back.
      b.textos = {textos.at(0), textos.at(1), textos.at(2)};
      // The single box is not read by a composite column.
      b.texto = QStringLiteral("ZZZ");
    }
    // Programme 5 goes with source 2 only, the same pairing as in the inicial rows.
    const int programa = fuente == 2 ? 5 : 0;
    const auto consulta = referencias::ArmarConsulta(lista, &b, fuente, programa);
    QCOMPARE(Claves(lista, consulta), esperadas);
    // What was typed is bound, never part of the statement.
    for (const QString& t : textos) {
      // Only texts longer than three characters are checked: short ones such as "I" or "12" could
      // appear in the statement's own words by chance.
      if (t.size() > 3) QVERIFY2(!consulta.sql.contains(t), qPrintable(consulta.sql));
    }
  }

  // grupo is the monitoring group to filter by; -1 leaves the group unset.
  void monitoreos_data() {
    QTest::addColumn<ListaReferencia>("lista");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<int>("grupo");  // -1: none chosen
    QTest::addColumn<QStringList>("esperadas");
    using L = ListaReferencia;
    QTest::newRow("medicamentos") << L::Medicamentos << "Monitoreos (Sum)" << 1 << QStringList{"M03"};
    QTest::newRow("medicamentos, otro grupo") << L::Medicamentos << "Monitoreos (Sum)" << 4 << QStringList{"M03"};
    QTest::newRow("insumos") << L::Insumos << "Monitoreos (Sum)" << 1 << QStringList{"I01"};
    QTest::newRow("reactivos, ninguno") << L::Reactivos << "Monitoreos (Sum)" << 1 << QStringList{};
    QTest::newRow("servicios") << L::Servicios << "Monitoreos (Pre)" << 2 << QStringList{"P03"};
    QTest::newRow("relacionados, por el servicio")
        << L::ServiciosRelacionados << "Monitoreos (Pre)" << 2 << QStringList{"P03/M10"};
    QTest::newRow("diagnósticos") << L::Diagnosticos << "Monitoreos (Dia)" << 3 << QStringList{"A00"};
    QTest::newRow("sin grupo elegido, nada") << L::Medicamentos << "Monitoreos (Sum)" << -1 << QStringList{};
  }
  void monitoreos() {
    QFETCH(ListaReferencia, lista);
    QFETCH(QString, columna);
    QFETCH(int, grupo);
    QFETCH(QStringList, esperadas);
    referencias::Busqueda b;
    b.columna = columna;
    // With -1 the monitoreo field is never assigned, and the last row expects such a search to
    // select nothing.
    if (grupo >= 0) b.monitoreo = grupo;
    // Every row uses source 1 and programme 0.
    QCOMPARE(Claves(lista, referencias::ArmarConsulta(lista, &b, 1, 0)), esperadas);
  }

  // For each list, the result width must equal the grid's column count, titles and widths must
  // match that count, and every search column must still return that same width.
  void cadaListaTieneLasColumnasDeSuGrilla() {
    for (const ListaReferencia lista : kListas) {
      const auto& f = referencias::Formato(lista);
      const auto c = referencias::ArmarConsulta(lista, nullptr, 1, 0);
      QSqlQuery q = EjecutarSql(c.sql, c.valores);
      // Checks the query's width against the grid format.
      QCOMPARE(q.record().count(), f.columnas);
      QCOMPARE(f.titulos.size(), f.columnas);
      QCOMPARE(f.anchos.size(), f.columnas);
      QVERIFY(!referencias::ColumnasBusqueda(lista).isEmpty());
      // Every search column of the list runs.
      for (const QString& columna : referencias::ColumnasBusqueda(lista)) {
        // All inputs are filled (single box, three boxes, group 1), so each column has text to use
        // whatever box kind it reads.
        referencias::Busqueda b;
        b.columna = columna;
        b.texto = QStringLiteral("X");
        b.textos = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
        b.monitoreo = 1;
        const auto s = referencias::ArmarConsulta(lista, &b, 1, 0);
        QSqlQuery r = EjecutarSql(s.sql, s.valores);
        QCOMPARE(r.record().count(), f.columnas);
      }
    }
  }

  // Adds 60 diagnoses, medicines and supplies, each medicine and supply linked to service P02,
  // inside one transaction that the inner block commits before any query runs.
  void listasLargasMuestranCincuentaAlInicio() {
    {
      Transaccion t;
      for (int i = 0; i < 60; ++i) {
        // Zero-pads the counter to two digits, 0 → "00" and 9 → "09", so the codes and names sort
        // as text in numeric order.
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        InsertarFila(QStringLiteral("TblDiagnostico"), {{"DiaCod", "Z" + n}, {"DiaNom", "ZDIAG " + n}});
        InsertarFila(QStringLiteral("TblMedicamentos"),
                     {{"MedCod", "MX" + n}, {"MedNom", "XMED " + n}, {"MedCos", "1"}, {"NivCod", 1}});
        InsertarFila(QStringLiteral("TblInsumos"),
                     {{"InsCod", "IX" + n}, {"InsNom", "YINS " + n}, {"InsCos", "1"}, {"NivCod", 1}});
        InsertarFila(QStringLiteral("TblRelPreMed"),
                     {{"PreCod", "P02"}, {"MedCod", "MX" + n}, {"FinId", 1}, {"PrgId", 0}});
        InsertarFila(QStringLiteral("TblRelPreIns"),
                     {{"PreCod", "P02"}, {"InsCod", "IX" + n}, {"FinId", 1}, {"PrgId", 0}});
      }
      t.Confirmar();
    }
    // The first 50 by name; a search selects every match.
    const QStringList diagnosticos =
        Claves(ListaReferencia::Diagnosticos, referencias::ArmarConsulta(ListaReferencia::Diagnosticos, nullptr));
    // The catalogue's 3 diagnoses sort before the "ZDIAG" ones, so the first 50 are those 3 plus
    // 47 new ones, ending at index 46, Z46.
    QCOMPARE(diagnosticos.size(), 50);
    QCOMPARE(diagnosticos.first(), QStringLiteral("A00"));
    QCOMPARE(diagnosticos.last(), QStringLiteral("Z46"));
    referencias::Busqueda todos;
    todos.columna = QStringLiteral("Nombre");
    // A search with an empty name lifts the limit: 3 + 60 = 63.
    QCOMPARE(
        Claves(ListaReferencia::Diagnosticos, referencias::ArmarConsulta(ListaReferencia::Diagnosticos, &todos)).size(),
        63);
    // The essential lists load whole.
    QCOMPARE(Claves(ListaReferencia::Medicamentos, referencias::ArmarConsulta(ListaReferencia::Medicamentos, nullptr))
                 .size(),
             69);

    // 50 related medicines and 50 related supplies, ordered together.
    const QStringList relacionados =
        Claves(ListaReferencia::ServiciosRelacionados,
               referencias::ArmarConsulta(ListaReferencia::ServiciosRelacionados, nullptr, 1, 0));
    // The limit applies to each half: 50 medicine links plus 50 supply links make 100.
    QCOMPARE(relacionados.size(), 100);
    QCOMPARE(relacionados.filter(QStringLiteral("/M")).size(), 50);
    QCOMPARE(relacionados.filter(QStringLiteral("/I")).size(), 50);
    // The first key stays P01/M03, as without the extra rows, because the halves are ordered
    // together by service first.
    QCOMPARE(relacionados.first(), QStringLiteral("P01/M03"));
    referencias::Busqueda relacion;
    relacion.columna = QStringLiteral("Servicios");
    relacion.texto = QStringLiteral("CONSULTA P");
    // Searching by service lifts the limit. The catalogue links nothing to P02, so the 120 rows
    // are the 60 medicines and 60 supplies just linked to it.
    QCOMPARE(Claves(ListaReferencia::ServiciosRelacionados,
                    referencias::ArmarConsulta(ListaReferencia::ServiciosRelacionados, &relacion, 1, 0))
                 .size(),
             120);
  }

  // Maps each search column to the boxes it reads: three for composite columns, a group choice for
  // monitoring columns, one box for the rest.
  void cajasPorColumna() {
    using referencias::CajasBusqueda;
    for (const char* tres : {"Medicamento", "Insumo", "Reactivo", "Suministro", "Servicio", "ES/MU/CR", "MU/CR/DE"})
      QCOMPARE(referencias::CajasDeColumna(QLatin1String(tres)), CajasBusqueda::Tres);
    QCOMPARE(referencias::CajasDeColumna(QStringLiteral("Monitoreos (Pre)")), CajasBusqueda::Monitoreos);
    // The monitoring kinds are numbered Sum 1, Pre 2, Dia 3.
    QCOMPARE(referencias::TipoMonitoreo(QStringLiteral("Monitoreos (Sum)")), 1);
    QCOMPARE(referencias::TipoMonitoreo(QStringLiteral("Monitoreos (Pre)")), 2);
    QCOMPARE(referencias::TipoMonitoreo(QStringLiteral("Monitoreos (Dia)")), 3);
    QCOMPARE(referencias::CajasDeColumna(QStringLiteral("Servicios")), CajasBusqueda::Una);
    QCOMPARE(referencias::CajasDeColumna(QStringLiteral("Código")), CajasBusqueda::Una);
    // The services of a programme have no monitoring groups.
    QVERIFY(referencias::ColumnasBusqueda(ListaReferencia::Servicios, 1).contains(QStringLiteral("Monitoreos (Pre)")));
    QVERIFY(!referencias::ColumnasBusqueda(ListaReferencia::Servicios, 2).contains(QStringLiteral("Monitoreos (Pre)")));
    QVERIFY(!referencias::ColumnasBusqueda(ListaReferencia::ServiciosRelacionados, 2)
                 .contains(QStringLiteral("Monitoreos (Pre)")));
  }
};

REGISTRAR_PRUEBA(PruebaListasReferencia);
#include "tst_listas_referencia.moc"
