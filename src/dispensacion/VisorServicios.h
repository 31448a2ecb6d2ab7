#pragma once
// The hand-over from a services or transfer entry window to the services
// document viewer: F5 in the entry window's saved look opens the viewer of
// the document's kind through the window registry (with CargandoRegistro
// set) and hands it the document just saved through this interface.

#include <QString>

// What the services viewer takes from an entry window's F5: the document
// just saved, as the document list hands one over (the key, the sequence and
// document numbers, the kind text, the source and programme names, the
// month's name in lower case, the representative, the observation key, the
// source and programme keys). The viewer window implements it.
class VisorServicios {
 public:
  virtual ~VisorServicios() = default;
  virtual void CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento,
                                     const QString& tipo, const QString& fuente, const QString& programa,
                                     const QString& mes, const QString& representante, long long obsId, int finId,
                                     int prgId) = 0;
};
