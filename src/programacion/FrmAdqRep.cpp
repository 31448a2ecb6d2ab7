/*
 * Shows a saved request for quotation as a document: seven header rows (source, programme, date,
 * request kind, supply list, supplies requested, class) above a grid of its lines, with a search
 * and an export. MostrarGuardado routes a saved request to the viewer, whose CargarCotizaciones
 * fills the header and then the lines. CargarLineas keeps its query and values in ConsultaLineas
 * and valores_, and ExportarDocumento reuses them, so the export prints the lines as last loaded
 * or searched.
 */
#include "programacion/FrmAdqRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "datos/Consultas.h"
#include "datos/Globales.h"
#include "exportar/DisenoProRep.h"
#include "exportar/Exportar.h"
#include "interfaz/FrmOtrMnuFij.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "programacion/Cotizacion.h"
#include "programacion/VisoresProgramacion.h"

namespace pg = programacion;

namespace {

// kClave names the report in the viewer description and in MostrarGuardado; kEntrada is the one
// entry key listed under it.
const QString kClave = QStringLiteral("AdqRepCot");
const QString kEntrada = QStringLiteral("AdqCot");

VentanaVisorDocumentos::DescripcionVisor Descripcion() {
  return {QStringLiteral("TALVO"),
          {{kClave,
            QStringLiteral("Adquisición > Reportes > Solicitud de Cotización"),
            kClave,
            QStringLiteral("Solicitud de Cotización"),
            {kEntrada}}},
          QStringLiteral("OtrLisAdq"),
          {}};
}

// Column 6 (C./Total) is summed into TxtTot, and column 1 is the search column shown first.
constexpr int kColumnas = 7;
constexpr int kColTotal = 6;
constexpr int kColumnaDefecto = 1;

// The header rows the print reads.
constexpr int kFilaLista = 4;
// Rows follow the order CargarCotizaciones adds them, so row 5 holds the supplies requested and
// row 6 the class.
constexpr int kFilaClasificacion = 6;

}  // namespace

QWidget* FrmAdqRep::Abrir() { return programacion::AbrirVisor<FrmAdqRep>(); }

FrmAdqRep* FrmAdqRep::Abierta() { return programacion::VisorAbierto<FrmAdqRep>().data(); }

FrmAdqRep::FrmAdqRep(QWidget* padre) : VentanaVisorDocumentos(Descripcion(), padre) {
  setObjectName(QStringLiteral("FrmAdqRep"));
  // Its documents have no document number.
  programacion::OcultarNumeroDocumento(*this);
  Form_Load();
}

void FrmAdqRep::MostrarGuardado(const QString& claveEntrada, long long id, const QString& fuente,
                                const QString& programa, const QString& fecha, const QString& tipo,
                                const QString& lista, const QString& solicitados, const QString& clasificacion) {
  // The lambda runs on the viewer found or opened under kClave, loading that request into it.
  programacion::MostrarGuardadoEn<FrmAdqRep>(kClave, claveEntrada, [&](FrmAdqRep& visor) {
    visor.CargarCotizaciones(id, fuente, programa, fecha, tipo, lista, solicitados, clasificacion);
  });
}

void FrmAdqRep::TitularLineas() {
  TitularGrilla(*VfxRep, kColumnas,
                {QStringLiteral("Código"), QStringLiteral("Suministro"), QStringLiteral("Forma F./Presentación"),
                 QStringLiteral("Consentración/Unidad"), QStringLiteral("Cantidad Sol."), QStringLiteral("C./Unitario"),
                 QStringLiteral("C./Total")});
  DimensionarGrilla(*VfxRep, kColumnas, {900, 5000, 2750, 2500, 1200, 1000, 1400});
}

