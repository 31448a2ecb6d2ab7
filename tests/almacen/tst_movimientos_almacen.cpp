// The writers of the store's stock documents: what a receipt, a positive
// adjustment, a negative adjustment and a kit write-off leave in their header,
// the lot ledger, the lots and the kits' ledger; the running balance and value
// of each row; the lot found or created for an entry line; the lots a removal
// uses up; the valued costs a receipt raises; the reading of a document's
// lines from its grid; and that a save that fails at any write leaves the
// database exactly as it was.
//
// Each test saves documents the way the save of the document window does: in
// one Transaccion, the observation, the header, the ledger rows, the kit rows
// of a write-off, then the valuation or the deactivation of used-up lots.

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "almacen/DocumentoAlmacen.h"
#include "almacen/MovimientosAlmacen.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/SumasGuardadas.h"
#include "plataforma/ModeloGrilla.h"

namespace {

// Every document saved here carries this date, which the ledger and kit rows show back as
// 2026-03-16 in MovFch and MvbFch, against the earlier dates of the seeded rows.
const QDate kFecha(2026, 3, 16);
// init makes this the current user, so every row a save writes carries UsuId 3, while the rows
// seeded by the helpers below carry 1.
constexpr long long kUsuario = 3;
// Besides going into the document, this value is the MvsId of every row a negative adjustment or a
// kit write-off writes (41 in the expected rows).
constexpr int kAjusteNegativo = 41;  // a negative-adjustment type (class 4)
// A positive adjustment's rows carry this as MvsId (22 in saldoEncadenadoEntreDocumentos), while a
// receipt's rows carry 10 even though Documento gives receipts the negative type.
constexpr int kAjustePositivo = 22;  // a positive-adjustment type (class 2, above 20)

// Adds an active catalogue row coded "M" plus its key; SelCos is the valued cost that
// ValorizarSuministros overwrites, so the valuation tests seed it with a known text.
void Suministro(int sel, const QString& costo = "0") {
  InsertarFila("TblSeleccion", {{"SelId", sel},
                                {"SelTip", 1},
                                {"SelCod", QString("M%1").arg(sel)},
                                {"SelNom", "N"},
                                {"SelCos", costo},
                                {"SelAct", 1}});
}

// Writes a lot straight into TblLotes with its expiry already in the yyyy-MM-dd form the saves
// store; activo 0 marks a used-up lot, which the lot lookup of an entry line no longer finds.
void Lote(int lote, const QString& numero, const QString& vto, const QString& costo, int activo = 1) {
  InsertarFila("TblLotes", {{"LotId", lote},
                            {"LotNro", numero},
                            {"LotVto", vto},
                            {"LotCos", costo},
                            {"LotAct", activo},
                            {"LotGen", 0},
                            {"LotNac", 0}});
}

// A receipt row already in the ledger: `cantidad` of the supply in the lot.
void Existencia(int mov, int sel, int lote, int cantidad) {
  // MvsId 10 matches the rows saved receipts write, and MovSdo equals the quantity so the next
  // line of the same supply chains on it: 30 here plus a receipt of 10 gives 40.
  InsertarFila("TblMovimiento", {{"MovId", mov},
                                 {"MvsId", 10},
                                 {"SelId", sel},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"EntId", 1},
                                 {"MovEnt", cantidad},
                                 {"MovSdo", cantidad},
                                 {"MovCos", "1"},
                                 {"MovVal", "1"},
                                 {"LotId", lote},
                                 {"MovFch", "2026-01-10"},
                                 {"UsuId", 1}});
}

// A distribution row of the kits' ledger: `cantidad` lent to kit `bqs`.
void Distribucion(int mvb, int bqs, int sel, int lote, int cantidad) {
  // The kits' balance a write-off starts from adds up these MvbBot quantities over every kit: 10
  // and 4 distributed, minus 5 written off, gives the 9 expected in bajaDeBotiquin, whatever
  // MvbSdo holds.
  InsertarFila("TblMovimientoBot", {{"MvbId", mvb},
                                    {"MvsId", 11},
                                    {"SelId", sel},
                                    {"FinId", 1},
                                    {"PrgId", 0},
                                    {"BqsId", bqs},
                                    {"BotId", 1},
                                    {"MvbBot", cantidad},
                                    {"MvbSdo", 0},
                                    {"MvbCos", "1"},
                                    {"MvbVal", "0"},
                                    {"LotId", lote},
                                    {"MvbFch", "2026-01-11"},
                                    {"UsuId", 1}});
}

// Builds an entry line by lot number and dd/MM/yyyy expiry, neither generic nor national; the
// stored MovCos follows `unitario`, while the row's value is the balance times `costo`.
LineaAlmacen Entrada(int sel, const QString& lote, const QString& vto, int cantidad, const QString& unitario,
                     bool valorizar = false, const QString& costo = QString()) {
  LineaAlmacen l;
  l.suministro = sel;
  l.lote = lote;
  l.generico = "NO";
  l.nacional = "NO";
  l.vencimiento = vto;
  l.cantidad = cantidad;
  l.unitario = unitario;
  l.valorizar = valorizar;
  // Only a null QString falls back to the unit cost; an empty string passed as `costo` stays
  // empty.
  l.costo = costo.isNull() ? unitario : costo;
  return l;
}

// A removal line names an existing lot by key; `agota` asks InactivarLotesAgotados to deactivate
// that lot after a removal document, and entry documents ignore it.
LineaAlmacen Salida(int sel, int lote, int cantidad, const QString& unitario, bool agota = false) {
  LineaAlmacen l;
  l.suministro = sel;
  l.loteId = lote;
  l.cantidad = cantidad;
  l.unitario = unitario;
  l.agotaLote = agota;
  return l;
}

// The fixed parties show up in the written rows: parte 4 as ProId or RecId, representante 5 as
// RepId, fuente 2 as FinId, programa 7 as PrgId and "F-100" as the receipt's EntDoc.
DocumentoAlmacen Documento(TipoDocumentoAlmacen tipo, long long clave, QList<LineaAlmacen> lineas) {
  DocumentoAlmacen d;
  d.tipo = tipo;
  d.clave = clave;
  d.parte = 4;
  d.representante = 5;
  d.numero = "F-100";
  d.fuente = 2;
  d.programa = 7;
  d.tipoAjuste = tipo == TipoDocumentoAlmacen::Positivo ? kAjustePositivo : kAjusteNegativo;
  d.fecha = kFecha;
  // Only a write-off names a kit; 0 on the other types is what GuardarMovimientosBotiquin rejects
  // when asked for kit rows.
  d.botiquin = tipo == TipoDocumentoAlmacen::BajaBotiquin ? 2 : 0;
  d.lineas = std::move(lineas);
  return d;
}

