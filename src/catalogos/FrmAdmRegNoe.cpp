/*
 * Drives one off-list register window for the kind its design names. The constructor lays out the
 * labels, grid, three fields and buttons, and leaves the window locked. "&Nuevo" clears the fields
 * and lists the first items of the kind. An edit inside the leading characters of a field lists
 * look-alikes by those prefixes. "&Aceptar" trims, checks, runs the two duplicate tests, asks,
 * saves and lists look-alikes again. "&Cancelar" either returns an open entry to the locked state
 * or closes the window. The flags tecleado_ and sinBusqueda_ decide whether a text change may
 * start a search.
 */
#include "catalogos/FrmAdmRegNoe.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "catalogos/EstadoRegistro.h"
#include "catalogos/SuministrosFueraLista.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Controles.h"
#include "interfaz/EventosControl.h"
#include "interfaz/Filtros.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Mensajes.h"
#include "interfaz/Validadores.h"
#include "plataforma/Grilla.h"

namespace {

// Lengths of the fields and of the prefixes the look-alike search uses.
constexpr int kLargoNombre = 75;
// Maximum length of the second and third fields; the name allows kLargoNombre characters.
constexpr int kLargoTexto = 45;
// Only these leading characters go to the search. For example, "PARACETAMOL" is sent as "PARACET",
// and a form "TABLETA" is sent as "TA".
constexpr int kPrefijoNombre = 7;
constexpr int kPrefijoTexto = 2;
// The first list at "&Nuevo" and the look-alikes while typing.
constexpr int kPrimeros = 20;
// Row limits passed to BuscarSuministrosFueraLista: 20 unfiltered rows at "&Nuevo", 50 look-alikes
// otherwise.
constexpr int kSimilares = 50;

// Shown after the insert threw, once the busy state has ended.
const QString kFalloGuardar = QStringLiteral(
    "No se pudo guardar el registro en la base de datos; no se guardó ningún dato. "
    "Vuelva a intentarlo.");

}  // namespace

