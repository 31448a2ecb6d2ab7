/*
 * Fills the open test database with a sample warehouse ledger through the program's SQL helpers.
 * It writes movement kinds, supplies, lots and programmes first. Then come document headers
 * (entries, positive and negative adjustments, outputs), each followed by one TblMovimiento row
 * per line. Each document method writes its header only when that id is absent, so repeated calls
 * with one id add rows under a single header. Ledger rows take ids from siguiente_, which Fila
 * raises to one past the table's largest MovId before each insert. EscribirLibroEjemplo uses all
 * of this to write a year y of movements, with a few rows before and after that year.
 */
#include "apoyo/LibroAlmacen.h"

#include <QVariant>

#include "datos/Fechas.h"
#include "datos/Sql.h"

namespace apoyo {

namespace {

// Text of the lot's LotCos column, the cost Fila falls back to when a line brings none.
QString CostoLote(int lote) {
  return ValorSql(QStringLiteral("SELECT LotCos FROM TblLotes WHERE LotId = ?"), {lote}).toString();
}

// A row counts as present when the query yields a valid value. The kind and header writers use
// this to avoid inserting an id twice.
bool Existe(const QString& sql, int id) { return ValorSql(sql, {id}).isValid(); }

}  // namespace

// Writes the ten movement kinds, skipping any MvsId already in TblMovimientos, so a second call
// adds nothing. The class number follows the tens of the id: 10 is class 1, 20–22 class 2, 30–33
// class 3, and 41–42 class 4. MvsNom repeats the name, MvsCla stays empty and NomNro is 0.
void LibroAlmacen::Tipos() {
  struct Tipo {
    int id;
    const char* nombre;
    const char* siglas;
    int clase;
  };
  static const Tipo tipos[] = {{10, "Ingreso", "ING", 1},
                               {20, "Inventario Inicial", "INV", 2},
                               {21, "Ajuste (+) por Donación", "A+D", 2},
                               {22, "Ajuste (+) por Transferencia", "A+T", 2},
                               {30, "Receta/Recibo", "R/R", 3},
                               {31, "R/R Botiquín", "RRB", 3},
                               {32, "Consumo Interno Botiquín", "CIB", 3},
                               {33, "Servicios Complementarios", "SCT", 3},
                               {41, "Ajuste (-) por Vencimiento", "A-V", 4},
                               {42, "Ajuste (-) por Pérdida", "A-P", 4}};
  for (const Tipo& t : tipos) {
    if (Existe(QStringLiteral("SELECT 1 FROM TblMovimientos WHERE MvsId = ?"), t.id)) continue;
    InsertarFila(QStringLiteral("TblMovimientos"), {{QStringLiteral("MvsId"), t.id},
                                                    {QStringLiteral("MvsTip"), QString::fromUtf8(t.nombre)},
                                                    {QStringLiteral("MvsSgs"), QString::fromUtf8(t.siglas)},
                                                    {QStringLiteral("ClaNro"), t.clase},
                                                    {QStringLiteral("MvsCla"), QString()},
                                                    {QStringLiteral("NomNro"), 0},
                                                    {QStringLiteral("MvsNom"), QString::fromUtf8(t.nombre)}});
  }
}

// Inserts an active supply with SelCla 0, the minimum in SelSal and the cost kept as the given
// text. Unlike the document methods, it does not check for an existing id first.
void LibroAlmacen::Suministro(int id, int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                              const QString& concentracion, int minimo, const QString& costo) {
  InsertarFila(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelId"), id},
                                                {QStringLiteral("SelTip"), tipo},
                                                {QStringLiteral("SelCod"), codigo},
                                                {QStringLiteral("SelNom"), nombre},
                                                {QStringLiteral("SelFof"), forma},
                                                {QStringLiteral("SelCon"), concentracion},
                                                {QStringLiteral("SelCos"), costo},
                                                {QStringLiteral("SelSal"), minimo},
                                                {QStringLiteral("SelCla"), 0},
                                                {QStringLiteral("SelAct"), 1}});
}

