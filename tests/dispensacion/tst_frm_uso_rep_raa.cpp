// The grouped attentions report as a person uses it: opened by its key it is
// locked; "&Nuevo" offers the sources, programmes and types with the
// pickers at the last ledger date; "&Generar" refuses missing choices in
// order, then fills the grid with its numbered rows, the totals row and the
// two counts; the column switches change the widths until the next
// "&Generar"; a double click lists the documents behind a row with the
// choices it was generated with; "&Imprimir" prints with or without the
// supplies cost, twice alike, read back from the .xlsx.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "dispensacion/ApoyoReportesUso.h"
#include "dispensacion/FrmUsoRepRaa.h"
#include "dispensacion/VentanasDispensacion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;

class PruebaFrmUsoRepRaa : public QObject {
  Q_OBJECT
  prueba_uso::EntornoReporte entorno_;
  QPointer<FrmUsoRepRaa> ventana_;

  // Opened and "&Nuevo" clicked.
  FrmUsoRepRaa* Abrir() {
    ventana_ = apoyo::AbrirPorClave<FrmUsoRepRaa>("UsoRepRaa");
    ventana_->CmdNuevo->click();
    return ventana_;
  }
  static void Elegir(FrmUsoRepRaa* v, const QString& fuente, const QString& programa, const QString& tipo) {
    if (!fuente.isEmpty()) apoyo::Elegir(v->CboFin, fuente);
    if (!programa.isEmpty()) apoyo::Elegir(v->CboPrg, programa);
    if (!tipo.isEmpty()) apoyo::Elegir(v->CboTip, tipo);
    v->DtpIni->setDate(prueba_uso::kDesde);
    v->DtpFin->setDate(prueba_uso::kHasta);
  }

 private slots:
  void init() { entorno_.Iniciar("OtrLisDoc"); }
  void cleanup() { entorno_.Terminar(ventana_); }

  // The two count boxes take the looks of the lists: grey while locked,
  // white while a report is open.
  void abreBloqueadaYNuevoLlenaLasListas() {
    ventana_ = apoyo::AbrirPorClave<FrmUsoRepRaa>("UsoRepRaa");
    FrmUsoRepRaa* v = ventana_;
    const auto cuentas = [v] { return QList<ColorVb>{ColorFondo(v->TxtPac), ColorFondo(v->TxtAte)}; };
    const QList<ColorVb> gris{colores::SombraBoton, colores::SombraBoton};
    QCOMPARE(v->windowTitle(), QStringLiteral("Uso Racional > Reportes > Reporte de Atenciones Agrupadas (RAA)"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(cuentas(), gris);
    QVERIFY(!v->CboFin->isEnabled());
    QVERIFY(!v->CmdGenerar->isEnabled());
    QVERIFY(!v->ChkSum->isChecked() && v->ChkCod->isChecked());
    v->CmdNuevo->click();
    QCOMPARE(apoyo::Textos(*v->CboFin), (QStringList{"S", "P", "V", "TODOS"}));
    QCOMPARE(apoyo::Textos(*v->CboPrg), (QStringList{"TB", "MAL", "TODOS"}));
    QCOMPARE(apoyo::Textos(*v->CboTip).size(), 6);
    QCOMPARE(v->CboFin->currentIndex(), -1);
    // The last ledger movement.
    QCOMPARE(v->DtpIni->date(), QDate(2026, 3, 6));
    QVERIFY(v->CmdGenerar->isEnabled() && v->CmdImprimir->isEnabled() && !v->CmdNuevo->isEnabled());
    QCOMPARE(cuentas(), (QList<ColorVb>{colores::Blanco, colores::Blanco}));
    // A source other than P clears and disables the programme list.
    apoyo::Elegir(v->CboFin, "P");
    apoyo::Elegir(v->CboPrg, "TB");
    QVERIFY(v->CboPrg->isEnabled());
    apoyo::Elegir(v->CboFin, "V");
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QVERIFY(!v->CboPrg->isEnabled());
    // A report with its counts; "&Cancelar" locks and empties them, grey
    // again; a second one closes.
    Elegir(v, "TODOS", "", "TODOS");
    v->CmdGenerar->click();
    QCOMPARE(v->TxtPac->text(), QStringLiteral("3"));
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->CboFin->count(), 0);
    QCOMPARE(v->TxtPac->text(), QString());
    QCOMPARE(cuentas(), gris);
    v->CmdCancelar->click();
    QTRY_VERIFY(!ventana_ || !ventana_->isVisible());
  }

  void generarRevisaEnOrden_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("fuente") << ""
                            << ""
                            << "TODOS" << prueba_uso::kDesde << "Seleccionar la fuente de reposición."
                            << "CboFin";
    QTest::newRow("programa") << "P"
                              << ""
                              << "TODOS" << prueba_uso::kDesde << "Seleccionar el programa de salud."
                              << "CboPrg";
    QTest::newRow("tipo") << "S"
                          << ""
                          << "" << prueba_uso::kDesde << "Seleccione el tipo de atención."
                          << "CboTip";
    QTest::newRow("gestion") << "S"
                             << ""
                             << "TODOS" << QDate(2025, 12, 1) << "El periodo no puede estar fuera de la gestión 2026."
                             << "DtpIni";
    QTest::newRow("invertido") << "S"
                               << ""
                               << "TODOS" << QDate(2026, 4, 1) << "El periodo seleccionado es incorrecto."
                               << "DtpIni";
  }
  void generarRevisaEnOrden() {
    QFETCH(QString, fuente);
    QFETCH(QString, programa);
    QFETCH(QString, tipo);
    QFETCH(QDate, desde);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    FrmUsoRepRaa* v = Abrir();
    Elegir(v, fuente, programa, tipo);
    v->DtpIni->setDate(desde);
    respuestas::Aceptar();
    v->CmdGenerar->click();
    QCOMPARE(apoyo::Textos(), QStringList{mensaje});
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
    QCOMPARE(v->VfxRaa->Rows(), 1);
  }

