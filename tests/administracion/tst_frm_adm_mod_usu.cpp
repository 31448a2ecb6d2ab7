// The own account in the modification window as the logged-in user uses it:
// "&Nuevo" loads its 26 rows at once (the password a fixed mask, the
// favourites as menu paths); the login name and password rows take ten
// capitals or digits and show "?" for the passwords; a favourite is chosen
// from the window list and stored as its code; "INACTIVO" on the last row
// asks twice; "&Aceptar" checks the passwords, the name and the last active
// user, saves both records with the audit row in one transaction, and only
// then refreshes the options in memory. The login's own look-up and password
// check tell what the next login will take.

#include <QPointer>
#include <QStyle>

#include "ApoyoModificacion.h"
#include "administracion/CuentaPropia.h"
#include "apoyo/ApoyoDocumentos.h"
#include "apoyo/TextosCaben.h"
#include "catalogos/RegistroUsuarios.h"
#include "datos/CuentasUsuario.h"
#include "plataforma/Claves.h"

using namespace administracion_prueba;
using namespace modificacion_prueba;
using namespace fila_cuenta;
using apoyo::Textos;
using apoyo::ValorBase;

namespace {

const QString kGuardado = QStringLiteral("Las modificaciones se guardaron correctamente.");
const QString kPregunta = QStringLiteral("¿Desea guardar las modificaciones registradas?");

// User 1 ("ANA", password "CLAVE1", behind the fixture's dispenser) and user
// 2 ("BETO", inactive, `otroActivo` to make it active).
void Usuarios(long long dispensador, int otroActivo = 0) {
  QVERIFY(AbrirBaseLocal());
  for (int id : {1, 2}) {
    InsertarFila("TblUsuarios", {{"UsuId", id},
                                 {"UsuNom", id == 1 ? "ANA" : "BETO"},
                                 {"UsuPsw", apoyo::HashClave("CLAVE1")},
                                 {"UsuBus", 1},
                                 {"UsuRel", 1},
                                 {"UsuDsr", dispensador},
                                 {"DsrId", dispensador},
                                 {"UsuVe6", "SelGra"},
                                 {"UsuVto", 1},
                                 {"UsuDis", 1},
                                 {"UsuSdo", 1},
                                 {"UsuCos", 1},
                                 {"UsuAct", id == 1 ? 1 : otroActivo}});
  }
  CerrarConexion();
}

QString Hash() { return ValorBase("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1").toString(); }
int Auditorias() { return ValorBase("SELECT COUNT(*) FROM TblModificaciones").toInt(); }

// What the next login finds for the name and password.
bool IngresaCon(const QString& nombre, const QString& clave) {
  if (!AbrirBaseLocal()) return false;
  const auto cuenta = BuscarCuentaActiva(nombre);
  CerrarConexion();
  return cuenta && cuenta->id == 1 && ContrasenaCorrecta(*cuenta, clave);
}

}  // namespace

class PruebaFrmAdmModUsu : public QObject {
  Q_OBJECT
  EntornoModificacion entorno_;
  QPointer<FrmAdmMod> ventana_;

  // The window with the own account loaded.
  FrmAdmMod* Cuenta() {
    ventana_ = Abrir("AdmModUsu");
    if (!ventana_) return nullptr;
    QTest::mouseClick(ventana_->CmdNuevo, Qt::LeftButton);
    return ventana_;
  }
  // A row opened, the text typed key by key, applied.
  void Teclear(int fila, const QString& texto) {
    AbrirFila(ventana_, fila);
    ventana_->TxtReg->clear();
    apoyo::Teclear(ventana_->TxtReg, texto);
    QTest::mouseClick(ventana_->CmdAgregar, Qt::LeftButton);
  }

 private slots:
  void init() {
    entorno_.Iniciar();
    Usuarios(entorno_.k.dispensador);
    NombreUsuario = "ANA";
    OpcionCosto = 1;
    TeclasFavoritas = {};
    FinanciamientoS = "SUS";
    FinanciamientoP = "PROPIOS";
  }
  void cleanup() { entorno_.Terminar(ventana_); }

