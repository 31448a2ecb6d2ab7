/*
 * Reads an import file whole into memory, checks the forms of its rows, shows them in preview
 * grids and writes the same rows into a store. LeerArchivoImportacion calls Leer, which passes the
 * file through the gate, tests the marker table, checks the layout, reads each table of
 * TablasImportacion in order, closes the connection and then runs RevisarFormas on the rows in
 * memory. RevisarFormas rewrites keys as integers and dates as yyyy-MM-dd in place, so
 * GuardarImportacion writes these checked values. The order of TablasImportacion indexes both the
 * rows read and the kReceta…kPacientesReceta constants. Each store function opens its store, works
 * in one Transaccion and closes the connection on both the success and the error path.
 */
#include "intercambio/ImportacionArchivos.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <new>

#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/FilasNativas.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace {

// Joins the lines of a user message, so the reason always sits on the line after the file's name.
const QString CR = QStringLiteral("\r");
// The one form dates take inside the rows and in the store; FechaIso and TextoCeldaImportacion
// read this same form back.
const QString kFormatoBase = QStringLiteral("yyyy-MM-dd");

// The 16-column patient layout both kinds show; its first column is the
// prescription key or the patient's code.
TablaImportacion TablaPacientes(const QString& primera) {
  // Four parallel lists: the columns read, the grid headings and the widths. A read column can
  // differ from its heading, as "Segip" under "PacSeg". Column 9 is PacFch in both kinds, which
  // kPacFch relies on.
  return {QStringLiteral("TblPacientes"),
          {primera, "PacOtr", "PacNom", "PacApe", "PacApm", "PacSex", "PacIde", "PacExp", "PacDom", "PacFch", "PacCom",
           "Segip", "CodMuOr", "CodEsOr", "CodEnt", "PacNac"},
          {"PacCod", "PacOtr", "PacNom", "PacApe", "PacApm", "PacSex", "PacIde", "PacExp", "PacDom", "PacNac", "PacCom",
           "PacSeg", "CodMun", "CodEst", "CodEnt", "CodPai"},
          {800, 800, 2000, 2000, 2000, 500, 1000, 500, 800, 950, 800, 800, 800, 800, 800, 800}};
}

// The grids of the prescription kind: TblReceta, TblPrestaciones,
// TblSuministros, TblPacientes.
constexpr int kReceta = 0;
// These indexes must follow the order of the prescription vector in TablasImportacion.
constexpr int kPrestaciones = 1;
constexpr int kSuministros = 2;
constexpr int kPacientesReceta = 3;

// Columns by position in their table's layout.
constexpr int kRecId = 0;
// RecId is column 0 in all four prescription tables, including the patient table built with
// "RecId" first.
constexpr int kRecTip = 1;
constexpr int kFinId = 2;
constexpr int kRecAte = 5;
constexpr int kRecAlt = 6;
// The position of PacFch in TablaPacientes, the same for the prescription patients and for the
// list.
constexpr int kPacFch = 9;

// The patient columns that lose their leading and trailing blanks.
const QSet<QString>& ColumnasRecortadas() {
  // Built once, on the first call.
  static const QSet<QString> columnas{"PacNom", "PacApe", "PacApm", "PacSex", "PacDom"};
  return columnas;
}

// ---- Reading values ------------------------------------------------------------------

bool Vacio(const QVariant& v) {
  // A text of blanks only counts as empty; a number 0 does not.
  return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// A whole number: an integer, a real without a fraction, or a text of digits.
std::optional<long long> Entero(const QVariant& v) {
  // Integers pass as they are. A real passes only when finite, below 1e15 in size and without a
  // fraction, so 3.0 gives 3 and 2.5 gives nullopt. A text passes only as a sign and 1 to 15
  // digits, so " 42 " gives 42 and "1e3" gives nullopt. Every other type is refused.
  if (v.isNull()) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return v.toLongLong();
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (!std::isfinite(d) || std::fabs(d) >= 1e15 || d != std::trunc(d)) return std::nullopt;
      return static_cast<long long>(d);
    }
    case QMetaType::QString: {
      static const QRegularExpression digitos(QStringLiteral("^[+-]?[0-9]{1,15}$"));
      const QString t = v.toString().trimmed();
      if (!digitos.match(t).hasMatch()) return std::nullopt;
      return t.toLongLong();
    }
    default:
      return std::nullopt;
  }
}

