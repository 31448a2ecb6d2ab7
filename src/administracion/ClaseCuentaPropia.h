#pragma once
// The own account as a kind of the modification window ("AdmModUsu"): "&Nuevo"
// loads the logged-in user's 26 rows at once; the login name and password
// rows take ten capitals or digits, the password rows showing "?" for every
// character; the favourite rows choose from the window list and store its
// window code; row 26 asks twice before "INACTIVO"; the save checks the
// passwords, stores a new one as a fresh salted hash, and refreshes the
// user's options in memory once committed. Also registers the window list
// under the combo key "CargarComboVentana".

// Registers the kind (replacing the caption-only one) and the window list.
void RegistrarCuentaPropia();
