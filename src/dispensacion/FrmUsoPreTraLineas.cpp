// The transfer's lines: a service or diagnosis taken from its pick list with
// the amount charged, added to or corrected in the grid, deleted or
// abandoned; the grid's keys and the keys of the line controls.

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaPrestaciones.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "interfaz/Combos.h"
#include "interfaz/ControlesLista.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/GrillaAspecto.h"
#include "exportar/GrillaExportar.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The grid: key (hidden), code, name, number (always "1"), amount as unit
// cost and as total.
constexpr int kColumnas = 6;
// Each line's service or diagnosis key: CargarPrestacion looks duplicates up in this column, and
// CorregirPrestacionGrilla reads it back into IdPrestacion.
constexpr int kColId = 0;
constexpr int kColCodigo = 1;
constexpr int kColServicio = 2;
constexpr int kColCantidad = 3;
constexpr int kColUnitario = 4;
constexpr int kColTotal = 5;

}  // namespace

// Titles and widths are both given in column order, six of each to match kColumnas; the zero width
// is what keeps the key column out of sight.
void FrmUsoPreTra::ConfigurarGrilla() {
  TitularGrilla(*VfxTra, kColumnas,
                {QStringLiteral("Id"), QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Cantidad"),
                 QStringLiteral("C./Unitario"), QStringLiteral("C./Total")});
  DimensionarGrilla(*VfxTra, kColumnas, {0, 1000, 10550, 1000, 1000, 1200});
}

// Sums the total column over the grid's rows into TxtTot; called after every line written and
// after a deletion that went through.
void FrmUsoPreTra::RecalcularTotal() { TxtTot->setText(SumarColumnaGrilla(*VfxTra, kColTotal)); }

// ---- Choosing a service -----------------------------------------------------------------------

void FrmUsoPreTra::CmdPrestacion_Click() {
  // OpcionActual is set before the checks, so it is set even when a check stops the click. Each
  // check returns true when it has failed, and the click ends there.
  OpcionActual = OpcionVentana;
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return;
  const int fuente = CboFin->currentData().toInt();
  // The source decides the financing, the programme and the list: 1 and 3 take no programme and
  // open the services or the diagnoses; 2 takes the chosen programme, e.g. programme 7 opens the
  // services list when ExistePrestacionProgramaCodigo(7, true) finds any, else the diagnoses.
  switch (fuente) {
    case 1:
      IdFinanciamiento = 1;
      IdPrograma = 0;
      MostrarListaPrestaciones(this);
      break;
    case 2:
      IdFinanciamiento = 2;
      IdPrograma = CboPrg->currentData().toInt();
      if (ExistePrestacionProgramaCodigo(IdPrograma, true))
        MostrarListaPrestaciones(this);
      else
        MostrarListaDiagnosticos(this);
      break;
    case 3:
      IdFinanciamiento = 3;
      IdPrograma = 0;
      MostrarListaDiagnosticos(this);
      break;
    // Any other source value opens nothing and leaves IdFinanciamiento and IdPrograma as they
    // were.
    default:
      break;
  }
}

// Receives the item picked in either list, with the catalogue cost as text. On a duplicate the
// detail controls are left untouched and only the service button turns yellow.
void FrmUsoPreTra::CargarPrestacion(long long id, const QString& codigo, const QString& nombre, const QString& costo) {
  // A service or diagnosis stands at most once in a transfer, whatever its
  // cost.
  if (ExisteNumeroEnGrilla(*VfxTra, kColId, id)) {
    MostrarAdvertencia(QStringLiteral("Este servicio ya fue registrado."));
    PintarFondo(CmdPrestacion, colores::Amarillo);
    return;
  }
  // Held until CmdAgregar_Click writes it into the key column.
  IdPrestacion = id;
  TxtCod->setText(codigo);
  TxtPre->setText(nombre);
  TxtCos->setText(costo);
  // The catalogue's cost is offered as the amount.
  TxtUni->setText(costo);
  // Opening the amount box and the add button starts the line; TxtUni takes the focus so the
  // offered amount can be changed at once.
  ColorearDetalle(colores::Blanco);
  TxtUni->setEnabled(true);
  CmdAgregar->setEnabled(true);
  TxtUni->setFocus();
}

