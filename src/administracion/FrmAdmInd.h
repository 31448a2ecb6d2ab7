#pragma once
// "Administración > Indicadores TALVO": how the system was used in each
// month of the working year, one grid row per usage indicator, with a total
// or average per row. "&Nuevo" loads every indicator under the progress
// window, "&Imprimir" prints the grid, "&Cancelar" empties it or closes the
// window. A failing query stops the load, says so and leaves the window
// empty as it opened. The window writes nothing.

#include <QList>
#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QPushButton;

class FrmAdmInd : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmInd(QWidget* padre = nullptr);

  static QWidget* Abrir();

  Grilla* VfxInd = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // True while no indicators are loaded.
  bool EstadoInicial = true;

  void CmdNuevo_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();

 private:
  void Form_Load();
  void ConfigurarGrillaIndicadores();
  // The fifteen columns' widths in twips, fitted to the grid.
  QList<int> AnchosIndicadores() const;
  void VolverEstadoInicial();
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  FinReaccionesVentana finReacciones_{this};
};
