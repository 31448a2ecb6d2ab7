// The login as a person uses it: typing into the two boxes, the empty-field
// checks, unknown, inactive and wrong-password users, the first-login account
// on a new database and later, the reports-mode credentials, a foreign data
// version, and the main window that follows with its profile.

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextBrowser>

#include "apoyo/ApoyoClaves.h"
#include "apoyo/PaginasSqlite.h"
#include "apoyo/Pruebas.h"
#include "datos/BackUp.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Claves.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/Cuadros.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/MenuEmergente.h"
#include "datos/CuentasUsuario.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuLog.h"
#include "shell/Perfiles.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;

namespace {

// Text shown for an unknown name, for an inactive user and for the reports name typed with another
// password; tests compare it character for character with the login window's message box.
const QString kNoRegistrado = QStringLiteral("Este usuario no esta registrado en el Sistema TALVO.");
// Text shown when the name matches an active user but the typed password does not verify against
// the stored value, a value kept in the clear included.
const QString kClaveIncorrecta = QStringLiteral("La contraseña no es correcta.");

// Adds a login user and a dispenser row with the same id. The password goes in only as
// apoyo::HashClave's result, so the login must verify against a hash. activo = 0 gives an inactive
// user, as with RITA. The option columns (1, 1, 4, 2, 3, 4, 5) and the six favourites are the
// values usuarioRealEntra expects the login to load. It needs an open connection, so call it
// inside Ejecutar.
void Usuario(long long id, const QString& nombre, const QString& clave, int activo = 1) {
  InsertarFila("TblUsuarios", {{"UsuId", id},
                               {"UsuNom", nombre},
                               {"UsuPsw", apoyo::HashClave(clave)},
                               {"UsuBus", 1},
                               {"UsuRel", 1},
                               {"UsuDsr", 4},
                               {"DsrId", id},
                               {"UsuVe1", "AlmEnt"},
                               {"UsuVe2", "DisRec"},
                               {"UsuVe3", "0"},
                               {"UsuVe4", "0"},
                               {"UsuVe5", "0"},
                               {"UsuVe6", "SelMedEse"},
                               {"UsuVto", 2},
                               {"UsuDis", 3},
                               {"UsuSdo", 4},
                               {"UsuCos", 5},
                               {"UsuFch", "2025-01-02"},
                               {"UsuAct", activo}});
  // The dispenser row uses the same id that the user row stores in DsrId, so the user points at
  // this person.
  InsertarFila("TblDispensadores", {{"DsrId", id},
                                    {"DsrNom", "ANA MARIA"},
                                    {"DsrApe", "ROCA"},
                                    {"DsrApm", "PAZ"},
                                    {"DsrIde", "1"},
                                    {"DepCod", "0"},
                                    {"DsrSts", 1},
                                    {"DsrAct", 1}});
}

// What differs between the main window's menu and the profile's state of
// every entry, as the main window computes it from the same globals; empty
// when the profile is the one applied.
QString DiferenciaPerfil(Perfil perfil) {
  // With no main window there is nothing to compare, and a non-empty text makes VERIFICAR_PERFIL
  // fail.
  FrmMdi* mdi = FrmMdi::Existente();
  if (!mdi) return QStringLiteral("no hay ventana principal");
  // The profile input is built from the globals the login has just set, so the expected states
  // follow whatever the login read.
  DatosPerfil datos;
  datos.usuario = NombreUsuario;
  datos.financiamientoS = FinanciamientoS;
  datos.financiamientoP = FinanciamientoP;
  datos.financiamientoV = FinanciamientoV;
  datos.gestion = GestionActual;
  // Index 4 of the facility options counts as on only when it holds exactly 1.
  datos.consumoDirecto = OpcionesEstablecimiento[4] == 1;
  datos.existeProgramaServicios = ExisteProgramaServicios;
  // EstadosPerfil maps each menu key to its expected enabled state; the loop stops at the first
  // key whose action disagrees.
  const auto estados = EstadosPerfil(perfil, datos);
  for (auto it = estados.cbegin(); it != estados.cend(); ++it) {
    // A key with no action in the main window comes back null and counts as a difference.
    QAction* accion = mdi->Accion(it.key());
    // A hidden item (the programme services while there is no such
    // programme) also reads as disabled.
    if (accion && !accion->isVisible() && EntradasProgramaServicios().contains(it.key()) &&
        !datos.existeProgramaServicios) {
      continue;
    }
    // Example: for a key expected disabled but found enabled, the result is the profile's name, ":
    // " and that key.
    if (!accion || accion->isEnabled() != it.value()) {
      return NombrePerfil(perfil) + QStringLiteral(": ") + it.key();
    }
  }
  // The title is checked only after every entry matches, and the actual title is returned so the
  // failure message shows it.
  if (mdi->windowTitle() != TituloVentanaPerfil(perfil, datos)) return mdi->windowTitle();
  return QString();
}

// The do/while(false) wrapper lets the macro stand as one statement after an if. QVERIFY2 prints
// the difference text on failure.
#define VERIFICAR_PERFIL(p)                                 \
  do {                                                      \
    const QString diferencia = DiferenciaPerfil(p);         \
    QVERIFY2(diferencia.isEmpty(), qPrintable(diferencia)); \
  } while (false)

// Opens the local database for a single query and closes it again. If opening fails it returns an
// invalid QVariant, which reads as 0 or an empty string.
QVariant Valor(const QString& sql, const QVariantList& valores = {}) {
  if (!AbrirBaseLocal()) return {};
  const QVariant v = ValorSql(sql, valores);
  CerrarConexion();
  return v;
}

// Runs a block of inserts or updates between opening and closing the local database. InsertarFila,
// ActualizarFilas and the Registrar helpers depend on that open connection.
void Ejecutar(const std::function<void()>& accion) {
  QVERIFY(AbrirBaseLocal());
  accion();
  CerrarConexion();
}

// Types a text key by key, letters outside ASCII included.
void Teclear(QWidget* control, const QString& texto) {
  // The key code is taken from the upper-cased character and the event text is the character as
  // given. An "ñ" therefore arrives as its own text, and the box's filter decides the case; tecleo
  // expects "ana peña" to end as "ANAPEÑA".
  for (const QChar c : texto) {
    QTest::sendKeyEvent(QTest::Click, control, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
  }
}

// Month name in the es_BO locale, lower-cased, followed by the year. A March 2025 date would give
// "marzo de la gestión 2025", as the first-login questions word it.
QString MesEnCurso() {
  const QDate hoy = QDate::currentDate();
  return QLocale(QStringLiteral("es_BO")).monthName(hoy.month()).toLower() + QStringLiteral(" de la gestión ") +
         QString::number(hoy.year());
}

}  // namespace

// Drives the login window through its widgets. Every message box must have an answer queued
// beforehand with respuestas::Si, No or Aceptar; answers are used in the order the boxes appear.
class PruebaLogin : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  // A QPointer turns null when the login window is destroyed after a successful entry. Tests poll
  // ventana_.isNull(), and cleanup's delete does nothing when it is already gone.
  QPointer<FrmLog> ventana_;

