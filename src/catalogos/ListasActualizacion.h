#pragma once
// The national lists that an update replaces: which preview grid fills which
// local table, column by column, and the part of the table a kind replaces
// (all of it, or the services of one financing source and programme).

#include <QList>
#include <QString>

class Grilla;

enum class TipoColumnaLista { Texto, Entero };

struct ColumnaLista {
  QString nombre;         // local column, in grid column order
  TipoColumnaLista tipo;  // whole numbers are checked before they are written
  bool recortar;          // blanks around the text are dropped
};

struct ListaNacional {
  QString tabla;        // local table
  QString descripcion;  // how messages name it ("la lista de medicamentos")
  int grilla;           // preview grid, 0 for VfxRe1 … 8 for VfxRe9
  QList<ColumnaLista> columnas;
  // Replaced only in part: the rows of this financing source and programme.
  bool porFuente = false;
  // The code (first column) of the placeholder row that the system keeps
  // when the file does not bring a row of its own under that code.
  QString filaPropia;
};

// The part of a services list that a kind replaces.
struct ParteLista {
  int fuente = 0;
  int programa = 0;
};

// The lists a window key replaces, in the order they are written; empty
// for the parameters (merged, not replaced) and for an unknown key.
QList<ListaNacional> ListasDeClave(const QString& clave);

// Rows of the local table (or of its part) that the update would replace;
// the kept placeholder row is not counted.
int ContarFilasLocales(const ListaNacional& lista, const ParteLista& parte);

// Deletes the rows the file replaces. The placeholder row stays when the
// grid brings no row under its code.
void BorrarLista(const ListaNacional& lista, const ParteLista& parte, const Grilla* grilla);

// Appends one row per data row of the grid. A row of a services list whose
// source or programme is not the part being replaced throws.
void InsertarLista(const ListaNacional& lista, const ParteLista& parte, const Grilla& grilla);
