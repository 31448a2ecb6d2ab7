#pragma once
// The folded form in which names are compared: upper case, accents left out,
// Ñ kept as a letter of its own. So "paracetamol" and "PARACETAMOL" are the
// same text, and so are "ÁCIDO" and "ACIDO", while "CAÑA" and "CANA" stay two
// texts. The duplicate checks compare names folded here; the searches fold
// in SQL through the function PLEGAR (Busqueda.h), which is this same routine
// registered on every connection, since SQLite's own case rules know only the
// letters A to Z.

#include <QString>

// The text folded: upper case (ñ as Ñ, á as Á), the marks of accented letters
// (acute, grave, diaeresis…) dropped, Ñ left whole whether it was typed as one
// character or as N with a combining tilde. Blanks are kept.
QString PlegarTexto(const QString& texto);
