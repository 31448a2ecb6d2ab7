// The R/R window as a person uses it: opened by each of its six keys,
// locked, with the key's caption and banner; "&Nuevo" with the programme
// popup (source P) and the kit chooser (kit keys), a blank R/R with its
// numbers, kinds, dates, grids and the user's default dispenser; the kind
// numbering the document (also with automatic numbering) and a document
// number already used for the kind refused; the rules of the three dates;
// the patient with the age at the attention date and the coverage question;
// the prescriber and the dispenser; "&Cancelar" dropping the R/R (asking
// only when it holds supply lines) and closing the locked window under the
// menu profile.
//
// The people lists are stood in for by their hand-backs (CargarPaciente,
// CargarPrescriptor, CargarDispensador), called as the lists call them with
// the window's key in OpcionActual; the patients list itself is driven once.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/ApoyoAlmacen.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmOtrLis.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/VentanasDispensacion.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using apoyo::AnchosGrilla;
using apoyo::Reescribir;
using apoyo::TitulosGrilla;
using apoyo::ValorBase;

namespace {

const QDate kHoy = QDate::currentDate();
// A registration date always in the past: the middle of June of last year.
const QDate kRegistro(kHoy.year() - 1, 6, 15);
constexpr int kUsuario = 3;
constexpr int kDispensador = 5;
constexpr int kAmbulatorios = 41;

void Sql(const QString& sql, const QVariantList& valores = {}) { EjecutarSql(sql, valores); }

// The user 3 whose default dispenser is 5; dispensers 5 and 6; a prescriber;
// an active programme TB; 41 AMB documents (numbers 1 to 41) and two INT
// ones ("07" and "8"); the coverage of source S: 0 to 5 and 60 to 120 years.
void Establecimiento() {
  QVERIFY(AbrirBaseLocal());
  InsertarFila("TblUsuarios", {{"UsuId", kUsuario}, {"UsuNom", "ROSA"}, {"UsuDsr", kDispensador}, {"UsuRel", 0}});
  InsertarFila("TblDispensadores", {{"DsrId", kDispensador},
                                    {"DsrNom", "ROSA"},
                                    {"DsrApe", "MAMANI"},
                                    {"DsrApm", "QUISPE"},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
  InsertarFila("TblDispensadores",
               {{"DsrId", 6}, {"DsrNom", "LUIS"}, {"DsrApe", "VACA"}, {"DsrApm", "PAZ"}, {"DsrSts", 0}, {"DsrAct", 1}});
  InsertarFila("TblProgramas",
               {{"PrgId", 7}, {"PrgNom", "TUBERCULOSIS"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
  for (int i = 1; i <= kAmbulatorios; ++i)
    InsertarFila("TblSalidas", {{"SalId", i}, {"SalRre", 1}, {"SalNro", i}, {"SalDoc", QString::number(i)}});
  InsertarFila("TblSalidas", {{"SalId", 42}, {"SalRre", 2}, {"SalNro", 1}, {"SalDoc", "07"}});
  InsertarFila("TblSalidas", {{"SalId", 43}, {"SalRre", 2}, {"SalNro", 2}, {"SalDoc", "8"}});
  InsertarFila("TblCobertura", {{"FinId", 1},
                                {"PrgId", 0},
                                {"CobNro", 2},
                                {"Cobd1", 0},
                                {"Coba1", 5},
                                {"Cobd2", 60},
                                {"Coba2", 120},
                                {"Cobd3", 0},
                                {"Coba3", 0}});
  InsertarFila("TblPacientes", {{"PacId", 11},
                                {"PacNom", "ANA"},
                                {"PacApe", "LOPEZ"},
                                {"PacApm", "ROCA"},
                                {"PacSex", "F"},
                                {"PacIde", "123"},
                                {"DepCod", "0"},
                                {"PacFch", "2000-03-15"},
                                {"PacSts", 1},
                                {"PacAct", 1}});
  CerrarConexion();
}

int TodasLasSalidas() { return ValorBase("SELECT count(*) FROM TblSalidas").toInt(); }

using apoyo::Textos;

void ElegirTipo(FrmUsoRre* v, const QString& tipo) {
  apoyo::Elegir(v->CboRre, tipo);
  emit v->CboRre->activated(v->CboRre->currentIndex());
}

}  // namespace

class PruebaFrmUsoRre : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmUsoRre> ventana_;

  FrmUsoRre* Abrir(const QString& clave) { return ventana_ = apoyo::AbrirPorClave<FrmUsoRre>(clave); }

  // "&Nuevo" as a person gives it: the programme TB for source P, the kit 2
  // for the kit keys.
  static void Nuevo(FrmUsoRre* v) {
    if (v->Modo().programa) respuestasMenu::Elegir("MnuPrgP01");
    if (v->Modo().botiquin) apoyo::RegistrarSelectorBotiquin(2, "BOTIQUIN ALTO");
    OpcionActual = "Mdi";
    v->CmdNuevo->click();
  }

  // A blank R/R of the key, its kind chosen and registered on kRegistro,
  // with the attention date on the 10th (and for INT the discharge on the
  // registration date).
  FrmUsoRre* RecetaConFechas(const QString& tipo) {
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    ElegirTipo(v, tipo);
    v->DtpFch->setDate(kRegistro);
    v->DtpAte->setDate(QDate(kRegistro.year(), 6, 10));
    if (tipo == "INT") v->DtpAlt->setDate(kRegistro);
    return v;
  }

  static void Paciente(FrmUsoRre* v, int estado = 1) {
    OpcionActual = v->OpcionVentana;
    v->CargarPaciente(11, "ANA LOPEZ ROCA", "F", QDate(2000, 3, 15), estado);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasDispensacion();
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    UsuarioActual = kUsuario;
    OpcionDispensador = kDispensador;
    OpcionRelacion = 0;
    OpcionesEstablecimiento.fill(0);
    NivelRestriccion = 5;
    FinanciamientoS = "SUS";
    FinanciamientoP = "PRO";
    FinanciamientoV = "VOL";
    BotiquinSeleccionado = 0;
    IdPrograma = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
    Establecimiento();
  }
  void cleanup() {
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    OpcionesEstablecimiento.fill(0);
    apoyo::TerminarVentana(ventana_, entorno_);
  }

  // Opened by each key: caption, banner, source and place, the locked look;
  // "&Nuevo" with the key's choices: the caption with the programme and the
  // kit, the programme kept, a blank R/R in the editing look.
  void abreYNuevo_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<int>("fuente");
    QTest::addColumn<int>("tipoSalida");
    QTest::addColumn<QString>("tituloNuevo");
    QTest::addColumn<int>("programa");
    const QString f = "Uso Racional > Recetario/Recibo ";
    const QString b = "Distribución > Descargos > Recetario/Recibo ";
    QTest::newRow("UsoRrs") << "UsoRrs" << f + "SUS"
                            << "\\Imagenes\\UsoRrs.jpg" << 1 << 1 << f + "SUS" << 0;
    QTest::newRow("UsoRrp") << "UsoRrp" << f + "PRO"
                            << "\\Imagenes\\UsoRrp.jpg" << 2 << 1 << f + "PRO - TB" << 7;
    QTest::newRow("UsoRrv") << "UsoRrv" << f + "VOL"
                            << "\\Imagenes\\UsoRrv.jpg" << 3 << 1 << f + "VOL" << 0;
    QTest::newRow("DisDesRrs") << "DisDesRrs" << b + "SUS"
                               << "\\Imagenes\\UsoRrs.jpg" << 1 << 2 << b + "SUS (BOTIQUIN ALTO)" << 0;
    QTest::newRow("DisDesRrp") << "DisDesRrp" << b + "PRO"
                               << "\\Imagenes\\UsoRrp.jpg" << 2 << 2 << b + "PRO - TB (BOTIQUIN ALTO)" << 7;
    QTest::newRow("DisDesRrv") << "DisDesRrv" << b + "VOL"
                               << "\\Imagenes\\UsoRrv.jpg" << 3 << 2 << b + "VOL (BOTIQUIN ALTO)" << 0;
  }
  void abreYNuevo() {
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(QString, banner);
    QFETCH(int, fuente);
    QFETCH(int, tipoSalida);
    QFETCH(QString, tituloNuevo);
    QFETCH(int, programa);
    FrmUsoRre* v = Abrir(clave);
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), titulo);
    QCOMPARE(v->BannerVentana, banner);
    QCOMPARE(v->Modo().fuente, fuente);
    QCOMPARE(v->Modo().tipoSalida, tipoSalida);
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->IdDispensador, kDispensador);
    for (QWidget* w : QList<QWidget*>{v->TxtNro, v->TxtPac, v->TxtDoc, v->CboRre, v->TxtObs, v->TxtCod, v->CboLot})
      QCOMPARE(ColorFondo(w), colores::SombraBoton);
    QVERIFY(!v->CboRre->isEnabled() && !v->DtpFch->isEnabled() && !v->ChkRel->isEnabled());
    QVERIFY(!v->CmdPaciente->isEnabled() && !v->CmdAceptar->isEnabled() && !v->CmdPrescriptor->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled() && v->CmdCancelar->isEnabled());
    QCOMPARE(v->VfxSum->BackColor(), colores::SombraBoton);
    QCOMPARE(v->VfxDia->BackColor(), colores::SombraBoton);

    Nuevo(v);
    QCOMPARE(OpcionActual, clave);
    QCOMPARE(v->windowTitle(), tituloNuevo);
    QCOMPARE(v->IdProgramaReceta, programa);
    QVERIFY(respuestasMenu::Inesperados().isEmpty());
    QVERIFY(!v->VentanaBloqueada);
    // Every output document counted until a kind is chosen.
    QCOMPARE(v->TxtNro->text(), QString::number(TodasLasSalidas()));
    QCOMPARE(v->CboRre->count(), 4);
    QCOMPARE(v->CboRre->itemText(3), QString("ESP"));
    QCOMPARE(v->CboRre->itemData(1).toInt(), 2);
    QCOMPARE(v->CboRre->currentIndex(), -1);
    QCOMPARE(v->CboNro->count(), 999);
    QCOMPARE(v->CboNro->itemText(998), QString("999"));
    for (QDateEdit* d : {v->DtpFch, v->DtpAte, v->DtpAlt}) QCOMPARE(d->date(), kHoy);
    QCOMPARE(v->TxtDsr->text(), QString("ROSA MAMANI QUISPE"));
    QCOMPARE(ColorFondo(v->TxtDsr), colores::Blanco);
    QCOMPARE(TitulosGrilla(*v->VfxDia), (QStringList{"Id", "Código", "Diagnóstico", "N", "R", "Nro.", "PreTar"}));
    QCOMPARE(AnchosGrilla(*v->VfxDia), (QList<int>{0, 900, 9800, 300, 300, 750, 0}));
    QCOMPARE(TitulosGrilla(*v->VfxSum),
             (QStringList{"SelId", "Código", "Suministro", "Recetado", "Dispensado", "C./Unitario", "C./Total", "Costo",
                          "LotId", "LotSts", "LotIndex"}));
    QCOMPARE(AnchosGrilla(*v->VfxSum), (QList<int>{0, 900, 9350, 1100, 1100, 1100, 1200, 0, 0, 0, 0}));
    QCOMPARE(v->VfxSum->Rows(), 1);
    QCOMPARE(v->VfxSum->BackColor(), colores::Blanco);
    QCOMPARE(ColorFondo(v->TxtDoc), colores::Blanco);
    QCOMPARE(ColorFondo(v->TxtPac), colores::Blanco);
    QCOMPARE(ColorFondo(v->TxtCod), colores::SombraBoton);
    QVERIFY(v->CboRre->isEnabled() && v->TxtDoc->isEnabled() && v->DtpAlt->isEnabled() && v->ChkRel->isEnabled());
    QVERIFY(!v->CboLot->isEnabled() && !v->TxtRec->isEnabled());
    for (QPushButton* b :
         {v->CmdPaciente, v->CmdDiagnostico, v->CmdSuministro, v->CmdPrescriptor, v->CmdDispensador, v->CmdAceptar})
      QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!v->CmdNuevo->isEnabled() && !v->CmdAgregar->isEnabled());
    // The sale price is typed, and tabbed into, in source V only.
    QCOMPARE(v->TxtUni->focusPolicy() == Qt::StrongFocus, fuente == 3);
    // F5 while editing does nothing.
    QTest::keyClick(v->CmdCancelar, Qt::Key_F5);
    QVERIFY(Textos().isEmpty());
  }

  // The choices of "&Nuevo" refused: the window stays locked, its caption
  // unchanged; without an active programme no popup shows at all.
  void nuevoSinEleccion() {
    FrmUsoRre* v = Abrir("UsoRrp");
    respuestasMenu::Descartar();
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QCOMPARE(respuestasMenu::Mostrados().size(), 1);
    // The popup listed the active programme, above the button.
    QVERIFY(respuestasMenu::Mostrados().first().contenido.contains("TB"));
    QVERIFY(respuestasMenu::Mostrados().first().posicion.y() < v->CmdNuevo->mapToGlobal(QPoint(0, 0)).y());
    delete v;

    v = Abrir("DisDesRrp");
    respuestasMenu::Elegir("MnuPrgP01");
    apoyo::RegistrarSelectorBotiquin(0, QString());
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->windowTitle(), QString("Distribución > Descargos > Recetario/Recibo PRO"));
    QCOMPARE(v->IdProgramaReceta, 0);
    delete v;

    QVERIFY(AbrirBaseLocal());
    Sql("UPDATE TblProgramas SET PrgAct = 0");
    CerrarConexion();
    respuestasMenu::Limpiar();
    v = Abrir("UsoRrp");
    v->CmdNuevo->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(respuestasMenu::Mostrados().isEmpty());
    QVERIFY(Textos().isEmpty());
  }

  // The kind numbers the R/R among the documents of that kind; with
  // automatic numbering the document number too, and Enter on the kind goes
  // to the patient.
  void numeracion_data() {
    QTest::addColumn<int>("automatica");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("doc");
    QTest::addColumn<QString>("foco");
    QTest::newRow("AMB manual") << 0 << "AMB"
                                << "42"
                                << ""
                                << "TxtDoc";
    QTest::newRow("AMB automática") << 1 << "AMB"
                                    << "42"
                                    << "42"
                                    << "CmdPaciente";
    QTest::newRow("INT automática") << 1 << "INT"
                                    << "3"
                                    << "3"
                                    << "CmdPaciente";
    QTest::newRow("ESP manual") << 0 << "ESP"
                                << "1"
                                << ""
                                << "TxtDoc";
  }
  void numeracion() {
    QFETCH(int, automatica);
    QFETCH(QString, tipo);
    QFETCH(QString, nro);
    QFETCH(QString, doc);
    QFETCH(QString, foco);
    OpcionesEstablecimiento[1] = automatica;
    FrmUsoRre* v = Abrir("UsoRrv");
    Nuevo(v);
    // Another kind first: choosing again renumbers.
    ElegirTipo(v, "ODO");
    QCOMPARE(v->TxtNro->text(), QString("1"));
    ElegirTipo(v, tipo);
    QCOMPARE(v->TxtNro->text(), nro);
    QCOMPARE(v->TxtDoc->text(), automatica ? doc : QString());
    v->CboRre->setFocus();
    QTest::keyClick(v->CboRre, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), foco);
  }

  // A number already used for the kind is refused (compared as text); the
  // same number under another kind, or written differently, passes; an
  // empty number goes on to the patient. Entering the number before the
  // kind asks for the kind.
  void numeroDocumento_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("repetido");
    QTest::newRow("07 INT") << "INT"
                            << "07" << true;
    QTest::newRow("7 INT") << "INT"
                           << "7" << false;
    QTest::newRow("07 AMB") << "AMB"
                            << "07" << false;
    QTest::newRow("41 AMB") << "AMB"
                            << "41" << true;
    QTest::newRow("vacío") << "AMB"
                           << "" << false;
  }
  void numeroDocumento() {
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(bool, repetido);
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    respuestas::Aceptar();
    v->TxtDoc->setFocus();
    QCOMPARE(Textos(), QStringList{"Seleccionar el tipo de recetario/recibo."});
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CboRre));
    respuestas::Limpiar();
    ElegirTipo(v, tipo);
    // Pasted text passes the same filter as typed text.
    v->TxtDoc->insert("1'2 OR 1=1");
    QCOMPARE(v->TxtDoc->text(), QString("1211"));
    Reescribir(v->TxtDoc, numero + "x");  // letters never reach the box
    QCOMPARE(v->TxtDoc->text(), numero);
    if (repetido) respuestas::Aceptar();
    QTest::keyClick(v->TxtDoc, Qt::Key_Return);
    if (repetido) {
      QCOMPARE(Textos(),
               QStringList{"El Nº Doc. (" + numero + ") ya fue registrado para un recetario/recibo " + tipo + "."});
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtDoc));
      QCOMPARE(ColorFondo(v->TxtDoc), colores::Amarillo);
    } else {
      QVERIFY(Textos().isEmpty());
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdPaciente));
    }
  }

  // The rules of the attention and discharge dates, by kind, registered on
  // 15 June of last year with the attention on the 10th.
  void fechas_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QDate>("fecha");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<QDate>("atencion");
    QTest::addColumn<QDate>("alta");
    const int y = kRegistro.year();
    const QDate diez(y, 6, 10);
    const QString mes = "junio";
    QTest::newRow("AMB antes en el mes") << "AMB"
                                         << "DtpAte" << QDate(y, 6, 3) << "" << QDate(y, 6, 3) << QDate(y, 6, 3);
    QTest::newRow("AMB mes anterior") << "AMB"
                                      << "DtpAte" << QDate(y, 5, 10)
                                      << "La fecha de atención no puede estar fuera del mes de " + mes + "."
                                      << kRegistro << kRegistro;
    QTest::newRow("AMB otra gestión") << "AMB"
                                      << "DtpAte" << QDate(y - 1, 6, 10)
                                      << "La fecha de atención no puede estar fuera de la gestión " +
                                             QString::number(y) + "."
                                      << kRegistro << kRegistro;
    QTest::newRow("AMB después del registro")
        << "AMB"
        << "DtpAte" << QDate(y, 6, 20) << "La fecha de atención no puede ser mayor a la fecha de registro." << kRegistro
        << kRegistro;
    QTest::newRow("INT mes anterior") << "INT"
                                      << "DtpAte" << QDate(y, 5, 10) << "" << QDate(y, 5, 10) << kRegistro;
    QTest::newRow("INT después del alta")
        << "INT"
        << "DtpAte" << QDate(y, 6, 20) << "La fecha de atención no puede ser mayor a la fecha de alta." << kRegistro
        << kRegistro;
    QTest::newRow("ODO alta distinta") << "ODO"
                                       << "DtpAlt" << QDate(y, 6, 12)
                                       << "La fecha de alta debe ser agual a la fecha de atención en un "
                                          "recetario/recibo ODO."
                                       << diez << diez;
    QTest::newRow("INT alta antes en el mes") << "INT"
                                              << "DtpAlt" << QDate(y, 6, 12) << "" << diez << QDate(y, 6, 12);
    QTest::newRow("INT alta otra gestión")
        << "INT"
        << "DtpAlt" << QDate(y + 1, 6, 12)
        << "La fecha de alta no puede estar fuera de la gestión " + QString::number(y) + "." << diez << kRegistro;
    QTest::newRow("INT alta mes siguiente")
        << "INT"
        << "DtpAlt" << QDate(y, 7, 1) << "La fecha de alta no puede estar fuera del mes de " + mes + "." << diez
        << kRegistro;
    QTest::newRow("INT alta después del registro")
        << "INT"
        << "DtpAlt" << QDate(y, 6, 16) << "La fecha de alta no puede ser mayor a la fecha de registro." << diez
        << kRegistro;
    QTest::newRow("INT alta antes de la atención")
        << "INT"
        << "DtpAlt" << QDate(y, 6, 8) << "La fecha de alta no puede ser menor a la fecha de atención." << diez << diez;
  }
  void fechas() {
    QFETCH(QString, tipo);
    QFETCH(QString, campo);
    QFETCH(QDate, fecha);
    QFETCH(QString, mensaje);
    QFETCH(QDate, atencion);
    QFETCH(QDate, alta);
    FrmUsoRre* v = RecetaConFechas(tipo);
    QVERIFY2(Textos().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QDateEdit* d = campo == "DtpAte" ? v->DtpAte : v->DtpAlt;
    if (!mensaje.isEmpty()) respuestas::Aceptar();
    d->setDate(fecha);
    QCOMPARE(Textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
    QCOMPARE(v->DtpAte->date(), atencion);
    QCOMPARE(v->DtpAlt->date(), alta);
    QCOMPARE(v->DtpFch->date(), kRegistro);
  }

  // Without a kind the dates follow the registration date, and entering
  // them asks for the kind; a registration date after today is put back.
  void fechasSinTipoYRegistro() {
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    v->DtpFch->setDate(kRegistro);
    v->DtpAte->setDate(QDate(kRegistro.year(), 6, 3));
    v->DtpAlt->setDate(QDate(kRegistro.year(), 6, 4));
    QCOMPARE(v->DtpAte->date(), kRegistro);
    QCOMPARE(v->DtpAlt->date(), kRegistro);
    respuestas::Aceptar();
    v->DtpAte->setFocus();
    QCOMPARE(Textos(), QStringList{"Seleccionar el tipo de recetario/recibo."});
    QCOMPARE(ColorFondo(v->CboRre), colores::Amarillo);
    respuestas::Limpiar();
    respuestas::Aceptar();
    v->DtpFch->setDate(kHoy.addDays(1));
    QCOMPARE(Textos(), QStringList{"La fecha de registro no puede ser mayor a la fecha de la computadora.\r\r"
                                   "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora."});
    QCOMPARE(v->DtpFch->date(), kHoy);
  }

  // The patient with the age at the attention date (the day borrowed with
  // the length of the birth month), outside the coverage of source S: Yes
  // keeps the patient, and a change of the attention date recomputes the age
  // and asks again; No empties the box and opens the list again.
  void pacienteYCobertura() {
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    ElegirTipo(v, "INT");
    v->DtpFch->setDate(QDate(2024, 3, 25));
    v->DtpAte->setDate(QDate(2024, 3, 10));
    const QString pregunta =
        "¡El paciente esta fuera de la cobertura de atención!\r"
        "¿Desea registrar la atención a un paciente de (%1 Años) de todas formas?";
    respuestas::Si();
    Paciente(v);
    QCOMPARE(Textos(), QStringList{pregunta.arg(23)});
    QCOMPARE(v->TxtPac->text(), QString("ANA LOPEZ ROCA, 15/03/2000, 23a. 11m. 26d. (F)"));
    QCOMPARE(v->AniosPaciente, 23);
    QCOMPARE(v->MesesPaciente, 11);
    QCOMPARE(v->DiasPaciente, 26);
    QCOMPARE(v->IdPaciente, 11);
    QCOMPARE(ColorFondo(v->TxtPac), colores::Blanco);
    QVERIFY(!v->TxtPac->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdDiagnostico));

    respuestas::Limpiar();
    respuestas::Si();
    v->DtpAte->setDate(QDate(2024, 3, 20));
    QCOMPARE(Textos(), QStringList{pregunta.arg(24)});
    QCOMPARE(v->TxtPac->text(), QString("ANA LOPEZ ROCA, 15/03/2000, 24a. 0m. 5d. (F)"));

    // No: the box emptied, and the patients list shown again (closed here).
    respuestas::Limpiar();
    respuestas::No();
    bool listaAbierta = false;
    QTimer::singleShot(0, this, [&listaAbierta] {
      if (FrmOtrLis* lista = FrmOtrLis::Cargada("FrmOtrLisPac")) {
        listaAbierta = true;
        lista->CmdCancelar->click();
      }
    });
    Paciente(v);
    QVERIFY(listaAbierta);
    QVERIFY(v->TxtPac->text().isEmpty());
    QVERIFY(!v->TxtPac->isEnabled());
    QCOMPARE(OpcionActual, QString("UsoRrs"));
  }

  // A source without coverage ranges takes every age without a question; an
  // inactive patient shows pink in a box that stays enabled and read-only;
  // an age inside a range of the source passes without a question too.
  void pacienteSinCoberturaEInactivo() {
    FrmUsoRre* v = Abrir("UsoRrv");
    Nuevo(v);
    Paciente(v, 0);
    QVERIFY(Textos().isEmpty());
    QCOMPARE(ColorFondo(v->TxtPac), colores::Rosado);
    QVERIFY(v->TxtPac->isEnabled() && v->TxtPac->isReadOnly());
    delete v;

    // Inside one of the ranges of source S (0 to 5 years): no question.
    v = Abrir("UsoRrs");
    Nuevo(v);
    v->CargarPaciente(12, "LUIS ROCA", "M", kHoy.addYears(-2), 1);
    QVERIFY2(Textos().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(v->AniosPaciente, 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdDiagnostico));
  }

  // The patients list itself, opened by the button, hands the chosen
  // patient back to this window.
  void listaPacientes() {
    QVERIFY(AbrirBaseLocal());
    Sql("DELETE FROM TblCobertura");
    CerrarConexion();
    FrmUsoRre* v = Abrir("UsoRrp");
    Nuevo(v);
    OpcionActual = "Mdi";
    QTimer::singleShot(0, this, [] {
      FrmOtrLis* lista = FrmOtrLis::Cargada("FrmOtrLisPac");
      if (!lista) return;
      lista->VfxLis->setFocus();
      QApplication::processEvents();
      lista->VfxLis->SetRow(1);
      lista->FijarSeleccion(FrmOtrLis::Seleccion::Elegida);
      lista->CmdAceptar->click();
    });
    v->CmdPaciente->click();
    QCOMPARE(v->IdPaciente, 11);
    QVERIFY(v->TxtPac->text().startsWith("ANA LOPEZ ROCA, 15/03/2000, "));
  }

  // Prescriber and dispenser as their lists hand them back: the status by
  // colour; the dispenser chosen becomes the user's default at once and is
  // proposed by the next R/R, also after a cancelled one; the prescriber box
  // starts empty again.
  void personas() {
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    v->CargarPrescriptor(4, "JUAN PEREZ LOPEZ", 0);
    QCOMPARE(v->TxtPsr->text(), QString("JUAN PEREZ LOPEZ"));
    QCOMPARE(ColorFondo(v->TxtPsr), colores::Rosado);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdAceptar));
    v->CargarDispensador(6, "LUIS VACA PAZ", 0);
    QCOMPARE(ValorBase("SELECT UsuDsr FROM TblUsuarios WHERE UsuId = ?", {kUsuario}).toInt(), 6);
    QCOMPARE(OpcionDispensador, 6);
    QCOMPARE(ColorFondo(v->TxtDsr), colores::Rosado);
    v->CmdCancelar->click();
    Nuevo(v);
    QCOMPARE(v->TxtDsr->text(), QString("LUIS VACA PAZ"));
    QCOMPARE(ColorFondo(v->TxtDsr), colores::Rosado);
    QVERIFY(v->TxtPsr->text().isEmpty());
    QCOMPARE(v->IdPrescriptor, 4);
    delete v;

    // A default dispenser without a row: the box empty and plain.
    OpcionDispensador = 99;
    v = Abrir("UsoRrs");
    Nuevo(v);
    QVERIFY(v->TxtDsr->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtDsr), colores::Blanco);
  }

  // The observation: upper case, the text filter, Enter to the prescriber.
  void observacion() {
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    apoyo::Teclear(v->TxtObs, "a ñé;'1");
    QCOMPARE(v->TxtObs->text(), QString("A Ñ1"));
    QCOMPARE(v->TxtObs->maxLength(), 250);
    v->TxtObs->setFocus();
    QTest::keyClick(v->TxtObs, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdPrescriptor));
  }

  // "&Cancelar" while typing: no question without supply lines, the
  // question with one (No keeps it); the locked look, grids without
  // columns; then it closes the window and applies the menu profile.
  void cancelar() {
    FrmUsoRre* v = Abrir("UsoRrs");
    Nuevo(v);
    ElegirTipo(v, "AMB");
    v->CmdCancelar->click();
    QVERIFY(Textos().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QCOMPARE(v->VfxSum->Cols(), 0);
    QCOMPARE(v->VfxDia->Cols(), 0);
    QCOMPARE(v->CboRre->count(), 0);
    QVERIFY(v->TxtNro->text().isEmpty());
    QCOMPARE(ColorFondo(v->TxtNro), colores::SombraBoton);
    QCOMPARE(ColorFondo(v->CmdCancelar), colores::Amarillo);
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdAceptar->isEnabled() && !v->CboRre->isEnabled());

    Nuevo(v);
    v->VfxSum->AddItem("1\tM0001\tPARACETAMOL");
    respuestas::No();
    v->CmdCancelar->click();
    QCOMPARE(Textos(), QStringList{"¿Desea cancelar los datos registrados?"});
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->VfxSum->Rows(), 2);
    respuestas::Limpiar();
    respuestas::Si();
    v->CmdCancelar->click();
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(principal_.llamadas.isEmpty());

    QPointer<FrmUsoRre> ventana(v);
    v->CmdCancelar->click();
    QTRY_VERIFY(ventana.isNull());
    QCOMPARE(principal_.llamadas, QStringList{"Quinta"});
    QCOMPARE(OpcionActual, QString("Mdi"));
  }
};

REGISTRAR_PRUEBA(PruebaFrmUsoRre);
#include "tst_frm_uso_rre.moc"
