#pragma once
// One program per application folder. Two programs on one folder would
// remove each other's scratch files at their starts (a file from outside
// being read, a copy under way) and send the same data to the central
// server twice. The program that starts first holds a lock on the
// application folder for as long as it runs; a later start finds it held,
// says so and ends before it touches anything.
//
// What is locked is the folder itself, opened as a folder, not a file in
// it: no file of the folder can defeat the lock. A file (a link, a folder,
// a FIFO, a file of another user or with no permissions, one deleted or
// replaced while the program runs) is never opened for the lock, so its
// state does not matter, and opening a folder never waits as opening a FIFO
// does. The folder itself cannot be swapped behind the program's back while
// it holds the data: a folder that holds files cannot be deleted, nor
// replaced by a rename, nor turned into a FIFO; renaming it or moving it
// takes the data with it, and the lock goes with them, since it is held on
// the folder and not on its name. Every file of the folder is then opened by
// its name, though: a folder moved away leaves its name free for a new
// folder, another program's folder or nothing. So every path into the
// folder (CarpetaAplicacion) first proves that its name still names the
// folder held (ComprobarCarpetaBloqueada); where it does not, the program
// says so and ends before it writes anything there.
//
// The lock is the kernel's (flock) on an open descriptor: a program that is
// killed, or a computer that loses power, holds nothing afterwards, so no
// lock is ever left behind to be cleared by hand. The descriptor is not
// passed on to programs this one starts. Where the lock cannot be had for
// another reason than a program holding it (the folder cannot be opened, or
// its file system keeps no locks, as some network folders), and where the
// program cannot write in the folder (a read-only disk, no permission), the
// start says so and ends: it does not go on unguarded, nor halfway.
//
// Older versions locked a file of the folder, ".talvo.bloqueo"; one left
// behind is left as it is.

#include <QString>

namespace plataforma {

enum class UsoCarpeta {
  Propia,        // this process holds the folder's lock
  Ocupada,       // another program holds it; nothing was touched
  SinBloqueo,    // the lock cannot be had for another reason (the folder
                 // cannot be opened, its file system keeps no locks)
  SinEscritura,  // the folder could be locked, but the program cannot
                 // write in it (a read-only disk, no permission); the
                 // lock is let go
};

// Takes the lock of the application folder for this process, or finds it
// held by this process already: the program opens its database many times,
// and only the first time takes the lock. A process that moves on to
// another application folder (the tests do) lets the previous one go. The
// first time is the start: a missing folder is made then (a new
// installation), and never later in the run.
// For SinBloqueo and SinEscritura, `motivo` receives the system's reason as
// a Spanish sentence. Nothing else is written anywhere, the log included.
UsoCarpeta TomarCarpetaAplicacion(QString* motivo = nullptr);

// The start's check: with the folder held by another program, or when it
// cannot be locked or written, says so (naming the folder and why) and ends
// the program; otherwise returns with the lock held.
void AsegurarCarpetaPropia();

// With the lock held for the folder named `carpeta`, whether that name
// still names the folder held (its device and inode, one stat); when it
// does not (the folder was moved or replaced while the program ran, or the
// name cannot be looked at), says so, naming the folder, and ends the
// program. Returns at once for any other folder.
void ComprobarCarpetaBloqueada(const QString& carpeta);

// Lets the folder's lock go, as the end of the process would: for a test
// that starts "another program" on the folder in a process of its own.
void SoltarCarpetaAplicacion();

}  // namespace plataforma
