// The selection reports window as a user drives it: opening by each key,
// "&Nuevo" with the popup's choice of list (and of programme), the first
// rows of a long list, the searches typed and pasted (prefix, three boxes,
// empty boxes, costs whole or by their beginning, texts with % and quotes),
// the classifications and monitoring lists of supplies and services,
// grouping the related services, printing every list and reading the
// spreadsheet back, and cancelling back to the locked window and out of it.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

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
#include "seleccion/FrmSelRep.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;
using apoyo::ColumnaGrilla;

namespace {

// Asks about visibility relative to the widget's own top-level window, so a box the form has
// hidden reads false and a box it shows reads true whether or not the window itself is on screen
// yet.
bool Visible(const QWidget* w) { return w->isVisibleTo(w->window()); }

// A classification picked from the list, as a person picks it.
void ElegirClasificacion(FrmSelRep* v, const QString& texto) {
  // Only the current index changes here; the window's handler listens to activated, so the signal
  // is emitted by hand with the index just chosen.
  apoyo::Elegir(v->CboBus, texto);
  emit v->CboBus->activated(v->CboBus->currentIndex());
}

// Every caption of a known list begins with this prefix; the row for a key of no list expects the
// caption without it.
const QString kTitulo = QStringLiteral("Selección > Reportes > ");

// The selection's supplies in the list's order: by kind, then name, form
// and strength.
const QStringList kSuministros{"M03", "M10", "M11", "M01", "I02", "I01", "R01", "OM1", "OI1", "OR1"};

}  // namespace

