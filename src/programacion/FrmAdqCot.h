#pragma once
// "Adquisición > Solicitud de Cotización": a request for quotation of
// supplies. "&Nuevo" takes the next number and fills the filters (source,
// programme, date, request kind, supply list, class); "&Generar" lists the
// supplies of the CPT list or of the selection and fixes the request's
// source and programme; a supply opened from the request grid shows its
// figures (costs, balances, the CPM of its last quarters and of its last 6
// to 36 months, months of stock and the quantity to request) and takes the
// quantity typed; "&Aceptar" saves the request (header, lines and the
// last-use stamp in one transaction). After a save F5 on "&Nuevo" or
// "&Cancelar" shows it in the report window.
//
// The window keeps the number, source and programme the request was
// started and generated with in its own members; the figures, the lists and
// the save are those of programacion/Cotizacion.h.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class FrmAdqCot : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdqCot(QWidget* padre = nullptr);
  static QWidget* Abrir();

  void Form_Load();

  long long NumeroSolicitud = 0;
  int FuenteSolicitud = 0;
  int ProgramaSolicitud = 0;
  int SuministroActual = 0;

  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QComboBox* CboTip = nullptr;
  QComboBox* CboSum = nullptr;
  QComboBox* CboCla = nullptr;
  QPushButton* CmdGenerar = nullptr;
  Grilla* VfxDat = nullptr;
  QLineEdit* TxtRef = nullptr;
  QLineEdit* TxtPro = nullptr;
  QLineEdit* TxtMax = nullptr;
  QLineEdit* TxtSge = nullptr;
  QLineEdit* TxtSfu = nullptr;
  QLineEdit* TxtCan = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtTtl = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxCot = nullptr;
  QLineEdit* TxtSol = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdAgregar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();
  void CboFin_Click();
  void CboCla_Click();

  // The figures of the supply of the current row, and the quantity entry.
  void MostrarDatosSuministro();
  // Abandons a quantity entry.
  void CancelarRegistroCantidad();
  // Removes the current row after a question.
  void QuitarSuministroSolicitado();
  int ContarSuministrosSolicitados() const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  void ConfigurarGrillaSolicitud();
  void ConfigurarGrillaDatos();
  QList<QWidget*> Filtros() const;
  QList<QLineEdit*> DatosSuministro() const;
  void ColorearFiltros(ColorVb color);
  void ColorearTotales(ColorVb color);
  void ColorearDatosSuministro(ColorVb color);
  void LimpiarDatosSuministro();
  void LimpiarFiltros();
  void HabilitarFiltros(bool habilitar);
  void ActualizarTotales();
  // The quantity entry closed: the data grid emptied, the supply boxes
  // cleared and greyed, the quantity box and the add button disabled, the
  // request grid's selection grey again.
  void CerrarEntrada();
  void MostrarEnReporte();
  void MostrarGrafica();

  bool llenando_ = false;

  FinReaccionesVentana finReacciones_{this};
};
