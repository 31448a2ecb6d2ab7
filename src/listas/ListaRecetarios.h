#pragma once
// The list of recorded R/R (FrmOtrLisRre): the output documents of kind 1
// (R/R at the pharmacy) and 2 (R/R discharged at a community kit), newest
// first, the 50 newest unless the user searches a period. It is opened
// modal by the R/R view under its three keys ("DisRepRre" kit R/R,
// "UsoRepRre" pharmacy R/R, "DudRepRre" both) and by the correction of a
// recorded R/R ("AdmModRre", both kinds). "&Aceptar" hands the chosen row
// to the window of the key: the view (ReceptorRecetario) or the correction
// (ReceptorRecetarioCorreccion), the latter only when neither the month's
// IMM nor its REPES has been saved.
//
// The search column last chosen is kept for the whole run of the program,
// but a period is dropped at the next opening, so a list always opens on
// its 50 newest documents. Every searched text and date is bound.

#include <QString>

#include "listas/PlantillaListas.h"

namespace listas {

inline const QString kRreDistribucion = QStringLiteral("DisRepRre");
inline const QString kRreUsoRacional = QStringLiteral("UsoRepRre");
inline const QString kRreReportes = QStringLiteral("DudRepRre");
inline const QString kRreCorreccion = QStringLiteral("AdmModRre");

// The list's index of the period column.
inline constexpr int kColumnaPeriodoRre = 8;

// The search column last chosen in the list (0 when the program starts).
int& ColumnaBusquedaRre();

// The list FrmOtrLisRre: its four keys, read from OpcionActual.
ListaDocumentos ListaRecetarios();

// The refusal of "&Aceptar" under "AdmModRre" for a document registered in
// month `mes` of the working year: the IMM's text when that month's IMM is
// saved, else the REPES' text when its REPES is, else empty. Each check opens
// and closes the live database itself, unless `abrir` is false: then both run
// on the connection the caller holds open (inside the caller's transaction).
QString RechazoCorreccionRecetario(int mes, bool abrir = true);

}  // namespace listas
