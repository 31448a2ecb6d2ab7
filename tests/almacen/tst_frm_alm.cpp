// The stock document windows as a person uses them: opened by their keys,
// locked; "&Nuevo" (the receipt's "Registro Manual", the kit write-off's kit
// choice) takes the next key and fills the combos; the source rule; the
// parties handed back by their lists; lines typed with new lots (the
// valuation question and marks) or taken from lots in stock (the balances
// that bound them, the kit's own balance); corrections and removals;
// "&Aceptar" with its seventeen checks, its questions and the save of the
// whole document in one transaction, which a failure at any write leaves as
// if nothing had happened; "&Cancelar" and the frame's close button.
//
// The pick lists are stood in for by their hand-backs (CargarSuministro,
// CargarProveedor, CargarReceptor, CargarRepresentante), called as the lists
// call them with the window's key in OpcionActual.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include "almacen/FrmAlmRep.h"
#include "almacen/GuardadoAlmacen.h"
#include "almacen/VentanaAlmacen.h"
#include "almacen/VentanasAlmacen.h"
#include "catalogos/FrmOtrLis.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::Reescribir;
using apoyo::ValorBase;

namespace {

const QDate kHoy = QDate::currentDate();
// Every fixture movement lies on the first day of this month: the document
// dated today may follow it, and no monthly report is needed before it.
const QString kInicioMes = FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1));
// A lot's expiry, two years on, as the line entry stores it (month end).
const QDate kVencimiento = UltimoDiaMesVencimiento(kHoy.addYears(2));
constexpr int kAjustePositivo = 22;
constexpr int kAjusteNegativo = 41;

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// Two supplies (the first valued 2.50, the second not valued), a supplier, a
// receiver, a representative, a programme, an adjustment type of each
// class, two kits; supply 1 holds lot 9 ("L-OLD", 10 units at 2.00) and lot
// 10 ("L-NEG", 5 units at 1.50); kit 2 holds 8 of supply 1, kit 3 holds 4.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "2.50"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 2},
                                {"SelCod", "I0002"},
                                {"SelNom", "JERINGA"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "5 ml"},
                                {"SelCos", "0"},
                                {"SelAct", 1}});
  InsertarFila("TblProveedores",
               {{"ProId", 4}, {"ProNom", "DROGUERIA SUR"}, {"ProSts", 1}, {"ProAct", 1}, {"ProTip", 1}});
  InsertarFila("TblReceptores", {{"RecId", 6}, {"RecNom", "HOSPITAL NORTE"}, {"RecSts", 0}, {"RecAct", 1}});
  InsertarFila(
      "TblRepresentantes",
      {{"RepId", 5}, {"RepNom", "ANA"}, {"RepApe", "ROJAS"}, {"RepApm", "VACA"}, {"RepSts", 1}, {"RepAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 10}, {"MvsTip", "ENTRADA"}, {"ClaNro", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 20}, {"MvsTip", "INVENTARIO INICIAL"}, {"ClaNro", 2}});
  InsertarFila("TblMovimientos", {{"MvsId", kAjustePositivo}, {"MvsTip", "DONACION"}, {"ClaNro", 2}});
  InsertarFila("TblMovimientos", {{"MvsId", kAjusteNegativo}, {"MvsTip", "VENCIMIENTO"}, {"ClaNro", 4}});
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 3}, {"BqsNom", "BOTIQUIN BAJO"}, {"BqsAct", 1}});
  const QString vto = FormatearFechaSql(kVencimiento);
  InsertarFila("TblLotes", {{"LotId", 9},
                            {"LotNro", "L-OLD"},
                            {"LotVto", vto},
                            {"LotCos", "2.00"},
                            {"LotAct", 1},
                            {"LotGen", 1},
                            {"LotNac", 1}});
  InsertarFila("TblLotes", {{"LotId", 10},
                            {"LotNro", "L-NEG"},
                            {"LotVto", vto},
                            {"LotCos", "1.50"},
                            {"LotAct", 1},
                            {"LotGen", 0},
                            {"LotNac", 0}});
  int mov = 0;
  for (auto [lote, cantidad] : {std::pair{9, 10}, std::pair{10, 5}}) {
    ++mov;
    InsertarFila("TblMovimiento",
                 {{"MovId", mov},  {"MvsId", 10},   {"SelId", 1},  {"FinId", 1},           {"PrgId", 0},
                  {"EntId", 0},    {"PosId", 0},    {"SalId", 0},  {"NegId", 0},           {"MovEnt", cantidad},
                  {"MovPos", 0},   {"MovSal", 0},   {"MovNeg", 0}, {"MovSdo", 0},          {"MovCos", "2"},
                  {"MovVal", "0"}, {"LotId", lote}, {"MovRec", 0}, {"MovFch", kInicioMes}, {"UsuId", 1}});
  }
  int mvb = 0;
  for (auto [botiquin, cantidad] : {std::pair{2, 8}, std::pair{3, 4}}) {
    ++mvb;
    InsertarFila("TblMovimientoBot",
                 {{"MvbId", mvb},       {"MvsId", 11},   {"SelId", 1},  {"FinId", 1},  {"PrgId", 0},
                  {"BqsId", botiquin},  {"BotId", 1},    {"PosId", 0},  {"SalId", 0},  {"NegId", 0},
                  {"MvbBot", cantidad}, {"MvbPos", 0},   {"MvbSal", 0}, {"MvbNeg", 0}, {"MvbSdo", 0},
                  {"MvbCos", "1.50"},   {"MvbVal", "0"}, {"LotId", 10}, {"MvbRec", 0}, {"MvbFch", kInicioMes},
                  {"UsuId", 1}});
  }
  CerrarConexion();
}

using apoyo::Textos;

// Another window (or copy of the program) takes `cantidad` of supply 1 out
// of kit `botiquin`.
void GastarBotiquin(int botiquin, int cantidad) {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblMovimientoBot",
               {{"MvbId", 9},        {"MvsId", 32},   {"SelId", 1},         {"FinId", 1},  {"PrgId", 0},
                {"BqsId", botiquin}, {"BotId", 0},    {"PosId", 0},         {"SalId", 0},  {"NegId", 0},
                {"MvbBot", 0},       {"MvbPos", 0},   {"MvbSal", cantidad}, {"MvbNeg", 0}, {"MvbSdo", 0},
                {"MvbCos", "1.50"},  {"MvbVal", "0"}, {"LotId", 10},        {"MvbRec", 0}, {"MvbFch", kInicioMes},
                {"UsuId", 1}});
  CerrarConexion();
}

}  // namespace

