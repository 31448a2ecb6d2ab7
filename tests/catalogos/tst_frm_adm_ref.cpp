// The reference lists window as a user drives it: opening by key, "&Nuevo"
// for each list, the searches typed, pasted and chosen (with the option to
// search while typing on and off), texts with quotes and wildcards, the
// services popups, grouping, printing read back from the spreadsheet, and
// cancelling back to the locked window and out of it.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "ApoyoReferencias.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmRef.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "plataforma/Aspecto.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/Hoja.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/VistaHoja.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;
namespace vistas = plataforma::vistas;
using apoyo::ColumnaGrilla;

namespace {

const QString kActualizacion =
    QStringLiteral("\r\rVea actualizaciones en:\rAdministración > Acerca del Sistema TALVO o presione (F11).");

// Checks visibility relative to the widget's own top-level window, so the tests see what the
// window shows or hides in its own layout even when the window is not on screen.
bool Visible(const QWidget* w) { return w->isVisibleTo(w->window()); }

}  // namespace

// Each private slot runs as one test between init and cleanup, and every test builds its own
// FrmAdmRef. Most tests drive it through clicks, keys and the queued answers in respuestas and rm.
class PruebaFrmAdmRef : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // Guarded pointer: it turns null when the window object is destroyed. That lets cleanup delete
  // whatever is left, since deleting null does nothing, and lets cancelar wait for the window to
  // go away.
  QPointer<FrmAdmRef> ventana_;

  // The key goes into OpcionActual before the window is built; apertura checks that it comes back
  // as OpcionVentana, and the title and banner follow from it.
  FrmAdmRef* Abrir(const QString& clave) {
    OpcionActual = clave;
    ventana_ = new FrmAdmRef;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // The window with its list loaded by "&Nuevo".
  FrmAdmRef* Cargada(const QString& clave) {
    // Only suited to lists whose "&Nuevo" opens no popup. The services tests use Abrir and queue
    // their menu answers with rm::Elegir before clicking.
    FrmAdmRef* v = Abrir(clave);
    v->CmdNuevo->click();
    return v;
  }

  void ElegirColumna(FrmAdmRef* v, const QString& columna) { apoyo::Elegir(v->CboCol, columna); }

  // Reads one column of user 7's row straight from the local database, opening and closing the
  // connection around the single query. campo is pasted into the SQL text, so only the column
  // names written in this file go there. The result comes back as text, for example "1" or "0" for
  // UsuBus.
  QString DatoUsuario(const QString& campo) {
    AbrirBaseLocal();
    const QString v = ValorSql(QStringLiteral("SELECT %1 FROM TblUsuarios WHERE UsuId = 7").arg(campo)).toString();
    CerrarConexion();
    return v;
  }

 private slots:
  // Starts the environment first, then clears recorded previews and popup answers so nothing from
  // the previous test leaks in. Last it fills the reference tables and resets the globals that
  // tests change.
  void init() {
    entorno_.Iniciar();
    vistas::Limpiar();
    rm::Activar();
    rm::Limpiar();
    // The facility and the user 7, whose dispenser is "Ana Rojas Vaca".
    prueba::PrepararEstablecimiento();
    prueba_ref::LlenarReferencias();
    // Closed so each test starts without an open connection; tests that change rows open and close
    // their own.
    CerrarConexion();
    // 0 leaves search-while-typing off, so ChkBus starts unchecked; buscarMientrasEscribe sets 1
    // before loading.
    OpcionBusqueda = 0;
    // apertura relies on these defaults: "S" gives the generic services banner, and "P" ends the
    // program services title in "Lista de Servicios P".
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
    OpcionMenu = QStringLiteral("0");
    IdPrograma = 0;
  }
  // The unexpected and pending popup answers are read before they are cleared, and checked only
  // after the teardown. That way a failed check still leaves the shared state reset for the next
  // test.
  void cleanup() {
    delete ventana_.data();
    const QStringList inesperados = rm::Inesperados();
    const int pendientes = rm::Pendientes();
    rm::Limpiar();
    rm::Desactivar();
    // The shared menu window is closed here because it outlives the test's own window.
    FrmOtrMnuVar::Ventana().CerrarMenu();
    FijarVentanaPrincipal(nullptr);
    vistas::Limpiar();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
    QCOMPARE(pendientes, 0);
  }

  // ---- Opening ----------------------------------------------------------------------------

  void apertura_data() {
    // One row per key. titulo and banner are the full expected strings, and fuenteS is copied into
    // FinanciamientoS before opening.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("fuenteS");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    const QString t = QStringLiteral("Administración > Referencias > ");
    QTest::newRow("medicamentos") << "AdmRefMed"
                                  << "S" << t + "Lista de Medicamentos Esenciales"
                                  << "\\Imagenes\\AdmRefMed.jpg";
    // For AdmRefPrs the title takes the value of FinanciamientoS, and "SUS" and "Ley Nº 475" each
    // get their own banner. Any other value, like "S" below, gets the plain AdmRefPrs.jpg.
    QTest::newRow("servicios SUS") << "AdmRefPrs"
                                   << "SUS" << t + "Lista de Servicios SUS"
                                   << "\\Imagenes\\AdmRefPrsSUS.jpg";
    QTest::newRow("servicios Ley 475") << "AdmRefPrs"
                                       << "Ley Nº 475" << t + "Lista de Servicios Ley Nº 475"
                                       << "\\Imagenes\\AdmRefPrsL475.jpg";
    QTest::newRow("servicios S") << "AdmRefPrs"
                                 << "S" << t + "Lista de Servicios S"
                                 << "\\Imagenes\\AdmRefPrs.jpg";
    // AdmRefPrp takes its label from FinanciamientoP, which init sets to "P", so fuenteS makes no
    // difference here.
    QTest::newRow("servicios de programa") << "AdmRefPrp"
                                           << "S" << t + "Lista de Servicios P"
                                           << "\\Imagenes\\AdmRefPrp.jpg";
    QTest::newRow("coordinaciones") << "AdmRefCoo"
                                    << "S" << t + "Lista de Coordinaciones de Red"
                                    << "\\Imagenes\\AdmRefCoo.jpg";
    // An unknown key still opens, with the bare section title and an empty banner.
    QTest::newRow("clave ajena") << "AdmRefXxx"
                                 << "S"
                                 << "Administración > Referencias"
                                 << "";
  }
  void apertura() {
    QFETCH(QString, clave);
    QFETCH(QString, fuenteS);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    // Set before Abrir because the title and banner are fixed when the window is built.
    FinanciamientoS = fuenteS;
    FrmAdmRef* v = Abrir(clave);
    QCOMPARE(v->OpcionVentana, clave);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->BannerVentana, banner);
    // Locked: only "&Nuevo" and "&Cancelar".
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
    // The objectName goes into the failure message so a wrong enabled state names the widget.
    for (QWidget* w : std::initializer_list<QWidget*>{v->CmdImprimir, v->CmdBuscar, v->ChkBus, v->ChkAgr, v->VfxRef,
                                                      v->CboCol, v->TxtBus, v->TxtBu1, v->CboBus})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!Visible(v->ChkAgr));
    // SombraBoton is the background of the locked boxes and grid; after "&Nuevo" they turn Blanco.
    QCOMPARE(ColorFondo(v->TxtBus), colores::SombraBoton);
    QCOMPARE(ColorFondo(v->CboCol), colores::SombraBoton);
    QCOMPARE(v->VfxRef->BackColor(), colores::SombraBoton);
  }

  // The static FrmAdmRef::Abrir returns the window only when it creates one. With a window already
  // open it returns nullptr, whatever the new key, and the open window keeps its first key.
  void unaVentanaParaTodasLasListas() {
    OpcionActual = QStringLiteral("AdmRefMed");
    ventana_ = qobject_cast<FrmAdmRef*>(FrmAdmRef::Abrir());
    QVERIFY(ventana_);
    // Another list of the menu brings the open window forward as it was.
    OpcionActual = QStringLiteral("AdmRefIns");
    QCOMPARE(FrmAdmRef::Abrir(), nullptr);
    QCOMPARE(ventana_->OpcionVentana, QStringLiteral("AdmRefMed"));
  }

  // ---- "&Nuevo" ------------------------------------------------------------------------------

  void nuevo_data() {
    // codigos is the first grid column in the order the list query returns it, not sorted by code
    // (M30 comes first). A code can repeat: municipio 101 and equivalence M01 each show up as two
    // rows.
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("columna");  // the search column "&Nuevo" selects
    QTest::addColumn<int>("columnas");
    // True when the chosen column searches with the three boxes TxtBu1 to TxtBu3 instead of the
    // single TxtBus.
    QTest::addColumn<bool>("tresCajas");
    QTest::newRow("medicamentos") << "AdmRefMed"
                                  << QStringList{"M30", "M03", "M10", "M11", "M01", "M02", "M20", "M21", "M31"}
                                  << "Medicamento" << 5 << true;
    QTest::newRow("insumos") << "AdmRefIns" << QStringList{"I02", "I01"} << "Insumo" << 5 << true;
    QTest::newRow("reactivos") << "AdmRefRea" << QStringList{"R01"} << "Reactivo" << 5 << true;
    QTest::newRow("diagnósticos") << "AdmRefDia" << QStringList{"A00", "J18", "J00"} << "Nombre" << 3 << false;
    QTest::newRow("programas") << "AdmRefPrg" << QStringList{"5", "6"} << "Nombre" << 3 << false;
    QTest::newRow("botiquines") << "AdmRefBqs" << QStringList{"1", "2"} << "Nombre" << 3 << false;
    QTest::newRow("establecimientos") << "AdmRefEst" << QStringList{"E1", "E2", "E3", "E4", "E9"} << "ES/MU/CR" << 8
                                      << true;
    QTest::newRow("municipios") << "AdmRefMun" << QStringList{"101", "102", "101", "201"} << "MU/CR/DE" << 5 << true;
    QTest::newRow("coordinaciones") << "AdmRefCoo" << QStringList{"R1", "R2", "R3"} << "Coordinación de Red" << 3
                                    << false;
    QTest::newRow("equivalencias") << "AdmRefEqu" << QStringList{"M03", "M01", "M01"} << "Medicamento" << 5 << true;
  }
  void nuevo() {
    QFETCH(QString, clave);
    QFETCH(QStringList, codigos);
    QFETCH(QString, columna);
    QFETCH(int, columnas);
    QFETCH(bool, tresCajas);
    FrmAdmRef* v = Cargada(clave);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    // ColumnaGrilla leaves out the header row. The header sits in row 0, so for medicines Rows()
    // is 9 data rows plus 1, which is the 10 seen in later tests.
    QCOMPARE(ColumnaGrilla(*v->VfxRef), codigos);
    QCOMPARE(v->VfxRef->TextMatrix(0, 0), QStringLiteral(" Código"));
    QCOMPARE(v->CboCol->count(), columnas);
    // Index 1, not 0, because index 0 is "Código", the column buscarConEnter picks by hand.
    QCOMPARE(v->CboCol->currentIndex(), 1);
    QCOMPARE(v->CboCol->currentText(), columna);
    QCOMPARE(Visible(v->TxtBu1), tresCajas);
    QCOMPARE(Visible(v->TxtBu3), tresCajas);
    QCOMPARE(Visible(v->TxtBus), !tresCajas);
    QVERIFY(!Visible(v->CboBus));
    QVERIFY(!Visible(v->ChkAgr));
    // Loaded.
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(!v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdImprimir->isEnabled());
    QVERIFY(v->CmdBuscar->isEnabled());
    QVERIFY(v->VfxRef->isEnabled());
    QVERIFY(v->ChkBus->isEnabled() && !v->ChkBus->isChecked());
    QCOMPARE(ColorFondo(v->TxtBu1), colores::Blanco);
    QCOMPARE(ColorFondo(v->CboCol), colores::Blanco);
    QCOMPARE(v->VfxRef->BackColor(), colores::Blanco);
  }

  void listaVaciaLoDice_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("diagnósticos") << "AdmRefDia"
                                  << "El Sistema TALVO no tiene la actualización de diagnósticos." + kActualizacion;
    QTest::newRow("municipios") << "AdmRefMun"
                                << "El Sistema TALVO no tiene la actualización de redes de salud." + kActualizacion;
    QTest::newRow("programas") << "AdmRefPrg"
                               << "No hay programas de salud registrados.";
    QTest::newRow("botiquines") << "AdmRefBqs"
                                << "No hay botiquines registrados.";
  }
  void listaVaciaLoDice() {
    QFETCH(QString, clave);
    QFETCH(QString, mensaje);
    AbrirBaseLocal();
    // All four tables are emptied for every row, so each key finds its source empty whichever of
    // them it reads.
    for (const char* tabla : {"TblDiagnostico", "TblEstablecimientos", "TblProgramas", "TblBotiquines"})
      EjecutarSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    CerrarConexion();
    // Queues the answer for the one information box the load is expected to show; without it the
    // box would have no answer ready.
    respuestas::Aceptar();
    FrmAdmRef* v = Cargada(clave);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Informacion);
    // Only the header is left, yet the window still unlocks.
    QCOMPARE(v->VfxRef->Rows(), 1);
    QVERIFY(!v->VentanaBloqueada);

    // Nothing to print.
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].texto, QStringLiteral("No hay registros para imprimir."));
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    // Nothing was written to the spreadsheet folder and no preview was opened, because printing
    // stopped at the message.
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
    QVERIFY(vistas::Mostradas().isEmpty());
  }

  // ---- Searching -------------------------------------------------------------------------------

  void buscarConEnter() {
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    // Switching to "Código" swaps the three boxes for the single TxtBus.
    ElegirColumna(v, QStringLiteral("Código"));
    QVERIFY(Visible(v->TxtBus));
    QVERIFY(!Visible(v->TxtBu1));
    // A text put in without a key: the first Enter only counts as typed.
    v->TxtBus->setText(QStringLiteral("M1"));
    v->TxtBus->setFocus();
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    // Still the whole list: the header plus the nine medicines.
    QCOMPARE(v->VfxRef->Rows(), 10);
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"M10", "M11"}));
    // The typed prefix is bound with "%" added, so "M1" matches M10 and M11 and nothing else.
    QCOMPARE(v->ValoresLista.last(), QVariant(QStringLiteral("M1%")));

    // Typing with the option off searches nothing until Enter.
    v->TxtBus->clear();
    QTest::keyClicks(v->TxtBus, QStringLiteral("m3"));
    // Typed letters are turned to capitals in the box, so "m3" reads "M3".
    QCOMPARE(v->TxtBus->text(), QStringLiteral("M3"));
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"M10", "M11"}));
    // The keypad Enter searches the same way as Return.
    QTest::keyClick(v->TxtBus, Qt::Key_Enter);
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"M30", "M31"}));

    // A search that finds nothing says so and leaves the header.
    respuestas::Aceptar();
    v->TxtBus->setText(QStringLiteral("Q"));
    v->CmdBuscar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("No hay medicamentos esenciales con esa búsqueda."));
    QCOMPARE(v->VfxRef->Rows(), 1);
    QVERIFY(!v->VentanaBloqueada);
  }

  void buscarMientrasEscribe() {
    // Set before loading so the window starts with ChkBus checked and "&Buscar" disabled.
    OpcionBusqueda = 1;
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    QVERIFY(v->ChkBus->isChecked());
    QVERIFY(!v->CmdBuscar->isEnabled());
    ElegirColumna(v, QStringLiteral("Costo"));
    v->TxtBus->setFocus();
    // Each character searches again; a cost is matched by its beginning.
    QTest::keyClick(v->TxtBus, Qt::Key_1);
    // "1" matches the four costs that begin with 1. Adding "2" narrows them to M10 and M11.
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"M10", "M11", "M20", "M21"}));
    QTest::keyClick(v->TxtBus, Qt::Key_2);
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"M10", "M11"}));
    QTest::keyClick(v->TxtBus, Qt::Key_Backspace);
    // Back to "1": four rows plus the header make 5.
    QCOMPARE(v->VfxRef->Rows(), 5);
  }

  // With the option off, the cost is matched whole: "12" finds only M10, while the same "12" typed
  // with the option on also found M11.
  void costoEnteroSinLaOpcion() {
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    ElegirColumna(v, QStringLiteral("Costo"));
    v->TxtBus->setText(QStringLiteral("12"));
    v->CmdBuscar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRef), QStringList{"M10"});
  }

  void textosLiterales_data() {
    // valor is the LIKE pattern that gets bound. "%", "_" and "\" are each escaped with a
    // backslash, then "%" is added at the end: typed "sales_" becomes SALES\_% and pasted "yodo\p"
    // becomes YODO\\P%.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("pegado");
    QTest::addColumn<QString>("enCaja");
    QTest::addColumn<QString>("valor");  // what the query binds
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("porcentaje escrito") << "glucosa al 5%" << false << "GLUCOSA AL 5%"
                                        << "GLUCOSA AL 5\\%%" << QStringList{"M10"};
    QTest::newRow("porcentaje pegado") << "glucosa al 5%" << true << "GLUCOSA AL 5%"
                                       << "GLUCOSA AL 5\\%%" << QStringList{"M10"};
    QTest::newRow("guion bajo escrito") << "sales_" << false << "SALES_"
                                        << "SALES\\_%" << QStringList{"M20"};
    QTest::newRow("guion bajo pegado") << "sales_r" << true << "SALES_R"
                                       << "SALES\\_R%" << QStringList{"M20"};
    QTest::newRow("barra invertida pegada") << "yodo\\p" << true << "YODO\\P"
                                            << "YODO\\\\P%" << QStringList{"M31"};
    // The search boxes keep the quote characters out, typed or pasted.
    QTest::newRow("comilla escrita") << "aceite d'al" << false << "ACEITE DAL"
                                     << "ACEITE DAL%" << QStringList{};
    // With the quote characters dropped, "aceite d'al" becomes "ACEITE DAL", which no medicine
    // matches, so the row expects an empty list and a message.
    QTest::newRow("comillas pegadas") << "aceite \"d'al`" << true << "ACEITE DAL"
                                      << "ACEITE DAL%" << QStringList{};
  }
  void textosLiterales() {
    QFETCH(QString, texto);
    QFETCH(bool, pegado);
    QFETCH(QString, enCaja);
    QFETCH(QString, valor);
    QFETCH(QStringList, codigos);
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Medicamento"));
    v->TxtBu1->setFocus();
    // The paste goes through the real clipboard and Ctrl+V, so pasted text is filtered apart from
    // typed keys.
    if (pegado) {
      QApplication::clipboard()->setText(texto);
      QTest::keyClick(v->TxtBu1, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(v->TxtBu1, texto);
    }
    QCOMPARE(v->TxtBu1->text(), enCaja);
    // An empty result shows the "nothing found" box, which needs a queued answer.
    if (codigos.isEmpty()) respuestas::Aceptar();
    v->CmdBuscar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRef), codigos);
    // The box text is bound as a value and never appears inside the SQL text in ConsultaLista.
    QVERIFY(v->ValoresLista.contains(QVariant(valor)));
    QVERIFY(!v->ConsultaLista.contains(enCaja));
  }

  // Names with accents and Ñ as a Spanish reader looks them up: typed with
  // or without the accent, in either case, and listed in the alphabet's
  // order (the accented vowel beside its letter, Ñ between N and O).
  void busquedaEspanola_data() {
    // Accents come off the vowels but Ñ stays in the bound value: "úlc" binds ULC% and "niñ" binds
    // NIÑ%. So "nin" finds nothing, since NIÑO has Ñ and NIVEL does not begin with NIN.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");  // what the query binds
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("sin acento") << "ulcera"
                                << "ULCERA%" << QStringList{"K26", "K25"};
    QTest::newRow("con acento") << "úlc"
                                << "ULC%" << QStringList{"K26", "K25"};
    QTest::newRow("acento donde el nombre no lo lleva") << "náuseas y vó"
                                                        << "NAUSEAS Y VO%" << QStringList{"R11"};
    QTest::newRow("ñ") << "niñ"
                       << "NIÑ%" << QStringList{"Z00"};
    QTest::newRow("n no es ñ") << "nin"
                               << "NIN%" << QStringList{};
    QTest::newRow("porcentaje") << "%"
                                << "\\%%" << QStringList{};
    QTest::newRow("guion bajo") << "_"
                                << "\\_%" << QStringList{};
  }
  void busquedaEspanola() {
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QFETCH(QStringList, codigos);
    QVERIFY(AbrirBaseLocal());
    // Added beside the diagnoses init already loaded (A00, J18, J00), with mixed case and accents
    // on purpose.
    prueba_ref::Filas(QStringLiteral("TblDiagnostico"), {"DiaCod", "DiaNom"},
                      {{"K25", "ÚLCERA GÁSTRICA"},
                       {"K26", "ulcera duodenal"},
                       {"R11", "NAUSEAS Y VÓMITO"},
                       {"Z00", "NIÑO SANO"},
                       {"Z01", "NIVEL DE GLUCOSA ALTO"},
                       {"A22", "ÁNTRAX CUTÁNEO"}});
    CerrarConexion();
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefDia"));
    // Sorted by name with case and accents ignored: "ulcera duodenal" (K26) comes before "ÚLCERA
    // GÁSTRICA" (K25). "NIÑO SANO" (Z00) comes before "NIVEL..." (Z01) because Ñ sorts before V.
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"A22", "A00", "R11", "J18", "Z00", "Z01", "J00", "K26", "K25"}));
    QCOMPARE(v->CboCol->currentText(), QStringLiteral("Nombre"));
    apoyo::Reescribir(v->TxtBus, texto);
    if (codigos.isEmpty()) respuestas::Aceptar();
    QTest::keyClick(v->TxtBus, Qt::Key_Return);
    QCOMPARE(ColumnaGrilla(*v->VfxRef), codigos);
    if (codigos.isEmpty()) {
      QCOMPARE(respuestas::Mostrados().last().texto, QStringLiteral("No hay diagnósticos con esa búsqueda."));
    }
    // The last bound value is the one this search used.
    QCOMPARE(v->ValoresLista.last(), QVariant(valor));
    // The typed text never appears in the SQL text itself.
    QVERIFY(!v->ConsultaLista.contains(v->TxtBus->text()));
  }

  void f2CambiaLaOpcionDelUsuario() {
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    v->TxtBu2->setFocus();
    // F2 in any search box flips the option, both in the global OpcionBusqueda and in user 7's
    // UsuBus column, so the choice is kept for that user.
    QTest::keyClick(v->TxtBu2, Qt::Key_F2);
    QVERIFY(v->ChkBus->isChecked());
    QVERIFY(!v->CmdBuscar->isEnabled());
    QCOMPARE(OpcionBusqueda, 1);
    QCOMPARE(DatoUsuario(QStringLiteral("UsuBus")), QStringLiteral("1"));
    // Now typing searches.
    QTest::keyClicks(v->TxtBu2, QStringLiteral("jar"));
    // Each typed key searched, and "jar" leaves only M02.
    QCOMPARE(ColumnaGrilla(*v->VfxRef), QStringList{"M02"});
    // A second F2 turns the option off again and stores "0".
    QTest::keyClick(v->TxtBu2, Qt::Key_F2);
    QVERIFY(!v->ChkBus->isChecked());
    QVERIFY(v->CmdBuscar->isEnabled());
    QCOMPARE(DatoUsuario(QStringLiteral("UsuBus")), QStringLiteral("0"));
  }

  void monitoreos() {
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    // Filled before changing the column, to show the text is kept while the box is hidden.
    v->TxtBu1->setText(QStringLiteral("PARA"));
    ElegirColumna(v, QStringLiteral("Monitoreos (Sum)"));
    QVERIFY(Visible(v->CboBus));
    QVERIFY(!Visible(v->TxtBu1) && !Visible(v->TxtBus));
    // The groups of supplies by key, none chosen; choosing a column neither
    // empties the boxes nor searches.
    QCOMPARE(v->CboBus->count(), 2);
    QCOMPARE(v->CboBus->itemText(0), QStringLiteral("TRAZADORES"));
    QCOMPARE(v->CboBus->itemText(1), QStringLiteral("ANTIBIOTICOS"));
    QCOMPARE(v->CboBus->currentIndex(), -1);
    QCOMPARE(v->TxtBu1->text(), QStringLiteral("PARA"));
    // Choosing the column ran no search: still the header and nine rows.
    QCOMPARE(v->VfxRef->Rows(), 10);

    respuestas::Aceptar();
    // With no group chosen, "&Buscar" shows a message and leaves the list as it was.
    v->CmdBuscar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("Seleccione un grupo de monitoreo."));
    QCOMPARE(v->VfxRef->Rows(), 10);

    // Choosing a group searches at once.
    v->CboBus->setCurrentIndex(1);
    emit v->CboBus->activated(1);
    QCOMPARE(ColumnaGrilla(*v->VfxRef), QStringList{"M03"});
    // The group's key, 4, is bound, not its text.
    QVERIFY(v->ValoresLista.contains(QVariant(4LL)));

    // Back to the composite column: the boxes kept their text.
    ElegirColumna(v, QStringLiteral("Medicamento"));
    QVERIFY(Visible(v->TxtBu1) && !Visible(v->CboBus));
    QCOMPARE(v->TxtBu1->text(), QStringLiteral("PARA"));
  }

  // ---- The services lists ------------------------------------------------------------------------

  void serviciosFuenteS() {
    FinanciamientoS = QStringLiteral("SUS");
    FrmAdmRef* v = Abrir(QStringLiteral("AdmRefPrs"));
    // The answer is queued before the click because the popup opens inside the "&Nuevo" handler.
    rm::Elegir(QStringLiteral("MnuPreLis"));
    v->CmdNuevo->click();
    QCOMPARE(rm::Mostrados().size(), 1);
    QCOMPARE(rm::Mostrados()[0].menu, QStringLiteral("MnuPre"));
    QCOMPARE(rm::Mostrados()[0].contenido, (QStringList{"Servicios SUS", "Servicios SUS Relacionados"}));
    // Just above "&Nuevo": 320 twips for each of the two items and 40 more.
    QCOMPARE(rm::Mostrados()[0].posicion, v->mapToGlobal(QPoint(v->CmdNuevo->x(), (v->CmdNuevo->y() * 15 - 680) / 15)));
    QCOMPARE(ColumnaGrilla(*v->VfxRef), (QStringList{"P01", "P02", "P03", "P04"}));
    QCOMPARE(v->windowTitle(), QStringLiteral("Administración > Referencias > Lista de Servicios SUS"));
    QVERIFY(v->CboCol->findText(QStringLiteral("Monitoreos (Pre)")) >= 0);
    QVERIFY(!Visible(v->ChkAgr));
    // The SUS services print with AdmRefPre.kvx, the same template name the plain services list
    // uses.
    QCOMPARE(v->PlantillaLista(), QStringLiteral("\\Reportes\\AdmRefPre.kvx"));

    // The level of care is matched whole here.
    ElegirColumna(v, QStringLiteral("Nivel de Atención"));
    // Matched whole, "I" finds only P01.
    v->TxtBus->setText(QStringLiteral("I"));
    v->CmdBuscar->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRef), QStringList{"P01"});
  }

  void relacionadosSeAgrupan() {
    FrmAdmRef* v = Abrir(QStringLiteral("AdmRefPrs"));
    // Choosing the related list gives one row per service and item. Column 4 holds the item code
    // and column 3 its kind, M or I.
    rm::Elegir(QStringLiteral("MnuPrePre"));
    v->CmdNuevo->click();
    QCOMPARE(ColumnaGrilla(*v->VfxRef, 4), (QStringList{"M03", "I01", "M01", "M10"}));
    QCOMPARE(ColumnaGrilla(*v->VfxRef, 3), (QStringList{"M", "I", "M", "M"}));
    QVERIFY(Visible(v->ChkAgr));
    QVERIFY(v->ChkAgr->isEnabled());
    QCOMPARE(v->PlantillaLista(), QStringLiteral("\\Reportes\\AdmRefPreRel.kvx"));

    // Grouping merges the service columns 0 to 2 across the rows of each service. Row 1 spans 3
    // rows, while the item kind in column 3 and the next service at row 4 stay single.
    v->ChkAgr->click();
    // The three rows of the first service show its code, name and cost once.
    for (int c = 0; c < 3; ++c) QCOMPARE(v->VfxRef->rowSpan(1, c), 3);
    QCOMPARE(v->VfxRef->rowSpan(1, 3), 1);
    QCOMPARE(v->VfxRef->rowSpan(4, 0), 1);
    // A search keeps the grouping.
    ElegirColumna(v, QStringLiteral("Costo"));
    v->TxtBus->setText(QStringLiteral("10"));
    v->CmdBuscar->click();
    // The header plus the first service's three rows; the search kept the merge.
    QCOMPARE(v->VfxRef->Rows(), 4);
    QCOMPARE(v->VfxRef->rowSpan(1, 1), 3);
    v->ChkAgr->click();
    QCOMPARE(v->VfxRef->rowSpan(1, 1), 1);
  }

  void serviciosAbandonadosEnElMenu() {
    FrmAdmRef* v = Abrir(QStringLiteral("AdmRefPrs"));
    // The popup is closed without a choice. The window then stays locked, "&Nuevo" is marked
    // yellow to try again, and no columns are loaded.
    rm::Descartar();
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(v->CboCol->count(), 0);
    // "Ninguna" here shows that no server connection is left set after the abandoned load.
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  void serviciosDeUnPrograma() {
    FinanciamientoP = QStringLiteral("PRO");
    FrmAdmRef* v = Abrir(QStringLiteral("AdmRefPrp"));
    // Two answers queued in order: the first popup lists programs and the second the program's
    // services.
    rm::Elegir(QStringLiteral("MnuPrgP01"));
    rm::Elegir(QStringLiteral("MnuPrePrp"));
    v->CmdNuevo->click();
    const auto menus = rm::Mostrados();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0].menu, QStringLiteral("MnuPrg"));
    QCOMPARE(menus[0].contenido, QStringList{"PAI"});
    QCOMPARE(menus[1].contenido, (QStringList{"Servicios PAI", "Servicios PAI Relacionados"}));
    // The title joins FinanciamientoP ("PRO") and the chosen program's name.
    QCOMPARE(v->windowTitle(), QStringLiteral("Administración > Referencias > Lista de Servicios PRO - PAI"));
    // Choosing PAI stores its id, 5, in the shared IdPrograma.
    QCOMPARE(IdPrograma, 5);
    QCOMPARE(ColumnaGrilla(*v->VfxRef, 4), (QStringList{"I01", "M02"}));
    QVERIFY(Visible(v->ChkAgr));
    // The monitoring column is offered only on the plain services lists.
    QCOMPARE(v->CboCol->findText(QStringLiteral("Monitoreos (Pre)")), -1);
    QCOMPARE(v->PlantillaLista(), QStringLiteral("\\Reportes\\AdmRefPrpRel.kvx"));

    // Another window's popup changes the shared choice: this window keeps
    // searching the list it shows.
    OpcionMenu = QStringLiteral("0");
    IdPrograma = 6;
    ElegirColumna(v, QStringLiteral("Suministro"));
    v->TxtBu1->setText(QStringLiteral("PARA"));
    v->CmdBuscar->click();
    // Even after IdPrograma changes to 6, the search still runs over program 5's list, where V01
    // with item M02 matches "PARA".
    QCOMPARE(ColumnaGrilla(*v->VfxRef), QStringList{"V01"});
    QCOMPARE(ColumnaGrilla(*v->VfxRef, 4), QStringList{"M02"});
  }

  void programaNoElegido_data() {
    // Three ways to end up without a program list. With no active type-3 program no popup opens.
    // The program popup can be dismissed, one popup. Or the services popup can be dismissed after
    // a program is chosen, two popups.
    QTest::addColumn<bool>("sinProgramas");
    QTest::addColumn<bool>("programaElegido");
    QTest::newRow("sin programas con servicios") << true << false;
    QTest::newRow("menú de programas cerrado") << false << false;
    QTest::newRow("menú de servicios cerrado") << false << true;
  }
  void programaNoElegido() {
    QFETCH(bool, sinProgramas);
    QFETCH(bool, programaElegido);
    if (sinProgramas) {
      AbrirBaseLocal();
      // Turning off every type-3 program leaves the program popup nothing to offer, so it never
      // opens.
      EjecutarSql(QStringLiteral("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgTip = 3"));
      CerrarConexion();
    } else {
      if (programaElegido) rm::Elegir(QStringLiteral("MnuPrgP01"));
      // Answers are used in the order they are queued, so with a program chosen the dismissal
      // falls on the second popup.
      rm::Descartar();
    }
    FrmAdmRef* v = Abrir(QStringLiteral("AdmRefPrp"));
    v->CmdNuevo->click();
    QCOMPARE(rm::Mostrados().size(), sinProgramas ? 0 : (programaElegido ? 2 : 1));
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    // The title stays at the generic "P" because no program was chosen.
    QCOMPARE(v->windowTitle(), QStringLiteral("Administración > Referencias > Lista de Servicios P"));
    QCOMPARE(v->CboCol->count(), 0);
  }

  // ---- Printing -----------------------------------------------------------------------------------

  void imprimir_data() {
    QTest::addColumn<QString>("codigo");  // the search by code before printing ("" prints the list)
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("la lista") << "" << QStringList{"M30", "M03", "M10", "M11", "M01", "M02", "M20", "M21", "M31"};
    QTest::newRow("dos filas") << "M1" << QStringList{"M10", "M11"};
    QTest::newRow("una fila") << "M30" << QStringList{"M30"};
  }
  void imprimir() {
    QFETCH(QString, codigo);
    QFETCH(QStringList, codigos);
    // The export holds whatever the last query returned, so a search before printing limits the
    // sheet to its rows.
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    if (!codigo.isEmpty()) {
      ElegirColumna(v, QStringLiteral("Código"));
      v->TxtBus->setText(codigo);
      v->CmdBuscar->click();
    }
    v->CmdImprimir->click();
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(vistas::Mostradas().size(), 1);
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    // The exported file name begins with the list's key and an underscore.
    QVERIFY(QFileInfo(escritos.first()).fileName().startsWith(QStringLiteral("AdmRefMed_")));
    const prueba::LibroLeido libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    // The template's layout: title in row 2, headers in row 5 with six columns, data from row 6.
    QCOMPARE(libro.Celda(2, 1), QStringLiteral("Lista de Medicamentos Esenciales"));
    QCOMPARE(libro.Fila(5, 6),
             (QStringList{"Código", "Nombre Genérico", "Forma Farmacéutica", "Concentración", "Precio Ref.", "Nivel"}));
    // The rows of the last query from row 6, column by column as the grid.
    for (int i = 0; i < codigos.size(); ++i) {
      QStringList fila;
      for (int c = 0; c < 6; ++c) fila << v->VfxRef->TextMatrix(i + 1, c);
      QCOMPARE(libro.Fila(6 + i, 6), fila);
      QCOMPARE(libro.Celda(6 + i, 1), codigos.at(i));
    }
    // The dispenser below the last row; the sheet left unprotected.
    const int filaFirma = 9 + (codigos.size() == 1 ? -1 : codigos.size() - 2);
    QCOMPARE(libro.Celda(filaFirma, 1), QStringLiteral("Impreso por:"));
    QCOMPARE(libro.Celda(filaFirma, 2), QStringLiteral("Ana Rojas Vaca"));
    // Nothing is written below the signature.
    QCOMPARE(libro.UltimaFila(), filaFirma);
    QVERIFY(!libro.protegida);
    // The window is back, "&Imprimir" marked and focused, "&Nuevo" still off.
    QVERIFY(v->isEnabled());
    QCOMPARE(ColorFondo(v->CmdImprimir), colores::Amarillo);
    // (The preview holds the keyboard meanwhile.)
    QCOMPARE(v->focusWidget(), v->CmdImprimir);
    QVERIFY(!v->CmdNuevo->isEnabled());
    // Printing leaves no server connection set.
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  void cadaListaTieneSuPlantilla() {
    // Every list's template must have the layout imprimir's row count relies on. That means
    // "Código" in row 5, styled cells in rows 6 and 7 so the data rows can copy them, and "Impreso
    // por:" in row 9.
    for (const char* nombre :
         {"AdmRefMed", "AdmRefIns", "AdmRefRea", "AdmRefPre", "AdmRefPreRel", "AdmRefPrp", "AdmRefPrpRel", "AdmRefDia",
          "AdmRefPrg", "AdmRefBqs", "AdmRefEst", "AdmRefMun", "AdmRefCoo", "AdmRefEqu"}) {
      Hoja hoja;
      QVERIFY2(hoja.AbrirPlantilla(QStringLiteral("\\Reportes\\%1.kvx").arg(QLatin1String(nombre))), nombre);
      QCOMPARE(hoja.Texto(5, 1), QStringLiteral("Código"));
      QVERIFY2(hoja.EstiloCelda(6, 1) != 0 && hoja.EstiloCelda(7, 1) != 0, nombre);
      QCOMPARE(hoja.Texto(9, 1), QStringLiteral("Impreso por:"));
    }
  }

  // ---- Keys of the grid and the boxes -------------------------------------------------------------

  void teclasYAyudaDeLaGrilla() {
    FrmAdmRef* v = Cargada(QStringLiteral("AdmRefMed"));
    v->TxtBu1->setFocus();
    // Down from a search box moves into the grid at the first data row, with the gray selection
    // color.
    QTest::keyClick(v->TxtBu1, Qt::Key_Down);
    QVERIFY(v->VfxRef->hasFocus());
    QCOMPARE(v->VfxRef->BackColorSel(), colores::GrisClaro);
    QCOMPARE(v->VfxRef->Row(), 1);
    // F2 in the grid goes back to the first search box, marks it yellow and turns the selection
    // white.
    QTest::keyClick(v->VfxRef, Qt::Key_F2);
    QVERIFY(v->TxtBu1->hasFocus());
    QCOMPARE(ColorFondo(v->TxtBu1), colores::Amarillo);
    QCOMPARE(v->VfxRef->BackColorSel(), colores::Blanco);
    // Up from the box goes to the column list, and Return there comes back to the box.
    QTest::keyClick(v->TxtBu1, Qt::Key_Up);
    QVERIFY(v->CboCol->hasFocus());
    QTest::keyClick(v->CboCol, Qt::Key_Return);
    QVERIFY(v->TxtBu1->hasFocus());
    v->VfxRef->setFocus();
    // Return in the grid moves on to "&Imprimir".
    QTest::keyClick(v->VfxRef, Qt::Key_Return);
    QVERIFY(v->CmdImprimir->hasFocus());

    // The tooltip is the text of the data cell under the pointer.
    const auto mover = [v](int fila) {
      const QPoint punto = v->VfxRef->visualRect(v->VfxRef->model()->index(fila, 1)).center();
      QMouseEvent evento(QEvent::MouseMove, punto, v->VfxRef->viewport()->mapToGlobal(punto), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(v->VfxRef->viewport(), &evento);
    };
    mover(2);
    QCOMPARE(v->VfxRef->toolTip(), QStringLiteral("AMOXICILINA"));
    mover(0);
    QCOMPARE(v->VfxRef->toolTip(), QString());
  }

  // ---- Cancelling ---------------------------------------------------------------------------------

  void cancelar() {
    // The fake main window records the calls it gets, so the test can tell the first "&Cancelar"
    // from the one that closes the window.
    apoyo::PrincipalFalsa principal;
    FijarVentanaPrincipal(&principal);
    NivelRestriccion = 3;
    FrmAdmRef* v = Abrir(QStringLiteral("AdmRefPrs"));
    rm::Elegir(QStringLiteral("MnuPrePre"));
    v->CmdNuevo->click();
    v->ChkAgr->click();
    v->TxtBus->setText(QStringLiteral("P0"));

    // From a loaded list, "&Cancelar" clears the grid, columns, boxes, grouping and typed-search
    // flag and locks the window again. It does not close it or call the main window.
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->isVisible());
    QCOMPARE(v->VfxRef->Rows(), 0);
    QCOMPARE(v->VfxRef->Cols(), 0);
    QCOMPARE(v->CboCol->count(), 0);
    QCOMPARE(v->TxtBus->text(), QString());
    QVERIFY(!v->ChkAgr->isChecked());
    QVERIFY(!Visible(v->ChkAgr));
    QVERIFY(!v->BusquedaTecleada);
    QVERIFY(v->CmdNuevo->isEnabled());
    for (QWidget* w :
         std::initializer_list<QWidget*>{v->CmdImprimir, v->CmdBuscar, v->ChkBus, v->VfxRef, v->CboCol, v->TxtBus})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(ColorFondo(v->TxtBus), colores::SombraBoton);
    QCOMPARE(v->VfxRef->BackColor(), colores::SombraBoton);
    QVERIFY(principal.llamadas.isEmpty());

    // From the locked window "&Cancelar" closes it and the menu's profile
    // is applied again.
    v->CmdCancelar->click();
    QCOMPARE(principal.llamadas, QStringList{"Tercera"});
    QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    // The window may be destroyed after the click returns, so the test waits for the guarded
    // pointer to turn null.
    QTRY_VERIFY(ventana_.isNull());
  }
};

// The moc file included below provides the meta-object code Q_OBJECT needs for a class declared in
// this .cpp, and QTest uses it to find the private slots.
REGISTRAR_PRUEBA(PruebaFrmAdmRef);
#include "tst_frm_adm_ref.moc"
