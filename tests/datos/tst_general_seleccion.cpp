// The selection writers: new supply and service rows with their defaults,
// the medicines and supplies that a selected service brings along, items
// outside the national lists, the active flags and the two lookups.

#include <stdexcept>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Returns the query's first value as an int. Besides counts, it also reads a single flag column,
// as in the SelAct check for M2.
int Contar(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

// The columns of a selection row, in table order, as the writer left them.
QVariantList FilaSeleccion(int id) {
  // typeof(SelCos) is read along with the columns so the expected lists check that the cost is
  // stored as text ("text"), not only that it reads back as "0".
  return apoyo::PrimeraFila(
      "SELECT SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, typeof(SelCos), SelPor, SelSal, SelDis, SelCla, SelAct "
      "FROM TblSeleccion WHERE SelId = ?",
      {id});
}

// Inserts a selection row of type 1 with the given key, code and active flag. Its name is "YA "
// plus the code, so rows the test places before a call can be told apart from rows the writer
// adds, e.g. "YA X1" against "PARACETAMOL".
void Seleccionado(int id, const QString& cod, int act) {
  InsertarFila("TblSeleccion", {{"SelId", id},
                                {"SelTip", 1},
                                {"SelCod", cod},
                                {"SelNom", "YA " + cod},
                                {"SelCos", "0"},
                                {"SelPor", 10},
                                {"SelSal", 0},
                                {"SelDis", 0},
                                {"SelCla", 0},
                                {"SelAct", act}});
}

void Medicamento(const QString& cod, const QString& nom) {
  // The adder copies the name, form and concentration of this row into the selection. The cost is
  // not copied: the expected selection row has cost "0", not the "0.10" given here.
  InsertarFila("TblMedicamentos",
               {{"MedCod", cod}, {"MedNom", nom}, {"MedFof", "TABLETA"}, {"MedCon", "500 mg"}, {"MedCos", "0.10"}});
}

void Insumo(const QString& cod, const QString& nom) {
  InsertarFila("TblInsumos",
               {{"InsCod", cod}, {"InsNom", nom}, {"InsFof", "PIEZA"}, {"InsCon", "UNIDAD"}, {"InsCos", "1.00"}});
}

void RelacionMedicamento(const QString& pre, const QString& med, int prg = 0) {
  // A nonzero programme writes source 2 with that programme; zero writes source 1 with programme
  // 0. For example, ("C'1", "M3", 5) writes FinId 2 and PrgId 5, so M3 is listed twice for the
  // same service.
  InsertarFila("TblRelPreMed", {{"PreCod", pre}, {"MedCod", med}, {"FinId", prg ? 2 : 1}, {"PrgId", prg}});
}

void RelacionInsumo(const QString& pre, const QString& ins) {
  // Supply relations are always written in source 1 with programme 0.
  InsertarFila("TblRelPreIns", {{"PreCod", pre}, {"InsCod", ins}, {"FinId", 1}, {"PrgId", 0}});
}

// IFNULL turns the MAX of an empty table into 0. The tests build new keys as this value plus n.
int MaximoSelId() { return Contar("SELECT IFNULL(MAX(SelId), 0) FROM TblSeleccion"); }

}  // namespace

