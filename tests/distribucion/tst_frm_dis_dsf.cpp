// The fixed-balance list window as a person uses it: opened by its key,
// locked; "&Nuevo" takes the next list number and fills the combos; the
// source rule and the list date guard; supplies taken from the pick list
// (a supply already listed, one without stock, the lots' average cost),
// quantities bounded by the stock balance, corrections taking the valued
// cost, removals; "&Aceptar" with its checks in order, the elapsed-time and
// single-supply questions and the save of the header and its lines in one
// transaction, which a failure at any write, or a number taken meanwhile,
// leaves as if nothing had happened; "&Cancelar".
//
// The pick lists are stood in for by their hand-backs (CargarSuministro,
// CargarRepresentante), called as the lists call them with the window's key
// in OpcionActual.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisDsf.h"
#include "distribucion/VentanasDistribucion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::Reescribir;
using apoyo::ValorBase;

namespace {

const QDate kHoy = QDate::currentDate();
// Every fixture movement lies on the first day of this month: a list dated
// today may follow it, and no monthly report is needed before it.
const QDate kInicioMes(kHoy.year(), kHoy.month(), 1);

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

void Movimiento(int id, int suministro, int lote, int entra, int sale) {
  InsertarFila("TblMovimiento", {{"MovId", id},
                                 {"MvsId", 10},
                                 {"SelId", suministro},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"EntId", 0},
                                 {"PosId", 0},
                                 {"SalId", 0},
                                 {"NegId", 0},
                                 {"MovEnt", entra},
                                 {"MovPos", 0},
                                 {"MovSal", sale},
                                 {"MovNeg", 0},
                                 {"MovSdo", 0},
                                 {"MovCos", "2"},
                                 {"MovVal", "0"},
                                 {"LotId", lote},
                                 {"MovRec", 0},
                                 {"MovFch", FormatearFechaSql(kInicioMes)},
                                 {"UsuId", 1}});
}