void FrmAdqRep::CargarCotizaciones(long long id, const QString& fuente, const QString& programa, const QString& fecha,
                                   const QString& tipo, const QString& lista, const QString& solicitados,
                                   const QString& clasificacion) {
  IniciarCargaDocumento();
  id_ = id;
  TxtNro->setText(QString::number(id));
  AgregarFilaCabecera(QStringLiteral("F. / Reposición:"), fuente);
  AgregarFilaCabecera(QStringLiteral("Programa de Salud:"), programa);
  AgregarFilaCabecera(QStringLiteral("Fecha:"), fecha);
  AgregarFilaCabecera(QStringLiteral("Tipo de solicitud:"), tipo);
  AgregarFilaCabecera(QStringLiteral("Lista de Suministros:"), lista);
  AgregarFilaCabecera(QStringLiteral("Suministros Solicitados:"), solicitados);
  // An empty class is stored as "0", the value ExportarDocumento reads as no class.
  AgregarFilaCabecera(QStringLiteral("Clasificación:"), clasificacion.isEmpty() ? QStringLiteral("0") : clasificacion);
  // A plain load with no search filter, so an empty result shows "No hay suministros
  // solicitados.".
  EnBaseLocal([&] { CargarLineas(false); });
  MostrarDocumento(pg::ColumnasBusquedaCotizacion(), kColumnaDefecto);
}

void FrmAdqRep::BuscarLineas() { CargarLineas(true); }

void FrmAdqRep::CargarLineas(bool busqueda) {
  pg::BusquedaReporte columna = pg::BusquedaReporte::Ninguna;
  // The combo index is shifted by one, e.g. index 2 becomes value 3; with no selection (-1) or on
  // a plain load the column stays Ninguna.
  if (busqueda && CboCol->currentIndex() >= 0) columna = static_cast<pg::BusquedaReporte>(CboCol->currentIndex() + 1);
  const pg::ConsultaReporte consulta = pg::ConsultaLineasCotizacion(
      id_, columna, {TxtBus->text(), TxtBu1->text(), TxtBu2->text(), TxtBu3->text()}, ChkBus->isChecked());
  // Kept so the export reprints exactly these lines, search filter included.
  ConsultaLineas = consulta.sql;
  valores_ = consulta.valores;
  CargarGrilla(*VfxRep, consulta.sql, kColumnas,
               busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                        : QStringLiteral("No hay suministros solicitados."),
               true, consulta.valores);
  // The total is the sum of column 6 over the rows just loaded.
  TxtTot->setText(SumarColumnaGrilla(*VfxRep, kColTotal));
}

void FrmAdqRep::ExportarDocumento() {
  // The request or the purchase, chosen from the menu over "&Imprimir";
  // nothing chosen prints nothing.
  FrmOtrMnuFij& menus = FrmOtrMnuFij::Ventana();
  // The choice is read from OpcionMenu only after the menu closes.
  FrmOtrMnuFij::MostrarEnBoton(menus.MnuSol(), CmdImprimir);
  menus.CerrarMenu();
  const QString eleccion = OpcionMenu;
  // "0" means nothing was chosen; a failed BuscarClave on OpcionVentana also ends without
  // printing.
  if (eleccion == QStringLiteral("0") || !BuscarClave(OpcionVentana)) return;
  TextosReporte[0] = TxtNro->text();
  // Slots 1 to 4 take header rows 0 to 3 (source, programme, date, kind); row 5, the supplies
  // requested, is not printed.
  for (int fila = 0; fila < 4; ++fila) TextosReporte[size_t(fila + 1)] = VfxCab->TextMatrix(fila, 1);
  const QString clase = VfxCab->TextMatrix(kFilaClasificacion, 1);
  // The list is joined with its class, e.g. list "X" and class "Y" give "X, Y", while class "0"
  // leaves "X" alone.
  TextosReporte[5] =
      VfxCab->TextMatrix(kFilaLista, 1) + (clase == QStringLiteral("0") ? QString() : QStringLiteral(", ") + clase);
  exportar::RegistrarDisenosAdqRep();
  if (eleccion == QStringLiteral("Cotizacion")) {
    ExportarConsultaExcel(ConsultaLineas, valores_, QStringLiteral("\\Reportes\\AdqRepCot.kvx"), 15, true, true,
                          QStringLiteral("AdqRepCot"), false);
  } else if (eleccion == QStringLiteral("Compra")) {
    // Only the purchase layout gets the request's total, in slot 6.
    TextosReporte[6] = TxtTot->text();
    ExportarConsultaExcel(ConsultaLineas, valores_, QStringLiteral("\\Reportes\\AdqRepCom.kvx"), 13, true, true,
                          QStringLiteral("AdqRepCom"), false);
  }
}
