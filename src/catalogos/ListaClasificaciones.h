#pragma once
// "Lista de Clasificaciones": the pick list of the classifications the users
// defined (named groups of supplies, services, diagnoses or patients), one
// row per classification with the number of its members. The
// classifications window opens it under "AdmModClaSum", "AdmModClaPre",
// "AdmModClaDia" or "AdmModClaPac" to choose the one of that kind to modify;
// Delete deletes a classification with its members.

#include "catalogos/DescripcionLista.h"

class QWidget;

namespace listas {

DescripcionLista ListaClasificaciones();

// Deletes the classification and its members in one transaction, on the
// caller's connection.
void EliminarClasificacion(long long id);

}  // namespace listas

// Shows the classifications list modal for the key in OpcionActual.
void MostrarListaClasificaciones(QWidget* padre = nullptr);
