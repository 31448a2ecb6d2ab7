// The facility data window as a person uses it: the locked window, "&Nuevo"
// on a new and on a registered facility, every check of "&Aceptar" in screen
// order with its message, mark and focus, the save and the rows it writes,
// the facility globals after it, the look-alike grid of PI codes, the
// computer's description, "&Cancelar", and the ways the window is opened.

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmRegAdm.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Filtros.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Computadora.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;
using apoyo::ContarBase;
using apoyo::Elegir;
using apoyo::FilaBase;
using apoyo::Reescribir;
using apoyo::TextosCuadros;

namespace {

// Expected processor text, built from the fake cpuinfo below: the model name in capitals with the
// clock in GHz, so 1800 MHz reads as "(1.80 GHZ)". Both a new entry and a reload of a saved
// facility expect exactly this text.
const QString kCpu = QStringLiteral("INTEL(R) CORE(TM) I5-8265U CPU (1.80 GHZ)");
// Second box expected after a refused CPU, RAM or SO field (rows with ayuda set); "\r" is its line
// break.
const QString kDondeEncontrar = QStringLiteral(
    "Este dato lo podrá encontrar en:\rClic en Inicio > Clic derecho en Mi PC/Equipo > Clic en Propiedades.");

// What the machine reports: processor, speed, memory and kernel version.
void EscribirMaquina(const QString& carpeta, qulonglong memoriaKb) {
  // mkpath also creates the folder itself, so the three files can be written into a fresh test
  // folder; init then points FijarCarpetaSistema at it, and the computer fields are expected to
  // follow these files rather than the real machine.
  QDir(carpeta).mkpath(QStringLiteral("sys/kernel"));
  apoyo::EscribirArchivo(carpeta + "/cpuinfo",
                         "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i5-8265U CPU\n"
                         "cpu MHz\t\t: 1800.000\n");
  // memoriaKb becomes MemTotal; 8388608 kB is 8 × 1024 × 1024, expected as "8.00 GB", and 16777216
  // kB as "16.00 GB" in computadoraCambiada.
  apoyo::EscribirArchivo(carpeta + "/meminfo",
                         QByteArray("MemTotal:       ") + QByteArray::number(memoriaKb) + " kB\nMemFree:  1000 kB\n");
  apoyo::EscribirArchivo(carpeta + "/sys/kernel/osrelease", "6.1.0-18-amd64\n");
}

// The expected SO text comes from the host's QSysInfo name, passed through the same text filter
// and cut to 250 characters, so this expectation depends on the machine running the tests and not
// on the osrelease file above.
QString SistemaEsperado() { return FiltrarTexto(TipoFiltro::Texto, QSysInfo::prettyProductName()).left(250); }

// Seeds the lookup tables in a fresh database. Department codes are "01" (leading zero) and "B1"
// (letter), so a save that turned codes into numbers would not match the rows expected later. By
// abbreviation BEN sorts before LPZ, which puts BENI first in the lists.
void Catalogos() {
  InsertarFila("TblDepartamentos", {{"DepCod", "01"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
  InsertarFila("TblDepartamentos", {{"DepCod", "B1"}, {"DepNom", "BENI"}, {"DepSgs", "BEN"}});
  InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUIMICO"}});
  InsertarFila("TblProfesiones", {{"PrfId", 4}, {"PrfNom", "FARMACEUTICO"}});
  InsertarFila("TblCargos", {{"CarId", 5}, {"CarNom", "RESPONSABLE DE FARMACIA"}});
  // 55 establishments 200010 to 200064, and a few other codes.
  for (int n = 10; n < 65; ++n) {
    // arg(n) with n from 10 to 64 gives the six-digit codes 200010 to 200064; with the three rows
    // below there are 58 codes, more than the 50 rows the grid is expected to show for an empty or
    // broad prefix.
    InsertarFila("TblEstablecimientos", {{"EstCod", QStringLiteral("2000%1").arg(n)},
                                         {"EstNom", QStringLiteral("ESTABLECIMIENTO %1").arg(n)}});
  }
  // Seven digits, five digits and a letter: similares uses these for prefix matches ("3" finds
  // both 3… codes) and for the capital L the code box accepts.
  InsertarFila("TblEstablecimientos", {{"EstCod", "3000101"}, {"EstNom", "SIETE CIFRAS"}});
  InsertarFila("TblEstablecimientos", {{"EstCod", "30002"}, {"EstNom", "CINCO CIFRAS"}});
  InsertarFila("TblEstablecimientos", {{"EstCod", "10L5"}, {"EstNom", "CON LETRA"}});
}

// Reads column 0 of every grid row. An empty grid is expected to come back as one empty string,
// {""}, not as an empty list.
QStringList TextosGrilla(const Grilla& g) {
  QStringList textos;
  for (int f = 0; f < g.Rows(); ++f) textos << g.TextMatrix(f, 0);
  return textos;
}

}  // namespace

// Each test builds its own window through Abrir; init and cleanup reset the database, the fake
// machine folder, the main window hook and the globals around every test, so no state carries
// over. ventana_ is a QPointer, so it turns null when the window deletes itself, which both
// cancelar's wait and cleanup's delete rely on.
class PruebaFrmAdmRegAdm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // Fake main window installed in init; its llamadas list records the calls the window makes on
  // it, as cancelar checks for "Primera".
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmRegAdm> ventana_;

  // Folder inside the test environment that stands for the machine's system files.
  QString Maquina() const { return entorno_.Ruta("maquina"); }

  // The window opened from the menu and shown active, as a person sees it.
  FrmAdmRegAdm* Abrir() {
    // The option is set before construction, as the menu would; the window's OpcionVentana is
    // later expected to read "AdmRegAdm".
    OpcionActual = QStringLiteral("AdmRegAdm");
    ventana_ = new FrmAdmRegAdm;
    // Shown and activated so focus checks on QApplication::focusWidget() behave as for a user.
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  template <typename T>
  T* Control(const char* nombre) {
    // Looks a child up by object name; findChild returns null when none matches.
    return ventana_->findChild<T*>(QLatin1String(nombre));
  }

  // "&Nuevo" on a new facility and every field filled right: the department
  // has a code with a leading zero and the place of issue a code with a letter.
  void Llenar(FrmAdmRegAdm* v) {
    // "&Nuevo" comes first because it enables the fields and fills the combos; choosing before
    // that would find nothing. The values pass every check: CboDep takes LA PAZ (code "01") and
    // CboExp takes BEN (code "B1"), so the saved rows show which combo fed which table, and 200010
    // is in the list, so no PI warning appears.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Elegir(v->CboDep, "LA PAZ");
    Reescribir(v->TxtCoo, "red norte");
    Reescribir(v->TxtMun, "el alto");
    Elegir(v->CboCla, "C.S.");
    Reescribir(v->TxtEst, "villa adela");
    Reescribir(v->TxtDir, "av. bolivia 12");
    Reescribir(v->TxtTel, "2845512");
    Elegir(v->CboTip, "FIM");
    Elegir(v->CboNiv, "Primer Nivel");
    Reescribir(v->TxtCod, "200010");
    Reescribir(v->TxtNom, "ana maria");
    Reescribir(v->TxtApe, "quispe");
    Reescribir(v->TxtApm, "mamani");
    Reescribir(v->TxtIde, "4455667");
    Elegir(v->CboExp, "BEN");
    Elegir(v->CboPro, "BIOQUIMICO");
    Elegir(v->CboCar, "RESPONSABLE DE FARMACIA");
    Reescribir(v->TxtCel, "71234567");
    Reescribir(v->TxtCor, "ana@salud.bo");
  }

  // Fills the window and saves it, answering Yes.
  void LlenarYGuardar(FrmAdmRegAdm* v) {
    Llenar(v);
    // Answers are queued in the order the boxes appear: Yes to the save question, then OK to the
    // success message.
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
  }

 private slots:
  // Every test starts from a fresh environment and an empty window registry; the catalogs are
  // written through an open connection that is closed again, because several tests expect no open
  // connection while the window is idle.
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    // Seeding cannot go on without the local base, so the test stops here if it fails to open.
    QVERIFY(AbrirBaseLocal());
    Catalogos();
    CerrarConexion();
    // 8388608 kB of memory, expected as "8.00 GB".
    EscribirMaquina(Maquina(), 8388608);
    FijarCarpetaSistema(Maquina());
    NivelRestriccion = 1;
    // Emptied so each test sees only the calls made during that test.
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    // ventana_ is already null if the window closed itself; deleting a null pointer does nothing.
    delete ventana_;
    OlvidarVentanas();
    FijarCarpetaSistema(QString());
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    // Globals and hooks are reset before the environment ends, undoing init.
    entorno_.Terminar();
  }

  // Opened: locked, empty and grey, only "&Nuevo" and "&Cancelar" usable; the
  // tab order runs from "&Nuevo" through the 24 fields to the buttons.
  void abreBloqueado() {
    FrmAdmRegAdm* v = Abrir();
    QCOMPARE(v->windowTitle(), QString("Administración > Registros > Administrativos"));
    QCOMPARE(v->OpcionVentana, QString("AdmRegAdm"));
    QVERIFY(v->VentanaBloqueada);
    // The 24 fields are expected disabled and grey (SombraBoton), with the grid grey as well.
    const QList<QWidget*> campos = v->Campos();
    QCOMPARE(campos.size(), 24);
    for (QWidget* campo : campos) {
      QVERIFY2(!campo->isEnabled(), qPrintable(campo->objectName()));
      QCOMPARE(ColorFondo(campo), colores::SombraBoton);
    }
    QCOMPARE(v->VfxSim->BackColor(), colores::SombraBoton);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());

    // Only the 24 fields and the three buttons count; OrdenFoco follows the tab chain from
    // CmdNuevo, skips any other widget and stops after at most 30 steps, so the expected 27 names
    // prove the chain reaches both buttons without looping.
    QSet<QWidget*> interesan(campos.begin(), campos.end());
    interesan << v->CmdNuevo << v->CmdAceptar << v->CmdCancelar;
    const auto interesa = [&interesan](QWidget* w) { return interesan.contains(w); };
    const QStringList orden = apoyo::OrdenFoco(v->CmdNuevo, interesa, 30);
    QCOMPARE(orden, (QStringList{"CmdNuevo", "CboDep", "TxtCoo", "TxtMun", "CboCla",     "TxtEst",     "TxtDir",
                                 "TxtTel",   "CboTip", "CboNiv", "TxtMax", "TxtMin",     "TxtCpu",     "TxtRam",
                                 "TxtWin",   "TxtCod", "TxtNom", "TxtApe", "TxtApm",     "TxtIde",     "CboExp",
                                 "CboPro",   "CboCar", "TxtCel", "TxtCor", "CmdAceptar", "CmdCancelar"}));
  }

  // On a new facility "&Nuevo" proposes the limits, reads the computer at once
  // without asking, and leaves everything else empty and unselected.
  void nuevoEnBaseNueva() {
    FrmAdmRegAdm* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // No box at all: on an empty base the computer is read without asking.
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(!v->VentanaBloqueada);
    // Proposed limits are 4.5 and 1.5, as text.
    QCOMPARE(v->TxtMax->text(), QString("4.5"));
    QCOMPARE(v->TxtMin->text(), QString("1.5"));
    // CPU, RAM and SO come straight from the fake machine files and the host name.
    QCOMPARE(v->TxtCpu->text(), kCpu);
    QCOMPARE(v->TxtRam->text(), QString("8.00 GB"));
    QCOMPARE(v->TxtWin->text(), SistemaEsperado());
    for (QLineEdit* caja : {v->TxtCoo, v->TxtMun, v->TxtEst, v->TxtDir, v->TxtTel, v->TxtCod, v->TxtNom, v->TxtApe,
                            v->TxtApm, v->TxtIde, v->TxtCel, v->TxtCor}) {
      QVERIFY2(caja->text().isEmpty(), qPrintable(caja->objectName()));
    }
    for (QComboBox* combo : {v->CboDep, v->CboCla, v->CboTip, v->CboNiv, v->CboExp, v->CboPro, v->CboCar}) {
      QCOMPARE(combo->currentIndex(), -1);
    }
    // Twelve facility classes; the last shows "LAB" with item data 12.
    QCOMPARE(v->CboCla->count(), 12);
    QCOMPARE(v->CboCla->itemText(11), QString("LAB"));
    QCOMPARE(v->CboCla->itemData(11).toInt(), 12);
    QCOMPARE(v->CboTip->count(), 3);
    QCOMPARE(v->CboNiv->itemText(2), QString("Tercer Nivel"));
    // Departments by name and by abbreviation, both in abbreviation order,
    // the code as item data.
    QCOMPARE(v->CboDep->count(), 3);
    // BENI first because BEN sorts before LPZ; the code, not the name, is the item data, so
    // CboExp's second item LPZ carries "01".
    QCOMPARE(v->CboDep->itemText(0), QString("BENI"));
    QCOMPARE(v->CboDep->itemData(0).toString(), QString("B1"));
    QCOMPARE(v->CboExp->itemText(1), QString("LPZ"));
    QCOMPARE(v->CboExp->itemData(1).toString(), QString("01"));
    QCOMPARE(v->CboPro->count(), 3);
    // The code box is empty, so the grid holds one empty line instead of the first 50 codes.
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{""});
    for (QWidget* campo : v->Campos()) {
      QVERIFY2(campo->isEnabled(), qPrintable(campo->objectName()));
    }
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    // Focus lands on the first field of the screen order.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboDep));
    // Loading the combos must leave the connection closed.
    QVERIFY(!ConexionActiva.isOpen());
  }

