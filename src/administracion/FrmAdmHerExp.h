#pragma once
// "Administración > Herramientas > Exportar Archivo de Conslolidación (AC)":
// exports, one month at a time, the consolidation file (*.con) the facility
// sends to its supplying level. "&Nuevo" shows the working year and the
// facility code (red, with a warning, when the code is not in the health
// network's list) and offers the months; choosing a month shows whether its
// IMM, REPES and (for the last month of a quarter) the quarter's CPT exist
// and the nine counts of its reports; "&Aceptar" asks the database again for
// those reports, refuses a missing one or the code "0", asks, and writes
// the file (ConsolidacionMensual.h).
//
// The window keeps what it was opened for: its key, and from "&Nuevo" the
// working year and the facility code; the month is the one chosen in its
// own combo.

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmAdmHerExp : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmHerExp(QWidget* padre = nullptr);

  QComboBox* CboMes = nullptr;
  Grilla* VfxInd = nullptr;
  QLineEdit* TxtGes = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtImm = nullptr;
  QLineEdit* TxtRep = nullptr;
  QLineEdit* TxtCpt = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();
  // A month chosen in CboMes: its report states and counts.
  void ElegirMes();

 private:
  void TitularGrillaIndicadores();
  void CargarIndicadores();
  void ColorearFilaIndicador(int fila);
  void ExportarArchivoConsolidacion();
  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  void ColorearCombo(ColorVb color);
  void HabilitarCombo(bool habilitar);
  void MostrarBloqueado();
  // A refusal of "&Aceptar": the warning, then the month combo focused.
  void Rechazar(const QString& mensaje);

  // What "&Nuevo" read, kept for this window's checks and file name.
  int gestion_ = 0;
  QString codigo_;

  FinReaccionesVentana finReacciones_{this};
};
