/*
 * Shows one saved complementary-services document or emergency transfer read-only, searches its
 * lines and prints it. A single viewer window is kept in a static guarded pointer: Abrir reuses
 * it, and MostrarGuardado opens it or brings it forward before loading. CargarPrestacionesCom
 * loads a document. It stores the document and source keys, adds the header rows in the fixed
 * order the kFila constants read back, and fills the lines, observation and transfer patient
 * inside one local-database block. CargarLineas builds the line query from those stored keys, then
 * derives the service count, running numbers and totals. ExportarDocumento copies the header cells
 * into TextosReporte and prints to the template of the window's kind.
 */
#include "dispensacion/FrmUsoRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/LineasUsoRep.h"
#include "exportar/Exportar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using dispensacion::ColumnaBusquedaUsoRep;
using dispensacion::OrigenLineas;

namespace {

// The transfer viewer key. EsTraslado compares the window key with it, and MostrarGuardado opens
// the viewer through it.
const QString kTraslado = QStringLiteral("UsoRepPreTra");

// The viewer's menu path and its five entries. Each entry pairs a viewer key with its full title,
// its kind text and two further keys, followed by a trailing key and an empty list, all passed to
// the base window as they stand.
VentanaVisorDocumentos::DescripcionVisor Descripcion() {
  const QString titulo = QStringLiteral("Uso Racional > Reportes > Servicios Complementarios > ");
  return {QStringLiteral("Uso Racional > Reportes"),
          {{QStringLiteral("UsoRepPreLab"),
            titulo + QStringLiteral("Laboratorio"),
            QStringLiteral("UsoRepPreLab"),
            QStringLiteral("Laboratorio"),
            {QStringLiteral("UsoPreLab"), QStringLiteral("AdmModPreLab")}},
           {QStringLiteral("UsoRepPreIma"),
            titulo + QStringLiteral("Imágenes y Gabinete"),
            QStringLiteral("UsoRepPreIma"),
            QStringLiteral("Imágenes y Gabinete"),
            {QStringLiteral("UsoPreIma"), QStringLiteral("AdmModPreIma")}},
           {QStringLiteral("UsoRepPreSer"),
            titulo + QStringLiteral("Banco de Sangre"),
            QStringLiteral("UsoRepPreSer"),
            QStringLiteral("Banco de Sangre"),
            {QStringLiteral("UsoPreSer"), QStringLiteral("AdmModPreSer")}},
           {QStringLiteral("UsoRepPrePro"),
            titulo + QStringLiteral("Promoción de la Salud"),
            QStringLiteral("UsoRepPrePro"),
            QStringLiteral("Promoción de la Salud"),
            {QStringLiteral("UsoPrePro"), QStringLiteral("AdmModPrePro")}},
           {kTraslado,
            titulo + QStringLiteral("Traslados de Emergencia"),
            kTraslado,
            QStringLiteral("Traslados de Emergencia"),
            {QStringLiteral("UsoPreTra"), QStringLiteral("AdmModPreTra")}}},
          QStringLiteral("OtrLisPrc"),
          {}};
}

// The line grid: running number, code, name, an unused column, number of
// services, unit cost, total and the cost recorded with the line.
constexpr int kColumnas = 8;
constexpr int kColNumero = 0;
constexpr int kColCantidad = 4;
constexpr int kColUnitario = 5;
constexpr int kColTotal = 6;
// This column has width 0 in TitularLineas. CargarLineas reads it only to fill the total of a line
// whose unit cost is zero.
constexpr int kColRegistrado = 7;

// The search columns, in the combo's order; "Servicio" is the default.
const QStringList kColumnasBusqueda{QStringLiteral("Código"), QStringLiteral("Servicio"),
                                    QStringLiteral("Número de Servicios"), QStringLiteral("Costo Unitario")};
// CargarLineas converts the combo index to ColumnaBusquedaUsoRep by adding one, so "Código" at
// index 0 becomes enum value 1.
constexpr int kColumnaDefecto = 1;

// The header rows the print reads.
constexpr int kFilaClase = 0;
// The rows are added in this order by CargarPrestacionesCom. The services row starts empty and
// CargarLineas fills it; the patient row exists only for transfers, appended last.
constexpr int kFilaFuente = 1;
constexpr int kFilaPrograma = 2;
constexpr int kFilaRepresentante = 3;
constexpr int kFilaMes = 4;
constexpr int kFilaServicios = 5;
constexpr int kFilaPaciente = 6;

// The sheet row of the first line, by template.
constexpr int kFilaInicialServicios = 13;
// Transfer sheets start two rows lower than the other four kinds.
constexpr int kFilaInicialTraslado = 15;

// A function-local static QPointer turns null once the window is destroyed, so Abrir makes a new
// one after the old one closes.
QPointer<FrmUsoRep>& Instancia() {
  static QPointer<FrmUsoRep> abierta;
  return abierta;
}

}  // namespace

