/*
 * Gives administrators four maintenance tools over the live database: the five establishment
 * settings, age-range coverage per replenishment source and programme, corrections that merge one
 * supply or patient into another, and moving a health programme's data. The window opens locked;
 * "&Nuevo" only asks for the password, and CargarConfiguraciones is what fills the combos and
 * unlocks the window. The two correction tools share the chosen pair in origen_ and destino_:
 * TomarOriginal sets the first, SoltarDestino and TomarDestino the second, and EjecutarCorreccion
 * saves a safety copy before changing data. Each database step runs inside a UnidadTrabajo, and an
 * ErrorBaseDatos is shown and ends the step with the form as it was. Each successful change ends
 * in MostrarCambioRealizado, which relocks every follow-up control.
 */
#include "administracion/FrmAdmHerCon.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "administracion/AjustesSistema.h"
#include "administracion/CorreccionDatos.h"
#include "catalogos/ListaPacientes.h"
#include "catalogos/ListaSeleccion.h"
#include "catalogos/MantenimientoDatos.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Consultas.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/ServidorCentral.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// The coverage grid has eleven columns: two hidden keys, the source and programme names, the
// number of ranges, then a from/to pair for each of three ranges.
constexpr int kColumnas = 11;
// The hidden keys of a grid row.
constexpr int kColFuente = 0;
// Column 1 holds the programme key; QuitarCobertura reads it with column 0 to tell
// EliminarCobertura which row to drop.
constexpr int kColPrograma = 1;
// Columns 2 and 3 are the visible names that QuitarCobertura puts into its confirmation question.
constexpr int kColNombreFuente = 2;
constexpr int kColNombrePrograma = 3;

// The order matters: index 0 is "NO" and index 1 is "SI". CargarConfiguraciones selects a stored 0
// or 1 as the index, Configurar saves the index back, and ComprobarServidor treats index 1 as
// "SI".
const QStringList kSiNo = {QStringLiteral("NO"), QStringLiteral("SI")};
// CboReg uses these two labels at indexes 0 and 1, in place of NO/SI, with the same index-as-value
// rule.
const QStringList kRegistro = {QStringLiteral("Consumo Real"), QStringLiteral("Consumo Directo")};

// Every combo made here is 315 twips tall, which is why Rotulo shifts its label to line up with
// it.
QComboBox* Combo(QWidget* padre, const char* nombre, int izquierda, int arriba, int ancho) {
  return NuevoCombo(padre, nombre, LugarTwips(izquierda, arriba, ancho, 315));
}

// A label of the window's background, right of `izquierda`.
void Rotulo(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho) {
  // Moving the 285-twip label 30 twips down centres it beside a 315-twip combo placed at the same
  // `arriba`.
  NuevaEtiqueta(padre, texto, LugarTwips(izquierda, arriba + 30, ancho, 285));
}

}  // namespace

