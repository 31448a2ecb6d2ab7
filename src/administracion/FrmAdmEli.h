#pragma once
// "Administración > Eliminaciones": one window for the three keys
// "AdmEliMov" (stock documents), "AdmEliDsv" (distributions to a kit with
// variable balance) and "AdmEliDsf" (fixed-balance lists). The key chosen
// when the window opened sets its mode for its whole life.
//
// The window opens locked. "&Nuevo" lists: in the movements mode after the
// password (CargarMovimiento is called back by the password dialog), in the
// distribution modes at once. A row counts as chosen only once the grid has
// taken the focus (the light-grey selection); "&Eliminar" or Delete then
// checks, asks twice, copies the live database to the folder Seguridad and
// deletes the document in one transaction (Eliminaciones.h). "&Cancelar"
// returns from the list to the locked look, and closes the locked window.

#include "administracion/Eliminaciones.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresContrasena.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QPushButton;

class FrmAdmEli : public VentanaTrabajo, public ReceptorCargarMovimiento {
  Q_OBJECT

 public:
  explicit FrmAdmEli(QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  Grilla* VfxEli = nullptr;
  QPushButton* CmdEliminar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The banner picture's path below the application folder.
  QString BannerVentana;

  // Lists the mode's documents and unlocks the window.
  void CargarMovimiento() override;
  void CargarDistribucionVariable();
  void CargarDistribucionFijo();

  // The months listed in the movements mode (0 until a period was found).
  eliminaciones::Periodo PeriodoEliminacion() const { return periodo_; }

 public slots:
  void Nuevo();
  void Eliminar();
  void Cancelar();

 private:
  void TitularGrillaMovimiento();
  void TitularGrillaDistribucion();
  void ListarMovimientos();
  void HabilitarEliminacion();
  void CargarDistribucion(const QString& consulta);
  bool FilaElegida() const;
  // Back to the chosen row: the light-grey selection and the grid focused.
  void VolverGrilla();
  // After a deletion: the grid focused, or "&Cancelar" yellow with the focus
  // when no row is left.
  void SeguirTrasEliminar();
  // The safety copy before a deletion; false (the user told why) when it
  // failed.
  bool CopiaSeguridad(const QString& que);
  void EliminarMovimiento();
  // Both distribution modes: the variable one checks the kits' ledger first.
  void EliminarDistribucion();

  eliminaciones::Modo modo_ = eliminaciones::Modo::Movimientos;
  eliminaciones::Periodo periodo_;
  // The working year the list was read for.
  int gestion_ = 0;

  FinReaccionesVentana finReacciones_{this};
};
