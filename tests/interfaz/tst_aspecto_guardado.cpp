// The text of the boxes and grids a look disables, as a person sees it: in
// the saved (light blue) and locked (button-shadow grey) looks every box —
// text box, combo, date picker — and every grid shows its text in the one
// grey text colour, the grid's selected row and header row too; open to
// entry, the text is black again.

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QSet>

#include "apoyo/Pruebas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Grilla.h"

namespace {

class VentanaCampos : public VentanaTrabajo {
 public:
  VentanaCampos() {
    resize(420, 200);
    caja = new QLineEdit(QStringLiteral("HOSPITAL DE CLÍNICAS"), this);
    caja->setGeometry(10, 10, 200, 22);
    combo = new QComboBox(this);
    combo->addItem(QStringLiteral("Segundo Nivel"));
    combo->setGeometry(10, 40, 200, 22);
    fecha = new QDateEdit(QDate(2026, 12, 1), this);
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    fecha->setGeometry(10, 70, 200, 22);
    grilla = new Grilla(this);
    grilla->setGeometry(220, 10, 190, 120);
    TitularGrilla(*grilla, 2, {QStringLiteral("Cod"), QStringLiteral("Nombre")});
    DimensionarGrilla(*grilla, 2, {900, 1800});
    grilla->AddItem(QStringLiteral("M0001\tPARACETAMOL"));
    grilla->AddItem(QStringLiteral("M0002\tAMOXICILINA"));
    SeleccionarPrimeraFila(*grilla);
  }
  QList<QWidget*> Campos() const { return {caja, combo, fecha, grilla}; }
  QLineEdit* caja;
  QComboBox* combo;
  QDateEdit* fecha;
  Grilla* grilla;
};

// The colour of the text drawn in the control: the darkest pixel of the
// left half inside its frame (clear of frames and arrows), which the
// glyphs' full strokes give.
QColor ColorTexto(QWidget* control) {
  const QImage imagen = control->grab().toImage();
  QColor oscuro = Qt::white;
  for (int y = 4; y < imagen.height() - 4; ++y) {
    for (int x = 4; x < imagen.width() / 2; ++x) {
      const QColor c = imagen.pixelColor(x, y);
      if (c.lightness() < oscuro.lightness()) oscuro = c;
    }
  }
  return oscuro;
}

// Antialiased strokes over a coloured fill come out a few steps off the
// pen's colour; Qt's own disabled grey lies far beyond this.
constexpr int kTolerancia = 20;

bool Cercano(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= kTolerancia && std::abs(a.green() - b.green()) <= kTolerancia &&
         std::abs(a.blue() - b.blue()) <= kTolerancia;
}

}  // namespace

class PruebaAspectoGuardado : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void textoGrisDeLosCamposInactivos_data() {
    QTest::addColumn<int>("aspecto");
    QTest::addColumn<QColor>("texto");
    QTest::newRow("guardado") << int(AspectoCampo::Guardado) << ColorDesdeVb(colores::GrisTexto);
    QTest::newRow("bloqueado") << int(AspectoCampo::Bloqueado) << ColorDesdeVb(colores::GrisTexto);
    QTest::newRow("edicion") << int(AspectoCampo::Edicion) << QColor(Qt::black);
  }
  void textoGrisDeLosCamposInactivos() {
    QFETCH(int, aspecto);
    QFETCH(QColor, texto);
    VentanaCampos v;
    if (aspecto == int(AspectoCampo::Guardado)) ColorearGrillaEdicion(*v.grilla);
    if (aspecto == int(AspectoCampo::Bloqueado)) ColorearGrillaBloqueada(*v.grilla);
    AplicarAspectoCampos(v.Campos(), static_cast<AspectoCampo>(aspecto));
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    for (QWidget* campo : v.Campos()) {
      QCOMPARE(campo->isEnabled(), aspecto == int(AspectoCampo::Edicion));
      const QColor visto = ColorTexto(campo);
      QVERIFY2(Cercano(visto, texto),
               qPrintable(campo->metaObject()->className() + QStringLiteral(": ") + visto.name()));
    }
  }

  // The disabled grid's selected row is drawn in the same grey as the
  // rest: one text colour in the grid.
  void grillaInactivaDeUnSoloColor() {
    VentanaCampos v;
    ColorearGrillaEdicion(*v.grilla);
    AplicarAspectoCampos({v.grilla}, AspectoCampo::Guardado);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QColor gris = ColorDesdeVb(colores::GrisTexto);
    for (int fila = 0; fila < v.grilla->Rows(); ++fila) {
      const QRect celda = v.grilla->visualRect(v.grilla->model()->index(fila, 0));
      const QImage imagen = v.grilla->viewport()->grab(celda).toImage();
      QColor oscuro = Qt::white;
      for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width() - 1; ++x) {
          const QColor c = imagen.pixelColor(x, y);
          if (c.lightness() < oscuro.lightness()) oscuro = c;
        }
      }
      QVERIFY2(Cercano(oscuro, gris), qPrintable(QStringLiteral("fila %1: %2").arg(fila).arg(oscuro.name())));
    }
  }
};

REGISTRAR_PRUEBA(PruebaAspectoGuardado);
#include "tst_aspecto_guardado.moc"
