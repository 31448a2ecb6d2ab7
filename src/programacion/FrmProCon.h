#pragma once
// "Programación > Consumo Histórico": a programming of needs drawn up from
// the consumption the facility reported in its saved quarterly orders.
// "&Nuevo" takes the next number and fills the filters (source, programme,
// date, year, twelve-month period, classification); "&Generar" lists the
// supplies with their average lot cost, the twelve months of the period,
// the average and the year's total; the user gives each supply an
// increment in percent and an observation, or removes supplies; "&Aceptar"
// saves the programming (header, lines and the last-use stamp in one
// transaction). After a save F5 on "&Nuevo" or "&Cancelar" shows it in the
// report window.
//
// The window keeps what the programming was started with (its number) in
// its own members; the computing and the save are those of
// programacion/Programacion.h.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmProCon : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmProCon(QWidget* padre = nullptr);
  static QWidget* Abrir();

  void Form_Load();

  // The number taken by "&Nuevo" (highest saved + 1).
  long long NumeroProgramacion = 0;
  // The increment list was dropped down since the editor was placed: only
  // then does a click in it apply a choice.
  bool ListaIncrementoAbierta = false;

  QPushButton* CmdNuevo = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QComboBox* CboAno = nullptr;
  QComboBox* CboPer = nullptr;
  QComboBox* CboCla = nullptr;
  QPushButton* CmdGenerar = nullptr;
  Grilla* VfxCon = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;
  QCheckBox* ChkFof = nullptr;
  QCheckBox* ChkCon = nullptr;
  QCheckBox* ChkCos = nullptr;
  QCheckBox* ChkMen = nullptr;
  QCheckBox* ChkSum = nullptr;
  QComboBox* CboInc = nullptr;
  QLineEdit* TxtTot = nullptr;
  QLineEdit* TxtPro = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtNro = nullptr;

  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CboFin_Click();
  void CboCla_Click();

  // Rows whose "Programado" is above 0.
  int ContarSuministrosProgramados() const;
  // Delete on the grid: the supplies without consumption history after one
  // question, else the current supply after its question.
  void QuitarSuministroProgramado();
  // Places the increment (column 20) or observation (column 24) editor
  // over the current row; `porTecla` for Enter, I and O.
  void ColocarEditor(int columna, bool porTecla);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  void TitularGrillaProgramacion();
  QList<QWidget*> Filtros() const;
  void ColorearFiltros(ColorVb color);
  void ColorearTotales(ColorVb color);
  void HabilitarFiltros(bool habilitar);
  void HabilitarColumnas(bool habilitar);
  void LimpiarFiltros();
  void ActualizarTotales();
  // True when the combo shows a classification or monitoring group.
  bool HayClaseElegida() const;
  void AplicarIncremento();
  void CerrarEditorIncremento(bool siguiente);
  void GuardarObservacion();
  void VolverAGrilla(bool siguiente);
  void MostrarEnReporte();
  void MostrarMenuGrilla(const QPoint& posicion);
  void MostrarGrafica();
  QString AyudaFila(int fila) const;

  // True while "&Nuevo" fills the combos: their changes are no choice.
  bool llenando_ = false;

  FinReaccionesVentana finReacciones_{this};
};
