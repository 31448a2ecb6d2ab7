/*
 * Builds the users register on two tables: each user is a TblDispensadores person row plus a
 * TblUsuarios account row that points back to it through DsrId and UsuDsr. The grid query joins
 * the two and masks the hash. The name checks test the first-login setting before the table. The
 * save hashes first, then in one transaction writes the person and then the account with the
 * person's key, and may raise the restriction stage; it restores the global NivelRestriccion if
 * anything throws.
 */
#include "catalogos/RegistroUsuarios.h"

#include <QSqlQuery>

#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Claves.h"
#include "plataforma/Grilla.h"
#include "datos/CuentasUsuario.h"

namespace {

// The headings, the widths and the grid query's SELECT list each count seven.
constexpr int kColumnasUsuarios = 7;

// The person row of the new user under the next key, which is read inside
// the caller's transaction.
long long GuardarDispensador(const UsuarioNuevo& d) {
  // ObtenerUltimoId leaves the highest key in the global UltimoId. It is copied at once, since the
  // account step runs the same helper and overwrites it.
  ObtenerUltimoId(QStringLiteral("SELECT a.DsrId AS Id FROM TblDispensadores AS a ORDER BY 1 DESC"));
  const long long id = UltimoId + 1;
  InsertarFila(QStringLiteral("TblDispensadores"), {{QStringLiteral("DsrId"), id},
                                                    {QStringLiteral("DsrNom"), d.nombres},
                                                    {QStringLiteral("DsrApe"), d.apellidoPaterno},
                                                    {QStringLiteral("DsrApm"), d.apellidoMaterno},
                                                    {QStringLiteral("DsrIde"), d.identidad},
                                                    {QStringLiteral("DepCod"), d.departamento},
                                                    {QStringLiteral("PrfId"), d.profesion},
                                                    {QStringLiteral("CarId"), d.cargo},
                                                    {QStringLiteral("DsrCel"), d.telefono},
                                                    {QStringLiteral("DsrCor"), d.correo},
                                                    {QStringLiteral("DsrSts"), 1},
                                                    {QStringLiteral("DsrAct"), 1}});
  return id;
}

// The account row with the options every new user starts with.
long long GuardarUsuario(const UsuarioNuevo& d, const QString& hash, long long idDispensador, const QDate& hoy) {
  ObtenerUltimoId(QStringLiteral("SELECT a.UsuId AS Id FROM TblUsuarios AS a ORDER BY 1 DESC"));
  const long long id = UltimoId + 1;
  const QString ninguna = QStringLiteral("0");
  // The person key goes into both UsuDsr and DsrId, and the grid joins on DsrId. The six UsuVe
  // columns are stored as the text 0; the other options are stored as numbers.
  InsertarFila(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuId"), id},
                                               {QStringLiteral("UsuNom"), d.usuario},
                                               {QStringLiteral("UsuPsw"), hash},
                                               {QStringLiteral("UsuBus"), 1},
                                               {QStringLiteral("UsuRel"), 0},
                                               {QStringLiteral("UsuDsr"), idDispensador},
                                               {QStringLiteral("DsrId"), idDispensador},
                                               {QStringLiteral("UsuVe1"), ninguna},
                                               {QStringLiteral("UsuVe2"), ninguna},
                                               {QStringLiteral("UsuVe3"), ninguna},
                                               {QStringLiteral("UsuVe4"), ninguna},
                                               {QStringLiteral("UsuVe5"), ninguna},
                                               {QStringLiteral("UsuVe6"), ninguna},
                                               {QStringLiteral("UsuVto"), 1},
                                               {QStringLiteral("UsuDis"), 1},
                                               {QStringLiteral("UsuSdo"), 1},
                                               {QStringLiteral("UsuCos"), 1},
                                               {QStringLiteral("UsuFch"), FormatearFechaSql(hoy)},
                                               {QStringLiteral("UsuAct"), 1}});
  return id;
}

}  // namespace

