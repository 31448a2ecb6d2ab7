// The frame of the report windows, on a bare report: a person presses
// "&Nuevo" (the period, the column boxes, the grid, "&Generar" and "&Aceptar"
// come on), moves with Enter from the period to "&Generar" and from the grid
// to "&Aceptar", opens the saved report with F5 on "&Nuevo" or "&Cancelar",
// right-clicks the grid for its counts and legend, double-clicks a cell, and
// the window locks again after a save or "&Cancelar".

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

// A report with a month combo, a grid of three rows, two column boxes and
// counts of the steps the frame ran.
class InformePrueba : public VentanaTrabajo, public BotonesInforme {
 public:
  explicit InformePrueba(bool conGenerar) {
    resize(1020, 659);
    CboMes = NuevoCombo(this, "CboMes", QRect(10, 10, 200, 21));
    CboMes->addItems({QStringLiteral("ENERO"), QStringLiteral("FEBRERO")});
    VfxInf = new Grilla(this);
    VfxInf->setObjectName(QStringLiteral("VfxInf"));
    VfxInf->setGeometry(10, 40, 900, 500);
    VfxInf->SetCols(3);
    VfxInf->SetRows(3);
    VfxInf->SetFixedRows(1);
    MarcoInforme::Lugares l;
    if (conGenerar) l.generar = QRect(800, 10, 97, 25);
    l.aceptar = QRect(690, 612, 97, 25);
    l.nuevo = QRect(797, 612, 97, 25);
    l.cancelar = QRect(904, 612, 97, 25);
    marco = new MarcoInforme(
        this, *this, l,
        {[this] { ++generados; }, [this] { ++aceptados; }, [this] { ++nuevos; }, [this] { ++cancelados; }});
    ChkUno = marco->NuevaCasilla("ChkUno", QStringLiteral("Uno"), QRect(10, 620, 60, 21));
    ChkDos = marco->NuevaCasilla("ChkDos", QStringLiteral("Dos"), QRect(80, 620, 60, 21));
    marco->InstalarTeclas(CboMes, VfxInf, [this] { ++guardadosAbiertos; });
  }

  QComboBox* CboMes = nullptr;
  Grilla* VfxInf = nullptr;
  QCheckBox* ChkUno = nullptr;
  QCheckBox* ChkDos = nullptr;
  MarcoInforme* marco = nullptr;
  int generados = 0;
  int aceptados = 0;
  int nuevos = 0;
  int cancelados = 0;
  int guardadosAbiertos = 0;
};

}  // namespace

