#pragma once
// Modal message boxes and the answer queue that tests fill.
//
// Every box of the system is shown through MostrarCuadro. In normal runs it is
// a QMessageBox; once a test has switched the queue on, no window appears: each
// box takes the next queued answer and is recorded, and a box for which no
// answer was queued (or one of the wrong kind) is recorded as unexpected, so
// the test fails.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace plataforma {

enum class IconoCuadro { Informacion, Advertencia, Critico, Pregunta };

struct Cuadro {
  QString titulo;
  QString texto;
  IconoCuadro icono = IconoCuadro::Informacion;
  bool pregunta = false;  // Yes/No (Yes default) instead of a single OK
};

// A file dialog as the program set it up.
struct Dialogo {
  QString titulo;
  QString filtro;
  QString propuesta;  // the file name proposed (a save dialog); empty for none
};

// Shows the box; for a question returns true on Yes, else false. When it
// closes, the window that had the keyboard before it gets it back.
bool MostrarCuadro(const Cuadro& cuadro);

// The window the user works in now, which a box or the progress window
// shown over the work belongs to: the active window; when none is (under a
// window manager the activation comes back only a moment after a box
// closes), the modal window on top, else the main window (the one shown
// main window, or the only shown window); nullptr when there is none.
QWidget* VentanaDelUsuario();

// The queue of answers for tests.
namespace respuestas {

enum class Respuesta { Aceptar, Si, No };

void Activar();     // boxes no longer appear; they take queued answers
void Desactivar();  // back to real boxes
bool Activa();

void Encolar(Respuesta r);
inline void Aceptar() { Encolar(Respuesta::Aceptar); }  // next box is an OK box
inline void Si() { Encolar(Respuesta::Si); }            // next box is a question: Yes
inline void No() { Encolar(Respuesta::No); }            // next box is a question: No

void EncolarArchivo(const QString& ruta);  // next file dialog answers this ("" = cancel)

QList<Cuadro> Mostrados();  // every box shown since the last Limpiar
QStringList Inesperados();  // boxes and dialogs that had no matching answer
int Pendientes();           // answers and file names queued but never used
// Used by the file dialog helper: records the dialog and takes its answer.
bool TomarArchivo(QString* ruta, const Dialogo& dialogo = {});
QList<Dialogo> Dialogos();  // every file dialog shown since the last Limpiar
void Limpiar();

}  // namespace respuestas
}  // namespace plataforma