// The constructor places every control in twips, wires the signals and Enter moves, and ends in
// the locked look, so nothing can be edited before "&Nuevo".
FrmAdmHerCon::FrmAdmHerCon(QWidget* padre) : VentanaTrabajo(padre) {
  // The object name is the window class name, set at the start of construction.
  setObjectName(QStringLiteral("FrmAdmHerCon"));
  // The title shows the menu path that opens this window.
  setWindowTitle(QStringLiteral("Administración > Herramientas > Configuraciones"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);
  // Stores the option that was current when the window was made, so Nuevo and AbrirLista can make
  // it current again before opening a dialog, even after another window has changed OpcionActual.
  OpcionVentana = OpcionActual;

  // ---- Settings (left, top) ----
  NuevaEtiqueta(this, QStringLiteral("Configuración del Sistema TALVO"), LugarTwips(300, 200, 7200, 400), 1.2);
  // Holds a pointer to the member, so the loop below can both create each settings combo and store
  // it in its field.
  struct Ajuste {
    QComboBox** combo;
    const char* nombre;
    QString rotulo;
  };
  // This is screen order (Num, Reg, Ser, Act, Ale); the saved and loaded order is CombosAjustes,
  // which differs, so the two lists must not be confused.
  const QList<Ajuste> ajustes = {
      {&CboNum, "CboNum", QStringLiteral("Numeración automática de R/R:")},
      {&CboReg, "CboReg", QStringLiteral("Registro de botiquines comunales:")},
      {&CboSer, "CboSer", QStringLiteral("Uso del servidor central:")},
      {&CboAct, "CboAct", QStringLiteral("Actualizar pacientes desde recetas:")},
      {&CboAle, "CboAle", QStringLiteral("Alertas de stock y vencimiento:")},
  };
  // Rows step by 420 twips: 700, 1120, 1540, 1960 and 2380, which leaves room for CmdConfigurar at
  // 2850.
  int arriba = 700;
  for (const Ajuste& a : ajustes) {
    // Labels span 300 to 4600 twips, so the combos start just after them at 4700.
    Rotulo(this, a.rotulo, 300, arriba, 4300);
    *a.combo = Combo(this, a.nombre, 4700, arriba, 2700);
    arriba += 420;
  }
  // Starts disabled after MostrarBloqueado and CargarConfiguraciones; ElegirAjuste enables it once
  // a setting is picked.
  CmdConfigurar = NuevoBoton(this, "CmdConfigurar", QStringLiteral("Configurar"), LugarTwips(5940, 2850, 1460, 375),
                             QStringLiteral("Configurar el sistema TALVO."));

  // ---- Age ranges (left, middle) ----
  NuevaEtiqueta(this, QStringLiteral("Cobertura por rangos de edad"), LugarTwips(300, 3400, 7200, 400), 1.2);
  // The coverage section follows its own heading, below the settings block.
  Rotulo(this, QStringLiteral("F. de Reposición:"), 300, 3850, 1500);
  // ElegirFuente decides from this combo whether CboPrg is usable.
  CboFue = Combo(this, "CboFue", 1800, 3850, 1900);
  // The programme label shares the row of the source combo, to its right.
  Rotulo(this, QStringLiteral("Programa:"), 3800, 3850, 1000);
  // Stays disabled until ElegirFuente finds the source at list index 1.
  CboPrg = Combo(this, "CboPrg", 4800, 3850, 2600);
  // The number of ranges sits on the row under the source.
  Rotulo(this, QStringLiteral("Nº de Rangos:"), 300, 4270, 1500);
  // Enabled by ElegirFuente once any source is picked; its choice enables the matching range
  // combos.
  CboNro = Combo(this, "CboNro", 1800, 4270, 1900);
  // Member pointers let one loop create and store CboRd1..3 and CboRa1..3; these arrays have three
  // entries and are indexed up to kRangosMaximos - 1.
  QComboBox** desde[] = {&CboRd1, &CboRd2, &CboRd3};
  QComboBox** hasta[] = {&CboRa1, &CboRa2, &CboRa3};
  // The object names line up, entry for entry, with the member pointers above.
  const char* nombresDesde[] = {"CboRd1", "CboRd2", "CboRd3"};
  // The same holds for the "a:" names and their pointers.
  const char* nombresHasta[] = {"CboRa1", "CboRa2", "CboRa3"};
  // Rows fall at 4690, 5110 and 5530 twips, one per range.
  for (int i = 0; i < kRangosMaximos; ++i) {
    // Each range row sits 420 twips below the one before it.
    const int y = 4690 + i * 420;
    // Range labels count from 1, as the warnings in Agregar do.
    Rotulo(this, QStringLiteral("Rango %1 de:").arg(i + 1), 300, y, 1500);
    *desde[i] = Combo(this, nombresDesde[i], 1800, y, 900);
    // The "a:" label goes between the two age combos of a range.
    Rotulo(this, QStringLiteral("a:"), 2850, y, 400);
    *hasta[i] = Combo(this, nombresHasta[i], 3300, y, 900);
    (*desde[i])->setMaxVisibleItems(12);
    (*hasta[i])->setMaxVisibleItems(12);
  }
  // Placed on the third range's row; ElegirNumeroRangos enables it only when at least one range is
  // chosen.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QStringLiteral("Agregar"), LugarTwips(5940, 5530, 1460, 375),
                          QStringLiteral("Agregar ragos de edad para fuentes de reposición."));
  // The grid lists saved coverages; it is titled and sized by ConfigurarGrilla each time it is
  // loaded.
  VfxCob = new Grilla(this);
  // The grid is named like the other controls.
  VfxCob->setObjectName(QStringLiteral("VfxCob"));
  // The grid runs across the full width under both columns of tools.
  VfxCob->setGeometry(LugarTwips(300, 6100, 14700, 2550));

  // ---- Transfer of a supply's movements (right, top) ----
  NuevaEtiqueta(this, QStringLiteral("Transferir movimientos de un suministro"), LugarTwips(7900, 200, 7100, 400), 1.2);
  // The original supply row holds code, description and its chooser.
  Rotulo(this, QStringLiteral("Original:"), 7900, 700, 1100);
  // The read-only boxes are only filled by CargarSuministroOriginal and CargarSuministroNuevo
  // through TomarOriginal and TomarDestino.
  TxtCoo = NuevaCajaLectura(this, "TxtCoo", LugarTwips(9000, 700, 1400, 315));
  // The description box of the original supply.
  TxtSuo = NuevaCajaLectura(this, "TxtSuo", LugarTwips(10500, 700, 3900, 315));
  // Opens the supply selection list for the original; reached through AbrirLista with the subkey
  // "Original".
  CmdSumOri = NuevoBoton(this, "CmdSumOri", QStringLiteral("..."), LugarTwips(14500, 700, 500, 315),
                         QStringLiteral("Seleccionar el suministro original."));
  // The new supply row mirrors the original one.
  Rotulo(this, QStringLiteral("Nuevo:"), 7900, 1120, 1100);
  // The code box of the new supply.
  TxtCon = NuevaCajaLectura(this, "TxtCon", LugarTwips(9000, 1120, 1400, 315));
  // The description box of the new supply; Transferir needs it non-empty.
  TxtSun = NuevaCajaLectura(this, "TxtSun", LugarTwips(10500, 1120, 3900, 315));
  // Enabled only after an original supply is taken (TomarOriginal).
  CmdSumNue = NuevoBoton(this, "CmdSumNue", QStringLiteral("..."), LugarTwips(14500, 1120, 500, 315),
                         QStringLiteral("Seleccionar el nuevo suministro."));
  // Enabled only after a valid new supply passes the checks in CargarSuministroNuevo.
  CmdTransferir = NuevoBoton(this, "CmdTransferir", QStringLiteral("Transferir"), LugarTwips(13540, 1550, 1460, 375),
                             QStringLiteral("Transferir movimientos de un suministro a otro."));

  // ---- Grouping of duplicate patients (right, middle) ----
  NuevaEtiqueta(this, QStringLiteral("Agrupar pacientes duplicados"), LugarTwips(7900, 2150, 7100, 400), 1.2);
  // The original patient row has a description and its chooser.
  Rotulo(this, QStringLiteral("Original:"), 7900, 2650, 1100);
  // Read-only; Agrupar quotes its text in the confirmations.
  TxtPao = NuevaCajaLectura(this, "TxtPao", LugarTwips(9000, 2650, 5400, 315));
  // Opens the patient list with the subkey "Original".
  CmdPacOri = NuevoBoton(this, "CmdPacOri", QStringLiteral("..."), LugarTwips(14500, 2650, 500, 315),
                         QStringLiteral("Seleccionar el paciente original."));
  // The duplicate patient row mirrors the original one.
  Rotulo(this, QStringLiteral("Duplicado:"), 7900, 3070, 1100);
  // Agrupar needs this box non-empty before it does anything.
  TxtPad = NuevaCajaLectura(this, "TxtPad", LugarTwips(9000, 3070, 5400, 315));
  // Enabled only after an original patient is taken.
  CmdPacDup = NuevoBoton(this, "CmdPacDup", QStringLiteral("..."), LugarTwips(14500, 3070, 500, 315),
                         QStringLiteral("Seleccionar el paciente duplicado."));
  // Enabled by TomarDestino once a different duplicate is chosen.
  CmdAgrupar = NuevoBoton(this, "CmdAgrupar", QStringLiteral("Agrupar"), LugarTwips(13540, 3500, 1460, 375),
                          QStringLiteral("Agrupar las atenciones de pacientes."));

  // ---- Moving a programme's data (right, lower) ----
  NuevaEtiqueta(this, QStringLiteral("Mover datos de un programa de salud"), LugarTwips(7900, 4100, 7100, 400), 1.2);
  // The origin programme row.
  Rotulo(this, QStringLiteral("Programa origen:"), 7900, 4600, 1800);
  // Activating an origin enables CboPrd (see the connection below).
  CboPro = Combo(this, "CboPro", 9800, 4600, 3000);
  // The destination programme row.
  Rotulo(this, QStringLiteral("Programa destino:"), 7900, 5020, 1800);
  // Enabled only after an origin is activated.
  CboPrd = Combo(this, "CboPrd", 9800, 5020, 3000);
  // Enabled only after a destination is activated.
  CmdMover = NuevoBoton(this, "CmdMover", QStringLiteral("Mover"), LugarTwips(13540, 5530, 1460, 375),
                        QStringLiteral("Mover información de un programa de salud a otro."));

  // ---- Frame ----
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(11990, 8900, 1460, 375), QStringLiteral("NU3"));
  // Cancelar either leaves editing or closes the window, depending on VentanaBloqueada.
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13540, 8900, 1460, 375),
                           QStringLiteral("CA1"));
  // Runs after every button exists, so each one, frame buttons included, starts with the button
  // face colour.
  for (QPushButton* b : findChildren<QPushButton*>()) PintarFondo(b, colores::CaraBoton);

  // Tab order: settings, age ranges, the corrections, the frame.
  const QList<QWidget*> orden = {CboNum,    CboReg,     CboSer, CboAct,    CboAle,    CmdConfigurar, CboFue,
                                 CboPrg,    CboNro,     CboRd1, CboRa1,    CboRd2,    CboRa2,        CboRd3,
                                 CboRa3,    CmdAgregar, VfxCob, CmdSumOri, CmdSumNue, CmdTransferir, CmdPacOri,
                                 CmdPacDup, CmdAgrupar, CboPro, CboPrd,    CmdMover,  CmdNuevo,      CmdCancelar};
  // Chains each widget to the next in the list, so the list order is the Tab order.
  for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  // "&Nuevo" leads to the password dialog.
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerCon::Nuevo);
  // "&Cancelar" leaves editing or closes the window.
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerCon::Cancelar);
  // "Configurar" saves the five settings.
  connect(CmdConfigurar, &QPushButton::clicked, this, &FrmAdmHerCon::Configurar);
  // "Agregar" saves the ranges entered for the chosen source.
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmAdmHerCon::Agregar);
  // The subkey is passed on through TipoEstablecimiento; false opens the selection list and true
  // the patient list.
  connect(CmdSumOri, &QPushButton::clicked, this, [this] { AbrirLista(QStringLiteral("Original"), false); });
  // The same selection list, with the subkey for the new supply.
  connect(CmdSumNue, &QPushButton::clicked, this, [this] { AbrirLista(QStringLiteral("Nuevo"), false); });
  // The patient list, with the subkey for the original patient.
  connect(CmdPacOri, &QPushButton::clicked, this, [this] { AbrirLista(QStringLiteral("Original"), true); });
  // The patient list, with the subkey for the duplicate patient.
  connect(CmdPacDup, &QPushButton::clicked, this, [this] { AbrirLista(QStringLiteral("Duplicado"), true); });
  // "Transferir" runs the supply correction.
  connect(CmdTransferir, &QPushButton::clicked, this, &FrmAdmHerCon::Transferir);
  // "Agrupar" runs the patient correction.
  connect(CmdAgrupar, &QPushButton::clicked, this, &FrmAdmHerCon::Agrupar);
  // "Mover" runs the programme move.
  connect(CmdMover, &QPushButton::clicked, this, &FrmAdmHerCon::Mover);
  // Origin, then destination, then "Mover".
  connect(CboPro, &QComboBox::activated, this, [this] {
    // Destination becomes usable only after an origin is chosen, which enforces origin, then
    // destination, then "Mover".
    CboPrd->setEnabled(true);
    PintarFondo(CboPrd, colores::Blanco);
  });
  // "Mover" is enabled by choosing a destination; Mover itself still checks that both combos are
  // filled.
  connect(CboPrd, &QComboBox::activated, this, [this] { CmdMover->setEnabled(true); });
  // All five settings combos share one handler, which also runs the server check for CboSer.
  for (QComboBox* c : CombosAjustes()) {
    // The combo is captured, so ElegirAjuste knows which setting was picked.
    connect(c, &QComboBox::activated, this, [this, c] { ElegirAjuste(c); });
  }
  // The source choice enables or locks the programme combo.
  connect(CboFue, &QComboBox::activated, this, &FrmAdmHerCon::ElegirFuente);
  // The number of ranges enables only the range combos in use.
  connect(CboNro, &QComboBox::activated, this, &FrmAdmHerCon::ElegirNumeroRangos);
  // Entering the programme combo with no source chosen warns at once.
  AlEvento(CboPrg, QEvent::FocusIn, [this] { EntrarPrograma(); });

  // Enter moves on, in the settings' screen order and the ranges' order.
  EnterA(CboNum, {CboReg});
  // Enter moves through the settings in screen order.
  EnterA(CboReg, {CboSer});
  // CboSer hands on to CboAct.
  EnterA(CboSer, {CboAct});
  // CboAct hands on to CboAle.
  EnterA(CboAct, {CboAle});
  // EnterA picks the first enabled target, so Enter goes to CmdConfigurar only after a setting was
  // picked, otherwise to CmdCancelar.
  EnterA(CboAle, {CmdConfigurar, CmdCancelar});
  // CboPrg is skipped while ElegirFuente keeps it disabled.
  EnterA(CboFue, {CboPrg, CboNro});
  // The programme hands on to the number of ranges.
  EnterA(CboPrg, {CboNro});
  // The number of ranges hands on to the first "de:" combo.
  EnterA(CboNro, {CboRd1});
  // Each "de:" combo hands on to its own "a:".
  EnterA(CboRd1, {CboRa1});
  // With one range, CboRd2 is disabled, so Enter goes straight to CmdAgregar.
  EnterA(CboRa1, {CboRd2, CmdAgregar});
  // The second range works like the first.
  EnterA(CboRd2, {CboRa2});
  // With two ranges, CboRd3 is disabled and Enter goes to CmdAgregar.
  EnterA(CboRa2, {CboRd3, CmdAgregar});
  // The third range's "de:" hands on to its "a:".
  EnterA(CboRd3, {CboRa3});
  // The last "a:" always hands on to CmdAgregar.
  EnterA(CboRa3, {CmdAgregar});
  // The origin programme hands on to the destination.
  EnterA(CboPro, {CboPrd});
  // The destination hands on to "Mover".
  EnterA(CboPrd, {CmdMover});

  // Entering the grid selects its first row, so Delete has a row to work on.
  AlEvento(VfxCob, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxCob); });
  // Leaving the grid drops the selection colours.
  AlEvento(VfxCob, QEvent::FocusOut, [this] { ColorearGrillaNormal(*VfxCob); });
  // Delete removes the selected coverage; QuitarCobertura ignores it while the grid is disabled or
  // empty.
  AlPresionarTecla(VfxCob, Qt::Key_Delete, [this] { QuitarCobertura(); });
  // Cell help is installed on the coverage grid.
  InstalarAyudaCeldas(VfxCob);
  // The context menu is installed on the coverage grid.
  InstalarMenuGrilla(VfxCob);

  // Focus colours are installed on the child controls.
  InstalarColoresFocoHijos();
  // Shaded read-only boxes mark the window as locked.
  ColorearTextos(colores::SombraBoton);
  // Shaded combos mark the window as locked.
  ColorearCombos(colores::SombraBoton);
  // Ends locked: only "&Nuevo" and "&Cancelar" work until the password is given.
  MostrarBloqueado();
}

