// A save that said it was done survives a power cut. A recording layer
// under SQLite (apoyo/CorteLuz.h) keeps what the disk surely holds while the
// program saves through its own routines; the folder is then left as a
// power cut right after the save may leave it (the writes not yet flushed
// lost, a journal whose removal was not flushed back with what it held), and
// the program opens it as it opens it at its next start: the saved rows are
// there.

#include <QSqlQuery>

#include "apoyo/CorteLuz.h"
#include "apoyo/Pruebas.h"
#include "datos/ArchivoBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Ajustes.h"

class PruebaDurabilidad : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The save of `caso`, on the open connection, through the program's own
  // routines.
  static void Guardar(const QString& caso) {
    if (caso == "filas") {
      // A document of several rows, all in one transaction.
      Transaccion transaccion;
      for (int id = 1; id <= 3; ++id) {
        InsertarFila("TblResponsables",
                     {{"ResId", id}, {"ResNom", QString("NOMBRE %1").arg(id)}, {"ResApe", "ROCA"}, {"ResApm", "PAZ"}});
      }
      transaccion.Confirmar();
    } else {
      RegistrarRestriccion(7);
    }
  }

  // What the save left, read on the open connection.
  static QString Guardado(const QString& caso) {
    if (caso == "filas") {
      return ValorSql(
                 "SELECT group_concat(ResNom, '|') FROM (SELECT ResNom FROM TblResponsables WHERE ResId > 0 "
                 "ORDER BY ResId)")
          .toString();
    }
    return ValorSql("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toString();
  }

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() {
    GestionesCerradas = false;
    ArchivoGestion.clear();
    entorno_.Terminar();
  }

  // The recording layer itself: a commit whose journal SQLite removes
  // without flushing the folder comes back whole after the cut and is rolled
  // back at the next opening; one whose removal is flushed stays. (Without
  // this the test below could pass on a layer that never brings a journal
  // back.)
  void corteDevuelveDiarioNoAsentado_data() {
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("devuelto");
    QTest::newRow("FULL") << "FULL" << true;
    QTest::newRow("EXTRA") << "EXTRA" << false;
  }
  void corteDevuelveDiarioNoAsentado() {
    QFETCH(QString, modo);
    QFETCH(bool, devuelto);
    const QString ruta = entorno_.Ruta("prueba.db");
    apoyo::EjecutarEnArchivo(ruta, {"CREATE TABLE T (x)", "INSERT INTO T VALUES (1)"});
    {
      apoyo::CorteLuz corte(entorno_.Carpeta());
      apoyo::EjecutarEnArchivo(ruta, {"PRAGMA synchronous = " + modo, "INSERT INTO T VALUES (2)"});
      QCOMPARE(corte.Cortar(), devuelto ? QStringList{"prueba.db-journal"} : QStringList());
    }
    QVERIFY(AsentarBase(ruta));
    QCOMPARE(apoyo::ValorArchivo(ruta, "SELECT group_concat(x) FROM T"), devuelto ? QString("1") : QString("1,2"));
  }

  // The live database, and a closed year's file opened in its place, after
  // a save and a power cut right after it.
  void guardadoSobreviveCorte_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("cerrada");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("etapa registrada") << "etapa" << false << "7";
    QTest::newRow("documento de varias filas") << "filas" << false << "NOMBRE 1|NOMBRE 2|NOMBRE 3";
    QTest::newRow("gestión cerrada") << "etapa" << true << "7";
  }
  void guardadoSobreviveCorte() {
    QFETCH(QString, caso);
    QFETCH(bool, cerrada);
    QFETCH(QString, esperado);
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    if (cerrada) {
      QVERIFY(CrearBaseLocal(plataforma::RutaAplicacion(NombreArchivoGestion(2024))));
      GestionesCerradas = true;
      ArchivoGestion = NombreArchivoGestion(2024) + ";";
      QVERIFY(AbrirBaseLocal());
      CerrarConexion();
    }
    QStringList devueltos;
    {
      apoyo::CorteLuz corte(entorno_.Carpeta());
      QVERIFY(AbrirBaseLocal());
      Guardar(caso);
      CerrarConexion();
      devueltos = corte.Cortar();
    }
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Guardado(caso), esperado);
    CerrarConexion();
    // Nothing of the save was left for the disk to lose.
    QVERIFY2(devueltos.isEmpty(), qPrintable(devueltos.join(", ")));
  }
};

REGISTRAR_PRUEBA(PruebaDurabilidad);
#include "tst_durabilidad.moc"