// Inserts an active lot with LotGen 1 and LotNac 0, its expiry formatted by FormatearFechaSql.
// Nothing here links the lot to a supply; ledger rows carry both ids instead. Its LotCos is what
// Fila uses for lines without a cost.
void LibroAlmacen::Lote(int id, const QString& numero, const QDate& vencimiento, const QString& costo) {
  InsertarFila(QStringLiteral("TblLotes"), {{QStringLiteral("LotId"), id},
                                            {QStringLiteral("LotNro"), numero},
                                            {QStringLiteral("LotVto"), FormatearFechaSql(vencimiento)},
                                            {QStringLiteral("LotCos"), costo},
                                            {QStringLiteral("LotAct"), 1},
                                            {QStringLiteral("LotGen"), 1},
                                            {QStringLiteral("LotNac"), 0}});
}

// Inserts an active programme of kind 1; its id is what the document methods take as `programa`,
// with 0 for none.
void LibroAlmacen::Programa(int id, const QString& siglas, const QString& nombre) {
  InsertarFila(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), id},
                                                {QStringLiteral("PrgNom"), nombre},
                                                {QStringLiteral("PrgSgs"), siglas},
                                                {QStringLiteral("PrgTip"), 1},
                                                {QStringLiteral("PrgAct"), 1}});
}

// Writes one ledger row for a line, in the column pair the document kind fills: EntId/MovEnt,
// PosId/MovPos, SalId/MovSal or NegId/MovNeg. The document id and quantity go only into the pair
// matching `columna`, and the other three pairs get 0. MovSdo is written as 0, MovVal empty and
// UsuId 0.
void LibroAlmacen::Fila(Columna columna, int documento, int tipo, const QDate& fecha, int fuente, int programa,
                        const LineaLibro& l) {
  // Re-reading the largest MovId on every row keeps ids unique even when rows were added outside
  // this object, and qMax keeps the counter from going back. Example: a table max of 7 with
  // siguiente_ 5 gives MovId 8, then siguiente_ 9. On an empty table, IFNULL makes the first id 1.
  siguiente_ =
      qMax(siguiente_, ValorSql(QStringLiteral("SELECT IFNULL(MAX(MovId), 0) + 1 FROM TblMovimiento")).toLongLong());
  // A line with an empty cost text takes its lot's stored cost; a line with its own cost keeps it.
  const QString costo = l.costo.isEmpty() ? CostoLote(l.lote) : l.costo;
  const auto cantidad = [&](Columna c) { return c == columna ? l.cantidad : 0; };
  const auto clave = [&](Columna c) { return c == columna ? documento : 0; };
  InsertarFila(QStringLiteral("TblMovimiento"), {{QStringLiteral("MovId"), siguiente_++},
                                                 {QStringLiteral("MvsId"), tipo},
                                                 {QStringLiteral("SelId"), l.suministro},
                                                 {QStringLiteral("FinId"), fuente},
                                                 {QStringLiteral("PrgId"), programa},
                                                 {QStringLiteral("EntId"), clave(Columna::Ent)},
                                                 {QStringLiteral("PosId"), clave(Columna::Pos)},
                                                 {QStringLiteral("SalId"), clave(Columna::Sal)},
                                                 {QStringLiteral("NegId"), clave(Columna::Neg)},
                                                 {QStringLiteral("MovEnt"), cantidad(Columna::Ent)},
                                                 {QStringLiteral("MovPos"), cantidad(Columna::Pos)},
                                                 {QStringLiteral("MovSal"), cantidad(Columna::Sal)},
                                                 {QStringLiteral("MovNeg"), cantidad(Columna::Neg)},
                                                 {QStringLiteral("MovSdo"), 0},
                                                 {QStringLiteral("MovCos"), costo},
                                                 {QStringLiteral("MovVal"), QString()},
                                                 {QStringLiteral("LotId"), l.lote},
                                                 {QStringLiteral("MovRec"), 0},
                                                 {QStringLiteral("MovFch"), FormatearFechaSql(fecha)},
                                                 {QStringLiteral("UsuId"), 0}});
}

