/*
 * Moves the system's session state between the database and the shared globals. Each loader runs
 * one query and copies the columns of the first row it gets into globals; when no row comes back
 * it leaves them as they were or falls back to fixed defaults. Each writer updates columns of one
 * table and then sets the matching global. Stored stamps go through a private parser, which
 * accepts the SQL text form or a bare date, and a formatter that gives the day-first form shown on
 * screen. The two version readers absorb only a missing-column error, which a helper finds by its
 * text in the error message.
 */
#include "datos/GeneralEstado.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QVariant>
#include <QWidget>

#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Mensajes.h"

namespace {

// The form the writers below store and the parser expects first; the time part must match to the
// second for a full stamp to be read.
const QString kFormatoEstampaSql = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kFormatoEstampaTexto = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// A stored stamp ("yyyy-MM-dd HH:mm:ss", or a bare date) as a date-time;
// invalid when the value is Null or not such a text.
QDateTime EstampaGuardada(const QVariant& valor) {
  // A Null value stops here, so the callers never parse the text of a Null.
  if (valor.isNull()) return QDateTime();
  const QString texto = valor.toString().trimmed();
  // Only the first 19 characters are read, so anything after the seconds (a fraction, a zone) is
  // ignored rather than making the stamp invalid.
  QDateTime estampa = QDateTime::fromString(texto.left(19), kFormatoEstampaSql);
  if (!estampa.isValid()) {
    // Fallback for a value holding only a day, or one whose time part does not fit: the first 10
    // characters are read as a date and the stamp is put at midnight.
    const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (fecha.isValid()) estampa = QDateTime(fecha, QTime(0, 0));
  }
  return estampa;
}

// The same as the windows show it: "dd/mm/yyyy hh:mm:ss"; a stored text that
// is not a stamp is handed back as it is, Null as an empty text.
QString TextoEstampa(const QVariant& valor) {
  const QDateTime estampa = EstampaGuardada(valor);
  // A value that fails both parses is returned as its own text, so the caller can still show
  // whatever was stored.
  return estampa.isValid() ? estampa.toString(kFormatoEstampaTexto) : valor.toString();
}

// A missing column in the layout of an older database file.
bool EsColumnaDesconocida(const ErrorBaseDatos& e) {
  // The message is looked for both in the driver's text and in the full error text, in any case,
  // since either may carry it.
  return e.error.databaseText().contains(QLatin1String("no such column"), Qt::CaseInsensitive) ||
         e.error.text().contains(QLatin1String("no such column"), Qt::CaseInsensitive);
}

}  // namespace

// ---- Loaders ---------------------------------------------------------------------------

void CargarDatosEstablecimiento() {
  // A closed year's file keeps the lists its year had: it never takes the
  // national update of the health networks, and one brought from an older
  // layout holds only the placeholder department. Its facility is read
  // whatever its department and responsible person; what the file lacks of
  // them keeps what the live database gave for the same facility (the
  // consultation admits only a file of this facility's code). The live
  // database without them is missing that update, and the user is told.
  const bool cerrada = GestionesCerradas;
  // The closed-year form uses left joins, so the facility row comes back even without a department
  // or responsible person, with those columns Null. The live form uses plain joins, so a facility
  // missing either yields no row and leads to the warning below.
  const QString origen = cerrada ? QStringLiteral("FROM TblAdministrativos AS a "
                                                  "LEFT JOIN TblDepartamentos AS b ON a.DepCod = b.DepCod "
                                                  "LEFT JOIN TblResponsables AS c ON a.ResId = c.ResId ")
                                 : QStringLiteral("FROM TblAdministrativos AS a, TblDepartamentos AS b, "
                                                  "TblResponsables AS c "
                                                  "WHERE a.DepCod = b.DepCod AND a.ResId = c.ResId ");
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.AdmCod, b.DepNom, a.AdmRed, a.AdmMun, a.AdmCla, a.AdmEst, a.AdmDir, a.AdmTel, "
                     "a.AdmTip, a.AdmNiv, a.AdmMax, a.AdmMin, a.AdmUlt, a.AdmHra, c.ResNom, c.ResApe, c.ResApm, "
                     "a.AdmCt1, a.AdmCt2, a.AdmCt3, a.AdmCt4, a.AdmCt5, b.DepCod, c.ResId ") +
      origen + QStringLiteral("LIMIT 1"));
  if (!q.next()) {
    MostrarAdvertencia(
        QStringLiteral("El Sistema TALVO no tiene la actualización de redes de salud.\r\r"
                       "Vea actualizaciones en:\r"
                       "Administración > Acerca del Sistema TALVO o presione (F11)."));
    FechaUltimoUso = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    return;
  }
  CodigoEstablecimiento = q.value(0).toString();
  // Column 22 is the department's key; it is Null only when the left join found no department, and
  // then the department global keeps the value it already had.
  if (!q.value(22).isNull()) DepartamentoEstablecimiento = q.value(1).toString();
  RedEstablecimiento = q.value(2).toString();
  MunicipioEstablecimiento = q.value(3).toString();
  ClaseEstablecimiento = q.value(4).toString();
  NombreEstablecimiento = q.value(5).toString();
  DireccionEstablecimiento = q.value(6).toString();
  TelefonoEstablecimiento = q.value(7).toString();
  TipoEstablecimiento = q.value(8).toString();
  NivelEstablecimiento = q.value(9).toString();
  NivelMaximoStock = q.value(10).toString();
  NivelMinimoStock = q.value(11).toString();
  FechaUltimoUso = EstampaGuardada(q.value(12));
  HoraUltimoUso = TextoEstampa(q.value(13));
  // Column 23 is the responsible person's key, used in the same way as the department's: Null
  // keeps the previous name. The name is joined with single spaces, so an empty part leaves a
  // double space.
  if (!q.value(23).isNull()) {
    NombreResponsable = q.value(14).toString() + QLatin1Char(' ') + q.value(15).toString() + QLatin1Char(' ') +
                        q.value(16).toString();
  }
  // Only indexes 1 to 5 are written, from columns 17 to 21 (AdmCt1 to AdmCt5); index 0 is never
  // touched here.
  for (int i = 1; i <= 5; ++i) {
    OpcionesEstablecimiento[i] = q.value(16 + i).toInt();
  }
}

