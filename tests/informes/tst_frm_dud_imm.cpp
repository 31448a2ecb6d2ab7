// The monthly movement report window as a person uses it: opened by its key
// it is locked; "&Nuevo" offers the months; "&Generar" refuses a month that
// is not due and asks before an empty month, else fills the report; the
// column toggles hide and show their groups; a double-click on a movement
// cell opens the documents list; "&Aceptar" runs its checks in order and
// saves the report with its per-programme reports and the stages it
// advances; F5 then opens the saved report. The December report closes the
// working year only after its backup made both copies, all in one go.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "apoyo/ApoyoInformes.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudImm.h"
#include "informes/FrmDudRep.h"
#include "informes/GeneracionImm.h"
#include "informes/GuardadoImm.h"
#include "informes/VentanasInformes.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Ajustes.h"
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

// Every table's rows of a database file, for comparing copies.
QStringList Contenido(const QString& ruta) {
  QStringList filas;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "comparar");
    db.setDatabaseName(ruta);
    if (!db.open()) return {"no abre"};
    QSqlQuery tablas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", db);
    QStringList nombres;
    while (tablas.next()) nombres << tablas.value(0).toString();
    for (const QString& t : nombres) {
      QSqlQuery q("SELECT * FROM " + t, db);
      while (q.next()) {
        QStringList valores;
        for (int i = 0; i < q.record().count(); ++i) valores << q.value(i).toString();
        filas << t + ":" + valores.join("|");
      }
    }
  }
  QSqlDatabase::removeDatabase("comparar");
  return filas;
}

// November saved in 2025 (working year) for one supply; December moves.
void LibroDiciembre() {
  QVERIFY(AbrirBaseLocal());
  GestionActual = 2025;
  Gestion(1, 2025);
  Suministro(1, 1, "AMOXICILINA");
  Movimiento(1, 1, 0, "2025-11-03", 10);
  Movimiento(1, 1, 0, "2025-12-03", 0, 4);
  InformeImm(1, 11, 1);
  LineaImm(1, 1, {0, 0, 0, 10});
  CerrarConexion();
}

}  // namespace

