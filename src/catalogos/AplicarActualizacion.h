#pragma once
// Applying an examined national update: the preview grids of the update
// window are written into the live database.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Grilla;

// What the update window hands over once a file was examined: its key, the
// four fields that describe the file and its nine preview grids.
struct DatosActualizacion {
  QString clave;                           // window key, "AdmActPar" … "AdmActSup"
  QString archivo;                         // TxtExa
  QString nombre;                          // TxtNom (the header's ActNom)
  QString fecha;                           // TxtFch, dd/mm/yyyy
  QString filas;                           // TxtNro
  int programa = 0;                        // "AdmActPrp": the PrgId chosen at "&Nuevo"
  std::array<const Grilla*, 9> grillas{};  // VfxRe1 … VfxRe9
  // Called once the update is written, before the closing message: the
  // window takes its saved look there, so that the message shows over it.
  // For the parameters it receives the installed date kept for each row of
  // VfxRe4 (dd/mm/yyyy, in row order), which the window shows in that
  // grid's "ActFch" column; empty for the other kinds.
  std::function<void(const QStringList& fechasInstaladas)> alAplicar;
};

// Writes the examined update into the live database in one transaction,
// with every message the apply shows (success, refusals, failure). Returns
// true when it was applied.
bool AplicarActualizacion(const DatosActualizacion& datos);
