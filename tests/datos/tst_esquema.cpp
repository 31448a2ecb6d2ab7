// The layout of a new live database: every table, the placeholder rows of
// key 0, the fixed rows, and the columns that must keep their text form.

#include <QDate>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/SumasGuardadas.h"
#include "datos/Sql.h"

namespace {

const char* const kConexion = "prueba_esquema";

// Every table of the live database.
const QStringList kTablas = {
    "TblActualizaciones",
    "TblAdministrativos",
    "TblBotiquin",
    "TblBotiquines",
    "TblCargos",
    "TblClasificacion",
    "TblClasificaciones",
    "TblCobertura",
    "TblCotizacion",
    "TblCotizaciones",
    "TblCPP",
    "TblCPPs",
    "TblCPT",
    "TblCPTs",
    "TblDepartamentos",
    "TblDiagnostico",
    "TblDiagnosticos",
    "TblDispensadores",
    "TblDistribucion",
    "TblDistribuciones",
    "TblEntradas",
    "TblEquivalencias",
    "TblErrores",
    "TblEstablecimientos",
    "TblFinanciamiento",
    "TblFOPO",
    "TblFOPOs",
    "TblGestion",
    "TblGrupos",
    "TblIMM",
    "TblIMMs",
    "TblIMP",
    "TblIMPs",
    "TblInsumos",
    "TblInsumosNoe",
    "TblLotes",
    "TblMedicamentos",
    "TblMedicamentosNoe",
    "TblModificaciones",
    "TblMonitoreo",
    "TblMonitoreos",
    "TblMovimiento",
    "TblMovimientoBot",
    "TblMovimientos",
    "TblMunicipios",
    "TblNegativos",
    "TblNiveles",
    "TblObservaciones",
    "TblPacientes",
    "TblPositivos",
    "TblPreguntas",
    "TblPrescriptores",
    "TblPrestacion",
    "TblPrestaciones",
    "TblProfesiones",
    "TblProgramacion",
    "TblProgramaciones",
    "TblProgramas",
    "TblProveedores",
    "TblProvincias",
    "TblReactivos",
    "TblReactivosNoe",
    "TblReceptores",
    "TblRedes",
    "TblRelPreIns",
    "TblRelPreMed",
    "TblRelSalDia",
    "TblRelSalPre",
    "TblRepresentantes",
    "TblResponsables",
    "TblRespuestas",
    "TblRestriccion",
    "TblSaldo",
    "TblSaldos",
    "TblSalidas",
    "TblSeleccion",
    "TblSupervision",
    "TblSupervisiones",
    "TblTipos",
    "TblUsuarios",
};

QSqlDatabase Base() { return QSqlDatabase::database(kConexion, false); }

QVariant Valor(const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q = EjecutarSqlEn(Base(), sql, valores);
  return q.next() ? q.value(0) : QVariant();
}

// The row of the given table whose key column holds `clave`, as column name
// to value; empty when there is none.
QVariantMap Fila(const QString& tabla, const QString& columnaClave, const QVariant& clave) {
  QSqlQuery q = EjecutarSqlEn(Base(), "SELECT * FROM " + tabla + " WHERE " + columnaClave + " = ?", {clave});
  QVariantMap fila;
  if (q.next()) {
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) fila.insert(r.fieldName(i), q.value(i));
  }
  return fila;
}

}  // namespace

