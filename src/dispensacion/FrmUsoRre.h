#pragma once
// The R/R window (Recetario/Recibo): one dispensing document at a time, for
// one financing source, at the pharmacy ("UsoRrs", "UsoRrp", "UsoRrv") or
// discharged at a community kit ("DisDesRrs", "DisDesRrp", "DisDesRrv").
// One class serves the six keys; what a key changes (source, programme
// choice, kit choice, captions, banner) is described per key as data
// (ModoReceta).
//
// The window opens locked; "&Nuevo" makes the key's choices (the health
// programme for source P, then the kit for the kit keys) and prepares a
// blank R/R (ConfigurarReceta); the header numbers the document by its kind,
// checks the document number, the three dates and the patient's age against
// the coverage ranges; the pick lists hand back the patient, the prescriber
// and the dispenser through the receiver interfaces; "&Cancelar" drops the
// R/R (asking when it holds supply lines) or closes the locked window.
// The services or diagnoses grid takes its rows from the pick lists (with
// the related supplies of a service), the supply grid its lines from the
// line editor, lot by lot; "&Aceptar" checks the R/R and saves it in one
// transaction (GuardadoReceta.h).
//
// The file is split by concern: FrmUsoRre.cpp (frame, looks, "&Nuevo",
// "&Cancelar"), FrmUsoRreCabecera.cpp (header, dates, patient, people),
// FrmUsoRreDiagnosticos.cpp (services or diagnoses, related supplies),
// FrmUsoRreSuministros.cpp (the supply lines) and FrmUsoRreGuardar.cpp
// (the checks and the save).

#include <QDate>
#include <QString>
#include <functional>

#include "dispensacion/ControlesReceta.h"
#include "interfaz/CierreDocumento.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class DiagnosticosReceta;
class Grilla;
struct Receta;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// What a window key makes of the R/R window.
struct ModoReceta {
  int fuente = 0;         // FinId: 1 S, 2 P, 3 V
  bool programa = false;  // a health programme is chosen at "&Nuevo"
  bool botiquin = false;  // discharged at a kit chosen at "&Nuevo"
  int tipoSalida = 0;     // SalTip of the saved R/R: 1 pharmacy, 2 kit
  QString titulo;         // the caption at load
  QString banner;         // the banner picture (without ".jpg")
};
// The mode of a key; a key outside the six gives source 0, the caption
// "Uso Racional" and no banner.
ModoReceta ModoDeClave(const QString& clave);

