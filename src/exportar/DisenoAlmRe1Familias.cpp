// The layouts of the stock reports still to come register here.

#include "exportar/DisenoAlmRe1.h"

namespace exportar {

void RegistrarDisenosAlmRe1Familias() {}

}  // namespace exportar
