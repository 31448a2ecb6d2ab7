// The reactions of a control to its own events: they run on the event, and a
// window that holds FinReaccionesVentana never has one run while it is being
// destroyed (Qt takes the focus from the controls on the way, which would
// run a focus reaction on the half-destroyed window).

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "apoyo/Pruebas.h"
#include "interfaz/EventosControl.h"

namespace {

// A dialog with one button whose reactions note what ran in an outside list,
// so that a run during the window's end can be seen after it.
class VentanaPrueba : public QDialog {
 public:
  explicit VentanaPrueba(QStringList* ocurridos) {
    Boton = new QPushButton(QStringLiteral("&Cancelar"), this);
    AlEvento(Boton, QEvent::FocusIn, [ocurridos] { *ocurridos << QStringLiteral("entra"); });
    AlEvento(Boton, QEvent::FocusOut, [ocurridos] { *ocurridos << QStringLiteral("sale"); });
    AlPresionarTecla(Boton, Qt::Key_Escape, [ocurridos] { *ocurridos << QStringLiteral("escape"); });
  }
  QPushButton* Boton = nullptr;
};

class VentanaConFin : public VentanaPrueba {
 public:
  using VentanaPrueba::VentanaPrueba;

 private:
  FinReaccionesVentana finReacciones_{this};
};

}  // namespace

class PruebaEventosControl : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // Shows the window with the focus on its button, as a person leaves it
  // before closing it.
  static void EnfocarBoton(VentanaPrueba& v) {
    v.show();
    QApplication::setActiveWindow(&v);
    v.Boton->setFocus();
    QApplication::processEvents();
  }

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void reaccionesCorrenConSuEvento() {
    QStringList ocurridos;
    VentanaConFin v(&ocurridos);
    EnfocarBoton(v);
    QVERIFY(v.Boton->hasFocus());
    QTest::keyClick(v.Boton, Qt::Key_Escape);
    QCOMPARE(ocurridos, (QStringList{"entra", "escape"}));
  }

  // Without the guard, destroying the window runs the focus-out reaction of
  // its focused button (the fault a reaction that captures the window turns
  // into a use after its end); with it, nothing runs.
  void ningunaReaccionAlDestruirLaVentana_data() {
    QTest::addColumn<bool>("conFin");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("sin guarda") << false << QStringList{"entra", "sale"};
    QTest::newRow("con guarda") << true << QStringList{"entra"};
  }
  void ningunaReaccionAlDestruirLaVentana() {
    QFETCH(bool, conFin);
    QFETCH(QStringList, esperado);
    QStringList ocurridos;
    std::unique_ptr<VentanaPrueba> v(conFin ? new VentanaConFin(&ocurridos) : new VentanaPrueba(&ocurridos));
    EnfocarBoton(*v);
    QVERIFY(v->Boton->hasFocus());
    v.reset();
    QCOMPARE(ocurridos, esperado);
  }
};

REGISTRAR_PRUEBA(PruebaEventosControl);
#include "tst_eventos_control.moc"
