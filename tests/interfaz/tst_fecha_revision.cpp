// The next-review-date dialog: dates refused, the confirmation with the time
// left, the date handed to the distribution viewer, and the ways out.

#include <QDateEdit>
#include <QPushButton>

#include "apoyo/ApoyoMenus.h"
#include "apoyo/Pruebas.h"
#include "datos/Conexion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrDisFch.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Cuadros.h"
#include "plataforma/MenuEmergente.h"

namespace respuestas = plataforma::respuestas;
using plataforma::IconoCuadro;

namespace {

// Stands in for the distribution viewer: stores the date on its
// distribution as the viewer does.
class Visor : public ReceptorFechaRevision {
 public:
  QStringList fechas;
  bool fallar = false;
  void ModificarFechaRevision(const QString& fecha) override {
    fechas << fecha;
    if (fallar)
      throw ErrorBaseDatos(
          QSqlError(QStringLiteral("database or disk is full"), QStringLiteral("database or disk is full"),
                    QSqlError::StatementError, QStringLiteral("13")),
          QString());
    if (!AbrirBaseLocal()) return;
    ActualizarFilas(QStringLiteral("TblDistribuciones"), {{"DisRev", fecha}}, QStringLiteral("DisId = ?"), {3});
    CerrarConexion();
  }
};

QString RevisionGuardada() {
  if (!AbrirBaseLocal()) return QStringLiteral("<sin base>");
  const QString r = ValorSql(QStringLiteral("SELECT DisRev FROM TblDistribuciones WHERE DisId = 3")).toString();
  CerrarConexion();
  return r;
}

QString Texto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

class PruebaFechaRevision : public QObject {
  Q_OBJECT
  apoyo::EntornoPrueba entorno_;

 private slots:
  void init() {
    entorno_.Iniciar();
    QVERIFY(AbrirBaseLocal());
    InsertarFila(QStringLiteral("TblDistribuciones"),
                 {{"DisId", 3}, {"DisRev", QStringLiteral("01/02/2024")}, {"DisFch", QStringLiteral("2024-01-02")}});
    CerrarConexion();
  }
  void cleanup() { entorno_.Terminar(); }

  // Opens on today; today and earlier dates are refused with the warning,
  // the picker keeps the focus and nothing is stored.
  void rechazaHoyYAntes_data() {
    QTest::addColumn<int>("dias");
    QTest::newRow("hoy, como abre") << 0;
    QTest::newRow("ayer") << -1;
    QTest::newRow("el año pasado") << -400;
  }
  void rechazaHoyYAntes() {
    QFETCH(int, dias);
    Visor visor;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    QCOMPARE(dialogo.windowTitle(), QStringLiteral("Próxima Revisión"));
    QCOMPARE(dialogo.DtpRev->date(), QDate::currentDate());
    dialogo.DtpRev->setDate(QDate::currentDate().addDays(dias));
    respuestas::Aceptar();
    QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QStringLiteral("La fecha de revisión no puede ser menor o igual a la fecha de hoy."));
    QCOMPARE(respuestas::Mostrados()[0].icono, IconoCuadro::Advertencia);
    QVERIFY(dialogo.isVisible());
    QTRY_VERIFY(dialogo.DtpRev->hasFocus());
    QVERIFY(visor.fechas.isEmpty());
    QCOMPARE(RevisionGuardada(), QStringLiteral("01/02/2024"));
  }

