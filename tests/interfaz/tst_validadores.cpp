// Field validators (warning, colour, focus), the focus and look helpers of
// text boxes and the line's total cost.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "apoyo/Pruebas.h"
#include "plataforma/Aspecto.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/Validadores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;

namespace {

// The validators' messages break lines with a lone carriage return, so every expected text here is
// built with this constant rather than with a newline.
const QString CR = QStringLiteral("\r");

// A shown, active window with the box under test and another box that holds
// the focus before the check.
struct Ventana {
  // A top-level widget owns the three boxes, so all of them are destroyed with the struct.
  QWidget ventana;
  // Takes the focus before each check, so that the box under test having the focus afterwards
  // proves the check moved it there.
  QLineEdit* otra = new QLineEdit(&ventana);
  QLineEdit* caja = new QLineEdit(&ventana);
  // The second box handed to every check; of the checks used here only the maximum-quantity one
  // reads it, as the upper bound.
  QLineEdit* limite = new QLineEdit(&ventana);

  // The boxes are moved apart because all three would otherwise sit at the origin, one over
  // another.
  Ventana() {
    caja->move(0, 30);
    limite->move(0, 60);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // Only warns: if the window never becomes active, the focus comparisons that follow are what
    // fail.
    if (!QTest::qWaitForWindowActive(&ventana)) qWarning("window not active");
    otra->setFocus();
  }
};

using Validador = std::function<bool(QLineEdit*, QLineEdit*)>;

}  // namespace

// Lets a std::function be a data column, so each row can carry its own check to QFETCH.
Q_DECLARE_METATYPE(Validador)

