/*
 * Handles the data for saving stock documents: the next key of a document's header table and
 * whether that key is taken, resetting the key-0 placeholder rows of suppliers and receivers, a
 * kit's balance of a supply, re-checking the lines before a save, and the save itself. CabeceraDe
 * maps each kind to its header table and key, and both the key and the existence check use it.
 * UnidadTrabajo holds the connection open for its scope, and Transaccion wraps the multi-step
 * writes, which are confirmed only at the end. GuardarDocumentoAlmacen chains the write steps in a
 * fixed order and puts the global NivelRestriccion back when any step throws.
 */
#include "almacen/GuardadoAlmacen.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <limits>
#include <stdexcept>

#include "almacen/MovimientosAlmacen.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Validadores.h"
#include "plataforma/Grilla.h"

namespace {

// The header table and key column of each kind.
struct Cabecera {
  const char* tabla;
  const char* clave;
};

// Only Entrada and Positivo have tables of their own; every other kind, the kit write-off
// included, maps to TblNegativos.
Cabecera CabeceraDe(TipoDocumentoAlmacen tipo) {
  switch (tipo) {
    case TipoDocumentoAlmacen::Entrada:
      return {"TblEntradas", "EntId"};
    case TipoDocumentoAlmacen::Positivo:
      return {"TblPositivos", "PosId"};
    default:
      return {"TblNegativos", "NegId"};
  }
}

// A cost read from a line: digits with at most one point (the typed-cost
// rules decide the rest).
bool CostoLegible(const QString& costo) {
  // Compiled once; it accepts "12" and "12.50" and rejects "12.", ".5", "-3", "1,5" and "".
  static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
  return forma.match(costo).hasMatch() && MotivoCostoIncorrecto(costo).isEmpty();
}

// Rewrites the row of key 0 of a parties table when its name is not the
// placeholder's.
bool RestaurarCero(const QString& tabla, const QString& prefijo, const QString& nombre) {
  UnidadTrabajo unidad(true);
  const QVariant actual = ValorSql(QStringLiteral("SELECT %1Nom FROM %2 WHERE %1Id = 0").arg(prefijo, tabla));
  // With no row of key 0 the function returns false; if the row exists but its name is NULL, it
  // reads as "" and is rewritten.
  if (actual.isNull() && !ValorSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2Id = 0").arg(tabla, prefijo)).isValid())
    return false;
  // The comparison ignores case, so "sin proveedor" is left as it is.
  if (actual.toString().compare(nombre, Qt::CaseInsensitive) == 0) return false;
  Transaccion t;
  const QString cero = QStringLiteral("0");
  // Column names come from the prefix: "Pro" gives ProNom, ProDir and so on, limited to ProId = 0.
  ActualizarFilas(tabla,
                  {{prefijo + QStringLiteral("Nom"), nombre},
                   {prefijo + QStringLiteral("Dir"), cero},
                   {prefijo + QStringLiteral("Tel"), cero},
                   {prefijo + QStringLiteral("Fax"), cero},
                   {prefijo + QStringLiteral("Cor"), cero},
                   {prefijo + QStringLiteral("Sts"), 1},
                   {prefijo + QStringLiteral("Act"), 1}},
                  prefijo + QStringLiteral("Id = 0"));
  RegistrarUltimoUso();
  t.Confirmar();
  return true;
}

}  // namespace

long long ObtenerNumeroDocumento(TipoDocumentoAlmacen tipo) {
  const Cabecera c = CabeceraDe(tipo);
  // ObtenerUltimoId stores the first key of the descending list in the global UltimoId.
  ObtenerUltimoId(QStringLiteral("SELECT a.%1 AS Id FROM %2 AS a ORDER BY 1 DESC")
                      .arg(QLatin1String(c.clave), QLatin1String(c.tabla)));
  // The check uses ≥, so the key returned below never passes the largest qint32.
  if (UltimoId >= std::numeric_limits<qint32>::max()) {
    throw ErrorBaseDatos(QSqlError(QStringLiteral("El número del documento excede el máximo permitido."), QString(),
                                   QSqlError::StatementError),
                         QString());
  }
  // While the highest positive key is below kPositivoInventarioInicial, including when there is
  // none, the next key is kPositivoInventarioInicial + 1, so the reserved key is skipped.
  if (tipo == TipoDocumentoAlmacen::Positivo && UltimoId < kPositivoInventarioInicial)
    return kPositivoInventarioInicial + 1;
  return UltimoId + 1;
}

bool ExisteDocumento(TipoDocumentoAlmacen tipo, long long clave) {
  const Cabecera c = CabeceraDe(tipo);
  return ExisteRegistro(QLatin1String(c.tabla) + QStringLiteral(" As a"), 0, {}, {}, {}, {}, {}, {}, 1,
                        QStringLiteral("a.") + QLatin1String(c.clave), clave, {}, 0, {}, 0, true);
}

bool RestaurarProveedorCero() {
  return RestaurarCero(QStringLiteral("TblProveedores"), QStringLiteral("Pro"), QStringLiteral("Sin Proveedor"));
}

bool RestaurarReceptorCero() {
  return RestaurarCero(QStringLiteral("TblReceptores"), QStringLiteral("Rec"), QStringLiteral("Sin Receptor"));
}

int ObtenerSaldoBotiquinSuministro(int botiquin, int suministro, bool abrir) {
  // `abrir` is false when the caller already holds the connection, as RevisarSaldoBotiquin does; a
  // NULL result reads as 0 through toInt.
  UnidadTrabajo unidad(abrir);
  return ValorSql(QStringLiteral("SELECT ") + SumaSaldoBotiquin() +
                      QStringLiteral(" AS Sdo FROM TblMovimientoBot AS a WHERE a.BqsId = ? AND a.SelId = ?"),
                  {botiquin, suministro})
      .toInt();
}

QString RevisarLineasDocumento(const ModeloGrilla& grilla, DocumentoAlmacen& documento, const QDate& hoy) {
  try {
    documento.lineas = LeerLineasGrilla(grilla, documento.tipo);
  } catch (const std::invalid_argument& e) {
    // Only std::invalid_argument becomes a message; any other exception propagates.
    return QString::fromStdString(e.what());
  }
  // Only entry documents get the per-line checks below; other kinds stop after the lines are read.
  if (!EsDocumentoEntrada(documento.tipo)) return QString();
  for (qsizetype i = 0; i < documento.lineas.size(); ++i) {
    const LineaAlmacen& l = documento.lineas.at(i);
    // Rows are numbered from 1: index 0 is "La fila 1".
    const QString fila = QStringLiteral("La fila %1 del documento ").arg(i + 1);
    if (l.lote.trimmed().isEmpty()) return fila + QStringLiteral("no tiene el Nº de lote.");
    // Both costs must be readable, but the message quotes the unit cost only.
    if (!CostoLegible(l.unitario) || !CostoLegible(l.costo))
      return fila + QStringLiteral("tiene un costo unitario incorrecto (") + l.unitario + QStringLiteral(").");
    const QDate vencimiento = LeerFechaTexto(l.vencimiento);
    // The expiry must fall strictly after `hoy`; expiring today, or text that does not parse,
    // fails.
    if (!vencimiento.isValid() || vencimiento <= hoy)
      return fila + QStringLiteral("tiene una fecha de vencimiento expirada o incorrecta (") + l.vencimiento +
             QStringLiteral(").");
    // Only exact uppercase "SI" or "NO" is accepted.
    if (l.generico != QLatin1String("SI") && l.generico != QLatin1String("NO"))
      return fila + QStringLiteral("no indica si el suministro es genérico.");
    if (l.nacional != QLatin1String("SI") && l.nacional != QLatin1String("NO"))
      return fila + QStringLiteral("no indica si el suministro es nacional.");
  }
  return QString();
}

QString RevisarSaldoBotiquin(const DocumentoAlmacen& documento, const ModeloGrilla& grilla) {
  if (documento.tipo != TipoDocumentoAlmacen::BajaBotiquin) return QString();
  QHash<int, long long> cantidades;
  QHash<int, int> filas;
  for (qsizetype i = 0; i < documento.lineas.size(); ++i) {
    const LineaAlmacen& l = documento.lineas.at(i);
    // Quantities are summed per supply: lines of 3 and 5 for supply 7 give 8 to check.
    cantidades[l.suministro] += l.cantidad;
    // Keeps each supply's first line number, counting from 1.
    if (!filas.contains(l.suministro)) filas[l.suministro] = int(i) + 1;
  }
  // One connection serves every balance read, hence `false` below.
  UnidadTrabajo unidad(true);
  for (qsizetype i = 0; i < documento.lineas.size(); ++i) {
    const int suministro = documento.lineas.at(i).suministro;
    // Each supply is checked once, at its first line.
    if (filas.value(suministro) != i + 1) continue;
    const int saldo = ObtenerSaldoBotiquinSuministro(documento.botiquin, suministro, false);
    // With 8 requested and a balance of 6 the write-off is refused.
    if (cantidades.value(suministro) > saldo) {
      return QStringLiteral("El botiquín (") + documento.nombreBotiquin +
             QStringLiteral(") no tiene saldo suficiente del suministro (") + grilla.Texto(int(i) + 1, 2) +
             QStringLiteral("): su saldo es ") + QString::number(saldo) + QStringLiteral(".");
    }
  }
  return QString();
}

int EtapaSiguiente(TipoDocumentoAlmacen tipo, int nivel) {
  // Entries move 3 to 4, other kinds 4 to 5, and every kind moves 9 to 10.
  if (EsDocumentoEntrada(tipo) && nivel == 3) return 4;
  if (!EsDocumentoEntrada(tipo) && nivel == 4) return 5;
  if (nivel == 9) return 10;
  return 0;
}

void MarcarSuministrosPendientes(const DocumentoAlmacen& documento) {
  for (const LineaAlmacen& l : documento.lineas) MarcarSincronizacionPendiente(l.suministro);
}

void GuardarDocumentoAlmacen(const DocumentoAlmacen& d, const QString& observacion, ModeloGrilla& grilla) {
  // A failure leaves the stage in memory as it was, like the database.
  const int nivelPrevio = NivelRestriccion;
  try {
    Transaccion t;
    GuardarObservacion(observacion);
    GuardarCabecera(d);
    GuardarMovimientos(d);
    // Kit ledger rows are written only for a kit write-off.
    if (d.tipo == TipoDocumentoAlmacen::BajaBotiquin) GuardarMovimientosBotiquin(d);
    if (EsDocumentoEntrada(d.tipo)) {
      ValorizarSuministros(grilla, columnas_entrada::kValorizar, columnas_entrada::kSuministro,
                           columnas_entrada::kUnitario);
    } else {
      InactivarLotesAgotados(d);
    }
    // The stage is derived from NivelRestriccion as it stands before RegistrarRestriccion runs.
    const int etapa = EtapaSiguiente(d.tipo, NivelRestriccion);
    if (etapa != 0) RegistrarRestriccion(etapa);
    MarcarSuministrosPendientes(d);
    RegistrarUltimoUso();
    t.Confirmar();
  } catch (...) {
    // Puts back the in-memory stage and rethrows the same exception, so no step confirms.
    NivelRestriccion = nivelPrevio;
    throw;
  }
}
