/*
 * Turns one criterion into a bound condition: its mode picks a ModoBusqueda, and the chosen box's
 * text goes with the field to AgregarCondicion.
 */
#include "datos/CriteriosBusqueda.h"

#include "datos/Busqueda.h"

void AgregarCriterio(const Criterio& c, const TextosBusqueda& b, QStringList& condiciones, QVariantList& valores) {
  // A `caja` outside -1 to 2 makes at() throw std::out_of_range.
  const QString texto = c.caja < 0 ? b.texto : b.textos.at(std::size_t(c.caja));
  ModoBusqueda modo = ModoBusqueda::Prefijo;
  switch (c.modo) {
    case ModoCriterio::Prefijo:
      break;
    case ModoCriterio::Exacto:
      modo = ModoBusqueda::Exacto;
      break;
    case ModoCriterio::Cualquier:
      modo = ModoBusqueda::Contiene;
      break;
    case ModoCriterio::Costo:
      // With mientrasEscribe, a cost typed as "12" matches "125"; otherwise only "12".
      modo = b.mientrasEscribe ? ModoBusqueda::Prefijo : ModoBusqueda::Exacto;
      break;
  }
  AgregarCondicion(CondicionBusqueda(c.campo, texto, modo), condiciones, valores);
}
