// The months of stock available, worked by hand. The working year is 2026
// with IMM saved for January to March; the quarterly orders of 2025 and
// 2024 give the months before. Supply 10 (balance 30): IMM January S 4 +
// P 1, February S 6, no March row; CPT 2025 fourth quarter S 3, 5, 7
// (October to December) and P 2 in December; CPT 2024 fourth quarter S 9 in
// December; the programme TB's IMP of February 8 and its CPP of December
// 2025 11. Supply 11 has balance 0 and no consumption, supply 12 balance -4
// and March S 2; supply 13 is inactive and 14 never moved.
//
// The window is used as a person does: "&Nuevo", the combos, "&Generar",
// a double click on a supply, "&Imprimir", "&Cancelar".

#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "informes/FrmDudRepMed.h"
#include "informes/MesesExistencia.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace med = informes::med;
using apoyo::ColumnaGrilla;

namespace {

// Adds only the monthly report header; GesId is the year row's id from LlenarBase (1 is 2026, 2 is
// 2025, 3 is 2024), not the year itself, and the per-supply lines go into TblIMM under the same
// IMMId.
void Imm(long long id, int gestion, int mes) {
  InsertarFila(QStringLiteral("TblIMMs"), {{"IMMId", id}, {"IMMNro", mes}, {"GesId", gestion}});
}

// Each test that reads data calls this first; it opens the local base and closes it at the end, so
// callers reopen it before querying. With conImm false no IMM or IMP rows exist, and the last IMM
// month read back is 0.
void LlenarBase(bool conImm = true) {
  QVERIFY(AbrirBaseLocal());
  for (const auto& [id, nro] : {std::pair{1, 2026}, {2, 2025}, {3, 2024}})
    InsertarFila(QStringLiteral("TblGestion"), {{"GesId", id}, {"GesNro", nro}});
  InsertarFila(QStringLiteral("TblProgramas"),
               {{"PrgId", 5}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgAct", 1}});
  for (const auto& [id, nombre, activo] : {std::tuple{10, "AMOXICILINA", 1},
                                           {11, "BENZATINA", 1},
                                           {12, "CLORFENAMINA", 1},
                                           {13, "DIPIRONA", 0},
                                           {14, "ENALAPRIL", 1}})
    InsertarFila(QStringLiteral("TblSeleccion"), {{"SelId", id},
                                                  {"SelTip", 1},
                                                  {"SelCod", QStringLiteral("M%1").arg(id)},
                                                  {"SelNom", QLatin1String(nombre)},
                                                  {"SelFof", "TABLETA"},
                                                  {"SelCon", "1"},
                                                  {"SelAct", activo},
                                                  {"SelCla", 0}});
  // Every movement shares FinId 1, PrgId 0 and the date 2026-02-01, which is the cut-off Opciones
  // sets, so all of them fall inside the balance.
  const auto mov = [](int sel, const char* campo, int cantidad) {
    InsertarFila(QStringLiteral("TblMovimiento"), {{"MvsId", 1},
                                                   {"SelId", sel},
                                                   {"FinId", 1},
                                                   {"PrgId", 0},
                                                   {QLatin1String(campo), cantidad},
                                                   {"MovFch", "2026-02-01"}});
  };
  // Balances that follow: 10 is 30, 11 is 5 − 5 = 0, 12 is −4, and 13 has 9 but SelAct 0.
  mov(10, "MovEnt", 30);
  mov(11, "MovEnt", 5);
  mov(11, "MovSal", 5);
  mov(12, "MovSal", 4);
  mov(13, "MovEnt", 9);
  if (conImm) {
    Imm(1, 1, 1);
    Imm(2, 1, 2);
    Imm(3, 1, 3);
    // A December 2025 header with no TblIMM lines for any supply.
    Imm(9, 2, 12);
    InsertarFila(QStringLiteral("TblIMM"), {{"IMMId", 1}, {"SelId", 10}, {"IMMCMS", 4}, {"IMMCMP", 1}, {"IMMCMV", 0}});
    InsertarFila(QStringLiteral("TblIMM"), {{"IMMId", 2}, {"SelId", 10}, {"IMMCMS", 6}, {"IMMCMP", 0}, {"IMMCMV", 0}});
    InsertarFila(QStringLiteral("TblIMM"), {{"IMMId", 3}, {"SelId", 12}, {"IMMCMS", 2}, {"IMMCMP", 0}, {"IMMCMV", 0}});
    InsertarFila(QStringLiteral("TblIMPs"), {{"IMPId", 1}, {"PrgId", 5}, {"IMPNro", 2}, {"GesId", 1}});
    InsertarFila(QStringLiteral("TblIMP"), {{"IMPId", 1}, {"SelId", 10}, {"IMPCM", 8}});
  }
  // For CPT rows, CS1 to CS3 are the quarter's three months of source S and CP3 is the quarter's
  // last month of source P; quarter 4 of 2025 gives October 3, November 5, December 7 for S and
  // December 2 for P.
  InsertarFila(QStringLiteral("TblCPTs"), {{"CPTId", 1}, {"CPTNro", 4}, {"GesId", 2}});
  InsertarFila(QStringLiteral("TblCPT"),
               {{"CPTId", 1}, {"SelId", 10}, {"CPTCS1", 3}, {"CPTCS2", 5}, {"CPTCS3", 7}, {"CPTCP3", 2}});
  InsertarFila(QStringLiteral("TblCPTs"), {{"CPTId", 2}, {"CPTNro", 4}, {"GesId", 3}});
  InsertarFila(QStringLiteral("TblCPT"), {{"CPTId", 2}, {"SelId", 10}, {"CPTCS3", 9}});
  InsertarFila(QStringLiteral("TblCPPs"), {{"CPPId", 1}, {"PrgId", 5}, {"CPPNro", 4}, {"GesId", 2}});
  InsertarFila(QStringLiteral("TblCPP"), {{"CPPId", 1}, {"SelId", 10}, {"CPPCP3", 11}});
  CerrarConexion();
}

informes::OpcionesMed Opciones(int fuente, int meses, int programa = 0) {
  informes::OpcionesMed o;
  o.fuente = fuente;
  o.programa = programa;
  // Only a run without a programme uses the general balance; with a programme the balance is not
  // taken from the movements, which is why the TB generation expects "0".
  o.saldoGeneral = programa == 0;
  o.meses = meses;
  o.corte = QDate(2026, 2, 1);
  o.anio = 2026;
  return o;
}

// The months shown of a row, the oldest first.
QStringList Mostrados(const informes::FilaMed& f, int n) {
  QStringList m;
  // Shown months sit right-aligned in the fixed array: with n = 3 they are cells kMeses − 3 to
  // kMeses − 1, so a shorter window never reads the older cells.
  for (int i = med::kMeses - n; i < med::kMeses; ++i) m << f.meses[size_t(i)];
  return m;
}

}  // namespace

// Each slot starts from a fresh environment and main window in init and tears both down in
// cleanup, so no test depends on another's database or globals.
class PruebaFrmDudRepMed : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  // QPointer reads null once the window is destroyed, which lets the closing tests poll it and
  // lets cleanup delete whatever is still open.
  QPointer<FrmDudRepMed> v_;

  // OpcionActual is set before opening because the window is opened under the current menu key;
  // the cast yields null if the registry builds another type.
  FrmDudRepMed* Abrir() {
    OpcionActual = QStringLiteral("DudRepMed");
    v_ = qobject_cast<FrmDudRepMed*>(AbrirVentana(QStringLiteral("DudRepMed")));
    if (v_) apoyo::MostrarActiva(v_);
    return v_;
  }

  static void Generar(FrmDudRepMed* v, const QString& fuente, const QString& programa, const QString& saldo,
                      const QString& meses) {
    if (!fuente.isEmpty()) apoyo::Elegir(v->CboFue, fuente);
    if (!programa.isEmpty()) apoyo::Elegir(v->CboPrg, programa);
    if (!saldo.isEmpty() && v->CboSal->isEnabled()) apoyo::Elegir(v->CboSal, saldo);
    if (!meses.isEmpty()) apoyo::Elegir(v->CboMes, meses);
    v->CmdGenerar->click();
  }

  QList<informes::FilaMed> Generacion(const informes::OpcionesMed& o, int k) {
    // QVERIFY returns from its enclosing function; inside the lambda that is the lambda itself, so
    // a failed open is recorded while this function can still return its list.
    [&] { QVERIFY(AbrirBaseLocal()); }();
    const auto filas = informes::GenerarMesesExistencia(o, k);
    CerrarConexion();
    return filas;
  }

 private slots:
  // The stock levels 4.5 and 1.5 set here are the thresholds the grid colours in ventana are
  // checked against.
  void init() {
    entorno_.Iniciar();
    FijarVentanaPrincipal(&principal_);
    OlvidarVentanas();
    RegistrarVentana(QStringLiteral("DudRepMed"), [] { return FrmDudRepMed::Abrir(); });
    GestionActual = 2026;
    NivelMaximoStock = QStringLiteral("4.5");
    NivelMinimoStock = QStringLiteral("1.5");
    plataforma::vistas::Limpiar();
  }

  // Resets the globals the drill-down and print write (ListaReferencia, IdRegistro, TextosReporte)
  // so one test's values never satisfy another's checks.
  void cleanup() {
    delete v_.data();
    OlvidarVentanas();
    ListaReferencia.clear();
    IdRegistro = 0;
    TextosReporte.fill(QString());
    FijarVentanaPrincipal(nullptr);
    entorno_.Terminar();
  }

  // The CPM counts only the months above 0 and rounds halves away from
  // zero; an average below one half is no consumption.
  void cpm_data() {
    QTest::addColumn<QStringList>("meses");
    QTest::addColumn<QString>("cpm");
    // Zero is skipped: (4 + 6) / 2 = 5.
    QTest::newRow("media exacta") << QStringList{"4", "0", "6"} << "5";
    // (2 + 3) / 2 = 2.5, rounded to 3.
    QTest::newRow("mitad hacia arriba") << QStringList{"2", "3"} << "3";
    QTest::newRow("ceros y vacios no dividen") << QStringList{"", "0", "7"} << "7";
    // 0.4 is above zero, so it counts, but its average rounds to 0.
    QTest::newRow("bajo media unidad") << QStringList{"0.4"} << "0";
    QTest::newRow("sin consumo") << QStringList{"0", "0"} << "0";
  }
  void cpm() {
    QFETCH(QStringList, meses);
    QFETCH(QString, cpm);
    std::array<QString, med::kMeses> celdas;
    // Values are placed in the last cells, as a generation leaves them; three values fill cells
    // kMeses − 3 onward, and the count passed is how many trailing cells to average.
    for (int i = 0; i < meses.size(); ++i) celdas[size_t(med::kMeses - meses.size() + i)] = meses.at(i);
    QCOMPARE(informes::CalcularCpm(celdas, int(meses.size())), cpm);
  }

  // The codes and one decimal, halves away from zero.
  void medCodigos_data() {
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("cpm");
    QTest::addColumn<QString>("med");
    QTest::newRow("sin saldo ni consumo") << "0"
                                          << "0"
                                          << "0";
    QTest::newRow("sin saldo con consumo") << "0"
                                           << "5"
                                           << "0.0";
    // "00" marks a balance with no consumption, distinct from "0", which has neither.
    QTest::newRow("saldo sin consumo") << "5"
                                       << "0"
                                       << "00";
    QTest::newRow("cociente") << "10"
                              << "4"
                              << "2.5";
    // 1 / 4 = 0.25, whose half tenth rounds up to 0.3.
    QTest::newRow("media decima hacia arriba") << "1"
                                               << "4"
                                               << "0.3";
    // −4 / 2 keeps its sign and one decimal: −2.0.
    QTest::newRow("saldo negativo") << "-4"
                                    << "2"
                                    << "-2.0";
  }
  void medCodigos() {
    QFETCH(QString, saldo);
    QFETCH(QString, cpm);
    QFETCH(QString, med);
    QCOMPARE(informes::CalcularMed(saldo, cpm), med);
  }

  // Where the months go: with the March IMM the year's months end in the
  // last column, then December back to April two years before.
  void columnas() {
    // With last IMM month u, the year's month m lands at 29 − (u − m): March at 29, January at 27.
    QCOMPARE(informes::IndiceMesAnio(3, 3) + med::kPrimerMes, 29);
    QCOMPARE(informes::IndiceMesAnio(1, 3) + med::kPrimerMes, 27);
    // Counting k months back from the previous December, these cases fit column 30 − u − k: k = 1
    // gives 26, k = 12 (January 2025) gives 15, k = 21 (April 2024) gives 6, and with u = 0
    // December takes 29.
    QCOMPARE(informes::IndiceMesAnterior(1, 3) + med::kPrimerMes, 26);
    QCOMPARE(informes::IndiceMesAnterior(12, 3) + med::kPrimerMes, 15);
    QCOMPARE(informes::IndiceMesAnterior(21, 3) + med::kPrimerMes, 6);
    QCOMPARE(informes::IndiceMesAnterior(1, 0) + med::kPrimerMes, 29);
  }

  // Generations worked by hand: the shown months of supply 10 (the oldest
  // first), its CPM and MED.
  void generacion_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<int>("meses");
    QTest::addColumn<int>("ultimoImm");
    QTest::addColumn<QStringList>("mostrados");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("cpm");
    QTest::addColumn<QString>("med");
    // January 4 + 1 = 5 across all sources, February 6, March 0 since its header has no line; the
    // CPM is (5 + 6) / 2 = 5.5, rounded to 6, and the MED is 30 / 6 = 5.0.
    QTest::newRow("todas, 3 meses del anio") << 0 << 0 << 3 << 3 << QStringList{"5", "6", "0"} << "30"
                                             << "6"
                                             << "5.0";
    // Source S drops December's P 2: October to December give 3, 5, 7, then 4, 6, 0; the CPM is 25
    // / 5 = 5 and the MED is 30 / 5 = 6.0.
    QTest::newRow("S, 6 meses con el CPT anterior")
        << 1 << 0 << 6 << 3 << QStringList{"3", "5", "7", "4", "6", "0"} << "30"
        << "5"
        << "6.0";
    // With last month 0 the two months are November 5 and December 7: the CPM is 6 and the MED is
    // 30 / 6 = 5.0.
    QTest::newRow("sin IMM: diciembre es el ultimo") << 1 << 0 << 2 << 0 << QStringList{"5", "7"} << "30"
                                                     << "6"
                                                     << "5.0";
    // Only March is shown, and it is 0, so a balance of 30 with no consumption gives "00".
    QTest::newRow("n menor que el ultimo IMM") << 1 << 0 << 1 << 3 << QStringList{"0"} << "30"
                                               << "0"
                                               << "00";
    // December from the CPP is 11 and February from the IMP is 8; the CPM is 19 / 2 = 9.5, rounded
    // to 10, and balance 0 with consumption gives "0.0".
    QTest::newRow("programa TB: IMP y CPP") << 2 << 5 << 4 << 3 << QStringList{"11", "0", "8", "0"} << "0"
                                            << "10"
                                            << "0.0";
  }
  void generacion() {
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(int, meses);
    QFETCH(int, ultimoImm);
    QFETCH(QStringList, mostrados);
    QFETCH(QString, saldo);
    QFETCH(QString, cpm);
    QFETCH(QString, med);
    LlenarBase();
    const auto filas = Generacion(Opciones(fuente, meses, programa), ultimoImm);
    // Three rows: supply 13 is inactive and 14 never moved.
    QCOMPARE(filas.size(), 3);
    const informes::FilaMed& f = filas.first();
    QCOMPARE(f.selId, 10LL);
    QCOMPARE(Mostrados(f, meses), mostrados);
    QCOMPARE(f.saldo, saldo);
    QCOMPARE(f.cpm, cpm);
    QCOMPARE(f.med, med);
  }

