/*
 * Shows one stock movement document (an entry, a positive adjustment or a negative adjustment) in
 * the document viewer. Descripcion lists each viewer key with its caption and the keys it answers
 * to. Each Cargar method builds the header rows through FilasCabecera and hands them to
 * MostrarCabecera. That method resets the viewer, fills the number boxes and header, and then, in
 * one database use, reads the observation and loads the lot lines. The lines statement is kept for
 * ExportarDocumento, which maps the header rows to TextosReporte entries by position;
 * OlvidarDocumento clears it.
 */
#include "almacen/FrmAlmRep.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "almacen/DocumentoMovimiento.h"
#include "datos/Consultas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "exportar/DisenoAlmRepDoc.h"
#include "exportar/Exportar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Grilla.h"

namespace {

// The document list "&Nuevo" opens (through the window registry).
const QString kClaveLista = QStringLiteral("OtrLisAlm");

// The list key and the lot columns that take three search boxes are shared by every viewer key.
VentanaVisorDocumentos::DescripcionVisor Descripcion() {
  VentanaVisorDocumentos::DescripcionVisor d;
  d.tituloGeneral = QStringLiteral("Almacenamiento > Reportes");
  // A kit write-off has its own caption, but the banner, lines and print of
  // a negative adjustment; the write-off window's F5 leads to "AlmRepNeg".
  d.claves = {
      {QStringLiteral("AlmRepEnt"),
       QStringLiteral("Almacenamiento > Reportes > Entradas"),
       QStringLiteral("AlmRepEnt"),
       QStringLiteral("OtrMovEnt"),
       {QStringLiteral("AlmEnt")}},
      {QStringLiteral("AlmRepPos"),
       QStringLiteral("Almacenamiento > Reportes > Ajustes Positivos"),
       QStringLiteral("AlmRepPos"),
       QStringLiteral("OtrMovPos"),
       {QStringLiteral("AlmPos")}},
      {QStringLiteral("AlmRepNeg"),
       QStringLiteral("Almacenamiento > Reportes > Ajustes Negativos"),
       QStringLiteral("AlmRepNeg"),
       QStringLiteral("OtrMovNeg"),
       {QStringLiteral("AlmNeg"), QStringLiteral("DisDesNeg")}},
      {QStringLiteral("DisRepNeg"),
       QStringLiteral("Distribución > Reportes > Ajustes Negativos"),
       QStringLiteral("AlmRepNeg"),
       QStringLiteral("OtrMovNeg"),
       {}},
  };
  d.claveLista = kClaveLista;
  d.columnasTresCajas = almacen::ColumnasTresCajasLote();
  return d;
}

// "Suministro", the second searchable column, is chosen when a document shows.
constexpr int kColumnaInicial = 1;

// The header rows of every kind: source, programme and date, the kind of
// adjustment (an adjustment's only), the other party under `etiquetaParte`,
// the representative last.
QList<QPair<QString, QString>> FilasCabecera(const QString& financiamiento, const QString& programa,
                                             const QString& fecha, const std::optional<QString>& tipoAjuste,
                                             const QString& etiquetaParte, const QString& parte,
                                             const QString& representante) {
  // The order matters because ExportarDocumento reads the rows by position. An entry has 5 rows:
  // source, programme, date, provider and representative. An adjustment adds its kind as row 3,
  // which gives 6 rows and moves the party and representative to rows 4 and 5.
  QList<QPair<QString, QString>> filas{{QStringLiteral("F. / Reposición:"), financiamiento},
                                       {QStringLiteral("Programa:"), programa},
                                       {QStringLiteral("Fecha:"), fecha}};
  if (tipoAjuste) filas << QPair<QString, QString>(QStringLiteral("Tipo de Ajuste:"), *tipoAjuste);
  filas << QPair<QString, QString>(etiquetaParte, parte);
  filas << QPair<QString, QString>(QStringLiteral("Representante:"), representante);
  return filas;
}

}  // namespace

QWidget* FrmAlmRep::Abrir() { return AbrirVentanaUnica<FrmAlmRep>(); }

FrmAlmRep::FrmAlmRep(QWidget* padre) : VentanaVisorDocumentos(Descripcion(), padre) {
  setObjectName(QStringLiteral("FrmAlmRep"));
  Form_Load();
}

// ---- Lines --------------------------------------------------------------------------------------

void FrmAlmRep::TitularLineas() {
  // The column count comes from the same lists as the titles and the widths, so the two always
  // agree.
  TitularGrilla(*VfxRep, int(almacen::TitulosLineasLote().size()), almacen::TitulosLineasLote());
  DimensionarGrilla(*VfxRep, int(almacen::AnchosLineasLote().size()), almacen::AnchosLineasLote());
}

