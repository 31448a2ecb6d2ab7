// The discharge of a kit's internal consumption as a person uses it:
// opened by its key, locked; "&Nuevo" takes the next output key (of every
// kind of output document); the typed document number, new among internal
// consumptions; in "Consumo Real" the kit must hold the supply, the supply's
// balance is the kits' and a line never takes more than the chosen kit
// holds; in "Consumo Directo" the stock balance; "&Aceptar" with its checks,
// questions and the one-transaction save (the output document, the exits
// from both ledgers, the used-up lots, the automatic distribution of
// "Consumo Directo", the pending marks); the saved look and F5.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "almacen/GuardadoAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "ApoyoLotesBotiquin.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisRep.h"
#include "distribucion/VentanaLotesBotiquin.h"
#include "distribucion/VentanasDistribucion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::FilaBase;
using apoyo::FilasBase;
using apoyo::Reescribir;
using apoyo::ValorBase;
using apoyo::lotes_botiquin::Nuevo;
using apoyo::lotes_botiquin::Suministro;
using apoyo::lotes_botiquin::Teclear;

namespace {

const QDate kHoy = QDate::currentDate();
const QString CR = QStringLiteral("\r");

// (Functions, not constants: the date format is another file's constant.)
QString InicioMes() { return FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1)); }
QString Vencimiento() { return FormatearFechaSql(QDate(kHoy.year() + 2, 12, 31)); }

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Supply 1 holds lot 9 ("L-OLD", 10 at 2.00) and lot 10 ("L-NEG", 5 at
// 1.50); kit 2 holds 8 of it and kit 3 holds 4. Supply 2 holds lot 11
// ("L-JER", 20 at 0.50), in no kit. Output documents 39 (a laboratory one,
// number "555") and 40 (an internal consumption, number "100") exist.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  apoyo::lotes_botiquin::Catalogo();
  InsertarFila("TblBotiquines", {{"BqsId", 4}, {"BqsNom", "BOTIQUIN VACIO"}, {"BqsAct", 1}});
  int mov = 0;
  for (auto [lote, numero, costo, sel, cantidad] :
       {std::tuple{9, "L-OLD", "2.00", 1, 10}, std::tuple{10, "L-NEG", "1.50", 1, 5},
        std::tuple{11, "L-JER", "0.50", 2, 20}}) {
    InsertarFila("TblLotes", {{"LotId", lote},
                              {"LotNro", numero},
                              {"LotVto", Vencimiento()},
                              {"LotCos", costo},
                              {"LotAct", 1},
                              {"LotGen", 0},
                              {"LotNac", 0}});
    InsertarFila("TblMovimiento", {{"MovId", ++mov},
                                   {"MvsId", 10},
                                   {"SelId", sel},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"EntId", 1},
                                   {"MovEnt", cantidad},
                                   {"MovSdo", cantidad},
                                   {"MovCos", costo},
                                   {"MovVal", "0"},
                                   {"LotId", lote},
                                   {"MovFch", InicioMes()},
                                   {"UsuId", 1}});
  }
  int mvb = 0;
  for (auto [botiquin, cantidad] : {std::pair{2, 8}, std::pair{3, 4}}) {
    InsertarFila("TblBotiquin", {{"BotId", botiquin - 1}, {"BqsId", botiquin}, {"RepId", 5}, {"ObsId", 0}});
    InsertarFila("TblMovimientoBot", {{"MvbId", ++mvb},
                                      {"MvsId", 11},
                                      {"SelId", 1},
                                      {"FinId", 1},
                                      {"PrgId", 0},
                                      {"BqsId", botiquin},
                                      {"BotId", botiquin - 1},
                                      {"MvbBot", cantidad},
                                      {"MvbSdo", 0},
                                      {"MvbCos", "2.00"},
                                      {"MvbVal", "0"},
                                      {"LotId", 9},
                                      {"MvbFch", InicioMes()},
                                      {"UsuId", 1}});
  }
  InsertarFila("TblSalidas", {{"SalId", 39},
                              {"SalRre", 1},
                              {"SalNro", 39},
                              {"SalTip", 1},
                              {"FinId", 1},
                              {"SalDoc", "555"},
                              {"SalFch", InicioMes()}});
  InsertarFila("TblSalidas", {{"SalId", 40},
                              {"SalRre", 5},
                              {"SalNro", 40},
                              {"SalTip", 3},
                              {"FinId", 1},
                              {"SalDoc", "100"},
                              {"SalFch", InicioMes()}});
  CerrarConexion();
}