  // 24 months with the March IMM: the hidden year months are read even
  // when fewer are shown, and December two years back lands in column 14.
  void veinticuatroMeses() {
    LlenarBase();
    const auto filas = Generacion(Opciones(1, 24, 0), 3);
    const informes::FilaMed& f = filas.first();
    // Column 14 is k = 13 back from December 2025, i.e. December 2024, whose CPT gives 9; the CPM
    // is (9 + 3 + 5 + 7 + 4 + 6) / 6 = 5.67, rounded to 6.
    QCOMPARE(f.meses[size_t(14 - med::kPrimerMes)], QStringLiteral("9"));
    QCOMPARE(f.meses[0], QStringLiteral("0"));
    QCOMPARE(f.cpm, QStringLiteral("6"));
    // With one month shown, January 2026 is still read into column 27, but December 2025 in column
    // 26 is left empty because the previous year is not read.
    const auto corto = Generacion(Opciones(1, 1, 0), 3);
    QCOMPARE(corto.first().meses[size_t(27 - med::kPrimerMes)], QStringLiteral("4"));
    QVERIFY(corto.first().meses[size_t(26 - med::kPrimerMes)].isEmpty());
  }

  void mesUltimoImm() {
    LlenarBase();
    QVERIFY(AbrirBaseLocal());
    // 2026 has headers for months 1 to 3, so the last is 3; 2023 has no year row, so it gives 0.
    QCOMPARE(informes::LeerMesUltimoImm(2026), 3);
    QCOMPARE(informes::LeerMesUltimoImm(2023), 0);
    CerrarConexion();
  }

