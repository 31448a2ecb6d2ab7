#pragma once
// Test support for the windows that move lots to and from a community kit
// (VentanaLotesBotiquin: the variable distribution and the internal
// consumption): the shared catalogue of their fixtures and the steps a
// person takes to start a document and type a line.

#include <QString>

class VentanaLotesBotiquin;

namespace apoyo::lotes_botiquin {

// On the connection already open: supply 1 "M0001" PARACETAMOL (2.50) and
// supply 2 "I0002" JERINGA (0.50), representative 5 ANA ROJAS VACA,
// programme 7 TUBERCULOSIS (TB), kits 2 "BOTIQUIN ALTO" and 3 "BOTIQUIN
// BAJO".
void Catalogo();

// "&Nuevo" with OpcionActual moved to the main window meanwhile, as a person
// comes back to the window.
void Nuevo(VentanaLotesBotiquin* v);

// Supply 1 or 2 of Catalogo() chosen from the pick list.
void Suministro(VentanaLotesBotiquin* v, int sel);

// The supply chosen, its lot picked (when not already the one shown) and
// the quantity typed.
void Teclear(VentanaLotesBotiquin* v, int sel, const QString& lote, const QString& cantidad);

}  // namespace apoyo::lotes_botiquin
