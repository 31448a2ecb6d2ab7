#pragma once
// The main window: the frame inside which every working window opens. It
// carries the menu tree, the one-line key strip PicSho that holds the focus
// while no working window has it, and its background picture; it applies
// the menu profiles of the workflow stages, refuses every close that does
// not come from the program, and ends the program through "Sali&r" after
// rewriting the restore copy of the live database.

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "interfaz/PerfilMenu.h"
#include "shell/Perfiles.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The key strip: one pixel line along the top of the frame that receives the
// shortcut and favourite keys.
class TiraTeclas : public QWidget {
  Q_OBJECT

 public:
  explicit TiraTeclas(QWidget* padre = nullptr);

 signals:
  // Virtual-key code and modifier mask of each key pressed on the strip.
  void TeclaPulsada(int codigo, int mascara);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
};

class FrmMdi : public QMainWindow, public PerfilesVentanaPrincipal {
  Q_OBJECT

 public:
  // The one shared main window, created on first use.
  static FrmMdi* Instancia();
  // The main window when it exists, without creating it.
  static FrmMdi* Existente();

  ~FrmMdi() override;

  QWidget* PicSho = nullptr;
  QMdiArea* Area = nullptr;

  // 0 normal, 1 minimised, 2 maximised.
  int WindowState() const;

  // The menu entry of that name (a sub-menu's own entry for a header);
  // nullptr when there is none.
  QAction* Accion(const QString& nombre) const;
  QMenu* Menu(const QString& nombre) const;

  // The stage profiles: caption, enabled items, the captions that carry the
  // financing sources and the working year, the kits' consumption mode and
  // the programme-service items.
  void Bloqueado() override;
  void Actualizacion() override;
  void Primera() override;
  void Segunda() override;
  void Tercera() override;
  void Cuarta() override;
  void Quinta() override;
  void Sexta() override;
  void Septima() override;
  void Octava() override;
  void Novena() override;
  void Decima() override;
  void Decimaprimera() override;
  void Decimasegunda() override;
  void AplicarPerfil(Perfil perfil);
  // Caption "TALVO" and the nine top menus disabled while one working window
  // fills the frame.
  void Desactivar();

  // The handler of a command entry: at normal size the top menus are
  // disabled first; then the entry's key goes to OpcionActual and the window
  // of that key is shown modeless.
  void EjecutarEntrada(const QString& nombre);
  // The help entry: shows the help window of the current key.
  void MnuAyuAyu_Click();
  // The exit entry: asks, rewrites the restore copy and ends the program.
  void MnuSal_Click();
  // Rewrites the restore copy bdRespaldo.db from the live database with the
  // shared connection closed. The live database must pass the whole damage
  // test first; the old copy is replaced only by a complete new one. False
  // (after saying why, and that the old copy was kept) when the live
  // database is damaged, missing or in use, or the copy failed.
  bool RespaldarBase();

  // Key-down of the key strip (virtual-key code, modifier mask).
  void PicSho_KeyDown(int codigo, int mascara);
  // Runs the entry that a favourite code names, when the current profile
  // offers that entry.
  void AbrirOpcion(const QString& codigo);
  // Whether the current profile offers the entry (it is enabled and shown).
  bool EntradaDisponible(const QString& nombre) const;
  // The enabled state the profiles and Desactivar gave the entry, also while
  // it is hidden (the toolkit reports a hidden entry as disabled).
  bool Habilitada(const QString& nombre) const;

  // The background picture in use ("Mdi.jpg", "MdiMax.jpg"; "" before any).
  QString Fondo() const { return fondo_; }

  // The frame's fixed normal size and a child's size in a maximised frame,
  // in pixels.
  static QSize TamanoNormal();
  static QSize TamanoHija();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  FrmMdi();
  void CrearMenus();
  void AplicarEstiloMenus();
  void ActualizarTitulosMenu(const DatosPerfil& datos);
  void DesactivarEnVentanaNormal();
  void ReglaTamano();
  void CargarFondo(const QString& archivo);
  void PresentarVentana(QWidget* ventana);
  void AjustarHijaEnMaximizada(QMdiSubWindow* hija);
  void MostrarMenuFondo(const QPoint& posicion);
  void EjecutarAtajo(const QString& nombre);
  void Habilitar(const QString& nombre, bool habilitada);

  QHash<QString, QAction*> acciones_;
  QHash<QString, QMenu*> menus_;
  QString fondo_;
  bool enRegla_ = false;
  bool centrada_ = false;
};