class FrmUsoRre : public VentanaTrabajo,
                  public ReceptorPaciente,
                  public ReceptorPrescriptor,
                  public ReceptorDispensador,
                  public ReceptorPrestacion,
                  public ReceptorSuministro,
                  public ControlesReceta {
  Q_OBJECT

 public:
  explicit FrmUsoRre(QWidget* padre = nullptr);
  static QWidget* Abrir();

  const ModoReceta& Modo() const { return modo_; }
  // The picture path of the banner, "\Imagenes\<key>.jpg"; empty for a key
  // outside the six.
  QString BannerVentana;

  // Window values read by the save. What "&Nuevo" chose is kept here, never
  // read back from the shared values another window may rewrite: the
  // programme (key and acronym, source P) and the kit (key and name, kit
  // keys).
  int IdProgramaReceta = 0;
  QString SiglasProgramaReceta;
  int IdBotiquinReceta = 0;
  QString NombreBotiquinReceta;
  long long IdPaciente = 0;
  QString NombrePaciente;
  QString SexoPaciente;
  QDate NacimientoPaciente;
  int EstadoPaciente = 0;
  int AniosPaciente = 0;
  int MesesPaciente = 0;
  int DiasPaciente = 0;
  long long IdPrescriptor = 0;
  long long IdDispensador = 0;
  // The imported prescription the R/R was taken over from (0 for one typed
  // by hand): the save deletes it from the prescription store in the R/R's
  // own transaction.
  long long IdRecetaSoaps = 0;
  // The key of the R/R saved last and of its observation (F5 shows it).
  long long IdSalida = 0;
  long long IdObservacionGuardada = 0;
  // The service or diagnosis handed back last, and whether the number list
  // over the grid is dropped down.
  long long IdPrestacionElegida = 0;
  bool ListaNumeroAbierta = false;
  // The supply-line editor: the supply, where the line came from ("Boton"
  // or "Grilla"), the colour of the chosen lot's expiry as decimal text, and
  // whether the line is registered without dispensing.
  long long IdSuministro = 0;
  QString OrigenLinea;
  QString ColorVencimiento = QStringLiteral("16777215");
  bool SinDispensacion = false;

  // The pick lists' hand-backs.
  void CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QDate& nacimiento,
                      int estado) override;
  void CargarPrescriptor(long long id, const QString& nombre, int estado) override;
  void CargarDispensador(long long id, const QString& nombre, int estado) override;
  void CargarPrestacion(long long id, const QString& codigo, const QString& nombre) override;
  // A supply chosen for the line editor: its balances, indicators and lots
  // (or the question of a line without dispensing).
  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion, const QString& costo) override;
  // Appends a pending line (no lot, no dispensed quantity yet) for a
  // prescribed supply, completed later through its correction; `recetado`
  // may be empty.
  void AgregarLineaPendiente(long long id, const QString& codigo, const QString& descripcion, const QString& recetado);

  // Grid tests and sums.
  bool ExistePrestacionGrilla(long long id) const;
  bool ExisteSuministroGrilla(long long id) const;
  int SumarDispensadoLote(long long suministro, long long lote) const;
  bool VerificarDispensadosGrilla() const;

  // The supply lines.
  void CorregirLineaSuministro();
  void QuitarLineaSuministro();
  void CancelarLineaSuministro();

  // A blank R/R in the editing look.
  void ConfigurarReceta();

  // The imported prescriptions (FrmUsoRreSoaps.cpp): whether the store holds
  // pending ones for the source and programme acronym ("0" for S and V),
  // with why the store could not be read in `motivo` (empty when it was);
  // and the take-over of one into a new R/R, as the list of imported
  // prescriptions calls it.
  void BuscarPrescripcionSoaps(int fuente, const QString& programa, bool& encontrada, QString* motivo = nullptr);
  void ConfigurarRecetaSoaps(long long recId);

  // The layouts of the two grids; each also empties its grid.
  void ConfigurarGrillaDiagnosticos();
  void ConfigurarGrillaSuministros();
  // The groups of fields: cleared, coloured, enabled.
  void LimpiarCamposLectura();
  void LimpiarDocumento();
  void LimpiarLineaSuministro();
  void ColorearCamposLectura(ColorVb color);
  void ColorearDocumento(ColorVb color);
  void ColorearLineaSuministro(ColorVb color);
  void HabilitarPersonas(bool habilitar);
  void HabilitarDocumento(bool habilitar);
  void HabilitarLineaSuministro(bool habilitar);
  void HabilitarRelacionados(bool habilitar);

  // The header, services or diagnoses, the dispensed lines' grid and the
  // foot are the shared part's (ControlesReceta); besides them:
  QCheckBox* ChkRel = nullptr;
  // Supply line.
  QPushButton* CmdSuministro = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtSal = nullptr;
  QComboBox* CboLot = nullptr;
  QComboBox* CboVto = nullptr;  // never shown: the expiry of each lot of CboLot
  QLineEdit* TxtVto = nullptr;
  QLineEdit* TxtCan = nullptr;
  QLineEdit* TxtRec = nullptr;
  QLineEdit* TxtDis = nullptr;
  QLineEdit* TxtPor = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtTtl = nullptr;
  QPushButton* CmdAgregar = nullptr;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click();
  void CmdPaciente_Click();
  void CmdPrescriptor_Click();
  void CmdDispensador_Click();
  void CboRre_Click();
  void CmdDiagnostico_Click();
  void CmdSuministro_Click();
  void CboLot_Click();
  void CmdAgregar_Click();
  void CmdAceptar_Click();
  // The marks of the current services row (N or R), and the number list
  // over its "Nro." cell (O, or a click on the column).
  void MarcarAtencion(bool nueva);
  void AbrirListaNumero();
  void CboNro_Click();

 protected:
 private:
  // Frame (FrmUsoRre.cpp).
  void CrearControles();
  void CrearCabecera();
  void CrearDiagnosticos();
  void CrearLineaSuministro();
  void CrearPie();
  void ConectarControles();
  // The entry closed: the window locked, its fields, grids and entry buttons
  // disabled; only "&Nuevo" stays enabled.
  void BloquearEntrada();
  void AspectoBloqueado();
  bool ElegirPrograma();
  // A document with lines is being written and not yet saved.
  bool DocumentoConLineas() const;
  void AbrirVisor();
  QList<QWidget*> CamposLectura() const;
  QList<QWidget*> CamposLinea() const;
  QList<QPushButton*> BotonesEdicion() const;

  // Header and people (FrmUsoRreCabecera.cpp).
  void ConectarCabecera();
  void NumerarReceta();
  int TipoElegido() const;
  bool SinTipo();
  void TxtDoc_Enter();
  void DtpFch_Change();
  void DtpFch_Enter();
  void DtpAte_Change();
  void DtpAte_Enter();
  void DtpAlt_Change();
  void DtpAlt_Enter();
  void FijarFecha(QDateEdit* fecha, const QDate& valor);

  // Services or diagnoses (FrmUsoRreDiagnosticos.cpp).
  void ConectarDiagnosticos();
  bool RecetaConServicios();
  void CargarMedicamentosRelacionados(const QString& codigo);
  void CargarInsumosRelacionados(const QString& codigo);
  void CompletarSuministrosRelacionados();
  void QuitarSuministrosNoSeleccionados();

  // Supply lines (FrmUsoRreSuministros.cpp).
  void ConectarSuministros();
  bool FilaEnCorreccion() const;
  int SaldoDisponible(bool abrir) const;
  void MostrarIndicadores();
  void ReiniciarLinea(bool primeraFila);
  void HabilitarSinDispensacion();
  // The supply's line white, its indicators and its lots loaded (on an open
  // connection).
  void MostrarLotesSuministro();
  // The supply has no lot in stock: asks whether the prescribed supply goes
  // without dispensing; yes opens the line so (the row under `correccion`
  // marked), no abandons it with the supply button yellow and the focus
  // back where the line came from. Returns true when there were no lots.
  bool SinLotes(bool correccion);
  bool ValidarLinea();
  void EscribirLineaSuministro();
  void TotalLinea();

  // The save (FrmUsoRreGuardar.cpp).
  bool ValidarReceta();
  bool PreguntarGuardar();
  Receta LeerReceta() const;
  void AspectoGuardado();
  QString NombreFuente() const;

  // Imported prescriptions (FrmUsoRreSoaps.cpp).
  bool OfrecerPrescripcionesSoaps();
  void QuitarDiagnosticosNoSeleccionados();

  // Keys a control answers: the function says whether it took the key (the
  // others go on to the control as usual).
  static void AlTeclas(QWidget* control, std::function<bool(int)> accion);

  ModoReceta modo_;
  // The services or diagnoses grid's behaviour (DiagnosticosReceta.h).
  DiagnosticosReceta* diagnosticos_ = nullptr;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