bool EsNumero(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return true;
    case QMetaType::Double:
      return std::isfinite(v.toDouble());
    case QMetaType::QString: {
      bool ok = false;
      const double d = v.toString().trimmed().toDouble(&ok);
      return ok && std::isfinite(d);
    }
    default:
      return false;
  }
}

// A text as yyyy-MM-dd, read digit by digit (as QDate::fromString with
// that form reads it, at a small part of its cost on tens of thousands of
// rows); an invalid date otherwise.
QDate FechaIso(const QString& t) {
  // The length must be exactly 10 with dashes at positions 4 and 7; any other character at a digit
  // position refuses the text.
  if (t.size() != 10 || t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-')) return QDate();
  int partes[3] = {0, 0, 0};
  const int inicio[3] = {0, 5, 8};
  const int largo[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = inicio[p]; i < inicio[p] + largo[p]; ++i) {
      const QChar c = t.at(i);
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QDate();
      // Each part builds up digit by digit, so a month "07" gives 7.
      partes[p] = partes[p] * 10 + (c.unicode() - '0');
    }
  }
  // QDate makes an invalid date from an impossible part, such as month 13 or day 31 of a 30-day
  // month, so such a text is refused.
  return QDate(partes[0], partes[1], partes[2]);
}

// A date as the file holds it: a date value, or a text as yyyy-MM-dd (with
// a time of day of midnight, as a Jet date comes) or dd/mm/yyyy.
std::optional<QDate> Fecha(const QVariant& v) {
  // Tried in order: a date value; a date-time only at midnight; a text as yyyy-MM-dd, then
  // dd/MM/yyyy, then the two date-time forms only at midnight. A date-time with another time of
  // day gives nullopt, so its row is refused.
  QDate fecha;
  if (v.typeId() == QMetaType::QDate) {
    fecha = v.toDate();
  } else if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime momento = v.toDateTime();
    if (momento.time() == QTime(0, 0)) fecha = momento.date();
  } else if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    fecha = FechaIso(t);
    if (!fecha.isValid()) fecha = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // The break at the top skips these forms once an earlier one matched.
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
      if (fecha.isValid()) break;
      const QDateTime momento = QDateTime::fromString(t, formato);
      if (momento.isValid() && momento.time() == QTime(0, 0)) fecha = momento.date();
    }
  }
  if (!fecha.isValid()) return std::nullopt;
  return fecha;
}

QString Mostrar(const QVariant& v) { return v.isNull() ? QStringLiteral("vacío") : v.toString(); }

// "Tabla TblReceta, fila 3: …"
QString EnFila(const TablaImportacion& tabla, int fila, const QString& texto) {
  // The row shown counts from 1, so index 2 is named "fila 3".
  return QStringLiteral("Tabla %1, fila %2: %3").arg(tabla.tabla).arg(fila + 1).arg(texto);
}

// Checks a whole number in [minimo, maximo] and keeps it as such.
QString RevisarEntero(const TablaImportacion& tabla, QVariantList& fila, int n, int columna, long long minimo,
                      long long maximo, const QString& rango) {
  // On success the cell is rewritten as a long long, so a text "7" becomes 7 and later steps can
  // read it with toLongLong.
  const std::optional<long long> valor = Entero(fila.at(columna));
  if (!valor || *valor < minimo || *valor > maximo) {
    return EnFila(tabla, n,
                  QStringLiteral("%1 (%2) %3.").arg(tabla.columnas.at(columna), Mostrar(fila.at(columna)), rango));
  }
  fila[columna] = *valor;
  return QString();
}

// Checks a date when there is one and keeps it as yyyy-MM-dd.
QString RevisarFecha(const TablaImportacion& tabla, QVariantList& fila, int n, int columna) {
  // An empty date is allowed and left as it is.
  if (Vacio(fila.at(columna))) return QString();
  const std::optional<QDate> fecha = Fecha(fila.at(columna));
  if (!fecha) {
    return EnFila(
        tabla, n,
        QStringLiteral("%1 (%2) no es una fecha.").arg(tabla.columnas.at(columna), fila.at(columna).toString()));
  }
  // A date value and a dd/MM/yyyy text both end up as the same yyyy-MM-dd text.
  fila[columna] = fecha->toString(kFormatoBase);
  return QString();
}

QString RevisarNumero(const TablaImportacion& tabla, const QVariantList& fila, int n, int columna) {
  // Null passes. The value is not rewritten, so a numeric text stays a text.
  if (fila.at(columna).isNull() || EsNumero(fila.at(columna))) return QString();
  return EnFila(
      tabla, n,
      QStringLiteral("%1 (%2) no es un número.").arg(tabla.columnas.at(columna), fila.at(columna).toString()));
}

