// The transfer's "&Aceptar" (the checks in their order, the confirmation and
// the amount question, the save in one transaction), "&Nuevo", "&Cancelar",
// the loading of a saved transfer for its modification, the three looks and
// F5 into the services viewer.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "dispensacion/FrmUsoPreTra.h"
#include "dispensacion/FrmUsoRep.h"
#include "dispensacion/GuardadoTraslado.h"
#include "dispensacion/LineasUsoRep.h"
#include "interfaz/Combos.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/ValidacionDocumento.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using dispensacion::DocumentoTraslado;

namespace {

// Grid columns read by Guardar: 0 the service or diagnosis id, 3 the quantity, 5 the line total,
// out of the 6 that CargarLineasDocumento loads.
constexpr int kColId = 0;
constexpr int kColCantidad = 3;
constexpr int kColTotal = 5;

// The list of saved service documents, which lands with the document lists.
const QString kListaDocumentos = QStringLiteral("OtrLisPrc");
const QString kClaseTraslado = QStringLiteral("Traslados de Emergencia");

// The document's total as stored: two decimals, no thousands separator.
QString TotalSinSeparador(const QString& total) {
  return QString::number(LeerNumeroFlexible(QString(total).remove(QLatin1Char(','))), 'f', 2);
}

}  // namespace

// ---- The three looks ------------------------------------------------------------------------

