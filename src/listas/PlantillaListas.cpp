/*
 * Turns a ListaDocumentos into the pick-list frame's description. The key is read once, the
 * defaults are copied, the shared hook runs, then the first mode whose keys contain the key fills
 * the rest.
 */
#include "listas/PlantillaListas.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Globales.h"

namespace listas {

QString ClaveLista(const ListaDocumentos& lista) { return lista.clave ? lista.clave() : OpcionActual; }

DescripcionLista DescribirDocumentos(const ListaDocumentos& lista) {
  const QString clave = ClaveLista(lista);
  DescripcionLista d;
  d.nombre = lista.nombre;
  d.titulo = lista.titulo;
  d.limite = lista.limite;
  d.base = lista.base;
  d.exportar = true;
  if (lista.comun) lista.comun(d, clave);
  const ModoLista* modo = nullptr;
  // When two modes list the same key, the earlier one wins.
  for (const ModoLista& m : lista.modos) {
    if (m.claves.contains(clave)) {
      modo = &m;
      break;
    }
  }
  if (modo && modo->describir) {
    modo->describir(d, clave);
  } else {
    // Nothing to list under this key: only "&Cancelar" works.
    d.sinConsulta = true;
  }
  if (lista.limpiarCargando) {
    // The list's own load step runs first, so CargandoRegistro becomes false only after it has
    // finished.
    auto propio = std::move(d.alCargar);
    d.alCargar = [propio](FrmOtrLis& ventana) {
      if (propio) propio(ventana);
      CargandoRegistro = false;
    };
  }
  return d;
}

void MostrarListaDocumentos(const ListaDocumentos& lista, QWidget* padre) {
  FrmOtrLis::Mostrar(
      lista.nombre, [lista] { return DescribirDocumentos(lista); }, padre);
}

QWidget* CrearListaDocumentos(const ListaDocumentos& lista) { return new FrmOtrLis(DescribirDocumentos(lista)); }

}  // namespace listas
