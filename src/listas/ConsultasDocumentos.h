#pragma once
// The data side of the list of reference documents (FrmOtrLisDoc): the
// documents behind one cell or row of a report. A report window writes the
// list's mode into ListaReferencia, the reported record's key into
// IdRegistro, its code and name into TextosReporte 0 and 1, and the mode's
// filters (TextosReporte 2 to 6, or MesParametro, IdFinanciamiento and
// IdPrograma), then opens the list. The list copies those values when it
// loads (TraspasoDocumentos) and every search runs on the copy, whatever the
// windows opened from the list or the grid's export write into them later.
//
// Eleven modes: three of attentions (R/R lines of a service, diagnosis or
// patient), four of a supply's ledger rows in a month of the working year
// (receipts, R/R, positive and negative adjustments), the active lots of a
// supply with their balances, and three of one supplier's or receiver's
// documents. Each mode has its search items, its grid layout and one query,
// built here with every value bound and every search condition made by
// CondicionBusqueda (typed text literal, case and accents folded); the date
// items match the day, month and year by the digits typed ("1": 1 and 10
// to 19).
//
// A mode that cannot be queried as handed over (a period that is not two
// dd/mm/yyyy dates, a source that the mode does not list by, an unknown
// mode) gives no query: the list stays empty and only "&Cancelar" works.
//
// The queries run on the shared connection that the caller holds open (the
// live database, or the closed year's).

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "catalogos/DescripcionLista.h"

namespace listas {

enum class ModoDocumentos {
  PacientesPorAtencionPeriodo,
  AtencionesPorPacienteMes,
  PacientesPorPrestacionMes,
  EntradasPorSuministroMes,
  RecetariosPorSuministroMes,
  PositivosPorSuministroMes,
  NegativosPorSuministroMes,
  LotesFechasSaldo,
  ProveedorEntradas,
  ProveedorPositivos,
  ProveedorNegativos,
};

// The mode of a ListaReferencia key, compared exactly; none for any other
// text.
std::optional<ModoDocumentos> ModoDeClave(const QString& clave);
QString ClaveDeModo(ModoDocumentos modo);

// The values the opener handed over, as the list copied them at load.
struct TraspasoDocumentos {
  QString lista;                  // ListaReferencia
  long long registro = 0;         // IdRegistro
  std::array<QString, 7> textos;  // TextosReporte 0 to 6
  int mes = 0;                    // MesParametro
  int fuente = 0;                 // IdFinanciamiento
  int programa = 0;               // IdPrograma
  int gestion = 0;                // GestionActual
  // The copy of the shared values now.
  static TraspasoDocumentos Leer();
};

// The whole number of a handed-over text: the number its leading digits
// read (an empty text 0), rounded.
int NumeroTexto(const QString& texto);

// What the modes have in common on the grid.
enum class GrupoModo { Atencion, Item, Lotes, Proveedor };
GrupoModo Grupo(ModoDocumentos modo);

// The grid layout of a mode (titles and widths in twips) and its search
// items with their boxes, the initial one and which document a double
// click opens.
struct DisenoModo {
  QStringList titulos;
  QList<int> anchos;
  QList<ColumnaBusqueda> items;
  int itemInicial = 0;
  // The column holding the key of the row's document; -1: none.
  int columnaClave = -1;
  // The viewer of that document: "OtrRre" (an R/R), "OtrMovEnt",
  // "OtrMovPos", "OtrMovNeg" (a stock document); empty: none.
  QString visor;
  // The totals row's column; -1: none.
  int columnaTotal = -1;
  // The messages of an empty result: at load (empty: silent) and of a
  // search.
  QString mensajeInicial;
  QString mensajeBusqueda;
};
DisenoModo Diseno(ModoDocumentos modo);

// The query of the mode for the handed-over values, at load (`busqueda`
// null) or for the search row; none when the values leave the mode
// nothing to list (see the header). Needs the open connection: the source P
// of the attentions by period asks whether its programme has services.
std::optional<ConsultaLista> ConsultaDocumentos(ModoDocumentos modo, const TraspasoDocumentos& traspaso,
                                                const Busqueda* busqueda);
// Whether the mode can be queried with these values; needs no connection.
bool ConsultaPosible(ModoDocumentos modo, const TraspasoDocumentos& traspaso);

}  // namespace listas
