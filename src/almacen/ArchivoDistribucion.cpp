/*
 * Reads a distribution file on the shared connection and turns it into rows of the receipt grid,
 * then matches those rows against the facility's selection. LeerArchivoDistribucion wraps
 * LeerAbierto, which opens and checks the file, reads the header, compares its destination and
 * then reads the lines. The typed cell readers throw CeldaIlegible, which LeerAbierto turns into a
 * refusal. The caller then fills the grid, runs EmparejarPorCodigo before EmparejarPorNombre, may
 * collect LineasSinEmparejar against the loaded rows, and only then calls
 * DepurarLineasDistribucion, because the cleaning removes the rows whose code the matching set to
 * "0".
 */
#include "almacen/ArchivoDistribucion.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>
#include <new>
#include <optional>

#include "almacen/DocumentoAlmacen.h"
#include "datos/ArchivoAjeno.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Sql.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/TextosError.h"

namespace {

namespace ce = columnas_entrada;
namespace cd = columnas_distribucion;

// The blue (0, 112, 192) of a line that raises the supply's valued cost,
// as the typed lines have it.
constexpr ColorVb kAzulValorizar = 0xC07000;

// The kinds matched by code (the national lists) and by name (outside them).
constexpr int kPrimerTipoNacional = 1;
constexpr int kUltimoTipoNacional = 3;
constexpr int kPrimerTipoPropio = 4;
constexpr int kUltimoTipoPropio = 6;

// A whole number no ledger or header column could hold beyond.
constexpr double kEnteroMaximo = 1e15;

// The place name written with every technical detail logged by this reader.
const QString kDonde = QStringLiteral("CargarArchivoDistribucion");

// A cell that cannot be read as its type: the file is not valid. `clase`
// says what the value should have been ("un número", "una fecha"…).
struct CeldaIlegible {
  QString tabla;
  QString columna;
  QString clase;
};

// QFileInfo drops the folder, so a file "envio.dis" in any folder appends "\r(envio.dis)." to the
// text.
QString ConNombreArchivo(const QString& texto, const QString& ruta) {
  return texto + QStringLiteral("\r(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
}

// The QSQLITE driver gives a text cell as a QString and numbers as numeric types, so this tells a
// number written as text from a stored number.
bool EsTextoSqlite(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// ---- Reading a cell as its type ---------------------------------------------------

// A text: any value but Null and a blob (numbers read as their text).
QString Texto(const QVariant& v, const char* tabla, const char* columna) {
  // Numbers are accepted here and read as their text, so a cell holding 12 gives "12".
  if (v.isNull() || v.typeId() == QMetaType::QByteArray)
    throw CeldaIlegible{QLatin1String(tabla), QLatin1String(columna), QStringLiteral("un texto")};
  return v.toString();
}

// A number: an integer or real value, or a text that is a plain decimal
// number ("." as the point, an optional sign).
double Numero(const QVariant& v, const char* tabla, const char* columna) {
  static const QRegularExpression forma(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
  bool ok = false;
  double valor = 0;
  if (!v.isNull() && v.typeId() != QMetaType::QByteArray) {
    if (EsTextoSqlite(v)) {
      const QString texto = v.toString().trimmed();
      if (forma.match(texto).hasMatch()) valor = texto.toDouble(&ok);
    } else {
      valor = v.toDouble(&ok);
    }
  }
  // ok stays false for Null, a blob or a text outside the form. isfinite also refuses an infinite
  // or NaN real cell.
  if (!ok || !std::isfinite(valor))
    throw CeldaIlegible{QLatin1String(tabla), QLatin1String(columna), QStringLiteral("un número")};
  return valor;
}

// A whole number.
long long Entero(const QVariant& v, const char* tabla, const char* columna) {
  const double valor = Numero(v, tabla, columna);
  // For example, 2.5 is refused and 3.0 gives 3. The bound keeps the cast well inside the range of
  // long long.
  if (valor != std::trunc(valor) || std::fabs(valor) >= kEnteroMaximo)
    throw CeldaIlegible{QLatin1String(tabla), QLatin1String(columna), QStringLiteral("un número entero")};
  return static_cast<long long>(valor);
}

// A date: as the copy of a Jet file stores it (yyyy-MM-dd, with or without
// a time of day), or dd/mm/yyyy.
QDate Fecha(const QVariant& v, const char* tabla, const char* columna) {
  QDate fecha;
  // Native date values come first. A text is tried as a plain ISO date, then with a time after a
  // space or a "T", then through LeerFechaTexto. Each later form is tried only while the date is
  // still invalid.
  if (v.typeId() == QMetaType::QDate) {
    fecha = v.toDate();
  } else if (v.typeId() == QMetaType::QDateTime) {
    fecha = v.toDateTime().date();
  } else if (!v.isNull() && EsTextoSqlite(v)) {
    const QString texto = v.toString().trimmed();
    fecha = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    for (const QString& formato : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss")}) {
      if (!fecha.isValid()) fecha = QDateTime::fromString(texto, formato).date();
    }
    if (!fecha.isValid()) fecha = LeerFechaTexto(texto);
  }
  if (!fecha.isValid())
    throw CeldaIlegible{QLatin1String(tabla), QLatin1String(columna), QStringLiteral("una fecha")};
  return fecha;
}

// A number as the grid shows it: whole numbers without decimals.
QString TextoNumero(double valor) { return TextoReal(valor); }

// ---- Header and lines ----------------------------------------------------------------

// The first header row; nothing when the table has none.
std::optional<CabeceraDistribucion> LeerCabeceraDistribucion() {
  // LIMIT 1 with no ORDER BY takes whichever row the table returns first. An empty table gives
  // nothing, which LeerAbierto reports as damaged.
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.DisDoc, a.FinId, a.PrgId, a.DisFch, a.DisCod, a.DisObs FROM TblDistribucion AS a "
                     "LIMIT 1"));
  if (!q.next()) return std::nullopt;
  const char* t = "TblDistribucion";
  CabeceraDistribucion c;
  // Any cell that fails its typed reader throws CeldaIlegible out of this function, and no partial
  // header is returned.
  c.documento = Entero(q.value(0), t, "DisDoc");
  c.fuente = int(Entero(q.value(1), t, "FinId"));
  c.programa = int(Entero(q.value(2), t, "PrgId"));
  c.fecha = Fecha(q.value(3), t, "DisFch");
  c.destino = Texto(q.value(4), t, "DisCod");
  c.observacion = Texto(q.value(5), t, "DisObs");
  return c;
}

// Every line as its 16 grid cells before matching.
QList<QStringList> LeerEntradasDistribucion() {
  // There is no ORDER BY, so the rows keep the table's own order. LineasSinEmparejar depends on
  // the grid keeping that same order.
  QSqlQuery q = EjecutarSql(
      QStringLiteral("SELECT a.EntCod, a.EntLot, a.EntGen, a.EntNac, a.EntVto, a.EntCan, a.EntCos, a.SelTip, "
                     "a.SelNom, a.SelFof, a.SelCon FROM TblEntrada AS a"));
  const char* t = "TblEntrada";
  QList<QStringList> filas;
  while (q.next()) {
    const QString codigo = Texto(q.value(0), t, "EntCod");
    const QString lote = Texto(q.value(1), t, "EntLot");
    // Only "SI" says generic or national; any other text says no, and the
    // grid holds the "NO" the line entry would have given.
    const QString generico =
        Texto(q.value(2), t, "EntGen") == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO");
    const QString nacional =
        Texto(q.value(3), t, "EntNac") == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO");
    const QDate vencimiento = Fecha(q.value(4), t, "EntVto");
    const double cantidad = Numero(q.value(5), t, "EntCan");
    const double unitario = Numero(q.value(6), t, "EntCos");
    // A text cell keeps its written form, so "1.50" stays "1.50". Numero has already validated it.
    // A stored number is formatted by TextoNumero instead.
    const QString costo = EsTextoSqlite(q.value(6)) ? q.value(6).toString().trimmed() : TextoNumero(unitario);
    const long long tipo = Entero(q.value(7), t, "SelTip");
    // All 16 cells start empty, and the columns not set below stay empty.
    QStringList celdas(cd::kColumnas);
    // A supply of "0" marks the row as unmatched. SinSuministro checks it, so both matching passes
    // consider the row.
    celdas[ce::kSuministro] = QStringLiteral("0");
    celdas[cd::kCodigo] = codigo;
    celdas[ce::kLote] = lote;
    celdas[ce::kGenerico] = generico;
    celdas[ce::kNacional] = nacional;
    celdas[ce::kVencimiento] = EscribirFechaTexto(vencimiento);
    celdas[ce::kCantidad] = TextoNumero(cantidad);
    celdas[ce::kUnitario] = costo;
    // The total comes from the parsed values, not the cell text. For example, a quantity of 10 and
    // a cost of 1.5 give 15, formatted with two decimals.
    celdas[cd::kTotal] = FormatearNumero(cantidad * unitario, 2);
    // TipoFila later reads this integer text back to pick the matching pass.
    celdas[cd::kTipo] = QString::number(tipo);
    celdas[cd::kNombre] = Texto(q.value(8), t, "SelNom");
    celdas[cd::kForma] = Texto(q.value(9), t, "SelFof");
    celdas[cd::kConcentracion] = Texto(q.value(10), t, "SelCon");
    filas.append(celdas);
  }
  return filas;
}

// Takes a copy and empties its rows, so a refused reading never carries lines. The header stays as
// far as it was read, for example the destination when the file is meant for another facility.
LecturaDistribucion Rechazo(LecturaDistribucion lectura, ResultadoDistribucion resultado, const QString& mensaje) {
  lectura.resultado = resultado;
  lectura.mensaje = mensaje;
  lectura.filas.clear();
  return lectura;
}

// The checks and the reading, on the connection open on the file.
LecturaDistribucion LeerAbierto(const QString& ruta, const QString& codigoEstablecimiento) {
  LecturaDistribucion lectura;
  const QString noValido = MensajeArchivoNoValido(ruta);
  // The gate of every file from outside, with the tables and columns read
  // here (each value is then read as its type, below).
  const auto columnas = [](std::initializer_list<const char*> nombres) {
    std::vector<ColumnaForma> lista;
    for (const char* nombre : nombres) lista.push_back({QString::fromLatin1(nombre)});
    return lista;
  };
  // Static, so the layout is built on the first call and reused afterwards.
  static const DisenoArchivo diseno{
      {QStringLiteral("TblDistribucion"), columnas({"DisDoc", "FinId", "PrgId", "DisFch", "DisCod", "DisObs"})},
      {QStringLiteral("TblEntrada"), columnas({"EntCod", "EntLot", "EntGen", "EntNac", "EntVto", "EntCan", "EntCos",
                                               "SelTip", "SelNom", "SelFof", "SelCon"})}};
  RechazoArchivo rechazo;
  // A file that cannot be opened is refused with the reason from AbrirArchivoAjeno added to the
  // not-valid message.
  if (!AbrirArchivoAjeno(ruta, diseno, &rechazo)) {
    return Rechazo(lectura, ResultadoDistribucion::NoValido, ConMotivo(noValido, rechazo));
  }
  try {
    // A database error here is logged with its technical detail. The user only sees the plain
    // not-valid message.
    ExisteTabla(ArchivoMarcado::Distribucion);
  } catch (const ErrorBaseDatos& e) {
    plataforma::RegistrarDetalleTecnico(kDonde, ruta + QStringLiteral(": ") + e.DetalleTecnico());
    return Rechazo(lectura, ResultadoDistribucion::NoValido, noValido);
  }

  try {
    const std::optional<CabeceraDistribucion> cabecera = LeerCabeceraDistribucion();
    // A damaged header is reported before the destination is compared, so a damaged file meant for
    // another facility is still called damaged.
    if (!cabecera || cabecera->documento == 0)
      return Rechazo(lectura, ResultadoDistribucion::Danado, MensajeArchivoDanado(ruta));
    lectura.cabecera = *cabecera;
    // Character for character: letter case too.
    if (lectura.cabecera.destino != codigoEstablecimiento)
      return Rechazo(lectura, ResultadoDistribucion::OtroDestino, MensajeOtroDestino(ruta));
    // The lines are read only once the header and the destination have passed.
    lectura.filas = LeerEntradasDistribucion();
  } catch (const ErrorBaseDatos& e) {
    // A limit of the outside file reached, or pages that do not read.
    plataforma::RegistrarDetalleTecnico(kDonde, ruta + QStringLiteral(": ") + e.DetalleTecnico());
    // The user's text gets the failure explained from the SQLite code, after a blank line.
    return Rechazo(lectura, ResultadoDistribucion::NoValido,
                   noValido + QStringLiteral("\r\r") + TextoFallaLectura(e.CodigoSqlite(), ruta));
  } catch (const CeldaIlegible& c) {
    plataforma::RegistrarDetalleTecnico(
        kDonde, ruta + QStringLiteral(": valor ilegible en ") + c.tabla + QLatin1Char('.') + c.columna);
    // The log names table.column. The box names the column, the table and what the value should
    // have been, for example a value in EntCan that is not "un número".
    return Rechazo(lectura, ResultadoDistribucion::NoValido,
                   noValido + QStringLiteral("\r\r") +
                       QStringLiteral("El archivo %1 no es válido: la columna %2 de la tabla %3 tiene un valor que no "
                                      "es %4.")
                           .arg(QFileInfo(ruta).fileName(), c.columna, c.tabla, c.clase));
  }
  // Reached only when no check refused the file.
  lectura.resultado = ResultadoDistribucion::Leido;
  return lectura;
}

// The valuation of a matched row against the supply's valued cost SelCos
// (compared as numbers; kept with two decimals when it stays).
void Valorizar(Grilla& grilla, int fila, const QString& costoSeleccion) {
  // A line cost of 2.50 against a SelCos of 2 is above it, so the row gets "1" and keeps "2.50". A
  // line cost of 1.80, or one equal to SelCos, gets "0" and SelCos with two decimals.
  const QString unitario = grilla.TextMatrix(fila, ce::kUnitario);
  const QString costoValorizado = FormatearNumero(LeerCosto(costoSeleccion), 2);
  if (LeerCosto(unitario) > LeerCosto(costoSeleccion)) {
    grilla.SetTextMatrix(fila, ce::kValorizar, QStringLiteral("1"));
    grilla.SetTextMatrix(fila, ce::kCosto, unitario);
  } else {
    grilla.SetTextMatrix(fila, ce::kValorizar, QStringLiteral("0"));
    grilla.SetTextMatrix(fila, ce::kCosto, costoValorizado);
  }
}

// Joins three consecutive query columns from `primera`. The code pass uses 1 (name, form,
// concentration). The name pass uses 2, because SelCod comes first in its query.
QString Descripcion(const QSqlQuery& q, int primera) {
  return q.value(primera).toString() + QStringLiteral(", ") + q.value(primera + 1).toString() + QStringLiteral(", ") +
         q.value(primera + 2).toString();
}

// A matched row holds a SelId above 0, so a later pass skips it.
bool SinSuministro(const Grilla& grilla, int fila) {
  return grilla.TextMatrix(fila, ce::kSuministro) == QLatin1String("0");
}

// The kind cell is read as a number and truncated. A cell that is not a kind falls outside both
// ranges.
int TipoFila(const Grilla& grilla, int fila) { return int(ValorNumerico(grilla.TextMatrix(fila, cd::kTipo))); }

}  // namespace

QString MensajeArchivoNoValido(const QString& ruta) {
  return ConNombreArchivo(QStringLiteral("El archivo no es valido o esta dañado."), ruta);
}

QString MensajeArchivoDanado(const QString& ruta) {
  return ConNombreArchivo(QStringLiteral("El archivo de distribución esta dañado."), ruta);
}

QString MensajeOtroDestino(const QString& ruta) {
  return ConNombreArchivo(
      QStringLiteral("El archivo de distribución no esta destinado a este establecimieto de salud."), ruta);
}

// Out-of-memory while reading becomes a not-valid refusal with an empty reading. LeerAbierto
// itself turns database and cell errors into refusals.
LecturaDistribucion LeerArchivoDistribucion(const QString& ruta, const QString& codigoEstablecimiento) {
  LecturaDistribucion lectura;
  try {
    lectura = LeerAbierto(ruta, codigoEstablecimiento);
  } catch (const std::bad_alloc&) {
    lectura = Rechazo(LecturaDistribucion(), ResultadoDistribucion::NoValido, MensajeArchivoNoValido(ruta));
  }
  // The file leaves the shared connection whatever happened.
  NuevaConexion(QStringLiteral("QSQLITE"));
  CerrarConexion();
  return lectura;
}

void LlenarGrillaDistribucion(Grilla& grilla, const QList<QStringList>& filas) {
  // Each AddItem appends a row, and Rows() - 1 is that new row. Cells beyond the grid's column
  // count are not written.
  grilla.IniciarCarga();
  for (const QStringList& celdas : filas) {
    grilla.AddItem();
    const int fila = grilla.Rows() - 1;
    for (int c = 0; c < celdas.size() && c < grilla.Cols(); ++c) grilla.SetTextMatrix(fila, c, celdas.at(c));
  }
  grilla.TerminarCarga();
}

void EmparejarPorCodigo(Grilla& grilla) {
  // Row 0 holds the titles, so the data rows start at 1.
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const int tipo = TipoFila(grilla, fila);
    if (tipo >= kPrimerTipoNacional && tipo <= kUltimoTipoNacional && SinSuministro(grilla, fila)) {
      // SelId > 0 leaves out the placeholder supply. When several selection rows share a code, the
      // lowest SelId is taken.
      QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, a.SelNom, a.SelFof, a.SelCon, a.SelCos "
                                               "FROM TblSeleccion AS a WHERE a.SelCod = ? AND a.SelId > 0 "
                                               "ORDER BY a.SelId LIMIT 1"),
                                {grilla.TextMatrix(fila, cd::kCodigo)});
      if (q.next()) {
        grilla.SetTextMatrix(fila, ce::kSuministro, q.value(0).toString());
        grilla.SetTextMatrix(fila, cd::kDescripcion, Descripcion(q, 1));
        Valorizar(grilla, fila, q.value(4).toString());
        continue;
      }
    }
    // Every row not matched here gets the code "0", kinds 4 to 6 and unknown kinds included.
    // Running this pass after the name pass would therefore wipe the name matches, so it must run
    // first.
    grilla.SetTextMatrix(fila, cd::kCodigo, QStringLiteral("0"));
  }
}

