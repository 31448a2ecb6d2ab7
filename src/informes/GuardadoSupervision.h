#pragma once
// The saved automatic supervision: its header (TblSupervisiones), one answer
// row per question and one per indicator (TblSupervision) and the stamp of
// last use, in one transaction; and the responsible of the pharmacy who
// signs it, the dispenser linked to the logged user.
//
// Runs on the shared connection that the caller holds open. A failing
// statement throws ErrorBaseDatos after the transaction has been rolled
// back: nothing of the supervision remains.

#include <QString>
#include <array>

class ModeloGrilla;

// The dispenser linked to the logged user, with its department, post and
// profession. `completo` is false when the user has no dispenser, one of
// those rows is missing or a text is Null: the supervision then shows the
// incomplete-data message instead of asking for the password.
struct ResponsableFIM {
  bool encontrado = false;
  bool completo = false;
  long long dsrId = 0;
  QString nombre;  // "first names paternal maternal"
  // 1 first names, 2 paternal, 3 maternal surname, 4 identity document,
  // 5 the department's abbreviation, 6 profession, 7 post, 8 telephone,
  // 9 e-mail (entry 0 unused), as TextosReporte carries them.
  std::array<QString, 10> textos;
};
ResponsableFIM CargarResponsableFIM(long long usuario);

// The identity document's number is at least this (five digits).
constexpr double kDocumentoMinimo = 10000;

// The supervision saved: SupId = highest + 1. Returns it.
long long GuardarSupervisionTrimestre(int trimestre, const QString& nombreTrimestre, long long dsrId,
                                      const ModeloGrilla& preguntas, const ModeloGrilla& indicadores);
