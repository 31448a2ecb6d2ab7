/*
 * Shows one saved kit document read-only and prints it, under three viewer keys that share this
 * one window. A loader from FrmDisRepCarga.h first calls IniciarDocumento, which sets the kind and
 * key and writes the header rows. It then reads the observation and the lines through
 * CargarDetalle, and finally calls MostrarDocumento. The kind in clase_ picks the line layout, the
 * query, the revision-date check that only fixed lists get, and the report template.
 * ConsultaLineas and ValoresLineas keep the statement on show, so a search narrows both the grid
 * and the print, and OlvidarDocumento clears them.
 */
#include "distribucion/FrmDisRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "almacen/BusquedaLineasLote.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FechaRevision.h"
#include "exportar/DisenoDisRep.h"
#include "exportar/Exportar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using distribucion::ClaseDistribucion;

namespace {

// The document list "&Nuevo" opens (through the window registry).
const QString kClaveLista = QStringLiteral("OtrLisDis");

// One entry per viewer key of FrmDisRepCarga.h, each with the window title shown for it; all three
// open the same document list through kClaveLista.
VentanaVisorDocumentos::DescripcionVisor Descripcion() {
  VentanaVisorDocumentos::DescripcionVisor d;
  d.tituloGeneral = QStringLiteral("Distribución > Reportes");
  d.claves = {
      {kClaveVisorVariable,
       QStringLiteral("Distribución > Reportes > Distribución Interna (Saldo Variable)"),
       QStringLiteral("DisRepDsv"),
       QStringLiteral("Variable"),
       {QStringLiteral("DisDsv")}},
      {kClaveVisorFija,
       QStringLiteral("Distribución > Reportes > Distribución Interna (Saldo Fijo)"),
       QStringLiteral("DisRepDsf"),
       QStringLiteral("Fija"),
       {QStringLiteral("DisDsf")}},
      {kClaveVisorFraccionables,
       QStringLiteral("Distribución > Reportes > Consumo Interno"),
       QStringLiteral("DisRepFra"),
       QStringLiteral("Fraccionables"),
       {QStringLiteral("DisDesFra")}},
  };
  d.claveLista = kClaveLista;
  d.columnasTresCajas = distribucion::ColumnasTresCajasDetalle();
  return d;
}

// The fixed-balance line layout (titles and widths in twips); the last
// column is the line's value, which the total sums. By lot, the stock
// documents' layout.
const QStringList kTitulosFijo{QStringLiteral("Código"),
                               QStringLiteral("Suministro"),
                               QStringLiteral("Forma F./Presentación"),
                               QStringLiteral("Concentración/Unid."),
                               QStringLiteral("Cantidad"),
                               QStringLiteral("C./Unitario"),
                               QStringLiteral("C./Total")};
// Seven widths for the seven titles, index by index: TitularDetalleFijo passes each list with its
// own size, so adding a title without a width leaves that column unsized.
const QList<int> kAnchosFijo{900, 5000, 3000, 2550, 1100, 1100, 1100};

// "Suministro", the second searchable column, is chosen when a document shows.
constexpr int kColumnaInicial = 1;

// The print of each kind: report key, template and first data row.
struct Impresion {
  QString clave;
  QString plantilla;
  int filaInicial;
};
// Each kind prints with its own template; the first data row differs because the fixed-balance
// header carries the extra revision-date row.
Impresion ImpresionDe(ClaseDistribucion clase) {
  switch (clase) {
    case ClaseDistribucion::Variable:
      return {QStringLiteral("DisRepDsv"), QStringLiteral("\\Reportes\\DisRepDsv.kvx"), 12};
    case ClaseDistribucion::Fija:
      return {QStringLiteral("DisRepDsf"), QStringLiteral("\\Reportes\\DisRepDsf.kvx"), 13};
    case ClaseDistribucion::Fraccionables:
      return {QStringLiteral("DisRepFra"), QStringLiteral("\\Reportes\\DisRepFra.kvx"), 12};
  }
  // Reached only by a value outside the three kinds; it gives an empty key and template.
  return {};
}

}  // namespace

QWidget* FrmDisRep::Abrir() { return AbrirVentanaUnica<FrmDisRep>(); }

FrmDisRep::FrmDisRep(QWidget* padre) : VentanaVisorDocumentos(Descripcion(), padre) {
  setObjectName(QStringLiteral("FrmDisRep"));
  Form_Load();
}

// ---- The line layouts and queries ---------------------------------------------------------------

void FrmDisRep::TitularLineas() {
  // Only a fixed list has its own layout; the lot-based distribution and the internal consumption
  // share the stock documents' line layout.
  if (clase_ == ClaseDistribucion::Fija)
    TitularDetalleFijo();
  else
    TitularDetalleLotes();
}

