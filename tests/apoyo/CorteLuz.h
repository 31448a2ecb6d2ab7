#pragma once
// A power cut under SQLite, for tests of what a finished write leaves on
// the disk. While a CorteLuz lives, every SQLite connection opened in this
// process (the Qt driver links the same library) goes through a recording
// layer over the system's own file layer. For each file of the watched
// folder the layer keeps what the disk surely holds:
//
//   - its content as of its last flush (xSync); a file that was there when
//     the recording began counts as flushed as it was then;
//   - whether its name is on the disk: a file made or removed counts only
//     once the folder has been flushed after it, which SQLite does when it
//     first flushes a journal or log it has just made, and after removing a
//     journal only when asked to (its dirSync argument).
//
// Cortar() then leaves the folder as a power cut at that moment may: every
// write not flushed lost, every file made since the folder's last flush
// gone, every file removed since then back with what it had on the disk.
// Flushes the program makes outside SQLite (a copy, a rename) are not seen:
// the layer is for the writes of SQLite connections.

#include <QString>
#include <QStringList>

namespace apoyo {

class CorteLuz {
 public:
  explicit CorteLuz(const QString& carpeta);
  ~CorteLuz();
  CorteLuz(const CorteLuz&) = delete;
  CorteLuz& operator=(const CorteLuz&) = delete;

  // Rewrites the recorded files of the folder as the power cut leaves them.
  // No connection may hold them open. Returns the names (without folder) of
  // the files that the cut brought back after their removal.
  QStringList Cortar();
};

}  // namespace apoyo
