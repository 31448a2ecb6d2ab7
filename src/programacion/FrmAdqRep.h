#pragma once
// "Adquisición > Reportes > Solicitud de Cotización": one saved quotation
// request shown read-only (its header as handed over, its lines with their
// cost), searched among its lines and printed either as a quotation request
// or as a purchase request (with its total). The request comes from the
// list of saved requests ("&Nuevo") or from the request window's F5 right
// after a save (MostrarGuardado). The window writes nothing but the user's
// search option.

#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaVisorDocumentos.h"

class FrmAdqRep : public VentanaVisorDocumentos, public ReceptorCotizaciones {
  Q_OBJECT

 public:
  explicit FrmAdqRep(QWidget* padre = nullptr);

  static QWidget* Abrir();
  static FrmAdqRep* Abierta();

  // Shows the saved request `id` with the header texts as handed over (an
  // empty classification shows "0").
  void CargarCotizaciones(long long id, const QString& fuente, const QString& programa, const QString& fecha,
                          const QString& tipo, const QString& lista, const QString& solicitados,
                          const QString& clasificacion) override;

  // The request window's F5 right after a save (its key in `claveEntrada`).
  static void MostrarGuardado(const QString& claveEntrada, long long id, const QString& fuente, const QString& programa,
                              const QString& fecha, const QString& tipo, const QString& lista,
                              const QString& solicitados, const QString& clasificacion);

  long long IdCotizacion() const { return id_; }

 protected:
  void TitularLineas() override;
  void BuscarLineas() override;
  void ExportarDocumento() override;

 private:
  void CargarLineas(bool busqueda);

  long long id_ = 0;
  QVariantList valores_;

  FinReaccionesVentana finReacciones_{this};
};
