// The supervision's 63 indicators on a small crafted facility of the first
// quarter of 2026 (today 31 March 2026): every value worked out by hand,
// family by family; the months without stock in the fourth quarter with
// last year's December report still in the database; the class marks the
// monitoring families leave; the shortening of the system texts.

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/IndicadoresSupervision.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"
#include "tst_cpt_fixture.h"

using namespace fixture_cpt;

namespace {

void Salida(long long id, int tipo, int rre, int fuente, long long paciente, const QString& fecha) {
  InsertarFila(
      "TblSalidas",
      {{"SalId", id}, {"SalTip", tipo}, {"SalRre", rre}, {"FinId", fuente}, {"PacId", paciente}, {"SalFch", fecha}});
}

void Movimiento(long long id, long long sel, const QString& fecha, CamposSql otros) {
  CamposSql campos{{"MovId", id}, {"MvsId", 1}, {"SelId", sel}, {"FinId", 1}, {"MovFch", fecha}};
  campos.append(otros);
  InsertarFila("TblMovimiento", campos);
}

void Lote(long long id, int generico, int nacional, int activo, const QString& vence) {
  InsertarFila("TblLotes", {{"LotId", id},
                            {"LotNro", QString("L%1").arg(id)},
                            {"LotVto", vence},
                            {"LotCos", "1"},
                            {"LotAct", activo},
                            {"LotGen", generico},
                            {"LotNac", nacional}});
}

void Paciente(long long id, int activo, const QString& registro) {
  InsertarFila("TblPacientes", {{"PacId", id}, {"PacNom", "P"}, {"PacReg", registro}, {"PacAct", activo}});
}

void Establecimiento() {
  Gestion(1, 2025);
  Gestion(2, 2026);
  GestionActual = 2026;
  Suministro(20, "G0312", "PARACETAMOL", 1);
  Suministro(21, "IC017", "JERINGA", 2);
  Suministro(22, "OM1", "OTRO MEDICAMENTO", 4);
  Suministro(23, "R1", "REACTIVO", 3);
  Suministro(24, "OI1", "OTRO INSUMO", 5, 0);
  Suministro(25, "G0313", "OTRO REACTIVO", 6);
  EjecutarSql("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 25");

  Salida(1, 1, 1, 1, 5, "2026-01-10");
  Salida(2, 2, 2, 2, 6, "2026-02-10");
  Salida(3, 3, 3, 1, 5, "2026-03-05");
  Salida(4, 1, 1, 3, 0, "2025-03-20");  // March of another year counts
  Salida(5, 1, 4, 1, 5, "2026-04-02");
  Movimiento(1, 20, "2026-01-10", {{"SalId", 1}, {"MovSal", 5}, {"MovRec", 10}});
  Movimiento(2, 20, "2026-01-10", {{"SalId", 1}, {"MovSal", 3}, {"MovRec", 10}});
  Movimiento(3, 22, "2026-02-10", {{"SalId", 2}, {"MovSal", 0}, {"MovRec", 4}});
  Movimiento(4, 21, "2026-03-05", {{"SalId", 3}, {"MovSal", 2}, {"MovRec", 2}});
  Movimiento(5, 20, "2025-03-20", {{"SalId", 4}, {"MovSal", 1}, {"MovRec", 1}});
  Movimiento(6, 25, "2026-01-02", {{"EntId", 7}, {"MovEnt", 10}});
  Movimiento(7, 20, "2026-01-02", {{"EntId", 7}, {"MovEnt", 10}});
  Movimiento(8, 20, "2026-02-01", {{"PosId", 3}, {"MovPos", 1}});
  Movimiento(9, 24, "2026-05-01", {{"NegId", 2}, {"MovNeg", 1}});
  Movimiento(10, 21, "2026-03-30", {{"EntId", 8}, {"MovEnt", 5}});
  Movimiento(11, 22, "2026-04-02", {{"SalId", 5}, {"MovSal", 1}, {"MovRec", 2}});
  // Lines of a supply no longer in the selection still count as dispensed
  // partly or not at all, never as a non-essential medicine.
  Movimiento(12, 99, "2026-02-10", {{"SalId", 2}, {"MovSal", 0}, {"MovRec", 3}});
  Movimiento(13, 99, "2026-01-10", {{"SalId", 1}, {"MovSal", 1}, {"MovRec", 3}});
  for (auto [sal, pre] : {std::pair{1, 1}, {1, 2}, {2, 1}, {5, 1}, {5, 2}, {5, 3}}) {
    InsertarFila("TblRelSalPre", {{"SalId", sal}, {"PreId", pre}});
  }
  InsertarFila("TblRelSalDia", {{"SalId", 3}, {"DiaId", 1}});

  Lote(1, 1, 1, 1, "2026-02-28");
  Lote(2, 0, 1, 1, "2026-03-15");
  Lote(3, 1, 0, 1, "2026-05-31");
  Lote(4, 0, 0, 1, "2026-07-15");
  Lote(5, 0, 0, 0, "2026-08-01");
  Lote(6, 1, 1, 1, "2026-06-30");  // between the "1a3" and the rolled-over "4a6" windows
  Lote(7, 0, 1, 1, "2027-02-28");

  for (auto [lista, codigo] : {std::pair{101, "G0312"}, {101, "R1"}, {102, "IC017"}, {102, "OM1"}}) {
    InsertarFila("TblMonitoreo", {{"MonId", lista}, {"MonCod", codigo}});
  }

  Paciente(5, 1, "2026-02-01");
  Paciente(6, 1, "2025-03-01");
  Paciente(7, 1, "2026-03-15");
  Paciente(8, 0, "2026-01-10");

  Imm(1, 1, 2);
  Imm(2, 2, 2);
  Imm(3, 3, 2);
  LineaImm(1, 20, {5, 0, 5, 0, 0});  // ran out in January
  LineaImm(2, 20, {0, 0, 0, 0, 0});  // no stock at all in February
  LineaImm(3, 20, {0, 10, 4, 0, 0});
  LineaImm(3, 21, {3, 0, 3, 0, 0});  // ran out in March

  ActualizarFilas("TblAdministrativos",
                  {{"AdmVSi", "3.1.0"},
                   {"AdmCpu", "Intel(R) Core(TM) i5"},
                   {"AdmRam", QVariant()},
                   {"AdmWin", QString("ABCD ").repeated(12)}},
                  QString());
}

// A generated order's months of stock, with the levels 4.5 and 1.5.
void Pedido(Grilla& cpt) {
  TitularGrilla(cpt, 31, {});
  for (const char* med : {"4.6", "00", "2.3", "4.5", "0", "0.0"}) {
    cpt.AddItem();
    const int f = cpt.Rows() - 1;
    for (int c = 5; c <= 30; ++c) cpt.SetTextMatrix(f, c, "0");
    cpt.SetTextMatrix(f, 22, med);
    if (QString(med) != "0") cpt.SetTextMatrix(f, 8, "7");
  }
}

}  // namespace

