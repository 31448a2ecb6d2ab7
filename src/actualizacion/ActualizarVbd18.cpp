// The upgrade of a data-version-18 file: the period of the supervision
// questions and six patient columns, then the stamps.

#include "actualizacion/Actualizaciones.h"
#include "actualizacion/EsquemaActualizacion.h"

namespace actualizacion {

// Adds one column to the questions and six to the patients, gives them starting values through
// LlenarFilas, then stamps the file's versions; each group runs under its own Fase, and the fills
// come after all the columns exist.
void ActualizarDatosVersion18() {
  IniciarCorrida();
  Fase(QStringLiteral("las columnas nuevas de preguntas y pacientes"), 300, 20);
  AgregarColumnaEntera(QStringLiteral("PtaPer"), QStringLiteral("TblPreguntas"));
  AgregarColumnaTexto(QStringLiteral("PacCom"), 5, QStringLiteral("TblPacientes"));
  AgregarColumnaEntera(QStringLiteral("Segip"), QStringLiteral("TblPacientes"));
  AgregarColumnaTexto(QStringLiteral("CodMuOr"), 10, QStringLiteral("TblPacientes"));
  AgregarColumnaTexto(QStringLiteral("CodEsOr"), 10, QStringLiteral("TblPacientes"));
  AgregarColumnaEntera(QStringLiteral("CodEnt"), QStringLiteral("TblPacientes"));
  AgregarColumnaEntera(QStringLiteral("PacNac"), QStringLiteral("TblPacientes"));

  Fase(QStringLiteral("los periodos de las preguntas"), 500, 30);
  // The questions' period starts at 1, unlike the patient columns, which start at 0.
  LlenarFilas(QStringLiteral("TblPreguntas"), {{"PtaPer", 1}});

  Fase(QStringLiteral("los datos nuevos de los pacientes"), 500, 30);
  // The three text columns (PacCom, CodMuOr, CodEsOr) take the string "0" and the three integer
  // ones take the number 0, each matching the type it was added with above.
  LlenarFilas(QStringLiteral("TblPacientes"),
              {{"PacCom", "0"}, {"Segip", 0}, {"CodMuOr", "0"}, {"CodEsOr", "0"}, {"CodEnt", 0}, {"PacNac", 0}});

  Fase(QStringLiteral("las versiones del archivo"), 500, 10);
  EstamparVersiones();
  PulsoFinal();
}

}  // namespace actualizacion
