#pragma once
// A Jet (.mdb) file opened with libmdb for reading, under a budget. libmdb
// follows the page numbers it finds in the file wherever they point: a
// damaged or hostile file can send it round a chain of pages without end,
// or past the file's end, where it reads a missing page as an empty one.
// Here every page it reads comes through a stream that counts the bytes
// and checks the place: past a budget set by the file's size, at any byte
// outside the file or on a failing disk, the reading stops (every later
// read fails) and the copy is known to be unusable.

// glib first: mdbtools.h includes it inside extern "C", where its C++
// parts cannot be declared.
#include <glib.h>
#include <mdbtools.h>

#include <QString>
#include <memory>

namespace plataforma {

class ArchivoRegular;

class JetAcotado {
 public:
  // Opens the Jet file that `archivo` holds open, taking over its
  // descriptor. Mdb() is null when libmdb does not take it for a Jet file.
  explicit JetAcotado(ArchivoRegular& archivo);
  ~JetAcotado();
  JetAcotado(const JetAcotado&) = delete;
  JetAcotado& operator=(const JetAcotado&) = delete;

  MdbHandle* Mdb() const { return mdb_; }
  qint64 Tamano() const;
  // Whole pages the file holds.
  quint32 Paginas() const;

  // Whether the reading stopped: the budget ran out, a page outside the
  // file was asked for (or the file shrank), or the disk failed. Either way
  // the copy cannot be trusted: what libmdb gave after that is not to be
  // used.
  bool Detenido() const;
  // The system's error number when it was the disk that failed, else 0.
  int ErrorDelSistema() const;
  // What stopped it, for the program's log.
  QString DetalleTecnico() const;

 private:
  struct Lectura;
  std::unique_ptr<Lectura> lectura_;
  MdbHandle* mdb_ = nullptr;
};

}  // namespace plataforma
