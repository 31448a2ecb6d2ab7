// The two report exports, read back from the .xlsx files they write: header
// cells, every data row in place, what lies below the data moved down, the
// protection when asked, and one message for each failure.

#include <QDir>
#include <QFile>
#include <QTimer>

#include "ApoyoExportar.h"
#include "LectorXlsx.h"
#include "datos/AvisoAvance.h"
#include "datos/Sql.h"
#include "exportar/Disenos.h"
#include "exportar/Exportar.h"
#include "exportar/Salida.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Hoja.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace vistas = plataforma::vistas;

namespace {

// A report template of the query export: a fixed title, the column titles in
// row 9, the two prepared data rows 10 and 11 and a signature line in row 13;
// the key "PruebaCon" writes the facility in A3, the period in A4 and the
// dispenser in A12, below the prepared rows.
const QByteArray kPlantillaConsulta = R"({
  "hoja": "TALVO",
  "protegida": true,
  "estilos": {"dato": {"borde": 1}},
  "celdas": [
    {"fila": 1, "col": 1, "valor": "Reporte de prueba"},
    {"fila": 9, "col": 1, "valor": "Suministro"},
    {"fila": 9, "col": 2, "valor": "Costo"},
    {"fila": 9, "col": 3, "valor": "Cantidad"},
    {"fila": 10, "filas": 2, "col": 1, "cols": 3, "estilo": "dato"},
    {"fila": 13, "col": 1, "valor": "Firma"}
  ]
})";

const QString kRutaConsulta = QStringLiteral("\\Reportes\\PruebaCon.kvx");
const QString kRutaGenerica = QStringLiteral("\\Reportes\\OtrRep.kvx");

// `n` rows: "Suministro i", i × 1.5, i.
const QString kSqlFilas = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 WHERE ? > 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
    "SELECT 'Suministro ' || i, i * 1.5, i FROM n");

void RegistrarCabeceraPrueba() {
  exportar::RegistrarCabeceraConsulta(QStringLiteral("PruebaCon"), [](Hoja& hoja, const QString&, int) {
    hoja.EscribirCelda(3, 1, ClaseEstablecimiento + QLatin1Char(' ') + NombreEstablecimiento);
    hoja.EscribirCelda(4, 1, TextosReporte[0]);
    hoja.EscribirCelda(12, 1, NombreDispensador);
  });
}

}  // namespace

