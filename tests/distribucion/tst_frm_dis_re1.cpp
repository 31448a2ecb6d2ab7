// The kits' balances report as a person uses it: opened locked; "&Nuevo"
// lists every active supply's balance over all kits at the date of the last
// kit movement; the ten search columns narrow it (code, name and kind, a
// kit, the balance like, below or above a number, the date, a
// classification); a kit search lasts only while "Botiquín" is the column
// searched by; the print writes exactly the rows shown with the header of
// "DisRepSdo"; "&Cancelar" clears the window, then closes it.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisRe1.h"
#include "distribucion/SaldosBotiquin.h"
#include "distribucion/VentanasDistribucion.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;
using apoyo::ColumnaGrilla;

namespace {

const int kAnio = QDate::currentDate().year();
// The first distribution, the outputs, and the last movement (after the
// date most cases read).
const QDate kD1(kAnio, 1, 10);
const QDate kD2(kAnio, 1, 20);
const QDate kD3(kAnio, 2, 5);

int mvb = 0;
void Kardex(int suministro, int botiquin, const QDate& fecha, int entra, int sale, int negativo = 0) {
  ++mvb;
  InsertarFila("TblMovimientoBot", {{"MvbId", mvb},        {"MvsId", entra > 0 ? 11 : 32},
                                    {"SelId", suministro}, {"FinId", 1},
                                    {"PrgId", 0},          {"BqsId", botiquin},
                                    {"BotId", 0},          {"PosId", 0},
                                    {"SalId", 0},          {"NegId", 0},
                                    {"MvbBot", entra},     {"MvbPos", 0},
                                    {"MvbSal", sale},      {"MvbNeg", negativo},
                                    {"MvbSdo", 0},         {"MvbCos", "1.00"},
                                    {"MvbVal", "0"},       {"LotId", 0},
                                    {"MvbRec", 0},         {"MvbFch", FormatearFechaSql(fecha)},
                                    {"UsuId", 1}});
}

// Supplies of kinds 1, 1, 4 and 2 (and one inactive), two kits and a kit
// ledger: at kD2 paracetamol nets 11 (kit 2: 6, kit 3: 5), amoxicillin 0,
// folic acid -1; the syringe's only row and 20 more paracetamol in kit 2
// come at kD3.
void Kardex() {
  mvb = 0;
  const QList<std::tuple<int, int, QString, QString, int>> suministros{{1, 1, "M01", "PARACETAMOL", 1},
                                                                       {2, 1, "M03", "AMOXICILINA", 1},
                                                                       {3, 4, "OM1", "ÁCIDO FÓLICO", 1},
                                                                       {4, 1, "M09", "INACTIVO", 0},
                                                                       {5, 2, "I01", "JERINGA", 1}};
  for (const auto& [id, tipo, codigo, nombre, activo] : suministros) {
    InsertarFila("TblSeleccion", {{"SelId", id},
                                  {"SelTip", tipo},
                                  {"SelCod", codigo},
                                  {"SelNom", nombre},
                                  {"SelFof", id == 5 ? "UNIDAD" : "TABLETA"},
                                  {"SelCon", "500 MG"},
                                  {"SelCos", "1"},
                                  {"SelCla", 0},
                                  {"SelAct", activo}});
  }
  InsertarFila("TblBotiquines", {{"BqsId", 2}, {"BqsNom", "BOTIQUIN ALTO"}, {"BqsAct", 1}});
  InsertarFila("TblBotiquines", {{"BqsId", 3}, {"BqsNom", "BOTIQUIN BAJO"}, {"BqsAct", 1}});
  InsertarFila("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "ANALGESICOS"}, {"ClaSgs", "ANALG"}});
  InsertarFila("TblClasificacion", {{"ClaId", 1}, {"SelId", 1}, {"PreId", 0}});
  Kardex(1, 2, kD1, 10, 0);
  Kardex(1, 3, kD1, 5, 0);
  Kardex(1, 2, kD2, 0, 4);
  Kardex(2, 3, kD1, 3, 0);
  Kardex(2, 3, kD2, 0, 0, 3);
  Kardex(3, 2, kD1, 1, 0);
  Kardex(3, 2, kD2, 0, 2);
  Kardex(4, 2, kD1, 7, 0);
  Kardex(5, 3, kD3, 9, 0);
  Kardex(1, 2, kD3, 20, 0);
}

using apoyo::Textos;

}  // namespace

class PruebaFrmDisRe1 : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDisRe1> ventana_;

