#pragma once
// "Administración > Modificaciones": corrects a stored record one field at a
// time. One window serves every kind of record by its key (see
// ModificacionRegistros.h): "&Nuevo" finds the record through the kind's pick
// list (or menu), the record shows as one grid row per field, a row opens in
// the one editor that suits it (text, combo or date, all at the same place),
// the button beside the editor applies the checked value to the row, and
// "&Aceptar" writes every row back in one transaction with its audit row.

#include <QString>

#include "administracion/ModificacionRegistros.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmMod : public VentanaTrabajo, public ReceptorModificacion, public ReceptorModificacionPersonas {
  Q_OBJECT

 public:
  explicit FrmAdmMod(QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  QLineEdit* TxtReg = nullptr;
  QComboBox* CboReg = nullptr;
  QDateEdit* DtpReg = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxMod = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The key of the record in the grid; the save writes to it.
  long long IdRegistroActual = 0;
  // The audit key the last save took.
  long long IdModificacion = 0;
  // The own account's current password as typed and applied (kept until the
  // window closes).
  QString ContrasenaActual;
  // The own account's new password and its confirmation as typed and
  // applied; like ContrasenaActual they live only in the window.
  QString ContrasenaNueva;
  QString ContrasenaConfirmacion;
  // The dispenser row behind the own account.
  long long IdDispensadorUsuario = 0;
  // The kind (DiaTip) of the loaded diagnosis.
  int TipoDiagnostico = 0;

  // The loaders the pick lists call back with the chosen key.
  void CargarPaciente(long long id) override;
  void CargarPrescriptor(long long id) override;
  void CargarDispensador(long long id) override;
  void CargarRepresentante(long long id) override;
  void CargarDiagnostico(long long id) override;
  void CargarProveedor(long long id) override;
  void CargarReceptor(long long id) override;
  void CargarSuministro(long long id) override;
  void CargarLote(long long id) override;
  void CargarPrograma(long long id);
  // The logged-in user's own account (its rows and writer plug in with the
  // account's kind).
  void CargarUsuarios();
  // Reads the record of `id` with the window's kind and shows its rows; a
  // missing record warns and leaves the grid without any row.
  void CargarRegistro(long long id);

  // ---- The field rows, for the kinds' own checks -------------------------------------------
  int FilasCampoGrilla() const;    // field rows (the title row aside)
  FilaCampo Fila(int fila) const;  // 1-based
  void FijarFila(int fila, const FilaCampo& campo);
  FilasCampo FilasGrilla() const;
  // The field row open in an editor (1-based); 0 when none is open.
  int FilaAbierta() const;
  // The record as its loader read it.
  const RegistroModificacion& RegistroCargado() const { return cargado_; }

  // ---- The field editors ----------------------------------------------------------------------
  void TitularGrillaModificacion();
  void LimpiarEditores();
  void ColorearEditores(ColorVb color);
  void HabilitarEditores(bool habilitar);
  void AbrirEdicionFila();
  void CerrarEdicionFila();

 public slots:
  void Nuevo();
  void Agregar();
  void Aceptar();
  void Cancelar();

 private:
  const ClaseModificacion* Clase() const { return ClaseModificacionDe(OpcionVentana); }
  bool EdicionAbierta() const;
  void EnfocarGrilla();
  void MostrarFilas(const RegistroModificacion& registro);
  void ElegirPrograma();
  void TerminarEdicion();
  bool ComprobarEditor();
  void EscribirValor(int fila);

  RegistroModificacion cargado_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};

// The kind of "AdmModPrg" chooses its programme from the programme menu over
// "&Nuevo"; for the kinds' own files.
void ElegirProgramaModificacion(FrmAdmMod& ventana);