  // Only warns when the window is not activated: the focus and colour checks then fail on their
  // own with a clearer message.
  FrmLog* Abrir() {
    ventana_ = new FrmLog;
    ventana_->show();
    if (!QTest::qWaitForWindowActive(ventana_)) qWarning("la ventana de ingreso no se activó");
    return ventana_;
  }

  // Types into both boxes as a person would and presses "&Aceptar".
  void Ingresar(const QString& usuario, const QString& clave) {
    // Clearing both boxes first lets one window take several attempts in a row, as
    // credencialesDePrimerIngresoSonAjustes does.
    ventana_->TxtUsu->clear();
    ventana_->TxtCon->clear();
    // keyClicks goes through the boxes' key handling, so refused characters and upper-casing apply
    // just as for a person.
    QTest::keyClicks(ventana_->TxtUsu, usuario);
    QTest::keyClicks(ventana_->TxtCon, clave);
    // The click runs the real accept path, so any answers must already be queued.
    QTest::mouseClick(ventana_->CmdAceptar, Qt::LeftButton);
  }

  // Resets every global the login fills so one test's user, token or stage cannot leak into the
  // next; it runs in both init and cleanup.
  static void ReiniciarUsuario() {
    NombreUsuario.clear();
    UsuarioActual = 0;
    OpcionBusqueda = OpcionDispensador = OpcionRelacion = 0;
    OpcionVencimiento = OpcionDisponible = OpcionSaldo = OpcionCosto = 0;
    TeclasFavoritas = {};
    VersionDatos = 0;
    NivelRestriccion = 0;
    TokenSistema.clear();
    GestionActual = 0;
    OpcionesEstablecimiento = {};
    ExisteProgramaServicios = false;
  }