// diseno_ holds its own copy of the design, so the temporary built by the derived class's Diseno
// function can end after construction.
FrmAdmRegNoe::FrmAdmRegNoe(const DisenoRegistroNoe& diseno, QWidget* padre) : VentanaTrabajo(padre), diseno_(diseno) {
  setObjectName(QLatin1String(diseno_.ventana));
  setWindowTitle(diseno_.titulo);
  // 15300 × 9890 twips.
  resize(1020, 659);

  // The texts of the background picture.
  NuevaEtiqueta(diseno_.encabezado, QRect(15, 8, 700, 28), 14);
  NuevaEtiqueta(diseno_.tituloGrilla, QRect(15, 44, 700, 20), 10);
  NuevaEtiqueta(diseno_.tituloDatos, QRect(15, 408, 700, 20), 10);
  // The field labels sit at y 436, 468 and 500, on the same rows as the three fields, 32 pixels
  // apart.
  for (int i = 0; i < 3; ++i) NuevaEtiqueta(diseno_.etiquetas[i], QRect(30, 436 + 32 * i, 170, 21), 9);

  Vfx = new Grilla(this);
  Vfx->setObjectName(QLatin1String(diseno_.grilla));
  Vfx->setGeometry(15, 66, 990, 330);
  // Reached by the mouse only: the tab order runs over the fields and buttons.
  Vfx->setFocusPolicy(Qt::ClickFocus);

  // The name takes up to 75 characters; the second and third fields take up to 45.
  TxtNom = NuevoCampo(diseno_.campos[0], kLargoNombre, QRect(205, 436, 520, 21));
  Campo2 = NuevoCampo(diseno_.campos[1], kLargoTexto, QRect(205, 468, 330, 21));
  Campo3 = NuevoCampo(diseno_.campos[2], kLargoTexto, QRect(205, 500, 330, 21));

  // All three buttons share one row at y 545, 110 pixels apart.
  CmdAceptar =
      NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), QRect(205, 545, 100, 30), QStringLiteral("AC1"));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), QRect(315, 545, 100, 30), QStringLiteral("NU1"));
  CmdCancelar =
      NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), QRect(425, 545, 100, 30), QStringLiteral("CA1"));

  // The tab chain runs from "&Nuevo" through the fields to "&Cancelar"; the grid stays out of it.
  setTabOrder(CmdNuevo, TxtNom);
  setTabOrder(TxtNom, Campo2);
  setTabOrder(Campo2, Campo3);
  setTabOrder(Campo3, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  // Enter moves on through the fields to "&Aceptar"; from the grid to the name.
  AlPresionarTecla(TxtNom, Qt::Key_Return, [this] { Campo2->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(Campo2, Qt::Key_Return, [this] { Campo3->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(Campo3, Qt::Key_Return, [this] { CmdAceptar->setFocus(Qt::TabFocusReason); });
  AlPresionarTecla(Vfx, Qt::Key_Return, [this] { TxtNom->setFocus(Qt::TabFocusReason); });
  // Each time the grid gains focus, its first row is selected.
  AlEvento(Vfx, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*Vfx); });
  InstalarAyudaCeldas(Vfx);
  InstalarMenuGrilla(Vfx);

  // Each field passes its own prefix length, so AlCambiarCampo can tell whether the edit touched
  // the part the search uses.
  connect(TxtNom, &QLineEdit::textChanged, this, [this] { AlCambiarCampo(TxtNom, kPrefijoNombre); });
  connect(Campo2, &QLineEdit::textChanged, this, [this] { AlCambiarCampo(Campo2, kPrefijoTexto); });
  connect(Campo3, &QLineEdit::textChanged, this, [this] { AlCambiarCampo(Campo3, kPrefijoTexto); });
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmRegNoe::Aceptar);
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmRegNoe::Nuevo);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmRegNoe::Cancelar);

  // Locked and empty: grey fields, the grid in the locked look and not
  // titled, "&Nuevo" and "&Cancelar" the usable buttons.
  MostrarRegistroBloqueado(Registro());

  // Called after every child control has been created.
  InstalarColoresFocoHijos();
}

// The three fields in screen order. Callers cast them back to QLineEdit, which holds because
// NuevoCampo creates all three as line edits.
QList<QWidget*> FrmAdmRegNoe::Campos() const { return {TxtNom, Campo2, Campo3}; }

ControlesRegistro FrmAdmRegNoe::Registro() { return {this, Campos(), Vfx, CmdAceptar, CmdNuevo}; }

// The window installs itself as the event filter of each field, so its eventFilter sees every key
// press there and can set tecleado_.
QLineEdit* FrmAdmRegNoe::NuevoCampo(const char* nombre, int maximo, const QRect& lugar) {
  auto* campo = new QLineEdit(this);
  campo->setObjectName(QLatin1String(nombre));
  campo->setGeometry(lugar);
  campo->setMaxLength(maximo);
  // Upper case; letters with Ñ, digits, blank and ( ) * + - . / : # %.
  InstalarFiltro(campo, TipoFiltro::TextoSinComa);
  campo->installEventFilter(this);
  return campo;
}

// Bold labels at the given point size, owned by the window.
QLabel* FrmAdmRegNoe::NuevaEtiqueta(const QString& texto, const QRect& lugar, int puntos) {
  auto* etiqueta = new QLabel(texto, this);
  QFont letra = etiqueta->font();
  letra.setBold(true);
  letra.setPointSize(puntos);
  etiqueta->setFont(letra);
  etiqueta->setGeometry(lugar);
  // Clicks reach the window's background (its status menu).
  etiqueta->setAttribute(Qt::WA_TransparentForMouseEvents);
  return etiqueta;
}

void FrmAdmRegNoe::ConfigurarGrilla() {
  // Four columns: the code column narrow, the name widest, and the other two texts equal.
  TitularGrilla(*Vfx, 4, {diseno_.columnas[0], diseno_.columnas[1], diseno_.columnas[2], diseno_.columnas[3]});
  DimensionarGrilla(*Vfx, 4, {750, 6000, 4000, 4000});
}

