/*
 * Each override of the main window's profile routines only appends its own name to llamadas, so a
 * test can compare that list with the exact sequence of routines a menu profile triggered, repeats
 * included.
 */
#include "apoyo/PrincipalFalsa.h"

namespace apoyo {

// Nothing here ever clears llamadas, so entries pile up for the whole life of the object.
void PrincipalFalsa::Bloqueado() { llamadas << QStringLiteral("Bloqueado"); }
void PrincipalFalsa::Primera() { llamadas << QStringLiteral("Primera"); }
void PrincipalFalsa::Segunda() { llamadas << QStringLiteral("Segunda"); }
void PrincipalFalsa::Tercera() { llamadas << QStringLiteral("Tercera"); }
void PrincipalFalsa::Cuarta() { llamadas << QStringLiteral("Cuarta"); }
void PrincipalFalsa::Quinta() { llamadas << QStringLiteral("Quinta"); }
void PrincipalFalsa::Sexta() { llamadas << QStringLiteral("Sexta"); }
void PrincipalFalsa::Septima() { llamadas << QStringLiteral("Septima"); }
void PrincipalFalsa::Octava() { llamadas << QStringLiteral("Octava"); }
void PrincipalFalsa::Novena() { llamadas << QStringLiteral("Novena"); }
void PrincipalFalsa::Decima() { llamadas << QStringLiteral("Decima"); }
void PrincipalFalsa::Decimaprimera() { llamadas << QStringLiteral("Decimaprimera"); }
void PrincipalFalsa::Decimasegunda() { llamadas << QStringLiteral("Decimasegunda"); }
void PrincipalFalsa::Actualizacion() { llamadas << QStringLiteral("Actualizacion"); }

}  // namespace apoyo
