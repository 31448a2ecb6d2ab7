#pragma once
// "Administración > Referencias": the read-only browser of the national
// reference lists that the catalogue updates install (essential medicines,
// supplies and reagents, the services of the financing sources with their
// related supplies, diagnoses, health programmes, community kits,
// establishments, municipalities, network coordinations and equivalences).
// The window key it was opened with chooses the list.
//
// Locked, it offers "&Nuevo", which loads the list; loaded, the user narrows
// it by a search column and what he types (or a monitoring group), groups
// the related-supplies lists, and prints the list on show to a spreadsheet.
// "&Cancelar" goes back to the locked window, and closes it from there. The
// window writes nothing but the user's search option.

#include <QPoint>
#include <QString>
#include <QVariantList>

#include "catalogos/ListasReferencia.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmAdmRef : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmRef(QWidget* padre = nullptr);

  // The window of the menu's twelve keys: a new one, or nullptr after
  // bringing forward the one already open, which keeps its own key, list and
  // state.
  static QWidget* Abrir();

  QLabel* PicTit = nullptr;
  QComboBox* CboCol = nullptr;
  QLineEdit* TxtBus = nullptr;
  QLineEdit* TxtBu1 = nullptr;
  QLineEdit* TxtBu2 = nullptr;
  QLineEdit* TxtBu3 = nullptr;
  QComboBox* CboBus = nullptr;
  QPushButton* CmdBuscar = nullptr;
  QCheckBox* ChkBus = nullptr;
  QCheckBox* ChkAgr = nullptr;
  Grilla* VfxRef = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The statement (and its bound values) that last filled the grid; the
  // print runs it again.
  QString ConsultaLista;
  QVariantList ValoresLista;
  // A key has reached one of the search boxes (only "&Cancelar" clears it):
  // Enter and the search while typing act only once it is set.
  bool TeclaPulsada = false;
  // The banner picture of the key, below the application folder.
  QString BannerVentana;
  // The spreadsheet template of the list on show; empty when none applies.
  QString PlantillaLista() const;

  void CmdNuevo_Click();
  void CmdBuscar_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();
  void ChkBus_Click();
  void ChkAgr_Click();
  void CboCol_Click();

  void LimpiarBusqueda();
  void ColorearBusqueda(ColorVb color);
  void HabilitarBusqueda(bool habilitar);
  void HabilitarOpcionesBusqueda(bool habilitar);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Form_Load();
  void CrearControles();
  void ConectarControles();

  // The list's search columns, grid layout and query, then the loaded state.
  void CargarLista(referencias::ListaReferencia lista, int fuente = 0, int programa = 0);
  void EntrarEstadoCargado();
  // "&Nuevo" abandoned (a popup closed without a choice): the window stays
  // locked and "&Nuevo" is marked.
  void SalidaTemprana();
  // The services popup under "&Nuevo" with the items of one source; the
  // choice is left in OpcionMenu.
  void ElegirClaseServicios(bool fuenteS);
  // Where a popup of `elementos` items opens: just above "&Nuevo".
  QPoint PosicionMenu(int elementos) const;

  // The list the key (and, for the services keys, OpcionMenu) stands for;
  // false when none does.
  bool ListaActual(referencias::ListaReferencia* lista, int* fuente, int* programa) const;

  // The list's grid layout, then its query (initial or narrowed by the
  // search), which fills the grid.
  void MostrarLista(referencias::ListaReferencia lista, bool busqueda, int fuente, int programa);
  // Grid layouts and queries of the lists.
  void Configurar(referencias::ListaReferencia lista);
  void Listar(referencias::ListaReferencia lista, bool busqueda, int fuente = 0, int programa = 0);
  void ConfigurarGrillaMedicamentos();
  void ConfigurarGrillaInsumos();
  void ConfigurarGrillaReactivos();
  void ConfigurarGrillaServicios();
  void ConfigurarGrillaServiciosRelacionados();
  void ConfigurarGrillaDiagnosticos();
  void ConfigurarGrillaProgramas();
  void ConfigurarGrillaBotiquines();
  void ConfigurarGrillaEstablecimientos();
  void ConfigurarGrillaMunicipios();
  void ConfigurarGrillaCoordinaciones();
  void ConfigurarGrillaEquivalencias();
  void ListarMedicamentos(bool busqueda);
  void ListarInsumos(bool busqueda);
  void ListarReactivos(bool busqueda);
  void ListarServicios(int fuente, int programa, bool busqueda);
  void ListarServiciosRelacionados(int fuente, int programa, bool busqueda);
  void ListarDiagnosticos(bool busqueda);
  void ListarProgramas(bool busqueda);
  void ListarBotiquines(bool busqueda);
  void ListarEstablecimientos(bool busqueda);
  void ListarMunicipios(bool busqueda);
  void ListarCoordinaciones(bool busqueda);
  void ListarEquivalencias(bool busqueda);

  // What the user entered in the visible search controls.
  referencias::Busqueda BusquedaActual() const;
  // Merges equal cells of the first three columns while "Agrupar" is ticked.
  void AplicarAgrupacion();

  // Keys of the search boxes, the grid and the combos.
  bool TeclaCajaBusqueda(int tecla);
  bool TeclaGrilla(int tecla);

  // The services list on show ("Pre" the services, "Rel" with their related
  // supplies) and its programme, as "&Nuevo" chose them: the searches and the
  // print keep to them even when another window's popup menu changes the
  // shared OpcionMenu and IdPrograma meanwhile.
  QString claseServicios_;
  int programa_ = 0;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
