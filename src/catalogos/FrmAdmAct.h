#pragma once
// The catalogue update window: one window for the ten kinds of national
// update (parameters, medicines, supplies, reagents, services, the services
// of one health programme, diagnoses, health networks, equivalences and
// automatic-supervision questions), chosen by the key it opens with.
//
// "&Nuevo" reads the date the kind's next file must carry (and, for a
// programme's services, lets the user choose the programme); "..." chooses
// an update file, checks it and shows its tables in the nine preview grids;
// "&Aceptar" writes what the grids hold into the live database. The grids are
// the only hand-over between examining and applying: the file is not read
// again. "&Cancelar" drops the entry, or closes the locked window.

#include <QString>
#include <QStringList>
#include <array>

#include "catalogos/GrillasActualizacion.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;
struct TipoActualizacion;

class FrmAdmAct : public VentanaTrabajo {
  Q_OBJECT

 public:
  // The window of the key in OpcionActual.
  explicit FrmAdmAct(QWidget* padre = nullptr);

  // What the main menu opens for every update key: a new window, or, when
  // the one window is already open (with its own kind), that window brought
  // forward and nullptr.
  static QWidget* Abrir();

  QLabel* PicTit = nullptr;
  std::array<Grilla*, 9> VfxRe{};  // VfxRe1 … VfxRe9
  QPushButton* CmdExaminar = nullptr;
  QLineEdit* TxtExa = nullptr;
  QLineEdit* TxtNro = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtFch = nullptr;
  QLabel* LblTex = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The date the kind's file must carry (dd/mm/yyyy), read by "&Nuevo".
  const QString& FechaRequerida() const { return fechaRequerida_; }
  // The header code of the file last examined; 0 when it had none.
  long long CodigoArchivo() const { return codigoArchivo_; }
  // The banner picture of the kind (a file of the Imagenes resources).
  const QString& Banner() const { return banner_; }

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private slots:
  void CmdNuevo_Click();
  void CmdExaminar_Click();
  void CmdAceptar_Click();
  void CmdCancelar_Click();

 private:
  void CrearControles();
  void CargarTipo();
  void LeerFechaRequerida(int filaFecha);
  // The programme-services kind: the programmes menu above "&Nuevo"; true
  // when one was chosen.
  bool ElegirProgramaServicios();
  void PrepararGrillas();
  void AspectoBloqueado();
  // After an apply: the boxes light blue, the window locked, the focus on
  // "&Cancelar".
  void AspectoGuardado();
  void MostrarFechasInstaladas(const QStringList& fechas);
  CamposArchivo Campos() const;

  const TipoActualizacion* tipo_ = nullptr;
  QString fechaRequerida_;
  long long codigoArchivo_ = 0;
  QString banner_;
  // The programme chosen at "&Nuevo" for the programme-services kind.
  int programa_ = 0;
  QString siglaPrograma_;
};
