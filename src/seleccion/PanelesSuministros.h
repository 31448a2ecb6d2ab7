#pragma once
// The two panes of a supply selection window, shared by the selection window
// of the main menu (FrmSelSum) and its modal twin of the supply pick list
// (FrmOtrSelSum): on the left the catalogue of the window's kind, on the
// right the facility's selection of that kind, each under its search row (a
// combo choosing the code or the name, one code box or three name boxes, a
// "?" button); between them "Agregar >>", the count of selected items and
// "<< Quitar"; below, the automatic search and "&Aceptar".
//
// The panes do everything the two windows do alike: their searches and
// layouts, the keys of the search boxes, combos and grids, the user's
// automatic search, the grid tooltips and menus, adding a catalogue row and
// removing a selected one. A window builds them with its own places and
// texts (DisenoPaneles) and keeps for itself how it opens, "&Aceptar" and
// "&Cancelar".

#include <QPoint>
#include <QRect>
#include <QString>

#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace suministros {
struct ClaseSuministro;
}

// What differs between the window and the dialog: places in twips, the
// medicines' name title and the widths of the code and name columns, the
// caption of the automatic search, and the dialog's keys in the grids.
struct DisenoPaneles {
  QRect cboSum, txtSum, txtSu1, txtSu2, txtSu3, cmdSum, vfxSum;
  QRect cboSel, txtSel, txtSe1, txtSe2, txtSe3, cmdSel, vfxSel;
  QRect cmdAgregar, txtNro, cmdQuitar, chkBus, cmdAceptar;
  // The "Buscar:" labels at the left of the two search rows.
  QRect buscarSum, buscarSel;
  QString nombreMedicamentos;  // the catalogue's name title for medicines
  int anchoCodigo = 900;
  int anchoNombre = 2700;
  QString textoBusquedaAutomatica;
  // The dialog answers F2 in a grid on the key's release, and only while
  // the grid shows its active selection; the window on the press, always.
  bool dialogo = false;
};

class PanelesSuministros {
 public:
  QComboBox* CboSum = nullptr;
  QLineEdit* TxtSum = nullptr;
  QLineEdit* TxtSu1 = nullptr;
  QLineEdit* TxtSu2 = nullptr;
  QLineEdit* TxtSu3 = nullptr;
  QPushButton* CmdSum = nullptr;
  Grilla* VfxSum = nullptr;
  QComboBox* CboSel = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtSe1 = nullptr;
  QLineEdit* TxtSe2 = nullptr;
  QLineEdit* TxtSe3 = nullptr;
  QPushButton* CmdSel = nullptr;
  Grilla* VfxSel = nullptr;
  QPushButton* CmdAgregar = nullptr;
  QLineEdit* TxtNro = nullptr;
  QPushButton* CmdQuitar = nullptr;
  QCheckBox* ChkBus = nullptr;
  QPushButton* CmdAceptar = nullptr;

  // The kind (SelTip 1 to 6) the window serves; 0 for none.
  int TipoSeleccion = 0;
  // A key has reached one of the eight search boxes: Enter and the
  // automatic search act only once it is set.
  bool TextoEscrito = false;

  // The two searches, as "?" runs them: the pane emptied to its layout,
  // then every row that matches, with the live database opened around it.
  void CmdSum_Click();
  void CmdSel_Click();
  // The user's automatic search stored from the check box (nothing before
  // the panes are loaded).
  void ChkBus_Click();
  // The catalogue row in focus into the selection; the selection row in
  // focus out of it.
  void CmdAgregar_Click();
  void CmdQuitar_Click();

 protected:
  PanelesSuministros() = default;
  ~PanelesSuministros();
  PanelesSuministros(const PanelesSuministros&) = delete;
  PanelesSuministros& operator=(const PanelesSuministros&) = delete;

  // Creates the controls on the window and wires them. The window adds
  // "&Aceptar"'s own click.
  void CrearPaneles(QWidget* ventana, const DisenoPaneles& diseno);

  // The kind's description; nullptr while TipoSeleccion is none of the six.
  const suministros::ClaseSuministro* Clase() const;

  // Fills both panes for the kind: the two combos with their two items, the
  // layouts, the first catalogue rows, the whole selection and the count.
  // Runs on the connection the caller holds open.
  void CargarPaneles();
  // The catalogue of the kind: its first rows, or every row the search
  // matches; the selection of SelTip `tipo`, coloured by balance from stage
  // 6 on. Both on the caller's connection.
  void BuscarCatalogo(bool porBusqueda);
  void BuscarSeleccion(int tipo, bool porBusqueda);
  void TitularCatalogo();
  void TitularSeleccion();

  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  void HabilitarCampos(bool habilitar);
  void HabilitarBusquedaAutomatica(bool habilitar);
  // The panes ready for work once filled: white fields, the user's search
  // option on both "?" buttons, both grids, the fields, the automatic search
  // and "&Aceptar" enabled.
  void AbrirPaneles();
  // The catalogue's or the selection's first search box shown.
  void EnfocarBusquedaCatalogo();
  void EnfocarBusquedaSeleccion();

  // Whether an addition moves the workflow from stage 2 to 3 (the main
  // window's; the dialog never writes a stage).
  virtual bool RegistraEtapa() const = 0;

 private:
  friend class FiltroPaneles;

  // The keys and events of the panes' controls; true when taken.
  bool Filtrar(QObject* objeto, QEvent* evento);
  bool TeclaBusqueda(QLineEdit* caja, int tecla);
  bool TeclaGrilla(Grilla* grilla, int tecla, bool soltada);
  void GrillaEnfocada(Grilla* grilla);
  void MostrarMenuGrilla(Grilla* grilla, const QPoint& posicion);
  void AyudaFila(Grilla* grilla, const QPoint& posicion);
  void ElegirColumna(QComboBox* combo);
  void DesactivarMovimientos();
  bool EsCatalogo(const QObject* control) const;
  // The search of the box's pane.
  void BuscarPanel(const QLineEdit* caja);

  QWidget* ventana_ = nullptr;
  QObject* filtro_ = nullptr;
  DisenoPaneles diseno_;
};
