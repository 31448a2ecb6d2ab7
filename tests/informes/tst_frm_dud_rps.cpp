// The monthly services report as a person uses it: "&Nuevo" counts the
// established services of source S; "&Generar" lets through only the month
// that is due and lists the month's services of source S (outputs of kinds
// 1 to 8 of source S, in both the selection and the national list) with
// count, unit cost, total and a totals row; "&Aceptar" saves it only once
// the month's IMM is saved, header and lines together; the month saved is
// not generated twice. A failure at any write leaves the database as it was.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoInformes.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudRep.h"
#include "informes/FrmDudRps.h"
#include "informes/VentanasInformes.h"
#include "informes/Repes.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "tst_imm_libro.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::GenerarMes;
using apoyo::TextosCuadros;
using apoyo::ValorBase;
using namespace libro;

namespace {

const QString kNoDisponible = QStringLiteral("Esta opción todavía no está disponible en el sistema.");

void Nacional(const QString& cod, const QString& nombre, int fuente, const QString& costo) {
  InsertarFila("TblPrestaciones",
               {{"PreCod", cod}, {"FinId", fuente}, {"PrgId", 0}, {"PreNom", nombre}, {"PreCos", costo}});
}
void Seleccionado(long long id, const QString& cod, int fuente, int activo) {
  InsertarFila("TblPrestacion",
               {{"PreId", id}, {"PreCod", cod}, {"PreNom", cod}, {"FinId", fuente}, {"PrgId", 0}, {"PreAct", activo}});
}
void Salida(long long id, int tipo, int fuente, const QString& fecha) {
  InsertarFila("TblSalidas", {{"SalId", id}, {"SalTip", tipo}, {"FinId", fuente}, {"SalFch", fecha}});
}
void Servicio(long long salida, long long pre, int veces, const QString& costo) {
  InsertarFila("TblRelSalPre", {{"SalId", salida}, {"PreId", pre}, {"RelNro", veces}, {"RelCos", costo}});
}

// Working year 2026 with March's IMM saved and March's services: CONSULTA
// (15.50 each) given 3 times with 4.5 of supplies, CURACION without a unit
// cost (7.25 of supplies), the inactive PARTO (120); what must stay out:
// a document of source P, one of April, one of kind 9 and a service of
// source P.
void Servicios(const QString& costoCuracion = "7.25") {
  QVERIFY(AbrirBaseLocal());
  GestionActual = 2026;
  Gestion(1, 2026);
  InformeImm(1, 3, 1);
  Nacional("P01", "CONSULTA", 1, "15.50");
  Nacional("P02", "CURACION", 1, "0");
  Nacional("P03", "PARTO", 1, "120");
  Nacional("P04", "VACUNA", 2, "9");
  Seleccionado(1, "P01", 1, 1);
  Seleccionado(2, "P02", 1, 1);
  Seleccionado(3, "P03", 1, 0);
  Seleccionado(4, "P04", 2, 1);
  Salida(1, 1, 1, "2026-03-05");
  Salida(2, 3, 1, "2026-03-20");
  Salida(3, 1, 2, "2026-03-06");
  Salida(4, 1, 1, "2026-04-01");
  Salida(5, 9, 1, "2026-03-07");
  Servicio(1, 1, 2, "3.5");
  Servicio(2, 1, 1, "1");
  Servicio(1, 2, 1, costoCuracion);
  Servicio(2, 3, 1, "0");
  Servicio(3, 1, 5, "9");
  Servicio(4, 1, 4, "0");
  Servicio(5, 2, 3, "1");
  Servicio(1, 4, 1, "0");
  CerrarConexion();
}

}  // namespace

