#pragma once
// The valued stock card of one supply: "ZUZU > Reportes > Kárdex Valorado
// (KV)" ("DudRepKar", the pharmacy's lot ledger) and "Distrubución >
// Reportes > Kárdex Distribución Interna (SV)" ("DisRepKar", the kits'
// ledger). "&Nuevo" picks the supply from the supplies list; the card opens
// on the month of its latest movement, the user changes the range of months,
// hides quantity columns, reads the balances as recorded ("Saldo
// Auditable") or recomputed from the balance at the last listed date,
// double-clicks a quantity into the document behind it, and prints the card.
// It writes nothing.
//
// The window keeps the key it was opened with and the supply it shows
// (code, name, form, concentration, cost) and writes the report globals
// from its own copy just before each print.

#include <QString>

#include "informes/Kardex.h"
#include "interfaz/EventosControl.h"
#include "interfaz/ReceptoresLista.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FrmDudRepKar : public VentanaTrabajo, public ReceptorSuministroKardex {
  Q_OBJECT

 public:
  explicit FrmDudRepKar(QWidget* padre = nullptr);
  static QWidget* Abrir();

  void CargarSuministro(long long id, const QString& codigo, const QString& nombre, const QString& forma,
                        const QString& concentracion, const QString& costo) override;

  // The key at load; every choice between the two ledgers is made on it.
  QString ClaveVentana;
  informes::ModoKardex Modo() const;
  long long IdSuministro = 0;
  // The statement last run (printing reuses it) and its bound values.
  informes::ConsultaKardex ConsultaKardex;

  QLabel* PicTit = nullptr;
  QLineEdit* TxtCod = nullptr;
  QLineEdit* TxtNom = nullptr;
  QLineEdit* TxtCos = nullptr;
  QLineEdit* TxtSal = nullptr;
  QComboBox* CboMe1 = nullptr;
  QComboBox* CboMe2 = nullptr;
  QCheckBox* ChkEnt = nullptr;
  QCheckBox* ChkSal = nullptr;
  QCheckBox* ChkPos = nullptr;
  QCheckBox* ChkNeg = nullptr;
  QCheckBox* ChkAud = nullptr;
  Grilla* VfxKar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdNuevo_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();
  void CboMes_Click(QComboBox* cambiado);
  void ChkAud_Click();
  // The double click on the grid's column `columna` of its current row.
  void AbrirDocumento(int columna);

 private:
  void CrearControles();
  void ConectarControles();
  void Form_Load();
  void TitularKardex();
  // The ledger of the window's mode for the chosen months, with its totals
  // row and balances; on the caller's open connection.
  void CargarKardex();
  // The ledger loaded again for the months chosen (own connection).
  void Recargar();
  void Bloquear();

  // The supply shown, as the list handed it over.
  QString nombre_, forma_, concentracion_;

  FinReaccionesVentana finReacciones_{this};
};
