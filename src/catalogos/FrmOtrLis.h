#pragma once
// The pick-list frame: the one modal search-and-choose window that every pick
// list is. A calling window writes its key into OpcionActual (and, for some
// lists, IdFinanciamiento, IdPrograma or a sub-key in TipoEstablecimiento)
// and shows a list; the list loads the first 50 rows of its query, searches
// by the column and boxes the user chooses (also while he types, when his
// option UsuBus says so), and on "&Aceptar" hands the chosen row back to the
// caller's window through the receiver interfaces (ReceptoresLista.h), then
// closes. What differs from list to list is its description
// (DescripcionLista.h), made when the list loads.
//
// A list never writes OpcionActual. Whether a row counts as chosen is the
// grid's selection state, painted from it: none (white; "&Aceptar" and
// "Modificar" refuse), chosen (light grey, when the grid has the focus) and
// confirming (red, while a Delete asks its questions). A caller may show the
// same list again from inside its callback: the list, hidden but still
// loaded, shows again with its rows, without a new load.
//
// Every unit of work (a load, a search, a write, the store of the search
// option) opens the shared connection and closes it again.
//
// The document lists (src/listas) are this frame too: their descriptions
// use its further hooks (no row limit, a query of their own, steps after
// each fill, header boxes, a double click, no "&Aceptar").

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

#include "catalogos/DescripcionLista.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FilaBusqueda.h"
#include "interfaz/ReceptoresLista.h"
#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmOtrLis : public QDialog, public ReceptorNuevoRegistro, public ControlesBusqueda {
  Q_OBJECT

 public:
  // The grid's selection state.
  enum class Seleccion {
    Ninguna,      // no row chosen: white
    Elegida,      // the current row is chosen: light grey
    Confirmando,  // a Delete is asking: red
    Resaltada,    // the external records list asks whether to reactivate: yellow
  };

  // Lays the window out for the description and loads it (Form_Load).
  explicit FrmOtrLis(listas::DescripcionLista descripcion, QWidget* padre = nullptr);
  ~FrmOtrLis() override;

  // Shows the list `nombre` modal, as its callers do, and returns when it
  // has closed. When that list is loaded already (hidden inside its own
  // callback), it is shown again as it was; otherwise a new one is made from
  // `describir` and loaded.
  static void Mostrar(const QString& nombre, const std::function<listas::DescripcionLista()>& describir,
                      QWidget* padre = nullptr);
  // The list of that name loaded now; nullptr when there is none.
  static FrmOtrLis* Cargada(const QString& nombre);

  // Runs the window modal until it unloads (or, shown again from inside its
  // callback, until that showing ends).
  void Ejecutar();

  QLabel* PicTit = nullptr;
  Grilla* VfxLis = nullptr;
  // nullptr in a list without "&Aceptar" (DescripcionLista::conAceptar).
  QPushButton* CmdAceptar = nullptr;
  // The register or selection button (CmdRegistrar or CmdSeleccionar, as
  // the description names it); nullptr when the list has none.
  QPushButton* CmdBoton = nullptr;
  QPushButton* CmdCancelar = nullptr;

  const listas::DescripcionLista& Descripcion() const { return d_; }

  // The frame's handlers.
  void CboCol_Click();
  void CmdBuscar_Click();
  void ChkBus_Click();
  void CmdAceptar_Click();
  void CmdBoton_Click();
  void CmdCancelar_Click();
  // Delete in the grid: the list's rule on the chosen row.
  void SuprimirFila();

  // After a register saved (or the external records list took a record
  // over): the grid shows that record alone, chosen.
  void CargarNuevoRegistro(long long id) override;

  Seleccion EstadoSeleccion() const { return seleccion_; }
  void FijarSeleccion(Seleccion estado);
  // A data row is current and counts as chosen (the test of "&Aceptar" and
  // "Modificar").
  bool FilaElegida() const;
  // The cells of the grid's current row.
  listas::Fila FilaActual() const;

  // For the descriptions' button actions: the frame's "Nuevo" and
  // "Modificar" (the register window of the description); the button
  // painted yellow and focused, as after a popup dismissed.
  void RegistrarNuevo();
  void ModificarRegistro();
  void MarcarBoton();
  // The saved look of the external records list: the search controls in
  // the colour, the grid in its selection look.
  void ColorearControlesBusqueda(ColorVb color);

  // Unloads the list: hidden, its modal showing ended; it keeps its rows
  // until the caller's showing returns. `despues` runs once the list is
  // gone (the selection dialogs open after the list has closed).
  void Descargar();
  void DescargarYLuego(std::function<void()> despues);
  bool Descargada() const { return descargada_; }

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

 private:
  void CrearControles();
  // The layout worked out from the grid's widths (the header boxes, when
  // the list has them, are made here).
  listas::DisposicionLista DisposicionPropia();
  void ConectarControles();
  void Form_Load();
  void ConfigurarGrilla();
  // Opens the list's database for a search; false (after saying why) when
  // it cannot be opened.
  bool AbrirBase();
  // The load (busqueda false) or a search: the query into the grid, with
  // the message of an empty result; the caller has configured the grid and
  // opened the database.
  void BuscarRegistros(bool busqueda);
  listas::Busqueda BusquedaActual() const;
  void HabilitarBusqueda(bool habilitar);
  void AlEntrarBusqueda();
  void AlEntrarGrilla();
  bool TeclaCaja(int tecla);
  bool TeclaGrilla(int tecla);
  void MostrarMenuGrilla(const QPoint& posicion);

  listas::DescripcionLista d_;
  // The search row: Enter searches at once, and so does every change the
  // user makes while the option is on.
  FilaBusqueda* filaBusqueda_ = nullptr;
  // Where DisposicionPropia puts the register or selection button.
  QRect botonPropio_;
  Seleccion seleccion_ = Seleccion::Ninguna;
  bool descargada_ = false;
  // The event loops of its showings (more than one when shown again from
  // inside its callback).
  QList<QEventLoop*> bucles_;
  std::function<void()> despues_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
