// The data side of the classifications: the list of each kind by every
// search item (empty boxes never match a Null column, the costs exact or by
// prefix as the option says, a typed "%" or quote matching itself), the
// 50-row limit of a new classification, the count of marked rows a save
// would write, and the save as one transaction (a key taken meanwhile, a
// classification deleted meanwhile, a failure at each written table).

#include <QSqlQuery>
#include <QtTest>
#include <stdexcept>

#include "administracion/ApoyoClasificaciones.h"
#include "administracion/Clasificaciones.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"

namespace {

// Runs a built search and returns the first column of each row in the order the query yields them.
// Comparisons against the expected lists therefore check the row order as well as which rows come
// back.
QList<long long> Claves(const ConsultaClasificacion& c) {
  QList<long long> claves;
  QSqlQuery q = EjecutarSql(c.sql, c.valores);
  while (q.next()) claves << q.value(0).toLongLong();
  return claves;
}

// Kinds are numbered from 1 and the list is indexed from 0, so tipo 1 reads at(0) and tipo 4 reads
// at(3). The data rows label kinds 1 to 4 as sum, pre, dia and pac.
const ClaseClasificacion& Clase(int tipo) { return ClasesClasificacion().at(size_t(tipo - 1)); }

// Snapshots both classification tables as text. The header rows are ordered by ClaId and the
// member rows by rowid, so a before/after comparison catches any written, deleted or reordered
// row.
QStringList Volcado() {
  QStringList filas;
  for (const char* sql : {"SELECT ClaId, ClaTip, ClaNom, ClaSgs FROM TblClasificaciones ORDER BY ClaId",
                          "SELECT ClaId, SelId, PreId, DiaId, PacId FROM TblClasificacion ORDER BY rowid"}) {
    QSqlQuery q = EjecutarSql(QString::fromUtf8(sql));
    while (q.next()) {
      QStringList f;
      // Stops at the first invalid column. The header query has four columns, so q.value(4) is
      // invalid and it yields "1|1|CALMANTES|CALM". The member query yields five fields, as in
      // "2|0|2|0|0".
      for (int i = 0; i < 5 && q.value(i).isValid(); ++i) f << q.value(i).toString();
      filas << f.join('|');
    }
  }
  return filas;
}

}  // namespace

// Each test runs against a freshly started environment with the local database filled by
// LlenarEstablecimiento, so no test sees another's writes.
class PruebaClasificaciones : public QObject {
  Q_OBJECT

  apoyo::EntornoPrueba entorno_;

