#pragma once
// The stock document windows: the receipt (FrmAlmEnt, key "AlmEnt"), the
// positive adjustment (FrmAlmPos, "AlmPos") and the negative adjustment,
// which also writes off a community kit's stock (FrmAlmNeg, "AlmNeg" and
// "DisDesNeg"). The three are one window, VentanaAlmacen, told apart by the
// kind of document its key serves (TipoDocumentoAlmacen): its captions,
// header fields, party (supplier or receiver), line entry (new lots for
// entries, lots in stock for removals), grid layout, checks, questions and
// messages are described per kind as data.
//
// The window opens locked; "&Nuevo" starts a document under a new key (the
// receipt after its "Registro Manual" choice, the kit write-off once a kit
// is chosen); the pick lists hand the supply, the party and the
// representative back through the receiver interfaces; the lines live only
// in the lines grid until "&Aceptar" checks them all again and saves the
// document in one transaction (GuardadoAlmacen.h); "&Cancelar" drops the
// document (asking when it holds lines) or closes the locked window, and so
// does the frame's close button.
//
// The file is split by concern: VentanaAlmacen.cpp (frame, header, looks,
// pickers, "&Nuevo", "&Cancelar"), VentanaAlmacenLineas.cpp (the two line
// entries and the lines grid), VentanaAlmacenDistribucion.cpp (the receipt
// loaded from a distribution file) and VentanaAlmacenGuardar.cpp
// ("&Aceptar").

#include <QDate>
#include <QString>
#include <optional>

#include "almacen/LineaLoteSalida.h"
#include "almacen/DocumentoAlmacen.h"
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
class QLabel;
class QLineEdit;
class QPushButton;

class VentanaAlmacen : public VentanaTrabajo, public ReceptorSuministro, public ReceptorRepresentante {
  Q_OBJECT

 public:
  // The header table's key (TxtNro), the chosen parties and the selected
  // supply: what the save reads besides the controls.
  TipoDocumentoAlmacen Tipo() const { return tipo_; }
  long long ClaveDocumento() const { return clave_; }
  long long ClaveParte() const { return parte_; }
  long long ClaveRepresentante() const { return representante_; }
  int SuministroActual() const { return suministro_; }
  // Where the focus goes after a line: "Boton" or "Grilla".
  const QString& RetornoLinea() const { return lineas_->Retorno(); }

