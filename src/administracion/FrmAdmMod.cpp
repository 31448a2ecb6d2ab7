/*
 * Runs the record-correction window. The constructor builds a banner, three editors stacked in one
 * place, an apply button, a six-column grid and three buttons, and leaves everything locked. The
 * kind of record comes from the menu key captured at construction, and each step defers to that
 * kind's hooks: its picker, its loader, its row hooks and its validation. Nuevo calls the picker,
 * which calls back a Cargar loader; CargarRegistro fills the grid and keeps the record as read in
 * cargado_. A row whose Mod cell is 1 opens in the editor its component cell names, Agregar writes
 * the checked value into the row, and Aceptar validates the edited rows against cargado_ and saves
 * them.
 */
#include "administracion/FrmAdmMod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QValidator>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/Fechas.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "interfaz/Banner.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/Fechas.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/PerfilMenu.h"
#include "interfaz/UsoBase.h"
#include "interfaz/Validadores.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"
#include "plataforma/Mensajes.h"

namespace {

// The columns are caption, code, value, component, combo key and Mod flag, in the order Fila and
// FijarFila use. A grid with any other column count is treated as having no field rows.
constexpr int kColumnas = 6;
const QString kNoDisponible = QStringLiteral("Esta opción todavía no está disponible en el sistema.");
const QString kVacioTexto = QStringLiteral("Registrar la modificación correspontiente.");
const QString kVacioSeleccion = QStringLiteral("Seleccionar la modificación correspontiente.");

}  // namespace

FrmAdmMod::FrmAdmMod(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmMod"));
  // 15300 × 9890 twips.
  setFixedSize(1020, 659);

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15300, 720));

  // The three editors lie on one another; only the open row's is shown.
  const QRect lugarEditor = LugarTwips(2530, 800, 11080, 315);
  // Only TxtReg is left visible; the combo and the date editor start hidden, so the idle window
  // shows the greyed text box in the shared place.
  TxtReg = new QLineEdit(this);
  TxtReg->setObjectName(QStringLiteral("TxtReg"));
  TxtReg->setGeometry(lugarEditor);
  CboReg = NuevoCombo(this, "CboReg", lugarEditor);
  CboReg->hide();
  DtpReg = new QDateEdit(this);
  DtpReg->setObjectName(QStringLiteral("DtpReg"));
  DtpReg->setGeometry(lugarEditor);
  PrepararSelectorFecha(*DtpReg);
  DtpReg->hide();
  // The apply button shows only an icon; its accessible name gives it the text a screen reader
  // announces.
  CmdAgregar = NuevoBoton(this, "CmdAgregar", QString(), LugarTwips(13680, 780, 1500, 355), QStringLiteral("AG1"));
  CmdAgregar->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  CmdAgregar->setAccessibleName(QStringLiteral("Agregar"));

  VfxMod = new Grilla(this);
  VfxMod->setObjectName(QStringLiteral("VfxMod"));
  VfxMod->setGeometry(LugarTwips(120, 1155, 15060, 7900));

  CmdAceptar =
      NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(690, 612, 97, 25), QStringLiteral("AC2"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(797, 612, 97, 25), QStringLiteral("NU2"));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(904, 612, 97, 25), QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // One chain runs from Nuevo through the grid and the three editors to Aceptar; Tab skips
  // whichever editors are hidden or disabled.
  setTabOrder(CmdNuevo, CmdCancelar);
  setTabOrder(CmdCancelar, VfxMod);
  setTabOrder(VfxMod, TxtReg);
  setTabOrder(TxtReg, CboReg);
  setTabOrder(CboReg, DtpReg);
  setTabOrder(DtpReg, CmdAgregar);
  setTabOrder(CmdAgregar, CmdAceptar);

  // Enter in an editor moves to the apply button (a second Enter applies);
  // Escape drops the edit.
  for (QWidget* editor : QList<QWidget*>{TxtReg, CboReg, DtpReg}) {
    AlPresionarTecla(editor, Qt::Key_Return, [this] { CmdAgregar->setFocus(Qt::TabFocusReason); });
    AlPresionarTecla(editor, Qt::Key_Escape, [this] { CerrarEdicionFila(); });
  }
  AlPresionarTecla(CmdAgregar, Qt::Key_Escape, [this] { CerrarEdicionFila(); });
  // Focus coming back to the grid drops an open edit without applying it, so the yellow open-edit
  // selection never survives a move back to the grid.
  AlEvento(VfxMod, QEvent::FocusIn, [this] {
    if (EdicionAbierta()) CerrarEdicionFila();
    SeleccionarPrimeraFila(*VfxMod);
  });
  AlPresionarTecla(VfxMod, Qt::Key_Return, [this] {
    // Only the light-grey selection set by SeleccionarPrimeraFila lets Enter open a row, so Enter
    // on a row that is already open (yellow) does nothing.
    if (VfxMod->BackColorSel() == colores::GrisClaro) AbrirEdicionFila();
  });
  // A double click opens without the colour check; AbrirEdicionFila itself refuses rows that
  // cannot be edited.
  connect(VfxMod, &QAbstractItemView::doubleClicked, this, [this] { AbrirEdicionFila(); });
  InstalarAyudaCeldas(VfxMod);
  InstalarMenuGrilla(VfxMod);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmMod::Nuevo);
  connect(CmdAgregar, &QPushButton::clicked, this, &FrmAdmMod::Agregar);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmMod::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmMod::Cancelar);

  InstalarColoresFocoHijos();

  // Load: the key, its caption and banner, the locked look.
  OpcionVentana = OpcionActual;
  // OpcionVentana keeps the key the menu set when the window was built. Clase() and Nuevo read it
  // later, so if another window changes the global key, this window's kind stays the same.
  setWindowTitle(TituloModificacion(OpcionVentana));
  // A key with no kind still opens the window, without a banner; Nuevo then only warns that the
  // option is not available.
  if (ClaseModificacionDe(OpcionVentana)) CargarBanner(PicTit, OpcionVentana);
  LimpiarEditores();
  ColorearEditores(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxMod);
  // While locked, Cancelar closes the window instead of clearing it.
  VentanaBloqueada = true;
  HabilitarEditores(false);
  CmdAgregar->setEnabled(false);
  CmdAceptar->setEnabled(false);
  VfxMod->setEnabled(false);
  ProtegerGrillaBloqueada(VfxMod);
}

