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
//
// Held by a long task (while a ProgresoArchivo lives), the window stays on
// the screen from the task's first step to its last: a pause animates it in
// place for its ticks (nothing the user does reaches any window meanwhile,
// as in a modal showing), Cerrar ends only a pause, and between pauses the
// task's notices (AvisarAvance) move the bar and let the window answer.
//
// Every showing belongs to the window the task was started from (the active
// window, or the shown window that a dialog hidden for the task belongs to;
// when none is active yet, the window the user works in:
// VentanaDelUsuario): that window is its transient parent, so that the
// window manager keeps the progress window above it whatever the user
// clicks, until the task ends.
//
// While it is up, what the user types or clicks (keys, Alt keys and
// shortcuts, the mouse) reaches no window of the program and is dropped,
// not kept for later: no other work can start during the task nor as soon
// as it ends. That holds for every window already shown when it came up,
// whatever its modality (a modal pick list the task was started from
// included); only a box or a menu raised over it takes its answer. The
// windows still paint.

#include <QDialog>
#include <QPointer>

class EntradaRetenida;
class QCloseEvent;
class QEventLoop;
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
  // in its static form until Cerrar. Held, it is not closed for the pause.
  static void Pausar(int maximo, int cierre);

  // Whether a long task holds the window on the screen.
  static bool Retenida();

  // The window a task started now belongs to: the window the user works in
  // (VentanaDelUsuario), or when that one is hidden (a dialog that hid
  // itself to let the task run) or is the progress window itself, the
  // nearest shown window it belongs to; else the window of the last showing
  // while it is shown; nullptr when there is none.
  static QWidget* VentanaDeLaTarea();

  // The window the current showing belongs to (its transient parent).
  QWidget* Dueno() const { return dueno_; }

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
  // Closes the window (ends a modal showing); held, it only ends a pause.
  // Touches neither the shared values nor the tick counter.
  void Cerrar();
  // One tick of the timer.
  void TmrPrg_Timer();

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  friend class ProgresoArchivo;

  // The showing about to start belongs to VentanaDeLaTarea: it becomes the
  // transient parent of the progress window.
  void Acompanar();
  // What opening the window does: the caption, then one step (static) or
  // the timer's pace (animated).
  void Cargar();
  // The caption ProgresoTitulo, the window as wide as it needs.
  void Titular();
  void AvanzarProgreso();
  // The animated pause of a held window, in place: its ticks at the pace of
  // ProgresoMaximo until the close tick.
  void AnimarRetenida();

  // What the user did and the window has not handled yet, handled now
  // while the window is up, so that it is dropped.
  void DescartarEntrada();

  int ticks_ = 0;
  // Drops what the user types or clicks while the window is shown.
  EntradaRetenida* entrada_ = nullptr;
  // The loop of a held window's pause while it runs.
  QEventLoop* pausa_ = nullptr;
  // The window the current showing belongs to.
  QPointer<QWidget> dueno_;
};

// The progress window over a long task (a copy or a check of the live
// database or of a backup, the upgrade of an older file, the print of a
// report): shown in its static form while the object lives and held on the
// screen through every step, the window's caption saying what is being done, one step at each
// AvisarAvance of the task, which also lets the window answer (it is
// painted and answers the desktop; what the user types or clicks is
// dropped, so no other work starts meanwhile nor at its end); closed when
// the object goes. An object made while another lives is a part of that
// task: it captions the window for its part and gives the caption back at
// its end, leaving the window up.
class ProgresoArchivo {
 public:
  explicit ProgresoArchivo(const QString& titulo);
  ~ProgresoArchivo();
  ProgresoArchivo(const ProgresoArchivo&) = delete;
  ProgresoArchivo& operator=(const ProgresoArchivo&) = delete;
  // Closes the window before the object goes (before a message box); a part
  // gives the caption back. The outermost gives the window active before its
  // activation back; with `devolverActivacion` false it leaves the activation
  // to a window the task opened (a report's preview).
  void Terminar(bool devolverActivacion = true);

 private:
  bool abierto_ = true;
  // The first of the task, which shows and closes the window.
  bool exterior_ = false;
  // A part's: the caption of the task around it.
  QString tituloAnterior_;
  // The window the task was started from, given back its activation at the
  // end.
  QPointer<QWidget> activa_;
};
