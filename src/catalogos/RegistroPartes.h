#pragma once
// The data side of the registers of receivers (TblReceptores, prefix Rec)
// and suppliers (TblProveedores, prefix Pro), two tables of one layout; the
// suppliers also carry their kind ProTip (0 the placeholder, 1 the
// facility's own, 2 the national list's). A party is read, looked for by its
// name, checked for a name already taken (case and accents aside, Ñ a letter
// of its own) and appended or rewritten.
//
// Supplier keys: the national suppliers keep the codes of the update files,
// which stay at or below kClaveMaximaNacional; the facility's own suppliers
// take keys above it, so a new local supplier never meets a national key.
//
// Unless a routine says otherwise it runs on the shared connection that the
// caller holds open; a failing statement throws ErrorBaseDatos.

#include <QString>
#include <optional>

class Grilla;

struct TablaParte {
  QString tabla;
  QString prefijo;
  bool proveedores = false;
};

const TablaParte& TablaReceptores();
const TablaParte& TablaProveedores();

struct DatosParte {
  QString nombre;
  QString direccion;
  QString telefono;
  QString fax;
  QString correo;
  int estado = 0;  // 0 incomplete, 1 complete
  int tipo = 1;    // suppliers' ProTip as read; receivers 1
};

// The party of key `id`; nothing when there is none.
std::optional<DatosParte> LeerParte(const TablaParte& t, long long id);

// Up to kLimiteSimilares names beginning like `nombre`, one column; inactive
// rows, the placeholder and the national suppliers count.
void BuscarPartesSimilares(Grilla& grilla, const TablaParte& t, const QString& nombre);

// Some row of the table (any: inactive, the placeholder, national) has the
// name, compared folded. Opens and closes the connection when `abrir`.
bool ExisteNombreParte(const TablaParte& t, const QString& nombre, bool abrir);

// The key of the next receiver (highest + 1) or of the next facility
// supplier (the highest key of a facility supplier or in the facility's
// range, at least kClaveMaximaNacional, + 1).
long long SiguienteClaveParte(const TablaParte& t);

// Appends the party (id 0; suppliers of kind 1) or rewrites the five texts,
// the status and the active flag of the party `id` (a national supplier is
// never rewritten), active in both cases, and stamps the facility's last
// use; one transaction. Returns the key.
long long GuardarParte(const TablaParte& t, const DatosParte& d, long long id);
