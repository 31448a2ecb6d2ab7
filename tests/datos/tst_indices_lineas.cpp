// The output line indexes at a file's first opening in a run: a file that
// holds their older two-column form has them rebuilt to the layout's (each
// line's count and cost carried); a file already in the layout's form keeps
// them as they are.

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"

namespace {

// Each line index's name, text and entry in the table of objects (a new
// entry when the index is made again), in name order.
QStringList Indices() {
  QSqlQuery q =
      EjecutarSql(QStringLiteral("SELECT name, sql, rowid FROM sqlite_master "
                                 "WHERE name IN ('IxRelSalPreSalida', 'IxRelSalDiaSalida') ORDER BY name"));
  QStringList indices;
  while (q.next()) indices << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
  return indices;
}

}  // namespace

class PruebaIndicesLineas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The live file moved to a folder of its own and opened there: a first
  // opening in this run.
  void AbrirEnOtraCarpeta(const QStringList& antes) {
    LiberarConexion();
    apoyo::EjecutarEnArchivo(RutaBaseLocal(), antes);
    const QString otra = entorno_.Ruta("otra");
    QVERIFY(QDir().mkpath(otra));
    QVERIFY(QFile::rename(RutaBaseLocal(), otra + "/bdTalvoDis.db"));
    qputenv("TALVO_CARPETA", otra.toUtf8());
    QVERIFY(AbrirBaseLocal());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    for (int i = 1; i <= 3; ++i) {
      InsertarFila("TblRelSalPre",
                   {{"SalId", i}, {"PreId", 0}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", i}, {"RelCos", "0.5"}});
      InsertarFila("TblRelSalDia",
                   {{"SalId", i}, {"DiaId", 0}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", i}, {"RelCos", "1"}});
    }
  }
  void cleanup() {
    LiberarConexion();
    entorno_.Terminar();
  }

  void formaAnteriorReconstruida() {
    const QStringList propios = Indices();
    QCOMPARE(propios.size(), 2);
    AbrirEnOtraCarpeta({"DROP INDEX IxRelSalPreSalida", "DROP INDEX IxRelSalDiaSalida",
                        "CREATE INDEX IxRelSalPreSalida ON TblRelSalPre (SalId, PreId)",
                        "CREATE INDEX IxRelSalDiaSalida ON TblRelSalDia (SalId, DiaId)"});
    const QStringList ahora = Indices();
    QCOMPARE(ahora.size(), 2);
    for (int i = 0; i < 2; ++i) QCOMPARE(ahora[i].section('|', 0, 1), propios[i].section('|', 0, 1));
    QVERIFY(ahora[0].contains("RelNro, RelCos"));
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblRelSalPre INDEXED BY IxRelSalPreSalida WHERE SalId > 1").toInt(), 2);
    QCOMPARE(ValorSql("SELECT SUM(RelNro) FROM TblRelSalDia INDEXED BY IxRelSalDiaSalida WHERE SalId > 0").toInt(), 6);
  }

  void formaActualSeConserva() {
    const QStringList propios = Indices();
    AbrirEnOtraCarpeta({});
    QCOMPARE(Indices(), propios);
  }
};

REGISTRAR_PRUEBA(PruebaIndicesLineas);
#include "tst_indices_lineas.moc"
