#pragma once
// A file system without hard links (vfat, some network and removable
// disks), as the program meets it. While a SinEnlacesDuros lives, link()
// fails in this process (and in the children it forks meanwhile) with the
// error such a file system answers (EPERM), through the program's own code:
// the program's calls to link() reach this definition, which the test
// program links in place of the C library's.

namespace apoyo {

class SinEnlacesDuros {
 public:
  SinEnlacesDuros();
  ~SinEnlacesDuros();
  SinEnlacesDuros(const SinEnlacesDuros&) = delete;
  SinEnlacesDuros& operator=(const SinEnlacesDuros&) = delete;

  // The calls to link() refused since this began.
  static int Rechazados();
};

}  // namespace apoyo
