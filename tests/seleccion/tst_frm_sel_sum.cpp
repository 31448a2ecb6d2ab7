// The supply selection window and its dialog of the supply pick list, as a
// person uses them: the window opens locked by one of its six keys, "&Nuevo"
// loads the catalogue of the kind beside the facility's selection, the
// search rows find by code or by name, form and concentration (typed, or
// pasted with a quote), a grid with the focus offers "Agregar >>" or
// "<< Quitar", each of which writes at once, "&Aceptar" shows the saved look
// (and opens stage 3 at stage 2), "&Cancelar" locks again or closes under
// the stage's menu. From stage 6 the selection shows in colour the supplies
// without balance. The dialog, opened for the kind the pick list left in
// CodigoMenu, does the same without ever touching the stage, and closes.

#include <QClipboard>
#include <QComboBox>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "seleccion/FrmOtrSelSum.h"
#include "seleccion/FrmSelSum.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::FilaBase;
using apoyo::ValorBase;
using plataforma::IconoCuadro;

namespace {

const QString kDuplicado = QStringLiteral("Este suministro ya fue seleccionado.");
const QString kPregunta = QStringLiteral("¿Desea quitar este suministro de la lista de selección?");
const QString kConSaldo = QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado.");
const QString kGuardada = QStringLiteral("La selección se guardó correctamente.");

void Sql(const QString& sql, const QVariantList& valores = {}) {
  QVERIFY(AbrirBaseLocal());
  EjecutarSql(sql, valores);
  CerrarConexion();
}

// The national list of medicines: five known ones and 55 more, so that the
// first load shows 50 of 60; one medicine outside the list.
void Catalogo() {
  QVERIFY(AbrirBaseLocal());
  const auto med = [](const QString& cod, const QString& nom, const QString& fof, const QString& con) {
    InsertarFila("TblMedicamentos", {{"MedCod", cod}, {"MedNom", nom}, {"MedFof", fof}, {"MedCon", con}});
  };
  med("M10", "ACIDO ACETILSALICILICO", "TABLETA", "100 mg");
  med("M11", "ACIDO FOLICO", "TABLETA", "5 mg");
  med("M20", "CLORURO DE SODIO", "SOLUCION", "0,9%");
  med("M21", "CLORURO DE SODIO", "SOLUCION", "09 g");
  med("M30", "PARACETAMOL", "TABLETA", "500 mg");
  for (int i = 0; i < 55; ++i) med(QString("Z%1").arg(i, 2, 10, QChar('0')), QString("ZINC %1").arg(i), "F", "C");
  InsertarFila("TblMedicamentosNoe",
               {{"MedCod", "OM1"}, {"MedNom", "PREPARADO MAGISTRAL"}, {"MedFof", "CREMA"}, {"MedCon", "1%"}});
  CerrarConexion();
}

void Seleccionado(int id, int tipo, const QString& cod, const QString& nom, int activo) {
  Sql("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, "
      "SelCla, SelAct) VALUES (?, ?, ?, ?, 'F', 'C', '0', 10, 0, 0, 0, ?)",
      {id, tipo, cod, nom, activo});
}

void Movimiento(int movId, int selId, int entra, int sale, int saldo) {
  Sql("INSERT INTO TblMovimiento (MovId, SelId, FinId, MovEnt, MovSal, MovSdo, MovFch) VALUES (?, ?, 1, ?, ?, ?, "
      "'2025-03-10')",
      {movId, selId, entra, sale, saldo});
}

void Etapa(int etapa) {
  Sql("INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, ?, '2025-01-01')", {etapa});
  NivelRestriccion = etapa;
}

int EtapaGuardada() { return ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(); }

// The row of the grid whose column holds the text; -1 when none.
int FilaDe(const Grilla& g, int columna, const QString& texto) {
  for (int f = 1; f < g.Rows(); ++f) {
    if (g.TextMatrix(f, columna) == texto) return f;
  }
  return -1;
}

void Enter(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }

// The grid takes the focus on the given data row, as a click on it leaves
// it; the pane's button is then the one Enter presses.
void EnfocarFila(Grilla* g, int fila) {
  g->setFocus();
  QApplication::processEvents();
  g->SetRow(fila);
}

}  // namespace

