#pragma once
// The national catalogue update files (*.act): the ten kinds of update, the
// checks that a chosen file is one of the window's kind, of this country and
// of the expected date, and the readers that copy each of its tables into
// the preview grids.
//
// A file is opened on the shared connection in place of the live database
// (AbrirBaseArchivo: an SQLite file directly, a Jet file through a copy).
// The tables and columns read are always the fixed names of the format;
// nothing read from a file ever becomes part of an SQL text, and the one
// value a query needs (the facility's department) is bound.

#include <QString>
#include <functional>
#include <stdexcept>

#include "catalogos/GrillasActualizacion.h"
#include "datos/GeneralGuardas.h"

class Grilla;

// ---- The kinds of update -------------------------------------------------------

struct TipoActualizacion {
  QString clave;         // window key, "AdmActPar" … "AdmActSup"
  int codigo;            // header code ActCod; 0 for the programme kind (its PrgId)
  int filaFecha;         // ActId of the local row holding the required date; 0: no date check
  ArchivoMarcado marca;  // table and column a file of the kind must have
  QString nombre;        // as the marker message and the dialog title name it
  int grillaCuenta;      // the grid whose rows TxtNro counts (0 for VfxRe1)
};

// The kind of a window key; nullptr for any other key.
const TipoActualizacion* BuscarTipoActualizacion(const QString& clave);

// The title of the open-file dialog of the kind. `siglaPrograma` is the
// acronym of the programme chosen for the programme kind.
QString TituloDialogoActualizacion(const TipoActualizacion& tipo, const QString& siglaPrograma);

// ---- The header ---------------------------------------------------------------------

// True when the header table has a row of country "BOL"; false when none
// does or the header cannot be read.
bool VerificarPaisActualizacion();

struct CabeceraActualizacion {
  bool hayFila = false;
  long long codigo = 0;  // ActCod; 0 when there is no row or it is not a whole number
  QString nombre;        // ActNom
  QString fecha;         // ActFch as dd/mm/yyyy (with its time of day when it has one)
};

// The first row of the header table. Throws ErrorBaseDatos when the table or
// one of its columns is missing.
CabeceraActualizacion LeerCabeceraActualizacion();

// A file value as the preview shows a date: yyyy-MM-dd becomes dd/mm/yyyy;
// a date with a time of day keeps it after the date.
QString TextoFechaArchivo(const QVariant& valor);

// Whether a file dated `fechaArchivo` (dd/mm/yyyy) carries its own care-level
// column for a table that gained it after `umbral` (dd/mm/yyyy): only files
// dated after the threshold do.
bool ArchivoConNivel(const QString& fechaArchivo, const QString& umbral);

// ---- The readers ---------------------------------------------------------------------

// A table of the file that could not be read whole: missing, lacking a
// column, unreadable, with an empty (Null) value in a column that is read,
// or out of its layout (`fueraDeForma`: rows wider than the table, values
// of another kind than their column's, a key without a value; FormaTablas.h).
// `codigo` is SQLite's primary result code when the database refused the
// reading (7: no memory, 9: the reading took too long, 18: a value too
// large), else -1.
struct ErrorLecturaArchivo : std::runtime_error {
  ErrorLecturaArchivo(const QString& tabla, bool valoresVacios, const QString& detalle = QString(), int codigo = -1);
  QString tabla;
  bool valoresVacios;
  QString detalle;
  int codigo;
  bool fueraDeForma = false;
};