// ---- The field rows -----------------------------------------------------------------------------

int FrmAdmMod::FilasCampoGrilla() const { return VfxMod->Cols() == kColumnas ? qMax(0, VfxMod->Rows() - 1) : 0; }

FilaCampo FrmAdmMod::Fila(int fila) const {
  const Grilla& g = *VfxMod;
  return {g.TextMatrix(fila, 0), g.TextMatrix(fila, 1), g.TextMatrix(fila, 2),
          g.TextMatrix(fila, 3), g.TextMatrix(fila, 4), g.TextMatrix(fila, 5)};
}

// Writes the six cells in the same column order Fila reads them, so a row that is read, changed
// and written back keeps its hidden cells.
void FrmAdmMod::FijarFila(int fila, const FilaCampo& campo) {
  const QStringList celdas{campo.etiqueta, campo.codigo, campo.valor, campo.componente, campo.combo, campo.mod};
  for (int c = 0; c < kColumnas; ++c) VfxMod->SetTextMatrix(fila, c, celdas[c]);
}

// Collects field rows only, starting at row 1: a grid of five rows gives four entries, and a grid
// of another width gives none.
FilasCampo FrmAdmMod::FilasGrilla() const {
  FilasCampo filas;
  for (int f = 1; f <= FilasCampoGrilla(); ++f) filas.append(Fila(f));
  return filas;
}

// The grid takes the focus, and with it the light-grey selection of its
// current field row (also when the focus does not move, the window being
// inactive behind a closing list).
void FrmAdmMod::EnfocarGrilla() {
  VfxMod->setFocus(Qt::OtherFocusReason);
  SeleccionarPrimeraFila(*VfxMod);
}

