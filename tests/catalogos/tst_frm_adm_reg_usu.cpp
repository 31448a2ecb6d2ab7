// The users register as a person uses it: the locked window, "&Nuevo" with
// its combos and users grid (the password column a fixed mask), the key
// filters, every check of "&Aceptar" in screen order with its message, mark
// and focus, the save of person and account in one transaction, the opening
// of stage 2 and the hand-over to the first user of a new installation only,
// the inactivation after the inactivated user's own password, and
// "&Cancelar".

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include "apoyo/ApoyoClaves.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "catalogos/FrmAdmRegUsu.h"
#include "catalogos/RegistroUsuarios.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Claves.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "datos/CuentasUsuario.h"
#include "shell/FrmOtrLog.h"
#include "shell/VentanasSistema.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;
using apoyo::ColumnaGrilla;
using apoyo::ContarBase;
using apoyo::Reescribir;
using apoyo::Teclear;
using apoyo::ValorBase;

namespace {

const QString kGuardado = QStringLiteral("Los registros se guardaron correctamente.");
const QString kErrorSistema = QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
const QString kNinguno = QStringLiteral("<ninguno>");

void Persona(long long id, const QString& nombre, const QString& apellido) {
  InsertarFila("TblDispensadores", {{"DsrId", id},
                                    {"DsrNom", nombre},
                                    {"DsrApe", apellido},
                                    {"DsrApm", "ROJAS"},
                                    {"DsrIde", "1234"},
                                    {"DepCod", "01"},
                                    {"DsrCel", "7000"},
                                    {"DsrCor", "a@b.bo"},
                                    {"PrfId", 3},
                                    {"CarId", 5},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
}

void Cuenta(long long id, long long dsrId, const QString& nombre, const QString& psw, int activo) {
  InsertarFila("TblUsuarios", {{"UsuId", id},
                               {"UsuNom", nombre},
                               {"UsuPsw", psw},
                               {"UsuBus", 1},
                               {"UsuRel", 0},
                               {"UsuDsr", dsrId},
                               {"DsrId", dsrId},
                               {"UsuVto", 1},
                               {"UsuDis", 1},
                               {"UsuSdo", 1},
                               {"UsuCos", 1},
                               {"UsuFch", "2024-01-02"},
                               {"UsuAct", activo}});
}

QVariantMap Fila(const QString& sql, const QVariantList& valores) {
  AbrirBaseLocal();
  QSqlQuery q = EjecutarSql(sql, valores);
  QVariantMap fila;
  if (q.next()) {
    for (int i = 0; i < q.record().count(); ++i) fila.insert(q.record().fieldName(i), q.value(i));
  }
  CerrarConexion();
  return fila;
}

const QString kMarcada = QString(ModeloGrilla::kCasillaMarcada);
const QString kVacia = QString(ModeloGrilla::kCasillaVacia);

// Answers the password dialog once it shows: each password in turn is typed
// and accepted while the dialog stays open; an empty one cancels it. The name
// the dialog showed is left in `mostrado`.
void ResponderContrasena(const QStringList& claves, QString* mostrado) {
  auto* reloj = new QTimer;
  reloj->setInterval(5);
  QObject::connect(reloj, &QTimer::timeout, [reloj, claves, mostrado] {
    auto* dialogo = qobject_cast<FrmOtrLog*>(QApplication::activeModalWidget());
    if (!dialogo || !dialogo->isVisible()) return;
    reloj->stop();
    reloj->deleteLater();
    *mostrado = dialogo->TxtUsu->text();
    for (const QString& clave : claves) {
      if (clave.isEmpty()) {
        dialogo->CmdCancelar->click();
        return;
      }
      dialogo->TxtCon->clear();
      QTest::keyClicks(dialogo->TxtCon, clave);
      dialogo->CmdAceptar->click();
      if (!dialogo->isVisible()) return;
    }
  });
  reloj->start();
}

}  // namespace

class PruebaFrmAdmRegUsu : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;
  QPointer<FrmAdmRegUsu> ventana_;

  FrmAdmRegUsu* Abrir() {
    OpcionActual = QStringLiteral("AdmRegUsu");
    ventana_ = new FrmAdmRegUsu;
    apoyo::MostrarActiva(ventana_);
    return ventana_;
  }

  // The item with that text; "<ninguno>" leaves nothing chosen.
  static void Elegir(QComboBox* combo, const QString& texto) {
    if (texto == kNinguno) {
      combo->setCurrentIndex(-1);
    } else {
      apoyo::Elegir(combo, texto);
    }
  }

  // "&Nuevo" and every field typed right, lower case where a person would.
  static void Llenar(FrmAdmRegUsu* v) {
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Reescribir(v->TxtNom, "  juan carlos ");
    Reescribir(v->TxtApe, "perez");
    Reescribir(v->TxtApm, "peña");
    Reescribir(v->TxtIde, "4455667");
    Elegir(v->CboExp, "LPZ");
    Elegir(v->CboPro, "BIOQUIMICO");
    Elegir(v->CboCar, "RESPONSABLE DE FARMACIA");
    Reescribir(v->TxtCel, " 712 34567 ");
    Reescribir(v->TxtCor, "Juan.Perez@Salud.bo");
    Reescribir(v->TxtUsu, "jperez");
    Reescribir(v->TxtCo1, "clave9");
    Reescribir(v->TxtCo2, "clave9");
  }

  void Guardar(FrmAdmRegUsu* v) {
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblDepartamentos", {{"DepCod", "01"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
    InsertarFila("TblDepartamentos", {{"DepCod", "B1"}, {"DepNom", "BENI"}, {"DepSgs", "BEN"}});
    InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUIMICO"}});
    InsertarFila("TblCargos", {{"CarId", 5}, {"CarNom", "RESPONSABLE DE FARMACIA"}});
    CerrarConexion();
    // A new installation: stage 1, the first-login account at work.
    NivelRestriccion = 1;
    UsuarioActual = 0;
    NombreUsuario = QStringLiteral("TALVO");
    OpcionDispensador = 0;
    IdRegistro = 0;
    principal_.llamadas.clear();
    FijarVentanaPrincipal(&principal_);
  }
  void cleanup() {
    delete ventana_;
    OlvidarVentanas();
    FijarVentanaPrincipal(nullptr);
    NivelRestriccion = 0;
    UsuarioActual = 0;
    NombreUsuario.clear();
    entorno_.Terminar();
  }

  // Registered users: ANA (active) and RITA (inactive) besides the built-in
  // account, which is never listed.
  void DosUsuarios(int actividadRita = 0) {
    QVERIFY(AbrirBaseLocal());
    Persona(1, "ANA", "LOPEZ");
    Persona(2, "RITA", "VACA");
    Cuenta(1, 1, "ANA", apoyo::HashClave("CLAVE1"), 1);
    Cuenta(2, 2, "RITA", apoyo::HashClave("RITA22"), actividadRita);
    CerrarConexion();
  }

  // Opened by its key: locked, empty, grey; nothing read; the tab order runs
  // from "&Nuevo" through the twelve fields to the buttons and the grid.
  void abreBloqueado() {
    RegistrarVentanasSistema();
    OpcionActual = QStringLiteral("AdmRegUsu");
    ventana_ = qobject_cast<FrmAdmRegUsu*>(AbrirVentana(QStringLiteral("AdmRegUsu")));
    QVERIFY(ventana_);
    FrmAdmRegUsu* v = ventana_;
    QCOMPARE(v->windowTitle(), QString("Administración > Registros > Usuarios"));
    QCOMPARE(v->OpcionVentana, QString("AdmRegUsu"));
    QVERIFY(v->VentanaBloqueada);
    const QList<QWidget*> campos = {v->TxtNom, v->TxtApe, v->TxtApm, v->TxtIde, v->CboExp, v->CboPro,
                                    v->CboCar, v->TxtCel, v->TxtCor, v->TxtUsu, v->TxtCo1, v->TxtCo2};
    for (QWidget* campo : campos) {
      QVERIFY2(!campo->isEnabled(), qPrintable(campo->objectName()));
      QCOMPARE(ColorFondo(campo), colores::SombraBoton);
    }
    QCOMPARE(v->CboExp->count(), 0);
    for (const QString& clave : ColumnaGrilla(*v->VfxUsu, 0)) QVERIFY(clave.isEmpty());
    QCOMPARE(v->VfxUsu->BackColor(), colores::SombraBoton);
    QVERIFY(!v->VfxUsu->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->CmdCancelar->isEnabled());

    const QStringList orden = apoyo::OrdenFoco(v, v->CmdNuevo, 30);
    QCOMPARE(orden,
             (QStringList{"CmdNuevo", "TxtNom", "TxtApe", "TxtApm", "TxtIde", "CboExp", "CboPro", "CboCar", "TxtCel",
                          "TxtCor", "TxtUsu", "TxtCo1", "TxtCo2", "CmdAceptar", "CmdCancelar", "VfxUsu"}));
  }

  // "&Nuevo": the combos with nothing chosen (departments carry their code as
  // text), the users grid with every password as the same mask, the focus on
  // the first field and the connection closed.
  void nuevoListaUsuarios() {
    DosUsuarios();
    FrmAdmRegUsu* v = Abrir();
    OpcionActual = QStringLiteral("Mdi");
    v->CmdNuevo->setFocus();
    QTest::keyClick(v->CmdNuevo, Qt::Key_Space);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QCOMPARE(OpcionActual, QString("AdmRegUsu"));
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->CboExp->count(), 3);
    QCOMPARE(v->CboExp->itemText(0), QString("BEN"));
    QCOMPARE(v->CboExp->itemData(0).toString(), QString("B1"));
    QCOMPARE(v->CboExp->itemData(1).toString(), QString("01"));
    for (QComboBox* combo : {v->CboExp, v->CboPro, v->CboCar}) QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(v->CboPro->itemData(v->CboPro->findText("BIOQUIMICO")).toInt(), 3);

    const Grilla& g = *v->VfxUsu;
    QCOMPARE(g.Cols(), 7);
    QCOMPARE(g.TextMatrix(0, 5), QString(" Contraseña"));
    QCOMPARE(g.ColWidth(0), 0);
    QCOMPARE(ColumnaGrilla(g, 0), (QStringList{"1", "2"}));
    QCOMPARE(ColumnaGrilla(g, 1), (QStringList{"ANA", "RITA"}));
    QCOMPARE(ColumnaGrilla(g, 4), (QStringList{"ANA", "RITA"}));
    // Passwords of six characters and of any other length look the same.
    QCOMPARE(ColumnaGrilla(g, 5), (QStringList{"??????", "??????"}));
    QCOMPARE(ColumnaGrilla(g, 6), (QStringList{kMarcada, kVacia}));
    QCOMPARE(g.BackColor(), colores::Blanco);
    QVERIFY(g.isEnabled());
    QVERIFY(v->CmdAceptar->isEnabled());
    QVERIFY(!v->CmdNuevo->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->TxtNom));
    QCOMPARE(ColorFondo(v->TxtApe), colores::Blanco);
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Each box turns and filters what is typed; the passwords show "?".
  void tecleo_data() {
    QTest::addColumn<QString>("caja");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("queda");
    QTest::newRow("nombres") << "TxtNom"
                             << "maría ñ3"
                             << "MARA Ñ";
    QTest::newRow("documento") << "TxtIde"
                               << "12a-345678901"
                               << "1234567890";
    QTest::newRow("teléfono") << "TxtCel"
                              << "7-12 34"
                              << "712 34";
    QTest::newRow("correo") << "TxtCor"
                            << "Ana_B-1@X.bo ñ"
                            << "ana_b-1@x.bo";
    QTest::newRow("usuario") << "TxtUsu"
                             << "peña_01xyzw"
                             << "PEÑA01XYZW";
    QTest::newRow("contraseña") << "TxtCo1"
                                << "ab'c"
                                << "ABC";
  }
  void tecleo() {
    QFETCH(QString, caja);
    QFETCH(QString, tecleado);
    QFETCH(QString, queda);
    FrmAdmRegUsu* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    auto* control = v->findChild<QLineEdit*>(caja);
    QVERIFY(control);
    control->setFocus();
    Teclear(control, tecleado);
    QCOMPARE(control->text(), queda);
    if (caja == QLatin1String("TxtCo1")) QCOMPARE(control->displayText(), QString("???"));
  }