// Each appends the rows of one file table to its grid (laid out before), in
// the order the file returns them, on the connection open on the file. The
// supply and service lists take the file's date (dd/mm/yyyy) to choose their
// care-level column; the suppliers are those of the facility's department
// (the first character of CodigoEstablecimiento). Each throws
// ErrorLecturaArchivo and then leaves its grid as it found it or cut short.
void CargarArchivoMovimientos(Grilla& grilla);
void CargarArchivoFinanciamiento(Grilla& grilla);
void CargarArchivoProgramas(Grilla& grilla);
void CargarArchivoActualizaciones(Grilla& grilla);
void CargarArchivoCargos(Grilla& grilla);
void CargarArchivoProfesiones(Grilla& grilla);
void CargarArchivoBotiquines(Grilla& grilla);
void CargarArchivoNiveles(Grilla& grilla);
void CargarArchivoProveedores(Grilla& grilla);
void CargarArchivoMedicamentos(Grilla& grilla, const QString& fechaArchivo);
void CargarArchivoInsumos(Grilla& grilla, const QString& fechaArchivo);
void CargarArchivoReactivos(Grilla& grilla, const QString& fechaArchivo);
void CargarArchivoPrestaciones(Grilla& grilla, const QString& fechaArchivo);
void CargarArchivoGrupos(Grilla& grilla);
void CargarArchivoTipos(Grilla& grilla);
void CargarArchivoRelPreMed(Grilla& grilla);
void CargarArchivoRelPreIns(Grilla& grilla);
void CargarArchivoDiagnosticos(Grilla& grilla);
void CargarArchivoEstablecimientos(Grilla& grilla);
void CargarArchivoMunicipios(Grilla& grilla);
void CargarArchivoProvincias(Grilla& grilla);
void CargarArchivoRedes(Grilla& grilla);
void CargarArchivoDepartamentos(Grilla& grilla);
void CargarArchivoEquivalencias(Grilla& grilla);
void CargarArchivoPreguntas(Grilla& grilla);
void CargarArchivoRespuestas(Grilla& grilla);
void CargarArchivoMonitoreos(Grilla& grilla);
void CargarArchivoMonitoreo(Grilla& grilla);

// ---- The examination -----------------------------------------------------------------

enum class ResultadoExamen {
  Aceptado,    // every table of the kind is in the grids
  SinMarca,    // not a file of the kind (or no database at all)
  OtroPais,    // no header row of country "BOL"
  Danado,      // header without a row, code 0 or unreadable, date that is no date, a table
               // out of its layout, or a journal of unfinished changes beside the file
  Incorrecto,  // header code of another kind or programme
  OtraFecha,   // header date other than the required date
  Incompleto,  // a table of the kind could not be read whole
  Excesivo,    // reading it ran out of memory, took too long or met a value too large
};

struct ExamenActualizacion {
  ResultadoExamen resultado = ResultadoExamen::SinMarca;
  CabeceraActualizacion cabecera;  // as read (empty before the header was reached)
  int filas = 0;                   // data rows of the kind's count grid
  QString mensaje;                 // what to tell the user; empty when accepted
  bool error = false;              // an error box (true) or a warning (false)
};

// Called before each loading step with the pace of its progress pause
// (size, close tick); may be empty.
using PausaProgreso = std::function<void(int maximo, int cierre)>;

// Opens the file at `ruta` on the shared connection (for reading only; one
// with a journal of unfinished changes beside it is refused unread as
// damaged), checks its marker, country, header code (`codigoEsperado`: the
// kind's, or the chosen programme's PrgId) and, for the dated kinds, its
// date against `fechaRequerida` (dd/mm/yyyy); then checks every table of the
// kind (values in every column read, the table's layout: a table out of it
// is a damaged file) and only then loads them into the grids. The kind's grids are laid out first, and laid out again (emptied)
// when the file is refused, so a refused file leaves no rows behind.
// Whatever happens, the live database is opened again on the shared
// connection before it returns (and closed again as a unit of work ends), so
// the file never stays open in its place. Running out of memory while
// reading (std::bad_alloc, or SQLite's own limit on an outside file) refuses
// the file as Excesivo with the grids emptied; nothing is written.
ExamenActualizacion ExaminarArchivoActualizacion(const TipoActualizacion& tipo, const QString& ruta,
                                                 const QString& fechaRequerida, long long codigoEsperado,
                                                 const GrillasActualizacion& grillas, const PausaProgreso& pausa = {});
