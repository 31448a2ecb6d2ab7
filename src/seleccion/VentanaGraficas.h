#pragma once
// The frame of the chart windows ("Selección > Gráficas", "Almacenamiento >
// Gráficas", "Uso Racional > Gráficas"): a banner, a small grid of counts and
// the buttons "&Imprimir", "&Nuevo" and "&Cancelar". Each window describes
// its charts as data (menu caption, banner, print key, templates and the
// routine that fills the grid); the frame does the rest.
//
// Locked, it offers "&Nuevo", which pops the list of the window's charts
// above the button and loads the chosen one; loaded, "&Imprimir" pops
// "Datos" (the grid into the chart's data template, from row 10, with the
// facility's header) and "Gráfica" (the grid into the chart template, which
// draws it). "&Cancelar" goes back to the locked window, and closes it from
// there. The window writes nothing.

#include <QList>
#include <QString>
#include <functional>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QLabel;
class QPushButton;

// One chart of a chart window.
struct GraficaVentana {
  // The caption of its item in the chart list, also shown in parentheses
  // after the window's caption while the chart is loaded.
  QString elemento;
  // Its banner picture, without folder and ".jpg" ("AlmGraNr1").
  QString banner;
  // The report key of both prints and the two templates.
  QString clave;
  QString plantillaDatos;
  QString plantillaGrafica;
  // The chart template's first data row.
  int filaGrafica = 6;
  // Lays out and fills the emptied grid (its heading row kept) on the shared
  // connection the frame holds open; a failing statement throws
  // ErrorBaseDatos.
  std::function<void(Grilla&)> cargar;
};

// What a chart window is: its object name, its caption and banner at load
// and its charts (at most four, offered in order as "Uno" to "Cuatro").
struct DescripcionGraficas {
  QString nombre;
  QString titulo;
  QString banner;
  QList<GraficaVentana> graficas;
};

class VentanaGraficas : public VentanaTrabajo {
  Q_OBJECT

 public:
  explicit VentanaGraficas(DescripcionGraficas descripcion, QWidget* padre = nullptr);

  QLabel* PicTit = nullptr;
  Grilla* VfxGra = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdCancelar = nullptr;

  // The chart chosen at the last "&Nuevo": "Uno" to "Cuatro", or "0" when
  // the list was closed without a choice.
  QString OpcionGrafica = QStringLiteral("0");
  // The banner picture shown, below the application folder.
  QString BannerVentana;

  void CmdNuevo_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();

  // The chart of a choice ("Uno" to "Cuatro"), or nullptr.
  const GraficaVentana* Grafica(const QString& opcion) const;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Form_Load();
  void CrearControles();
  void ConectarControles();
  void MostrarBanner(const QString& nombre);
  void MarcarBoton(QPushButton* boton);

  const DescripcionGraficas descripcion_;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
