#pragma once
// What every report export does around its own work: open the template and
// unprotect it, reload the facility and dispenser data the headers print,
// show the progress window in pulses, and at the end protect the sheet when
// asked, write the report as an .xlsx file in the folder "Reportes" of the
// application folder and open its print preview.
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

#include <QString>

#include "plataforma/Hoja.h"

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

  // Opens the template and unprotects its sheet; on failure shows the
  // message and returns false.
  bool Abrir(const QString& rutaPlantilla);
  Hoja& hoja() { return hoja_; }

  // The three opening pulses of the progress window, with the facility data
  // loaded after the first and the user's dispenser after the second. The
  // loads read the shared connection when it is open; when it is closed, or
  // a load fails, the header prints what the shared values held.
  void CargarDatosCabecera();
  // The size of the export (its rows), which sets the pace of the progress
  // window (rather than a count another window may have left behind).
  void FijarTamano(int filas) { tamano_ = filas; }
  // A pulse of the progress window: shown until its closing tick, then
  // (conPaso) left open with one step while the next work runs.
  void Pulso(int cierre, bool conPaso = true);
  void CerrarProgreso();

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
  int tamano_ = 0;
};

// A new file name in the folder "Reportes" of the application folder for a
// report of the template: "<template>_<yyyyMMdd_HHmmss>.xlsx", with "_2",
// "_3", ... when that name is taken.
QString RutaNuevoReporte(const QString& nombrePlantilla);

}  // namespace exportar
