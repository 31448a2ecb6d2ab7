#include "catalogos/FrmAdmRegPrg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "catalogos/RegistroProgramas.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Aspecto.h"
#include "interfaz/Ayudas.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "interfaz/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/Validadores.h"
#include "plataforma/Grilla.h"

namespace {

constexpr int kColumnaActivo = 3;

QFont Negrita(QFont fuente) {
  fuente.setBold(true);
  return fuente;
}

QLabel* Etiqueta(QWidget* padre, const QString& texto, const QRect& lugar, double escala = 1.0) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setGeometry(lugar);
  QFont fuente = Negrita(etiqueta->font());
  fuente.setPointSizeF(fuente.pointSizeF() * escala);
  etiqueta->setFont(fuente);
  return etiqueta;
}

QLineEdit* Caja(QWidget* padre, const char* nombre, int largo, const QRect& lugar) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(QLatin1String(nombre));
  caja->setMaxLength(largo);
  caja->setGeometry(lugar);
  caja->setFont(Negrita(caja->font()));
  InstalarFiltro(caja, TipoFiltro::Texto);
  return caja;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar,
                   const QString& ayuda) {
  auto* boton = new QPushButton(texto, padre);
  boton->setObjectName(QLatin1String(nombre));
  boton->setAutoDefault(false);
  boton->setGeometry(lugar);
  boton->setFont(Negrita(boton->font()));
  PintarFondo(boton, colores::CaraBoton);
  AlEvento(boton, QEvent::MouseMove, [boton, ayuda] { MostrarAyudaBoton(boton, ayuda); });
  return boton;
}

// The text of the data cell under the pointer becomes the grid's tooltip.
class FiltroAyudaCelda : public QObject {
 public:
  explicit FiltroAyudaCelda(Grilla* grilla) : QObject(grilla), grilla_(grilla) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::MouseMove) return false;
    const QPoint punto = static_cast<QMouseEvent*>(evento)->position().toPoint();
    const QModelIndex indice = grilla_->indexAt(punto);
    const bool dato = indice.isValid() && indice.row() >= grilla_->FixedRows();
    grilla_->setToolTip(dato ? grilla_->TextMatrix(indice.row(), indice.column()) : QString());
    return false;
  }

 private:
  Grilla* grilla_;
};

}  // namespace

