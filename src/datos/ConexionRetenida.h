#pragma once
// The full damage test of a database file done once: a file that passed it
// is known again while unchanged, and a file can be held for reading, so
// that it cannot change while it is copied.

#include <QString>
#include <memory>

#include "datos/Conexion.h"

// Whether the full damage test passed `ruta` earlier in this run and the
// file is unchanged since: the same file on the disk, with the same size,
// time of last change and SQLite change counter (which every commit moves),
// and no journal or log beside it. Such a file needs no second test.
bool ProbadaSinCambios(const QString& ruta);
// Records `ruta`, as it is now, as having passed the full damage test: for
// a byte-for-byte copy of a file that passed it, made while that file was
// held unchanged.
void RecordarProbada(const QString& ruta);

// A check of a file recorded as the full damage test only when the file did
// not change while the check ran: the state is taken when the object is made
// (by a descriptor of its own, held open until it goes) and Aprobar records
// it when the file is still in it.
class RegistroPrueba {
 public:
  explicit RegistroPrueba(const QString& ruta);
  ~RegistroPrueba();
  RegistroPrueba(const RegistroPrueba&) = delete;
  RegistroPrueba& operator=(const RegistroPrueba&) = delete;
  void Aprobar();

 private:
  struct Estado;
  QString ruta_;
  std::unique_ptr<Estado> estado_;
};

// Forgets every file recorded as tested: each is tested again at its next
// test (for measuring the test itself).
void OlvidarProbadas();
// Forgets which files were opened in this run, as a new run of the program
// starts: the next AbrirBaseLocal of each is its first (for tests and
// measures of the start).
void OlvidarAperturas();

// The clean exit's record (bdTalvoDis.cierre in the application folder):
// written when the live database, as it is on the disk now, passed the full
// damage test unchanged in this run (the exit copy checks every page of what
// it copies), and removed otherwise. It holds the file's state as
// ProbadaSinCambios compares it. The first opening of the live database in
// the next run reads it: a file still in that state was changed by nothing
// since it was checked, so that opening checks its header, size and table
// list and not every page again. After any other run (one that ended
// without the exit copy, or wrote after it) the file is not in that state,
// and every page is checked.
void RegistrarCierreLimpio();

// A database file held for reading: a connection of its own settles the
// file when a crash left a transaction in it, opens it and keeps a read
// open, so that no writer can change the file while the object lives (the
// copy of a checked database takes place under it).
class LecturaRetenida {
 public:
  explicit LecturaRetenida(const QString& ruta);
  ~LecturaRetenida();
  LecturaRetenida(const LecturaRetenida&) = delete;
  LecturaRetenida& operator=(const LecturaRetenida&) = delete;

  // How the opening went: Sano when the read is held; otherwise the state
  // of ProbarArchivoBase, with `detalle` and `codigo` as it gives them.
  EstadoArchivoBase Estado(QString* detalle = nullptr, int* codigo = nullptr) const;
  // The full damage test (PRAGMA quick_check) under the held read, unless
  // the file passed it unchanged earlier in this run (ProbadaSinCambios).
  EstadoArchivoBase Probar(QString* detalle = nullptr, int* codigo = nullptr);
  // A descriptor of the file, open for reading as long as the object lives
  // (-1 when the opening failed): copies read it through this one, since
  // closing a descriptor of their own would drop the held read.
  int Descriptor() const { return descriptor_; }

 private:
  QString ruta_;
  int descriptor_ = -1;
  QString nombre_;
  EstadoArchivoBase estado_ = EstadoArchivoBase::Sano;
  QString detalle_;
  int codigo_ = 0;
};
