// The administrative summary as a person uses it: opened by its key,
// "&Nuevo" fills the facility's boxes, the counts of the selection and of
// the registers, the working years, the time in operation, the last use and
// the last movement and lists the active users; it warns of a missing
// national update and of a facility code the national list lacks. The
// person prints it and empties the window with "&Cancelar".

#include <QLineEdit>
#include <QPushButton>

#include "administracion/FrmAdmRepAdm.h"
#include "administracion/VentanasAdministracion.h"
#include "apoyo/ApoyoVentanas.h"
#include "apoyo/PrincipalFalsa.h"
#include "apoyo/Pruebas.h"
#include "apoyo/TextosCaben.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "exportar/ApoyoExportar.h"
#include "exportar/LectorXlsx.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Colores.h"
#include "plataforma/Cuadros.h"
#include "plataforma/Grilla.h"
#include "plataforma/Aspecto.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kAvisoCodigo =
    QStringLiteral("EL código PI (%1) no se encuentra registrado en la estructura de redes de salud del SNIS-VE.");

// The facility 20101 of "LA PAZ", its responsible person, last used on
// 20/05/2024; one selected supply or more of each kind; patients and their
// documents; a ledger whose last row is not its latest date; four users.
void Fixture(const QString& codigo = "20101") {
  InsertarFila("TblDepartamentos", {{"DepCod", "92"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
  InsertarFila("TblCargos", {{"CarId", 91}, {"CarNom", "DIRECTOR"}});
  InsertarFila("TblProfesiones", {{"PrfId", 91}, {"PrfNom", "MEDICO"}});
  InsertarFila("TblResponsables", {{"ResId", 91},
                                   {"ResNom", "LUIS"},
                                   {"ResApe", "PAZ"},
                                   {"ResApm", "SOTO"},
                                   {"ResIde", "123"},
                                   {"DepCod", "92"},
                                   {"PrfId", 91},
                                   {"CarId", 91}});
  ActualizarFilas("TblAdministrativos",
                  {{"AdmCod", codigo},
                   {"DepCod", "92"},
                   {"AdmCla", "C.S."},
                   {"AdmEst", "SAN ROQUE"},
                   {"ResId", 91},
                   {"AdmMax", "4.5"},
                   {"AdmMin", "1"},
                   {"AdmUlt", "2024-05-20 00:00:00"},
                   {"AdmHra", "19/05/2024 08:00:00"}},
                  "1 = 1");
  int sel = 0;
  for (int tipo : {1, 1, 2, 3, 4, 5, 6, 6, 6})
    InsertarFila("TblSeleccion", {{"SelId", ++sel}, {"SelTip", tipo}, {"SelCod", QString::number(sel)}, {"SelAct", 1}});
  InsertarFila("TblSeleccion", {{"SelId", 99}, {"SelTip", 1}, {"SelCod", "99"}, {"SelAct", 0}});
  // Patient 10 active with two documents, 11 inactive with one.
  InsertarFila("TblPacientes", {{"PacId", 10}, {"PacAct", 1}});
  InsertarFila("TblPacientes", {{"PacId", 11}, {"PacAct", 0}});
  InsertarFila("TblSalidas", {{"SalId", 1}, {"SalTip", 1}, {"PacId", 10}, {"SalFch", "2024-01-02"}});
  InsertarFila("TblSalidas", {{"SalId", 2}, {"SalTip", 3}, {"PacId", 10}, {"SalFch", "2024-01-03"}});
  InsertarFila("TblSalidas", {{"SalId", 3}, {"SalTip", 1}, {"PacId", 11}, {"SalFch", "2024-01-04"}});
  InsertarFila("TblMovimientos", {{"MvsId", 20}, {"MvsTip", "Inventario Inicial"}, {"MvsCla", "Ajuste Positivo"}});
  InsertarFila("TblMovimientos", {{"MvsId", 33}, {"MvsTip", "Vencimiento"}, {"MvsCla", "Ajuste Negativo"}});
  InsertarFila("TblMovimiento", {{"MovId", 1}, {"MvsId", 20}, {"SelId", 1}, {"PosId", 1}, {"MovFch", "2024-06-30"}});
  InsertarFila("TblMovimiento", {{"MovId", 2}, {"MvsId", 33}, {"SelId", 1}, {"NegId", 1}, {"MovFch", "2024-01-10"}});
  // Listed: user 1. Left out: inactive 2, 3 whose dispenser has no
  // profession row, and the built-in 0.
  InsertarFila("TblDispensadores", {{"DsrId", 51},
                                    {"DsrNom", "ANA"},
                                    {"DsrApe", "ROJAS"},
                                    {"DsrApm", "VACA"},
                                    {"DsrIde", "456"},
                                    {"DepCod", "92"},
                                    {"PrfId", 91},
                                    {"CarId", 91}});
  InsertarFila("TblDispensadores", {{"DsrId", 52},
                                    {"DsrNom", "EVA"},
                                    {"DsrApe", "LUNA"},
                                    {"DsrApm", "SOL"},
                                    {"DsrIde", "789"},
                                    {"DepCod", "92"},
                                    {"PrfId", 77},
                                    {"CarId", 91}});
  EjecutarSql("DELETE FROM TblUsuarios WHERE UsuId > 0");
  InsertarFila("TblUsuarios",
               {{"UsuId", 1}, {"UsuNom", "ana"}, {"DsrId", 51}, {"UsuAct", 1}, {"UsuFch", "2021-03-15"}});
  InsertarFila("TblUsuarios", {{"UsuId", 2}, {"UsuNom", "ana2"}, {"DsrId", 51}, {"UsuAct", 0}});
  InsertarFila("TblUsuarios", {{"UsuId", 3}, {"UsuNom", "eva"}, {"DsrId", 52}, {"UsuAct", 1}});
}

QString T(FrmAdmRepAdm* v, const char* caja) { return v->Caja(QString::fromLatin1(caja))->text(); }

}  // namespace

class PruebaFrmAdmRepAdm : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::PrincipalFalsa principal_;

  FrmAdmRepAdm* Abrir() {
    OpcionActual = "AdmRepAdm";
    auto* v = qobject_cast<FrmAdmRepAdm*>(AbrirVentana("AdmRepAdm"));
    if (v) apoyo::MostrarActiva(v);
    return v;
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    OlvidarVentanas();
    RegistrarVentanasAdministracion();
    FijarVentanaPrincipal(&principal_);
    NivelRestriccion = 6;
    GestionActual = 2024;
  }
  void cleanup() {
    delete VentanaAbierta("AdmRepAdm");
    FijarVentanaPrincipal(nullptr);
    OlvidarVentanas();
    entorno_.Terminar();
  }

  void nuevo() {
    QVERIFY(AbrirBaseLocal());
    Fixture();
    CerrarConexion();
    FrmAdmRepAdm* v = Abrir();
    QVERIFY(v);
    QCOMPARE(v->windowTitle(), QString("Administración > Reportes > Administrativos"));
    QVERIFY(!v->CmdImprimir->isEnabled());
    respuestas::Aceptar();
    v->CmdNuevo->click();
    // Only the code warning: every update is applied.
    QCOMPARE(apoyo::Textos(), QStringList{kAvisoCodigo.arg("20101")});
    QCOMPARE(ColorFondo(v->Caja("TxtCod")), colores::Rojo);
    QCOMPARE(T(v, "TxtEst"), QString("C.S. SAN ROQUE"));
    QCOMPARE(T(v, "TxtRes"), QString("LUIS PAZ SOTO, 123 LP, DIRECTOR"));
    // Each total equals its two parts; the supplies row the three below.
    QCOMPARE((QStringList{T(v, "TxtSu1"), T(v, "TxtSu2"), T(v, "TxtSu3")}), (QStringList{"9", "4", "5"}));
    QCOMPARE((QStringList{T(v, "TxtMe1"), T(v, "TxtMe2"), T(v, "TxtMe3")}), (QStringList{"3", "2", "1"}));
    QCOMPARE((QStringList{T(v, "TxtIn1"), T(v, "TxtIn2"), T(v, "TxtIn3")}), (QStringList{"2", "1", "1"}));
    QCOMPARE((QStringList{T(v, "TxtRe1"), T(v, "TxtRe2"), T(v, "TxtRe3")}), (QStringList{"4", "1", "3"}));
    // The inactive patient is attended but not registered; each once.
    QCOMPARE(T(v, "TxtPac"), QString("1"));
    QCOMPARE(T(v, "TxtAfi"), QString("2"));
    QCOMPARE(T(v, "TxtGes"), QString("2024"));
    QCOMPARE(T(v, "TxtFun"), QString("3a. 2m. 5d. (15/03/2021)"));
    QCOMPARE(T(v, "TxtFch"), QString("20/05/2024"));
    QCOMPARE(T(v, "TxtHor"), QString("19/05/2024 08:00:00"));
    // The latest date and the last row recorded are different movements.
    QCOMPARE(T(v, "TxtKar"), QString("30/06/2024"));
    QCOMPARE(T(v, "TxtMov"), QString("2, Ajuste Negativo (Vencimiento), 10/01/2024"));
    QCOMPARE(v->VfxAdm->Rows(), 2);
    QCOMPARE(v->VfxAdm->TextMatrix(1, 1), QString("ANA ROJAS VACA, 456 LP,  MEDICO,  DIRECTOR - (ana)"));
    QVERIFY(v->CmdImprimir->isEnabled() && !v->CmdNuevo->isEnabled());
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados(QStringLiteral("FrmAdmRepAdm"), cortados)));

    v->CmdImprimir->click();
    const QStringList escritos = prueba::ReportesEscritos(entorno_);
    QCOMPARE(escritos.size(), 1);
    const auto libro = prueba::LeerXlsx(escritos.first());
    QVERIFY(libro.valido);
    QVERIFY(libro.protegida);
    QCOMPARE(libro.Celda(6, 3), QString("20101"));
    QCOMPARE(libro.Celda(29, 3), QString("9"));
    QCOMPARE(libro.Celda(35, 7), QString("3"));
    QCOMPARE(libro.Celda(41, 6), QString("2"));
    QCOMPARE(libro.Celda(49, 3), QString("3a. 2m. 5d. (15/03/2021)"));
    QCOMPARE(libro.Celda(52, 3), QString("20/05/2024, 19/05/2024 08:00:00"));
    QCOMPARE(libro.Celda(54, 3), QString("2, Ajuste Negativo (Vencimiento), 10/01/2024"));
    QCOMPARE(libro.Celda(58, 2), QString("ANA ROJAS VACA, 456 LP,  MEDICO,  DIRECTOR - (ana)"));

    // "&Cancelar" empties the window; the second closes it.
    v->CmdCancelar->click();
    QVERIFY(T(v, "TxtSu1").isEmpty());
    QVERIFY(v->CmdNuevo->isEnabled() && !v->CmdImprimir->isEnabled());
    v->CmdCancelar->click();
    QTRY_VERIFY(!VentanaAbierta("AdmRepAdm"));
  }

  // "Funcionamiento" by stage and first user.
  void funcionamiento_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<bool>("sinUsuario1");
    QTest::addColumn<QString>("texto");
    QTest::newRow("etapa 0") << 0 << false << "0";
    QTest::newRow("etapa 1") << 1 << false << "0";
    QTest::newRow("etapa 2") << 2 << false << "3a. 2m. 5d. (15/03/2021)";
    QTest::newRow("sin el usuario 1") << 2 << true << "";
  }
  void funcionamiento() {
    QFETCH(int, nivel);
    QFETCH(bool, sinUsuario1);
    QFETCH(QString, texto);
    QVERIFY(AbrirBaseLocal());
    Fixture();
    InsertarFila("TblEstablecimientos", {{"EstCod", "20101"}});
    if (sinUsuario1) EjecutarSql("DELETE FROM TblUsuarios WHERE UsuId = 1");
    CerrarConexion();
    NivelRestriccion = nivel;
    FrmAdmRepAdm* v = Abrir();
    v->CmdNuevo->click();
    QCOMPARE(T(v, "TxtFun"), texto);
  }

  // The two warnings in order, an empty code named between parentheses;
  // without a listed user the print is refused.
  void avisos() {
    QVERIFY(AbrirBaseLocal());
    Fixture("");
    InsertarFila("TblActualizaciones",
                 {{"ActId", 1}, {"ActNom", "Medicamentos"}, {"ActFch", "2024-02-01"}, {"ActAct", "2023-02-01"}});
    EjecutarSql("UPDATE TblUsuarios SET UsuAct = 0");
    CerrarConexion();
    FrmAdmRepAdm* v = Abrir();
    respuestas::Aceptar();
    respuestas::Aceptar();
    v->CmdNuevo->click();
    QCOMPARE(apoyo::Textos(),
             (QStringList{"¡El Sistema TALVO no tiene las actualizaciones necesarias para su correcto funcionamiento!"
                          "\r\rVea actualizaciones en:\rAdministración > Acerca del Sistema TALVO o presione (F11).",
                          kAvisoCodigo.arg("")}));
    QCOMPARE(v->VfxAdm->Rows(), 1);
    respuestas::Aceptar();
    v->CmdImprimir->click();
    QCOMPARE(apoyo::Textos().last(), QString("No hay registros para imprimir."));
    QVERIFY(prueba::ReportesEscritos(entorno_).isEmpty());
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmRepAdm);
#include "tst_frm_adm_rep_adm.moc"
