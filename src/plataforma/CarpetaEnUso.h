#pragma once
// One program per application folder. Two programs on one folder would
// remove each other's scratch files at their starts (a file from outside
// being read, a copy under way) and send the same data to the central
// server twice. The program that starts first holds a lock on a file of
// the folder (".talvo.bloqueo") for as long as it runs; a later start finds
// it held, says so and ends before it touches anything.
//
// The lock is the kernel's (flock) on an open descriptor: a program that is
// killed, or a computer that loses power, holds nothing afterwards, so no
// lock is ever left behind to be cleared by hand. The descriptor is not
// passed on to programs this one starts.

#include <QString>

namespace plataforma {

enum class UsoCarpeta {
  Propia,      // this process holds the folder's lock
  Ocupada,     // another program holds it; nothing was touched
  SinBloqueo,  // the lock file cannot be opened or locked (a folder that
               // refuses new files, a file system without locks): the
               // program goes on, and the opening of its database says
               // what the folder refuses
};

// Takes the lock of the application folder for this process, or finds it
// held by this process already: the program opens its database many times,
// and only the first time takes the lock. A process that moves on to
// another application folder (the tests do) lets the previous one go.
UsoCarpeta TomarCarpetaAplicacion();

// The start's check: with the folder held by another program, says so and
// ends the program; otherwise returns with the lock held (or none to be
// had).
void AsegurarCarpetaPropia();

// Lets the folder's lock go, as the end of the process would: for a test
// that starts "another program" on the folder in a process of its own.
void SoltarCarpetaAplicacion();

}  // namespace plataforma
