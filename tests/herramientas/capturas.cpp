// Takes screenshots of the program's windows on a fresh application folder,
// for looking at them as a user sees them (run by scripts/capturas under a
// virtual X server):
//   capturas <carpeta de salida>
// It writes login.png (the login window), principal.png (the main window
// maximised with the facility data window inside it, locked),
// administrativos.png (the facility data window in its saved look, after a
// save), referencias.png (the reference list of medicines) and
// vista_preliminar.png (its report's print preview), seleccion.png and
// seleccion_guardada.png (the selection of medicines at stage 6, editing
// and saved), seleccion_dialogo.png (the supply pick list's dialog), and
// the selection reports and chart: seleccion_suministros.png (the supplies
// list with its three search boxes), seleccion_clasificacion.png (narrowed
// by a classification), seleccion_relacionados.png (the related services
// grouped) and seleccion_grafica.png (the chart's counts). The message
// boxes are answered from the test answer queue; the boxes shown go to the
// standard output.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cstdlib>

#include "catalogos/ApoyoReferencias.h"
#include "catalogos/FrmAdmRef.h"
#include "catalogos/FrmAdmRegAdm.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Apariencia.h"
#include "plataforma/Computadora.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "seleccion/ApoyoReportesSeleccion.h"
#include "seleccion/FrmOtrSelSum.h"
#include "seleccion/FrmSelGra.h"
#include "seleccion/FrmSelRep.h"
#include "seleccion/FrmSelSum.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"

namespace respuestas = plataforma::respuestas;

namespace {

QTextStream salida(stdout);

void Esperar(int ms = 300) {
  QTest::qWait(ms);
  QApplication::processEvents();
}

bool Capturar(const QString& archivo) {
  Esperar();
  const QPixmap pantalla = QGuiApplication::primaryScreen()->grabWindow(0);
  const bool ok = pantalla.save(archivo);
  salida << (ok ? "escrita " : "NO escrita ") << archivo << "\n";
  return ok;
}

void Escribir(const QString& ruta, const QByteArray& datos) {
  QFile f(ruta);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(datos);
}

// The catalogues the facility window lists, and a facility with its
// responsible person, as the facility window's tests have them.
void DatosMuestra() {
  if (!AbrirBaseLocal()) return;
  prueba_ref::LlenarReferencias();
  EjecutarSql(QStringLiteral("UPDATE TblDepartamentos SET DepSgs = 'LPZ' WHERE DepCod = '1'"));
  EjecutarSql(QStringLiteral("UPDATE TblDepartamentos SET DepSgs = 'ORU' WHERE DepCod = '2'"));
  InsertarFila("TblDepartamentos", {{"DepCod", "8"}, {"DepNom", "BENI"}, {"DepSgs", "BEN"}});
  InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUIMICO"}});
  InsertarFila("TblProfesiones", {{"PrfId", 4}, {"PrfNom", "FARMACEUTICO"}});
  InsertarFila("TblCargos", {{"CarId", 5}, {"CarNom", "RESPONSABLE DE FARMACIA"}});
  for (int n = 10; n < 20; ++n) {
    InsertarFila("TblEstablecimientos", {{"EstCod", QStringLiteral("2000%1").arg(n)},
                                         {"EstNom", QStringLiteral("CENTRO DE SALUD VILLA ADELA %1").arg(n)}});
  }
  CerrarConexion();
}

void Elegir(QComboBox* combo, const QString& texto) { combo->setCurrentIndex(combo->findText(texto)); }

void Escribir(QLineEdit* caja, const QString& texto) {
  caja->setFocus();
  caja->selectAll();
  QTest::keyClick(caja, Qt::Key_Backspace);
  QTest::keyClicks(caja, texto);
}

void LlenarAdministrativos(FrmAdmRegAdm* v) {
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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  plataforma::PrepararAplicacion();
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    QTextStream(stderr) << "Uso: capturas <carpeta de salida>\n";
    return 2;
  }
  const QString destino = QDir(args.at(1)).absolutePath();
  QDir().mkpath(destino);
  QTemporaryDir carpeta;
  qputenv("TALVO_CARPETA", carpeta.path().toUtf8());
  // A machine described as the facility window's tests describe it.
  const QString proc = carpeta.filePath(QStringLiteral("proc"));
  QDir(proc).mkpath(QStringLiteral("sys/kernel"));
  Escribir(proc + QStringLiteral("/cpuinfo"),
           "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i5-8265U CPU\ncpu MHz\t\t: 1800.000\n");
  Escribir(proc + QStringLiteral("/meminfo"), "MemTotal:       8388608 kB\nMemFree:  1000 kB\n");
  Escribir(proc + QStringLiteral("/sys/kernel/osrelease"), "6.1.0-18-amd64\n");
  FijarCarpetaSistema(proc);
  respuestas::Activar();
  int fallos = 0;