void FrmDisRep::TitularDetalleLotes() {
  TitularGrilla(*VfxRep, int(almacen::TitulosLineasLote().size()), almacen::TitulosLineasLote());
  DimensionarGrilla(*VfxRep, int(almacen::AnchosLineasLote().size()), almacen::AnchosLineasLote());
}

void FrmDisRep::TitularDetalleFijo() {
  TitularGrilla(*VfxRep, int(kTitulosFijo.size()), kTitulosFijo);
  DimensionarGrilla(*VfxRep, int(kAnchosFijo.size()), kAnchosFijo);
}

void FrmDisRep::CargarDetalle(bool busqueda) {
  distribucion::BusquedaDetalle b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  // Without a search, nullptr is passed and the query covers every line of documento_; with one,
  // the column name and the search texts narrow it.
  const distribucion::ConsultaDetalle consulta = ArmarDetalle(clase_, documento_, busqueda ? &b : nullptr);
  // Kept for ExportarDocumento, which prints exactly the rows on show, searched or not.
  ConsultaLineas = consulta.sql;
  ValoresLineas = consulta.valores;
  // This count must match the layout TitularLineas chose for the same kind, or the grid and the
  // total would read the wrong columns.
  const int columnas =
      clase_ == ClaseDistribucion::Fija ? int(kTitulosFijo.size()) : int(almacen::TitulosLineasLote().size());
  CargarGrilla(*VfxRep, consulta.sql, columnas,
               busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                        : QStringLiteral("No hay suministros registrados."),
               true, consulta.valores);
  // The last column holds the line's value. For a fixed list that is "C./Total", index 6.
  TxtTot->setText(SumarColumnaGrilla(*VfxRep, columnas - 1));
}

void FrmDisRep::BuscarLineas() { CargarDetalle(true); }

// ---- The three load methods ---------------------------------------------------------------------

void FrmDisRep::CargarDistribucionVariable(long long id, const QString& documento, const QString& financiamiento,
                                           const QString& programa, const QString& botiquin,
                                           const QString& representante, const QString& fecha,
                                           long long idObservacion) {
  CargarDocumentoLotes(ClaseDistribucion::Variable, id, documento, financiamiento, programa, botiquin, representante,
                       fecha, idObservacion);
}

void FrmDisRep::CargarFraccionables(long long id, const QString& documento, const QString& financiamiento,
                                    const QString& programa, const QString& botiquin, const QString& representante,
                                    const QString& fecha, long long idObservacion) {
  CargarDocumentoLotes(ClaseDistribucion::Fraccionables, id, documento, financiamiento, programa, botiquin,
                       representante, fecha, idObservacion);
}

void FrmDisRep::IniciarDocumento(ClaseDistribucion clase, long long id, const QString& documento,
                                 const QString& financiamiento, const QString& programa, const QString& botiquin,
                                 const QString& representante, const QString* fechaRevision, const QString& fecha) {
  // TitularLineas and CargarDetalle pick the layout and query from clase_, so the kind changes
  // before anything of the new document is loaded.
  clase_ = clase;
  IniciarCargaDocumento();
  documento_ = id;
  TxtDoc->setText(documento);
  TxtNro->setText(QString::number(id));
  AgregarFilaCabecera(QStringLiteral("F. / Reposición:"), financiamiento);
  AgregarFilaCabecera(QStringLiteral("Programa:"), programa);
  AgregarFilaCabecera(QStringLiteral("Botiquín:"), botiquin);
  AgregarFilaCabecera(QStringLiteral("Representante:"), representante);
  // Only a fixed list passes a revision date. It becomes header row 4, so the date falls to row 5,
  // which VerificarFechaRevision and ExportarDocumento rely on.
  if (fechaRevision) AgregarFilaCabecera(QStringLiteral("Fecha Revisión:"), *fechaRevision);
  AgregarFilaCabecera(QStringLiteral("Fecha:"), fecha);
}

void FrmDisRep::CargarDocumentoLotes(ClaseDistribucion clase, long long id, const QString& documento,
                                     const QString& financiamiento, const QString& programa, const QString& botiquin,
                                     const QString& representante, const QString& fecha, long long idObservacion) {
  // The lot kinds get the observation as a key (0 for none) and read its text inside the same
  // EnBaseLocal call as the lines.
  IniciarDocumento(clase, id, documento, financiamiento, programa, botiquin, representante, nullptr, fecha);
  EnBaseLocal([&] {
    TxtObs->setText(ObtenerTextoObservacion(idObservacion));
    CargarDetalle(false);
  });
  MostrarDocumento(distribucion::ColumnasDetalle(clase_), kColumnaInicial);
}

