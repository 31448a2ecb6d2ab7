// Takes screenshots of the program's windows on a fresh application folder,
// for looking at them as a user sees them (run by scripts/capturas under a
// virtual X server):
//   capturas <carpeta de salida>
// It writes login.png (the login window), principal.png (the main window
// maximised with the facility data window inside it, locked),
// administrativos.png (the facility data window in its saved look, after a
// save), entrada.png and entrada_guardada.png (a receipt while its third
// line is typed, then saved), entrada_distribucion.png (a receipt loaded
// from a distribution file) and entrada_distribucion_aviso.png (the warning
// naming the line it left out), ajuste_negativo.png (a negative adjustment
// with a line and a lot chosen), referencias.png (the reference list of
// medicines) and vista_preliminar.png (its report's print preview),
// seleccion.png and seleccion_guardada.png (the selection of medicines
// at stage 6, editing and saved), seleccion_dialogo.png (the supply pick
// list's dialog), and the selection reports and chart:
// seleccion_suministros.png (the supplies list with its three search
// boxes), seleccion_clasificacion.png (narrowed by a classification),
// seleccion_relacionados.png (the related services grouped),
// seleccion_grafica.png (the chart's counts), seleccion_grafica_vista.png
// (its chart's print preview), informes_<key>.png (the national
// reports, the fixed-balance list and the kits' balances as they open),
// administracion_<key>.png (the backup window choosing to save, the
// consolidation export with a month chosen), administracion_AdmHerBac_abierto.png
// (the backup window after a restore), progreso_exportando.png and
// progreso_actualizando.png (the progress window of a print and of an
// upgrade), progreso_tras_clic.png (that of an upgrade after a click on the
// main window),
// lista_<list>.png (the document lists as their openers show them),
// envio_diario.png, envio_mensual.png and sincronizacion.png (the exchange
// with a private central server, when one can run),
// registro_*.png (the registers of people, parties and diagnoses),
// inventario_inicial_guardado.png (an initial inventory saved),
// servicios_modificacion.png (a laboratory document loaded for
// modification), dialogo_archivo.png (the file dialog),
// aviso_restauracion_interrumpida.png and aviso_prescripciones_danadas.png
// (the messages of a restore cut after its swap and of a damaged
// prescription store), aviso_codificacion.png (a closed year's backup
// refused for its texts' encoding), grilla_bloqueada_ProCon.png and
// grilla_bloqueada_ProCon_teclas.png (the locked programming window's grid
// reached with Tab, then after Enter, I, O and Delete there). The
// message
// boxes are answered from the test answer queue; the boxes shown go to the
// standard output.

#include <QFile>
#include <QApplication>
#include <QMdiSubWindow>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QMdiArea>
#include <QMessageBox>
#include <sqlite3.h>
#include <QPushButton>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cstdlib>

#include "actualizacion/EsquemaActualizacion.h"
#include "administracion/FrmAdmCla.h"
#include "administracion/FrmAdmHerBac.h"
#include "datos/ArchivoAjeno.h"
#include "datos/BaseAnterior.h"
#include "administracion/FrmAdmHerExp.h"
#include "administracion/FrmAdmEli.h"
#include "administracion/FrmAdmHerGes.h"
#include "administracion/FrmAdmMod.h"
#include "administracion/FrmAdmHerCon.h"
#include "administracion/FrmAdmHerSal.h"
#include "apoyo/LibroAlmacen.h"
#include "apoyo/GeneradorImportacion.h"
#include "intercambio/FrmAdmHerImp.h"
#include "apoyo/CuadrosReales.h"
#include "apoyo/GeneradorDis.h"
#include "apoyo/ServidorMariaDB.h"
#include "informes/FrmDudRep.h"
#include "intercambio/FrmOtrSin.h"
#include "interfaz/EnlacesShell.h"
#include "catalogos/ApoyoReferencias.h"
#include "catalogos/FrmAdmRef.h"
#include "catalogos/FrmAdmRegAdm.h"
#include "almacen/FrmAlmIni.h"
#include "almacen/FrmAlmRe1.h"
#include "almacen/FrmAlmRep.h"
#include "almacen/FrmAlmRepVen.h"
#include "almacen/FrmOtrMov.h"
#include "almacen/VentanaAlmacen.h"
#include "datos/Fechas.h"
#include "plataforma/Claves.h"
#include "plataforma/MenuEmergente.h"
#include <QDateEdit>
#include <QFocusEvent>
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "plataforma/Ajustes.h"
#include "dispensacion/FrmUsoRe1.h"
#include "distribucion/VentanaLotesBotiquin.h"
#include "dispensacion/FrmUsoPre.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/FrmUsoRepRaa.h"
#include "dispensacion/FrmUsoRepRar.h"
#include "dispensacion/FrmUsoRepTra.h"
#include "dispensacion/FrmOtrRre.h"
#include "dispensacion/FrmUsoRre.h"
#include "almacen/FrmAlmGra.h"
#include "dispensacion/FrmUsoGra.h"
#include "informes/FrmDudRepKar.h"
#include "informes/FrmDudRepMed.h"
#include "informes/FrmDudRepRre.h"
#include "datos/Globales.h"
#include "catalogos/FrmOtrLis.h"
#include "listas/ListasInformes.h"
#include "listas/ListaRecetarios.h"
#include "plataforma/Grilla.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Apariencia.h"
#include "plataforma/Computadora.h"
#include "plataforma/Cuadros.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"
#include "datos/AvisoAvance.h"
#include "interfaz/FrmOtrPrg.h"
#include "datos/ImagenBase.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/GeneradorAct.h"
#include "programacion/FrmAdqCot.h"
#include "programacion/FrmAdqRep.h"
#include "programacion/FrmProCon.h"
#include "programacion/FrmProRep.h"
#include "seleccion/ApoyoReportesSeleccion.h"
#include "seleccion/FrmOtrSelSum.h"
#include "seleccion/FrmSelGra.h"
#include "seleccion/FrmSelRep.h"
#include "seleccion/FrmSelSum.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/VentanasSistema.h"
#include "administracion/FrmAdmInd.h"
#include "administracion/FrmAdmRe1.h"
#include "administracion/FrmAdmRep.h"
#include "administracion/FrmAdmRepAdm.h"
#include "administracion/FrmAdmModRre.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

// Drives the program's windows by code on a fresh temporary application folder and saves each look
// as a PNG, printing one "escrita" or "NO escrita" line per file on salida (standard output).
// Sample rows go straight into the local database: each helper opens the connection, writes and
// closes it before a window is opened by key through AbrirVentana, with OpcionActual set. Boxes
// are answered from the respuestas queue and popup menus from respuestasMenu, each answer queued
// before the click that asks. The steps share the database and globals such as GestionActual, so
// main's call order matters. Each step returns its failure count, which main adds into the exit
// code.
QTextStream salida(stdout);

// Lets timers, repaints and queued events run before a grab: 300 ms by default, longer where a
// window opens or a preview renders.
void Esperar(int ms = 300) {
  QTest::qWait(ms);
  QApplication::processEvents();
}

// Grabs the whole screen (window id 0), so boxes and dialogs over the main window land in the
// file. A failed save prints "NO escrita" and returns false, which every caller counts as one
// failure.
bool Capturar(const QString& archivo) {
  Esperar();
  const QPixmap pantalla = QGuiApplication::primaryScreen()->grabWindow(0);
  const bool ok = pantalla.save(archivo);
  salida << (ok ? "escrita " : "NO escrita ") << archivo << "\n";
  return ok;
}

// The one window, drawn as it is on the screen (without its frame).
bool CapturarVentana(QWidget* ventana, const QString& archivo) {
  Esperar();
  // QWidget::grab renders only this widget and its children, without the frame, whatever covers it
  // on the screen.
  const bool ok = ventana->grab().save(archivo);
  salida << (ok ? "escrita " : "NO escrita ") << archivo << "\n";
  return ok;
}

// The print preview a click on `imprimir` opens, as wide as the screen and
// its page fitted to the width; closed afterwards.
bool CapturarImpresion(QAbstractButton* imprimir, const QString& archivo) {
  // The answer queue is off while the click runs, so the print path shows its preview dialog; the
  // 1.5 s wait lets it lay out its pages before the queue is turned back on.
  respuestas::Desactivar();
  QTest::mouseClick(imprimir, Qt::LeftButton);
  Esperar(1500);
  respuestas::Activar();
  bool ok = false;
  // Every visible QPrintPreviewDialog is maximised, fitted, captured and closed; hidden top-level
  // widgets are skipped.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->inherits("QPrintPreviewDialog") || !w->isVisible()) continue;
    w->showMaximized();
    if (auto* vista = w->findChild<QPrintPreviewWidget*>()) vista->fitToWidth();
    ok = CapturarVentana(w, archivo);
    w->close();
  }
  // No preview found leaves ok false; the line names the file, and the caller counts the failure.
  if (!ok) salida << "sin vista preliminar: " << archivo << "\n";
  return ok;
}

// Replaces the whole file with the bytes. If the file cannot be opened, nothing is written and
// nothing is reported.
void Escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
}

// The catalogues the facility window lists, and a facility with its
// responsible person, as the facility window's tests have them.
void DatosMuestra() {
  // Without the database the whole seeding is skipped silently. The acronyms, professions and post
  // below are the values LlenarAdministrativos later picks by text.
  if (!AbrirBaseLocal()) return;
  prueba_ref::LlenarReferencias();
  EjecutarSql(QStringLiteral("UPDATE TblDepartamentos SET DepSgs = 'LPZ' WHERE DepCod = '1'"));
  EjecutarSql(QStringLiteral("UPDATE TblDepartamentos SET DepSgs = 'ORU' WHERE DepCod = '2'"));
  // Department 8 brings the "BEN" acronym that LlenarAdministrativos chooses in CboExp. Elegir on
  // a text the combo lacks would clear the combo instead.
  InsertarFila("TblDepartamentos", {{"DepCod", "8"}, {"DepNom", "BENI"}, {"DepSgs", "BEN"}});
  InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUIMICO"}});
  InsertarFila("TblProfesiones", {{"PrfId", 4}, {"PrfNom", "FARMACEUTICO"}});
  InsertarFila("TblCargos", {{"CarId", 5}, {"CarNom", "RESPONSABLE DE FARMACIA"}});
  // Ten facilities, codes 200010 to 200019: for n = 10, "2000" plus "10" gives 200010, the code
  // that LlenarAdministrativos types and main sets as CodigoEstablecimiento.
  for (int n = 10; n < 20; ++n) {
    InsertarFila("TblEstablecimientos", {{"EstCod", QStringLiteral("2000%1").arg(n)},
                                         {"EstNom", QStringLiteral("CENTRO DE SALUD VILLA ADELA %1").arg(n)}});
  }
  CerrarConexion();
}

// A supplier, a representative, two supplies, and a lot in stock of each.
void DatosAlmacen() {
  // The ids match main's later calls: supplies 1 and 2 (codes M0001 and I0002) for LineaEntrada
  // and CargarSuministro, supplier 4 for CargarProveedor, receiver 6 for CargarReceptor, and
  // movement type 41 of class 4.
  if (!AbrirBaseLocal()) return;
  InsertarFila("TblSeleccion", {{"SelId", 1},
                                {"SelTip", 1},
                                {"SelCod", "M0001"},
                                {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"},
                                {"SelCon", "500 mg"},
                                {"SelCos", "2.50"},
                                {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 2},
                                {"SelTip", 2},
                                {"SelCod", "I0002"},
                                {"SelNom", "JERINGA DESCARTABLE"},
                                {"SelFof", "UNIDAD"},
                                {"SelCon", "5 ml"},
                                {"SelCos", "0.80"},
                                {"SelAct", 1}});
  InsertarFila("TblProveedores", {{"ProId", 4}, {"ProNom", "DROGUERIA CENTRAL DEL SUR"}, {"ProSts", 1}, {"ProAct", 1}});
  InsertarFila("TblReceptores", {{"RecId", 6}, {"RecNom", "HOSPITAL DEL NORTE"}, {"RecSts", 0}, {"RecAct", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 41}, {"MvsTip", "VENCIMIENTO"}, {"ClaNro", 4}});
  // Expiry five months after today, so the lots are in date whenever the tool runs.
  const QString vto = FormatearFechaSql(QDate::currentDate().addMonths(5));
  // Lot n belongs to supply n. Movement n brings 120 units in at 2.00, for a value of 240 and a
  // balance of 120.
  for (int lote : {1, 2}) {
    InsertarFila("TblLotes", {{"LotId", lote},
                              {"LotNro", QStringLiteral("LT-2026-%1").arg(lote)},
                              {"LotVto", vto},
                              {"LotCos", "2.00"},
                              {"LotAct", 1},
                              {"LotGen", 1},
                              {"LotNac", 0}});
    // MovFch is the first day of the current month: today minus (day − 1) days, so on the 17th it
    // subtracts 16.
    InsertarFila("TblMovimiento",
                 {{"MovId", lote},
                  {"MvsId", 10},
                  {"SelId", lote},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 0},
                  {"PosId", 0},
                  {"SalId", 0},
                  {"NegId", 0},
                  {"MovEnt", 120},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"MovSdo", 120},
                  {"MovCos", "2.00"},
                  {"MovVal", "240"},
                  {"LotId", lote},
                  {"MovRec", 0},
                  {"MovFch", FormatearFechaSql(QDate::currentDate().addDays(-QDate::currentDate().day() + 1))},
                  {"UsuId", 1}});
  }
  CerrarConexion();
}

// Fills the line editor only; the caller clicks CmdAgregar. sel 1 loads the tablet supply and any
// other value loads the syringe. Expiry is two years from today, CboGen is at index 0 and CboNac
// at index 1.
void LineaEntrada(VentanaAlmacen* v, int sel, const QString& lote, const QString& cantidad, const QString& costo) {
  if (sel == 1)
    v->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
  else
    v->CargarSuministro(2, "I0002", "JERINGA DESCARTABLE, UNIDAD, 5 ml", "0.80");
  v->TxtLot->setText(lote);
  v->CboGen->setCurrentIndex(0);
  v->CboNac->setCurrentIndex(1);
  v->DtpVto->setDate(QDate::currentDate().addYears(2));
  v->TxtCan->setText(cantidad);
  v->TxtUni->setText(costo);
}

// findText returns −1 for a missing text, and setCurrentIndex(−1) leaves the combo with no item,
// so the text must match an item exactly.
void Elegir(QComboBox* combo, const QString& texto) { combo->setCurrentIndex(combo->findText(texto)); }

// Focus, select-all and Backspace empty the box through key events. keyClicks then types each
// character, so the box's key and text handlers run as for a person. An empty text just leaves the
// box empty.
void Escribir(QLineEdit* caja, const QString& texto) {
  caja->setFocus();
  caja->selectAll();
  QTest::keyClick(caja, Qt::Key_Backspace);
  QTest::keyClicks(caja, texto);
}

void LlenarAdministrativos(FrmAdmRegAdm* v) {
  // Nuevo is clicked before any field is set. Every combo text chosen below exists only because
  // DatosMuestra added it, or Elegir would clear that combo.
  QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
  Elegir(v->CboDep, QStringLiteral("LA PAZ"));
  Escribir(v->TxtCoo, QStringLiteral("RED NORTE"));
  Escribir(v->TxtMun, QStringLiteral("EL ALTO"));
  Elegir(v->CboCla, QStringLiteral("C.S."));
  Escribir(v->TxtEst, QStringLiteral("VILLA ADELA"));
  Escribir(v->TxtDir, QStringLiteral("AV. BOLIVIA 12"));
  Escribir(v->TxtTel, QStringLiteral("2845512"));
  Elegir(v->CboTip, QStringLiteral("FIM"));
  Elegir(v->CboNiv, QStringLiteral("Primer Nivel"));
  Escribir(v->TxtCod, QStringLiteral("200010"));
  Escribir(v->TxtNom, QStringLiteral("ANA MARIA"));
  Escribir(v->TxtApe, QStringLiteral("QUISPE"));
  Escribir(v->TxtApm, QStringLiteral("MAMANI"));
  Escribir(v->TxtIde, QStringLiteral("4455667"));
  Elegir(v->CboExp, QStringLiteral("BEN"));
  Elegir(v->CboPro, QStringLiteral("BIOQUIMICO"));
  Elegir(v->CboCar, QStringLiteral("RESPONSABLE DE FARMACIA"));
  Escribir(v->TxtCel, QStringLiteral("71234567"));
  Escribir(v->TxtCor, QStringLiteral("ana@salud.bo"));
}

// The registers of people, parties and diagnoses, each in new mode with a
// name typed that finds look-alikes; the prescriber's also in modify mode
// and refused by its look-alike (the fields marked red).
int CapturarRegistros(const QString& destino) {
  // Open failures and capture failures are both counted. The rows are written only when the
  // database opens; the windows are opened either way.
  int fallos = 0;
  if (AbrirBaseLocal()) {
    // Rows whose names begin with the typed prefixes, so each register finds look-alikes: "JUAN"
    // against the prescriber, representative and patient; "JU" the dispenser; "HOSP" the receiver;
    // "C" the supplier; and "DIA" the diagnosis.
    InsertarFila("TblPrescriptores", {{"PsrId", 1},
                                      {"PsrNom", "JUAN CARLOS"},
                                      {"PsrApe", "MAMANI"},
                                      {"PsrApm", "QUISPE"},
                                      {"PsrIde", "4455667"},
                                      {"DepCod", "8"},
                                      {"PsrCel", "71234567"},
                                      {"PsrCor", "juan@salud.bo"},
                                      {"PrfId", 3},
                                      {"CarId", 5},
                                      {"PsrSts", 1},
                                      {"PsrAct", 1}});
    InsertarFila("TblRepresentantes", {{"RepId", 1},
                                       {"RepNom", "JUANA"},
                                       {"RepApe", "LIMA"},
                                       {"RepApm", "COPA"},
                                       {"RepIde", "123"},
                                       {"DepCod", "1"},
                                       {"PrfId", 0},
                                       {"CarId", 5},
                                       {"RepSts", 1},
                                       {"RepAct", 1}});
    InsertarFila("TblDispensadores", {{"DsrId", 1},
                                      {"DsrNom", "JULIA"},
                                      {"DsrApe", "ROJAS"},
                                      {"DsrApm", "VACA"},
                                      {"DsrIde", "555"},
                                      {"DepCod", "1"},
                                      {"PrfId", 4},
                                      {"CarId", 5},
                                      {"DsrSts", 1},
                                      {"DsrAct", 1}});
    InsertarFila("TblPacientes", {{"PacId", 1},
                                  {"PacAfi", "120388JCM"},
                                  {"PacOtr", "HC-1020"},
                                  {"PacNom", "JUAN JOSÉ"},
                                  {"PacApe", "CONDORI"},
                                  {"PacApm", "MAMANI"},
                                  {"PacSex", "M"},
                                  {"PacIde", "6677889"},
                                  {"DepCod", "1"},
                                  {"PacDom", "0"},
                                  {"PacFch", "1988-03-12"},
                                  {"PacReg", "2020-01-01"},
                                  {"PacSts", 1},
                                  {"PacAct", 1}});
    InsertarFila("TblReceptores", {{"RecId", 1},
                                   {"RecNom", "HOSPITAL DEL NORTE"},
                                   {"RecDir", "AV. JUAN PABLO II"},
                                   {"RecTel", "2845500"},
                                   {"RecFax", "2845501"},
                                   {"RecCor", "hdn@salud.bo"},
                                   {"RecSts", 1},
                                   {"RecAct", 1}});
    InsertarFila("TblProveedores", {{"ProId", 10},
                                    {"ProNom", "CEASS"},
                                    {"ProDir", "CALLE 1"},
                                    {"ProTel", "1"},
                                    {"ProFax", "1"},
                                    {"ProCor", "c@x.bo"},
                                    {"ProSts", 1},
                                    {"ProAct", 1},
                                    {"ProTip", 2}});
    InsertarFila("TblDiagnosticos", {{"DiaId", 1},
                                     {"DiaCod", "A09"},
                                     {"DiaNom", "DIARREA Y GASTROENTERITIS"},
                                     {"DiaCos", "12.5"},
                                     {"DiaCla", 0},
                                     {"DiaTip", 1},
                                     {"FinId", 3},
                                     {"PrgId", 0},
                                     {"DiaAct", 1}});
    CerrarConexion();
  }
  // Source 3 and programme 0 match the FinId and PrgId of the diagnosis row inserted above.
  IdFinanciamiento = 3;
  IdPrograma = 0;
  // Pairs of a register key and the text typed into its TxtNom box.
  const QList<QPair<QString, QString>> registros{{"OtrRegPsr", "JUAN"}, {"OtrRegRep", "JUAN"}, {"OtrRegDsr", "JU"},
                                                 {"OtrRegRec", "HOSP"}, {"OtrRegPro", "C"},    {"OtrRegPac", "JUAN"},
                                                 {"OtrRegDia", "DIA"}};
  for (const auto& [clave, nombre] : registros) {
    // Set before every open, so each register opens in new mode.
    OpcionMenu = QStringLiteral("Nuevo");
    // A key that opens nothing counts one failure, and the loop moves on to the next pair.
    QWidget* v = AbrirVentana(clave);
    if (!v) {
      ++fallos;
      continue;
    }
    // The diagnosis register also gets "A" in its code box, before its name.
    if (clave == QLatin1String("OtrRegDia")) {
      if (auto* cod = v->findChild<QLineEdit*>(QStringLiteral("TxtCod"))) Escribir(cod, QStringLiteral("A"));
    }
    // A register without a TxtNom box is captured as it opens.
    if (auto* caja = v->findChild<QLineEdit*>(QStringLiteral("TxtNom"))) Escribir(caja, nombre);
    if (!CapturarVentana(v, destino + QStringLiteral("/registro_") + clave + QStringLiteral(".png"))) ++fallos;
    if (clave == QLatin1String("OtrRegPsr")) {
      // Refused by the look-alike: every field filled, the marks in red.
      for (QComboBox* c : v->findChildren<QComboBox*>()) c->setCurrentIndex(0);
      const QList<QPair<const char*, QString>> textos{{"TxtApe", QStringLiteral("MAMANI")},
                                                      {"TxtApm", QStringLiteral("COPA")},
                                                      {"TxtCel", QStringLiteral("71234")},
                                                      {"TxtCor", QStringLiteral("jm@salud.bo")},
                                                      {"TxtIde", QStringLiteral("4455")}};
      for (const auto& [n, texto] : textos) {
        if (auto* caja = v->findChild<QLineEdit*>(QLatin1String(n))) Escribir(caja, texto);
      }
      // Queued for the box the Aceptar click shows.
      respuestas::Aceptar();
      if (auto* aceptar = v->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) aceptar->click();
      if (!CapturarVentana(v, destino + QStringLiteral("/registro_OtrRegPsr_rechazo.png"))) ++fallos;
    }
    v->close();
    // Opened by key, the register sits in a frame of the main window's
    // work area: the frame goes with it.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
      delete marco;
    else
      delete v;
    // The registry of windows is cleared and the system windows are registered again before the
    // next key opens.
    OlvidarVentanas();
    RegistrarVentanasSistema();
  }
  // Modify mode on record 1, the PsrId and PacId rows inserted above.
  OpcionMenu = QStringLiteral("Modificar");
  IdRegistro = 1;
  for (const QString& clave : {QStringLiteral("OtrRegPsr"), QStringLiteral("OtrRegPac")}) {
    QWidget* v = AbrirVentana(clave);
    if (!v) {
      ++fallos;
      continue;
    }
    if (!CapturarVentana(v, destino + QStringLiteral("/registro_") + clave + QStringLiteral("_modificar.png")))
      ++fallos;
    v->close();
    // Opened by key, the register sits in a frame of the main window's
    // work area: the frame goes with it.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
      delete marco;
    else
      delete v;
    OlvidarVentanas();
    RegistrarVentanasSistema();
  }
  return fallos;
}

