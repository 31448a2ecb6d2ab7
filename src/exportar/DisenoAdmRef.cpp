/*
 * Registers under "AdmRef" a query header that writes only the dispenser name into B9; the key and
 * row it receives are ignored.
 */
#include "exportar/DisenoAdmRef.h"

#include "datos/Globales.h"
#include "plataforma/Hoja.h"

namespace exportar {

CabeceraConsulta CabeceraAdmRef() {
  return [](Hoja& hoja, const QString&, int) { hoja.EscribirCelda(9, 2, NombreDispensador); };
}

void RegistrarDisenoAdmRef() { RegistrarCabeceraConsulta(QStringLiteral("AdmRef"), CabeceraAdmRef()); }

}  // namespace exportar