void EmparejarPorNombre(Grilla& grilla) {
  for (int fila = 1; fila < grilla.Rows(); ++fila) {
    const int tipo = TipoFila(grilla, fila);
    // Only kinds 4 to 6 still without a supply are looked up. Every other row keeps what the code
    // pass gave it.
    if (tipo < kPrimerTipoPropio || tipo > kUltimoTipoPropio || !SinSuministro(grilla, fila)) continue;
    // Name, form and concentration must all match exactly. Among equal matches, the lowest SelId
    // wins.
    QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelCos "
                                             "FROM TblSeleccion AS a WHERE a.SelNom = ? AND a.SelFof = ? "
                                             "AND a.SelCon = ? AND a.SelId > 0 ORDER BY a.SelId LIMIT 1"),
                              {grilla.TextMatrix(fila, cd::kNombre), grilla.TextMatrix(fila, cd::kForma),
                               grilla.TextMatrix(fila, cd::kConcentracion)});
    if (!q.next()) {
      // The row usually already holds "0" from the code pass. Setting it again keeps this pass
      // correct on its own.
      grilla.SetTextMatrix(fila, cd::kCodigo, QStringLiteral("0"));
      continue;
    }
    grilla.SetTextMatrix(fila, ce::kSuministro, q.value(0).toString());
    // The selection's code replaces the "0", so the cleaning keeps the row.
    grilla.SetTextMatrix(fila, cd::kCodigo, q.value(1).toString());
    grilla.SetTextMatrix(fila, cd::kDescripcion, Descripcion(q, 2));
    Valorizar(grilla, fila, q.value(5).toString());
  }
}

