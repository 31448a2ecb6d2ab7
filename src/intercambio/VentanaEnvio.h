#pragma once
// The frame the two sending windows share (the daily one lists the days of a
// month, the monthly one the saved reports of a year): a list to choose the
// month or year, a grid with one row per day or month and a status column
// (ticked: sent), and "&Enviar", "&Nuevo" and "&Cancelar".
//
// The window opens locked; "&Nuevo" unlocks it and loads the rows; the
// user's choice in the list loads them again; "&Cancelar" locks it again,
// after asking when a row is still pending, and closes it when locked. The
// status of each row comes from the central server at every load and is kept
// nowhere locally. While the window works it is disabled, and the shared
// progress window advances in pulses.
//
// Each window keeps the key it was opened with and the installation's key
// on the central server that its last load found.

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QLabel;
class QPushButton;

class VentanaEnvio : public VentanaTrabajo {
  Q_OBJECT

 public:
  Grilla* VfxEnv = nullptr;
  QPushButton* CmdEnviar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The installation's key on the central server (0: not registered), found
  // by the last load.
  long long PunId = 0;

  // Whether the grid's row is ticked as sent.
  bool FilaEnviada(int fila) const;

 public slots:
  // "&Nuevo": the window unlocked and its rows loaded; "&Enviar": the
  // current row sent.
  virtual void CmdNuevo_Click() = 0;
  virtual void CmdEnviar_Click() = 0;
  void CmdCancelar_Click();

 protected:
  // `columnaEstado`: the grid's status column. `alturaGrilla`: the height of
  // the row grid in twips (the monthly window keeps room below it).
  VentanaEnvio(const QString& titulo, const char* nombreLista, const QString& etiquetaLista, int columnaEstado,
               int alturaGrilla, QWidget* padre);

  // The list of months or years.
  QComboBox* Lista() const { return lista_; }

  // The locked look (also the opening one): the list cleared and grey, the
  // grid emptied completely in the locked colours, "&Enviar" off, "&Nuevo"
  // on. The window's own work tables are emptied by `VaciarTrabajo`.
  void Bloquear();
  // The unlocked look: the list white, the grid in the normal colours, both
  // enabled, "&Enviar" on, "&Nuevo" off.
  void Desbloquear();
  virtual void VaciarTrabajo() {}

  // The user chose a month or year in the list while the window is
  // unlocked: the rows are loaded again.
  virtual void ListaElegida() = 0;

  // From the last data row up: the first row not sent becomes the current
  // row. False (the current row unchanged) when every row is sent.
  bool SeleccionarPendiente(int columna);
  // Writes the status cell of the row without moving the current cell.
  void EscribirEstado(int fila, bool enviado);
  // "&Enviar" and "&Nuevo" back to the button face.
  void RestaurarBotones();
  // The list, the grid or the button takes the focus.
  void Enfocar(QWidget* control);
  // The checks "&Enviar" makes before asking: rows to send, a row chosen,
  // the row not sent yet; false after warning.
  bool ValidarFilaEnvio();
  // A sending that stopped: "La información no fue enviada." and that
  // `pendiente` ("El día 20/01/2026", "El mes de marzo de 2025") is still
  // unsent, and is sent whole when sent again (the sending's header takes
  // over what reached the server). With `sinConfirmar` the closing lost its
  // answer and the user did not let the program look again: the message
  // says that the sending could not be confirmed, since `pendiente` may
  // have reached the server, and that sending it again finds out without
  // sending anything twice.
  void AvisarNoEnviada(const QString& pendiente, bool sinConfirmar);

  // The progress pulses: the title and an empty bar; a pulse of n ticks (the
  // window stays shown afterwards); the final pulse (closed afterwards); and
  // the progress window closed.
  void IniciarProgreso(const QString& titulo);
  void Pulso(int ticks);
  void PulsoFinal(int ticks);
  void CerrarProgreso();

  int ColumnaEstado() const { return columnaEstado_; }

 private:
  void ElegirEnLista();
  void EnterEnLista();
  void MostrarMenuGrilla(const QPoint& posicion);

  QComboBox* lista_ = nullptr;
  int columnaEstado_;
  FinReaccionesVentana finReacciones_{this};
};
