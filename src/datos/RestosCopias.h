#pragma once
// The scratch files of the program's own copies. A whole file is written
// under a scratch name beside its target and renamed into place only once
// it is whole and on the disk, so a copy cut short by a crash, a kill or a
// power cut leaves its scratch file behind (often as large as a database)
// and nothing else: the target is still its old self. The scratch names are
// made here, and the start removes what such copies left.

#include <QString>
#include <QStringList>

// The kinds of scratch file: a plain file copy, a database image (a whole
// database file prepared before it replaces its target), and a new database
// made from the layout.
inline constexpr char kSufijoCopiaEnCurso[] = ".copiando";
inline constexpr char kSufijoImagenEnCurso[] = ".imagen";
inline constexpr char kSufijoBaseNueva[] = ".nueva";
// A file from outside received by the gate of such files.
inline constexpr char kSufijoRecibido[] = ".recibido";
// The live database kept aside while a restore puts another in its place.
inline constexpr char kSufijoAnterior[] = ".anterior";

// The scratch name of a copy or an image of `destino`: in its folder, "."
// + its name + `sufijo` (".bdRespaldo.db.copiando", ".bdTalvoDis.db.imagen").
QString RutaEnCurso(const QString& destino, const char* sufijo);

// Whether a file name is one of those scratch names, as a copy or an image
// leaves it: ".<nombre>.copiando" or ".<nombre>.imagen", or the new database
// made under such a name ("….imagen.nueva"), each alone or as the journal,
// log or shared-memory file SQLite keeps beside it ("-journal", "-wal",
// "-shm"). A user's file, a safety copy or a backup never has such a name.
bool EsRestoDeCopia(const QString& nombre);

// Removes the regular files of `carpeta` (not of its subfolders) whose names
// are scratch names; anything else, a link or a folder of such a name
// included, stays. Returns the names removed (the technical log names them
// too).
QStringList BorrarRestosCopias(const QString& carpeta);

// The live database a restore kept aside (RutaEnCurso of the live database
// with kSufijoAnterior), found after the restore could not put it back or
// after a kill: moved, with its companions, to a name that no start removes
// ("bdTalvoDis.anterior-<moment>.db" in the application folder), since it may
// hold the only copy of what was live before. Returns that name; empty when
// there was nothing to move or it could not be moved (the reason goes to
// the log).
QString ApartarBaseAnterior();