  FrmDisRe1* Abrir() {
    OpcionActual = QStringLiteral("DisRepSdo");
    ventana_ = qobject_cast<FrmDisRe1*>(AbrirVentana(OpcionActual));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // Opened and loaded, the date of the balances moved to kD2 by the date
  // column and its Enter.
  FrmDisRe1* AlDia2() {
    FrmDisRe1* v = Abrir();
    v->CmdNuevo->click();
    apoyo::Elegir(v->CboCol, distribucion::kColumnaFecha);
    v->DtpIni->setDate(kD2);
    v->DtpIni->setFocus();
    QTest::keyClick(v->DtpIni, Qt::Key_Return);
    return v;
  }

  static QStringList Saldos(const FrmDisRe1* v) {
    QStringList filas;
    for (int f = 1; f < v->VfxRep->Rows(); ++f)
      filas << v->VfxRep->TextMatrix(f, 1) + "=" + v->VfxRep->TextMatrix(f, 5);
    return filas;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDistribucion();
    vistas::Limpiar();
    prueba::PrepararEstablecimiento();
    Kardex();
    CerrarConexion();
    GestionActual = kAnio;
    OpcionBusqueda = 0;
    FijarVentanaPrincipal(&principal_);
    TextosReporte.fill(QStringLiteral("de otro reporte"));
  }
  void cleanup() {
    delete ventana_.data();
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    entorno_.Terminar();
  }

  // Locked at first; "&Nuevo" takes the last kit movement's date and lists
  // every active supply with kit rows up to it, kind first, then name: a
  // net 0 and a negative balance listed, the inactive supply never.
  void nuevo() {
    FrmDisRe1* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Distribución > Reportes > Saldos Distribución Interna (SV)"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CboCol->isEnabled() && !v->CmdImprimir->isEnabled() && v->CmdNuevo->isEnabled());
    v->CmdNuevo->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->DtpIni->date(), kD3);
    QCOMPARE(v->DtpFin->date(), kD3);
    QCOMPARE(v->CboCol->count(), 10);
    QCOMPARE(v->CboCol->currentText(), QString("Suministro"));
    QVERIFY(v->TxtBu1->isVisibleTo(v) && !v->TxtBus->isVisibleTo(v) && !v->DtpIni->isVisibleTo(v));
    QCOMPARE(v->VfxRep->Cols(), 6);
    QCOMPARE(v->VfxRep->ColWidth(0), 0);
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=31", "I01=9", "OM1=-1"}));
    QVERIFY(v->CmdImprimir->isEnabled() && !v->CmdNuevo->isEnabled());
  }

