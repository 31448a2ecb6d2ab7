#pragma once
// The discharge of what a community kit consumed internally ("Distribución >
// Descargos > Consumo Interno", key "DisDesFra"): an output document whose
// lines leave the stock ledger and the kits' ledger; in "Consumo Directo"
// the lines are first distributed to the kit automatically.

#include "distribucion/VentanaLotesBotiquin.h"

class FrmDisDesFra : public VentanaLotesBotiquin {
  Q_OBJECT
 public:
  explicit FrmDisDesFra(QWidget* padre = nullptr);
  static QWidget* Abrir();
};
