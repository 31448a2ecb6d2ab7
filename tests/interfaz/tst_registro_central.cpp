// "Verificar conexión (Servidor Central)" from the status menu against a
// private MariaDB server: the facility's row found by code and country, the
// token registered on a row that has none, the implementation date written
// only on the installation's own row, the refusals, a write cut or held
// under the check (read back after a reconnection, or said not saved), and
// the local connection of a child window given back.

#include <QDate>
#include <QPoint>

#include "apoyo/ApoyoVentanas.h"
#include "apoyo/Pruebas.h"
#include "apoyo/ServidorMariaDB.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/RegistroCentral.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
namespace respuestasMenu = plataforma::respuestasMenu;
using plataforma::IconoCuadro;

Q_DECLARE_METATYPE(IconoCuadro)

namespace {

const QString kToken = QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N");
const QString kCodigo = QStringLiteral("PI-2041");
const QDate kSinFecha(2000, 1, 1);
const QDate kPrimeraGestion(2025, 2, 3);

const QString kConectado = QStringLiteral("Este establecimiento de salud está CONECTADO al Servidor Central.");
const QString kPregunta =
    QStringLiteral("El Token de seguridad no se encuentra registrado.\r¿Desea registrarlo ahora?");
const QString kRegistrado = QStringLiteral("El Token de seguridad ha sido registrado correctamente.");
const QString kSinRegistrar =
    QStringLiteral("Mientras no registre el Token de seguridad no podrá conectarse al Servidor Central.");
const QString kNoGenerado = QStringLiteral(
    "El Token de seguridad no ha sido generado, salga del sistema y vuelva a ingresar para generar el Token.");
const QString kIncorrecto =
    QStringLiteral("El Token de seguridad es incorrecto, no podrá conectarse al Servidor Central.");
// The connection question of the row writes, and the warning of its No.
const QString kPreguntaConexion = QStringLiteral("Hubo un problema con la conexión al Servidor Local.");
const QString kSinConexion = QStringLiteral(
    "No hay conexión con el Servidor Central; el sistema sigue trabajando con su información local.\r\r"
    "Póngase en contacto con el personal de informática para restablecer la conexión.");

QString Tabla(const char* nombre) {
  return apoyo::ServidorMariaDB::BaseDatos() + QLatin1Char('.') + QLatin1String(nombre);
}

}  // namespace

using apoyo::Textos;

