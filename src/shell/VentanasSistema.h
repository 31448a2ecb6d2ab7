#pragma once
// The one place where the working windows of every area are registered by
// their window keys, so that the menu, the keys and the status menu can open
// them. The main window runs it when it comes into being.

void RegistrarVentanasSistema();
