// The R/R window's supply lines: the supply chosen from the pick list with
// its balances and indicators, its active lots earliest expiry first (or
// the question of a line without dispensing), the lot's balance, cost or
// sale price and expiry colour, the checks of the add button, and the grid's
// lines taken back for correction, removed or abandoned.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaSeleccion.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralConsumos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralSaldos.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Combos.h"
#include "interfaz/EdicionLineas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/Indicadores.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cr = columnas_receta;

// The colour a lot's expiry box shows when the expiry is more than a year
// away, or when the user's expiry option is off: the row keeps its colour.
const QString kSinColor = QStringLiteral("16777215");
// Rows of the supply grid (header included) that fit its height: a new line
// beyond them scrolls the grid.
constexpr int kFilasVisibles = 11;

// Every comma becomes a dot, so a decimal typed with a comma is stored with a dot in the grid's
// cost and total columns. For example, "1,50" is stored as "1.50".
QString ConPunto(QString texto) { return texto.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

// Keys with Alt or Ctrl are the window's shortcuts: they go on untouched.
void FrmUsoRre::AlTeclas(QWidget* control, std::function<bool(int)> accion) {
  // Each handler returns true for a key it has dealt with, and false to leave the key to the
  // control.
  InstalarTeclasLinea(control, std::move(accion), true);
}

// Wires the supply editor. A lot chosen by the user reloads its balance and cost. Either quantity
// box recomputes the line total. Each editor control, the supply button and the grid get their
// keys. The grid gets focus and double-click handling. The indicator boxes show their help on
// mouse move.
void FrmUsoRre::ConectarSuministros() {
  // The grid menu names the five colours of the supply lines.
  QStringList leyenda = LeyendaVencimiento();
  // Here red marks a line registered without dispensing (see EscribirLineaSuministro), so the last
  // legend entry is renamed to say so.
  leyenda.last() = QStringLiteral("Rojo: (Sin saldo para dispensar)");
  InstalarMenuLeyenda(VfxSum, leyenda);

  // QComboBox::activated is emitted only for a choice made by the user, not for setCurrentIndex.
  // That is why CargarSuministro and CorregirLineaSuministro call CboLot_Click themselves after
  // setting the index.
  connect(CboLot, qOverload<int>(&QComboBox::activated), this, [this](int) { CboLot_Click(); });
  // textChanged also fires on setText and clear, so the total follows the editor being filled or
  // emptied, not only typing.
  connect(TxtDis, &QLineEdit::textChanged, this, [this] { TotalLinea(); });
  connect(TxtUni, &QLineEdit::textChanged, this, [this] { TotalLinea(); });

  // On the supply button, F2 goes to the grid only when it holds a line beyond its header row.
  // Otherwise the key is still consumed.
  AlTeclas(CmdSuministro, [this](int tecla) {
    if (tecla == Qt::Key_Escape) {
      CancelarLineaSuministro();
      return true;
    }
    if (tecla == Qt::Key_F2) {
      if (VfxSum->Rows() > 1) VfxSum->setFocus();
      return true;
    }
    return false;
  });
  // Enter moves on through the editor; Escape abandons the line; Delete
  // removes the line under correction.
  const auto siguiente = [this](QWidget* control) -> QWidget* {
    // The Enter chain depends on the line. TxtDis is skipped when it is disabled, as for a line
    // without dispensing. TxtUni is visited only at source 3, where the sale price is typed.
    // Returning nullptr for CmdAgregar leaves Enter to the button.
    if (control == CboLot) return TxtRec;
    if (control == TxtRec) return TxtDis->isEnabled() ? static_cast<QWidget*>(TxtDis) : CmdAgregar;
    if (control == TxtDis) return modo_.fuente == 3 ? static_cast<QWidget*>(TxtUni) : CmdAgregar;
    if (control == TxtUni) return CmdAgregar;
    return nullptr;
  };
  for (QWidget* control : QList<QWidget*>{CboLot, TxtRec, TxtDis, TxtUni, CmdAgregar}) {
    AlTeclas(control, [this, control, siguiente](int tecla) {
      if (tecla == Qt::Key_Escape) {
        CancelarLineaSuministro();
        return true;
      }
      if (tecla == Qt::Key_Delete) {
        // Delete acts only while a grid line is under correction; otherwise the key stays with the
        // box.
        if (!FilaEnCorreccion()) return false;
        QuitarLineaSuministro();
        return true;
      }
      if (tecla == Qt::Key_Return) {
        QWidget* proximo = siguiente(control);
        if (!proximo) return false;
        // A disabled next control leaves the focus where it is, but Enter is still consumed.
        if (proximo->isEnabled()) proximo->setFocus();
        return true;
      }
      return false;
    });
  }

  AlTeclas(VfxSum, [this](int tecla) {
    switch (tecla) {
      case Qt::Key_Return:
        // Enter opens a correction only when the selection shows light grey; the key is consumed
        // either way.
        if (VfxSum->BackColorSel() == colores::GrisClaro) CorregirLineaSuministro();
        return true;
      case Qt::Key_Delete:
        QuitarLineaSuministro();
        return true;
      case Qt::Key_F2:
        if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
        return true;
      default:
        return false;
    }
  });
  AlEvento(VfxSum, QEvent::FocusIn, [this] {
    // The user left a correction for the grid: it is abandoned.
    if (FilaEnCorreccion()) CancelarLineaSuministro();
    SeleccionarPrimeraFila(*VfxSum);
  });
  connect(VfxSum, &QAbstractItemView::doubleClicked, this, [this] { CorregirLineaSuministro(); });

  // Each indicator box is paired with the key its help text is looked up by, shown when the mouse
  // moves over it.
  const QList<std::pair<QLineEdit*, const char*>> indicadores{{TxtCod, "Codigo"},          {TxtCos, "CostoVal"},
                                                              {TxtSal, "Saldo"},           {TxtVto, "Vencimiento"},
                                                              {TxtCan, "VencimientoLote"}, {TxtPor, "CostoUni"}};
  for (const auto& [caja, clave] : indicadores) {
    AlEvento(caja, QEvent::MouseMove, [caja, clave] { MostrarAyudaIndicador(caja, QLatin1String(clave)); });
  }
}

// ---- Grid tests and sums -------------------------------------------------------------------

bool FrmUsoRre::FilaEnCorreccion() const { return VfxSum->Rows() > 1 && VfxSum->BackColorSel() == colores::Amarillo; }

// Looks for the supply's key in the supply column of any grid line.
bool FrmUsoRre::ExisteSuministroGrilla(long long id) const {
  return ExisteNumeroEnGrilla(*VfxSum, cr::kSuministro, id);
}

// Sums the dispensed column over the lines whose supply and lot both match. For example, lines of
// 3 and 2 on the same supply and lot give 5.
int FrmUsoRre::SumarDispensadoLote(long long suministro, long long lote) const {
  return SumarColumnaSiIgualDos(*VfxSum, cr::kDispensado, suministro, cr::kSuministro, lote, cr::kLote);
}

// A line left with an empty dispensed cell makes this false. Lines added by AgregarLineaPendiente,
// or taken from an imported prescription, have one until corrected. A grid with only its header
// gives true.
bool FrmUsoRre::VerificarDispensadosGrilla() const {
  for (int fila = 1; fila < VfxSum->Rows(); ++fila) {
    if (VfxSum->TextMatrix(fila, cr::kDispensado).isEmpty()) return false;
  }
  return true;
}

// The supply's balance (the pharmacy ledger, or every kit's ledger at the
// kit keys) less what the grid's lines already dispense.
int FrmUsoRre::SaldoDisponible(bool abrir) const {
  // For example, a ledger balance of 20 with grid lines of 5 and 3 for the supply leaves 12. All
  // lines of the supply count, including one under correction.
  const int saldo = modo_.botiquin ? ObtenerSaldoBotiquines(int(IdSuministro), abrir)
                                   : ObtenerSaldoSuministro(int(IdSuministro), abrir);
  return saldo - SumarColumnaSiIgual(*VfxSum, cr::kDispensado, IdSuministro, cr::kSuministro);
}

void FrmUsoRre::MostrarIndicadores() {
  // Each indicator is shown only when its user option is 1. The balance uses source 1 in place of
  // source 0, and programme 0 outside a programme.
  if (OpcionSaldo == 1)
    MostrarSaldoSuministro(TxtCod, int(IdSuministro), modo_.fuente == 0 ? 1 : modo_.fuente,
                           modo_.programa ? IdProgramaReceta : 0, false);
  if (OpcionCosto == 1) MostrarCostoSuministro(TxtCos, int(IdSuministro), QStringLiteral("Valorizado"), false);
  if (OpcionDisponible == 1) MostrarConsumoSuministro(TxtSal, int(IdSuministro), false);
}

// The total is worked from the unit cost and dispensed texts as they stand, on every change of
// either.
void FrmUsoRre::TotalLinea() { TxtTtl->setText(CalcularCostoTotal(TxtUni->text(), TxtDis->text())); }

// ---- Choosing a supply and a lot --------------------------------------------------------------

void FrmUsoRre::CmdSuministro_Click() {
  // OpcionActual is set to OpcionVentana before the list opens and again after it returns, as for
  // the imported prescriptions' list.
  OpcionActual = OpcionVentana;
  MostrarListaSeleccion(this);
  OpcionActual = OpcionVentana;
}

void FrmUsoRre::HabilitarSinDispensacion() {
  // A line without dispensing takes only the prescribed quantity. TxtDis stays as it was, so Enter
  // from TxtRec goes to the add button.
  SinDispensacion = true;
  TxtRec->setEnabled(true);
  CmdAgregar->setEnabled(true);
  TxtRec->setFocus();
}

void FrmUsoRre::CargarSuministro(long long id, const QString& codigo, const QString& descripcion,
                                 const QString& costo) {
  // The editor is emptied first, so a refused or failed pick leaves no trace of the previous
  // supply.
  LimpiarLineaSuministro();
  try {
    UnidadTrabajo unidad(true);
    // At a kit, a supply without balance in the prescription's kit is refused before any field is
    // filled.
    if (modo_.botiquin && !ExisteSaldoBotiquinSuministro(IdBotiquinReceta, int(id), false)) {
      MostrarAdvertencia(QStringLiteral("El suministro seleccionado no tienes saldo en este botiquín."));
      CancelarLineaSuministro();
      PintarFondo(CmdSuministro, colores::Amarillo);
      CmdSuministro->setFocus();
      return;
    }
    IdSuministro = id;
    TxtCod->setText(codigo);
    TxtSel->setText(descripcion);
    TxtCos->setText(costo);
    TxtRec->clear();
    TxtDis->clear();
    TxtUni->clear();
    // TxtSal shows the balance still free after the grid's lines. ValidarLinea bounds the
    // dispensed quantity by it.
    TxtSal->setText(QString::number(SaldoDisponible(false)));
    MostrarLotesSuministro();
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    CancelarLineaSuministro();
    return;
  }

  // With no lots, SinLotes has either opened a line without dispensing or abandoned the line;
  // either way nothing below applies.
  if (SinLotes(false)) return;
  CboLot->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, so the first lot's balance and cost are loaded by
  // calling the handler.
  CboLot_Click();
  SinDispensacion = false;
  HabilitarLineaSuministro(true);
  CmdAgregar->setEnabled(true);
  AvisarLoteNegativo(TxtCan);
  TxtRec->setFocus();
}

void FrmUsoRre::MostrarLotesSuministro() {
  ColorearLineaSuministro(colores::Blanco);
  MostrarIndicadores();
  CargarLotesCombo(int(IdSuministro), *CboLot, *CboVto, false);
}

// Returns true whenever the supply has no lots, whatever the user answers. The correction flag
// decides the yellow highlight and where focus goes on a refusal.
bool FrmUsoRre::SinLotes(bool correccion) {
  if (CboLot->count() > 0) return false;
  TxtCan->setText(QStringLiteral("0"));
  if (PreguntarUsuario(QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado.\r"
                                      "¿Desea registrar el suministro prescrito, sin dispensación?"),
                       QStringLiteral("Exc"))) {
    TxtDis->setText(QStringLiteral("0"));
    TxtUni->setText(QStringLiteral("0.00"));
    if (correccion) ResaltarSeleccionAmarillo(*VfxSum);
    HabilitarSinDispensacion();
  } else {
    SinDispensacion = false;
    CancelarLineaSuministro();
    PintarFondo(CmdSuministro, colores::Amarillo);
    (correccion ? static_cast<QWidget*>(VfxSum) : CmdSuministro)->setFocus();
  }
  return true;
}

