/*
 * Test helpers that drive widgets with QTest and read back grids, combos, shown boxes and the
 * database. The typing helpers build on Teclear. TeclearFecha first puts the focus on a neighbour
 * found by VecinoFoco, so the picker is entered by Tab, Shift+Tab or a click. ValorBase and
 * FilaBase open the local base around one query, while PrimeraFila uses the connection already
 * open.
 */
#include "apoyo/ApoyoVentanas.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "datos/Conexion.h"
#include "datos/Sql.h"
#include "plataforma/Grilla.h"

namespace apoyo {

void MostrarActiva(QWidget* ventana) {
  ventana->show();
  ventana->activateWindow();
  // A window that is not activated only raises a warning, not a failed test.
  if (!QTest::qWaitForWindowActive(ventana)) qWarning("la ventana no se activó");
}

void Teclear(QWidget* control, const QString& texto) {
  for (const QChar c : texto) {
    // ASCII goes through keyClick's char overload. Other characters are sent as the key of their
    // upper-case code with the character as text, so "ñ" goes as key Ñ with text "ñ".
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
  // Backspace on the full selection empties the box through the editor's own key handling.
  QTest::keyClick(caja, Qt::Key_Backspace);
  Teclear(caja, texto);
}

void Elegir(QComboBox* combo, const QString& texto) {
  const int i = combo->findText(texto);
  // QVERIFY2 returns from this helper only, so the calling test goes on after a failure unless it
  // checks for one.
  QVERIFY2(i >= 0, qPrintable(texto));
  combo->setCurrentIndex(i);
}

QStringList ColumnaGrilla(const Grilla& grilla, int columna) {
  QStringList textos;
  // Row 0 holds the headings, so a grid with only that row gives an empty list.
  for (int f = 1; f < grilla.Rows(); ++f) textos << grilla.TextMatrix(f, columna);
  return textos;
}

QStringList FilaGrilla(const Grilla& grilla, int fila) {
  QStringList textos;
  for (int c = 0; c < grilla.Cols(); ++c) textos << grilla.TextMatrix(fila, c);
  return textos;
}

QStringList TitulosGrilla(const Grilla& grilla) {
  QStringList titulos;
  for (int c = 0; c < grilla.Cols(); ++c) titulos << grilla.TextMatrix(0, c).trimmed();
  return titulos;
}

QList<int> AnchosGrilla(const Grilla& grilla) {
  QList<int> anchos;
  for (int c = 0; c < grilla.Cols(); ++c) anchos << grilla.ColWidth(c);
  return anchos;
}

namespace {

// The nearest control along the focus chain, forwards or backwards, that
// the keyboard can reach.
QWidget* VecinoFoco(QWidget* control, bool adelante) {
  QWidget* w = control;
  do {
    w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
    // Skips the control's own children, such as a picker's inner editor, and any widget with a
    // focus proxy. A full lap back to control means no widget qualifies.
    if (w != control && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
        !control->isAncestorOf(w) && !w->focusProxy())
      return w;
  } while (w != control);
  return nullptr;
}

}  // namespace

void TeclearFecha(QDateEdit* fecha, const QString& texto, LlegadaFecha llegada) {
  // For Shift+Tab the neighbour is searched forwards (the control after the picker); for Tab and
  // Clic it is searched backwards.
  QWidget* vecino = VecinoFoco(fecha, llegada == LlegadaFecha::ShiftTab);
  QVERIFY2(vecino, "el selector no tiene un control vecino");
  vecino->setFocus(Qt::OtherFocusReason);
  // Lets the focus change settle before the key or click, so the picker then really receives the
  // focus.
  QApplication::processEvents();
  switch (llegada) {
    case LlegadaFecha::Tab:
      QTest::keyClick(vecino, Qt::Key_Tab);
      break;
    case LlegadaFecha::ShiftTab:
      QTest::keyClick(vecino, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case LlegadaFecha::Clic: {
      auto* caja = fecha->findChild<QLineEdit*>();
      QVERIFY(caja);
      // Clicks 4 pixels from the editor's right edge, vertically centred, on the last section of
      // the date.
      QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(caja->width() - 4, caja->height() / 2));
      break;
    }
  }
  QVERIFY2(fecha->hasFocus(), qPrintable(QStringLiteral("el foco quedó en ") +
                                         (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                      : QStringLiteral("ninguno"))));
  QTest::keyClicks(fecha, texto);
}

void FilasLlegadaFecha() {
  QTest::addColumn<LlegadaFecha>("llegada");
  QTest::newRow("tab") << LlegadaFecha::Tab;
  QTest::newRow("shift+tab") << LlegadaFecha::ShiftTab;
  QTest::newRow("clic") << LlegadaFecha::Clic;
}

QStringList OrdenFoco(QWidget* desde, const std::function<bool(QWidget*)>& incluir, int maximo) {
  QStringList orden;
  QWidget* w = desde;
  do {
    if (incluir(w)) orden << w->objectName();
    w = w->nextInFocusChain();
  } while (w != desde && orden.size() < maximo);
  return orden;
}

QStringList OrdenFoco(QWidget* ventana, QWidget* desde, int maximo) {
  return OrdenFoco(
      desde, [ventana](QWidget* w) { return !w->objectName().isEmpty() && w->parentWidget() == ventana; }, maximo);
}

QStringList TextosCuadros(const QList<plataforma::Cuadro>& cuadros) {
  QStringList textos;
  for (const plataforma::Cuadro& c : cuadros) textos << c.texto;
  return textos;
}

QStringList Textos() { return TextosCuadros(plataforma::respuestas::Mostrados()); }

QStringList Textos(const QComboBox& combo) {
  QStringList textos;
  for (int i = 0; i < combo.count(); ++i) textos << combo.itemText(i);
  return textos;
}

QVariant ValorBase(const QString& sql, const QVariantList& valores) {
  // The value is copied out before the connection is closed again.
  AbrirBaseLocal();
  const QVariant v = ValorSql(sql, valores);
  CerrarConexion();
  return v;
}

int ContarBase(const QString& tabla) { return ValorBase(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }

QVariantList FilaBase(const QString& sql, const QVariantList& valores) {
  AbrirBaseLocal();
  const QVariantList fila = PrimeraFila(sql, valores);
  CerrarConexion();
  return fila;
}

QVariantList PrimeraFila(const QString& sql, const QVariantList& valores) {
  // Only the first row is read, its columns in the order of the query's record.
  QSqlQuery q = EjecutarSql(sql, valores);
  QVariantList fila;
  if (q.next()) {
    for (int i = 0; i < q.record().count(); ++i) fila << q.value(i);
  }
  return fila;
}

namespace {

struct Reintento {
  std::function<bool()> paso;
  void operator()() const {
    // Each failed try schedules a fresh copy 10 ms later, so tries go on until paso first returns
    // true.
    if (!paso()) QTimer::singleShot(10, Reintento{paso});
  }
};

}  // namespace

// The first try waits for the event loop; paso never runs inside this call.
void Reintentar(std::function<bool()> paso) { QTimer::singleShot(0, Reintento{std::move(paso)}); }

}  // namespace apoyo