void FrmDisRep::CargarDistribucionFija(long long id, const QString& documento, const QString& financiamiento,
                                       const QString& programa, const QString& botiquin, const QString& representante,
                                       const QString& fechaRevision, const QString& fecha, const QString& observacion) {
  IniciarDocumento(ClaseDistribucion::Fija, id, documento, financiamiento, programa, botiquin, representante,
                   &fechaRevision, fecha);
  TxtObs->setText(observacion);
  // This runs after IniciarDocumento has written header row 4 and set documento_, both of which it
  // reads, and before the lines load, so the notice and any dialog come before the document is
  // shown.
  VerificarFechaRevision();
  EnBaseLocal([&] { CargarDetalle(false); });
  MostrarDocumento(distribucion::ColumnasDetalle(clase_), kColumnaInicial);
}

// ---- The revision date ---------------------------------------------------------------------------

void FrmDisRep::VerificarFechaRevision() {
  const QDate hoy = QDate::currentDate();
  // The stored date is the one the reminder reads; a list not found there
  // (or an older value) is read from the header's dd/mm/yyyy text, by its
  // own pattern.
  std::optional<QDate> revision;
  EnBaseLocal([&] { revision = distribucion::LeerFechaRevision(documento_); });
  // Header row 4 is the revision date that IniciarDocumento wrote for a fixed list.
  if (!revision) revision = distribucion::LeerFechaGuardada(VfxCab->TextMatrix(4, 1));
  if (!revision) {
    MostrarAdvertencia(
        QStringLiteral("La fecha de revisión de esta distribución no es una fecha válida; por favor "
                       "asigne una fecha para la próxima revisión."));
  } else {
    const distribucion::EstadoRevision estado = distribucion::CompararRevision(*revision, hoy);
    const QString mensaje = distribucion::MensajeRevision(estado, *revision, hoy);
    if (estado == distribucion::EstadoRevision::Vencida)
      MostrarAdvertencia(mensaje);
    else
      MostrarInformacion(mensaje);
    // Only a pending date skips the dialog. An overdue date, any other state, and an unreadable
    // date all reach it.
    if (estado == distribucion::EstadoRevision::Pendiente) return;
  }
  // The dialog gets this window as its receiver, and a new date comes back through
  // ModificarFechaRevision.
  FrmOtrDisFch dialogo(*this, this);
  dialogo.exec();
}

void FrmDisRep::ModificarFechaRevision(const QString& fecha) {
  const QDate nueva = LeerFechaTexto(fecha);
  // A text that does not parse is ignored: nothing is stored and no message is shown.
  if (!nueva.isValid()) return;
  {
    // The unit ends before the header is touched, so a failed save throws before the header
    // changes, and the shown date stays the stored one.
    UnidadTrabajo unidad(true);
    distribucion::GuardarFechaRevision(documento_, nueva);
  }
  VfxCab->SetTextMatrix(4, 1, fecha);
  MostrarInformacion(QStringLiteral("La nueva fecha de revisión se guardo correctamente."));
}

// ---- Print and cancel -----------------------------------------------------------------------------

void FrmDisRep::ExportarDocumento() {
  const auto cabecera = [this](int fila) { return VfxCab->TextMatrix(fila, 1); };
  TextosReporte[1] = TxtDoc->text();
  TextosReporte[2] = TxtNro->text();
  // Slots 3 to 7 take header rows 0 to 4. For a fixed list these run from the source to the
  // revision date; for the lot kinds they run from the source to the date.
  for (int fila = 0; fila <= 4; ++fila) TextosReporte[3 + fila] = cabecera(fila);
  if (clase_ == ClaseDistribucion::Fija) {
    // A fixed list has a sixth header row, its date, so its total and observation move one slot
    // down compared with the lot kinds.
    TextosReporte[8] = cabecera(5);
    TextosReporte[9] = TxtTot->text();
    TextosReporte[10] = TxtObs->text();
  } else {
    TextosReporte[8] = TxtTot->text();
    TextosReporte[9] = TxtObs->text();
  }
  // The designs are registered before ExportarConsultaExcel, which prints under the report key of
  // the kind.
  exportar::RegistrarDisenosDistribucion();
  const Impresion impresion = ImpresionDe(clase_);
  ExportarConsultaExcel(ConsultaLineas, ValoresLineas, impresion.plantilla, impresion.filaInicial, true, true,
                        impresion.clave, true);
}

void FrmDisRep::OlvidarDocumento() {
  ConsultaLineas.clear();
  ValoresLineas.clear();
  // documento_ 0 means that no document is shown; the statement is cleared so a later print cannot
  // run the last document's lines.
  documento_ = 0;
}