void FrmUsoRre::CboLot_Click() {
  // With no lot elected, nothing changes. Otherwise the lot's box shows its ledger balance less
  // the grid's lines on it. For example, 10 in the ledger and 4 in the grid shows 6.
  const std::optional<int> elegido = ElegirLoteLinea(*CboLot, *CboVto, *TxtVto);
  if (!elegido) return;
  const int lote = *elegido;
  try {
    UnidadTrabajo unidad(true);
    TxtCan->setText(
        QString::number(ObtenerSaldoLote(int(IdSuministro), lote, false) - SumarDispensadoLote(IdSuministro, lote)));
    TxtUni->setText(ObtenerCostoLote(lote, false));
    TxtPor->setText(TxtUni->text());
    if (modo_.fuente == 3) {
      // The sale price is typed; the box beside it suggests cost plus the
      // supply's percentage.
      TxtPor->setText(CalcularPrecioConPorcentaje(int(IdSuministro), TxtUni->text(), false));
      TxtUni->clear();
    }
    if (OpcionCosto == 1) MostrarCostoSuministro(TxtPor, int(IdSuministro), QStringLiteral("Unitario"), false);
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    return;
  }
  TotalLinea();
  // The expiry colour is kept in ColorVencimiento for EscribirLineaSuministro to paint the new
  // row; kSinColor leaves the row's colour alone.
  if (OpcionVencimiento == 1) {
    ColorVencimiento = ColorearVencimientoTexto(TxtVto, DtpFch->date());
    QDate referencia = DtpFch->date();
    CalcularRiesgoVencimientoLote(TxtCan, TxtVto->text(), referencia);
  } else {
    ColorVencimiento = kSinColor;
  }
}