class PruebaMarcoInforme : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  std::unique_ptr<InformePrueba> informe_;

  InformePrueba* Abrir(bool conGenerar = true) {
    informe_ = std::make_unique<InformePrueba>(conGenerar);
    apoyo::MostrarActiva(informe_.get());
    return informe_.get();
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
  }
  void cleanup() {
    informe_.reset();
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    entorno_.Terminar();
  }

  void botonesYSusPasos() {
    InformePrueba* v = Abrir();
    const std::pair<QPushButton*, QString> botones[] = {{v->CmdGenerar, QStringLiteral("&Generar")},
                                                        {v->CmdAceptar, QStringLiteral("&Aceptar")},
                                                        {v->CmdNuevo, QStringLiteral("&Nuevo")},
                                                        {v->CmdCancelar, QStringLiteral("&Cancelar")}};
    for (const auto& [boton, texto] : botones) {
      QVERIFY(boton);
      QCOMPARE(boton->text(), texto);
      QCOMPARE(ColorFondo(boton), colores::CaraBoton);
      boton->click();
    }
    QCOMPARE(v->generados, 1);
    QCOMPARE(v->aceptados, 1);
    QCOMPARE(v->nuevos, 1);
    QCOMPARE(v->cancelados, 1);
    QVERIFY(v->ChkUno->isChecked() && v->ChkDos->isChecked());

    // A report without "&Generar".
    v = Abrir(false);
    QCOMPARE(v->CmdGenerar, nullptr);
    QCOMPARE(v->findChild<QPushButton*>(QStringLiteral("CmdGenerar")), nullptr);
    v->marco->Abrir();
    v->marco->Bloquear();
    QVERIFY(v->CmdNuevo->isEnabled());
  }

  void bloqueadoYAbierto() {
    InformePrueba* v = Abrir();
    v->marco->Bloquear();
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* apagado :
         std::initializer_list<QWidget*>{v->CboMes, v->ChkUno, v->ChkDos, v->VfxInf, v->CmdGenerar, v->CmdAceptar})
      QVERIFY2(!apagado->isEnabled(), qPrintable(apagado->objectName()));
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());

    // "&Nuevo" with the focus: the period takes it; the button goes back to
    // its face.
    MarcoInforme::MarcarBoton(v->CmdNuevo);
    QVERIFY(v->CmdNuevo->hasFocus());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    v->marco->Abrir();
    QVERIFY(!v->VentanaBloqueada);
    for (QWidget* encendido :
         std::initializer_list<QWidget*>{v->CboMes, v->ChkUno, v->ChkDos, v->VfxInf, v->CmdGenerar, v->CmdAceptar})
      QVERIFY2(encendido->isEnabled(), qPrintable(encendido->objectName()));
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::CaraBoton);
    QVERIFY(v->CboMes->hasFocus());

    // Opened without the focus on "&Nuevo", the focus stays where it was.
    v->marco->Bloquear();
    v->CmdCancelar->setFocus();
    v->marco->Abrir();
    QVERIFY(v->CmdCancelar->hasFocus());
  }

  void teclas() {
    InformePrueba* v = Abrir();
    v->marco->Abrir();
    QTest::keyClick(v->CboMes, Qt::Key_Return);
    QVERIFY(v->CmdGenerar->hasFocus());
    QCOMPARE(v->generados, 0);
    // The grid shows its selection when it takes the focus.
    v->VfxInf->SetBackColorSel(colores::Blanco);
    v->VfxInf->setFocus();
    QCOMPARE(v->VfxInf->BackColorSel(), colores::GrisClaro);
    QTest::keyClick(v->VfxInf, Qt::Key_Enter);
    QVERIFY(v->CmdAceptar->hasFocus());
    QCOMPARE(v->aceptados, 0);

    QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QTest::keyClick(v->CmdAceptar, Qt::Key_F5);
    QCOMPARE(v->guardadosAbiertos, 2);

    // Tab runs "&Nuevo", the period, "&Generar", the grid, "&Aceptar",
    // "&Cancelar".
    QCOMPARE(v->CmdNuevo->nextInFocusChain(), v->CboMes);
    QCOMPARE(v->CboMes->nextInFocusChain(), v->CmdGenerar);
    QCOMPARE(v->CmdGenerar->nextInFocusChain(), v->VfxInf);
    // (the grid's own parts come next in the chain, then "&Aceptar")
    QWidget* trasGrilla = v->VfxInf->nextInFocusChain();
    while (v->VfxInf->isAncestorOf(trasGrilla)) trasGrilla = trasGrilla->nextInFocusChain();
    QCOMPARE(trasGrilla, v->CmdAceptar);
    QCOMPARE(v->CmdAceptar->nextInFocusChain(), v->CmdCancelar);
  }

  void menuYDobleClicDeLaGrilla() {
    InformePrueba* v = Abrir();
    MarcoInforme::InstalarMenu(
        v->VfxInf,
        {{11, QStringLiteral("DobleClic")}, {12, QStringLiteral("UnaColumna")}, {13, QStringLiteral("Mes")}});
    QList<int> columnas;
    MarcoInforme::InstalarDobleClic(v->VfxInf, [&columnas](int columna) { columnas << columna; });

    respuestasMenu::Descartar();
    emit v->VfxInf->customContextMenuRequested(QPoint(3, 3));
    const auto mostrados = respuestasMenu::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados.last().posicion, v->VfxInf->viewport()->mapToGlobal(QPoint(3, 3)));
    QCOMPARE(mostrados.last().contenido,
             (QStringList{"Número de Filas: 2", "Número de Columnas: 2", "-", "Doble Clic (Columna)", "  Mes"}));
    QCOMPARE(ContextoMenu, QStringLiteral("Grilla"));

    emit v->VfxInf->doubleClicked(v->VfxInf->model()->index(2, 1));
    QCOMPARE(columnas, QList<int>{1});
    QCOMPARE(v->VfxInf->Row(), 2);
    emit v->VfxInf->doubleClicked(QModelIndex());
    QCOMPARE(columnas, QList<int>{1});

    // The pointer's double click on a cell runs the action once, with the
    // cell's column, its row made current; below the rows it does nothing.
    QApplication::processEvents();
    const QRect celda = v->VfxInf->visualRect(v->VfxInf->model()->index(1, 0));
    QVERIFY(celda.isValid());
    QTest::mouseDClick(v->VfxInf->viewport(), Qt::LeftButton, {}, celda.center());
    QCOMPARE(columnas, (QList<int>{1, 0}));
    QCOMPARE(v->VfxInf->Row(), 1);
    const QPoint debajo(celda.center().x(), v->VfxInf->viewport()->height() - 2);
    QVERIFY(!v->VfxInf->indexAt(debajo).isValid());
    QTest::mouseDClick(v->VfxInf->viewport(), Qt::LeftButton, {}, debajo);
    QCOMPARE(columnas, (QList<int>{1, 0}));
  }

  void ayudaQueSigueAlPuntero() {
    InformePrueba* v = Abrir();
    QList<QPair<int, int>> pedidas;
    InstalarAyudaGrilla(v->VfxInf, [&pedidas](int fila, int columna) {
      pedidas << qMakePair(fila, columna);
      return fila == 0 ? QStringLiteral("Título") : QString();
    });
    const QRect celda = v->VfxInf->visualRect(v->VfxInf->model()->index(0, 1));
    QMouseEvent mover(QEvent::MouseMove, celda.center(), v->VfxInf->viewport()->mapToGlobal(celda.center()),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->VfxInf->viewport(), &mover);
    QVERIFY(!pedidas.isEmpty());
    QCOMPARE(pedidas.last(), qMakePair(0, 1));
    QCOMPARE(v->VfxInf->toolTip(), QStringLiteral("Título"));
  }

  void menuConLeyendaDelMomento() {
    InformePrueba* v = Abrir();
    QString columna = QStringLiteral("Mes");
    MarcoInforme::InstalarMenuSegun(v->VfxInf, [&columna] {
      return std::map<int, QString>{
          {11, QStringLiteral("DobleClic")}, {12, QStringLiteral("UnaColumna")}, {13, columna}};
    });
    respuestasMenu::Descartar();
    emit v->VfxInf->customContextMenuRequested(QPoint(3, 3));
    columna = QStringLiteral("Saldo");
    emit v->VfxInf->customContextMenuRequested(QPoint(3, 3));
    const auto mostrados = respuestasMenu::Mostrados();
    QCOMPARE(mostrados.size(), 2);
    QCOMPARE(mostrados.first().contenido.last(), QStringLiteral("  Mes"));
    QCOMPARE(mostrados.last().contenido.last(), QStringLiteral("  Saldo"));
  }
};

REGISTRAR_PRUEBA(PruebaMarcoInforme);
#include "tst_marco_informe.moc"
