// The correction of lots with negative balances: which lots are listed, how
// the quantities are taken back from the supply's other lots (earliest expiry
// first), the sources, programmes, keys, costs and date of the adjustments,
// the one transaction, the refusals and the final message.

#include <QSqlRecord>

#include "apoyo/Pruebas.h"
#include "catalogos/CorreccionLotesNegativos.h"
#include "datos/Conexion.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Inserts an active supply of type 1 whose name is "PARACETAMOL " plus its code, so supply 7 coded
// "M7" appears in messages as "M7 PARACETAMOL M7".
void Suministro(int sel, const QString& codigo) {
  InsertarFila("TblSeleccion", {{"SelId", sel},
                                {"SelTip", 1},
                                {"SelCod", codigo},
                                {"SelNom", "PARACETAMOL " + codigo},
                                {"SelFof", "Tableta"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "0"},
                                {"SelAct", 1}});
}

// Inserts an active lot numbered "L" plus its id, which is why the partial message names "lote Nº
// L1". The cost is passed as text so that a case can give it with a comma, as in "2,5".
void Lote(int lote, const QString& vencimiento, const QString& costo = QStringLiteral("2")) {
  InsertarFila("TblLotes", {{"LotId", lote},
                            {"LotNro", QStringLiteral("L%1").arg(lote)},
                            {"LotVto", vencimiento},
                            {"LotCos", costo},
                            {"LotAct", 1},
                            {"LotGen", 0},
                            {"LotNac", 1}});
}

// A receipt (positive quantity) or an output (negative) on the lot.
void Movimiento(int sel, int lote, int cantidad, const QString& fecha, int fin = 1, int prg = 0) {
  // The next key is the largest MovId plus one, or 1 on an empty table. Seeded rows therefore get
  // keys 1, 2, 3… in call order, and saldosCorridosYClaves can expect the adjustments to start at
  // key 4.
  const long long id = ValorSql("SELECT IFNULL(MAX(MovId), 0) + 1 FROM TblMovimiento").toLongLong();
  // The sign chooses the row's shape. A positive quantity becomes type 10 with EntId 1 and MovEnt
  // set. A negative one becomes type 30 with SalId 1 and its magnitude in MovSal: −4 gives MovSal
  // 4. MovSdo is left at 0 for the code under test to recompute.
  const bool entrada = cantidad > 0;
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"MvsId", entrada ? 10 : 30},
                                 {"SelId", sel},
                                 {"FinId", fin},
                                 {"PrgId", prg},
                                 {"EntId", entrada ? 1 : 0},
                                 {"SalId", entrada ? 0 : 1},
                                 {"MovEnt", entrada ? cantidad : 0},
                                 {"MovSal", entrada ? 0 : -cantidad},
                                 {"MovSdo", 0},
                                 {"MovCos", "2"},
                                 {"MovVal", "0"},
                                 {"LotId", lote},
                                 {"MovFch", fecha},
                                 {"UsuId", 1}});
}

