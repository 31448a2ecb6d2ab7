#pragma once
// The folded form in which the duplicate checks and look-alike searches
// compare names: upper case, accents left out, Ñ kept as a letter of its own.
// So "paracetamol" and "PARACETAMOL" are the same text, and so are "ÁCIDO"
// and "ACIDO", while "CAÑA" and "CANA" stay two texts. The folding runs in
// the program rather than in SQL, whose case rules know only the letters A to
// Z.

#include <QString>

// The text folded: upper case (ñ as Ñ, á as Á), the marks of accented letters
// (acute, grave, diaeresis…) dropped, Ñ left whole whether it was typed as one
// character or as N with a combining tilde. Blanks are kept.
QString PlegarTexto(const QString& texto);
