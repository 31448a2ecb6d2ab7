// The services window's lines: choosing a service or diagnosis through its
// pick list (by source and programme), the line boxes, adding or correcting
// a line in the grid, deleting or abandoning it, and the grid's keys.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaPrestaciones.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPre.h"
#include "interfaz/Combos.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The grid's columns.
constexpr int kId = 0;
// These must match ConfigurarGrilla's column order and the save's column constants.
constexpr int kCodigo = 1;
constexpr int kServicio = 2;
constexpr int kCantidad = 3;
constexpr int kUnitario = 4;
constexpr int kTotal = 5;
constexpr int kTarifa = 6;

// The sources.
constexpr int kFuenteS = 1;
// These are source keys compared with CboFin's item data; source 2 is also the one whose programme
// the document loader keeps.
constexpr int kFuenteP = 2;
constexpr int kFuenteV = 3;

// The values of OrigenEdicion: a line added by the button or corrected from the grid. The value
// decides where focus returns.
const QString kBoton = QStringLiteral("Boton");
const QString kGrilla = QStringLiteral("Grilla");

// A cost whose value is not 0 is the catalogue's tariff. The entry mode and
// the line's "Tarifa" mark both follow the value, so that a tariff stored as
// "0.00" is no tariff for either.
bool EsTarifa(const QString& costo) { return LeerNumeroFlexible(costo) != 0; }

}  // namespace

void FrmUsoPre::ConectarLineas() {
  connect(CmdPrestacion, &QPushButton::clicked, this, &FrmUsoPre::CmdPrestacion_Click);
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmUsoPre::CmdAgregar_Click);
  // The total is recomputed on every change to quantity or unit cost, including the setText calls
  // made by CargarPrestacion and by corrections.
  auto total = [this] { TxtCto->setText(CalcularCostoTotal(TxtUni->text(), TxtCan->text())); };
  connect(TxtCan, &QLineEdit::textChanged, this, total);
  connect(TxtUni, &QLineEdit::textChanged, this, total);
  for (QWidget* control : QList<QWidget*>{TxtCan, TxtUni, CmdAgregar, CmdPrestacion})
    InstalarTeclasLinea(control, [this, control](int tecla) { return TeclaLinea(control, tecla); });
  // Focus entering the grid abandons a correction in progress.
  AlEvento(VfxPre, QEvent::FocusIn, [this] { AlEntrarGrilla(); });
  AlEvento(VfxPre->viewport(), QEvent::MouseButtonDblClick, [this] { CorregirPrestacionGrilla(); });
  InstalarTeclasLinea(VfxPre, [this](int tecla) { return TeclaGrilla(tecla); });
}

// The yellow selection colour is the correction mark: ResaltarSeleccionAmarillo sets it when a
// line is taken for correction. An empty grid is never in correction.
bool FrmUsoPre::FilaEnCorreccion() const { return VfxPre->Rows() > 1 && VfxPre->BackColorSel() == colores::Amarillo; }

// ---- Choosing a service --------------------------------------------------------------------------

void FrmUsoPre::CmdPrestacion_Click() {
  OpcionActual = OpcionVentana;
  // A source must be chosen, and a programme where ValidarProgramaSeleccionado requires one,
  // before any list opens.
  if (ValidarComboVacio(*CboFin, QStringLiteral("Seleccionar la fuente de reposición."))) return;
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFin)) return;
  const int fuente = CboFin->currentData().toInt();
  try {
    // Source S lists services under programme 0, and V lists diagnoses under programme 0. P lists
    // services or diagnoses, as LineasSonPrestaciones decides for its programme. Any other key
    // opens nothing.
    switch (fuente) {
      case kFuenteS:
        IdFinanciamiento = kFuenteS;
        IdPrograma = 0;
        MostrarListaPrestaciones(this);
        break;
      case kFuenteP:
        IdFinanciamiento = kFuenteP;
        IdPrograma = CboPrg->currentData().toInt();
        if (LineasSonPrestaciones(kFuenteP, IdPrograma, true))
          MostrarListaPrestaciones(this);
        else
          MostrarListaDiagnosticos(this);
        break;
      case kFuenteV:
        IdFinanciamiento = kFuenteV;
        IdPrograma = 0;
        MostrarListaDiagnosticos(this);
        break;
      default:
        break;
    }
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
  }
  OpcionActual = OpcionVentana;
}

