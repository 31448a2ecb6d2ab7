// The valued stock card as a person uses it: the card is opened from its
// menu key, the supplies list hands it a supply (CargarSuministro, as the
// list's "&Aceptar" does), the card opens on the month of the supply's
// latest movement; the user changes the months, ticks "Saldo Auditable",
// double-clicks quantities into the documents behind them, prints, and
// "&Cancelar" resets then closes the window.
//
// The ledger is crafted by hand for the working year 2026. Supply 10 at the
// pharmacy: 50 carried in on 31/12/2025 (positive adjustment 1), 100
// received on 10/01 (receipt 1), 30 dispensed on 20/01 (R/R 100), 5 written
// off and 10 received on 05/02 (the latter recorded with a wrong balance
// 999), 20 dispensed on 01/03. Its balances: 120 at 31/01, 125 at 05/02,
// 105 at 01/03. In the kits' ledger: 10 distributed in 2025, then in April
// 40 distributed (distribution 7), 5 on an R/R at the kit (type 31, R/R
// 200), 2 of internal consumption (type 32, document 201), 1 written off
// (negative 6): the kits' balance is 42. Supply 11 moved only on
// 31/12/2025 at the pharmacy and in 2025 at the kits; supply 12 never.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "informes/FrmDudRepKar.h"
#include "informes/Kardex.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VisoresDocumento.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using informes::ModoKardex;

namespace {

const QString kSinPeriodo = QStringLiteral("No hay movimientos en el periodo seleccionado.");

void Mov(long long id, int mvs, const char* clave, long long doc, const char* cantidad, int valor, int saldo,
         const char* fecha, long long sel = 10) {
  InsertarFila(QStringLiteral("TblMovimiento"), {{"MovId", id},
                                                 {"MvsId", mvs},
                                                 {"SelId", sel},
                                                 {"FinId", 1},
                                                 {"PrgId", 0},
                                                 {QLatin1String(clave), doc},
                                                 {QLatin1String(cantidad), valor},
                                                 {"MovSdo", saldo},
                                                 {"MovCos", "1.5"},
                                                 {"LotId", 20},
                                                 {"MovFch", QLatin1String(fecha)}});
}

void Mvb(long long id, int mvs, const char* clave, long long doc, const char* cantidad, int valor, int saldo,
         const char* fecha, long long sel = 10) {
  InsertarFila(QStringLiteral("TblMovimientoBot"), {{"MvbId", id},
                                                    {"MvsId", mvs},
                                                    {"SelId", sel},
                                                    {"FinId", 1},
                                                    {"PrgId", 0},
                                                    {"BqsId", 3},
                                                    {QLatin1String(clave), doc},
                                                    {QLatin1String(cantidad), valor},
                                                    {"MvbSdo", saldo},
                                                    {"MvbFch", QLatin1String(fecha)}});
}

void LlenarBase() {
  QVERIFY(AbrirBaseLocal());
  for (const auto& [id, sgs, clase] : {std::tuple{1, "ENT", 1},
                                       {20, "INI", 2},
                                       {3, "RRE", 3},
                                       {4, "NEG", 4},
                                       {31, "RRB", 3},
                                       {32, "CIB", 3},
                                       {33, "DIS", 1},
                                       {34, "BAJ", 4}})
    InsertarFila(QStringLiteral("TblMovimientos"), {{"MvsId", id}, {"MvsSgs", QLatin1String(sgs)}, {"ClaNro", clase}});
  for (const auto& [id, cod] : {std::pair{10, "M01"}, {11, "M02"}, {12, "M03"}})
    InsertarFila(QStringLiteral("TblSeleccion"), {{"SelId", id},
                                                  {"SelTip", 1},
                                                  {"SelCod", QLatin1String(cod)},
                                                  {"SelNom", "PARACETAMOL"},
                                                  {"SelFof", "TABLETA"},
                                                  {"SelCon", "500 MG"},
                                                  {"SelAct", 1}});
  InsertarFila(QStringLiteral("TblLotes"), {{"LotId", 20}, {"LotNro", "L-20"}, {"LotVto", "2027-06-30"}});
  InsertarFila(QStringLiteral("TblEntradas"), {{"EntId", 1}, {"EntDoc", "F-1"}});
  InsertarFila(QStringLiteral("TblPositivos"), {{"PosId", 1}, {"PosDoc", "P-1"}});
  InsertarFila(QStringLiteral("TblNegativos"), {{"NegId", 5}, {"NegTip", 1}});
  InsertarFila(QStringLiteral("TblNegativos"), {{"NegId", 6}, {"NegTip", 2}});
  for (const auto& [id, doc] : {std::pair{100, "R-100"}, {200, "RB-1"}, {201, "CI-1"}})
    InsertarFila(QStringLiteral("TblSalidas"), {{"SalId", id}, {"SalDoc", QLatin1String(doc)}, {"FinId", 1}});
  InsertarFila(QStringLiteral("TblBotiquines"), {{"BqsId", 3}, {"BqsNom", "BOTIQUIN LA PAZ"}, {"BqsAct", 1}});
  InsertarFila(QStringLiteral("TblBotiquin"), {{"BotId", 7}, {"BqsId", 3}});

  Mov(1, 20, "PosId", 1, "MovPos", 50, 50, "2025-12-31");
  Mov(2, 1, "EntId", 1, "MovEnt", 100, 150, "2026-01-10");
  Mov(3, 3, "SalId", 100, "MovSal", 30, 120, "2026-01-20");
  Mov(4, 4, "NegId", 5, "MovNeg", 5, 115, "2026-02-05");
  Mov(5, 1, "EntId", 1, "MovEnt", 10, 999, "2026-02-05");
  Mov(6, 3, "SalId", 100, "MovSal", 20, 105, "2026-03-01");
  Mov(7, 20, "PosId", 1, "MovPos", 8, 8, "2025-12-31", 11);

  Mvb(1, 33, "BotId", 7, "MvbBot", 40, 40, "2026-04-02");
  Mvb(2, 31, "SalId", 200, "MvbSal", 5, 35, "2026-04-05");
  Mvb(3, 32, "SalId", 201, "MvbSal", 2, 33, "2026-04-06");
  Mvb(4, 34, "NegId", 6, "MvbNeg", 1, 32, "2026-04-07");
  Mvb(5, 33, "BotId", 7, "MvbBot", 10, 10, "2025-06-01");
  Mvb(6, 33, "BotId", 7, "MvbBot", 4, 4, "2025-06-01", 11);
  CerrarConexion();
}

// The viewers a double click opens: each records what it was told, then
// closes.
struct VisorMov : QDialog, VisorMovimiento {
  static inline QStringList abiertos;
  void CargarVentana(const QString& clave, long long numero) override {
    abiertos << QStringLiteral("%1 %2").arg(clave).arg(numero);
    QTimer::singleShot(0, this, &QDialog::accept);
  }
};
struct VisorRre : QDialog {
  VisorRre() {
    VisorMov::abiertos << QStringLiteral("OtrRre %1").arg(IdRegistro);
    QTimer::singleShot(0, this, &QDialog::accept);
  }
};

}  // namespace

