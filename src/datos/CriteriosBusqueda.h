#pragma once
// The search row of a list window as its queries read it, and the comparison
// of one field with what the user typed there: the reference lists and the
// facility's selection lists narrow their statements alike.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// What the user entered in a list's search row.
struct TextosBusqueda {
  QString columna;                // the chosen search column
  QString texto;                  // the single box
  std::array<QString, 3> textos;  // the three boxes
  // The user's option to search while typing: a cost is then matched by its
  // beginning, otherwise whole.
  bool mientrasEscribe = false;
};

enum class ModoCriterio {
  Prefijo,    // the field begins with the text
  Exacto,     // the field is the text
  Cualquier,  // the text anywhere in the field
  Costo,      // Prefijo while the user searches as he types, Exacto otherwise
};

// One field narrowed by a search column; `caja` -1 reads the single box,
// 0 to 2 the three boxes.
struct Criterio {
  QString campo;
  ModoCriterio modo;
  int caja;
};

// One comparison of the field with its typed text, bound (nothing when the
// text is empty and the comparison is by beginning or anywhere: an empty box
// matches every row, even one whose field is empty).
void AgregarCriterio(const Criterio& c, const TextosBusqueda& b, QStringList& condiciones, QVariantList& valores);
