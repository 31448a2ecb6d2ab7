#pragma once
// The program's version as the central server publishes it.

#include <QString>

// Reads the published version of this program's module (14) from the
// central server's TblModulos, on the central connection the caller holds
// open, and tells the user when it differs from `version` in any character.
// The notice names the program by the setting ServidorCentral/NombreModulo
// ("El Sistema TALVO" by default) and points to the address of the setting
// ServidorCentral/DireccionDescarga. True when the notice was shown. A
// failing query has been reported by the central query routine and gives
// false.
bool VerificarVersionServidor(const QString& version);
