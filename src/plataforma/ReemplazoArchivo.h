#pragma once
// Putting a newly written file in the place of another in one step: the new
// file, written under a temporary name in the same folder, is flushed to the
// disk with its folder and then renamed over the target. The name passes
// from the old file to the new one at once, so that a failure or a power
// cut at any moment leaves either the old file or the new one, whole, and
// never neither.

#include <QString>

namespace plataforma {

// Flushes `temporal` and its folder to the disk, renames it to `destino`
// (replacing it if it exists) and flushes the folder again. Returns 0, or
// the system's error number; on failure `destino` is as it was and
// `temporal` is left to the caller.
int ReemplazarArchivo(const QString& temporal, const QString& destino);

// Flushes the folder `carpeta` to the disk, so that a name just removed or
// renamed in it stays so after a power cut. Returns 0, or the system's
// error number (a file system that keeps its folders in order by itself
// answers 0).
int SincronizarCarpeta(const QString& carpeta);

}  // namespace plataforma