// Writes entry header `id` once, with ObsId 0, then one row per line in the entry columns, always
// under kind 10.
void LibroAlmacen::Entrada(int id, const QString& documento, const QDate& fecha, int fuente, int programa,
                           const QList<LineaLibro>& lineas, int proveedor, int representante) {
  if (!Existe(QStringLiteral("SELECT 1 FROM TblEntradas WHERE EntId = ?"), id))
    InsertarFila(QStringLiteral("TblEntradas"), {{QStringLiteral("EntId"), id},
                                                 {QStringLiteral("ProId"), proveedor},
                                                 {QStringLiteral("RepId"), representante},
                                                 {QStringLiteral("EntDoc"), documento},
                                                 {QStringLiteral("ObsId"), 0}});
  for (const LineaLibro& l : lineas) Fila(Columna::Ent, id, 10, fecha, fuente, programa, l);
}

// Same shape as Entrada, but the kind comes from the caller (20–22 in the sample) and the rows
// fill the positive-adjustment columns.
void LibroAlmacen::Positivo(int id, const QString& documento, int tipo, const QDate& fecha, int fuente, int programa,
                            const QList<LineaLibro>& lineas, int proveedor, int representante) {
  if (!Existe(QStringLiteral("SELECT 1 FROM TblPositivos WHERE PosId = ?"), id))
    InsertarFila(QStringLiteral("TblPositivos"), {{QStringLiteral("PosId"), id},
                                                  {QStringLiteral("ProId"), proveedor},
                                                  {QStringLiteral("RepId"), representante},
                                                  {QStringLiteral("PosDoc"), documento},
                                                  {QStringLiteral("ObsId"), 0}});
  for (const LineaLibro& l : lineas) Fila(Columna::Pos, id, tipo, fecha, fuente, programa, l);
}

// The negative-adjustment header keeps the kind in NegTip and a receiver instead of a supplier,
// and has no document text. Rows fill the negative columns under the same kind.
void LibroAlmacen::Negativo(int id, int tipo, const QDate& fecha, int fuente, int programa,
                            const QList<LineaLibro>& lineas, int receptor, int representante) {
  if (!Existe(QStringLiteral("SELECT 1 FROM TblNegativos WHERE NegId = ?"), id))
    InsertarFila(QStringLiteral("TblNegativos"), {{QStringLiteral("NegId"), id},
                                                  {QStringLiteral("NegTip"), tipo},
                                                  {QStringLiteral("RecId"), receptor},
                                                  {QStringLiteral("RepId"), representante},
                                                  {QStringLiteral("ObsId"), 0}});
  for (const LineaLibro& l : lineas) Fila(Columna::Neg, id, tipo, fecha, fuente, programa, l);
}

// The output header reuses the id as SalRre and SalNro. It stores the source and programme, and
// the date twice: split into year, month and day, and as formatted text. Later calls with the same
// id keep the first call's header fields.
void LibroAlmacen::Salida(int id, const QString& documento, int tipo, const QDate& fecha, int fuente, int programa,
                          const QList<LineaLibro>& lineas) {
  if (!Existe(QStringLiteral("SELECT 1 FROM TblSalidas WHERE SalId = ?"), id))
    InsertarFila(QStringLiteral("TblSalidas"), {{QStringLiteral("SalId"), id},
                                                {QStringLiteral("SalRre"), id},
                                                {QStringLiteral("SalNro"), id},
                                                {QStringLiteral("SalTip"), tipo},
                                                {QStringLiteral("FinId"), fuente},
                                                {QStringLiteral("PrgId"), programa},
                                                {QStringLiteral("SalAno"), fecha.year()},
                                                {QStringLiteral("SalMes"), fecha.month()},
                                                {QStringLiteral("SalDia"), fecha.day()},
                                                {QStringLiteral("SalDoc"), documento},
                                                {QStringLiteral("SalFch"), FormatearFechaSql(fecha)}});
  for (const LineaLibro& l : lineas) Fila(Columna::Sal, id, tipo, fecha, fuente, programa, l);
}

