// Rows read and written through SQLite's own statements come back as the
// driver gives them, a failed row undoes nothing of the caller's transaction
// by itself and is reported with SQLite's code.

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/FilasNativas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

class PruebaFilasNativas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(
        QStringLiteral("CREATE TEMP TABLE TmpFilas (Id INTEGER PRIMARY KEY, Nom TEXT, Cos REAL, Dat BLOB, "
                       "Obs TEXT)"));
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // Each kind of value goes in and comes back as the driver reads it; only
  // the columns marked are trimmed.
  void valoresIdaYVuelta() {
    const FilasNativas filas{
        {qlonglong(1), QStringLiteral("  ÑANDÚ  "), 2.5, QByteArray("\x00\x01", 2), QStringLiteral(" a ")},
        {qlonglong(2), QVariant(), QVariant(), QVariant(), QVariant()},
        {3, QStringLiteral(""), 0.0, QByteArray(), true}};
    InsertarFilasNativas(QStringLiteral("TmpFilas"), {"Id", "Nom", "Cos", "Dat", "Obs"}, filas,
                         {false, true, false, false, false});
    const FilasNativas leidas =
        LeerFilasNativas(QStringLiteral("SELECT Id, Nom, Cos, Dat, Obs FROM TmpFilas ORDER BY Id"), 5);
    QCOMPARE(leidas.size(), size_t(3));
    QCOMPARE(leidas[0].at(0).typeId(), int(QMetaType::LongLong));
    QCOMPARE(leidas[0].at(1).toString(), QStringLiteral("ÑANDÚ"));
    QCOMPARE(leidas[0].at(2).toDouble(), 2.5);
    QCOMPARE(leidas[0].at(3).toByteArray(), QByteArray("\x00\x01", 2));
    QCOMPARE(leidas[0].at(4).toString(), QStringLiteral(" a "));
    for (int c = 1; c < 5; ++c) QVERIFY2(leidas[1].at(c).isNull(), qPrintable(QString::number(c)));
    QCOMPARE(leidas[2].at(1).toString(), QString());
    QVERIFY(!leidas[2].at(1).isNull());
    QCOMPARE(leidas[2].at(4).toLongLong(), 1LL);
    // The same rows as the driver's own reading gives them.
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT Id, Nom, Cos, Dat, Obs FROM TmpFilas ORDER BY Id"));
    for (const QVariantList& fila : leidas) {
      QVERIFY(q.next());
      for (int c = 0; c < 5; ++c) QCOMPARE(fila.at(c).toString(), q.value(c).toString());
    }
  }

  // A key written twice: SQLite's constraint code, and the rows written
  // before it stay to the caller's transaction, which rolls them back.
  void falloConCodigo() {
    {
      Transaccion t;
      try {
        InsertarFilasNativas(QStringLiteral("TmpFilas"), {"Id", "Nom"},
                             {{qlonglong(1), QStringLiteral("A")}, {qlonglong(1), QStringLiteral("B")}});
        QFAIL("la segunda fila debía fallar");
      } catch (const ErrorBaseDatos& e) {
        QCOMPARE(e.CodigoSqlite(), 19);  // SQLITE_CONSTRAINT
        QVERIFY(e.sql.startsWith(QStringLiteral("INSERT INTO TmpFilas")));
      }
    }
    QCOMPARE(ValorSql(QStringLiteral("SELECT COUNT(*) FROM TmpFilas")).toInt(), 0);
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, LeerFilasNativas(QStringLiteral("SELECT Nada FROM TmpFilas"), 1));
  }
};

REGISTRAR_PRUEBA(PruebaFilasNativas);
#include "tst_filas_nativas.moc"
