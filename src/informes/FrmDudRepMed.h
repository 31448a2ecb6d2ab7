#pragma once
// "ZUZU > Reportes > Meses de Existencia Disponible (MED)": for every active
// selected supply with ledger rows, its balance, its consumption in the last
// 1 to 24 months (from the saved national reports), its average monthly
// consumption and its months of stock, the rows coloured against the
// facility's stock limits. "&Nuevo" fills the choices (source, programme,
// which balance, months, classification), "&Generar" checks them and fills
// the grid (MesesExistencia.h); a double click on a supply with stock lists
// its lots; "&Imprimir" prints the grid with the texts of the last
// generation. Choosing a classification marks its supplies (SelCla), the
// only write of the window.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QPushButton;

class FrmDudRepMed : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmDudRepMed(QWidget* padre = nullptr);
  static QWidget* Abrir();

  QString ClaveVentana;
  // The month of the working year's latest saved IMM (0: none) and the
  // ledger's last date, read by "&Nuevo".
  int MesUltimoImm = 0;
  QString FechaCorte;
  // What the last generation was made with: the print's header texts.
  QStringList TextosGenerados;

  QPushButton* CmdNuevo = nullptr;
  QComboBox* CboFue = nullptr;
  QComboBox* CboPrg = nullptr;
  QComboBox* CboSal = nullptr;
  QComboBox* CboMes = nullptr;
  QComboBox* CboCla = nullptr;
  QPushButton* CmdGenerar = nullptr;
  Grilla* VfxMed = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();
  void CboFue_Click();
  void CboPrg_Click();
  void CboCla_Click();
  // The double click on the grid's row: the supply's lots with stock.
  void MostrarLotes(int fila);

 private:
  void CrearControles();
  void ConectarControles();
  void Form_Load();
  void TitularMed(int meses);
  QList<QComboBox*> Combos() const;

  // True while the window fills or empties its combos.
  bool llenando_ = false;

  FinReaccionesVentana finReacciones_{this};
};
