// The search row of the list windows, on a bare host window: a person types
// into a box and presses Enter (which searches at once, or only once a key
// has reached a box, by the window's rule), turns the search-while-typing
// option over with F2 (stored as his own, "?" then disabled), moves with the
// arrows between the column combo, the boxes and the grid, and chooses a
// column (the window then picks one box, three or the group combo).

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Controles.h"
#include "interfaz/FilaBusqueda.h"
#include "plataforma/Aspecto.h"

namespace {

using Marca = FilaBusqueda::MarcaTecleo;

// A window holding a search row, a grid stand-in below it and counts of the
// row's calls.
class VentanaFila : public QWidget, public ControlesBusqueda {
 public:
  VentanaFila(Marca marca, bool conGrupo, bool conPeriodo = false) {
    resize(900, 200);
    FilaBusqueda::Lugares l;
    l.columna = LugarTwips(100, 100, 3000, 315);
    l.una = LugarTwips(3200, 100, 6000, 315);
    l.tres = {LugarTwips(3200, 100, 1900, 315), LugarTwips(5200, 100, 1900, 315), LugarTwips(7300, 100, 1900, 315)};
    if (conGrupo) l.grupo = LugarTwips(3200, 100, 6000, 315);
    l.periodo = conPeriodo;
    l.buscar = LugarTwips(9300, 100, 400, 315);
    l.opcion = LugarTwips(9800, 160, 195, 195);
    fila = new FilaBusqueda(this, *this, l, marca);
    grilla = new QLineEdit(this);
    grilla->setGeometry(LugarTwips(100, 600, 9000, 1500));
    fila->grilla = grilla;
    fila->buscar = [this] { ++busquedas; };
    fila->elegirColumna = [this] { ++columnasElegidas; };
    CboCol->addItems({QStringLiteral("Código"), QStringLiteral("Nombre")});
    columnasElegidas = 0;
    fila->Mostrar(FilaBusqueda::Control::Una);
  }

  FilaBusqueda* fila = nullptr;
  QLineEdit* grilla = nullptr;
  int busquedas = 0;
  int columnasElegidas = 0;
};

}  // namespace

