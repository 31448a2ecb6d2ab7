#pragma once
// The historical consumption chart: the last twelve monthly consumptions of
// one supply as a line, read from the saved quarterly orders (the four most
// recent quarters give the twelve months). The programming and quotation
// windows call CargarGrafica on a new window and then show it modally; the
// user closes it with "&Cancelar".

#include <QDialog>
#include <QList>
#include <QPointF>
#include <array>

#include "interfaz/EventosControl.h"

class QPushButton;

class FrmOtrGra : public QDialog {
  Q_OBJECT

 public:
  // What the chart shows, in the chart's own scale (x from 0.2 at the left
  // edge to 12.25 at the right, y from `abajo` at the bottom to `arriba` at
  // the top).
  struct Dibujo {
    bool dibujado = false;  // false: the chart is empty
    int maximo = 0;         // the largest value
    int paso = 0;           // distance between the marks of the value axis
    double arriba = 0;      // maximo + paso
    double abajo = 0;       // -paso
    QList<int> marcas;      // the values marked on the vertical axis
    QList<QPointF> curva;   // the line, oldest month (x = 1) last
  };

  explicit FrmOtrGra(QWidget* padre = nullptr);

  // Reads the consumptions of supply `suministro` (SelId) for financing
  // 0 (the three sources together), 1 (S), 2 (P) or 3 (V); with financing 2
  // and a programme (PrgId > 0) the programme's own quarterly orders. Opens
  // and closes the shared connection; a failing query throws ErrorBaseDatos.
  // Draws the chart when the largest value is more than 10.
  void CargarGrafica(int suministro, int financiamiento, int programa);

  // The mark distance for a largest value: a tenth of it, halves to the even
  // neighbour.
  static int PasoGrafica(int maximo);

  // Positions 1 (the most recent month) to 12 (the oldest); entry 0 unused.
  const std::array<int, 13>& ValoresMensuales() const { return valores_; }
  int ValorMaximo() const { return maximo_; }
  const Dibujo& DibujoActual() const { return dibujo_; }

  QWidget* PicGra = nullptr;
  QPushButton* CmdCancelar = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void paintEvent(QPaintEvent* evento) override;

 private:
  void CargarDatosGrafica(int suministro, int financiamiento, int programa);
  void DibujarGrafica();

  std::array<int, 13> valores_{};
  int maximo_ = 0;
  Dibujo dibujo_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
