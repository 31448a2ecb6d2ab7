#pragma once
// The variable popup menus: the status menu (right click on a window's
// background), the grid menu (right click on a grid) and the pickers popped
// under a button (health programmes, financing sources, services).
//
// The window is never shown. Referring to one of its menus loads it: the
// menus are built as designed and filled by ContextoMenu ("Fondo", "Grilla",
// "Boton", "BotonSimple"). The caller pops the menu (plataforma::MostrarMenu)
// and calls CerrarMenu, which unloads the window again, so every use starts
// from the designed menus. The picker items hand their choice back in
// CodigoMenu, OpcionMenu, IdPrograma and NombrePrograma; the status items
// that name a window open it (only while OpcionActual is "Mdi").
//
// The status menu and the pickers read the database on the shared
// connection, which the caller opens before referring to them.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>

class QAction;
class QMenu;

class FrmOtrMnuVar : public QWidget {
  Q_OBJECT

 public:
  // The window's one instance. The programme table it keeps between uses
  // lives as long as the program.
  static FrmOtrMnuVar& Ventana();

  // The menus; referring to one loads the window when it is not loaded.
  QMenu* MnuDer();
  QMenu* MnuGri();
  QMenu* MnuPrg();
  QMenu* MnuFue();
  QMenu* MnuPre();
  QMenu* MnuPrs();
  // Any menu, submenu or item by its name ("MnuPrgP03", "MnuDerAle"); the
  // item of a submenu is its title entry. Loads the window likewise.
  QAction* Elemento(const QString& nombre);

  bool Cargada() const { return formulario_ != nullptr; }
  // Unloads the window: its menus, captions and item visibility are dropped.
  void CerrarMenu();

  // Tools items that reach the central server.
  void MnuDerHerSer_Click();
  void MnuDerHerSin_Click();
  void MnuDerHerArc_Click();
  void MnuDerHerCon_Click();
  // Writes TokenSistema into the central row's PunTok (see RegistroCentral).
  bool GuardarPuntosTokenSC(int punId);

  // The status menu as a right click on a window's background shows it:
  // ContextoMenu "Fondo", the live database open around the pop.
  static void MostrarMenuEstado(const QPoint& posicion);
  // The grid menu at the point; the grid's window has filled TextosMenu.
  static void MostrarMenuGrilla(const QPoint& posicion);
  // The point just under a button's left edge, where its pickers open.
  static QPoint PosicionBajoBoton(const QWidget* boton);

 private:
  FrmOtrMnuVar();
  void Cargar();
  void Construir();
  void CrearMenuEstado();
  void CrearMenuGrilla();
  void CrearSelectores();

  // The load by ContextoMenu and its fillers.
  void Form_Load();
  void CargarProgramas(const QString& tipo);
  void CargarFuentes();
  void CargarEstado();
  void CargarMenuGrilla();
  void CargarTextosPrestaciones();

  // Status items that open a window of `clave`, from the main window only.
  void AbrirVentanaEstado(const QString& clave);
  void MnuDerHerFch_Click();
  void MnuDerAyu_Click();
  void ElegirPrograma(int indice);

  QAction* Item(const QString& nombre) const;
  void Texto(const QString& nombre, const QString& texto) const;
  void Visible(const QString& nombre, bool visible) const;

  // The loaded window: every menu lives under it.
  QWidget* formulario_ = nullptr;
  QMenu* mnuDer_ = nullptr;
  QMenu* mnuGri_ = nullptr;
  QMenu* mnuPrg_ = nullptr;
  QMenu* mnuFue_ = nullptr;
  QMenu* mnuPre_ = nullptr;
  QMenu* mnuPrs_ = nullptr;

  // The programme last shown in each picker item (kept across loads).
  static constexpr int kProgramas = 25;
  std::array<int, kProgramas> idProgramas_{};
  std::array<QString, kProgramas> siglasProgramas_;
};
