#pragma once
// The services or diagnoses grid of an R/R (VfxDia) with its "..." button
// (CmdDiagnostico), its count (TxtDia) and the number list laid over its
// "Nro." cell (CboNro), as the R/R window and the correction of a recorded
// R/R both use them: the seven columns, the row a pick list hands back
// (refused when its key is already there, marked new with number "1" and
// the national service's PreSbs), the new/repeated marks (N, R, a click on
// their columns), the number list (O, a click on "Nro."; Enter or leaving it
// writes its number), Delete with its question, F2 between the button and
// the grid, and the row's name as the grid's hint.
//
// The window keeps its controls; this part only wires them and acts on
// them. `listaAbierta` is the window's flag that the number list was
// dropped down (a choice in the closed list writes nothing).

#include <QObject>
#include <QString>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

class DiagnosticosReceta : public QObject {
 public:
  DiagnosticosReceta(QWidget* ventana, Grilla* grilla, QComboBox* numero, QLineEdit* cuenta, QPushButton* boton,
                     bool* listaAbierta);

  // Where the focus goes after Delete: the button always (true), or the
  // grid while it keeps rows (false, the default).
  void FocoBotonTrasSuprimir(bool boton) { focoBoton_ = boton; }
  // Whether leaving the number list without Enter writes its number into
  // the row (false, the default: only Enter and a choice write).
  void EscribirNumeroAlSalir(bool escribir) { escribirAlSalir_ = escribir; }

  // The hint filter, the keys of the button and the grid, the click on the
  // grid and the number list's handlers.
  void Conectar();

  // The seven titles and widths (the grid emptied).
  void Configurar();
  // The numbers "1" to "999" of the number list.
  void LlenarNumeros();
  bool Existe(long long id) const;
  // A row handed back by a pick list: refused with "Este diagnóstico ya fue
  // registrado." (the button yellow) when its key is in the grid; else
  // appended and made current. False when it was not appended (refused, or
  // the national service could not be read: the error was shown).
  bool Agregar(long long id, const QString& codigo, const QString& nombre);
  // TxtDia := the number of data rows.
  void Contar();

  void MarcarAtencion(bool nueva);
  void AbrirListaNumero();
  void ElegirNumero();
  void Click(int columna);
  void Suprimir();

 private:
  void EscribirNumero();
  void CerrarListaNumero();

  QWidget* ventana_;
  Grilla* grilla_;
  QComboBox* numero_;
  QLineEdit* cuenta_;
  QPushButton* boton_;
  bool* listaAbierta_;
  bool focoBoton_ = false;
  bool escribirAlSalir_ = false;
};
