// The chart output, read back from the .xlsx files it writes: each chart
// template with the copy layout of its key, the charts' series reading the
// cells written, the rational-use charts' rows made between the prepared
// rows and their shares, a key that copies nothing, the row counter the
// caller gets back, and one message for each failure. Also the charts of
// the sheet itself: their template entries, their ranges when rows come and
// go, and their drawing in the preview.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "ApoyoExportar.h"
#include "LectorXlsx.h"
#include "exportar/CopiasGrafica.h"
#include "exportar/ExportarGrafica.h"
#include "exportar/Salida.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Hoja.h"
#include "plataforma/HojaGrafico.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;

namespace {

using Filas = QList<QStringList>;
using Columnas = QList<QPair<int, int>>;  // grid column -> sheet column

const QString kAcError = QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");

// A grid of the given rows below its title row, every row as wide as the
// widest.
void LlenarGrilla(Grilla& g, const Filas& filas, int columnas) {
  g.SetCols(columnas);
  g.SetRows(int(filas.size()) + 1);
  g.SetFixedRows(1);
  for (int c = 0; c < columnas; ++c) g.SetTextMatrix(0, c, QStringLiteral(" Columna %1").arg(c));
  for (int f = 0; f < filas.size(); ++f)
    for (int c = 0; c < filas.at(f).size(); ++c) g.SetTextMatrix(f + 1, c, filas.at(f).at(c));
}

// Rows of the count charts: hidden number, kind, total and its two parts.
Filas FilasConteo() {
  return {{"1", "Suministros", "120", "100", "20"},
          {"1", "Medicamentos", "80", "70", "10"},
          {"1", "Insumos", "30", "25", "5"},
          {"1", "Reactivos", "10", "5", "5"}};
}

// Rows of the trend chart: kind's name, short code, twelve months.
Filas FilasTendencia() {
  Filas filas;
  const QStringList kinds{"MedEse", "InsEse", "ReaNoe"};
  for (int k = 0; k < kinds.size(); ++k) {
    QStringList fila{QStringLiteral("Kind %1").arg(k), kinds.at(k)};
    for (int m = 1; m <= 12; ++m) fila << QString::number(k * 100 + m);
    filas << fila;
  }
  return filas;
}

// Rows of the lot charts: the mark, the total, twelve months.
Filas FilasLotes() {
  Filas filas;
  for (const QString& marca : {QStringLiteral("SI"), QStringLiteral("NO")}) {
    QStringList fila{marca, marca == QLatin1String("SI") ? "78" : "12"};
    for (int m = 1; m <= 12; ++m) fila << QString::number(marca == QLatin1String("SI") ? m + 0 : m % 2);
    filas << fila;
  }
  return filas;
}

// Rows of the rational-use charts: hidden number, source, selected, used,
// not used.
Filas FilasUso(int cuantas) {
  const Filas todas{{"1", "Servicios SUS", "3", "1", "2"},
                    {"1", "Servicios SSPAM (PAI)", "0", "0", "0"},
                    {"1", "Servicios Municipio", "4", "4", "0"},
                    {"1", "Servicios Donación", "sin dato", "1", "1"},
                    {"1", "Servicios Otros", "7", "2", "5"}};
  return todas.mid(0, cuantas);
}

}  // namespace

