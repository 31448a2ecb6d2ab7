#pragma once
// "Acerca del Sistema TALVO": the program version and the data version the
// open database carries, the publication date of the installed program, and
// how far each kind of national catalogue update is behind, one line per
// kind coloured white (up to date), orange (the parameters update is older
// than another update) or red (the installed update is not the one needed).
// The list prints through its template.
//
// The window opens locked and empty; "&Nuevo" runs the data maintenance
// (repairs of the database, the version notice of the central server and,
// when the user agrees, the correction of lots with negative balances) and
// fills the window. "&Cancelar" goes back to the locked look, and in the
// locked look closes the window.

#include <QDate>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLineEdit;
class QPushButton;

class FrmAdmAce : public VentanaTrabajo {
  Q_OBJECT

 public:
  // The publication text of the installed program.
  static const QString kFechaPublicacion;

  explicit FrmAdmAce(QWidget* padre = nullptr);

  QLineEdit* TxtVer = nullptr;
  QLineEdit* TxtBas = nullptr;
  QLineEdit* TxtFch = nullptr;
  Grilla* VfxAct = nullptr;
  // The work list of the negative-lot correction; never shown.
  Grilla* VfxLot = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // ---- The update list -------------------------------------------------------------
  void TitularGrillaActualizaciones();
  void TitularGrillaLotes();
  // The parameters row first, then the other kinds, newest installed first
  // (equal dates by kind). Connection open.
  void ListarActualizacionParametros();
  void ListarActualizaciones();
  // Orange: the parameters row when another kind was installed strictly later.
  void MarcarParametrosDesactualizados();
  // Red: every row whose installed date is not the needed one (over orange).
  void MarcarActualizacionesPendientes();
  void ColorearVersiones(ColorVb color);
  void LimpiarVersiones();

 public slots:
  // The data maintenance and the filling of the window.
  void Nuevo();
  void Imprimir();
  void Cancelar();

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  // The looks of the two states.
  void MostrarBloqueado();
  void MostrarCargado();
  // The repairs of the open database after the list is loaded, in their
  // order; a failing one throws ErrorBaseDatos and leaves nothing of its own.
  void RepararDatos();
  // The negative-lot search, question and correction.
  void RevisarLotesNegativos();
  void MostrarMenuLista(const QPoint& posicion);

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
