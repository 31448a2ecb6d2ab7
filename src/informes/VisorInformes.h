#pragma once
// What the report windows hand to the viewer of saved national reports
// after a save (F5), and the lists of saved reports when the user chooses
// one: the viewer implements this, and the report window opens it by its
// key ("DudRepImm", "DudRepRps", "DudRepCpt") through the window registry
// and calls the method of its report; a list calls the viewer open under
// the key it serves. Until the viewer is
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
  // A saved monthly movement report seen from one financing source: key
  // (IMMId, or IMPId for a programme), month, the source's text, the source
  // (1 S, 2 P, 3 V, 0 all) and the programme (0 for none).
  virtual void CargarImf(long long id, int mes, const QString& nombreMes, const QString& fuente, int idFuente,
                         long long idPrograma) = 0;
  // The same of a saved quarterly order (CPTId, or CPPId for a programme),
  // with its two stock levels.
  virtual void CargarCpf(long long id, int trimestre, const QString& nombreTrimestre, const QString& fuente,
                         const QString& maximo, const QString& minimo, int idFuente, long long idPrograma) = 0;
};

// Opens the viewer under `clave` with CargandoRegistro set, and hands it the
// saved report through `cargar`. Nothing more happens while no viewer is
// registered under the key (the registry has said so).
void AbrirInformeGuardado(const QString& clave, const std::function<void(VisorInformesGuardados&)>& cargar);
