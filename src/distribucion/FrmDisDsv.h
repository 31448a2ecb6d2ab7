#pragma once
// The variable-balance distribution to a community kit ("Distribución >
// Distribución Interna (Saldo Variable)", key "DisDsv"): the pharmacy lends
// stock, lot by lot, to one kit; only the kits' ledger records it.

#include "distribucion/VentanaLotesBotiquin.h"

class FrmDisDsv : public VentanaLotesBotiquin {
  Q_OBJECT
 public:
  explicit FrmDisDsv(QWidget* padre = nullptr);
  static QWidget* Abrir();
};
