// The eight message routines: keys, titles, icons and answers.

#include <functional>

#include "apoyo/Pruebas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Cuadros.h"

using plataforma::IconoCuadro;
namespace respuestas = plataforma::respuestas;

// Registers the enum with the meta-type system, which QTest::addColumn<IconoCuadro> and QFETCH
// need in order to store and read the icon column of both data tables.
Q_DECLARE_METATYPE(IconoCuadro)

class PruebaMensajes : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  // Qt Test calls init and cleanup around every data row, so each row of avisos and preguntas
  // starts a fresh environment.
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  // Each row gives the routine's key in the table inside avisos, the text passed to it, and the
  // title, text and icon the single box must show. Rows with an SC routine expect the title
  // "TALVO-ES", and the others expect "TALVO".
  void avisos_data() {
    QTest::addColumn<QString>("rutina");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<IconoCuadro>("icono");

    // Used by both the Inf and the InfSC rows for "ACGuardar", so the twin routines must translate
    // the same key into the same sentence and differ only in title.
    const QString guardado = QStringLiteral("Los registros se guardaron correctamente.");
    QTest::newRow("informacion clave") << "Inf"
                                       << "ACGuardar"
                                       << "TALVO" << guardado << IconoCuadro::Informacion;
    QTest::newRow("informacion SC clave") << "InfSC"
                                          << "ACGuardar"
                                          << "TALVO-ES" << guardado << IconoCuadro::Informacion;
    QTest::newRow("informacion modificar") << "Inf"
                                           << "ACModificar"
                                           << "TALVO"
                                           << "Los registros se modificaron correctamente." << IconoCuadro::Informacion;
    QTest::newRow("informacion texto libre") << "Inf"
                                             << "Hola"
                                             << "TALVO"
                                             << "Hola" << IconoCuadro::Informacion;
    // "ACError" becomes the system-error sentence through Err ("error clave"), yet through Inf it
    // is shown exactly as typed.
    QTest::newRow("clave de otra rutina") << "Inf"
                                          << "ACError"
                                          << "TALVO"
                                          << "ACError" << IconoCuadro::Informacion;
    QTest::newRow("advertencia lista") << "Adv"
                                       << "ACLista"
                                       << "TALVO"
                                       << "Seleccionar el registro de la lista." << IconoCuadro::Advertencia;
    // The lower-case spelling is not recognised and passes through unchanged, so the key match is
    // case-sensitive.
    QTest::newRow("advertencia lista minuscula") << "Adv"
                                                 << "acLista"
                                                 << "TALVO"
                                                 << "acLista" << IconoCuadro::Advertencia;
    QTest::newRow("advertencia lista mod")
        << "AdvSC"
        << "ACListaMod"
        << "TALVO-ES"
        << "Seleccionar el registro que desea modificar." << IconoCuadro::Advertencia;
    QTest::newRow("advertencia sin movimientos") << "Adv"
                                                 << "NoReg"
                                                 << "TALVO"
                                                 << "No hay movimientos registrados." << IconoCuadro::Advertencia;
    QTest::newRow("error clave") << "Err"
                                 << "ACError"
                                 << "TALVO"
                                 << "Error de sistema, por favor cancele la ventana y vuelva a intentarlo."
                                 << IconoCuadro::Critico;
    QTest::newRow("error SC texto") << "ErrSC"
                                    << "Falla"
                                    << "TALVO-ES"
                                    << "Falla" << IconoCuadro::Critico;
    // Empty input still shows exactly one box, with empty text and the warning icon.
    QTest::newRow("texto vacio") << "Adv"
                                 << ""
                                 << "TALVO"
                                 << "" << IconoCuadro::Advertencia;
  }

  void avisos() {
    QFETCH(QString, rutina);
    QFETCH(QString, entrada);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    QFETCH(IconoCuadro, icono);

    // Maps the row's routine column to a function. value() on a name missing from this table gives
    // an empty std::function, and calling that throws std::bad_function_call, so every row must
    // use one of these six names.
    const QHash<QString, std::function<void(const QString&)>> rutinas = {
        {"Inf", MostrarInformacion},     {"InfSC", MostrarInformacionSC}, {"Adv", MostrarAdvertencia},
        {"AdvSC", MostrarAdvertenciaSC}, {"Err", MostrarError},           {"ErrSC", MostrarErrorSC},
    };
    // Sets an answer before the call because the routine shows a box. The row then reads back the
    // one box that was recorded.
    respuestas::Aceptar();
    rutinas.value(rutina)(entrada);

    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    QCOMPARE(mostrados[0].titulo, titulo);
    QCOMPARE(mostrados[0].texto, texto);
    QCOMPARE(mostrados[0].icono, icono);
    // A notice must not be recorded as a question; preguntas checks the opposite flag.
    QVERIFY(!mostrados[0].pregunta);
  }

  // "gemela" picks PreguntarUsuarioSC over PreguntarUsuario, and "tipo" picks the icon. "Inf",
  // "Exc", "Que" and "Cri" give the four icons, and an empty or lower-case type falls back to the
  // question icon. "respuesta" is both the scripted answer and the expected return.
  void preguntas_data() {
    QTest::addColumn<bool>("gemela");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("respuesta");
    QTest::addColumn<IconoCuadro>("icono");

    QTest::newRow("Inf si") << false << "Inf" << true << IconoCuadro::Informacion;
    QTest::newRow("Exc no") << false << "Exc" << false << IconoCuadro::Advertencia;
    QTest::newRow("Que si") << false << "Que" << true << IconoCuadro::Pregunta;
    QTest::newRow("Cri si") << false << "Cri" << true << IconoCuadro::Critico;
    QTest::newRow("vacio") << false << "" << true << IconoCuadro::Pregunta;
    QTest::newRow("que minuscula") << false << "que" << false << IconoCuadro::Pregunta;
    QTest::newRow("SC Cri no") << true << "Cri" << false << IconoCuadro::Critico;
  }

  void preguntas() {
    QFETCH(bool, gemela);
    QFETCH(QString, tipo);
    QFETCH(bool, respuesta);
    QFETCH(IconoCuadro, icono);

    // Scripts Si or No to match the row, so a wrong return value shows up as a failure in the
    // QCOMPARE below.
    respuesta ? respuestas::Si() : respuestas::No();
    const QString texto = QStringLiteral("¿Desea continuar?");
    const bool obtenida = gemela ? PreguntarUsuarioSC(texto, tipo) : PreguntarUsuario(texto, tipo);

    QCOMPARE(obtenida, respuesta);
    const auto mostrados = respuestas::Mostrados();
    QCOMPARE(mostrados.size(), 1);
    // The title depends only on which routine was called, not on the type.
    QCOMPARE(mostrados[0].titulo, gemela ? QStringLiteral("TALVO-ES") : QStringLiteral("TALVO"));
    QCOMPARE(mostrados[0].texto, texto);
    QCOMPARE(mostrados[0].icono, icono);
    QVERIFY(mostrados[0].pregunta);
  }

  // A question never answers with a key's text: keys belong to the notices.
  void preguntaNoTraduceClaves() {
    respuestas::Si();
    // "ACGuardar" is a key that Inf translates (see avisos), but a question shows it as typed.
    QVERIFY(PreguntarUsuario(QStringLiteral("ACGuardar"), QStringLiteral("Que")));
    QCOMPARE(respuestas::Mostrados().at(0).texto, QStringLiteral("ACGuardar"));
  }
};

REGISTRAR_PRUEBA(PruebaMensajes);
#include "tst_mensajes.moc"
