// The automatic supervision as the responsible of the pharmacy answers it:
// opened by the order's gate, a pending national update refused (message
// A), a user whose data are incomplete (message D), the confirmation of the
// responsible (messages B and C) and the password given wrong then right;
// the questions of the quarter with their count items, every answer editor
// and the count box, the keys that choose a list answer; the save with its
// answers and 63 indicators, after which the order is saved through the
// call-back with stage 6 → 7. Also the questions' period rule and lookups,
// the count's difference codes, and a failure at each write of the
// supervision's save. And a whole year of quarters answered on the
// questions of the national supervision file that the update-file tool
// writes.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoClaves.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudCpt.h"
#include "informes/FrmDudSup.h"
#include "informes/PreguntasSupervision.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "shell/FrmOtrLog.h"
#include "tst_cpt_fixture.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ContarBase;
using apoyo::ValorBase;
using namespace fixture_cpt;
namespace cs = columnas_sup;

namespace {

void Pregunta(const QString& codigo, int orden, const QString& texto, int tipo, int periodo, int instrumento = 1) {
  InsertarFila("TblPreguntas", {{"PtaCod", codigo},
                                {"PtaTip", 1},
                                {"PtaOrd", orden},
                                {"PtaNom", texto},
                                {"InsId", instrumento},
                                {"RtaTip", tipo},
                                {"PtaPer", periodo}});
}

// The responsible: user 1 with dispenser 3 and its department, post and profession.
void Responsable(const QString& documento) {
  InsertarFila("TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
  InsertarFila("TblCargos", {{"CarId", 2}, {"CarNom", "JEFE"}});
  InsertarFila("TblProfesiones", {{"PrfId", 4}, {"PrfNom", "FARMACEUTICA"}});
  InsertarFila("TblDispensadores", {{"DsrId", 3},
                                    {"DsrNom", "ANA"},
                                    {"DsrApe", "ROJAS"},
                                    {"DsrApm", "PAZ"},
                                    {"DsrIde", documento},
                                    {"DepCod", "LP"},
                                    {"DsrCel", "777"},
                                    {"DsrCor", "ana@x.bo"},
                                    {"PrfId", 4},
                                    {"CarId", 2},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
  InsertarFila("TblUsuarios", {{"UsuId", 1},
                               {"UsuNom", "ANA"},
                               {"UsuPsw", apoyo::HashClave("CLAVE1")},
                               {"UsuBus", 1},
                               {"UsuRel", 0},
                               {"UsuDsr", 0},
                               {"DsrId", 3},
                               {"UsuVto", 1},
                               {"UsuDis", 1},
                               {"UsuSdo", 1},
                               {"UsuCos", 1},
                               {"UsuAct", 1}});
}

// Count questions first whatever their order; period 2 and instrument 2 are
// not asked in the first quarter.
void Preguntas() {
  Pregunta("C01", 9, "A10", 3, 0);
  Pregunta("C02", 8, "XX99", 3, 0);
  Pregunta("P01", 1, "¿Cuántos recetarios anulados?", 1, 1);
  Pregunta("P02", 2, "¿Tiene refrigerador?", 5, 1);
  Pregunta("P03", 3, "Pregunta del segundo periodo", 1, 2);
  Pregunta("P04", 4, "Otro instrumento", 1, 1, 2);
  InsertarFila("TblRespuestas", {{"RtaId", 51}, {"RtaTip", 5}, {"RtaOpc", "SI"}});
  InsertarFila("TblRespuestas", {{"RtaId", 52}, {"RtaTip", 5}, {"RtaOpc", "NO"}});
  // ALFA's ledger balance: 9.
  InsertarFila("TblMovimiento", {{"MovId", 1},
                                 {"MvsId", 1},
                                 {"SelId", 10},
                                 {"FinId", 1},
                                 {"MovEnt", 12},
                                 {"MovSal", 3},
                                 {"MovFch", "2026-01-05"}});
}

// Answers the password dialog when it shows: first `primera`, then `segunda`.
void ResponderClave(const QString& primera, const QString& segunda) {
  apoyo::Reintentar([=] {
    FrmOtrLog* dialogo = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<FrmOtrLog*>(w); d && d->isVisible()) dialogo = d;
    }
    if (!dialogo) return false;
    for (const QString& clave : {primera, segunda}) {
      if (clave.isEmpty()) {
        QTest::mouseClick(dialogo->CmdCancelar, Qt::LeftButton);
        return true;
      }
      dialogo->TxtCon->setText(clave);
      if (clave != "CLAVE1") respuestas::Aceptar();  // "La contraseña no es correcta."
      QTest::mouseClick(dialogo->CmdAceptar, Qt::LeftButton);
      if (clave == "CLAVE1") return true;
    }
    return true;
  });
}

}  // namespace

using apoyo::Textos;

class PruebaFrmDudSup : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // The order of the quarter generated and its gate passed: the
  // supervision window open.
  FrmDudSup* AbrirDesdePedido(const QString& trimestre = "primer trimestre") {
    OpcionActual = "DudCpt";
    auto* pedido = qobject_cast<FrmDudCpt*>(AbrirVentana("DudCpt"));
    QTest::mouseClick(pedido->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(pedido->CboTri, trimestre);
    QTest::mouseClick(pedido->CmdGenerar, Qt::LeftButton);
    respuestas::Si();
    respuestas::Si();
    QTest::mouseClick(pedido->CmdAceptar, Qt::LeftButton);
    respuestas::Limpiar();
    return qobject_cast<FrmDudSup*>(VentanaAbierta("DudSup"));
  }

  static FrmDudCpt* Pedido() { return qobject_cast<FrmDudCpt*>(VentanaAbierta("DudCpt")); }

  // Confirms the responsible (B, C) and gives the password.
  static void Confirmar(FrmDudSup* s, const QString& primera = "MALA", const QString& segunda = "CLAVE1") {
    respuestas::Si();
    respuestas::Si();
    ResponderClave(primera, segunda);
    QTest::mouseClick(s->CmdNuevo, Qt::LeftButton);
  }

  static void Escribir(FrmDudSup* s, int fila, const QString& texto) {
    s->VfxSup->SetRow(fila);
    s->VfxSup->setFocus();
    QTest::keyClick(s->VfxSup, Qt::Key_Return);
    QVERIFY(s->TxtRes->isVisible());
    s->TxtRes->clear();
    QTest::keyClicks(s->TxtRes, texto);
    QTest::keyClick(s->TxtRes, Qt::Key_Return);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentana("DudCpt", [] { return new FrmDudCpt; });
    RegistrarVentana("DudSup", [] { return new FrmDudSup; });
    QVERIFY(AbrirBaseLocal());
    TrimestreUno();
    EtapaSeis();
    Preguntas();
    CerrarConexion();
    UsuarioActual = 1;
  }
  void cleanup() {
    delete VentanaAbierta("DudSup");
    if (FrmDudCpt* p = Pedido()) delete p;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  void supervisionCompletaYPedido() {
    QVERIFY(AbrirBaseLocal());
    Responsable("12345 LP");
    CerrarConexion();
    FrmDudSup* s = AbrirDesdePedido();
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QString("ZUZU > Supervisión Automática"));
    QVERIFY(!s->CmdAceptar->isEnabled());

    Confirmar(s);
    const QStringList textos = Textos();
    QVERIFY2(textos.size() == 3, qPrintable(apoyo::TextosMostrados()));
    QVERIFY(textos[0].startsWith("Para iniciar la supervisión automática es necesario validar"));
    QVERIFY(textos[0].contains("¿Es usted (ANA ROJAS PAZ), el reponsable de la FIM?"));
    QVERIFY(textos[1].contains("\r\rDocumento de Identidad: 12345 LP LP\r\rProfesión: FARMACEUTICA\r\rCargo: JEFE"));
    QCOMPARE(textos[2], QString("La contraseña no es correcta."));
    QCOMPARE(s->TxtPer->text(), QString("ANA ROJAS PAZ"));

    // Count questions first (by order: XX99 found nowhere, then ALFA), then period 1.
    QCOMPARE(apoyo::ColumnaGrilla(*s->VfxSup, cs::kCodigo), (QStringList{"C02", "C01", "P01", "P02"}));
    QCOMPARE(s->VfxSup->TextMatrix(1, cs::kPregunta), QString("Suministro"));
    QCOMPARE(s->VfxSup->TextMatrix(2, cs::kPregunta),
             QString("Registre el saldo físico de (A10) ALFA, TABLETA, 500 MG"));
    QCOMPARE(s->VfxSup->TextMatrix(2, cs::kSaldo), QString("9"));
    QCOMPARE(s->TxtNro->text(), QString("0/4"));
    QCOMPARE(s->VfxAut->Rows(), 64);
    QVERIFY(s->CmdAceptar->isEnabled());
    QVERIFY(!s->CmdNuevo->isEnabled());

    // Unanswered: refused.
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(s->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"No se puede guardar la supervisión sin antes responder todas las preguntas."});

    Escribir(s, 1, "0");   // count 0, balance 0
    Escribir(s, 2, "12");  // count 12 against 9: -25.00
    QCOMPARE(s->VfxSup->Row(), 3);
    Escribir(s, 3, "007");  // stored as 7
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRespuesta), QString("7"));
    QCOMPARE(s->TxtNro->text(), QString("3/4"));
    QCOMPARE(s->VfxSup->ColorFondoCelda(3, cs::kCodigo), ColorVb(0xC07000));
    // Escape keeps the earlier answer.
    s->VfxSup->SetRow(3);
    QTest::keyClick(s->VfxSup, Qt::Key_Return);
    QTest::keyClicks(s->TxtRes, "55");
    QTest::keyClick(s->TxtRes, Qt::Key_Escape);
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRespuesta), QString("7"));
    // The option editor: nothing chosen applies nothing; "NO" applies.
    s->VfxSup->SetRow(4);
    QTest::keyClick(s->VfxSup, Qt::Key_Return);
    QVERIFY(s->CboRes->isVisible());
    QCOMPARE(s->CboRes->count(), 2);
    QCOMPARE(s->CboRes->currentIndex(), -1);
    QTest::keyClick(s->CboRes, Qt::Key_Return);
    QCOMPARE(s->VfxSup->TextMatrix(4, cs::kRespuesta), QString());
    s->CboRes->setCurrentIndex(1);
    QTest::keyClick(s->CboRes, Qt::Key_Return);
    QCOMPARE(s->VfxSup->TextMatrix(4, cs::kRespuesta), QString("NO"));
    QCOMPARE(s->VfxSup->Row(), 4);  // the last row stays current
    QCOMPARE(s->TxtNro->text(), QString("4/4"));
    QCOMPARE(s->ContarPreguntasRespondidas(), 4);

    // The save, then the order's save through the call-back.
    respuestas::Limpiar();
    respuestas::Si();       // ¿Desea guardar la supervisión automática?
    respuestas::Aceptar();  // saved
    respuestas::Si();       // ¿Desea guardar el (CPT) del primer trimestre?
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(s->CmdAceptar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!VentanaAbierta("DudSup"));
    QCOMPARE(Textos().mid(0, 3), (QStringList{"¿Desea guardar la supervisión automática?",
                                              "La supervisión automática se guardó correctamente.",
                                              "¿Desea guardar el (CPT) del primer trimestre?"}));
    QCOMPARE(apoyo::FilaBase("SELECT SupId, SupNro, SupTri, DsrId, GesId FROM TblSupervisiones"),
             (QVariantList{1, 1, "primer trimestre", 3, 2}));
    QCOMPARE(ContarBase("TblSupervision"), 4 + 63);
    QCOMPARE(ValorBase("SELECT group_concat(PtaCod || ':' || RtaId || ':' || RtaSup, ' ') FROM "
                       "(SELECT * FROM TblSupervision ORDER BY rowid LIMIT 4)")
                 .toString(),
             QString("C02:3001:0.00 C01:3001:-25.00 P01:1001:7 P02:52:0"));
    QCOMPARE(ValorBase("SELECT PtaCod FROM TblSupervision ORDER BY rowid DESC LIMIT 1").toString(), QString("T004"));
    QCOMPARE(ContarBase("TblCPTs"), 1);
    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 7);
    QCOMPARE(OpcionActual, QString("DudCpt"));
    QVERIFY(!Pedido()->EsperandoSupervision());
  }

  // The four quarters of a year on the questions of the national file, as
  // the supervision window shows them: every question answered through its
  // own editor, the supervision saved and the quarter's order saved after
  // it.
  void anioConPreguntasDelArchivoNacional() {
    QVERIFY(AbrirBaseLocal());
    Responsable("12345 LP");
    EjecutarSql("DELETE FROM TblPreguntas");
    EjecutarSql("DELETE FROM TblRespuestas");
    const apoyo::OpcionesAct op = apoyo::OpcionesJuegoAct("AdmActSup", QDate(2026, 1, 2));
    for (const char* tabla : {"TblPreguntas", "TblRespuestas"}) apoyo::InsertarFilasGeneradas(op, tabla);
    // The last month of each later quarter has its saved report.
    for (int mes : {6, 9, 12}) {
      Imm(100 + mes, mes, 2);
      LineaImm(100 + mes, 10, {20, 0, 2, 0, 0});
    }
    CerrarConexion();

    const QStringList trimestres{"primer trimestre", "segundo trimestre", "tercer trimestre", "cuarto trimestre"};
    for (int t = 1; t <= 4; ++t) {
      FrmDudSup* s = AbrirDesdePedido(trimestres.at(t - 1));
      QVERIFY2(s, qPrintable(trimestres.at(t - 1)));
      Confirmar(s, "CLAVE1", "");
      const int preguntas = s->VfxSup->Rows() - 1;
      QVERIFY(preguntas > 0);
      for (int fila = 1; fila <= preguntas; ++fila) {
        const int tipo = s->VfxSup->TextMatrix(fila, cs::kTipo).toInt();
        if (tipo == 1 || tipo == 3) {
          Escribir(s, fila, "5");
        } else {
          s->VfxSup->SetRow(fila);
          s->VfxSup->setFocus();
          QTest::keyClick(s->VfxSup, Qt::Key_Return);
          QVERIFY2(s->CboRes->isVisible(), qPrintable(s->VfxSup->TextMatrix(fila, cs::kPregunta)));
          QVERIFY(s->CboRes->count() > 0);
          s->CboRes->setCurrentIndex(s->CboRes->count() - 1);
          QTest::keyClick(s->CboRes, Qt::Key_Return);
        }
        QVERIFY2(!s->VfxSup->TextMatrix(fila, cs::kRespuesta).isEmpty(),
                 qPrintable(s->VfxSup->TextMatrix(fila, cs::kPregunta)));
      }
      QCOMPARE(s->TxtNro->text(), QStringLiteral("%1/%1").arg(preguntas));

      respuestas::Limpiar();
      respuestas::Si();  // ¿Desea guardar la supervisión automática?
      respuestas::Aceptar();
      respuestas::Si();  // ¿Desea guardar el (CPT) del …?
      for (int i = 0; i < 3; ++i) respuestas::Aceptar();
      QTest::mouseClick(s->CmdAceptar, Qt::LeftButton);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY2(!VentanaAbierta("DudSup"), qPrintable(apoyo::TextosMostrados()));
      QVERIFY(Textos().contains("El (CPT) del " + trimestres.at(t - 1) + " se guardó correctamente."));
      respuestas::Limpiar();
      QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblSupervision AS a, TblSupervisiones AS b "
                         "WHERE a.SupId = b.SupId AND b.SupNro = ? AND a.PtaCod LIKE 'PTA%'",
                         {t})
                   .toInt(),
               preguntas);
      QCOMPARE(ValorBase("SELECT MAX(CPTNro) FROM TblCPTs WHERE GesId = 2").toInt(), t);
    }
    QCOMPARE(ContarBase("TblSupervisiones"), 4);
  }

  // The list answers from the keyboard: Enter opens the row's list, Down
  // shows an option without taking it, Enter takes it and the next row
  // becomes current with nothing open, as after a typed answer. A click on
  // an answered row's cell opens its list with no option chosen; an option
  // taken in the dropped list applies at once.
  void respuestasDeListaConTeclado() {
    QVERIFY(AbrirBaseLocal());
    Responsable("12345 LP");
    EjecutarSql("DELETE FROM TblPreguntas WHERE PtaCod = 'P01'");
    Pregunta("P05", 5, "¿Tiene termómetro?", 5, 1);
    Pregunta("P06", 6, "¿Cuántos termómetros?", 1, 1);
    CerrarConexion();
    FrmDudSup* s = AbrirDesdePedido();
    Confirmar(s, "CLAVE1", "");
    QCOMPARE(apoyo::ColumnaGrilla(*s->VfxSup, cs::kCodigo), (QStringList{"C02", "C01", "P02", "P05", "P06"}));
    apoyo::MostrarActiva(s);
    s->VfxSup->SetRow(3);
    s->VfxSup->setFocus(Qt::MouseFocusReason);
    auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
      QTest::keyClick(QApplication::focusWidget(), k, m);
      QApplication::processEvents();
    };
    // Back on the grid, `fila` current, no editor showing.
    auto enGrilla = [s](int fila) {
      return s->VfxSup->Row() == fila && QApplication::focusWidget() == s->VfxSup && !s->CboRes->isVisible() &&
             !s->TxtRes->isVisible();
    };

    tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->CboRes);
    tecla(Qt::Key_Down);
    QCOMPARE(s->CboRes->currentText(), QString("SI"));
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRespuesta), QString());  // shown, not taken
    QVERIFY(s->CboRes->isVisible());
    tecla(Qt::Key_Return);
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRespuesta), QString("SI"));
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRtaId), QString("51"));
    QVERIFY(enGrilla(4));
    QCOMPARE(s->TxtNro->text(), QString("1/5"));

    // The next row waits for Enter; two Downs reach the second option.
    tecla(Qt::Key_Return);
    QCOMPARE(s->CboRes->currentIndex(), -1);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    QCOMPARE(s->VfxSup->TextMatrix(4, cs::kRespuesta), QString());
    tecla(Qt::Key_Return);
    QCOMPARE(s->VfxSup->TextMatrix(4, cs::kRespuesta), QString("NO"));
    QVERIFY(enGrilla(5));
    // The typed answer's row: the same ending, the last row staying current.
    tecla(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->TxtRes);
    QTest::keyClicks(QApplication::focusWidget(), "4");
    tecla(Qt::Key_Return);
    QCOMPARE(s->VfxSup->TextMatrix(5, cs::kRespuesta), QString("4"));
    QVERIFY(enGrilla(5));

    // A click on the first list row's answer: its list opens fresh; Escape keeps "SI".
    auto clicRespuesta = [s](int fila) {
      const QRect celda = s->VfxSup->visualRect(s->VfxSup->model()->index(fila, cs::kRespuesta));
      QTest::mouseClick(s->VfxSup->viewport(), Qt::LeftButton, {}, celda.center());
      QApplication::processEvents();
    };
    clicRespuesta(3);
    QCOMPARE(QApplication::focusWidget(), s->CboRes);
    QCOMPARE(s->CboRes->currentIndex(), -1);
    tecla(Qt::Key_Escape);
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRespuesta), QString("SI"));
    QVERIFY(enGrilla(3));

    // The list dropped: the option taken there applies at once.
    clicRespuesta(3);
    tecla(Qt::Key_Space);
    QTRY_VERIFY(s->CboRes->view()->isVisible());
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    QTRY_VERIFY(!s->CboRes->view()->isVisible());
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRespuesta), QString("NO"));
    QCOMPARE(s->VfxSup->TextMatrix(3, cs::kRtaId), QString("52"));
    QVERIFY(enGrilla(4));
    QCOMPARE(s->TxtNro->text(), QString("3/5"));
  }

  void actualizacionPendiente() {
    QVERIFY(AbrirBaseLocal());
    Responsable("12345");
    InsertarFila("TblActualizaciones",
                 {{"ActId", 1}, {"ActNom", "Medicamentos"}, {"ActFch", "2026-03-01"}, {"ActAct", "2026-01-01"}});
    CerrarConexion();
    FrmDudSup* s = AbrirDesdePedido();
    respuestas::Aceptar();
    QTest::mouseClick(s->CmdNuevo, Qt::LeftButton);
    QCOMPARE(Textos(), QStringList{"¡No se puede iniciar la Supervisión Automática sin las actualizaciones "
                                   "correspondientes!\r\rVea actualizaciones en:\rAdministración > Acerca del "
                                   "Sistema TALVO o presione (F11)."});
    QVERIFY(s->TxtPer->text().isEmpty());
  }

  // Incomplete data: message D instead of the password.
  void datosIncompletos_data() {
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<bool>("preguntaB");
    QTest::newRow("documento corto") << "1234"
                                     << "" << true;
    QTest::newRow("documento vacío") << ""
                                     << "" << true;
    QTest::newRow("sin cargo") << "12345"
                               << "DELETE FROM TblCargos" << true;
    QTest::newRow("teléfono nulo") << "12345"
                                   << "UPDATE TblDispensadores SET DsrCel = NULL" << true;
    QTest::newRow("usuario sin dispensador") << "12345"
                                             << "UPDATE TblUsuarios SET DsrId = 99" << false;
  }
  void datosIncompletos() {
    QFETCH(QString, documento);
    QFETCH(QString, cambio);
    QFETCH(bool, preguntaB);
    QVERIFY(AbrirBaseLocal());
    Responsable(documento);
    if (!cambio.isEmpty()) EjecutarSql(cambio);
    CerrarConexion();
    NombreDispensador = "OTRA PERSONA";
    FrmDudSup* s = AbrirDesdePedido();
    if (preguntaB) respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(s->CmdNuevo, Qt::LeftButton);
    QVERIFY(
        Textos().last().startsWith("El Sistema a detectado que existen datos incompletos.\r\rDocuemnto de "
                                   "Identidad: "));
    QVERIFY(!Textos().join(' ').contains("OTRA PERSONA"));
    QCOMPARE(s->VfxSup->Rows(), 1);
  }

  // The password dialog cancelled: nothing loaded; "&Cancelar" then closes
  // and the order can go through its gate again.
  void claveCanceladaYCancelar() {
    QVERIFY(AbrirBaseLocal());
    Responsable("12345");
    CerrarConexion();
    FrmDudSup* s = AbrirDesdePedido();
    Confirmar(s, "", "");
    QCOMPARE(s->VfxSup->Rows(), 1);
    QCOMPARE(s->TxtPer->text(), QString("ANA ROJAS PAZ"));
    respuestas::No();
    QTest::mouseClick(s->CmdCancelar, Qt::LeftButton);
    QVERIFY(VentanaAbierta("DudSup"));
    respuestas::Si();
    QTest::mouseClick(s->CmdCancelar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!VentanaAbierta("DudSup"));
    QCOMPARE(OpcionActual, QString("DudCpt"));
    QVERIFY(!Pedido()->EsperandoSupervision());
    QVERIFY(Pedido()->CmdAceptar->isEnabled());
    QCOMPARE(ContarBase("TblSupervisiones"), 0);
  }

  void periodosYConteo() {
    Grilla sup;
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblMedicamentos", {{"MedCod", "M01"}, {"MedNom", " ASPIRINA "}, {"MedFof", "TAB"}, {"MedCon", "1"}});
    Suministro(30, "M02", "INACTIVO", 1, 0);
    for (auto [mes, codigos] : {std::pair{3, "P01,P02"}, {6, "P03"}, {9, "P01,P02"}, {12, "P01,P02,P03"}}) {
      LimpiarGrilla(sup, true);
      FormatearGrillaPreguntas(sup);
      CargarPreguntasPeriodo(sup, mes);
      QCOMPARE(apoyo::ColumnaGrilla(sup, 0).join(','), QString(codigos));
    }
    LimpiarGrilla(sup, true);
    FormatearGrillaPreguntas(sup);
    for (const char* texto : {"M01", "M02", "Suministro"}) {
      sup.AddItem();
      sup.SetTextMatrix(sup.Rows() - 1, 1, texto);
      sup.SetTextMatrix(sup.Rows() - 1, 2, "3");
    }
    CargarSuministrosConteo(sup);
    QCOMPARE(sup.TextMatrix(1, 1), QString("Registre el saldo físico de (M01) ASPIRINA, TAB, 1"));
    QCOMPARE(sup.TextMatrix(1, 6), QString("0"));
    QCOMPARE(sup.TextMatrix(2, 1), QString("Registre el saldo físico de (M02) INACTIVO, TABLETA, 500 MG"));
    QVERIFY(sup.TextMatrix(3, 1).startsWith("Registre el saldo físico de ("));
    QVERIFY(!sup.TextMatrix(3, 1).contains("INACTIVO"));
    CerrarConexion();

    QCOMPARE(DiferenciaConteo("0", "0"), QString("0.00"));
    QCOMPARE(DiferenciaConteo("0", "5"), QString("0"));
    QCOMPARE(DiferenciaConteo("4", "0"), QString("00"));
    QCOMPARE(DiferenciaConteo("4", "5"), QString("25.00"));
    QCOMPARE(DiferenciaConteo("5", "4"), QString("-20.00"));
  }

  // A failure at each write of the supervision's save leaves nothing.
  void fallaEnCadaEscritura_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("cabecera")
        << "CREATE TRIGGER f BEFORE INSERT ON TblSupervisiones BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("respuestas") << "CREATE TRIGGER f BEFORE INSERT ON TblSupervision WHEN NEW.PtaCod = 'P02' "
                                   "BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("indicadores") << "CREATE TRIGGER f BEFORE INSERT ON TblSupervision WHEN NEW.PtaCod = 'T004' "
                                    "BEGIN SELECT RAISE(ABORT, 'x'); END";
    QTest::newRow("último uso") << "CREATE TRIGGER f BEFORE UPDATE ON TblAdministrativos "
                                   "BEGIN SELECT RAISE(ABORT, 'x'); END";
  }
  void fallaEnCadaEscritura() {
    QFETCH(QString, disparador);
    QVERIFY(AbrirBaseLocal());
    Responsable("12345");
    EjecutarSql("DELETE FROM TblPreguntas WHERE PtaCod <> 'P02'");
    CerrarConexion();
    FrmDudSup* s = AbrirDesdePedido();
    Confirmar(s, "CLAVE1", "");
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(disparador);
    CerrarConexion();
    s->VfxSup->SetRow(1);
    s->VfxSup->setFocus();
    QTest::keyClick(s->VfxSup, Qt::Key_Return);
    s->CboRes->setCurrentIndex(0);
    QTest::keyClick(s->CboRes, Qt::Key_Return);
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();  // the error box
    QTest::mouseClick(s->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ContarBase("TblSupervisiones"), 0);
    QCOMPARE(ContarBase("TblSupervision"), 0);
    QVERIFY(VentanaAbierta("DudSup"));
    QCOMPARE(ContarBase("TblCPTs"), 0);
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudSup);
#include "tst_frm_dud_sup.moc"
