#pragma once
// Applying an examined national update: the preview grids of the update
// window are written into the live database.

#include <QString>
#include <array>

class Grilla;

// What the update window hands over once a file was examined: its key, the
// four fields that describe the file and its nine preview grids.
struct DatosActualizacion {
  QString clave;                           // window key, "AdmActPar" … "AdmActSup"
  QString archivo;                         // TxtExa
  QString nombre;                          // TxtNom (the header's ActNom)
  QString fecha;                           // TxtFch, dd/mm/yyyy
  QString filas;                           // TxtNro
  std::array<const Grilla*, 9> grillas{};  // VfxRe1 … VfxRe9
};

// Writes the examined update into the live database in one transaction,
// with every message the apply shows (success, refusals, failure). Returns
// true when it was applied; the window then takes its locked, saved look.
bool AplicarActualizacion(const DatosActualizacion& datos);
