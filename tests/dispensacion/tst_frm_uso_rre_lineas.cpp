// The R/R window's services or diagnoses and supply lines as a person uses
// them: services handed back by the list (refused twice, marked new or
// repeated, their number of attentions picked over the "Nro." cell,
// deleted), the related supplies a service brings while "Sum/Rel" is ticked
// (unselected codes dropped, the choice remembered for the user); a supply
// chosen with its balance and its lots earliest expiry first, lines added
// lot by lot, corrected with their own quantity given back, removed; a
// supply without stock registered without dispensing; every check of the
// add button; the sale price of source V; the kit's own balance at a kit.
//
// The pick lists are stood in for by their hand-backs (CargarPrestacion,
// CargarSuministro), called as the lists call them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "ApoyoReceta.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/ModeloGrilla.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using apoyo::FilaGrilla;
using apoyo::Reescribir;
using apoyo::ValorBase;
using namespace receta_prueba;

namespace {

const QString kParacetamolTexto = "PARACETAMOL, TABLETA, 500 MG";
const QString kAmoxicilinaTexto = "AMOXICILINA, CAPSULA, 500 MG";
const QString kJeringaTexto = "JERINGA, UNIDAD, 5 ML";
const QString kMarcada = QString(ModeloGrilla::kCasillaMarcada);
const QString kVacia = QString(ModeloGrilla::kCasillaVacia);

using apoyo::Textos;

}  // namespace

