#include "interfaz/RegistroCentral.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QWidget>
#include <functional>

#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Claves.h"
#include "plataforma/Mensajes.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/VentanaSincronizacion.h"

namespace {

// This system's rows on the central server carry this country code.
const QString kPais = QStringLiteral("BOL");
// A facility row on the server with no token registered yet.
const QString kSinToken = QStringLiteral("NN");
// TokenSistema while the installation has not generated its token.
const QString kTokenNoGenerado = QStringLiteral("00");
const QDate kFechaSinRegistrar(2000, 1, 1);
const QString CR = QStringLiteral("\r");

const QString kSincronizacion = QStringLiteral("OtrSin");

bool ServidorCentralActivado() {
  if (OpcionesEstablecimiento[5] == 1) return true;
  MostrarInformacionSC(QStringLiteral("La conexión con el Servidor Central esta desactivada.") + CR +
                       QStringLiteral("Para activar ir a: Administración > Herramientas > Configuraciones."));
  return false;
}

// An installation token that can identify this installation: generated,
// and neither of the two placeholders.
bool TokenGenerado() {
  return !TokenSistema.isEmpty() && TokenSistema != kTokenNoGenerado && TokenSistema != kSinToken;
}

// The opening date of the installation's first working year from the local
// database; 01/01/2000 when there is none. Opens and closes the connection.
QDate FechaImplementacionLocal() {
  QDate fecha = kFechaSinRegistrar;
  const bool abierta = UnidadTrabajo::Ejecutar([&] {
    const QVariant valor =
        ValorSql(QStringLiteral("SELECT a.GesFch AS Fch FROM TblGestion AS a WHERE a.GesId = ?"), {1});
    const QDate leida = QDate::fromString(valor.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (leida.isValid()) fecha = leida;
  });
  return abierta ? fecha : QDate();
}

// "Error: " and the Spanish sentence; the driver's text goes to the log.
void AvisarError(const ErrorBaseDatos& e) { MostrarErrorSC(QStringLiteral("Error: ") + e.Descripcion()); }

// A write of `que` ("el Token de seguridad") that the server did not
// confirm, after the central routines said why: not saved, or, with
// `sinConfirmar` (its answer was lost and the program could not look
// again), perhaps saved. `luego` says what the user does next.
void AvisarNoGuardado(const QString& que, const QString& luego, bool sinConfirmar) {
  const QString texto = sinConfirmar
                            ? QStringLiteral("No se pudo confirmar que %1 se registró en el Servidor Central.").arg(que)
                            : QStringLiteral("No se registró %1 en el Servidor Central.").arg(que);
  MostrarAdvertenciaSC(texto + CR + luego);
}

// One statement on the central server with its values.
struct SentenciaCentral {
  QString sql;
  QVariantList valores;
};

// Writes one value into the installation's row by `escritura`, an update
// that changes the row only while it may take the value. When its answer is
// lost and the user has the connection opened again, `lectura` reads the
// value back first (its first column, which `llego` judges) and the update
// runs again only when the value did not arrive: a second blind update
// would find the row no longer waiting for it. False when a statement did
// not go through (the central routines have said why); otherwise `escrito`
// tells whether the row holds the value.
bool EscribirEnPunto(const SentenciaCentral& lectura, const std::function<bool(const QVariant&)>& llego,
                     const SentenciaCentral& escritura, bool& escrito) {
  bool releer = false;
  return RepetirTrasReconexion([&] {
    QSqlQuery rs;
    if (releer) {
      if (!AbrirConsultaLocalSegura(rs, lectura.sql, lectura.valores)) return false;
      if (rs.next() && llego(rs.value(0))) {
        escrito = true;
        return true;
      }
    }
    releer = true;
    if (!AbrirConsultaLocalSegura(rs, escritura.sql, escritura.valores)) return false;
    escrito = rs.numRowsAffected() > 0;
    return true;
  });
}

}  // namespace

bool ImplementacionSinRegistrar(const QVariant& imp) {
  if (imp.isNull() || !imp.isValid()) return false;
  switch (imp.metaType().id()) {
    case QMetaType::QDate:
      return imp.toDate() == kFechaSinRegistrar;
    case QMetaType::QDateTime:
      return imp.toDateTime().date() == kFechaSinRegistrar;
    default:
      break;
  }
  const QString texto = imp.toString().trimmed();
  const QDate fecha = texto.contains(QLatin1Char('/'))
                          ? QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"))
                          : QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  return fecha == kFechaSinRegistrar;
}

void VerificarConexionLocal(bool& abierta) {
  abierta = false;
  if (!ConexionActiva.isValid() || !ConexionActiva.isOpen() ||
      ConexionActiva.driverName() != QLatin1String("QSQLITE")) {
    return;
  }
  try {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.GesId AS Id FROM TblGestion AS a LIMIT 1"));
    q.next();
    abierta = true;
  } catch (const ErrorBaseDatos&) {
    abierta = false;
  }
}

bool GuardarPuntosTokenSC(int punId) {
  if (!TokenGenerado()) return false;
  bool escrito = false;
  // Only a row that still has no token takes ours: a token registered by
  // another installation is never overwritten. Tokens compare byte for byte,
  // whatever the column's collation.
  if (!EscribirEnPunto(
          {QStringLiteral("SELECT a.PunTok AS Tok FROM TblPuntos AS a WHERE a.PunId = ?"), {punId}},
          [](const QVariant& tok) { return plataforma::CompararSecretos(tok.toString(), TokenSistema); },
          {QStringLiteral("UPDATE TblPuntos SET PunTok = ? WHERE PunId = ? AND PunTok = CAST(? AS BINARY)"),
           {TokenSistema, punId, kSinToken}},
          escrito)) {
    AvisarNoGuardado(QStringLiteral("el Token de seguridad"),
                     QStringLiteral("Vuelva a verificar la conexión para completar su registro."),
                     EscrituraSinConfirmar());
    return false;
  }
  if (!escrito) {
    MostrarErrorSC(QStringLiteral("El Token de seguridad es incorrecto, no podrá conectarse al Servidor Central."));
    return false;
  }
  return true;
}

bool GuardarPuntosImplementacionSC(int punId) {
  if (!TokenGenerado()) return false;
  const QDate fecha = FechaImplementacionLocal();
  if (!fecha.isValid()) return false;
  const QString que = QStringLiteral("la fecha de implementación");
  const QString luego = QStringLiteral("Se registrará en la próxima verificación de la conexión.");
  if (!ConectarServidorCentral()) {
    AvisarNoGuardado(que, luego, false);
    return false;
  }
  bool escrita = false;
  if (!EscribirEnPunto(
          {QStringLiteral("SELECT a.PunImp AS Imp FROM TblPuntos AS a "
                          "WHERE a.PunId = ? AND a.PunTok = CAST(? AS BINARY)"),
           {punId, TokenSistema}},
          [&fecha](const QVariant& imp) { return imp.toDate() == fecha; },
          {QStringLiteral("UPDATE TblPuntos SET PunImp = ? WHERE PunId = ? AND PunTok = CAST(? AS BINARY)"),
           {fecha, punId, TokenSistema}},
          escrita)) {
    AvisarNoGuardado(que, luego, EscrituraSinConfirmar());
    return false;
  }
  return escrita;
}

void VerificarConexionServidor() {
  QSqlQuery rs;
  if (!EjecutarConsultaCentral(rs,
                               QStringLiteral("SELECT a.PunId AS Id, a.PunTok AS Tok, a.PunImp AS Imp "
                                              "FROM TblPuntos AS a "
                                              "WHERE a.PunCod = ? AND a.PunPai = ? AND a.PunId > 0 "
                                              "ORDER BY 1 DESC"),
                               {CodigoEstablecimiento, kPais})) {
    return;
  }
  if (!rs.next()) {
    QSqlQuery administrativos;
    if (!EjecutarConsultaCentral(administrativos,
                                 QStringLiteral("SELECT a.AdmId AS Id FROM TblAdministrativos AS a "
                                                "WHERE a.AdmCod = ? ORDER BY 1 DESC"),
                                 {kPais})) {
      return;
    }
    if (administrativos.next()) {
      MostrarAdvertenciaSC(QStringLiteral("Este establecimiento de salud NO está registrado en el Servidor Central."));
    } else {
      MostrarErrorSC(QStringLiteral("El servidor al que intenta conectarse no pertenece a Bolivia."));
    }
    return;
  }
  const int id = rs.value(0).toInt();
  const QString token = rs.value(1).toString();
  const QVariant implementacion = rs.value(2);
  rs.finish();

  // Whether the row is this installation's own, now that the dialogue is over.
  bool propia = false;
  // The token is this installation's credential: compared in a time that
  // does not tell where it differs.
  if (TokenGenerado() && plataforma::CompararSecretos(token, TokenSistema)) {
    MostrarInformacionSC(QStringLiteral("Este establecimiento de salud está CONECTADO al Servidor Central."));
    propia = true;
  } else if (token == kSinToken) {
    if (!PreguntarUsuarioSC(QStringLiteral("El Token de seguridad no se encuentra registrado.") + CR +
                                QStringLiteral("¿Desea registrarlo ahora?"),
                            QStringLiteral("Que"))) {
      MostrarErrorSC(
          QStringLiteral("Mientras no registre el Token de seguridad no podrá conectarse al Servidor Central."));
    } else if (!TokenGenerado()) {
      MostrarErrorSC(
          QStringLiteral("El Token de seguridad no ha sido generado, salga del sistema y vuelva a ingresar "
                         "para generar el Token."));
    } else if (GuardarPuntosTokenSC(id)) {
      MostrarInformacionSC(QStringLiteral("El Token de seguridad ha sido registrado correctamente."));
      propia = true;
    }
  } else {
    MostrarErrorSC(QStringLiteral("El Token de seguridad es incorrecto, no podrá conectarse al Servidor Central."));
  }
  // The implementation date goes only to the installation's own row.
  if (propia && ImplementacionSinRegistrar(implementacion)) GuardarPuntosImplementacionSC(id);
}

void VerificarConexionServidorCentral() {
  if (!ServidorCentralActivado()) return;
  if (CodigoEstablecimiento.trimmed().isEmpty() || CodigoEstablecimiento == QLatin1String("0")) {
    MostrarAdvertenciaSC(
        QStringLiteral("Este establecimiento de salud NO tiene registrado el código PI.") + CR +
        QStringLiteral("Para registrar el código ir a: Administración > Registros > Administrativos."));
    return;
  }
  if (OpcionActual == QLatin1String("Mdi")) {
    try {
      if (ConectarServidorCentral()) {
        VerificarConexionServidor();
        CerrarConexion();
      }
    } catch (const ErrorBaseDatos& e) {
      CerrarConexion();
      AvisarError(e);
    }
    return;
  }
  // A child window popped the menu: its local connection is given back.
  bool abierta = false;
  VerificarConexionLocal(abierta);
  if (abierta) CerrarConexion();
  try {
    if (ConectarServidorCentral()) {
      VerificarConexionServidor();
      CerrarConexion();
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    AvisarError(e);
  }
  if (abierta) AbrirBaseLocal();
}

void SincronizarServidorCentral() {
  if (!ServidorCentralActivado()) return;
  bool abierta = false;
  VerificarConexionLocal(abierta);
  // The synchronisation window uses the shared connection for the server.
  CerrarConexion();

  bool correcta = false;
  AbrirVentanaModal(
      kSincronizacion,
      [](QWidget* ventana) {
        if (auto* sincronizacion = dynamic_cast<VentanaSincronizacion*>(ventana)) {
          sincronizacion->SincronizarTodo(true);
        } else {
          qCritical("SincronizarServidorCentral: the window of \"OtrSin\" is not a synchronisation window");
        }
      },
      [&correcta](QWidget* ventana) {
        if (auto* sincronizacion = dynamic_cast<VentanaSincronizacion*>(ventana)) {
          correcta = sincronizacion->SincronizacionCorrecta();
        }
      });

  // The stamp of the last synchronisation says that one took place.
  if (correcta) EnBaseLocal([] { RegistrarUltimaSincronizacion(); }, AvisarError);
  if (abierta) AbrirBaseLocal();
}
