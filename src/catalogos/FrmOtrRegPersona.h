#pragma once
// The registers of prescribers (FrmOtrRegPsr), representatives
// (FrmOtrRegRep) and dispensers (FrmOtrRegDsr): one window on the register
// frame, told apart by its table and its nouns. Names, surnames, identity
// document with its issuing department, mobile phone, e-mail, profession,
// post and completeness, every one required; in new mode the look-alike
// grid lists the persons whose names or identity begin like the typed ones,
// and any look-alike refuses the save; the identity with its department
// must be unique unless it is "0".

#include "catalogos/FrmOtrReg.h"
#include "catalogos/RegistroPersonas.h"

// What tells the three registers apart.
struct DescripcionPersona {
  QString ventana;     // "FrmOtrRegPsr"
  QString sustantivo;  // caption: "Prescriptor"
  QString nombre;      // messages: "prescriptor"
  QString banner;      // "Psr"
  TablaPersona tabla;
};

class FrmOtrRegPersona : public FrmOtrReg {
  Q_OBJECT

 public:
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtApe = nullptr;
  QLineEdit* TxtApm = nullptr;
  QLineEdit* TxtIde = nullptr;
  QComboBox* CboExp = nullptr;
  QLineEdit* TxtCel = nullptr;
  QLineEdit* TxtCor = nullptr;
  QComboBox* CboPro = nullptr;
  QComboBox* CboCar = nullptr;

 protected:
  FrmOtrRegPersona(DescripcionPersona d, QWidget* padre);

  bool Validar() override;
  long long Guardar() override;

 private:
  void BuscarSimilares(CampoPersona campo);

  DescripcionPersona d_;
  QString identidadCargada_;
};

class FrmOtrRegPsr : public FrmOtrRegPersona {
  Q_OBJECT
 public:
  explicit FrmOtrRegPsr(QWidget* padre = nullptr);
};

class FrmOtrRegRep : public FrmOtrRegPersona {
  Q_OBJECT
 public:
  explicit FrmOtrRegRep(QWidget* padre = nullptr);
};

class FrmOtrRegDsr : public FrmOtrRegPersona {
  Q_OBJECT
 public:
  explicit FrmOtrRegDsr(QWidget* padre = nullptr);
};
