#pragma once
// The community kits' windows (distributions, internal consumption, their
// viewer and balances), registered by their window keys.

void RegistrarVentanasDistribucion();