// ---- The frame's groups ----------------------------------------------------------------------

QList<QComboBox*> FrmAdmHerCon::Combos() const {
  // Every combo of the window, so the bulk helpers below clear, colour or enable them all at once.
  return {CboPro, CboPrd, CboFue, CboPrg, CboNro, CboRd1, CboRa1, CboRd2,
          CboRa2, CboRd3, CboRa3, CboNum, CboAle, CboAct, CboReg, CboSer};
}
// The six read-only boxes of the two correction tools.
QList<QLineEdit*> FrmAdmHerCon::Textos() const { return {TxtCoo, TxtCon, TxtSuo, TxtSun, TxtPao, TxtPad}; }
// In the order of the columns AdmCt1 … AdmCt5.
QList<QComboBox*> FrmAdmHerCon::CombosAjustes() const { return {CboNum, CboAle, CboAct, CboReg, CboSer}; }

// Empties the six correction boxes.
void FrmAdmHerCon::LimpiarTextos() {
  // Only the text goes; the ids in origen_ and destino_ are cleared by RetirarElecciones.
  for (QLineEdit* t : Textos()) t->clear();
}
// VaciarCombos removes the items.
void FrmAdmHerCon::VaciarCombos() {
  // Every combo loses its items; CargarConfiguraciones has to refill them.
  for (QComboBox* c : Combos()) c->clear();
}
// DeseleccionarCombos keeps the items and only clears the shown choice.
void FrmAdmHerCon::DeseleccionarCombos() {
  // Index -1 leaves the items in place but shows no choice.
  for (QComboBox* c : Combos()) c->setCurrentIndex(-1);
}
// Paints every combo in one colour.
void FrmAdmHerCon::ColorearCombos(ColorVb color) {
  // Disabled combos are shaded again afterwards where needed.
  for (QComboBox* c : Combos()) PintarFondo(c, color);
}
// Paints the six correction boxes in one colour.
void FrmAdmHerCon::ColorearTextos(ColorVb color) {
  // The boxes stay read-only whatever their colour.
  for (QLineEdit* t : Textos()) PintarFondo(t, color);
}
// Enables or disables every combo at once.
void FrmAdmHerCon::HabilitarCombos(bool habilitar) {
  // Callers re-enable the starting combos one by one afterwards.
  for (QComboBox* c : Combos()) c->setEnabled(habilitar);
}

// Return moves focus to the first enabled widget in `siguientes`; if none is enabled, focus stays
// where it is.
void FrmAdmHerCon::EnterA(QWidget* control, const QList<QWidget*>& siguientes) {
  // The list is captured by value, so the temporary list passed by the caller can end.
  auto mover = [siguientes] {
    // Targets are tried in the order given.
    for (QWidget* s : siguientes) {
      // Disabled targets are skipped.
      if (s->isEnabled()) {
        // Tab focus reason, like a Tab press.
        s->setFocus(Qt::TabFocusReason);
        // Stops at the first enabled target.
        return;
      }
    }
  };
  // Only the main Return key is handled here.
  AlPresionarTecla(control, Qt::Key_Return, mover);
}

// ---- Looks ---------------------------------------------------------------------------------------

void FrmAdmHerCon::MostrarBloqueado() {
  // Disables every combo.
  HabilitarCombos(false);
  // Set, so the next "&Cancelar" closes the window instead of only relocking it.
  VentanaBloqueada = true;
  // Every tool and correction button is locked.
  for (QPushButton* b :
       {CmdSumOri, CmdSumNue, CmdTransferir, CmdPacOri, CmdPacDup, CmdAgrupar, CmdMover, CmdAgregar, CmdConfigurar}) {
    b->setEnabled(false);
  }
  // The grid is locked as well.
  VfxCob->setEnabled(false);
  // After this only "&Nuevo" and "&Cancelar" respond.
  CmdNuevo->setEnabled(true);
  // "&Cancelar" always stays usable.
  CmdCancelar->setEnabled(true);
}

// The common end of every successful change: choices and texts are cleared and only the first
// control of each tool is usable again. conservarAjustes is true only after Configurar, so the
// saved settings stay shown.
void FrmAdmHerCon::MostrarCambioRealizado(bool conservarAjustes) {
  // Keeps the saved settings on screen after Configurar.
  if (!conservarAjustes) DeseleccionarCombos();
  // Empties the correction boxes.
  LimpiarTextos();
  // The grid drops its selection colours.
  ColorearGrillaNormal(*VfxCob);
  // White first; the loop at the end shades whatever stays disabled.
  ColorearCombos(colores::Blanco);
  // Set, so "&Cancelar" after a change closes the window.
  VentanaBloqueada = true;
  // Locks every combo before re-enabling the starting ones.
  HabilitarCombos(false);
  // Only the starting controls come back: the two "..." openers, the origin programme, the source
  // and three settings.
  for (QWidget* w : QList<QWidget*>{CmdSumOri, CmdPacOri, CboPro, CboFue, CboNum, CboAle, CboAct}) w->setEnabled(true);
  // After the settings were saved CboReg stays at hand; CboSer never does
  // until the window opens again.
  CboReg->setEnabled(conservarAjustes);
  // Follow-up buttons stay locked until their earlier choices are made again.
  for (QPushButton* b : {CmdSumNue, CmdTransferir, CmdPacDup, CmdAgrupar, CmdMover, CmdAgregar, CmdConfigurar}) {
    // Each follow-up button is locked.
    b->setEnabled(false);
    // Its warning colour is also removed.
    PintarFondo(b, colores::CaraBoton);
  }
  // Disabled combos are shaded, so colour matches state.
  for (QComboBox* c : Combos()) {
    // Only disabled combos are shaded.
    if (!c->isEnabled()) PintarFondo(c, colores::SombraBoton);
  }
}

