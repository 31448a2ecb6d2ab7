// A favourite chosen in the own account answers its function key at once:
// the user opens the account from the main window's menu, picks a window for
// F2 in the window list, saves, and F2 opens that window without a new login.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "administracion/CuentaPropia.h"
#include "administracion/FrmAdmMod.h"
#include "administracion/VentanasAdministracion.h"
#include "apoyo/ApoyoClaves.h"
#include "apoyo/ApoyoVentanas.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "shell/ApoyoMdi.h"

using namespace apoyo_mdi;
namespace respuestas = plataforma::respuestas;

// One test that goes through the account window from the main menu to the F2 key, sharing the
// EntornoMdi environment with the other shell tests.
class PruebaFavoritaCuenta : public QObject {
  Q_OBJECT
  EntornoMdi entorno_;

 private slots:
  void init() {
    // The department, profession and post rows come first because the dispenser row names them
    // through DepCod, PrfId and CarId, and the user row names the dispenser through DsrId.
    entorno_.Iniciar(11);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
    InsertarFila("TblProfesiones", {{"PrfId", 1}, {"PrfNom", "MEDICO"}});
    InsertarFila("TblCargos", {{"CarId", 1}, {"CarNom", "JEFE"}});
    InsertarFila("TblDispensadores", {{"DsrId", 1},
                                      {"DsrNom", "ANA"},
                                      {"DsrApe", "ROJAS"},
                                      {"DsrApm", "PAZ"},
                                      {"DsrIde", "1"},
                                      {"DepCod", "LP"},
                                      {"PrfId", 1},
                                      {"CarId", 1}});
    InsertarFila("TblUsuarios", {{"UsuId", 1},
                                 {"UsuNom", "ANA"},
                                 {"UsuPsw", apoyo::HashClave("CLAVE1")},
                                 {"UsuBus", 1},
                                 {"UsuRel", 1},
                                 {"DsrId", 1},
                                 {"UsuVto", 1},
                                 {"UsuDis", 1},
                                 {"UsuSdo", 1},
                                 {"UsuCos", 1},
                                 {"UsuAct", 1}});
    // The connection is closed once the rows are in, and UsuarioActual = 1 makes the inserted user
    // the one logged in.
    CerrarConexion();
    UsuarioActual = 1;
  }
  void cleanup() { entorno_.Terminar(); }

  void f2AbreLaFavoritaElegida() {
    FrmMdi* mdi = NuevaPrincipal();
    // The administration windows are registered before the menu entry is triggered, and the events
    // are handled so the window exists before findChild looks for it.
    RegistrarVentanasAdministracion();
    mdi->Accion("MnuAdmModUsu")->trigger();
    QApplication::processEvents();
    auto* v = mdi->findChild<FrmAdmMod*>();
    QVERIFY(v);
    QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
    // After CmdNuevo the grid holds the fila_cuenta::kTotal rows of the account.
    QCOMPARE(v->FilasCampoGrilla(), fila_cuenta::kTotal);

    v->VfxMod->setFocus();
    QApplication::processEvents();
    // The row of the first favourite is selected and Return starts its editing, which offers the
    // window list in CboReg.
    v->VfxMod->SetRow(fila_cuenta::kFavorita1);
    QTest::keyClick(v->VfxMod, Qt::Key_Return);
    v->CboReg->setCurrentIndex(v->CboReg->findText("Almacenamiento > Reportes > Saldos"));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    // The answers are queued before the click in the order the dialogs appear: Si for the
    // question, then Aceptar for the message.
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(apoyo::Textos().last(), QString("Las modificaciones se guardaron correctamente."));

    // The record is emptied so that only the F2 press below is counted.
    ClavesCargadas().clear();
    mdi->PicSho_KeyDown(113, 0);
    // 113 is F2, and the "Saldos" report opens AlmRepSdo, the same code the "F4 saldos" row of
    // tst_atajos opens directly.
    QCOMPARE(ClavesCargadas(), QStringList{"AlmRepSdo"});
  }
};

REGISTRAR_PRUEBA(PruebaFavoritaCuenta);
#include "tst_favorita_cuenta.moc"
