// Next keys, counters, last dates and months, the ledger period and the
// observations, against a live database made from the layout.

#include <QDate>
#include <QSqlQuery>
#include <functional>
#include <map>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// Deletes every row of the table. The name is concatenated into the statement, so callers pass
// fixed table names.
void Vaciar(const QString& tabla) { EjecutarSql(QStringLiteral("DELETE FROM ") + tabla); }

int Filas(const QString& tabla) { return ValorSql(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }

// Today in dd/MM/yyyy, the form the date readers return and the value two of them give for an
// empty table.
QString Hoy() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

// The code defaults to the key as text, so rows stay distinct when no code is given.
void Seleccion(int selId, int tipo, int activo, const QString& codigo = QString()) {
  InsertarFila(QStringLiteral("TblSeleccion"),
               {{QStringLiteral("SelId"), selId},
                {QStringLiteral("SelTip"), tipo},
                {QStringLiteral("SelCod"), codigo.isEmpty() ? QString::number(selId) : codigo},
                {QStringLiteral("SelAct"), activo}});
}

// Supply, source, lot 1 and programme 0 are fixed. mvsId and posId default to 10 and 0, and the
// initial-inventory test passes 20 or 21 together with a TblPositivos key.
void Movimiento(int movId, const QString& fecha, int mvsId = 10, int posId = 0) {
  InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), movId},
                                                 {QStringLiteral("MvsId"), mvsId},
                                                 {QStringLiteral("SelId"), 1},
                                                 {QStringLiteral("FinId"), 1},
                                                 {QStringLiteral("PrgId"), 0},
                                                 {QStringLiteral("PosId"), posId},
                                                 {QStringLiteral("LotId"), 1},
                                                 {QStringLiteral("MovFch"), fecha}});
}

// An active year row; tests mark years inactive afterwards with an UPDATE.
void Gestion(int gesId, int anio) {
  InsertarFila(QStringLiteral("TblGestion"),
               {{QStringLiteral("GesId"), gesId}, {QStringLiteral("GesNro"), anio}, {QStringLiteral("GesAct"), 1}});
}

// An off-list item row given only its code plus a filler name and flags, so the code generator
// sees exactly the codes the test lists.
void CodigoFueraLista(const QString& tabla, const QString& prefijoColumna, const QString& codigo) {
  InsertarFila(tabla, {{prefijoColumna + QStringLiteral("Cod"), codigo},
                       {prefijoColumna + QStringLiteral("Nom"), QStringLiteral("NOMBRE ") + codigo},
                       {prefijoColumna + QStringLiteral("Fof"), QStringLiteral("F")},
                       {prefijoColumna + QStringLiteral("Con"), QStringLiteral("C")}});
}

// Maps a data row's routine name to the counting function it calls, so one data-driven test covers
// all twelve. The static map is built on first use.
const std::map<QString, std::function<int()>>& ContadoresSeleccion() {
  static const std::map<QString, std::function<int()>> contadores = {
      {"ContarSuministros", ContarSuministros},
      {"ContarSeleccionLista", ContarSeleccionLista},
      {"ContarSeleccionFueraLista", ContarSeleccionFueraLista},
      {"ContarMedicamentos", ContarMedicamentos},
      {"ContarMedicamentosLista", ContarMedicamentosLista},
      {"ContarMedicamentosFueraLista", ContarMedicamentosFueraLista},
      {"ContarInsumos", ContarInsumos},
      {"ContarInsumosLista", ContarInsumosLista},
      {"ContarInsumosFueraLista", ContarInsumosFueraLista},
      {"ContarReactivosTodos", ContarReactivosTodos},
      {"ContarReactivosLista", ContarReactivosLista},
      {"ContarReactivosFueraLista", ContarReactivosFueraLista},
  };
  return contadores;
}

}  // namespace

