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
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "dispensacion/DatosReceta.h"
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

namespace cd = columnas_diagnostico;
namespace cr = columnas_receta;

// Data rows of the services grid kept in view when a row is added.
constexpr int kFilasVisibles = 4;
// The width of the number list laid over the "Nro." cell (twips).
constexpr int kAnchoListaNumero = 736;

// The number list closes when it loses the focus, except to its own
// dropped-down list.
class FiltroListaNumero : public QObject {
 public:
  FiltroListaNumero(QComboBox* lista, std::function<void()> alSalir)
      : QObject(lista), lista_(lista), alSalir_(std::move(alSalir)) {}

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
        !lista_->view()->isVisible())
      alSalir_();
    return QObject::eventFilter(objeto, evento);
  }

 private:
  QComboBox* lista_;
  std::function<void()> alSalir_;
};

// The hint over a services row is its name, whatever the column.
class FiltroAyudaDiagnosticos : public QObject {
 public:
  explicit FiltroAyudaDiagnosticos(Grilla* grilla) : QObject(grilla), grilla_(grilla) {}

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::MouseMove) {
      const QModelIndex celda = grilla_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
      if (celda.isValid() && celda.row() >= grilla_->FixedRows())
        grilla_->setToolTip(grilla_->TextMatrix(celda.row(), cd::kNombre));
      return false;
    }
    if (evento->type() == QEvent::ToolTip) {
      if (grilla_->toolTip().isEmpty())
        QToolTip::hideText();
      else
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), grilla_->toolTip(), grilla_->viewport());
      return true;
    }
    return false;
  }

 private:
  Grilla* grilla_;
};

}  // namespace

void FrmUsoRre::ConectarDiagnosticos() {
  VfxDia->viewport()->setMouseTracking(true);
  VfxDia->viewport()->installEventFilter(new FiltroAyudaDiagnosticos(VfxDia));
  // N and R mark the attention (MarcarAtencion), O opens the number list:
  // on the button and on the grid alike.
  const auto teclaAtencion = [this](int tecla) {
    switch (tecla) {
      case Qt::Key_N:
        MarcarAtencion(true);
        return true;
      case Qt::Key_R:
        MarcarAtencion(false);
        return true;
      case Qt::Key_O:
        AbrirListaNumero();
        return true;
      default:
        return false;
    }
  };
  AlTeclas(CmdDiagnostico, [this, teclaAtencion](int tecla) {
    if (teclaAtencion(tecla)) return true;
    if (tecla != Qt::Key_F2) return false;
    if (VfxDia->Rows() > 1) VfxDia->setFocus();
    return true;
  });
  AlTeclas(VfxDia, [this, teclaAtencion](int tecla) {
    if (teclaAtencion(tecla)) return true;
    switch (tecla) {
      case Qt::Key_Delete:
        VfxDia_Suprimir();
        return true;
      case Qt::Key_F2:
        if (CmdDiagnostico->isEnabled()) CmdDiagnostico->setFocus();
        return true;
      default:
        return false;
    }
  });
  AlEvento(VfxDia, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxDia); });
  connect(VfxDia, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) { VfxDia_Click(indice.column()); });

  connect(CboNro, qOverload<int>(&QComboBox::activated), this, [this](int) { CboNro_Click(); });
  // The dropped-down list is shown in a popup frame of its own.
  AlEvento(CboNro->view()->parentWidget(), QEvent::Show, [this] { ListaNumeroAbierta = true; });
  CboNro->installEventFilter(new FiltroListaNumero(CboNro, [this] { CerrarListaNumero(); }));
  AlTeclas(CboNro, [this](int tecla) {
    if (tecla == Qt::Key_Return) {
      EscribirNumero();
      CboNro->setCurrentIndex(0);
      CboNro->hide();
      SeleccionarPrimeraFila(*VfxDia);
      VfxDia->setFocus();
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      CboNro->hide();
      SeleccionarPrimeraFila(*VfxDia);
      VfxDia->setFocus();
      return true;
    }
    return false;
  });

  AlEvento(ChkRel, QEvent::MouseMove,
           [this] { MostrarAyudaColumna(ChkRel, QStringLiteral("Mostrar/Ocultar Suministros relacionados.")); });
  connect(ChkRel, &QCheckBox::clicked, this, [this] {
    if (VfxDia->Rows() < 1) return;
    try {
      GuardarOpcionRelacionUsuario(ChkRel);
    } catch (const ErrorBaseDatos& e) {
      MostrarError(e.Descripcion());
    }
    CmdDiagnostico->setFocus();
  });
}

