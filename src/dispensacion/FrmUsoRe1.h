#pragma once
// "Uso Racional > Reportes": one window for fifteen rational-use reports
// (dispensacion/ReportesUso.h describes each key). Opened under a key, it
// keeps that key while it stays open. Locked, it offers "&Nuevo": the
// detail and monthly keys first ask for the financing source in a menu just
// above the button, the four lists open at once. Loaded, the user searches
// by one column (boxes, a list of choices or the period), marks a
// classification, opens the document or the attentions behind a row, and
// prints the last query to the key's template; "&Cancelar" goes back to the
// locked window, and closes it from there. The window writes only the
// classification marks its searches use and the user's search option.

#include <QString>
#include <QVariantList>

#include "interfaz/EventosControl.h"
#include "interfaz/VentanaListaReporte.h"

namespace uso {
struct BusquedaUso;
struct ClaveUso;
}  // namespace uso

class FrmUsoRe1 : public VentanaListaReporte {
  Q_OBJECT

 public:
  explicit FrmUsoRe1(QWidget* padre = nullptr);
  // The one window of the fifteen keys: a new one, or nullptr after bringing
  // forward the one already open.
  static QWidget* Abrir();

  Grilla* VfxRep = nullptr;

  // Another name of BusquedaTecleada.
  bool& BusquedaEscrita = BusquedaTecleada;
  // The source chosen at "&Nuevo" (1 S, 2 P, 3 V, 4 all); 0 until then and
  // for the lists.
  int FuenteReporte = 0;
  // The classifications last chosen under "Clasificaciones (Sum)" and
  // "Clasificaciones (Pac)".
  QString ClasificacionSuministro;
  QString ClasificacionPaciente;
  // The last query loaded, with its bound values: the print runs it again.
  QString ConsultaReporte;
  QVariantList ValoresReporte;

  void CmdNuevo_Click() override;
  void CmdBuscar_Click() override;
  void CboCol_Click() override;
  void CboBus_Click();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Form_Load();
  const uso::ClaveUso& Clave() const;
  QString Titulo() const;

  void GenerarReporte();
  void TitularReporte();
  void ConsultarReporte(bool buscando);
  void AgregarTotales();
  uso::BusquedaUso LeerBusquedaUso() const;
  void LlenarCboBus(const QString& columna);
  void DobleClic(int fila, int columna);
  void MenuGrilla(const QPoint& punto);

  void ExportarLista() override;
  void OlvidarLista() override;

  // While "&Nuevo" generates, the connection is open: the column's lists
  // read on it.
  bool generando_ = false;

  // Declared last, so that it ends first: no reaction of a control runs on
  // the half-destroyed window.
  FinReaccionesVentana finReacciones_{this};
};
