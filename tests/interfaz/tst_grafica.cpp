// The historical consumption chart: which saved orders give the twelve
// months, the scale and marks of the drawing, and the window's button.

#include <QImage>
#include <QPushButton>
#include <QSqlDatabase>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/FrmOtrGra.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Colores.h"
#include "plataforma/MenuEmergente.h"

namespace {

using Meses = QList<int>;  // positions 1 to 12

// A saved quarterly order line: the three months per source.
void Cpt(int id, int suministro, QList<int> s, QList<int> p, QList<int> v) {
  InsertarFila(QStringLiteral("TblCPT"), {{"CPTId", id},
                                          {"SelId", suministro},
                                          {"CPTCS1", s[0]},
                                          {"CPTCS2", s[1]},
                                          {"CPTCS3", s[2]},
                                          {"CPTCP1", p[0]},
                                          {"CPTCP2", p[1]},
                                          {"CPTCP3", p[2]},
                                          {"CPTCV1", v[0]},
                                          {"CPTCV2", v[1]},
                                          {"CPTCV3", v[2]}});
}

void Cpp(int id, int programa, int suministro, QList<int> p) {
  if (!ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblCPPs WHERE CPPId = ?"), {id}).toInt()) {
    InsertarFila(QStringLiteral("TblCPPs"), {{"CPPId", id}, {"PrgId", programa}});
  }
  InsertarFila(QStringLiteral("TblCPP"),
               {{"CPPId", id}, {"SelId", suministro}, {"CPPCP1", p[0]}, {"CPPCP2", p[1]}, {"CPPCP3", p[2]}});
}

// Five saved orders of supply 7 (the oldest must be left out) and orders of
// another supply and another programme that must not be read.
void CargarPedidos() {
  QVERIFY(AbrirBaseLocal());
  // Order k's months m (1..3) per source: S = 100k + m, P = 10k + m, V = k.
  for (int k = 1; k <= 5; ++k) {
    Cpt(k, 7, {100 * k + 1, 100 * k + 2, 100 * k + 3}, {10 * k + 1, 10 * k + 2, 10 * k + 3}, {k, k, k});
    Cpt(k, 8, {9000, 9000, 9000}, {9000, 9000, 9000}, {9000, 9000, 9000});
  }
  // Programme 4: two orders of supply 7; programme 5 one.
  Cpp(1, 4, 7, {11, 12, 13});
  Cpp(3, 4, 7, {31, 32, 33});
  Cpp(3, 4, 8, {900, 900, 900});
  Cpp(2, 5, 7, {700, 700, 700});
  CerrarConexion();
}

Meses Valores(const FrmOtrGra& g) {
  Meses m;
  for (int i = 1; i <= 12; ++i) m << g.ValoresMensuales()[i];
  return m;
}

// How many pixels of the chart carry the curve's blue.
int PixelesAzules(QWidget* lienzo) {
  const QImage imagen = lienzo->grab().toImage();
  int n = 0;
  for (int y = 0; y < imagen.height(); ++y) {
    for (int x = 0; x < imagen.width(); ++x) {
      if (imagen.pixelColor(x, y) == QColor(0, 0, 255)) ++n;
    }
  }
  return n;
}

}  // namespace

