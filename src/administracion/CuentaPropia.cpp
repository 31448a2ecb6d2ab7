/*
 * Reads the logged-in user's account as 26 field rows from one joined query, turns typed passwords
 * into masks on those rows, checks a save and writes it. LeerCuentaPropia fills a CuentaPropia,
 * and AplicarContrasena then updates its rows and the caller's ContrasenasCuenta.
 * GuardarCuentaPropia runs the typed-text checks and hashes the new password outside the
 * transaction. Inside GuardarModificacion's transaction it runs every check again, then writes the
 * dispenser record and then the user row. A refusal travels out as RechazoCuenta and comes back as
 * its text; after a commit the saved options are read again into the globals.
 */
#include "administracion/CuentaPropia.h"

#include <QSqlQuery>

#include "administracion/CodigosVentana.h"
#include "catalogos/RegistroUsuarios.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Claves.h"

namespace {

const QString kActividad = QStringLiteral("CargarComboActividad");
const QString kTextoNumeros = QStringLiteral("RegistrarTextoNumeros");
const QString kVentana = QStringLiteral("CargarComboVentana");

// The account's columns by position in kConsultaCuenta. The stored hash is
// not read: only whether one is there.
enum Columna {
  // Each value is the column's index in kConsultaCuenta's SELECT list: kCai is CarId (8), kPri
  // PrfId (9), kPrf PrfNom (10) and kCar CarNom (11). The combos pair each id with its name
  // through these indexes, not through the order of the names.
  kNom,
  kApe,
  kApm,
  kIde,
  kCod,
  kSgs,
  kCel,
  kCor,
  kCai,
  kPri,
  kPrf,
  kCar,
  kUsu,
  kTienePsw,
  kRel,
  kBus,
  kVe1,
  // kVe1 to kVe1 + 5 are UsuVe1 to UsuVe6 (16 to 21), so kVto lands on 22 and kAct on 26. A column
  // added among them shifts every later index.
  kVto = kVe1 + 6,
  kDis,
  kSdo,
  kCos,
  kAct
};

// Inner joins: a user whose dispenser, department, post or profession row is missing yields no
// row, and LeerCuentaPropia then returns none. The fourteenth column is 1 when a non-empty hash is
// stored and 0 otherwise, with NULL read as empty.
const QString kConsultaCuenta = QStringLiteral(
    "SELECT a.DsrNom, a.DsrApe, a.DsrApm, a.DsrIde, a.DepCod, b.DepSgs, a.DsrCel, a.DsrCor, a.CarId, "
    "a.PrfId, d.PrfNom, c.CarNom, e.UsuNom, COALESCE(e.UsuPsw, '') <> '', e.UsuRel, e.UsuBus, e.UsuVe1, e.UsuVe2, "
    "e.UsuVe3, e.UsuVe4, e.UsuVe5, e.UsuVe6, e.UsuVto, e.UsuDis, e.UsuSdo, e.UsuCos, e.UsuAct "
    "FROM TblUsuarios AS e "
    "JOIN TblDispensadores AS a ON a.DsrId = e.DsrId "
    "JOIN TblDepartamentos AS b ON b.DepCod = a.DepCod "
    "JOIN TblCargos AS c ON c.CarId = a.CarId "
    "JOIN TblProfesiones AS d ON d.PrfId = a.PrfId "
    "WHERE e.UsuId = ?");

// Labels are read as UTF-8 for their accents; filter and loader names are read as Latin-1.
FilaCampo Texto(const char* etiqueta, const QVariant& valor, const char* filtro) {
  return FilaTexto(QString::fromUtf8(etiqueta), valor.toString(), QString::fromLatin1(filtro));
}

FilaCampo Combo(const char* etiqueta, const QVariant& codigo, const QVariant& nombre, const char* cargador) {
  return FilaCombo(QString::fromUtf8(etiqueta), codigo.toString(), nombre.toString(), QString::fromLatin1(cargador));
}

// A password row: its mask only, no stored value.
FilaCampo Clave(const char* etiqueta, const QString& mascara) {
  FilaCampo fila = FilaTexto(QString::fromUtf8(etiqueta), mascara, kTextoNumeros);
  // With codigo cleared, the row holds only its mask as value and has no stored value to save.
  fila.codigo.clear();
  return fila;
}

// An option column: 0 is off; anything else, a missing value too, is on.
FilaCampo Opcion(const char* etiqueta, const QVariant& valor) {
  // Only a non-null 0 is off. 0 gives "0" with INACTIVO; 2 or NULL give "1" with ACTIVO.
  const bool apagada = !valor.isNull() && valor.toInt() == 0;
  return FilaCombo(QString::fromUtf8(etiqueta), apagada ? QStringLiteral("0") : QStringLiteral("1"),
                   apagada ? kInactivo : kActivo, kActividad);
}

FilaCampo Favorita(const char* etiqueta, const QVariant& codigo) {
  const QString texto = codigo.toString();
  // The row keeps the stored window code as its code and shows the path ObtenerRutaVentana gives
  // for it.
  return FilaCombo(QString::fromUtf8(etiqueta), texto, ObtenerRutaVentana(texto), kVentana);
}

// The stored flag is worked out from the row's shown text, not its code, so a state row is saved
// as it reads.
int Estado(const CuentaPropia& cuenta, int fila) { return BanderaDeTexto(cuenta.Fila(fila).valor); }

// Check d: with a new password, the typed current one must be the stored one.
QString RevisarContrasenaGuardada(const CuentaPropia& cuenta, const ContrasenasCuenta& claves) {
  // With no new password the stored one stays, so the typed current password is not compared even
  // when present.
  if (claves.nueva.isEmpty()) return {};
  // The hash is read now rather than at loading, so a password changed since then is the one
  // compared.
  if (!plataforma::VerificarContrasena(claves.actual, LeerHashContrasena(cuenta.idUsuario))) {
    return kContrasenaActualIncorrecta;
  }
  return {};
}

void GuardarDispensadorUsuario(const CuentaPropia& cuenta) {
  using namespace fila_cuenta;
  // The dispenser record is found through the user row at write time. The combos save their codes:
  // PrfId and CarId as integers, DepCod as text.
  ActualizarFilas(QStringLiteral("TblDispensadores"),
                  {{QStringLiteral("DsrNom"), cuenta.Fila(kNombres).valor},
                   {QStringLiteral("DsrApe"), cuenta.Fila(kApellidoPaterno).valor},
                   {QStringLiteral("DsrApm"), cuenta.Fila(kApellidoMaterno).valor},
                   {QStringLiteral("DsrIde"), cuenta.Fila(kIdentidad).valor},
                   {QStringLiteral("DepCod"), cuenta.Fila(kExpedido).codigo},
                   {QStringLiteral("DsrCel"), cuenta.Fila(kTelefono).valor},
                   {QStringLiteral("DsrCor"), cuenta.Fila(kCorreo).valor},
                   {QStringLiteral("PrfId"), cuenta.Fila(kProfesion).codigo.toLongLong()},
                   {QStringLiteral("CarId"), cuenta.Fila(kCargo).codigo.toLongLong()}},
                  QStringLiteral("DsrId = (SELECT u.DsrId FROM TblUsuarios AS u WHERE u.UsuId = ?)"),
                  {cuenta.idUsuario});
}

// `hashNuevo` empty: the stored password stays.
void GuardarUsuario(const CuentaPropia& cuenta, const QString& hashNuevo) {
  using namespace fila_cuenta;
  // Columns follow the order of the rows; UsuPsw is added only when there is a new hash.
  CamposSql campos{{QStringLiteral("UsuNom"), cuenta.Fila(kUsuario).valor}};
  if (!hashNuevo.isEmpty()) campos.append({QStringLiteral("UsuPsw"), hashNuevo});
  campos.append({QStringLiteral("UsuRel"), Estado(cuenta, kRelacion)});
  campos.append({QStringLiteral("UsuBus"), Estado(cuenta, kBusqueda)});
  // Rows 16 to 21 save their window codes into UsuVe1 to UsuVe6.
  for (int i = 0; i < 6; ++i) {
    campos.append({QStringLiteral("UsuVe%1").arg(i + 1), cuenta.Fila(kFavorita1 + i).codigo});
  }
  campos.append({QStringLiteral("UsuVto"), Estado(cuenta, kVencimiento)});
  campos.append({QStringLiteral("UsuDis"), Estado(cuenta, kDisponible)});
  campos.append({QStringLiteral("UsuSdo"), Estado(cuenta, kSaldo)});
  campos.append({QStringLiteral("UsuCos"), Estado(cuenta, kCosto)});
  campos.append({QStringLiteral("UsuAct"), Estado(cuenta, kEstado)});
  ActualizarFilas(QStringLiteral("TblUsuarios"), campos, QStringLiteral("UsuId = ?"), {cuenta.idUsuario});
}

}  // namespace

