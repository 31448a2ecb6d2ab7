#pragma once
// Every scratch file the program writes, named here and nowhere else. A
// whole file is written under a scratch name beside its target and renamed
// into place only once it is whole and on the disk, so a copy cut short by
// a crash, a kill or a power cut leaves its scratch file behind (often as
// large as a database) and nothing else: the target is still its old self.
// The start removes what such work left: in the application folder and in
// Seguridad by their names, anywhere else (the folder the user chose for a
// backup) by the record of the scratch files under way.
//
// The scratch files, by kind (each also with the journal, log or
// shared-memory file SQLite may keep beside it, "-journal", "-wal",
// "-shm"):
//   ".<name>.copiando"    a plain copy of a file (the exit copy among them);
//   ".<name>.imagen"      a database image prepared before it replaces its
//                         target (a backup, a safety copy, a closed year);
//   ".<name>.nueva"       a new database made from the layout;
//   ".<name>.recibido"    a file from outside as the gate received it;
//   ".<name>.compactando" a database compacted before it replaces the file
//                         (bdTalvoDisTem.db for the live database, the name
//                         the live database's compaction has always had);
//   ".<name>.prueba"      the restore copy tried on a copy of its own;
//   ".<name>.restaurando" the restore copy on its way back to the live
//                         database;
//   ".<name>.reemplazado" a companion of a file moved aside while another
//                         file takes its place;
//   ".<name>.anterior"    the live database a restore keeps aside until the
//                         restored one has been opened and read. Not removed
//                         by name: after a kill it may hold the only copy of
//                         what was live before, and the start decides what
//                         becomes of it (BaseAnterior.h).

#include <QString>
#include <QStringList>

inline constexpr char kSufijoCopiaEnCurso[] = ".copiando";
inline constexpr char kSufijoImagenEnCurso[] = ".imagen";
inline constexpr char kSufijoBaseNueva[] = ".nueva";
inline constexpr char kSufijoRecibido[] = ".recibido";
inline constexpr char kSufijoCompactacion[] = ".compactando";
inline constexpr char kSufijoPrueba[] = ".prueba";
inline constexpr char kSufijoRestauracion[] = ".restaurando";
inline constexpr char kSufijoReemplazado[] = ".reemplazado";
inline constexpr char kSufijoAnterior[] = ".anterior";

// The scratch name of `sufijo` for `destino`: in its folder, "." + its name +
// `sufijo` (".bdRespaldo.db.copiando", ".bdTalvoDis.db.imagen").
QString RutaEnCurso(const QString& destino, const char* sufijo);

// The scratch file of the compaction of the database `archivo`.
QString RutaCompactacion(const QString& archivo);

// Whether a file name is one of the scratch names above (".anterior"
// aside), alone or with an SQLite companion's ending, or the live
// database's compaction file. A user's file, a safety copy or a backup
// never has such a name.
bool EsRestoDeCopia(const QString& nombre);

// Removes the regular files of `carpeta` (not of its subfolders) whose names
// are scratch names; anything else, a link or a folder of such a name
// included, stays. Returns the names removed (the technical log names them
// too).
QStringList BorrarRestosCopias(const QString& carpeta);

// A scratch file written outside the application folder and Seguridad (a
// backup's image in the folder the user chose): while the object lives its
// path is in the record of the scratch files under way (bdEnCurso.reg in the
// application folder), so that the start after a kill finds and removes it;
// the object takes it out of the record when it goes. In the application
// folder or Seguridad nothing is recorded: the start finds those by name.
class RestoAnotado {
 public:
  explicit RestoAnotado(const QString& ruta);
  ~RestoAnotado();
  RestoAnotado(const RestoAnotado&) = delete;
  RestoAnotado& operator=(const RestoAnotado&) = delete;

 private:
  QString ruta_;
};

// At the start: each file the record of scratch files under way names is
// removed, with its companions, when it is a regular file with a scratch
// name (anything else stays); then the record. Returns the paths removed.
QStringList BorrarRestosAnotados();
