#pragma once
// The data side of the complementary-services viewer: which lines a saved
// document carries (services of the facility's selection, or diagnoses), the
// statement that lists them for the viewer's grid, narrowed by a search
// column, and the transfer's patient line. Every routine runs on the shared
// connection the caller opened; document keys and typed texts are bound.

#include <QString>
#include <QVariantList>

namespace dispensacion {

// What the lines of a document are, by its financing source: source S its
// services; source P its services when its programme has an active service
// in the selection, else its diagnoses; source V its diagnoses; any other
// source none.
enum class OrigenLineas { Ninguno, Servicios, Diagnosticos };
OrigenLineas OrigenLineasDocumento(int fuente, int programa);

// The viewer's search columns, in the order of its combo.
enum class ColumnaBusquedaUsoRep { Ninguna, Codigo, Servicio, Numero, Costo };

struct ConsultaUsoRep {
  QString sql;
  QVariantList valores;
};

// The eight columns of the viewer's grid: "", code, name, "", number of
// services, unit cost, total, recorded cost. A transfer shows the recorded
// amount as unit cost and total; the other kinds the catalogue's cost and
// number × cost. The two text columns match from their beginning; the two
// number columns from their beginning while `mientrasEscribe`, else whole.
ConsultaUsoRep ConsultaLineasUsoRep(OrigenLineas origen, long long salId, int fuente, int programa, bool traslado,
                                    ColumnaBusquedaUsoRep columna = ColumnaBusquedaUsoRep::Ninguna,
                                    const QString& texto = QString(), bool mientrasEscribe = false);

// The transfer's patient on one line: names, birth date (dd/mm/yyyy), the
// age stored with the document ("44a. 1m. 7d.") and the sex in parentheses;
// empty when the document names no patient of the register.
QString LineaPacienteUsoRep(long long salId);

}  // namespace dispensacion
