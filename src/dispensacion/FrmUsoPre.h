#pragma once
// The complementary-services document window: a laboratory, imaging, blood
// bank or health-promotion document ("UsoPreLab", "UsoPreIma", "UsoPreSer",
// "UsoPrePro") and the modification of a saved one ("AdmModPreLab",
// "AdmModPreIma", "AdmModPreSer", "AdmModPrePro"). One class serves the
// eight keys; what a key changes is described as data (ClaseServicios).
//
// A document has a header (sequence and document numbers, source,
// programme, date, representative, observation) and lines: services or
// diagnoses by source and programme, each with quantity, unit cost (the
// catalogue's tariff or typed) and total. It moves no stock: its save
// writes one TblSalidas row, one ledger row of type 33 with no supply and
// zero quantities, and one relation row per line (GuardadoPrestaciones.h).
//
// The file is split by concern: FrmUsoPre.cpp (frame, groups of fields,
// looks, header rules, "&Nuevo", "&Cancelar", F5), FrmUsoPreLineas.cpp (the
// line entry and the grid) and FrmUsoPreGuardar.cpp (the checks, the save,
// the loading of a document to modify).

#include <QDate>
#include <QString>

#include "dispensacion/GuardadoPrestaciones.h"
#include "dispensacion/VisorServicios.h"
#include "interfaz/CierreDocumento.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class CabeceraDocumento;
class Grilla;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmUsoPre : public VentanaTrabajo, public ReceptorRepresentante, public ReceptorPrestacionCosto {
  Q_OBJECT

 public:
  explicit FrmUsoPre(QWidget* padre = nullptr);
  static QWidget* Abrir();

  const ClaseServicios& Clase() const { return clase_; }
  // The banner's picture path, "\Imagenes\UsoPre<kind>.jpg".
  QString BannerVentana;

  // Window values.
  long long IdRepresentante = 0;
  long long IdPrestacion = 0;
  QString OrigenEdicion;
  long long IdSalida = 0;
  QString DocumentoOriginal;
  // The observation key of the last save (0 without observation), for F5.
  long long ObservacionGuardada = 0;

  // The pick lists' hand-backs.
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;
  void CargarPrestacion(long long id, const QString& codigo, const QString& nombre, const QString& costo) override;
  // The document list's hand-back under a modification key.
  void CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento, const QString& fuente,
                             const QString& programa, const QString& representante, const QDate& fecha, long long repId,
                             long long obsId, int finId, int prgId);
  // The document whose key the document list left in IdRegistro, handed
  // over as the list does; false (nothing changes) when there is no such
  // document of the window's kind.
  bool CargarDocumentoRegistro();

  // Groups of fields: cleared, coloured, enabled.
  void LimpiarDatosFijos();
  void LimpiarCabecera();
  void LimpiarDetalle();
  void ColorearDatosFijos(ColorVb color);
  void ColorearCabecera(ColorVb color);
  void ColorearDetalle(ColorVb color);
  void HabilitarRepresentante(bool habilitar);
  void HabilitarCabecera(bool habilitar);
  void HabilitarDetalle(bool habilitar);
  void ConfigurarGrilla();

  QLabel* PicTit = nullptr;
  QLineEdit* TxtDoc = nullptr;
  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;
  QPushButton* CmdPrestacion = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtPre = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtCan = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtCto = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxPre = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdPrestacion_Click();
  void CmdAgregar_Click();
  void CorregirPrestacionGrilla();
  void EliminarPrestacionGrilla();
  void CancelarPrestacionGrilla();

 protected:
 private:
  // Frame (FrmUsoPre.cpp).
  void CrearControles();
  void ConectarControles();
  void AspectoBloqueado();
  void AspectoEdicion();
  void AspectoGuardado();
  void HabilitarNuevoDocumento();
  // A document with lines is being written and not yet saved.
  bool DocumentoConLineas() const;
  void TxtDoc_Enter();
  void AbrirVisor();
  void FijarFecha(const QDate& fecha);

  // Lines (FrmUsoPreLineas.cpp).
  void ConectarLineas();
  bool FilaEnCorreccion() const;
  bool TeclaLinea(QWidget* control, int tecla);
  bool TeclaGrilla(int tecla);
  void AlEntrarGrilla();
  void TerminarLinea();

  // Save (FrmUsoPreGuardar.cpp).
  bool ValidarDocumento();
  bool DocumentoRepetido();
  DocumentoServicios LeerDocumento() const;

  ClaseServicios clase_;
  CabeceraDocumento* cabecera_ = nullptr;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