// The lists of saved reports as their viewers open them, with a few saved
// reports of the working year (lista_informes_<list>.png).
int CapturarListasInformes(const QString& destino) {
  int fallos = 0;
  // Each statement runs in its own try, so a failing one is printed with its technical detail and
  // counted while the rest still run.
  if (AbrirBaseLocal()) {
    for (const char* sql :
         {"INSERT OR IGNORE INTO TblGestion (GesId, GesNro, GesAct) VALUES (90, 2026, 1)",
          "INSERT INTO TblIMMs (IMMId, IMMNro, IMMMes, GesId) VALUES (9901, 1, 'enero', 90), "
          "(9902, 2, 'febrero', 90), (9903, 3, 'marzo', 90)",
          "INSERT INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES "
          "(9901, 1, 'primer trimestre', '6', '2', 90)",
          "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) VALUES "
          "(901, 3, 'Regularización personal (Debidamente respaldada)', 0, 0, '2026-03-15', '0')",
          "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsFch) VALUES "
          "(901, 1, 0, 0, 'ENERO A DICIEMBRE 2026', '80', 'ANTIBIOTICOS', '2026-01-05')"}) {
      try {
        EjecutarSql(QString::fromUtf8(sql));
      } catch (const ErrorBaseDatos& e) {
        salida << "no escrito: " << e.DetalleTecnico() << "\n";
        ++fallos;
      }
    }
    CerrarConexion();
  }
  // The lists read GestionActual, so it is set to the inserted year's number and restored after
  // the loop.
  const int gestion = GestionActual;
  GestionActual = 2026;
  // Each key pairs with the function that builds its document list. OpcionActual is set to the key
  // before the list is described and shown.
  const QList<std::pair<QString, listas::ListaDocumentos (*)()>> listas{
      {"DudRepImm", listas::ListaImm}, {"DudRepCpt", listas::ListaCpt}, {"DudRepImo", listas::ListaImf},
      {"DudRepCps", listas::ListaCpf}, {"AdmRepSal", listas::ListaAdm}, {"ProRepCon", listas::ListaPgs}};
  for (const auto& [clave, lista] : listas) {
    OpcionActual = clave;
    // The list window lives on the stack for one pass of the loop and is destroyed at its end.
    FrmOtrLis ventana(listas::DescribirDocumentos(lista()));
    ventana.show();
    ventana.VfxLis->setFocus();
    if (!CapturarVentana(&ventana, destino + QStringLiteral("/lista_informes_%1.png").arg(clave))) ++fallos;
  }
  GestionActual = gestion;
  return fallos;
}
}  // namespace