  // ---- The checks of "&Aceptar" ----

  // Every field filled right, then one broken at a time: its check refuses
  // with its message, marks the field and gives it the focus; nothing else is
  // marked and nothing is written.
  void verificaciones_data() {
    // campo is the broken field's object name; valor is the text put in a box (combos are cleared
    // instead); mensaje and color are the expected warning and mark; ayuda tells whether the
    // "where to find it" box follows.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<qlonglong>("color");
    QTest::addColumn<bool>("ayuda");
    // Builds the sign warning, which quotes the trimmed text between ">>|" and "|<<"; " AV
    // BOLIVIA, " is quoted as "AV BOLIVIA,", so the trailing comma is what is refused.
    const auto signos = [](const QString& t) {
      return QStringLiteral("No puede registrar signos al comienzo o al final del texto.\r\r>>|") + t +
             QStringLiteral("|<<");
    };
    // Yellow for a missing value (the same colour a focused field takes) and red for a value that
    // is present but wrong.
    const qlonglong A = colores::Amarillo;
    const qlonglong R = colores::Rojo;
    QTest::newRow("01 departamento") << "CboDep"
                                     << ""
                                     << "Seleccionar el servicio departamental de salud (SEDES)." << A << false;
    QTest::newRow("02 red vacía") << "TxtCoo"
                                  << ""
                                  << "Resgistrar la coordinación de red (CR)." << A << false;
    // Spaces alone count as empty.
    QTest::newRow("02 red en blanco") << "TxtCoo"
                                      << "   "
                                      << "Resgistrar la coordinación de red (CR)." << A << false;
    QTest::newRow("03 red con signo") << "TxtCoo"
                                      << "-RED" << signos("-RED") << A << false;
    QTest::newRow("04 municipio") << "TxtMun"
                                  << ""
                                  << "Registrar el municipio (MUN)." << A << false;
    QTest::newRow("05 municipio con signo") << "TxtMun"
                                            << "EL ALTO/" << signos("EL ALTO/") << A << false;
    QTest::newRow("06 clase") << "CboCla"
                              << ""
                              << "Seleccionar el tipo de establecimiento de salud." << A << false;
    QTest::newRow("07 nombre") << "TxtEst"
                               << ""
                               << "Registrar el nombre del establecimiento de salud." << A << false;
    QTest::newRow("08 nombre con signo") << "TxtEst"
                                         << "#VILLA" << signos("#VILLA") << A << false;
    QTest::newRow("09 dirección") << "TxtDir"
                                  << ""
                                  << "Registrar la dirección del establecimiento de salud." << A << false;
    QTest::newRow("10 dirección con signo") << "TxtDir"
                                            << " AV BOLIVIA, " << signos("AV BOLIVIA,") << A << false;
    QTest::newRow("11 teléfono") << "TxtTel"
                                 << ""
                                 << "Registrar el número de teléfono o celular del establecimiento de salud, si no lo "
                                    "tuviera registrar el número de cualquier otro teléfono o celular que sirva como "
                                    "referencia."
                                 << A << false;
    QTest::newRow("12 farmacia") << "CboTip"
                                 << ""
                                 << "Seleccionar el tipo de farmacia." << A << false;
    QTest::newRow("13 nivel") << "CboNiv"
                              << ""
                              << "Seleccionar el nivel de atención." << A << false;
    QTest::newRow("14 máximo") << "TxtMax"
                               << ""
                               << "Registrar el nivel máximo." << A << false;
    // A decimal point needs digits on both sides and may appear only once: ".5", "5." and "4.5.1"
    // are all refused.
    QTest::newRow("15 máximo .5") << "TxtMax"
                                  << ".5"
                                  << "El nivel máximo es incorrecto." << R << false;
    QTest::newRow("15 máximo 5.") << "TxtMax"
                                  << "5."
                                  << "El nivel máximo es incorrecto." << R << false;
    QTest::newRow("15 máximo dos puntos") << "TxtMax"
                                          << "4.5.1"
                                          << "El nivel máximo es incorrecto." << R << false;
    QTest::newRow("16 mínimo") << "TxtMin"
                               << ""
                               << "Registrar el nivel mínimo." << A << false;
    QTest::newRow("17 mínimo .5") << "TxtMin"
                                  << ".5"
                                  << "El nivel mínimo es incorrecto." << R << false;
    QTest::newRow("17 mínimo 1.") << "TxtMin"
                                  << "1."
                                  << "El nivel mínimo es incorrecto." << R << false;
    QTest::newRow("17 mínimo dos puntos") << "TxtMin"
                                          << "1.2.3"
                                          << "El nivel mínimo es incorrecto." << R << false;
    // A minimum equal to the maximum (4.5 and 4.5) is refused with the same message as a larger
    // one.
    QTest::newRow("18 mínimo igual") << "TxtMin"
                                     << "4.5"
                                     << "El nivel mínimo no puede ser mayor al nivel máximo." << R << false;
    // "10" against 4.5 is refused, so the limits are compared as numbers; as text "10" would sort
    // before "4.5".
    QTest::newRow("18 mínimo mayor") << "TxtMin"
                                     << "10"
                                     << "El nivel mínimo no puede ser mayor al nivel máximo." << R << false;
    // Only the three computer fields add the second, informational box.
    QTest::newRow("19 CPU") << "TxtCpu"
                            << ""
                            << "Registrar la velocidad del CPU de su computadora." << A << true;
    QTest::newRow("20 RAM") << "TxtRam"
                            << ""
                            << "Registrar la capacidad de la menoria RAM de su computadora." << A << true;
    // A single space in the SO box counts as empty.
    QTest::newRow("21 SO") << "TxtWin"
                           << " "
                           << "Registrar el sistema operativo de su computadora." << A << true;
    // A code that is present but outside the list only warns and never refuses;
    // codigoFueraDeLaLista covers that case.
    QTest::newRow("22 código PI") << "TxtCod"
                                  << ""
                                  << "Registrar el código de punto de información (PI)." << A << false;
    QTest::newRow("24 nombres") << "TxtNom"
                                << ""
                                << "Registrar el o los nombres del responsable del establecimiento de salud." << A
                                << false;
    QTest::newRow("25 paterno") << "TxtApe"
                                << ""
                                << "Registrar el apellido paterno del responsable del establecimiento de salud." << A
                                << false;
    QTest::newRow("26 materno") << "TxtApm"
                                << ""
                                << "Registrar el apellido materno del responsable del establecimiento de salud." << A
                                << false;
    QTest::newRow("27 identidad") << "TxtIde"
                                  << ""
                                  << "Registrar el número de documento de identidad." << A << false;
    QTest::newRow("28 expedición") << "CboExp"
                                   << ""
                                   << "Seleccionar donde fue expedido el documento de identidad." << A << false;
    QTest::newRow("29 profesión") << "CboPro"
                                  << ""
                                  << "Seleccionar la profesión." << A << false;
    QTest::newRow("30 cargo") << "CboCar"
                              << ""
                              << "Seleccionar el cargo." << A << false;
    QTest::newRow("31 celular")
        << "TxtCel"
        << ""
        << "Registrar el número de teléfono o celular del responsable del establecimiento de salud." << A << false;
    QTest::newRow("32 correo") << "TxtCor"
                               << ""
                               << "Registrar la dirección de correo electrónico del responsable del establecimiento de "
                                  "salud."
                               << A << false;
  }
  void verificaciones() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensaje);
    QFETCH(qlonglong, color);
    QFETCH(bool, ayuda);
    FrmAdmRegAdm* v = Abrir();
    Llenar(v);
    // Looked up by object name, so a renamed field makes the row fail here and not later.
    QWidget* roto = v->findChild<QWidget*>(campo);
    QVERIFY(roto);
    // Combos are cleared by index -1; boxes get the row's text directly through setText.
    if (auto* combo = qobject_cast<QComboBox*>(roto)) {
      combo->setCurrentIndex(-1);
    } else {
      qobject_cast<QLineEdit*>(roto)->setText(valor);
    }
    // One OK for the warning, and a second one for the help box when that row expects it.
    respuestas::Aceptar();
    if (ayuda) respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);

    const auto mostrados = respuestas::Mostrados();
    // Exactly one box, or two with help: the click stops at the first failing check and never
    // reaches the save question.
    QCOMPARE(mostrados.size(), ayuda ? 2 : 1);
    QCOMPARE(mostrados[0].titulo, QString("TALVO"));
    QCOMPARE(mostrados[0].texto, mensaje);
    QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
    if (ayuda) {
      QCOMPARE(mostrados[1].texto, kDondeEncontrar);
      QCOMPARE(mostrados[1].icono, IconoCuadro::Informacion);
    }
    // The broken field carries its mark and the focus, while every other field stays white.
    QCOMPARE(ColorFondo(roto), color);
    QCOMPARE(QApplication::focusWidget(), roto);
    for (QWidget* otro : v->Campos()) {
      if (otro != roto) QCOMPARE(ColorFondo(otro), colores::Blanco);
    }
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    // Nothing is written: no responsible row, and the one facility row a fresh base already holds
    // still reads "0".
    QCOMPARE(ContarBase("TblResponsables"), 0);
    QCOMPARE(FilaBase("SELECT AdmEst FROM TblAdministrativos"), QVariantList{"0"});
  }

  // The first failing field in screen order is the one refused.
  void ordenDePantalla() {
    // Three fields are broken at once; CboNiv comes first in screen order, so only its message
    // appears.
    FrmAdmRegAdm* v = Abrir();
    Llenar(v);
    v->TxtCor->clear();
    v->TxtWin->clear();
    v->CboNiv->setCurrentIndex(-1);
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{"Seleccionar el nivel de atención."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboNiv));
    // TxtWin stays white because its check never ran.
    QCOMPARE(ColorFondo(v->TxtWin), colores::Blanco);
  }

  // A PI code missing from the national list turns red and warns, and the
  // checks go on; the mark stays until the box gets the focus; the code is
  // saved as typed.
  void codigoFueraDeLaLista() {
    FrmAdmRegAdm* v = Abrir();
    Llenar(v);
    // 999999 is not in TblEstablecimientos, so it draws the PI warning.
    Reescribir(v->TxtCod, "999999");
    v->TxtCor->clear();
    const QString aviso = QStringLiteral(
        "EL código PI (999999) no se encuentra registrado en la estructura de redes de salud del SNIS-VE.\r\r"
        "NOTA:\r"
        "Si está seguro que el código registrado es correcto, ignore el mensaje de advertencia.\r"
        " Este registro no impedirá el correcto funcionamiento del sistema.\r"
        "Este mensaje se mostrará hasta que se obtenga la última actualización de Redes de Salud.");

    // A later check fails: both warnings, the code red, the e-mail refused.
    respuestas::Aceptar();
    // One OK for the PI warning and one for the refused e-mail: the warning does not stop the
    // later checks.
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    auto mostrados = respuestas::Mostrados();
    QCOMPARE(TextosCuadros(mostrados),
             (QStringList{aviso,
                          "Registrar la dirección de correo electrónico del responsable del establecimiento de "
                          "salud."}));
    QCOMPARE(mostrados[0].icono, IconoCuadro::Advertencia);
    // The red mark on the code survives while the focus moves on to the refused e-mail box.
    QCOMPARE(ColorFondo(v->TxtCod), colores::Rojo);
    QCOMPARE(ColorFondo(v->TxtCor), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtCor));

    // Everything else right: the question follows; No writes nothing.
    QTest::keyClicks(v->TxtCor, "ana@salud.bo");
    // Limpiar drops leftover answers and the record of shown boxes, so the next list holds only
    // this click.
    respuestas::Limpiar();
    respuestas::Aceptar();
    // No to the save question: nothing is written and the entry stays open.
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    mostrados = respuestas::Mostrados();
    QCOMPARE(TextosCuadros(mostrados), (QStringList{aviso, "¿Desea guardar el registro de datos administrativos?"}));
    QVERIFY(mostrados[1].pregunta);
    // The warning is shown again on each click, and the code is marked red again.
    QCOMPARE(ColorFondo(v->TxtCod), colores::Rojo);
    QCOMPARE(ContarBase("TblResponsables"), 0);
    QVERIFY(!v->VentanaBloqueada);

    // The red mark gives way to the focus colours only when the box is entered.
    v->TxtNom->setFocus();
    QCOMPARE(ColorFondo(v->TxtCod), colores::Rojo);
    v->TxtCod->setFocus();
    QCOMPARE(ColorFondo(v->TxtCod), colores::Amarillo);
    v->TxtNom->setFocus();
    QCOMPARE(ColorFondo(v->TxtCod), colores::Blanco);

    respuestas::Limpiar();
    respuestas::Aceptar();
    respuestas::Si();
    respuestas::Aceptar();
    // Yes saves the code exactly as typed, and the global follows it.
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(FilaBase("SELECT AdmCod FROM TblAdministrativos"), QVariantList{"999999"});
    QCOMPARE(CodigoEstablecimiento, QString("999999"));
  }

  // ---- Saving ----

  // The save writes the responsible row and the facility row from the fields
  // (trimmed texts, chosen texts of the fixed lists, department codes as they
  // are), reloads the facility globals and leaves the saved look.
  void guardarEscribeFilas() {
    FrmAdmRegAdm* v = Abrir();
    Llenar(v);
    // Padding spaces are expected to be trimmed before the save.
    Reescribir(v->TxtDir, "  av. bolivia 12  ");
    Reescribir(v->TxtNom, " ana maria ");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(TextosCuadros(mostrados), (QStringList{"¿Desea guardar el registro de datos administrativos?",
                                                    "Los registros se guardaron correctamente."}));
    QVERIFY(mostrados[0].pregunta);
    QCOMPARE(mostrados[0].icono, IconoCuadro::Pregunta);
    QCOMPARE(mostrados[1].icono, IconoCuadro::Informacion);

    // First responsible gets ResId 1. Texts are saved in capitals, the e-mail in lower case;
    // DepCod "B1" comes from CboExp, and the ids from the chosen profession (3) and position (5).
    QCOMPARE(FilaBase("SELECT ResId, ResNom, ResApe, ResApm, ResIde, DepCod, PrfId, CarId, ResCel, ResCor "
                      "FROM TblResponsables"),
             (QVariantList{1, "ANA MARIA", "QUISPE", "MAMANI", "4455667", "B1", 3, 5, "71234567", "ana@salud.bo"}));
    // The facility row takes its department code "01" from CboDep, the chosen texts of the fixed
    // lists, the limits as text and ResId pointing at the new responsible.
    QCOMPARE(FilaBase("SELECT AdmCod, DepCod, AdmRed, AdmMun, AdmCla, AdmEst, AdmDir, AdmTel, AdmTip, AdmNiv, AdmMax, "
                      "AdmMin, AdmCpu, AdmRam, AdmWin, ResId FROM TblAdministrativos"),
             (QVariantList{"200010", "01", "RED NORTE", "EL ALTO", "C.S.", "VILLA ADELA", "AV. BOLIVIA 12", "2845512",
                           "FIM", "Primer Nivel", "4.5", "1.5", kCpu, "8.00 GB", SistemaEsperado(), 1}));
    // Only the date prefix of AdmUlt is compared, so any time part stored after it is not checked.
    QVERIFY(FilaBase("SELECT AdmUlt FROM TblAdministrativos")
                .value(0)
                .toString()
                .startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
    // The window keeps the id of the responsible it just wrote.
    QCOMPARE(v->IdResponsable, 1LL);

    // The globals carry the new values at once.
    QCOMPARE(CodigoEstablecimiento, QString("200010"));
    // The department global holds the name, not the code; NombreResponsable joins names, paternal
    // and maternal surnames with single spaces.
    QCOMPARE(DepartamentoEstablecimiento, QString("LA PAZ"));
    QCOMPARE(NombreEstablecimiento, QString("VILLA ADELA"));
    QCOMPARE(TipoEstablecimiento, QString("FIM"));
    QCOMPARE(NivelMaximoStock, QString("4.5"));
    QCOMPARE(NivelMinimoStock, QString("1.5"));
    QCOMPARE(NombreResponsable, QString("ANA MARIA QUISPE MAMANI"));
    QCOMPARE(FechaUltimoUso.date(), QDate::currentDate());

    // The saved look.
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* campo : v->Campos()) {
      QVERIFY2(!campo->isEnabled(), qPrintable(campo->objectName()));
      QCOMPARE(ColorFondo(campo), colores::Cian);
    }
    QCOMPARE(v->VfxSim->BackColor(), colores::Cian);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::CaraBoton);
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QVERIFY(v->isEnabled());
    // No wait cursor is left behind and the connection is closed again after the save.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!ConexionActiva.isOpen());
  }

  // "&Nuevo" on a registered facility shows what was saved, the newest
  // responsible person and the look-alikes of its code; a second save appends
  // a second responsible row and points the facility to it.
  void nuevoMuestraLoGuardado() {
    FrmAdmRegAdm* v = Abrir();
    LlenarYGuardar(v);
    respuestas::Limpiar();
    // Cleared so the next check proves "&Nuevo" reloads the facility globals.
    NombreEstablecimiento.clear();

    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // The computer is as stored: nothing is asked.
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(NombreEstablecimiento, QString("VILLA ADELA"));
    QCOMPARE(v->CboDep->currentText(), QString("LA PAZ"));
    QCOMPARE(v->TxtCoo->text(), QString("RED NORTE"));
    QCOMPARE(v->TxtMun->text(), QString("EL ALTO"));
    QCOMPARE(v->CboCla->currentText(), QString("C.S."));
    QCOMPARE(v->TxtEst->text(), QString("VILLA ADELA"));
    QCOMPARE(v->TxtDir->text(), QString("AV. BOLIVIA 12"));
    QCOMPARE(v->TxtTel->text(), QString("2845512"));
    QCOMPARE(v->CboTip->currentText(), QString("FIM"));
    QCOMPARE(v->CboNiv->currentText(), QString("Primer Nivel"));
    QCOMPARE(v->TxtMax->text(), QString("4.5"));
    QCOMPARE(v->TxtMin->text(), QString("1.5"));
    QCOMPARE(v->TxtCpu->text(), kCpu);
    QCOMPARE(v->TxtCod->text(), QString("200010"));
    // The stored code fills the grid with its own entry.
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{"Código: 200010,  Nombre: ESTABLECIMIENTO 10"});
    QCOMPARE(v->TxtNom->text(), QString("ANA MARIA"));
    QCOMPARE(v->TxtApm->text(), QString("MAMANI"));
    QCOMPARE(v->TxtIde->text(), QString("4455667"));
    QCOMPARE(v->CboExp->currentText(), QString("BEN"));
    QCOMPARE(v->CboPro->currentText(), QString("BIOQUIMICO"));
    QCOMPARE(v->CboCar->currentText(), QString("RESPONSABLE DE FARMACIA"));
    QCOMPARE(v->TxtCel->text(), QString("71234567"));
    QCOMPARE(v->TxtCor->text(), QString("ana@salud.bo"));
    QVERIFY(!v->VentanaBloqueada);
    // Loaded fields start white, not in the saved cyan.
    QCOMPARE(ColorFondo(v->TxtCoo), colores::Blanco);

    // A second save with a changed name and profession appends responsible 2 instead of
    // overwriting row 1.
    Reescribir(v->TxtNom, "juan");
    Elegir(v->CboPro, "FARMACEUTICO");
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(ContarBase("TblResponsables"), 2);
    QCOMPARE(FilaBase("SELECT ResId FROM TblAdministrativos"), QVariantList{2});
    QCOMPARE(v->IdResponsable, 2LL);
    QCOMPARE(NombreResponsable, QString("JUAN QUISPE MAMANI"));

    respuestas::Limpiar();
    // The next "&Nuevo" shows the newest responsible person.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->TxtNom->text(), QString("JUAN"));
    QCOMPARE(v->CboPro->currentText(), QString("FARMACEUTICO"));
  }

  // A save that fails says so and writes nothing; the entry stays open and
  // can be saved once the database takes it.
  void guardadoFallido() {
    FrmAdmRegAdm* v = Abrir();
    Llenar(v);
    // The trigger aborts any update of AdmCod, so the facility row write fails during the save.
    AbrirBaseLocal();
    EjecutarSql(
        "CREATE TRIGGER NoCambiar BEFORE UPDATE OF AdmCod ON TblAdministrativos "
        "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    CerrarConexion();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(TextosCuadros(mostrados),
             (QStringList{"¿Desea guardar el registro de datos administrativos?",
                          "Error de sistema, por favor cancele la ventana y vuelva a intentarlo."}));
    QCOMPARE(mostrados[1].icono, IconoCuadro::Critico);
    // The responsible count stays 0, so the responsible row is not kept either when the facility
    // write fails.
    QCOMPARE(ContarBase("TblResponsables"), 0);
    // The fresh facility row still holds "0" and ResId 0.
    QCOMPARE(FilaBase("SELECT AdmEst, ResId FROM TblAdministrativos"), (QVariantList{"0", 0}));
    // The window is left open for entry, enabled, without a wait cursor and without an open
    // connection, so a retry is possible.
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(v->TxtNom->isEnabled());
    QVERIFY(v->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!ConexionActiva.isOpen());

    // With the trigger gone the same entry saves, and the responsible again gets ResId 1.
    AbrirBaseLocal();
    EjecutarSql("DROP TRIGGER NoCambiar");
    CerrarConexion();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(FilaBase("SELECT AdmEst, ResId FROM TblAdministrativos"), (QVariantList{"VILLA ADELA", 1}));
    QCOMPARE(ContarBase("TblResponsables"), 1);
  }

  // ---- The look-alike grid of PI codes ----

  void similares() {
    FrmAdmRegAdm* v = Abrir();
    // Locked: a change of the code looks nothing up.
    v->TxtCod->setText("2");
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{""});

    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    v->TxtCod->setFocus();
    // "3" lists both codes that start with 3; the list is sorted because the grid's own order is
    // not checked.
    QTest::keyClicks(v->TxtCod, "3");
    QStringList lista = TextosGrilla(*v->VfxSim);
    lista.sort();
    QCOMPARE(lista, (QStringList{"Código: 3000101,  Nombre: SIETE CIFRAS", "Código: 30002,  Nombre: CINCO CIFRAS"}));
    // "300010" is a prefix of 3000101 only, so 30002 drops out.
    QTest::keyClicks(v->TxtCod, "00010");
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{"Código: 3000101,  Nombre: SIETE CIFRAS"});
    // The seventh character no longer refreshes the grid.
    QTest::keyClicks(v->TxtCod, "2");
    QCOMPARE(v->TxtCod->text(), QString("3000102"));
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{"Código: 3000101,  Nombre: SIETE CIFRAS"});

    // Emptied: the first 50 establishments.
    v->TxtCod->selectAll();
    QTest::keyClick(v->TxtCod, Qt::Key_Backspace);
    QCOMPARE(v->VfxSim->Rows(), 50);
    QVERIFY(v->VfxSim->TextMatrix(0, 0).startsWith("Código: "));
    // No match: one empty line.
    QTest::keyClicks(v->TxtCod, "9");
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{""});

    // Only the digits and the capital L are taken.
    v->TxtCod->selectAll();
    QTest::keyClick(v->TxtCod, Qt::Key_Backspace);
    // The lowercase l, the x and the dash are dropped: "10lL5x-" becomes "10L5".
    QTest::keyClicks(v->TxtCod, "10lL5x-");
    QCOMPARE(v->TxtCod->text(), QString("10L5"));
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{"Código: 10L5,  Nombre: CON LETRA"});
    // The lookups leave no open connection and show no boxes.
    QVERIFY(!ConexionActiva.isOpen());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // ---- The computer ----

  // When the machine no longer matches the stored description "&Nuevo" asks,
  // on each entry, whether to take the new one.
  void computadoraCambiada() {
    FrmAdmRegAdm* v = Abrir();
    LlenarYGuardar(v);
    respuestas::Limpiar();
    // Memory doubled to 16777216 kB, while the stored description still says 8.00 GB.
    EscribirMaquina(Maquina(), 16777216);
    const QString pregunta = QStringLiteral(
        "Las propiedades de su computadora (CPU, RAM y SO) han cambiado.\r¿Desea actualizar estos datos?");

    // No keeps the stored description.
    respuestas::No();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{pregunta});
    QVERIFY(respuestas::Mostrados()[0].pregunta);
    QCOMPARE(v->TxtRam->text(), QString("8.00 GB"));

    // Cancel locks the window again so "&Nuevo" can be pressed once more; the question is asked
    // anew on that entry.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    respuestas::Limpiar();
    respuestas::Si();
    // Yes takes the new reading: 16.00 GB, with CPU and SO unchanged.
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(TextosCuadros(respuestas::Mostrados()), QStringList{pregunta});
    QCOMPARE(v->TxtRam->text(), QString("16.00 GB"));
    QCOMPARE(v->TxtCpu->text(), kCpu);
    QCOMPARE(v->TxtWin->text(), SistemaEsperado());
  }

  // ---- "&Cancelar" ----

  // During an entry: back to the locked, empty window without a question and
  // without writing; then it closes the window and applies the stage's menu.
  void cancelar() {
    FrmAdmRegAdm* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Reescribir(v->TxtCoo, "RED");
    // Every seeded 2000… code matches "2000", and the grid stops at 50 rows.
    Reescribir(v->TxtCod, "2000");
    QCOMPARE(v->VfxSim->Rows(), 50);

    // The first Cancel during an entry only resets the window: no question, combos emptied, grid
    // cleared and grey.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->isVisible());
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* campo : v->Campos()) {
      QVERIFY2(!campo->isEnabled(), qPrintable(campo->objectName()));
      QCOMPARE(ColorFondo(campo), colores::SombraBoton);
      if (auto* caja = qobject_cast<QLineEdit*>(campo)) QVERIFY(caja->text().isEmpty());
      if (auto* combo = qobject_cast<QComboBox*>(campo)) QCOMPARE(combo->count(), 0);
    }
    QCOMPARE(TextosGrilla(*v->VfxSim), QStringList{""});
    QVERIFY(!v->VfxSim->isEnabled());
    QCOMPARE(v->VfxSim->BackColor(), colores::SombraBoton);
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    // The main window is not called and nothing is written.
    QVERIFY(principal_.llamadas.isEmpty());
    QCOMPARE(ContarBase("TblResponsables"), 0);
    QCOMPARE(FilaBase("SELECT AdmRed FROM TblAdministrativos"), QVariantList{"0"});

    // The second Cancel closes the window; QTRY_VERIFY keeps polling until the QPointer clears,
    // which covers a deferred delete.
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QTRY_VERIFY(ventana_.isNull());
    // Closing calls "Primera" on the main window once and sets the current option back to "Mdi".
    QCOMPARE(principal_.llamadas, QStringList{"Primera"});
    QCOMPARE(OpcionActual, QString("Mdi"));
  }

  // ---- Keys, hints and typing ----

  void teclasYAyudas() {
    FrmAdmRegAdm* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // Enter moves to the next field of the screen order, from the last one to
    // "&Aceptar".
    v->CboDep->setFocus();
    // Return moves focus to the next field in screen order; the yellow mark follows the focus and
    // the field left behind turns white.
    QTest::keyClick(v->CboDep, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtCoo));
    QCOMPARE(ColorFondo(v->TxtCoo), colores::Amarillo);
    QCOMPARE(ColorFondo(v->CboDep), colores::Blanco);
    QTest::keyClick(v->TxtCoo, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtMun));
    v->TxtWin->setFocus();
    QTest::keyClick(v->TxtWin, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtCod));
    v->TxtCor->setFocus();
    // Return on the last field goes to "&Aceptar", which then shows the focus colour.
    QTest::keyClick(v->TxtCor, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    QCOMPARE(ColorFondo(v->CmdAceptar), colores::Amarillo);

    // Each box turns what is typed to its case and drops what it does not take.
    Reescribir(v->TxtCoo, "red-norte 2!");
    QCOMPARE(v->TxtCoo->text(), QString("RED-NORTE 2"));
    // Letters beyond ASCII come as typed text, not as key codes.
    Reescribir(v->TxtNom, "jos");
    for (const QString& tecla : {QStringLiteral("é"), QStringLiteral(" "), QStringLiteral("ñ"), QStringLiteral("1")}) {
      // Key_unknown with a text mimics input that arrives as characters: é and the digit are
      // dropped, while the space stays and ñ becomes Ñ, giving "JOS Ñ".
      QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, tecla);
      QApplication::sendEvent(v->TxtNom, &pulsa);
    }
    QCOMPARE(v->TxtNom->text(), QString("JOS Ñ"));
    // The e-mail box lowers the case and keeps the underscore.
    Reescribir(v->TxtCor, "Ana_X@Salud.BO");
    QCOMPARE(v->TxtCor->text(), QString("ana_x@salud.bo"));
    // The comma and the letter are dropped, so "4,5a" becomes "45"; decimals must be typed with a
    // point.
    Reescribir(v->TxtMax, "4,5a");
    QCOMPARE(v->TxtMax->text(), QString("45"));
    // The identity box keeps only digits.
    Reescribir(v->TxtIde, "12-34");
    QCOMPARE(v->TxtIde->text(), QString("1234"));

    const struct {
      QPushButton* boton;
      const char* texto;
    } ayudas[] = {{v->CmdAceptar, "Guardar los datos registrados."},
                  {v->CmdNuevo, "Habilitar ventana para registrar datos."},
                  {v->CmdCancelar, "Cancelar ventana."}};
    for (const auto& [boton, texto] : ayudas) {
      // Each button's hint is checked after a mouse move over it.
      QMouseEvent mover(QEvent::MouseMove, QPointF(5, 5), boton->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(boton, &mover);
      QCOMPARE(boton->toolTip(), QString::fromUtf8(texto));
    }
  }

  // ---- How the window is opened ----

  // The status menu of the main window opens this window by both its items.
  void abiertaDesdeElMenuDeEstado_data() {
    QTest::addColumn<QString>("elemento");
    QTest::newRow("establecimiento") << "MnuDerEst";
    QTest::newRow("código") << "MnuDerCod";
  }
  void abiertaDesdeElMenuDeEstado() {
    QFETCH(QString, elemento);
    // The system windows are registered first, so the menu can open this one by its option name.
    RegistrarVentanasSistema();
    OpcionActual = QStringLiteral("Mdi");
    namespace rm = plataforma::respuestasMenu;
    // Menu answers are scripted: Elegir picks the item and Inesperados lists any menu prompt that
    // had no scripted answer.
    rm::Activar();
    rm::Limpiar();
    rm::Elegir(elemento);
    FrmOtrMnuVar::MostrarMenuEstado(QPoint(50, 60));
    FrmOtrMnuVar::Ventana().CerrarMenu();
    const QStringList inesperados = rm::Inesperados();
    // Scripting is turned off before the check, so a failure does not leave it active for later
    // tests.
    rm::Limpiar();
    rm::Desactivar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join('\n')));
    // The window is found through the registry by its option and must be shown, locked and
    // current.
    ventana_ = qobject_cast<FrmAdmRegAdm*>(VentanaAbierta("AdmRegAdm"));
    QVERIFY(ventana_);
    QVERIFY(ventana_->isVisible());
    QCOMPARE(ventana_->OpcionVentana, QString("AdmRegAdm"));
    QCOMPARE(OpcionActual, QString("AdmRegAdm"));
    QVERIFY(ventana_->VentanaBloqueada);
    QVERIFY(!ConexionActiva.isOpen());
  }

  void menuDeEstadoEnElFondo() {
    FrmAdmRegAdm* v = Abrir();
    // Runs the shared status-menu check on this window at the point (20, 640).
    apoyo::VerificarMenuEstado(v, QPoint(20, 640));
  }
};

// Registers the test class; the moc include is needed because a Q_OBJECT class is declared in this
// .cpp.
REGISTRAR_PRUEBA(PruebaFrmAdmRegAdm);
#include "tst_frm_adm_reg_adm.moc"
