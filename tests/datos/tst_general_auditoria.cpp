// The audit rows, the classification marks, the one-field update of a listed
// record, and the deletes of a programme's reports and of chosen rows.

#include <QDate>
#include <stdexcept>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralAuditoria.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// Reads one value from a query and converts it to int; a Null result, such as MAX over no rows
// without IFNULL, reads as 0.
int Contar(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

// The marks of rows 1..4 of a kind's table, in key order ("N" for Null).
QStringList Marcas(const QString& tabla, const QString& id, const QString& cla) {
  QStringList m;
  // The key column fills both %3 places, so Marcas("TblPacientes", "PacId", "PacCla") runs "SELECT
  // PacCla FROM TblPacientes WHERE PacId BETWEEN 1 AND 4 ORDER BY PacId". Null reads as "N" so it
  // can be told apart from a 0 mark.
  QSqlQuery q = EjecutarSql(QString("SELECT %1 FROM %2 WHERE %3 BETWEEN 1 AND 4 ORDER BY %3").arg(cla, tabla, id));
  while (q.next()) m << (q.value(0).isNull() ? QString("N") : q.value(0).toString());
  // A missing row shortens the list, so a comparison with four marks fails instead of passing on
  // fewer rows.
  return m;
}

// Rows 1..4 of a kind's table with codes K1..K4 (rows without code for
// patients), marks 0, 0, 0 and Null.
void FilasConMarca(const QString& tabla, const QString& id, const QString& cod, const QString& cla) {
  // Clearing keys 1..4 first keeps the inserts from meeting rows left by the database or by an
  // earlier test.
  EjecutarSql(QString("DELETE FROM %1 WHERE %2 BETWEEN 1 AND 4").arg(tabla, id));
  for (int i = 1; i <= 4; ++i) {
    // Row 4 gets an invalid QVariant, so its mark is written as Null. This is the never-set case
    // that the marking and clearing tests read as "N".
    CamposSql campos{{id, i}, {cla, i == 4 ? QVariant() : QVariant(0)}};
    // Patients pass an empty code name, so their rows get only a key and a mark.
    if (!cod.isEmpty()) campos << qMakePair(cod, QVariant(QString("K%1").arg(i)));
    InsertarFila(tabla, campos);
  }
}

// Links one member to a classification. Every member column starts at 0 and only the one named by
// columna takes clave. For example, Miembro(7, "PreId", 3) gives ClaId 7, PreId 3 and 0 in the
// other three.
void Miembro(int clasificacion, const QString& columna, int clave) {
  CamposSql campos{{"ClaId", clasificacion}, {"SelId", 0}, {"PreId", 0}, {"DiaId", 0}, {"PacId", 0}};
  // Iterating by reference lets the assignment reach campos; a columna that matches no entry
  // leaves every member column at 0.
  for (auto& c : campos) {
    if (c.first == columna) c.second = clave;
  }
  InsertarFila("TblClasificacion", campos);
}

// Writes a report header in "Tbl" + prefijo + "s" (TblIMPs for "IMP") tied to programa. It then
// writes lineas rows in "Tbl" + prefijo that carry the header's key and SelId 1..lineas.
void Reporte(const QString& prefijo, int id, int programa, int lineas) {
  InsertarFila("Tbl" + prefijo + "s", {{prefijo + "Id", id}, {"PrgId", programa}});
  for (int i = 1; i <= lineas; ++i) InsertarFila("Tbl" + prefijo, {{prefijo + "Id", id}, {"SelId", i}});
}

}  // namespace

