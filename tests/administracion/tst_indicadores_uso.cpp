// The usage indicators as a person sees them: "&Nuevo" fills one row per
// indicator, numbered in order, with a value per month and a total or
// average. The figures are worked out by hand on a small crafted database:
// documents by kind, source and programme; receipts and adjustments with
// several lots; the carried balances in December; patients registered and
// attended; the quarterly orders against the stock levels; the average of
// medicines per patient. The window prints its grid and goes back to its
// empty state when an indicator cannot be read.

#include <QPushButton>
#include <QScrollBar>

#include "administracion/FrmAdmInd.h"
#include "administracion/IndicadoresUso.h"
#include "administracion/VentanasAdministracion.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using Valores = QMap<int, QString>;
using indicadores_uso::Fila;

namespace {

void Programa(int id, const QString& siglas, int activo) {
  InsertarFila("TblProgramas",
               {{"PrgId", id}, {"PrgNom", siglas}, {"PrgSgs", siglas}, {"PrgTip", 1}, {"PrgAct", activo}});
}

void Salida(int id, int tipo, int fuente, int programa, const QString& fecha, int paciente = 0) {
  InsertarFila("TblSalidas", {{"SalId", id},
                              {"SalTip", tipo},
                              {"FinId", fuente},
                              {"PrgId", programa},
                              {"SalFch", fecha},
                              {"PacId", paciente}});
}

void Movimiento(const QVariantList& v) {
  // Type, supply, receipt, positive, output, negative, prescribed, issued, date.
  InsertarFila("TblMovimiento", {{"MvsId", v[0]},
                                 {"SelId", v[1]},
                                 {"EntId", v[2]},
                                 {"PosId", v[3]},
                                 {"SalId", v[4]},
                                 {"NegId", v[5]},
                                 {"MovRec", v[6]},
                                 {"MovSal", v[7]},
                                 {"MovFch", v[8]}});
}

// The rows by label.
QMap<QString, Fila> PorEtiqueta(const QList<Fila>& filas) {
  QMap<QString, Fila> m;
  for (const Fila& f : filas) m.insert(f.etiqueta, f);
  return m;
}

QStringList Meses(const Fila& f) { return QStringList(f.meses.begin(), f.meses.end()); }

QStringList Doce(const QMap<int, QString>& valores, const QString& resto = "0") {
  QStringList meses;
  for (int m = 1; m <= 12; ++m) meses << valores.value(m, resto);
  return meses;
}

// The crafted working year 2026.
void Fixture() {
  GestionActual = 2026;
  FinanciamientoS = "S";
  FinanciamientoP = "P";
  FinanciamientoV = "V";
  NivelMaximoStock.clear();
  NivelMinimoStock.clear();
  Programa(5, "MAL", 1);
  Programa(3, "TB", 1);
  Programa(1, "UNO", 1);
  Programa(7, "OFF", 0);
  // Pharmacy R/R: S in January; P of MAL in February twice, of an inactive
  // programme in February; V in March. Internal consumption of S in April.
  Salida(1, 1, 1, 0, "2026-01-05", 10);
  Salida(2, 1, 2, 5, "2026-02-10", 10);
  Salida(3, 1, 2, 5, "2026-02-11", 11);
  Salida(4, 1, 2, 7, "2026-02-12", 0);
  Salida(5, 1, 3, 0, "2026-03-01", 10);
  Salida(6, 3, 1, 0, "2026-04-01", 0);
  Salida(7, 4, 1, 0, "2026-07-01", 10);
  // Medicines: patient 20 three rows in May, patient 21 one.
  Salida(8, 1, 1, 0, "2026-05-02", 20);
  Salida(9, 1, 1, 0, "2026-05-03", 21);
  InsertarFila("TblSeleccion", {{"SelId", 40}, {"SelTip", 1}, {"SelCod", "M40"}, {"SelNom", "A"}, {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 41}, {"SelTip", 4}, {"SelCod", "OM1"}, {"SelNom", "B"}, {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 42}, {"SelTip", 2}, {"SelCod", "I42"}, {"SelNom", "C"}, {"SelAct", 1}});
  for (const QVariantList& m : QList<QVariantList>{{30, 40, 0, 0, 8, 0, 2, 2, "2026-05-02"},
                                                   {30, 41, 0, 0, 8, 0, 1, 1, "2026-05-02"},
                                                   {30, 40, 0, 0, 8, 0, 1, 1, "2026-05-02"},
                                                   {30, 42, 0, 0, 8, 0, 5, 0, "2026-05-02"},
                                                   {30, 40, 0, 0, 9, 0, 0, 3, "2026-05-03"},
                                                   // A receipt of two lots in June; a positive adjustment of two
                                                   // lots carried on 31 December; a negative one in August.
                                                   {1, 40, 50, 0, 0, 0, 0, 0, "2026-06-01"},
                                                   {1, 41, 50, 0, 0, 0, 0, 0, "2026-06-01"},
                                                   {20, 40, 0, 60, 0, 0, 0, 0, "2025-12-31"},
                                                   {20, 41, 0, 60, 0, 0, 0, 0, "2025-12-31"},
                                                   {33, 40, 0, 0, 0, 70, 0, 0, "2026-08-09"}})
    Movimiento(m);
  InsertarFila("TblMovimientos", {{"MvsId", 20}, {"MvsTip", "Inventario Inicial"}});
  InsertarFila("TblMovimientos", {{"MvsId", 33}, {"MvsTip", "Vencimiento"}});
  // Patients: registered in March of the year and of the year before.
  InsertarFila("TblPacientes", {{"PacId", 10}, {"PacReg", "2026-03-04"}});
  InsertarFila("TblPacientes", {{"PacId", 11}, {"PacReg", "2025-03-04"}});
  // The orders of the year's first two quarters, and one of another year.
  EjecutarSql("DELETE FROM TblGestion");
  InsertarFila("TblGestion", {{"GesId", 9}, {"GesNro", 2026}, {"GesAct", 1}});
  InsertarFila("TblGestion", {{"GesId", 8}, {"GesNro", 2025}, {"GesAct", 0}});
  InsertarFila("TblCPTs", {{"CPTId", 1}, {"CPTNro", 1}, {"GesId", 9}});
  InsertarFila("TblCPTs", {{"CPTId", 2}, {"CPTNro", 2}, {"GesId", 9}});
  InsertarFila("TblCPTs", {{"CPTId", 3}, {"CPTNro", 1}, {"GesId", 8}});
  const QList<QPair<int, QString>> meses{{1, "4.5"}, {1, "1.5"}, {1, "5"}, {1, "0.0"},
                                         {1, "3"},   {2, "00"},  {2, "2"}, {3, "9"}};
  int sel = 100;
  for (const auto& [cpt, med] : meses) InsertarFila("TblCPT", {{"CPTId", cpt}, {"SelId", ++sel}, {"CPTMED", med}});
  InsertarFila("TblSaldos", {{"SalId", 1}, {"SalTip", 1}, {"SalFch", "2025-09-30"}});
  InsertarFila("TblModificaciones",
               {{"ModId", 1}, {"ModNom", "X"}, {"ModTip", "Eliminación"}, {"ModFch", "2026-09-01"}, {"UsuId", 1}});
}

// The ledger's awkward rows for the document and dispensing counts: a
// document across a month edge, one document of two types, a row of another
// year, a type with no name, a type seen only on a row without a valid date;
// supplies dispensed with nothing and with less, twice in one month.
void FixtureKardex() {
  GestionActual = 2026;
  InsertarFila("TblMovimientos", {{"MvsId", 20}, {"MvsTip", "Inventario Inicial"}});
  InsertarFila("TblMovimientos", {{"MvsId", 21}, {"MvsTip", "Donación"}});
  InsertarFila("TblMovimientos", {{"MvsId", 33}, {"MvsTip", "Vencimiento"}});
  InsertarFila("TblMovimientos", {{"MvsId", 34}, {"MvsTip", "Robo"}});
  for (const QVariantList& m : QList<QVariantList>{{21, 40, 0, 1, 0, 0, 0, 0, "2026-01-31"},
                                                   {21, 41, 0, 1, 0, 0, 0, 0, "2026-02-01"},
                                                   {20, 40, 0, 2, 0, 0, 0, 0, "2026-03-10"},
                                                   {21, 41, 0, 2, 0, 0, 0, 0, "2026-03-10"},
                                                   {21, 40, 0, 3, 0, 0, 0, 0, "2025-03-15"},
                                                   {22, 40, 0, 4, 0, 0, 0, 0, "2026-04-01"},
                                                   {34, 40, 0, 5, 0, 0, 0, 0, "2026-13-01"},
                                                   {33, 40, 0, 0, 0, 7, 0, 0, "2026-12-31"},
                                                   {33, 41, 0, 0, 0, 7, 0, 0, "2026-12-01"},
                                                   {10, 40, 9, 0, 0, 0, 0, 0, "2026-05-31"},
                                                   {10, 41, 9, 0, 0, 0, 0, 0, "2026-06-01"},
                                                   {10, 40, 10, 0, 0, 0, 0, 0, "2024-05-02"},
                                                   // Supply 40 with nothing and with less in July; 41 with nothing
                                                   // twice across the July edge; a row that is no output, one
                                                   // issued whole and one with nothing issued against more.
                                                   {30, 40, 0, 0, 50, 0, 0, 2, "2026-07-01"},
                                                   {30, 40, 0, 0, 51, 0, 5, 2, "2026-07-20"},
                                                   {30, 41, 0, 0, 52, 0, 0, 0, "2026-07-31"},
                                                   {30, 41, 0, 0, 53, 0, 0, 1, "2026-08-01"},
                                                   {30, 42, 0, 0, 0, 0, 0, 0, "2026-08-02"},
                                                   {30, 43, 0, 0, 54, 0, 3, 3, "2026-09-01"},
                                                   {30, 44, 0, 0, 55, 0, 4, 0, "2026-09-01"}})
    Movimiento(m);
}

}  // namespace

