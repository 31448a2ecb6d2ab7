#pragma once
// Helpers of the tests that drive a window as a person does: typing any text
// key by key, reading a grid's column and the texts of the boxes shown, and
// reading the live database around a window that opens and closes the
// connection itself.

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "plataforma/Cuadros.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QWidget;

namespace apoyo {

// Shows the window and makes it the active one, as a person sees a window
// just opened (warns when the platform does not activate it).
void MostrarActiva(QWidget* ventana);

// Types the text key by key. QTest::keyClicks takes only ASCII; the other
// keys (ñ, á, the acute accent) are sent as the keyboard sends them: the key
// with its character.
void Teclear(QWidget* control, const QString& texto);
// Types the text into the box in place of what it held: focus, all of it
// selected and erased with Backspace, then the text key by key.
void Reescribir(QLineEdit* caja, const QString& texto);

// How the keyboard comes into a date picker: Tab from the control before it,
// Shift+Tab from the one after it, or a click on its last part (the year)
// while another control had the focus.
enum class LlegadaFecha { Tab, ShiftTab, Clic };
// Brings the focus into the picker that way and types the text key by key
// ("10/12/2026"); fails the test when the focus did not land on it.
void TeclearFecha(QDateEdit* fecha, const QString& texto, LlegadaFecha llegada);
// The three ways, as the rows of a table of cases: "tab", "shift+tab", "clic".
void FilasLlegadaFecha();

// Chooses the combo's item with that text, as a person picks it from the
// list; fails the test when the combo has no such item.
void Elegir(QComboBox* combo, const QString& texto);

// The texts of column `columna` in the grid's rows below its heading row,
// top to bottom.
QStringList ColumnaGrilla(const Grilla& grilla, int columna = 0);
// The texts of every column of row `fila`, left to right.
QStringList FilaGrilla(const Grilla& grilla, int fila);
// The titles of the heading row (row 0), trimmed, left to right.
QStringList TitulosGrilla(const Grilla& grilla);
// The widths of every column, in pixels, left to right.
QList<int> AnchosGrilla(const Grilla& grilla);

// The object names of the controls met along the focus (tab) chain from
// `desde` until it comes back to it, keeping those `incluir` accepts, at most
// `maximo` of them.
QStringList OrdenFoco(QWidget* desde, const std::function<bool(QWidget*)>& incluir, int maximo);
// The same for the window's own named controls (children of `ventana`).
QStringList OrdenFoco(QWidget* ventana, QWidget* desde, int maximo);

// The texts of the boxes, in the order they were shown.
QStringList TextosCuadros(const QList<plataforma::Cuadro>& cuadros);
// The texts of the boxes shown so far (plataforma::respuestas::Mostrados).
QStringList Textos();
// The texts of the combo's items, top to bottom.
QStringList Textos(const QComboBox& combo);

// The first value of the query's first row, read with the live database
// opened for it and closed again.
QVariant ValorBase(const QString& sql, const QVariantList& valores = {});
// The number of rows of the table, read the same way.
int ContarBase(const QString& tabla);
// The values of the query's first row, read the same way (empty when it
// has none).
QVariantList FilaBase(const QString& sql, const QVariantList& valores = {});
// The values of the query's first row on the connection already open (empty
// when it has none).
QVariantList PrimeraFila(const QString& sql, const QVariantList& valores = {});

// Runs `paso` from the event loop, again every 10 ms until it returns true
// (a dialog or list that shows later, answered once it shows). Each run
// schedules a copy of the step, so nothing refers to itself and nothing is
// left behind once the step is done.
void Reintentar(std::function<bool()> paso);

}  // namespace apoyo

Q_DECLARE_METATYPE(apoyo::LlegadaFecha)
