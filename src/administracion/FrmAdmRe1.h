#pragma once
// "Administración > Reportes > Control de Saldos (FIM/GAM)": one saved
// balance control shown read-only (its header as handed over, its lines
// with their differences, the value of the differences and the three
// summary lines), searched among its lines and printed to the template of
// its kind. The control comes from the list of saved controls ("&Nuevo") or
// from the balance-control tool right after a save (CargandoRegistro set;
// then the first "&Cancelar" closes the window and gives the tool its key
// back). The window writes nothing but the user's search option.

#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaVisorDocumentos.h"

class FrmAdmRe1 : public VentanaVisorDocumentos, public ReceptorControlSaldos {
  Q_OBJECT

 public:
  explicit FrmAdmRe1(QWidget* padre = nullptr);

  // A new window, or nullptr after bringing forward the one already open.
  static QWidget* Abrir();
  // The window open now; nullptr when none is.
  static FrmAdmRe1* Abierta();

  void CargarControlSaldos(long long numero, const QString& nombreTipo, const QString& responsable,
                           const QString& representante, const QString& observacion, const QString& fecha,
                           int tipo) override;

  // The control on show and its kind (which chooses the print template).
  long long NumeroControl() const { return numero_; }
  int TipoControl() const { return tipo_; }
  // The template of a kind: 1 and 2 their own, any other the third.
  static QString PlantillaTipo(int tipo);

 protected:
  void TitularLineas() override;
  void BuscarLineas() override;
  void ExportarDocumento() override;

 private:
  void CargarDetalleControl(bool busqueda);
  void CalcularResumenControl();

  long long numero_ = 0;
  int tipo_ = 0;
  // The bound values of ConsultaLineas, for the print.
  QVariantList valores_;

  FinReaccionesVentana finReacciones_{this};
};
