#pragma once
// "Administración > Herramientas > Control de Saldos (FIM/GAM)": a physical
// count of the stock against the ledger's balance per supply. "&Nuevo" reads
// the number and the system balances; the user chooses the kind, picks the
// responsible (and for kinds 1 and 2 the representative) from their pick
// lists, types every physical balance into the grid's editor and saves with
// "&Aceptar" (header and lines in one transaction). After a save F5 on
// "&Nuevo" or "&Cancelar" shows the control in the balance-control report
// window ("AdmRepSal").
//
// The window keeps its key, the number shown, the kind and the chosen
// people in its own members. The data side is ControlSaldos.h.

#include <QList>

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

class FrmAdmHerSal : public VentanaTrabajo, public ReceptorResponsable, public ReceptorRepresentante {
  Q_OBJECT

 public:
  explicit FrmAdmHerSal(QWidget* padre = nullptr);

  // The grid's columns.
  static constexpr int kColSelId = 0;
  static constexpr int kColCodigo = 1;
  static constexpr int kColCosto = 5;
  static constexpr int kColSistema = 6;
  static constexpr int kColFisico = 7;

  QLineEdit* TxtNro = nullptr;
  QComboBox* CboTip = nullptr;
  QDateEdit* DtpFch = nullptr;
  QPushButton* CmdResponsable = nullptr;
  QLineEdit* TxtDsr = nullptr;
  QPushButton* CmdRepresentante = nullptr;
  QLineEdit* TxtRep = nullptr;
  QLabel* LblTex = nullptr;
  Grilla* VfxSal = nullptr;
  QLineEdit* TxtRes = nullptr;
  QLineEdit* TxtObs = nullptr;
  QLineEdit* TxtSal = nullptr;
  QLineEdit* TxtPos = nullptr;
  QLineEdit* TxtNeg = nullptr;
  QLineEdit* TxtTot = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CargarResponsable(long long id, const QString& descripcion, int estado) override;
  void CargarRepresentante(long long id, const QString& texto, int estado) override;

  // The legend of the row colours, as the grid menu shows it.
  static QStringList Leyenda();

 public slots:
  void Nuevo();
  void Aceptar();
  void Cancelar();
  void ElegirTipo();
  void ElegirResponsable();
  void ElegirRepresentante();
  // The editor over the current row's "Saldo Físico" cell.
  void EditarSaldoFisico();

 private:
  void TitularGrillaSaldos();
  void CargarSaldosSistema();
  // Totals into TxtPos, TxtNeg, TxtTot; the rows with a physical balance.
  int CalcularTotalesSaldos();
  void MostrarProgreso(int registrados);
  void AplicarSaldoEscrito();
  void ColorearFila(int fila);
  void MostrarControl();
  void MostrarLotes();
  void MostrarMenuGrilla();
  void MostrarBloqueado();
  void MostrarGuardado();
  QList<QLineEdit*> Cajas() const;
  void PintarCajas(ColorVb color);
  int TipoElegido() const;

  long long numero_ = 0;
  long long responsable_ = 0;
  long long representante_ = 0;
  bool guardado_ = false;

  FinReaccionesVentana finReacciones_{this};
};
