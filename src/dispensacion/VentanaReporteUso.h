#pragma once
// The frame of the rational-use report windows (grouped attentions,
// attentions performed, transactions): lists of choices filled by "&Nuevo",
// a period, "&Generar" that checks the choices and fills the grid in stages
// under the progress window, a totals row in white bold on blue,
// "&Imprimir" and a two-step "&Cancelar" (back to the locked look, then
// closed).
//
// The frame owns the buttons, the source and programme lists (the programme
// list open only for the programme source, the second entry of the source
// list), the period pickers and the grid's reactions (first row on focus,
// Enter to "&Imprimir", its menu with the row and column counts, the
// tooltip and the double click); each window adds its own lists, composes
// its report and prints it.

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaTrabajo.h"

class Grilla;
class QComboBox;
class QDateEdit;
class QPushButton;

class VentanaReporteUso : public VentanaTrabajo {
  Q_OBJECT

 public:
  QComboBox* CboFin = nullptr;
  QComboBox* CboPrg = nullptr;
  QDateEdit* DtpIni = nullptr;
  QDateEdit* DtpFin = nullptr;
  QPushButton* CmdGenerar = nullptr;
  QPushButton* CmdImprimir = nullptr;
  QPushButton* CmdNuevo = nullptr;
  QPushButton* CmdCancelar = nullptr;

  void CmdNuevo_Click();
  void CmdGenerar_Click();
  void CmdImprimir_Click();
  void CmdCancelar_Click();
  void CboFin_Click();

  // The report's grid.
  Grilla& Reporte() const { return *grilla_; }

 protected:
  // `titulo`: the window's caption; `nombreGrilla`: the grid's objectName.
  VentanaReporteUso(const QString& titulo, const char* nombreGrilla, QWidget* padre);

  // What each window adds to the frame.
  // Its lists, the source and programme lists included, in their order.
  virtual QList<QComboBox*> Filtros() const = 0;
  // The grid's titles and default widths.
  virtual void TitularReporte() = 0;
  // Fills the lists (the connection is open) and appends the "TODOS"
  // entries; the pickers are set by the frame.
  virtual void LlenarFiltros() = 0;
  // The checks of "&Generar" in order; true when one refused.
  virtual bool RechazarFiltros() = 0;
  // Composes and loads the report, totals it (the checks passed).
  virtual void Generar() = 0;
  // Prints the generated report (the grid has data rows).
  virtual void Imprimir() = 0;
  // The double click on a data row.
  virtual void AbrirDetalle(int fila) = 0;
  // The grid's tooltip over a data row.
  virtual QString AyudaFila(int fila, int columna) const;
  // Widgets enabled with the lists besides them (column switches).
  virtual void HabilitarColumnas(bool habilitar);
  // Empties what the window shows besides the grid (count boxes).
  virtual void LimpiarResultados() {}
  // The boxes that show those results: grey with the lists while the window
  // is locked, white while a report is open.
  virtual QList<QWidget*> Resultados() const { return {}; }
  // After a change of source (the programme list already follows it).
  virtual void FuenteCambiada();

  // Creates the buttons at the bottom edge `abajo` (twips) and the grid
  // between `arriba` and the buttons; sizes the window.
  void CrearMarco(int arriba, int altoGrilla);
  // A list with its painted label, which runs from `izquierdaEtiqueta` (twips)
  // up to the list.
  QComboBox* NuevaLista(const QString& etiqueta, int izquierdaEtiqueta, const char* nombre, const QRect& lugar);
  // The period pickers at `lugar`'s row, labelled from `izquierdaEtiqueta`.
  void UbicarPeriodo(const QString& etiqueta, int izquierdaEtiqueta, int izquierda, int arriba, int separacion);
  // The progress window's "Generando..." from 0.
  static void IniciarProgreso();
  // Runs `trabajo` on the live database opened for it and closed after; a
  // failure closes the progress window, shows the error and answers false.
  static bool TrabajarEnBase(const std::function<void()>& trabajo);
  // Appends the totals row: the plain sums of `texto`, the formatted sums of
  // `formato`, bold white on blue; row 1 current again.
  void TotalizarReporte(const QList<int>& texto, const QList<int>& formato);
  // The position of the chosen source (-1 none): 0 S, 1 P, 2 V, 3 "TODOS".
  int PosicionFuente() const;
  // The programme chosen under the programme source; 0 for "TODOS" or none.
  int ProgramaElegido() const;
  // The list's chosen entry's data; 0 with none.
  static int DatoElegido(const QComboBox* combo);
  // While true, changes of the lists come from the window, not the user.
  bool llenando_ = false;
  // "&Imprimir" enabled by "&Nuevo" (before any report).
  bool imprimirAlAbrir_ = true;
  // The hint key of "&Nuevo".
  QString ayudaNuevo_ = QStringLiteral("NU4");

  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Form_Load();
  void ColorearFiltros(ColorVb color);
  void ColorearResultados(ColorVb color);
  void HabilitarFiltros(bool habilitar);

  Grilla* grilla_ = nullptr;
  QString titulo_;

  FinReaccionesVentana finReacciones_{this};
};
