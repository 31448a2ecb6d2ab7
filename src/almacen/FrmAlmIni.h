#pragma once
// The initial physical inventory window (FrmAlmIni, key "AlmIni"): the
// pharmacist takes one selected supply that has no movement yet (the supply
// pick list hands it back through CargarSuministro), counts it in up to
// eight lot rows and saves the count as type-20 ledger rows under the one
// initial-inventory header (InventarioInicial.h, one transaction). The lower
// half lists the lot rows already counted (VfxIni) with its searches, the
// export and the removal of one supply's count.
//
// The eight rows are one row structure repeated (FilaInventarioControles),
// each with its own controls, named Chk<n>, TxtCa<n>, … as a person sees
// them, and the row operations act on one row by its number.

#include <QString>
#include <array>

#include "interfaz/EventosControl.h"
#include "interfaz/FilaBusqueda.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Colores.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct FilaInventario;

// The controls of one lot row, left to right.
struct FilaInventarioControles {
  QCheckBox* Chk = nullptr;
  QLineEdit* TxtCa = nullptr;
  QComboBox* CboFi = nullptr;
  QComboBox* CboPr = nullptr;
  QLineEdit* TxtLo = nullptr;
  QComboBox* CboGe = nullptr;
  QComboBox* CboNa = nullptr;
  QDateEdit* DtpVt = nullptr;
  QLineEdit* TxtCo = nullptr;
  QLineEdit* TxtTo = nullptr;
  // The running sum of the quantities of rows 1 to this one, and the highest
  // cost typed among them: what the save writes as the row's balance and
  // values it at.
  int SaldoFila = 0;
  QString CostoFila = QStringLiteral("0");
};

class FrmAlmIni : public VentanaTrabajo, public ReceptorSuministroInventario, public ControlesBusqueda {
  Q_OBJECT

 public:
  static constexpr int kFilas = 8;

  explicit FrmAlmIni(QWidget* padre = nullptr);
  static QWidget* Abrir();

  void CargarSuministro(long long id, const QString& codigo, const QString& descripcion) override;

  int IdSuministro = 0;
  QString CostoValorizado = QStringLiteral("0");

  QPushButton* CmdSuministro = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtSel = nullptr;
  QDateEdit* DtpFch = nullptr;
  std::array<FilaInventarioControles, kFilas> Filas;
  QLineEdit* TxtSeg = nullptr;
  QLineEdit* TxtPro = nullptr;
  QLineEdit* TxtVen = nullptr;
  QLineEdit* TxtSal = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtTot = nullptr;
  Grilla* VfxIni = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The handlers, callable as a person's clicks and keys.
  void CmdNuevo_Click();
  void CmdCancelar_Click();
  void CmdSuministro_Click();
  void CmdAceptar_Click();
  void CmdBuscar_Click();
  void CboCol_Click();
  void ChkBus_Click();
  void Chk_Click(int n);
  void CboFi_Click(int n);
  // Delete in the list: removes the count of the current row's supply.
  void EliminarInventario();

  // The row figures (row n counted from 1).
  void CalcularSaldosFilas();
  void CalcularCantidades();
  void CalcularCostoValorizado();

  // The list.
  void TitularInventarios();
  void CargarInventarios(bool buscar);

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CrearControles();
  void CrearFila(int n, int arriba);
  void ConectarControles();
  void ConectarFila(int n);
  FilaInventarioControles& Fila(int n) { return Filas[size_t(n - 1)]; }

  // The row-state operations.
  void LimpiarSuministro();
  void DesmarcarFilas();
  void LimpiarFila(int n);
  void LimpiarBusqueda();
  void ColorearSuministro(ColorVb color);
  void ColorearFila(int n, ColorVb color);
  void ColorearBusqueda(ColorVb color);
  void HabilitarMarcas(bool habilitar);
  void HabilitarFila(int n, bool habilitar);
  void HabilitarProgramas(bool habilitar);
  void HabilitarBusqueda(bool habilitar);
  void HabilitarOpcionBusqueda(bool habilitar);
  void AspectoGuardado();
  void VaciarEntrada();

  void CambioCantidad(int n);
  void CambioCosto(int n);
  void AlEntrarCombo(QComboBox* combo, int tipo);

  // The save.
  bool ValidarInventario();
  bool ValidarFila(int n);
  bool ValidarLotesVencimiento() const;
  bool PreguntarGuardar();
  QList<FilaInventario> LeerFilas() const;

  // The search row over the list: every key that reaches one of its boxes
  // (or the quantity and lot boxes of the rows) marks it typed.
  FilaBusqueda* filaBusqueda_ = nullptr;

  FinReaccionesVentana finReacciones_{this};
};
