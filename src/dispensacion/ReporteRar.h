#pragma once
// The attentions performed report: one row for every service line and every
// diagnosis line of the working year's output documents discharged in a
// period, with the patient, the document, the age, the line's counts and
// costs, narrowed by source and programme, prescriber, sex, an age range in
// whole years and the classification marks of services, diagnoses or
// patients.
//
// Runs on the connection the caller holds open. The source goes by the
// position of the chosen row of the source list (0 S, 1 P, 2 V, 3 "TODOS"),
// which presumes the three sources of TblFinanciamiento.

#include <QDate>
#include <QString>
#include <optional>

#include "dispensacion/TextoConsulta.h"

namespace dispensacion::rar {

// The grid's columns.
enum Columna {
  kNumero = 0,
  kNuevos = 12,
  kRepetidos = 13,
  kNro = 14,
  kCostoUnitario = 17,
  kCostoSuministros = 18,
  kSalId = 19,
  kColumnas = 20,
};

// What the classification list narrows.
enum class Clase { Ninguna, Prestaciones, Diagnosticos, Pacientes };

struct OpcionesRar {
  int posicion = -1;
  // The chosen programme under the programme source; 0 for "TODOS".
  int programa = 0;
  // The chosen prescriber; 0 for "TODOS".
  int prescriptor = 0;
  // The beginning of the sex ("M", "F"); empty for any.
  QString sexo;
  std::optional<int> edadDesde;
  std::optional<int> edadHasta;
  // The kind of the classification chosen; Ninguna when the list shows the
  // empty entry or the separator.
  Clase clase = Clase::Ninguna;
  QDate desde;
  QDate hasta;
  int anio = 0;
};

// The report statement, 20 columns as the grid's, ordered by the attention
// date, the surnames and the name. `hayServiciosPrograma`: the facility's
// selection holds a service of the chosen programme
// (ExistePrestacionProgramaCodigo); read only under the programme source with
// a programme chosen.
TextoConsulta ConsultaReporte(const OpcionesRar& o, bool hayServiciosPrograma);

}  // namespace dispensacion::rar
