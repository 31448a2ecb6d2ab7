#pragma once
// "Archivos Ocultos USB": makes the files and folders of a removable drive
// visible again. The user searches the removable drives, chooses one and
// accepts; the hidden, system and read-only flags of everything on it are
// cleared in the background, and the window says what came of it when the
// work is done: success only when every file and folder was cleared, and
// plainly when the drive is not FAT (only FAT drives carry those flags).
// One run per opening: afterwards only "&Cancelar" stays active.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "interfaz/EventosControl.h"
#include "plataforma/UnidadesExtraibles.h"

class QComboBox;
class QPushButton;

class FrmOtrUsb : public QWidget {
  Q_OBJECT

 public:
  using BuscadorUnidades = std::function<QList<plataforma::UnidadMontada>()>;

  // `buscador` lists the removable drives (by default the ones mounted now)
  // and `limpiador` clears one (by default through the FAT attribute calls).
  explicit FrmOtrUsb(QWidget* padre = nullptr, BuscadorUnidades buscador = {}, plataforma::Limpiador limpiador = {});
  ~FrmOtrUsb() override;

  QPushButton* CmdBuscar = nullptr;
  QComboBox* CboUni = nullptr;
  QPushButton* CmdAceptar = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // Whether a clearing is running now.
  bool Trabajando() const { return !trabajo_.isNull(); }

 signals:
  // A clearing has ended and its message has been shown.
  void LimpiezaTerminada();

 public slots:
  void BuscarUnidadesUsb();
  void Aceptar();

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  void TerminarLimpieza();

  BuscadorUnidades buscador_;
  plataforma::Limpiador limpiador_;
  QList<plataforma::UnidadMontada> unidades_;
  QPointer<plataforma::HabilitacionEnSegundoPlano> trabajo_;
  QString unidadEnCurso_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
