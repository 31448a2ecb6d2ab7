#pragma once
// Row work that more than one upgrade driver does the same way: the
// row-by-row pass for values computed from other columns, and the
// migrations that the drivers of data versions 16 and 17 share.

#include <QSqlRecord>
#include <QString>
#include <functional>

#include "datos/Sql.h"

namespace actualizacion {

// Reads `columnas` of every row of `tabla` meeting `condicion` (all rows
// when empty), in `orden` (the stored order when empty), and writes back
// what `calcular` gives for each row, by its rowid, in the same order.
void RecorrerFilas(const QString& tabla, const QStringList& columnas, const QString& condicion, const QString& orden,
                   const std::function<CamposSql(const QSqlRecord&)>& calcular);

// A value as text; a Null as the empty text, a whole number without decimals.
QString TextoValor(const QVariant& valor);

// Versions 16 and 17: the diagnoses' notebook column dropped (with
// `quitarCuadernos` the notebooks' table too), their kind, source and
// programme added and every diagnosis given kind 1, class 0, source 0,
// programme 0.
void MigrarDiagnosticosAnteriores(bool quitarCuadernos);
// Versions 16 and 17: the source and programme of the services' relations,
// the two new selection marks and the suppliers' kind.
void MigrarRelacionesSeleccionProveedores();
// Versions 15, 16 and 17: the programmings' kind, source, programme,
// period (from PgsInt and PgsAno) and class (from PgsPro) added and
// filled, PgsPro set to 0, then PgsFin, PgsAno and PgsInt dropped.
void MigrarProgramaciones();
// Versions 16 and 17: the source and programme of the selected services.
void MigrarPrestacionSeleccionada();
// The five facility settings: numbering off, alerts on, the rest off.
CamposSql ConfiguracionInicial();

}  // namespace actualizacion
