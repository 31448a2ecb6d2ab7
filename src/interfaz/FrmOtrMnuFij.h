#pragma once
// The fixed drop-down menus that windows pop at one of their buttons, so
// that one button offers a few choices ("&Registrar" → "Nuevo" or
// "Modificar", "&Imprimir" → "Datos" or "Gráfica", …). Choosing an item only
// records it: OpcionMenu takes the item's text code and CodigoMenu its
// number; the window that popped the menu reads them and acts.
//
// The window is never shown. Touching one of its menus loads it, which sets
// OpcionMenu to "0" and CodigoMenu to 0; the caller may then change the
// captions and visibility of the items (the generic MnuOpc), pops the menu
// with MostrarEnBoton, calls CerrarMenu (which unloads the window, so the
// next use starts from the designed menus) and reads the two values: "0"
// and 0 mean that nothing was chosen.

#include <QString>
#include <QWidget>

class QAction;
class QMenu;

class FrmOtrMnuFij : public QWidget {
  Q_OBJECT

 public:
  // The window's one instance.
  static FrmOtrMnuFij& Ventana();

  // The thirteen menus; touching one loads the window when it is not loaded.
  QMenu* MnuSum();
  QMenu* MnuDia();
  QMenu* MnuEnt();
  QMenu* MnuPac();
  QMenu* MnuImp();
  QMenu* MnuReg();
  QMenu* MnuPro();
  QMenu* MnuRec();
  QMenu* MnuRep();
  QMenu* MnuNoe();
  QMenu* MnuSol();
  QMenu* MnuCos();
  QMenu* MnuOpc();
  // Any menu by its name ("MnuImp"), or nullptr; loads the window likewise.
  QMenu* Menu(const QString& nombre);
  // Any item by its name ("MnuOpcNr1"), or nullptr; loads the window likewise.
  QAction* Elemento(const QString& nombre);

  bool Cargada() const { return formulario_ != nullptr; }
  void CerrarMenu();

  // Pops the menu so that it opens just above the button, its left edge at
  // the button's left edge (the position of CalcularPosicionMenu for the
  // items shown). Returns the item chosen, nullptr when dismissed.
  static QAction* MostrarEnBoton(QMenu* menu, const QWidget* boton);
  // Where MostrarEnBoton opens the menu, in global coordinates.
  static QPoint PosicionSobreBoton(const QMenu* menu, const QWidget* boton);

 private:
  FrmOtrMnuFij();
  void Cargar();
  // Builds the designed menu `nombre` under the loaded window; nullptr for
  // a name that is not one of the thirteen.
  QMenu* Construir(const QString& nombre);
  void Form_Load();

  QWidget* formulario_ = nullptr;
};
