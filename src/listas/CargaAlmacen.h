#pragma once
// How the list of receipts and adjustments (FrmOtrLisAlm) hands the chosen
// document to the stock-document viewer that opened it: the viewer's three
// load methods, declared once here so that the viewer implements them and
// the list calls them through the window registry under the viewer's key.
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
