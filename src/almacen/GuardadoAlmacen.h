#pragma once
// The data side of the stock document windows (receipt, positive and
// negative adjustment, kit write-off): the key a new document takes, the
// placeholder rows of key 0 of the suppliers and receivers, a kit's own
// balance of a supply, the re-check of every line at the save, and the save
// itself — one transaction from the observation to the last-use stamp.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open. A failing statement throws ErrorBaseDatos.

#include <QDate>
#include <QString>

#include "almacen/DocumentoAlmacen.h"

class ModeloGrilla;

// The key the document will take: the highest key of its header table + 1
// (TblEntradas.EntId, TblPositivos.PosId, TblNegativos.NegId); 2 for the
// first positive adjustment, key 1 being the initial inventory's. A key
// beyond the largest 32-bit number throws ErrorBaseDatos, never wraps.
long long ObtenerNumeroDocumento(TipoDocumentoAlmacen tipo);

// Whether a header row with the document's key exists (the key was taken
// by another copy of the program since the document was started). Opens and
// closes the connection itself.
bool ExisteDocumento(TipoDocumentoAlmacen tipo, long long clave);

// The placeholder rows of key 0 ("Sin Proveedor", "Sin Receptor"): when the
// row of key 0 carries another name, it is rewritten whole (name, the four
// texts "0", status 1, active 1) with the last-use stamp, in one
// transaction; true when it was rewritten. A row already so named, or no row
// of key 0, is left alone. Open and close the connection themselves.
bool RestaurarProveedorCero();
bool RestaurarReceptorCero();

// The balance of the supply in the kit's own rows of the kits' ledger.
int ObtenerSaldoBotiquinSuministro(int botiquin, int suministro, bool abrir);

// The checks every line passes again at the save, whatever made it (typed
// or read from a distribution file): a positive whole quantity and a real
// supply (LeerLineasGrilla); for entries a lot number, a well-formed cost
// (digits and one point, the rules of the typed cost) and an expiry later
// than `hoy`; for removals a real lot. Returns the Spanish message naming the
// first failing line, empty when every line passes. The lines read are left
// in `documento.lineas`.
QString RevisarLineasDocumento(const ModeloGrilla& grilla, DocumentoAlmacen& documento, const QDate& hoy);

// A kit write-off may not take more of a supply than the chosen kit holds:
// the first supply whose quantities in the document exceed the kit's own
// balance gives its message ("El botiquín no tiene saldo suficiente…"),
// empty when every supply is covered. Opens and closes the connection.
QString RevisarSaldoBotiquin(const DocumentoAlmacen& documento, const ModeloGrilla& grilla);

// The workflow stage the save of the kind appends at stage `nivel`: entries
// move 3 to 4 and 9 to 10, removals 4 to 5 and 9 to 10; 0 when none.
int EtapaSiguiente(TipoDocumentoAlmacen tipo, int nivel);

// Each line's supply marked pending for synchronisation, top to bottom.
void MarcarSuministrosPendientes(const DocumentoAlmacen& documento);

// The whole save in one transaction on the connection the caller opened:
// the observation (UltimoIdObservacion), the header, the ledger rows, the
// kit rows of a write-off, the valuation (entries, on the grid's "Valorizar",
// "SelId" and "C./Unitario") or the used-up lots (removals), the workflow
// stage (by NivelRestriccion, set back when the save fails), the pending
// marks and the last-use stamp. A failure anywhere rolls all of it back and
// throws.
void GuardarDocumentoAlmacen(const DocumentoAlmacen& documento, const QString& observacion, ModeloGrilla& grilla);