// ---- "&Nuevo", loading, "&Cancelar" ---------------------------------------------------------------

void FrmAdmHerCon::Nuevo() {
  // Makes this window's option current again before asking for the password.
  OpcionActual = OpcionVentana;
  // Loading itself happens in CargarConfiguraciones, not here.
  PedirContrasena(this);
}

// Clears and rebuilds everything, then reads programmes, sources and saved coverages in one
// UnidadTrabajo. If a database error stops it, the window stays locked, because VentanaBloqueada
// is cleared only after the reads succeed.
void FrmAdmHerCon::CargarConfiguraciones() {
  // The correction boxes are emptied first.
  LimpiarTextos();
  // Old items are removed before the lists are refilled.
  VaciarCombos();
  // The grid is cleared before it is titled again.
  LimpiarGrilla(*VfxCob, true);
  // Titles and widths are set before CargarCoberturas fills the rows.
  ConfigurarGrilla();
  try {
    // One unit covers all four reads.
    UnidadTrabajo unidad(true);
    // Both programme combos get the same list.
    CargarProgramasCombo(*CboPro, false);
    // The destination list matches the origin list.
    CargarProgramasCombo(*CboPrd, false);
    // The replenishment sources fill CboFue.
    CargarFuentesCombo(*CboFue, false);
    // The programme list for coverages.
    CargarProgramasCombo(*CboPrg, false);
    // The saved coverages fill the grid.
    CargarCoberturas();
  } catch (const ErrorBaseDatos& e) {
    // The error is shown and the window is left as it was.
    MostrarErrorBase(e);
    // Nothing after this point runs.
    return;
  }
  // ElegirNumeroRangos and Agregar read the count back through currentData.
  CargarOpcionesCombo(*CboNro, 3, {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")}, -1);
  // The yes/no lists for the four boolean settings.
  for (QComboBox* c : {CboNum, CboAle, CboAct, CboSer}) CargarOpcionesCombo(*c, 2, kSiNo, -1);
  // CboReg gets its own two labels.
  CargarOpcionesCombo(*CboReg, 2, kRegistro, -1);
  // Each range combo lists ages 0 to kEdadMaxima as text; Agregar reads the age back with
  // currentText().toInt(), so the text must stay the bare number.
  for (int r = 1; r <= kRangosMaximos; ++r) {
    // Both combos of each range are filled the same way.
    for (QComboBox* c : {EdadDesde(r), EdadHasta(r)}) {
      // One item per age, from 0 to kEdadMaxima.
      for (int edad = 0; edad <= kEdadMaxima; ++edad) c->addItem(QString::number(edad));
      // No age is shown as chosen.
      c->setCurrentIndex(-1);
    }
  }
  // From here "&Cancelar" relocks instead of closing.
  VentanaBloqueada = false;
  // The saved order of the settings.
  const QList<QComboBox*> ajustes = CombosAjustes();
  // Entries 1 to 5 of OpcionesEstablecimiento follow CombosAjustes order; e.g. a value of 1 at
  // entry 1 shows CboNum as "SI", and any value other than 0 or 1 shows no choice.
  for (int i = 0; i < ajustes.size(); ++i) {
    // Entry i + 1 belongs to combo i.
    const int valor = OpcionesEstablecimiento[i + 1];
    // A value outside 0 and 1 leaves the combo blank.
    ajustes[i]->setCurrentIndex(valor == 0 || valor == 1 ? valor : -1);
  }
  // All combos start white.
  ColorearCombos(colores::Blanco);
  // The grid takes its normal colours.
  ColorearGrillaNormal(*VfxCob);
  // The grid becomes usable.
  VfxCob->setEnabled(true);
  // Only the starting control of each tool and the five settings are opened; the rest wait for the
  // choices that lead to them.
  for (QWidget* w : QList<QWidget*>{CmdSumOri, CmdPacOri, CboPro, CboFue, CboNum, CboAle, CboAct, CboReg, CboSer}) {
    // Each of them is enabled.
    w->setEnabled(true);
  }
  // Whatever stayed disabled is shaded.
  for (QComboBox* c : Combos()) {
    // Only the disabled ones are shaded.
    if (!c->isEnabled()) PintarFondo(c, colores::SombraBoton);
  }
  // "Configurar" waits until a setting is actually picked.
  CmdConfigurar->setEnabled(false);
  // While editing, "&Nuevo" cannot be pressed again.
  CmdNuevo->setEnabled(false);
  // Its warning colour is removed.
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // The keyboard starts on the first setting.
  CboNum->setFocus(Qt::OtherFocusReason);
}

// Works in two steps: while editing it only relocks; when already locked it applies the menu
// profile and closes.
void FrmAdmHerCon::Cancelar() {
  // Locked means the next step is closing.
  if (VentanaBloqueada) {
    // Level 0 gets the update profile, any other level the normal menu profile.
    if (NivelRestriccion == 0) {
      // The update profile is applied.
      AplicarPerfilActualizacion();
    } else {
      // The normal menu profile is applied.
      AplicarPerfilMenu();
    }
    // The window closes.
    CerrarVentana();
    // Nothing more runs.
    return;
  }
  // Everything entered is discarded and the window goes back to its start state.
  LimpiarTextos();
  // The items are removed; "&Nuevo" reloads them.
  VaciarCombos();
  // The grid is cleared.
  LimpiarGrilla(*VfxCob, false);
  // Shaded combos show the locked state.
  ColorearCombos(colores::SombraBoton);
  // The grid takes its locked colours.
  ColorearGrillaBloqueada(*VfxCob);
  // Relocks and sets VentanaBloqueada, so a second press closes the window.
  MostrarBloqueado();
  // The keyboard returns to "&Nuevo".
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}

// ---- Settings ------------------------------------------------------------------------------------

void FrmAdmHerCon::ElegirAjuste(QComboBox* combo) {
  // Ignores activations of a disabled combo.
  if (!combo->isEnabled()) return;
  // Any pick among the settings allows saving.
  CmdConfigurar->setEnabled(true);
  // Picking "SI" (index 1) for the server triggers the reachability check.
  if (combo == CboSer && CboSer->currentIndex() == 1) ComprobarServidor();
}

// "SI" for the central server stands only when the server can be reached
// now; the connection is closed again at once.
void FrmAdmHerCon::ComprobarServidor() {
  // Reachable: the test connection is closed and "SI" is kept.
  if (ConectarServidorCentral()) {
    // The connection is closed at once.
    CerrarConexion();
    // The choice stands.
    return;
  }
  // The connection is closed on failure too, before the warning.
  CerrarConexion();
  // The warning is shown.
  MostrarAdvertenciaSC(QStringLiteral(
      "Para activar esta opción la computadora debe tener instalado el Driver de MySQL Connector/ODBC 8.0 (32-bit)"));
  // Falls back to "NO", so an unreachable server is never saved as "SI".
  CboSer->setCurrentIndex(0);
  // The keyboard returns to CboSer.
  CboSer->setFocus(Qt::OtherFocusReason);
}

void FrmAdmHerCon::Configurar() {
  // At restriction level 0 an extra warning must be accepted; declining returns before anything is
  // saved.
  if (NivelRestriccion == 0 &&
      !PreguntarUsuario(QStringLiteral("¿Esta seguro que desea administrar el sistema TALVO solo para el registro de "
                                       "(R/R) sin suministros?"),
                        QStringLiteral("Exc"))) {
    // Nothing is saved.
    return;
  }
  // The warning colour is removed.
  PintarFondo(CmdConfigurar, colores::CaraBoton);
  // Indexes 0 to 4 follow CombosAjustes; a setting left blank is saved as -1.
  EleccionAjustes elegidos{};
  // The saved order of the settings.
  const QList<QComboBox*> ajustes = CombosAjustes();
  // The index of each combo is its value.
  for (int i = 0; i < ajustes.size(); ++i) elegidos[i] = ajustes[i]->currentIndex();
  try {
    // The save and the reload of establishment data share one unit; an error leaves the window in
    // editing with its choices.
    UnidadTrabajo unidad(true);
    // The five settings are saved.
    GuardarConfiguraciones(elegidos);
    // Establishment data is reloaded after the save.
    CargarDatosEstablecimiento();
  } catch (const ErrorBaseDatos& e) {
    // The error is shown.
    MostrarErrorBase(e);
    // The window stays in editing.
    return;
  }
  // True keeps the saved settings shown and CboReg usable.
  MostrarCambioRealizado(true);
  // Success is reported.
  MostrarInformacion(QStringLiteral("La configuración se realizó correctamente."));
  // "&Cancelar" is marked as the next step.
  PintarFondo(CmdCancelar, colores::Amarillo);
  // The keyboard goes to "&Cancelar".
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}

// ---- Age ranges ------------------------------------------------------------------------------------

QComboBox* FrmAdmHerCon::EdadDesde(int rango) const { return QList<QComboBox*>{CboRd1, CboRd2, CboRd3}[rango - 1]; }
// `rango` must be 1 to 3; the list has only those three combos.
QComboBox* FrmAdmHerCon::EdadHasta(int rango) const { return QList<QComboBox*>{CboRa1, CboRa2, CboRa3}[rango - 1]; }

// Sets titles and widths; run again after each grid reload.
void FrmAdmHerCon::ConfigurarGrilla() {
  // Titles for all eleven columns.
  TitularGrilla(*VfxCob, kColumnas,
                {QStringLiteral("FinId"), QStringLiteral("PrgId"), QStringLiteral("F. / Reposición"),
                 QStringLiteral("Programa de Salud"), QStringLiteral("Nº Rangos"), QStringLiteral("Rango 1 De:"),
                 QStringLiteral("Rango 1 a:"), QStringLiteral("Rango 2 De:"), QStringLiteral("Rango 2 a:"),
                 QStringLiteral("Rango 3 De:"), QStringLiteral("Rango 3 a:")});
  // The two zero widths hide the key columns 0 and 1.
  DimensionarGrilla(*VfxCob, kColumnas, {0, 0, 1700, 2330, 1000, 1100, 1000, 1100, 1000, 1100, 1000});
}

// Fills the grid from ConsultaCoberturas with kColumnas columns.
void FrmAdmHerCon::CargarCoberturas() { CargarGrilla(*VfxCob, ConsultaCoberturas(), kColumnas, QString(), false); }

// Only the source at list index 1 takes a programme; for any other the programme is cleared,
// locked and shaded.
void FrmAdmHerCon::ElegirFuente() {
  // The programme is needed.
  if (CboFue->currentIndex() == 1) {
    // The programme combo opens.
    CboPrg->setEnabled(true);
    // It is painted white.
    PintarFondo(CboPrg, colores::Blanco);
  } else {
    // Any old programme choice is dropped.
    CboPrg->setCurrentIndex(-1);
    // The programme combo is locked.
    CboPrg->setEnabled(false);
    // It is shaded.
    PintarFondo(CboPrg, colores::SombraBoton);
  }
  // Any source, with or without a programme, opens the number of ranges.
  CboNro->setEnabled(true);
  // It is painted white.
  PintarFondo(CboNro, colores::Blanco);
}

// E.g. choosing "Dos" (2) opens and whitens ranges 1 and 2 and clears, locks and shades range 3;
// "Agregar" is enabled for any count above 0.
void FrmAdmHerCon::ElegirNumeroRangos() {
  // The count comes from the item data.
  const int rangos = CboNro->currentData().toInt();
  // Every range row is visited.
  for (int r = 1; r <= kRangosMaximos; ++r) {
    // Both combos of the row are handled.
    for (QComboBox* c : {EdadDesde(r), EdadHasta(r)}) {
      // A range is in use if its number is within the count.
      const bool enUso = r <= rangos;
      // Unused ranges lose any age already chosen.
      if (!enUso) c->setCurrentIndex(-1);
      // Only ranges in use are enabled.
      c->setEnabled(enUso);
      // Colour follows state.
      PintarFondo(c, enUso ? colores::Blanco : colores::SombraBoton);
    }
  }
  // "Agregar" needs at least one range.
  CmdAgregar->setEnabled(rangos > 0);
}

// Warns when the programme combo is entered before a source is chosen.
void FrmAdmHerCon::EntrarPrograma() {
  // The warning is shown only when no source is selected.
  if (CboFue->currentIndex() < 0) ValidarComboVacio(*CboFue, QStringLiteral("Seleccionar la fuente de reposición."));
}

// Checks run in screen order and each failing check stops: source, programme, count, then each
// range's two ages.
void FrmAdmHerCon::Agregar() {
  // A source is required.
  if (ValidarComboVacio(*CboFue, QStringLiteral("Seleccione la fuente de reposición."))) return;
  // A programme is required where the source needs one.
  if (ValidarProgramaSeleccionado(*CboPrg, *CboFue)) return;
  // A count is required.
  if (ValidarComboVacio(*CboNro, QStringLiteral("Seleccione el número de rangos de edad."))) return;
  // Collects the coverage to save.
  Cobertura c;
  // The count comes from CboNro's item data.
  c.rangos = CboNro->currentData().toInt();
  // Only the chosen number of ranges is read; the other entries of desde/hasta are left as
  // Cobertura starts them.
  for (int r = 1; r <= c.rangos; ++r) {
    // Range r must have a start age.
    if (ValidarComboVacio(*EdadDesde(r), QStringLiteral("Seleccione la edad de inicio para el rango %1.").arg(r))) {
      // The check stops here.
      return;
    }
    // Range r must have an end age.
    if (ValidarComboVacio(*EdadHasta(r), QStringLiteral("Seleccione la edad final para el rango %1.").arg(r))) return;
    // The age is the item's text, read as a number.
    c.desde[r - 1] = EdadDesde(r)->currentText().toInt();
    // The end age is read the same way.
    c.hasta[r - 1] = EdadHasta(r)->currentText().toInt();
  }
  // A non-zero result is a range number (1–3) whose "a:" combo is marked; 0 means all ranges
  // passed.
  if (const int r = RangoInvertido(c)) {
    // The "a:" combo of that range is marked.
    RechazarCampo(EdadHasta(r), QStringLiteral("La edad final no puede ser menor a la edad de inicio."));
    // Nothing is saved.
    return;
  }
  // The source key is read from its item data.
  c.fuente = CboFue->currentData().toInt();
  // The programme is kept only for source data 2; otherwise 0 is saved and checked.
  c.programa = c.fuente == 2 ? CboPrg->currentData().toInt() : 0;
  // Assumes no coverage until the check says otherwise.
  bool existe = false;
  try {
    // A short unit for the duplicate check.
    UnidadTrabajo unidad(true);
    // Each source and programme pair may have only one coverage.
    existe = ExisteCobertura(c.fuente, c.programa);
  } catch (const ErrorBaseDatos& e) {
    // The error is shown.
    MostrarErrorBase(e);
    // Nothing is saved.
    return;
  }
  // A pair that exists already is refused.
  if (existe) {
    // The message is tied to "Agregar".
    RechazarCampo(CmdAgregar, QStringLiteral("Esta fuente de reposición ya fue registrada."));
    // Nothing is saved.
    return;
  }
  // The question names the chosen source and programme.
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea agregar estos ragos de edad para (") +
                            CboFue->currentText() + QLatin1Char(' ') + CboPrg->currentText() + QStringLiteral(") ?"),
                        QStringLiteral("Que"))) {
    // Nothing is saved.
    return;
  }
  // The warning colour is removed.
  PintarFondo(CmdAgregar, colores::CaraBoton);
  // Saving and reloading the grid happen together in CambiarCoberturas.
  CambiarCoberturas([&] { GuardarCobertura(c); }, QStringLiteral("La cobertura se agregó correctamente."));
}

// Does nothing while the grid has only its heading row or is disabled.
void FrmAdmHerCon::QuitarCobertura() {
  // The row check and the state check come first.
  if (VfxCob->Rows() <= 1 || !VfxCob->isEnabled()) return;
  // A non-empty reason means the user may only consult; it is shown and nothing is removed.
  if (const QString motivo = MotivoSoloConsulta(QStringLiteral("Quitar rangos de edad")); !motivo.isEmpty()) {
    // The reason is shown.
    MostrarAdvertencia(motivo);
    // Nothing is removed.
    return;
  }
  // A current row of 0 or less (heading or none) falls back to row 1, the first data row.
  const int fila = qMax(1, VfxCob->Row());
  // The row stays red while the question is open.
  ResaltarSeleccionRojo(*VfxCob);
  // The question names the row's source and programme.
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea quitar estos rangos de edad para (") +
                            VfxCob->TextMatrix(fila, kColNombreFuente) + QLatin1Char(' ') +
                            VfxCob->TextMatrix(fila, kColNombrePrograma) + QStringLiteral(") ?"),
                        QStringLiteral("Exc"))) {
    // On "no" the selection goes back to the first row.
    SeleccionarPrimeraFila(*VfxCob);
    // Nothing is removed.
    return;
  }
  // The keys are read from the hidden columns before the change.
  const int fuente = VfxCob->TextMatrix(fila, kColFuente).toInt();
  // The programme key is read the same way.
  const int programa = VfxCob->TextMatrix(fila, kColPrograma).toInt();
  // The keys captured above identify the row to delete.
  CambiarCoberturas([&] { EliminarCobertura(fuente, programa); },
                    QStringLiteral("La cobertura se quitó correctamente."));
}