void DepurarLineasDistribucion(Grilla& grilla) {
  // Walks upward so that RemoveItem shifts only rows already visited.
  for (int fila = grilla.Rows() - 1; fila >= 1; --fila) {
    if (grilla.TextMatrix(fila, cd::kCodigo) == QLatin1String("0")) {
      grilla.RemoveItem(fila);
    } else if (grilla.TextMatrix(fila, ce::kValorizar) == QLatin1String("1")) {
      ColorearFilaGrilla(grilla, fila, kAzulValorizar, false);
    }
  }
}

QList<LineaDescartada> LineasSinEmparejar(const Grilla& grilla, const QList<QStringList>& filas) {
  QList<LineaDescartada> lineas;
  // Grid row n pairs with loaded row n - 1. This only holds before the cleaning removes rows, and
  // the bound stops at whichever list is shorter.
  for (int fila = 1; fila < grilla.Rows() && fila - 1 < filas.size(); ++fila) {
    if (grilla.TextMatrix(fila, cd::kCodigo) != QLatin1String("0")) continue;
    const QStringList& celdas = filas.at(fila - 1);
    LineaDescartada linea;
    // The grid's code is now "0", so the file's own code comes from the loaded row.
    linea.codigo = celdas.value(cd::kCodigo);
    QStringList partes;
    // Empty parts are skipped, so a name "X", an empty form and a concentration "5 mg" give "X, 5
    // mg".
    for (const int c : {cd::kNombre, cd::kForma, cd::kConcentracion}) {
      if (!celdas.value(c).trimmed().isEmpty()) partes << celdas.value(c).trimmed();
    }
    linea.nombre = partes.join(QStringLiteral(", "));
    linea.cantidad = celdas.value(ce::kCantidad);
    // The reason follows the kind range. A kind such as 9 gives "su tipo de suministro (9) no es
    // válido".
    const int tipo = int(ValorNumerico(celdas.value(cd::kTipo)));
    if (tipo >= kPrimerTipoNacional && tipo <= kUltimoTipoNacional)
      linea.motivo = QStringLiteral("su código no está en la selección del establecimiento");
    else if (tipo >= kPrimerTipoPropio && tipo <= kUltimoTipoPropio)
      linea.motivo =
          QStringLiteral("su nombre, forma farmacéutica y concentración no están en la selección del establecimiento");
    else
      linea.motivo = QStringLiteral("su tipo de suministro (%1) no es válido").arg(celdas.value(cd::kTipo));
    lineas << linea;
  }
  return lineas;
}

