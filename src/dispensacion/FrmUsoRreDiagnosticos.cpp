// The R/R window's services or diagnoses: the pick list by key and
// programme, the rows with their new/repeated marks and their number of
// attentions or days (the number list laid over the "Nro." cell), their
// removal, and the related supplies a chosen service brings into the supply
// grid while "Sum/Rel" is ticked.

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/ListaDiagnosticos.h"
#include "catalogos/ListaPrestaciones.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "dispensacion/DatosReceta.h"
#include "dispensacion/DiagnosticosReceta.h"
#include "dispensacion/FrmUsoRre.h"
#include "dispensacion/GuardadoReceta.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

namespace cr = columnas_receta;

}  // namespace

void FrmUsoRre::ConectarDiagnosticos() {
  // The grid behaviour receives a pointer to ListaNumeroAbierta so that it can keep the window's
  // flag up to date.
  diagnosticos_ = new DiagnosticosReceta(this, VfxDia, CboNro, TxtDia, CmdDiagnostico, &ListaNumeroAbierta);
  diagnosticos_->Conectar();
  AlEvento(ChkRel, QEvent::MouseMove,
           [this] { MostrarAyudaColumna(ChkRel, QStringLiteral("Mostrar/Ocultar Suministros relacionados.")); });
  connect(ChkRel, &QCheckBox::clicked, this, [this] {
    // With an empty services grid, a click only changes the box and stores no preference.
    if (VfxDia->Rows() < 1) return;
    try {
      GuardarOpcionRelacionUsuario(ChkRel);
    } catch (const ErrorBaseDatos& e) {
      MostrarDescripcionBase(e);
    }
    CmdDiagnostico->setFocus();
  });
}

// Services at S, diagnoses at V, and at P services when the programme has an
// active selected service of its own.
bool FrmUsoRre::RecetaConServicios() {
  // Source 1 (S) always gives services and 3 (V) always gives diagnoses; source 2 (P) asks the
  // store whether the programme has a service of its own.
  if (modo_.fuente != 2) return modo_.fuente == 1;
  return ExistePrestacionProgramaCodigo(IdProgramaReceta, true);
}

void FrmUsoRre::CmdDiagnostico_Click() {
  OpcionActual = OpcionVentana;
  // The shared values read by the pick lists are set from this window's own key and programme
  // before a list opens.
  IdFinanciamiento = modo_.fuente;
  IdPrograma = modo_.programa ? IdProgramaReceta : 0;
  bool servicios = false;
  try {
    servicios = RecetaConServicios();
  } catch (const ErrorBaseDatos& e) {
    MostrarDescripcionBase(e);
    return;
  }
  if (servicios)
    MostrarListaPrestaciones(this);
  else
    MostrarListaDiagnosticos(this);
  OpcionActual = OpcionVentana;
}

bool FrmUsoRre::ExistePrestacionGrilla(long long id) const { return diagnosticos_->Existe(id); }

void FrmUsoRre::CargarPrestacion(long long id, const QString& codigo, const QString& nombre) {
  IdPrestacionElegida = id;
  // When the grid does not take the row, neither the related supplies nor the counts change.
  if (!diagnosticos_->Agregar(id, codigo, nombre)) return;

  if (ChkRel->isChecked()) {
    try {
      // All the related lookups run in one unit of work; an error there is shown, and the removal
      // of rows marked "0" still follows.
      UnidadTrabajo unidad(true);
      CargarMedicamentosRelacionados(codigo);
      CargarInsumosRelacionados(codigo);
      // Rows() above 1 means at least one row below the heading.
      if (VfxSum->Rows() > 1) CompletarSuministrosRelacionados();
    } catch (const ErrorBaseDatos& e) {
      MostrarDescripcionBase(e);
    }
    QuitarSuministrosNoSeleccionados();
  }
  diagnosticos_->Contar();
  ColorearGrillaNormal(*VfxDia);
  ColorearGrillaNormal(*VfxSum);
}

// ---- Related supplies ----------------------------------------------------------------------

namespace {

// Each related code becomes a row "0", code, completed or dropped later.
void AgregarRelacionados(Grilla& grilla, const QStringList& codigos) {
  // Rows are appended at the end of the supply grid; supply "0" marks a row as not yet matched to
  // a supply.
  for (const QString& codigo : codigos) {
    grilla.AddItem();
    grilla.SetTextMatrix(grilla.Rows() - 1, cr::kSuministro, QStringLiteral("0"));
    grilla.SetTextMatrix(grilla.Rows() - 1, cr::kCodigo, codigo);
  }
}

}  // namespace

void FrmUsoRre::CargarMedicamentosRelacionados(const QString& codigo) {
  AgregarRelacionados(*VfxSum, CodigosRelacionados(Relacionados::Medicamentos, codigo, modo_.fuente,
                                                   modo_.programa ? IdProgramaReceta : 0));
}

void FrmUsoRre::CargarInsumosRelacionados(const QString& codigo) {
  AgregarRelacionados(
      *VfxSum, CodigosRelacionados(Relacionados::Insumos, codigo, modo_.fuente, modo_.programa ? IdProgramaReceta : 0));
}

void FrmUsoRre::CompletarSuministrosRelacionados() {
  for (int fila = 1; fila < VfxSum->Rows(); ++fila) {
    // Only the placeholder rows are touched, so lines already in the grid keep their values.
    if (VfxSum->TextMatrix(fila, cr::kSuministro) != QLatin1String("0")) continue;
    const SuministroRelacionado s = BuscarSuministroRelacionado(VfxSum->TextMatrix(fila, cr::kCodigo));
    // A code with no supply behind it is set to "0", which marks the row for
    // QuitarSuministrosNoSeleccionados.
    if (s.id == 0) {
      VfxSum->SetTextMatrix(fila, cr::kCodigo, QStringLiteral("0"));
      continue;
    }
    VfxSum->SetTextMatrix(fila, cr::kSuministro, QString::number(s.id));
    VfxSum->SetTextMatrix(fila, cr::kDescripcion, s.descripcion);
    // Lot and lot index "0": the line has no lot yet and is completed later through its
    // correction.
    VfxSum->SetTextMatrix(fila, cr::kLote, QStringLiteral("0"));
    VfxSum->SetTextMatrix(fila, cr::kIndiceLote, QStringLiteral("0"));
  }
}

void FrmUsoRre::QuitarSuministrosNoSeleccionados() {
  // The loop runs backwards so that removing a row does not shift the rows still to be visited.
  for (int fila = VfxSum->Rows() - 1; fila >= 1; --fila) {
    if (VfxSum->TextMatrix(fila, cr::kCodigo) != QLatin1String("0")) continue;
    // When the row is the only data row, the grid is cleared and laid out again instead of having
    // the row removed.
    if (VfxSum->Rows() == 2) {
      LimpiarGrilla(*VfxSum, true);
      ConfigurarGrillaSuministros();
    } else {
      VfxSum->RemoveItem(fila);
    }
  }
}

// ---- Marks and number --------------------------------------------------------------------

void FrmUsoRre::MarcarAtencion(bool nueva) { diagnosticos_->MarcarAtencion(nueva); }
// These three handlers only forward to the grid behaviour.
void FrmUsoRre::AbrirListaNumero() { diagnosticos_->AbrirListaNumero(); }
void FrmUsoRre::CboNro_Click() { diagnosticos_->ElegirNumero(); }
