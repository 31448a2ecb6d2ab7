/*
 * Builds the login's right-click menu and runs the work behind its items. The window is a hidden
 * single instance held in a QPointer: Instancia creates it on demand, and CerrarMenu drops it and
 * schedules its deletion. Just before the menu appears, the first-login items are refreshed from
 * the database. The settings item runs the decimal, date-order and date-format checks in that
 * order and stops at the first failure. A failing date check records the computer's short date for
 * its message, and every failing check goes through OfrecerCorreccion, which asks twice before
 * applying the application's own regional settings.
 */
#include "shell/FrmOtrMnuLog.h"

#include <QMenu>

#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Mensajes.h"
#include "plataforma/ConfiguracionRegional.h"
#include "datos/CuentasUsuario.h"

using namespace plataforma;

namespace {

const QString CR = QStringLiteral("\r");
const QString kMascara = QStringLiteral("?????");
const QString kPublicacion = QStringLiteral("Martes 01 de Abril, 2025 (12:47)");

}  // namespace

// Being a QPointer, it turns null by itself once the widget is destroyed, so Instancia never hands
// out a deleted window.
QPointer<FrmOtrMnuLog> FrmOtrMnuLog::instancia_;

FrmOtrMnuLog* FrmOtrMnuLog::Instancia() {
  // The window is created without a parent, so it lives until CerrarMenu deletes it.
  if (!instancia_) instancia_ = new FrmOtrMnuLog;
  return instancia_;
}

bool FrmOtrMnuLog::Cargada() { return !instancia_.isNull(); }

FrmOtrMnuLog::FrmOtrMnuLog(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("FrmOtrMnuLog"));
  setWindowTitle(QStringLiteral("Menu"));

  MnuIng = new QMenu(QStringLiteral("Ingresos"), this);
  MnuIng->setObjectName(QStringLiteral("MnuIng"));

  MnuIngPri = MnuIng->addMenu(QStringLiteral("Ingresar por primera vez (TALVO, Recién instalado)"));
  MnuIngPri->setObjectName(QStringLiteral("MnuIngPri"));
  MnuIngPriUsu = MnuIngPri->addAction(QStringLiteral("Usuario: ") + kMascara);
  MnuIngPriUsu->setObjectName(QStringLiteral("MnuIngPriUsu"));
  MnuIngPriCon = MnuIngPri->addAction(QStringLiteral("Contraseña: ") + kMascara);
  MnuIngPriCon->setObjectName(QStringLiteral("MnuIngPriCon"));

  MnuIngImp = MnuIng->addMenu(QStringLiteral("Ingreso habitual (TALVO, Implementado)"));
  MnuIngImp->setObjectName(QStringLiteral("MnuIngImp"));
  MnuIngImpUsu = MnuIngImp->addAction(QStringLiteral("Usuario: ") + kMascara);
  MnuIngImpUsu->setObjectName(QStringLiteral("MnuIngImpUsu"));
  MnuIngImpCon = MnuIngImp->addAction(QStringLiteral("Contraseña: ") + kMascara);
  MnuIngImpCon->setObjectName(QStringLiteral("MnuIngImpCon"));

  MnuIng->addSeparator()->setObjectName(QStringLiteral("MnuIngLin1"));
  MnuIngFch = MnuIng->addAction(QStringLiteral("Verificar configuración (Fecha y Decimales)"));
  MnuIngFch->setObjectName(QStringLiteral("MnuIngFch"));
  MnuIng->addSeparator()->setObjectName(QStringLiteral("MnuIngLin2"));
  MnuIngReg = MnuIng->addAction(QStringLiteral("Registrar componentes OCX"));
  MnuIngReg->setObjectName(QStringLiteral("MnuIngReg"));
  MnuIng->addSeparator()->setObjectName(QStringLiteral("MnuIngLin3"));

  MnuIngAce = MnuIng->addMenu(QStringLiteral("Acerca del Sistema TALVO"));
  MnuIngAce->setObjectName(QStringLiteral("MnuIngAce"));
  MnuIngAceSis = MnuIngAce->addAction(QStringLiteral("Versión del Sistema: %1.%2.%3")
                                          .arg(TALVO_VERSION_MAYOR)
                                          .arg(TALVO_VERSION_MENOR)
                                          .arg(TALVO_VERSION_REVISION));
  MnuIngAceSis->setObjectName(QStringLiteral("MnuIngAceSis"));
  // Only the major version number is shown as the database version.
  MnuIngAceBas = MnuIngAce->addAction(QStringLiteral("Versión de la Base de Datos: %1").arg(TALVO_VERSION_MAYOR));
  MnuIngAceBas->setObjectName(QStringLiteral("MnuIngAceBas"));
  MnuIngAcePub = MnuIngAce->addAction(QStringLiteral("Fecha de Publicación: ") + kPublicacion);
  MnuIngAcePub->setObjectName(QStringLiteral("MnuIngAcePub"));

  connect(MnuIng, &QMenu::aboutToShow, this, &FrmOtrMnuLog::ActualizarPrimerIngreso);
  connect(MnuIngFch, &QAction::triggered, this, &FrmOtrMnuLog::VerificarDesdeMenu);
  connect(MnuIngReg, &QAction::triggered, this, &FrmOtrMnuLog::RegistrarComponentes);
}

