#pragma once
// The register of the facility's medical supplies outside the national list
// (codes OI1, OI2, …): name, presentation and unit of handling.

#include "catalogos/FrmAdmRegNoe.h"

class FrmAdmRegIns : public FrmAdmRegNoe {
  Q_OBJECT

 public:
  explicit FrmAdmRegIns(QWidget* padre = nullptr);

  // The second and third fields and the grid under their own names.
  QLineEdit* const TxtPre;
  QLineEdit* const TxtUni;
  Grilla* const VfxIns;
};