QString MensajeLineasDescartadas(const QList<LineaDescartada>& lineas) {
  // A box that still fits on the screen: the rest are counted.
  constexpr int kLineasNombradas = 15;
  QString texto =
      lineas.size() == 1
          ? QStringLiteral("Una línea del archivo de distribución no se cargó en la entrada:\r")
          : QStringLiteral("%1 líneas del archivo de distribución no se cargaron en la entrada:\r").arg(lineas.size());
  for (int i = 0; i < lineas.size() && i < kLineasNombradas; ++i) {
    const LineaDescartada& l = lineas.at(i);
    texto += QStringLiteral("\r- Código %1, %2, cantidad %3: %4.")
                 .arg(l.codigo, l.nombre.isEmpty() ? QStringLiteral("(sin nombre)") : l.nombre, l.cantidad, l.motivo);
  }
  // With 20 lines, 15 are named and "... y 5 líneas más." follows. With 16, it ends in "... y una
  // línea más.".
  if (const qsizetype resto = lineas.size() - kLineasNombradas; resto > 0)
    texto +=
        resto == 1 ? QStringLiteral("\r... y una línea más.") : QStringLiteral("\r... y %1 líneas más.").arg(resto);
  texto += lineas.size() == 1 ? QStringLiteral(
                                    "\r\rSi guarda la entrada, se guardará sin esta línea. Si el establecimiento la "
                                    "recibió, agregue el suministro a la selección y cargue el archivo nuevamente.")
                              : QStringLiteral(
                                    "\r\rSi guarda la entrada, se guardará sin estas líneas. Si el establecimiento las "
                                    "recibió, agregue los suministros a la selección y cargue el archivo nuevamente.");
  return texto;
}
