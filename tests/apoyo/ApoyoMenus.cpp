/*
 * Clicks the window's background with the menu recorder on and keeps what it recorded. It then
 * closes the menu and turns recording off before any check.
 */
#include "apoyo/ApoyoMenus.h"

#include <QtTest>

#include "datos/Globales.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/MenuEmergente.h"

namespace apoyo {

void VerificarMenuEstado(QWidget* ventana, const QPoint& punto) {
  namespace rm = plataforma::respuestasMenu;
  rm::Activar();
  rm::Limpiar();
  rm::Descartar();
  QTest::mouseClick(ventana, Qt::RightButton, {}, punto);
  const auto mostrados = rm::Mostrados();
  const QStringList inesperados = rm::Inesperados();
  const int pendientes = rm::Pendientes();
  FrmOtrMnuVar::Ventana().CerrarMenu();
  rm::Limpiar();
  rm::Desactivar();
  // The checks come only after the cleanup because a failing QCOMPARE returns at once, which would
  // leave the menu open and the recorder on.
  QCOMPARE(mostrados.size(), 1);
  QCOMPARE(mostrados[0].menu, QStringLiteral("MnuDer"));
  QCOMPARE(ContextoMenu, QStringLiteral("Fondo"));
  QVERIFY2(inesperados.isEmpty(), qPrintable(inesperados.join(QLatin1Char('\n'))));
  QCOMPARE(pendientes, 0);
  QVERIFY(!ConexionActiva.isOpen());
}

}  // namespace apoyo
