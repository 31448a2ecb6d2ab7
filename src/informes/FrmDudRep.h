#pragma once
// "ZUZU > Reportes": the viewer of saved national reports. One window serves
// the monthly movement report (IMM), the monthly services report (REPES),
// the quarterly order (CPT), and the IMM and CPT seen from one financing
// source with their values (IMM-F, CPT-F); it changes nothing of a saved
// report.
//
// It opens locked under its key; "&Nuevo" opens the list of saved reports of
// the key (asking for the source first for IMM-F and CPT-F), whose choice
// comes back through one of the five loaders, as does a report just saved
// in its report window (F5). Shown, the report is searched by a column or a
// classification, a quantity is traced to the documents behind it by a
// double-click, the per-source reports show their values and totals with
// "Valorizado", and "&Imprimir" prints exactly the rows on show through the
// key's template. "&Cancelar" locks it again (and gives the per-source keys
// back), closes it from the locked state, and closes it at once after a
// report handed over by F5, giving back the key the caller had.
//
// The window keeps what it shows in its own members (key, report, month,
// quarter, source, programme, statement): another window changing the
// shared values meanwhile changes nothing here.

#include <QString>
#include <array>

#include "informes/InformesGuardados.h"
#include "informes/VisorInformes.h"
#include "interfaz/VentanaListaReporte.h"

class Grilla;
class QCheckBox;

class FrmDudRep : public VentanaListaReporte, public VisorInformesGuardados {
  Q_OBJECT

 public:
  explicit FrmDudRep(QWidget* padre = nullptr);
  ~FrmDudRep() override;

  // The window of the menu's keys: a new one, or nullptr after bringing
  // forward the one already open, which keeps its own key and report.
  static QWidget* Abrir();
  // The viewer open now, if any.
  static FrmDudRep* Abierta();

  Grilla* VfxCab = nullptr;
  Grilla* VfxRep = nullptr;
  QCheckBox* ChkOpt = nullptr;

  // The key the window decides everything on.
  const QString& ClaveVentana() const { return OpcionVentana; }
  // The key held before a report handed over by F5 re-opened the window.
  QString ClaveAnterior;
  // The report on show and what its drill-downs and prints need.
  long long IdReporte = 0;
  int IdFuenteReporte = 0;
  int IdProgramaReporte = 0;
  int MesTrimestre1 = 0;
  int MesTrimestre2 = 0;
  int MesTrimestre3 = 0;
  // The month of the IMM, REPES or IMM-F on show.
  int MesInforme = 0;
  // The statement of the rows on show, with its bound values.
  visor::ConsultaInforme ConsultaReporte;
  // A key reached one of the search boxes since the last load or Cancelar.
  bool BusquedaDigitada() const { return BusquedaTecleada; }

  void CargarImm(long long id, int mes, const QString& nombreMes) override;
  void CargarRps(long long id, int mes, const QString& nombreMes) override;
  void CargarCpt(long long id, int trimestre, const QString& nombreTrimestre, const QString& maximo,
                 const QString& minimo) override;
  void CargarImf(long long id, int mes, const QString& nombreMes, const QString& nombreFuente, int fuente,
                 int programa) override;
  void CargarCpf(long long id, int trimestre, const QString& nombreTrimestre, const QString& nombreFuente,
                 const QString& maximo, const QString& minimo, int fuente, int programa) override;

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;
  void CmdCancelar_Click() override;
  void CboBus_Click();
  void ChkOpt_Click();
  // The drill-down of the current row's cell in `columna`.
  void VfxRep_DblClick(int columna);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void ExportarLista() override;

 private:
  void Form_Load();
  void PrepararCabecera();
  // The loading frame's common steps before and after the header rows.
  void IniciarCarga();
  void TerminarCarga(const visor::FilasCabecera& cabecera);
  // The key's statement into the report grid (narrowed by the search when
  // `busqueda`), with the REPES's counts and totals.
  void Consultar(bool busqueda);
  void HabilitarVentana();
  void HabilitarOpciones(bool habilitar);
  void LimpiarBusquedaVisor();
  QString Cabecera(int fila) const;
  visor::Clase ClaseActual() const;

  // The valued totals row is on show.
  bool totalesValorados_ = false;
};
