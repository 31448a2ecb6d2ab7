// The ledgers' kept sums: every kind of write to the lot ledger and the kits'
// ledger keeps them equal to the ledgers' own sums (the triggers of the
// layout), a write that fails leaves both as they were, the opening of a file
// whose sums are missing, damaged or out of step rebuilds them (the look
// by groups finding sums exchanged between keys with every total
// unchanged), and an outside file holding the program's own triggers is read
// while any other trigger is refused.

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralAlertas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"

namespace {

// Two supplies with lots in two sources and a programme, over two months,
// and a kit's rows.
void LibroBase() {
  Transaccion t;
  const QStringList filas{
      "(1, 10, 5, 1, 0, 100, 0, 0, 0, 7, '2025-03-04')", "(2, 30, 5, 1, 0, 0, 0, 30, 0, 7, '2025-03-20')",
      "(3, 10, 5, 2, 3, 50, 0, 0, 0, 8, '2025-04-02')",  "(4, 21, 6, 1, 0, 0, 12, 0, 0, 9, '2025-04-10')",
      "(5, 41, 6, 1, 0, 0, 0, 0, 2, 9, '2025-04-11')",
  };
  for (const QString& f : filas) {
    EjecutarSql(
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, MovEnt, MovPos, MovSal, MovNeg, LotId, "
        "MovFch) VALUES " +
        f);
  }
  EjecutarSql(
      "INSERT INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, MvbBot, MvbSal, LotId, MvbFch) "
      "VALUES (1, 11, 5, 1, 0, 2, 40, 0, 7, '2025-03-05'), (2, 31, 5, 1, 0, 2, 0, 15, 7, '2025-03-09')");
  t.Confirmar();
}

int Saldo(int sel) { return ObtenerSaldoSuministro(sel, false); }

// The kept tables and the control rows, row by row, to see that nothing in
// them changed.
QStringList Guardado() {
  QStringList filas;
  for (const char* sql :
       {"SELECT * FROM TblSaldoKardex", "SELECT * FROM TblKardexMes", "SELECT * FROM TblSaldoKardexBot",
        "SELECT * FROM TblKardexControl", "SELECT * FROM TblMovimiento", "SELECT * FROM TblMovimientoBot"}) {
    QSqlQuery q = EjecutarSql(sql);
    while (q.next()) {
      QStringList v;
      for (int i = 0; i < q.record().count(); ++i) v << q.value(i).toString();
      filas << QString::fromLatin1(sql) + ": " + v.join('|');
    }
  }
  return filas;
}

}  // namespace