class PruebaGeneralClaves : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // The globals that routines fill are reset to known values before each test, so each test sees
  // what the routine under test wrote rather than a value left over from another test.
  void init() {
    entorno_.Iniciar();
    UltimoIdObservacion = -1;
    SiguienteIdRestriccion = -1;
    NumeroProgramas = -1;
    GestionActual = 0;
    FechaInicioPeriodo = QDate();
    FechaFinPeriodo = QDate();
    QVERIFY(AbrirBaseLocal());
  }
  // The connection is closed before the environment ends, including after tests that reopen it.
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Next keys ----

  void ultimoIdTomaElMayorOCero() {
    Vaciar("TblSeleccion");
    // Setting 99 first shows that the reader overwrites UltimoId with 0 when no row comes back.
    UltimoId = 99;
    ObtenerUltimoId("SELECT a.SelId AS Id FROM TblSeleccion AS a ORDER BY 1 DESC");
    QCOMPARE(UltimoId, 0LL);

    Seleccion(3, 1, 1, "A-3");
    Seleccion(12, 2, 1, "B-12");
    Seleccion(7, 3, 0, "C-7");
    // ORDER BY 1 DESC puts key 12 first. Inactive row 7 also counts, since the query has no
    // filter.
    ObtenerUltimoId("SELECT a.SelId AS Id FROM TblSeleccion AS a ORDER BY 1 DESC");
    QCOMPARE(UltimoId, 12LL);

    // As a lookup with a bound code; a code that matches nothing gives 0.
    ObtenerUltimoId("SELECT a.SelId AS Id FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY 1 DESC", {"C-7"});
    QCOMPARE(UltimoId, 7LL);
    // The quoted text is bound as a value and compared as text, so it matches no row and UltimoId
    // is 0.
    ObtenerUltimoId("SELECT a.SelId AS Id FROM TblSeleccion AS a WHERE a.SelCod = ? ORDER BY 1 DESC", {"x' OR '1'='1"});
    QCOMPARE(UltimoId, 0LL);
  }

  void lectoresFijosDeClaves() {
    for (const char* t : {"TblModificaciones", "TblGestion", "TblMovimiento", "TblMovimientoBot", "TblObservaciones",
                          "TblRestriccion", "TblLotes"}) {
      Vaciar(t);
    }
    // Empty tables: the "+ 1" readers give 1, the others 0.
    QCOMPARE(ObtenerNuevoIdModificacion(), 1LL);
    QCOMPARE(ObtenerUltimoIdGestion(), 0LL);
    QCOMPARE(ObtenerUltimoIdMovimiento(), 0LL);
    QCOMPARE(ObtenerUltimoIdMovimientoBot(), 0LL);
    // The observation and restriction readers return nothing; their next keys land in
    // UltimoIdObservacion and SiguienteIdRestriccion.
    ObtenerUltimoIdObservacion();
    QCOMPARE(UltimoIdObservacion, 1LL);
    ObtenerUltimoIdRestriccion();
    QCOMPARE(SiguienteIdRestriccion, 1LL);
    QCOMPARE(ObtenerUltimoIdLote(), 0LL);

    // Each table gets one or two rows with a known highest key: modification 4, year 2, movement
    // 30, kit movement 15, observation 41, restriction 7 and lot 88.
    InsertarFila("TblModificaciones", {{"ModId", 4},
                                       {"ModNom", "X"},
                                       {"ModTip", "Eliminación"},
                                       {"ModNro", 1},
                                       {"ModFch", "2026-01-02"},
                                       {"UsuId", 1}});
    Gestion(2, 2026);
    Gestion(1, 2025);
    // Movement 30 is inserted before 9, so the reader follows the highest key, not the last row
    // written.
    Movimiento(30, "2026-01-05");
    Movimiento(9, "2026-01-06");
    InsertarFila("TblMovimientoBot", {{"MvbId", 15}, {"BqsId", 1}, {"SelId", 1}, {"MvbFch", "2026-01-05"}});
    InsertarFila("TblObservaciones", {{"ObsId", 41}, {"ObsTxt", "nota"}});
    InsertarFila("TblRestriccion", {{"RstId", 7}, {"RstCod", 3}, {"RstFch", "2026-01-01"}});
    InsertarFila("TblLotes",
                 {{"LotId", 88}, {"LotNro", "L1"}, {"LotVto", "2027-02-28"}, {"LotCos", "1.00"}, {"LotAct", 1}});

    // The modification reader returns highest + 1 (4 + 1 = 5) and leaves the highest key itself in
    // UltimoId.
    QCOMPARE(ObtenerNuevoIdModificacion(), 5LL);
    QCOMPARE(UltimoId, 4LL);
    QCOMPARE(ObtenerUltimoIdGestion(), 2LL);
    // The movement reader returns the highest key unchanged and also leaves it in UltimoId.
    QCOMPARE(ObtenerUltimoIdMovimiento(), 30LL);
    QCOMPARE(UltimoId, 30LL);
    QCOMPARE(ObtenerUltimoIdMovimientoBot(), 15LL);
    ObtenerUltimoIdObservacion();
    QCOMPARE(UltimoIdObservacion, 42LL);
    ObtenerUltimoIdRestriccion();
    // For restrictions, the next key is 7 + 1 = 8, and 7 is left in UltimoId.
    QCOMPARE(SiguienteIdRestriccion, 8LL);
    QCOMPARE(UltimoId, 7LL);
    // The lot reader runs its own query and leaves UltimoId alone.
    UltimoId = 555;
    QCOMPARE(ObtenerUltimoIdLote(), 88LL);
    QCOMPARE(UltimoId, 555LL);
  }

  // ---- Counters ----

  void contarConsultaConValores() {
    Vaciar("TblSeleccion");
    Seleccion(1, 1, 1);
    Seleccion(2, 1, 1);
    Seleccion(3, 2, 1);
    // The kind is a bound value. With kinds 1, 1 and 2, kind 1 gives 2, and the count is stored in
    // NumeroRegistros.
    ContarConsulta("SELECT COUNT(*) AS Nro FROM TblSeleccion AS a WHERE a.SelTip = ?", {1});
    QCOMPARE(NumeroRegistros, 2);
    ContarConsulta("SELECT COUNT(*) AS Nro FROM TblSeleccion AS a WHERE a.SelTip = ?", {9});
    QCOMPARE(NumeroRegistros, 0);
  }

  void contadoresDeSeleccion_data() {
    // Each row names a counting routine and the count it must both return and store.
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<int>("esperado");
    // Fixture: active rows of kinds 1,1,2,3,4,5,5,6,6,6 and inactive ones of
    // every kind (never counted).
    QTest::newRow("todos") << "ContarSuministros" << 10;
    // The expected counts fit kinds 1–3 as list kinds and 4–6 as off-list kinds, with 1 and 4
    // medicines, 2 and 5 supplies, and 3 and 6 reagents. For example, medicines give 3: two of
    // kind 1 plus one of kind 4.
    QTest::newRow("lista") << "ContarSeleccionLista" << 4;
    QTest::newRow("fuera de lista") << "ContarSeleccionFueraLista" << 6;
    QTest::newRow("medicamentos") << "ContarMedicamentos" << 3;
    QTest::newRow("medicamentos lista") << "ContarMedicamentosLista" << 2;
    QTest::newRow("medicamentos fuera") << "ContarMedicamentosFueraLista" << 1;
    QTest::newRow("insumos") << "ContarInsumos" << 3;
    QTest::newRow("insumos lista") << "ContarInsumosLista" << 1;
    QTest::newRow("insumos fuera") << "ContarInsumosFueraLista" << 2;
    QTest::newRow("reactivos") << "ContarReactivosTodos" << 4;
    QTest::newRow("reactivos lista") << "ContarReactivosLista" << 1;
    QTest::newRow("reactivos fuera") << "ContarReactivosFueraLista" << 3;
  }

  void contadoresDeSeleccion() {
    QFETCH(QString, rutina);
    QFETCH(int, esperado);
    Vaciar("TblSeleccion");
    int id = 1;
    // Keys 1..10 are active, one for each kind in the list above.
    for (int tipo : {1, 1, 2, 3, 4, 5, 5, 6, 6, 6}) Seleccion(id++, tipo, 1);
    // Keys 11..16 are inactive, one of each kind, and must never be counted.
    for (int tipo = 1; tipo <= 6; ++tipo) Seleccion(id++, tipo, 0);
    // -1 shows that the routine wrote the count rather than leaving the old value.
    NumeroRegistros = -1;
    // at() throws std::out_of_range for a name missing from the map, so a misspelt data row fails
    // the test.
    QCOMPARE(ContadoresSeleccion().at(rutina)(), esperado);
    QCOMPARE(NumeroRegistros, esperado);
  }

  void contadoresDePersonasYGestiones() {
    for (const char* t : {"TblPacientes", "TblProveedores", "TblRepresentantes", "TblGestion", "TblSalidas"}) {
      Vaciar(t);
    }
    // The placeholder 0 is active but never counted; inactive rows neither.
    for (auto [id, activo] : {std::pair{0, 1}, {1, 1}, {2, 1}, {3, 0}}) {
      InsertarFila("TblPacientes", {{"PacId", id}, {"PacAct", activo}});
      InsertarFila("TblProveedores", {{"ProId", id}, {"ProNom", QString("P%1").arg(id)}, {"ProAct", activo}});
      InsertarFila("TblRepresentantes", {{"RepId", id}, {"RepAct", activo}});
    }
    // An extra active representative gives 3 counted representatives, against 2 patients and 2
    // suppliers.
    InsertarFila("TblRepresentantes", {{"RepId", 4}, {"RepAct", 1}});
    Gestion(1, 2024);
    Gestion(2, 2025);
    Gestion(3, 2026);
    // Years 2024 and 2025 become inactive; these are the two closed years counted below.
    EjecutarSql("UPDATE TblGestion SET GesAct = 0 WHERE GesId < 3");

    QCOMPARE(ContarPacientes(), 2);
    QCOMPARE(ContarProveedores(), 2);
    QCOMPARE(ContarRepresentantes(), 3);
    // The representatives count is the last one stored in NumeroRegistros.
    QCOMPARE(NumeroRegistros, 3);
    QCOMPARE(ContarGestionesCerradas(), 2);

    // Patients served: patient 1 twice, patient 2 once, placeholder 0 twice.
    int salId = 1;
    for (int pac : {1, 1, 2, 0, 0}) {
      // Every exit has the same fixed SalRre and SalTip values, so only the patient varies.
      InsertarFila("TblSalidas", {{"SalId", salId++}, {"PacId", pac}, {"SalRre", 1}, {"SalTip", 1}});
    }
    NumeroRegistros = -1;
    // Patients 1 and 2 give 2: repeated patients count once and placeholder 0 not at all.
    QCOMPARE(ContarPacientesAtendidos(), 2);
    QCOMPARE(NumeroRegistros, 2);
  }

  void contarPrestacionesYDiagnosticos() {
    Vaciar("TblPrestacion");
    Vaciar("TblDiagnosticos");
    // Service rows: (key, source, programme, active).
    const QList<std::array<int, 4>> filas = {{1, 1, 0, 1}, {2, 1, 0, 1}, {3, 1, 0, 0}, {4, 2, 7, 1}, {5, 2, 8, 1}};
    // Services and diagnoses get the same five rows, coded S or D plus the key.
    for (const auto& f : filas) {
      InsertarFila(
          "TblPrestacion",
          {{"PreId", f[0]}, {"PreCod", QString("S%1").arg(f[0])}, {"FinId", f[1]}, {"PrgId", f[2]}, {"PreAct", f[3]}});
      InsertarFila(
          "TblDiagnosticos",
          {{"DiaId", f[0]}, {"DiaCod", QString("D%1").arg(f[0])}, {"FinId", f[1]}, {"PrgId", f[2]}, {"DiaAct", f[3]}});
    }
    NumeroRegistros = -7;
    // With true, the count covers every active row: keys 1, 2, 4 and 5.
    QCOMPARE(ContarPrestaciones(true, 2, 7), 4);  // source and programme ignored
    // Source 1 with programme 0 gives keys 1 and 2, because key 3 is inactive.
    QCOMPARE(ContarPrestaciones(false, 1, 0), 2);
    // Source 2 with programme 7 gives key 4 only; key 5 belongs to programme 8.
    QCOMPARE(ContarPrestaciones(false, 2, 7), 1);
    QCOMPARE(ContarPrestaciones(false, 3, 0), 0);
    QCOMPARE(ContarDiagnosticos(true, 0, 0), 4);
    // Source 2 with programme 8 gives key 5.
    QCOMPARE(ContarDiagnosticos(false, 2, 8), 1);
    QCOMPARE(NumeroRegistros, -7);  // not left in the shared count
  }

  void contarProgramas_data() {
    // Each row gives a routine key and the count it must return and store in NumeroProgramas.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("esperado");
    // Fixture (key, kind, active): (0,0,1) placeholder, (1,1,1), (2,1,0),
    // (3,2,1), (4,2,0), (5,3,1), (6,3,0).
    QTest::newRow("Ese") << "Ese" << 2;
    QTest::newRow("Noe") << "Noe" << 1;
    // Tod gives 3, the number of active rows other than the placeholder (keys 1, 3 and 5).
    QTest::newRow("Tod") << "Tod" << 3;
    QTest::newRow("TodEse") << "TodEse" << 4;
    QTest::newRow("Mod") << "Mod" << 2;
    QTest::newRow("Pre") << "Pre" << 1;
    // An unrecognised key gives 6, the number of rows other than the placeholder, inactive ones
    // included.
    QTest::newRow("otra") << "Xyz" << 6;
  }

  void contarProgramas() {
    QFETCH(QString, clave);
    QFETCH(int, esperado);
    Vaciar("TblProgramas");
    for (const auto& f :
         QList<std::array<int, 3>>{{0, 0, 1}, {1, 1, 1}, {2, 1, 0}, {3, 2, 1}, {4, 2, 0}, {5, 3, 1}, {6, 3, 0}}) {
      InsertarFila("TblProgramas", {{"PrgId", f[0]},
                                    {"PrgNom", QString("PRG %1").arg(f[0])},
                                    {"PrgSgs", QString("P%1").arg(f[0])},
                                    {"PrgTip", f[1]},
                                    {"PrgAct", f[2]}});
    }
    // With false, the routine uses the open connection and leaves it open.
    QCOMPARE(ContarProgramas(clave, false), esperado);
    QCOMPARE(NumeroProgramas, esperado);
    QVERIFY(ConexionActiva.isOpen());

    // With the open flag the routine opens and closes the connection itself.
    CerrarConexion();
    NumeroProgramas = -1;
    QCOMPARE(ContarProgramas(clave, true), esperado);
    QCOMPARE(NumeroProgramas, esperado);
    // The closed connection and ServidorActual "Ninguna" show that the routine closed the
    // connection it opened.
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(ServidorActual, QString("Ninguna"));
    // The connection is reopened so the test ends in the state it began.
    QVERIFY(AbrirBaseLocal());
  }

  // ---- Off-list codes ----

  void codigoFueraLista_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("esperado");
    QStringList doce;
    for (int i = 1; i <= 12; ++i) doce << QString("OM%1").arg(i);
    // Kinds 4, 5 and 6 use the prefixes OM, OI and OR; an empty table starts at 1.
    QTest::newRow("insumos vacio") << 5 << QStringList{} << "OI1";
    QTest::newRow("doce medicamentos") << 4 << doce << "OM13";
    QTest::newRow("reactivos") << 6 << QStringList{"OR1", "OR2"} << "OR3";
    // A lost row or a skipped number: the row count (2) would issue OM3 again.
    QTest::newRow("hueco") << 4 << QStringList{"OM2", "OM3"} << "OM4";
    // Numbers are compared as numbers: 10 is the highest and gives OI11. Text order would end on
    // "OI9" and give OI10, a code that already exists.
    QTest::newRow("orden de numero, no de texto") << 5 << QStringList{"OI9", "OI10", "OI2"} << "OI11";
    // Codes that are not the prefix followed by digits do not count.
    QTest::newRow("codigos ajenos") << 4 << QStringList{"OM4", "OMX", "OI80", "OM7B", "XOM9"} << "OM5";
    // ORA has no digits and OM5 has another prefix, so reagents start at OR1.
    QTest::newRow("solo ajenos") << 6 << QStringList{"ORA", "OM5"} << "OR1";
    // A kind with no off-list table, here 7 or the list kind 1, gives an empty string.
    QTest::newRow("otro tipo") << 7 << QStringList{} << "";
    QTest::newRow("tipo de lista") << 1 << QStringList{} << "";
  }

  void codigoFueraLista() {
    QFETCH(int, tipo);
    QFETCH(QStringList, codigos);
    QFETCH(QString, esperado);
    // Maps each off-list kind to its table and column prefix.
    const std::map<int, std::pair<QString, QString>> tablas = {
        {4, {"TblMedicamentosNoe", "Med"}}, {5, {"TblInsumosNoe", "Ins"}}, {6, {"TblReactivosNoe", "Rea"}}};
    // Emptying all three tables keeps the codes of other kinds out of each case.
    for (const auto& [k, t] : tablas) Vaciar(t.first);
    // Kinds without an off-list table fall back to the medicines entry; their data rows list no
    // codes, so nothing is inserted.
    const auto t = tablas.count(tipo) ? tablas.at(tipo) : tablas.at(4);
    for (const QString& c : codigos) CodigoFueraLista(t.first, t.second, c);
    QCOMPARE(GenerarCodigoFueraLista(tipo), esperado);
  }

  void codigoFueraListaNuncaSeRepite() {
    Vaciar("TblInsumosNoe");
    // Code 3 is missing: generation continues past the highest code and does not fill the gap.
    for (const char* c : {"OI1", "OI2", "OI4"}) CodigoFueraLista("TblInsumosNoe", "Ins", c);
    // Register several new items in a row: every code is new.
    for (int i = 0; i < 4; ++i) {
      // Each code is checked to be absent before its row is inserted; the four runs give OI5, OI6,
      // OI7 and OI8.
      const QString codigo = GenerarCodigoFueraLista(5);
      QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblInsumosNoe WHERE InsCod = ?", {codigo}).toInt(), 0);
      CodigoFueraLista("TblInsumosNoe", "Ins", codigo);
    }
    // Three starting codes plus four new ones, all distinct.
    QCOMPARE(ValorSql("SELECT COUNT(DISTINCT InsCod) FROM TblInsumosNoe").toInt(), 7);
    QCOMPARE(GenerarCodigoFueraLista(5), QString("OI9"));
  }

  // ---- Last dates and months ----

  void ultimasFechas() {
    Vaciar("TblMovimiento");
    Vaciar("TblMovimientoBot");
    // With no rows, the movement and kit readers give today.
    QCOMPARE(ObtenerUltimaFechaMovimiento(), Hoy());
    QCOMPARE(ObtenerUltimaFechaBotiquin(), Hoy());
    // With no rows, the generic reader gives an empty string instead.
    QCOMPARE(ObtenerUltimaFechaTabla("TblMovimiento AS a", "a.MovFch"), QString());

    Movimiento(1, "2024-12-31");
    Movimiento(2, "2025-02-03");
    // The dates are inserted out of order, one of them on a leap day, so the reader must take the
    // latest date, not the last one inserted.
    Movimiento(3, "2024-02-29");
    InsertarFila("TblMovimientoBot", {{"MvbId", 1}, {"BqsId", 1}, {"SelId", 1}, {"MvbFch", "2025-11-09"}});
    InsertarFila("TblMovimientoBot", {{"MvbId", 2}, {"BqsId", 1}, {"SelId", 1}, {"MvbFch", "2025-01-10"}});
    // 2025-02-03 is the latest date and comes back as 03/02/2025.
    QCOMPARE(ObtenerUltimaFechaMovimiento(), QString("03/02/2025"));
    QCOMPARE(ObtenerUltimaFechaBotiquin(), QString("09/11/2025"));
    QCOMPARE(ObtenerUltimaFechaTabla("TblMovimiento AS a", "a.MovFch"), QString("03/02/2025"));
    QCOMPARE(ObtenerUltimaFechaTabla("TblMovimientoBot AS a", "a.MvbFch"), QString("09/11/2025"));
  }

  void fechaInventarioInicial() {
    Vaciar("TblMovimiento");
    Vaciar("TblPositivos");
    QCOMPARE(ObtenerFechaInventarioInicial(), QString());
    // Positives 3 and 1 carry documents "9" and "1".
    InsertarFila("TblPositivos", {{"PosId", 3}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "9"}, {"ObsId", 0}});
    InsertarFila("TblPositivos", {{"PosId", 1}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "1"}, {"ObsId", 0}});
    Movimiento(1, "2025-01-02", 21, 1);  // an ordinary positive adjustment of document 1
    // A kind 21 movement on its own gives no date.
    QCOMPARE(ObtenerFechaInventarioInicial(), QString());
    // Kind 20 movements: positive 3 on 2025-03-04, and positive 1 twice on 2025-01-15.
    Movimiento(2, "2025-03-04", 20, 3);
    Movimiento(3, "2025-01-15", 20, 1);
    Movimiento(4, "2025-01-15", 20, 1);
    // The result is 15/01/2025, not 04/03/2025 from positive 3, and the repeated date comes back
    // as a single value.
    QCOMPARE(ObtenerFechaInventarioInicial(), QString("15/01/2025"));
  }

  void ultimoMesInforme() {
    for (const char* t : {"TblIMMs", "TblFOPOs", "TblCPTs", "TblGestion"}) Vaciar(t);
    // Year keys 1 and 2 hold 2025 and 2026; GestionActual takes the year number, not the key.
    Gestion(1, 2025);
    Gestion(2, 2026);
    GestionActual = 2026;
    // With no report rows for the year, the result is "Ninguno".
    QCOMPARE(ObtenerUltimoMesInforme("IMM"), QString("Ninguno"));
    // Earlier years do not count.
    InsertarFila("TblFOPOs", {{"FOPOId", 1}, {"FOPONro", 12}, {"FOPOMes", "diciembre"}, {"GesId", 1}});
    InsertarFila("TblIMMs", {{"IMMId", 1}, {"IMMNro", 11}, {"IMMMes", "noviembre"}, {"GesId", 1}});
    InsertarFila("TblIMMs", {{"IMMId", 2}, {"IMMNro", 2}, {"IMMMes", "febrero"}, {"GesId", 2}});
    InsertarFila("TblIMMs", {{"IMMId", 3}, {"IMMNro", 1}, {"IMMMes", "enero"}, {"GesId", 2}});
    InsertarFila("TblCPTs", {{"CPTId", 1}, {"CPTNro", 1}, {"CPTTri", "primer trimestre"}, {"GesId", 2}});
    // The 2025 FOPO row does not count while the year is 2026.
    QCOMPARE(ObtenerUltimoMesInforme("REPES"), QString("Ninguno"));
    // In 2026 the IMM rows are number 2 (key 2, "febrero") and number 1 (key 3, "enero"): the
    // highest number wins, not the highest key.
    QCOMPARE(ObtenerUltimoMesInforme("IMM"), QString("febrero"));
    // CPT reports store a quarter text, which is returned as it stands.
    QCOMPARE(ObtenerUltimoMesInforme("CPT"), QString("primer trimestre"));
    QCOMPARE(ObtenerUltimoMesInforme("IMP"), QString("Ninguno"));
    GestionActual = 2025;
    // REPES reads the FOPO rows: in 2025 it finds "diciembre".
    QCOMPARE(ObtenerUltimoMesInforme("REPES"), QString("diciembre"));
    QCOMPARE(ObtenerUltimoMesInforme("IMM"), QString("noviembre"));
  }

  void periodoFechas() {
    Vaciar("TblMovimiento");
    // The year is a bound value, compared with strftime applied to the ISO date text.
    const QString sql =
        "SELECT MIN(a.MovFch) AS Ini, MAX(a.MovFch) AS Fin FROM TblMovimiento AS a "
        "WHERE strftime('%Y', a.MovFch) = ?";
    // With no 2024 rows, both ends of the period fall back to today.
    ObtenerPeriodoFechas(sql, {"2024"});
    QCOMPARE(FechaInicioPeriodo, QDate::currentDate());
    QCOMPARE(FechaFinPeriodo, QDate::currentDate());

    // 2023-12-31 and 2025-01-01 sit just outside 2024. The leap day and 2024-01-03 fall inside and
    // are inserted out of order.
    Movimiento(1, "2023-12-31");
    Movimiento(2, "2024-02-29");
    Movimiento(3, "2024-01-03");
    Movimiento(4, "2025-01-01");
    ObtenerPeriodoFechas(sql, {"2024"});
    // MIN and MAX give a period from 3 January to 29 February.
    QCOMPARE(FechaInicioPeriodo, QDate(2024, 1, 3));
    QCOMPARE(FechaFinPeriodo, QDate(2024, 2, 29));
  }

  // ---- Observations ----

  void observaciones() {
    Vaciar("TblObservaciones");
    InsertarFila("TblObservaciones", {{"ObsId", 0}, {"ObsTxt", "0"}});
    InsertarFila("TblObservaciones", {{"ObsId", 41}, {"ObsTxt", "anterior"}});

    UltimoIdObservacion = 5;
    // An empty text writes no row and sets UltimoIdObservacion to 0, the placeholder key.
    GuardarObservacion("");
    QCOMPARE(UltimoIdObservacion, 0LL);
    QCOMPARE(Filas("TblObservaciones"), 2);

    GuardarObservacion("Entregado con retraso");
    // The new key is the highest, 41, plus 1: 42.
    QCOMPARE(UltimoIdObservacion, 42LL);
    QCOMPARE(ObtenerTextoObservacion(42), QString("Entregado con retraso"));
    QCOMPARE(ObtenerTextoObservacion(41), QString("anterior"));
    QCOMPARE(ObtenerTextoObservacion(0), QString());   // the stored "0" reads as none
    QCOMPARE(ObtenerTextoObservacion(99), QString());  // no such row
  }

  void observacionDentroDeUnGuardado() {
    Vaciar("TblObservaciones");
    // A document save holds its own transaction: the observation joins it
    // and goes when the save is rolled back.
    {
      // A Transaccion that ends its scope without Confirmar rolls back, taking the observation
      // with it.
      Transaccion guardado;
      GuardarObservacion("se pierde");
      QCOMPARE(UltimoIdObservacion, 1LL);
    }
    // The rolled-back observation is gone.
    QCOMPARE(Filas("TblObservaciones"), 0);
    {
      // Key 1 is free again, so the two saves get keys 1 and 2.
      Transaccion guardado;
      GuardarObservacion("queda");
      GuardarObservacion("también");
      // Only a confirmed Transaccion keeps its rows.
      guardado.Confirmar();
    }
    QCOMPARE(UltimoIdObservacion, 2LL);
    QCOMPARE(ObtenerTextoObservacion(1), QString("queda"));
    QCOMPARE(ObtenerTextoObservacion(2), QString("también"));
  }

  void baseNuevaTraeLaObservacionVacia() {
    // The layout ships the placeholder observation 0 that documents without
    // one point to; the first real observation takes key 1.
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblObservaciones WHERE ObsId = 0").toInt(), 1);
    QCOMPARE(ObtenerTextoObservacion(0), QString());
    // The key is 0 + 1, because the placeholder holds the highest key.
    GuardarObservacion("primera");
    QCOMPARE(UltimoIdObservacion, 1LL);
  }
};

REGISTRAR_PRUEBA(PruebaGeneralClaves);

#include "tst_general_claves.moc"