// Runs the change and the grid reload in one UnidadTrabajo; on an error the form is left
// untouched. On success all choices, settings included, are cleared and the keyboard goes to
// CboFue.
void FrmAdmHerCon::CambiarCoberturas(const std::function<void()>& cambiar, const QString& exito) {
  // Any database error is caught below.
  try {
    // One unit covers the change and the reload.
    UnidadTrabajo unidad(true);
    // The given change runs first.
    cambiar();
    // The grid is titled again.
    ConfigurarGrilla();
    // The grid shows the result of the change.
    CargarCoberturas();
  } catch (const ErrorBaseDatos& e) {
    // The error is shown.
    MostrarErrorBase(e);
    // The form is left as it was.
    return;
  }
  // False also clears the shown settings.
  MostrarCambioRealizado(false);
  // Success is reported.
  MostrarInformacion(exito);
  // The keyboard goes to the source combo.
  CboFue->setFocus(Qt::OtherFocusReason);
}

// ---- Corrections: the common steps ----------------------------------------------------------------------

void FrmAdmHerCon::AbrirLista(const QString& subclave, bool pacientes) {
  // Makes this window's option current again and passes the subkey through the global
  // TipoEstablecimiento before opening the list with this window as owner.
  OpcionActual = OpcionVentana;
  // The subkey is stored in TipoEstablecimiento.
  TipoEstablecimiento = subclave;
  // True opens the patient list.
  if (pacientes) {
    // The patient list is shown.
    MostrarListaPacientes(this);
  } else {
    // The selection list is shown.
    MostrarListaSeleccion(this);
  }
}

