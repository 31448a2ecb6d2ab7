/*
 * Edits one output line of a document grid. It picks a lot, checks the quantity against the
 * supply's, the lot's and a kit's balances, writes the row, and reloads a grid row for correction.
 * It works through the widgets in ControlesLoteSalida and leaves the line state (correction mode,
 * target row, ending a line) to LineasDocumento. The balances shown subtract what the grid already
 * holds for the same supply or lot. While a row is under correction, that row's own quantity is
 * given back. ElegirLote fills the lot balance and unit cost that RechazarCantidad and
 * EscribirFila later read.
 */
#include "almacen/LineaLoteSalida.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "almacen/DocumentoAlmacen.h"
#include "almacen/GuardadoAlmacen.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Combos.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Indicadores.h"
#include "interfaz/LineasDocumento.h"
#include "interfaz/Validadores.h"
#include "interfaz/VentanaTrabajo.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cs = columnas_salida;

// The order of the titles follows the columnas_salida indices. SelId, LotId, LotAct and Lote Index
// have width 0, so they are hidden.
const QStringList kTitulos{QStringLiteral("SelId"),       QStringLiteral("Código"),    QStringLiteral("Suministro"),
                           QStringLiteral("Nº de Lote"),  QStringLiteral("Fecha Vto"), QStringLiteral("Cantidad"),
                           QStringLiteral("C./Unitario"), QStringLiteral("C./Total"),  QStringLiteral("LotId"),
                           QStringLiteral("LotAct"),      QStringLiteral("Lote Index")};
const QList<int> kAnchos{0, 900, 7650, 2000, 1000, 1000, 1000, 1200, 0, 0, 0};

// The grid keeps costs with a point as the decimal mark, whatever was typed.
QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

// The int cast truncates toward zero: "7.9" gives 7.
int Entero(const QString& texto) { return int(ValorNumerico(texto)); }

}  // namespace

LineaLoteSalida::LineaLoteSalida(const ControlesLoteSalida& controles, LineasDocumento* lineas)
    : c_(controles), lineas_(lineas) {}

void LineaLoteSalida::ConfigurarGrilla(Grilla& grilla) {
  TitularGrilla(grilla, cs::kColumnas, kTitulos);
  DimensionarGrilla(grilla, cs::kColumnas, kAnchos);
}

// With rows of 5 and 3 for the supply and the 3 under correction, this returns 5.
int LineaLoteSalida::EnGrillaSinCorreccion(int suministro) const {
  Grilla& g = *c_.grilla;
  int enGrilla = SumarColumnaSiIgual(g, cs::kCantidad, suministro, cs::kSuministro);
  if (lineas_->EnCorreccion()) enGrilla -= Entero(g.TextMatrix(g.Row(), cs::kCantidad));
  return enGrilla;
}

// Returns no colour when no lot is chosen or a database read fails; on a failure the connection is
// also closed and the error is shown.
std::optional<ColorVb> LineaLoteSalida::ElegirLote(int suministro) {
  const std::optional<int> elegido = ElegirLoteLinea(*c_.lotes, *c_.vencimientos, *c_.vencimiento);
  if (!elegido) return std::nullopt;
  const int lote = *elegido;
  Grilla& g = *c_.grilla;
  try {
    UnidadTrabajo unidad(true);
    int enGrilla = SumarColumnaSiIgualDos(g, cs::kCantidad, suministro, cs::kSuministro, lote, cs::kLoteId);
    // The row under correction gives its own quantity back to its lot.
    if (lineas_->EnCorreccion() && Entero(g.TextMatrix(g.Row(), cs::kLoteId)) == lote)
      enGrilla -= Entero(g.TextMatrix(g.Row(), cs::kCantidad));
    // The lot's balance less what the grid already takes from that lot: a balance of 20 with 8 in
    // the grid shows 12.
    c_.saldoLote->setText(QString::number(ObtenerSaldoLote(suministro, lote, false) - enGrilla));
    c_.unitario->setText(ObtenerCostoLote(lote, false));
    // With OpcionCosto at 1, the supply's cost replaces the lot's cost just set.
    if (OpcionCosto == 1) MostrarCostoSuministro(c_.unitario, suministro, QStringLiteral("Unitario"), false);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
    return std::nullopt;
  }
  c_.total->setText(CalcularCostoTotal(c_.cantidad->text(), c_.unitario->text()));
  ColorVb color = colores::Blanco;
  // The colour stays white unless OpcionVencimiento is 1.
  if (OpcionVencimiento == 1) {
    color = ColorearVencimientoTexto(c_.vencimiento, c_.fecha->date()).toLongLong();
    QDate referencia = c_.fecha->date();
    CalcularRiesgoVencimientoLote(c_.saldoLote, c_.vencimiento->text(), referencia);
  }
  return color;
}

bool LineaLoteSalida::TomarPrimerLote(const QString& sinSaldo, const std::function<void()>& elegir) {
  // An empty lot list shows a balance of 0 and the caller's warning, and elegir is not run.
  if (c_.lotes->count() == 0) {
    c_.saldoLote->setText(QStringLiteral("0"));
    MostrarAdvertencia(sinSaldo);
    return false;
  }
  c_.lotes->setCurrentIndex(0);
  elegir();
  return true;
}

