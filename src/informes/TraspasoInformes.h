#pragma once
// What the report windows hand to the windows they open by key: the shared
// values (ListaReferencia, MesParametro, CargandoRegistro) live with the
// others in datos/Globales.h; the viewer of saved reports offers the
// quarterly order's own loader.

#include <QString>

#include "datos/Globales.h"

// What the report viewer offers to show a saved quarterly order.
class ReceptorCargarCpt {
 public:
  virtual ~ReceptorCargarCpt() = default;
  virtual void CargarCpt(long long idCpt, int trimestre, const QString& nombre, const QString& nivelMaximo,
                         const QString& nivelMinimo) = 0;
};
