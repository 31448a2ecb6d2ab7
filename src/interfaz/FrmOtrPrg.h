#pragma once
// The progress window long tasks show while they work. It is not a measure
// of real progress: a bar of "|" that grows by one per step and a percentage
// that rises by one per step, driven through the shared values
// ProgresoTitulo, ProgresoDetalle, ProgresoValor, ProgresoMaximo and
// ProgresoCierre (Globales.h).
//
// Two ways to show it:
//  - animated (ProgresoMaximo other than 1): shown modally (exec()); its
//    timer adds one step per tick and the window closes itself at tick
//    ProgresoCierre, which hands control back to the caller. A close tick of
//    0, or one the tick counter has already passed, closes it at the next
//    tick: an animated showing always ends by itself.
//  - static (ProgresoMaximo = 1): shown modeless (show()); it adds exactly one
//    step when it opens and stays until the caller calls Cerrar().
//
// The tick counter belongs to the window and carries over from one showing to
// the next; it returns to 0 at the close tick.

#include <QDialog>
#include <QPointer>

class QLabel;
class QTimer;

class FrmOtrPrg : public QDialog {
  Q_OBJECT

 public:
  explicit FrmOtrPrg(QWidget* padre = nullptr);

  // The one instance the tasks share.
  static FrmOtrPrg& Instancia();

  // The timer interval (ms) an animated showing takes for a task size.
  static int IntervaloProgreso(int maximo);

  // A pause of a long task: the window is shown modal, animated for a task
  // of size `maximo`, until `cierre` ticks have passed; then it stays shown
  // in its static form until Cerrar.
  static void Pausar(int maximo, int cierre);

  QTimer* TmrPrg = nullptr;
  QLabel* LblPrg = nullptr;
  QLabel* LblCar = nullptr;
  QLabel* LblNro = nullptr;
  QLabel* Label4 = nullptr;

  // One step of a long task shown in the static form, painted at once
  // (without processing events): the bar grows and the percentage rises,
  // both starting again after 99.
  void Paso();

  // Ticks counted since the last close tick.
  int Ticks() const { return ticks_; }

  void setVisible(bool visible) override;

 public slots:
  // Closes the window (ends a modal showing). Touches neither the shared
  // values nor the tick counter.
  void Cerrar();
  // One tick of the timer.
  void TmrPrg_Timer();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  // What opening the window does: the caption, then one step (static) or
  // the timer's pace (animated).
  void Cargar();
  void AvanzarProgreso();

  int ticks_ = 0;
};

// The progress window over a long file task (a copy or a check of the live
// database or of a backup): shown in its static form while the object lives,
// the window's caption saying what is being done, one step at each
// AvisarAvance of the task; closed when the object goes.
class ProgresoArchivo {
 public:
  explicit ProgresoArchivo(const QString& titulo);
  ~ProgresoArchivo();
  ProgresoArchivo(const ProgresoArchivo&) = delete;
  ProgresoArchivo& operator=(const ProgresoArchivo&) = delete;
  // Closes the window before the object goes (before a message box).
  void Terminar();

 private:
  bool abierto_ = true;
  // The window active before, given back its activation at the end.
  QPointer<QWidget> activa_;
};