  void cargaSinClaveNiHash() {
    FrmAdmMod* v = Cuenta();
    QVERIFY(v);
    QCOMPARE(Textos(), QStringList());
    QCOMPARE(v->FilasCampoGrilla(), kTotal);
    QCOMPARE(v->IdRegistroActual, 1LL);
    QCOMPARE(v->Fila(kNombres).valor, QString("ANA"));
    QCOMPARE(v->Fila(kContrasenaActual).valor, kMascaraContrasena);
    QCOMPARE(v->Fila(kFavorita1).valor, QString("Ninguno"));
    QCOMPARE(v->Fila(kFavorita1 + 5).valor, QString("Seleccion > Gráficas"));
    const auto cortados = apoyo::TextosCortados(v);
    QVERIFY2(cortados.isEmpty(), qPrintable(apoyo::DescribirCortados("FrmAdmMod AdmModUsu", cortados)));
    for (int f = 1; f <= kTotal; ++f) {
      for (int c = 0; c < 6; ++c)
        QVERIFY2(!v->VfxMod->TextMatrix(f, c).contains("$argon"), qPrintable(v->Fila(f).etiqueta));
    }
    // Row 21, the sixth favourite, opens like the others.
    AbrirFila(v, kFavorita1 + 5);
    QVERIFY(EdicionAbierta(v));
    QCOMPARE(v->CboReg->count(), 104);
    QCOMPARE(v->CboReg->currentText(), QString("Seleccion > Gráficas"));
  }