class PruebaFrmDudImm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmDudImm> ventana_;

  FrmDudImm* Abrir() { return ventana_ = apoyo::AbrirInforme<FrmDudImm>(QStringLiteral("DudImm")); }

  static void Estado(int nivel) {
    QVERIFY(AbrirBaseLocal());
    RegistrarRestriccion(nivel);
    CerrarConexion();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    NivelRestriccion = 9;
    CodigoEstablecimiento = QStringLiteral("30105");
    FinanciamientoS = QStringLiteral("SUS");
    FinanciamientoP = QStringLiteral("PROGRAMAS");
    FinanciamientoV = QStringLiteral("VENTA");
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    FijarLectorEstadoVentana({});
    CerrarConexion();
    NivelRestriccion = 0;
    entorno_.Terminar();
  }

  // Opened by its key: locked, only "&Nuevo" and "&Cancelar" act, and
  // "&Cancelar" closes it with the menu profile applied.
  void abreBloqueado() {
    RegistrarVentanasInformes();
    OpcionActual = QStringLiteral("DudImm");
    ventana_ = qobject_cast<FrmDudImm*>(AbrirVentana(QStringLiteral("DudImm")));
    QVERIFY(ventana_);
    FrmDudImm* v = ventana_;
    QCOMPARE(v->windowTitle(), QString("ZUZU > Informe Mensual de Movimiento (IMM)"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CboMes->isEnabled());
    QCOMPARE(ColorFondo(v->CboMes), colores::SombraBoton);
    QCOMPARE(ColorFondo(v->TxtMed), colores::SombraBoton);
    QVERIFY(!v->CmdGenerar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->ChkSeg->isEnabled());
    QVERIFY(v->VfxPrg->isHidden());
    QVERIFY(v->VfxImp->isHidden());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!ventana_);
    QCOMPARE(principal_.llamadas, QStringList{"Novena"});
  }

  // March generated after February: the counts, the report, the red zero
  // row, the month fixed and "&Aceptar" yellow with the focus; the toggles
  // hide and restore their groups; the title hint names the source.
  void generaMarzo() {
    LibroMarzo();
    FrmDudImm* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->CboMes->count(), 12);
    QCOMPARE(v->CboMes->itemText(0), QString("enero"));
    QCOMPARE(v->CboMes->currentIndex(), -1);
    QCOMPARE(v->VfxImm->Rows(), 1);
    QCOMPARE(v->VfxImm->TextMatrix(0, 18), QString(" AP(+)-P"));
    QVERIFY(!v->CmdNuevo->isEnabled());
    apoyo::Elegir(v->CboMes, "marzo");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->TxtMed->text(), QString("2/4"));
    QCOMPARE(v->TxtIns->text(), QString("3/3"));
    QCOMPARE(v->TxtRea->text(), QString("0/0"));
    QCOMPARE(ColumnaGrilla(*v->VfxImm, imm::kSfmT), (QStringList{"36", "17", "5", "0", "6", "-2"}));
    QCOMPARE(v->VfxImm->ColorFondoCelda(4, 1), colores::Rojo);
    QVERIFY(!v->CboMes->isEnabled());
    QVERIFY(!v->CmdGenerar->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    QVERIFY(!ConexionActiva.isOpen());

    // Toggles.
    QTest::mouseClick(v->ChkSeg, Qt::LeftButton);
    for (int c : {5, 9, 13, 17, 20, 23}) QCOMPARE(v->VfxImm->ColWidth(c), 0);
    QCOMPARE(v->VfxImm->ColWidth(6), 800);
    QTest::mouseClick(v->ChkSeg, Qt::LeftButton);
    for (int c : {5, 9, 13, 17, 20, 23}) QCOMPARE(v->VfxImm->ColWidth(c), 800);
    QTest::mouseClick(v->ChkSum, Qt::LeftButton);
    QCOMPARE(v->VfxImm->ColWidth(2), 0);
    QTest::mouseClick(v->ChkSum, Qt::LeftButton);
    QCOMPARE(v->VfxImm->ColWidth(2), 1700);
    QCOMPARE(v->ChkPro->toolTip(), QString("Mostrar/Ocultar Columnas (Movimientos PROGRAMAS)."));

    // The title hint of column 18, and a data row's hint.
    QWidget* vista = v->VfxImm->viewport();
    auto mover = [&](int fila, int columna) {
      v->VfxImm->ShowCell(fila, columna);
      const QRect celda = v->VfxImm->visualRect(v->VfxImm->model()->index(fila, columna));
      QMouseEvent e(QEvent::MouseMove, celda.center(), vista->mapToGlobal(celda.center()), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(vista, &e);
      return v->VfxImm->toolTip();
    };
    QCOMPARE(mover(2, 1), QString("C2, BENZATINA, TABLETA, 500 MG"));

    // "&Cancelar" discards the generated report without a question.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxImm->Rows(), 0);
    QCOMPARE(v->CboMes->count(), 0);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(ContarBase("TblIMMs"), 1);
  }

  // The hint of a title: "Ajuste Positivo (+) " and the name of source P.
  void ayudaTitulo() {
    FrmDudImm* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QWidget* vista = v->VfxImm->viewport();
    v->VfxImm->ShowCell(0, 18);
    const int x = v->VfxImm->columnViewportPosition(18) + 5;
    QMouseEvent e(QEvent::MouseMove, QPointF(x, 3), vista->mapToGlobal(QPointF(x, 3)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(vista, &e);
    QCOMPARE(v->VfxImm->toolTip(), QString("Ajuste Positivo (+) PROGRAMAS."));
  }

  // A month that is not due: the warning naming the due month; the list
  // yellow, without a choice and focused; "&Generar" still available.
  // No month: the warning alone.
  void mesNoDebido() {
    LibroMarzo();
    FrmDudImm* v = Abrir();
    respuestas::Aceptar();
    GenerarMes(v, "mayo");
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             QStringList{"El (IMM) que corresponde generar es el (IMM) del mes de marzo."});
    QCOMPARE(v->CboMes->currentIndex(), -1);
    QCOMPARE(ColorFondo(v->CboMes), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboMes));
    QVERIFY(v->CmdGenerar->isEnabled());
    QCOMPARE(v->VfxImm->Rows(), 1);
    QVERIFY(!ConexionActiva.isOpen());
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Seleccione el mes a reportar."));
  }

  // A month without movements: No leaves the list refused; Yes generates
  // a report whose movements are all "0" and whose closing balances equal
  // the opening ones.
  void mesVacio() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2026);
    Suministro(1, 1, "AMOXICILINA");
    Movimiento(1, 1, 0, "2026-01-05", 8);
    InformeImm(1, 1, 1);
    LineaImm(1, 1, {0, 0, 0, 8});
    CerrarConexion();
    FrmDudImm* v = Abrir();
    const QString pregunta =
        QStringLiteral("Este mes no tiene movimientos en Kárdex Valorado.\r¿Desea generar el (IMM) de todas formas?");
    respuestas::No();
    GenerarMes(v, "febrero");
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{pregunta});
    QCOMPARE(v->CboMes->currentIndex(), -1);
    QCOMPARE(v->VfxImm->Rows(), 1);
    respuestas::Si();
    apoyo::Elegir(v->CboMes, "febrero");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(v->VfxImm->Rows(), 2);
    QStringList fila;
    for (int c = imm::kSimS; c <= imm::kSdoKar; ++c) fila << v->VfxImm->TextMatrix(1, c);
    QCOMPARE(fila, (QStringList{"8", "0", "0", "8", "0", "0", "0", "0", "0", "0", "0", "0",
                                "0", "0", "0", "0", "0", "0", "8", "0", "0", "8", "8"}));
  }

  // A double-click on a receipts cell of source P opens the documents list
  // (not registered in this test: the registry says so) with the list, the source,
  // no programme and the month; on total consumption, every source; on an
  // opening balance or a zero cell, nothing.
  void documentosCelda() {
    LibroMarzo();
    FrmDudImm* v = Abrir();
    GenerarMes(v, "marzo");
    // BENZATINA (row 2): RM-P 10.
    v->VfxImm->SetRow(2);
    respuestas::Aceptar();
    v->MostrarDocumentosCelda(10);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{kNoDisponible});
    QCOMPARE(ListaReferencia, QString("ListaEntradasPorSuministroMes"));
    QCOMPARE(IdFinanciamiento, 2);
    QCOMPARE(IdPrograma, 0);
    QCOMPARE(MesParametro, 3);
    QCOMPARE(IdRegistro, 2LL);
    QCOMPARE(TextosReporte[0], QString("C2"));
    QCOMPARE(TextosReporte[1], QString("BENZATINA, TABLETA, 500 MG"));
    respuestas::Aceptar();
    v->MostrarDocumentosCelda(16);
    QCOMPARE(ListaReferencia, QString("ListaRecetariosPorSuministroMes"));
    QCOMPARE(IdFinanciamiento, 0);
    ListaReferencia.clear();
    v->MostrarDocumentosCelda(6);   // opening balance
    v->MostrarDocumentosCelda(9);   // RM-S "0"
    v->MostrarDocumentosCelda(26);  // closing total
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QVERIFY(ListaReferencia.isEmpty());
  }

  // The save of March: the question, the ledger difference of ZINC
  // corrected silently, the rows stored (all-zero GASA and the marked
  // per-programme row left out), stage 9 advanced to 10 and 11, the two
  // messages, the saved look; F5 then opens the viewer by its key.
  void guardaMarzo() {
    LibroMarzo();
    Estado(9);
    FrmDudImm* v = Abrir();
    GenerarMes(v, "marzo");
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Desea guardar el (IMM) de marzo?", "El (IMM) de marzo se guardó correctamente.",
                          "Tambien se guardaron los (IMMP) de 2 programas de salud."}));
    QCOMPARE(v->IdImm, 2LL);
    QCOMPARE(apoyo::FilaBase("SELECT IMMId, IMMNro, IMMMes, GesId FROM TblIMMs WHERE IMMId = 2"),
             (QVariantList{2, 3, "marzo", 2}));
    QCOMPARE(ValorBase("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblIMM WHERE IMMId = 2 ORDER BY rowid)")
                 .toString(),
             QString("1,2,8,7,4"));
    // ZINC: the ledger's 0 against -2; the 2 went to SIM-S.
    QCOMPARE(apoyo::FilaBase("SELECT IMMSMS, IMMSMV, IMMANV FROM TblIMM WHERE IMMId = 2 AND SelId = 4"),
             (QVariantList{2, 0, 2}));
    QCOMPARE(v->VfxImm->TextMatrix(6, imm::kSfmT), QString("0"));
    QCOMPARE(apoyo::FilaBase(
                 "SELECT IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMCMP, IMMAPV FROM TblIMM WHERE IMMId = 2 AND SelId = 1"),
             (QVariantList{10, 5, 0, 20, 3, 4}));
    QCOMPARE(
        ValorBase(
            "SELECT group_concat(x) FROM (SELECT IMPId || ':' || PrgId || ':' || IMPNro || ':' || IMPMes || ':' || GesId AS x "
            "FROM TblIMPs WHERE IMPId > 2 ORDER BY IMPId)")
            .toString(),
        QString("3:1:3:marzo:2,4:2:3:marzo:2"));
    QCOMPARE(
        ValorBase(
            "SELECT group_concat(x) FROM (SELECT IMPId || ':' || SelId || ':' || IMPSM || ':' || IMPRM || ':' || IMPCM AS x "
            "FROM TblIMP WHERE IMPId > 2 ORDER BY rowid)")
            .toString(),
        QString("3:1:5:0:3,3:2:2:0:1,4:2:4:10:0"));
    QCOMPARE(
        ValorBase("SELECT group_concat(RstCod) FROM (SELECT RstCod FROM TblRestriccion WHERE RstId > 0 ORDER BY RstId)")
            .toString(),
        QString("9,10,11"));
    QCOMPARE(NivelRestriccion, 11);
    QVERIFY(!ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString().startsWith("2000"));

    // The saved look.
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CboMes), colores::Cian);
    QCOMPARE(ColorFondo(v->TxtMed), colores::Cian);
    QCOMPARE(v->VfxImm->BackColorSel(), colores::Cian);
    QVERIFY(!v->ChkSeg->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);

    // F5: the viewer opens by its key with the report just saved; its
    // "&Cancelar" closes it and gives the key back.
    RegistrarVentanasInformes();
    const QString clave = OpcionActual;
    const int cuadros = respuestas::Mostrados().size();
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QPointer<FrmDudRep> visor = FrmDudRep::Abierta();
    QVERIFY(visor);
    QVERIFY(CargandoRegistro);
    QCOMPARE(respuestas::Mostrados().size(), cuadros);
    QCOMPARE(visor->ClaveVentana(), QStringLiteral("DudRepImm"));
    QCOMPARE(visor->IdReporte, v->IdImm);
    QCOMPARE(visor->VfxCab->TextMatrix(0, 1), v->CboMes->currentText());
    QVERIFY(visor->VfxRep->Rows() > 1);
    visor->CmdCancelar->click();
    QTRY_VERIFY(visor.isNull());
    QVERIFY(!CargandoRegistro);
    QCOMPARE(OpcionActual, clave);
    apoyo::MostrarActiva(v);
    // After "&Nuevo" F5 does nothing; the month saved is no longer due.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    const int antes = respuestas::Mostrados().size();
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QCOMPARE(respuestas::Mostrados().size(), antes);
    respuestas::Aceptar();
    apoyo::Elegir(v->CboMes, "marzo");
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Este mes ya fue reportado."));
  }

  // The first report at stage 5 appends 6; at stage 11 nothing.
  void etapas_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("etapas");
    QTest::newRow("5") << 5 << "5,6";
    QTest::newRow("10") << 10 << "10,11";
    QTest::newRow("11") << 11 << "11";
  }
  void etapas() {
    QFETCH(int, nivel);
    QFETCH(QString, etapas);
    LibroMarzo();
    Estado(nivel);
    FrmDudImm* v = Abrir();
    GenerarMes(v, "marzo");
    respuestas::Si();
    respuestas::Aceptar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(
        ValorBase("SELECT group_concat(RstCod) FROM (SELECT RstCod FROM TblRestriccion WHERE RstId > 0 ORDER BY RstId)")
            .toString(),
        etapas);
  }

  // A query that fails half-way through the generation: the error box, and
  // the grids back to their title rows for a new attempt.
  void falloAlGenerar() {
    LibroMarzo();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("ALTER TABLE TblIMPs RENAME TO TblIMPsAparte");
    CerrarConexion();
    FrmDudImm* v = Abrir();
    respuestas::Aceptar();
    GenerarMes(v, "marzo");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
    QCOMPARE(v->VfxImm->Rows(), 1);
    QCOMPARE(v->VfxPrg->Rows(), 1);
    QCOMPARE(v->VfxImp->Rows(), 1);
    QVERIFY(v->CmdGenerar->isEnabled());
    QVERIFY(!ConexionActiva.isOpen());
  }

  // The refusals of "&Aceptar", each before anything is written: nothing
  // generated; a negative lot anywhere; "No" to the question; the month
  // not ended yet (a working year after the present one).
  void rechazos() {
    LibroMarzo();
    FrmDudImm* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    apoyo::Elegir(v->CboMes, "marzo");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Falta generar la información."));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdGenerar));
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);

    // "No" to the question: "&Aceptar" yellow; asked again next time.
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("¿Desea guardar el (IMM) de marzo?"));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);

    // A negative lot of any supply.
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblMovimiento", {{"MvsId", 1},
                                   {"SelId", 5},
                                   {"FinId", 1},
                                   {"PrgId", 0},
                                   {"MovSal", 1},
                                   {"LotId", 9},
                                   {"MovFch", "2025-06-01"}});
    CerrarConexion();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("¡Hay lotes con saldos negativos!\r\rAntes de guardar el (IMM) debe corregir estos saldos en:\r"
                     "Administración > Acerca del Sistema TALVO o presione (F11)."));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    QCOMPARE(ContarBase("TblIMMs"), 1);
  }

  // A closing total below 0 that agrees with the ledger (the lot goes
  // below 0 at the end of March and is made good in April, so no lot is
  // negative today): refused, "&Cancelar" marked.
  void saldoFinalNegativo() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = 2026;
    Gestion(1, 2026);
    Suministro(1, 1, "AMOXICILINA");
    Movimiento(1, 1, 0, "2026-03-10", 0, 5);
    Movimiento(1, 1, 0, "2026-04-02", 10);
    CerrarConexion();
    FrmDudImm* v = Abrir();
    GenerarMes(v, "marzo");
    QCOMPARE(v->VfxImm->TextMatrix(1, imm::kSfmT), QString("-5"));
    QCOMPARE(v->VfxImm->TextMatrix(1, imm::kSdoKar), QString("-5"));
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(
        TextosCuadros(respuestas::Mostrados()),
        QStringList{"No se puede guardar el (IMM) de marzo con saldos negativos en la columna SFM-T.\r\r"
                    "Para corregir estos saldos ir a:\rAdministración > Acerca del Sistema TALVO o presione (F11)."});
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    QCOMPARE(ContarBase("TblIMMs"), 0);
  }

  void mesSinTerminar() {
    QVERIFY(AbrirBaseLocal());
    GestionActual = QDate::currentDate().year() + 1;
    Gestion(1, GestionActual);
    Suministro(1, 1, "AMOXICILINA");
    Movimiento(1, 1, 0, QStringLiteral("%1-04-05").arg(GestionActual), 3);
    CerrarConexion();
    FrmDudImm* v = Abrir();
    GenerarMes(v, "abril");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto,
             QString("No se puede guardar el (IMM) de abril sin fianlizar el mes, espere a los primeros dias del "
                     "proximo mes."));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QCOMPARE(ContarBase("TblIMMs"), 0);
  }

  // A write that fails half-way (the per-programme lines refused by the
  // database) leaves nothing: no header, no line, no stage.
  void falloDejaTodoIgual() {
    LibroMarzo();
    Estado(9);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TRIGGER Falla BEFORE INSERT ON TblIMP BEGIN SELECT RAISE(ABORT, 'disco'); END");
    CerrarConexion();
    FrmDudImm* v = Abrir();
    GenerarMes(v, "marzo");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(ContarBase("TblIMMs"), 1);
    QCOMPARE(ContarBase("TblIMM"), 5);
    QCOMPARE(ContarBase("TblIMPs"), 2);
    QCOMPARE(ValorBase("SELECT MAX(RstCod) FROM TblRestriccion").toInt(), 9);
    QCOMPARE(NivelRestriccion, 9);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
  }

  // December: every way the closing stops before anything is written.
  void diciembreSinCerrar_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("primera pregunta") << "no1";
    QTest::newRow("tercera pregunta") << "no3";
    QTest::newRow("diálogo cancelado") << "cancelado";
    QTest::newRow("reemplazo rechazado") << "reemplazo";
    QTest::newRow("copia fallida") << "fallida";
    QTest::newRow("código con ruta") << "codigo";
  }
  void diciembreSinCerrar() {
    QFETCH(QString, caso);
    LibroDiciembre();
    Estado(11);
    FrmDudImm* v = Abrir();
    GenerarMes(v, "diciembre");
    const QString elegido = entorno_.Ruta("respaldo.tlv");
    respuestas::Si();  // ¿Desea guardar el (IMM)…?
    if (caso == "no1") {
      respuestas::No();
    } else {
      respuestas::Si();
      respuestas::Si();
      if (caso == "no3") {
        respuestas::No();
      } else {
        respuestas::Si();
        if (caso == "codigo") {
          CodigoEstablecimiento = QStringLiteral("../x");
          respuestas::Aceptar();
        } else if (caso == "cancelado") {
          respuestas::EncolarArchivo(QString());
        } else if (caso == "reemplazo") {
          apoyo::EscribirArchivo(elegido, "antiguo");
          respuestas::EncolarArchivo(elegido);
          respuestas::No();
        } else if (caso == "fallida") {
          // The safety folder cannot be made: a file holds its name.
          apoyo::EscribirArchivo(entorno_.Ruta("Seguridad"), "x");
          respuestas::EncolarArchivo(elegido);
          respuestas::Aceptar();
        }
      }
    }
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Pendientes(), 0);
    if (caso == "fallida") {
      QVERIFY(respuestas::Mostrados().last().texto.contains("La gestión no se cerró."));
    }
    if (caso == "codigo") QVERIFY(respuestas::Mostrados().last().texto.contains("../x"));
    if (caso == "reemplazo") QCOMPARE(apoyo::LeerArchivo(elegido), QByteArray("antiguo"));
    if (caso != "reemplazo") QVERIFY(!QFile::exists(elegido));
    QVERIFY(!v->BackUpGuardado);
    QCOMPARE(ContarBase("TblIMMs"), 1);
    QCOMPARE(ValorBase("SELECT MAX(RstCod) FROM TblRestriccion").toInt(), 11);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QVERIFY(!v->VentanaBloqueada);
  }

  // The full closing: three questions, both backups (the safety folder
  // made when missing) equal to the compacted live database before the
  // save, stage 8 and the report rows; also while the main window is
  // maximised (the shared connection then stays open between units of
  // work, and the compaction still gets the database closed).
  void diciembreCierra_data() {
    QTest::addColumn<int>("estado");
    QTest::newRow("normal") << 0;
    QTest::newRow("maximizada") << 2;
  }
  void diciembreCierra() {
    QFETCH(int, estado);
    FijarLectorEstadoVentana([estado] { return estado; });
    LibroDiciembre();
    Estado(11);
    FrmDudImm* v = Abrir();
    GenerarMes(v, "diciembre");
    const QString elegido = entorno_.Ruta("AntesCerrar.tlv");
    apoyo::EscribirArchivo(elegido, "antiguo");
    respuestas::Si();
    respuestas::Si();
    respuestas::Si();
    respuestas::Si();
    respuestas::EncolarArchivo(elegido);
    respuestas::Si();       // replace the existing file
    respuestas::Aceptar();  // backup saved
    respuestas::Aceptar();  // report saved
    const QStringList antes = Contenido(plataforma::RutaAplicacion("bdTalvoDis.db"));
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const QStringList textos = TextosCuadros(respuestas::Mostrados());
    QCOMPARE(textos.mid(1, 3),
             (QStringList{"¿Desea guardar el (IMM) de diciembre y cerrar la gestión 2025?",
                          "¿Esta totalmente seguro de cerrar la gestión 2025?",
                          "Antes de cerrar la gestión 2025 es necesario que guarde un Back Up del Sistema TALVO.\r"
                          "¿Desea guardar un Back Up del Sistema TALVO?"}));
    QCOMPARE(textos[4],
             QString("Exite un Back Up con el mismo nombre.\r( AntesCerrar.tlv )\r¿Desea remplazar el Back Up "
                     "existente?"));
    QCOMPARE(textos[5], QString("El Back Up antes de cerrar gestión 2025 se guardó correctamente."));
    QCOMPARE(textos[6], QString("El (IMM) de diciembre se guardó correctamente."));
    QVERIFY(v->BackUpGuardado);
    const QString seguridad = plataforma::RutaAplicacion("Seguridad/bdTalvoAntesCerrar2025_ES-30105.tlv");
    QCOMPARE(Contenido(seguridad), antes);
    QCOMPARE(Contenido(elegido), antes);
    QCOMPARE(
        ValorBase("SELECT group_concat(RstCod) FROM (SELECT RstCod FROM TblRestriccion WHERE RstId > 0 ORDER BY RstId)")
            .toString(),
        QString("11,8"));
    QCOMPARE(ContarBase("TblIMMs"), 2);
    QCOMPARE(apoyo::FilaBase("SELECT IMMNro, IMMMes FROM TblIMMs WHERE IMMId = 2"), (QVariantList{12, "diciembre"}));
    QCOMPARE(apoyo::FilaBase("SELECT IMMSMS, IMMCMS FROM TblIMM WHERE IMMId = 2"), (QVariantList{10, 4}));
  }

  // The ledger difference on the grid: 120 against 100 and 45 against 50, the
  // difference that cannot be corrected (decimals), the negative closing.
  void diferenciaKardex() {
    Grilla imm, prg, imp;
    imm::PrepararGrillasImm(imm, prg, imp);
    auto fila = [&](QList<int> sim, const QString& kardex) {
      imm.AddItem();
      const int f = imm.Rows() - 1;
      for (int c = imm::kSimS; c < imm::kSdoKar; ++c) imm.SetTextMatrix(f, c, "0");
      for (int i = 0; i < 3; ++i) imm.SetTextMatrix(f, imm::kSimS + i, QString::number(sim[i]));
      imm.SetTextMatrix(f, imm::kSdoKar, kardex);
    };
    // SFM-T 100 made of S 0, P 40 and V 60 against a ledger of 120.
    fila({0, 40, 60}, "120");
    // SFM-T 50 all in source V against a ledger of 45.
    fila({0, 0, 50}, "45");
    imm::CalcularTotalesImm(*imm.Modelo());
    QCOMPARE(imm.TextMatrix(1, imm::kSfmT), QString("100"));
    QVERIFY(imm::ExisteDiferenciaKardex(*imm.Modelo()));
    imm::CorregirDiferenciaKardex(*imm.Modelo());
    QCOMPARE(imm.TextMatrix(1, imm::kSimP), QString("60"));
    QCOMPARE(imm.TextMatrix(1, imm::kSfmT), QString("120"));
    QCOMPARE(imm.TextMatrix(2, imm::kSimV), QString("45"));
    QCOMPARE(imm.TextMatrix(2, imm::kSimT), QString("45"));
    QCOMPARE(imm.TextMatrix(2, imm::kSfmT), QString("45"));
    QVERIFY(!imm::ExisteDiferenciaKardex(*imm.Modelo()));
    QVERIFY(!imm::ExisteSaldoFinalNegativo(*imm.Modelo()));
    // A ledger balance with decimals stays different.
    imm.SetTextMatrix(2, imm::kSdoKar, "45.5");
    imm::CorregirDiferenciaKardex(*imm.Modelo());
    QVERIFY(imm::ExisteDiferenciaKardex(*imm.Modelo()));
    imm.SetTextMatrix(2, imm::kSfmT, "-1");
    QVERIFY(imm::ExisteSaldoFinalNegativo(*imm.Modelo()));
  }

  // The month-end rule against the computer's date.
  void mesFinalizado_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("gestion");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<bool>("finalizado");
    QTest::newRow("abril en abril") << 4 << 2026 << QDate(2026, 4, 30) << false;
    QTest::newRow("abril el 1 de mayo") << 4 << 2026 << QDate(2026, 5, 1) << true;
    QTest::newRow("noviembre en enero siguiente") << 11 << 2025 << QDate(2026, 1, 2) << true;
    QTest::newRow("gestión futura") << 1 << 2027 << QDate(2026, 12, 31) << false;
  }
  void mesFinalizado() {
    QFETCH(int, mes);
    QFETCH(int, gestion);
    QFETCH(QDate, hoy);
    QFETCH(bool, finalizado);
    QCOMPARE(imm::MesFinalizado(mes, gestion, hoy), finalizado);
  }
};

REGISTRAR_PRUEBA(PruebaFrmDudImm);
#include "tst_frm_dud_imm.moc"
