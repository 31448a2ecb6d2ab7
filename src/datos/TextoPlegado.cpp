#include "datos/TextoPlegado.h"

#include <algorithm>

QString PlegarTexto(const QString& texto) {
  // Most names are plain ASCII: upper case is all there is to do. (SQL runs
  // this on every row that a search or an order reads.)
  if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x80; })) return texto.toUpper();
  // Composed first, so that an Ñ stored as N plus a combining tilde is one
  // letter like the typed one.
  const QString mayusculas = texto.normalized(QString::NormalizationForm_C).toUpper();
  QString plegado;
  plegado.reserve(mayusculas.size());
  for (const QChar c : mayusculas) {
    if (c == QChar(0x00D1) || c.isSurrogate()) {  // Ñ, or half of a character beyond the basic plane
      plegado.append(c);
      continue;
    }
    for (const QChar parte : QString(c).normalized(QString::NormalizationForm_D)) {
      if (parte.category() != QChar::Mark_NonSpacing) plegado.append(parte);
    }
  }
  return plegado;
}