// The prescription key of a row of TblPrestaciones, TblSuministros or
// TblPacientes: one of the file's prescriptions.
QString RevisarReferencia(const TablaImportacion& tabla, QVariantList& fila, int n, const QSet<long long>& recetas) {
  // The key must be an integer that TblReceta's pass collected, and is rewritten as an integer for
  // the later passes and for the keyed delete in GuardarImportacion.
  const std::optional<long long> id = Entero(fila.at(kRecId));
  if (!id || !recetas.contains(*id)) {
    return EnFila(
        tabla, n,
        QStringLiteral("RecId (%1) no corresponde a ninguna prescripción del archivo.").arg(Mostrar(fila.at(kRecId))));
  }
  fila[kRecId] = *id;
  return QString();
}

// Runs in order: TblReceta first, because it fills the set of keys the other tables are checked
// against; then the services and supplies; then the patients; then a last pass over TblReceta. The
// first fault found ends the check.
QString RevisarPrescripciones(DatosImportacion& datos) {
  const std::vector<TablaImportacion>& tablas = TablasImportacion(ClaseImportacion::Prescripciones);
  QSet<long long> recetas;
  QString falla;
  {
    const TablaImportacion& t = tablas[kReceta];
    FilasTabla& filas = datos.tablas[kReceta];
    for (int n = 0; n < int(filas.size()); ++n) {
      QVariantList& f = filas[size_t(n)];
      const QString enteroPositivo = QStringLiteral("no es un número entero de 1 o más");
      // The upper bound of fifteen nines matches the 15 digits Entero accepts.
      if (!(falla = RevisarEntero(t, f, n, kRecId, 1, 999999999999999LL, enteroPositivo)).isEmpty()) return falla;
      const long long id = f.at(kRecId).toLongLong();
      // The same key twice in TblReceta is refused.
      if (recetas.contains(id)) return EnFila(t, n, QStringLiteral("RecId (%1) está repetido.").arg(id));
      recetas.insert(id);
      if (!(falla = RevisarEntero(t, f, n, kRecTip, 1, 4, QStringLiteral("no está entre 1 y 4"))).isEmpty())
        return falla;
      if (!(falla = RevisarEntero(t, f, n, kFinId, 1, 3, QStringLiteral("no está entre 1 y 3"))).isEmpty())
        return falla;
      // Both dates are optional; RevisarFecha accepts an empty one.
      for (int c : {kRecAte, kRecAlt}) {
        if (!(falla = RevisarFecha(t, f, n, c)).isEmpty()) return falla;
      }
    }
  }
  // Every column from index 2 on must be a number or Null; column 0 went through RevisarReferencia
  // and column 1 is not checked.
  for (int g : {kPrestaciones, kSuministros}) {
    const TablaImportacion& t = tablas[size_t(g)];
    FilasTabla& filas = datos.tablas[size_t(g)];
    for (int n = 0; n < int(filas.size()); ++n) {
      QVariantList& f = filas[size_t(n)];
      if (!(falla = RevisarReferencia(t, f, n, recetas)).isEmpty()) return falla;
      for (int c = 2; c < t.columnas.size(); ++c) {
        if (!(falla = RevisarNumero(t, f, n, c)).isEmpty()) return falla;
      }
    }
  }
  // Maps each key to the row of its patient, so a second patient can name the first one's row.
  QHash<long long, int> pacientes;
  {
    const TablaImportacion& t = tablas[kPacientesReceta];
    FilasTabla& filas = datos.tablas[kPacientesReceta];
    for (int n = 0; n < int(filas.size()); ++n) {
      QVariantList& f = filas[size_t(n)];
      if (!(falla = RevisarReferencia(t, f, n, recetas)).isEmpty()) return falla;
      const long long id = f.at(kRecId).toLongLong();
      if (pacientes.contains(id)) {
        return EnFila(
            t, n,
            QStringLiteral("la prescripción %1 ya tiene un paciente (fila %2).").arg(id).arg(pacientes.value(id) + 1));
      }
      pacientes.insert(id, n);
      if (!(falla = RevisarFecha(t, f, n, kPacFch)).isEmpty()) return falla;
    }
  }
  // Every prescription must have a patient row. The latest attention date is gathered from RecAte,
  // already in yyyy-MM-dd form; an empty date reads as invalid and is skipped.
  const TablaImportacion& t = tablas[kReceta];
  const FilasTabla& filas = datos.tablas[kReceta];
  QDate ultima;
  for (int n = 0; n < int(filas.size()); ++n) {
    const long long id = filas[size_t(n)].at(kRecId).toLongLong();
    if (!pacientes.contains(id)) return EnFila(t, n, QStringLiteral("la prescripción %1 no tiene paciente.").arg(id));
    const QDate atencion = FechaIso(filas[size_t(n)].at(kRecAte).toString());
    if (atencion.isValid() && (!ultima.isValid() || atencion > ultima)) ultima = atencion;
  }
  // Kept empty when no prescription has an attention date.
  datos.ultimaAtencion = ultima.isValid() ? ultima.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  return QString();
}

