// The layouts of the balance, lot, cost, inventory, useful-life,
// availability and party reports (DisenoAlmRep.h).

#include "exportar/DisenoAlmRe1.h"
#include "exportar/DisenoAlmRep.h"

namespace exportar {

void RegistrarDisenosAlmRe1Familias() { RegistrarDisenosAlmRep(); }

}  // namespace exportar
