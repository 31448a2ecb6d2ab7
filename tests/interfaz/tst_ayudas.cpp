// Hints of buttons, check boxes, observation and indicator boxes, and the
// legend of a status column.

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "apoyo/Pruebas.h"
#include "datos/Globales.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

using Rutina = std::function<void(QWidget*, const QString&)>;
// Registers the std::function alias as a metatype. QTest::addColumn<Rutina> and QFETCH need this
// to carry a different routine on each data row.
Q_DECLARE_METATYPE(Rutina)

namespace {
// Tooltip set before the indicator routine runs. A row that expects it back asserts that the
// routine left the tooltip alone for that key and colour.
const QString kAnterior = QStringLiteral("<anterior>");
}  // namespace

// Each _data method builds rows, and its matching test applies one routine to a fresh widget and
// checks the tooltip and the what's-this cursor. init and cleanup wrap every test function and
// every data row, so each row starts from a newly prepared environment.
class PruebaAyudas : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // Each row pairs a routine with a key and the tooltip expected from it. For IM1, AC2 and NU4,
  // the plain button routine and the SC routine give different texts for the same key.
  void textosFijos_data() {
    QTest::addColumn<Rutina>("rutina");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("ayuda");
    // Each routine is converted to the Rutina alias once so every row can stream the same value.
    // All four routines must accept (QWidget*, const QString&) for this to compile.
    const Rutina boton = MostrarAyudaBoton;
    const Rutina botonSC = MostrarAyudaBotonSC;
    const Rutina columna = MostrarAyudaColumna;
    const Rutina observacion = MostrarAyudaObservacion;

    QTest::newRow("CA1") << boton << "CA1"
                         << "Cancelar ventana.";
    QTest::newRow("CA1 SC") << botonSC << "CA1"
                            << "Cancelar ventana.";
    QTest::newRow("IM1") << boton << "IM1"
                         << "Imprimir datos en un archivo Excel.";
    QTest::newRow("IM1 SC") << botonSC << "IM1"
                            << "Exportar datos en un archivo Excel.";
    QTest::newRow("AC2") << boton << "AC2"
                         << "Guardar la modificación de datos.";
    QTest::newRow("AC2 SC") << botonSC << "AC2"
                            << "Guardar la modificación registrada.";
    QTest::newRow("AC3 SC") << botonSC << "AC3"
                            << "Guardar la actualización de registrada.";
    QTest::newRow("NU4") << boton << "NU4"
                         << "Habilitar ventana para imprimir datos.";
    QTest::newRow("NU4 SC") << botonSC << "NU4"
                            << "Habilitar ventana para imprimir.";
    QTest::newRow("NU5 SC") << botonSC << "NU5"
                            << "Habilitar ventana para graficar.";
    QTest::newRow("NU6") << boton << "NU6"
                         << "Habilitar ventana para ver datos en un cubo dinamico.";
    // NU6 has a text for the plain button routine but not for the SC routine, so the SC routine
    // shows the key itself.
    QTest::newRow("NU6 SC no es clave") << botonSC << "NU6"
                                        << "NU6";
    QTest::newRow("SSU") << boton << "SSU"
                         << "Seleccionar el suministro.";
    QTest::newRow("GE1 SC") << botonSC << "GE1"
                            << "Generar información.";
    // A text that matches no key becomes the tooltip unchanged, so a caller can pass its own hint
    // instead of a key.
    QTest::newRow("texto propio") << boton << "Seleccionar el paciente."
                                  << "Seleccionar el paciente.";
    // Key lookup is case-sensitive: "ca1" does not match CA1 and is shown as it is.
    QTest::newRow("clave en minúsculas") << boton << "ca1"
                                         << "ca1";
    // Button keys and column keys are looked up separately. A column key on a button, and a button
    // key on a column (below), both fall through as plain text.
    QTest::newRow("clave de columna en un botón") << boton << "COD"
                                                  << "COD";

    QTest::newRow("columna COD") << columna << "COD"
                                 << "Mostrar/Ocultar Columna (Código).";
    QTest::newRow("columna CON") << columna << "CON"
                                 << "Mostrar/Ocultar Columna (COncentración/Unidad de Manejo).";
    QTest::newRow("columna CSU") << columna << "CSU"
                                 << "Mostrar/Ocultar Columna (Costo suministros).";
    // An unknown column key is shown as given.
    QTest::newRow("columna desconocida") << columna << "XYZ"
                                         << "XYZ";
    QTest::newRow("clave de botón en una columna") << columna << "CA1"
                                                   << "CA1";

    // OBS is a key for the observation routine; any other text passes through, as the next row
    // shows.
    QTest::newRow("observación") << observacion << "OBS"
                                 << "Si desea registrar alguna observación esta deberá contener de 5 a 250 letras, "
                                    "caso contrario dejar en blanco.";
    QTest::newRow("observación texto propio") << observacion << "Motivo del ajuste."
                                              << "Motivo del ajuste.";
  }
  // A QPushButton stands in for any widget. Every routine is expected to set the what's-this
  // cursor together with the tooltip, whether or not the key was found.
  void textosFijos() {
    QFETCH(Rutina, rutina);
    QFETCH(QString, clave);
    QFETCH(QString, ayuda);
    QPushButton boton;
    rutina(&boton, clave);
    QCOMPARE(boton.toolTip(), ayuda);
    QCOMPARE(boton.cursor().shape(), Qt::WhatsThisCursor);
  }

  // The expected hint depends on both the key and the background colour. A colour with no text for
  // its key leaves the sentinel, e.g. a green Codigo box or a yellow Saldo box.
  void indicador_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<ColorVb>("color");  // -1: never painted
    QTest::addColumn<QString>("ayuda");  // kAnterior: the tooltip stays

    using namespace colores;
    // With slot 0 set to "-3", red gives the "negative balance" wording, while orange and white
    // share the plain wording.
    QTest::newRow("código rojo") << "Codigo" << Rojo << "Saldo negativo de (-3) en esta fuente de reposición.";
    QTest::newRow("código naranja") << "Codigo" << Naranja << "Saldo de (-3) en esta fuente de reposición.";
    QTest::newRow("código blanco") << "Codigo" << Blanco << "Saldo de (-3) en esta fuente de reposición.";
    QTest::newRow("código verde") << "Codigo" << Verde << kAnterior;

    // The cost percentage depends on the key: CostoVal quotes slot 1 (11), CostoUni slot 2 (22)
    // and CostoPro slot 3 (33). Each is set against the reference price in slot 4 (4.50), and
    // white reads "Menor" while the other colours read "Superior".
    QTest::newRow("costo valorado blanco") << "CostoVal" << Blanco << "(11%) Menor al precio referencial (4.50).";
    QTest::newRow("costo unitario amarillo claro")
        << "CostoUni" << AmarilloClaro << "(22%) Superior al precio referencial (4.50).";
    QTest::newRow("costo promedio naranja") << "CostoPro" << Naranja << "(33%) Superior al precio referencial (4.50).";
    QTest::newRow("costo promedio rojo") << "CostoPro" << Rojo << "(33%) Superior al precio referencial (4.50).";
    QTest::newRow("costo verde") << "CostoVal" << Verde << kAnterior;

    // Balance hints quote the average from slot 5 (12). Light yellow and orange add the percentage
    // from slot 6 (35.50), as oversupply and undersupply respectively.
    QTest::newRow("saldo blanco") << "Saldo" << Blanco << "Según consumo promedio de (12), saldo adecuado.";
    QTest::newRow("saldo amarillo claro")
        << "Saldo" << AmarilloClaro << "Según consumo promedio de (12), saldo sobreabastecido en (35.50%).";
    QTest::newRow("saldo naranja") << "Saldo" << Naranja
                                   << "Según consumo promedio de (12), saldo desabastecido en (35.50%).";
    QTest::newRow("saldo rojo") << "Saldo" << Rojo << "Según consumo promedio de (12), Sin saldo.";
    QTest::newRow("saldo amarillo") << "Saldo" << Amarillo << kAnterior;

    // Expiry hints use no slots: the five colours map to bands from over a year down to expired.
    QTest::newRow("vencimiento blanco") << "Vencimiento" << Blanco << "Mayor a 1 año de vencimiento.";
    QTest::newRow("vencimiento verde") << "Vencimiento" << Verde << "De 7 a 12 meses de vencimiento.";
    QTest::newRow("vencimiento amarillo claro") << "Vencimiento" << AmarilloClaro << "De 4 a 6 meses de vencimiento.";
    QTest::newRow("vencimiento naranja") << "Vencimiento" << Naranja << "De 1 a 3 meses de vencimiento.";
    QTest::newRow("vencimiento rojo") << "Vencimiento" << Rojo << "Vencido.";
    // The button-shadow colour and an unpainted box both keep the earlier tooltip.
    QTest::newRow("vencimiento gris") << "Vencimiento" << SombraBoton << kAnterior;
    // ColorVb(-1) makes indicador skip PintarFondo, so the routine sees a box whose background was
    // never set.
    QTest::newRow("vencimiento sin pintar") << "Vencimiento" << ColorVb(-1) << kAnterior;

    // Lot hints quote the average from slot 5 and the share from slot 7 (60.00). Light yellow and
    // red produce the same sentence.
    QTest::newRow("lote blanco") << "VencimientoLote" << Blanco
                                 << "Según consumo promedio de (12), saldo adecuado en este lote.";
    QTest::newRow("lote amarillo claro") << "VencimientoLote" << AmarilloClaro
                                         << "Según consumo promedio de (12), se vencerá el (60.00%) del saldo de este "
                                            "lote.";
    QTest::newRow("lote rojo") << "VencimientoLote" << Rojo
                               << "Según consumo promedio de (12), se vencerá el (60.00%) del saldo de este lote.";
    QTest::newRow("lote verde") << "VencimientoLote" << Verde << kAnterior;

    // Unknown keys and a lower-case known key both leave the tooltip, so key matching is exact.
    QTest::newRow("clave desconocida") << "Otro" << Blanco << kAnterior;
    QTest::newRow("clave en minúsculas") << "vencimiento" << Rojo << kAnterior;
  }
  // TextosIndicador is a global that other tests overwrite slot by slot, so every row reloads it
  // in full before painting and calling the routine.
  void indicador() {
    QFETCH(QString, clave);
    QFETCH(ColorVb, color);
    QFETCH(QString, ayuda);
    // Slot use, as the expected texts show: 0 code balance, 1 to 3 cost percentages, 4 reference
    // price, 5 average consumption, 6 balance percentage, 7 lot percentage.
    TextosIndicador = {"-3", "11", "22", "33", "4.50", "12", "35.50", "60.00"};
    QLineEdit caja;
    caja.setToolTip(kAnterior);
    if (color >= 0) PintarFondo(&caja, color);
    MostrarAyudaIndicador(&caja, clave);
    QCOMPARE(caja.toolTip(), ayuda);
    QCOMPARE(caja.cursor().shape(), Qt::WhatsThisCursor);
  }

  // The hint follows the numbers as the indicator routines rewrite them.
  void indicadorLeeLasRanurasActuales() {
    QLineEdit caja;
    PintarFondo(&caja, colores::Naranja);
    // Only slot 0 changes between the two calls, yet the tooltip follows it. So the routine reads
    // the global on each call rather than keeping an earlier value.
    TextosIndicador[0] = "5";
    MostrarAyudaIndicador(&caja, "Codigo");
    QCOMPARE(caja.toolTip(), QString("Saldo de (5) en esta fuente de reposición."));
    TextosIndicador[0] = "8";
    MostrarAyudaIndicador(&caja, "Codigo");
    QCOMPARE(caja.toolTip(), QString("Saldo de (8) en esta fuente de reposición."));
  }

  // A supply without consumption (the consumption box leaves the average at
  // 0) and without balance: the red balance box says so instead of quoting
  // an average of 0.
  void saldoSinConsumo() {
    // Slot 5 holds "0" and slot 6 holds a whole sentence. The expected tooltip is slot 6 word for
    // word, not the "Según consumo promedio" wording.
    TextosIndicador[5] = "0";
    TextosIndicador[6] = "Sin consumo, sin saldo.";
    QLineEdit caja;
    PintarFondo(&caja, colores::Rojo);
    MostrarAyudaIndicador(&caja, "Saldo");
    QCOMPARE(caja.toolTip(), QString("Sin consumo, sin saldo."));
  }

  // Only a pointer over column 6, the status column passed to MostrarEstado, yields the legend.
  // Column 5 or a point outside the grid yields an empty string.
  void estado_data() {
    QTest::addColumn<int>("columnaPuntero");  // -1: the pointer is outside the grid
    QTest::addColumn<QString>("texto");
    QTest::newRow("columna de estado") << 6 << "Estado: [v] Enviado.  [  ] Sin Enviar.";
    QTest::newRow("columna 5") << 5 << "";
    QTest::newRow("fuera de la grilla") << -1 << "";
  }
  // MostrarEstado works from the real pointer position. The test therefore shows the grid, waits
  // until it is exposed and moves the system cursor before calling it.
  void estado() {
    QFETCH(int, columnaPuntero);
    QFETCH(QString, texto);
    Grilla g;
    TitularGrilla(g, 8, {"0", "1", "2", "3", "4", "5", "Estado", "7"});
    DimensionarGrilla(g, 8, {300, 600, 600, 600, 600, 600, 600, 600});
    g.resize(700, 200);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QPoint punto(-50, -50);
    if (columnaPuntero >= 0) {
      // The target is the horizontal middle of the chosen column, 5 pixels below the top of the
      // viewport, mapped to screen coordinates for QCursor::setPos.
      punto = g.viewport()->mapToGlobal(
          QPoint(g.columnViewportPosition(columnaPuntero) + g.columnWidth(columnaPuntero) / 2, 5));
    } else {
      // Viewport-relative (-50, -50) lies above and to the left of the grid, outside every cell.
      punto = g.viewport()->mapToGlobal(QPoint(-50, -50));
    }
    QCursor::setPos(punto);
    // Confirms the cursor really moved. Where the pointer cannot be set, the test stops here
    // instead of failing on the legend.
    QCOMPARE(QCursor::pos(), punto);
    // The legend is built from the two labels passed in, with "[v]" before the first and "[  ]"
    // before the second.
    QCOMPARE(MostrarEstado(g, 6, "Enviado", "Sin Enviar"), texto);
  }
};

REGISTRAR_PRUEBA(PruebaAyudas);
#include "tst_ayudas.moc"
