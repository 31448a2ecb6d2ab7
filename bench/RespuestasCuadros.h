#pragma once
// The program's boxes answered as a user who wants the whole of what he
// asked for, and the boxes a benchmark left unanswered.
//
// A benchmark runs with the answer queue on (plataforma/Cuadros.h): a box
// with no answer queued takes "No" and is recorded as unexpected, so a load
// that asks whether to go on would stop at its first question and the
// figure would time a part of it. The benchmarks answer every box they
// expect, and fail when one went unanswered: its figure is not what it says.

#include <QStringList>
#include <cstdio>

#include "plataforma/Cuadros.h"

namespace bench {

namespace detalle {
inline QStringList& SinRespuesta() {
  static QStringList cuadros;
  return cuadros;
}
}  // namespace detalle

// Clears the answer queue and its record, keeping what went unanswered so
// far for CuadrosSinRespuesta: a benchmark clears the queue through here.
inline void LimpiarRespuestas() {
  detalle::SinRespuesta() += plataforma::respuestas::Inesperados();
  plataforma::respuestas::Limpiar();
}

// Before a load of a grid that asks whether to go on ("Ya se cargaron
// (2,000) registros. ¿desea continuar cargando más registros?" and its
// 5,000, 10,000 and 20,000 forms): the queue cleared and a "Sí" queued for
// each of the four questions, so the load runs to its last row however many
// of them it asks.
inline void CargarTodo() {
  LimpiarRespuestas();
  for (int k = 0; k < 4; ++k) plataforma::respuestas::Si();
}

// Runs `accion` (a supply taken into a line entry, or one of its lots
// chosen) as a user who reads and closes the warning of a lot with a
// negative balance, which the generated facilities hold as real ones do
// ("¡Este suministro registro un lote con saldo negativo! …", an OK box):
// that warning is answered; any other box is recorded as unanswered.
template <class Accion>
void AceptandoLoteNegativo(Accion accion) {
  LimpiarRespuestas();
  plataforma::respuestas::Aceptar();
  accion();
  for (const plataforma::Cuadro& c : plataforma::respuestas::Mostrados()) {
    if (!c.texto.startsWith(QStringLiteral("¡Este suministro registro un lote con saldo negativo!"))) {
      detalle::SinRespuesta() << c.texto;
    }
  }
  // An "Aceptar" left unused is dropped, not carried to the next box.
  LimpiarRespuestas();
}

// The boxes and file dialogs left unanswered since the program started,
// each told on stderr; a benchmark with any fails.
inline int CuadrosSinRespuesta() {
  LimpiarRespuestas();
  const QStringList& cuadros = detalle::SinRespuesta();
  for (QString c : cuadros) {
    // The texts break their lines with carriage returns.
    c.replace(QLatin1Char('\r'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", qPrintable(c));
  }
  return int(cuadros.size());
}

}  // namespace bench
