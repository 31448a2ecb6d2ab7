#pragma once
// What the pick lists hand back, and to whom. A window that opens a pick
// list writes its own key into OpcionActual; on "&Aceptar" the list asks the
// window registry for the window open under that key and calls one public
// method of it with the chosen row. The methods a list may call are declared
// here, once, in small interfaces that the receiving windows implement: a
// list entry that names a method of the wrong interface does not compile, and
// a key whose window is not open or does not implement the interface is
// reported to the user (never silently skipped).
//
// Keys are whole numbers; texts are the cells of the chosen row as the grid
// shows them; a status is the record's data status (1 complete, 0
// incomplete), which the receiver shows with BloquearTexto.

#include <QDate>
#include <QString>
#include <typeinfo>

class QWidget;

// ---- Lists and the windows they open ------------------------------------------------------------

// A list with a register window (and the lists that open the external
// records list): shows the saved or taken-over record alone, chosen.
class ReceptorNuevoRegistro {
 public:
  virtual ~ReceptorNuevoRegistro() = default;
  virtual void CargarNuevoRegistro(long long id) = 0;
};

// A register window opened from a list: it is told which list to hand the
// saved record back to (through CargarNuevoRegistro) before it shows.
class VentanaRegistroLista {
 public:
  virtual ~VentanaRegistroLista() = default;
  virtual void FijarListaOrigen(ReceptorNuevoRegistro& lista) = 0;
};

// ---- Supplies ------------------------------------------------------------------------------------

// Receipts, adjustments, R/R, distributions and the kits' discharge:
// key, code, description (name, form, strength) and cost.
class ReceptorSuministro {
 public:
  virtual ~ReceptorSuministro() = default;
  virtual void CargarSuministro(long long id, const QString& codigo, const QString& descripcion,
                                const QString& costo) = 0;
};

// The initial inventory: key, code and description.
class ReceptorSuministroInventario {
 public:
  virtual ~ReceptorSuministroInventario() = default;
  virtual void CargarSuministro(long long id, const QString& codigo, const QString& descripcion) = 0;
};

// The valued stock card: key, code, name, form, strength and cost.
class ReceptorSuministroKardex {
 public:
  virtual ~ReceptorSuministroKardex() = default;
  virtual void CargarSuministro(long long id, const QString& codigo, const QString& nombre, const QString& forma,
                                const QString& concentracion, const QString& costo) = 0;
};

// The data correction that moves a supply's movements to another supply.
class ReceptorSuministrosCorreccion {
 public:
  virtual ~ReceptorSuministrosCorreccion() = default;
  virtual void CargarSuministroOriginal(long long id, const QString& codigo, const QString& descripcion,
                                        const QString& costo) = 0;
  virtual void CargarSuministroNuevo(long long id, const QString& codigo, const QString& descripcion) = 0;
};

// ---- Services and diagnoses --------------------------------------------------------------------

// The R/R and the correction of a recorded R/R: key, code and name of a
// service or diagnosis.
class ReceptorPrestacion {
 public:
  virtual ~ReceptorPrestacion() = default;
  virtual void CargarPrestacion(long long id, const QString& codigo, const QString& nombre) = 0;
};

// The complementary-services documents and the emergency transfer: the same
// with the cost.
class ReceptorPrestacionCosto {
 public:
  virtual ~ReceptorPrestacionCosto() = default;
  virtual void CargarPrestacion(long long id, const QString& codigo, const QString& nombre, const QString& costo) = 0;
};

// ---- Recorded R/R ------------------------------------------------------------------------------------

// The view of one recorded R/R: the document as the list of R/R rows show
// it (key, R/R number, document number, source name, programme
// abbreviation, the registration, attention and discharge dates as
// dd/mm/yyyy, source, programme, kind and observation keys). The R/R entry
// window hands its saved document over the same way.
class ReceptorRecetario {
 public:
  virtual ~ReceptorRecetario() = default;
  virtual void CargarRecetarioDudRep(long long salId, int numero, const QString& documento, const QString& fuente,
                                     const QString& programa, const QString& registro, const QString& atencion,
                                     const QString& alta, int finId, int prgId, int tipo, long long obsId) = 0;
};

// The correction of a recorded R/R: the same row without the source's name
// and the observation, the R/R number as text.
class ReceptorRecetarioCorreccion {
 public:
  virtual ~ReceptorRecetarioCorreccion() = default;
  virtual void CargarRecetarioAdmMod(long long salId, const QString& numero, const QString& documento,
                                     const QString& programa, const QString& registro, const QString& atencion,
                                     const QString& alta, int finId, int prgId, int tipo) = 0;
};

// ---- People ----------------------------------------------------------------------------------------

// The R/R and its correction: key, full name and data status.
class ReceptorPrescriptor {
 public:
  virtual ~ReceptorPrescriptor() = default;
  virtual void CargarPrescriptor(long long id, const QString& nombre, int estado) = 0;
};

// The R/R and its correction: key, full name, sex, birth date and status.
class ReceptorPaciente {
 public:
  virtual ~ReceptorPaciente() = default;
  virtual void CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QDate& nacimiento,
                              int estado) = 0;
};

// The emergency transfer: also the affiliation and other registration codes.
class ReceptorPacienteTraslado {
 public:
  virtual ~ReceptorPacienteTraslado() = default;
  virtual void CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QString& afiliacion,
                              const QString& otroRegistro, const QDate& nacimiento, int estado) = 0;
};

// The R/R and its correction: key, full name and data status of the
// dispenser.
class ReceptorDispensador {
 public:
  virtual ~ReceptorDispensador() = default;
  virtual void CargarDispensador(long long id, const QString& nombre, int estado) = 0;
};

