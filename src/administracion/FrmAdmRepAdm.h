#pragma once
// "Administración > Reportes > Administrativos": a one-page summary of the
// installation, gathered by "&Nuevo" from the database in use (the
// facility, the counts of the selection and of the registers, the working
// years, the time in operation, the last use and the last movement, the
// active users) and printed by "&Imprimir". While filling it warns of a
// missing national update and of a facility code that the national list of
// facilities lacks. The window writes nothing.

#include <QMap>
#include <QString>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLineEdit;
class QPushButton;

class FrmAdmRepAdm : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit FrmAdmRepAdm(QWidget* padre = nullptr);

  // The one window: a new one, or nullptr after bringing the open one
  // forward.
  static QWidget* Abrir();

  // The 37 boxes by name (TxtEst … TxtMov).
  QLineEdit* Caja(const QString& nombre) const { return cajas_.value(nombre); }
  Grilla* VfxAdm = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The users statement that "&Nuevo" loaded; the print runs it again.
  QString ConsultaUsuarios;

  void CmdNuevo_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();

 private:
  void CrearControles();
  void Form_Load();
  void ConfigurarGrilla();
  void LimpiarCampos();
  void ColorearCampos(ColorVb color);
  bool eventFilter(QObject* objeto, QEvent* evento) override;

  QMap<QString, QLineEdit*> cajas_;

  FinReaccionesVentana finReacciones_{this};
};
