// The line entry and the lines grid of the kit document windows by lot: the
// supply taken from the pick list, its active lots in stock, the balances a
// line is measured against (what the pharmacy can still lend for a
// distribution; in a discharge, the kits' balance in "Consumo Real" or the
// stock balance in "Consumo Directo", and the chosen kit's own balance of
// the supply), and the grid's rows: added, taken back for correction,
// removed, abandoned.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "almacen/GuardadoAlmacen.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/Conexion.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "distribucion/GuardadoBotiquin.h"
#include "distribucion/VentanaLotesBotiquin.h"
#include "interfaz/Combos.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Indicadores.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cb = columnas_botiquin;

const QStringList kTitulos{QStringLiteral("SelId"),       QStringLiteral("Código"),    QStringLiteral("Suministro"),
                           QStringLiteral("Nº de Lote"),  QStringLiteral("Fecha Vto"), QStringLiteral("Cantidad"),
                           QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),  QStringLiteral("LotId"),
                           QStringLiteral("LotAct"),      QStringLiteral("Lote Index")};
const QList<int> kAnchos{0, 900, 7650, 2000, 1000, 1000, 1000, 1200, 0, 0, 0};

QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

int Entero(const QString& texto) { return int(ValorNumerico(texto)); }

}  // namespace

// The grid menu names the expiry colours of the lot lines.
void InstalarMenuLotes(Grilla* grilla) { InstalarMenuLeyenda(grilla, LeyendaVencimiento()); }

void VentanaLotesBotiquin::ConfigurarGrilla() {
  TitularGrilla(*Vfx, cb::kColumnas, kTitulos);
  DimensionarGrilla(*Vfx, cb::kColumnas, kAnchos);
}

// The balance a supply's lines are measured against, before the grid's own
// lines: what the pharmacy can still lend (a distribution), the kits'
// balance ("Consumo Real") or the stock balance ("Consumo Directo").
int VentanaLotesBotiquin::SaldoSuministro(int suministro, bool abrir) {
  if (tipo_ == DocumentoLotes::Distribucion) return ObtenerSaldoDistribuible(suministro, abrir);
  return ConsumoReal() ? ObtenerSaldoBotiquines(suministro, abrir) : ObtenerSaldoSuministro(suministro, abrir);
}

void VentanaLotesBotiquin::MostrarIndicadores() {
  if (OpcionSaldo == 1 && CboFin->currentIndex() >= 0) {
    const int fuente = CboFin->currentData().toInt();
    if (fuente == 1 || fuente == 3) {
      MostrarSaldoSuministro(TxtCod, suministro_, fuente, 0, false);
    } else if (fuente == 2 && CboPrg->currentIndex() >= 0) {
      MostrarSaldoSuministro(TxtCod, suministro_, 2, CboPrg->currentData().toInt(), false);
    }
  }
  if (OpcionCosto == 1) MostrarCostoSuministro(TxtCos, suministro_, QStringLiteral("Valorizado"), false);
  if (OpcionDisponible == 1) MostrarConsumoSuministro(TxtSal, suministro_, false);
}

// ---- Taking a supply ----------------------------------------------------------------------------

void VentanaLotesBotiquin::CmdSuministro_Click() {
  if (tipo_ == DocumentoLotes::ConsumoInterno) {
    if (ValidarComboVacio(*CboBqs, QStringLiteral("Seleccione el botiquín."))) return;
    try {
      if (ConsumoReal() && !ExisteSaldoBotiquin(CboBqs->currentData().toInt())) {
        MostrarAdvertencia(QStringLiteral("El botiquín seleccionado no tiene saldos para realizar descargos."));
        return;
      }
    } catch (const ErrorBaseDatos& e) {
      MostrarError(e.Descripcion());
      return;
    }
  }
  // The supply list calls CargarSuministro back on the window of this key.
  OpcionActual = OpcionVentana;
  MostrarListaSeleccion(this);
  OpcionActual = OpcionVentana;
}

