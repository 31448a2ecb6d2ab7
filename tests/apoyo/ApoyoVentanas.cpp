#include "apoyo/ApoyoVentanas.h"

#include <QLineEdit>
#include <QtTest>

#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace apoyo {

void MostrarActiva(QWidget* ventana) {
  ventana->show();
  ventana->activateWindow();
  if (!QTest::qWaitForWindowActive(ventana)) qWarning("la ventana no se activó");
}

void Teclear(QWidget* control, const QString& texto) {
  for (const QChar c : texto) {
    if (c.unicode() < 128) {
      QTest::keyClick(control, char(c.unicode()));
    } else {
      const auto tecla = Qt::Key(c.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Press, control, tecla, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, control, tecla, QString(c), Qt::NoModifier);
    }
  }
}

void Reescribir(QLineEdit* caja, const QString& texto) {
  caja->setFocus();
  caja->selectAll();
  QTest::keyClick(caja, Qt::Key_Backspace);
  Teclear(caja, texto);
}

QStringList ColumnaGrilla(const Grilla& grilla, int columna) {
  QStringList textos;
  for (int f = 1; f < grilla.Rows(); ++f) textos << grilla.TextMatrix(f, columna);
  return textos;
}

QStringList TextosCuadros(const QList<plataforma::Cuadro>& cuadros) {
  QStringList textos;
  for (const plataforma::Cuadro& c : cuadros) textos << c.texto;
  return textos;
}

QVariant ValorBase(const QString& sql, const QVariantList& valores) {
  AbrirBaseLocal();
  const QVariant v = ValorSql(sql, valores);
  CerrarConexion();
  return v;
}

int ContarBase(const QString& tabla) { return ValorBase(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }

}  // namespace apoyo
