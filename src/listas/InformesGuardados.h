#pragma once
// Deleting what the lists of saved reports delete: a saved national report
// (monthly movement report IMM, quarterly order CPT, monthly services report
// REPES) with its lines, a balance control, a programming of needs and a
// quotation request. Each runs on the connection the caller opened, as one
// transaction: the lines before the header, every statement or none, so a
// failure half-way leaves every row as it was (the caller reports it).
// Keys and years are bound values.

#include <QString>

namespace listas {

// The IMM of key `id` (month `mes`) with its lines, and the per-programme
// reports of the same month of the working year `gestion` with theirs. When
// the month is December and the workflow stage (NivelRestriccion) is 8, the
// stage row is appended in the same transaction: 11 when the year's list
// held twelve reports (`doceListados`), else 6. Should the transaction not
// commit, NivelRestriccion keeps its value.
void EliminarImm(long long id, int mes, int gestion, bool doceListados);
// The CPT of key `id` (quarter `trimestre`) with its lines, and the
// per-programme CPTs of the same quarter of the working year with theirs.
void EliminarCpt(long long id, int trimestre, int gestion);
// The REPES of key `id` with its lines.
void EliminarRps(long long id);
// The balance control `id` with its lines.
void EliminarControlSaldos(long long id);
// The programming of needs `id` with its lines.
void EliminarProgramacion(long long id);
// The quotation request `id` with its lines.
void EliminarCotizacion(long long id);

// The quarter whose CPT must be deleted before the IMM of month `mes`: 1 to
// 4 for March, June, September and December, 0 for any other month.
int TrimestreCierre(int mes);
// The quarter's ordinal as the refusal names it ("primer", "segundo",
// "tercer", "cuarto").
QString OrdinalTrimestre(int trimestre);

}  // namespace listas
