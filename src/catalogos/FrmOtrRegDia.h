#pragma once
// The diagnosis register on the register frame: code, cost and name of one
// of the facility's diagnoses of the financing source and programme that the
// document window left in IdFinanciamiento and IdPrograma. In new mode the
// look-alike grid lists the diagnoses of that source and programme whose
// code (or code's first letter and name) begin like the typed ones; it only
// informs. "&Aceptar" checks the name, code and cost, then the code and the
// name for uniqueness among the active diagnoses of the source and
// programme. A diagnosis taken over from the national list changes only its
// cost: its code and name boxes stay disabled.

#include "catalogos/FrmOtrReg.h"

class FrmOtrRegDia : public FrmOtrReg {
  Q_OBJECT

 public:
  explicit FrmOtrRegDia(QWidget* padre = nullptr);

  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtNom = nullptr;

 protected:
  bool Validar() override;
  long long Guardar() override;

 private:
  void BuscarSimilares(bool porNombre);

  long long fuente_ = 0;
  long long programa_ = 0;
  QString codigoCargado_;
  QString nombreCargado_;
  int origen_ = 1;
};