// ---- Adding a line --------------------------------------------------------------------------

bool FrmUsoRre::ValidarLinea() {
  // The Validar* helpers return true when the check fails. Checks stop at the first failure. The
  // correction flag keeps the line under correction out of the duplicate checks.
  const bool correccion = FilaEnCorreccion();
  if (SinDispensacion) {
    // Without dispensing, only a repeated supply (for a new line) and a zero prescribed quantity
    // are refused.
    if (!correccion && VfxSum->Rows() > 1 && ExisteSuministroGrilla(IdSuministro)) {
      MostrarAdvertencia(QStringLiteral("Este suministro ya fue registrado."));
      CancelarLineaSuministro();
      PintarFondo(CmdSuministro, colores::Amarillo);
      CmdSuministro->setFocus();
      return false;
    }
    return !ValidarCantidadCero(TxtRec, QStringLiteral("Registrar la cantidad recetada."));
  }

  if (ValidarLoteMarcado(*TxtVto, *CboLot, QStringLiteral("No se puede dispensar suministros vencidos."))) return false;
  for (QLineEdit* caja : {TxtRec, TxtDis, TxtCos}) RestaurarColorTexto(caja);
  if (ValidarComboVacio(*CboLot, QStringLiteral("Este suministro no tiene saldo en Kárdex Valorado."))) return false;
  if (ValidarCantidadCero(TxtRec, QStringLiteral("Registrar la cantidad recetada."))) return false;
  if (ValidarCantidadCero(TxtDis, QStringLiteral("Registrar la cantidad dispensada."))) return false;
  // Dispensed must not exceed the prescribed quantity, then the supply's free balance, then the
  // lot's balance, each as shown in its box.
  if (ValidarCantidadMaxima(TxtDis, TxtRec, QStringLiteral("No puede dispensar una cantidad mayor a lo recetado.")))
    return false;
  if (ValidarCantidadMaxima(TxtDis, TxtSal, QStringLiteral("No hay saldo suficiente para dispensar esta cantidad.")))
    return false;
  if (ValidarCantidadMaxima(TxtDis, TxtCan,
                            QStringLiteral("El lote (") + CboLot->currentText() +
                                QStringLiteral(") no tiene saldo suficiente para dispensar esta "
                                               "cantidad."))) {
    // A lot with nothing left sends the user to choose another lot; otherwise the quantities are
    // to be changed.
    QWidget* campo = TxtCan->text() == QLatin1String("0") ? static_cast<QWidget*>(CboLot) : TxtRec;
    PintarFondo(campo, colores::Amarillo);
    campo->setFocus();
    return false;
  }
  const int dispensado = int(ValorNumerico(TxtDis->text()));
  // At a kit the line is also bounded by the chosen kit's own balance of
  // the supply (the other lines of the supply counted, the one under
  // correction not), so that no kit goes below zero.
  if (modo_.botiquin) {
    int enGrilla = SumarColumnaSiIgual(*VfxSum, cr::kDispensado, IdSuministro, cr::kSuministro);
    // For example, take kit balance 10, other lines of the supply 4, and a corrected line holding
    // 3. Then enGrilla is 4. Typing 7 gives 11, which is refused with "su saldo es 6", while 6
    // passes.
    if (correccion) enGrilla -= int(ValorNumerico(VfxSum->TextMatrix(VfxSum->Row(), cr::kDispensado)));
    int saldo = 0;
    try {
      saldo = ObtenerSaldoBotiquinReceta(IdBotiquinReceta, IdSuministro, true);
    } catch (const ErrorBaseDatos& e) {
      MostrarDescripcionBase(e);
      return false;
    }
    if (enGrilla + dispensado > saldo) {
      return !RechazarCampo(TxtDis, QStringLiteral("El botiquín (") + NombreBotiquinReceta +
                                        QStringLiteral(") no tiene saldo suficiente para dispensar esta cantidad: su "
                                                       "saldo es ") +
                                        QString::number(saldo - enGrilla) + QStringLiteral("."));
    }
  }
  // Dispensing less than prescribed needs a yes; a no returns to the dispensed box.
  if (dispensado < int(ValorNumerico(TxtRec->text())) &&
      !PreguntarUsuario(QStringLiteral("¿Desea dispensar una cantidad menor a la recetada?"), QStringLiteral("Que"))) {
    TxtDis->setFocus();
    return false;
  }
  // A new line may not repeat a supply and lot already in the grid; a corrected line keeps its
  // own.
  if (!correccion && VfxSum->Rows() > 1 &&
      ValidarLoteRepetidoCombo(*VfxSum, *CboLot, cr::kLote, double(IdSuministro), cr::kSuministro)) {
    return false;
  }
  if (ValidarCantidadCero(TxtUni, QStringLiteral("Registrar el costo unitario."))) return false;
  if (ValidarCosto(TxtUni)) return false;
  // Outside source 3, a unit cost above a positive valued cost needs confirmation. For example, a
  // valued 2.00 against a unit 2.50 asks; a valued cost of 0 never asks.
  if (modo_.fuente != 3) {
    const double valorado = ValorNumerico(TxtCos->text());
    if (valorado < ValorNumerico(TxtUni->text()) && valorado > 0 &&
        !PreguntarUsuario(QStringLiteral("¿Desea cambiar el costo unitario de ") + TxtCos->text() +
                              QStringLiteral(" a ") + TxtUni->text() + QStringLiteral("?"),
                          QStringLiteral("Que"))) {
      CmdAgregar->setFocus();
      return false;
    }
  }
  return true;
}