class PruebaFrmDudRepKar : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDudRepKar> v_;

  FrmDudRepKar* Abrir(const QString& clave, long long suministro = 10) {
    OpcionActual = clave;
    v_ = qobject_cast<FrmDudRepKar*>(AbrirVentana(clave));
    if (!v_) return nullptr;
    apoyo::MostrarActiva(v_);
    v_->CargarSuministro(suministro, QStringLiteral("M01"), QStringLiteral("PARACETAMOL"), QStringLiteral("TABLETA"),
                         QStringLiteral("500 MG"), QStringLiteral("1.50"));
    return v_;
  }

  // The months chosen as a person picks them, first the first month.
  static void Meses(FrmDudRepKar* v, const QString& desde, const QString& hasta) {
    apoyo::Elegir(v->CboMe1, desde);
    apoyo::Elegir(v->CboMe2, hasta);
  }

  static QStringList Fila(const Grilla& g, int fila, const QList<int>& columnas) {
    QStringList celdas;
    for (int c : columnas) celdas << g.TextMatrix(fila, c);
    return celdas;
  }

  void DobleClic(int fila, int columna) {
    QApplication::processEvents();
    const QRect celda = v_->VfxKar->visualRect(v_->VfxKar->model()->index(fila, columna));
    QVERIFY(celda.isValid());
    QTest::mouseDClick(v_->VfxKar->viewport(), Qt::LeftButton, {}, celda.center());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    FijarVentanaPrincipal(&principal_);
    LlenarBase();
    GestionActual = 2026;
    OlvidarVentanas();
    RegistrarVentana(QStringLiteral("DudRepKar"), [] { return FrmDudRepKar::Abrir(); });
    RegistrarVentana(QStringLiteral("DisRepKar"), [] { return FrmDudRepKar::Abrir(); });
    for (const char* clave : {"OtrMovEnt", "OtrMovPos", "OtrMovNeg", "OtrMvbDis", "OtrMvbFra", "OtrMvbNeg"})
      RegistrarVentana(QLatin1String(clave), [] { return new VisorMov; });
    RegistrarVentana(QStringLiteral("OtrRre"), [] { return new VisorRre; });
    VisorMov::abiertos.clear();
    plataforma::vistas::Limpiar();
  }

  void cleanup() {
    delete v_.data();
    OlvidarVentanas();
    IdRegistro = 0;
    FijarVentanaPrincipal(nullptr);
    entorno_.Terminar();
  }

  // The months the card opens on, and the ledger's rows of a range.
  void periodos_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<int>("suministro");
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("hasta");
    QTest::newRow("farmacia: el mes del ultimo movimiento") << 0 << 10 << 3 << 3;
    QTest::newRow("farmacia: solo 31/12 del anio anterior, enero") << 0 << 11 << 1 << 1;
    QTest::newRow("farmacia: sin movimientos") << 0 << 12 << 0 << 0;
    QTest::newRow("botiquines: abril") << 1 << 10 << 4 << 4;
    QTest::newRow("botiquines: solo el anio anterior, nada") << 1 << 11 << 0 << 0;
  }
  void periodos() {
    QFETCH(int, modo);
    QFETCH(int, suministro);
    QFETCH(int, desde);
    QFETCH(int, hasta);
    QVERIFY(AbrirBaseLocal());
    const auto p = informes::ElegirPeriodoKardex(ModoKardex(modo), suministro, 2026);
    CerrarConexion();
    QCOMPARE(p.desde, desde);
    QCOMPARE(p.hasta, hasta);
  }

  // Each range of the lot ledger: the rows' keys, the balance box, the
  // recomputed "Saldo" column and the totals row (entries, outputs,
  // positive, negative, balance).
  void rangos_data() {
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QStringList>("saldos");
    QTest::addColumn<QStringList>("totales");
    QTest::newRow("una fila") << "marzo"
                              << "marzo" << QStringList{"6"} << "105" << QStringList{"105"}
                              << QStringList{"0", "20", "0", "0", "105"};
    QTest::newRow("enero con el 31 de diciembre")
        << "enero"
        << "enero" << QStringList{"1", "2", "3"} << "120" << QStringList{"50", "150", "120"}
        << QStringList{"100", "30", "50", "0", "120"};
    QTest::newRow("enero a febrero sin el 31, dos filas del ultimo dia")
        << "enero"
        << "febrero" << QStringList{"2", "3", "4", "5"} << "125" << QStringList{"150", "120", "115", "125"}
        << QStringList{"110", "30", "0", "5", "125"};
    QTest::newRow("rango que termina antes del ultimo movimiento")
        << "febrero"
        << "febrero" << QStringList{"4", "5"} << "125" << QStringList{"115", "125"}
        << QStringList{"10", "0", "0", "5", "125"};
  }
  void rangos() {
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(QStringList, ids);
    QFETCH(QString, saldo);
    QFETCH(QStringList, saldos);
    QFETCH(QStringList, totales);
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"));
    QVERIFY(v);
    QCOMPARE(v->CboMe1->currentText(), QStringLiteral("marzo"));
    Meses(v, desde, hasta);
    const Grilla& g = *v->VfxKar;
    QStringList filas = ColumnaGrilla(g, informes::kar::kId);
    QCOMPARE(filas.takeLast(), QString());
    QCOMPARE(filas, ids);
    QCOMPARE(v->TxtSal->text(), saldo);
    QStringList columna = ColumnaGrilla(g, informes::kar::kSaldo);
    columna.removeLast();
    QCOMPARE(columna, saldos);
    const int ultima = g.Rows() - 1;
    QCOMPARE(Fila(g, ultima, {2, 3, 4, 5, 6}), totales);
    QCOMPARE(g.ColorFondoCelda(ultima, 2), ColorVb(0xC07000));
    QVERIFY(g.NegritaCelda(ultima, 6));
  }

  // The movement types as the national parameters file brings them (the
  // file the update-file tool writes): the initial inventory is a positive
  // adjustment, so January lists it before the month's receipt and output,
  // and the card's first balance is the counted stock; the distributions
  // into a kit are the kits' card's entries.
  void tiposDelArchivoDeParametros() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("DELETE FROM TblMovimientos"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActPar");
    apoyo::InsertarFilasGeneradas(op, QStringLiteral("TblMovimientos"));
    Mov(20, 20, "PosId", 1, "MovPos", 190, 190, "2026-01-05", 12);
    Mov(21, 10, "EntId", 1, "MovEnt", 100, 290, "2026-01-10", 12);
    Mov(22, 30, "SalId", 100, "MovSal", 30, 260, "2026-01-20", 12);
    Mvb(20, 11, "BotId", 7, "MvbBot", 40, 40, "2026-04-02", 12);
    Mvb(21, 31, "SalId", 200, "MvbSal", 5, 35, "2026-04-05", 12);
    CerrarConexion();

    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"), 12);
    QVERIFY(v);
    QCOMPARE(v->CboMe1->currentText(), QStringLiteral("enero"));
    const Grilla& g = *v->VfxKar;
    QCOMPARE(ColumnaGrilla(g, informes::kar::kId), (QStringList{"20", "21", "22", ""}));
    QCOMPARE(Fila(g, 1, {4, 6, 7}), (QStringList{"190", "190", "INV-P-1"}));
    QCOMPARE(Fila(g, 4, {2, 3, 4, 5, 6}), (QStringList{"100", "30", "190", "0", "260"}));
    QCOMPARE(ColumnaGrilla(g, informes::kar::kSaldo), (QStringList{"190", "290", "260", "260"}));
    delete v_.data();

    v = Abrir(QStringLiteral("DisRepKar"), 12);
    QVERIFY(v);
    QCOMPARE(ColumnaGrilla(*v->VfxKar, 0), (QStringList{"20", "21", ""}));
    QCOMPARE(Fila(*v->VfxKar, 1, {2, 6}), (QStringList{"40", "DIS-7"}));
  }

  // "Saldo Auditable" shows the balances as recorded; the totals row keeps
  // the balance box.
  void saldoAuditable() {
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"));
    Meses(v, QStringLiteral("enero"), QStringLiteral("febrero"));
    QTest::mouseClick(v->ChkAud, Qt::LeftButton);
    QVERIFY(v->ChkAud->isChecked());
    QStringList columna = ColumnaGrilla(*v->VfxKar, informes::kar::kSaldo);
    QCOMPARE(columna, (QStringList{"150", "120", "115", "999", "125"}));
    QTest::mouseClick(v->ChkAud, Qt::LeftButton);
    QCOMPARE(ColumnaGrilla(*v->VfxKar, informes::kar::kSaldo), (QStringList{"150", "120", "115", "125", "125"}));
  }

  // The first month after the last: a warning, the changed month red and
  // the grid as it was; a valid month again whitens both and reloads.
  void mesIncorrecto() {
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"));
    Meses(v, QStringLiteral("enero"), QStringLiteral("febrero"));
    const QStringList antes = ColumnaGrilla(*v->VfxKar, 0);
    respuestas::Aceptar();
    apoyo::Elegir(v->CboMe1, QStringLiteral("marzo"));
    QVERIFY(apoyo::Textos().contains(QStringLiteral("La selección del mes es incorrecto.")));
    QCOMPARE(ColorFondo(v->CboMe1), colores::Rojo);
    QCOMPARE(ColumnaGrilla(*v->VfxKar, 0), antes);
    apoyo::Elegir(v->CboMe2, QStringLiteral("marzo"));
    QCOMPARE(ColorFondo(v->CboMe1), colores::Blanco);
    QCOMPARE(ColorFondo(v->CboMe2), colores::Blanco);
    QCOMPARE(ColumnaGrilla(*v->VfxKar, 0), (QStringList{"6", ""}));
  }

  // A supply without movements leaves the card locked; a period without
  // movements leaves only the header and the balance box as it was.
  void sinMovimientos() {
    respuestas::Aceptar();
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"), 12);
    QVERIFY(apoyo::Textos().contains(QStringLiteral("No hay movimientos registrados.")));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QCOMPARE(v->TxtCod->text(), QStringLiteral("M01"));
    QCOMPARE(v->VfxKar->Rows(), 2);
    delete v_.data();

    v = Abrir(QStringLiteral("DudRepKar"));
    apoyo::Elegir(v->CboMe2, QStringLiteral("abril"));
    respuestas::Aceptar();
    apoyo::Elegir(v->CboMe1, QStringLiteral("abril"));
    QVERIFY(apoyo::Textos().contains(kSinPeriodo));
    QCOMPARE(v->VfxKar->Rows(), 1);
    QCOMPARE(v->TxtSal->text(), QStringLiteral("105"));
  }

  // The kits' ledger: the kits' balance over every year, the totals row
  // always, also of a month without movements.
  void botiquines() {
    FrmDudRepKar* v = Abrir(QStringLiteral("DisRepKar"));
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QStringLiteral("Distrubución > Reportes > Kárdex Distribución Interna (SV)"));
    QVERIFY(!v->ChkNeg->isVisibleTo(v));
    QCOMPARE(v->ChkEnt->text(), QStringLiteral("Distribu."));
    QCOMPARE(v->TxtSal->text(), QStringLiteral("42"));
    const Grilla& g = *v->VfxKar;
    QCOMPARE(g.Cols(), 15);
    QCOMPARE(ColumnaGrilla(g, 0), (QStringList{"1", "2", "3", "4", ""}));
    QCOMPARE(Fila(g, 1, {6, 7, 10}), (QStringList{"DIS-7", "S SP", "BOTIQUIN LA PAZ"}));
    QCOMPARE(Fila(g, 5, {2, 3, 4, 5}), (QStringList{"40", "7", "1", "42"}));
    respuestas::Aceptar();
    Meses(v, QStringLiteral("marzo"), QStringLiteral("marzo"));
    QVERIFY(apoyo::Textos().contains(kSinPeriodo));
    QCOMPARE(g.Rows(), 2);
    QCOMPARE(Fila(g, 1, {2, 3, 4, 5}), (QStringList{"0", "0", "0", "42"}));
  }

  // A double click on a quantity opens the document of its row; other
  // columns, keys of 0 and the totals row open nothing.
  void detalle_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    QTest::addColumn<int>("columna");
    QTest::addColumn<QString>("abierto");
    QTest::newRow("entrada") << "DudRepKar" << 2 << 2 << "OtrMovEnt 1";
    QTest::newRow("salida") << "DudRepKar" << 3 << 3 << "OtrRre 100";
    QTest::newRow("ajuste positivo") << "DudRepKar" << 1 << 4 << "OtrMovPos 1";
    QTest::newRow("fecha: nada") << "DudRepKar" << 2 << 1 << "";
    QTest::newRow("salida de una entrada: nada") << "DudRepKar" << 2 << 3 << "";
    QTest::newRow("fila de totales: nada") << "DudRepKar" << 4 << 2 << "";
    QTest::newRow("distribucion") << "DisRepKar" << 1 << 2 << "OtrMvbDis 7";
    QTest::newRow("salida 31: R/R") << "DisRepKar" << 2 << 3 << "OtrRre 200";
    QTest::newRow("salida 32: consumo") << "DisRepKar" << 3 << 3 << "OtrMvbFra 201";
    QTest::newRow("salida de otro tipo: nada") << "DisRepKar" << 1 << 3 << "";
    QTest::newRow("baja") << "DisRepKar" << 4 << 4 << "OtrMvbNeg 6";
  }
  void detalle() {
    QFETCH(QString, clave);
    QFETCH(int, fila);
    QFETCH(int, columna);
    QFETCH(QString, abierto);
    FrmDudRepKar* v = Abrir(clave);
    if (clave == QLatin1String("DudRepKar")) Meses(v, QStringLiteral("enero"), QStringLiteral("enero"));
    DobleClic(fila, columna);
    QCOMPARE(VisorMov::abiertos, abierto.isEmpty() ? QStringList{} : QStringList{abierto});
  }

  // The negative adjustment of February's rows.
  void detalleNegativo() {
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"));
    Meses(v, QStringLiteral("febrero"), QStringLiteral("febrero"));
    DobleClic(1, 5);
    QCOMPARE(VisorMov::abiertos, QStringList{QStringLiteral("OtrMovNeg 5")});
  }

  // The lot card printed from the grid (recomputed balances) and from the
  // query ("Saldo Auditable", recorded balances): same template, same
  // columns; the totals row is never printed; the card's own supply in the
  // header even when a lookup changed the shared cost meanwhile.
  void imprimirLotes() {
    prueba::PrepararEstablecimiento();
    CerrarConexion();
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"));
    Meses(v, QStringLiteral("enero"), QStringLiteral("febrero"));
    CostoEncontrado = QStringLiteral("77");
    v->CmdImprimir->click();
    QTest::mouseClick(v->ChkAud, Qt::LeftButton);
    v->CmdImprimir->click();
    QStringList escritos = prueba::ReportesEscritos(entorno_);
    escritos.sort();
    QCOMPARE(escritos.size(), 2);
    for (int i = 0; i < 2; ++i) {
      const auto libro = prueba::LeerXlsx(escritos[i]);
      QVERIFY(libro.valido);
      QCOMPARE(libro.Celda(5, 3), QStringLiteral("M01"));
      QCOMPARE(libro.Celda(5, 7), QStringLiteral("PARACETAMOL"));
      QCOMPARE(libro.Celda(5, 13), QStringLiteral("1.5"));
      QCOMPARE(libro.Celda(7, 5), QStringLiteral("TABLETA"));
      QCOMPARE(libro.Celda(7, 10), QStringLiteral("500 MG"));
      QCOMPARE(libro.Celda(10, 3), QStringLiteral("100"));
      QCOMPARE(libro.Celda(12, 6), QStringLiteral("5"));
      QCOMPARE(libro.Celda(13, 8), QStringLiteral("ENT-F-1"));
      QCOMPARE(libro.Celda(14, 3), QString());
      QCOMPARE(libro.Celda(17, 4), QStringLiteral("Ana Rojas Vaca"));
      QVERIFY(libro.protegida);
      // Every column the template titles, "Id" to "Nº de Lote", dates as the
      // grid shows them; nothing past the lot, where the document keys are.
      QCOMPARE(libro.Fila(10, 14), (QStringList{"2", "10/01/2026", "100", "0", "0", "0", "150", "ENT-F-1", "S SP",
                                                "1.5", QString(), "30/06/2027", "L-20", QString()}));
      QCOMPARE(libro.Celda(9, 13), QStringLiteral("Nº de Lote"));
      for (int fila : {9, 10, 13}) {
        for (int columna = 14; columna <= 17; ++columna) QVERIFY(!libro.Tiene(fila, columna));
      }
    }
    // Which file is which: the grid's has the recomputed balance.
    QStringList saldos;
    for (const QString& ruta : escritos) saldos << prueba::LeerXlsx(ruta).Celda(13, 7);
    saldos.sort();
    QCOMPARE(saldos, (QStringList{"125", "999"}));
  }

  void imprimirBotiquines() {
    prueba::PrepararEstablecimiento();
    CerrarConexion();
    FrmDudRepKar* v = Abrir(QStringLiteral("DisRepKar"));
    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos[0]);
    QCOMPARE(libro.Celda(5, 3), QStringLiteral("M01"));
    QCOMPARE(libro.Celda(5, 6), QStringLiteral("PARACETAMOL"));
    QCOMPARE(libro.Celda(5, 11), QStringLiteral("1.5"));
    QCOMPARE(libro.Celda(7, 9), QStringLiteral("500 MG"));
    QCOMPARE(libro.Celda(10, 7), QStringLiteral("DIS-7"));
    QCOMPARE(libro.Celda(10, 2), QStringLiteral("02/04/2026"));
    QCOMPARE(libro.Celda(10, 11), QStringLiteral("BOTIQUIN LA PAZ"));
    for (int fila : {9, 10}) {
      for (int columna = 12; columna <= 15; ++columna) QVERIFY(!libro.Tiene(fila, columna));
    }
    QCOMPARE(libro.Celda(13, 5), QStringLiteral("1"));
    QCOMPARE(libro.Celda(14, 1), QString());
    QCOMPARE(libro.Celda(17, 4), QStringLiteral("Ana Rojas Vaca"));
  }

  // "&Cancelar" twice: the first resets the card, the second closes it.
  void cancelarDosVeces() {
    FrmDudRepKar* v = Abrir(QStringLiteral("DudRepKar"));
    QTest::mouseClick(v->ChkAud, Qt::LeftButton);
    v->CmdCancelar->click();
    QVERIFY(v_);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->ChkAud->isChecked());
    QVERIFY(v->TxtCod->text().isEmpty());
    QCOMPARE(v->CboMe1->count(), 0);
    QCOMPARE(v->VfxKar->Rows(), 0);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!v_ || !v_->isVisible());
  }

  void textosCaben() {
    for (const char* clave : {"DudRepKar", "DisRepKar"}) {
      FrmDudRepKar* v = Abrir(QLatin1String(clave));
      const auto cortados = apoyo::TextosCortados(v);
      QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QLatin1String(clave), cortados)));
      delete v_.data();
    }
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudRepKar);
#include "tst_frm_dud_rep_kar.moc"