// Clears both ids, the cost and all correction boxes and locks the follow-up buttons of both
// tools, so a new original in one tool discards a half-made choice in the other.
void FrmAdmHerCon::RetirarElecciones() {
  // Both tools' boxes are emptied.
  LimpiarTextos();
  // The origin is cleared.
  origen_ = 0;
  // The destination is cleared.
  destino_ = 0;
  // The cost of the original supply is cleared.
  costoOrigen_.clear();
  // The follow-up buttons of both tools are locked.
  for (QPushButton* b : {CmdSumNue, CmdTransferir, CmdPacDup, CmdAgrupar}) b->setEnabled(false);
}

// Asks each question in order; the first "no" marks the button yellow and returns false, and only
// all "yes" clears its colour. An empty list returns true.
bool FrmAdmHerCon::Confirmar(const QStringList& preguntas, QPushButton* boton) {
  // Questions are asked in list order.
  for (const QString& pregunta : preguntas) {
    // Each one must be answered "yes".
    if (!PreguntarUsuario(pregunta, QStringLiteral("Exc"))) {
      // The button is marked for another try.
      PintarFondo(boton, colores::Amarillo);
      // Later questions are not asked.
      return false;
    }
  }
  // The warning colour is removed.
  PintarFondo(boton, colores::CaraBoton);
  // Every question was accepted.
  return true;
}

// Returns true after showing the reason when the user may only consult `tarea`; an empty reason
// means go ahead.
bool FrmAdmHerCon::RechazarSoloConsulta(const QString& tarea) {
  // The reason is looked up for this task.
  const QString motivo = MotivoSoloConsulta(tarea);
  // An empty reason means the task is allowed.
  if (motivo.isEmpty()) return false;
  // The reason is shown.
  MostrarAdvertencia(motivo);
  // The caller stops.
  return true;
}

// The path is built from the tool name, both ids and the current time. An empty path gives a
// message without a step; a failed copy names the failed step. Either way no data is changed.
bool FrmAdmHerCon::GuardarCopiaCorreccion(const QString& herramienta, long long a, long long b) {
  // The time is part of the path.
  const QString ruta = RutaSeguridadCorreccion(herramienta, a, b, QDateTime::currentDateTime());
  // Filled with the failed step when the copy fails.
  FallaArchivo falla;
  // The copy is tried only with a path.
  if (!ruta.isEmpty() && CopiaSeguridadCorreccion(ruta, &falla)) return true;
  // The message starts the same in both cases.
  QString texto = QStringLiteral("No se pudo guardar la copia de seguridad de la base de datos");
  // The step is named only when a copy was tried.
  if (!ruta.isEmpty()) texto += QStringLiteral(": falló ") + NombrePaso(falla.paso);
  // The message states that nothing was changed.
  texto += QStringLiteral(".\r\rNo se modificó ningún dato.");
  // The warning is shown.
  MostrarAdvertencia(texto);
  // The caller stops.
  return false;
}

// RetirarElecciones runs first, so any earlier pair is gone before the new origin is set and the
// next chooser is opened.
void FrmAdmHerCon::TomarOriginal(long long id, const QList<QPair<QLineEdit*, QString>>& textos,
                                 QPushButton* siguiente) {
  // Any earlier pair is discarded.
  RetirarElecciones();
  // The new origin is set.
  origen_ = id;
  // The boxes are filled from the pairs.
  for (const auto& [caja, texto] : textos) caja->setText(texto);
  // The boxes are painted white.
  ColorearTextos(colores::Blanco);
  // The next chooser opens.
  siguiente->setEnabled(true);
  // The keyboard goes to it.
  siguiente->setFocus(Qt::OtherFocusReason);
}

// Always drops the previous destination and locks the action first; returns false, with a warning
// and the chooser marked, when the chosen id equals the origin.
bool FrmAdmHerCon::SoltarDestino(long long id, const QList<QLineEdit*>& cajas, QPushButton* accion, QPushButton* elegir,
                                 const QString& repetido) {
  // The previous destination's boxes are emptied.
  for (QLineEdit* caja : cajas) caja->clear();
  // The previous destination id is cleared.
  destino_ = 0;
  // The action waits for a valid destination.
  accion->setEnabled(false);
  // A different id may go on.
  if (id != origen_) return true;
  // The same id as the origin is refused.
  MostrarAdvertencia(repetido);
  // The chooser is marked for another try.
  PintarFondo(elegir, colores::Amarillo);
  // The caller stops.
  return false;
}

// The destination is stored, shown, and the action is opened with the keyboard on it.
void FrmAdmHerCon::TomarDestino(long long id, const QList<QPair<QLineEdit*, QString>>& textos, QPushButton* accion) {
  // The destination id is stored.
  destino_ = id;
  // The boxes are filled.
  for (const auto& [caja, texto] : textos) caja->setText(texto);
  // The boxes are painted white.
  ColorearTextos(colores::Blanco);
  // The action opens.
  accion->setEnabled(true);
  // The keyboard goes to it.
  accion->setFocus(Qt::OtherFocusReason);
}

