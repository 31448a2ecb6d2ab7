#pragma once
// "Uso Racional > Reportes > Reporte de Atenciones Agrupadas (RAA)": for a
// period, one financing source (or all), one programme (or all, under the
// programme source) and one attention type, each service and diagnosis
// attended with its attentions and costs, a totals row, and beside the grid
// the number of distinct patients and of distinct services and diagnoses
// (ReporteRaa.h). Six switches show or hide the columns; a double click
// lists the documents behind a row; "&Imprimir" prints with or without the
// supplies cost. The drill-down and the print use the choices of the last
// "&Generar", kept with its report.

#include <QStringList>

#include "dispensacion/ReporteRaa.h"
#include "dispensacion/VentanaReporteUso.h"

class QCheckBox;
class QLineEdit;

class FrmUsoRepRaa : public VentanaReporteUso {
  Q_OBJECT

 public:
  explicit FrmUsoRepRaa(QWidget* padre = nullptr);
  static QWidget* Abrir();

  QComboBox* CboTip = nullptr;
  Grilla* VfxRaa = nullptr;
  QLineEdit* TxtPac = nullptr;
  QLineEdit* TxtAte = nullptr;
  QCheckBox* ChkCod = nullptr;
  QCheckBox* ChkAte = nullptr;
  QCheckBox* ChkNro = nullptr;
  QCheckBox* ChkCos = nullptr;
  QCheckBox* ChkTot = nullptr;
  QCheckBox* ChkSum = nullptr;

 protected:
  QList<QComboBox*> Filtros() const override;
  void TitularReporte() override;
  void LlenarFiltros() override;
  bool RechazarFiltros() override;
  void Generar() override;
  void Imprimir() override;
  void AbrirDetalle(int fila) override;
  QString AyudaFila(int fila, int columna) const override;
  void HabilitarColumnas(bool habilitar) override;
  void LimpiarResultados() override;
  QList<QWidget*> Resultados() const override;

 private:
  void CrearControles();
  void ConectarColumnas();

  // The last "&Generar": its choices and the texts of its lists and period.
  dispensacion::raa::OpcionesRaa generado_;
  QStringList textosGenerados_;
};
