// "&Aceptar" of the R/R window: the checks in screen order, the
// confirmation, the save in one transaction (GuardadoReceta.h) that also
// takes the imported prescription the R/R was taken over from out of the
// store, the saved look, the success message and the synchronisation gate.

#include <QCheckBox>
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
#include "dispensacion/DatosReceta.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "interfaz/Combos.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/ValidacionDocumento.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cr = columnas_receta;

// Joins the lines of a message.
const QString CR = QStringLiteral("\r");

}  // namespace

QString FrmUsoRre::NombreFuente() const {
  // The key's source (1, 2 or 3) maps to its name; any other source gives an empty name.
  switch (modo_.fuente) {
    case 1:
      return FinanciamientoS;
    case 2:
      return FinanciamientoP;
    case 3:
      return FinanciamientoV;
    default:
      return QString();
  }
}

bool FrmUsoRre::ValidarReceta() {
  // The checks stop at the first one that fails; each Validar* helper returns true on a failure,
  // and most of them leave the focus on the field concerned.
  if (ValidarComboVacio(*CboRre, QStringLiteral("Seleccionar el tipo de recetario/recibo."))) return false;
  if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
  // The document number is checked again here, because another R/R may have registered it since it
  // was typed.
  if (ExisteDocumentoReceta(TipoElegido(), TxtDoc->text(), true)) {
    RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + TxtDoc->text() +
                              QStringLiteral(") ya fue registrado para un recetario/recibo ") + CboRre->currentText() +
                              QLatin1Char('.'));
    return false;
  }
  if (ValidarTextoVacio(TxtPac, QStringLiteral("Seleccione el paciente de la lista de pacientes."))) {
    CmdPaciente->setFocus();
    return false;
  }
  if (ValidarFechaDocumento(*DtpFch, *CmdAceptar)) return false;
  if (ValidarLineasRegistradas(*VfxDia, QStringLiteral("No hay diagnósticos registrados."), *CmdDiagnostico))
    return false;
  if (ValidarFechaGestion(*DtpAlt)) return false;
  // Each supply line must have its dispensed quantity before the R/R can be saved.
  if (!VerificarDispensadosGrilla()) {
    MostrarAdvertencia(QStringLiteral("No se puede guardar el recetario/recibo sin registrar cantidades dispensadas."));
    VfxSum->setFocus();
    return false;
  }
  if (ValidarObservacion(TxtObs)) return false;
  if (ValidarTextoVacio(TxtPsr, QStringLiteral("Seleccionar el prescriptor de la lista de prescriptores."))) {
    CmdPrescriptor->setFocus();
    return false;
  }
  if (ValidarTextoVacio(TxtDsr, QStringLiteral("Seleccionar el dispensador de la lista de dispensadores."))) {
    CmdDispensador->setFocus();
    return false;
  }
  // A supply line that is open in the editor but not added blocks the save.
  if (ValidarLineaPendiente(*VfxSum, *CmdAgregar, QStringLiteral("suministro"))) return false;
  // With no supply lines the user is asked twice; two yes answers accept the R/R right away, so
  // the lot-balance checks below do not run.
  if (VfxSum->Rows() <= 1) {
    const bool guardar =
        PreguntarUsuario(QStringLiteral("¡El recetario/recibo no tiene suministros registrados!") + CR +
                             QStringLiteral("Posiblemente el documento recetario/recibo no tenga suministros "
                                            "prescritos.") +
                             CR + CR +
                             QStringLiteral("¿Desea guardar el recetario/recibo sin el registro de suministros?"),
                         QStringLiteral("Exc")) &&
        PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro que desea guardar el recetario/recibo sin el registro "
                                        "de suministros?"),
                         QStringLiteral("Exc"));
    if (!guardar) {
      if (CmdSuministro->isEnabled()) CmdSuministro->setFocus();
      return false;
    }
    return true;
  }
  // The grid's lots are checked against their balances before the kit's own check.
  if (ValidarSaldoLotes(*VfxSum, cr::kSuministro, cr::kLote, cr::kDispensado, true)) return false;
  // At a kit, the chosen kit's own balances again: another copy of the
  // system may have spent them since the lines were added.
  if (modo_.botiquin) {
    QStringList nombres;
    for (int fila = 1; fila < VfxSum->Rows(); ++fila) nombres << VfxSum->TextMatrix(fila, cr::kDescripcion);
    // A non-empty text describes the lines the kit cannot cover; the descriptions are passed in
    // row order.
    const QString botiquin = RevisarSaldoBotiquinReceta(LeerReceta(), nombres, NombreBotiquinReceta);
    if (!botiquin.isEmpty()) {
      MostrarError(botiquin);
      return false;
    }
  }
  return true;
}