// Writes the sample ledger of year `y`: four supplies, six lots, programmes 7 and 8, and supplier,
// representative and receiver 1, then dated documents. Tipos runs first so every kind the
// documents use is present before any ledger row refers to it.
void EscribirLibroEjemplo(int y) {
  LibroAlmacen::Tipos();
  LibroAlmacen::Suministro(1, 1, QStringLiteral("M0001"), QStringLiteral("PARACETAMOL"), QStringLiteral("TABLETA"),
                           QStringLiteral("500 mg"), 10, QStringLiteral("0.5"));
  LibroAlmacen::Suministro(2, 1, QStringLiteral("M0002"), QStringLiteral("AMOXICILINA"), QStringLiteral("CAPSULA"),
                           QStringLiteral("500 mg"), 0, QStringLiteral("1.2"));
  LibroAlmacen::Suministro(3, 5, QStringLiteral("I0003"), QStringLiteral("JERINGA"), QStringLiteral("UNIDAD"),
                           QStringLiteral("5 ml"), 0, QStringLiteral("0.1"));
  LibroAlmacen::Suministro(4, 2, QStringLiteral("M0004"), QStringLiteral("ÁCIDO FÓLICO"), QStringLiteral("TABLETA"),
                           QStringLiteral("5 mg"), 5, QStringLiteral("0"));
  // Expiries spread around year y. Lot 5 is already past at the start of y (31/12 of y - 1), and
  // lots 4, 3 and 2 fall due within y (15/01, 31/05, 30/09). Lot 6 expires in y + 1 and lot 1 in y
  // + 2.
  LibroAlmacen::Lote(1, QStringLiteral("PA-01"), QDate(y + 2, 6, 30), QStringLiteral("0.5"));
  LibroAlmacen::Lote(2, QStringLiteral("PA-02"), QDate(y, 9, 30), QStringLiteral("0.25"));
  LibroAlmacen::Lote(3, QStringLiteral("AM-01"), QDate(y, 5, 31), QStringLiteral("1.2"));
  LibroAlmacen::Lote(4, QStringLiteral("AM-02"), QDate(y, 1, 15), QStringLiteral("2"));
  LibroAlmacen::Lote(5, QStringLiteral("JE-01"), QDate(y - 1, 12, 31), QStringLiteral("0.1"));
  LibroAlmacen::Lote(6, QStringLiteral("JE-02"), QDate(y + 1, 3, 31), QStringLiteral("1.5"));
  LibroAlmacen::Programa(7, QStringLiteral("TB"), QStringLiteral("TUBERCULOSIS"));
  LibroAlmacen::Programa(8, QStringLiteral("MAL"), QStringLiteral("MALARIA"));
  // Supplier, representative and receiver are written directly with InsertarFila, since the
  // helpers above cover only supplies, lots and programmes.
  InsertarFila(QStringLiteral("TblProveedores"), {{QStringLiteral("ProId"), 1},
                                                  {QStringLiteral("ProNom"), QStringLiteral("DROGUERIA ANDINA")},
                                                  {QStringLiteral("ProDir"), QStringLiteral("AV. SUCRE 10")},
                                                  {QStringLiteral("ProTel"), QStringLiteral("2222222")},
                                                  {QStringLiteral("ProFax"), QStringLiteral("0")},
                                                  {QStringLiteral("ProCor"), QStringLiteral("ventas@andina.bo")},
                                                  {QStringLiteral("ProSts"), 1},
                                                  {QStringLiteral("ProAct"), 1},
                                                  {QStringLiteral("ProTip"), 1}});
  InsertarFila(QStringLiteral("TblRepresentantes"), {{QStringLiteral("RepId"), 1},
                                                     {QStringLiteral("RepNom"), QStringLiteral("JUAN")},
                                                     {QStringLiteral("RepApe"), QStringLiteral("PEREZ")},
                                                     {QStringLiteral("RepApm"), QStringLiteral("ROJAS")},
                                                     {QStringLiteral("RepIde"), QStringLiteral("1234567")},
                                                     {QStringLiteral("DepCod"), QStringLiteral("0")},
                                                     {QStringLiteral("RepCel"), QStringLiteral("70000000")},
                                                     {QStringLiteral("RepCor"), QStringLiteral("0")},
                                                     {QStringLiteral("PrfId"), 0},
                                                     {QStringLiteral("CarId"), 0},
                                                     {QStringLiteral("RepSts"), 1},
                                                     {QStringLiteral("RepAct"), 1}});
  InsertarFila(QStringLiteral("TblReceptores"), {{QStringLiteral("RecId"), 1},
                                                 {QStringLiteral("RecNom"), QStringLiteral("HOSPITAL VECINO")},
                                                 {QStringLiteral("RecDir"), QStringLiteral("CALLE 2")},
                                                 {QStringLiteral("RecTel"), QStringLiteral("0")},
                                                 {QStringLiteral("RecFax"), QStringLiteral("0")},
                                                 {QStringLiteral("RecCor"), QStringLiteral("0")},
                                                 {QStringLiteral("RecSts"), 1},
                                                 {QStringLiteral("RecAct"), 1}});

  // One object, so siguiente_ carries across every document written below.
  LibroAlmacen libro;
  // Opening inventory document 1 is written by three calls with different sources and programmes.
  // Only the first inserts the TblPositivos header; the other two add their rows under it, with
  // fresh MovIds.
  libro.Positivo(1, QStringLiteral("1"), 20, QDate(y, 1, 20), 1, 0, {{1, 1, 100}, {1, 2, 40}}, 0, 0);
  libro.Positivo(1, QStringLiteral("1"), 20, QDate(y, 1, 20), 2, 7, {{2, 3, 50}, {2, 4, 5}}, 0, 0);
  libro.Positivo(1, QStringLiteral("1"), 20, QDate(y, 1, 20), 3, 0, {{3, 5, 500}}, 0, 0);
  libro.Entrada(1, QStringLiteral("E-001"), QDate(y, 3, 10), 1, 0, {{1, 1, 200}});
  // Positive adjustment 2 uses kind 21 with a document text of its own, unlike the inventory's
  // "1".
  libro.Positivo(2, QStringLiteral("P-002"), 21, QDate(y, 3, 15), 1, 0, {{1, 2, 10}});
  libro.Salida(1, QStringLiteral("R-001"), 30, QDate(y, 3, 20), 1, 0, {{1, 1, 3}});
  // Negative adjustment 1 of kind 41, the expiry adjustment, dated in April and taken from source
  // 3.
  libro.Negativo(1, 41, QDate(y, 4, 10), 3, 0, {{3, 5, 20}});
  libro.Entrada(2, QStringLiteral("E-002"), QDate(y, 5, 5), 2, 8, {{2, 3, 30}});
  // Negative adjustment 10 is kind 42; header ids need not run consecutively, as each call names
  // its own.
  libro.Negativo(10, 42, QDate(y, 6, 12), 1, 0, {{1, 2, 4}});
  libro.Entrada(4, QStringLiteral("E-004"), QDate(y, 7, 1), 3, 0, {{3, 6, 2000}});
  libro.Negativo(2, 41, QDate(y, 8, 1), 2, 7, {{2, 4, 5}});
  libro.Salida(2, QStringLiteral("R-002"), 31, QDate(y, 9, 30), 2, 7, {{2, 3, 12}});
  libro.Salida(4, QStringLiteral("R-004"), 33, QDate(y, 10, 5), 1, 0, {{1, 1, 7}});
  // Output 3 on 31/12 is the last movement inside year y.
  libro.Salida(3, QStringLiteral("R-003"), 30, QDate(y, 12, 31), 3, 0, {{3, 6, 100}});
  // Entry 3, dated 20/11 of y - 1, and output 5, dated 05/01 of y + 1, lie outside year y. Because
  // they are written after the year's documents, MovId order does not follow date order.
  libro.Entrada(3, QStringLiteral("E-003"), QDate(y - 1, 11, 20), 1, 0, {{1, 1, 1000}});
  libro.Salida(5, QStringLiteral("R-005"), 30, QDate(y + 1, 1, 5), 1, 0, {{1, 1, 9}});
}

}  // namespace apoyo