class PruebaFrmDudRps : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDudRps> ventana_;

  FrmDudRps* Abrir() { return ventana_ = apoyo::AbrirInforme<FrmDudRps>(QStringLiteral("DudRps")); }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    NivelRestriccion = 6;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    CerrarConexion();
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // March: the services, counts, costs and totals; the save stores the
  // header and its three lines; March is then refused as reported and
  // April is due.
  void generaYGuarda() {
    Servicios();
    FrmDudRps* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("ZUZU > Reporte de Prestaciones Establecidas (REPES)"));
    QVERIFY(!v->CmdGenerar->isEnabled());
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtPre->text(), QString("2"));
    apoyo::Elegir(v->CboMes, "marzo");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    const Grilla& g = *v->VfxRps;
    QCOMPARE(ColumnaGrilla(g, repes::kServicio), (QStringList{"CONSULTA", "CURACION", "PARTO", ""}));
    QCOMPARE(ColumnaGrilla(g, repes::kNumero), (QStringList{"1", "2", "3", ""}));
    QCOMPARE(ColumnaGrilla(g, repes::kVeces), (QStringList{"3", "1", "1", "5"}));
    // Every number as the database gives it (the unit cost as the national
    // list writes it, the product unrounded), but the totals row's cost.
    QCOMPARE(ColumnaGrilla(g, repes::kUnitario), (QStringList{"15.50", "0", "120", ""}));
    QCOMPARE(ColumnaGrilla(g, repes::kTotal), (QStringList{"46.5", "7.25", "120", "173.75"}));
    QCOMPARE(ColumnaGrilla(g, repes::kSuministros), (QStringList{"4.5", "7.25", "0", ""}));
    QCOMPARE(g.ColorFondoCelda(4, 3), ColorVb(0xC07000));
    QCOMPARE(g.ColorTextoCelda(4, 4), colores::Blanco);
    QVERIFY(g.NegritaCelda(4, 6));
    QCOMPARE(v->TxtPre->text(), QString("2/3"));
    QVERIFY(!v->CboMes->isEnabled());
    QVERIFY(v->ChkPre->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    // Column toggle: "Pre" brings the name back at 6670.
    QTest::mouseClick(v->ChkPre, Qt::LeftButton);
    QCOMPARE(g.ColWidth(repes::kServicio), 0);
    QTest::mouseClick(v->ChkPre, Qt::LeftButton);
    QCOMPARE(g.ColWidth(repes::kServicio), 6670);

    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea guardar el (REPES) de marzo?", "El (REPES) de marzo se guardó correctamente."}));
    QCOMPARE(apoyo::FilaBase("SELECT FOPOId, FOPONro, FOPOMes, GesId FROM TblFOPOs"), (QVariantList{1, 3, "marzo", 1}));
    QCOMPARE(ValorBase(
                 "SELECT group_concat(x, ';') FROM (SELECT PreId || ',' || FOPONro || ',' || FOPOCos || ',' || FOPOSum "
                 "AS x FROM TblFOPO WHERE FOPOId = 1 ORDER BY rowid)")
                 .toString(),
             QString("1,3,15.50,4.5;2,1,0,7.25;3,1,120,0"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->TxtPre), colores::Cian);
    QCOMPARE(g.BackColorSel(), colores::Cian);
    QVERIFY(!v->ChkPre->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    // No stage is written.
    QCOMPARE(ContarBase("TblRestriccion"), 1);

    // F5 opens the viewer by its key with the REPES just saved.
    RegistrarVentanasInformes();
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QPointer<FrmDudRep> visor = FrmDudRep::Abierta();
    QVERIFY(visor);
    QCOMPARE(visor->ClaveVentana(), QStringLiteral("DudRepRps"));
    QCOMPARE(visor->VfxCab->TextMatrix(0, 1), QStringLiteral("marzo"));
    QVERIFY(visor->VfxRep->Rows() > 1);
    visor->CmdCancelar->click();
    QTRY_VERIFY(visor.isNull());
    QVERIFY(!CargandoRegistro);
    apoyo::MostrarActiva(v);

    // Not generated twice; April is next.
    respuestas::Aceptar();
    GenerarMes(v, "marzo");
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Este mes ya fue reportado."));
    QCOMPARE(v->CboMes->currentIndex(), -1);
    respuestas::Aceptar();
    apoyo::Elegir(v->CboMes, "mayo");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("El (REPES) que corresponde generar es el (REPES) de abril."));
  }

  // No REPES and no IMM yet, movements from February: February is
  // generated but its save is refused until February's IMM exists.
  void antesDelImm() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2026);
    Suministro(1, 1, "AMOXICILINA");
    Movimiento(1, 1, 0, "2026-02-10", 5);
    CerrarConexion();
    FrmDudRps* v = Abrir();
    respuestas::Aceptar();  // no services
    GenerarMes(v, "febrero");
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"No hay servicios establecidos el mes de febrero."});
    QCOMPARE(v->TxtPre->text(), QString("0"));
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("No se puede guardar el (REPES) sin antes generar el (IMM) de febrero."));
    QCOMPARE(ContarBase("TblFOPOs"), 0);

    // Once the IMM exists: the question for an empty month, and a header
    // without lines.
    QVERIFY(AbrirBaseLocal());
    InformeImm(1, 2, 1);
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(
        TextosCuadros(respuestas::Mostrados()).mid(2),
        (QStringList{"No hay servicios establecidos el mes de febrero.\r¿Desea guardar el (REPES) de todas formas?",
                     "El (REPES) de febrero se guardó correctamente."}));
    QCOMPARE(ContarBase("TblFOPOs"), 1);
    QCOMPARE(ContarBase("TblFOPO"), 0);
  }

  // "&Aceptar" before a generation.
  void sinGenerar() {
    Servicios();
    FrmDudRps* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Seleccione el mes a reportar."));
    apoyo::Elegir(v->CboMes, "marzo");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("No se puede guardar el (REPES) de marzo sin generar esta información."));
  }

  // The month gate, case by case.
  void puerta_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("generar");
    QTest::addColumn<QString>("aviso");
    const QString debido = QStringLiteral("El (REPES) que corresponde generar es el (REPES) de ");
    QTest::newRow("año nuevo vacío") << "vacio" << 3 << false << "No hay movimientos registrados en marzo.";
    QTest::newRow("IMM de marzo y abril: abril") << "imm" << 4 << false << debido + "marzo.";
    QTest::newRow("IMM de marzo y abril: marzo") << "imm" << 3 << true << "";
    QTest::newRow("movimientos desde febrero: marzo")
        << "mov" << 3 << false << "No hay movimientos registrados en marzo.";
    QTest::newRow("movimientos desde febrero: febrero") << "mov" << 2 << true << "";
    QTest::newRow("mayo guardado: mayo") << "mayo" << 5 << false << "Este mes ya fue reportado.";
    QTest::newRow("mayo guardado: abril") << "mayo" << 4 << false << debido + "junio.";
    QTest::newRow("mayo guardado: julio") << "mayo" << 7 << false << debido + "junio.";
    QTest::newRow("mayo guardado: junio") << "mayo" << 6 << true << "";
    QTest::newRow("diciembre guardado") << "diciembre" << 1 << false
                                        << "Ya fueron reportados todos los meses correspondientes a la gestión 2026.";
  }
  void puerta() {
    QFETCH(QString, caso);
    QFETCH(int, mes);
    QFETCH(bool, generar);
    QFETCH(QString, aviso);
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2025);
    Gestion(2, 2026);
    if (caso == "imm") {
      InformeImm(1, 3, 2);
      InformeImm(2, 4, 2);
    } else if (caso == "mov") {
      Movimiento(1, 1, 0, "2025-12-10", 1);
      Movimiento(1, 1, 0, "2026-02-10", 1);
    } else if (caso == "mayo" || caso == "diciembre") {
      InsertarFila("TblFOPOs", {{"FOPOId", 4}, {"FOPONro", caso == "mayo" ? 5 : 12}, {"FOPOMes", "x"}, {"GesId", 2}});
      // A later key of another year does not count.
      InsertarFila("TblFOPOs", {{"FOPOId", 9}, {"FOPONro", 2}, {"FOPOMes", "x"}, {"GesId", 1}});
    }
    const repes::PuertaMesRepes puerta =
        repes::ValidarMesRepes(mes, QLocale(QLocale::Spanish).monthName(mes).toLower());
    CerrarConexion();
    QCOMPARE(puerta.generar, generar);
    QCOMPARE(puerta.aviso, aviso);
    QCOMPARE(puerta.conservarMes, caso == "diciembre");
  }

  // December saved: the warning, and the chosen month stays chosen.
  void anioCompleto() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2026);
    InsertarFila("TblFOPOs", {{"FOPOId", 1}, {"FOPONro", 12}, {"FOPOMes", "diciembre"}, {"GesId", 1}});
    CerrarConexion();
    FrmDudRps* v = Abrir();
    respuestas::Aceptar();
    GenerarMes(v, "enero");
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("Ya fueron reportados todos los meses correspondientes a la gestión 2026."));
    QCOMPARE(v->CboMes->currentText(), QString("enero"));
  }

  // A failure at each write leaves the database as it was.
  void falloEnCadaEscritura_data() {
    QTest::addColumn<QString>("disparador");
    QTest::newRow("cabecera") << "BEFORE INSERT ON TblFOPOs";
    QTest::newRow("líneas") << "BEFORE INSERT ON TblFOPO";
    QTest::newRow("último uso") << "BEFORE UPDATE ON TblAdministrativos";
  }
  void falloEnCadaEscritura() {
    QFETCH(QString, disparador);
    Servicios();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TRIGGER Falla " + disparador + " BEGIN SELECT RAISE(ABORT, 'falla'); END");
    CerrarConexion();
    const QString usoAntes = ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString();
    FrmDudRps* v = Abrir();
    GenerarMes(v, "marzo");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(ContarBase("TblFOPOs"), 0);
    QCOMPARE(ContarBase("TblFOPO"), 0);
    QCOMPARE(ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString(), usoAntes);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
  }

  // A supplies cost of FOPOSum's ten characters is stored as the grid
  // shows it; one that does not fit refuses the save instead of being cut.
  // A cost kept with a decimal comma is summed as the number it is, not
  // cut at the comma.
  void costoSuministrosLargo_data() {
    QTest::addColumn<QString>("costo");
    QTest::addColumn<bool>("cabe");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("diez caracteres") << "12345678.5" << true << "12345678.5";
    QTest::newRow("once caracteres") << "123456789.5" << false << "";
    QTest::newRow("coma decimal") << "7,25" << true << "7.25";
  }
  void costoSuministrosLargo() {
    QFETCH(QString, costo);
    QFETCH(bool, cabe);
    QFETCH(QString, guardado);
    Servicios(costo);
    FrmDudRps* v = Abrir();
    GenerarMes(v, "marzo");
    if (cabe) respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    if (cabe) {
      QCOMPARE(ValorBase("SELECT FOPOSum FROM TblFOPO WHERE PreId = 2").toString(), guardado);
      return;
    }
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("No se puede guardar el (REPES): el costo de suministros del servicio P02 (123456789.5) tiene más "
                     "de 10 caracteres."));
    QCOMPARE(ContarBase("TblFOPOs"), 0);
  }

  // A national unit cost kept with a decimal comma is the cost it reads:
  // 10,50 given 3 times is 31.5; 0,55 is a cost, so the total is not the
  // supplies' cost.
  void costoUnitarioConComa() {
    Servicios();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblPrestaciones SET PreCos = '10,50' WHERE PreCod = 'P01'");
    EjecutarSql("UPDATE TblPrestaciones SET PreCos = '0,55' WHERE PreCod = 'P02'");
    CerrarConexion();
    FrmDudRps* v = Abrir();
    GenerarMes(v, "marzo");
    QCOMPARE(ColumnaGrilla(*v->VfxRps, repes::kTotal), (QStringList{"31.5", "0.55", "120", "152.05"}));
  }

  // A double-click on a service lists its patients (the list is not
  // registered in this test); on the totals row nothing.
  void pacientesServicio() {
    Servicios();
    FrmDudRps* v = Abrir();
    GenerarMes(v, "marzo");
    v->VfxRps->SetRow(3);
    respuestas::Aceptar();
    v->MostrarPacientesPrestacion();
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{kNoDisponible});
    QCOMPARE(ListaReferencia, QString("ListaPacientesPorPrestacionMes"));
    QCOMPARE(IdRegistro, 3LL);
    QCOMPARE(TextosReporte[0], QString("P03"));
    QCOMPARE(TextosReporte[1], QString("PARTO"));
    QCOMPARE(TextosReporte[2], QString("3"));
    v->VfxRps->SetRow(4);
    v->MostrarPacientesPrestacion();
    QCOMPARE(respuestas::Mostrados().size(), 1);
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudRps);
#include "tst_frm_dud_rps.moc"
