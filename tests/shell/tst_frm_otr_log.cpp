// The password re-entry dialog: whose password it asks, the comparison
// through the stored hash, and the call-back of each guarded action.

#include <QLineEdit>
#include <QPushButton>

#include "apoyo/ApoyoClaves.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Claves.h"
#include "plataforma/Cuadros.h"
#include "shell/FrmOtrLog.h"

namespace respuestas = plataforma::respuestas;

namespace {

// A guarding window that offers every call-back and notes which ran.
class VentanaGuardiana : public QWidget,
                         public ReceptorInactivarUsuarios,
                         public ReceptorAbrirBackUp,
                         public ReceptorGestion,
                         public ReceptorCargarMovimiento,
                         public ReceptorCargarConfiguraciones,
                         public ReceptorCargarSupervision {
 public:
  QStringList llamadas;
  void InactivarUsuarios() override { llamadas << "InactivarUsuarios"; }
  void AbrirBackUp() override { llamadas << "AbrirBackUp"; }
  void AbrirGestion() override { llamadas << "AbrirGestion"; }
  void EliminarBaseDatos() override { llamadas << "EliminarBaseDatos"; }
  void CargarMovimiento() override { llamadas << "CargarMovimiento"; }
  void CargarConfiguraciones() override { llamadas << "CargarConfiguraciones"; }
  void CargarSupervision() override { llamadas << "CargarSupervision"; }
};

void Usuario(long long id, const QString& nombre, const QString& psw, int activo) {
  InsertarFila("TblUsuarios", {{"UsuId", id},
                               {"UsuNom", nombre},
                               {"UsuPsw", psw},
                               {"UsuBus", 1},
                               {"UsuRel", 0},
                               {"UsuDsr", 0},
                               {"DsrId", 0},
                               {"UsuVto", 1},
                               {"UsuDis", 1},
                               {"UsuSdo", 1},
                               {"UsuCos", 1},
                               {"UsuAct", activo}});
}

}  // namespace