  // The checks of "&Generar", in order.
  void controles_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("mensaje");
    // Rows follow the order of the checks: the source first, the programme only for source P, then
    // the balance, then the months.
    QTest::newRow("sin fuente") << ""
                                << ""
                                << ""
                                << "Seleccionar la fuente de reposición.";
    QTest::newRow("P sin programa") << "P"
                                    << ""
                                    << ""
                                    << "Seleccionar el programa de salud.";
    QTest::newRow("sin saldo") << "S"
                               << ""
                               << ""
                               << "Seleccionar los saldo a tomar en cuenta.";
    // The months argument is always empty in controles, so this row reaches the last check.
    QTest::newRow("sin meses") << "S"
                               << ""
                               << "General"
                               << "Seleccionar los meses de consumo.";
  }
  void controles() {
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(QString, saldo);
    QFETCH(QString, mensaje);
    LlenarBase();
    FrmDudRepMed* v = Abrir();
    v->CmdNuevo->click();
    const int filas = v->VfxMed->Rows();
    respuestas::Aceptar();
    Generar(v, fuente, programa, saldo, QString());
    QCOMPARE(apoyo::Textos(), QStringList{mensaje});
    // A failed check must leave the grid's row count as "&Nuevo" left it.
    QCOMPARE(v->VfxMed->Rows(), filas);
  }

  // A generation through the window: the rows, the colours against 4.5
  // and 1.5, the classification filter, the drill-down and the print.
  void ventana() {
    LlenarBase();
    FrmDudRepMed* v = Abrir();
    QCOMPARE(v->windowTitle(), QStringLiteral("ZUZU > Reportes > Meses de Existencia Disponible (MED)"));
    v->CmdNuevo->click();
    QCOMPARE(apoyo::Textos(*v->CboFue), (QStringList{"S", "P", "V", "TODAS"}));
    apoyo::Elegir(v->CboFue, QStringLiteral("TODAS"));
    // Choosing "TODAS" forces the balance to "General" and disables both the balance and programme
    // combos, so Generar skips them.
    QCOMPARE(v->CboSal->currentText(), QStringLiteral("General"));
    QVERIFY(!v->CboSal->isEnabled());
    QVERIFY(!v->CboPrg->isEnabled());
    Generar(v, QString(), QString(), QString(), QStringLiteral("3 meses"));
    const Grilla& g = *v->VfxMed;
    QCOMPARE(ColumnaGrilla(g, med::kCodigo), (QStringList{"M10", "M11", "M12"}));
    // Supply 11 has neither balance nor consumption ("0"); supply 12 is −4 / 2 from March.
    QCOMPARE(ColumnaGrilla(g, med::kMed), (QStringList{"5.0", "0", "-2.0"}));
    // Row 1 (5.0, above 4.5) is light yellow, row 2 ("0") red, row 3 (−2.0) orange.
    QCOMPARE(g.ColorFondoCelda(1, 1), colores::AmarilloClaro);
    QCOMPARE(g.ColorFondoCelda(2, 1), colores::Rojo);
    QCOMPARE(g.ColorFondoCelda(3, 1), colores::Naranja);
    // Columns 26 to 29: December 2025 is hidden at width 0, and the three months of the year are
    // shown at 800.
    QCOMPARE(apoyo::AnchosGrilla(g).mid(26, 4), (QList<int>{0, 800, 800, 800}));

    // Double click: the lots of a supply with stock; nothing for balance 0.
    QStringList abiertas;
    // The factory records the list key, the record id and report text 2 it was opened with, and
    // returns a dialog that accepts itself as soon as events run, so the drill-down does not wait
    // for a person.
    RegistrarVentana(QStringLiteral("OtrLisDoc"), [&abiertas] {
      abiertas << ListaReferencia + QLatin1Char(' ') + QString::number(IdRegistro) + QLatin1Char(' ') +
                      TextosReporte[2];
      auto* lista = new QDialog;
      QTimer::singleShot(0, lista, &QDialog::accept);
      return lista;
    });
    // Row 2 is supply 11, with balance 0, so no list opens.
    v->MostrarLotes(2);
    QVERIFY(abiertas.isEmpty());
    v->MostrarLotes(1);
    QCOMPARE(abiertas.size(), 1);
    QVERIFY(abiertas.first().startsWith(QStringLiteral("ListaLotesFechasSaldo 10 ")));

    // The print: the months text of this generation.
    prueba::PrepararEstablecimiento();
    CerrarConexion();
    v->CmdImprimir->click();
    // TextosReporte slot 3 holds the months text with the last IMM month, and slot 1 holds the
    // source.
    QCOMPARE(TextosReporte[3], QStringLiteral("3 meses (marzo/2026)"));
    QCOMPARE(TextosReporte[1], QStringLiteral("TODAS"));
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    // Exactly one workbook is written per print; it is read back to check the months text, the
    // first supply's code and name, and its cells.
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos[0]);
    QCOMPARE(libro.Celda(7, 11), QStringLiteral("3 meses (marzo/2026)"));
    QCOMPARE(libro.Celda(10, 1), QStringLiteral("M10"));
    QCOMPARE(libro.Celda(10, 2), QStringLiteral("AMOXICILINA"));
    QCOMPARE(libro.Celda(11, 31), QStringLiteral("0"));
    QCOMPARE(libro.Celda(10, 27), QStringLiteral("5"));
    QVERIFY(!libro.protegida);
  }

  // Source P with "TODOS": the balance forced to "General" yet read from
  // the reports; the months text without an IMM names December before.
  void programaTodosSinImm() {
    // Without IMM rows the last month is 0, so one month means December 2025.
    LlenarBase(false);
    FrmDudRepMed* v = Abrir();
    v->CmdNuevo->click();
    apoyo::Elegir(v->CboFue, QStringLiteral("P"));
    QVERIFY(v->CboPrg->isEnabled());
    apoyo::Elegir(v->CboPrg, QStringLiteral("TODOS"));
    QCOMPARE(v->CboSal->currentText(), QStringLiteral("General"));
    QVERIFY(!v->CboSal->isEnabled());
    Generar(v, QString(), QString(), QString(), QStringLiteral("1 mes"));
    // December 2025 of source P: 2.
    QCOMPARE(v->VfxMed->TextMatrix(1, med::kUltimoMes), QStringLiteral("2"));
    QCOMPARE(v->VfxMed->TextMatrix(1, med::kSaldo), QStringLiteral("0"));
    prueba::PrepararEstablecimiento();
    CerrarConexion();
    v->CmdImprimir->click();
    QCOMPARE(TextosReporte[3], QStringLiteral("1 mes (Diciembre/2025)"));
  }

  // A classification marks its supplies; the separator keeps the marks and
  // the empty item lists every supply.
  void clasificacion() {
    LlenarBase();
    QVERIFY(AbrirBaseLocal());
    InsertarFila(QStringLiteral("TblClasificaciones"),
                 {{"ClaId", 1}, {"ClaNom", "ANTIBIOTICOS"}, {"ClaSgs", "ANT"}, {"ClaTip", 1}});
    // Only supply 11 belongs to the ANT classification.
    InsertarFila(QStringLiteral("TblClasificacion"), {{"ClaId", 1}, {"SelId", 11}});
    CerrarConexion();
    FrmDudRepMed* v = Abrir();
    v->CmdNuevo->click();
    apoyo::Elegir(v->CboCla, QStringLiteral("ANT"));
    Generar(v, QStringLiteral("S"), QString(), QStringLiteral("General"), QStringLiteral("1 mes"));
    QCOMPARE(ColumnaGrilla(*v->VfxMed, med::kCodigo), QStringList{"M11"});
    // The separator line keeps the previous filter, and the empty item removes it.
    apoyo::Elegir(v->CboCla, QStringLiteral("-------------------------"));
    v->CmdGenerar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxMed, med::kCodigo), QStringList{"M11"});
    apoyo::Elegir(v->CboCla, QString());
    v->CmdGenerar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxMed, med::kCodigo).size(), 3);
  }

  void cancelarDosVeces() {
    LlenarBase();
    FrmDudRepMed* v = Abrir();
    v->CmdNuevo->click();
    // The first cancel locks the window and returns it to the "&Nuevo" state; the second closes
    // it, which may happen later, hence the polling check.
    v->CmdCancelar->click();
    QVERIFY(v_);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CboFue->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!v_ || !v_->isVisible());
  }

  void textosCaben() {
    LlenarBase();
    FrmDudRepMed* v = Abrir();
    v->CmdNuevo->click();
    // Checked after "&Nuevo", with the combos filled and enabled.
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmDudRepMed"), cortados)));
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudRepMed);
#include "tst_frm_dud_rep_med.moc"
