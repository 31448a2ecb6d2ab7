#pragma once
// What the list of complementary-service and emergency-transfer documents
// (FrmOtrLisPrc) lists and does under each key of the windows that open it:
// the services viewer's five keys ("UsoRepPreLab" … "UsoRepPreTra"), which
// may also delete a document, and the five modification keys of the
// services and transfer windows ("AdmModPreLab" … "AdmModPreTra"), which
// hand the document over for correction unless its month's services report
// (REPES) exists. Each key lists the outputs of one kind (SalTip 4 to 8),
// the 50 highest keys first.
//
// The delete removes the document's ledger row, both kinds of lines and the
// document, and writes the audit row, all in one transaction on the
// connection the caller opened.

#include <QDate>
#include <QString>

#include "listas/PlantillaListas.h"

namespace listas {

// One key of the list.
struct ClaseServicios {
  QString clave;
  QString titulo;
  QString banner;
  int tipoSalida = 0;
  QString tipo;        // the kind text of the grid's column 3
  bool vista = false;  // a viewer key: Delete removes documents
};

// The class of `clave`; nullptr for a key the list does not serve.
const ClaseServicios* ClaseServiciosDe(const QString& clave);

// The grid's columns.
namespace columnas_servicios {
inline constexpr int kId = 0;
inline constexpr int kNumero = 1;
inline constexpr int kDocumento = 2;
inline constexpr int kTipo = 3;
inline constexpr int kFuente = 4;
inline constexpr int kPrograma = 5;
inline constexpr int kMes = 6;
inline constexpr int kRepresentante = 7;
inline constexpr int kFecha = 8;
inline constexpr int kIdRepresentante = 9;
inline constexpr int kIdObservacion = 10;
inline constexpr int kIdFuente = 11;
inline constexpr int kIdPrograma = 12;
}  // namespace columnas_servicios

// The list FrmOtrLisPrc: its ten modes, the key read from OpcionActual. A
// key the list does not serve gives a list that loads nothing, deletes
// nothing and only closes.
ListaDocumentos ListaServicios();

// The refusal of a modification whose month's REPES exists, naming the kind
// in lower case and the month of `fecha`.
QString RechazoModificacionServicios(const ClaseServicios& clase, const QDate& fecha);
// The warning of a delete whose month's REPES exists.
QString AvisoEliminacionServicios(const QString& tipo, const QDate& fecha);

// Deletes output document `salId` (its ledger row, service and diagnosis
// lines, and the document) and appends the audit row "Salidas (PC-" + kind
// + ")" with the document's number `numero`, its key read inside: one
// transaction on the open connection. Throws ErrorBaseDatos, leaving the
// document whole, when a statement fails.
void EliminarDocumentoServicios(long long salId, const QString& tipo, int numero);

}  // namespace listas
