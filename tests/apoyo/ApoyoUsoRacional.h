#pragma once
// A small facility's working year for the rational-use reports: patients,
// prescribers and dispensers (active, inactive, incomplete), services of the
// national list with PreSts 1 and 2, diagnoses (active and inactive), two
// supplies, output documents of several kinds, sources, programmes and
// months with their service, diagnosis and ledger lines, and one patient and
// one supply classification. Written on the open live database.
//
// The documents (SalId: kind, source/programme, patient, prescriber,
// dispenser, attention type, age y/m/d, total, date in the year `anio`):
//   1: R/R 1, S, patient 1, psr 1, dsr 1, ambulatory, 1/8/0,  10.00,   15 Jan;
//      services 1 (P01, nro 1) and 2 (P02, PreSts 2, nro 2); supply 1 (10/10)
//   2: R/R 2, S, patient 2, psr 2, dsr 2, internment, 3/0/5,  1500.25, 10 Mar;
//      service 1 (nro 20); supply 2 (5/4)
//   3: R/R 1, P prog 1, patient 1, psr 1, dsr 1, ambulatory, 2/6/0, 5.50, 20 Mar;
//      service 3 (P01 of prog 1, nro 1); diagnosis 1 (nro 1); supply 1 (2/2)
//   4: kind 3, S, patient 1, psr 1, dsr 1, 0/0/0, 7.00, 1 Feb; service 1 (nro 3)
//   5: R/R 1, V, patient 3 (inactive), psr 3 (inactive), dsr 3 (inactive),
//      ambulatory, 40/0/0, 2.00, 5 Dec; diagnosis 3; supply 1 (1/1)
//   6: R/R 1, P prog 2, patient 2, psr 1, dsr 1, speciality, 0/11/2, 3.00, 1 May;
//      service 4 (P01 of prog 2, nro 1); diagnosis 1 (nro 2) and 2 (inactive)

#include <QDate>

namespace apoyo {

void PrepararUsoRacional(int anio);

}  // namespace apoyo
