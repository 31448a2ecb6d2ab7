#pragma once
// Shared test support: every test program runs all the test classes of its
// folder (each registers itself with REGISTRAR_PRUEBA), and each test case
// starts from a fresh temporary application folder.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace apoyo {

using FabricaPrueba = std::function<QObject*()>;
int RegistrarPrueba(const char* nombre, FabricaPrueba fabrica);

// A fresh application folder ($TALVO_CARPETA) for one test case, the shared
// globals reset, message boxes and file dialogs answered from the queue and
// the end of the program turned into plataforma::ProgramaTerminado.
class EntornoPrueba {
 public:
  void Iniciar();
  // Fails the current test when a box or dialog appeared that the test did
  // not expect, or a queued answer was never used; then cleans up.
  void Terminar();
  QString Carpeta() const;
  QString Ruta(const QString& nombre) const;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// Texts of the boxes shown so far, joined for readable failures.
QString TextosMostrados();

// Whole-file read and write for fixtures.
QByteArray LeerArchivo(const QString& ruta);
void EscribirArchivo(const QString& ruta, const QByteArray& datos);

// Sets a file's time of last change `segundos` into the past, as a file
// last written that long ago has it.
void EnvejecerArchivo(const QString& ruta, int segundos = 60);

// Statements run on a database file, and the first value of a query on
// one, each on a connection of its own opened for it and closed again (the
// read opens the file read-only; empty when it cannot be read).
void EjecutarEnArchivo(const QString& ruta, const QStringList& sentencias);
QString ValorArchivo(const QString& ruta, const QString& sql);
// Writes the database at `ruta` anew with its texts in `codificacion`
// ("UTF-16le", "UTF-16be"): the same tables, rows, indexes, triggers and
// views, as a file made in that encoding would hold them.
void RecodificarArchivo(const QString& ruta, const QString& codificacion);
// `lectura` run on such a read-only connection of its own; not run when the
// file cannot be opened.
void LeerEnArchivo(const QString& ruta, const std::function<void(const QSqlDatabase&)>& lectura);

// A chosen file opened through the gate of files from outside
// (AbrirBaseArchivo), for tests that read one. Throws ErrorBaseDatos with
// the gate's sentence as its description when the file is refused.
void AbrirElegido(const QString& ruta);

// A copy of the live database with `sentencias` run on it, opened as a
// chosen outside file on the shared connection (as a backup or a closed
// year is read). Empty when it opened; the refusal's text otherwise.
QString AbrirCopiaAjena(const QString& copia, const QStringList& sentencias);

// What the ledgers' kept sums of the database file say that its ledgers do
// not (the first key where they differ); empty when they agree, and when the
// file is missing, cannot be read or has no kept sums.
QString DesacuerdoSumasGuardadas(const QString& ruta);

// The folder of the Jet fixtures.
QString CarpetaFixturesJet();

// `trabajo` run in a child process that may not read what root may: as the
// user "nobody" when the tests run as root. Its exit code, or -1.
int SinPrivilegios(const std::function<int()>& trabajo);

}  // namespace apoyo

#define REGISTRAR_PRUEBA(Clase) \
  static const int registro_##Clase = ::apoyo::RegistrarPrueba(#Clase, [] { return new Clase; })