class PruebaGeneralSeleccion : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // The local database is opened after the environment starts. Every slot here writes through that
  // open connection.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  void nuevaFilaDeSeleccion() {
    const int id = MaximoSelId() + 1;
    // The key is one above the highest, so it cannot clash with rows already in the table. The
    // code carries a quote, and the expected row shows it is stored unchanged.
    RegistrarSeleccion(id, 3, "R'01", "REACTIVO", "FRASCO", "100 ml");
    // Expected defaults: cost "0" as text, percentage 10, SelSal, SelDis and SelCla 0, active 1.
    QCOMPARE(FilaSeleccion(id), (QVariantList{3, "R'01", "REACTIVO", "FRASCO", "100 ml", "0", "text", 10, 0, 0, 0, 1}));
  }

  void nuevaFilaDePrestacion() {
    // Arguments are key, code, name, source and programme. The expected row shows PreCla
    // defaulting to 0 and PreAct to 1.
    RegistrarPrestacion(41, "C01", "CONSULTA", 2, 5);
    QSqlQuery q =
        EjecutarSql("SELECT PreCod, PreNom, FinId, PrgId, PreCla, PreAct FROM TblPrestacion WHERE PreId = 41");
    QVERIFY(q.next());
    // Compares each column by its index in the SELECT against the expected value.
    for (const auto& [col, esperado] :
         QList<QPair<int, QVariant>>{{0, "C01"}, {1, "CONSULTA"}, {2, 2}, {3, 5}, {4, 0}, {5, 1}}) {
      QCOMPARE(q.value(col), esperado);
    }
  }

  // Three related medicines, one of them selected once and removed: two new
  // rows after the highest key; the removed one stays removed and single.
  // The relation lists one medicine twice (two programmes) and one whose
  // code the national list lacks.
  void medicamentosDeUnaPrestacion() {
    Medicamento("M1", "PARACETAMOL");
    Medicamento("M2", "IBUPROFENO");
    Medicamento("M3", "AMOXICILINA");
    Medicamento("M4", "OTRO SERVICIO");
    RelacionMedicamento("C'1", "M1");
    RelacionMedicamento("C'1", "M2");
    RelacionMedicamento("C'1", "M3");
    RelacionMedicamento("C'1", "M3", 5);
    RelacionMedicamento("C'1", "M9");
    RelacionMedicamento("C2", "M4");
    // The removed M2 sits at base+5, and X1 at base+9 is the highest key passed to the adder. M1
    // becomes base+10 and M3 becomes base+11, once, despite its two relations. M2 is skipped
    // because it is already selected, even though inactive. M9 is missing from TblMedicamentos,
    // and M4 belongs to C2.
    const int base = MaximoSelId();
    Seleccionado(base + 5, "M2", 0);
    Seleccionado(base + 9, "X1", 1);

    // Set before the call because the adder shows a message. Mostrados then holds what it showed.
    respuestas::Aceptar();
    AgregarMedicamentosPrestacion(base + 9, "C'1");

    // NumeroAuxiliar receives the number of rows added.
    QCOMPARE(NumeroAuxiliar, 2);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().at(0).texto, QString("Se agregaron (2) medicamentos a la lista de selección."));
    QCOMPARE(FilaSeleccion(base + 10),
             (QVariantList{1, "M1", "PARACETAMOL", "TABLETA", "500 mg", "0", "text", 10, 0, 0, 0, 1}));
    QCOMPARE(FilaSeleccion(base + 11).mid(0, 3), (QVariantList{1, "M3", "AMOXICILINA"}));
    QCOMPARE(MaximoSelId(), base + 11);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion WHERE SelCod = 'M2'"), 1);
    QCOMPARE(Contar("SELECT SelAct FROM TblSeleccion WHERE SelCod = 'M2'"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion WHERE SelCod IN ('M4', 'M9')"), 0);
  }

  // Every related medicine already selected: the message still comes, with 0.
  void medicamentosYaSeleccionados() {
    Medicamento("M1", "PARACETAMOL");
    RelacionMedicamento("C1", "M1");
    const int base = MaximoSelId();
    // M1 is already selected at the highest key, so no key is consumed: the maximum stays at
    // base+1.
    Seleccionado(base + 1, "M1", 1);
    respuestas::Aceptar();
    AgregarMedicamentosPrestacion(base + 1, "C1");
    QCOMPARE(NumeroAuxiliar, 0);
    QCOMPARE(respuestas::Mostrados().at(0).texto, QString("Se agregaron (0) medicamentos a la lista de selección."));
    QCOMPARE(MaximoSelId(), base + 1);
  }

  void insumosDeUnaPrestacion() {
    Insumo("I1", "JERINGA");
    Insumo("I2", "GASA");
    RelacionInsumo("C1", "I2");
    RelacionInsumo("C1", "I1");
    const int base = MaximoSelId();
    respuestas::Aceptar();
    // Both related supplies are new, so they take base+1 and base+2 with type 2. The test checks
    // only that both keys exist, not which supply got which.
    AgregarInsumosPrestacion(base, "C1");
    QCOMPARE(respuestas::Mostrados().at(0).texto, QString("Se agregaron (2) insumos a la lista de selección."));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion WHERE SelTip = 2 AND SelId IN (?, ?)", {base + 1, base + 2}), 2);
  }

  // A service without related items adds nothing and says nothing.
  void prestacionSinRelacionados() {
    Insumo("I1", "JERINGA");
    RelacionInsumo("C1", "I1");
    const int antes = Contar("SELECT COUNT(*) FROM TblSeleccion");
    // The sentinel 99 shows that neither call set the count when nothing was related. C2 has no
    // supplies and C1 has no medicines.
    NumeroAuxiliar = 99;
    AgregarInsumosPrestacion(MaximoSelId(), "C2");
    AgregarMedicamentosPrestacion(MaximoSelId(), "C1");
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(NumeroAuxiliar, 99);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion"), antes);
  }

  // The adders write inside the caller's transaction: when the caller's save
  // fails afterwards, none of the rows they added stays.
  void transaccionDelLlamador() {
    Medicamento("M1", "PARACETAMOL");
    RelacionMedicamento("C1", "M1");
    const int antes = Contar("SELECT COUNT(*) FROM TblSeleccion");
    respuestas::Aceptar();
    {
      // The transaction ends without Confirmar. The counts after the block show that its end
      // undoes both the service row and the added selection row.
      Transaccion t;
      RegistrarPrestacion(1, "C1", "CONSULTA", 1, 0);
      AgregarMedicamentosPrestacion(MaximoSelId(), "C1");
      QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion"), antes + 1);
    }
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion"), antes);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPrestacion WHERE PreId = 1"), 0);
  }

  // On its own (no caller's transaction) the adder writes all of its rows or
  // none: a failure at the second row leaves the first out too, sets no
  // count and says nothing.
  void fallaAMitadNoDejaNada() {
    Medicamento("M1", "PARACETAMOL");
    Medicamento("M2", "IBUPROFENO");
    RelacionMedicamento("C1", "M1");
    RelacionMedicamento("C1", "M2");
    // The trigger aborts only the insert of M2, so the failure comes after M1's row was written
    // within the same call.
    EjecutarSql(
        "CREATE TRIGGER falla BEFORE INSERT ON TblSeleccion WHEN NEW.SelCod = 'M2' "
        "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    const int antes = Contar("SELECT COUNT(*) FROM TblSeleccion");
    NumeroAuxiliar = 99;
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, AgregarMedicamentosPrestacion(MaximoSelId(), "C1"));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblSeleccion"), antes);
    QCOMPARE(NumeroAuxiliar, 99);
    QVERIFY(respuestas::Mostrados().isEmpty());
    // The connection holds no transaction left open by the failure.
    QVERIFY(ConexionActiva.transaction());
    QVERIFY(ConexionActiva.rollback());
  }

  // A highest key that is out of date (a row was added since the caller read
  // it) gives no clash: the keys are read inside the write.
  void claveLeidaDentroDeLaEscritura() {
    Medicamento("M1", "PARACETAMOL");
    RelacionMedicamento("C1", "M1");
    // The highest key is read before X1 takes viejo+1. The adder, given the stale viejo, still
    // puts M1 at viejo+2 and leaves X1 intact.
    const int viejo = MaximoSelId();
    Seleccionado(viejo + 1, "X1", 1);
    respuestas::Aceptar();
    AgregarMedicamentosPrestacion(viejo, "C1");
    QCOMPARE(NumeroAuxiliar, 1);
    QCOMPARE(FilaSeleccion(viejo + 2).mid(0, 3), (QVariantList{1, "M1", "PARACETAMOL"}));
    QCOMPARE(FilaSeleccion(viejo + 1).mid(0, 3), (QVariantList{1, "X1", "YA X1"}));
  }

  void fueraDeLista_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("prefijo");
    // Each row pairs a type with the table and column prefix where that type is written.
    QTest::newRow("4 medicamento") << 4 << "TblMedicamentosNoe"
                                   << "Med";
    QTest::newRow("5 insumo") << 5 << "TblInsumosNoe"
                              << "Ins";
    QTest::newRow("6 reactivo") << 6 << "TblReactivosNoe"
                                << "Rea";
  }
  void fueraDeLista() {
    QFETCH(int, tipo);
    QFETCH(QString, tabla);
    QFETCH(QString, prefijo);
    // The sum over all three tables rises by exactly one, so the write went to one table only. The
    // query below then checks that it is the expected table.
    const auto total = [] {
      return Contar(
          "SELECT (SELECT COUNT(*) FROM TblMedicamentosNoe) + (SELECT COUNT(*) FROM TblInsumosNoe) + "
          "(SELECT COUNT(*) FROM TblReactivosNoe)");
    };
    const int antes = total();
    RegistrarSuministroFueraLista(tipo, "OX99", "NOMBRE", "FORMA", "CONC.");
    QCOMPARE(total(), antes + 1);
    QSqlQuery q = EjecutarSql(QString("SELECT %1Nom, %1Fof, %1Con FROM %2 WHERE %1Cod = 'OX99'").arg(prefijo, tabla));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("NOMBRE"));
    QCOMPARE(q.value(1).toString(), QString("FORMA"));
    QCOMPARE(q.value(2).toString(), QString("CONC."));
  }

  void fueraDeListaTipoAjeno() {
    // Types outside 4 to 6 throw std::invalid_argument and write nothing.
    for (int tipo : {1, 3, 7}) {
      QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RegistrarSuministroFueraLista(tipo, "OX1", "N", "F", "C"));
    }
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMedicamentosNoe WHERE MedCod = 'OX1'"), 0);
  }

  void banderasActivo_data() {
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("prefijo");
    QTest::newRow("prestación") << "Prestacion"
                                << "TblPrestacion"
                                << "Pre";
    QTest::newRow("selección") << "Seleccion"
                               << "TblSeleccion"
                               << "Sel";
    QTest::newRow("programa") << "Programa"
                              << "TblProgramas"
                              << "Prg";
    QTest::newRow("botiquín") << "Botiquin"
                              << "TblBotiquines"
                              << "Bqs";
  }
  void banderasActivo() {
    QFETCH(QString, rutina);
    QFETCH(QString, tabla);
    QFETCH(QString, prefijo);
    // All four writers share the (key, state) signature, so the data tag picks one by name.
    const QMap<QString, void (*)(int, int)> rutinas{{"Prestacion", GuardarEstadoPrestacion},
                                                    {"Seleccion", GuardarEstadoSeleccion},
                                                    {"Programa", GuardarEstadoPrograma},
                                                    {"Botiquin", GuardarEstadoBotiquin}};
    const auto guardar = rutinas.value(rutina);
    const QString id = prefijo + "Id";
    const QString act = prefijo + "Act";
    // Keys 71 and 72 are cleared first so the inserts cannot clash with rows already in the table.
    EjecutarSql(QString("DELETE FROM %1 WHERE %2 IN (71, 72)").arg(tabla, id));
    InsertarFila(tabla, {{id, 71}, {act, 1}});
    InsertarFila(tabla, {{id, 72}, {act, 1}});
    const auto activo = [&](int clave) {
      return Contar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(act, tabla, id), {clave});
    };

    guardar(71, 0);
    QCOMPARE(activo(71), 0);
    QCOMPARE(activo(72), 1);
    guardar(71, 1);
    QCOMPARE(activo(71), 1);
    const int filas = Contar("SELECT COUNT(*) FROM " + tabla);
    // An unknown key only updates nothing: the row count is unchanged, so no row is inserted.
    guardar(9999, 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM " + tabla), filas);
    // After the calls above, neither 71 nor 72 is inactive.
    QCOMPARE(Contar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = 0 AND %3 IN (71, 72)").arg(tabla, act, id)), 0);
  }

  void buscarPrestacion_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<int>("encontrado");
    // The found key is expected, with 0 for no match. The lookup needs code, source and programme
    // to agree: C1 in source 1 is key 3 and in programme 5 is key 4. A code containing a quote
    // matches as plain text, so C'2 finds 8 while the OR text finds nothing.
    QTest::newRow("fuente S") << "C1" << 1 << 0 << 3;
    QTest::newRow("programa 5") << "C1" << 2 << 5 << 4;
    QTest::newRow("elegido en S, buscado en P") << "C1" << 2 << 0 << 0;
    QTest::newRow("otro programa") << "C1" << 2 << 6 << 0;
    QTest::newRow("código que dejó la lista nacional") << "CX" << 1 << 0 << 0;
    QTest::newRow("código con comilla") << "C'2" << 1 << 0 << 8;
    QTest::newRow("comillas no alteran la consulta") << "C1' OR '1'='1" << 1 << 0 << 0;
  }
  void buscarPrestacion() {
    QFETCH(QString, codigo);
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(int, encontrado);
    // Only C1 and C'2 are on the national list. CX is registered as key 6 but not found, so the
    // lookup also requires the code to be listed there.
    for (const char* cod : {"C1", "C'2"}) {
      InsertarFila("TblPrestaciones",
                   {{"PreCod", cod}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "S"}, {"PreCos", "1"}, {"PreSts", 1}});
    }
    RegistrarPrestacion(3, "C1", "CONSULTA", 1, 0);
    RegistrarPrestacion(4, "C1", "CONSULTA", 2, 5);
    RegistrarPrestacion(6, "CX", "RETIRADA", 1, 0);
    RegistrarPrestacion(8, "C'2", "OTRA", 1, 0);
    GuardarEstadoPrestacion(3, 0);  // removed rows are found too

    // The sentinel -7 shows that a miss leaves IdRegistro unchanged.
    IdRegistro = -7;
    QCOMPARE(BuscarPrestacion(codigo, fuente, programa), encontrado != 0);
    QCOMPARE(IdRegistro, qint64(encontrado != 0 ? encontrado : -7));
  }

  void buscarSeleccionPorCodigo() {
    const int base = MaximoSelId();
    Seleccionado(base + 1, "M1", 0);
    Seleccionado(base + 2, "M'2", 1);
    IdRegistro = -7;
    // The inactive M1 is found too. The final miss leaves IdRegistro at the last key found,
    // base+2.
    QVERIFY(BuscarSeleccionCodigo("M1"));
    QCOMPARE(IdRegistro, qint64(base + 1));
    QVERIFY(BuscarSeleccionCodigo("M'2"));
    QCOMPARE(IdRegistro, qint64(base + 2));
    QVERIFY(!BuscarSeleccionCodigo("M3"));
    QCOMPARE(IdRegistro, qint64(base + 2));
  }
};

REGISTRAR_PRUEBA(PruebaGeneralSeleccion);
#include "tst_general_seleccion.moc"
