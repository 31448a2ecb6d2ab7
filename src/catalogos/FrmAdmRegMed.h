#pragma once
// The register of the facility's medicines outside the national list
// (codes OM1, OM2, …): generic name, pharmaceutical form and concentration.

#include "catalogos/FrmAdmRegNoe.h"

class FrmAdmRegMed : public FrmAdmRegNoe {
  Q_OBJECT

 public:
  explicit FrmAdmRegMed(QWidget* padre = nullptr);

  // The second and third fields and the grid under their own names.
  QLineEdit* const TxtFof;
  QLineEdit* const TxtCon;
  Grilla* const VfxMed;
};
