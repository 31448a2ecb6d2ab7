// Every window the menu opens, as a person meets it with the keyboard: it
// takes the keyboard at once, so that an Alt key of one of its buttons works
// without a Tab first, even a letter the menu bar uses too; Enter on any of
// its buttons presses it; and a button that had the focus when a message box
// took the keyboard loses its yellow once the keyboard comes back to another
// control. A document written with the Alt keys alone is saved. A locked
// window's lines grid, reached with Tab, takes no key or click.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "ApoyoMdi.h"
#include "almacen/VentanaAlmacen.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/CuadrosReales.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Sql.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace respuestas = plataforma::respuestas;
using namespace apoyo_mdi;

namespace {

// The registered windows the menu tree opens.
QStringList ClavesMenuRegistradas() {
  QStringList claves;
  for (const QString& clave : ClavesDelArbol()) {
    if (VentanaRegistrada(clave) && !claves.contains(clave)) claves << clave;
  }
  return claves;
}

// The window's push buttons that a person can reach: shown and enabled.
QList<QPushButton*> Botones(QWidget* ventana) {
  QList<QPushButton*> botones;
  for (QPushButton* b : ventana->findChildren<QPushButton*>()) {
    if (b->isVisibleTo(ventana) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) botones << b;
  }
  return botones;
}

// The Alt letter of a text ("&Aceptar": Qt::Key_A); 0 for none.
int Letra(const QString& texto) {
  const QKeySequence mnemonico = QKeySequence::mnemonic(texto);
  return mnemonico.isEmpty() ? 0 : mnemonico[0].key();
}

// Alt with the letter, where the keyboard is.
void Alt(int tecla) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::AltModifier); }

// A supply valued at 2.50, a supplier, a representative and the positive adjustment
// "DONACION", for a positive adjustment of today in the working year.
void FixturaAjuste() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "2.50"},
                                {"SelAct", 1}});
  InsertarFila("TblProveedores",
               {{"ProId", 4}, {"ProNom", "DROGUERIA SUR"}, {"ProSts", 1}, {"ProAct", 1}, {"ProTip", 1}});
  InsertarFila(
      "TblRepresentantes",
      {{"RepId", 5}, {"RepNom", "ANA"}, {"RepApe", "ROJAS"}, {"RepApm", "VACA"}, {"RepSts", 1}, {"RepAct", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 22}, {"MvsTip", "DONACION"}, {"ClaNro", 2}});
  CerrarConexion();
  GestionActual = QDate::currentDate().year();
  UsuarioActual = 3;
}

// The window closed and gone, with its frame.
void Cerrar(QWidget* ventana) {
  if (auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget())) {
    delete marco;
  } else {
    delete ventana;
  }
  QApplication::processEvents();
}

}  // namespace

