// "&Aceptar" of the services window: the checks in their order, the
// questions, the save or the modification in one transaction
// (GuardadoPrestaciones.h), the saved look and the message; and the loading
// of a saved document to modify.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "dispensacion/FrmUsoPre.h"
#include "interfaz/DocumentoEntrada.h"
#include "interfaz/Combos.h"
#include "interfaz/Fechas.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaSumas.h"
#include "interfaz/UsoBase.h"
#include "interfaz/ValidacionDocumento.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The grid's columns read by the save.
constexpr int kId = 0;
// These indices must match ConfigurarGrilla's column order; the total sits in column 5, before the
// hidden Tarifa column.
constexpr int kCantidad = 3;
constexpr int kUnitario = 4;
constexpr int kTarifa = 6;
constexpr int kTotal = 5;

}  // namespace

// ---- Checks ---------------------------------------------------------------------------------------

bool FrmUsoPre::DocumentoRepetido() {
  // This is the same per-kind duplicate test as on Return. A database error here propagates to the
  // handler in CmdAceptar_Click.
  if (!ExisteDocumentoClase(clase_.salRre, TxtDoc->text(), true)) return false;
  return RechazarCampo(TxtDoc, QStringLiteral("El Nº Doc. (") + TxtDoc->text() +
                                   QStringLiteral(") ya fue registrado para servicios complementarios de ") +
                                   clase_.nombre + QLatin1Char('.'));
}

// Each Validar helper returns true when it finds a fault, so the first failing check stops the
// save.
bool FrmUsoPre::ValidarDocumento() {
  if (ValidarTextoVacio(TxtDoc, QStringLiteral("Registrar el número de documento."))) return false;
  // A modified document is rechecked only when its number changed: reopening 120 and saving it as
  // 120 skips the query, while saving it as 121 runs it.
  if ((!clase_.modificacion || TxtDoc->text() != DocumentoOriginal) && DocumentoRepetido()) return false;
  // Source, programme and date are checked only for new documents, since a loaded document keeps
  // them locked.
  if (!clase_.modificacion) {
    if (ValidarFuentePrograma(*CboFin, *CboPrg)) return false;
    if (ValidarFechaDocumento(*DtpFch, *CmdAceptar)) return false;
  }
  if (ValidarRepresentante(*TxtRep, *CmdRepresentante)) return false;
  if (ValidarLineasRegistradas(*VfxPre, QStringLiteral("No hay servicios registrados."), *CmdPrestacion)) return false;
  if (ValidarLineaPendiente(*VfxPre, *CmdAgregar, QStringLiteral("servicio"))) return false;
  if (ValidarObservacion(TxtObs)) return false;
  // Two rows mean the header plus one line; refusing the question sends focus back so another
  // service can be added.
  if (VfxPre->Rows() == 2 &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea guardar los servicios complementarios con un solo "
                                       "servicio?"),
                        QStringLiteral("Exc"))) {
    CmdPrestacion->setFocus();
    return false;
  }
  // The kind is checked after the field checks and before the final question, which joins
  // clase_.pregunta with the number.
  if (clase_.salRre == 0) {
    MostrarError(QStringLiteral("ACError"));
    return false;
  }
  return PreguntarUsuario(clase_.pregunta + TxtDoc->text() + QLatin1Char('?'), QStringLiteral("Que"));
}

DocumentoServicios FrmUsoPre::LeerDocumento() const {
  DocumentoServicios d;
  d.salId = IdSalida;
  d.salRre = clase_.salRre;
  d.salTip = clase_.salTip;
  d.numero = TxtNro->text();
  d.documento = TxtDoc->text();
  d.fuente = CboFin->currentIndex() >= 0 ? CboFin->currentData().toInt() : 0;
  d.programa = CboPrg->currentIndex() >= 0 ? CboPrg->currentData().toInt() : 0;
  d.representante = IdRepresentante;
  d.fecha = DtpFch->date();
  d.observacion = TxtObs->text();
  // Rows start at 1 to skip the header; quantity and unit cost are kept as the grid's text.
  for (int fila = 1; fila < VfxPre->Rows(); ++fila) {
    LineaServicio l;
    l.id = VfxPre->TextMatrix(fila, kId).toLongLong();
    l.cantidad = VfxPre->TextMatrix(fila, kCantidad);
    l.unitario = VfxPre->TextMatrix(fila, kUnitario);
    // Any mark other than "0" counts as a tariff; CmdAgregar_Click writes either "1" or "0".
    l.tarifa = VfxPre->TextMatrix(fila, kTarifa) != QLatin1String("0");
    d.lineas << l;
  }
  return d;
}

// ---- "&Aceptar" -------------------------------------------------------------------------------------