std::optional<CuentaPropia> LeerCuentaPropia(long long idUsuario) {
  // Keys below 1 are never looked up.
  if (idUsuario < 1) return std::nullopt;
  QSqlQuery q = EjecutarSql(kConsultaCuenta, {idUsuario});
  // No row means the user or one of the joined records is missing.
  if (!q.next()) return std::nullopt;
  auto v = [&q](int columna) { return q.value(columna); };

  CuentaPropia cuenta;
  cuenta.idUsuario = idUsuario;
  // Rows go in the order of fila_cuenta, so filas[n - 1] is row n; Fila relies on that order.
  cuenta.filas = {
      Texto("Nombres:", v(kNom), "RegistrarTexto"),
      Texto("Apellido Paterno:", v(kApe), "RegistrarTexto"),
      Texto("Apellido Materno:", v(kApm), "RegistrarTexto"),
      Texto("Documento de Identidad:", v(kIde), "RegistrarNumeros"),
      Combo("Expedido en:", v(kCod), v(kSgs), "CargarComboExpedicion"),
      Texto("Teléfono/Celular:", v(kCel), "RegistrarNumeros"),
      Texto("Correo Electrónico:", v(kCor), "RegistrarCorreo"),
      Combo("Profesión:", v(kPri), v(kPrf), "CargarComboProfesiones"),
      Combo("Cargo:", v(kCai), v(kCar), "CargarComboCargos"),
      FilaTexto(QStringLiteral("Usuario:"), v(kUsu).toString(), kTextoNumeros),
      // The stored password is not carried: a fixed mask shows that there is one.
      Clave("Contraseña actual:", v(kTienePsw).toBool() ? kMascaraContrasena : QString()),
      Clave("Contraseña nueva:", QString()),
      Clave("Confirmar Contraseña nueva:", QString()),
      Opcion("Suministros relacionados:", v(kRel)),
      Opcion("Busqueda Automática:", v(kBus)),
      Favorita("Acceso directo (F2):", v(kVe1)),
      Favorita("Acceso directo (F3):", v(kVe1 + 1)),
      Favorita("Acceso directo (F4):", v(kVe1 + 2)),
      Favorita("Acceso directo (F6):", v(kVe1 + 3)),
      Favorita("Acceso directo (F7):", v(kVe1 + 4)),
      // The login stamp lives in UsuAcc: the sixth slot is a favourite like the others.
      Favorita("Acceso directo (F8):", v(kVe1 + 5)),
      Opcion("Colores (Fecha de vencimiento):", v(kVto)),
      Opcion("Colores (Disponibilidad):", v(kDis)),
      Opcion("Colores (Saldo en fuente de reposición):", v(kSdo)),
      Opcion("Colores (Costo según precio referencial):", v(kCos)),
      Opcion("El registro del usuario está:", v(kAct)),
  };
  return cuenta;
}

