#pragma once
// "ZUZU > Consolidado de Pedido Trimestral (CPT)": the quarterly order of the
// facility. "&Nuevo" brings the four quarters and the facility's stock
// levels; "&Generar" lets through only the quarter that is due and fills the
// order from the saved monthly reports; "&Aceptar" passes the supervision
// gate (from the working year 2014 on a quarter's order is saved only after
// its automatic supervision) and saves the order with its programme orders.
//
// While the supervision window is open the order waits, locked: neither
// "&Cancelar" nor a new generation can take it away before the supervision
// calls GuardarReportesCPT back.

#include <array>

#include "informes/GeneracionCpt.h"
#include "interfaz/EventosControl.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmDudCpt : public VentanaTrabajo, public BotonesInforme {
  Q_OBJECT

 public:
  explicit FrmDudCpt(QWidget* padre = nullptr);

  QComboBox* CboTri = nullptr;
  QLineEdit* TxtMax = nullptr;
  QLineEdit* TxtMin = nullptr;
  Grilla* VfxCpt = nullptr;
  Grilla* VfxPrg = nullptr;
  Grilla* VfxCpp = nullptr;
  QCheckBox* ChkNom = nullptr;
  QCheckBox* ChkFof = nullptr;
  QCheckBox* ChkCon = nullptr;
  QCheckBox* ChkSum = nullptr;
  QCheckBox* ChkPro = nullptr;
  QCheckBox* ChkVen = nullptr;
  QCheckBox* ChkTot = nullptr;

  // Keys of the last save.
  long long IdCpt = 0;
  long long IdGestionCpt = 0;

  // Whether the window holds a generated order not saved yet (the state the
  // supervision needs and the save requires).
  bool PedidoGenerado() const;
  // The quarter of the generated order (item data and text of CboTri).
  int TrimestreElegido() const;
  QString NombreTrimestre() const;
  // The quarter's months, as the generation set them.
  int Mes(int posicion) const;
  // While the supervision window is open.
  bool EsperandoSupervision() const { return esperando_; }

 public slots:
  void Nuevo();
  void Generar();
  void Aceptar();
  void Cancelar();
  // Asks, saves the order and its programme orders, shows the saved look.
  // The supervision window calls it after saving a supervision.
  void GuardarReportesCPT();
  // The double-click on a monthly consumption (the current row, the column
  // double-clicked): the documents behind it.
  void MostrarRecetariosCelda(int columna);

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void ConfigurarGrillasCPT();
  void LimpiarNiveles();
  void LimpiarTrimestres();
  void ColorearNiveles(ColorVb color);
  void ColorearTrimestre(ColorVb color);
  void HabilitarTrimestre(bool habilitar);
  void MostrarBloqueado();
  void RechazarTrimestre();
  void AlternarColumnas(QCheckBox* casilla);
  void AbrirSupervision();
  void TerminarEspera();
  void AbrirVisor();
  void MostrarAyudaGrilla();

  GeneradorCpt generador_;
  bool generado_ = false;
  bool esperando_ = false;

  MarcoInforme* marco_ = nullptr;

  FinReaccionesVentana finReacciones_{this};
};
