#pragma once
// The register frame: the small modal window in which a pick list's user
// creates ("Nuevo") or modifies ("Modificar") one record of people, parties
// or diagnoses. The mode is OpcionMenu when the window loads, the record
// IdRegistro in modify mode. A register shows its caption and banner by
// mode, a look-alike grid VfxSim filled while a new record is typed (never
// in modify mode), its inputs in screen order (Enter moves on, the last to
// "&Aceptar"), the focus colours, and on "&Aceptar" its checks in screen
// order, a confirmation, the save (one transaction with the facility's
// last-use stamp), the saved look, the information box, and then closes and
// hands the saved key to the list that opened it (CargarNuevoRegistro).
// "&Cancelar" and Esc close it writing nothing.
//
// A database failure is told in a box; the window is never left disabled.
// A record that cannot be read for modification (gone, or its department,
// post or profession without a catalogue row) is warned about and the
// window closes as soon as it shows, writing nothing.
//
// Each register (FrmOtrRegPsr, FrmOtrRegPac, …) lays out its own inputs and
// gives its checks and its writes.

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/ReceptoresLista.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;

// The layout of the people registers (patients, prescribers,
// representatives, dispensers), in pixels: labels from the left edge up to
// the inputs' column, one row a step, the first below the banner and the
// look-alike grid.
namespace disenoPersona {
constexpr int kAncho = 624;
constexpr int kEtiqueta = 10;
constexpr int kAnchoEtiqueta = 180;
constexpr int kCampo = 196;
constexpr int kAnchoCampo = 418;
constexpr int kAltoGrilla = 110;
constexpr int kPrimeraFila = 196;
constexpr int kPaso = 27;
}  // namespace disenoPersona

class QLabel;
class QLineEdit;
class QPushButton;

class FrmOtrReg : public QDialog, public VentanaRegistroLista {
  Q_OBJECT

 public:
  void FijarListaOrigen(ReceptorNuevoRegistro& lista) override { lista_ = &lista; }

  QLabel* PicTit = nullptr;
  Grilla* VfxSim = nullptr;
  QComboBox* CboDat = nullptr;  // the completeness combo; none in the diagnosis register
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // Modify mode (OpcionMenu "Modificar" at load); else new mode.
  bool Modificando() const { return modificar_; }
  // The record's key: IdRegistro in modify mode; after a save the key given.
  long long IdRegistroVentana() const { return id_; }
  // The load could not read the record: the window closes as it shows.
  bool CargaFallida() const { return cargaFallida_; }

  void Aceptar();

 protected:
  // `nombre` the object name ("FrmOtrRegPsr"); `sustantivo` the caption's
  // noun ("Prescriptor"); `banner` the pictures' ending ("Psr" for
  // OtrRegPsr.jpg / OtrModPsr.jpg).
  FrmOtrReg(const QString& nombre, const QString& sustantivo, const QString& banner, QWidget* padre);
  ~FrmOtrReg() override;

  // Layout helpers, in pixels: the window's width and height; a label, a
  // text box and a combo at (x, y) of width `ancho`.
  void Dimensionar(int ancho, int alto, int altoGrilla);
  QLabel* Etiqueta(const QString& texto, int x, int y, int ancho);
  QLineEdit* Caja(const char* nombre, int maximo, TipoFiltro filtro, int x, int y, int ancho);
  QComboBox* Combo(const char* nombre, int x, int y, int ancho);
  // The completeness combo with its two items, nothing chosen.
  void CrearCboDat(int x, int y, int ancho);

  // A people register's rows (disenoPersona): FilaPersona puts the label of
  // the row at `y` and moves `y` one row on, returning the row's top.
  int FilaPersona(const QString& etiqueta, int& y);
  // The rows every people register opens with, from the first row: the
  // names, both surnames, the identity document and where it was issued.
  // Returns the top of the next row.
  int CrearFilasNombres(QLineEdit*& nombres, QLineEdit*& paterno, QLineEdit*& materno, QLineEdit*& identidad,
                        QComboBox*& expedido);
  // The row "Los datos del <sustantivo> están:" with the completeness
  // combo, at `y`, which moves one row on.
  void CrearFilaDatos(const QString& sustantivo, int& y);
  // The checks of the rows of CrearFilasNombres, in screen order, after
  // trimming the names: each one given, and the identity document not taken
  // by another record (`existe`, asked with the document and the
  // department's code) unless it is "0" or, in modify mode, the one loaded.
  bool ValidarFilasNombres(QLineEdit* nombres, QLineEdit* paterno, QLineEdit* materno, QLineEdit* identidad,
                           QComboBox* expedido, const QString& identidadCargada,
                           const std::function<bool(const QString&, const QString&)>& existe);
  // Wires the inputs in screen order: Enter moves to the next, the last to
  // "&Aceptar"; tab order; the focus colours of the text boxes and combos
  // (a date picker has none); then the buttons.
  void OrdenarCampos(const QList<QWidget*>& campos);

  // The look-alike grid back to one empty row (one column of 9000 twips, or
  // the register's own layout).
  virtual void LimpiarSimilares();
  // Paints every text box and combo one colour.
  void ColorearCampos(ColorVb color);
  // The grid's look by mode: white in new mode, grey in modify mode.
  void ColorearGrillaModo();
  // The last look-alike search found something.
  bool HaySimilares() const;
  // Runs a look-alike search (new mode only) on its own connection; a
  // failure is told.
  void Buscar(const std::function<void()>& busqueda);
  // Reads the record in modify mode on its own connection; `leer` returns
  // false when the record cannot be shown, and the window then warns with
  // `aviso` and closes.
  void CargarModificacion(const std::function<bool()>& leer, const QString& aviso);
  // "&Aceptar" yellow and focused (after a No or a refusal by look-alikes).
  void MarcarAceptar();
  // The look-alike rule: the fields red, the error box, "&Aceptar" marked.
  void RechazarSimilar(const QString& mensaje, const QList<QWidget*>& campos);
  // Closes without writing and has the list show the record `id` (a
  // look-alike taken over).
  void TomarRegistro(long long id);
  // Trims the boxes in place (a shortened text is a change of the box).
  static void Recortar(const QList<QLineEdit*>& cajas);

  // The register's checks and questions, after the looks of step 1; true
  // to save.
  virtual bool Validar() = 0;
  // The writes (GenerarNuevoId with GuardarNuevoRegistro, or
  // GuardarModificacion): one transaction on the connection the frame
  // opened. Returns the record's key.
  virtual long long Guardar() = 0;

  QList<QWidget*> campos_;

  void keyPressEvent(QKeyEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  bool modificar_ = false;
  long long id_ = 0;
  bool cargaFallida_ = false;
  ReceptorNuevoRegistro* lista_ = nullptr;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
