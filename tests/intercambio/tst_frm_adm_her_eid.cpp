// The daily sending window as the administrator uses it: "&Nuevo" lists the
// days of the month of the last movement with what the central server says
// of each (a day sent twice shows both headers), and makes the oldest
// pending day the current one; "&Enviar" refuses an empty list, a row not
// chosen and a day already sent, asks, sends the day and moves on to the
// next pending one; a day that reached the server meanwhile is refused and
// shown as sent; a sending that fails says so and can be repeated. The
// start-up's automatic sending sends only the month's last day. "&Cancelar"
// asks while a day is pending, locks, and closes the locked window.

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
#include "intercambio/FrmAdmHerEid.h"
#include "intercambio/VentanasIntercambio.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::TextosCuadros;
using Col = FrmAdmHerEid::Columna;

namespace {

const QString kBien = QStringLiteral("La información se envió correctamente.");
const QString kYaEnviada = QStringLiteral("Esta información ya fue enviada.");
const QString kSinInformacion = QStringLiteral("No hay información para enviar.");

// Three days of last month (every one of them is over): the 5th, 10th and
// 15th.
QDate Dia(int n) {
  const QDate mes = QDate::currentDate().addMonths(-1);
  return QDate(mes.year(), mes.month(), n);
}
QString Fecha(int n) { return Dia(n).toString("dd/MM/yyyy"); }
QString Iso(int n) { return Dia(n).toString("yyyy-MM-dd"); }

// A receipt of one supply on each of the days.
void Recepciones(const QList<int>& dias) {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblSeleccion",
               {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "MED01"}, {"SelNom", "PARACETAMOL"}, {"SelAct", 1}});
  InsertarFila("TblLotes", {{"LotId", 1}, {"LotNro", "L-A"}, {"LotVto", "2030-12-31"}, {"LotCos", "1.5"}});
  InsertarFila("TblProveedores", {{"ProId", 1}, {"ProNom", "DROGUERIA"}});
  int id = 0;
  for (const int d : dias) {
    ++id;
    InsertarFila("TblEntradas", {{"EntId", id}, {"ProId", 1}, {"EntDoc", QString("FAC-%1").arg(id)}});
    InsertarFila("TblMovimiento", {{"MovId", id},
                                   {"MvsId", 1},
                                   {"SelId", 1},
                                   {"FinId", 1},
                                   {"LotId", 1},
                                   {"EntId", id},
                                   {"MovEnt", 10 * id},
                                   {"MovSdo", 10},
                                   {"MovFch", Iso(d)}});
  }
  CerrarConexion();
}

// A closed header of the installation for the day.
bool Cerrada(int dia, int registros, const QString& envio) {
  return central::Sql(
      "INSERT INTO TblInventarios (InvId, PunId, MosId, ModCod, ModNom, InvFch, InvEnv, InvUlt, "
      "InvReg, InvAct) VALUES (0, 7, 3, 1, 'Farmacia', ?, ?, 0, ?, 1)",
      {Dia(dia), envio, registros});
}

int CerradasDelDia(int dia) {
  return central::Valor("SELECT COUNT(*) FROM TblInventarios WHERE InvAct = 1 AND InvFch = ?", {Dia(dia)}).toInt();
}

}  // namespace

