#pragma once
// "Distribución > Distribución Interna (Saldo Fijo)" (key "DisDsf"): the
// window in which the pharmacy records a fixed-balance list for a community
// kit: the financing source and programme, the list's date, the kit, the
// revision date, the kit's representative, an observation and the supplies
// with the quantity the kit is to hold and their unit cost.
//
// The window opens locked; "&Nuevo" takes the list's number and fills the
// combos; the pick lists hand the representative and the supply back
// through the receiver interfaces; the lines live in the grid VfxDis until
// "&Aceptar" checks the whole list in screen order and saves it in one
// transaction (ListasSaldoFijo.h); "&Cancelar" drops the list (asking when
// it holds lines) or closes the locked or saved window. F5 on "&Nuevo" or
// "&Cancelar" in the saved look shows the list in the distribution viewer.
//
// The file is split by concern: FrmDisDsf.cpp (controls, header, looks,
// "&Nuevo", "&Cancelar", F5), FrmDisDsfLineas.cpp (the supply line and the
// grid) and FrmDisDsfGuardar.cpp ("&Aceptar").

#include <QString>

#include "distribucion/ListasSaldoFijo.h"
#include "interfaz/CabeceraDocumento.h"
#include "interfaz/CierreDocumento.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class FrmDisDsf : public VentanaTrabajo, public ReceptorSuministro, public ReceptorRepresentante {
  Q_OBJECT

 public:
  explicit FrmDisDsf(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // The pick lists' hand-backs.
  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion, const QString& costo) override;
  void CargarRepresentante(long long id, const QString& nombre, int estado) override;

  // The list being entered or just saved (DisId), its representative and
  // the supply of the supply line.
  long long IdDistribucion = 0;
  long long IdRepresentante = 0;
  long long IdSuministro = 0;
  // Where the focus goes after a line is added or abandoned: "Boton" or
  // "Grilla".
  QString OrigenLinea = QStringLiteral("Boton");
  // The balance box's colour when the supply was taken: the colour of the
  // line it becomes.
  ColorVb ColorSaldoSuministro = colores::Blanco;

  QLineEdit* TxtNro = nullptr;
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpFch = nullptr;
  QComboBox* CboBqs = nullptr;
  QDateEdit* DtpRev = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;
  QPushButton* CmdSuministro = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtSel = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtSal = nullptr;
  QLineEdit* TxtCan = nullptr;
  QLineEdit* TxtUni = nullptr;
  QLineEdit* TxtTtl = nullptr;
  QPushButton* CmdAgregar = nullptr;
  Grilla* VfxDis = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks.
  void CmdNuevo_Click();
  void CmdAceptar_Click();
  void CmdAgregar_Click();
  void CmdSuministro_Click();
  // The grid's line procedures.
  void CorregirSuministroGrilla();
  void EliminarSuministroGrilla();
  void CancelarSuministroGrilla();

  // The list as the save reads it from the window.
  distribucion::ListaSaldoFijo LeerLista() const;

 protected:
 private:
  // Frame (FrmDisDsf.cpp).
  void CrearControles();
  void ConectarControles();
  QList<QWidget*> CajasCabecera() const;
  QList<QWidget*> CamposCabecera() const;
  QList<QWidget*> CajasLinea() const;
  void LimpiarCabecera();
  void LimpiarLinea();
  void ColorearLinea(ColorVb color);
  void HabilitarCabecera(bool habilitar);
  // The entry closed: the window locked, its fields, grid and entry buttons
  // disabled; only "&Nuevo" stays enabled.
  void BloquearEntrada();
  void AspectoBloqueado();
  void AspectoGuardado();
  // A document with lines is being written and not yet saved.
  bool DocumentoConLineas() const;
  void MostrarListaGuardada();

  // Lines (FrmDisDsfLineas.cpp).
  void TitularLineas();
  void MostrarIndicadores();
  void TerminarLinea(int fila);
  void AlEntrarGrilla();
  bool TeclaGrilla(int tecla);
  bool TeclaLinea(QWidget* control, int tecla);
  bool FilaEnCorreccion() const;

  // "&Aceptar" (FrmDisDsfGuardar.cpp).
  bool ValidarLista();

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  // Source, programme, date and representative.
  CabeceraDocumento* cabecera_ = nullptr;

  FinReaccionesVentana finReacciones_{this};
};
