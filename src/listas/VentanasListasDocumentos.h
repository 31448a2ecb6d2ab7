#pragma once
// Registers the document lists of receipts and adjustments, kit documents,
// service documents and imported prescriptions in the window registry under
// the keys their openers show them by ("OtrLisAlm", "OtrLisDis",
// "OtrLisPrc", "OtrLisSoa"); each opening makes and loads a new list, which
// reads the opener's key then.

void RegistrarListasDocumentos();
