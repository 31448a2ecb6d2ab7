// The transactions report as a person uses it: the type decides whether
// dispenser and prescriber apply and, with the source, which concepts the
// list offers; "&Generar" refuses missing choices in the order and words of
// its checks, then lists the concept's documents with a total row; a
// double click opens only rows of supplies; "&Imprimir" runs the last
// statement into the template under the texts it was generated with.

#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "dispensacion/ApoyoReportesUso.h"
#include "dispensacion/FrmUsoRepTra.h"
#include "dispensacion/VentanasDispensacion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;

class PruebaFrmUsoRepTra : public QObject {
  Q_OBJECT
  prueba_uso::EntornoReporte entorno_;
  QPointer<FrmUsoRepTra> ventana_;

  FrmUsoRepTra* Abrir() {
    ventana_ = apoyo::AbrirPorClave<FrmUsoRepTra>("UsoRepTra");
    ventana_->CmdNuevo->click();
    return ventana_;
  }
  // Each non-empty text chosen in its list, in the order a person goes.
  static void Elegir(FrmUsoRepTra* v, const QStringList& textos) {
    QComboBox* listas[] = {v->CboTip, v->CboFin, v->CboPrg, v->CboDsr, v->CboPsr, v->CboCon};
    for (int i = 0; i < textos.size(); ++i)
      if (!textos.at(i).isEmpty()) apoyo::Elegir(listas[i], textos.at(i));
    v->DtpIni->setDate(prueba_uso::kDesde);
    v->DtpFin->setDate(prueba_uso::kHasta);
  }

 private slots:
  void init() { entorno_.Iniciar("OtrRre"); }
  void cleanup() { entorno_.Terminar(ventana_); }

  // The type and the source choose the concepts; "EGRESOS" empties and
  // disables dispenser and prescriber; a type chosen after the source
  // clears the source.
  void tipoYFuenteEligenConceptos() {
    FrmUsoRepTra* v = Abrir();
    QVERIFY(!v->CmdImprimir->isEnabled());
    Elegir(v, {"INGRESOS", "S"});
    QCOMPARE(v->CboCon->count(), 20);
    apoyo::Elegir(v->CboFin, "P");
    QCOMPARE(v->CboCon->count(), 34);
    apoyo::Elegir(v->CboPrg, "TB");
    apoyo::Elegir(v->CboDsr, "Ana Rojas Vaca");
    apoyo::Elegir(v->CboFin, "V");
    QCOMPARE(v->CboCon->count(), 20);
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    apoyo::Elegir(v->CboTip, "EGRESOS");
    QCOMPARE(v->CboFin->currentIndex(), -1);
    QCOMPARE(apoyo::Textos(*v->CboCon), (QStringList{"Entradas", "Ajustes Negativos", "Todos los egresos"}));
    QVERIFY(!v->CboDsr->isEnabled() && !v->CboPsr->isEnabled());
    QCOMPARE(v->CboDsr->currentIndex(), -1);
    apoyo::Elegir(v->CboTip, "INGRESOS");
    QCOMPARE(v->CboCon->count(), 0);
    QVERIFY(v->CboDsr->isEnabled());
  }

