// The own account without the window: the 26 rows loaded from the user and
// its dispenser record, the loader's refusal when a piece of the account is
// missing, the password rules (only masks in the rows, checks a to d, a fresh
// hash), the login name held by no other account, the inactivation that
// keeps one active user, and the save: both records, the audit row and the
// stamp in one transaction, the options in memory only after the commit.

#include <QDateTime>

#include "administracion/CuentaPropia.h"
#include "apoyo/ApoyoClaves.h"
#include "apoyo/Pruebas.h"
#include "catalogos/RegistroUsuarios.h"
#include "datos/Conexion.h"
#include "datos/CuentasUsuario.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Claves.h"
#include "shell/Inicio.h"

using namespace fila_cuenta;

namespace {

// Creates a dispenser record whose department, profession and cargo keys default to LP, 3 and 5,
// the ones init puts in its catalogs, so the loader finds every piece; each case of
// cuentaIncompleta breaks exactly one of these links.
void Persona(long long id, const QString& nombre, const QString& dep = "LP", long long prf = 3, long long car = 5) {
  InsertarFila("TblDispensadores", {{"DsrId", id},
                                    {"DsrNom", nombre},
                                    {"DsrApe", "ROJAS"},
                                    {"DsrApm", "PAZ"},
                                    {"DsrIde", "4455"},
                                    {"DepCod", dep},
                                    {"DsrCel", "7000"},
                                    {"DsrCor", "a@b.bo"},
                                    {"PrfId", prf},
                                    {"CarId", car},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
}

// A user whose password is "CLAVE1"; `ve1` its first favourite, `cos` UsuCos.
void Usuario(long long id, long long dsr, const QString& nombre, int activo = 1, const QVariant& cos = 1,
             const QString& ve1 = "0", const QString& ve6 = "0") {
  // UsuDsr and DsrId both point at the dispenser; UsuRel 0 loads as the inactive relation with
  // code "0", and the null UsuDis loads as on; the stored value is a real hash from
  // apoyo::HashClave, so the password checks work against it.
  InsertarFila("TblUsuarios", {{"UsuId", id},
                               {"UsuNom", nombre},
                               {"UsuPsw", apoyo::HashClave("CLAVE1")},
                               {"UsuBus", 1},
                               {"UsuRel", 0},
                               {"UsuDsr", dsr},
                               {"DsrId", dsr},
                               {"UsuVe1", ve1},
                               {"UsuVe6", ve6},
                               {"UsuVto", 1},
                               {"UsuDis", QVariant()},
                               {"UsuSdo", 1},
                               {"UsuCos", cos},
                               {"UsuAct", activo}});
}

QVariant Valor(const QString& sql, const QVariantList& valores = {}) { return ValorSql(sql, valores); }
// A successful save adds exactly one audit row, and a refused or failing one adds none, so this
// count tells which happened.
int Auditorias() { return Valor("SELECT COUNT(*) FROM TblModificaciones").toInt(); }
// Reads user 1's stored hash, so a test can compare it before and after a save to see whether the
// password changed.
QString Hash() { return Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1").toString(); }

// Every test below needs user 1's rows, so a refusal by the loader ends the run through qFatal;
// the copy returned is the test's to edit.
CuentaPropia Cargar() {
  auto cuenta = LeerCuentaPropia(1);
  if (!cuenta) qFatal("sin cuenta");
  return *cuenta;
}

// Sets both the shown text and the code, as a pick list would; the save goes by the code: in
// guardaTodoYAplicaLasOpciones kCargo with code "6" ends as CarId 6.
void Elegir(CuentaPropia& cuenta, int fila, const QString& valor, const QString& codigo) {
  cuenta.Fila(fila).valor = valor;
  cuenta.Fila(fila).codigo = codigo;
}

}  // namespace

// Each slot gets a fresh environment and local database from init, and cleanup closes both after
// it.
class PruebaCuentaPropia : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Builds two departments, one profession, two cargos and two dispensers; ANA is the active user
  // with favourites AlmIni and SelGra, BETO the inactive one; the globals make the session ANA's
  // with the cost option on.
  void init() {
    entorno_.Iniciar();
    AbrirBaseLocal();
    InsertarFila("TblDepartamentos", {{"DepCod", "LP"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LPZ"}});
    InsertarFila("TblDepartamentos", {{"DepCod", "CB"}, {"DepNom", "COCHABAMBA"}, {"DepSgs", "CBB"}});
    InsertarFila("TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUIMICO"}});
    InsertarFila("TblCargos", {{"CarId", 5}, {"CarNom", "JEFE"}});
    InsertarFila("TblCargos", {{"CarId", 6}, {"CarNom", "AUXILIAR"}});
    Persona(1, "ANA");
    Persona(2, "BETO");
    Usuario(1, 1, "ANA", 1, 1, "AlmIni", "SelGra");
    Usuario(2, 2, "BETO", 0);
    FinanciamientoS = "SUS";
    FinanciamientoP = "PROPIOS";
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    OpcionCosto = 1;
    // The favourites in memory start cleared, so a later check shows whether a save put its keys
    // there or left them out.
    TeclasFavoritas = {};
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // The department row keeps the code LP but shows the abbreviation LPZ; the cargo row shows the
  // name and keeps its id as the code; favourite codes show as menu paths, and "0" shows as
  // "Ninguno".
  void cargaLasVeintiseisFilas() {
    const CuentaPropia c = Cargar();
    QCOMPARE(c.filas.size(), kTotal);
    QCOMPARE(c.Fila(kNombres).valor, QString("ANA"));
    QCOMPARE(c.Fila(kExpedido).codigo, QString("LP"));
    QCOMPARE(c.Fila(kExpedido).valor, QString("LPZ"));
    QCOMPARE(c.Fila(kProfesion).valor, QString("BIOQUIMICO"));
    QCOMPARE(c.Fila(kCargo).codigo, QString("5"));
    QCOMPARE(c.Fila(kCargo).valor, QString("JEFE"));
    QCOMPARE(c.Fila(kUsuario).valor, QString("ANA"));
    // The stored hash is nowhere in the rows; a fixed mask says there is one.
    QCOMPARE(c.Fila(kContrasenaActual).valor, kMascaraContrasena);
    // Both the code and the shown text are searched, since either could carry the hash.
    for (const FilaCampo& f : c.filas) {
      QVERIFY(!f.codigo.contains("$argon") && !f.valor.contains("$argon"));
    }
    QCOMPARE(c.Fila(kContrasenaActual).codigo, QString());
    QCOMPARE(c.Fila(kContrasenaNueva).valor, QString());
    QCOMPARE(c.Fila(kRelacion).valor, kInactivo);
    QCOMPARE(c.Fila(kRelacion).codigo, QString("0"));
    QCOMPARE(c.Fila(kDisponible).valor, kActivo);  // a missing value is on
    QCOMPARE(c.Fila(kFavorita1).codigo, QString("AlmIni"));
    QCOMPARE(c.Fila(kFavorita1).valor, QString("Almacenamiento > Iniventario Físico Inicial"));
    QCOMPARE(c.Fila(kFavorita1 + 1).valor, QString("Ninguno"));
    QCOMPARE(c.Fila(kFavorita1 + 5).valor, QString("Seleccion > Gráficas"));
    QCOMPARE(c.Fila(kFavorita1 + 5).combo, QString("CargarComboVentana"));
    QCOMPARE(c.Fila(kFavorita1 + 5).etiqueta, QString("Acceso directo (F8):"));
    QCOMPARE(c.Fila(kEstado).etiqueta, QString("El registro del usuario está:"));
    // Every row of this account is loaded with mod "1".
    for (const FilaCampo& f : c.filas) QCOMPARE(f.mod, QString("1"));
  }

  // The login's stamp no longer touches the sixth favourite.
  void laEntradaNoTocaLaSextaFavorita() {
    // The access is stamped at a fixed moment, and the sixth favourite reloads as the SelGra that
    // Usuario stored.
    RegistrarUltimoAcceso(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    QCOMPARE(Cargar().Fila(kFavorita1 + 5).codigo, QString("SelGra"));
  }

  // The first four cases point a link at a key with no row (the deleted dispenser, department XX,
  // profession 9, cargo 9); the last two ask for user 7, which does not exist, and for user 0.
  void cuentaIncompleta_data() {
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<long long>("usuario");
    QTest::newRow("sin dispensador") << "DELETE FROM TblDispensadores WHERE DsrId = 1" << 1LL;
    QTest::newRow("sin departamento") << "UPDATE TblDispensadores SET DepCod = 'XX' WHERE DsrId = 1" << 1LL;
    QTest::newRow("sin profesion") << "UPDATE TblDispensadores SET PrfId = 9 WHERE DsrId = 1" << 1LL;
    QTest::newRow("sin cargo") << "UPDATE TblDispensadores SET CarId = 9 WHERE DsrId = 1" << 1LL;
    QTest::newRow("sin usuario") << "" << 7LL;
    QTest::newRow("cuenta inicial") << "" << 0LL;
  }
  void cuentaIncompleta() {
    QFETCH(QString, cambio);
    QFETCH(long long, usuario);
    // An empty change runs no SQL, so only the user id differs in that case.
    if (!cambio.isEmpty()) EjecutarSql(cambio);
    QVERIFY(!LeerCuentaPropia(usuario));
  }

  // Rows 11 to 13 as the user applies them; "" in `actual` leaves row 11 as
  // loaded, and "-" leaves a row unapplied.
  void contrasenas_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("nueva");
    QTest::addColumn<QString>("confirmacion");
    QTest::addColumn<QString>("rechazo");
    // Case a: a new password and its confirmation without the current one are refused with the
    // request to register it.
    QTest::newRow("a: solo nueva y confirmacion") << ""
                                                  << "NUEVA1"
                                                  << "NUEVA1" << kRegistrarContrasenaActual;
    // Case b: a confirmation alone, with no new password, gets the same refusal.
    QTest::newRow("b: solo confirmacion") << ""
                                          << "-"
                                          << "NUEVA1" << kRegistrarContrasenaActual;
    QTest::newRow("c: confirmacion distinta") << "CLAVE1"
                                              << "NUEVA1"
                                              << "NUEVA2" << kConfirmacionIncorrecta;
    // No trimming: a confirmation of "NUEVA1 " with a trailing space does not match "NUEVA1".
    QTest::newRow("c: exacta") << "CLAVE1"
                               << "NUEVA1"
                               << "NUEVA1 " << kConfirmacionIncorrecta;
    QTest::newRow("d: actual equivocada") << "CLAVE2"
                                          << "NUEVA1"
                                          << "NUEVA1" << kContrasenaActualIncorrecta;
    // Typing the mask itself as the current password is refused as a wrong password.
    QTest::newRow("d: mascara sin cambiar") << "??????"
                                            << "NUEVA1"
                                            << "NUEVA1" << kContrasenaActualIncorrecta;
    // Case counts: "clave1" does not match the stored "CLAVE1".
    QTest::newRow("d: otra letra") << "clave1"
                                   << "NUEVA1"
                                   << "NUEVA1" << kContrasenaActualIncorrecta;
    // A wrong current password with no new one is not checked at all: the save passes, adds one
    // audit row and keeps the hash.
    QTest::newRow("actual equivocada sin nueva") << "CLAVE2"
                                                 << "-"
                                                 << "-"
                                                 << "";
    QTest::newRow("ninguna") << ""
                             << "-"
                             << "-"
                             << "";
    QTest::newRow("correcta") << "CLAVE1"
                              << "NUEVA1"
                              << "NUEVA1"
                              << "";
  }
  // Applies only the rows a case names, then checks that the rows hold nothing but masks; the
  // clear texts stay in `claves`.
  void contrasenas() {
    QFETCH(QString, actual);
    QFETCH(QString, nueva);
    QFETCH(QString, confirmacion);
    QFETCH(QString, rechazo);
    CuentaPropia c = Cargar();
    ContrasenasCuenta claves;
    if (!actual.isEmpty()) AplicarContrasena(c, claves, kContrasenaActual, actual);
    if (nueva != "-") AplicarContrasena(c, claves, kContrasenaNueva, nueva);
    if (confirmacion != "-") AplicarContrasena(c, claves, kConfirmacion, confirmacion);
    for (int fila : {kContrasenaActual, kContrasenaNueva, kConfirmacion}) {
      QVERIFY(c.Fila(fila).codigo.isEmpty());
      // Every character shown is '?', which an empty value also passes.
      QVERIFY(c.Fila(fila).valor.count('?') == c.Fila(fila).valor.size());
    }
    const QString hashAntes = Hash();
    // The check and the save return the same message, so a refusal stops the save before it writes
    // anything.
    QCOMPARE(RevisarContrasenas(c, claves), rechazo);
    QCOMPARE(GuardarCuentaPropia(c, claves), rechazo);
    QCOMPARE(Auditorias(), rechazo.isEmpty() ? 1 : 0);
    // The hash changes only when the save is accepted and a new password was given.
    const bool cambia = rechazo.isEmpty() && nueva != "-";
    QCOMPARE(Hash() != hashAntes, cambia);
    if (!cambia) return;
    // What the login finds and accepts from now on.
    const auto cuenta = BuscarCuentaActiva("ana");
    QVERIFY(cuenta);
    QVERIFY(ContrasenaCorrecta(*cuenta, "NUEVA1"));
    QVERIFY(!ContrasenaCorrecta(*cuenta, "CLAVE1"));
    QVERIFY(plataforma::EsContrasenaCifrada(Hash()));
    // The database file is read with the connection closed, and the clear text must not be in it;
    // the connection is reopened afterwards for cleanup.
    CerrarConexion();
    QVERIFY(!apoyo::LeerArchivo(RutaBaseLocal()).contains("NUEVA1"));
    AbrirBaseLocal();
  }

  void nombre_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("rechazo");
    // BETO is inactive and still holds his name; "beto" is refused too, so case is ignored, and
    // the message repeats the name as typed.
    QTest::newRow("de otro inactivo") << "BETO" << MensajeNombreRegistrado("BETO");
    QTest::newRow("de otro en minusculas") << "beto" << MensajeNombreRegistrado("beto");
    // The first-login account name is refused in lowercase even though no row of it was inserted.
    QTest::newRow("cuenta inicial") << UsuarioPrimerIngreso().toLower()
                                    << MensajeNombreRegistrado(UsuarioPrimerIngreso().toLower());
    QTest::newRow("vacio") << "" << kRegistrarNombreUsuario;
    QTest::newRow("el propio") << "ANA"
                               << "";
    QTest::newRow("libre") << "ANITA"
                           << "";
  }
  void nombre() {
    QFETCH(QString, nombre);
    QFETCH(QString, rechazo);
    CuentaPropia c = Cargar();
    c.Fila(kUsuario).valor = nombre;
    // Saved with no passwords applied; a refusal leaves ANA as the stored name.
    QCOMPARE(GuardarCuentaPropia(c, {}), rechazo);
    const QString guardado = Valor("SELECT UsuNom FROM TblUsuarios WHERE UsuId = 1").toString();
    QCOMPARE(guardado, rechazo.isEmpty() ? nombre : QString("ANA"));
    if (rechazo.isEmpty()) {
      // The account is found by its new name, still with id 1.
      QCOMPARE(BuscarCuentaActiva(nombre)->id, 1LL);
      QCOMPARE(NombreUsuario, QString("ANA"));  // the new name from the next login on
    }
  }

  // Every row goes back where it came from; the options reach memory at
  // once, the favourites through the user's row read again.
  void guardaTodoYAplicaLasOpciones() {
    CuentaPropia c = Cargar();
    c.Fila(kNombres).valor = "ANA MARIA";
    Elegir(c, kExpedido, "CBB", "CB");
    Elegir(c, kCargo, "AUXILIAR", "6");
    Elegir(c, kRelacion, kActivo, "2");
    Elegir(c, kCosto, kInactivo, "1");
    Elegir(c, kFavorita1, "Almacenamiento > Reportes > Saldos", "AlmRepSdo");
    Elegir(c, kFavorita1 + 1, "Ninguna", "0");
    Elegir(c, kFavorita1 + 5, "Uso Racional > Gráficas", "UsoGra");
    QCOMPARE(GuardarCuentaPropia(c, {}), QString());

    // Concatenation checks four columns in one value; PrfId stays 3, since no row of it was
    // chosen.
    QCOMPARE(Valor("SELECT DsrNom || '|' || DepCod || '|' || CarId || '|' || PrfId FROM TblDispensadores "
                   "WHERE DsrId = 1")
                 .toString(),
             QString("ANA MARIA|CB|6|3"));
    // Digit by digit: UsuRel 1 from the relation's code "2", UsuBus 1, UsuVto 1, UsuDis 1 where it
    // was null, UsuSdo 1, UsuCos 0 from the cost's code "1" shown as inactive, and UsuAct 1.
    QCOMPARE(Valor("SELECT UsuRel || UsuBus || UsuVto || UsuDis || UsuSdo || UsuCos || UsuAct FROM TblUsuarios "
                   "WHERE UsuId = 1")
                 .toString(),
             QString("1111101"));
    // "Ninguna" with code "0" is written as "0" in UsuVe2.
    QCOMPARE(Valor("SELECT UsuVe1 || '|' || UsuVe2 || '|' || UsuVe6 FROM TblUsuarios WHERE UsuId = 1").toString(),
             QString("AlmRepSdo|0|UsoGra"));
    // The one audit row names Usuarios, the type Modificación, record 1, and UsuarioActual as its
    // user.
    QCOMPARE(Valor("SELECT ModNom || '|' || ModTip || '|' || ModNro || '|' || UsuId FROM TblModificaciones").toString(),
             QString("Usuarios|Modificación|1|1"));
    QVERIFY(!Valor("SELECT AdmUlt FROM TblAdministrativos").toString().isEmpty());
    QCOMPARE(OpcionCosto, 0);
    QCOMPARE(OpcionRelacion, 1);
    QCOMPARE(TeclasFavoritas[0], QString("AlmRepSdo"));
    QCOMPARE(TeclasFavoritas[5], QString("UsoGra"));
    // The shown text comes from the code on reload: the "Ninguna" that was saved comes back as
    // "Ninguno".
    QCOMPARE(Cargar().Fila(kFavorita1 + 1).valor, QString("Ninguno"));
  }

  void inactivacion() {
    CuentaPropia c = Cargar();
    // Code "1" together with kInactivo asks to inactivate ANA's own account.
    Elegir(c, kEstado, kInactivo, "1");
    // BETO is inactive: ANA is the last active user.
    QCOMPARE(GuardarCuentaPropia(c, {}), kUltimoUsuarioActivo);
    // The refusal writes nothing: ANA stays active and no audit row is added.
    QCOMPARE(Valor("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1").toInt(), 1);
    QCOMPARE(Auditorias(), 0);

    // With BETO active, saving the same rows again is accepted.
    EjecutarSql("UPDATE TblUsuarios SET UsuAct = 1 WHERE UsuId = 2");
    QCOMPARE(GuardarCuentaPropia(c, {}), QString());
    QCOMPARE(Valor("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1").toInt(), 0);
    // Only the user row is inactivated; the dispenser record stays active.
    QCOMPARE(Valor("SELECT DsrAct FROM TblDispensadores WHERE DsrId = 1").toInt(), 1);
    QVERIFY(!BuscarCuentaActiva("ANA"));
  }

  // The user row refuses its update after the dispenser record was written:
  // nothing of the save stays, in the database or in memory.
  void fallaDespuesDelDispensador() {
    // COALESCE makes a null stamp compare as an empty text.
    const QString ultimoUso = Valor("SELECT COALESCE(AdmUlt, '') FROM TblAdministrativos").toString();
    // The trigger aborts every update of TblUsuarios, so the save fails after the dispenser record
    // was written.
    EjecutarSql("CREATE TRIGGER Falla BEFORE UPDATE ON TblUsuarios BEGIN SELECT RAISE(ABORT, 'falla'); END");
    // The changes reach every part of the save: the password, the dispenser name, the cost option
    // and the first favourite.
    CuentaPropia c = Cargar();
    ContrasenasCuenta claves;
    AplicarContrasena(c, claves, kContrasenaActual, "CLAVE1");
    AplicarContrasena(c, claves, kContrasenaNueva, "NUEVA1");
    AplicarContrasena(c, claves, kConfirmacion, "NUEVA1");
    c.Fila(kNombres).valor = "OTRA";
    Elegir(c, kCosto, kInactivo, "1");
    Elegir(c, kFavorita1, "Uso Racional > Gráficas", "UsoGra");
    const QString hashAntes = Hash();
    // The failure comes out of the save as an ErrorBaseDatos rather than as a message.
    QVERIFY_THROWS_EXCEPTION(ErrorBaseDatos, GuardarCuentaPropia(c, claves));
    QCOMPARE(Valor("SELECT DsrNom FROM TblDispensadores WHERE DsrId = 1").toString(), QString("ANA"));
    QCOMPARE(Hash(), hashAntes);
    QCOMPARE(Auditorias(), 0);
    QCOMPARE(Valor("SELECT COALESCE(AdmUlt, '') FROM TblAdministrativos").toString(), ultimoUso);
    // OpcionCosto keeps the 1 from init, so the options reach memory only after the commit.
    QCOMPARE(OpcionCosto, 1);
    QCOMPARE(TeclasFavoritas[0], QString());
  }
};

REGISTRAR_PRUEBA(PruebaCuentaPropia);
#include "tst_cuenta_propia.moc"
