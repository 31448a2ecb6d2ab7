// The monthly sending window as the administrator uses it: "&Nuevo" lists
// the years with a saved IMM (newest first and chosen) and the chosen year's
// months, newest first, each with what the central server says of it; the
// oldest month not sent becomes the current one; "&Enviar" refuses a month
// already sent, asks, sends the month with its lines and shows it sent; a
// failed sending says so and can be repeated, and one whose closing lost
// its answer says that it could not be confirmed; with no saved IMM at all
// the window stays empty and has nothing to send.

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include "ApoyoCentral.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/FrmAdmHerEim.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::TextosCuadros;
using Col = FrmAdmHerEim::Columna;

namespace {

const QString kBien = QStringLiteral("La información se envió correctamente.");
const QString kNoEnviadoEnero = QStringLiteral(
    "La información no fue enviada.\rEl mes de enero de 2025 sigue sin enviar; al enviarlo de nuevo se enviará "
    "completo, sin repetir lo que llegó al Servidor Central.");
const QString kSinConfirmarFebrero = QStringLiteral(
    "No se pudo confirmar el envío de la información.\rEl mes de febrero de 2025 pudo haber llegado al Servidor "
    "Central, pero no se recibió su respuesta; al enviarlo de nuevo se comprobará si llegó, sin enviar nada dos "
    "veces.");

// 2025 with January to March saved, March with one line; 2024 with
// December.
void Informes() {
  QVERIFY(AbrirBaseLocal());
  for (const auto& [id, anio] : {std::pair{1, 2024}, {2, 2025}}) {
    InsertarFila("TblGestion", {{"GesId", id}, {"GesNro", anio}, {"GesDir", "0"}, {"GesAct", 1}});
  }
  for (const auto& [id, ges, mes, nombre] :
       {std::tuple{1, 2, 1, "enero"}, {2, 2, 2, "febrero"}, {3, 2, 3, "marzo"}, {4, 1, 12, "diciembre"}}) {
    InsertarFila("TblIMMs", {{"IMMId", id}, {"IMMNro", mes}, {"IMMMes", nombre}, {"GesId", ges}});
  }
  InsertarFila("TblSeleccion", {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "MED01"}, {"SelCos", "1.5"}, {"SelAct", 1}});
  for (const long long imm : {2LL, 3LL}) {
    InsertarFila("TblIMM", {{"IMMId", imm},
                            {"SelId", 1},
                            {"IMMSMS", 10},
                            {"IMMSMP", 0},
                            {"IMMSMV", 0},
                            {"IMMRMS", 20},
                            {"IMMRMP", 0},
                            {"IMMRMV", 0},
                            {"IMMCMS", 15},
                            {"IMMCMP", 0},
                            {"IMMCMV", 0},
                            {"IMMAPS", 0},
                            {"IMMAPP", 0},
                            {"IMMAPV", 0},
                            {"IMMANS", 1},
                            {"IMMANP", 0},
                            {"IMMANV", 0}});
  }
  CerrarConexion();
}

}  // namespace

