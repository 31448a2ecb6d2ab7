#pragma once
// The keyboard of a report window built on a period combo, "&Generar", a
// grid and "&Aceptar" / "&Nuevo" / "&Cancelar": the tab order through them,
// Enter moving on from the period to "&Generar" and from the grid to
// "&Aceptar", the grid's first row selected when it takes the focus, and F5
// on "&Nuevo" or "&Cancelar" opening the report last saved.

#include <functional>

class Grilla;
class QComboBox;
class QPushButton;

struct ControlesInforme {
  QComboBox* periodo;
  QPushButton* generar;
  Grilla* grilla;
  QPushButton* aceptar;
  QPushButton* nuevo;
  QPushButton* cancelar;
};

void InstalarTeclasInforme(const ControlesInforme& c, std::function<void()> abrirGuardado);
