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
//
// The file is split by concern: FrmUsoRre.cpp (frame, looks, "&Nuevo",
// "&Cancelar") and FrmUsoRreCabecera.cpp (header, dates, patient, people).

#include <QDate>
#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// What a window key makes of the R/R window.
struct ModoReceta {
  int fuente = 0;              // FinId: 1 S, 2 P, 3 V
  bool programa = false;       // a health programme is chosen at "&Nuevo"
  bool botiquin = false;       // discharged at a kit chosen at "&Nuevo"
  int tipoSalida = 0;          // SalTip of the saved R/R: 1 pharmacy, 2 kit
  QString titulo;              // the caption at load
  QString banner;              // the banner picture (without ".jpg")
};
// The mode of a key; a key outside the six gives source 0, the caption
// "Uso Racional" and no banner.
ModoReceta ModoDeClave(const QString& clave);

class FrmUsoRre : public VentanaTrabajo,
                  public ReceptorPaciente,
                  public ReceptorPrescriptor,
                  public ReceptorDispensador {
  Q_OBJECT

 public:
  explicit FrmUsoRre(QWidget* padre = nullptr);
  static QWidget* Abrir();

  const ModoReceta& Modo() const { return modo_; }
  // The picture path of the banner, "\Imagenes\<key>.jpg"; empty for a key
  // outside the six.
  QString BannerVentana;

  // Window values read by the save.
  int IdProgramaReceta = 0;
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
  long long IdRecetaSoaps = 0;
  long long IdSalida = 0;

  // The pick lists' hand-backs.
  void CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QDate& nacimiento,
                      int estado) override;
  void CargarPrescriptor(long long id, const QString& nombre, int estado) override;
  void CargarDispensador(long long id, const QString& nombre, int estado) override;

  // A blank R/R in the editing look.
  void ConfigurarReceta();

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
  Grilla* VfxSum = nullptr;
  QLineEdit* TxtTot = nullptr;
  // Observation and people.
  QLineEdit* TxtObs = nullptr;
  QPushButton* CmdPrescriptor = nullptr;
  QLineEdit* TxtPsr = nullptr;
  QPushButton* CmdDispensador = nullptr;
  QLineEdit* TxtDsr = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click();
  void CmdCancelar_Click();
  void CmdPaciente_Click();
  void CmdPrescriptor_Click();
  void CmdDispensador_Click();
  void CboRre_Click();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  // Frame (FrmUsoRre.cpp).
  void CrearControles();
  void CrearCabecera();
  void CrearDiagnosticos();
  void CrearLineaSuministro();
  void CrearPie();
  void ConectarControles();
  void AspectoBloqueado();
  bool ElegirPrograma();
  bool PreguntarCancelar();
  void AvisarNoDisponible();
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
  void RechazarFecha(QDateEdit* fecha, const QString& mensaje, const QDate& valor);
  void FijarFecha(QDateEdit* fecha, const QDate& valor);

  ModoReceta modo_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