class PruebaTecladoVentanas : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;
  FrmMdi* mdi_ = nullptr;

  // The window of the key, opened as the menu opens it; the buttons do
  // nothing but tell they were pressed.
  QWidget* Abrir(const QString& clave) {
    OpcionActual = clave;
    QWidget* v = AbrirVentana(clave);
    if (!v) return nullptr;
    for (QPushButton* b : v->findChildren<QPushButton*>()) b->disconnect();
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar(11);
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    mdi_ = FrmMdi::Instancia();
    apoyo::MostrarActiva(mdi_);
    QVERIFY(ClavesMenuRegistradas().size() > 10);
  }
  void cleanup() { entorno_.Terminar(); }

  void alAbrirTomaElTeclado() {
    for (const QString& clave : ClavesMenuRegistradas()) {
      QWidget* v = Abrir(clave);
      QVERIFY2(v, qPrintable(clave));
      QTRY_VERIFY2(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()), qPrintable(clave));
      QVERIFY2(QApplication::focusWidget()->isEnabled(), qPrintable(clave));
      // The Alt key of a button of its own, with no Tab before.
      for (QPushButton* b : Botones(v)) {
        const QKeySequence alt = QKeySequence::mnemonic(b->text());
        if (alt.isEmpty()) continue;
        QSignalSpy pulsado(b, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), alt[0].key(), Qt::AltModifier);
        QTRY_VERIFY2(pulsado.size() == 1, qPrintable(clave + QStringLiteral(": ") + b->text()));
        break;
      }
      Cerrar(v);
    }
  }

  // Every window opens with the keyboard on the first control of its tab
  // order the user can act with, marked yellow: windows whose locked grid
  // comes first in that order pass it over (it takes no edit and shows no
  // mark), as the update window, which orders its controls itself, does.
  void primerControlAlAbrir_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("control");
    for (const char* clave : {"AdmRegAdm", "AdmRepAdm", "AdmEliMov", "AdmEliDsv", "AdmEliDsf", "AdmInd",
                              "AdmHerGesAbr", "AdmHerGesCer", "UsoPreTra", "AdmModPreTra", "AdmActMed"})
      QTest::newRow(clave) << clave << "CmdNuevo";
  }
  void primerControlAlAbrir() {
    QFETCH(QString, clave);
    QFETCH(QString, control);
    QWidget* v = Abrir(clave);
    QVERIFY(v);
    QTRY_VERIFY(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()));
    QWidget* foco = QApplication::focusWidget();
    QCOMPARE(foco->objectName(), control);
    QCOMPARE(ColorFondo(foco), colores::Amarillo);
    // Along the tab order from the window, no control the user can act with
    // (enabled, shown, not a grid) comes before it.
    const QStringList orden = apoyo::OrdenFoco(
        v,
        [v](QWidget* w) {
          return v->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
                 !qobject_cast<Grilla*>(w);
        },
        1);
    QCOMPARE(orden, QStringList{control});
    Cerrar(v);
  }

  // A locked window's lines grid takes no entry, as a person meets it: the
  // window opened by its key, Tab until the keyboard is on the grid, then a
  // key the window binds there or a double click on its empty line: no box,
  // no window over it, no editor shown, the grid's rows, texts and colours
  // as they were and the keyboard still on it, whose Alt+N still presses
  // "&Nuevo". (The windows' own tests show the same keys acting once
  // "&Nuevo" started a document.)
  void grillaBloqueadaSinEntrada_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("grilla");
    QTest::addColumn<int>("tecla");  // 0: a double click
    const auto teclas = [](const char* clave, const char* grilla, std::initializer_list<int> lista) {
      for (int tecla : lista)
        QTest::addRow("%s, %s", clave, qPrintable(QKeySequence(tecla).toString())) << clave << grilla << tecla;
    };
    // Enter, the keypad's Enter and I open the increment editor, O the
    // observation's, Delete asks, a double click opens the supply's chart.
    teclas("ProCon", "VfxCon", {Qt::Key_Return, Qt::Key_Enter, Qt::Key_I, Qt::Key_O, Qt::Key_Delete});
    QTest::newRow("ProCon, doble clic") << "ProCon" << "VfxCon" << 0;
    // Enter and a double click take the line back, Delete asks.
    for (const char* clave : {"UsoPreTra", "AdmModPreTra"}) {
      teclas(clave, "VfxTra", {Qt::Key_Return, Qt::Key_Delete});
      QTest::addRow("%s, doble clic", clave) << clave << "VfxTra" << 0;
    }
  }
  void grillaBloqueadaSinEntrada() {
    QFETCH(QString, clave);
    QFETCH(QString, grilla);
    QFETCH(int, tecla);
    auto* v = qobject_cast<VentanaTrabajo*>(Abrir(clave));
    QVERIFY(v);
    QVERIFY(v->VentanaBloqueada);
    auto* g = v->findChild<Grilla*>(grilla);
    QVERIFY(g);
    QTRY_VERIFY(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()));
    // The window settled as it opened, the keyboard on its first control.
    QApplication::processEvents();
    for (int i = 0; i < 20 && !g->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(g->hasFocus());
    // What the grid and the window show.
    const auto estado = [v, g] {
      QStringList partes{QString::number(g->Rows()), QString::number(g->Row()),
                         QString::number(qlonglong(g->BackColorSel()))};
      for (int r = 0; r < g->Rows(); ++r) partes << apoyo::FilaGrilla(*g, r).join('|');
      for (QWidget* w : v->findChildren<QWidget*>())
        if (w->isVisible() && !w->objectName().isEmpty()) partes << w->objectName();
      return partes;
    };
    const QStringList antes = estado();
    // A window that takes the keyboard over this one (a chart) is told and
    // closed.
    QStringList encima;
    QTimer vigia;
    connect(&vigia, &QTimer::timeout, [&encima] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        encima << modal->windowTitle();
        modal->close();
      }
    });
    vigia.start(10);
    if (tecla) {
      QTest::keyClick(g, Qt::Key(tecla));
    } else {
      const QPoint celda = g->visualRect(g->model()->index(1, 1)).center();
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda);
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda);
    }
    QApplication::processEvents();
    vigia.stop();
    QCOMPARE(apoyo::Textos(), QStringList());
    QCOMPARE(encima, QStringList());
    QCOMPARE(estado(), antes);
    QVERIFY(g->hasFocus());
    // The window's own Alt keys still reach it from the grid.
    auto* nuevo = v->findChild<QPushButton*>(QStringLiteral("CmdNuevo"));
    QVERIFY(nuevo);
    QSignalSpy pulsado(nuevo, &QPushButton::clicked);
    QTest::keyClick(g, Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(pulsado.size(), 1);
    Cerrar(v);
  }

  void enterPresionaCadaBoton() {
    for (const QString& clave : ClavesMenuRegistradas()) {
      QWidget* v = Abrir(clave);
      QVERIFY2(v, qPrintable(clave));
      for (QPushButton* b : Botones(v)) {
        const QString donde = clave + QStringLiteral(": ") + b->objectName();
        b->setFocus(Qt::TabFocusReason);
        QVERIFY2(b->hasFocus(), qPrintable(donde));
        QVERIFY2(ColorFondo(b) == colores::Amarillo, qPrintable(donde));
        QSignalSpy pulsado(b, &QPushButton::clicked);
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY2(pulsado.size() == 1, qPrintable(donde));
      }
      Cerrar(v);
    }
  }

  // A positive adjustment in the maximised frame, whose menu bar answers
  // Alt+A ("&Almacenamiento") too: Alt+N starts it, Alt+G adds the typed
  // line, Alt+A saves it with its rows; Alt+N then Alt+C drops the next one,
  // and Alt+C on the locked window closes it. Meanwhile a letter that no
  // button of the window has still opens its menu.
  void altEnVentanaDeDocumento() {
    FixturaAjuste();
    mdi_->showMaximized();
    QTRY_VERIFY(mdi_->isMaximized());
    OpcionActual = QStringLiteral("AlmPos");
    QPointer<VentanaAlmacen> v = qobject_cast<VentanaAlmacen*>(AbrirVentana(OpcionActual));
    QVERIFY(v);
    QTRY_VERIFY(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(mdi_->Accion("MnuAlm")->isEnabled());
    QCOMPARE(Letra(mdi_->Accion("MnuAlm")->text()), int(Qt::Key_A));

    Alt(Qt::Key_N);
    QVERIFY(!v->VentanaBloqueada);
    apoyo::Reescribir(v->TxtDoc, "77");
    apoyo::ElegirActivando(v->CboFin, "S");
    apoyo::ElegirActivando(v->CboAju, "DONACION");
    OpcionActual = v->OpcionVentana;
    if (auto* proveedores = dynamic_cast<ReceptorProveedor*>(v.data()))
      proveedores->CargarProveedor(4, "DROGUERIA SUR", 1);
    v->CargarRepresentante(5, "ANA ROJAS VACA", 1);
    v->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
    apoyo::Teclear(v->TxtLot, "A-1");
    apoyo::Elegir(v->CboGen, "NO");
    apoyo::Elegir(v->CboNac, "NO");
    v->DtpVto->setDate(QDate(QDate::currentDate().year() + 2, 6, 30));
    apoyo::Reescribir(v->TxtCan, "4");
    apoyo::Reescribir(v->TxtUni, "2.50");
    Alt(Qt::Key_G);
    QCOMPARE(v->Vfx->Rows(), 2);

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Alt(Qt::Key_A);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()),
             (QStringList{"¿Esta seguro que desea guardar el ajuste positivo con un solo suministro?",
                          "¿Desea guardar el ajuste positivo Nº Doc: 77 para S  por DONACION?",
                          "El ajuste positivo Nº Doc: 77 se guardó correctamente."}));
    QCOMPARE(apoyo::ValorBase("SELECT COUNT(*) FROM TblMovimiento WHERE MvsId = 22 AND MovPos = 4").toInt(), 1);
    QCOMPARE(apoyo::ValorBase("SELECT PosDoc FROM TblPositivos WHERE PosId > 0").toString(), QString("77"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!QApplication::activePopupWidget());

    respuestas::Limpiar();
    Alt(Qt::Key_N);
    QVERIFY(!v->VentanaBloqueada);
    Alt(Qt::Key_C);
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(respuestas::Mostrados().isEmpty());

    // A top menu whose letter no button of the window has.
    QList<int> letrasVentana;
    for (QPushButton* b : Botones(v)) letrasVentana << Letra(b->text());
    QAction* libre = nullptr;
    for (QAction* a : mdi_->menuBar()->actions()) {
      if (a->isEnabled() && a->menu() && Letra(a->text()) && !letrasVentana.contains(Letra(a->text()))) {
        libre = a;
        break;
      }
    }
    QVERIFY(libre);
    Alt(Letra(libre->text()));
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget*>(libre->menu()));
    // Escape closes the menu, a second Escape leaves the menu bar.
    QTest::keyClick(libre->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    if (QApplication::focusWidget() == mdi_->menuBar()) QTest::keyClick(mdi_->menuBar(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::focusWidget() && v->isAncestorOf(QApplication::focusWidget()));
    Alt(Qt::Key_C);
    QTRY_VERIFY(!v);
  }

  // A check behind "&Aceptar" warns and puts the focus on a field: the
  // button gives up its yellow once the keyboard is back from the box.
  void colorFocoTrasUnCuadro() {
    for (const QString& clave : ClavesMenuRegistradas()) {
      QWidget* v = Abrir(clave);
      QVERIFY2(v, qPrintable(clave));
      const QList<QPushButton*> botones = Botones(v);
      if (botones.size() < 2) {
        Cerrar(v);
        continue;
      }
      QPushButton* boton = botones.first();
      QPushButton* otro = botones.last();
      boton->setFocus(Qt::TabFocusReason);
      QCOMPARE(ColorFondo(boton), colores::Amarillo);
      apoyo::ConCuadrosReales([&] {
        MostrarAdvertencia(QStringLiteral("Registrar el nombre."));
        otro->setFocus(Qt::OtherFocusReason);
      });
      QTRY_VERIFY2(otro->hasFocus(), qPrintable(clave));
      QVERIFY2(ColorFondo(boton) == colores::CaraBoton, qPrintable(clave + QStringLiteral(": ") + boton->objectName()));
      QVERIFY2(ColorFondo(otro) == colores::Amarillo, qPrintable(clave + QStringLiteral(": ") + otro->objectName()));
      Cerrar(v);
    }
  }
};

REGISTRAR_PRUEBA(PruebaTecladoVentanas);
#include "tst_teclado_ventanas.moc"
