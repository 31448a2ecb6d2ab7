// The programming window as a person uses it: "&Nuevo" takes the next
// number and fills the filters, the source, year and period are chosen,
// "&Generar" reads the saved quarterly orders month by month into the grid;
// the person gives increments and observations (the editors laid over the
// grid), removes supplies, then "&Aceptar" saves the header and the
// programmed lines; F5 on "&Nuevo" hands the saved programming to the report
// window. The fixture's monthly figures name the order, year, quarter and
// month they come from, so a month taken from the wrong place shows at once.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoInformes.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/TextosCaben.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "FixtureProgramacion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "programacion/FrmProCon.h"
#include "programacion/FrmProRep.h"
#include "programacion/Programacion.h"
#include "programacion/VentanasProgramacion.h"

namespace respuestas = plataforma::respuestas;
namespace pg = programacion;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::FilaBase;
using apoyo::ValorBase;
using fixture_programacion::Cifra;

namespace {

// One place a month is read from: the year, the quarter (1 to 4) and the month inside that quarter
// (1 to 3). These are the three keys Cifra takes after the source.
struct Mes {
  int anio, trimestre, mes;
};

// The twelve month cells a supply should show, from the places listed (a
// place in the third quarter of 2024 has no saved order: "0").
QStringList Esperado(int fuente, const QList<Mes>& meses) {
  // Filled in the order of `meses`, so position i is the grid's i-th month column from kColMes1.
  QStringList textos;
  for (const Mes& m : meses) {
    // This check comes before the source test, so a third-quarter month is "0" even for source 4
    // rather than a sum of three zeros.
    if (m.anio == 2024 && m.trimestre == 3) {
      textos << "0";
    } else if (fuente == 4) {
      textos << QString::number(Cifra(1, m.anio, m.trimestre, m.mes) + Cifra(2, m.anio, m.trimestre, m.mes) +
                                Cifra(3, m.anio, m.trimestre, m.mes));
    } else {
      // Any other code reads its own figure; the "P programa" row passes 5, the programme key,
      // rather than the source code 2.
      textos << QString::number(Cifra(fuente, m.anio, m.trimestre, m.mes));
    }
  }
  return textos;
}

// January to December 2024. Quarter q, month m is calendar month 3(q-1)+m, so {2024, 3, 1} is
// July, the first of the three empty months.
const QList<Mes> kEneroDiciembre{{2024, 1, 1}, {2024, 1, 2}, {2024, 1, 3}, {2024, 2, 1}, {2024, 2, 2}, {2024, 2, 3},
                                 {2024, 3, 1}, {2024, 3, 2}, {2024, 3, 3}, {2024, 4, 1}, {2024, 4, 2}, {2024, 4, 3}};
// December 2023 and then January to November 2024: the first cell comes from month 3 of the
// previous year's fourth quarter.
const QList<Mes> kDiciembreNoviembre{{2023, 4, 3}, {2024, 1, 1}, {2024, 1, 2}, {2024, 1, 3},
                                     {2024, 2, 1}, {2024, 2, 2}, {2024, 2, 3}, {2024, 3, 1},
                                     {2024, 3, 2}, {2024, 3, 3}, {2024, 4, 1}, {2024, 4, 2}};
// With 2024 chosen, "febrero - enero" runs from February 2023 to January 2024. It never touches
// 2024's third quarter, so no cell is forced to "0".
const QList<Mes> kFebreroEnero{{2023, 1, 2}, {2023, 1, 3}, {2023, 2, 1}, {2023, 2, 2}, {2023, 2, 3}, {2023, 3, 1},
                               {2023, 3, 2}, {2023, 3, 3}, {2023, 4, 1}, {2023, 4, 2}, {2023, 4, 3}, {2024, 1, 1}};

// Reads the twelve consecutive month columns of one grid row. Row 0 is the title row, so supplies
// are rows 1 and up.
QStringList Meses(const Grilla& g, int fila) {
  QStringList textos;
  for (int c = pg::kColMes1; c < pg::kColMes1 + 12; ++c) textos << g.TextMatrix(fila, c);
  return textos;
}

}  // namespace

