/*
 * Runs the checks that the documents and windows ask of the database: document guards (the lot
 * balances of a grid, whether a month is closed, the date of the last movement, age coverage),
 * state checks and existence checks. Table and field names are checked against fixed patterns
 * before they go into a statement, and every value is bound as a parameter. A rejected name, date
 * or count throws std::invalid_argument before any unit is opened. Each public routine that takes
 * `abrir` builds a UnidadTrabajo for its statements; ValidarMesCerrado and
 * FechaUltimoMovimientoPosterior always build theirs with true.
 */
#include "datos/GeneralGuardas.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVariant>
#include <stdexcept>

#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "datos/Fechas.h"
#include "plataforma/Mensajes.h"
#include "plataforma/ModeloGrilla.h"

namespace {

// Marked [[noreturn]] so that callers such as MarcaDeArchivo can end on it with no return value
// after it.
[[noreturn]] void Rechazar(const QString& texto) { throw std::invalid_argument(texto.toStdString()); }

// "TblPrestacion" or "TblPrestacion As a".
const QRegularExpression& PatronTabla() {
  // A function-local static, so the pattern is built once on first use. It accepts one identifier,
  // optionally followed by AS in any case and one alias identifier.
  static const QRegularExpression patron(
      QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\s+[Aa][Ss]\\s+[A-Za-z_][A-Za-z0-9_]*)?$"));
  return patron;
}

// "PreCod" or "a.PreCod".
const QRegularExpression& PatronCampo() {
  // Allows at most one alias prefix; brackets, quotes, spaces and operators all fail to match.
  static const QRegularExpression patron(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
  return patron;
}

// Table and field names go into the statement as names (they cannot be
// bound); only plain names of the program's own are let through.
QString Tabla(const QString& tabla) {
  // simplified trims the text and turns runs of blanks into single spaces, so "Tbl  as   a" passes
  // as "Tbl as a"; the trimmed form, not the argument, goes into the statement.
  const QString t = tabla.simplified();
  if (!PatronTabla().match(t).hasMatch()) Rechazar(QStringLiteral("Nombre de tabla no permitido: \"%1\".").arg(tabla));
  return t;
}

QString Campo(const QString& campo) {
  // Only the ends are trimmed, so a blank inside a field name is refused.
  const QString c = campo.trimmed();
  if (!PatronCampo().match(c).hasMatch()) Rechazar(QStringLiteral("Nombre de campo no permitido: \"%1\".").arg(campo));
  return c;
}

bool HayFila(const QString& sql, const QVariantList& valores = {}) {
  // Only the first row is fetched; true means at least one exists.
  QSqlQuery q = EjecutarSql(sql, valores);
  return q.next();
}

// The number at the start of a text (digits with one decimal point, an
// optional sign; blanks skipped), 0 when there is none.
double ValorNumerico(const QString& texto) {
  // Anchored at the start, so a numeric prefix is taken: "12.5 kg" gives 12.5, "3,5" gives 3, "-2"
  // gives -2 and "abc" gives 0. Blanks are removed anywhere first, so "1 2" reads as 12.
  static const QRegularExpression patron(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  QString limpio = texto;
  limpio.remove(QLatin1Char(' '));
  const auto m = patron.match(limpio);
  return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// A key cell of the grid as it is bound: a whole number when it is one,
// otherwise its text (which then matches no ledger row).
QVariant ClaveCelda(const QString& texto) {
  // "0012" is bound as the number 12; "A1", or an empty cell, is bound as its trimmed text.
  bool ok = false;
  const QString t = texto.trimmed();
  const qlonglong n = t.toLongLong(&ok);
  return ok ? QVariant(n) : QVariant(t);
}

// Month names come from the Spanish locale in lower case; the caller passes mes - 1 only when mes
// is not 1, so month 0 is never asked for.
QString NombreMes(int mes) { return QLocale(QLocale::Spanish).monthName(mes, QLocale::LongFormat).toLower(); }

// The join with the working-year table limits the match to reports of GestionActual's year.
bool ExisteImmDelMes(int mes) {
  return HayFila(QStringLiteral("SELECT a.IMMId AS Id "
                                "FROM TblIMMs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                "WHERE a.IMMNro = ? AND b.GesNro = ? LIMIT 1"),
                 {mes, QVariant::fromValue(GestionActual)});
}

// A stored date (yyyy-MM-dd, with or without a time; or an older
// dd/mm/yyyy text) as a date.
QDate FechaGuardada(const QVariant& valor) {
  // Only the first 10 characters are read, so a stored time of day is dropped; a text that is not
  // yyyy-MM-dd is handed to LeerFechaTexto.
  const QString texto = valor.toString().trimmed();
  QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!fecha.isValid()) fecha = LeerFechaTexto(texto.left(10));
  return fecha;
}

// A date handed to the existence check: dd/mm/yyyy or yyyy-MM-dd.
QDate FechaArgumento(const QString& texto) {
  // Unlike FechaGuardada, the whole text is parsed, so an argument that carries a time fails both
  // forms and is refused.
  const QString t = texto.trimmed();
  QDate fecha = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
  if (!fecha.isValid()) fecha = LeerFechaTexto(t);
  if (!fecha.isValid()) Rechazar(QStringLiteral("Fecha no válida: \"%1\".").arg(texto));
  return fecha;
}

// An empty or Null bound makes the range cover no age. Both bounds are inclusive: with 0 to 5, age
// 5 is covered and 6 is not.
bool EnRango(const QVariant& desde, const QVariant& hasta, int edad) {
  if (desde.isNull() || hasta.isNull() || desde.toString().trimmed().isEmpty() ||
      hasta.toString().trimmed().isEmpty()) {
    return false;
  }
  return desde.toLongLong() <= edad && edad <= hasta.toLongLong();
}

}  // namespace

// ---- Document guards --------------------------------------------------------

int FilaSinSaldoLote(const ModeloGrilla& filas, int columnaSuministro, int columnaLote, int columnaCantidad,
                     bool abrir) {
  // One unit spans the whole loop, so every balance read runs within it.
  UnidadTrabajo unidad(abrir);
  // Per supply and lot: its balance read once, and the quantities asked so
  // far by the rows above, so several rows of one lot are judged together.
  struct Lote {
    QVariant saldo;
    double pedido = 0;
  };
  QHash<QString, Lote> lotes;
  // Row 0 is never read.
  for (int fila = 1; fila < filas.Filas(); ++fila) {
    const double cantidad = ValorNumerico(filas.Texto(fila, columnaCantidad));
    // Zero and negative quantities, including unreadable cells (which read as 0), are skipped
    // without reading any balance.
    if (!(cantidad > 0)) continue;
    const QVariant suministro = ClaveCelda(filas.Texto(fila, columnaSuministro));
    const QVariant lote = ClaveCelda(filas.Texto(fila, columnaLote));
    // The unit-separator character keeps the keys apart: supply 1 with lot 23 and supply 12 with
    // lot 3 give different keys.
    const QString clave = suministro.toString() + QLatin1Char('\x1f') + lote.toString();
    auto it = lotes.find(clave);
    if (it == lotes.end()) {
      Lote nuevo;
      nuevo.saldo = LeerSaldoLoteCelda(suministro, lote);
      it = lotes.insert(clave, nuevo);
    }
    it->pedido += cantidad;
    // The demand adds up over rows: with a balance of 10, a row asking 6 passes and a later row of
    // the same lot asking 5 reaches 11 and is returned. A Null balance fails at the first row of
    // its lot.
    if (it->saldo.isNull() || it->pedido > it->saldo.toDouble()) return fila;
  }
  return -1;
}

bool ValidarMesCerrado(const QString& fecha) {
  const QDate dia = LeerFechaTexto(fecha);
  // A bad date is refused before any connection is opened.
  if (!dia.isValid()) Rechazar(QStringLiteral("Fecha no válida: \"%1\".").arg(fecha));
  const int mes = dia.month();

  // The reason is settled inside the inner block, so its unit has ended before any warning is
  // shown.
  enum class Motivo { Ninguno, MesCerrado, FaltaInforme } motivo = Motivo::Ninguno;
  {
    UnidadTrabajo unidad(true);
    if (mes == 1) {
      // December belongs to the previous working year: January asks only
      // that its own report does not exist yet.
      if (ExisteImmDelMes(1)) motivo = Motivo::MesCerrado;
    } else {
      // Whether any movement is dated before the first day of the document's month; without one,
      // as in the first month of use, the previous report is not asked for.
      const bool hayAnteriores = HayFila(QStringLiteral("SELECT a.MovId AS Id FROM TblMovimiento AS a "
                                                        "WHERE a.MovFch < ? LIMIT 1"),
                                         {PrimerDiaMesSql(dia)});
      // The missing previous report is checked first: a month with earlier movements and no report
      // for the month before is refused for that reason, even when its own report also exists.
      if (hayAnteriores && !ExisteImmDelMes(mes - 1)) {
        motivo = Motivo::FaltaInforme;
      } else if (ExisteImmDelMes(mes)) {
        motivo = Motivo::MesCerrado;
      }
    }
  }

  switch (motivo) {
    case Motivo::Ninguno:
      return false;
    case Motivo::FaltaInforme:
      MostrarAdvertencia(QStringLiteral("No puede guardar registros el mes de ") + NombreMes(mes) +
                         QStringLiteral(" sin antes generar el (IMM) de ") + NombreMes(mes - 1) + QStringLiteral("."));
      return true;
    case Motivo::MesCerrado:
      MostrarAdvertencia(QStringLiteral("No puede guardar registros el mes de ") + NombreMes(mes) +
                         QStringLiteral("  sin antes elimiar el (IMM) de ") + NombreMes(mes) + QStringLiteral("."));
      return true;
  }
  // Reached only by a value outside the three enumerators.
  return false;
}

QDate FechaUltimoMovimientoPosterior(const QDate& fecha) {
  QDate ultima;
  {
    UnidadTrabajo unidad(true);
    // The last movement is the most recently recorded row, not the one with
    // the latest date.
    const QVariant valor =
        ValorSql(QStringLiteral("SELECT a.MovFch AS Fch FROM TblMovimiento AS a ORDER BY a.MovId DESC LIMIT 1"));
    // With an empty ledger `ultima` stays invalid and the next line accepts any date.
    if (!valor.isNull()) ultima = FechaGuardada(valor);
  }
  // Example: a last movement on day 10 with `fecha` on day 9 returns day 10; `fecha` on day 10 or
  // later returns an invalid date.
  if (!ultima.isValid() || ultima <= fecha) return QDate();
  return ultima;
}

bool ValidarCobertura(int fuente, int programa, int edad, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // Only the first coverage row of the pair is read.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.CobNro AS Nro, a.Cobd1 AS Rd1, a.Coba1 AS Ra1, "
                                           "a.Cobd2 AS Rd2, a.Coba2 AS Ra2, a.Cobd3 AS Rd3, a.Coba3 AS Ra3 "
                                           "FROM TblCobertura AS a "
                                           "WHERE a.FinId = ? AND a.PrgId = ? LIMIT 1"),
                            {fuente, programa});
  // No row: the pair has no age restriction.
  if (!q.next()) return true;
  const int rangos = q.value(0).toInt();
  // A count of 0, a negative one or one above 3 is taken as no restriction.
  if (rangos < 1 || rangos > 3) return true;
  for (int r = 0; r < rangos; ++r) {
    // Range r reads columns 1 + 2r and 2 + 2r: r = 2 reads Cobd3 and Coba3. Any one matching range
    // is enough.
    if (EnRango(q.value(1 + 2 * r), q.value(2 + 2 * r), edad)) return true;
  }
  return false;
}

// ---- State checks -----------------------------------------------------------

bool ValidarActualizacionesCatalogo(bool abrir) {
  UnidadTrabajo unidad(abrir);
  // Dates compared as days: a stored time of day makes no difference.
  return HayFila(
      QStringLiteral("SELECT a.ActId FROM TblActualizaciones AS a "
                     "WHERE substr(a.ActAct, 1, 10) <> substr(a.ActFch, 1, 10) LIMIT 1"));
}

void VerificarProgramaServicios() {
  // No unit is built here; the caller's connection is used.
  ExisteProgramaServicios =
      HayFila(QStringLiteral("SELECT a.PrgId AS Id FROM TblProgramas AS a "
                             "WHERE a.PrgAct = 1 AND a.PrgTip = 3 LIMIT 1"));
}

bool ExistePrestacionPrograma(int programa, bool abrir) {
  UnidadTrabajo unidad(abrir);
  return HayFila(QStringLiteral("SELECT a.PreId AS Id FROM TblPrestacion AS a "
                                "WHERE a.PreAct = 1 AND a.PrgId = ? LIMIT 1"),
                 {programa});
}

bool ExistePrestacionProgramaCodigo(int programa, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // The programme is matched through the national list joined on the service code, not through the
  // selected row's own PrgId.
  return HayFila(QStringLiteral("SELECT a.PreId AS Id FROM TblPrestacion AS a "
                                "JOIN TblPrestaciones AS b ON a.PreCod = b.PreCod "
                                "WHERE a.PreAct = 1 AND b.PrgId = ? LIMIT 1"),
                 {programa});
}

// ---- Existence checks -------------------------------------------------------

bool ExisteRegistro(const QString& tabla, int textos, const QString& campoTexto1, const QString& valorTexto1,
                    const QString& campoTexto2, const QString& valorTexto2, const QString& campoTexto3,
                    const QString& valorTexto3, int numeros, const QString& campoNumero1, long long valorNumero1,
                    const QString& campoNumero2, long long valorNumero2, const QString& campoNumero3,
                    long long valorNumero3, bool abrir) {
  // The counts are checked before any name, so a bad count throws before anything else runs.
  if (textos < 0 || textos > 3 || numeros < 0 || numeros > 3) {
    Rechazar(QStringLiteral("ExisteRegistro: se admiten de 0 a 3 condiciones de cada clase."));
  }
  // Only the first `textos` and `numeros` entries are used; the later arguments are ignored and
  // their names are never checked.
  const QString camposTexto[] = {campoTexto1, campoTexto2, campoTexto3};
  const QString valoresTexto[] = {valorTexto1, valorTexto2, valorTexto3};
  const QString camposNumero[] = {campoNumero1, campoNumero2, campoNumero3};
  const long long valoresNumero[] = {valorNumero1, valorNumero2, valorNumero3};

  QStringList condiciones;
  QVariantList valores;
  for (int i = 0; i < textos; ++i) {
    // Texts compare as the original database compared them: without regard
    // to case.
    condiciones << Campo(camposTexto[i]) + QStringLiteral(" = ? COLLATE NOCASE");
    valores << valoresTexto[i];
  }
  for (int i = 0; i < numeros; ++i) {
    condiciones << Campo(camposNumero[i]) + QStringLiteral(" = ?");
    valores << valoresNumero[i];
  }
  // Every name is validated before the unit is built below, so a refused name throws before any
  // connection is opened.
  QString sql = QStringLiteral("SELECT 1 FROM ") + Tabla(tabla);
  if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
  sql += QStringLiteral(" LIMIT 1");

  UnidadTrabajo unidad(abrir);
  return HayFila(sql, valores);
}

bool ExisteRegistroFecha(const QString& tabla, const QString& campo, const QString& fecha, bool abrir) {
  const QDate dia = FechaArgumento(fecha);
  const QString c = Campo(campo);
  // The whole day: a stored date, or a stamp of any time of that day.
  const QString sql = QStringLiteral("SELECT 1 FROM ") + Tabla(tabla) + QStringLiteral(" WHERE ") + c +
                      QStringLiteral(" >= ? AND ") + c + QStringLiteral(" < ? LIMIT 1");
  UnidadTrabajo unidad(abrir);
  return HayFila(sql, {FormatearFechaSql(dia), FormatearFechaSql(dia.addDays(1))});
}

bool ExisteInformeImm(int mes, bool abrir) {
  UnidadTrabajo unidad(abrir);
  // Shares the working-year filter of the month-closed guard.
  return ExisteImmDelMes(mes);
}

bool ExisteInformeFopo(int mes, bool abrir) {
  UnidadTrabajo unidad(abrir);
  return HayFila(QStringLiteral("SELECT a.FOPONro AS Nro "
                                "FROM TblFOPOs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                "WHERE b.GesNro = ? AND a.FOPONro = ? LIMIT 1"),
                 {QVariant::fromValue(GestionActual), mes});
}

bool ExisteInformeCpt(int trimestre, bool abrir) {
  UnidadTrabajo unidad(abrir);
  return HayFila(QStringLiteral("SELECT a.CPTId AS Id "
                                "FROM TblCPTs AS a JOIN TblGestion AS b ON a.GesId = b.GesId "
                                "WHERE b.GesNro = ? AND a.CPTNro = ? LIMIT 1"),
                 {QVariant::fromValue(GestionActual), trimestre});
}

// ---- Validity of a database file by its marker column -----------------------

MarcaArchivo MarcaDeArchivo(ArchivoMarcado tipo) {
  // The switch covers all thirteen kinds, each with a literal table and field of the program;
  // these still pass the name checks in ExisteTabla.
  switch (tipo) {
    case ArchivoMarcado::Respaldo:
      return {QStringLiteral("TblMovimientoBot As a"), QStringLiteral("a.MvbId")};
    case ArchivoMarcado::Distribucion:
      return {QStringLiteral("TblDistribucion As a"), QStringLiteral("a.DisDoc")};
    case ArchivoMarcado::Receta:
      return {QStringLiteral("TblReceta As a"), QStringLiteral("a.RecId")};
    case ArchivoMarcado::ListaPacientes:
      return {QStringLiteral("TblPacientes As a"), QStringLiteral("a.PacCod")};
    case ArchivoMarcado::ActActualizaciones:
      return {QStringLiteral("TblActualizaciones As a"), QStringLiteral("a.ActId")};
    case ArchivoMarcado::ActMedicamentos:
      return {QStringLiteral("TblMedicamentos As a"), QStringLiteral("a.MedCod")};
    case ArchivoMarcado::ActInsumos:
      return {QStringLiteral("TblInsumos As a"), QStringLiteral("a.InsCod")};
    case ArchivoMarcado::ActReactivos:
      return {QStringLiteral("TblReactivos As a"), QStringLiteral("a.ReaCod")};
    case ArchivoMarcado::ActPrestaciones:
      return {QStringLiteral("TblPrestaciones As a"), QStringLiteral("a.PreCod")};
    case ArchivoMarcado::ActDiagnosticos:
      return {QStringLiteral("TblDiagnosticos As a"), QStringLiteral("a.DiaCod")};
    case ArchivoMarcado::ActEstablecimientos:
      return {QStringLiteral("TblEstablecimientos As a"), QStringLiteral("a.EstCod")};
    case ArchivoMarcado::ActEquivalencias:
      return {QStringLiteral("TblEquivalencias As a"), QStringLiteral("a.MedCod")};
    case ArchivoMarcado::ActPreguntas:
      return {QStringLiteral("TblPreguntas As a"), QStringLiteral("a.PtaCod")};
  }
  // Reached only for a value cast from outside the enumeration; Rechazar does not return, so no
  // value is needed after it.
  Rechazar(QStringLiteral("Clase de archivo desconocida."));
}

bool ExisteTabla(const QString& tabla, const QString& campo) {
  // Fails on the file's missing table or column; no row needs to exist.
  EjecutarSql(QStringLiteral("SELECT ") + Campo(campo) + QStringLiteral(" FROM ") + Tabla(tabla) +
              QStringLiteral(" LIMIT 1"));
  return true;
}

bool ExisteTabla(ArchivoMarcado tipo) {
  // Goes through the same name checks as a direct call.
  const MarcaArchivo marca = MarcaDeArchivo(tipo);
  return ExisteTabla(marca.tabla, marca.campo);
}
