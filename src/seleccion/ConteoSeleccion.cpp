/*
 * Fills the selection chart's grid in two steps: the titles and widths are set first, then one row
 * is appended for each supply kind. Each row's three counts come from that kind's own counting
 * functions, which are called in turn while the row is written.
 */
#include "seleccion/ConteoSeleccion.h"

#include <QString>

#include "datos/GeneralClaves.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Grilla.h"

void TitularGrillaGrafica(Grilla& grilla) {
  TitularGrilla(grilla, 5,
                {QStringLiteral("Nro"), QStringLiteral("Selección"), QStringLiteral("Seleccionados Total"),
                 QStringLiteral("Seleccionados Esenciales"), QStringLiteral("Seleccionados NO Esenciales")});
  DimensionarGrilla(grilla, 5, {0, 7250, 2500, 2500, 2500});
}

void CargarConteoSeleccion(Grilla& grilla) {
  struct Fila {
    const char* titulo;
    int (*total)();
    int (*lista)();
    int (*fueraLista)();
  };
  // Each entry pairs a title with its three counting functions, so adding a kind needs only one
  // more entry. The rows are appended in this order.
  static constexpr Fila kFilas[] = {
      {"Suministros", ContarSuministros, ContarSeleccionLista, ContarSeleccionFueraLista},
      {"Medicamentos", ContarMedicamentos, ContarMedicamentosLista, ContarMedicamentosFueraLista},
      {"Insumos", ContarInsumos, ContarInsumosLista, ContarInsumosFueraLista},
      {"Reactivos", ContarReactivosTodos, ContarReactivosLista, ContarReactivosFueraLista},
  };
  for (const Fila& f : kFilas) {
    // The grid grows one row at a time, so whatever is already in it stays above the new rows. For
    // example, with 3 rows present, "Suministros" lands in row 3 and "Reactivos" in row 6.
    grilla.SetRows(grilla.Rows() + 1);
    const int fila = grilla.Rows() - 1;
    grilla.SetTextMatrix(fila, 0, QStringLiteral("1"));
    grilla.SetTextMatrix(fila, 1, QString::fromUtf8(f.titulo));
    grilla.SetTextMatrix(fila, 2, QString::number(f.total()));
    grilla.SetTextMatrix(fila, 3, QString::number(f.lista()));
    grilla.SetTextMatrix(fila, 4, QString::number(f.fueraLista()));
  }
}
