#pragma once
// The two panes that the selection window of services, programmes and kits
// (FrmSelPre) and the service selection dialog of the service pick list
// (FrmOtrSelPre) share: the national catalogue on the left and the
// facility's selection on the right, each with its search row (the search
// option, one box or three, "?"), "Agregar >>" and "<< Quitar" between them
// with the count of the selection, and the automatic-search box. The panes
// are built here on the window, placed where the window says, and act here:
// searches, keys, the grids' focus, menu and tooltips, adding and removing.
// What each window does around them (opening, "&Nuevo", "&Aceptar",
// "&Cancelar", the caption) stays in the window.
//
// Adding and removing write through the data side (SeleccionPrestaciones.h),
// each in one transaction; the grids and the count change only once it is
// committed. The window's main panes bring a new service's related
// medicines and supplies and advance the workflow stage from 2 to 3; the
// dialog's do neither.

#include <QObject>
#include <QRect>
#include <QString>
#include <array>

#include "plataforma/Colores.h"
#include "seleccion/SeleccionPrestaciones.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Where the window puts each control, in pixels.
struct LugaresPaneles {
  QRect cboPre, txtPre, cmdPre, vfxPre;
  std::array<QRect, 3> txtPr;
  QRect cmdAgregar, txtNro, cmdQuitar;
  QRect cboSel, txtSel, cmdSel, vfxSel;
  std::array<QRect, 3> txtSe;
  QRect chkBus;
  QString textoChkBus;
};

// The panes' controls, under the names the windows give them too.
struct ControlesPanelesPre {
  QComboBox* CboPre = nullptr;
  QLineEdit* TxtPre = nullptr;
  QLineEdit* TxtPr1 = nullptr;
  QLineEdit* TxtPr2 = nullptr;
  QLineEdit* TxtPr3 = nullptr;
  QPushButton* CmdPre = nullptr;
  Grilla* VfxPre = nullptr;
  QPushButton* CmdAgregar = nullptr;
  QLineEdit* TxtNro = nullptr;
  QPushButton* CmdQuitar = nullptr;
  QComboBox* CboSel = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtSe1 = nullptr;
  QLineEdit* TxtSe2 = nullptr;
  QLineEdit* TxtSe3 = nullptr;
  QPushButton* CmdSel = nullptr;
  Grilla* VfxSel = nullptr;
  QCheckBox* ChkBus = nullptr;
};

class PanelesSeleccionPre : public QObject, public ControlesPanelesPre {
  Q_OBJECT

 public:
  // `dialogo`: the dialog's panes (narrower service columns, no related
  // supplies, no workflow stage).
  PanelesSeleccionPre(QWidget* ventana, const LugaresPaneles& lugares, bool dialogo);

  // The list the panes show, fixed by the window before it fills them.
  // `Lectura` false (a dialog opened for another financing source) leaves
  // the grids laid out but empty and makes every search read nothing.
  seleccion::AmbitoSeleccion Ambito;
  bool Lectura = true;

  // A key has reached one of the eight search boxes: Enter and the
  // automatic search act only once it is set. Only the window clears it.
  bool TextoEscrito = false;

  // Fills the panes as "&Nuevo" (or the dialog's opening) does, on the
  // connection the caller holds open: both combos get exactly the three
  // options of the list with the second chosen, both grids are laid out and
  // filled, and the count is computed. Throws ErrorBaseDatos.
  void Cargar();

  // The search buttons: the pane laid out again and filled by the search,
  // each with its own opening of the connection.
  void CmdPre_Click();
  void CmdSel_Click();
  // The automatic-search box clicked by the user: the option stored for the
  // user (only once the combos hold their options).
  void ChkBus_Click();
  void CmdAgregar_Click();
  void CmdQuitar_Click();

  // The field routines of both panes: the combos and the eight boxes (and
  // the count's colour).
  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  void HabilitarCampos(bool habilitar);
  void HabilitarBusquedaAutomatica(bool habilitar);
  void HabilitarGrillas(bool habilitar);
  // The user's option shown on the check box and both "?" buttons.
  void AplicarOpcion();
  // "Agregar >>" and "<< Quitar" in the button face, disabled.
  void DesactivarMovimientos();

  // The focus to the pane's single box when it is shown, else to its first
  // of three when that is.
  void EnfocarBusquedaCatalogo();
  void EnfocarBusquedaSeleccion();

  // The selection's count, as its box shows it.
  int Cantidad() const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles(QWidget* ventana, const LugaresPaneles& lugares);
  void Conectar();
  void TitularCatalogo();
  void TitularSeleccion();
  void BuscarCatalogo(bool porBusqueda);
  void BuscarSeleccion(bool porBusqueda);
  seleccion::BusquedaPanel BusquedaCatalogo() const;
  seleccion::BusquedaPanel BusquedaSeleccionActual() const;
  // The three boxes or the single one, by the combo's option.
  void CambiarCajas(QComboBox* combo);

  // Keys of the boxes, the combos and the grids; true when taken.
  bool TeclaCaja(QLineEdit* caja, int tecla, bool escribe);
  bool TeclaGrilla(Grilla* grilla, int tecla);
  // A grid that takes the focus: its first row current, its selection
  // light grey, and its pane's button enabled, yellow and pressed by Enter.
  void GrillaEnfocada(Grilla* grilla);
  // The grid menu and the row's code and name as the tooltip.
  void MenuGrilla(Grilla* grilla, const QPoint& posicion);
  void AyudaFila(Grilla* grilla, const QPoint& punto);

  void FijarCantidad(int cantidad);

  QWidget* ventana_;
  bool dialogo_;
};
