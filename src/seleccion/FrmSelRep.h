#pragma once
// "Selección > Reportes": the facility's selection lists shown in a grid and
// printed to a spreadsheet. The window key it was opened with chooses the
// list: the supplies (all of them, or the medicines, medical supplies or
// reagents, chosen from a popup at "&Nuevo"), the services of source S or of
// one programme under source P (alone or with their related medicines and
// supplies, chosen likewise), the health programmes or the community kits.
//
// Locked, it offers "&Nuevo", which loads the first rows of the list; loaded,
// the user narrows it by a search column and what he types, or by a
// classification or monitoring list of supplies or services, groups the
// related services, and prints exactly the list on show. "&Cancelar" goes
// back to the locked window, and closes it from there. The window writes
// only the classification marks its searches use and the user's search
// option.

#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaListaReporte.h"
#include "seleccion/ListasSeleccion.h"

class Grilla;

namespace seleccion {
struct ClaseReporte;
}

class FrmSelRep : public VentanaListaReporte {
  Q_OBJECT

 public:
  explicit FrmSelRep(QWidget* padre = nullptr);

  // The window of the menu's five keys: a new one, or nullptr after bringing
  // forward the one already open, which keeps its own key, list and state.
  static QWidget* Abrir();

  Grilla* VfxRep = nullptr;

  // The statement of the list on show with its bound values; the print runs
  // exactly this statement.
  QString ConsultaActual;
  QVariantList ValoresConsulta;
  // Another name of BusquedaTecleada.
  bool& TextoEscrito = BusquedaTecleada;

  // The kind of list "&Nuevo" chose ("Suministros", "Medicamentos",
  // "Insumos", "Reactivos"; "Pre" or "Rel" for the services; "" for the
  // programmes and kits), kept for the searches and prints of the list
  // whatever another window's popup leaves in OpcionMenu meanwhile; and the
  // programme of the services of source P with its acronym.
  QString ClaseLista() const;
  int ProgramaLista() const { return programa_; }
  // The template and report key the list on show prints with; empty when
  // no list is loaded.
  QString PlantillaLista() const;
  QString ClaveReporteLista() const;

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;
  void CboBus_Click();

 private:
  void Form_Load();
  void ConectarControles();

  // The kind chosen: its caption and banner, search columns, grid and rows,
  // then the open state.
  void CargarClase(const seleccion::ClaseReporte& clase);

  // The layout of the list kept, then its query (first rows or narrowed by
  // the search), which fills the grid.
  void MostrarLista(bool busqueda);
  void Titular(seleccion::ListaSeleccion lista);
  void Listar(seleccion::ListaSeleccion lista, bool busqueda, int fuente = 0, int programa = 0);
  void TitularGrillaSuministros();
  void TitularGrillaMedicamentos();
  void TitularGrillaInsumos();
  void TitularGrillaReactivos();
  void TitularGrillaServicios();
  void TitularGrillaServiciosRelacionados();
  void TitularGrillaProgramas();
  void TitularGrillaBotiquines();
  void ListarSeleccionSuministros(bool busqueda);
  void ListarSeleccionMedicamentos(bool busqueda);
  void ListarSeleccionInsumos(bool busqueda);
  void ListarSeleccionReactivos(bool busqueda);
  void ListarSeleccionServicios(int fuente, int programa, bool busqueda);
  void ListarServiciosRelacionados(int fuente, int programa, bool busqueda);
  void ListarSeleccionProgramas(bool busqueda);
  void ListarSeleccionBotiquines(bool busqueda);

  // What the user entered in the search controls.
  seleccion::BusquedaSeleccion BusquedaActual() const;

  void ExportarLista() override;
  void OlvidarLista() override;

  const seleccion::ClaseReporte* clase_ = nullptr;
  int programa_ = 0;
  QString siglasPrograma_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