// A list row needs a PacCod; its date is optional and is rewritten like the others.
QString RevisarLista(DatosImportacion& datos) {
  const TablaImportacion& t = TablasImportacion(ClaseImportacion::ListaPacientes).front();
  FilasTabla& filas = datos.tablas.front();
  for (int n = 0; n < int(filas.size()); ++n) {
    QVariantList& f = filas[size_t(n)];
    if (Vacio(f.at(0))) return EnFila(t, n, QStringLiteral("PacCod está vacío."));
    const QString falla = RevisarFecha(t, f, n, kPacFch);
    if (!falla.isEmpty()) return falla;
  }
  return QString();
}

// The file's name only, not its folder, goes on the second line.
QString NoValido(const QString& ruta) {
  return QStringLiteral("El archivo no es valido o esta dañado.") + CR + QStringLiteral("( ") +
         QFileInfo(ruta).fileName() + QStringLiteral(" ).");
}

// The tables and columns of the kind as the gate checks them: each read
// column present (its values are checked as they are read), no row wider
// than its table.
DisenoArchivo DisenoImportacion(ClaseImportacion clase) {
  // One table per table of the kind, each column given by name alone.
  DisenoArchivo diseno;
  for (const TablaImportacion& t : TablasImportacion(clase)) {
    TablaDiseno tabla{t.tabla, {}};
    for (const QString& columna : t.columnas) tabla.columnas.push_back({columna});
    diseno.push_back(std::move(tabla));
  }
  return diseno;
}

// The columns are named from the program's own layout under the alias a; the expected width is the
// number of columns.
FilasTabla LeerTabla(const TablaImportacion& t) {
  QStringList campos;
  for (const QString& c : t.columnas) campos << QStringLiteral("a.") + c;
  // Names of the program's own layout; the file gives only values.
  return LeerFilasNativas(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                              t.tabla + QStringLiteral(" AS a"),
                          int(t.columnas.size()));
}

// The form checks run after the connection is closed, on the rows in memory.
LecturaImportacion Leer(const QString& ruta, ClaseImportacion clase) {
  LecturaImportacion lectura;
  lectura.datos.clase = clase;
  // `sinLeer`: a file the gate refused before reading it, told only why.
  const auto rechazar = [&](const QString& linea, bool sinLeer = false) {
    lectura.valida = false;
    lectura.datos.tablas.clear();
    // A file refused before reading shows its reason alone; otherwise the not-valid message, with
    // the reason on the next line when there is one.
    lectura.mensaje = sinLeer ? linea : NoValido(ruta) + (linea.isEmpty() ? QString() : CR + linea);
    return lectura;
  };
  // The gate of every file from outside: why it refused goes on the line
  // below the message.
  RechazoArchivo rechazo;
  if (!AbrirBaseArchivo(ruta, &rechazo)) return rechazar(rechazo.texto, RechazoSinLeer(rechazo));
  try {
    // The marker table follows the kind; when the test throws, the file is refused with no reason
    // line.
    ExisteTabla(clase == ClaseImportacion::Prescripciones ? ArchivoMarcado::Receta : ArchivoMarcado::ListaPacientes);
  } catch (const ErrorBaseDatos&) {
    CerrarConexion();
    return rechazar(QString());
  }
  if (!RevisarDisenoArchivo(DisenoImportacion(clase), &rechazo)) return rechazar(rechazo.texto);
  try {
    for (const TablaImportacion& t : TablasImportacion(clase)) lectura.datos.tablas.push_back(LeerTabla(t));
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    // A failing read is described from the SQLite code of the error.
    return rechazar(TextoFallaLectura(e.CodigoSqlite(), ruta));
  }
  CerrarConexion();
  const QString falla = RevisarFormas(lectura.datos);
  if (!falla.isEmpty()) return rechazar(falla);
  lectura.valida = true;
  return lectura;
}

