#pragma once
// "Administración > Herramientas > Envío de Información (Mensual)" (key
// "AdmHerEim"): the months of the chosen year whose monthly movement report
// (IMM) is saved, each shown as sent or not sent by the central server, and
// the sending of the chosen month: its lines with the average consumption,
// months of stock and quantity required per supply, under a header closed
// only at the end. The window never writes the live database.
//
// The month's lines are read from the live database into the lines grid
// (VfxMen, in the lower part) before the central connection opens. With no
// year holding a saved report, the year list and the months grid stay empty
// and "&Enviar" answers that there is nothing to send.

#include <QList>

#include "intercambio/EnvioMensual.h"
#include "intercambio/VentanaEnvio.h"

class QComboBox;

class FrmAdmHerEim : public VentanaEnvio {
  Q_OBJECT

 public:
  explicit FrmAdmHerEim(QWidget* padre = nullptr);

  QComboBox* CboGes = nullptr;
  Grilla* VfxMen = nullptr;

  // The months grid's columns.
  enum Columna {
    kCodigo = 0,
    kPunto,
    kGestion,
    kMes,
    kFechaRegistro,
    kRegistros,
    kFechaEnvio,
    kEstado,
    kNumero,
    kConsolidados,
    kMaximo,
    kMinimo,
    kColumnas
  };
  // The lines grid's columns.
  enum ColumnaLinea {
    kLinSelId = 0,
    kLinCodigo,
    kLinSaldo,
    kLinEntradas,
    kLinConsumo,
    kLinPositivo,
    kLinNegativo,
    kLinConsumoPromedio,
    kLinDisponible,
    kLinMeses,
    kLinMud,
    kLinRequerido,
    kLinCosto,
    kColumnasLinea
  };

  // The load behind "&Nuevo", a choice of year and the end of a sending:
  // true when the months and their states were read.
  bool CargarMesesEnvio();
  // Fills the year list (the years with a saved IMM, newest first, the first
  // chosen), on the open local connection.
  void CargarGestionesIMM(QComboBox& lista);
  // Appends the year's saved months (newest first) to the months grid, on
  // the open local connection.
  void CargarMesesIMM(int anio);
  // The state of every listed month; false at the first failing query.
  bool LeerEnvioMensualServidor();
  bool SeleccionarMesPendiente(int columna) { return SeleccionarPendiente(columna); }
  // The month's lines with their figures into the lines grid, on the open
  // local connection.
  void CargarLineasIMM(int anio, int mes);

  const QList<LineaMensual>& Lineas() const { return lineas_; }

 public slots:
  void CmdNuevo_Click() override;
  void CmdEnviar_Click() override;

 protected:
  void ListaElegida() override;

 private:
  void TitularMeses();
  void TitularLineas();
  // The state of one row read from the server into it.
  bool LeerEstadoFila(int fila);

  QList<LineaMensual> lineas_;
};
