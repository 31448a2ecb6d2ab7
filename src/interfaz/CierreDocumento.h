#pragma once
// "&Cancelar" and the frame's close button of a document entry window with
// lines (stock documents, kit lots, the fixed distribution, the
// complementary services, the R/R):
// - "&Cancelar" on a locked window closes it; on a document being written it
//   asks "¿Desea cancelar los datos registrados?" when the document has lines
//   and, once the user agrees, locks the window again (the window's own
//   locked look) with "&Cancelar" marked yellow and focused;
// - the frame's close button asks the same question; when the user keeps the
//   document the window stays open, otherwise the main menu goes back to the
//   profile of the workflow stage and the window closes.
// What "a document with lines" means is the window's to say.

#include <QObject>
#include <functional>

class QPushButton;
class VentanaTrabajo;

class CierreDocumento : public QObject {
  Q_OBJECT

 public:
  CierreDocumento(VentanaTrabajo* ventana, QPushButton* cmdCancelar, std::function<bool()> conLineas,
                  std::function<void()> aspectoBloqueado);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  VentanaTrabajo* ventana_;
  QPushButton* cmdCancelar_;
  std::function<bool()> conLineas_;
  std::function<void()> aspectoBloqueado_;
};
