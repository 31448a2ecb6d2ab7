#pragma once
// "Uso Racional > Reportes > Reporte de Atenciones Realizadas (RAR)": every
// service line and diagnosis line of the working year's documents
// discharged in a period, with the patient, the document, the age and the
// line's counts (ReporteRar.h), narrowed by source and programme,
// prescriber, sex, age range and a classification; a totals row; the cost
// columns on demand; a double click opens the row's R/R; "&Imprimir" prints
// with or without the costs, under the choices of the last "&Generar".
// Choosing a classification marks its members (one transaction), the only
// write of the window.

#include <QStringList>

#include "dispensacion/VentanaReporteUso.h"

class QCheckBox;

class FrmUsoRepRar : public VentanaReporteUso {
  Q_OBJECT

 public:
  explicit FrmUsoRepRar(QWidget* padre = nullptr);
  static QWidget* Abrir();

  QComboBox* CboPsr = nullptr;
  QComboBox* CboSex = nullptr;
  QComboBox* CboAn1 = nullptr;
  QComboBox* CboAn2 = nullptr;
  QComboBox* CboClt = nullptr;
  QComboBox* CboCla = nullptr;
  Grilla* VfxRar = nullptr;
  QCheckBox* ChkSum = nullptr;

  void CboClt_Click();
  void CboCla_Click();

 protected:
  QList<QComboBox*> Filtros() const override;
  void TitularReporte() override;
  void LlenarFiltros() override;
  bool RechazarFiltros() override;
  void Generar() override;
  void Imprimir() override;
  void AbrirDetalle(int fila) override;
  void HabilitarColumnas(bool habilitar) override;
  void LimpiarResultados() override;

 private:
  void CrearControles();
  void ConectarControles();

  // The header texts of the last "&Generar".
  QStringList textosGenerados_;
};
