#pragma once
// The lists of saved reports, as modes of the document lists' template
// (PlantillaListas.h) on the pick-list frame. Each is opened modal by the
// window that shows the reports of its kind, through the window registry
// under the key below, lists the saved headers newest first, narrows them
// by one column, hands the chosen one to that window's loader and, for some,
// deletes under its own rule.
//
// The national reports (IMM, REPES, CPT and their per-source views IMM-F
// and CPT-F) are read in the working year only, at most 50 at a time, in
// the small window of one search box. The balance controls, programmings of
// needs and quotation requests are read in every year of the open database
// (live or closed-year file), in the wide window with a banner and the
// three boxes of a date or a name.
//
// Deleting is refused while a closed year is consulted; the national
// reports delete only their newest report (row 1 of the list as it was
// opened, before any search); each deletion asks twice and runs as one
// transaction (InformesGuardados.h).

#include <QString>

#include "listas/PlantillaListas.h"

namespace listas {

// The keys of the window registry the lists are opened by.
inline const QString kListaImm = QStringLiteral("OtrLisImm");
inline const QString kListaRps = QStringLiteral("OtrLisRps");
inline const QString kListaCpt = QStringLiteral("OtrLisCpt");
inline const QString kListaImf = QStringLiteral("OtrLisImf");
inline const QString kListaCpf = QStringLiteral("OtrLisCpf");
inline const QString kListaAdm = QStringLiteral("OtrLisAdm");
inline const QString kListaPgs = QStringLiteral("OtrLisPgs");
inline const QString kListaAdq = QStringLiteral("OtrLisAdq");

// FrmOtrLisImm, FrmOtrLisRps, FrmOtrLisCpt: the year's saved IMM, REPES and
// CPT, handed to the viewer open under "DudRepImm", "DudRepRps",
// "DudRepCpt".
ListaDocumentos ListaImm();
ListaDocumentos ListaRps();
ListaDocumentos ListaCpt();
// FrmOtrLisImf, FrmOtrLisCpf: the year's IMM or CPT seen from the source of
// the key read at load ("DudRepIms", "DudRepImp", "DudRepImv", "DudRepImo";
// "DudRepCps" … "DudRepCpo"), handed to the viewer open under "DudRepImf" or
// "DudRepCpf". "&Cancelar" gives OpcionActual that viewer's key back.
ListaDocumentos ListaImf();
ListaDocumentos ListaCpf();
// FrmOtrLisAdm ("AdmRepSal"), FrmOtrLisPgs ("ProRepCon"), FrmOtrLisAdq
// ("AdqRepCot"): every saved balance control, programming and quotation
// request.
ListaDocumentos ListaAdm();
ListaDocumentos ListaPgs();
ListaDocumentos ListaAdq();

// Registers the eight lists under their keys.
void RegistrarListasInformes();

}  // namespace listas
