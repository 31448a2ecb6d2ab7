#pragma once
// "Recetario/Recibo": one recorded output document (as a rule an R/R) shown
// read-only, opened by the key "OtrRre" for the document whose SalId the
// caller put into IdRegistro. It shows the header, the patient with the age
// recorded for the attention, the services or diagnoses, the supply lines
// with their lot, quantities, costs and total, the observation, the
// prescriber and the dispenser, and prints the document on its template
// (ExportarConsultaSimple). It writes nothing.
//
// The window is loaded once, completely, when it opens; every showing is a
// new instance. Its grid loads overwrite NumeroRegistros, which it keeps at
// load and gives back once loaded and again when "&Cancelar" closes it.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLineEdit;
class QPushButton;

class FrmOtrRre : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmOtrRre(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // The document shown (IdRegistro at load), its source and programme.
  long long IdSalidaRecetario = 0;
  int IdFuenteRecetario = 0;
  int IdProgramaRecetario = 0;
  // The supplies statement: the grid's load and the printout's block.
  QString TextoSql;
  int NumeroRegistrosPrevio = 0;

  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtFin = nullptr;
  QLineEdit* TxtPrg = nullptr;
  QLineEdit* TxtAte = nullptr;
  QLineEdit* TxtAlt = nullptr;
  QLineEdit* TxtReg = nullptr;
  QLineEdit* TxtPac = nullptr;
  QLineEdit* TxtIde = nullptr;
  QLineEdit* TxtAfi = nullptr;
  QLineEdit* TxtOtr = nullptr;
  QLineEdit* TxtDom = nullptr;
  Grilla* VfxDia = nullptr;
  Grilla* VfxSum = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtPsr = nullptr;
  QLineEdit* TxtDsr = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdImprimir_Click();
  void CmdCancelar_Click();

 private:
  void CrearControles();
  void ConectarControles();
  void Form_Load();
  void ConfigurarGrillaPrestaciones();
  void ConfigurarGrillaSuministros();
  void MostrarCabeceraRecetario();
  void MostrarPacienteRecetario();
  void MostrarPrescriptorRecetario();
  void MostrarDispensadorRecetario();
  void CargarPrestacionesRecetario();
  void CargarDiagnosticosRecetario();
  void CargarSuministrosRecetario();
  void AgregarFilaTotales();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