void FrmUsoRre::CmdAgregar_Click() {
  // The button's face colour is restored first, so a yellow left by an earlier refusal does not
  // stay.
  PintarFondo(CmdAgregar, colores::CaraBoton);
  if (!ValidarLinea()) return;
  EscribirLineaSuministro();
}

void FrmUsoRre::EscribirLineaSuministro() {
  // A correction overwrites the selected row, while a new line appends one. OrigenLinea records
  // where the focus returns afterwards.
  const bool correccion = FilaEnCorreccion();
  int fila;
  if (correccion) {
    OrigenLinea = QStringLiteral("Grilla");
    fila = VfxSum->Row();
  } else {
    OrigenLinea = QStringLiteral("Boton");
    VfxSum->AddItem();
    fila = VfxSum->Rows() - 1;
  }
  const QString cero = QStringLiteral("0");
  const QString ceroCosto = QStringLiteral("0.00");
  // celdas must hold exactly cr::kColumnas texts in column order, since each column is read from
  // it by position.
  QStringList celdas{QString::number(IdSuministro), TxtCod->text(), TxtSel->text(), TxtRec->text()};
  if (SinDispensacion) {
    // A line without dispensing stores zero quantity, zero costs, lot key 0, flag 0 and lot index
    // 0.
    celdas << cero << ceroCosto << ceroCosto << ceroCosto << cero << cero << cero;
  } else {
    // The flag is "1" when the line takes the lot's whole shown balance. For example, a lot
    // showing 5 with 5 dispensed gives "1".
    const bool agota = int(ValorNumerico(TxtDis->text())) == int(ValorNumerico(TxtCan->text()));
    // The lot's index in the combo is stored as well; a correction falls back to it when the lot
    // key is no longer listed.
    celdas << TxtDis->text() << ConPunto(TxtUni->text()) << ConPunto(TxtTtl->text()) << TxtUni->text()
           << QString::number(CboLot->currentData().toLongLong()) << (agota ? QStringLiteral("1") : cero)
           << QString::number(CboLot->currentIndex());
  }
  for (int c = 0; c < cr::kColumnas; ++c) VfxSum->SetTextMatrix(fila, c, celdas.at(c));
  // Past the rows that fit, the grid is scrolled to the new line.
  if (!correccion && VfxSum->Rows() > kFilasVisibles) VfxSum->ShowCell(fila, cr::kCodigo);
  if (SinDispensacion)
    ColorearFilaGrilla(*VfxSum, fila, colores::Rojo, false);
  else if (ColorVencimiento != kSinColor)
    ColorearFilaGrilla(*VfxSum, fila, ColorVencimiento, false);

  // The document total is summed again from the total column after every write.
  TxtTot->setText(SumarColumnaGrilla(*VfxSum, cr::kTotal));
  ReiniciarLinea(true);
  CmdSuministro->setEnabled(true);
  CmdAgregar->setEnabled(false);
  (OrigenLinea == QLatin1String("Grilla") ? static_cast<QWidget*>(VfxSum) : CmdSuministro)->setFocus();
}