void FrmUsoPre::CargarPrestacion(long long id, const QString& codigo, const QString& nombre, const QString& costo) {
  const bool tarifa = EsTarifa(costo);
  // A service with a tariff stands in one line only; one without may stand
  // in several.
  if (tarifa && ExisteNumeroEnGrilla(*VfxPre, kId, id)) {
    MostrarAdvertencia(QStringLiteral("Este servicio ya fue registrado."));
    // The yellow mark stays until "&Aceptar" resets the button colours.
    PintarFondo(CmdPrestacion, colores::Amarillo);
    return;
  }
  IdPrestacion = id;
  TxtCod->setText(codigo);
  TxtPre->setText(nombre);
  TxtCos->setText(costo);
  // With a tariff, the unit cost is fixed and the quantity is typed: cost "25.00" puts 25.00 in
  // the unit box and waits for a quantity. Without a tariff, the quantity is fixed at 1 and the
  // unit cost is typed.
  if (tarifa) {
    TxtCan->clear();
    TxtCan->setEnabled(true);
    TxtUni->setText(costo);
    TxtUni->setEnabled(false);
  } else {
    TxtCan->setText(QStringLiteral("1"));
    TxtCan->setEnabled(false);
    TxtUni->clear();
    TxtUni->setEnabled(true);
  }
  ColorearDetalle(colores::Blanco);
  CmdAgregar->setEnabled(true);
  (tarifa ? TxtCan : TxtUni)->setFocus();
}

// ---- Adding or correcting -------------------------------------------------------------------------

void FrmUsoPre::CmdAgregar_Click() {
  ColorearDetalle(colores::Blanco);
  // A fixed box still passes through these checks: a tariff line's unit cost, or a no-tariff
  // line's quantity of 1, is already nonzero.
  if (ValidarCantidadCero(TxtCan, QStringLiteral("Registrar la cantidad."))) return;
  if (ValidarCantidadCero(TxtUni, QStringLiteral("Registrar el costo unitario."))) return;
  // A typed unit cost is also a well-formed cost ("1.2.3" is refused).
  if (TxtUni->isEnabled() && ValidarCosto(TxtUni)) return;

  int fila = 0;
  if (FilaEnCorreccion()) {
    OrigenEdicion = kGrilla;
    // A correction rewrites the selected row, or row 1 if the header is selected; otherwise a new
    // row is appended at the end.
    fila = VfxPre->Row() < 1 ? 1 : VfxPre->Row();
  } else {
    OrigenEdicion = kBoton;
    VfxPre->AddItem();
    fila = VfxPre->Rows() - 1;
  }
  VfxPre->SetTextMatrix(fila, kId, QString::number(IdPrestacion));
  VfxPre->SetTextMatrix(fila, kCodigo, TxtCod->text());
  VfxPre->SetTextMatrix(fila, kServicio, TxtPre->text());
  VfxPre->SetTextMatrix(fila, kCantidad, TxtCan->text());
  VfxPre->SetTextMatrix(fila, kUnitario, TxtUni->text());
  VfxPre->SetTextMatrix(fila, kTotal, TxtCto->text());
  // The mark is taken from TxtCos, which corrections refill so that the line's mark is written
  // back unchanged.
  VfxPre->SetTextMatrix(fila, kTarifa, EsTarifa(TxtCos->text()) ? QStringLiteral("1") : QStringLiteral("0"));
  // A new line scrolls into view.
  if (OrigenEdicion == kBoton) VfxPre->ShowCell(fila, kCodigo);
  TerminarLinea();
}

// The line entry back to idle after an add: the total, the boxes cleared,
// the source and programme fixed from the first line on.
void FrmUsoPre::TerminarLinea() {
  TxtTot->setText(SumarColumnaGrilla(*VfxPre, kTotal));
  LimpiarDetalle();
  ColorearDetalle(colores::SombraBoton);
  SeleccionarPrimeraFila(*VfxPre);
  CboFin->setEnabled(false);
  CboPrg->setEnabled(false);
  HabilitarDetalle(false);
  CmdPrestacion->setEnabled(true);
  CmdAgregar->setEnabled(false);
  (OrigenEdicion == kGrilla ? static_cast<QWidget*>(VfxPre) : CmdPrestacion)->setFocus();
}

