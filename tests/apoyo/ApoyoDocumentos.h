#pragma once
// Helpers of the tests of the document windows (stock, distribution,
// dispensing): opening the window by its key as the menu does, choosing in
// a combo that reacts on activation, closing the window and the test's
// environment, and reading the live database for "nothing changed"
// comparisons and ledger checks.

#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "apoyo/ApoyoVentanas.h"
#include "datos/Globales.h"
#include "interfaz/RegistroVentanas.h"

class QComboBox;

namespace apoyo {

class EntornoPrueba;

// Opens the window of key `clave` with OpcionActual on that key, as the menu
// opens it, and shows it active; null when the key opens no window of class T.
template <class T>
T* AbrirPorClave(const QString& clave) {
  OpcionActual = clave;
  T* ventana = qobject_cast<T*>(AbrirVentana(clave));
  if (ventana) MostrarActiva(ventana);
  return ventana;
}

// Chooses the combo's item with that text and emits `activated`, as a
// person's pick does (the windows react on activation, not on a change).
void ElegirActivando(QComboBox* combo, const QString& texto);

// Ends a window test: hides and deletes the window still open, forgets the
// registered windows and the main window, lowers the restriction level and
// removes the temporary application folder.
void TerminarVentana(QWidget* ventana, EntornoPrueba& entorno);

// Every row of every table, as "Tabla: v1|v2|…", on the connection already
// open (or on `db`).
QStringList VolcadoTablas();
QStringList VolcadoTablas(const QSqlDatabase& db);
// The same, with the live database opened for it and closed again.
QStringList VolcadoBase();
// The same of a database file, read on a connection of its own; empty when
// it cannot be opened.
QStringList VolcadoArchivo(const QString& ruta);

// The rows of the query with its bound values, each as its values joined
// by "|", on the connection already open.
QStringList FilasConsulta(const QString& sql, const QVariantList& valores = {});

// The same, with the live database opened for it and closed again.
QStringList FilasBase(const QString& sql);

}  // namespace apoyo