// The dispensed and cost cells stay empty, so VerificarDispensadosGrilla is false until the line
// is corrected. Lot key and index "0" let the correction fall to the first lot.
void FrmUsoRre::AgregarLineaPendiente(long long id, const QString& codigo, const QString& descripcion,
                                      const QString& recetado) {
  VfxSum->AddItem();
  const int fila = VfxSum->Rows() - 1;
  VfxSum->SetTextMatrix(fila, cr::kSuministro, QString::number(id));
  VfxSum->SetTextMatrix(fila, cr::kCodigo, codigo);
  VfxSum->SetTextMatrix(fila, cr::kDescripcion, descripcion);
  VfxSum->SetTextMatrix(fila, cr::kRecetado, recetado);
  VfxSum->SetTextMatrix(fila, cr::kLote, QStringLiteral("0"));
  VfxSum->SetTextMatrix(fila, cr::kIndiceLote, QStringLiteral("0"));
}

// ---- Correction, removal, abandon -----------------------------------------------------------

// The editor emptied, grey and locked.
void FrmUsoRre::ReiniciarLinea(bool primeraFila) {
  LimpiarLineaSuministro();
  ColorearLineaSuministro(colores::SombraBoton);
  if (primeraFila) SeleccionarPrimeraFila(*VfxSum);
  HabilitarLineaSuministro(false);
}

