#pragma once
// The viewer of saved national reports as the other windows see it: the
// report windows hand it a report just saved (F5), the lists of saved
// reports the report the user chose. The viewer implements this; one
// instance serves every key ("DudRepImm", "DudRepRps", "DudRepCpt",
// "DudRepImf", "DudRepCpf").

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
  // The monthly movement report seen from one source, under the per-source
  // key OpcionActual holds: `id` is the IMMId, or the IMPId of a programme's
  // report; `fuente` (FinId, 0 all) and `programa` (PrgId) as listed.
  virtual void CargarImf(long long id, int mes, const QString& nombreMes, const QString& nombreFuente, int fuente,
                         int programa) = 0;
  // The quarterly order seen from one source likewise: `id` the CPTId, or the
  // CPPId of a programme's order.
  virtual void CargarCpf(long long id, int trimestre, const QString& nombreTrimestre, const QString& nombreFuente,
                         const QString& maximo, const QString& minimo, int fuente, int programa) = 0;
};

// The viewer open now, whatever key it serves; nullptr when it is closed.
VisorInformesGuardados* VisorInformesAbierto();

// Hands a report just saved to the viewer with CargandoRegistro set: the
// viewer already open (under any key) is brought forward, else it is opened
// by `clave` through the window registry; then `cargar` calls its loader.
// Nothing more happens when no viewer is registered (the registry has said
// so).
void AbrirInformeGuardado(const QString& clave, const std::function<void(VisorInformesGuardados&)>& cargar);
