#pragma once
// The register of the facility's laboratory reagents outside the national
// list (codes OR1, OR2, …): name, presentation and unit of handling.

#include "catalogos/FrmAdmRegNoe.h"

class FrmAdmRegRea : public FrmAdmRegNoe {
  Q_OBJECT

 public:
  explicit FrmAdmRegRea(QWidget* padre = nullptr);

  // The second and third fields and the grid under their own names.
  QLineEdit* const TxtPre;
  QLineEdit* const TxtUni;
  Grilla* const VfxRea;
};
