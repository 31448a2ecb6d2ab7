// The catalogue update window as a person uses it: its kind by the key it
// opens with, "&Nuevo" reading the required date (and choosing the
// programme of a programme's services), "..." examining a file into the
// preview grids or refusing it with its message, "&Cancelar" in both
// states with the menu profile of the stage on closing, and one apply
// through "&Aceptar".

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmAct.h"
#include "catalogos/GrillasActualizacion.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "shell/FrmMdi.h"

namespace respuestas = plataforma::respuestas;
namespace rm = plataforma::respuestasMenu;

namespace {

// The on-screen form of 2026-03-01 in day/month/year order. Accepted files show it as their header
// date, and a cancelled diagnostics entry keeps it as the required date after its row 9 was stored
// as 2026-03-01.
const QString kNuevo = QStringLiteral("01/03/2026");

// Opens the local base, stores one TblActualizaciones row and closes the connection again, so the
// window finds it closed as it would in use. The row id is the one a kind reads for its required
// date (1 medicines, 2 supplies, 4 services, 7 networks, 9 diagnostics in these tests). ActAct
// holds that date. ActFch starts at 2000-01-01 so a successful apply can be seen replacing it.
void FilaActualizacion(int actId, const QString& actAct) {
  QVERIFY(AbrirBaseLocal());
  InsertarFila(QStringLiteral("TblActualizaciones"), {{QStringLiteral("ActId"), actId},
                                                      {QStringLiteral("ActNom"), QStringLiteral("Actualización")},
                                                      {QStringLiteral("ActFch"), QStringLiteral("2000-01-01")},
                                                      {QStringLiteral("ActAct"), actAct}});
  CerrarConexion();
}

// Stores one programme whose name is "Programa " plus the acronym. The picker tests rely on type 3
// with active 1 being offered, while an inactive one or one of type 2 is left out.
void Programa(int id, const QString& sigla, int tipo, int activo) {
  QVERIFY(AbrirBaseLocal());
  InsertarFila(QStringLiteral("TblProgramas"), {{QStringLiteral("PrgId"), id},
                                                {QStringLiteral("PrgNom"), QStringLiteral("Programa ") + sigla},
                                                {QStringLiteral("PrgSgs"), sigla},
                                                {QStringLiteral("PrgTip"), tipo},
                                                {QStringLiteral("PrgAct"), activo}});
  CerrarConexion();
}

// The four header boxes in display order: path, row count, name, date.
QList<QWidget*> Cajas(FrmAdmAct* v) { return {v->TxtExa, v->TxtNro, v->TxtNom, v->TxtFch}; }

// True only when every one of the four boxes has the given background, which is how the tests tell
// the locked (SombraBoton), editing (Blanco) and saved (Cian) looks apart.
bool CajasDeColor(FrmAdmAct* v, ColorVb color) {
  for (QWidget* c : Cajas(v)) {
    if (ColorFondo(c) != color) return false;
  }
  return true;
}

}  // namespace

