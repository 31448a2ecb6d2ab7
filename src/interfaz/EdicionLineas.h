#pragma once
// What the line entries of the document windows share: the keys a line's
// controls and its grid answer, the grid menu whose legend names the colours
// of the grid's rows, the question that removes a line and the choice of a
// line's lot. Each window keeps its own steps (what taking back, removing or
// abandoning a line clears) and hands them in.

#include <QStringList>
#include <functional>
#include <optional>

class Grilla;
class QComboBox;
class QLineEdit;
class QWidget;

// Hands each key press on `control` to `accion` (Enter of the keypad as
// Return); the key is consumed when `accion` says it took it, and goes on to
// the control otherwise. With `dejarAtajos`, keys held with Alt or Ctrl go
// on untouched: they are the window's shortcuts.
void InstalarTeclasLinea(QWidget* control, std::function<bool(int)> accion, bool dejarAtajos = false);

// The grid menu of a lines grid: its counts, `leyenda` (the colour scheme's
// name, then one line per colour) and the export item.
void InstalarMenuLeyenda(Grilla* grilla, QStringList leyenda);

// The legend of the five expiry colours that the lot lines take.
QStringList LeyendaVencimiento();

// The keys of a lines grid: Enter takes the selected line back for
// correction (only while the grid shows its normal selection), Delete
// removes it, F2 goes back to the button that takes a new line (`boton`).
// Says whether the key was taken.
bool TeclaGrillaLineas(int tecla, Grilla& grilla, QWidget* boton, const std::function<void()>& corregir,
                       const std::function<void()>& eliminar);

// The keys every control of a line entry answers alike: Escape abandons the
// line, F2 on the button that takes a new line (`boton`) goes to the grid
// when it has lines, Delete on the other controls removes the line under
// correction (`enCorreccion`). Says whether the key was taken; the window
// answers the others (Enter's next control).
bool TeclaEdicionLinea(int tecla, QWidget* actual, QWidget* boton, Grilla& grilla, bool enCorreccion,
                       const std::function<void()>& cancelar, const std::function<void()>& eliminar);

// Shows the grid's current line red and asks whether to remove it, naming it
// by its text in `columnaNombre`; removes it on yes. Says whether it did (the
// window then writes its new total).
bool EliminarLineaPreguntando(Grilla& grilla, int columnaNombre);

// The lot chosen in a line's lot list: its expiry, the same row of the
// parallel expiry list, shown in `textoVencimiento`; its key returned.
// Nothing when no lot is chosen.
std::optional<int> ElegirLoteLinea(QComboBox& lotes, QComboBox& vencimientos, QLineEdit& textoVencimiento);
