// The look-alike search narrows its rows through an index on the stored
// column before the folded comparison; this must never lose a row that the
// folded comparison alone finds: names stored in lower case, with accents,
// with Ñ written composed or as N plus a combining tilde, other marked
// Latin letters, beginning with a sign, or Null. Each case stores one name and searches one typed text.

#include <QtTest>

#include "ApoyoRegistros.h"
#include "apoyo/Pruebas.h"
#include "catalogos/RegistroPersonas.h"
#include "interfaz/GrillaAspecto.h"

class PruebaSimilaresRegistro : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() { entorno_.Iniciar(); }
  void cleanup() { entorno_.Terminar(); }

  void prefijo_data() {
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<bool>("encontrado");
    QTest::newRow("igual") << QVariant("JUAN") << "JU" << true;
    QTest::newRow("minúsculas") << QVariant("juan") << "JU" << true;
    QTest::newRow("acento al comienzo") << QVariant("Álvaro") << "ALV" << true;
    QTest::newRow("acento tecleado") << QVariant("ALVARO") << "ÁL" << true;
    QTest::newRow("Ñ compuesta") << QVariant("ÑUFLO") << "ÑU" << true;
    QTest::newRow("ñ minúscula") << QVariant("ñuflo") << "ÑU" << true;
    QTest::newRow("Ñ descompuesta") << QVariant(QString("N\u0303UFLO")) << "ÑU" << true;
    QTest::newRow("otra letra latina con marca") << QVariant(QString("\u0143ANDU")) << "NA" << true;
    QTest::newRow("ß plegada a SS") << QVariant(QString("\u00DFALTO")) << "SSA" << true;
    QTest::newRow("letra con marca fuera del latín básico") << QVariant(QString("\u1E54ALO")) << "PA" << true;
    QTest::newRow("Ñ no es N") << QVariant("NUFLO") << "ÑU" << false;
    QTest::newRow("N no es Ñ") << QVariant("ÑUFLO") << "NU" << false;
    QTest::newRow("otra letra") << QVariant("PEDRO") << "JU" << false;
    QTest::newRow("signo") << QVariant("%CASA") << "%C" << true;
    QTest::newRow("comodín literal") << QVariant("XCASA") << "%C" << false;
    QTest::newRow("nulo") << QVariant() << "J" << false;
    QTest::newRow("Z y el carácter siguiente") << QVariant("[ZETA") << "Z" << false;
  }
  void prefijo() {
    QFETCH(QVariant, guardado);
    QFETCH(QString, tecleado);
    QFETCH(bool, encontrado);
    QVERIFY(AbrirBaseLocal());
    InsertarFila("TblPrescriptores",
                 {{"PsrId", 5}, {"PsrNom", guardado}, {"PsrApe", "X"}, {"PsrApm", "Y"}, {"PsrIde", "1"}});
    Grilla grilla;
    PrepararGrillaUnaColumna(grilla, 9000);
    BuscarPersonasSimilares(grilla, {"TblPrescriptores", "Psr"}, CampoPersona::Nombres, tecleado, "", "", "");
    CerrarConexion();
    QCOMPARE(!apoyo::Similares(grilla).isEmpty(), encontrado);
  }
};

REGISTRAR_PRUEBA(PruebaSimilaresRegistro);
#include "tst_similares_registro.moc"
