// The line entries and the lines grid of the stock document windows: new
// lots for receipts and positive adjustments (lot number, generic and
// national marks, expiry month, quantity, unit cost and the valuation of the
// supply's cost), lots in stock for negative adjustments and kit write-offs
// (the lot chosen among the supply's active lots, bounded by the balances
// left for the document), and the grid's rows: added, taken back for
// correction, removed.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "almacen/GuardadoAlmacen.h"
#include "almacen/LineaLoteSalida.h"
#include "almacen/VentanaAlmacen.h"
#include "catalogos/ListaSeleccion.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Combos.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Indicadores.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The blue (0, 112, 192) of a line that raises the supply's valued cost.
constexpr ColorVb kAzulValorizar = 0xC07000;

namespace ce = columnas_entrada;
namespace cs = columnas_salida;

// Columns of the grids besides those the save reads.
constexpr int kCodigo = 1;
// Column of the supply's description, matching "Suministro" in kTitulosEntrada.
constexpr int kDescripcion = 2;
// Column "C./Total" of the input grid. Outputs use cs::kTotal instead (see ColumnaTotal).
constexpr int kTotalEntrada = 9;

// There are 16 titles. Receipts show all of them, and positive adjustments only the first 12,
// through "Costo". The Sel* columns have width 0, so they hold data without showing.
const QStringList kTitulosEntrada{
    QStringLiteral("SelId"),      QStringLiteral("Código"),    QStringLiteral("Suministro"),
    QStringLiteral("Nº de Lote"), QStringLiteral("G"),         QStringLiteral("N"),
    QStringLiteral("Fecha Vto"),  QStringLiteral("Cantidad"),  QStringLiteral("C./Unitario"),
    QStringLiteral("C./Total"),   QStringLiteral("Valorizar"), QStringLiteral("Costo"),
    QStringLiteral("SelTip"),     QStringLiteral("SelNom"),    QStringLiteral("SelFof"),
    QStringLiteral("SelCon")};
// "G" and "N" are wider than the original 350 twips so that "NO" fits the
// application font; the description gives up the difference.
const QList<int> kAnchosEntrada{0, 900, 6750, 2000, 450, 450, 1000, 1000, 1000, 1200, 0, 0, 0, 0, 0, 0};

// Turns a decimal comma into a point, so a cost typed "12,50" is written to the grid as "12.50".
// The argument is taken by value, so the caller's text is untouched.
QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

void VentanaAlmacen::ConectarLineas() {
  // The total column is given as a lambda because it depends on tipo_ at the time of the call. The
  // add and correct callbacks likewise pick the input or output variant per call.
  lineas_ = new LineasDocumento(
      this, {Vfx, CmdSuministro, CmdAgregar, TxtTot, EntradasLinea() + QList<QWidget*>{CmdAgregar, CmdSuministro}},
      {kCodigo, kDescripcion, [this] { return ColumnaTotal(); }},
      {[this] { LimpiarLinea(); }, [this](ColorVb color) { ColorearLinea(color); },
       [this](bool habilitar) { HabilitarLinea(habilitar); },
       [this] {
         if (EsDocumentoEntrada(tipo_))
           AgregarLineaEntrada();
         else
           AgregarLineaSalida();
       },
       [this] {
         if (EsDocumentoEntrada(tipo_))
           CorregirLineaEntrada();
         else
           CorregirLineaSalida();
       },
       [this](QWidget* control, int tecla) { return TeclaLinea(control, tecla); }});
  connect(CmdAgregar, &QPushButton::clicked, this, &VentanaAlmacen::CmdAgregar_Click);
  // The lot controls for outputs share lineas_, so it must exist before salida_ is built.
  salida_.emplace(ControlesLoteSalida{TxtCod, TxtSel, TxtCos, TxtSal, CboLot, CboVto, TxtVto, TxtCan, TxtCnt, TxtUni,
                                      TxtTtl, DtpFch, Vfx},
                  lineas_);
}

// The grid menu names the colours of the grid's rows: the expiry of the
// lots taken out, or the blue of a receipt line that raises the cost.
void InstalarMenuLineas(Grilla* grilla, bool salida) {
  // Outputs get the expiry legend. Inputs get only the blue of a line that raises the supply's
  // valued cost (kAzulValorizar).
  InstalarMenuLeyenda(grilla,
                      salida ? LeyendaVencimiento()
                             : QStringList{QStringLiteral("UnColor"), QStringLiteral("Azul: (Valorizando el Costo)")});
}

// ---- Layout ---------------------------------------------------------------------------------

