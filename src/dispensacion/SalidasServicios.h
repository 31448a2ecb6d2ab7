#pragma once
// What the complementary-services documents and the emergency transfers
// share on the data side: whether a document's lines are services or
// diagnoses, the next key and sequence number of an output document, its
// one ledger row of movement type 33 (no supply, no lot, every quantity 0),
// its relation rows, their deletion before a modification rewrites them, and
// the workflow stage a save appends.
//
// Unless a routine says otherwise it runs on the shared connection the
// caller holds open (inside the caller's transaction when it holds one). A
// failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QList>
#include <QString>

#include "datos/GeneralClaves.h"

// One line of a services or transfer document as the relation row keeps it.
struct LineaServicio {
  long long id = 0;     // PreId of TblPrestacion or DiaId of TblDiagnosticos
  QString cantidad;     // RelNro, as typed
  QString unitario;     // the unit cost as typed or as the catalogue gives it
  bool tarifa = false;  // the catalogue's cost: the row stores RelCos 0
};

// The ledger's movement type of a services document or a transfer.
constexpr int kMovimientoServicio = 33;

// Whether a document of the source and programme carries services
// (TblRelSalPre) rather than diagnoses (TblRelSalDia): source 1 always,
// source 3 never, source 2 when the facility's selection holds an active
// service of the programme (ExistePrestacionProgramaCodigo). Another source
// carries neither: false, with `valida` (when given) set to false.
bool LineasSonPrestaciones(int fuente, int programa, bool abrir, bool* valida = nullptr);

// The documents of one kind (SalRre) already recorded: the sequence number
// of a new one is this + 1.
int ContarDocumentosClase(int salRre);

// Whether a document of the kind already carries the document number, the
// number compared as its exact text and bound.
bool ExisteDocumentoClase(int salRre, const QString& numero, bool abrir);

// The document's single ledger row: type 33, supply 0, every quantity and
// cost 0, dated on the document's date, by UsuarioActual.
void RegistrarMovimientoServicio(long long salId, int fuente, int programa, const QDate& fecha);

// One relation row per line, in order: RelNue 1, RelRep 0, RelNro the
// quantity, RelCos "0" for a tariff line, else its unit cost.
void RegistrarRelacionLineas(long long salId, const QList<LineaServicio>& lineas, bool prestaciones);
// Every relation row of the document in that table.
void EliminarRelacionLineas(long long salId, bool prestaciones);

// The stage a services or transfer save appends at stage `nivel`: 4 → 5 and
// 9 → 10; 0 (none) at any other stage.
int EtapaSiguienteServicios(int nivel);
