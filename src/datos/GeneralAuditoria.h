#pragma once
// Shared writers on rows that other windows own: the audit log
// (TblModificaciones), the classification marks that the report windows
// filter on, the one-field update of a listed record, and the deletes of a
// programme's saved reports and of a chosen set of rows.
//
// They run on the connection the caller holds open (only LimpiarDatosConsulta
// can open its own) and open no transaction: a caller that writes several
// rows wraps them in its own Transaccion. A failing statement throws
// ErrorBaseDatos; a kind, table or field name the system does not know throws
// std::invalid_argument and writes nothing.
//
// The kinds of the marks: "SUM" supplies (TblSeleccion.SelCla), "PRE"
// services (TblPrestacion.PreCla), "DIA" diagnoses (TblDiagnosticos.DiaCla),
// "PAC" patients (TblPacientes.PacCla). A mark is 1 for a row in the current
// report, 0 otherwise, Null while never set.

#include <QString>
#include <QVariantList>

// The length of the two texts of an audit row.
inline constexpr int kLargoTextoModificacion = 50;

// Appends one audit row: key `id` (the caller's highest ModId + 1), subject
// `nombre`, kind `tipo` ("Modificación", "Eliminación", or the keys a
// correction tool worked on), the number of the record concerned, today's
// date and UsuarioActual. Texts longer than 50 characters are cut to 50, so
// that the row is written whatever the caller composed. Run it after the
// change it records has been written.
void RegistrarModificacion(int id, const QString& nombre, const QString& tipo, int numero);

// Marks (1) every member of the user-defined classification `clasificacion`
// of kind `tipo` ("SUM", "PRE", "DIA", "PAC"). A member whose row no longer
// exists is passed over; a classification without members changes nothing.
void MarcarClasificacion(int clasificacion, const QString& tipo);
// Marks (1) every row of kind `tipo` ("SUM", "PRE" or "DIA") whose code is a
// member of the national monitoring list `monitoreo`. Every row with a listed
// code is marked (a service or diagnosis code can have one row per source and
// programme); codes the facility does not hold are passed over.
void MarcarMonitoreo(int monitoreo, const QString& tipo);
// Sets every mark of kind `tipo` that is 1 back to 0.
void LimpiarClasificacion(const QString& tipo);
// The entry chosen in a combo of classifications and monitoring lists
// (CargarClasificacionesCombo): the classification keys lie below this
// number, the monitoring lists from it on.
inline constexpr long long kPrimerMonitoreo = 100;
// Leaves marked exactly the members of the entry `grupo` of kind `tipo`: the
// kind's marks cleared, then those of the classification or monitoring list,
// all in one transaction (on a failure none changed).
void MarcarSoloGrupo(long long grupo, const QString& tipo);

// Sets field `campo` of table `tabla` to 0 on every row that meets
// `condicion` (an SQL condition with ? markers for `valores`). The
// classification window turns never-set marks into 0 with
// LimpiarDatosConsulta("TblSeleccion", "SelCla", "SelCla IS NULL", {}, abrir).
// With `abrir` true it opens the live database first and closes the
// connection at the end.
void LimpiarDatosConsulta(const QString& tabla, const QString& campo, const QString& condicion,
                          const QVariantList& valores, bool abrir);

// Sets field `campo` of the first row of `tabla` (by row order) that meets
// `condicion` to `valor`; nothing when no row meets it. The lists inactivate a
// record with ActualizarCampoConsulta("TblPacientes", "PacId = ?", {id},
// "PacAct", 0).
void ActualizarCampoConsulta(const QString& tabla, const QString& condicion, const QVariantList& valores,
                             const QString& campo, int valor);

// Deletes the saved reports of health programme `programa`: the lines of its
// monthly (IMP) and quarterly (CPP) programme reports, and their headers.
// Callers delete the lines before the headers, in the order given here.
void BorrarImpPrograma(int programa);
void BorrarImpsPrograma(int programa);
void BorrarCppPrograma(int programa);
void BorrarCppsPrograma(int programa);

// Deletes every row of `tabla` that meets `condicion` (with ? markers for
// `valores`). The data repairs remove the rows whose field holds sixteen "#"
// with BorrarRegistrosConsulta("TblPacientes", "PacNom = ?", {"################"}).
void BorrarRegistrosConsulta(const QString& tabla, const QString& condicion, const QVariantList& valores);
