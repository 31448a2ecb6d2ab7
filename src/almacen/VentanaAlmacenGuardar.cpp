// "&Aceptar" of the stock document windows: the checks in their order, the
// question(s), the save in one transaction (GuardadoAlmacen.h), the saved
// look, the message and the synchronisation gate.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "almacen/GuardadoAlmacen.h"
#include "almacen/VentanaAlmacen.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Combos.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/ValidacionDocumento.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Joins the parts of the duplicate-record error. Two in a row leave an empty line between the
// record number and the explanation.
const QString CR = QStringLiteral("\r");

// The document's name in the one-line question, per kind.
QString NombreDocumento(TipoDocumentoAlmacen tipo) {
  // Any kind other than Entrada and Positivo gets the negative adjustment's name, so Negativo and
  // BajaBotiquin both read "el ajuste negativo" in the single-supply question.
  switch (tipo) {
    case TipoDocumentoAlmacen::Entrada:
      return QStringLiteral("la entrada");
    case TipoDocumentoAlmacen::Positivo:
      return QStringLiteral("el ajuste positivo");
    default:
      return QStringLiteral("el ajuste negativo");
  }
}

namespace cs = columnas_salida;

}  // namespace

// Gathers the header that the checks and the save read from the window's controls. TxtDoc and
// CboAju may be null, and then give an empty number and an adjustment type of 0.
DocumentoAlmacen VentanaAlmacen::LeerDocumento() const {
  DocumentoAlmacen d;
  d.tipo = tipo_;
  d.clave = clave_;
  d.parte = parte_;
  d.representante = representante_;
  d.numero = TxtDoc ? TxtDoc->text() : QString();
  // A combo with nothing selected (index -1) yields 0 rather than its item data. The same holds
  // for the programme and adjustment combos below.
  d.fuente = CboFin->currentIndex() >= 0 ? CboFin->currentData().toInt() : 0;
  d.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
  d.tipoAjuste = CboAju && CboAju->currentIndex() >= 0 ? CboAju->currentData().toInt() : 0;
  d.fecha = DtpFch->date();
  // Only a kit write-off carries the kit's id and name. Every other kind leaves those members as
  // the struct's defaults.
  if (tipo_ == TipoDocumentoAlmacen::BajaBotiquin) {
    d.botiquin = botiquin_;
    d.nombreBotiquin = nombreBotiquin_;
  }
  return d;
}

// Each Validar helper reports a problem by returning true, so the first one that does ends the
// whole check with false. The order below is the order in which the user is told.
bool VentanaAlmacen::ValidarDocumento() {
  // Every kind but Entrada must name an adjustment type, so Positivo, Negativo and BajaBotiquin
  // all pass through the CboAju check. Salida separates outputs from inputs for the party message
  // and the lot balances.
  const bool ajuste = tipo_ != TipoDocumentoAlmacen::Entrada;
  const bool salida = !EsDocumentoEntrada(tipo_);
  if (TxtDoc && ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
  if (ValidarFuentePrograma(*CboFin, *CboPrg)) return false;
  if (ValidarFechaDocumento(*DtpFch, *CmdAceptar)) return false;
  if (ajuste && ValidarComboVacio(*CboAju, tipo_ == TipoDocumentoAlmacen::Positivo
                                               ? QStringLiteral("Seleccione el tipo de ajuste positivo.")
                                               : QStringLiteral("Seleccione el tipo de ajuste negativo."))) {
    return false;
  }
  if (CajaParte()->text().isEmpty()) {
    MostrarAdvertencia(salida ? QStringLiteral("Seleccione un receptor de la lista de receptores.")
                              : QStringLiteral("Seleccione un proveedor de la lista de proveedores."));
    BotonParte()->setFocus();
    return false;
  }
  if (ValidarRepresentante(*TxtRep, *CmdRepresentante)) return false;
  if (ValidarLineasRegistradas(*Vfx, QStringLiteral("No hay suministros registrados."), *CmdSuministro)) return false;
  if (ValidarLineaPendiente(*Vfx, *CmdAgregar, QStringLiteral("suministro"))) return false;
  if (ValidarObservacion(TxtObs)) return false;

  // Every line again, whatever made it: nothing the ledger could not hold
  // reaches the save.
  DocumentoAlmacen documento = LeerDocumento();
  // An empty text means every grid line passed. Otherwise the text is the warning shown, and the
  // save stops with the focus on the grid.
  const QString linea = RevisarLineasDocumento(*Vfx->Modelo(), documento, QDate::currentDate());
  if (!linea.isEmpty()) {
    MostrarAdvertencia(linea);
    Vfx->setFocus();
    return false;
  }

  // Checked just before saving, because another running copy may already have stored a document
  // under the key this window took as clave_.
  if (ExisteDocumento(tipo_, clave_)) {
    MostrarError(QStringLiteral("¡El registro Nº %1 ya fue guardado!").arg(clave_) + CR + CR +
                 QStringLiteral("No podrá guardar este registro, posiblemente esta utilizando múltiples sistemas "
                                "abiertos que podrían generar datos duplicados.") +
                 CR + QStringLiteral("Por favor cancele la ventana y vuelva a intentarlo."));
    return false;
  }
  // Only outputs have their lot balances checked. Rows are grouped by the supply and lot columns
  // against the quantity column.
  if (salida && ValidarSaldoLotes(*Vfx, cs::kSuministro, cs::kLoteId, cs::kCantidad, true)) return false;
  if (tipo_ == TipoDocumentoAlmacen::BajaBotiquin) {
    const QString botiquin = RevisarSaldoBotiquin(documento, *Vfx->Modelo());
    if (!botiquin.isEmpty()) {
      MostrarError(botiquin);
      return false;
    }
  }
  // Rows() counts the title row, so 2 means exactly one line. Declining sends the user back to the
  // supply button instead of saving.
  if (Vfx->Rows() == 2 && !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea guardar ") + NombreDocumento(tipo_) +
                                                QStringLiteral(" con un solo suministro?"),
                                            QStringLiteral("Exc"))) {
    CmdSuministro->setFocus();
    return false;
  }
  // The window's key must still name the same kind as tipo_. A mismatch stops the save with a bare
  // error code.
  if (TipoDocumentoDeClave(OpcionVentana) != tipo_) {
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  return true;
}

// Receipts need two yes answers: one for the header and one for the total in Bs. A programme left
// unselected makes an empty text, so the question then reads the source followed by a space. The
// negative kinds show TxtNro rather than TxtDoc.
bool VentanaAlmacen::PreguntarGuardar() {
  const QString fuente = CboFin->currentText();
  const QString programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentText() : QString();
  const QString ajuste = CboAju ? CboAju->currentText() : QString();
  const QString sp = QStringLiteral(" ");
  switch (tipo_) {
    case TipoDocumentoAlmacen::Entrada:
      if (!PreguntarUsuario(QStringLiteral("¿Desea guardar los registros de la entrada Nº Doc: ") + TxtDoc->text() +
                                QStringLiteral(" para ") + fuente + sp + programa + QStringLiteral("?"),
                            QStringLiteral("Que")))
        return false;
      return PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro que el monto total de su factura o documento es "
                                             "de ") +
                                  TxtTot->text() + QStringLiteral(" Bs.?"),
                              QStringLiteral("Exc"));
    case TipoDocumentoAlmacen::Positivo:
      return PreguntarUsuario(QStringLiteral("¿Desea guardar el ajuste positivo Nº Doc: ") + TxtDoc->text() +
                                  QStringLiteral(" para ") + fuente + sp + programa + QStringLiteral(" por ") + ajuste +
                                  QStringLiteral("?"),
                              QStringLiteral("Que"));
    case TipoDocumentoAlmacen::Negativo:
      return PreguntarUsuario(QStringLiteral("¿Desea guardar los registros del ajuste negativo Nº ") + TxtNro->text() +
                                  QStringLiteral(" para ") + fuente + sp + programa + QStringLiteral(" por ") + ajuste +
                                  QStringLiteral("?"),
                              QStringLiteral("Que"));
    case TipoDocumentoAlmacen::BajaBotiquin:
      return PreguntarUsuario(QStringLiteral("¿Desea guardar los registros del ajuste negativo de distribución "
                                             "interna Nº ") +
                                  TxtNro->text() + QStringLiteral(" para ") + fuente + sp + programa +
                                  QStringLiteral(" por ") + ajuste + QStringLiteral("?"),
                              QStringLiteral("Que"));
  }
  // Reached only when tipo_ holds none of the four kinds, and then nothing is saved.
  return false;
}

