// A backup of an older installation brought into the present layout (the
// way a Jet backup is restored, here from an SQLite file of the same loose
// shape a Jet file is read into): the rows of each table of the layout that
// the source has, column by name whatever their case or order; the layout's
// own rows of the tables the source lacks; the layout's keys, checks and
// indexes kept; a row the layout refuses stops everything, naming table and
// row. Then the restore of such a backup over the live database, and of
// SQLite backups whose tables are not written as the layout writes them:
// what goes live is the program's own layout, and the program's own writes
// work there.

#include <QFile>
#include <sqlite3.h>

#include "ApoyoAdministracion.h"
#include "actualizacion/ArchivoActualizado.h"
#include "administracion/BackUpSistema.h"
#include "apoyo/GeneradorVersiones.h"
#include "apoyo/PaginasSqlite.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ConexionRetenida.h"
#include "datos/ImagenBase.h"
#include "datos/TrasplanteFilas.h"
#include "plataforma/TextosError.h"

using namespace administracion_prueba;
using apoyo::EjecutarEnArchivo;
using apoyo::LeerArchivo;
using apoyo::ValorArchivo;

namespace {

// Tables without keys, checks or indexes, names in other cases and orders,
// a column the layout does not know and a table it does not have.
// `antes` runs first (an encoding for the new file), `mas` after.
void CrearOrigen(const QString& ruta, const QStringList& mas = {}, const QStringList& antes = {}) {
  EjecutarEnArchivo(ruta, antes + QStringList{
                              "CREATE TABLE TblAdministrativos (admver INTEGER, AdmXyz TEXT, admcod TEXT)",
                              "INSERT INTO TblAdministrativos VALUES (19, 'x', '777')",
                              "CREATE TABLE tblmovimientobot (MvbSal INTEGER, MVBID INTEGER)",
                              "INSERT INTO tblmovimientobot VALUES (4, 1), (6, 2)",
                              "CREATE TABLE TblGestion (GesId INTEGER, GesNro INTEGER)",
                              "INSERT INTO TblGestion VALUES (1, 2010), (2, 2011)",
                              "CREATE TABLE TblSinUso (Dato TEXT)",
                              "INSERT INTO TblSinUso VALUES ('nada')",
                          } + mas);
}

// Every table, index and trigger of a file, as its schema writes them.
QString Esquema(const QString& ruta) {
  return ValorArchivo(ruta,
                      "SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), ';') FROM "
                      "(SELECT * FROM sqlite_master ORDER BY type, name)");
}

// TblDistribuciones as an earlier build of the program wrote it, before the
// document's revision, date and note were required.
const char* const kDistribucionesAnterior =
    "CREATE TABLE TblDistribuciones (\n  DisId INTEGER PRIMARY KEY,\n  FinId INTEGER,\n  PrgId INTEGER,\n"
    "  BqsId INTEGER,\n  RepId INTEGER,\n  DisRev TEXT,\n  DisFch TEXT,\n  DisObs TEXT\n)";

}  // namespace