// The grid of an entry document: rows of {SelId, lot, G, N, expiry,
// quantity, unit cost, Valorizar, Costo}.
void LlenarGrillaEntrada(ModeloGrilla& g, const QList<QStringList>& filas) {
  namespace c = columnas_entrada;
  // Row 0 stays as the header, so the lines start at row 1 and the second line sits in the row a
  // reading error calls "fila 2"; a row shorter than nine texts leaves the last cells empty.
  g.FijarColumnas(12);
  g.FijarFilas(static_cast<int>(filas.size()) + 1);
  const int columnas[] = {c::kSuministro, c::kLote,     c::kGenerico,  c::kNacional, c::kVencimiento,
                          c::kCantidad,   c::kUnitario, c::kValorizar, c::kCosto};
  for (int f = 0; f < filas.size(); ++f)
    for (int i = 0; i < 9; ++i) g.FijarTexto(f + 1, columnas[i], filas[f].value(i));
}

// The grid of a removal: rows of {SelId, quantity, unit cost, LotId, LotAct}.
void LlenarGrillaSalida(ModeloGrilla& g, const QList<QStringList>& filas) {
  namespace c = columnas_salida;
  // Same layout for removals: header row 0, lines from row 1, the last column given holding the
  // used-up mark LotAct.
  g.FijarColumnas(10);
  g.FijarFilas(static_cast<int>(filas.size()) + 1);
  const int columnas[] = {c::kSuministro, c::kCantidad, c::kUnitario, c::kLoteId, c::kAgotaLote};
  for (int f = 0; f < filas.size(); ++f)
    for (int i = 0; i < 5; ++i) g.FijarTexto(f + 1, columnas[i], filas[f].value(i));
}

// The writes of a save, in the window's order, in one transaction.
void Guardar(const DocumentoAlmacen& d, const QString& observacion = QString(), ModeloGrilla* grilla = nullptr) {
  // Every write below runs inside this one transaction; a throw before Confirmar leaves it
  // unconfirmed, and the failure tests expect the whole database unchanged afterwards.
  Transaccion t;
  // The observation goes first because the header stores UltimoIdObservacion as its ObsId: with it
  // at 0, "recibido en buen estado" becomes ObsId 1, while an empty text writes no row and leaves
  // ObsId 0.
  GuardarObservacion(observacion);
  GuardarCabecera(d);
  GuardarMovimientos(d);
  // Only a write-off also writes kit rows; called for any other type, the writer throws
  // invalid_argument.
  if (d.tipo == TipoDocumentoAlmacen::BajaBotiquin) GuardarMovimientosBotiquin(d);
  // Entries value their supplies only when a grid is passed, because ValorizarSuministros reads
  // the Valorizar and unit cost columns from it; documents built from lines alone skip the
  // valuation.
  if (EsDocumentoEntrada(d.tipo)) {
    if (grilla) {
      ValorizarSuministros(*grilla, columnas_entrada::kValorizar, columnas_entrada::kSuministro,
                           columnas_entrada::kUnitario);
    }
  } else {
    // Removal types deactivate each lot whose line carries agotaLote, after the ledger rows that
    // used it up.
    InactivarLotesAgotados(d);
  }
  t.Confirmar();
}

// Runs the statement with its bound values and keeps each row as its column values in column
// order.
QList<QVariantList> Filas(const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q = EjecutarSql(sql, valores);
  QList<QVariantList> filas;
  while (q.next()) {
    QVariantList fila;
    for (int i = 0; i < q.record().count(); ++i) fila << q.value(i);
    filas << fila;
  }
  return filas;
}

// Joins a row's columns with '|' and shows null as "NULL", so a whole row compares as one string
// such as "3|4|5|F-100|9"; text columns come back as written, which keeps "3.10" distinct from
// 3.1.
QStringList Textos(const QString& sql, const QVariantList& valores = {}) {
  QStringList textos;
  for (const QVariantList& f : Filas(sql, valores)) {
    QStringList partes;
    for (const QVariant& v : f) partes << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    textos << partes.join('|');
  }
  return textos;
}

// Reads the first column of the first row; toInt yields 0 for a null or non-numeric value, so a
// missing row reads as 0.
int Entero(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores).toInt(); }

// Every row of every table, to compare the whole database before and after.
QStringList Volcado() {
  // Walks every user table named in sqlite_master in name order, skipping SQLite's own tables, and
  // puts a "== name" marker before each table's rows.
  QStringList volcado;
  for (const QString& tabla :
       Textos("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
    volcado << "== " + tabla;
    // The kept sums are tables without a rowid, read in their key's order.
    volcado << Textos("SELECT * FROM " + tabla + (EsTablaSumasGuardadas(tabla) ? "" : " ORDER BY rowid"));
  }
  return volcado;
}

}  // namespace

