#pragma once
// "Distribución > Reportes > Saldos Distribución Interna (SV)" (key
// "DisRepSdo"): the balances that the community kits hold of every selected
// supply at a chosen date, summed over the kits' ledger, for all kits or
// one, narrowed by one of ten search columns, and printed exactly as shown
// (report key "DisRepSdo").
//
// Locked, it offers "&Nuevo", which takes the date of the last kit movement
// and lists the balances at it; loaded, the user searches by code, name,
// kind, kit, balance, date or classification; "&Cancelar" goes back to the
// locked window, and closes it from there. The window writes only the
// classification marks its searches use and the user's search option.

#include <QDate>
#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaListaReporte.h"

class FrmDisRe1 : public VentanaListaReporte {
  Q_OBJECT

 public:
  explicit FrmDisRe1(QWidget* padre = nullptr);
  static QWidget* Abrir();

  Grilla* VfxRep = nullptr;

  // The kit whose balances the last search showed (0: all kits): set only
  // by a search under "Botiquín", and 0 again under any other column, at
  // "&Nuevo" and "&Cancelar", so that the rows and the printed header agree.
  int BotiquinFiltro = 0;
  // The statement of the balances on show, with its bound values: the print
  // runs exactly this.
  QString ConsultaReporte;
  QVariantList ValoresReporte;
  // The name of the kit that statement is narrowed to ("" for all kits).
  QString BotiquinReporte;

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;
  void CboBus_Click();

 private:
  void Form_Load();
  void ConfigurarReporte();
  void TitularReporte();
  void CargarSaldos(bool busqueda);
  void MostrarFechas(bool mostrar);

  void ExportarLista() override;
  void OlvidarLista() override;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
