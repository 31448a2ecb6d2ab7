#pragma once
// Test support for the monthly report windows (CmdNuevo, CboMes,
// CmdGenerar): opening one as the menu does and generating a month as a
// person does.

#include <QPushButton>
#include <QString>
#include <QTest>

#include "apoyo/ApoyoVentanas.h"
#include "datos/Globales.h"

namespace apoyo {

// A new report window of class T under the key `clave` in OpcionActual,
// shown active; the test owns it.
template <class T>
T* AbrirInforme(const QString& clave) {
  OpcionActual = clave;
  T* ventana = new T;
  MostrarActiva(ventana);
  return ventana;
}

// "&Nuevo", the month chosen, "&Generar", each clicked.
template <class T>
void GenerarMes(T* v, const QString& mes) {
  QTest::mouseClick(v->CmdNuevo, Qt::LeftButton);
  Elegir(v->CboMes, mes);
  QTest::mouseClick(v->CmdGenerar, Qt::LeftButton);
}

}  // namespace apoyo
