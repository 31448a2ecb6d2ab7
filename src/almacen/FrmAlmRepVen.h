#pragma once
// "Almacenamiento > Reportes > Fechas de Vencimiento": the active lots of the
// active supplies with their balances, filtered by the months left until
// they expire (or by their having expired) and by a classification or
// monitoring group, each row painted in its expiry band; printed on its
// template with the texts of the last generation. Choosing a classification
// marks its supplies (SelCla), the window's only write. The statement is
// built by ReporteVencimientos.h.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QPushButton;

class FrmAlmRepVen : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAlmRepVen(QWidget* padre = nullptr);
  static QWidget* Abrir();

  // The day the months are reckoned from; an invalid date (as made) is the
  // computer's today, read at each generation.
  QDate Hoy;
  // The last generation: its statement and the texts its print carries.
  QString ConsultaReporte;
  QVariantList ValoresReporte;
  QStringList TextosGenerados;

  QComboBox* CboMe1 = nullptr;
  QComboBox* CboMe2 = nullptr;
  QComboBox* CboCla = nullptr;
  QPushButton* CmdGenerar = nullptr;
  Grilla* VfxVen = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();
  void CboCla_Click();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CrearControles();
  void ConectarControles();
  void Form_Load();
  void TitularVencimientos();
  QList<QComboBox*> Combos() const;

  // True while the window fills or empties its combos.
  bool llenando_ = false;

  FinReaccionesVentana finReacciones_{this};
};
