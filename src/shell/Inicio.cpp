/*
 * Runs the start-up after login and the helpers it writes with. IniciarSistema opens the local
 * database and loads the shared globals: working year, restriction level, data and program
 * versions, and the tokens of user 0. When TokenSistema equals "00", it generates a token. It then
 * chooses a road from UsuarioActual and VersionDatos. Every road closes the local connection
 * before it returns or before it hands over to the windows. The normal road may then open the
 * central connection to offer the daily sending. OfrecerEnvioDiario relies on
 * BuscarInventarioServidor, and the first-login road relies on RegistrarGestion.
 */
#include "shell/Inicio.h"

#include <QSqlQuery>
#include <QVariant>
#include <QWidget>

#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "intercambio/Intercambio.h"
#include "datos/Nube.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "plataforma/Claves.h"
#include "plataforma/ConfiguracionRegional.h"
#include "plataforma/FinPrograma.h"

namespace {

const QString CR = QStringLiteral("\r");
const QString kAlfabetoToken = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
constexpr int kLargoPrimeraMitad = 12;
constexpr int kLargoToken = 27;

const QString kBienvenidaImplementacion =
    QStringLiteral("¡Bienvenido! Estas en el proceso de implementación del Sistema TALVO.");

// ---- The roads -------------------------------------------------------------------------

// Road of the first-login account with a database of another data version.
ResultadoInicio PrimerIngresoVersionAjena() {
  MostrarAdvertencia(QStringLiteral("¡AVISO IMPORTANTE!") + CR +
                     QStringLiteral("El Sistema TALVO se instaló con una base de datos no recomendada.") + CR +
                     QStringLiteral("Es probable que se presenten errores que eviten el correcto funcionamiento del "
                                    "sistema.") +
                     CR + CR + QStringLiteral("Por favor desinstale el sistema y vuelva a instalarlo."));
  CerrarConexion();
  return ResultadoInicio::Rechazo;
}

// Road of the first-login account with the current data version.
ResultadoInicio PrimerIngreso(const QString& versionPrograma, VentanasInicio& ventanas, EstadoInicio& estado,
                              const QDateTime& ahora) {
  // Level 0 is the set-up stage. It is the only one that creates the first working year and stamps
  // the program version and last use.
  if (NivelRestriccion == 0) {
    estado.UltimaGestion = ObtenerUltimoIdGestion();
    // With no working-year row yet, the user must confirm the current month twice before one is
    // created. The regional month name is lower-cased inside the question, so "Marzo" reads
    // "marzo". Either No closes the connection and leaves the login open, with nothing written.
    if (estado.UltimaGestion == 0) {
      const QDate hoy = ahora.date();
      const QString mes = plataforma::NombreMesRegional(hoy.month(), plataforma::FormatoRegionalActual()).toLower();
      const QString periodo = mes + QStringLiteral(" de la gestión ") + QString::number(hoy.year());
      if (!PreguntarUsuario(QStringLiteral("¿Desea iniciar el Sistema TALVO el mes de ") + periodo + QLatin1Char('?'),
                            QStringLiteral("Que")) ||
          !PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro de iniciar el Sistema TALVO el mes de ") + periodo +
                                QLatin1Char('?'),
                            QStringLiteral("Exc"))) {
        CerrarConexion();
        return ResultadoInicio::Rechazo;
      }
      RegistrarGestion(hoy);
    }
    GuardarVersionSistema(versionPrograma);
    RegistrarUltimoUso(ahora);
    // The connection is closed before the windows change, so the main window starts without it.
    CerrarConexion();
    ventanas.CerrarIngreso();
    ventanas.MostrarPrincipal();
    ventanas.PerfilActualizacion();
    MostrarInformacion(QStringLiteral("¡Bienvenido! Estas en el proceso de actualizaciones del Sistema TALVO."));
    ventanas.EnfocarPrincipal();
    return ResultadoInicio::Ingreso;
  }

