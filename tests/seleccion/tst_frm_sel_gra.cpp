// The selection chart window as a user drives it: "&Nuevo" with the chart
// chosen or the list dismissed, the four count rows over the selection (and
// over an empty one), the grid's menu, "&Imprimir" with "Datos" read back
// from the spreadsheet, with "Gráfica" (its chart read back from the
// workbook) and with the menu dismissed, and cancelling back to the locked window and out of
// it.

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ApoyoReportesSeleccion.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/Hoja.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"
#include "seleccion/FrmSelGra.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;

namespace {

// Caption before any chart is chosen; choosing "Selección de Suministros" appends it in
// parentheses, as nuevoCuentaLaSeleccion and cancelar compare.
const QString kTitulo = QStringLiteral("Selección > Gráficas");

// The grid's rows below its heading, columns 1 to 4.
QList<QStringList> Filas(const Grilla& g) {
  QList<QStringList> filas;
  for (int f = 1; f < g.Rows(); ++f) {
    QStringList fila;
    for (int c = 1; c <= 4; ++c) fila << g.TextMatrix(f, c);
    filas << fila;
  }
  return filas;
}

}  // namespace

class PruebaFrmSelGra : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer, because cancelar lets the window delete itself; the pointer then turns null, which
  // QTRY_VERIFY waits for, and cleanup's delete of a null pointer does nothing.
  QPointer<FrmSelGra> ventana_;

  // OpcionActual must be "SelGra" before construction: apertura shows the window copies it into
  // OpcionVentana.
  FrmSelGra* Abrir() {
    OpcionActual = QStringLiteral("SelGra");
    ventana_ = new FrmSelGra;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // The menu answer has to be queued before the click, since "&Nuevo" pops the chart menu during
  // the click; with "MnuOpcNr1" chosen the window comes back unlocked with its counts loaded.
  FrmSelGra* Cargada() {
    FrmSelGra* v = Abrir();
    rm::Elegir(QStringLiteral("MnuOpcNr1"));
    v->CmdNuevo->click();
    return v;
  }

 private slots:
  // Popup menus are answered from the rm queue instead of being shown. The administrative columns
  // set here are the ones read back into the "Datos" header cells, and the connection is closed so
  // the window must open its own.
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    prueba_sel::LlenarSeleccion();
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET DepCod = '1', AdmRed = 'RED NORTE', AdmMun = 'EL ALTO'"));
    CerrarConexion();
  }
  // Unexpected and pending menu answers are read before Limpiar erases them, and they are asserted
  // only after teardown, so a failed check still leaves the menus closed and the environment
  // ended.
  void cleanup() {
    delete ventana_.data();
    const QStringList inesperados = rm::Inesperados();
    const int pendientes = rm::Pendientes();
    rm::Limpiar();
    rm::Desactivar();
    FrmOtrMnuFij::Ventana().CerrarMenu();
    FrmOtrMnuVar::Ventana().CerrarMenu();
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // The second half goes through FrmSelGra::Abrir from the main menu ("Mdi"): the first call gives
  // a window, a second gives nullptr while that one is open. ventana_ is moved to it so cleanup
  // deletes it, and v is deleted here.
  void apertura() {
    FrmSelGra* v = Abrir();
    QCOMPARE(v->OpcionVentana, QStringLiteral("SelGra"));
    QCOMPARE(v->windowTitle(), kTitulo);
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\SelGra.jpg"));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
    QCOMPARE(v->VfxGra->BackColor(), colores::SombraBoton);

    OpcionActual = QStringLiteral("Mdi");
    ventana_ = qobject_cast<FrmSelGra*>(FrmSelGra::Abrir());
    QVERIFY(ventana_);
    QCOMPARE(FrmSelGra::Abrir(), nullptr);
    delete v;
  }

  void nuevoCuentaLaSeleccion() {
    FrmSelGra* v = Abrir();
    rm::Elegir(QStringLiteral("MnuOpcNr1"));
    v->CmdNuevo->click();
    // One chart offered, just above "&Nuevo".
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados()[0].menu, QStringLiteral("MnuOpc"));
    QCOMPARE(rm::Mostrados()[0].contenido, QStringList{"Selección de Suministros"});
    // The popup's top is the button's y turned into twips (15 per pixel), raised 360 twips and
    // turned back; for y = 400 that is (6000 - 360) / 15 = 376, 24 pixels above.
    QCOMPARE(rm::Mostrados()[0].posicion, v->mapToGlobal(QPoint(v->CmdNuevo->x(), (v->CmdNuevo->y() * 15 - 360) / 15)));
    QCOMPARE(OpcionActual, QStringLiteral("SelGra"));
    QCOMPARE(v->OpcionGrafica, QStringLiteral("Uno"));
    QCOMPARE(v->windowTitle(), kTitulo + QStringLiteral(" (Selección de Suministros)"));
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\SelGraNr1.jpg"));

    // The active supplies: medicines M01 M03 M10 M11 and OM1, supplies I01
    // I02 and OI1, reagents R01 and OR1 (the removed M02 and the
    // placeholder row are not counted).
    QCOMPARE(Filas(*v->VfxGra), (QList<QStringList>{{"Suministros", "10", "7", "3"},
                                                    {"Medicamentos", "5", "4", "1"},
                                                    {"Insumos", "3", "2", "1"},
                                                    {"Reactivos", "2", "1", "1"}}));
    // Hidden column 0 holds "1" in all four rows; its width of 0 keeps it out of sight.
    QCOMPARE(apoyo::ColumnaGrilla(*v->VfxGra), (QStringList{"1", "1", "1", "1"}));
    QCOMPARE(v->VfxGra->ColWidth(0), 0);
    QCOMPARE(v->VfxGra->TextMatrix(0, 1), QStringLiteral(" Selección"));
    QCOMPARE(v->VfxGra->TextMatrix(0, 4), QStringLiteral(" Seleccionados NO Esenciales"));
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->VfxGra->isEnabled());
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(v->VfxGra->BackColor(), colores::Blanco);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));

    // The grid's menu counts four rows and four columns (the hidden one
    // too).
    rm::Limpiar();
    // The grid's own menu is dismissed; the event goes to the viewport, where the grid receives
    // right clicks.
    rm::Descartar();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), v->VfxGra->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(v->VfxGra->viewport(), &menu);
    QCOMPARE(rm::Mostrados().size(), 1);
    QVERIFY(rm::Mostrados()[0].contenido.contains(QStringLiteral("Número de Filas: 4")));
    QVERIFY(rm::Mostrados()[0].contenido.contains(QStringLiteral("Número de Columnas: 4")));
  }

  // With every selection row inactive, all four rows still appear, counting zero, and no message
  // box is shown.
  void sinSeleccionTodoEnCero() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("UPDATE TblSeleccion SET SelAct = 0"));
    CerrarConexion();
    FrmSelGra* v = Cargada();
    QCOMPARE(Filas(*v->VfxGra), (QList<QStringList>{{"Suministros", "0", "0", "0"},
                                                    {"Medicamentos", "0", "0", "0"},
                                                    {"Insumos", "0", "0", "0"},
                                                    {"Reactivos", "0", "0", "0"}}));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // A dismissed chart menu leaves OpcionGrafica at "0", the window locked and "&Nuevo" marked
  // yellow with the focus, ready to be tried again.
  void nuevoSinElegir() {
    FrmSelGra* v = Abrir();
    rm::Descartar();
    v->CmdNuevo->click();
    QCOMPARE(v->OpcionGrafica, QStringLiteral("0"));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->windowTitle(), kTitulo);
    QCOMPARE(v->BannerVentana, QStringLiteral("\\Imagenes\\SelGra.jpg"));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QVERIFY(v->CmdNuevo->hasFocus());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(!v->VfxGra->isEnabled());
  }

  // "MnuImpDat" answers the print menu with "Datos": one file named SelGraSelDat_ is written,
  // unprotected, and shown once.
  void imprimirDatos() {
    FrmSelGra* v = Cargada();
    rm::Elegir(QStringLiteral("MnuImpDat"));
    v->CmdImprimir->click();
    QCOMPARE(rm::Mostrados().last().menu, QStringLiteral("MnuImp"));
    QCOMPARE(rm::Mostrados().last().contenido, (QStringList{"Datos", "Gráfica"}));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(QStringLiteral("SelGraSelDat_")));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(!libro.protegida);
    // The header cells of "SelGraSel".
    QCOMPARE(libro.Celda(5, 2), QStringLiteral("LA PAZ"));
    QCOMPARE(libro.Celda(5, 4), QStringLiteral("RED NORTE"));
    QCOMPARE(libro.Celda(6, 2), QStringLiteral("EL ALTO"));
    QCOMPARE(libro.Celda(6, 4), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(7, 2), QStringLiteral("Luis Paz Soto"));
    QCOMPARE(libro.Fila(9, 4), (QStringList{"Selección", "Seleccionados Total", "Seleccionados Esenciales",
                                            "Seleccionados NO Esenciales"}));
    // The four rows from row 10, columns A to D; nothing of the hidden
    // column; the dispenser below them.
    const auto filas = Filas(*v->VfxGra);
    // The fifth cell must be empty, which shows the hidden column is not exported; row 10, for
    // example, is {"Suministros", "10", "7", "3", ""}.
    for (int i = 0; i < 4; ++i) QCOMPARE(libro.Fila(10 + i, 5), filas[i] + QStringList{QString()});
    QCOMPARE(libro.Celda(15, 1), QStringLiteral("Impreso por:"));
    QCOMPARE(libro.Celda(15, 2), QStringLiteral("Ana Rojas Vaca"));
    // Nothing below the "Impreso por:" line at row 15.
    QCOMPARE(libro.UltimaFila(), 15);

    // After printing the window stays usable, with the focus and the yellow mark back on
    // "&Imprimir".
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QCOMPARE(v->focusWidget(), v->CmdImprimir);
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // "Gráfica": the counts go into the chart sheet from row 6 (kind in A,
  // counts in D to F, as numbers), and the workbook's chart reads them.
  void imprimirGrafica() {
    // Series s takes its categories from the kind column and its values from grid column s + 1, so
    // the three series chart the total, essential and non-essential counts; EsNumero checks that
    // row 6, columns D to F, were written as numbers rather than text.
    FrmSelGra* v = Cargada();
    rm::Elegir(QStringLiteral("MnuImpGra"));
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    QCOMPARE(vistas::Mostradas().first().graficos, 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(QStringLiteral("SelGraSelGra_")));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    // Unlike the "Datos" book, the chart workbook comes out protected.
    QVERIFY(libro.protegida);
    const auto filas = Filas(*v->VfxGra);
    QCOMPARE(filas.size(), 4);
    QCOMPARE(libro.graficos.size(), 1);
    const prueba::GraficoLeido& grafico = libro.graficos.first();
    QCOMPARE(grafico.series.size(), 3);
    for (int s = 0; s < 3; ++s) {
      QStringList nombres, valores;
      for (const auto& fila : filas) {
        nombres << fila.at(0);
        valores << fila.at(s + 1);
      }
      QCOMPARE(libro.ValoresRango(grafico.series.at(s).categorias), nombres);
      QCOMPARE(libro.ValoresRango(grafico.series.at(s).valores), valores);
      QVERIFY(libro.EsNumero(6, 4 + s));
    }
    // No header cell: nothing of the facility or the dispenser.
    for (const auto& texto : libro.celdas) {
      QVERIFY(!texto.contains(QStringLiteral("San Roque")));
      QVERIFY(!texto.contains(QStringLiteral("Ana Rojas")));
    }
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // A dismissed print menu writes no file and shows no view; the grid keeps its heading and four
  // rows, five in all.
  void imprimirDescartado() {
    FrmSelGra* v = Cargada();
    rm::Descartar();
    v->CmdImprimir->click();
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    QVERIFY(vistas::Mostradas().isEmpty());
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QVERIFY(v->CmdImprimir->hasFocus());
    QCOMPARE(v->VfxGra->Rows(), 5);
  }

  // Entering the grid selects row 1 in light grey; Enter there moves the focus to "&Imprimir"
  // without printing.
  void enterEnLaGrilla() {
    FrmSelGra* v = Cargada();
    v->VfxGra->setFocus();
    QCOMPARE(v->VfxGra->Row(), 1);
    QCOMPARE(v->VfxGra->BackColorSel(), colores::GrisClaro);
    QTest::keyClick(v->VfxGra, Qt::Key_Return);
    QVERIFY(v->CmdImprimir->hasFocus());
  }

  // The first "&Cancelar" only empties the grid to 0 by 0 and locks the window, keeping the chart
  // in the caption and calling nothing on the main window. The second one, at restriction level 3,
  // calls "Tercera" on it, gives OpcionActual back to "Mdi" and lets the window be destroyed
  // later.
  void cancelar() {
    apoyo::PrincipalFalsa principal;
    FijarVentanaPrincipal(&principal);
    NivelRestriccion = 3;
    FrmSelGra* v = Cargada();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxGra->Rows(), 0);
    QCOMPARE(v->VfxGra->Cols(), 0);
    QVERIFY(!v->VfxGra->isEnabled());
    QVERIFY(!v->CmdImprimir->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(v->VfxGra->BackColor(), colores::SombraBoton);
    QCOMPARE(v->windowTitle(), kTitulo + QStringLiteral(" (Selección de Suministros)"));
    QVERIFY(principal.llamadas.isEmpty());

    v->CmdCancelar->click();
    QCOMPARE(principal.llamadas, QStringList{"Tercera"});
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QTRY_VERIFY(ventana_.isNull());
  }

  // Reads the template itself: protected, labels in place, value cells empty, styles on the first
  // data rows. "Impreso por:" sits at row 13 here, while the written report has it at row 15 after
  // its four data rows.
  void plantillaDeDatos() {
    Hoja hoja;
    QVERIFY(hoja.AbrirPlantilla(QStringLiteral("\\Graficas\\SelGraSelDat.kvx")));
    QVERIFY(hoja.Protegida());
    QCOMPARE(hoja.Texto(5, 1), QStringLiteral("Departamento:"));
    QCOMPARE(hoja.Texto(6, 3), QStringLiteral("Establecimiento:"));
    for (const auto& [fila, col] :
         std::initializer_list<std::pair<int, int>>{{5, 2}, {5, 4}, {6, 2}, {6, 4}, {7, 2}, {13, 2}})
      QVERIFY(hoja.Texto(fila, col).isEmpty());
    QVERIFY(hoja.EstiloCelda(10, 4) != 0 && hoja.EstiloCelda(11, 4) != 0);
    QCOMPARE(hoja.Texto(13, 1), QStringLiteral("Impreso por:"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmSelGra);
#include "tst_frm_sel_gra.moc"
