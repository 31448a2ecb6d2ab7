// The quarterly order window as a person uses it: "&Nuevo" with the
// facility's stock levels, a quarter refused by the gate, the generation of
// the first quarter, the column toggles, "&Cancelar", and "&Aceptar" through
// the supervision gate (before 2014 none; the next quarter's supervision
// lets the save through; an existing one kept or deleted after the three
// questions; none: offered, declined or started) up to the save of the order
// with its programme orders and the stage 6 → 7. A failure at any write of
// the save leaves the database as it was.

#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoInformes.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudCpt.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "tst_cpt_fixture.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ContarBase;
using apoyo::ValorBase;
using namespace fixture_cpt;

namespace {

// Each text is compared word for word with what the queued answers recorded. A click of "&Aceptar"
// that reaches the save question records kGuardar once, so a declined save followed by an accepted
// one records it twice.
const QString kGuardar = "¿Desea guardar el (CPT) del primer trimestre?";
const QString kGuardado = "El (CPT) del primer trimestre se guardó correctamente.";
// The count of two matches the two new programme orders that VerificarGuardado expects, 41 and 42.
const QString kProgramas = "Tambien se guardaron los (CPTP) de 2 programas de salud.";
// This is the first box when the current year already holds a supervision for the quarter being
// saved; supervisionExistente checks it as Textos().first().
const QString kExiste =
    "Ya se encuentra registrada una SUPERVISIÓN AUTOMÁTICA para este trimestre.\r"
    "¿Desea conservarla y guardar el (CPT) directamente?";
// This box is shown when no supervision lets the save through; sinSupervisionOfreceYEspera expects
// it once per click that reaches it.
const QString kOfrecer =
    "Antes de guardar el (CPT) del primer trimestre es necesario iniciar el proceso de SUPERVISIÓN AUTOMÁTICA "
    "trimestral.\r¿Desea iniciar la supervisión automática?";

// Stands in for the supervision window in the gate's tests.
class SupervisionFalsa : public QWidget {};

// Stands in for the documents list: notes what it was handed and closes.
QStringList listasAbiertas;
// The window must set the shared globals before it builds the list, because the constructor reads
// them at that moment.
class ListaFalsa : public QDialog {
 public:
  ListaFalsa() {
    // The shared list outlives each test, so recetariosDeCelda clears it first. An entry reads,
    // for example, "ListaRecetariosPorSuministroMes 11 mes 3 fuente 1 programa 0 [B11] [BETA,
    // TABLETA, 500 MG]".
    listasAbiertas << QString("%1 %2 mes %3 fuente %4 programa %5 [%6] [%7]")
                          .arg(ListaReferencia)
                          .arg(IdRegistro)
                          .arg(MesParametro)
                          .arg(IdFinanciamiento)
                          .arg(IdPrograma)
                          .arg(TextosReporte[0], TextosReporte[1]);
    // A zero-delay timer rejects the dialog as soon as the event loop turns, so a modal run of it
    // ends without any input.
    QTimer::singleShot(0, this, &QDialog::reject);
  }
};

}  // namespace

using apoyo::Textos;

