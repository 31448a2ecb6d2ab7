#pragma once
// The selection area's windows, registered by their window keys.

void RegistrarVentanasSeleccion();