class PruebaFrmAdmHerEid : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmHerEid> ventana_;

  FrmAdmHerEid* Abrir(const QString& clave = "AdmHerEid") {
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmAdmHerEid*>(AbrirVentana(clave));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }
  static QStringList Fechas(const FrmAdmHerEid* v) { return ColumnaGrilla(*v->VfxEnv, Col::kFecha); }

 private slots:
  void init() {
    entorno_.Iniciar();
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    central::Establecimiento();
    QVERIFY(central::RegistrarPunto(7));
    OlvidarVentanas();
    RegistrarVentanasIntercambio();
    FijarVerificacionConfiguracion([] { return true; });
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    NivelRestriccion = 5;
  }
  void cleanup() {
    FijarGanchoSentenciasCentrales({});
    delete ventana_;
    OlvidarVentanas();
    FijarVerificacionConfiguracion({});
    FijarVentanaPrincipal(nullptr);
    CerrarConexion();
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // The day sent twice shows its two headers, the sum of their rows and the
  // later sending; an unfinished header counts as not sent; the oldest day
  // not sent becomes the current row.
  void nuevoListaLosDias() {
    Recepciones({5, 10, 15});
    QVERIFY(Cerrada(10, 3, "2025-01-02 08:00:00"));
    QVERIFY(Cerrada(10, 4, "2025-01-03 09:30:00"));
    QVERIFY(
        central::Sql("INSERT INTO TblInventarios (InvId, PunId, MosId, ModCod, InvFch, InvAct) "
                     "VALUES (0, 7, 3, 1, ?, 0)",
                     {Dia(5)}));
    FrmAdmHerEid* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Administración > Herramientas > Envío de Información (Diaria)"));
    QVERIFY(v->VentanaBloqueada && !v->CmdEnviar->isEnabled() && !v->CboMes->isEnabled());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->CboMes->currentData().toInt(), Dia(5).month());
    QCOMPARE(apoyo::TitulosGrilla(*v->VfxEnv),
             (QStringList{"Código", "Punto de Información", "Registros", "Módulos", "Fecha", "Fecha Envio", "E"}));
    QCOMPARE(Fechas(v), (QStringList{Fecha(15), Fecha(10), Fecha(5)}));
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "1", "0"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxEnv, 2).mid(0, 6),
             (QStringList{"200010", "C.S. PRUEBA", "7", "2", Fecha(10), "03/01/2025 09:30:00"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxEnv, 1).mid(0, 6),
             (QStringList{"200010", "CENTRO DE SALUD PRUEBA", "0", "0", Fecha(15), "-"}));
    QCOMPARE(v->VfxEnv->Row(), 3);
    QCOMPARE(v->VfxEnv->BackColorSel(), colores::GrisClaro);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxEnv));
    QCOMPARE(ServidorActual, QString("Ninguna"));
  }

  // Nothing listed; a row not chosen; a day already sent.
  void rechazosDeEnviar() {
    Recepciones({5, 10});
    QVERIFY(Cerrada(5, 1, "2025-01-02 08:00:00"));
    QVERIFY(Cerrada(10, 1, "2025-01-02 08:00:00"));
    FrmAdmHerEid* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Every day sent: the list keeps the focus, no row is chosen.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboMes));
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    v->VfxEnv->setFocus();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    // A month without days.
    const int otro = Dia(5).addMonths(-2).month();
    apoyo::Elegir(v->CboMes, v->CboMes->itemText(otro - 1));
    QCOMPARE(v->VfxEnv->Rows(), 1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"Seleccione la información a enviar.", kYaEnviada, kSinInformacion}));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboMes));
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarios").toInt(), 2);
  }

  // No to the question changes nothing; Yes sends the day, shows it sent and
  // moves to the next pending day.
  void enviaElDia() {
    Recepciones({5, 10, 15});
    FrmAdmHerEid* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->VfxEnv->Row(), 3);
    respuestas::No();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarios").toInt(), 0);
    QCOMPARE(v->VfxEnv->BackColorSel(), colores::GrisClaro);

    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea enviar la información de: " + Fecha(5) + "?",
                          "¿Desea enviar la información de: " + Fecha(5) + "?", kBien}));
    QCOMPARE(respuestas::Mostrados().at(0).titulo, QString("TALVO-ES"));
    QCOMPARE(CerradasDelDia(5), 1);
    QCOMPARE(central::Filas("SELECT a.MovDoc, a.MovCan FROM TblMovimiento AS a"), QStringList{"FAC-1|10"});
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "0", "1"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxEnv, 3).mid(2, 2), (QStringList{"1", "1"}));
    QCOMPARE(v->VfxEnv->Row(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxEnv));
    QCOMPARE(ServidorActual, QString("Ninguna"));
    QVERIFY(v->isEnabled());
  }

  // The day reached the server after the list was loaded: nothing is
  // written, the row shows it sent.
  void diaEnviadoEntretanto() {
    Recepciones({5, 10});
    FrmAdmHerEid* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(Cerrada(5, 9, "2025-01-02 08:00:00"));
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), kYaEnviada);
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarios").toInt(), 1);
    QCOMPARE(Contar("TblMovimiento"), 0);
    QCOMPARE(central::Enviados(*v), (QStringList{"0", "1"}));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxEnv, 2).at(Col::kRegistros), QString("9"));
  }

  // A sending cut on its way and No to the question: red, "La información
  // no fue enviada." with the day left unsent, the rows kept; sent again,
  // one closed header.
  void envioFallidoYRepetido() {
    Recepciones({5});
    FrmAdmHerEid* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    central::CortarAntesDe(5);
    respuestas::Si();
    respuestas::No();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(),
             "La información no fue enviada.\rEl día " + v->VfxEnv->TextMatrix(1, Col::kFecha) +
                 " sigue sin enviar; al enviarlo de nuevo se enviará completo, sin repetir lo que llegó al "
                 "Servidor Central.");
    QCOMPARE(central::Enviados(*v), QStringList{"0"});
    QCOMPARE(v->VfxEnv->BackColorSel(), colores::GrisClaro);

    central::CortarAntesDe(0);
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()).last(), kBien);
    QCOMPARE(central::Filas("SELECT InvAct, InvReg FROM TblInventarios"), QStringList{"1|1"});
    QCOMPARE(Contar("TblInventario"), 1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboMes));
  }

  // The off-list items could not be replaced: the day went, and the window
  // says what did not.
  void listasNoEnviadas() {
    Recepciones({5});
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblSeleccion", {{"SelId", 2}, {"SelTip", 4}, {"SelCod", "FUE02"}, {"SelNom", "OTRO"}, {"SelAct", 1}});
    CerrarConexion();
    QVERIFY(central::Sql("RENAME TABLE TblSuministrosFue TO TblSuministrosAparte"));
    FrmAdmHerEid* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QVERIFY(central::Sql("RENAME TABLE TblSuministrosAparte TO TblSuministrosFue"));
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QVERIFY(textos.at(1).startsWith("No se puede encontrar una tabla"));
    QVERIFY2(textos.last().startsWith("La información del día se envió al Servidor Central, pero no"),
             qPrintable(textos.last()));
    QVERIFY(!textos.contains(kBien));
    QCOMPARE(CerradasDelDia(5), 1);
    QCOMPARE(central::Enviados(*v), QStringList{"1"});
  }

  // The list cannot be read from the server: the grid is emptied, only the
  // central routines speak (or the not-registered warning), and "&Enviar"
  // finds nothing to send.
  void cargaSinServidor_data() {
    QTest::addColumn<QString>("falla");
    QTest::newRow("no registrado") << "registro";
    QTest::newRow("servidor apagado") << "puerto";
    QTest::newRow("tabla de cabeceras ausente") << "tabla";
  }
  void cargaSinServidor() {
    QFETCH(QString, falla);
    Recepciones({5});
    if (falla == "registro") QVERIFY(central::Sql("DELETE FROM TblPuntos"));
    if (falla == "puerto") plataforma::GuardarAjuste("ServidorCentral/Puerto", apoyo::ServidorMariaDB::PuertoLibre());
    if (falla == "tabla") QVERIFY(central::Sql("RENAME TABLE TblInventarios TO TblInventariosAparte"));
    FrmAdmHerEid* v = Abrir();
    if (falla == "puerto") {
      respuestas::No();
    } else {
      respuestas::Aceptar();
    }
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    if (falla == "tabla") QVERIFY(central::Sql("RENAME TABLE TblInventariosAparte TO TblInventarios"));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    if (falla == "registro") QCOMPARE(respuestas::Mostrados().at(0).texto, central::kNoRegistrado);
    QCOMPARE(v->VfxEnv->Rows(), 1);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->isEnabled());
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdEnviar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, kSinInformacion);
  }

  // The regional settings refused at "&Nuevo": the window stays locked.
  void configuracionRegionalRechazada() {
    Recepciones({5});
    FrmAdmHerEid* v = Abrir();
    FijarVerificacionConfiguracion([] { return false; });
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdEnviar->isEnabled());
  }

  // ---- The start-up's sending ------------------------------------------------------------------

  // Only the most recent day of the month of the last movement, without
  // asking; older pending days stay for the user.
  void envioAutomatico() {
    Recepciones({5, 10, 15});
    FrmAdmHerEid* v = Abrir("AdmHerEnv");
    QCOMPARE(v->OpcionVentana, QString("AdmHerEnv"));
    respuestas::Aceptar();
    v->EnvioAutomatico();
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{kBien});
    QCOMPARE(CerradasDelDia(15), 1);
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarios").toInt(), 1);
    QCOMPARE(central::Enviados(*v), (QStringList{"1", "0", "0"}));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxEnv->Row(), 3);
  }

  // The month's last day already sent: nothing, even with older days
  // pending; no day at all: nothing to send.
  void envioAutomaticoSinNada_data() {
    QTest::addColumn<QList<int>>("dias");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("último día ya enviado") << QList<int>{5, 15} << kYaEnviada;
    QTest::newRow("sin movimientos") << QList<int>{} << kSinInformacion;
  }
  void envioAutomaticoSinNada() {
    QFETCH(QList<int>, dias);
    QFETCH(QString, aviso);
    Recepciones(dias);
    if (!dias.isEmpty()) QVERIFY(Cerrada(dias.last(), 1, "2025-01-02 08:00:00"));
    FrmAdmHerEid* v = Abrir("AdmHerEnv");
    respuestas::Aceptar();
    v->EnvioAutomatico();
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{aviso});
    QCOMPARE(central::Valor("SELECT COUNT(*) FROM TblInventarios").toInt(), dias.isEmpty() ? 0 : 1);
    QVERIFY(!v->VentanaBloqueada);
  }

  // ---- "&Cancelar" -------------------------------------------------------------------------------

  void cancelar() {
    Recepciones({5, 10});
    FrmAdmHerEid* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    v->CboMes->setFocus();
    respuestas::Si();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().at(0).texto,
             QString("Existe información sin enviar al Servidor Central.\r¿Desea enviar esta información ahora?"));
    QVERIFY(!v->VentanaBloqueada);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxEnv));
    QCOMPARE(v->VfxEnv->Row(), 2);

    respuestas::No();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->CboMes->count(), 0);
    QCOMPARE(v->VfxEnv->Rows(), 0);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);

    // Locked: "&Nuevo" fills the list again; locked again, "&Cancelar" closes.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->CboMes->count(), 12);
    respuestas::No();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(ventana_.isNull());
    QCOMPARE(principal_.llamadas, QStringList{"Quinta"});
  }

 private:
  static int Contar(const QString& tabla) { return central::Valor("SELECT COUNT(*) FROM " + tabla).toInt(); }
};

REGISTRAR_PRUEBA(PruebaFrmAdmHerEid);
#include "tst_frm_adm_her_eid.moc"
