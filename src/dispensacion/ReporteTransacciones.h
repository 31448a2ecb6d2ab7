#pragma once
// The transactions report: the money that passed through the pharmacy in a
// period. On the income side ("INGRESOS") the value of the R/R documents
// (supplies dispensed, services, diagnoses), internal consumption,
// complementary services and transfers, and positive adjustments; on the
// expense side ("EGRESOS") stock receipts and negative adjustments. Each
// concept of the concept list is a union of selects, one row per document
// (per document and ledger date for stock movements), ordered by date and
// key.
//
// Runs on the connection the caller holds open. The source goes by the
// position of the chosen row of the source list (0 S, 1 P, 2 V, 3 "TODOS"),
// which presumes the three sources of TblFinanciamiento.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "dispensacion/TextoConsulta.h"

namespace dispensacion::rt {

enum Columna {
  kClave = 0,
  kFecha = 1,
  kConcepto = 2,
  kTipo = 3,
  kFuente = 4,
  kPrograma = 5,
  kDocumento = 6,
  kMonto = 7,
  kColumnas = 8,
};

inline const QString kIngresos = QStringLiteral("INGRESOS");
inline const QString kEgresos = QStringLiteral("EGRESOS");
// The kind of the rows a drill-down opens.
inline const QString kSuministros = QStringLiteral("Suministros");

// The concepts of a type and source position (-1: no source chosen): for
// "EGRESOS" three whatever the source; for "INGRESOS" 20 under S and V, 34
// under P and "TODOS"; none without a type or source.
QStringList Conceptos(const QString& tipo, int posicion);

struct OpcionesRt {
  QString tipo;
  QString concepto;
  int posicion = -1;
  // The chosen programme under the programme source; 0 for "TODOS".
  int programa = 0;
  // The chosen dispenser and prescriber; 0 for "TODOS" (and under "EGRESOS").
  int dispensador = 0;
  int prescriptor = 0;
  QDate desde;
  QDate hasta;
};

// The statement of the concept, eight columns as the grid's; nothing when
// the concept has no composition under the type.
std::optional<TextoConsulta> ConsultaReporte(const OpcionesRt& o);

}  // namespace dispensacion::rt
