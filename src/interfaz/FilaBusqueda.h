#pragma once
// The search row of the list windows: the column combo (CboCol), one search
// box (TxtBus) or three (TxtBu1, TxtBu2, TxtBu3) or, in some windows, a combo
// of groups (CboBus) or a period's two dates (DtpIni, DtpFin); "?" (CmdBuscar)
// and the search-while-typing option (ChkBus).
//
// A window that has the row holds its controls as members (ControlesBusqueda,
// a base of the window, so that every caller keeps naming them as the
// window's own) and one FilaBusqueda that creates them at the window's places
// and answers their keys:
// - in a box, Enter searches, Up goes to the column combo, Down to the grid,
//   F2 turns the option over and stores it;
// - on the column combo, Enter goes to the visible search control;
// - on the group combo, Backspace goes back to the column combo, Enter to
//   the grid;
// - in a date of the period, Enter searches (changing a date does not);
// - a change of the column runs the window's choice of controls, "?" the
//   window's search, and a change of a box's text searches again while the
//   option is on.
// Whether a key must have reached a box before Enter and the changes search
// is the window's rule (MarcaTecleo). Other keys go on to the window.

#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <functional>

#include "plataforma/Colores.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of a search row, as the windows name them. CboBus is nullptr
// in a row without a group combo, DtpIni and DtpFin in a row without a
// period.
struct ControlesBusqueda {
  QComboBox* CboCol = nullptr;
  QLineEdit* TxtBus = nullptr;
  QLineEdit* TxtBu1 = nullptr;
  QLineEdit* TxtBu2 = nullptr;
  QLineEdit* TxtBu3 = nullptr;
  QComboBox* CboBus = nullptr;
  QDateEdit* DtpIni = nullptr;
  QDateEdit* DtpFin = nullptr;
  QPushButton* CmdBuscar = nullptr;
  QCheckBox* ChkBus = nullptr;
  // A key has reached one of the boxes (see FilaBusqueda::MarcaTecleo): only
  // the window clears it, when it empties the row; a window may also set it
  // from keys of its other boxes.
  bool BusquedaTecleada = false;
};

class FilaBusqueda : public QObject {
  Q_OBJECT

 public:
  // Where the controls go, in pixels. An empty `grupo` leaves the row without
  // a group combo; with `periodo` the period's dates stand where the first
  // two of the three boxes do; `textoOpcion` is the option's own caption (most windows
  // put a label beside it instead); `ayudaBuscar`, the help key shown while
  // the pointer is over "?".
  struct Lugares {
    QRect columna;
    QRect una;
    std::array<QRect, 3> tres;
    QRect grupo;
    bool periodo = false;
    QRect buscar;
    QRect opcion;
    QString textoOpcion;
    QString ayudaBuscar;
  };

  // When Enter and the changes of a box's text search.
  enum class MarcaTecleo {
    // Always: Enter searches, and every change the user makes searches while
    // the option is on.
    Ninguna,
    // Only once a key has reached a box: Enter and the keys that write (or
    // Backspace) mark the row as typed, the first Enter only marks it.
    EnterMarca,
    // Only once a key other than the row's own has reached a box (Enter does
    // not mark the row).
    TodaTecla,
  };

  // Creates the controls as children of `ventana`, fills `controles` and
  // wires them.
  FilaBusqueda(QWidget* ventana, ControlesBusqueda& controles, const Lugares& lugares, MarcaTecleo marca);

  // The window's steps: the search ("?", Enter), the choice of the controls
  // for the column chosen (not run when the combo is emptied), and the search
  // while typing (the search itself when not given).
  std::function<void()> buscar;
  std::function<void()> elegirColumna;
  std::function<void()> buscarAlEscribir;
  // Where Down and the group combo's Enter take the focus.
  QWidget* grilla = nullptr;

  // The option clicked or turned over by F2: stored as the user's, once the
  // column combo has entries; "?" follows it.
  void GuardarOpcion();

  // The column combo, the group combo and the boxes (the controls that the
  // window greys, enables and paints together; the period's dates keep
  // their own looks).
  QList<QWidget*> Entradas() const;
  void Colorear(ColorVb color);
  void Habilitar(bool habilitar);
  // The combos and the boxes emptied.
  void Limpiar();
  void LimpiarCajas();

  // Which search control the column searches by; the others hidden.
  enum class Control { Una, Tres, Grupo, Periodo };
  void Mostrar(Control control);
  // The first visible search control takes the focus.
  void Enfocar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  bool TeclaCaja(int tecla);
  QList<QLineEdit*> Cajas() const;

  QWidget* ventana_;
  ControlesBusqueda& c_;
  MarcaTecleo marca_;
};
