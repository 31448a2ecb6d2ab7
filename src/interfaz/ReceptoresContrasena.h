#pragma once
// The call-backs of the protected actions. The password re-entry dialog
// (FrmOtrLog, opened with PedirContrasena) calls back, on a right password,
// the method of the guarding window chosen by OpcionActual; each guarding
// window implements the interface of its action.

class ReceptorInactivarUsuarios {  // "AdmRegUsu"
 public:
  virtual ~ReceptorInactivarUsuarios() = default;
  virtual void InactivarUsuarios() = 0;
};
class ReceptorAbrirBackUp {  // "AdmHerBac"
 public:
  virtual ~ReceptorAbrirBackUp() = default;
  virtual void AbrirBackUp() = 0;
};
class ReceptorGestion {  // "AdmHerGesAbr", "AdmHerGesCer"
 public:
  virtual ~ReceptorGestion() = default;
  virtual void AbrirGestion() = 0;
  virtual void EliminarBaseDatos() = 0;
};
class ReceptorCargarMovimiento {  // "AdmEliMov"
 public:
  virtual ~ReceptorCargarMovimiento() = default;
  virtual void CargarMovimiento() = 0;
};
class ReceptorCargarConfiguraciones {  // "AdmHerCon"
 public:
  virtual ~ReceptorCargarConfiguraciones() = default;
  virtual void CargarConfiguraciones() = 0;
};
class ReceptorCargarSupervision {  // "DudSup"
 public:
  virtual ~ReceptorCargarSupervision() = default;
  virtual void CargarSupervision() = 0;
};