class PruebaSumasGuardadas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  QString Viva() const { return RutaBaseLocal(); }

  // The kept sums against the ledgers, the live database closed meanwhile.
  QString Desacuerdo() {
    CerrarConexion();
    LiberarConexion();
    const QString d = apoyo::DesacuerdoSumasGuardadas(Viva());
    if (!AbrirBaseLocal()) return "no se pudo abrir";
    return d;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    LibroBase();
  }
  void cleanup() {
    LiberarConexion();
    entorno_.Terminar();
  }

  // Each write below is checked on its own against the ledgers' sums, and by
  // the balance a window reads: a trigger that forgot a column, a Null, the
  // old row of a change or the month of a date would fail it.
  void escrituras_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("suministro");
    QTest::addColumn<int>("saldo");
    QTest::newRow("alta") << "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) "
                             "VALUES (6, 5, 1, 0, 7, 4, '2025-05-01')"
                          << 5 << 124;
    QTest::newRow("alta con cantidades nulas")
        << "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovPos, MovSal, MovNeg, MovFch) "
           "VALUES (6, 5, 1, 0, 7, NULL, NULL, 3, NULL, '2025-05-01')"
        << 5 << 117;
    QTest::newRow("alta sin fuente, lote ni fecha")
        << "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) "
           "VALUES (6, 5, NULL, NULL, NULL, 9, NULL)"
        << 5 << 129;
    QTest::newRow("cantidad corregida") << "UPDATE TblMovimiento SET MovSal = 20 WHERE MovId = 2" << 5 << 130;
    QTest::newRow("cantidad a nulo") << "UPDATE TblMovimiento SET MovEnt = NULL WHERE MovId = 3" << 5 << 70;
    QTest::newRow("otro suministro") << "UPDATE TblMovimiento SET SelId = 6 WHERE MovId = 3" << 5 << 70;
    QTest::newRow("otro lote, fuente y programa")
        << "UPDATE TblMovimiento SET LotId = 9, FinId = 3, PrgId = 2 WHERE MovId = 1" << 5 << 120;
    QTest::newRow("otro mes") << "UPDATE TblMovimiento SET MovFch = '2025-06-30' WHERE MovId = 2" << 5 << 120;
    QTest::newRow("otra clave") << "UPDATE TblMovimiento SET MovId = 90 WHERE MovId = 5" << 6 << 10;
    QTest::newRow("solo el saldo corrido")
        << "UPDATE TblMovimiento SET MovSdo = 999, MovCos = '1' WHERE MovId = 1" << 5 << 120;
    QTest::newRow("baja") << "DELETE FROM TblMovimiento WHERE MovId = 2" << 5 << 150;
    QTest::newRow("baja de todo el suministro") << "DELETE FROM TblMovimiento WHERE SelId = 6" << 6 << 0;
    QTest::newRow("baja de todo") << "DELETE FROM TblMovimiento" << 5 << 0;
    QTest::newRow("botiquín: alta") << "INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, BqsId, MvbBot, LotId) "
                                       "VALUES (3, 5, 1, 4, 8, 7)"
                                    << 5 << 120;
    QTest::newRow("botiquín: otro botiquín")
        << "UPDATE TblMovimientoBot SET BqsId = 3, MvbSal = NULL WHERE MvbId = 2" << 5 << 120;
    QTest::newRow("botiquín: baja") << "DELETE FROM TblMovimientoBot WHERE MvbId = 1" << 5 << 120;
  }
  void escrituras() {
    QFETCH(QString, sql);
    QFETCH(int, suministro);
    QFETCH(int, saldo);
    EjecutarSql(sql);
    QCOMPARE(Saldo(suministro), saldo);
    QCOMPARE(Desacuerdo(), QString());
    // The control rows agree too: the next opening finds nothing to rebuild.
    QVERIFY(SumasGuardadasAlDia(ConexionActiva, true));
  }

  // The balances the windows read come from the kept sums: kits by supply
  // and by kit, lots, programmes, the alert count, a negative lot.
  void lectoresDeSaldos() {
    QCOMPARE(ObtenerSaldoLote(5, 7, false), 70);
    QCOMPARE(ObtenerSaldoLote(5, 8, false), 50);
    QCOMPARE(ObtenerSaldoBotiquines(5, false), 25);
    QVERIFY(ExisteSaldoBotiquinSuministro(2, 5, false));
    QVERIFY(!ExisteSaldoBotiquinSuministro(3, 5, false));
    QVERIFY(ExisteSaldoPrograma(3, false));
    QVERIFY(!ExisteSaldoPrograma(2, false));
    QVERIFY(!ExisteSaldoNegativoLote());
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblMovimiento SET MovNeg = 20 WHERE MovId = 5");
    QVERIFY(ExisteSaldoNegativoLote());
    QVERIFY(AbrirBaseLocal());
    const QHash<long long, SaldoSuministro> saldos = ObtenerSaldosSuministros({5, 6, 7});
    QCOMPARE(saldos.size(), 2);
    QCOMPARE(saldos.value(5).saldo, 120LL);
    QCOMPARE(saldos.value(5).filas, 3LL);
    QCOMPARE(saldos.value(6).saldo, -8LL);
    QCOMPARE(saldos.value(6).filas, 2LL);
  }

  // A save that fails half-way leaves ledger and kept sums both as they
  // were: the rows written before the failure go with it.
  void escrituraFallida() {
    const QStringList antes = Guardado();
    try {
      Transaccion t;
      EjecutarSql(
          "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) "
          "VALUES (6, 5, 1, 0, 7, 40, '2025-05-01')");
      EjecutarSql("DELETE FROM TblMovimiento WHERE MovId = 1");
      // A key already taken: the statement fails and the save with it.
      EjecutarSql("INSERT INTO TblMovimiento (MovId, SelId, FinId, MovEnt) VALUES (2, 5, 1, 1)");
      t.Confirmar();
      QFAIL("la clave repetida no falló");
    } catch (const ErrorBaseDatos&) {
    }
    QCOMPARE(Guardado(), antes);
    QCOMPARE(Saldo(5), 120);
  }

  // A programme's rows of one source given to another: the kept sums follow
  // (joined with the destination's rows of the same keys where it has some),
  // and a failure at any of its writes, the ledger already changed, leaves
  // ledger, sums and triggers as they were.
  void cambioPrograma_data() {
    QTest::addColumn<QString>("falla");  // a trigger that makes one write fail
    QTest::newRow("destino sin filas") << "";
    QTest::newRow("destino con filas de las mismas claves") << "destino";
    for (const char* t : {"TblSaldoKardex", "TblKardexMes", "TblSaldoKardexBot"}) {
      for (const char* que : {"INSERT", "DELETE"}) {
        QTest::addRow("%s en %s", que, t)
            << QString("CREATE TRIGGER F BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'f'); END").arg(que, t);
      }
    }
    QTest::newRow("UPDATE en TblMovimientoBot")
        << "CREATE TRIGGER F BEFORE UPDATE ON TblMovimientoBot BEGIN SELECT RAISE(ABORT, 'f'); END";
  }
  void cambioPrograma() {
    QFETCH(QString, falla);
    // Programme 3 of source 2 in both ledgers, over two months; a row of
    // programme 3 in another source stays.
    EjecutarSql(
        "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovSal, MovFch) VALUES "
        "(6, 5, 2, 3, 8, 0, 20, '2025-05-02'), (7, 6, 1, 3, 9, 5, 0, '2025-05-03')");
    EjecutarSql(
        "INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, PrgId, BqsId, MvbBot, LotId, MvbFch) "
        "VALUES (3, 5, 2, 3, 2, 6, 8, '2025-05-04')");
    if (falla == "destino") {
      EjecutarSql(
          "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) "
          "VALUES (8, 5, 2, 4, 8, 1, '2025-04-30')");
      EjecutarSql(
          "INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, PrgId, BqsId, MvbBot, LotId, MvbFch) "
          "VALUES (4, 5, 2, 4, 2, 1, 8, '2025-05-05')");
    }
    const QString kDisparadores = "SELECT name || sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name";
    const QString kProgramas =
        "SELECT 'Mov:' || MovId || ':' || PrgId FROM TblMovimiento UNION ALL "
        "SELECT 'Mvb:' || MvbId || ':' || PrgId FROM TblMovimientoBot ORDER BY 1";
    if (falla.startsWith("CREATE")) {
      EjecutarSql(falla);
      const QStringList antes = Guardado();
      const QStringList disparadores = apoyo::FilasBase(kDisparadores);
      QVERIFY(AbrirBaseLocal());
      QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, CambiarProgramaLibros(ConexionActiva, 2, 3, 4));
      QCOMPARE(Guardado(), antes);
      QCOMPARE(apoyo::FilasBase(kDisparadores), disparadores);
      QVERIFY(AbrirBaseLocal());
      EjecutarSql("DROP TRIGGER F");
      QCOMPARE(Desacuerdo(), QString());
      return;
    }
    const QStringList disparadores = apoyo::FilasBase(kDisparadores);
    QVERIFY(AbrirBaseLocal());
    CambiarProgramaLibros(ConexionActiva, 2, 3, 4);
    QStringList despues{"Mov:1:0", "Mov:2:0", "Mov:3:4", "Mov:4:0", "Mov:5:0",
                        "Mov:6:4", "Mov:7:3", "Mvb:1:0", "Mvb:2:0", "Mvb:3:4"};
    if (falla == "destino")
      despues << "Mov:8:4"
              << "Mvb:4:4";
    despues.sort();
    QCOMPARE(apoyo::FilasBase(kProgramas), despues);
    QCOMPARE(apoyo::FilasBase(kDisparadores), disparadores);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql("SELECT SUM(SkrSdo) FROM TblSaldoKardex WHERE FinId = 2 AND PrgId = 4").toInt(),
             falla == "destino" ? 31 : 30);
    QCOMPARE(Desacuerdo(), QString());
    QVERIFY(SumasGuardadasAlDia(ConexionActiva, true));
  }

  // Sums that disagree with the ledger are found at the first opening of the
  // file in a run and rebuilt: removed, changed by hand, of an older layout,
  // or left behind by ledger writes made without the triggers.
  void reconstruccionAlAbrir_data() {
    QTest::addColumn<QStringList>("sentencias");
    // Whether the sums disagree with the ledger before the opening (a file
    // without them, or with a trigger that has not run yet, does not).
    QTest::addColumn<bool>("desacuerdo");
    QTest::newRow("tablas borradas (archivo anterior)")
        << QStringList{"DROP TABLE TblSaldoKardex",   "DROP TABLE TblKardexMes",        "DROP TABLE TblSaldoKardexBot",
                       "DROP TABLE TblKardexControl", "DROP TRIGGER TrgMovimientoAlta", "DROP INDEX IxMovimientoSaldo"}
        << false;
    // Null keys and keys -1 are one key of the sums (as are a Null date and
    // an empty one): the rebuild joins their rows.
    QTest::newRow("claves nulas y -1")
        << QStringList{"INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) VALUES "
                       "(60, NULL, NULL, 0, -1, 4, NULL), (61, -1, -1, 0, NULL, 6, ''), (62, -1, NULL, 0, -1, 1, '')",
                       "DELETE FROM TblKardexControl"}
        << false;
    QTest::newRow("filas borradas") << QStringList{"DELETE FROM TblSaldoKardex WHERE SelId = 5"} << true;
    QTest::newRow("saldo cambiado") << QStringList{"UPDATE TblSaldoKardex SET SkrSdo = SkrSdo + 5 WHERE SelId = 6"}
                                    << true;
    QTest::newRow("saldo del suministro cambiado")
        << QStringList{"UPDATE TblSaldoSuministro SET SsuSdo = 0 WHERE SelId = 5"} << true;
    QTest::newRow("mes cambiado") << QStringList{"UPDATE TblKardexMes SET KmsSal = 0 WHERE KmsSal > 0"} << true;
    QTest::newRow("botiquín cambiado") << QStringList{"UPDATE TblSaldoKardexBot SET SkbSdo = 0"} << true;
    QTest::newRow("alta sin disparadores")
        << QStringList{"DROP TRIGGER TrgMovimientoAlta",
                       "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) "
                       "VALUES (40, 5, 1, 0, 7, 33, '2025-05-01')"}
        << true;
    QTest::newRow("baja sin disparadores")
        << QStringList{"DROP TRIGGER TrgMovimientoBaja", "DELETE FROM TblMovimiento WHERE MovId = 3"} << true;
    // An older file's second index by month: dropped with the rebuild, so
    // that no ledger write keeps it up any more.
    QTest::newRow("índice de un archivo anterior")
        << QStringList{"CREATE INDEX IxKardexMesMes ON TblKardexMes (KmsMes)"} << false;
    QTest::newRow("disparador alterado")
        << QStringList{"DROP TRIGGER TrgMovimientoBotBaja",
                       "CREATE TRIGGER TrgMovimientoBotBaja AFTER DELETE ON TblMovimientoBot BEGIN SELECT 1; END"}
        << false;
  }
  void reconstruccionAlAbrir() {
    QFETCH(QStringList, sentencias);
    QFETCH(bool, desacuerdo);
    LiberarConexion();
    apoyo::EjecutarEnArchivo(Viva(), sentencias);
    QCOMPARE(!apoyo::DesacuerdoSumasGuardadas(Viva()).isEmpty(), desacuerdo);
    // A lot whose mark disagrees with its balance (70): set by the opening
    // too.
    apoyo::EjecutarEnArchivo(Viva(), {"INSERT INTO TblLotes (LotId, LotNro, LotAct) VALUES (7, 'L7', 0)"});
    // The ledger as the test left it: what the balances must say.
    const int esperado = apoyo::ValorArchivo(Viva(),
                                             "SELECT IFNULL(SUM(MovEnt + MovPos - MovSal - MovNeg), 0) "
                                             "FROM TblMovimiento WHERE SelId = 5")
                             .toInt();
    // The file is brought to another installation (a restored or copied
    // file): its first opening in this run.
    const QString otra = entorno_.Ruta("otra");
    QVERIFY(QDir().mkpath(otra));
    QVERIFY(QFile::rename(Viva(), otra + "/bdTalvoDis.db"));
    qputenv("TALVO_CARPETA", otra.toUtf8());
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(Saldo(5), esperado);
    QCOMPARE(Desacuerdo(), QString());
    QVERIFY(SumasGuardadasAlDia(ConexionActiva, true));
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IxKardexMesMes'").toInt(), 0);
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 7").toInt(), 1);
    // And the triggers are back: a new row counts at once.
    EjecutarSql("INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, BqsId, MvbBot) VALUES (50, 5, 1, 2, 1)");
    EjecutarSql("DELETE FROM TblMovimientoBot WHERE MvbId = 1");
    QCOMPARE(ObtenerSaldoBotiquines(5, false), -14);
    QCOMPARE(Desacuerdo(), QString());
  }

  // What every file made live or opened as a year goes through: the sums
  // rebuilt only when out of step, then every lot that has ledger rows
  // marked by its balance (a negative one counts as stock), only the lots
  // whose mark differs written; a lot without ledger rows keeps its mark.
  void cuadrarConKardex() {
    EjecutarSql(
        "INSERT INTO TblLotes (LotId, LotNro, LotAct) VALUES (7, 'L7', 0), (8, 'L8', 1), (9, 'L9', NULL), "
        "(10, 'L10', 1), (11, 'L11', 0)");
    EjecutarSql("UPDATE TblMovimiento SET MovEnt = 0 WHERE MovId = 3");
    EjecutarSql("UPDATE TblMovimiento SET MovNeg = 20 WHERE MovId = 5");
    QCOMPARE(CuadrarConKardex(ConexionActiva), QString("estado de 3 lotes según su saldo"));
    QCOMPARE(apoyo::FilasConsulta("SELECT LotId || ':' || LotAct FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             (QStringList{"7:1", "8:0", "9:1", "10:1", "11:0"}));
    QCOMPARE(CuadrarConKardex(ConexionActiva), QString());
    EjecutarSql("DELETE FROM TblKardexMes");
    QVERIFY(CuadrarConKardex(ConexionActiva).startsWith("sumas del kardex reconstruidas"));
    QCOMPARE(Desacuerdo(), QString());
  }

  // Sums changed from outside with every total kept (figures exchanged
  // between two keys, moved to another key, a row dropped or one of more
  // beside a count taken from another): the totals' look passes them, the
  // look by groups finds them and the bringing in step with it puts every
  // kept row back to its ledger's sums. Sums in step, Null and -1 keys that
  // share a kept row and a ledger without its index included, are left as
  // they are: not a byte of the file written.
  void porGrupos_data() {
    QTest::addColumn<QStringList>("sentencias");
    QTest::addColumn<bool>("alDia");
    // Ledger rows of supply 5 whose source or lot is Null or -1, and whose
    // date is Null, empty or of a month: one kept row (5, -1, 0, -1) of
    // balance 11 in three rows, and kit rows of a Null kit and of kit -1.
    const QStringList nulas{
        "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) VALUES "
        "(60, 5, NULL, 0, -1, 4, NULL), (61, 5, -1, 0, NULL, 6, ''), (62, 5, NULL, 0, NULL, 1, '2025-03-09')",
        "INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, PrgId, BqsId, MvbBot, LotId) VALUES "
        "(3, 5, 1, 0, NULL, 3, 7), (4, 5, 1, 0, -1, 2, 7)"};
    QTest::newRow("al día") << QStringList{} << true;
    QTest::newRow("claves nulas y -1") << nulas << true;
    QTest::newRow("kardex sin su índice") << QStringList{"DROP INDEX IxMovimientoSaldo"} << true;
    QTest::newRow("saldos de dos lotes intercambiados")
        << QStringList{"UPDATE TblSaldoKardex SET SkrSdo = 120 - SkrSdo WHERE SelId = 5"} << false;
    QTest::newRow("saldos de dos lotes intercambiados, kardex sin su índice")
        << QStringList{"DROP INDEX IxMovimientoSaldo",
                       "UPDATE TblSaldoKardex SET SkrSdo = 120 - SkrSdo WHERE SelId = 5"}
        << false;
    QTest::newRow("saldos de dos suministros intercambiados")
        << QStringList{"UPDATE TblSaldoSuministro SET SsuSdo = 130 - SsuSdo"} << false;
    QTest::newRow("movimientos de un mes pasados a otro")
        << QStringList{"UPDATE TblKardexMes SET KmsMes = '2025-02' WHERE KmsMes = '2025-03'"} << false;
    QTest::newRow("saldos de dos botiquines intercambiados")
        << QStringList{"INSERT INTO TblMovimientoBot (MvbId, SelId, FinId, PrgId, BqsId, MvbBot, LotId) "
                       "VALUES (3, 5, 1, 0, 4, 8, 7)",
                       "UPDATE TblSaldoKardexBot SET SkbSdo = 33 - SkbSdo"}
        << false;
    QTest::newRow("fila guardada borrada")
        << QStringList{"DELETE FROM TblSaldoKardex WHERE LotId = 8",
                       "UPDATE TblSaldoKardex SET SkrSdo = 120, SkrFil = 3 WHERE LotId = 7"}
        << false;
    QTest::newRow("fila guardada de más")
        << QStringList{"UPDATE TblSaldoKardex SET SkrFil = 1 WHERE LotId = 7",
                       "INSERT INTO TblSaldoKardex (SelId, FinId, PrgId, LotId, SkrSdo, SkrFil) VALUES (5, 1, 0, 99, 0, 1)"}
        << false;
    QTest::newRow("fila de claves nulas y -1 cambiada")
        << nulas +
               QStringList{
                   "UPDATE TblSaldoKardex SET SkrSdo = CASE LotId WHEN 7 THEN 11 ELSE 70 END "
                   "WHERE SelId = 5 AND LotId IN (7, -1)"}
        << false;
    // The groups of a Null lot and of lot -1, of equal figures, each match
    // a kept row holding one of them, and a row of more holds the other's:
    // only their joined sums tell.
    QTest::newRow("grupos de lote nulo y -1 en una fila de uno solo")
        << QStringList{"INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, LotId, MovEnt, MovFch) VALUES "
                       "(60, 5, 1, 0, NULL, 5, '2025-03-01'), (61, 5, 1, 0, -1, 5, '2025-03-01')",
                       "UPDATE TblSaldoKardex SET SkrSdo = 5, SkrFil = 1 WHERE LotId = -1",
                       "INSERT INTO TblSaldoKardex (SelId, FinId, PrgId, LotId, SkrSdo, SkrFil) VALUES (5, 1, 0, 98, 5, 1)"}
        << false;
  }
  void porGrupos() {
    QFETCH(QStringList, sentencias);
    QFETCH(bool, alDia);
    for (const QString& sql : sentencias) EjecutarSql(sql);
    // What the lots' balances must say: the ledger's own sums.
    const auto saldoLibro = [](int lote) {
      return ValorSql(
                 "SELECT IFNULL(SUM(IFNULL(MovEnt, 0) + IFNULL(MovPos, 0) - IFNULL(MovSal, 0) - IFNULL(MovNeg, 0)), 0) "
                 "FROM TblMovimiento WHERE SelId = 5 AND LotId = ?",
                 {lote})
          .toInt();
    };
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(Viva()).isEmpty(), alDia);
    QVERIFY(SumasGuardadasAlDia(ConexionActiva, RevisionSumas::Totales));
    QString motivo;
    QCOMPARE(SumasGuardadasAlDia(ConexionActiva, RevisionSumas::PorGrupos, &motivo), alDia);
    QCOMPARE(motivo.isEmpty(), alDia);
    const QByteArray antes = apoyo::LeerArchivo(Viva());
    const QString hecho = CuadrarConKardex(ConexionActiva, RevisionSumas::PorGrupos);
    if (alDia) {
      QCOMPARE(hecho, QString());
      QCOMPARE(apoyo::LeerArchivo(Viva()), antes);
    } else {
      QVERIFY2(hecho.startsWith("sumas del kardex reconstruidas"), qPrintable(hecho));
    }
    QCOMPARE(apoyo::DesacuerdoSumasGuardadas(Viva()), QString());
    QCOMPARE(ObtenerSaldoLote(5, 7, false), saldoLibro(7));
    QCOMPARE(ObtenerSaldoLote(5, 8, false), saldoLibro(8));
    // Once in step, the next look finds nothing: no rebuild at every opening.
    QVERIFY(SumasGuardadasAlDia(ConexionActiva, RevisionSumas::PorGrupos));
    // The look leaves nothing of its own on the connection.
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM temp.sqlite_master").toInt(), 0);
  }

  // The lots' states are set by the looks that read the sums' figures
  // (totals, groups), as the quick one does only when it rebuilt.
  void estadoLotesPorGrupos() {
    EjecutarSql("INSERT INTO TblLotes (LotId, LotNro, LotAct) VALUES (7, 'L7', 0)");
    QCOMPARE(CuadrarConKardex(ConexionActiva, RevisionSumas::Rapida), QString());
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 7").toInt(), 0);
    QCOMPARE(CuadrarConKardex(ConexionActiva, RevisionSumas::PorGrupos), QString("estado de 1 lotes según su saldo"));
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 7").toInt(), 1);
  }

  // A ledger without a table or column that the sums or the lots' states
  // are read from: named in the user's words, and nothing written (lot 7,
  // of balance 70, still marked inactive).
  void cuadrarSinColumna_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::addColumn<QString>("texto");
    QTest::newRow("tabla") << "DROP TABLE TblMovimientoBot"
                           << "Falta la tabla TblMovimientoBot en el archivo.";
    QTest::newRow("columna del kardex") << "ALTER TABLE TblMovimiento RENAME COLUMN MovFch TO MovFecha"
                                        << "Falta la columna MovFch de la tabla TblMovimiento en el archivo.";
    QTest::newRow("columna de los lotes") << "ALTER TABLE TblLotes RENAME COLUMN LotAct TO LotEstado"
                                          << "Falta la columna LotAct de la tabla TblLotes en el archivo.";
  }
  void cuadrarSinColumna() {
    QFETCH(QString, sentencia);
    QFETCH(QString, texto);
    EjecutarSql("INSERT INTO TblLotes (LotId, LotNro, LotAct) VALUES (7, 'L7', 0)");
    EjecutarSql(sentencia);
    const auto guardado = [] {
      return apoyo::FilasConsulta("SELECT * FROM TblSaldoKardex") + apoyo::FilasConsulta("SELECT * FROM TblLotes");
    };
    const QStringList antes = guardado();
    try {
      CuadrarConKardex(ConexionActiva);
      QFAIL("no falló");
    } catch (const ErrorBaseDatos& e) {
      QCOMPARE(e.Descripcion(), texto);
    }
    QCOMPARE(guardado(), antes);
  }

  // Backups and closed years are copies of the live database, triggers and
  // all: such a file is read as an outside file. A trigger that is not the
  // program's own, word for word, is still refused.
  void archivoAjeno_data() {
    QTest::addColumn<QStringList>("sentencias");
    QTest::addColumn<bool>("admitido");
    QTest::newRow("copia de la base") << QStringList{} << true;
    QTest::newRow("disparador ajeno")
        << QStringList{"CREATE TRIGGER Ajeno AFTER INSERT ON TblLotes BEGIN DELETE FROM TblLotes; END"} << false;
    QTest::newRow("disparador propio alterado")
        << QStringList{"DROP TRIGGER TrgMovimientoAlta",
                       "CREATE TRIGGER TrgMovimientoAlta AFTER INSERT ON TblMovimiento BEGIN DELETE FROM TblLotes; END"}
        << false;
    QTest::newRow("nombre propio en otra tabla")
        << QStringList{"DROP TRIGGER TrgMovimientoBotAlta",
                       "CREATE TRIGGER TrgMovimientoBotAlta AFTER INSERT ON TblLotes BEGIN SELECT 1; END"}
        << false;
  }
  void archivoAjeno() {
    QFETCH(QStringList, sentencias);
    QFETCH(bool, admitido);
    const QString texto = apoyo::AbrirCopiaAjena(entorno_.Ruta("copia.tlv"), sentencias);
    QCOMPARE(texto.isEmpty(), admitido);
    if (admitido) {
      QCOMPARE(ValorSql("SELECT SUM(SkrSdo) FROM TblSaldoKardex WHERE SelId = 5").toInt(), 120);
    } else {
      QVERIFY2(texto.contains("disparadores"), qPrintable(texto));
    }
    LiberarConexion();
  }
};

REGISTRAR_PRUEBA(PruebaSumasGuardadas);
#include "tst_sumas_guardadas.moc"
