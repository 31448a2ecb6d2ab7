#pragma once
// The facility the R/R tests work on: a user with a default dispenser, a
// prescriber, a patient, two programmes (TB with a service of its own, MAT
// without), services of source S with their related supplies, three
// selected supplies (one with two lots in stock, one with an expired lot and
// a good one, one never stocked), two community kits holding the first
// supply, and the ledger rows dated the first day of this month.

#include <QDate>
#include <QString>
#include <QStringList>

namespace receta_prueba {

constexpr int kUsuario = 3;
constexpr int kDispensador = 5;
constexpr int kPrescriptor = 4;
constexpr int kPaciente = 11;
// Programmes: TB has an active selected service of its own, MAT none.
constexpr int kProgramaTB = 7;
constexpr int kProgramaMAT = 8;
// Supplies: PARACETAMOL (lots 1 and 2, 20 + 10 units, valued cost 10.00,
// sale percentage 20), AMOXICILINA (expired lot 4 with 3 units, lot 3 with
// 5 units, no valued cost), JERINGA (no lot).
constexpr int kParacetamol = 1;
constexpr int kAmoxicilina = 2;
constexpr int kJeringa = 3;
// Kits: ALTO holds 6 PARACETAMOL, BAJO 4.
constexpr int kBotiquinAlto = 2;
constexpr int kBotiquinBajo = 3;
// Services of source S: CONSULTA (P01) brings PARACETAMOL, JERINGA and an
// unselected medicine; CURACION (P02) only an unselected one.
constexpr int kConsulta = 21;
constexpr int kCuracion = 22;
// A diagnosis of source V (COLERA); the programme MAT has PARTO.
constexpr int kDiagnostico = 31;

QDate Hoy();
// The ledger's rows are dated the first day of this month.
QDate InicioMes();

// Fills the live database (opening and closing it) and the shared values
// of the user, the stage (5) and the working year.
void Establecimiento();

// The database as text, table by table, for comparing before and after.
QStringList VolcadoBase();

}  // namespace receta_prueba