class PruebaGeneralAuditoria : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // The environment is started before the database is opened, and a failed open stops the test
  // here.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() { entorno_.Terminar(); }

  // The row carries today's date and the logged-in user; its key is the one
  // the caller took (highest + 1).
  void filaDeAuditoria() {
    // The user is read when the row is written: the second call below sets 3, and the stored row
    // shows 3, not 12.
    UsuarioActual = 12;
    // Key 4 is written as given, so the next-key query must return 5.
    RegistrarModificacion(4, "Lotes", "Modificación", 77);
    // IFNULL makes an empty table give 0 + 1 = 1; here the result is 4 + 1 = 5.
    const int id = Contar("SELECT IFNULL(MAX(ModId), 0) + 1 FROM TblModificaciones");
    QCOMPARE(id, 5);
    UsuarioActual = 3;
    RegistrarModificacion(id, "Entradas", "Eliminación", 15);
    QSqlQuery q = EjecutarSql("SELECT ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones WHERE ModId = 5");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Entradas"));
    QCOMPARE(q.value(1).toString(), QString("Eliminación"));
    QCOMPARE(q.value(2).toInt(), 15);
    // The date is stored as ISO text, so it is compared with today in yyyy-MM-dd.
    QCOMPARE(q.value(3).toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(q.value(4).toInt(), 3);
  }

  // Texts longer than 50 characters (a correction tool names two
  // programmes) are cut, so the audit row is still written after the change.
  void textosLargosSeCortan_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("tipo");
    // "Ñ" is one QString character, so fifty of them sit exactly at the limit; the cut counts
    // characters, not encoded bytes.
    const QString cincuenta = QString("Ñ").repeated(50);
    QTest::newRow("49 y 50") << QString("A").repeated(49) << cincuenta;
    // Fifty-one characters are one over the limit, so the last "B" is lost.
    QTest::newRow("51") << "Mover Programa de Salud" << QString("B").repeated(51);
    QTest::newRow("programas de nombre largo") << "Mover Programa de Salud"
                                               << "(PROGRAMA AMPLIADO DE INMUNIZACIÓN) a (SALUD SEXUAL Y REPRODUCTIVA)";
    // The name is "Salidas (PC-", sixty "X" and ")", 73 characters in all, so the name column is
    // cut too.
    QTest::newRow("asunto largo") << QString("Salidas (PC-%1)").arg(QString("X").repeated(60)) << "Eliminación";
  }
  void textosLargosSeCortan() {
    QFETCH(QString, nombre);
    QFETCH(QString, tipo);
    RegistrarModificacion(1, nombre, tipo, 9);
    QSqlQuery q = EjecutarSql("SELECT ModNom, ModTip FROM TblModificaciones WHERE ModId = 1");
    QVERIFY(q.next());
    // left(50) leaves shorter texts unchanged, so one comparison covers both the cut case and the
    // untouched case.
    QCOMPARE(q.value(0).toString(), nombre.left(50));
    QCOMPARE(q.value(1).toString(), tipo.left(50));
    QVERIFY(q.value(1).toString().size() <= 50);
  }

  // Each row gives the kind code, the kind's table, the column prefix that builds its key and mark
  // names, and the member column of TblClasificacion.
  void clasificaciones_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("prefijo");
    QTest::addColumn<QString>("miembro");
    QTest::newRow("suministros") << "SUM"
                                 << "TblSeleccion"
                                 << "Sel"
                                 << "SelId";
    QTest::newRow("prestaciones") << "PRE"
                                  << "TblPrestacion"
                                  << "Pre"
                                  << "PreId";
    QTest::newRow("diagnósticos") << "DIA"
                                  << "TblDiagnosticos"
                                  << "Dia"
                                  << "DiaId";
    QTest::newRow("pacientes") << "PAC"
                               << "TblPacientes"
                               << "Pac"
                               << "PacId";
  }
  // Three members and one that no longer exists: exactly the three are
  // marked; the kind's clearing leaves no mark at 1 and a never-set mark Null.
  void clasificaciones() {
    QFETCH(QString, tipo);
    QFETCH(QString, tabla);
    QFETCH(QString, prefijo);
    QFETCH(QString, miembro);
    // With prefix "Pre" these are PreId and PreCla; the code column is the prefix + "Cod".
    const QString id = prefijo + "Id";
    const QString cla = prefijo + "Cla";
    FilasConMarca(tabla, id, tipo == "PAC" ? QString() : prefijo + "Cod", cla);
    // Key 999 has no row in the kind's table, so marking classification 7 can set at most three
    // marks.
    for (int clave : {1, 3, 4, 999}) Miembro(7, miembro, clave);
    // Row 2 belongs to classification 8 and must stay 0 when classification 7 is marked.
    Miembro(8, miembro, 2);

    // Classification 9 has no members, so nothing changes and row 4 keeps its Null instead of
    // being reset.
    MarcarClasificacion(9, tipo);  // no members
    QCOMPARE(Marcas(tabla, id, cla), (QStringList{"0", "0", "0", "N"}));
    // Rows 1, 3 and 4 become 1, including the Null of row 4; row 2 stays 0.
    MarcarClasificacion(7, tipo);
    QCOMPARE(Marcas(tabla, id, cla), (QStringList{"1", "0", "1", "1"}));
    QCOMPARE(Contar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(tabla, cla)), 3);

    // Clearing sets every mark of the kind to 0, so row 4, marked 1 above, ends at 0.
    LimpiarClasificacion(tipo);
    QCOMPARE(Contar(QString("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(tabla, cla)), 0);
    QCOMPARE(Marcas(tabla, id, cla), (QStringList{"0", "0", "0", "0"}));
  }

  // Besides the kind, table and prefix, each row gives the four marks expected after monitoring
  // 100 is marked.
  void monitoreos_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("prefijo");
    QTest::addColumn<QStringList>("marcas");
    // A supply code is held by one selection row only.
    QTest::newRow("suministros") << "SUM"
                                 << "TblSeleccion"
                                 << "Sel" << QStringList{"1", "0", "1", "N"};
    QTest::newRow("prestaciones") << "PRE"
                                  << "TblPrestacion"
                                  << "Pre" << QStringList{"1", "0", "1", "1"};
    QTest::newRow("diagnósticos") << "DIA"
                                  << "TblDiagnosticos"
                                  << "Dia" << QStringList{"1", "0", "1", "1"};
  }
  // Codes partly absent (one with a quote, as national files may carry)
  // mark the present ones; a service or diagnosis code held in two rows
  // (two sources or programmes) marks both.
  void monitoreos() {
    QFETCH(QString, tipo);
    QFETCH(QString, tabla);
    QFETCH(QString, prefijo);
    QFETCH(QStringList, marcas);
    const QString id = prefijo + "Id";
    const QString cla = prefijo + "Cla";
    // All three kinds here have a code column, so rows 1..4 get codes K1..K4.
    FilasConMarca(tabla, id, prefijo + "Cod", cla);
    // For services and diagnoses, row 4's code becomes K1, so two rows share a code. Supplies keep
    // K4, and their row 4 stays Null.
    if (tipo != "SUM") EjecutarSql(QString("UPDATE %1 SET %2 = 'K1' WHERE %3 = 4").arg(tabla, prefijo + "Cod", id));
    // Monitoring 100 holds K1, K3 and a code with a single quote that matches no row; the quote
    // must not break the marking statement.
    for (const char* cod : {"K1", "K3", "K'9"}) {
      InsertarFila("TblMonitoreo", {{"MonId", 100}, {"MonCod", cod}});
    }
    // K2 belongs to monitoring 101, so row 2 stays 0.
    InsertarFila("TblMonitoreo", {{"MonId", 101}, {"MonCod", "K2"}});

    // For services, K1 marks rows 1 and 4 and K3 marks row 3, which gives 1, 0, 1, 1.
    MarcarMonitoreo(100, tipo);
    QCOMPARE(Marcas(tabla, id, cla), marcas);
  }

  // An unknown kind, a kind that MarcarMonitoreo does not take, and a lowercase "sum" all raise
  // std::invalid_argument, so kind codes are matched exactly.
  void tiposAjenos() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MarcarClasificacion(1, "XXX"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, MarcarMonitoreo(100, "PAC"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LimpiarClasificacion("sum"));
  }

  // Never-set marks become 0; set marks are left alone; a second run finds
  // nothing to change.
  void limpiarDatosConsulta() {
    FilasConMarca("TblPacientes", "PacId", QString(), "PacCla");
    EjecutarSql("UPDATE TblPacientes SET PacCla = 1 WHERE PacId = 2");
    // Before the call the marks are 0, 1, Null and Null.
    EjecutarSql("UPDATE TblPacientes SET PacCla = NULL WHERE PacId = 3");
    // The condition picks the Null marks of rows 1..4 through two bound values. With false, the
    // routine works on the connection that is already open.
    LimpiarDatosConsulta("TblPacientes", "PacCla", "PacCla IS NULL AND PacId BETWEEN ? AND ?", {1, 4}, false);
    QCOMPARE(Marcas("TblPacientes", "PacId", "PacCla"), (QStringList{"0", "1", "0", "0"}));
    // The second run finds no Null mark in range and leaves the marks as they were.
    LimpiarDatosConsulta("TblPacientes", "PacCla", "PacCla IS NULL AND PacId BETWEEN ? AND ?", {1, 4}, false);
    QCOMPARE(Marcas("TblPacientes", "PacId", "PacCla"), (QStringList{"0", "1", "0", "0"}));
    // With false, the routine leaves the connection open.
    QVERIFY(ConexionActiva.isOpen());
  }

  void limpiarDatosConsultaAbreSuConexion() {
    FilasConMarca("TblSeleccion", "SelId", "SelCod", "SelCla");
    // Closing the connection first shows that, with true, the routine opens a connection of its
    // own.
    CerrarConexion();
    LimpiarDatosConsulta("TblSeleccion", "SelCla", "SelCla IS NULL", {}, true);
    // Afterwards ServidorActual is "Ninguna", so the routine has closed that connection again.
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QVERIFY(AbrirBaseLocal());
    // Row 4's Null became 0, so the write took place on the connection the routine opened.
    QCOMPARE(Marcas("TblSeleccion", "SelId", "SelCla"), (QStringList{"0", "0", "0", "0"}));
  }

  void actualizarCampoConsulta() {
    EjecutarSql("DELETE FROM TblPacientes WHERE PacId BETWEEN 1 AND 4");
    for (int i = 1; i <= 3; ++i) InsertarFila("TblPacientes", {{"PacId", i}, {"PacAct", 1}});
    const auto activos = [] {
      QStringList a;
      QSqlQuery q = EjecutarSql("SELECT PacAct FROM TblPacientes WHERE PacId BETWEEN 1 AND 3 ORDER BY PacId");
      while (q.next()) a << q.value(0).toString();
      return a;
    };
    // The condition and its bound value pick row 2 only.
    ActualizarCampoConsulta("TblPacientes", "PacId = ?", {2}, "PacAct", 0);
    QCOMPARE(activos(), (QStringList{"1", "0", "1"}));
    // A key that matches nothing changes nothing and raises nothing.
    ActualizarCampoConsulta("TblPacientes", "PacId = ?", {99}, "PacAct", 0);
    QCOMPARE(activos(), (QStringList{"1", "0", "1"}));
    // Only the first row of a condition that meets several.
    ActualizarCampoConsulta("TblPacientes", "PacId IN (?, ?)", {3, 1}, "PacAct", 5);
    QCOMPARE(activos(), (QStringList{"5", "0", "1"}));
  }

  // Removing programme 5 deletes its IMP and CPP lines and headers; the
  // reports of programme 6 stay whole.
  void reportesDeUnPrograma() {
    // IMP headers 1 and 3 (three lines and one line) belong to programme 5, and header 2 (two
    // lines) to programme 6. CPP header 1 (two lines) belongs to 5, and header 2 (four lines) to
    // 6.
    Reporte("IMP", 1, 5, 3);
    Reporte("IMP", 2, 6, 2);
    Reporte("IMP", 3, 5, 1);
    Reporte("CPP", 1, 5, 2);
    Reporte("CPP", 2, 6, 4);
    // All four deletes run for programme 5, the IMP pair before the CPP pair.
    BorrarImpPrograma(5);
    BorrarImpsPrograma(5);
    BorrarCppPrograma(5);
    BorrarCppsPrograma(5);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblIMPs WHERE PrgId = 5"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblCPPs WHERE PrgId = 5"), 0);
    // The lines of headers 1 and 3 are gone as well as the headers.
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblIMP WHERE IMPId IN (1, 3)"), 0);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblCPP WHERE CPPId = 1"), 0);
    // Of the IMP rows only header 2 and its two lines remain; of the CPP rows, header 2 and its
    // four lines.
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblIMPs"), 1);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblIMP WHERE IMPId = 2"), 2);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblCPPs"), 1);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblCPP WHERE CPPId = 2"), 4);
  }

  void borrarRegistrosConsulta() {
    // Sixteen "#" characters; row 4 below holds fifteen.
    const QString marca = QString("#").repeated(16);
    EjecutarSql("DELETE FROM TblPacientes WHERE PacId BETWEEN 1 AND 4");
    InsertarFila("TblPacientes", {{"PacId", 1}, {"PacNom", marca}});
    InsertarFila("TblPacientes", {{"PacId", 2}, {"PacNom", "ANA"}});
    InsertarFila("TblPacientes", {{"PacId", 3}, {"PacNom", marca}});
    // A near match that must survive, because the condition compares whole values.
    InsertarFila("TblPacientes", {{"PacId", 4}, {"PacNom", QString("#").repeated(15)}});
    BorrarRegistrosConsulta("TblPacientes", "PacNom = ?", {marca});
    // Rows 2 and 4 remain.
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPacientes WHERE PacId BETWEEN 1 AND 4"), 2);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPacientes WHERE PacNom = ?", {marca}), 0);
  }

  // Table and field names go into the statement: anything but a plain name
  // is refused, and so is a missing condition, before anything is written.
  void nombresYCondicionRechazados() {
    EjecutarSql("DELETE FROM TblPacientes WHERE PacId BETWEEN 1 AND 4");
    // One row with known values, checked at the end to show that no refused call wrote anything.
    InsertarFila("TblPacientes", {{"PacId", 1}, {"PacNom", "ANA"}, {"PacAct", 1}});
    // A table name that carries a second statement is refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             BorrarRegistrosConsulta("TblPacientes; DELETE FROM TblPacientes", "PacId = ?", {1}));
    // A condition made only of blanks counts as missing.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BorrarRegistrosConsulta("TblPacientes", " ", {}));
    // A field name that carries an assignment is refused.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             ActualizarCampoConsulta("TblPacientes", "PacId = ?", {1}, "PacAct = 0, PacNom", 0));
    // LimpiarDatosConsulta also refuses an empty condition.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LimpiarDatosConsulta("TblPacientes", "PacAct", "", {}, false));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPacientes WHERE PacId = 1 AND PacAct = 1 AND PacNom = 'ANA'"), 1);
  }

  void sentenciaFallidaLlegaAlLlamador() {
    // A statement on a table that does not exist raises ErrorBaseDatos to the caller instead of
    // being dropped.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, BorrarRegistrosConsulta("TblQueNoExiste", "Campo = ?", {1}));
  }
};

REGISTRAR_PRUEBA(PruebaGeneralAuditoria);
#include "tst_general_auditoria.moc"