class PruebaFrmProCon : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // Set as the main window in init. Its `llamadas` list is what guardar and f5AlReporte read to
  // tell whether closing went through the menu profile.
  apoyo::PrincipalFalsa principal_;
  // A QPointer becomes null once the window is destroyed, so cleanup's delete is harmless when a
  // test closed the window itself.
  QPointer<FrmProCon> ventana_;

  // Opens the window under the "ProCon" key and keeps it in ventana_ so cleanup can delete it.
  FrmProCon* Abrir() { return ventana_ = apoyo::AbrirInforme<FrmProCon>(QStringLiteral("ProCon")); }

  // "&Nuevo", the source (and programme), 2024, the period, "&Generar".
  FrmProCon* Generado(const QString& fuente, const QString& periodo = "enero - diciembre",
                      const QString& programa = QString()) {
    FrmProCon* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboFin, fuente);
    // The programme is chosen only when asked, because "TODAS" leaves the programme combo disabled
    // (nuevoLlenaLosFiltros).
    if (!programa.isEmpty()) apoyo::Elegir(v->CboPrg, programa);
    apoyo::Elegir(v->CboAno, "2024");
    apoyo::Elegir(v->CboPer, periodo);
    // Runs the generation with the filters above. Any message it shows takes the answer the caller
    // queued beforehand.
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    // The progress window took the keyboard while it showed.
    apoyo::MostrarActiva(v);
    return v;
  }

  // The increment `texto` chosen on row `fila` with Enter.
  static void Incremento(FrmProCon* v, int fila, const QString& texto) {
    // The editor is laid over the current row, so the row must be set first.
    v->VfxCon->SetRow(fila);
    v->ColocarEditor(pg::kColIncremento, true);
    // QVERIFY returns only from this helper on failure. The failure is still recorded, but the
    // calling test goes on.
    QVERIFY(v->CboInc->isVisible());
    apoyo::Elegir(v->CboInc, texto);
    // Enter applies the chosen item and, as incrementos shows, moves the current row on when there
    // is a next one.
    QTest::keyClick(v->CboInc, Qt::Key_Return);
  }

 private slots:
  void init() {
    // Each test starts from a fresh environment, an empty window registry holding only the
    // programming windows, no recorded main-window calls and freshly prepared fixture data.
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasProgramacion();
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    QVERIFY(AbrirBaseLocal());
    fixture_programacion::Preparar();
    // The connection is closed again; tests that change data reopen it around their own SQL before
    // opening the window.
    CerrarConexion();
  }
  void cleanup() {
    // The windows are deleted while the main window is still set; the registry and environment are
    // reset afterwards, the reverse of init.
    delete ventana_;
    delete FrmProRep::Abierta();
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  void nuevoLlenaLosFiltros() {
    QVERIFY(AbrirBaseLocal());
    // With number 7 saved, "&Nuevo" offers 8. With nothing saved (sinGestionNiDatos) it offers 1.
    InsertarFila("TblProgramaciones", {{"PgsId", 7}, {"PgsTip", 1}, {"FinId", 1}, {"PrgId", 0}});
    CerrarConexion();
    FrmProCon* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Programación > Consumo Histórico"));
    QVERIFY(!v->CboFin->isEnabled());
    QVERIFY(!v->CmdGenerar->isEnabled());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtNro->text(), QString("8"));
    QCOMPARE(apoyo::Textos(*v->CboFin), (QStringList{"S", "P", "V", "TODAS"}));
    QCOMPARE(apoyo::Textos(*v->CboPrg), (QStringList{"P5", "TODOS"}));
    QCOMPARE(apoyo::Textos(*v->CboAno), (QStringList{"2024", "2023"}));
    QCOMPARE(v->CboPer->count(), 12);
    QCOMPARE(v->CboPer->itemText(11), QString("febrero - enero"));
    // 302 items: the empty entry, then 0 % to 300 % one by one, so item 301 is "300 %". The empty
    // entry is the one incrementos uses to clear a row.
    QCOMPARE(v->CboInc->count(), 302);
    QCOMPARE(v->CboInc->itemText(301), QString("300 %"));
    // Neither classification nor group: the class combo stays grey.
    QVERIFY(!v->CboCla->isEnabled());
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(v->TxtPro->text(), QString("0/0"));
    // Once a programming is started, "&Nuevo" is greyed until it is saved (guardar) or cancelled.
    QVERIFY(!v->CmdNuevo->isEnabled());
    // The programme follows the source.
    apoyo::Elegir(v->CboFin, "P");
    apoyo::Elegir(v->CboPrg, "P5");
    // Switching to "TODAS" disables the programme and clears the choice. Going back to "P" enables
    // it again but leaves it unchosen rather than restoring "P5".
    apoyo::Elegir(v->CboFin, "TODAS");
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    apoyo::Elegir(v->CboFin, "P");
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
  }

  void sinGestionNiDatos() {
    QVERIFY(AbrirBaseLocal());
    // With TblGestion empty there is no consumption, so the year combo gets no items and the first
    // message comes from "&Nuevo" itself.
    EjecutarSql("DELETE FROM TblGestion");
    CerrarConexion();
    FrmProCon* v = Abrir();
    // Answers are queued before the action that shows a box; apoyo::Textos() then lists every text
    // shown, in order.
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay información de consumo."}));
    QCOMPARE(v->CboAno->count(), 0);
    QCOMPARE(v->TxtNro->text(), QString("1"));
    // The four checks in order, each stopping the generation.
    const QStringList mensajes{"Seleccionar la fuente de reposición.", "Seleccionar el programa de salud.",
                               "Seleccionar el año."};
    // Clears the recorded texts so only the generation checks are compared below.
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    apoyo::Elegir(v->CboFin, "P");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    apoyo::Elegir(v->CboPrg, "TODOS");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), mensajes);
    // With no year to choose, the check stops at the year and paints its combo yellow.
    QCOMPARE(ColorFondo(v->CboAno), colores::Amarillo);
    // The button stays enabled, so generating can be tried again once the filter is filled.
    QVERIFY(v->CmdGenerar->isEnabled());
  }

  // No active supply: the generation ends with an empty grid (the
  // progress pauses of a grid of the title row alone end too).
  void sinSuministros() {
    QVERIFY(AbrirBaseLocal());
    // Every supply is inactive, so the source, year and period pass their checks and the supply
    // list is what comes back empty.
    EjecutarSql("UPDATE TblSeleccion SET SelAct = 0");
    CerrarConexion();
    respuestas::Aceptar();
    FrmProCon* v = Generado("S");
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros seleccionados."}));
    // One row means only the title row is left.
    QCOMPARE(v->VfxCon->Rows(), 1);
    QCOMPARE(v->TxtPro->text(), QString("0/0"));
    QVERIFY(!v->CmdGenerar->isEnabled());
  }

  void periodoFaltante() {
    FrmProCon* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // "TODAS" needs no programme, so with the year set the first check that fails is the period.
    apoyo::Elegir(v->CboFin, "TODAS");
    apoyo::Elegir(v->CboAno, "2024");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{"Seleccionar el periodo."}));
    // A failed check leaves the grid at its title row alone.
    QCOMPARE(v->VfxCon->Rows(), 1);
  }

  void generacion_data() {
    // Each row holds a source, a programme (empty: left unchosen), a period, the source code and
    // the expected month cells for supplies 10 and 11.
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QStringList>("meses10");
    QTest::addColumn<QStringList>("meses11");
    QTest::newRow("S enero") << "S"
                             << ""
                             << "enero - diciembre" << 1 << Esperado(1, kEneroDiciembre)
                             << Esperado(1, kEneroDiciembre);
    QTest::newRow("S diciembre") << "S"
                                 << ""
                                 << "diciembre - noviembre" << 1 << Esperado(1, kDiciembreNoviembre)
                                 << Esperado(1, kDiciembreNoviembre);
    QTest::newRow("V febrero") << "V"
                               << ""
                               << "febrero - enero" << 3 << Esperado(3, kFebreroEnero) << Esperado(3, kFebreroEnero);
    QTest::newRow("P TODOS") << "P"
                             << "TODOS"
                             << "enero - diciembre" << 2 << Esperado(2, kEneroDiciembre)
                             << Esperado(2, kEneroDiciembre);
    // The programme's own orders hold supply 10 only.
    QTest::newRow("P programa") << "P"
                                << "P5"
                                << "diciembre - noviembre" << 5 << Esperado(5, kDiciembreNoviembre)
                                << QStringList(12, "0");
    // "TODAS" sums the three sources month by month, as Esperado does for code 4.
    QTest::newRow("TODAS") << "TODAS"
                           << ""
                           << "enero - diciembre" << 4 << Esperado(4, kEneroDiciembre) << Esperado(4, kEneroDiciembre);
  }
  void generacion() {
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(QString, periodo);
    QFETCH(QStringList, meses10);
    QFETCH(QStringList, meses11);
    FrmProCon* v = Generado(fuente, periodo, programa);
    // Active supplies only, by kind and name.
    QCOMPARE(ColumnaGrilla(*v->VfxCon, pg::kColSelId), (QStringList{"10", "11"}));
    QCOMPARE(ColumnaGrilla(*v->VfxCon, pg::kColCodigo), (QStringList{"M10", "M11"}));
    // Costs are shown with two decimals, even for zero.
    QCOMPARE(ColumnaGrilla(*v->VfxCon, pg::kColCosto), (QStringList{"1.50", "0.00"}));
    QCOMPARE(Meses(*v->VfxCon, 1), meses10);
    QCOMPARE(Meses(*v->VfxCon, 2), meses11);
    // "0/2": no supply programmed yet out of the two listed.
    QCOMPARE(v->TxtPro->text(), QString("0/2"));
    QVERIFY(!v->CmdGenerar->isEnabled());
    // After generating, the filters are frozen and the Accept button is enabled, so changing them
    // needs a cancel and a new "&Nuevo".
    QVERIFY(!v->CboFin->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    // The current row lands on the first supply, row 1.
    QCOMPARE(v->VfxCon->Row(), 1);
  }

  // 10, 0, 5 and nine zeros: average 7.5 over two months gives 8, and 96.
  void promedioYTotal() {
    QVERIFY(AbrirBaseLocal());
    // Every quarter's three months are zeroed first, so the two figures set next are the only
    // consumption left.
    EjecutarSql("UPDATE TblCPT SET CPTCS1 = 0, CPTCS2 = 0, CPTCS3 = 0");
    // Only supply 10 in order 1 of management 2 keeps figures; the asserted cells place them in
    // January and March 2024.
    EjecutarSql(
        "UPDATE TblCPT SET CPTCS1 = 10, CPTCS3 = 5 WHERE SelId = 10 AND CPTId = "
        "(SELECT a.CPTId FROM TblCPTs AS a WHERE a.GesId = 2 AND a.CPTNro = 1)");
    CerrarConexion();
    FrmProCon* v = Generado("S");
    QCOMPARE(Meses(*v->VfxCon, 1), (QStringList{"10", "0", "5", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // 15 over the twelve months gives 1.25, yet the average shows 8; 8 × 12 is the total 96.
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColCpm), QString("8"));
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColTotal), QString("96"));
    // Supply 11 is all zeros: average 0 and total 0.
    QCOMPARE(v->VfxCon->TextMatrix(2, pg::kColCpm), QString("0"));
    QCOMPARE(v->VfxCon->TextMatrix(2, pg::kColTotal), QString("0"));
  }

  // A class lists only its members, whatever another window marked since
  // the class was chosen; the entry after the separator is a group even
  // with a key below 100, the one before it a classification with 100.
  void clase() {
    QVERIFY(AbrirBaseLocal());
    // Key 100 with type 1 is listed before the separator, as a classification, holding supply 10.
    InsertarFila("TblClasificaciones", {{"ClaId", 100}, {"ClaTip", 1}, {"ClaNom", "A"}, {"ClaSgs", "ANTIBIOTICOS"}});
    InsertarFila("TblClasificacion", {{"ClaId", 100}, {"SelId", 10}});
    // Monitoring group 7 holds code M11, which is supply 11. It is listed after the separator.
    InsertarFila("TblMonitoreos", {{"MonId", 7}, {"MonTip", 1}, {"MonNom", "TRAZADORES"}});
    InsertarFila("TblMonitoreo", {{"MonId", 7}, {"MonCod", "M11"}});
    CerrarConexion();
    FrmProCon* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // The list ends with an empty entry after the groups.
    QCOMPARE(apoyo::Textos(*v->CboCla), (QStringList{"ANTIBIOTICOS", kSeparadorClasificaciones, "TRAZADORES", ""}));
    apoyo::Elegir(v->CboCla, "TRAZADORES");
    // Choosing an entry writes SelCla = 1 on its members and leaves the rest at 0, as the query
    // reads back.
    QCOMPARE(ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(), QString("11"));
    apoyo::Elegir(v->CboCla, "ANTIBIOTICOS");
    QCOMPARE(ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(), QString("10"));
    // The separator writes nothing.
    apoyo::Elegir(v->CboCla, kSeparadorClasificaciones);
    QCOMPARE(ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(), QString("10"));
    apoyo::Elegir(v->CboCla, "ANTIBIOTICOS");
    // Another window marks the group meanwhile.
    QVERIFY(AbrirBaseLocal());
    // Marks the opposite supply behind the window's back, after ANTIBIOTICOS was chosen again.
    EjecutarSql("UPDATE TblSeleccion SET SelCla = CASE SelId WHEN 11 THEN 1 ELSE 0 END");
    CerrarConexion();
    apoyo::Elegir(v->CboFin, "S");
    apoyo::Elegir(v->CboAno, "2024");
    apoyo::Elegir(v->CboPer, "enero - diciembre");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    // The grid still follows ANTIBIOTICOS, not the marks just written.
    QCOMPARE(ColumnaGrilla(*v->VfxCon, pg::kColSelId), (QStringList{"10"}));
  }

  void incrementos() {
    FrmProCon* v = Generado("S");
    // Totals and cost are set by hand so the arithmetic is known: 25 plus 10 % is 27.5, shown as
    // 27, and 27 × 1.25 gives 33.75.
    v->VfxCon->SetTextMatrix(1, pg::kColTotal, "25");
    v->VfxCon->SetTextMatrix(1, pg::kColCosto, "1.25");
    v->VfxCon->SetTextMatrix(2, pg::kColTotal, "0");
    Incremento(v, 1, "10 %");
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColIncremento), QString("10 %"));
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColPorcentaje), QString("10"));
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColProgramado), QString("27"));
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColCostoProgramado), QString("33.75"));
    // A row with an increment chosen gets this background on its code cell.
    QCOMPARE(v->VfxCon->ColorFondoCelda(1, pg::kColCodigo), ColorVb(0xC07000));
    // Enter moved on to the next row.
    QCOMPARE(v->VfxCon->Row(), 2);
    // The progress counts only row 1. The total box adds the programmed costs of the counted rows.
    QCOMPARE(v->TxtPro->text(), QString("1/2"));
    QCOMPARE(v->TxtTot->text(), QString("33.75"));
    // 0 % of 0: blue, not counted; Enter on the last row stays there.
    Incremento(v, 2, "0 %");
    QCOMPARE(v->VfxCon->ColorFondoCelda(2, pg::kColCodigo), ColorVb(0xC07000));
    QCOMPARE(v->TxtPro->text(), QString("1/2"));
    QCOMPARE(v->VfxCon->Row(), 2);
    // An observation, then the empty item clears the row and it.
    v->VfxCon->SetRow(1);
    v->ColocarEditor(pg::kColObservacion, true);
    apoyo::Teclear(v->TxtObs, "urgente ñ");
    QTest::keyClick(v->TxtObs, Qt::Key_Return);
    // The observation is stored in upper case, and the ñ becomes Ñ as well.
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColObservacion), QString("URGENTE Ñ"));
    Incremento(v, 1, "");
    // From the increment column on, the row's cells go back to empty, apart from "0" in the
    // percentage column. The colour and both counters return to their starting values.
    QCOMPARE(apoyo::FilaGrilla(*v->VfxCon, 1).mid(pg::kColIncremento), (QStringList{"", "0", "", "", ""}));
    QCOMPARE(v->VfxCon->ColorFondoCelda(1, pg::kColCodigo), ColorVb(0));
    QCOMPARE(v->TxtPro->text(), QString("0/2"));
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    // Esc and a click away leave the row as it was.
    v->VfxCon->SetRow(1);
    v->ColocarEditor(pg::kColObservacion, true);
    apoyo::Teclear(v->TxtObs, "perdida");
    // Moving the focus off the box hides it without writing the typed text.
    v->CmdCancelar->setFocus();
    QVERIFY(!v->TxtObs->isVisible());
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColObservacion), QString());
    v->ColocarEditor(pg::kColIncremento, true);
    apoyo::Elegir(v->CboInc, "50 %");
    // Escape closes the list without applying "50 %", so the programmed cell stays empty.
    QTest::keyClick(v->CboInc, Qt::Key_Escape);
    QVERIFY(!v->CboInc->isVisible());
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColProgramado), QString());
    // Moving through the closed list applies nothing.
    v->ColocarEditor(pg::kColIncremento, true);
    // On a closed list, Down changes the current item but must not count as a choice.
    QTest::keyClick(v->CboInc, Qt::Key_Down);
    QCOMPARE(v->VfxCon->TextMatrix(1, pg::kColIncremento), QString());
    QTest::keyClick(v->CboInc, Qt::Key_Escape);
  }

  void totalConMiles() {
    FrmProCon* v = Generado("S");
    v->VfxCon->SetTextMatrix(1, pg::kColTotal, "1000");
    v->VfxCon->SetTextMatrix(1, pg::kColCosto, "1.25");
    // With 0 % the programmed amount is the total 1000, and 1000 × 1.25 = 1250 is shown with a
    // thousands comma and two decimals.
    Incremento(v, 1, "0 %");
    QCOMPARE(v->TxtTot->text(), QString("1,250.00"));
  }

  // The grid's keys and clicks, as a person uses them: locked, the grid's
  // empty line takes none of them (the shell's keyboard tests); once
  // "&Nuevo" started a programming and "&Generar" listed its supplies they
  // act on the current supply: Enter, the keypad's Enter, I and a click on
  // "% de Inc." lay the increment list over it, O and a click on
  // "Observaciones" the observation box, Delete asks, a double click shows
  // its chart.
  void grillaTrasNuevo_data() {
    // Each row holds the key (0 for the mouse), the clicked column, whether a double click
    // follows, and what should show: an editor's object name, "pregunta" or the chart's class
    // name.
    QTest::addColumn<int>("tecla");  // 0: the mouse
    QTest::addColumn<int>("columna");
    QTest::addColumn<bool>("doble");
    QTest::addColumn<QString>("efecto");
    // The row names come from each key's own text.
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_I)})
      QTest::addRow("%s", qPrintable(QKeySequence(tecla).toString())) << tecla << 0 << false << "CboInc";
    QTest::newRow("O") << int(Qt::Key_O) << 0 << false << "TxtObs";
    QTest::newRow("Suprimir") << int(Qt::Key_Delete) << 0 << false << "pregunta";
    QTest::newRow("clic en % de Inc.") << 0 << pg::kColIncremento << false << "CboInc";
    QTest::newRow("clic en Observaciones") << 0 << pg::kColObservacion << false << "TxtObs";
    QTest::newRow("doble clic") << 0 << pg::kColSuministro << true << "FrmOtrGra";
  }
  void grillaTrasNuevo() {
    QFETCH(int, tecla);
    QFETCH(int, columna);
    QFETCH(bool, doble);
    QFETCH(QString, efecto);
    FrmProCon* v = Generado("S");
    // After generating, the window is unlocked and lists at least one supply.
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->VfxCon->Rows() > 1);
    // The grid needs the focus for the key clicks to reach it.
    v->VfxCon->setFocus(Qt::TabFocusReason);
    v->VfxCon->SetRow(1);
    // The chart takes the keyboard until it is closed.
    QString encima;
    // A modal window runs its own event loop, so the click would not return while it stays open.
    // This timer fires inside that loop, records the window's class and closes it.
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, [&encima] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        encima = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
      }
    });
    vigia.start(10);
    // The delete question is answered No, so the supply stays and only the text is checked.
    if (efecto == QLatin1String("pregunta")) respuestas::No();
    if (tecla) {
      QTest::keyClick(v->VfxCon, Qt::Key(tecla));
    } else {
      const QModelIndex celda = v->VfxCon->model()->index(1, columna);
      // Scrolling the cell into view first keeps the rectangle's centre inside the viewport.
      v->VfxCon->ShowCell(1, columna);
      const QPoint punto = v->VfxCon->visualRect(celda).center();
      QTest::mouseClick(v->VfxCon->viewport(), Qt::LeftButton, {}, punto);
      // A single click precedes the double click, as a person's would.
      if (doble) QTest::mouseDClick(v->VfxCon->viewport(), Qt::LeftButton, {}, punto);
    }
    vigia.stop();
    if (efecto == QLatin1String("pregunta")) {
      QCOMPARE(apoyo::Textos().size(), 1);
      QVERIFY(apoyo::Textos().first().startsWith("¿Desea eliminar el suministro (AMOXICILINA, TABLETA"));
    } else if (efecto == QLatin1String("FrmOtrGra")) {
      QCOMPARE(encima, efecto);
    } else {
      // Each editor is found by the object name given in `efecto`.
      auto* editor = v->findChild<QWidget*>(efecto);
      QVERIFY(editor->isVisible());
      QVERIFY(editor->hasFocus());
    }
  }

  void quitarSuministros() {
    QVERIFY(AbrirBaseLocal());
    // Two more active supplies with no consumption, listed by name: YODO (14) before ZINC (13).
    fixture_programacion::Suministro(13, "M13", "ZINC");
    fixture_programacion::Suministro(14, "M14", "YODO");
    CerrarConexion();
    FrmProCon* v = Generado("S");
    QCOMPARE(ColumnaGrilla(*v->VfxCon, pg::kColSelId), (QStringList{"10", "11", "14", "13"}));
    // No keeps them all.
    respuestas::No();
    // With supplies lacking history present, Delete first asks about all of them. No keeps the
    // title row plus four.
    QTest::keyClick(v->VfxCon, Qt::Key_Delete);
    QCOMPARE(v->VfxCon->Rows(), 5);
    QCOMPARE(v->TxtPro->text(), QString("0/4"));
    respuestas::Si();
    QTest::keyClick(v->VfxCon, Qt::Key_Delete);
    // The same question twice: once answered No, once Yes.
    QCOMPARE(apoyo::Textos(), (QStringList{"¿Desea eliminar todos los suministros sin consumo histórico?",
                                           "¿Desea eliminar todos los suministros sin consumo histórico?"}));
    QCOMPARE(ColumnaGrilla(*v->VfxCon, pg::kColSelId), (QStringList{"10", "11"}));
    QCOMPARE(v->TxtPro->text(), QString("0/2"));
    // Then the current supply, by name; the last leaves the focus on Cancelar.
    respuestas::Limpiar();
    // Row 2 is now PARACETAMOL, supply 11. With no history-less supplies left, Delete asks about
    // the current supply alone.
    v->VfxCon->SetRow(2);
    respuestas::Si();
    QTest::keyClick(v->VfxCon, Qt::Key_Delete);
    QCOMPARE(apoyo::Textos(), (QStringList{"¿Desea eliminar el suministro (PARACETAMOL, TABLETA, 500 MG)?"}));
    respuestas::Si();
    // The second Yes removes the remaining supply, leaving the title row, zero counters and a zero
    // total.
    QTest::keyClick(v->VfxCon, Qt::Key_Delete);
    QCOMPARE(v->VfxCon->Rows(), 1);
    QCOMPARE(v->TxtPro->text(), QString("0/0"));
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QVERIFY(v->CmdCancelar->hasFocus());
  }

  void guardar() {
    FrmProCon* v = Abrir();
    // Refused before "&Generar".
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    respuestas::Aceptar();
    // Accepting right after "&Nuevo" is refused because nothing was generated yet.
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{"Falta generar esta información."}));
    respuestas::Limpiar();
    apoyo::Elegir(v->CboFin, "P");
    apoyo::Elegir(v->CboPrg, "P5");
    apoyo::Elegir(v->CboAno, "2024");
    apoyo::Elegir(v->CboPer, "diciembre - noviembre");
    // With programme P5 only supply 10 has consumption, and row 1 gets the increment below.
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    Incremento(v, 1, "15 %");
    v->VfxCon->SetRow(1);
    v->ColocarEditor(pg::kColObservacion, true);
    apoyo::Teclear(v->TxtObs, "revisar");
    QTest::keyClick(v->TxtObs, Qt::Key_Return);
    // No keeps the grid.
    respuestas::No();
    // Answering No writes nothing and leaves the grid editable.
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ContarBase("TblProgramaciones"), 0);
    QVERIFY(v->VfxCon->isEnabled());
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(),
             (QStringList{"¿Desea guardar la programación Nº 1?", "¿Desea guardar la programación Nº 1?",
                          "La programación se guardó correctamente."}));
    // The header stores source 2 ("P"), programme 5, the period joined to the year, the progress
    // "1/2", "0" for no class and today's date in ISO form.
    QCOMPARE(FilaBase("SELECT PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch FROM TblProgramaciones"),
             (QVariantList{1, 1, 2, 5, "diciembre - noviembre, 2024", "1/2", "0",
                           QDate::currentDate().toString("yyyy-MM-dd")}));
    // Only the programmed supply becomes a line: one line for two listed rows.
    QCOMPARE(ContarBase("TblProgramacion"), 1);
    QCOMPARE(FilaBase("SELECT SelId, PgmCos, PgmInc, PgmObs FROM TblProgramacion"),
             (QVariantList{10, 1.5, 15.0, "REVISAR"}));
    // The save also stamps TblAdministrativos.AdmUlt.
    QVERIFY(!ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString().isEmpty());
    // The saved look.
    QCOMPARE(ColorFondo(v->TxtNro), colores::Cian);
    QCOMPARE(v->VfxCon->BackColorSel(), colores::Cian);
    // Once saved, the grid is read-only and "&Nuevo" is enabled again.
    QVERIFY(!v->VfxCon->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    // Two "&Cancelar": reset without a question, then closed with the menu
    // profile.
    respuestas::Limpiar();
    // After a save the first "&Cancelar" asks nothing: it locks the window, empties the grid and
    // leaves the main window uncalled. The second closes the window.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxCon->Rows(), 0);
    QVERIFY(principal_.llamadas.isEmpty());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(!principal_.llamadas.isEmpty());
    QVERIFY(apoyo::Textos().isEmpty());
  }

  void guardarSoloConsumos() {
    // "TODAS" with only an observation typed, so no row has an increment.
    FrmProCon* v = Generado("TODAS");
    v->VfxCon->SetRow(1);
    v->ColocarEditor(pg::kColObservacion, true);
    apoyo::Teclear(v->TxtObs, "nota");
    QTest::keyClick(v->TxtObs, Qt::Key_Return);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().first(),
             QString("No hay suministros programados.\r¿Desea guardar la programación Nº 1 de solo consumos?"));
    // Consumption-only headers store source 0, programme 0 and "Solo consumos" as progress.
    QCOMPARE(FilaBase("SELECT FinId, PrgId, PgsPro FROM TblProgramaciones"), (QVariantList{0, 0, "Solo consumos"}));
    // Both supplies are written, in grid order, each with increment 0.0 and observation 0.
    QCOMPARE(ValorBase("SELECT group_concat(SelId || ':' || PgmInc || ':' || PgmObs, ' ') FROM "
                       "(SELECT * FROM TblProgramacion ORDER BY rowid)")
                 .toString(),
             QString("10:0.0:0 11:0.0:0"));
    // The stored average is the stored consumption divided by 12 in integer arithmetic.
    QCOMPARE(ValorBase("SELECT PgmCPM FROM TblProgramacion WHERE SelId = 10").toInt(),
             ValorBase("SELECT PgmCon FROM TblProgramacion WHERE SelId = 10").toInt() / 12);
  }

  // A failure at any write (the number already taken among them) leaves
  // the database as it was and the window generated, with no success box.
  void guardarFalla_data() {
    QTest::addColumn<QString>("sentencia");
    QTest::newRow("cabecera") << "CREATE TRIGGER f BEFORE INSERT ON TblProgramaciones BEGIN "
                                 "SELECT RAISE(ABORT, 'x'); END";
    // The trigger fires only on supply 11's line, after supply 10's line has been inserted. The
    // zero-line count afterwards shows that line does not remain.
    QTest::newRow("lineas") << "CREATE TRIGGER f BEFORE INSERT ON TblProgramacion WHEN NEW.SelId = 11 BEGIN "
                               "SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("sello") << "CREATE TRIGGER f BEFORE UPDATE ON TblAdministrativos BEGIN "
                              "SELECT RAISE(ABORT, 'x'); END";
    // Number 1 is already taken, so the window's own number 1 collides with it.
    QTest::newRow("numero tomado") << "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId) "
                                      "VALUES (1, 1, 3, 0)";
  }
  void guardarFalla() {
    QFETCH(QString, sentencia);
    FrmProCon* v = Generado("S");
    // Both rows are programmed, so the save would write two lines.
    Incremento(v, 1, "10 %");
    Incremento(v, 2, "10 %");
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(sentencia);
    // Counted after the statement ran, so "numero tomado" expects its own row to remain.
    const int antes = ValorSql("SELECT count(*) FROM TblProgramaciones").toInt();
    const QString sello = ValorSql("SELECT ifnull(AdmUlt, '') FROM TblAdministrativos").toString();
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // The question and the failure message, with no success box between them.
    QCOMPARE(apoyo::Textos().size(), 2);
    QVERIFY(apoyo::Textos().last().startsWith("No se guardó la programación Nº 1."));
    QCOMPARE(ContarBase("TblProgramaciones"), antes);
    QCOMPARE(ContarBase("TblProgramacion"), 0);
    QCOMPARE(ValorBase("SELECT ifnull(AdmUlt, '') FROM TblAdministrativos").toString(), sello);
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(v->VfxCon->isEnabled());
    // The window keeps the generated grid, so row 2 still shows its programmed amount.
    QCOMPARE(v->VfxCon->TextMatrix(2, pg::kColProgramado).isEmpty(), false);
  }

  void cancelarPregunta() {
    FrmProCon* v = Generado("S");
    respuestas::No();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    // No keeps the title row and both supplies, and the window stays unlocked.
    QCOMPARE(v->VfxCon->Rows(), 3);
    QVERIFY(!v->VentanaBloqueada);
    respuestas::Si();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(),
             (QStringList{"¿Desea cancelar los datos registrados?", "¿Desea cancelar los datos registrados?"}));
    // Yes resets the generated data and locks the window with the filters greyed.
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CboFin->isEnabled());
  }

  // F5 after a save: the report window opens on the programming, closes on
  // its first "&Cancelar" and gives the key back without the menu profile;
  // F5 before a save does nothing.
  void f5AlReporte() {
    FrmProCon* v = Generado("S", "noviembre - octubre");
    // Before a save, F5 opens no report.
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QVERIFY(!FrmProRep::Abierta());
    Incremento(v, 1, "10 %");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // Set to another value so the test can see F5 set "ProRepCon" and the report's closing set
    // "ProCon" back.
    OpcionActual = "Otra";
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    FrmProRep* r = FrmProRep::Abierta();
    QVERIFY(r);
    QCOMPARE(r->windowTitle(), QString("Programación > Reportes > Consumo Histórico"));
    QCOMPARE(r->TxtNro->text(), QString("1"));
    QStringList cabecera;
    for (int f = 0; f < r->VfxCab->Rows(); ++f) cabecera << r->VfxCab->TextMatrix(f, 1);
    // Column 1 of the report header: source, no programme, the date in dd/MM/yyyy, the period with
    // its year, the progress, no class.
    QCOMPARE(cabecera, (QStringList{"S", "", QDate::currentDate().toString("dd/MM/yyyy"), "noviembre - octubre, 2024",
                                    "1/2", ""}));
    QCOMPARE(r->VfxRep->Rows(), 2);
    QCOMPARE(OpcionActual, QString("ProRepCon"));
    QTest::mouseClick(r->CmdCancelar, Qt::LeftButton);
    // QTRY_VERIFY keeps processing events until the report is gone, since its closing may finish
    // after the click returns.
    QTRY_VERIFY(!FrmProRep::Abierta());
    QCOMPARE(OpcionActual, QString("ProCon"));
    QVERIFY(principal_.llamadas.isEmpty());
    // Closing the report neither calls the main window nor leaves CargandoRegistro set.
    QVERIFY(!CargandoRegistro);
  }

  // Every text fits its box: the generated grid with a programmed row, and
  // the report the save hands over.
  void textosCaben() {
    FrmProCon* v = Generado("S");
    // "300 %" gives the widest increment text and the largest programmed figures.
    Incremento(v, 1, "300 %");
    auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmProCon"), cortados)));
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // F5 is sent to "&Cancelar" here, so the key opens the report from that button as well.
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    FrmProRep* r = FrmProRep::Abierta();
    QVERIFY(r);
    cortados = apoyo::TextosCortados(r);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmProRep"), cortados)));
  }
};

REGISTRAR_PRUEBA(PruebaFrmProCon);
#include "tst_frm_pro_con.moc"
