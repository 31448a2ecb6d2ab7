// A test program that reaches the shell's windows starts as the program
// does: the shell's routines behind interfaz/EnlacesShell.h are installed
// before any test runs. Built as an object of its own (not a member of the
// talvo_apoyo archive) and linked only into the programs that use the shell,
// so that this initialiser always runs there.

#include "shell/EnlacesPrincipal.h"

namespace {
[[maybe_unused]] const bool kEnlacesInstalados = [] {
  InstalarEnlacesPrincipal();
  return true;
}();
}  // namespace
