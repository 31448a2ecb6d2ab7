#pragma once
// The monthly usage indicators of the working year: one row per indicator
// (documents, services, stock movements, distributions, patients, stock
// status, dispensing, balance controls, corrections and reports) with one
// value per calendar month and a total or average. Forty-two routines, run
// in a fixed order on the caller's open connection; a routine that lists
// health programmes or adjustment types adds one row per item (ordered by
// key), possibly none.
//
// The months are the month numbers alone, whatever the year, except where a
// row says otherwise (patients registered, and the stock status by quarter
// of the working year's orders). Each routine reads its twelve months in one
// grouped query. A failing query throws ErrorBaseDatos and ends the load.

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace indicadores_uso {

struct Fila {
  QString etiqueta;
  std::array<QString, 12> meses;
  QString total;
};

// The "Total/Prom." of an averaged row: the mean of the month values above
// 0, with two decimals (halves away from zero) or as a whole number (halves
// to the even neighbour); "0" when no month is above 0.
QString PromediarFila(const std::array<QString, 12>& meses, bool dosDecimales);

// The 42 routines in order. `paso`, when given, is called after the routines
// that end a group (5, 10, 15, 21, 29, 33 and 37) with the progress step
// that follows them; `terminada`, when given, after each routine with its
// number (1 to 42), so that the time of each can be measured.
QList<Fila> CargarIndicadores(const std::function<void(int paso)>& paso = {},
                              const std::function<void(int rutina)>& terminada = {});

}  // namespace indicadores_uso