  // Enter moves from field to field in screen order and on to "&Aceptar".
  void enterAvanza() {
    FrmAdmRegUsu* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    const QList<QWidget*> orden = {v->TxtNom, v->TxtApe, v->TxtApm, v->TxtIde, v->CboExp, v->CboPro,    v->CboCar,
                                   v->TxtCel, v->TxtCor, v->TxtUsu, v->TxtCo1, v->TxtCo2, v->CmdAceptar};
    orden[0]->setFocus();
    for (int i = 1; i < orden.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), orden[i]);
    }
  }

  // Every check of "&Aceptar" with all the earlier fields right: its
  // warning, its mark (red for a name already taken, yellow otherwise), the
  // focus on its field; nothing is asked or written and the entry stays open.
  void comprobaciones_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<qlonglong>("color");
    const qlonglong am = colores::Amarillo;
    const qlonglong rojo = colores::Rojo;
    QTest::newRow("nombres") << "TxtNom"
                             << ""
                             << "Registrar el o los nombres." << am;
    QTest::newRow("nombres en blanco") << "TxtNom"
                                       << "   "
                                       << "Registrar el o los nombres." << am;
    QTest::newRow("apellido paterno") << "TxtApe"
                                      << ""
                                      << "Registrar el apellido paterno." << am;
    QTest::newRow("apellido materno") << "TxtApm"
                                      << " "
                                      << "Registrar el apellido materno." << am;
    QTest::newRow("documento") << "TxtIde"
                               << ""
                               << "Registrar el número de documento de identidad." << am;
    QTest::newRow("expedición") << "CboExp" << kNinguno << "Seleccionar el lugar de expedición." << am;
    QTest::newRow("profesión") << "CboPro" << kNinguno << "Seleccionar la profesión." << am;
    QTest::newRow("cargo") << "CboCar" << kNinguno << "Seleccionar el cargo." << am;
    QTest::newRow("teléfono") << "TxtCel"
                              << "  "
                              << "Registrar el número de teléfono o celular." << am;
    QTest::newRow("correo") << "TxtCor"
                            << ""
                            << "Registrar la dirección de correo electrónico." << am;
    QTest::newRow("usuario") << "TxtUsu"
                             << ""
                             << "Registrar el nombre de usuario." << am;
    QTest::newRow("usuario activo") << "TxtUsu"
                                    << "ana"
                                    << "EL nombre de usuario (ANA) ya fue registrado." << rojo;
    QTest::newRow("usuario inactivo") << "TxtUsu"
                                      << "RITA"
                                      << "EL nombre de usuario (RITA) ya fue registrado." << rojo;
    QTest::newRow("cuenta de primer ingreso") << "TxtUsu"
                                              << "talvo"
                                              << "EL nombre de usuario (TALVO) ya fue registrado." << rojo;
    QTest::newRow("contraseña") << "TxtCo1"
                                << ""
                                << "Registrar la contraseña." << am;
    QTest::newRow("confirmación") << "TxtCo2"
                                  << ""
                                  << "Registrar la confirmación de la contraseña." << am;
    QTest::newRow("confirmación distinta") << "TxtCo2"
                                           << "CLAVE8"
                                           << "La contraseña de confirmación es incorrecta." << am;
  }
  void comprobaciones() {
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, mensaje);
    QFETCH(qlonglong, color);
    DosUsuarios();
    FrmAdmRegUsu* v = Abrir();
    Llenar(v);
    QWidget* control = v->findChild<QWidget*>(campo);
    QVERIFY(control);
    if (auto* caja = qobject_cast<QLineEdit*>(control)) {
      Reescribir(caja, valor);
    } else {
      Elegir(qobject_cast<QComboBox*>(control), valor);
    }
    const QString tecleado = qobject_cast<QLineEdit*>(control) ? qobject_cast<QLineEdit*>(control)->text() : QString();
    const int usuarios = ContarBase("TblUsuarios");
    const int personas = ContarBase("TblDispensadores");

    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, mensaje);
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    QCOMPARE(respuestas::Mostrados()[0].titulo, QString("TALVO"));
    QCOMPARE(ColorFondo(control), color);
    QCOMPARE(QApplication::focusWidget(), control);
    // The fields before it passed and stay white.
    QCOMPARE(ColorFondo(v->TxtNom == control ? v->TxtApe : v->TxtNom), colores::Blanco);
    // A refused confirmation keeps its text.
    if (campo == QLatin1String("TxtCo2")) QCOMPARE(v->TxtCo2->text(), tecleado);
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(ContarBase("TblUsuarios"), usuarios);
    QCOMPARE(ContarBase("TblDispensadores"), personas);
    QVERIFY(!ConexionActiva.isOpen());
  }

  // The first-login account's name is whatever the settings call it.
  void nombreDePrimerIngresoPorAjuste() {
    plataforma::GuardarAjuste(QStringLiteral("Ingreso/UsuarioInicial"), QStringLiteral("ADMIN"));
    QVERIFY(ExisteNombreUsuario(QStringLiteral("admin"), true));
    QVERIFY(ExisteNombreUsuario(QStringLiteral("TALVO"), true));  // the row of key 0
    QVERIFY(!ExisteNombreUsuario(QStringLiteral("ADMIN2"), true));
  }

  // The first user of a new installation: the question, person and account
  // written together (names trimmed, the department's code as text, the
  // password as a salted hash that the login accepts), stage 2 opened, the
  // new user made the current user, the saved look; "&Cancelar" then closes
  // the window and applies the new stage's menu.
  void primerUsuarioAbreSegundaEtapa() {
    FrmAdmRegUsu* v = Abrir();
    Llenar(v);
    Guardar(v);
    const auto cuadros = respuestas::Mostrados();
    QCOMPARE(cuadros.size(), 2);
    QCOMPARE(cuadros[0].texto, QString("¿Desea guardar los registros del usuario (JPEREZ)?"));
    QCOMPARE(cuadros[0].icono, IconoCuadro::Pregunta);
    QVERIFY(cuadros[0].pregunta);
    QCOMPARE(cuadros[1].texto, kGuardado);
    QCOMPARE(cuadros[1].icono, IconoCuadro::Informacion);

    // The placeholder person and the built-in account hold key 0.
    QCOMPARE(v->IdDispensador, 1LL);
    QCOMPARE(v->IdUsuario, 1LL);
    const QVariantMap persona = Fila("SELECT * FROM TblDispensadores WHERE DsrId = ?", {1});
    QCOMPARE(persona["DsrNom"].toString(), QString("JUAN CARLOS"));
    QCOMPARE(persona["DsrApe"].toString(), QString("PEREZ"));
    QCOMPARE(persona["DsrApm"].toString(), QString("PEÑA"));
    QCOMPARE(persona["DsrIde"].toString(), QString("4455667"));
    QCOMPARE(persona["DepCod"].toString(), QString("01"));
    QCOMPARE(persona["PrfId"].toInt(), 3);
    QCOMPARE(persona["CarId"].toInt(), 5);
    QCOMPARE(persona["DsrCel"].toString(), QString("712 34567"));
    QCOMPARE(persona["DsrCor"].toString(), QString("juan.perez@salud.bo"));
    QCOMPARE(persona["DsrSts"].toInt(), 1);
    QCOMPARE(persona["DsrAct"].toInt(), 1);

    const QVariantMap cuenta = Fila("SELECT * FROM TblUsuarios WHERE UsuId = ?", {1});
    QCOMPARE(cuenta["UsuNom"].toString(), QString("JPEREZ"));
    const QString psw = cuenta["UsuPsw"].toString();
    QVERIFY(!psw.contains("CLAVE9"));
    QVERIFY(plataforma::EsContrasenaCifrada(psw));
    QVERIFY(plataforma::VerificarContrasena("CLAVE9", psw));
    for (const char* c : {"UsuBus", "UsuVto", "UsuDis", "UsuSdo", "UsuCos", "UsuAct"}) QCOMPARE(cuenta[c].toInt(), 1);
    QCOMPARE(cuenta["UsuRel"].toInt(), 0);
    QCOMPARE(cuenta["UsuDsr"].toInt(), 1);
    QCOMPARE(cuenta["DsrId"].toInt(), 1);
    for (const char* c : {"UsuVe1", "UsuVe2", "UsuVe3", "UsuVe4", "UsuVe5", "UsuVe6"}) {
      QCOMPARE(cuenta[c].toString(), QString("0"));
    }
    QCOMPARE(cuenta["UsuFch"].toString(), QDate::currentDate().toString("yyyy-MM-dd"));

    // The login finds the new user and takes the password.
    QVERIFY(AbrirBaseLocal());
    const auto encontrada = BuscarCuentaActiva(QStringLiteral("jperez"));
    CerrarConexion();
    QVERIFY(encontrada);
    QVERIFY(ContrasenaCorrecta(*encontrada, QStringLiteral("CLAVE9")));

    QCOMPARE(ValorBase("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 2);
    QCOMPARE(ContarBase("TblRestriccion"), 2);
    QCOMPARE(NivelRestriccion, 2);
    QVERIFY(ValorBase("SELECT AdmUlt FROM TblAdministrativos").toString() >=
            QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(UsuarioActual, 1LL);
    QCOMPARE(NombreUsuario, QString("JPEREZ"));
    QCOMPARE(OpcionDispensador, 1);

    // The saved look: light blue boxes keeping their texts, the grid with
    // the new user in the selection colours, only "&Nuevo" and "&Cancelar".
    QVERIFY(v->VentanaBloqueada);
    for (QWidget* campo : QList<QWidget*>{v->TxtNom, v->CboExp, v->TxtCo2}) {
      QCOMPARE(ColorFondo(campo), colores::Cian);
      QVERIFY(!campo->isEnabled());
    }
    QCOMPARE(v->TxtNom->text(), QString("JUAN CARLOS"));
    QCOMPARE(ColumnaGrilla(*v->VfxUsu, 4), QStringList{"JPEREZ"});
    QCOMPARE(ColumnaGrilla(*v->VfxUsu, 5), QStringList{"??????"});
    QCOMPARE(ColumnaGrilla(*v->VfxUsu, 6), QStringList{kMarcada});
    QCOMPARE(v->VfxUsu->BackColor(), colores::Cian);
    QVERIFY(!v->VfxUsu->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(v->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(v->CmdNuevo));
    QCOMPARE(ColorFondo(v->CmdNuevo), colores::Amarillo);
    QVERIFY(!ConexionActiva.isOpen());

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(principal_.llamadas, QStringList{"Segunda"});
    QCOMPARE(OpcionActual, QString("Mdi"));
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }

  // The stage opens only from stage 1, and only the first-login account of
  // a new installation hands over to the new user; a user registered by a
  // registered user or later on logs in like anyone else.
  void etapaYUsuarioActual_data() {
    QTest::addColumn<int>("etapa");
    QTest::addColumn<qlonglong>("actual");
    QTest::addColumn<int>("etapaFinal");
    QTest::addColumn<qlonglong>("actualFinal");
    QTest::newRow("etapa 1 con un usuario registrado") << 1 << 1LL << 2 << 1LL;
    QTest::newRow("etapa 0 con la cuenta inicial") << 0 << 0LL << 0 << 0LL;
    QTest::newRow("etapa 3 con un usuario registrado") << 3 << 1LL << 3 << 1LL;
    QTest::newRow("etapa 5 con la cuenta inicial") << 5 << 0LL << 5 << 0LL;
  }
  void etapaYUsuarioActual() {
    QFETCH(int, etapa);
    QFETCH(qlonglong, actual);
    QFETCH(int, etapaFinal);
    QFETCH(qlonglong, actualFinal);
    DosUsuarios();
    NivelRestriccion = etapa;
    UsuarioActual = actual;
    NombreUsuario = actual ? QStringLiteral("ANA") : QStringLiteral("TALVO");
    OpcionDispensador = int(actual);
    const int filasEtapa = ContarBase("TblRestriccion");
    FrmAdmRegUsu* v = Abrir();
    Llenar(v);
    Elegir(v->CboExp, "BEN");
    Guardar(v);
    QCOMPARE(respuestas::Mostrados().last().texto, kGuardado);
    QCOMPARE(v->IdUsuario, 3LL);
    QCOMPARE(v->IdDispensador, 3LL);
    // A code with a letter keeps it.
    QCOMPARE(ValorBase("SELECT DepCod FROM TblDispensadores WHERE DsrId = 3").toString(), QString("B1"));
    QCOMPARE(NivelRestriccion, etapaFinal);
    QCOMPARE(ContarBase("TblRestriccion"), filasEtapa + (etapaFinal != etapa ? 1 : 0));
    QCOMPARE(UsuarioActual, actualFinal);
    QCOMPARE(NombreUsuario, actual ? QString("ANA") : QString("TALVO"));
    QCOMPARE(OpcionDispensador, int(actual));
  }

  // No to the question writes nothing and leaves the entry as typed.
  void noAlGuardar() {
    FrmAdmRegUsu* v = Abrir();
    Llenar(v);
    respuestas::No();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(ContarBase("TblUsuarios"), 1);
    QCOMPARE(ContarBase("TblDispensadores"), 1);
    QCOMPARE(NivelRestriccion, 1);
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtUsu->text(), QString("JPEREZ"));
    QVERIFY(v->TxtUsu->isEnabled());
  }

  // The account row fails after the person row was written: neither stays,
  // nor the stage; the user is told and the entry stays open.
  void fallaAlGuardarNoDejaNada() {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TRIGGER falla BEFORE INSERT ON TblUsuarios BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
    CerrarConexion();
    FrmAdmRegUsu* v = Abrir();
    Llenar(v);
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].texto, kErrorSistema);
    QCOMPARE(respuestas::Mostrados()[1].icono, IconoCuadro::Critico);
    QCOMPARE(ContarBase("TblDispensadores"), 1);
    QCOMPARE(ContarBase("TblUsuarios"), 1);
    QCOMPARE(ContarBase("TblRestriccion"), 1);
    QCOMPARE(NivelRestriccion, 1);
    QCOMPARE(UsuarioActual, 0LL);
    QVERIFY(v->isEnabled());
    QVERIFY(!v->VentanaBloqueada);
    QVERIFY(v->CmdAceptar->isEnabled());
    QCOMPARE(v->TxtNom->text(), QString("JUAN CARLOS"));
    QVERIFY(!ConexionActiva.isOpen());
  }

  // Delete on an active user: two questions quoting the name and the mask,
  // then the password dialog for that user, which refuses the current
  // user's password and takes the user's own; only UsuAct changes.
  void inactivarTrasSuContrasena() {
    DosUsuarios(1);
    UsuarioActual = 1;
    FrmAdmRegUsu* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    Reescribir(v->TxtNom, "pedro");
    v->VfxUsu->setFocus();
    v->VfxUsu->SetRow(2);
    OpcionActual = QStringLiteral("Mdi");

    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();  // the current user's password is not RITA's
    respuestas::Aceptar();  // done
    QString mostrado;
    ResponderContrasena({"clave1", "rita22"}, &mostrado);
    QTest::keyClick(v->VfxUsu, Qt::Key_Delete);

    const auto cuadros = respuestas::Mostrados();
    QCOMPARE(cuadros.size(), 4);
    QCOMPARE(cuadros[0].texto, QString("¿Desea inactivar el usuario: (RITA - ??????"
                                       ")?\r\rAVISO:\rSi desactiva el "
                                       "usuario, este quedará inactivo DEFINITIVAMENTE."));
    QCOMPARE(cuadros[0].icono, IconoCuadro::Pregunta);
    QCOMPARE(cuadros[1].texto, QString("¿Esta totalmente seguro que desea inactivar el usuario: (RITA - ??????"
                                       ")?"));
    QCOMPARE(cuadros[1].icono, IconoCuadro::Advertencia);
    QCOMPARE(cuadros[2].texto, QString("La contraseña no es correcta."));
    QCOMPARE(cuadros[3].texto, QString("El usuario se inactivó correctamente."));
    QCOMPARE(cuadros[3].icono, IconoCuadro::Informacion);
    QCOMPARE(mostrado, QString("RITA"));
    QCOMPARE(IdRegistro, 2LL);

    QCOMPARE(ValorBase("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 2").toInt(), 0);
    QCOMPARE(ValorBase("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1").toInt(), 1);
    QCOMPARE(ValorBase("SELECT DsrAct FROM TblDispensadores WHERE DsrId = 2").toInt(), 1);
    QCOMPARE(ColumnaGrilla(*v->VfxUsu, 6), (QStringList{kMarcada, kVacia}));
    QCOMPARE(v->VfxUsu->BackColorSel(), colores::GrisClaro);
    // The entry goes on with what was typed.
    QVERIFY(!v->VentanaBloqueada);
    QCOMPARE(v->TxtNom->text(), QString("PEDRO"));
    // The window's focus is on the grid once the dialog has gone.
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->VfxUsu));
    QVERIFY(!ConexionActiva.isOpen());

    // Now inactive: Delete only says so.
    v->VfxUsu->SetRow(2);
    respuestas::Limpiar();
    respuestas::Aceptar();
    QTest::keyClick(v->VfxUsu, Qt::Key_Delete);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QString("Este usuario ya fué desactivado."));
  }

  // A No to either question, or a cancelled password dialog, writes
  // nothing and gives the selection its colour back.
  void inactivarSinConfirmar_data() {
    QTest::addColumn<QString>("guion");
    QTest::newRow("no a la primera") << "N";
    QTest::newRow("no a la segunda") << "SN";
    QTest::newRow("contraseña cancelada") << "SSC";
  }
  void inactivarSinConfirmar() {
    QFETCH(QString, guion);
    DosUsuarios(1);
    FrmAdmRegUsu* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    v->VfxUsu->setFocus();
    v->VfxUsu->SetRow(1);
    QString mostrado;
    for (const QChar r : guion) {
      if (r == QLatin1Char('S')) respuestas::Si();
      if (r == QLatin1Char('N')) respuestas::No();
      if (r == QLatin1Char('C')) ResponderContrasena({QString()}, &mostrado);
    }
    QTest::keyClick(v->VfxUsu, Qt::Key_Delete);
    QCOMPARE(respuestas::Mostrados().size(), guion.count(QLatin1Char('S')) + guion.count(QLatin1Char('N')));
    if (guion.endsWith(QLatin1Char('C'))) QCOMPARE(mostrado, QString("ANA"));
    QCOMPARE(ValorBase("SELECT SUM(UsuAct) FROM TblUsuarios WHERE UsuId > 0").toInt(), 2);
    QCOMPARE(v->VfxUsu->BackColorSel(), colores::GrisClaro);
    QCOMPARE(v->focusWidget(), static_cast<QWidget*>(v->VfxUsu));
  }

  // Delete on a grid without users does nothing.
  void inactivarSinUsuarios() {
    FrmAdmRegUsu* v = Abrir();
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    QCOMPARE(v->VfxUsu->Rows(), 1);
    v->VfxUsu->setFocus();
    QTest::keyClick(v->VfxUsu, Qt::Key_Delete);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // "&Cancelar" during an entry asks nothing, empties the fields and the
  // grid and locks the window; in the locked window it applies the stage's
  // menu and closes.
  void cancelar() {
    DosUsuarios();
    NivelRestriccion = 3;
    FrmAdmRegUsu* v = Abrir();
    Llenar(v);
    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QVERIFY(respuestas::Mostrados().isEmpty());
    QVERIFY(v->VentanaBloqueada);
    QVERIFY(v->TxtNom->text().isEmpty());
    QVERIFY(v->TxtCo1->text().isEmpty());
    QCOMPARE(v->CboExp->count(), 0);
    QCOMPARE(v->VfxUsu->Rows(), 0);
    QCOMPARE(ColorFondo(v->TxtUsu), colores::SombraBoton);
    QVERIFY(!v->TxtUsu->isEnabled());
    QVERIFY(!v->CmdAceptar->isEnabled());
    QVERIFY(v->CmdNuevo->isEnabled());
    QVERIFY(principal_.llamadas.isEmpty());
    QCOMPARE(ContarBase("TblUsuarios"), 3);

    QTest::mouseClick(v->CmdCancelar, Qt::LeftButton);
    QCOMPARE(principal_.llamadas, QStringList{"Tercera"});
    QTRY_VERIFY(ventana_.isNull() || !ventana_->isVisible());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmRegUsu);
#include "tst_frm_adm_reg_usu.moc"
