/*
 * CargarGrafica reads up to the four most recent quarterly rows of one supply into twelve monthly
 * positions and finds their largest value. When that value exceeds 10, DibujarGrafica turns the
 * positions into a Dibujo: value marks every PasoGrafica units and a line from the oldest month at
 * x = 1 to the newest at x = 12. LienzoGrafica holds a reference to the window's dibujo_ and maps
 * chart units to pixels on every paint. So replacing dibujo_ and calling update is all a redraw
 * needs.
 */
#include "interfaz/FrmOtrGra.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>

#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "plataforma/Colores.h"

namespace {

// The chart's horizontal scale: the left and right edges.
constexpr double kIzquierda = 0.2;
// The scale runs from 0.2 to 12.25. The room left of the axis at x = 1 holds the value labels, and
// the room right of month 12 keeps the last point off the border.
constexpr double kDerecha = 12.25;
// The curve's colour: blue &HFF0000.
constexpr ColorVb kAzul = 16711680;

// The picture box: paints the chart the window laid out, every time it is
// shown or uncovered.
class LienzoGrafica : public QWidget {
 public:
  // dibujo_ refers into the window, so the canvas must not outlive FrmOtrGra. Here it is a child
  // of the window and ends with it.
  LienzoGrafica(QWidget* padre, const FrmOtrGra::Dibujo& dibujo) : QWidget(padre), dibujo_(dibujo) {
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, ColorDesdeVb(0x80000005LL, paleta));
    setPalette(paleta);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Until DibujarGrafica has run, which never happens when the largest value is 10 or less, only
    // the background colour shows.
    if (!dibujo_.dibujado) return;
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing, false);
    const double ancho = width(), alto = height();
    // rangoY equals maximo + 2 × paso. paso is only set when maximo is above 10, which makes paso
    // at least 1, so this divisor is never zero.
    const double rangoY = dibujo_.arriba - dibujo_.abajo;
    auto px = [&](double x, double y) {
      // For example, with a width of 612, x = 1 lands at (1 − 0.2) / 12.05 × 612 ≈ 40.6 px. y =
      // arriba lands at the top edge and y = abajo at the bottom.
      return QPointF((x - kIzquierda) / (kDerecha - kIzquierda) * ancho, (dibujo_.arriba - y) / rangoY * alto);
    };
    const QFontMetricsF medidas(font());
    // Text sizes in the chart's scale.
    const double altoTexto = medidas.height() / alto * rangoY;
    auto anchoTexto = [&](const QString& t) { return medidas.horizontalAdvance(t) / ancho * (kDerecha - kIzquierda); };
    // A text placed by its top-left corner in the chart's scale.
    auto texto = [&](double x, double y, const QString& t) {
      const QPointF esquina = px(x, y);
      // drawText takes the baseline, so the ascent is added to make y the text's top.
      pintor.drawText(QPointF(esquina.x(), esquina.y() + medidas.ascent()), t);
    };

    const QColor frente = ColorDesdeVb(0x80000008LL, palette());
    const double m = dibujo_.maximo;
    pintor.setPen(QPen(frente, 0, Qt::SolidLine));
    pintor.drawLine(px(1, m), px(1, 0));
    // The horizontal axis runs to x = 15, past the right edge at 12.25, so it reaches the widget's
    // border.
    pintor.drawLine(px(1, 0), px(15, 0));
    for (int v : dibujo_.marcas) {
      // The tick spans 2/15 of a unit on each side of the axis. Its label ends at x = 0.8 and is
      // centred on the tick by adding half a text height.
      pintor.drawLine(px(17.0 / 15.0, v), px(13.0 / 15.0, v));
      const QString t = QString::number(v);
      texto(0.8 - anchoTexto(t), v + altoTexto / 2, t);
    }
    for (int mes = 1; mes <= 12; ++mes) {
      pintor.setPen(QPen(frente, 0, Qt::DotLine));
      pintor.drawLine(px(mes, 0), px(mes, m));
      pintor.setPen(QPen(frente, 0, Qt::SolidLine));
      const QString t = QString::number(mes);
      // Each month number is centred under its dotted line, set 0.4 text heights below the zero
      // line.
      texto(mes - anchoTexto(t) / 2, -0.4 * altoTexto, t);
    }
    pintor.setPen(QPen(ColorDesdeVb(kAzul), 0, Qt::SolidLine));
    // Joins consecutive points: twelve points give eleven segments.
    for (int i = 1; i < dibujo_.curva.size(); ++i) {
      pintor.drawLine(px(dibujo_.curva[i - 1].x(), dibujo_.curva[i - 1].y()),
                      px(dibujo_.curva[i].x(), dibujo_.curva[i].y()));
    }
  }

 private:
  const FrmOtrGra::Dibujo& dibujo_;
};

// The three monthly consumption columns (first, second, third month of the
// quarter) of each financing, from the national quarterly order.
const char* ColumnasCpt(int financiamiento) {
  // 1, 2 and 3 pick the S, P and V columns of TblCPT; any other value sums all three.
  switch (financiamiento) {
    case 1:
      return "a.CPTCS1 As C1, a.CPTCS2 As C2, a.CPTCS3 As C3 ";
    case 2:
      return "a.CPTCP1 As C1, a.CPTCP2 As C2, a.CPTCP3 As C3 ";
    case 3:
      return "a.CPTCV1 As C1, a.CPTCV2 As C2, a.CPTCV3 As C3 ";
    default:
      // The three sources together; a source without a figure counts 0.
      return "IFNULL(a.CPTCS1, 0) + IFNULL(a.CPTCP1, 0) + IFNULL(a.CPTCV1, 0) As C1, "
             "IFNULL(a.CPTCS2, 0) + IFNULL(a.CPTCP2, 0) + IFNULL(a.CPTCV2, 0) As C2, "
             "IFNULL(a.CPTCS3, 0) + IFNULL(a.CPTCP3, 0) + IFNULL(a.CPTCV3, 0) As C3 ";
  }
}

}  // namespace

