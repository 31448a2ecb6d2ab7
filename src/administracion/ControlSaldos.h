#pragma once
// A saved balance control as its viewer shows it: the statement of the
// control's lines (narrowed by the viewer's search, largest surplus first)
// and the three summary lines worked out from the lines on show.
//
// The statement runs on the caller's connection; the summary reads only the
// texts of the lines, as the grid holds them.

#include <QList>
#include <QString>
#include <QStringList>

#include "programacion/Programacion.h"

namespace control_saldos {

// The lines grid: ten columns, and where each figure stands.
inline constexpr int kColumnas = 10;
inline constexpr int kColCosto = 4;
inline constexpr int kColSistema = 5;
inline constexpr int kColFisico = 6;
inline constexpr int kColAjuste = 7;
inline constexpr int kColValor = 8;
inline constexpr int kColError = 9;

// The lines of control `id`: code, name, form, concentration, the stored
// cost, the system and counted balances, their difference, its value and
// its share of the system balance in percent (both with two decimals),
// ordered by the difference, largest first. A line whose system balance is 0
// has no share: its "(%) Error" is empty. The search is that of the saved
// documents' lines (AgregarBusquedaReporte); the stored cost text is matched
// exactly, or by its beginning with `costoPorPrefijo`.
programacion::ConsultaReporte ConsultaDetalleControl(long long id, programacion::BusquedaReporte busqueda,
                                                     const programacion::TextosBusquedaReporte& textos,
                                                     bool costoPorPrefijo);

// One line of the grid as text: cost, system and counted balances, the
// difference and the error percentage.
struct LineaControl {
  QString costo;
  QString sistema;
  QString fisico;
  QString ajuste;
  QString error;
};

// Header rows 4, 5 and 6: the error percentages, the number of supplies and
// the values of the surpluses and the shortages. The percentages are summed
// and divided by the number of all lines (those without difference
// included); the values are kept as two-decimal texts between additions and
// stay "0" when no line adds to them; the totals are plain numbers. A line
// with an empty difference is not counted; an empty percentage adds 0.
struct ResumenControl {
  QString porcentajes;
  QString cantidades;
  QString costos;
};
ResumenControl CalcularResumen(const QList<LineaControl>& lineas);

}  // namespace control_saldos
