#pragma once
// How a window uses the live database. EnBaseLocal runs one unit of work on
// it (UnidadTrabajo::Ejecutar: open, run, always close) and, when a statement
// fails, tells the user in the window's own words; GuardadoVentana is the
// save of a document built on it, with the window busy while it writes.

#include <QString>
#include <functional>

#include "datos/UnidadTrabajo.h"
#include "interfaz/VentanaTrabajo.h"

class QWidget;
struct ErrorBaseDatos;

// How a unit of work ended. True only when the work ran to its end.
class ResultadoBase {
 public:
  enum Estado { Hecho, SinBase, Fallido };
  explicit ResultadoBase(Estado estado) : estado_(estado) {}
  explicit operator bool() const { return estado_ == Hecho; }
  // The database did not open: the work did not run, and AbrirBaseLocal has
  // already said why.
  bool SinAbrir() const { return estado_ == SinBase; }
  // A statement of the work failed and the user was told.
  bool Fallo() const { return estado_ == Fallido; }

 private:
  Estado estado_;
};

// Opens the live database, runs `trabajo` and closes the connection whatever
// happens. When a statement of the work fails (ErrorBaseDatos) the
// connection is closed first, then the error box shows `mensaje` followed,
// when the cause lies outside the program, by the Spanish sentence for it
// (MostrarErrorBase). Any other exception goes on to the caller, with the
// connection closed.
ResultadoBase EnBaseLocal(const std::function<void()>& trabajo, const QString& mensaje = QStringLiteral("ACError"));
// The same for a window that tells a failed statement its own way: `avisar`
// runs once the connection is closed, in place of the error box.
ResultadoBase EnBaseLocal(const std::function<void()>& trabajo,
                          const std::function<void(const ErrorBaseDatos&)>& avisar);
// (The box of the windows that show the failure's own Spanish sentence is
// MostrarDescripcionBase, datos/AvisoErrorBase.h.)

// The save of a window's document or record. From its making until it goes
// out of scope (or Terminar) the window is busy: disabled, with the wait
// cursor. Guardar runs `guardar` as one unit of work on the live database;
// when it fails, the connection is closed and the window freed before the
// box, which shows `mensaje` for a failed statement (as EnBaseLocal) or the
// refusal's own text for a value the save refused (std::invalid_argument).
// When the database did not open, the window is freed as well.
// Guardar may be called again for what follows the save (reloading a grid),
// which then runs busy too.
class GuardadoVentana {
 public:
  explicit GuardadoVentana(QWidget* ventana) : ocupada_(ventana) {}
  ResultadoBase Guardar(const std::function<void()>& guardar, const QString& mensaje = QStringLiteral("ACError"));
  void Terminar() { ocupada_.Terminar(); }

 private:
  VentanaOcupada ocupada_;
};