// init rebuilds the first quarter of 2026 at stage 6 before each slot, so no slot depends on
// another's writes.
class PruebaFrmDudCpt : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // QPointer turns null if the window deletes itself, so the delete in cleanup is harmless after a
  // close.
  QPointer<FrmDudCpt> ventana_;

  // The opened window is kept in ventana_ so that cleanup always deletes it.
  FrmDudCpt* Abrir() { return ventana_ = apoyo::AbrirInforme<FrmDudCpt>(QStringLiteral("DudCpt")); }

  // "&Nuevo", the first quarter, "&Generar".
  FrmDudCpt* Generado() {
    FrmDudCpt* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboTri, "primer trimestre");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    return v;
  }

  // VerificarGuardado is shared by every path that ends in a save, with the stage the save must
  // leave.
  static void VerificarGuardado(int etapa) {
    QCOMPARE(ContarBase("TblCPTs"), 1);
    QCOMPARE(PrimeraFila("SELECT CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId FROM TblCPTs"),
             (QVariantList{1, 1, "primer trimestre", "4.5", "1.5", 2}));
    // DELTA (no figure at all) is not stored.
    QCOMPARE(ValorBase("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblCPT ORDER BY rowid)").toString(),
             QString("10,11,14,12"));
    QCOMPARE(PrimeraFila("SELECT CPTSFPS, CPTCPMP, CPTMED, CPTCMP FROM TblCPT WHERE SelId = 10"),
             (QVariantList{30, 5, "4.6", 23}));
    // GAMA has stock but no consumption; its stored value is the text "00", so it is compared as a
    // string.
    QCOMPARE(ValorBase("SELECT CPTMED FROM TblCPT WHERE SelId = 12").toString(), QString("00"));
    QCOMPARE(ContarBase("TblCPPs"), 3);  // the stored 40 and the new 41, 42
    // Programme 6 has no March report line but still gets an order header.
    QCOMPARE(PrimeraFila("SELECT CPPId, PrgId, CPPNro, CPPTri, GesId FROM TblCPPs WHERE CPPId = 42"),
             (QVariantList{42, 6, 1, "primer trimestre", 2}));
    // PrimeraFila reads only the first row, which is ALFA under order 41, with 15 as its programme
    // stock.
    QCOMPARE(PrimeraFila("SELECT CPPId, SelId, CPPSFP, CPPCP2, CPPCPM, CPPMED, CPPCMP FROM TblCPP"),
             (QVariantList{41, 10, 15, 4, 5, "3.0", 23}));
    // The newest stage is the row with the highest RstId.
    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), etapa);
  }

  static QVariantList PrimeraFila(const QString& sql) { return apoyo::FilaBase(sql); }

 private slots:
  // The fixture is written and the connection closed before each slot, so the window under test
  // opens the database itself.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    QVERIFY(AbrirBaseLocal());
    TrimestreUno();
    EtapaSeis();
    CerrarConexion();
  }
  void cleanup() {
    delete ventana_;
    // The fake supervision window is opened only by some slots; deleting a null pointer is
    // harmless.
    delete VentanaAbierta("DudSup");
    OlvidarVentanas();
    entorno_.Terminar();
  }

  void nuevoYGeneracion() {
    FrmDudCpt* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("ZUZU > Consolidado de Pedido Trimestral (CPT)"));
    // Before "&Nuevo", neither generating nor saving is possible.
    QVERIFY(!v->CmdGenerar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->CboTri->count(), 4);
    QCOMPARE(v->CboTri->currentIndex(), -1);
    // The limits come from TblAdministrativos, where the fixture set them to 4.5 and 1.5.
    QCOMPARE(v->TxtMax->text(), QString("4.5"));
    QCOMPARE(v->TxtMin->text(), QString("1.5"));
    QVERIFY(!v->CmdNuevo->isEnabled());

    // No quarter, then a quarter that is not due.
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    apoyo::Elegir(v->CboTri, "segundo trimestre");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(Textos(), (QStringList{"Seleccione el trimestre a reportar.",
                                    "El (CPT) que corresponde generar es el (CPT) del primer trimestre."}));
    // A refused quarter is cleared and marked yellow, and the grid keeps only its title row.
    QCOMPARE(v->CboTri->currentIndex(), -1);
    QCOMPARE(ColorFondo(v->CboTri), colores::Amarillo);
    QCOMPARE(v->VfxCpt->Rows(), 1);

    apoyo::Elegir(v->CboTri, "primer trimestre");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    // The six rows are the title and the five supplies, DELTA included, although the save leaves
    // DELTA out.
    QCOMPARE(v->VfxCpt->Rows(), 6);
    QCOMPARE(v->VfxCpt->TextMatrix(1, 26), QString("46"));
    QCOMPARE(v->VfxCpt->ColorFondoCelda(1, 2), colores::AmarilloClaro);
    QCOMPARE(v->VfxPrg->Rows(), 3);
    QCOMPARE(v->VfxCpp->Rows(), 2);
    QVERIFY(!v->CboTri->isEnabled());
    QVERIFY(!v->CmdGenerar->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->Mes(2), 2);

    // Unticking S hides its seven columns; ticking Nom shows the name wider.
    QTest::mouseClick(v->ChkSum, Qt::LeftButton);
    // The seven widths are checked one by one, so a column added to or dropped from the group
    // fails here.
    for (int c : {5, 9, 10, 11, 12, 23, 27}) QCOMPARE(v->VfxCpt->ColWidth(c), 0);
    QTest::mouseClick(v->ChkSum, Qt::LeftButton);
    QCOMPARE(v->VfxCpt->ColWidth(27), 800);
    QTest::mouseClick(v->ChkNom, Qt::LeftButton);
    QTest::mouseClick(v->ChkNom, Qt::LeftButton);
    // Ticking the name toggle twice restores the name column to 2300.
    QCOMPARE(v->VfxCpt->ColWidth(2), 2300);
    // Column 29 is set by both toggles, to 1000 after the name toggle and to 800 after the V
    // toggle, so the last toggle clicked decides its width.
    QCOMPARE(v->VfxCpt->ColWidth(29), 1000);
    QTest::mouseClick(v->ChkVen, Qt::LeftButton);
    QTest::mouseClick(v->ChkVen, Qt::LeftButton);
    QCOMPARE(v->VfxCpt->ColWidth(29), 800);

    // "&Cancelar" after a generation only clears; a second one closes.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    // After a generation, "&Cancelar" clears the grid back to its title row and enables "&Nuevo"
    // while the window stays open.
    QCOMPARE(v->VfxCpt->Rows(), 1);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->isVisible());
  }

  // A monthly consumption above 0 opens its documents; a 0, another column
  // or a grid without data opens nothing.
  void recetariosDeCelda() {
    listasAbiertas.clear();
    // The fake list is registered under the documents list's key, so opening a list runs
    // ListaFalsa.
    RegistrarVentana("OtrLisDoc", [] { return new ListaFalsa; });
    FrmDudCpt* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Before any generation the grid has no data row, so the call records nothing.
    v->MostrarRecetariosCelda(14);
    QVERIFY(listasAbiertas.isEmpty());
    apoyo::Elegir(v->CboTri, "primer trimestre");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    v->VfxCpt->SetRow(1);  // ALFA: P 0, 4, 5
    // Of the six columns tried on ALFA, only one opens a list: the month-2 consumption of source
    // 2.
    for (int columna : {13, 14, 5, 12, 22, 27}) v->MostrarRecetariosCelda(columna);
    v->VfxCpt->SetRow(2);  // BETA: S 0, 0, 3
    // BETA's month-3 consumption of 3 opens its list with source 1.
    v->MostrarRecetariosCelda(11);
    QCOMPARE(
        listasAbiertas,
        (QStringList{"ListaRecetariosPorSuministroMes 10 mes 2 fuente 2 programa 0 [A10] [ALFA, TABLETA, 500 MG]",
                     "ListaRecetariosPorSuministroMes 11 mes 3 fuente 1 programa 0 [B11] [BETA, TABLETA, 500 MG]"}));
  }

  void aceptarSinGenerar() {
    FrmDudCpt* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboTri, "primer trimestre");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"Falta generar la información."});
    // The refusal happens before anything is written.
    QCOMPARE(ContarBase("TblCPTs"), 0);
  }

  void antesDe2014SinSupervision() {
    // Both the global and the stored year move to 2013, so the first box is the save question
    // itself.
    GestionActual = 2013;
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblGestion SET GesNro = 2013 WHERE GesId = 2");
    CerrarConexion();
    FrmDudCpt* v = Generado();
    // The queued answers are "Sí" to the save question and "Aceptar" to the two messages that
    // follow.
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar el (CPT) del primer trimestre?", kGuardado, kProgramas}));
    QCOMPARE(PrimeraFila("SELECT CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId FROM TblCPTs"),
             (QVariantList{1, 1, "primer trimestre", "4.5", "1.5", 2}));
    // Even without a supervision, the stage still advances from 6 to 7.
    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 7);
  }

  void guardadoCompleto() {
    QVERIFY(AbrirBaseLocal());
    Supervision(1, 2, 2);  // the next quarter's supervision lets the save through
    CerrarConexion();
    FrmDudCpt* v = Generado();
    // "No" to the save question leaves the order as it was.
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ContarBase("TblCPTs"), 0);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    // kGuardar appears twice, once for each click of "&Aceptar".
    QCOMPARE(Textos(), (QStringList{kGuardar, kGuardar, kGuardado, kProgramas}));
    VerificarGuardado(7);
    QCOMPARE(NivelRestriccion, 7);
    QCOMPARE(v->IdCpt, 1LL);
    QCOMPARE(v->VfxCpt->BackColorSel(), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtMax), colores::Cian);
    // The cell marked light yellow by the generation returns to colour 0 once the order is saved.
    QCOMPARE(v->VfxCpt->ColorFondoCelda(1, 2), ColorVb(0));
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    // F5 opens the viewer, which lands later.
    respuestas::Aceptar();
    v->CmdNuevo->setFocus();
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    // Five is the four boxes above plus the one that F5 brings up.
    QCOMPARE(respuestas::Mostrados().size(), 5);
  }

  // The three questions about an existing supervision, as answered.
  void supervisionExistente_data() {
    QTest::addColumn<QList<bool>>("respuestasPreguntas");
    QTest::addColumn<bool>("eliminada");
    QTest::newRow("conservar") << QList<bool>{true} << false;
    QTest::newRow("no, no") << QList<bool>{false, false} << false;
    QTest::newRow("no, sí, no") << QList<bool>{false, true, false} << false;
    // Only a "Sí" to both the second and the third question deletes the supervision.
    QTest::newRow("no, sí, sí") << QList<bool>{false, true, true} << true;
  }
  void supervisionExistente() {
    QFETCH(QList<bool>, respuestasPreguntas);
    QFETCH(bool, eliminada);
    RegistrarVentana("DudSup", [] { return new SupervisionFalsa; });
    QVERIFY(AbrirBaseLocal());
    // The supervision is in quarter 1 of GesId 2, the current year, so it counts as the existing
    // one.
    Supervision(3, 1, 2);
    Supervision(4, 1, 1);  // the year before's does not count
    CerrarConexion();
    FrmDudCpt* v = Generado();
    // The answers to the three questions are queued first, followed by those of the save or of the
    // deletion message.
    for (bool r : respuestasPreguntas) r ? respuestas::Si() : respuestas::No();
    if (eliminada) {
      respuestas::Aceptar();
    } else {
      respuestas::Si();
      respuestas::Aceptar();
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos().first(), kExiste);
    if (!eliminada) {
      VerificarGuardado(7);
      QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblSupervision WHERE SupId = 3").toInt(), 1);
      // When the supervision is kept, its window never opens.
      QVERIFY(!VentanaAbierta("DudSup"));
      return;
    }
    QCOMPARE(Textos().last(), QString("La supervisión se eliminó correctamente."));
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblSupervisiones WHERE SupId = 3").toInt(), 0);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblSupervision WHERE SupId = 3").toInt(), 0);
    // Only the previous year's supervision remains.
    QCOMPARE(ContarBase("TblSupervisiones"), 1);
    QCOMPARE(ContarBase("TblCPTs"), 0);
    // After the deletion the current option becomes the supervision, its window opens and the
    // order waits for it.
    QCOMPARE(OpcionActual, QString("DudSup"));
    QVERIFY(VentanaAbierta("DudSup"));
    QVERIFY(v->EsperandoSupervision());
  }

  void sinSupervisionOfreceYEspera() {
    RegistrarVentana("DudSup", [] { return new SupervisionFalsa; });
    FrmDudCpt* v = Generado();
    // Declined at the first and at the second question.
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    // "Sí" to the offer and "No" to the duration question decline at the second step.
    respuestas::Si();
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos().mid(0, 3), (QStringList{kOfrecer, kOfrecer,
                                              "El proceso de SUPERVISIÓN AUTOMÁTICA trimestral puede durar entre 20 y "
                                              "30 minutos.\r¿Desea iniciar la supervisión automática ahora?"}));
    QVERIFY(!VentanaAbierta("DudSup"));
    // Started: the order waits, locked.
    respuestas::Si();
    respuestas::Si();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QWidget* supervision = VentanaAbierta("DudSup");
    QVERIFY(supervision);
    QVERIFY(v->EsperandoSupervision());
    QVERIFY(!v->CmdCancelar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    // While the order is waiting, neither "&Cancelar" nor close ends it, and the generated grid
    // stays.
    v->Cancelar();
    v->close();
    QVERIFY(v->isVisible());
    QCOMPARE(v->VfxCpt->Rows(), 6);
    // The supervision saved: its call-back saves the order.
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    // GuardarReportesCPT is called directly, as the supervision would call it when it saves; it
    // asks the save question and shows both messages.
    v->GuardarReportesCPT();
    VerificarGuardado(7);
    // Deleting the supervision window ends the wait: "&Cancelar" comes back, and "&Aceptar" stays
    // off because the order is saved.
    delete supervision;
    QVERIFY(!v->EsperandoSupervision());
    QVERIFY(v->CmdCancelar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
  }

  void llamadaSinPedidoGenerado() {
    FrmDudCpt* v = Abrir();
    respuestas::Aceptar();
    // A call with nothing generated shows one box and writes nothing.
    v->GuardarReportesCPT();
    QCOMPARE(Textos(), QStringList{"No hay un (CPT) generado para guardar."});
    QCOMPARE(ContarBase("TblCPTs"), 0);
  }

  // A failure at each write of the save: nothing of it remains.
  void fallaEnCadaEscritura_data() {
    QTest::addColumn<QString>("disparador");
    // Each trigger aborts one write of the save, so every row of the table checks a different
    // point of failure.
    QTest::newRow("cabecera") << "CREATE TRIGGER f BEFORE INSERT ON TblCPTs BEGIN SELECT RAISE(ABORT, 'x'); END";
    // The lines are written 10, 11, 14, 12, so the failure at 14 comes after two lines are
    // written, and those must be undone too.
    QTest::newRow("líneas") << "CREATE TRIGGER f BEFORE INSERT ON TblCPT WHEN NEW.SelId = 14 "
                               "BEGIN SELECT RAISE(ABORT, 'x'); END";
    // Order 42 fails after order 41 is written, and 41 must disappear with it.
    QTest::newRow("programas") << "CREATE TRIGGER f BEFORE INSERT ON TblCPPs WHEN NEW.CPPId = 42 "
                                  "BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("líneas de programa")
        << "CREATE TRIGGER f BEFORE INSERT ON TblCPP BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("etapa") << "CREATE TRIGGER f BEFORE INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("último uso") << "CREATE TRIGGER f BEFORE UPDATE ON TblAdministrativos "
                                   "BEGIN SELECT RAISE(ABORT, 'x'); END";
  }
  void fallaEnCadaEscritura() {
    QFETCH(QString, disparador);
    QVERIFY(AbrirBaseLocal());
    // A second-quarter supervision is added so the gate lets the save through to the writes.
    Supervision(1, 2, 2);
    EjecutarSql(disparador);
    CerrarConexion();
    FrmDudCpt* v = Generado();
    respuestas::Si();
    respuestas::Aceptar();  // the error box
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ContarBase("TblCPTs"), 0);
    QCOMPARE(ContarBase("TblCPT"), 0);
    // Only the stored order 40 remains.
    QCOMPARE(ContarBase("TblCPPs"), 1);
    QCOMPARE(ContarBase("TblCPP"), 0);
    // The stage stays at 6 both in the database and in the global.
    QCOMPARE(ValorBase("SELECT MAX(RstCod) FROM TblRestriccion").toInt(), 6);
    QCOMPARE(NivelRestriccion, 6);
    // Still generated: the order may be saved again.
    QVERIFY(v->PedidoGenerado());
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudCpt);
#include "tst_frm_dud_cpt.moc"
