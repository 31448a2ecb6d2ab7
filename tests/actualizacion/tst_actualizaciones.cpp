// The upgrade of an older closed-year file as the consultation and the
// recovery run it: the file of data version 15, 16, 17 or 18 is copied,
// its version's driver runs on the copy, the copy is completed to the
// present layout, checked, compacted and put in the target's place. The
// rows of each fixture and the values expected are written here by hand.

#include <QFile>

#include "ApoyoActualizacion.h"
#include "actualizacion/Actualizaciones.h"
#include "actualizacion/ArchivoActualizado.h"
#include "datos/Conexion.h"
#include "interfaz/FrmOtrPrg.h"

using namespace actualizacion_prueba;
using actualizacion::ActualizarArchivo;
using actualizacion::FallaActualizacion;

namespace {

// Runs the upgrade of `origen` into `destino`; fails the test when it fails.
void Actualizar(const QString& origen, const QString& destino, int version, int anio = 2014) {
  FallaActualizacion falla;
  QVERIFY2(ActualizarArchivo(origen, destino, version, anio, &falla),
           qPrintable(actualizacion::TextoFallaActualizacion(falla)));
}

Pulsos Repetidos(int veces, QPair<int, int> par) {
  Pulsos p;
  for (int i = 0; i < veces; ++i) p << par;
  return p;
}

}  // namespace

class PruebaActualizaciones : public QObject {
  Q_OBJECT
  EntornoActualizacion entorno_;
  int pulsosVistos_ = 0;

  QString Origen(int version, const QStringList& filas = {}) {
    return Archivo(entorno_.Ruta("origen.db"), version, filas);
  }
  // The sample file of the version (apoyo::FilasEjemplo).
  QString Ejemplo(int version) { return Archivo(entorno_.Ruta("origen.db"), version, {}, true); }
  QString Destino() const { return entorno_.Ruta("bdTalvo_2014.db"); }

 private slots:
  void init() {
    entorno_.Iniciar();
    pulsosVistos_ = 0;
    // The live database, which nothing here may touch.
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
  }
  void cleanup() { entorno_.Terminar(); }

