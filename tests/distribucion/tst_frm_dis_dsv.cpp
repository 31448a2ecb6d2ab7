// The variable-balance distribution as a person uses it: opened by its key,
// locked; "&Nuevo" takes the next distribution number and fills the
// combos; the programme only for source P; a supply taken from the list
// offers what the pharmacy can still lend (stock less the grid less every
// kit's balance) and its lots in stock; lines added, refused, corrected
// (the lot found by its key) and removed; "&Aceptar" with its checks, its
// questions and the save of the kit document and its kits' ledger entries
// in one transaction (nothing in the stock ledger); the saved look and F5.
//
// The pick lists are stood in for by their hand-backs (CargarSuministro,
// CargarRepresentante), called as the lists call them with the window's key
// in OpcionActual.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>

#include "apoyo/ApoyoDocumentos.h"
#include "ApoyoLotesBotiquin.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisRep.h"
#include "distribucion/VentanaLotesBotiquin.h"
#include "distribucion/VentanasDistribucion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::FilaBase;
using apoyo::Reescribir;
using apoyo::ValorBase;
using apoyo::lotes_botiquin::Nuevo;
using apoyo::lotes_botiquin::Suministro;
using apoyo::lotes_botiquin::Teclear;

namespace {

const QDate kHoy = QDate::currentDate();
// Every fixture movement lies on the first day of this month. (Functions,
// not constants: the date format they use is another file's constant.)
QString InicioMes() { return FormatearFechaSql(QDate(kHoy.year(), kHoy.month(), 1)); }
QString Vencimiento() { return FormatearFechaSql(QDate(kHoy.year() + 2, 12, 31)); }
const QString CR = QStringLiteral("\r");

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

void Lote(int lote, const QString& numero, const QString& vto, const QString& costo) {
  InsertarFila("TblLotes", {{"LotId", lote},
                            {"LotNro", numero},
                            {"LotVto", vto},
                            {"LotCos", costo},
                            {"LotAct", 1},
                            {"LotGen", 0},
                            {"LotNac", 0}});
}

void Existencia(int mov, int sel, int lote, int cantidad) {
  InsertarFila("TblMovimiento", {{"MovId", mov},
                                 {"MvsId", 10},
                                 {"SelId", sel},
                                 {"FinId", 1},
                                 {"PrgId", 0},
                                 {"EntId", 1},
                                 {"MovEnt", cantidad},
                                 {"MovSdo", cantidad},
                                 {"MovCos", "2"},
                                 {"MovVal", "0"},
                                 {"LotId", lote},
                                 {"MovFch", InicioMes()},
                                 {"UsuId", 1}});
}

// Supply 1 holds lot 9 ("L-OLD", 10 at 2.00) and lot 10 ("L-NEG", 5 at
// 1.50), of which kit 2 already holds 4 (distribution 1); supply 2 holds lot
// 11 ("L-JER", 20 at 0.50). A representative, a programme, two kits.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  apoyo::lotes_botiquin::Catalogo();
  Lote(9, "L-OLD", Vencimiento(), "2.00");
  Lote(10, "L-NEG", Vencimiento(), "1.50");
  Lote(11, "L-JER", Vencimiento(), "0.50");
  Existencia(1, 1, 9, 10);
  Existencia(2, 1, 10, 5);
  Existencia(3, 2, 11, 20);
  InsertarFila("TblBotiquin", {{"BotId", 1}, {"BqsId", 2}, {"RepId", 5}, {"ObsId", 0}});
  InsertarFila("TblMovimientoBot", {{"MvbId", 1},
                                    {"MvsId", 11},
                                    {"SelId", 1},
                                    {"FinId", 1},
                                    {"PrgId", 0},
                                    {"BqsId", 2},
                                    {"BotId", 1},
                                    {"MvbBot", 4},
                                    {"MvbSdo", 4},
                                    {"MvbCos", "1.50"},
                                    {"MvbVal", "6"},
                                    {"LotId", 10},
                                    {"MvbFch", InicioMes()},
                                    {"UsuId", 1}});
  CerrarConexion();
}

using apoyo::Textos;

}  // namespace

