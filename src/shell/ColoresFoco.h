#pragma once
// The focus colours of the login and password windows: a text box turns
// yellow with its whole text selected when it gains the focus and goes back
// to white (a yellow box only) when it loses it; a button turns yellow and
// goes back to the button face. They are the working windows' own focus
// colours (InstalarColorFoco), message boxes included.

class QLineEdit;
class QAbstractButton;

void InstalarColoresFoco(QLineEdit* caja);
void InstalarColoresFoco(QAbstractButton* boton);