  // An empty kit ledger: both dates today and the information.
  void sinKardex() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblMovimientoBot");
    CerrarConexion();
    FrmDisRe1* v = Abrir();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(Textos(), QStringList{"No hay saldos registrados."});
    QCOMPARE(v->DtpIni->date(), QDate::currentDate());
    QCOMPARE(v->VfxRep->Rows(), 1);
  }

  // The date column: its Enter searches at the date; a date outside the
  // working year or after the end date is refused; changing a date alone
  // never searches.
  void fechas() {
    FrmDisRe1* v = AlDia2();
    QVERIFY(Textos().isEmpty());
    QVERIFY(!v->DtpFin->isEnabled());
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=11", "OM1=-1"}));
    v->DtpIni->setDate(kD1);
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=11", "OM1=-1"}));
    respuestas::Aceptar();
    v->DtpIni->setDate(kD3.addDays(1));
    QTest::keyClick(v->DtpIni, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{"El periodo seleccionado es incorrecto."});
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->DtpIni->setDate(QDate(kAnio - 1, 12, 31));
    QTest::keyClick(v->DtpIni, Qt::Key_Return);
    QCOMPARE(Textos(), QStringList{QString("El periodo no puede estar fuera de la gestión %1.").arg(kAnio)});
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=11", "OM1=-1"}));
  }

  // Each search column narrows the balances at kD2 as its texts say.
  void busquedas_data() {
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<bool>("mientrasEscribe");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("código") << "Código" << QStringList{"M0"} << false << QStringList{"M03=0", "M01=11"};
    QTest::newRow("suministro, tres vacías")
        << "Suministro" << QStringList{"", "", ""} << false << QStringList{"M03=0", "M01=11", "OM1=-1"};
    QTest::newRow("suministro, nombre") << "Suministro" << QStringList{"PARA", "", ""} << false
                                        << QStringList{"M01=11"};
    QTest::newRow("suministro, acento plegado")
        << "Suministro" << QStringList{"ACIDO", "TAB", "500"} << false << QStringList{"OM1=-1"};
    QTest::newRow("esencial") << "Suministro Esencial" << QStringList{"", "", ""} << false
                              << QStringList{"M03=0", "M01=11"};
    QTest::newRow("no esencial") << "Suministro NO Esencial" << QStringList{"", "", ""} << false
                                 << QStringList{"OM1=-1"};
    QTest::newRow("saldo comienza") << "Saldo" << QStringList{"1"} << true << QStringList{"M01=11"};
    QTest::newRow("saldo igual") << "Saldo" << QStringList{"1"} << false << QStringList{};
    QTest::newRow("saldo igual a 11") << "Saldo" << QStringList{"11"} << false << QStringList{"M01=11"};
    QTest::newRow("saldo no numérico") << "Saldo" << QStringList{"ABC"} << false
                                       << QStringList{"M03=0", "M01=11", "OM1=-1"};
    QTest::newRow("menor a 0") << "Saldo menor a:" << QStringList{"0"} << false << QStringList{"OM1=-1"};
    QTest::newRow("mayor a 0") << "Saldo mayor a:" << QStringList{"0"} << false << QStringList{"M01=11"};
    QTest::newRow("mayor a un porcentaje")
        << "Saldo mayor a:" << QStringList{"10%"} << false << QStringList{"M03=0", "M01=11", "OM1=-1"};
  }
  void busquedas() {
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(bool, mientrasEscribe);
    QFETCH(QStringList, esperado);
    FrmDisRe1* v = AlDia2();
    apoyo::Elegir(v->CboCol, columna);
    if (mientrasEscribe) {
      v->ChkBus->click();
      QVERIFY(v->ChkBus->isChecked());
    }
    QLineEdit* cajas[3] = {v->TxtBu1, v->TxtBu2, v->TxtBu3};
    if (esperado.isEmpty()) respuestas::Aceptar();
    if (mientrasEscribe) {
      // "?" is disabled: every key typed searches.
      QVERIFY(!v->CmdBuscar->isEnabled());
      apoyo::Teclear(v->TxtBus, textos[0]);
    } else {
      if (textos.size() == 1) {
        v->TxtBus->setText(textos[0]);
      } else {
        for (int i = 0; i < 3; ++i) cajas[i]->setText(textos[i]);
      }
      v->CmdBuscar->click();
    }
    if (esperado.isEmpty()) QCOMPARE(Textos(), QStringList{"No hay saldos con esa búsqueda."});
    QCOMPARE(Saldos(v), esperado);
  }

  // A kit chosen under "Botiquín" shows its balances at once; its empty
  // entry, a search under another column, "&Nuevo" and a reopened window
  // show every kit again.
  void botiquin() {
    FrmDisRe1* v = Abrir();
    v->CmdNuevo->click();
    apoyo::Elegir(v->CboCol, "Botiquín");
    QVERIFY(v->CboBus->isVisibleTo(v));
    QCOMPARE(v->CboBus->count(), 3);
    QCOMPARE(v->CboBus->itemText(2), QString());
    apoyo::Elegir(v->CboBus, "BOTIQUIN ALTO");
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QCOMPARE(v->BotiquinFiltro, 2);
    QCOMPARE(Saldos(v), (QStringList{"M01=26", "OM1=-1"}));
    apoyo::Elegir(v->CboBus, "");
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=31", "I01=9", "OM1=-1"}));

    apoyo::Elegir(v->CboBus, "BOTIQUIN BAJO");
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=5", "I01=9"}));
    apoyo::Elegir(v->CboCol, "Código");
    QCOMPARE(v->BotiquinFiltro, 0);
    v->CmdBuscar->click();
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=31", "I01=9", "OM1=-1"}));

    apoyo::Elegir(v->CboCol, "Botiquín");
    apoyo::Elegir(v->CboBus, "BOTIQUIN BAJO");
    emit v->CboBus->activated(v->CboBus->currentIndex());
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->BotiquinFiltro, 0);
    v->CmdNuevo->click();
    QCOMPARE(Saldos(v), (QStringList{"M03=0", "M01=31", "I01=9", "OM1=-1"}));
  }

  // A classification chosen marks its members and lists them; the separator
  // neither marks nor searches.
  void clasificacion() {
    FrmDisRe1* v = Abrir();
    v->CmdNuevo->click();
    apoyo::Elegir(v->CboCol, "Clasificaciones (Sum)");
    QVERIFY(v->CboBus->isVisibleTo(v));
    QCOMPARE(v->CboBus->itemText(0), QString("ANALG"));
    apoyo::Elegir(v->CboBus, "ANALG");
    emit v->CboBus->activated(v->CboBus->currentIndex());
    QCOMPARE(Saldos(v), QStringList{"M01=31"});
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(),
             QString("1"));
  }

  // The print: exactly the rows on show from row 9, the balances' date, the
  // facility and, only after a kit search, the kit; the sheet left
  // unprotected.
  void imprimir_data() {
    QTest::addColumn<bool>("porBotiquin");
    QTest::newRow("todos los botiquines") << false;
    QTest::newRow("un botiquín") << true;
  }
  void imprimir() {
    QFETCH(bool, porBotiquin);
    FrmDisRe1* v = Abrir();
    v->CmdNuevo->click();
    if (porBotiquin) {
      apoyo::Elegir(v->CboCol, "Botiquín");
      apoyo::Elegir(v->CboBus, "BOTIQUIN ALTO");
      emit v->CboBus->activated(v->CboBus->currentIndex());
    }
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(Textos().join('\n')));
    QCOMPARE(vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith("DisRepSdo_"));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(!libro.protegida);
    QCOMPARE(libro.Celda(3, 5), QString());
    QCOMPARE(libro.Celda(5, 2), porBotiquin ? QString("BOTIQUIN ALTO") : QString());
    QCOMPARE(libro.Celda(5, 4), QString("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(6, 2), QString("Luis Paz Soto"));
    QCOMPARE(libro.Celda(6, 4), EscribirFechaTexto(kD3));
    const int filas = v->VfxRep->Rows() - 1;
    QCOMPARE(filas, porBotiquin ? 2 : 4);
    for (int i = 1; i <= filas; ++i) {
      QStringList esperada;
      for (int c = 0; c < 6; ++c) esperada << v->VfxRep->TextMatrix(i, c);
      QCOMPARE(libro.Fila(8 + i, 6), esperada);
    }
    QCOMPARE(libro.Celda(12 + filas - 2, 2), QString("Ana Rojas Vaca"));
  }

  // "&Cancelar" clears the loaded window without asking; locked, it closes.
  void cancelar() {
    FrmDisRe1* v = Abrir();
    v->CmdNuevo->click();
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxRep->Rows(), 0);
    QCOMPARE(v->CboCol->count(), 0);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdImprimir->isEnabled());
    QPointer<FrmDisRe1> p(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(!p || !p->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFrmDisRe1);
#include "tst_frm_dis_re1.moc"