 private slots:
  // The environment is started before the database is opened, and the fixture is filled only once
  // the connection exists.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    clasificaciones_prueba::LlenarEstablecimiento();
  }
  // Undoes init in reverse order: the connection is closed before the environment ends.
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Each row gives the kind, the search item, the single-box text, the three boxes, the cost
  // option and the expected keys in returned order.
  void busquedas_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("una");
    QTest::addColumn<QStringList>("tres");
    QTest::addColumn<bool>("opcion");
    QTest::addColumn<QList<long long>>("esperadas");
    using L = QList<long long>;
    // Three empty boxes still list every row whose searched columns are not Null.
    const QStringList vacias{"", "", ""};
    QTest::newRow("sum codigo") << 1 << "Código"
                                << "M00" << vacias << false << L{2, 1};
    QTest::newRow("sum codigo con % tecleado") << 1 << "Código"
                                               << "%" << vacias << false << L{};
    QTest::newRow("sum codigo que contiene %") << 1 << "Código"
                                               << "50%" << vacias << false << L{5};
    QTest::newRow("sum tres vacias sin nulos") << 1 << "Suministro"
                                               << "" << vacias << false << L{2, 1, 5};
    QTest::newRow("sum minusculas y acentos") << 1 << "Suministro"
                                              << "" << QStringList{"acido", "", ""} << false << L{5};
    QTest::newRow("sum tres cajas estrechan") << 1 << "Suministro"
                                              << "" << QStringList{"PARA", "TAB", "5"} << false << L{1};
    QTest::newRow("sum comilla") << 1 << "Suministro"
                                 << "" << QStringList{"O'HARA", "", ""} << false << L{};
    QTest::newRow("sum esencial") << 1 << "Suministro Esencial"
                                  << "" << vacias << false << L{2, 1};
    QTest::newRow("sum no esencial") << 1 << "Suministro NO Esencial"
                                     << "" << vacias << false << L{5};
    QTest::newRow("sum costo exacto") << 1 << "C./Val."
                                      << "12" << vacias << false << L{1};
    QTest::newRow("sum costo prefijo") << 1 << "C./Val."
                                       << "12" << vacias << true << L{2, 1, 3};
    QTest::newRow("sum clasificados activos") << 1 << "Clasificados"
                                              << "M" << vacias << false << L{5};
    QTest::newRow("pre codigo") << 2 << "Código"
                                << "P0" << vacias << false << L{2, 1, 5};
    QTest::newRow("pre tres vacias") << 2 << "Servicio"
                                     << "" << vacias << false << L{2, 1, 5};
    QTest::newRow("pre grupo") << 2 << "Servicio"
                               << "" << QStringList{"", "LAB", ""} << false << L{2, 5};
    QTest::newRow("pre tipo") << 2 << "Servicio"
                              << "" << QStringList{"", "", "INT"} << false << L{5};
    QTest::newRow("pre fuente") << 2 << "F. / Reposición"
                                << "P" << vacias << false << L{2};
    QTest::newRow("pre programa") << 2 << "Programa de Salud"
                                  << "TB" << vacias << false << L{2};
    QTest::newRow("pre clasificado sin fila nacional") << 2 << "Clasificados"
                                                       << "" << vacias << false << L{};
    QTest::newRow("dia codigo") << 3 << "Código"
                                << "A0" << vacias << false << L{1, 2};
    QTest::newRow("dia nombre") << 3 << "Diagnóstico"
                                << "fie" << vacias << false << L{2};
    QTest::newRow("dia tipo es el programa") << 3 << "Tipo"
                                             << "TB" << vacias << false << L{2};
    QTest::newRow("dia costo exacto") << 3 << "Costo"
                                      << "12" << vacias << false << L{1};
    QTest::newRow("dia costo prefijo") << 3 << "Costo"
                                       << "12" << vacias << true << L{1, 2};
    QTest::newRow("pac tres vacias sin nulos") << 4 << "Paciente"
                                               << "" << vacias << false << L{4, 0, 1};
    QTest::newRow("pac apellido") << 4 << "Paciente"
                                  << "" << QStringList{"", "QUI", ""} << false << L{1};
    QTest::newRow("pac afiliacion") << 4 << "Código Afiliación"
                                    << "AF1" << vacias << false << L{2, 1};
    QTest::newRow("pac otro registro") << 4 << "Otro Registro"
                                       << "OT" << vacias << false << L{4, 2, 1};
    QTest::newRow("pac clasificados ninguno") << 4 << "Clasificados"
                                              << "" << vacias << false << L{};
  }
  // ArmarBusquedaClasificacion is called with (false, true) and the texts, which is the search
  // form. limiteDeFilas shows (false, false) as a new classification and (true, false) as the
  // marked rows.
  void busquedas() {
    QFETCH(int, tipo);
    QFETCH(QString, item);
    QFETCH(QString, una);
    QFETCH(QStringList, tres);
    QFETCH(bool, opcion);
    QFETCH(QList<long long>, esperadas);
    TextosBusquedaClasificacion t;
    t.item = item;
    t.una = una;
    // tres must hold at least three entries, because at() is read for indices 0 to 2.
    t.tres = {tres.at(0), tres.at(1), tres.at(2)};
    t.opcion = opcion;
    QCOMPARE(Claves(ArmarBusquedaClasificacion(Clase(tipo), false, true, t)), esperadas);
  }

  // A new classification lists the first 50 active rows; a search and the
  // marked rows have no limit.
  void limiteDeFilas() {
    // Clears every mark so that only the 60 rows added below are marked.
    EjecutarSql("UPDATE TblSeleccion SET SelCla = 0");
    // Adds keys 100 to 159, all active and marked, which is more than a new classification may
    // list.
    for (int i = 100; i < 160; ++i)
      InsertarFila("TblSeleccion", {{"SelId", i},
                                    {"SelTip", 2},
                                    {"SelCod", QString("X%1").arg(i)},
                                    {"SelNom", "VENDA"},
                                    {"SelFof", "ROLLO"},
                                    {"SelCon", QString::number(i)},
                                    {"SelCla", 1},
                                    {"SelAct", 1}});
    const ClaseClasificacion& c = Clase(1);
    // Although 63 rows are active, a new classification stops at kFilasNuevaClasificacion.
    QCOMPARE(Claves(ArmarBusquedaClasificacion(c, false, false)).size(), kFilasNuevaClasificacion);
    TextosBusquedaClasificacion t;
    t.item = "Suministro";
    // 63 is the 60 new rows plus the three fixture supplies that an empty Suministro search lists
    // (2, 1, 5).
    QCOMPARE(Claves(ArmarBusquedaClasificacion(c, false, true, t)).size(), 63);
    // The marked rows are not capped: all 60 come back.
    QCOMPARE(Claves(ArmarBusquedaClasificacion(c, true, false)).size(), 60);
    // The count matches the marked listing, 60.
    QCOMPARE(ContarMarcadosClasificacion(c), 60);
  }

  // The count a save relies on leaves out marked rows the save would not
  // write: inactive ones, and services without their national row.
  void marcadosQueSeGuardan() {
    // Exactly one marked supply is counted. Deactivating row 5 drops the count to 0, so that row
    // was the one.
    QCOMPARE(ContarMarcadosClasificacion(Clase(1)), 1);
    EjecutarSql("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 5");
    QCOMPARE(ContarMarcadosClasificacion(Clase(1)), 0);
    QCOMPARE(ContarMarcadosClasificacion(Clase(2)), 0);
  }

  // Null marks become 0 and nothing else changes; a rebuild marks exactly
  // the members that still exist.
  void marcas() {
    const ClaseClasificacion& c = Clase(1);
    // The marks for SelId > 0 in key order become 0,0,0,1,1: Nulls turned to 0 and the existing 1s
    // were kept.
    LimpiarMarcasNulas(c);
    QCOMPARE(
        ValorSql(
            "SELECT group_concat(SelCla, ',') FROM (SELECT SelCla FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId)")
            .toString(),
        QString("0,0,0,1,1"));
    // Marks the rows that belong to classification 1 and still exist in TblSeleccion, which are 1
    // and 4.
    PrepararMarcasClasificacion(c, 1);
    QCOMPARE(ValorSql("SELECT group_concat(SelId, ',') FROM TblSeleccion WHERE SelCla = 1").toString(), QString("1,4"));
    // Classification 0 has no members, so every mark is cleared.
    PrepararMarcasClasificacion(c, 0);
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblSeleccion WHERE SelCla = 1").toInt(), 0);
    QVERIFY(RegistrarMarcaClasificacion(c, 3, 1));
    QCOMPARE(ValorSql("SELECT SelCla FROM TblSeleccion WHERE SelId = 3").toInt(), 1);
    // A key with no row reports false instead of succeeding silently.
    QVERIFY(!RegistrarMarcaClasificacion(c, 999, 1));
  }

  void siguienteClave() {
    // The next key is one past the highest: the fixture's keys 1 to 4 give 5, and an empty table
    // gives 1.
    QCOMPARE(SiguienteIdClasificacion(), 5);
    EjecutarSql("DELETE FROM TblClasificaciones");
    QCOMPARE(SiguienteIdClasificacion(), 1);
  }

  void guardarNuevaYExistente() {
    // The new kind 2 classification writes its members in the given order (5, then 1). The service
    // key goes in the third column (PreId), as in "5|0|5|0|0".
    GuardarClasificacion(Clase(2), true, {5, "RAYOS", "RX", {5, 1}});
    // Rewriting classification 1 removes its old member rows and appends "1|2|0|0|0", with the
    // supply key in SelId. That is why this row comes last in the dump.
    GuardarClasificacion(Clase(1), false, {1, "CALMANTES", "CALM", {2}});
    QCOMPARE(Volcado(), QStringList({"1|1|CALMANTES|CALM", "2|2|LABORATORIO|LAB", "3|3|INFECCIOSAS|INF",
                                     "4|4|CRONICOS|CRO", "5|2|RAYOS|RX", "2|0|2|0|0", "3|0|0|2|0", "4|0|0|0|4",
                                     "5|0|5|0|0", "5|0|1|0|0", "1|2|0|0|0"}));
  }

  // The key taken at "&Nuevo" is written unchanged: taken by another
  // window meanwhile, the whole save fails. An existing classification
  // deleted meanwhile is refused. Neither leaves a row.
  void claveTomadaOEliminada() {
    const QStringList antes = Volcado();
    // Key 4 already exists, so the insert fails with ErrorBaseDatos and no row of either table
    // changes.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarClasificacion(Clase(1), true, {4, "OTRA", "OT", {1}}));
    QCOMPARE(Volcado(), antes);
    // Classification 9 does not exist, so the save is refused with invalid_argument before
    // anything is written.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GuardarClasificacion(Clase(1), false, {9, "OTRA", "OT", {1}}));
    QCOMPARE(Volcado(), antes);
  }

  // Each row names the statement to make fail. A new save inserts a header and members, while an
  // existing one deletes members, updates the header and inserts members.
  void fallaEnCadaEscritura_data() {
    QTest::addColumn<bool>("nueva");
    QTest::addColumn<QString>("disparador");
    QTest::newRow("nueva: cabecera") << true << "BEFORE INSERT ON TblClasificaciones";
    QTest::newRow("nueva: miembro") << true << "BEFORE INSERT ON TblClasificacion";
    QTest::newRow("existente: borrado de miembros") << false << "BEFORE DELETE ON TblClasificacion";
    QTest::newRow("existente: cabecera") << false << "BEFORE UPDATE ON TblClasificaciones";
    QTest::newRow("existente: miembro") << false << "BEFORE INSERT ON TblClasificacion";
  }
  void fallaEnCadaEscritura() {
    QFETCH(bool, nueva);
    QFETCH(QString, disparador);
    // RAISE(ABORT) makes the chosen statement fail. TblClasificacion and TblClasificaciones are
    // separate tables, so each trigger hits only one of them.
    EjecutarSql(QString("CREATE TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(disparador));
    // The snapshot is taken after the trigger exists, so the trigger itself is not counted as a
    // change.
    const QStringList antes = Volcado();
    // Key 5 is free for a new save and key 1 exists for an update, so only the trigger can cause
    // the failure.
    const DatosClasificacion datos{nueva ? 5 : 1, "NUEVO NOMBRE", "NN", {1, 2}};
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarClasificacion(Clase(1), nueva, datos));
    // An unchanged dump shows that the writes made before the failing one were rolled back too.
    QCOMPARE(Volcado(), antes);
  }
};

REGISTRAR_PRUEBA(PruebaClasificaciones);
#include "tst_clasificaciones.moc"
