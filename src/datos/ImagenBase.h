#pragma once
// Whole database files written without risk: backups and their restore, the
// safety copies of the folder Seguridad, the monthly consolidation file, and
// the year opening, the upgrades, the deletions and the tools that copy or
// replace a database file. They all go through the same few file steps:
//
//   copy        a file copied to another name (written under a scratch name,
//               flushed, renamed into place);
//   compaction  a database compacted in place (a scratch copy beside it,
//               checked, renamed over it);
//   check       a written image checked whole on its own bytes, every time
//               (RevisarArchivoEscrito: every page, every index against its
//               table, every constraint), the marker of a backup
//               (TblMovimientoBot.MvbId) and the data version expected. An
//               image copied from a database file is also compared with its
//               source, held unchanged, byte for byte as it is written: a
//               copy equal to its source that fails the check shows the
//               source damaged;
//   rename      a checked image put in the place of its target in one rename
//               (ReemplazarArchivo);
//   set aside   a file moved, with its companions, to a new name, never
//               deleted.
//
// An image (a whole database file) is written under a temporary name beside
// its target, checked there, and only then renamed over the target: the
// target is always either its old self or the new, checked image. A step
// that fails says which it was and why (a Spanish sentence) and leaves
// nothing half-made behind it; the caller says what it kept.
//
// The check opens the image on the shared connection (the marker and the
// version are read through ExisteTabla and ObtenerVersionDatos) and releases
// it afterwards: the callers hold no connection of their own meanwhile.
//
// Tests make any step fail through FijarFallaPaso: the step then fails
// before it changes anything, as a real failure at that step would end.

#include <memory>
#include <QByteArray>
#include <QString>
#include <functional>

enum class PasoArchivo { Copia, Compactacion, Prueba, Renombre, Apartado };

// A step that failed and why.
struct FallaArchivo {
  PasoArchivo paso = PasoArchivo::Copia;
  QString motivo;  // the Spanish sentence of the cause
};

// The step as a message names it: "la copia del archivo", "la compactación
// de la base de datos", "la comprobación de la copia", "el reemplazo del
// archivo", "el apartado del archivo".
QString NombrePaso(PasoArchivo paso);

// What a failed file step says: what was not done (`que`), which step failed
// and why, and what was kept (`conservado`).
QString TextoFalla(const QString& que, const FallaArchivo& falla, const QString& conservado);

// The scratch name beside `destino` under which its new image is written:
// the same folder, "." + its name + ".imagen".
QString RutaImagenTemporal(const QString& destino);

// The data version (AdmVer) of a database file, read on the shared
// connection, which is left released; 0 when the file has no facility row
// or cannot be read. What an image of that file must carry.
int VersionArchivo(const QString& ruta);

// ---- The steps ---------------------------------------------------------------------------

// Copies `origen` to `destino` (CopiarArchivoSinAvisos: scratch name,
// flush, one rename; a file left by a crash is settled first).
bool CopiarPaso(const QString& origen, const QString& destino, FallaArchivo* falla);

// The check of what an image holds once a copy checked it whole: the
// marker, the data version `version` and, with `gestion` above 0, that year
// open.
bool ProbarImagenCopiada(const QString& ruta, int version, FallaArchivo* falla, int gestion = 0);

// Whether compacting the database `archivo` could gain anything: it has
// free pages, or a journal or log beside it (its header may not be the last
// word), or it cannot be read as a regular file (the compaction then says
// why).
bool NecesitaCompactacion(const QString& archivo);

// Compacts the database `archivo` in place. A file without free pages and
// without a journal or log beside it is already as small as its data allow
// and is left as it is; otherwise CompactarBase runs with the scratch file
// beside it (bdTalvoDis.db: bdTalvoDisTem.db), and tells its own reason
// when it fails.
bool CompactarPaso(const QString& archivo, FallaArchivo* falla);

// The check of a written image: whole on its own bytes
// (RevisarArchivoEscrito), the marker of a backup present, and its data
// version `version`; with
// `gestion` above 0 also that year as the open working year (TblGestion:
// GesNro `gestion` with GesAct 1). Replaces the shared connection and
// leaves it released.
bool ProbarImagen(const QString& ruta, int version, FallaArchivo* falla, int gestion = 0);