void VentanaAlmacen::TitularLineas() {
  // Receipts use all 16 columns, while positive adjustments use 12. Negative adjustments and kit
  // write-offs take their layout from LineaLoteSalida.
  if (tipo_ == TipoDocumentoAlmacen::Entrada) {
    TitularGrilla(*Vfx, 16, kTitulosEntrada);
    DimensionarGrilla(*Vfx, 16, kAnchosEntrada);
  } else if (tipo_ == TipoDocumentoAlmacen::Positivo) {
    TitularGrilla(*Vfx, 12, kTitulosEntrada);
    DimensionarGrilla(*Vfx, 12, kAnchosEntrada);
  } else {
    LineaLoteSalida::ConfigurarGrilla(*Vfx);
  }
}

int VentanaAlmacen::ColumnaTotal() const { return EsDocumentoEntrada(tipo_) ? kTotalEntrada : cs::kTotal; }

// ---- Taking a supply ----------------------------------------------------------------------------

void VentanaAlmacen::CmdSuministro_Click() {
  // The supply list calls CargarSuministro back on the window of this key.
  OpcionActual = OpcionVentana;
  // Set again afterwards, so that whatever the list left in OpcionActual, the global once more
  // names this window.
  MostrarListaSeleccion(this);
  OpcionActual = OpcionVentana;
}

void VentanaAlmacen::CargarSuministro(long long id, const QString& codigo, const QString& descripcion,
                                      const QString& costo) {
  // The previous line is cleared before the new id is taken. On a database error the connection is
  // closed and the error described, and suministro_ keeps the new id.
  LimpiarLinea();
  suministro_ = int(id);
  try {
    if (EsDocumentoEntrada(tipo_))
      CargarSuministroEntrada(codigo, descripcion, costo);
    else
      CargarSuministroSalida(codigo, descripcion, costo);
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarDescripcionBase(e);
  }
}

void VentanaAlmacen::MostrarIndicadores(bool abrir, bool consumo) {
  // Abrir is false when the caller already holds a unit of work, as in CargarSuministroSalida.
  UnidadTrabajo unidad(abrir);
  VentanaDocumento::MostrarIndicadores(consumo);
}

