#pragma once
// The viewers a document list opens above itself: the read-only R/R
// ("OtrRre", which reads the document's SalId from IdRegistro when it
// loads) and the read-only stock document FrmOtrMov (keys "OtrMovEnt",
// "OtrMovPos", "OtrMovNeg", told which document through CargarVentana
// before it shows). Both are opened by key through the window registry, so a
// viewer not yet built says that the option is not available; the list
// waits, modal beneath it, until the viewer has closed.

#include <QString>
#include <functional>

class QWidget;

// What FrmOtrMov offers its callers: the window key ("OtrMovEnt",
// "OtrMovPos", "OtrMovNeg") and the document's number (EntId, PosId, NegId).
class VisorMovimiento {
 public:
  virtual ~VisorMovimiento() = default;
  virtual void CargarVentana(const QString& clave, long long numero) = 0;
};

namespace listas {

// Opens the window of `clave` modal (`preparar` runs on it before it shows)
// and returns once it has closed, whether it is a dialog or a working
// window. A key with no window warns that the option is not available yet.
void MostrarVisorModal(const QString& clave, const std::function<void(QWidget*)>& preparar = {});

// The stock document `numero` in FrmOtrMov under `clave`; a window under
// that key that is no stock-document viewer is reported and closed.
void MostrarMovimiento(const QString& clave, long long numero);

}  // namespace listas
