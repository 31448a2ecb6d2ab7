#pragma once
// "ZUZU > Reporte de Prestaciones Establecidas (REPES)": the monthly services
// report. "&Nuevo" shows the number of established services of source S and
// offers the months; "&Generar" lets through only the month that is due and
// lists the month's services of source S with their counts and costs and a
// totals row; a double-click on a service lists its patients; "&Aceptar"
// saves the report once the month's IMM is saved. After a save F5 on
// "&Nuevo" or "&Cancelar" opens the saved report in the viewer.

#include "interfaz/EventosControl.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmDudRps : public VentanaTrabajo, public BotonesInforme {
  Q_OBJECT

 public:
  explicit FrmDudRps(QWidget* padre = nullptr);

  QComboBox* CboMes = nullptr;
  QLineEdit* TxtPre = nullptr;
  Grilla* VfxRps = nullptr;
  QCheckBox* ChkCod = nullptr;
  QCheckBox* ChkPre = nullptr;
  QCheckBox* ChkNro = nullptr;
  QCheckBox* ChkCos = nullptr;
  QCheckBox* ChkTot = nullptr;

  // The key of the report saved last (for F5).
  long long IdRepes = 0;

 public slots:
  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void AbrirInformeGuardadoRps();
  // The patients of the service of the current row.
  void MostrarPacientesPrestacion();

 private:
  void MostrarBloqueado();
  QString AyudaCelda(int fila, int columna) const;

  MarcoInforme* marco_ = nullptr;

  FinReaccionesVentana finReacciones_{this};
};
