#pragma once
// "ZUZU > Informe Mensual de Movimiento (IMM)": the monthly movement report.
// "&Nuevo" offers the twelve months; "&Generar" lets through only the month
// that is due and fills the report from the stock ledger and the previous
// report; the user reviews it, hides or shows column groups and drills from
// a movement cell into the documents behind it; "&Aceptar" checks it
// against the ledger and saves it with its per-programme reports (the
// December report closes the working year after a forced backup). After a
// save F5 on "&Nuevo" or "&Cancelar" opens the saved report in the viewer.

#include "interfaz/EventosControl.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmDudImm : public VentanaTrabajo, public BotonesInforme {
  Q_OBJECT

 public:
  explicit FrmDudImm(QWidget* padre = nullptr);

  QComboBox* CboMes = nullptr;
  QLineEdit* TxtMed = nullptr;
  QLineEdit* TxtIns = nullptr;
  QLineEdit* TxtRea = nullptr;
  Grilla* VfxImm = nullptr;
  // Working grids, never shown: the programmes with their report keys and
  // the per-programme lines.
  Grilla* VfxPrg = nullptr;
  Grilla* VfxImp = nullptr;
  QCheckBox* ChkSum = nullptr;
  QCheckBox* ChkFof = nullptr;
  QCheckBox* ChkCon = nullptr;
  QCheckBox* ChkSeg = nullptr;
  QCheckBox* ChkPro = nullptr;
  QCheckBox* ChkVen = nullptr;
  QCheckBox* ChkTot = nullptr;

  // The key of the report saved last (for F5) and its working year's key.
  long long IdImm = 0;
  long long IdGestionImm = 0;
  // True once the December backup made both copies.
  bool BackUpGuardado = false;

 public slots:
  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  // F5 on "&Nuevo" or "&Cancelar": the saved report in the viewer.
  void AbrirInformeGuardadoImm();
  // The documents behind the cell of the current row in `columna`.
  void MostrarDocumentosCelda(int columna);

 private:
  void LimpiarContadores();
  void LimpiarMeses();
  void ColorearContadores(ColorVb color);
  void ColorearMeses(ColorVb color);
  void HabilitarMeses(bool habilitar);
  void Bloquear();
  void MostrarBloqueado();
  // A refusal of the month gate: the warning (when any), the month list
  // yellow, without a choice and focused.
  void RechazarMes(const QString& aviso);
  // The checks of "&Aceptar" up to the question; true when one refused.
  bool ValidarGuardado(const QString& nombreMes);
  bool ConfirmarCierreGestion(const QString& nombreMes);
  void GuardarInforme(bool cerrarGestion);
  // The tooltip of the grid cell under the pointer.
  QString AyudaCelda(int fila, int columna) const;

  MarcoInforme* marco_ = nullptr;

  FinReaccionesVentana finReacciones_{this};
};