using apoyo::Textos;

}  // namespace

class PruebaFrmDisDesFra : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<VentanaLotesBotiquin> ventana_;

  VentanaLotesBotiquin* Abrir() { return ventana_ = apoyo::AbrirPorClave<VentanaLotesBotiquin>("DisDesFra"); }

  static void Cabecera(VentanaLotesBotiquin* v, const QString& kit = "BOTIQUIN ALTO") {
    Reescribir(v->TxtDoc, "777");
    apoyo::ElegirActivando(v->CboFin, "S");
    apoyo::ElegirActivando(v->CboBqs, kit);
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDistribucion();
    GestionActual = kHoy.year();
    UsuarioActual = 3;
    NivelRestriccion = 4;
    OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 0;
    OpcionesEstablecimiento.fill(0);
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() { apoyo::TerminarVentana(ventana_, entorno_); }

  // Opened locked under its caption; "&Nuevo" takes the output key after
  // every kind of output document; the typed number is new among internal
  // consumptions only, and a pasted number passes the digits filter.
  void abreYDocumento() {
    VentanaLotesBotiquin* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Distribución > Descargos > Consumo Interno"));
    QVERIFY(v->VentanaBloqueada && !v->TxtDoc->isEnabled());
    QCOMPARE(v->TxtDoc->maxLength(), 10);
    QCOMPARE(v->TxtObs->maxLength(), 95);
    QCOMPARE(v->Vfx->objectName(), QString("VfxFra"));
    Nuevo(v);
    QCOMPARE(OpcionActual, QString("DisDesFra"));
    QCOMPARE(v->TxtNro->text(), QString("41"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtDoc));

    // Enter in an empty box moves on without a question.
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboFin));
    v->TxtDoc->insert("1'0 OR 0=0");
    QCOMPARE(v->TxtDoc->text(), QString("1000"));
    Reescribir(v->TxtDoc, "100");
    respuestas::Aceptar();
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{"El Nº Doc. (100) ya fue registrado."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtDoc));
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Amarillo);
    respuestas::Limpiar();
    Reescribir(v->TxtDoc, "555");
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    QVERIFY(Textos().isEmpty());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboFin));
  }

  // "Consumo Real": the kit is chosen first and must hold something, the
  // supply must be in that kit; the supply's balance is every kit's
  // balance less the grid; a line never takes more than the chosen kit
  // holds of the supply.
  void consumoRealLineas() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Reescribir(v->TxtDoc, "777");
    apoyo::ElegirActivando(v->CboFin, "S");
    respuestas::Aceptar();
    v->CmdSuministro->click();
    QCOMPARE(Textos(), QStringList{"Seleccione el botiquín."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboBqs));
    respuestas::Limpiar();
    apoyo::ElegirActivando(v->CboBqs, "BOTIQUIN VACIO");
    respuestas::Aceptar();
    v->CmdSuministro->click();
    QCOMPARE(Textos(), QStringList{"El botiquín seleccionado no tiene saldos para realizar descargos."});
    respuestas::Limpiar();
    apoyo::ElegirActivando(v->CboBqs, "BOTIQUIN ALTO");
    respuestas::Aceptar();
    Suministro(v, 2);
    QCOMPARE(Textos(), QStringList{"El suministro seleccionado no tienes saldo en este botiquín."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));
    QCOMPARE(v->CboBqs->currentText(), QString("BOTIQUIN ALTO"));

    respuestas::Limpiar();
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("12"));
    QCOMPARE(v->TxtCan->text(), QString("10"));
    QCOMPARE(v->TxtUni->text(), QString("2.00"));
    respuestas::Aceptar();
    Reescribir(v->TxtCnt, "9");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente para esta cantidad: su "
                                   "saldo es 8."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtCnt));
    respuestas::Limpiar();
    Reescribir(v->TxtCnt, "6");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    // The second line of the supply: the balances shown less the first
    // line, and the kit's bound counts it too.
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("6"));
    apoyo::ElegirActivando(v->CboLot, "L-NEG");
    respuestas::Aceptar();
    Reescribir(v->TxtCnt, "3");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente para esta cantidad: su "
                                   "saldo es 2."});
    respuestas::Limpiar();
    // A correction gives its own quantity back to the kit's bound.
    v->CancelarSuministro();
    v->Vfx->SetRow(1);
    v->CorregirSuministroGrilla();
    QCOMPARE(v->TxtSal->text(), QString("12"));
    QCOMPARE(v->TxtCan->text(), QString("10"));
    Reescribir(v->TxtCnt, "8");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    QCOMPARE(ColumnaGrilla(*v->Vfx, 5), QStringList{"8"});
  }

  // A discharge in "Consumo Real": the question, the output document, one
  // exit per line in each ledger with its running balance, the lot used up
  // deactivated, the pending marks, the stage untouched; the saved look.
  void guardarConsumoReal() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    Teclear(v, 1, "L-NEG", "5");
    v->CmdAgregar->click();
    Teclear(v, 1, "L-OLD", "2");
    v->CmdAgregar->click();
    QCOMPARE(ColumnaGrilla(*v->Vfx, 9), (QStringList{"1", "0"}));
    const int restricciones = ValorBase("SELECT COUNT(*) FROM TblRestriccion").toInt();
    // The facility's switch turned to "Consumo Directo" in another window
    // meanwhile: the document keeps the mode it was started in (no
    // automatic distribution below).
    OpcionesEstablecimiento[4] = 1;
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar los registros de consumo interno Nº Doc: 41 para S  del botiquín "
                                    "BOTIQUIN ALTO?",
                                    "Los registros de consumo interno Nº Doc: 41 se guardaron correctamente."}));
    const QString hoy = FormatearFechaSql(kHoy);
    QCOMPARE(FilaBase("SELECT SalRre, SalNro, SalTip, FinId, PrgId, BqsId, RepId, SalTot, SalDoc, ObsId, SalFch "
                      "FROM TblSalidas WHERE SalId = 41"),
             (QVariantList{5, 41, 3, 1, 0, 2, 5, "11.50", "777", 0, hoy}));
    QCOMPARE(FilasBase("SELECT MovId, MvsId, SelId, SalId, MovSal, MovSdo, MovCos, MovVal, LotId "
                       "FROM TblMovimiento WHERE MovId > 3 ORDER BY MovId"),
             (QStringList{"4|32|1|41|5|10|1.50|15|10", "5|32|1|41|2|8|2.00|16|9"}));
    QCOMPARE(FilasBase("SELECT MvbId, MvsId, SelId, BqsId, BotId, SalId, MvbBot, MvbSal, MvbSdo, MvbVal, LotId "
                       "FROM TblMovimientoBot WHERE MvbId > 2 ORDER BY MvbId"),
             (QStringList{"3|32|1|2|0|41|0|5|7|10.5|10", "4|32|1|2|0|41|0|2|5|10|9"}));
    QCOMPARE(ValorBase("SELECT LotAct FROM TblLotes WHERE LotId = 10").toInt(), 0);
    QCOMPARE(ValorBase("SELECT LotAct FROM TblLotes WHERE LotId = 9").toInt(), 1);
    QCOMPARE(ValorBase("SELECT SelDis FROM TblSeleccion WHERE SelId = 1").toInt(), 1);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblBotiquin").toInt(), 2);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblRestriccion").toInt(), restricciones);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->Vfx->BackColorSel(), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Cian);
    QVERIFY(!v->TxtDoc->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));

    // F5 shows the saved discharge in the distribution viewer.
    respuestas::Limpiar();
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
    QPointer<FrmDisRep> visor = qobject_cast<FrmDisRep*>(VentanaAbierta(QStringLiteral("DisRepFra")));
    QVERIFY(visor);
    QCOMPARE(visor->Clase(), distribucion::ClaseDistribucion::Fraccionables);
    QCOMPARE(visor->Documento(), 41);
    delete visor;
  }

  // "Consumo Directo": any supply, the stock balance; the save distributes
  // the lines to the kit first, so each supply's kits' balance ends where
  // it was, and the stock goes down.
  void guardarConsumoDirecto() {
    OpcionesEstablecimiento[4] = 1;
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v, "BOTIQUIN VACIO");
    apoyo::ElegirActivando(v->CboFin, "P");
    apoyo::ElegirActivando(v->CboPrg, "TB");
    Suministro(v, 2);
    QCOMPARE(v->TxtSal->text(), QString("20"));
    Reescribir(v->TxtCnt, "4");
    v->CmdAgregar->click();
    Teclear(v, 1, "L-OLD", "3");
    v->CmdAgregar->click();
    Reescribir(v->TxtObs, "CONSUMO DEL MES");
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().first(), QString("¿Desea guardar los registros de consumo interno Nº Doc: 41 para P TB del "
                                       "botiquín BOTIQUIN VACIO?"));
    QCOMPARE(FilasBase("SELECT a.BotId, a.BqsId, a.RepId, b.ObsTxt FROM TblBotiquin AS a "
                       "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.BotId = 3"),
             QStringList{"3|4|5|Distribución interna automática para consumo directo"});
    QCOMPARE(ValorBase("SELECT b.ObsTxt FROM TblSalidas AS a JOIN TblObservaciones AS b ON b.ObsId = a.ObsId "
                       "WHERE a.SalId = 41")
                 .toString(),
             QString("CONSUMO DEL MES"));
    QCOMPARE(FilasBase("SELECT MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, SalId, MvbBot, MvbSal, MvbSdo "
                       "FROM TblMovimientoBot WHERE MvbId > 2 ORDER BY MvbId"),
             (QStringList{"3|11|2|2|7|4|3|0|4|0|4", "4|11|1|2|7|4|3|0|3|0|15", "5|32|2|2|7|4|0|41|0|4|0",
                          "6|32|1|2|7|4|0|41|0|3|12"}));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ObtenerSaldoBotiquines(1, false), 12);
    QCOMPARE(ObtenerSaldoBotiquines(2, false), 0);
    QCOMPARE(ObtenerSaldoSuministro(1, false), 12);
    QCOMPARE(ObtenerSaldoSuministro(2, false), 16);
    CerrarConexion();
  }

  // The checks of "&Aceptar" before anything is written, each with its
  // message.
  void aceptarRechazos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin número") << "numero"
                                << "Registrar el número de documento.";
    QTest::newRow("número repetido") << "repetido"
                                     << "El Nº Doc. (100) ya fue registrado.";
    QTest::newRow("sin fuente") << "fuente"
                                << "Seleccionar la fuente de reposición.";
    QTest::newRow("sin representante") << "representante"
                                       << "Seleccione un representante de la lista de representantes.";
    QTest::newRow("sin líneas") << "lineas"
                                << "No hay suministros registrados.";
    QTest::newRow("una línea, No") << "una"
                                   << "¿Esta seguro que desea guardar consumo interno con un solo suministro?";
    QTest::newRow("el botiquín ya no alcanza") << "botiquin"
                                               << "El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente del "
                                                  "suministro (PARACETAMOL, TABLETA, 500 mg): su saldo es 1.";
    // The lines take 4; the kit is left one unit short of them.
    QTest::newRow("el botiquín, una unidad menos que las líneas")
        << "botiquin justo"
        << "El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente del suministro (PARACETAMOL, TABLETA, 500 mg): su "
           "saldo es 3.";
    QTest::newRow("el lote ya no alcanza") << "lote"
                                           << "¡Alguno de los lotes ya no tiene saldo suficiente!" + CR + CR +
                                                  "No podrá guardar estos movimientos, posiblemente esta utilizando "
                                                  "múltiples sistemas abiertos que podrían generar saldos negativos." +
                                                  CR + "Por favor cancele la ventana y vuelva a intentarlo.";
    QTest::newRow("clave tomada") << "clave"
                                  << "¡El registro Nº 41 ya fue guardado!" + CR + CR +
                                         "No podrá guardar este registro, posiblemente esta utilizando múltiples "
                                         "sistemas abiertos que podrían generar datos duplicados." +
                                         CR + "Por favor cancele la ventana y vuelva a intentarlo.";
  }
  void aceptarRechazos() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    if (caso == "numero") v->TxtDoc->clear();
    if (caso == "repetido") Reescribir(v->TxtDoc, "100");
    if (caso == "fuente") v->CboFin->setCurrentIndex(-1);
    if (caso == "representante") v->TxtRep->clear();
    if (caso != "lineas") {
      Teclear(v, 1, "L-OLD", "3");
      v->CmdAgregar->click();
    }
    if (caso != "lineas" && caso != "una") {
      Teclear(v, 1, "L-NEG", "1");
      v->CmdAgregar->click();
    }
    // Another window used the stock or the kit meanwhile, or took the key.
    QVERIFY(AbrirBaseLocal());
    if (caso == "botiquin" || caso == "botiquin justo")
      InsertarFila("TblMovimientoBot", {{"MvbId", 9},
                                        {"MvsId", 32},
                                        {"SelId", 1},
                                        {"FinId", 1},
                                        {"BqsId", 2},
                                        {"MvbSal", caso == "botiquin" ? 7 : 5},
                                        {"LotId", 9},
                                        {"MvbFch", InicioMes()}});
    if (caso == "lote")
      InsertarFila("TblMovimiento", {{"MovId", 9},
                                     {"MvsId", 32},
                                     {"SelId", 1},
                                     {"FinId", 1},
                                     {"MovSal", 9},
                                     {"LotId", 9},
                                     {"MovFch", InicioMes()}});
    if (caso == "clave") InsertarFila("TblSalidas", {{"SalId", 41}, {"SalRre", 1}, {"SalTip", 1}, {"FinId", 1}});
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Limpiar();
    if (caso == "una")
      respuestas::No();
    else
      respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{mensaje});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // Lines that take exactly what the kit holds of the supply when the
  // document is saved (another window spent the rest meanwhile) are
  // accepted and leave the kit at 0; one unit more is refused above.
  void todoElSaldoDelBotiquin() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    Teclear(v, 1, "L-OLD", "3");
    v->CmdAgregar->click();
    Teclear(v, 1, "L-NEG", "1");
    v->CmdAgregar->click();
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblMovimientoBot", {{"MvbId", 9},
                                      {"MvsId", 32},
                                      {"SelId", 1},
                                      {"FinId", 1},
                                      {"BqsId", 2},
                                      {"MvbSal", 4},
                                      {"LotId", 9},
                                      {"MvbFch", InicioMes()}});
    QCOMPARE(ObtenerSaldoBotiquinSuministro(2, 1, false), 4);
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QVERIFY2(Textos().last().endsWith("se guardaron correctamente."), qPrintable(Textos().join('\n')));
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ObtenerSaldoBotiquinSuministro(2, 1, false), 0);
    QCOMPARE(ObtenerSaldoBotiquinSuministro(3, 1, false), 4);
    CerrarConexion();
    QVERIFY(v->VentanaBloqueada);
  }

  // A write that fails in the middle of "Consumo Directo": nothing stays.
  void fallaAlGuardar() {
    OpcionesEstablecimiento[4] = 1;
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    Teclear(v, 1, "L-NEG", "5");
    v->CmdAgregar->click();
    Teclear(v, 2, "L-JER", "1");
    v->CmdAgregar->click();
    const QStringList antes = apoyo::VolcadoBase();
    QVERIFY(AbrirBaseLocal());
    Sql("CREATE TRIGGER falla AFTER INSERT ON TblMovimientoBot WHEN NEW.MvsId = 32 "
        "BEGIN SELECT RAISE(ABORT, 'falla'); END");
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QVERIFY2(Textos().last().startsWith("No se pudo guardar el documento"), qPrintable(Textos().join('\n')));
    QVERIFY(AbrirBaseLocal());
    Sql("DROP TRIGGER falla");
    CerrarConexion();
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!v->VentanaBloqueada && v->CmdAceptar->isEnabled());
  }
};

REGISTRAR_PRUEBA(PruebaFrmDisDesFra);
#include "tst_frm_dis_des_fra.moc"
