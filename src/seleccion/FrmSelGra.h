#pragma once
// "Selección > Gráficas": the counts of the facility's selection of
// supplies, in all and by kind (medicines, medical supplies, reagents), and
// of them those of the national lists and those outside them, shown in a
// small grid and printed as a data sheet or as a chart (one chart,
// "Selección de Suministros", on the chart frame of VentanaGraficas.h).

#include "seleccion/VentanaGraficas.h"

class FrmSelGra : public VentanaGraficas {
  Q_OBJECT

 public:
  explicit FrmSelGra(QWidget* padre = nullptr);

  // The window of the key "SelGra": a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();
};
