// The service selection dialog as the service pick list opens it: the
// document window has set the financing source and programme, and the
// dialog opens ready, with both panes filled for them (at most 50 rows,
// the count of all). A service added here joins the selection without its
// related medicines and supplies and without touching the workflow stage;
// one removed leaves it; "&Aceptar" shows the saved look, says so and
// closes; "&Cancelar" closes at once, keeping what was written.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "seleccion/FrmOtrSelPre.h"
#include "ApoyoSeleccionPre.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::FilaBase;
using apoyo::ValorBase;
using apoyo_pre::ClicFila;
using apoyo_pre::FilaCon;

namespace {

void Seleccionado(int id, const QString& codigo, int fuente, int programa, int activo) {
  InsertarFila("TblPrestacion", {{"PreId", id},
                                 {"PreCod", codigo},
                                 {"PreNom", codigo},
                                 {"FinId", fuente},
                                 {"PrgId", programa},
                                 {"PreCla", 0},
                                 {"PreAct", activo}});
}

int FilasEtapa() { return ValorBase("SELECT COUNT(*) FROM TblRestriccion WHERE RstCod = 3").toInt(); }

}  // namespace

class PruebaFrmOtrSelPre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  std::unique_ptr<FrmOtrSelPre> dialogo_;

  // The dialog as the pick list shows it, for the source and programme.
  FrmOtrSelPre* Abrir(int fuente, int programa) {
    IdFinanciamiento = fuente;
    IdPrograma = programa;
    dialogo_ = std::make_unique<FrmOtrSelPre>();
    apoyo::MostrarActiva(dialogo_.get());
    return dialogo_.get();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    NivelRestriccion = 2;
    FinanciamientoS = QStringLiteral("Ley Nº 475");
    FinanciamientoP = QStringLiteral("PROGRAMAS");
    apoyo_pre::Catalogos();
    QVERIFY(AbrirBaseLocal());
    Seleccionado(1, QStringLiteral("L010"), 1, 0, 1);
    Seleccionado(2, QStringLiteral("P005"), 2, apoyo_pre::kSsr, 1);
    Seleccionado(3, QStringLiteral("P900"), 2, apoyo_pre::kTb, 1);
    Seleccionado(4, QStringLiteral("I001"), 1, 0, 0);
    CerrarConexion();
  }
  void cleanup() {
    dialogo_.reset();
    NivelRestriccion = 0;
    IdFinanciamiento = 0;
    IdPrograma = 0;
    entorno_.Terminar();
  }

  // Opened for each source: caption and banner, the panes of that source
  // and programme, the count, ready for entry with the focus in the first
  // name box; every text fits.
  void abre_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QStringList>("catalogo");
    QTest::addColumn<QStringList>("seleccion");
    QTest::newRow("fuente S") << 1 << 0 << "Seleccionar > Servicios Ley Nº 475"
                              << "\\Imagenes\\OtrSelPrePrsL475.jpg"
                              << QStringList{"I002", "L002", "L003", "L001", "L010", "I001"} << QStringList{"L010"};
    QTest::newRow("fuente P") << 2 << apoyo_pre::kSsr << "Seleccionar > Servicios PROGRAMAS"
                              << "\\Imagenes\\OtrSelPrePrp.jpg" << QStringList{"P005", "L001"} << QStringList{"P005"};
  }
  void abre() {
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    QFETCH(QStringList, catalogo);
    QFETCH(QStringList, seleccion);
    FrmOtrSelPre* d = Abrir(fuente, programa);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(d->windowTitle(), titulo);
    QCOMPARE(d->BannerVentana, banner);
    QCOMPARE(ColumnaGrilla(*d->VfxPre, 0), catalogo);
    QCOMPARE(ColumnaGrilla(*d->VfxSel, 1), seleccion);
    QCOMPARE(d->TxtNro->text(), QString::number(seleccion.size()));
    QVERIFY(!d->TxtNro->isEnabled());
    QCOMPARE(d->VfxPre->ColWidth(1), 2870);
    QCOMPARE(d->VfxSel->ColWidth(3), 1000);
    QCOMPARE(d->ChkBus->text(), QString("Búsqueda Automática"));
    QCOMPARE(d->CboSel->currentText(), QString("Servicio"));
    QCOMPARE(ColorFondo(d->TxtSe2), colores::Blanco);
    QVERIFY(d->CboPre->isEnabled());
    QVERIFY(d->CmdAceptar->isEnabled());
    QVERIFY(!d->CmdAgregar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtPr1));
    QVERIFY(!ConexionActiva.isOpen());
    QCOMPARE(IdFinanciamiento, fuente);
    QCOMPARE(IdPrograma, programa);
    const auto cortados = apoyo::TextosCortados(d);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmOtrSelPre"), cortados)));
  }

  // At most 50 rows in each pane when it opens, the count of all of them;
  // a search lists every match.
  void limiteAlAbrir() {
    QVERIFY(AbrirBaseLocal());
    for (int i = 1; i <= 120; ++i) {
      const QString codigo = QStringLiteral("Z%1").arg(i, 3, 10, QLatin1Char('0'));
      apoyo_pre::Servicio(codigo, QStringLiteral("ZONA %1").arg(codigo), 1, 0, 1, 1, 1);
      Seleccionado(10 + i, codigo, 1, 0, 1);
    }
    CerrarConexion();
    FrmOtrSelPre* d = Abrir(1, 0);
    QCOMPARE(d->VfxPre->Rows() - 1, 50);
    QCOMPARE(d->VfxSel->Rows() - 1, 50);
    QCOMPARE(d->TxtNro->text(), QString("121"));
    apoyo::Teclear(d->TxtSe1, QStringLiteral("zona"));
    QTest::keyClick(d->TxtSe1, Qt::Key_Return);
    QCOMPARE(d->VfxSel->Rows() - 1, 120);
  }

  // A service added at stage 2: under its next key for the source and
  // programme, without related supplies, without a stage, without a box;
  // the duplicate; a removal; the same code of source S next to it.
  void agregarYQuitar() {
    FrmOtrSelPre* d = Abrir(2, apoyo_pre::kSsr);
    // Another window's popup changes the shared programme meanwhile.
    CodigoMenu = apoyo_pre::kTb;
    ClicFila(d->VfxPre, FilaCon(*d->VfxPre, 0, QStringLiteral("L001")), 0);
    QVERIFY(d->CmdAgregar->isEnabled());
    QTest::mouseClick(d->CmdAgregar, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(FilaBase("SELECT PreId, FinId, PrgId, PreAct FROM TblPrestacion WHERE PreCod = 'L001'"),
             (QVariantList{5, 2, apoyo_pre::kSsr, 1}));
    QCOMPARE(ContarBase("TblSeleccion"), 2);
    QCOMPARE(FilasEtapa(), 0);
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(ColumnaGrilla(*d->VfxSel, 1), (QStringList{"P005", "L001"}));
    QCOMPARE(d->TxtNro->text(), QString("2"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtPr1));

    respuestas::Aceptar();
    ClicFila(d->VfxPre, FilaCon(*d->VfxPre, 0, QStringLiteral("P005")), 0);
    QTest::mouseClick(d->CmdAgregar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Este servicio ya fue seleccionado."});
    QCOMPARE(ContarBase("TblPrestacion"), 6);

    respuestas::Limpiar();
    respuestas::Si();
    ClicFila(d->VfxSel, FilaCon(*d->VfxSel, 1, QStringLiteral("P005")), 1);
    QVERIFY(d->CmdQuitar->isEnabled());
    QTest::mouseClick(d->CmdQuitar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"¿Desea quitar este servicio de la lista de selección?"});
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 2").toInt(), 0);
    QCOMPARE(ColumnaGrilla(*d->VfxSel, 1), QStringList{"L001"});
    QCOMPARE(d->TxtNro->text(), QString("1"));
    QCOMPARE(FilasEtapa(), 0);
    // Source S keeps its own row of L010, untouched.
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 1").toInt(), 1);
  }

  // "&Aceptar": the saved look, the message, the dialog closed, no stage.
  void aceptar() {
    FrmOtrSelPre* d = Abrir(1, 0);
    respuestas::Aceptar();
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"La selección se guardó correctamente."});
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    for (QWidget* campo : std::initializer_list<QWidget*>{d->CboPre, d->TxtPr1, d->CboSel, d->TxtSel, d->TxtNro}) {
      QVERIFY(!campo->isEnabled());
      QCOMPARE(ColorFondo(campo), colores::Cian);
    }
    QCOMPARE(d->VfxPre->BackColor(), colores::Cian);
    QVERIFY(!d->ChkBus->isEnabled());
    QVERIFY(!d->CmdAceptar->isEnabled());
    QCOMPARE(FilasEtapa(), 0);
  }

  // "&Cancelar" closes at once, asking nothing; the service added stays.
  void cancelar() {
    FrmOtrSelPre* d = Abrir(1, 0);
    ClicFila(d->VfxPre, FilaCon(*d->VfxPre, 0, QStringLiteral("I001")), 0);
    QTest::mouseClick(d->CmdAgregar, Qt::LeftButton);
    // The removed row comes back under its old key.
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 4").toInt(), 1);
    QCOMPARE(ContarBase("TblPrestacion"), 5);
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(ValorBase("SELECT PreAct FROM TblPrestacion WHERE PreId = 4").toInt(), 1);
  }

  // Enter presses only the focused button: on the check box it closes
  // nothing; on "&Aceptar" it saves and closes.
  void enter() {
    FrmOtrSelPre* d = Abrir(1, 0);
    d->ChkBus->setFocus();
    QTest::keyClick(d->ChkBus, Qt::Key_Return);
    QVERIFY(d->isVisible());
    QVERIFY(respuestas::Mostrados().isEmpty());
    d->CmdAceptar->setFocus();
    QCOMPARE(ColorFondo(d->CmdAceptar), colores::Amarillo);
    respuestas::Aceptar();
    QTest::keyClick(d->CmdAceptar, Qt::Key_Return);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"La selección se guardó correctamente."});
    QVERIFY(!d->isVisible());
  }

  // A source other than S and P: the design caption, no banner, empty
  // panes and count, and searches that read nothing.
  void otraFuente() {
    FrmOtrSelPre* d = Abrir(3, 0);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(d->windowTitle(), QString("Selección de Prestaciones"));
    QVERIFY(d->BannerVentana.isEmpty());
    QCOMPARE(d->VfxPre->Rows(), 1);
    QCOMPARE(d->VfxSel->Rows(), 1);
    QVERIFY(d->TxtNro->text().isEmpty());
    QTest::keyClick(d->TxtPr1, Qt::Key_Return);
    QTest::keyClick(d->TxtPr1, Qt::Key_Return);
    QCOMPARE(d->VfxPre->Rows(), 1);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrSelPre);
#include "tst_frm_otr_sel_pre.moc"
