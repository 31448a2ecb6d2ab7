#pragma once
// The lists of stock and dispensing documents that are opened by a window
// key, registered with the window registry.

void RegistrarVentanasListas();
