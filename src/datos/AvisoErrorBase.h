#pragma once
// How a window tells the user that a statement failed: its own message (the
// one the window always gives, often "ACError"), followed, when the cause lies
// outside the program (a full disk, a read-only, busy or damaged file, a disk
// or memory failure, a server that cannot be reached), by the Spanish sentence
// that names it; trying again will not help until that is fixed. The
// driver's own text goes to the program's log, never to the box.

#include <QString>

#include "datos/Sql.h"

// The text of the error box.
QString TextoErrorVentana(const ErrorBaseDatos& e, const QString& mensaje = QStringLiteral("ACError"));

// Shows it with MostrarError; when the database in use was found damaged,
// its restore path comes instead (AtenderDanoBase). A message that already
// holds the cause's sentence is shown as it stands.
void MostrarErrorBase(const ErrorBaseDatos& e, const QString& mensaje = QStringLiteral("ACError"));

// The box of a window that shows the failure's own Spanish sentence
// (ErrorBaseDatos::Descripcion) rather than a message of its own; the
// damage path first here too.
void MostrarDescripcionBase(const ErrorBaseDatos& e);
