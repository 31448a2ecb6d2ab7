#pragma once
// Registers the windows of the programming of needs under their keys.

void RegistrarVentanasProgramacion();
