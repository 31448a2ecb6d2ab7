#include "datos/CuentasUsuario.h"

#include <QSqlQuery>
#include <QVariant>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Claves.h"

namespace {

// The built-in first-login password and reports-mode credential, as salted
// hashes (plataforma::CifrarContrasena); their clear texts are not in the
// program.
const QString kHashContrasenaInicial =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$GOYi8tY9gFazedF3QNo7sw$Kh5bmoqo63966o6C44EnTkYakaODNWuqfgxxHhkzMuc");
const QString kHashModoReportes =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$HuFOwstLyMZCeyYFxslOIw$nHG8eS8ab+ztjCV+nGwMOl38IoROB1d6cq0bPhXBov0");

// A built-in credential: the setting when there is one, else the hash.
QString CredencialGuardada(const QString& ajuste, const QString& hashOmision) {
  return plataforma::LeerAjuste(ajuste, hashOmision).toString();
}

// Whether the typed text is the credential kept as `guardada`, a hash or a
// clear text; either comparison takes a time that does not tell where the
// texts differ.
bool CoincideCredencial(const QString& tecleada, const QString& guardada) {
  if (plataforma::EsContrasenaCifrada(guardada)) return plataforma::VerificarContrasena(tecleada, guardada);
  return plataforma::CompararSecretos(tecleada, guardada);
}

const QString kAjusteContrasenaInicial = QStringLiteral("Ingreso/ContrasenaInicial");
const QString kAjusteModoReportes = QStringLiteral("Ingreso/ModoReportes");

const QString kColumnas = QStringLiteral(
    "SELECT a.UsuId, a.UsuNom, a.UsuPsw, a.UsuBus, a.UsuDsr, a.UsuRel, a.UsuVto, a.UsuDis, a.UsuSdo, a.UsuCos, "
    "a.UsuVe1, a.UsuVe2, a.UsuVe3, a.UsuVe4, a.UsuVe5, a.UsuVe6 FROM TblUsuarios AS a ");

CuentaUsuario CuentaDeFila(const QSqlQuery& q) {
  CuentaUsuario c;
  c.id = q.value(0).toLongLong();
  c.nombre = q.value(1).toString();
  c.contrasenaGuardada = q.value(2).toString();
  c.busqueda = q.value(3).toInt();
  c.dispensador = q.value(4).toInt();
  c.relacion = q.value(5).toInt();
  c.vencimiento = q.value(6).toInt();
  c.disponible = q.value(7).toInt();
  c.saldo = q.value(8).toInt();
  c.costo = q.value(9).toInt();
  for (int i = 0; i < 6; ++i) c.favoritas[i] = q.value(10 + i).toString();
  return c;
}

std::optional<CuentaUsuario> PrimeraCuenta(const QString& condicion, const QVariantList& valores) {
  QSqlQuery q = EjecutarSql(kColumnas + condicion, valores);
  if (!q.next()) return std::nullopt;
  return CuentaDeFila(q);
}

}  // namespace

QString UsuarioPrimerIngreso() {
  return plataforma::LeerAjuste(QStringLiteral("Ingreso/UsuarioInicial"), QStringLiteral("TALVO")).toString();
}

bool EsContrasenaPrimerIngreso(const QString& tecleada) {
  return CoincideCredencial(tecleada, CredencialGuardada(kAjusteContrasenaInicial, kHashContrasenaInicial));
}

QString ContrasenaPrimerIngresoLegible() {
  const QString guardada = CredencialGuardada(kAjusteContrasenaInicial, kHashContrasenaInicial);
  return plataforma::EsContrasenaCifrada(guardada) ? QString() : guardada;
}

bool EsCredencialModoReportes(const QString& usuario, const QString& contrasena) {
  // The credential is typed as the name and as the password alike. Two
  // different typed texts cannot both be it; that test looks at the typed
  // texts only, so it tells nothing of the credential, and spares a hash.
  if (usuario != contrasena) return false;
  return CoincideCredencial(contrasena, CredencialGuardada(kAjusteModoReportes, kHashModoReportes));
}

std::optional<CuentaUsuario> BuscarCuentaActiva(const QString& nombre) {
  const bool esPrimerIngreso = nombre.compare(UsuarioPrimerIngreso(), Qt::CaseInsensitive) == 0;
  return PrimeraCuenta(QStringLiteral("WHERE a.UsuAct = 1 AND ((a.UsuId = 0 AND ? = 1) OR "
                                      "(a.UsuId > 0 AND a.UsuNom = ? COLLATE NOCASE)) "
                                      "ORDER BY a.UsuId LIMIT 1"),
                       {esPrimerIngreso ? 1 : 0, nombre});
}

std::optional<CuentaUsuario> LeerCuenta(long long id) {
  return PrimeraCuenta(QStringLiteral("WHERE a.UsuId = ? LIMIT 1"), {id});
}

bool ContrasenaCorrecta(const CuentaUsuario& cuenta, const QString& tecleada) {
  if (cuenta.id == 0) return EsContrasenaPrimerIngreso(tecleada);
  return plataforma::VerificarContrasena(tecleada, cuenta.contrasenaGuardada);
}

bool ExisteUsuarioRegistrado() {
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblUsuarios AS a WHERE a.UsuId > 0 LIMIT 1")).isNull();
}

void AsignarUsuarioActual(const CuentaUsuario& cuenta) {
  UsuarioActual = cuenta.id;
  OpcionBusqueda = cuenta.busqueda;
  OpcionDispensador = cuenta.dispensador;
  OpcionRelacion = cuenta.relacion;
  TeclasFavoritas = cuenta.favoritas;
  OpcionVencimiento = cuenta.vencimiento;
  OpcionDisponible = cuenta.disponible;
  OpcionSaldo = cuenta.saldo;
  OpcionCosto = cuenta.costo;
}

void LimpiarUsuarioActual() {
  ModoReportes = false;
  UsuarioActual = 0;
  OpcionBusqueda = 0;
  OpcionDispensador = 0;
  OpcionRelacion = 0;
  TeclasFavoritas = {};
  OpcionVencimiento = 0;
  OpcionDisponible = 0;
  OpcionSaldo = 0;
  OpcionCosto = 0;
}