void FrmUsoPreTra::AspectoBloqueado() {
  // Setting VentanaBloqueada makes "&Cancelar" close the window instead of discarding.
  ColorearDatosFijos(colores::SombraBoton);
  ColorearCabecera(colores::SombraBoton);
  ColorearDetalle(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxTra);
  VentanaBloqueada = true;
  HabilitarRepresentante(false);
  HabilitarCabecera(false);
  HabilitarDetalle(false);
  for (QPushButton* boton : {CmdPaciente, CmdPrestacion, CmdRepresentante, CmdAgregar, CmdAceptar})
    boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// In modification the source, programme and date are locked. In register mode the programme stays
// off unless the source is at index 1. The detail and "&Agregar" wait for a picked service.
void FrmUsoPreTra::AspectoEdicion() {
  ColorearDatosFijos(colores::Blanco);
  ColorearCabecera(colores::Blanco);
  ColorearDetalle(colores::SombraBoton);
  ColorearGrillaNormal(*VfxTra);
  // Needed because the cancel path disables the grid and AspectoBloqueado does not enable it
  // again.
  VfxTra->setEnabled(true);
  VentanaBloqueada = false;
  HabilitarCabecera(true);
  if (Modificacion()) {
    CboFin->setEnabled(false);
    CboPrg->setEnabled(false);
    // The modification does not write the date: it is shown, not offered.
    DtpFch->setEnabled(false);
  } else if (CboFin->currentIndex() != 1) {
    CboPrg->setEnabled(false);
  }
  HabilitarDetalle(false);
  for (QPushButton* boton : {CmdRepresentante, CmdPaciente, CmdPrestacion, CmdAceptar}) boton->setEnabled(true);
  CmdAgregar->setEnabled(false);
  CmdNuevo->setEnabled(false);
}

// The cyan grid selection set here is the mark MostrarGuardado tests before opening the viewer.
void FrmUsoPreTra::AspectoGuardado() {
  LimpiarDetalle();
  ColorearDatosFijos(colores::Cian);
  ColorearCabecera(colores::Cian);
  ColorearDetalle(colores::Cian);
  ColorearGrillaSeleccion(*VfxTra);
  VfxTra->setEnabled(false);
  VentanaBloqueada = true;
  HabilitarRepresentante(false);
  HabilitarCabecera(false);
  HabilitarDetalle(false);
  for (QPushButton* boton : {CmdPaciente, CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar})
    boton->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// ---- "&Aceptar" ------------------------------------------------------------------------------

bool FrmUsoPreTra::Verificar() {
  // The yellow left on "&Nuevo" or "&Cancelar" after a save or cancel is reset. The checks then
  // run in order, each failing one stopping with its message and focus.
  ColorearCabecera(colores::Blanco);
  for (QPushButton* boton :
       {CmdRepresentante, CmdPaciente, CmdPrestacion, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar})
    PintarFondo(boton, colores::CaraBoton);
  if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
  // In modification an unchanged number would match its own saved row, so the check runs only when
  // it was edited.
  if (!Modificacion() || TxtDoc->text() != DocumentoOriginal) {
    if (ExisteRegistro(QStringLiteral("TblSalidas"), 1, QStringLiteral("SalDoc"), TxtDoc->text(), {}, {}, {}, {}, 1,
                       QStringLiteral("SalRre"), dispensacion::kSalRreTraslado, {}, 0, {}, 0, true)) {
      RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + TxtDoc->text() +
                                QStringLiteral(") ya fue registrado para servicios complementarios de traslados de "
                                               "emergencia."));
      return false;
    }
  }
  // Source, programme and date are locked in modification, so they are checked only when
  // registering.
  if (!Modificacion()) {
    if (ValidarFuentePrograma(*CboFin, *CboPrg)) return false;
    if (ValidarFechaDocumento(*DtpFch, *CmdAceptar)) return false;
  }
  if (ValidarTextoVacio(TxtRep, QStringLiteral("Seleccione un representante de la lista de representantes."))) {
    CmdRepresentante->setFocus();
    return false;
  }
  if (ValidarTextoVacio(TxtPac, QStringLiteral("Seleccione un paciente de la lista de pacientes."))) {
    CmdPaciente->setFocus();
    return false;
  }
  if (ValidarLineasRegistradas(*VfxTra, QStringLiteral("No hay servicios registrados."), *CmdPrestacion)) return false;
  if (ValidarLineaPendiente(*VfxTra, *CmdAgregar, QStringLiteral("servicio"))) return false;
  if (ValidarObservacion(TxtObs)) return false;
  const QString numero = TxtDoc->text();
  const QString pregunta =
      Modificacion()
          ? QStringLiteral(
                "¿Desea guardar las modificaciones de servicios complementarios de traslados de emergencia "
                "Nº Doc: ")
          : QStringLiteral("¿Desea guardar los servicios complementarios de traslados de emergencia Nº Doc: ");
  // Both questions must be answered yes: the save, then the total amount in Bs.
  if (!PreguntarUsuario(pregunta + numero + QLatin1Char('?'), QStringLiteral("Que"))) return false;
  return PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro que el monto total del traslado es de ") +
                              TxtTot->text() + QStringLiteral(" Bs.?"),
                          QStringLiteral("Exc"));
}

