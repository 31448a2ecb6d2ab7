#pragma once
// "  Lista de Documentos de Referencia": the read-only list that the report
// windows open, modal, on a cell or row of a report to show the documents
// behind it (ConsultasDocumentos.h says which, per mode). It is the
// document lists' template (PlantillaListas.h) under the key in
// ListaReferencia, with the reported record's code and name in two header
// boxes TxtCod and TxtNom in place of a banner, and no "&Aceptar": it hands
// nothing back. Every fill numbers its rows (but the lots') and ends with a
// blue totals row (but the suppliers'); the lots are coloured by expiry. A
// double click on a numbered row opens its document above the list: the R/R
// in "OtrRre" (IdRegistro set to its SalId while it shows, then given back),
// a receipt or adjustment in the stock-document viewer. "&Cancelar" gives
// NumeroRegistros back the value it had when the list opened; Escape does
// not. The load leaves CargandoRegistro as it finds it.
//
// Opened by the key "OtrLisDoc" (AbrirVentanaModal) after the opener has
// written the values the mode reads.

#include "catalogos/DescripcionLista.h"
#include "listas/PlantillaListas.h"

class Grilla;
class QWidget;

namespace listas {

// The window's one caption, two leading blanks included.
extern const QString kTituloDocumentos;

ListaDocumentos ListaDocumentosReferencia();

// Appends the totals row: the column's sum in white bold on blue, row 1
// then current.
void AgregarFilaTotales(Grilla& grilla, int columna);

}  // namespace listas

// The list made and loaded from the shared values, for the registry.
QWidget* CrearFrmOtrLisDoc();