  // The password rows: ten characters, capitals, "?" for each.
  void filasDeClave() {
    FrmAdmMod* v = Cuenta();
    AbrirFila(v, kContrasenaActual);
    QCOMPARE(v->TxtReg->echoMode(), QLineEdit::Password);
    QCOMPARE(v->TxtReg->text(), kMascaraContrasena);
    v->TxtReg->clear();
    apoyo::Teclear(v->TxtReg, "abc-12 3456789");
    QCOMPARE(v->TxtReg->text(), QString("ABC1234567"));
    QCOMPARE(v->TxtReg->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, v->TxtReg), int('?'));
    QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    QCOMPARE(v->Fila(kContrasenaActual).valor, QString(10, '?'));
    QCOMPARE(v->Fila(kContrasenaActual).codigo, QString());
    QCOMPARE(v->ContrasenaActual, QString("ABC1234567"));
    // Other rows keep the plain editor.
    AbrirFila(v, kNombres);
    QCOMPARE(v->TxtReg->echoMode(), QLineEdit::Normal);
  }

  // Rows 11 to 13 as typed ("" leaves a row alone; "=" applies row 11 as it
  // opens, its mask unchanged), the box the save shows, and whether the new
  // password is stored.
  void contrasenas_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("nueva");
    QTest::addColumn<QString>("confirmacion");
    QTest::addColumn<QString>("rechazo");
    QTest::newRow("a: solo nueva y confirmacion") << ""
                                                  << "NUEVA1"
                                                  << "NUEVA1" << kRegistrarContrasenaActual;
    QTest::newRow("b: solo confirmacion") << ""
                                          << ""
                                          << "NUEVA1" << kRegistrarContrasenaActual;
    QTest::newRow("c: confirmacion distinta") << "CLAVE1"
                                              << "NUEVA1"
                                              << "NUEVA2" << kConfirmacionIncorrecta;
    QTest::newRow("d: actual equivocada") << "CLAVE2"
                                          << "NUEVA1"
                                          << "NUEVA1" << kContrasenaActualIncorrecta;
    QTest::newRow("d: mascara sin cambiar") << "="
                                            << "NUEVA1"
                                            << "NUEVA1" << kContrasenaActualIncorrecta;
    QTest::newRow("actual equivocada sin nueva") << "CLAVE2"
                                                 << ""
                                                 << ""
                                                 << "";
    QTest::newRow("correcta en minusculas") << "clave1"
                                            << "nueva1"
                                            << "nueva1"
                                            << "";
  }
  void contrasenas() {
    QFETCH(QString, actual);
    QFETCH(QString, nueva);
    QFETCH(QString, confirmacion);
    QFETCH(QString, rechazo);
    FrmAdmMod* v = Cuenta();
    if (actual == "=") {
      AbrirFila(v, kContrasenaActual);
      QTest::mouseClick(v->CmdAgregar, Qt::LeftButton);
    } else if (!actual.isEmpty()) {
      Teclear(kContrasenaActual, actual);
    }
    if (!nueva.isEmpty()) Teclear(kContrasenaNueva, nueva);
    if (!confirmacion.isEmpty()) Teclear(kConfirmacion, confirmacion);
    // A change of another row too, so that a save always has something to write.
    Teclear(kTelefono, "7111");
    for (int f = 1; f <= kTotal; ++f) {
      for (const QString& clave : {QString("NUEVA1"), QString("CLAVE"), QString("CLAVE2")}) {
        QVERIFY(!v->Fila(f).codigo.contains(clave) && !v->Fila(f).valor.contains(clave));
      }
    }
    const QString hashAntes = Hash();
    respuestas::Limpiar();
    if (rechazo.isEmpty()) {
      Guardar(v);
      QCOMPARE(Textos(), (QStringList{kPregunta, kGuardado}));
    } else {
      respuestas::Aceptar();
      QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      QCOMPARE(Textos(), QStringList{rechazo});
      QVERIFY(!v->VentanaBloqueada);
    }
    QCOMPARE(Auditorias(), rechazo.isEmpty() ? 1 : 0);
    const bool cambia = rechazo.isEmpty() && !nueva.isEmpty();
    QCOMPARE(Hash() != hashAntes, cambia);
    QCOMPARE(IngresaCon("ana", "NUEVA1"), cambia);
    QCOMPARE(IngresaCon("ana", "CLAVE1"), !cambia);
    if (!cambia) return;
    QVERIFY(plataforma::EsContrasenaCifrada(Hash()));
    LiberarConexion();
    const QByteArray archivo = apoyo::LeerArchivo(RutaBaseLocal());
    QVERIFY(!archivo.contains("NUEVA1") && !archivo.contains("CLAVE1"));
  }

  void nombre_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("rechazo");
    QTest::newRow("de un usuario inactivo, en minusculas") << "beto" << MensajeNombreRegistrado("BETO");
    QTest::newRow("libre") << "anita"
                           << "";
  }
  void nombre() {
    QFETCH(QString, tecleado);
    QFETCH(QString, rechazo);
    FrmAdmMod* v = Cuenta();
    Teclear(kUsuario, tecleado);
    respuestas::Limpiar();
    if (rechazo.isEmpty()) {
      Guardar(v);
      QCOMPARE(Textos(), (QStringList{kPregunta, kGuardado}));
      QCOMPARE(ValorBase("SELECT UsuNom FROM TblUsuarios WHERE UsuId = 1").toString(), tecleado.toUpper());
      QVERIFY(IngresaCon(tecleado, "CLAVE1"));
      QCOMPARE(NombreUsuario, QString("ANA"));
    } else {
      respuestas::Aceptar();
      QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      QCOMPARE(Textos(), QStringList{rechazo});
      QCOMPARE(ValorBase("SELECT UsuNom FROM TblUsuarios WHERE UsuId = 1").toString(), QString("ANA"));
      QCOMPARE(Auditorias(), 0);
    }
  }

  // The options reach memory at once, the favourites as their codes.
  void opcionesYFavoritas() {
    FrmAdmMod* v = Cuenta();
    AplicarCombo(v, kCosto, kInactivo);
    AplicarCombo(v, kFavorita1, "Almacenamiento > Reportes > Saldos");
    AplicarCombo(v, kFavorita1 + 1, "Ninguna");
    AplicarCombo(v, kFavorita1 + 5, "Uso Racional > Gráficas");
    AplicarCombo(v, kFavorita1 + 2, "Administración > Modificaciones > Botiquines");
    QCOMPARE(v->Fila(kFavorita1).codigo, QString("AlmRepSdo"));
    QCOMPARE(v->Fila(kFavorita1 + 1).valor, QString("Ninguna"));
    respuestas::Limpiar();
    Guardar(v);
    QCOMPARE(Textos(), (QStringList{kPregunta, kGuardado}));
    QCOMPARE(ValorBase("SELECT UsuVe1 || '|' || UsuVe2 || '|' || UsuVe3 || '|' || UsuVe6 || '|' || UsuCos "
                       "FROM TblUsuarios WHERE UsuId = 1")
                 .toString(),
             QString("AlmRepSdo|0|0|UsoGra|0"));
    QCOMPARE(ValorBase("SELECT ModNom || '|' || ModTip || '|' || ModNro FROM TblModificaciones").toString(),
             QString("Usuarios|Modificación|1"));
    QCOMPARE(OpcionCosto, 0);
    QCOMPARE(TeclasFavoritas[0], QString("AlmRepSdo"));
    QCOMPARE(TeclasFavoritas[5], QString("UsoGra"));
  }

  // "INACTIVO" on row 26: No at either question keeps the row; two Yes and a
  // save inactivate the account, unless no other user would stay active.
  void inactivacion_data() {
    QTest::addColumn<QList<bool>>("respuestasDadas");
    QTest::addColumn<int>("otroActivo");
    QTest::addColumn<QString>("estadoFinal");
    QTest::newRow("no a la primera") << QList<bool>{false} << 1 << "1";
    QTest::newRow("no a la segunda") << QList<bool>{true, false} << 1 << "1";
    QTest::newRow("si dos veces") << QList<bool>{true, true} << 1 << "0";
    QTest::newRow("ultimo activo") << QList<bool>{true, true} << 0 << "1";
  }
  void inactivacion() {
    QFETCH(QList<bool>, respuestasDadas);
    QFETCH(int, otroActivo);
    QFETCH(QString, estadoFinal);
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("UPDATE TblUsuarios SET UsuAct = ? WHERE UsuId = 2", {otroActivo});
    CerrarConexion();
    FrmAdmMod* v = Cuenta();
    for (bool si : respuestasDadas) si ? respuestas::Si() : respuestas::No();
    AplicarCombo(v, kEstado, kInactivo);
    const QStringList textos = Textos();
    QCOMPARE(textos.size(), respuestasDadas.size());
    QCOMPARE(textos[0], QString("¿Esta seguro que desea INACTIVAR el usuario: ANA?\rUna vez inactivado el usuario y "
                                "cerrado el sistema este quedara inactivo ¡DEFINITIVAMENTE!"));
    const bool aplicada = !respuestasDadas.contains(false);
    QCOMPARE(v->Fila(kEstado).valor, aplicada ? kInactivo : kActivo);
    if (!aplicada) {
      QVERIFY(EdicionAbierta(v));
      return;
    }
    respuestas::Limpiar();
    if (otroActivo) {
      Guardar(v);
      QCOMPARE(Textos(), (QStringList{kPregunta, kGuardado}));
      QVERIFY(!IngresaCon("ANA", "CLAVE1"));
    } else {
      respuestas::Aceptar();
      QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
      QCOMPARE(Textos(), QStringList{kUltimoUsuarioActivo});
      QCOMPARE(Auditorias(), 0);
    }
    QCOMPARE(ValorBase("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1").toString(), estadoFinal);
  }

  // The user row refuses its update after the dispenser record was written:
  // the save says it failed, nothing of it stays, the window keeps editing.
  void fallaDespuesDelDispensador() {
    FrmAdmMod* v = Cuenta();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TRIGGER Falla BEFORE UPDATE ON TblUsuarios BEGIN SELECT RAISE(ABORT, 'falla'); END");
    CerrarConexion();
    const QString dispensadorAntes =
        ValorBase("SELECT DsrNom || DsrCel FROM TblDispensadores WHERE DsrId = ?", {entorno_.k.dispensador}).toString();
    Teclear(kTelefono, "7999");
    Teclear(kContrasenaActual, "CLAVE1");
    Teclear(kContrasenaNueva, "NUEVA1");
    Teclear(kConfirmacion, "NUEVA1");
    AplicarCombo(v, kCosto, kInactivo);
    AplicarCombo(v, kFavorita1, "Uso Racional > Gráficas");
    const QString hashAntes = Hash();
    respuestas::Limpiar();
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(v->CmdAceptar, Qt::LeftButton);
    QCOMPARE(Textos().size(), 2);
    QVERIFY(Textos()[1] != kGuardado);
    QCOMPARE(
        ValorBase("SELECT DsrNom || DsrCel FROM TblDispensadores WHERE DsrId = ?", {entorno_.k.dispensador}).toString(),
        dispensadorAntes);
    QCOMPARE(Hash(), hashAntes);
    QCOMPARE(Auditorias(), 0);
    QCOMPARE(OpcionCosto, 1);
    QCOMPARE(TeclasFavoritas[0], QString());
    QVERIFY(!v->VentanaBloqueada);
  }
};

REGISTRAR_PRUEBA(PruebaFrmAdmModUsu);
#include "tst_frm_adm_mod_usu.moc"
