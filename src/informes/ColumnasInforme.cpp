/*
 * Wires a check box so that each click shows or hides every listed column of the report grid at
 * one width, and sets the box's pointer help.
 */
#include "informes/ColumnasInforme.h"

#include <QCheckBox>

#include "interfaz/Ayudas.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

void InstalarAlternarColumnas(QCheckBox* casilla, Grilla* grilla, const QList<int>& columnas, int ancho,
                              const QString& ayuda) {
  QObject::connect(casilla, &QCheckBox::clicked, grilla, [casilla, grilla, columnas, ancho] {
    for (int c : columnas) MostrarOcultarColumna(*casilla, *grilla, c, ancho);
  });
  MostrarAyudaColumna(casilla, ayuda);
}