  // Every driver ends stamped with data version 1 and the running program,
  // holding every table and column of the layout, after its own pulses; the
  // source is left byte for byte as it was.
  void estampasYPulsos_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<Pulsos>("pulsos");
    QTest::newRow("15") << 15 << Repetidos(18, {1600, 5}) + Pulsos{{400, 30}};
    QTest::newRow("16") << 16 << Repetidos(9, {1600, 10}) + Pulsos{{400, 30}};
    QTest::newRow("17") << 17 << Pulsos{{300, 20}, {500, 10}, {500, 10}, {500, 10},
                                        {500, 10}, {500, 20}, {500, 10}, {400, 30}};
    QTest::newRow("18") << 18 << Pulsos{{300, 20}, {500, 30}, {500, 30}, {500, 10}, {400, 30}};
  }
  void estampasYPulsos() {
    QFETCH(int, version);
    QFETCH(Pulsos, pulsos);
    const QString origen = Origen(version);
    const QByteArray antes = apoyo::LeerArchivo(origen);
    Actualizar(origen, Destino(), version);
    QCOMPARE(Valor(Destino(), "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
    QCOMPARE(Valor(Destino(), "SELECT AdmVSi FROM TblAdministrativos"), Programa());
    QCOMPARE(entorno_.pulsos, pulsos);
    QCOMPARE(apoyo::LeerArchivo(origen), antes);
    // Completed to the layout: the seven columns of the version-18 upgrade
    // and the layout's indexes are there whatever the version.
    QVERIFY(Existe(Destino(), "TblPreguntas", "PtaPer"));
    QVERIFY(Existe(Destino(), "TblPacientes", "PacNac"));
    QCOMPARE(Valor(Destino(), "SELECT count(*) FROM sqlite_master WHERE name = 'IxMovimientoSaldo'"), QString("1"));
    QVERIFY(!QFile::exists(RutaImagenTemporal(Destino())));
  }

  // A file of each older version as that version wrote it, with the rows
  // its migrations reshape: after the upgrade the kept sums exist and equal
  // the ledger, and every lot that has ledger rows is active exactly when
  // its balance is not 0, whatever the file said (lot 1: 10 in, 5 out,
  // marked inactive; lot 2: 8 in, 8 out, marked active); a lot without
  // ledger rows keeps its mark.
  void ejemploDeCadaVersion_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("kits");  // the kits' kept balances: BqsId:SelId:LotId:balance
    QTest::newRow("15") << 15 << "0:1:1:2";
    QTest::newRow("16") << 16 << "1:1:1:2";
    QTest::newRow("17") << 17 << "1:1:1:2";
    QTest::newRow("18") << 18 << "1:1:1:2";
  }
  void ejemploDeCadaVersion() {
    QFETCH(int, version);
    QFETCH(QString, kits);
    const QString origen = Ejemplo(version);
    QVERIFY(!Existe(origen, "TblSaldoKardex"));
    Actualizar(origen, Destino(), version);
    const QString d = Destino();
    QCOMPARE(Valor(d, "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
    QCOMPARE(apoyo::SumasDesacordes(d), QString());
    QCOMPARE(apoyo::LotesDesacordes(d), QString());
    QCOMPARE(Valores(d, "SELECT LotId || ':' || LotAct AS v FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             QString("1:1|2:0|3:1"));
    QCOMPARE(Valores(d, "SELECT LotId || ':' || SkrSdo AS v FROM TblSaldoKardex ORDER BY LotId"), QString("1:5|2:0"));
    QCOMPARE(Valores(d,
                     "SELECT SelId || ':' || KmsMes || ':' || (KmsEnt - KmsSal - KmsNeg) AS v FROM TblKardexMes "
                     "ORDER BY SelId, KmsMes"),
             QString("1:2014-01:10|1:2014-02:-5|2:2014-01:8|2:2014-03:-8"));
    QCOMPARE(Valores(d, "SELECT BqsId || ':' || SelId || ':' || LotId || ':' || SkbSdo AS v FROM TblSaldoKardexBot"),
             kits);
    // The control rows agree: the file's first opening finds nothing to
    // rebuild.
    QCOMPARE(Valores(d,
                     "SELECT KctTab || ':' || KctFil || ':' || KctUlt || ':' || KctSdo AS v FROM TblKardexControl "
                     "ORDER BY KctTab"),
             QString("TblMovimiento:4:4:5|TblMovimientoBot:2:2:2"));
  }

  // Version 18: every question in the period 1 and every patient's six new
  // values (the placeholder patient 0 too).
  void version18() {
    Actualizar(Ejemplo(18), Destino(), 18);
    QCOMPARE(Valores(Destino(), "SELECT PtaPer AS v FROM TblPreguntas"), QString("1|1"));
    QCOMPARE(Valores(Destino(),
                     "SELECT PacCom || ',' || Segip || ',' || CodMuOr || ',' || CodEsOr || ',' || CodEnt "
                     "|| ',' || PacNac AS v FROM TblPacientes ORDER BY PacId"),
             QString("0,0,0,0,0,0|0,0,0,0,0,0|0,0,0,0,0,0"));
  }

  // Version 18 with a table of it empty: the columns are added and no row
  // is written.
  void version18TablaVacia() {
    Actualizar(Origen(18, {"DELETE FROM TblPacientes"}), Destino(), 18);
    QVERIFY(Existe(Destino(), "TblPacientes", "PacNac"));
    QCOMPARE(Valor(Destino(), "SELECT count(*) FROM TblPacientes"), QString("0"));
  }

  // Version 17: the old services list stays for 2013 (with the columns of
  // the layout added) and is replaced by an empty one after it.
  void version17ServiciosPorAnio_data() {
    QTest::addColumn<int>("anio");
    QTest::addColumn<QString>("servicios");
    QTest::newRow("2013") << 2013 << "1";
    QTest::newRow("2014") << 2014 << "0";
  }
  void version17ServiciosPorAnio() {
    QFETCH(int, anio);
    QFETCH(QString, servicios);
    Actualizar(Ejemplo(17), Destino(), 17, anio);
    QCOMPARE(Valor(Destino(), "SELECT count(*) FROM TblPrestaciones"), servicios);
    QVERIFY(Existe(Destino(), "TblPrestaciones", "PreSbs"));
    QVERIFY(!Existe(Destino(), "TblCuadernos"));
  }

  // Version 17: diagnoses under source 0, relations, programmings and
  // selected services under source 1, the period from PgsInt and PgsAno
  // (a Null as an empty text), every facility row with the five settings;
  // the expiries as they were.
  void version17Valores() {
    Actualizar(Ejemplo(17), Destino(), 17);
    QCOMPARE(Valor(Destino(), "SELECT DiaTip || DiaCla || FinId || PrgId FROM TblDiagnosticos WHERE DiaId = 1"),
             QString("1000"));
    QVERIFY(!Existe(Destino(), "TblDiagnosticos", "CuaId"));
    QCOMPARE(Valor(Destino(), "SELECT FinId || PrgId FROM TblRelPreMed"), QString("10"));
    QCOMPARE(Valor(Destino(), "SELECT FinId || PrgId FROM TblRelPreIns"), QString("10"));
    QCOMPARE(Valores(Destino(),
                     "SELECT PgsTip || FinId || PrgId || '/' || PgsPer || '/' || PgsCla || '/' || PgsPro "
                     "AS v FROM TblProgramaciones ORDER BY PgsId"),
             QString("110/3, 2014/7/0|110/4, /8/0"));
    QVERIFY(!Existe(Destino(), "TblProgramaciones", "PgsAno"));
    QCOMPARE(Valor(Destino(), "SELECT FinId || PrgId FROM TblPrestacion WHERE PreId = 1"), QString("10"));
    QCOMPARE(Valor(Destino(), "SELECT ProTip FROM TblProveedores WHERE ProId = 1"), QString("1"));
    QCOMPARE(Valores(Destino(), "SELECT SelSal || SelDis AS v FROM TblSeleccion WHERE SelId > 0"), QString("00|00"));
    QCOMPARE(Valores(Destino(), "SELECT AdmCt1 || AdmCt2 || AdmCt3 || AdmCt4 || AdmCt5 AS v FROM TblAdministrativos"),
             QString("01000|01000"));
    QCOMPARE(Valores(Destino(), "SELECT LotVto AS v FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             QString("2016-02-15|2016-04-10|2016-12-03"));
  }

  // Version 16: one level row, the equivalences update row appended (a
  // file that had one already keeps its own: see the closed years'
  // recovery), every expiry moved to its month's end (February the 28th),
  // the users' and facility's new values.
  void version16() {
    Actualizar(Ejemplo(16), Destino(), 16);
    QCOMPARE(Valores(Destino(), "SELECT NivCod || ',' || NivNom || ',' || NivSgs AS v FROM TblNiveles"),
             QString("0,Sin Nivel,SN"));
    QCOMPARE(Valores(Destino(),
                     "SELECT ActFch || ',' || ActAct AS v FROM TblActualizaciones WHERE ActId = 8 "
                     "ORDER BY rowid"),
             QString("2000-01-01,2012-01-01"));
    QCOMPARE(Valores(Destino(), "SELECT LotVto AS v FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             QString("2016-02-28|2016-04-30|2016-12-31"));
    QCOMPARE(Valor(Destino(), "SELECT UsuVto || UsuDis || UsuSdo || UsuCos FROM TblUsuarios WHERE UsuId = 1"),
             QString("1111"));
    QCOMPARE(Valores(Destino(), "SELECT AdmCpu || AdmRam || AdmWin || AdmCt2 AS v FROM TblAdministrativos"),
             QString("0001|0001"));
    QCOMPARE(Valor(Destino(), "SELECT PacId FROM TblClasificacion WHERE ClaId = 1"), QString("0"));
    QCOMPARE(Valores(Destino(), "SELECT PacCla AS v FROM TblPacientes ORDER BY PacId"), QString("0|0|0"));
    QCOMPARE(Valor(Destino(), "SELECT DiaTip || DiaCla || FinId FROM TblDiagnosticos WHERE DiaId = 1"), QString("100"));
    QCOMPARE(Valores(Destino(),
                     "SELECT NivCod AS v FROM (SELECT NivCod FROM TblMedicamentos UNION ALL "
                     "SELECT NivCod FROM TblInsumos UNION ALL SELECT NivCod FROM TblReactivos UNION ALL "
                     "SELECT NivCod FROM TblPrestaciones)"),
             QString("0|0|0|0"));
  }

  // The rules of the version-15 migrations that turn one value into another.
  void reglasVersion15_data() {
    QTest::addColumn<QString>("apellidos");
    QTest::addColumn<QString>("paterno");
    QTest::addColumn<QString>("materno");
    QTest::newRow("dos") << "ROJAS VACA"
                         << "ROJAS"
                         << "VACA";
    QTest::newRow("compuesto") << "DE LA CRUZ"
                               << "DE"
                               << "LA CRUZ";
    QTest::newRow("uno") << "ROJAS"
                         << "ROJAS"
                         << "0";
    QTest::newRow("blanco delante") << " ROJAS VACA"
                                    << ""
                                    << "ROJAS VACA";
    QTest::newRow("blanco al final") << "ROJAS "
                                     << "ROJAS"
                                     << "0";
  }
  void reglasVersion15() {
    QFETCH(QString, apellidos);
    QFETCH(QString, paterno);
    QFETCH(QString, materno);
    const auto [p, m] = actualizacion::SepararApellidos(apellidos);
    QCOMPARE(p, paterno);
    QCOMPARE(m, materno);
  }
  void sedesYCostos() {
    QCOMPARE(actualizacion::DepartamentoDeSede(4), QString("1"));
    QCOMPARE(actualizacion::DepartamentoDeSede(0), QString("0"));
    QCOMPARE(actualizacion::DepartamentoDeSede(12), QString("0"));
    QCOMPARE(actualizacion::DepartamentoDeSede(9), QString("5"));
    QCOMPARE(actualizacion::DepartamentoDeSede(QVariant()), QString("0"));
    QCOMPARE(actualizacion::FormatoCosto("5"), QString("5.00"));
    QCOMPARE(actualizacion::FormatoCosto("12.5"), QString("12.50"));
    // Written on a machine with a decimal comma: the shared cost reading.
    QCOMPARE(actualizacion::FormatoCosto("10,50"), QString("10.50"));
    QCOMPARE(actualizacion::FormatoCosto(2.675), QString("2.68"));
    QCOMPARE(actualizacion::FormatoCosto(QVariant()), QString("0.00"));
  }

  // Version 15, the sample file: a row of each kind the migrations read.
  void version15() {
    Actualizar(Ejemplo(15), Destino(), 15);
    const QString d = Destino();
    QCOMPARE(Valor(d, "SELECT DepCod || ',' || AdmCt1 || AdmCt2 || AdmCt3 || AdmCt4 || AdmCt5 FROM TblAdministrativos"),
             QString("0,01000"));
    QVERIFY(QDateTime::fromString(Valor(d, "SELECT AdmHra FROM TblAdministrativos"), "yyyy-MM-dd HH:mm:ss").isValid());
    QCOMPARE(Valor(d, "SELECT ResApe || '/' || ResApm || '/' || DepCod FROM TblResponsables WHERE ResId = 1"),
             QString("ROJAS/VACA/1"));
    QCOMPARE(Valor(d,
                   "SELECT PsrApe || '/' || PsrApm || '/' || DepCod || PsrSts || PsrAct FROM TblPrescriptores "
                   "WHERE PsrId = 1"),
             QString("DE/LA CRUZ/001"));
    QCOMPARE(Valor(d, "SELECT DsrApe || '/' || DsrApm || '/' || DepCod FROM TblDispensadores WHERE DsrId = 1"),
             QString("PAZ/0/0"));
    QCOMPARE(Valor(d, "SELECT RepIde || RepCel || DepCod FROM TblRepresentantes WHERE RepId = 1"), QString("005"));
    QVERIFY(!Existe(d, "TblRepresentantes", "RepTel"));
    QCOMPARE(Valor(d, "SELECT UsuDsr || '/' || UsuBus FROM TblUsuarios WHERE UsuId = 1"), QString("1/1"));
    QCOMPARE(Valores(d,
                     "SELECT PacApe || '/' || PacApm || '/' || DepCod || '/' || PacReg AS v FROM TblPacientes "
                     "WHERE PacId > 0 ORDER BY PacId"),
             QString("ROJAS/VACA/1/2014-03-05|/SOLIZ/3/2014-04-04"));
    QCOMPARE(Valor(d, "SELECT PacReg FROM TblPacientes WHERE PacId = 0"), QString("2008-01-01"));
    // R/R of kinds 1 and 2 numbered together by ascending key, kinds 0 and
    // 8 given 0, kind 3 numbered on its own; attention dates from SalFch.
    QCOMPARE(Valores(d,
                     "SELECT SalId || ':' || SalRre || '-' || SalNro AS v FROM TblSalidas WHERE SalId > 0 "
                     "ORDER BY SalId"),
             QString("1:1-1|3:1-2|4:5-1|5:0-0|6:0-0|7:1-3|8:5-2"));
    QCOMPARE(Valor(d, "SELECT SalAte || SalAlt FROM TblSalidas WHERE SalId = 7"), QString("2014-07-012014-07-01"));
    QCOMPARE(Valores(d,
                     "SELECT GesNro || ':' || GesAct || ',' || GesMee || ',' || GesRen || ',' || GesRes AS v "
                     "FROM TblGestion ORDER BY GesId"),
             QString("2013:0,4,5,6|2014:1,10,11,12"));
    QVERIFY(!Existe(d, "TblGestion", "GesSts"));
    QCOMPARE(Valores(d, "SELECT PrgId || ':' || PrgTip || PrgAct AS v FROM TblProgramas ORDER BY PrgId"),
             QString("0:00|3:11"));
    // The services' costs as every cost is read: "10,50" is 10.50.
    QCOMPARE(Valores(d, "SELECT RelCos AS v FROM TblRelSalPre ORDER BY SalId"), QString("10.50|12.50|5.00"));
    QCOMPARE(Valores(d, "SELECT SelAct AS v FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId"), QString("1|0"));
    QCOMPARE(Valor(d, "SELECT ProCor FROM TblProveedores WHERE ProId = 1"), QString("prov@correo"));
    QCOMPARE(Valor(d, "SELECT RecCor FROM TblReceptores WHERE RecId = 1"), QString("rec@correo"));
    QCOMPARE(Valores(d, "SELECT PgsPer || '/' || PgsCla AS v FROM TblProgramaciones ORDER BY PgsId"),
             QString("3, 2014/7|4, /8"));
    QCOMPARE(Valores(d, "SELECT LotVto AS v FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             QString("2016-02-28|2016-04-30|2016-12-31"));
    // The kits' ledger under kit 0: the old file kept no kit there.
    QCOMPARE(Valores(d, "SELECT BqsId AS v FROM TblMovimientoBot"), QString("0|0"));
    // The tables created and seeded, the old ones gone.
    QCOMPARE(Valor(d, "SELECT NivCod || NivNom FROM TblNiveles"), QString("0Sin Nivel"));
    QCOMPARE(Valor(d, "SELECT DepCod || DepNom FROM TblDepartamentos"), QString("0OTRO"));
    QCOMPARE(Valor(d, "SELECT PrfId || PrfNom FROM TblProfesiones"), QString("0OTRO"));
    QCOMPARE(Valores(d, "SELECT ActId AS v FROM TblActualizaciones ORDER BY ActId"), QString("1|2|3|4|6|7|8"));
    QCOMPARE(Valor(d, "SELECT ActFch || ActAct FROM TblActualizaciones WHERE ActId = 4"),
             QString("2009-10-012010-01-01"));
    for (const char* t : {"TblCotizaciones", "TblCotizacion", "TblClasificacion"}) {
      QCOMPARE(Valor(d, QStringLiteral("SELECT count(*) FROM %1").arg(t)), QString("0"));
    }
    QVERIFY(Existe(d, "TblClasificacion", "PacId"));
    QVERIFY(!Existe(d, "TblSedes"));
    QVERIFY(!Existe(d, "TblAccesos"));
    QVERIFY(!Existe(d, "TblPrestaciones", "PreOtr"));
  }

  // A failure at any group of statements of a driver, or at any file step,
  // leaves source and target as they were, names what failed and leaves no
  // scratch file.
  void fallaEnCadaGrupo_data() {
    QTest::addColumn<int>("version");
    for (int v : {15, 16, 17, 18}) QTest::newRow(qPrintable(QString::number(v))) << v;
  }
  void fallaEnCadaGrupo() {
    QFETCH(int, version);
    const QString origen =
        Origen(version, {"INSERT INTO TblPacientes (PacId, PacNom, PacApe) VALUES (1, 'ANA', 'A B')"});
    const QByteArray antes = apoyo::LeerArchivo(origen);
    apoyo::EscribirArchivo(Destino(), "destino anterior");
    QStringList grupos;
    actualizacion::FijarFallaGrupo([&](const QString& g) {
      grupos << g;
      return false;
    });
    {
      FallaActualizacion falla;
      QVERIFY(ActualizarArchivo(origen, entorno_.Ruta("prueba.db"), version, 2014, &falla));
    }
    QVERIFY(grupos.size() >= 4);
    for (const QString& grupo : grupos) {
      actualizacion::FijarFallaGrupo([grupo](const QString& g) { return g == grupo; });
      FallaActualizacion falla;
      QVERIFY2(!ActualizarArchivo(origen, Destino(), version, 2014, &falla), qPrintable(grupo));
      QCOMPARE(falla.paso, "la actualización de " + grupo);
      QVERIFY(actualizacion::TextoFallaActualizacion(falla).contains(grupo));
      QCOMPARE(apoyo::LeerArchivo(origen), antes);
      QCOMPARE(apoyo::LeerArchivo(Destino()), QByteArray("destino anterior"));
      QVERIFY(!QFile::exists(RutaImagenTemporal(Destino())));
    }
    actualizacion::FijarFallaGrupo({});
    for (PasoArchivo paso : {PasoArchivo::Prueba, PasoArchivo::Compactacion, PasoArchivo::Renombre}) {
      FijarFallaPaso([paso](PasoArchivo p, const QString&) { return p == paso; });
      FallaActualizacion falla;
      QVERIFY(!ActualizarArchivo(origen, Destino(), version, 2014, &falla));
      QCOMPARE(falla.paso, NombrePaso(paso));
      QCOMPARE(apoyo::LeerArchivo(origen), antes);
      QCOMPARE(apoyo::LeerArchivo(Destino()), QByteArray("destino anterior"));
      QVERIFY(!QFile::exists(RutaImagenTemporal(Destino())));
    }
  }

  // Failures of the file itself, the step named and what failed in words
  // the user can pass on: a trigger of its own (the gate of files from
  // outside refuses it before anything is copied: the upgrade would fire
  // it), a column that already exists, a column a migration writes and the
  // file lacks, a ledger the lots' states are read from missing.
  void fallasDelArchivo_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("paso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("disparador") << 18
                                << "CREATE TRIGGER Negar BEFORE UPDATE ON TblPacientes BEGIN "
                                   "SELECT RAISE(ABORT, 'no'); END"
                                << "la comprobación del archivo"
                                << "disparadores";
    QTest::newRow("columna existente") << 18 << "ALTER TABLE TblPreguntas ADD COLUMN PtaPer INTEGER"
                                       << "la actualización de las columnas nuevas de preguntas y pacientes"
                                       << "El archivo ya tiene la columna PtaPer de la tabla TblPreguntas.";
    QTest::newRow("columna faltante") << 16 << "ALTER TABLE TblDiagnosticos DROP COLUMN DiaCla"
                                      << "la actualización de los diagnósticos"
                                      << "Falta la columna DiaCla de la tabla TblDiagnosticos en el archivo.";
    QTest::newRow("kardex faltante") << 15 << "DROP TABLE TblMovimiento"
                                     << "la actualización de los lotes, los costos de servicios y las versiones "
                                        "del archivo"
                                     << "Falta la tabla TblMovimiento en el archivo.";
    QTest::newRow("columna del kardex faltante")
        << 16 << "ALTER TABLE TblMovimientoBot DROP COLUMN BqsId"
        << "la actualización de los lotes y las versiones del archivo"
        << "Falta la columna BqsId de la tabla TblMovimientoBot en el archivo.";
  }
  void fallasDelArchivo() {
    QFETCH(int, version);
    QFETCH(QString, sentencia);
    QFETCH(QString, paso);
    QFETCH(QString, motivo);
    const QString origen = Origen(version, {"INSERT INTO TblPacientes (PacId, PacNom) VALUES (1, 'ANA')", sentencia});
    const QByteArray antes = apoyo::LeerArchivo(origen);
    FallaActualizacion falla;
    QVERIFY(!ActualizarArchivo(origen, Destino(), version, 2014, &falla));
    QCOMPARE(falla.paso, paso);
    QVERIFY2(falla.motivo.contains(motivo), qPrintable(falla.motivo));
    QCOMPARE(actualizacion::TextoFallaActualizacion(falla), "El archivo no se pudo actualizar: falló " + paso + ".\r" +
                                                                falla.motivo + "\rEl archivo quedó como estaba.");
    QCOMPARE(apoyo::LeerArchivo(origen), antes);
    QVERIFY(!QFile::exists(Destino()));
    QCOMPARE(VersionDatos, 1);
  }

  // A pulse lets the event loop run: when something opened another file on
  // the shared connection meanwhile (the live database here), the upgrade
  // stops before it writes there.
  void conexionCambiadaEnUnPulso() {
    const QString origen = Origen(18);
    const QByteArray antes = apoyo::LeerArchivo(origen);
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    actualizacion::FijarPulso([this](int, int) {
      if (++pulsosVistos_ == 2) QVERIFY(AbrirBaseLocal());
    });
    FallaActualizacion falla;
    QVERIFY(!ActualizarArchivo(origen, Destino(), 18, 2014, &falla));
    QCOMPARE(falla.paso, QString("la actualización de los periodos de las preguntas"));
    QCOMPARE(apoyo::LeerArchivo(origen), antes);
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
    QVERIFY(!QFile::exists(Destino()));
  }

  // With the real progress window: its pulses end by themselves, and it is
  // closed at the end of a run, also of one stopped half-way.
  void ventanaDeProgreso() {
    actualizacion::FijarPulso({});
    const QString origen = Origen(18);
    Actualizar(origen, Destino(), 18);
    QVERIFY(!FrmOtrPrg::Instancia().isVisible());
    actualizacion::FijarFallaGrupo([](const QString& g) { return g == "los datos nuevos de los pacientes"; });
    FallaActualizacion falla;
    QVERIFY(!ActualizarArchivo(origen, entorno_.Ruta("otro.db"), 18, 2014, &falla));
    QVERIFY(!FrmOtrPrg::Instancia().isVisible());
  }

  // An SQLite file upgraded in place: the target is the source itself.
  void enSuLugar() {
    const QString origen = Origen(18);
    Actualizar(origen, origen, 18);
    QCOMPARE(Valor(origen, "SELECT AdmVer FROM TblAdministrativos"), QString("1"));
  }

  // A Jet file goes through the same pipeline and is refused: it is no file
  // of the system. The fixture keeps its bytes and nothing is left.
  void jetNoValido() {
    const QString jet = apoyo::CarpetaFixturesJet() + "/V2003-test.mdb";
    const QByteArray antes = apoyo::LeerArchivo(jet);
    FallaActualizacion falla;
    QVERIFY(!ActualizarArchivo(jet, Destino(), 1, 2014, &falla));
    QCOMPARE(apoyo::LeerArchivo(jet), antes);
    QVERIFY(!QFile::exists(Destino()));
    QVERIFY(!QFile::exists(RutaImagenTemporal(Destino())));
  }
};

REGISTRAR_PRUEBA(PruebaActualizaciones);
#include "tst_actualizaciones.moc"
