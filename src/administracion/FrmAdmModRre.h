#pragma once
// The correction of a recorded R/R ("AdmModRre"): "&Nuevo" opens the list
// of recorded R/R, which refuses a month with its IMM or REPES and hands the
// chosen document back (CargarRecetarioAdmMod). The window loads it and
// lets the user change its kind, document number, source and programme,
// patient, services or diagnoses, attention and discharge dates,
// observation, prescriber and dispenser; the dispensed lines are shown only.
// "&Aceptar" checks the fields, confirms each change of kind, source and
// programme, and saves the corrections in one transaction
// (ModificacionRecetario.h); "&Cancelar" asks before dropping them.
//
// Looks: locked (grey, empty), editing (white), saved (light blue). What the
// document was loaded with (key, source, programme, the combos' texts) is
// kept in the window's own members.

#include <QDate>
#include <QString>

#include "dispensacion/ControlesReceta.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class DiagnosticosReceta;
class Grilla;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmModRre : public VentanaTrabajo,
                     public ReceptorRecetarioCorreccion,
                     public ReceptorPaciente,
                     public ReceptorPrescriptor,
                     public ReceptorDispensador,
                     public ReceptorPrestacion,
                     public ControlesReceta {
  Q_OBJECT

 public:
  explicit FrmAdmModRre(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // The document as loaded.
  long long IdSalida = 0;
  int IdFinanciamientoCargado = 0;
  int IdProgramaCargado = 0;
  QString TipoCargado;
  QString FinanciamientoCargado;
  QString ProgramaCargado;
  // The people and the age now shown.
  long long IdPaciente = 0;
  long long IdPrescriptor = 0;
  long long IdDispensador = 0;
  int EdadAnios = 0;
  int EdadMeses = 0;
  int EdadDias = 0;
  QString NombrePaciente;
  QString SexoPaciente;
  QDate FechaNacimiento;
  int EstadoPaciente = 1;
  long long IdPrestacionElegida = 0;
  bool ListaNumeroAbierta = false;
  QString BannerVentana;

  // The R/R list's hand-over and the pick lists'.
  void CargarRecetarioAdmMod(long long salId, const QString& numero, const QString& documento, const QString& programa,
                             const QString& registro, const QString& atencion, const QString& alta, int finId,
                             int prgId, int tipo) override;
  void CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QDate& nacimiento,
                      int estado) override;
  void CargarPrescriptor(long long id, const QString& nombre, int estado) override;
  void CargarDispensador(long long id, const QString& nombre, int estado) override;
  void CargarPrestacion(long long id, const QString& codigo, const QString& nombre) override;

  // Private routines of the window, open to the tests.
  void ConfigurarGrillaDiagnosticos();
  void ConfigurarGrillaSuministros();
  void LimpiarTextos();
  void LimpiarCampos();
  void ColorearTextos(ColorVb color);
  void ColorearCampos(ColorVb color);
  void HabilitarCampos(bool habilitar);
  bool ExisteIdEnGrilla(long long id) const;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CmdPaciente_Click();
  void CmdPrescriptor_Click();
  void CmdDispensador_Click();
  void CmdDiagnostico_Click();
  void CboRre_Click();
  void CboFin_Click();
  void CboPrg_Click();

  // Besides the shared part's controls (ControlesReceta): the source and
  // programme.
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  void AspectoBloqueado();
  void AspectoGuardado();
  QList<QWidget*> Textos() const;
  QList<QWidget*> Campos() const;
  QList<QPushButton*> BotonesPuntos() const;
  bool LeerDocumento();
  int TipoElegido() const;
  int FuenteElegida() const;
  int ProgramaElegido() const;
  QString NombreFuenteCargada() const;
  // The grid emptied and laid out again, its count 0.
  void VaciarDiagnosticos();
  void DtpAte_Change();
  void DtpAlt_Change();
  bool ValidarCorreccion();
  bool ModificacionConLineas() const;

  DiagnosticosReceta* diagnosticos_ = nullptr;
  // The source and programme the combos showed after the last accepted
  // choice: a choice equal to them is no change.
  int fuenteMostrada_ = 0;
  int programaMostrado_ = 0;
  QDate registro_;

  FinReaccionesVentana finReacciones_{this};
};
