#pragma once
// How a saved kit document reaches the distribution viewer (FrmDisRep): the
// viewer's three public load methods, declared once here so that the entry
// windows and the document list call them through the window registry, and
// the F5 road of the entry windows right after a save, which marks the
// hand-over (CargandoRegistro), opens the viewer under the key of the
// document's kind and loads the document into it.
//
// Dates are texts as the windows show them (dd/mm/yyyy); the viewer shows
// every text as it receives it.

#include <QString>

class CargaDistribucion {
 public:
  virtual ~CargaDistribucion() = default;
  // A distribution to a kit by lot (key "DisRepDsv"): its TblBotiquin key
  // and the observation's key (0 for none).
  virtual void CargarDistribucionVariable(long long id, const QString& documento, const QString& financiamiento,
                                          const QString& programa, const QString& botiquin,
                                          const QString& representante, const QString& fecha,
                                          long long idObservacion) = 0;
  // A fixed-balance list (key "DisRepDsf"): its DisId and the observation's
  // text itself.
  virtual void CargarDistribucionFija(long long id, const QString& documento, const QString& financiamiento,
                                      const QString& programa, const QString& botiquin, const QString& representante,
                                      const QString& fechaRevision, const QString& fecha,
                                      const QString& observacion) = 0;
  // A discharge of a kit's internal consumption (key "DisRepFra"): its
  // SalId and the observation's key (0 for none).
  virtual void CargarFraccionables(long long id, const QString& documento, const QString& financiamiento,
                                   const QString& programa, const QString& botiquin, const QString& representante,
                                   const QString& fecha, long long idObservacion) = 0;
};

// The viewer keys of the three kinds.
inline const QString kClaveVisorVariable = QStringLiteral("DisRepDsv");
inline const QString kClaveVisorFija = QStringLiteral("DisRepDsf");
inline const QString kClaveVisorFraccionables = QStringLiteral("DisRepFra");

// F5 of an entry window in its saved look: the viewer of the kind, opened
// while OpcionActual still holds the entry window's key, shows the document.
// Until the viewer is registered the registry says that it is not available.
void MostrarDistribucionVariable(long long id, const QString& documento, const QString& financiamiento,
                                 const QString& programa, const QString& botiquin, const QString& representante,
                                 const QString& fecha, long long idObservacion);
void MostrarDistribucionFija(long long id, const QString& documento, const QString& financiamiento,
                             const QString& programa, const QString& botiquin, const QString& representante,
                             const QString& fechaRevision, const QString& fecha, const QString& observacion);
void MostrarFraccionables(long long id, const QString& documento, const QString& financiamiento,
                          const QString& programa, const QString& botiquin, const QString& representante,
                          const QString& fecha, long long idObservacion);