FrmOtrGra::FrmOtrGra(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmOtrGra"));
  setWindowTitle(QStringLiteral("  Consumo Histórico"));
  // 9300 × 5250 twips.
  setFixedSize(620, 350);

  PicGra = new LienzoGrafica(this, dibujo_);
  PicGra->setObjectName(QStringLiteral("PicGra"));
  PicGra->setGeometry(4, 29, 612, 267);

  CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
  QFont negrita = CmdCancelar->font();
  negrita.setBold(true);
  CmdCancelar->setFont(negrita);
  CmdCancelar->setGeometry(516, 307, 97, 25);
  CmdCancelar->setAutoDefault(false);

  connect(CmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  AlEvento(CmdCancelar, QEvent::FocusIn, [this] { PintarFondo(CmdCancelar, colores::Amarillo); });
  AlEvento(CmdCancelar, QEvent::FocusOut, [this] { PintarFondo(CmdCancelar, colores::CaraBoton); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });
  AlPresionarTecla(CmdCancelar, Qt::Key_Return, [this] { reject(); });
  AlPresionarTecla(CmdCancelar, Qt::Key_Escape, [this] { reject(); });
}

// Rounds a tenth of the value, taking halves to the even neighbour. 47 gives 5 (remainder 7). 45
// gives 4, because 4 is even. 35 gives 4, because 3 is odd. Values under 5 give 0.
int FrmOtrGra::PasoGrafica(int maximo) {
  const int cociente = maximo / 10;
  const int resto = maximo % 10;
  if (resto > 5) return cociente + 1;
  if (resto == 5) return cociente + (cociente % 2 != 0 ? 1 : 0);
  return cociente;
}

void FrmOtrGra::CargarGrafica(int suministro, int financiamiento, int programa) {
  {
    // The unit lives only in this block, so it ends before drawing, including when the query
    // throws.
    UnidadTrabajo unidad(true);
    CargarDatosGrafica(suministro, financiamiento, programa);
  }
  // With a largest value of 10 or less, dibujo_ is left as it was, which leaves a new window's
  // chart empty.
  if (maximo_ > 10) DibujarGrafica();
}

void FrmOtrGra::CargarDatosGrafica(int suministro, int financiamiento, int programa) {
  // Cleared first, so with fewer than four quarters the missing months stay at 0.
  valores_.fill(0);
  QString sql;
  QVariantList valores;
  // A programme's own orders are used only with financing 2 and a nonzero programme. Programme 0,
  // or any other financing, reads TblCPT.
  if (financiamiento == 2 && programa != 0) {
    sql = QStringLiteral(
        "Select a.CPPId As Id, b.CPPCP1 As C1, b.CPPCP2 As C2, b.CPPCP3 As C3 "
        "From TblCPPs As a, TblCPP As b "
        "Where a.CPPId = b.CPPId "
        "And a.PrgId = ? "
        "And b.SelId = ? "
        "Order By a.CPPId DESC ");
    valores = {programa, suministro};
  } else {
    // The column text ends in a space, so "From" can follow it directly.
    sql = QStringLiteral("Select a.CPTId As Id, ") + QLatin1String(ColumnasCpt(financiamiento)) +
          QStringLiteral("From TblCPT As a Where a.SelId = ? Order By a.CPTId DESC ");
    valores = {suministro};
  }
  QSqlQuery q = EjecutarSql(sql, valores);
  // Newest quarter first: its third month is position 1.
  int fila = 0;
  while (q.next()) {
    ++fila;
    // Rows past the fourth are still read but ignored, so only the four newest quarters count.
    if (fila > 4) continue;
    // Column 1 is C1 (the quarter's first month) and column 3 is C3. Row 2, for example, fills
    // position 4 from C3, position 5 from C2 and position 6 from C1. A null figure reads as 0.
    valores_[3 * fila - 2] = q.value(3).toInt();
    valores_[3 * fila - 1] = q.value(2).toInt();
    valores_[3 * fila] = q.value(1).toInt();
  }
  maximo_ = 0;
  for (int i = 1; i <= 12; ++i) maximo_ = std::max(maximo_, valores_[i]);
}

void FrmOtrGra::DibujarGrafica() {
  Dibujo d;
  d.dibujado = true;
  d.maximo = maximo_;
  // For example, maximo 47 gives paso 5, arriba 52, abajo −5 and marks at 5, 10 … 45.
  d.paso = PasoGrafica(maximo_);
  d.arriba = maximo_ + d.paso;
  d.abajo = -d.paso;
  // A step of 0 would never advance v, hence the guard.
  if (d.paso > 0) {
    for (int v = d.paso; v <= maximo_; v += d.paso) d.marcas << v;
  }
  // The most recent month at x = 12, the oldest at x = 1.
  for (int i = 1; i <= 12; ++i) d.curva << QPointF(13 - i, valores_[i]);
  dibujo_ = d;
  PicGra->update();
}

void FrmOtrGra::mousePressEvent(QMouseEvent* evento) {
  if (evento->button() == Qt::RightButton) {
    // A right click pops the shared state menu at the cursor and is not passed on to the dialog.
    FrmOtrMnuVar::MostrarMenuEstado(evento->globalPosition().toPoint());
    return;
  }
  QDialog::mousePressEvent(evento);
}

void FrmOtrGra::paintEvent(QPaintEvent*) {
  QPainter pintor(this);
  // Paints only the window's gradient; the chart is painted by PicGra.
  PintarDegradadoVentana(pintor, rect());
}
