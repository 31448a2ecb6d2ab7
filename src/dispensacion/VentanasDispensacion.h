#pragma once
// The dispensing windows, registered by their window keys.

void RegistrarVentanasDispensacion();