// A key without a movement class loads nothing and leaves the grid as it was. The statement and
// its values are kept for printing, and the total is the sum of the last column.
void FrmAlmRep::ConsultarLineasDocumento(bool busqueda) {
  const ClaveVisor* clave = BuscarClave(OpcionVentana);
  const almacen::ClaveMovimiento* k = almacen::BuscarClaveMovimiento(clave ? clave->clase : QString());
  if (!k) return;
  almacen::BusquedaLineas b;
  b.columna = CboCol->currentText();
  b.texto = TxtBus->text();
  b.textos = {TxtBu1->text(), TxtBu2->text(), TxtBu3->text()};
  const almacen::ConsultaMovimiento consulta =
      almacen::ConsultaLineasMovimiento(*k, documento_, busqueda ? &b : nullptr);
  ConsultaLineas = consulta.sql;
  ValoresLineas = consulta.valores;
  CargarGrilla(*VfxRep, consulta.sql, int(almacen::TitulosLineasLote().size()),
               busqueda ? QStringLiteral("No hay suministros con esa búsqueda.")
                        : QStringLiteral("No hay suministros registrados."),
               true, consulta.valores);
  // The last column has index count minus one; with 8 titles, for example, column 7 is summed.
  TxtTot->setText(SumarColumnaGrilla(*VfxRep, int(almacen::TitulosLineasLote().size()) - 1));
}

void FrmAlmRep::BuscarLineas() { ConsultarLineasDocumento(true); }

// ---- The three load methods ---------------------------------------------------------------------

void FrmAlmRep::CargarEntrada(long long id, const QString& documento, const QString& financiamiento,
                              const QString& programa, const QString& proveedor, const QString& representante,
                              const QString& fecha, long long idObservacion) {
  const auto filas = FilasCabecera(financiamiento, programa, fecha, std::nullopt, QStringLiteral("Proveedor:"),
                                   proveedor, representante);
  MostrarCabecera(id, documento, filas, idObservacion);
}

void FrmAlmRep::CargarPositivo(long long id, const QString& documento, const QString& financiamiento,
                               const QString& programa, const QString& tipoAjuste, const QString& proveedor,
                               const QString& representante, const QString& fecha, long long idObservacion) {
  const auto filas = FilasCabecera(financiamiento, programa, fecha, tipoAjuste, QStringLiteral("Proveedor:"), proveedor,
                                   representante);
  MostrarCabecera(id, documento, filas, idObservacion);
}

void FrmAlmRep::CargarNegativo(long long id, const QString& documento, const QString& financiamiento,
                               const QString& programa, const QString& tipoAjuste, const QString& receptor,
                               const QString& representante, const QString& fecha, long long idObservacion) {
  const auto filas =
      FilasCabecera(financiamiento, programa, fecha, tipoAjuste, QStringLiteral("Receptor:"), receptor, representante);
  MostrarCabecera(id, documento, filas, idObservacion);
}

// documento_ is set before the lines are queried, because ConsultarLineasDocumento reads it. The
// observation and the lines share one database use. The document is shown whatever that unit of
// work returns, with the column search on kColumnaInicial.
void FrmAlmRep::MostrarCabecera(long long id, const QString& documento, const QList<QPair<QString, QString>>& filas,
                                long long idObservacion) {
  IniciarCargaDocumento();
  documento_ = id;
  TxtDoc->setText(documento);
  TxtNro->setText(QString::number(id));
  for (const auto& [etiqueta, valor] : filas) AgregarFilaCabecera(etiqueta, valor);
  EnBaseLocal([&] {
    TxtObs->setText(ObtenerTextoObservacion(idObservacion));
    ConsultarLineasDocumento(false);
  });
  MostrarDocumento(almacen::ColumnasLineasLote(), kColumnaInicial);
}

// ---- Print and cancel -----------------------------------------------------------------------------

void FrmAlmRep::ExportarDocumento() {
  const ClaveVisor* clave = BuscarClave(OpcionVentana);
  const almacen::ClaveMovimiento* k = almacen::BuscarClaveMovimiento(clave ? clave->clase : QString());
  if (!k) return;
  // Reads column 1 of a header row, the value next to its label.
  const auto cabecera = [this](int fila) { return VfxCab->TextMatrix(fila, 1); };
  TextosReporte[1] = TxtNro->text();
  TextosReporte[2] = TxtDoc->text();
  TextosReporte[3] = cabecera(0);
  TextosReporte[4] = cabecera(1);
  // Header row 2, the date, goes to entry 10. Rows 3 and 4 go to entries 5 and 6: the party and
  // the representative of an entry, or the kind and the party of an adjustment.
  TextosReporte[10] = cabecera(2);
  TextosReporte[5] = cabecera(3);
  TextosReporte[6] = cabecera(4);
  // A receipt has five rows: its print reads no entry 7.
  if (VfxCab->Rows() > 5) TextosReporte[7] = cabecera(5);
  // Entry 8 holds the line total and entry 9 the observation.
  TextosReporte[8] = TxtTot->text();
  TextosReporte[9] = TxtObs->text();
  exportar::RegistrarDisenosAlmacenDocumentos();
  // The template's file name is the movement's report key, and the export starts at row 12.
  ExportarConsultaExcel(ConsultaLineas, ValoresLineas, QStringLiteral("\\Reportes\\%1.kvx").arg(k->claveReporte), 12,
                        true, true, k->claveReporte, true);
}

void FrmAlmRep::OlvidarDocumento() {
  // The statement, its values and the document id are cleared together, so a later print cannot
  // use a document that is no longer shown.
  ConsultaLineas.clear();
  ValoresLineas.clear();
  documento_ = 0;
}
