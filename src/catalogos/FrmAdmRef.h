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

#include <QString>
#include <QVariantList>

#include "catalogos/ListasReferencia.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaListaReporte.h"

class Grilla;

class FrmAdmRef : public VentanaListaReporte {
  Q_OBJECT

 public:
  explicit FrmAdmRef(QWidget* padre = nullptr);

  // The window of the menu's twelve keys: a new one, or nullptr after
  // bringing forward the one already open, which keeps its own key, list and
  // state.
  static QWidget* Abrir();

  Grilla* VfxRef = nullptr;

  // The statement (and its bound values) that last filled the grid; the
  // print runs it again.
  QString ConsultaLista;
  QVariantList ValoresLista;
  // The spreadsheet template of the list on show; empty when none applies.
  QString PlantillaLista() const;

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;

 private:
  void Form_Load();
  void ConectarControles();

  // The list's search columns, grid layout and query, then the loaded state.
  void CargarLista(referencias::ListaReferencia lista, int fuente = 0, int programa = 0);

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

  bool TeclaGrilla(int tecla) override;
  void ExportarLista() override;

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
