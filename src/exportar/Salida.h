#pragma once
// What every report export does around its own work: open the template and
// unprotect it, reload the facility and dispenser data the headers print,
// keep the progress window up while it works, and at the end protect the
// sheet when asked, write the report as an .xlsx file in the folder
// "Reportes" of the application folder and open its print preview.
//
// The progress window ("Exportando...") is shown in its static form from the
// opening of the template until the preview has drawn its pages: one step at
// each stage of the export and more while long work runs (the statement,
// the rows, the writing of the file, the drawing of the pages; AvisarAvance,
// at most one a kIntervaloAvisoMs). The export never waits on the window's
// timer: a report is printed as fast as its rows can be written, however
// many they are, and a long one shows meanwhile that the work goes on. The
// window is closed before any message.
//
// No failure passes in silence: each ends the export with one message and
// nothing is previewed. The technical text goes to the program's log.
//  - the template is missing or not a valid template: "No se puede imprimir
//    este reporte, ..." (error);
//  - the .xlsx file cannot be written: "No se pudo guardar el reporte ..."
//    and what is wrong with the folder or the disk (error);
//  - an operation on the sheet failed (a cell outside the sheet, a
//    protected sheet), or the report's query: the system error "ACError"
//    (for the query, with the database's cause beside it when that lies
//    outside the program);
// A chart (ExportarGrafica.h) gives the same messages in its own words
// (TextosSalidaGrafica): "No se puede imprimir esta gráfica, ..." for the
// template and for the file, and its own printer warning.
// The preview opens whether or not a printer is installed (a PDF can always
// be written from it), and says at its foot where the .xlsx file was
// written; "Debe establecer una impresora predeterminada ..." (warning)
// comes when the user asks it to print on paper with no printer installed.

#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

#include "plataforma/Hoja.h"

class ProgresoArchivo;

namespace exportar {

extern const QString kMensajeSinPrograma;
extern const QString kMensajeSinImpresora;
// A report that could not be written; the cause follows it.
extern const QString kMensajeNoGuardado;

// The texts of an export's messages: those of a report (the constants
// above) or those of a chart.
struct TextosSalida {
  QString sinPrograma;   // the template is missing or not valid
  QString sinImpresora;  // printing on paper with no printer
  QString noGuardado;    // the .xlsx file could not be written; the cause follows
};
const TextosSalida& TextosSalidaReporte();
const TextosSalida& TextosSalidaGrafica();

class Salida {
 public:
  explicit Salida(const TextosSalida& textos = TextosSalidaReporte());
  ~Salida();  // closes the progress window whatever happened
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;

  // Shows the progress window, opens the template and unprotects its sheet;
  // on failure closes the window, shows the message and returns false.
  bool Abrir(const QString& rutaPlantilla);
  Hoja& hoja() { return hoja_; }

  // The facility data and then the user's dispenser loaded again, a step of
  // the progress window before, between and after them. The loads read the
  // shared connection when it is open; when it is closed, or a load fails,
  // the header prints what the shared values held.
  void CargarDatosCabecera();
  // One step of the progress window, between two stages of the export.
  void Paso();
  // Closes the progress window (before a message or a question), and shows
  // it again after a question.
  void CerrarProgreso();
  void MostrarProgreso();

  // Protects the sheet (and lets the users filter it) when asked, writes the
  // .xlsx file and opens the preview. True when the preview was opened;
  // otherwise the message has been shown.
  bool Terminar(bool conProteccion);
  // The .xlsx file written by Terminar.
  QString Archivo() const { return archivo_; }

 private:
  TextosSalida textos_;
  Hoja hoja_;
  QString archivo_;
  std::unique_ptr<ProgresoArchivo> progreso_;
};

// Every row of the report's statement on the shared connection, each with
// all its values, the progress window stepping while the statement runs.
// Throws ErrorBaseDatos when the statement fails.
QList<QVariantList> LeerFilasReporte(const QString& textoSql, const QVariantList& valores);

// A new file name in the folder "Reportes" of the application folder for a
// report of the template: "<template>_<yyyyMMdd_HHmmss>.xlsx", with "_2",
// "_3", ... when that name is taken.
QString RutaNuevoReporte(const QString& nombrePlantilla);

}  // namespace exportar