// A nullptr result means no new window was made; the open one was only brought forward.
QWidget* FrmUsoRep::Abrir() {
  if (FrmUsoRep* abierta = Instancia()) {
    abierta->TraerAlFrente();
    return nullptr;
  }
  Instancia() = new FrmUsoRep;
  return Instancia().data();
}

FrmUsoRep* FrmUsoRep::Abierta() { return Instancia().data(); }

// The five-entry description goes to the base before Form_Load runs, so the load sees the keys.
FrmUsoRep::FrmUsoRep(QWidget* padre) : VentanaVisorDocumentos(Descripcion(), padre) {
  setObjectName(QStringLiteral("FrmUsoRep"));
  Form_Load();
}

void FrmUsoRep::MostrarGuardado(const QString& claveEntrada, long long salId, const QString& numero,
                                const QString& documento, const QString& clase, const QString& fuente,
                                const QString& programa, const QString& mes, const QString& representante,
                                long long obsId, int finId, int prgId) {
  // The entry window's key is current while the viewer is made, so that it
  // knows where to give it back.
  OpcionActual = claveEntrada;
  // While this flag is set, CargarPrestacionesCom takes the kind text from the viewer key instead
  // of the caller's text.
  CargandoRegistro = true;
  FrmUsoRep* visor = Abierta();
  if (visor) {
    visor->TraerAlFrente();
  } else {
    // Any of the viewer's keys makes it; the load below gives it the key of
    // the entry window's kind.
    AbrirVentana(kTraslado);
    // Set again after the window is made, so the load runs with the entry window's key whatever
    // the opening did with it.
    OpcionActual = claveEntrada;
    visor = Abierta();
  }
  // When no viewer could be made, the flag is cleared so that a later ordinary load is not taken
  // as coming from an entry window.
  if (!visor) {
    CargandoRegistro = false;
    return;
  }
  // A copy, because the loading overload may overwrite the kind text through its non-const
  // reference.
  QString texto = clase;
  visor->CargarPrestacionesCom(salId, numero, documento, texto, fuente, programa, mes, representante, obsId, finId,
                               prgId);
}

// Copies the kind text so the non-const overload can overwrite it; the text it fills in is then
// dropped.
void FrmUsoRep::CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento,
                                      const QString& tipo, const QString& fuente, const QString& programa,
                                      const QString& mes, const QString& representante, long long obsId, int finId,
                                      int prgId) {
  QString texto = tipo;
  CargarPrestacionesCom(salId, numero, documento, texto, fuente, programa, mes, representante, obsId, finId, prgId);
}

bool FrmUsoRep::EsTraslado() const { return OpcionVentana == kTraslado; }

void FrmUsoRep::TitularLineas() {
  TitularGrilla(*VfxRep, kColumnas,
                {QStringLiteral("Nº"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Col"),
                 QStringLiteral("Nro de P."), QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),
                 QStringLiteral("C./Suministros")});
  // Widths are in twips; "Col" and "C./Suministros" get width 0 and stay hidden.
  DimensionarGrilla(*VfxRep, kColumnas, {500, 900, 10350, 0, 1000, 1000, 1000, 0});
}

void FrmUsoRep::CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento, QString& clase,
                                      const QString& fuente, const QString& programa, const QString& mes,
                                      const QString& representante, long long obsId, int finId, int prgId) {
  // Captured before the load starts. When it is set and a viewer key is found, that key's kind
  // replaces the caller's text and is written back through clase.
  const bool porEntrada = CargandoRegistro;
  const ClaveVisor* clave = IniciarCargaDocumento();
  if (porEntrada && clave) clase = clave->clase;
  salId_ = salId;
  finId_ = finId;
  prgId_ = prgId;
  TxtDoc->setText(documento);
  TxtNro->setText(numero);
  // Row order must match kFilaClase through kFilaServicios, which ExportarDocumento and
  // CargarLineas read by index.
  AgregarFilaCabecera(QStringLiteral("Servicios Complementarios:"), clase);
  AgregarFilaCabecera(QStringLiteral("F. / Reposición:"), fuente);
  AgregarFilaCabecera(QStringLiteral("Programa:"), programa);
  AgregarFilaCabecera(QStringLiteral("Representante:"), representante);
  AgregarFilaCabecera(QStringLiteral("Mes:"), mes);
  AgregarFilaCabecera(QStringLiteral("Número de Servicios:"), QString());
  // Lines, observation and patient row are read in one local-database block. The patient row lands
  // at kFilaPaciente because it is added after the six above.
  EnBaseLocal([&] {
    CargarLineas(false);
    TxtObs->setText(ObtenerTextoObservacion(obsId));
    if (EsTraslado()) AgregarFilaCabecera(QStringLiteral("Paciente:"), dispensacion::LineaPacienteUsoRep(salId));
  });
  MostrarDocumento(kColumnasBusqueda, kColumnaDefecto);
}