class PruebaFrmAlm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<VentanaAlmacen> ventana_;

  VentanaAlmacen* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<VentanaAlmacen>(clave); }

  // "&Nuevo" as a person gives it: the receipt typed by hand, the kit
  // write-off for kit 2.
  static void Nuevo(VentanaAlmacen* v) {
    if (v->OpcionVentana == "AlmEnt") respuestasMenu::Elegir("MnuEntReg");
    if (v->OpcionVentana == "DisDesNeg") apoyo::RegistrarSelectorBotiquin(2, "BOTIQUIN ALTO");
    OpcionActual = "Mdi";
    v->CmdNuevo->click();
  }

  // The header of a valid document: number, source S, today, the type of
  // adjustment, the party and the representative from their lists.
  static void Cabecera(VentanaAlmacen* v) {
    if (v->TxtDoc) Reescribir(v->TxtDoc, "123");
    apoyo::ElegirActivando(v->CboFin, "S");
    if (v->CboAju) apoyo::ElegirActivando(v->CboAju, v->OpcionVentana == "AlmPos" ? "DONACION" : "VENCIMIENTO");
    OpcionActual = v->OpcionVentana;
    if (auto* p = dynamic_cast<ReceptorProveedor*>(v)) p->CargarProveedor(4, "DROGUERIA SUR", 1);
    if (auto* r = dynamic_cast<ReceptorReceptor*>(v)) r->CargarReceptor(6, "HOSPITAL NORTE", 0);
    v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
  }

  static void Suministro(VentanaAlmacen* v, int sel) {
    OpcionActual = v->OpcionVentana;
    if (sel == 1)
      v->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
    else
      v->CargarSuministro(2, "I0002", "JERINGA, UNIDAD, 5 ml", "0.00");
  }

  // A line with a new lot, typed into the line entry (without the add).
  static void TeclearEntrada(VentanaAlmacen* v, int sel, const QString& lote, const QString& cantidad,
                             const QString& unitario, const QString& generico = "NO") {
    Suministro(v, sel);
    apoyo::Teclear(v->TxtLot, lote);
    apoyo::Elegir(v->CboGen, generico);
    apoyo::Elegir(v->CboNac, "NO");
    v->DtpVto->setDate(kVencimiento.addDays(-3));
    Reescribir(v->TxtCan, cantidad);
    Reescribir(v->TxtUni, unitario);
  }

  // A line from a lot in stock (by its number), with the quantity.
  static void TeclearSalida(VentanaAlmacen* v, int sel, const QString& lote, const QString& cantidad) {
    Suministro(v, sel);
    if (v->CboLot->currentText() != lote) apoyo::ElegirActivando(v->CboLot, lote);
    Reescribir(v->TxtCnt, cantidad);
  }

  // A valid document of the window's kind, ready for "&Aceptar".
  void DocumentoValido(VentanaAlmacen* v) {
    Nuevo(v);
    Cabecera(v);
    if (EsDocumentoEntrada(v->Tipo())) {
      TeclearEntrada(v, 1, "L-A", "6", "2.00");
      v->CmdAgregar->click();
      TeclearEntrada(v, 1, "L-B", "4", "2.00");
      v->CmdAgregar->click();
    } else {
      TeclearSalida(v, 1, "L-OLD", "2");
      v->CmdAgregar->click();
      TeclearSalida(v, 1, "L-NEG", "1");
      v->CmdAgregar->click();
    }
    QCOMPARE(v->Vfx->Rows(), 3);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAlmacen();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    GestionActual = kHoy.year();
    UsuarioActual = 3;
    NivelRestriccion = 11;
    OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 0;
    BotiquinSeleccionado = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // Opened by its key: caption, locked look, the limits of the boxes, the
  // tab order; "&Nuevo" takes the next key (the positive adjustments from 2)
  // and fills the combos.
  void abreYNuevo_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("tituloNuevo");
    QTest::addColumn<int>("maxDoc");
    QTest::addColumn<int>("maxObs");
    QTest::addColumn<QString>("clave1");
    QTest::addColumn<QStringList>("ajustes");
    QTest::newRow("entrada") << "AlmEnt"
                             << "Almacenamiento > Entradas"
                             << "Almacenamiento > Entradas (Registro Manual)" << 20 << 250 << "1" << QStringList{};
    QTest::newRow("positivo") << "AlmPos"
                              << "Almacenamiento > Ajustes Positivos"
                              << "Almacenamiento > Ajustes Positivos" << 45 << 250 << "2" << QStringList{"DONACION"};
    QTest::newRow("negativo") << "AlmNeg"
                              << "Almacenamiento > Ajustes Negativos"
                              << "Almacenamiento > Ajustes Negativos" << -1 << 95 << "1" << QStringList{"VENCIMIENTO"};
    QTest::newRow("botiquín") << "DisDesNeg"
                              << "Distribución > Descargos > Ajustes Negativos"
                              << "Distribución > Descargos > Ajustes Negativos (BOTIQUIN ALTO)" << -1 << 95 << "1"
                              << QStringList{"VENCIMIENTO"};
  }
  void abreYNuevo() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QString, tituloNuevo);
    QFETCH(int, maxDoc);
    QFETCH(int, maxObs);
    QFETCH(QString, clave1);
    QFETCH(QStringList, ajustes);
    VentanaAlmacen* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->TxtDoc ? v->TxtDoc->maxLength() : -1, maxDoc);
    QCOMPARE(v->TxtObs->maxLength(), maxObs);
    QCOMPARE(ColorFondo(v->TxtNro), colores::SombraBoton);
    QCOMPARE(ColorFondo(v->TxtObs), colores::SombraBoton);
    QVERIFY(!v->CboFin->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled() && !v->CmdSuministro->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    QCOMPARE(v->Vfx->BackColor(), colores::SombraBoton);
    QStringList orden = apoyo::OrdenFoco(v, v->CmdNuevo, 30);
    QCOMPARE(orden.first(), QString("CmdNuevo"));
    QVERIFY(orden.indexOf("CboFin") < orden.indexOf("CmdRepresentante"));
    QVERIFY(orden.indexOf("CmdSuministro") < orden.indexOf("CmdAgregar"));
    QVERIFY(orden.indexOf(v->Vfx->objectName()) < orden.indexOf("TxtObs"));
    QVERIFY(orden.indexOf("CmdAceptar") < orden.indexOf("CmdCancelar"));

    Nuevo(v);
    QCOMPARE(OpcionActual, clave);
    QCOMPARE(v->windowTitle(), tituloNuevo);
    QCOMPARE(v->TxtNro->text(), clave1);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->CboFin->count(), 3);
    QCOMPARE(v->CboFin->currentIndex(), -1);
    QCOMPARE(v->CboPrg->itemText(0), QString("TB"));
    QVERIFY(v->CboPrg->isEnabled());
    if (v->CboAju) QCOMPARE(Textos(*v->CboAju), ajustes);
    QCOMPARE(v->DtpFch->date(), kHoy);
    QCOMPARE(ColorFondo(v->TxtNro), colores::Blanco);
    QCOMPARE(v->Vfx->Rows(), 1);
    QCOMPARE(v->Vfx->Cols(), clave == "AlmEnt" ? 16 : clave == "AlmPos" ? 12 : 11);
    QCOMPARE(v->Vfx->BackColor(), colores::Blanco);
    QVERIFY(v->CmdAceptar->isEnabled() && v->CmdSuministro->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled() && !v->CmdNuevo->isEnabled());
    // F5 while editing does nothing.
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
  }

  // The receipt's menu dismissed, the kit choice cancelled, and the
  // distribution file's dialog cancelled: the window keeps its look.
  void nuevoSinEleccion() {
    VentanaAlmacen* v = Abrir("AlmEnt");
    respuestasMenu::Descartar();
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    respuestasMenu::Elegir("MnuEntArc");
    respuestas::EncolarArchivo(QString());
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(respuestas::Mostrados().isEmpty());
    delete v;

    v = Abrir("DisDesNeg");
    apoyo::RegistrarSelectorBotiquin(0, QString());
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->windowTitle(), QString("Distribución > Descargos > Ajustes Negativos"));
  }

  // Source P enables the programme; S or V take its choice away. Entering
  // the programme before a source warns and goes back to the source.
  void reglaFuente() {
    VentanaAlmacen* v = Abrir("AlmPos");
    Nuevo(v);
    respuestas::Aceptar();
    v->CboPrg->setFocus();
    QCOMPARE(Textos(), QStringList{"Seleccionar la fuente de reposición."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboFin));
    apoyo::ElegirActivando(v->CboFin, "P");
    QVERIFY(v->CboPrg->isEnabled());
    apoyo::Elegir(v->CboPrg, "TB");
    apoyo::ElegirActivando(v->CboFin, "S");
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QCOMPARE(ColorFondo(v->CboPrg), colores::SombraBoton);
  }

  // The parties as their lists hand them back: complete data on white in a
  // disabled box, incomplete in pink.
  void partes() {
    VentanaAlmacen* v = Abrir("AlmNeg");
    Nuevo(v);
    Cabecera(v);
    QCOMPARE(v->TxtRec->text(), QString("HOSPITAL NORTE"));
    QCOMPARE(ColorFondo(v->TxtRec), colores::Rosado);
    QVERIFY(v->TxtRec->isEnabled() && v->TxtRec->isReadOnly());
    QCOMPARE(v->ClaveParte(), 6LL);
    QCOMPARE(v->TxtRep->text(), QString("ANA ROJAS VACA"));
    QCOMPARE(ColorFondo(v->TxtRep), colores::Blanco);
    QVERIFY(!v->TxtRep->isEnabled());
  }

  // The receiver list's placeholder: a row of key 0 under another name is
  // rewritten before the list opens (here not available yet); a row already
  // so named is left alone.
  void receptorCero() {
    QVERIFY(AbrirBaseLocal());
    Sql("UPDATE TblReceptores SET RecNom = 'OTRO', RecDir = 'X', RecSts = 0 WHERE RecId = 0");
    CerrarConexion();
    VentanaAlmacen* v = Abrir("AlmNeg");
    Nuevo(v);
    // The receptors list opens with the placeholder put back as it was; the
    // user looks and cancels.
    QStringList filas;
    QTimer::singleShot(0, this, [&filas] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* lista = qobject_cast<FrmOtrLis*>(w);
        if (!lista || !lista->isVisible()) continue;
        for (int f = lista->VfxLis->FixedRows(); f < lista->VfxLis->Rows(); ++f) {
          QStringList celdas;
          for (int c = 0; c < lista->VfxLis->Cols(); ++c) celdas << lista->VfxLis->TextMatrix(f, c);
          filas << celdas.join(QLatin1Char('|'));
        }
        lista->CmdCancelar->click();
      }
    });
    v->CmdReceptor->click();
    QVERIFY2(!filas.filter(QStringLiteral("|Sin Receptor|")).isEmpty(), qPrintable(filas.join(QLatin1Char('\n'))));
    QVERIFY(filas.filter(QStringLiteral("OTRO")).isEmpty());
    QCOMPARE(apoyo::FilaBase("SELECT RecNom, RecDir, RecTel, RecSts, RecAct FROM TblReceptores WHERE RecId = 0"),
             (QVariantList{"Sin Receptor", "0", "0", 1, 1}));
    QCOMPARE(OpcionActual, QString("AlmNeg"));
    QVERIFY(!RestaurarReceptorCero());
  }

  // A typed receipt: the valuation asked for a cost above the supply's valued
  // cost (No adds nothing), marked blue without asking over a cost of 0;
  // both questions of the save; the lot reused only for the same number,
  // expiry and cost of the same supply; MovSdo chaining over two lines of
  // one supply; the valued costs raised; stage 3 to 4; the saved look.
  void recepcion() {
    NivelRestriccion = 3;
    VentanaAlmacen* v = Abrir("AlmEnt");
    Nuevo(v);
    Cabecera(v);

    TeclearEntrada(v, 1, "l-new", "10", "3.10", "SI");
    QCOMPARE(v->TxtLot->text(), QString("L-NEW"));
    QCOMPARE(v->TxtTtl->text(), QString("31.00"));
    respuestas::No();
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea valorizar el costo unitario de 2.50 a 3.10?"});
    QCOMPARE(v->Vfx->Rows(), 1);
    respuestas::Limpiar();
    respuestas::Si();
    v->CmdAgregar->click();
    QCOMPARE(v->Vfx->Rows(), 2);
    QCOMPARE(v->Vfx->TextMatrix(1, 6), EscribirFechaTexto(kVencimiento));
    QCOMPARE(v->Vfx->TextMatrix(1, 10), QString("1"));
    QCOMPARE(v->Vfx->TextMatrix(1, 11), QString("3.10"));
    QCOMPARE(v->Vfx->ColorFondoCelda(1, 2), ColorVb(0xC07000));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));

    // The same lot number of the same supply again is refused.
    respuestas::Limpiar();
    respuestas::Aceptar();
    TeclearEntrada(v, 1, "L-NEW", "1", "3.10");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El Nº de lote (L-NEW) ya fue registrado."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtLot));

    respuestas::Limpiar();
    TeclearEntrada(v, 1, "L-OLD", "4", "2.00");
    v->CmdAgregar->click();
    TeclearEntrada(v, 2, "L-OLD", "6", "2.00");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    QCOMPARE(ColumnaGrilla(*v->Vfx, 10), (QStringList{"1", "0", "1"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 11), (QStringList{"3.10", "2.50", "2.00"}));
    QCOMPARE(v->Vfx->ColorFondoCelda(2, 2), ColorVb(0));
    QCOMPARE(v->TxtTot->text(), QString("51.00"));

    // The grid's menu: its counts and the legend of the blue rows.
    respuestasMenu::Limpiar();
    respuestasMenu::Descartar();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), v->Vfx->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->Vfx->viewport(), &menu);
    QCOMPARE(respuestasMenu::Mostrados().size(), 1);
    const QStringList contenido = respuestasMenu::Mostrados().first().contenido;
    QVERIFY2(contenido.contains("Número de Filas: 3") && contenido.contains("Número de Columnas: 15"),
             qPrintable(contenido.join('\n')));
    QVERIFY2(contenido.join('\n').contains("Azul: (Valorizando el Costo)"), qPrintable(contenido.join('\n')));

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar los registros de la entrada Nº Doc: 123 para S ?",
                                    "¿Esta totalmente seguro que el monto total de su factura o documento es de "
                                    "51.00 Bs.?",
                                    "La entrada Nº Doc: 123 se guardó correctamente."}));
    QCOMPARE(apoyo::FilaBase("SELECT EntId, ProId, RepId, EntDoc, ObsId FROM TblEntradas"),
             (QVariantList{1, 4, 5, "123", 0}));
    QVERIFY(AbrirBaseLocal());
    QSqlQuery q = EjecutarSql(
        "SELECT MovId, MvsId, SelId, EntId, MovEnt, MovSdo, MovCos, MovVal, LotId, MovFch, UsuId "
        "FROM TblMovimiento WHERE EntId = 1 ORDER BY MovId");
    QStringList filas;
    while (q.next()) {
      QStringList v;
      for (int c = 0; c < 11; ++c) v << q.value(c).toString();
      filas << v.join('|');
    }
    const QString fecha = FormatearFechaSql(kHoy);
    QCOMPARE(filas,
             (QStringList{"3|10|1|1|10|25|3.10|77.5|11|" + fecha + "|3", "4|10|1|1|4|29|2.00|72.5|9|" + fecha + "|3",
                          "5|10|2|1|6|6|2.00|12|12|" + fecha + "|3"}));
    QCOMPARE(ValorSql("SELECT LotNro || '|' || LotGen || '|' || LotCos FROM TblLotes WHERE LotId = 11").toString(),
             QString("L-NEW|1|3.10"));
    QCOMPARE(ValorSql("SELECT group_concat(SelCos || ':' || SelDis, ',') FROM TblSeleccion WHERE SelId > 0").toString(),
             QString("3.10:1,2.00:1"));
    QCOMPARE(ValorSql("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 4);
    CerrarConexion();
    QCOMPARE(NivelRestriccion, 4);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Cian);
    QCOMPARE(v->Vfx->BackColorSel(), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));

    // F5 in the saved look hands the document to its viewer, which takes
    // the viewer key; its first "&Cancelar" closes it and gives the key back.
    respuestas::Limpiar();
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
    QPointer<FrmAlmRep> visor = qobject_cast<FrmAlmRep*>(VentanaAbierta("AlmRepEnt"));
    QVERIFY(visor);
    QCOMPARE(OpcionActual, QString("AlmRepEnt"));
    QCOMPARE(visor->windowTitle(), QString("Almacenamiento > Reportes > Entradas"));
    QCOMPARE(visor->TxtDoc->text(), QString("123"));
    QCOMPARE(visor->TxtNro->text(), QString("1"));
    QCOMPARE(visor->VfxCab->Rows(), 5);
    QCOMPARE(visor->VfxCab->TextMatrix(0, 1), QString("S"));
    QCOMPARE(visor->VfxCab->TextMatrix(2, 1), EscribirFechaTexto(kHoy));
    QCOMPARE(visor->VfxCab->TextMatrix(3, 1), QString("DROGUERIA SUR"));
    QCOMPARE(visor->VfxCab->TextMatrix(4, 1), QString("ANA ROJAS VACA"));
    QCOMPARE(visor->VfxRep->Rows(), 4);
    QCOMPARE(visor->TxtTot->text(), QString("51.00"));
    visor->CmdCancelar->click();
    QTRY_VERIFY(!visor);
    QCOMPARE(OpcionActual, QString("AlmEnt"));
    QVERIFY(!CargandoRegistro);
  }

  // A positive adjustment: the valuation asked only over a valued cost of 0;
  // a valued cost above 0 is never raised; no stage at stage 4.
  void ajustePositivo() {
    NivelRestriccion = 4;
    VentanaAlmacen* v = Abrir("AlmPos");
    Nuevo(v);
    Cabecera(v);
    TeclearEntrada(v, 1, "P-1", "5", "6");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    respuestas::Si();
    TeclearEntrada(v, 2, "P-2", "3", "6");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea valorizar el costo unitario de 0.00 a 6?"});
    QCOMPARE(ColumnaGrilla(*v->Vfx, 10), (QStringList{"0", "1"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 11), (QStringList{"2.50", "6"}));
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar el ajuste positivo Nº Doc: 123 para S  por DONACION?",
                                    "El ajuste positivo Nº Doc: 123 se guardó correctamente."}));
    QCOMPARE(apoyo::FilaBase("SELECT PosId, ProId, PosDoc FROM TblPositivos"), (QVariantList{2, 4, "123"}));
    QCOMPARE(ValorBase("SELECT group_concat(MvsId || ':' || MovPos || ':' || MovSdo || ':' || MovVal, ',') "
                       "FROM TblMovimiento WHERE PosId = 2")
                 .toString(),
             QString("22:5:20:50,22:3:3:18"));
    QCOMPARE(ValorBase("SELECT group_concat(SelCos, ',') FROM TblSeleccion WHERE SelId > 0").toString(),
             QString("2.50,6"));
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblRestriccion WHERE RstId > 0").toInt(), 0);
  }

  // Dates typed whole through the keyboard after Tab, Shift+Tab or a click:
  // the document date and a lot's expiry month reach the ledger and the lot
  // exactly as typed. The pickers first hold other dates, so that a part
  // left untyped would show.
  void fechasTecleadas_data() { apoyo::FilasLlegadaFecha(); }
  void fechasTecleadas() {
    QFETCH(apoyo::LlegadaFecha, llegada);
    NivelRestriccion = 4;
    VentanaAlmacen* v = Abrir("AlmPos");
    Nuevo(v);
    Cabecera(v);
    v->DtpFch->setDate(QDate(kHoy.year() - 1, kHoy.month() % 12 + 1, kHoy.day() == 1 ? 2 : 1));
    apoyo::TeclearFecha(v->DtpFch, kHoy.toString("dd/MM/yyyy"), llegada);
    QCOMPARE(v->DtpFch->date(), kHoy);
    const int anio = kHoy.year() + 2;
    Suministro(v, 1);
    apoyo::Teclear(v->TxtLot, "P-1");
    apoyo::Elegir(v->CboGen, "NO");
    apoyo::Elegir(v->CboNac, "NO");
    v->DtpVto->setDate(QDate(anio + 1, 12, 31));
    apoyo::TeclearFecha(v->DtpVto, QString("08/%1").arg(anio), llegada);
    QCOMPARE(v->DtpVto->text(), QString("08/%1").arg(anio));
    Reescribir(v->TxtCan, "5");
    Reescribir(v->TxtUni, "6");
    v->CmdAgregar->click();
    QCOMPARE(v->Vfx->Rows(), 2);
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Esta seguro que desea guardar el ajuste positivo con un solo suministro?",
                                    "¿Desea guardar el ajuste positivo Nº Doc: 123 para S  por DONACION?",
                                    "El ajuste positivo Nº Doc: 123 se guardó correctamente."}));
    QCOMPARE(apoyo::FilaBase("SELECT m.MovFch, l.LotVto FROM TblMovimiento AS m JOIN TblLotes AS l "
                             "ON l.LotId = m.LotId WHERE l.LotNro = 'P-1'"),
             (QVariantList{FormatearFechaSql(kHoy), QString("%1-08-31").arg(anio)}));
  }

  // A negative adjustment: the balances left shown and bounding the
  // quantity, the repeated lot refused, a line that takes all that is left of
  // its lot marked, the lot deactivated by the save; stage 4 to 5.
  // The document date is one stop of the tab order, as a person walks the
  // header from the source: Tab reaches the date, a date typed there lands,
  // one Tab more reaches the supplier's picker, and Shift+Tab goes back one
  // stop at a time.
  void fechaUnaParada() {
    VentanaAlmacen* v = Abrir("AlmEnt");
    Nuevo(v);
    apoyo::ElegirActivando(v->CboFin, "S");
    v->DtpFch->setDate(QDate(kHoy.year() - 1, kHoy.month() % 12 + 1, kHoy.day() == 1 ? 2 : 1));
    v->CboFin->setFocus(Qt::MouseFocusReason);
    auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
      QTest::keyClick(QApplication::focusWidget(), k, m);
      QApplication::processEvents();
    };
    tecla(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v->DtpFch);
    QTest::keyClicks(QApplication::focusWidget(), kHoy.toString("dd/MM/yyyy"));
    tecla(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v->CmdProveedor);
    QCOMPARE(v->DtpFch->date(), kHoy);
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), v->DtpFch);
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), v->CboFin);
    // Through the date without typing: one stop each way.
    tecla(Qt::Key_Tab);
    tecla(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), v->CmdProveedor);
    QCOMPARE(v->DtpFch->date(), kHoy);
    QVERIFY(Textos().isEmpty());
  }

  void ajusteNegativo() {
    NivelRestriccion = 4;
    VentanaAlmacen* v = Abrir("AlmNeg");
    Nuevo(v);
    Cabecera(v);
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("15"));
    QCOMPARE(v->CboLot->count(), 2);
    apoyo::ElegirActivando(v->CboLot, "L-NEG");
    QCOMPARE(v->TxtCan->text(), QString("5"));
    QCOMPARE(v->TxtUni->text(), QString("1.50"));
    respuestas::Aceptar();
    Reescribir(v->TxtCnt, "6");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El lote (L-NEG) no tiene saldo suficiente para esta cantidad."});
    respuestas::Limpiar();
    Reescribir(v->TxtCnt, "5");
    QCOMPARE(v->TxtTtl->text(), QString("7.50"));
    v->CmdAgregar->click();
    QCOMPARE(ColumnaGrilla(*v->Vfx, 9), QStringList{"1"});
    QCOMPARE(ColumnaGrilla(*v->Vfx, 8), QStringList{"10"});

    // The supply's balance left is already reduced by the first line; the
    // same lot again is refused.
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("10"));
    respuestas::Aceptar();
    apoyo::ElegirActivando(v->CboLot, "L-NEG");
    QCOMPARE(v->TxtCan->text(), QString("0"));
    Reescribir(v->TxtCnt, "1");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El lote (L-NEG) no tiene saldo suficiente para esta cantidad."});
    respuestas::Limpiar();
    TeclearSalida(v, 1, "L-OLD", "3");
    v->CmdAgregar->click();
    QCOMPARE(ColumnaGrilla(*v->Vfx, 9), (QStringList{"1", "0"}));
    QCOMPARE(v->TxtTot->text(), QString("13.50"));

    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar los registros del ajuste negativo Nº 1 para S  por VENCIMIENTO?",
                                    "Los registros del ajuste negativo Nº Doc: 1 se guardaron correctamente."}));
    QCOMPARE(apoyo::FilaBase("SELECT NegId, NegTip, RecId, RepId FROM TblNegativos"), (QVariantList{1, 1, 6, 5}));
    QCOMPARE(ValorBase("SELECT group_concat(MovNeg || ':' || MovSdo || ':' || MovVal || ':' || LotId, ',') "
                       "FROM (SELECT * FROM TblMovimiento WHERE NegId = 1 ORDER BY MovId)")
                 .toString(),
             QString("5:10:15:10,3:7:14:9"));
    QCOMPARE(ValorBase("SELECT group_concat(LotId || ':' || LotAct, ',') FROM TblLotes WHERE LotId > 0").toString(),
             QString("9:1,10:0"));
    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 5);
    QCOMPARE(ContarBase("TblMovimientoBot"), 2);
  }

  // With the expiry option on, a lot expired on the document's date paints
  // its expiry red and asks before its line is added; the row takes the red.
  void loteVencido() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblLotes", {{"LotId", 11},
                              {"LotNro", "L-EXP"},
                              {"LotVto", FormatearFechaSql(kHoy.addDays(-1))},
                              {"LotCos", "1.00"},
                              {"LotAct", 1},
                              {"LotGen", 0},
                              {"LotNac", 0}});
    InsertarFila("TblMovimiento", {{"MovId", 3},
                                   {"MvsId", 10},
                                   {"SelId", 2},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"EntId", 0},
                                   {"MovEnt", 7},
                                   {"LotId", 11},
                                   {"MovFch", kInicioMes}});
    CerrarConexion();
    OpcionVencimiento = 1;
    VentanaAlmacen* v = Abrir("AlmNeg");
    Nuevo(v);
    Cabecera(v);
    TeclearSalida(v, 2, "L-EXP", "2");
    QCOMPARE(ColorFondo(v->TxtVto), colores::Rojo);
    respuestas::No();
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"Esta seguro que desea registrar suministros vencidos."});
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CboLot));
    QCOMPARE(v->Vfx->Rows(), 1);
    respuestas::Si();
    v->CmdAgregar->click();
    QCOMPARE(v->Vfx->Rows(), 2);
    QCOMPARE(v->Vfx->ColorFondoCelda(1, 2), colores::Rojo);
  }

  // A kit write-off: only a supply the chosen kit holds; the quantity bounded
  // by the kit's own balance even where all kits together hold more; the kit
  // rows with the balance over all kits.
  void bajaBotiquin() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila(
        "TblSeleccion",
        {{"SelId", 3}, {"SelTip", 1}, {"SelCod", "M0003"}, {"SelNom", "OTRO"}, {"SelCos", "1"}, {"SelAct", 1}});
    CerrarConexion();
    VentanaAlmacen* v = Abrir("DisDesNeg");
    Nuevo(v);
    QCOMPARE(BotiquinSeleccionado, 2);
    Cabecera(v);
    respuestas::Aceptar();
    OpcionActual = "DisDesNeg";
    v->CargarSuministro(3, "M0003", "OTRO", "1.00");
    QCOMPARE(Textos(), QStringList{"El suministro seleccionado no tienes saldos en este botiquín."});
    QVERIFY(v->TxtCod->text().isEmpty());

    respuestas::Limpiar();
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("12"));
    respuestas::Aceptar();
    TeclearSalida(v, 1, "L-OLD", "9");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente para esta cantidad: su "
                                   "saldo es 8."});
    QCOMPARE(v->Vfx->Rows(), 1);
    respuestas::Limpiar();
    Reescribir(v->TxtCnt, "6");
    v->CmdAgregar->click();
    QCOMPARE(v->Vfx->Rows(), 2);

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Esta seguro que desea guardar el ajuste negativo con un solo suministro?",
                                    "¿Desea guardar los registros del ajuste negativo de distribución interna Nº 1 "
                                    "para S  por VENCIMIENTO?",
                                    "Los registros del ajuste negativo de distribución interna Nº Doc: 1 se guardaron "
                                    "correctamente."}));
    QCOMPARE(apoyo::FilaBase("SELECT NegTip FROM TblNegativos WHERE NegId = 1"), QVariantList{2});
    QCOMPARE(apoyo::FilaBase("SELECT MvbId, MvsId, SelId, BqsId, NegId, MvbNeg, MvbSdo, MvbCos, MvbVal, LotId "
                             "FROM TblMovimientoBot WHERE NegId = 1"),
             (QVariantList{3, kAjusteNegativo, 1, 2, 1, 6, 6, "2.00", "12", 9}));
    QCOMPARE(ValorBase("SELECT MovNeg FROM TblMovimiento WHERE NegId = 1").toInt(), 6);
  }

  // The checks of a line with a new lot, in order, with message, mark and
  // focus; a line that passes them has its expiry at its month's end
  // (February the 28th, also in a leap year).
  void chequeosLinea_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("1 lote") << 1 << "Registrar el Nº de lote."
                            << "TxtLot";
    QTest::newRow("3 genérico") << 3 << "Seleccionar si el suministro es genérico."
                                << "CboGen";
    QTest::newRow("4 nacional") << 4 << "Seleccionar si el suministro es nacional."
                                << "CboNac";
    QTest::newRow("5 vencimiento") << 5 << "La fecha de vencimiento esta expirada."
                                   << "DtpVto";
    QTest::newRow("6 cantidad") << 6 << "Registrar la cantidad."
                                << "TxtCan";
    QTest::newRow("7 costo vacío") << 7 << "Registrar el costo unitario."
                                   << "TxtUni";
    QTest::newRow("8 costo mal formado") << 8 << "El costo registrado es incorrecto."
                                         << "TxtUni";
    QTest::newRow("febrero") << 9 << ""
                             << "CmdSuministro";
  }
  void chequeosLinea() {
    QFETCH(int, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    VentanaAlmacen* v = Abrir("AlmEnt");
    Nuevo(v);
    Cabecera(v);
    TeclearEntrada(v, 1, "L-1", "5", "1.00");
    switch (caso) {
      case 1:
        v->TxtLot->clear();
        break;
      case 3:
        v->CboGen->setCurrentIndex(-1);
        break;
      case 4:
        v->CboNac->setCurrentIndex(-1);
        break;
      case 5:
        v->DtpVto->setDate(kHoy.addMonths(-1));
        break;
      case 6:
        Reescribir(v->TxtCan, "0");
        break;
      case 7:
        v->TxtUni->clear();
        break;
      case 8:
        Reescribir(v->TxtUni, "0");
        break;
      case 9:
        v->DtpVto->setDate(QDate(2028, 2, 10));
        break;
    }
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    v->CmdAgregar->click();
    QCOMPARE(v->focusWidget() ? v->focusWidget()->objectName() : QString(), foco);
    if (mensaje.isEmpty()) {
      QVERIFY(Textos().isEmpty());
      QCOMPARE(ColumnaGrilla(*v->Vfx, 6), QStringList{"28/02/2028"});
      return;
    }
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().join('\n')));
    QCOMPARE(v->Vfx->Rows(), 1);
    if (caso == 8) QCOMPARE(ColorFondo(v->TxtUni), colores::Rojo);
    if (caso == 1 || caso == 6) QCOMPARE(ColorFondo(v->focusWidget()), colores::Amarillo);
  }

  // Every check of "&Aceptar", in order, with its message and focus; nothing
  // is written.
  void chequeos_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    const QString cr = "\r";
    QTest::newRow("1 documento") << "AlmEnt" << 1 << "Registrar el número de documento."
                                 << "TxtDoc";
    QTest::newRow("2 fuente") << "AlmNeg" << 2 << "Seleccionar la fuente de reposición."
                              << "CboFin";
    QTest::newRow("3 programa") << "AlmEnt" << 3 << "Seleccionar el programa de salud."
                                << "CboPrg";
    QTest::newRow("4 gestión") << "AlmPos" << 4
                               << QString("La fecha no puede estar fuera de la gestión %1.").arg(kHoy.year() + 1)
                               << "DtpFch";
    QTest::newRow("5 último movimiento") << "AlmNeg" << 5
                                         << "La fecha no puede ser menor a (" + EscribirFechaTexto(kHoy.addDays(1)) +
                                                ")."
                                         << "DtpFch";
    QTest::newRow("6 mes cerrado") << "AlmEnt" << 6 << "No puede guardar registros el mes de "
                                   << "CmdAceptar";
    QTest::newRow("7 ajuste positivo") << "AlmPos" << 7 << "Seleccione el tipo de ajuste positivo."
                                       << "CboAju";
    QTest::newRow("7 ajuste negativo") << "DisDesNeg" << 7 << "Seleccione el tipo de ajuste negativo."
                                       << "CboAju";
    QTest::newRow("8 proveedor") << "AlmEnt" << 8 << "Seleccione un proveedor de la lista de proveedores."
                                 << "CmdProveedor";
    QTest::newRow("8 receptor") << "AlmNeg" << 8 << "Seleccione un receptor de la lista de receptores."
                                << "CmdReceptor";
    QTest::newRow("9 representante") << "AlmPos" << 9 << "Seleccione un representante de la lista de representantes."
                                     << "CmdRepresentante";
    QTest::newRow("10 sin líneas") << "AlmEnt" << 10 << "No hay suministros registrados."
                                   << "CmdSuministro";
    QTest::newRow("11 corrección") << "AlmNeg" << 11
                                   << "¡Hay un suministro en proceso de corrección de datos!" + cr + cr +
                                          "Presione el botón agregar para corregir los datos o presione (ESCAPE) "
                                          "para cancelarlo."
                                   << "CmdAgregar";
    QTest::newRow("12 registro") << "AlmEnt" << 12
                                 << "¡Hay un suministro en proceso de registro de datos!" + cr + cr +
                                        "Registre los datos y presiones el botón agregar o presione (ESCAPE) para "
                                        "cancelarlo."
                                 << "CmdAgregar";
    QTest::newRow("13 observación") << "AlmPos" << 13
                                    << "Si registra una observación esta debe tener entre 6 y 250 letras, caso "
                                       "contrario dejar en blanco."
                                    << "TxtObs";
    QTest::newRow("14 clave tomada") << "AlmEnt" << 14
                                     << "¡El registro Nº 1 ya fue guardado!" + cr + cr +
                                            "No podrá guardar este registro, posiblemente esta utilizando múltiples "
                                            "sistemas abiertos que podrían generar datos duplicados." +
                                            cr + "Por favor cancele la ventana y vuelva a intentarlo."
                                     << "";
    QTest::newRow("15 saldo de lotes") << "AlmNeg" << 15 << "¡Alguno de los lotes ya no tiene saldo suficiente!"
                                       << "VfxNeg";
    QTest::newRow("16 un suministro") << "AlmPos" << 16
                                      << "¿Esta seguro que desea guardar el ajuste positivo con un solo suministro?"
                                      << "CmdSuministro";
    QTest::newRow("17 clave ajena") << "AlmEnt" << 17 << TextoMostradoError("ACError") << "";
    QTest::newRow("línea mala") << "AlmEnt" << 18 << "La fila 2 del documento tiene un costo unitario incorrecto (2.)."
                                << "VfxEnt";
    // The lines take 3 of kit 2's supply; another window left it 2.
    QTest::newRow("botiquín, una unidad menos que las líneas")
        << "DisDesNeg" << 19
        << "El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente del suministro (PARACETAMOL, TABLETA, 500 mg): su "
           "saldo es 2."
        << "";
  }
  void chequeos() {
    QFETCH(QString, clave);
    QFETCH(int, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    VentanaAlmacen* v = Abrir(clave);
    DocumentoValido(v);
    if (QTest::currentTestFailed()) return;
    switch (caso) {
      case 1:
        v->TxtDoc->clear();
        break;
      case 2:
        v->CboFin->setCurrentIndex(-1);
        break;
      case 3:
        apoyo::ElegirActivando(v->CboFin, "P");
        break;
      case 4:
        GestionActual = kHoy.year() + 1;
        break;
      case 5:
        QVERIFY(AbrirBaseLocal());
        Sql("UPDATE TblMovimiento SET MovFch = ? WHERE MovId = 2", {FormatearFechaSql(kHoy.addDays(1))});
        CerrarConexion();
        if (kHoy.addDays(1).year() != kHoy.year()) QSKIP("el último día del año");
        break;
      case 6:
        if (kHoy.month() == 1) QSKIP("enero no pide el informe del mes anterior");
        QVERIFY(AbrirBaseLocal());
        Sql("UPDATE TblMovimiento SET MovFch = ? WHERE MovId = 1", {FormatearFechaSql(kHoy.addMonths(-1))});
        CerrarConexion();
        break;
      case 7:
        v->CboAju->setCurrentIndex(-1);
        break;
      case 8:
        (v->TxtPro ? v->TxtPro : v->TxtRec)->clear();
        break;
      case 9:
        v->TxtRep->clear();
        break;
      case 10:
        while (v->Vfx->Rows() > 1) v->Vfx->RemoveItem(1);
        break;
      case 11:
        v->Vfx->SetRow(1);
        v->CorregirLinea();
        break;
      case 12:
        Suministro(v, 1);
        break;
      case 13:
        Reescribir(v->TxtObs, "CORTA");
        break;
      case 14:
        QVERIFY(AbrirBaseLocal());
        InsertarFila("TblEntradas", {{"EntId", 1}, {"ProId", 0}, {"RepId", 0}, {"EntDoc", "9"}, {"ObsId", 0}});
        CerrarConexion();
        break;
      case 15:
        // Another copy of the program took the lot's balance meanwhile.
        QVERIFY(AbrirBaseLocal());
        InsertarFila("TblMovimiento", {{"MovId", 3},
                                       {"MvsId", 41},
                                       {"SelId", 1},
                                       {"FinId", 1},
                                       {"PrgId", 0},
                                       {"NegId", 9},
                                       {"MovNeg", 5},
                                       {"LotId", 10},
                                       {"MovFch", kInicioMes}});
        CerrarConexion();
        break;
      case 16:
        v->Vfx->RemoveItem(2);
        break;
      case 17:
        v->OpcionVentana = "AlmPos";
        break;
      case 18:
        // A line that did not come through the line entry (a file's).
        v->Vfx->SetTextMatrix(2, 8, "2.");
        break;
      case 19:
        GastarBotiquin(2, 6);
        break;
    }
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Limpiar();
    if (caso == 16)
      respuestas::No();
    else
      respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(respuestas::Mostrados().first().texto.startsWith(mensaje), qPrintable(Textos().join('\n')));
    if (!foco.isEmpty()) QCOMPARE(v->focusWidget() ? v->focusWidget()->objectName() : QString(), foco);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // A write-off whose lines take exactly what the kit holds of the supply
  // when it is saved (another window spent the rest meanwhile) is accepted
  // and leaves the kit at 0; one unit more is refused (chequeos).
  void bajaTodoElSaldoDelBotiquin() {
    VentanaAlmacen* v = Abrir("DisDesNeg");
    DocumentoValido(v);
    if (QTest::currentTestFailed()) return;
    GastarBotiquin(2, 5);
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

  // A failure at any write of the save leaves the database exactly as it
  // was, says so, and leaves the window editing, enabled.
  void fallaAlGuardar_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("evento");
    QTest::newRow("observación") << "AlmEnt"
                                 << "TblObservaciones"
                                 << "INSERT";
    QTest::newRow("cabecera") << "AlmEnt"
                              << "TblEntradas"
                              << "INSERT";
    QTest::newRow("lote nuevo") << "AlmEnt"
                                << "TblLotes"
                                << "INSERT";
    QTest::newRow("movimiento") << "AlmPos"
                                << "TblMovimiento"
                                << "INSERT";
    QTest::newRow("valorización") << "AlmEnt"
                                  << "TblSeleccion"
                                  << "UPDATE";
    QTest::newRow("etapa") << "AlmEnt"
                           << "TblRestriccion"
                           << "INSERT";
    QTest::newRow("último uso") << "AlmNeg"
                                << "TblAdministrativos"
                                << "UPDATE";
    QTest::newRow("lotes agotados") << "AlmNeg"
                                    << "TblLotes"
                                    << "UPDATE";
    QTest::newRow("kardex de botiquín") << "DisDesNeg"
                                        << "TblMovimientoBot"
                                        << "INSERT";
  }
  void fallaAlGuardar() {
    QFETCH(QString, clave);
    QFETCH(QString, tabla);
    QFETCH(QString, evento);
    NivelRestriccion = clave == "AlmEnt" ? 3 : 4;
    VentanaAlmacen* v = Abrir(clave);
    DocumentoValido(v);
    if (QTest::currentTestFailed()) return;
    if (clave == "AlmNeg") {
      // The second line takes what is left of its lot.
      v->Vfx->SetRow(2);
      v->CorregirLinea();
      Reescribir(v->TxtCnt, "5");
      v->CmdAgregar->click();
    }
    Reescribir(v->TxtObs, "OBSERVACION LARGA");
    const QStringList antes = apoyo::VolcadoBase();
    QVERIFY(AbrirBaseLocal());
    Sql(QString("CREATE TRIGGER falla AFTER %1 ON %2 BEGIN SELECT RAISE(ABORT, 'falla'); END").arg(evento, tabla));
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();
    if (clave == "AlmEnt") respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), clave == "AlmEnt" ? 3 : 2);
    QVERIFY2(respuestas::Mostrados().last().texto.startsWith("No se pudo guardar el documento"),
             qPrintable(Textos().join('\n')));
    QVERIFY(AbrirBaseLocal());
    Sql("DROP TRIGGER falla");
    CerrarConexion();
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QCOMPARE(NivelRestriccion, clave == "AlmEnt" ? 3 : 4);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
  }

  // Corrections: a receipt's row taken back is not compared with itself; a
  // negative adjustment's row finds its lot by its key, and a lot used up
  // meanwhile is said so, never replaced.
  void correcciones() {
    VentanaAlmacen* v = Abrir("AlmEnt");
    DocumentoValido(v);
    v->Vfx->SetRow(1);
    v->CorregirLinea();
    QCOMPARE(v->Vfx->BackColorSel(), colores::Amarillo);
    QCOMPARE(v->TxtLot->text(), QString("L-A"));
    QVERIFY(!v->CmdSuministro->isEnabled());
    Reescribir(v->TxtCan, "7");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->Vfx->Rows(), 3);
    QCOMPARE(ColumnaGrilla(*v->Vfx, 7), (QStringList{"7", "4"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->Vfx));
    delete v;

    v = Abrir("AlmNeg");
    DocumentoValido(v);
    v->Vfx->SetRow(2);
    v->CorregirLinea();
    QCOMPARE(v->CboLot->currentText(), QString("L-NEG"));
    QCOMPARE(v->TxtCan->text(), QString("5"));
    QCOMPARE(v->TxtSal->text(), QString("13"));
    QCOMPARE(v->TxtCnt->text(), QString("1"));
    v->CancelarLinea();
    // Lot 9 (first in the combo) is used up elsewhere and made inactive.
    QVERIFY(AbrirBaseLocal());
    Sql("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 9");
    CerrarConexion();
    v->Vfx->SetRow(2);
    v->CorregirLinea();
    QCOMPARE(v->CboLot->currentText(), QString("L-NEG"));
    v->CancelarLinea();
    respuestas::Aceptar();
    v->Vfx->SetRow(1);
    v->CorregirLinea();
    QVERIFY2(Textos().value(0).startsWith("El lote (L-OLD) ya no está activo"), qPrintable(Textos().join('\n')));
    QVERIFY(v->CmdSuministro->isEnabled());
    QCOMPARE(ColumnaGrilla(*v->Vfx, 3), (QStringList{"L-OLD", "L-NEG"}));
  }

  // Removing a row asks; Yes takes it out and recomputes the total.
  void eliminar() {
    VentanaAlmacen* v = Abrir("AlmEnt");
    DocumentoValido(v);
    v->Vfx->SetRow(1);
    respuestas::No();
    v->EliminarLinea();
    QCOMPARE(Textos(), QStringList{"¿Desea eliminar (PARACETAMOL, TABLETA, 500 mg) de la grilla?"});
    QCOMPARE(v->Vfx->Rows(), 3);
    respuestas::Si();
    v->EliminarLinea();
    QCOMPARE(v->Vfx->Rows(), 2);
    QCOMPARE(v->TxtTot->text(), QString("8.00"));
  }

  // "&Cancelar" while editing asks only when lines exist; No keeps
  // everything. The frame's close button asks the same and, once closed,
  // re-applies the menu profile.
  void cancelarYCerrar() {
    VentanaAlmacen* v = Abrir("AlmPos");
    Nuevo(v);
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->windowTitle(), QString("Almacenamiento > Ajustes Positivos"));
    DocumentoValido(v);
    respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->Vfx->Rows(), 3);
    respuestas::Limpiar();
    respuestas::No();
    QVERIFY(!v->close());
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    QVERIFY(v->isVisible());
    QVERIFY(principal_.llamadas.isEmpty());
    respuestas::Limpiar();
    respuestas::Si();
    QVERIFY(v->close());
    QCOMPARE(principal_.llamadas, QStringList{"Decimaprimera"});
  }

  // The stage each kind appends.
  void etapas_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("etapa");
    QTest::newRow("entrada 3") << int(TipoDocumentoAlmacen::Entrada) << 3 << 4;
    QTest::newRow("positivo 4") << int(TipoDocumentoAlmacen::Positivo) << 4 << 0;
    QTest::newRow("negativo 3") << int(TipoDocumentoAlmacen::Negativo) << 3 << 0;
    QTest::newRow("negativo 4") << int(TipoDocumentoAlmacen::Negativo) << 4 << 5;
    QTest::newRow("botiquín 9") << int(TipoDocumentoAlmacen::BajaBotiquin) << 9 << 10;
    QTest::newRow("entrada 9") << int(TipoDocumentoAlmacen::Entrada) << 9 << 10;
    QTest::newRow("entrada 11") << int(TipoDocumentoAlmacen::Entrada) << 11 << 0;
  }
  void etapas() {
    QFETCH(int, tipo);
    QFETCH(int, nivel);
    QFETCH(int, etapa);
    QCOMPARE(EtapaSiguiente(TipoDocumentoAlmacen(tipo), nivel), etapa);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAlm);
#include "tst_frm_alm.moc"
