// The regional settings check: each of its three tests on computers whose
// settings are wrong in one way, the order in which they speak, the fix that
// applies the needed settings, and the login's right-click menu.

#include <QAction>
#include <QMenu>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Claves.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/Cuadros.h"
#include "plataforma/MenuEmergente.h"
#include "shell/FrmOtrMnuLog.h"

namespace respuestas = plataforma::respuestas;
using plataforma::FormatoRegional;
using plataforma::IconoCuadro;

// Registering the type lets the data functions put FormatoRegional in a column with addColumn and
// lets the tests read it back with QFETCH.
Q_DECLARE_METATYPE(plataforma::FormatoRegional)

namespace {

// These three texts are only the opening words of each branch's message; ramaQueHabla checks the
// message with startsWith, so the rest of the text can change freely.
const QString kDecimal = QStringLiteral("La configuración del punto decimal de su computadora no es compatible");
const QString kOrden = QStringLiteral("La configuración regional de su computadora no es compatible");
const QString kFormato = QStringLiteral("La configuración de fecha de su computadora no es compatible");

// The thousands separator is always the other mark: a '.' point gives ',' and a ',' point gives
// '.'. This way only the decimal point and the date differ between rows.
FormatoRegional Formato(QChar punto, const QString& fecha, const QString& hora = QStringLiteral("HH:mm:ss")) {
  FormatoRegional f;
  f.puntoDecimal = punto;
  f.separadorMiles = punto == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
  f.fechaCorta = fecha;
  f.hora = hora;
  f.idioma = QStringLiteral("es_BO");
  return f;
}

// ok starts true, and the check may set it to false. The tests pass their own moment so that the
// date the check formats does not depend on the real day.
bool Verificar(const QDateTime& ahora) {
  bool ok = true;
  FrmOtrMnuLog::Instancia()->VerificarConfiguracionComputadora(ok, ahora);
  return ok;
}

}  // namespace