// ---- Adding, correcting, deleting and abandoning a line ------------------------------------------

void FrmUsoPreTra::CmdAgregar_Click() {
  ColorearDetalle(colores::Blanco);
  // Both checks return true on failure and stop the click before the grid is touched.
  if (ValidarCantidadCero(TxtUni, QStringLiteral("Registrar el costo."))) return;
  if (ValidarCosto(TxtUni)) return;
  int fila;
  // A yellow selection means CorregirPrestacionGrilla has a row under correction, and Rows() > 1
  // means a data row exists under title row 0; that row is then overwritten in place. Otherwise a
  // row is appended: with the title and two lines, Rows() goes from 3 to 4 and fila is 3.
  if (VfxTra->BackColorSel() == colores::Amarillo && VfxTra->Rows() > 1) {
    OrigenEdicion = QStringLiteral("Grilla");
    fila = VfxTra->Row();
  } else {
    OrigenEdicion = QStringLiteral("Boton");
    VfxTra->AddItem();
    fila = VfxTra->Rows() - 1;
  }
  VfxTra->SetTextMatrix(fila, kColId, QString::number(IdPrestacion));
  VfxTra->SetTextMatrix(fila, kColCodigo, TxtCod->text());
  VfxTra->SetTextMatrix(fila, kColServicio, TxtPre->text());
  // Every line counts one; the total column takes TxtCto, not the amount typed in TxtUni.
  VfxTra->SetTextMatrix(fila, kColCantidad, QStringLiteral("1"));
  VfxTra->SetTextMatrix(fila, kColUnitario, TxtUni->text());
  VfxTra->SetTextMatrix(fila, kColTotal, TxtCto->text());
  RecalcularTotal();
  LimpiarDetalle();
  ColorearDetalle(colores::SombraBoton);
  SeleccionarPrimeraFila(*VfxTra);
  // The source and the programme are fixed from the first line on.
  CboFin->setEnabled(false);
  CboPrg->setEnabled(false);
  TxtUni->setEnabled(false);
  CmdPaciente->setEnabled(true);
  CmdPrestacion->setEnabled(true);
  CmdAgregar->setEnabled(false);
  // The focus goes back to where the line came from: the grid after a correction, the service
  // button after a new line.
  if (OrigenEdicion == QLatin1String("Grilla"))
    VfxTra->setFocus();
  else
    CmdPrestacion->setFocus();
}

// Loads the selected row back into the detail controls for a new amount; CmdAgregar_Click then
// writes over that same row.
void FrmUsoPreTra::CorregirPrestacionGrilla() {
  // Needs a data row, and the current row must not be the title row 0.
  if (VfxTra->Rows() < 2 || VfxTra->Row() < 1) return;
  const int fila = VfxTra->Row();
  IdPrestacion = VfxTra->TextMatrix(fila, kColId).toLongLong();
  TxtCod->setText(VfxTra->TextMatrix(fila, kColCodigo));
  TxtPre->setText(VfxTra->TextMatrix(fila, kColServicio));
  // The grid keeps no catalogue cost, so the cost box is emptied rather than refilled.
  TxtCos->clear();
  TxtUni->setText(VfxTra->TextMatrix(fila, kColUnitario));
  ColorearDetalle(colores::Blanco);
  // The yellow selection is the correction mark that CmdAgregar_Click, TeclaLinea,
  // CancelarPrestacionGrilla and the focus filter all test.
  ResaltarSeleccionAmarillo(*VfxTra);
  TxtUni->setEnabled(true);
  // No other item can be picked while a row is under correction.
  CmdPrestacion->setEnabled(false);
  CmdAgregar->setEnabled(true);
  TxtUni->setFocus();
}

// Closes the line being entered without touching the grid; shared by deletion and cancelling.
void FrmUsoPreTra::TerminarLinea() {
  LimpiarDetalle();
  ColorearDetalle(colores::SombraBoton);
  TxtUni->setEnabled(false);
  CmdAgregar->setEnabled(false);
}

