#pragma once
// The questions of the quarterly automatic supervision: the layout of the
// question grid and of the hidden indicator grid, the physical-count
// questions (each turned into a concrete supply with its ledger balance) and
// the other questions of the quarter's period, from the national question
// catalogue TblPreguntas.
//
// Runs on the shared connection that the caller holds open; a failing
// statement throws ErrorBaseDatos. Catalogue texts (question texts used as
// supply codes) are always bound.

#include <QString>

class Grilla;

// Columns of the question grid VfxSup.
namespace columnas_sup {
constexpr int kCodigo = 0;
constexpr int kPregunta = 1;
constexpr int kTipo = 2;
constexpr int kRespuesta = 3;
constexpr int kRtaId = 4;
constexpr int kRtaSup = 5;
constexpr int kSaldo = 6;
constexpr int kTotal = 7;
}  // namespace columnas_sup

// The message when a question query finds nothing.
inline const QString kSinPreguntas = QStringLiteral("No hay preguntas registradas.");

void FormatearGrillaPreguntas(Grilla& sup);
void FormatearGrillaIndicadores(Grilla& aut);

// The physical-count questions (answer type 3), every quarter.
void CargarPreguntasConteo(Grilla& sup);
// Each count question already in the grid resolved to a supply: "Suministro"
// draws an active selected supply at random; any other text is a code
// looked up in the selection, then the national medicines and supplies.
void CargarSuministrosConteo(Grilla& sup);
// The other questions of the quarter that ends in `mesFinal`.
void CargarPreguntasPeriodo(Grilla& sup, int mesFinal);

// The count question's text for a supply.
QString TextoConteo(const QString& codigo, const QString& nombre, const QString& forma, const QString& concentracion);

// The value saved for a physical count: "0.00" when both the count and the
// system balance are "0", "0" when only the count is, "00" when only the
// balance is, else the balance's difference from the count in percent of the
// count with two decimals.
QString DiferenciaConteo(const QString& contado, const QString& saldo);
