// The supply line and the grid of the fixed-balance list window: a supply
// taken from the pick list with its valued cost, stock balance and the
// lots' average cost, the quantity bounded by the balance, the line added or
// rewritten in the grid in the colour of the supply's availability, a line
// taken back for correction, removed, or the supply line abandoned.

#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaSeleccion.h"
#include "datos/AvisoErrorBase.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/UnidadTrabajo.h"
#include "distribucion/FrmDisDsf.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

#include <QComboBox>

namespace {

// The grid's columns.
constexpr int kSuministro = 0;
constexpr int kCodigo = 1;
constexpr int kDescripcion = 2;
constexpr int kCantidad = 3;
constexpr int kUnitario = 4;
constexpr int kTotal = 5;
constexpr int kColumnas = 6;
const QStringList kTitulos{QStringLiteral("SelId"),    QStringLiteral("Código"),      QStringLiteral("Suministro"),
                           QStringLiteral("Cantidad"), QStringLiteral("C./Promedio"), QStringLiteral("C./Total")};
const QList<int> kAnchos{0, 900, 10550, 1100, 1100, 1100};
// Data rows in view: a new line beyond them scrolls the grid so that it is
// the last one shown.
constexpr int kFilasVisibles = 17;

QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

void InstalarTeclasSaldoFijo(QWidget* control, std::function<bool(int)> accion) {
  InstalarTeclasLinea(control, std::move(accion));
}

// The grid menu names the three availability colours of the lines.
void InstalarMenuSaldoFijo(Grilla* grilla) {
  InstalarMenuLeyenda(grilla, {QStringLiteral("TresColores"), QStringLiteral("Blanco: (Saldo, Adecuado)"),
                               QStringLiteral("Amarillo: (Saldo, Sobreabastecido)"),
                               QStringLiteral("Naranja: (Saldo, Desabastecido)")});
}

void FrmDisDsf::TitularLineas() {
  TitularGrilla(*VfxDis, kColumnas, kTitulos);
  DimensionarGrilla(*VfxDis, kColumnas, kAnchos);
}

bool FrmDisDsf::FilaEnCorreccion() const { return VfxDis->Rows() > 1 && VfxDis->BackColorSel() == colores::Amarillo; }

// ---- Taking a supply ----------------------------------------------------------------------------

void FrmDisDsf::CmdSuministro_Click() {
  // The supply list calls CargarSuministro back on the window of this key.
  OpcionActual = OpcionVentana;
  MostrarListaSeleccion(this);
  OpcionActual = OpcionVentana;
}

void FrmDisDsf::MostrarIndicadores() {
  if (OpcionSaldo == 1 && CboFin->currentIndex() >= 0) {
    const int fuente = CboFin->currentData().toInt();
    if (fuente == 1 || fuente == 3) {
      MostrarSaldoSuministro(TxtCod, int(IdSuministro), fuente, 0, false);
    } else if (fuente == 2 && CboPrg->currentIndex() >= 0) {
      MostrarSaldoSuministro(TxtCod, int(IdSuministro), 2, CboPrg->currentData().toInt(), false);
    }
  }
  if (OpcionCosto == 1) {
    MostrarCostoSuministro(TxtCos, int(IdSuministro), QStringLiteral("Valorizado"), false);
    MostrarCostoSuministro(TxtUni, int(IdSuministro), QStringLiteral("Unitario"), false);
  }
  if (OpcionDisponible == 1) MostrarConsumoSuministro(TxtSal, int(IdSuministro), false);
}

void FrmDisDsf::CargarSuministro(long long id, const QString& codigo, const QString& descripcion,
                                 const QString& costo) {
  if (ExisteNumeroEnGrilla(*VfxDis, kSuministro, id)) {
    MostrarAdvertencia(QStringLiteral("Este suministro ya fué registrado."));
    PintarFondo(CmdSuministro, colores::Amarillo);
    return;
  }
  LimpiarLinea();
  IdSuministro = id;
  TxtCod->setText(codigo);
  TxtSel->setText(descripcion);
  TxtCos->setText(costo);
  TxtCan->clear();
  try {
    // A supply that never entered the ledger has no lots to average: the
    // average reads "0.00" and its missing balance refuses it below.
    TxtUni->setText(ObtenerCostoPromedioLotes(int(id), true));
    UnidadTrabajo unidad(true);
    TxtSal->setText(QString::number(ObtenerSaldoSuministro(int(id), false)));
    ColorearLinea(colores::Blanco);
    MostrarIndicadores();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    CancelarSuministroGrilla();
    return;
  }
  ColorSaldoSuministro = ColorFondo(TxtSal);
  if (ValorNumerico(TxtSal->text()) <= 0) {
    MostrarAdvertencia(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."));
    CancelarSuministroGrilla();
    PintarFondo(CmdSuministro, colores::Amarillo);
    CmdSuministro->setFocus();
    return;
  }
  TxtCan->setEnabled(true);
  CmdAgregar->setEnabled(true);
  TxtCan->setFocus();
}

// ---- Adding or correcting a line ----------------------------------------------------------------

void FrmDisDsf::CmdAgregar_Click() {
  PintarFondo(CmdAgregar, colores::CaraBoton);
  if (ValidarCantidadCero(TxtCan, QStringLiteral("Registrar la cantidad."))) return;
  if (ValidarCantidadMaxima(TxtCan, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad."))) return;
  int fila;
  const bool nueva = !FilaEnCorreccion();
  if (!nueva) {
    OrigenLinea = QStringLiteral("Grilla");
    fila = VfxDis->Row();
  } else {
    OrigenLinea = QStringLiteral("Boton");
    VfxDis->AddItem();
    fila = VfxDis->Rows() - 1;
  }
  const QString celdas[kColumnas] = {
      QString::number(IdSuministro), TxtCod->text(),          TxtSel->text(), TxtCan->text(),
      ConPunto(TxtUni->text()),      ConPunto(TxtTtl->text())};
  for (int c = 0; c < kColumnas; ++c) VfxDis->SetTextMatrix(fila, c, celdas[c]);
  ColorearFilaGrilla(*VfxDis, fila, ColorSaldoSuministro == colores::Blanco ? ColorVb(0) : ColorSaldoSuministro, false);
  TerminarLinea(fila);
  // Seventeen data rows in view, the new one the last of them.
  if (nueva && VfxDis->Rows() > kFilasVisibles + 1) VfxDis->ShowCell(fila, kCodigo);
}

void FrmDisDsf::TerminarLinea(int fila) {
  TxtTot->setText(SumarColumnaGrilla(*VfxDis, kTotal));
  LimpiarLinea();
  ColorearLinea(colores::SombraBoton);
  VfxDis->SetRow(fila);
  SeleccionarPrimeraFila(*VfxDis);
  TxtCan->setEnabled(false);
  CmdAgregar->setEnabled(false);
  CmdSuministro->setEnabled(true);
  (OrigenLinea == QLatin1String("Grilla") ? static_cast<QWidget*>(VfxDis) : CmdSuministro)->setFocus();
}

// ---- Correction, removal, abandon -----------------------------------------------------------------

void FrmDisDsf::CorregirSuministroGrilla() {
  if (VfxDis->Rows() <= 1 || VentanaBloqueada) return;
  if (VfxDis->Row() < 1) VfxDis->SetRow(1);
  const int fila = VfxDis->Row();
  LimpiarLinea();
  IdSuministro = static_cast<long long>(ValorNumerico(VfxDis->TextMatrix(fila, kSuministro)));
  TxtCod->setText(VfxDis->TextMatrix(fila, kCodigo));
  TxtSel->setText(VfxDis->TextMatrix(fila, kDescripcion));
  TxtCan->setText(VfxDis->TextMatrix(fila, kCantidad));
  // The selection stays yellow while the focus is on the supply line.
  ResaltarSeleccionAmarillo(*VfxDis);
  try {
    UnidadTrabajo unidad(true);
    // A corrected line takes the supply's valued cost as its unit cost.
    TxtCos->setText(ObtenerCostoSeleccion(int(IdSuministro), false));
    TxtUni->setText(TxtCos->text());
    TxtSal->setText(QString::number(ObtenerSaldoSuministro(int(IdSuministro), false)));
    ColorearLinea(colores::Blanco);
    MostrarIndicadores();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    CancelarSuministroGrilla();
    return;
  }
  ColorSaldoSuministro = ColorFondo(TxtSal);
  TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCan->text()));
  TxtCan->setEnabled(true);
  CmdAgregar->setEnabled(true);
  CmdSuministro->setEnabled(false);
  TxtCan->setFocus();
}

void FrmDisDsf::EliminarSuministroGrilla() {
  if (VfxDis->Rows() <= 1 || VentanaBloqueada) return;
  if (VfxDis->Row() < 1) VfxDis->SetRow(1);
  CmdSuministro->setEnabled(true);
  if (EliminarLineaPreguntando(*VfxDis, kDescripcion)) TxtTot->setText(SumarColumnaGrilla(*VfxDis, kTotal));
  LimpiarLinea();
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaNormal(*VfxDis);
  SeleccionarPrimeraFila(*VfxDis);
  TxtCan->setEnabled(false);
  CmdAgregar->setEnabled(false);
  (VfxDis->Rows() <= 1 ? static_cast<QWidget*>(CmdSuministro) : VfxDis)->setFocus();
}

void FrmDisDsf::CancelarSuministroGrilla() {
  if (VfxDis->Rows() == 0) return;
  OrigenLinea = FilaEnCorreccion() ? QStringLiteral("Grilla") : QStringLiteral("Boton");
  LimpiarLinea();
  ColorearLinea(colores::SombraBoton);
  ColorearGrillaNormal(*VfxDis);
  TxtCan->setEnabled(false);
  CmdAgregar->setEnabled(false);
  CmdSuministro->setEnabled(true);
  (OrigenLinea == QLatin1String("Grilla") ? static_cast<QWidget*>(VfxDis) : CmdSuministro)->setFocus();
}

// ---- Keys -------------------------------------------------------------------------------------

void FrmDisDsf::AlEntrarGrilla() {
  if (FilaEnCorreccion()) CancelarSuministroGrilla();
  SeleccionarPrimeraFila(*VfxDis);
}

bool FrmDisDsf::TeclaGrilla(int tecla) {
  return TeclaGrillaLineas(
      tecla, *VfxDis, CmdSuministro, [this] { CorregirSuministroGrilla(); }, [this] { EliminarSuministroGrilla(); });
}

bool FrmDisDsf::TeclaLinea(QWidget* actual, int tecla) {
  if (TeclaEdicionLinea(
          tecla, actual, CmdSuministro, *VfxDis, FilaEnCorreccion(), [this] { CancelarSuministroGrilla(); },
          [this] { EliminarSuministroGrilla(); }))
    return true;
  if (tecla == Qt::Key_Return && actual == TxtCan) {
    CmdAgregar->setFocus();
    return true;
  }
  return false;
}