  // The pick lists' hand-backs.
  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion, const QString& costo) override;
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;

  // Header.
  QPushButton* CmdNuevo = nullptr;
  QLineEdit* TxtDoc = nullptr;  // receipts and positive adjustments
  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QComboBox* CboAju = nullptr;  // adjustments
  // The party picker and box: CmdProveedor and TxtPro (receipts, positive
  // adjustments) or CmdReceptor and TxtRec (negative adjustments); the other
  // pair is nullptr.
  QPushButton* CmdProveedor = nullptr;
  QLineEdit* TxtPro = nullptr;
  QPushButton* CmdReceptor = nullptr;
  QLineEdit* TxtRec = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;

  // Line entry, shared part.
  QPushButton* CmdSuministro = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtSal = nullptr;
  QLineEdit* TxtCan = nullptr;  // entries: the quantity; removals: the lot's balance left
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtTtl = nullptr;
  QPushButton* CmdAgregar = nullptr;
  // New lots (entries).
  QLineEdit* TxtLot = nullptr;
  QComboBox* CboGen = nullptr;
  QComboBox* CboNac = nullptr;
  QDateEdit* DtpVto = nullptr;
  // Lots in stock (removals).
  QComboBox* CboLot = nullptr;
  QComboBox* CboVto = nullptr;  // never shown: the expiry of each lot of CboLot
  QLineEdit* TxtVto = nullptr;
  QLineEdit* TxtCnt = nullptr;

  // The lines grid: VfxEnt, VfxPos or VfxNeg.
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
  void CmdParte_Click();
  void CboLot_Click();
  // The grid's Enter, Delete and the entry's Escape.
  void CorregirLinea();
  void EliminarLinea();
  void CancelarLinea();

 protected:
  VentanaAlmacen(TipoDocumentoAlmacen tipo, const char* nombre, QWidget* padre);
  // The receiver of the supplier or receiver list.
  void CargarParte(long long id, const QString& nombre, int estado);

 private:
  // Frame (VentanaAlmacen.cpp).
  void CrearControles();
  void CrearCabecera(int& arriba);
  void CrearLineaEntrada(int arriba);
  void CrearLineaSalida(int arriba);
  void ConectarControles();
  void PrepararDocumento();
  void LimpiarCajasFijas();
  void LimpiarCabecera();
  void LimpiarLinea();
  void ColorearCajasFijas(ColorVb color);
  void ColorearCabecera(ColorVb color);
  void ColorearLinea(ColorVb color);
  void HabilitarPartes(bool habilitar);
  void HabilitarCabecera(bool habilitar);
  void HabilitarLinea(bool habilitar);
  // The entry closed: the window locked, its fields, grid and entry buttons
  // disabled; only "&Nuevo" stays enabled.
  void BloquearEntrada();
  void AspectoBloqueado();
  void AspectoGuardado();
  void AbrirVisor();
  // A document with lines is being written and not yet saved.
  bool DocumentoConLineas() const;
  QLineEdit* CajaParte() const;
  QPushButton* BotonParte() const;
  QList<QWidget*> CajasFijas() const;
  QList<QWidget*> CamposCabecera() const;
  QList<QWidget*> CamposLinea() const;
  QList<QWidget*> EntradasLinea() const;

  // Lines (VentanaAlmacenLineas.cpp).
  void TitularLineas();
  void CargarSuministroEntrada(const QString& codigo, const QString& descripcion, const QString& costo);
  void CargarSuministroSalida(const QString& codigo, const QString& descripcion, const QString& costo);
  void MostrarIndicadores(bool abrir, bool consumo);
  bool AgregarLineaEntrada();
  bool AgregarLineaSalida();
  // The line entry and the grid wired (their keys, the grid's focus and
  // double click, "Agregar").
  void ConectarLineas();
  void CorregirLineaEntrada();
  void CorregirLineaSalida();
  bool TeclaLinea(QWidget* control, int tecla);
  int SaldoDisponibleSalida(int suministro, int excluirLote, bool abrir);
  int ColumnaTotal() const;

  // The receipt from a distribution file (VentanaAlmacenDistribucion.cpp).
  void CargarArchivoDistribucion();

  // Save (VentanaAlmacenGuardar.cpp).
  bool ValidarDocumento();
  bool PreguntarGuardar();
  DocumentoAlmacen LeerDocumento() const;

  TipoDocumentoAlmacen tipo_;
  long long clave_ = 0;
  // The observation's key of the document last saved (0 for none).
  long long observacionGuardada_ = 0;
  long long parte_ = 0;
  long long representante_ = 0;
  int suministro_ = 0;
  // The kit chosen at "&Nuevo" of a write-off, kept by the window: the line
  // checks, the caption and the save use it, never the kit chooser's shared
  // values, which another window may choose again meanwhile.
  int botiquin_ = 0;
  QString nombreBotiquin_;
  // The row colour the next removal line gets (its lot's expiry colour).
  ColorVb colorFila_ = colores::Blanco;
  // The document date a lot's expiry colour was computed for.
  QDate fechaColor_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  // Source, programme, date and representative.
  CabeceraDocumento* cabecera_ = nullptr;
  // The line entry and the lines grid.
  LineasDocumento* lineas_ = nullptr;
  // The entry of a line out of lots in stock (removals).
  std::optional<LineaLoteSalida> salida_;

  FinReaccionesVentana finReacciones_{this};
};

// The receipt.
class FrmAlmEnt : public VentanaAlmacen, public ReceptorProveedor {
  Q_OBJECT
 public:
  explicit FrmAlmEnt(QWidget* padre = nullptr);
  static QWidget* Abrir();
  void CargarProveedor(long long id, const QString& nombre, int estado) override { CargarParte(id, nombre, estado); }
};

// The positive adjustment.
class FrmAlmPos : public VentanaAlmacen, public ReceptorProveedor {
  Q_OBJECT
 public:
  explicit FrmAlmPos(QWidget* padre = nullptr);
  static QWidget* Abrir();
  void CargarProveedor(long long id, const QString& nombre, int estado) override { CargarParte(id, nombre, estado); }
};

// The negative adjustment and the write-off of a kit's stock.
class FrmAlmNeg : public VentanaAlmacen, public ReceptorReceptor {
  Q_OBJECT
 public:
  explicit FrmAlmNeg(QWidget* padre = nullptr);
  static QWidget* Abrir();
  void CargarReceptor(long long id, const QString& nombre, int estado) override { CargarParte(id, nombre, estado); }
};