class PruebaIndicadoresUso : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAdministracion();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete VentanaAbierta("AdmInd");
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  // Each family of rows on the crafted year.
  void familias_data() {
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QStringList>("meses");
    QTest::addColumn<QString>("total");
    QTest::newRow("R/R total") << "Numero de registros (Recetario/Recibo) TOTAL"
                               << Doce({{1, "1"}, {2, "3"}, {3, "1"}, {5, "2"}}) << "7";
    QTest::newRow("R/R P") << "Numero de registros (Recetario/Recibo P)" << Doce({{2, "3"}}) << "3";
    QTest::newRow("R/R programa") << "Numero de registros (Recetario/Recibo MAL)" << Doce({{2, "2"}}) << "2";
    QTest::newRow("programa sin documentos") << "Numero de registros (R/R Botiquín TB)" << Doce({}) << "0";
    QTest::newRow("consumo S") << "Numero de registros (Consumo Interno S)" << Doce({{4, "1"}}) << "1";
    QTest::newRow("servicios") << "Numero de registros (Servicios Complemetarios) TOTAL" << Doce({{7, "1"}}) << "1";
    QTest::newRow("entradas de dos lotes") << "Numero de registros (Entradas)" << Doce({{6, "1"}}) << "1";
    QTest::newRow("saldos llevados en Dic") << "Numero de registros (Ajustes Positivos)" << Doce({{12, "1"}}) << "1";
    QTest::newRow("tipo de ajuste") << "Numero de registros (AP - Inventario Inicial)" << Doce({{12, "1"}}) << "1";
    QTest::newRow("ajuste negativo por tipo") << "Numero de registros (AN - Vencimiento)" << Doce({{8, "1"}}) << "1";
    QTest::newRow("pacientes del año") << "Numero de Pacientes registrados" << Doce({{3, "1"}}) << "1";
    // Patient 10 in January, February, March and July: once in the total.
    QTest::newRow("pacientes atendidos") << "Numero de Pacientes atendidos"
                                         << Doce({{1, "1"}, {2, "2"}, {3, "1"}, {5, "2"}, {7, "1"}}) << "4";
    QTest::newRow("sobreabastecidos") << "Numero de suministros sobreabastecidos"
                                      << Doce({{3, "1"}, {6, "0"}, {9, "0"}, {12, "0"}}, "") << "1";
    QTest::newRow("abastecidos") << "Numero de suministros abastecidos"
                                 << Doce({{3, "1"}, {6, "1"}, {9, "0"}, {12, "0"}}, "") << "1";
    QTest::newRow("desabastecidos") << "Numero de suministros desabastecidos"
                                    << Doce({{3, "1"}, {6, "1"}, {9, "0"}, {12, "0"}}, "") << "1";
    // Prescribed 0 counts; prescribed and not issued counts in neither.
    QTest::newRow("dispensación 0") << "Numero de suministros con dispensación (0)" << Doce({{5, "1"}}) << "1";
    QTest::newRow("dispensación menor") << "Numero de suministros con dispensación menor" << Doce({}) << "0";
    // Three medicine rows and one: 2.00.
    QTest::newRow("promedio por paciente") << "Promedio de Medicamentos por Paciente" << Doce({{5, "2.00"}}) << "2.00";
    QTest::newRow("R/R NO esenciales") << "Numero de R/R (Medicamentos NO Esenciales)" << Doce({{5, "1"}}) << "1";
    // The month alone: a control of another year counts in its month.
    QTest::newRow("controles") << "Numero de registros (Control de Saldos)" << Doce({{9, "1"}}) << "1";
    QTest::newRow("eliminaciones") << "Numero de registros (Eliminaciones)" << Doce({{9, "1"}}) << "1";
    QTest::newRow("errores") << "Numero de reportes (Errores)" << Doce({}) << "0";
  }
  void familias() {
    QFETCH(QString, etiqueta);
    QFETCH(QStringList, meses);
    QFETCH(QString, total);
    QVERIFY(AbrirBaseLocal());
    Fixture();
    const QMap<QString, Fila> filas = PorEtiqueta(indicadores_uso::CargarIndicadores());
    CerrarConexion();
    QVERIFY2(filas.contains(etiqueta), qPrintable(etiqueta));
    QCOMPARE(Meses(filas[etiqueta]), meses);
    QCOMPARE(filas[etiqueta].total, total);
    // The empty levels took their defaults.
    QCOMPARE(NivelMaximoStock, QString("4.5"));
    QCOMPARE(NivelMinimoStock, QString("1.5"));
  }

  // The document and dispensing counts of the ledger, month by month.
  void kardex_data() {
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QStringList>("meses");
    QTest::addColumn<QString>("total");
    QTest::newRow("documento en dos meses, otro año, tipo sin nombre")
        << "Numero de registros (Ajustes Positivos)" << Doce({{1, "1"}, {2, "1"}, {3, "2"}, {4, "1"}}) << "5";
    QTest::newRow("documento de dos tipos")
        << "Numero de registros (AP - Inventario Inicial)" << Doce({{3, "1"}}) << "1";
    QTest::newRow("tipo en dos meses y otro año")
        << "Numero de registros (AP - Donación)" << Doce({{1, "1"}, {2, "1"}, {3, "2"}}) << "4";
    QTest::newRow("tipo sin fecha válida") << "Numero de registros (AP - Robo)" << Doce({}) << "0";
    QTest::newRow("dos filas de un documento en un mes")
        << "Numero de registros (AN - Vencimiento)" << Doce({{12, "1"}}) << "1";
    QTest::newRow("entradas") << "Numero de registros (Entradas)" << Doce({{5, "2"}, {6, "1"}}) << "3";
    QTest::newRow("dispensación 0") << "Numero de suministros con dispensación (0)" << Doce({{7, "2"}, {8, "1"}})
                                    << "3";
    QTest::newRow("dispensación menor") << "Numero de suministros con dispensación menor" << Doce({{7, "1"}}) << "1";
  }
  void kardex() {
    QFETCH(QString, etiqueta);
    QFETCH(QStringList, meses);
    QFETCH(QString, total);
    QVERIFY(AbrirBaseLocal());
    FixtureKardex();
    const QList<Fila> filas = indicadores_uso::CargarIndicadores();
    CerrarConexion();
    const QMap<QString, Fila> porEtiqueta = PorEtiqueta(filas);
    QVERIFY2(porEtiqueta.contains(etiqueta), qPrintable(etiqueta));
    QCOMPARE(Meses(porEtiqueta[etiqueta]), meses);
    QCOMPARE(porEtiqueta[etiqueta].total, total);
    // The type rows follow their kind's row by key; a type without a name
    // has none.
    QStringList etiquetas;
    for (const Fila& f : filas) etiquetas << f.etiqueta;
    const int positivos = int(etiquetas.indexOf("Numero de registros (Ajustes Positivos)"));
    QCOMPARE(etiquetas.mid(positivos + 1, 4),
             QStringList({"Numero de registros (AP - Inventario Inicial)", "Numero de registros (AP - Donación)",
                          "Numero de registros (AP - Robo)", "Numero de registros (Ajustes Negativos)"}));
  }

  // The programme and type rows: by key, none when there are none.
  void numeracion() {
    QVERIFY(AbrirBaseLocal());
    FinanciamientoS = "S";
    QList<Fila> vacia = indicadores_uso::CargarIndicadores();
    QCOMPARE(vacia.size(), 37);
    QCOMPARE(vacia[4].etiqueta, QString("Numero de registros (Consumo Interno) TOTAL"));
    Fixture();
    const QList<Fila> filas = indicadores_uso::CargarIndicadores();
    CerrarConexion();
    QCOMPARE(filas[4].etiqueta, QString("Numero de registros (Recetario/Recibo TB)"));
    QCOMPARE(filas[5].etiqueta, QString("Numero de registros (Recetario/Recibo MAL)"));
    QCOMPARE(filas[6].etiqueta, QString("Numero de registros (Consumo Interno) TOTAL"));
    QCOMPARE(filas.size(), vacia.size() + 3 * 2 + 2);
    QCOMPARE(filas.last().etiqueta, QString("Numero de reportes (Sugerencias)"));
  }

  void promediar_data() {
    QTest::addColumn<Valores>("valores");
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<QString>("total");
    QTest::newRow("3 4 0 0") << Valores{{3, "3"}, {6, "4"}, {9, "0"}, {12, "0"}} << false << "4";
    QTest::newRow("2 3 0 0") << Valores{{3, "2"}, {6, "3"}, {9, "0"}, {12, "0"}} << false << "2";
    QTest::newRow("0 0 5 0") << Valores{{9, "5"}} << false << "5";
    QTest::newRow("ceros") << Valores{{3, "0"}} << false << "0";
    QTest::newRow("2.00 y 3.00") << Valores{{3, "2.00"}, {4, "3.00"}} << true << "2.50";
  }
  void promediar() {
    QFETCH(Valores, valores);
    QFETCH(bool, decimales);
    QFETCH(QString, total);
    std::array<QString, 12> meses;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) meses[std::size_t(it.key() - 1)] = it.value();
    QCOMPARE(indicadores_uso::PromediarFila(meses, decimales), total);
  }

  // The window: numbered rows, the print read back, "&Cancelar" twice.
  void ventana() {
    prueba::PrepararEstablecimiento();
    Fixture();
    CerrarConexion();
    OpcionActual = "AdmInd";
    auto* v = qobject_cast<FrmAdmInd*>(AbrirVentana("AdmInd"));
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Administración > Indicadores TALVO"));
    QVERIFY(!v->CmdImprimir->isEnabled());
    v->CmdNuevo->click();
    QVERIFY(!v->EstadoInicial);
    QCOMPARE(v->VfxInd->Cols(), 15);
    QCOMPARE(v->VfxInd->TextMatrix(1, 0), QString("1"));
    QCOMPARE(v->VfxInd->TextMatrix(v->VfxInd->Rows() - 1, 0), QString::number(v->VfxInd->Rows() - 1));
    QCOMPARE(v->VfxInd->TextMatrix(1, 14), QString("7"));
    // More than forty rows: with the vertical scroll bar shown, every
    // column, "Total/Prom." the last, stays inside the grid.
    apoyo::MostrarActiva(v);
    QVERIFY(v->VfxInd->Rows() > 40);
    QTRY_VERIFY(v->VfxInd->verticalScrollBar()->isVisible());
    const int derecha = v->VfxInd->columnViewportPosition(14) + v->VfxInd->columnWidth(14);
    QVERIFY2(derecha <= v->VfxInd->viewport()->width(),
             qPrintable(QString("%1 > %2").arg(derecha).arg(v->VfxInd->viewport()->width())));
    QCOMPARE(v->VfxInd->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(v->VfxInd->ColWidth(1), 4900);
    QCOMPARE(v->VfxInd->ColWidth(14), 1000);
    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(!libro.protegida);
    QCOMPARE(libro.Celda(6, 9), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(10, 2), QString("Numero de registros (Recetario/Recibo) TOTAL"));
    QCOMPARE(libro.Celda(10, 15), QString("7"));
    v->CmdCancelar->click();
    QVERIFY(v->EstadoInicial);
    QCOMPARE(v->VfxInd->Rows(), 0);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdImprimir->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!VentanaAbierta("AdmInd"));
  }

  // An indicator that cannot be read stops the load, says so and leaves
  // the window empty.
  void consultaFallida() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DROP TABLE TblErrores");
    CerrarConexion();
    OpcionActual = "AdmInd";
    auto* v = qobject_cast<FrmAdmInd*>(AbrirVentana("AdmInd"));
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(apoyo::Textos().size(), 1);
    QVERIFY(v->EstadoInicial);
    QCOMPARE(v->VfxInd->Rows(), 0);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdImprimir->isEnabled());
  }
};

REGISTRAR_PRUEBA(PruebaIndicadoresUso);
#include "tst_indicadores_uso.moc"
