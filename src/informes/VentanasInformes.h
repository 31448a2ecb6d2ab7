#pragma once
// The national logistics reports (monthly movement, monthly services,
// quarterly order and its supervision) and the viewer of saved reports,
// registered by their window keys.

void RegistrarVentanasInformes();