void FrmUsoPreTra::EliminarPrestacionGrilla() {
  if (VfxTra->Rows() < 2 || VfxTra->Row() < 1) return;
  CmdPrestacion->setEnabled(true);
  // The total is summed again only when EliminarLineaPreguntando reports the row gone.
  if (EliminarLineaPreguntando(*VfxTra, kColServicio)) RecalcularTotal();
  TerminarLinea();
  SeleccionarPrimeraFila(*VfxTra);
  // With only the title row left the grid has nothing to select, so the focus goes to the service
  // button.
  if (VfxTra->Rows() < 2)
    CmdPrestacion->setFocus();
  else
    VfxTra->setFocus();
}

void FrmUsoPreTra::CancelarPrestacionGrilla() {
  // The origin is read from the selection colour before ColorearGrillaNormal recolours the grid,
  // and decides where the focus returns.
  OrigenEdicion = VfxTra->BackColorSel() == colores::Amarillo ? QStringLiteral("Grilla") : QStringLiteral("Boton");
  TerminarLinea();
  ColorearGrillaNormal(*VfxTra);
  CmdPrestacion->setEnabled(true);
  if (OrigenEdicion == QLatin1String("Grilla"))
    VfxTra->setFocus();
  else
    CmdPrestacion->setFocus();
}

// ---- Keys ---------------------------------------------------------------------------------------

bool FrmUsoPreTra::TeclaGrilla(int tecla) {
  // Returning true consumes the key; the four keys below are consumed even when they do nothing,
  // all others pass on.
  switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Correction starts only from the light grey selection; Enter on a row already yellow does
      // nothing.
      if (VfxTra->BackColorSel() == colores::GrisClaro) CorregirPrestacionGrilla();
      return true;
    case Qt::Key_Delete:
      EliminarPrestacionGrilla();
      return true;
    // F2 leaves for the service button only while it is enabled, not while a correction holds it
    // disabled.
    case Qt::Key_F2:
      if (CmdPrestacion->isEnabled()) CmdPrestacion->setFocus();
      return true;
    case Qt::Key_F5:
      ExportarGrillaExcel(*VfxTra, windowTitle());
      return true;
    default:
      return false;
  }
}

// The correction mark is read once, before any key handled here can change it.
bool FrmUsoPreTra::TeclaLinea(QWidget* control, int tecla) {
  const bool correccion = VfxTra->BackColorSel() == colores::Amarillo;
  // Escape abandons the line from any of the three controls.
  if (tecla == Qt::Key_Escape) {
    CancelarPrestacionGrilla();
    return true;
  }
  // On the service button only F2 is taken, and only when the grid has lines; every other key is
  // left to the button.
  if (control == CmdPrestacion) {
    if (tecla == Qt::Key_F2 && VfxTra->Rows() > 1) {
      VfxTra->setFocus();
      return true;
    }
    return false;
  }
  // Delete removes the row under correction; outside a correction it is not consumed here.
  if (tecla == Qt::Key_Delete && correccion) {
    EliminarPrestacionGrilla();
    return true;
  }
  // Enter in the amount box moves on to the add button instead of adding at once, and is consumed
  // even when the button is disabled.
  if (control == TxtUni && EsEnter(tecla)) {
    if (CmdAgregar->isEnabled()) CmdAgregar->setFocus();
    return true;
  }
  return false;
}

bool FrmUsoPreTra::eventFilter(QObject* objeto, QEvent* evento) {
  // Key presses never reach VentanaTrabajo::eventFilter, whatever the object, nor does the grid's
  // focus-in; every other event goes on to it.
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == VfxTra) return TeclaGrilla(tecla);
    if (objeto == CmdNuevo || objeto == CmdCancelar) {
      if (tecla == Qt::Key_F5) {
        MostrarGuardado();
        return true;
      }
      return false;
    }
    if (objeto == TxtUni || objeto == CmdAgregar || objeto == CmdPrestacion)
      return TeclaLinea(static_cast<QWidget*>(objeto), tecla);
    return false;
  }
  // Both tests are needed: once CmdAgregar_Click writes a correction the add button is disabled,
  // and a later focus cancels nothing.
  if (objeto == VfxTra && tipo == QEvent::FocusIn) {
    // A correction under way is abandoned when the grid takes the focus.
    if (VfxTra->BackColorSel() == colores::Amarillo && CmdAgregar->isEnabled()) CancelarPrestacionGrilla();
    SeleccionarPrimeraFila(*VfxTra);
    // Returns false so the grid still receives its focus event.
    return false;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
