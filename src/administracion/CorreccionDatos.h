#pragma once
// The data side of the configuration window's corrections (FrmAdmHerCon):
// the transfer of a supply's movements to a supply without any, and the
// grouping of a duplicate patient's attentions under the original.
//
// Each correction first leaves a safety copy of the live database in the
// folder Seguridad (CopiaSeguridadCorreccion; the shared connection released
// for it), then writes everything in one transaction on the shared
// connection the caller holds open: its checks again, the rewrites, the
// costs or the inactivation and the audit row, with its key read inside.
// A failing statement throws ErrorBaseDatos and nothing stays written.

#include <QDateTime>
#include <QString>

#include "datos/ImagenBase.h"

// ---- The safety copy --------------------------------------------------------------------------

// Seguridad/<herramienta>_(<a>)_(<b>)_<yyyy-MM-dd_hh-mm-ss>.tlv, with "-2",
// "-3", … before ".tlv" when the name is taken.
QString RutaSeguridadCorreccion(const QString& herramienta, long long a, long long b, const QDateTime& momento);
// The checked image of the live database written there (the folder created
// when missing, a temporary name renamed at the end). Releases the shared
// connection first.
bool CopiaSeguridadCorreccion(const QString& ruta, FallaArchivo* falla);

// ---- Transfer of a supply's movements -------------------------------------------------------------

enum class MotivoDestino {
  Ninguno,
  ConMovimientos,  // the new supply has rows in the lot ledger
  Coincidentes,    // kit-ledger rows in a month, or saved-report rows in a report, the moved rows cover
};
// Why the supply `destino` cannot take the movements of `origen`.
MotivoDestino RevisarSuministroNuevo(long long origen, long long destino);

enum class ResultadoCorreccion {
  Hecho,
  Rechazado,  // a check inside the transaction failed; nothing written
};

// Gives every row of origen in the lot and kit ledgers and the four
// saved-report detail tables to destino, the cost `costoOrigen` (a "," read
// as ".") to destino and "0" to origen, makes origen inactive and writes
// the audit row "(origen) a (destino)". *motivo says why it was refused.
ResultadoCorreccion TransferirMovimientos(long long origen, long long destino, const QString& costoOrigen,
                                          MotivoDestino* motivo = nullptr);

// ---- Grouping of duplicate patients ---------------------------------------------------------------

// Gives every output document of `duplicado` to `original`, makes the
// duplicate inactive and writes the audit row "(original) en (duplicado)".
// Refused when the two are the same patient or either is not an active
// patient any more.
ResultadoCorreccion AgruparAtenciones(long long original, long long duplicado);
