// "&Aceptar" of the fixed-balance list window: the checks in screen order,
// the elapsed-time and single-supply questions, the final question, the save
// in one transaction (ListasSaldoFijo.h), the saved look and the message.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/FrmDisDsf.h"
#include "interfaz/Combos.h"
#include "interfaz/Fechas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/ValidacionDocumento.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The window key whose lists this window saves.
const QString kClave = QStringLiteral("DisDsf");

}  // namespace

// Reads the list as the save takes it, straight from the controls and the grid, with no checks of
// its own; ValidarLista runs before it.
distribucion::ListaSaldoFijo FrmDisDsf::LeerLista() const {
  distribucion::ListaSaldoFijo l;
  l.numero = IdDistribucion;
  // A combo with nothing selected gives 0 instead of reading the data of index -1.
  l.fuente = CboFin->currentIndex() >= 0 ? CboFin->currentData().toInt() : 0;
  l.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
  l.botiquin = CboBqs->currentIndex() >= 0 ? CboBqs->currentData().toInt() : 0;
  l.representante = IdRepresentante;
  l.revision = DtpRev->date();
  l.fecha = DtpFch->date();
  l.observacion = TxtObs->text();
  // Row 0 holds the titles, so the lines start at row 1.
  for (int fila = 1; fila < VfxDis->Rows(); ++fila) {
    // Each line takes the supply id (column 0) and the quantity (column 3) as whole numbers, and
    // the unit cost (column 4) as the text the line entry wrote, with a dot for decimals.
    l.lineas.append({static_cast<long long>(ValorNumerico(VfxDis->TextMatrix(fila, 0))),
                     static_cast<long long>(ValorNumerico(VfxDis->TextMatrix(fila, 3))), VfxDis->TextMatrix(fila, 4)});
  }
  return l;
}

// Runs the checks in screen order and stops at the first one that fails; each Validar helper
// returns true when it finds a fault. Returns true only when the person accepts the final
// question.
bool FrmDisDsf::ValidarLista() {
  if (ValidarFuentePrograma(*CboFin, *CboPrg)) return false;
  if (ValidarFechaDocumento(*DtpFch, *CmdAceptar)) return false;
  if (ValidarComboVacio(*CboBqs, QStringLiteral("Seleccione el botiquín."))) return false;
  // The revision must fall strictly after the distribution date, so the same day is refused too.
  if (DtpRev->date() <= DtpFch->date()) {
    MostrarAdvertencia(QStringLiteral("La fecha de revisión no puede ser menor o igual a la fecha de distribución."));
    DtpRev->setFocus();
    return false;
  }
  // The person confirms the gap between the two dates, given in years, months and days; declining
  // sends the focus back to the revision date.
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea realizar la revisión en: (") +
                            CalcularAniosMesesDias(DtpFch->date(), DtpRev->date()) + QStringLiteral(")?"),
                        QStringLiteral("Que"))) {
    DtpRev->setFocus();
    return false;
  }
  if (ValidarRepresentante(*TxtRep, *CmdRepresentante)) return false;
  if (ValidarLineasRegistradas(*VfxDis, QStringLiteral("No hay suministros registrados."), *CmdSuministro))
    return false;
  if (ValidarLineaPendiente(*VfxDis, *CmdAgregar, QStringLiteral("suministro"))) return false;
  if (ValidarObservacion(TxtObs)) return false;
  // Two rows are the title row and one line, so a list with a single supply needs its own
  // confirmation.
  if (VfxDis->Rows() == 2 &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea guardar la distribución con un solo suministro?"),
                        QStringLiteral("Exc"))) {
    CmdSuministro->setFocus();
    return false;
  }
  // The list is saved only while the window key is still "DisDsf".
  if (OpcionVentana != kClave) {
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  // The final question names the list's number and kit, and its answer is the result.
  return PreguntarUsuario(QStringLiteral("¿Desea guardar los registros de la distribución Nº: ") + TxtNro->text() +
                              QStringLiteral(" para el botiquín (") + CboBqs->currentText() + QStringLiteral(")?"),
                          QStringLiteral("Que"));
}

// Clears the marks, runs ValidarLista, saves the list read from the window and, after a save that
// succeeds, switches to the saved look.
void FrmDisDsf::CmdAceptar_Click() {
  // The marks of an earlier attempt go.
  RestaurarColorCombo(*CboFin);
  RestaurarColorCombo(*CboPrg);
  RestaurarColorCombo(*CboBqs);
  RestaurarColorTexto(TxtObs);
  // Each button loses any highlight left by an earlier failed attempt.
  for (QPushButton* boton : {CmdRepresentante, CmdSuministro, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar})
    PintarFondo(boton, colores::CaraBoton);

  // A database error during the checks closes the connection and shows the error, and nothing is
  // saved.
  try {
    if (!ValidarLista()) return;
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }

  // The list is read once, after the checks, so the save gets exactly what was checked.
  const distribucion::ListaSaldoFijo lista = LeerLista();
  {
    // The block limits the guard's life to the save, so it has ended before the saved look is
    // shown.
    GuardadoVentana guardado(this);
    distribucion::ResultadoGuardado resultado;
    // Guardar is given the failure message; when it returns false, the handler leaves with the
    // window still in entry.
    if (!guardado.Guardar([&] { resultado = distribucion::GuardarListaSaldoFijo(lista); },
                          QStringLiteral("No se pudo guardar la distribución; no se guardó ninguno de sus datos.")))
      return;
    // A number already taken ends the guard and reports that number; the saved look is never set,
    // so the entered list stays on screen.
    if (resultado == distribucion::ResultadoGuardado::NumeroOcupado) {
      guardado.Terminar();
      MostrarError(distribucion::MensajeNumeroOcupado(lista.numero));
      return;
    }
  }

  // Reached only after a save that succeeded.
  AspectoGuardado();
  MostrarInformacion(QStringLiteral("Los registros de la distribución Nº: ") + TxtNro->text() +
                     QStringLiteral(" para el botiquín (") + CboBqs->currentText() +
                     QStringLiteral(") se guardaron correctamente."));
  // The highlighted "&Nuevo" holding the focus leads to the next list.
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}