void FrmAdmHerCon::EjecutarCorreccion(const QString& herramienta, const std::function<ResultadoCorreccion()>& corregir,
                                      const QString& falloBase, const QString& rechazo, const QString& exito,
                                      QPushButton* siguiente) {
  // The pair as chosen now: the copy and the save use these.
  if (!GuardarCopiaCorreccion(herramienta, origen_, destino_)) return;
  // Holds the result of the correction.
  ResultadoCorreccion resultado;
  // Any database error is caught below.
  try {
    // The correction runs in its own unit.
    UnidadTrabajo unidad(true);
    // The correction itself.
    resultado = corregir();
  } catch (const ErrorBaseDatos& e) {
    // The error is shown with `falloBase`.
    MostrarErrorBase(e, falloBase);
    // Nothing after this runs.
    return;
  }
  // Any result other than Hecho shows `rechazo` and leaves the choices as they are.
  if (resultado != ResultadoCorreccion::Hecho) {
    // The refusal is shown.
    MostrarAdvertencia(rechazo);
    // Nothing after this runs.
    return;
  }
  // Everything is relocked.
  MostrarCambioRealizado(false);
  // Success is reported.
  MostrarInformacion(exito);
  // The starting chooser is marked.
  PintarFondo(siguiente, colores::Amarillo);
  // The keyboard goes to the starting chooser.
  siguiente->setFocus(Qt::OtherFocusReason);
}

// ---- Transfer of a supply's movements --------------------------------------------------------------------

void FrmAdmHerCon::CargarSuministroOriginal(long long id, const QString& codigo, const QString& descripcion,
                                            const QString& costo) {
  // The cost has to be set after TomarOriginal, since RetirarElecciones clears it.
  TomarOriginal(id, {{TxtCoo, codigo}, {TxtSuo, descripcion}}, CmdSumNue);
  // Transferir passes this cost to TransferirMovimientos.
  costoOrigen_ = costo;
}

// A new supply passes only if it differs from the original and RevisarSuministroNuevo finds
// neither earlier movements nor ones in the same months; otherwise the chooser is marked yellow.
void FrmAdmHerCon::CargarSuministroNuevo(long long id, const QString& codigo, const QString& descripcion) {
  // The old destination is always dropped first.
  if (!SoltarDestino(id, {TxtCon, TxtSun}, CmdTransferir, CmdSumNue,
                     QStringLiteral("Este suministro ya fue seleccionado.")))
    return;
  // Assumes no problem until the check says otherwise.
  MotivoDestino motivo = MotivoDestino::Ninguno;
  try {
    // A short unit for the check.
    UnidadTrabajo unidad(true);
    // The check looks at both the original and the new supply.
    motivo = RevisarSuministroNuevo(origen_, id);
  } catch (const ErrorBaseDatos& e) {
    // The error is shown.
    MostrarErrorBase(e);
    // The supply is not taken.
    return;
  }
  // The note is added to both refusals below.
  const QString nota = QStringLiteral(
      "\r\rNOTA:\rEl suministros que seleccione como CORRECTO no debe tener movimienos "
      "registrados.");
  // A supply with movements is refused.
  if (motivo == MotivoDestino::ConMovimientos) {
    // The refusal includes the note.
    MostrarAdvertencia(QStringLiteral("Este suministro ya tiene movimientos registrados.") + nota);
    // The chooser is marked.
    PintarFondo(CmdSumNue, colores::Amarillo);
    // The supply is not taken.
    return;
  }
  // Movements in the same months as the original are refused.
  if (motivo == MotivoDestino::Coincidentes) {
    // The refusal includes the note.
    MostrarAdvertencia(QStringLiteral("Este suministro ya tiene movimientos de botiquín o reportes guardados en los "
                                      "mismos meses que el suministro original.") +
                       nota);
    // The chooser is marked.
    PintarFondo(CmdSumNue, colores::Amarillo);
    // The supply is not taken.
    return;
  }
  // Only a supply that passed every check becomes the destination.
  TomarDestino(id, {{TxtCon, codigo}, {TxtSun, descripcion}}, CmdTransferir);
}

// Transfers every movement of the original supply to the new one.
void FrmAdmHerCon::Transferir() {
  // Does nothing unless both ids are positive and a new supply is shown.
  if (origen_ <= 0 || destino_ <= 0 || TxtSun->text().isEmpty()) return;
  // Consult-only users are stopped here.
  if (RechazarSoloConsulta(QStringLiteral("La transferencia de movimientos"))) return;
  // The confirmation lines are separated with "\r".
  const QString CR = QStringLiteral("\r");
  // Three questions in turn; a "no" to any of them marks "Transferir" and stops.
  if (!Confirmar({QStringLiteral("¿Esta seguro que desea transferir movimientos de un suministro a otro?"),
                  QStringLiteral("¿Esta seguro que desea transferir todos los movimientos?") + CR + CR +
                      QStringLiteral("De: ") + TxtSuo->text() + CR + CR + QStringLiteral("A: ") + TxtSun->text(),
                  QStringLiteral("Una vez transferidos todos los movimientos de: ") + TxtSuo->text() + CR +
                      QStringLiteral("Este suministro será quitado de la lista de selección.") + CR + CR +
                      QStringLiteral("¿Desea continuar con la transferencia?")},
                 CmdTransferir)) {
    // Nothing is transferred.
    return;
  }
  // The pair is taken once, so the lambda uses the same ids the confirmations showed.
  const long long origen = origen_;
  // The destination is taken the same way.
  const long long destino = destino_;
  // Copy, transfer and result handling all run in EjecutarCorreccion.
  EjecutarCorreccion(
      QStringLiteral("Transferir"),
      [&] {
        // The reason is not read afterwards; only the returned result decides.
        MotivoDestino motivo = MotivoDestino::Ninguno;
        // The transfer also receives the original's cost.
        return TransferirMovimientos(origen, destino, costoOrigen_, &motivo);
      },
      QStringLiteral("No se pudo transferir los movimientos: no se modificó ningún dato."),
      QStringLiteral("Este suministro ya tiene movimientos registrados.\r\rNo se modificó ningún dato."),
      QStringLiteral("La transferencia se realizó correctamente."), CmdSumOri);
}

// ---- Grouping of duplicate patients ---------------------------------------------------------------------------

void FrmAdmHerCon::CargarPacienteOriginal(long long id, const QString& descripcion) {
  // Sets the original patient; it only fills TxtPao and opens the duplicate chooser.
  TomarOriginal(id, {{TxtPao, descripcion}}, CmdPacDup);
}

// Takes the duplicate patient.
void FrmAdmHerCon::CargarPacienteDuplicado(long long id, const QString& descripcion) {
  // The same patient as the original is refused.
  if (!SoltarDestino(id, {TxtPad}, CmdAgrupar, CmdPacDup, QStringLiteral("Este paciente ya fue seleccionado."))) return;
  // A valid duplicate opens "Agrupar".
  TomarDestino(id, {{TxtPad, descripcion}}, CmdAgrupar);
}

// Groups the duplicate patient's attentions into the original.
void FrmAdmHerCon::Agrupar() {
  // Does nothing unless both ids are positive and a duplicate is shown.
  if (origen_ <= 0 || destino_ <= 0 || TxtPad->text().isEmpty()) return;
  // Consult-only users are stopped here.
  if (RechazarSoloConsulta(QStringLiteral("El agrupado de pacientes"))) return;
  // The confirmation lines are separated with "\r".
  const QString CR = QStringLiteral("\r");
  // The questions read "De" the duplicate "En" the original, matching the argument order below.
  if (!Confirmar({QStringLiteral("¿Esta seguro que desea agrupar las atenciones de estos pacientes?"),
                  QStringLiteral("¿Esta seguro que desea agrupar las atenciones?") + CR + CR + QStringLiteral("De: ") +
                      TxtPad->text() + CR + CR + QStringLiteral("En: ") + TxtPao->text(),
                  QStringLiteral("Una vez agrupadas las atenciones en: ") + TxtPao->text() + CR +
                      QStringLiteral("El paciente duplicado será inactivado.") + CR + CR +
                      QStringLiteral("¿Desea continuar con el agrupado?")},
                 CmdAgrupar)) {
    // Nothing is grouped.
    return;
  }
  // The original is origen_.
  const long long original = origen_;
  // The duplicate is destino_.
  const long long duplicado = destino_;
  // The original is passed first, then the duplicate.
  EjecutarCorreccion(
      QStringLiteral("Agrupar"), [&] { return AgruparAtenciones(original, duplicado); },
      QStringLiteral("No se pudo agrupar las atenciones: no se modificó ningún dato."),
      QStringLiteral("Alguno de los pacientes ya no está activo.\r\rNo se modificó ningún dato."),
      QStringLiteral("El agrupado se realizó correctamente."), CmdPacOri);
}

