/*
 * Registers the programming report key and the two acquisition report keys in the layout registry,
 * each with the header that CabeceraDudRep builds for that same key.
 */
#include "exportar/DisenoProRep.h"

#include "exportar/DisenoDudRep.h"

namespace exportar {

void RegistrarDisenoProRep() {
  const QString clave = QStringLiteral("ProRepCon");
  RegistrarCabeceraConsulta(clave, CabeceraDudRep(clave));
}

void RegistrarDisenosAdqRep() {
  for (const QString& clave : {QStringLiteral("AdqRepCot"), QStringLiteral("AdqRepCom")})
    RegistrarCabeceraConsulta(clave, CabeceraDudRep(clave));
}

}  // namespace exportar
