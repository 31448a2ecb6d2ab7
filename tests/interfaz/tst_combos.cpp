// The combo fillers, selectors, the colour a combo returns to and the combo
// validators with their messages and marks.

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Combos.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;

namespace {

using apoyo::Textos;

// Reads each item's data as long long. Items without data read as 0, which is how the expected
// lists write the empty option.
QList<long long> Datos(const QComboBox& combo) {
  QList<long long> d;
  for (int i = 0; i < combo.count(); ++i) d << combo.itemData(i).toLongLong();
  return d;
}

void Llenar(QComboBox& combo, const QStringList& textos, const QList<long long>& datos) {
  // datos.value(i) gives 0 for any text past the end of datos.
  for (int i = 0; i < textos.size(); ++i) combo.addItem(textos[i], datos.value(i));
}

// A shown window with a text box that holds the focus before a validator
// runs, and the combos under test.
struct Ventana {
  // ventana must stay the first member. The other members are built with it as parent, and members
  // are built in declaration order.
  QWidget ventana;
  QLineEdit* otro = new QLineEdit(&ventana);
  QComboBox* combo = new QComboBox(&ventana);
  QComboBox* fuente = new QComboBox(&ventana);

  Ventana() {
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(otro);
    capa->addWidget(combo);
    capa->addWidget(fuente);
    ventana.show();
    ventana.activateWindow();
    // Focus checks need an active window. A failed activation only warns, so it shows up in the
    // later hasFocus comparisons.
    if (!QTest::qWaitForWindowActive(&ventana)) qWarning("la ventana de prueba no se activó");
    // Focus starts on the text box, so a rejecting validator can be seen moving the focus to the
    // combo.
    otro->setFocus();
  }
};

// The one warning shown, with its text.
void VerificarAviso(const QString& texto) {
  // Expects exactly one box, a warning titled with the program name and carrying the given text.
  QCOMPARE(respuestas::Mostrados().size(), 1);
  QCOMPARE(respuestas::Mostrados()[0].texto, texto);
  QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
  QCOMPARE(respuestas::Mostrados()[0].titulo, QStringLiteral("TALVO"));
}

}  // namespace

