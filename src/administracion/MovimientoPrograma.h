#pragma once
// The data side of moving a health programme's data to another programme
// (the last section of FrmAdmHerCon): the checks of the two programmes, the
// names of the backup the user must save first, and the move itself.
//
// The move runs in one transaction on the shared connection the caller
// holds open: the balance checks again, the programme key rewritten in the
// per-programme report headers (TblCPPs, TblIMPs, whatever their source) and
// in the source-P rows of the diagnoses, both ledgers, the output documents
// and the kit distributions, the audit row with its key read inside, and the
// origin made inactive. A failing statement throws ErrorBaseDatos and nothing
// stays written. Balances are read from the ledger's kept balances.

#include <QString>

#include "informes/CierreAnio.h"

// A programme as the section's combos show it: its key and acronym.
struct ProgramaSalud {
  int id = 0;
  QString sigla;
};

enum class MotivoMovimiento {
  Ninguno,
  MismoPrograma,    // the same acronym (two programmes of one acronym are one to the user)
  NombreInvalido,   // an acronym or the facility code holds a path separator or ".."
  OrigenSinSaldo,   // the origin's ledger balance is 0 or it has no ledger rows
  DestinoConSaldo,  // the destination's ledger balance is not 0
};

// Why the data of `origen` cannot move to `destino`, checked in this order:
// the acronyms, the backup's names (with CodigoEstablecimiento), the
// origin's balance, the destination's balance (every source). Caller's
// connection.
MotivoMovimiento RevisarMovimientoPrograma(const ProgramaSalud& origen, const ProgramaSalud& destino);

// ---- The backup before moving ---------------------------------------------------------------

// The name the save dialog proposes: "AntesMoverInformacion_<origen>-<destino>_ES-<codigo>".
QString NombreBackUpMover(const QString& origen, const QString& destino, const QString& codigo);
// The safety copy: Seguridad/AntesMoverInformacion<origen>_ES-<codigo>.tlv.
// Empty when the name would hold a path separator or "..".
QString RutaCopiaSeguridadMover(const QString& origen, const QString& codigo);
// The forced backup (GuardarBackUpObligatorio) before moving, with the
// facility code CodigoEstablecimiento.
BackUpObligatorio BackUpAntesMover(const ProgramaSalud& origen, const ProgramaSalud& destino);

// ---- The move --------------------------------------------------------------------------------

enum class ResultadoMovimiento {
  Movido,
  Rechazado,  // a balance check inside the transaction failed; nothing written
};

// Gives the destination's key to the origin's rows, writes the audit row
// "Mover Programa de Salud", "(<origen>) a (<destino>)", the origin's key,
// and makes the origin inactive. *motivo says why it was refused.
ResultadoMovimiento MoverPrograma(const ProgramaSalud& origen, const ProgramaSalud& destino,
                                  MotivoMovimiento* motivo = nullptr);