// The yellow selection colour is the only record of an open edit: AbrirEdicionFila sets it and
// TerminarEdicion repaints the grid through ColorearGrillaNormal.
bool FrmAdmMod::EdicionAbierta() const { return FilasCampoGrilla() > 0 && VfxMod->BackColorSel() == colores::Amarillo; }

int FrmAdmMod::FilaAbierta() const { return EdicionAbierta() ? VfxMod->Row() : 0; }

void FrmAdmMod::TitularGrillaModificacion() {
  TitularGrilla(*VfxMod, kColumnas,
                {QStringLiteral("Lista de Registros"), QStringLiteral("NroTxt"), QStringLiteral("Registro"),
                 QStringLiteral("Compenente"), QStringLiteral("Combo"), QStringLiteral("Mod")});
  // Only the caption and value columns get a width. The code, component, combo and Mod columns are
  // 0 wide, so they carry row data without showing it.
  DimensionarGrilla(*VfxMod, kColumnas, {3150, 0, 11600, 0, 0, 0});
  VfxMod->SetColAlignment(0, 7);  // right, centred vertically
  VfxMod->SetColAlignment(2, 1);  // left, centred vertically
}

void FrmAdmMod::LimpiarEditores() {
  TxtReg->clear();
  CboReg->clear();
  DtpReg->setDate(FechaVacia());
}

// Paints only the text box and the combo; the date editor keeps its own colours.
void FrmAdmMod::ColorearEditores(ColorVb color) {
  PintarFondo(TxtReg, color);
  PintarFondo(CboReg, color);
}

void FrmAdmMod::HabilitarEditores(bool habilitar) {
  for (QWidget* editor : QList<QWidget*>{TxtReg, CboReg, DtpReg}) editor->setEnabled(habilitar);
}

// ---- Loading a record ---------------------------------------------------------------------------