  // "TODOS" of every type: services of S and P, diagnoses of all; numbered
  // rows, the glucose without tariff at its supplies cost, the totals row,
  // the counts.
  void generaTotalizaYCuenta() {
    FrmUsoRepRaa* v = Abrir();
    Elegir(v, "TODOS", "", "TODOS");
    v->CmdGenerar->click();
    Grilla& g = *v->VfxRaa;
    QCOMPARE(apoyo::ColumnaGrilla(g, 2), (QStringList{"A15", "L01", "L02", "P01", "Z00", ""}));
    QCOMPARE(apoyo::ColumnaGrilla(g, 1), (QStringList{"1", "2", "3", "4", "5", ""}));
    QCOMPARE(g.TextMatrix(3, 6), QStringLiteral("12.5"));
    QCOMPARE(apoyo::FilaGrilla(g, 6).mid(4, 4), (QStringList{"14", "", "374.50", "180.50"}));
    QCOMPARE(v->TxtPac->text(), QStringLiteral("3"));
    QCOMPARE(v->TxtAte->text(), QStringLiteral("5"));
    QVERIFY(!v->CmdNuevo->isEnabled());
    // Column switches, then a new "&Generar" back to the default widths.
    v->ChkCod->click();
    QCOMPARE(g.ColWidth(2), 0);
    v->ChkSum->click();
    QCOMPARE(g.ColWidth(7), 1400);
    QCOMPARE(g.ColWidth(3), 5270);
    v->ChkSum->click();
    QCOMPARE(g.ColWidth(3), 6670);
    v->CmdGenerar->click();
    QCOMPARE(g.ColWidth(2), 900);
    QCOMPARE(g.ColWidth(3), 9900);
    QCOMPARE(g.ColWidth(7), 0);
  }

  // The double click hands the row and the choices of the last "&Generar",
  // not the pickers as changed since; the totals row opens nothing.
  void detalleConLasOpcionesGeneradas() {
    FrmUsoRepRaa* v = Abrir();
    Elegir(v, "P", "TODOS", "TODOS");
    v->CmdGenerar->click();
    v->DtpIni->setDate(QDate(2026, 3, 20));
    apoyo::Elegir(v->CboTip, "AMBULATORIO");
    const QRect celda = v->VfxRaa->visualRect(v->VfxRaa->model()->index(1, 3));
    QTest::mouseDClick(v->VfxRaa->viewport(), Qt::LeftButton, {}, celda.center());
    QCOMPARE(entorno_.visitas.size(), 1);
    QCOMPARE(entorno_.visitas.at(0).lista, QStringLiteral("ListaPacientesPorAtencionPeriodo"));
    QCOMPARE(entorno_.visitas.at(0).id, 4);
    QCOMPARE(entorno_.visitas.at(0).textos,
             (QStringList{"A15", "TUBERCULOSIS PULMONAR", "2", "8", "TODOS", "01/03/2026", "31/03/2026"}));
    const QRect total = v->VfxRaa->visualRect(v->VfxRaa->model()->index(3, 3));
    QTest::mouseDClick(v->VfxRaa->viewport(), Qt::LeftButton, {}, total.center());
    QCOMPARE(entorno_.visitas.size(), 1);
  }

  // Both keys: five rows from row 13, totals below them, the dispenser two
  // rows lower; the header from the last "&Generar"; a second print alike.
  void imprimeAmbasClaves() {
    FrmUsoRepRaa* v = Abrir();
    Elegir(v, "TODOS", "", "TODOS");
    v->CmdGenerar->click();
    apoyo::Elegir(v->CboFin, "S");
    v->CmdImprimir->click();
    v->CmdImprimir->click();
    QStringList escritos = prueba::ReportesEscritos(entorno_.entorno);
    QCOMPARE(escritos.size(), 2);
    for (const QString& ruta : escritos) {
      const auto libro = prueba::LeerXlsx(ruta);
      QCOMPARE(libro.Celda(5, 5), QStringLiteral("TODOS"));
      QCOMPARE(libro.Celda(8, 5), QStringLiteral("01/03/2026 - 31/03/2026"));
      QCOMPARE(libro.Celda(9, 5), QStringLiteral("3"));
      QCOMPARE(libro.Celda(13, 2), QStringLiteral("A15"));
      QCOMPARE(libro.Celda(17, 2), QStringLiteral("Z00"));
      QCOMPARE(libro.Celda(18, 4), QStringLiteral("14"));
      QCOMPARE(libro.Celda(18, 6), QStringLiteral("374.5"));
      QCOMPARE(libro.Celda(13, 7), QString());
      QCOMPARE(libro.Celda(20, 3), QStringLiteral("Ana Rojas Vaca"));
    }
    QCOMPARE(v->VfxRaa->Rows(), 7);
    v->ChkSum->click();
    v->CmdImprimir->click();
    escritos = prueba::ReportesEscritos(entorno_.entorno);
    QCOMPARE(escritos.size(), 3);
    const auto libro = prueba::LeerXlsx(escritos.last());
    QCOMPARE(libro.Celda(13, 7), QStringLiteral("4"));
    QCOMPARE(libro.Celda(18, 7), QStringLiteral("180.5"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRepRaa);
#include "tst_frm_uso_rep_raa.moc"