void CargarDatosUsuario() {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.UsuId, a.UsuDsr, a.UsuRel, a.UsuBus, a.UsuVe1, a.UsuVe2, "
                                           "a.UsuVe3, a.UsuVe4, a.UsuVe5, a.UsuVe6 "
                                           "FROM TblUsuarios AS a WHERE a.UsuId = ?"),
                            {UsuarioActual});
  if (!q.next()) return;
  // Re-read from the row, which was matched on this same id, so the value does not change; it is
  // stored as a long long.
  UsuarioActual = q.value(0).toLongLong();
  OpcionDispensador = q.value(1).toInt();
  OpcionRelacion = q.value(2).toInt();
  OpcionBusqueda = q.value(3).toInt();
  for (int i = 0; i < 6; ++i) {
    TeclasFavoritas[i] = q.value(4 + i).toString();
  }
}

void LeerDispensadorUsuario() {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT b.DsrId, b.DsrNom, b.DsrApe, b.DsrApm, b.DsrSts "
                                           "FROM TblUsuarios AS a, TblDispensadores AS b "
                                           "WHERE a.DsrId = b.DsrId AND a.UsuId = ?"),
                            {UsuarioActual});
  if (!q.next()) return;
  IdRegistro = q.value(0).toLongLong();
  // The three name parts are joined with single spaces; an empty part leaves a doubled or trailing
  // space.
  NombreDispensador =
      q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString();
  EstadoEncontrado = q.value(4).toInt();
}

QString ObtenerNombreDispensadorUsuario(bool abrir) {
  // The unit lives until the function returns, so the value is read while it is still in force.
  UnidadTrabajo unidad(abrir);
  return ValorSql(QStringLiteral("SELECT b.DsrNom FROM TblUsuarios AS a, TblDispensadores AS b "
                                 "WHERE a.DsrId = b.DsrId AND a.UsuId = ?"),
                  {UsuarioActual})
      .toString();
}

void LeerNivelRestriccion() {
  // toInt turns a Null or empty result into 0.
  NivelRestriccion =
      ValorSql(QStringLiteral("SELECT a.RstCod FROM TblRestriccion AS a ORDER BY a.RstId DESC LIMIT 1")).toInt();
}

void LeerGestionActual() {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.GesNro FROM TblGestion AS a ORDER BY a.GesId DESC LIMIT 1"));
  // Without any working-year row, the year of the machine's clock is used.
  GestionActual = q.next() ? q.value(0).toInt() : QDate::currentDate().year();
}

void LeerNombresFuentes() {
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.FinNom FROM TblFinanciamiento AS a WHERE a.FinId > 0 ORDER BY a.FinId LIMIT 3"));
  // Each next() moves one row further, so the three globals take the rows in FinId order; once the
  // rows run out, every later call also fails and the remaining globals take their letters.
  FinanciamientoS = q.next() ? q.value(0).toString() : QStringLiteral("S");
  FinanciamientoP = q.next() ? q.value(0).toString() : QStringLiteral("P");
  FinanciamientoV = q.next() ? q.value(0).toString() : QStringLiteral("V");
}

void LeerVersionDatos() {
  try {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.AdmVer FROM TblAdministrativos AS a LIMIT 1"));
    if (q.next()) VersionDatos = q.value(0).toInt();
  } catch (const ErrorBaseDatos& e) {
    // Only a missing column is absorbed; any other database error is also caught and leaves
    // VersionDatos as it was.
    if (EsColumnaDesconocida(e)) VersionDatos = 0;
  }
}

void LeerVersionSistema() {
  try {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.AdmVSi FROM TblAdministrativos AS a LIMIT 1"));
    if (q.next()) VersionSistema = q.value(0).toString();
  } catch (const ErrorBaseDatos& e) {
    if (EsColumnaDesconocida(e)) VersionSistema = QStringLiteral("0");
  }
}

