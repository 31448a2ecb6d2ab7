#pragma once
// The header of the document entry windows (stock documents, kit lots, the
// fixed distribution): the source combo and the programme combo that follows
// it, the record date, and the representative chosen from his list.
//
// The window creates the controls (their places and tab order are its own)
// and hands them over; the header wires them:
// - a source chosen: source P takes a programme, any other clears and greys
//   it (HabilitarProgramaFuente);
// - the programme entered before a source: the source is refused
//   (ExigirFuenteAntesPrograma);
// - a record date later than today: put back to today (CorregirFechaFutura);
// - the representative's button: the window's key becomes OpcionActual and the
//   representatives list opens; the list hands the choice back to the window
//   (CargarRepresentante), which shows it with MostrarRepresentante.

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;
class VentanaTrabajo;

class CabeceraDocumento : public QObject {
  Q_OBJECT

 public:
  struct Controles {
    QComboBox* fuente = nullptr;
    QComboBox* programa = nullptr;
    QDateEdit* fecha = nullptr;
    QLineEdit* representante = nullptr;
    QPushButton* botonRepresentante = nullptr;
  };

  // `listaRepresentantes` opens the representatives list for the window;
  // with `restaurarOpcion` the window's key is written into OpcionActual
  // again once the list has closed.
  CabeceraDocumento(VentanaTrabajo* ventana, const Controles& controles, std::function<void()> listaRepresentantes,
                    bool restaurarOpcion = true);

  // The representative chosen: his name in the box (greyed when he is no
  // longer active, `estado` 0), and the focus on `siguiente` when it is
  // enabled.
  void MostrarRepresentante(const QString& nombre, int estado, QWidget* siguiente);

 private:
  VentanaTrabajo* ventana_;
  Controles c_;
};