void FrmUsoPre::CorregirPrestacionGrilla() {
  if (VfxPre->Rows() <= 1 || VentanaBloqueada) return;
  // With the header row selected, the first line is the one corrected.
  if (VfxPre->Row() < 1) VfxPre->SetRow(1);
  const int fila = VfxPre->Row();
  IdPrestacion = VfxPre->TextMatrix(fila, kId).toLongLong();
  TxtCod->setText(VfxPre->TextMatrix(fila, kCodigo));
  TxtPre->setText(VfxPre->TextMatrix(fila, kServicio));
  const bool tarifa = VfxPre->TextMatrix(fila, kTarifa) != QLatin1String("0");
  // TxtCos gets the unit cost for a tariff line and "0" otherwise, so EsTarifa in CmdAgregar_Click
  // writes the same mark again.
  TxtCos->setText(tarifa ? VfxPre->TextMatrix(fila, kUnitario) : QStringLiteral("0"));
  TxtUni->setText(VfxPre->TextMatrix(fila, kUnitario));
  TxtCan->setText(VfxPre->TextMatrix(fila, kCantidad));
  ColorearDetalle(colores::Blanco);
  ResaltarSeleccionAmarillo(*VfxPre);
  // The entry mode is the same as for a freshly chosen service. The service button is off because
  // a correction keeps the same service.
  TxtCan->setEnabled(tarifa);
  TxtUni->setEnabled(!tarifa);
  CmdPrestacion->setEnabled(false);
  CmdAgregar->setEnabled(true);
  (tarifa ? TxtCan : TxtUni)->setFocus();
}

// ---- Deleting and abandoning ------------------------------------------------------------------------

void FrmUsoPre::EliminarPrestacionGrilla() {
  if (VfxPre->Rows() <= 1 || VentanaBloqueada) return;
  if (VfxPre->Row() < 1) VfxPre->SetRow(1);
  CmdPrestacion->setEnabled(true);
  // The total is summed again only when the deletion is confirmed.
  if (EliminarLineaPreguntando(*VfxPre, kServicio)) TxtTot->setText(SumarColumnaGrilla(*VfxPre, kTotal));
  LimpiarDetalle();
  ColorearDetalle(colores::SombraBoton);
  SeleccionarPrimeraFila(*VfxPre);
  HabilitarDetalle(false);
  CmdAgregar->setEnabled(false);
  (VfxPre->Rows() <= 1 ? static_cast<QWidget*>(CmdPrestacion) : VfxPre)->setFocus();
}

void FrmUsoPre::CancelarPrestacionGrilla() {
  if (VentanaBloqueada) return;
  // The origin is read first, while FilaEnCorreccion can still see a correction's yellow
  // selection.
  OrigenEdicion = FilaEnCorreccion() ? kGrilla : kBoton;
  LimpiarDetalle();
  ColorearDetalle(colores::SombraBoton);
  ColorearGrillaNormal(*VfxPre);
  HabilitarDetalle(false);
  CmdPrestacion->setEnabled(true);
  CmdAgregar->setEnabled(false);
  (OrigenEdicion == kGrilla && VfxPre->Rows() > 1 ? static_cast<QWidget*>(VfxPre) : CmdPrestacion)->setFocus();
}

// ---- Keys -------------------------------------------------------------------------------------------

void FrmUsoPre::AlEntrarGrilla() {
  if (FilaEnCorreccion()) CancelarPrestacionGrilla();
  SeleccionarPrimeraFila(*VfxPre);
}

bool FrmUsoPre::TeclaGrilla(int tecla) {
  return TeclaGrillaLineas(
      tecla, *VfxPre, CmdPrestacion, [this] { CorregirPrestacionGrilla(); }, [this] { EliminarPrestacionGrilla(); });
}

bool FrmUsoPre::TeclaLinea(QWidget* control, int tecla) {
  // Shared line keys are tried first; when TeclaEdicionLinea handles the key, nothing else runs.
  if (TeclaEdicionLinea(
          tecla, control, CmdPrestacion, *VfxPre, FilaEnCorreccion(), [this] { CancelarPrestacionGrilla(); },
          [this] { EliminarPrestacionGrilla(); }))
    return true;
  // Keys on the service button that were not handled above are left to the button's default
  // handling.
  if (control == CmdPrestacion) return false;
  // Return in a typed box jumps to "&Agregar" when that button is enabled and is consumed either
  // way; on "&Agregar" itself, Return is left unhandled.
  if (tecla == Qt::Key_Return && control != CmdAgregar) {
    if (CmdAgregar->isEnabled()) CmdAgregar->setFocus();
    return true;
  }
  return false;
}