class PruebaTrasplanteFilas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    LiberarConexion();
    entorno_.Terminar();
  }

  void copiaPorNombre() {
    const QString origen = entorno_.Ruta("antiguo.db");
    const QString destino = entorno_.Ruta("nuevo.db");
    const QString modelo = entorno_.Ruta("modelo.db");
    CrearOrigen(origen);
    QVERIFY(CrearBaseLocal(modelo));
    FallaArchivo falla;
    QVERIFY2(TrasplantarFilas(origen, destino, &falla), qPrintable(falla.motivo));
    QCOMPARE(ValorArchivo(destino,
                          "SELECT AdmCod || '/' || AdmVer || '/' || ifnull(AdmVSi, 'nulo') "
                          "FROM TblAdministrativos"),
             QString("777/19/nulo"));
    QCOMPARE(ValorArchivo(destino, "SELECT count(*) FROM TblAdministrativos"), QString("1"));
    QCOMPARE(ValorArchivo(destino, "SELECT group_concat(MvbId || ':' || MvbSal) FROM TblMovimientoBot"),
             QString("1:4,2:6"));
    QCOMPARE(ValorArchivo(destino, "SELECT group_concat(GesNro) FROM TblGestion"), QString("2010,2011"));
    // What the source lacks: the layout's own rows.
    QCOMPARE(ValorArchivo(destino, "SELECT count(*) FROM TblFinanciamiento"),
             ValorArchivo(modelo, "SELECT count(*) FROM TblFinanciamiento"));
    QCOMPARE(ValorArchivo(destino, "SELECT count(*) FROM TblUsuarios WHERE UsuId = 0"), QString("1"));
    // The layout's tables, keys and indexes, nothing of the source's own.
    const QString esquema =
        "SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), ';') FROM "
        "(SELECT * FROM sqlite_master ORDER BY type, name)";
    QCOMPARE(ValorArchivo(destino, esquema), ValorArchivo(modelo, esquema));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // A repeated key and a value out of its check: the table and the row are
  // named, nothing is left at the destination.
  void filaRechazada_data() {
    QTest::addColumn<QStringList>("mas");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("clave repetida") << QStringList{"INSERT INTO TblGestion VALUES (2, 2012)"}
                                    << "La tabla TblGestion no admite la fila 3 del Back Up (GesId 2).";
    QTest::newRow("fuera de su regla")
        << QStringList{"CREATE TABLE TblEstablecimientos (EstCod TEXT, EstNom TEXT)",
                       "INSERT INTO TblEstablecimientos VALUES ('100', 'BUENO'), ('123456789012345678901', 'LARGO')"}
        << "La tabla TblEstablecimientos no admite la fila 2 del Back Up (EstCod 123456789012345678901).";
  }
  void filaRechazada() {
    QFETCH(QStringList, mas);
    QFETCH(QString, inicio);
    const QString origen = entorno_.Ruta("antiguo.db");
    const QString destino = entorno_.Ruta("nuevo.db");
    CrearOrigen(origen, mas);
    FallaArchivo falla;
    QVERIFY(!TrasplantarFilas(origen, destino, &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Copia));
    QVERIFY2(falla.motivo.startsWith(inicio), qPrintable(falla.motivo));
    QVERIFY(!QFile::exists(destino));
  }

  // A backup read from a Jet file restores through the layout: the live
  // database ends with the backup's rows in the present layout, stamped with
  // data version 1; a refused row leaves the live database as it was.
  void restauraDesdeLaCopiaLeida() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    const QString leida = entorno_.Ruta("leida.db");
    CrearOrigen(leida);
    Respaldo respaldo;
    respaldo.ruta = entorno_.Ruta("antiguo.tlv");
    respaldo.recibido = std::make_shared<ArchivoRecibido>(respaldo.ruta, leida, true);
    respaldo.version = 19;
    const QString seguridad = CarpetaSeguridad() + "/antes_bdSeg.tlv";
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    FallaArchivo falla;
    QVERIFY2(RestaurarRespaldo(respaldo, 1, "2.0.0", seguridad, &falla), qPrintable(falla.motivo));
    QCOMPARE(ValorArchivo(RutaBaseLocal(), "SELECT AdmCod || '/' || AdmVer || '/' || AdmVSi FROM TblAdministrativos"),
             QString("777/1/1.1.1"));
    QCOMPARE(ValorArchivo(RutaBaseLocal(), "SELECT count(*) FROM TblMovimientoBot"), QString("2"));
    QCOMPARE(LeerArchivo(seguridad), viva);

    EjecutarEnArchivo(leida, {"INSERT INTO TblGestion VALUES (1, 2013)"});
    const QByteArray restaurada = LeerArchivo(RutaBaseLocal());
    QVERIFY(!RestaurarRespaldo(respaldo, 1, "2.0.0", QString(), &falla));
    QVERIFY2(falla.motivo.startsWith("La tabla TblGestion no admite la fila 3 del Back Up (GesId 1)."),
             qPrintable(QString::number(int(falla.paso)) + ": " + falla.motivo));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), restaurada);
    QVERIFY(!QFile::exists(RutaImagenTemporal(RutaBaseLocal())));
  }

  // A read that fails in the middle of the copy row by row (a source in
  // UTF-16, which SQLite attaches to no file of the program's encoding,
  // whose 4,000 ledger rows fill many pages, one of them damaged half-way,
  // as a failing disk leaves it): the restore fails saying the file is
  // damaged, the live database as it was, rather than ending with the rows
  // read before the damage as if they were all.
  void lecturaFallidaEnLaCopia() {
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    const QString leida = entorno_.Ruta("leida.db");
    CrearOrigen(leida,
                {"CREATE TABLE TblMovimiento (MovId INTEGER, SelId INTEGER, MovEnt INTEGER, MovFch TEXT)",
                 "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 4000) "
                 "INSERT INTO TblMovimiento SELECT i, 1, 1, '2024-04-01' FROM c"},
                {"PRAGMA encoding = 'UTF-16le'"});
    QCOMPARE(ValorArchivo(leida, "PRAGMA encoding"), QString("UTF-16le"));
    const QList<int> paginas = apoyo::PaginasDeTabla(leida, "TblMovimiento");
    QVERIFY(paginas.size() > 8);
    QVERIFY(apoyo::DanarPagina(leida, "TblMovimiento", int(paginas.size()) / 2));
    Respaldo respaldo;
    respaldo.ruta = entorno_.Ruta("antiguo.tlv");
    respaldo.recibido = std::make_shared<ArchivoRecibido>(respaldo.ruta, leida, true);
    respaldo.version = 19;
    const QByteArray viva = LeerArchivo(RutaBaseLocal());
    FallaArchivo falla;
    QVERIFY(!RestaurarRespaldo(respaldo, 1, "2.0.0", QString(), &falla));
    QCOMPARE(int(falla.paso), int(PasoArchivo::Copia));
    QCOMPARE(falla.motivo, plataforma::TextoErrorSqlite(SQLITE_CORRUPT));
    QCOMPARE(LeerArchivo(RutaBaseLocal()), viva);
    QVERIFY(!QFile::exists(RutaImagenTemporal(RutaBaseLocal())));
  }

  // SQLite backups whose tables are not the layout's in what the program's
  // writes meet: a column of more whose default calls a function the program
  // does not know, a column of more that must hold a value and has no
  // default, a collation the program does not know on a column without an
  // index (none of which the check of the file sees: no row breaks them).
  // And files the program itself wrote with other table clauses: a backup
  // of an earlier build (a distribution's note could then be Null) and the
  // closed years its own upgrade wrote from each older version (tables
  // without keys). Each is restored with its rows in the layout, and the
  // program's own writes work there: a ledger row, a user, an observation
  // found by its text.
  void restauraEnElDiseno_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("rechazo");  // empty: restored
    QTest::newRow("valor por omisión de una función desconocida") << "omision" << "";
    QTest::newRow("columna obligatoria sin valor por omisión") << "obligatoria" << "";
    QTest::newRow("intercalación desconocida sin índice") << "intercalacion" << "";
    QTest::newRow("Back Up de una versión anterior del programa") << "anterior" << "";
    // The layout's one UNIQUE index missing: made at the first opening
    // when no two rows share its key, refused before any question when two
    // do (the index could never be made, and the second row never read).
    QTest::newRow("índice único ausente") << "unico"
                                          << "";
    // A backup whose texts are kept in UTF-16 (SQLite attaches no such file
    // to one of the program's encoding, nor the prescription store to it
    // once live), with an index of its own or not: brought into the layout
    // in the program's encoding, every text as it was.
    QTest::newRow("UTF-16le con un índice de más") << "UTF-16le indice"
                                                   << "";
    QTest::newRow("UTF-16be") << "UTF-16be"
                              << "";
    QTest::newRow("índice único ausente, con dos filas de la misma clave")
        << "unico repetido"
        << "El archivo respaldo.tlv no es válido: la tabla TblCobertura tiene más de una fila con FinId 1 y PrgId 0, y "
           "el Sistema TALVO admite solo una.";
    for (int version = 15; version <= 18; ++version) {
      QTest::addRow("gestión cerrada de la versión %d que actualizó el programa", version)
          << QString("actualizada %1").arg(version) << "";
    }
  }
  void restauraEnElDiseno() {
    QFETCH(QString, caso);
    QFETCH(QString, rechazo);
    VersionDatos = 1;
    CodigoEstablecimiento = "123456";
    QVERIFY(AbrirBaseLocal());
    Establecimiento("123456");
    Usuario(1, "ANA");
    InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "RESPALDO"}});
    LiberarConexion();
    const QString modelo = entorno_.Ruta("modelo.db");
    QVERIFY(CrearBaseLocal(modelo));
    QString archivo = entorno_.Ruta("respaldo.tlv");
    const QString cambiar = "UPDATE sqlite_master SET sql = replace(sql, '%1', '%2') WHERE name = '%3'";
    if (caso == "omision") {
      CrearRespaldo(archivo, {"PRAGMA writable_schema = ON",
                              cambiar.arg("UsuId INTEGER", "UsuId INTEGER, MovXyz TEXT DEFAULT (nada())",
                                          "TblMovimiento")});
    }
    if (caso == "obligatoria") {
      CrearRespaldo(archivo, {"ALTER TABLE TblUsuarios ADD COLUMN UsuXyz INTEGER NOT NULL DEFAULT 0",
                              "UPDATE TblUsuarios SET UsuXyz = 0", "PRAGMA writable_schema = ON",
                              cambiar.arg("UsuXyz INTEGER NOT NULL DEFAULT 0", "UsuXyz INTEGER NOT NULL",
                                          "TblUsuarios")});
    }
    if (caso == "intercalacion") {
      CrearRespaldo(archivo, {"PRAGMA writable_schema = ON",
                              cambiar.arg("ObsTxt TEXT", "ObsTxt TEXT COLLATE nada", "TblObservaciones")});
    }
    if (caso == "anterior") {
      CrearRespaldo(archivo, {"PRAGMA writable_schema = ON",
                              QString("UPDATE sqlite_master SET sql = '%1' WHERE name = 'TblDistribuciones'")
                                  .arg(kDistribucionesAnterior)});
      EjecutarEnArchivo(archivo, {"INSERT INTO TblDistribuciones (DisId, FinId, PrgId, BqsId, RepId, DisRev, DisFch) "
                                  "VALUES (5, 1, 0, 1, 1, 'R1', '2024-03-01')"});
      QCOMPARE(ValorArchivo(archivo, "SELECT ifnull(DisObs, 'nulo') FROM TblDistribuciones WHERE DisId = 5"),
               QString("nulo"));
    }
    if (caso.startsWith("unico")) {
      CrearRespaldo(archivo, {"DROP INDEX IdxCoberturaFuentePrograma",
                              caso.endsWith("repetido")
                                  ? "INSERT INTO TblCobertura (FinId, PrgId, CobNro) VALUES (1, 0, 5), (2, 0, 5), "
                                    "(1, 0, 6), (3, 0, NULL), (NULL, 0, 1), (NULL, 0, 2)"
                                  : "INSERT INTO TblCobertura (FinId, PrgId, CobNro) VALUES (1, 0, 5), (2, 0, 5), "
                                    "(NULL, 0, 1), (NULL, 0, 2)"});
    }
    if (caso.startsWith("UTF-16")) {
      EjecutarEnArchivo(archivo, QStringList{"PRAGMA encoding = '" + caso.section(' ', 0, 0) + "'"} +
                                     SentenciasGuion(GuionBaseLocal()) +
                                     QStringList{"UPDATE TblAdministrativos SET AdmCod = '123456'",
                                                 "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (1, 'RESPALDO'), "
                                                 "(2, 'ÑANDÚ 𝄞')"});
      if (caso.endsWith("indice")) EjecutarEnArchivo(archivo, {"CREATE INDEX IxPropio ON TblObservaciones (ObsTxt)"});
      QCOMPARE(ValorArchivo(archivo, "PRAGMA encoding"), caso.section(' ', 0, 0));
    }
    if (caso.startsWith("actualizada")) {
      const int version = caso.section(' ', 1).toInt();
      const QString antiguo = entorno_.Ruta("antiguo.db");
      QString error;
      QVERIFY2(apoyo::CrearArchivoVersion(antiguo, version, &error, true), qPrintable(error));
      archivo = entorno_.Ruta("bdTalvo_2014.db");
      actualizacion::FallaActualizacion falla;
      QVERIFY2(actualizacion::ActualizarArchivo(antiguo, archivo, version, 2014, &falla),
               qPrintable(actualizacion::TextoFallaActualizacion(falla)));
    }
    QVERIFY(Esquema(archivo) != Esquema(modelo) || caso.startsWith("UTF-16"));
    Respaldo respaldo;
    const EstadoRespaldo estado = LeerRespaldo(archivo, 1, &respaldo);
    if (!rechazo.isEmpty()) {
      QCOMPARE(estado, EstadoRespaldo::NoValido);
      QVERIFY2(respaldo.rechazo.texto.startsWith(rechazo), qPrintable(respaldo.rechazo.texto));
      return;
    }
    QVERIFY2(estado == EstadoRespaldo::Aceptado, qPrintable(respaldo.rechazo.texto));
    FallaArchivo falla;
    QVERIFY2(RestaurarRespaldo(respaldo, 1, "2.0.0", QString(), &falla), qPrintable(falla.motivo));
    // The restore ended as the window ends it, and the restored file opened
    // as the program's next run opens it.
    OlvidarBaseAnterior();
    OlvidarAperturas();
    QVERIFY(AbrirBaseLocal());
    try {
      InsertarFila("TblMovimiento",
                   {{"MovId", 900}, {"MvsId", 1}, {"SelId", 1}, {"MovEnt", 3}, {"MovFch", "2024-06-01"}});
      InsertarFila("TblUsuarios", {{"UsuId", 900}, {"UsuNom", "NUEVO"}});
      EjecutarSql("UPDATE TblObservaciones SET ObsTxt = 'OTRA' WHERE ObsTxt = ?", {"RESPALDO"});
    } catch (const ErrorBaseDatos& e) {
      QFAIL(qPrintable(e.DetalleTecnico()));
    }
    LiberarConexion();
    QCOMPARE(Esquema(RutaBaseLocal()), Esquema(modelo));
    if (caso == "anterior") {
      QCOMPARE(ValorArchivo(RutaBaseLocal(), "SELECT DisObs FROM TblDistribuciones WHERE DisId = 5"), QString("0"));
    }
    if (caso.startsWith("UTF-16")) {
      QCOMPARE(ValorArchivo(RutaBaseLocal(), "PRAGMA encoding"), QString("UTF-8"));
      QCOMPARE(ValorArchivo(RutaBaseLocal(), "SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 2"),
               QString("ÑANDÚ 𝄞"));
      QVERIFY(AbrirBaseLocal());
      QVERIFY(AdjuntarBasePrescripcion("soaps"));
      SepararBase("soaps");
      LiberarConexion();
    }
  }
};

REGISTRAR_PRUEBA(PruebaTrasplanteFilas);

#include "tst_trasplante_filas.moc"