void FrmOtrMnuLog::CerrarMenu() {
  // The pointer is cleared at once rather than waiting for deleteLater, so an Instancia call made
  // in the meantime builds a fresh window. The comparison keeps a newer instance from being
  // dropped by an old one that is closing.
  if (instancia_ == this) instancia_.clear();
  hide();
  deleteLater();
}

void FrmOtrMnuLog::ActualizarPrimerIngreso() {
  // Masked unless it is certain that no real user exists yet.
  bool mostrar = false;
  // A database failure counts as "a user may exist", so the items stay masked instead of naming
  // the built-in account.
  try {
    UnidadTrabajo::Ejecutar([&] { mostrar = !ExisteUsuarioRegistrado(); });
  } catch (const ErrorBaseDatos&) {
    mostrar = false;
  }
  MnuIngPriUsu->setText(QStringLiteral("Usuario: ") + (mostrar ? UsuarioPrimerIngreso() : kMascara));
  // The password is told only when it is known in the clear: the built-in
  // one is kept as a hash.
  const QString contrasena = mostrar ? ContrasenaPrimerIngresoLegible() : QString();
  MnuIngPriCon->setText(QStringLiteral("Contraseña: ") + (contrasena.isEmpty() ? kMascara : contrasena));
}

// ---- The regional settings check ------------------------------------------------------

void FrmOtrMnuLog::VerificarConfiguracionComputadora(bool& ok, const QDateTime& ahora) {
  VerificarDecimales(ok);
  if (!ok) return;
  VerificarOrdenFecha(ok, ahora);
  if (!ok) return;
  VerificarFormatoFecha(ok, ahora);
}

void FrmOtrMnuLog::VerificarDecimales(bool& ok) {
  // 3.06 written with the computer's regional format must come out as exactly "3.06". A comma
  // decimal symbol gives "3,06" and fails the check.
  ok = NumeroRegional(3.06, FormatoRegionalActual()) == QLatin1String("3.06");
  if (ok) return;
  // Whatever the user answers, ok stays false, so the caller still stops this time even if the
  // settings are applied.
  OfrecerCorreccion(
      QStringLiteral("La configuración del punto decimal de su computadora no es compatible con el Sistema TALVO.") +
          CR +
          QStringLiteral("Debe cambiar el símbolo decimal a PUNTO (.) y el símbolo de separación de miles a COMA (,) "
                         "para ingresar al sistema.") +
          CR + CR + QStringLiteral("¿Desea corregir la configuración en ") + LugarFormatoRegional() + QLatin1Char('?'),
      QStringLiteral("Para realizar la configuración deberá presionar SI o ACEPTAR el todas las ventanas que se "
                     "mostrarán a continuación.") +
          CR + CR + QStringLiteral("¿Desea corregir la configuración ahora?"),
      QStringLiteral("La configuración se realizó correctamente."));
}

void FrmOtrMnuLog::VerificarOrdenFecha(bool& ok, const QDateTime& ahora) {
  // The text is read with the computer's own format. Under day/month/year it gives day 7, month 3;
  // a month-first format reads it as 3 July and fails the day test.
  const QDate leida = LeerFechaRegional(QStringLiteral("07/03/2010"), FormatoRegionalActual());
  ok = leida.isValid() && QString::number(leida.day()) == QLatin1String("7") &&
       QString::number(leida.month()) == QLatin1String("3") && QString::number(leida.year()) == QLatin1String("2010");
  if (ok) return;
  // Kept before the questions so that TextoFormatos can show the computer's format next to the
  // required one.
  formatoFechaEquipo_ = FechaCortaRegional(ahora.date(), FormatoRegionalActual());
  OfrecerCorreccion(
      QStringLiteral("La configuración regional de su computadora no es compatible con el Sistema TALVO.") + CR +
          QStringLiteral("El formato regional de fecha debe ser (día/mes/año) para ingresar al sistema.") + CR + CR +
          TextoFormatos(ahora) + CR + CR + QStringLiteral("¿Desea corregir la configuración regional en ") +
          LugarFormatoRegional() + QLatin1Char('?'),
      QStringLiteral("Para realizar la configuración regional deberá presionar SI o ACEPTAR el todas las ventanas que "
                     "se mostrarán a continuación.") +
          CR + CR + QStringLiteral("¿Desea corregir la configuración regional ahora?"),
      QStringLiteral("La configuración regional se realizó correctamente."));
}

