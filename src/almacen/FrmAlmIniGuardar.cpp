// "&Aceptar" of the initial inventory window: the checks in screen order,
// the two questions and the save of the count in one transaction
// (GuardarInventarioInicial), then the saved look.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "almacen/FrmAlmIni.h"
#include "almacen/InventarioInicial.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/UsoBase.h"
#include "interfaz/ValidacionDocumento.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The list shows this many rows (its header included) before it scrolls.
constexpr int kFilasVisibles = 9;

}  // namespace

// Checks one ticked row in screen order and stops at the first failure with false. Each Validar*
// call here counts as a failed check when it returns true. The row is painted white first so that
// a highlight left by an earlier attempt does not linger.
bool FrmAlmIni::ValidarFila(int n) {
  FilaInventarioControles& f = Fila(n);
  ColorearFila(n, colores::Blanco);
  if (ValidarCantidadCero(f.TxtCa, QStringLiteral("Registrar la cantidad."))) return false;
  if (ValidarComboVacio(*f.CboFi, QStringLiteral("Seleccionar la fuente de reposición."))) return false;
  if (ValidarProgramaSeleccionado(*f.CboPr, *f.CboFi)) return false;
  if (ValidarTextoVacio(f.TxtLo, QStringLiteral("Registrar el Nº de lote."))) return false;
  if (ValidarComboVacio(*f.CboGe, QStringLiteral("Seleccionar si el lote es genérico."))) return false;
  if (ValidarComboVacio(*f.CboNa, QStringLiteral("Seleccionar si el lote es nacional."))) return false;
  if (ValidarFechaVacia(*f.DtpVt, QStringLiteral("Seleccionar la fecha de vencimiento."))) return false;
  // When ValidarVencimiento flags the date, the user decides. A yes lets the row go on to the cost
  // checks, and a no returns focus to the date box.
  if (ValidarVencimiento(*f.DtpVt)) {
    if (!PreguntarUsuario(QStringLiteral("¿Desea registrar esta fecha de todas formas?"), QStringLiteral("Que"))) {
      f.DtpVt->setFocus();
      return false;
    }
  }
  // A zero cost is refused before ValidarCosto looks at the value.
  if (ValidarCantidadCero(f.TxtCo, QStringLiteral("Registrar el costo unitario del lote."))) return false;
  if (ValidarCosto(f.TxtCo)) return false;
  // This runs only once every check has passed, so a row that fails keeps its expiry date exactly
  // as typed.
  AjustarUltimoDiaMes(*f.DtpVt);
  return true;
}

// True means a conflict: two ticked rows carry the same lot text but expire in different months or
// years. The day is ignored, so lot "A" on 05/03 and on 28/03 of one year passes, while 31/03
// against 01/04 fails. Each row is also paired with itself, and that pairing can never conflict.
bool FrmAlmIni::ValidarLotesVencimiento() const {
  for (const FilaInventarioControles& i : Filas) {
    if (!i.Chk->isChecked()) continue;
    for (const FilaInventarioControles& j : Filas) {
      if (!j.Chk->isChecked() || j.TxtLo->text() != i.TxtLo->text()) continue;
      const QDate a = i.DtpVt->date(), b = j.DtpVt->date();
      if (a.month() != b.month() || a.year() != b.year()) return true;
    }
  }
  return false;
}

// Runs the checks in this order: the date's year, the last movement, the closed month, a non-zero
// total, each ticked row from 1 to kFilas, and then the lot and expiry cross-check. The first
// failure ends the run with false.
bool FrmAlmIni::ValidarInventario() {
  if (ValidarFechaGestion(*DtpFch)) return false;
  if (ValidarFechaUltimoMovimiento(DtpFch)) return false;
  // A closed month leaves nothing in the rows to correct, so the highlight and focus go to
  // "&Aceptar".
  if (ValidarMesCerrado(DtpFch->date().toString(QStringLiteral("dd/MM/yyyy")))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus();
    return false;
  }
  // TxtSal is the figure shown as TOTAL in the confirmation. When it is zero, row 1 is ticked and
  // its quantity box is highlighted, so the user is led to start the count there.
  if (ValorNumerico(TxtSal->text()) == 0) {
    MostrarAdvertencia(QStringLiteral("Registrar el inventario para este suministro."));
    Fila(1).Chk->setChecked(true);
    PintarFondo(Fila(1).TxtCa, colores::Amarillo);
    Fila(1).TxtCa->setFocus();
    return false;
  }
  // Rows are numbered from 1, and unticked rows are not checked.
  for (int n = 1; n <= kFilas; ++n) {
    if (Fila(n).Chk->isChecked() && !ValidarFila(n)) return false;
  }
  if (ValidarLotesVencimiento()) {
    MostrarAdvertencia(QStringLiteral("Hay un número de lote con fecha de vencimiento incorrecta."));
    return false;
  }
  return true;
}

