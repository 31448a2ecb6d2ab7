/*
 * Overloads that pass a text box or button on to the shared InstalarColorFoco.
 */
#include "shell/ColoresFoco.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "interfaz/VentanaTrabajo.h"

void InstalarColoresFoco(QLineEdit* caja) { InstalarColorFoco(caja); }

void InstalarColoresFoco(QAbstractButton* boton) { InstalarColorFoco(boton); }
