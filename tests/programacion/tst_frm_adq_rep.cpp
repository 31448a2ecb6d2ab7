// The report of a saved quotation request as a person uses it: "&Nuevo"
// shows the list of saved requests (a small stand-in that hands the row over
// as the real list does), the lines are searched, and "&Imprimir" offers the
// quotation request or the purchase request, each printed to its template;
// closing the menu prints nothing.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/TextosCaben.h"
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
#include "plataforma/MenuEmergente.h"
#include "programacion/FrmAdqRep.h"
#include "programacion/VentanasProgramacion.h"

namespace respuestas = plataforma::respuestas;
namespace menus = plataforma::respuestasMenu;

namespace {

QString clasePasada;

// Stands in for the list of saved requests: hands request 6 over.
class ListaFalsa : public QDialog {
 public:
  ListaFalsa() {
    // The lambda runs on the first pass of the event loop after construction, once the caller of
    // this dialog lets events run; it loads request 6 with the class held in clasePasada and then
    // rejects, so the dialog closes as a canceled list would.
    QTimer::singleShot(0, this, [this] {
      // With no report open, nothing is loaded, but the dialog still closes.
      if (FrmAdqRep* r = FrmAdqRep::Abierta())
        r->CargarCotizaciones(6, "S", "", "04/03/2026", "Trimestral", "Lista (CPT)", "3/40", clasePasada);
      reject();
    });
  }
};

}  // namespace

class PruebaFrmAdqRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;

  // The option is set before the window is opened, and the window is only activated if it exists;
  // a null result is returned unchanged, while callers dereference it without checking.
  static FrmAdqRep* Abrir() {
    OpcionActual = "AdqRepCot";
    AbrirVentana("AdqRepCot");
    FrmAdqRep* r = FrmAdqRep::Abierta();
    if (r) apoyo::MostrarActiva(r);
    return r;
  }

  // Request 6: 999.00 + 235.50 = 1,234.50.
  static void Lineas() {
    fixture_programacion::Suministro(10, "M10", "AMOXICILINA");
    fixture_programacion::Suministro(11, "M11", "PARACETAMOL");
    fixture_programacion::Suministro(13, "X13", "ALCOHOL", 4);
    // Costs are stored as text, "1.5" here and "1.50" on the next line, so an exact search finds
    // only this line and a prefix search finds both: 666 × 1.5 = 999.00 and 157 × 1.50 = 235.50.
    InsertarFila("TblCotizacion", {{"CotId", 6}, {"SelId", 10}, {"CotCan", 666}, {"CotCos", "1.5"}});
    InsertarFila("TblCotizacion", {{"CotId", 6}, {"SelId", 11}, {"CotCan", 157}, {"CotCos", "1.50"}});
    // A zero cost still gives a listed line (X13) that adds 0.00 to the total.
    InsertarFila("TblCotizacion", {{"CotId", 6}, {"SelId", 13}, {"CotCan", 1}, {"CotCos", "0"}});
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasProgramacion();
    // OtrLisAdq is registered after the program's windows, with ListaFalsa, so "&Nuevo" gets
    // request 6 handed over.
    RegistrarVentana("OtrLisAdq", [] { return new ListaFalsa; });
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    // The menu answers are switched on and emptied, so each test queues only its own choices.
    menus::Activar();
    menus::Limpiar();
    clasePasada.clear();
  }
  void cleanup() {
    // Deleting a null pointer does nothing, so this holds whether or not the test already closed
    // the report.
    delete FrmAdqRep::Abierta();
    menus::Desactivar();
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  void desdeLaLista() {
    QVERIFY(AbrirBaseLocal());
    Lineas();
    CerrarConexion();
    FrmAdqRep* r = Abrir();
    QCOMPARE(r->windowTitle(), QString("Adquisición > Reportes > Solicitud de Cotización"));
    QTest::mouseClick(r->CmdNuevo, Qt::LeftButton);
    QStringList valores;
    for (int f = 0; f < r->VfxCab->Rows(); ++f) valores << r->VfxCab->TextMatrix(f, 1);
    // The header values come back in the order they were handed over; the last row shows "0"
    // although the class passed is empty.
    QCOMPARE(valores, (QStringList{"S", "", "04/03/2026", "Trimestral", "Lista (CPT)", "3/40", "0"}));
    QCOMPARE(apoyo::ColumnaGrilla(*r->VfxRep, 0), (QStringList{"M10", "M11", "X13"}));
    // Row 1 is the AMOXICILINA line: from column 4 on, its quantity 666, cost 1.5 and subtotal
    // 999.00.
    QCOMPARE(apoyo::FilaGrilla(*r->VfxRep, 1).mid(4), (QStringList{"666", "1.5", "999.00"}));
    QCOMPARE(r->TxtTot->text(), QString("1,234.50"));
    QCOMPARE(r->CboCol->currentText(), QString("Suministro"));
    const auto cortados = apoyo::TextosCortados(r);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmAdqRep"), cortados)));
    // The first cancel only locks the window (VentanaBloqueada); the second closes it, and QTRY
    // waits because the close does not complete at once.
    QTest::mouseClick(r->CmdCancelar, Qt::LeftButton);
    QVERIFY(r->VentanaBloqueada);
    QTest::mouseClick(r->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!FrmAdqRep::Abierta());
    QVERIFY(!principal_.llamadas.isEmpty());
  }

  // The stored cost text exactly ("1.5") or by beginning ("1.5" and "1.50").
  void busquedaCosto_data() {
    QTest::addColumn<bool>("prefijo");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("total");
    QTest::newRow("exacto") << false << QStringList{"M10"} << "999.00";
    QTest::newRow("prefijo") << true << QStringList{"M10", "M11"} << "1,234.50";
  }
  // The total is recomputed from the lines left after the search: the exact search keeps only M10
  // (999.00), the prefix search keeps M10 and M11 (1,234.50), and X13 with cost "0" never matches.
  void busquedaCosto() {
    QFETCH(bool, prefijo);
    QFETCH(QStringList, codigos);
    QFETCH(QString, total);
    QVERIFY(AbrirBaseLocal());
    Lineas();
    CerrarConexion();
    FrmAdqRep* r = Abrir();
    QTest::mouseClick(r->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(r->CboCol, "Costo Unitario");
    r->ChkBus->setChecked(prefijo);
    r->TxtBus->setText("1.5");
    QTest::mouseClick(r->CmdBuscar, Qt::LeftButton);
    QCOMPARE(apoyo::ColumnaGrilla(*r->VfxRep, 0), codigos);
    QCOMPARE(r->TxtTot->text(), total);
  }

  void sinLineas() {
    FrmAdqRep* r = Abrir();
    // The answer is queued before loading, because a request with no lines shows a message that
    // must be accepted.
    respuestas::Aceptar();
    r->CargarCotizaciones(8, "V", "", "01/01/2026", "Emergencia", "Lista Selección", "0/0", "");
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros solicitados."}));
    QCOMPARE(r->TxtTot->text(), QString("0.00"));
  }

  // Both prints read back; the class "0" prints the list alone, another
  // class after it; only the purchase request has the total (G15).
  void imprimir_data() {
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<int>("filaDatos");
    QTest::newRow("cotizacion") << "MnuSolCot"
                                << "" << 15;
    QTest::newRow("compra") << "MnuSolCom"
                            << "ANTIBIOTICOS" << 13;
  }
  void imprimir() {
    QFETCH(QString, elemento);
    QFETCH(QString, clase);
    QFETCH(int, filaDatos);
    // Set before "&Nuevo" so that ListaFalsa hands this class to CargarCotizaciones.
    clasePasada = clase;
    prueba::PrepararEstablecimiento();
    Lineas();
    CerrarConexion();
    FrmAdqRep* r = Abrir();
    QTest::mouseClick(r->CmdNuevo, Qt::LeftButton);
    // Closing the menu prints nothing.
    menus::Descartar();
    r->CmdImprimir->click();
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    menus::Elegir(elemento);
    r->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    const bool compra = elemento == "MnuSolCom";
    const int c2 = compra ? 5 : 8;
    // The two templates place the same fields differently: the request number is in row 3 at
    // column 7 or 12, and the establishment, date and list are at column 5 or 8.
    QCOMPARE(libro.Celda(3, compra ? 7 : 12), QString("6"));
    QCOMPARE(libro.Celda(6, c2), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(7, c2), QString("04/03/2026"));
    QCOMPARE(libro.Celda(8, 2), QString("S"));
    QCOMPARE(libro.Celda(9, 2), QString("Trimestral"));
    QCOMPARE(libro.Celda(9, c2), compra ? QString("Lista (CPT), ANTIBIOTICOS") : QString("Lista (CPT)"));
    // Numbers read back from the workbook lose their display format, so 999.00 comes back as
    // "999".
    QCOMPARE(libro.Fila(filaDatos, 7), (QStringList{"M10", "AMOXICILINA", "TABLETA", "500 MG", "666", "1.5", "999"}));
    QCOMPARE(libro.Celda(filaDatos + 2, 1), QString("X13"));
    if (compra) {
      // The purchase lines fill rows 13 to 15, so the total sits in the next row, 16; the
      // quotation lines fill 15 to 17 and its signature moves to row 21.
      QCOMPARE(libro.Celda(15 + 1, 7), QString("1234.5"));
      QCOMPARE(libro.Celda(19 + 1, 2), QString("Ana Rojas Vaca"));
    } else {
      QCOMPARE(libro.Celda(20 + 1, 2), QString("Ana Rojas Vaca"));
    }
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdqRep);
#include "tst_frm_adq_rep.moc"
