#pragma once
// Reading one recorded R/R for the windows that show it (the document
// opened from a report cell, the view of one R/R): the patient with the age
// recorded for the attention, the prescriber, the dispenser, the services or
// diagnoses and the supply lines. Each reader runs on the shared connection
// the caller holds open; the document's key and every filter are bound. A
// document whose patient, prescriber or dispenser row is missing reads as
// not found, and the window leaves that box empty.

#include <QString>

class Grilla;
class QPushButton;
class QWidget;

namespace dispensacion {

struct PacienteRecetario {
  bool hallado = false;
  // "names paternal maternal, birth date, Ya. Mm. Dd. (sex)", the age as
  // recorded with the document.
  QString resumen;
  QString identidad;
  QString afiliacion;
  QString otroRegistro;
  QString domicilio;
  int estado = 1;
};

struct PersonaRecetario {
  bool hallada = false;
  QString nombre;  // names paternal maternal
  int estado = 1;
};

// The R/R number as the windows show it: the kind's prefix ("AMB-", "INT-",
// "ODO-", "ESP-" for kinds 1 to 4) right before the number; empty for any
// other kind.
QString NumeroRecetario(int tipo, const QString& numero);

PacienteRecetario LeerPacienteRecetario(long long salId);
PersonaRecetario LeerPrescriptorRecetario(long long salId);
PersonaRecetario LeerDispensadorRecetario(long long salId);

// The services of the document into the grid: code, name, new, repeated,
// number of attentions and a "0" sixth field; only those whose facility row
// and national row both belong to the source and programme, by name.
// `columnas` (5 or 6) says how many fields the grid takes.
void CargarPrestacionesRecetario(Grilla& grilla, long long salId, int fuente, int programa, int columnas,
                                 const QString& mensajeVacio = QString());
// The diagnoses of the document of that source and programme, the same
// fields.
void CargarDiagnosticosRecetario(Grilla& grilla, long long salId, int fuente, int programa, int columnas,
                                 const QString& mensajeVacio = QString());

// The supply lines of a document (its key the one bound value): code,
// description, lot, expiry, the quantities prescribed and dispensed, the
// unit cost and the line's cost; by kind, then name, form, concentration.
const QString& SqlSuministrosRecetario();

// Prints the document on its template: TextosReporte 0 to 16 as the window
// wrote them, the sale amount (17) the total of slot 16 for the documents of
// source V (whatever name the facility gave that source), else "0"; the
// supply lines of the statement and the rows of the services grid. The
// window is busy meanwhile; the button ends yellow with the focus. Opens and
// closes the live database.
void ImprimirRecetario(QWidget& ventana, long long salId, int fuente, const Grilla& servicios, QPushButton& boton);

}  // namespace dispensacion