  CerrarConexion();
  ventanas.CerrarIngreso();
  ventanas.MostrarPrincipal();
  if (NivelRestriccion == 1) {
    MostrarInformacion(kBienvenidaImplementacion);
  } else {
    // Once real users exist the built-in account works blocked; the stage
    // stays as recorded in the database.
    NivelRestriccion = 0;
    MostrarAdvertencia(QStringLiteral("Ingresaste al Sistema TALVO con un usuario inactivo.") + CR +
                       QStringLiteral("Si olvidaste tu usuario o contraseña intenta recordarlo, en ultimo caso "
                                      "regístrate nuevamente."));
  }
  // Runs after the level may have been reset to 0, so the profile is built from the level in
  // memory.
  AplicarPerfilMenu();
  ventanas.EnfocarPrincipal();
  return ResultadoInicio::Ingreso;
}

// Road of a real user with a database of another data version.
ResultadoInicio VersionAjena(VentanasInicio& ventanas) {
  if (!PreguntarUsuario(QStringLiteral("La versión de la Base de Datos que intenta abrir no corresponde a la versión "
                                       "del Sistema TALVO.") +
                            CR + QStringLiteral("¿Desea ingresar al sistema de todas formas?"),
                        QStringLiteral("Exc"))) {
    CerrarConexion();
    plataforma::TerminarPrograma();
  }
  CerrarConexion();
  ventanas.CerrarIngreso();
  ventanas.MostrarPrincipal();
  AplicarPerfilMenu();
  MostrarAdvertencia(QStringLiteral("¡AVISO IMPORTANTE!") + CR +
                     QStringLiteral("Estas iniciando el Sistema TALVO con una base de datos no recomendada.") + CR +
                     QStringLiteral("Es probable que se presenten errores que eviten el correcto funcionamiento del "
                                    "sistema."));
  ventanas.EnfocarPrincipal();
  return ResultadoInicio::Ingreso;
}

// The notices of the stage and of the month, on the open connection.
void MostrarAvisos(bool mesNuevo) {
  // Levels up to 4 count as implementation. 8 is a closed working year and 9 an opened one.
  const bool implementacion = NivelRestriccion <= 4;
  const bool cerrada = NivelRestriccion == 8;
  const bool abierta = NivelRestriccion == 9;
  QString nombre;
  // The user's name is read only when some notice below will use the greeting.
  if ((!implementacion && mesNuevo) || cerrada || abierta) nombre = ObtenerNombreDispensadorUsuario(false);
  const QString saludo = QStringLiteral("Estimado/a ") + nombre + QLatin1Char(':') + CR;

  // The implementation welcome replaces the new-month notice. A level of 8 or 9 can add its own
  // notice after the new-month one. For example, with GestionActual 2024 closed, the notice points
  // to opening 2025.
  if (implementacion) {
    MostrarInformacion(kBienvenidaImplementacion);
  } else if (mesNuevo) {
    MostrarInformacion(saludo + QStringLiteral("Estas por iniciar un nuevo mes en el Sistema TALVO."));
  }
  if (cerrada) {
    const QString siguiente = QString::number(GestionActual + 1);
    MostrarInformacion(
        saludo + QStringLiteral("Enhorabuena se a cerrado la gestión ") + QString::number(GestionActual) +
        QStringLiteral(", el Sistema TALVO esta listo para abrir la gestión ") + siguiente + QStringLiteral(".") + CR +
        CR + QStringLiteral("AVISO:") + CR + QStringLiteral("Para abrir una nueva gestión ir a:") + CR +
        QStringLiteral("Administración > Herramientas > Abrir Gestión ") + siguiente);
  } else if (abierta) {
    MostrarInformacion(saludo + QStringLiteral("Estas por iniciar la gestión ") + QString::number(GestionActual) +
                       QStringLiteral(" en el Sistema TALVO."));
  }
}

