#pragma once
// The shell's own routines behind interfaz/EnlacesShell.h: the main window
// (FrmMdi) while one exists, the login's popup menu for the regional-settings
// check, and the password re-entry dialog (FrmOtrLog). Installed once when
// the program starts, before the login shows.

void InstalarEnlacesPrincipal();
