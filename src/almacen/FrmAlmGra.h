#pragma once
// "Almacenamiento > Gráficas": four charts of the facility's selection and
// stock movements on the chart frame (seleccion/VentanaGraficas.h): the use
// of the selected supplies, the use trend by supply kind over the working
// year's saved monthly reports, and the working year's incoming lot
// movements by generic and by national mark (GraficasAlmacen.h).

#include "seleccion/VentanaGraficas.h"

class FrmAlmGra : public VentanaGraficas {
  Q_OBJECT

 public:
  explicit FrmAlmGra(QWidget* padre = nullptr);

  // The window of the key "AlmGra": a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();
};