void FrmUsoRep::BuscarLineas() { CargarLineas(true); }

void FrmUsoRep::CargarLineas(bool busqueda) {
  ColumnaBusquedaUsoRep columna = ColumnaBusquedaUsoRep::Ninguna;
  // Without a search, Ninguna lists every line of the document.
  if (busqueda) columna = static_cast<ColumnaBusquedaUsoRep>(CboCol->currentIndex() + 1);
  // The query depends on the document's source and programme origin, its key, the transfer flag
  // and the search row's column, text and checkbox.
  const dispensacion::ConsultaUsoRep consulta =
      dispensacion::ConsultaLineasUsoRep(dispensacion::OrigenLineasDocumento(finId_, prgId_), salId_, finId_, prgId_,
                                         EsTraslado(), columna, TxtBus->text(), ChkBus->isChecked());
  ConsultaLineas = consulta.sql;
  const QString mensaje = busqueda ? QStringLiteral("No hay servicios complementarios con esa búsqueda.")
                                   : QStringLiteral("No hay servicios complementarios registrados.");
  // An empty query still falls through to the totals below, so the count, numbering and total are
  // recomputed on whatever the grid holds.
  if (consulta.sql.isEmpty()) {
    // A source of no kind has no lines to list.
    MostrarInformacion(mensaje);
  } else {
    CargarGrilla(*VfxRep, consulta.sql, kColumnas, mensaje, true, consulta.valores);
  }
  // The service count comes from the sum of the "Nro de P." column, written into column 1 of the
  // services header row.
  VfxCab->SetTextMatrix(kFilaServicios, 1, SumarColumnaGrillaTexto(*VfxRep, kColCantidad));
  NumerarFilasGrilla(*VfxRep, kColNumero);
  // A line without tariff shows the cost recorded with it as its total.
  for (int fila = 1; fila < VfxRep->Rows(); ++fila) {
    // Row 0 holds the titles. For example, a line with unit cost 0 and recorded cost 45.50 shows
    // 45.50 as its total.
    if (LeerNumeroFlexible(VfxRep->TextMatrix(fila, kColUnitario)) == 0)
      VfxRep->SetTextMatrix(fila, kColTotal, VfxRep->TextMatrix(fila, kColRegistrado));
  }
  // Summed after the replacement above, so lines without a tariff count at their recorded cost.
  TxtTot->setText(SumarColumnaGrilla(*VfxRep, kColTotal));
}

void FrmUsoRep::ExportarDocumento() {
  const bool traslado = EsTraslado();
  // Slots 0 to 6 are written for every kind and slot 8 only for transfers; slot 7 is not written
  // here.
  TextosReporte[0] = TxtDoc->text();
  TextosReporte[1] = VfxCab->TextMatrix(kFilaClase, 1);
  // Source and programme are joined with one space into a single slot.
  TextosReporte[2] = VfxCab->TextMatrix(kFilaFuente, 1) + QLatin1Char(' ') + VfxCab->TextMatrix(kFilaPrograma, 1);
  TextosReporte[3] = VfxCab->TextMatrix(kFilaRepresentante, 1);
  TextosReporte[4] = VfxCab->TextMatrix(kFilaMes, 1);
  TextosReporte[5] = VfxCab->TextMatrix(kFilaServicios, 1);
  TextosReporte[6] = TxtTot->text();
  if (traslado) TextosReporte[8] = VfxCab->TextMatrix(kFilaPaciente, 1);
  // A window under a key of no kind prints nothing.
  if (!BuscarClave(OpcionVentana)) return;
  // Passed as an lvalue to ExportarGrillaReporte, starting at the first line row of the chosen
  // template.
  int fila = traslado ? kFilaInicialTraslado : kFilaInicialServicios;
  // The template path and sheet name follow the kind: one for transfers, one shared by the other
  // four kinds.
  ExportarGrillaReporte(
      *VfxRep, traslado ? QStringLiteral("\\Reportes\\UsoRepPreTra.kvx") : QStringLiteral("\\Reportes\\UsoRepPre.kvx"),
      fila, true, traslado ? QStringLiteral("UsoRepPreTra") : QStringLiteral("UsoRepPre"), true);
}
