#pragma once
// The controls the R/R window and its correction window share, under the
// same names and in the same places: the document's number, the patient
// and the record date, the attention and discharge dates, the services or
// diagnoses grid, the dispensed lines' grid, and the foot (observation,
// total, prescriber, dispenser and the three buttons). Each window holds them
// as a part of itself and builds them with the routines below; what it does
// with them is its own.

#include <QString>

class Grilla;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The places (twips) both windows lay their controls out by.
namespace lugares_receta {
// The window's client area: the size a child of the maximised main window
// takes.
constexpr int kAncho = 15210;
constexpr int kAlto = 9435;
// The banner strip at the top.
constexpr int kAltoBanner = 765;
constexpr int kCampo = 1560;
constexpr int kAltoCaja = 315;
// The column of labels and fields at the right edge (numbers, dates, total).
constexpr int kDerecha = 12660;
constexpr int kCampoDerecha = 13560;
}  // namespace lugares_receta

struct ControlesReceta {
  QLabel* PicTit = nullptr;
  // Header.
  QComboBox* CboRre = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtDoc = nullptr;
  QDateEdit* DtpFch = nullptr;
  QPushButton* CmdPaciente = nullptr;
  QLineEdit* TxtPac = nullptr;
  QDateEdit* DtpAte = nullptr;
  QDateEdit* DtpAlt = nullptr;
  // Services or diagnoses.
  QPushButton* CmdDiagnostico = nullptr;
  Grilla* VfxDia = nullptr;
  QComboBox* CboNro = nullptr;  // shown over the grid's "Nro." column only
  QLineEdit* TxtDia = nullptr;
  // The dispensed lines.
  Grilla* VfxSum = nullptr;
  // Foot: observation, total and people.
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdPrescriptor = nullptr;
  QLineEdit* TxtPsr = nullptr;
  QPushButton* CmdDispensador = nullptr;
  QLineEdit* TxtDsr = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

 protected:
  // The document's number TxtNro at the right edge of the row at `arriba`.
  void CrearNumeroReceta(QWidget* ventana, int arriba);
  // The patient's row: "Paciente:" with its picker and box, and the record
  // date DtpFch at the right edge.
  void CrearPacienteReceta(QWidget* ventana, int arriba);
  // The dispensed lines' grid from `arriba` down to the foot.
  void CrearGrillaSuministros(QWidget* ventana, int arriba);
  // The foot, with the help keys of "&Aceptar" and "&Nuevo".
  void CrearPieReceta(QWidget* ventana, const QString& ayudaAceptar, const QString& ayudaNuevo);
};
