#pragma once
// The guards that every stock or dispensing document runs before it is
// saved, the state checks and the small existence checks asked of the
// database all over the system.
//
// Sense of the results: a document guard returns true when it refused the
// input, after it has warned the user, painted the field and given it the
// focus; an existence check returns true when the row exists;
// ValidarCobertura returns true when the patient is covered. Nothing here
// traps errors or writes: a failing statement throws ErrorBaseDatos to the
// caller.
//
// The `abrir` flag: true opens the shared connection on the live database
// before the first statement and closes it after the last; false runs on the
// connection the caller holds open.
//
// Table and field texts are the program's own names, written with their
// alias ("TblPrestacion As a", "a.PreCod"); anything else in them (quotes,
// spaces, operators) is refused with std::invalid_argument. Every value is
// bound.

#include <QDate>
#include <QString>

class ModeloGrilla;

// ---- Document guards --------------------------------------------------------

// Re-reads the balance of each lot chosen in a document's rows (rows 1 to
// the last of the grid's model; supply key, lot key and quantity in the given
// columns) from the ledger's kept balances. The quantities of every row of the same
// supply and lot are added up before they are compared with that lot's
// balance. Rows without a positive quantity are skipped. Returns the first
// row whose lot no longer holds enough (or has no ledger row), -1 when every
// lot is covered. The window's guard that tells the user and marks the cell
// is ValidarSaldoLotes (interfaz/ValidacionDocumento.h).
int FilaSinSaldoLote(const ModeloGrilla& filas, int columnaSuministro, int columnaLote, int columnaCantidad,
                     bool abrir);

// The month of the document date (dd/mm/yyyy) in the working year must not
// have its monthly report yet and, once movements exist before that month,
// the previous month's report must exist (January asks for none). Always
// opens and closes the connection. True = refused (after the warning). A
// text that is not such a date throws std::invalid_argument.
bool ValidarMesCerrado(const QString& fecha);

// A document's date may not be earlier than the date of the most recently
// recorded ledger row (highest key): that date when `fecha` is earlier, an
// invalid date when it passes (an equal date passes, an empty ledger accepts
// any date). Always opens and closes the connection. The window's guard is
// ValidarFechaUltimoMovimiento (interfaz/ValidacionDocumento.h).
QDate FechaUltimoMovimientoPosterior(const QDate& fecha);

// Whether an age in whole years lies in the coverage ranges of the financing
// source and programme. No coverage row, or a number of ranges other than 1
// to 3: covered. A range with an empty bound covers nobody. Shows nothing.
bool ValidarCobertura(int fuente, int programa, int edad, bool abrir);

// ---- State checks -----------------------------------------------------------

// True when some kind of national update is not at its required date.
bool ValidarActualizacionesCatalogo(bool abrir);
// Sets ExisteProgramaServicios: whether an active programme of the kind that
// carries its own services exists. Runs on the caller's connection.
void VerificarProgramaServicios();
// The programme has an active selected service.
bool ExistePrestacionPrograma(int programa, bool abrir);
// An active selected service's code belongs to the programme in the national
// list (the programme is taken from the national list, not the selected row).
bool ExistePrestacionProgramaCodigo(int programa, bool abrir);

// ---- Existence checks -------------------------------------------------------

// A row of `tabla` whose first `textos` text fields equal their values and
// whose first `numeros` whole-number fields equal theirs (0 to 3 of each;
// with none at all: whether the table has any row). Texts compare without
// regard to case.
bool ExisteRegistro(const QString& tabla, int textos, const QString& campoTexto1, const QString& valorTexto1,
                    const QString& campoTexto2, const QString& valorTexto2, const QString& campoTexto3,
                    const QString& valorTexto3, int numeros, const QString& campoNumero1, long long valorNumero1,
                    const QString& campoNumero2, long long valorNumero2, const QString& campoNumero3,
                    long long valorNumero3, bool abrir);

// A row whose date field holds that day. The date is a dd/mm/yyyy text or a
// yyyy-MM-dd one (FormatearFechaSql); any other text is refused with
// std::invalid_argument.
bool ExisteRegistroFecha(const QString& tabla, const QString& campo, const QString& fecha, bool abrir);

// The working year's (GestionActual) monthly movement report of that month,
// services report of that month, or quarterly order of that quarter.
bool ExisteInformeImm(int mes, bool abrir);
bool ExisteInformeFopo(int mes, bool abrir);
bool ExisteInformeCpt(int trimestre, bool abrir);

// ---- Validity of a database file by its marker column -----------------------

// The kinds of files the system opens and the marker each must carry.
enum class ArchivoMarcado {
  Respaldo,            // backup file and closed-year database
  Distribucion,        // distribution file
  Receta,              // prescription file
  ListaPacientes,      // patient-list file
  ActActualizaciones,  // national update files, by kind
  ActMedicamentos,
  ActInsumos,
  ActReactivos,
  ActPrestaciones,
  ActDiagnosticos,
  ActEstablecimientos,
  ActEquivalencias,
  ActPreguntas,
};

struct MarcaArchivo {
  QString tabla;  // with its alias, "TblMovimientoBot As a"
  QString campo;  // "a.MvbId"
};

// The marker of a kind of file: the program's own names, never read from
// the file.
MarcaArchivo MarcaDeArchivo(ArchivoMarcado tipo);

// Runs "Select campo From tabla" on the connection the caller has just opened
// on a file (AbrirBaseArchivo: an SQLite file or a Jet file's copy) and
// returns true, whatever the number of rows. A file that lacks the table or
// the column throws ErrorBaseDatos; the caller traps it and reports the file
// as not valid.
bool ExisteTabla(const QString& tabla, const QString& campo);
bool ExisteTabla(ArchivoMarcado tipo);
