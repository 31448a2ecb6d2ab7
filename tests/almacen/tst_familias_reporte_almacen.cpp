// The stock report families of the storage report window, run without the
// window on a small ledger of their own: the balances with their colours,
// balance searches and the recomputation per source; the lot ledger's first
// 50 lines and its searches; the physical inventory at a date; the four cost
// kinds; the useful-life and availability figures; the parties' lists and
// quantities; and the prints of their layouts read back.

#include <QFileInfo>

#include "almacen/CondicionesReporte.h"
#include "almacen/FamiliasReporteAlmacen.h"
#include "almacen/ReportesSaldos.h"
#include "almacen/ReportesVidaUtil.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/DisenoAlmRep.h"
#include "exportar/Exportar.h"
#include "exportar/LectorXlsx.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
using namespace almacen;

namespace {

const int kAnio = QDate::currentDate().year();
const QDate kEnero(kAnio, 1, 10);
const QDate kMarzo(kAnio, 3, 10);

int movimiento = 0;
// One ledger row: entries, outputs, positive and negative adjustments, and
// the document the row belongs to (by its kind).
void Fila(int suministro, int lote, int fuente, int programa, const QDate& fecha, int ent, int sal, int pos, int neg,
          int documento = 0) {
  ++movimiento;
  InsertarFila("TblMovimiento", {{"MovId", movimiento},
                                 {"MvsId", ent   ? 10
                                           : sal ? 30
                                           : pos ? 21
                                                 : 41},
                                 {"SelId", suministro},
                                 {"FinId", fuente},
                                 {"PrgId", programa},
                                 {"EntId", ent ? documento : 0},
                                 {"SalId", sal ? documento : 0},
                                 {"PosId", pos ? documento : 0},
                                 {"NegId", neg ? documento : 0},
                                 {"MovEnt", ent},
                                 {"MovSal", sal},
                                 {"MovPos", pos},
                                 {"MovNeg", neg},
                                 {"MovSdo", 0},
                                 {"MovCos", "1"},
                                 {"MovVal", "0"},
                                 {"LotId", lote},
                                 {"MovRec", 0},
                                 {"MovFch", FormatearFechaSql(fecha)},
                                 {"UsuId", 1}});
}

void Suministro(int id, int tipo, const QString& codigo, const QString& nombre, int minimo, int activo = 1,
                const QString& costo = "0", int porcentaje = 10) {
  InsertarFila("TblSeleccion", {{"SelId", id},
                                {"SelTip", tipo},
                                {"SelCod", codigo},
                                {"SelNom", nombre},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 MG"},
                                {"SelCos", costo},
                                {"SelPor", porcentaje},
                                {"SelSal", minimo},
                                {"SelCla", 0},
                                {"SelAct", activo}});
}

void Lote(int id, const QString& numero, const QDate& vence, const QString& costo, int activo = 1) {
  InsertarFila("TblLotes", {{"LotId", id},
                            {"LotNro", numero},
                            {"LotVto", FormatearFechaSql(vence)},
                            {"LotCos", costo},
                            {"LotAct", activo},
                            {"LotGen", 1},
                            {"LotNac", 0}});
}

// The balances: 1 PARACETAMOL 3 (minimum 10), 2 AMOXICILINA 0 (minimum 5),
// 3 ALGODON -2 (kind 4, minimum 0), 4 IBUPROFENO 5, 5 NAPROXENO 50,
// 6 DICLOFENACO 512, 7 INACTIVO 7 (inactive). Supply 1: 10 in by source S
// and 8 in by source P programme 9, 15 out of S; 3 = 10 + 8 − 15.
void Saldos() {
  movimiento = 0;
  Suministro(1, 1, "A01", "PARACETAMOL", 10);
  Suministro(2, 1, "A02", "AMOXICILINA", 5);
  Suministro(3, 4, "B03", "ALGODON", 0);
  Suministro(4, 1, "A04", "IBUPROFENO", 0);
  Suministro(5, 1, "A05", "NAPROXENO", 0);
  Suministro(6, 2, "A06", "DICLOFENACO", 0);
  Suministro(7, 1, "A07", "INACTIVO", 0, 0);
  InsertarFila("TblProgramas",
               {{"PrgId", 9}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  Lote(1, "L-001", QDate(kAnio + 1, 3, 31), "10");
  Lote(2, "L-002", QDate(kAnio + 1, 3, 31), "20");
  Fila(1, 1, 1, 0, kEnero, 10, 0, 0, 0, 1);
  Fila(1, 1, 2, 9, kEnero, 8, 0, 0, 0, 2);
  Fila(1, 1, 1, 0, kMarzo, 0, 15, 0, 0, 1);
  Fila(2, 2, 1, 0, kEnero, 4, 0, 0, 0, 1);
  Fila(2, 2, 1, 0, kMarzo, 0, 0, 0, 4, 1);
  Fila(3, 2, 1, 0, kMarzo, 0, 2, 0, 0, 2);
  Fila(4, 2, 1, 0, kEnero, 5, 0, 0, 0, 3);
  Fila(5, 2, 1, 0, kEnero, 50, 0, 0, 0, 3);
  Fila(6, 2, 1, 0, kEnero, 0, 0, 512, 0, 4);
  Fila(7, 2, 1, 0, kEnero, 7, 0, 0, 0, 3);
}

QStringList Columna(const Grilla& g, int columna) {
  QStringList textos;
  for (int f = 1; f < g.Rows(); ++f) textos << g.TextMatrix(f, columna);
  return textos;
}

// The row's mark: red, orange or light yellow, else white (no mark).
ColorVb Marca(const Grilla& g, int fila) {
  const ColorVb c = g.ColorFondoCelda(fila, 1);
  return c == colores::Rojo || c == colores::Naranja || c == colores::AmarilloClaro ? c : colores::Blanco;
}

// A data row typed into the grid, cells separated by tabs.
void AgregarFila(Grilla& g, const QString& celdas) {
  g.AddItem();
  const QStringList textos = celdas.split('\t');
  for (int c = 0; c < textos.size(); ++c) g.SetTextMatrix(g.Rows() - 1, c, textos[c]);
}

BusquedaReporte Buscar(const QString& columna, const QString& texto, bool prefijo = false) {
  BusquedaReporte b;
  b.columna = columna;
  b.texto = texto;
  b.prefijo = prefijo;
  return b;
}

BusquedaReporte BuscarTres(const QString& columna, const QString& a, const QString& b2, const QString& c) {
  BusquedaReporte b;
  b.columna = columna;
  b.textos = {a, b2, c};
  return b;
}

// Suppliers 0 "Sin Proveedor" (placeholder), 1 complete, 2 incomplete;
// receiver 0 and 1; representatives 1 and 2 namesakes, 3 without a
// profession row. Receipts 1 (supplier 1, rep 1), 2 (supplier 0, rep 2),
// 3 (supplier 2, rep 3); negative 1 (receiver 1, rep 1).
void Partes() {
  movimiento = 0;
  Suministro(1, 1, "A01", "PARACETAMOL", 0);
  Suministro(2, 4, "B02", "ALGODON", 0);
  InsertarFila("TblProveedores", {{"ProId", 1},
                                  {"ProNom", "DROGUERIA ANDINA"},
                                  {"ProDir", "AV. SUCRE 1"},
                                  {"ProTel", "4455"},
                                  {"ProSts", 1},
                                  {"ProAct", 1}});
  InsertarFila("TblProveedores", {{"ProId", 2},
                                  {"ProNom", "BOTICA CENTRAL"},
                                  {"ProDir", "CALLE 2"},
                                  {"ProTel", "7788"},
                                  {"ProSts", 0},
                                  {"ProAct", 1}});
  InsertarFila("TblProveedores", {{"ProId", 3}, {"ProNom", "INACTIVA"}, {"ProSts", 1}, {"ProAct", 0}});
  InsertarFila("TblReceptores", {{"RecId", 1}, {"RecNom", "HOSPITAL VECINO"}, {"RecSts", 0}, {"RecAct", 1}});
  InsertarFila("TblProfesiones", {{"PrfId", 1}, {"PrfNom", "BIOQUIMICO"}});
  InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "VENDEDOR"}});
  for (int id = 1; id <= 3; ++id)
    InsertarFila("TblRepresentantes", {{"RepId", id},
                                       {"RepNom", id == 3 ? "ANA" : "JUAN"},
                                       {"RepApe", "PEREZ"},
                                       {"RepApm", "ROJAS"},
                                       {"RepIde", QString("100%1").arg(id)},
                                       {"DepCod", "LP"},
                                       {"PrfId", id == 3 ? 77 : 1},
                                       {"CarId", 1},
                                       {"RepSts", 1},
                                       {"RepAct", 1}});
  InsertarFila("TblEntradas", {{"EntId", 1}, {"ProId", 1}, {"RepId", 1}, {"EntDoc", "E-1"}});
  InsertarFila("TblEntradas", {{"EntId", 2}, {"ProId", 0}, {"RepId", 2}, {"EntDoc", "E-2"}});
  InsertarFila("TblEntradas", {{"EntId", 3}, {"ProId", 2}, {"RepId", 3}, {"EntDoc", "E-3"}});
  InsertarFila("TblNegativos", {{"NegId", 1}, {"NegTip", 41}, {"RecId", 1}, {"RepId", 1}});
  Lote(1, "P-1", QDate(kAnio + 1, 1, 31), "1");
  Fila(1, 1, 1, 0, kEnero, 10, 0, 0, 0, 1);
  Fila(2, 1, 1, 0, kEnero, 4, 0, 0, 0, 1);
  Fila(1, 1, 1, 0, kEnero, 6, 0, 0, 0, 2);
  Fila(1, 1, 1, 0, kEnero, 3, 0, 0, 0, 3);
  Fila(1, 1, 1, 0, kMarzo, 0, 0, 0, 2, 1);
}

}  // namespace

