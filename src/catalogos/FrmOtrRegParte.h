#pragma once
// The registers of receivers (FrmOtrRegRec) and suppliers (FrmOtrRegPro):
// one window on the register frame, told apart by its table and nouns.
// Name, address, telephone, fax, e-mail and completeness, every one
// required; the address neither begins nor ends with a sign; the name must
// not be held by any row of the table (case and accents aside). In new
// mode the look-alike grid lists the names that begin like the typed one;
// it only informs. A new supplier is one of the facility's own (ProTip 1)
// under a key of the facility's range; a national supplier is never
// modified here.

#include "catalogos/FrmOtrReg.h"
#include "catalogos/RegistroPartes.h"

struct DescripcionParte {
  QString ventana;     // "FrmOtrRegRec"
  QString sustantivo;  // caption: "Receptor"
  QString nombre;      // messages: "receptor"
  QString banner;      // "Rec"
  int largoCorreo = 45;
  const TablaParte* tabla = nullptr;
};

class FrmOtrRegParte : public FrmOtrReg {
  Q_OBJECT

 public:
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtDir = nullptr;
  QLineEdit* TxtTel = nullptr;
  QLineEdit* TxtFax = nullptr;
  QLineEdit* TxtCor = nullptr;

 protected:
  FrmOtrRegParte(DescripcionParte d, QWidget* padre);

  bool Validar() override;
  long long Guardar() override;

 private:
  DescripcionParte d_;
  QString nombreCargado_;
};

class FrmOtrRegRec : public FrmOtrRegParte {
  Q_OBJECT
 public:
  explicit FrmOtrRegRec(QWidget* padre = nullptr);
};

class FrmOtrRegPro : public FrmOtrRegParte {
  Q_OBJECT
 public:
  explicit FrmOtrRegPro(QWidget* padre = nullptr);
};