// Each test opens its own window. init saves and overrides the shared globals the window reads,
// and cleanup destroys every window and restores those globals, so no state carries from one test
// to the next.
class PruebaFrmAdmAct : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A guarded pointer, so cleanup can delete whether or not the window already closed itself, and
  // tests can wait for it to become null as proof that the window went away.
  QPointer<FrmAdmAct> ventana_;
  // The three funding and establishment globals as they were before init, restored in the same
  // order by cleanup.
  QStringList fuentes_;

  // OpcionActual is set before construction because the window takes its kind from it, as
  // aperturaPorClave checks through OpcionVentana. Activation is needed only where focus is
  // compared; a failure to activate only warns.
  FrmAdmAct* Abrir(const QString& clave, bool activa = false) {
    OpcionActual = clave;
    ventana_ = new FrmAdmAct;
    ventana_->show();
    if (activa) {
      ventana_->activateWindow();
      if (!QTest::qWaitForWindowActive(ventana_)) qWarning("ventana no activa");
    }
    return ventana_;
  }

  // Writes a generated update file into the test environment. Without a name it uses the kind's
  // (and programme's) default file name. A write error is only logged, so a later assertion on the
  // window is what fails.
  QString Archivo(apoyo::OpcionesAct op, const QString& nombre = QString()) {
    const QString ruta = entorno_.Ruta(nombre.isEmpty() ? apoyo::NombreArchivoAct(op.clave, op.programa) : nombre);
    QString error;
    if (!apoyo::EscribirArchivoActualizacion(ruta, op, &error)) qWarning() << error;
    return ruta;
  }

  // "&Nuevo", then "..." answered with the file.
  void Examinar(FrmAdmAct* v, const QString& ruta, bool nuevo = true) {
    if (nuevo) v->CmdNuevo->click();
    respuestas::EncolarArchivo(ruta);
    v->CmdExaminar->click();
  }

 private slots:
  // The globals are saved before they are overwritten. Opening and closing the local base once
  // checks that the fresh environment has a usable base before any window touches it.
  void init() {
    fuentes_ = {FinanciamientoS, FinanciamientoP, CodigoEstablecimiento};
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    CerrarConexion();
    NivelRestriccion = 0;
    FinanciamientoS = QStringLiteral("S");
    FinanciamientoP = QStringLiteral("P");
    CodigoEstablecimiento = QStringLiteral("40201");
    IdPrograma = 0;
  }
  // Deleting a null guarded pointer does nothing, so a window already closed by "&Cancelar" is
  // fine here. The main window, the window registry and the scripted menu answers are all reset
  // before the saved globals come back.
  void cleanup() {
    delete ventana_.data();
    delete FrmMdi::Existente();
    OlvidarVentanas();
    rm::Limpiar();
    rm::Desactivar();
    NivelRestriccion = 0;
    IdPrograma = 0;
    FinanciamientoS = fuentes_[0];
    FinanciamientoP = fuentes_[1];
    CodigoEstablecimiento = fuentes_[2];
    entorno_.Terminar();
  }

  // The key decides the caption, the banner, the notice and the grids; the
  // window opens locked.
  void aperturaPorClave_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("fuente");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("columna1");
    // Common caption prefix; each row adds the kind's own part.
    const QString base = QStringLiteral("Administración > Actualizaciones > ");
    // The services kind words its caption and banner by the funding value (SUS, Ley Nº 475 or
    // anything else). The programme-services row shows "P" from FinanciamientoP even with SUS as
    // funding. An empty notice is not checked, and the first column header keeps its leading
    // space.
    QTest::newRow("parámetros") << "AdmActPar"
                                << "S" << base + "Parámetros"
                                << "AdmActPar.jpg"
                                << "Todos los parámetros que se actualicen en esta ventana  podrán ser consolidados "
                                   "en el Sistema (TALVO) del nivel superior, por  ser parte de los Parámetros "
                                   "generados por el Sistema (SIREMIP)."
                                << " MvsId";
    QTest::newRow("servicios SUS") << "AdmActPre"
                                   << "SUS" << base + "Servicios SUS"
                                   << "AdmActPreSUS.jpg"
                                   << "Todas los servicios que se actualicen en esta ventana  podrán ser consolidadas "
                                      "de forma automática en el Sistema (TALVO) del nivel superior, por  ser parte "
                                      "de la Lista de Servicios generada por el Sistema (SIREMIP)."
                                   << " PreCod";
    QTest::newRow("servicios Ley 475") << "AdmActPre"
                                       << "Ley Nº 475" << base + "Servicios Ley Nº 475"
                                       << "AdmActPreL475.jpg" << QString() << " PreCod";
    QTest::newRow("servicios S") << "AdmActPre"
                                 << "S" << base + "Servicios S"
                                 << "AdmActPre.jpg" << QString() << " PreCod";
    QTest::newRow("servicios de programa") << "AdmActPrp"
                                           << "SUS" << base + "Servicios P"
                                           << "AdmActPrp.jpg" << QString() << " PreCod";
    QTest::newRow("redes") << "AdmActRed"
                           << "S" << base + "Redes de Salud"
                           << "AdmActRed.jpg"
                           << "Todos las Redes de Salud que se actualicen en esta ventana corresponden a la "
                              "información oficial del Sistema Nacional de Información en Salud y Vigilancia "
                              "Epidemiológica (SNIS-VE)."
                           << " EstCod";
    QTest::newRow("equivalencias") << "AdmActEqu"
                                   << "S" << base + "Equivalencias"
                                   << "AdmActEqu.jpg"
                                   << "Todas las Equicalencias que se actualicen en esta ventana corresponden a la "
                                      "información oficial de la Unidad de Medicamentos y Tecnología en Salud "
                                      "(UNIMED)."
                                   << " MedCod";
    QTest::newRow("supervisión") << "AdmActSup"
                                 << "S" << base + "Supervisión Automática"
                                 << "AdmActSup.jpg" << QString() << " PtaId";
  }
  void aperturaPorClave() {
    QFETCH(QString, clave);
    QFETCH(QString, fuente);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    QFETCH(QString, aviso);
    QFETCH(QString, columna1);
    // Funding must be in place before opening because caption and banner are chosen at
    // construction.
    FinanciamientoS = fuente;
    FrmAdmAct* v = Abrir(clave);
    QCOMPARE(v->OpcionVentana, clave);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->Banner(), banner);
    if (!aviso.isEmpty()) QCOMPARE(v->LblTex->text(), aviso);
    // Only the header row is present before any file, and grid 8 existing with its own place shows
    // at least nine preview grids.
    QCOMPARE(v->VfxRe[0]->TextMatrix(0, 0), columna1);
    QCOMPARE(v->VfxRe[0]->Rows(), 1);
    QCOMPARE(v->VfxRe[0]->geometry(), QRect(8, 72, 988, 152));
    QCOMPARE(v->VfxRe[8]->geometry(), QRect(752, 456, 244, 112));
    // Locked.
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(CajasDeColor(v, colores::SombraBoton));
    QVERIFY(!v->CmdExaminar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());
    QVERIFY(v->TxtExa->isReadOnly());
    QCOMPARE(v->CmdExaminar->text(), QStringLiteral("..."));
    QCOMPARE(v->CmdNuevo->text(), QStringLiteral("&Nuevo"));
    QCOMPARE(v->CmdCancelar->text(), QStringLiteral("&Cancelar"));
  }

  // "&Nuevo" reads the kind's date row (the networks' row is 7, not their
  // header code 70), "01/01/2010" when the row is missing; the parameters
  // read none. The window then takes its editing look.
  void nuevoLeeFechaRequerida_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("fecha");
    QTest::addColumn<QString>("requerida");
    // Dates are stored ISO and shown day/month/year, e.g. 2024-11-30 becomes 30/11/2024. A row
    // under id 70 is not the networks' row 7, so they fall back to 01/01/2010. Parameters yield an
    // empty date even with a row present.
    QTest::newRow("medicamentos") << "AdmActMed" << 1 << "2026-03-01"
                                  << "01/03/2026";
    QTest::newRow("servicios") << "AdmActPre" << 4 << "2024-11-30"
                               << "30/11/2024";
    QTest::newRow("redes") << "AdmActRed" << 7 << "2025-05-20"
                           << "20/05/2025";
    QTest::newRow("redes sin su fila") << "AdmActRed" << 70 << "2025-05-20"
                                       << "01/01/2010";
    QTest::newRow("diagnósticos sin fila") << "AdmActDia" << 0 << ""
                                           << "01/01/2010";
    QTest::newRow("parámetros") << "AdmActPar" << 6 << "2025-05-20"
                                << "";
  }
  void nuevoLeeFechaRequerida() {
    QFETCH(QString, clave);
    QFETCH(int, fila);
    QFETCH(QString, fecha);
    QFETCH(QString, requerida);
    // Row 0 stands for no row at all.
    if (fila > 0) FilaActualizacion(fila, fecha);
    FrmAdmAct* v = Abrir(clave);
    // Another window changing OpcionActual meanwhile; pressing "&Nuevo" puts the window's own key
    // back, checked below.
    OpcionActual = QStringLiteral("Mdi");
    v->CmdNuevo->click();
    QCOMPARE(v->FechaRequerida(), requerida);
    QCOMPARE(OpcionActual, clave);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(CajasDeColor(v, colores::Blanco));
    QVERIFY(v->CmdExaminar->isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    // The window leaves no server selected after reading the date.
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // An accepted file fills the four boxes and the grids, gives "&Aceptar"
  // the focus and leaves the shared connection closed.
  void examinarAceptado() {
    FilaActualizacion(1, QStringLiteral("2026-03-01"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActMed");
    op.fecha = QDate(2026, 3, 1);
    // Five rows give "5" in the count box and six grid rows (header plus five).
    op.filas = 5;
    op.nombre = QStringLiteral("LINAME 2026");
    const QString ruta = Archivo(op);
    // Activated so the focus landing on "&Aceptar" can be observed.
    FrmAdmAct* v = Abrir(op.clave, true);
    Examinar(v, ruta);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->TxtExa->text(), ruta);
    QCOMPARE(v->TxtNro->text(), QStringLiteral("5"));
    QCOMPARE(v->TxtNom->text(), QStringLiteral("LINAME 2026"));
    QCOMPARE(v->TxtFch->text(), kNuevo);
    // The header code read from this medicines file.
    QCOMPARE(v->CodigoArchivo(), 1LL);
    QCOMPARE(v->VfxRe[0]->Rows(), 6);
    // The first preview row carries the first generated row's first value, so the preview keeps
    // the file's row order.
    QCOMPARE(v->VfxRe[0]->TextMatrix(1, 0), apoyo::FilasGeneradas(op, "TblMedicamentos")[0][0].toString());
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // The networks count their coordinations, not their facilities.
  void redesCuentanCoordinaciones() {
    FilaActualizacion(7, QStringLiteral("2026-03-01"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActRed");
    op.fecha = QDate(2026, 3, 1);
    op.filas = 5;
    // Only the first two generated networks are written, while the other tables keep five rows.
    op.filasPropias["TblRedes"] = apoyo::FilasGeneradas(op, "TblRedes").mid(0, 2);
    FrmAdmAct* v = Abrir(op.clave);
    Examinar(v, Archivo(op));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    // The count comes from the two networks, which fill grid 3 with header plus two rows; grid 0
    // must hold a different number, proving it is not the source.
    QCOMPARE(v->TxtNro->text(), QStringLiteral("2"));
    QCOMPARE(v->VfxRe[3]->Rows(), 3);
    QVERIFY(v->VfxRe[0]->Rows() - 1 != 2);
  }

  // Each refusal: its box and message, the path kept, what was read of the
  // header shown, no previews, "..." yellow, "&Aceptar" still enabled and
  // the live database given back its place.
  void rechazosEnVentana_data() {
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("icono");
    QTest::addColumn<bool>("cabecera");
    // The refusal box icon as an int so it fits a data column: Critico for errors, Advertencia for
    // warnings.
    const int error = int(plataforma::IconoCuadro::Critico);
    const int aviso = int(plataforma::IconoCuadro::Advertencia);
    // The name in parentheses is the examined file's. Here it comes from the medicines kind used
    // to generate it. cabecera says whether name and date were read from the header before the
    // refusal.
    QTest::newRow("otra clase") << "otra clase"
                                << "El archivo seleccionado no contiene información de Insumos Listado Nacional."
                                   "\r(Medicamentos.act)."
                                << error << false;
    QTest::newRow("otro país") << "otro pais"
                               << "El archivo que intenta cargar no pertenece a Bolivia." << error << false;
    QTest::newRow("dañado") << "codigo cero"
                            << "El archivo seleccionado esta dañado.\r(Insumos.act)." << error << true;
    QTest::newRow("incorrecto") << "otro codigo"
                                << "El archivo seleccionado es incorrecto.\r(Insumos.act)." << aviso << true;
    QTest::newRow("otra fecha") << "otra fecha"
                                << "El archivo de actualizacion no tiene la fecha que necesita el Sistema TALVO."
                                << aviso << true;
    QTest::newRow("ilegible") << "valor nulo"
                              << "El archivo de actualización está incompleto: la tabla TblInsumos tiene datos "
                                 "vacíos. No se puede usar para actualizar.\r(Insumos.act)."
                              << error << true;
    QTest::newRow("jet ajeno") << "jet"
                               << "El archivo seleccionado no contiene información de Insumos Listado Nacional."
                                  "\r(Insumos.act)."
                               << error << false;
    // A plain text file gets a second paragraph saying it is not a database, after a blank line.
    QTest::newRow("texto") << "texto"
                           << "El archivo seleccionado no contiene información de Insumos Listado Nacional."
                              "\r(Insumos.act)."
                              "\r\rEl archivo Insumos.act no es una base de datos."
                           << error << false;
  }
  void rechazosEnVentana() {
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QFETCH(int, icono);
    QFETCH(bool, cabecera);
    // Row 2 holds the supplies' required date, which the generated files match unless the case
    // changes it.
    FilaActualizacion(2, QStringLiteral("2026-03-01"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActIns");
    op.fecha = QDate(2026, 3, 1);
    // This path is kept only by the foreign database and text cases; the others replace it with a
    // generated file.
    QString ruta = entorno_.Ruta(QStringLiteral("Insumos.act"));
    if (caso == "jet") {
      QVERIFY(QFile::copy(apoyo::CarpetaFixturesJet() + "/V2003-test.mdb", ruta));
    } else if (caso == "texto") {
      apoyo::EscribirArchivo(ruta, "InsCod;InsNom\nI0001;JERINGA\n");
    } else {
      if (caso == "otra clase") op.clave = QStringLiteral("AdmActMed");
      if (caso == "otro pais") op.pais = QStringLiteral("PER");
      if (caso == "codigo cero") op.codigo = 0;
      if (caso == "otro codigo") op.codigo = 3;
      if (caso == "otra fecha") op.fecha = QDate(2026, 3, 2);
      ruta = Archivo(op);
      // The file is written whole first and a value nulled afterwards, so the header still reads
      // and only the data has empty values.
      if (caso == "valor nulo") QVERIFY(apoyo::EjecutarEnArchivo(ruta, "UPDATE TblInsumos SET InsNom = NULL"));
    }
    FrmAdmAct* v = Abrir(QStringLiteral("AdmActIns"));
    // After "&Nuevo", an OK is queued to answer the refusal box before the file is examined.
    v->CmdNuevo->click();
    respuestas::Aceptar();
    Examinar(v, ruta, false);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
    QCOMPARE(int(respuestas::Mostrados()[0].icono), icono);
    QCOMPARE(v->TxtExa->text(), ruta);
    // The count stays empty in every refusal, even when name and date were shown.
    QCOMPARE(v->TxtNro->text(), QString());
    QCOMPARE(!v->TxtNom->text().isEmpty(), cabecera);
    QCOMPARE(!v->TxtFch->text().isEmpty(), cabecera);
    QCOMPARE(v->VfxRe[0]->Rows(), 1);
    // "..." turns yellow to point the user back at choosing a file.
    QCOMPARE(ColorFondo(v->CmdExaminar), colores::Amarillo);
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdExaminar->isEnabled());
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // A new press of "..." starts from empty boxes and previews, also when
  // the dialog is cancelled or the next file is refused.
  void examinarOtraVezVacia() {
    FilaActualizacion(3, QStringLiteral("2026-03-01"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActRea");
    op.fecha = QDate(2026, 3, 1);
    const QString bueno = Archivo(op);
    // The second file differs only by country and gets its own name so the good file is not
    // overwritten.
    op.pais = QStringLiteral("CHL");
    const QString ajeno = Archivo(op, QStringLiteral("Ajeno.act"));
    FrmAdmAct* v = Abrir(op.clave);
    Examinar(v, bueno);
    QVERIFY(v->VfxRe[0]->Rows() > 1);
    // An empty answer stands for a cancelled dialog. It still clears all four boxes and the
    // previews, and shows no message.
    respuestas::EncolarArchivo(QString());
    v->CmdExaminar->click();
    for (QLineEdit* c : {v->TxtExa, v->TxtNro, v->TxtNom, v->TxtFch}) QCOMPARE(c->text(), QString());
    QCOMPARE(v->VfxRe[0]->Rows(), 1);
    QCOMPARE(ColorFondo(v->CmdExaminar), colores::Amarillo);
    QVERIFY(respuestas::Mostrados().isEmpty());

    Examinar(v, bueno, false);
    QVERIFY(v->VfxRe[0]->Rows() > 1);
    // OK answers the refusal box for the foreign file, which must also empty what the good file
    // had filled.
    respuestas::Aceptar();
    Examinar(v, ajeno, false);
    QCOMPARE(v->VfxRe[0]->Rows(), 1);
    QCOMPARE(v->TxtNro->text(), QString());
  }

  // "&Cancelar" while editing drops the entry without a question; in the
  // locked window it closes it.
  void cancelar() {
    // Row 9 is the diagnostics' date row, giving kNuevo as the required date kept after
    // cancelling.
    FilaActualizacion(9, QStringLiteral("2026-03-01"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActDia");
    op.fecha = QDate(2026, 3, 1);
    FrmAdmAct* v = Abrir(op.clave);
    Examinar(v, Archivo(op));
    QVERIFY(v->VfxRe[0]->Rows() > 1);
    // The first press returns to the locked look with empty boxes and grids, without asking.
    v->CmdCancelar->click();
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(CajasDeColor(v, colores::SombraBoton));
    for (QLineEdit* c : {v->TxtExa, v->TxtNro, v->TxtNom, v->TxtFch}) QCOMPARE(c->text(), QString());
    QCOMPARE(v->VfxRe[0]->Rows(), 1);
    QVERIFY(!v->CmdExaminar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(v->FechaRequerida(), kNuevo);
    QVERIFY(v->isVisible());
    // The second press, in the locked state, closes the window. QTRY_VERIFY lets pending events
    // run until the guarded pointer nulls.
    v->CmdCancelar->click();
    QVERIFY(respuestas::Mostrados().isEmpty());
    QTRY_VERIFY(ventana_.isNull());
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Closing applies the main window's update profile at stage 0 (which
  // keeps the updates reachable) and the stage's own profile otherwise.
  void cierrePorEtapa_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("actualizacionesHabilitadas");
    // At stage 0 the main window's update profile leaves the update item enabled. Stage 8's
    // profile disables it and stage 1's enables it.
    QTest::newRow("etapa 0") << 0 << true;
    QTest::newRow("etapa 8") << 8 << false;
    QTest::newRow("etapa 1") << 1 << true;
  }
  void cierrePorEtapa() {
    QFETCH(int, etapa);
    QFETCH(bool, actualizacionesHabilitadas);
    FrmMdi* mdi = FrmMdi::Instancia();
    // Start from the opposite state of the menu item.
    if (actualizacionesHabilitadas) {
      mdi->Bloqueado();
    } else {
      mdi->Primera();
    }
    QCOMPARE(mdi->Habilitada("MnuAdmActMed"), !actualizacionesHabilitadas);
    NivelRestriccion = etapa;
    FrmAdmAct* v = Abrir(QStringLiteral("AdmActMed"));
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana_.isNull());
    QCOMPARE(mdi->Habilitada("MnuAdmActMed"), actualizacionesHabilitadas);
    // Any stage other than 0 also hands the current option back to the main window.
    if (etapa != 0) QCOMPARE(OpcionActual, QStringLiteral("Mdi"));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // The programme-services kind: the programmes menu opens above "&Nuevo"
  // with the active programmes that carry services of their own; the chosen
  // one names the caption, is the header code the file must carry, and
  // stays through a cancelled entry.
  void programaServicios() {
    // Six programmes, of which only PA to PD are active and of type 3. PE is inactive and PF is of
    // type 2, so both are left out of the menu.
    Programa(101, "PA", 3, 1);
    Programa(102, "PB", 3, 1);
    Programa(103, "PC", 3, 1);
    Programa(104, "PD", 3, 1);
    Programa(105, "PE", 3, 0);
    Programa(106, "PF", 2, 1);
    FrmAdmAct* v = Abrir(QStringLiteral("AdmActPrp"));
    rm::Activar();
    rm::Limpiar();
    // Scripts the choice of the second item, PB, which makes IdPrograma 102.
    rm::Elegir(QStringLiteral("MnuPrgP02"));
    v->CmdNuevo->click();
    const auto menus = rm::Mostrados();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0].menu, QStringLiteral("MnuPrg"));
    QCOMPARE(menus[0].contenido, QStringList({"PA", "PB", "PC", "PD"}));
    // 4 items: 320 × 4 + 40 = 1320 twips above the button's top.
    QCOMPARE(menus[0].posicion, v->mapToGlobal(QPoint(v->CmdNuevo->x(), (v->CmdNuevo->y() * 15 - 1320) / 15)));
    QCOMPARE(IdPrograma, 102);
    const QString titulo = QStringLiteral("Administración > Actualizaciones > Servicios P (PB)");
    QCOMPARE(v->windowTitle(), titulo);
    QVERIFY(!v->VentanaBloqueada);

    // A file of another programme is refused; the chosen one's is read.
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActPrp");
    op.programa = 103;
    const QString otro = Archivo(op);
    op.programa = 102;
    const QString propio = Archivo(op);
    respuestas::Aceptar();
    Examinar(v, otro, false);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(
        respuestas::Mostrados()[0].texto,
        QStringLiteral("El archivo seleccionado es incorrecto.\r(%1).").arg(apoyo::NombreArchivoAct(op.clave, 103)));
    respuestas::Limpiar();
    // Changing the global afterwards shows the window checks files against its own choice: 102's
    // file is still accepted.
    IdPrograma = 103;  // another window's picker meanwhile
    Examinar(v, propio, false);
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QVERIFY(v->VfxRe[0]->Rows() > 1);
    QCOMPARE(v->CodigoArchivo(), 102LL);

    // Cancelling keeps the chosen programme in the caption, and the programme menu window is
    // closed so it does not reach the next test.
    v->CmdCancelar->click();
    QCOMPARE(v->windowTitle(), titulo);
    QVERIFY(v->VentanaBloqueada);
    FrmOtrMnuVar::Ventana().CerrarMenu();
  }

  // Without a programme to offer, or with the menu dismissed, "&Nuevo"
  // turns yellow and keeps the focus; the window stays locked, silently.
  void programaSinEleccion_data() {
    QTest::addColumn<bool>("hayProgramas");
    QTest::newRow("sin programas") << false;
    QTest::newRow("menú descartado") << true;
  }
  void programaSinEleccion() {
    QFETCH(bool, hayProgramas);
    if (hayProgramas) Programa(101, "PA", 3, 1);
    // An inactive programme alone gives the menu nothing to offer.
    Programa(102, "PB", 3, 0);
    FrmAdmAct* v = Abrir(QStringLiteral("AdmActPrp"), true);
    rm::Activar();
    rm::Limpiar();
    // With a programme present, the scripted menu is dismissed instead of answered.
    if (hayProgramas) rm::Descartar();
    v->CmdNuevo->setFocus();
    v->CmdNuevo->click();
    QCOMPARE(rm::Mostrados().size(), hayProgramas ? 1 : 0);
    // No menu was shown beyond the scripted ones.
    QVERIFY(rm::Inesperados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(!v->CmdExaminar->isEnabled());
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    // No programme suffix is added to the caption when nothing was chosen.
    QCOMPARE(v->windowTitle(), QStringLiteral("Administración > Actualizaciones > Servicios P"));
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));
  }

  // "&Aceptar" hands the examined file to the apply: a No writes nothing
  // and sends the focus to "..."; a Yes writes the list and leaves the
  // window locked with its saved look.
  void aplicarDesdeLaVentana() {
    FilaActualizacion(1, QStringLiteral("2026-03-01"));
    apoyo::OpcionesAct op;
    op.clave = QStringLiteral("AdmActMed");
    op.fecha = QDate(2026, 3, 1);
    op.filas = 4;
    FrmAdmAct* v = Abrir(op.clave, true);
    Examinar(v, Archivo(op));
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));

    // The question is answered No: nothing is written, and the window stays editing with the focus
    // on "...".
    respuestas::No();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QStringLiteral("¿Desea actualizar medicamentos esenciales con este archivo?"));
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdExaminar));
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMedicamentos").toInt(), 0);
    CerrarConexion();

    // The old messages are cleared; Yes answers the question and OK the success notice, making two
    // messages.
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QVERIFY(respuestas::Mostrados()[1].texto.startsWith(QStringLiteral("La actualización se realizo correctamente.")));
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(CajasDeColor(v, colores::Cian));
    QVERIFY(!v->CmdExaminar->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    // The previews stay filled after saving: header plus four rows.
    QCOMPARE(v->VfxRe[0]->Rows(), 5);
    QVERIFY(AbrirBaseLocal());
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblMedicamentos").toInt(), 4);
    // The apply sets the row's ActFch from its initial 2000-01-01 to the file's date.
    QCOMPARE(ValorSql("SELECT ActFch FROM TblActualizaciones WHERE ActId = 1").toString(),
             QStringLiteral("2026-03-01"));
    CerrarConexion();
  }

  // Opened from the menu into the work area, the window gives the keyboard
  // to "&Nuevo" with its yellow mark, as the other windows do: Space
  // presses it at once, and Tab goes from it to "&Cancelar" (the two
  // between are locked), then through the grids and back.
  void tecladoAlAbrir_data() {
    QTest::addColumn<QString>("clave");
    QTest::newRow("medicamentos") << "AdmActMed";
    QTest::newRow("parámetros") << "AdmActPar";
    QTest::newRow("supervisión") << "AdmActSup";
  }
  void tecladoAlAbrir() {
    QFETCH(QString, clave);
    FrmMdi* mdi = FrmMdi::Instancia();
    // The main window must be shown and active for focus to reach the child window opened through
    // the registry.
    apoyo::MostrarActiva(mdi);
    OpcionActual = clave;
    ventana_ = qobject_cast<FrmAdmAct*>(AbrirVentana(clave));
    QVERIFY(ventana_);
    FrmAdmAct* v = ventana_;
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    // Tab skips "..." and "&Aceptar" because they are disabled while locked.
    QTest::keyClick(v->CmdNuevo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdCancelar));
    QTest::keyClick(v->CmdCancelar, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->VfxRe[0]));
    // Two back-tabs return from grid 0 through "&Cancelar" to "&Nuevo".
    QTest::keyClick(v->VfxRe[0], Qt::Key_Backtab);
    QTest::keyClick(v->CmdCancelar, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    // Space on the focused "&Nuevo" unlocks the window as a click would.
    QTest::keyClick(v->CmdNuevo, Qt::Key_Space);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdExaminar->isEnabled());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // One window serves every update key: choosing another kind while it is
  // open brings it forward with its own kind.
  void unaSolaVentana() {
    FrmMdi* mdi = FrmMdi::Instancia();
    mdi->show();
    OpcionActual = QStringLiteral("AdmActMed");
    QWidget* primera = AbrirVentana(QStringLiteral("AdmActMed"));
    QVERIFY(primera);
    ventana_ = qobject_cast<FrmAdmAct*>(primera);
    QVERIFY(ventana_);
    OpcionActual = QStringLiteral("AdmActIns");
    // A second key while the window is open returns no new window. The open one keeps its first
    // kind and caption, and the work area still holds one subwindow.
    QCOMPARE(AbrirVentana(QStringLiteral("AdmActIns")), nullptr);
    QCOMPARE(mdi->Area->subWindowList().size(), 1);
    QCOMPARE(ventana_->OpcionVentana, QStringLiteral("AdmActMed"));
    QCOMPARE(ventana_->windowTitle(), QStringLiteral("Administración > Actualizaciones > Medicamentos"));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // Moving the mouse over a button shows its hint.
  void ayudasDeBotones() {
    FrmAdmAct* v = Abrir(QStringLiteral("AdmActMed"));
    const QList<QPair<QPushButton*, QString>> casos = {
        {v->CmdNuevo, "Habilitar ventana para actualizar datos."},
        {v->CmdExaminar, "Buscar el archivo de actualización (*.act)"},
        {v->CmdAceptar, "Guardar la actualización de datos."},
        {v->CmdCancelar, "Cancelar ventana."},
    };
    for (const auto& [boton, ayuda] : casos) {
      // A move at (4, 4) inside each button, with no buttons held, before its hint text is
      // compared.
      QMouseEvent movimiento(QEvent::MouseMove, QPointF(4, 4), boton->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(boton, &movimiento);
      QCOMPARE(boton->toolTip(), ayuda);
    }
  }

  void menuEstadoEnElFondo() {
    FrmAdmAct* v = Abrir(QStringLiteral("AdmActEqu"));
    // Hands the equivalences window and a point in it to the shared status-menu check.
    apoyo::VerificarMenuEstado(v, QPoint(300, 615));
  }
};

// Registers the test class. The moc include that follows supplies the meta-object code this
// Q_OBJECT class, defined in a .cpp file, needs.
REGISTRAR_PRUEBA(PruebaFrmAdmAct);
#include "tst_frm_adm_act.moc"