 private slots:
  // Order matters: the environment first, then the regional format the login checks, then menu
  // capture switched on with an empty record, then the reset globals, and only then the seed rows.
  void init() {
    entorno_.Iniciar();
    plataforma::AplicarFormatoRegional();
    plataforma::respuestasMenu::Activar();
    plataforma::respuestasMenu::Limpiar();
    ReiniciarUsuario();
    // A registered facility: its responsible person, and its last use now so
    // that no new-month notice appears unless a test asks for one.
    Ejecutar([] {
      InsertarFila("TblResponsables", {{"ResId", 0}, {"ResNom", "JUAN"}, {"ResApe", "PEREZ"}, {"ResApm", "LIMA"}});
      // The empty condition updates every row of TblAdministrativos. Code 200010 is what
      // modoReportes reads back as CodigoEstablecimiento.
      ActualizarFilas("TblAdministrativos",
                      {{"AdmCod", "200010"}, {"AdmUlt", QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")}},
                      QString());
    });
  }
  // Windows and the login menu are closed first. Posted deferred deletes are then flushed so
  // objects queued with deleteLater die before the environment ends.
  void cleanup() {
    delete ventana_.data();
    delete FrmMdi::Existente();
    delete FrmAyuMod::Abierta();
    if (FrmOtrMnuLog::Cargada()) FrmOtrMnuLog::Instancia()->CerrarMenu();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Unexpected menus are read before Limpiar erases the record.
    const QStringList menus = plataforma::respuestasMenu::Inesperados();
    plataforma::respuestasMenu::Limpiar();
    plataforma::respuestasMenu::Desactivar();
    ReiniciarUsuario();
    entorno_.Terminar();
    // The check comes after Terminar so a failure here never skips the teardown.
    QVERIFY2(menus.isEmpty(), qPrintable(menus.join('\n')));
  }

  // ---- Passwords -------------------------------------------------------------------

  void contrasenasCifradas() {
    // Two encryptions of one text differ, yet each verifies, so the verifier must read its salt
    // from the stored value.
    const QString a = plataforma::CifrarContrasena("CLAVE1");
    const QString b = plataforma::CifrarContrasena("CLAVE1");
    QVERIFY(a != b);  // salted
    QVERIFY(!a.contains("CLAVE1"));
    QVERIFY(plataforma::EsContrasenaCifrada(a));
    QVERIFY(plataforma::VerificarContrasena("CLAVE1", a));
    QVERIFY(plataforma::VerificarContrasena("CLAVE1", b));
    // Case and a trailing space both count: neither "clave1" nor "CLAVE1 " matches.
    QVERIFY(!plataforma::VerificarContrasena("clave1", a));
    QVERIFY(!plataforma::VerificarContrasena("CLAVE1 ", a));
    // A value kept in the clear is no hash and never matches.
    QVERIFY(!plataforma::EsContrasenaCifrada("CLAVE1"));
    QVERIFY(!plataforma::VerificarContrasena("CLAVE1", "CLAVE1"));
    // An empty password against an empty stored value is refused too.
    QVERIFY(!plataforma::VerificarContrasena("", ""));
  }

  // A new database keeps no password in the clear.
  void baseNuevaSinContrasenaEnClaro() {
    // The built-in account, UsuId 0, starts with an empty password column, and the raw file bytes
    // do not contain the built-in first-login password.
    QCOMPARE(Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 0").toString(), QString());
    QVERIFY(!apoyo::LeerArchivo(RutaBaseLocal()).contains("PREVU"));
  }

  // Nor does the program: the built-in passwords are written in its sources
  // only as their hashes.
  void programaSinContrasenasEnClaro() {
    // Walks every .cpp and .h under TALVO_FUENTES, subfolders included.
    QDirIterator it(QStringLiteral(TALVO_FUENTES), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    int leidos = 0;
    while (it.hasNext()) {
      const QString ruta = it.next();
      const QByteArray texto = apoyo::LeerArchivo(ruta);
      // Only the quoted literals are searched, so the words may still appear inside comments or
      // identifiers.
      QVERIFY2(!texto.contains("\"PREVU\"") && !texto.contains("\"KEDRO\""), qPrintable(ruta));
      ++leidos;
    }
    // The file count guards against a wrong source path: zero files read would otherwise pass
    // without checking anything.
    QVERIFY(leidos > 100);
  }

  // The built-in credentials as settings hold either a hash or, as older
  // installations wrote them, the clear text; the built-in hash when there
  // is no setting. Case counts, nothing is trimmed, and the reports
  // credential must be typed as the name and the password alike.
  void credencialesIncorporadas_data() {
    QTest::addColumn<QString>("inicial");   // the setting; "" for none
    QTest::addColumn<QString>("reportes");  // the setting; "" for none
    QTest::addColumn<QString>("claveInicial");
    QTest::addColumn<QString>("claveReportes");
    QTest::newRow("incorporadas") << ""
                                  << ""
                                  << "PREVU"
                                  << "KEDRO";
    QTest::newRow("ajustes en claro") << "NUEVA5"
                                      << "LECTOR"
                                      << "NUEVA5"
                                      << "LECTOR";
    // Hashes are made once, when the data rows are built; each call is salted, so the setting
    // differs from any other hash of the same word.
    QTest::newRow("ajustes cifrados") << plataforma::CifrarContrasena("NUEVA5")
                                      << plataforma::CifrarContrasena("LECTOR") << "NUEVA5"
                                      << "LECTOR";
  }
  void credencialesIncorporadas() {
    QFETCH(QString, inicial);
    QFETCH(QString, reportes);
    QFETCH(QString, claveInicial);
    QFETCH(QString, claveReportes);
    // A setting is written only when the row has one, so the "incorporadas" row exercises the
    // built-in values.
    if (!inicial.isEmpty()) plataforma::GuardarAjuste("Ingreso/ContrasenaInicial", inicial);
    if (!reportes.isEmpty()) plataforma::GuardarAjuste("Ingreso/ModoReportes", reportes);
    QVERIFY(EsContrasenaPrimerIngreso(claveInicial));
    // Lower case, a trailing space and an empty string are each refused.
    QVERIFY(!EsContrasenaPrimerIngreso(claveInicial.toLower()));
    QVERIFY(!EsContrasenaPrimerIngreso(claveInicial + " "));
    QVERIFY(!EsContrasenaPrimerIngreso(QString()));
    // The reports credential requires the name and the password to both equal the configured
    // value.
    QVERIFY(EsCredencialModoReportes(claveReportes, claveReportes));
    QVERIFY(!EsCredencialModoReportes(claveReportes, claveReportes.toLower()));
    QVERIFY(!EsCredencialModoReportes(claveReportes.toLower(), claveReportes.toLower()));
    // The first-login password typed as both name and password is not taken for the reports
    // credential.
    QVERIFY(!EsCredencialModoReportes(claveInicial, claveInicial));
    // Only a password kept in the clear can be told by the login menu.
    QCOMPARE(ContrasenaPrimerIngresoLegible(), plataforma::EsContrasenaCifrada(inicial) ? QString() : inicial);
  }

  // ---- Typing -----------------------------------------------------------------------

  void tecleo() {
    // The space is dropped and lower case is raised. The apostrophe, hyphen, double quote and
    // space are refused. The password box keeps ten characters, so eleven typed letters end as
    // "ABCDEFGHIJ", and it echoes in password mode.
    Abrir();
    Teclear(ventana_->TxtUsu, "ana peña");
    QCOMPARE(ventana_->TxtUsu->text(), QString("ANAPEÑA"));
    ventana_->TxtUsu->clear();
    QTest::keyClicks(ventana_->TxtUsu, "a'b-c\"d e");
    QCOMPARE(ventana_->TxtUsu->text(), QString("ABCDE"));
    QTest::keyClicks(ventana_->TxtCon, "abcdefghijk");
    QCOMPARE(ventana_->TxtCon->text(), QString("ABCDEFGHIJ"));
    QVERIFY(ventana_->TxtCon->echoMode() == QLineEdit::Password);
  }

  // A refused character also counts as typed: "&Cancelar" clears first.
  void caracterRechazadoCuentaComoEscrito() {
    // A fresh window counts as clean. A refused "-" leaves the box empty yet marks the form as
    // typed into, so "&Cancelar" clears it and keeps the window open instead of closing it.
    Abrir();
    QVERIFY(ventana_->IngresoLimpio());
    QTest::keyClicks(ventana_->TxtCon, "-");
    QVERIFY(ventana_->TxtCon->text().isEmpty());
    QVERIFY(!ventana_->IngresoLimpio());
    QTest::mouseClick(ventana_->CmdCancelar, Qt::LeftButton);
    QVERIFY(ventana_ && ventana_->isVisible());
    QVERIFY(ventana_->IngresoLimpio());
  }

  // Return moves the focus box by box, and the focused control turns yellow while the one left
  // behind returns to white.
  void enterPasaAlSiguiente() {
    Abrir();
    ventana_->TxtUsu->setFocus();
    QTest::keyClick(ventana_->TxtUsu, Qt::Key_Return);
    QVERIFY(ventana_->TxtCon->hasFocus());
    QCOMPARE(ColorFondo(ventana_->TxtCon), colores::Amarillo);
    QCOMPARE(ColorFondo(ventana_->TxtUsu), colores::Blanco);
    QTest::keyClick(ventana_->TxtCon, Qt::Key_Return);
    QVERIFY(ventana_->CmdAceptar->hasFocus());
    QCOMPARE(ColorFondo(ventana_->CmdAceptar), colores::Amarillo);
  }

  void f1MuestraLaAyudaDeLog_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("usuario") << "TxtUsu";
    QTest::newRow("contraseña") << "TxtCon";
    QTest::newRow("aceptar") << "CmdAceptar";
    QTest::newRow("cancelar") << "CmdCancelar";
  }
  // F1 from any of the four controls opens help for the option "Log" and leaves the typed name in
  // place.
  void f1MuestraLaAyudaDeLog() {
    QFETCH(QString, control);
    Abrir();
    QTest::keyClicks(ventana_->TxtUsu, "ANA");
    QTest::keyClick(ventana_->findChild<QWidget*>(control), Qt::Key_F1);
    QCOMPARE(OpcionActual, QString("Log"));
    QVERIFY(FrmAyuMod::Abierta());
    // The login window has no help page of its own: the window says so.
    QCOMPARE(FrmAyuMod::Abierta()->Web->toPlainText().trimmed(), QString("No hay ayuda disponible para esta ventana."));
    QCOMPARE(ventana_->TxtUsu->text(), QString("ANA"));
  }

  // Only a right click on the window's background pops the login menu.
  void clicDerecho() {
    // Descartar queues a dismissal for the popped menu. The click lands at (4, 4), on the window's
    // background rather than on a child.
    Abrir();
    plataforma::respuestasMenu::Descartar();
    QTest::mouseClick(ventana_, Qt::RightButton, {}, QPoint(4, 4));
    auto mostrados = plataforma::respuestasMenu::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].menu, QString("MnuIng"));
    // The built-in password is kept only as a hash: the menu cannot tell it.
    QVERIFY(mostrados[0].contenido.contains("  Usuario: TALVO"));
    QVERIFY(mostrados[0].contenido.contains("  Contraseña: ?????"));
    QVERIFY(!FrmOtrMnuLog::Cargada());  // closed right after

    // With NoContextMenu, Qt hands the right click on the box to its parent. The unchanged count
    // then shows the window still opens no menu for a click that started on a child.
    ventana_->TxtUsu->setContextMenuPolicy(Qt::NoContextMenu);
    QTest::mouseClick(ventana_->TxtUsu, Qt::RightButton);
    QTest::mouseClick(ventana_->CmdAceptar, Qt::RightButton);
    QCOMPARE(plataforma::respuestasMenu::Mostrados().size(), 1);
  }

  // ---- The check ---------------------------------------------------------------------

  void camposVacios_data() {
    // In "ambos" both boxes are empty and only the user warning appears; in "contraseña" the name
    // is filled and the password warning focuses the password box.
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("caja");
    QTest::newRow("ambos") << ""
                           << ""
                           << "Registrar el USUARIO."
                           << "TxtUsu";
    QTest::newRow("contraseña") << "ANA"
                                << ""
                                << "Registrar la CONTRASEÑA."
                                << "TxtCon";
  }
  void camposVacios() {
    QFETCH(QString, usuario);
    QFETCH(QString, clave);
    QFETCH(QString, aviso);
    QFETCH(QString, caja);
    Abrir();
    // One warning is expected, so one answer is queued.
    respuestas::Aceptar();
    Ingresar(usuario, clave);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, aviso);
    auto* enfocada = ventana_->findChild<QLineEdit*>(caja);
    QVERIFY(enfocada->hasFocus());
    QCOMPARE(ColorFondo(enfocada), colores::Amarillo);
    // An empty NombreUsuario shows the check stopped before the database was read.
    QVERIFY(NombreUsuario.isEmpty());  // nothing read
  }

