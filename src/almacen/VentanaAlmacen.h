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

#include "almacen/DocumentoAlmacen.h"
#include "almacen/LineaLoteSalida.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaDocumento.h"
#include "plataforma/Colores.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class VentanaAlmacen : public VentanaDocumento, public ReceptorSuministro, public ReceptorRepresentante {
  Q_OBJECT

 public:
  // The kind of document and the chosen party (supplier or receiver): what
  // the save reads besides the controls and the frame's keys.
  TipoDocumentoAlmacen Tipo() const { return tipo_; }
  long long ClaveParte() const { return parte_; }

  // The pick lists' hand-backs.
  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion, const QString& costo) override;
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;

  // Header besides the frame's: TxtDoc for receipts and positive
  // adjustments, the adjustment's kind for adjustments.
  QComboBox* CboAju = nullptr;
  // The party picker and box: CmdProveedor and TxtPro (receipts, positive
  // adjustments) or CmdReceptor and TxtRec (negative adjustments); the other
  // pair is nullptr.
  QPushButton* CmdProveedor = nullptr;
  QLineEdit* TxtPro = nullptr;
  QPushButton* CmdReceptor = nullptr;
  QLineEdit* TxtRec = nullptr;

  // Line entry: TxtCan is the quantity of entries and the chosen lot's
  // balance left of removals. New lots (entries):
  QLineEdit* TxtLot = nullptr;
  QComboBox* CboGen = nullptr;
  QComboBox* CboNac = nullptr;
  QDateEdit* DtpVto = nullptr;

  // The handlers, callable as a person's clicks; the grid is VfxEnt, VfxPos
  // or VfxNeg.
  void CmdNuevo_Click() override;
  void CmdAceptar_Click() override;
  void CmdSuministro_Click() override;
  void CmdAgregar_Click();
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
  void LimpiarLinea() override;
  void AspectoBloqueado() override;
  void AbrirVisor() override;
  QLineEdit* CajaParte() const;
  QPushButton* BotonParte() const;
  QList<QWidget*> CajasFijas() const override;
  QList<QWidget*> CamposCabecera() const override;
  QList<QWidget*> CamposLinea() const override;
  QList<QWidget*> EntradasLinea() const override;
  QList<Selector> Selectores() const override;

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
  // The observation's key of the document last saved (0 for none).
  long long observacionGuardada_ = 0;
  long long parte_ = 0;
  // The kit chosen at "&Nuevo" of a write-off, kept by the window: the line
  // checks, the caption and the save use it, never the kit chooser's shared
  // values, which another window may choose again meanwhile.
  int botiquin_ = 0;
  QString nombreBotiquin_;
  // The row colour the next removal line gets (its lot's expiry colour).
  ColorVb colorFila_ = colores::Blanco;
  // The document date a lot's expiry colour was computed for.
  QDate fechaColor_;
  // The entry of a line out of lots in stock (removals).
  std::optional<LineaLoteSalida> salida_;
};

// The documents from a supplier: the receipt and the positive adjustment.
class VentanaAlmacenProveedor : public VentanaAlmacen, public ReceptorProveedor {
  Q_OBJECT
 public:
  void CargarProveedor(long long id, const QString& nombre, int estado) override { CargarParte(id, nombre, estado); }

 protected:
  using VentanaAlmacen::VentanaAlmacen;
};

class FrmAlmEnt : public VentanaAlmacenProveedor {
  Q_OBJECT
 public:
  explicit FrmAlmEnt(QWidget* padre = nullptr);
  static QWidget* Abrir();
};

class FrmAlmPos : public VentanaAlmacenProveedor {
  Q_OBJECT
 public:
  explicit FrmAlmPos(QWidget* padre = nullptr);
  static QWidget* Abrir();
};

// The negative adjustment and the write-off of a kit's stock.
class FrmAlmNeg : public VentanaAlmacen, public ReceptorReceptor {
  Q_OBJECT
 public:
  explicit FrmAlmNeg(QWidget* padre = nullptr);
  static QWidget* Abrir();
  void CargarReceptor(long long id, const QString& nombre, int estado) override { CargarParte(id, nombre, estado); }
};
