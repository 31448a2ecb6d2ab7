#pragma once
// "Uso Racional > Reportes > Servicios Complementarios": one saved
// laboratory, imaging and cabinet, blood-bank or health-promotion document,
// or one emergency transfer, shown read-only (header, lines, total and
// observation), searched among its lines and printed to its spreadsheet
// template. The window key chooses the kind; the document comes from the
// list of saved documents ("&Nuevo") or from the entry window's F5 right
// after a save (MostrarGuardado). The window writes nothing but the user's
// search option.

#include <QString>

#include "dispensacion/VisorServicios.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaVisorDocumentos.h"

class FrmUsoRep : public VentanaVisorDocumentos, public VisorServicios {
  Q_OBJECT

 public:
  explicit FrmUsoRep(QWidget* padre = nullptr);

  // The window of the five keys: a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();
  // The window open now, whatever key it was opened under; nullptr when
  // none is.
  static FrmUsoRep* Abierta();

  // Shows one saved document: its key, its number in the system, its
  // document number, the kind (filled in here when it comes by F5), the
  // financing source and programme as the caller shows them, the month in
  // lower case, the representative, the observation key, and the keys of the
  // source and programme.
  void CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento, QString& clase,
                             const QString& fuente, const QString& programa, const QString& mes,
                             const QString& representante, long long obsId, int finId, int prgId);
  // The same, as an entry window's F5 hands it over (the kind text filled
  // in here).
  void CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento, const QString& tipo,
                             const QString& fuente, const QString& programa, const QString& mes,
                             const QString& representante, long long obsId, int finId, int prgId) override;

  // The F5 of an entry window (of key `claveEntrada`) right after a save:
  // the viewer opens, or comes forward, on the saved document under the
  // viewer key of that window; its "&Cancelar" closes it and gives the key
  // back. The arguments are those of CargarPrestacionesCom.
  static void MostrarGuardado(const QString& claveEntrada, long long salId, const QString& numero,
                              const QString& documento, const QString& clase, const QString& fuente,
                              const QString& programa, const QString& mes, const QString& representante,
                              long long obsId, int finId, int prgId);

  // The document on show.
  long long IdSalida() const { return salId_; }

 protected:
  void TitularLineas() override;
  void BuscarLineas() override;
  void ExportarDocumento() override;

 private:
  bool EsTraslado() const;
  // The lines of the document, narrowed by the search row when `busqueda`,
  // then the number of services, the running numbers, the totals of lines
  // without tariff and the document total.
  void CargarLineas(bool busqueda);

  long long salId_ = 0;
  int finId_ = 0;
  int prgId_ = 0;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
