#pragma once
// "Administración > Herramientas > Configuraciones": the five facility
// settings and the age ranges covered per financing source and programme,
// with the sections of the data corrections beside them. Nothing works
// until "&Nuevo" and the user's password (the password dialog calls
// CargarConfiguraciones back); "Configurar" writes the settings, "Agregar"
// and the Delete key on the grid add and remove age ranges; "Mover" moves a
// programme's data after the forced backup. After every
// change the window takes one look (MostrarCambioRealizado); "&Cancelar"
// returns from editing to the locked look, or closes it.
//
// The data side is AjustesSistema.h, CorreccionDatos.h and
// MovimientoPrograma.h.

#include <QList>
#include <QPair>
#include <functional>

#include "administracion/CorreccionDatos.h"
#include "administracion/MovimientoPrograma.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresContrasena.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

class FrmAdmHerCon : public VentanaTrabajo,
                     public ReceptorCargarConfiguraciones,
                     public ReceptorSuministrosCorreccion,
                     public ReceptorPacientesCorreccion {
  Q_OBJECT

 public:
  explicit FrmAdmHerCon(QWidget* padre = nullptr);

  // Settings.
  QComboBox* CboNum = nullptr;
  QComboBox* CboReg = nullptr;
  QComboBox* CboSer = nullptr;
  QComboBox* CboAct = nullptr;
  QComboBox* CboAle = nullptr;
  QPushButton* CmdConfigurar = nullptr;
  // Age ranges.
  QComboBox* CboFue = nullptr;
  QComboBox* CboPrg = nullptr;
  QComboBox* CboNro = nullptr;
  QComboBox* CboRd1 = nullptr;
  QComboBox* CboRa1 = nullptr;
  QComboBox* CboRd2 = nullptr;
  QComboBox* CboRa2 = nullptr;
  QComboBox* CboRd3 = nullptr;
  QComboBox* CboRa3 = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxCob = nullptr;
  // Transfer of a supply's movements.
  QLineEdit* TxtSuo = nullptr;
  QLineEdit* TxtCoo = nullptr;
  QPushButton* CmdSumOri = nullptr;
  QLineEdit* TxtSun = nullptr;
  QLineEdit* TxtCon = nullptr;
  QPushButton* CmdSumNue = nullptr;
  QPushButton* CmdTransferir = nullptr;
  // Grouping of duplicate patients.
  QLineEdit* TxtPao = nullptr;
  QPushButton* CmdPacOri = nullptr;
  QLineEdit* TxtPad = nullptr;
  QPushButton* CmdPacDup = nullptr;
  QPushButton* CmdAgrupar = nullptr;
  // Moving a programme's data.
  QComboBox* CboPro = nullptr;
  QComboBox* CboPrd = nullptr;
  QPushButton* CmdMover = nullptr;
  // Frame.
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // Called back by the password dialog: fills every list and enters editing.
  void CargarConfiguraciones() override;
  // The pick lists' choices (sub-keys "Original", "Nuevo", "Duplicado").
  void CargarSuministroOriginal(long long id, const QString& codigo, const QString& descripcion,
                                const QString& costo) override;
  void CargarSuministroNuevo(long long id, const QString& codigo, const QString& descripcion) override;
  void CargarPacienteOriginal(long long id, const QString& descripcion) override;
  void CargarPacienteDuplicado(long long id, const QString& descripcion) override;

 public slots:
  void Nuevo();
  void Cancelar();
  void Configurar();
  void Agregar();
  void QuitarCobertura();
  void Transferir();
  void Agrupar();
  void Mover();

 private:
  // The frame's two fixed groups.
  QList<QComboBox*> Combos() const;
  QList<QLineEdit*> Textos() const;
  QList<QComboBox*> CombosAjustes() const;
  void LimpiarTextos();
  void VaciarCombos();
  void DeseleccionarCombos();
  void ColorearCombos(ColorVb color);
  void ColorearTextos(ColorVb color);
  void HabilitarCombos(bool habilitar);
  // The look after a successful change of any section; `conservarAjustes`
  // (after "Configurar") keeps the settings combos' choices and leaves
  // CboSer disabled, CboReg enabled.
  void MostrarCambioRealizado(bool conservarAjustes);
  void MostrarBloqueado();

  // Settings.
  void ElegirAjuste(QComboBox* combo);
  void ComprobarServidor();
  // Age ranges.
  void ConfigurarGrilla();
  void CargarCoberturas();
  // `cambiar` on the local database, then the grid loaded again; done, the
  // change is told (`exito`) and the source takes the focus.
  void CambiarCoberturas(const std::function<void()>& cambiar, const QString& exito);
  void ElegirFuente();
  void ElegirNumeroRangos();
  void EntrarPrograma();
  QComboBox* EdadDesde(int rango) const;
  QComboBox* EdadHasta(int rango) const;
  // Enter moves the focus to the first of `siguientes` that is enabled.
  void EnterA(QWidget* control, const QList<QWidget*>& siguientes);

  // Corrections.
  void AbrirLista(const QString& subclave, bool pacientes);
  // A new choice of either section withdraws what the other had chosen.
  void RetirarElecciones();
  // Three questions, each "Exc"; false at the first No.
  bool Confirmar(const QStringList& preguntas, QPushButton* boton);
  // The safety copy before a correction; false (said) when it failed.
  bool GuardarCopiaCorreccion(const QString& herramienta, long long a, long long b);
  // Refused while a closed year is consulted (said); true when refused.
  bool RechazarSoloConsulta(const QString& tarea);
  // The first record of a correction chosen: its texts in their boxes,
  // `siguiente` (the second record's button) next.
  void TomarOriginal(long long id, const QList<QPair<QLineEdit*, QString>>& textos, QPushButton* siguiente);
  // A new second record: the last one and `accion` withdrawn; the first
  // record again is refused with `repetido` and `elegir` marked (false).
  bool SoltarDestino(long long id, const QList<QLineEdit*>& cajas, QPushButton* accion, QPushButton* elegir,
                     const QString& repetido);
  // The second record taken: its texts in their boxes, `accion` next.
  void TomarDestino(long long id, const QList<QPair<QLineEdit*, QString>>& textos, QPushButton* accion);
  // After the safety copy, `corregir` in the local database: a failure says
  // `falloBase`, a refusal `rechazo` (nothing changed); done, `exito` and
  // `siguiente` marked for the next correction.
  void EjecutarCorreccion(const QString& herramienta, const std::function<ResultadoCorreccion()>& corregir,
                          const QString& falloBase, const QString& rechazo, const QString& exito,
                          QPushButton* siguiente);

  // Moving a programme's data.
  ProgramaSalud ProgramaElegido(const QComboBox* combo) const;
  // Why the move cannot be made, said as its message; true when refused.
  bool RechazarMovimiento(MotivoMovimiento motivo, const ProgramaSalud& origen, const ProgramaSalud& destino);
  // The backup the move requires; sets backUpGuardado_.
  void GuardarBackUpAntesMover(const ProgramaSalud& origen, const ProgramaSalud& destino);

  // The pair the corrections work on: supplies or patients, as the last
  // section chosen in.
  long long origen_ = 0;
  long long destino_ = 0;
  QString costoOrigen_;
  // The last backup before moving was saved.
  bool backUpGuardado_ = false;

  FinReaccionesVentana finReacciones_{this};
};
