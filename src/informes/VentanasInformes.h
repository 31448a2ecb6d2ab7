#pragma once
// The national logistics reports (monthly movement, monthly services,
// quarterly order and its supervision), registered by their window keys.

void RegistrarVentanasInformes();