void VentanaAlmacen::CargarSuministroEntrada(const QString& codigo, const QString& descripcion, const QString& costo) {
  TxtCod->setText(codigo);
  TxtSel->setText(descripcion);
  TxtCos->setText(costo);
  TxtSal->setText(QString::number(ObtenerSaldoSuministro(suministro_, true)));
  // Both SI/NO combos start with nothing selected (-1), so the user must choose.
  // AgregarLineaEntrada rejects an empty choice.
  CargarOpcionesCombo(*CboGen, 2, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
  CargarOpcionesCombo(*CboNac, 2, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
  ColorearLinea(colores::Blanco);
  MostrarIndicadores(true, true);
  HabilitarLinea(true);
  CmdAgregar->setEnabled(true);
  TxtLot->setFocus();
}

// The available amount is the stock (the kits' balance for BajaBotiquin) minus the quantities of
// this supply already in the grid. A row being corrected is added back. Example: stock 100, rows
// of 30 and 20, correcting the 20 row: 100 − 50 + 20 = 70.
int VentanaAlmacen::SaldoDisponibleSalida(int suministro, int excluirFila, bool abrir) {
  const int saldo = tipo_ == TipoDocumentoAlmacen::BajaBotiquin ? ObtenerSaldoBotiquines(suministro, abrir)
                                                                : ObtenerSaldoSuministro(suministro, abrir);
  int enGrilla = SumarColumnaSiIgual(*Vfx, cs::kCantidad, suministro, cs::kSuministro);
  if (excluirFila > 0) enGrilla -= int(ValorNumerico(Vfx->TextMatrix(excluirFila, cs::kCantidad)));
  return saldo - enGrilla;
}

void VentanaAlmacen::CargarSuministroSalida(const QString& codigo, const QString& descripcion, const QString& costo) {
  // The kit is checked before anything is shown. Suministro_ goes back to 0, so no supply is held
  // after the refusal.
  if (tipo_ == TipoDocumentoAlmacen::BajaBotiquin && !ExisteSaldoBotiquinSuministro(botiquin_, suministro_, true)) {
    suministro_ = 0;
    MostrarAdvertencia(QStringLiteral("El suministro seleccionado no tienes saldos en este botiquín."));
    return;
  }
  TxtCod->setText(codigo);
  TxtSel->setText(descripcion);
  TxtCos->setText(costo);
  TxtCnt->clear();
  TxtUni->clear();
  {
    // One unit of work serves the balance, the indicators and the lots, which is why each of them
    // is passed false.
    UnidadTrabajo unidad(true);
    TxtSal->setText(QString::number(SaldoDisponibleSalida(suministro_, 0, false)));
    ColorearLinea(colores::Blanco);
    MostrarIndicadores(false, true);
    CargarLotesCombo(suministro_, *CboLot, *CboVto, false);
  }
  // When the supply has no lot to take, it is refused and the quantity entry is never opened.
  if (!salida_->TomarPrimerLote(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."),
                                [this] { CboLot_Click(); })) {
    RechazarSuministro();
    return;
  }
  AbrirCantidadLote();
}

void VentanaAlmacen::CboLot_Click() {
  // The row colour changes only when ElegirLote yields one. Otherwise colorFila_ keeps its
  // previous value.
  if (const std::optional<ColorVb> color = salida_->ElegirLote(suministro_)) colorFila_ = *color;
}

// ---- Adding a line --------------------------------------------------------------------------------

void VentanaAlmacen::CmdAgregar_Click() { lineas_->Agregar(); }

bool VentanaAlmacen::AgregarLineaEntrada() {
  AjustarUltimoDiaMes(*DtpVto);
  ColorearLinea(colores::Blanco);
  PintarFondo(CmdAgregar, colores::CaraBoton);

  if (ValidarTextoVacio(TxtLot, QStringLiteral("Registrar el Nº de lote."))) return false;
  // The same lot of the same supply may stand once in the document: every
  // row is compared, except the one being corrected.
  const bool correccion = lineas_->EnCorreccion();
  // Row 0 holds the titles, so the search starts at 1.
  for (int fila = 1; fila < Vfx->Rows(); ++fila) {
    if (correccion && fila == Vfx->Row()) continue;
    if (Vfx->TextMatrix(fila, ce::kLote) == TxtLot->text() &&
        int(ValorNumerico(Vfx->TextMatrix(fila, ce::kSuministro))) == suministro_) {
      return !RechazarCampo(
          TxtLot, QStringLiteral("El Nº de lote (") + TxtLot->text() + QStringLiteral(") ya fue registrado."));
    }
  }
  if (ValidarComboVacio(*CboGen, QStringLiteral("Seleccionar si el suministro es genérico."))) return false;
  if (ValidarComboVacio(*CboNac, QStringLiteral("Seleccionar si el suministro es nacional."))) return false;
  if (ValidarVencimiento(*DtpVto)) return false;
  if (ValidarCantidadCero(TxtCan, QStringLiteral("Registrar la cantidad."))) return false;
  if (ValidarTextoVacio(TxtUni, QStringLiteral("Registrar el costo unitario."))) return false;
  if (ValidarCosto(TxtUni)) return false;

  const double valorado = LeerCosto(TxtCos->text());
  const double unitario = LeerCosto(TxtUni->text());
  const bool entrada = tipo_ == TipoDocumentoAlmacen::Entrada;
  // Receipts ask only when the unit cost exceeds a valued cost above 0. Positive adjustments ask
  // only when the valued cost is 0. Example: a receipt valued at 10 with a unit cost of 12 asks,
  // and a yes stores "1" and cost "12".
  const bool pregunta = unitario > valorado && (entrada ? valorado > 0 : valorado == 0);
  if (pregunta && !PreguntarUsuario(QStringLiteral("¿Desea valorizar el costo unitario de ") + TxtCos->text() +
                                        QStringLiteral(" a ") + TxtUni->text() + QStringLiteral("?"),
                                    QStringLiteral("Que"))) {
    return false;
  }
  // A receipt with a valued cost of 0 raises it without asking. A positive adjustment never raises
  // a valued cost above 0: valued 10 with unit 12 gives neither a question nor "1".
  const bool valorizar = unitario > valorado && (entrada || valorado == 0);

  const int fila = lineas_->FilaDeLinea();
  const QString celdas[] = {QString::number(suministro_),
                            TxtCod->text(),
                            TxtSel->text(),
                            TxtLot->text(),
                            CboGen->currentText(),
                            CboNac->currentText(),
                            EscribirFechaTexto(DtpVto->date()),
                            TxtCan->text(),
                            ConPunto(TxtUni->text()),
                            TxtTtl->text(),
                            valorizar ? QStringLiteral("1") : QStringLiteral("0"),
                            ConPunto(valorizar ? TxtUni->text() : TxtCos->text())};
  // Only columns 0–11 are written, so SelTip, SelNom, SelFof and SelCon (12–15) keep whatever the
  // row held.
  for (int c = 0; c < 12; ++c) Vfx->SetTextMatrix(fila, c, celdas[c]);
  // Colour 0 is passed for a line that does not raise the cost, as opposed to kAzulValorizar.
  ColorearFilaGrilla(*Vfx, fila, valorizar ? kAzulValorizar : ColorVb(0), false);
  lineas_->Terminar(fila);
  return true;
}

bool VentanaAlmacen::AgregarLineaSalida() {
  RestaurarColorTexto(TxtCan);
  PintarFondo(CmdAgregar, colores::CaraBoton);
  if (ValidarComboVacio(*CboLot, QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."))) return false;
  if (ValidarCantidadCero(TxtCnt, QStringLiteral("Registrar la cantidad."))) return false;
  // A red expiry box marks an expired lot, and registering it needs a yes. Declining returns the
  // focus to the lot combo.
  if (ColorFondo(TxtVto) == colores::Rojo &&
      !PreguntarUsuario(QStringLiteral("Esta seguro que desea registrar suministros vencidos."),
                        QStringLiteral("Exc"))) {
    CboLot->setFocus();
    return false;
  }
  if (salida_->RechazarCantidad(QStringLiteral(") no tiene saldo suficiente para esta cantidad."))) return false;
  // A kit write-off takes no more than the chosen kit itself holds.
  if (tipo_ == TipoDocumentoAlmacen::BajaBotiquin &&
      salida_->RechazarSaldoBotiquin(botiquin_, nombreBotiquin_, suministro_))
    return false;
  // The same lot of the same supply may appear only once in an output document.
  if (salida_->RechazarLoteRepetido(suministro_)) return false;
  salida_->EscribirFila(suministro_, colorFila_);
  return true;
}

// ---- Correction, removal, abandon -----------------------------------------------------------------

void VentanaAlmacen::CorregirLinea() { lineas_->Corregir(); }
void VentanaAlmacen::EliminarLinea() { lineas_->Eliminar(); }
void VentanaAlmacen::CancelarLinea() { lineas_->Cancelar(); }

// The row's own fields are put back into the inputs. The valued cost and balance are read again
// from the base, so the valorize decision is taken afresh when the line is added back.
void VentanaAlmacen::CorregirLineaEntrada() {
  const int fila = Vfx->Row();
  LimpiarLinea();
  CargarOpcionesCombo(*CboGen, 2, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
  CargarOpcionesCombo(*CboNac, 2, {QStringLiteral("SI"), QStringLiteral("NO")}, -1);
  suministro_ = int(ValorNumerico(Vfx->TextMatrix(fila, ce::kSuministro)));
  TxtCod->setText(Vfx->TextMatrix(fila, kCodigo));
  TxtSel->setText(Vfx->TextMatrix(fila, kDescripcion));
  TxtLot->setText(Vfx->TextMatrix(fila, ce::kLote));
  SeleccionarTextoCombo(*CboGen, Vfx->TextMatrix(fila, ce::kGenerico));
  SeleccionarTextoCombo(*CboNac, Vfx->TextMatrix(fila, ce::kNacional));
  DtpVto->setDate(LeerFechaTexto(Vfx->TextMatrix(fila, ce::kVencimiento)));
  TxtCan->setText(Vfx->TextMatrix(fila, ce::kCantidad));
  TxtUni->setText(Vfx->TextMatrix(fila, ce::kUnitario));
  TxtCos->setText(ObtenerCostoSeleccion(suministro_, true));
  TxtSal->setText(QString::number(ObtenerSaldoSuministro(suministro_, true)));
  ColorearLinea(colores::Blanco);
  MostrarIndicadores(true, false);
  // The row under correction is marked in yellow while its fields are in the inputs.
  ResaltarSeleccionAmarillo(*Vfx);
  lineas_->AbrirCorreccion(TxtLot);
}

void VentanaAlmacen::CorregirLineaSalida() {
  LimpiarLinea();
  // The supply is taken from the selected row before CorregirFila reloads its lot. The callback
  // then shows the balance with that row's quantity added back.
  suministro_ = salida_->SuministroFila();
  salida_->CorregirFila(
      [this](int fila) {
        TxtSal->setText(QString::number(SaldoDisponibleSalida(suministro_, fila, false)));
        ColorearLinea(colores::Blanco);
        MostrarIndicadores(false, true);
      },
      [this] { CboLot_Click(); });
}

// ---- Keys -------------------------------------------------------------------------------------

bool VentanaAlmacen::TeclaLinea(QWidget* actual, int tecla) {
  // Only Enter is handled; any other key returns false and keeps its usual behaviour.
  if (tecla != Qt::Key_Return) return false;
  // Enter moves through the inputs to the add button.
  const QList<QWidget*> orden = EntradasLinea() + QList<QWidget*>{CmdAgregar};
  const int i = orden.indexOf(actual);
  // An unknown control, or the add button at the end of the order, leaves Enter unhandled.
  if (i < 0 || i + 1 >= orden.size()) return false;
  orden.at(i + 1)->setFocus();
  return true;
}