QString MascaraTecleada(const QString& texto) { return QString(texto.size(), QLatin1Char('?')); }

void AplicarContrasena(CuentaPropia& cuenta, ContrasenasCuenta& claves, int fila, const QString& tecleada) {
  using namespace fila_cuenta;
  // Row 11 stores the typed current password. Any other row counts as the new password when it is
  // 12, and as the confirmation otherwise.
  if (fila == kContrasenaActual) {
    claves.actual = tecleada;
  } else {
    // While no current password has been typed, row 11's fixed mask is dropped, so check a then
    // sees row 11 empty. For example, a user with a stored password who types only a new one is
    // asked for the current one.
    if (claves.actual.isEmpty()) cuenta.Fila(kContrasenaActual).valor.clear();
    (fila == kContrasenaNueva ? claves.nueva : claves.confirmacion) = tecleada;
  }
  // codigo is cleared and only the mask is shown, so no typed text ever sits in a row.
  cuenta.Fila(fila).codigo.clear();
  cuenta.Fila(fila).valor = MascaraTecleada(tecleada);
}

QString RevisarContrasenasTecleadas(const CuentaPropia& cuenta, const ContrasenasCuenta& claves) {
  // Row 11 counts as filled when it shows either the stored-password mask or a typed mask.
  const bool sinActual = cuenta.Fila(fila_cuenta::kContrasenaActual).valor.isEmpty();
  // Checks a and b: a new password or a confirmation needs row 11 filled. Check c then requires
  // the two typed texts to match; two empty texts pass.
  if (sinActual && !claves.nueva.isEmpty()) return kRegistrarContrasenaActual;
  if (sinActual && !claves.confirmacion.isEmpty()) return kRegistrarContrasenaActual;
  if (claves.nueva != claves.confirmacion) return kConfirmacionIncorrecta;
  return {};
}

