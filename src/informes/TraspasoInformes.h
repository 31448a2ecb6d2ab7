#pragma once
// Values the report windows hand to the windows they open by key: the list
// of documents behind a report cell (its list kind and month) and the viewer
// of a saved report (whether it is loading a saved record, and the order's
// own loader). They belong with the other shared values once the list and
// the viewer windows land.

#include <QString>

// The list the documents window shows ("ListaRecetariosPorSuministroMes").
inline QString ListaReferencia;
// The month (1 to 12) that list is restricted to.
inline int MesParametro = 0;
// True while a viewer is being filled with a saved report.
inline bool CargandoRegistro = false;

// What the report viewer offers to show a saved quarterly order.
class ReceptorCargarCpt {
 public:
  virtual ~ReceptorCargarCpt() = default;
  virtual void CargarCpt(long long idCpt, int trimestre, const QString& nombre, const QString& nivelMaximo,
                         const QString& nivelMinimo) = 0;
};
