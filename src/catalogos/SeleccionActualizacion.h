#pragma once
// Bringing the facility's selection of supplies in line with a new national
// list of medicines (kind 1), supplies (2) or reagents (3): selected items
// whose code stays in the list take the list's texts; those whose code left
// it become items outside the lists under a new code, recorded in the
// kind's off-list table. The selection row keeps its key, so the item's
// lots, ledger rows, documents and cost stay with it.
//
// Runs on the connection the caller holds open, inside its transaction,
// after the national table has been refilled from the same grid.

#include <QString>
#include <QStringList>

class Grilla;

// For each row of the list's grid (code, name, form, concentration in
// columns 0 to 3), every selected item of kind `tipo` with that code takes
// the file's name, form and concentration as the file writes them. Codes
// that the facility has not selected add nothing.
void ActualizarNombresSeleccion(int tipo, const Grilla& grilla);

// Every selected item of kind `tipo` (active or not), visited by key, whose
// code is no longer in the national table becomes kind `tipo` + 3 under the
// next off-list code, with its texts in upper case, and is copied into the
// off-list table. Returns one line per moved item ("old code → new code").
QStringList ReclasificarSeleccionNoEsencial(int tipo);

// Appends one row to the off-list table of list kind `tipo`, with the three
// texts in upper case.
void CopiarSuministroFueraLista(int tipo, const QString& codigo, const QString& nombre, const QString& forma,
                                const QString& concentracion);