  void generarRevisaEnOrden_data() {
    QTest::addColumn<QStringList>("elegidos");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QString>("mensaje");
    const QDate d = prueba_uso::kDesde;
    QTest::newRow("tipo") << QStringList{} << d << "Seleccione el tipo de transacción.";
    QTest::newRow("fuente") << QStringList{"INGRESOS"} << d << "Seleccionar la fuente de reposición.";
    QTest::newRow("programa") << QStringList{"INGRESOS", "P"} << d << "Seleccionar el programa de salud.";
    QTest::newRow("dispensador") << QStringList{"INGRESOS", "S"} << d << "Seleccione el dispensador.";
    QTest::newRow("prescriptor") << QStringList{"INGRESOS", "S", "", "TODOS"} << d << "Seleccione el prescriptor.";
    QTest::newRow("concepto") << QStringList{"INGRESOS", "S", "", "TODOS", "TODOS"} << d << "Seleccione el concepto.";
    QTest::newRow("egresos sin personas") << QStringList{"EGRESOS", "S"} << d << "Seleccione el concepto.";
    QTest::newRow("gestion") << QStringList{"EGRESOS", "S", "", "", "", "Entradas"} << QDate(2025, 3, 1)
                             << "El periodo no puede estar fuera de la gestión 2026.";
    QTest::newRow("invertido") << QStringList{"EGRESOS", "S", "", "", "", "Entradas"} << QDate(2026, 4, 1)
                               << "El periodo seleccionado es incorrecto.";
  }
  void generarRevisaEnOrden() {
    QFETCH(QStringList, elegidos);
    QFETCH(QDate, desde);
    QFETCH(QString, mensaje);
    FrmUsoRepTra* v = Abrir();
    Elegir(v, elegidos);
    v->DtpIni->setDate(desde);
    respuestas::Aceptar();
    v->CmdGenerar->click();
    QCOMPARE(apoyo::Textos(), QStringList{mensaje});
    QCOMPARE(v->VfxTra->Rows(), 1);
  }

  // Supplies of S: three documents, the total with its separator above
  // 999; only a supplies row opens its R/R.
  void generaTotalYDetalle() {
    FrmUsoRepTra* v = Abrir();
    Elegir(v, {"INGRESOS", "S", "", "TODOS", "TODOS", "R/R-Suministros"});
    v->CmdGenerar->click();
    Grilla& g = *v->VfxTra;
    QCOMPARE(apoyo::ColumnaGrilla(g, 0), (QStringList{"11", "1", "2", ""}));
    QCOMPARE(apoyo::ColumnaGrilla(g, 7), (QStringList{"1000.00", "40.00", "10.00", "1,050.00"}));
    QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("R/R-Suministros"));
    QVERIFY(v->CmdImprimir->isEnabled());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 3)).center());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(4, 3)).center());
    QCOMPARE(entorno_.visitas.size(), 1);
    QCOMPARE(entorno_.visitas.at(0).id, 1);
    // A services row opens nothing.
    apoyo::Elegir(v->CboCon, "R/R-Servicios");
    v->CmdGenerar->click();
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 3)).center());
    QCOMPARE(entorno_.visitas.size(), 1);
  }

  // The print: header cells of the generation (not of the lists as changed
  // since), rows from 12, the total moving down with them.
  void imprimeConLosTextosGenerados() {
    FrmUsoRepTra* v = Abrir();
    Elegir(v, {"INGRESOS", "S", "", "TODOS", "TODOS", "R/R-Suministros"});
    v->CmdGenerar->click();
    apoyo::Elegir(v->CboCon, "Consumo Interno");
    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_.entorno);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QCOMPARE(libro.Celda(5, 3), QStringLiteral("INGRESOS"));
    QCOMPARE(libro.Celda(7, 3), QStringLiteral("S"));
    QCOMPARE(libro.Celda(8, 3), QStringLiteral("TODOS"));
    QCOMPARE(libro.Celda(9, 3), QStringLiteral("R/R-Suministros"));
    QCOMPARE(libro.Celda(9, 6), QStringLiteral("del: 01/03/2026 al: 31/03/2026"));
    QCOMPARE(libro.Celda(12, 1), QStringLiteral("11"));
    QCOMPARE(libro.Celda(14, 8), QStringLiteral("10"));
    QCOMPARE(libro.Celda(15, 8), QStringLiteral("1050"));
    QCOMPARE(libro.Celda(19, 3), QStringLiteral("Ana Rojas Vaca"));
    QVERIFY(libro.Celda(6, 3).isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRepTra);
#include "tst_frm_uso_rep_tra.moc"
