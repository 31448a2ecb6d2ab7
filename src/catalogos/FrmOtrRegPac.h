#pragma once
// The patient register on the register frame: names, surnames, identity
// document with its issuing department, sex, birth date, address,
// affiliation code (computed from the birth date and the names while they
// change, editable), code in another register and completeness. In new mode
// the six-column look-alike grid lists the patients whose names or identity
// begin like the typed ones, any look-alike refuses the save, and F2 takes
// the first look-alike over (the window closes and the list shows that
// patient). "&Aceptar" checks the birth date (not empty, not later than
// today, today only when confirmed), the identity and the other-register
// code for uniqueness, and asks three questions with the patient's age. A
// modification keeps the patient's registration date.

#include <QDate>

#include "catalogos/FrmOtrReg.h"
#include "catalogos/RegistroPacientes.h"

class QDateEdit;

class FrmOtrRegPac : public FrmOtrReg {
  Q_OBJECT

 public:
  explicit FrmOtrRegPac(QWidget* padre = nullptr);

  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtApe = nullptr;
  QLineEdit* TxtApm = nullptr;
  QLineEdit* TxtIde = nullptr;
  QComboBox* CboExp = nullptr;
  QComboBox* CboSex = nullptr;
  QDateEdit* DtpFch = nullptr;
  QLineEdit* TxtDom = nullptr;
  QLineEdit* TxtAfi = nullptr;
  QLineEdit* TxtOtr = nullptr;

  // "Today" of the date checks and the age; the computer's date unless a
  // test fixes it.
  QDate hoy = QDate::currentDate();

 protected:
  void LimpiarSimilares() override;
  bool Validar() override;
  long long Guardar() override;

 private:
  void CalcularCodigoAfiliacion();
  void BuscarSimilares(CampoPaciente campo, int columna, int alineacion);
  // F2: the first look-alike taken over.
  void TomarSimilar();

  QString identidadCargada_;
  QString otroCargado_;
};
