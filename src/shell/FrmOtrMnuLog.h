#pragma once
// The hidden window of the login's right-click menu: how to log in the first
// time and afterwards, the check of the computer's regional settings (also
// run on its own by the login, the general popup menu and the sending
// windows), the registration of components and the program's version.
//
// One instance, created on first use (Instancia) and closed with CerrarMenu.

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;

class FrmOtrMnuLog : public QWidget {
  Q_OBJECT

 public:
  // The one instance, created (hidden) when there is none.
  static FrmOtrMnuLog* Instancia();
  // Whether the instance exists (for tests and callers that only close it).
  static bool Cargada();

  QMenu* MnuIng = nullptr;
  QMenu* MnuIngPri = nullptr;
  QAction* MnuIngPriUsu = nullptr;
  QAction* MnuIngPriCon = nullptr;
  QMenu* MnuIngImp = nullptr;
  QAction* MnuIngImpUsu = nullptr;
  QAction* MnuIngImpCon = nullptr;
  QAction* MnuIngFch = nullptr;
  QAction* MnuIngReg = nullptr;
  QMenu* MnuIngAce = nullptr;
  QAction* MnuIngAceSis = nullptr;
  QAction* MnuIngAceBas = nullptr;
  QAction* MnuIngAcePub = nullptr;

  // Closes the window (the login calls it right after its menu returns).
  void CerrarMenu();

  // The three tests of the regional settings, in order; the first that fails
  // explains itself, offers to apply the needed settings and makes ok false.
  // `ahora` is the present moment.
  void VerificarConfiguracionComputadora(bool& ok, const QDateTime& ahora = QDateTime::currentDateTime());

  // The first-login submenu names the built-in account and its password only
  // while no user of key above 0 exists; masked otherwise. Runs each time the
  // menu is about to show.
  void ActualizarPrimerIngreso();

  // The computer's short date of today, kept by the last failing date test.
  QString FormatoFechaEquipo() const { return formatoFechaEquipo_; }

 private:
  explicit FrmOtrMnuLog(QWidget* padre = nullptr);

  void VerificarDecimales(bool& ok);
  void VerificarOrdenFecha(bool& ok, const QDateTime& ahora);
  void VerificarFormatoFecha(bool& ok, const QDateTime& ahora);
  // The two questions and the fix of one branch.
  void OfrecerCorreccion(const QString& primera, const QString& segunda, const QString& exito);
  QString TextoFormatos(const QDateTime& ahora) const;

  void VerificarDesdeMenu();
  void RegistrarComponentes();

  QString formatoFechaEquipo_;
  static QPointer<FrmOtrMnuLog> instancia_;
};
