// A statement that SQLite answers "damaged" on a connection that holds more
// than the live database: the prescription store attached for a save, or a
// connection of its own on a copy. The damage is laid on the file that has
// it: a damaged store is told as the store and leaves the live database, its
// clean exit's record and the questions alone; a damaged live database, even
// read together with the store, still leads to the restore questions.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/ArchivoAjeno.h"
#include "datos/AvisoErrorBase.h"
#include "datos/BackUp.h"
#include "datos/ArchivosRevisados.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kAlias = QStringLiteral("soaps");
const QString kNoGuardado =
    QStringLiteral("No se pudo guardar el recetario/recibo; no se guardó ninguno de sus datos.");

}  // namespace

class PruebaDanoAtribuido : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  QString Registro() const { return entorno_.Ruta("bdTalvoDis.cierre"); }
  QString Almacen() const { return entorno_.Ruta("bdPrescripcion.db"); }

 private slots:
  // A live database left by a clean exit (its copy and its record), and a
  // store holding one pending prescription.
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    apoyo::EnvejecerArchivo(RutaBaseLocal());
    QString motivo;
    QVERIFY2(RespaldarBaseViva(&motivo), qPrintable(motivo));
    RegistrarCierreLimpio();
    QVERIFY(QFile::exists(Registro()));
    QVERIFY(AbrirBasePrescripcion());
    InsertarFila("TblReceta", {{"RecId", 1}, {"RecTip", 1}, {"FinId", 1}, {"PrgSgs", "0"}, {"RecNro", "9001"}});
    CerrarConexion();
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // The save's connection: the live database with the store attached (after
  // the store passed its review), then one page of one of the two files
  // damaged on the disk, as a failing disk does while the program works.
  // The statement that reads it fails; the damage goes to its file. When
  // the statement read both, the live file's pages are checked, under the
  // progress window (it reads the whole file), which is gone afterwards.
  void danoEnConexionConAlmacen_data() {
    QTest::addColumn<QString>("danado");  // "almacen" or "viva"
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<bool>("viva");  // laid on the live database
    // The live file's tree first, then the store's.
    const QString ambos = QStringLiteral(
        "SELECT (SELECT a.GesNro FROM TblGestion AS a ORDER BY GesId DESC LIMIT 1), "
        "(SELECT b.RecNro FROM soaps.TblReceta AS b ORDER BY b.rowid LIMIT 1)");
    QTest::newRow("almacén leído solo") << "almacen"
                                        << "DELETE FROM soaps.TblReceta WHERE RecId = ?" << false;
    QTest::newRow("almacén leído con la viva") << "almacen" << ambos << false;
    QTest::newRow("viva leída sola") << "viva"
                                     << "SELECT a.GesNro FROM TblGestion AS a ORDER BY GesId DESC" << true;
    QTest::newRow("viva leída con el almacén") << "viva" << ambos << true;
  }
  void danoEnConexionConAlmacen() {
    QFETCH(QString, danado);
    QFETCH(QString, sentencia);
    QFETCH(bool, viva);
    const bool ambos = sentencia.contains("TblGestion") && sentencia.contains("soaps.");
    QStringList titulos;
    FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
    progreso.setWindowTitle(QString());
    const auto conexion =
        connect(&progreso, &QWidget::windowTitleChanged, this, [&](const QString& titulo) { titulos << titulo; });
    // The live file's page before the opening: the connection has then read
    // nothing of it but its table list.
    if (danado == "viva") QVERIFY(apoyo::DanarPagina(RutaBaseLocal(), "TblGestion"));
    QVERIFY(AbrirBaseLocal());
    QVERIFY(AdjuntarBasePrescripcion(kAlias));
    if (danado == "almacen") QVERIFY(apoyo::DanarPagina(Almacen(), "TblReceta"));
    const QByteArray almacen = apoyo::LeerArchivo(Almacen());
    try {
      // As the save: a write of the live database first, in one transaction.
      Transaccion t;
      EjecutarSql("UPDATE TblAdministrativos SET AdmCod = AdmCod");
      EjecutarSql(sentencia, sentencia.contains('?') ? QVariantList{1} : QVariantList{});
      QFAIL("la sentencia sobre una página dañada terminó");
    } catch (const ErrorBaseDatos& e) {
      disconnect(conexion);
      QCOMPARE(titulos, ambos ? QStringList{"Revisando la base de datos..."} : QStringList{});
      QVERIFY(!progreso.isVisible());
      SepararBase(kAlias);
      CerrarConexion();
      QCOMPARE(HayDanoBase(), viva);
      QCOMPARE(QFile::exists(Registro()), !viva);
      QCOMPARE(QFileInfo(e.archivoDanado).canonicalFilePath(),
               QFileInfo(viva ? RutaBaseLocal() : Almacen()).canonicalFilePath());
      if (viva) {
        respuestas::No();
        QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, MostrarErrorBase(e, kNoGuardado));
        QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("La base de datos del Sistema TALVO esta dañada\r"));
        return;
      }
      // The store's own message, and nothing asked of the live database.
      respuestas::Aceptar();
      MostrarErrorBase(e, kNoGuardado);
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QCOMPARE(respuestas::Mostrados().at(0).texto, kNoGuardado + "\r\r" + TextoAlmacenDanado(Almacen()));
      QVERIFY(
          respuestas::Mostrados().at(0).texto.contains("La base de datos de prescripciones importadas "
                                                       "(bdPrescripcion.db) está dañada"));
    }
    // The store stays as it was found.
    QCOMPARE(apoyo::LeerArchivo(Almacen()), almacen);
  }

  // A connection of its own on a damaged copy of the live database, while
  // the shared connection holds the sound live database open: the copy's
  // damage is the copy's.
  void danoEnOtraConexion() {
    const QString copia = entorno_.Ruta("copia.db");
    QVERIFY(QFile::copy(RutaBaseLocal(), copia));
    QVERIFY(apoyo::DanarPagina(copia, "TblGestion"));
    QVERIFY(AbrirBaseLocal());
    const QString nombre = QStringLiteral("prueba_copia");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", nombre);
      db.setDatabaseName(copia);
      QVERIFY(db.open());
      try {
        EjecutarSqlEn(db, "SELECT a.GesNro FROM TblGestion AS a ORDER BY GesId DESC");
        QFAIL("la lectura de una página dañada terminó");
      } catch (const ErrorBaseDatos& e) {
        QCOMPARE(QFileInfo(e.archivoDanado).canonicalFilePath(), QFileInfo(copia).canonicalFilePath());
        QCOMPARE(e.Descripcion(), QString("El archivo de base de datos está dañado."));
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    QVERIFY(!HayDanoBase());
    QVERIFY(QFile::exists(Registro()));
    QCOMPARE(ValorSql("SELECT count(*) FROM TblAdministrativos").toInt(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaDanoAtribuido);
#include "tst_dano_atribuido.moc"