class PruebaExportarGrafica : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;

  prueba::LibroLeido UnicoLibro() {
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    if (escritos.size() != 1) {
      qWarning() << "libros escritos:" << escritos;
      return {};
    }
    return prueba::LeerXlsx(escritos.first());
  }

  void VerificarUnMensaje(const QString& texto, plataforma::IconoCuadro icono) {
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados.at(0).texto, texto);
    QCOMPARE(mostrados.at(0).icono, icono);
    QVERIFY(vistas::Mostradas().isEmpty());
  }

  // A preview opened, with one chart, and no message after it.
  void VerificarVista() {
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(respuestas::Mostrados().value(0).texto));
    QCOMPARE(vistas::Mostradas().size(), 1);
    QCOMPARE(vistas::Mostradas().first().graficos, 1);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    prueba::PrepararEstablecimiento();
    QDir().mkpath(entorno_.Ruta(QStringLiteral("Reportes")));
  }
  void cleanup() {
    vistas::Limpiar();
    entorno_.Terminar();
  }

  // ---- The seven chart templates and their layouts -----------------------------------------

  void plantillasYDisposiciones_data() {
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("primera");
    QTest::addColumn<Filas>("filas");
    QTest::addColumn<Columnas>("columnas");
    QTest::addColumn<QList<int>>("textos");  // grid columns written as text
    QTest::addColumn<QString>("tipo");       // of the chart, as the file names it
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("categorias");  // of the first series
    QTest::addColumn<QString>("valores");
    QTest::addColumn<int>("columnaValores");  // the grid column the first series plots

    const Columnas conteo{{1, 1}, {2, 4}, {3, 5}, {4, 6}};
    Columnas tendencia, lotes;
    for (int c = 1; c <= 13; ++c) tendencia.append({c, c});
    for (int c = 0; c <= 13; ++c) lotes.append({c, c + 1});
    QTest::newRow("SelGraSel") << "\\Graficas\\SelGraSelGra.kvx"
                               << "SelGraSel" << 6 << FilasConteo() << conteo << QList<int>{1} << "barChart" << 3
                               << "TALVO!$A$6:$A$9"
                               << "TALVO!$D$6:$D$9" << 2;
    QTest::newRow("AlmGraUso") << "\\Graficas\\AlmGraUsoGra.kvx"
                               << "AlmGraUso" << 6 << FilasConteo() << conteo << QList<int>{1} << "barChart" << 3
                               << "TALVO!$A$6:$A$9"
                               << "TALVO!$D$6:$D$9" << 2;
    // Three kinds of six possible rows: only those three are plotted.
    QTest::newRow("AlmGraTus") << "\\Graficas\\AlmGraTusGra.kvx"
                               << "AlmGraTus" << 2 << FilasTendencia() << tendencia << QList<int>{1} << "lineChart" << 3
                               << "TALVO!$B$1:$M$1"
                               << "TALVO!$B$2:$M$2" << 2;
    QTest::newRow("AlmGraGen") << "\\Graficas\\AlmGraGenGra.kvx"
                               << "AlmGraLot" << 2 << FilasLotes() << lotes << QList<int>{0} << "barChart" << 2
                               << "TALVO!$C$1:$N$1"
                               << "TALVO!$C$2:$N$2" << 2;
    QTest::newRow("AlmGraNac") << "\\Graficas\\AlmGraNacGra.kvx"
                               << "AlmGraLot" << 2 << FilasLotes() << lotes << QList<int>{0} << "barChart" << 2
                               << "TALVO!$C$1:$N$1"
                               << "TALVO!$C$2:$N$2" << 2;
    QTest::newRow("UsoGraPre") << "\\Graficas\\UsoGraPreGra.kvx"
                               << "UsoGraUso" << 6 << FilasUso(2) << Columnas{{1, 1}} << QList<int>{1} << "barChart"
                               << 2 << "TALVO!$A$6:$A$7"
                               << "TALVO!$B$6:$B$7" << -1;
    QTest::newRow("UsoGraDia") << "\\Graficas\\UsoGraDiaGra.kvx"
                               << "UsoGraUso" << 6 << FilasUso(2) << Columnas{{1, 1}} << QList<int>{1} << "barChart"
                               << 2 << "TALVO!$A$6:$A$7"
                               << "TALVO!$B$6:$B$7" << -1;
  }
  void plantillasYDisposiciones() {
    QFETCH(QString, plantilla);
    QFETCH(QString, clave);
    QFETCH(int, primera);
    QFETCH(Filas, filas);
    QFETCH(Columnas, columnas);
    QFETCH(QList<int>, textos);
    QFETCH(QString, tipo);
    QFETCH(int, series);
    QFETCH(QString, categorias);
    QFETCH(QString, valores);
    QFETCH(int, columnaValores);

    // The template as the Part's contract wants it: sheet "TALVO",
    // protected, a chart over the table.
    Hoja hoja;
    QVERIFY(hoja.AbrirPlantilla(plantilla));
    QCOMPARE(hoja.Nombre(), QStringLiteral("TALVO"));
    QVERIFY(hoja.Protegida());
    QCOMPARE(hoja.Graficos().size(), 1);

    Grilla g;
    LlenarGrilla(g, filas, 14);
    int fila = primera;
    QVERIFY(ExportarGraficaExcel(g, plantilla, fila, false, clave, true));
    QCOMPARE(fila, primera + int(filas.size()));
    VerificarVista();

    const prueba::LibroLeido libro = UnicoLibro();
    QVERIFY(libro.valido);
    QCOMPARE(libro.nombreHoja, QStringLiteral("TALVO"));
    QVERIFY(libro.protegida);
    for (int i = 0; i < filas.size(); ++i) {
      for (const auto& [columna, hojaColumna] : columnas) {
        QCOMPARE(libro.Celda(primera + i, hojaColumna), filas.at(i).at(columna));
        QCOMPARE(libro.EsNumero(primera + i, hojaColumna), !textos.contains(columna));
      }
    }
    QCOMPARE(libro.graficos.size(), 1);
    const prueba::GraficoLeido& grafico = libro.graficos.first();
    QCOMPARE(grafico.tipo, tipo);
    QCOMPARE(grafico.series.size(), series);
    QCOMPARE(grafico.series.first().categorias, categorias);
    QCOMPARE(grafico.series.first().valores, valores);
    QVERIFY(!grafico.titulo.isEmpty());
    // The monthly charts' categories: the months' Spanish names, lower case.
    if (clave == QLatin1String("AlmGraTus") || clave == QLatin1String("AlmGraLot")) {
      QCOMPARE(libro.ValoresRango(grafico.series.first().categorias),
               (QStringList{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
                            "octubre", "noviembre", "diciembre"}));
    }
    // The first series plots what was copied from its grid column, row by
    // row or month by month.
    if (columnaValores >= 0) {
      const QStringList leidos = libro.ValoresRango(grafico.series.first().valores);
      if (clave == QLatin1String("SelGraSel") || clave == QLatin1String("AlmGraUso")) {
        QStringList esperados;
        for (const auto& f : filas) esperados << f.at(columnaValores);
        QCOMPARE(leidos, esperados);
      } else {
        QCOMPARE(leidos, filas.first().mid(columnaValores, 12));
      }
    }
  }

  // "SelGraSel" and "AlmGraUso" leave B and C as the template has them;
  // "AlmGraTus" does not read grid column 0.
  void columnasQueNoSeEscriben() {
    QDir().mkpath(entorno_.Ruta(QStringLiteral("Graficas")));
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Graficas/PruebaGra.kvx")), R"({
      "hoja": "TALVO", "protegida": true,
      "celdas": [{"fila": 6, "filas": 4, "col": 2, "valor": "b"}, {"fila": 6, "filas": 4, "col": 3, "valor": "c"}]
    })");
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 6;
    QVERIFY(ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\PruebaGra.kvx"), fila, false,
                                 QStringLiteral("AlmGraUso"), true));
    const prueba::LibroLeido libro = UnicoLibro();
    for (int f = 6; f <= 9; ++f)
      QCOMPARE(libro.Fila(f, 6), (QStringList{FilasConteo().at(f - 6).at(1), "b", "c", FilasConteo().at(f - 6).at(2),
                                              FilasConteo().at(f - 6).at(3), FilasConteo().at(f - 6).at(4)}));
    QVERIFY(libro.graficos.isEmpty());
  }

  // ---- The rational-use charts -------------------------------------------------------------------

  void usoFilasYCocientes_data() {
    QTest::addColumn<int>("datos");
    QTest::newRow("una fila") << 1;
    QTest::newRow("dos filas") << 2;
    QTest::newRow("cinco filas") << 5;
  }
  void usoFilasYCocientes() {
    QFETCH(int, datos);
    Grilla g;
    LlenarGrilla(g, FilasUso(datos), 5);
    int fila = 6;
    QVERIFY(ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\UsoGraPreGra.kvx"), fila, false,
                                 QStringLiteral("UsoGraUso"), true));
    QCOMPARE(fila, 6 + datos);
    VerificarVista();
    const prueba::LibroLeido libro = UnicoLibro();

    // Label in A; of the selected, the share used in B and not used in C,
    // three decimals, as numbers; 0 and 0 when none (or no number) was
    // selected.
    const QList<QStringList> esperados{{"Servicios SUS", "0.333", "0.667"},
                                       {"Servicios SSPAM (PAI)", "0", "0"},
                                       {"Servicios Municipio", "1", "0"},
                                       {"Servicios Donación", "0", "0"},
                                       {"Servicios Otros", "0.286", "0.714"}};
    for (int i = 0; i < datos; ++i) {
      QCOMPARE(libro.Fila(6 + i, 3), esperados.at(i));
      QVERIFY(libro.EsNumero(6 + i, 2));
      QVERIFY(libro.EsNumero(6 + i, 3));
      QVERIFY(!libro.Tiene(6 + i, 4));
    }
    // Rows past the second went in between the prepared rows: the ranges
    // of the chart take in every row written, and the chart below moved
    // down with them.
    const int insertadas = std::max(0, datos - 2);
    const QString ultima = QString::number(7 + insertadas);
    QCOMPARE(libro.graficos.size(), 1);
    const prueba::GraficoLeido& grafico = libro.graficos.first();
    QCOMPARE(grafico.direccion, QStringLiteral("bar"));
    QCOMPARE(grafico.agrupacion, QStringLiteral("percentStacked"));
    QCOMPARE(grafico.series.size(), 2);
    QCOMPARE(grafico.series.at(0).categorias, QStringLiteral("TALVO!$A$6:$A$") + ultima);
    QCOMPARE(grafico.series.at(0).valores, QStringLiteral("TALVO!$B$6:$B$") + ultima);
    QCOMPARE(grafico.series.at(1).valores, QStringLiteral("TALVO!$C$6:$C$") + ultima);
    QCOMPARE(grafico.series.at(0).nombre, QStringLiteral("TALVO!$B$5"));
    QCOMPARE(grafico.desde, QStringLiteral("A") + QString::number(9 + insertadas));
    QStringList etiquetas;
    for (int i = 0; i < datos; ++i) etiquetas << esperados.at(i).at(0);
    if (datos == 1) etiquetas << QString();
    QCOMPARE(libro.ValoresRango(grafico.series.at(0).categorias), etiquetas);
  }

  void numerosDeLaGrilla_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("entero") << "12" << QVariant(12.0);
    QTest::newRow("decimal") << "-3.5" << QVariant(-3.5);
    QTest::newRow("miles") << "1,234" << QVariant(1234.0);
    QTest::newRow("blancos") << " 7 " << QVariant(7.0);
    QTest::newRow("texto") << "SI" << QVariant(QStringLiteral("SI"));
    QTest::newRow("número y texto") << "12 kits" << QVariant(QStringLiteral("12 kits"));
    QTest::newRow("coma decimal") << "3,5" << QVariant(QStringLiteral("3,5"));
    QTest::newRow("vacío") << "" << QVariant(QString());
  }
  void numerosDeLaGrilla() {
    QFETCH(QString, texto);
    QFETCH(QVariant, valor);
    QCOMPARE(exportar::ValorCeldaGrafica(texto), valor);
  }

  void numeroInicialYCociente() {
    QCOMPARE(exportar::NumeroInicial(QStringLiteral("12 kits")), 12.0);
    QCOMPARE(exportar::NumeroInicial(QStringLiteral(" 1 2")), 12.0);
    QCOMPARE(exportar::NumeroInicial(QStringLiteral("3.5x")), 3.5);
    QCOMPARE(exportar::NumeroInicial(QStringLiteral("x3")), 0.0);
    QCOMPARE(exportar::NumeroInicial(QString()), 0.0);
    QCOMPARE(exportar::CocienteGrafica(2, 3), 0.667);
    QCOMPARE(exportar::CocienteGrafica(1, 8), 0.125);
    QCOMPARE(exportar::CocienteGrafica(1e308, 1e-10), 0.0);
  }

  // ---- Keys, the row counter and an empty grid -------------------------------------------------

  // A key outside the five copies nothing and leaves the counter; the
  // sheet is still protected and previewed.
  void claveDesconocida() {
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 6;
    QVERIFY(ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), fila, false,
                                 QStringLiteral("SelGraOtra"), true));
    QCOMPARE(fila, 6);
    VerificarVista();
    const prueba::LibroLeido libro = UnicoLibro();
    QVERIFY(libro.protegida);
    for (int f = 6; f <= 9; ++f)
      for (int c = 1; c <= 6; ++c) QVERIFY(!libro.Tiene(f, c));
    QCOMPARE(libro.graficos.size(), 1);
  }

  // The title row alone writes nothing; protection follows argument 6.
  void grillaSinDatosYSinProteccion() {
    Grilla g;
    LlenarGrilla(g, {}, 5);
    int fila = 6;
    QVERIFY(ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), fila, false,
                                 QStringLiteral("SelGraSel"), false));
    QCOMPARE(fila, 6);
    const prueba::LibroLeido libro = UnicoLibro();
    QVERIFY(!libro.protegida);
    QVERIFY(!libro.Tiene(6, 1));
    QCOMPARE(libro.Celda(5, 1), QStringLiteral("Selección"));
  }

  // ---- Failures: one message each, nothing after it ----------------------------------------------

  void plantillaQueFalta() {
    respuestas::Aceptar();
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 6;
    QVERIFY(!ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\NoHayGra.kvx"), fila, false,
                                  QStringLiteral("SelGraSel"), true));
    VerificarUnMensaje(QStringLiteral("No se puede imprimir esta gráfica, por que su computadora no tiene instalado "
                                      "Microsoft Office Excel."),
                       plataforma::IconoCuadro::Critico);
    QCOMPARE(fila, 6);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  void libroQueNoSePuedeGuardar() {
    QDir().rmdir(entorno_.Ruta(QStringLiteral("Reportes")));
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Reportes")), "no soy carpeta");
    respuestas::Aceptar();
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 6;
    QVERIFY(!ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), fila, false,
                                  QStringLiteral("SelGraSel"), true));
    VerificarUnMensaje(
        exportar::TextosSalidaGrafica().noGuardado + QStringLiteral("\r\rEl archivo o la carpeta no existe."),
        plataforma::IconoCuadro::Critico);
    QVERIFY(
        exportar::TextosSalidaGrafica().noGuardado.startsWith(QStringLiteral("No se puede imprimir esta gráfica, ")));
  }

  // A cell the sheet refuses (a row above the first) ends in "ACError" and
  // nothing is previewed.
  void operacionRechazada() {
    respuestas::Aceptar();
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 0;
    QVERIFY(!ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), fila, false,
                                  QStringLiteral("SelGraSel"), true));
    VerificarUnMensaje(kAcError, plataforma::IconoCuadro::Critico);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // With no printer the preview opens all the same; its print button would
  // give the chart's own warning.
  void sinImpresora() {
    vistas::SimularImpresora(false);
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 6;
    QVERIFY(ExportarGraficaExcel(g, QStringLiteral("\\Graficas\\SelGraSelGra.kvx"), fila, false,
                                 QStringLiteral("SelGraSel"), true));
    VerificarVista();
    QCOMPARE(vistas::Mostradas().first().sinImpresora,
             QStringLiteral("Debe establecer una impresora predeterminada para ver la gráfica en vista preliminar."));
    respuestas::Aceptar();
    QVERIFY(!plataforma::HayImpresoraParaPapel(vistas::Mostradas().first().sinImpresora));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados().first().icono, plataforma::IconoCuadro::Advertencia);
  }

  // ---- The sheet's charts ------------------------------------------------------------------------

  void entradaDeGraficoNoValida_data() {
    QTest::addColumn<QByteArray>("grafico");
    const QByteArray serie =
        R"("series": [{"categorias": {"fila": 2, "col": 1, "filas": 3}, "valores": {"fila": 2, "col": 2, "filas": 3}}])";
    QTest::newRow("tipo desconocido") << (R"({"tipo": "torta", "lugar": {"fila": 6, "col": 1}, )" + serie + "}");
    QTest::newRow("sin lugar") << (R"({"tipo": "columnas", )" + serie + "}");
    QTest::newRow("sin series") << QByteArray(R"({"tipo": "columnas", "lugar": {"fila": 6, "col": 1}, "series": []})");
    QTest::newRow("rango de dos columnas") << QByteArray(
        R"({"tipo": "lineas", "lugar": {"fila": 6, "col": 1}, "series": [{"categorias": {"fila": 2, "col": 1, "filas": 3}, "valores": {"fila": 2, "col": 2, "filas": 3, "cols": 2}}]})");
    QTest::newRow("largos distintos") << QByteArray(
        R"({"tipo": "lineas", "lugar": {"fila": 6, "col": 1}, "series": [{"categorias": {"fila": 2, "col": 1, "filas": 3}, "valores": {"fila": 2, "col": 2, "filas": 4}}]})");
    QTest::newRow("fuera de la hoja") << QByteArray(
        R"({"tipo": "lineas", "lugar": {"fila": 6, "col": 1}, "series": [{"categorias": {"fila": 1048576, "col": 1, "filas": 3}, "valores": {"fila": 2, "col": 2, "filas": 3}}]})");
  }
  void entradaDeGraficoNoValida() {
    QFETCH(QByteArray, grafico);
    Hoja hoja;
    QVERIFY(!hoja.CargarPlantilla(R"({"hoja": "TALVO", "graficos": [)" + grafico + "]}"));
    QVERIFY(hoja.Fallida());
    QVERIFY(hoja.Graficos().isEmpty());
  }

  // Rows inserted above a chart move it; inside its ranges they grow them;
  // rows deleted shrink them, and a series whose values all went goes.
  void rangosConFilasInsertadasYEliminadas() {
    Hoja hoja;
    QVERIFY(hoja.CargarPlantilla(R"({"hoja": "TALVO", "graficos": [{"tipo": "columnas",
      "lugar": {"fila": 10, "col": 1, "filas": 5, "cols": 4},
      "series": [{"nombre": {"fila": 1, "col": 2}, "categorias": {"fila": 2, "col": 1, "filas": 2},
                  "valores": {"fila": 2, "col": 2, "filas": 2}},
                 {"nombre": "Otra", "categorias": {"fila": 6, "col": 1}, "valores": {"fila": 6, "col": 2}}]}]})"));
    QVERIFY(hoja.InsertarFilas(3, 2));
    GraficoHoja g = hoja.Graficos().first();
    QCOMPARE(g.lugar, (RangoHoja{12, 1, 16, 4}));
    QCOMPARE(g.series.at(0).valores, (RangoHoja{2, 2, 5, 2}));
    QCOMPARE(g.series.at(0).categorias, (RangoHoja{2, 1, 5, 1}));
    QCOMPARE(*g.series.at(0).celdaNombre, (RangoHoja{1, 2, 1, 2}));
    QCOMPARE(g.series.at(1).valores, (RangoHoja{8, 2, 8, 2}));
    QCOMPARE(hoja.UltimaFila(), 16);

    QVERIFY(hoja.EliminarFilas(8));
    g = hoja.Graficos().first();
    QCOMPARE(g.series.size(), 1);
    QCOMPARE(g.lugar, (RangoHoja{11, 1, 15, 4}));
    QVERIFY(hoja.EliminarFilas(2, 2));
    QCOMPARE(hoja.Graficos().first().series.first().valores, (RangoHoja{2, 2, 3, 2}));

    QVERIFY(hoja.Proteger(QStringLiteral("x")));
    QVERIFY(!hoja.AgregarGrafico(g));
    QCOMPARE(hoja.Graficos().size(), 1);
  }

  // What a chart reads from its cells: numbers and numeric texts, other
  // texts as 0, empty series left out, names from cells or the entry.
  void datosDelGrafico() {
    Hoja hoja;
    QVERIFY(hoja.CargarPlantilla(R"({"hoja": "TALVO", "graficos": [{"tipo": "lineas",
      "lugar": {"fila": 10, "col": 1},
      "series": [{"nombre": {"fila": 1, "col": 2}, "categorias": {"fila": 2, "col": 1, "filas": 3},
                  "valores": {"fila": 2, "col": 2, "filas": 3}},
                 {"nombre": "Vacía", "categorias": {"fila": 2, "col": 1, "filas": 3}, "valores": {"fila": 2, "col": 3, "filas": 3}},
                 {"nombre": "Tercera", "categorias": {"fila": 2, "col": 1, "filas": 3}, "valores": {"fila": 2, "col": 4, "filas": 3}}]}]})"));
    hoja.EscribirFila(1, 1, {QString(), QStringLiteral("Uso")});
    hoja.EscribirFila(2, 1, {QStringLiteral("enero"), 4, QVariant(), QStringLiteral("x")});
    hoja.EscribirFila(3, 1, {2026, QStringLiteral("1,500.5"), QVariant(), 1});
    hoja.EscribirFila(4, 1, {QVariant(), QStringLiteral("n/d")});
    const plataforma::DatosGrafico datos = plataforma::LeerDatosGrafico(hoja, hoja.Graficos().first());
    QCOMPARE(datos.categorias, (QStringList{"enero", "2026", ""}));
    QCOMPARE(datos.series.size(), 2);
    QCOMPARE(datos.series.at(0).nombre, QStringLiteral("Uso"));
    QCOMPARE(datos.series.at(0).valores, (QList<double>{4, 1500.5, 0}));
    QCOMPARE(datos.series.at(1).nombre, QStringLiteral("Tercera"));
    QCOMPARE(datos.series.at(1).indice, 2);
    QCOMPARE(datos.series.at(1).valores, (QList<double>{0, 1, 0}));
  }

  // The preview draws the chart over its cells: the first series' colour
  // shows inside the chart's place and nowhere above it.
  void graficoDibujado() {
    Hoja hoja;
    QVERIFY(hoja.AbrirPlantilla(QStringLiteral("\\Graficas\\SelGraSelGra.kvx")));
    QVERIFY(hoja.Desproteger(plataforma::ClavePlantillasHoja()));
    Grilla g;
    LlenarGrilla(g, FilasConteo(), 5);
    int fila = 6;
    exportar::CopiarGrillaGrafica(hoja, g, fila, QStringLiteral("SelGraSel"));

    QImage imagen(800, 1100, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    const int paginas = plataforma::DibujarHoja(hoja, pintor, QSizeF(600, 825), 96, [] {});
    pintor.end();
    QCOMPARE(paginas, 1);
    const QColor serie(0x44, 0x72, 0xC4);
    auto cuenta = [&](int desde, int hasta) {
      int n = 0;
      for (int y = desde; y < hasta; ++y)
        for (int x = 0; x < imagen.width(); ++x) n += QColor(imagen.pixel(x, y)) == serie;
      return n;
    };
    // Rows 1 to 10 take about 150 points (200 pixels); the chart is below.
    QCOMPARE(cuenta(0, 180), 0);
    QVERIFY(cuenta(180, imagen.height()) > 500);
  }
};

REGISTRAR_PRUEBA(PruebaExportarGrafica);
#include "tst_exportar_grafica.moc"
