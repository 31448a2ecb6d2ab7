#pragma once
// The frame of the windows that show one list of a kind chosen at "&Nuevo"
// and print it to a spreadsheet: the banner, the search row (column, one or
// three boxes or a combo, "?" and the search-while-typing option), the grid,
// "Agrupar" and "&Imprimir", "&Nuevo", "&Cancelar", with the locked and
// loaded states and the keys of the search row and the grid.
//
// A window built on it creates the controls with CrearControlesLista, wires
// them with ConectarControlesLista and supplies what is its own: the lists
// "&Nuevo" loads, the search, and what the print exports.

#include <QPoint>
#include <QString>
#include <functional>

#include "interfaz/FilaBusqueda.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

struct TextosBusqueda;
class Grilla;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class VentanaListaReporte : public VentanaTrabajo, public ControlesBusqueda {
  Q_OBJECT

 public:
  explicit VentanaListaReporte(QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  QCheckBox* ChkAgr = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;
  // The period pickers (DtpIni, DtpFin of the search row) are made only by
  // a window that searches by a period (CrearFechasLista); nullptr otherwise.

  // The banner picture on show, below the application folder.
  QString BannerVentana;

  virtual void CmdNuevo_Click() = 0;
  virtual void CmdBuscar_Click() = 0;
  virtual void CboCol_Click() = 0;
  void CmdImprimir_Click();
  // A window with more to undo on "&Cancelar" (a report handed to it by
  // another window) replaces it.
  virtual void CmdCancelar_Click();
  void ChkBus_Click();
  void ChkAgr_Click();

  void LimpiarBusqueda();
  void ColorearBusqueda(ColorVb color);
  void HabilitarBusqueda(bool habilitar);
  void HabilitarOpcionesBusqueda(bool habilitar);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  // The controls, the grid named `nombreGrilla` among them, in their tab
  // order; returns the grid.
  Grilla* CrearControlesLista(const char* nombreGrilla);
  // The two period pickers in the place of the search boxes, hidden, after
  // CboBus in the tab order. Enter in either checks the period
  // (ValidarPeriodo) and searches when it is valid; Backspace goes back to
  // DtpIni from DtpFin and to the column from DtpIni. Call after
  // CrearControlesLista and before ConectarControlesLista. The first stands
  // at the boxes' left edge; the second's place and both widths are the
  // window's (in twips).
  void CrearFechasLista(int izquierdaFin = 7650, int ancho = 1800);
  // The buttons, the options, the search boxes' keys and typing, and the
  // hints; the window wires CboBus itself.
  void ConectarControlesLista();
  // The whole frame at once: the controls (CrearControlesLista), their
  // wiring (ConectarControlesLista), the focus colours, the grid's menu and
  // its cell help. Returns the grid.
  Grilla* MontarLista(const char* nombreGrilla);

  // Shows the picture `nombre` of the installation, else the program's; none
  // at all leaves the banner empty.
  void MostrarBanner(const QString& nombre);
  // The locked state: "&Nuevo" alone is enabled.
  void BloquearLista();
  // The loaded state, after the list was filled: the connection is closed
  // and the search, the grid and "&Imprimir" are enabled.
  void EntrarEstadoCargado();
  // "&Nuevo" abandoned (a popup closed without a choice): the window stays
  // locked and "&Nuevo" is marked.
  void SalidaTemprana();
  // Where a popup of `elementos` items opens: just above "&Nuevo".
  QPoint PosicionMenu(int elementos) const;
  // The services popup under "&Nuevo" with the items of one source, those
  // of source P named after the programme's acronym `siglas`; the choice is
  // left in OpcionMenu.
  void ElegirClaseServicios(bool fuenteS, const QString& siglas);
  // The popup of the active programmes of services above "&Nuevo"; the
  // choice is left in IdPrograma (and NombrePrograma). With none active or
  // none chosen the window stays locked (SalidaTemprana) and it is false.
  // The connection is open.
  bool ElegirProgramaServicios();
  // Merges equal cells of the first three columns while "Agrupar" is ticked.
  void AplicarAgrupacion();
  // The search control a column searches by: one box, three boxes, the
  // combo of groups or the period pickers; the others are hidden.
  enum class ControlColumna { Una, Tres, Combo, Fechas };
  void MostrarControlBusqueda(ControlColumna control);
  // The same for the column chosen; a column that searches by the combo of
  // groups has it filled by `cargarGrupos` first (a failure of the database
  // is told to the user).
  void MostrarControlBusqueda(ControlColumna control, const std::function<void()>& cargarGrupos);
  // What the user entered in the search row's column and boxes, and the
  // search-while-typing option.
  void LeerBusqueda(TextosBusqueda& b) const;
  // A column that searches by the group chosen in the combo, with none
  // chosen: the user is told `aviso` and the combo takes the focus. True
  // when so, and there is nothing to search by.
  bool FaltaGrupoBusqueda(bool porGrupo, const QString& aviso);
  // Runs `listar` (which fills the grid) on the connection opened for it,
  // telling the user of a failure of the database.
  void ListarConConexion(const std::function<void()>& listar);
  // Keys of the grid.
  virtual bool TeclaGrilla(int tecla);

  // The print of the list on show, with the window busy; the connection is
  // the routine's to open and close.
  virtual void ExportarLista() = 0;
  // "&Cancelar" from the loaded state forgets the list it had loaded.
  virtual void OlvidarLista() {}

  Grilla* grillaLista_ = nullptr;
  // The search row: its keys, the typed mark (only "&Cancelar" clears it)
  // and the stored option.
  FilaBusqueda* filaBusqueda_ = nullptr;
};