class PruebaRegional : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    plataforma::respuestasMenu::Activar();
    plataforma::respuestasMenu::Limpiar();
  }
  // The unexpected menus are read before they are cleared. QVERIFY2 comes last because a failed
  // QVERIFY2 returns at once, and the steps above must run first.
  void cleanup() {
    plataforma::FijarFormatoEquipo(nullptr);
    if (FrmOtrMnuLog::Cargada()) FrmOtrMnuLog::Instancia()->CerrarMenu();
    // Flushing deferred deletes here lets a menu closed by this test go away before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList menus = plataforma::respuestasMenu::Inesperados();
    plataforma::respuestasMenu::Limpiar();
    plataforma::respuestasMenu::Desactivar();
    entorno_.Terminar();
    QVERIFY2(menus.isEmpty(), qPrintable(menus.join('\n')));
  }

  // Which test speaks for a computer's settings on a given day; the first
  // failure is the only one heard.
  void ramaQueHabla_data() {
    QTest::addColumn<FormatoRegional>("formato");
    QTest::addColumn<QDate>("hoy");
    QTest::addColumn<QString>("rama");  // "" = passes

    // Each row below keeps the date 5 June 2025 unless a row needs another day.
    QTest::newRow("bien") << Formato('.', "dd/MM/yyyy") << QDate(2025, 6, 5) << QString();
    // The date is wrong too, but the decimal branch speaks first, so its message is the only one
    // shown.
    QTest::newRow("coma decimal y fechas mal") << Formato(',', "M/d/yy") << QDate(2025, 6, 5) << kDecimal;
    QTest::newRow("mes/dia/anio") << Formato('.', "MM/dd/yyyy") << QDate(2025, 6, 5) << kOrden;
    // On 5 June 2025, d/M/yyyy gives 5/6/2025, which is shorter than the required 05/06/2025.
    QTest::newRow("d/M/yyyy el 5 de junio") << Formato('.', "d/M/yyyy") << QDate(2025, 6, 5) << kFormato;
    QTest::newRow("dd-MM-yyyy") << Formato('.', "dd-MM-yyyy") << QDate(2025, 6, 5) << kFormato;
    // On 15 November the test takes 1 January, whose d/M/yyyy text is short;
    // today's own text (15/11/2025) would have passed.
    QTest::newRow("d/M/yyyy el 15 de noviembre") << Formato('.', "d/M/yyyy") << QDate(2025, 11, 15) << kFormato;
    QTest::newRow("anio de dos cifras") << Formato('.', "dd/MM/yy") << QDate(2025, 6, 5) << kFormato;
    // The real settings of two countries, as Qt knows them.
    QTest::newRow("es_BO") << plataforma::FormatoDesdeLocale(QLocale("es_BO")) << QDate(2025, 6, 5) << kDecimal;
    // Qt's en_US locale is expected to pass the decimal check and then fail on the month-first
    // order.
    QTest::newRow("en_US") << plataforma::FormatoDesdeLocale(QLocale("en_US")) << QDate(2025, 6, 5) << kOrden;
  }
  void ramaQueHabla() {
    QFETCH(FormatoRegional, formato);
    QFETCH(QDate, hoy);
    QFETCH(QString, rama);
    // Only the address is passed, so formato must outlive the check. cleanup resets the format
    // afterwards.
    plataforma::FijarFormatoEquipo(&formato);
    // A No is queued only when a box is expected, so that it declines the fix.
    if (!rama.isEmpty()) respuestas::No();
    QCOMPARE(Verificar(QDateTime(hoy, QTime(10, 30))), rama.isEmpty());
    const auto mostrados = respuestas::Mostrados();
    if (rama.isEmpty()) {
      QVERIFY(mostrados.isEmpty());
      return;
    }
    // Exactly one box is shown: after No, no other branch and no second question follows.
    QCOMPARE(mostrados.size(), 1);
    QVERIFY2(mostrados[0].texto.startsWith(rama), qPrintable(mostrados[0].texto));
    QCOMPARE(mostrados[0].titulo, QString("TALVO-ES"));
    QCOMPARE(mostrados[0].icono, IconoCuadro::Pregunta);
  }

  void textosDeLaRamaDeOrden() {
    // On 14 March, M/d/yyyy gives 3/14/2025, while the required day/month/year text is 14/03/2025.
    // The expected message below quotes both.
    const FormatoRegional f = Formato('.', "M/d/yyyy");
    plataforma::FijarFormatoEquipo(&f);
    respuestas::No();
    QVERIFY(!Verificar(QDateTime(QDate(2025, 3, 14), QTime(9, 0))));
    // FormatoFechaEquipo is expected to give the same text that the message quotes for the
    // computer's date.
    QCOMPARE(FrmOtrMnuLog::Instancia()->FormatoFechaEquipo(), QString("3/14/2025"));
    QCOMPARE(respuestas::Mostrados().at(0).texto,
             QString("La configuración regional de su computadora no es compatible con el Sistema TALVO.\r"
                     "El formato regional de fecha debe ser (día/mes/año) para ingresar al sistema.\r\r"
                     "Formato de fecha Computadora: 3/14/2025\r"
                     "Formato de fecha Requerida:       14/03/2025\r\r"
                     "¿Desea corregir la configuración regional en el archivo talvo.conf de la carpeta de la "
                     "aplicación (") +
                 entorno_.Carpeta() + QString(")?"));
  }

  // Yes twice applies the needed settings: the success message, and the next
  // check passes in silence. The first question tells where the settings
  // are kept here (talvo.conf of the application folder), not the Windows
  // registry editor.
  void aplicarLaCorreccion_data() {
    QTest::addColumn<FormatoRegional>("formato");
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QString>("exito");
    QTest::newRow("decimal") << Formato(',', "dd/MM/yyyy") << "¿Desea corregir la configuración en "
                             << "La configuración se realizó correctamente.";
    QTest::newRow("orden") << Formato('.', "MM/dd/yyyy") << "¿Desea corregir la configuración regional en "
                           << "La configuración regional se realizó correctamente.";
    QTest::newRow("formato") << Formato('.', "d/M/yyyy") << "¿Desea corregir la configuración de fecha en "
                             << "La configuración de fecha se realizó correctamente.";
  }
  // In each row, the two queued Yes answers and the Aceptar answer the question, the "Para
  // realizar la configuración" box and the success message, in that order.
  void aplicarLaCorreccion() {
    QFETCH(FormatoRegional, formato);
    QFETCH(QString, pregunta);
    QFETCH(QString, exito);
    plataforma::FijarFormatoEquipo(&formato);
    const QDateTime ahora(QDate(2025, 6, 5), QTime(8, 0));
    respuestas::Si();
    respuestas::Si();
    respuestas::Aceptar();
    // The check that applied the fix still fails: the user presses again.
    QVERIFY(!Verificar(ahora));
    const auto mostrados = respuestas::Mostrados();
    // Exactly three boxes are shown, one for each queued answer.
    QCOMPARE(mostrados.size(), 3);
    const QString lugar = "el archivo talvo.conf de la carpeta de la aplicación (" + entorno_.Carpeta() + ")?";
    QVERIFY2(mostrados[0].texto.endsWith("\r\r" + pregunta + lugar), qPrintable(mostrados[0].texto));
    QVERIFY(!mostrados[0].texto.contains("Windows"));
    QVERIFY(mostrados[1].texto.startsWith("Para realizar la configuración"));
    QCOMPARE(mostrados[2].texto, exito);
    QCOMPARE(mostrados[2].icono, IconoCuadro::Informacion);
    // Applying the fix writes dd/MM/yyyy under Regional/FechaCorta in the settings.
    QCOMPARE(plataforma::LeerAjuste("Regional/FechaCorta", QString()).toString(), QString("dd/MM/yyyy"));
    // The recorded boxes are cleared so that the empty check below covers only the second
    // Verificar.
    respuestas::Limpiar();
    QVERIFY(Verificar(ahora));
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // Yes to the first question and No to the second: two boxes are shown and no date setting is
  // written.
  void noEnLaSegundaPreguntaNoCambiaNada() {
    const FormatoRegional f = Formato(',', "dd/MM/yyyy");
    plataforma::FijarFormatoEquipo(&f);
    respuestas::Si();
    respuestas::No();
    QVERIFY(!Verificar(QDateTime::currentDateTime()));
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QVERIFY(plataforma::LeerAjuste("Regional/FechaCorta", QString()).toString().isEmpty());
    // Because nothing was applied, the next check still fails; one No is queued for its question.
    respuestas::No();
    QVERIFY(!Verificar(QDateTime::currentDateTime()));
  }

  void elementoVerificarDelMenu() {
    FrmOtrMnuLog* menu = FrmOtrMnuLog::Instancia();
    // A dotted date is a wrong setting for this check.
    const FormatoRegional mal = Formato('.', "dd.MM.yyyy");
    plataforma::FijarFormatoEquipo(&mal);
    respuestas::No();
    // Triggering the menu item runs the check. With a failing format, only the branch's question
    // appears and no "correct" message follows.
    menu->MnuIngFch->trigger();
    QCOMPARE(respuestas::Mostrados().size(), 1);  // only the branch's question
    respuestas::Limpiar();

    // Once the needed settings are applied, the same item shows a single confirmation box, which
    // the queued Aceptar closes.
    plataforma::AplicarFormatoRegional();
    respuestas::Aceptar();
    menu->MnuIngFch->trigger();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QString("La configuración (Fecha y Decimales) es correcta."));
    QCOMPARE(respuestas::Mostrados()[0].titulo, QString("TALVO-ES"));
  }

  // The menu as a person reads it; the first-login account is told only
  // while no real user exists.
  void menuDeIngreso() {
    FrmOtrMnuLog* menu = FrmOtrMnuLog::Instancia();
    QVERIFY(!menu->isVisible());
    QCOMPARE(menu->windowTitle(), QString("Menu"));
    // ActualizarPrimerIngreso fills the first-login entries; the expected list below is read after
    // it.
    menu->ActualizarPrimerIngreso();
    const QStringList esperado{
        "Ingresar por primera vez (TALVO, Recién instalado)",
        "  Usuario: TALVO",
        "  Contraseña: ?????",  // the built-in password is kept only as a hash
        "Ingreso habitual (TALVO, Implementado)",
        "  Usuario: ?????",
        "  Contraseña: ?????",
        "-",
        "Verificar configuración (Fecha y Decimales)",
        "-",
        "Registrar componentes OCX",
        "-",
        "Acerca del Sistema TALVO",
        QString("  Versión del Sistema: %1.%2.%3")
            .arg(TALVO_VERSION_MAYOR)
            .arg(TALVO_VERSION_MENOR)
            .arg(TALVO_VERSION_REVISION),
        QString("  Versión de la Base de Datos: %1").arg(TALVO_VERSION_MAYOR),
        "  Fecha de Publicación: Martes 01 de Abril, 2025 (12:47)",
    };
    QCOMPARE(plataforma::ContenidoMenu(menu->MnuIng), esperado);

    // A user of key 1 exists: the built-in credentials are no longer told.
    QVERIFY(AbrirBaseLocal());
    // The password is stored through CifrarContrasena, in the same form the application uses for
    // users.
    InsertarFila("TblUsuarios",
                 {{"UsuId", 1}, {"UsuNom", "ANA"}, {"UsuPsw", plataforma::CifrarContrasena("CLAVE1")}, {"UsuAct", 0}});
    // The connection is closed before the menu is refreshed, so that the refresh reads the
    // inserted user.
    CerrarConexion();
    menu->ActualizarPrimerIngreso();
    QCOMPARE(menu->MnuIngPriUsu->text(), QString("Usuario: ?????"));
    QCOMPARE(menu->MnuIngPriCon->text(), QString("Contraseña: ?????"));
  }

  void credencialesDelMenuSonAjustes() {
    // The first-login entries show the stored settings as plain text.
    plataforma::GuardarAjuste("Ingreso/UsuarioInicial", "INICIO");
    plataforma::GuardarAjuste("Ingreso/ContrasenaInicial", "CLAVE9");
    FrmOtrMnuLog* menu = FrmOtrMnuLog::Instancia();
    menu->ActualizarPrimerIngreso();
    QCOMPARE(menu->MnuIngPriUsu->text(), QString("Usuario: INICIO"));
    QCOMPARE(menu->MnuIngPriCon->text(), QString("Contraseña: CLAVE9"));
  }

  void registrarComponentes() {
    // The queued Yes answers the question about the OCX registration wizard.
    respuestas::Si();
    FrmOtrMnuLog::Instancia()->MnuIngReg->trigger();
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados()[0].texto.endsWith("¿Desea iniciar el asistente registro de componentes OCX?"));
  }

  void cerrarMenuYVolverACargar() {
    FrmOtrMnuLog* primero = FrmOtrMnuLog::Instancia();
    // After CerrarMenu, Cargada is false at once, before the deferred deletion has run.
    primero->CerrarMenu();
    QVERIFY(!FrmOtrMnuLog::Cargada());
    // Once the deferred deletions are sent, Instancia is expected to load the menu again, and
    // Cargada turns true.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FrmOtrMnuLog::Instancia() != nullptr);
    QVERIFY(FrmOtrMnuLog::Cargada());
  }
};

REGISTRAR_PRUEBA(PruebaRegional);
#include "tst_regional.moc"
