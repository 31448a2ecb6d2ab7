// Takes screenshots of the program's windows on a fresh application folder,
// for looking at them as a user sees them (run by scripts/capturas under a
// virtual X server):
//   capturas <carpeta de salida>
// It writes login.png (the login window), principal.png (the main window
// maximised with the facility data window inside it, locked),
// administrativos.png (the facility data window in its saved look, after a
// save), entrada.png and entrada_guardada.png (a receipt while its third
// line is typed, then saved), ajuste_negativo.png (a negative adjustment
// with a line and a lot chosen), referencias.png (the reference list of
// medicines) and vista_preliminar.png (its report's print preview). The message
// boxes are answered from the test answer queue; the boxes shown go to the
// standard output.

#include <QApplication>
#include <QComboBox>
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
#include "almacen/VentanaAlmacen.h"
#include "datos/Fechas.h"
#include "plataforma/MenuEmergente.h"
#include <QDateEdit>
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Apariencia.h"
#include "plataforma/Computadora.h"
#include "plataforma/Cuadros.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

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


// A supplier, a representative, two supplies, and a lot in stock of each.
void DatosAlmacen() {
  if (!AbrirBaseLocal()) return;
  InsertarFila("TblSeleccion", {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "M0001"}, {"SelNom", "PARACETAMOL"},
                                {"SelFof", "TABLETA"}, {"SelCon", "500 mg"}, {"SelCos", "2.50"}, {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 2}, {"SelTip", 2}, {"SelCod", "I0002"}, {"SelNom", "JERINGA DESCARTABLE"},
                                {"SelFof", "UNIDAD"}, {"SelCon", "5 ml"}, {"SelCos", "0.80"}, {"SelAct", 1}});
  InsertarFila("TblProveedores", {{"ProId", 4}, {"ProNom", "DROGUERIA CENTRAL DEL SUR"}, {"ProSts", 1}, {"ProAct", 1}});
  InsertarFila("TblReceptores", {{"RecId", 6}, {"RecNom", "HOSPITAL DEL NORTE"}, {"RecSts", 0}, {"RecAct", 1}});
  InsertarFila("TblMovimientos", {{"MvsId", 41}, {"MvsTip", "VENCIMIENTO"}, {"ClaNro", 4}});
  const QString vto = FormatearFechaSql(QDate::currentDate().addMonths(5));
  for (int lote : {1, 2}) {
    InsertarFila("TblLotes", {{"LotId", lote}, {"LotNro", QStringLiteral("LT-2026-%1").arg(lote)}, {"LotVto", vto},
                              {"LotCos", "2.00"}, {"LotAct", 1}, {"LotGen", 1}, {"LotNac", 0}});
    InsertarFila("TblMovimiento", {{"MovId", lote}, {"MvsId", 10}, {"SelId", lote}, {"FinId", 1}, {"PrgId", 0},
                                   {"EntId", 0}, {"PosId", 0}, {"SalId", 0}, {"NegId", 0}, {"MovEnt", 120},
                                   {"MovPos", 0}, {"MovSal", 0}, {"MovNeg", 0}, {"MovSdo", 120}, {"MovCos", "2.00"},
                                   {"MovVal", "240"}, {"LotId", lote}, {"MovRec", 0},
                                   {"MovFch", FormatearFechaSql(QDate::currentDate().addDays(-QDate::currentDate().day() + 1))},
                                   {"UsuId", 1}});
  }
  CerrarConexion();
}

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

  // The receipt while a line is typed, then saved; the negative adjustment
  // with its lines.
  DatosAlmacen();
  GestionActual = QDate::currentDate().year();
  NivelRestriccion = 11;
  respuestasMenu::Activar();
  respuestasMenu::Elegir(QStringLiteral("MnuEntReg"));
  OpcionActual = QStringLiteral("AlmEnt");
  if (auto* ent = qobject_cast<VentanaAlmacen*>(AbrirVentana(QStringLiteral("AlmEnt")))) {
    ent->CmdNuevo->click();
    ent->TxtDoc->setText(QStringLiteral("4587"));
    ent->CboFin->setCurrentIndex(0);
    emit ent->CboFin->activated(0);
    dynamic_cast<ReceptorProveedor*>(ent)->CargarProveedor(4, QStringLiteral("DROGUERIA CENTRAL DEL SUR"), 1);
    ent->CargarRepresentante(0, QStringLiteral("SIN REPRESENTANTE"), 0);
    LineaEntrada(ent, 1, QStringLiteral("LT-A1"), QStringLiteral("100"), QStringLiteral("2.40"));
    ent->CmdAgregar->click();
    LineaEntrada(ent, 2, QStringLiteral("JR-77"), QStringLiteral("250"), QStringLiteral("0.95"));
    respuestas::Si();
    ent->CmdAgregar->click();
    LineaEntrada(ent, 1, QStringLiteral("LT-B2"), QStringLiteral("40"), QStringLiteral("2.50"));
    if (!Capturar(destino + QStringLiteral("/entrada.png"))) ++fallos;
    ent->CmdAgregar->click();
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
  OpcionActual = QStringLiteral("AlmNeg");
  if (auto* neg = qobject_cast<VentanaAlmacen*>(AbrirVentana(QStringLiteral("AlmNeg")))) {
    neg->CmdNuevo->click();
    neg->CboFin->setCurrentIndex(0);
    emit neg->CboFin->activated(0);
    neg->CboAju->setCurrentIndex(0);
    dynamic_cast<ReceptorReceptor*>(neg)->CargarReceptor(6, QStringLiteral("HOSPITAL DEL NORTE"), 0);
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
  respuestasMenu::Desactivar();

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


  for (const auto& c : respuestas::Mostrados()) salida << "cuadro: " << c.texto << "\n";
  for (const auto& t : respuestas::Inesperados()) salida << "inesperado: " << t << "\n";
  salida.flush();
  std::_Exit(fallos == 0 ? 0 : 1);
}
