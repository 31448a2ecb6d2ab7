/*
 * Checks and carries out two data corrections: moving a supply's rows to another supply, and
 * moving a duplicate patient's outputs to the original patient. The safety copy's path is built
 * from the tool name, the two keys and the moment, and the live database is imaged there. Each
 * correction then opens a Transaccion, runs its checks again inside it, rewrites the rows, writes
 * the audit row and calls Confirmar only at the end, so a refusal returns with nothing confirmed.
 * The supply transfer and its check share the table list kTablasSuministro.
 */
#include "administracion/CorreccionDatos.h"

#include "datos/Conexion.h"
#include "datos/GeneralAuditoria.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSeleccion.h"
#include "datos/Globales.h"
#include "datos/Sql.h"

namespace {

// The tables whose rows follow a supply: table and its report key (empty
// for the ledgers).
struct TablaSuministro {
  const char* tabla;
  const char* reporte;
};
// Six tables, all rewritten by the transfer. Only the four with a report key take part in the loop
// that looks for overlapping reports; the two ledgers are checked on their own in
// RevisarSuministroNuevo.
constexpr TablaSuministro kTablasSuministro[] = {
    {"TblMovimiento", ""}, {"TblMovimientoBot", ""}, {"TblIMM", "IMMId"},
    {"TblIMP", "IMPId"},   {"TblCPT", "CPTId"},      {"TblCPP", "CPPId"},
};

// Counts as found when ValorSql hands back a valid value. Every query here is a SELECT 1 … LIMIT
// 1, so one matching row is enough.
bool Existe(const QString& sql, const QVariantList& valores) { return ValorSql(sql, valores).isValid(); }

}  // namespace

// Tool "X" with keys 12 and 34 gives "X_(12)_(34)_" followed by the stamp to the second;
// RutaSeguridadLibre adds the ending and picks a name not yet taken.
QString RutaSeguridadCorreccion(const QString& herramienta, long long a, long long b, const QDateTime& momento) {
  return RutaSeguridadLibre(QStringLiteral("%1_(%2)_(%3)_%4")
                                .arg(herramienta)
                                .arg(a)
                                .arg(b)
                                .arg(momento.toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"))),
                            QStringLiteral(".tlv"));
}

bool CopiaSeguridadCorreccion(const QString& ruta, FallaArchivo* falla) {
  // The shared connection is released before the live file is read, so the image is taken with no
  // open handle on it.
  LiberarConexion();
  return EscribirCopiaSeguridad(RutaBaseLocal(), ruta, VersionDatos, falla);
}

// The checks run in a fixed order and the first hit decides. Any lot-ledger row of destino gives
// ConMovimientos, even when a coincidence exists too.
MotivoDestino RevisarSuministroNuevo(long long origen, long long destino) {
  if (Existe(QStringLiteral("SELECT 1 FROM TblMovimiento WHERE SelId = ? LIMIT 1"), {destino})) {
    return MotivoDestino::ConMovimientos;
  }
  // A month of the kits' ledger, or a saved report, would hold two rows of
  // the new supply.
  if (Existe(QStringLiteral("SELECT 1 FROM TblMovimientoBot AS a WHERE a.SelId = ? AND substr(a.MvbFch, 1, 7) IN "
                            "(SELECT substr(b.MvbFch, 1, 7) FROM TblMovimientoBot AS b WHERE b.SelId = ?) LIMIT 1"),
             {destino, origen})) {
    return MotivoDestino::Coincidentes;
  }
  // Each report table refuses destino when destino already has a row under a report key that
  // origen also has, e.g. both in report 7 of TblIMM. The ledgers, whose key text is empty, are
  // skipped by the test on its first character.
  for (const TablaSuministro& t : kTablasSuministro) {
    if (!*t.reporte) continue;
    const QString tabla = QString::fromLatin1(t.tabla);
    const QString clave = QString::fromLatin1(t.reporte);
    if (Existe(QStringLiteral("SELECT 1 FROM %1 AS a WHERE a.SelId = ? AND a.%2 IN (SELECT b.%2 FROM %1 AS b WHERE "
                              "b.SelId = ?) LIMIT 1")
                   .arg(tabla, clave),
               {destino, origen})) {
      return MotivoDestino::Coincidentes;
    }
  }
  return MotivoDestino::Ninguno;
}

ResultadoCorreccion TransferirMovimientos(long long origen, long long destino, const QString& costoOrigen,
                                          MotivoDestino* motivo) {
  Transaccion transaccion;
  const MotivoDestino revision =
      origen == destino ? MotivoDestino::ConMovimientos : RevisarSuministroNuevo(origen, destino);
  if (motivo) *motivo = revision;
  // Refused before any write; the Transaccion ends without Confirmar.
  if (revision != MotivoDestino::Ninguno) return ResultadoCorreccion::Rechazado;
  // Every table of the list, ledgers included, gives its origen rows to destino.
  for (const TablaSuministro& t : kTablasSuministro) {
    EjecutarSql(QStringLiteral("UPDATE %1 SET SelId = ? WHERE SelId = ?").arg(QString::fromLatin1(t.tabla)),
                {destino, origen});
  }
  // The costs follow the rows: origen drops to "0" and destino takes the caller's cost text. The
  // keys are narrowed to int for these helpers.
  ActualizarCostoSeleccion(static_cast<int>(origen), QStringLiteral("0"));
  ActualizarCostoSeleccion(static_cast<int>(destino), costoOrigen);
  // origen is left inactive with state 0. The audit row names both keys and is filed under origen.
  GuardarEstadoSeleccion(static_cast<int>(origen), 0);
  RegistrarModificacion(static_cast<int>(ObtenerNuevoIdModificacion()),
                        QStringLiteral("Transferir Mov. de Suministros"),
                        QStringLiteral("(%1) a (%2)").arg(origen).arg(destino), static_cast<int>(origen));
  transaccion.Confirmar();
  return ResultadoCorreccion::Hecho;
}

ResultadoCorreccion AgruparAtenciones(long long original, long long duplicado) {
  Transaccion transaccion;
  // Active means PacAct = 1 and a positive key. Both patients must pass, and they must be
  // different patients.
  const QString activo = QStringLiteral("SELECT 1 FROM TblPacientes WHERE PacId = ? AND PacAct = 1 AND PacId > 0");
  if (original == duplicado || !Existe(activo, {original}) || !Existe(activo, {duplicado})) {
    return ResultadoCorreccion::Rechazado;
  }
  // Outputs are moved before the duplicate is made inactive; both statements belong to the same
  // transaction.
  EjecutarSql(QStringLiteral("UPDATE TblSalidas SET PacId = ? WHERE PacId = ?"), {original, duplicado});
  EjecutarSql(QStringLiteral("UPDATE TblPacientes SET PacAct = 0 WHERE PacId = ?"), {duplicado});
  RegistrarModificacion(static_cast<int>(ObtenerNuevoIdModificacion()), QStringLiteral("Agrupar Pacientes"),
                        QStringLiteral("(%1) en (%2)").arg(original).arg(duplicado), static_cast<int>(original));
  transaccion.Confirmar();
  return ResultadoCorreccion::Hecho;
}
