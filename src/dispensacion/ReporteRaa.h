#pragma once
// The grouped attentions report: for a period of the working year, each
// service and each diagnosis attended, for one financing source (or all),
// one programme (or all, under the programme source) and one attention
// type, with the number of attentions, the unit cost, the total cost and the
// cost of the supplies used; beside it the number of distinct patients and
// of distinct services and diagnoses.
//
// The statements run on the connection the caller holds open. The source is
// taken by the position of the chosen row in the source list: 0 the first
// source (S), 1 the programme source (P), 2 the third source (V), 3 "TODOS";
// the positions presume the three sources of TblFinanciamiento.

#include <QDate>
#include <QString>

#include "dispensacion/TextoConsulta.h"

class Grilla;

namespace dispensacion::raa {

// The grid's columns.
enum Columna {
  kId = 0,
  kNumero = 1,
  kCodigo = 2,
  kAtenciones = 3,
  kNroAtenciones = 4,
  kCostoUnitario = 5,
  kCostoTotal = 6,
  kCostoSuministros = 7,
  kFinId = 8,
  kPrgId = 9,
  kColumnas = 10,
};

struct OpcionesRaa {
  int posicion = -1;
  // The programme chosen under the programme source; 0 for "TODOS".
  int programa = 0;
  // "AMB", "INT", "ODO", "ESP", "COM" or "TOD".
  QString tipo;
  QDate desde;
  QDate hasta;
};

// The type code of an entry of the attention type list ("AMBULATORIO" →
// "AMB" …); "" for any other text.
QString CodigoTipo(const QString& texto);
// The six entries of the attention type list, in order.
QStringList TiposAtencion();

// The report statement: ten columns as the grid's, ordered by the code.
TextoConsulta ConsultaReporte(const OpcionesRaa& o);
// The distinct patients (key above 0) of every output of the source, type
// and period.
TextoConsulta ConsultaPacientes(const OpcionesRaa& o);
// One row per distinct service plus one per distinct diagnosis attended.
TextoConsulta ConsultaAtenciones(const OpcionesRaa& o);

// Rows whose unit cost reads 0 take their supplies cost as total cost.
void AjustarCostoTotal(Grilla& grilla);

}  // namespace dispensacion::raa