class PruebaIndicadoresSup : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  Grilla aut_;
  Grilla cpt_;

  void Calcular(int mesInicial, int mesFinal) {
    ContextoIndicadores c;
    c.mesInicial = mesInicial;
    c.mesFinal = mesFinal;
    c.gestion = 2026;
    c.cpt = &cpt_;
    c.nivelMaximo = "4.5";
    c.nivelMinimo = "1.5";
    c.hoy = QDate(2026, 3, 31);
    c.resolucion = "1280x800";
    LimpiarGrilla(aut_, true);
    TitularGrilla(aut_, 3, {"PtaCod", "RtaId", "RtaSup"});
    CalcularIndicadores(aut_, c);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // The whole table of indicators from one load: code, answer code, value.
  void indicadores() {
    Establecimiento();
    Pedido(cpt_);
    Calcular(1, 3);
    QCOMPARE(aut_.Rows(), 64);
    const QList<std::tuple<const char*, const char*, const char*>> casos = {
        // Averages: services and diagnoses per document, medicine rows per document and per patient.
        {"I001", "2001", "1.50"},
        {"I002", "2001", "1.00"},
        {"I003", "2001", "1.33"},
        {"I004", "2001", "1.50"},
        // R/R documents by source, documents by kind.
        {"I005", "1001", "1"},
        {"I006", "1001", "1"},
        {"I007", "1001", "1"},
        {"I008", "1001", "2"},
        {"I009", "1001", "1"},
        {"I010", "1001", "1"},
        {"I011", "1001", "0"},
        // Stock documents, non-essential R/R, partial (rows) and null dispensing.
        {"I012", "1001", "2"},
        {"I013", "1001", "1"},
        {"I014", "1001", "0"},
        {"I015", "1001", "1"},
        {"I016", "1001", "3"},
        {"I017", "1001", "2"},
        // The selection by kind, and with movement.
        {"I018", "1001", "2"},
        {"I019", "1001", "1"},
        {"I020", "1001", "2"},
        {"I021", "1001", "1"},
        {"I022", "1001", "1"},
        {"I023", "1001", "1"},
        {"I024", "1001", "2"},
        {"I025", "1001", "1"},
        {"I026", "1001", "1"},
        {"I027", "1001", "1"},
        {"I028", "1001", "1"},
        {"I029", "1001", "0"},
        // Batches by origin (the placeholder batch included), stock levels of the order.
        {"I030", "1001", "3"},
        {"I031", "1001", "5"},
        {"I032", "1001", "4"},
        {"I033", "1001", "4"},
        {"I034", "1001", "1"},
        {"I035", "1001", "2"},
        {"I036", "1001", "1"},
        // Expiry windows from 31 March.
        {"I037", "1001", "1"},
        {"I038", "1001", "2"},
        {"I039", "1001", "1"},
        {"I040", "1001", "1"},
        // Monitoring lists, patients.
        {"I041", "1001", "1"},
        {"I042", "1001", "0"},
        {"I043", "1001", "2"},
        {"I044", "1001", "3"},
        {"I045", "1001", "2"},
        {"I046", "1001", "1"},
        {"I047", "1001", "2"},
        {"I048", "1001", "0"},
        {"I049", "1001", "2"},
        // Patients of the five named supplies, months without stock.
        {"I050", "1001", "1"},
        {"I051", "1001", "1"},
        {"I052", "1001", "0"},
        {"I053", "1001", "0"},
        {"I054", "1001", "0"},
        {"I055", "1001", "1"},
        {"I056", "1001", "1"},
        {"I057", "1001", "0"},
        {"I058", "1001", "0"},
        {"I059", "1001", "0"},
        // The computer's facts.
        {"T001", "2001", "3.1.0 - 1280x800"},
        {"T002", "2001", "Intel(R) Core(TM) i5"},
        {"T003", "2001", "Sin Datos"},
        {"T004", "2001", "ABCD"}};
    QStringList diferencias;
    int fila = 1;
    for (const auto& [codigo, respuesta, valor] : casos) {
      const QString esperado = QString(codigo) == "T004" ? QString("ABCD").repeated(12) : QString(valor);
      const QStringList obtenido{aut_.TextMatrix(fila, 0), aut_.TextMatrix(fila, 1), aut_.TextMatrix(fila, 2)};
      if (obtenido != QStringList{codigo, respuesta, esperado}) {
        diferencias << QString("%1: %2 en lugar de %3 %4").arg(codigo, obtenido.join(' '), respuesta, esperado);
      }
      ++fila;
    }
    QVERIFY2(diferencias.isEmpty(), qPrintable(diferencias.join('\n')));
    // The marks left: exactly monitoring list 102.
    QCOMPARE(ValorSql("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblSeleccion WHERE SelCla = 1 "
                      "ORDER BY SelId)")
                 .toString(),
             QString("21,22"));
  }

  void sinDatosNadaQuePromediar() {
    GestionActual = 2026;
    EjecutarSql("DELETE FROM TblAdministrativos");
    Pedido(cpt_);
    Calcular(4, 6);
    QCOMPARE(aut_.TextMatrix(1, 2), QString("0"));
    QCOMPARE(aut_.TextMatrix(3, 2), QString("0"));
    for (int f = 60; f <= 63; ++f) QCOMPARE(aut_.TextMatrix(f, 2), QString("Sin Datos"));
  }

  // Last December's report stays in the live database: it is not this
  // year's fourth quarter.
  void mesesSinStockCuartoTrimestre() {
    Gestion(1, 2025);
    Gestion(2, 2026);
    GestionActual = 2026;
    Suministro(20, "G0312", "PARACETAMOL", 1);
    Imm(1, 12, 1);
    Imm(2, 10, 2);
    Imm(3, 12, 2);
    LineaImm(1, 20, {4, 0, 4, 0, 0});
    LineaImm(2, 20, {4, 0, 1, 0, 0});
    LineaImm(3, 20, {0, 2, 1, 0, 1});
    Pedido(cpt_);
    Calcular(10, 12);
    QCOMPARE(aut_.TextMatrix(55, 0), QString("I055"));
    QCOMPARE(aut_.TextMatrix(55, 2), QString("1"));
  }

  void acortarTextos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("acortado");
    QTest::newRow("cabe") << QString(50, 'Z') << QString(50, 'Z');
    QTest::newRow("sin blancos") << QString("ABCD ").repeated(12) << QString("ABCD").repeated(12);
    QTest::newRow("(TM) basta") << QString(47, 'Z') + "(TM)CPU" << QString(47, 'Z');
    QTest::newRow("a y A") << QString(48, 'Z') + "aAaA" << QString(48, 'Z');
    QTest::newRow("i no j") << QString(49, 'Z') + "iiJj" << QString(49, 'Z') + "j";
    QTest::newRow("imposible") << "CPU@" + QString(51, 'Z') << QString("Sin Datos");
  }
  void acortarTextos() {
    QFETCH(QString, texto);
    QFETCH(QString, acortado);
    QCOMPARE(AcortarTextoSistema(texto), acortado);
  }
};

REGISTRAR_PRUEBA(PruebaIndicadoresSup);
#include "tst_indicadores_sup.moc"