// A database error during the checks is shown and cancels the save. Guardar runs outside this try.
void FrmUsoPreTra::CmdAceptar_Click() {
  bool seguir = false;
  try {
    seguir = Verificar();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  if (seguir) Guardar();
}

void FrmUsoPreTra::Guardar() {
  DocumentoTraslado d;
  d.salId = IdSalida;
  d.numero = TxtNro->text();
  d.documento = TxtDoc->text();
  d.fuente = CboFin->currentData().toInt();
  // 0 when no programme is selected.
  d.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
  d.paciente = IdPaciente;
  d.representante = IdRepresentante;
  d.anios = AniosPaciente;
  d.meses = MesesPaciente;
  d.dias = DiasPaciente;
  d.total = TotalSinSeparador(TxtTot->text());
  d.observacion = TxtObs->text();
  d.fecha = DtpFch->date();
  // Row 0 is the title row; each later row becomes one line of the document.
  for (int fila = 1; fila < VfxTra->Rows(); ++fila) {
    d.lineas.append({VfxTra->TextMatrix(fila, kColId).toLongLong(), VfxTra->TextMatrix(fila, kColCantidad),
                     VfxTra->TextMatrix(fila, kColTotal)});
  }
  {
    // Guardar returns false when the save did not go through; the early return then keeps the
    // editing look and skips the message.
    GuardadoVentana guardado(this);
    const auto guardar = [&] {
      if (Modificacion()) {
        dispensacion::ModificarTraslado(d);
      } else {
        // The new id is kept so F5 and the viewer find the saved transfer.
        IdSalida = dispensacion::GuardarTraslado(d);
      }
      // Source 2 with service lines also leaves the source and programme in the shared
      // IdFinanciamiento and IdPrograma.
      if (d.fuente == 2 &&
          dispensacion::OrigenLineasDocumento(d.fuente, d.programa) == dispensacion::OrigenLineas::Servicios) {
        IdFinanciamiento = 2;
        IdPrograma = d.programa;
      }
    };
    if (!guardado.Guardar(guardar)) return;
  }
  AspectoGuardado();
  MostrarInformacion(
      QStringLiteral("El servicio complemetario Nº Doc: ") + d.documento +
      (Modificacion() ? QStringLiteral(" se modificó correctamente.") : QStringLiteral(" se guardó correctamente.")));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

// ---- "&Nuevo" and "&Cancelar" --------------------------------------------------------------------

void FrmUsoPreTra::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  if (Modificacion()) {
    // The list hands the chosen transfer back through
    // CargarPrestacionesComTra.
    AbrirVentanaModal(kListaDocumentos);
    return;
  }
  LimpiarDatosFijos();
  LimpiarCabecera();
  LimpiarDetalle();
  IdRepresentante = 0;
  IdPaciente = 0;
  nacimientoPaciente_ = QDate();
  IdSalida = 0;
  // Grid cleared and retitled before the new number and combos are loaded.
  LimpiarGrilla(*VfxTra, true);
  ConfigurarGrilla();
  // Numbering: with 41 transfers counted, TxtNro shows 42. If the base cannot be opened the window
  // stays locked.
  const ResultadoBase uso = EnBaseLocal([&] {
    TxtNro->setText(QString::number(dispensacion::ContarTraslados() + 1));
    CargarFuentesCombo(*CboFin, false);
    CargarProgramasCombo(*CboPrg, false);
  });
  if (uso.SinAbrir()) return;
  // No source or programme is preselected, so Verificar makes the person choose.
  CboFin->setCurrentIndex(-1);
  CboPrg->setCurrentIndex(-1);
  AspectoEdicion();
  TxtDoc->setFocus();
}

void FrmUsoPreTra::CmdCancelar_Click() {
  // Locked or saved, there is nothing to discard, so the window closes.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // The question is told whether the enabled grid holds lines; a "no" keeps the transfer under
  // way.
  if (!PreguntarCancelarDocumento(VfxTra->isEnabled() && VfxTra->Rows() > 1)) return;
  LimpiarDatosFijos();
  LimpiarCabecera();
  LimpiarDetalle();
  IdPaciente = 0;
  IdRepresentante = 0;
  nacimientoPaciente_ = QDate();
  LimpiarGrilla(*VfxTra, false);
  AspectoBloqueado();
  // AspectoBloqueado leaves the grid's enabled state alone, so it is disabled here.
  VfxTra->setEnabled(false);
  for (QPushButton* boton : {CmdRepresentante, CmdPaciente, CmdPrestacion, CmdAgregar, CmdAceptar, CmdNuevo})
    PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
}

// ---- A saved transfer for its modification ------------------------------------------------------------

void FrmUsoPreTra::CargarPrestacionesComTra(long long salId, const QString& numero, const QString& documento,
                                            const QString&, const QString&, const QString& representante,
                                            const QDate& fecha, long long repId, long long obsId, int finId,
                                            int prgId) {
  // Cleared first so nothing of the previous transfer survives the load.
  LimpiarDatosFijos();
  LimpiarCabecera();
  LimpiarDetalle();
  LimpiarGrilla(*VfxTra, true);
  ConfigurarGrilla();
  IdSalida = salId;
  IdRepresentante = repId;
  DocumentoOriginal = documento;
  TxtNro->setText(numero);
  TxtDoc->setText(documento);
  {
    // Blocked so loading the saved date neither validates it nor recomputes the stored age.
    const QSignalBlocker bloqueo(DtpFch);
    DtpFch->setDate(fecha);
  }
  TxtRep->setText(representante);
  IdFinanciamiento = finId;
  IdPrograma = prgId;
  const ResultadoBase uso = EnBaseLocal([&] {
    CargarFuentesCombo(*CboFin, false);
    CargarProgramasCombo(*CboPrg, false);
    CargarPacienteDocumento();
    CargarLineasDocumento(finId, prgId);
    TxtObs->setText(ObtenerTextoObservacion(obsId));
  });
  if (uso.SinAbrir()) return;
  SeleccionarDatoCombo(*CboFin, finId);
  SeleccionarDatoCombo(*CboPrg, prgId);
  // setCurrentIndex does not emit activated, so the source handler is called by hand. It runs
  // HabilitarProgramaFuente, after which the programme is selected again for source 2.
  CboFin_Click();
  if (finId == 2) SeleccionarDatoCombo(*CboPrg, prgId);
  // TxtTot is rebuilt from the loaded lines.
  RecalcularTotal();
  AspectoEdicion();
}

// The stored age is shown as saved, for example "…, 34a. 2m. 5d. (M)", not recomputed. It is only
// recomputed if the person picks a patient again.
void FrmUsoPreTra::CargarPacienteDocumento() {
  const dispensacion::PacienteTraslado p = dispensacion::LeerPacienteTraslado(IdSalida);
  if (!p.encontrado) {
    // A patient no longer in the register: none is shown, and the save asks
    // for one.
    IdPaciente = 0;
    return;
  }
  IdPaciente = p.id;
  AniosPaciente = p.anios;
  MesesPaciente = p.meses;
  DiasPaciente = p.dias;
  nombrePaciente_ = p.nombre;
  sexoPaciente_ = p.sexo;
  nacimientoPaciente_ = p.nacimiento;
  estadoPaciente_ = p.estado;
  TxtPac->setText(QStringLiteral("%1, %2, %3a. %4m. %5d. (%6)")
                      .arg(p.nombre, EscribirFechaTexto(p.nacimiento), QString::number(p.anios),
                           QString::number(p.meses), QString::number(p.dias), p.sexo));
  BloquearTexto(TxtPac, p.estado);
}

void FrmUsoPreTra::CargarLineasDocumento(int finId, int prgId) {
  // The source and programme decide whether the saved lines are read as services or as diagnoses.
  const bool servicios = dispensacion::OrigenLineasDocumento(finId, prgId) == dispensacion::OrigenLineas::Servicios;
  if (finId == 2 && servicios) {
    IdFinanciamiento = 2;
    IdPrograma = prgId;
  }
  const dispensacion::ConsultaTraslado consulta =
      dispensacion::ConsultaLineasTraslado(servicios, IdSalida, finId, prgId);
  CargarGrilla(*VfxTra, consulta.sql, 6, QStringLiteral("No hay servicios registrados."), false, consulta.valores);
}

// ---- F5: the saved transfer in the viewer --------------------------------------------------------

void FrmUsoPreTra::MostrarGuardado() {
  // Only the saved look colours the grid selection cyan, so F5 does nothing while editing or
  // locked.
  if (VfxTra->BackColorSel() != colores::Cian) return;
  const int programa = CboPrg->currentText().isEmpty() ? 0 : CboPrg->currentData().toInt();
  FrmUsoRep::MostrarGuardado(OpcionVentana, IdSalida, TxtNro->text(), TxtDoc->text(), kClaseTraslado,
                             CboFin->currentText(), CboPrg->currentText(),
                             QLocale(QLocale::Spanish).monthName(DtpFch->date().month()).toLower(), TxtRep->text(),
                             UltimoIdObservacion, CboFin->currentData().toInt(), programa);
}