// Opens the single management year with key 1; every monthly report from Informe hangs on that
// key.
void Gestion(int anio) { InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", anio}, {"GesAct", 1}}); }

// A monthly report whose key and number both equal the month. Month 12 is what makes rechazos
// refuse, and months 1–3 push the adjustments of fechaDeLosAjustes into April.
void Informe(int mes) {
  InsertarFila("TblIMMs",
               {{"IMMId", mes}, {"IMMNro", mes}, {"IMMMes", QStringLiteral("mes %1").arg(mes)}, {"GesId", 1}});
}

// Reads the first column of the first row as an int; used for COUNT(*) queries.
int Contar(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

// The ledger rows of one movement type, by key: the columns asked.
QList<QVariantList> Filas(const QString& sql, const QVariantList& valores = {}) {
  QList<QVariantList> filas;
  QSqlQuery q = EjecutarSql(sql, valores);
  while (q.next()) {
    QVariantList fila;
    // Values are taken in SELECT order, so each expected list must follow the column order of its
    // query. Text columns stay text: PosDoc compares as "2", not as 2.
    for (int i = 0; i < q.record().count(); ++i) fila << q.value(i);
    filas << fila;
  }
  return filas;
}

}  // namespace

// Each slot starts from a fresh environment with year 2024 open. It seeds supplies, lots and
// movements through the helpers above, then checks the list, the ledger and the messages recorded
// by respuestas.
class PruebaCorreccionLotes : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // Lists the negative lots with the connection open, then corrects them
  // with it closed, as the about window does.
  ResultadoCorreccion Corregir(Grilla& lista) {
    // Titles and fills the list while the connection is open. It closes the connection before
    // CorregirLotesNegativos and reopens it afterwards, so the caller can query the results.
    TitularGrillaLotes(lista);
    BuscarLotesNegativos(lista);
    CerrarConexion();
    const ResultadoCorreccion r = CorregirLotesNegativos(lista);
    // QVERIFY returns from the function it sits in, and Corregir returns a value, so the macro is
    // wrapped in a void lambda.
    [] { QVERIFY(AbrirBaseLocal()); }();
    return r;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    Gestion(2024);
    // User 3 is the UsuId that saldosCorridosYClaves expects on every adjustment row.
    UsuarioActual = 3;
    NivelRestriccion = 5;
  }
  void cleanup() {
    GestionesCerradas = false;
    NivelRestriccion = 0;
    CerrarConexion();
    entorno_.Terminar();
  }

  // Only lots below zero of real supplies, by supply and expiry.
  void buscaLosLotesNegativos() {
    Suministro(1, "A1");
    Suministro(2, "A2");
    Lote(1, "2025-05-31", "3.5");
    Lote(2, "2024-12-31", "1");
    Lote(3, "2026-01-31");
    Lote(4, "2025-01-31");
    Lote(5, "2025-01-31");
    Movimiento(2, 1, -4, "2024-03-01");  // supply 2, negative
    Movimiento(1, 1, -7, "2024-03-02");  // supply 1, later expiry
    Movimiento(1, 2, -1, "2024-03-02");  // supply 1, earlier expiry
    Movimiento(1, 3, 5, "2024-03-02");   // positive
    Movimiento(1, 4, 5, "2024-03-02");   // back to zero
    Movimiento(1, 4, -5, "2024-03-03");
    // Supply 0 must not be listed even though its lot is at −3.
    Movimiento(0, 5, -3, "2024-03-03");  // the placeholder supply

    Grilla lista;
    TitularGrillaLotes(lista);
    // The expected grid has a header row plus three lots. Lot 3 is positive and lot 4 nets 5 − 5 =
    // 0, so neither appears. Lot 1 is listed twice because its balance is kept per supply: −7 for
    // supply 1 and −4 for supply 2.
    BuscarLotesNegativos(lista);
    QCOMPARE(lista.Rows(), 4);
    QCOMPARE(lista.Cols(), 17);
    // NumeroRegistros counts listed lots, not grid rows: 3 against the 4 rows that include the
    // header.
    QCOMPARE(NumeroRegistros, 3);
    // Columns 0–4 hold supply, lot, balance, lot cost and status "N". Within supply 1, lot 2
    // (expiring 2024-12-31) comes before lot 1 (expiring 2025-05-31).
    const QStringList esperadas[] = {
        {"1", "2", "-1", "1", "N"}, {"1", "1", "-7", "3.5", "N"}, {"2", "1", "-4", "3.5", "N"}};
    for (int f = 1; f <= 3; ++f) {
      QStringList fila;
      for (int c = 0; c < 5; ++c) fila << lista.TextMatrix(f, c);
      QCOMPARE(fila, esperadas[f - 1]);
    }
  }

  // A quantity column that is Null in every row of a lot counts as 0, as in
  // every balance reader: the lot is still found below zero.
  void cantidadNulaCuentaComoCero() {
    Suministro(1, "A1");
    Lote(1, "2025-05-31", "3.5");
    Movimiento(1, 1, 3, "2024-03-01");
    Movimiento(1, 1, -5, "2024-03-02");
    // Movimiento never fills MovPos or MovNeg. Nulling both on every row of the lot leaves the
    // balance of 3 − 5 = −2 to be read from the entry and exit quantities.
    EjecutarSql("UPDATE TblMovimiento SET MovPos = NULL, MovNeg = NULL WHERE SelId = 1");
    Grilla lista;
    TitularGrillaLotes(lista);
    BuscarLotesNegativos(lista);
    QCOMPARE(NumeroRegistros, 1);
    QCOMPARE(lista.TextMatrix(1, 2), QString("-2"));
  }

  // Each listed lot ends at zero; its quantity comes out of the other lots
  // by earliest expiry, under one negative document per corrected lot.
  void corrigeTomandoDeOtrosLotes_data() {
    // Lot i+1 starts at saldos[i], and expiries rise with i. For example, "dos lotes para cubrir"
    // (−5, 2, 10): lot 2 gives 2 and lot 3 gives 3, so lot 3 ends at 7. That makes two type-44
    // rows under one document.
    QTest::addColumn<QList<int>>("saldos");  // lots 1.. by expiry
    QTest::addColumn<QList<int>>("finales");
    QTest::addColumn<QList<int>>("activos");
    QTest::addColumn<int>("negativos");   // type 44 rows
    QTest::addColumn<int>("documentos");  // TblNegativos rows
    QTest::addColumn<bool>("completa");
    QTest::newRow("un negativo y otro lote")
        << QList<int>{-5, 8} << QList<int>{0, 3} << QList<int>{0, 1} << 1 << 1 << true;
    QTest::newRow("dos lotes para cubrir")
        << QList<int>{-5, 2, 10} << QList<int>{0, 0, 7} << QList<int>{0, 0, 1} << 2 << 1 << true;
    QTest::newRow("exacto") << QList<int>{-5, 5, 4} << QList<int>{0, 0, 4} << QList<int>{0, 0, 1} << 1 << 1 << true;
    QTest::newRow("solo el lote negativo") << QList<int>{-5} << QList<int>{0} << QList<int>{0} << 0 << 0 << false;
    QTest::newRow("no alcanza") << QList<int>{-5, 2} << QList<int>{0, 0} << QList<int>{0, 0} << 1 << 1 << false;
    // Each negative lot gets its own document: 2 + 2 comes out of lot 3, leaving 10.
    QTest::newRow("dos negativos") << QList<int>{-2, -2, 14} << QList<int>{0, 0, 10} << QList<int>{0, 0, 1} << 2 << 2
                                   << true;
  }
  void corrigeTomandoDeOtrosLotes() {
    QFETCH(QList<int>, saldos);
    QFETCH(QList<int>, finales);
    QFETCH(QList<int>, activos);
    QFETCH(int, negativos);
    QFETCH(int, documentos);
    QFETCH(bool, completa);
    Suministro(7, "M7");
    int suma = 0;
    for (int i = 0; i < saldos.size(); ++i) {
      // The expiry month is i+2, zero-padded: i = 0 gives "2025-02-28" and i = 1 gives
      // "2025-03-28".
      Lote(i + 1, QStringLiteral("2025-%1-28").arg(i + 2, 2, 10, QLatin1Char('0')));
      // The movements fall on 2024-03-10, -11 and so on, so the last one is on 10 + size − 1. The
      // expected r.fecha is built from that day.
      Movimiento(7, i + 1, saldos[i], "2024-03-1" + QString::number(i));
      suma += saldos[i];
    }
    // Each listed lot yields exactly one type-28 row and one TblPositivos row, whether or not it
    // is fully covered.
    const int negativosListados = int(std::count_if(saldos.begin(), saldos.end(), [](int s) { return s < 0; }));
    // The supply's expected balance is the sum of the lots, floored at 0. "no alcanza" sums to −3
    // and expects 0.
    const int saldoEsperado = std::max(0, suma);

    respuestas::Aceptar();
    Grilla lista;
    const ResultadoCorreccion r = Corregir(lista);

    QVERIFY(r.realizada);
    QCOMPARE(r.fecha, QDate(2024, 3, 10 + int(saldos.size()) - 1));
    for (int i = 0; i < saldos.size(); ++i) {
      QCOMPARE(ObtenerSaldoLote(7, i + 1, false), finales[i]);
      // A lot left at zero is expected to be deactivated. In "exacto" lot 2 gives all 5 units and
      // ends with LotAct 0, while lot 3 keeps 4 and stays active.
      QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = ?", {i + 1}).toInt(), activos[i]);
    }
    QCOMPARE(ObtenerSaldoSuministro(7, false), saldoEsperado);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId = 28"), negativosListados);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPositivos"), negativosListados);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId = 44"), negativos);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblNegativos"), documentos);
    // Every negative row belongs to a written header.
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento AS a WHERE a.MvsId = 44 "
                    "AND NOT EXISTS (SELECT 1 FROM TblNegativos AS b WHERE b.NegId = a.NegId)"),
             0);

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    if (completa) {
      QCOMPARE(r.corregidos, negativosListados);
      QVERIFY(mostrados[0].texto.startsWith("La corección se realizó correctamente."));
      QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Informacion);
      // On a complete run every listed row's status becomes "OK".
      for (int f = 1; f < lista.Rows(); ++f) QCOMPARE(lista.TextMatrix(f, lista_lotes::Sts), QStringLiteral("OK"));
    } else {
      QCOMPARE(r.parciales, 1);
      QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Advertencia);
      QVERIFY(mostrados[0].texto.startsWith("La corrección se realizó en parte."));
      // What the other lots could not give back stays in the supply's balance.
      const int faltante = -saldos[0] - (saldos.size() > 1 ? saldos[1] : 0);
      QVERIFY2(mostrados[0].texto.contains("M7 PARACETAMOL M7, lote Nº L1: quedó en cero, pero (" +
                                           QString::number(faltante) + ") unidades"),
               qPrintable(mostrados[0].texto));
    }
  }

  // The positive rows raise the running balance one after the other; the
  // negative rows lower it again.
  void saldosCorridosYClaves() {
    Suministro(7, "M7");
    Lote(1, "2025-01-31");
    Lote(2, "2025-02-28");
    Lote(3, "2025-03-31");
    Movimiento(7, 1, -2, "2024-03-10");
    Movimiento(7, 2, -2, "2024-03-11");
    Movimiento(7, 3, 14, "2024-03-12");
    // A header already at key 6 makes the new negative documents take 7 and 8.
    InsertarFila("TblNegativos", {{"NegId", 6}, {"NegTip", 1}, {"RecId", 0}, {"RepId", 0}, {"ObsId", 0}});

    respuestas::Aceptar();
    Grilla lista;
    Corregir(lista);

    // An empty TblPositivos gives its first correction the key 2.
    QCOMPARE(Filas("SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos ORDER BY PosId"),
             (QList<QVariantList>{{2, 0, 0, "2", 0}, {3, 0, 0, "3", 0}}));
    QCOMPARE(Filas("SELECT NegId, NegTip, RecId, RepId, ObsId FROM TblNegativos WHERE NegId > 6 ORDER BY NegId"),
             (QList<QVariantList>{{7, 1, 0, 0, 0}, {8, 1, 0, 0, 0}}));
    QCOMPARE(Filas("SELECT MovId, MvsId, SelId, PosId, NegId, MovPos, MovNeg, MovSdo, LotId, MovFch, UsuId "
                   "FROM TblMovimiento WHERE MovId > 3 ORDER BY MovId"),
             (QList<QVariantList>{{4, 28, 7, 2, 0, 2, 0, 12, 1, "2024-03-12", 3},
                                  {5, 28, 7, 3, 0, 2, 0, 14, 2, "2024-03-12", 3},
                                  {6, 44, 7, 0, 7, 0, 2, 12, 3, "2024-03-12", 3},
                                  {7, 44, 7, 0, 8, 0, 2, 10, 3, "2024-03-12", 3}}));
    // What the list received.
    QCOMPARE(lista.TextMatrix(1, lista_lotes::PosId), QStringLiteral("2"));
    QCOMPARE(lista.TextMatrix(2, lista_lotes::NegId), QStringLiteral("8"));
    // The list shows the adjustment date as dd/MM/yyyy, while the ledger stores it as yyyy-MM-dd.
    QCOMPARE(lista.TextMatrix(1, lista_lotes::Fecha), QStringLiteral("12/03/2024"));
    QCOMPARE(lista.TextMatrix(2, lista_lotes::SdoFin), QStringLiteral("10"));
  }

  // The corrected lot keeps the source and programme of its earliest row;
  // the lot taken from keeps its own.
  void cadaLoteConservaSuFuente() {
    Suministro(7, "M7");
    Lote(1, "2025-01-31");
    Lote(2, "2025-02-28");
    // Lot 1's earliest row carries source 2 and programme 5, and the lot nets 3 − 8 = −5.
    Movimiento(7, 1, 3, "2024-03-01", 2, 5);
    Movimiento(7, 1, -8, "2024-03-02", 1, 0);
    // Lot 2's earliest row carries source 3, and it is the row the type-44 adjustment must copy.
    Movimiento(7, 2, 9, "2024-03-03", 3, 0);
    Movimiento(7, 2, 1, "2024-03-04", 1, 0);

    respuestas::Aceptar();
    Grilla lista;
    Corregir(lista);
    // MovPos + MovNeg gives the quantity whichever side holds it: 5 in both rows.
    QCOMPARE(Filas("SELECT MvsId, FinId, PrgId, LotId, MovPos + MovNeg FROM TblMovimiento WHERE MvsId IN (28, 44) "
                   "ORDER BY MovId"),
             (QList<QVariantList>{{28, 2, 5, 1, 5}, {44, 3, 0, 2, 5}}));
  }

  // Costs with "," become "."; a lot of cost zero gives values of zero.
  void costosYValores() {
    Suministro(7, "M7");
    Lote(1, "2025-01-31", "0");
    Lote(2, "2025-02-28", "2,5");
    // Lot 1 at cost 0 is −4 and lot 2 holds 7. The type-28 row lifts the supply to 7 with value 0.
    // The type-44 row lowers it to 3, and 3 × 2.5 gives the value 7.5.
    Movimiento(7, 1, -4, "2024-03-01");
    Movimiento(7, 2, 7, "2024-03-02");

    respuestas::Aceptar();
    Grilla lista;
    Corregir(lista);
    QCOMPARE(Filas("SELECT MovCos, MovVal, MovSdo FROM TblMovimiento WHERE MvsId IN (28, 44) ORDER BY MovId"),
             (QList<QVariantList>{{"0", "0", 7}, {"2.5", "7.5", 3}}));
  }

  // The adjustments go into a month that has no monthly report yet.
  void fechaDeLosAjustes_data() {
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<QList<int>>("informes");
    QTest::addColumn<QDate>("fecha");
    // March has no report, so the adjustments take the date of the last movement, 2024-03-15.
    QTest::newRow("mes sin informe") << "2024-03-15" << QList<int>{1, 2} << QDate(2024, 3, 15);
    // March is already reported, so the date moves to the first day of the next month, 2024-04-01.
    QTest::newRow("mes ya informado") << "2024-03-15" << QList<int>{1, 2, 3} << QDate(2024, 4, 1);
    QTest::newRow("sin informes") << "2024-03-15" << QList<int>{} << QDate(2024, 3, 15);
    // The last movement falls in 2023 while the open year is 2024, so the date becomes 2024-01-01.
    QTest::newRow("saldos de la gestión anterior") << "2023-12-31" << QList<int>{} << QDate(2024, 1, 1);
  }
  void fechaDeLosAjustes() {
    QFETCH(QString, ultimo);
    QFETCH(QList<int>, informes);
    QFETCH(QDate, fecha);
    for (int mes : informes) Informe(mes);
    Suministro(7, "M7");
    Lote(1, "2025-01-31");
    Lote(2, "2025-02-28");
    // Lot 2's receipt is dated 2023-12-31, so it is earlier than any value of ultimo and can cover
    // lot 1's −1.
    Movimiento(7, 2, 9, "2023-12-31");
    Movimiento(7, 1, -1, ultimo);

    respuestas::Aceptar();
    Grilla lista;
    const ResultadoCorreccion r = Corregir(lista);
    QCOMPARE(r.fecha, fecha);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId IN (28, 44) AND MovFch = ?",
                    {fecha.toString("yyyy-MM-dd")}),
             2);
    QVERIFY(respuestas::Mostrados()[0].texto.contains(fecha.toString("dd/MM/yyyy")));
  }

  // No month left open (December reported), or the database open only to
  // consult it: nothing is written, and the user is told why.
  void rechazos_data() {
    // caso 0 records the December report, caso 1 sets reports mode with restriction 12, and caso 2
    // marks the years as closed.
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("diciembre informado") << 0 << "ya tiene el (IMM) de Diciembre";
    QTest::newRow("modo reportes") << 1 << "no está disponible en el modo REPORTES";
    QTest::newRow("gestión cerrada") << 2 << "no está disponible durante la consulta de una gestión cerrada";
  }
  void rechazos() {
    QFETCH(int, caso);
    QFETCH(QString, mensaje);
    Suministro(7, "M7");
    Lote(1, "2025-01-31");
    Lote(2, "2025-02-28");
    Movimiento(7, 1, -1, "2024-03-01");
    Movimiento(7, 2, 5, "2024-03-01");
    if (caso == 0) Informe(12);

    Grilla lista;
    TitularGrillaLotes(lista);
    BuscarLotesNegativos(lista);
    // The flags are set after the list is filled, so the listing itself is not refused; only the
    // correction is checked.
    CerrarConexion();
    if (caso == 1) {
      ModoReportes = true;
      NivelRestriccion = 12;
    }
    if (caso == 2) GestionesCerradas = true;
    respuestas::Aceptar();
    const ResultadoCorreccion r = CorregirLotesNegativos(lista);
    GestionesCerradas = false;
    QVERIFY(AbrirBaseLocal());

    QVERIFY(!r.realizada);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Advertencia);
    QVERIFY2(mostrados[0].texto.contains(mensaje), qPrintable(mostrados[0].texto));
    // The two seeded rows are still the only ledger rows, no positive header exists, and the
    // listed lot keeps status "N".
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento"), 2);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPositivos"), 0);
    QCOMPARE(lista.TextMatrix(1, lista_lotes::Sts), QStringLiteral("N"));
  }

  // A failure after the positive adjustments leaves the database as it was.
  void fallaAMitadNoDejaNada() {
    Suministro(7, "M7");
    Lote(1, "2025-01-31");
    Lote(2, "2025-02-28");
    Movimiento(7, 1, -3, "2024-03-01");
    Movimiento(7, 2, 5, "2024-03-01");
    // This SQLite trigger aborts every insert into TblNegativos. The run therefore fails after the
    // positive adjustments are written, and the checks below show those were undone too.
    EjecutarSql(
        "CREATE TRIGGER FallaNegativos BEFORE INSERT ON TblNegativos "
        "BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    // LotAct is read before the run so it can be compared unchanged afterwards.
    const int lotAct = ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 1").toInt();

    respuestas::Aceptar();
    Grilla lista;
    const ResultadoCorreccion r = Corregir(lista);

    QVERIFY(!r.realizada);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(mostrados[0].texto.contains("la base de datos quedó como estaba"));
    QVERIFY(mostrados[0].texto.contains("La base de datos rechazó un dato no válido."));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblMovimiento"), 2);
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPositivos"), 0);
    QCOMPARE(ValorSql("SELECT LotAct FROM TblLotes WHERE LotId = 1").toInt(), lotAct);
    // The lot keeps its original −3, so no positive adjustment survived.
    QCOMPARE(ObtenerSaldoLote(7, 1, false), -3);
  }

  // A lot that is no longer negative when the correction runs is left alone
  // and named in the message.
  void listaAnteriorAlLibro() {
    Suministro(7, "M7");
    Lote(1, "2025-01-31");
    Movimiento(7, 1, -3, "2024-03-01");
    Grilla lista;
    TitularGrillaLotes(lista);
    BuscarLotesNegativos(lista);
    // This receipt brings the lot back to 0 after it was listed. The correction must re-read the
    // balance, count the lot in sinCorregir and mark it "X" instead of adjusting it.
    Movimiento(7, 1, 3, "2024-03-02");
    CerrarConexion();

    respuestas::Aceptar();
    const ResultadoCorreccion r = CorregirLotesNegativos(lista);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(r.sinCorregir, 1);
    QVERIFY(respuestas::Mostrados()[0].texto.contains("su saldo ya no es negativo"));
    QCOMPARE(Contar("SELECT COUNT(*) FROM TblPositivos"), 0);
    QCOMPARE(lista.TextMatrix(1, lista_lotes::Sts), QStringLiteral("X"));
  }
};

REGISTRAR_PRUEBA(PruebaCorreccionLotes);
#include "tst_correccion_lotes.moc"
