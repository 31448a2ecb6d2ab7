#pragma once
// "Uso Racional > Gráficas": per financing source and health programme, the
// services (or diagnoses) the facility keeps selected against those used in
// its output documents (GraficasUsoRacional.h), on the chart frame
// (seleccion/VentanaGraficas.h), printed as a data sheet or as the shares
// used and not used in a chart.

#include "seleccion/VentanaGraficas.h"

class FrmUsoGra : public VentanaGraficas {
  Q_OBJECT

 public:
  explicit FrmUsoGra(QWidget* padre = nullptr);

  // The window of the key "UsoGra": a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();
};
