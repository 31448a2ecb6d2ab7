#pragma once
// The store's windows, registered by their window keys.

void RegistrarVentanasAlmacen();
