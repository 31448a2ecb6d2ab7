// The revision date of a fixed-balance list as the data side keeps it: a
// stored day read by its own pattern whatever the form it was written in
// (never by the computer's settings), the new date stored alone, the
// announcement by where the date stands against today; and the status
// menu's alert, which counts the lists past their revision and opens the
// distribution viewer under the fixed lists' key.

#include <QLocale>

#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FechaRevision.h"
#include "distribucion/FrmDisRep.h"
#include "distribucion/VentanasDistribucion.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/MenuEmergente.h"

using distribucion::EstadoRevision;
namespace respuestasMenu = plataforma::respuestasMenu;

class PruebaFechaRevisionLista : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
  }
  void cleanup() {
    CerrarConexion();
    QLocale::setDefault(QLocale::c());
    entorno_.Terminar();
  }

  // Each stored form by its own pattern; the computer's date order plays
  // no part.
  void leerFechaGuardada_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("día guardado") << QVariant("2026-03-04") << QDate(2026, 3, 4);
    QTest::newRow("con hora") << QVariant("2026-03-04 00:00:00") << QDate(2026, 3, 4);
    QTest::newRow("dd/mm/yyyy") << QVariant("04/03/2026") << QDate(2026, 3, 4);
    QTest::newRow("día 13 no es mes") << QVariant("13/03/2026") << QDate(2026, 3, 13);
    QTest::newRow("mes 13 no existe") << QVariant("03/13/2026") << QDate();
    QTest::newRow("texto") << QVariant("MAÑANA") << QDate();
    QTest::newRow("vacío") << QVariant(QString()) << QDate();
    QTest::newRow("fecha") << QVariant(QDate(2027, 1, 31)) << QDate(2027, 1, 31);
  }
  void leerFechaGuardada() {
    QFETCH(QVariant, valor);
    QFETCH(QDate, esperada);
    // A machine whose short date is month first must not change the reading.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::optional<QDate> leida = distribucion::LeerFechaGuardada(valor);
    QCOMPARE(leida.value_or(QDate()), esperada);
  }

  // The stored date of a list, and the new one written alone.
  void guardarYLeer() {
    InsertarFila(
        "TblDistribuciones",
        {{"DisId", 3}, {"FinId", 1}, {"DisRev", "01/02/2024"}, {"DisFch", "2024-01-02"}, {"DisObs", "OBSERVADA"}});
    InsertarFila("TblDistribucion", {{"DisId", 3}, {"SelId", 1}, {"DisCan", 5}, {"DisCos", "1.00"}});
    QCOMPARE(distribucion::LeerFechaRevision(3).value_or(QDate()), QDate(2024, 2, 1));
    QVERIFY(!distribucion::LeerFechaRevision(4).has_value());
    QCOMPARE(distribucion::GuardarFechaRevision(3, QDate(2026, 12, 24)), 1);
    QCOMPARE(ValorSql("SELECT DisRev || '|' || DisFch || '|' || DisObs FROM TblDistribuciones").toString(),
             QString("2026-12-24|2024-01-02|OBSERVADA"));
    QCOMPARE(ValorSql("SELECT COUNT(*) FROM TblDistribucion").toInt(), 1);
    QCOMPARE(distribucion::LeerFechaRevision(3).value_or(QDate()), QDate(2026, 12, 24));
  }

  // Today, past and ahead, with their words.
  void anuncio() {
    const QDate hoy(2026, 5, 31);
    QCOMPARE(distribucion::CompararRevision(hoy, hoy), EstadoRevision::Hoy);
    QCOMPARE(distribucion::CompararRevision(hoy.addDays(-1), hoy), EstadoRevision::Vencida);
    QCOMPARE(distribucion::CompararRevision(hoy.addDays(1), hoy), EstadoRevision::Pendiente);
    const QString segunda = QStringLiteral(
        "si ya verificó la existencia de los saldos FIJOS, por favor asigne una fecha para la próxima revisión.");
    QCOMPARE(distribucion::MensajeRevision(EstadoRevision::Hoy, hoy, hoy),
             QStringLiteral("La fecha de revisión se cumple hoy.\r") + segunda);
    QCOMPARE(distribucion::MensajeRevision(EstadoRevision::Vencida, hoy.addDays(-3), hoy),
             QStringLiteral("La fecha de revisión se encuentra vencida.\r") + segunda);
    QCOMPARE(distribucion::MensajeRevision(EstadoRevision::Pendiente, QDate(2027, 7, 2), hoy),
             QStringLiteral("Se encuentra a (1a. 1m. 2d.) de la próxima revisión."));
  }

  // The alert counts the list past its revision (not the one due today)
  // and opens the viewer under "DisRepDsf" with the main menus disabled.
  void alertaAbreVisor() {
    const QDate hoy = QDate::currentDate();
    InsertarFila("TblDistribuciones", {{"DisId", 1},
                                       {"DisRev", FormatearFechaSql(hoy.addDays(-1))},
                                       {"DisFch", FormatearFechaSql(hoy.addDays(-40))}});
    InsertarFila("TblDistribuciones",
                 {{"DisId", 2}, {"DisRev", FormatearFechaSql(hoy)}, {"DisFch", FormatearFechaSql(hoy.addDays(-40))}});
    CerrarConexion();
    OlvidarVentanas();
    RegistrarVentanasDistribucion();
    int desactivaciones = 0;
    FijarDesactivarPrincipal([&desactivaciones] { ++desactivaciones; });
    respuestasMenu::Activar();
    respuestasMenu::Limpiar();
    OpcionesEstablecimiento = {};
    OpcionesEstablecimiento[2] = 1;
    OpcionActual = QStringLiteral("Mdi");
    respuestasMenu::Elegir(QStringLiteral("MnuDerAleDsf"));
    FrmOtrMnuVar::MostrarMenuEstado(QPoint(50, 60));
    const auto mostrados = respuestasMenu::Mostrados();
    QVERIFY(!mostrados.isEmpty());
    QVERIFY2(mostrados.last().contenido.join('\n').contains(QStringLiteral("Revisión Dis. Saldo Fijo (1)")),
             qPrintable(mostrados.last().contenido.join('\n')));
    auto* visor = qobject_cast<FrmDisRep*>(VentanaAbierta(QStringLiteral("DisRepDsf")));
    QVERIFY(visor);
    QCOMPARE(desactivaciones, 1);
    QCOMPARE(OpcionActual, QStringLiteral("DisRepDsf"));
    QCOMPARE(visor->windowTitle(), QStringLiteral("Distribución > Reportes > Distribución Interna (Saldo Fijo)"));
    QVERIFY(visor->VentanaBloqueada);
    delete visor;
    FrmOtrMnuVar::Ventana().CerrarMenu();
    respuestasMenu::Limpiar();
    respuestasMenu::Desactivar();
    FijarDesactivarPrincipal({});
    OlvidarVentanas();
    OpcionesEstablecimiento = {};
    QVERIFY(AbrirBaseLocal());
  }
};

REGISTRAR_PRUEBA(PruebaFechaRevisionLista);
#include "tst_fecha_revision_lista.moc"
