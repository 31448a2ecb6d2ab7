#pragma once
// The frame of the report windows: a period combo, "&Generar", the report
// grid with its column check boxes, and "&Aceptar" / "&Nuevo" / "&Cancelar".
//
// A report window holds the buttons as members (BotonesInforme, a base of the
// window) and one MarcoInforme that creates them at the window's places and
// wires what every report does alike:
// - the buttons with their help, painted as the button face, each running the
//   window's step;
// - the keyboard: the tab order from "&Nuevo" through the period, "&Generar",
//   the grid, "&Aceptar" to "&Cancelar"; Enter moving on from the period to
//   "&Generar" and from the grid to "&Aceptar"; the grid's first row selected
//   when it takes the focus; F5 on "&Nuevo" or "&Cancelar" opening the report
//   last saved;
// - the grid's popup (the counts of rows and columns, then the report's own
//   legend) and the double click on a cell (its help that follows the pointer
//   is InstalarAyudaGrilla, EventosControl.h);
// - the locked and the open looks of the period, the check boxes, the grid and
//   the buttons.
// What the report generates, checks and saves stays the window's own.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <map>

class Grilla;
class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;
class VentanaTrabajo;

// The buttons of a report window, as the windows name them; CmdGenerar is
// nullptr in a report without "&Generar".
struct BotonesInforme {
  QPushButton* CmdGenerar = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;
};

class MarcoInforme : public QObject {
  Q_OBJECT

 public:
  // Where the buttons go and the help they show (keys of MostrarAyudaBoton,
  // or the text itself); an empty `generar` leaves the report without
  // "&Generar".
  struct Lugares {
    QRect generar;
    QString ayudaGenerar;
    QRect aceptar;
    QRect nuevo;
    QString ayudaNuevo = QStringLiteral("NU1");
    QRect cancelar;
  };

  // What each button runs.
  struct Pasos {
    std::function<void()> generar;
    std::function<void()> aceptar;
    std::function<void()> nuevo;
    std::function<void()> cancelar;
  };

  MarcoInforme(VentanaTrabajo* ventana, BotonesInforme& botones, const Lugares& lugares, const Pasos& pasos);

  // The period combo and the report grid: the keyboard above, F5 running
  // `abrirGuardado`. The locked and open looks then include them.
  void InstalarTeclas(QComboBox* periodo, Grilla* grilla, std::function<void()> abrirGuardado);

  // A column check box, ticked; the locked and open looks include it.
  QCheckBox* NuevaCasilla(const char* nombre, const QString& texto, const QRect& lugar);
  void HabilitarCasillas(bool habilitar);

  // The grid's popup at the pointer: the counts of rows and columns (title
  // row and first column left out), then `leyenda` (menu line → text).
  static void InstalarMenu(Grilla* grilla, std::map<int, QString> leyenda);
  // The same with a legend that depends on what the window shows at the time.
  static void InstalarMenuSegun(Grilla* grilla, std::function<std::map<int, QString>()> leyenda);
  // A double click on a cell (the pointer's on the grid's viewport, or one
  // the grid reports) makes its row current and runs `accion` with its
  // column; a double click outside the cells does nothing.
  static void InstalarDobleClic(Grilla* grilla, std::function<void(int columna)> accion);

  // The button painted yellow and given the focus (the next step to take).
  static void MarcarBoton(QPushButton* boton);

  // The locked part of the locked and the saved looks: the window locked,
  // nothing to choose, generate or accept, "&Nuevo" on.
  void Bloquear();
  // The open look after "&Nuevo": the period, the check boxes, the grid,
  // "&Generar" and "&Aceptar" on, "&Nuevo" off and back to the button face;
  // the period takes the focus when "&Nuevo" had it.
  void Abrir();

 private:
  VentanaTrabajo* ventana_;
  BotonesInforme& b_;
  QComboBox* periodo_ = nullptr;
  Grilla* grilla_ = nullptr;
  QList<QCheckBox*> casillas_;
};
