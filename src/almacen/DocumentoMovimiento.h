#pragma once
// One recorded stock or kit document as the movement viewer (FrmOtrMov)
// reads it, on the connection the caller opened: a receipt, a positive or
// negative adjustment at the pharmacy, a distribution to a kit, a kit's
// internal-consumption discharge or a kit's write-off, each under its viewer
// key ("OtrMovEnt", "OtrMovPos", "OtrMovNeg", "OtrMvbDis", "OtrMvbFra",
// "OtrMvbNeg").
//
// The header comes from the document row and its first ledger row (source,
// programme, date and adjustment type), joined outward to the parties
// (supplier, receiver, kit, representative), the source, the programme and
// the movement type: a party whose row is missing shows empty, and a
// document without ledger rows still shows its number. The lines are the
// document's ledger rows, one per lot, by supply kind, name, form and
// concentration, each with its value (quantity × unit cost).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "almacen/BusquedaLineasLote.h"

namespace almacen {

// What each viewer key shows and how it prints.
struct ClaveMovimiento {
  QString clave;
  QString titulo;        // the window's caption
  QString banner;        // the banner picture (folder Imagenes, without ".jpg")
  QString claveReporte;  // the print's report key and template name
  QString tablaDocumento;
  QString columnaDocumento;  // the document's key column, in the header and the ledger
  QString numeroDocumento;   // the field shown as the document's number
  bool botiquin = false;     // ledger TblMovimientoBot (else TblMovimiento)
  QString cantidad;          // the ledger's quantity column
  bool conTipo = false;      // an adjustment: shows its movement type
  // The party the header names: caption, table, key and name columns, and
  // whether its key is read from the ledger row (a kit write-off) rather
  // than from the document row.
  QString etiquetaParte;
  QString tablaParte;
  QString claveParte;
  QString nombreParte;
  bool parteDelMovimiento = false;
  // A kit distribution or discharge: its print puts the number before the
  // key and the date in entry 7 (the distribution layouts).
  bool impresionDistribucion = false;
};

// The description of the key; nullptr for a key of no movement viewer.
const ClaveMovimiento* BuscarClaveMovimiento(const QString& clave);
// The six keys, in the order of the table above.
QStringList ClavesMovimiento();

// One header row: the field it shows ("Fin", "Prg", "Tip", "Fch", "Pro",
// "Rec", "Bqs", "Rep"), its caption and its value.
struct FilaCabeceraMovimiento {
  QString campo;
  QString etiqueta;
  QString valor;
};

struct CabeceraMovimiento {
  bool hallada = false;  // the document row exists
  QString documento;     // its number (the key itself where it has none)
  QList<FilaCabeceraMovimiento> filas;
  long long observacion = 0;
};

// The header of document `id` under the key (the key must be a viewer key).
// A failing statement throws ErrorBaseDatos.
CabeceraMovimiento LeerCabeceraMovimiento(const ClaveMovimiento& clave, long long id);

struct ConsultaMovimiento {
  QString sql;
  QVariantList valores;
};

// The nine columns of the document's lines: code, name, form,
// concentration, lot, expiry (dd/mm/yyyy), quantity, unit cost as stored and
// the line's value; narrowed by the search when one is given.
ConsultaMovimiento ConsultaLineasMovimiento(const ClaveMovimiento& clave, long long id,
                                            const BusquedaLineas* busqueda = nullptr);

// The texts of the print, entries 1 to 10 of TextosReporte: the header's
// values (by field), the key and number boxes, the total and the
// observation. An entry the key's layout does not read is left as it was.
void PrepararTextosMovimiento(const ClaveMovimiento& clave, const QList<FilaCabeceraMovimiento>& filas,
                              const QString& numero, const QString& documento, const QString& total,
                              const QString& observacion);

}  // namespace almacen
