#pragma once
// What the callers of the balance synchronisation window (key "OtrSin") ask
// of it. The window, registered in RegistroVentanas, is a dialog that runs
// the synchronisation once and closes itself.

class VentanaSincronizacion {
 public:
  virtual ~VentanaSincronizacion() = default;
  // Before the window is shown: whether the run covers every supply (true)
  // or only those marked as changed (false).
  virtual void SincronizarTodo(bool todos) = 0;
  // After the window has closed: whether the central server took the balances.
  virtual bool SincronizacionCorrecta() const = 0;
};
