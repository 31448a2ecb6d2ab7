#pragma once
// The data side of the deletion window (FrmAdmEli): the recent stock
// documents that may still be taken back (receipts, positive adjustments,
// outputs and negative adjustments of the month of the working year's last
// movement and of the month before it), the distributions to the community
// kits (variable balance, with kit-ledger rows; fixed balance, lists only),
// the checks that refuse a deletion and the deletions themselves.
//
// The lists and checks run on the shared connection the caller holds open.
// A deletion is one transaction: the checks run again inside it (a month's
// report or a later movement written meanwhile refuses it), then the rows
// go, the audit row is written with its key read inside, the lots' states
// and the last-use stamp follow. A failing statement throws ErrorBaseDatos
// and leaves nothing of the deletion behind.
//
// Before a deletion the live database is copied to the folder Seguridad
// (CopiaSeguridadEliminacion); the window refuses the deletion when the
// copy fails.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "datos/ImagenBase.h"

namespace eliminaciones {

// ---- The three modes ----------------------------------------------------------------------

enum class Modo { Movimientos, DistribucionVariable, DistribucionFijo };
inline const QString kClaveMovimientos = QStringLiteral("AdmEliMov");
inline const QString kClaveVariable = QStringLiteral("AdmEliDsv");
inline const QString kClaveFijo = QStringLiteral("AdmEliDsf");
// The mode of a window key; Movimientos for any other key.
Modo ModoDeClave(const QString& clave);

// ---- Stock documents ------------------------------------------------------------------------

// The grid of the movements: 12 columns, the four keys and "Sts" hidden.
inline constexpr int kColumnasMovimiento = 12;
enum ColumnaMovimiento {
  kColEnt = 0,
  kColPos = 1,
  kColSal = 2,
  kColNeg = 3,
  kColFecha = 4,
  kColMovimiento = 5,
  kColSubMovimiento = 6,
  kColTipo = 7,
  kColSiglas = 8,
  kColFuente = 9,
  kColDocumento = 10,
  kColSts = 11,
};
QStringList TitulosMovimiento();
QList<int> AnchosMovimiento();

// The months whose documents are listed: the month of the latest ledger date
// of the working year and the one before it (January alone when the latest is
// in January). Both 0 until a period has been found.
struct Periodo {
  int primero = 0;
  int ultimo = 0;
};
// The period for the working year `gestion`; `previo` when the year has no
// ledger row.
Periodo BuscarPeriodoEliminacion(int gestion, const Periodo& previo);

// The list of deletable documents of the period in the working year (the
// months read as dates of that year), the newest ledger key first, 12
// columns: the query with its bound values, for CargarGrilla. The opening
// inventory and the carried balances (type 20) and the complementary
// services and transfers (type 33) are never listed.
QString ConsultaMovimientos();
QVariantList ValoresMovimientos(int gestion, const Periodo& periodo);

enum class Clase { Ninguna, Entrada, Positivo, Salida, Negativo };

// A listed document: its four keys, as the grid holds them, and its date.
struct Documento {
  long long ent = 0;
  long long pos = 0;
  long long sal = 0;
  long long neg = 0;
  QDate fecha;
  // Exactly one key above 0 names the kind; any other combination none.
  Clase ClaseDocumento() const;
  // The key of the document's own kind (0 for none).
  long long Clave() const;
};

// Whether a lot of the receipt (of the positive adjustment) has a later
// output: a ledger row of the same lot with a higher key that belongs to no
// receipt and no positive adjustment, whatever its date; or a later row of
// the lot in the kits' ledger (stock of it lent to a kit, which the
// pharmacy's lot would no longer cover): any, when the lot came with the
// document; one dated on or after the document's day, when the lot was
// received before.
bool BuscarEntradasConSalidas(long long entId);
bool BuscarPositivosConSalidas(long long posId);

// The automatic distribution ("Consumo Directo") that the internal
// consumption `salId` wrote to its kit: the kit document (BotId) whose
// entries are the kit-ledger rows just before the consumption's exits,
// line for line the same supply, lot, quantity, kit, source, programme and
// day, and whose observation is the automatic one. 0 when the output is no
// internal consumption or was saved without one.
long long DistribucionAutomatica(long long salId);

// Why the document may not be deleted (the user's message), empty when it
// may: the month's IMM, then its REPES (of the working year GestionActual),
// then, for a receipt or a positive adjustment, a later output; for an
// internal consumption with its automatic distribution, a later row in the
// kits' ledger of one of the distribution's lots.
QString RechazoMovimiento(const Documento& documento);

// The audit subject of a kind ("Entradas", "Ajustes Positivos", "Salidas
// (Recetario/Recibo)", "Ajustes Negativos").
QString NombreAuditoria(Clase clase);

// Deletes the document with its ledger rows (and, for an output or a
// negative adjustment, its kit-ledger rows; for an output its services and
// diagnoses; for an internal consumption its automatic distribution, header
// and kit-ledger rows), writes the audit row (of UsuarioActual; a second one
// for the automatic distribution, as its own deletion names it), recomputes
// the lots' states and stamps the last use, in one transaction. Returns the
// refusal found by the checks run again inside the transaction (nothing
// written then), else empty.
QString EliminarMovimiento(const Documento& documento);

// ---- Kit distributions --------------------------------------------------------------------

inline constexpr int kColumnasDistribucion = 7;
inline constexpr int kMaximoDistribucionesVariables = 50;
QStringList TitulosDistribucion();
QList<int> AnchosDistribucion();

// The newest 50 variable-balance distributions that have kit-ledger rows
// (one row per distinct source, programme and date), and every fixed-balance
// list, newest first: 7 columns each, the key in columns 0 and 1.
QString ConsultaDistribucionVariable();
QString ConsultaDistribucionFijo();

// The refusal of a variable-balance distribution: a later row in the kits'
// ledger, of any kit.
QString RechazoDistribucionVariable(long long botId);
// Deletes the distribution's kit-ledger rows and its header with the audit
// row and the last-use stamp, in one transaction whose check runs again
// inside it. Returns the refusal (nothing written), else empty.
QString EliminarDistribucionVariable(long long botId);
// Deletes the fixed-balance list's lines and its header with the audit row
// and the last-use stamp, in one transaction. No check.
void EliminarDistribucionFijo(long long disId);

// ---- Before any deletion ------------------------------------------------------------------

// Empty while deletions may run; the refusal while a closed year is
// consulted (or the reports mode is on).
QString RechazoSoloConsulta();

// The checked image of the live database written to the folder Seguridad
// under the restore's safety-copy name (date, time, "_ES-", the facility
// code, "_bdSeg.tlv"). Releases the shared connection; false, with the
// failed step, when the copy was not made. `ruta` receives the file.
bool CopiaSeguridadEliminacion(FallaArchivo* falla, QString* ruta = nullptr);

}  // namespace eliminaciones
