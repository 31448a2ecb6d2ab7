#pragma once
// The eight message routines. The base four title their boxes "TALVO", the
// twins (…SC) "TALVO-ES". A short key stands for a fixed text; any other text
// is shown unchanged.

#include <QString>

void MostrarInformacion(const QString& texto);
void MostrarAdvertencia(const QString& texto);
void MostrarError(const QString& texto);
// The text MostrarError shows for `texto`: the fixed text of a short key
// ("ACError"), else the text itself.
QString TextoMostradoError(const QString& texto);
// kind: "Inf", "Exc", "Que" or "Cri" (any other shows the question icon);
// true when the user answers Yes (Yes is the default button).
bool PreguntarUsuario(const QString& texto, const QString& tipo);

void MostrarInformacionSC(const QString& texto);
void MostrarAdvertenciaSC(const QString& texto);
void MostrarErrorSC(const QString& texto);
bool PreguntarUsuarioSC(const QString& texto, const QString& tipo);