// Writes the rows of `filas` into `tabla`'s columns, its name columns
// trimmed.
void InsertarFilas(const TablaImportacion& t, const FilasTabla& filas) {
  // One flag per column, in the same order as the columns written.
  QList<bool> recortar;
  for (const QString& c : t.columnas) recortar << ColumnasRecortadas().contains(c);
  InsertarFilasNativas(t.tabla, t.columnas, filas, recortar);
}

}  // namespace

// Any other key gives nullopt.
std::optional<ClaseImportacion> ClaseDeClave(const QString& clave) {
  if (clave == QLatin1String("AdmHerImpPre")) return ClaseImportacion::Prescripciones;
  if (clave == QLatin1String("AdmHerImpLis")) return ClaseImportacion::ListaPacientes;
  return std::nullopt;
}

const std::vector<TablaImportacion>& TablasImportacion(ClaseImportacion clase) {
  // Built once. Both kinds share TablaPacientes, with RecId or PacCod as its first column; this
  // order fixes the grid order and the kReceta…kPacientesReceta indexes.
  static const std::vector<TablaImportacion> prescripciones{
      {QStringLiteral("TblReceta"),
       {"RecId", "RecTip", "FinId", "PrgSgs", "RecNro", "RecAte", "RecAlt", "PsrIde"},
       {"RecId", "RecTip", "FinId", "PrgId", "RecNro", "RecAte", "RecAlt", "PsrId"},
       {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
      {QStringLiteral("TblPrestaciones"),
       {"RecId", "PreCod", "PreNue", "PreRep", "PreNro"},
       {"RecId", "PreCod", "PreNue", "PreRep", "PreNro"},
       {1000, 1000, 1000, 1000, 1000}},
      {QStringLiteral("TblSuministros"),
       {"RecId", "SumCod", "SumRec"},
       {"RecId", "SumCod", "SumRec"},
       {1000, 1000, 1000}},
      TablaPacientes(QStringLiteral("RecId"))};
  static const std::vector<TablaImportacion> lista{TablaPacientes(QStringLiteral("PacCod"))};
  // Any kind other than Prescripciones gets the list layout.
  return clase == ClaseImportacion::Prescripciones ? prescripciones : lista;
}

QString RevisarFormas(DatosImportacion& datos) {
  // Guards the fixed table indexes the checks use: prescription data holding three tables is
  // refused here, before any of them is read.
  if (datos.tablas.size() != TablasImportacion(datos.clase).size()) return QStringLiteral("Faltan tablas del archivo.");
  return datos.clase == ClaseImportacion::Prescripciones ? RevisarPrescripciones(datos) : RevisarLista(datos);
}

LecturaImportacion LeerArchivoImportacion(const QString& ruta, ClaseImportacion clase) {
  // Reading a whole file can run out of memory. The connection is then closed and the reading
  // comes back not valid, with no tables.
  try {
    return Leer(ruta, clase);
  } catch (const std::bad_alloc&) {
    CerrarConexion();
    LecturaImportacion lectura;
    lectura.datos.clase = clase;
    lectura.mensaje = NoValido(ruta) + CR + QStringLiteral("No hay memoria suficiente para leerlo.");
    return lectura;
  }
}

QString TextoCeldaImportacion(const QVariant& valor, const QString& columna) {
  if (valor.isNull()) return QString();
  // Reals are written with TextoReal. Only the three date columns are reordered, and only when the
  // text is a valid yyyy-MM-dd; any other value shows as its text.
  if (valor.typeId() == QMetaType::Double) return TextoReal(valor.toDouble());
  if (columna == QLatin1String("RecAte") || columna == QLatin1String("RecAlt") || columna == QLatin1String("PacFch")) {
    // yyyy-MM-dd shown as dd/MM/yyyy, its digits moved in place.
    const QString texto = valor.toString();
    if (FechaIso(texto).isValid()) {
      // Starts as ten slashes so that positions 2 and 5 keep theirs. Characters 8–9 move to 0–1,
      // 5–6 to 3–4 and 0–3 to 6–9, turning yyyy-MM-dd into dd/MM/yyyy.
      QString dia(10, QLatin1Char('/'));
      for (int i = 0; i < 2; ++i) {
        dia[i] = texto.at(8 + i);
        dia[3 + i] = texto.at(5 + i);
      }
      for (int i = 0; i < 4; ++i) dia[6 + i] = texto.at(i);
      return dia;
    }
  }
  return valor.toString();
}

void LlenarGrillaImportacion(Grilla& grilla, const TablaImportacion& tabla, const FilasTabla& filas) {
  grilla.IniciarCarga();
  // Grid row 0 is the heading, so row f of the file goes to grid row f + 1.
  grilla.SetRows(1 + int(filas.size()));
  for (int f = 0; f < int(filas.size()); ++f) {
    const QVariantList& fila = filas[size_t(f)];
    for (int c = 0; c < fila.size(); ++c) {
      grilla.SetTextMatrix(f + 1, c, TextoCeldaImportacion(fila.at(c), tabla.columnas.at(c)));
    }
  }
  grilla.TerminarCarga();
}

// ---- The stores -------------------------------------------------------------------------

std::optional<long long> SiguienteRecetaImportada(QString* motivo) {
  // Takes the highest RecId. An empty table leaves ultimo at 0 and a highest key of 0 or below is
  // raised to 0, so both give 1; a highest key of 41 gives 42.
  if (!AbrirBasePrescripcion(motivo)) return std::nullopt;
  long long ultimo = 0;
  try {
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.RecId AS Id FROM TblReceta AS a ORDER BY 1 DESC LIMIT 1"));
    if (q.next()) ultimo = q.value(0).toLongLong();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    if (motivo) *motivo = e.Descripcion();
    return std::nullopt;
  }
  CerrarConexion();
  return std::max(ultimo, 0LL) + 1;
}

bool EliminarPrescripcionesPendientes(QString* error) {
  // The message can say that none was deleted because all three deletes share one transaction; an
  // error in any of them skips Confirmar.
  const QString fallo = QStringLiteral("No se pudieron eliminar las prescripciones pendientes; no se eliminó ninguna.");
  if (!AbrirBasePrescripcion(error)) return false;
  try {
    Transaccion t;
    // The services and supplies that point at prescriptions go before TblReceta.
    for (const char* tabla : {"TblPrestaciones", "TblSuministros", "TblReceta"}) {
      EjecutarSql(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    }
    t.Confirmar();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    if (error) *error = fallo + CR + e.Descripcion();
    return false;
  }
  CerrarConexion();
  return true;
}

bool GuardarImportacion(const DatosImportacion& datos, QString* error) {
  const bool recetas = datos.clase == ClaseImportacion::Prescripciones;
  const std::vector<TablaImportacion>& tablas = TablasImportacion(datos.clase);
  // Rows not read for this kind, such as an empty DatosImportacion, are refused before any store
  // is opened.
  if (datos.tablas.size() != tablas.size()) {
    if (error) *error = QStringLiteral("No hay datos leídos para importar.");
    return false;
  }
  if (!(recetas ? AbrirBasePrescripcion(error) : AbrirBaseExterna(error))) return false;
  try {
    Transaccion t;
    if (recetas) {
      // A patient row left in the store under a key of this file would
      // join the new prescription: the file's row takes its place.
      QSqlQuery borrar(ConexionActiva);
      // Prepared once and run for each patient row of the file, with the RecId that
      // RevisarReferencia rewrote as an integer.
      const QString sql = QStringLiteral("DELETE FROM TblPacientes WHERE RecId = ?");
      if (!borrar.prepare(sql)) throw ErrorBaseDatos(borrar.lastError(), sql);
      for (const QVariantList& fila : datos.tablas[kPacientesReceta]) {
        borrar.bindValue(0, fila.at(kRecId));
        if (!borrar.exec()) throw ErrorBaseDatos(borrar.lastError(), sql);
      }
      // All four tables are written in TablasImportacion order, after the deletes and inside the
      // same transaction.
      for (size_t i = 0; i < tablas.size(); ++i) InsertarFilas(tablas[i], datos.tablas[i]);
    } else {
      // The list kind replaces the whole patient table of the external store.
      EjecutarSql(QStringLiteral("DELETE FROM TblPacientes"));
      InsertarFilas(tablas.front(), datos.tablas.front());
    }
    t.Confirmar();
  } catch (const ErrorBaseDatos& e) {
    // The connection is closed before the error is reported, as on the success path.
    CerrarConexion();
    if (error) {
      *error =
          QStringLiteral("No se pudo importar el archivo; no se guardó ninguno de sus datos.") + CR + e.Descripcion();
    }
    return false;
  }
  CerrarConexion();
  return true;
}
