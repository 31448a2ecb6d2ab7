/*
 * Reads user accounts from TblUsuarios and copies the chosen one into the program's globals. Each
 * lookup goes through PrimeraCuenta. It appends a WHERE clause to kColumnas, binds the values and
 * turns the first row into a CuentaUsuario with CuentaDeFila, so the column order and those
 * indexes must stay in step. Account id 0 is the first-login account: it is found by the
 * configured first-login name, and its password is checked against a configured setting instead of
 * the stored one. AsignarUsuarioActual and LimpiarUsuarioActual set and reset the same globals.
 */
#include "shell/CuentasUsuario.h"

#include <QSqlQuery>
#include <QVariant>

#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Ajustes.h"
#include "plataforma/Claves.h"

namespace {

// The trailing space lets callers append their WHERE clause directly.
const QString kColumnas = QStringLiteral(
    "SELECT a.UsuId, a.UsuNom, a.UsuPsw, a.UsuBus, a.UsuDsr, a.UsuRel, a.UsuVto, a.UsuDis, a.UsuSdo, a.UsuCos, "
    "a.UsuVe1, a.UsuVe2, a.UsuVe3, a.UsuVe4, a.UsuVe5, a.UsuVe6 FROM TblUsuarios AS a ");

CuentaUsuario CuentaDeFila(const QSqlQuery& q) {
  CuentaUsuario c;
  // Indexes follow kColumnas: 0 is UsuId, and 10 to 15 (UsuVe1 to UsuVe6) fill the six favourites.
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
  // No row gives nullopt. Further rows are never read, and the callers add LIMIT 1.
  if (!q.next()) return std::nullopt;
  return CuentaDeFila(q);
}

}  // namespace

QString UsuarioPrimerIngreso() {
  return plataforma::LeerAjuste(QStringLiteral("Ingreso/UsuarioInicial"), QStringLiteral("TALVO")).toString();
}

QString ContrasenaPrimerIngreso() {
  return plataforma::LeerAjuste(QStringLiteral("Ingreso/ContrasenaInicial"), QStringLiteral("PREVU")).toString();
}

QString CredencialModoReportes() {
  return plataforma::LeerAjuste(QStringLiteral("Ingreso/ModoReportes"), QStringLiteral("KEDRO")).toString();
}

std::optional<CuentaUsuario> BuscarCuentaActiva(const QString& nombre) {
  // The flag is bound as 1 only when the name equals the first-login name, ignoring case; only
  // then can row 0 match. Both branches need UsuAct = 1, and ORDER BY UsuId puts id 0 first when
  // both match.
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
  // Account 0's stored password is not used; the typed text is compared with the configured
  // first-login password.
  if (cuenta.id == 0) return plataforma::CompararSecretos(tecleada, ContrasenaPrimerIngreso());
  return plataforma::VerificarContrasena(tecleada, cuenta.contrasenaGuardada);
}

bool ExisteUsuarioRegistrado() {
  // Only accounts above id 0 count, so the first-login account alone does not make this true.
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
  // Also clears ModoReportes, which AsignarUsuarioActual never touches.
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