bool LineaLoteSalida::RechazarCantidad(const QString& finLote) {
  // The supply's balance is checked first, then the lot's. When the lot is at zero, the lot list
  // is painted yellow and takes the focus.
  if (ValidarCantidadMaxima(c_.cantidad, c_.saldo, QStringLiteral("No hay saldo suficiente para esta cantidad.")))
    return true;
  if (ValidarCantidadMaxima(c_.cantidad, c_.saldoLote,
                            QStringLiteral("El lote (") + c_.lotes->currentText() + finLote)) {
    if (c_.saldoLote->text() == QLatin1String("0")) {
      PintarFondo(c_.lotes, colores::Amarillo);
      c_.lotes->setFocus();
    }
    return true;
  }
  return false;
}

bool LineaLoteSalida::RechazarSaldoBotiquin(int botiquin, const QString& nombre, int suministro) {
  const int enGrilla = EnGrillaSinCorreccion(suministro);
  const int saldoBotiquin = ObtenerSaldoBotiquinSuministro(botiquin, suministro, true);
  // With 4 in the grid, 3 typed and a kit balance of 6, the line is refused and the message gives
  // 2.
  if (enGrilla + Entero(c_.cantidad->text()) <= saldoBotiquin) return false;
  return RechazarCampo(c_.cantidad, QStringLiteral("El botiquín (") + nombre +
                                        QStringLiteral(") no tiene saldo suficiente para esta cantidad: su saldo es ") +
                                        QString::number(saldoBotiquin - enGrilla) + QStringLiteral("."));
}

bool LineaLoteSalida::RechazarLoteRepetido(int suministro) {
  // A repeated lot is only checked for a new line when the grid has more than one row.
  return !lineas_->EnCorreccion() && c_.grilla->Rows() > 1 &&
         ValidarLoteRepetidoCombo(*c_.grilla, *c_.lotes, cs::kLoteId, suministro, cs::kSuministro);
}

void LineaLoteSalida::EscribirFila(int suministro, ColorVb color) {
  Grilla& g = *c_.grilla;
  const int fila = lineas_->FilaDeLinea();
  // One cell per grid column, in the order of kTitulos. LotAct is "1" when the quantity takes the
  // lot's whole balance.
  const QString celdas[] = {
      QString::number(suministro),
      c_.codigo->text(),
      c_.descripcion->text(),
      c_.lotes->currentText(),
      c_.vencimiento->text(),
      c_.cantidad->text(),
      ConPunto(c_.unitario->text()),
      ConPunto(c_.total->text()),
      QString::number(c_.lotes->currentData().toInt()),
      Entero(c_.cantidad->text()) == Entero(c_.saldoLote->text()) ? QStringLiteral("1") : QStringLiteral("0"),
      QString::number(c_.lotes->currentIndex())};
  for (int col = 0; col < cs::kColumnas; ++col) g.SetTextMatrix(fila, col, celdas[col]);
  ColorearFilaGrilla(g, fila, color, false);
  lineas_->Terminar(fila);
}

int LineaLoteSalida::SuministroFila() const {
  const Grilla& g = *c_.grilla;
  return Entero(g.TextMatrix(g.Row(), cs::kSuministro));
}

void LineaLoteSalida::CorregirFila(const std::function<void(int fila)>& saldos, const std::function<void()>& elegir) {
  Grilla& g = *c_.grilla;
  const int fila = g.Row();
  const int suministro = Entero(g.TextMatrix(fila, cs::kSuministro));
  const int lote = Entero(g.TextMatrix(fila, cs::kLoteId));
  const QString cantidad = g.TextMatrix(fila, cs::kCantidad);
  c_.codigo->setText(g.TextMatrix(fila, cs::kCodigo));
  c_.descripcion->setText(g.TextMatrix(fila, cs::kDescripcion));
  // The row is under correction from here on: the balances shown give its
  // own quantity back.
  ResaltarSeleccionAmarillo(g);
  {
    // The unit of work ends with this block, before the row's lot is selected in the list.
    UnidadTrabajo unidad(true);
    c_.costo->setText(ObtenerCostoSeleccion(suministro, false));
    c_.unitario->setText(c_.costo->text());
    saldos(fila);
    CargarLotesCombo(suministro, *c_.lotes, *c_.vencimientos, false);
  }
  // The row's lot is found by its key, whatever its place in the list now;
  // a lot no longer active is not replaced by another.
  SeleccionarDatoCombo(*c_.lotes, lote);
  if (c_.lotes->currentIndex() < 0) {
    lineas_->RechazarLoteInactivo(g.TextMatrix(fila, cs::kLote));
    return;
  }
  // elegir recomputes the balances with the row's own quantity given back; only then is the row's
  // quantity put back in the field and its total recalculated.
  elegir();
  c_.cantidad->setText(cantidad);
  c_.total->setText(CalcularCostoTotal(c_.cantidad->text(), c_.unitario->text()));
  lineas_->AbrirCorreccion(c_.cantidad);
}