void VentanaLotesBotiquin::CargarSuministro(long long id, const QString& codigo, const QString& descripcion,
                                            const QString& costo) {
  LimpiarSuministro();
  try {
    if (ConsumoReal() && !ExisteSaldoBotiquinSuministro(CboBqs->currentData().toInt(), int(id), true)) {
      MostrarAdvertencia(QStringLiteral("El suministro seleccionado no tienes saldo en este botiquín."));
      CancelarSuministro();
      PintarFondo(CmdSuministro, colores::Amarillo);
      CmdSuministro->setFocus();
      return;
    }
    suministro_ = int(id);
    TxtCod->setText(codigo);
    TxtSel->setText(descripcion);
    TxtCos->setText(costo);
    TxtCnt->clear();
    TxtUni->setText(tipo_ == DocumentoLotes::ConsumoInterno ? costo : QString());
    {
      UnidadTrabajo unidad(true);
      const int enGrilla = SumarColumnaSiIgual(*Vfx, cb::kCantidad, suministro_, cb::kSuministro);
      TxtSal->setText(QString::number(SaldoSuministro(suministro_, false) - enGrilla));
      ColorearSuministro(colores::Blanco);
      MostrarIndicadores();
      CargarLotesCombo(suministro_, *CboLot, *CboVto, false);
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarError(e.Descripcion());
    return;
  }
  if (CboLot->count() == 0) {
    TxtCan->setText(QStringLiteral("0"));
    MostrarAdvertencia(tipo_ == DocumentoLotes::Distribucion
                           ? QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado.")
                       : ConsumoReal() ? QStringLiteral("Este suministro no tiene saldo en este botiquín.")
                                       : QStringLiteral("Este suministro no tiene saldo en kárdex."));
    CancelarSuministro();
    PintarFondo(CmdSuministro, colores::Amarillo);
    CmdSuministro->setFocus();
    return;
  }
  CboLot->setCurrentIndex(0);
  CboLot_Click();
  HabilitarLote(true);
  CmdAgregar->setEnabled(true);
  if (ValorNumerico(TxtCan->text()) < 0) AvisarLoteNegativo(TxtCan);
  TxtCnt->setFocus();
}

void VentanaLotesBotiquin::CboLot_Click() {
  const std::optional<int> elegido = ElegirLoteLinea(*CboLot, *CboVto, *TxtVto);
  if (!elegido) return;
  const int lote = *elegido;
  try {
    UnidadTrabajo unidad(true);
    int enGrilla = SumarColumnaSiIgualDos(*Vfx, cb::kCantidad, suministro_, cb::kSuministro, lote, cb::kLoteId);
    // The row under correction gives its own quantity back to its lot.
    if (lineas_->EnCorreccion() && Entero(Vfx->TextMatrix(Vfx->Row(), cb::kLoteId)) == lote)
      enGrilla -= Entero(Vfx->TextMatrix(Vfx->Row(), cb::kCantidad));
    TxtCan->setText(QString::number(ObtenerSaldoLote(suministro_, lote, false) - enGrilla));
    TxtUni->setText(ObtenerCostoLote(lote, false));
    if (OpcionCosto == 1) MostrarCostoSuministro(TxtUni, suministro_, QStringLiteral("Unitario"), false);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarError(e.Descripcion());
    return;
  }
  TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCnt->text()));
  colorFila_ = colores::Blanco;
  if (OpcionVencimiento == 1) {
    colorFila_ = ColorearVencimientoTexto(TxtVto, DtpFch->date()).toLongLong();
    QDate referencia = DtpFch->date();
    CalcularRiesgoVencimientoLote(TxtCan, TxtVto->text(), referencia);
  }
}

// ---- Adding a line --------------------------------------------------------------------------------

void VentanaLotesBotiquin::CmdAgregar_Click() { lineas_->Agregar(); }

