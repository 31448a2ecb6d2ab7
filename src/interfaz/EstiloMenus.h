#pragma once
// The look of every menu of the system (the main window's menu bar and the
// popup menus): Tahoma 8.25 pt, light-pink items on a white popup, the
// selected item yellow with black text, disabled items yellow with grey
// text and still highlighted under the mouse, separators and borders in the
// button-shadow colour.

#include <QPalette>
#include <QString>

class QWidget;

// The style sheet of the menus; the system colours come from `paleta`.
QString HojaEstiloMenus(const QPalette& paleta = QPalette());

// Gives `raiz` the menu look: the style sheet (which its menus and menu bar
// inherit) and, on `raiz` and every menu under it, the style that lets
// disabled items be highlighted. Call it again after adding menus.
void AplicarEstiloMenus(QWidget* raiz);