// The balance control: the FIM responsible chosen among the dispensers that
// are users; key, description (names, document, profession) and status.
class ReceptorResponsable {
 public:
  virtual ~ReceptorResponsable() = default;
  virtual void CargarResponsable(long long id, const QString& descripcion, int estado) = 0;
};

// Stock, kit and service documents and the balance control: key, the text
// the document shows for the representative (long or short) and status.
class ReceptorRepresentante {
 public:
  virtual ~ReceptorRepresentante() = default;
  virtual void CargarRepresentante(long long id, const QString& texto, int estado) = 0;
};

// The negative adjustment and a kit's write-off: key, name and status of
// the institution that receives the stock.
class ReceptorReceptor {
 public:
  virtual ~ReceptorReceptor() = default;
  virtual void CargarReceptor(long long id, const QString& nombre, int estado) = 0;
};

// The receipt and the positive adjustment: key, name and status of the
// supplier.
class ReceptorProveedor {
 public:
  virtual ~ReceptorProveedor() = default;
  virtual void CargarProveedor(long long id, const QString& nombre, int estado) = 0;
};

// The data correction that merges duplicate patients: the patient that
// stays and its duplicate, each with a one-line description.
class ReceptorPacientesCorreccion {
 public:
  virtual ~ReceptorPacientesCorreccion() = default;
  virtual void CargarPacienteOriginal(long long id, const QString& descripcion) = 0;
  virtual void CargarPacienteDuplicado(long long id, const QString& descripcion) = 0;
};

// ---- Master data ------------------------------------------------------------------------------------

// The field-by-field modification of one record: the chosen key.
class ReceptorModificacion {
 public:
  virtual ~ReceptorModificacion() = default;
  virtual void CargarSuministro(long long id) = 0;
  virtual void CargarLote(long long id) = 0;
  virtual void CargarDiagnostico(long long id) = 0;
  virtual void CargarPrescriptor(long long id) = 0;
  virtual void CargarPaciente(long long id) = 0;
};

// The same modification for the people and suppliers of the documents
// (dispensers, representatives, receptors, suppliers): the chosen key.
class ReceptorModificacionPersonas {
 public:
  virtual ~ReceptorModificacionPersonas() = default;
  virtual void CargarDispensador(long long id) = 0;
  virtual void CargarRepresentante(long long id) = 0;
  virtual void CargarReceptor(long long id) = 0;
  virtual void CargarProveedor(long long id) = 0;
};

// The classifications window: key, name and abbreviation of the
// classification of each kind to modify.
class ReceptorClasificacion {
 public:
  virtual ~ReceptorClasificacion() = default;
  virtual void CargarSumunistros(long long id, const QString& nombre, const QString& siglas) = 0;
  virtual void CargarPrestaciones(long long id, const QString& nombre, const QString& siglas) = 0;
  virtual void CargarDiagnosticos(long long id, const QString& nombre, const QString& siglas) = 0;
  virtual void CargarPacientes(long long id, const QString& nombre, const QString& siglas) = 0;
};

// ---- Saved reports ---------------------------------------------------------------------------------

// The balance-control report window ("AdmRepSal"): the saved control's
// number, the kind's name, the FIM responsible, the representative, the
// observation, the date as the list shows it, and the kind (1 to 3).
class ReceptorControlSaldos {
 public:
  virtual ~ReceptorControlSaldos() = default;
  virtual void CargarControlSaldos(long long numero, const QString& nombreTipo, const QString& responsable,
                                   const QString& representante, const QString& observacion, const QString& fecha,
                                   int tipo) = 0;
};

// The viewer of saved programmings of needs ("ProRepCon"): key, source
// name, programme acronym, period, programmed, classification and date.
class ReceptorProgramaciones {
 public:
  virtual ~ReceptorProgramaciones() = default;
  virtual void CargarProgramaciones(long long id, const QString& fuente, const QString& programa,
                                    const QString& periodo, const QString& programados, const QString& clasificacion,
                                    const QString& fecha) = 0;
};

// The viewer of saved quotation requests ("AdqRepCot"): key, source name,
// programme acronym, date, request kind, supply list, requested and
// classification (the date fourth).
class ReceptorCotizaciones {
 public:
  virtual ~ReceptorCotizaciones() = default;
  virtual void CargarCotizaciones(long long id, const QString& fuente, const QString& programa, const QString& fecha,
                                  const QString& tipo, const QString& lista, const QString& solicitados,
                                  const QString& clasificacion) = 0;
};

// ---- Finding the receiver ---------------------------------------------------------------------------

// Says that the chosen row could not be handed to the window of `clave`
// (none is open under it, or it lacks `interfaz`): an error box for the user,
// the details in the log.
void AvisarSinReceptor(const QString& clave, const char* interfaz);

// The window open under `clave` through the window registry, as the
// interface I; nullptr (after AvisarSinReceptor) when there is none.
QWidget* VentanaReceptora(const QString& clave);
template <class I>
I* ReceptorDeClave(const QString& clave) {
  I* receptor = dynamic_cast<I*>(VentanaReceptora(clave));
  if (!receptor) AvisarSinReceptor(clave, typeid(I).name());
  return receptor;
}

// Shows the register window of `clave` modal through the window registry,
// told to hand its saved record back to `lista`. A key with no registered
// window (the registers not built yet) says that the option is not
// available; a window that is no list register is refused with an error.
void AbrirRegistroLista(const QString& clave, ReceptorNuevoRegistro& lista);
