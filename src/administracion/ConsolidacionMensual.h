#pragma once
// The data side of the consolidation export window (FrmAdmHerExp): what a
// month's consolidation file (*.con) needs (the month's IMM and REPES, the
// quarter's CPT for the last month of a quarter, a facility code other than
// "0"), the nine counts of the month's reports, the colours of the
// non-essential counts, the name proposed for the file and the writing of
// the file itself.
//
// The file is the whole database: the live database compacted in place and
// its checked image written over the chosen file or, in closed-year mode,
// the closed year's file as it is. The counts and report checks run on the
// connection the caller holds open.

#include <QString>

#include "datos/ImagenBase.h"
#include "plataforma/Colores.h"

// ---- The indicator grid -----------------------------------------------------------------------

// The nine rows of the grid, in order: the label of the second column, the
// class key of the supplies counted (empty for the services row) and
// whether the row is coloured by its count.
struct IndicadorConsolidacion {
  QString etiqueta;
  QString clase;
  bool coloreada;
};
// `fuenteS` is the name of financing source S, which names the services row.
QList<IndicadorConsolidacion> IndicadoresConsolidacion(const QString& fuenteS);

// The lines of the month's IMM of the year `gestion` whose supply is of the
// class: "SumEse" kinds 1 to 3, "SumNoe" 4 to 6, "MedEse" 1, "MedNoe" 4,
// "InsEse" 2, "InsNoe" 5, "ReaEse" 3, "ReaNoe" 6; any other key counts every
// line.
int ContarSuministrosImm(const QString& clase, int mes, int gestion);
// The service lines of the month's REPES of the year `gestion`.
int ContarServiciosRepes(int mes, int gestion);

// The colour of a coloured row by its count: 0 (the grid's own background)
// for 0, light yellow for 1 to 50, orange for 51 to 200, red above.
ColorVb ColorIndicador(int cantidad);
// The four legend texts of those colours, in that order.
QStringList LeyendaIndicadores();

// ---- The month's reports ---------------------------------------------------------------------

// The states the three boxes show.
inline const QString kGenerado = QStringLiteral("Generado");
inline const QString kFaltaGenerar = QStringLiteral("Falta Generar");
inline const QString kNoNecesita = QStringLiteral("No necesita");

struct EstadosMes {
  QString imm;
  QString repes;
  QString cpt;
};
// The states of the month's reports of the working year, read from the
// database: the CPT of the quarter for March, June, September and December,
// "No necesita" otherwise.
EstadosMes LeerEstadosMes(int mes);

// ---- The file ------------------------------------------------------------------------------------

// The name proposed: the year, "-", the month as the combo shows it, "_ES-"
// and the facility code.
QString NombreConsolidacion(int gestion, const QString& mes, const QString& codigo);

// Writes the consolidation file to `destino`: the checked image of `origen`,
// which is the live database (compacted in place first) or, with `cerrada`,
// the closed year's file copied as it is. On failure `destino` is as it
// was, and so is `origen` unless its compaction completed.
bool EscribirConsolidacion(const QString& origen, bool cerrada, const QString& destino, FallaArchivo* falla);