class PruebaFrmUsoRreLineas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoRre> ventana_;

  // The control that holds the window's focus (the window may not be the
  // active one after the kit chooser closed).
  QString Foco() const {
    return ventana_ && ventana_->focusWidget() ? ventana_->focusWidget()->objectName() : QString();
  }

  // The window of the key with a blank R/R: the programme TB for source P,
  // the kit ALTO for the kit keys.
  FrmUsoRre* Receta(const QString& clave) {
    ventana_ = apoyo::AbrirPorClave<FrmUsoRre>(clave);
    if (!ventana_) return nullptr;
    if (ventana_->Modo().programa) respuestasMenu::Elegir("MnuPrgP01");
    if (ventana_->Modo().botiquin) apoyo::RegistrarSelectorBotiquin(kBotiquinAlto, "BOTIQUIN ALTO");
    ventana_->CmdNuevo->click();
    return ventana_;
  }

  static void Paracetamol(FrmUsoRre* v) {
    OpcionActual = v->OpcionVentana;
    v->CargarSuministro(kParacetamol, "M001", kParacetamolTexto, "10.00");
  }

  // The line as typed, then the add button; `menor` answers Yes to the
  // question of a quantity below the prescribed one.
  static void Linea(FrmUsoRre* v, const QString& recetado, const QString& dispensado, bool menor = false) {
    Reescribir(v->TxtRec, recetado);
    Reescribir(v->TxtDis, dispensado);
    if (menor) respuestas::Si();
    v->CmdAgregar->click();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    OpcionesEstablecimiento.fill(0);
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // Services handed back: the row with its marks, number and national
  // number; a second time refused; R and N on the grid; Delete after the
  // question.
  void servicios() {
    FrmUsoRre* v = Receta("UsoRrs");
    QVERIFY(v);
    v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    QCOMPARE(FilaGrilla(*v->VfxDia, 1), (QStringList{"21", "P01", "CONSULTA", kMarcada, kVacia, "1", "7"}));
    QCOMPARE(v->TxtDia->text(), QString("1"));
    QCOMPARE(v->IdPrestacionElegida, kConsulta);

    respuestas::Aceptar();
    v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    QCOMPARE(Textos(), QStringList{"Este diagnóstico ya fue registrado."});
    QCOMPARE(ColorFondo(v->CmdDiagnostico), colores::Amarillo);
    QCOMPARE(v->VfxDia->Rows(), 2);
    respuestas::Limpiar();

    v->CargarPrestacion(kCuracion, "P02", "CURACION");
    QCOMPARE(v->TxtDia->text(), QString("2"));
    // The hint over a row is its name.
    const QRect codigo = v->VfxDia->visualRect(v->VfxDia->model()->index(2, 1));
    QMouseEvent movimiento(QEvent::MouseMove, codigo.center(), v->VfxDia->viewport()->mapToGlobal(codigo.center()),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->VfxDia->viewport(), &movimiento);
    QCOMPARE(v->VfxDia->toolTip(), QString("CURACION"));
    QCOMPARE(v->VfxDia->TextMatrix(2, 6), QString("0"));
    v->VfxDia->setFocus();
    v->VfxDia->SetRow(2);
    QTest::keyClick(v->VfxDia, Qt::Key_R);
    QCOMPARE(v->VfxDia->TextMatrix(2, 3), kVacia);
    QCOMPARE(v->VfxDia->TextMatrix(2, 4), kMarcada);
    QCOMPARE(v->VfxDia->TextMatrix(1, 3), kMarcada);
    v->VfxDia->SetRow(1);
    QTest::keyClick(v->VfxDia, Qt::Key_R);
    QTest::keyClick(v->VfxDia, Qt::Key_N);
    QCOMPARE(v->VfxDia->TextMatrix(1, 3), kMarcada);
    QCOMPARE(v->VfxDia->TextMatrix(1, 4), kVacia);

    respuestas::No();
    QTest::keyClick(v->VfxDia, Qt::Key_Delete);
    QCOMPARE(Textos(), QStringList{"¿Desea eliminar el diagnóstico (CONSULTA)?"});
    QCOMPARE(v->VfxDia->Rows(), 3);
    respuestas::Limpiar();
    respuestas::Si();
    v->VfxDia->SetRow(1);
    QTest::keyClick(v->VfxDia, Qt::Key_Delete);
    QCOMPARE(v->VfxDia->Rows(), 2);
    QCOMPARE(v->VfxDia->TextMatrix(1, 1), QString("P02"));
    QCOMPARE(v->TxtDia->text(), QString("1"));
    QCOMPARE(Foco(), QString("VfxDia"));
    respuestas::Limpiar();
    respuestas::Si();
    QTest::keyClick(v->VfxDia, Qt::Key_Delete);
    QCOMPARE(v->VfxDia->Rows(), 1);
    QCOMPARE(Foco(), QString("CmdDiagnostico"));
    // The marks keys on an empty grid touch nothing.
    QTest::keyClick(v->CmdDiagnostico, Qt::Key_N);
    QCOMPARE(v->VfxDia->TextMatrix(0, 3).trimmed(), QString("N"));
  }

  // The button opens the services list at S and at P when the programme
  // has a selected service of its own, else the diagnoses list, with the
  // source and programme handed over; the list's row comes back.
  void listaPorClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programaId");
    QTest::newRow("S") << "UsoRrs"
                       << ""
                       << "FrmOtrLisPre" << 1 << 0;
    QTest::newRow("P con servicios") << "DisDesRrp"
                                     << "MnuPrgP02"
                                     << "FrmOtrLisPre" << 2 << kProgramaTB;
    QTest::newRow("P sin servicios") << "UsoRrp"
                                     << "MnuPrgP01"
                                     << "FrmOtrLisDia" << 2 << kProgramaMAT;
    QTest::newRow("V") << "UsoRrv"
                       << ""
                       << "FrmOtrLisDia" << 3 << 0;
  }
  void listaPorClave() {
    QFETCH(QString, clave);
    QFETCH(QString, programa);
    QFETCH(QString, lista);
    QFETCH(int, fuente);
    QFETCH(int, programaId);
    FrmUsoRre* v = ventana_ = apoyo::AbrirPorClave<FrmUsoRre>(clave);
    if (!programa.isEmpty()) respuestasMenu::Elegir(programa);
    if (v->Modo().botiquin) apoyo::RegistrarSelectorBotiquin(kBotiquinAlto, "BOTIQUIN ALTO");
    v->CmdNuevo->click();
    QString abierta;
    QTimer::singleShot(0, this, [&abierta] {
      for (const QString& nombre : {QString("FrmOtrLisPre"), QString("FrmOtrLisDia")}) {
        FrmOtrLis* l = FrmOtrLis::Cargada(nombre);
        if (!l) continue;
        abierta = nombre;
        l->VfxLis->setFocus();
        QApplication::processEvents();
        l->VfxLis->SetRow(1);
        l->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
        l->CmdAceptar->click();
      }
    });
    OpcionActual = "Mdi";
    v->CmdDiagnostico->click();
    QCOMPARE(abierta, lista);
    QCOMPARE(IdFinanciamiento, fuente);
    QCOMPARE(IdPrograma, programaId);
    QCOMPARE(OpcionActual, clave);
    // The list handed its first row back.
    QCOMPARE(v->VfxDia->Rows(), 2);
    QCOMPARE(v->VfxDia->TextMatrix(1, 2), QString(lista == "FrmOtrLisDia" ? (fuente == 3 ? "COLERA" : "PARTO")
                                                                          : (fuente == 1 ? "CONSULTA" : "CONTROL TB")));
  }

  // The number list over the "Nro." cell: O opens it with "1" chosen,
  // Escape leaves the cell, a pick from the dropped list or Enter writes.
  void numeroAtenciones() {
    FrmUsoRre* v = Receta("UsoRrs");
    v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    v->CargarPrestacion(kCuracion, "P02", "CURACION");
    v->VfxDia->SetRow(2);
    v->CmdDiagnostico->setFocus();
    QTest::keyClick(v->CmdDiagnostico, Qt::Key_O);
    QVERIFY(v->CboNro->isVisible());
    QCOMPARE(v->CboNro->currentText(), QString("1"));
    QCOMPARE(Foco(), QString("CboNro"));
    QCOMPARE(v->VfxDia->BackColorSel(), colores::Amarillo);
    apoyo::Elegir(v->CboNro, "7");
    QTest::keyClick(v->CboNro, Qt::Key_Escape);
    QVERIFY(!v->CboNro->isVisible());
    QCOMPARE(v->VfxDia->TextMatrix(2, 5), QString("1"));
    QCOMPARE(Foco(), QString("VfxDia"));

    // Moving through the closed list writes nothing; Enter writes.
    QTest::keyClick(v->VfxDia, Qt::Key_O);
    v->CboNro->setCurrentIndex(4);
    emit v->CboNro->activated(4);
    QCOMPARE(v->VfxDia->TextMatrix(2, 5), QString("1"));
    QTest::keyClick(v->CboNro, Qt::Key_Return);
    QCOMPARE(v->VfxDia->TextMatrix(2, 5), QString("5"));
    QVERIFY(!v->CboNro->isVisible());

    // Picked from the dropped list.
    QTest::keyClick(v->VfxDia, Qt::Key_O);
    v->CboNro->showPopup();
    QTRY_VERIFY(v->ListaNumeroAbierta);
    v->CboNro->hidePopup();
    v->CboNro->setCurrentIndex(11);
    emit v->CboNro->activated(11);
    QCOMPARE(v->VfxDia->TextMatrix(2, 5), QString("12"));
    QCOMPARE(v->VfxDia->TextMatrix(1, 5), QString("1"));
    // The save reads the marks and the number.
    const QList<RelacionReceta> relaciones = LeerRelacionesReceta(*v->VfxDia->Modelo());
    QCOMPARE(relaciones.size(), 2);
    QCOMPARE(relaciones.at(1).numero, 12);
    QVERIFY(relaciones.at(1).nueva);
  }

  // "Sum/Rel" ticked: a service brings its selected related medicines and
  // supplies as pending lines; unselected codes are dropped, and a grid left
  // with none is laid out again; deleting the service keeps its lines; the
  // box's value is the user's option.
  void relacionados() {
    OpcionRelacion = 1;
    FrmUsoRre* v = Receta("UsoRrs");
    QVERIFY(v->ChkRel->isChecked());
    v->CargarPrestacion(kCuracion, "P02", "CURACION");
    QCOMPARE(v->VfxSum->Rows(), 1);
    QCOMPARE(v->VfxSum->Cols(), 11);
    v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    QCOMPARE(v->VfxSum->Rows(), 3);
    QCOMPARE(FilaGrilla(*v->VfxSum, 1),
             (QStringList{"1", "M001", kParacetamolTexto, "", "", "", "", "", "0", "", "0"}));
    QCOMPARE(FilaGrilla(*v->VfxSum, 2), (QStringList{"3", "I001", kJeringaTexto, "", "", "", "", "", "0", "", "0"}));
    QVERIFY(!v->VerificarDispensadosGrilla());

    respuestas::Si();
    v->VfxDia->SetRow(2);
    QTest::keyClick(v->VfxDia, Qt::Key_Delete);
    QCOMPARE(v->VfxDia->Rows(), 2);
    QCOMPARE(v->VfxSum->Rows(), 3);

    v->ChkRel->click();
    QCOMPARE(ValorBase("SELECT UsuRel FROM TblUsuarios WHERE UsuId = ?", {kUsuario}).toInt(), 0);
    QCOMPARE(OpcionRelacion, 0);
    QCOMPARE(Foco(), QString("CmdDiagnostico"));
    respuestas::Limpiar();
    // Unticked: a service brings nothing.
    v->CargarPrestacion(kConsulta, "P01", "CONSULTA");
    QCOMPARE(v->VfxSum->Rows(), 3);
  }

  // A supply with its balance and lots, earliest expiry first; two lines of
  // one supply from two lots; a line taking its lot's whole balance;
  // correction gives the line's own quantity back; Delete removes.
  void lineasYCorreccion() {
    FrmUsoRre* v = Receta("UsoRrs");
    Paracetamol(v);
    QCOMPARE(v->TxtSal->text(), QString("30"));
    QCOMPARE(v->CboLot->count(), 2);
    QCOMPARE(v->CboLot->itemText(0), QString("L-A"));
    QCOMPARE(v->CboLot->itemText(1), QString("L-B"));
    QCOMPARE(v->TxtVto->text(), EscribirFechaTexto(Hoy().addMonths(8)));
    QCOMPARE(v->TxtCan->text(), QString("20"));
    QCOMPARE(v->TxtUni->text(), QString("2.50"));
    QCOMPARE(v->TxtPor->text(), QString("2.50"));
    QVERIFY(v->CboLot->isEnabled() && v->TxtRec->isEnabled() && v->CmdAgregar->isEnabled());
    QCOMPARE(Foco(), QString("TxtRec"));

    Linea(v, "8", "5", true);
    QCOMPARE(Textos(), QStringList{"¿Desea dispensar una cantidad menor a la recetada?"});
    QCOMPARE(FilaGrilla(*v->VfxSum, 1),
             (QStringList{"1", "M001", kParacetamolTexto, "8", "5", "2.50", "12.50", "2.50", "1", "0", "0"}));
    QCOMPARE(v->TxtTot->text(), QString("12.50"));
    QVERIFY(!v->CmdAgregar->isEnabled() && !v->CboLot->isEnabled() && v->TxtCod->text().isEmpty());
    QCOMPARE(Foco(), QString("CmdSuministro"));
    respuestas::Limpiar();

    // The second lot taken whole: "LotSts" 1; the balance less the grid.
    Paracetamol(v);
    QCOMPARE(v->TxtSal->text(), QString("25"));
    v->CboLot->setCurrentIndex(1);
    emit v->CboLot->activated(1);
    QCOMPARE(v->TxtCan->text(), QString("10"));
    QCOMPARE(v->TxtUni->text(), QString("3.00"));
    Linea(v, "10", "10");
    QCOMPARE(FilaGrilla(*v->VfxSum, 2),
             (QStringList{"1", "M001", kParacetamolTexto, "10", "10", "3.00", "30.00", "3.00", "2", "1", "1"}));
    QCOMPARE(v->TxtTot->text(), QString("42.50"));
    QVERIFY(Textos().isEmpty());

    // The first lot again, while its line holds 5: 15 left.
    Paracetamol(v);
    QCOMPARE(v->TxtCan->text(), QString("15"));
    QCOMPARE(v->TxtSal->text(), QString("15"));
    respuestas::Aceptar();
    Linea(v, "3", "3");
    QCOMPARE(Textos(), QStringList{"El Nº de lote (L-A) ya fue registrado."});
    QCOMPARE(Foco(), QString("CboLot"));
    QTest::keyClick(v->CboLot, Qt::Key_Escape);
    QCOMPARE(Foco(), QString("CmdSuministro"));
    QVERIFY(!v->CmdAgregar->isEnabled());
    respuestas::Limpiar();

    // Correcting the first line: its own 5 given back to the lot and to the
    // balance (the other lot's 10 still counted).
    v->VfxSum->setFocus();
    v->VfxSum->SetRow(1);
    QTest::keyClick(v->VfxSum, Qt::Key_Return);
    QCOMPARE(v->VfxSum->BackColorSel(), colores::Amarillo);
    QCOMPARE(v->TxtCan->text(), QString("20"));
    QCOMPARE(v->TxtSal->text(), QString("20"));
    QCOMPARE(v->TxtDis->text(), QString("5"));
    QCOMPARE(v->TxtCos->text(), QString("10.00"));
    QVERIFY(!v->CmdSuministro->isEnabled() && v->CmdAgregar->isEnabled());
    Linea(v, "8", "8");
    QCOMPARE(v->VfxSum->Rows(), 3);
    QCOMPARE(v->VfxSum->TextMatrix(1, 4), QString("8"));
    QCOMPARE(v->TxtTot->text(), QString("50.00"));
    QCOMPARE(Foco(), QString("VfxSum"));
    QCOMPARE(v->VfxSum->BackColorSel(), colores::GrisClaro);

    // Escape during a correction keeps the line as it was.
    v->VfxSum->SetRow(2);
    v->CorregirLineaSuministro();
    Reescribir(v->TxtDis, "1");
    QTest::keyClick(v->TxtDis, Qt::Key_Escape);
    QCOMPARE(v->VfxSum->TextMatrix(2, 4), QString("10"));
    QCOMPARE(Foco(), QString("VfxSum"));

    // Delete removes the current line.
    v->VfxSum->SetRow(2);
    QTest::keyClick(v->VfxSum, Qt::Key_Delete);
    QCOMPARE(v->VfxSum->Rows(), 2);
    QCOMPARE(v->TxtTot->text(), QString("20.00"));
    QVERIFY(Textos().isEmpty());
  }

  // A supply without stock: Yes registers it without dispensing (a red
  // line of zeros), a second one is refused; No leaves the editor locked.
  void sinDispensacion() {
    FrmUsoRre* v = Receta("UsoRrs");
    const QString pregunta =
        "Este suministro no tiene saldo en Kárdex Valorado.\r"
        "¿Desea registrar el suministro prescrito, sin dispensación?";
    respuestas::Si();
    v->CargarSuministro(kJeringa, "I001", kJeringaTexto, "1.00");
    QCOMPARE(Textos(), QStringList{pregunta});
    QVERIFY(v->SinDispensacion);
    QCOMPARE(v->TxtDis->text(), QString("0"));
    QCOMPARE(v->TxtUni->text(), QString("0.00"));
    QVERIFY(v->TxtRec->isEnabled() && !v->CboLot->isEnabled() && !v->TxtDis->isEnabled());
    Linea(v, "4", "0");
    QCOMPARE(FilaGrilla(*v->VfxSum, 1),
             (QStringList{"3", "I001", kJeringaTexto, "4", "0", "0.00", "0.00", "0.00", "0", "0", "0"}));
    QCOMPARE(v->VfxSum->ColorFondoCelda(1, 2), colores::Rojo);
    QCOMPARE(v->TxtTot->text(), QString("0.00"));
    // The grid menu names red as a line without stock to dispense.
    respuestasMenu::Limpiar();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxSum->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxSum->viewport(), &menu);
    QCOMPARE(respuestasMenu::Mostrados().size(), 1);
    const QString contenido = respuestasMenu::Mostrados().first().contenido.join('\n');
    QVERIFY2(contenido.contains("Rojo: (Sin saldo para dispensar)") && contenido.contains("Número de Filas: 1"),
             qPrintable(contenido));
    respuestas::Limpiar();

    respuestas::Si();
    respuestas::Aceptar();
    v->CargarSuministro(kJeringa, "I001", kJeringaTexto, "1.00");
    Reescribir(v->TxtRec, "2");
    v->CmdAgregar->click();
    QCOMPARE(Textos().last(), QString("Este suministro ya fue registrado."));
    QCOMPARE(v->VfxSum->Rows(), 2);
    QCOMPARE(ColorFondo(v->CmdSuministro), colores::Amarillo);
    QVERIFY(!v->CmdAgregar->isEnabled());
    respuestas::Limpiar();

    // Its correction: prescribed quantity only, the supply button stays.
    v->VfxSum->SetRow(1);
    v->CorregirLineaSuministro();
    QVERIFY(v->SinDispensacion && v->CmdSuministro->isEnabled());
    QCOMPARE(v->TxtRec->text(), QString("4"));
    Linea(v, "6", "0");
    QCOMPARE(v->VfxSum->TextMatrix(1, 3), QString("6"));
    QCOMPARE(v->VfxSum->Rows(), 2);

    respuestas::No();
    v->CargarSuministro(kJeringa, "I001", kJeringaTexto, "1.00");
    QVERIFY(!v->SinDispensacion);
    QVERIFY(v->TxtCod->text().isEmpty() && !v->CmdAgregar->isEnabled());
    QCOMPARE(Foco(), QString("CmdSuministro"));
  }

  // The checks of the add button, each with its message, the field it
  // marks and nothing added.
  void verificaciones_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("recetado");
    QTest::addColumn<QString>("dispensado");
    QTest::addColumn<QString>("unitario");  // "-" keeps the box as the lot left it
    QTest::addColumn<QString>("respuesta");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sin recetado") << "UsoRrs"
                                  << ""
                                  << "2"
                                  << "-"
                                  << ""
                                  << "Registrar la cantidad recetada."
                                  << "TxtRec";
    QTest::newRow("sin dispensado") << "UsoRrs"
                                    << "2"
                                    << ""
                                    << "-"
                                    << ""
                                    << "Registrar la cantidad dispensada."
                                    << "TxtDis";
    QTest::newRow("mayor a lo recetado") << "UsoRrs"
                                         << "8"
                                         << "9"
                                         << "-"
                                         << ""
                                         << "No puede dispensar una cantidad mayor a lo recetado."
                                         << "TxtDis";
    QTest::newRow("saldo insuficiente") << "UsoRrs"
                                        << "40"
                                        << "31"
                                        << "-"
                                        << ""
                                        << "No hay saldo suficiente para dispensar esta cantidad."
                                        << "TxtDis";
    QTest::newRow("lote insuficiente") << "UsoRrs"
                                       << "25"
                                       << "25"
                                       << "-"
                                       << ""
                                       << "El lote (L-A) no tiene saldo suficiente para dispensar esta cantidad."
                                       << "TxtRec";
    QTest::newRow("menor, No") << "UsoRrs"
                               << "8"
                               << "5"
                               << "-"
                               << "No"
                               << "¿Desea dispensar una cantidad menor a la recetada?"
                               << "TxtDis";
    QTest::newRow("costo mayor, No") << "UsoRrp"
                                     << "5"
                                     << "5"
                                     << "12.00"
                                     << "No"
                                     << "¿Desea cambiar el costo unitario de 10.00 a 12.00?"
                                     << "CmdAgregar";
    QTest::newRow("costo incorrecto") << "UsoRrs"
                                      << "5"
                                      << "5"
                                      << "02.5"
                                      << ""
                                      << "El costo registrado es incorrecto"
                                      << "TxtUni";
    QTest::newRow("sin precio de venta") << "UsoRrv"
                                         << "5"
                                         << "5"
                                         << "-"
                                         << ""
                                         << "Registrar el costo unitario."
                                         << "TxtUni";
    QTest::newRow("kit: saldo del botiquín") << "DisDesRrs"
                                             << "7"
                                             << "7"
                                             << "-"
                                             << ""
                                             << "El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente para "
                                                "dispensar esta cantidad: su saldo es 6."
                                             << "TxtDis";
  }
  void verificaciones() {
    QFETCH(QString, clave);
    QFETCH(QString, recetado);
    QFETCH(QString, dispensado);
    QFETCH(QString, unitario);
    QFETCH(QString, respuesta);
    QFETCH(QString, mensaje);
    QFETCH(QString, foco);
    FrmUsoRre* v = Receta(clave);
    QVERIFY(v);
    Paracetamol(v);
    Reescribir(v->TxtRec, recetado);
    Reescribir(v->TxtDis, dispensado);
    if (unitario != "-") v->TxtUni->setText(unitario);
    if (respuesta == "No")
      respuestas::No();
    else
      respuestas::Aceptar();
    v->CmdAgregar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY2(Textos().first().startsWith(mensaje), qPrintable(Textos().join('\n')));
    QCOMPARE(Foco(), foco);
    QCOMPARE(v->VfxSum->Rows(), 1);
    QVERIFY(v->CmdAgregar->isEnabled());
  }

  // A lot the grid has already used up shows 0 left: the lot message then
  // marks the lot list rather than the prescribed quantity.
  void loteAgotadoEnGrilla() {
    FrmUsoRre* v = Receta("UsoRrs");
    Paracetamol(v);
    Linea(v, "20", "20");
    QCOMPARE(v->VfxSum->TextMatrix(1, 9), QString("1"));
    Paracetamol(v);
    QCOMPARE(v->TxtCan->text(), QString("0"));
    QCOMPARE(v->TxtSal->text(), QString("10"));
    respuestas::Aceptar();
    Linea(v, "1", "1");
    QCOMPARE(Textos(), QStringList{"El lote (L-A) no tiene saldo suficiente para dispensar esta cantidad."});
    QCOMPARE(Foco(), QString("CboLot"));
    QCOMPARE(ColorFondo(v->CboLot), colores::Amarillo);
    QCOMPARE(v->VfxSum->Rows(), 2);
  }

  // An expired lot is refused only when the user's expiry option is on; the
  // expiry box and the row take the lot's expiry colour.
  void loteVencido() {
    OpcionVencimiento = 1;
    FrmUsoRre* v = Receta("UsoRrs");
    v->CargarSuministro(kAmoxicilina, "M002", kAmoxicilinaTexto, "0.00");
    QCOMPARE(v->CboLot->itemText(0), QString("L-X"));
    QCOMPARE(ColorFondo(v->TxtVto), colores::Rojo);
    respuestas::Aceptar();
    Linea(v, "2", "2");
    QCOMPARE(Textos(), QStringList{"No se puede dispensar suministros vencidos."});
    QCOMPARE(Foco(), QString("CboLot"));
    respuestas::Limpiar();
    // Valued cost 0: no cost question.
    v->CboLot->setCurrentIndex(1);
    emit v->CboLot->activated(1);
    QCOMPARE(v->ColorVencimiento, QString("16777215"));
    Linea(v, "2", "2");
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->VfxSum->Rows(), 2);

    Paracetamol(v);
    QCOMPARE(v->ColorVencimiento, QString::number(colores::Verde));
    Linea(v, "2", "2");
    QCOMPARE(v->VfxSum->ColorFondoCelda(2, 2), colores::Verde);
    delete v;

    // With the option off the expired lot passes.
    OpcionVencimiento = 0;
    v = Receta("UsoRrs");
    v->CargarSuministro(kAmoxicilina, "M002", kAmoxicilinaTexto, "0.00");
    Linea(v, "3", "3");
    QVERIFY(Textos().isEmpty());
    QCOMPARE(v->VfxSum->TextMatrix(1, 9), QString("1"));
  }

  // Source V: the suggested price is the lot's cost plus the supply's
  // percentage; the price is typed and a correction empties it again.
  void precioVenta() {
    FrmUsoRre* v = Receta("UsoRrv");
    Paracetamol(v);
    QCOMPARE(v->TxtPor->text(), QString("3.00"));
    QVERIFY(v->TxtUni->text().isEmpty());
    Reescribir(v->TxtRec, "4");
    Reescribir(v->TxtDis, "4");
    QTest::keyClick(v->TxtDis, Qt::Key_Return);
    QCOMPARE(Foco(), QString("TxtUni"));
    Reescribir(v->TxtUni, "3.5");
    QCOMPARE(v->TxtTtl->text(), QString("14.00"));
    v->CmdAgregar->click();
    QCOMPARE(FilaGrilla(*v->VfxSum, 1),
             (QStringList{"1", "M001", kParacetamolTexto, "4", "4", "3.5", "14.00", "3.5", "1", "0", "0"}));
    v->VfxSum->SetRow(1);
    v->CorregirLineaSuministro();
    QVERIFY(v->TxtUni->text().isEmpty());
    QCOMPARE(v->TxtDis->text(), QString("4"));
  }

  // At a kit: a supply the chosen kit never held is refused; the balance
  // shown is every kit's less the grid; the kit's own balance bounds the
  // lines (here 6 of the 10 held by both kits).
  void botiquin() {
    FrmUsoRre* v = Receta("DisDesRrs");
    QCOMPARE(BotiquinSeleccionado, kBotiquinAlto);
    respuestas::Aceptar();
    v->CargarSuministro(kAmoxicilina, "M002", kAmoxicilinaTexto, "0.00");
    QCOMPARE(Textos(), QStringList{"El suministro seleccionado no tienes saldo en este botiquín."});
    QVERIFY(v->TxtCod->text().isEmpty() && !v->CmdAgregar->isEnabled());
    respuestas::Limpiar();
    Paracetamol(v);
    QCOMPARE(v->TxtSal->text(), QString("10"));
    Linea(v, "4", "4");
    QCOMPARE(v->VfxSum->Rows(), 2);
    Paracetamol(v);
    QCOMPARE(v->TxtSal->text(), QString("6"));
    v->CboLot->setCurrentIndex(1);
    emit v->CboLot->activated(1);
    respuestas::Aceptar();
    Linea(v, "3", "3");
    QCOMPARE(Textos(), QStringList{"El botiquín (BOTIQUIN ALTO) no tiene saldo suficiente para dispensar esta "
                                   "cantidad: su saldo es 2."});
    Linea(v, "2", "2");
    QCOMPARE(v->VfxSum->Rows(), 3);
  }

  // Pending lines (a prescribed supply not yet dispensed) are completed by
  // their correction; Delete while some remain removes them all and nothing
  // else.
  void lineasPendientes() {
    FrmUsoRre* v = Receta("UsoRrs");
    Paracetamol(v);
    Linea(v, "2", "2");
    v->AgregarLineaPendiente(kAmoxicilina, "M002", kAmoxicilinaTexto, "6");
    v->AgregarLineaPendiente(kJeringa, "I001", kJeringaTexto, "");
    QVERIFY(!v->VerificarDispensadosGrilla());
    v->VfxSum->SetRow(2);
    v->CorregirLineaSuministro();
    QCOMPARE(v->TxtRec->text(), QString("6"));
    QCOMPARE(v->CboLot->currentText(), QString("L-X"));
    QCOMPARE(Foco(), QString("TxtDis"));
    Reescribir(v->TxtDis, "3");
    respuestas::Si();
    v->CmdAgregar->click();
    QCOMPARE(v->VfxSum->TextMatrix(2, 4), QString("3"));
    QCOMPARE(v->VfxSum->TextMatrix(2, 8), QString("4"));
    respuestas::Limpiar();

    v->AgregarLineaPendiente(kJeringa, "I001", kJeringaTexto, "");
    v->VfxSum->SetRow(1);
    QTest::keyClick(v->VfxSum, Qt::Key_Delete);
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxSum, 1), (QStringList{"M001", "M002"}));
    QVERIFY(v->VerificarDispensadosGrilla());
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRreLineas);
#include "tst_frm_uso_rre_lineas.moc"