class PruebaValidadores : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // Runs the check on a box holding `texto`; on a refusal it must have
  // warned with `mensaje`, painted the box `color` and focused it; on an
  // acceptance nothing may have changed.
  void Comprobar(const Validador& validar, const QString& texto, const QString& limite, bool rechaza,
                 const QString& mensaje, ColorVb color) {
    // A new window on every call, so colour and focus never carry over from an earlier row.
    Ventana v;
    v.caja->setText(texto);
    v.limite->setText(limite);
    QVERIFY(v.otra->hasFocus());
    // Called only when a refusal, and so a warning box, is expected.
    if (rechaza) respuestas::Aceptar();
    // A check returns true when it refuses, e.g. the quantity check given "0" returns true.
    QCOMPARE(validar(v.caja, v.limite), rechaza);
    const auto mostrados = respuestas::Mostrados();
    if (rechaza) {
      QCOMPARE(mostrados.size(), 1);
      QCOMPARE(mostrados.at(0).texto, mensaje);
      QCOMPARE(mostrados.at(0).icono, plataforma::IconoCuadro::Advertencia);
      // Yellow for most checks; the cost check is called with red.
      QCOMPARE(ColorFondo(v.caja), color);
      QVERIFY(v.caja->hasFocus());
    } else {
      QVERIFY2(mostrados.isEmpty(), qPrintable(apoyo::TextosMostrados()));
      // -1 is an unpainted box, the same value the restore test uses for a box that was never
      // coloured.
      QCOMPARE(ColorFondo(v.caja), ColorVb(-1));
      QVERIFY(v.otra->hasFocus());
    }
    // No check rewrites the text it judges, whether it refuses or accepts.
    QCOMPARE(v.caja->text(), texto);
  }

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void validadores_data() {
    QTest::addColumn<Validador>("validar");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("limite");
    QTest::addColumn<bool>("rechaza");
    QTest::addColumn<QString>("mensaje");

    const QString lote = QStringLiteral("Registrar el Nº de lote.");
    const Validador vacio = [lote](QLineEdit* c, QLineEdit*) { return ValidarTextoVacio(c, lote); };
    QTest::newRow("vacío: vacío") << vacio << ""
                                  << "" << true << lote;
    // Spaces are not empty for this check: of the three rows, only the zero-length text is
    // refused.
    QTest::newRow("vacío: espacios") << vacio << "  "
                                     << "" << false << "";
    QTest::newRow("vacío: texto") << vacio << "L1"
                                  << "" << false << "";

    const QString cero = QStringLiteral("Registrar la cantidad.");
    const Validador sinCero = [cero](QLineEdit* c, QLineEdit*) { return ValidarCantidadCero(c, cero); };
    QTest::newRow("cero: 0") << sinCero << "0"
                             << "" << true << cero;
    QTest::newRow("cero: 0.00") << sinCero << "0.00"
                                << "" << true << cero;
    QTest::newRow("cero: vacío") << sinCero << ""
                                 << "" << true << cero;
    QTest::newRow("cero: no numérico") << sinCero << "abc"
                                       << "" << true << cero;
    QTest::newRow("cero: 0.5") << sinCero << "0.5"
                               << "" << false << "";
    // Text is read by its leading number: "12ab" counts as 12 and passes, while "abc" and "" count
    // as zero and are refused like "0" and "0.00".
    QTest::newRow("cero: número seguido de letras") << sinCero << "12ab"
                                                    << "" << false << "";

    const QString saldo = QStringLiteral("No hay saldo suficiente para esta cantidad.");
    const Validador maxima = [saldo](QLineEdit* c, QLineEdit* l) { return ValidarCantidadMaxima(c, l, saldo); };
    QTest::newRow("máxima: igual") << maxima << "10"
                                   << "10" << false << "";
    // The bound itself is allowed; only a quantity above it is refused, e.g. 11 against 10.
    QTest::newRow("máxima: uno más") << maxima << "11"
                                     << "10" << true << saldo;
    QTest::newRow("máxima: menor") << maxima << "9"
                                   << "10" << false << "";
    // A bound that is not a number counts as 0, so a quantity of 9 exceeds it.
    QTest::newRow("máxima: no numérica se compara como 9 > 0") << maxima << "9"
                                                               << "x" << true << saldo;
    // The two boxes are compared as numbers: as text "9" would sort after "10.0", yet 9 < 10 is
    // accepted.
    QTest::newRow("máxima: numérica, no texto (9 < 10)") << maxima << "9"
                                                         << "10.0" << false << "";
    // Two empty boxes are both zero, and zero does not exceed zero.
    QTest::newRow("máxima: ambos vacíos") << maxima << ""
                                          << "" << false << "";

    const QString obs = QStringLiteral(
        "Si registra una observación esta debe tener entre 6 y 250 letras, caso contrario dejar en blanco.");
    const Validador observacion = [](QLineEdit* c, QLineEdit*) { return ValidarObservacion(c); };
    QTest::newRow("observación: vacía") << observacion << ""
                                        << "" << false << "";
    QTest::newRow("observación: 1") << observacion << "A"
                                    << "" << true << obs;
    QTest::newRow("observación: 5") << observacion << "ABCDE"
                                    << "" << true << obs;
    // Five spaces are refused like five letters: the length is taken without trimming.
    QTest::newRow("observación: 5 espacios") << observacion << "     "
                                             << "" << true << obs;
    QTest::newRow("observación: 6") << observacion << "ABCDEF"
                                    << "" << false << "";
    QTest::newRow("observación: 300") << observacion << QString(300, 'A') << "" << false << "";

    const Validador signos = [](QLineEdit* c, QLineEdit*) { return ValidarSignosTexto(c); };
    // The refusal quotes the whole text between ">>|" and "|<<", after two carriage returns.
    const auto signo = [](const QString& t) {
      return QStringLiteral("No puede registrar signos al comienzo o al final del texto.") + CR + CR + ">>|" + t +
             "|<<";
    };
    QTest::newRow("signos: vacío") << signos << ""
                                   << "" << false << "";
    QTest::newRow("signos: guion al comienzo") << signos << "-ABC"
                                               << "" << true << signo("-ABC");
    QTest::newRow("signos: punto al final") << signos << "ABC."
                                            << "" << true << signo("ABC.");
    QTest::newRow("signos: coma al comienzo") << signos << ",A"
                                              << "" << true << signo(",A");
    QTest::newRow("signos: numeral al comienzo") << signos << "#1"
                                                 << "" << true << signo("#1");
    QTest::newRow("signos: barra al final") << signos << "A/"
                                            << "" << true << signo("A/");
    QTest::newRow("signos: un solo signo") << signos << "."
                                           << "" << true << signo(".");
    QTest::newRow("signos: guion dentro") << signos << "A-B"
                                          << "" << false << "";
    // Brackets at either end are accepted, and a hyphen is accepted inside the text; the refused
    // rows have a hyphen, comma, number sign or slash at the start, or a dot or slash at the end.
    QTest::newRow("signos: otros signos a los lados") << signos << "(A)"
                                                      << "" << false << "";
  }
  void validadores() {
    QFETCH(Validador, validar);
    QFETCH(QString, texto);
    QFETCH(QString, limite);
    QFETCH(bool, rechaza);
    QFETCH(QString, mensaje);
    Comprobar(validar, texto, limite, rechaza, mensaje, colores::Amarillo);
  }

  void costo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("motivo");  // empty: accepted
    // A leading zero needs the decimal point right after it: "0", "05" and "00.5" are refused,
    // "0.0" passes.
    const QString cero = QStringLiteral(
                             "(No puede registrar el (0) al comienzo del número sin registrar el punto decimal "
                             "despues de este).") +
                         CR + CR + "NOTA:" + CR + "Si desea registrar costo (0), por favor registre (0.0).";
    QTest::newRow("0") << "0" << cero;
    QTest::newRow("05") << "05" << cero;
    QTest::newRow("00.5") << "00.5" << cero;
    QTest::newRow("0.0") << "0.0"
                         << "";
    QTest::newRow(".5") << ".5"
                        << "(No puede registrar el punto decimal al comienzo del número).";
    QTest::newRow("1.2.3") << "1.2.3"
                           << "(No puede registrar más de un punto decimal).";
    QTest::newRow("1..") << "1.."
                         << "(No puede registrar más de un punto decimal).";
    QTest::newRow("5.") << "5."
                        << "(No puede registrar el punto decimal al final del número).";
    // At most five decimal digits: "1.12345" passes, "1.123456" is refused.
    QTest::newRow("1.123456") << "1.123456"
                              << "(No puede registrar más de 5 dígitos decimales).";
    QTest::newRow("1.12345") << "1.12345"
                             << "";
    // An empty cost is accepted; only a malformed number is refused.
    QTest::newRow("vacío") << ""
                           << "";
    QTest::newRow("entero") << "125"
                            << "";
    QTest::newRow("decimal") << "12.5"
                             << "";
  }
  void costo() {
    QFETCH(QString, texto);
    QFETCH(QString, motivo);
    // The warning is the general sentence, a carriage return, then the row's reason; the box is
    // painted red rather than yellow.
    Comprobar([](QLineEdit* c, QLineEdit*) { return ValidarCosto(c); }, texto, "", !motivo.isEmpty(),
              QStringLiteral("El costo registrado es incorrecto.") + CR + motivo, colores::Rojo);
  }

  // A disabled empty box is refused and painted, and the focus stays where it was.
  void vacioDeshabilitado() {
    // A disabled box cannot take the focus, so the refusal paints it and leaves the focus on the
    // other box.
    Ventana v;
    v.caja->setEnabled(false);
    respuestas::Aceptar();
    QVERIFY(ValidarTextoVacio(v.caja, "Registrar el Nº de lote."));
    QCOMPARE(ColorFondo(v.caja), colores::Amarillo);
    QVERIFY(v.otra->hasFocus());
  }

  void loteRepetido_data() {
    QTest::addColumn<QString>("aspecto");
    QTest::addColumn<int>("filas");
    QTest::addColumn<QString>("lote");
    QTest::addColumn<double>("suministro");
    QTest::addColumn<bool>("rechaza");
    // Rows of the grid: (lot, supply) = (L1, 7), (L2, 7), (L1, 9).
    QTest::newRow("mismo lote y suministro") << "normal" << 3 << "L1" << 9.0 << true;
    // With two rows, (L1, 9) is never added, and the only L1 row has supply 7.
    QTest::newRow("mismo lote, otro suministro") << "normal" << 2 << "L1" << 9.0 << false;
    QTest::newRow("otro lote") << "normal" << 3 << "L3" << 7.0 << false;
    // Lots are compared case by case: "l1" matches no row.
    QTest::newRow("mayúsculas distintas") << "normal" << 3 << "l1" << 7.0 << false;
    // A locked or edit-look grid is not searched: (L1, 7), a row of the grid, is accepted in those
    // two looks.
    QTest::newRow("grilla bloqueada") << "bloqueada" << 3 << "L1" << 7.0 << false;
    QTest::newRow("grilla en edición") << "edicion" << 3 << "L1" << 7.0 << false;
    // With no data rows only the heading is left, and its text is not taken as a lot.
    QTest::newRow("solo la cabecera") << "normal" << 0 << "L1" << 7.0 << false;
  }
  void loteRepetido() {
    QFETCH(QString, aspecto);
    QFETCH(int, filas);
    QFETCH(QString, lote);
    QFETCH(double, suministro);
    QFETCH(bool, rechaza);

    Grilla g;
    TitularGrilla(g, 4, {"Id", "Suministro", "Lote", "Cantidad"});
    const QList<QPair<QString, QString>> datos = {{"L1", "7"}, {"L2", "7"}, {"L1", "9"}};
    // AddItem appends a row after the heading, hence row i + 1; the supply goes in column 0 and
    // the lot in column 2, which are the columns passed to the check.
    for (int i = 0; i < filas; ++i) {
      g.AddItem();
      g.SetTextMatrix(i + 1, 2, datos.at(i).first);
      g.SetTextMatrix(i + 1, 0, datos.at(i).second);
    }
    if (aspecto == "normal") ColorearGrillaNormal(g);
    if (aspecto == "bloqueada") ColorearGrillaBloqueada(g);
    if (aspecto == "edicion") ColorearGrillaEdicion(g);

    // Arguments in order: the grid, the box, the lot column 2, the supply sought and the supply
    // column 0.
    Comprobar([&](QLineEdit* c, QLineEdit*) { return ValidarLoteRepetidoTexto(g, c, 2, suministro, 0); }, lote, "",
              rechaza, QStringLiteral("El Nº de lote (") + lote + ") ya fue registrado.", colores::Amarillo);
  }

  void restaurarColor_data() {
    QTest::addColumn<ColorVb>("antes");
    QTest::addColumn<bool>("habilitada");
    QTest::addColumn<ColorVb>("despues");
    // A yellow mark goes back to white on an enabled box and to the button shadow on a disabled
    // one; red, pink and an unpainted box are left as they were.
    QTest::newRow("amarilla habilitada") << colores::Amarillo << true << colores::Blanco;
    QTest::newRow("amarilla deshabilitada") << colores::Amarillo << false << colores::SombraBoton;
    QTest::newRow("roja") << colores::Rojo << true << colores::Rojo;
    QTest::newRow("rosada") << colores::Rosado << true << colores::Rosado;
    QTest::newRow("sin color") << ColorVb(-1) << true << ColorVb(-1);
  }
  void restaurarColor() {
    QFETCH(ColorVb, antes);
    QFETCH(bool, habilitada);
    QFETCH(ColorVb, despues);
    QLineEdit caja;
    // -1 means the box is left unpainted, to check that restoring does not add a colour.
    if (antes >= 0) PintarFondo(&caja, antes);
    caja.setEnabled(habilitada);
    RestaurarColorTexto(&caja);
    QCOMPARE(ColorFondo(&caja), despues);
    // Restoring changes only the colour, never whether the box is enabled.
    QCOMPARE(caja.isEnabled(), habilitada);
  }

  void bloquearTexto() {
    QLineEdit caja;
    // Flag 0 is the read-only look: pink, still enabled, read-only and with the arrow pointer.
    BloquearTexto(&caja, 0);
    QCOMPARE(ColorFondo(&caja), colores::Rosado);
    QVERIFY(caja.isEnabled());
    QVERIFY(caja.isReadOnly());
    QCOMPARE(caja.cursor().shape(), Qt::ArrowCursor);

    // Flag 1 disables the box and paints it white.
    BloquearTexto(&caja, 1);
    QCOMPARE(ColorFondo(&caja), colores::Blanco);
    QVERIFY(!caja.isEnabled());

    BloquearTexto(&caja, -1);  // any flag but 0 is the plain look
    QCOMPARE(ColorFondo(&caja), colores::Blanco);
  }

  void seleccionarTextoCompleto() {
    Ventana v;
    v.caja->setText("ABC");
    v.caja->setFocus();
    v.caja->setCursorPosition(1);
    // Selects all of the text wherever the cursor was, so typing "XY" replaces "ABC" instead of
    // inserting into it.
    SeleccionarTextoCompleto(v.caja);
    QCOMPARE(v.caja->selectedText(), QString("ABC"));
    QTest::keyClicks(v.caja, "XY");
    QCOMPARE(v.caja->text(), QString("XY"));
  }

  void costoTotal_data() {
    QTest::addColumn<QString>("primero");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("total");
    QTest::newRow("vacío por 3") << ""
                                 << "3"
                                 << "0.00";
    // The two texts are multiplied and shown with two decimals: 2.5 × 3 = 7.50.
    QTest::newRow("2.5 por 3") << "2.5"
                               << "3"
                               << "7.50";
    // A text that is not a number counts as 0, like an empty one.
    QTest::newRow("no numérico") << "abc"
                                 << "4"
                                 << "0.00";
    // Rounds to two places: 0.125 × 1 comes out as 0.13.
    QTest::newRow("redondeo") << "0.125"
                              << "1"
                              << "0.13";
    // A product that rounds to zero from below is shown as 0.00, never as -0.00.
    QTest::newRow("sin -0.00") << "-0.001"
                               << "1"
                               << "0.00";
    // No grouping separators: 1234.5 × 1000 is 1234500.00.
    QTest::newRow("grande") << "1234.5"
                            << "1000"
                            << "1234500.00";
  }
  void costoTotal() {
    QFETCH(QString, primero);
    QFETCH(QString, segundo);
    QFETCH(QString, total);
    QCOMPARE(CalcularCostoTotal(primero, segundo), total);
  }
};

REGISTRAR_PRUEBA(PruebaValidadores);
#include "tst_validadores.moc"