  // The regional check comes first: with wrong settings nothing else runs.
  void configuracionRegionalPrimero() {
    // A short date format other than the one the program needs trips the regional check. Even with
    // both boxes empty, the regional question is the only message shown.
    plataforma::GuardarAjuste("Regional/FechaCorta", "MM/dd/yyyy");
    Abrir();
    respuestas::No();
    Ingresar("", "");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.startsWith("La configuración regional de su computadora"));
  }

  // Every rejected row goes through the database, unlike camposVacios; whether the name is known
  // decides which box takes the focus.
  void usuarioRechazado_data() {
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("caja");
    QTest::newRow("desconocido") << "NADIE"
                                 << "CLAVE1" << kNoRegistrado << "TxtUsu";
    QTest::newRow("inactivo") << "RITA"
                              << "RITA22" << kNoRegistrado << "TxtUsu";
    QTest::newRow("contraseña incorrecta") << "ANA"
                                           << "CLAVE2" << kClaveIncorrecta << "TxtCon";
    // The reports constant as a password alone is an ordinary password, and
    // as a name with another password an ordinary name.
    QTest::newRow("reportes como contraseña") << "ANA"
                                              << "KEDRO" << kClaveIncorrecta << "TxtCon";
    QTest::newRow("reportes como usuario") << "KEDRO"
                                           << "CLAVE1" << kNoRegistrado << "TxtUsu";
  }
  void usuarioRechazado() {
    QFETCH(QString, usuario);
    QFETCH(QString, clave);
    QFETCH(QString, aviso);
    QFETCH(QString, caja);
    // ANA is active with CLAVE1; RITA exists but is inactive (activo = 0).
    Ejecutar([] {
      Usuario(1, "ANA", "CLAVE1");
      Usuario(2, "RITA", "RITA22", 0);
    });
    Abrir();
    respuestas::Aceptar();
    Ingresar(usuario, clave);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, aviso);
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    QCOMPARE(respuestas::Mostrados()[0].titulo, QString("TALVO"));
    auto* enfocada = ventana_->findChild<QLineEdit*>(caja);
    QVERIFY(enfocada->hasFocus());
    QVERIFY(ventana_->isVisible());
    QVERIFY(!FrmMdi::Existente());
    // The typed name and a data version of 1 remain, showing the database was read, while every
    // value of a found user is cleared again.
    QCOMPARE(NombreUsuario, usuario);
    QCOMPARE(VersionDatos, 1);
    // None of the found user's values stays behind.
    QCOMPARE(UsuarioActual, 0LL);
    QCOMPARE(OpcionBusqueda + OpcionDispensador + OpcionRelacion + OpcionVencimiento + OpcionDisponible + OpcionSaldo +
                 OpcionCosto,
             0);
    QCOMPARE(TeclasFavoritas, (std::array<QString, 6>{}));
    // A refusal leaves no connection open.
    QVERIFY(!ConexionActiva.isOpen());
  }

  // A hash that is not the typed password's, and a password kept in the
  // clear by an older row, both refuse.
  void contrasenaGuardadaEnClaroNoEntra() {
    // The stored hash is overwritten with the clear password, so the right password typed still
    // fails.
    Ejecutar([] {
      Usuario(1, "ANA", "CLAVE1");
      ActualizarFilas("TblUsuarios", {{"UsuPsw", "CLAVE1"}}, "UsuId = 1");
    });
    Abrir();
    respuestas::Aceptar();
    Ingresar("ANA", "CLAVE1");
    QCOMPARE(respuestas::Mostrados()[0].texto, kClaveIncorrecta);
  }

  // ---- Roads of the first-login account ----------------------------------------------

  void primerIngresoEnBaseNueva() {
    // The three answers cover the month question, the confirming question and the welcome, in that
    // order. Lower-case typing works because the boxes raise it.
    Abrir();
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    Ingresar("talvo", "prevu");
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 3);
    QCOMPARE(mostrados[0].texto, "¿Desea iniciar el Sistema TALVO el mes de " + MesEnCurso() + "?");
    QCOMPARE(mostrados[0].icono, IconoCuadro::Pregunta);
    QCOMPARE(mostrados[1].texto, "¿Esta totalmente seguro de iniciar el Sistema TALVO el mes de " + MesEnCurso() + "?");
    QCOMPARE(mostrados[1].icono, IconoCuadro::Advertencia);
    QCOMPARE(mostrados[2].texto, QString("¡Bienvenido! Estas en el proceso de actualizaciones del Sistema TALVO."));

    // The first working year, the token, the versions and the last use.
    QVERIFY(AbrirBaseLocal());
    // Expects exactly one working-year row: id 1, the current year, GesDir "0", today's date,
    // active, and the two counters summing to 0.
    QSqlQuery g = EjecutarSql("SELECT GesId, GesNro, GesDir, GesFch, GesAct, GesMee + GesAte FROM TblGestion");
    QVERIFY(g.next());
    QCOMPARE(g.value(0).toInt(), 1);
    QCOMPARE(g.value(1).toInt(), QDate::currentDate().year());
    QCOMPARE(g.value(2).toString(), QString("0"));
    QCOMPARE(g.value(3).toString(), QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(g.value(4).toInt(), 1);
    QCOMPARE(g.value(5).toInt(), 0);
    QVERIFY(!g.next());
    // The token is kept split across two columns, 12 and 15 characters long; joined they equal the
    // 27-character TokenSistema.
    QSqlQuery t = EjecutarSql("SELECT UsuVe1, UsuVe2 FROM TblUsuarios WHERE UsuId = 0");
    QVERIFY(t.next());
    QCOMPARE(t.value(0).toString().size(), 12);
    QCOMPARE(t.value(1).toString().size(), 15);
    QCOMPARE(t.value(0).toString() + t.value(1).toString(), TokenSistema);
    // The expected version is built from the build macros; major 2, minor 0 and revision 5 would
    // give "2.0.5".
    const QString version =
        QString("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);
    QCOMPARE(ValorSql("SELECT AdmVSi FROM TblAdministrativos").toString(), version);
    QCOMPARE(VersionSistema, version);
    // Only the date prefix is compared, because the time part moves on during the test.
    QVERIFY(ValorSql("SELECT AdmUlt FROM TblAdministrativos")
                .toString()
                .startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
    CerrarConexion();

    // The login window is gone; the main window has the set-up profile.
    QTRY_VERIFY(ventana_.isNull());
    QVERIFY(FrmMdi::Existente() && FrmMdi::Existente()->isVisible());
    VERIFICAR_PERFIL(Perfil::Actualizacion);
    // A negative control: it shows DiferenciaPerfil does detect a wrong profile, so the check
    // above cannot pass for nothing.
    QVERIFY(!DiferenciaPerfil(Perfil::Bloqueado).isEmpty());
    QCOMPARE(UsuarioActual, 0LL);
    QCOMPARE(OpcionActual, QString("Mdi"));
    QTRY_VERIFY(FrmMdi::Existente()->PicSho->hasFocus());
  }

  // No to either month question: nothing written, the window stays, and the
  // next "&Aceptar" asks again.
  void primerIngresoRechazaElMes_data() {
    // Which of the two month questions gets the No.
    QTest::addColumn<bool>("enLaSegunda");
    QTest::newRow("primera") << false;
    QTest::newRow("segunda") << true;
  }
  void primerIngresoRechazaElMes() {
    QFETCH(bool, enLaSegunda);
    Abrir();
    // In "segunda" the first question gets Si and the second No; otherwise the first question
    // already gets No.
    if (enLaSegunda) respuestas::Si();
    respuestas::No();
    Ingresar("TALVO", "PREVU");
    QVERIFY(ventana_ && ventana_->isVisible());
    QCOMPARE(ventana_->TxtUsu->text(), QString("TALVO"));
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblGestion").toInt(), 0);
    QVERIFY(!FrmMdi::Existente());
    QVERIFY(!ConexionActiva.isOpen());
    // Limpiar drops the recorded boxes and any leftover answers, so the repeated "&Aceptar" is
    // counted from zero and must show just the first question again.
    respuestas::Limpiar();
    respuestas::No();
    QTest::mouseClick(ventana_->CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
  }

  // At stage 0 with a working year already there: no question.
  void primerIngresoConGestion() {
    // A working year is already on record, so only the welcome box appears and no second year row
    // is added.
    Ejecutar([] { RegistrarGestionPrueba(); });
    Abrir();
    respuestas::Aceptar();
    Ingresar("TALVO", "PREVU");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblGestion").toInt(), 1);
    VERIFICAR_PERFIL(Perfil::Actualizacion);
  }

  // Stage 1 on record gives the implementation welcome, the Primera profile and NivelRestriccion
  // 1.
  void primerIngresoEtapaUno() {
    Ejecutar([] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(1);
    });
    Abrir();
    respuestas::Aceptar();
    Ingresar("TALVO", "PREVU");
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QString("¡Bienvenido! Estas en el proceso de implementación del Sistema TALVO."));
    VERIFICAR_PERFIL(Perfil::Primera);
    QCOMPARE(NivelRestriccion, 1);
  }

  // Once real users work (stage 2 on) the built-in account enters blocked,
  // and the stage on record stays.
  void primerIngresoConUsuariosReales() {
    // Stages 1 and 5 plus an active real user put the built-in account on the blocked road.
    Ejecutar([] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(1);
      RegistrarRestriccion(5);
      Usuario(1, "ANA", "CLAVE1");
    });
    Abrir();
    respuestas::Aceptar();
    Ingresar("TALVO", "PREVU");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QString("Ingresaste al Sistema TALVO con un usuario inactivo.\rSi olvidaste tu usuario o contraseña "
                     "intenta recordarlo, en ultimo caso regístrate nuevamente."));
    // The blocked entry leaves the level at 0 even though stage 5 is on record.
    QCOMPARE(NivelRestriccion, 0);
    VERIFICAR_PERFIL(Perfil::Bloqueado);
    // The newest row by RstId still carries code 5 and the count stays at three, so the blocked
    // entry must not append a stage of its own.
    QCOMPARE(Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 5);
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblRestriccion").toInt(), 3);
  }

  // The built-in credentials are settings: the old password no longer enters.
  void credencialesDePrimerIngresoSonAjustes() {
    // The settings replace the built-in name and password. The old name is then unregistered, the
    // new name with the old password gets the wrong-password box, and only the new pair enters.
    plataforma::GuardarAjuste("Ingreso/UsuarioInicial", "INICIO");
    plataforma::GuardarAjuste("Ingreso/ContrasenaInicial", "NUEVA5");
    Ejecutar([] { RegistrarGestionPrueba(); });
    Abrir();
    respuestas::Aceptar();
    Ingresar("TALVO", "PREVU");
    QCOMPARE(respuestas::Mostrados()[0].texto, kNoRegistrado);
    respuestas::Aceptar();
    Ingresar("INICIO", "PREVU");
    QCOMPARE(respuestas::Mostrados()[1].texto, kClaveIncorrecta);
    respuestas::Aceptar();
    Ingresar("INICIO", "NUEVA5");
    QCOMPARE(respuestas::Mostrados()[2].texto,
             QString("¡Bienvenido! Estas en el proceso de actualizaciones del Sistema TALVO."));
    QVERIFY(FrmMdi::Existente());
  }

  void primerIngresoConVersionAjena() {
    // AdmVer 15 on a database with no working year: one message asking for a reinstall, the window
    // stays, nothing opens and no connection is left open.
    Ejecutar([] { ActualizarFilas("TblAdministrativos", {{"AdmVer", 15}}, QString()); });
    Abrir();
    respuestas::Aceptar();
    Ingresar("TALVO", "PREVU");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.endsWith("Por favor desinstale el sistema y vuelva a instalarlo."));
    QVERIFY(ventana_ && ventana_->isVisible());
    QVERIFY(!FrmMdi::Existente());
    QVERIFY(!ConexionActiva.isOpen());
    // The token is generated on every road, this one too.
    QCOMPARE(TokenSistema.size(), 27);
  }

  // ---- The reports mode --------------------------------------------------------------

  void modoReportes_data() {
    // Stage 4 is refused; stages 5 and 11 enter.
    QTest::addColumn<int>("etapa");
    QTest::addColumn<bool>("entra");
    QTest::newRow("etapa 4") << 4 << false;
    QTest::newRow("etapa 5") << 5 << true;
    QTest::newRow("etapa 11") << 11 << true;
  }
  void modoReportes() {
    QFETCH(int, etapa);
    QFETCH(bool, entra);
    Ejecutar([etapa] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(etapa);
    });
    Abrir();
    respuestas::Aceptar();
    // The reports credential has to be typed as both the name and the password.
    Ingresar("KEDRO", "KEDRO");
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(NombreUsuario, QString("KEDRO"));
    // The facility code is read from the row init updated, whether or not the entry is allowed.
    QCOMPARE(CodigoEstablecimiento, QString("200010"));
    // No restriction row is added on either road.
    QCOMPARE(Valor("SELECT COUNT(*) FROM TblRestriccion").toInt(), 2);
    if (!entra) {
      QCOMPARE(respuestas::Mostrados()[0].texto,
               QString("El Sistema TALVO no esta disponible aun para el modo REPORTES."));
      // A refusal leaves the stage read (4) in NivelRestriccion. An entry replaces it with 12 and
      // applies the Decimasegunda profile.
      QCOMPARE(NivelRestriccion, 4);
      QVERIFY(!ModoReportes);
      QVERIFY(ventana_ && ventana_->isVisible());
      QVERIFY(!FrmMdi::Existente());
      return;
    }
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QString("¡Bienvenido! Estas ingresando al Sistema TALVO en modo REPORTES."));
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Informacion);
    QCOMPARE(NivelRestriccion, 12);
    QVERIFY(ModoReportes);
    VERIFICAR_PERFIL(Perfil::Decimasegunda);
    QCOMPARE(UsuarioActual, 0LL);
    QTRY_VERIFY(ventana_.isNull());
  }

  // The setting renames the reports credential, so the built-in one becomes an unknown user. Stage
  // 6 is registered without a working year.
  void credencialDeReportesEsAjuste() {
    plataforma::GuardarAjuste("Ingreso/ModoReportes", "LECTOR");
    Ejecutar([] { RegistrarRestriccion(6); });
    Abrir();
    respuestas::Aceptar();
    Ingresar("KEDRO", "KEDRO");
    QCOMPARE(respuestas::Mostrados()[0].texto, kNoRegistrado);
    respuestas::Aceptar();
    Ingresar("LECTOR", "LECTOR");
    QCOMPARE(respuestas::Mostrados()[1].texto,
             QString("¡Bienvenido! Estas ingresando al Sistema TALVO en modo REPORTES."));
  }

  // ---- Real users -------------------------------------------------------------------

  void usuarioRealEntra() {
    // Typed in lower case; the user's options, favourites and profile come from the row Usuario
    // wrote.
    Ejecutar([] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(5);
      Usuario(1, "ANA", "CLAVE1");
    });
    Abrir();
    Ingresar("ana", "clave1");
    QVERIFY2(respuestas::Mostrados().isEmpty(), qPrintable(apoyo::TextosMostrados()));
    QCOMPARE(UsuarioActual, 1LL);
    QCOMPARE(NombreUsuario, QString("ANA"));
    QCOMPARE(OpcionBusqueda, 1);
    QCOMPARE(OpcionRelacion, 1);
    QCOMPARE(OpcionDispensador, 4);
    QCOMPARE(OpcionVencimiento, 2);
    QCOMPARE(OpcionDisponible, 3);
    QCOMPARE(OpcionSaldo, 4);
    QCOMPARE(OpcionCosto, 5);
    QCOMPARE(TeclasFavoritas, (std::array<QString, 6>{"AlmEnt", "DisRec", "0", "0", "0", "SelMedEse"}));
    VERIFICAR_PERFIL(Perfil::Quinta);
    QVERIFY(FrmMdi::Existente()->windowTitle().contains("ANA"));
    QCOMPARE(OpcionActual, QString("Mdi"));
    QTRY_VERIFY(ventana_.isNull());

    // The last access has a column of its own; the sixth favourite stays.
    QVERIFY(AbrirBaseLocal());
    // UsuAcc must parse with the given format and lie within two minutes of now, while UsuVe6 is
    // left as written.
    QSqlQuery q = EjecutarSql("SELECT UsuAcc, UsuVe6 FROM TblUsuarios WHERE UsuId = 1");
    QVERIFY(q.next());
    const QDateTime acceso = QDateTime::fromString(q.value(0).toString(), "yyyy-MM-dd HH:mm:ss");
    QVERIFY(acceso.isValid());
    QVERIFY(qAbs(acceso.secsTo(QDateTime::currentDateTime())) < 120);
    QCOMPARE(q.value(1).toString(), QString("SelMedEse"));
    // The stored program version is rewritten to match the running program.
    QCOMPARE(ValorSql("SELECT AdmVSi FROM TblAdministrativos").toString(), VersionSistema);
    CerrarConexion();
  }

  // A real user on a database of another data version.
  void usuarioRealConVersionAjena_data() {
    // Version 0 or 15 refused ends the program; 15 accepted enters.
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("entra");
    QTest::newRow("0, no") << 0 << false;
    QTest::newRow("15, no") << 15 << false;
    QTest::newRow("15, sí") << 15 << true;
  }
  void usuarioRealConVersionAjena() {
    QFETCH(int, version);
    QFETCH(bool, entra);
    Ejecutar([version] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(6);
      Usuario(1, "ANA", "CLAVE1");
      ActualizarFilas("TblAdministrativos", {{"AdmVer", version}}, QString());
    });
    Abrir();
    // Typing goes through the boxes, but Aceptar() is called directly so the ProgramaTerminado
    // exception reaches the exception check from the call itself.
    QTest::keyClicks(ventana_->TxtUsu, "ANA");
    QTest::keyClicks(ventana_->TxtCon, "CLAVE1");
    if (!entra) {
      respuestas::No();
      QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, ventana_->Aceptar());
      QCOMPARE(respuestas::Mostrados()[0].texto,
               QString("La versión de la Base de Datos que intenta abrir no corresponde a la versión del Sistema "
                       "TALVO.\r¿Desea ingresar al sistema de todas formas?"));
      QVERIFY(!FrmMdi::Existente());
      // Nothing written but the token.
      QCOMPARE(Valor("SELECT UsuAcc FROM TblUsuarios WHERE UsuId = 1").toString(), QString());
      return;
    }
    // Si answers the version question and Aceptar the important notice that follows it as the
    // second box.
    respuestas::Si();
    respuestas::Aceptar();
    ventana_->Aceptar();
    QVERIFY(respuestas::Mostrados()[1].texto.startsWith("¡AVISO IMPORTANTE!\rEstas iniciando el Sistema TALVO"));
    VERIFICAR_PERFIL(Perfil::Sexta);
    // The last-access time stays empty even after entering on a foreign data version.
    QCOMPARE(Valor("SELECT UsuAcc FROM TblUsuarios WHERE UsuId = 1").toString(), QString());
  }

  // A page of the users' table damaged on the disk after the database was
  // opened in this run (a later opening does not read every page again):
  // the first "&Aceptar", whose look-up of the user reads it, brings the
  // restore questions at once. Agreed to, the restore copy comes back, and
  // the last message names the damaged file kept aside and its folder.
  void danoAlIngresarLlevaALasPreguntas() {
    // Sets up a user, ages the file, takes a restore copy and keeps its bytes, then damages a page
    // of TblUsuarios and keeps the damaged bytes too; the order matters because the copy must
    // predate the damage.
    Ejecutar([] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(5);
      Usuario(1, "ANA", "CLAVE1");
    });
    apoyo::EnvejecerArchivo(RutaBaseLocal());
    QString motivo;
    QVERIFY2(RespaldarBaseViva(&motivo), qPrintable(motivo));
    const QByteArray copia = apoyo::LeerArchivo(RutaBaseRespaldo());
    QVERIFY(apoyo::DanarPagina(RutaBaseLocal(), "TblUsuarios"));
    const QByteArray danada = apoyo::LeerArchivo(RutaBaseLocal());
    Abrir();
    QTest::keyClicks(ventana_->TxtUsu, "ANA");
    QTest::keyClicks(ventana_->TxtCon, "CLAVE1");
    // The answers are the restore question, the confirming question, and the final message.
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    QVERIFY_THROWS_EXCEPTION(plataforma::ProgramaTerminado, ventana_->Aceptar());
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 3);
    QCOMPARE(mostrados[0].texto,
             QString("La base de datos del Sistema TALVO esta dañada\r¿Desea restaurar el Sistema TALVO con la "
                     "información guardada hasta la última vez que cerro el sistema?"));
    // The damaged file must be set aside exactly once, under a name matching this pattern, in the
    // environment's folder.
    const QStringList apartados = QDir(entorno_.Carpeta()).entryList({"bdTalvoDis.dañada-*.db"});
    QCOMPARE(apartados.size(), 1);
    QCOMPARE(mostrados[2].texto,
             QString("La base de datos se restauró correctamente, por favor ingrese nuevamente al sistema.\r\rLa "
                     "base de datos dañada, con lo registrado desde la última vez que cerró el sistema, se guardó "
                     "aparte como %1 en la carpeta %2.")
                 .arg(apartados[0], QDir::toNativeSeparators(entorno_.Carpeta())));
    // The local file is restored byte for byte from the copy, and the set-aside file holds exactly
    // the damaged bytes.
    QCOMPARE(apoyo::LeerArchivo(RutaBaseLocal()), copia);
    QCOMPARE(apoyo::LeerArchivo(entorno_.Ruta(apartados[0])), danada);
    QVERIFY(!FrmMdi::Existente());
  }

  // A second login keeps the installation token.
  void tokenUnaSolaVez() {
    Ejecutar([] {
      RegistrarGestionPrueba();
      RegistrarRestriccion(5);
      Usuario(1, "ANA", "CLAVE1");
    });
    Abrir();
    Ingresar("ANA", "CLAVE1");
    const QString token = TokenSistema;
    QCOMPARE(token.size(), 27);
    // Deleting the main window ends the first session so a new login window can run a second
    // entry.
    delete FrmMdi::Existente();
    Abrir();
    Ingresar("ANA", "CLAVE1");
    // The second entry keeps the 27-character token from the first.
    QCOMPARE(TokenSistema, token);
  }

 private:
  // Inserts one active working year for the current year, with id 1 and today's date; it needs the
  // connection that Ejecutar opens.
  static void RegistrarGestionPrueba() {
    InsertarFila("TblGestion", {{"GesId", 1},
                                {"GesNro", QDate::currentDate().year()},
                                {"GesDir", "0"},
                                {"GesFch", QDate::currentDate().toString("yyyy-MM-dd")},
                                {"GesAct", 1}});
  }
};

// Registers the class with the test runner; the generated moc file included below supplies its
// Q_OBJECT code.
REGISTRAR_PRUEBA(PruebaLogin);
#include "tst_login.moc"
