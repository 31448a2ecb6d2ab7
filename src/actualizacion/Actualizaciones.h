#pragma once
// The upgrade drivers: each takes a closed-year file of its data version to
// the current layout (data version 1) in one run, on the shared connection
// that the caller has opened on the working copy and inside the caller's
// transaction. No driver calls another. A failing statement throws
// ErrorBaseDatos; the caller rolls back and GrupoActual()
// (EsquemaActualizacion.h) names the group of statements that failed.

#include <QPair>
#include <QString>
#include <QVariant>

namespace actualizacion {

void ActualizarDatosVersion15();
void ActualizarDatosVersion16();
// `anio`: the file's working year (CargarGestionArchivo); after 2013 the
// old national services list is replaced by an empty one of the new layout.
void ActualizarDatosVersion17(int anio);
void ActualizarDatosVersion18();

// The rules of the version-15 migrations that turn one value into another.
// Both surnames of one text: the part before the first blank, and the rest
// after it ("0" when there is none).
QPair<QString, QString> SepararApellidos(const QString& apellidos);
// The department code of an old seat number ("0" for any seat not listed).
QString DepartamentoDeSede(const QVariant& sede);
// A service's value with two decimals ("5.00", "12.50"), the stored text
// read as every cost is (LeerCosto: "10,50" is 10.50).
QString FormatoCosto(const QVariant& valor);

}  // namespace actualizacion