void FrmUsoRre::CorregirLineaSuministro() {
  // Nothing happens with only the header row or a locked window; a selection on the header moves
  // to the first line.
  if (VfxSum->Rows() <= 1 || VentanaBloqueada) return;
  if (VfxSum->Row() < 1) VfxSum->SetRow(1);
  const int fila = VfxSum->Row();
  IdSuministro = qRound64(ValorNumerico(VfxSum->TextMatrix(fila, cr::kSuministro)));
  TxtCod->setText(VfxSum->TextMatrix(fila, cr::kCodigo));
  TxtSel->setText(VfxSum->TextMatrix(fila, cr::kDescripcion));
  TxtRec->setText(VfxSum->TextMatrix(fila, cr::kRecetado));
  TxtDis->setText(VfxSum->TextMatrix(fila, cr::kDispensado));

  // Only a stored "0" marks a line without dispensing. A pending line's empty cell goes on to read
  // balances and lots.
  if (VfxSum->TextMatrix(fila, cr::kDispensado) == QLatin1String("0")) {
    // A line without dispensing: its balances and lots are not read.
    ColorearLineaSuministro(colores::Blanco);
    ResaltarSeleccionAmarillo(*VfxSum);
    HabilitarSinDispensacion();
    return;
  }

  const long long lote = qRound64(ValorNumerico(VfxSum->TextMatrix(fila, cr::kLote)));
  try {
    UnidadTrabajo unidad(true);
    TxtCos->setText(ObtenerCostoSeleccion(int(IdSuministro), false));
    const int saldo = modo_.botiquin ? ObtenerSaldoBotiquines(int(IdSuministro), false)
                                     : ObtenerSaldoSuministro(int(IdSuministro), false);
    TxtSal->setText(QString::number(saldo - SumarColumnaSiIgualYDistinto(*VfxSum, cr::kDispensado, IdSuministro,
                                                                         cr::kSuministro, lote, cr::kLote)));
    MostrarLotesSuministro();
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    CancelarLineaSuministro();
    return;
  }

  if (SinLotes(true)) return;
  // The line's own lot, found by its key (its position may have moved since
  // the line was added); a pending line takes the first lot.
  SeleccionarDatoCombo(*CboLot, lote);
  if (CboLot->currentIndex() < 0) {
    const int indice = int(ValorNumerico(VfxSum->TextMatrix(fila, cr::kIndiceLote)));
    CboLot->setCurrentIndex(indice >= 0 && indice < CboLot->count() ? indice : 0);
  }
  CboLot_Click();
  // The line gives its own quantity back to its lot.
  TxtCan->setText(QString::number(int(ValorNumerico(TxtCan->text())) +
                                  SumarDispensadoLote(IdSuministro, CboLot->currentData().toLongLong())));
  TotalLinea();
  ResaltarSeleccionAmarillo(*VfxSum);
  SinDispensacion = false;
  HabilitarLineaSuministro(true);
  // The supply button is locked during a correction, so no other pick can replace the line being
  // edited.
  CmdSuministro->setEnabled(false);
  CmdAgregar->setEnabled(true);
  if (!TxtRec->text().isEmpty() && TxtDis->text().isEmpty())
    TxtDis->setFocus();
  else
    TxtRec->setFocus();
}

