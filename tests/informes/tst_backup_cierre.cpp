// The file work of the backup taken before the December report closes the
// year: a live database without free pages is copied as it is (nothing to
// gain by compacting it), one with free pages is compacted first, and a
// damaged one is copied nowhere, the file chosen before staying as it was;
// changes left unfinished beside the live file are settled before anything
// is copied.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "informes/CierreAnio.h"

class PruebaBackUpCierre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  QString Seguridad() const { return CarpetaSeguridad() + "/cierre.tlv"; }
  QString Elegido() const { return entorno_.Ruta("AntesCerrar.tlv"); }

  // A few ledger rows, so the file is more than its empty layout.
  static void Libro() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) "
        "VALUES (1, 5, 1, 0, 7, 40, '2025-12-01'), (2, 5, 1, 0, 7, 15, '2025-12-02')");
    LiberarConexion();
  }

  static qint64 PaginasLibres(const QString& ruta) {
    return apoyo::ValorArchivo(ruta, "PRAGMA freelist_count").toLongLong();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    Libro();
  }
  void cleanup() { entorno_.Terminar(); }

  // No free pages: the live file is not rewritten, and both copies hold it
  // byte for byte.
  void sinPaginasLibresSeCopiaTalCual() {
    QCOMPARE(PaginasLibres(RutaBaseLocal()), qint64(0));
    QVERIFY(!NecesitaCompactacion(RutaBaseLocal()));
    const QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    QString porque;
    QCOMPARE(EscribirBackUpCierre(Seguridad(), Elegido(), &porque), QString());
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), viva);
    QCOMPARE(apoyo::LeerArchivo(Seguridad()), viva);
    QCOMPARE(apoyo::LeerArchivo(Elegido()), viva);
  }

  // Free pages: compacted first, and the copies are of the compacted file.
  void conPaginasLibresSeCompacta() {
    apoyo::EjecutarEnArchivo(RutaBaseLocal(),
                             {"CREATE TABLE Relleno (Datos BLOB)",
                              "INSERT INTO Relleno WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                              "WHERE i < 200) SELECT randomblob(4000) FROM c",
                              "DROP TABLE Relleno"});
    QVERIFY(PaginasLibres(RutaBaseLocal()) > 0);
    const qint64 antes = QFile(RutaBaseLocal()).size();
    QString porque;
    QCOMPARE(EscribirBackUpCierre(Seguridad(), Elegido(), &porque), QString());
    QVERIFY(QFile(RutaBaseLocal()).size() < antes);
    QCOMPARE(PaginasLibres(RutaBaseLocal()), qint64(0));
    QCOMPARE(apoyo::LeerArchivo(Elegido()), apoyo::LeerArchivo(RutaBaseLocal()));
    QCOMPARE(apoyo::ValorArchivo(Elegido(), "SELECT SUM(MovEnt) FROM TblMovimiento"), QString("55"));
  }

  // A damaged live database: the check of its copies finds it, nothing is
  // put in place (the backup chosen earlier stays) and the damage waits for
  // the restore questions.
  void baseDanadaNoSeCopia() {
    QByteArray viva = apoyo::LeerArchivo(RutaBaseLocal());
    viva.chop(4096);
    apoyo::EscribirArchivo(RutaBaseLocal(), viva);
    apoyo::EscribirArchivo(Elegido(), "antiguo");
    QString porque;
    QCOMPARE(EscribirBackUpCierre(Seguridad(), Elegido(), &porque), QString("la comprobación de la base de datos"));
    QCOMPARE(porque, QString("La base de datos del Sistema TALVO está dañada."));
    QCOMPARE(apoyo::LeerArchivo(Elegido()), QByteArray("antiguo"));
    QCOMPARE(QDir(CarpetaSeguridad()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(HayDanoBase());
  }

  // A journal of an unfinished change beside the live file (a write cut
  // short): the check plays it back first, and both copies are of the file
  // as it stood before that change, not of the half-written pages.
  void cambiosPendientesSeAsientanAntes() {
    QVERIFY(apoyo::DejarCambiosPendientes(RutaBaseLocal(), "UPDATE TblMovimiento SET MovEnt = 999", false));
    QString porque;
    QCOMPARE(EscribirBackUpCierre(Seguridad(), Elegido(), &porque), QString());
    QVERIFY(!QFile::exists(RutaBaseLocal() + "-journal"));
    QCOMPARE(apoyo::LeerArchivo(Seguridad()), apoyo::LeerArchivo(RutaBaseLocal()));
    QCOMPARE(apoyo::LeerArchivo(Elegido()), apoyo::LeerArchivo(RutaBaseLocal()));
    QCOMPARE(apoyo::ValorArchivo(Elegido(), "SELECT SUM(MovEnt) FROM TblMovimiento"), QString("55"));
  }

  // The chosen file is copied while the safety copy is written; when any
  // step of the safety copy fails, the backup chosen earlier stays as it was
  // and no scratch file is left beside either.
  void seguridadFallidaDejaElElegido_data() {
    QTest::addColumn<PasoArchivo>("paso");
    QTest::newRow("copia") << PasoArchivo::Copia;
    QTest::newRow("comprobación") << PasoArchivo::Prueba;
    QTest::newRow("renombre") << PasoArchivo::Renombre;
  }
  void seguridadFallidaDejaElElegido() {
    QFETCH(PasoArchivo, paso);
    apoyo::EscribirArchivo(Elegido(), "antiguo");
    FijarFallaPaso([paso](PasoArchivo p, const QString& ruta) {
      return p == paso && ruta.startsWith(CarpetaSeguridad());
    });
    QString porque;
    const QString que = EscribirBackUpCierre(Seguridad(), Elegido(), &porque);
    FijarFallaPaso({});
    QCOMPARE(que, QString("la copia en la carpeta Seguridad"));
    QCOMPARE(apoyo::LeerArchivo(Elegido()), QByteArray("antiguo"));
    QCOMPARE(QDir(CarpetaSeguridad()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(QFileInfo(Elegido()).absolutePath()).entryList({"*AntesCerrar*"}, QDir::Files | QDir::Hidden),
             QStringList{"AntesCerrar.tlv"});
  }
};

REGISTRAR_PRUEBA(PruebaBackUpCierre);
#include "tst_backup_cierre.moc"
