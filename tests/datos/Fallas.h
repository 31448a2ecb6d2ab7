#pragma once
// Test support for the datos tests: database files left the way real
// faults leave them. A child process that dies in the middle of a write (a
// real crash, not a copy of its traces), files cut short, and a file system
// made read-only for a while.

#include <QString>
#include <QStringList>
#include <functional>

namespace fallas {

struct Escritura {
  // Journal mode of the writer: a rollback journal, or a write-ahead log
  // whose committed part is left in the log (no checkpoint).
  bool wal = false;
  // Statements committed one by one before the interrupted transaction.
  QStringList confirmadas;
  // Statements of the transaction that never commits. The writer's page
  // cache is so small that SQLite writes into the file itself before the
  // commit that never comes.
  QStringList pendientes;
};

// Runs the writer in a child process (fork) on `ruta` with SQLite itself and
// kills it with SIGKILL inside the transaction. True when the child got
// that far and died by that signal.
bool EscribirYMorir(const QString& ruta, const Escritura& escritura);

// Runs `trabajo` in a child process (fork) that dies by SIGKILL where
// `trabajo` raises it (from a hook of the code it runs) or else right after
// it returns: the program killed at that point. True when the child died
// by that signal.
bool MorirTras(const std::function<void()>& trabajo);

// A small SQLite file with one table, Marca (Texto), holding one marked
// row, to tell files apart.
void CrearBaseMarcada(const QString& ruta, const QString& marca);
// The same with a second table, Datos (Id, Texto), of `filas` rows of 500
// bytes, so that the file spans several pages.
void CrearBaseConPaginas(const QString& ruta, const QString& marca, int filas = 40);
// The marks of a file in order, read on a connection of its own; empty
// when the file cannot be read.
QStringList MarcasDe(const QString& ruta);

// The names of its companions (-journal, -wal, -shm) that exist.
QStringList CompanerosPresentes(const QString& ruta);

// The same writer kept alive inside its transaction (holding SQLite's lock
// on the file) for as long as this object lives; then killed.
class EscritorVivo {
 public:
  EscritorVivo(const QString& ruta, const Escritura& escritura);
  ~EscritorVivo();
  // True once the child is inside its transaction, with its journal beside
  // the file.
  bool listo() const { return listo_; }
  EscritorVivo(const EscritorVivo&) = delete;
  EscritorVivo& operator=(const EscritorVivo&) = delete;

 private:
  int hijo_ = -1;
  bool listo_ = false;
};

// Statements of a transaction big enough (about 2 MB) to spill out of the
// writer's cache, after `cambio`.
QStringList TransaccionGrande(const QString& cambio);

// The file cut to `largo` bytes.
void Recortar(const QString& ruta, qint64 largo);

// Page size of an SQLite file, from its header.
int TamanoPagina(const QString& ruta);

// Runs `trabajo` in a child process (fork) that sees a file system of
// `tamano` bytes (tmpfs) mounted at the existing folder `carpeta`, in a mount
// namespace of its own (entered through a user namespace when not root), so
// nothing of it outlives the child or shows outside it. Returns the child's
// answer: 0 when `trabajo` returned true, 1 when false, kSinDiscoPequeno when
// the system allows no such file system here (the test is then skipped).
// What the child has to tell goes through files outside `carpeta`.
constexpr int kSinDiscoPequeno = 77;
int EnDiscoPequeno(const QString& carpeta, qint64 tamano, const std::function<bool()>& trabajo);

// The same with the existing folder `carpeta` mounted on itself read-only
// (a read-only disk, as the kernel reports it: EROFS), in the child's mount
// namespace; kSinDiscoPequeno when the system allows no such mount here.
int EnMontajeSoloLectura(const QString& carpeta, const std::function<bool()>& trabajo);

// Makes a folder refuse new files for as long as it lives: the immutable
// flag when running as root (permissions do not stop root), the write
// permission bits otherwise. `activa` is false when the file system refused
// both, and the test then has to be skipped.
class CarpetaSoloLectura {
 public:
  explicit CarpetaSoloLectura(const QString& carpeta);
  ~CarpetaSoloLectura();
  bool activa() const { return activa_; }
  CarpetaSoloLectura(const CarpetaSoloLectura&) = delete;
  CarpetaSoloLectura& operator=(const CarpetaSoloLectura&) = delete;

 private:
  QString carpeta_;
  bool inmutable_ = false;
  bool activa_ = false;
};

}  // namespace fallas
