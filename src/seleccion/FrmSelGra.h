#pragma once
// "Selección > Gráficas": the counts of the facility's selection of
// supplies, in all and by kind (medicines, medical supplies, reagents), and
// of them those of the national lists and those outside them, shown in a
// small grid and printed as a data sheet or as a chart.
//
// Locked, it offers "&Nuevo", which pops the list of charts (one: "Selección
// de Suministros") and loads the counts; loaded, "&Imprimir" pops "Datos"
// and "Gráfica". "&Cancelar" goes back to the locked window, and closes it
// from there. The window writes nothing.

#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QPushButton;

class FrmSelGra : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmSelGra(QWidget* padre = nullptr);

  // The window of the key "SelGra": a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();

  QLabel* PicTit = nullptr;
  Grilla* VfxGra = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The chart chosen at "&Nuevo": "Uno" for the selection of supplies; any
  // other value ("0") none.
  QString OpcionGrafica = QStringLiteral("0");
  // The banner picture shown, below the application folder.
  QString BannerVentana;

  void CmdNuevo_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Form_Load();
  void CrearControles();
  void ConectarControles();
  void MostrarBanner(const QString& nombre);
  void MarcarBoton(QPushButton* boton);

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