bool VentanaLotesBotiquin::AgregarLinea() {
  const bool distribucion = tipo_ == DocumentoLotes::Distribucion;
  PintarFondo(CmdAgregar, colores::CaraBoton);
  if (ValidarLoteMarcado(*TxtVto, *CboLot,
                         distribucion ? QStringLiteral("No se puede distribuir suministros vencidos.")
                                      : QStringLiteral("No se puede descargar suministros vencidos.")))
    return false;
  RestaurarColorTexto(TxtCan);
  if (ValidarComboVacio(*CboLot, distribucion ? QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado.")
                                              : QStringLiteral("Este suministro no tiene saldo en botiquín.")))
    return false;
  if (ValidarCantidadCero(TxtCnt, QStringLiteral("Registrar la cantidad."))) return false;
  if (ValidarCantidadMaxima(TxtCnt, TxtSal, QStringLiteral("No hay saldo suficiente para esta cantidad.")))
    return false;
  if (ValidarCantidadMaxima(
          TxtCnt, TxtCan,
          QStringLiteral("El lote (") + CboLot->currentText() +
              (distribucion ? QStringLiteral(") no tiene saldo suficiente para distribuir esta cantidad.")
                            : QStringLiteral(") no tiene saldo suficiente para esta cantidad.")))) {
    if (TxtCan->text() == QLatin1String("0")) {
      PintarFondo(CboLot, colores::Amarillo);
      CboLot->setFocus();
    }
    return false;
  }
  const bool correccion = lineas_->EnCorreccion();
  const int cantidad = Entero(TxtCnt->text());
  // In "Consumo Real" a line takes no more than the chosen kit itself holds
  // of the supply, so that no kit goes below zero.
  if (ConsumoReal()) {
    int enGrilla = SumarColumnaSiIgual(*Vfx, cb::kCantidad, suministro_, cb::kSuministro);
    if (correccion) enGrilla -= Entero(Vfx->TextMatrix(Vfx->Row(), cb::kCantidad));
    const int saldoBotiquin = ObtenerSaldoBotiquinSuministro(CboBqs->currentData().toInt(), suministro_, true);
    if (enGrilla + cantidad > saldoBotiquin) {
      return !RechazarCampo(TxtCnt, QStringLiteral("El botiquín (") + CboBqs->currentText() +
                                        QStringLiteral(") no tiene saldo suficiente para esta cantidad: su saldo es ") +
                                        QString::number(saldoBotiquin - enGrilla) + QStringLiteral("."));
    }
  }
  if (!correccion && Vfx->Rows() > 1 &&
      ValidarLoteRepetidoCombo(*Vfx, *CboLot, cb::kLoteId, suministro_, cb::kSuministro)) {
    return false;
  }

  const int fila = lineas_->FilaDeLinea();
  const QString celdas[] = {QString::number(suministro_),
                            TxtCod->text(),
                            TxtSel->text(),
                            CboLot->currentText(),
                            TxtVto->text(),
                            TxtCnt->text(),
                            ConPunto(TxtUni->text()),
                            ConPunto(TxtTtl->text()),
                            QString::number(CboLot->currentData().toInt()),
                            cantidad == Entero(TxtCan->text()) ? QStringLiteral("1") : QStringLiteral("0"),
                            QString::number(CboLot->currentIndex())};
  for (int c = 0; c < cb::kColumnas; ++c) Vfx->SetTextMatrix(fila, c, celdas[c]);
  ColorearFilaGrilla(*Vfx, fila, colorFila_, false);
  lineas_->Terminar(fila);
  return true;
}

// ---- Correction, removal, abandon -----------------------------------------------------------------

void VentanaLotesBotiquin::CorregirSuministroGrilla() { lineas_->Corregir(); }

void VentanaLotesBotiquin::CorregirLinea() {
  const int fila = Vfx->Row();
  const int lote = Entero(Vfx->TextMatrix(fila, cb::kLoteId));
  const QString cantidad = Vfx->TextMatrix(fila, cb::kCantidad);
  LimpiarSuministro();
  suministro_ = Entero(Vfx->TextMatrix(fila, cb::kSuministro));
  TxtCod->setText(Vfx->TextMatrix(fila, cb::kCodigo));
  TxtSel->setText(Vfx->TextMatrix(fila, cb::kDescripcion));
  // The row is under correction from here on: the balances shown give its
  // own quantity back.
  ResaltarSeleccionAmarillo(*Vfx);
  {
    UnidadTrabajo unidad(true);
    TxtCos->setText(ObtenerCostoSeleccion(suministro_, false));
    TxtUni->setText(TxtCos->text());
    // The other lines of the supply (other lots) are deducted, the row's
    // own is not; the distribution also deducts the kits' balance, as for
    // a new line.
    const int otras = SumarColumnaSiIgual(*Vfx, cb::kCantidad, suministro_, cb::kSuministro) - Entero(cantidad);
    TxtSal->setText(QString::number(SaldoSuministro(suministro_, false) - otras));
    ColorearSuministro(colores::Blanco);
    MostrarIndicadores();
    CargarLotesCombo(suministro_, *CboLot, *CboVto, false);
  }
  // The row's lot is found by its key, whatever its place in the list now;
  // a lot no longer active is not replaced by another.
  SeleccionarDatoCombo(*CboLot, lote);
  if (CboLot->currentIndex() < 0) {
    lineas_->RechazarLoteInactivo(Vfx->TextMatrix(fila, cb::kLote));
    return;
  }
  CboLot_Click();
  TxtCnt->setText(cantidad);
  TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtCnt->text()));
  lineas_->AbrirCorreccion(TxtCnt);
}

void VentanaLotesBotiquin::EliminarSuministroGrilla() { lineas_->Eliminar(); }

void VentanaLotesBotiquin::CancelarSuministro() { lineas_->Cancelar(); }

// ---- Keys -------------------------------------------------------------------------------------

// Enter moves from the lot to the quantity and on to "Agregar".
bool VentanaLotesBotiquin::TeclaLinea(QWidget* actual, int tecla) {
  if (tecla != Qt::Key_Return) return false;
  if (actual == CboLot) {
    TxtCnt->setFocus();
    return true;
  }
  if (actual == TxtCnt) {
    CmdAgregar->setFocus();
    return true;
  }
  return false;
}
