#pragma once
// What the report windows hand to the viewer of saved national reports
// after a save (F5): the viewer implements this, and the report window
// opens it by its key ("DudRepImm", "DudRepRps", "DudRepCpt") through the
// window registry and calls the method of its report. Until the viewer is
// registered the registry says that the option is not available yet.

#include <QString>
#include <functional>

class VisorInformesGuardados {
 public:
  virtual ~VisorInformesGuardados() = default;
  // The saved monthly movement report of key `id` (IMMId), its month.
  virtual void CargarImm(long long id, int mes, const QString& nombreMes) = 0;
  // The saved monthly services report of key `id` (FOPOId), its month.
  virtual void CargarRps(long long id, int mes, const QString& nombreMes) = 0;
  // The saved quarterly order of key `id` (CPTId), its quarter and the
  // facility's two stock levels.
  virtual void CargarCpt(long long id, int trimestre, const QString& nombreTrimestre, const QString& maximo,
                         const QString& minimo) = 0;
};

// Opens the viewer under `clave` with CargandoRegistro set, and hands it the
// saved report through `cargar`. Nothing more happens while no viewer is
// registered under the key (the registry has said so).
void AbrirInformeGuardado(const QString& clave, const std::function<void(VisorInformesGuardados&)>& cargar);
