#pragma once
// The shared questions that saves, lists and reports ask of the database:
// the key the next row of a table takes, how many rows of a kind exist, the
// date or month of the latest entry of a kind, the period the ledger covers,
// and the observations that stock and output documents attach to their
// header.
//
// Everything runs on the shared connection that the caller holds open,
// except ContarProgramas with `abrir` true. A failing statement throws
// ErrorBaseDatos. Several results are handed back in shared values
// (Globales.h) that the next call overwrites: UltimoId, NumeroRegistros,
// NumeroProgramas, UltimoIdObservacion, SiguienteIdRestriccion,
// FechaInicioPeriodo and FechaFinPeriodo.

#include <QString>
#include <QVariantList>

// ---- Next keys ---------------------------------------------------------------------

// Runs `sql`, which selects one key column as `Id` in descending order
// ("SELECT a.XxxId AS Id FROM Tbl AS a [WHERE …] ORDER BY 1 DESC"), and sets
// UltimoId to the first row's Id, or 0 when there is no row. With a
// condition it also serves as a lookup of one row's key.
void ObtenerUltimoId(const QString& sql, const QVariantList& valores = {});

// Highest SalId + 1 (1 for an empty table; also left in UltimoId less one):
// the key of the next output document of any kind.
long long ObtenerNuevoIdSalida();
// Highest ModId + 1: the key of the next audit row.
long long ObtenerNuevoIdModificacion();
// Highest GesId, MovId, MvbId (also left in UltimoId).
long long ObtenerUltimoIdGestion();
long long ObtenerUltimoIdMovimiento();
long long ObtenerUltimoIdMovimientoBot();
// UltimoIdObservacion := highest ObsId + 1.
void ObtenerUltimoIdObservacion();
// SiguienteIdRestriccion := highest RstId + 1.
void ObtenerUltimoIdRestriccion();
// Highest LotId (0 when there is no lot); UltimoId is left untouched.
long long ObtenerUltimoIdLote();

// ---- Counters ------------------------------------------------------------------------

// Runs `sql`, whose one row has a whole-number field `Nro`
// ("SELECT COUNT(*) AS Nro …"), and sets NumeroRegistros to it.
void ContarConsulta(const QString& sql, const QVariantList& valores = {});

// Active selected items (SelAct = 1), all of them and by kind; each returns
// the count and leaves it in NumeroRegistros.
int ContarSuministros();
int ContarSeleccionLista();          // kinds 1 to 3 (national lists)
int ContarSeleccionFueraLista();     // kinds 4 to 6 (outside the national lists)
int ContarMedicamentos();            // 1 or 4
int ContarMedicamentosLista();       // 1
int ContarMedicamentosFueraLista();  // 4
int ContarInsumos();                 // 2 or 5
int ContarInsumosLista();            // 2
int ContarInsumosFueraLista();       // 5
int ContarReactivosTodos();          // 3 or 6
int ContarReactivosLista();          // 3
int ContarReactivosFueraLista();     // 6
// Active patients, suppliers, representatives (placeholder 0 excluded) and
// closed working years; each also left in NumeroRegistros.
int ContarPacientes();
int ContarProveedores();
int ContarRepresentantes();
int ContarGestionesCerradas();
// Distinct patients (above 0) with an output document; also in NumeroRegistros.
int ContarPacientesAtendidos();

// Distinct keys of the active selected services or diagnoses; with `todos`
// false only those of source `fuente` and programme `programa`. Returned
// directly, NumeroRegistros is not touched.
int ContarPrestaciones(bool todos, int fuente, int programa);
int ContarDiagnosticos(bool todos, int fuente, int programa);

// Health programmes (PrgId > 0) of the kind `clave`: "Ese" active national,
// "Noe" active of the facility, "Tod" all active, "TodEse" national active or
// not, "Mod" of the facility active or not, "Pre" active with services of
// their own, any other key every programme. Returns the count and leaves it
// in NumeroProgramas; with `abrir` true it opens and closes the connection.
int ContarProgramas(const QString& clave, bool abrir);

// The code the next off-list item of kind 4, 5 or 6 receives: "OM", "OI" or
// "OR" followed by the highest number already used with that prefix + 1
// (OM1 on an empty table). Any other kind gives an empty text.
QString GenerarCodigoFueraLista(int tipo);

// ---- Last dates and months --------------------------------------------------------------

// Latest ledger / kit-ledger date as dd/mm/yyyy; today when there is none.
QString ObtenerUltimaFechaMovimiento();
QString ObtenerUltimaFechaBotiquin();
// The newest value of `campo` in `tabla` (both written as in the program's
// own SQL: "TblReceta AS a", "a.RecAte"), a date as dd/mm/yyyy; empty text
// when the table has no row. Table and column are never taken from outside.
QString ObtenerUltimaFechaTabla(const QString& tabla, const QString& campo);
// Date of the initial inventory (ledger rows of type 20 of the lowest
// positive-adjustment document that has them), dd/mm/yyyy; empty when none.
QString ObtenerFechaInventarioInicial();
// The month (IMM, REPES) or quarter (CPT) text of the working year's latest
// saved report of the key; "Ninguno" when there is none or the key is another.
QString ObtenerUltimoMesInforme(const QString& clave);

// Runs `sql`, whose one row has the dates `Ini` and `Fin`, into
// FechaInicioPeriodo and FechaFinPeriodo; both are today when Ini is Null.
void ObtenerPeriodoFechas(const QString& sql, const QVariantList& valores = {});

// ---- Observations --------------------------------------------------------------------------

// An empty text sets UltimoIdObservacion to 0 and writes nothing; any other
// is appended to TblObservaciones under highest ObsId + 1, which is left in
// UltimoIdObservacion for the document header.
void GuardarObservacion(const QString& texto);
// The observation's text; empty when there is no such row or it reads "0".
QString ObtenerTextoObservacion(long long obsId);