class PruebaRegistroCentral : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;
  apoyo::ServidorMariaDB servidor_;

  void Fila(int id, const QString& codigo, const QString& pais, const QString& token, const QDate& implementacion) {
    QVERIFY2(servidor_.EjecutarComoRoot(
                 QStringLiteral("INSERT INTO %1 (PunId, PunCod, PunPai, PunTok, PunImp) VALUES (?, ?, ?, ?, ?)")
                     .arg(Tabla("TblPuntos")),
                 {id, codigo, pais, token, implementacion}),
             qPrintable(servidor_.Error()));
  }
  QString Token(int id) {
    return servidor_
        .ValorComoRoot(QStringLiteral("SELECT PunTok FROM %1 WHERE PunId = ?").arg(Tabla("TblPuntos")), {id})
        .toString();
  }
  QDate Implementacion(int id) {
    return servidor_
        .ValorComoRoot(QStringLiteral("SELECT PunImp FROM %1 WHERE PunId = ?").arg(Tabla("TblPuntos")), {id})
        .toDate();
  }

  // The opening date of the first working year in the live database.
  void PrimeraGestion(const QDate& fecha) {
    QVERIFY(AbrirBaseLocal());
    EjecutarSql(QStringLiteral("DELETE FROM TblGestion WHERE GesId = 1"));
    if (fecha.isValid()) {
      InsertarFila(QStringLiteral("TblGestion"), {{QStringLiteral("GesId"), 1},
                                                  {QStringLiteral("GesNro"), fecha.year()},
                                                  {QStringLiteral("GesFch"), fecha.toString(Qt::ISODate)},
                                                  {QStringLiteral("GesAct"), 1}});
    }
    CerrarConexion();
  }

  // A person right-clicks the main window's background and chooses the check.
  void VerificarDesdeMenu() {
    respuestasMenu::Elegir(QStringLiteral("MnuDerHerSer"));
    FrmOtrMnuVar::MostrarMenuEstado(QPoint(40, 40));
  }

 private slots:
  void initTestCase() {
    if (!apoyo::ServidorMariaDB::Instalado()) {
      QSKIP("mariadbd no está instalado: se omiten las pruebas del registro en el servidor central");
    }
    QVERIFY2(servidor_.Iniciar(), qPrintable(servidor_.Error()));
    QVERIFY2(servidor_.EjecutarComoRoot(QStringLiteral("CREATE TABLE %1 (PunId INT PRIMARY KEY, PunCod VARCHAR(20), "
                                                       "PunPai VARCHAR(3), PunTok VARCHAR(60), PunImp DATE)")
                                            .arg(Tabla("TblPuntos"))),
             qPrintable(servidor_.Error()));
    QVERIFY2(servidor_.EjecutarComoRoot(QStringLiteral("CREATE TABLE %1 (AdmId INT PRIMARY KEY, AdmCod VARCHAR(20))")
                                            .arg(Tabla("TblAdministrativos"))),
             qPrintable(servidor_.Error()));
  }
  void cleanupTestCase() { servidor_.Detener(); }

  void init() {
    entorno_.Iniciar();
    servidor_.EscribirAjustes();
    QVERIFY(servidor_.SoltarTabla());
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    QVERIFY(servidor_.EjecutarComoRoot(QStringLiteral("DELETE FROM %1").arg(Tabla("TblPuntos"))));
    QVERIFY(servidor_.EjecutarComoRoot(QStringLiteral("DELETE FROM %1").arg(Tabla("TblAdministrativos"))));
    QVERIFY(servidor_.EjecutarComoRoot(
        QStringLiteral("INSERT INTO %1 (AdmId, AdmCod) VALUES (1, 'BOL')").arg(Tabla("TblAdministrativos"))));
    OpcionesEstablecimiento = {};
    OpcionesEstablecimiento[5] = 1;
    CodigoEstablecimiento = kCodigo;
    TokenSistema = kToken;
    OpcionActual = QStringLiteral("Mdi");
    PrimeraGestion(kPrimeraGestion);
  }
  void cleanup() {
    FrmOtrMnuVar::Ventana().CerrarMenu();
    const QStringList inesperados = respuestasMenu::Inesperados();
    respuestasMenu::Limpiar();
    OpcionesEstablecimiento = {};
    CodigoEstablecimiento.clear();
    TokenSistema.clear();
    ContextoMenu.clear();
    entorno_.Terminar();
    QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  }

  // The facility's own row (highest PunId for its code and country) holds
  // this installation's token: connected, and its implementation date is
  // recorded; no other row is touched.
  void conectadoRegistraLaFechaDeImplementacion() {
    Fila(3, kCodigo, QStringLiteral("BOL"), kToken, kSinFecha);
    Fila(2, kCodigo, QStringLiteral("BOL"), QStringLiteral("NN"), kSinFecha);
    Fila(9, QStringLiteral("PI-9999"), QStringLiteral("BOL"), QStringLiteral("NN"), kSinFecha);
    Fila(8, kCodigo, QStringLiteral("PER"), QStringLiteral("NN"), kSinFecha);
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), QStringList{kConectado});
    QCOMPARE(respuestas::Mostrados().at(0).titulo, QStringLiteral("TALVO-ES"));
    QCOMPARE(Implementacion(3), kPrimeraGestion);
    QCOMPARE(Implementacion(2), kSinFecha);
    QCOMPARE(Implementacion(9), kSinFecha);
    QCOMPARE(Implementacion(8), kSinFecha);
    QCOMPARE(ServidorActual, QStringLiteral("Ninguna"));

    // Recorded once: a later check leaves the date alone.
    PrimeraGestion(QDate(2024, 6, 1));
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Implementacion(3), kPrimeraGestion);
  }

  // The highest row still has no token: Yes registers ours there, and from
  // then on the facility is connected.
  void registraElTokenEnLaFilaMasAlta() {
    Fila(5, kCodigo, QStringLiteral("BOL"), QStringLiteral("NN"), kSinFecha);
    Fila(3, kCodigo, QStringLiteral("BOL"), kToken, kSinFecha);
    respuestas::Si();
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), (QStringList{kPregunta, kRegistrado}));
    QCOMPARE(respuestas::Mostrados().at(0).icono, IconoCuadro::Pregunta);
    QCOMPARE(Token(5), kToken);
    QCOMPARE(Implementacion(5), kPrimeraGestion);
    QCOMPARE(Implementacion(3), kSinFecha);

    respuestas::Limpiar();
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), QStringList{kConectado});
  }

  // Nothing is written on a row that is not (or not yet) this installation's.
  void noEscribeEnFilaAjena_data() {
    QTest::addColumn<QString>("tokenServidor");
    QTest::addColumn<QString>("tokenSistema");
    QTest::addColumn<QString>("respuesta");  // "S", "N" or "" (no question)
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<IconoCuadro>("icono");
    QTest::newRow("sin token, no lo registra")
        << "NN" << kToken << "N" << QStringList{kPregunta, kSinRegistrar} << IconoCuadro::Critico;
    QTest::newRow("sin token, el sistema no lo generó")
        << "NN"
        << "00"
        << "S" << QStringList{kPregunta, kNoGenerado} << IconoCuadro::Critico;
    QTest::newRow("token de otra instalación")
        << "Z9Y8X7W6V5U4T3S2R1Q0P9O8N7M" << kToken << "" << QStringList{kIncorrecto} << IconoCuadro::Critico;
    QTest::newRow("token en otra mayúscula")
        << kToken.toLower() << kToken << "" << QStringList{kIncorrecto} << IconoCuadro::Critico;
    QTest::newRow("ni el servidor ni el sistema tienen token")
        << "00"
        << "00"
        << "" << QStringList{kIncorrecto} << IconoCuadro::Critico;
  }
  void noEscribeEnFilaAjena() {
    QFETCH(QString, tokenServidor);
    QFETCH(QString, tokenSistema);
    QFETCH(QString, respuesta);
    QFETCH(QStringList, textos);
    QFETCH(IconoCuadro, icono);
    TokenSistema = tokenSistema;
    Fila(4, kCodigo, QStringLiteral("BOL"), tokenServidor, kSinFecha);
    if (respuesta == QLatin1String("S")) respuestas::Si();
    if (respuesta == QLatin1String("N")) respuestas::No();
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), textos);
    QCOMPARE(respuestas::Mostrados().last().icono, icono);
    QCOMPARE(Token(4), tokenServidor);
    QCOMPARE(Implementacion(4), kSinFecha);
  }

  // The writers themselves refuse a row that another installation holds,
  // comparing tokens exactly.
  void escritoresRespetanElTokenDeLaFila_data() {
    QTest::addColumn<QString>("tokenFila");
    QTest::newRow("otro token") << "OTRO-TOKEN";
    QTest::newRow("el mismo en minúsculas") << kToken.toLower();
  }
  void escritoresRespetanElTokenDeLaFila() {
    QFETCH(QString, tokenFila);
    Fila(6, kCodigo, QStringLiteral("BOL"), tokenFila, kSinFecha);
    QVERIFY(ConectarServidorCentral());
    respuestas::Aceptar();
    QVERIFY(!GuardarPuntosTokenSC(6));
    QCOMPARE(Textos(), QStringList{kIncorrecto});
    QVERIFY(!GuardarPuntosImplementacionSC(6));
    CerrarConexion();
    QCOMPARE(Token(6), tokenFila);
    QCOMPARE(Implementacion(6), kSinFecha);
  }

  // A write of the check is cut: just before it (the connection dropped),
  // just after it reached the server (its answer lost), or held on the
  // server past the program's wait. Yes to the connection question: the row
  // is read back and only what did not arrive is written, the token and
  // then the date. No: the user is told what was not saved, or, when the
  // write may have arrived, that it could not be confirmed; the next check
  // finds the row as the server left it and completes it.
  void escrituraCortada_data() {
    QTest::addColumn<QString>("tokenFila");
    QTest::addColumn<QString>("corte");  // "antes", "después" (written, then cut) or "retenida"
    QTest::addColumn<QStringList>("textos");
    const QString q = kPreguntaConexion;
    const QString luegoToken = QStringLiteral("\rVuelva a verificar la conexión para completar su registro.");
    QTest::newRow("token cortado antes, Sí") << "NN"
                                             << "antes" << QStringList{kPregunta, q, kRegistrado};
    QTest::newRow("token escrito y cortado, Sí") << "NN"
                                                 << "después" << QStringList{kPregunta, q, kRegistrado};
    QTest::newRow("token retenido, Sí") << "NN"
                                        << "retenida" << QStringList{kPregunta, q, kRegistrado};
    QTest::newRow("token cortado antes, No")
        << "NN"
        << "antes"
        << QStringList{kPregunta, q, kSinConexion,
                       "No se registró el Token de seguridad en el Servidor Central." + luegoToken};
    QTest::newRow("token retenido, No")
        << "NN"
        << "retenida"
        << QStringList{
               kPregunta, q, kSinConexion,
               "No se pudo confirmar que el Token de seguridad se registró en el Servidor Central." + luegoToken};
    QTest::newRow("fecha cortada antes, Sí") << kToken << "antes" << QStringList{kConectado, q};
    QTest::newRow("fecha cortada antes, No")
        << kToken << "antes"
        << QStringList{kConectado, q, kSinConexion,
                       "No se registró la fecha de implementación en el Servidor Central.\r"
                       "Se registrará en la próxima verificación de la conexión."};
  }
  void escrituraCortada() {
    QFETCH(QString, tokenFila);
    QFETCH(QString, corte);
    QFETCH(QStringList, textos);
    Fila(5, kCodigo, QStringLiteral("BOL"), tokenFila, kSinFecha);
    const bool reconectar = !textos.contains(kSinConexion);
    // Statement 1 reads the facility's rows; 2 is the first write; after
    // Yes, 3 reads the row back and 4 writes. A held write waits behind the
    // rows that another connection locks, past the program's one-second
    // wait; they are let go after the read-back, where a held write still
    // alive would take the row first.
    if (corte == QLatin1String("retenida"))
      plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/EsperaLectura"), 1);
    FijarGanchoSentenciasCentrales([this, corte](int numero) {
      if (corte == QLatin1String("retenida")) {
        if (numero == 2) QVERIFY2(servidor_.BloquearTabla(QStringLiteral("TblPuntos")), qPrintable(servidor_.Error()));
        if (numero == 4) QVERIFY2(servidor_.SoltarTabla(), qPrintable(servidor_.Error()));
        return;
      }
      if (numero != 2) return;
      if (corte == QLatin1String("después")) {
        QVERIFY(servidor_.EjecutarComoRoot(
            QStringLiteral("UPDATE %1 SET PunTok = ? WHERE PunId = 5").arg(Tabla("TblPuntos")), {kToken}));
      }
      QVERIFY2(servidor_.CortarConexionesUsuario(), qPrintable(servidor_.Error()));
    });
    for (const QString& texto : textos) {
      if (texto == kPregunta) {
        respuestas::Si();
      } else if (texto == kPreguntaConexion) {
        reconectar ? respuestas::Si() : respuestas::No();
      } else {
        respuestas::Aceptar();
      }
    }
    VerificarDesdeMenu();
    FijarGanchoSentenciasCentrales({});
    const QStringList mostrados = Textos();
    QCOMPARE(mostrados.size(), textos.size());
    for (int i = 0; i < textos.size(); ++i) {
      QVERIFY2(textos[i] == kPreguntaConexion ? mostrados[i].startsWith(textos[i]) : mostrados[i] == textos[i],
               qPrintable(mostrados[i]));
    }
    QVERIFY(servidor_.SoltarTabla());
    QVERIFY(servidor_.EsperarSentenciasUsuario());
    if (reconectar) {
      QCOMPARE(Token(5), kToken);
      QCOMPARE(Implementacion(5), kPrimeraGestion);
      return;
    }
    QCOMPARE(Implementacion(5), kSinFecha);
    // The next check: a token that did not arrive is asked for again.
    respuestas::Limpiar();
    const bool sinToken = Token(5) == QLatin1String("NN");
    if (sinToken) respuestas::Si();
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), (sinToken ? QStringList{kPregunta, kRegistrado} : QStringList{kConectado}));
    QCOMPARE(Token(5), kToken);
    QCOMPARE(Implementacion(5), kPrimeraGestion);
  }

  // Without a first working year the "not recorded" date is written, so a
  // later check records the real one.
  void sinPrimeraGestion() {
    PrimeraGestion(QDate());
    Fila(7, kCodigo, QStringLiteral("BOL"), kToken, kSinFecha);
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Implementacion(7), kSinFecha);
    PrimeraGestion(kPrimeraGestion);
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Implementacion(7), kPrimeraGestion);
    QCOMPARE(Textos(), (QStringList{kConectado, kConectado}));
  }

  void sinFilaDelEstablecimiento_data() {
    QTest::addColumn<bool>("servidorDelPais");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<IconoCuadro>("icono");
    QTest::newRow("servidor del país") << true
                                       << "Este establecimiento de salud NO está registrado en el Servidor Central."
                                       << IconoCuadro::Advertencia;
    QTest::newRow("servidor de otro país")
        << false << "El servidor al que intenta conectarse no pertenece a Bolivia." << IconoCuadro::Critico;
  }
  void sinFilaDelEstablecimiento() {
    QFETCH(bool, servidorDelPais);
    QFETCH(QString, texto);
    QFETCH(IconoCuadro, icono);
    if (!servidorDelPais) {
      QVERIFY(servidor_.EjecutarComoRoot(QStringLiteral("DELETE FROM %1").arg(Tabla("TblAdministrativos"))));
    }
    Fila(1, QStringLiteral("PI-1111"), QStringLiteral("BOL"), QStringLiteral("NN"), kSinFecha);
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), QStringList{texto});
    QCOMPARE(respuestas::Mostrados().at(0).icono, icono);
    QCOMPARE(Token(1), QStringLiteral("NN"));
  }

  // The code travels as a value: quotes in it find the row like any other.
  void codigoConComillas() {
    CodigoEstablecimiento = QStringLiteral("PI'7\" OR '1'='1");
    Fila(2, CodigoEstablecimiento, QStringLiteral("BOL"), QStringLiteral("NN"), kSinFecha);
    Fila(3, QStringLiteral("PI-3"), QStringLiteral("BOL"), QStringLiteral("NN"), kSinFecha);
    respuestas::Si();
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), (QStringList{kPregunta, kRegistrado}));
    QCOMPARE(Token(2), kToken);
    QCOMPARE(Token(3), QStringLiteral("NN"));
  }

  // The refusals say why and never reach the server (a wrong port would ask
  // to retry, which no answer is queued for).
  void rechazosSinConexion_data() {
    QTest::addColumn<int>("interruptor");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<IconoCuadro>("icono");
    QTest::newRow("servidor central desactivado")
        << 0 << kCodigo
        << "La conexión con el Servidor Central esta desactivada.\r"
           "Para activar ir a: Administración > Herramientas > Configuraciones."
        << IconoCuadro::Informacion;
    const QString sinCodigo = QStringLiteral(
        "Este establecimiento de salud NO tiene registrado el código PI.\r"
        "Para registrar el código ir a: Administración > Registros > Administrativos.");
    QTest::newRow("sin código PI") << 1 << "0" << sinCodigo << IconoCuadro::Advertencia;
    QTest::newRow("código vacío") << 1 << "" << sinCodigo << IconoCuadro::Advertencia;
  }
  void rechazosSinConexion() {
    QFETCH(int, interruptor);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QFETCH(IconoCuadro, icono);
    OpcionesEstablecimiento[5] = interruptor;
    CodigoEstablecimiento = codigo;
    plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Puerto"), apoyo::ServidorMariaDB::PuertoLibre());
    respuestas::Aceptar();
    VerificarDesdeMenu();
    QCOMPARE(Textos(), QStringList{texto});
    QCOMPARE(respuestas::Mostrados().at(0).titulo, QStringLiteral("TALVO-ES"));
    QCOMPARE(respuestas::Mostrados().at(0).icono, icono);
  }

  // Started from a child window whose local connection is open, the child
  // finds it open again, whether or not the server was reached.
  void ventanaHijaRecuperaLaBaseLocal_data() {
    QTest::addColumn<bool>("alcanzable");
    QTest::newRow("servidor alcanzado") << true;
    QTest::newRow("servidor inalcanzable") << false;
  }
  void ventanaHijaRecuperaLaBaseLocal() {
    QFETCH(bool, alcanzable);
    Fila(3, kCodigo, QStringLiteral("BOL"), kToken, kSinFecha);
    OpcionActual = QStringLiteral("AlmEnt");
    if (alcanzable) {
      respuestas::Aceptar();
    } else {
      plataforma::GuardarAjuste(QStringLiteral("ServidorCentral/Puerto"), apoyo::ServidorMariaDB::PuertoLibre());
      respuestas::No();
    }
    QVERIFY(AbrirBaseLocal());
    FrmOtrMnuVar::Ventana().MnuDerHerSer_Click();
    QCOMPARE(ServidorActual, QStringLiteral("Servidor Local"));
    QCOMPARE(ConexionActiva.driverName(), QStringLiteral("QSQLITE"));
    QCOMPARE(ValorSql(QStringLiteral("SELECT GesFch FROM TblGestion WHERE GesId = 1")).toString(),
             kPrimeraGestion.toString(Qt::ISODate));
    CerrarConexion();
    if (alcanzable) {
      QCOMPARE(Textos(), QStringList{kConectado});
      QCOMPARE(Implementacion(3), kPrimeraGestion);
    } else {
      QCOMPARE(respuestas::Mostrados().size(), 1);
      QVERIFY(respuestas::Mostrados().at(0).pregunta);
      QCOMPARE(Implementacion(3), kSinFecha);
    }
  }
};

REGISTRAR_PRUEBA(PruebaRegistroCentral);
#include "tst_registro_central.moc"