void FrmAdmMod::CargarPaciente(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarPrescriptor(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarDispensador(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarRepresentante(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarDiagnostico(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarProveedor(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarReceptor(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarSuministro(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarLote(long long id) { CargarRegistro(id); }
void FrmAdmMod::CargarPrograma(long long id) { CargarRegistro(id); }
// The own account is loaded by the logged-in user's key, not by a picked one.
void FrmAdmMod::CargarUsuarios() { CargarRegistro(UsuarioActual); }

void FrmAdmMod::CargarRegistro(long long id) {
  // The grid is emptied and retitled and cargado_ is reset before the read, so a failed read never
  // leaves the previous record's rows or data behind.
  LimpiarGrilla(*VfxMod, true);
  LimpiarEditores();
  TitularGrillaModificacion();
  IdRegistroActual = id;
  cargado_ = RegistroModificacion{};
  const ClaseModificacion* clase = Clase();
  std::optional<RegistroModificacion> registro;
  // A missing kind, or a kind without a loader, counts as a failed read. Otherwise the kind's
  // loader runs inside EnBaseLocal, and an empty optional from it means no record was found.
  const ResultadoBase uso = clase && clase->cargar ? EnBaseLocal([&] { registro = clase->cargar(id); })
                                                   : ResultadoBase(ResultadoBase::Fallido);
  if (!uso || !registro) {
    // Nothing half-shown: "&Nuevo" takes an empty grid as nothing chosen.
    LimpiarGrilla(*VfxMod, false);
    // Only a successful read that found nothing warns, with the kind's own text; a failed read
    // adds no warning here.
    if (uso && clase) MostrarAdvertencia(clase->faltante);
    return;
  }
  MostrarFilas(*registro);
}

void FrmAdmMod::MostrarFilas(const RegistroModificacion& registro) {
  // cargado_ keeps the record as read, so validation and the save can compare the edited rows
  // against it.
  cargado_ = registro;
  TipoDiagnostico = registro.tipo;
  // There is one title row plus one row per field: seven fields give eight rows, with field 0 in
  // row 1.
  VfxMod->SetRows(1 + static_cast<int>(registro.filas.size()));
  for (int f = 0; f < registro.filas.size(); ++f) FijarFila(f + 1, registro.filas[f]);
}

// ---- "&Nuevo" -----------------------------------------------------------------------------------

void ElegirProgramaModificacion(FrmAdmMod& v) {
  // Without the local database the menu is not shown and nothing loads.
  if (!AbrirBaseLocal()) return;
  try {
    // With no programme for Mod the menu is skipped; every exit from this block closes the
    // connection.
    if (ContarProgramas(QStringLiteral("Mod"), false) == 0) {
      CerrarConexion();
      return;
    }
    ContextoMenu = QStringLiteral("Boton");
    FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
    // CmdNuevo's y in pixels times 15 gives twips for the menu placement, and Pixeles turns the
    // result back into pixels for the screen point.
    const int arriba = CalcularPosicionMenu(v.CmdNuevo->y() * 15, NumeroProgramas);
    plataforma::MostrarMenu(menus.MnuPrg(), v.mapToGlobal(QPoint(v.CmdNuevo->x(), Pixeles(arriba))));
    menus.CerrarMenu();
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  // CodigoMenu holds the programme the menu chose, or 0 for none; the load runs only after the
  // menu's connection has been closed.
  if (CodigoMenu != 0) v.CargarPrograma(CodigoMenu);
}

void FrmAdmMod::Nuevo() {
  // The pick list reads the global key, so it is set back to this window's key before the picker
  // runs.
  OpcionActual = OpcionVentana;
  ColorearEditores(colores::SombraBoton);
  // The grid is emptied first, so that afterwards a non-empty grid means the picker's callback
  // loaded a record.
  LimpiarGrilla(*VfxMod, false);
  const ClaseModificacion* clase = Clase();
  if (!clase || !clase->elegir) {
    MostrarAdvertencia(kNoDisponible);
  } else {
    // The picker can call back a Cargar loader, which fills the grid before this call returns.
    clase->elegir(*this);
  }
  // A record was loaded: the grid is unlocked for opening rows, the editors and both apply buttons
  // stay off until a row opens, and Nuevo stays off until Cancelar or a save.
  if (VfxMod->Rows() > 0) {
    ColorearEditores(colores::SombraBoton);
    ColorearGrillaNormal(*VfxMod);
    VentanaBloqueada = false;
    VfxMod->setEnabled(true);
    HabilitarEditores(false);
    CmdAgregar->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(false);
    EnfocarGrilla();
    return;
  }
  // Nothing was loaded: the window stays locked and Nuevo is highlighted for another try.
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}

// ---- "&Cancelar" --------------------------------------------------------------------------------

void FrmAdmMod::Cancelar() {
  // Cancelar on a locked window closes it; on an unlocked one it returns to the locked look.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // Every field applied and not saved is dropped, unasked.
  LimpiarGrilla(*VfxMod, false);
  cargado_ = RegistroModificacion{};
  LimpiarEditores();
  ColorearEditores(colores::SombraBoton);
  for (QPushButton* boton : {CmdAgregar, CmdAceptar, CmdNuevo}) PintarFondo(boton, colores::CaraBoton);
  PintarFondo(CmdCancelar, colores::Amarillo);
  VentanaBloqueada = true;
  VfxMod->setEnabled(false);
  HabilitarEditores(false);
  CmdAgregar->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// ---- Opening and closing a field row ------------------------------------------------------------

void FrmAdmMod::AbrirEdicionFila() {
  if (FilasCampoGrilla() == 0) return;
  const int fila = VfxMod->Row();
  if (fila < 1) return;
  const FilaCampo campo = Fila(fila);
  bool esUno = false;
  // Only rows whose Mod cell reads as the number 1 open: "1" or " 1.0 " open, while "0", an empty
  // cell or text do not.
  if (campo.mod.trimmed().toDouble(&esUno) != 1.0 || !esUno) return;

  // Each opening resets the text box left by the previous row: normal echo, its validator removed
  // and deleted, and QLineEdit's default maximum length of 32767.
  TxtReg->setEchoMode(QLineEdit::Normal);
  const QValidator* anterior = TxtReg->validator();
  TxtReg->setValidator(nullptr);
  delete anterior;
  TxtReg->setMaxLength(32767);
  QWidget* editor = nullptr;
  if (campo.componente == kComponenteTexto) {
    // A text row takes its filter and maximum length from the rule named by its combo cell.
    const ReglaTexto regla = ReglaFiltroTexto(campo.combo);
    if (regla.filtro) InstalarFiltro(TxtReg, *regla.filtro);
    TxtReg->setMaxLength(regla.largo);
    // The kind's hook runs after the rule is set and before the value is filled in, so it can
    // change the text box the row is shown in.
    if (const ClaseModificacion* clase = Clase(); clase && clase->abrirFila) clase->abrirFila(*this, fila);
    TxtReg->setText(campo.valor);
    TxtReg->show();
    CboReg->hide();
    DtpReg->hide();
    editor = TxtReg;
  } else if (campo.componente == kComponenteCombo) {
    // The combo is filled from the list named by the row's combo cell, then set to the entry whose
    // text matches the row's value.
    CargarComboRegistro(*CboReg, campo.combo);
    SeleccionarTextoCombo(*CboReg, campo.valor);
    TxtReg->hide();
    CboReg->show();
    DtpReg->hide();
    editor = CboReg;
  } else if (campo.componente == kComponenteFecha) {
    TxtReg->hide();
    CboReg->hide();
    DtpReg->show();
    // The date editor opens at the empty date, not at the row's value.
    DtpReg->setDate(FechaVacia());
    editor = DtpReg;
  }
  ColorearEditores(colores::Blanco);
  // The yellow selection marks the row as open; from here on EdicionAbierta is true.
  ResaltarSeleccionAmarillo(*VfxMod);
  HabilitarEditores(true);
  CmdAgregar->setEnabled(true);
  if (editor) editor->setFocus(Qt::OtherFocusReason);
}

// Ends an edit without touching the grid's cells: Agregar writes the value before calling it, and
// CerrarEdicionFila drops the value.
void FrmAdmMod::TerminarEdicion() {
  LimpiarEditores();
  ColorearEditores(colores::SombraBoton);
  ColorearGrillaNormal(*VfxMod);
  HabilitarEditores(false);
  CmdAgregar->setEnabled(false);
}

void FrmAdmMod::CerrarEdicionFila() {
  // With no field rows nothing can be open, and the focus is not pulled to the grid.
  if (FilasCampoGrilla() == 0) return;
  TerminarEdicion();
  EnfocarGrilla();
}

// ---- Applying a field ---------------------------------------------------------------------------

bool FrmAdmMod::ComprobarEditor() {
  // Returns true when a check refused. Only the visible editor is checked; the text box is checked
  // on its trimmed text, which is also what EscribirValor later writes.
  if (!TxtReg->isHidden()) {
    TxtReg->setText(TxtReg->text().trimmed());
    if (ValidarTextoVacio(TxtReg, kVacioTexto)) return true;
  }
  if (!CboReg->isHidden() && ValidarComboVacio(*CboReg, kVacioSeleccion)) return true;
  if (!DtpReg->isHidden() && ValidarFechaVacia(*DtpReg, kVacioSeleccion)) return true;
  const ClaseModificacion* clase = Clase();
  // After the generic checks, the kind may refuse with its own check for the current grid row;
  // without a kind or a hook nothing is refused.
  return clase && clase->comprobarFila && clase->comprobarFila(*this, VfxMod->Row());
}

void FrmAdmMod::EscribirValor(int fila) {
  // A kind writer that returns true has handled the row itself, and the generic write is skipped.
  if (const ClaseModificacion* clase = Clase(); clase && clase->escribirFila && clase->escribirFila(*this, fila)) {
    return;
  }
  FilaCampo campo = Fila(fila);
  if (campo.componente == kComponenteTexto) {
    campo.valor = TxtReg->text();
  } else if (campo.componente == kComponenteCombo) {
    // A combo writes its item data into the hidden code cell and its text into the value cell.
    campo.codigo = CboReg->currentData().toString();
    campo.valor = CboReg->currentText();
  } else if (campo.componente == kComponenteFecha) {
    // Dates are stored as text in day/month/four-digit-year form.
    campo.valor = DtpReg->date().toString(QStringLiteral("dd/MM/yyyy"));
  }
  FijarFila(fila, campo);
}

void FrmAdmMod::Agregar() {
  ColorearEditores(colores::Blanco);
  PintarFondo(CmdAgregar, colores::CaraBoton);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  // A refused check leaves the edit open with its value, ready to be corrected.
  if (ComprobarEditor()) return;
  if (EdicionAbierta()) EscribirValor(VfxMod->Row());
  TerminarEdicion();
  // Aceptar becomes available only after a value has been applied.
  CmdAceptar->setEnabled(true);
  EnfocarGrilla();
}

// ---- "&Aceptar" ---------------------------------------------------------------------------------

void FrmAdmMod::Aceptar() {
  ColorearEditores(colores::Blanco);
  for (QPushButton* boton : {CmdAgregar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // Aceptar refuses while a row is open, so an unapplied value is neither saved nor silently
  // dropped.
  if (EdicionAbierta()) {
    MostrarAdvertencia(
        QStringLiteral("¡Hay un registro en proceso de modificación de dato!\n\n"
                       "Presione el botón agregar para modificar el dato o presione (ESCAPE) "
                       "para cancelarlo."));
    PintarFondo(CmdAgregar, colores::Amarillo);
    CmdAgregar->setFocus(Qt::OtherFocusReason);
    return;
  }
  const ClaseModificacion* clase = Clase();
  if (!clase) return;
  // The kind's window check returns true to refuse, and the save stops here.
  if (clase->comprobarVentana && clase->comprobarVentana(*this)) return;

  const FilasCampo filas = FilasGrilla();
  if (clase->validar) {
    std::optional<RechazoModificacion> rechazo;
    // The kind's validation gets the record as read and the rows as edited; a failed database read
    // simply stops the save.
    if (!EnBaseLocal([&] { rechazo = clase->validar(cargado_, filas); })) return;
    if (rechazo) {
      // A rejection is shown as an error or as a warning, as its error flag says, and the focus
      // goes back to the grid.
      if (rechazo->error) {
        MostrarError(rechazo->mensaje);
      } else {
        MostrarAdvertencia(rechazo->mensaje);
      }
      VfxMod->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar las modificaciones registradas?"), QStringLiteral("Que"))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    CmdAceptar->setFocus(Qt::OtherFocusReason);
    return;
  }

  // One transaction: on a failure nothing was written and the record stays
  // in editing, its applied fields kept.
  GuardadoVentana guardado(this);
  long long id = 0;
  // A failed save returns with the window still unlocked and the applied rows intact.
  if (!guardado.Guardar([&] { id = GuardarModificacion(*clase, cargado_, filas); })) return;
  IdModificacion = id;
  // The rows just written become the loaded record's rows.
  cargado_.filas = filas;
  if (clase->despuesGuardar) clase->despuesGuardar();

  ColorearEditores(colores::Cian);
  ColorearGrillaSeleccion(*VfxMod);
  VentanaBloqueada = true;
  HabilitarEditores(false);
  VfxMod->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  // GuardadoVentana is ended after the saved look is in place and before the confirmation message.
  guardado.Terminar();

  MostrarInformacion(QStringLiteral("Las modificaciones se guardaron correctamente."));
  PintarFondo(CmdAceptar, colores::CaraBoton);
  PintarFondo(CmdNuevo, colores::Amarillo);
  CmdNuevo->setFocus(Qt::OtherFocusReason);
}