class PruebaFrmSelSum : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmSelSum> ventana_;
  QPointer<FrmOtrSelSum> dialogo_;

  // The window of the key, as the menu opens it.
  FrmSelSum* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmSelSum*>(AbrirVentana(clave));
    if (ventana_) apoyo::MostrarActiva(ventana_);
    return ventana_;
  }
  FrmSelSum* Nuevo(const QString& clave) {
    FrmSelSum* v = Abrir(clave);
    if (v) QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    return v;
  }
  // The dialog, as the pick list opens it for the kind of its menu.
  FrmOtrSelSum* AbrirDialogo(int tipo) {
    CodigoMenu = tipo;
    dialogo_ = new FrmOtrSelSum;
    apoyo::MostrarActiva(dialogo_);
    return dialogo_;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasSistema();
    NivelRestriccion = 4;
    OpcionBusqueda = 0;
    UsuarioActual = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete ventana_;
    delete dialogo_;
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    OpcionBusqueda = 0;
    CodigoMenu = 0;
    entorno_.Terminar();
  }

  // ---- Opening and "&Nuevo" ------------------------------------------------------------------

  // Each key opens the one window locked, with its caption, reading
  // nothing; "&Nuevo" fills the panes of its kind, or says why the
  // catalogue is empty, and opens the fields.
  void nuevoPorClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("palabra");
    QTest::addColumn<QString>("tituloNombre");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("SelMedEse") << "SelMedEse"
                               << "Selección > Medicamentos > Medicamentos Esenciales"
                               << "Medicamento"
                               << "Nombre Genérico" << 50 << "";
    QTest::newRow("SelMedNoe") << "SelMedNoe"
                               << "Selección > Medicamentos > Medicamentos NO Esenciales"
                               << "Medicamento"
                               << "Nombre Genérico" << 1 << "";
    QTest::newRow("SelInsEse") << "SelInsEse"
                               << "Selección > Insumos > Insumos Esenciales"
                               << "Insumo"
                               << "Nombre" << 0 << "El Sistema TALVO no tiene la actualización de insumos esenciales.";
    QTest::newRow("SelReaNoe") << "SelReaNoe"
                               << "Selección > Reactivos > Reactivos NO Esenciales"
                               << "Reactivo"
                               << "Nombre" << 0
                               << "No hay registros de reactivos no esenciales.\r\rNOTA:\rPara registrar reactivos "
                                  "no esenciales ir a: \rAdministración > Registros > Reactivos NO Esenciales.";
  }
  void nuevoPorClave() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QString, palabra);
    QFETCH(QString, tituloNombre);
    QFETCH(int, filas);
    QFETCH(QString, mensaje);
    Catalogo();
    Seleccionado(1, 1, "M30", "PARACETAMOL", 1);
    Seleccionado(2, 4, "OM9", "OTRO", 1);
    FrmSelSum* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->OpcionVentana, clave);
    QVERIFY(v->VentanaBloqueada);
    for (const Grilla* g : {v->VfxSum, v->VfxSel}) {
      for (const QString& texto : ColumnaGrilla(*g, 1)) QVERIFY(texto.isEmpty());
    }
    QCOMPARE(v->CboSum->count(), 0);
    for (QWidget* campo : std::initializer_list<QWidget*>{v->CboSum, v->TxtSu1, v->TxtSe1, v->TxtNro}) {
      QVERIFY(!campo->isEnabled());
      QCOMPARE(ColorFondo(campo), colores::SombraBoton);
    }
    for (QPushButton* b : {v->CmdAceptar, v->CmdAgregar, v->CmdQuitar, v->CmdSum, v->CmdSel}) QVERIFY(!b->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    // Another of its keys only brings it forward, with its own kind.
    OpcionActual = QStringLiteral("SelInsNoe");
    QCOMPARE(AbrirVentana(QStringLiteral("SelInsNoe")), nullptr);
    QCOMPARE(v->windowTitle(), titulo);

    if (!mensaje.isEmpty()) respuestas::Aceptar();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
    QCOMPARE(OpcionActual, clave);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->CboSum->count(), 2);
    QCOMPARE(v->CboSum->itemText(0), QString("Código"));
    QCOMPARE(v->CboSum->currentText(), palabra);
    QCOMPARE(v->CboSel->currentText(), QString("Suministro"));
    QVERIFY(!v->TxtSum->isVisible());
    QVERIFY(v->TxtSu1->isVisible() && v->TxtSu3->isVisible());
    QCOMPARE(v->VfxSum->TextMatrix(0, 1).trimmed(), tituloNombre);
    QCOMPARE(v->VfxSum->Rows() - 1, filas);
    // The selection of the kind only, its key hidden.
    QCOMPARE(v->VfxSel->ColWidth(0), 0);
    const QString seleccionado = clave == "SelMedEse" ? "M30" : clave == "SelMedNoe" ? "OM9" : QString();
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), seleccionado.isEmpty() ? QStringList() : QStringList{seleccionado});
    QCOMPARE(v->TxtNro->text(), seleccionado.isEmpty() ? QString("0") : QString("1"));
    QVERIFY(!v->TxtNro->isEnabled());
    // White, but yellow where the focus is.
    QCOMPARE(ColorFondo(v->TxtSe1), colores::Blanco);
    QCOMPARE(ColorFondo(v->TxtSu1), colores::Amarillo);
    QVERIFY(v->CmdAceptar->isEnabled() && v->CmdSum->isEnabled() && !v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSu1));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // ---- Searches ----------------------------------------------------------------------------------

  // Enter searches only once a key was typed; the name boxes match by
  // beginning, "%" as itself; an empty box narrows nothing and lifts the
  // limit of the first load; a quote pasted in never arrives; "Código"
  // shows the code box and keeps the texts of the hidden ones.
  void buscarCatalogo() {
    Catalogo();
    FrmSelSum* v = Nuevo("SelMedEse");
    Enter(v->TxtSu1);
    QCOMPARE(v->VfxSum->Rows() - 1, 50);
    QVERIFY(respuestas::Mostrados().isEmpty());

    apoyo::Teclear(v->TxtSu1, "clor");
    QCOMPARE(v->TxtSu1->text(), QString("CLOR"));
    Enter(v->TxtSu1);
    QCOMPARE(ColumnaGrilla(*v->VfxSum, 0), (QStringList{"M20", "M21"}));
    apoyo::Teclear(v->TxtSu3, "0,9%");
    Enter(v->TxtSu3);
    QCOMPARE(ColumnaGrilla(*v->VfxSum, 0), QStringList{"M20"});

    apoyo::Reescribir(v->TxtSu1, "");
    apoyo::Reescribir(v->TxtSu3, "");
    Enter(v->TxtSu1);
    QCOMPARE(v->VfxSum->Rows() - 1, 60);

    QGuiApplication::clipboard()->setText(QStringLiteral("ac'ido"));
    v->TxtSu1->setFocus();
    QTest::keyClick(v->TxtSu1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(v->TxtSu1->text(), QString("ACIDO"));
    Enter(v->TxtSu1);
    QCOMPARE(ColumnaGrilla(*v->VfxSum, 0), (QStringList{"M10", "M11"}));

    apoyo::Elegir(v->CboSum, "Código");
    QVERIFY(v->TxtSum->isVisible() && !v->TxtSu1->isVisible());
    apoyo::Teclear(v->TxtSum, "m3");
    Enter(v->TxtSum);
    QCOMPARE(ColumnaGrilla(*v->VfxSum, 0), QStringList{"M30"});
    QCOMPARE(v->TxtSu1->text(), QString("ACIDO"));

    respuestas::Aceptar();
    apoyo::Reescribir(v->TxtSum, "X");
    QTest::mouseClick(v->CmdSum, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"No hay medicamentos con esa búsqueda."});
    QCOMPARE(v->VfxSum->Rows(), 1);
    QVERIFY(!ConexionActiva.isOpen());
  }

  // The selection pane searches the active rows of the kind; Up and Down
  // reach the combo and the grid; a row's tooltip shows what it holds.
  void buscarSeleccion() {
    Seleccionado(1, 1, "M10", "ACIDO ACETILSALICILICO", 1);
    Seleccionado(2, 1, "M11", "ACIDO FOLICO", 0);
    Seleccionado(3, 1, "M30", "PARACETAMOL", 1);
    Seleccionado(4, 4, "M31", "PARAFINA", 1);
    respuestas::Aceptar();  // the empty national list
    FrmSelSum* v = Nuevo("SelMedEse");
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), (QStringList{"M10", "M30"}));
    // The tooltip over a row: its four values, never the hidden key.
    QWidget* vista = v->VfxSel->viewport();
    const QRect celda = v->VfxSel->visualRect(v->VfxSel->model()->index(2, 2));
    QMouseEvent mover(QEvent::MouseMove, celda.center(), vista->mapToGlobal(celda.center()), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vista, &mover);
    QCOMPARE(v->VfxSel->toolTip(), QString("M30, PARACETAMOL, F, C"));
    apoyo::Teclear(v->TxtSe1, "pa");
    Enter(v->TxtSe1);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), QStringList{"3"});
    apoyo::Elegir(v->CboSel, "Código");
    apoyo::Teclear(v->TxtSel, "M1");
    Enter(v->TxtSel);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 1), QStringList{"M10"});
    respuestas::Aceptar();
    apoyo::Reescribir(v->TxtSel, "M4");
    Enter(v->TxtSel);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("No hay suministros con esa búsqueda."));
    QTest::keyClick(v->TxtSel, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboSel));
    v->TxtSel->setFocus();
    QTest::keyClick(v->TxtSel, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxSel));
  }

  // The check box (or F2 in a box) stores the user's option at once; with
  // it on the "?" buttons are off and every change searches, deleting too.
  void busquedaAutomatica() {
    Catalogo();
    FrmSelSum* v = Nuevo("SelMedEse");
    QVERIFY(!v->ChkBus->isChecked());
    QTest::keyClick(v->TxtSu1, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QCOMPARE(OpcionBusqueda, 1);
    QCOMPARE(ValorBase("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    QVERIFY(!v->CmdSum->isEnabled() && !v->CmdSel->isEnabled());
    v->TxtSu1->setFocus();
    apoyo::Teclear(v->TxtSu1, "p");
    QCOMPARE(ColumnaGrilla(*v->VfxSum, 0), QStringList{"M30"});
    QTest::keyClick(v->TxtSu1, Qt::Key_Backspace);
    QCOMPARE(v->VfxSum->Rows() - 1, 60);
    QTest::mouseClick(v->ChkBus, Qt::LeftButton);
    QCOMPARE(ValorBase("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 0);
    QVERIFY(v->CmdSum->isEnabled());
    apoyo::Teclear(v->TxtSu1, "p");
    QCOMPARE(v->VfxSum->Rows() - 1, 60);
  }

  // ---- Adding, removing, "&Aceptar" and "&Cancelar" ----------------------------------------------

  // At stage 2: the grid in focus offers "Agregar >>", the first addition
  // gets the highest key + 1, goes to the end of the selection and opens stage 3 once;
  // the same code again is refused; "<< Quitar" asks, is refused while the
  // last ledger balance is above 0, and removes otherwise; the removed code
  // comes back with its old key.
  void agregarYQuitar() {
    Catalogo();
    Etapa(2);
    Seleccionado(7, 1, "M20", "CLORURO DE SODIO", 0);
    FrmSelSum* v = Nuevo("SelMedEse");
    QCOMPARE(v->TxtNro->text(), QString("0"));

    EnfocarFila(v->VfxSum, FilaDe(*v->VfxSum, 0, "M30"));
    QVERIFY(v->CmdAgregar->isEnabled() && v->CmdAgregar->isDefault());
    QCOMPARE(ColorFondo(v->CmdAgregar), colores::Amarillo);
    QVERIFY(!v->CmdQuitar->isEnabled());
    Enter(v->VfxSum);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), QStringList{"8"});
    QCOMPARE(v->VfxSel->TextMatrix(1, 2), QString("PARACETAMOL"));
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QCOMPARE(NivelRestriccion, 3);
    QCOMPARE(EtapaGuardada(), 3);
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSu1));

    // The removed code, after the new one: its old key, at the end.
    EnfocarFila(v->VfxSum, FilaDe(*v->VfxSum, 0, "M20"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), (QStringList{"8", "7"}));
    QCOMPARE(ContarBase("TblSeleccion"), 3);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblRestriccion WHERE RstId > 0").toInt(), 2);

    respuestas::Aceptar();
    EnfocarFila(v->VfxSum, FilaDe(*v->VfxSum, 0, "M30"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{kDuplicado});
    QCOMPARE(respuestas::Mostrados().first().icono, IconoCuadro::Advertencia);
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(v->TxtNro->text(), QString("2"));
    QCOMPARE(ContarBase("TblSeleccion"), 3);

    // Removing: No keeps it; a balance on the last ledger row refuses it.
    Movimiento(1, 8, 10, 0, 10);
    respuestas::Limpiar();
    respuestas::No();
    EnfocarFila(v->VfxSel, 1);
    QVERIFY(v->CmdQuitar->isEnabled() && v->CmdQuitar->isDefault() && !v->CmdAgregar->isEnabled());
    QTest::mouseClick(v->CmdQuitar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().first().texto, kPregunta);
    QCOMPARE(respuestas::Mostrados().first().icono, IconoCuadro::Pregunta);
    respuestas::Si();
    respuestas::Aceptar();
    EnfocarFila(v->VfxSel, 1);
    Enter(v->VfxSel);
    QCOMPARE(respuestas::Mostrados().last().texto, kConSaldo);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), (QStringList{"8", "7"}));
    QCOMPARE(ValorBase("SELECT SelAct FROM TblSeleccion WHERE SelId = 8").toInt(), 1);

    Movimiento(2, 8, 0, 10, 0);
    respuestas::Si();
    EnfocarFila(v->VfxSel, 1);
    QTest::mouseClick(v->CmdQuitar, Qt::LeftButton);
    QCOMPARE(ColumnaGrilla(*v->VfxSel, 0), QStringList{"7"});
    QCOMPARE(v->TxtNro->text(), QString("1"));
    QCOMPARE(ValorBase("SELECT SelAct FROM TblSeleccion WHERE SelId = 8").toInt(), 0);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblMovimiento").toInt(), 2);
    QCOMPARE(EtapaGuardada(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSe1));
    QCOMPARE(respuestas::Pendientes(), 0);
  }

  // A code that a removed row of another kind holds comes back under that
  // kind: it is not shown here and the count stays, and a box says where it
  // went. A code active under another kind is refused with a box that names
  // that kind, and nothing is written, not even the stage. A failing write
  // changes neither the grid nor the count.
  void soloFilasDelTipo() {
    Catalogo();
    Etapa(2);
    Seleccionado(4, 4, "M30", "PARACETAMOL MAGISTRAL", 0);
    Seleccionado(5, 4, "M11", "FOLICO MAGISTRAL", 1);
    FrmSelSum* v = Nuevo("SelMedEse");
    respuestas::Aceptar();
    EnfocarFila(v->VfxSum, FilaDe(*v->VfxSum, 0, "M11"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"Este suministro ya fue seleccionado en la lista de Medicamentos NO Esenciales."});
    QCOMPARE(respuestas::Mostrados().first().icono, IconoCuadro::Advertencia);
    QVERIFY(!v->CmdAgregar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtSu1));
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(EtapaGuardada(), 2);
    QCOMPARE(FilaBase("SELECT SelTip, SelAct FROM TblSeleccion WHERE SelId = 5"), (QVariantList{4, 1}));

    respuestas::Limpiar();
    respuestas::Aceptar();
    EnfocarFila(v->VfxSum, FilaDe(*v->VfxSum, 0, "M30"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"Este suministro fue seleccionado antes en la lista de Medicamentos NO Esenciales: "
                         "volvió a la selección en esa lista."});
    QCOMPARE(respuestas::Mostrados().first().icono, IconoCuadro::Informacion);
    QCOMPARE(FilaBase("SELECT SelTip, SelAct FROM TblSeleccion WHERE SelId = 4"), (QVariantList{4, 1}));
    QCOMPARE(v->VfxSel->Rows(), 1);
    QCOMPARE(v->TxtNro->text(), QString("0"));
    respuestas::Limpiar();

    Sql("CREATE TRIGGER Falla BEFORE INSERT ON TblSeleccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
    respuestas::Aceptar();
    EnfocarFila(v->VfxSum, FilaDe(*v->VfxSum, 0, "M10"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().first().icono, IconoCuadro::Critico);
    QVERIFY(!respuestas::Mostrados().first().texto.contains("falla"));
    QCOMPARE(v->VfxSel->Rows(), 1);
    QCOMPARE(v->TxtNro->text(), QString("0"));
    QCOMPARE(ContarBase("TblSeleccion"), 3);
    QVERIFY(!ConexionActiva.isOpen());
  }

  // "&Aceptar" at stage 2 with nothing added opens stage 3 and shows the
  // saved look; "&Nuevo" loads again (each combo with its two items once);
  // "&Cancelar" while editing locks without a question and keeps what was
  // written, Enter then needs a typed key again; locked, it closes under
  // the stage's menu.
  void aceptarYCancelar() {
    Catalogo();
    Etapa(2);
    FrmSelSum* v = Nuevo("SelMedEse");
    apoyo::Teclear(v->TxtSu1, "zinc 1");
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{kGuardada});
    QCOMPARE(NivelRestriccion, 3);
    QCOMPARE(EtapaGuardada(), 3);
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* campo : std::initializer_list<QWidget*>{v->CboSum, v->TxtSu1, v->TxtSe1, v->TxtNro}) {
      QCOMPARE(ColorFondo(campo), colores::Cian);
      QVERIFY(!campo->isEnabled());
    }
    QCOMPARE(v->TxtSu1->text(), QString("ZINC 1"));
    QCOMPARE(v->VfxSum->BackColor(), colores::Cian);
    QVERIFY(!v->VfxSum->isEnabled() && !v->ChkBus->isEnabled() && !v->CmdAceptar->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);

    // Enter searches at once after a new "&Nuevo": a key was typed before.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->CboSum->count(), 2);
    QCOMPARE(v->CboSel->count(), 2);
    Enter(v->TxtSu1);
    QCOMPARE(v->VfxSum->Rows() - 1, 11);  // ZINC 1, ZINC 10 … ZINC 19

    EnfocarFila(v->VfxSum, 1);
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    respuestas::Limpiar();
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->isVisible());
    QCOMPARE(v->VfxSum->Rows(), 0);
    QCOMPARE(v->VfxSum->Cols(), 0);
    QCOMPARE(v->CboSum->count(), 0);
    QVERIFY(v->TxtSu1->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtSu1), colores::SombraBoton);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblSeleccion WHERE SelAct = 1").toInt(), 1);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtNro->text(), QString("1"));
    Enter(v->TxtSu1);
    QCOMPARE(v->VfxSum->Rows() - 1, 50);

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(principal_.llamadas, QStringList{"Tercera"});
    QCOMPARE(OpcionActual, QString("Mdi"));
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }

  // From stage 6 a selected supply whose balance is exactly 0 shows orange
  // when it had movements, red when it never had any; before stage 6, and
  // for a positive or negative balance, no colour.
  void coloresSinSaldo_data() {
    QTest::addColumn<int>("etapa");
    QTest::newRow("etapa 6") << 6;
    QTest::newRow("etapa 5") << 5;
  }
  void coloresSinSaldo() {
    QFETCH(int, etapa);
    NivelRestriccion = etapa;
    Seleccionado(1, 2, "I1", "AGUJA", 1);    // 10 in, 10 out: 0
    Seleccionado(2, 2, "I2", "BISTURI", 1);  // never moved
    Seleccionado(3, 2, "I3", "CATETER", 1);  // 4 left
    Seleccionado(4, 2, "I4", "DRENAJE", 1);  // below 0
    Movimiento(1, 1, 10, 0, 10);
    Movimiento(2, 1, 0, 10, 0);
    Movimiento(3, 3, 4, 0, 4);
    Movimiento(4, 4, 0, 2, -2);
    respuestas::Aceptar();
    FrmSelSum* v = Nuevo("SelInsEse");
    const Grilla& g = *v->VfxSel;
    QCOMPARE(ColumnaGrilla(g, 1), (QStringList{"I1", "I2", "I3", "I4"}));
    // 0: the cell keeps the grid's own colour.
    const QList<ColorVb> esperados =
        etapa > 5 ? QList<ColorVb>{colores::Naranja, colores::Rojo, 0, 0} : QList<ColorVb>{0, 0, 0, 0};
    for (int f = 1; f <= 4; ++f) {
      for (int c : {1, 4}) QCOMPARE(g.ColorFondoCelda(f, c), esperados.at(f - 1));
    }
    // After a search too.
    apoyo::Teclear(v->TxtSe1, "b");
    Enter(v->TxtSe1);
    QCOMPARE(g.ColorFondoCelda(1, 2), esperados.at(1));
  }

  // ---- The dialog of the pick list ---------------------------------------------------------------

  // It opens filled for the kind of CodigoMenu, ready; adds and removes
  // without a stage, even at stage 2; "&Aceptar" confirms and closes,
  // "&Cancelar" closes at once.
  void dialogo() {
    Catalogo();
    Etapa(2);
    Seleccionado(3, 4, "OM7", "OTRO MAGISTRAL", 1);
    FrmOtrSelSum* d = AbrirDialogo(4);
    QCOMPARE(d->windowTitle(), QString("Seleccionar > Medicamentos NO Esenciales"));
    QVERIFY(d->isModal());
    QCOMPARE(d->CboSum->currentText(), QString("Medicamento"));
    QCOMPARE(d->VfxSum->TextMatrix(0, 1).trimmed(), QString("Suministro"));
    QCOMPARE(d->ChkBus->text(), QString("Búsqueda Automática"));
    QCOMPARE(ColumnaGrilla(*d->VfxSum, 0), QStringList{"OM1"});
    QCOMPARE(ColumnaGrilla(*d->VfxSel, 1), QStringList{"OM7"});
    QCOMPARE(d->TxtNro->text(), QString("1"));
    QVERIFY(d->CmdAceptar->isEnabled() && !d->CmdAgregar->isEnabled() && !d->CmdQuitar->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtSu1));

    EnfocarFila(d->VfxSum, 1);
    QTest::mouseClick(d->CmdAgregar, Qt::LeftButton);
    QCOMPARE(ColumnaGrilla(*d->VfxSel, 0), (QStringList{"3", "4"}));
    QCOMPARE(d->TxtNro->text(), QString("2"));
    respuestas::Si();
    EnfocarFila(d->VfxSel, 1);
    QTest::mouseClick(d->CmdQuitar, Qt::LeftButton);
    QCOMPARE(ColumnaGrilla(*d->VfxSel, 0), QStringList{"4"});
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(ValorBase("SELECT COUNT(*) FROM TblRestriccion WHERE RstId > 0").toInt(), 1);

    respuestas::Aceptar();
    QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, kGuardada);
    QCOMPARE(ColorFondo(d->TxtSu1), colores::Cian);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(NivelRestriccion, 2);
    QCOMPARE(EtapaGuardada(), 2);

    delete d;
    respuestas::Limpiar();
    d = AbrirDialogo(1);
    QCOMPARE(d->windowTitle(), QString("Seleccionar > Medicamentos Esenciales"));
    QCOMPARE(d->VfxSum->Rows() - 1, 50);
    QCOMPARE(d->VfxSum->ColWidth(0), 700);
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
  }

  // F2 released in a grid goes back to the pane's search line only while
  // the grid shows its selection; an empty register says where to register.
  void dialogoTeclasYVacio() {
    respuestas::Aceptar();
    FrmOtrSelSum* d = AbrirDialogo(6);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             QStringList{"No hay registros de reactivos no esenciales.\r\rNOTA:\rPara registrar reactivos no "
                         "esenciales ir a: \rAdministración > Registros > Reactivos NO Esenciales."});
    QCOMPARE(d->VfxSum->Rows(), 1);
    QCOMPARE(d->VfxSum->TextMatrix(0, 1).trimmed(), QString("Nombre"));
    d->VfxSum->setFocus();
    QTest::keyClick(d->VfxSum, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->VfxSum));
    QVERIFY(!d->CmdAgregar->isEnabled());
    QTest::mouseClick(d->CmdCancelar, Qt::LeftButton);

    Seleccionado(2, 6, "OR1", "REACTIVO PROPIO", 1);
    respuestas::Limpiar();
    respuestas::Aceptar();
    delete d;
    d = AbrirDialogo(6);
    EnfocarFila(d->VfxSel, 1);
    QTest::keyClick(d->VfxSel, Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtSe1));
  }
};

REGISTRAR_PRUEBA(PruebaFrmSelSum);
#include "tst_frm_sel_sum.moc"