class PruebaFrmAdmHerEim : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmHerEim> ventana_;

  FrmAdmHerEim* Abrir() {
    OpcionActual = "AdmHerEim";
    ventana_ = qobject_cast<FrmAdmHerEim*>(AbrirVentana("AdmHerEim"));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }
  // "&Enviar" on the current month once more, Yes to its question: sent.
  static void EnviarOtraVez(FrmAdmHerEim* v) {
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), kBien);
  }
  static QStringList Anios(const FrmAdmHerEim* v) {
    QStringList a;
    for (int i = 0; i < v->CboGes->count(); ++i) a << v->CboGes->itemText(i);
    return a;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    central::Establecimiento();
    QVERIFY(central::RegistrarPunto(7));
    OlvidarVentanas();
    RegistrarVentanasIntercambio();
    FijarVerificacionConfiguracion([] { return true; });
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    delete ventana_;
    OlvidarVentanas();
    FijarVerificacionConfiguracion({});
    FijarVentanaPrincipal(nullptr);
    CerrarConexion();
    entorno_.Terminar();
  }

  // January sent: it shows its lines' count and date; February, the oldest
  // pending, is current; the other year lists its month.
  void nuevoListaLosMeses() {
    Informes();
    QVERIFY(
        central::Sql("INSERT INTO TblMensuales (MenId, PunId, MenNro, MenMes, MenGes, MenFch, MenReg, MenAct) "
                     "VALUES (0, 7, 1, 'enero', 2025, '2025-02-03', 12, 1), "
                     "(0, 7, 2, 'febrero', 2025, '2025-03-03', 0, 0), "
                     "(0, 7, 2, 'febrero', 2024, '2024-03-03', 5, 1)"));
    FrmAdmHerEim* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Envío de Información (Mensual)"));
    QVERIFY(v->VentanaBloqueada && !v->CboGes->isEnabled());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(Anios(v), (QStringList{"2025", "2024"}));
    QCOMPARE(v->CboGes->currentText(), QString("2025"));
    QCOMPARE(ColumnaGrilla(*v->VfxEnv, Col::kMes), (QStringList{"marzo", "febrero", "enero"}));
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "1"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxEnv, 3),
             (QStringList{"200010", "C.S. PRUEBA", "2025", "enero", "01/01/2000", "12", "03/02/2025",
                          v->VfxEnv->TextMatrix(3, Col::kEstado), "1", "1", "4.5", "1.5"}));
    // Enter in the year list: the oldest month not sent.
    QTest::keyClick(v->CboGes, Qt::Key_Return);
    QCOMPARE(v->VfxEnv->Row(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxEnv));
    QCOMPARE(v->VfxEnv->BackColorSel(), colores::GrisClaro);

    apoyo::Elegir(v->CboGes, "2024");
    QCOMPARE(ColumnaGrilla(*v->VfxEnv, Col::kMes), QStringList{"diciembre"});
    QCOMPARE(central::Enviados(*v), QStringList{"0"});
  }

  // A month already sent is refused; February is asked for and sent with
  // its line; the reload shows it sent and March becomes current.
  void enviaElMes() {
    Informes();
    QVERIFY(
        central::Sql("INSERT INTO TblMensuales (MenId, PunId, MenNro, MenGes, MenFch, MenReg, MenAct) "
                     "VALUES (0, 7, 1, 2025, '2025-02-03', 0, 1)"));
    FrmAdmHerEim* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QTest::keyClick(v->CboGes, Qt::Key_Return);
    v->VfxEnv->SetRow(3);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Esta información ya fue enviada."});

    respuestas::Limpiar();
    v->VfxEnv->SetRow(2);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea enviar la información de (febrero, 2025)?", kBien}));
    QCOMPARE(central::Filas("SELECT MenNro, MenMes, MenGes, MenReg, MenAct FROM TblMensuales WHERE MenNro = 2"),
             QStringList{"2|febrero|2025|1|1"});
    QCOMPARE(central::Filas("SELECT SelCod, MenSM, MenCM, MenME, MenCS FROM TblMensual"),
             QStringList{"MED01|10|15|00|0"});
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "1", "1"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxEnv, 2).at(Col::kFechaEnvio), QDate::currentDate().toString("dd/MM/yyyy"));
    QCOMPARE(v->VfxEnv->Row(), 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxEnv));
  }

  // January (a report without lines) has its closing cut: "La información
  // no fue enviada."; sent again, one header closed with no line.
  void envioFallidoYRepetido() {
    Informes();
    FrmAdmHerEim* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QTest::keyClick(v->CboGes, Qt::Key_Return);
    QCOMPARE(v->VfxEnv->Row(), 3);
    // 1 the installation's lock, 2 the check for a sent month, 3 the
    // search, 4 the header, 5 the closing (no line to insert).
    central::CortarAntesDe(5);
    respuestas::Si();
    respuestas::No();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), kNoEnviadoEnero);
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "0"}));
    QCOMPARE(v->VfxMen->Rows(), 1);

    central::CortarAntesDe(0);
    EnviarOtraVez(v);
    QCOMPARE(central::Filas("SELECT MenNro, MenReg, MenAct FROM TblMensuales"), QStringList{"1|0|1"});
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "1"}));
  }

  // The server stops under January's closing (statement 5: the report has
  // no line). Yes with the server back: the month is sent in the same run.
  // Yes with the server still down and No to the connection question, or
  // No at once: the month stays unsent and the window says so; once the
  // server is back, the month is sent with one closed header.
  void servidorDetenidoBajoElEnvio_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QStringList>("cuadros");  // after "¿Desea enviar…?"
    const QString pregunta = central::kPreguntaConexion;
    QTest::newRow("Sí, el servidor de vuelta") << "de vuelta" << QStringList{pregunta, kBien};
    QTest::newRow("Sí, sin servidor; No a la conexión") << "caido" << QStringList{pregunta, pregunta, kNoEnviadoEnero};
    QTest::newRow("No") << "no"
                        << QStringList{pregunta,
                                       "Si el error no se resolvió, comuníquese con el personal de informática.",
                                       kNoEnviadoEnero};
  }
  void servidorDetenidoBajoElEnvio() {
    QFETCH(QString, caso);
    QFETCH(QStringList, cuadros);
    Informes();
    FrmAdmHerEim* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QTest::keyClick(v->CboGes, Qt::Key_Return);
    QCOMPARE(v->VfxEnv->Row(), 3);
    if (caso == "de vuelta") {
      central::ReiniciarAntesDe(5);
    } else {
      central::DetenerAntesDe(5);
    }
    respuestas::Si();
    if (caso == "no") {
      respuestas::No();
      respuestas::Aceptar();
    } else {
      respuestas::Si();
      if (caso == "caido") respuestas::No();
    }
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    const QStringList textos = TextosCuadros(respuestas::Mostrados()).mid(1);
    QCOMPARE(textos.size(), cuadros.size());
    for (int i = 0; i < cuadros.size(); ++i) {
      QVERIFY2(cuadros[i].startsWith(QStringLiteral("¿")) ? textos[i].endsWith(cuadros[i]) : textos[i] == cuadros[i],
               qPrintable(textos[i]));
    }
    QCOMPARE(IntentosCierre, 0);
    if (caso == "de vuelta") {
      QCOMPARE(central::Filas("SELECT MenNro, MenReg, MenAct FROM TblMensuales"), QStringList{"1|0|1"});
      QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "1"}));
      return;
    }
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "0"}));
    FijarGanchoSentenciasCentrales({});
    QVERIFY(central::Preparar());
    QVERIFY(central::RegistrarPunto(7));
    EnviarOtraVez(v);
    QCOMPARE(central::Filas("SELECT MenNro, MenReg, MenAct FROM TblMensuales"), QStringList{"1|0|1"});
  }

  // February's closing waits on the server, behind the header's row that
  // another connection holds, past the program's wait: its answer is lost
  // while the server still runs it. Yes: that connection is
  // ended on the server first, then the sending finds its header unfinished
  // and sends the month. No: the window says the sending could not be
  // confirmed, not that the month was not sent; "&Enviar" again, at once
  // (the held closing is ended first, and the month sent) or once the
  // server closed the month (answered as sent): one closed header, its line
  // once, the month ticked.
  void cierreSinRespuesta_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("final");  // the last box of the second "&Enviar"
    QTest::newRow("Sí") << "si" << QString();
    QTest::newRow("No, y &Enviar al momento") << "no" << kBien;
    QTest::newRow("No, y &Enviar cuando el servidor terminó")
        << "no, servidor terminado" << QString("Esta información ya fue enviada.");
  }
  void cierreSinRespuesta() {
    QFETCH(QString, caso);
    QFETCH(QString, final);
    Informes();
    FrmAdmHerEim* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QTest::keyClick(v->CboGes, Qt::Key_Return);
    v->VfxEnv->SetRow(2);
    // 1 the installation's lock, 2 the check for a sent month, 3 the
    // search, 4 the header, 5 the line, 6 the closing; after Yes, 7 the
    // lock again.
    QVERIFY(central::RetenerDesde(6, "TblMensuales", caso == "si" ? 7 : 0));
    respuestas::Si();
    if (caso == "si") {
      respuestas::Si();
      respuestas::Aceptar();
    } else {
      respuestas::No();
      respuestas::Aceptar();
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QVERIFY2(respuestas::Inesperados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QVERIFY2(textos.value(1).endsWith(central::kPreguntaConexion), qPrintable(textos.join('\n')));
    if (caso == "si") {
      QCOMPARE(textos.mid(2), QStringList{kBien});
    } else {
      QCOMPARE(textos.mid(2), (QStringList{"Si el error no se resolvió, comuníquese con el personal de informática.",
                                           kSinConfirmarFebrero}));
      QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "0"}));
      if (caso == "no, servidor terminado") {
        QVERIFY(central::Soltar());
        QVERIFY(central::EsperarServidor());
      } else {
        central::SoltarAntesDe(1);
      }
      respuestas::Limpiar();
      respuestas::Si();
      respuestas::Aceptar();
      QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
      QCOMPARE(TextosCuadros(respuestas::Mostrados()),
               (QStringList{"¿Desea enviar la información de (febrero, 2025)?", final}));
    }
    QVERIFY(central::EsperarServidor());
    QCOMPARE(central::Filas("SELECT MenNro, MenMes, MenGes, MenReg, MenAct FROM TblMensuales"),
             QStringList{"2|febrero|2025|1|1"});
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblMensual").toInt(), 1);
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "1", "0"}));
  }

  // No year has a saved IMM: empty list and grid, nothing to send, the
  // server never asked.
  void sinInformes() {
    int sentencias = 0;
    FijarGanchoSentenciasCentrales([&sentencias](int) { ++sentencias; });
    FrmAdmHerEim* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->CboGes->count(), 0);
    QCOMPARE(v->VfxEnv->Rows(), 1);
    QVERIFY(!v->VentanaBloqueada);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"No hay información para enviar."});
    QCOMPARE(sentencias, 0);
  }

  // Not registered: the warning, the months grid emptied, nothing to send.
  void noRegistrado() {
    Informes();
    QVERIFY(central::Sql("DELETE FROM TblPuntos"));
    FrmAdmHerEim* v = Abrir();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{central::kNoRegistrado});
    QCOMPARE(v->VfxEnv->Rows(), 1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("No hay información para enviar."));
  }

  // "&Cancelar" with a month pending, answered No: yellow, locked, the year
  // list cleared; the lines of the last sending stay; then it closes.
  void cancelar() {
    Informes();
    FrmAdmHerEim* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    respuestas::No();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->CboGes->count(), 0);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(ventana_.isNull());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerEim);
#include "tst_frm_adm_her_eim.moc"