class PruebaFilaBusqueda : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  std::unique_ptr<VentanaFila> ventana_;

  VentanaFila* Abrir(Marca marca, bool conGrupo = false, bool conPeriodo = false) {
    ventana_ = std::make_unique<VentanaFila>(marca, conGrupo, conPeriodo);
    apoyo::MostrarActiva(ventana_.get());
    return ventana_.get();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OpcionBusqueda = 0;
  }
  void cleanup() {
    ventana_.reset();
    UsuarioActual = 0;
    entorno_.Terminar();
  }

  void controlesNombrados() {
    VentanaFila* v = Abrir(Marca::Ninguna);
    for (const char* nombre : {"CboCol", "TxtBus", "TxtBu1", "TxtBu2", "TxtBu3", "CmdBuscar", "ChkBus"})
      QVERIFY2(v->findChild<QWidget*>(QLatin1String(nombre)), nombre);
    QCOMPARE(v->CmdBuscar->text(), QStringLiteral("?"));
    QCOMPARE(v->CboBus, nullptr);
    QCOMPARE(v->fila->Entradas().size(), 5);
    QVERIFY(Abrir(Marca::Ninguna, true)->CboBus);
    QCOMPARE(ventana_->fila->Entradas().size(), 6);
  }

  // Enter in a box by each window's rule; "teclas" are typed first (a
  // letter writes, Left does not).
  void enterSegunLaMarca_data() {
    QTest::addColumn<int>("marca");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<int>("enters");
    QTest::addColumn<int>("busquedas");
    QTest::addColumn<bool>("tecleada");
    QTest::newRow("sin marca: el primer Enter busca") << int(Marca::Ninguna) << "" << 1 << 1 << false;
    QTest::newRow("Enter marca: el primero solo marca") << int(Marca::EnterMarca) << "" << 1 << 0 << true;
    QTest::newRow("Enter marca: el segundo busca") << int(Marca::EnterMarca) << "" << 2 << 1 << true;
    QTest::newRow("Enter marca: tras una letra busca") << int(Marca::EnterMarca) << "A" << 1 << 1 << true;
    QTest::newRow("Enter marca: una flecha no marca") << int(Marca::EnterMarca) << "<" << 1 << 0 << true;
    QTest::newRow("toda tecla: Enter nunca marca") << int(Marca::TodaTecla) << "" << 2 << 0 << false;
    QTest::newRow("toda tecla: una flecha marca") << int(Marca::TodaTecla) << "<" << 1 << 1 << true;
  }
  void enterSegunLaMarca() {
    QFETCH(int, marca);
    QFETCH(QString, antes);
    QFETCH(int, enters);
    QFETCH(int, busquedas);
    QFETCH(bool, tecleada);
    VentanaFila* v = Abrir(Marca(marca));
    v->TxtBus->setFocus();
    if (antes == QLatin1String("<"))
      QTest::keyClick(v->TxtBus, Qt::Key_Left);
    else if (!antes.isEmpty())
      apoyo::Teclear(v->TxtBus, antes);
    for (int i = 0; i < enters; ++i) QTest::keyClick(v->TxtBus, i % 2 ? Qt::Key_Enter : Qt::Key_Return);
    QCOMPARE(v->busquedas, busquedas);
    QCOMPARE(v->BusquedaTecleada, tecleada);
  }

  // Search while typing: only with the option on; without the mark only the
  // user's own changes search, with it any change once a key was typed.
  void buscarAlEscribir_data() {
    QTest::addColumn<int>("marca");
    QTest::addColumn<bool>("opcion");
    QTest::addColumn<int>("porTeclas");
    QTest::addColumn<int>("porCodigo");
    QTest::newRow("sin marca") << int(Marca::Ninguna) << true << 2 << 0;
    QTest::newRow("sin marca, sin opción") << int(Marca::Ninguna) << false << 0 << 0;
    QTest::newRow("Enter marca") << int(Marca::EnterMarca) << true << 2 << 1;
    QTest::newRow("Enter marca, sin opción") << int(Marca::EnterMarca) << false << 0 << 0;
    QTest::newRow("toda tecla") << int(Marca::TodaTecla) << true << 2 << 1;
  }
  void buscarAlEscribir() {
    QFETCH(int, marca);
    QFETCH(bool, opcion);
    QFETCH(int, porTeclas);
    QFETCH(int, porCodigo);
    VentanaFila* v = Abrir(Marca(marca));
    v->ChkBus->setChecked(opcion);
    // A change by the window before any key searches nothing.
    v->TxtBu2->setText(QStringLiteral("X"));
    QCOMPARE(v->busquedas, 0);
    apoyo::Teclear(v->TxtBus, QStringLiteral("AB"));
    QCOMPARE(v->busquedas, porTeclas);
    v->TxtBus->clear();
    QCOMPARE(v->busquedas, porTeclas + porCodigo);
  }

  void buscarAlEscribirPropioDeLaVentana() {
    VentanaFila* v = Abrir(Marca::TodaTecla);
    int propias = 0;
    v->fila->buscarAlEscribir = [&propias] { ++propias; };
    v->ChkBus->setChecked(true);
    apoyo::Teclear(v->TxtBu1, QStringLiteral("A"));
    QCOMPARE(propias, 1);
    QCOMPARE(v->busquedas, 0);
    // "?" and Enter still run the search itself.
    v->CmdBuscar->click();
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(v->busquedas, 2);
    QCOMPARE(propias, 1);
  }

  // F2 in a box turns the option over and stores it as the user's, "?"
  // following it; before the row has columns nothing is stored.
  void f2GuardaLaOpcion() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuBus) VALUES (7, 0)"));
    CerrarConexion();
    UsuarioActual = 7;
    VentanaFila* v = Abrir(Marca::EnterMarca);
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QVERIFY(!v->CmdBuscar->isEnabled());
    QCOMPARE(OpcionBusqueda, 1);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 1);
    QCOMPARE(v->busquedas, 0);
    // Unticked by a click.
    v->ChkBus->click();
    QVERIFY(v->CmdBuscar->isEnabled());
    QCOMPARE(OpcionBusqueda, 0);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 0);

    v->fila->Limpiar();
    v->ChkBus->click();
    QVERIFY(v->ChkBus->isChecked());
    QCOMPARE(OpcionBusqueda, 0);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 0);
  }

  void teclasDeFoco() {
    VentanaFila* v = Abrir(Marca::Ninguna, true);
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_Down);
    QVERIFY(v->grilla->hasFocus());
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_Up);
    QVERIFY(v->CboCol->hasFocus());
    // Enter on the column combo goes to the control the column shows.
    QTest::keyClick(v->CboCol, Qt::Key_Return);
    QVERIFY(v->TxtBus->hasFocus());
    v->fila->Mostrar(FilaBusqueda::Control::Tres);
    QTest::keyClick(v->CboCol, Qt::Key_Enter);
    QVERIFY(v->TxtBu1->hasFocus());
    v->fila->Mostrar(FilaBusqueda::Control::Grupo);
    QTest::keyClick(v->CboCol, Qt::Key_Return);
    QVERIFY(v->CboBus->hasFocus());
    QTest::keyClick(v->CboBus, Qt::Key_Backspace);
    QVERIFY(v->CboCol->hasFocus());
    v->CboBus->setFocus();
    QTest::keyClick(v->CboBus, Qt::Key_Return);
    QVERIFY(v->grilla->hasFocus());
    QCOMPARE(v->busquedas, 0);
  }

  void eligeColumnaYMuestraSusControles() {
    VentanaFila* v = Abrir(Marca::EnterMarca, true);
    v->CboCol->setCurrentIndex(1);
    QCOMPARE(v->columnasElegidas, 1);
    // Emptying the combo chooses nothing.
    v->CboCol->clear();
    QCOMPARE(v->columnasElegidas, 1);

    v->fila->Mostrar(FilaBusqueda::Control::Tres);
    QVERIFY(!v->TxtBus->isVisible());
    QVERIFY(v->TxtBu1->isVisible() && v->TxtBu2->isVisible() && v->TxtBu3->isVisible());
    QVERIFY(!v->CboBus->isVisible());
    v->fila->Mostrar(FilaBusqueda::Control::Grupo);
    QVERIFY(v->CboBus->isVisible());
    QVERIFY(!v->TxtBus->isVisible() && !v->TxtBu1->isVisible());
  }

  void habilitaColoreaYLimpiaLasEntradas() {
    VentanaFila* v = Abrir(Marca::EnterMarca, true);
    v->CboBus->addItem(QStringLiteral("GRUPO"));
    for (QLineEdit* caja : {v->TxtBus, v->TxtBu1, v->TxtBu2, v->TxtBu3}) caja->setText(QStringLiteral("A"));
    v->fila->Habilitar(false);
    v->fila->Colorear(colores::SombraBoton);
    for (QWidget* control : v->fila->Entradas()) {
      QVERIFY(!control->isEnabled());
      QCOMPARE(ColorFondo(control), colores::SombraBoton);
    }
    // The option and "?" are the window's to enable.
    QVERIFY(v->ChkBus->isEnabled());
    QVERIFY(v->CmdBuscar->isEnabled());

    v->fila->LimpiarCajas();
    for (QLineEdit* caja : {v->TxtBus, v->TxtBu1, v->TxtBu2, v->TxtBu3}) QVERIFY(caja->text().isEmpty());
    QCOMPARE(v->CboCol->count(), 2);
    v->fila->Limpiar();
    QCOMPARE(v->CboCol->count(), 0);
    QCOMPARE(v->CboBus->count(), 0);
  }

  void periodoBuscaConEnter() {
    VentanaFila* v = Abrir(Marca::EnterMarca, false, true);
    QVERIFY(v->DtpIni && v->DtpFin);
    QCOMPARE(v->DtpIni->objectName(), QString("DtpIni"));
    QVERIFY(!v->DtpIni->isVisible() && !v->DtpFin->isVisible());
    v->fila->Mostrar(FilaBusqueda::Control::Periodo);
    QVERIFY(v->DtpIni->isVisible() && v->DtpFin->isVisible());
    QVERIFY(!v->TxtBus->isVisible() && !v->TxtBu1->isVisible());
    QCOMPARE(v->DtpIni->geometry(), v->TxtBu1->geometry());
    QCOMPARE(v->DtpFin->geometry(), v->TxtBu2->geometry());
    // Enter on the column combo goes to the first date; Enter in a date
    // searches at once (no typed mark needed); changing a date does not.
    v->CboCol->setFocus();
    QTest::keyClick(v->CboCol, Qt::Key_Return);
    QVERIFY(v->DtpIni->hasFocus());
    v->DtpIni->setDate(QDate(2024, 3, 1));
    QCOMPARE(v->busquedas, 0);
    QTest::keyClick(v->DtpIni, Qt::Key_Return);
    QCOMPARE(v->busquedas, 1);
    QTest::keyClick(v->DtpFin, Qt::Key_Enter);
    QCOMPARE(v->busquedas, 2);
    // The dates keep their own looks: not among the row's entries.
    QVERIFY(!v->fila->Entradas().contains(v->DtpIni));
    v->fila->Mostrar(FilaBusqueda::Control::Una);
    QVERIFY(!v->DtpIni->isVisible());
    QVERIFY(v->TxtBus->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFilaBusqueda);
#include "tst_fila_busqueda.moc"