void VentanaAlmacen::CmdAceptar_Click() {
  // A false from either the checks or the questions ends the click with nothing written.
  if (!ComprobarGuardado([this] { return ValidarDocumento() && PreguntarGuardar(); })) return;

  DocumentoAlmacen documento = LeerDocumento();
  // Its result is dropped: the same lines passed this check inside ValidarDocumento moments
  // before.
  RevisarLineasDocumento(*Vfx->Modelo(), documento, QDate::currentDate());
  {
    // The braces end guardado's life before the saved look is set. When Guardar returns false, its
    // message has been given and the click ends here.
    GuardadoVentana guardado(this);
    if (!guardado.Guardar([&] { GuardarDocumentoAlmacen(documento, TxtObs->text(), *Vfx->Modelo()); },
                          QStringLiteral("No se pudo guardar el documento; no se guardó ninguno de sus datos.")))
      return;
  }
  // The observation the save stored, for the viewer F5 opens.
  observacionGuardada_ = UltimoIdObservacion;

  // The saved look comes before the message. The message names the document by TxtDoc for receipts
  // and positive adjustments and by TxtNro for the negative kinds, as the questions did.
  AspectoGuardado();
  switch (tipo_) {
    case TipoDocumentoAlmacen::Entrada:
      MostrarInformacion(QStringLiteral("La entrada Nº Doc: ") + TxtDoc->text() +
                         QStringLiteral(" se guardó correctamente."));
      break;
    case TipoDocumentoAlmacen::Positivo:
      MostrarInformacion(QStringLiteral("El ajuste positivo Nº Doc: ") + TxtDoc->text() +
                         QStringLiteral(" se guardó correctamente."));
      break;
    case TipoDocumentoAlmacen::Negativo:
      MostrarInformacion(QStringLiteral("Los registros del ajuste negativo Nº Doc: ") + TxtNro->text() +
                         QStringLiteral(" se guardaron correctamente."));
      break;
    case TipoDocumentoAlmacen::BajaBotiquin:
      MostrarInformacion(QStringLiteral("Los registros del ajuste negativo de distribución interna Nº Doc: ") +
                         TxtNro->text() + QStringLiteral(" se guardaron correctamente."));
      break;
  }
  // Synchronisation runs only after a successful save and its message, and TerminarGuardado closes
  // the sequence last.
  SincronizarTrasGuardar();
  TerminarGuardado();
}