class PruebaCombos : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // ---- Fillers ----

  void opcionVacia() {
    QComboBox lleno;
    Llenar(lleno, {"A", "B", "C"}, {1, 2, 3});
    // On a filled combo the routine appends an empty item and leaves it enabled and unpainted. On
    // an empty combo it adds nothing, disables it and paints it the shadow colour.
    AgregarOpcionVacia(lleno);
    QCOMPARE(Textos(lleno), QStringList({"A", "B", "C", ""}));
    QVERIFY(lleno.isEnabled());
    QCOMPARE(ColorFondo(&lleno), ColorVb(-1));

    QComboBox vacio;
    AgregarOpcionVacia(vacio);
    QCOMPARE(vacio.count(), 0);
    QVERIFY(!vacio.isEnabled());
    QCOMPARE(ColorFondo(&vacio), colores::SombraBoton);
  }

  void mesesEnEspanol() {
    const QLocale anterior;
    // The default locale is switched to US English to show that the month names do not follow it.
    // It is restored before the comparisons so a failing QCOMPARE, which returns early, cannot
    // leave English behind.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QComboBox combo;
    combo.addItem(QStringLiteral("previo"), 99);
    CargarMesesCombo(combo);
    QLocale::setDefault(anterior);
    QCOMPARE(Textos(combo), QStringList({"previo", "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                         "agosto", "septiembre", "octubre", "noviembre", "diciembre"}));
    // Months are appended after existing items, with data 1 to 12.
    QCOMPARE(Datos(combo), QList<long long>({99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  }

  void rango_data() {
    QTest::addColumn<int>("primero");
    QTest::addColumn<int>("ultimo");
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("plural");
    QTest::addColumn<bool>("conVacio");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<long long>>("datos");

    // With conVacio the empty item comes first and carries no data. Only 1 takes the singular, so
    // 0 takes the plural.
    QTest::newRow("años con vacio") << 0 << 2 << "año"
                                    << "años" << true << QStringList({"", "0 años", "1 año", "2 años"})
                                    << QList<long long>({0, 0, 1, 2});
    QTest::newRow("meses") << 1 << 3 << "mes"
                           << "meses" << false << QStringList({"1 mes", "2 meses", "3 meses"})
                           << QList<long long>({1, 2, 3});
    QTest::newRow("porcentaje") << 0 << 1 << "%"
                                << "%" << true << QStringList({"", "0 %", "1 %"}) << QList<long long>({0, 0, 1});
    // primero greater than ultimo adds no numbered items, leaving only the empty one.
    QTest::newRow("rango vacio") << 5 << 4 << "mes"
                                 << "meses" << true << QStringList({""}) << QList<long long>({0});
  }

  void rango() {
    QFETCH(int, primero);
    QFETCH(int, ultimo);
    QFETCH(QString, singular);
    QFETCH(QString, plural);
    QFETCH(bool, conVacio);
    QFETCH(QStringList, textos);
    QFETCH(QList<long long>, datos);
    QComboBox combo;
    CargarRangoCombo(combo, primero, ultimo, singular, plural, conVacio);
    QCOMPARE(Textos(combo), textos);
    QCOMPARE(Datos(combo), datos);
    QCOMPARE(combo.currentIndex(), -1);
    // An invalid variant tells the empty item apart from a numbered item whose data is 0, since
    // Datos reads both as 0.
    if (conVacio) QVERIFY(!combo.itemData(0).isValid());
  }

  void rangoAgregaYDeselecciona() {
    QComboBox combo;
    combo.addItem(QStringLiteral("previo"), 7);
    combo.setCurrentIndex(0);
    CargarRangoCombo(combo, 1, 60, QStringLiteral("mes"), QStringLiteral("meses"), true);
    // 1 earlier item + 1 empty item + 60 months = 62 items. Index 61 is the last one, "60 meses".
    QCOMPARE(combo.count(), 62);
    QCOMPARE(combo.itemText(0), QStringLiteral("previo"));
    QCOMPARE(combo.itemText(61), QStringLiteral("60 meses"));
    // Any previous selection is cleared.
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
  }

  void opciones_data() {
    QTest::addColumn<QStringList>("previos");
    QTest::addColumn<int>("cantidad");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QStringList>("resultado");
    QTest::addColumn<QList<long long>>("datos");
    QTest::addColumn<int>("seleccion");

    // The routine appends cantidad items with data 1 to cantidad, taking texts by position;
    // missing texts become empty and extra texts are ignored. indice then counts over the whole
    // combo, e.g. after "a", S and P get data 1 and 2, and index 2 selects "P".
    QTest::newRow("dos sin seleccion") << QStringList() << 2 << QStringList({"General", "F./Reposición"}) << -1
                                       << QStringList({"General", "F./Reposición"}) << QList<long long>({1, 2}) << -1;
    // A count of 0 adds nothing but still applies the selection.
    QTest::newRow("cero solo selecciona") << QStringList({"a", "b", "c"}) << 0 << QStringList({"x"}) << 2
                                          << QStringList({"a", "b", "c"}) << QList<long long>({0, 0, 0}) << 2;
    QTest::newRow("textos de mas se ignoran") << QStringList() << 1 << QStringList({"Uno", "Dos", "Tres"}) << 0
                                              << QStringList({"Uno"}) << QList<long long>({1}) << 0;
    QTest::newRow("textos que faltan van vacios")
        << QStringList() << 3 << QStringList({"Uno", "Dos"}) << 1 << QStringList({"Uno", "Dos", ""})
        << QList<long long>({1, 2, 3}) << 1;
    QTest::newRow("a continuacion de otros") << QStringList({"a"}) << 2 << QStringList({"S", "P"}) << 2
                                             << QStringList({"a", "S", "P"}) << QList<long long>({0, 1, 2}) << 2;
  }

  void opciones() {
    QFETCH(QStringList, previos);
    QFETCH(int, cantidad);
    QFETCH(QStringList, textos);
    QFETCH(int, indice);
    QFETCH(QStringList, resultado);
    QFETCH(QList<long long>, datos);
    QFETCH(int, seleccion);
    QComboBox combo;
    combo.addItems(previos);
    combo.setCurrentIndex(-1);
    CargarOpcionesCombo(combo, cantidad, textos, indice);
    QCOMPARE(Textos(combo), resultado);
    QCOMPARE(Datos(combo), datos);
    QCOMPARE(combo.currentIndex(), seleccion);
  }

  void opcionesNoPasanDeDieciseis() {
    QStringList textos;
    for (int k = 1; k <= 20; ++k) textos << QString::number(k);
    QComboBox combo;
    CargarOpcionesCombo(combo, 20, textos, -1);
    // With 20 requested, only 16 items are added, the last carrying data 16.
    QCOMPARE(combo.count(), 16);
    QCOMPARE(combo.itemData(15).toInt(), 16);
  }

  // ---- Selectors ----

  void seleccionarTexto_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("indice");
    // The combo holds A, b, A, B and "" with index 1 current. Matching is exact and
    // case-sensitive, the first match wins, and no match sets -1 instead of keeping index 1.
    QTest::newRow("el primero de dos iguales") << "A" << 0;
    QTest::newRow("distinto en mayusculas") << "a" << -1;
    QTest::newRow("otro") << "B" << 3;
    QTest::newRow("ausente") << "Z" << -1;
    // An empty text selects the empty item at index 4.
    QTest::newRow("vacio") << "" << 4;
  }

  void seleccionarTexto() {
    QFETCH(QString, texto);
    QFETCH(int, indice);
    QComboBox combo;
    Llenar(combo, {"A", "b", "A", "B", ""}, {1, 2, 3, 4, 0});
    combo.setCurrentIndex(1);
    SeleccionarTextoCombo(combo, texto);
    QCOMPARE(combo.currentIndex(), indice);
  }

  void seleccionarDato_data() {
    QTest::addColumn<long long>("dato");
    QTest::addColumn<int>("indice");
    // Data 5 is on items 1 and 2, and the first wins. 0 matches item 0, which has no data.
    QTest::newRow("el primero de dos iguales") << 5LL << 1;
    QTest::newRow("ausente") << 7LL << -1;
    QTest::newRow("cero del vacio sin dato") << 0LL << 0;
    // 3000000000 is beyond the 32-bit int range, so the lookup must compare 64-bit values.
    QTest::newRow("clave grande") << 3000000000LL << 3;
  }

  void seleccionarDato() {
    QFETCH(long long, dato);
    QFETCH(int, indice);
    QComboBox combo;
    combo.addItem(QString());
    combo.addItem(QStringLiteral("x"), 5);
    combo.addItem(QStringLiteral("y"), 5);
    combo.addItem(QStringLiteral("z"), 3000000000LL);
    combo.setCurrentIndex(2);
    SeleccionarDatoCombo(combo, dato);
    QCOMPARE(combo.currentIndex(), indice);
  }

  // ---- Look ----

  void restaurarColor_data() {
    QTest::addColumn<ColorVb>("inicial");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<ColorVb>("final");
    // Yellow returns to white on an enabled combo and to the shadow colour on a disabled one. Red,
    // pink and an unpainted combo are left as they are.
    QTest::newRow("amarillo habilitado") << colores::Amarillo << true << colores::Blanco;
    QTest::newRow("amarillo deshabilitado") << colores::Amarillo << false << colores::SombraBoton;
    QTest::newRow("rojo se queda") << colores::Rojo << true << colores::Rojo;
    QTest::newRow("rosado se queda") << colores::Rosado << false << colores::Rosado;
    QTest::newRow("sin color") << ColorVb(-1) << true << ColorVb(-1);
  }

  void restaurarColor() {
    QFETCH(ColorVb, inicial);
    QFETCH(bool, habilitado);
    QFETCH(ColorVb, final);
    QComboBox combo;
    if (inicial != -1) PintarFondo(&combo, inicial);
    combo.setEnabled(habilitado);
    RestaurarColorCombo(combo);
    QCOMPARE(ColorFondo(&combo), final);
  }

  // ---- Validators ----

  void comboVacio_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("rechazado");
    // Index -1 means nothing is chosen; index 2 is the empty option appended after Juan and Ana.
    QTest::newRow("nada elegido") << -1 << true;
    QTest::newRow("la opcion vacia") << 2 << true;
    QTest::newRow("una opcion") << 0 << false;
  }

  void comboVacio() {
    QFETCH(int, indice);
    QFETCH(bool, rechazado);
    Ventana v;
    Llenar(*v.combo, {"Juan", "Ana"}, {1, 2});
    AgregarOpcionVacia(*v.combo);
    v.combo->setCurrentIndex(indice);
    // An answer is primed only when a warning is expected.
    if (rechazado) respuestas::Aceptar();
    // true means rejected; a rejection also focuses the combo and paints it yellow.
    QCOMPARE(ValidarComboVacio(*v.combo, QStringLiteral("Seleccionar el dispensador.")), rechazado);
    QCOMPARE(v.combo->hasFocus(), rechazado);
    QCOMPARE(ColorFondo(v.combo), rechazado ? colores::Amarillo : ColorVb(-1));
    if (rechazado) VerificarAviso(QStringLiteral("Seleccionar el dispensador."));
  }

  void programaSeleccionado_data() {
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("programa");
    QTest::addColumn<bool>("rechazado");
    // Only source index 1 (P) requires a programme. Programme index 1 is the empty option added
    // after "TB", and the source combo's colour must stay untouched in every row.
    QTest::newRow("S sin programa") << 0 << -1 << false;
    QTest::newRow("P sin programa") << 1 << -1 << true;
    QTest::newRow("V sin programa") << 2 << -1 << false;
    QTest::newRow("P con programa") << 1 << 0 << false;
    QTest::newRow("P con la opcion vacia") << 1 << 1 << true;
  }

  void programaSeleccionado() {
    QFETCH(int, fuente);
    QFETCH(int, programa);
    QFETCH(bool, rechazado);
    Ventana v;
    Llenar(*v.fuente, {"SUMI", "Programas", "Venta"}, {1, 2, 3});
    v.fuente->setCurrentIndex(fuente);
    Llenar(*v.combo, {"TB"}, {4});
    AgregarOpcionVacia(*v.combo);
    v.combo->setCurrentIndex(programa);
    if (rechazado) respuestas::Aceptar();
    QCOMPARE(ValidarProgramaSeleccionado(*v.combo, *v.fuente), rechazado);
    QCOMPARE(v.combo->hasFocus(), rechazado);
    QCOMPARE(ColorFondo(v.combo), rechazado ? colores::Amarillo : ColorVb(-1));
    QCOMPARE(ColorFondo(v.fuente), ColorVb(-1));
    if (rechazado) VerificarAviso(QStringLiteral("Seleccionar el programa de salud."));
  }

  void loteMarcado_data() {
    QTest::addColumn<ColorVb>("colorVencimiento");
    QTest::addColumn<bool>("rechazado");
    // Only a red expiry box blocks the lot; orange or an unpainted box passes. The expiry box
    // keeps its own colour either way.
    QTest::newRow("vencido en rojo") << colores::Rojo << true;
    QTest::newRow("por vencer en naranja") << colores::Naranja << false;
    QTest::newRow("sin colorear") << ColorVb(-1) << false;
  }

  void loteMarcado() {
    QFETCH(ColorVb, colorVencimiento);
    QFETCH(bool, rechazado);
    Ventana v;
    QLineEdit vencimiento;
    if (colorVencimiento != -1) PintarFondo(&vencimiento, colorVencimiento);
    Llenar(*v.combo, {"L-1"}, {1});
    v.combo->setCurrentIndex(0);
    if (rechazado) respuestas::Aceptar();
    const QString mensaje = QStringLiteral("No se puede dispensar suministros vencidos.");
    QCOMPARE(ValidarLoteMarcado(vencimiento, *v.combo, mensaje), rechazado);
    QCOMPARE(v.combo->hasFocus(), rechazado);
    QCOMPARE(ColorFondo(v.combo), rechazado ? colores::Amarillo : ColorVb(-1));
    QCOMPARE(ColorFondo(&vencimiento), colorVencimiento);
    if (rechazado) VerificarAviso(mensaje);
  }

  void loteRepetido_data() {
    QTest::addColumn<int>("lote");  // index in the lot combo
    QTest::addColumn<double>("suministro");
    QTest::addColumn<bool>("rechazado");
    // Data rows hold supply 10 with lot 5 and supply 11 with lot 7. "11.0" in the grid matches
    // supply 11.0, so supplies are compared as numbers.
    QTest::newRow("mismo lote y suministro") << 0 << 10.0 << true;
    QTest::newRow("mismo lote otro suministro") << 0 << 11.0 << false;
    QTest::newRow("otro lote mismo suministro") << 1 << 10.0 << false;
    QTest::newRow("segunda fila") << 1 << 11.0 << true;
    // Lot 9 with supply 12 appears only in the fixed header row, which the validator must skip.
    QTest::newRow("solo en la cabecera") << 2 << 12.0 << false;
  }

  void loteRepetido() {
    QFETCH(int, lote);
    QFETCH(double, suministro);
    QFETCH(bool, rechazado);
    Ventana v;
    // Columns: 0 supply key, 1 name, 2 lot key. The header row holds numbers
    // that must not count as a data row.
    Grilla grilla;
    grilla.SetCols(3);
    grilla.SetRows(3);
    // The single fixed row makes row 0 the header.
    grilla.SetFixedRows(1);
    grilla.SetTextMatrix(0, 0, QStringLiteral("12"));
    grilla.SetTextMatrix(0, 2, QStringLiteral("9"));
    grilla.SetTextMatrix(1, 0, QStringLiteral("10"));
    grilla.SetTextMatrix(1, 1, QStringLiteral("PARACETAMOL"));
    grilla.SetTextMatrix(1, 2, QStringLiteral("5"));
    grilla.SetTextMatrix(2, 0, QStringLiteral("11.0"));
    grilla.SetTextMatrix(2, 1, QStringLiteral("AMOXICILINA"));
    grilla.SetTextMatrix(2, 2, QStringLiteral("7"));
    Llenar(*v.combo, {"A-5", "B-7", "C-9"}, {5, 7, 9});
    v.combo->setCurrentIndex(lote);
    if (rechazado) respuestas::Aceptar();
    // The lot column (2) holds values equal to the lot items' data (5, 7, 9), and column 0 holds
    // the supply key compared with suministro.
    QCOMPARE(ValidarLoteRepetidoCombo(grilla, *v.combo, 2, suministro, 0), rechazado);
    QCOMPARE(v.combo->hasFocus(), rechazado);
    QCOMPARE(ColorFondo(v.combo), rechazado ? colores::Amarillo : ColorVb(-1));
    if (rechazado) {
      // The warning quotes the selected lot's text, e.g. "El Nº de lote (A-5) ya fue registrado."
      VerificarAviso(QStringLiteral("El Nº de lote (") + v.combo->currentText() +
                     QStringLiteral(") ya fue registrado."));
    }
  }
};

REGISTRAR_PRUEBA(PruebaCombos);

#include "tst_combos.moc"
