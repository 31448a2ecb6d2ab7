// What a window says when a statement fails, from real SQLite failures: its
// own message alone for a refused value, its message and the Spanish cause
// for a full disk; the driver's English text only in the program's log.

#include "apoyo/DiscoLleno.h"
#include "apoyo/Pruebas.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "plataforma/Cuadros.h"
#include "plataforma/TextosError.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kErrorSistema = QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
const QString kLleno = QStringLiteral(
    "El disco está lleno: no se pudo guardar la información. Libere espacio en el disco y vuelva a intentarlo.");

// The error a statement throws.
ErrorBaseDatos Falla(const QString& sql, const QVariantList& valores = {}) {
  try {
    EjecutarSql(sql, valores);
  } catch (const ErrorBaseDatos& e) {
    return e;
  }
  qFatal("the statement did not fail: %s", qPrintable(sql));
}

QString Registro() { return QString::fromUtf8(apoyo::LeerArchivo(plataforma::RutaRegistroTecnico())); }

}  // namespace

class PruebaAvisoErrorBase : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    EjecutarSql("CREATE TABLE TblPrueba (Id INTEGER PRIMARY KEY, Texto TEXT)");
    EjecutarSql("INSERT INTO TblPrueba VALUES (1, 'uno')");
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  // A key taken twice: the data's fault; the window's message alone.
  void valorRechazado() {
    const ErrorBaseDatos e = Falla("INSERT INTO TblPrueba VALUES (1, 'otra vez')");
    QCOMPARE(e.CodigoSqlite(), 19);
    QVERIFY(!e.FallaDelEntorno());
    QCOMPARE(e.Descripcion(), QStringLiteral("La base de datos rechazó un dato no válido."));
    QCOMPARE(TextoErrorVentana(e), kErrorSistema);
    QCOMPARE(TextoErrorVentana(e, QStringLiteral("No se pudo guardar.")), QStringLiteral("No se pudo guardar."));
    QVERIFY(Registro().contains(QStringLiteral("UNIQUE constraint failed")));
  }

  // A full disk: the window's message and the cause, shown once.
  void discoLleno() {
    CerrarConexion();
    apoyo::DiscoLleno lleno(RutaBaseLocal());
    QVERIFY(AbrirBaseLocal());
    const ErrorBaseDatos e = Falla("INSERT INTO TblPrueba VALUES (2, ?)", {QString(20000, QLatin1Char('x'))});
    QCOMPARE(e.CodigoSqlite(), 13);
    QVERIFY(e.FallaDelEntorno());
    QCOMPARE(TextoErrorVentana(e), kErrorSistema + QStringLiteral("\r\r") + kLleno);
    respuestas::Aceptar();
    MostrarErrorBase(e, QStringLiteral("No se pudo guardar el registro."));
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, QStringLiteral("No se pudo guardar el registro.\r\r") + kLleno);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(Registro().contains(QStringLiteral("database or disk is full")));
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblPrueba").toInt(), 1);
  }

  // An error the program raised itself keeps its Spanish text.
  void errorPropio() {
    CerrarConexion();
    const ErrorBaseDatos e = Falla("SELECT 1");
    QCOMPARE(e.Descripcion(), QStringLiteral("La conexión no está abierta."));
    QCOMPARE(TextoErrorVentana(e), kErrorSistema);
  }
};

REGISTRAR_PRUEBA(PruebaAvisoErrorBase);
#include "tst_aviso_error_base.moc"
