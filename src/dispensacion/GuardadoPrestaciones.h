#pragma once
// The data side of the complementary-services document window (FrmUsoPre):
// what each of its eight window keys makes of it (kind, codes, texts), the
// save of a new document and of a modification, each in one transaction,
// the reading of a saved document's header and lines for a modification.
//
// Unless a routine says otherwise it runs on the shared connection the
// caller holds open. A failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "dispensacion/SalidasServicios.h"

class Grilla;
class ModeloGrilla;

// What a window key makes of the services window. A key outside the eight
// gives kind 0 (salRre 0), which the save refuses.
struct ClaseServicios {
  bool modificacion = false;  // an "AdmModPre…" key: modifies saved documents
  int salRre = 0;             // 6 laboratory, 7 imaging, 8 blood bank, 10 health promotion
  int salTip = 0;             // 4, 5, 6, 8 in the same order
  QString titulo;             // the caption's kind part
  QString banner;             // the picture of the register key ("UsoPreLab")
  QString nombre;             // the kind in messages: "laboratorio" …
  QString nombreAuditoria;    // the kind in the audit row: "Laboratorio" …
  QString pregunta;           // the confirmation before the document number
  QString visor;              // the viewer's key of the kind ("UsoRepPreLab")
};
ClaseServicios ClaseServiciosDeClave(const QString& clave);

// A document as the window hands it to the save.
struct DocumentoServicios {
  long long salId = 0;  // modification: the loaded document's key
  int salRre = 0;
  int salTip = 0;
  QString numero;     // SalNro
  QString documento;  // SalDoc
  int fuente = 0;
  int programa = 0;
  long long representante = 0;
  QDate fecha;
  QString observacion;
  QList<LineaServicio> lineas;
};

// A new document in one transaction: the observation, the TblSalidas row,
// its ledger row of type 33, its relation rows (services or diagnoses by
// source and programme), the stage and the last-use stamp. Returns the
// document's key; a failure writes nothing and leaves NivelRestriccion as
// it was.
long long GuardarDocumentoServicios(const DocumentoServicios& documento);

// A modification in one transaction: the observation, the header's RepId,
// SalDoc and ObsId, the relation rows deleted and written again, the audit
// row ("Modificación", `nombreAuditoria`, the document's key), the stage and
// the last-use stamp. Nothing else of the document changes (date, source,
// programme, sequence number, ledger row). A document no longer there is
// refused with ErrorBaseDatos.
void ModificarDocumentoServicios(const DocumentoServicios& documento, const QString& nombreAuditoria);

// A saved document's header as the document list hands it over.
struct CabeceraServicios {
  long long salId = 0;
  QString numero;
  QString documento;
  QString fuente;
  QString programa;
  QString representante;
  QDate fecha;
  long long repId = 0;
  long long obsId = 0;
  int finId = 0;
  int prgId = 0;
};
// The document of key `salId` and kind `salRre`; nullopt when there is none.
std::optional<CabeceraServicios> LeerCabeceraServicios(long long salId, int salRre);

// The saved lines into the grid's seven columns (Id, Código, Servicio,
// Cantidad, C./Unitario, C./Total, Tarifa), by name, with the catalogue's
// cost and the quantity times that cost as the database gives the product
// ("30", "46.5"), unformatted; "Tarifa" holds the stored RelCos until
// AjustarCostosGrilla. Each
// shows its message when the document has no line of its kind.
void CargarPrestacionesDocumento(Grilla& grilla, long long salId, int fuente, int programa);
void CargarDiagnosticosDocumento(Grilla& grilla, long long salId, int fuente, int programa);
// A line with a stored cost (RelCos not 0) is a line without tariff: its
// unit cost and total become that cost and "Tarifa" "0"; every other line
// gets "Tarifa" "1".
void AjustarCostosGrilla(ModeloGrilla& grilla);