class PruebaFrmDisDsv : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<VentanaLotesBotiquin> ventana_;

  VentanaLotesBotiquin* Abrir() { return ventana_ = apoyo::AbrirPorClave<VentanaLotesBotiquin>("DisDsv"); }

  static void Cabecera(VentanaLotesBotiquin* v) {
    apoyo::ElegirActivando(v->CboFin, "S");
    apoyo::ElegirActivando(v->CboBqs, "BOTIQUIN ALTO");
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
  }

  // A distribution of two lots of supply 1, ready for "&Aceptar".
  static void DocumentoValido(VentanaLotesBotiquin* v) {
    Nuevo(v);
    Cabecera(v);
    Teclear(v, 1, "L-OLD", "3");
    v->CmdAgregar->click();
    Teclear(v, 1, "L-NEG", "1");
    v->CmdAgregar->click();
    QCOMPARE(v->Vfx->Rows(), 3);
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
    OpcionesEstablecimiento.fill(0);
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() { apoyo::TerminarVentana(ventana_, entorno_); }

  // Opened locked under its caption; "&Nuevo" takes the next number, fills
  // the combos (none chosen) and opens the header; the programme follows
  // the source.
  void abreYNuevo() {
    VentanaLotesBotiquin* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Distribución > Distribución Interna (Saldo Variable)"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtNro), colores::SombraBoton);
    QVERIFY(!v->CboFin->isEnabled() && !v->CmdAceptar->isEnabled() && !v->CmdSuministro->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    QVERIFY(!v->TxtDoc);
    QCOMPARE(v->Vfx->objectName(), QString("VfxDis"));

    Nuevo(v);
    QCOMPARE(OpcionActual, QString("DisDsv"));
    QCOMPARE(v->TxtNro->text(), QString("2"));
    QCOMPARE(v->CboFin->count(), 3);
    QCOMPARE(v->CboFin->currentIndex(), -1);
    QCOMPARE(v->CboBqs->count(), 2);
    QCOMPARE(v->CboBqs->currentIndex(), -1);
    QCOMPARE(v->CboPrg->itemText(0), QString("TB"));
    QCOMPARE(v->DtpFch->date(), kHoy);
    QCOMPARE(v->Vfx->Cols(), 11);
    QCOMPARE(v->Vfx->Rows(), 1);
    QVERIFY(v->CmdAceptar->isEnabled() && v->CmdSuministro->isEnabled() && v->CmdRepresentante->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled() && !v->CmdNuevo->isEnabled());

    apoyo::ElegirActivando(v->CboFin, "P");
    QVERIFY(v->CboPrg->isEnabled());
    apoyo::ElegirActivando(v->CboPrg, "TB");
    apoyo::ElegirActivando(v->CboFin, "V");
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentIndex(), -1);
    QCOMPARE(ColorFondo(v->CboPrg), colores::SombraBoton);
  }

  // What the pharmacy can still lend: stock 15 less kit 2's 4, less the
  // grid's lines; a lot's balance is its stock balance less the grid's lines
  // of that lot (the kits are not deducted there).
  void saldosDeLaLinea() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("11"));
    QCOMPARE(v->CboLot->currentText(), QString("L-OLD"));
    QCOMPARE(v->TxtCan->text(), QString("10"));
    QCOMPARE(v->TxtUni->text(), QString("2.00"));
    QVERIFY(v->CboLot->isEnabled() && v->TxtCnt->isEnabled() && v->CmdAgregar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtCnt));
    Reescribir(v->TxtCnt, "10");
    QCOMPARE(v->TxtTtl->text(), QString("20.00"));
    v->CmdAgregar->click();
    QCOMPARE(ColumnaGrilla(*v->Vfx, 9), QStringList{"1"});
    QCOMPARE(v->TxtTot->text(), QString("20.00"));

    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("1"));
    QCOMPARE(v->TxtCan->text(), QString("0"));
    apoyo::ElegirActivando(v->CboLot, "L-NEG");
    QCOMPARE(v->TxtCan->text(), QString("5"));
    QCOMPARE(v->TxtUni->text(), QString("1.50"));
  }

  // Each refusal of the add button, with its message and the field it
  // points to.
  void agregarRechazos_data() {
    QTest::addColumn<QString>("lote");
    QTest::addColumn<QString>("cantidad");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin cantidad") << "L-OLD"
                                  << ""
                                  << "Registrar la cantidad."
                                  << "TxtCnt";
    QTest::newRow("cero") << "L-OLD"
                          << "0"
                          << "Registrar la cantidad."
                          << "TxtCnt";
    QTest::newRow("sobre lo distribuible") << "L-OLD"
                                           << "9"
                                           << "No hay saldo suficiente para esta cantidad."
                                           << "TxtCnt";
    QTest::newRow("sobre el lote") << "L-NEG"
                                   << "6"
                                   << "El lote (L-NEG) no tiene saldo suficiente para distribuir esta cantidad."
                                   << "TxtCnt";
    QTest::newRow("lote repetido") << "L-JER"
                                   << "1"
                                   << "El Nº de lote (L-JER) ya fue registrado."
                                   << "CboLot";
  }
  void agregarRechazos() {
    QFETCH(QString, lote);
    QFETCH(QString, cantidad);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    // Supply 2's lot is already in the grid; supply 1 keeps 8 to lend.
    Teclear(v, 2, "L-JER", "2");
    v->CmdAgregar->click();
    Teclear(v, 1, "L-OLD", "3");
    v->CmdAgregar->click();
    respuestas::Limpiar();
    respuestas::Aceptar();
    Teclear(v, lote == "L-JER" ? 2 : 1, lote, cantidad);
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{mensaje});
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
    QCOMPARE(v->Vfx->Rows(), 3);
  }

  // A lot's own balance bounds the line; when it shows 0 the lot combo is
  // marked. An expired lot is refused only with the expiry option on.
  void loteSinSaldoYVencido() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    QVERIFY(AbrirBaseLocal());
    Lote(12, "L-VIEJO", FormatearFechaSql(kHoy.addYears(-1)), "3.00");
    Existencia(4, 2, 12, 2);
    CerrarConexion();
    Teclear(v, 2, "L-JER", "20");
    v->CmdAgregar->click();
    respuestas::Limpiar();
    respuestas::Aceptar();
    Teclear(v, 2, "L-JER", "1");
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"El lote (L-JER) no tiene saldo suficiente para distribuir esta cantidad."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboLot));
    QCOMPARE(ColorFondo(v->CboLot), colores::Amarillo);

    OpcionVencimiento = 1;
    respuestas::Limpiar();
    respuestas::Aceptar();
    Teclear(v, 2, "L-VIEJO", "1");
    QCOMPARE(ColorFondo(v->TxtVto), colores::Rojo);
    v->CmdAgregar->click();
    QCOMPARE(Textos(), QStringList{"No se puede distribuir suministros vencidos."});
    OpcionVencimiento = 0;
    respuestas::Limpiar();
    Teclear(v, 2, "L-VIEJO", "1");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->Vfx->Rows(), 3);
  }

  // A supply without active lots goes back to the supply button.
  void suministroSinLotes() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    QVERIFY(AbrirBaseLocal());
    Sql("UPDATE TblLotes SET LotAct = 0 WHERE LotId = 11");
    CerrarConexion();
    respuestas::Aceptar();
    Suministro(v, 2);
    QCOMPARE(Textos(), QStringList{"Este suministro no tiene saldo en Kárdex Valorado."});
    QCOMPARE(v->TxtCan->text(), QString());
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));
    QCOMPARE(ColorFondo(v->CmdSuministro), colores::Amarillo);
  }

  // A corrected line finds its lot by its key after the lot list changed,
  // shows the lot's balance with its own quantity given back and a supply
  // balance that still deducts the kits; it is written back in its row.
  void correccion() {
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    // A new lot that expires first now heads supply 1's list.
    QVERIFY(AbrirBaseLocal());
    Lote(13, "L-PRIMERO", FormatearFechaSql(QDate(kHoy.year() + 1, 12, 31)), "2.00");
    Existencia(4, 1, 13, 6);
    CerrarConexion();
    v->Vfx->SetRow(2);
    v->CorregirSuministroGrilla();
    QCOMPARE(v->Vfx->BackColorSel(), colores::Amarillo);
    QCOMPARE(v->CboLot->itemText(0), QString("L-PRIMERO"));
    QCOMPARE(v->CboLot->currentText(), QString("L-NEG"));
    QCOMPARE(v->TxtCan->text(), QString("5"));
    QCOMPARE(v->TxtCnt->text(), QString("1"));
    // Stock 21 less kit 2's 4, less the other line's 3.
    QCOMPARE(v->TxtSal->text(), QString("14"));
    QVERIFY(!v->CmdSuministro->isEnabled());

    // While the line is open "&Aceptar" refuses.
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{"¡Hay un suministro en proceso de corrección de datos!" + CR + CR +
                                   "Presione el botón agregar para corregir los datos o presione (ESCAPE) para "
                                   "cancelarlo."});

    respuestas::Limpiar();
    Reescribir(v->TxtCnt, "5");
    v->CmdAgregar->click();
    QVERIFY(Textos().isEmpty());
    QCOMPARE(ColumnaGrilla(*v->Vfx, 3), (QStringList{"L-OLD", "L-NEG"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 5), (QStringList{"3", "5"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 9), (QStringList{"0", "1"}));
    // The row keeps its lot; its place is the lot's place in today's list.
    QCOMPARE(ColumnaGrilla(*v->Vfx, 8), (QStringList{"9", "10"}));
    QCOMPARE(ColumnaGrilla(*v->Vfx, 10), (QStringList{"0", "2"}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->Vfx));
  }

  // The keys: Enter in the grid takes the row back, Escape abandons it and
  // returns to the grid; Escape on a new line returns to the supply button;
  // Delete in the grid offers the row for removal; F2 moves between the
  // supply button and the grid.
  void teclas() {
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    v->Vfx->setFocus();
    QCOMPARE(v->Vfx->BackColorSel(), colores::GrisClaro);
    QTest::keyClick(v->Vfx, Qt::Key_Return);
    QCOMPARE(v->Vfx->BackColorSel(), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtCnt));
    QTest::keyClick(v->TxtCnt, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->Vfx));
    QVERIFY(v->Vfx->BackColorSel() != colores::Amarillo);
    QVERIFY(!v->CmdAgregar->isEnabled() && v->CmdSuministro->isEnabled());
    QTest::keyClick(v->Vfx, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));
    QTest::keyClick(v->CmdSuministro, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->Vfx));
    Suministro(v, 2);
    QTest::keyClick(v->TxtCnt, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));
    QCOMPARE(v->TxtCod->text(), QString());
    v->Vfx->setFocus();
    respuestas::No();
    QTest::keyClick(v->Vfx, Qt::Key_Delete);
    QCOMPARE(Textos().size(), 1);
    QVERIFY(Textos().first().startsWith("¿Desea eliminar ("));
    QCOMPARE(v->Vfx->Rows(), 3);
  }

  // Removal asks; No keeps the row and still clears the line; the last row
  // removed sends the focus back to the supply button.
  void eliminar() {
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    v->Vfx->SetRow(1);
    respuestas::No();
    v->EliminarSuministroGrilla();
    QCOMPARE(Textos(), QStringList{"¿Desea eliminar (PARACETAMOL, TABLETA, 500 mg) de la grilla?"});
    QCOMPARE(v->Vfx->Rows(), 3);
    respuestas::Si();
    v->EliminarSuministroGrilla();
    respuestas::Si();
    v->EliminarSuministroGrilla();
    QCOMPARE(v->Vfx->Rows(), 1);
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));
  }

  // The checks of "&Aceptar" before anything is written, each with its
  // message.
  void aceptarRechazos_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin fuente") << "fuente"
                                << "Seleccionar la fuente de reposición.";
    QTest::newRow("P sin programa") << "programa"
                                    << "Seleccionar el programa de salud.";
    QTest::newRow("fuera de la gestión")
        << "gestion" << QString("La fecha no puede estar fuera de la gestión %1.").arg(kHoy.year() + 1);
    QTest::newRow("antes del último movimiento") << "ultimo"
                                                 << "La fecha no puede ser menor a (" + EscribirFechaTexto(kHoy) + ").";
    QTest::newRow("mes con IMM") << "imm"
                                 << "No puede guardar registros el mes de ";
    QTest::newRow("sin botiquín") << "botiquin"
                                  << "Seleccione el botiquín.";
    QTest::newRow("sin representante") << "representante"
                                       << "Seleccione un representante de la lista de representantes.";
    QTest::newRow("sin líneas") << "lineas"
                                << "No hay suministros registrados.";
    QTest::newRow("línea abierta") << "abierta"
                                   << "¡Hay un suministro en proceso de registro de datos!" + CR + CR +
                                          "Registre los datos y presiones el botón agregar o presione (ESCAPE) "
                                          "para cancelarlo.";
    QTest::newRow("observación corta") << "observacion"
                                       << "Si registra una observación esta debe tener entre 6 y 250 letras, caso "
                                          "contrario dejar en blanco.";
  }
  void aceptarRechazos() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    if (caso == "gestion") GestionActual = kHoy.year() + 1;
    if (caso == "ultimo" && kHoy.dayOfYear() == 1) QSKIP("No day of this working year lies before today.");
    QVERIFY(AbrirBaseLocal());
    if (caso == "ultimo") Existencia(9, 2, 11, 1);
    if (caso == "ultimo") Sql("UPDATE TblMovimiento SET MovFch = ? WHERE MovId = 9", {FormatearFechaSql(kHoy)});
    if (caso == "imm") {
      InsertarFila("TblGestion", {{"GesId", 1}, {"GesNro", kHoy.year()}});
      InsertarFila("TblIMMs", {{"IMMId", 1}, {"IMMNro", kHoy.month()}, {"GesId", 1}});
    }
    CerrarConexion();
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    if (caso == "ultimo") v->DtpFch->setDate(kHoy.addDays(-1));
    if (caso != "fuente") apoyo::ElegirActivando(v->CboFin, caso == "programa" ? "P" : "S");
    if (caso != "botiquin") apoyo::ElegirActivando(v->CboBqs, "BOTIQUIN ALTO");
    OpcionActual = v->OpcionVentana;
    if (caso != "representante") v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
    if (caso != "lineas") {
      Teclear(v, 1, "L-OLD", "3");
      v->CmdAgregar->click();
    }
    if (caso == "abierta") Suministro(v, 2);
    if (caso == "observacion") Reescribir(v->TxtObs, "ABC");
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 1);
    if (caso == "imm") {
      QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().first()));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    } else {
      QCOMPARE(Textos().first(), mensaje);
    }
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // The lot re-read at the save, and what the pharmacy can still lend
  // re-read too: another copy of the program lent to a kit meanwhile.
  void saldosReleidos() {
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblMovimientoBot", {{"MvbId", 2},
                                      {"MvsId", 11},
                                      {"SelId", 1},
                                      {"FinId", 1},
                                      {"BqsId", 3},
                                      {"BotId", 1},
                                      {"MvbBot", 9},
                                      {"MvbSdo", 13},
                                      {"MvbCos", "2"},
                                      {"MvbVal", "0"},
                                      {"LotId", 9},
                                      {"MvbFch", InicioMes()},
                                      {"UsuId", 1}});
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(),
             QStringList{"¡El suministro (PARACETAMOL, TABLETA, 500 mg) ya no tiene saldo suficiente para "
                         "distribuir!" +
                         CR + CR + "Su saldo en Kárdex Valorado, descontado lo que tienen los botiquines, es 2."});
    QCOMPARE(apoyo::VolcadoBase(), antes);
  }

  // A distribution of two lots of one supply: the final question, the kit
  // document, two entries with consecutive keys whose second balance counts
  // the first, the stage at 4, the stock unchanged; the saved look, the
  // message, and the next supply offered less.
  void guardar() {
    NivelRestriccion = 4;
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    apoyo::ElegirActivando(v->CboFin, "P");
    apoyo::ElegirActivando(v->CboPrg, "TB");
    Reescribir(v->TxtObs, "ENTREGA MENSUAL");
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), (QStringList{"¿Desea guardar los registros de la distribución Nº: 2 para el botiquín "
                                    "(BOTIQUIN ALTO)?",
                                    "Los registros de la distribución Nº: 2 para el botiquín (BOTIQUIN ALTO) se "
                                    "guardaron correctamente."}));
    const QVariantList cabecera = FilaBase(
        "SELECT a.BotId, a.BqsId, a.RepId, b.ObsTxt FROM TblBotiquin AS a "
        "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.BotId = 2");
    QCOMPARE(cabecera, (QVariantList{2, 2, 5, "ENTREGA MENSUAL"}));
    QVERIFY(AbrirBaseLocal());
    QSqlQuery q = EjecutarSql(
        "SELECT MvbId, MvsId, SelId, FinId, PrgId, BqsId, BotId, SalId, MvbBot, MvbSdo, MvbCos, "
        "MvbVal, LotId, MvbFch, UsuId FROM TblMovimientoBot WHERE MvbId > 1 ORDER BY MvbId");
    QStringList filas;
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < 15; ++i) c << q.value(i).toString();
      filas << c.join('|');
    }
    CerrarConexion();
    const QString hoy = FormatearFechaSql(kHoy);
    QCOMPARE(filas, (QStringList{"2|11|1|2|7|2|2|0|3|7|2.00|14|9|" + hoy + "|3",
                                 "3|11|1|2|7|2|2|0|1|8|1.50|12|10|" + hoy + "|3"}));
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblMovimiento").toInt(), 3);
    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 5);
    QCOMPARE(ValorBase("SELECT SUM(SelDis) FROM TblSeleccion").toInt(), 0);

    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->Vfx->BackColorSel(), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtNro), colores::Cian);
    QCOMPARE(ColorFondo(v->CboBqs), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled() && !v->CmdSuministro->isEnabled() && !v->Vfx->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));

    // F5 shows the saved distribution in the distribution viewer.
    respuestas::Limpiar();
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
    QPointer<FrmDisRep> visor = qobject_cast<FrmDisRep*>(VentanaAbierta(QStringLiteral("DisRepDsv")));
    QVERIFY(visor);
    QCOMPARE(visor->Clase(), distribucion::ClaseDistribucion::Variable);
    QCOMPARE(visor->Documento(), 2);
    delete visor;
    OpcionActual = QStringLiteral("DisDsv");

    // The next distribution offers the supply less what kit 2 now holds.
    respuestas::Limpiar();
    Nuevo(v);
    QCOMPARE(v->TxtNro->text(), QString("3"));
    Cabecera(v);
    Suministro(v, 1);
    QCOMPARE(v->TxtSal->text(), QString("7"));
  }

  // One line asks first; No leaves the window editing. Without an
  // observation no observation row is written. At a stage other than 4 or
  // 9 no stage row is written.
  void unaLinea() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    Cabecera(v);
    Teclear(v, 2, "L-JER", "4");
    v->CmdAgregar->click();
    respuestas::Limpiar();
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{"¿Esta seguro que desea guardar la distribución con un solo suministro?"});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdSuministro));
    const int restricciones = ValorBase("SELECT COUNT(*) FROM TblRestriccion").toInt();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos().size(), 3);
    QCOMPARE(FilaBase("SELECT ObsId, RepId FROM TblBotiquin WHERE BotId = 2"), (QVariantList{0, 5}));
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblObservaciones WHERE ObsId > 0").toInt(), 0);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblRestriccion").toInt(), restricciones);
    QCOMPARE(ValorBase("SELECT PrgId FROM TblMovimientoBot WHERE MvbId = 2").toInt(), 0);
  }

  // The number taken at "&Nuevo" was saved meanwhile by another copy of the
  // program: refused with the stock documents' message, nothing written.
  void claveTomada() {
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblBotiquin", {{"BotId", 2}, {"BqsId", 3}, {"RepId", 5}, {"ObsId", 0}});
    CerrarConexion();
    const QStringList antes = apoyo::VolcadoBase();
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(Textos(), QStringList{"¡El registro Nº 2 ya fue guardado!" + CR + CR +
                                   "No podrá guardar este registro, posiblemente esta utilizando múltiples sistemas "
                                   "abiertos que podrían generar datos duplicados." +
                                   CR + "Por favor cancele la ventana y vuelva a intentarlo."});
    QCOMPARE(apoyo::VolcadoBase(), antes);
    QVERIFY(!v->VentanaBloqueada);
  }

  // A write that fails: the message says nothing was saved, the window
  // stays editing and the database as it was.
  void fallaAlGuardar() {
    NivelRestriccion = 4;
    VentanaLotesBotiquin* v = Abrir();
    DocumentoValido(v);
    Reescribir(v->TxtObs, "OBSERVACION LARGA");
    const QStringList antes = apoyo::VolcadoBase();
    QVERIFY(AbrirBaseLocal());
    Sql("CREATE TRIGGER falla AFTER INSERT ON TblRestriccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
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
    QCOMPARE(NivelRestriccion, 4);
    QVERIFY(!v->VentanaBloqueada && v->isEnabled() && v->CmdAceptar->isEnabled());
  }

  // "&Cancelar" asks only while the grid holds lines; No keeps the
  // document; after a cancel the window is locked, and closes next.
  void cancelar() {
    VentanaLotesBotiquin* v = Abrir();
    Nuevo(v);
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    DocumentoValido(v);
    respuestas::Limpiar();
    respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    QVERIFY(!v->VentanaBloqueada);
    respuestas::Limpiar();
    respuestas::Si();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->Vfx->Rows(), 0);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QPointer<VentanaLotesBotiquin> guardada(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(!guardada || !guardada->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFrmDisDsv);
#include "tst_frm_dis_dsv.moc"