void FrmOtrMnuLog::VerificarFormatoFecha(bool& ok, const QDateTime& ahora) {
  const FormatoRegional formato = FormatoRegionalActual();
  const QDate hoy = ahora.date();
  // Day and month of one digit each, so that a format without leading zeros
  // shows in the length.
  const QDate prueba = (hoy.day() <= 9 && hoy.month() <= 9) ? hoy : QDate(hoy.year(), 1, 1);
  // Accepts a slash as the third or sixth character, which is where a dd/MM/yyyy text has one.
  auto barraEn3o6 = [](const QString& t) {
    return (t.size() >= 3 && t.at(2) == QLatin1Char('/')) || (t.size() >= 6 && t.at(5) == QLatin1Char('/'));
  };
  // With today at day 15 of month 11 the test date becomes January 1 of the same year. A
  // "d/M/yyyy" format then gives "1/1/yyyy", 8 characters, and fails; "dd/MM/yyyy" gives
  // "01/01/yyyy", 10 characters, and passes.
  const QString corta = FechaCortaRegional(prueba, formato);
  // The long general date of the present moment must also have its slash in one of those two
  // places.
  ok = corta.size() == 10 && barraEn3o6(corta) && barraEn3o6(FechaGeneralRegional(ahora, formato));
  if (ok) return;
  // Here today's date is shown, not the test date, so the user sees the format applied to the real
  // day.
  formatoFechaEquipo_ = FechaCortaRegional(hoy, formato);
  OfrecerCorreccion(
      QStringLiteral("La configuración de fecha de su computadora no es compatible con el Sistema TALVO.") + CR +
          QStringLiteral("El formato de fecha debe tener 2 dígitos en el día, 2 dígitos en el mes y 4 dígitos en el "
                         "año (dd/mm/aaaa) para ingresar al sistema.") +
          CR + CR + TextoFormatos(ahora) + CR + CR + QStringLiteral("¿Desea corregir la configuración de fecha en ") +
          LugarFormatoRegional() + QLatin1Char('?'),
      QStringLiteral("Para realizar la configuración de fecha deberá presionar SI o ACEPTAR el todas las ventanas que "
                     "se mostrarán a continuación.") +
          CR + CR + QStringLiteral("¿Desea corregir la configuración regional ahora?"),
      QStringLiteral("La configuración de fecha se realizó correctamente."));
}

// Only meaningful after a failing date check has set formatoFechaEquipo_. The required line is
// today in dd/MM/yyyy, so 5 March becomes "05/03" followed by the year.
QString FrmOtrMnuLog::TextoFormatos(const QDateTime& ahora) const {
  return QStringLiteral("Formato de fecha Computadora: ") + formatoFechaEquipo_ + CR +
         QStringLiteral("Formato de fecha Requerida:       ") + ahora.date().toString(QStringLiteral("dd/MM/yyyy"));
}

void FrmOtrMnuLog::OfrecerCorreccion(const QString& primera, const QString& segunda, const QString& exito) {
  // A No to either question ends the offer without changing anything and without a further
  // message.
  if (!PreguntarUsuarioSC(primera, QStringLiteral("Que"))) return;
  if (!PreguntarUsuarioSC(segunda, QStringLiteral("Que"))) return;
  // The application's own settings take the place of the registry file: they
  // are stored now and in force from the next check on.
  AplicarFormatoRegional();
  MostrarInformacionSC(exito);
}

// ---- Menu items ------------------------------------------------------------------------

void FrmOtrMnuLog::VerificarDesdeMenu() {
  bool ok = false;
  // The check runs against the present moment. A failure has already explained itself through its
  // own dialogues, so only a pass needs a message here.
  VerificarConfiguracionComputadora(ok);
  if (ok) MostrarInformacionSC(QStringLiteral("La configuración (Fecha y Decimales) es correcta."));
}

// The answer is ignored: nothing follows either a Yes or a No.
void FrmOtrMnuLog::RegistrarComponentes() {
  // There is nothing to register on this platform: the question is asked as
  // the users know it, and a Yes finishes at once.
  PreguntarUsuarioSC(QStringLiteral("Para registrar los componentes OCX deberá seguir las instrucciones del "
                                    "asistente que se mostrará a continuación.") +
                         CR + CR + QStringLiteral("¿Desea iniciar el asistente registro de componentes OCX?"),
                     QStringLiteral("Que"));
}
