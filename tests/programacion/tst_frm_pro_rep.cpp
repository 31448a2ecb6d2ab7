// The report of a saved programming as a person uses it: opened from the
// menu, "&Nuevo" shows the list of saved programmings, whose choice loads
// the header and the lines; the person searches among the lines, prints
// them to the spreadsheet template, and closes with "&Cancelar" (first back
// to the empty look, then the window). The list stands in here as a small
// dialog that hands the chosen row over as the real one does.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "FixtureProgramacion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "programacion/FrmProRep.h"
#include "programacion/VentanasProgramacion.h"

namespace respuestas = plataforma::respuestas;

namespace {

// Stands in for the list of saved programmings: hands programming 4 over
// with the texts of its row, then closes.
class ListaFalsa : public QDialog {
 public:
  ListaFalsa() {
    CargandoRegistro = false;
    QTimer::singleShot(0, this, [this] {
      if (FrmProRep* r = FrmProRep::Abierta())
        r->CargarProgramaciones(4, "S", "", "enero - diciembre, 2024", "3/4", "0", "2024-05-06");
      reject();
    });
  }
};

}  // namespace

class PruebaFrmProRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;

  static FrmProRep* Abrir() {
    OpcionActual = "ProRepCon";
    AbrirVentana("ProRepCon");
    FrmProRep* r = FrmProRep::Abierta();
    if (r) apoyo::MostrarActiva(r);
    return r;
  }

  // Programming 4: four lines (two of them found by "P"), costs to give a
  // total of 1,234.50.
  static void Lineas() {
    fixture_programacion::Suministro(10, "M10", "AMOXICILINA");
    fixture_programacion::Suministro(11, "M11", "PARACETAMOL");
    fixture_programacion::Suministro(12, "I12", "PAPEL", 2);
    fixture_programacion::Suministro(13, "X13", "ALCOHOL", 4);
    // 100 × 12.18 + 11 × 1.50 (10 + 10 %) + 1 × 0 + 0 × 1 = 1234.50.
    const QList<QVariantList> lineas{
        {10, 12.18, 100, 0, "0"}, {11, 1.5, 10, 10, "URGENTE"}, {12, 0.0, 1, 0, "0"}, {13, 1.0, 0, 0, "0"}};
    for (const QVariantList& l : lineas)
      InsertarFila("TblProgramacion", {{"PgsId", 4},
                                       {"SelId", l[0]},
                                       {"PgmCos", l[1]},
                                       {"PgmCon", l[2]},
                                       {"PgmInc", l[3]},
                                       {"PgmObs", l[4]},
                                       {"PgmCPM", 1},
                                       {"PgmMs1", 7}});
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasProgramacion();
    RegistrarVentana("OtrLisPgs", [] { return new ListaFalsa; });
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete FrmProRep::Abierta();
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  void desdeLaLista() {
    QVERIFY(AbrirBaseLocal());
    Lineas();
    CerrarConexion();
    FrmProRep* r = Abrir();
    QVERIFY(r);
    QCOMPARE(r->windowTitle(), QString("Programación > Reportes > Consumo Histórico"));
    QVERIFY(!r->CmdImprimir->isEnabled());
    QTest::mouseClick(r->CmdNuevo, Qt::LeftButton);
    QCOMPARE(r->TxtNro->text(), QString("4"));
    QStringList etiquetas, valores;
    for (int f = 0; f < r->VfxCab->Rows(); ++f) {
      etiquetas << r->VfxCab->TextMatrix(f, 0);
      valores << r->VfxCab->TextMatrix(f, 1);
    }
    QCOMPARE(etiquetas, (QStringList{"F. / Reposición:", "Programa de Salud",
                                     "Fecha:", "Periodo:", "Suministros Programados:", "Clasificación:"}));
    QCOMPARE(valores, (QStringList{"S", "", "2024-05-06", "enero - diciembre, 2024", "3/4", "0"}));
    QCOMPARE(r->VfxRep->Cols(), 26);
    // Kind, then name.
    QCOMPARE(apoyo::ColumnaGrilla(*r->VfxRep, 0), (QStringList{"M10", "M11", "I12", "X13"}));
    QCOMPARE(apoyo::FilaGrilla(*r->VfxRep, 2).mid(17, 6), (QStringList{"1", "10", "10 %", "11", "16.50", "URGENTE"}));
    QCOMPARE(r->TxtTot->text(), QString("1,234.50"));
    QVERIFY(!r->CmdNuevo->isEnabled());
    QCOMPARE(apoyo::Textos(*r->CboCol),
             (QStringList{"Código", "Suministro", "Suministro Esencial", "Suministro NO Esencial", "Costo Promedio"}));
    QCOMPARE(r->CboCol->currentText(), QString("Suministro"));
    // A search by name finds one; a search that finds none says so.
    apoyo::Teclear(r->TxtBu1, "par");
    QTest::mouseClick(r->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*r->VfxRep, 0), (QStringList{"M11"}));
    QCOMPARE(r->TxtTot->text(), QString("16.50"));
    apoyo::Reescribir(r->TxtBu1, "zz");
    respuestas::Aceptar();
    QTest::mouseClick(r->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros con esa búsqueda."}));
    QCOMPARE(r->VfxRep->Rows(), 1);
    QCOMPARE(r->TxtTot->text(), QString("0.00"));
    // Pasted quotes never reach the box.
    r->TxtBu1->clear();
    r->TxtBu1->insert("O'B");
    QCOMPARE(r->TxtBu1->text(), QString("OB"));
    // "&Cancelar": the empty look, then closed with the menu profile.
    QTest::mouseClick(r->CmdCancelar, Qt::LeftButton);
    QVERIFY(r->VentanaBloqueada);
    QVERIFY(r->CmdNuevo->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());
    QTest::mouseClick(r->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!FrmProRep::Abierta());
    QVERIFY(!principal_.llamadas.isEmpty());
  }

  void sinLineasYTotales() {
    FrmProRep* r = Abrir();
    respuestas::Aceptar();
    r->CargarProgramaciones(9, "V", "", "julio - junio, 2024", "Solo consumos", "0", "2024-01-01");
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros programados."}));
    QCOMPARE(r->TxtTot->text(), QString("0.00"));
    // Printing an empty grid is refused.
    respuestas::Aceptar();
    QTest::mouseClick(r->CmdImprimir, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    // 999 shows without thousands.
    QVERIFY(AbrirBaseLocal());
    fixture_programacion::Suministro(10, "M10", "AMOXICILINA");
    InsertarFila("TblProgramacion", {{"PgsId", 9}, {"SelId", 10}, {"PgmCos", 9.99}, {"PgmCon", 100}, {"PgmInc", 0}});
    CerrarConexion();
    r->CargarProgramaciones(9, "V", "", "julio - junio, 2024", "Solo consumos", "0", "2024-01-01");
    QCOMPARE(r->TxtTot->text(), QString("999.00"));
  }

  // The print: the 13 header cells and the lines found, from row 13.
  void imprimir() {
    prueba::PrepararEstablecimiento();
    Lineas();
    CerrarConexion();
    FrmProRep* r = Abrir();
    QTest::mouseClick(r->CmdNuevo, Qt::LeftButton);
    apoyo::Teclear(r->TxtBu1, "a");
    QTest::mouseClick(r->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*r->VfxRep, 0), (QStringList{"M10", "X13"}));
    r->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(3, 23), QString("4"));
    QCOMPARE(libro.Celda(5, 22), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(6, 3), QString("Luis Paz Soto"));
    QCOMPARE(libro.Celda(6, 22), QString("2024-05-06"));
    QCOMPARE(libro.Celda(8, 3), QString("S"));
    QCOMPARE(libro.Celda(8, 18), QString("enero - diciembre, 2024"));
    QCOMPARE(libro.Celda(8, 23), QString("0"));
    QCOMPARE(libro.Celda(13, 1), QString("M10"));
    QCOMPARE(libro.Celda(13, 21), QString("100"));
    QCOMPARE(libro.Celda(14, 1), QString("X13"));
    QCOMPARE(libro.Celda(15, 1), QString());
    // The total and the dispenser below the two lines.
    QCOMPARE(libro.Celda(15, 22), QString("1218"));
    QCOMPARE(libro.Celda(19, 5), QString("Ana Rojas Vaca"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmProRep);
#include "tst_frm_pro_rep.moc"