void FrmUsoPre::CmdAceptar_Click() {
  // The marks of an earlier attempt go.
  ColorearCabecera(colores::Blanco);
  // A loaded document's source and programme go back to grey after the header has been whitened.
  if (clase_.modificacion) {
    PintarFondo(CboFin, colores::SombraBoton);
    PintarFondo(CboPrg, colores::SombraBoton);
  }
  // This clears yellow marks, such as the one a duplicate service leaves on the service button or
  // a save leaves on "&Nuevo".
  for (QPushButton* boton : {CmdRepresentante, CmdPrestacion, CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar})
    PintarFondo(boton, colores::CaraBoton);
  try {
    if (!ValidarDocumento()) return;
  } catch (const ErrorBaseDatos& e) {
    // When a check hits a database error, CerrarConexion runs before the error is reported, and
    // nothing is saved.
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }

  // The document is read once before saving, so the save works from this snapshot of the fields.
  const DocumentoServicios documento = LeerDocumento();
  {
    GuardadoVentana guardado(this);
    const auto guardar = [&] {
      if (clase_.modificacion)
        ModificarDocumentoServicios(documento, clase_.nombreAuditoria);
      else
        IdSalida = GuardarDocumentoServicios(documento);
      // UltimoIdObservacion is read right after the save, so F5 gets the key as it stands after
      // this save.
      ObservacionGuardada = UltimoIdObservacion;
    };
    if (!guardado.Guardar(guardar,
                          QStringLiteral("No se pudo guardar el documento; no se guardó ninguno de sus datos.")))
      return;
  }
  DocumentoOriginal = documento.documento;
  AspectoGuardado();
  MostrarInformacion(QStringLiteral("Los servicios complemetarios Nº Doc: ") + documento.documento +
                     (clase_.modificacion ? QStringLiteral(" se modificaron correctamente.")
                                          : QStringLiteral(" se guardaron correctamente.")));
  OpcionActual = OpcionVentana;
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus();
}

// ---- A saved document to modify -----------------------------------------------------------------

void FrmUsoPre::CargarPrestacionesCom(long long salId, const QString& numero, const QString& documento,
                                      const QString& /*fuente*/, const QString& /*programa*/,
                                      const QString& representante, const QDate& fecha, long long repId,
                                      long long obsId, int finId, int prgId) {
  // Everything is cleared and the grid rebuilt before the saved values go in. The source and
  // programme texts go unused because the combos are selected by key.
  LimpiarDatosFijos();
  LimpiarCabecera();
  LimpiarDetalle();
  LimpiarGrilla(*VfxPre, true);
  ConfigurarGrilla();
  IdSalida = salId;
  IdRepresentante = repId;
  DocumentoOriginal = documento;
  TxtNro->setText(numero);
  TxtDoc->setText(documento);
  FijarFecha(fecha);
  TxtRep->setText(representante);
  IdFinanciamiento = finId;
  IdPrograma = prgId;
  try {
    UnidadTrabajo unidad(true);
    CargarFuentesCombo(*CboFin, false);
    CargarProgramasCombo(*CboPrg, false);
    bool valida = false;
    // When LineasSonPrestaciones reports the pair as not valid, no lines are loaded and the grid
    // stays empty.
    const bool prestaciones = LineasSonPrestaciones(finId, prgId, false, &valida);
    if (valida) {
      // Sources S and V keep their lines under programme 0.
      const int programa = finId == 2 ? prgId : 0;
      if (prestaciones)
        CargarPrestacionesDocumento(*VfxPre, salId, finId, programa);
      else
        CargarDiagnosticosDocumento(*VfxPre, salId, finId, programa);
      AjustarCostosGrilla(*VfxPre->Modelo());
    }
    TxtObs->setText(ObtenerTextoObservacion(obsId));
  } catch (const ErrorBaseDatos& e) {
    // A failed read drops the half-loaded document and returns the window to the locked look.
    MostrarErrorBase(e);
    AspectoBloqueado();
    return;
  }
  // HabilitarProgramaFuente runs between the two selections, so the programme combo is set up for
  // the source before its key is chosen.
  SeleccionarDatoCombo(*CboFin, finId);
  HabilitarProgramaFuente(*CboFin, *CboPrg);
  SeleccionarDatoCombo(*CboPrg, prgId);
  TxtTot->setText(SumarColumnaGrilla(*VfxPre, kTotal));
  AspectoEdicion();
  TxtDoc->setFocus();
}

bool FrmUsoPre::CargarDocumentoRegistro() {
  std::optional<CabeceraServicios> c;
  try {
    UnidadTrabajo unidad(true);
    // The header is read by the list's key and this window's salRre, so a document of another kind
    // yields none and the method returns false.
    c = LeerCabeceraServicios(IdRegistro, clase_.salRre);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return false;
  }
  if (!c) return false;
  CargarPrestacionesCom(c->salId, c->numero, c->documento, c->fuente, c->programa, c->representante, c->fecha, c->repId,
                        c->obsId, c->finId, c->prgId);
  return true;
}
