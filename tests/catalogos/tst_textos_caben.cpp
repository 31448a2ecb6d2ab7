// Every text of every window fits its box with the font the program sets at
// start. A new installation is made as a person makes it, every update kind
// in turn through the update window with the test generator's files, and
// each update window is measured with its preview grids full; then every
// other window of the registry is opened by its key, as the menu opens it,
// on that data, and measured. The check itself is shown to catch a column,
// a label and a label's overrun planted too narrow.

#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/GeneradorAct.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/FrmAdmAct.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRe1.h"
#include "dispensacion/FrmUsoRep.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Computadora.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;

namespace {

const QString kEstablecimiento = QStringLiteral("40101");
constexpr int kPrograma = 110;
const QDate kFechaParametros(2026, 1, 15);
const QDate kFechaListas(2026, 2, 1);

apoyo::OpcionesAct Opciones(const QString& clave, const QDate& fecha) {
  apoyo::OpcionesAct op;
  op.clave = clave;
  op.programa = kPrograma;
  op.fecha = fecha;
  op.fechaRequerida = kFechaListas;
  op.departamento = kEstablecimiento.left(1);
  // Past the generator's pools of names, so that the numbered names (the
  // longest) come too; the monitoring groups as many as the test of a new
  // installation takes.
  op.filas = clave == QLatin1String("AdmActSup") ? 6 : 30;
  return op;
}

// The machine the facility window describes: the processor of the facility
// window's own tests.
void EscribirMaquina(const QString& carpeta) {
  QDir(carpeta).mkpath(QStringLiteral("sys/kernel"));
  apoyo::EscribirArchivo(carpeta + QStringLiteral("/cpuinfo"),
                         "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i5-8265U CPU\ncpu MHz\t\t: 1800.000\n");
  apoyo::EscribirArchivo(carpeta + QStringLiteral("/meminfo"), "MemTotal:       16303580 kB\nMemFree:  1000 kB\n");
  apoyo::EscribirArchivo(carpeta + QStringLiteral("/sys/kernel/osrelease"), "6.1.0-18-amd64\n");
}

// A window with what the check must catch: a code in a column too narrow
// for it, a caption longer than its label, and a label whose text runs
// over the box beside it. `holgado` gives each its room.
class VentanaPlantada : public QWidget {
 public:
  explicit VentanaPlantada(bool holgado) {
    resize(500, 200);
    grilla = new Grilla(this);
    grilla->setObjectName(QStringLiteral("VfxPla"));
    grilla->setGeometry(10, 10, 300, 100);
    TitularGrilla(*grilla, 2, {QStringLiteral("Cod"), QStringLiteral("Nombre")});
    DimensionarGrilla(*grilla, 2, {holgado ? 900 : 450, 2500});
    grilla->AddItem(QStringLiteral("M0001\tPARACETAMOL"));
    etiqueta = new QLabel(QStringLiteral("Código Sanitario:"), this);
    etiqueta->setObjectName(QStringLiteral("LblCod"));
    etiqueta->setGeometry(10, 120, holgado ? 120 : 40, 20);
    sobre = new QLabel(QStringLiteral("Correo Electrónico:"), this);
    sobre->setObjectName(QStringLiteral("LblCor"));
    sobre->setGeometry(10, 150, 150, 20);
    caja = new QLineEdit(this);
    caja->setObjectName(QStringLiteral("TxtCor"));
    caja->setGeometry(holgado ? 140 : 70, 150, 200, 20);
  }
  Grilla* grilla;
  QLabel* etiqueta;
  QLabel* sobre;
  QLineEdit* caja;
};

}  // namespace

class PruebaTextosCaben : public QObject {
  Q_OBJECT

 private:
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QStringList fallas_;

  void Medir(QWidget* ventana, const QString& nombre) {
    QApplication::processEvents();
    const auto cortados = apoyo::TextosCortados(ventana);
    if (!cortados.isEmpty()) fallas_ << apoyo::DescribirCortados(nombre, cortados);
  }

  static FrmAdmAct* AbrirActualizacion(const QString& clave) {
    OpcionActual = clave;
    return qobject_cast<FrmAdmAct*>(AbrirVentana(clave));
  }