bool FrmUsoRre::PreguntarGuardar() {
  // A key outside the six (source 0) is never saved.
  if (modo_.fuente == 0) {
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  // At a kit, the question names the internal distribution and, on a second line, the kit.
  if (modo_.botiquin) {
    return PreguntarUsuario(QStringLiteral("¿Desea guardar el recetario/recibo distribución interna ") +
                                NombreFuente() + QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QStringLiteral("?") +
                                CR + QStringLiteral("(") + NombreBotiquinReceta + QStringLiteral(")."),
                            QStringLiteral("Que"));
  }
  return PreguntarUsuario(QStringLiteral("¿Desea guardar el recetario/recibo ") + NombreFuente() +
                              QStringLiteral(" Nº Doc: ") + TxtDoc->text() + QStringLiteral("?"),
                          QStringLiteral("Que"));
}

Receta FrmUsoRre::LeerReceta() const {
  Receta r;
  r.tipo = TipoElegido();
  // The R/R number comes from TxtNro and the document number from TxtDoc, and the two are saved
  // separately.
  r.numero = TxtNro->text();
  r.tipoSalida = modo_.tipoSalida;
  r.fuente = modo_.fuente;
  // The programme and the kit are saved only when the key uses them, and 0 otherwise.
  r.programa = modo_.programa ? IdProgramaReceta : 0;
  r.botiquin = modo_.botiquin ? IdBotiquinReceta : 0;
  r.paciente = IdPaciente;
  r.dispensador = IdDispensador;
  r.prescriptor = IdPrescriptor;
  r.anios = AniosPaciente;
  r.meses = MesesPaciente;
  r.dias = DiasPaciente;
  r.total = TxtTot->text();
  // The document's cost follows the window's own key: the total at source V.
  r.costoEsTotal = modo_.fuente == 3;
  r.documento = TxtDoc->text();
  r.fecha = DtpFch->date();
  r.atencion = DtpAte->date();
  r.alta = DtpAlt->date();
  // The lines and the service or diagnosis relations are read from the grids' models.
  r.lineas = LeerLineasReceta(*VfxSum->Modelo());
  r.relaciones = LeerRelacionesReceta(*VfxDia->Modelo());
  // Holds 0 for a hand-typed R/R, so no prescription is removed from the store.
  r.prescripcion = IdRecetaSoaps;
  return r;
}

void FrmUsoRre::AspectoGuardado() {
  // The saved R/R stays on screen coloured cyan, and BloquearEntrada leaves only "&Aceptar"'s
  // companion "&Nuevo" enabled.
  QuitarColoresGrilla(*VfxDia);
  QuitarColoresGrilla(*VfxSum);
  LimpiarLineaSuministro();
  ColorearCamposLectura(colores::Cian);
  ColorearDocumento(colores::Cian);
  ColorearLineaSuministro(colores::Cian);
  ColorearGrillaSeleccion(*VfxDia);
  ColorearGrillaSeleccion(*VfxSum);
  BloquearEntrada();
}

void FrmUsoRre::CmdAceptar_Click() {
  // The marks of an earlier attempt go.
  ColorearDocumento(colores::Blanco);
  for (QPushButton* boton : BotonesEdicion()) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::CaraBoton);

  try {
    // A database error during the checks closes the connection before the error is shown.
    if (!ValidarReceta()) return;
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  // An empty total is saved as "0".
  if (TxtTot->text().isEmpty()) TxtTot->setText(QStringLiteral("0"));
  if (!PreguntarGuardar()) return;

  // The R/R is read once, and that same copy is saved.
  const Receta receta = LeerReceta();
  const QString noGuardado =
      QStringLiteral("No se pudo guardar el recetario/recibo; no se guardó ninguno de sus datos.");
  {
    // GuardadoVentana lives only for this block, which ends before the success message.
    GuardadoVentana guardado(this);
    const auto guardar = [&] {
      try {
        // The imported prescription it was taken over from leaves the store
        // in the same transaction.
        IdSalida = GuardarReceta(receta, TxtObs->text());
        IdObservacionGuardada = UltimoIdObservacion;
      } catch (const PrescripcionRechazada& e) {
        // A refusal like a refused value: told with the save's own words.
        throw std::invalid_argument((noGuardado + CR + CR + e.motivo).toStdString());
      }
    };
    if (!guardado.Guardar(guardar, noGuardado)) return;
    // The imported prescription has left the store, so the window no longer points at it.
    IdRecetaSoaps = 0;
    AspectoGuardado();
  }

  const QString interna = modo_.botiquin ? QStringLiteral("distribución interna ") : QString();
  MostrarInformacion(QStringLiteral("El recetario/recibo ") + interna + NombreFuente() + QStringLiteral(" Nº Doc: ") +
                     TxtDoc->text() + QStringLiteral(" se guardó correctamente."));
  // Synchronisation runs only after a successful save and after its message.
  SincronizarTrasGuardar();
  OpcionActual = OpcionVentana;
  // The yellow "&Nuevo" with the focus on it invites the next R/R.
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}