// Supply 1 (valued 2.50) holds 15 units in lots costing 2.00 and 1.50;
// supply 2 never entered the ledger; supply 3 entered and left (balance 0);
// supply 4 holds 3 units at 4.00. A representative of each status, a
// programme, two kits.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  const QList<std::tuple<int, QString, QString, QString>> suministros{{1, "M0001", "PARACETAMOL", "2.50"},
                                                                      {2, "M0002", "AMOXICILINA", "1.00"},
                                                                      {3, "M0003", "IBUPROFENO", "0.80"},
                                                                      {4, "I0004", "JERINGA", "0.40"}};
  for (const auto& [id, codigo, nombre, costo] : suministros) {
    InsertarFila("TblSeleccion", {{"SelId", id},
                                  {"SelTip", 1},
                                  {"SelCod", codigo},
                                  {"SelNom", nombre},
                                  {"SelFof", "TABLETA"},
                                  {"SelCon", "500 mg"},
                                  {"SelCos", costo},
                                  {"SelAct", 1}});
  }
  InsertarFila(
      "TblRepresentantes",
      {{"RepId", 5}, {"RepNom", "ANA"}, {"RepApe", "ROJAS"}, {"RepApm", "VACA"}, {"RepSts", 1}, {"RepAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 3}, {"BqsNom", "BOTIQUIN BAJO"}, {"BqsAct", 1}});
  const QString vto = FormatearFechaSql(kHoy.addYears(2));
  for (auto [lote, costo] : {std::pair{9, "2.00"}, std::pair{10, "1.50"}, std::pair{11, "0.80"}, std::pair{12, "4.00"}})
    InsertarFila(
        "TblLotes",
        {{"LotId", lote}, {"LotNro", QString("L-%1").arg(lote)}, {"LotVto", vto}, {"LotCos", costo}, {"LotAct", 1}});
  Movimiento(1, 1, 9, 10, 0);
  Movimiento(2, 1, 10, 5, 0);
  Movimiento(3, 3, 11, 5, 0);
  Movimiento(4, 3, 11, 0, 5);
  Movimiento(5, 4, 12, 3, 0);
  CerrarConexion();
}

using apoyo::Textos;

}  // namespace

class PruebaFrmDisDsf : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDisDsf> ventana_;

  FrmDisDsf* Abrir() { return ventana_ = apoyo::AbrirPorClave<FrmDisDsf>(QStringLiteral("DisDsf")); }

  static void Nuevo(FrmDisDsf* v) {
    OpcionActual = QStringLiteral("Mdi");
    v->CmdNuevo->click();
  }

  static void Suministro(FrmDisDsf* v, int sel) {
    OpcionActual = v->OpcionVentana;
    static const QStringList codigos{"", "M0001", "M0002", "M0003", "I0004"};
    static const QStringList costos{"", "2.50", "1.00", "0.80", "0.40"};
    v->CargarSuministro(sel, codigos[sel], codigos[sel] + ", TABLETA, 500 mg", costos[sel]);
  }

  static void Linea(FrmDisDsf* v, int sel, const QString& cantidad) {
    Suministro(v, sel);
    Reescribir(v->TxtCan, cantidad);
    v->CmdAgregar->click();
  }

  // A list ready for "&Aceptar": source S, kit 2, the revision date a month
  // and two days on, the representative and two lines.
  static void ListaValida(FrmDisDsf* v, int lineas = 2) {
    Nuevo(v);
    apoyo::ElegirActivando(v->CboFin, "S");
    apoyo::Elegir(v->CboBqs, "BOTIQUIN ALTO");
    v->DtpRev->setDate(kHoy.addMonths(1).addDays(2));
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(5, "ANA ROJAS VACA, 123 LP", 1);
    Linea(v, 1, "6");
    if (lineas > 1) Linea(v, 4, "3");
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDistribucion();
    GestionActual = kHoy.year();
    UsuarioActual = 3;
    NivelRestriccion = 11;
    OpcionSaldo = OpcionCosto = OpcionDisponible = OpcionVencimiento = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() { apoyo::TerminarVentana(ventana_, entorno_); }

  // Opened by its key: caption, locked look, tab order; "&Nuevo" takes the
  // highest number + 1 (a gap left by a deleted list is not reused), fills
  // the combos with nothing chosen and both dates with today.
  void abreYNuevo_data() {
    QTest::addColumn<QList<int>>("guardadas");
    QTest::addColumn<QString>("numero");
    QTest::newRow("tabla vacía") << QList<int>{} << "1";
    QTest::newRow("1 a 7 sin la 5") << QList<int>{1, 2, 3, 4, 6, 7} << "8";
  }
  void abreYNuevo() {
    QFETCH(QList<int>, guardadas);
    QFETCH(QString, numero);
    QVERIFY(AbrirBaseLocal());
    for (int id : guardadas)
      InsertarFila("TblDistribuciones", {{"DisId", id}, {"DisRev", "2026-01-01"}, {"DisFch", "2025-12-01"}});
    CerrarConexion();
    FrmDisDsf* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Distribución > Distribución Interna (Saldo Fijo)"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->TxtObs->maxLength(), 95);
    QCOMPARE(v->TxtCan->maxLength(), 7);
    QCOMPARE(ColorFondo(v->CboBqs), colores::SombraBoton);
    QVERIFY(!v->CboFin->isEnabled() && !v->DtpRev->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled() && !v->CmdSuministro->isEnabled() && !v->CmdRepresentante->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    const QStringList orden = apoyo::OrdenFoco(v, v->CmdNuevo, 30);
    QCOMPARE(orden.first(), QString("CmdNuevo"));
    QVERIFY(orden.indexOf("CboBqs") < orden.indexOf("DtpRev"));
    QVERIFY(orden.indexOf("DtpRev") < orden.indexOf("CmdRepresentante"));
    QVERIFY(orden.indexOf("VfxDis") < orden.indexOf("TxtObs"));

    Nuevo(v);
    QCOMPARE(OpcionActual, QString("DisDsf"));
    QCOMPARE(v->TxtNro->text(), numero);
    QCOMPARE(v->IdDistribucion, numero.toLongLong());
    QCOMPARE(v->CboFin->count(), 3);
    QCOMPARE(v->CboFin->currentIndex(), -1);
    QCOMPARE(v->CboBqs->count(), 2);
    QCOMPARE(v->CboBqs->currentIndex(), -1);
    QCOMPARE(v->CboPrg->itemText(0), QString("TB"));
    QCOMPARE(v->DtpFch->date(), kHoy);
    QCOMPARE(v->DtpRev->date(), kHoy);
    QCOMPARE(v->VfxDis->Cols(), 6);
    QCOMPARE(v->VfxDis->TextMatrix(0, 4).trimmed(), QString("C./Promedio"));
    QCOMPARE(v->VfxDis->ColWidth(0), 0);
    QCOMPARE(ColorFondo(v->CboBqs), colores::Blanco);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled() && v->CmdSuministro->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled() && !v->CmdNuevo->isEnabled());
  }

  // Source P enables the programme; S afterwards clears and disables it.
  // Entering the programme with no source sends the focus back to it. A
  // list date after today goes back to today with the warning; the revision
  // date takes any date.
  void cabecera() {
    FrmDisDsf* v = Abrir();
    Nuevo(v);
    respuestas::Aceptar();
    v->CboPrg->setFocus();
    QCOMPARE(Textos(), QStringList{"Seleccionar la fuente de reposición."});
    QTRY_VERIFY(v->CboFin->hasFocus());
    respuestas::Limpiar();
    apoyo::ElegirActivando(v->CboFin, "P");
    QVERIFY(v->CboPrg->isEnabled());
    apoyo::Elegir(v->CboPrg, "TB");
    apoyo::ElegirActivando(v->CboFin, "S");
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);

    respuestas::Aceptar();
    v->DtpFch->setDate(kHoy.addDays(1));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.startsWith("La fecha de registro no puede ser mayor"));
    QCOMPARE(v->DtpFch->date(), kHoy);
    respuestas::Limpiar();
    v->DtpRev->setDate(kHoy.addDays(-20));
    v->DtpRev->setDate(kHoy.addYears(1));
    QVERIFY(Textos().isEmpty());

    // A representative of status 0 is marked pink, another white.
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(5, "ANA ROJAS VACA", 0);
    QCOMPARE(ColorFondo(v->TxtRep), colores::Rosado);
    QCOMPARE(v->IdRepresentante, 5);
    v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
    QCOMPARE(ColorFondo(v->TxtRep), colores::Blanco);
    QCOMPARE(v->TxtRep->text(), QString("ANA ROJAS VACA"));
  }

  // The supply line: the average of the lots' distinct costs as the unit
  // cost, the balance over the whole ledger; a supply without stock (never
  // stocked, or used up) is refused; one already listed is refused; the
  // quantity may reach the balance, not pass it, and may not be 0.
  void suministros() {
    FrmDisDsf* v = Abrir();
    Nuevo(v);
    apoyo::ElegirActivando(v->CboFin, "S");
    Suministro(v, 1);
    QCOMPARE(v->TxtCod->text(), QString("M0001"));
    QCOMPARE(v->TxtCos->text(), QString("2.50"));
    QCOMPARE(v->TxtUni->text(), QString("1.75"));
    QCOMPARE(v->TxtSal->text(), QString("15"));
    QVERIFY(v->TxtCan->isEnabled() && v->CmdAgregar->isEnabled());
    QTRY_VERIFY(v->TxtCan->hasFocus());
    apoyo::Teclear(v->TxtCan, "4");
    QCOMPARE(v->TxtTtl->text(), QString("7.00"));

    respuestas::Aceptar();
    Reescribir(v->TxtCan, "0");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"Registrar la cantidad."});
    respuestas::Limpiar();
    respuestas::Aceptar();
    Reescribir(v->TxtCan, "16");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"No hay saldo suficiente para esta cantidad."});
    QCOMPARE(v->VfxDis->Rows(), 1);
    respuestas::Limpiar();
    Reescribir(v->TxtCan, "15");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 0), QStringList{"1"});
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 3), QStringList{"15"});
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 4), QStringList{"1.75"});
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 5), QStringList{"26.25"});
    QCOMPARE(v->TxtTot->text(), QString("26.25"));
    QVERIFY(!v->CmdAgregar->isEnabled() && v->TxtCod->text().isEmpty());
    QTRY_VERIFY(v->CmdSuministro->hasFocus());

    respuestas::Aceptar();
    Suministro(v, 1);
    QCOMPARE(Textos(), QStringList{"Este suministro ya fué registrado."});
    QCOMPARE(ColorFondo(v->CmdSuministro), colores::Amarillo);
    QCOMPARE(v->VfxDis->Rows(), 2);

    for (int sinSaldo : {2, 3}) {
      respuestas::Limpiar();
      respuestas::Aceptar();
      Suministro(v, sinSaldo);
      QCOMPARE(Textos(), QStringList{"Este suministro no tiene saldo en Kárdex Valorado."});
      QVERIFY(v->TxtCod->text().isEmpty());
      QVERIFY(!v->CmdAgregar->isEnabled());
      QVERIFY(v->CmdSuministro->isEnabled());
    }
    QCOMPARE(v->VfxDis->Rows(), 2);
  }

  // A line taken back keeps its row and takes the supply's valued cost; the
  // removal asks, No keeps it, Yes removes it and the total follows; Escape
  // during a correction leaves the line as it was.
  void correccionYEliminacion() {
    FrmDisDsf* v = Abrir();
    ListaValida(v);
    QCOMPARE(v->TxtTot->text(), QString("22.50"));
    v->VfxDis->SetRow(1);
    v->CorregirSuministroGrilla();
    QCOMPARE(v->VfxDis->BackColorSel(), colores::Amarillo);
    QCOMPARE(v->TxtUni->text(), QString("2.50"));
    QCOMPARE(v->TxtCan->text(), QString("6"));
    QVERIFY(!v->CmdSuministro->isEnabled());
    Reescribir(v->TxtCan, "5");
    v->CmdAgregar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 0), (QStringList{"1", "4"}));
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 3), (QStringList{"5", "3"}));
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 4), (QStringList{"2.50", "4.00"}));
    QCOMPARE(v->TxtTot->text(), QString("24.50"));

    v->VfxDis->SetRow(2);
    v->CorregirSuministroGrilla();
    Reescribir(v->TxtCan, "1");
    QTest::keyClick(v->TxtCan, Qt::Key_Escape);
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 3), (QStringList{"5", "3"}));
    QVERIFY(!v->CmdAgregar->isEnabled());
    QTRY_VERIFY(v->VfxDis->hasFocus());

    v->VfxDis->SetRow(2);
    respuestas::No();
    v->EliminarSuministroGrilla();
    QCOMPARE(Textos(), QStringList{"¿Desea eliminar (I0004, TABLETA, 500 mg) de la grilla?"});
    QCOMPARE(v->VfxDis->Rows(), 3);
    respuestas::Limpiar();
    v->VfxDis->SetRow(2);
    respuestas::Si();
    v->EliminarSuministroGrilla();
    QCOMPARE(ColumnaGrilla(*v->VfxDis, 0), QStringList{"1"});
    QCOMPARE(v->TxtTot->text(), QString("12.50"));
  }

  // "&Aceptar" stops at the first check that fails, with its message, and
  // writes nothing.
  void aceptarRechaza_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin fuente") << "fuente"
                                << "Seleccionar la fuente de reposición."
                                << "CboFin";
    QTest::newRow("P sin programa") << "programa"
                                    << "Seleccionar el programa de salud."
                                    << "CboPrg";
    QTest::newRow("fecha de otra gestión") << "gestion"
                                           << "La fecha no puede estar fuera de la gestión"
                                           << "";
    QTest::newRow("sin botiquín") << "botiquin"
                                  << "Seleccione el botiquín."
                                  << "CboBqs";
    QTest::newRow("revisión igual a la fecha")
        << "revisionHoy"
        << "La fecha de revisión no puede ser menor o igual a la fecha de distribución."
        << "DtpRev";
    QTest::newRow("revisión antes de la fecha")
        << "revisionAntes"
        << "La fecha de revisión no puede ser menor o igual a la fecha de distribución."
        << "DtpRev";
    QTest::newRow("tiempo respondido No") << "tiempoNo"
                                          << "¿Esta seguro que desea realizar la revisión en: (0a. 1m. 2d.)?"
                                          << "DtpRev";
    QTest::newRow("sin representante") << "representante"
                                       << "Seleccione un representante de la lista de representantes."
                                       << "CmdRepresentante";
    QTest::newRow("sin suministros") << "lineas"
                                     << "No hay suministros registrados."
                                     << "CmdSuministro";
    QTest::newRow("registro abierto") << "registro"
                                      << "¡Hay un suministro en proceso de registro de datos!"
                                      << "CmdAgregar";
    QTest::newRow("corrección abierta") << "correccion"
                                        << "¡Hay un suministro en proceso de corrección de datos!"
                                        << "CmdAgregar";
    QTest::newRow("observación corta") << "observacion"
                                       << "Si registra una observación esta debe tener entre 6 y 250 letras"
                                       << "TxtObs";
    QTest::newRow("un suministro, No") << "uno"
                                       << "¿Esta seguro que desea guardar la distribución con un solo suministro?"
                                       << "CmdSuministro";
    QTest::newRow("otra clave") << "clave"
                                << "Error de sistema"
                                << "";
    QTest::newRow("pregunta final No") << "final"
                                       << "¿Desea guardar los registros de la distribución Nº: 1 para el "
                                          "botiquín (BOTIQUIN ALTO)?"
                                       << "";
  }
  void aceptarRechaza() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    FrmDisDsf* v = Abrir();
    ListaValida(v, caso == "uno" ? 1 : 2);
    const QStringList antes = apoyo::VolcadoBase();
    // Each case spoils one thing, and answers the questions it passes.
    if (caso == "fuente") v->CboFin->setCurrentIndex(-1);
    if (caso == "programa") apoyo::ElegirActivando(v->CboFin, "P");
    if (caso == "gestion") GestionActual = kHoy.year() + 1;
    if (caso == "botiquin") v->CboBqs->setCurrentIndex(-1);
    if (caso == "revisionHoy") v->DtpRev->setDate(kHoy);
    if (caso == "revisionAntes") v->DtpRev->setDate(kHoy.addDays(-1));
    if (caso == "representante") v->TxtRep->clear();
    if (caso == "lineas") {
      while (v->VfxDis->Rows() > 1) v->VfxDis->RemoveItem(1);
    }
    if (caso == "registro") {
      v->VfxDis->RemoveItem(2);
      Suministro(v, 4);
    }
    if (caso == "correccion") {
      v->VfxDis->SetRow(1);
      v->CorregirSuministroGrilla();
    }
    if (caso == "observacion") Reescribir(v->TxtObs, "AB");
    if (caso == "clave") v->OpcionVentana = "DisDsv";
    const bool pasaTiempo =
        !QStringList{"fuente", "programa", "gestion", "botiquin", "revisionHoy", "revisionAntes"}.contains(caso);
    respuestas::Limpiar();
    if (pasaTiempo) caso == "tiempoNo" ? respuestas::No() : respuestas::Si();
    if (caso == "uno") respuestas::No();
    if (caso == "final") respuestas::No();
    if (!QStringList{"tiempoNo", "uno", "final"}.contains(caso)) respuestas::Aceptar();
    v->CmdAceptar->click();
    const QStringList textos = Textos();
    QVERIFY2(!textos.isEmpty() && textos.last().startsWith(mensaje), qPrintable(textos.join('\n')));
    QCOMPARE(textos.size(), pasaTiempo && caso != "tiempoNo" ? 2 : 1);
    if (!foco.isEmpty()) QTRY_COMPARE(v->focusWidget() ? v->focusWidget()->objectName() : QString(), foco);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // The save: the header with its keys and dates, "0" for no observation and
  // programme 0 under source S, the lines in the grid's order with "." in
  // their costs, the last-use stamp; no ledger, lot or kit row. The saved
  // look, the message, and a second "&Nuevo" takes the next number.
  void guarda() {
    QVERIFY(AbrirBaseLocal());
    Sql("UPDATE TblAdministrativos SET AdmUlt = '2000-01-01 00:00:00'");
    CerrarConexion();
    const int movimientos = apoyo::ContarBase("TblMovimiento");
    FrmDisDsf* v = Abrir();
    ListaValida(v);
    // A cost shown with a decimal comma is stored with a point.
    v->VfxDis->SetTextMatrix(2, 4, "4,00");
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Esta seguro que desea realizar la revisión en: (0a. 1m. 2d.)?",
                                    "¿Desea guardar los registros de la distribución Nº: 1 para el botiquín (BOTIQUIN "
                                    "ALTO)?",
                                    "Los registros de la distribución Nº: 1 para el botiquín (BOTIQUIN ALTO) se "
                                    "guardaron correctamente."}));
    QCOMPARE(
        apoyo::FilaBase("SELECT DisId, FinId, PrgId, BqsId, RepId, DisRev, DisFch, DisObs FROM TblDistribuciones"),
        (QVariantList{1, 1, 0, 2, 5, FormatearFechaSql(kHoy.addMonths(1).addDays(2)), FormatearFechaSql(kHoy), "0"}));
    QCOMPARE(ValorBase("SELECT group_concat(DisId || ':' || SelId || ':' || DisCan || ':' || DisCos, ' ') FROM "
                       "(SELECT * FROM TblDistribucion ORDER BY rowid)")
                 .toString(),
             QString("1:1:6:1.75 1:4:3:4.00"));
    QVERIFY(ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString() > "2001");
    QCOMPARE(apoyo::ContarBase("TblMovimiento"), movimientos);
    QCOMPARE(apoyo::ContarBase("TblMovimientoBot"), 0);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxDis->BackColorSel(), colores::Cian);
    QCOMPARE(ColorFondo(v->CboBqs), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());
    QTRY_VERIFY(v->CmdNuevo->hasFocus());

    respuestas::Limpiar();
    Nuevo(v);
    QCOMPARE(v->TxtNro->text(), QString("2"));
  }

  // With one supply the list asks before its final question; a programme
  // and an observation are stored as chosen and typed.
  void guardaUnSuministro() {
    FrmDisDsf* v = Abrir();
    ListaValida(v, 1);
    apoyo::ElegirActivando(v->CboFin, "P");
    apoyo::Elegir(v->CboPrg, "TB");
    apoyo::Teclear(v->TxtObs, "revisar cada mes");
    respuestas::Si();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().at(1), QString("¿Esta seguro que desea guardar la distribución con un solo suministro?"));
    QCOMPARE(apoyo::FilaBase("SELECT FinId, PrgId, DisObs FROM TblDistribuciones"),
             (QVariantList{2, 7, "REVISAR CADA MES"}));
    QCOMPARE(apoyo::ContarBase("TblDistribucion"), 1);
  }

  // A failure at any write leaves the database as it was and the window
  // editing; a number saved meanwhile by another copy is refused.
  void fallaAlGuardar_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("evento");
    QTest::newRow("cabecera") << "TblDistribuciones"
                              << "INSERT";
    QTest::newRow("segunda línea") << "TblDistribucion"
                                   << "INSERT";
    QTest::newRow("último uso") << "TblAdministrativos"
                                << "UPDATE";
  }
  void fallaAlGuardar() {
    QFETCH(QString, tabla);
    QFETCH(QString, evento);
    FrmDisDsf* v = Abrir();
    ListaValida(v);
    const QStringList antes = apoyo::VolcadoBase();
    QVERIFY(AbrirBaseLocal());
    const QString cuando = tabla == "TblDistribucion" ? "WHEN NEW.SelId = 4 " : "";
    Sql(QString("CREATE TRIGGER falla AFTER %1 ON %2 %3BEGIN SELECT RAISE(ABORT, 'falla'); END")
            .arg(evento, tabla, cuando));
    CerrarConexion();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 3);
    QVERIFY2(respuestas::Mostrados().last().texto.startsWith("No se pudo guardar la distribución"),
             qPrintable(Textos().join('\n')));
    QVERIFY(AbrirBaseLocal());
    Sql("DROP TRIGGER falla");
    CerrarConexion();
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->isEnabled() && v->CmdAceptar->isEnabled());
  }

  void numeroOcupado() {
    FrmDisDsf* v = Abrir();
    ListaValida(v);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblDistribuciones", {{"DisId", 1}, {"BqsId", 3}, {"DisRev", "2030-01-01"}, {"DisFch", "2026-01-01"}});
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 3);
    QVERIFY(respuestas::Mostrados().last().texto.startsWith("¡El registro Nº 1 ya fue guardado!"));
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!v->VentanaBloqueada);
  }

  // "&Cancelar" while editing asks only when lines exist (No keeps them);
  // the locked window closes on it and re-applies the menu profile.
  void cancelar() {
    FrmDisDsf* v = Abrir();
    Nuevo(v);
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxDis->Rows(), 0);
    ListaValida(v);
    respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    QCOMPARE(v->VfxDis->Rows(), 3);
    respuestas::Limpiar();
    respuestas::Si();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtNro->text().isEmpty());
    QCOMPARE(ColorFondo(v->CboFin), colores::SombraBoton);
    QPointer<FrmDisDsf> p(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(!p || !p->isVisible());
    QVERIFY(principal_.llamadas.contains("Decimaprimera"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmDisDsf);
#include "tst_frm_dis_dsf.moc"