  // One update kind: its file examined in the update window (measured with
  // the preview full), applied, and the window closed.
  void Actualizar(const apoyo::OpcionesAct& op) {
    const QString ruta = entorno_.Ruta(apoyo::NombreArchivoAct(op.clave, kPrograma));
    QString error;
    QVERIFY2(apoyo::EscribirArchivoActualizacion(ruta, op, &error), qPrintable(error));
    FrmAdmAct* v = AbrirActualizacion(op.clave);
    QVERIFY(v);
    if (op.clave == QLatin1String("AdmActPrp")) respuestasMenu::Elegir(QStringLiteral("MnuPrgP01"));
    v->CmdNuevo->click();
    respuestas::EncolarArchivo(ruta);
    v->CmdExaminar->click();
    QVERIFY2(v->CmdAceptar->isEnabled(), qPrintable(apoyo::TextosMostrados()));
    Medir(v, op.clave);
    respuestas::Si();
    respuestas::Aceptar();
    v->CmdAceptar->click();
    Medir(v, op.clave + QStringLiteral(" aplicada"));
    QPointer<FrmAdmAct> ventana(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana.isNull());
  }

  static void Sql(const QString& sql, const QVariantList& valores = {}) {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(sql, valores);
    CerrarConexion();
  }

  // The facility's selection that the selection reports list: the longest
  // medicines and supplies of the national lists, the longest services of
  // source S and of the programme with their related items, and a kit.
  static void LlenarSeleccion() {
    Sql(
        QStringLiteral("INSERT INTO TblSeleccion (SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) "
                       "SELECT 1, MedCod, MedNom, MedFof, MedCon, '1250.75', 0, 1 FROM TblMedicamentos "
                       "ORDER BY length(MedNom) + length(MedFof) + length(MedCon) DESC LIMIT 20"));
    Sql(
        QStringLiteral("INSERT INTO TblSeleccion (SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, SelAct) "
                       "SELECT 2, InsCod, InsNom, InsFof, InsCon, '1250.75', 0, 1 FROM TblInsumos "
                       "ORDER BY length(InsNom) + length(InsFof) + length(InsCon) DESC LIMIT 20"));
    Sql(
        QStringLiteral("INSERT INTO TblPrestacion (PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                       "SELECT PreCod, PreNom, FinId, PrgId, 0, 1 FROM TblPrestaciones "
                       "ORDER BY length(PreNom) DESC LIMIT 40"));
    // The facility's responsible person, whom the report windows' facility data need.
    Sql(QStringLiteral("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (0, ?, ?, ?)"),
        {QStringLiteral("ANA"), QStringLiteral("ROJAS"), QStringLiteral("PAZ")});
    Sql(QStringLiteral("INSERT INTO TblBotiquines (BqsNom, BqsSgs, BqsAct) VALUES (?, ?, 1)"),
        {QStringLiteral("BOTIQUÍN COMUNITARIO DE LA COMUNIDAD ALTO SAN PEDRO DE CHALLAPATA"), QStringLiteral("BCASP")});
  }

  // A saved services document (and transfer) with the selection's longest
  // service and a patient of long names, shown in the services viewer as the
  // document list hands it over.
  static void MostrarDocumentoServicios(FrmUsoRep* v) {
    const QVariantList servicio =
        apoyo::FilaBase(QStringLiteral("SELECT PreId, FinId, PrgId FROM TblPrestacion ORDER BY length(PreNom) DESC"));
    QVERIFY(!servicio.isEmpty());
    Sql(QStringLiteral(
        "INSERT OR IGNORE INTO TblPacientes (PacId, PacNom, PacApe, PacApm, PacSex, PacFch, PacSts) "
        "VALUES (900, 'MARIA DE LOS ANGELES', 'CONDORI', 'FERNANDEZ DE CORDOVA', 'F', '1950-01-31', 1)"));
    Sql(QStringLiteral("INSERT OR IGNORE INTO TblSalidas (SalId, SalRre, SalNro, SalTip, FinId, PrgId, PacId, SalAno, "
                       "SalMes, SalDia, SalDoc, SalFch) VALUES (900, 6, 99999, 4, ?, ?, 900, 76, 11, 30, "
                       "'20260123', '2026-09-30')"),
        {servicio.at(1), servicio.at(2)});
    Sql(QStringLiteral("INSERT INTO TblRelSalPre (SalId, PreId, RelNue, RelRep, RelNro, RelCos) "
                       "VALUES (900, ?, 1, 0, 999, '12345.67')"),
        {servicio.at(0)});
    if (!v) return;
    QString clase;
    v->CargarPrestacionesCom(900, QStringLiteral("99999"), QStringLiteral("20260123"), clase, QStringLiteral("SUS"),
                             QStringLiteral("TB"), QStringLiteral("septiembre"),
                             QStringLiteral("JUAN CARLOS PEREZ MAMANI, 12345678 LP"), 0, servicio.at(1).toInt(),
                             servicio.at(2).toInt());
  }

