#pragma once
// "Administración > Herramientas > Configuraciones": the five facility
// settings and the age ranges covered per financing source and programme,
// with the sections of the data corrections beside them. Nothing works
// until "&Nuevo" and the user's password (the password dialog calls
// CargarConfiguraciones back); "Configurar" writes the settings, "Agregar"
// and the Delete key on the grid add and remove age ranges. After every
// change the window takes one look (MostrarCambioRealizado); "&Cancelar"
// returns from editing to the locked look, or closes it.
//
// The data side is AjustesSistema.h.

#include <QList>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresContrasena.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmAdmHerCon : public VentanaTrabajo, public ReceptorCargarConfiguraciones {
  Q_OBJECT

 public:
  explicit FrmAdmHerCon(QWidget* padre = nullptr);

  // Settings.
  QComboBox* CboNum = nullptr;
  QComboBox* CboReg = nullptr;
  QComboBox* CboSer = nullptr;
  QComboBox* CboAct = nullptr;
  QComboBox* CboAle = nullptr;
  QPushButton* CmdConfigurar = nullptr;
  // Age ranges.
  QComboBox* CboFue = nullptr;
  QComboBox* CboPrg = nullptr;
  QComboBox* CboNro = nullptr;
  QComboBox* CboRd1 = nullptr;
  QComboBox* CboRa1 = nullptr;
  QComboBox* CboRd2 = nullptr;
  QComboBox* CboRa2 = nullptr;
  QComboBox* CboRd3 = nullptr;
  QComboBox* CboRa3 = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxCob = nullptr;
  // Transfer of a supply's movements.
  QLineEdit* TxtSuo = nullptr;
  QLineEdit* TxtCoo = nullptr;
  QPushButton* CmdSumOri = nullptr;
  QLineEdit* TxtSun = nullptr;
  QLineEdit* TxtCon = nullptr;
  QPushButton* CmdSumNue = nullptr;
  QPushButton* CmdTransferir = nullptr;
  // Grouping of duplicate patients.
  QLineEdit* TxtPao = nullptr;
  QPushButton* CmdPacOri = nullptr;
  QLineEdit* TxtPad = nullptr;
  QPushButton* CmdPacDup = nullptr;
  QPushButton* CmdAgrupar = nullptr;
  // Moving a programme's data.
  QComboBox* CboPro = nullptr;
  QComboBox* CboPrd = nullptr;
  QPushButton* CmdMover = nullptr;
  // Frame.
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // Called back by the password dialog: fills every list and enters editing.
  void CargarConfiguraciones() override;

 public slots:
  void Nuevo();
  void Cancelar();
  void Configurar();
  void Agregar();
  void QuitarCobertura();

 private:
  // The frame's two fixed groups.
  QList<QComboBox*> Combos() const;
  QList<QLineEdit*> Textos() const;
  QList<QComboBox*> CombosAjustes() const;
  void LimpiarTextos();
  void VaciarCombos();
  void DeseleccionarCombos();
  void ColorearCombos(ColorVb color);
  void ColorearTextos(ColorVb color);
  void HabilitarCombos(bool habilitar);
  // The look after a successful change of any section; `conservarAjustes`
  // (after "Configurar") keeps the settings combos' choices and leaves
  // CboSer disabled, CboReg enabled.
  void MostrarCambioRealizado(bool conservarAjustes);
  void MostrarBloqueado();

  // Settings.
  void ElegirAjuste(QComboBox* combo);
  void ComprobarServidor();
  // Age ranges.
  void ConfigurarGrilla();
  void CargarCoberturas();
  void ElegirFuente();
  void ElegirNumeroRangos();
  void EntrarPrograma();
  QComboBox* EdadDesde(int rango) const;
  QComboBox* EdadHasta(int rango) const;
  // Enter moves the focus to the first of `siguientes` that is enabled.
  void EnterA(QWidget* control, const QList<QWidget*>& siguientes);

  FinReaccionesVentana finReacciones_{this};
};