void FrmUsoRre::QuitarLineaSuministro() {
  // Rows with an empty dispensed cell (pending lines) are removed first, all of them. Only when
  // there are none is the selected line removed, or the first if the header is selected.
  if (VfxSum->Rows() <= 1) return;
  CmdSuministro->setEnabled(true);
  bool quitadas = false;
  for (int fila = VfxSum->Rows() - 1; fila >= 1; --fila) {
    if (!VfxSum->TextMatrix(fila, cr::kDispensado).isEmpty()) continue;
    VfxSum->RemoveItem(fila);
    quitadas = true;
  }
  if (!quitadas) VfxSum->RemoveItem(VfxSum->Row() >= 1 ? VfxSum->Row() : 1);
  TxtTot->setText(SumarColumnaGrilla(*VfxSum, cr::kTotal));
  ColorearGrillaNormal(*VfxSum);
  ReiniciarLinea(true);
  CmdAgregar->setEnabled(false);
  (VfxSum->Rows() > 1 ? static_cast<QWidget*>(VfxSum) : CmdSuministro)->setFocus();
}

void FrmUsoRre::CancelarLineaSuministro() {
  if (VfxSum->Rows() == 0) return;
  // The origin is read before ColorearGrillaNormal resets the selection colour, after which
  // FilaEnCorreccion would be false.
  OrigenLinea = FilaEnCorreccion() ? QStringLiteral("Grilla") : QStringLiteral("Boton");
  ReiniciarLinea(false);
  ColorearGrillaNormal(*VfxSum);
  CmdSuministro->setEnabled(true);
  CmdAgregar->setEnabled(false);
  (OrigenLinea == QLatin1String("Grilla") ? static_cast<QWidget*>(VfxSum) : CmdSuministro)->setFocus();
}