  // Tomorrow: the question shows zero years, zero months and one day; Yes
  // stores the date and closes the dialog.
  void aceptaManiana() {
    Visor visor;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    const QDate maniana = QDate::currentDate().addDays(1);
    dialogo.DtpRev->setDate(maniana);
    // Enter in the picker moves on to "&Aceptar".
    dialogo.DtpRev->setFocus();
    QTest::keyClick(dialogo.DtpRev, Qt::Key_Return);
    QTRY_VERIFY(dialogo.CmdAceptar->hasFocus());
    QTRY_COMPARE(ColorFondo(dialogo.CmdAceptar), colores::Amarillo);
    QVERIFY(dialogo.isVisible());
    respuestas::Si();
    QTest::keyClick(dialogo.CmdAceptar, Qt::Key_Space);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QStringLiteral("¿Esta seguro que desea realizar la próxima revisión en: (0a. 0m. 1d.)?"));
    QVERIFY(respuestas::Mostrados()[0].pregunta);
    QCOMPARE(visor.fechas, QStringList{Texto(maniana)});
    QCOMPARE(RevisionGuardada(), Texto(maniana));
    QVERIFY(!dialogo.isVisible());
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
  }

  // No keeps the dialog open on the picker and stores nothing.
  void respondeNo() {
    Visor visor;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    const QDate fecha = QDate::currentDate().addYears(1).addDays(40);
    dialogo.DtpRev->setDate(fecha);
    respuestas::No();
    QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 1);
    // The time left as the shared routine words it.
    QCOMPARE(respuestas::Mostrados()[0].texto,
             QStringLiteral("¿Esta seguro que desea realizar la próxima revisión en: (") +
                 CalcularAniosMesesDias(QDate::currentDate(), fecha) + QStringLiteral(")?"));
    QVERIFY(dialogo.isVisible());
    QTRY_VERIFY(dialogo.DtpRev->hasFocus());
    QVERIFY(visor.fechas.isEmpty());
    QCOMPARE(RevisionGuardada(), QStringLiteral("01/02/2024"));
  }

  // "&Cancelar" and Escape in the picker leave the stored date unchanged.
  void salirSinGuardar_data() {
    QTest::addColumn<bool>("conEscape");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Escape") << true;
  }
  void salirSinGuardar() {
    QFETCH(bool, conEscape);
    Visor visor;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    dialogo.DtpRev->setDate(QDate::currentDate().addDays(30));
    if (conEscape) {
      dialogo.DtpRev->setFocus();
      QTest::keyClick(dialogo.DtpRev, Qt::Key_Escape);
    } else {
      // Onto the button from elsewhere, so that it sees the pointer move.
      QTest::mouseMove(&dialogo, QPoint(2, 2));
      QTest::mouseMove(dialogo.CmdCancelar);
      QTRY_COMPARE(dialogo.CmdCancelar->toolTip(), QStringLiteral("Cancelar ventana."));
      QTest::mouseClick(dialogo.CmdCancelar, Qt::LeftButton);
    }
    QVERIFY(!dialogo.isVisible());
    QCOMPARE(dialogo.result(), int(QDialog::Rejected));
    QVERIFY(visor.fechas.isEmpty());
    QCOMPARE(RevisionGuardada(), QStringLiteral("01/02/2024"));
  }

  // A store that fails is reported and the dialog stays open to try again.
  void falloAlGuardar() {
    Visor visor;
    visor.fallar = true;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    dialogo.DtpRev->setDate(QDate::currentDate().addDays(7));
    respuestas::Si();
    respuestas::Aceptar();
    QTest::mouseClick(dialogo.CmdAceptar, Qt::LeftButton);
    QCOMPARE(respuestas::Mostrados().size(), 2);
    QCOMPARE(respuestas::Mostrados()[1].icono, IconoCuadro::Critico);
    QVERIFY(respuestas::Mostrados()[1].texto.contains(QStringLiteral("El disco está lleno")));
    QVERIFY(dialogo.isVisible());
    QCOMPARE(RevisionGuardada(), QStringLiteral("01/02/2024"));
  }

  // A right click on the background pops the status menu.
  void menuEstado() {
    Visor visor;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    apoyo::VerificarMenuEstado(&dialogo, QPoint(5, 5));
    QVERIFY(dialogo.isVisible());
  }

  // The hint of "&Aceptar" is the dialog's own text.
  void ayudaAceptar() {
    Visor visor;
    FrmOtrDisFch dialogo(visor);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // Onto the button from elsewhere, so that it sees the pointer move.
    QTest::mouseMove(&dialogo, QPoint(2, 2));
    QTest::mouseMove(dialogo.CmdAceptar);
    QTRY_COMPARE(dialogo.CmdAceptar->toolTip(), QStringLiteral("Cargar el botiquín seleccionado."));
    QCOMPARE(dialogo.CmdAceptar->cursor().shape(), Qt::WhatsThisCursor);
  }
};

REGISTRAR_PRUEBA(PruebaFechaRevision);
#include "tst_fecha_revision.moc"
