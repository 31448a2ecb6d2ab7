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

#include <QString>
#include <optional>

#include "almacen/LineaLoteSalida.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaDocumento.h"
#include "plataforma/Colores.h"

class QComboBox;

enum class DocumentoLotes {
  Distribucion,    // "DisDsv": lends stock to a kit, kits' ledger only
  ConsumoInterno,  // "DisDesFra": a kit's internal consumption, both ledgers
};

class VentanaLotesBotiquin : public VentanaDocumento, public ReceptorSuministro, public ReceptorRepresentante {
  Q_OBJECT

 public:
  // The frame's key is BotId or SalId.
  DocumentoLotes Tipo() const { return tipo_; }
  // The discharge's mode: the facility's fourth switch was 0 ("Consumo
  // Real") when the document was started; the lines and the save keep that
  // mode even if the switch is changed meanwhile.
  bool ConsumoReal() const;

  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion, const QString& costo) override;
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;

  // The kit (TxtDoc is the discharge's only); the grid is VfxDis or VfxFra.
  QComboBox* CboBqs = nullptr;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click() override;
  void CmdAceptar_Click() override;
  void CmdSuministro_Click() override;
  void CmdAgregar_Click();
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
  void LimpiarLinea() override;
  void AbrirVisor() override;
  void AlEnterDocumento();
  QList<QWidget*> CajasFijas() const override;
  QList<QWidget*> CamposCabecera() const override;
  QList<QWidget*> CamposLinea() const override;
  QList<QWidget*> EntradasLinea() const override;
  QList<Selector> Selectores() const override;

  // Lines (VentanaLotesBotiquinLineas.cpp).
  void ConfigurarGrilla();
  int SaldoSuministro(int suministro, bool abrir);
  bool AgregarLinea();
  void CorregirLinea();
  bool TeclaLinea(QWidget* control, int tecla);

  // Save (VentanaLotesBotiquinGuardar.cpp).
  bool ValidarDocumento();
  bool PreguntarGuardar();

  DocumentoLotes tipo_;
  long long observacion_ = 0;  // the saved document's observation key, for the viewer
  // The facility's fourth switch ("Consumo Directo") as "&Nuevo" read it.
  bool consumoDirecto_ = false;
  // The row colour of the line being entered (its lot's expiry colour).
  ColorVb colorFila_ = colores::Blanco;
  // The entry of a line out of lots in stock.
  std::optional<LineaLoteSalida> salida_;
};