// Services at S, diagnoses at V, and at P services when the programme has an
// active selected service of its own.
bool FrmUsoRre::RecetaConServicios() {
  if (modo_.fuente != 2) return modo_.fuente == 1;
  return ExistePrestacionProgramaCodigo(IdProgramaReceta, true);
}

void FrmUsoRre::CmdDiagnostico_Click() {
  OpcionActual = OpcionVentana;
  IdFinanciamiento = modo_.fuente;
  IdPrograma = modo_.programa ? IdProgramaReceta : 0;
  bool servicios = false;
  try {
    servicios = RecetaConServicios();
  } catch (const ErrorBaseDatos& e) {
    MostrarError(e.Descripcion());
    return;
  }
  if (servicios)
    MostrarListaPrestaciones(this);
  else
    MostrarListaDiagnosticos(this);
  OpcionActual = OpcionVentana;
}

bool FrmUsoRre::ExistePrestacionGrilla(long long id) const {
  return ExisteNumeroEnGrilla(*VfxDia, cd::kId, id);
}

void FrmUsoRre::CargarPrestacion(long long id, const QString& codigo, const QString& nombre) {
  IdPrestacionElegida = id;
  if (ExistePrestacionGrilla(id)) {
    MostrarAdvertencia(QStringLiteral("Este diagnóstico ya fue registrado."));
    PintarFondo(CmdDiagnostico, colores::Amarillo);
    return;
  }
  try {
    ObtenerDatosPrestacion(codigo);
  } catch (const ErrorBaseDatos& e) {
    MostrarError(e.Descripcion());
    return;
  }
  VfxDia->AddItem();
  const int fila = VfxDia->Rows() - 1;
  VfxDia->SetTextMatrix(fila, cd::kId, QString::number(id));
  VfxDia->SetTextMatrix(fila, cd::kCodigo, codigo);
  VfxDia->SetTextMatrix(fila, cd::kNombre, nombre);
  DibujarCasillaCelda(*VfxDia, fila, cd::kNueva, 1);
  DibujarCasillaCelda(*VfxDia, fila, cd::kRepetida, 0);
  VfxDia->SetTextMatrix(fila, cd::kNumero, QStringLiteral("1"));
  VfxDia->SetTextMatrix(fila, cd::kTarifa, QString::number(SbsPrestacion));
  // The last data rows stay in view.
  if (VfxDia->Rows() > kFilasVisibles) VfxDia->ShowCell(fila, cd::kCodigo);

  if (ChkRel->isChecked()) {
    try {
      UnidadTrabajo unidad(true);
      CargarMedicamentosRelacionados(codigo);
      CargarInsumosRelacionados(codigo);
      if (VfxSum->Rows() > 1) CompletarSuministrosRelacionados();
    } catch (const ErrorBaseDatos& e) {
      MostrarError(e.Descripcion());
    }
    QuitarSuministrosNoSeleccionados();
  }
  TxtDia->setText(QString::number(VfxDia->Rows() - 1));
  ColorearGrillaNormal(*VfxDia);
  ColorearGrillaNormal(*VfxSum);
}

// ---- Related supplies ----------------------------------------------------------------------

namespace {

// Each related code becomes a row "0", code, completed or dropped later.
void AgregarRelacionados(Grilla& grilla, const QStringList& codigos) {
  for (const QString& codigo : codigos) {
    grilla.AddItem();
    grilla.SetTextMatrix(grilla.Rows() - 1, cr::kSuministro, QStringLiteral("0"));
    grilla.SetTextMatrix(grilla.Rows() - 1, cr::kCodigo, codigo);
  }
}

}  // namespace

void FrmUsoRre::CargarMedicamentosRelacionados(const QString& codigo) {
  AgregarRelacionados(*VfxSum, CodigosRelacionados(Relacionados::Medicamentos, codigo, modo_.fuente, modo_.programa ? IdProgramaReceta : 0));
}

void FrmUsoRre::CargarInsumosRelacionados(const QString& codigo) {
  AgregarRelacionados(*VfxSum, CodigosRelacionados(Relacionados::Insumos, codigo, modo_.fuente, modo_.programa ? IdProgramaReceta : 0));
}