void TitularGrillaUsuarios(Grilla& grilla) {
  TitularGrilla(grilla, kColumnasUsuarios,
                {QStringLiteral("UsuId"), QStringLiteral("Nombres"), QStringLiteral("Apellido Paterno"),
                 QStringLiteral("Apellido Materno"), QStringLiteral("Usuario"), QStringLiteral("Contraseña"),
                 QStringLiteral("A")});
  // The first width, 0, is what hides the key column.
  DimensionarGrilla(grilla, kColumnasUsuarios, {0, 4430, 3500, 3500, 1500, 1500, 320});
}

void CargarGrillaUsuarios(Grilla& grilla) {
  // The stored hash never reaches the grid: the query hands back the mask.
  CargarGrilla(grilla,
               QStringLiteral("SELECT a.UsuId, b.DsrNom, b.DsrApe, b.DsrApm, a.UsuNom, "
                              "CASE WHEN IFNULL(a.UsuPsw, '') = '' THEN '' ELSE ? END, a.UsuAct "
                              "FROM TblUsuarios AS a, TblDispensadores AS b "
                              "WHERE a.DsrId = b.DsrId AND b.DsrId > 0 "
                              "ORDER BY a.UsuId"),
               kColumnasUsuarios, QString(), false, {kMascaraContrasena});
}

bool ExisteNombreUsuario(const QString& nombre, bool abrir) {
  // The login takes the first-login account's name for that account alone,
  // so a user registered under it could never log in.
  if (nombre.compare(UsuarioPrimerIngreso(), Qt::CaseInsensitive) == 0) return true;
  // The first-login check above returns before any connection is opened for `abrir`.
  return ExisteRegistro(QStringLiteral("TblUsuarios As a"), 1, QStringLiteral("a.UsuNom"), nombre, QString(), QString(),
                        QString(), QString(), 0, QString(), 0, QString(), 0, QString(), 0, abrir);
}

bool ExisteNombreDeOtroUsuario(const QString& nombre, long long usuId) {
  if (nombre.compare(UsuarioPrimerIngreso(), Qt::CaseInsensitive) == 0) return true;
  // UsuId > 0 leaves out key 0 and below, and UsuId <> ? leaves out the renaming account itself,
  // so keeping one's own name is not a clash. SQLite's NOCASE folds only ASCII letters, so ñ and Ñ
  // still differ here, unlike in the first-login comparison above.
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblUsuarios AS a WHERE a.UsuId > 0 AND a.UsuId <> ? "
                                  "AND a.UsuNom = ? COLLATE NOCASE LIMIT 1"),
                   {usuId, nombre})
              .isNull();
}

QString MensajeNombreRegistrado(const QString& nombre) {
  return QStringLiteral("EL nombre de usuario (") + nombre + QStringLiteral(") ya fue registrado.");
}

UsuarioGuardado GuardarRegistroUsuario(const UsuarioNuevo& datos, const QDate& hoy) {
  // Hashing takes a noticeable time by design: before the transaction.
  const QString hash = plataforma::CifrarContrasena(datos.contrasena);
  // RegistrarRestriccion can change the global NivelRestriccion before a later step throws. The
  // catch puts the saved value back, so memory agrees with the database, where nothing was
  // written.
  const int etapaAnterior = NivelRestriccion;
  UsuarioGuardado guardado;
  try {
    Transaccion transaccion;
    // The person is written first because the account row needs its key. Example: a highest DsrId
    // of 4 and a highest UsuId of 3 give person 5 and account 4.
    guardado.idDispensador = GuardarDispensador(datos);
    guardado.idUsuario = GuardarUsuario(datos, hash, guardado.idDispensador, hoy);
    // The first user of a new installation opens stage 2.
    if (NivelRestriccion == 1) {
      RegistrarRestriccion(2, hoy);
      guardado.segundaEtapa = true;
    }
    RegistrarUltimoUso();
    transaccion.Confirmar();
  } catch (...) {
    NivelRestriccion = etapaAnterior;
    // The Transaccion was destroyed when control left the try block, before this line runs.
    throw;
  }
  return guardado;
}

void InactivarUsuario(long long usuId) {
  // This runs outside any transaction and without the last-use stamp; the person row keeps its
  // DsrAct.
  ActualizarFilas(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuAct"), 0}}, QStringLiteral("UsuId = ?"), {usuId});
}
