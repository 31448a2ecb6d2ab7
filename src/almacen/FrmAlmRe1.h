#pragma once
// "Almacenamiento > Reportes": the one window of the 22 stock reports. It is
// opened by its key (the initial inventory, the month and period movements
// and costs, balances, lots, costs, useful life, availability, physical
// inventory, suppliers, receivers, representatives); another stock report
// asked for while it is open only brings it forward, with the key it was
// opened with.
//
// Locked, it offers "&Nuevo", which asks the source, the cost kind or the
// variant where the key has them and runs the key's report family
// (ReportesAlmacen.h); loaded, the user searches by the family's columns,
// drills into a row, prints through the key's template, and "&Cancelar"
// locks it again (and closes it from there). The window writes only the
// class marks its searches use and the user's search option.

#include <QDate>
#include <QString>

#include "almacen/ReportesAlmacen.h"
#include "interfaz/EventosControl.h"
#include "interfaz/VentanaListaReporte.h"

class FrmAlmRe1 : public VentanaListaReporte {
  Q_OBJECT

 public:
  explicit FrmAlmRe1(QWidget* padre = nullptr);
  static QWidget* Abrir();

  Grilla* VfxRep = nullptr;

  // The report on show: key, source, kind or variant, year, switches.
  almacen::EstadoReporteAlmacen Estado;
  // The statement that filled the grid last, with its values: the print runs
  // exactly this.
  almacen::ConsultaReporte ConsultaActual;
  // The column chosen before the last entry into CboCol ("Valorizado" and
  // "Sin Cantidad (0)" go back to it).
  int ColumnaPrevia = 0;

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;
  void CboBus_Click();
  // The double-click on the current row; `columnaPuntero` the column under
  // the pointer.
  void VfxRep_DblClick(int columnaPuntero);
  // Fills TextosMenu for the grid menu (row and column counts, the key's
  // legend).
  void LlenarTextosMenu() const;

  // The family of the report on show (nullptr before "&Nuevo").
  const almacen::FamiliaReporte* Familia() const;
  // What the search row holds now.
  almacen::BusquedaReporte LeerBusquedaReporte() const;

 private:
  void Form_Load();
  // Asks what the key asks first; false when the menu closed without a
  // choice.
  bool ElegirOpcionNuevo(const almacen::ClaveReporteAlmacen& clave);
  // The family's start, layout and load, on the connection open.
  void Generar();
  void Titular();
  void Consultar(bool busqueda);
  void LeerFechas();
  void MostrarFechas(bool mostrar, bool soloInicio);
  // The grid left with its titles only after a failed unit of work.
  void VaciarGrilla();

  void ExportarLista() override;
  void OlvidarLista() override;

  // Declared last, so that it ends first.
  FinReaccionesVentana finReacciones_{this};
};