// The offer of the daily sending, on the central connection that the caller
// has just opened. True when the sending window took over.
bool OfrecerEnvioDiario(const QString& versionPrograma, const QDate& ultimoDia, EstadoInicio& estado) {
  bool identificado = false;
  estado.IdPunto = BuscarPuntoServidor(identificado);
  // When the point could not be identified, the offer is dropped without a message. Any report of
  // that failure comes from BuscarPuntoServidor.
  if (!identificado) return false;
  if (estado.IdPunto < 1) {
    MostrarAdvertenciaSC(QStringLiteral("Este establecimiento de salud no está registrado en el Servidor Central."));
    return false;
  }
  VerificarVersionServidor(versionPrograma);
  const bool ok = BuscarInventarioServidor(ultimoDia, estado);
  // No offer when the search failed or that day already has a closed header on the server.
  if (!ok || estado.IdInventario != 0) return false;

  const QString dia = plataforma::FechaLargaRegional(ultimoDia, plataforma::FormatoRegionalActual());
  bool enviar = PreguntarUsuarioSC(
      QStringLiteral("¿Desea enviar información del ") + dia + QStringLiteral(" al Servidor Central?"),
      QStringLiteral("Que"));
  // A No to the first question leads to a second one that confirms the cancel. A No there means
  // "do not cancel", so the sending goes ahead. Only a Yes to both questions drops it and points
  // to the menu path.
  if (!enviar) {
    enviar = !PreguntarUsuarioSC(
        QStringLiteral("¿Está seguro que desea CANCELAR el envío de información al Servidor Central?"),
        QStringLiteral("Exc"));
    if (!enviar) {
      MostrarAdvertenciaSC(QStringLiteral("Para enviar esta información más adelante ir a:") + CR + CR +
                           QStringLiteral("Administración > Herramientas > Envío de Información."));
      return false;
    }
  }
  // The sending window opens its own connections.
  CerrarConexion();
  AplicarPerfilMenu();
  // The sending path counts as taken even when no window opens or it lacks the automatic sending.
  // The caller then skips setting OpcionActual to "Mdi", so it stays "AdmHerEnv".
  OpcionActual = QStringLiteral("AdmHerEnv");
  if (QWidget* ventana = AbrirVentana(OpcionActual)) {
    if (auto* envio = dynamic_cast<ReceptorEnvioAutomatico*>(ventana)) {
      envio->EnvioAutomatico();
    } else {
      MostrarError(QStringLiteral("ACError"));
    }
  }
  return true;
}

// The normal start of a real user with the current data version.
ResultadoInicio InicioNormal(const QString& versionPrograma, VentanasInicio& ventanas, EstadoInicio& estado,
                             const QDateTime& ahora) {
  // These writes and reads use the local connection opened by IniciarSistema, which stays open
  // until the notices are done.
  GuardarVersionSistema(versionPrograma);
  CargarDatosEstablecimiento();
  RegistrarUltimoAcceso(ahora);

  const QDate hoy = ahora.date();
  const QDate ultimoUso = FechaUltimoUso.date();
  // Months are compared as year*12+month. A last use in month 12 of year Y gives 12Y+12, and a
  // today in month 1 of Y+1 gives 12Y+13, which is a new month. A missing last use also counts as
  // new.
  const bool mesNuevo =
      !ultimoUso.isValid() || hoy.year() * 12 + hoy.month() > ultimoUso.year() * 12 + ultimoUso.month();

  const bool servidorCentral = OpcionesEstablecimiento[5] == 1;
  QDate ultimoDia;
  if (servidorCentral) {
    // Read while the local connection is still open. A text that does not parse as dd/MM/yyyy
    // leaves the date invalid, and the offer below is skipped.
    ultimoDia = QDate::fromString(ObtenerUltimaFechaMovimiento(), QStringLiteral("dd/MM/yyyy"));
  }

  ventanas.CerrarIngreso();
  // The three search columns are reset to 1 before the main window is shown.
  ColumnaBusquedaPre = 1;
  ColumnaBusquedaDia = 1;
  ColumnaBusquedaSel = 1;
  ventanas.MostrarPrincipal();
  AplicarPerfilMenu();

  MostrarAvisos(mesNuevo);
  if (ValidarActualizacionesCatalogo(false)) {
    MostrarAdvertencia(QStringLiteral("¡El Sistema TALVO no tiene las actualizaciones necesarias para su correcto "
                                      "funcionamiento!") +
                       CR + CR + QStringLiteral("Vea actualizaciones en:") + CR +
                       QStringLiteral("Administración > Acerca del Sistema TALVO o presione (F11)."));
  }
  CerrarConexion();

  // The offer needs the central-server option, a level of at least 4, and a last movement day in
  // the current working year and before today. The central connection is tried last, so it opens
  // only when all of these hold.
  if (servidorCentral && NivelRestriccion >= 4 && ultimoDia.isValid() && ultimoDia.year() == GestionActual &&
      ultimoDia < hoy && ConectarServidorCentral()) {
    if (OfrecerEnvioDiario(versionPrograma, ultimoDia, estado)) return ResultadoInicio::Ingreso;
    // A declined or impossible offer leaves the central connection open, so it is closed here.
    CerrarConexion();
  }

  OpcionActual = QStringLiteral("Mdi");
  ventanas.EnfocarPrincipal();
  return ResultadoInicio::Ingreso;
}

}  // namespace

