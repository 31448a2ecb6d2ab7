#pragma once
// Opening a file that comes from outside the program for reading, only when
// it is a regular file. Opening a FIFO for reading waits until someone
// writes to it, and a device can be endless or act on being opened: the
// kind of file is checked before it is opened, and again on the open file,
// in case the name was pointed elsewhere in between.

#include <QString>

namespace plataforma {

class ArchivoRegular {
 public:
  // Opens `ruta` read-only when it names a regular file (a link to one
  // counts as one).
  explicit ArchivoRegular(const QString& ruta);
  ~ArchivoRegular();
  ArchivoRegular(const ArchivoRegular&) = delete;
  ArchivoRegular& operator=(const ArchivoRegular&) = delete;

  bool Abierto() const { return descriptor_ >= 0; }
  // The name exists but is a folder, a FIFO, a device or a socket.
  bool NoRegular() const { return noRegular_; }
  // The system's error number when it could not be opened (0 when it is
  // not a regular file).
  int Error() const { return error_; }
  // Spanish sentence for why it could not be opened.
  QString Motivo() const;

  int Descriptor() const { return descriptor_; }
  // Size in bytes when it was opened.
  qint64 Tamano() const { return tamano_; }

  // Reads up to `largo` bytes from `posicion`; returns how many were read,
  // or -1 on a read error.
  qint64 Leer(qint64 posicion, char* destino, qint64 largo) const;

  // Hands the open descriptor over to the caller, who closes it.
  int Soltar();

 private:
  int descriptor_ = -1;
  qint64 tamano_ = 0;
  int error_ = 0;
  bool noRegular_ = false;
};

}  // namespace plataforma
