#pragma once
// Helpers of the tests of a catalogue update: preview grids built from rows
// of text, rows written into the update and selection tables, and the live
// database read back as text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class Grilla;

namespace prueba_act {

using Filas = QList<QStringList>;

// A preview grid of `columnas` columns: a heading row left blank and the
// rows given below it, every cell text.
std::unique_ptr<Grilla> GrillaDeFilas(const Filas& filas, int columnas);

// Every row of a query on the open connection, each value as text (Null as
// "<nulo>").
Filas LeerFilas(const QString& sql, const QVariantList& valores = {});

// One row of TblActualizaciones named "Tipo <id>", with its installed and
// required dates.
void InsertarActualizacion(int id, const QString& fch, const QString& act);

// One item of the facility's selection; its form and concentration are
// "forma <código>" and "conc <código>".
void InsertarSeleccion(int selId, int tipo, const QString& codigo, const QString& nombre, const QString& costo,
                       int activo);

}  // namespace prueba_act
