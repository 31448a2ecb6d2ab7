#pragma once
// A database file held for reading, so that it cannot change while it is
// copied; what the program knows of the files it checked is in
// ArchivosRevisados.h.

#include <QString>
#include <memory>

#include "datos/ArchivosRevisados.h"
#include "datos/Conexion.h"

// Forgets which files were opened in this run, as a new run of the program
// starts: the next AbrirBaseLocal of each is its first (for tests and
// measures of the start).
void OlvidarAperturas();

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
