#pragma once
// "ZUZU > Supervisión Automática": the quarterly supervision that the
// responsible of the pharmacy answers before the quarter's order is saved.
// Opened only by the order window's save gate. "&Nuevo" checks the national
// updates, confirms that the logged user's dispenser is the responsible and
// asks the password again; the password dialog then loads the questions and
// computes the indicators (CargarSupervision). "&Aceptar" saves the answers
// and indicators, closes the window and calls the order's save back.
//
// The quarter is read from the order window once, at the first "&Nuevo",
// and kept: the order window stays locked while this one is open.

#include "interfaz/EventosControl.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/VentanaTrabajo.h"
#include "interfaz/ReceptoresContrasena.h"

class Grilla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDudSup : public VentanaTrabajo, public ReceptorCargarSupervision, public BotonesInforme {
  Q_OBJECT

 public:
  explicit FrmDudSup(QWidget* padre = nullptr);

  QLabel* LblTex = nullptr;
  QLineEdit* TxtPer = nullptr;
  QLineEdit* TxtNro = nullptr;
  Grilla* VfxSup = nullptr;
  Grilla* VfxAut = nullptr;
  QLineEdit* TxtRes = nullptr;
  QComboBox* CboRes = nullptr;

  int MesInicialTrimestre = 0;
  int MesFinalTrimestre = 0;

  // Fills CboRes with the options of the answer type.
  void CargarComboRespuesta(int tipo);
  // Called back by the password dialog: questions and indicators.
  void CargarSupervision() override;
  // How many questions have an answer.
  int ContarPreguntasRespondidas() const;
  // The key of the saved supervision (0 before the save).
  long long IdSupervision() const { return supId_; }

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();
  // Opens the editor of the current row's answer.
  void AbrirEditorRespuesta();
  // Applies the option chosen in CboRes.
  void AplicarRespuestaElegida();
  // Applies the number typed in TxtRes.
  void AplicarRespuestaEscrita();

 private:
  void ColorearTextosSupervision(ColorVb color);
  void TerminarRespuesta();
  void VolverAGrilla();
  // The order window's quarter, read once; false (with a message) when the
  // order window holds no generated order.
  bool LeerTrimestre();

  long long dsrId_ = 0;
  long long supId_ = 0;
  int trimestre_ = 0;
  QString nombreTrimestre_;
  // CboRes has dropped its list since it took the focus: only then does a
  // change of its choice apply the answer.
  bool listaAbierta_ = false;

  FinReaccionesVentana finReacciones_{this};
};
