// The version notice on its own, against a real central server: any
// difference between the published version of module 14 and the given one
// (newer, older, a trailing blank) shows the notice with both versions, the
// publication date and the download address; equal versions, no row of the
// module and a failing query show none. The program's name in the notice
// and the address are settings.

#include "ApoyoCentral.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/ServidorCentral.h"
#include "datos/Nube.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Cuadros.h"

namespace respuestas = plataforma::respuestas;

namespace {

QString Aviso(const QString& nombre, const QString& actual, const QString& disponible, const QString& direccion) {
  return "¡" + nombre +
         " está desactualizado!\rDebe actualizarse para obtener el mejor rendimiento.\r\r"
         "Versión actual: " +
         actual + "\r\rVersión disponible: " + disponible +
         "\rFecha de publicación: 20/05/2025\r\rPara descargar la versión actualizada, vaya a:\r" + direccion;
}

}  // namespace

class PruebaNube : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    if (!central::Preparar()) QSKIP("mariadbd no está disponible");
    QVERIFY(central::Sql("INSERT INTO TblModulos VALUES (13, 'Otro', '9.9.9', '2025-01-01')"));
  }
  void cleanup() {
    CerrarConexion();
    entorno_.Terminar();
  }

  void aviso_data() {
    QTest::addColumn<QString>("publicada");  // "" = no row of module 14
    QTest::addColumn<QString>("actual");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("publicada más nueva") << "1.4.5"
                                         << "1.4.4" << true;
    QTest::newRow("publicada más antigua") << "1.4.4"
                                           << "1.4.5" << true;
    QTest::newRow("blanco al final") << "1.4.4 "
                                     << "1.4.4" << true;
    QTest::newRow("iguales") << "1.4.4"
                             << "1.4.4" << false;
    QTest::newRow("sin fila del módulo 14") << ""
                                            << "1.4.4" << false;
  }
  void aviso() {
    QFETCH(QString, publicada);
    QFETCH(QString, actual);
    QFETCH(bool, avisa);
    if (!publicada.isEmpty()) {
      QVERIFY(central::Sql("INSERT INTO TblModulos VALUES (14, 'Farmacia', ?, '2025-05-20')", {publicada}));
    }
    if (avisa) respuestas::Aceptar();
    QVERIFY(ConectarServidorCentral());
    QCOMPARE(VerificarVersionServidor(actual), avisa);
    QCOMPARE(respuestas::Mostrados().size(), avisa ? 1 : 0);
    if (avisa) {
      QCOMPARE(respuestas::Mostrados().at(0).texto,
               Aviso("El Sistema TALVO", actual, publicada, "http://127.0.0.1/descargas"));
      QCOMPARE(respuestas::Mostrados().at(0).titulo, QString("TALVO-ES"));
      QCOMPARE(respuestas::Mostrados().at(0).icono, plataforma::IconoCuadro::Informacion);
    }
  }

  // The program's name and the download address come from the settings.
  void nombreYDireccionSonAjustes() {
    plataforma::GuardarAjuste("ServidorCentral/NombreModulo", "El Módulo de Farmacia");
    plataforma::GuardarAjuste("ServidorCentral/DireccionDescarga", "https://descargas.ejemplo.bo/talvo");
    QVERIFY(central::Sql("INSERT INTO TblModulos VALUES (14, 'Farmacia', '2.0.0', '2025-05-20')"));
    respuestas::Aceptar();
    QVERIFY(ConectarServidorCentral());
    QVERIFY(VerificarVersionServidor("1.0.0"));
    QCOMPARE(respuestas::Mostrados().at(0).texto,
             Aviso("El Módulo de Farmacia", "1.0.0", "2.0.0", "https://descargas.ejemplo.bo/talvo"));
  }

  // The query fails: its own message, no notice.
  void consultaFallida() {
    QVERIFY(central::Sql("RENAME TABLE TblModulos TO TblModulosAparte"));
    respuestas::Aceptar();
    QVERIFY(ConectarServidorCentral());
    const bool avisado = VerificarVersionServidor("1.0.0");
    QVERIFY(central::Sql("RENAME TABLE TblModulosAparte TO TblModulos"));
    QVERIFY(!avisado);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QVERIFY(respuestas::Mostrados().at(0).texto.startsWith("No se puede encontrar una tabla"));
  }
};

REGISTRAR_PRUEBA(PruebaNube);
#include "tst_nube.moc"