// Puts the image `nuevo` in the place of `destino` in one rename; on failure
// `destino` is as it was and `nuevo` is left to the caller.
bool RenombrarPaso(const QString& nuevo, const QString& destino, FallaArchivo* falla);

// Moves `ruta` and its companions to `destino`, which must not exist; on
// failure everything stays where it was.
bool ApartarArchivo(const QString& ruta, const QString& destino, FallaArchivo* falla);

// ---- Built of them -----------------------------------------------------------------------

// The image of `origen` written to `destino`: copied under the scratch name
// beside it, checked there (data version `version`, and the open year
// `gestion` when above 0), renamed over it. On failure the scratch file is
// gone and `destino` is as it was. `huella` receives the hash (HashContenido) of the
// image's bytes as the copy wrote them (hashed while they were compared).
bool EscribirImagen(const QString& origen, const QString& destino, int version, FallaArchivo* falla, int gestion = 0,
                    QByteArray* huella = nullptr);

// The images of `origen` written to two places at once: copied from the
// source held once, to the scratch names beside `destino` and `segundo`;
// the first checked whole on its own bytes, the second compared byte for
// byte with the same held source, so holding the checked bytes too; what
// each holds read from it; then `destino` renamed into place and `segundo`
// after it (each folder is made when missing). On failure no scratch file
// is left, `fallida` says which failed (0 `destino`, 1 `segundo`), `segundo`
// is as it was, and so is `destino` unless `segundo` failed at its rename.
bool EscribirImagenes(const QString& origen, const QString& destino, const QString& segundo, int version,
                      FallaArchivo* falla, int gestion = 0, int* fallida = nullptr);

// The folder Seguridad of the application folder.
QString CarpetaSeguridad();

// A name that may become a file of the folder Seguridad: not empty, without
// a path separator and without "..".
bool NombreSeguridadValido(const QString& nombre);

// Seguridad/<base><sufijo>, or, when a file of that name exists already,
// the first free of <base>-2<sufijo>, <base>-3<sufijo>, …: a safety copy
// that must not replace another. Empty when the name is not valid.
QString RutaSeguridadLibre(const QString& base, const QString& sufijo);

// The safety copy: the checked image of `origen` (data version `version`)
// written to `ruta`, a file of the folder Seguridad, which is created when
// missing. An existing file of that name is replaced only by a whole,
// checked image (with the open year `gestion` when above 0).
bool EscribirCopiaSeguridad(const QString& origen, const QString& ruta, int version, FallaArchivo* falla,
                            int gestion = 0);

// The safety copy of `origen` into `ruta` (as EscribirCopiaSeguridad)
// begun at once, on a thread of its own, while the caller prepares other
// work: the checked copy under the scratch name beside `ruta` is written
// meanwhile, and Terminar then takes the steps that remain in their usual
// order (the copy's outcome, the check of what the image holds, the
// rename). An object ended without Terminar, or whose Terminar failed,
// leaves no scratch file behind.
class CopiaSeguridadAdelantada {
 public:
  CopiaSeguridadAdelantada(const QString& origen, const QString& ruta);
  ~CopiaSeguridadAdelantada();
  CopiaSeguridadAdelantada(const CopiaSeguridadAdelantada&) = delete;
  CopiaSeguridadAdelantada& operator=(const CopiaSeguridadAdelantada&) = delete;

  // Waits for the copy and ends the safety copy as EscribirCopiaSeguridad
  // would (data version `version`, the open year `gestion` when above 0).
  bool Terminar(int version, FallaArchivo* falla, int gestion = 0);

 private:
  void Esperar();

  QString ruta_;
  QString temporal_;
  FallaArchivo carpeta_;  // the folder that could not be made, when its motivo is set
  struct Copia;
  std::unique_ptr<Copia> copia_;
};

// ---- Tests -------------------------------------------------------------------------------

// `falla` is asked before each step with the step and the file the step
// would write (the destination; the database itself for the compaction, the
// image for the check); true makes that step fail. An empty function ends
// the failures.
void FijarFallaPaso(std::function<bool(PasoArchivo, const QString&)> falla);
