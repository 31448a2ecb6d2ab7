/*
 * Registers the facility's own health programmes. The constructor builds a fixed-size window with
 * a grid, name and acronym boxes and three buttons, links them for Tab and Enter, and leaves it
 * locked. "&Nuevo" loads the programme grid on the local base and opens the entry. "&Aceptar"
 * trims both boxes, runs the checks that query the database, asks, and has Guardar insert the
 * programme and reload the grid. "&Cancelar" returns an open entry to the locked state or closes
 * the window.
 */
#include "catalogos/FrmAdmRegPrg.h"

#include <QLineEdit>
#include <QPushButton>

#include "catalogos/EstadoRegistro.h"
#include "catalogos/RegistroProgramas.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/GrillaMarcas.h"
#include "plataforma/Mensajes.h"
#include "interfaz/Validadores.h"
#include "plataforma/Grilla.h"

namespace {

// Column whose cells DibujarCasillasGrilla draws as boxes after every load of the grid.
constexpr int kColumnaActivo = 3;

}  // namespace

FrmAdmRegPrg::FrmAdmRegPrg(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmRegPrg"));
  setWindowTitle(QStringLiteral("Administración > Registros > Programas de Salud"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  NuevaEtiqueta(this, QStringLiteral("Programas de Salud"), QRect(15, 6, 500, 28), 1.4);
  NuevaEtiqueta(this, QStringLiteral("Programas de Salud Registrados"), QRect(15, 40, 500, 18));
  VfxPrg = new Grilla(this);
  VfxPrg->setObjectName(QStringLiteral("VfxPrg"));
  VfxPrg->setGeometry(15, 60, 990, 440);

  NuevaEtiqueta(this, QStringLiteral("Datos del Programa de Salud"), QRect(15, 512, 500, 18));
  NuevaEtiqueta(this, QStringLiteral("Nombre:"), QRect(15, 540, 60, 21));
  // The name takes up to 200 characters and the acronym up to 15; both boxes show their text in
  // bold.
  TxtNom = NuevaCaja(this, "TxtNom", 200, TipoFiltro::Texto, QRect(80, 540, 640, 21));
  NuevaEtiqueta(this, QStringLiteral("Siglas:"), QRect(740, 540, 55, 21));
  TxtSgs = NuevaCaja(this, "TxtSgs", 15, TipoFiltro::Texto, QRect(800, 540, 205, 21));
  TxtSgs->setAlignment(Qt::AlignCenter);
  QFont negrita = TxtNom->font();
  negrita.setBold(true);
  for (QLineEdit* caja : {TxtNom, TxtSgs}) caja->setFont(negrita);

  CmdAceptar =
      NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(690, 612, 97, 25), QStringLiteral("AC1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(797, 612, 97, 25), QStringLiteral("NU1"));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(904, 612, 97, 25), QStringLiteral("CA1"));
  // All three buttons get the button-face colour.
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  setTabOrder(CmdNuevo, TxtNom);
  setTabOrder(TxtNom, TxtSgs);
  setTabOrder(TxtSgs, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
  // Unlike the off-list registers, the grid is in the tab chain, after "&Cancelar".
  setTabOrder(CmdCancelar, VfxPrg);

  AlPresionarTecla(TxtNom, Qt::Key_Return, [this] { TxtSgs->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(TxtSgs, Qt::Key_Return, [this] { CmdAceptar->setFocus(Qt::TabFocusReason); });
  // Enter on the grid moves to the name only while the name box is enabled; otherwise it does
  // nothing.
  AlPresionarTecla(VfxPrg, Qt::Key_Return, [this] {
    if (TxtNom->isEnabled()) TxtNom->setFocus(Qt::TabFocusReason);
  });
  AlEvento(VfxPrg, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxPrg); });
  InstalarAyudaCeldas(VfxPrg);
  InstalarMenuGrilla(VfxPrg);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegPrg::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegPrg::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegPrg::Cancelar);

  InstalarColoresFocoHijos();

  // Load: locked and empty; the grid is filled at "&Nuevo".
  MostrarRegistroBloqueado(Registro());
}

ControlesRegistro FrmAdmRegPrg::Registro() { return {this, {TxtNom, TxtSgs}, VfxPrg, CmdAceptar, CmdNuevo}; }

void FrmAdmRegPrg::LimpiarCampos() {
  TxtNom->clear();
  TxtSgs->clear();
}

void FrmAdmRegPrg::ColorearCampos(ColorVb color) {
  PintarFondo(TxtNom, color);
  PintarFondo(TxtSgs, color);
}

// ---- "&Nuevo" ------------------------------------------------------------------------------

void FrmAdmRegPrg::Nuevo() {
  OpcionActual = OpcionVentana;
  LimpiarGrilla(*VfxPrg, true);
  LimpiarCampos();
  TitularGrillaProgramas(*VfxPrg);
  // The grid is loaded inside EnBaseLocal. A failed result returns before the editing state,
  // leaving the grid cleared.
  const ResultadoBase uso = EnBaseLocal([&] { CargarGrillaProgramas(*VfxPrg); });
  if (!uso) return;
  DibujarCasillasGrilla(*VfxPrg, kColumnaActivo);
  // Focus moves to the name only if "&Nuevo" held it before the entry opened.
  const bool teniaFoco = CmdNuevo->hasFocus();
  MostrarRegistroEdicion(Registro());
  if (teniaFoco) TxtNom->setFocus(Qt::TabFocusReason);
}

// ---- "&Aceptar" ----------------------------------------------------------------------------

bool FrmAdmRegPrg::Validar() {
  // Empty name, then empty acronym, are checked before any query runs.
  if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre del programa de salud."))) return true;
  if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las sglas del programa de salud."))) return true;

  // Both lookups run before either result is tested. Refusals then come in this order: name in the
  // facility, acronym in the facility, name in the national list, acronym in the national list.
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
        TxtSgs, QStringLiteral("Estas siglas ya se encuentran registradas en el menú: Selección > Programas de Salud."),
        colores::Rojo);
  }
  // When the count reaches kMaximoProgramas, both boxes turn red and the message is shown on the
  // acronym.
  if (ContarProgramas(QStringLiteral("Mod"), true) >= kMaximoProgramas) {
    PintarFondo(TxtNom, colores::Rojo);
    return RechazarCampo(
        TxtSgs, QStringLiteral("El Sistema TALVO no permitirá registrar o seleccionar más de 25 programas de Salud."),
        colores::Rojo);
  }
  return false;
}

void FrmAdmRegPrg::Aceptar() {
  // The boxes are whitened and trimmed unconditionally before the checks.
  ColorearCampos(colores::Blanco);
  TxtNom->setText(TxtNom->text().trimmed());
  TxtSgs->setText(TxtSgs->text().trimmed());
  // Validar queries the database, so a database error is reported here and stops the save.
  try {
    if (Validar()) return;
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  // The confirmation names the trimmed acronym.
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar los registros del programa de salud (") + TxtSgs->text() +
                            QStringLiteral(")?"),
                        QStringLiteral("Que"))) {
    return;
  }
  Guardar();
}

// GuardadoVentana runs the insert and the reload as one step, and IdProgramaNuevo is set inside
// it. A false result leaves the entry as typed.
void FrmAdmRegPrg::Guardar() {
  // On failure nothing was written: the entry stays open as typed.
  GuardadoVentana guardado(this);
  const auto guardar = [&] {
    IdProgramaNuevo = GuardarPrograma(TxtNom->text(), TxtSgs->text());
    TitularGrillaProgramas(*VfxPrg);
    CargarGrillaProgramas(*VfxPrg);
  };
  if (!guardado.Guardar(guardar)) return;
  // The boxes are drawn and the saved state is shown before Terminar is called, and the message
  // box comes after it.
  DibujarCasillasGrilla(*VfxPrg, kColumnaActivo);
  MostrarRegistroGuardado(Registro());
  guardado.Terminar();

  MostrarInformacion(QStringLiteral("ACGuardar"));
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}

// ---- "&Cancelar" ---------------------------------------------------------------------------

void FrmAdmRegPrg::Cancelar() {
  // A locked window closes; an open entry is cleared and returned to the locked state.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  LimpiarCampos();
  LimpiarGrilla(*VfxPrg, false);
  MostrarRegistroBloqueado(Registro());
}