class PruebaEsquema : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    const QString ruta = entorno_.Ruta("nueva.db");
    QString detalle;
    QVERIFY2(CrearBaseLocal(ruta, &detalle), qPrintable(detalle));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConexion);
    db.setDatabaseName(ruta);
    QVERIFY(db.open());
  }

  void cleanup() {
    {
      QSqlDatabase db = Base();
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(kConexion);
    entorno_.Terminar();
  }

  void tieneExactamenteLasTablasDeLaBaseViva() {
    const QStringList presentes = Base().tables();
    const QSet<QString> esperadas(kTablas.cbegin(), kTablas.cend());
    QSet<QString> halladas(presentes.cbegin(), presentes.cend());
    // Beside them, the ledgers' kept sums: the program's own working tables.
    for (const QString& t : TablasSumasGuardadas()) QVERIFY2(halladas.remove(t), qPrintable(t));
    QCOMPARE(kTablas.size(), 80);
    QCOMPARE(halladas - esperadas, QSet<QString>());
    QCOMPARE(esperadas - halladas, QSet<QString>());
  }

  void filasDeClaveCero_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QVariantMap>("valores");
    auto persona = [](const QString& p, const QString& apellido) {
      return QVariantMap{{p + "Nom", "Sin"}, {p + "Ape", apellido}, {p + "Apm", "Definido"}, {p + "Act", 1}};
    };
    QTest::newRow("paciente") << "TblPacientes"
                              << "PacId" << persona("Pac", "Paciente");
    QTest::newRow("prescriptor") << "TblPrescriptores"
                                 << "PsrId" << persona("Psr", "Prescriptor");
    QTest::newRow("dispensador") << "TblDispensadores"
                                 << "DsrId" << persona("Dsr", "Dispensador");
    QTest::newRow("representante") << "TblRepresentantes"
                                   << "RepId" << persona("Rep", "Representante");
    QTest::newRow("suministro")
        << "TblSeleccion"
        << "SelId" << QVariantMap{{"SelNom", "Sin"}, {"SelFof", "Suministro"}, {"SelCon", "Definido"}, {"SelAct", 0}};
    QTest::newRow("servicio") << "TblPrestacion"
                              << "PreId" << QVariantMap{{"PreNom", "Sin Servicio"}, {"PreAct", 1}};
    QTest::newRow("diagnostico") << "TblDiagnosticos"
                                 << "DiaId"
                                 << QVariantMap{{"DiaNom", QString::fromUtf8("Sin Diagnóstico")},
                                                {"FinId", 3},
                                                {"PrgId", 0},
                                                {"DiaAct", 1}};
    QTest::newRow("proveedor") << "TblProveedores"
                               << "ProId" << QVariantMap{{"ProNom", "Sin Proveedor"}, {"ProAct", 1}, {"ProTip", 0}};
    QTest::newRow("receptor") << "TblReceptores"
                              << "RecId" << QVariantMap{{"RecNom", "Sin Receptor"}, {"RecAct", 1}};
    QTest::newRow("observacion") << "TblObservaciones"
                                 << "ObsId" << QVariantMap{{"ObsTxt", "0"}};
    QTest::newRow("programa") << "TblProgramas"
                              << "PrgId" << QVariantMap{{"PrgTip", 0}, {"PrgAct", 0}};
    QTest::newRow("lote") << "TblLotes"
                          << "LotId" << QVariantMap{{"LotCos", "0"}};
    QTest::newRow("botiquin") << "TblBotiquines"
                              << "BqsId" << QVariantMap{{"BqsAct", 0}};
    QTest::newRow("nivel") << "TblNiveles"
                           << "NivCod" << QVariantMap{{"NivNom", "Sin Nivel"}, {"NivSgs", "SN"}};
    QTest::newRow("profesion") << "TblProfesiones"
                               << "PrfId" << QVariantMap{{"PrfNom", "OTRO"}};
  }

  // Each placeholder is the table's only row, has key 0 and carries its
  // fixed values; views join documents to it by plain equality.
  void filasDeClaveCero() {
    QFETCH(QString, tabla);
    QFETCH(QString, clave);
    QFETCH(QVariantMap, valores);
    QCOMPARE(Valor("SELECT COUNT(*) FROM " + tabla).toInt(), 1);
    const QVariantMap fila = Fila(tabla, clave, 0);
    QVERIFY2(!fila.isEmpty(), qPrintable(tabla));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
      QCOMPARE(fila.value(it.key()).toString(), it.value().toString());
    }
  }

  // The selection of supplies and of services: exactly their twelve and
  // seven columns, in order, each of the type its values take.
  void tablasDeSeleccion_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QStringList>("columnas");
    QTest::newRow("suministros") << "TblSeleccion"
                                 << QStringList{"SelId:INTEGER",  "SelTip:INTEGER", "SelCod:TEXT",    "SelNom:TEXT",
                                                "SelFof:TEXT",    "SelCon:TEXT",    "SelCos:TEXT",    "SelPor:INTEGER",
                                                "SelSal:INTEGER", "SelDis:INTEGER", "SelCla:INTEGER", "SelAct:INTEGER"};
    QTest::newRow("servicios") << "TblPrestacion"
                               << QStringList{"PreId:INTEGER", "PreCod:TEXT",    "PreNom:TEXT",   "FinId:INTEGER",
                                              "PrgId:INTEGER", "PreCla:INTEGER", "PreAct:INTEGER"};
  }
  void tablasDeSeleccion() {
    QFETCH(QString, tabla);
    QFETCH(QStringList, columnas);
    QSqlQuery q = EjecutarSqlEn(Base(), "SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {tabla});
    QStringList halladas;
    while (q.next()) {
      halladas << q.value(0).toString() + ":" + q.value(1).toString();
      // The key is the first column, and the only one.
      QCOMPARE(q.value(2).toInt(), halladas.size() == 1 ? 1 : 0);
    }
    QCOMPARE(halladas, columnas);
  }

  // The placeholder patient is listed through a join on its department, so
  // department "0" must exist with it.
  void pacienteCeroTieneDepartamento() {
    QCOMPARE(Valor("SELECT b.DepNom FROM TblPacientes a, TblDepartamentos b "
                   "WHERE a.DepCod = b.DepCod AND a.PacId = 0")
                 .toString(),
             QString("OTRO"));
  }

  void tresFuentesDeFinanciamiento() {
    QSqlQuery q = EjecutarSqlEn(Base(), "SELECT FinId, FinNom, FinSgs FROM TblFinanciamiento ORDER BY FinId");
    QStringList filas;
    while (q.next()) filas << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
    QCOMPARE(filas, (QStringList{"1SS", "2PP", "3VV"}));
  }

  void cuentaDePrimerIngreso() {
    const QVariantMap u = Fila("TblUsuarios", "UsuId", 0);
    QVERIFY(!u.isEmpty());
    QCOMPARE(u.value("UsuNom").toString(), QString("TALVO"));
    // No password is stored in clear: the built-in account is checked
    // against its setting.
    QCOMPARE(u.value("UsuPsw").toString(), QString());
    QCOMPARE(u.value("UsuAct").toInt(), 1);
    QCOMPARE(u.value("DsrId").toInt(), 0);
    // The installation token reads "00" until it is generated.
    QCOMPARE(u.value("UsuVe1").toString() + u.value("UsuVe2").toString(), QString("00"));
    // The login loads every option of an active user: none may be Null.
    for (auto it = u.cbegin(); it != u.cend(); ++it) {
      QVERIFY2(!it.value().isNull(), qPrintable(it.key()));
    }
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblUsuarios").toInt(), 1);
  }

  // The stage history starts with stage 0 under key 0, so it counts as empty
  // and the next stage row takes key 1.
  void etapaCero() {
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblRestriccion").toInt(), 1);
    QCOMPARE(Valor("SELECT MAX(RstId) FROM TblRestriccion").toInt(), 0);
    QCOMPARE(Valor("SELECT RstCod FROM TblRestriccion WHERE RstId = 0").toInt(), 0);
    const QString fecha = Valor("SELECT RstFch FROM TblRestriccion").toString();
    QVERIFY2(QDate::fromString(fecha, "yyyy-MM-dd").isValid(), qPrintable(fecha));
  }

  void establecimientoSinRegistrar() {
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblAdministrativos").toInt(), 1);
    const QVariantMap a = Fila("TblAdministrativos", "AdmVer", 1);
    QCOMPARE(a.value("AdmCod").toString(), QString("0"));
    QCOMPARE(a.value("AdmEst").toString(), QString("0"));
    QCOMPARE(a.value("AdmTip").toString(), QString("0"));
    QCOMPARE(a.value("AdmVer").toInt(), 1);
    QVERIFY(a.value("AdmHra").isNull());
  }

  // Tables the national updates or the program fill start empty.
  void tablasSinFilas_data() {
    QTest::addColumn<QString>("tabla");
    for (const char* t : {"TblActualizaciones", "TblMovimientos", "TblGestion", "TblResponsables", "TblMovimiento",
                          "TblSalidas", "TblMedicamentosNoe", "TblCargos"}) {
      QTest::newRow(t) << QString(t);
    }
  }

  void tablasSinFilas() {
    QFETCH(QString, tabla);
    QCOMPARE(Valor("SELECT COUNT(*) FROM " + tabla).toInt(), 0);
  }

  // Costs, codes and dates are kept as the program writes them: "10.50"
  // stays "10.50", a department number bound as a number reads back as its
  // text, and a date keeps its yyyy-MM-dd text.
  void columnasDeTextoConservanElTexto() {
    EjecutarSqlEn(Base(),
                  "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                  "VALUES (1, '007', ?, ?, 1, 0, 0)",
                  {"2026-02-28", "10.50"});
    QCOMPARE(Valor("SELECT LotCos FROM TblLotes WHERE LotId = 1").toString(), QString("10.50"));
    QCOMPARE(Valor("SELECT LotNro FROM TblLotes WHERE LotId = 1").toString(), QString("007"));
    QCOMPARE(Valor("SELECT LotVto FROM TblLotes WHERE LotId = 1").toString(), QString("2026-02-28"));

    EjecutarSqlEn(Base(),
                  "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos) "
                  "VALUES (1, 1, ?, 'A', 'B', 'C', ?)",
                  {"0100", "3.10"});
    QCOMPARE(Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), QString("3.10"));
    QCOMPARE(Valor("SELECT SelCod FROM TblSeleccion WHERE SelId = 1").toString(), QString("0100"));

    EjecutarSqlEn(Base(), "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES (?, 'LA PAZ', 'LP')", {2});
    QCOMPARE(Valor("SELECT typeof(DepCod) FROM TblDepartamentos WHERE DepNom = 'LA PAZ'").toString(), QString("text"));
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblDepartamentos WHERE DepCod = ?", {"2"}).toInt(), 1);
  }

  // A new supply row gets the values a selection starts with when the writer
  // leaves them out.
  void seleccionNuevaTomaLosValoresIniciales() {
    EjecutarSqlEn(Base(),
                  "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon) "
                  "VALUES (5, 2, 'X1', 'A', 'B', 'C')");
    const QVariantMap s = Fila("TblSeleccion", "SelId", 5);
    QCOMPARE(s.value("SelCos").toString(), QString("0"));
    QCOMPARE(s.value("SelPor").toInt(), 10);
    QCOMPARE(s.value("SelDis").toInt(), 0);
    QCOMPARE(s.value("SelAct").toInt(), 1);
    QVERIFY(s.value("SelCla").isNull());
  }

  // Keys are the program's own: a repeated key is refused, and the next key
  // after the placeholder is 1, never one numbered by the database.
  void clavesRepetidasSeRechazan() {
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos,
                             EjecutarSqlEn(Base(), "INSERT INTO TblProveedores (ProId, ProNom) VALUES (0, 'OTRO')"));
    QVERIFY_THROWS_EXCEPTION(
        ErrorBaseDatos,
        EjecutarSqlEn(Base(), "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('0', 'X', 'X')"));
    EjecutarSqlEn(Base(),
                  "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES ('A1', 1, 0, 'N', '1')");
    EjecutarSqlEn(Base(),
                  "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES ('A1', 2, 7, 'N', '1')");
    QVERIFY_THROWS_EXCEPTION(
        ErrorBaseDatos,
        EjecutarSqlEn(
            Base(),
            "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES ('A1', 1, 0, 'N', '1')"));
    QCOMPARE(Valor("SELECT MAX(ProId) + 1 FROM TblProveedores").toInt(), 1);
  }

  // One document may carry several lines of the placeholder service (imported
  // codes without a match), so its service lines are not keyed.
  void lineasRepetidasDeServicioCero() {
    EjecutarSqlEn(
        Base(),
        "INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) VALUES (1, 0, 1, 0, 1, '0.00')");
    EjecutarSqlEn(
        Base(),
        "INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) VALUES (1, 0, 1, 0, 2, '0.00')");
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblRelSalPre WHERE SalId = 1").toInt(), 2);
  }
};

REGISTRAR_PRUEBA(PruebaEsquema);
#include "tst_esquema.moc"