class PruebaFamiliasReporteAlmacen : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  std::unique_ptr<Grilla> grilla_;
  EstadoReporteAlmacen estado_;

  // The family's layout and load (b nullptr: the first load).
  Grilla& Llenar(const FamiliaReporte& familia, const BusquedaReporte* b = nullptr) {
    TitularReporte(*grilla_, familia, estado_);
    LlenarReporte(*grilla_, familia, estado_, b);
    return *grilla_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    prueba::PrepararEstablecimiento();
    GestionActual = kAnio;
    grilla_ = std::make_unique<Grilla>();
    estado_ = {};
    estado_.gestion = kAnio;
    TextosReporte.fill(QString());
  }
  void cleanup() {
    grilla_.reset();
    CerrarConexion();
    entorno_.Terminar();
  }

  // ---- Balances ---------------------------------------------------------------------------------

  void saldosColoresYOrden() {
    Saldos();
    Grilla& g = Llenar(FamiliaSaldos());
    // Kind 1 first, by name; the inactive supply is left out.
    QCOMPARE(Columna(g, 1), (QStringList{"A02", "A04", "A05", "A01", "A06", "B03"}));
    QCOMPARE(Columna(g, 5), (QStringList{"0", "5", "50", "3", "512", "-2"}));
    // 0 red whatever the minimum; 3 under 10 orange; -2 with minimum 0
    // and 5 with minimum 0 plain.
    QCOMPARE(g.ColorFondoCelda(1, 2), colores::Rojo);
    QCOMPARE(g.ColorFondoCelda(4, 2), colores::Naranja);
    QCOMPARE(Marca(g, 6), colores::Blanco);
    QCOMPARE(Marca(g, 2), colores::Blanco);
  }

  void saldosBusquedaPorSaldo_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("prefijo");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("Saldo 5 marcado") << "Saldo"
                                     << "5" << true << QStringList{"A04", "A05", "A06"};
    QTest::newRow("Saldo 5 sin marcar") << "Saldo"
                                        << "5" << false << QStringList{"A04"};
    QTest::newRow("menor a abc") << "Saldo menor a:"
                                 << "abc" << false << QStringList{"A02", "A04", "A05", "A01", "A06", "B03"};
    QTest::newRow("menor a 5") << "Saldo menor a:"
                               << "5" << false << QStringList{"A02", "A01", "B03"};
    QTest::newRow("mayor a 50") << "Saldo mayor a:"
                                << "50" << false << QStringList{"A06"};
    QTest::newRow("código") << "Código"
                            << "B" << false << QStringList{"B03"};
  }
  void saldosBusquedaPorSaldo() {
    QFETCH(QString, columna);
    QFETCH(QString, texto);
    QFETCH(bool, prefijo);
    QFETCH(QStringList, codigos);
    Saldos();
    const BusquedaReporte b = Buscar(columna, texto, prefijo);
    QCOMPARE(Columna(Llenar(FamiliaSaldos(), &b), 1), codigos);
  }

  void saldosRecalculadosPorFuenteYPrograma() {
    Saldos();
    // On an empty grid nothing happens.
    TitularReporte(*grilla_, FamiliaSaldos(), estado_);
    const int vacia = grilla_->Rows();
    RecalcularSaldosFuente(*grilla_, 1, 0);
    QCOMPARE(grilla_->Rows(), vacia);
    if (vacia > 1) QCOMPARE(grilla_->TextMatrix(1, 5), QString());
    // After a search only the rows it listed: supply 1 has 10 − 15 in S
    // and 8 in P programme 9.
    const BusquedaReporte b = BuscarTres("Suministro", "PARA", "", "");
    Grilla& g = Llenar(FamiliaSaldos(), &b);
    QCOMPARE(Columna(g, 1), QStringList{"A01"});
    BusquedaReporte fuente = Buscar(kColFuente, "");
    fuente.dato = 1;
    QVERIFY(FamiliaSaldos().buscarEnGrilla(g, estado_, fuente));
    QCOMPARE(Columna(g, 5), QStringList{"-5"});
    BusquedaReporte programa = Buscar(kColPrograma, "");
    programa.dato = 9;
    QVERIFY(FamiliaSaldos().buscarEnGrilla(g, estado_, programa));
    QCOMPARE(Columna(g, 5), QStringList{"8"});
    QCOMPARE(g.ColorFondoCelda(1, 2), colores::Naranja);
    // Source V: no rows, 0 and red.
    fuente.dato = 3;
    FamiliaSaldos().buscarEnGrilla(g, estado_, fuente);
    QCOMPARE(Columna(g, 5), QStringList{"0"});
    QCOMPARE(g.ColorFondoCelda(1, 2), colores::Rojo);
    // No entry of the list chosen: the rows stay as they are.
    FamiliaSaldos().buscarEnGrilla(g, estado_, Buscar(kColFuente, ""));
    QCOMPARE(Columna(g, 5), QStringList{"0"});
  }

  // ---- Lot ledger -------------------------------------------------------------------------------

  void lotesPrimeros50YBusquedas() {
    Saldos();
    // 60 more rows of supply 4, lot 3 expiring in March of next year.
    Lote(3, "X-9", QDate(kAnio + 1, 3, 15), "1");
    Lote(4, "Y-1", QDate(kAnio + 1, 10, 31), "1");
    for (int i = 0; i < 60; ++i) Fila(4, 3, 1, 0, kMarzo, 1, 0, 0, 0, 9);
    Fila(4, 4, 1, 0, kMarzo, 1, 0, 0, 0, 9);
    QCOMPARE(Llenar(FamiliaLotes()).Rows() - 1, 50);
    const BusquedaReporte todos = Buscar(kColLote, "");
    QCOMPARE(Llenar(FamiliaLotes(), &todos).Rows() - 1, 71);
    // The inactive supply's row is listed.
    const BusquedaReporte inactivo = Buscar(kColCodigo, "A07");
    QCOMPARE(Llenar(FamiliaLotes(), &inactivo).Rows() - 1, 1);
    // Month 3 and next year; the third box is not read.
    const BusquedaReporte vence = BuscarTres(kColVencimiento, "3", QString::number(kAnio + 1), "99");
    QCOMPARE(Llenar(FamiliaLotes(), &vence).Rows() - 1, 70);
    const BusquedaReporte octubre = BuscarTres(kColVencimiento, "1", QString::number(kAnio + 1), "");
    QCOMPARE(Columna(Llenar(FamiliaLotes(), &octubre), 2), QStringList{"Y-1"});
    // The document keys in the hidden columns 17 to 20.
    const BusquedaReporte salida = Buscar("Salidas", "15");
    Grilla& g = Llenar(FamiliaLotes(), &salida);
    QCOMPARE(g.Rows() - 1, 1);
    QCOMPARE(g.TextMatrix(1, 18), QString("1"));
    QCOMPARE(g.TextMatrix(1, 17), QString("0"));
    QCOMPARE(g.TextMatrix(1, 7), QString("S SP"));
  }

  // ---- Physical inventory -------------------------------------------------------------------------

  void inventarioAFecha() {
    Saldos();
    // Two lots of supply 5 equal in every shown field: one line.
    Lote(5, "D-1", QDate(kAnio, 5, 10), "2");
    Lote(6, "D-1", QDate(kAnio, 5, 10), "2");
    Fila(5, 5, 1, 0, kEnero, 3, 0, 0, 0, 5);
    Fila(5, 6, 1, 0, kEnero, 4, 0, 0, 0, 6);
    estado_.inicio = QDate(kAnio, 5, 20);
    const BusquedaReporte b = Buscar(kColLote, "D-1");
    Grilla& g = Llenar(FamiliaInventarioFisico(), &b);
    QCOMPARE(Columna(g, 8), QStringList{"7"});
    QCOMPARE(g.TextMatrix(1, 10), QString("14.00"));
    // Expiring 10/05 at the 20/05 inventory: orange, not red.
    QCOMPARE(g.ColorFondoCelda(1, 0), colores::Naranja);
    // Before the first movement: nothing, with the message.
    estado_.inicio = QDate(kAnio - 1, 12, 31);
    respuestas::Aceptar();
    QCOMPARE(Llenar(FamiliaInventarioFisico()).Rows(), 1);
    QVERIFY(apoyo::TextosMostrados().contains("No hay suministros registrados."));
  }

  void inventarioSinCantidadGuardaLoQueHabia() {
    Saldos();
    // Supply 2 had 4 at the end of January, 0 since March.
    estado_.inicio = QDate(kAnio, 1, 31);
    estado_.soloConSaldo = true;
    const BusquedaReporte b = Buscar(kColCodigo, "A02");
    QCOMPARE(Columna(Llenar(FamiliaInventarioFisico(), &b), 8), QStringList{"4"});
    estado_.inicio = QDate(kAnio, 3, 31);
    respuestas::Aceptar();
    QCOMPARE(Llenar(FamiliaInventarioFisico(), &b).Rows(), 1);
  }

  void inventarioValorizadoConTotal() {
    Saldos();
    EstadoReporteAlmacen inicio = estado_;
    FamiliaInventarioFisico().iniciar(inicio);
    QCOMPARE(inicio.inicio, kMarzo);
    estado_.inicio = kMarzo;
    estado_.vistaValorizada = true;
    QCOMPARE(FamiliaInventarioFisico().titular(estado_).anchos.mid(9), (QList<int>{1000, 1400}));
    const BusquedaReporte b = Buscar(kColCodigo, "A0");
    Grilla& g = Llenar(FamiliaInventarioFisico(), &b);
    // A01 3 × 10, A02 0, A04 5 × 20, A05 50 × 20, A06 512 × 20 and the
    // totals row.
    const int ultima = g.Rows() - 1;
    QCOMPARE(g.TextMatrix(ultima, 10), QString("11,370.00"));
    QVERIFY(g.NegritaCelda(ultima, 10));
  }

  void inventarioSinLibro() {
    EstadoReporteAlmacen inicio;
    FamiliaInventarioFisico().iniciar(inicio);
    QCOMPARE(inicio.inicio, QDate(2000, 1, 1));
  }

  // ---- Costs --------------------------------------------------------------------------------------

  void costos() {
    Suministro(1, 1, "A01", "PARACETAMOL", 0, 1, "12", 10);
    Suministro(2, 1, "A02", "AMOXICILINA", 0, 1, "0", 20);
    Lote(1, "C-1", QDate(kAnio + 1, 1, 31), "10");
    Lote(2, "C-2", QDate(kAnio + 1, 1, 31), "10.00");
    Lote(3, "C-3", QDate(kAnio + 1, 1, 31), "20");
    Lote(4, "C-4", QDate(kAnio + 1, 1, 31), "12.5");
    Lote(5, "C-5", QDate(kAnio + 1, 1, 31), "100.5", 0);
    for (int lote = 1; lote <= 3; ++lote) Fila(1, lote, 1, 0, kEnero, 5 * lote, 0, 0, 0, 1);
    Fila(2, 4, 1, 0, kEnero, 1, 0, 0, 0, 1);
    Fila(2, 5, 1, 0, kEnero, 1, 0, 0, 0, 1);
    Fila(2, 5, 1, 0, kMarzo, 0, 1, 0, 0, 1);
    // Every lot, the empty one too.
    QCOMPARE(Columna(Llenar(FamiliaCostoLote()), 6), (QStringList{"12.5", "100.5", "10", "10.00", "20"}));
    // The mean of the distinct costs (10 and 10.00 are one), whatever the
    // quantities; the empty lot counts.
    QCOMPARE(Columna(Llenar(FamiliaCostoPromedio()), 5), (QStringList{"56.50", "15.00"}));
    // Only the supply whose valued cost is not 0.
    QCOMPARE(Columna(Llenar(FamiliaCostoValorizado()), 1), QStringList{"A01"});
    // The empty lot is gone; 12.5 at 20 % sells at 15.00.
    Grilla& g = Llenar(FamiliaCostoVenta());
    QCOMPARE(Columna(g, 5), (QStringList{"12.5", "10", "10.00", "20"}));
    QCOMPARE(g.TextMatrix(1, 6), QString("20%"));
    QCOMPARE(Columna(g, 7), (QStringList{"15.00", "11.00", "11.00", "22.00"}));
    // "Costo" 10: the whole text cleared, its beginning ticked.
    const BusquedaReporte exacto = Buscar("Costo", "10");
    QCOMPARE(Columna(Llenar(FamiliaCostoLote(), &exacto), 5), QStringList{"C-1"});
    const BusquedaReporte prefijo = Buscar("Costo", "10", true);
    QCOMPARE(Columna(Llenar(FamiliaCostoLote(), &prefijo), 5), (QStringList{"C-5", "C-1", "C-2"}));
    // "% Inc." with a text that is no number narrows nothing; 20 finds 20.
    const BusquedaReporte letras = Buscar("% Inc.", "abc");
    QCOMPARE(Llenar(FamiliaCostoVenta(), &letras).Rows() - 1, 4);
    const BusquedaReporte veinte = Buscar("% Inc.", "20");
    QCOMPARE(Columna(Llenar(FamiliaCostoVenta(), &veinte), 1), QStringList{"A02"});
  }

  void costosPrimeros50() {
    for (int i = 1; i <= 60; ++i) Suministro(i, 1, QString("C%1").arg(i, 2, 10, QChar('0')), "SUMINISTRO", 0, 1, "5");
    QCOMPARE(Llenar(FamiliaCostoValorizado()).Rows() - 1, 50);
    const BusquedaReporte todos = BuscarTres("Suministro", "", "", "");
    QCOMPARE(Llenar(FamiliaCostoValorizado(), &todos).Rows() - 1, 60);
  }

  // ---- Useful life and availability -------------------------------------------------------------

  // The lots of active supplies expiring after today, with the rows up to
  // today: a row dated tomorrow does not count, an expired lot and an
  // inactive supply are left out.
  void vidaUtilLotes() {
    Saldos();
    Lote(9, "VENCIDO", QDate::currentDate(), "1");
    Fila(4, 9, 1, 0, kEnero, 9, 0, 0, 0, 8);
    Fila(1, 1, 1, 0, QDate::currentDate().addDays(1), 100, 0, 0, 0, 7);
    Grilla& g = Llenar(FamiliaVidaUtil());
    QCOMPARE(Columna(g, 1), (QStringList{"A02", "A04", "A05", "A01", "A06", "B03"}));
    const QString paracetamol = QDate::currentDate() >= kMarzo ? "3" : "18";
    QCOMPARE(Columna(g, 7), (QStringList{"0", "5", "50", paracetamol, "512", "-2"}));
    QCOMPARE(Columna(g, 8), (QStringList{"0", "0", "0", "0", "0", "0"}));
  }

  void vidaUtilCalculo_data() {
    QTest::addColumn<int>("saldo");
    QTest::addColumn<int>("consumo");
    QTest::addColumn<int>("meses");
    QTest::addColumn<QString>("med");
    QTest::addColumn<QString>("perdida");
    QTest::addColumn<qlonglong>("color");
    QTest::newRow("300/50 a 4 meses") << 300 << 50 << 4 << "6.0"
                                      << "33.33%" << qlonglong(colores::Naranja);
    QTest::newRow("50.00 naranja") << 20 << 10 << 1 << "2.0"
                                   << "50.00%" << qlonglong(colores::Naranja);
    QTest::newRow("50.01 rojo") << 5001 << 5 << 500 << "1000.2"
                                << "50.01%" << qlonglong(colores::Rojo);
    QTest::newRow("20.00 amarillo") << 50 << 10 << 4 << "5.0"
                                    << "20.00%" << qlonglong(colores::AmarilloClaro);
    QTest::newRow("20.01 naranja") << 8001 << 10 << 640 << "800.1"
                                   << "20.01%" << qlonglong(colores::Naranja);
    QTest::newRow("meses igual a MED") << 60 << 10 << 6 << "6.0"
                                       << "" << qlonglong(colores::Blanco);
    QTest::newRow("vence este mes") << 60 << 10 << 0 << "6.0"
                                    << "100.00%" << qlonglong(colores::Rojo);
    QTest::newRow("sin consumo") << 60 << 0 << 2 << ""
                                 << "" << qlonglong(colores::Blanco);
  }
  void vidaUtilCalculo() {
    QFETCH(int, saldo);
    QFETCH(int, consumo);
    QFETCH(int, meses);
    QFETCH(QString, med);
    QFETCH(QString, perdida);
    QFETCH(qlonglong, color);
    // Four CPT rows: each month `consumo` (the supply's average).
    Suministro(1, 1, "A01", "PARACETAMOL", 0);
    for (int i = 1; i <= 4; ++i)
      InsertarFila("TblCPT", {{"CPTId", i},
                              {"SelId", 1},
                              {"CPTCS1", consumo},
                              {"CPTCS2", consumo},
                              {"CPTCS3", consumo},
                              {"CPTCP1", 0},
                              {"CPTCP2", 0},
                              {"CPTCP3", 0},
                              {"CPTCV1", 0},
                              {"CPTCV2", 0},
                              {"CPTCV3", 0}});
    const QDate hoy(kAnio, 6, 15);
    Grilla& g = *grilla_;
    TitularReporte(g, FamiliaVidaUtil(), estado_);
    AgregarFila(g, "1\tA01\tPARACETAMOL\tTABLETA\t500 MG\tL-1\t" +
                       EscribirFechaTexto(QDate(kAnio, 6, 28).addMonths(meses)) + "\t" + QString::number(saldo));
    CalcularVidaUtil(g, hoy);
    QCOMPARE(g.TextMatrix(1, 8), QString::number(consumo));
    QCOMPARE(g.TextMatrix(1, 9), med);
    QCOMPARE(g.TextMatrix(1, 10), QString::number(meses));
    QCOMPARE(g.TextMatrix(1, 11), perdida);
    QCOMPARE(qlonglong(Marca(g, 1)), color);
  }

  void disponibilidadCalculo_data() {
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<int>("consumo");
    QTest::addColumn<QString>("abastecimiento");
    QTest::addColumn<qlonglong>("color");
    QTest::newRow("sobreabastecido") << "200" << 40 << "111.11%" << qlonglong(colores::AmarilloClaro);
    QTest::newRow("desabastecido") << "30" << 40 << "-50.00%" << qlonglong(colores::Naranja);
    QTest::newRow("sin saldo") << "0" << 40 << "Sin Saldo" << qlonglong(colores::Rojo);
    QTest::newRow("adecuado") << "100" << 40 << "" << qlonglong(colores::Blanco);
    QTest::newRow("sin consumo") << "100" << 0 << "Sin Consumo" << qlonglong(colores::Rojo);
  }
  void disponibilidadCalculo() {
    QFETCH(QString, saldo);
    QFETCH(int, consumo);
    QFETCH(QString, abastecimiento);
    QFETCH(qlonglong, color);
    NivelMinimoStock = "1.5";
    NivelMaximoStock = "4.5";
    if (consumo > 0)
      InsertarFila("TblCPT", {{"CPTId", 1},
                              {"SelId", 1},
                              {"CPTCS1", consumo},
                              {"CPTCS2", consumo},
                              {"CPTCS3", consumo},
                              {"CPTCP1", 0},
                              {"CPTCP2", 0},
                              {"CPTCP3", 0},
                              {"CPTCV1", 0},
                              {"CPTCV2", 0},
                              {"CPTCV3", 0}});
    Grilla& g = *grilla_;
    TitularReporte(g, FamiliaDisponibilidad(), estado_);
    AgregarFila(g, "1\tA01\tPARACETAMOL\tTABLETA\t500 MG\t" + saldo);
    CalcularDisponibilidad(g);
    QCOMPARE(g.TextMatrix(1, 7), consumo ? QString("60") : QString("0"));
    QCOMPARE(g.TextMatrix(1, 8), consumo ? QString("180") : QString("0"));
    QCOMPARE(g.TextMatrix(1, 9), abastecimiento);
    QCOMPARE(qlonglong(Marca(g, 1)), color);
  }

  // ---- Parties ------------------------------------------------------------------------------------

  void partesListas() {
    Partes();
    Grilla& g = Llenar(FamiliaListaProveedores());
    // The placeholder with its code 0; the inactive supplier left out.
    QCOMPARE(Columna(g, 1), (QStringList{"BOTICA CENTRAL", "DROGUERIA ANDINA", "Sin Proveedor"}));
    QCOMPARE(Columna(g, 0), (QStringList{"2", "1", "0"}));
    QCOMPARE(g.ColorFondoCelda(1, 1), colores::Rosado);
    QVERIFY(g.ColorFondoCelda(2, 1) != colores::Rosado);
    const BusquedaReporte telefono = Buscar("Teléfono", "44");
    QCOMPARE(Columna(Llenar(FamiliaListaProveedores(), &telefono), 1), QStringList{"DROGUERIA ANDINA"});
    QCOMPARE(Columna(Llenar(FamiliaListaReceptores()), 1), (QStringList{"HOSPITAL VECINO", "Sin Receptor"}));
    // Both namesakes, and the representative whose profession has no row.
    Grilla& r = Llenar(FamiliaListaRepresentantes());
    QStringList claves = Columna(r, 0);
    claves.sort();
    QCOMPARE(claves, (QStringList{"1", "2", "3"}));
    QCOMPARE(r.TextMatrix(1, 1), QString("ANA"));
    QCOMPARE(r.TextMatrix(1, 4), QString());
    const BusquedaReporte nombre = BuscarTres("Representante", "AN", "", "");
    QCOMPARE(Columna(Llenar(FamiliaListaRepresentantes(), &nombre), 1), QStringList{"ANA"});
  }

  void partesCantidades() {
    Partes();
    Grilla& g = Llenar(FamiliaProveedoresEntradas());
    QCOMPARE(Columna(g, 0), (QStringList{"BOTICA CENTRAL", "DROGUERIA ANDINA", "DROGUERIA ANDINA", "Sin Proveedor"}));
    QCOMPARE(Columna(g, 5), (QStringList{"3", "10", "4", "6"}));
    QCOMPARE(Columna(g, 6), (QStringList{"2", "1", "1", "0"}));
    const BusquedaReporte esencial = BuscarTres("Suministro NO Esencial", "", "", "");
    QCOMPARE(Columna(Llenar(FamiliaProveedoresEntradas(), &esencial), 1), QStringList{"B02"});
    const BusquedaReporte proveedor = Buscar("Proveedor", "DRO");
    QCOMPARE(Llenar(FamiliaProveedoresEntradas(), &proveedor).Rows() - 1, 2);
    QCOMPARE(Columna(Llenar(FamiliaReceptoresNegativos()), 5), QStringList{"2"});
    // The namesakes JUAN PEREZ ROJAS are two rows of paracetamol.
    Grilla& r = Llenar(FamiliaRepresentantesEntradas());
    QCOMPARE(Columna(r, 0),
             (QStringList{"ANA PEREZ ROJAS", "JUAN PEREZ ROJAS", "JUAN PEREZ ROJAS", "JUAN PEREZ ROJAS"}));
    QCOMPARE(Columna(r, 5), (QStringList{"3", "10", "4", "6"}));
  }

  // The quantity reports rank the parties and the supplies once and sort by
  // the ranks: the Spanish order of the names all the same (unaccented
  // before accented, Ñ after N), names alike but for case by the key, the
  // supplies by kind first, and one row per party and supply with its sum.
  void partesCantidadesOrdenEspanol() {
    movimiento = 0;
    Suministro(31, 1, "C31", "ácido", 0);
    Suministro(32, 1, "C32", "ACIDO", 0);
    Suministro(33, 1, "C33", "acido", 0);
    Suministro(34, 2, "C34", "ZINC", 0);
    Suministro(35, 2, "C35", "BETA", 0);
    const QList<std::pair<int, QString>> proveedores{
        {11, "ñandú s.a."}, {12, "NUEZ"}, {13, "Álamo"}, {14, "ALAMO"}, {15, "alamo"}};
    for (const auto& [id, nombre] : proveedores) {
      InsertarFila("TblProveedores", {{"ProId", id}, {"ProNom", nombre}, {"ProSts", 1}, {"ProAct", 1}});
      // The representatives: surname, mother's surname and name in turn.
      InsertarFila(
          "TblRepresentantes",
          {{"RepId", id}, {"RepNom", "LUIS"}, {"RepApe", nombre}, {"RepApm", "R"}, {"RepSts", 1}, {"RepAct", 1}});
    }
    // Receipt 20 + id of supplier (and representative) id; 22 a second
    // receipt of supplier 14.
    const auto entrada = [](int id, int parte) {
      InsertarFila("TblEntradas", {{"EntId", id}, {"ProId", parte}, {"RepId", parte}, {"EntDoc", "E"}});
    };
    for (int parte = 11; parte <= 15; ++parte) entrada(20 + parte, parte);
    entrada(50, 14);
    Lote(1, "P-1", QDate(kAnio + 1, 1, 31), "1");
    for (const auto& [suministro, cantidad] : QList<std::pair<int, int>>{{34, 1}, {31, 2}, {33, 3}, {32, 4}, {35, 5}})
      Fila(suministro, 1, 1, 0, kEnero, cantidad, 0, 0, 0, 34);
    Fila(31, 1, 1, 0, kMarzo, 10, 0, 0, 0, 50);
    Fila(31, 1, 1, 0, kEnero, 7, 0, 0, 0, 35);
    Fila(32, 1, 1, 0, kEnero, 8, 0, 0, 0, 33);
    Fila(33, 1, 1, 0, kEnero, 9, 0, 0, 0, 32);
    Fila(34, 1, 1, 0, kEnero, 2, 0, 0, 0, 31);

    const QStringList codigos{"C32", "C33", "C31", "C35", "C34", "C31", "C32", "C33", "C34"};
    const QStringList cantidades{"4", "3", "12", "5", "1", "7", "8", "9", "2"};
    Grilla& g = Llenar(FamiliaProveedoresEntradas());
    QCOMPARE(Columna(g, 0),
             (QStringList{"ALAMO", "ALAMO", "ALAMO", "ALAMO", "ALAMO", "alamo", "Álamo", "NUEZ", "ñandú s.a."}));
    QCOMPARE(Columna(g, 1), codigos);
    QCOMPARE(Columna(g, 5), cantidades);
    QCOMPARE(Columna(g, 6), (QStringList{"14", "14", "14", "14", "14", "15", "13", "12", "11"}));
    Grilla& r = Llenar(FamiliaRepresentantesEntradas());
    QCOMPARE(Columna(r, 0).mid(4, 3), (QStringList{"LUIS ALAMO R", "LUIS alamo R", "LUIS Álamo R"}));
    QCOMPARE(Columna(r, 1), codigos);
    QCOMPARE(Columna(r, 5), cantidades);
    const BusquedaReporte acido = BuscarTres("Suministro", "ACI", "", "");
    QCOMPARE(Columna(Llenar(FamiliaProveedoresEntradas(), &acido), 1),
             (QStringList{"C32", "C33", "C31", "C31", "C32", "C33"}));
  }

  // The quantity reports against the plain statement of the same rows
  // (grouped by the party's and the supply's keys, ordered by the names),
  // on parties and supplies whose names tie, differ only by accents or case,
  // or repeat; documents of other years; a supply without documents; a
  // header whose party has no row; and a line of another kind on the same
  // document key.
  void partesCantidadesComoConsultaLlana_data() {
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("llana");
    const QString suministro = QStringLiteral(
        "d.SelCod, d.SelNom, d.SelFof, d.SelCon, SUM(c.%1)%2 FROM TblMovimiento AS c JOIN %3 AS b ON b.%4 = c.%4 "
        "JOIN %5 AS a ON a.%6 = b.%6 JOIN TblSeleccion AS d ON d.SelId = c.SelId WHERE c.%4 > 0 "
        "GROUP BY a.%6, d.SelId ORDER BY %7, a.%6, d.SelTip, d.SelNom COLLATE ESPANOL, d.SelFof COLLATE ESPANOL, "
        "d.SelCon COLLATE ESPANOL, d.SelId");
    const auto parte = [&](const char* p, const char* partes, const char* mov, const char* tabla, const char* clave) {
      return QStringLiteral("SELECT a.%1Nom, ").arg(p) +
             suministro.arg(mov, QStringLiteral(", a.%1Id").arg(p), tabla, clave, partes, QStringLiteral("%1Id").arg(p),
                            QStringLiteral("a.%1Nom COLLATE ESPANOL").arg(p));
    };
    const auto representante = [&](const char* mov, const char* tabla, const char* clave) {
      return QStringLiteral("SELECT a.RepNom || ' ' || a.RepApe || ' ' || a.RepApm, ") +
             suministro.arg(mov, QString(), tabla, clave, "TblRepresentantes", "RepId",
                            "a.RepApe COLLATE ESPANOL, a.RepApm COLLATE ESPANOL, a.RepNom COLLATE ESPANOL");
    };
    QTest::newRow("proveedores entradas") << 0 << parte("Pro", "TblProveedores", "MovEnt", "TblEntradas", "EntId");
    QTest::newRow("proveedores positivos") << 1 << parte("Pro", "TblProveedores", "MovPos", "TblPositivos", "PosId");
    QTest::newRow("receptores negativos") << 2 << parte("Rec", "TblReceptores", "MovNeg", "TblNegativos", "NegId");
    QTest::newRow("representantes entradas") << 3 << representante("MovEnt", "TblEntradas", "EntId");
    QTest::newRow("representantes positivos") << 4 << representante("MovPos", "TblPositivos", "PosId");
    QTest::newRow("representantes negativos") << 5 << representante("MovNeg", "TblNegativos", "NegId");
  }
  void partesCantidadesComoConsultaLlana() {
    QFETCH(int, familia);
    QFETCH(QString, llana);
    movimiento = 0;
    Suministro(41, 1, "C41", "ácido", 0);
    Suministro(42, 1, "C42", "ACIDO", 0);
    Suministro(43, 1, "C43", "acido", 0);
    Suministro(44, 2, "C44", "ÑAME", 0);
    Suministro(45, 2, "C45", "NABO", 0);
    Suministro(46, 1, "C46", "SIN DOCUMENTOS", 0);
    // Two of each party named alike, one accented, one only differing by
    // case, one with an eñe.
    const QStringList nombres{"HOSPITAL VECINO", "HOSPITAL VECINO", "Álamo", "alamo", "ÑUFLO", "NUÑEZ"};
    for (int i = 0; i < nombres.size(); ++i) {
      const int id = 60 - i;  // the keys against the order of the names
      InsertarFila("TblProveedores", {{"ProId", id}, {"ProNom", nombres[i]}, {"ProSts", 1}, {"ProAct", 1}});
      InsertarFila("TblReceptores", {{"RecId", id}, {"RecNom", nombres[i]}, {"RecSts", 1}, {"RecAct", 1}});
      InsertarFila("TblRepresentantes", {{"RepId", id},
                                         {"RepNom", i % 2 ? "LUIS" : "ANA"},
                                         {"RepApe", nombres[i]},
                                         {"RepApm", "R"},
                                         {"RepSts", 1},
                                         {"RepAct", 1}});
    }
    Lote(1, "P-1", QDate(kAnio + 1, 1, 31), "1");
    // Document d of party 60 - d % 7 (55 to 60, and 54 without a row);
    // each document carries two or three supplies, some twice.
    const QDate anterior(kAnio - 1, 12, 31);
    for (int d = 1; d <= 14; ++d) {
      const int parte = 60 - d % 7;
      InsertarFila("TblEntradas", {{"EntId", d}, {"ProId", parte}, {"RepId", parte}, {"EntDoc", "E"}});
      InsertarFila("TblPositivos", {{"PosId", d}, {"ProId", parte}, {"RepId", parte}, {"PosDoc", "P"}});
      InsertarFila("TblNegativos", {{"NegId", d}, {"NegTip", 1}, {"RecId", parte}, {"RepId", parte}});
      const QDate fecha = d % 3 ? kEnero : anterior;
      for (int k = 0; k < 3; ++k) {
        const int sel = 41 + (d + 2 * k) % 5;
        Fila(sel, 1, 1, 0, fecha, d + k, 0, 0, 0, d);
        Fila(sel, 1, 1, 0, fecha, 0, 0, 2 * d + k, 0, d);
        Fila(sel, 1, 1, 0, fecha, 0, 0, 0, 3 * d + k, d);
      }
      // An output on the same key counts in none of them.
      Fila(41, 1, 1, 0, kMarzo, 0, 99, 0, 0, d);
    }
    // A party named on no document; document 1 (party 59) with a second
    // line of its supply 42; a line of quantity 0 on document 2, the only
    // one of party 58 with supply 41 (a row of its own, 0).
    InsertarFila("TblProveedores", {{"ProId", 61}, {"ProNom", "ABEJA"}, {"ProSts", 1}, {"ProAct", 1}});
    InsertarFila("TblReceptores", {{"RecId", 61}, {"RecNom", "ABEJA"}, {"RecSts", 1}, {"RecAct", 1}});
    InsertarFila(
        "TblRepresentantes",
        {{"RepId", 61}, {"RepNom", "ANA"}, {"RepApe", "ABEJA"}, {"RepApm", "R"}, {"RepSts", 1}, {"RepAct", 1}});
    Fila(42, 1, 1, 0, kMarzo, 5, 0, 0, 0, 1);
    Fila(42, 1, 1, 0, kMarzo, 0, 0, 6, 0, 1);
    Fila(42, 1, 1, 0, kMarzo, 0, 0, 0, 7, 1);
    for (const char* clave : {"EntId", "PosId", "NegId"})
      InsertarFila("TblMovimiento", {{"MovId", ++movimiento},
                                     {"MvsId", 10},
                                     {"SelId", 41},
                                     {"FinId", 1},
                                     {clave, 2},
                                     {"LotId", 1},
                                     {"MovFch", FormatearFechaSql(kEnero)},
                                     {"UsuId", 1}});
    const FamiliaReporte* familias[] = {&FamiliaProveedoresEntradas(),     &FamiliaProveedoresPositivos(),
                                        &FamiliaReceptoresNegativos(),     &FamiliaRepresentantesEntradas(),
                                        &FamiliaRepresentantesPositivos(), &FamiliaRepresentantesNegativos()};
    const ConsultaReporte consulta = familias[familia]->consultar(estado_, nullptr);
    const QStringList esperadas = apoyo::FilasConsulta(llana);
    // Six parties with a row, four supplies each, and party 58's 0.
    QCOMPARE(esperadas.size(), 25);
    int ceros = 0;
    for (const QString& fila : esperadas) {
      const QStringList celdas = fila.split(QLatin1Char('|'));
      if (celdas.at(1) == QStringLiteral("C41") && celdas.at(5) == QStringLiteral("0")) ++ceros;
    }
    QCOMPARE(ceros, 1);
    QCOMPARE(apoyo::FilasConsulta(consulta.sql, consulta.valores), esperadas);
    // A search keeps the same rows as the plain statement's.
    const BusquedaReporte acido = BuscarTres("Suministro", "ACI", "", "");
    const ConsultaReporte buscada = familias[familia]->consultar(estado_, &acido);
    QStringList acidos;
    for (const QString& fila : esperadas)
      if (fila.contains(QStringLiteral("|C41|")) || fila.contains(QStringLiteral("|C42|")) ||
          fila.contains(QStringLiteral("|C43|")))
        acidos << fila;
    QCOMPARE(apoyo::FilasConsulta(buscada.sql, buscada.valores), acidos);
    // A search on the party, accent and case folded: both Álamo and alamo,
    // with every one of their supplies and sums (Álamo five with its 0,
    // alamo four).
    const BusquedaReporte alamo = familia < 2    ? Buscar("Proveedor", "ál")
                                  : familia == 2 ? Buscar("Receptor", "ál")
                                                 : BuscarTres("Representante", "", "ál", "");
    const ConsultaReporte porParte = familias[familia]->consultar(estado_, &alamo);
    QStringList alamos;
    for (const QString& fila : esperadas)
      if (fila.section(QLatin1Char('|'), 0, 0).contains(QStringLiteral("lamo"))) alamos << fila;
    QCOMPARE(alamos.size(), 9);
    QCOMPARE(apoyo::FilasConsulta(porParte.sql, porParte.valores), alamos);
  }

  // ---- Prints ---------------------------------------------------------------------------------------

  void impresionesLeidas() {
    Saldos();
    exportar::RegistrarDisenosAlmRep();
    TextosReporte[0] = "ANALGESICOS";
    TextosReporte[4] = "TODAS";
    const ConsultaReporte sdo = FamiliaSaldos().consultar(estado_, nullptr);
    QVERIFY(
        ExportarConsultaExcel(sdo.sql, sdo.valores, "\\Reportes\\AlmRepSdo.kvx", 10, true, true, "AlmRepSdo", false));
    // The grid print of the useful-life report: J3 and G7.
    Grilla& g = *grilla_;
    TitularReporte(g, FamiliaVidaUtil(), estado_);
    AgregarFila(g, "1\tA01\tPARACETAMOL\tTABLETA\t500 MG\tL-1\t31/12/2030\t30\t5\t6.0\t4\t33.33%");
    TextosReporte[1] = "15/06/2026";
    int fila = 10;
    QVERIFY(ExportarGrillaReporte(g, "\\Reportes\\AlmRepVid.kvx", fila, true, "AlmRepVid", false));
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 2);
    for (const QString& archivo : escritos) {
      const prueba::LibroLeido libro = prueba::LeerXlsx(archivo);
      QVERIFY(libro.valido);
      if (QFileInfo(archivo).fileName().startsWith("AlmRepSdo")) {
        QCOMPARE(libro.Celda(3, 5), QString("ANALGESICOS"));
        QCOMPARE(libro.Celda(7, 5), QString("TODAS"));
        QCOMPARE(libro.Celda(6, 5), QString("Centro de Salud San Roque"));
        // The hidden key into column A, the code into B.
        QCOMPARE(libro.Celda(10, 1), QString("2"));
        QCOMPARE(libro.Celda(10, 2), QString("A02"));
      } else {
        QCOMPARE(libro.Celda(3, 10), QString("ANALGESICOS"));
        QCOMPARE(libro.Celda(7, 7), QString("15/06/2026"));
        QCOMPARE(libro.Celda(10, 1), QString("A01"));
        QCOMPARE(libro.Celda(10, 11), QString("33.33%"));
      }
    }
  }
};

REGISTRAR_PRUEBA(PruebaFamiliasReporteAlmacen);
#include "tst_familias_reporte_almacen.moc"
