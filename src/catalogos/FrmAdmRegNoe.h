#pragma once
// The registers of the facility's medicines, supplies and reagents outside
// the national lists. The three windows are one family: the same controls,
// states and checks, told apart by the texts, names and tables of their kind
// (DisenoRegistroNoe). Each registers an item with three texts under a new
// code after the look-alike search and the two duplicate tests; items are
// never changed or deleted here, and the grid only shows look-alikes.
//
// States: locked (after loading, a save or a cancel; only "&Nuevo" and
// "&Cancelar" act) and editing (after "&Nuevo"). The checks run only on
// "&Aceptar", in screen order, and the first failure stops the save.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

struct ControlesRegistro;
class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;

// What differs between the three windows of the family.
struct DisenoRegistroNoe {
  int tipo;                  // 4 medicines, 5 supplies, 6 reagents
  const char* ventana;       // class and object name
  QString titulo;            // caption
  QString encabezado;        // title painted over the window
  QString tituloGrilla;      // heading above the grid
  QString tituloDatos;       // heading of the entry block
  QString etiquetas[3];      // labels of the three fields
  const char* campos[3];     // object names of the three fields
  const char* grilla;        // object name of the grid
  QString columnas[4];       // grid column titles
  QString vacios[3];         // messages for an empty field
  bool signosNombre;         // the name is tested for signs at its ends too
  QString repetido;          // already in the off-list table
  QString repetidoNacional;  // already in the national list
  QString pregunta;          // confirmation of the save
};

class FrmAdmRegNoe : public VentanaTrabajo {
  Q_OBJECT

 public:
  // The window of the kind, locked and empty (it reads nothing until
  // "&Nuevo").
  explicit FrmAdmRegNoe(const DisenoRegistroNoe& diseno, QWidget* padre = nullptr);

  const DisenoRegistroNoe& Diseno() const { return diseno_; }

  // The three fields in screen order: the name, the form or presentation,
  // the concentration or unit of handling (their object names are the
  // kind's).
  QLineEdit* TxtNom = nullptr;
  QLineEdit* Campo2 = nullptr;
  QLineEdit* Campo3 = nullptr;
  Grilla* Vfx = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The typed flag: set by every key typed into one of the fields (also a
  // refused one), cleared only by "&Cancelar" during an entry. Until it is
  // set, changes of the fields' texts do not search.
  bool Tecleado() const { return tecleado_; }

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  QList<QWidget*> Campos() const;
  // The entry fields, grid and buttons whose looks follow the state.
  ControlesRegistro Registro();
  QLineEdit* NuevoCampo(const char* nombre, int maximo, const QRect& lugar);
  QLabel* NuevaEtiqueta(const QString& texto, const QRect& lugar, int puntos);
  // Titles and sizes the grid.
  void ConfigurarGrilla();
  // Adds the items to the grid, one row each.
  void CargarRegistros(int limite, const QString& nombre, const QString& forma, const QString& concentracion);
  // The look-alikes of the fields' texts (on the open connection).
  void BuscarSimilares();
  // A field's text changed: searches while the caret is within the prefix
  // that the search uses.
  void AlCambiarCampo(QLineEdit* campo, int largoPrefijo);
  // The checks of "&Aceptar" in screen order; true at the first failure.
  bool ValidarCampos();

  DisenoRegistroNoe diseno_;
  bool tecleado_ = false;
  // Set while the window clears its own fields, whose look-alikes it lists
  // right afterwards anyway.
  bool sinBusqueda_ = false;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
