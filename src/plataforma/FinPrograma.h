#pragma once
// Ending the program at once, as the restore path and the closed-year damage
// message require. Tests replace the ending with an exception so that they
// can observe it.

#include <functional>
#include <stdexcept>

namespace plataforma {

// Thrown by the test ending instead of leaving the process.
struct ProgramaTerminado : std::runtime_error {
  ProgramaTerminado() : std::runtime_error("fin del programa") {}
};

[[noreturn]] void TerminarPrograma();

// Replaces what TerminarPrograma does (an empty function restores the real
// ending). The replacement must not return: it throws.
void FijarFinPrograma(std::function<void()> fin);

}  // namespace plataforma