FrmAdmRegPrg::FrmAdmRegPrg(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmRegPrg"));
  setWindowTitle(QStringLiteral("Administración > Registros > Programas de Salud"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  Etiqueta(this, QStringLiteral("Programas de Salud"), QRect(15, 6, 500, 28), 1.4);
  Etiqueta(this, QStringLiteral("Programas de Salud Registrados"), QRect(15, 40, 500, 18));
  VfxPrg = new Grilla(this);
  VfxPrg->setObjectName(QStringLiteral("VfxPrg"));
  VfxPrg->setGeometry(15, 60, 990, 440);

  Etiqueta(this, QStringLiteral("Datos del Programa de Salud"), QRect(15, 512, 500, 18));
  Etiqueta(this, QStringLiteral("Nombre:"), QRect(15, 540, 60, 21));
  TxtNom = Caja(this, "TxtNom", 200, QRect(80, 540, 640, 21));
  Etiqueta(this, QStringLiteral("Siglas:"), QRect(740, 540, 55, 21));
  TxtSgs = Caja(this, "TxtSgs", 15, QRect(800, 540, 205, 21));
  TxtSgs->setAlignment(Qt::AlignCenter);

  CmdAceptar = Boton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(690, 612, 97, 25), QStringLiteral("AC1"));
  CmdNuevo = Boton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(797, 612, 97, 25), QStringLiteral("NU1"));
  CmdCancelar =
      Boton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(904, 612, 97, 25), QStringLiteral("CA1"));

  setTabOrder(CmdNuevo, TxtNom);
  setTabOrder(TxtNom, TxtSgs);
  setTabOrder(TxtSgs, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
  setTabOrder(CmdCancelar, VfxPrg);

  AlPresionarTecla(TxtNom, Qt::Key_Return, [this] { TxtSgs->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(TxtSgs, Qt::Key_Return, [this] { CmdAceptar->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(VfxPrg, Qt::Key_Return, [this] {
    if (TxtNom->isEnabled()) TxtNom->setFocus(Qt::TabFocusReason);
  });
  AlEvento(VfxPrg, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxPrg); });
  VfxPrg->viewport()->setMouseTracking(true);
  VfxPrg->viewport()->installEventFilter(new FiltroAyudaCelda(VfxPrg));
  InstalarMenuGrilla(VfxPrg);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegPrg::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegPrg::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegPrg::Cancelar);

  InstalarColoresFocoHijos();

  // Load: locked and empty; the grid is filled at "&Nuevo".
  ColorearCampos(colores::SombraBoton);
  HabilitarCampos(false);
  ColorearGrillaBloqueada(*VfxPrg);
  VfxPrg->setEnabled(false);
  CmdAceptar->setEnabled(false);
  VentanaBloqueada = true;
}

void FrmAdmRegPrg::LimpiarCampos() {
  TxtNom->clear();
  TxtSgs->clear();
}

void FrmAdmRegPrg::ColorearCampos(ColorVb color) {
  PintarFondo(TxtNom, color);
  PintarFondo(TxtSgs, color);
}

void FrmAdmRegPrg::HabilitarCampos(bool habilitar) {
  TxtNom->setEnabled(habilitar);
  TxtSgs->setEnabled(habilitar);
}

// ---- "&Nuevo" ------------------------------------------------------------------------------

void FrmAdmRegPrg::Nuevo() {
  OpcionActual = OpcionVentana;
  LimpiarGrilla(*VfxPrg, true);
  LimpiarCampos();
  TitularGrillaProgramas(*VfxPrg);
  if (!AbrirBaseLocal()) return;
  try {
    CargarGrillaProgramas(*VfxPrg);
  } catch (const ErrorBaseDatos&) {
    CerrarConexion();
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  CerrarConexion();
  DibujarCasillasGrilla(*VfxPrg, kColumnaActivo);
  ColorearCampos(colores::Blanco);
  ColorearGrillaNormal(*VfxPrg);

  VentanaBloqueada = false;
  HabilitarCampos(true);
  VfxPrg->setEnabled(true);
  CmdAceptar->setEnabled(true);
  const bool teniaFoco = CmdNuevo->hasFocus();
  CmdNuevo->setEnabled(false);
  if (teniaFoco) TxtNom->setFocus(Qt::TabFocusReason);
}

// ---- "&Aceptar" ----------------------------------------------------------------------------

bool FrmAdmRegPrg::Validar() {
  if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre del programa de salud."))) return true;
  if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las sglas del programa de salud."))) return true;

  const UsoPrograma nombre = BuscarNombrePrograma(TxtNom->text(), true);
  const UsoPrograma siglas = BuscarSiglasPrograma(TxtSgs->text(), true);
  if (nombre == UsoPrograma::Establecimiento) {
    return RechazarCampo(TxtNom, QStringLiteral("Este programa ya se encuentra registrado."), colores::Rojo);
  }
  if (siglas == UsoPrograma::Establecimiento) {
    return RechazarCampo(TxtSgs, QStringLiteral("Estas siglas ya se encuentran registradas."), colores::Rojo);
  }
  if (nombre == UsoPrograma::Nacional) {
    return RechazarCampo(
        TxtNom, QStringLiteral("Este programa ya se encuentra registrado en el menú: Selección > Programas de Salud."),
        colores::Rojo);
  }
  if (siglas == UsoPrograma::Nacional) {
    return RechazarCampo(
        TxtSgs,
        QStringLiteral("Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."),
        colores::Rojo);
  }
  if (ContarProgramas(QStringLiteral("Mod"), true) >= kMaximoProgramas) {
    PintarFondo(TxtNom, colores::Rojo);
    return RechazarCampo(
        TxtSgs, QStringLiteral("El Sistema TALVO no permitirá registrar o seleccionar más de 25 programas de Salud."),
        colores::Rojo);
  }
  return false;
}

void FrmAdmRegPrg::Aceptar() {
  ColorearCampos(colores::Blanco);
  TxtNom->setText(TxtNom->text().trimmed());
  TxtSgs->setText(TxtSgs->text().trimmed());
  try {
    if (Validar()) return;
  } catch (const ErrorBaseDatos&) {
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar los registros del programa de salud (") + TxtSgs->text() +
                            QStringLiteral(")?"),
                        QStringLiteral("Que"))) {
    return;
  }
  Guardar();
}

void FrmAdmRegPrg::Guardar() {
  setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto terminar = [this] {
    QApplication::restoreOverrideCursor();
    setEnabled(true);
  };
  if (!AbrirBaseLocal()) {
    terminar();
    return;
  }
  try {
    IdProgramaNuevo = GuardarPrograma(TxtNom->text(), TxtSgs->text());
    TitularGrillaProgramas(*VfxPrg);
    CargarGrillaProgramas(*VfxPrg);
  } catch (const ErrorBaseDatos&) {
    // Nothing was written: the entry stays open as typed.
    CerrarConexion();
    terminar();
    MostrarError(QStringLiteral("ACError"));
    return;
  }
  CerrarConexion();
  DibujarCasillasGrilla(*VfxPrg, kColumnaActivo);

  // The saved look.
  ColorearCampos(colores::Cian);
  ColorearGrillaSeleccion(*VfxPrg);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  VentanaBloqueada = true;
  HabilitarCampos(false);
  VfxPrg->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  terminar();

  MostrarInformacion(QStringLiteral("ACGuardar"));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}

// ---- "&Cancelar" ---------------------------------------------------------------------------

void FrmAdmRegPrg::Cancelar() {
  if (VentanaBloqueada) {
    AplicarPerfilMenu();
    CerrarVentana();
    return;
  }
  LimpiarCampos();
  LimpiarGrilla(*VfxPrg, false);
  ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxPrg);
  VentanaBloqueada = true;
  HabilitarCampos(false);
  VfxPrg->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}
