#pragma once
// The three looks of the register windows whose entry fields sit under a
// grid of what is registered (users, health programmes, off-list items):
//   locked  — after loading and after a cancel: grey fields, the grid in its
//             locked colours; only "&Nuevo" and "&Cancelar" act;
//   editing — after "&Nuevo": white fields, the grid in its normal colours;
//             "&Aceptar" and "&Cancelar" act;
//   saved   — after a save: light-blue fields, the grid showing its
//             selection, "&Aceptar" back to the button face; only "&Nuevo"
//             and "&Cancelar" act.
// Each sets the window's VentanaBloqueada (false only while editing).
// Emptying the fields and the grid, and where the focus goes, stay with the
// window.

#include <QList>

class Grilla;
class QPushButton;
class QWidget;
class VentanaTrabajo;

struct ControlesRegistro {
  VentanaTrabajo* ventana;
  QList<QWidget*> campos;
  Grilla* grilla;
  QPushButton* aceptar;
  QPushButton* nuevo;
};

void MostrarRegistroBloqueado(const ControlesRegistro& c);
void MostrarRegistroEdicion(const ControlesRegistro& c);
void MostrarRegistroGuardado(const ControlesRegistro& c);