// The working-year window: the closed years with the second row clicked
// (its file there), and the opening prepared (administracion_<clave>.png).
int CapturarGestiones(const QString& destino) {
  int fallos = 0;
  // A database that does not open counts one failure before any window opens.
  if (!AbrirBaseLocal()) return 1;
  const int anio = QDate::currentDate().year();
  // Every year is removed, including rows earlier steps inserted. If today's year is Y, rows 91
  // and 92 are Y − 2 and Y − 1, closed (GesAct 0), with file names and counts. Row 93 is Y, open.
  EjecutarSql(QStringLiteral("DELETE FROM TblGestion"));
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct, GesMee, GesMen, "
                     "GesPac, GesAte) VALUES (91, ?, ?, ?, 0, 120, 14, 3400, 1250)"),
      {anio - 2, QStringLiteral("\\bdTalvo_%1.db").arg(anio - 2), QStringLiteral("%1-01-02").arg(anio - 2)});
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct, GesMee, GesMen, "
                     "GesPac, GesAte) VALUES (92, ?, ?, ?, 0, 131, 15, 3720, 1310)"),
      {anio - 1, QStringLiteral("\\bdTalvo_%1.db").arg(anio - 1), QStringLiteral("%1-01-03").arg(anio - 1)});
  EjecutarSql(QStringLiteral("INSERT OR REPLACE INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) "
                             "VALUES (93, ?, '0', ?, 1)"),
              {anio, QStringLiteral("%1-01-02").arg(anio)});
  // Reloads the working year from the rows just written.
  LeerGestionActual();
  CerrarConexion();
  // A copy of the live file under the name row 92 records, so the clicked closed year has its file
  // in the folder. QFile::copy does not overwrite an existing file.
  QFile::copy(RutaBaseLocal(), plataforma::RutaAplicacion(QStringLiteral("bdTalvo_%1.db").arg(anio - 1)));
  OpcionActual = QStringLiteral("AdmHerGesCer");
  if (auto* v = qobject_cast<FrmAdmHerGes*>(AbrirVentana(OpcionActual))) {
    // Nuevo first, then row 2 is made current and clicked at the centre of its column-1 cell
    // through the viewport, as a mouse does.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    v->VfxGes->SetRow(2);
    QTest::mouseClick(v->VfxGes->viewport(), Qt::LeftButton, {},
                      v->VfxGes->visualRect(v->VfxGes->model()->index(2, 1)).center());
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerGesCer.png"))) ++fallos;
    // Two Cancelar clicks close the window after Nuevo, as in every window step here;
    // processEvents lets the close finish before the next key.
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AdmHerGesAbr");
  if (auto* v = qobject_cast<FrmAdmHerGes*>(AbrirVentana(OpcionActual))) {
    // AbrirGestion is called directly to prepare the opening of a year before the capture.
    v->AbrirGestion();
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerGesAbr.png"))) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  return fallos;
}

// The viewer of saved national reports showing a saved IMM with its
// coloured rows, and a per-source CPT with its values and totals
// (visor_<clave>.png).
int CapturarVisorInformes(const QString& destino) {
  int fallos = 0;
  // A database that does not open, or any failing insert below, returns 1 and skips both windows;
  // on an insert failure the connection is closed first.
  if (!AbrirBaseLocal()) return 1;
  // The TblIMM and TblCPT rows are inserted positionally, so their values follow the tables'
  // column order.
  const QStringList sentencias = {
      "INSERT OR REPLACE INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelSal, SelAct) "
      "VALUES (901, 1, 'M901', 'PARACETAMOL', 'COMPRIMIDO', '500 MG', '0.15', 0, 1),"
      "(902, 1, 'M902', 'AMOXICILINA', 'CAPSULA', '500 MG', '0.8', 50, 1),"
      "(903, 2, 'I903', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ML', '0.5', 0, 1)",
      "INSERT OR REPLACE INTO TblIMMs (IMMId, IMMNro, IMMMes, GesId) VALUES (901, 3, 'marzo', 1)",
      "INSERT OR REPLACE INTO TblIMM VALUES (901, 901, 20, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0),"
      "(901, 902, 30, 10, 0, 100, 0, 0, 95, 4, 0, 0, 0, 0, 0, 0, 0),"
      "(901, 903, 500, 0, 40, 0, 0, 0, 120, 0, 10, 5, 0, 0, 0, 0, 0)",
      "INSERT OR REPLACE INTO TblCPTs (CPTId, CPTNro, CPTTri, CPTMax, CPTMin, GesId) VALUES (901, 1, 'primer trimestre', '4', '2', 1)",
      "INSERT OR REPLACE INTO TblCPT VALUES (901, 901, 0, 0, 0, 20, 15, 10, 15, 0, 0, 0, 0, 0, 0, 0, 0, '0', 60, 0, 0),"
      "(901, 902, 45, 0, 0, 90, 95, 100, 95, 0, 0, 0, 0, 0, 0, 0, 0, '0.5', 380, 0, 0),"
      "(901, 903, 385, 0, 30, 110, 120, 130, 120, 0, 0, 0, 0, 8, 10, 12, 10, '3.2', 480, 0, 40)"};
  try {
    // Deleting every row of report 901 first leaves exactly these three supplies in it, whatever
    // an earlier step or run left.
    EjecutarSql(QStringLiteral("DELETE FROM TblIMM WHERE IMMId = 901"));
    EjecutarSql(QStringLiteral("DELETE FROM TblCPT WHERE CPTId = 901"));
    for (const QString& s : sentencias) EjecutarSql(s);
  } catch (const ErrorBaseDatos& e) {
    salida << "visor: " << e.DetalleTecnico() << "\n";
    CerrarConexion();
    return 1;
  }
  CerrarConexion();
  // Stock levels matching CPTMax '4' and CPTMin '2' of CPT header 901.
  NivelMaximoStock = QStringLiteral("4");
  NivelMinimoStock = QStringLiteral("2");
  OpcionActual = QStringLiteral("DudRepImm");
  AbrirVentana(OpcionActual);
  // The viewer is found through FrmDudRep::Abierta, not through AbrirVentana's return value.
  if (FrmDudRep* visor = FrmDudRep::Abierta()) {
    visor->CargarImm(901, 3, QStringLiteral("marzo"));
    if (!Capturar(destino + QStringLiteral("/visor_DudRepImm.png"))) ++fallos;
    visor->CmdCancelar->click();
    visor->CmdCancelar->click();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("DudRepCpf");
  AbrirVentana(OpcionActual);
  if (FrmDudRep* visor = FrmDudRep::Abierta()) {
    // The window opens under DudRepCpf; the key then switches to DudRepCpo before the load, and
    // the file takes that name.
    OpcionActual = QStringLiteral("DudRepCpo");
    visor->CargarCpf(901, 1, QStringLiteral("primer trimestre"), QStringLiteral("TODAS"), QStringLiteral("4"),
                     QStringLiteral("2"), 0, 0);
    // ChkOpt is clicked after the load, so the capture shows the loaded report with the option
    // toggled.
    visor->ChkOpt->click();
    if (!Capturar(destino + QStringLiteral("/visor_DudRepCpo.png"))) ++fallos;
    visor->CmdCancelar->click();
    visor->CmdCancelar->click();
    Esperar();
  } else {
    ++fallos;
  }
  return fallos;
}

// The stock card of a supply with receipts, an R/R and an adjustment over
// two months (with its totals row), one recorded R/R in its view, and the
// months of stock generated from three saved IMM.
int CapturarInformesSuministro(const QString& destino) {
  int fallos = 0;
  // Nothing is written when the database does not open; the windows still open and show what is
  // there.
  if (AbrirBaseLocal()) try {
      // Movement types 901, 903 and 904, each with its acronym and class number, used by the
      // ledger lines below.
      for (const auto& [id, sgs, clase] : {std::tuple{901, "ENT", 1}, {903, "RRE", 3}, {904, "VEN", 4}})
        InsertarFila(
            "TblMovimientos",
            {{"MvsId", id}, {"MvsTip", QLatin1String(sgs)}, {"MvsSgs", QLatin1String(sgs)}, {"ClaNro", clase}});
      // Supply 90, lot 90, receipt 90, negative adjustment 90, patient 90 and output 90 share one
      // id, so the ledger lines and the windows' loads below all point at the same documents.
      InsertarFila("TblSeleccion", {{"SelId", 90},
                                    {"SelTip", 1},
                                    {"SelCod", "M0090"},
                                    {"SelNom", "AMOXICILINA"},
                                    {"SelFof", "CAPSULA"},
                                    {"SelCon", "500 mg"},
                                    {"SelCos", "0.45"},
                                    {"SelAct", 1}});
      InsertarFila("TblLotes", {{"LotId", 90}, {"LotNro", "AMX-2291"}, {"LotVto", "2027-08-31"}, {"LotCos", "0.45"}});
      InsertarFila("TblEntradas", {{"EntId", 90}, {"EntDoc", "FAC-1203"}});
      InsertarFila("TblNegativos", {{"NegId", 90}, {"NegTip", 1}});
      InsertarFila("TblPacientes", {{"PacId", 90},
                                    {"PacNom", "MARIA"},
                                    {"PacApe", "QUISPE"},
                                    {"PacApm", "FLORES"},
                                    {"PacSex", "F"},
                                    {"PacFch", "1990-05-04"},
                                    {"PacIde", "4455123"},
                                    {"PacAfi", "040590MQF"},
                                    {"PacOtr", "HC-88"},
                                    {"PacDom", "AV. BUENOS AIRES 120"},
                                    {"PacSts", 1}});
      InsertarFila("TblSalidas", {{"SalId", 90},
                                  {"SalNro", 15},
                                  {"SalDoc", "00457"},
                                  {"SalTip", 1},
                                  {"SalRre", 1},
                                  {"FinId", 1},
                                  {"PrgId", 0},
                                  {"PacId", 90},
                                  {"SalAno", 35},
                                  {"SalMes", 10},
                                  {"SalDia", 11},
                                  {"SalFch", "2026-02-15"},
                                  {"SalAte", "2026-02-15"},
                                  {"SalAlt", "2026-02-15"}});
      InsertarFila("TblPrestaciones", {{"PreCod", "C990"}, {"FinId", 1}, {"PrgId", 0}, {"PreNom", "CONSULTA EXTERNA"}});
      InsertarFila("TblPrestacion", {{"PreId", 990}, {"PreCod", "C990"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
      InsertarFila("TblRelSalPre", {{"SalId", 90}, {"PreId", 990}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
      // MovId starts after 900, so the first call writes 901. Each call names its document key
      // column (clave) and quantity column (campo), so one helper writes receipts, outputs and
      // adjustments.
      int mov = 900;
      const auto linea = [&mov](int mvs, const char* clave, int doc, const char* campo, int cantidad, int saldo,
                                const char* fecha) {
        InsertarFila("TblMovimiento", {{"MovId", ++mov},
                                       {"MvsId", mvs},
                                       {"SelId", 90},
                                       {"FinId", 1},
                                       {"PrgId", 0},
                                       {QLatin1String(clave), doc},
                                       {QLatin1String(campo), cantidad},
                                       {"MovSdo", saldo},
                                       {"MovCos", "0.45"},
                                       {"MovVal", "0.45"},
                                       {"LotId", 90},
                                       {"MovRec", cantidad},
                                       {"MovFch", QLatin1String(fecha)}});
      };
      // The balances trace the movements: 500 in; 21 out, leaving 479; then 12 out by the
      // adjustment, leaving 467.
      linea(901, "EntId", 90, "MovEnt", 500, 500, "2026-01-08");
      linea(903, "SalId", 90, "MovSal", 21, 479, "2026-02-15");
      linea(904, "NegId", 90, "MovNeg", 12, 467, "2026-02-20");
      // The year 2026 of the saved reports' screenshots.
      EjecutarSql(QStringLiteral("INSERT OR IGNORE INTO TblGestion (GesId, GesNro) VALUES (90, 2026)"));
      // Monthly reports 91 to 93 with consumption of 20 × month: 20, 40 and 60.
      for (int mes = 1; mes <= 3; ++mes) {
        InsertarFila("TblIMMs", {{"IMMId", 90 + mes}, {"IMMNro", mes}, {"GesId", 90}});
        InsertarFila("TblIMM",
                     {{"IMMId", 90 + mes}, {"SelId", 90}, {"IMMCMS", 20 * mes}, {"IMMCMP", 0}, {"IMMCMV", 0}});
      }
      CerrarConexion();
    } catch (const ErrorBaseDatos& e) {
      salida << "informes de un suministro: " << e.DetalleTecnico() << "\n";
      CerrarConexion();
      return 1;
    }
  // Matches the year row 90 inserted above; CapturarProgramacion later uses that row.
  GestionActual = 2026;
  // Each key's window is told apart by its class; a null window or any other class counts one
  // failure.
  for (const char* clave : {"DudRepKar", "DudRepRre", "DudRepMed"}) {
    OpcionActual = QLatin1String(clave);
    QWidget* w = AbrirVentana(OpcionActual);
    if (auto* kar = qobject_cast<FrmDudRepKar*>(w)) {
      kar->CargarSuministro(90, QStringLiteral("M0090"), QStringLiteral("AMOXICILINA"), QStringLiteral("CAPSULA"),
                            QStringLiteral("500 mg"), QStringLiteral("0.45"));
      // First item of the month list before the capture.
      kar->CboMe1->setCurrentIndex(0);
      if (!Capturar(destino + QStringLiteral("/kardex_valorado.png"))) ++fallos;
      // Its prints: from the grid, then the recorded balances ("Saldo
      // Auditable"), each previewed for real.
      if (!CapturarImpresion(kar->CmdImprimir, destino + QStringLiteral("/kardex_valorado_impresion.png"))) ++fallos;
      // After printing from the grid, ChkAud switches to the recorded balances, and the wait lets
      // them load before the second print.
      kar->ChkAud->click();
      Esperar();
      if (!CapturarImpresion(kar->CmdImprimir, destino + QStringLiteral("/kardex_auditable_impresion.png"))) ++fallos;
      kar->close();
    } else if (auto* rre = qobject_cast<FrmDudRepRre*>(w)) {
      // Loads output 90, number 15, document 00457, as inserted above.
      rre->CargarRecetarioDudRep(90, 15, QStringLiteral("00457"), QStringLiteral("S"), QStringLiteral("."),
                                 QStringLiteral("15/02/2026"), QStringLiteral("15/02/2026"),
                                 QStringLiteral("15/02/2026"), 1, 0, 1, 0);
      if (!Capturar(destino + QStringLiteral("/recetario_vista.png"))) ++fallos;
      rre->close();
    } else if (auto* med = qobject_cast<FrmDudRepMed*>(w)) {
      // Source TODAS and six months, generated over the three monthly reports.
      QTest::mouseClick(med->CmdNuevo, Qt::LeftButton);
      Elegir(med->CboFue, QStringLiteral("TODAS"));
      Elegir(med->CboMes, QStringLiteral("6 meses"));
      QTest::mouseClick(med->CmdGenerar, Qt::LeftButton);
      if (!Capturar(destino + QStringLiteral("/meses_existencia.png"))) ++fallos;
      med->close();
    } else {
      ++fallos;
    }
  }
  return fallos;
}

// The rational-use reports of grouped attentions, attentions performed and
// transactions, each generated for March on a few documents of its own.
int CapturarReportesUso(const QString& destino) {
  int fallos = 0;
  // Rows are written only when the database opens; the three windows open either way.
  if (AbrirBaseLocal()) {
    InsertarFila("TblPrestaciones", {{"PreCod", "L431"},
                                     {"FinId", 1},
                                     {"PrgId", 0},
                                     {"PreNom", "HEMOGRAMA COMPLETO"},
                                     {"PreCos", "15.5"},
                                     {"PreSts", 1}});
    InsertarFila("TblPrestacion", {{"PreId", 4301}, {"PreCod", "L431"}, {"FinId", 1}, {"PrgId", 0}, {"PreAct", 1}});
    InsertarFila("TblDiagnosticos", {{"DiaId", 4301},
                                     {"DiaCod", "J00"},
                                     {"DiaNom", "RINOFARINGITIS AGUDA"},
                                     {"DiaCos", "12"},
                                     {"FinId", 3},
                                     {"PrgId", 0},
                                     {"DiaAct", 1}});
    InsertarFila("TblPacientes", {{"PacId", 4301},
                                  {"PacIde", "5512034"},
                                  {"PacNom", "ROSA"},
                                  {"PacApe", "MAMANI"},
                                  {"PacApm", "CHOQUE"},
                                  {"PacSex", "F"},
                                  {"PacAct", 1}});
    // Twelve outputs, 4301 to 4312, on days 02 to 13 (arg pads 2 + i to two digits). Odd i get
    // source 3 and a diagnosis; even i get source 1 and a service. Totals are 100 + 37i with
    // ".50", so i = 11 gives 507.50.
    for (int i = 0; i < 12; ++i) {
      const int sal = 4301 + i;
      const QString fecha = QStringLiteral("2026-03-%1").arg(2 + i, 2, 10, QLatin1Char('0'));
      InsertarFila("TblSalidas", {{"SalId", sal},
                                  {"SalRre", 1},
                                  {"SalNro", sal},
                                  {"SalTip", 1},
                                  {"FinId", i % 2 ? 3 : 1},
                                  {"PrgId", 0},
                                  {"PacId", 4301},
                                  {"SalAno", 34},
                                  {"SalMes", 2},
                                  {"SalDia", 9},
                                  {"SalTot", QStringLiteral("%1.50").arg(100 + 37 * i)},
                                  {"SalDoc", QStringLiteral("%1").arg(4500 + i)},
                                  {"SalFch", fecha},
                                  {"SalAte", fecha},
                                  {"SalAlt", fecha}});
      if (i % 2)
        InsertarFila("TblRelSalDia",
                     {{"SalId", sal}, {"DiaId", 4301}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}, {"RelCos", "4.2"}});
      else
        InsertarFila("TblRelSalPre",
                     {{"SalId", sal}, {"PreId", 4301}, {"RelNue", 1}, {"RelRep", 1}, {"RelNro", 2}, {"RelCos", "3.8"}});
    }
    CerrarConexion();
  }
  // The period below lies in this year.
  GestionActual = 2026;
  // Both dates cover the whole month the outputs lie in.
  const auto periodo = [](VentanaReporteUso* v) {
    v->DtpIni->setDate(QDate(2026, 3, 1));
    v->DtpFin->setDate(QDate(2026, 3, 31));
  };
  // Same as Elegir: a text the combo lacks clears it.
  const auto elegir = [](QComboBox* combo, const QString& texto) { combo->setCurrentIndex(combo->findText(texto)); };
  OpcionActual = QStringLiteral("UsoRepRaa");
  // Captured before Nuevo, so the file shows the locked look.
  if (auto* raa = qobject_cast<FrmUsoRepRaa*>(AbrirVentana(OpcionActual))) {
    // Locked as it opens: the lists and the two count boxes grey.
    if (!Capturar(destino + QStringLiteral("/uso_raa_bloqueada.png"))) ++fallos;
    QTest::mouseClick(raa->CmdNuevo, Qt::LeftButton);
    elegir(raa->CboFin, QStringLiteral("TODOS"));
    elegir(raa->CboTip, QStringLiteral("TODOS"));
    periodo(raa);
    QTest::mouseClick(raa->CmdGenerar, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/uso_raa.png"))) ++fallos;
    raa->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("UsoRepRar");
  if (auto* rar = qobject_cast<FrmUsoRepRar*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(rar->CmdNuevo, Qt::LeftButton);
    elegir(rar->CboFin, QStringLiteral("TODOS"));
    elegir(rar->CboPsr, QStringLiteral("TODOS"));
    periodo(rar);
    QTest::mouseClick(rar->CmdGenerar, Qt::LeftButton);
    // ChkSum is clicked after the report is generated.
    rar->ChkSum->click();
    if (!Capturar(destino + QStringLiteral("/uso_rar.png"))) ++fallos;
    rar->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("UsoRepTra");
  if (auto* tra = qobject_cast<FrmUsoRepTra*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(tra->CmdNuevo, Qt::LeftButton);
    elegir(tra->CboTip, QStringLiteral("INGRESOS"));
    elegir(tra->CboFin, QStringLiteral("TODOS"));
    elegir(tra->CboDsr, QStringLiteral("TODOS"));
    elegir(tra->CboPsr, QStringLiteral("TODOS"));
    elegir(tra->CboCon, QStringLiteral("R/R-Suministros"));
    periodo(tra);
    QTest::mouseClick(tra->CmdGenerar, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/uso_rt.png"))) ++fallos;
    tra->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  return fallos;
}

// The saved receipt of the supply's sample data (FrmAlmRep, and the movement
// viewer on it) and the expiry report over its lot.
int CapturarDocumentosAlmacen(const QString& destino) {
  int fallos = 0;
  // Uses receipt 90, lot 90 and document FAC-1203 written by CapturarInformesSuministro, which
  // main runs before this step.
  OpcionActual = QStringLiteral("AlmRepEnt");
  if (auto* rep = qobject_cast<FrmAlmRep*>(AbrirVentana(OpcionActual))) {
    rep->CargarEntrada(90, QStringLiteral("FAC-1203"), QStringLiteral("S"), QStringLiteral("SP"),
                       QStringLiteral("DROGUERIA SUR"), QStringLiteral("ANA ROJAS VACA"), QStringLiteral("08/01/2026"),
                       0);
    if (!Capturar(destino + QStringLiteral("/almacen_reporte_entrada.png"))) ++fallos;
    rep->CerrarVentana();
  } else {
    ++fallos;
  }
  // FrmOtrMov is made by its own Abrir, loaded with receipt 90, shown by hand and closed after the
  // capture.
  if (auto* mov = qobject_cast<FrmOtrMov*>(FrmOtrMov::Abrir())) {
    mov->CargarVentana(QStringLiteral("OtrMovEnt"), 90);
    mov->show();
    if (!CapturarVentana(mov, destino + QStringLiteral("/almacen_movimiento.png"))) ++fallos;
    mov->close();
  } else {
    ++fallos;
  }
  // The sample lot in use, so that the report lists it.
  if (AbrirBaseLocal()) {
    // Lot 90 was inserted without LotAct.
    EjecutarSql(QStringLiteral("UPDATE TblLotes SET LotAct = 1 WHERE LotId = 90"));
    CerrarConexion();
  }
  OpcionActual = QStringLiteral("AlmRepVen");
  if (auto* ven = qobject_cast<FrmAlmRepVen*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(ven->CmdNuevo, Qt::LeftButton);
    // Index 1 of the month list.
    ven->CboMe1->setCurrentIndex(1);
    QTest::mouseClick(ven->CmdGenerar, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/almacen_vencimientos.png"))) ++fallos;
    ven->CerrarVentana();
  } else {
    ++fallos;
  }
  return fallos;
}

// The storage and rational-use charts, each with a chart loaded
// (almacen_graficas*.png, uso_graficas.png).
int CapturarGraficasAlmacenUso(const QString& destino) {
  int fallos = 0;
  namespace menus = plataforma::respuestasMenu;
  // With the menu queue on, each Elegir queues the item the next popup takes; Nuevo is the click
  // that pops the menu.
  menus::Activar();
  OpcionActual = QStringLiteral("AlmGra");
  if (auto* gra = qobject_cast<FrmAlmGra*>(AbrirVentana(OpcionActual))) {
    menus::Elegir(QStringLiteral("MnuOpcNr1"));
    QTest::mouseClick(gra->CmdNuevo, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/almacen_graficas.png"))) ++fallos;
    QTest::mouseClick(gra->CmdCancelar, Qt::LeftButton);
    // After Cancelar, MnuOpcNr3 is queued for the lots chart.
    menus::Elegir(QStringLiteral("MnuOpcNr3"));
    QTest::mouseClick(gra->CmdNuevo, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/almacen_graficas_lotes.png"))) ++fallos;
    gra->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("UsoGra");
  if (auto* gra = qobject_cast<FrmUsoGra*>(AbrirVentana(OpcionActual))) {
    menus::Elegir(QStringLiteral("MnuOpcNr1"));
    QTest::mouseClick(gra->CmdNuevo, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/uso_graficas.png"))) ++fallos;
    gra->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  // Turned off at the end, so later steps' popups are not answered by leftover items.
  menus::Desactivar();
  return fallos;
}

// The list of recorded R/R as the R/R view's "&Nuevo" shows it, then with
// its period column chosen (lista_recetarios*.png).
int CapturarListaRecetarios(const QString& destino) {
  int fallos = 0;
  // The R/R list key, shown directly without going through a menu.
  OpcionActual = listas::kRreReportes;
  FrmOtrLis ventana(listas::DescribirDocumentos(listas::ListaRecetarios()));
  ventana.show();
  ventana.VfxLis->setFocus();
  if (!CapturarVentana(&ventana, destino + QStringLiteral("/lista_recetarios.png"))) ++fallos;
  // kColumnaPeriodoRre selects the period column, and the second capture shows the list with it.
  ventana.CboCol->setCurrentIndex(listas::kColumnaPeriodoRre);
  if (!CapturarVentana(&ventana, destino + QStringLiteral("/lista_recetarios_periodo.png"))) ++fallos;
  return fallos;
}

// The rational-use report window: the monthly attentions by patient with
// its totals row, the supplies' detail searched by the period, and the
// prescribers' list with an incomplete one (uso_<clave>.png).
int CapturarUsoRacional(const QString& destino) {
  int fallos = 0;
  if (AbrirBaseLocal()) {
    // Prescriber 950 with department, profession, post and state all 0: the incomplete row of the
    // prescribers' list.
    InsertarFila("TblPrescriptores", {{"PsrId", 950},
                                      {"PsrNom", "ROSA"},
                                      {"PsrApe", "MAMANI"},
                                      {"PsrApm", "CRUZ"},
                                      {"PsrIde", "556677"},
                                      {"DepCod", "0"},
                                      {"PsrCel", "70011223"},
                                      {"PsrCor", "rosa@salud.bo"},
                                      {"PrfId", 0},
                                      {"CarId", 0},
                                      {"PsrSts", 0},
                                      {"PsrAct", 1}});
    // Post 0 is added only when missing, so a run on data that has it does not fail on a
    // duplicate.
    if (ValorSql("SELECT COUNT(*) FROM TblCargos WHERE CarId = 0").toInt() == 0)
      InsertarFila("TblCargos", {{"CarId", 0}, {"CarNom", "OTRO"}});
    InsertarFila("TblPacientes", {{"PacId", 950},
                                  {"PacNom", "MARIA ELENA"},
                                  {"PacApe", "QUISPE"},
                                  {"PacApm", "FLORES"},
                                  {"PacSex", "F"},
                                  {"PacFch", "1990-05-04"},
                                  {"PacIde", "4455123"},
                                  {"DepCod", "0"},
                                  {"PacAfi", "040590MQF"},
                                  {"PacOtr", "HC-88"},
                                  {"PacAct", 1}});
    // Six outputs, months 01 to 06 on day 10, with totals of 12.5 × (k + 1) at two decimals: 12.50
    // up to 75.00.
    for (int k = 0; k < 6; ++k) {
      InsertarFila("TblSalidas", {{"SalId", 950 + k},
                                  {"SalNro", 50 + k},
                                  {"SalDoc", QString::number(700 + k)},
                                  {"SalTip", 1},
                                  {"SalRre", 1},
                                  {"FinId", 1},
                                  {"PrgId", 0},
                                  {"PacId", 950},
                                  {"PsrId", 950},
                                  {"DsrId", 0},
                                  {"SalAno", 35},
                                  {"SalMes", 10},
                                  {"SalDia", 11},
                                  {"SalTot", QString::number(12.5 * (k + 1), 'f', 2)},
                                  {"SalFch", QStringLiteral("2026-%1-10").arg(k + 1, 2, 10, QLatin1Char('0'))},
                                  {"SalAte", QStringLiteral("2026-%1-10").arg(k + 1, 2, 10, QLatin1Char('0'))},
                                  {"SalAlt", QStringLiteral("2026-%1-10").arg(k + 1, 2, 10, QLatin1Char('0'))}});
    }
    CerrarConexion();
  }
  namespace menus = plataforma::respuestasMenu;
  menus::Activar();
  // Each key with the menu item to queue before Nuevo; nullptr for the prescribers' list, which
  // queues none.
  const QList<std::pair<const char*, const char*>> claves{
      {"UsoRepGatPac", "MnuFueFu1"}, {"UsoRepPdiSum", "MnuFueFu4"}, {"UsoRepPsr", nullptr}};
  for (const auto& [clave, fuente] : claves) {
    OpcionActual = QLatin1String(clave);
    auto* v = qobject_cast<FrmUsoRe1*>(AbrirVentana(OpcionActual));
    if (!v) {
      ++fallos;
      continue;
    }
    // In the work area's corner, over whatever an earlier step left open.
    QWidget* marco = v->parentWidget() ? v->parentWidget() : v;
    marco->move(0, 0);
    marco->raise();
    v->activateWindow();
    if (fuente) menus::Elegir(QLatin1String(fuente));
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Only the supplies' detail chooses a column, the period, before the capture.
    if (OpcionActual == QLatin1String("UsoRepPdiSum")) Elegir(v->CboCol, QStringLiteral("Periodo de Atención"));
    if (!Capturar(destino + QStringLiteral("/uso_%1.png").arg(OpcionActual))) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  }
  // Popups that found no queued answer are printed as warnings.
  for (const auto& t : menus::Inesperados()) qWarning("menú inesperado: %s", qPrintable(t));
  menus::Desactivar();
  return fallos;
}

// The stock report window: the initial inventory coloured by expiry with
// its totals row, the valued receipts by month for all sources, the
// outputs of a period and the positive adjustments of all sources.
int CapturarReportesAlmacen(const QString& destino) {
  int fallos = 0;
  // The year of all the stock data here; GestionActual is set to it.
  constexpr int y = 2026;
  if (AbrirBaseLocal()) {
    using apoyo::LibroAlmacen;
    // The helper's types are written before any supply, lot or document.
    LibroAlmacen::Tipos();
    LibroAlmacen::Suministro(201, 1, "M0201", "IBUPROFENO", "TABLETA", "400 mg", 20, "0.35");
    LibroAlmacen::Suministro(202, 1, "M0202", "SALES DE REHIDRATACION ORAL", "SOBRE", "27.9 g", 50, "1.10");
    LibroAlmacen::Suministro(203, 4, "I0203", "GUANTES DE EXAMEN", "PAR", "MEDIANO", 0, "0.60");
    // Lots 201 to 205 expire two years on, later this year, earlier this year and the year before:
    // the spread by which the initial inventory is coloured.
    LibroAlmacen::Lote(201, "IBU-2301", QDate(y + 2, 4, 30), "0.35");
    LibroAlmacen::Lote(202, "IBU-2207", QDate(y, 9, 30), "0.32");
    LibroAlmacen::Lote(203, "SRO-118", QDate(y, 4, 30), "1.10");
    LibroAlmacen::Lote(204, "SRO-097", QDate(y, 1, 31), "1.05");
    LibroAlmacen::Lote(205, "GX-55", QDate(y - 1, 11, 30), "0.60");
    LibroAlmacen libro;
    // In each triple, the first two numbers match a supply and a lot written above and the third
    // is a count. Two initial positive adjustments, two receipts and three outputs follow.
    libro.Positivo(201, "1", 20, QDate(y, 1, 2), 1, 0, {{201, 201, 1200}, {201, 202, 300}, {202, 203, 480}}, 0, 0);
    libro.Positivo(201, "1", 20, QDate(y, 1, 2), 3, 0, {{202, 204, 60}, {203, 205, 150}}, 0, 0);
    libro.Entrada(201, "FAC-2231", QDate(y, 2, 12), 1, 0, {{201, 201, 2000}, {202, 203, 600}});
    libro.Entrada(202, "FAC-2298", QDate(y, 5, 6), 3, 0, {{203, 205, 400}});
    libro.Salida(201, "01021", 30, QDate(y, 3, 3), 1, 0, {{201, 201, 36}});
    libro.Salida(202, "01022", 30, QDate(y, 3, 9), 1, 0, {{202, 203, 12}, {201, 202, 18}});
    libro.Salida(203, "01090", 33, QDate(y, 6, 21), 1, 0, {{203, 205, 20}});
    CerrarConexion();
  }
  GestionActual = y;
  respuestasMenu::Activar();
  // Source letters set by hand.
  FinanciamientoS = "S";
  FinanciamientoP = "P";
  FinanciamientoV = "V";
  // Opens the key, queues the menu item when one is given, generates with Nuevo, captures and
  // cancels twice; a window that does not open counts one failure.
  const auto capturar = [&](const QString& clave, const QString& fuente, const QString& archivo) {
    OpcionActual = clave;
    auto* v = qobject_cast<FrmAlmRe1*>(AbrirVentana(clave));
    if (!v) {
      ++fallos;
      return;
    }
    if (!fuente.isEmpty()) respuestasMenu::Elegir(fuente);
    v->CmdNuevo->click();
    if (!Capturar(destino + archivo)) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    Esperar();
  };
  capturar(QStringLiteral("AlmRepIni"), {}, QStringLiteral("/reporte_inventario_inicial.png"));
  capturar(QStringLiteral("AlmRepGcoEnt"), QStringLiteral("MnuFueFu4"), QStringLiteral("/reporte_costos_mes.png"));
  capturar(QStringLiteral("AlmRepPmoCon"), QStringLiteral("MnuFueFu1"), QStringLiteral("/reporte_periodo.png"));
  capturar(QStringLiteral("AlmRepPmoPos"), QStringLiteral("MnuFueFu4"),
           QStringLiteral("/reporte_periodo_ajustes_positivos.png"));
  return fallos;
}

// The balances recomputed by source, the valued physical inventory with its
// totals row, the sale costs, the availability and useful life, the
// supplier list and the representatives' receipts, on the ledger the stock
// reports' screenshots wrote.
int CapturarFamiliasReporteAlmacen(const QString& destino) {
  int fallos = 0;
  respuestasMenu::Activar();
  // As in CapturarReportesAlmacen, plus a despues call between Nuevo and the capture; an empty
  // function is skipped.
  const auto capturar = [&](const QString& clave, const QString& opcion, const QString& archivo,
                            const std::function<void(FrmAlmRe1*)>& despues) {
    OpcionActual = clave;
    auto* v = qobject_cast<FrmAlmRe1*>(AbrirVentana(clave));
    if (!v) {
      ++fallos;
      return;
    }
    if (!opcion.isEmpty()) respuestasMenu::Elegir(opcion);
    v->CmdNuevo->click();
    if (despues) despues(v);
    if (!Capturar(destino + archivo)) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    Esperar();
  };
  // Reads the ledger CapturarReportesAlmacen wrote; main runs that step just before.
  capturar(QStringLiteral("AlmRepSdo"), {}, QStringLiteral("/reporte_saldos_fuente.png"), [&](FrmAlmRe1* v) {
    Elegir(v->CboCol, QStringLiteral("F. / Reposición"));
    Elegir(v->CboBus, QStringLiteral("S"));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand for the window's search to run.
    emit v->CboBus->activated(v->CboBus->currentIndex());
    // Captured inside the callback, before the grid's own capture; a failure adds to the same
    // count.
    if (!CapturarImpresion(v->CmdImprimir, destino + QStringLiteral("/reporte_saldos_impresion.png"))) ++fallos;
  });
  capturar(QStringLiteral("AlmRepInv"), {}, QStringLiteral("/reporte_inventario_valorizado.png"),
           [](FrmAlmRe1* v) { Elegir(v->CboCol, QStringLiteral("Valorizado")); });
  capturar(QStringLiteral("AlmRepLot"), {}, QStringLiteral("/reporte_lotes.png"), {});
  capturar(QStringLiteral("AlmRepCos"), QStringLiteral("MnuCosVen"), QStringLiteral("/reporte_costo_venta.png"), {});
  capturar(QStringLiteral("AlmRepDis"), {}, QStringLiteral("/reporte_disponibilidad.png"), {});
  capturar(QStringLiteral("AlmRepVid"), {}, QStringLiteral("/reporte_vida_util.png"), {});
  capturar(QStringLiteral("AlmRepPro"), QStringLiteral("MnuProLis"), QStringLiteral("/reporte_proveedores.png"), {});
  capturar(QStringLiteral("AlmRepRep"), QStringLiteral("MnuRepEnt"), QStringLiteral("/reporte_representantes.png"), {});
  return fallos;
}

// The programming of needs: generated from a saved quarter, one supply
// programmed with an observation, and its report after the save (F5).
int CapturarProgramacion(const QString& destino) {
  int fallos = 0;
  if (AbrirBaseLocal()) {
    // Supplies 91 to 93 with their first-month consumption; 93 is of type 2.
    const QList<std::tuple<int, const char*, const char*, int>> suministros{
        {91, "M0091", "PARACETAMOL", 120}, {92, "M0092", "IBUPROFENO", 45}, {93, "I0093", "GASA ESTERIL", 0}};
    // Quarter 91 of year row 90, which CapturarInformesSuministro inserted.
    InsertarFila("TblCPTs", {{"CPTId", 91}, {"CPTNro", 1}, {"CPTTri", "primer trimestre"}, {"GesId", 90}});
    for (const auto& [id, cod, nom, consumo] : suministros) {
      InsertarFila("TblSeleccion", {{"SelId", id},
                                    {"SelTip", id == 93 ? 2 : 1},
                                    {"SelCod", QLatin1String(cod)},
                                    {"SelNom", QLatin1String(nom)},
                                    {"SelFof", "TABLETA"},
                                    {"SelCon", "500 mg"},
                                    {"SelAct", 1}});
      // Months 2 and 3 derive from month 1: 120 gives 60 and 123; 45 gives 22 (integer division)
      // and 48; 0 gives 0 and 3.
      InsertarFila("TblCPT", {{"CPTId", 91},
                              {"SelId", id},
                              {"CPTCS1", consumo},
                              {"CPTCS2", consumo / 2},
                              {"CPTCS3", consumo + 3},
                              {"CPTCP1", 0},
                              {"CPTCP2", 0},
                              {"CPTCP3", 0},
                              {"CPTCV1", 0},
                              {"CPTCV2", 0},
                              {"CPTCV3", 0}});
    }
    CerrarConexion();
  }
  OpcionActual = QStringLiteral("ProCon");
  auto* v = qobject_cast<FrmProCon*>(AbrirVentana(OpcionActual));
  // Without the window nothing is captured; one failure.
  if (!v) return 1;
  QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
  Elegir(v->CboFin, QStringLiteral("S"));
  Elegir(v->CboAno, QStringLiteral("2026"));
  Elegir(v->CboPer, QStringLiteral("enero - diciembre"));
  QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
  Esperar();
  // Row 0 holds titles; the row with code M0091 in column 1 gets an increment and an observation.
  for (int fila = 1; fila < v->VfxCon->Rows(); ++fila) {
    if (v->VfxCon->TextMatrix(fila, 1) != QStringLiteral("M0091")) continue;
    v->VfxCon->SetRow(fila);
    // Column 20 opens the increment combo, and Return commits the choice.
    v->ColocarEditor(20, true);
    Elegir(v->CboInc, QStringLiteral("15 %"));
    QTest::keyClick(v->CboInc, Qt::Key_Return);
    v->VfxCon->SetRow(fila);
    // Column 24 opens the observation box, and Return commits the typed text.
    v->ColocarEditor(24, true);
    QTest::keyClicks(v->TxtObs, QStringLiteral("PEDIDO URGENTE"));
    QTest::keyClick(v->TxtObs, Qt::Key_Return);
  }
  // The increment editor is reopened on row 1 only for the capture, then closed with Escape before
  // the save.
  v->VfxCon->SetRow(1);
  v->ColocarEditor(20, true);
  if (!Capturar(destino + QStringLiteral("/programacion_consumo.png"))) ++fallos;
  QTest::keyClick(v->CboInc, Qt::Key_Escape);
  // One Yes for the save question and one Aceptar for the message after it.
  respuestas::Si();
  respuestas::Aceptar();
  QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
  if (!Capturar(destino + QStringLiteral("/programacion_guardada.png"))) ++fallos;
  // F5 with the keyboard on Nuevo opens the report, which FrmProRep::Abierta finds.
  v->CmdNuevo->setFocus();
  QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
  if (auto* r = FrmProRep::Abierta()) {
    if (!Capturar(destino + QStringLiteral("/programacion_reporte.png"))) ++fallos;
    r->close();
  } else {
    ++fallos;
  }
  v->close();
  Esperar();
  return fallos;
}

// The quotation request: the CPT list generated, one supply opened with its
// figures and a quantity typed, the request saved, and its report (F5).
// Uses the quarter that CapturarProgramacion saved.
int CapturarCotizacion(const QString& destino) {
  int fallos = 0;
  // Reference costs, so that the lines carry a cost.
  if (AbrirBaseLocal()) {
    // Reference costs for M0091 and M0092, so that their lines carry a cost.
    EjecutarSql(
        QStringLiteral("INSERT OR REPLACE INTO TblMedicamentos (MedCod, MedCos) VALUES ('M0091', '2.50'), "
                       "('M0092', '0.85')"));
    CerrarConexion();
  }
  OpcionActual = QStringLiteral("AdqCot");
  auto* v = qobject_cast<FrmAdqCot*>(AbrirVentana(OpcionActual));
  if (!v) return 1;
  QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
  Elegir(v->CboFin, QStringLiteral("S"));
  Elegir(v->CboTip, QStringLiteral("Trimestral"));
  Elegir(v->CboSum, QStringLiteral("Lista (CPT)"));
  QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
  Esperar();
  // M0092 gets 80 and is added. M0091 gets 250 typed but is added only after the capture, so the
  // capture shows a quantity pending in the box.
  for (int fila = 1; fila < v->VfxCot->Rows(); ++fila) {
    if (v->VfxCot->TextMatrix(fila, 1) != QStringLiteral("M0092")) continue;
    v->VfxCot->SetRow(fila);
    v->MostrarDatosSuministro();
    QTest::keyClicks(v->TxtCan, QStringLiteral("80"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
  }
  for (int fila = 1; fila < v->VfxCot->Rows(); ++fila) {
    if (v->VfxCot->TextMatrix(fila, 1) != QStringLiteral("M0091")) continue;
    v->VfxCot->SetRow(fila);
    v->MostrarDatosSuministro();
    QTest::keyClicks(v->TxtCan, QStringLiteral("250"));
  }
  if (!Capturar(destino + QStringLiteral("/cotizacion_cantidad.png"))) ++fallos;
  // Adds M0091's line; then Yes and Aceptar answer the save.
  QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
  respuestas::Si();
  respuestas::Aceptar();
  QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
  if (!Capturar(destino + QStringLiteral("/cotizacion_guardada.png"))) ++fallos;
  v->CmdNuevo->setFocus();
  // F5 with the keyboard on Nuevo opens the request's report, which FrmAdqRep::Abierta finds.
  QTest::keyClick(v->CmdNuevo, Qt::Key_F5);
  if (auto* r = FrmAdqRep::Abierta()) {
    if (!Capturar(destino + QStringLiteral("/cotizacion_reporte.png"))) ++fallos;
    r->close();
  } else {
    ++fallos;
  }
  v->close();
  Esperar();
  return fallos;
}

// The classifications window: a new classification of supplies with two
// rows ticked while it is typed, then saved (administracion_AdmClaSum*.png).
int CapturarClasificaciones(const QString& destino) {
  int fallos = 0;
  OpcionActual = QStringLiteral("AdmClaSum");
  auto* v = qobject_cast<FrmAdmCla*>(AbrirVentana(OpcionActual));
  if (!v) return 1;
  v->CmdNuevo->click();
  for (int fila : {1, 3}) {
    // Rows past the grid's end are skipped.
    if (fila >= v->VfxCla->Rows()) continue;
    v->VfxCla->SetRow(fila);
    // The grid's click handler runs directly on the current row, ticking it.
    v->VfxCla_Click();
  }
  // Name and acronym typed after the ticks, then captured before the save.
  v->TxtNom->setText(QStringLiteral("ANALGESICOS Y ANTIPIRETICOS"));
  v->TxtSgs->setText(QStringLiteral("ANALG"));
  if (!Capturar(destino + QStringLiteral("/administracion_AdmClaSum.png"))) ++fallos;
  respuestas::Si();
  respuestas::Aceptar();
  v->CmdAceptar->click();
  if (!Capturar(destino + QStringLiteral("/administracion_AdmClaSum_guardada.png"))) ++fallos;
  v->CmdCancelar->click();
  QApplication::processEvents();
  return fallos;
}

// The deletion window: the stock documents of the last two months of a
// working year with a row chosen, and the variable-balance distributions
// (administracion_<clave>.png).
int CapturarEliminaciones(const QString& destino) {
  int fallos = 0;
  // Year y of the data; GestionActual is set to it and restored at the end.
  constexpr int y = 2028;
  if (AbrirBaseLocal()) {
    using apoyo::LibroAlmacen;
    LibroAlmacen::Tipos();
    LibroAlmacen::Suministro(801, 1, "M0801", "PARACETAMOL", "TABLETA", "500 mg", 20, "0.15");
    LibroAlmacen::Lote(801, "PA-801", QDate(y + 2, 4, 30), "0.15");
    LibroAlmacen libro;
    // A receipt of 2000, a positive adjustment of 150, an output of 36 and a negative adjustment
    // of 12, all on lot 801.
    libro.Entrada(801, "FAC-3301", QDate(y, 2, 12), 1, 0, {{801, 801, 2000}});
    libro.Positivo(801, "DON-12", 21, QDate(y, 3, 1), 1, 0, {{801, 801, 150}});
    libro.Salida(801, "01021", 30, QDate(y, 3, 3), 1, 0, {{801, 801, 36}});
    libro.Negativo(801, 41, QDate(y, 3, 20), 1, 0, {{801, 801, 12}});
    EjecutarSql(
        QStringLiteral("INSERT OR REPLACE INTO TblBotiquines (BqsId, BqsNom, BqsSgs, BqsAct) "
                       "VALUES (801, 'BOTIQUIN COMUNAL SAN PEDRO', 'BSP', 1)"));
    EjecutarSql(
        QStringLiteral("INSERT OR REPLACE INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm) "
                       "VALUES (801, 'MARIA', 'QUISPE', 'MAMANI')"));
    // Kits 801 and 802 of the same box and representative, each with a movement of 40. MvbId is
    // bot + 90000, and the day is bot − 790: 11 and 12.
    for (int bot : {801, 802}) {
      EjecutarSql(QStringLiteral("INSERT OR REPLACE INTO TblBotiquin (BotId, BqsId, RepId) VALUES (?, 801, 801)"),
                  {bot});
      EjecutarSql(QStringLiteral("INSERT OR REPLACE INTO TblMovimientoBot (MvbId, MvsId, SelId, FinId, PrgId, BqsId, "
                                 "BotId, MvbBot, LotId, MvbFch) VALUES (?, 10, 801, 1, 0, 801, ?, 40, 801, ?)"),
                  {bot + 90000, bot, QStringLiteral("%1-03-%2").arg(y).arg(bot - 790)});
    }
    CerrarConexion();
  }
  const int gestion = GestionActual;
  GestionActual = y;
  OpcionActual = QStringLiteral("AdmEliMov");
  if (auto* v = qobject_cast<FrmAdmEli*>(AbrirVentana(OpcionActual))) {
    v->CargarMovimiento();
    // A click at the centre of row 2, column 5, through the viewport, as a mouse does.
    QTest::mouseClick(v->VfxEli->viewport(), Qt::LeftButton, {},
                      v->VfxEli->visualRect(v->VfxEli->model()->index(2, 5)).center());
    if (!Capturar(destino + QStringLiteral("/administracion_AdmEliMov.png"))) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AdmEliDsv");
  if (auto* v = qobject_cast<FrmAdmEli*>(AbrirVentana(OpcionActual))) {
    v->CmdNuevo->click();
    if (!Capturar(destino + QStringLiteral("/administracion_AdmEliDsv.png"))) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  GestionActual = gestion;
  return fallos;
}

// The administration reports: a balance control with its summary, the
// programmes list, the administrative summary and the usage indicators.
int CapturarReportesAdministracion(const QString& destino) {
  int fallos = 0;
  if (!AbrirBaseLocal()) return 1;
  // Supplies 9100 to 9104: the first three of type 1, the other two of type 5.
  const QStringList nombres{"AMOXICILINA", "PARACETAMOL", "IBUPROFENO", "GASA ESTERIL", "ALCOHOL ETILICO"};
  for (int i = 0; i < nombres.size(); ++i) {
    EjecutarSql(QStringLiteral("INSERT OR REPLACE INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, "
                               "SelAct) VALUES (?, ?, ?, ?, 'TABLETA', '500 MG', 1)"),
                {9100 + i, i < 3 ? 1 : 5, QStringLiteral("C%1").arg(9100 + i), nombres[i]});
    // Balance control 91: system count 10 × (i + 1); physical count off by +2, −3 or 0 as i % 3 is
    // 0, 1 or 2. So i = 1 gives 20 against 17.
    EjecutarSql(QStringLiteral("INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES (91, ?, ?, ?, ?)"),
                {9100 + i, 10 * (i + 1),
                 10 * (i + 1) + (i % 3 == 0   ? 2
                                 : i % 3 == 1 ? -3
                                              : 0),
                 QStringLiteral("2.50")});
  }
  // Programme 91 active and 92 inactive for the programmes list.
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) "
                     "VALUES (91, 'PROGRAMA DE SALUD RENAL', 'RENAL', 1, 1), (92, 'CHAGAS', 'CHA', 1, 0)"));
  CerrarConexion();
  OpcionActual = QStringLiteral("AdmRepSal");
  AbrirVentana(OpcionActual);
  // Found through Abierta after the key opens.
  if (auto* v = FrmAdmRe1::Abierta()) {
    // Loads control 91 with its texts, date and last argument 3.
    v->CargarControlSaldos(91, QStringLiteral("Regularización personal (Debidamente respaldada)"),
                           QStringLiteral("ANA ROJAS VACA"), QStringLiteral("LUIS PAZ SOTO"),
                           QStringLiteral("Conteo de fin de mes"), QStringLiteral("30/09/2025"), 3);
    if (!Capturar(destino + QStringLiteral("/administracion_control_saldos.png"))) ++fallos;
    v->CerrarVentana();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AdmRepPrg");
  if (auto* v = qobject_cast<FrmAdmRep*>(AbrirVentana(OpcionActual))) {
    v->CmdNuevo->click();
    if (!Capturar(destino + QStringLiteral("/administracion_programas.png"))) ++fallos;
    v->CerrarVentana();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AdmRepAdm");
  if (auto* v = qobject_cast<FrmAdmRepAdm*>(AbrirVentana(OpcionActual))) {
    // Two Aceptar, queued for boxes the generation shows.
    respuestas::Aceptar();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    if (!Capturar(destino + QStringLiteral("/administracion_administrativos.png"))) ++fallos;
    v->CerrarVentana();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AdmInd");
  if (auto* v = qobject_cast<FrmAdmInd*>(AbrirVentana(OpcionActual))) {
    v->CmdNuevo->click();
    if (!Capturar(destino + QStringLiteral("/administracion_indicadores.png"))) ++fallos;
    v->CerrarVentana();
  } else {
    ++fallos;
  }
  Esperar();
  return fallos;
}

// The modification window: a facility programme chosen in the menu over
// "&Nuevo", its name open in the text editor; then its state saved (the
// saved look).
int CapturarModificacion(const QString& destino) {
  int fallos = 0;
  if (!AbrirBaseLocal()) return 1;
  // Programme 900077 gives the modification list a row to work on.
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) "
                     "VALUES (900077, 'SALUD ESCOLAR INTEGRAL', 'SEI', 1, 1)"));
  CerrarConexion();
  plataforma::respuestasMenu::Activar();
  OpcionActual = QStringLiteral("AdmModPrg");
  if (auto* v = qobject_cast<FrmAdmMod*>(AbrirVentana(OpcionActual))) {
    // Queued before Nuevo, whose popup takes it.
    plataforma::respuestasMenu::Elegir(QStringLiteral("MnuPrgP01"));
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Row 1's name is open in the editor for the capture and closed after. Row 3's state is then
    // set to ACTIVO and added before the save.
    v->VfxMod->SetRow(1);
    v->AbrirEdicionFila();
    if (!Capturar(destino + QStringLiteral("/administracion_AdmModPrg.png"))) ++fallos;
    v->CerrarEdicionFila();
    v->VfxMod->SetRow(3);
    v->AbrirEdicionFila();
    v->CboReg->setCurrentIndex(v->CboReg->findText(QStringLiteral("ACTIVO")));
    v->Agregar();
    // Yes and Aceptar for the save.
    respuestas::Si();
    respuestas::Aceptar();
    v->Aceptar();
    if (!Capturar(destino + QStringLiteral("/administracion_AdmModPrg_guardado.png"))) ++fallos;
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  plataforma::respuestasMenu::Desactivar();
  return fallos;
}

// The own account: its rows loaded, a new password being typed (shown as
// "?"), then a favourite row open on the window list.
int CapturarCuentaPropia(const QString& destino) {
  int fallos = 0;
  if (!AbrirBaseLocal()) return 1;
  // INSERT OR IGNORE keeps a department, profession or post already there.
  EjecutarSql(
      QStringLiteral("INSERT OR IGNORE INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('LP', 'LA PAZ', 'LPZ')"));
  EjecutarSql(QStringLiteral(
      "INSERT OR IGNORE INTO TblProfesiones (PrfId, PrfNom) VALUES (900047, 'BIOQUIMICO FARMACEUTICO')"));
  EjecutarSql(
      QStringLiteral("INSERT OR IGNORE INTO TblCargos (CarId, CarNom) VALUES (900047, 'RESPONSABLE DE FARMACIA')"));
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, "
                     "DsrCel, DsrCor, PrfId, CarId, DsrSts, DsrAct) VALUES (900047, 'ANA MARIA', 'ROJAS', "
                     "'PEÑA', '4455667', 'LP', '71234567', 'ana.rojas@salud.bo', 900047, 900047, 1, 1)"));
  // The account's password is stored in the form CifrarContrasena gives; favourite windows are in
  // UsuVe1, UsuVe2 and UsuVe6.
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuBus, UsuRel, DsrId, UsuVe1, "
                     "UsuVe2, UsuVe6, UsuVto, UsuDis, UsuSdo, UsuCos, UsuAct) VALUES (900047, 'AROJAS', ?, 1, 0, "
                     "900047, 'AlmRepSdo', 'SelPrePre', 'UsoGra', 1, 1, 0, 1, 1)"),
      {plataforma::CifrarContrasena(QStringLiteral("CLAVE1"))});
  CerrarConexion();
  // The own-account window reads UsuarioActual, so it is switched to 900047 and restored at the
  // end.
  const long long usuarioAntes = UsuarioActual;
  UsuarioActual = 900047;
  OpcionActual = QStringLiteral("AdmModUsu");
  if (auto* v = qobject_cast<FrmAdmMod*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Row 12 takes the new password typed key by key. Row 16's combo is opened as a popup for the
    // second capture, then hidden and its editor closed.
    v->VfxMod->SetRow(12);
    v->AbrirEdicionFila();
    QTest::keyClicks(v->TxtReg, QStringLiteral("nueva1"));
    if (!Capturar(destino + QStringLiteral("/administracion_AdmModUsu.png"))) ++fallos;
    v->Agregar();
    v->VfxMod->SetRow(16);
    v->AbrirEdicionFila();
    v->CboReg->showPopup();
    if (!Capturar(destino + QStringLiteral("/administracion_AdmModUsu_favorita.png"))) ++fallos;
    v->CboReg->hidePopup();
    v->CerrarEdicionFila();
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  UsuarioActual = usuarioAntes;
  return fallos;
}

// The configuration window in editing with one age range, and the balance
// control with a few counts typed.
int CapturarConfiguracionSaldos(const QString& destino) {
  int fallos = 0;
  if (!AbrirBaseLocal()) return 1;
  // All coverage rows are removed, then one is written for source 1 with CobNro 2 and the ranges
  // 0–5 and 60–120.
  EjecutarSql(QStringLiteral("DELETE FROM TblCobertura"));
  EjecutarSql(
      QStringLiteral("INSERT INTO TblCobertura (FinId, PrgId, CobNro, Cobd1, Coba1, Cobd2, Coba2, Cobd3, Coba3) "
                     "VALUES (1, 0, 2, 0, 5, 60, 120, 0, 0)"));
  CerrarConexion();
  OpcionActual = QStringLiteral("AdmHerCon");
  if (auto* v = qobject_cast<FrmAdmHerCon*>(AbrirVentana(OpcionActual))) {
    // Configurations loaded, then a supply loaded at 0.50 into the editing look.
    v->CargarConfiguraciones();
    v->CargarSuministroOriginal(1, QStringLiteral("M0001"), QStringLiteral("PARACETAMOL, TABLETA, 500 mg"),
                                QStringLiteral("0.50"));
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerCon.png"))) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AdmHerSal");
  if (auto* v = qobject_cast<FrmAdmHerSal*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // setCurrentIndex(2) alone sends no activated signal, so it is emitted by hand.
    v->CboTip->setCurrentIndex(2);
    emit v->CboTip->activated(2);
    // At most rows 1 to 3, fewer if the grid is shorter: row 2 gets a count of 1, the others 500,
    // each committed with Return.
    for (int fila = 1; fila < v->VfxSal->Rows() && fila <= 3; ++fila) {
      v->VfxSal->SetRow(fila);
      v->EditarSaldoFisico();
      v->TxtRes->setText(QString::number(fila == 2 ? 1 : 500));
      QTest::keyClick(v->TxtRes, Qt::Key_Return);
    }
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerSal.png"))) ++fallos;
    v->close();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  return fallos;
}

// The correction of a recorded R/R, loaded with two services and two
// dispensed lines.
int CapturarModificacionRecetario(const QString& destino) {
  constexpr int y = 2028;
  // Without the database nothing is written or opened; one failure.
  if (!AbrirBaseLocal()) return 1;
  using apoyo::LibroAlmacen;
  LibroAlmacen::Tipos();
  LibroAlmacen::Suministro(811, 1, "M0811", "AMOXICILINA", "CAPSULA", "500 mg", 0, "0.80");
  LibroAlmacen::Suministro(812, 1, "M0812", "PARACETAMOL", "TABLETA", "500 mg", 0, "0.15");
  LibroAlmacen::Lote(811, "AM-811", QDate(y + 2, 4, 30), "0.80");
  LibroAlmacen::Lote(812, "PA-812", QDate(y + 1, 8, 31), "0.15");
  LibroAlmacen libro;
  // A receipt of 500 units of lot 811 and 900 of lot 812, so the output below has stock to take.
  libro.Entrada(811, "FAC-811", QDate(y, 5, 2), 1, 0, {{811, 811, 500}, {812, 812, 900}});
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacSex, PacFch, "
                     "PacSts, PacAct) VALUES (811, 'JUANA', 'CONDORI', 'MAMANI', 'F', '1986-07-21', 1, 1)"));
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblPrescriptores (PsrId, PsrNom, PsrApe, PsrApm, PsrSts, PsrAct) "
                     "VALUES (811, 'CARLOS', 'QUIROGA', 'VELASCO', 0, 1)"));
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts, DsrAct) "
                     "VALUES (811, 'ROSA', 'MAMANI', 'QUISPE', 1, 1)"));
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblObservaciones (ObsId, ObsTxt) VALUES (811, 'CONTROL EN 7 DIAS')"));
  int pre = 811;
  // Services C811 and C812: the first is marked new (RelNue 1, RelRep 0), the second repeated.
  for (const char* nombre : {"CONSULTA EXTERNA DE MEDICINA GENERAL", "CURACION SIMPLE"}) {
    EjecutarSql(QStringLiteral("INSERT OR REPLACE INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreSts, PreSbs) "
                               "VALUES (?, 1, 0, ?, 1, 0)"),
                {QStringLiteral("C%1").arg(pre), QString::fromUtf8(nombre)});
    EjecutarSql(QStringLiteral("INSERT OR REPLACE INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) "
                               "VALUES (?, ?, ?, 1, 0, 1)"),
                {pre, QStringLiteral("C%1").arg(pre), QString::fromUtf8(nombre)});
    EjecutarSql(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) "
                               "VALUES (811, ?, ?, ?, 1, '0')"),
                {pre, pre == 811 ? 1 : 0, pre == 811 ? 0 : 1});
    ++pre;
  }
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, PacId, "
                     "DsrId, PsrId, SalAno, SalMes, SalDia, SalDoc, ObsId, SalFch, SalAte, SalAlt) VALUES "
                     "(811, 1, 811, 1, 1, 0, 811, 811, 811, 41, 9, 21, '004512', 811, ?, ?, ?)"),
      {QStringLiteral("%1-05-12").arg(y), QStringLiteral("%1-05-12").arg(y), QStringLiteral("%1-05-12").arg(y)});
  // Output 004512 takes 21 and 12 out of the lots received above.
  libro.Salida(811, "004512", 30, QDate(y, 5, 12), 1, 0, {{811, 811, 21}, {812, 812, 12}});
  CerrarConexion();
  int fallos = 0;
  OpcionActual = QStringLiteral("AdmModRre");
  if (auto* v = qobject_cast<FrmAdmModRre*>(AbrirVentana(OpcionActual))) {
    // Loads R/R 811 with the document and dates written above.
    v->CargarRecetarioAdmMod(811, QStringLiteral("811"), QStringLiteral("004512"), QStringLiteral("SP"),
                             QStringLiteral("12/05/%1").arg(y), QStringLiteral("12/05/%1").arg(y),
                             QStringLiteral("12/05/%1").arg(y), 1, 0, 1);
    if (!Capturar(destino + QStringLiteral("/administracion_AdmModRre.png"))) ++fallos;
    v->VentanaBloqueada = true;
    v->close();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  return fallos;
}

int CapturarMovimientoPrograma(const QString& destino) {
  int fallos = 0;
  if (!AbrirBaseLocal()) return 1;
  // Programmes 93 and 94 become origin and destination in the configuration window.
  EjecutarSql(
      QStringLiteral("INSERT OR REPLACE INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) "
                     "VALUES (93, 'PROGRAMA AMPLIADO DE INMUNIZACION', 'PAI', 1, 1), "
                     "(94, 'SALUD SEXUAL Y REPRODUCTIVA', 'SSR', 1, 1)"));
  CerrarConexion();
  OpcionActual = QStringLiteral("AdmHerCon");
  if (auto* v = qobject_cast<FrmAdmHerCon*>(AbrirVentana(OpcionActual))) {
    v->CargarConfiguraciones();
    // Origin and destination chosen, "Mover" at hand.
    for (auto [combo, id] : {std::pair{v->CboPro, 93}, std::pair{v->CboPrd, 94}}) {
      // findData gives −1 when no item carries the id, which leaves the combo empty. activated is
      // emitted by hand, as setCurrentIndex does not send it.
      const int i = combo->findData(id);
      combo->setCurrentIndex(i);
      emit combo->activated(i);
    }
    // The keyboard on Mover for the capture.
    v->CmdMover->setFocus();
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerCon_mover.png"))) ++fallos;
    v->CmdCancelar->click();
    v->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  return fallos;
}

// The messages of a restore the program was closed in the middle of and of a
// damaged prescription store, as real boxes over the main window: long texts
// with blank lines and a folder's path.
int CapturarAvisosDeDatos(const QString& destino) {
  int fallos = 0;
  // Shows the text as a real warning box and captures while the box is up; a failed capture counts
  // one failure.
  const auto mostrar = [&](const QString& texto, const QString& archivo) {
    apoyo::ConCuadrosReales([&] { MostrarAdvertencia(texto); },
                            [&](QMessageBox*) {
                              if (!Capturar(destino + archivo)) ++fallos;
                            });
  };
  // A restore cut after its swap: the previous file, with other contents
  // than the live one, is still beside it.
  const int antes = int(respuestas::Mostrados().size());
  // Copies the live file to the previous file's path and adds a table to the copy, so the two
  // files differ. Returns false if the copy (which does not overwrite) or SQLite fails;
  // sqlite3_close on a null handle does nothing.
  const auto otraAnterior = [] {
    if (!QFile::copy(RutaBaseLocal(), RutaBaseAnterior())) return false;
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(RutaBaseAnterior()).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, "CREATE TABLE OtraInformacion (x)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
  };
  if (otraAnterior()) {
    // The message it records goes into the answer queue; its text is shown again below as a real
    // box.
    AtenderRestauracionInterrumpida();
    // No new message counts one failure.
    if (respuestas::Mostrados().size() > antes) {
      mostrar(respuestas::Mostrados().at(antes).texto, QStringLiteral("/aviso_restauracion_interrumpida.png"));
    } else {
      ++fallos;
    }
  } else {
    ++fallos;
  }
  const QString almacen = plataforma::RutaAplicacion(QStringLiteral("bdPrescripcion.db"));
  QFile archivo(almacen);
  // An empty file is made when the store is missing, so TextoAlmacenDanado has a file to judge.
  if (!archivo.exists() && archivo.open(QIODevice::WriteOnly)) archivo.close();
  const QString texto = TextoAlmacenDanado(almacen);
  // An empty text means no message for that file and counts as a failure.
  if (texto.isEmpty()) {
    ++fallos;
  } else {
    mostrar(texto, QStringLiteral("/aviso_prescripciones_danadas.png"));
  }
  // The same restore message naming a folder as deep as a user's own
  // application folder: the path stays on one line
  // (aviso_carpeta_larga.png).
  if (respuestas::Mostrados().size() > antes) {
    // The first restore message again, with the application folder replaced by a long path.
    mostrar(QString(respuestas::Mostrados().at(antes).texto)
                .replace(QDir::toNativeSeparators(plataforma::CarpetaAplicacion()),
                         QStringLiteral("/home/farmacia.central/.local/share/talvo")),
            QStringLiteral("/aviso_carpeta_larga.png"));
  }
  // A closed year's backup refused for its texts' encoding, as the recovery
  // shows it (aviso_codificacion.png).
  mostrar(QStringLiteral("El archivo no es valido o esta dañado.\r(Respaldo 2014.tlv).\r\rEl archivo Respaldo "
                         "2014.tlv guarda sus textos en UTF-16le, y el Sistema TALVO solo actualiza archivos de "
                         "versiones anteriores que los guardan en UTF-8."),
          QStringLiteral("/aviso_codificacion.png"));
  // The application folder moved while the program ran, a live database
  // with a second name and one that is a symbolic link refused at the start,
  // each with the way out, and a refused restore whose previous data could
  // not be put back at the start (aviso_carpeta_movida, aviso_base_enlazada,
  // aviso_base_enlace_simbolico, aviso_reposicion_fallida.png).
  const QString carpeta = QStringLiteral("/home/farmacia.central/.local/share/talvo");
  // These texts are shown as written, with the long path filled into each; no program state is
  // read.
  mostrar(QStringLiteral("La carpeta de datos del Sistema TALVO (%1) se movió o se reemplazó mientras el sistema "
                         "estaba abierto. El Sistema TALVO se cerrará sin guardar nada en esa carpeta; vuelva a "
                         "abrirlo con la carpeta de datos en su lugar.")
              .arg(carpeta),
          QStringLiteral("/aviso_carpeta_movida.png"));
  mostrar(QStringLiteral("No se pudo abrir la base de datos del Sistema TALVO.\r\rEl archivo %1/bdTalvoDis.db tiene "
                         "también otro nombre (un enlace duro), con el que otro programa podría estar usándolo desde "
                         "otra carpeta de datos: dos programas que escriben en un mismo archivo lo dañan. No se "
                         "modificó nada.\r\rPara que esta carpeta tenga su propio archivo, cierre el Sistema TALVO, "
                         "haga una copia de bdTalvoDis.db en la carpeta %1 (por ejemplo con Copiar y Pegar), borre "
                         "bdTalvoDis.db (el otro nombre conserva el archivo) y dele a la copia el nombre "
                         "bdTalvoDis.db.")
              .arg(carpeta),
          QStringLiteral("/aviso_base_enlazada.png"));
  mostrar(QStringLiteral("No se pudo abrir la base de datos del Sistema TALVO.\r\rEl archivo %1/bdTalvoDis.db es un "
                         "enlace simbólico al archivo /home/farmacia.central/respaldos/talvo-2024/bdTalvoDis.db, que "
                         "otro programa podría estar usando con otra carpeta de datos: dos programas que escriben en "
                         "un mismo archivo lo dañan. No se modificó nada.\r\rPara que esta carpeta tenga su propio "
                         "archivo, cierre el Sistema TALVO, borre el enlace bdTalvoDis.db (el archivo "
                         "/home/farmacia.central/respaldos/talvo-2024/bdTalvoDis.db no se borra) y copie ese archivo "
                         "en la carpeta %1 con el nombre bdTalvoDis.db.")
              .arg(carpeta),
          QStringLiteral("/aviso_base_enlace_simbolico.png"));
  mostrar(QStringLiteral("La información de un Back Up que se abrió no se pudo usar, y la información que el Sistema "
                         "TALVO tenía antes no se pudo volver a poner en uso: falló el reemplazo del archivo.\r\r"
                         "No hay espacio libre en el disco.\r\rLa información que no se pudo usar está en el archivo "
                         "bdTalvoDis.db y la anterior en el archivo .bdTalvoDis.db.anterior, los dos en la carpeta "
                         "%1; el Sistema TALVO volverá a intentar ponerla en uso la próxima vez que se abra.\r\r"
                         "El Sistema TALVO se cerrará.")
              .arg(carpeta),
          QStringLiteral("/aviso_reposicion_fallida.png"));
  // A start whose live file, put there by hand after a refused restore,
  // reads back and stays (aviso_respaldo_en_uso.png), and a central
  // connection of the account the settings held before, which the present
  // one may not end (aviso_conexion_otra_cuenta.png).
  mostrar(QStringLiteral("La información de un Back Up que se abrió no se pudo usar, pero el archivo bdTalvoDis.db que "
                         "está ahora en la carpeta %1 se comprobó y quedó en uso. La información que el Sistema TALVO "
                         "tenía antes de abrir ese Back Up se guardó aparte como "
                         "bdTalvoDis.anterior-20261216-101500-123.db en la misma carpeta.")
              .arg(carpeta),
          QStringLiteral("/aviso_respaldo_en_uso.png"));
  mostrar(QStringLiteral("Una conexión que el Sistema TALVO dejó abierta en el Servidor Central con la cuenta de "
                         "usuario configurada antes no se puede cerrar con la cuenta configurada ahora; para no "
                         "registrar la misma información dos veces, no se enviará nada mientras esa conexión siga "
                         "abierta.\r\rEl servidor la cerrará por sí solo cuando lleve 8 horas sin actividad. Antes, "
                         "puede cerrarla el administrador del Servidor Central; también se cierra al enviar una vez "
                         "con la cuenta anterior configurada de nuevo."),
          QStringLiteral("/aviso_conexion_otra_cuenta.png"));
  return fallos;
}

// The windows whose locked grid comes first in their tab order, as the menu
// opens them: the keyboard and its yellow mark on the first control the
// user can act with (foco_<clave>.png); in the transfer window, Enter from
// the X server's keyboard on its locked grid takes no line
// (foco_UsoPreTra_enter.png).
int CapturarFocoAlAbrir(const QString& destino) {
  int fallos = 0;
  // The keys whose locked grid comes first in the tab order.
  for (const char* clave : {"AdmRegAdm", "AdmRepAdm", "AdmEliMov", "AdmEliDsv", "AdmEliDsf", "AdmInd", "AdmHerGesAbr",
                            "AdmHerGesCer", "UsoPreTra", "AdmModPreTra"}) {
    OpcionActual = QLatin1String(clave);
    // The QPointer nulls when a Cancelar click destroys the window, which ends the two-click loop
    // early.
    QPointer<QWidget> v = AbrirVentana(OpcionActual);
    if (!v) {
      ++fallos;
      continue;
    }
    Esperar();
    // The focused control's object name is printed, or "ninguno" when nothing has focus.
    const QWidget* foco = QApplication::focusWidget();
    salida << "teclado al abrir " << clave << ": " << (foco ? foco->objectName() : QStringLiteral("ninguno")) << "\n";
    if (!Capturar(destino + QStringLiteral("/foco_%1.png").arg(QLatin1String(clave)))) ++fallos;
    // Only the UsoPreTra key, not AdmModPreTra, gets the Enter test.
    if (auto* tra = qobject_cast<FrmUsoPreTra*>(v.data()); tra && OpcionActual == QLatin1String("UsoPreTra")) {
      tra->VfxTra->setFocus();
      Esperar();
      // QProcess::execute returns 0 only when xdotool ran and succeeded; it returns −2 when the
      // program cannot start. Without it, the Enter step and its capture are skipped.
      if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}) == 0) {
        Esperar();
        // An enabled TxtUni means the Enter took a line.
        salida << "Enter en la grilla bloqueada: " << (tra->TxtUni->isEnabled() ? "toma una línea" : "sin efecto")
               << "\n";
        if (!Capturar(destino + QStringLiteral("/foco_UsoPreTra_enter.png"))) ++fallos;
      }
    }
    // At most two Cancelar clicks, stopping once the window is gone.
    for (int i = 0; i < 2 && v; ++i) {
      if (auto* cancelar = v->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) cancelar->click();
      QApplication::processEvents();
    }
  }
  return fallos;
}

// The programming window as it opens, locked: one Tab from the X server's
// keyboard brings the keyboard to its grid (grilla_bloqueada_ProCon.png),
// where Enter, I, O and Delete open no editor and ask nothing
// (grilla_bloqueada_ProCon_teclas.png).
int CapturarGrillaBloqueada(const QString& destino) {
  OpcionActual = QStringLiteral("ProCon");
  // The locked window as the key opens it; without it, one failure.
  QPointer<FrmProCon> v = qobject_cast<FrmProCon*>(AbrirVentana(OpcionActual));
  if (!v) return 1;
  Esperar();
  const auto tecla = [](const char* nombre) {
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(nombre)}) == 0;
  };
  // Without xdotool the window is closed and the step counts one failure.
  if (!tecla("Tab")) {
    salida << "sin xdotool: no se tomó la grilla bloqueada\n";
    v->close();
    return 1;
  }
  Esperar();
  int fallos = 0;
  const QWidget* foco = QApplication::focusWidget();
  salida << "Tab en Consumo Histórico bloqueado: " << (foco ? foco->objectName() : QStringLiteral("ninguno")) << "\n";
  if (!Capturar(destino + QStringLiteral("/grilla_bloqueada_ProCon.png"))) ++fallos;
  // Boxes counted before the keys, to tell whether any key asked something.
  const qsizetype cuadros = respuestas::Mostrados().size();
  for (const char* nombre : {"Return", "i", "o", "Delete"}) {
    tecla(nombre);
    Esperar(150);
  }
  // A visible editor or any new box means the locked grid reacted to a key.
  const bool tomo = v->CboInc->isVisible() || v->TxtObs->isVisible() || respuestas::Mostrados().size() > cuadros;
  salida << "Enter, I, O y Suprimir en la grilla bloqueada: " << (tomo ? "toman la línea" : "sin efecto") << "\n";
  if (!Capturar(destino + QStringLiteral("/grilla_bloqueada_ProCon_teclas.png"))) ++fallos;
  v->close();
  Esperar();
  return fallos;
}

// The box of a folder already in use, naming a user's folder, as a person
// copies the folder from it: the whole text selected with the mouse and
// Ctrl+C from the X server's keyboard (aviso_carpeta_abierta.png); the
// clipboard then holds the real path.
int CapturarCopiaDeRuta(const QString& destino) {
  int fallos = 0;
  const QString ruta = QStringLiteral("/home/farmacia.central/.local/share/talvo");
  const QString texto = QStringLiteral("El Sistema TALVO ya está abierto con esta misma carpeta de datos (%1). Use la "
                                       "ventana que ya está abierta, o ciérrela antes de volver a abrir el Sistema "
                                       "TALVO.")
                            .arg(ruta);
  const auto xdotool = [](const QStringList& argumentos) {
    return QProcess::execute(QStringLiteral("xdotool"), argumentos) == 0;
  };
  apoyo::ConCuadrosReales([&] { MostrarAdvertencia(texto); },
                          [&](QMessageBox* caja) {
                            // qt_msgbox_label is the object name of the QMessageBox text label;
                            // without it the step counts a failure.
                            auto* etiqueta = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                            if (!etiqueta) {
                              ++fallos;
                              return;
                            }
                            // From one pixel in at the top-left to one pixel short of the
                            // bottom-right corner, in screen coordinates, so the drag covers the
                            // whole text.
                            const QPoint desde = etiqueta->mapToGlobal(QPoint(1, 2));
                            const QPoint hasta = etiqueta->mapToGlobal(etiqueta->rect().bottomRight() - QPoint(1, 2));
                            const bool arrastre =
                                xdotool({"mousemove", QString::number(desde.x()), QString::number(desde.y()),
                                         "mousedown", "1", "mousemove", QString::number(hasta.x()),
                                         QString::number(hasta.y()), "mouseup", "1"});
                            Esperar();
                            if (!Capturar(destino + QStringLiteral("/aviso_carpeta_abierta.png"))) ++fallos;
                            // Ctrl+C only after a drag xdotool carried out; otherwise the
                            // clipboard is not read.
                            if (arrastre && xdotool({"key", "ctrl+c"})) {
                              Esperar();
                              const QString copiado = QApplication::clipboard()->text();
                              // U+2060 is the word joiner. The line tells whether invisible marks
                              // came with the copy and whether the whole path did.
                              salida << "copiado de la caja: " << copiado << "\n"
                                     << "con marcas invisibles: " << (copiado.contains(QChar(0x2060)) ? "sí" : "no")
                                     << ", ruta entera: " << (copiado.contains(ruta) ? "sí" : "no") << "\n";
                            }
                          });
  return fallos;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plataforma::PrepararAplicacion();
  const QStringList args = app.arguments();
  // Exactly one argument besides the program's name; otherwise usage goes to stderr and the exit
  // code is 2.
  if (args.size() != 2) {
    QTextStream(stderr) << "Uso: capturas <carpeta de salida>\n";
    return 2;
  }
  // Made absolute and created with any missing parents.
  const QString destino = QDir(args.at(1)).absolutePath();
  QDir().mkpath(destino);
  QTemporaryDir carpeta;
  // Points the program's folder variable at a new, empty temporary folder.
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  // A machine described as the facility window's tests describe it.
  const QString proc = carpeta.filePath(QStringLiteral("proc"));
  // A proc folder with cpuinfo, meminfo and sys/kernel/osrelease; FijarCarpetaSistema makes the
  // machine description read these files.
  QDir(proc).mkpath(QStringLiteral("sys/kernel"));
  Escribir(proc + QStringLiteral("/cpuinfo"),
           "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i5-8265U CPU\ncpu MHz\t\t: 1800.000\n");
  Escribir(proc + QStringLiteral("/meminfo"), "MemTotal:       8388608 kB\nMemFree:  1000 kB\n");
  Escribir(proc + QStringLiteral("/sys/kernel/osrelease"), "6.1.0-18-amd64\n");
  FijarCarpetaSistema(proc);
  // From here on, boxes are answered from the queue.
  respuestas::Activar();
  int fallos = 0;

  // The login window, as it opens on a new installation.
  auto* login = new FrmLog;
  login->show();
  if (!Capturar(destino + QStringLiteral("/login.png"))) ++fallos;
  login->close();
  // The login window is deleted before the main window is made.
  delete login;

  DatosMuestra();
  // Restriction level 1, and the facility code of the seeded facility.
  NivelRestriccion = 1;
  CodigoEstablecimiento = QStringLiteral("200010");
  NombreUsuario = QStringLiteral("ADMINISTRADOR");

  // The main window maximised, with the facility window inside it.
  FrmMdi* mdi = FrmMdi::Instancia();
  // Shown, then maximised after half a second; the printed line records its state and size.
  mdi->show();
  Esperar(500);
  mdi->showMaximized();
  Esperar(800);
  salida << "principal: estado " << mdi->WindowState() << ", " << mdi->width() << "x" << mdi->height() << "\n";
  OpcionActual = QStringLiteral("AdmRegAdm");
  // A null window is counted as a failure in the save step below.
  auto* adm = qobject_cast<FrmAdmRegAdm*>(AbrirVentana(QStringLiteral("AdmRegAdm")));
  if (!Capturar(destino + QStringLiteral("/principal.png"))) ++fallos;

  // Filled, saved (Yes to the question, then the closing message): the
  // saved look.
  if (adm) {
    LlenarAdministrativos(adm);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(adm->CmdAceptar, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/administrativos.png"))) ++fallos;
    adm->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }

  // The receipt while a line is typed, then saved; the negative adjustment
  // with its lines.
  DatosAlmacen();
  // Today's year, and restriction level 11 for the stock windows.
  GestionActual = QDate::currentDate().year();
  NivelRestriccion = 11;
  respuestasMenu::Activar();
  // Queued for the popup Nuevo shows.
  respuestasMenu::Elegir(QStringLiteral("MnuEntReg"));
  OpcionActual = QStringLiteral("AlmEnt");
  if (auto* ent = qobject_cast<VentanaAlmacen*>(AbrirVentana(QStringLiteral("AlmEnt")))) {
    ent->CmdNuevo->click();
    ent->TxtDoc->setText(QStringLiteral("4587"));
    ent->CboFin->setCurrentIndex(0);
    // Emitted by hand, as setCurrentIndex does not send activated.
    emit ent->CboFin->activated(0);
    // The receipt window is cast to its supplier interface to load supplier 4; representative 0 is
    // loaded directly.
    dynamic_cast<ReceptorProveedor*>(ent)->CargarProveedor(4, QStringLiteral("DROGUERIA CENTRAL DEL SUR"), 1);
    ent->CargarRepresentante(0, QStringLiteral("SIN REPRESENTANTE"), 0);
    LineaEntrada(ent, 1, QStringLiteral("LT-A1"), QStringLiteral("100"), QStringLiteral("2.40"));
    ent->CmdAgregar->click();
    LineaEntrada(ent, 2, QStringLiteral("JR-77"), QStringLiteral("250"), QStringLiteral("0.95"));
    // One Yes for the question the second line's Agregar asks.
    respuestas::Si();
    ent->CmdAgregar->click();
    // The third line is typed but not added, so the capture shows it in the editor; it is added
    // after.
    LineaEntrada(ent, 1, QStringLiteral("LT-B2"), QStringLiteral("40"), QStringLiteral("2.50"));
    if (!Capturar(destino + QStringLiteral("/entrada.png"))) ++fallos;
    ent->CmdAgregar->click();
    // Two Yes and an Aceptar for the save.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    ent->CmdAceptar->click();
    if (!Capturar(destino + QStringLiteral("/entrada_guardada.png"))) ++fallos;
    ent->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  // A receipt loaded from a distribution file meant for the facility, in
  // editing: one of its lines raises a valued cost (blue), one matches
  // nothing and is dropped.
  OpcionActual = QStringLiteral("AlmEnt");
  if (auto* dis = qobject_cast<VentanaAlmacen*>(AbrirVentana(QStringLiteral("AlmEnt")))) {
    apoyo::OpcionesDis op;
    if (AbrirBaseLocal()) {
      // The destination is the facility code the administrative step saved; it stays empty when
      // the database does not open.
      op.destino = ValorSql(QStringLiteral("SELECT AdmCod FROM TblAdministrativos")).toString();
      CerrarConexion();
    }
    op.documento = 7788;
    op.observacion = QStringLiteral("ENTREGA DEL ALMACEN REGIONAL");
    // Four lines: two lots of M0001, the second at 2.65 over the supply's 2.50; one of I0002 with
    // a fifth argument of 2; and X0404, which matches no supply.
    op.lineas = {apoyo::LineaDis(QStringLiteral("M0001"), QStringLiteral("LT-D1"), 300, QStringLiteral("2.50")),
                 apoyo::LineaDis(QStringLiteral("M0001"), QStringLiteral("LT-D2"), 120, QStringLiteral("2.65")),
                 apoyo::LineaDis(QStringLiteral("I0002"), QStringLiteral("JR-2026-10"), 500, QStringLiteral("0.80"), 2),
                 apoyo::LineaDis(QStringLiteral("X0404"), QStringLiteral("LT-X"), 10, QStringLiteral("1.00"))};
    const QString ruta = destino + QStringLiteral("/entrega.dis");
    // If the file cannot be written, one failure is counted, but the window is still closed.
    if (apoyo::EscribirArchivoDistribucion(ruta, op)) {
      respuestasMenu::Elegir(QStringLiteral("MnuEntArc"));
      // The file dialog takes this queued path.
      respuestas::EncolarArchivo(ruta);
      // Boxes are counted before Nuevo, so the one at this index is the first the load shows.
      const int antes = int(respuestas::Mostrados().size());
      respuestas::Aceptar();
      dis->CmdNuevo->click();
      if (!Capturar(destino + QStringLiteral("/entrada_distribucion.png"))) ++fallos;
      // The warning that names the line left out, shown again as a real box
      // over the receipt.
      if (respuestas::Mostrados().size() > antes) {
        const QString aviso = respuestas::Mostrados().at(antes).texto;
        apoyo::ConCuadrosReales([&] { MostrarAdvertencia(aviso); },
                                [&](QMessageBox*) {
                                  if (!Capturar(destino + QStringLiteral("/entrada_distribucion_aviso.png"))) ++fallos;
                                });
      } else {
        ++fallos;
      }
      // The file is removed, then Yes answers the cancel question.
      QFile::remove(ruta);
      respuestas::Si();
      dis->CmdCancelar->click();
    } else {
      ++fallos;
    }
    dis->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("AlmNeg");
  if (auto* neg = qobject_cast<VentanaAlmacen*>(AbrirVentana(QStringLiteral("AlmNeg")))) {
    neg->CmdNuevo->click();
    neg->CboFin->setCurrentIndex(0);
    emit neg->CboFin->activated(0);
    neg->CboAju->setCurrentIndex(0);
    dynamic_cast<ReceptorReceptor*>(neg)->CargarReceptor(6, QStringLiteral("HOSPITAL DEL NORTE"), 0);
    // Set before the lines are loaded.
    OpcionVencimiento = 1;
    neg->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
    neg->TxtCnt->setText(QStringLiteral("20"));
    neg->CmdAgregar->click();
    neg->CargarSuministro(2, "I0002", "JERINGA DESCARTABLE, UNIDAD, 5 ml", "0.80");
    neg->TxtCnt->setText(QStringLiteral("15"));
    if (!Capturar(destino + QStringLiteral("/ajuste_negativo.png"))) ++fallos;
    respuestas::Si();
    neg->CmdCancelar->click();
    neg->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // A variable-balance distribution to a kit with two lines, then saved; a
  // kit's internal consumption with one line.
  if (AbrirBaseLocal()) {
    // Kit 2 for the distributions' combo; kept if already there.
    EjecutarSql(QStringLiteral("INSERT OR IGNORE INTO TblBotiquines (BqsId, BqsNom, BqsAct) VALUES (?, ?, 1)"),
                {2, QStringLiteral("BOTIQUIN COMUNIDAD SAN JOSE")});
    CerrarConexion();
  }
  OpcionActual = QStringLiteral("DisDsv");
  if (auto* dsv = qobject_cast<VentanaLotesBotiquin*>(AbrirVentana(QStringLiteral("DisDsv")))) {
    dsv->CmdNuevo->click();
    dsv->CboFin->setCurrentIndex(0);
    emit dsv->CboFin->activated(0);
    dsv->CboBqs->setCurrentIndex(0);
    dsv->CargarRepresentante(1, QStringLiteral("JUANA LIMA COPA"), 1);
    OpcionVencimiento = 1;
    dsv->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
    dsv->TxtCnt->setText(QStringLiteral("20"));
    dsv->CmdAgregar->click();
    dsv->CargarSuministro(2, "I0002", "JERINGA DESCARTABLE, UNIDAD, 5 ml", "0.80");
    dsv->TxtCnt->setText(QStringLiteral("15"));
    if (!Capturar(destino + QStringLiteral("/distribucion_variable.png"))) ++fallos;
    dsv->CmdAgregar->click();
    respuestas::Si();
    respuestas::Aceptar();
    dsv->CmdAceptar->click();
    if (!Capturar(destino + QStringLiteral("/distribucion_variable_guardada.png"))) ++fallos;
    dsv->CmdCancelar->click();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("DisDesFra");
  if (auto* fra = qobject_cast<VentanaLotesBotiquin*>(AbrirVentana(QStringLiteral("DisDesFra")))) {
    fra->CmdNuevo->click();
    fra->TxtDoc->setText(QStringLiteral("1024"));
    fra->CboFin->setCurrentIndex(0);
    emit fra->CboFin->activated(0);
    fra->CboBqs->setCurrentIndex(0);
    fra->CargarRepresentante(1, QStringLiteral("JUANA LIMA COPA"), 1);
    fra->CargarSuministro(1, "M0001", "PARACETAMOL, TABLETA, 500 mg", "2.50");
    fra->TxtCnt->setText(QStringLiteral("5"));
    fra->CmdAgregar->click();
    fra->CargarSuministro(2, "I0002", "JERINGA DESCARTABLE, UNIDAD, 5 ml", "0.80");
    fra->TxtCnt->setText(QStringLiteral("3"));
    if (!Capturar(destino + QStringLiteral("/consumo_interno.png"))) ++fallos;
    respuestas::Si();
    fra->CmdCancelar->click();
    fra->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // The initial inventory of a supply never moved, with three lot rows.
  OpcionActual = QStringLiteral("AlmIni");
  if (auto* ini = qobject_cast<FrmAlmIni*>(AbrirVentana(QStringLiteral("AlmIni")))) {
    ini->CmdNuevo->click();
    ini->CargarSuministro(50, QStringLiteral("M0050"), QStringLiteral("AMOXICILINA, CAPSULA, 500 mg"));
    // One value per row for the three rows.
    const QStringList cantidades{"120", "45", "30"}, lotes{"AMX-2201", "AMX-2202", "BX 77/B"},
        costos{"0.85", "0.9", "0.8"};
    for (int n = 0; n < 3; ++n) {
      FilaInventarioControles& f = ini->Filas[size_t(n)];
      // Ticked only when unticked, so the click-free set never clears a row.
      if (!f.Chk->isChecked()) f.Chk->setChecked(true);
      f.TxtCa->setText(cantidades.at(n));
      for (QComboBox* combo : {f.CboFi, f.CboGe, f.CboNa}) {
        // Each combo gets focus-in, a choice with its activated signal and focus-out, as when
        // tabbing through. Row 3's CboFi takes index 2; every other combo takes 0.
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(combo, &entrada);
        combo->setCurrentIndex(n == 2 && combo == f.CboFi ? 2 : 0);
        emit combo->activated(combo->currentIndex());
        QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(combo, &salida);
      }
      f.TxtLo->setText(lotes.at(n));
      // Expiry on the 1st of months 3, 4 and 5, two years on.
      f.DtpVt->setDate(QDate(QDate::currentDate().year() + 2, 3 + n, 1));
      f.TxtCo->setText(costos.at(n));
    }
    if (!Capturar(destino + QStringLiteral("/inventario_inicial.png"))) ++fallos;
    // Row 2's expiry typed through the keyboard, then the count saved: the
    // saved look.
    FilaInventarioControles& segunda = ini->Filas[1];
    // "06/<year + 3>" is typed into row 2's date, then the focus moves on, so the edit is left as
    // a person leaves it.
    segunda.DtpVt->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(segunda.DtpVt, QStringLiteral("06/%1").arg(QDate::currentDate().year() + 3));
    segunda.TxtCo->setFocus(Qt::TabFocusReason);
    // Two Yes and an Aceptar for the save.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    ini->CmdAceptar->click();
    if (!Capturar(destino + QStringLiteral("/inventario_inicial_guardado.png"))) ++fallos;
    ini->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // An R/R of source S with its header and people filled.
  // The source names, as the login reads them.
  if (AbrirBaseLocal()) {
    LeerNombresFuentes();
    CerrarConexion();
  }
  OpcionActual = QStringLiteral("UsoRrs");
  if (auto* rre = qobject_cast<FrmUsoRre*>(AbrirVentana(OpcionActual))) {
    rre->CmdNuevo->click();
    // Index 0 plus its activated signal, which setCurrentIndex does not send.
    rre->CboRre->setCurrentIndex(0);
    emit rre->CboRre->activated(0);
    rre->TxtDoc->setText(QStringLiteral("15873"));
    rre->CargarPaciente(1, QStringLiteral("MARIA ELENA CONDORI MAMANI"), QStringLiteral("F"), QDate(1987, 5, 21), 1);
    rre->CargarPrescriptor(1, QStringLiteral("JUAN CARLOS PEREZ LOPEZ"), 0);
    rre->CargarDispensador(1, QStringLiteral("ROSA MAMANI QUISPE"), 1);
    rre->TxtObs->setText(QStringLiteral("PACIENTE REFERIDO DEL CENTRO DE SALUD NORTE"));
    // A service, two supply lines (one dispensed short) and a third supply
    // in the line editor; then the R/R saved.
    rre->CargarPrestacion(1, QStringLiteral("P001"), QStringLiteral("CONSULTA EXTERNA"));
    const QString paracetamol = QStringLiteral("PARACETAMOL, TABLETA, 500 mg");
    rre->CargarSuministro(1, QStringLiteral("M0001"), paracetamol, QStringLiteral("2.50"));
    rre->TxtRec->setText(QStringLiteral("10"));
    rre->TxtDis->setText(QStringLiteral("10"));
    rre->CmdAgregar->click();
    rre->CargarSuministro(2, QStringLiteral("I0002"), QStringLiteral("JERINGA DESCARTABLE, UNIDAD, 5 ml"),
                          QStringLiteral("0.80"));
    rre->TxtRec->setText(QStringLiteral("5"));
    rre->TxtDis->setText(QStringLiteral("3"));
    respuestas::Si();  // less than prescribed
    respuestas::Si();  // the lot's cost above the valued cost
    rre->CmdAgregar->click();
    // A third line is typed only for the capture; CancelarLineaSuministro drops it before the
    // save.
    rre->CargarSuministro(1, QStringLiteral("M0001"), paracetamol, QStringLiteral("2.50"));
    rre->TxtRec->setText(QStringLiteral("4"));
    if (!Capturar(destino + QStringLiteral("/receta.png"))) ++fallos;
    rre->CancelarLineaSuministro();
    respuestas::Si();
    respuestas::Aceptar();
    rre->CmdAceptar->click();
    if (!Capturar(destino + QStringLiteral("/receta_guardada.png"))) ++fallos;
    // "&Nuevo" with the prescription store damaged: its message over the
    // window (receta_almacen_danado.png), then a blank R/R.
    const QString almacen = plataforma::RutaAplicacion(QStringLiteral("bdPrescripcion.db"));
    // Keeps the store's bytes, writes 8192 'x' bytes over it and clicks Nuevo under real boxes.
    // Then it puts the bytes back, or removes the file when there were none.
    QByteArray guardado;
    if (QFile leido(almacen); leido.open(QIODevice::ReadOnly)) guardado = leido.readAll();
    Escribir(almacen, QByteArray(8192, 'x'));
    apoyo::ConCuadrosReales([&] { rre->CmdNuevo->click(); },
                            [&](QMessageBox*) {
                              if (!Capturar(destino + QStringLiteral("/receta_almacen_danado.png"))) ++fallos;
                            });
    if (guardado.isEmpty()) {
      QFile::remove(almacen);
    } else {
      Escribir(almacen, guardado);
    }
    // If the first Cancelar destroys the window, the QPointer nulls and the second click is
    // skipped.
    QPointer<FrmUsoRre> abierta(rre);
    rre->CmdCancelar->click();
    if (abierta) rre->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // A laboratory document of source S with a tariff line, a typed one and
  // a service being entered.
  OpcionActual = QStringLiteral("UsoPreLab");
  if (auto* pre = qobject_cast<FrmUsoPre*>(AbrirVentana(OpcionActual))) {
    pre->CmdNuevo->click();
    pre->TxtDoc->setText(QStringLiteral("4521"));
    pre->CboFin->setCurrentIndex(0);
    emit pre->CboFin->activated(0);
    pre->CargarRepresentante(1, QStringLiteral("MARIA ELENA CONDORI MAMANI"), 1);
    const QList<QStringList> lineas{{"1", "L0101", "HEMOGRAMA COMPLETO", "12.50", "3"},
                                    {"2", "L0230", "CULTIVO Y ANTIBIOGRAMA", "0", "85.50"}};
    for (const QStringList& l : lineas) {
      pre->CargarPrestacion(l.at(0).toLongLong(), l.at(1), l.at(2), l.at(3));
      (pre->TxtCan->isEnabled() ? pre->TxtCan : pre->TxtUni)->setText(l.at(4));
      pre->CmdAgregar->click();
    }
    pre->CargarPrestacion(3, QStringLiteral("L0305"), QStringLiteral("GLUCOSA EN AYUNAS"), QStringLiteral("7.00"));
    pre->TxtCan->setText(QStringLiteral("2"));
    pre->TxtObs->setText(QStringLiteral("MUESTRAS TOMADAS EN EL TURNO DE LA MAÑANA"));
    if (!Capturar(destino + QStringLiteral("/servicios.png"))) ++fallos;
    respuestas::Si();
    pre->CmdCancelar->click();
    pre->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // An emergency transfer being typed, with its patient and two lines.
  OpcionActual = QStringLiteral("UsoPreTra");
  if (auto* tra = qobject_cast<FrmUsoPreTra*>(AbrirVentana(OpcionActual))) {
    tra->CmdNuevo->click();
    tra->TxtDoc->setText(QStringLiteral("4521"));
    tra->CboFin->setCurrentIndex(0);
    emit tra->CboFin->activated(0);
    tra->CargarRepresentante(1, QStringLiteral("JUAN CARLOS PEREZ LOPEZ, 4567890 LP"), 1);
    tra->CargarPaciente(1, QStringLiteral("MARIA ELENA CONDORI MAMANI"), QStringLiteral("F"), QString(), QString(),
                        QDate(1987, 5, 21), 1);
    tra->CargarPrestacion(1, QStringLiteral("T01"), QStringLiteral("TRASLADO EN AMBULANCIA TERRESTRE"),
                          QStringLiteral("350"));
    tra->CmdAgregar->click();
    tra->CargarPrestacion(2, QStringLiteral("T02"), QStringLiteral("ATENCIÓN DE ENFERMERÍA DURANTE EL TRASLADO"),
                          QStringLiteral("0"));
    // The 0-tariff service gets its unit price typed.
    tra->TxtUni->setText(QStringLiteral("120.5"));
    tra->TxtObs->setText(QStringLiteral("PACIENTE REFERIDO AL HOSPITAL DE TERCER NIVEL"));
    if (!Capturar(destino + QStringLiteral("/traslado.png"))) ++fallos;
    respuestas::Si();
    tra->CmdCancelar->click();
    tra->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // A saved laboratory document shown in the services viewer.
  if (AbrirBaseLocal()) {
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos) VALUES "
                       "('L01', 1, 0, 'HEMOGRAMA COMPLETO', '15.5'), ('L02', 1, 0, 'GLUCOSA EN SANGRE', '0')"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreAct) VALUES "
                       "(901, 'L01', 'HEMOGRAMA COMPLETO', 1, 0, 1), (902, 'L02', 'GLUCOSA EN SANGRE', 1, 0, 1)"));
    // Document 901 with SalRre 6 and SalTip 4 and two services, one with cost 0.
    EjecutarSql(
        QStringLiteral("INSERT INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, SalDoc, SalFch) "
                       "VALUES (901, 6, 12, 4, 1, 0, '3345', '2026-06-10')"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) VALUES "
                       "(901, 901, 1, 0, 2, '0'), (901, 902, 1, 0, 1, '12.5')"));
    CerrarConexion();
  }
  OpcionActual = QStringLiteral("UsoRepPreLab");
  if (auto* rep = qobject_cast<FrmUsoRep*>(AbrirVentana(OpcionActual))) {
    QString clase = QStringLiteral("Laboratorio");
    rep->CargarPrestacionesCom(901, QStringLiteral("12"), QStringLiteral("3345"), clase, QStringLiteral("SUS"),
                               QString(), QStringLiteral("junio"), QStringLiteral("JUAN CARLOS PEREZ LOPEZ"), 0, 1, 0);
    if (!Capturar(destino + QStringLiteral("/visor_servicios.png"))) ++fallos;
    rep->CmdCancelar->click();
    rep->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // The same document loaded for modification.
  OpcionActual = QStringLiteral("AdmModPreLab");
  if (auto* mod = qobject_cast<FrmUsoPre*>(AbrirVentana(OpcionActual))) {
    mod->CargarPrestacionesCom(901, QStringLiteral("12"), QStringLiteral("3345"), QStringLiteral("SUS"), QString(),
                               QStringLiteral("JUAN CARLOS PEREZ LOPEZ"), QDate(2026, 6, 10), 0, 0, 1, 0);
    if (!Capturar(destino + QStringLiteral("/servicios_modificacion.png"))) ++fallos;
    respuestas::Si();
    mod->CmdCancelar->click();
    mod->CmdCancelar->click();
  } else {
    ++fallos;
  }
  // A recorded R/R of source V shown read-only, and its printout.
  if (AbrirBaseLocal()) {
    try {
      InsertarFila("TblPacientes", {{"PacId", 9001},
                                    {"PacAfi", "210587MCM"},
                                    {"PacOtr", "HC-20451"},
                                    {"PacNom", "MARIA ELENA"},
                                    {"PacApe", "CONDORI"},
                                    {"PacApm", "MAMANI"},
                                    {"PacSex", "F"},
                                    {"PacIde", "4455667"},
                                    {"PacDom", "AV. BUENOS AIRES 1450, ZONA NORTE"},
                                    {"PacFch", "1987-05-21"},
                                    {"PacSts", 1},
                                    {"PacAct", 1}});
      InsertarFila(
          "TblPrescriptores",
          {{"PsrId", 9001}, {"PsrNom", "JUAN CARLOS"}, {"PsrApe", "PEREZ"}, {"PsrApm", "LOPEZ"}, {"PsrSts", 0}});
      InsertarFila("TblObservaciones", {{"ObsId", 9001}, {"ObsTxt", "PACIENTE REFERIDO DEL CENTRO DE SALUD NORTE"}});
      InsertarFila("TblDiagnosticos", {{"DiaId", 9001},
                                       {"DiaCod", "J00"},
                                       {"DiaNom", "RINOFARINGITIS AGUDA [RESFRIADO COMUN]"},
                                       {"FinId", 3},
                                       {"PrgId", 0},
                                       {"DiaAct", 1}});
      InsertarFila("TblSeleccion", {{"SelId", 9001},
                                    {"SelTip", 1},
                                    {"SelCod", "M0150"},
                                    {"SelNom", "PARACETAMOL"},
                                    {"SelFof", "TABLETA"},
                                    {"SelCon", "500 mg"}});
      InsertarFila(
          "TblLotes",
          {{"LotId", 9001}, {"LotNro", "LT-2026-0001"}, {"LotVto", "2028-12-31"}, {"LotCos", "0.35"}, {"LotAct", 1}});
      InsertarFila("TblSalidas", {{"SalId", 9001},
                                  {"SalRre", 1},
                                  {"SalNro", 27},
                                  {"SalTip", 1},
                                  {"FinId", 3},
                                  {"PrgId", 0},
                                  {"PacId", 9001},
                                  {"DsrId", 0},
                                  {"PsrId", 9001},
                                  {"SalAno", 38},
                                  {"SalMes", 6},
                                  {"SalDia", 22},
                                  {"SalDoc", "15873"},
                                  {"ObsId", 9001},
                                  {"SalFch", "2026-03-20"},
                                  {"SalAte", "2026-03-20"},
                                  {"SalAlt", "2026-03-20"}});
      // The next MovId: max + 1, or 1 when the table is empty.
      InsertarFila("TblMovimiento", {{"MovId", ValorSql("SELECT ifnull(max(MovId), 0) + 1 FROM TblMovimiento")},
                                     {"MvsId", 30},
                                     {"SelId", 9001},
                                     {"FinId", 3},
                                     {"SalId", 9001},
                                     {"MovRec", 20},
                                     {"MovSal", 20},
                                     {"MovCos", "0.40"},
                                     {"LotId", 9001}});
      InsertarFila("TblRelSalDia", {{"SalId", 9001}, {"DiaId", 9001}, {"RelNue", 1}, {"RelRep", 0}, {"RelNro", 1}});
    } catch (const ErrorBaseDatos& e) {
      salida << "R/R de muestra: " << e.DetalleTecnico() << "\n";
    }
    CerrarConexion();
  }
  // The read-only view loads the R/R this id names.
  IdRegistro = 9001;
  OpcionActual = QStringLiteral("OtrRre");
  if (auto* vista = qobject_cast<FrmOtrRre*>(AbrirVentana(OpcionActual))) {
    if (!Capturar(destino + QStringLiteral("/receta_vista.png"))) ++fallos;
    respuestas::Desactivar();
    QTest::mouseClick(vista->CmdImprimir, Qt::LeftButton);
    Esperar(1500);
    if (!Capturar(destino + QStringLiteral("/receta_vista_impresa.png"))) ++fallos;
    // After the print's capture, every visible dialog is closed before the queue is turned back
    // on.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("QDialog")) w->close();
    }
    respuestas::Activar();
    vista->CmdCancelar->click();
  } else {
    ++fallos;
  }
  respuestasMenu::Desactivar();

  // The national reports, the fixed-balance list and the kits' balances as
  // they open from the menu (informes_<clave>.png).
  for (const char* clave : {"DudImm", "DudRps", "DudCpt", "DisDsf", "DisRepSdo"}) {
    OpcionActual = QLatin1String(clave);
    // A key that opens nothing counts one failure.
    if (QWidget* w = AbrirVentana(OpcionActual)) {
      if (!Capturar(destino + QStringLiteral("/informes_%1.png").arg(OpcionActual))) ++fallos;
      // Closed as the user does, by "&Cancelar" in the locked look.
      if (auto* cancelar = w->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) cancelar->click();
      QApplication::processEvents();
    } else {
      ++fallos;
    }
  }

  // The backup window choosing to save, and the consolidation export with a
  // month chosen (administracion_<clave>.png).
  OpcionActual = QStringLiteral("AdmHerBac");
  if (auto* bac = qobject_cast<FrmAdmHerBac*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(bac->CmdNuevo, Qt::LeftButton);
    bac->CmdAceptar->setFocus();
    // G on Aceptar chooses saving, captured without running it.
    QTest::keyClick(bac->CmdAceptar, Qt::Key_G);
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerBac.png"))) ++fallos;
    bac->CmdCancelar->click();
    bac->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }
  // The restore of backups the program refuses or cannot use, as the user
  // meets it: the backup window in its restore mode, the chosen file read,
  // and each box it showed put up again as a real box over the window
  // (administracion_AdmHerBac_<caso>.png: a layout that is not the
  // program's, a journal beside it, a restore undone, a header out of the
  // format, rows that break a constraint); and the progress window over the
  // check of a backup (administracion_AdmHerBac_revisando.png).
  {
    LiberarConexion();
    // Copies the live file into the output folder under the given name and runs the statements on
    // the copy; each failing statement counts one failure.
    const auto respaldo = [&](const QString& nombre, const QStringList& sentencias) {
      const QString ruta = QDir(destino).filePath(nombre);
      QFile::remove(ruta);
      QFile::copy(RutaBaseLocal(), ruta);
      for (const QString& sql : sentencias)
        if (!apoyo::EjecutarEnArchivo(ruta, sql)) ++fallos;
      return ruta;
    };
    // The user of the screenshots is in it, as in a backup of one's own.
    const QString sano = respaldo(
        QStringLiteral("Respaldo sano.tlv"),
        {QStringLiteral("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuBus, UsuRel, UsuDsr, DsrId, UsuVto, "
                        "UsuDis, UsuSdo, UsuCos, UsuAct) VALUES (1, 'ADMINISTRADOR', '', 1, 0, 0, 0, 1, 1, 1, 1, 1)")});
    const QList<QPair<QString, QString>> casos{
        {QStringLiteral("diseno"),
         respaldo(QStringLiteral("Respaldo sin una columna.tlv"),
                  {QStringLiteral("ALTER TABLE TblSeleccion RENAME COLUMN SelDis TO SelDiz")})},
        {QStringLiteral("diario"), respaldo(QStringLiteral("Respaldo con diario.tlv"), {})},
        {QStringLiteral("deshecha"), respaldo(QStringLiteral("Respaldo sin usuarios.tlv"),
                                              {QStringLiteral("DELETE FROM TblUsuarios WHERE UsuId > 0")})},
        {QStringLiteral("cabecera"), respaldo(QStringLiteral("Respaldo de otro formato.tlv"), {})},
        {QStringLiteral("restricciones"), respaldo(QStringLiteral("Respaldo con filas fuera de sus reglas.tlv"), {})}};
    // A header's write version no SQLite program writes; a constraint the
    // rows of a table break.
    {
      QFile f(QDir(destino).filePath(QStringLiteral("Respaldo de otro formato.tlv")));
      // Offset 18 of an SQLite header is the file-format write version. The file is opened
      // ReadWrite without truncation, so only that byte changes.
      if (!f.open(QIODevice::ReadWrite) || !f.seek(18) || !f.putChar(char(0xff))) ++fallos;
    }
    {
      sqlite3* db = nullptr;
      const QByteArray ruta =
          QFile::encodeName(QDir(destino).filePath(QStringLiteral("Respaldo con filas fuera de sus reglas.tlv")));
      // writable_schema lets the stored definition be edited: UsuNom gets CHECK (0), which no
      // existing row passes.
      if (sqlite3_open(ruta.constData(), &db) != SQLITE_OK ||
          sqlite3_exec(db,
                       "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'UsuNom TEXT', "
                       "'UsuNom TEXT CHECK (0)') WHERE name = 'TblUsuarios'",
                       nullptr, nullptr, nullptr) != SQLITE_OK) {
        ++fallos;
      }
      sqlite3_close(db);
    }
    // Leaves an uncommitted change with its journal beside the copy.
    if (!apoyo::DejarCambiosPendientes(QDir(destino).filePath(QStringLiteral("Respaldo con diario.tlv")),
                                       QStringLiteral("UPDATE TblAdministrativos SET AdmEst = 'OTRO'"), false))
      ++fallos;
    // The program's data version is the live file's, as after a login.
    const int versionAntes = VersionDatos;
    // Restored after the restore cases.
    VersionDatos = VersionArchivo(RutaBaseLocal());
    OpcionActual = QStringLiteral("AdmHerBac");
    if (auto* bac = qobject_cast<FrmAdmHerBac*>(AbrirVentana(OpcionActual))) {
      for (const auto& [caso, ruta] : casos) {
        // For each case: Nuevo, A for the restore mode, the file queued, the answers queued, then
        // AbrirBackUp. The last box it showed is put up again as a real error box.
        QTest::mouseClick(bac->CmdNuevo, Qt::LeftButton);
        bac->CmdAceptar->setFocus();
        QTest::keyClick(bac->CmdAceptar, Qt::Key_A);
        const int antes = int(respuestas::Mostrados().size());
        respuestas::EncolarArchivo(ruta);
        respuestas::Aceptar();
        respuestas::Si();
        respuestas::Si();
        respuestas::Aceptar();
        bac->AbrirBackUp();
        if (respuestas::Mostrados().size() > antes) {
          const QString texto = respuestas::Mostrados().last().texto;
          apoyo::ConCuadrosReales(
              [&] { MostrarError(texto); },
              [&](QMessageBox*) {
                if (!Capturar(destino + QStringLiteral("/administracion_AdmHerBac_%1.png").arg(caso))) ++fallos;
              });
        } else {
          ++fallos;
        }
        // Drops answers the case did not use, so they answer nothing in the next case.
        respuestas::Limpiar();
        bac->CmdCancelar->click();
        QApplication::processEvents();
      }
      // A sound backup restored with the keyboard: the window in its done
      // look with the keyboard on "&Cancelar"
      // (administracion_AdmHerBac_abierto.png).
      {
        QTest::mouseClick(bac->CmdNuevo, Qt::LeftButton);
        bac->CmdAceptar->setFocus();
        QTest::keyClick(bac->CmdAceptar, Qt::Key_A);
        const long long usuarioAntes = UsuarioActual;
        // User 1 is the one the sound backup contains; the earlier value is restored after.
        UsuarioActual = 1;
        respuestas::EncolarArchivo(sano);
        respuestas::Aceptar();
        respuestas::Si();
        respuestas::Si();
        respuestas::Aceptar();
        bac->AbrirBackUp();
        Esperar();
        const QWidget* foco = QApplication::focusWidget();
        for (const auto& cuadro : respuestas::Mostrados()) salida << "cuadro: " << cuadro.texto << "\n";
        salida << "teclado tras abrir el Back Up: " << (foco ? foco->objectName() : QStringLiteral("ninguno")) << "\n";
        if (!Capturar(destino + QStringLiteral("/administracion_AdmHerBac_abierto.png"))) ++fallos;
        // Alt+N from the keyboard of the X server (xdotool, when installed)
        // starts again at once; "&Cancelar" locks the window again.
        if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+n")}) == 0) {
          Esperar();
          // A locked window means Alt+N did nothing.
          salida << "Alt+N tras abrir el Back Up: " << (bac->VentanaBloqueada ? "sin efecto" : "nuevo") << "\n";
          if (!bac->VentanaBloqueada) bac->CmdCancelar->click();
        }
        respuestas::Limpiar();
        UsuarioActual = usuarioAntes;
      }
      // The restore's check as it starts right after a question box, under
      // the window manager: the progress window belongs to the main window
      // (its WM_TRANSIENT_FOR), a click on the main window leaves it above
      // (progreso_revision_clic.png), and Alt+A and a click on "&Aceptar"
      // of the backup window, from the X server's keyboard and mouse
      // (xdotool, when installed), start nothing.
      {
        QTest::mouseClick(bac->CmdNuevo, Qt::LeftButton);
        bac->CmdAceptar->setFocus();
        QTest::keyClick(bac->CmdAceptar, Qt::Key_A);
        // A real question box first, so the progress below starts right after one.
        apoyo::ConCuadrosReales([] {
          PreguntarUsuario(QStringLiteral("¿Desea abrir la información contenida en este Back Up?"),
                           QStringLiteral("Que"));
        });
        respuestas::Limpiar();
        // Runs xprop on the window id and returns its WM_TRANSIENT_FOR line, trimmed.
        const auto transitoria = [](const QWidget* w) {
          QProcess xprop;
          xprop.start(QStringLiteral("xprop"),
                      {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
          xprop.waitForFinished();
          return QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
        };
        {
          // The progress object lives only within these braces.
          ProgresoArchivo progreso(QStringLiteral("Revisando el Back Up..."));
          FrmOtrPrg& ventana = FrmOtrPrg::Instancia();
          salida << "revisión tras una pregunta: dueño "
                 << (ventana.Dueno() ? ventana.Dueno()->objectName() : QStringLiteral("ninguno")) << "; principal 0x"
                 << QString::number(mdi->winId(), 16) << "; " << transitoria(&ventana) << "\n";
          const QPoint aceptar = bac->CmdAceptar->mapToGlobal(bac->CmdAceptar->rect().center());
          const QPoint fondo = mdi->mapToGlobal(QPoint(mdi->width() / 2, mdi->height() - 20));
          // Alt+A, a click on Aceptar and a click near the bottom of the main window, through
          // xdotool; only the key's result is kept.
          const int teclas =
              QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+a")});
          QProcess::execute(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(aceptar.x()), QString::number(aceptar.y()),
                             QStringLiteral("click"), QStringLiteral("1")});
          QProcess::execute(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(fondo.x()), QString::number(fondo.y()),
                             QStringLiteral("click"), QStringLiteral("1")});
          // A long check: its notices, a while apart.
          for (int i = 0; i < 8; ++i) {
            // qSleep blocks the event loop for longer than kIntervaloAvisoMs, so each AvisarAvance
            // comes a full interval after the last.
            QTest::qSleep(kIntervaloAvisoMs + 10);
            AvisarAvance();
          }
          if (!Capturar(destino + QStringLiteral("/progreso_revision_clic.png"))) ++fallos;
          salida << "teclas del servidor X durante la revisión: " << (teclas == 0 ? "xdotool" : "sin xdotool") << "\n";
        }
        Esperar(800);
        salida << "tras la revisión: " << respuestas::Mostrados().size() << " cuadros, "
               << respuestas::Inesperados().size() << " inesperados, ventana "
               << (bac->VentanaBloqueada ? "bloqueada" : "en edición") << "\n";
        respuestas::Limpiar();
        bac->CmdCancelar->click();
        QApplication::processEvents();
      }
      // After a restore of data the user's name is not in: the box before
      // the program ends.
      apoyo::ConCuadrosReales(
          [&] {
            MostrarInformacion(QStringLiteral(
                "Por favor ingrese nuevamente al Sistema TALVO con un usuario de la información restaurada."));
          },
          [&](QMessageBox*) {
            if (!Capturar(destino + QStringLiteral("/administracion_AdmHerBac_ingreso.png"))) ++fallos;
          });
      {
        ProgresoArchivo progreso(QStringLiteral("Revisando el Back Up..."));
        // Four steps on the backup check, seven on the year check, five on each titled window
        // below.
        for (int i = 0; i < 4; ++i) FrmOtrPrg::Instancia().Paso();
        Esperar();
        if (!Capturar(destino + QStringLiteral("/administracion_AdmHerBac_revisando.png"))) ++fallos;
      }
      {
        ProgresoArchivo progreso(QStringLiteral("Revisando la gestión 2025..."));
        for (int i = 0; i < 7; ++i) FrmOtrPrg::Instancia().Paso();
        Esperar();
        if (!Capturar(destino + QStringLiteral("/administracion_AdmHerGes_revisando.png"))) ++fallos;
      }
      // The same window over a print and over an upgrade of an older year.
      for (const auto& [titulo, archivo] : {std::pair{QStringLiteral("Exportando..."), QStringLiteral("exportando")},
                                            std::pair{actualizacion::TituloActualizacion(), QStringLiteral("actualizando")}}) {
        ProgresoArchivo progreso(titulo);
        for (int i = 0; i < 5; ++i) FrmOtrPrg::Instancia().Paso();
        Esperar();
        if (!Capturar(destino + QStringLiteral("/progreso_%1.png").arg(archivo))) ++fallos;
      }
      // A click on the main window during an upgrade (xdotool's, when it is
      // installed; otherwise the main window asks the window manager to be
      // raised, as a click does): the progress window stays above it.
      {
        ProgresoArchivo progreso(actualizacion::TituloActualizacion());
        for (int i = 0; i < 5; ++i) FrmOtrPrg::Instancia().Paso();
        Esperar();
        // Dueno is the progress window's owner; without one, nothing is clicked.
        if (QWidget* principal = FrmOtrPrg::Instancia().Dueno()) {
          const QPoint punto = principal->mapToGlobal(QPoint(principal->width() / 2, principal->height() - 20));
          const int clic = QProcess::execute(QStringLiteral("xdotool"),
                                             {QStringLiteral("mousemove"), QString::number(punto.x()),
                                              QString::number(punto.y()), QStringLiteral("click"), QStringLiteral("1")});
          // Without xdotool, the owner is raised and activated as a click would.
          if (clic != 0) {
            principal->raise();
            principal->activateWindow();
          }
          salida << "clic en la ventana principal: " << (clic == 0 ? "xdotool" : "raise") << "\n";
        }
        for (int i = 0; i < 3; ++i) FrmOtrPrg::Instancia().Paso();
        Esperar(800);
        if (!Capturar(destino + QStringLiteral("/progreso_tras_clic.png"))) ++fallos;
      }
      bac->CmdCancelar->click();
      QApplication::processEvents();
    } else {
      ++fallos;
    }
    VersionDatos = versionAntes;
    // The case files, the sound backup and the journal are removed from the output folder.
    for (const auto& caso : casos) QFile::remove(caso.second);
    QFile::remove(sano);
    QFile::remove(QDir(destino).filePath(QStringLiteral("Respaldo con diario.tlv-journal")));
  }
  OpcionActual = QStringLiteral("AdmHerExp");
  if (auto* exp = qobject_cast<FrmAdmHerExp*>(AbrirVentana(OpcionActual))) {
    QTest::mouseClick(exp->CmdNuevo, Qt::LeftButton);
    // Month "marzo" chosen before the capture.
    exp->CboMes->setCurrentIndex(exp->CboMes->findText(QStringLiteral("marzo")));
    if (!Capturar(destino + QStringLiteral("/administracion_AdmHerExp.png"))) ++fallos;
    exp->CmdCancelar->click();
    exp->CmdCancelar->click();
    QApplication::processEvents();
  } else {
    ++fallos;
  }

  // The import window of each key with a file chosen and shown
  // (importacion_<clave>.png).
  for (const char* clave : {"AdmHerImpPre", "AdmHerImpLis"}) {
    OpcionActual = QLatin1String(clave);
    const bool recetas = OpcionActual == QLatin1String("AdmHerImpPre");
    const QString archivo =
        QDir(destino).filePath(recetas ? QStringLiteral("muestra.pre") : QStringLiteral("muestra.lis"));
    // The prescriptions file gets 12 rows of tables and the list file 40.
    apoyo::EscribirArchivoTablas(archivo, recetas ? apoyo::TablasPrescripcion(12) : apoyo::TablasLista(40));
    if (auto* imp = qobject_cast<FrmAdmHerImp*>(AbrirVentana(OpcionActual))) {
      QTest::mouseClick(imp->CmdNuevo, Qt::LeftButton);
      // The dialog Examinar opens takes this queued path.
      respuestas::EncolarArchivo(archivo);
      QTest::mouseClick(imp->CmdExaminar, Qt::LeftButton);
      if (!Capturar(destino + QStringLiteral("/importacion_%1.png").arg(OpcionActual))) ++fallos;
      imp->CmdCancelar->click();
      // The store found damaged at "&Nuevo": its own message over the
      // window (importacion_<clave>_danado.png); then made anew.
      const QString almacen =
          plataforma::RutaAplicacion(recetas ? QStringLiteral("bdPrescripcion.db") : QStringLiteral("bdExterna.db"));
      // The store is overwritten with 8192 'x' bytes, and Nuevo is clicked under real boxes; the
      // store is then removed.
      Escribir(almacen, QByteArray(8192, 'x'));
      apoyo::ConCuadrosReales([&] { QTest::mouseClick(imp->CmdNuevo, Qt::LeftButton); },
                              [&](QMessageBox*) {
                                if (!Capturar(destino + QStringLiteral("/importacion_%1_danado.png").arg(OpcionActual)))
                                  ++fallos;
                              });
      QFile::remove(almacen);
      imp->CmdCancelar->click();
      QApplication::processEvents();
    } else {
      ++fallos;
    }
    QFile::remove(archivo);
  }

  // The update window of medicines as the menu opens it: the keyboard and
  // its yellow mark on "&Nuevo" (actualizacion_AdmActMed.png); Space from
  // the X server's keyboard (xdotool, when installed) presses it.
  OpcionActual = QStringLiteral("AdmActMed");
  if (QWidget* act = AbrirVentana(OpcionActual)) {
    QPointer<QWidget> abierta(act);
    Esperar();
    const QWidget* foco = QApplication::focusWidget();
    salida << "teclado al abrir Actualizaciones > Medicamentos: "
           << (foco ? foco->objectName() : QStringLiteral("ninguno")) << "\n";
    if (!Capturar(destino + QStringLiteral("/actualizacion_AdmActMed.png"))) ++fallos;
    // Space pressed through xdotool; an enabled Examinar means Nuevo was pressed.
    if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")}) == 0) {
      Esperar();
      auto* examinar = act->findChild<QPushButton*>(QStringLiteral("CmdExaminar"));
      salida << "Espacio al abrir Actualizaciones > Medicamentos: "
             << (examinar && examinar->isEnabled() ? "nuevo" : "sin efecto") << "\n";
    }
    // At most two Cancelar clicks while the window exists.
    for (int i = 0; i < 2 && abierta; ++i) {
      if (auto* cancelar = act->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) cancelar->click();
      QApplication::processEvents();
    }
  } else {
    ++fallos;
  }

  // The document lists as their openers show them (lista_<list>.png).
  const QList<QPair<QString, QString>> listas{
      {"OtrLisAlm", "AlmRepEnt"}, {"OtrLisDis", "DisRepDsv"}, {"OtrLisPrc", "UsoRepPreLab"}, {"OtrLisSoa", "UsoRrs"}};
  for (const auto& [lista, abridor] : listas) {
    // The list key is opened with OpcionActual set to its opener's key.
    OpcionActual = abridor;
    if (QWidget* w = AbrirVentana(lista)) {
      if (!Capturar(destino + QStringLiteral("/lista_%1.png").arg(lista))) ++fallos;
      if (auto* cancelar = w->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) cancelar->click();
      QApplication::processEvents();
    } else {
      ++fallos;
    }
  }

  // The exchange with the central server, against a private server when
  // one can run here: the daily sending (envio_diario.png) and the monthly
  // sending (envio_mensual.png) loaded, one day and one month already sent;
  // and the synchronisation window half-way (sincronizacion.png).
  if (apoyo::ServidorMariaDB::Instalado()) {
    apoyo::ServidorMariaDB servidor;
    // Both must succeed; otherwise the server's error is printed. Detener runs either way.
    if (servidor.Iniciar() && servidor.CrearTablasCentrales()) {
      servidor.EscribirAjustes();
      TokenSistema = QStringLiteral("ABCD20250101120000EFGHIJKLM");
      NombreEstablecimiento = QStringLiteral("CENTRO DE SALUD VILLA ADELA");
      // Point 7 carries the facility code and the token just set.
      servidor.EjecutarComoRoot(QStringLiteral("INSERT INTO TblPuntos (PunId, PunCod, PunPai, PunTip, PunNom, PunTok) "
                                               "VALUES (7, ?, 'BOL', 'C.S.', 'VILLA ADELA', ?)"),
                                {CodigoEstablecimiento, TokenSistema});
      const QDate mes = QDate::currentDate().addMonths(-1);
      if (AbrirBaseLocal()) {
        // Six receipt movements on days 3, 6, … 18 of last month.
        for (int d = 1; d <= 6; ++d) {
          InsertarFila("TblMovimiento", {{"MovId", 9000 + d},
                                         {"MvsId", 10},
                                         {"SelId", 1},
                                         {"FinId", 1},
                                         {"LotId", 0},
                                         {"MovEnt", 1},
                                         {"MovSdo", 1},
                                         {"MovFch", QDate(mes.year(), mes.month(), 3 * d).toString("yyyy-MM-dd")}});
        }
        const int anio = mes.year();
        EjecutarSql(
            QStringLiteral("INSERT OR IGNORE INTO TblGestion (GesId, GesNro, GesDir, GesAct) VALUES (90, ?, '0', 1)"),
            {anio});
        // Four monthly reports named by their Spanish month names, 1 to 4.
        for (int m = 1; m <= 4; ++m) {
          InsertarFila(
              "TblIMMs",
              {{"IMMId", 900 + m}, {"IMMNro", m}, {"IMMMes", QLocale(QLocale::Spanish).monthName(m)}, {"GesId", 90}});
        }
        CerrarConexion();
        // An inventory dated day 3 of that month, so one day is already sent; the monthly row for
        // January is already sent too.
        servidor.EjecutarComoRoot(QStringLiteral("INSERT INTO TblInventarios (InvId, PunId, MosId, ModCod, ModNom, "
                                                 "InvFch, InvEnv, InvReg, InvAct) VALUES (0, 7, 3, 1, 'Farmacia', ?, "
                                                 "NOW(), 12, 1)"),
                                  {QDate(mes.year(), mes.month(), 3)});
        servidor.EjecutarComoRoot(
            QStringLiteral("INSERT INTO TblMensuales (MenId, PunId, MenNro, MenMes, MenGes, "
                           "MenFch, MenReg, MenAct) VALUES (0, 7, 1, 'enero', ?, CURDATE(), 2, 1)"),
            {anio});
      }
      // The configuration check answers true while the two sending windows open, and is reset
      // after.
      FijarVerificacionConfiguracion([] { return true; });
      for (const char* clave : {"AdmHerEid", "AdmHerEim"}) {
        OpcionActual = QLatin1String(clave);
        if (QWidget* w = AbrirVentana(OpcionActual)) {
          if (auto* nuevo = w->findChild<QPushButton*>(QStringLiteral("CmdNuevo"))) nuevo->click();
          // The daily one shows the month of the sample days, as the user
          // chooses it.
          if (auto* meses = w->findChild<QComboBox*>(QStringLiteral("CboMes"))) meses->setCurrentIndex(mes.month() - 1);
          if (auto* lista = w->findChild<QComboBox*>(QStringLiteral("CboGes"))) {
            QTest::keyClick(lista, Qt::Key_Return);
          }
          const QString nombre = OpcionActual == QLatin1String("AdmHerEid") ? QStringLiteral("envio_diario")
                                                                            : QStringLiteral("envio_mensual");
          if (!Capturar(destino + QStringLiteral("/") + nombre + QStringLiteral(".png"))) ++fallos;
          if (auto* cancelar = w->findChild<QPushButton*>(QStringLiteral("CmdCancelar"))) {
            // No to the cancel question, then two clicks.
            respuestas::No();
            cancelar->click();
            cancelar->click();
          }
          QApplication::processEvents();
        } else {
          ++fallos;
        }
      }
      FijarVerificacionConfiguracion({});
      // The window works on its first tick and closes: shown here stopped,
      // half-way through its rows.
      auto* sincronizacion = new FrmOtrSin(mdi);
      // Forty-eight bars and the count 48, set by hand on a window that is not started.
      sincronizacion->LblDat->setText(QString(48, QLatin1Char('|')));
      sincronizacion->LblNro->setText(QStringLiteral("48"));
      sincronizacion->show();
      if (!CapturarVentana(sincronizacion, destino + QStringLiteral("/sincronizacion.png"))) ++fallos;
      delete sincronizacion;
    } else {
      salida << "sin servidor central: " << servidor.Error() << "\n";
    }
    servidor.Detener();
  }

  // The reference list of medicines, loaded.
  OpcionActual = QStringLiteral("AdmRefMed");
  auto* ref = qobject_cast<FrmAdmRef*>(AbrirVentana(QStringLiteral("AdmRefMed")));
  if (ref) {
    QTest::mouseClick(ref->CmdNuevo, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/referencias.png"))) ++fallos;
    // Its report, previewed for real (on a machine with no printer, as a
    // virtual X server is).
    respuestas::Desactivar();
    QTest::mouseClick(ref->CmdImprimir, Qt::LeftButton);
    Esperar(1500);
    if (!Capturar(destino + QStringLiteral("/vista_preliminar.png"))) ++fallos;
    respuestas::Activar();
  } else {
    ++fallos;
  }

  fallos += CapturarRegistros(destino);

  // The selection of medicines at stage 6: a few selected, one used up
  // (orange) and one never stocked (red); the catalogue searched by name,
  // a row added; then its saved look; and the dialog of the supply pick
  // list for supplies, with a supply added.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // Visible dialogs are closed before the reference window.
    if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
  }
  if (ref) ref->CerrarVentana();
  if (AbrirBaseLocal()) {
    // The stock windows' supplies and ledger make way for the selection's.
    EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento"));
    // Supplies from the medicine catalogue except M03, numbered 1, 2, … by code order.
    EjecutarSql(QStringLiteral("DELETE FROM TblSeleccion WHERE SelId > 0"));
    EjecutarSql(
        QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, "
                       "SelPor, SelSal, SelDis, SelCla, SelAct) SELECT ROW_NUMBER() OVER (ORDER BY MedCod), "
                       "1, MedCod, MedNom, MedFof, MedCon, '0', 10, 0, 0, 0, 1 FROM TblMedicamentos "
                       "WHERE MedCod <> 'M03'"));
    // Supply 1 gets 100 in and 20 out (balance 80); supply 2 gets 30 in; supply 3 gets 40 in and
    // 40 out (balance 0). Supplies with no movement are never stocked.
    for (const auto& [mov, sel, entra, sale] :
         {std::tuple{1, 1, 100, 20}, std::tuple{2, 2, 30, 0}, std::tuple{3, 3, 40, 0}, std::tuple{4, 3, 0, 40}}) {
      InsertarFila("TblMovimiento", {{"MovId", mov},
                                     {"SelId", sel},
                                     {"FinId", 1},
                                     {"MovEnt", entra},
                                     {"MovSal", sale},
                                     {"MovSdo", entra - sale},
                                     {"MovFch", "2026-03-10"}});
    }
    CerrarConexion();
  }
  // Stage 6 of the selection.
  NivelRestriccion = 6;
  OpcionActual = QStringLiteral("SelMedEse");
  auto* sel = qobject_cast<FrmSelSum*>(AbrirVentana(QStringLiteral("SelMedEse")));
  if (sel) {
    Esperar();
    QTest::mouseClick(sel->CmdNuevo, Qt::LeftButton);
    // Search "amox", Return, then add the current catalogue row. The empty search with Return
    // brings the full catalogue back.
    Escribir(sel->TxtSu1, QStringLiteral("amox"));
    QTest::keyClick(sel->TxtSu1, Qt::Key_Return);
    sel->VfxSum->setFocus();
    Esperar();
    QTest::mouseClick(sel->CmdAgregar, Qt::LeftButton);
    Escribir(sel->TxtSu1, QStringLiteral(""));
    QTest::keyClick(sel->TxtSu1, Qt::Key_Return);
    sel->VfxSel->setFocus();
    if (!Capturar(destino + QStringLiteral("/seleccion.png"))) ++fallos;
    respuestas::Aceptar();
    QTest::mouseClick(sel->CmdAceptar, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/seleccion_guardada.png"))) ++fallos;
    sel->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  // Set before the dialog is made.
  CodigoMenu = 2;
  auto* dialogo = new FrmOtrSelSum(mdi);
  dialogo->show();
  Esperar();
  dialogo->VfxSum->setFocus();
  QTest::mouseClick(dialogo->CmdAgregar, Qt::LeftButton);
  dialogo->VfxSum->setFocus();
  if (!Capturar(destino + QStringLiteral("/seleccion_dialogo.png"))) ++fallos;
  delete dialogo;

  // The selection reports and chart, their popups answered from the queue,
  // alone in the main window.
  Esperar();
  NivelRestriccion = 1;
  if (AbrirBaseLocal()) {
    EjecutarSql(QStringLiteral("DELETE FROM TblMovimiento"));
    EjecutarSql(QStringLiteral("DELETE FROM TblSeleccion"));
    // The selection is rebuilt over the reference catalogue for the reports.
    prueba_sel::LlenarSeleccionSobreReferencias();
    CerrarConexion();
  }
  namespace menus = plataforma::respuestasMenu;
  menus::Activar();
  OpcionActual = QStringLiteral("SelRepSum");
  if (auto* rep = qobject_cast<FrmSelRep*>(AbrirVentana(OpcionActual))) {
    menus::Elegir(QStringLiteral("MnuNoeSum"));
    QTest::mouseClick(rep->CmdNuevo, Qt::LeftButton);
    Escribir(rep->TxtBu1, QStringLiteral("GLU"));
    if (!Capturar(destino + QStringLiteral("/seleccion_suministros.png"))) ++fallos;
    // The classification column, searched by ANTB, with activated emitted by hand.
    Elegir(rep->CboCol, QStringLiteral("Clasificaciones (Sum)"));
    Elegir(rep->CboBus, QStringLiteral("ANTB"));
    emit rep->CboBus->activated(rep->CboBus->currentIndex());
    if (!Capturar(destino + QStringLiteral("/seleccion_clasificacion.png"))) ++fallos;
    rep->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("SelRepPrs");
  if (auto* rel = qobject_cast<FrmSelRep*>(AbrirVentana(OpcionActual))) {
    menus::Elegir(QStringLiteral("MnuPrePre"));
    QTest::mouseClick(rel->CmdNuevo, Qt::LeftButton);
    rel->ChkAgr->click();
    if (!Capturar(destino + QStringLiteral("/seleccion_relacionados.png"))) ++fallos;
    rel->CerrarVentana();
    Esperar();
  } else {
    ++fallos;
  }
  OpcionActual = QStringLiteral("SelGra");
  if (auto* gra = qobject_cast<FrmSelGra*>(AbrirVentana(OpcionActual))) {
    menus::Elegir(QStringLiteral("MnuOpcNr1"));
    QTest::mouseClick(gra->CmdNuevo, Qt::LeftButton);
    if (!Capturar(destino + QStringLiteral("/seleccion_grafica.png"))) ++fallos;
    // "Gráfica": the chart sheet's print preview, over the window.
    respuestas::Desactivar();
    // Queued for the popup the print click shows.
    menus::Elegir(QStringLiteral("MnuImpGra"));
    QTest::mouseClick(gra->CmdImprimir, Qt::LeftButton);
    Esperar(1500);
    if (!Capturar(destino + QStringLiteral("/seleccion_grafica_vista.png"))) ++fallos;
    respuestas::Activar();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->inherits("QPrintPreviewDialog")) w->close();
    }
  } else {
    ++fallos;
  }
  for (const auto& t : menus::Inesperados()) salida << "menú inesperado: " << t << "\n";
  menus::Desactivar();

  // This step deletes every year row; later steps that need year 90 insert it with INSERT OR
  // IGNORE.
  fallos += CapturarGestiones(destino);

  // The file dialog on the application folder, in its detail view.
  {
    // On the temporary application folder, with the program's preparation applied and the detail
    // view.
    QFileDialog dialogo(mdi, QStringLiteral("Abrir Archivo de Distribución"), carpeta.path(),
                        QStringLiteral("Archivos (*.db *.conf)"));
    plataforma::PrepararDialogoArchivo(dialogo);
    dialogo.setViewMode(QFileDialog::Detail);
    dialogo.show();
    Esperar(800);
    if (!Capturar(destino + QStringLiteral("/dialogo_archivo.png"))) ++fallos;
    dialogo.close();
  }

  fallos += CapturarUsoRacional(destino);

  fallos += CapturarVisorInformes(destino);

  fallos += CapturarListasInformes(destino);

  fallos += CapturarReportesUso(destino);

  fallos += CapturarInformesSuministro(destino);

  fallos += CapturarListaRecetarios(destino);

  fallos += CapturarReportesAlmacen(destino);

  fallos += CapturarFamiliasReporteAlmacen(destino);

  fallos += CapturarDocumentosAlmacen(destino);

  fallos += CapturarProgramacion(destino);

  fallos += CapturarCuentaPropia(destino);
  fallos += CapturarGraficasAlmacenUso(destino);
  fallos += CapturarCotizacion(destino);
  fallos += CapturarClasificaciones(destino);
  fallos += CapturarEliminaciones(destino);
  fallos += CapturarReportesAdministracion(destino);
  fallos += CapturarConfiguracionSaldos(destino);
  fallos += CapturarModificacion(destino);
  fallos += CapturarModificacionRecetario(destino);
  fallos += CapturarMovimientoPrograma(destino);
  fallos += CapturarAvisosDeDatos(destino);
  fallos += CapturarFocoAlAbrir(destino);
  fallos += CapturarGrillaBloqueada(destino);
  fallos += CapturarCopiaDeRuta(destino);

  // Every box shown and every unexpected box are printed before exit.
  for (const auto& c : respuestas::Mostrados()) salida << "cuadro: " << c.texto << "\n";
  for (const auto& t : respuestas::Inesperados()) salida << "inesperado: " << t << "\n";
  salida.flush();
  // std::_Exit ends the process without destructors or stream flushing, hence the flush above; the
  // code is 0 only when no step failed.
  std::_Exit(fallos == 0 ? 0 : 1);
}
