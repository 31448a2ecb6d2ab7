#pragma once
// The header rules an R/R obeys wherever it is written or corrected (the
// R/R window and the correction of a recorded R/R): the attention and
// discharge dates against the registration date by the R/R's kind, the
// patient's line with the age at the attention date, and the coverage
// question.

#include <QDate>
#include <QString>

class QDateEdit;

// Puts `valor` into the picker without the picker reporting it as a change
// (the window's own corrections run none of the date rules).
void FijarFechaReceta(QDateEdit* fecha, const QDate& valor);

// The attention date was changed on an R/R of kind `tipo` registered on
// `registro`. INT: not after the discharge date (else it takes the
// discharge date, which gets the focus). Any other kind: in the
// registration's year, then month, then not after its day (else the
// registration date, with the focus); the discharge date then follows it.
void AplicarReglaAtencion(int tipo, const QDate& registro, QDateEdit* atencion, QDateEdit* alta);

// The discharge date was changed. INT: in the registration's year and month
// and not after it (else the registration date), not before the attention
// date (else the attention date). Any other kind (named `textoTipo` in the
// warning): equal to the attention date.
void AplicarReglaAlta(int tipo, const QString& textoTipo, const QDate& registro, QDateEdit* atencion, QDateEdit* alta);

// The patient as the R/R shows it: "name, dd/mm/yyyy, <age> (sex)".
QString TextoPacienteReceta(const QString& nombre, const QDate& nacimiento, const QString& edad, const QString& sexo);

// The age in whole years lies in the coverage ranges of the source and
// programme, or the user agrees to attend the patient all the same. A read
// failure is shown and counts as covered. Opens and closes the connection.
bool AceptarCoberturaPaciente(int fuente, int programa, int anios);
