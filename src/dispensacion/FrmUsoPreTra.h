#pragma once
// "Servicios Complementarios > Traslados de Emergencia": records an
// emergency transfer ("UsoPreTra") or modifies a saved one
// ("AdmModPreTra"). A transfer names the patient transferred (with the age
// at the document's date), the representative, the financing source and
// programme, and one or more services (or diagnoses, by the source) with the
// amount charged for each; the amounts add up to the transfer's amount.
//
// Register mode: locked → "&Nuevo" (a blank transfer numbered among the
// transfers) → editing → "&Aceptar" (checks, the confirmation and the amount
// question, one save) → saved, where F5 on "&Nuevo" or "&Cancelar" shows the
// transfer in the services viewer. Modification mode: "&Nuevo" opens the
// list of saved transfers, which hands one back through
// CargarPrestacionesComTra; its patient, representative, document number,
// observation and lines may change, and the save rewrites them with an
// audit row. The date, source and programme stay as saved.
//
// The file is split by concern: FrmUsoPreTra.cpp (controls, looks, header,
// patient), FrmUsoPreTraLineas.cpp (the line entry and the grid) and
// FrmUsoPreTraGuardar.cpp ("&Aceptar", "&Nuevo", "&Cancelar", the loading
// of a saved transfer and F5); the writes are in GuardadoTraslado.

#include <QDate>
#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmUsoPreTra : public VentanaTrabajo,
                     public ReceptorRepresentante,
                     public ReceptorPacienteTraslado,
                     public ReceptorPrestacionCosto {
  Q_OBJECT

 public:
  explicit FrmUsoPreTra(QWidget* padre = nullptr);
  // The window of the two keys: a new one, or nullptr after bringing forward
  // the one already open.
  static QWidget* Abrir();

  bool Modificacion() const;

  // The pick lists' hand-backs.
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;
  void CargarPaciente(long long id, const QString& nombre, const QString& sexo, const QString& afiliacion,
                      const QString& otroRegistro, const QDate& nacimiento, int estado) override;
  void CargarPrestacion(long long id, const QString& codigo, const QString& nombre, const QString& costo) override;
  // A saved transfer handed over by the list of saved documents for its
  // modification; the source and programme names are not used.
  void CargarPrestacionesComTra(long long salId, const QString& numero, const QString& documento, const QString& fuente,
                                const QString& programa, const QString& representante, const QDate& fecha,
                                long long repId, long long obsId, int finId, int prgId);

  // Window values.
  long long IdRepresentante = 0;
  long long IdPaciente = 0;
  int AniosPaciente = 0;
  int MesesPaciente = 0;
  int DiasPaciente = 0;
  long long IdPrestacion = 0;
  QString OrigenEdicion;
  long long IdSalida = 0;
  QString DocumentoOriginal;

  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;
  QPushButton* CmdPaciente = nullptr;
  QLineEdit* TxtPac = nullptr;
  QPushButton* CmdPrestacion = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtPre = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtCto = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxTra = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks and keys.
  void CmdNuevo_Click();
  void CmdCancelar_Click();
  void CmdAceptar_Click();
  void CmdRepresentante_Click();
  void CmdPaciente_Click();
  void CmdPrestacion_Click();
  void CmdAgregar_Click();
  void CboFin_Click();
  void TxtDoc_Enter();
  void CorregirPrestacionGrilla();
  void EliminarPrestacionGrilla();
  void CancelarPrestacionGrilla();
  // F5 on "&Nuevo" or "&Cancelar": the saved transfer in the viewer.
  void MostrarGuardado();

  // The field groups: cleared, coloured, enabled.
  void LimpiarDatosFijos();
  void LimpiarCabecera();
  void LimpiarDetalle();
  void ColorearDatosFijos(ColorVb color);
  void ColorearCabecera(ColorVb color);
  void ColorearDetalle(ColorVb color);
  void HabilitarRepresentante(bool habilitar);
  void HabilitarCabecera(bool habilitar);
  void HabilitarDetalle(bool habilitar);

  // The grid titled and sized, without rows.
  void ConfigurarGrilla();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // FrmUsoPreTra.cpp
  void CrearControles();
  void ConectarControles();
  void Form_Load();
  // The patient's text and age against the document's date.
  void MostrarPaciente();
  void DtpFch_Change();

  // FrmUsoPreTraLineas.cpp
  bool TeclaGrilla(int tecla);
  bool TeclaLinea(QWidget* control, int tecla);
  void RecalcularTotal();
  void TerminarLinea();

  // FrmUsoPreTraGuardar.cpp
  bool Verificar();
  void Guardar();
  void AspectoGuardado();
  void AspectoEdicion();
  void AspectoBloqueado();
  void CargarLineasDocumento(int finId, int prgId);
  void CargarPacienteDocumento();

  // The patient as the list handed it (kept to compute the age again).
  QString nombrePaciente_;
  QString sexoPaciente_;
  QDate nacimientoPaciente_;
  int estadoPaciente_ = 1;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
