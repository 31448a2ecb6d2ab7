// "&Aceptar" of the kit document windows by lot: the checks in their order,
// the questions, the save in one transaction (GuardadoBotiquin.h), the saved
// look, the message and, after a discharge, the synchronisation gate.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "distribucion/GuardadoBotiquin.h"
#include "distribucion/VentanaLotesBotiquin.h"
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

namespace cb = columnas_botiquin;

// The key each kind must be open under.
QString ClaveTipo(DocumentoLotes tipo) {
  // Distribucion gives "DisDsv" and any other kind "DisDesFra"; ValidarDocumento's last check
  // compares this with OpcionVentana.
  return tipo == DocumentoLotes::Distribucion ? QStringLiteral("DisDsv") : QStringLiteral("DisDesFra");
}

}  // namespace

// Runs the checks in a fixed order and stops with false at the first one that fails, after that
// check has shown its own message; each helper tested in an if reports a rejection by returning
// true.
bool VentanaLotesBotiquin::ValidarDocumento() {
  const bool distribucion = tipo_ == DocumentoLotes::Distribucion;
  // Only the discharge has TxtDoc: its number is required and may not repeat one already
  // registered for internal consumption.
  if (TxtDoc) {
    if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
    if (ExisteConsumoInterno(TxtDoc->text())) {
      return !RechazarCampo(TxtDoc,
                            QStringLiteral("El Nº Doc. (") + TxtDoc->text() + QStringLiteral(") ya fue registrado."));
    }
  }
  // The header comes first (source and programme, date, kit, representative), then the checks that
  // lines exist and none is left half entered, then the observation.
  if (ValidarFuentePrograma(*CboFin, *CboPrg)) return false;
  if (ValidarFechaDocumento(*DtpFch, *CmdAceptar)) return false;
  if (ValidarComboVacio(*CboBqs, QStringLiteral("Seleccione el botiquín."))) return false;
  if (ValidarRepresentante(*TxtRep, *CmdRepresentante)) return false;
  if (ValidarLineasRegistradas(*Vfx, QStringLiteral("No hay suministros registrados."), *CmdSuministro)) return false;
  if (ValidarLineaPendiente(*Vfx, *CmdAgregar, QStringLiteral("suministro"))) return false;
  if (ValidarObservacion(TxtObs)) return false;

  // Every line again, whatever made it: nothing the ledgers could not hold
  // reaches the save.
  QList<LineaBotiquin> lineas;
  // A row the reader cannot turn into a line throws std::invalid_argument; its text becomes the
  // warning and the grid takes focus.
  try {
    lineas = LeerLineasBotiquin(*Vfx->Modelo());
  } catch (const std::invalid_argument& e) {
    MostrarAdvertencia(QString::fromStdString(e.what()));
    Vfx->setFocus();
    return false;
  }
  // The key taken at "&Nuevo" may have been taken meanwhile by another copy
  // of the program.
  {
    bool tomada = false;
    // A distribution asks ExisteDocumentoBotiquin, and a discharge counts the TblSalidas rows
    // whose SalId equals the key; when Ejecutar returns false nothing is saved and tomada is not
    // read.
    const bool abierta = UnidadTrabajo::Ejecutar([&] {
      tomada = distribucion
                   ? ExisteDocumentoBotiquin(clave_)
                   : ValorSql(QStringLiteral("SELECT COUNT(*) FROM TblSalidas WHERE SalId = ?"), {clave_}).toInt() > 0;
    });
    if (!abierta) return false;
    if (tomada) {
      MostrarError(TextoClaveTomada(clave_));
      return false;
    }
  }
  // Checks each row's quantity against its lot's stock, using the supply, lot id and quantity
  // columns.
  if (ValidarSaldoLotes(*Vfx, cb::kSuministro, cb::kLoteId, cb::kCantidad, true)) return false;
  // What each supply's lines take, against what is left for them now.
  const QString saldo = distribucion    ? RevisarSaldoDistribucion(lineas, *Vfx->Modelo())
                        : ConsumoReal() ? RevisarSaldoBotiquinConsumo(lineas, CboBqs->currentData().toInt(),
                                                                      CboBqs->currentText(), *Vfx->Modelo())
                                        : QString();
  // An empty text means every supply fits; a discharge in "Consumo Directo" gets an empty text
  // without any check here.
  if (!saldo.isEmpty()) {
    MostrarError(saldo);
    return false;
  }
  // Row 0 is the header, so two rows means exactly one line; declining the question returns focus
  // to the supply button.
  if (Vfx->Rows() == 2 &&
      !PreguntarUsuario(distribucion
                            ? QStringLiteral("¿Esta seguro que desea guardar la distribución con un solo suministro?")
                            : QStringLiteral("¿Esta seguro que desea guardar consumo interno con un solo suministro?"),
                        QStringLiteral("Exc"))) {
    CmdSuministro->setFocus();
    return false;
  }
  // The window key must still belong to this kind; otherwise the save stops with "ACError".
  if (OpcionVentana != ClaveTipo(tipo_)) {
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  return true;
}

// Builds the confirmation question; the discharge's question names the source and the programme,
// and the programme is left blank when CboPrg has no current item.
bool VentanaLotesBotiquin::PreguntarGuardar() {
  if (tipo_ == DocumentoLotes::Distribucion) {
    return PreguntarUsuario(QStringLiteral("¿Desea guardar los registros de la distribución Nº: ") + TxtNro->text() +
                                QStringLiteral(" para el botiquín (") + CboBqs->currentText() + QStringLiteral(")?"),
                            QStringLiteral("Que"));
  }
  const QString programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentText() : QString();
  return PreguntarUsuario(QStringLiteral("¿Desea guardar los registros de consumo interno Nº Doc: ") + TxtNro->text() +
                              QStringLiteral(" para ") + CboFin->currentText() + QStringLiteral(" ") + programa +
                              QStringLiteral(" del botiquín ") + CboBqs->currentText() + QStringLiteral("?"),
                          QStringLiteral("Que"));
}

void VentanaLotesBotiquin::CmdAceptar_Click() {
  // Because of &&, the question is asked only once every check has passed; a refusal from either
  // ends the click here.
  if (!ComprobarGuardado([this] { return ValidarDocumento() && PreguntarGuardar(); })) return;

  DocumentoBotiquin documento;
  documento.clave = clave_;
  documento.numero = TxtDoc ? TxtDoc->text() : QString();
  documento.total = TxtTot->text();
  documento.fuente = CboFin->currentData().toInt();
  // The programme is 0 when CboPrg has no current item or its text is empty.
  documento.programa =
      CboPrg->currentIndex() >= 0 && !CboPrg->currentText().isEmpty() ? CboPrg->currentData().toInt() : 0;
  documento.botiquin = CboBqs->currentData().toInt();
  documento.representante = representante_;
  documento.fecha = DtpFch->date();
  documento.lineas = LeerLineasBotiquin(*Vfx->Modelo());
  {
    GuardadoVentana guardado(this);
    // A discharge passes true in "Consumo Directo" (ConsumoReal false); the observation key is
    // read right after the save, for the viewer F5 opens. A failed save returns with its message
    // and no saved look.
    const ResultadoBase guardada = guardado.Guardar(
        [&] {
          if (tipo_ == DocumentoLotes::Distribucion)
            GuardarDistribucionVariable(documento, TxtObs->text());
          else
            GuardarConsumoInterno(documento, TxtObs->text(), !ConsumoReal());
          observacion_ = UltimoIdObservacion;
        },
        QStringLiteral("No se pudo guardar el documento; no se guardó ninguno de sus datos."));
    if (!guardada) return;
  }

  // From here the document is stored, and the window takes the saved look before the message.
  AspectoGuardado();
  if (tipo_ == DocumentoLotes::Distribucion) {
    MostrarInformacion(QStringLiteral("Los registros de la distribución Nº: ") + TxtNro->text() +
                       QStringLiteral(" para el botiquín (") + CboBqs->currentText() +
                       QStringLiteral(") se guardaron correctamente."));
  } else {
    MostrarInformacion(QStringLiteral("Los registros de consumo interno Nº Doc: ") + TxtNro->text() +
                       QStringLiteral(" se guardaron correctamente."));
    // The discharge marked its supplies pending: the exchange window takes
    // them when it is installed; until then the marks stay.
    SincronizarTrasGuardar();
  }
  // Runs last, after the message and, for a discharge, after the synchronisation.
  TerminarGuardado();
}