class PruebaExportar : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;

  prueba::LibroLeido UnicoReporte() {
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    if (escritos.size() != 1) {
      qWarning() << "reportes escritos:" << escritos;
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

 private slots:
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    prueba::PrepararEstablecimiento();
    QDir().mkpath(entorno_.Ruta(QStringLiteral("Reportes")));
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Reportes/PruebaCon.kvx")), kPlantillaConsulta);
    RegistrarCabeceraPrueba();
  }
  void cleanup() {
    vistas::Limpiar();
    entorno_.Terminar();
  }

  // ---- The query export ------------------------------------------------------------------

  void consulta_data() {
    QTest::addColumn<int>("registros");
    QTest::addColumn<int>("contadorCompartido");  // NumeroRegistros as another window left it
    QTest::addColumn<bool>("conCabecera");
    QTest::addColumn<bool>("conDatos");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("conProteccion");
    QTest::addColumn<int>("filaFirma");  // where the template's signature line ends up

    const QString k = QStringLiteral("PruebaCon");
    QTest::newRow("sin registros") << 0 << 0 << true << true << k << false << 13;
    QTest::newRow("un registro: la fila sobrante se borra") << 1 << 1 << true << true << k << false << 12;
    QTest::newRow("dos registros") << 2 << 2 << true << true << k << true << 13;
    QTest::newRow("cinco registros") << 5 << 5 << true << true << k << true << 16;
    QTest::newRow("contador de otra ventana") << 5 << 2 << true << true << k << false << 16;
    QTest::newRow("contador mayor que el resultado") << 3 << 40 << true << true << k << false << 14;
    QTest::newRow("trescientos registros") << 300 << 300 << true << true << k << false << 311;
    QTest::newRow("sin datos") << 5 << 5 << true << false << k << false << 13;
    QTest::newRow("sin datos, un registro") << 1 << 1 << true << false << k << false << 12;
    QTest::newRow("sin cabecera") << 3 << 3 << false << true << k << false << 14;
    QTest::newRow("clave sin diseño") << 3 << 3 << true << true << QStringLiteral("SinDiseno") << false << 14;
  }
  void consulta() {
    QFETCH(int, registros);
    QFETCH(int, contadorCompartido);
    QFETCH(bool, conCabecera);
    QFETCH(bool, conDatos);
    QFETCH(QString, clave);
    QFETCH(bool, conProteccion);
    QFETCH(int, filaFirma);
    NumeroRegistros = contadorCompartido;
    TextosReporte[0] = QStringLiteral("Del 01/03/2026 al 31/03/2026");

    QVERIFY(ExportarConsultaExcel(kSqlFilas, {registros, registros}, kRutaConsulta, 10, conCabecera, conDatos, clave,
                                  conProteccion));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    QCOMPARE(NumeroRegistros, contadorCompartido);

    const auto libro = UnicoReporte();
    QVERIFY(libro.valido);
    QCOMPARE(libro.nombreHoja, QStringLiteral("TALVO"));
    // The template's own cells stay where they are.
    QCOMPARE(libro.Celda(1, 1), QStringLiteral("Reporte de prueba"));
    QCOMPARE(libro.Fila(9, 3), (QStringList{"Suministro", "Costo", "Cantidad"}));
    // Header cells of the key, the one below the data moved down with it.
    const bool cabecera = conCabecera && clave == QLatin1String("PruebaCon");
    QCOMPARE(libro.Celda(3, 1), cabecera ? QStringLiteral("Centro de Salud San Roque") : QString());
    QCOMPARE(libro.Celda(4, 1), cabecera ? TextosReporte[0] : QString());
    QCOMPARE(libro.Celda(filaFirma - 1, 1), cabecera ? QStringLiteral("Ana Rojas Vaca") : QString());
    QCOMPARE(libro.Celda(filaFirma, 1), QStringLiteral("Firma"));
    QCOMPARE(libro.UltimaFila(), filaFirma);
    // Every data row in place, nothing between the data and the rows below.
    const int escritos = conDatos ? registros : 0;
    for (int i = 1; i <= escritos; ++i) {
      const int fila = 9 + i;
      QCOMPARE(libro.Celda(fila, 1), QStringLiteral("Suministro %1").arg(i));
      QCOMPARE(libro.Celda(fila, 2).toDouble(), i * 1.5);
      QCOMPARE(libro.Celda(fila, 3).toInt(), i);
    }
    for (int fila = 10 + escritos; fila < filaFirma - 1; ++fila) QVERIFY(libro.Fila(fila, 3).join(QString()).isEmpty());
    // Protected again only when asked, and then open to filtering.
    QCOMPARE(libro.protegida, conProteccion);
    if (conProteccion) QCOMPARE(libro.proteccion.value(QStringLiteral("autoFilter")), QStringLiteral("0"));
  }

  void consultaConValoresEnlazados() {
    // A value with a quote reaches the statement as a value, not as SQL.
    QVERIFY(ExportarConsultaExcel(QStringLiteral("SELECT ? AS a, ? AS b"), {QStringLiteral("O'Higgins"), 7},
                                  kRutaConsulta, 10, false, true, QStringLiteral("PruebaCon"), false));
    const auto libro = UnicoReporte();
    QCOMPARE(libro.Celda(10, 1), QStringLiteral("O'Higgins"));
    QCOMPARE(libro.Celda(10, 2), QStringLiteral("7"));
    QCOMPARE(libro.Celda(12, 1), QStringLiteral("Firma"));
  }

  void consultaLeeElEstablecimientoDeNuevo() {
    ClaseEstablecimiento = QStringLiteral("Viejo");
    NombreDispensador = QStringLiteral("Otro");
    QVERIFY(
        ExportarConsultaExcel(kSqlFilas, {2, 2}, kRutaConsulta, 10, true, true, QStringLiteral("PruebaCon"), false));
    QCOMPARE(ClaseEstablecimiento, QStringLiteral("Centro de Salud"));
    QCOMPARE(NombreDispensador, QStringLiteral("Ana Rojas Vaca"));
  }

  // ---- Failures: one message each, nothing previewed -----------------------------------------

  void consultaSinPlantilla() {
    respuestas::Aceptar();
    QVERIFY(!ExportarConsultaExcel(kSqlFilas, {2, 2}, QStringLiteral("\\Reportes\\NoHay.kvx"), 10, true, true,
                                   QStringLiteral("PruebaCon"), false));
    VerificarUnMensaje(exportar::kMensajeSinPrograma, plataforma::IconoCuadro::Critico);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  void plantillaDanada() {
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Reportes/PruebaCon.kvx")), "{\"hoja\": \"TALVO\", ");
    respuestas::Aceptar();
    int fila = 5;
    Grilla g;
    prueba::LlenarGrilla(g, 3, 2);
    QVERIFY(!ExportarGrillaReporte(g, kRutaConsulta, fila, true, QStringLiteral("OtrRep"), false));
    VerificarUnMensaje(exportar::kMensajeSinPrograma, plataforma::IconoCuadro::Critico);
    QCOMPARE(fila, 5);
  }

  void consultaFallida() {
    respuestas::Aceptar();
    QVERIFY(!ExportarConsultaExcel(QStringLiteral("SELECT a FROM TblQueNoExiste"), {}, kRutaConsulta, 10, true, true,
                                   QStringLiteral("PruebaCon"), false));
    VerificarUnMensaje(QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo."),
                       plataforma::IconoCuadro::Critico);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // With no printer installed the preview opens all the same (a PDF can be
  // written from it), saying where the workbook went; the printer message
  // comes only when printing on paper is asked.
  void sinImpresoraInstalada() {
    vistas::SimularImpresora(false);
    QVERIFY(
        ExportarConsultaExcel(kSqlFilas, {3, 3}, kRutaConsulta, 10, true, true, QStringLiteral("PruebaCon"), false));
    QVERIFY(respuestas::Mostrados().isEmpty());
    const auto vistasMostradas = vistas::Mostradas();
    QCOMPARE(vistasMostradas.size(), 1);
    const QStringList reportes = prueba::ReportesEscritos(entorno_);
    QCOMPARE(reportes.size(), 1);
    QCOMPARE(vistasMostradas.at(0).linea,
             QStringLiteral("El reporte se guardó en el archivo: ") + QDir::toNativeSeparators(reportes.at(0)));
    QCOMPARE(UnicoReporte().Celda(12, 1), QStringLiteral("Suministro 3"));

    vistas::Limpiar();
    vistas::SimularImpresora(false);
    respuestas::Aceptar();
    QVERIFY(!plataforma::HayImpresoraParaPapel(exportar::kMensajeSinImpresora));
    VerificarUnMensaje(exportar::kMensajeSinImpresora, plataforma::IconoCuadro::Advertencia);
    vistas::SimularImpresora(true);
    QVERIFY(plataforma::HayImpresoraParaPapel(exportar::kMensajeSinImpresora));
  }

  void reporteQueNoSePuedeGuardar() {
    // "Reportes" is a file: the report cannot be written (the template is
    // the one compiled into the program).
    QFile::remove(entorno_.Ruta(QStringLiteral("Reportes/PruebaCon.kvx")));
    QDir().rmdir(entorno_.Ruta(QStringLiteral("Reportes")));
    apoyo::EscribirArchivo(entorno_.Ruta(QStringLiteral("Reportes")), "no soy carpeta");
    respuestas::Aceptar();
    QVERIFY(!ExportarConsultaExcel(kSqlFilas, {3, 3}, kRutaGenerica, 5, true, true, QStringLiteral("OtrRep"), false));
    // The writer is there: what fails is the folder, and the user is told so.
    VerificarUnMensaje(exportar::kMensajeNoGuardado + QStringLiteral("\r\rEl archivo o la carpeta no existe."),
                       plataforma::IconoCuadro::Critico);
  }

  void disenoQueEscribeFueraDeLaHoja() {
    exportar::RegistrarCabeceraConsulta(QStringLiteral("PruebaMal"), [](Hoja& hoja, const QString&, int) {
      hoja.EscribirCelda(0, 1, QStringLiteral("x"));
    });
    respuestas::Aceptar();
    QVERIFY(
        !ExportarConsultaExcel(kSqlFilas, {3, 3}, kRutaConsulta, 10, true, true, QStringLiteral("PruebaMal"), false));
    VerificarUnMensaje(QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo."),
                       plataforma::IconoCuadro::Critico);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  // ---- The progress window while a report is printed ------------------------------------------

  // A long print does not wait on the progress window's timer (at 1,700
  // rows its pace would hold the print 24 s): the window is up in its
  // static form, stepped at each stage, while the header is written, and
  // gone, its notices ended, once the preview has opened. The same for the
  // query and the grid export, the grid's one with the generic questions
  // answered (the window gives way to them).
  void progresoSinPausas_data() {
    QTest::addColumn<bool>("grilla");
    QTest::newRow("consulta") << false;
    QTest::newRow("grilla con preguntas") << true;
  }
  void progresoSinPausas() {
    QFETCH(bool, grilla);
    constexpr int kFilas = 1700;
    const FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
    struct Visto {
      bool visible = false;
      bool reloj = true;
      QString titulo;
      int valor = 0;
    };
    QList<Visto> vistos;
    const auto mirar = [&] {
      vistos.append({ventana.isVisible(), ventana.TmrPrg->isActive(), ventana.windowTitle(), ProgresoValor});
    };
    NumeroRegistros = kFilas;
    if (grilla) {
      exportar::DisenoGrilla d;
      d.cabecera = [&](Hoja&, const Grilla&, int) { mirar(); };
      d.columnas = [](const Grilla&) { return QList<QPair<int, int>>{{0, 1}, {1, 2}}; };
      d.preguntarAvance = true;
      exportar::RegistrarDisenoGrilla(QStringLiteral("PruebaPrg"), d);
      Grilla g;
      prueba::LlenarGrilla(g, kFilas, 2);
      for (int i = 0; i < 3; ++i) respuestas::Si();
      int fila = 5;
      QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("PruebaPrg"), false));
      QCOMPARE(fila, 5 + kFilas);
      QCOMPARE(respuestas::Mostrados().size(), 3);
    } else {
      exportar::RegistrarCabeceraConsulta(QStringLiteral("PruebaPrg"), [&](Hoja&, const QString&, int) { mirar(); });
      QVERIFY(ExportarConsultaExcel(kSqlFilas, {kFilas, kFilas}, kRutaConsulta, 10, true, true,
                                    QStringLiteral("PruebaPrg"), false));
      QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    }
    QCOMPARE(vistas::Mostradas().size(), 1);
    QCOMPARE(vistas::Mostradas().at(0).filas, grilla ? 4 + kFilas + 2 : 9 + kFilas + 2);

    QCOMPARE(vistos.size(), 1);
    QVERIFY(vistos.at(0).visible);
    QVERIFY(!vistos.at(0).reloj);
    QCOMPARE(vistos.at(0).titulo, QStringLiteral("Exportando..."));
    QVERIFY2(vistos.at(0).valor > 1, "la ventana avanza entre las etapas");
    QVERIFY(!ventana.isVisible());
    QVERIFY(!ventana.TmrPrg->isActive());
    QCOMPARE(ventana.Ticks(), 0);
    QTest::qWait(kIntervaloAvisoMs + 20);
    const int valor = ProgresoValor;
    AvisarAvance();
    QCOMPARE(ProgresoValor, valor);
    // The print leaves the shared connection telling the window of a later
    // task from within its long statements.
    {
      ProgresoArchivo tarea(QStringLiteral("Actualizando..."));
      QTest::qWait(kIntervaloAvisoMs + 20);
      const int antes = ProgresoValor;
      QCOMPARE(ValorSql(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                       "WHERE x < 1000000) SELECT count(*) FROM c"))
                   .toInt(),
               1000000);
      QVERIFY(ProgresoValor > antes);
    }
  }

  // ---- The grid export with the generic layout -------------------------------------------------

  void grillaGenerica_data() {
    QTest::addColumn<int>("filas");    // data rows of the grid
    QTest::addColumn<int>("filaFin");  // where the template's closing line ends up
    QTest::newRow("solo la cabecera") << 0 << 8;
    QTest::newRow("una fila: la sobrante se borra") << 1 << 7;
    QTest::newRow("dos filas") << 2 << 8;
    QTest::newRow("tres filas") << 3 << 9;
    QTest::newRow("cien filas, sin pregunta") << 100 << 106;
  }
  void grillaGenerica() {
    QFETCH(int, filas);
    QFETCH(int, filaFin);
    Grilla g;
    prueba::LlenarGrilla(g, filas, 5);
    TituloReporte = QStringLiteral("Registro de Ingresos");
    NumeroRegistros = 999;  // another window's count plays no part
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("OtrRep"), false));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(fila, 5 + filas);
    QCOMPARE(vistas::Mostradas().size(), 1);

    const auto libro = UnicoReporte();
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(1, 1), QStringLiteral("Sistema TALVO"));
    QCOMPARE(libro.Celda(2, 1), QStringLiteral("Registro de Ingresos"));
    QCOMPARE(libro.Fila(4, 6), (QStringList{" Columna 0", " Columna 1", " Columna 2", " Columna 3", " Columna 4", ""}));
    for (int i = 1; i <= filas; ++i) {
      QCOMPARE(libro.Fila(4 + i, 6), (QStringList{QStringLiteral("f%1c0").arg(i), QStringLiteral("f%1c1").arg(i),
                                                  QStringLiteral("f%1c2").arg(i), QStringLiteral("f%1c3").arg(i),
                                                  QStringLiteral("f%1c4").arg(i), QString()}));
    }
    for (int f = 5 + filas; f < filaFin; ++f) QVERIFY(libro.Fila(f, 5).join(QString()).isEmpty());
    QCOMPARE(libro.Celda(filaFin, 1), QStringLiteral("Fin del reporte."));
    QCOMPARE(libro.UltimaFila(), filaFin);
    QVERIFY(!libro.protegida);
  }

  void grillaGenericaPregunta_data() {
    QTest::addColumn<int>("filas");
    QTest::addColumn<QList<bool>>("respuestasDadas");
    QTest::addColumn<int>("exportadas");
    QTest::newRow("101 filas, sí") << 101 << QList<bool>{true} << 101;
    QTest::newRow("101 filas, no") << 101 << QList<bool>{false} << 100;
    QTest::newRow("150 filas, no") << 150 << QList<bool>{false} << 100;
    QTest::newRow("400 filas, sí y no") << 400 << QList<bool>{true, false} << 300;
    QTest::newRow("400 filas, sí y sí") << 400 << QList<bool>{true, true} << 400;
  }
  void grillaGenericaPregunta() {
    QFETCH(int, filas);
    QFETCH(QList<bool>, respuestasDadas);
    QFETCH(int, exportadas);
    Grilla g;
    prueba::LlenarGrilla(g, filas, 2);
    for (const bool si : respuestasDadas) si ? respuestas::Si() : respuestas::No();
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("OtrRep"), false));
    QCOMPARE(fila, 5 + exportadas);

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), respuestasDadas.size());
    const int umbrales[] = {100, 300};
    for (int n = 0; n < mostrados.size(); ++n) {
      QCOMPARE(mostrados.at(n).texto, QStringLiteral("Ya se exportaron (%1 de %2) registros.\r\r"
                                                     "¿desea continuar exportando más registros?")
                                          .arg(umbrales[n])
                                          .arg(filas));
      QCOMPARE(mostrados.at(n).icono, plataforma::IconoCuadro::Pregunta);
    }

    const auto libro = UnicoReporte();
    QCOMPARE(libro.Celda(4 + exportadas, 2), QStringLiteral("f%1c1").arg(exportadas));
    QCOMPARE(libro.Celda(5 + exportadas, 1), QString());
    QCOMPARE(libro.Celda(8 + exportadas - 2, 1), QStringLiteral("Fin del reporte."));
    QCOMPARE(libro.UltimaFila(), 8 + exportadas - 2);
  }

  void grillaGenericaTodasLasColumnasVisibles() {
    // 35 columns, the third a hidden key column.
    Grilla g;
    prueba::LlenarGrilla(g, 3, 35);
    g.SetColWidth(2, 0);
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("OtrRep"), false));
    const auto libro = UnicoReporte();
    QStringList titulos, datos;
    for (int c = 0; c < 35; ++c) {
      if (c == 2) continue;
      titulos << QStringLiteral(" Columna %1").arg(c);
      datos << QStringLiteral("f3c%1").arg(c);
    }
    QCOMPARE(libro.Fila(4, 35), titulos << QString());
    QCOMPARE(libro.Fila(7, 35), datos << QString());
    for (const char* oculto : {"f1c2", "f2c2", "f3c2", " Columna 2"})
      QVERIFY(!libro.celdas.values().contains(QString::fromUtf8(oculto)));
  }

  // The book of a grid sums its amounts: a cell that reads as a number is
  // a number shown with the grid's digits, but a column whose title names
  // an identifier (code, identity document, lot) keeps its digits as text
  // in every row, the rows inserted for the data too.
  void grillaGenericaNumerosEIdentificadores() {
    Grilla g;
    const QList<QStringList> filas{
        {" Código", " Doc. de Identidad", " Nº de Lote", " Cantidad", " C./Unitario", " Nombre"},
        {"12345", "4455667", "2024", "1,500", "2.50", "ANA"},
        {"0012", "3322110", "L-7", "3", "10.75", "LUIS"},
        {"200010", "9876543", "88", "12", "0.5", "EVA 2"},
    };
    g.SetCols(6);
    g.SetRows(int(filas.size()));
    g.SetFixedRows(1);
    for (int f = 0; f < filas.size(); ++f)
      for (int c = 0; c < 6; ++c) g.SetTextMatrix(f, c, filas.at(f).at(c));
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("OtrRep"), false));
    const auto libro = UnicoReporte();
    QVERIFY(libro.valido);
    for (int f = 1; f < filas.size(); ++f) {
      for (int c = 0; c < 3; ++c) {
        QVERIFY(!libro.EsNumero(4 + f, c + 1));
        QCOMPARE(libro.Celda(4 + f, c + 1), filas.at(f).at(c));
        QCOMPARE(libro.Formato(4 + f, c + 1), QStringLiteral("@"));
      }
      QVERIFY(!libro.EsNumero(4 + f, 6));
    }
    QVERIFY(libro.EsNumero(5, 4) && libro.EsNumero(6, 4) && libro.EsNumero(7, 4));
    QCOMPARE(libro.Fila(5, 5).mid(3), (QStringList{"1500", "2.5"}));
    QCOMPARE(libro.Formato(5, 4), QStringLiteral("#,##0"));
    QCOMPARE(libro.Formato(6, 4), QStringLiteral("0"));
    QCOMPARE(libro.Formato(5, 5), QStringLiteral("0.00"));
    QCOMPARE(libro.Formato(7, 5), QStringLiteral("0.0"));
    QVERIFY(libro.EsNumero(7, 5));
  }

  // A report template marks its code cells as text: a national code of
  // digits stays as written while the cost beside it is a number.
  void plantillaMarcaCodigosComoTexto() {
    QVERIFY(ExportarConsultaExcel(QStringLiteral("SELECT '12345', 'PARACETAMOL', 'TABLETA', '500 mg', '2.50' "
                                                 "UNION ALL SELECT '0012', 'GASA', 'PAQUETE', '10 cm', '12.5' "
                                                 "UNION ALL SELECT 'M0003', 'AGUA', 'FRASCO', '1 l', '0.75'"),
                                  {}, QStringLiteral("\\Reportes\\SelRepMed.kvx"), 10, false, true,
                                  QStringLiteral("SelRepMed"), false));
    const auto libro = UnicoReporte();
    QVERIFY(libro.valido);
    QCOMPARE(libro.Fila(10, 5), (QStringList{"12345", "PARACETAMOL", "TABLETA", "500 mg", "2.5"}));
    for (int f = 10; f <= 12; ++f) {
      QVERIFY(!libro.EsNumero(f, 1));
      QCOMPARE(libro.Formato(f, 1), QStringLiteral("@"));
      QVERIFY(libro.EsNumero(f, 5));
    }
    QCOMPARE(libro.Celda(11, 1), QStringLiteral("0012"));
    QCOMPARE(libro.Formato(10, 5), QStringLiteral("0.00"));
    QCOMPARE(libro.Formato(11, 5), QStringLiteral("0.0"));
  }

  void grillaConDisenoPropio_data() {
    QTest::addColumn<int>("filas");  // data rows, the totals row not counted
    QTest::addColumn<int>("filaFin");
    QTest::newRow("cuatro filas y totales") << 4 << 10;
    QTest::newRow("una fila y totales") << 1 << 7;
    QTest::newRow("solo totales") << 0 << 8;
  }
  void grillaConDisenoPropio() {
    QFETCH(int, filas);
    QFETCH(int, filaFin);
    exportar::DisenoGrilla d;
    d.cabecera = [](Hoja& hoja, const Grilla&, int filaInicial) {
      hoja.EscribirCelda(2, 1, QStringLiteral("Cabecera propia"));
      hoja.EscribirCelda(filaInicial - 1, 3, QStringLiteral("Total"));
    };
    d.columnas = [](const Grilla&) { return QList<QPair<int, int>>{{0, 1}, {2, 3}}; };
    d.filasFinalesOmitidas = 1;
    exportar::RegistrarDisenoGrilla(QStringLiteral("PruebaGri"), d);

    Grilla g;
    prueba::LlenarGrilla(g, filas + 1, 3);  // the last row is the grid's totals row
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("PruebaGri"), true));
    QCOMPARE(fila, 5 + filas);

    const auto libro = UnicoReporte();
    QCOMPARE(libro.Celda(2, 1), QStringLiteral("Cabecera propia"));
    QCOMPARE(libro.Celda(4, 3), QStringLiteral("Total"));
    for (int i = 1; i <= filas; ++i) {
      QCOMPARE(libro.Fila(4 + i, 4),
               (QStringList{QStringLiteral("f%1c0").arg(i), QString(), QStringLiteral("f%1c2").arg(i), QString()}));
    }
    // The grid's totals row is not exported.
    QVERIFY(!libro.celdas.values().contains(QStringLiteral("f%1c0").arg(filas + 1)));
    QCOMPARE(libro.Celda(filaFin, 1), QStringLiteral("Fin del reporte."));
    QVERIFY(libro.protegida);
    QCOMPARE(libro.proteccion.value(QStringLiteral("autoFilter")), QStringLiteral("0"));
  }

  void grillaConClaveSinDiseno() {
    Grilla g;
    prueba::LlenarGrilla(g, 3, 3);
    TituloReporte = QStringLiteral("No se imprime");
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("SinDiseno"), false));
    QCOMPARE(fila, 5);
    const auto libro = UnicoReporte();
    QCOMPARE(libro.Celda(2, 1), QString());
    QCOMPARE(libro.Celda(5, 1), QString());
    QCOMPARE(libro.Celda(8, 1), QStringLiteral("Fin del reporte."));
  }

  void grillaSinPlantillaNoPregunta() {
    Grilla g;
    prueba::LlenarGrilla(g, 150, 2);
    respuestas::Aceptar();
    int fila = 5;
    QVERIFY(!ExportarGrillaReporte(g, QStringLiteral("\\Reportes\\NoHay.kvx"), fila, true, QStringLiteral("OtrRep"),
                                   false));
    VerificarUnMensaje(exportar::kMensajeSinPrograma, plataforma::IconoCuadro::Critico);
    QCOMPARE(fila, 5);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }

  void grillaSinConexionAbierta() {
    // F5 comes from any window, which may hold no connection: the header
    // then prints the shared values as they were.
    CerrarConexion();
    Grilla g;
    prueba::LlenarGrilla(g, 2, 2);
    TituloReporte = QStringLiteral("Lista");
    int fila = 5;
    QVERIFY(ExportarGrillaReporte(g, kRutaGenerica, fila, true, QStringLiteral("OtrRep"), false));
    QCOMPARE(UnicoReporte().Celda(6, 2), QStringLiteral("f2c1"));
  }
};

REGISTRAR_PRUEBA(PruebaExportar);
#include "tst_exportar.moc"