// Fetches at most `limite` items of diseno_.tipo that match the given texts. Each item becomes a
// new last row between IniciarCarga and TerminarCarga, and NumeroRegistros counts the rows added.
void FrmAdmRegNoe::CargarRegistros(int limite, const QString& nombre, const QString& forma,
                                   const QString& concentracion) {
  const QList<SuministroFueraLista> filas =
      BuscarSuministrosFueraLista(diseno_.tipo, nombre, forma, concentracion, limite);
  // As the grid loader: the count of rows listed, left as it was when none.
  if (filas.isEmpty()) return;
  NumeroRegistros = 0;
  Vfx->IniciarCarga();
  for (const SuministroFueraLista& f : filas) {
    Vfx->AddItem();
    // AddItem has just appended a row, so it is the last one.
    const int fila = Vfx->Rows() - 1;
    Vfx->SetTextMatrix(fila, 0, f.codigo);
    Vfx->SetTextMatrix(fila, 1, f.nombre);
    Vfx->SetTextMatrix(fila, 2, f.forma);
    Vfx->SetTextMatrix(fila, 3, f.concentracion);
    ++NumeroRegistros;
  }
  Vfx->TerminarCarga();
}

// Retitles the grid and lists up to 50 look-alikes by the three prefixes. Each caller here wraps
// it in a UnidadTrabajo.
void FrmAdmRegNoe::BuscarSimilares() {
  ConfigurarGrilla();
  CargarRegistros(kSimilares, TxtNom->text().left(kPrefijoNombre), Campo2->text().left(kPrefijoTexto),
                  Campo3->text().left(kPrefijoTexto));
}