// Asks two questions, and a no to either stops the save. The second question lists the three
// source totals, the TOTAL and the valued cost. Its lines are joined with carriage returns, and
// the empty strings make the blank lines between them.
bool FrmAlmIni::PreguntarGuardar() {
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar el inventario de este suministro?"), QStringLiteral("Que")))
    return false;
  const QString cr = QStringLiteral("\r");
  const QStringList lineas{QStringLiteral("¿Esta totalmente seguro que desea guardar estos datos?"),
                           QString(),
                           FinanciamientoS + QStringLiteral(" = ") + TxtSeg->text(),
                           QString(),
                           FinanciamientoP + QStringLiteral(" = ") + TxtPro->text(),
                           QString(),
                           FinanciamientoV + QStringLiteral(" = ") + TxtVen->text(),
                           QStringLiteral("___________________"),
                           QStringLiteral("TOTAL = ") + TxtSal->text(),
                           QString(),
                           QStringLiteral("Costo Valorizado = ") + TxtCos->text() + QStringLiteral(" Bs.")};
  return PreguntarUsuario(lineas.join(cr), QStringLiteral("Que"));
}

// Builds one FilaInventario for each ticked row, in the order of Filas. The programme is 0 when
// its combo shows no text; otherwise it is the combo's data. Generic, national and cost are taken
// as shown text, and the row's balance and cost figures are carried over unchanged.
QList<FilaInventario> FrmAlmIni::LeerFilas() const {
  QList<FilaInventario> filas;
  for (const FilaInventarioControles& c : Filas) {
    if (!c.Chk->isChecked()) continue;
    FilaInventario f;
    // The quantity is whatever ValorNumerico yields, truncated to int.
    f.cantidad = int(ValorNumerico(c.TxtCa->text()));
    f.fuente = c.CboFi->currentData().toLongLong();
    f.programa = c.CboPr->currentText().isEmpty() ? 0 : c.CboPr->currentData().toLongLong();
    f.lote = c.TxtLo->text();
    f.generico = c.CboGe->currentText();
    f.nacional = c.CboNa->currentText();
    f.vencimiento = c.DtpVt->date();
    f.costo = c.TxtCo->text();
    f.saldo = c.SaldoFila;
    f.costoFila = c.CostoFila;
    filas << f;
  }
  return filas;
}

// Every button is first reset to the plain face so that an earlier yellow highlight goes away. A
// database error during the checks or questions closes the connection before it is shown, and an
// invalid_argument is shown as a plain error. The save runs only after both have passed.
void FrmAlmIni::CmdAceptar_Click() {
  for (QPushButton* b : {CmdSuministro, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(b, colores::CaraBoton);
  try {
    if (!ValidarInventario() || !PreguntarGuardar()) return;
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  } catch (const std::invalid_argument& e) {
    MostrarError(QString::fromStdString(e.what()));
    return;
  }
  {
    GuardadoVentana guardado(this);
    // The rows are read from the controls only when GuardadoVentana runs this function, together
    // with CostoValorizado.
    const auto guardar = [&] { GuardarInventarioInicial(IdSuministro, DtpFch->date(), LeerFilas(), CostoValorizado); };
    // A false result means the transaction saved nothing. The message says so, and the window
    // stays editable.
    if (!guardado.Guardar(guardar,
                          QStringLiteral("No se pudo guardar el inventario; no se guardó ninguno de sus datos.")))
      return;
    // The saved rows join the list; a failure here is told, and the save
    // stands.
    TitularInventarios();
    guardado.Guardar([&] { CargarInventarios(false); });
    // With kFilasVisibles at 9, a list of 12 rows scrolls to its end, while a list of 9 rows stays
    // where it is.
    if (VfxIni->Rows() > kFilasVisibles) VfxIni->scrollToBottom();
    AspectoGuardado();
  }
  MostrarInformacion(QStringLiteral("Los registros se guardaron correctamente."));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

// Paints the supply, every row and the search area cyan and locks the window. "&Nuevo" is the only
// control left enabled, so a saved count cannot be edited or saved again.
void FrmAlmIni::AspectoGuardado() {
  ColorearSuministro(colores::Cian);
  for (int n = 1; n <= kFilas; ++n) ColorearFila(n, colores::Cian);
  ColorearBusqueda(colores::Cian);
  ColorearGrillaSeleccion(*VfxIni);
  VentanaBloqueada = true;
  DtpFch->setEnabled(false);
  HabilitarMarcas(false);
  HabilitarOpcionBusqueda(false);
  for (int n = 1; n <= kFilas; ++n) HabilitarFila(n, false);
  HabilitarProgramas(false);
  HabilitarBusqueda(false);
  VfxIni->setEnabled(false);
  CmdSuministro->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}
