// The distribution viewer as its callers and a person use it: a variable
// distribution, a discharge of a kit's internal consumption and a
// fixed-balance list handed over as the document list hands them (by their
// load methods, under the viewer key), shown with their header rows, lines
// in order and totals; each searched by its columns; printed, the .xlsx read
// back with the header cells of its report key and every line from the
// start row; the fixed list's revision date announced (today, overdue,
// ahead) and moved through the date dialog; and F5 of the fixed-balance
// list window right after a save showing the list, the viewer giving the
// window key back when it closes.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisDsf.h"
#include "distribucion/FrmDisRep.h"
#include "distribucion/VentanasDistribucion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/FrmOtrDisFch.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;
using apoyo::ColumnaGrilla;

namespace {

const QDate kHoy = QDate::currentDate();

int mvb = 0;
void Kardex(int bot, int sal, int suministro, int lote, int entra, int sale, const QString& costo) {
  ++mvb;
  InsertarFila("TblMovimientoBot", {{"MvbId", mvb},        {"MvsId", entra > 0 ? 11 : 32},
                                    {"SelId", suministro}, {"FinId", 1},
                                    {"PrgId", 0},          {"BqsId", 2},
                                    {"BotId", bot},        {"PosId", 0},
                                    {"SalId", sal},        {"NegId", 0},
                                    {"MvbBot", entra},     {"MvbPos", 0},
                                    {"MvbSal", sale},      {"MvbNeg", 0},
                                    {"MvbSdo", 0},         {"MvbCos", costo},
                                    {"MvbVal", "0"},       {"LotId", lote},
                                    {"MvbRec", 0},         {"MvbFch", "2026-01-10"},
                                    {"UsuId", 1}});
}

// Three supplies (the third off the national lists), three lots; the
// variable distribution 4 (three lines, one cost stored with a comma) and 5
// (another one); the discharge 7 (one exit) after the automatic
// distribution 6 that preceded it; the fixed-balance list 3 (three lines);
// the observation 1.
void Documentos() {
  mvb = 0;
  const QList<std::tuple<int, int, QString, QString, QString>> suministros{{1, 1, "M01", "PARACETAMOL", "TABLETA"},
                                                                           {2, 1, "M03", "AMOXICILINA", "CAPSULA"},
                                                                           {3, 4, "OM1", "ÁCIDO FÓLICO", "TABLETA"}};
  for (const auto& [id, tipo, codigo, nombre, forma] : suministros) {
    InsertarFila("TblSeleccion", {{"SelId", id},
                                  {"SelTip", tipo},
                                  {"SelCod", codigo},
                                  {"SelNom", nombre},
                                  {"SelFof", forma},
                                  {"SelCon", "500 MG"},
                                  {"SelCos", "1"},
                                  {"SelAct", 1}});
  }
  for (auto [lote, numero, vto] : {std::tuple{9, "L-100", "2027-10-31"}, std::tuple{10, "A-200", "2027-01-31"},
                                   std::tuple{11, "L-300", "2028-11-30"}})
    InsertarFila("TblLotes", {{"LotId", lote}, {"LotNro", numero}, {"LotVto", vto}, {"LotCos", "1"}, {"LotAct", 1}});
  Kardex(4, 0, 1, 9, 10, 0, "1.50");
  Kardex(4, 0, 1, 10, 2, 0, "2.00");
  Kardex(4, 0, 3, 11, 5, 0, "0,80");
  Kardex(5, 0, 2, 10, 1, 0, "2.00");
  Kardex(6, 0, 2, 10, 3, 0, "2.00");
  Kardex(0, 7, 2, 10, 0, 3, "2.00");
  InsertarFila("TblObservaciones", {{"ObsId", 1}, {"ObsTxt", "ENTREGA COMPLETA"}});
  InsertarFila("TblDistribuciones", {{"DisId", 3},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"BqsId", 2},
                                     {"RepId", 5},
                                     {"DisRev", FormatearFechaSql(kHoy.addMonths(2).addDays(3))},
                                     {"DisFch", FormatearFechaSql(kHoy.addDays(-10))},
                                     {"DisObs", "0"}});
  for (auto [sel, can, cos] : {std::tuple{1, 6, "1.75"}, std::tuple{2, 10, "2.00"}, std::tuple{3, 15, "0.40"}})
    InsertarFila("TblDistribucion", {{"DisId", 3}, {"SelId", sel}, {"DisCan", can}, {"DisCos", cos}});
}

