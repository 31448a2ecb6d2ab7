#include "datos/TextoPlegado.h"

QString PlegarTexto(const QString& texto) {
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