  // The transfer window with a representative, a patient and a line of
  // long values; in modification the document of MostrarDocumentoServicios
  // loaded as a transfer.
  static void MostrarTraslado(FrmUsoPreTra* v) {
    if (v->Modificacion()) {
      FrmUsoRep* visor = nullptr;
      MostrarDocumentoServicios(visor);
      const QVariantList doc = apoyo::FilaBase(QStringLiteral("SELECT FinId, PrgId FROM TblSalidas WHERE SalId = 900"));
      v->CargarPrestacionesComTra(900, QStringLiteral("99999"), QStringLiteral("9999999999"), QString(), QString(),
                                  QStringLiteral("JUAN CARLOS PEREZ MAMANI, 12345678 LP"), QDate(2026, 9, 30), 1, 0,
                                  doc.value(0).toInt(), doc.value(1).toInt());
      Sql(QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = 900"));
      return;
    }
    OpcionActual = v->OpcionVentana;
    v->CargarRepresentante(1, QStringLiteral("JUAN CARLOS PEREZ MAMANI, 12345678 LP"), 1);
    v->CargarPaciente(900, QStringLiteral("MARIA DE LOS ANGELES CONDORI FERNANDEZ DE CORDOVA"), QStringLiteral("F"),
                      QString(), QString(), QDate(1950, 1, 31), 1);
    v->TxtDoc->setText(QStringLiteral("9999999999"));
  }

  // The popup choices "&Nuevo" of a window asks for: the widest list of the
  // window.
  static QStringList EleccionesNuevo(const QString& clave) {
    if (clave == QLatin1String("SelRepSum")) return {QStringLiteral("MnuNoeSum")};
    if (clave == QLatin1String("AdmRepSum")) return {QStringLiteral("MnuNoeSum")};
    if (clave == QLatin1String("SelRepPrs")) return {QStringLiteral("MnuPrePre")};
    if (clave == QLatin1String("SelRepPrp")) return {QStringLiteral("MnuPrgP01"), QStringLiteral("MnuPrePrp")};
    if (clave == QLatin1String("SelGra")) return {QStringLiteral("MnuOpcNr1")};
    // The services of source P are those of the programme chosen first.
    if (clave == QLatin1String("SelPrePrp")) return {QStringLiteral("MnuPrgP01")};
    // The R/R of source P asks for the programme first.
    if (clave == QLatin1String("UsoRrp") || clave == QLatin1String("DisDesRrp")) return {QStringLiteral("MnuPrgP01")};
    // The receipt asks how it is made.
    if (clave == QLatin1String("AlmEnt")) return {QStringLiteral("MnuEntReg")};
    // The rational-use reports ask for the source; every one offers P.
    if (clave.startsWith(QLatin1String("UsoRepPdi")) || clave.startsWith(QLatin1String("UsoRepG")))
      return {QStringLiteral("MnuFueFu2")};
    return {};
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasSistema();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    NivelRestriccion = 0;
    IdPrograma = 0;
    CodigoEstablecimiento = kEstablecimiento;
    FijarVentanaPrincipal(&principal_);
    fallas_.clear();
    EscribirMaquina(entorno_.Ruta(QStringLiteral("proc")));
    FijarCarpetaSistema(entorno_.Ruta(QStringLiteral("proc")));
    // The computer's regional settings passed the login's check, as they
    // have for anyone who reaches the windows ("&Nuevo" of the sending
    // windows checks them again).
    FijarVerificacionConfiguracion([] { return true; });
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("UPDATE TblAdministrativos SET AdmCod = ?"), {kEstablecimiento});
    CerrarConexion();
  }

  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<VentanaTrabajo*>(w)) delete w;
    }
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    IdPrograma = 0;
    CodigoEstablecimiento.clear();
    FijarCarpetaSistema(QString());
    FijarVerificacionConfiguracion({});
    entorno_.Terminar();
  }

  // The check finds each planted fault, and nothing once each has room.
  void columnaAngostaPlantada() {
    VentanaPlantada angosta(false);
    const auto cortados = apoyo::TextosCortados(&angosta);
    QStringList controles;
    for (const auto& c : cortados) controles << c.control + QLatin1Char(' ') + c.texto;
    controles.sort();
    QCOMPARE(controles, (QStringList{QStringLiteral("LblCod Código Sanitario:"), QStringLiteral("LblCor TxtCor"),
                                     QStringLiteral("VfxPla[1,0] M0001")}));
    VentanaPlantada holgada(true);
    QVERIFY2(apoyo::TextosCortados(&holgada).isEmpty(),
             qPrintable(apoyo::DescribirCortados(QStringLiteral("holgada"), apoyo::TextosCortados(&holgada))));
  }

  void todasLasVentanas() {
    Actualizar(Opciones(QStringLiteral("AdmActPar"), kFechaParametros));
    if (QTest::currentTestFailed()) return;
    Sql(QStringLiteral("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = ?"), {kPrograma});
    for (const QString& clave : apoyo::ClavesAct().mid(1)) {
      Actualizar(Opciones(clave, kFechaListas));
      if (QTest::currentTestFailed()) return qWarning("al actualizar %s", qPrintable(clave));
    }
    QCOMPARE(NivelRestriccion, 1);
    LlenarSeleccion();
    // The supply selection windows: the facility's registers outside the
    // national lists hold an item each, so that both panes are measured full (the
    // national lists' selection comes from LlenarSeleccion).
    for (const auto& [tabla, p] : {std::pair{"TblMedicamentosNoe", "Med"}, std::pair{"TblInsumosNoe", "Ins"},
                                   std::pair{"TblReactivosNoe", "Rea"}}) {
      Sql(QStringLiteral("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con) VALUES ('O%2', ?, ?, ?)")
              .arg(QLatin1String(tabla), QLatin1String(p)),
          {QStringLiteral("PREPARADO MAGISTRAL DE LA FARMACIA Nº 12"), QStringLiteral("SUSPENSIÓN EXTEMPORÁNEA"),
           QStringLiteral("250 mg/5 ml")});
    }

    QStringList claves;
    for (const QString& clave : ClavesRegistradas()) {
      if (!clave.startsWith(QLatin1String("AdmAct"))) claves << clave;
    }
    for (const QString& clave : claves) {
      OpcionActual = clave;
      QWidget* v = AbrirVentana(clave);
      QVERIFY2(v, qPrintable(clave));
      Medir(v->window(), clave);
      // "&Nuevo" loads the lists of the windows that have one.
      // The saved-report viewers' "&Nuevo" (the R/R view's too) opens the
      // lists of saved reports, which are measured as windows of their own.
      // The working-year window's "&Nuevo" asks for the password (opening)
      // or says that this fixture has no closed year: it is measured as it
      // opens; so are the deletion of stock documents and the settings,
      // whose "&Nuevo" asks for the password too.
      const bool visor = clave.startsWith(QLatin1String("DudRep")) || clave == QLatin1String("DisRepKar") ||
                         clave.endsWith(QLatin1String("RepRre")) || clave.startsWith(QLatin1String("AdmHerGes")) ||
                         clave == QLatin1String("ProRepCon") || clave == QLatin1String("AdqRepCot") ||
                         clave == QLatin1String("AdmEliMov") || clave == QLatin1String("AdmRepSal") ||
                         clave == QLatin1String("AdmHerCon");
      if (auto* nuevo = v->findChild<QPushButton*>(QStringLiteral("CmdNuevo")); nuevo && nuevo->isEnabled() && !visor) {
        for (const QString& eleccion : EleccionesNuevo(clave)) respuestasMenu::Elegir(eleccion);
        // The kit write-off asks for the kit first.
        if (clave == QLatin1String("DisDesNeg") || clave.startsWith(QLatin1String("DisDesRr")))
          apoyo::RegistrarSelectorBotiquin(1, QStringLiteral("BOTIQUÍN COMUNAL"));
        // A services modification and the viewers open their document
        // list first, modal: the list is measured too and cancelled, and a
        // services document of long values is shown in place of one chosen
        // from it.
        auto* servicios = qobject_cast<FrmUsoRep*>(v);
        auto* traslado = qobject_cast<FrmUsoPreTra*>(v);
        const bool visorAlmacen = QStringList{"AlmRepEnt", "AlmRepPos", "AlmRepNeg", "DisRepNeg"}.contains(clave);
        // The modification of a stored record shows its pick list modal.
        const bool modificacion =
            clave.startsWith(QLatin1String("AdmMod")) && !clave.startsWith(QLatin1String("AdmModPre")) &&
            !clave.startsWith(QLatin1String("AdmModCla")) && clave != QLatin1String("AdmModRre") &&
            clave != QLatin1String("AdmModUsu") && clave != QLatin1String("AdmModPrg");
        // This fixture has no logged-in user: the own account says so.
        if (clave == QLatin1String("AdmModUsu")) plataforma::respuestas::Aceptar();
        // The correction of a recorded R/R opens the list of recorded R/R.
        const bool correccionRecetario = clave == QLatin1String("AdmModRre");
        if (clave.startsWith(QLatin1String("AdmModPre")) || clave.startsWith(QLatin1String("AdmModCla")) || servicios ||
            correccionRecetario || clave.startsWith(QLatin1String("DisRepDs")) || clave == QLatin1String("DisRepFra") ||
            visorAlmacen || modificacion) {
          QTimer::singleShot(0, this, [this, clave] {
            QWidget* lista = QApplication::activeModalWidget();
            if (!lista) return;
            Medir(lista, clave + QStringLiteral(" (lista de documentos)"));
            if (auto* cancelar = lista->findChild<QPushButton*>(QStringLiteral("CmdCancelar")))
              cancelar->click();
            else
              lista->close();
          });
        }
        // The kits' balances list a supply with a seven-digit balance.
        if (clave == QLatin1String("DisRepSdo")) {
          Sql(QStringLiteral("INSERT INTO TblMovimientoBot (MvbId, SelId, BqsId, MvbBot, MvbPos, MvbSal, MvbNeg, "
                             "MvbFch) SELECT (SELECT IFNULL(MAX(MvbId), 0) + 1 FROM TblMovimientoBot), MIN(SelId), 1, "
                             "9999999, 0, 0, 0, ? FROM TblSeleccion "
                             "WHERE SelAct = 1 AND SelId > 0"),
              {FormatearFechaSql(QDate::currentDate())});
        }
        // The advice at "&Nuevo" of the export and of the administrative
        // summary: this fixture's national updates
        // are not all at their dates, and its facility code is not in the
        // health network's list.
        if (clave == QLatin1String("AdmHerExp") || clave == QLatin1String("AdmRepAdm")) {
          plataforma::respuestas::Aceptar();
          plataforma::respuestas::Aceptar();
        }
        // A facility programme is chosen in the programmes menu.
        if (clave == QLatin1String("AdmModPrg")) {
          Sql(
              QStringLiteral("INSERT OR IGNORE INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) "
                             "VALUES (900001, 'PROGRAMA DE SALUD ESCOLAR Y COMUNITARIO INTEGRAL', 'PSECI', 1, 1)"));
          respuestasMenu::Elegir(QStringLiteral("MnuPrgP01"));
        }
        nuevo->click();
        // This fixture has no working year: the programming says so.
        if (clave == QLatin1String("ProCon")) plataforma::respuestas::Limpiar();
        // An empty document list says so before it shows.
        if (clave.startsWith(QLatin1String("AdmModPre")) || clave.startsWith(QLatin1String("AdmModCla")) || servicios ||
            correccionRecetario || clave.startsWith(QLatin1String("DisRepDs")) || clave == QLatin1String("DisRepFra") ||
            visorAlmacen) {
          for (const QString& caja : plataforma::respuestas::Inesperados())
            QVERIFY2(caja.contains(QLatin1String("No hay ")) && caja.contains(QLatin1String(" registrad")),
                     qPrintable(caja));
          plataforma::respuestas::Limpiar();
        }
        // A rational-use report and an administration list of this fixture
        // are empty, and say so.
        if (qobject_cast<FrmUsoRe1*>(v) ||
            QStringList{"AdmRepPrg", "AdmRepSum", "AdmRepGes", "AdmRepMod"}.contains(clave)) {
          for (const QString& caja : plataforma::respuestas::Inesperados())
            QVERIFY2(caja.contains(QLatin1String("No hay ")), qPrintable(caja));
          plataforma::respuestas::Limpiar();
        }
        if (servicios) {
          MostrarDocumentoServicios(servicios);
          Sql(QStringLiteral("DELETE FROM TblRelSalPre WHERE SalId = 900"));
        }
        if (traslado) MostrarTraslado(traslado);
        if (auto* codigo = v->findChild<QLineEdit*>(QStringLiteral("TxtCod"));
            codigo && clave == QLatin1String("AdmRegAdm"))
          apoyo::Teclear(codigo, QStringLiteral("4"));
        // Each list open to a choice shows its widest item.
        for (QComboBox* combo : v->findChildren<QComboBox*>()) {
          if (!combo->isEnabled() || combo->count() == 0) continue;
          int ancha = 0;
          for (int i = 1; i < combo->count(); ++i) {
            if (combo->itemText(i).size() > combo->itemText(ancha).size()) ancha = i;
          }
          combo->setCurrentIndex(ancha);
        }
        // The diagnoses' widest search item, "Clasificados", searches at once:
        // nothing is ticked in this fixture, and the window says so.
        if (clave == QLatin1String("AdmClaDia")) {
          for (const QString& caja : plataforma::respuestas::Inesperados())
            QVERIFY2(caja.contains(QStringLiteral("No hay diagnósticos con esa búsqueda.")), qPrintable(caja));
          plataforma::respuestas::Limpiar();
        }
        // The stock documents' lines grid with a line of long values.
        // The initial inventory's list of counted lots with a row of long values.
        if (clave == QLatin1String("AlmIni")) {
          if (auto* lista = v->findChild<Grilla*>(QStringLiteral("VfxIni")); lista && lista->Rows() == 1) {
            const QStringList muestra{"1",       "1",       "M0001",        "PARACETAMOL, TABLETA, 500 mg",
                                      "S",       "TB",      "LT-2026-0001", "31/12/2028",
                                      "9999999", "9999999", "1234.56"};
            lista->AddItem();
            for (int c = 0; c < muestra.size(); ++c) lista->SetTextMatrix(1, c, muestra.at(c));
          }
        } else if (clave == QLatin1String("DisDsf")) {
          // The fixed-balance list's lines grid with a line of long values.
          if (auto* lineas = v->findChild<Grilla*>(QStringLiteral("VfxDis")); lineas && lineas->Rows() == 1) {
            const QStringList muestra{"1", "M0001", "PARACETAMOL, TABLETA, 500 mg", "9999999", "1234.56", "99999.99"};
            lineas->AddItem();
            for (int c = 0; c < muestra.size(); ++c) lineas->SetTextMatrix(1, c, muestra.at(c));
            plataforma::respuestas::Si();
          }
        } else if ((clave.startsWith(QLatin1String("Alm")) && !clave.startsWith(QLatin1String("AlmRep"))) ||
                   clave == QLatin1String("DisDesNeg")) {
          // A document's lines grid (the stock reports' grids are no document
          // lines: they are measured as their report fills them).
          if (auto* lineas = v->findChild<Grilla*>(); lineas && lineas->Rows() == 1) {
            const bool salida = lineas->Cols() == 11;
            const QStringList muestra = salida ? QStringList{"1",
                                                             "M0001",
                                                             "PARACETAMOL, TABLETA, 500 mg",
                                                             "LT-2026-0001",
                                                             "31/12/2028",
                                                             "999999",
                                                             "1234.56",
                                                             "99999.99"}
                                               : QStringList{"1",
                                                             "M0001",
                                                             "PARACETAMOL, TABLETA, 500 mg",
                                                             "LT-2026-0001",
                                                             "SI",
                                                             "NO",
                                                             "31/12/2028",
                                                             "999999",
                                                             "1234.56",
                                                             "99999.99"};
            lineas->AddItem();
            for (int c = 0; c < muestra.size(); ++c) lineas->SetTextMatrix(1, c, muestra.at(c));
            // Closing a document with a line asks whether to drop it.
            plataforma::respuestas::Si();
          }
        }
        // The services document's lines grid with a line of long values.
        if (auto* servicios = v->findChild<Grilla*>(QStringLiteral("VfxPre")); servicios && servicios->Rows() == 1) {
          const QStringList muestra{
              "1",    "L0001",    "HEMOGRAMA COMPLETO CON RECUENTO DE PLAQUETAS Y FÓRMULA LEUCOCITARIA",
              "9999", "99999.99", "999999.99",
              "1"};
          servicios->AddItem();
          for (int c = 0; c < muestra.size(); ++c) servicios->SetTextMatrix(1, c, muestra.at(c));
          plataforma::respuestas::Si();
        }
        Medir(v->window(), clave + QStringLiteral(" nuevo"));
      }
      QPointer<QWidget> ventana(v);
      v->window()->close();
      delete ventana.data();
    }
    QVERIFY2(fallas_.isEmpty(), qPrintable(fallas_.join(QLatin1Char('\n'))));
  }
};

REGISTRAR_PRUEBA(PruebaTextosCaben);
#include "tst_textos_caben.moc"
