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
#include "almacen/LineaLoteSalida.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/AvisoErrorBase.h"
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

int Entero(const QString& texto) { return int(ValorNumerico(texto)); }

}  // namespace

// The grid menu names the expiry colours of the lot lines.
void InstalarMenuLotes(Grilla* grilla) { InstalarMenuLeyenda(grilla, LeyendaVencimiento()); }

void VentanaLotesBotiquin::ConfigurarGrilla() { LineaLoteSalida::ConfigurarGrilla(*Vfx); }

// The balance a supply's lines are measured against, before the grid's own
// lines: what the pharmacy can still lend (a distribution), the kits'
// balance ("Consumo Real") or the stock balance ("Consumo Directo").
int VentanaLotesBotiquin::SaldoSuministro(int suministro, bool abrir) {
  if (tipo_ == DocumentoLotes::Distribucion) return ObtenerSaldoDistribuible(suministro, abrir);
  return ConsumoReal() ? ObtenerSaldoBotiquines(suministro, abrir) : ObtenerSaldoSuministro(suministro, abrir);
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
      MostrarDescripcionBase(e);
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
  LimpiarLinea();
  try {
    if (ConsumoReal() && !ExisteSaldoBotiquinSuministro(CboBqs->currentData().toInt(), int(id), true)) {
      MostrarAdvertencia(QStringLiteral("El suministro seleccionado no tienes saldo en este botiquín."));
      RechazarSuministro();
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
      ColorearLinea(colores::Blanco);
      MostrarIndicadores(true);
      CargarLotesCombo(suministro_, *CboLot, *CboVto, false);
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
    return;
  }
  if (!salida_->TomarPrimerLote(tipo_ == DocumentoLotes::Distribucion
                                    ? QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado.")
                                : ConsumoReal() ? QStringLiteral("Este suministro no tiene saldo en este botiquín.")
                                                : QStringLiteral("Este suministro no tiene saldo en kárdex."),
                                [this] { CboLot_Click(); })) {
    RechazarSuministro();
    return;
  }
  AbrirCantidadLote();
}

void VentanaLotesBotiquin::CboLot_Click() {
  if (const std::optional<ColorVb> color = salida_->ElegirLote(suministro_)) colorFila_ = *color;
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
  if (salida_->RechazarCantidad(distribucion
                                    ? QStringLiteral(") no tiene saldo suficiente para distribuir esta cantidad.")
                                    : QStringLiteral(") no tiene saldo suficiente para esta cantidad.")))
    return false;
  // In "Consumo Real" a line takes no more than the chosen kit itself holds
  // of the supply, so that no kit goes below zero.
  if (ConsumoReal() &&
      salida_->RechazarSaldoBotiquin(CboBqs->currentData().toInt(), CboBqs->currentText(), suministro_))
    return false;
  if (salida_->RechazarLoteRepetido(suministro_)) return false;
  salida_->EscribirFila(suministro_, colorFila_);
  return true;
}

// ---- Correction, removal, abandon -----------------------------------------------------------------

void VentanaLotesBotiquin::CorregirSuministroGrilla() { lineas_->Corregir(); }

void VentanaLotesBotiquin::CorregirLinea() {
  LimpiarLinea();
  suministro_ = salida_->SuministroFila();
  salida_->CorregirFila(
      [this](int fila) {
        // The other lines of the supply (other lots) are deducted, the
        // row's own is not; the distribution also deducts the kits'
        // balance, as for a new line.
        const int otras = SumarColumnaSiIgual(*Vfx, cb::kCantidad, suministro_, cb::kSuministro) -
                          Entero(Vfx->TextMatrix(fila, cb::kCantidad));
        TxtSal->setText(QString::number(SaldoSuministro(suministro_, false) - otras));
        ColorearLinea(colores::Blanco);
        MostrarIndicadores(true);
      },
      [this] { CboLot_Click(); });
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