int ObtenerVersionDatos() {
  return ValorSql(QStringLiteral("SELECT a.AdmVer FROM TblAdministrativos AS a LIMIT 1")).toInt();
}

void LeerTokensUsuarioCero() {
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.UsuVe1, a.UsuVe2 FROM TblUsuarios AS a WHERE a.UsuId = 0"));
  // The two texts are joined with nothing between them.
  TokenSistema = q.next() ? q.value(0).toString() + q.value(1).toString() : QStringLiteral("00");
}

QString ObtenerUltimoAcceso() {
  return TextoEstampa(ValorSql(QStringLiteral("SELECT a.AdmUlt FROM TblAdministrativos AS a LIMIT 1")));
}

// ---- Workflow stage ----------------------------------------------------------------------

bool ValidarRestriccionVacia(bool abrir) {
  UnidadTrabajo unidad(abrir);
  // Only the highest RstId is asked for; the answer rests on UltimoId being 0 after that call when
  // the table has no row.
  ObtenerUltimoId(QStringLiteral("SELECT a.RstId AS Id FROM TblRestriccion AS a ORDER BY 1 DESC LIMIT 1"));
  return UltimoId == 0;
}

void RegistrarRestriccion(int nivel, const QDate& hoy) {
  // The read of the last id and the insert run inside one savepoint, so the id taken and the row
  // written belong together.
  PuntoGuardado transaccion;
  ObtenerUltimoIdRestriccion();
  InsertarFila(QStringLiteral("TblRestriccion"),
               {{QStringLiteral("RstId"), SiguienteIdRestriccion},
                {QStringLiteral("RstCod"), nivel},
                {QStringLiteral("RstFch"), hoy.toString(QStringLiteral("yyyy-MM-dd"))}});
  transaccion.Confirmar();
  // The global changes only after Confirmar, so a failing insert leaves NivelRestriccion
  // unchanged.
  NivelRestriccion = nivel;
}

// ---- The facility row's stamps and versions -------------------------------------------------

void RegistrarUltimoUso(const QDateTime& ahora) {
  ActualizarFilas(QStringLiteral("TblAdministrativos"),
                  {{QStringLiteral("AdmUlt"), ahora.toString(kFormatoEstampaSql)}}, QString());
}

void RegistrarUltimaSincronizacion(const QDateTime& ahora) {
  ActualizarFilas(QStringLiteral("TblAdministrativos"),
                  {{QStringLiteral("AdmHra"), ahora.toString(kFormatoEstampaSql)}}, QString());
}

void GuardarVersionDatos(int version) {
  ActualizarFilas(QStringLiteral("TblAdministrativos"), {{QStringLiteral("AdmVer"), version}}, QString());
  VersionDatos = version;
}

void GuardarVersionSistema(const QString& texto) {
  ActualizarFilas(QStringLiteral("TblAdministrativos"), {{QStringLiteral("AdmVSi"), texto}}, QString());
  VersionSistema = texto;
}

// ---- The current user's options ---------------------------------------------------------------

void GuardarOpcionBusqueda(int valor, QWidget* boton, QWidget* cuadro) {
  ActualizarFilas(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuBus"), valor}}, QStringLiteral("UsuId = ?"),
                  {UsuarioActual});
  OpcionBusqueda = valor;
  // Each control is optional; a null pointer is skipped.
  if (boton) boton->setEnabled(valor != 1);
  // The focus is moved only to a box that can take it.
  if (cuadro && cuadro->isVisible() && cuadro->isEnabled()) cuadro->setFocus();
}

void GuardarOpcionDispensadorUsuario(long long dsrId) {
  UnidadTrabajo unidad(true);
  ActualizarFilas(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuDsr"), dsrId}}, QStringLiteral("UsuId = ?"),
                  {UsuarioActual});
  // The id is narrowed to int for the global, while the long long value is what gets stored.
  OpcionDispensador = static_cast<int>(dsrId);
}

void GuardarOpcionRelacionUsuario(const QCheckBox* casilla) {
  // A null check box counts as unchecked and stores 0.
  const int valor = (casilla && casilla->isChecked()) ? 1 : 0;
  UnidadTrabajo unidad(true);
  ActualizarFilas(QStringLiteral("TblUsuarios"), {{QStringLiteral("UsuRel"), valor}}, QStringLiteral("UsuId = ?"),
                  {UsuarioActual});
  OpcionRelacion = valor;
}

// ---- Pending synchronisation with the central server -------------------------------------------

void MarcarSincronizacionPendiente(long long selId) {
  ActualizarFilas(QStringLiteral("TblSeleccion"), {{QStringLiteral("SelDis"), 1}}, QStringLiteral("SelId = ?"),
                  {selId});
}

bool ExisteSincronizacionPendiente() {
  // The result rests on the value being Null when no row matches; any row found gives 1.
  return !ValorSql(QStringLiteral("SELECT 1 FROM TblSeleccion AS a WHERE a.SelDis = 1 AND a.SelId > 0 LIMIT 1"))
              .isNull();
}
