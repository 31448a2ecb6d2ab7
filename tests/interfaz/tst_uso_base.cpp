// A window's unit of work on the live database: it runs with the database
// open and leaves it closed, however it ends; a failed statement is told in
// the window's own words, with the connection already closed; a database
// held by another program is told once (by the opening) and the work does
// not run. A save keeps the window busy while it writes and frees it before
// any box.

#include <QApplication>
#include <QSqlQuery>
#include <QWidget>
#include <stdexcept>

#include "apoyo/Pruebas.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

const QString kErrorSistema = QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");

// The shared connection is closed: nothing holds the live database.
bool BaseCerrada() { return !ConexionActiva.isOpen() && ServidorActual == QStringLiteral("Ninguna"); }

int Filas() {
  int n = -1;
  UnidadTrabajo::Ejecutar([&] { n = ValorSql("SELECT COUNT(*) FROM TblPrueba").toInt(); });
  return n;
}

void InsertarDuplicado() {
  EjecutarSql("INSERT INTO TblPrueba VALUES (2, 'dos')");
  EjecutarSql("INSERT INTO TblPrueba VALUES (1, 'otra vez')");
}

}  // namespace

class PruebaUsoBase : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(UnidadTrabajo::Ejecutar([] {
      EjecutarSql("CREATE TABLE TblPrueba (Id INTEGER PRIMARY KEY, Texto TEXT)");
      EjecutarSql("INSERT INTO TblPrueba VALUES (1, 'uno')");
    }));
    QVERIFY(BaseCerrada());
  }
  void cleanup() { entorno_.Terminar(); }

  void trabajoHecho() {
    bool abierta = false;
    const ResultadoBase r = EnBaseLocal([&] {
      abierta = ConexionActiva.isOpen();
      EjecutarSql("INSERT INTO TblPrueba VALUES (2, 'dos')");
    });
    QVERIFY(bool(r));
    QVERIFY(!r.Fallo() && !r.SinAbrir());
    QVERIFY(abierta);
    QVERIFY(BaseCerrada());
    QCOMPARE(Filas(), 2);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // The window's message, the general one when it gives none, or the
  // failure's own Spanish sentence; the box comes once, after the connection
  // was closed. What the work wrote before the failing statement stays: a
  // save that must be whole runs in a transaction of its own.
  void sentenciaFallida_data() {
    QTest::addColumn<int>("aviso");  // 0 general, 1 the window's, 2 the failure's own
    QTest::addColumn<QString>("texto");
    QTest::newRow("general") << 0 << kErrorSistema;
    QTest::newRow("propio") << 1 << QStringLiteral("No se pudo guardar el registro.");
    QTest::newRow("descripción") << 2 << QStringLiteral("La base de datos rechazó un dato no válido.");
  }
  void sentenciaFallida() {
    QFETCH(int, aviso);
    QFETCH(QString, texto);
    bool cerradaAlAvisar = false;
    respuestas::Aceptar();
    const ResultadoBase r = aviso == 0   ? EnBaseLocal(InsertarDuplicado)
                            : aviso == 1 ? EnBaseLocal(InsertarDuplicado, texto)
                                         : EnBaseLocal(InsertarDuplicado, [&](const ErrorBaseDatos& e) {
                                             cerradaAlAvisar = BaseCerrada();
                                             MostrarDescripcionBase(e);
                                           });
    QVERIFY(!r);
    QVERIFY(r.Fallo());
    QVERIFY(!r.SinAbrir());
    if (aviso == 2) QVERIFY(cerradaAlAvisar);
    QVERIFY(BaseCerrada());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, texto);
    QCOMPARE(respuestas::Mostrados()[0].icono, plataforma::IconoCuadro::Critico);
    QVERIFY(!respuestas::Mostrados()[0].texto.contains(QStringLiteral("UNIQUE")));
    QCOMPARE(Filas(), 2);
  }

  // Another program holds the live database: the opening says so, and
  // nothing else is shown; the work never ran, for the plain unit of work
  // and for a save alike.
  void baseTomada() {
    QSqlDatabase otro = QSqlDatabase::addDatabase("QSQLITE", "otro_programa");
    otro.setDatabaseName(RutaBaseLocal());
    QVERIFY(otro.open());
    {
      QSqlQuery q(otro);
      QVERIFY(q.exec("BEGIN EXCLUSIVE"));
      bool corrio = false;
      respuestas::Aceptar();
      const ResultadoBase r = EnBaseLocal([&] { corrio = true; });
      QVERIFY(!r);
      QVERIFY(r.SinAbrir());
      QVERIFY(!r.Fallo());
      QWidget ventana;
      respuestas::Aceptar();
      {
        GuardadoVentana guardado(&ventana);
        QVERIFY(guardado.Guardar([&] { corrio = true; }).SinAbrir());
        QVERIFY(ventana.isEnabled());
      }
      QVERIFY(ventana.isEnabled());
      QVERIFY(!corrio);
      QCOMPARE(respuestas::Mostrados().size(), 2);
      QVERIFY(q.exec("ROLLBACK"));
    }
    otro.close();
    otro = QSqlDatabase();
    QSqlDatabase::removeDatabase("otro_programa");
  }

  // Anything but a failed statement is not the routine's to tell: it goes
  // on to the caller, with the connection closed all the same.
  void otraFallaSigue() {
    QVERIFY_THROWS_EXCEPTION(std::logic_error, EnBaseLocal([] {
                               EjecutarSql("INSERT INTO TblPrueba VALUES (2, 'dos')");
                               throw std::logic_error("fuera de la base");
                             }));
    QVERIFY(BaseCerrada());
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // The window is busy (disabled, wait cursor) through the save and what
  // follows it, and free once the save is over.
  void guardadoOcupaLaVentana() {
    QWidget ventana;
    bool ocupadaAlGuardar = false;
    bool ocupadaAlRecargar = false;
    {
      GuardadoVentana guardado(&ventana);
      QVERIFY(bool(guardado.Guardar([&] {
        ocupadaAlGuardar = !ventana.isEnabled() && QApplication::overrideCursor() != nullptr;
        EjecutarSql("INSERT INTO TblPrueba VALUES (2, 'dos')");
      })));
      QVERIFY(BaseCerrada());
      guardado.Guardar([&] { ocupadaAlRecargar = !ventana.isEnabled(); });
    }
    QVERIFY(ocupadaAlGuardar);
    QVERIFY(ocupadaAlRecargar);
    QVERIFY(ventana.isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(Filas(), 2);
    QVERIFY(respuestas::Mostrados().isEmpty());
  }

  // A failed save frees the window at once, before its box: a failed
  // statement shows the window's message, a refused value its own text.
  void guardadoFallido_data() {
    QTest::addColumn<bool>("rechazo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("sentencia") << false << QStringLiteral("No se pudo guardar el documento.");
    QTest::newRow("valor rechazado") << true << QStringLiteral("La cantidad excede el saldo del lote.");
  }
  void guardadoFallido() {
    QFETCH(bool, rechazo);
    QFETCH(QString, texto);
    QWidget ventana;
    respuestas::Aceptar();
    GuardadoVentana guardado(&ventana);
    const ResultadoBase r = guardado.Guardar(
        [&] {
          if (rechazo) throw std::invalid_argument(texto.toStdString());
          InsertarDuplicado();
        },
        QStringLiteral("No se pudo guardar el documento."));
    QVERIFY(r.Fallo());
    QVERIFY(ventana.isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(BaseCerrada());
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto, texto);
  }
};

REGISTRAR_PRUEBA(PruebaUsoBase);
#include "tst_uso_base.moc"