// ---- Moving a programme's data -----------------------------------------------------------------------------

ProgramaSalud FrmAdmHerCon::ProgramaElegido(const QComboBox* combo) const {
  // The id comes from the item data and the sigla from the shown text.
  return {combo->currentData().toInt(), combo->currentText()};
}

// Returns false only for Ninguno; every refusal shows its message and returns true, and so does
// any value not listed.
bool FrmAdmHerCon::RechazarMovimiento(MotivoMovimiento motivo, const ProgramaSalud& origen,
                                      const ProgramaSalud& destino) {
  // The message lines are separated with "\r".
  const QString CR = QStringLiteral("\r");
  // Each refusal has its own message.
  switch (motivo) {
    // No refusal.
    case MotivoMovimiento::Ninguno:
      // The move may go on.
      return false;
    // Origin and destination are the same programme.
    case MotivoMovimiento::MismoPrograma:
      // The warning is shown.
      MostrarAdvertencia(
          QStringLiteral("El programa de salud de ORIGEN no puede ser igual al programa de salud de DESTINO."));
      // The keyboard returns to the origin.
      CboPro->setFocus(Qt::OtherFocusReason);
      // The move stops.
      return true;
    // The invalid name case.
    case MotivoMovimiento::NombreInvalido:
      // The message comes from the same backup description used before the move.
      MostrarAdvertencia(BackUpAntesMover(origen, destino).nombreInvalido);
      // The move stops.
      return true;
    // The origin has nothing to move.
    case MotivoMovimiento::OrigenSinSaldo:
      // The note differs for origin ids above 100 and the others.
      MostrarError(QStringLiteral("El programa de salud (") + origen.sigla +
                   QStringLiteral(") no tiene información que pueda ser movida.") + CR + CR + QStringLiteral("NOTA:") +
                   CR +
                   (origen.id > 100 ? QStringLiteral("Si  desea quitar este programa de salud debe ir a: Selección > "
                                                     "Programas de Salud.")
                                    : QStringLiteral("Si  desea inactivar este programa de salud debe ir a: "
                                                     "Administración > Modificaciones  > Programas de Salud.")));
      // The move stops.
      return true;
    // The destination already has data.
    case MotivoMovimiento::DestinoConSaldo:
      // The error is shown.
      MostrarError(
          QStringLiteral("El programa de salud (") + destino.sigla + QStringLiteral(") ya tiene información.") + CR +
          CR + QStringLiteral("NOTA:") + CR +
          QStringLiteral("Si  desea mover información a este programa de salud debe realizarlo mediante el uso "
                         "de Ajustes Positivos y Negativos."));
      // The move stops.
      return true;
  }
  // Any value not listed is also treated as a refusal.
  return true;
}

void FrmAdmHerCon::GuardarBackUpAntesMover(const ProgramaSalud& origen, const ProgramaSalud& destino) {
  // A refused replacement counts as no backup, even after an earlier one.
  backUpGuardado_ = GuardarBackUpObligatorio(this, BackUpAntesMover(origen, destino)) == ResultadoBackUp::Guardado;
}

// Order: both combos filled, consult-only check, database check, four confirmations, required
// backup, a last question, then the move in one UnidadTrabajo.
void FrmAdmHerCon::Mover() {
  // An origin is required.
  if (ValidarComboVacio(*CboPro, QStringLiteral("Seleccione el programa de salud de origen."))) return;
  // A destination is required.
  if (ValidarComboVacio(*CboPrd, QStringLiteral("Seleccione el programa de salud de destino."))) return;
  // The pair as chosen now: the checks, the backup and the move use these.
  const ProgramaSalud origen = ProgramaElegido(CboPro);
  // The destination is taken with the origin.
  const ProgramaSalud destino = ProgramaElegido(CboPrd);
  // Consult-only users are stopped here.
  if (RechazarSoloConsulta(QStringLiteral("El movimiento de información de un programa de salud"))) return;
  // Reused later for MoverPrograma's reason.
  MotivoMovimiento motivo = MotivoMovimiento::Ninguno;
  try {
    // A short unit for the check.
    UnidadTrabajo unidad(true);
    // The check runs with the pair taken above.
    motivo = RevisarMovimientoPrograma(origen, destino);
  } catch (const ErrorBaseDatos& e) {
    // The error is shown.
    MostrarErrorBase(e);
    // Nothing is moved.
    return;
  }
  // A refusal has already been shown.
  if (RechazarMovimiento(motivo, origen, destino)) return;

  // The message lines are separated with "\r".
  const QString CR = QStringLiteral("\r");
  // Both siglas are named in two of the questions.
  const QString delAl = CR + CR + QStringLiteral("Del programa de salud: ") + origen.sigla + CR + CR +
                        QStringLiteral("Al programa de salud: ") + destino.sigla;
  // The fourth question asks for the backup; a "no" to any of the four stops with the keyboard on
  // "Mover".
  if (!Confirmar({QStringLiteral("¿Esta seguro que desea mover información de un programa de salud a otro?"),
                  QStringLiteral("¿Esta seguro que desea mover información?") + delAl,
                  QStringLiteral("Una vez movida la información al programa de salud: ") + destino.sigla + CR +
                      QStringLiteral("El programa de salud ") + origen.sigla + QStringLiteral(" será inactivado.") +
                      CR + CR + QStringLiteral("¿Desea continuar moviendo la información?"),
                  QStringLiteral("Antes de mover información es necesario que guarde un Back Up del Sistema TALVO.") +
                      CR + QStringLiteral("¿Desea guardar un Back Up del Sistema TALVO?")},
                 CmdMover)) {
    // The keyboard goes back to "Mover".
    CmdMover->setFocus(Qt::OtherFocusReason);
    // Nothing is moved.
    return;
  }
  // Sets backUpGuardado_ from this attempt alone.
  GuardarBackUpAntesMover(origen, destino);
  // The common stop: "Mover" marked and focused.
  const auto detener = [this] {
    // "Mover" is marked.
    PintarFondo(CmdMover, colores::Amarillo);
    // The keyboard goes to it.
    CmdMover->setFocus(Qt::OtherFocusReason);
  };
  // Without a saved backup nothing is moved.
  if (!backUpGuardado_) return detener();
  // The move stops only on "no" to continuing and then "yes" to cancelling; "no" to cancelling
  // goes on to the move.
  if (!PreguntarUsuario(QStringLiteral("¿Desea continuar moviendo información?") + delAl, QStringLiteral("Que")) &&
      PreguntarUsuario(QStringLiteral("¿Esta seguro que desea cancelar el movimiento de información?"),
                       QStringLiteral("Exc"))) {
    // Nothing is moved.
    return detener();
  }

  // The warning colour is removed.
  PintarFondo(CmdMover, colores::CaraBoton);
  // Holds the result of the move.
  ResultadoMovimiento resultado;
  // Any database error is caught below.
  try {
    // The move and the reload share one unit.
    UnidadTrabajo unidad(true);
    // MoverPrograma can refuse too; its reason is stored in `motivo`.
    resultado = MoverPrograma(origen, destino, &motivo);
    // The programme lists are reloaded only after a move.
    if (resultado == ResultadoMovimiento::Movido) {
      // The origin list is reloaded.
      CargarProgramasCombo(*CboPro, false);
      // The destination list is reloaded.
      CargarProgramasCombo(*CboPrd, false);
    }
  } catch (const ErrorBaseDatos& e) {
    // The error is shown with the no-change note.
    MostrarErrorBase(e, QStringLiteral("No se pudo mover la información: no se modificó ningún dato."));
    // The common stop.
    return detener();
  }
  // The refusal is explained with the reason MoverPrograma gave.
  if (resultado != ResultadoMovimiento::Movido) {
    // The refusal is shown.
    RechazarMovimiento(motivo, origen, destino);
    // The common stop.
    return detener();
  }
  // Everything is relocked.
  MostrarCambioRealizado(false);
  // Success is reported.
  MostrarInformacion(QStringLiteral("La información se movió correctamente."));
  // The keyboard goes to the origin programme.
  CboPro->setFocus(Qt::OtherFocusReason);
}