void FrmAdmRegNoe::AlCambiarCampo(QLineEdit* campo, int largoPrefijo) {
  // No search runs before a key has been typed since the last cancel, nor while Nuevo clears the
  // fields itself.
  if (!tecleado_ || sinBusqueda_) return;
  // Past the prefix the list cannot change any more.
  if (campo->cursorPosition() > largoPrefijo) return;
  // With a prefix of 2, typing the second character leaves the caret at 2 and a search runs;
  // typing the third leaves it at 3 and none runs.
  try {
    // A database error is reported, and the grid keeps what it showed before.
    UnidadTrabajo unidad(true);
    BuscarSimilares();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
}

// Clears the grid and fields, lists the first 20 items of the kind and opens the entry. If the
// list fails, the window does not enter the editing state.
void FrmAdmRegNoe::Nuevo() {
  OpcionActual = OpcionVentana;
  LimpiarGrilla(*Vfx, true);
  // Without this flag, each of the three clears would emit textChanged and could start a search of
  // its own.
  sinBusqueda_ = true;
  for (QWidget* campo : Campos()) static_cast<QLineEdit*>(campo)->clear();
  sinBusqueda_ = false;
  ConfigurarGrilla();
  try {
    UnidadTrabajo unidad(true);
    // Empty filters: the first 20 items of the kind, unfiltered.
    CargarRegistros(kPrimeros, QString(), QString(), QString());
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  // The editing state is shown only after the list has loaded.
  MostrarRegistroEdicion(Registro());
  TxtNom->setFocus(Qt::TabFocusReason);
}

// Returns true at the first failure. With signosNombre: name empty, name signs, second field
// empty, second field signs, third field empty. Without it: name empty, second field empty, third
// field empty, second field signs.
bool FrmAdmRegNoe::ValidarCampos() {
  if (ValidarTextoVacio(TxtNom, diseno_.vacios[0])) return true;
  if (diseno_.signosNombre) {
    if (ValidarSignosTexto(TxtNom)) return true;
    if (ValidarTextoVacio(Campo2, diseno_.vacios[1])) return true;
    if (ValidarSignosTexto(Campo2)) return true;
    return ValidarTextoVacio(Campo3, diseno_.vacios[2]);
  }
  if (ValidarTextoVacio(Campo2, diseno_.vacios[1])) return true;
  if (ValidarTextoVacio(Campo3, diseno_.vacios[2])) return true;
  return ValidarSignosTexto(Campo2);
}

void FrmAdmRegNoe::Aceptar() {
  // Each attempt starts from white backgrounds on all three fields.
  for (QWidget* campo : Campos()) PintarFondo(campo, colores::Blanco);
  for (QWidget* campo : Campos()) {
    auto* caja = static_cast<QLineEdit*>(campo);
    const QString recortado = caja->text().trimmed();
    // For example, "  JARABE " is written back as "JARABE"; a text that trimming leaves unchanged
    // is not set again.
    if (recortado != caja->text()) caja->setText(recortado);
  }
  // The failing check has already shown its message, so nothing more is done here.
  if (ValidarCampos()) return;

  const QString nombre = TxtNom->text();
  const QString forma = Campo2->text();
  const QString concentracion = Campo3->text();
  try {
    UnidadTrabajo unidad(true);
    // The off-list table is tested first and the national list second. Either refusal points at
    // the name with the kind's own message.
    if (ExisteSuministro(diseno_.tipo, ListaSuministros::FueraLista, nombre, forma, concentracion)) {
      RechazarCampo(TxtNom, diseno_.repetido);
      return;
    }
    if (ExisteSuministro(diseno_.tipo, ListaSuministros::Nacional, nombre, forma, concentracion)) {
      RechazarCampo(TxtNom, diseno_.repetidoNacional);
      return;
    }
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  if (!PreguntarUsuario(diseno_.pregunta, QStringLiteral("Que"))) return;

  // Read after the busy block closes, so the error message or the success message appears only
  // once the busy state has ended.
  bool guardado = false;
  {
    VentanaOcupada ocupada(this);
    // The grid is retitled before the save, so it has its titles even if the listing afterwards
    // fails.
    ConfigurarGrilla();
    try {
      UnidadTrabajo unidad(true);
      // The save and the look-alike listing run in separate units of work. A failed listing is
      // swallowed, and the window still shows the saved state.
      GuardarSuministroFueraLista(diseno_.tipo, nombre, forma, concentracion);
      guardado = true;
    } catch (const ErrorBaseDatos&) {
      // Nothing was written; the entry stays as it was, to be tried again.
    }
    if (guardado) {
      try {
        UnidadTrabajo unidad(true);
        BuscarSimilares();
      } catch (const ErrorBaseDatos&) {
        // The item is saved; only its look-alikes could not be listed.
      }
      MostrarRegistroGuardado(Registro());
    }
  }
  // After a failed save the typed entry stays open, and focus returns to the name for another try.
  if (!guardado) {
    MostrarError(kFalloGuardar);
    TxtNom->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A success leaves focus on a yellow "&Nuevo", ready for the next item.
  MostrarInformacion(QStringLiteral("ACGuardar"));
  CmdNuevo->setFocus(Qt::OtherFocusReason);
  PintarFondo(CmdNuevo, colores::Amarillo);
}

// While an entry is open, this clears the typed flag before clearing the fields, so the clears
// start no search, then returns to the locked state. When the window is already locked, it closes.
void FrmAdmRegNoe::Cancelar() {
  if (!VentanaBloqueada) {
    tecleado_ = false;
    for (QWidget* campo : Campos()) static_cast<QLineEdit*>(campo)->clear();
    LimpiarGrilla(*Vfx, false);
    MostrarRegistroBloqueado(Registro());
    return;
  }
  CerrarConPerfilMenu();
}

// Key presses in the three fields set the typed flag; every event, including these presses, then
// goes on to the base class's filter.
bool FrmAdmRegNoe::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && (objeto == TxtNom || objeto == Campo2 || objeto == Campo3)) {
    // Every character key counts, also one that the filter then refuses.
    if (!static_cast<QKeyEvent*>(evento)->text().isEmpty()) tecleado_ = true;
  }
  return VentanaTrabajo::eventFilter(objeto, evento);
}