class PruebaGrafica : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void paso_data() {
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("paso");
    QTest::newRow("11") << 11 << 1;
    QTest::newRow("14") << 14 << 1;
    QTest::newRow("15 par hacia arriba") << 15 << 2;
    QTest::newRow("16") << 16 << 2;
    QTest::newRow("25 par hacia abajo") << 25 << 2;
    QTest::newRow("35 par hacia arriba") << 35 << 4;
    QTest::newRow("100") << 100 << 10;
    QTest::newRow("105") << 105 << 10;
    QTest::newRow("115") << 115 << 12;
  }
  void paso() {
    QFETCH(int, maximo);
    QFETCH(int, paso);
    QCOMPARE(FrmOtrGra::PasoGrafica(maximo), paso);
  }

  // The four newest orders give the months, the newest quarter's third
  // month first; each financing reads its own columns.
  void datosPorFinanciamiento_data() {
    QTest::addColumn<int>("financiamiento");
    QTest::addColumn<int>("programa");
    QTest::addColumn<Meses>("meses");
    auto porPedido = [](auto mes) {
      Meses m;
      for (int k = 5; k >= 2; --k) m << mes(k, 3) << mes(k, 2) << mes(k, 1);
      return m;
    };
    QTest::newRow("todas") << 0 << 0 << porPedido([](int k, int m) { return 111 * k + 2 * m; });
    QTest::newRow("S") << 1 << 0 << porPedido([](int k, int m) { return 100 * k + m; });
    QTest::newRow("P") << 2 << 0 << porPedido([](int k, int m) { return 10 * k + m; });
    QTest::newRow("V") << 3 << 0 << porPedido([](int k, int) { return k; });
    QTest::newRow("P de un programa") << 2 << 4 << Meses{33, 32, 31, 13, 12, 11, 0, 0, 0, 0, 0, 0};
    QTest::newRow("programa sin pedidos") << 2 << 9 << Meses(12, 0);
    // A programme is read only with source P.
    QTest::newRow("S con programa") << 1 << 4 << porPedido([](int k, int m) { return 100 * k + m; });
  }
  void datosPorFinanciamiento() {
    QFETCH(int, financiamiento);
    QFETCH(int, programa);
    QFETCH(Meses, meses);
    CargarPedidos();
    FrmOtrGra grafica;
    grafica.CargarGrafica(7, financiamiento, programa);
    QCOMPARE(Valores(grafica), meses);
    QCOMPARE(grafica.ValorMaximo(), *std::max_element(meses.begin(), meses.end()));
    // The connection is closed again.
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Largest value 100: marks every 10, scale from -10 to 110, the newest
  // month at x = 12 and the oldest at x = 1; the curve shows in blue.
  void dibujo() {
    QVERIFY(AbrirBaseLocal());
    Cpt(1, 3, {0, 0, 0}, {0, 0, 0}, {40, 70, 100});
    Cpt(2, 3, {0, 0, 0}, {0, 0, 0}, {5, 20, 60});
    CerrarConexion();
    FrmOtrGra grafica;
    grafica.CargarGrafica(3, 3, 0);
    const auto& d = grafica.DibujoActual();
    QVERIFY(d.dibujado);
    QCOMPARE(d.maximo, 100);
    QCOMPARE(d.paso, 10);
    QCOMPARE(d.arriba, 110.0);
    QCOMPARE(d.abajo, -10.0);
    QCOMPARE(d.marcas, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    QCOMPARE(d.curva.size(), 12);
    QCOMPARE(d.curva.first(), QPointF(12, 60));
    QCOMPARE(d.curva[1], QPointF(11, 20));
    QCOMPARE(d.curva[2], QPointF(10, 5));
    QCOMPARE(d.curva[3], QPointF(9, 100));
    QCOMPARE(d.curva[5], QPointF(7, 40));
    QCOMPARE(d.curva.last(), QPointF(1, 0));
    // Drawn before the window shows, and still there once it is shown.
    grafica.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grafica));
    QVERIFY(PixelesAzules(grafica.PicGra) > 50);
    QCOMPARE(grafica.windowTitle(), QStringLiteral("  Consumo Histórico"));
  }

  // Marks at 2, 4, … 14 for a largest value of 15.
  void marcasConPasoRedondeado() {
    QVERIFY(AbrirBaseLocal());
    Cpt(1, 3, {15, 3, 9}, {0, 0, 0}, {0, 0, 0});
    CerrarConexion();
    FrmOtrGra grafica;
    grafica.CargarGrafica(3, 1, 0);
    QCOMPARE(grafica.DibujoActual().marcas, (QList<int>{2, 4, 6, 8, 10, 12, 14}));
    QCOMPARE(grafica.DibujoActual().arriba, 17.0);
  }

  // A largest value of 10 or less draws nothing and says nothing.
  void sinDibujoHasta10() {
    QVERIFY(AbrirBaseLocal());
    Cpt(1, 3, {10, 2, 9}, {0, 0, 0}, {0, 0, 0});
    CerrarConexion();
    FrmOtrGra grafica;
    grafica.CargarGrafica(3, 1, 0);
    QCOMPARE(grafica.ValorMaximo(), 10);
    QVERIFY(!grafica.DibujoActual().dibujado);
    grafica.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grafica));
    QCOMPARE(PixelesAzules(grafica.PicGra), 0);
  }

  // A failing query reaches the caller, and the connection is closed.
  void errorDeConsulta() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("DROP TABLE TblCPT"));
    CerrarConexion();
    FrmOtrGra grafica;
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, grafica.CargarGrafica(3, 0, 0));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // A right click on the background pops the status menu.
  void menuEstado() {
    FrmOtrGra grafica;
    grafica.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grafica));
    apoyo::VerificarMenuEstado(&grafica, QPoint(10, 10));
  }

  // "&Cancelar": yellow with the focus, its hint, and Enter, Escape or a
  // click close the window.
  void cancelar_data() {
    QTest::addColumn<int>("forma");
    QTest::newRow("clic") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Escape") << 2;
  }
  void cancelar() {
    QFETCH(int, forma);
    FrmOtrGra grafica;
    grafica.show();
    QVERIFY(QTest::qWaitForWindowActive(&grafica));
    grafica.CmdCancelar->setFocus();
    QTRY_COMPARE(ColorFondo(grafica.CmdCancelar), colores::Amarillo);
    // Onto the button from elsewhere, so that it sees the pointer move.
    QTest::mouseMove(&grafica, QPoint(2, 2));
    QTest::mouseMove(grafica.CmdCancelar);
    QTRY_COMPARE(grafica.CmdCancelar->toolTip(), QStringLiteral("Cancelar ventana."));
    if (forma == 0) QTest::mouseClick(grafica.CmdCancelar, Qt::LeftButton);
    if (forma == 1) QTest::keyClick(grafica.CmdCancelar, Qt::Key_Return);
    if (forma == 2) QTest::keyClick(grafica.CmdCancelar, Qt::Key_Escape);
    QVERIFY(!grafica.isVisible());
    QCOMPARE(grafica.result(), int(QDialog::Rejected));
  }
};

REGISTRAR_PRUEBA(PruebaGrafica);
#include "tst_grafica.moc"