void Revision(const QDate& fecha) {
  QVERIFY(AbrirBaseLocal());
  ActualizarFilas("TblDistribuciones", {{"DisRev", FormatearFechaSql(fecha)}}, "DisId = 3");
  CerrarConexion();
}

using apoyo::Textos;

// Answers the revision-date dialog once it shows: the date chosen and
// "&Aceptar" (the confirmation answered Yes by the queue), or "&Cancelar"
// for an invalid date. `visto` tells whether it showed.
void ResponderFecha(const QDate& fecha, bool* visto) {
  auto* reloj = new QTimer;
  reloj->setInterval(5);
  QObject::connect(reloj, &QTimer::timeout, [reloj, fecha, visto] {
    auto* dialogo = qobject_cast<FrmOtrDisFch*>(QApplication::activeModalWidget());
    if (!dialogo || !dialogo->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    *visto = true;
    if (!fecha.isValid()) {
      dialogo->CmdCancelar->click();
      return;
    }
    dialogo->DtpRev->setDate(fecha);
    dialogo->CmdAceptar->click();
  });
  reloj->start();
}

}  // namespace

class PruebaFrmDisRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<QWidget> ventana_;

  FrmDisRep* Abrir(const QString& clave) {
    OpcionActual = clave;
    auto* v = qobject_cast<FrmDisRep*>(AbrirVentana(clave));
    ventana_ = v;
    if (v) apoyo::MostrarActiva(v);
    return v;
  }

  static void Variable(FrmDisRep* v) {
    v->CargarDistribucionVariable(4, "4", "S", "", "BOTIQUIN ALTO", "ANA ROJAS VACA", "10/01/2026", 1);
  }
  static void Fija(FrmDisRep* v) {
    v->CargarDistribucionFija(3, "3", "S", "", "BOTIQUIN ALTO", "ANA ROJAS VACA",
                              EscribirFechaTexto(kHoy.addMonths(2).addDays(3)), EscribirFechaTexto(kHoy.addDays(-10)),
                              "0");
  }

  static QStringList Cabecera(const FrmDisRep* v) {
    QStringList filas;
    for (int f = 0; f < v->VfxCab->Rows(); ++f) filas << v->VfxCab->TextMatrix(f, 0) + v->VfxCab->TextMatrix(f, 1);
    return filas;
  }

  // The lines the search of `columna` finds, by the code and lot (or
  // quantity) of each.
  static QStringList Buscar(FrmDisRep* v, const QString& columna, const QStringList& textos) {
    apoyo::Elegir(v->CboCol, columna);
    if (textos.size() == 1) {
      v->TxtBus->setText(textos[0]);
    } else {
      v->TxtBu1->setText(textos[0]);
      v->TxtBu2->setText(textos[1]);
      v->TxtBu3->setText(textos[2]);
    }
    v->CmdBuscar->click();
    QStringList filas;
    for (int f = 1; f < v->VfxRep->Rows(); ++f)
      filas << v->VfxRep->TextMatrix(f, 0) + "/" + v->VfxRep->TextMatrix(f, 4);
    return filas;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDistribucion();
    vistas::Limpiar();
    prueba::PrepararEstablecimiento();
    Documentos();
    CerrarConexion();
    GestionActual = kHoy.year();
    OpcionBusqueda = 0;
    CargandoRegistro = false;
    FijarVentanaPrincipal(&principal_);
    principal_.llamadas.clear();
    TextosReporte.fill(QStringLiteral("de otro reporte"));
  }
  void cleanup() {
    delete ventana_.data();
    for (const QString& clave : {QStringLiteral("DisRepDsv"), QStringLiteral("DisRepDsf"), QStringLiteral("DisDsf")})
      delete VentanaAbierta(clave);
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    CargandoRegistro = false;
    entorno_.Terminar();
  }

  // A variable distribution: caption, the five header rows, the
  // observation, its own lines only (kind, then name; the value of a cost
  // stored with a comma), the total; "&Nuevo" disabled while it shows.
  void variable() {
    FrmDisRep* v = Abrir("DisRepDsv");
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Distribución > Reportes > Distribución Interna (Saldo Variable)"));
    QVERIFY(v->VentanaBloqueada);
    Variable(v);
    QVERIFY(Textos().isEmpty());
    QVERIFY(!v->VentanaBloqueada && !v->CmdNuevo->isEnabled());
    QCOMPARE(v->TxtDoc->text(), QString("4"));
    QCOMPARE(v->TxtNro->text(), QString("4"));
    QCOMPARE(v->TxtObs->text(), QString("ENTREGA COMPLETA"));
    QCOMPARE(Cabecera(v), (QStringList{"F. / Reposición:S", "Programa:", "Botiquín:BOTIQUIN ALTO",
                                       "Representante:ANA ROJAS VACA", "Fecha:10/01/2026"}));
    QCOMPARE(v->VfxRep->Cols(), 9);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 0), (QStringList{"M01", "M01", "OM1"}));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 5).last(), QString("30/11/2028"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 8).last(), QString("4"));
    QCOMPARE(v->TxtTot->text(), QString("23.00"));
    QCOMPARE(v->CboCol->count(), 6);
    QCOMPARE(v->CboCol->currentText(), QString("Suministro"));
    QVERIFY(v->TxtBu1->isVisibleTo(v) && !v->TxtBus->isVisibleTo(v));

    // The texts of the shown window fit their boxes.
    const QList<apoyo::TextoCortado> cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados("FrmDisRep", cortados)));
  }

  // The searches of the lot layout: each text matches the beginning of its
  // value, the month "1" finds January, October and November, the kinds
  // split the national lists from the others; the total follows the rows.
  void busquedasLotes_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("código") << "Código" << QStringList{"OM"} << QStringList{"OM1/L-300"};
    QTest::newRow("suministro") << "Suministro" << QStringList{"PARA", "", ""} << QStringList{"M01/L-100", "M01/A-200"};
    QTest::newRow("suministro, acento") << "Suministro" << QStringList{"ACI", "TAB", "500"} << QStringList{"OM1/L-300"};
    QTest::newRow("esencial") << "Suministro Esencial" << QStringList{"", "", ""}
                              << QStringList{"M01/L-100", "M01/A-200"};
    QTest::newRow("no esencial") << "Suministro NO Esencial" << QStringList{"", "", ""} << QStringList{"OM1/L-300"};
    QTest::newRow("lote") << "Nº de Lote" << QStringList{"L-"} << QStringList{"M01/L-100", "OM1/L-300"};
    QTest::newRow("mes 1") << "Fecha de Vencimiento" << QStringList{"", "1", ""}
                           << QStringList{"M01/L-100", "M01/A-200", "OM1/L-300"};
    QTest::newRow("mes 11 del 2028") << "Fecha de Vencimiento" << QStringList{"3", "11", "2028"}
                                     << QStringList{"OM1/L-300"};
    QTest::newRow("comodín literal") << "Nº de Lote" << QStringList{"%"} << QStringList{};
  }
  void busquedasLotes() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, esperado);
    FrmDisRep* v = Abrir("DisRepDsv");
    Variable(v);
    if (esperado.isEmpty()) respuestas::Aceptar();
    QCOMPARE(Buscar(v, columna, textos), esperado);
    if (esperado.isEmpty()) QCOMPARE(Textos(), QStringList{"No hay suministros con esa búsqueda."});
    if (columna == "Nº de Lote" && !esperado.isEmpty()) QCOMPARE(v->TxtTot->text(), QString("19.00"));
  }

  // A discharge shows only the exits of its output document, and no
  // observation for key 0.
  void fraccionables() {
    FrmDisRep* v = Abrir("DisRepFra");
    QCOMPARE(v->windowTitle(), QString("Distribución > Reportes > Consumo Interno"));
    v->CargarFraccionables(7, "D-15", "S", "", "BOTIQUIN ALTO", "ANA ROJAS VACA", "12/01/2026", 0);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 0), QStringList{"M03"});
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 6), QStringList{"3"});
    QCOMPARE(v->TxtObs->text(), QString());
    QCOMPARE(v->TxtTot->text(), QString("6.00"));
    QCOMPARE(v->TxtDoc->text(), QString("D-15"));
    QCOMPARE(v->TxtNro->text(), QString("7"));
  }

  // A fixed-balance list ahead of its revision: only the time left, no
  // dialog; six header rows, the fixed layout, the stored "0" observation,
  // the searches of its five columns.
  void fija() {
    FrmDisRep* v = Abrir("DisRepDsf");
    respuestas::Aceptar();
    Fija(v);
    QCOMPARE(Textos(),
             QStringList{QString("Se encuentra a (") + CalcularAniosMesesDias(kHoy, kHoy.addMonths(2).addDays(3)) +
                         ") de la próxima revisión."});
    QCOMPARE(Cabecera(v).mid(4), (QStringList{"Fecha Revisión:" + EscribirFechaTexto(kHoy.addMonths(2).addDays(3)),
                                              "Fecha:" + EscribirFechaTexto(kHoy.addDays(-10))}));
    QCOMPARE(v->TxtObs->text(), QString("0"));
    QCOMPARE(v->VfxRep->Cols(), 7);
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 0), (QStringList{"M03", "M01", "OM1"}));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 6), (QStringList{"20", "10.5", "6"}));
    QCOMPARE(v->TxtTot->text(), QString("36.50"));
    QCOMPARE(v->CboCol->count(), 5);
    QCOMPARE(Buscar(v, "Cantidad", {"1"}), (QStringList{"M03/10", "OM1/15"}));
    QCOMPARE(v->TxtTot->text(), QString("26.00"));
    QCOMPARE(Buscar(v, "Suministro NO Esencial", {"", "", ""}), QStringList{"OM1/15"});
  }

  // The reminder: today and past announce and open the dialog (a new date
  // stored and shown), a date ahead only the time left; a dialog closed
  // without a date leaves the list due and its lines load.
  void revision_data() {
    QTest::addColumn<int>("dias");
    QTest::addColumn<bool>("guardar");
    QTest::newRow("hoy, nueva fecha") << 0 << true;
    QTest::newRow("vencida, nueva fecha") << -1 << true;
    QTest::newRow("vencida, sin fecha") << -30 << false;
  }
  void revision() {
    QFETCH(int, dias);
    QFETCH(bool, guardar);
    Revision(kHoy.addDays(dias));
    FrmDisRep* v = Abrir("DisRepDsf");
    const QDate nueva = kHoy.addMonths(3);
    bool visto = false;
    ResponderFecha(guardar ? nueva : QDate(), &visto);
    respuestas::Aceptar();
    if (guardar) {
      respuestas::Si();
      respuestas::Aceptar();
    }
    v->CargarDistribucionFija(3, "3", "S", "", "BOTIQUIN ALTO", "ANA ROJAS VACA",
                              EscribirFechaTexto(kHoy.addDays(dias)), EscribirFechaTexto(kHoy.addDays(-10)), "0");
    QVERIFY(visto);
    const QString segunda =
        "si ya verificó la existencia de los saldos FIJOS, por favor asigne una fecha para la "
        "próxima revisión.";
    QCOMPARE(respuestas::Mostrados().first().texto,
             (dias == 0 ? QString("La fecha de revisión se cumple hoy.")
                        : QString("La fecha de revisión se encuentra vencida.")) +
                 "\r" + segunda);
    QCOMPARE(respuestas::Mostrados().first().icono,
             dias == 0 ? plataforma::IconoCuadro::Informacion : plataforma::IconoCuadro::Advertencia);
    QCOMPARE(v->VfxRep->Rows(), 4);
    const QString guardada = apoyo::ValorBase("SELECT DisRev FROM TblDistribuciones WHERE DisId = 3").toString();
    if (guardar) {
      QCOMPARE(Textos().last(), QString("La nueva fecha de revisión se guardo correctamente."));
      QCOMPARE(guardada, FormatearFechaSql(nueva));
      QCOMPARE(v->VfxCab->TextMatrix(4, 1), EscribirFechaTexto(nueva));
    } else {
      QCOMPARE(Textos().size(), 1);
      QCOMPARE(guardada, FormatearFechaSql(kHoy.addDays(dias)));
    }
    // Nothing else of the list changed.
    QCOMPARE(apoyo::ValorBase("SELECT DisFch || DisObs || (SELECT COUNT(*) FROM TblDistribucion) FROM "
                              "TblDistribuciones WHERE DisId = 3")
                 .toString(),
             FormatearFechaSql(kHoy.addDays(-10)) + "03");
  }

  // The reminder reads the stored date, not the text handed over: a header
  // text in another form does not change what is announced.
  void revisionGuardada() {
    Revision(kHoy.addDays(-2));
    FrmDisRep* v = Abrir("DisRepDsf");
    bool visto = false;
    ResponderFecha(QDate(), &visto);
    respuestas::Aceptar();
    v->CargarDistribucionFija(3, "3", "S", "", "BOTIQUIN ALTO", "ANA ROJAS VACA", "12-31-2099", "01/01/2026", "0");
    QVERIFY(visto);
    QVERIFY(Textos().first().startsWith("La fecha de revisión se encuentra vencida."));
  }

  // The print of each kind: the header cells of its report key and every
  // line from its start row, after a search only the lines found.
  void imprimir_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    QTest::newRow("variable") << "DisRepDsv" << 12;
    QTest::newRow("fija") << "DisRepDsf" << 13;
    QTest::newRow("consumo") << "DisRepFra" << 12;
  }
  void imprimir() {
    QFETCH(QString, clave);
    QFETCH(int, fila);
    FrmDisRep* v = Abrir(clave);
    if (clave == "DisRepDsv") {
      Variable(v);
      Buscar(v, "Suministro", {"PARA", "", ""});
    } else if (clave == "DisRepDsf") {
      respuestas::Aceptar();
      Fija(v);
    } else {
      v->CargarFraccionables(7, "D-15", "V", "", "BOTIQUIN ALTO", "ANA ROJAS VACA", "12/01/2026", 1);
    }
    respuestas::Limpiar();
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(Textos().join('\n')));
    QCOMPARE(vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(clave + "_"));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(libro.protegida);
    const int filas = v->VfxRep->Rows() - 1;
    const int columnas = v->VfxRep->Cols();
    for (int i = 1; i <= filas; ++i) {
      QStringList esperada;
      for (int c = 0; c < columnas; ++c) esperada << v->VfxRep->TextMatrix(i, c);
      QCOMPARE(libro.FilaMostrada(fila - 1 + i, columnas), esperada);
    }
    const int desplazamiento = filas - 2;
    if (clave == "DisRepDsf") {
      QCOMPARE(libro.Celda(3, 7), QString("3"));
      QCOMPARE(libro.Celda(5, 5), RedEstablecimiento);
      QCOMPARE(libro.Celda(6, 5), QString("Centro de Salud San Roque"));
      QCOMPARE(libro.Celda(7, 2), QString("S"));
      QCOMPARE(libro.Celda(8, 2), QString("Luis Paz Soto"));
      QCOMPARE(libro.Celda(8, 4), EscribirFechaTexto(kHoy.addMonths(2).addDays(3)));
      QCOMPARE(libro.Celda(8, 6), EscribirFechaTexto(kHoy.addDays(-10)));
      QCOMPARE(libro.Celda(10, 2), QString("BOTIQUIN ALTO"));
      QCOMPARE(libro.Celda(10, 5), QString("ANA ROJAS VACA"));
      QCOMPARE(libro.Mostrado(15 + desplazamiento, 7), QString("36.50"));
      QCOMPARE(libro.Celda(19 + desplazamiento, 2), QString("Ana Rojas Vaca"));
    } else {
      const bool variable = clave == "DisRepDsv";
      QCOMPARE(libro.Celda(5, 7), variable ? QString("4") : QString("D-15"));
      QCOMPARE(libro.Celda(5, 9), variable ? QString() : QString("7"));
      QCOMPARE(libro.Celda(6, 4), QString("Centro de Salud San Roque"));
      QCOMPARE(libro.Celda(6, 7), variable ? QString("S") : QString("V"));
      QCOMPARE(libro.Celda(7, 2), QString("Luis Paz Soto"));
      QCOMPARE(libro.Celda(7, 4), variable ? QString("10/01/2026") : QString("12/01/2026"));
      QCOMPARE(libro.Celda(9, 2), QString("BOTIQUIN ALTO"));
      QCOMPARE(libro.Celda(9, 6), QString("ANA ROJAS VACA"));
      QCOMPARE(libro.Mostrado(14 + desplazamiento, 9), v->TxtTot->text());
      QCOMPARE(libro.Celda(16 + desplazamiento, 2), QString("ENTREGA COMPLETA"));
      QCOMPARE(libro.Celda(18 + desplazamiento, 2), QString("Ana Rojas Vaca"));
    }
  }

  // "&Cancelar" of a viewer opened from the menu clears it first; "&Nuevo"
  // says the document list is not there yet.
  void cancelarYNuevo() {
    FrmDisRep* v = Abrir("DisRepDsv");
    Variable(v);
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxRep->Rows(), 0);
    QVERIFY(v->TxtDoc->text().isEmpty());
    if (!VentanaRegistrada("OtrLisDis")) {
      respuestas::Aceptar();
      v->CmdNuevo->click();
      QCOMPARE(Textos().size(), 1);
      QCOMPARE(OpcionActual, QString("DisRepDsv"));
    }
  }

  // F5 on "&Nuevo" of the fixed-balance list window right after its save
  // shows the list in the viewer (its revision reminder first); the
  // viewer's "&Cancelar" closes it and gives the window key back; F5 before
  // a save does nothing.
  void f5TrasGuardar() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblDistribucion");
    EjecutarSql("DELETE FROM TblDistribuciones");
    InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsAct", 1}});
    InsertarFila("TblMovimiento", {{"MovId", 1},
                                   {"MvsId", 10},
                                   {"SelId", 1},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"MovEnt", 20},
                                   {"MovPos", 0},
                                   {"MovSal", 0},
                                   {"MovNeg", 0},
                                   {"LotId", 9},
                                   {"MovFch", FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1))}});
    CerrarConexion();
    OpcionActual = "DisDsf";
    auto* d = qobject_cast<FrmDisDsf*>(AbrirVentana("DisDsf"));
    QVERIFY(d);
    apoyo::MostrarActiva(d);
    OpcionActual = "Mdi";
    d->CmdNuevo->click();
    QTest::keyClick(d->CmdCancelar, Qt::Key_F5);
    QVERIFY(!VentanaAbierta("DisRepDsf"));
    apoyo::Elegir(d->CboFin, "S");
    apoyo::Elegir(d->CboBqs, "BOTIQUIN ALTO");
    const QDate revision = kHoy.addDays(20);
    d->DtpRev->setDate(revision);
    OpcionActual = "DisDsf";
    d->CargarRepresentante(5, "ANA ROJAS VACA", 1);
    d->CargarSuministro(1, "M01", "PARACETAMOL, TABLETA, 500 MG", "1.00");
    apoyo::Reescribir(d->TxtCan, "4");
    d->CmdAgregar->click();
    respuestas::Si();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    d->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 4);
    QVERIFY(d->VentanaBloqueada);

    respuestas::Limpiar();
    respuestas::Aceptar();
    OpcionActual = "DisDsf";
    d->CmdNuevo->setFocus();
    QTest::keyClick(d->CmdNuevo, Qt::Key_F5);
    QCOMPARE(Textos(), QStringList{"Se encuentra a (0a. 0m. 20d.) de la próxima revisión."});
    auto* v = qobject_cast<FrmDisRep*>(VentanaAbierta("DisRepDsf"));
    QVERIFY(v);
    QVERIFY(CargandoRegistro);
    QCOMPARE(OpcionActual, QString("DisRepDsf"));
    QCOMPARE(v->OpcionOrigen, QString("DisDsf"));
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QCOMPARE(v->TxtObs->text(), QString());
    QCOMPARE(v->VfxCab->TextMatrix(2, 1), QString("BOTIQUIN ALTO"));
    QCOMPARE(v->VfxCab->TextMatrix(4, 1), EscribirFechaTexto(revision));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 4), QStringList{"4"});
    QPointer<FrmDisRep> p(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(!p || !p->isVisible());
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, QString("DisDsf"));
    QVERIFY(principal_.llamadas.isEmpty());
    QVERIFY(d->VentanaBloqueada);
    delete p.data();
    delete d;
  }
};

REGISTRAR_PRUEBA(PruebaFrmDisRep);
#include "tst_frm_dis_rep.moc"
