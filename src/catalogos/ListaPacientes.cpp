/*
 * Builds the description of the patients pick list, shaped by the caller's key in OpcionActual,
 * and opens it through FrmOtrLis. The key picks the filter conditions, the column widths and which
 * receiver gets the chosen row. Each devolver closure captures the key and looks up its receiver
 * only when a row is handed back; if no receiver answers to that key, nothing is loaded. The
 * closures read cells by position, so they depend on the column order of d.seleccion.
 */
#include "catalogos/ListaPacientes.h"

#include "catalogos/FrmOtrLis.h"
#include "datos/Busqueda.h"
#include "datos/Globales.h"
#include "interfaz/ReceptoresLista.h"

namespace listas {

namespace {

const QString kNombre = QStringLiteral("FrmOtrLisPac");
const QString kModificacion = QStringLiteral("AdmModPac");
const QString kCorreccion = QStringLiteral("AdmHerCon");

// Active patients without the placeholder; active patients with it.
const QStringList kActivosSinCero{QStringLiteral("UsoRrs"),
                                  QStringLiteral("UsoRrp"),
                                  QStringLiteral("DisDesRrs"),
                                  QStringLiteral("DisDesRrp"),
                                  QStringLiteral("UsoPreTra"),
                                  QStringLiteral("AdmModPreTra"),
                                  kCorreccion};
// Unlike the group above, these keys also admit the placeholder row with PacId 0.
const QStringList kActivosConCero{QStringLiteral("UsoRrv"), QStringLiteral("DisDesRrv"), QStringLiteral("AdmModRre")};

// The receivers by key.
const QStringList kRecetas{QStringLiteral("UsoRrs"),    QStringLiteral("UsoRrp"),    QStringLiteral("UsoRrv"),
                           QStringLiteral("DisDesRrs"), QStringLiteral("DisDesRrp"), QStringLiteral("DisDesRrv"),
                           QStringLiteral("AdmModRre")};
const QStringList kTraslados{QStringLiteral("UsoPreTra"), QStringLiteral("AdmModPreTra")};

// Names, then both surnames.
QString NombreFila(const Fila& fila) { return fila.Texto(1) + QLatin1Char(' ') + fila.Texto(2); }

// The one line that describes a patient to the merging of duplicates: name,
// identity document, sex and birth date.
QString DescripcionFila(const Fila& fila) {
  return NombreFila(fila) + QStringLiteral(", ") + fila.Texto(3) + QStringLiteral(", ") + fila.Texto(6) +
         QStringLiteral(", ") + fila.Texto(7);
}

}  // namespace

DescripcionLista ListaPacientes() {
  const QString clave = OpcionActual;
  DescripcionLista d;
  d.nombre = kNombre;
  d.titulo = QStringLiteral("Lista de Pacientes");

  // The fourth entry reads "Códifo", as the system has always shown it.
  d.columnas = {NombreTresCajas(QStringLiteral("Paciente"), QStringLiteral("a"), QStringLiteral("Pac")),
                UnaCaja(QStringLiteral("Documento de Identidad"), QStringLiteral("a.PacIde")),
                FechaTresCajas(QStringLiteral("Fecha de Nacimiento"), QStringLiteral("a.PacFch")),
                UnaCaja(QStringLiteral("Códifo de Afiliación"), QStringLiteral("a.PacAfi")),
                UnaCaja(QStringLiteral("Otro registro"), QStringLiteral("a.PacOtr"), ModoCriterio::Costo)};
  // The search column opens where the user last left it; a negative index is not stored, so the
  // previous choice stays.
  d.columnaInicial = ColumnaBusquedaPac;
  d.recordarColumna = [](int indice) {
    if (indice >= 0) ColumnaBusquedaPac = indice;
  };

  // Cell order: 0 PacId, 1 names, 2 surnames, 3 identity document with department, 4 affiliation,
  // 5 other register, 6 sex, 7 birth date, 8 PacSts, 9 PacAct.
  d.seleccion = QStringLiteral("a.PacId, a.PacNom, ") + Unir(QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm")) +
                QStringLiteral(", ") + Unir(QStringLiteral("a.PacIde"), QStringLiteral("b.DepSgs")) +
                QStringLiteral(", a.PacAfi, a.PacOtr, a.PacSex, a.PacFch, a.PacSts, a.PacAct");
  d.tablas = QStringLiteral("TblPacientes AS a, TblDepartamentos AS b");
  d.uniones = {QStringLiteral("a.DepCod = b.DepCod")};
  // A key in none of these groups gets no condition and sees every patient, inactive ones and the
  // placeholder included; the duplicates merge is in the first group.
  if (kActivosSinCero.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.PacId > 0"), QStringLiteral("a.PacAct = 1")};
  else if (kActivosConCero.contains(clave))
    d.filtro.condiciones = {QStringLiteral("a.PacAct = 1")};
  else if (clave == kModificacion)
    d.filtro.condiciones = {QStringLiteral("a.PacId > 0")};
  d.orden = OrdenEspanol({QStringLiteral("a.PacApe"), QStringLiteral("a.PacApm"), QStringLiteral("a.PacNom")});

  d.mensajeBusqueda = QStringLiteral("No hay pacientes con esa búsqueda.");
  d.mensajeInicial = QStringLiteral("No hay pacientes registrados.");

  d.titulos = {QStringLiteral("Id"),
               QStringLiteral("Nombres"),
               QStringLiteral("Apellidos"),
               QStringLiteral("Doc. de Identidad"),
               QStringLiteral("Código de Afiliación"),
               QStringLiteral("Otro Registro"),
               QStringLiteral("Sexo"),
               QStringLiteral("Fecha Nac."),
               QStringLiteral("PacSts"),
               QStringLiteral("A")};
  if (clave == kModificacion) {
    // Only the modification shows the active flag (cell 9) as a 320-wide check column; the
    // surnames shrink from 4000 to 3680, so the grid keeps the same total width.
    d.anchos = {0, 2800, 3680, 2000, 2000, 2000, 0, 1000, 0, 320};
    d.columnaCasillas = 9;
  } else {
    d.anchos = {0, 2800, 4000, 2000, 2000, 2000, 0, 1000, 0, 0};
  }

  if (kRecetas.contains(clave)) {
    // Prescription keys receive the sex text (cell 6), the birth date (cell 7) and PacSts as an
    // int (cell 8).
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPaciente>(clave))
        r->CargarPaciente(f.Entero(0), NombreFila(f), f.Texto(6), f.Fecha(7), int(f.Entero(8)));
    };
  } else if (kTraslados.contains(clave)) {
    // Transfers also receive the affiliation code (cell 4) and the other register (cell 5), passed
    // between the sex and the birth date.
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorPacienteTraslado>(clave))
        r->CargarPaciente(f.Entero(0), NombreFila(f), f.Texto(6), f.Texto(4), f.Texto(5), f.Fecha(7), int(f.Entero(8)));
    };
  } else if (clave == kModificacion) {
    d.devolver = [clave](const Fila& f) {
      if (auto* r = ReceptorDeClave<ReceptorModificacion>(clave)) r->CargarPaciente(f.Entero(0));
    };
  } else if (clave == kCorreccion) {
    // The sub-key is read when the patient is handed back; the external
    // list puts the opening window's back when it closes.
    d.devolver = [clave](const Fila& f) {
      // Any sub-key other than "Original" or "Duplicado" hands nothing back.
      const QString subclave = TipoEstablecimiento;
      if (subclave != QLatin1String("Original") && subclave != QLatin1String("Duplicado")) return;
      auto* r = ReceptorDeClave<ReceptorPacientesCorreccion>(clave);
      if (!r) return;
      if (subclave == QLatin1String("Original"))
        r->CargarPacienteOriginal(f.Entero(0), DescripcionFila(f));
      else
        r->CargarPacienteDuplicado(f.Entero(0), DescripcionFila(f));
    };
  }

  // Whether the key is the master-data modification decides the last argument.
  BotonRegistrar(d, QStringLiteral("Registrar, modificar o seleccionar un paciente."), QStringLiteral("MnuPac"),
                 QStringLiteral("OtrRegPac"), clave != kModificacion);
  d.boton.rechazoModificar = QStringLiteral("No se puede modificar el paciente: (");
  d.boton.nombreFila = NombreFila;
  // "Externa" is the mode in which the external list takes a patient over from the imported list.
  d.boton.opcionesExternas = {QStringLiteral("Externa")};

  // A patient offered back (by the register's similar patients, or taken
  // over) is handed to a document only when the key's filter admits him.
  d.campoClave = QStringLiteral("a.PacId");
  d.filtrarNuevoRegistro = true;
  d.avisoNuevoRegistro = QStringLiteral(
      "El paciente no se puede seleccionar en esta ventana: está inactivo o es "
      "un registro necesario para el Sistema TALVO.");
  return d;
}

}  // namespace listas

// The form name repeats kNombre; the builder is passed rather than a built list, so the
// description follows the key current when FrmOtrLis calls it.
void MostrarListaPacientes(QWidget* padre) {
  FrmOtrLis::Mostrar(QStringLiteral("FrmOtrLisPac"), listas::ListaPacientes, padre);
}
