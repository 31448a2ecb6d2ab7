#pragma once
// Facts about the computer the system runs on: its name, the operating
// system's family and product name, the processor's name and speed and the
// size of the memory. The login window reads the version (for the main
// window's size) and the facility register the rest (stored with the
// facility's data).
//
// The facts are kept by the system in a small key/value store read with
// LeerRegistro, under the same keys the registry of the other platform used:
//   SOFTWARE\Microsoft\Windows NT\CurrentVersion  CurrentVersion  the kernel's "major.minor"
//   SOFTWARE\Microsoft\Windows NT\CurrentVersion  ProductName     the operating system's name
//   SOFTWARE\Microsoft\Windows\CurrentVersion     ProductName     the same
//   HARDWARE\Description\System\CentralProcessor\0  ProcessorNameString  the processor's name
// Keys and names compare without regard to case; anything else, and values
// that are not texts (such as "~MHz"), read as "". The facts come from
// QSysInfo, <proc>/sys/kernel/osrelease, <proc>/cpuinfo and <proc>/meminfo.

#include <QString>

// "NT", "9x", or the version digits when the version could not be
// classified; written by ObtenerVersionSistemaOperativo, read by
// ObtenerProcesador.
inline QString FamiliaSistemaOperativo;

// The computer's name.
QString ObtenerNombreComputadora();
// Connects the store of the named computer: only this computer's own facts
// can be read (an empty name means this computer). 0 on success; 1 after the
// warning "No se pudo conectar con el registro de su computadora".
int ConectarRegistro(const QString& nombre);
// A text value of the connected store, or "".
QString LeerRegistro(const QString& subclave, const QString& nombre);

// The version digits of a version text: "5.1" → 510, "6.1" → 610,
// "6.18" → 618, "" → 0. The major number counts hundreds and the first two
// decimals the rest, so that "10.2" gives 1020.
int DigitosVersion(const QString& version);

// Sets FamiliaSistemaOperativo from the version; warns when the version
// cannot be classified (digits 100 or less, which includes no version).
void ObtenerVersionSistemaOperativo();
// `reciente` (the caller's WindowsReciente) = the version digits exceed 510.
void VerificarVersionSistemaOperativo(bool& reciente);
// `sistema` = the operating system's product name, `procesador` = the
// processor's name (the caller's EquipoTexto1 and EquipoTexto2). Returns 0;
// 1 (texts untouched) when the store is not connected.
int ObtenerProcesador(QString& sistema, QString& procesador);
// The physical memory as "n.nn GB" (gigabytes of 2^30 bytes, the whole
// amount however large), "" when it cannot be read. Touches no window.
QString ObtenerMemoria();
// The processor speed as "n.nn GHz" (megahertz / 1000), "" when unknown.
QString ObtenerVelocidadProcesador();

// The folder read in place of /proc ("" puts /proc back); for tests.
void FijarCarpetaSistema(const QString& carpeta);
