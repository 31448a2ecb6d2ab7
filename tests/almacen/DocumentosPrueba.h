#pragma once
// The recorded stock and kit documents the viewers' tests read, written
// straight into the live database as the saves leave them: the facility and
// the user's dispenser the prints name, the parties, two supplies, one of the
// national lists (kind 1, in two lots) and one outside them (kind 4) and one document of each kind with the same
// three lines: receipt 1 ("E-100", observation 1), positive adjustment 2
// ("P-200"), negative adjustment 3, distribution 4, internal-consumption
// discharge 5 ("F-500") and kit write-off 6. The lines' values are
// 950 + 50 + 12 = 1,012.00.

#include <QString>
#include <QVariant>

namespace documentos_prueba {

// One statement on the live database.
void Sql(const QString& sql, const QVariantList& valores = {});
void Catalogos();
void Documentos();

}  // namespace documentos_prueba