QString RevisarContrasenas(const CuentaPropia& cuenta, const ContrasenasCuenta& claves) {
  QString rechazo = RevisarContrasenasTecleadas(cuenta, claves);
  // Check d reads the database, so it runs only when checks a to c pass.
  if (rechazo.isEmpty()) rechazo = RevisarContrasenaGuardada(cuenta, claves);
  return rechazo;
}

QString LeerHashContrasena(long long idUsuario) {
  return ValorSql(QStringLiteral("SELECT a.UsuPsw FROM TblUsuarios AS a WHERE a.UsuId = ?"), {idUsuario}).toString();
}

QString RevisarCuentaPropia(const CuentaPropia& cuenta, const ContrasenasCuenta& claves) {
  if (QString rechazo = RevisarContrasenas(cuenta, claves); !rechazo.isEmpty()) return rechazo;
  return RevisarDatosCuenta(cuenta);
}

QString RevisarDatosCuenta(const CuentaPropia& cuenta) {
  using namespace fila_cuenta;
  const QString nombre = cuenta.Fila(kUsuario).valor;
  // A name made only of blanks counts as empty. The name is passed untrimmed to the duplicate
  // test.
  if (nombre.trimmed().isEmpty()) return kRegistrarNombreUsuario;
  if (ExisteNombreDeOtroUsuario(nombre, cuenta.idUsuario)) return MensajeNombreRegistrado(nombre);
  // The own account may be made inactive only while another user with a positive key stays active.
  // For example, with users 1 and 2 active, user 1 may inactivate itself; with user 1 alone
  // active, the save is refused.
  if (Estado(cuenta, kEstado) == 0) {
    const bool otroActivo = !ValorSql(QStringLiteral("SELECT 1 FROM TblUsuarios AS a WHERE a.UsuId > 0 "
                                                     "AND a.UsuId <> ? AND a.UsuAct = 1 LIMIT 1"),
                                      {cuenta.idUsuario})
                                 .isNull();
    if (!otroActivo) return kUltimoUsuarioActivo;
  }
  return {};
}

QString HashContrasenaNueva(const ContrasenasCuenta& claves) {
  // Empty when nothing new was typed, which tells GuardarUsuario to leave UsuPsw alone.
  return claves.nueva.isEmpty() ? QString() : plataforma::CifrarContrasena(claves.nueva);
}

void EscribirCuentaPropia(const CuentaPropia& cuenta, const QString& hashNuevo) {
  // The dispenser record is written first, then the user row, both inside the caller's
  // transaction.
  GuardarDispensadorUsuario(cuenta);
  GuardarUsuario(cuenta, hashNuevo);
}

void AplicarOpcionesGuardadas() {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.UsuVto, a.UsuDis, a.UsuSdo, a.UsuCos FROM TblUsuarios AS a "
                                           "WHERE a.UsuId = ?"),
                            {UsuarioActual});
  // Without a row the four colour options keep their values; CargarDatosUsuario is called either
  // way.
  if (q.next()) {
    OpcionVencimiento = q.value(0).toInt();
    OpcionDisponible = q.value(1).toInt();
    OpcionSaldo = q.value(2).toInt();
    OpcionCosto = q.value(3).toInt();
  }
  CargarDatosUsuario();
}

QString GuardarCuentaPropia(const CuentaPropia& cuenta, const ContrasenasCuenta& claves) {
  // Checks a to c need no database and run before the hash, so a refused save never makes a hash.
  if (QString rechazo = RevisarContrasenasTecleadas(cuenta, claves); !rechazo.isEmpty()) return rechazo;
  // Hashed before the transaction starts, so the slow hash does not hold the transaction open.
  const QString hashNuevo = HashContrasenaNueva(claves);
  ClaseModificacion clase;
  clase.auditoria = kAuditoriaCuenta;
  // The checks again inside the transaction: what they read cannot change
  // before the rows are written.
  clase.guardar = [&](const RegistroModificacion&, const FilasCampo&) {
    // The refusal is thrown so that the transaction ends without writing. Any other exception
    // passes on to the caller uncaught.
    if (QString rechazo = RevisarCuentaPropia(cuenta, claves); !rechazo.isEmpty()) throw RechazoCuenta(rechazo);
    EscribirCuentaPropia(cuenta, hashNuevo);
  };
  try {
    GuardarModificacion(clase, {cuenta.idUsuario, cuenta.filas, 0, QString()}, cuenta.filas);
  } catch (const RechazoCuenta& rechazo) {
    // The refusal text goes through std::string and back, as UTF-8 both ways.
    return QString::fromStdString(rechazo.what());
  }
  // Reached only after a committed save.
  AplicarOpcionesGuardadas();
  return {};
}
