#pragma once
// The frame of the windows that show one saved document, read-only, and
// print it: the banner, the document and system numbers, the header grid
// (a label and a value per row), the search row over the lines (column, one
// or three boxes, "?" and the search-while-typing option), the line grid,
// the observation and the total, and "&Imprimir", "&Nuevo" and "&Cancelar".
//
// The window opens locked; a document handed over (by the document list
// "&Nuevo" opens, or by an entry window's F5 right after a save) gives the
// shown look; "&Cancelar" goes back to the locked look, and closes the
// window from there. A window opened by an entry window's F5 closes on the
// first "&Cancelar" and gives the window key back to the entry window.
//
// A viewer built on it describes its keys as data (ClaveVisor) and supplies
// what is its own: the layout and query of its lines, its search, and what
// its print exports. Its load method calls IniciarCargaDocumento, fills the
// boxes and the header with AgregarFilaCabecera, loads the lines, and ends
// with MostrarDocumento.

#include <QList>
#include <QString>
#include <QStringList>

#include "interfaz/FilaBusqueda.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class VentanaVisorDocumentos : public VentanaTrabajo, public ControlesBusqueda {
  Q_OBJECT

 public:
  // One window key of a viewer: its caption, its banner picture (the name in
  // the folder Imagenes, without ".jpg"), the kind of document it shows and
  // the keys of the entry windows whose F5 leads to it.
  struct ClaveVisor {
    QString clave;
    QString titulo;
    QString banner;
    QString clase;
    QStringList entradas;
  };

  // What the viewer describes once: its general caption, its keys, the key
  // of its document list (opened modal by "&Nuevo" through the window
  // registry), and the search columns that search by three boxes besides
  // "Suministro", "Suministro Esencial" and "Suministro NO Esencial", which
  // always do.
  struct DescripcionVisor {
    QString tituloGeneral;
    QList<ClaveVisor> claves;
    QString claveLista;
    QStringList columnasTresCajas;
  };

  QLabel* PicTit = nullptr;
  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  Grilla* VfxCab = nullptr;
  Grilla* VfxRep = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The key of the entry window whose F5 opened the viewer; it goes back
  // into OpcionActual when the viewer closes.
  QString OpcionOrigen;
  // The statement of the lines on show, rebuilt at every load and search.
  QString ConsultaLineas;
  // The banner picture on show, below the application folder ("" for none).
  QString BannerVentana;

  void CmdBuscar_Click();
  void CmdImprimir_Click();
  void CmdNuevo_Click();
  void CmdCancelar_Click();
  void ChkBus_Click();
  void CboCol_Click();

  // The description of the key, nullptr for a key of no viewer.
  const ClaveVisor* BuscarClave(const QString& clave) const;
  // The viewer key that belongs to the entry window's key; "" for none.
  QString ClaveDeEntrada(const QString& claveEntrada) const;

 protected:
  VentanaVisorDocumentos(DescripcionVisor descripcion, QWidget* padre = nullptr);

  // The window's load: its key from OpcionActual, caption, banner and the
  // locked look. Runs at creation and again when a document arrives by F5.
  void Form_Load();

  // The first steps of showing a document. By F5 (CargandoRegistro) the
  // entry window's key is kept and the window takes the viewer key that
  // belongs to it, and loads again; then both grids are emptied, the header
  // grid laid out, the lines laid out (TitularLineas) and the four boxes
  // emptied. Returns the description of the window's key (nullptr for a
  // key of no viewer).
  const ClaveVisor* IniciarCargaDocumento();
  // A header item: the first goes into the grid's one row, each further one
  // into a row added below.
  void AgregarFilaCabecera(const QString& etiqueta, const QString& valor);
  // The shown look, with the search columns in the combo (`defecto` chosen).
  void MostrarDocumento(const QStringList& columnas, int defecto);

  // The line grid titled and sized, without rows.
  virtual void TitularLineas() = 0;
  // The lines found by the search of the column chosen and the text of its
  // box or boxes, on the connection the frame opened; rebuilds
  // ConsultaLineas and the totals.
  virtual void BuscarLineas() = 0;
  // The print of the document on show, on the connection the frame opened.
  virtual void ExportarDocumento() = 0;
  // "&Cancelar" from the shown look forgets the document.
  virtual void OlvidarDocumento() {}

  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

  DescripcionVisor descripcion_;

 private:
  void CrearControles();
  void ConectarControles();
  void ColorearCajas(ColorVb color);
  void HabilitarBusqueda(bool habilitar);
  void BloquearVisor();
  // The grid has taken the focus with rows in it (its selection grey).
  bool GrillaActiva(const Grilla& grilla) const;
  bool TeclaGrilla(Grilla* grilla, int tecla);

  // A document arrived by an entry window's F5 since the window opened.
  bool abiertaPorEntrada_ = false;
  // The search row over the lines; the typed mark is cleared by "&Cancelar".
  FilaBusqueda* filaBusqueda_ = nullptr;
};