class PruebaFrmOtrLog : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

  // Types the password and presses "&Aceptar".
  static void Aceptar(FrmOtrLog& dialogo, const QString& clave) {
    dialogo.TxtCon->clear();
    QTest::keyClicks(dialogo.TxtCon, clave);
    QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
  }

  // The guarding window opened under `clave` through the registry.
  static VentanaGuardiana* AbrirGuardiana(const QString& clave) {
    RegistrarVentana(clave, [] { return new VentanaGuardiana; });
    return dynamic_cast<VentanaGuardiana*>(AbrirVentana(clave));
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    QVERIFY(AbrirBaseLocal());
    Usuario(1, "ANA", apoyo::HashClave("CLAVE1"), 1);
    Usuario(2, "RITA", apoyo::HashClave("RITA22"), 0);
    // An older row that kept its password in the clear.
    Usuario(3, "PEPE", "PEPE33", 1);
    CerrarConexion();
    UsuarioActual = 1;
    IdRegistro = 0;
  }
  void cleanup() {
    for (const char* clave :
         {"AdmRegUsu", "AdmHerBac", "AdmHerGesAbr", "AdmHerGesCer", "AdmEliMov", "AdmHerCon", "DudSup"}) {
      delete VentanaAbierta(clave);
    }
    OlvidarVentanas();
    UsuarioActual = 0;
    IdRegistro = 0;
    entorno_.Terminar();
  }

  void llamadaDeCadaAccion_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("metodo");
    QTest::newRow("usuarios") << "AdmRegUsu"
                              << "InactivarUsuarios";
    QTest::newRow("respaldo") << "AdmHerBac"
                              << "AbrirBackUp";
    QTest::newRow("abrir gestión") << "AdmHerGesAbr"
                                   << "AbrirGestion";
    QTest::newRow("gestiones cerradas") << "AdmHerGesCer"
                                        << "EliminarBaseDatos";
    QTest::newRow("eliminar movimientos") << "AdmEliMov"
                                          << "CargarMovimiento";
    QTest::newRow("configuraciones") << "AdmHerCon"
                                     << "CargarConfiguraciones";
    QTest::newRow("supervisión") << "DudSup"
                                 << "CargarSupervision";
  }
  void llamadaDeCadaAccion() {
    QFETCH(QString, clave);
    QFETCH(QString, metodo);
    VentanaGuardiana* guardiana = AbrirGuardiana(clave);
    QVERIFY(guardiana);
    OpcionActual = clave;
    IdRegistro = 1;  // the user being inactivated, for "AdmRegUsu"
    FrmOtrLog dialogo;
    QCOMPARE(dialogo.windowTitle(), QString("Registrar Contraseña"));
    QCOMPARE(dialogo.TxtUsu->text(), QString("ANA"));
    dialogo.show();
    // Lower case typed reads as upper case.
    Aceptar(dialogo, "clave1");
    QCOMPARE(dialogo.TxtCon->text(), QString("CLAVE1"));
    QCOMPARE(guardiana->llamadas, QStringList{metodo});
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QVERIFY(!dialogo.isVisible());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // The window that serves both working-year keys is found under either.
  void gestionAbiertaConLaOtraClave() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmHerGesAbr");
    OpcionActual = "AdmHerGesCer";
    FrmOtrLog dialogo;
    dialogo.show();
    Aceptar(dialogo, "CLAVE1");
    QCOMPARE(guardiana->llamadas, QStringList{"EliminarBaseDatos"});
  }

  // Inactivating a user asks for that user's password, even an inactive one.
  void inactivarPideLaContrasenaDelUsuarioElegido() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmRegUsu");
    OpcionActual = "AdmRegUsu";
    IdRegistro = 2;
    FrmOtrLog dialogo;
    QCOMPARE(dialogo.TxtUsu->text(), QString("RITA"));
    dialogo.show();
    respuestas::Aceptar();
    Aceptar(dialogo, "CLAVE1");  // the logged-in user's own password
    QVERIFY(guardiana->llamadas.isEmpty());
    Aceptar(dialogo, "RITA22");
    QCOMPARE(guardiana->llamadas, QStringList{"InactivarUsuarios"});
  }

  void vaciaEIncorrectas() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmHerBac");
    OpcionActual = "AdmHerBac";
    FrmOtrLog dialogo;
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));

    respuestas::Aceptar();
    QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("Registrar la contraseña."));
    QCOMPARE(ColorFondo(dialogo.TxtCon), colores::Amarillo);
    QVERIFY(dialogo.TxtCon->hasFocus());

    // Ten wrong passwords: ten warnings; the dialog stays; the right one
    // still proceeds.
    respuestas::Limpiar();
    for (int i = 0; i < 10; ++i) {
      respuestas::Aceptar();
      Aceptar(dialogo, QString("MAL%1").arg(i));
    }
    QCOMPARE(respuestas::Mostrados().size(), 10);
    QCOMPARE(respuestas::Mostrados().last().texto, QString("La contraseña no es correcta."));
    // Painted red, then focused: the focus colour covers the red.
    QVERIFY(dialogo.TxtCon->hasFocus());
    QCOMPARE(ColorFondo(dialogo.TxtCon), colores::Amarillo);
    QVERIFY(dialogo.isVisible());
    QVERIFY(guardiana->llamadas.isEmpty());
    Aceptar(dialogo, "CLAVE1");
    QCOMPARE(guardiana->llamadas, QStringList{"AbrirBackUp"});
  }

  // A password kept in the clear by an older row never matches.
  void contrasenaEnClaroNoCoincide() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmHerCon");
    OpcionActual = "AdmHerCon";
    UsuarioActual = 3;
    FrmOtrLog dialogo;
    dialogo.show();
    respuestas::Aceptar();
    Aceptar(dialogo, "PEPE33");
    QVERIFY(guardiana->llamadas.isEmpty());
  }

  // The first-login account's password is the setting.
  void cuentaDePrimerIngreso() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmHerCon");
    OpcionActual = "AdmHerCon";
    UsuarioActual = 0;
    plataforma::GuardarAjuste("Ingreso/ContrasenaInicial", "OTRA7");
    FrmOtrLog dialogo;
    dialogo.show();
    respuestas::Aceptar();
    Aceptar(dialogo, "PREVU");
    Aceptar(dialogo, "OTRA7");
    QCOMPARE(guardiana->llamadas, QStringList{"CargarConfiguraciones"});
  }

  // Another window wrote a key that guards nothing: the dialog only closes.
  void claveSinLlamada() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmHerBac");
    OpcionActual = "AlmEnt";
    FrmOtrLog dialogo;
    dialogo.show();
    Aceptar(dialogo, "CLAVE1");
    QVERIFY(guardiana->llamadas.isEmpty());
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  void cancelar_data() {
    QTest::addColumn<bool>("conEscape");
    QTest::newRow("Esc") << true;
    QTest::newRow("Cancelar") << false;
  }
  void cancelar() {
    QFETCH(bool, conEscape);
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmEliMov");
    OpcionActual = "AdmEliMov";
    FrmOtrLog dialogo;
    dialogo.show();
    QTest::keyClicks(dialogo.TxtCon, "CLAVE1");
    if (conEscape) {
      QTest::keyClick(dialogo.TxtCon, Qt::Key_Escape);
    } else {
      QTest::mouseClick(dialogo.CmdCancelar, Qt::LeftButton);
    }
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QVERIFY(!dialogo.isVisible());
    QVERIFY(guardiana->llamadas.isEmpty());
  }

  // Enter in the password box moves to "&Aceptar"; Enter there accepts.
  void enterLlevaAAceptar() {
    VentanaGuardiana* guardiana = AbrirGuardiana("DudSup");
    OpcionActual = "DudSup";
    FrmOtrLog dialogo;
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    dialogo.TxtCon->setFocus();
    QTest::keyClicks(dialogo.TxtCon, "CLAVE1");
    QTest::keyClick(dialogo.TxtCon, Qt::Key_Return);
    QVERIFY(dialogo.CmdAceptar->hasFocus());
    QVERIFY(guardiana->llamadas.isEmpty());
    QTest::keyClick(dialogo.CmdAceptar, Qt::Key_Return);
    QCOMPARE(guardiana->llamadas, QStringList{"CargarSupervision"});
  }

  // The guarding window that shows the dialog as its owner is called back
  // even when the registry does not hold it.
  void elDuenoRecibeLaLlamada() {
    VentanaGuardiana guardiana;
    OpcionActual = "AdmHerBac";
    FrmOtrLog dialogo(&guardiana);
    dialogo.show();
    Aceptar(dialogo, "CLAVE1");
    QCOMPARE(guardiana.llamadas, QStringList{"AbrirBackUp"});
  }

  // No window offers the call-back: a clear failure, not silence.
  void sinVentanaQueRecibaLaLlamada() {
    OpcionActual = "AdmHerCon";
    FrmOtrLog dialogo;
    dialogo.show();
    respuestas::Aceptar();
    Aceptar(dialogo, "CLAVE1");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
  }

  // A user key without a row: said so, and nothing is called back.
  void usuarioSinFila() {
    VentanaGuardiana* guardiana = AbrirGuardiana("AdmHerBac");
    OpcionActual = "AdmHerBac";
    UsuarioActual = 99;
    respuestas::Aceptar();
    FrmOtrLog::Mostrar();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QString("Este usuario no esta registrado en el Sistema TALVO."));
    QVERIFY(guardiana->llamadas.isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmOtrLog);
#include "tst_frm_otr_log.moc"
