#pragma once
// The two kit document windows that work lot by lot: the variable-balance
// distribution (FrmDisDsv, key "DisDsv"), which lends stock of the pharmacy
// to a community kit, and the discharge of what a kit consumed internally
// (FrmDisDesFra, key "DisDesFra"). Both have the same header (source,
// programme for P, date, kit, representative, observation), the same line
// entry (a supply from the pick list, one of its lots in stock, the
// quantity) and the same lines grid; they differ in the balance a line is
// measured against, their texts, and what "&Aceptar" writes
// (GuardadoBotiquin.h), told apart by the kind (DocumentoLotes).
//
// The window opens locked; "&Nuevo" takes the document's key and fills the
// combos; the pick lists hand the supply and the representative back through
// the receiver interfaces; the lines live only in the grid until "&Aceptar"
// checks everything again and saves the document in one transaction;
// "&Cancelar" drops the document (asking when it holds lines) or closes the
// locked window. F5 on "&Nuevo" or "&Cancelar" in the saved look opens the
// saved document in the distribution viewer (through the registry).
//
// The file is split by concern: VentanaLotesBotiquin.cpp (frame, header,
// looks, "&Nuevo", "&Cancelar"), VentanaLotesBotiquinLineas.cpp (line entry
// and grid) and VentanaLotesBotiquinGuardar.cpp ("&Aceptar").

#include <QDate>
#include <QString>
#include <optional>

#include "almacen/LineaLoteSalida.h"
#include "interfaz/CabeceraDocumento.h"
#include "interfaz/CierreDocumento.h"
#include "interfaz/EventosControl.h"
#include "interfaz/LineasDocumento.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

enum class DocumentoLotes {
  Distribucion,    // "DisDsv": lends stock to a kit, kits' ledger only
  ConsumoInterno,  // "DisDesFra": a kit's internal consumption, both ledgers
};

class VentanaLotesBotiquin : public VentanaTrabajo, public ReceptorSuministro, public ReceptorRepresentante {
  Q_OBJECT

 public:
  DocumentoLotes Tipo() const { return tipo_; }
  // The key taken at "&Nuevo": BotId or SalId.
  long long ClaveDocumento() const { return clave_; }
  long long ClaveRepresentante() const { return representante_; }
  int SuministroActual() const { return suministro_; }
  const QString& RetornoLinea() const { return lineas_->Retorno(); }
  // The discharge's mode: the facility's fourth switch was 0 ("Consumo
  // Real") when the document was started; the lines and the save keep that
  // mode even if the switch is changed meanwhile.
  bool ConsumoReal() const;

  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion, const QString& costo) override;
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;

  QPushButton* CmdNuevo = nullptr;
  QLineEdit* TxtDoc = nullptr;  // the discharge only
  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QComboBox* CboBqs = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;

  QPushButton* CmdSuministro = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtSal = nullptr;
  QComboBox* CboLot = nullptr;
  QComboBox* CboVto = nullptr;  // never shown: the expiry of each lot of CboLot
  QLineEdit* TxtVto = nullptr;
  QLineEdit* TxtCan = nullptr;
  QLineEdit* TxtCnt = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtTtl = nullptr;
  QPushButton* CmdAgregar = nullptr;

  // VfxDis or VfxFra.
  Grilla* Vfx = nullptr;

  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdAgregar_Click();
  void CmdSuministro_Click();
  void CboLot_Click();
  void CorregirSuministroGrilla();
  void EliminarSuministroGrilla();
  void CancelarSuministro();

 protected:
  VentanaLotesBotiquin(DocumentoLotes tipo, const char* nombre, QWidget* padre);

 private:
  // Frame (VentanaLotesBotiquin.cpp).
  void CrearControles();
  void ConectarControles();
  void LimpiarCabecera();
  void LimpiarDatos();
  void LimpiarSuministro();
  void ColorearCabecera(ColorVb color);
  void ColorearDatos(ColorVb color);
  void ColorearSuministro(ColorVb color);
  void HabilitarDatos(bool habilitar);
  void HabilitarLote(bool habilitar);
  // The entry closed: the window locked, its fields, grid and entry buttons
  // disabled; only "&Nuevo" stays enabled.
  void BloquearEntrada();
  void AspectoBloqueado();
  void AspectoGuardado();
  void AbrirVisor();
  // A document with lines is being written and not yet saved.
  bool DocumentoConLineas() const;
  void AlEnterDocumento();
  QList<QWidget*> CajasCabecera() const;
  QList<QWidget*> CamposDatos() const;
  QList<QWidget*> CamposSuministro() const;

  // Lines (VentanaLotesBotiquinLineas.cpp).
  void ConfigurarGrilla();
  int SaldoSuministro(int suministro, bool abrir);
  void MostrarIndicadores();
  bool AgregarLinea();
  void CorregirLinea();
  bool TeclaLinea(QWidget* control, int tecla);

  // Save (VentanaLotesBotiquinGuardar.cpp).
  bool ValidarDocumento();
  bool PreguntarGuardar();

  DocumentoLotes tipo_;
  long long clave_ = 0;
  long long representante_ = 0;
  int suministro_ = 0;
  long long observacion_ = 0;  // the saved document's observation key, for the viewer
  // The facility's fourth switch ("Consumo Directo") as "&Nuevo" read it.
  bool consumoDirecto_ = false;
  // The row colour of the line being entered (its lot's expiry colour).
  ColorVb colorFila_ = colores::Blanco;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  // Source, programme, date and representative.
  CabeceraDocumento* cabecera_ = nullptr;
  // The line entry and the lines grid.
  LineasDocumento* lineas_ = nullptr;
  // The entry of a line out of lots in stock.
  std::optional<LineaLoteSalida> salida_;

  FinReaccionesVentana finReacciones_{this};
};
