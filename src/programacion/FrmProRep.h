#pragma once
// "Programación > Reportes > Consumo Histórico": one saved programming of
// needs shown read-only (its header as handed over, its lines with the
// programmed quantity and cost computed again), searched among its lines
// and printed to its spreadsheet template. The programming comes from the
// list of saved programmings ("&Nuevo") or from the programming window's F5
// right after a save (MostrarGuardado). The window writes nothing but the
// user's search option.

#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaVisorDocumentos.h"

class FrmProRep : public VentanaVisorDocumentos, public ReceptorProgramaciones {
  Q_OBJECT

 public:
  explicit FrmProRep(QWidget* padre = nullptr);

  // A new window, or nullptr after bringing forward the one already open.
  static QWidget* Abrir();
  // The window open now; nullptr when none is.
  static FrmProRep* Abierta();

  // Shows the saved programming `id` with the header texts as handed over.
  void CargarProgramaciones(long long id, const QString& fuente, const QString& programa, const QString& periodo,
                            const QString& programados, const QString& clasificacion, const QString& fecha) override;

  // The programming window's F5 right after a save (its key in
  // `claveEntrada`): the viewer opens, or comes forward, on the saved
  // programming; its first "&Cancelar" closes it and gives the key back.
  static void MostrarGuardado(const QString& claveEntrada, long long id, const QString& fuente, const QString& programa,
                              const QString& periodo, const QString& programados, const QString& clasificacion,
                              const QString& fecha);

  // The programming on show.
  long long IdProgramacion() const { return id_; }

 protected:
  void TitularLineas() override;
  void BuscarLineas() override;
  void ExportarDocumento() override;

 private:
  void CargarLineas(bool busqueda);

  long long id_ = 0;
  // The bound values of ConsultaLineas, for the print.
  QVariantList valores_;

  FinReaccionesVentana finReacciones_{this};
};
