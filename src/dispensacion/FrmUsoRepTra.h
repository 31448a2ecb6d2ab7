#pragma once
// "Uso Racional > Reportes > Reporte de Transacciones (RT)": the money that
// passed through the pharmacy in a period, on the income side ("INGRESOS")
// or the expense side ("EGRESOS"), for the concept chosen among those of
// the type and source (ReporteTransacciones.h): one row per document with
// its date, kind, source, programme, number and amount, and a total row. A
// double click on a row of supplies opens its R/R; "&Imprimir" runs the
// statement of the last "&Generar" into the report's template, under the
// texts of that generation. The window only reads the database.

#include <QStringList>

#include "dispensacion/TextoConsulta.h"
#include "dispensacion/VentanaReporteUso.h"

class FrmUsoRepTra : public VentanaReporteUso {
  Q_OBJECT

 public:
  explicit FrmUsoRepTra(QWidget* padre = nullptr);
  static QWidget* Abrir();

  QComboBox* CboTip = nullptr;
  QComboBox* CboDsr = nullptr;
  QComboBox* CboPsr = nullptr;
  QComboBox* CboCon = nullptr;
  Grilla* VfxTra = nullptr;

  void CboTip_Click();

 protected:
  QList<QComboBox*> Filtros() const override;
  void TitularReporte() override;
  void LlenarFiltros() override;
  bool RechazarFiltros() override;
  void Generar() override;
  void Imprimir() override;
  void AbrirDetalle(int fila) override;
  void FuenteCambiada() override;
  void LimpiarResultados() override;

 private:
  void CrearControles();
  void ConectarControles();

  // The statement and the header texts of the last "&Generar".
  dispensacion::TextoConsulta consulta_;
  QStringList textosGenerados_;
};
