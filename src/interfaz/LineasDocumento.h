#pragma once
// The lines of a document entry window (stock documents, kit lots): the
// line entry (the supply taken by its button, the line's controls, "Agregar")
// and the grid of the document's lines, with what every such window does
// alike around them:
// - a line added goes into a new row at the end, or back into the row under
//   correction; the total is written again, the entry emptied, greyed and
//   switched off, and the focus goes back where the line started (the supply
//   button for a new line, the grid for a corrected one);
// - Enter or a double click on the grid takes the current row back into the
//   entry for correction (the row yellow), Delete asks and removes it, F2
//   goes to the supply button; entering the grid abandons a correction;
// - in the entry, Escape abandons the line, F2 on the supply button goes to
//   the grid, Delete removes the row under correction; the window's own keys
//   (Enter's next control) come after these;
// - a database failure while a line is added or taken back is shown, and the
//   document stays as it was;
// - while the window is locked the grid takes none of these keys or clicks
//   (VentanaTrabajo::ProtegerGrillaBloqueada).
// What a line holds, how it is checked and written into its row, and how a
// row is loaded back are the window's steps.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "plataforma/Colores.h"

class Grilla;
class QLineEdit;
class QPushButton;
class QWidget;
class VentanaTrabajo;

class LineasDocumento : public QObject {
  Q_OBJECT

 public:
  struct Controles {
    Grilla* grilla = nullptr;
    // The button that takes a supply for a new line, and "Agregar".
    QPushButton* suministro = nullptr;
    QPushButton* agregar = nullptr;
    // The document's total.
    QLineEdit* total = nullptr;
    // The entry's controls that answer the line keys (the two buttons
    // included).
    QList<QWidget*> entradas;
  };
  struct Columnas {
    int codigo = 1;
    int nombre = 2;
    // The column summed into the total (it may follow the kind of document).
    std::function<int()> total;
  };
  struct Pasos {
    // The entry's controls emptied, painted, switched on or off.
    std::function<void()> vaciar;
    std::function<void(ColorVb)> colorear;
    std::function<void(bool)> habilitar;
    // The line checked and written into its row (FilaDeLinea, then
    // Terminar); the current row loaded back into the entry (then
    // AbrirCorreccion). Both may throw ErrorBaseDatos.
    std::function<void()> agregar;
    std::function<void()> corregir;
    // The window's own keys in the entry, after the shared ones.
    std::function<bool(QWidget* control, int tecla)> teclaEntrada;
  };

  LineasDocumento(VentanaTrabajo* ventana, const Controles& controles, Columnas columnas, Pasos pasos);

  // A row is under correction (the grid's selection yellow).
  bool EnCorreccion() const;
  // Where the focus goes once the line ends: "Grilla" or "Boton".
  const QString& Retorno() const { return retorno_; }

  // "Agregar": the window's check and write, a database failure shown.
  void Agregar();
  // The row the line goes into: the row under correction, else a new row at
  // the end.
  int FilaDeLinea();
  // The line written into `fila`: total, entry emptied and off, the row
  // shown and selected, the focus back where the line started.
  void Terminar(int fila);

  // The current row taken back for correction (nothing with no rows or a
  // locked window).
  void Corregir();
  // The row loaded back: the entry on, the supply button off, "Agregar" on,
  // the focus on `foco`.
  void AbrirCorreccion(QWidget* foco);
  // The row's lot is no longer active: the correction is abandoned and the
  // user told to remove the row.
  void RechazarLoteInactivo(const QString& lote);

  // The current row removed once the user agrees.
  void Eliminar();
  // The line abandoned: the entry emptied and off, the grid back to its
  // normal selection, the focus where the line started.
  void Cancelar();

 private:
  void AlEntrarGrilla();
  bool TeclaEntrada(QWidget* control, int tecla);
  void VolverFoco();

  VentanaTrabajo* ventana_;
  Controles c_;
  Columnas columnas_;
  Pasos pasos_;
  QString retorno_ = QStringLiteral("Boton");
};
