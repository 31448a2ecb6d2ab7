#pragma once
// How the list of receipts and adjustments (FrmOtrLisAlm) hands the chosen
// document to the stock-document viewer that opened it: the viewer's three
// load methods, declared once here so that the viewer implements them and
// the list calls them through the window registry under the viewer's key;
// and the F5 road of the receipt and adjustment windows right after a save.
//
// The texts are the list's cells as the grid shows them (the date as
// dd/mm/yyyy, the representative's joined name); the first number is the
// document's key, the last its observation's key (0 for none). The viewer
// reads the document's lines and observation text itself.

#include <QString>

class CargaAlmacen {
 public:
  virtual ~CargaAlmacen() = default;
  // A receipt (key "AlmRepEnt").
  virtual void CargarEntrada(long long id, const QString& documento, const QString& financiamiento,
                             const QString& programa, const QString& proveedor, const QString& representante,
                             const QString& fecha, long long idObservacion) = 0;
  // A positive adjustment (key "AlmRepPos").
  virtual void CargarPositivo(long long id, const QString& documento, const QString& financiamiento,
                              const QString& programa, const QString& tipoAjuste, const QString& proveedor,
                              const QString& representante, const QString& fecha, long long idObservacion) = 0;
  // A negative adjustment of the pharmacy ("AlmRepNeg") or of the community
  // kits ("DisRepNeg").
  virtual void CargarNegativo(long long id, const QString& documento, const QString& financiamiento,
                              const QString& programa, const QString& tipoAjuste, const QString& receptor,
                              const QString& representante, const QString& fecha, long long idObservacion) = 0;
};

// The document a receipt or adjustment window has just saved, as its boxes
// show it: kind "Entrada", "Positivo" or "Negativo" (a kit write-off too);
// `parte` the supplier or receiver; `tipoAjuste` unused for a receipt.
struct DocumentoGuardadoAlmacen {
  QString clase;
  long long id = 0;
  QString documento;
  QString financiamiento;
  QString programa;
  QString tipoAjuste;
  QString parte;
  QString representante;
  QString fecha;
  long long idObservacion = 0;
};

// F5 of the entry window in its saved look: marks the hand-over
// (CargandoRegistro), opens the viewer of the kind while OpcionActual still
// holds the entry window's key, and loads the document into it. Until the
// viewer is registered the registry says that it is not available, and the
// hand-over is withdrawn.
void MostrarDocumentoAlmacen(const DocumentoGuardadoAlmacen& d);
