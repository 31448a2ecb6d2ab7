#pragma once
// The frame of the document entry windows that write a document line by line
// into a grid (the stock documents, the kit documents by lot): the controls
// they all have under the same names, their places where they stand alike,
// and what the windows do alike with them:
// - the three looks: locked (every box emptied and grey, only "&Nuevo"
//   enabled), editing (the header white and enabled, the line entry grey
//   until a supply is taken) and saved (light blue, locked);
// - the wiring of "&Nuevo", "&Aceptar", "&Cancelar" and the close button
//   (asking before a document with lines is dropped), the supply button, the
//   header (CabeceraDocumento), Enter from the observation to "&Aceptar", F5
//   to the saved document and the hints over the supply's indicator boxes;
// - the supply's indicators (balance, valued cost, consumption) as the
//   facility's options ask for them.
// Each window names its groups of controls (the display boxes, the header
// fields, the line's boxes and inputs, the pickers of its header) and keeps
// its own steps: what a line is, the save, the viewer of the saved document.

#include <QList>
#include <QString>
#include <functional>

#include "interfaz/CabeceraDocumento.h"
#include "interfaz/EventosControl.h"
#include "interfaz/LineasDocumento.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct PieDocumento;

class VentanaDocumento : public VentanaTrabajo {
  Q_OBJECT

 public:
  // The key taken at "&Nuevo", the representative chosen and the supply of
  // the line being entered: what the save reads besides the controls.
  long long ClaveDocumento() const { return clave_; }
  long long ClaveRepresentante() const { return representante_; }
  int SuministroActual() const { return suministro_; }
  // Where the focus goes after a line: "Boton" or "Grilla".
  const QString& RetornoLinea() const { return lineas_->Retorno(); }

  // The handlers, callable as a person's clicks.
  virtual void CmdNuevo_Click() = 0;
  virtual void CmdAceptar_Click() = 0;
  virtual void CmdSuministro_Click() = 0;

  // Header (TxtDoc only where the document has its own number).
  QPushButton* CmdNuevo = nullptr;
  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;

  // Line entry: the supply row, the quantities and "Agregar".
  QPushButton* CmdSuministro = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtSal = nullptr;
  QLineEdit* TxtCan = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtTtl = nullptr;
  QPushButton* CmdAgregar = nullptr;
  // A lot in stock (lines that take stock out); nullptr elsewhere.
  QComboBox* CboLot = nullptr;
  QComboBox* CboVto = nullptr;  // never shown: the expiry of each lot of CboLot
  QLineEdit* TxtVto = nullptr;
  QLineEdit* TxtCnt = nullptr;

  // The lines grid.
  Grilla* Vfx = nullptr;

  // Foot.
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

 protected:
  // A picker of the header: its "..." button and the box that shows the
  // choice.
  struct Selector {
    QPushButton* boton = nullptr;
    QLineEdit* caja = nullptr;
  };

  // The window sized as a child of the maximised main window.
  VentanaDocumento(const char* nombre, const QString& titulo, QWidget* padre);

  // ---- The window's groups of controls ----
  // The boxes only the window writes (the document's number, the pickers'
  // boxes, the total).
  virtual QList<QWidget*> CajasFijas() const = 0;
  // The header's entry fields and the observation (the date apart).
  virtual QList<QWidget*> CamposCabecera() const = 0;
  // Every box of the line entry, painted together.
  virtual QList<QWidget*> CamposLinea() const = 0;
  // The line entry's inputs, in the order Enter walks them.
  virtual QList<QWidget*> EntradasLinea() const = 0;
  // The header's pickers, in their order (the representative last).
  virtual QList<Selector> Selectores() const = 0;
  // The line entry emptied and greyed.
  virtual void LimpiarLinea() = 0;
  // The saved document in its viewer (F5).
  virtual void AbrirVisor() = 0;

  // ---- Building the controls (places in twips) ----
  // The document's number TxtNro at the right edge of the row, after its
  // label.
  void CrearNumero(const QString& etiqueta, int izquierda, int ancho, int arriba);
  // The record date DtpFch under the number.
  void CrearFecha(int arriba);
  // A picker row: the label at the left edge, the "..." button at `campo`
  // and its box filling the row up to the window's right edge.
  Selector CrearSelector(const QString& etiqueta, int anchoEtiqueta, int campo, int arriba, const char* boton,
                         const QString& ayuda, const char* caja);
  // The supply row's label, button, code and description (`anchoNombre`
  // twips); the window places the cost and balance boxes after them.
  void CrearSuministro(int anchoEtiqueta, int campo, int arriba, int anchoNombre);
  // "A&gregar" at the right edge of the entry's last row.
  void CrearAgregar(int arriba);
  // The lines grid from `arriba` down to the foot.
  void CrearGrilla(const QString& nombre, int arriba);
  // The foot's controls into the window's members.
  void TomarPie(const PieDocumento& pie);
  // The tab order: "&Nuevo", `cabecera`, the pickers and the supply button,
  // the line's inputs, "Agregar", the grid, the observation and the two
  // buttons; every button painted with the button face.
  void OrdenarControles(const QList<QWidget*>& cabecera);

  // ---- Wiring ----
  // "&Nuevo", "&Cancelar" (and the close button), "&Aceptar", the supply
  // button, the header (`listaRepresentantes` opens the representatives
  // list; `restaurarOpcion` as CabeceraDocumento takes it), Enter from the
  // observation, F5 and the indicator boxes' hints.
  void ConectarDocumento(std::function<void()> listaRepresentantes, bool restaurarOpcion);

  // ---- Looks ----
  void LimpiarCajasFijas();
  void LimpiarCabecera();
  void ColorearCajasFijas(ColorVb color);
  void ColorearCabecera(ColorVb color);
  void ColorearLinea(ColorVb color);
  void HabilitarCabecera(bool habilitar);
  void HabilitarLinea(bool habilitar);
  // The entry closed: the window locked, its fields, grid and entry buttons
  // disabled; only "&Nuevo" stays enabled.
  void BloquearEntrada();
  // Everything emptied and grey, the window locked.
  virtual void AspectoBloqueado();
  // The saved document shown light blue, the window locked.
  void AspectoGuardado();
  // A new document under `clave_`: its number shown, the header white and
  // enabled, the line entry grey and off until a supply is taken.
  void AspectoEdicion();
  // A document with lines is being written and not yet saved.
  bool DocumentoConLineas() const;

  // A supply that cannot be taken: the line abandoned, the supply button
  // yellow and focused.
  void RechazarSuministro();
  // The supply's first lot taken: the lot and quantity open, "Agregar"
  // enabled, a lot left negative flagged, the focus on the quantity.
  void AbrirCantidadLote();

  // "&Aceptar" begins: the marks of an earlier attempt go (the header's
  // fields, the buttons), then `comprobar` checks the document and asks; a
  // database error there is shown. True when the save may go on.
  bool ComprobarGuardado(const std::function<bool()>& comprobar);
  // The save done: the window's key current again, "&Nuevo" yellow and
  // focused.
  void TerminarGuardado();

  // The supply's balance by source, valued cost and (with `consumo`)
  // consumption, as the facility's options ask; the connection is the
  // caller's.
  void MostrarIndicadores(bool consumo);

  long long clave_ = 0;
  long long representante_ = 0;
  int suministro_ = 0;
  // Source, programme, date and representative.
  CabeceraDocumento* cabecera_ = nullptr;
  // The line entry and the lines grid.
  LineasDocumento* lineas_ = nullptr;

 private:
  // Declared last, so that it ends before the controls are deleted: no
  // reaction of a control runs on the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