ResultadoInicio IniciarSistema(const QString& versionPrograma, VentanasInicio& ventanas, EstadoInicio& estado,
                               const QDateTime& ahora) {
  GestionesCerradas = false;
  if (!AbrirBaseLocal()) return ResultadoInicio::Rechazo;
  LeerGestionActual();
  LeerNivelRestriccion();
  LeerNombresFuentes();
  LeerVersionDatos();
  LeerVersionSistema();
  VerificarProgramaServicios();
  LeerTokensUsuarioCero();

  // The token is generated after LeerTokensUsuarioCero, on the local connection just opened.
  if (TokenSistema == QLatin1String("00")) GenerarToken();

  // A key of 0 or below is the built-in first-login account. VersionDatos other than 1 picks the
  // foreign-version road on both sides.
  if (UsuarioActual <= 0) {
    if (VersionDatos != 1) return PrimerIngresoVersionAjena();
    return PrimerIngreso(versionPrograma, ventanas, estado, ahora);
  }
  if (VersionDatos != 1) return VersionAjena(ventanas);
  return InicioNormal(versionPrograma, ventanas, estado, ahora);
}

void GenerarToken() {
  const QString token = plataforma::TextoAleatorio(kAlfabetoToken, kLargoToken);
  ActualizarFilas(QStringLiteral("TblUsuarios"),
                  {{QStringLiteral("UsuVe1"), token.left(kLargoPrimeraMitad)},
                   {QStringLiteral("UsuVe2"), token.mid(kLargoPrimeraMitad)}},
                  QStringLiteral("UsuId = 0"));
  // Set only after the row is written, so a throwing update leaves TokenSistema as it was.
  TokenSistema = token;
}

void RegistrarUltimoAcceso(const QDateTime& ahora) {
  ActualizarFilas(QStringLiteral("TblUsuarios"),
                  {{QStringLiteral("UsuAcc"), ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}},
                  QStringLiteral("UsuId = ?"), {UsuarioActual});
}

void RegistrarGestion(const QDate& hoy) {
  Transaccion transaccion;
  // The new key is read inside the transaction, as the highest existing GesId plus 1, or 1 on an
  // empty table.
  const long long id = ObtenerUltimoIdGestion() + 1;
  CamposSql campos{{QStringLiteral("GesId"), id},
                   {QStringLiteral("GesNro"), hoy.year()},
                   {QStringLiteral("GesDir"), QStringLiteral("0")},
                   {QStringLiteral("GesFch"), hoy.toString(QStringLiteral("yyyy-MM-dd"))}};
  // Seventeen counters, each stored as 0.
  for (const char* contador : {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen", "GesPre", "GesDia", "GesRes",
                               "GesRep", "GesRev", "GesEnt", "GesPos", "GesNeg", "GesDis", "GesPac", "GesAte"}) {
    campos.append({QString::fromLatin1(contador), 0});
  }
  campos.append({QStringLiteral("GesAct"), 1});
  InsertarFila(QStringLiteral("TblGestion"), campos);
  // Confirmar is reached only when the insert did not throw.
  transaccion.Confirmar();
}

bool BuscarInventarioServidor(const QDate& fecha, EstadoInicio& estado) {
  // Reset first, so a failing query or an empty result leaves 0.
  estado.IdInventario = 0;
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(rs,
                               QStringLiteral("SELECT a.InvId AS Id FROM TblInventarios AS a WHERE a.InvFch = ? "
                                              "AND a.PunId = ? AND a.InvAct = 1"),
                               {fecha.toString(QStringLiteral("yyyy-MM-dd")), estado.IdPunto})) {
    return false;
  }
  // Only the first matching row is read. The date is bound as yyyy-MM-dd.
  if (rs.next()) estado.IdInventario = rs.value(0).toLongLong();
  return true;
}
