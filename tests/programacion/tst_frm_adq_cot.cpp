// The quotation request window as a person uses it: opened by its key,
// "&Nuevo", the source, request kind and supply list chosen, "&Generar"; a
// supply opened from the request grid shows its figures, the quantity is
// typed and added; "0" takes a supply out again; "&Aceptar" checks the
// request and saves it; F5 on "&Nuevo" shows the saved request in its report
// window.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "FixtureProgramacion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "programacion/Cotizacion.h"
#include "programacion/FrmAdqCot.h"
#include "programacion/FrmAdqRep.h"
#include "programacion/VentanasProgramacion.h"

namespace respuestas = plataforma::respuestas;
namespace pg = programacion;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;

namespace {

const QString kEnRegistro = QStringLiteral(
    "¡Hay un suministro en proceso de registro de cantidad requerida!\r\rRegistre la cantidad y presiones el "
    "botón agregar o presione (ESCAPE) para cancelarlo.");

QString Foco() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

}  // namespace

class PruebaFrmAdqCot : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdqCot> ventana_;

  FrmAdqCot* Abrir() { return ventana_ = apoyo::AbrirPorClave<FrmAdqCot>(QStringLiteral("AdqCot")); }

  // "&Nuevo", the filters chosen (an empty text leaves a combo unchosen).
  FrmAdqCot* Nuevo(const QString& fuente, const QString& tipo, const QString& lista,
                   const QString& programa = QString()) {
    FrmAdqCot* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    if (!fuente.isEmpty()) apoyo::Elegir(v->CboFin, fuente);
    if (!programa.isEmpty()) apoyo::Elegir(v->CboPrg, programa);
    if (!tipo.isEmpty()) apoyo::Elegir(v->CboTip, tipo);
    if (!lista.isEmpty()) apoyo::Elegir(v->CboSum, lista);
    return v;
  }

  FrmAdqCot* Generado(const QString& fuente = "S", const QString& lista = "Lista (CPT)",
                      const QString& programa = QString()) {
    FrmAdqCot* v = Nuevo(fuente, "Trimestral", lista, programa);
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    // The progress window took the keyboard while it showed.
    apoyo::MostrarActiva(v);
    return v;
  }

  // Opens row `fila` (Enter on the grid, its selection grey).
  static void AbrirFila(FrmAdqCot* v, int fila) {
    v->VfxCot->setFocus();
    v->VfxCot->SetRow(fila);
    QTest::keyClick(v->VfxCot, Qt::Key_Return);
    QVERIFY(v->TxtCan->isEnabled());
  }

  // Opens row `fila` and adds `cantidad`.
  static void Agregar(FrmAdqCot* v, int fila, const QString& cantidad) {
    AbrirFila(v, fila);
    apoyo::Reescribir(v->TxtCan, cantidad);
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
  }

  // The national reference cost of a medicine (M…) or a supply (I…).
  static void Referencia(const QString& codigo, const QString& costo) {
    QVERIFY(AbrirBaseLocal());
    if (codigo.startsWith('M'))
      InsertarFila("TblMedicamentos", {{"MedCod", codigo}, {"MedCos", costo}});
    else
      InsertarFila("TblInsumos", {{"InsCod", codigo}, {"InsCos", costo}});
    CerrarConexion();
  }

  static void Clases() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblClasificaciones", {{"ClaId", 1}, {"ClaTip", 1}, {"ClaNom", "A"}, {"ClaSgs", "ANTIBIOTICOS"}});
    InsertarFila("TblClasificacion", {{"ClaId", 1}, {"SelId", 10}});
    InsertarFila("TblMonitoreos", {{"MonId", 100}, {"MonTip", 1}, {"MonNom", "TRAZADORES"}});
    InsertarFila("TblMonitoreo", {{"MonId", 100}, {"MonCod", "M11"}});
    CerrarConexion();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasProgramacion();
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    NivelMaximoStock = "4.5";
    NivelMinimoStock = "1.5";
    OpcionCosto = 0;
    OpcionDisponible = 0;
    GestionActual = 2024;
    QVERIFY(AbrirBaseLocal());
    fixture_programacion::Preparar();
    // The inactive supply still has a line in a saved order.
    fixture_programacion::LineaCpt(1, 12, 2023, 1);
    CerrarConexion();
  }
  void cleanup() {
    delete ventana_;
    delete FrmAdqRep::Abierta();
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  // Locked as opened; "&Nuevo" takes the number after the highest saved one
  // and fills the filters; the programme combo follows the source by list
  // position; Enter skips a disabled programme; "&Cancelar" resets without a
  // question when nothing is listed, then closes.
  void estadosYFiltros() {
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblCotizaciones", {{"CotId", 7},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"CotTip", "Trimestral"},
                                     {"CotLis", "Lista (CPT)"},
                                     {"CotSol", "1/1"},
                                     {"CotCla", "0"},
                                     {"CotFch", "2024-01-01"}});
    CerrarConexion();
    Clases();
    FrmAdqCot* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Adquisición > Solicitud de Cotización"));
    for (QWidget* w : QList<QWidget*>{v->CboFin, v->CboPrg, v->DtpFch, v->CboTip, v->CboSum, v->CboCla, v->CmdGenerar,
                                      v->CmdAgregar, v->CmdAceptar, v->TxtCan, v->VfxCot})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CboFin), colores::SombraBoton);

    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtNro->text(), QString("8"));
    QCOMPARE(apoyo::Textos(*v->CboTip), (QStringList{"Trimestral", "Emergencia"}));
    QCOMPARE(apoyo::Textos(*v->CboSum), (QStringList{"Lista (CPT)", "Lista Selección"}));
    QCOMPARE(apoyo::Textos(*v->CboCla), (QStringList{"ANTIBIOTICOS", kSeparadorClasificaciones, "TRAZADORES", ""}));
    for (QComboBox* c : {v->CboFin, v->CboPrg, v->CboTip, v->CboSum, v->CboCla}) QCOMPARE(c->currentIndex(), -1);
    QCOMPARE(v->DtpFch->date(), QDate::currentDate());
    QVERIFY(v->CmdGenerar->isEnabled() && v->CmdAceptar->isEnabled() && !v->CmdNuevo->isEnabled());
    QVERIFY(!v->VentanaBloqueada);

    // The programme combo before a source: refused, back to the source.
    respuestas::Aceptar();
    v->CboPrg->setFocus();
    QCOMPARE(apoyo::Textos(), (QStringList{"Seleccionar la fuente de reposición."}));
    QCOMPARE(Foco(), QString("CboFin"));

    apoyo::Elegir(v->CboFin, "P");
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(ColorFondo(v->CboPrg), colores::Blanco);
    apoyo::Elegir(v->CboPrg, "P5");
    apoyo::Elegir(v->CboFin, "S");
    QVERIFY(!v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentText(), QString());
    QCOMPARE(ColorFondo(v->CboPrg), colores::SombraBoton);
    apoyo::Elegir(v->CboFin, "P");
    QVERIFY(v->CboPrg->isEnabled());
    QCOMPARE(v->CboPrg->currentText(), QString());
    apoyo::Elegir(v->CboFin, "V");
    v->CboFin->setFocus();
    QTest::keyClick(v->CboFin, Qt::Key_Return);
    QCOMPARE(Foco(), QString("CboTip"));

    // A date after today goes back to today.
    respuestas::Aceptar();
    v->DtpFch->setDate(QDate::currentDate().addDays(2));
    QCOMPARE(v->DtpFch->date(), QDate::currentDate());

    // Nothing listed: reset without a question, then close.
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(apoyo::Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->CboFin->count(), 0);
    QVERIFY(!v->CboFin->isEnabled() && v->CmdNuevo->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(!principal_.llamadas.isEmpty());
  }

  // The four checks of "&Generar", in order.
  void generarRevisa() {
    FrmAdqCot* v = Nuevo("", "", "");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(Foco(), QString("CboFin"));
    apoyo::Elegir(v->CboFin, "P");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(Foco(), QString("CboPrg"));
    QCOMPARE(ColorFondo(v->CboPrg), colores::Amarillo);
    apoyo::Elegir(v->CboFin, "S");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    apoyo::Elegir(v->CboTip, "Emergencia");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    QCOMPARE(Foco(), QString("CboSum"));
    QCOMPARE(apoyo::Textos(),
             (QStringList{"Seleccionar la fuente de reposición.", "Seleccionar el programa de salud.",
                          "Seleccionar el tipo de solicitud.", "Seleccionar la lista de suministros."}));
    QVERIFY(v->CmdGenerar->isEnabled());
    QCOMPARE(v->VfxCot->Rows(), 1);
  }

  // Each list as the grid shows it: S and V the same CPT list, the
  // inactive supply included and sorted by kind; P the programme's orders
  // only; the selection the active supplies; a class narrows it.
  void listas_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("cpt S") << "S"
                           << "Lista (CPT)"
                           << "" << QStringList{"10", "11", "12"};
    QTest::newRow("cpt V") << "V"
                           << "Lista (CPT)"
                           << "" << QStringList{"10", "11", "12"};
    QTest::newRow("cpt P") << "P"
                           << "Lista (CPT)"
                           << "" << QStringList{"10"};
    QTest::newRow("seleccion") << "V"
                               << "Lista Selección"
                               << "" << QStringList{"10", "11"};
    QTest::newRow("clasificacion") << "S"
                                   << "Lista (CPT)"
                                   << "ANTIBIOTICOS" << QStringList{"10"};
    QTest::newRow("monitoreo") << "S"
                               << "Lista Selección"
                               << "TRAZADORES" << QStringList{"11"};
    QTest::newRow("vacia") << "S"
                           << "Lista (CPT)"
                           << "" << QStringList{"10", "11", "12"};
  }
  void listas() {
    QFETCH(QString, fuente);
    QFETCH(QString, lista);
    QFETCH(QString, clase);
    QFETCH(QStringList, ids);
    Clases();
    FrmAdqCot* v = Nuevo(fuente, "Trimestral", lista, fuente == "P" ? "P5" : "");
    if (!clase.isEmpty()) {
      apoyo::Elegir(v->CboCla, clase);
    } else if (QString(QTest::currentDataTag()) == "vacia") {
      // A class chosen, then the empty entry: no class at all.
      apoyo::Elegir(v->CboCla, "ANTIBIOTICOS");
      apoyo::Elegir(v->CboCla, "");
    }
    QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
    apoyo::MostrarActiva(v);
    QCOMPARE(ColumnaGrilla(*v->VfxCot, 0), ids);
    QCOMPARE(v->TxtSol->text(), QString("0/%1").arg(ids.size()));
    QVERIFY(v->TxtTot->text().isEmpty());
    QVERIFY(!v->CboFin->isEnabled() && !v->CmdGenerar->isEnabled() && !v->CmdNuevo->isEnabled());
    QVERIFY(v->VfxCot->isEnabled() && v->CmdAceptar->isEnabled());
    QCOMPARE(v->VfxCot->Row(), 1);
    QCOMPARE(Foco(), QString("VfxCot"));
  }

  // No saved order: the message, an empty grid, "0/0", and "&Aceptar"
  // refuses with the button yellow.
  void sinCpt() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("DELETE FROM TblCPT");
    CerrarConexion();
    respuestas::Aceptar();
    FrmAdqCot* v = Generado();
    QCOMPARE(apoyo::Textos(), (QStringList{"No hay suministros registrados en algún (CPT)."}));
    QCOMPARE(v->TxtSol->text(), QString("0/0"));
    QVERIFY(!v->CmdGenerar->isEnabled() && !v->CboFin->isEnabled());
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("No hay suministros registrados."));
    QCOMPARE(Foco(), QString("CmdAceptar"));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
  }

  // The figures of a supply as the boxes and the data grid show them:
  // source S from the CPT (four quarters, the third of 2024 missing), source
  // P from the programme's orders; the MED coloured against the limits; the
  // unit cost from the lots without a reference cost; the indicators when
  // the user's options ask for them.
  void figuras() {
    FrmAdqCot* v = Generado();
    AbrirFila(v, 1);
    QCOMPARE(v->TxtMax->text(), QString("4.5"));
    QCOMPARE(v->TxtSfu->text(), QString("30"));
    QCOMPARE(v->TxtSge->text(), QString("30"));
    QVERIFY(v->TxtRef->text().isEmpty());
    QCOMPARE(v->TxtPro->text(), QString("1.50"));
    QCOMPARE(v->TxtUni->text(), QString("1.50"));
    QVERIFY(!v->TxtPro->isEnabled() && !v->TxtSge->isEnabled());
    QCOMPARE(v->VfxDat->Rows(), 10);
    QCOMPARE(v->VfxDat->TextMatrix(0, 2), QString(" Meses de Existencia Disponible (MED)"));
    QCOMPARE(ColumnaGrilla(*v->VfxDat, 0),
             (QStringList{"(CPT) 4 Trimestre de la gestión 2024", "(CPT) 2 Trimestre de la gestión 2024",
                          "(CPT) 1 Trimestre de la gestión 2024", "(CPT) 4 Trimestre de la gestión 2023",
                          "Consumo histórico 6 Meses atrás:", "Consumo histórico 12 Meses atrás:",
                          "Consumo histórico 18 Meses atrás:", "-", "-"}));
    // The newest order's CPM (as saved: 0 in the fixture), the 6 months of
    // S 2024 Q4 and Q2 (1141..1143, 1121..1123 → 6792 / 6 = 1132).
    QCOMPARE(apoyo::FilaGrilla(*v->VfxDat, 5).mid(1), (QStringList{"1132", "0.0", "5064"}));
    QCOMPARE(v->VfxDat->ColorFondoCelda(5, 2), ColorVb(0xC0FF));
    QCOMPARE(apoyo::FilaGrilla(*v->VfxDat, 9), (QStringList{"-", "-", "-", "-"}));
    QCOMPARE(v->VfxDat->ColorFondoCelda(9, 2), ColorVb(0));
    QCOMPARE(Foco(), QString("TxtCan"));
    QCOMPARE(v->VfxCot->BackColorSel(), colores::Amarillo);
    QVERIFY(!v->CmdGenerar->isEnabled());

    // Source P: the programme's orders (5141..5143, 5121..5123); with a
    // reference cost, the unit cost is the reference; the indicators when
    // the options ask for them (the lots' 1.50 is 50 % above 1.00: red).
    delete ventana_;
    Referencia("M10", "1.00");
    OpcionCosto = 1;
    OpcionDisponible = 1;
    FrmAdqCot* p = Generado("P", "Lista (CPT)", "P5");
    AbrirFila(p, 1);
    QCOMPARE(p->VfxDat->TextMatrix(5, 1), QString("5132"));
    QCOMPARE(p->TxtSfu->text(), QString("0"));
    QCOMPARE(p->VfxDat->TextMatrix(5, 2), QString("0.0"));
    QCOMPARE(p->TxtUni->text(), QString("1.00"));
    QVERIFY(p->TxtPro->isEnabled() && p->TxtSge->isEnabled());
    QCOMPARE(ColorFondo(p->TxtPro), ColorVb(0xFF));
  }

  // The quantity typed and added, re-opened, refused empty, abandoned, and
  // taken out again with "0".
  void entrada() {
    Referencia("M10", "2.50");
    FrmAdqCot* v = Generado();
    AbrirFila(v, 1);
    QCOMPARE(v->TxtUni->text(), QString("2.50"));
    // Letters, signs and the point never enter; at most 7 digits.
    apoyo::Teclear(v->TxtCan, "1a0-0.");
    QCOMPARE(v->TxtCan->text(), QString("100"));
    QCOMPARE(v->TxtTtl->text(), QString("250.00"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(apoyo::FilaGrilla(*v->VfxCot, 1).mid(5), (QStringList{"100", "2.5", "250"}));
    QCOMPARE(v->VfxCot->ColorFondoCelda(1, 1), ColorVb(0xC07000));
    QCOMPARE(v->TxtSol->text(), QString("1/3"));
    QCOMPARE(v->TxtTot->text(), QString("250.00"));
    QCOMPARE(v->VfxCot->Row(), 2);
    QCOMPARE(Foco(), QString("VfxCot"));
    QVERIFY(!v->TxtCan->isEnabled() && !v->CmdAgregar->isEnabled() && !v->VfxDat->isEnabled());
    QCOMPARE(v->VfxDat->Rows(), 0);

    // Re-opened: its quantity and total at this supply's cost.
    AbrirFila(v, 1);
    QCOMPARE(v->TxtCan->text(), QString("100"));
    QCOMPARE(v->TxtTtl->text(), QString("250.00"));
    apoyo::Teclear(v->TxtCan, "12345678");
    QCOMPARE(v->TxtCan->text().size(), pg::kLargoCantidad);
    // Empty: refused, the entry stays open.
    v->TxtCan->clear();
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{"Registrar la cantidad."}));
    QVERIFY(v->TxtCan->isEnabled());
    QCOMPARE(Foco(), QString("TxtCan"));
    QCOMPARE(v->VfxCot->TextMatrix(1, 5), QString("100"));

    // "0" takes the row out: no mark, the count and total go down.
    Agregar(v, 2, "7");
    QCOMPARE(v->TxtSol->text(), QString("2/3"));
    Agregar(v, 1, "0");
    QCOMPARE(apoyo::FilaGrilla(*v->VfxCot, 1).mid(5), (QStringList{"", "", ""}));
    QCOMPARE(v->VfxCot->ColorFondoCelda(1, 1), ColorVb(0));
    QCOMPARE(v->TxtSol->text(), QString("1/3"));
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    // On the last row the row stays; over 999 the total has separators.
    Referencia("I12", "2.50");
    Agregar(v, 2, "0");
    Agregar(v, 3, "500");
    QCOMPARE(v->VfxCot->Row(), 3);
    QCOMPARE(v->TxtTot->text(), QString("1,250.00"));

    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmAdqCot"), cortados)));
  }

  // Escape, the arrows, the grid taking the focus back and Escape on the
  // data grid or the add button abandon an entry; the row keeps its
  // quantity.
  void abandonar_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tecla");
    QTest::newRow("escape") << "TxtCan" << int(Qt::Key_Escape);
    QTest::newRow("abajo") << "TxtCan" << int(Qt::Key_Down);
    QTest::newRow("arriba") << "TxtCan" << int(Qt::Key_Up);
    QTest::newRow("grilla") << "VfxCot" << 0;
    QTest::newRow("escape datos") << "VfxDat" << int(Qt::Key_Escape);
    QTest::newRow("escape agregar") << "CmdAgregar" << int(Qt::Key_Escape);
  }
  void abandonar() {
    QFETCH(QString, control);
    QFETCH(int, tecla);
    FrmAdqCot* v = Generado();
    Agregar(v, 1, "9");
    AbrirFila(v, 1);
    apoyo::Reescribir(v->TxtCan, "55");
    QWidget* w = v->findChild<QWidget*>(control);
    QVERIFY(w);
    if (tecla == 0) {
      // A click on the request grid brings the focus back to it.
      QTest::mouseClick(v->VfxCot->viewport(), Qt::LeftButton, {},
                        v->VfxCot->visualRect(v->VfxCot->model()->index(2, 2)).center());
    } else {
      w->setFocus();
      QTest::keyClick(w, Qt::Key(tecla));
    }
    QVERIFY(!v->TxtCan->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled());
    QVERIFY(v->TxtCan->text().isEmpty() && v->TxtSfu->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtSfu), colores::SombraBoton);
    QCOMPARE(v->VfxDat->Rows(), 0);
    QCOMPARE(v->VfxCot->BackColorSel(), colores::GrisClaro);
    QCOMPARE(v->VfxCot->TextMatrix(1, 5), QString("9"));
    QCOMPARE(Foco(), QString("VfxCot"));
  }

  // F5 exports either grid (the data grid even emptied by an abandoned
  // entry, moving no focus); F2 goes between the quantity and the data grid.
  void teclasGrillas() {
    FrmAdqCot* v = Generado();
    v->VfxCot->setFocus();
    respuestas::No();
    QTest::keyClick(v->VfxCot, Qt::Key_F5);
    QVERIFY(apoyo::Textos().last().startsWith("Esta grilla contiene (3) registros."));
    AbrirFila(v, 1);
    QTest::keyClick(v->TxtCan, Qt::Key_F2);
    QCOMPARE(Foco(), QString("VfxDat"));
    QTest::keyClick(v->VfxDat, Qt::Key_F2);
    QCOMPARE(Foco(), QString("TxtCan"));
    QTest::keyClick(v->TxtCan, Qt::Key_Escape);
    QVERIFY(v->VfxDat->isEnabled());
    v->VfxDat->setFocus();
    respuestas::No();
    QTest::keyClick(v->VfxDat, Qt::Key_F5);
    QVERIFY(apoyo::Textos().last().startsWith("Esta grilla contiene (0) registros."));
    QCOMPARE(Foco(), QString("VfxDat"));
  }

  // Delete asks: No keeps the row, Yes removes it and recounts.
  void quitar() {
    FrmAdqCot* v = Generado();
    Agregar(v, 1, "7");
    v->VfxCot->setFocus();
    v->VfxCot->SetRow(1);
    respuestas::No();
    QTest::keyClick(v->VfxCot, Qt::Key_Delete);
    QCOMPARE(apoyo::Textos().last(), QString("¿Desea eliminar (AMOXICILINA) de la grilla?"));
    QCOMPARE(v->VfxCot->Rows(), 4);
    v->VfxCot->SetRow(1);
    respuestas::Si();
    QTest::keyClick(v->VfxCot, Qt::Key_Delete);
    QCOMPARE(ColumnaGrilla(*v->VfxCot, 0), (QStringList{"11", "12"}));
    QCOMPARE(v->TxtSol->text(), QString("0/2"));
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    // The only requested supply gone: nothing to save.
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("No hay suministros solicitados."));
    QCOMPARE(Foco(), QString("VfxCot"));
  }

  // The checks of "&Aceptar", in order, each with its text and focus; none
  // writes anything.
  void aceptarRevisa_data() {
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("paso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("fuente") << ""
                            << ""
                            << ""
                            << ""
                            << "Seleccionar la fuente de reposición."
                            << "CboFin";
    QTest::newRow("programa") << "P"
                              << ""
                              << ""
                              << ""
                              << "Seleccionar el programa de salud."
                              << "CboPrg";
    QTest::newRow("tipo") << "S"
                          << ""
                          << ""
                          << ""
                          << "Seleccione el tipo de solicitud."
                          << "CboTip";
    QTest::newRow("lista") << "S"
                           << "Trimestral"
                           << ""
                           << ""
                           << "Seleccionar la lista de suministros."
                           << "CboSum";
    QTest::newRow("sin generar") << "S"
                                 << "Trimestral"
                                 << "Lista (CPT)"
                                 << ""
                                 << "Falta generar información para la solicitud."
                                 << "CmdGenerar";
    QTest::newRow("en registro") << "S"
                                 << "Trimestral"
                                 << "Lista (CPT)"
                                 << "abrir" << kEnRegistro << "TxtCan";
    QTest::newRow("sin solicitados") << "S"
                                     << "Trimestral"
                                     << "Lista (CPT)"
                                     << "generar"
                                     << "No hay suministros solicitados."
                                     << "VfxCot";
    QTest::newRow("otra clave") << "S"
                                << "Trimestral"
                                << "Lista (CPT)"
                                << "clave"
                                << "Error de sistema, por favor cancele la ventana y vuelva a intentarlo."
                                << "CmdAceptar";
  }
  void aceptarRevisa() {
    QFETCH(QString, fuente);
    QFETCH(QString, tipo);
    QFETCH(QString, lista);
    QFETCH(QString, paso);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    FrmAdqCot* v = Nuevo(fuente, tipo, lista);
    if (!paso.isEmpty()) {
      QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
      apoyo::MostrarActiva(v);
    }
    if (paso == "abrir") AbrirFila(v, 1);
    if (paso == "clave") {
      Agregar(v, 1, "5");
      v->OpcionVentana = "ProCon";
    }
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos(), (QStringList{mensaje}));
    QCOMPARE(Foco(), foco);
    if (foco.startsWith("Cbo")) {
      auto* combo = v->findChild<QComboBox*>(foco);
      QCOMPARE(ColorFondo(combo), colores::Amarillo);
    }
    QCOMPARE(ContarBase("TblCotizaciones"), 0);
    QVERIFY(!v->VentanaBloqueada);
  }

  // No writes nothing; Yes saves the header (the day of the save, PrgId of
  // source P) and the requested lines in grid order, and shows the saved
  // look; F5 hands the picker's date to the report; then one "&Cancelar"
  // closes.
  void guardar() {
    QVERIFY(AbrirBaseLocal());
    fixture_programacion::Suministro(13, "M13", "BENZATINA");
    fixture_programacion::LineaCpp(1, 13, 2023, 1);
    fixture_programacion::LineaCpp(1, 11, 2023, 1);
    CerrarConexion();
    for (const char* codigo : {"M10", "M11", "M13"}) Referencia(codigo, "1.25");
    FrmAdqCot* v = Generado("P", "Lista (CPT)", "P5");
    QCOMPARE(ColumnaGrilla(*v->VfxCot, 0), (QStringList{"10", "13", "11"}));
    Agregar(v, 3, "40");
    Agregar(v, 1, "8");
    v->DtpFch->setDate(QDate::currentDate().addDays(-3));
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("¿Desea guardar los registros de la solicitud de cotización Nº: 1?"));
    QCOMPARE(ContarBase("TblCotizaciones"), 0);
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);
    QVERIFY(v->CmdAceptar->isEnabled());

    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(),
             QString("Los registros de la solicitud de cotización Nº: 1 se guardaron correctamente."));
    QCOMPARE(apoyo::FilaBase("SELECT CotId, FinId, PrgId, CotTip, CotLis, CotSol, CotCla, CotFch FROM TblCotizaciones"),
             (QVariantList{1, 2, fixture_programacion::kPrograma, "Trimestral", "Lista (CPT)", "2/3", "0",
                           QDate::currentDate().toString("yyyy-MM-dd")}));
    QCOMPARE(apoyo::ValorBase("SELECT group_concat(SelId || ':' || CotCan || ':' || CotCos) FROM "
                              "(SELECT * FROM TblCotizacion ORDER BY rowid)")
                 .toString(),
             QString("10:8:1.25,11:40:1.25"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CboFin), colores::Cian);
    QCOMPARE(v->VfxCot->BackColorSel(), colores::Cian);
    QVERIFY(!v->VfxCot->isEnabled() && !v->CmdAceptar->isEnabled() && v->CmdNuevo->isEnabled());
    QCOMPARE(Foco(), QString("CmdNuevo"));

    // F5 hands the picker's date over; the report's "&Cancelar" closes it.
    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    FrmAdqRep* r = FrmAdqRep::Abierta();
    QVERIFY(r);
    QCOMPARE(r->IdCotizacion(), 1LL);
    QCOMPARE(r->VfxCab->TextMatrix(2, 1), QDate::currentDate().addDays(-3).toString("dd/MM/yyyy"));
    QCOMPARE(r->VfxRep->Rows(), 3);
    QTest::mouseClick(r->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(!FrmAdqRep::Abierta());

    // "&Nuevo" again takes the next number; a saved request closes on one
    // "&Cancelar".
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtNro->text(), QString("2"));
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(principal_.llamadas.isEmpty());
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(!principal_.llamadas.isEmpty());
  }

  // A failed save (the number taken meanwhile by another request) writes
  // nothing, says so and keeps the request open for another try.
  void guardarFalla() {
    FrmAdqCot* v = Generado();
    Agregar(v, 1, "5");
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblCotizaciones", {{"CotId", 1}, {"FinId", 3}});
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("No se guardó la solicitud de cotización Nº: 1."));
    QCOMPARE(apoyo::ValorBase("SELECT FinId FROM TblCotizaciones").toInt(), 3);
    QCOMPARE(ContarBase("TblCotizacion"), 0);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->VfxCot->TextMatrix(1, 5), QString("5"));
  }

  // A balance that cannot be worked out (no working year) is told, and no
  // entry opens.
  void saldoImposible() {
    FrmAdqCot* v = Generado();
    GestionActual = 0;
    respuestas::Aceptar();
    v->VfxCot->setFocus();
    QTest::keyClick(v->VfxCot, Qt::Key_Return);
    QCOMPARE(apoyo::Textos(), (QStringList{"No se pudo obtener el saldo del suministro en la fuente de reposición."}));
    QVERIFY(!v->TxtCan->isEnabled());
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(v->VfxDat->Rows(), 0);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdqCot);
#include "tst_frm_adq_cot.moc"