void FrmUsoRre::CompletarSuministrosRelacionados() {
  for (int fila = 1; fila < VfxSum->Rows(); ++fila) {
    if (VfxSum->TextMatrix(fila, cr::kSuministro) != QLatin1String("0")) continue;
    const SuministroRelacionado s = BuscarSuministroRelacionado(VfxSum->TextMatrix(fila, cr::kCodigo));
    if (s.id == 0) {
      VfxSum->SetTextMatrix(fila, cr::kCodigo, QStringLiteral("0"));
      continue;
    }
    VfxSum->SetTextMatrix(fila, cr::kSuministro, QString::number(s.id));
    VfxSum->SetTextMatrix(fila, cr::kDescripcion, s.descripcion);
    VfxSum->SetTextMatrix(fila, cr::kLote, QStringLiteral("0"));
    VfxSum->SetTextMatrix(fila, cr::kIndiceLote, QStringLiteral("0"));
  }
}

void FrmUsoRre::QuitarSuministrosNoSeleccionados() {
  for (int fila = VfxSum->Rows() - 1; fila >= 1; --fila) {
    if (VfxSum->TextMatrix(fila, cr::kCodigo) != QLatin1String("0")) continue;
    if (VfxSum->Rows() == 2) {
      LimpiarGrilla(*VfxSum, true);
      ConfigurarGrillaSuministros();
    } else {
      VfxSum->RemoveItem(fila);
    }
  }
}

// ---- Marks, number and removal -------------------------------------------------------------

void FrmUsoRre::MarcarAtencion(bool nueva) {
  if (VfxDia->Rows() <= 1) return;
  if (VfxDia->Row() < 1) VfxDia->SetRow(1);
  const int fila = VfxDia->Row();
  DibujarCasillaCelda(*VfxDia, fila, cd::kNueva, nueva ? 1 : 0);
  DibujarCasillaCelda(*VfxDia, fila, cd::kRepetida, nueva ? 0 : 1);
}

void FrmUsoRre::VfxDia_Click(int columna) {
  if (VfxDia->Rows() <= 1) return;
  if (columna == cd::kNueva || columna == cd::kRepetida) {
    CboNro->hide();
    MarcarAtencion(columna == cd::kNueva);
  } else if (columna == cd::kNumero) {
    AbrirListaNumero();
  } else {
    SeleccionarPrimeraFila(*VfxDia);
  }
}

void FrmUsoRre::AbrirListaNumero() {
  ListaNumeroAbierta = false;
  if (VfxDia->Rows() <= 1 || CboNro->count() == 0) return;
  if (VfxDia->Row() < 1) VfxDia->SetRow(1);
  VfxDia->SetCol(cd::kNumero);
  VfxDia->ShowCell(VfxDia->Row(), cd::kNumero);
  const QRect celda = VfxDia->visualRect(VfxDia->model()->index(VfxDia->Row(), cd::kNumero));
  const QPoint lugar = VfxDia->viewport()->mapTo(this, celda.topLeft());
  CboNro->setGeometry(lugar.x(), lugar.y(), Pixeles(kAnchoListaNumero), CboNro->height());
  CboNro->setCurrentIndex(0);
  CboNro->show();
  CboNro->raise();
  CboNro->setFocus();
  ResaltarSeleccionAmarillo(*VfxDia);
}

void FrmUsoRre::EscribirNumero() {
  if (VfxDia->Rows() <= 1 || VfxDia->Row() < 1) return;
  const QString texto = CboNro->currentText();
  VfxDia->SetTextMatrix(VfxDia->Row(), cd::kNumero, texto.isEmpty() ? QStringLiteral("1") : texto);
}

void FrmUsoRre::CboNro_Click() {
  // Choosing "1" on opening and moving through the closed list write nothing.
  if (!ListaNumeroAbierta) return;
  EscribirNumero();
  SeleccionarPrimeraFila(*VfxDia);
  VfxDia->setFocus();
}

void FrmUsoRre::CerrarListaNumero() {
  ListaNumeroAbierta = false;
  CboNro->setCurrentIndex(0);
  CboNro->hide();
}

void FrmUsoRre::VfxDia_Suprimir() {
  if (VfxDia->Rows() <= 1) return;
  if (VfxDia->Row() < 1) VfxDia->SetRow(1);
  ResaltarSeleccionRojo(*VfxDia);
  if (PreguntarUsuario(QStringLiteral("¿Desea eliminar el diagnóstico (") +
                           VfxDia->TextMatrix(VfxDia->Row(), cd::kNombre) + QStringLiteral(")?"),
                       QStringLiteral("Que"))) {
    VfxDia->RemoveItem(VfxDia->Row());
    TxtDia->setText(QString::number(VfxDia->Rows() - 1));
  }
  SeleccionarPrimeraFila(*VfxDia);
  if (VfxDia->Rows() <= 1)
    CmdDiagnostico->setFocus();
  else
    VfxDia->setFocus();
}