// Qt Test runs each private slot as a test, and calls init before and cleanup after each one and
// each of its data rows, so every test starts from freshly filled tables and reset globals.
class PruebaFrmSelRep : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // The guarded pointer clears itself when the window is destroyed, so cleanup can delete whatever
  // is left and cancelar can wait for it to become null.
  QPointer<FrmSelRep> ventana_;

  // The key goes into OpcionActual before construction because the window takes its list key from
  // there, as apertura's check of OpcionVentana shows.
  FrmSelRep* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = new FrmSelRep;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // The window with the list of the popup items chosen loaded by "&Nuevo".
  FrmSelRep* Cargada(const QString& clave, const QStringList& elecciones = {}) {
    // The popup answers are given before the click, because the click is what shows the popups;
    // cleanup fails if an answer is left unused or a popup finds none.
    FrmSelRep* v = Abrir(clave);
    for (const QString& e : elecciones) rm::Elegir(e);
    v->CmdNuevo->click();
    return v;
  }

  static void Sql(const QString& sql, const QVariantList& valores = {}) {
    // A failed QVERIFY returns only from this helper; the test is still marked failed but goes on,
    // and the connection is closed again so the window opens its own.
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(sql, valores);
    CerrarConexion();
  }

  // The report the last print wrote, read back.
  prueba::LibroLeido Impreso(const QString& plantilla) {
    // Exactly one written report is accepted; with none or several, or a name of another template,
    // a default book is returned and no file is read.
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    if (escritos.size() != 1) return {};
    // The underscore keeps prefixes apart: for "SelRepPrp" a file named "SelRepPrpRel_…" starts
    // with "SelRepPrp" but fails, since its next character is "R", not "_".
    if (!QFileInfo(escritos.first()).fileName().startsWith(plantilla + QLatin1Char('_'))) return {};
    return prueba::LeerXlsx(escritos.first());
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    prueba::PrepararEstablecimiento();
    // The UPDATE below runs on the connection these fillers leave open, and the close after it
    // leaves none for the window.
    prueba_sel::LlenarSeleccion();
    // These are the department code, network and municipality whose printed values imprimir reads
    // in the report header.
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET DepCod = '1', AdmRed = 'RED NORTE', AdmMun = 'EL ALTO'"));
    CerrarConexion();
    // Globals that tests change (the search option toggled by F2, the funding source apertura
    // sets, the shared menu option and programme) go back to the values every test assumes.
    OpcionBusqueda = 0;
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
    OpcionMenu = QStringLiteral("0");
    IdPrograma = 0;
    // Filled with a foreign text, so a print that did not write its own header texts would leave
    // "de otro reporte" in cells the tests expect empty or set.
    TextosReporte.fill(QStringLiteral("de otro reporte"));
  }
  void cleanup() {
    // The pointer is null when the test already deleted the window or it closed itself, and
    // deleting null does nothing.
    delete ventana_.data();
    // Both counts are read before Limpiar erases them, and asserted only at the end: a failing
    // check returns from cleanup, and placing it last keeps the menus, main window and environment
    // reset for the next test.
    const QStringList inesperados = rm::Inesperados();
    const int pendientes = rm::Pendientes();
    rm::Limpiar();
    rm::Desactivar();
    FrmOtrMnuVar::Ventana().CerrarMenu();
    FrmOtrMnuFij::Ventana().CerrarMenu();
    // cancelar registers a main window living on its stack; clearing the pointer here keeps it
    // from outliving that test.
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // ---- Opening ----------------------------------------------------------------------------

  void apertura_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("fuenteS");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    // Columns: the key, the funding source S, the caption expected and the banner path; only the
    // services key "SelRepPrs" takes its caption and banner from the source.
    QTest::newRow("suministros") << "SelRepSum"
                                 << "S" << kTitulo + "Lista de Selección de Suministros"
                                 << "\\Imagenes\\SelRepSum.jpg";
    QTest::newRow("servicios SUS") << "SelRepPrs"
                                   << "SUS" << kTitulo + "Lista de Selección de Servicios SUS"
                                   << "\\Imagenes\\SelRepPrsSUS.jpg";
    QTest::newRow("servicios Ley 475") << "SelRepPrs"
                                       << "Ley Nº 475" << kTitulo + "Lista de Selección de Servicios Ley Nº 475"
                                       << "\\Imagenes\\SelRepPrsL475.jpg";
    QTest::newRow("servicios S") << "SelRepPrs"
                                 << "S" << kTitulo + "Lista de Selección de Servicios S"
                                 << "\\Imagenes\\SelRepPrs.jpg";
    QTest::newRow("servicios de programa") << "SelRepPrp"
                                           << "S" << kTitulo + "Lista de Selección de Servicios P"
                                           << "\\Imagenes\\SelRepPrp.jpg";
    QTest::newRow("programas") << "SelRepPrg"
                               << "S" << kTitulo + "Lista de Selección de Programas de Salud"
                               << "\\Imagenes\\SelRepPrg.jpg";
    QTest::newRow("botiquines") << "SelRepBqs"
                                << "S" << kTitulo + "Lista de Selección de Botiquines"
                                << "\\Imagenes\\SelRepBqs.jpg";
    // A key of no list opens with the bare caption and no banner; apertura uses the empty banner
    // to tell this row apart.
    QTest::newRow("clave ajena") << "SelRepXxx"
                                 << "S"
                                 << "Selección > Reportes"
                                 << "";
  }
  void apertura() {
    QFETCH(QString, clave);
    QFETCH(QString, fuenteS);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    // Set before opening because the caption and banner are chosen on construction: "SUS" gives
    // SelRepPrsSUS.jpg, "Ley Nº 475" SelRepPrsL475.jpg and "S" the plain SelRepPrs.jpg.
    FinanciamientoS = fuenteS;
    FrmSelRep* v = Abrir(clave);
    QCOMPARE(v->OpcionVentana, clave);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->BannerVentana, banner);
    // A newly opened window is locked: only "&Nuevo" and "&Cancelar" work, and the disabled search
    // box and grid are shaded.
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{v->CmdImprimir, v->CmdBuscar, v->ChkBus, v->ChkAgr, v->VfxRep,
                                                      v->CboCol, v->TxtBus, v->TxtBu1, v->CboBus})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!Visible(v->ChkAgr));
    QCOMPARE(ColorFondo(v->TxtBus), colores::SombraBoton);
    QCOMPARE(v->VfxRep->BackColor(), colores::SombraBoton);

    if (banner.isEmpty()) {
      // A key of no list: "&Nuevo" changes nothing.
      v->CmdNuevo->click();
      // With no list behind the key the window stays locked, no columns are offered and no popup
      // is shown.
      QVERIFY(v->VentanaBloqueada);
      QCOMPARE(v->CboCol->count(), 0);
      QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
      QVERIFY(rm::Mostrados().isEmpty());
    }
  }

  void unaVentanaParaTodasLasListas() {
    OpcionActual = QStringLiteral("SelRepPrg");
    // The static opener returns the window it creates; a second call while it exists returns
    // nullptr and leaves the first on its own list, whatever key is current.
    ventana_ = qobject_cast<FrmSelRep*>(FrmSelRep::Abrir());
    QVERIFY(ventana_);
    OpcionActual = QStringLiteral("SelRepBqs");
    QCOMPARE(FrmSelRep::Abrir(), nullptr);
    QCOMPARE(ventana_->OpcionVentana, QStringLiteral("SelRepPrg"));
  }

  // ---- "&Nuevo" ------------------------------------------------------------------------------

  void nuevo_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("elecciones");
    QTest::addColumn<QString>("titulo");  // "" keeps the caption of the load
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("columnas");
    QTest::addColumn<QString>("columna");  // the search column "&Nuevo" selects
    QTest::addColumn<bool>("tresCajas");
    // The grid's column count, which is not the number of search columns: 5 for supplies, 6 for
    // services, 8 for related services and 4 for programmes and kits.
    QTest::addColumn<int>("columnasGrilla");
    const QStringList sum{"Código",           "Suministro",           "Suministro Esencial", "Suministro NO Esencial",
                          "Costo Valorizado", "Clasificaciones (Sum)"};
    const QStringList pre{"Código", "Servicio", "Costo", "Nivel", "Clasificaciones (Pre)"};
    const QStringList rel{"Código (Servicio)", "Servicios Relacionados", "Costo", "Código (Suministro)",
                          "Suministro",        "Clasificaciones (Pre)"};
    // The full supplies list in three boxes, searching by name first, with the caption naming the
    // kind chosen in the popup.
    QTest::newRow("suministros") << "SelRepSum" << QStringList{"MnuNoeSum"}
                                 << kTitulo + "Lista de Selección de Suministros" << kSuministros << sum << "Suministro"
                                 << true << 5;
    QTest::newRow("medicamentos")
        << "SelRepSum" << QStringList{"MnuNoeMed"} << kTitulo + "Lista de Selección de Medicamentos"
        << QStringList{"M03", "M10", "M11", "M01", "OM1"}
        << QStringList{"Código",           "Medicamento",          "Medicamento Esencial", "Medicamento NO Esencial",
                       "Costo Valorizado", "Clasificaciones (Sum)"}
        << "Medicamento" << true << 5;
    QTest::newRow("insumos") << "SelRepSum" << QStringList{"MnuNoeIns"} << kTitulo + "Lista de Selección de Insumos"
                             << QStringList{"I02", "I01", "OI1"}
                             << QStringList{"Código",           "Insumo",
                                            "Insumo Esencial",  "Insumo NO Esencial",
                                            "Costo Valorizado", "Clasificaciones (Sum)"}
                             << "Insumo" << true << 5;
    QTest::newRow("reactivos") << "SelRepSum" << QStringList{"MnuNoeRea"} << kTitulo + "Lista de Selección de Reactivos"
                               << QStringList{"R01", "OR1"} << QStringList{"Código",
                                                                           "Reactivo",
                                                                           "Reactivo Esencial",
                                                                           "Reactivo NO Esencial",
                                                                           "Costo Valorizado",
                                                                           "Clasificaciones (Sum)"}
                               << "Reactivo" << true << 5;
    // An empty caption means the load leaves the caption as it was after opening.
    QTest::newRow("servicios S") << "SelRepPrs" << QStringList{"MnuPreLis"} << "" << QStringList{"P01", "P03"} << pre
                                 << "Servicio" << true << 6;
    // Column 0 repeats the service code once per related supply: three for P01, one for P03;
    // related lists search with the single box.
    QTest::newRow("relacionados S") << "SelRepPrs" << QStringList{"MnuPrePre"} << ""
                                    << QStringList{"P01", "P01", "P01", "P03"} << rel << "Servicios Relacionados"
                                    << false << 8;
    // The programme's services: only those whose national row belongs to
    // the programme too (P02 is a service of source S).
    QTest::newRow("servicios del programa")
        << "SelRepPrp" << QStringList{"MnuPrgP01", "MnuPreLip"} << kTitulo + "Lista de Selección de Servicios P (PAI)"
        << QStringList{"V01"} << pre << "Servicio" << true << 6;
    QTest::newRow("relacionados del programa")
        << "SelRepPrp" << QStringList{"MnuPrgP01", "MnuPrePrp"}
        << kTitulo + "Lista de de Selección de Servicios P (PAI)" << QStringList{"V01", "V01"} << rel
        << "Servicios Relacionados" << false << 8;
    // National programmes only, active, by name; kits active, by name.
    QTest::newRow("programas") << "SelRepPrg" << QStringList{} << "" << QStringList{"5", "12", "6"}
                               << QStringList{"Código", "Programa", "Siglas"} << "Siglas" << false << 4;
    QTest::newRow("botiquines") << "SelRepBqs" << QStringList{} << "" << QStringList{"1", "2"}
                                << QStringList{"Código", "Botiquín", "Siglas"} << "Botiquín" << false << 4;
  }
  void nuevo() {
    QFETCH(QString, clave);
    QFETCH(QStringList, elecciones);
    QFETCH(QString, titulo);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, columnas);
    QFETCH(QString, columna);
    QFETCH(bool, tresCajas);
    QFETCH(int, columnasGrilla);
    // The caption is taken before any popup so rows with an empty titulo can check the load left
    // it alone.
    FrmSelRep* v = Abrir(clave);
    const QString tituloCarga = v->windowTitle();
    for (const QString& e : elecciones) rm::Elegir(e);
    v->CmdNuevo->click();
    // A list with rows loads without any message box.
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(OpcionActual, clave);
    QCOMPARE(v->windowTitle(), titulo.isEmpty() ? tituloCarga : titulo);
    QCOMPARE(ColumnaGrilla(*v->VfxRep), codigos);
    QCOMPARE(v->VfxRep->Cols(), columnasGrilla);
    QCOMPARE(v->VfxRep->TextMatrix(0, 0), QStringLiteral(" Código"));
    QCOMPARE(apoyo::Textos(*v->CboCol), columnas);
    QCOMPARE(v->CboCol->currentText(), columna);
    // The three boxes and the single box are exclusive; the classification list stays hidden until
    // its column is picked.
    QCOMPARE(Visible(v->TxtBu1), tresCajas);
    QCOMPARE(Visible(v->TxtBus), !tresCajas);
    QVERIFY(!Visible(v->CboBus));
    // The grouping box shows only for the related-services grids, the ones with 8 columns.
    QCOMPARE(Visible(v->ChkAgr), columnasGrilla == 8);
    // A load unlocks the window: "&Nuevo" turns off, printing, searching and the grid turn on, and
    // search-as-you-type starts unticked.
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(v->CmdBuscar->isEnabled());
    QVERIFY(v->VfxRep->isEnabled());
    QVERIFY(v->ChkBus->isEnabled() && !v->ChkBus->isChecked());
    QCOMPARE(ColorFondo(v->CboCol), colores::Blanco);
    QCOMPARE(v->VfxRep->BackColor(), colores::Blanco);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  void menusDeNuevo() {
    // The kinds of supplies pop just above "&Nuevo"; the services of a
    // programme first offer the programmes with services of their own.
    FrmSelRep* v = Cargada(QStringLiteral("SelRepSum"), {QStringLiteral("MnuNoeIns")});
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados()[0].menu, QStringLiteral("MnuNoe"));
    QCOMPARE(rm::Mostrados()[0].contenido, (QStringList{"Suministros", "Medicamentos", "Insumos", "Reactivos"}));
    // The popup's point is the button's x and a y of (15y − 4·320 − 40) / 15, which is y − 88:
    // with the button at y 600, (9000 − 1320) / 15 = 512, 88 pixels above it in global
    // coordinates; the 4 matches the menu's four entries.
    QCOMPARE(rm::Mostrados()[0].posicion,
             v->mapToGlobal(QPoint(v->CmdNuevo->x(), (v->CmdNuevo->y() * 15 - 4 * 320 - 40) / 15)));
    // The recorded popups are cleared so the counts below start from zero; the guarded pointer
    // clears with the delete.
    delete v;
    rm::Limpiar();

    FinanciamientoS = QStringLiteral("SUS");
    // With source SUS the services popup names its entries after it.
    Cargada(QStringLiteral("SelRepPrs"), {QStringLiteral("MnuPrePre")});
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados()[0].contenido, (QStringList{"Servicios SUS", "Servicios SUS Relacionados"}));
    // Cargada's result was not kept, so the window is reached through the guarded pointer.
    delete ventana_.data();
    rm::Limpiar();

    FrmSelRep* p = Cargada(QStringLiteral("SelRepPrp"), {QStringLiteral("MnuPrgP01"), QStringLiteral("MnuPreLip")});
    // Two popups in order: the programmes with services of their own, only PAI here, then that
    // programme's services.
    QCOMPARE(rm::Mostrados().size(), 2);
    QCOMPARE(rm::Mostrados()[0].menu, QStringLiteral("MnuPrg"));
    QCOMPARE(rm::Mostrados()[0].contenido, QStringList{"PAI"});
    QCOMPARE(rm::Mostrados()[1].contenido, (QStringList{"Servicios PAI", "Servicios PAI Relacionados"}));
    // Choosing PAI sets the shared programme to 5, and the window keeps its own copy of it.
    QCOMPARE(IdPrograma, 5);
    QCOMPARE(p->ProgramaLista(), 5);
  }

  void nuevoAbandonado_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("elecciones");  // "" dismisses a popup
    QTest::addColumn<bool>("sinProgramas");
    QTest::newRow("tipo de suministro no elegido") << "SelRepSum" << QStringList{""} << false;
    QTest::newRow("servicios no elegidos") << "SelRepPrs" << QStringList{""} << false;
    QTest::newRow("programa no elegido") << "SelRepPrp" << QStringList{""} << false;
    QTest::newRow("servicios del programa no elegidos") << "SelRepPrp" << QStringList{"MnuPrgP01", ""} << false;
    // With no active programme of that type no popup is shown at all, so zero popups match the
    // empty choice list.
    QTest::newRow("sin programas con servicios") << "SelRepPrp" << QStringList{} << true;
  }
  void nuevoAbandonado() {
    QFETCH(QString, clave);
    QFETCH(QStringList, elecciones);
    QFETCH(bool, sinProgramas);
    // The programmes are turned off before the window opens so its programme popup finds none.
    if (sinProgramas) Sql(QStringLiteral("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgTip = 3"));
    FrmSelRep* v = Abrir(clave);
    const QString titulo = v->windowTitle();
    // An empty entry dismisses the popup it meets instead of choosing an item.
    for (const QString& e : elecciones) e.isEmpty() ? rm::Descartar() : rm::Elegir(e);
    v->CmdNuevo->click();
    // One popup per entry: {"MnuPrgP01", ""} shows the programme popup, then the services popup
    // that is dismissed, two in all.
    QCOMPARE(rm::Mostrados().size(), elecciones.size());
    QVERIFY(respuestas::Mostrados().isEmpty());
    // An abandoned load leaves the window locked, with "&Nuevo" highlighted and focused for
    // another try, and no columns or caption change.
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QVERIFY(v->CmdNuevo->hasFocus());
    QCOMPARE(v->CboCol->count(), 0);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  void listaVaciaLoDice_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("elecciones");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("suministros") << "SelRepSum" << QStringList{"MnuNoeSum"} << "No hay suministros seleccionados.";
    QTest::newRow("reactivos") << "SelRepSum" << QStringList{"MnuNoeRea"} << "No hay reactivos seleccionados.";
    QTest::newRow("servicios") << "SelRepPrs" << QStringList{"MnuPrePre"} << "No hay servicios seleccionados.";
    QTest::newRow("programas") << "SelRepPrg" << QStringList{} << "No hay programas de salud seleccionados.";
    QTest::newRow("botiquines") << "SelRepBqs" << QStringList{} << "No hay botiquines seleccionados.";
  }
  void listaVaciaLoDice() {
    QFETCH(QString, clave);
    QFETCH(QStringList, elecciones);
    QFETCH(QString, mensaje);
    QVERIFY(AbrirBaseLocal());
    // Every row of the four source tables is turned off so each list, whatever the key, comes back
    // empty.
    for (const char* sql : {"UPDATE TblSeleccion SET SelAct = 0", "UPDATE TblPrestacion SET PreAct = 0",
                            "UPDATE TblProgramas SET PrgAct = 0", "UPDATE TblBotiquines SET BqsAct = 0"})
      EjecutarSql(QLatin1String(sql));
    CerrarConexion();
    // The empty load shows an information box; the answer is given before the click that shows it.
    respuestas::Aceptar();
    FrmSelRep* v = Cargada(clave, elecciones);
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{mensaje});
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Informacion);
    // Only the header row remains, yet the window is unlocked as after any load.
    QCOMPARE(v->VfxRep->Rows(), 1);
    QVERIFY(!v->VentanaBloqueada);

    // Nothing to print.
    respuestas::Aceptar();
    // With only the header row there is nothing to print: a message, the print button highlighted,
    // and no file written or preview shown.
    v->CmdImprimir->click();
    QCOMPARE(respuestas::Mostrados().last().texto, QStringLiteral("No hay registros para imprimir."));
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    QVERIFY(vistas::Mostradas().isEmpty());
  }

  // ---- The first load and the search -----------------------------------------------------------

  void primeraCargaDeCincuenta() {
    // 60 more medicines and 60 medicines related to a service, written in
    // an order of their own: the first load shows the first 50 of the list
    // (of each half for the related services), a search all of them.
    QVERIFY(AbrirBaseLocal());
    {
      // The 180 inserts go through one transaction, committed below.
      Transaccion t;
      for (int i = 0; i < 60; ++i) {
        // Because 37 and 60 share no factor, i·37 mod 60 runs over 0 to 59 without repeating, so
        // the rows are written out of list order.
        const int n = (i * 37) % 60;  // 0, 37, 14, 51, … every number once
        // Zero-padded to two digits, so text order is number order: "X09" before "X10".
        const QString codigo = QStringLiteral("X%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString nombre = QStringLiteral("ZINC %1").arg(n, 2, 10, QLatin1Char('0'));
        // Ids from 100 keep clear of the filler rows, whose ids 2 and 6 clasificaciones later
        // reads.
        InsertarFila(QStringLiteral("TblSeleccion"), {{"SelId", 100 + i},
                                                      {"SelTip", 1},
                                                      {"SelCod", codigo},
                                                      {"SelNom", nombre},
                                                      {"SelFof", "TABLETA"},
                                                      {"SelCon", "10 MG"},
                                                      {"SelCos", "1"},
                                                      {"SelCla", 0},
                                                      {"SelAct", 1}});
        InsertarFila(QStringLiteral("TblMedicamentos"),
                     {{"MedCod", codigo}, {"MedNom", nombre}, {"MedFof", "TABLETA"}, {"MedCon", "10 MG"}});
        // Each new medicine is also related to service P03, to fill the related list's medicines
        // half.
        InsertarFila(QStringLiteral("TblRelPreMed"),
                     {{"PreCod", "P03"}, {"MedCod", codigo}, {"FinId", 1}, {"PrgId", 0}});
      }
      t.Confirmar();
    }
    CerrarConexion();

    FrmSelRep* v = Cargada(QStringLiteral("SelRepSum"), {QStringLiteral("MnuNoeMed")});
    // The first 50 of the medicine list: the four filler medicines, then X00 to X45; OM1 comes
    // after them in the list order.
    QStringList esperados{"M03", "M10", "M11", "M01"};
    for (int n = 0; n < 46; ++n) esperados << QStringLiteral("X%1").arg(n, 2, 10, QLatin1Char('0'));
    QCOMPARE(ColumnaGrilla(*v->VfxRep), esperados);
    v->CmdBuscar->click();
    // A search brings every row back: 1 header, 4 fillers, the 60 new ones and OM1.
    QCOMPARE(v->VfxRep->Rows(), 1 + 4 + 60 + 1);
    delete v;

    v = Cargada(QStringLiteral("SelRepPrs"), {QStringLiteral("MnuPrePre")});
    // The medicines half: P01's two, then HEMOGRAMA's GLUCOSA AL 5% and
    // ZINC 00 to ZINC 46; the supplies half: P01's JERINGA.
    QStringList relacionados{"M03", "I01", "M01", "M10"};
    // The medicines half reaches 50 with M03, M01, M10 and X00 to X46; with I01 from the supplies
    // half the grid shows 51 rows in service order.
    for (int n = 0; n < 47; ++n) relacionados << QStringLiteral("X%1").arg(n, 2, 10, QLatin1Char('0'));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 4), relacionados);
    // The first column is the service code; with the box empty the search matches every related
    // row: 1 header + 4 fillers + 60.
    v->CboCol->setCurrentIndex(0);
    v->CmdBuscar->click();
    QCOMPARE(v->VfxRep->Rows(), 1 + 4 + 60);
  }

  void buscar_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("elecciones");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QStringList>("textos");  // one text: the single box; three: the three boxes
    QTest::addColumn<bool>("mientrasEscribe");
    QTest::addColumn<int>("columnaCodigo");
    QTest::addColumn<QStringList>("codigos");
    const QStringList sum{"MnuNoeSum"};
    const QStringList med{"MnuNoeMed"};
    const QStringList rel{"MnuPrePre"};
    // Lowercase "m1" matches codes starting with "M1", M10 and M11, not M01.
    QTest::newRow("código") << "SelRepSum" << sum << "Código" << QStringList{"m1"} << false << 0
                            << QStringList{"M10", "M11"};
    // Empty boxes add no condition; the first box alone narrows by name.
    QTest::newRow("nombre, cajas vacías")
        << "SelRepSum" << sum << "Suministro" << QStringList{"gluc", "", ""} << false << 0 << QStringList{"M10", "M11"};
    // Each non-empty box narrows the list further; the three texts together leave only M01.
    QTest::newRow("tres cajas") << "SelRepSum" << sum << "Suministro" << QStringList{"par", "com", "5"} << false << 0
                                << QStringList{"M01"};
    // All boxes empty give the whole list of ten supplies.
    QTest::newRow("todas las cajas vacías")
        << "SelRepSum" << sum << "Suministro" << QStringList{"", "", ""} << false << 0 << kSuministros;
    QTest::newRow("esencial") << "SelRepSum" << sum << "Suministro Esencial" << QStringList{"", "", ""} << false << 0
                              << QStringList{"M03", "M10", "M11", "M01", "I02", "I01", "R01"};
    QTest::newRow("no esencial") << "SelRepSum" << sum << "Suministro NO Esencial" << QStringList{"", "", ""} << false
                                 << 0 << QStringList{"OM1", "OI1", "OR1"};
    // The unaccented "acido" still finds the non-essential medicine OM1.
    QTest::newRow("no esencial, con acento") << "SelRepSum" << sum << "Suministro NO Esencial"
                                             << QStringList{"acido", "", ""} << false << 0 << QStringList{"OM1"};
    QTest::newRow("medicamento esencial") << "SelRepSum" << med << "Medicamento Esencial" << QStringList{"", "", ""}
                                          << false << 0 << QStringList{"M03", "M10", "M11", "M01"};
    QTest::newRow("medicamento no esencial") << "SelRepSum" << med << "Medicamento NO Esencial"
                                             << QStringList{"", "", ""} << false << 0 << QStringList{"OM1"};
    // Unticked, a cost matches only whole: "12" finds M10, whose cost is 12.
    QTest::newRow("costo entero") << "SelRepSum" << sum << "Costo Valorizado" << QStringList{"12"} << false << 0
                                  << QStringList{"M10"};
    // Ticked, the cost matches by its start: 12 (M10), 120 (M11) and the cost of OR1.
    QTest::newRow("costo por su comienzo") << "SelRepSum" << sum << "Costo Valorizado" << QStringList{"12"} << true << 0
                                           << QStringList{"M10", "M11", "OR1"};
    QTest::newRow("servicio y grupo") << "SelRepPrs" << QStringList{"MnuPreLis"} << "Servicio"
                                      << QStringList{"", "labor", ""} << false << 0 << QStringList{"P03"};
    QTest::newRow("nivel") << "SelRepPrs" << QStringList{"MnuPreLis"} << "Nivel" << QStringList{"I"} << false << 0
                           << QStringList{"P01", "P03"};
    // Column 4 holds the related supply's code, so codes are compared there.
    QTest::newRow("código del suministro relacionado")
        << "SelRepPrs" << rel << "Código (Suministro)" << QStringList{"i"} << false << 4 << QStringList{"I01"};
    QTest::newRow("suministro relacionado")
        << "SelRepPrs" << rel << "Suministro" << QStringList{"", "capsula", ""} << false << 4 << QStringList{"M03"};
    QTest::newRow("nombre del servicio relacionado")
        << "SelRepPrs" << rel << "Servicios Relacionados" << QStringList{"hemo"} << false << 4 << QStringList{"M10"};
    // The key by its decimal text: 1 finds 12, not 5 or 6.
    QTest::newRow("código de programa") << "SelRepPrg" << QStringList{} << "Código" << QStringList{"1"} << false << 0
                                        << QStringList{"12"};
    QTest::newRow("siglas de botiquín") << "SelRepBqs" << QStringList{} << "Siglas" << QStringList{"be"} << false << 0
                                        << QStringList{"2"};
  }
  void buscar() {
    QFETCH(QString, clave);
    QFETCH(QStringList, elecciones);
    QFETCH(QString, columna);
    QFETCH(QStringList, textos);
    QFETCH(bool, mientrasEscribe);
    QFETCH(int, columnaCodigo);
    QFETCH(QStringList, codigos);
    FrmSelRep* v = Cargada(clave, elecciones);
    apoyo::Elegir(v->CboCol, columna);
    // Ticked before typing, each keystroke searches, and the click below searches once more.
    v->ChkBus->setChecked(mientrasEscribe);
    if (textos.size() == 1) {
      QVERIFY(Visible(v->TxtBus));
      apoyo::Teclear(v->TxtBus, textos[0]);
    } else {
      QVERIFY(Visible(v->TxtBu1) && !Visible(v->TxtBus));
      const QList<QLineEdit*> cajas{v->TxtBu1, v->TxtBu2, v->TxtBu3};
      for (int i = 0; i < 3; ++i) apoyo::Teclear(cajas[i], textos[i]);
    }
    v->CmdBuscar->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, columnaCodigo), codigos);
    // The typed texts are bound, never part of the statement: each reaches
    // the query as a value, and no comparison holds a literal.
    QVERIFY(!v->ConsultaActual.contains(QStringLiteral("LIKE '"), Qt::CaseInsensitive));
    QVERIFY(!v->ConsultaActual.contains(QStringLiteral("= '"), Qt::CaseInsensitive));
    // A bound value may carry a trailing %, so each non-empty text need only start the value,
    // uppercased: "m1" is found in "M1…".
    for (const QString& t : textos) {
      if (t.isEmpty()) continue;
      const bool ligado = std::any_of(v->ValoresConsulta.cbegin(), v->ValoresConsulta.cend(),
                                      [&](const QVariant& x) { return x.toString().startsWith(t.toUpper()); });
      QVERIFY2(ligado, qPrintable(t));
    }
  }

  void textosLiterales_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("pegado");
    QTest::addColumn<QString>("enCaja");
    // The typed text is uppercased, % and _ are escaped with a backslash and a % is added for the
    // prefix match: "glucosa al 5%" binds "GLUCOSA AL 5\%%".
    QTest::addColumn<QString>("valor");  // what the query binds
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("porcentaje escrito") << "glucosa al 5%" << false << "GLUCOSA AL 5%"
                                        << "GLUCOSA AL 5\\%%" << QStringList{"M10"};
    QTest::newRow("porcentaje pegado") << "glucosa al 5%" << true << "GLUCOSA AL 5%"
                                       << "GLUCOSA AL 5\\%%" << QStringList{"M10"};
    // An escaped underscore is a literal one, and no name holds "GLUCOSA_", so nothing is found.
    QTest::newRow("guion bajo") << "glucosa_" << false << "GLUCOSA_"
                                << "GLUCOSA\\_%" << QStringList{};
    // Quotes and backticks in a pasted text are dropped from the box before any search.
    QTest::newRow("comillas pegadas") << "para'ce\"ta`mol" << true << "PARACETAMOL"
                                      << "PARACETAMOL%" << QStringList{"M01"};
  }
  void textosLiterales() {
    QFETCH(QString, texto);
    QFETCH(bool, pegado);
    QFETCH(QString, enCaja);
    QFETCH(QString, valor);
    QFETCH(QStringList, codigos);
    FrmSelRep* v = Cargada(QStringLiteral("SelRepSum"), {QStringLiteral("MnuNoeSum")});
    v->TxtBu1->setFocus();
    if (pegado) {
      QApplication::clipboard()->setText(texto);
      QTest::keyClick(v->TxtBu1, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(v->TxtBu1, texto);
    }
    QCOMPARE(v->TxtBu1->text(), enCaja);
    // Only an empty result shows a message box, so only then is an answer given.
    if (codigos.isEmpty()) respuestas::Aceptar();
    // A key typed or pasted: Enter searches.
    QTest::keyClick(v->TxtBu1, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRep), codigos);
    if (codigos.isEmpty())
      QCOMPARE(respuestas::Mostrados().last().texto, QStringLiteral("No hay suministros con esa búsqueda."));
    // The escaped pattern is bound as one value, exactly as listed.
    QVERIFY(v->ValoresConsulta.contains(QVariant(valor)));
  }

  void enterYBusquedaMientrasEscribe() {
    FrmSelRep* v = Cargada(QStringLiteral("SelRepSum"), {QStringLiteral("MnuNoeSum")});
    apoyo::Elegir(v->CboCol, QStringLiteral("Código"));
    // A text the window put there: Enter only counts as typed at first.
    v->TxtBus->setText(QStringLiteral("R"));
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    // The first Enter left the list whole: 1 header + 10 rows.
    QCOMPARE(v->VfxRep->Rows(), 1 + kSuministros.size());
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    // The second Enter searches the code prefix "R".
    QCOMPARE(ColumnaGrilla(*v->VfxRep), QStringList{"R01"});

    // F2 turns the user's option on: each key searches, "?" is off.
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    // With search as you type on, the search button turns off, the shared option is 1 and the
    // choice is saved to the user's row.
    QVERIFY(!v->CmdBuscar->isEnabled());
    QCOMPARE(OpcionBusqueda, 1);
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 1);
    v->TxtBus->clear();
    // "o" lists the three codes starting with O; the next key makes "oi" and narrows to OI1.
    QTest::keyClicks(v->TxtBus, QStringLiteral("o"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"OM1", "OI1", "OR1"}));
    QTest::keyClicks(v->TxtBus, QStringLiteral("i"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep), QStringList{"OI1"});
    QTest::keyClick(v->TxtBus, Qt::Key_F2);
    QVERIFY(!v->ChkBus->isChecked());
    // Turned off again, the saved option goes back to 0.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 7")).toInt(), 0);
  }

  // ---- Classifications and monitoring lists ---------------------------------------------------

  void clasificaciones() {
    FrmSelRep* v = Cargada(QStringLiteral("SelRepSum"), {QStringLiteral("MnuNoeSum")});
    // Text put in the first box before switching columns shows below that the boxes keep their
    // text.
    v->TxtBu1->setText(QStringLiteral("GLU"));
    apoyo::Elegir(v->CboCol, QStringLiteral("Clasificaciones (Sum)"));
    QVERIFY(Visible(v->CboBus));
    QVERIFY(!Visible(v->TxtBu1) && !Visible(v->TxtBus));
    // The supplies' classifications, a dashed separator, then the monitoring lists; none is chosen
    // at first.
    QCOMPARE(apoyo::Textos(*v->CboBus), (QStringList{"ANTB", "-------------------------", "TRAZADORES"}));
    QCOMPARE(v->CboBus->currentIndex(), -1);
    // Choosing the column searches nothing.
    QCOMPARE(v->VfxRep->Rows(), 1 + kSuministros.size());

    // Nothing chosen: nothing to search by.
    respuestas::Aceptar();
    v->CmdBuscar->click();
    QCOMPARE(apoyo::TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccione una clasificación."});
    QCOMPARE(v->VfxRep->Rows(), 1 + kSuministros.size());

    // A classification marks its members and lists them.
    ElegirClasificacion(v, QStringLiteral("ANTB"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"M03", "OI1"}));
    // Choosing marks the members with SelCla = 1; here the rows with ids 2 and 6.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1")),
             QVariant(QStringLiteral("2,6")));
    // A monitoring list marks the rows of its codes in place of them.
    ElegirClasificacion(v, QStringLiteral("TRAZADORES"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"M01", "I02"}));
    // Only two marks remain, so the monitoring list's marks replaced ANTB's instead of adding to
    // them.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1")).toInt(), 2);
    // The separator marks nothing anew; the list is searched again.
    ElegirClasificacion(v, QStringLiteral("-------------------------"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"M01", "I02"}));

    // The print says which classification it lists.
    ElegirClasificacion(v, QStringLiteral("ANTB"));
    // ANTB is chosen again so the print lists its two members from row 10, with its name in cell
    // D3.
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = Impreso(QStringLiteral("SelRepSum"));
    QVERIFY(libro.valido);
    QCOMPARE(libro.Celda(3, 4), QStringLiteral("ANTB"));
    QCOMPARE(libro.Fila(10, 2), (QStringList{"M03", "AMOXICILINA"}));
    QCOMPARE(libro.Fila(11, 2), (QStringList{"OI1", "BARBIJO"}));

    // Back to the boxes: they kept their text; the print has no
    // classification.
    apoyo::Elegir(v->CboCol, QStringLiteral("Suministro"));
    QVERIFY(Visible(v->TxtBu1) && !Visible(v->CboBus));
    QCOMPARE(v->TxtBu1->text(), QStringLiteral("GLU"));
  }

  void clasificacionesDeServicios() {
    FrmSelRep* v = Cargada(QStringLiteral("SelRepPrs"), {QStringLiteral("MnuPrePre")});
    apoyo::Elegir(v->CboCol, QStringLiteral("Clasificaciones (Pre)"));
    // The services' classifications and monitoring lists, split by the same separator line.
    QCOMPARE(apoyo::Textos(*v->CboBus), (QStringList{"SCLV", "-------------------------", "PRESTACIONES CLAVE"}));
    ElegirClasificacion(v, QStringLiteral("SCLV"));
    // SCLV leaves P03's single related row; PRESTACIONES CLAVE leaves P01's three.
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 4), QStringList{"M10"});
    ElegirClasificacion(v, QStringLiteral("PRESTACIONES CLAVE"));
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 4), (QStringList{"M03", "I01", "M01"}));
    // Only service id 1 is marked, in the services' own column.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT group_concat(PreId) FROM TblPrestacion WHERE PreCla = 1")),
             QVariant(QStringLiteral("1")));
    // The supplies' marks are another matter.
    QCOMPARE(apoyo::ValorBase(QStringLiteral("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1")).toInt(), 0);
  }

  // ---- Grouping ----------------------------------------------------------------------------------

  void relacionadosSeAgrupan() {
    FrmSelRep* v = Cargada(QStringLiteral("SelRepPrs"), {QStringLiteral("MnuPrePre")});
    // Column 3 holds each related supply's kind letter.
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 3), (QStringList{"M", "I", "M", "M"}));
    v->ChkAgr->click();
    // The three rows of CONSULTA EXTERNA show its code, name and cost once.
    for (int c = 0; c < 3; ++c) QCOMPARE(v->VfxRep->rowSpan(1, c), 3);
    // Only the service's own columns merge; the supply columns and P03's single row keep a span of
    // 1.
    QCOMPARE(v->VfxRep->rowSpan(1, 3), 1);
    QCOMPARE(v->VfxRep->rowSpan(4, 0), 1);
    // A search keeps the grouping; unticked, every cell shows alone.
    apoyo::Elegir(v->CboCol, QStringLiteral("Código (Servicio)"));
    v->TxtBus->setText(QStringLiteral("P01"));
    v->CmdBuscar->click();
    // The search for P01 leaves its three rows plus the header, and the grouping is applied again
    // to the result.
    QCOMPARE(v->VfxRep->Rows(), 4);
    QCOMPARE(v->VfxRep->rowSpan(1, 1), 3);
    v->ChkAgr->click();
    // Unticking undoes the merge on the same rows.
    QCOMPARE(v->VfxRep->rowSpan(1, 1), 1);
  }

  // ---- Printing -----------------------------------------------------------------------------------

  void imprimir_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("elecciones");
    QTest::addColumn<QString>("plantilla");
    QTest::addColumn<bool>("relacionados");
    QTest::addColumn<QString>("programa");  // the acronym printed
    QTest::addColumn<int>("columnas");
    // Columns: key, popup choices, template name, whether the list is of related services, the
    // programme acronym printed and the number of columns printed; the supplies key picks one of
    // four templates by the kind chosen.
    QTest::newRow("suministros") << "SelRepSum" << QStringList{"MnuNoeSum"} << "SelRepSum" << false << "" << 5;
    QTest::newRow("medicamentos") << "SelRepSum" << QStringList{"MnuNoeMed"} << "SelRepMed" << false << "" << 5;
    QTest::newRow("insumos") << "SelRepSum" << QStringList{"MnuNoeIns"} << "SelRepIns" << false << "" << 5;
    QTest::newRow("reactivos") << "SelRepSum" << QStringList{"MnuNoeRea"} << "SelRepRea" << false << "" << 5;
    QTest::newRow("servicios") << "SelRepPrs" << QStringList{"MnuPreLis"} << "SelRepPre" << false << "" << 6;
    QTest::newRow("relacionados") << "SelRepPrs" << QStringList{"MnuPrePre"} << "SelRepPreRel" << true << "" << 8;
    QTest::newRow("servicios del programa")
        << "SelRepPrp" << QStringList{"MnuPrgP01", "MnuPreLip"} << "SelRepPrp" << false << "PAI" << 6;
    QTest::newRow("relacionados del programa")
        << "SelRepPrp" << QStringList{"MnuPrgP01", "MnuPrePrp"} << "SelRepPrpRel" << true << "PAI" << 8;
    // Programmes and kits print three columns though their grids have four.
    QTest::newRow("programas") << "SelRepPrg" << QStringList{} << "SelRepPrg" << false << "" << 3;
    QTest::newRow("botiquines") << "SelRepBqs" << QStringList{} << "SelRepBqs" << false << "" << 3;
  }
  void imprimir() {
    QFETCH(QString, clave);
    QFETCH(QStringList, elecciones);
    QFETCH(QString, plantilla);
    QFETCH(bool, relacionados);
    QFETCH(QString, programa);
    QFETCH(int, columnas);
    FrmSelRep* v = Cargada(clave, elecciones);
    // The window names its template path after the list loaded.
    QCOMPARE(v->PlantillaLista(), QStringLiteral("\\Reportes\\%1.kvx").arg(plantilla));
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    const prueba::LibroLeido libro = Impreso(plantilla);
    QVERIFY(libro.valido);
    // The written copy is unprotected, while every template is protected, as
    // cadaListaTieneSuPlantilla checks.
    QVERIFY(!libro.protegida);

    // The header cells of the key: "SelRep" its right-hand values in
    // column D, "SelRepRel" in column F with the classification in G3.
    const int derecha = relacionados ? 6 : 4;
    // No classification is chosen, so its cell is empty rather than holding the foreign text init
    // left.
    QCOMPARE(libro.Celda(3, relacionados ? 7 : 4), QString());
    // The department, network and municipality come from the values init wrote.
    QCOMPARE(libro.Celda(5, 2), QStringLiteral("LA PAZ"));
    QCOMPARE(libro.Celda(5, derecha), QStringLiteral("RED NORTE"));
    QCOMPARE(libro.Celda(6, 2), QStringLiteral("EL ALTO"));
    QCOMPARE(libro.Celda(6, derecha), QStringLiteral("Centro de Salud San Roque"));
    QCOMPARE(libro.Celda(7, 2), QStringLiteral("Luis Paz Soto"));
    // Empty for every list but a programme's services, which print the programme's acronym.
    QCOMPARE(libro.Celda(7, derecha), programa);
    QCOMPARE(libro.Celda(9, 1), QStringLiteral("Código"));

    // Every row shown, from row 10, as the grid shows it; the dispenser
    // below them.
    const int filas = v->VfxRep->Rows() - 1;
    for (int i = 1; i <= filas; ++i) {
      QStringList fila;
      for (int c = 0; c < columnas; ++c) fila << v->VfxRep->TextMatrix(i, c);
      QCOMPARE(libro.Fila(9 + i, columnas), fila);
    }
    // Both branches give 11 + filas, two rows below the last data row: one row gives 12, two rows
    // 13, the template's own signature row.
    const int filaFirma = 13 + (filas == 1 ? -1 : filas - 2);
    QCOMPARE(libro.Celda(filaFirma, 1), QStringLiteral("Impreso por:"));
    QCOMPARE(libro.Celda(filaFirma, 2), QStringLiteral("Ana Rojas Vaca"));
    // Nothing is written below the signature.
    QCOMPARE(libro.UltimaFila(), filaFirma);

    // After printing, the window stays unlocked, with the print button highlighted and focused.
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    QCOMPARE(v->focusWidget(), v->CmdImprimir);
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  void imprimeLaListaMostrada() {
    // A search narrows the list: the print holds exactly its rows, even
    // after another window's popups changed the shared choices.
    FrmSelRep* v = Cargada(QStringLiteral("SelRepSum"), {QStringLiteral("MnuNoeMed")});
    apoyo::Elegir(v->CboCol, QStringLiteral("Código"));
    v->TxtBus->setText(QStringLiteral("M1"));
    v->CmdBuscar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"M10", "M11"}));
    // Another window's popup changing the shared option must not change this list: the search
    // still returns medicines.
    OpcionMenu = QStringLiteral("Insumos");
    v->CmdBuscar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"M10", "M11"}));
    QCOMPARE(v->ClaseLista(), QStringLiteral("Medicamentos"));
    // The shared option is restored before printing, which still uses the medicines template.
    OpcionMenu = QStringLiteral("0");
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = Impreso(QStringLiteral("SelRepMed"));
    QVERIFY(libro.valido);
    // The printed rows are the two the search left, with costs 12 and 120.
    QCOMPARE(libro.Fila(10, 5), (QStringList{"M10", "GLUCOSA AL 5%", "SOLUCION", "1000 ML", "12"}));
    QCOMPARE(libro.Fila(11, 5), (QStringList{"M11", "GLUCOSA AL 50%", "SOLUCION", "50 ML", "120"}));
    QCOMPARE(libro.Celda(13, 2), QStringLiteral("Ana Rojas Vaca"));
  }

  void elProgramaQuedaConLaVentana() {
    FrmSelRep* v = Cargada(QStringLiteral("SelRepPrp"), {QStringLiteral("MnuPrgP01"), QStringLiteral("MnuPrePrp")});
    // Another window's programme popup changes the shared programme.
    IdPrograma = 6;
    NombrePrograma = QStringLiteral("PNCT");
    OpcionMenu = QStringLiteral("Pre");
    apoyo::Elegir(v->CboCol, QStringLiteral("Suministro"));
    v->CmdBuscar->click();
    // The search runs on the window's programme, PAI, not on the shared one just changed: I01 and
    // M02.
    QCOMPARE(ColumnaGrilla(*v->VfxRep, 4), (QStringList{"I01", "M02"}));
    v->CmdImprimir->click();
    const prueba::LibroLeido libro = Impreso(QStringLiteral("SelRepPrpRel"));
    QVERIFY(libro.valido);
    // Related templates hold the programme in column F, so PAI is read from F7.
    QCOMPARE(libro.Celda(7, 6), QStringLiteral("PAI"));
    // The first printed row is the PAI service V01 with cost 0 and its supply I01.
    QCOMPARE(libro.Fila(10, 5), (QStringList{"V01", "VACUNA BCG", "0", "I", "I01"}));
  }

  void cadaListaTieneSuPlantilla() {
    for (const char* nombre : {"SelRepSum", "SelRepMed", "SelRepIns", "SelRepRea", "SelRepPre", "SelRepPreRel",
                               "SelRepPrp", "SelRepPrpRel", "SelRepPrg", "SelRepBqs"}) {
      Hoja hoja;
      // Each template is opened directly, without any window.
      QVERIFY2(hoja.AbrirPlantilla(QStringLiteral("\\Reportes\\%1.kvx").arg(QLatin1String(nombre))), nombre);
      QVERIFY(hoja.Protegida());
      // Templates ending in "Rel" move the right-hand header from column D to F and the
      // classification label from C3 to F3.
      const bool rel = QByteArray(nombre).endsWith("Rel");
      const int derecha = rel ? 6 : 4;
      QCOMPARE(hoja.Texto(3, rel ? 6 : 3), QStringLiteral("Clasificación:"));
      QCOMPARE(hoja.Texto(5, 1), QStringLiteral("Departamento:"));
      QCOMPARE(hoja.Texto(5, derecha - 1), QStringLiteral("Red de Salud:"));
      QCOMPARE(hoja.Texto(6, derecha - 1), QStringLiteral("Establecimiento:"));
      QCOMPARE(hoja.Texto(7, derecha - 1), QStringLiteral("Programa:"));
      QCOMPARE(hoja.Texto(9, 1), QStringLiteral("Código"));
      // The cells the header writes are the template's free cells.
      for (const auto& [fila, col] : std::initializer_list<std::pair<int, int>>{
               {3, rel ? 7 : 4}, {5, 2}, {5, derecha}, {6, 2}, {6, derecha}, {7, 2}, {7, derecha}, {13, 2}})
        QVERIFY2(hoja.Texto(fila, col).isEmpty(), nombre);
      // The first two data rows carry a cell style.
      QVERIFY2(hoja.EstiloCelda(10, 1) != 0 && hoja.EstiloCelda(11, 1) != 0, nombre);
      QCOMPARE(hoja.Texto(13, 1), QStringLiteral("Impreso por:"));
    }
  }

  // ---- Keys of the grid and the boxes -------------------------------------------------------------

  void teclasDeLaGrillaYLasCajas() {
    // The programmes list uses the single box, which takes the keys below.
    FrmSelRep* v = Cargada(QStringLiteral("SelRepPrg"));
    QVERIFY(Visible(v->TxtBus));
    v->TxtBus->setFocus();
    // Down moves from the box to the grid's first data row, whose selection shows light grey while
    // the grid has focus.
    QTest::keyClick(v->TxtBus, Qt::Key_Down);
    QVERIFY(v->VfxRep->hasFocus());
    QCOMPARE(v->VfxRep->Row(), 1);
    QCOMPARE(v->VfxRep->BackColorSel(), colores::GrisClaro);
    // F2 in the grid returns to the box and whitens the selection; Up in the box goes to the
    // column list.
    QTest::keyClick(v->VfxRep, Qt::Key_F2);
    QVERIFY(v->TxtBus->hasFocus());
    QCOMPARE(v->VfxRep->BackColorSel(), colores::Blanco);
    QTest::keyClick(v->TxtBus, Qt::Key_Up);
    QVERIFY(v->CboCol->hasFocus());
    // Return in the column list goes back to the box; Return in the grid goes to the print button.
    QTest::keyClick(v->CboCol, Qt::Key_Return);
    QVERIFY(v->TxtBus->hasFocus());
    v->VfxRep->setFocus();
    QTest::keyClick(v->VfxRep, Qt::Key_Return);
    QVERIFY(v->CmdImprimir->hasFocus());
  }

  // ---- Cancelling ---------------------------------------------------------------------------------

  void cancelar() {
    apoyo::PrincipalFalsa principal;
    FijarVentanaPrincipal(&principal);
    // The restriction level is set before the load; the call the fake main window records at the
    // end is checked against it.
    NivelRestriccion = 3;
    FrmSelRep* v = Cargada(QStringLiteral("SelRepPrs"), {QStringLiteral("MnuPrePre")});
    const QString titulo = v->windowTitle();
    // Grouping and typed text are set so the cancel below can be seen to clear them.
    v->ChkAgr->click();
    apoyo::Teclear(v->TxtBus, QStringLiteral("CONS"));
    QVERIFY(v->TextoEscrito);

    // The first "&Cancelar" on an unlocked window locks it again: the grid, columns and boxes are
    // emptied, the checks reset and the window stays open without any call to the main window.
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->isVisible());
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->VfxRep->Rows(), 0);
    QCOMPARE(v->VfxRep->Cols(), 0);
    QCOMPARE(v->CboCol->count(), 0);
    QCOMPARE(v->TxtBus->text(), QString());
    QVERIFY(!v->ChkAgr->isChecked());
    QVERIFY(!Visible(v->ChkAgr));
    QVERIFY(!v->TextoEscrito);
    QVERIFY(v->CmdNuevo->isEnabled());
    for (QWidget* w :
         std::initializer_list<QWidget*>{v->CmdImprimir, v->CmdBuscar, v->ChkBus, v->VfxRep, v->CboCol, v->TxtBus})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(ColorFondo(v->TxtBus), colores::SombraBoton);
    QCOMPARE(v->VfxRep->BackColor(), colores::SombraBoton);
    QVERIFY(principal.llamadas.isEmpty());

    // "&Nuevo" again loads afresh.
    rm::Elegir(QStringLiteral("MnuPreLis"));
    // A new load after cancelling builds the grid and its five columns from scratch.
    v->CmdNuevo->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRep), (QStringList{"P01", "P03"}));
    QCOMPARE(v->CboCol->count(), 5);
    // This cancel locks the window again, so the next one closes it.
    v->CmdCancelar->click();

    // From the locked window "&Cancelar" closes it under the stage's menu.
    v->CmdCancelar->click();
    // Closing makes one call on the main window and sets the current option to the main window's
    // key.
    QCOMPARE(principal.llamadas, QStringList{"Tercera"});
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    // The window is awaited with the event loop running, so a deletion done later still clears the
    // guarded pointer.
    QTRY_VERIFY(ventana_.isNull());
  }
};

REGISTRAR_PRUEBA(PruebaFrmSelRep);
#include "tst_frm_sel_rep.moc"