// Each test starts on a fresh local base opened in init, seeds only what it needs with the helpers
// above and reads the result back with plain SQL.
class PruebaMovimientosAlmacen : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    // The current user set here is the UsuId every saved row must carry.
    UsuarioActual = kUsuario;
    // The header's ObsId is read from this value, so each test starts from 0 and cabeceras sets 9
    // to see it copied.
    UltimoIdObservacion = 0;
  }
  void cleanup() {
    // The connection is closed before the environment ends, which is what the shutdown code here
    // does in that order.
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Layout ---------------------------------------------------------------------------

  void columnasEnOrden_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QStringList>("columnas");
    // The SELECT * comparisons in cabeceras and elsewhere depend on this declared column order, so
    // a reordered column shows up here first.
    QTest::newRow("TblMovimiento") << "TblMovimiento"
                                   << QStringList{"MovId",  "MvsId",  "SelId",  "FinId",  "PrgId",  "EntId",  "PosId",
                                                  "SalId",  "NegId",  "MovEnt", "MovPos", "MovSal", "MovNeg", "MovSdo",
                                                  "MovCos", "MovVal", "LotId",  "MovRec", "MovFch", "UsuId"};
    QTest::newRow("TblLotes") << "TblLotes"
                              << QStringList{"LotId", "LotNro", "LotVto", "LotCos", "LotAct", "LotGen", "LotNac"};
    QTest::newRow("TblEntradas") << "TblEntradas" << QStringList{"EntId", "ProId", "RepId", "EntDoc", "ObsId"};
    QTest::newRow("TblPositivos") << "TblPositivos" << QStringList{"PosId", "ProId", "RepId", "PosDoc", "ObsId"};
    QTest::newRow("TblNegativos") << "TblNegativos" << QStringList{"NegId", "NegTip", "RecId", "RepId", "ObsId"};
  }
  void columnasEnOrden() {
    QFETCH(QString, tabla);
    QFETCH(QStringList, columnas);
    QStringList nombres;
    for (const QVariantList& f : Filas("SELECT name FROM pragma_table_info(?) ORDER BY cid", {tabla}))
      nombres << f.value(0).toString();
    QCOMPARE(nombres, columnas);
  }

  void costosGuardanSuTexto() {
    // The lot lookup and the reports read the cost texts as written: "3.10"
    // must not come back as the number 3.1.
    Suministro(5);
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(5, "A", "31/12/2027", 10, "3.10")}));
    // 10 × 3.10 = 31, kept as the text "31"; MovCos stays the text "3.10".
    QCOMPARE(Textos("SELECT typeof(MovCos), MovCos, typeof(MovVal), MovVal FROM TblMovimiento"),
             QStringList{"text|3.10|text|31"});
    // Lot 1 is the new lot created for "A"; its expiry "31/12/2027" is stored as 2027-12-31.
    QCOMPARE(Textos("SELECT typeof(LotCos), LotCos, LotVto FROM TblLotes WHERE LotId = 1"),
             QStringList{"text|3.10|2027-12-31"});
  }

  void indicesDelKardex_data() {
    QTest::addColumn<QString>("consulta");
    QTest::newRow("por suministro") << "SELECT Sum(MovEnt) FROM TblMovimiento WHERE SelId = 5";
    QTest::newRow("por lote") << "SELECT Sum(MovEnt) FROM TblMovimiento WHERE LotId = 5";
    QTest::newRow("por fecha") << "SELECT Count(*) FROM TblMovimiento WHERE MovFch BETWEEN '2026-01-01' AND "
                                  "'2026-01-31'";
  }
  void indicesDelKardex() {
    // The ledger's readers by supply, lot and date search an index, never
    // the whole table.
    QFETCH(QString, consulta);
    // EXPLAIN QUERY PLAN gives one row per step; all its columns are joined so the check sees the
    // detail text naming the index.
    const QString plan = Textos("EXPLAIN QUERY PLAN " + consulta).join('\n');
    QVERIFY2(plan.contains("USING COVERING INDEX") || plan.contains("USING INDEX"), qPrintable(plan));
  }

  // ---- Headers ----------------------------------------------------------------------------

  void cabeceras() {
    UltimoIdObservacion = 9;
    // A header is written without lines, straight through GuardarCabecera, with no transaction.
    DocumentoAlmacen d = Documento(TipoDocumentoAlmacen::Entrada, 3, {});
    GuardarCabecera(d);
    d.tipo = TipoDocumentoAlmacen::Positivo;
    d.numero = "77";
    // A positive header may reuse key 3 because it lives in its own table, TblPositivos, and
    // stores the new number "77".
    GuardarCabecera(d);
    d.tipo = TipoDocumentoAlmacen::Negativo;
    // Negative headers keep no document number, only NegTip, RecId, RepId and ObsId.
    GuardarCabecera(d);
    d.tipo = TipoDocumentoAlmacen::BajaBotiquin;
    d.clave = 4;
    // A write-off's header also goes to TblNegativos, under key 4 here; the expected rows tell the
    // two kinds apart by NegTip 1 and 2.
    GuardarCabecera(d);
    QCOMPARE(Textos("SELECT * FROM TblEntradas"), QStringList{"3|4|5|F-100|9"});
    QCOMPARE(Textos("SELECT * FROM TblPositivos"), QStringList{"3|4|5|77|9"});
    QCOMPARE(Textos("SELECT * FROM TblNegativos ORDER BY NegId"), (QStringList{"3|1|4|5|9", "4|2|4|5|9"}));
  }

  void cabeceraClaveInvalida_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("clave");
    // Key 1 is refused for a positive adjustment, and key 0 for receipts and negatives below.
    QTest::newRow("positivo 1 es el inventario inicial") << int(TipoDocumentoAlmacen::Positivo) << 1;
    QTest::newRow("entrada 0") << int(TipoDocumentoAlmacen::Entrada) << 0;
    QTest::newRow("negativo 0") << int(TipoDocumentoAlmacen::Negativo) << 0;
  }
  void cabeceraClaveInvalida() {
    QFETCH(int, tipo);
    QFETCH(int, clave);
    // The refusal is an invalid_argument thrown before any insert, as the zero header count
    // afterwards shows.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GuardarCabecera(Documento(TipoDocumentoAlmacen(tipo), clave, {})));
    QCOMPARE(Entero("SELECT (SELECT Count(*) FROM TblEntradas) + (SELECT Count(*) FROM TblPositivos) + "
                    "(SELECT Count(*) FROM TblNegativos)"),
             0);
  }

  void claveTomadaDetieneElGuardado() {
    Suministro(5);
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(5, "A", "31/12/2027", 10, "1")}));
    const QStringList antes = Volcado();
    // The taken key reaches the database, so this surfaces as ErrorBaseDatos rather than
    // invalid_argument, and the dump shows that lot "B" and the other writes of the failed save
    // were undone.
    QVERIFY_THROWS_EXCEPTION(
        ErrorBaseDatos, Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(5, "B", "31/12/2027", 4, "1")})));
    QCOMPARE(Volcado(), antes);
  }

  // ---- Ledger rows --------------------------------------------------------------------------

  void recepcionConDosLineasDeUnSuministro() {
    Suministro(5);
    Suministro(6);
    Lote(1, "X", "2027-01-31", "1");
    Existencia(40, 5, 1, 30);
    Existencia(41, 6, 1, 8);  // another supply's rows never count
    UltimoIdObservacion = 0;
    // Worked through: supply 5 goes 30 + 10 = 40, valued 40 × 2.5 = 100, then 40 + 5 = 45 valued
    // 112.5; supply 6 goes 8 + 1 = 9, valued 9 × 4 = 36; the new lots get 2, 3 and 4 after lot 1.
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 2,
                      {Entrada(5, "A", "31/12/2027", 10, "2,5"), Entrada(6, "B", "30/11/2027", 1, "4"),
                       Entrada(5, "C", "31/10/2027", 5, "2.5")}),
            "recibido en buen estado");
    // Consecutive keys after the highest, the same header key, the balance
    // chaining over the two lines of supply 5 (30 + 10, then + 5).
    QCOMPARE(Textos("SELECT MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, MovSal, "
                    "MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId FROM TblMovimiento "
                    "WHERE MovId > 41 ORDER BY MovId"),
             (QStringList{"42|10|5|2|7|2|0|0|0|10|0|0|0|40|2.5|100|2|0|2026-03-16|3",
                          "43|10|6|2|7|2|0|0|0|1|0|0|0|9|4|36|3|0|2026-03-16|3",
                          "44|10|5|2|7|2|0|0|0|5|0|0|0|45|2.5|112.5|4|0|2026-03-16|3"}));
    // The header carries the document's parties, number "F-100" and the observation key 1.
    QCOMPARE(Textos("SELECT EntId, ProId, RepId, EntDoc, ObsId FROM TblEntradas"), QStringList{"2|4|5|F-100|1"});
    QCOMPARE(Textos("SELECT ObsTxt FROM TblObservaciones WHERE ObsId = 1"), QStringList{"recibido en buen estado"});
  }

  void saldoEncadenadoEntreDocumentos() {
    Suministro(5);
    // The first receipt creates lot 1 with balance 20.
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(5, "A", "31/12/2027", 20, "1")}));
    // Same number, expiry and cost finds lot 1 again: 20 + 3 = 23 under MvsId 22.
    Guardar(Documento(TipoDocumentoAlmacen::Positivo, 2, {Entrada(5, "A", "31/12/2027", 3, "1")}));
    // Negative key 1 is free because negatives keep their own header table: 23 − 8 = 15 under
    // MvsId 41.
    Guardar(Documento(TipoDocumentoAlmacen::Negativo, 1, {Salida(5, 1, 8, "1")}));
    QCOMPARE(Textos("SELECT MovId, MvsId, EntId, PosId, NegId, MovEnt, MovPos, MovNeg, MovSdo, LotId "
                    "FROM TblMovimiento ORDER BY MovId"),
             (QStringList{"1|10|1|0|0|20|0|0|20|1", "2|22|0|2|0|0|3|0|23|1", "3|41|0|0|1|0|0|8|15|1"}));
    QCOMPARE(ObtenerSaldoSuministro(5, false), 15);
  }

  void documentoSinProgramaNiObservacion() {
    Suministro(5);
    DocumentoAlmacen d = Documento(TipoDocumentoAlmacen::Positivo, 2, {Entrada(5, "A", "31/12/2027", 1, "1")});
    d.fuente = 1;
    d.programa = 0;
    // Program 0 and the empty observation are both written as given, not refused.
    Guardar(d, "");
    QCOMPARE(Textos("SELECT FinId, PrgId FROM TblMovimiento"), QStringList{"1|0"});
    QCOMPARE(Textos("SELECT ObsId FROM TblPositivos"), QStringList{"0"});
    QCOMPARE(Entero("SELECT Count(*) FROM TblObservaciones"), 1);  // only the placeholder
  }

  void valorDelSaldo_data() {
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<QString>("costo");
    QTest::addColumn<QString>("valor");
    // Each row multiplies the balance by the cost text: 120 × 0.333 = 39.96, 3 × 0.1 prints as
    // 0.3, "2,5" reads as 2.5, and 7 × 0.123 keeps three decimals.
    QTest::newRow("120 x 0.35") << 120 << "0.35"
                                << "42";
    QTest::newRow("120 x 0.333") << 120 << "0.333"
                                 << "39.96";
    QTest::newRow("3 x 0.1 sin ruido") << 3 << "0.1"
                                       << "0.3";
    QTest::newRow("coma decimal") << 3 << "2,5"
                                  << "7.5";
    QTest::newRow("sin redondeo a dos decimales") << 7 << "0.123"
                                                  << "0.861";
    // 1000000 × 12.345 prints as 12345000, with neither separators nor an exponent.
    QTest::newRow("sin separador de miles") << 1000000 << "12.345"
                                            << "12345000";
    // A cost text without a number counts as 0, while "2.5 Bs" counts by its leading number: 4 ×
    // 2.5 = 10.
    QTest::newRow("texto sin numero") << 7 << "abc"
                                      << "0";
    QTest::newRow("numero inicial del texto") << 4 << "2.5 Bs"
                                              << "10";
  }
  void valorDelSaldo() {
    // On an empty ledger the balance after a receipt line is its quantity.
    QFETCH(int, cantidad);
    QFETCH(QString, costo);
    QFETCH(QString, valor);
    Suministro(5);
    // The unit cost is fixed at "1" while `costo` varies, so MovVal shows that the value follows
    // the line's Costo.
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(5, "A", "31/12/2027", cantidad, "1", false, costo)}));
    QCOMPARE(Textos("SELECT MovSdo, MovVal FROM TblMovimiento"),
             QStringList{QString("%1|%2").arg(cantidad).arg(valor)});
  }

  void valorDeUnaSalidaPorElCostoDelLote() {
    Suministro(5, "9");
    Lote(1, "A", "2027-12-31", "0.35");
    Existencia(1, 5, 1, 125);
    // The lot's balance of 125 drops by 5 to 120, valued at the lot's 0.35 (42) and not at the
    // catalogue's 9.
    Guardar(Documento(TipoDocumentoAlmacen::Negativo, 1, {Salida(5, 1, 5, "0,35")}));
    QCOMPARE(Textos("SELECT MovSdo, MovCos, MovVal FROM TblMovimiento WHERE MovId = 2"), QStringList{"120|0.35|42"});
  }

  void lineasInvalidasNoEscribenNada_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<int>("lote");
    QTest::newRow("entrada de cero") << int(TipoDocumentoAlmacen::Entrada) << 0 << 0;
    QTest::newRow("salida negativa") << int(TipoDocumentoAlmacen::Negativo) << -2 << 1;
    QTest::newRow("salida sin lote") << int(TipoDocumentoAlmacen::Negativo) << 2 << 0;
  }
  void lineasInvalidasNoEscribenNada() {
    QFETCH(int, tipo);
    QFETCH(int, cantidad);
    QFETCH(int, lote);
    Suministro(5);
    const auto t = TipoDocumentoAlmacen(tipo);
    // The bad line is built as the document type needs: an entry line for receipts, a removal line
    // with its lot key otherwise.
    LineaAlmacen mala =
        EsDocumentoEntrada(t) ? Entrada(5, "A", "31/12/2027", cantidad, "1") : Salida(5, lote, cantidad, "1");
    // The dump is taken after seeding, so only the save's own writes could differ.
    const QStringList antes = Volcado();
    // The bad line comes second: the first is not left behind.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        Guardar(Documento(
            t, 1, {EsDocumentoEntrada(t) ? Entrada(5, "B", "31/12/2027", 1, "1") : Salida(5, 1, 1, "1"), mala})));
    QCOMPARE(Volcado(), antes);
  }

  // ---- Lots -----------------------------------------------------------------------------------

  void loteDeUnaLineaDeEntrada_data() {
    QTest::addColumn<int>("suministro");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("vencimiento");
    QTest::addColumn<QString>("costo");
    QTest::addColumn<int>("lote");  // 8 = a new lot, highest + 1
    QTest::newRow("numero, vencimiento y costo iguales") << 5 << "A1"
                                                         << "31/12/2027"
                                                         << "3.10" << 3;
    QTest::newRow("otro costo") << 5 << "A1"
                                << "31/12/2027"
                                << "3.20" << 8;
    QTest::newRow("otro vencimiento") << 5 << "A1"
                                      << "30/11/2027"
                                      << "3.10" << 8;
    QTest::newRow("otro numero") << 5 << "A2"
                                 << "31/12/2027"
                                 << "3.10" << 8;
    QTest::newRow("el mismo lote de otro suministro") << 6 << "A1"
                                                      << "31/12/2027"
                                                      << "3.10" << 8;
    QTest::newRow("lote agotado") << 5 << "Z9"
                                  << "31/12/2027"
                                  << "3.10" << 8;
  }
  void loteDeUnaLineaDeEntrada() {
    QFETCH(int, suministro);
    QFETCH(QString, numero);
    QFETCH(QString, vencimiento);
    QFETCH(QString, costo);
    QFETCH(int, lote);
    Suministro(5);
    Suministro(6);
    // Lot 3 matches supply 5 by its ledger row, with number A1, expiry 2027-12-31 and cost "3.10";
    // any difference in these, or another supply, makes a new lot.
    Lote(3, "A1", "2027-12-31", "3.10");
    // Lot 6 has the same number Z9, expiry and cost, but it is inactive, so the lookup skips it
    // and creates lot 8.
    Lote(6, "Z9", "2027-12-31", "3.10", 0);  // used up
    // The highest key, 7, is why a new lot here is 8.
    Lote(7, "Q", "2027-12-31", "1");         // the highest key, of a supply not involved
    Existencia(1, 5, 3, 10);
    Existencia(2, 5, 6, 0);
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(suministro, numero, vencimiento, 2, costo)}));
    // The seeded rows take MovId 1 and 2, so the saved line is MovId 3.
    QCOMPARE(Entero("SELECT LotId FROM TblMovimiento WHERE MovId = 3"), lote);
    // Placeholder lot 0 plus lots 3, 6 and 7 make 4, and a new lot makes 5.
    QCOMPARE(Entero("SELECT Count(*) FROM TblLotes"), lote == 8 ? 5 : 4);  // with the placeholder lot 0
    if (lote == 8) {
      // The new lot stores the number, the expiry converted to yyyy-MM-dd, the cost text as
      // written and active 1.
      QCOMPARE(Textos("SELECT LotNro, LotVto, LotCos, LotAct FROM TblLotes WHERE LotId = 8"),
               QStringList{numero + "|" + FormatearFechaEsperada(vencimiento) + "|" + costo + "|1"});
    }
  }

  void dosLineasIgualesCompartenUnLoteNuevo() {
    Suministro(5);
    LineaAlmacen a = Entrada(5, "N1", "28/02/2028", 4, "1.5");
    a.generico = "SI";
    a.nacional = "NO";
    LineaAlmacen b = a;
    b.generico = "NO";  // the found lot keeps its own marks
    b.nacional = "SI";
    // The second line finds the lot the first one created within the same save: both use lot 1,
    // with balances 4 then 4 + 4 = 8, and the lot keeps the first line's marks SI → 1 and NO → 0.
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {a, b}));
    QCOMPARE(Textos("SELECT LotId, MovSdo FROM TblMovimiento ORDER BY MovId"), (QStringList{"1|4", "1|8"}));
    QCOMPARE(Textos("SELECT LotId, LotNro, LotGen, LotNac FROM TblLotes WHERE LotId > 0"), QStringList{"1|N1|1|0"});
  }

  void salidaQueAgotaUnLote() {
    Suministro(5);
    Lote(1, "A", "2027-12-31", "2");
    Lote(2, "B", "2027-12-31", "2");
    Existencia(1, 5, 1, 6);
    Existencia(2, 5, 2, 9);
    // Line 1 takes lot 1's whole balance; line 2 part of lot 2's.
    Guardar(Documento(TipoDocumentoAlmacen::Negativo, 1, {Salida(5, 1, 6, "2", true), Salida(5, 2, 4, "2", false)}));
    // Only the line marked agota deactivates its lot; lot 2 still holds 5 and stays active.
    QCOMPARE(Textos("SELECT LotId, LotAct FROM TblLotes WHERE LotId > 0 ORDER BY LotId"), (QStringList{"1|0", "2|1"}));
    QCOMPARE(ObtenerSaldoLote(5, 1, false), 0);
    QCOMPARE(ObtenerSaldoLote(5, 2, false), 5);
    // The balance is per supply over both lots, 15: minus 6 gives 9 (9 × 2 = 18), then minus 4
    // gives 5 (value 10).
    QCOMPARE(Textos("SELECT MovNeg, MovSdo, MovVal FROM TblMovimiento WHERE NegId = 1 ORDER BY MovId"),
             (QStringList{"6|9|18", "4|5|10"}));
    // The same lot number received again is a new lot.
    Guardar(Documento(TipoDocumentoAlmacen::Entrada, 1, {Entrada(5, "A", "31/12/2027", 3, "2")}));
    // MovId > 2 skips the two seeded rows, which also carry EntId 1; lot 1 is inactive now, so "A"
    // gets lot 3.
    QCOMPARE(Entero("SELECT LotId FROM TblMovimiento WHERE EntId = 1 AND MovId > 2"), 3);
  }

  void entradasNoInactivanLotes() {
    Suministro(5);
    Lote(1, "A", "2027-12-31", "2");
    LineaAlmacen l = Entrada(5, "A", "31/12/2027", 1, "2");
    l.loteId = 1;
    l.agotaLote = true;  // not a removal's mark: ignored
    // Called directly on a positive document, the deactivation leaves lot 1 active despite the
    // mark.
    InactivarLotesAgotados(Documento(TipoDocumentoAlmacen::Positivo, 2, {l}));
    QCOMPARE(Entero("SELECT LotAct FROM TblLotes WHERE LotId = 1"), 1);
  }

  // ---- Valued costs -------------------------------------------------------------------------

  void valorizacionDeUnaRecepcion() {
    // Supply 5 is valued at 2.50: received at 3.10 and then at 2.80, both
    // marked; supply 6 at 2.50 received at 2.00, not marked.
    Suministro(5, "2.50");
    Suministro(6, "2.50");
    ModeloGrilla g;
    // Both lines of supply 5 are marked Valorizar "1", the later at "2,80"; supply 6 is marked
    // "0".
    LlenarGrillaEntrada(g, {{"5", "L1", "SI", "NO", "31/12/2027", "10", "3.10", "1", "3.10"},
                            {"6", "L2", "NO", "SI", "31/12/2027", "4", "2.00", "0", "2.50"},
                            {"5", "L3", "NO", "NO", "31/12/2027", "2", "2,80", "1", "2,80"}});
    DocumentoAlmacen d =
        Documento(TipoDocumentoAlmacen::Entrada, 1, LeerLineasGrilla(g, TipoDocumentoAlmacen::Entrada));
    Guardar(d, QString(), &g);
    // The later marked line wins, its "2,80" written back with a point; unmarked supply 6 keeps
    // its "2.50".
    QCOMPARE(ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = 5").toString(), QString("2.80"));
    QCOMPARE(ValorSql("SELECT SelCos FROM TblSeleccion WHERE SelId = 6").toString(), QString("2.50"));
    // Each row's value was counted at its own line's "Costo".
    QCOMPARE(Textos("SELECT SelId, MovSdo, MovCos, MovVal FROM TblMovimiento ORDER BY MovId"),
             (QStringList{"5|10|3.10|31", "6|4|2.00|10", "5|12|2.80|33.6"}));
    QCOMPARE(Textos("SELECT LotNro, LotGen, LotNac FROM TblLotes WHERE LotId > 0 ORDER BY LotId"),
             (QStringList{"L1|1|0", "L2|0|1", "L3|0|0"}));
  }

  // ---- Kit write-off --------------------------------------------------------------------------

  void bajaDeBotiquin() {
    Suministro(5);
    Suministro(6);
    Lote(1, "A", "2027-12-31", "1.5");
    Lote(2, "B", "2027-12-31", "0.35");
    Existencia(1, 5, 1, 50);
    Existencia(2, 6, 2, 200);
    Distribucion(1, 2, 5, 1, 10);   // the chosen kit
    Distribucion(2, 3, 5, 1, 4);    // another kit: counts in the kits' balance
    Distribucion(8, 2, 6, 2, 125);  // the highest key
    // Kit 2 loses 5 of supply 5, 5 of supply 6 and 2 more of supply 5; the third line's "1,5" is
    // read with a comma.
    Guardar(Documento(TipoDocumentoAlmacen::BajaBotiquin, 6,
                      {Salida(5, 1, 5, "1.5"), Salida(6, 2, 5, "0.35"), Salida(5, 1, 2, "1,5")}));
    // Header key 6 with RecId 4 from the parte, RepId 5 and ObsId 0, since no observation was
    // saved.
    QCOMPARE(Textos("SELECT NegId, NegTip, RecId, RepId, ObsId FROM TblNegativos"), QStringList{"6|2|4|5|0"});
    // The main ledger drops from the seeded balances: 50 − 5 = 45 and 45 − 2 = 43 for supply 5,
    // 200 − 5 = 195 for supply 6.
    QCOMPARE(Textos("SELECT MvsId, SelId, NegId, MovNeg, MovSdo, LotId FROM TblMovimiento WHERE NegId = 6 "
                    "ORDER BY MovId"),
             (QStringList{"41|5|6|5|45|1", "41|6|6|5|195|2", "41|5|6|2|43|1"}));
    // Kit rows take keys 9 to 11 after the highest 8; balances 14 − 5 = 9 (9 × 1.5 = 13.5), 125 −
    // 5 = 120 (× 0.35 = 42), and 9 − 2 = 7 (10.5).
    QCOMPARE(Textos("SELECT MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, SalId, PosId, NegId, MvbBot, MvbSal, "
                    "MvbPos, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId, MvbRec, MvbFch, UsuId FROM TblMovimientoBot "
                    "WHERE MvbId > 8 ORDER BY MvbId"),
             (QStringList{"9|41|5|2|7|2|0|0|0|6|0|0|0|5|9|1.5|13.5|1|0|2026-03-16|3",
                          "10|41|6|2|7|2|0|0|0|6|0|0|0|5|120|0.35|42|2|0|2026-03-16|3",
                          "11|41|5|2|7|2|0|0|0|6|0|0|0|2|7|1.5|10.5|1|0|2026-03-16|3"}));
  }

  void soloLaBajaDeBotiquinEscribeFilasDeBotiquin() {
    Suministro(5);
    DocumentoAlmacen d = Documento(TipoDocumentoAlmacen::Negativo, 1, {Salida(5, 1, 1, "1")});
    // Refused for a plain negative, and below for a write-off without a kit; neither writes a kit
    // row.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GuardarMovimientosBotiquin(d));
    d.tipo = TipoDocumentoAlmacen::BajaBotiquin;
    d.botiquin = 0;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, GuardarMovimientosBotiquin(d));
    QCOMPARE(Entero("SELECT Count(*) FROM TblMovimientoBot"), 0);
  }

  // ---- Lines from the grid ----------------------------------------------------------------------

  void lineasDeLaGrillaDeEntrada() {
    ModeloGrilla g;
    // The blank middle row is skipped and the third row's " 4 " is read as 4; cost texts such as
    // "3,10" are kept as written.
    LlenarGrillaEntrada(g, {{"5", "L1", "SI", "NO", "31/12/2027", "10", "3,10", "1", "3,10"},
                            {"", "", "", "", "", "", "", "", ""},  // not a line
                            {"6", "L2", "NO", "SI", "30/11/2027", " 4 ", "2.00", "0", "2.50"}});
    // A positive adjustment reads the same entry columns as a receipt.
    const QList<LineaAlmacen> l = LeerLineasGrilla(g, TipoDocumentoAlmacen::Positivo);
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].suministro, 5);
    QCOMPARE(l[0].lote, QString("L1"));
    QCOMPARE(l[0].generico, QString("SI"));
    QCOMPARE(l[0].nacional, QString("NO"));
    QCOMPARE(l[0].vencimiento, QString("31/12/2027"));
    QCOMPARE(l[0].cantidad, 10);
    QCOMPARE(l[0].unitario, QString("3,10"));
    QVERIFY(l[0].valorizar);
    QCOMPARE(l[0].costo, QString("3,10"));
    QCOMPARE(l[1].suministro, 6);
    QCOMPARE(l[1].cantidad, 4);
    QVERIFY(!l[1].valorizar);
    QCOMPARE(l[1].costo, QString("2.50"));
  }

  void lineasDeLaGrillaDeSalida() {
    ModeloGrilla g;
    // The last text is the LotAct column: "1" becomes agotaLote true and "0" false.
    LlenarGrillaSalida(g, {{"5", "6", "2.5", "12", "1"}, {"7", "1", "0.35", "3", "0"}});
    // A write-off reads the removal columns, as negatives do.
    const QList<LineaAlmacen> l = LeerLineasGrilla(g, TipoDocumentoAlmacen::BajaBotiquin);
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].suministro, 5);
    QCOMPARE(l[0].cantidad, 6);
    QCOMPARE(l[0].unitario, QString("2.5"));
    QCOMPARE(l[0].loteId, 12);
    QVERIFY(l[0].agotaLote);
    QCOMPARE(l[1].loteId, 3);
    QVERIFY(!l[1].agotaLote);
  }

  void celdaInvalidaEnLaGrilla_data() {
    QTest::addColumn<bool>("entrada");
    QTest::addColumn<QStringList>("fila");
    // Each bad row is put second after a valid one, so the error must name "fila 2", the grid row
    // it sits in.
    QTest::newRow("cantidad fraccionaria") << true << QStringList{"5", "L", "NO", "NO", "31/12/2027", "12.5", "1"};
    QTest::newRow("cantidad cero") << true << QStringList{"5", "L", "NO", "NO", "31/12/2027", "0", "1"};
    QTest::newRow("cantidad negativa") << false << QStringList{"5", "-3", "1", "2", "0"};
    QTest::newRow("cantidad vacia") << false << QStringList{"5", "", "1", "2", "0"};
    // "1O" holds a letter where a digit is expected, so it is not a number.
    QTest::newRow("cantidad con letras") << true << QStringList{"5", "L", "NO", "NO", "31/12/2027", "1O", "1"};
    // 99999999999 exceeds the int range (2147483647) of the line's quantity.
    QTest::newRow("cantidad enorme") << true << QStringList{"5", "L", "NO", "NO", "31/12/2027", "99999999999", "1"};
    QTest::newRow("suministro no numerico") << true << QStringList{"x", "L", "NO", "NO", "31/12/2027", "1", "1"};
    // An empty LotId cell counts as no lot for a removal.
    QTest::newRow("salida sin lote") << false << QStringList{"5", "2", "1", "", "0"};
  }
  void celdaInvalidaEnLaGrilla() {
    QFETCH(bool, entrada);
    QFETCH(QStringList, fila);
    ModeloGrilla g;
    if (entrada) {
      // A first row that reads cleanly proves the error comes from the second row.
      LlenarGrillaEntrada(g, {{"5", "L0", "NO", "NO", "31/12/2027", "1", "1"}, fila});
    } else {
      LlenarGrillaSalida(g, {{"5", "1", "1", "2", "0"}, fila});
    }
    try {
      LeerLineasGrilla(g, entrada ? TipoDocumentoAlmacen::Entrada : TipoDocumentoAlmacen::Negativo);
      QFAIL("la fila inválida fue aceptada");
    } catch (const std::invalid_argument& e) {
      // The message has to point at the grid row, so a reader can find the cell.
      QVERIFY2(QString::fromStdString(e.what()).contains("fila 2"), e.what());  // names the row
    }
  }

  void tipoPorClaveDeVentana_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("tipo");  // -1: none
    QTest::newRow("AlmEnt") << "AlmEnt" << int(TipoDocumentoAlmacen::Entrada);
    QTest::newRow("AlmPos") << "AlmPos" << int(TipoDocumentoAlmacen::Positivo);
    QTest::newRow("AlmNeg") << "AlmNeg" << int(TipoDocumentoAlmacen::Negativo);
    QTest::newRow("DisDesNeg") << "DisDesNeg" << int(TipoDocumentoAlmacen::BajaBotiquin);
    // Keys other than the four above give no type, and the match is case-sensitive: "ALMENT" gives
    // none.
    QTest::newRow("otra") << "DisDsv" << -1;
    QTest::newRow("mayusculas") << "ALMENT" << -1;
  }
  void tipoPorClaveDeVentana() {
    QFETCH(QString, clave);
    QFETCH(int, tipo);
    const auto t = TipoDocumentoDeClave(clave);
    // An empty optional counts as -1 in the comparison.
    QCOMPARE(t ? int(*t) : -1, tipo);
  }

  // ---- A failure leaves nothing ------------------------------------------------------------------

  void fallaEnCualquierEscritura_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("disparador");
    const int ent = int(TipoDocumentoAlmacen::Entrada);
    const int baja = int(TipoDocumentoAlmacen::BajaBotiquin);
    const int neg = int(TipoDocumentoAlmacen::Negativo);
    // Each trigger aborts one write of the save, from the first, the observation, to the last, so
    // the rollback is checked at every step.
    QTest::newRow("observacion") << ent << "BEFORE INSERT ON TblObservaciones";
    QTest::newRow("cabecera de entrada") << ent << "BEFORE INSERT ON TblEntradas";
    // Only the second line's new lot, L2, fails, after L1 has been created.
    QTest::newRow("lote nuevo") << ent << "BEFORE INSERT ON TblLotes WHEN NEW.LotNro = 'L2'";
    // Quantity 4 belongs only to the second grid line, so the first ledger row is already written
    // when this fails.
    QTest::newRow("segunda fila del kardex") << ent << "BEFORE INSERT ON TblMovimiento WHEN NEW.MovEnt = 4";
    // Both grid lines are marked Valorizar, so the save updates TblSeleccion last for a receipt.
    QTest::newRow("valorizacion") << ent << "BEFORE UPDATE ON TblSeleccion";
    QTest::newRow("cabecera negativa") << neg << "BEFORE INSERT ON TblNegativos";
    // The write-off's second line removes 4, so its first ledger row is already in.
    QTest::newRow("fila del kardex de una baja") << baja << "BEFORE INSERT ON TblMovimiento WHEN NEW.MovNeg = 4";
    QTest::newRow("segunda fila de botiquin") << baja << "BEFORE INSERT ON TblMovimientoBot WHEN NEW.MvbNeg = 4";
    // Lot 1's deactivation, the write-off's last step, fails here.
    QTest::newRow("lote agotado") << baja << "BEFORE UPDATE ON TblLotes";
  }
  void fallaEnCualquierEscritura() {
    QFETCH(int, tipo);
    QFETCH(QString, disparador);
    Suministro(5, "1");
    Suministro(6, "1");
    Lote(1, "A", "2027-12-31", "1");
    Lote(2, "B", "2027-12-31", "1");
    Existencia(1, 5, 1, 6);
    Existencia(2, 6, 2, 9);
    Distribucion(1, 2, 5, 1, 6);
    Distribucion(2, 2, 6, 2, 9);
    const auto t = TipoDocumentoAlmacen(tipo);
    ModeloGrilla g;
    LlenarGrillaEntrada(g, {{"5", "L1", "NO", "NO", "31/12/2027", "2", "3", "1", "3"},
                            {"6", "L2", "NO", "NO", "31/12/2027", "4", "5", "1", "5"}});
    // Entry types read their lines from the grid that is also passed for valuation; the other
    // types use fixed removals, the first using up lot 1.
    const DocumentoAlmacen d = EsDocumentoEntrada(t)
                                   ? Documento(t, 1, LeerLineasGrilla(g, t))
                                   : Documento(t, 1, {Salida(5, 1, 6, "1", true), Salida(6, 2, 4, "1")});
    EjecutarSql("CREATE TRIGGER Falla " + disparador + " BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
    const QStringList antes = Volcado();
    // The trigger throws from SQLite as ErrorBaseDatos, and the dump must match the one taken
    // before the save.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, Guardar(d, "una observación", &g));
    QCOMPARE(Volcado(), antes);
    // The same save goes through once the fault is gone.
    EjecutarSql("DROP TRIGGER Falla");
    Guardar(d, "una observación", &g);
    // Two seeded rows plus the document's two lines.
    QCOMPARE(Entero("SELECT Count(*) FROM TblMovimiento"), 4);
  }

  void cadaEscritorEsTodoONada_data() {
    QTest::addColumn<int>("escritor");  // 0 ledger rows, 1 kit rows, 2 used-up lots
    QTest::addColumn<QString>("disparador");
    QTest::newRow("filas del kardex con su lote nuevo") << 0 << "BEFORE INSERT ON TblMovimiento WHEN NEW.MovNeg = 4";
    QTest::newRow("filas de botiquin") << 1 << "BEFORE INSERT ON TblMovimientoBot WHEN NEW.MvbNeg = 4";
    QTest::newRow("lotes agotados") << 2 << "BEFORE UPDATE ON TblLotes WHEN OLD.LotId = 2";
  }
  void cadaEscritorEsTodoONada() {
    // Called outside any transaction of the caller's, a writer that fails
    // at its second row leaves nothing of its first.
    QFETCH(int, escritor);
    QFETCH(QString, disparador);
    Suministro(5);
    Lote(1, "A", "2027-12-31", "1");
    Lote(2, "B", "2027-12-31", "1");
    Existencia(1, 5, 1, 6);
    Existencia(2, 5, 2, 9);
    Distribucion(1, 2, 5, 1, 15);
    // Both lines are marked as using up their lots, so deactivation updates lot 1 and then lot 2,
    // where the trigger fires on the second update.
    const DocumentoAlmacen d =
        Documento(TipoDocumentoAlmacen::BajaBotiquin, 1, {Salida(5, 1, 6, "1", true), Salida(5, 2, 4, "1", true)});
    EjecutarSql("CREATE TRIGGER Falla " + disparador + " BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
    const QStringList antes = Volcado();
    // The data's index picks which writer runs alone, with no Transaccion around it.
    const std::function<void()> escritores[] = {[&] { GuardarMovimientos(d); }, [&] { GuardarMovimientosBotiquin(d); },
                                                [&] { InactivarLotesAgotados(d); }};
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, escritores[escritor]());
    QCOMPARE(Volcado(), antes);
  }

  void recepcionSinTransaccionDelLlamador() {
    // A receipt's ledger rows failing at the second line take the first
    // line's new lot back with them.
    Suministro(5);
    // Quantity 4 is the second line, so lot "A" and its row already exist when this aborts.
    EjecutarSql(
        "CREATE TRIGGER Falla BEFORE INSERT ON TblMovimiento WHEN NEW.MovEnt = 4 "
        "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END");
    const QStringList antes = Volcado();
    QVERIFY_THROWS_EXCEPTION(
        ErrorBaseDatos,
        GuardarMovimientos(Documento(TipoDocumentoAlmacen::Entrada, 1,
                                     {Entrada(5, "A", "31/12/2027", 2, "1"), Entrada(5, "B", "31/12/2027", 4, "1")})));
    QCOMPARE(Volcado(), antes);
  }

 private:
  // Converts a dd/MM/yyyy text to the yyyy-MM-dd that TblLotes holds; a text that doesn't parse
  // gives an invalid date, whose text is empty.
  static QString FormatearFechaEsperada(const QString& ddmmyyyy) {
    return QDate::fromString(ddmmyyyy, "dd/MM/yyyy").toString("yyyy-MM-dd");
  }
};

REGISTRAR_PRUEBA(PruebaMovimientosAlmacen);
#include "tst_movimientos_almacen.moc"
