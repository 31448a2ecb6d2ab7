#pragma once
// "Administración > Reportes": the read-only administration lists, one per
// window key: the health programmes ("AdmRepPrg"), the supplies outside the
// national lists, all kinds or one chosen at "&Nuevo" ("AdmRepSum"), the
// closed working years ("AdmRepGes") and the log of modifications and
// deletions ("AdmRepMod"). Locked, it offers "&Nuevo", which loads the list;
// loaded, the user narrows it by a search column and what he types, and
// prints the list on show. "&Cancelar" goes back to the locked window, and
// closes it from there. The window writes nothing but the user's search
// option.

#include <QString>
#include <QVariantList>
#include <optional>

#include "administracion/ListasAdministracion.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaListaReporte.h"

class Grilla;

class FrmAdmRep : public VentanaListaReporte {
  Q_OBJECT

 public:
  explicit FrmAdmRep(QWidget* padre = nullptr);

  // The window of the four keys: a new one, or nullptr after bringing
  // forward the one already open, which keeps its own key and list.
  static QWidget* Abrir();

  Grilla* VfxRep = nullptr;

  // The statement (and its bound values) that last filled the grid; the
  // print runs it again.
  QString ConsultaLista;
  QVariantList ValoresLista;
  // The list on show (or chosen at the last "&Nuevo"); none before.
  std::optional<listas_administracion::Lista> ListaActual() const { return lista_; }

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;

  // The grid's tooltip at a cell (row 0 the titles, -1 outside the rows).
  QString AyudaGrilla(int fila, int columna) const;

 private:
  void Form_Load();
  // The list's search columns, its grid and its first load, then the loaded
  // state.
  void CargarLista(listas_administracion::Lista lista);
  // The grid laid out, then filled by the list's statement.
  void Listar(listas_administracion::Lista lista, bool busqueda);

  void ExportarLista() override;

  // The list "&Nuevo" chose: the searches and the print keep to it, even
  // when another window's popup menu changes the shared OpcionMenu.
  std::optional<listas_administracion::Lista> lista_;

  FinReaccionesVentana finReacciones_{this};
};