  // The login window, as it opens on a new installation.
  auto* login = new FrmLog;
  login->show();
  if (!Capturar(destino + QStringLiteral("/login.png"))) ++fallos;
  login->close();
  delete login;

  DatosMuestra();
  NivelRestriccion = 1;
  CodigoEstablecimiento = QStringLiteral("200010");
  NombreUsuario = QStringLiteral("ADMINISTRADOR");

  // The main window maximised, with the facility window inside it.
  FrmMdi* mdi = FrmMdi::Instancia();
  mdi->show();
  Esperar(500);
  mdi->showMaximized();
  Esperar(800);
  salida << "principal: estado " << mdi->WindowState() << ", " << mdi->width() << "x" << mdi->height() << "\n";
  OpcionActual = QStringLiteral("AdmRegAdm");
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

  // The selection of medicines at stage 6: a few selected, one used up
  // (orange) and one never stocked (red); the catalogue searched by name,
  // a row added; then its saved look; and the dialog of the supply pick
  // list for supplies, with a supply added.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QDialog*>(w) && w->isVisible()) w->close();
  }
  if (ref) ref->CerrarVentana();
  if (AbrirBaseLocal()) {
    EjecutarSql(QStringLiteral("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, "
                               "SelPor, SelSal, SelDis, SelCla, SelAct) SELECT ROW_NUMBER() OVER (ORDER BY MedCod), "
                               "1, MedCod, MedNom, MedFof, MedCon, '0', 10, 0, 0, 0, 1 FROM TblMedicamentos "
                               "WHERE MedCod <> 'M03'"));
    for (const auto& [mov, sel, entra, sale] : {std::tuple{1, 1, 100, 20}, std::tuple{2, 2, 30, 0},
                                                std::tuple{3, 3, 40, 0}, std::tuple{4, 3, 0, 40}}) {
      InsertarFila("TblMovimiento", {{"MovId", mov}, {"SelId", sel}, {"FinId", 1}, {"MovEnt", entra},
                                     {"MovSal", sale}, {"MovSdo", entra - sale}, {"MovFch", "2026-03-10"}});
    }
    CerrarConexion();
  }
  NivelRestriccion = 6;
  OpcionActual = QStringLiteral("SelMedEse");
  auto* sel = qobject_cast<FrmSelSum*>(AbrirVentana(QStringLiteral("SelMedEse")));
  if (sel) {
    Esperar();
    QTest::mouseClick(sel->CmdNuevo, Qt::LeftButton);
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
  } else {
    ++fallos;
  }
  for (const auto& t : menus::Inesperados()) salida << "menú inesperado: " << t << "\n";
  menus::Desactivar();


  for (const auto& c : respuestas::Mostrados()) salida << "cuadro: " << c.texto << "\n";
  for (const auto& t : respuestas::Inesperados()) salida << "inesperado: " << t << "\n";
  salida.flush();
  std::_Exit(fallos == 0 ? 0 : 1);
}
