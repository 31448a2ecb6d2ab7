/*
 * Runs the window that either opens the next working year or lists the closed years, chosen by the
 * key it was opened for. The window starts blocked, with only "&Nuevo" enabled. In opening mode,
 * "&Nuevo" asks for the password. AbrirGestion then fills the grid with the year to close and the
 * year to open, and fills the hidden inventory grid. "&Aceptar" runs the questions, the forced
 * backup and the opening through AbrirNuevaGestion. In closed-years mode, "&Nuevo" lists the
 * years, Delete and Insert on a row remove or rebuild its file, and "&Aceptar" consults the chosen
 * year. The shared state is preparacion_, backUpGuardado_ and VentanaBloqueada.
 */
#include "administracion/FrmAdmHerGes.h"

#include "actualizacion/GestionCerrada.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/Globales.h"
#include "datos/ImagenBase.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "informes/CierreAnio.h"
#include "interfaz/AyudaGrilla.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using namespace gestiones;

namespace {

// Line break used inside the message texts.
const QString CR = QStringLiteral("\r");
// Each key is compared with OpcionVentana to pick the mode, and is also the banner name loaded for
// that mode.
const QString kClaveAbrir = QStringLiteral("AdmHerGesAbr");
const QString kClaveCerradas = QStringLiteral("AdmHerGesCer");

// A pause of the progress window between two stages of a long task.
void Pausa(int maximo, int cierre) {
  // The progress window is closed before each pause, so every stage goes through its own Pausar
  // call.
  FrmOtrPrg::Instancia().Cerrar();
  FrmOtrPrg::Pausar(maximo, cierre);
}

}  // namespace

FrmAdmHerGes::FrmAdmHerGes(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmHerGes"));
  // The mode is read once from the global OpcionActual here and is fixed for the window's life.
  // "&Nuevo" and the Delete key write it back.
  OpcionVentana = OpcionActual;
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15300, 405));
  LblTex = new QLabel(this);
  LblTex->setObjectName(QStringLiteral("LblTex"));
  LblTex->setWordWrap(true);
  LblTex->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LblTex->setGeometry(LugarTwips(600, 600, 14100, 1100));
  TxtGes = NuevaCajaLectura(this, "TxtGes", LugarTwips(600, 1800, 14100, 360));
  VfxGes = new Grilla(this);
  VfxGes->setObjectName(QStringLiteral("VfxGes"));
  VfxGes->setGeometry(LugarTwips(75, 2300, 15060, 6200));
  VfxInv = new Grilla(this);
  VfxInv->setObjectName(QStringLiteral("VfxInv"));
  // Holds the inventory lots read by the preparation. It is never shown but is cleared and titled
  // together with VfxGes.
  VfxInv->hide();

  const bool apertura = ModoApertura();
  if (apertura) {
    // The title names the year to be opened: with GestionActual at N, it ends in N + 1.
    setWindowTitle(QStringLiteral("Administración > Herramientas > Abrir Gestión ") +
                   QString::number(GestionActual + 1));
    BannerVentana = CargarBanner(PicTit, QStringLiteral("AdmHerGesAbr"));
    LblTex->setText(QStringLiteral("El Sistema TALVO creará una copia de la base de datos de la gestión ") +
                    QString::number(GestionActual) +
                    QStringLiteral(" para poder acceder a esta información más adelante, siempre y cuando no muevan "
                                   "el sistema a otra computadora."));
  } else if (OpcionVentana == kClaveCerradas) {
    setWindowTitle(QStringLiteral("Administración > Herramientas > Abrir Gestiones Cerradas"));
    BannerVentana = CargarBanner(PicTit, QStringLiteral("AdmHerGesCer"));
    LblTex->setText(QStringLiteral(
        "La gestión que seleccione para abrir solo estará disponible para reportes, gráficas y exportación de archivos "
        "de consolidación. Una vez abierta alguna gestión cerrada, para volver a la gestión actual solo debe salir del "
        "sistema y volver a ingresar nuevamente. Si el estado de la gestión es: NO encontrada, presionando la tecla "
        "INSERT tiene la opción de recuperarla con el Back Up correspondiente. También tiene la opción de eliminarla "
        "presionando la tecla DELETE o SUPR."));
  } else {
    // Neither key matched: "&Nuevo" then does nothing, and "&Aceptar" only shows an error.
    setWindowTitle(QStringLiteral("Administración > Herramientas"));
  }

  CmdAceptar =
      NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8800, 1460, 375),
                 apertura ? QStringLiteral("Abrir gestión ") + QString::number(GestionActual + 1) + QStringLiteral(".")
                          : QStringLiteral("Abrir gestiones cerradas."));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375),
                        apertura ? QStringLiteral("Habilitar ventana para abrir nueva gestión.")
                                 : QStringLiteral("Habilitar ventana para abrir una gestión cerrada."));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // A click selects the first row and, in closed-years mode, rechecks the row's file. The four
  // keys go to TeclaGrilla, which decides per mode.
  connect(VfxGes, &QAbstractItemView::clicked, this, [this] { ClickGrilla(); });
  for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Delete), int(Qt::Key_Insert)}) {
    AlPresionarTecla(VfxGes, tecla, [this, tecla] { TeclaGrilla(tecla); });
  }
  InstalarAyudaGrilla(VfxGes, [this](int fila, int columna) { return AyudaGrilla(fila, columna); });
  InstalarMenuGrilla(VfxGes);
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerGes::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmHerGes::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerGes::Cancelar);

  // The grids are titled and the window is left blocked, so "&Nuevo" is the only way forward.
  InstalarColoresFocoHijos();
  TitularGrillas();
  MostrarBloqueado();
  ProtegerGrillaBloqueada(VfxGes);
}

bool FrmAdmHerGes::ModoApertura() const { return OpcionVentana == kClaveAbrir; }

// ---- Looks ----------------------------------------------------------------------------------

void FrmAdmHerGes::TitularGrillas() {
  // Both grids take their titles and widths from their own column counts. This is redone after
  // each clear that drops the titles.
  TitularGrilla(*VfxGes, kColumnas, TitulosGestiones());
  DimensionarGrilla(*VfxGes, kColumnas, AnchosGestiones());
  TitularGrilla(*VfxInv, kColumnasInventario, TitulosInventario());
  DimensionarGrilla(*VfxInv, kColumnasInventario, AnchosInventario());
}

// In the blocked state "&Aceptar" is off and "&Nuevo" is on. VentanaBloqueada set to true makes
// "&Cancelar" close the window instead of clearing it.
void FrmAdmHerGes::MostrarBloqueado() {
  PintarFondo(TxtGes, colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxGes);
  VentanaBloqueada = true;
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// This is the reverse of MostrarBloqueado. Seguir then highlights "&Aceptar" and gives it focus,
// since it was just enabled.
void FrmAdmHerGes::MostrarCargado() {
  PintarFondo(TxtGes, colores::Blanco);
  ColorearGrillaNormal(*VfxGes);
  VentanaBloqueada = false;
  VfxGes->setEnabled(true);
  CmdAceptar->setEnabled(true);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  Seguir();
}

// Each row is appended after the last one. Cells beyond kColumnas are dropped, and a short row
// leaves its remaining cells as they are.
void FrmAdmHerGes::MostrarFilas(const QList<QStringList>& filas) {
  for (const QStringList& fila : filas) {
    VfxGes->AddItem();
    // Row 0 is the title row, so the row just added is always the last one.
    const int r = VfxGes->Rows() - 1;
    for (int c = 0; c < fila.size() && c < kColumnas; ++c) VfxGes->SetTextMatrix(r, c, fila[c]);
  }
}

void FrmAdmHerGes::Seguir() {
  PintarFondo(CmdAceptar, colores::Amarillo);
  // Focus is moved only when the button is enabled, while the yellow background is painted either
  // way.
  if (CmdAceptar->isEnabled()) CmdAceptar->setFocus(Qt::OtherFocusReason);
}

// A row counts as chosen only when a data row exists, the current row is not the title, and the
// selection colour is GrisClaro. The red or yellow highlight set by the Delete and Insert handling
// does not count.
bool FrmAdmHerGes::FilaElegida() const {
  return VfxGes->Rows() > 1 && VfxGes->Row() >= 1 && VfxGes->BackColorSel() == colores::GrisClaro;
}

// The text is built from the current row's year and state columns, so it is refreshed after every
// change to the state cell.
void FrmAdmHerGes::ActualizarTextoGestion() {
  const int r = VfxGes->Row();
  TxtGes->setText(QStringLiteral("Abrir gestión ") + VfxGes->TextMatrix(r, kColGestion) +
                  QStringLiteral(" (Base de datos ") + VfxGes->TextMatrix(r, kColEstado) + QStringLiteral(")"));
}

// Over a data row the tip is that row's year. Over the title row or an empty grid, it is the
// column's help.
QString FrmAdmHerGes::AyudaGrilla(int fila, int columna) const {
  if (fila > 0 && VfxGes->Rows() > 1) return VfxGes->TextMatrix(fila, kColGestion);
  return AyudaColumnaGestion(columna);
}

// ---- "&Nuevo", "&Cancelar" --------------------------------------------------------------------

void FrmAdmHerGes::Nuevo() {
  // OpcionActual is set back to this window's key before the password prompt or the load.
  OpcionActual = OpcionVentana;
  if (ModoApertura()) {
    PedirContrasena(this);
  } else if (OpcionVentana == kClaveCerradas) {
    CargarGestionesCerradas();
  }
}

void FrmAdmHerGes::Cancelar() {
  // A blocked or finished window closes. A loaded one is cleared, drops the preparation from the
  // last "&Nuevo", and goes back to blocked.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  TxtGes->clear();
  LimpiarGrilla(*VfxGes, false);
  LimpiarGrilla(*VfxInv, false);
  preparacion_ = PreparacionGestion();
  MostrarBloqueado();
}

// The grids are cleared and retitled before the read, so a database error leaves them empty and
// the window blocked.
void FrmAdmHerGes::CargarGestionesCerradas() {
  TxtGes->clear();
  LimpiarGrilla(*VfxGes, true);
  LimpiarGrilla(*VfxInv, true);
  TitularGrillas();
  QList<QStringList> filas;
  try {
    UnidadTrabajo unidad(true);
    filas = CargarGestiones(0);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  MostrarEstadoGestiones(filas);
  // An empty list is only reported. The window is still loaded, and "&Aceptar" then warns that no
  // row is chosen.
  if (filas.isEmpty()) MostrarInformacion(QStringLiteral("El Sistema TALVO no tiene gestiones cerradas."));
  MostrarFilas(filas);
  MostrarCargado();
}

// ---- The preparation -----------------------------------------------------------------------

void FrmAdmHerGes::AbrirGestion() {
  // Declared outside the busy scope so its year is still available for the title after the scope
  // ends.
  PreparacionGestion p;
  {
    // The busy state lasts until the closing brace. Each failure path ends it with Terminar and
    // closes the progress window before showing its message.
    VentanaOcupada ocupada(this);
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Cargando...");
    try {
      UnidadTrabajo unidad(true);
      Pausa(100, 10);
      // The preparation reports stages 1 to 5. Each stage picks its pause from kPausas[paso - 1];
      // stage 4, for example, gives Pausa(2000, 10).
      p = PrepararGestion(QDate::currentDate(), [](int paso) {
        // The open year read and the lots re-stamped, its row, the counts,
        // the balances, the sources.
        static const int kPausas[][2] = {{200, 10}, {50, 10}, {200, 10}, {2000, 10}, {100, 10}};
        Pausa(kPausas[paso - 1][0], kPausas[paso - 1][1]);
      });
      // The facility data is read only for an accepted preparation, within the same unit of work.
      if (p.rechazo.isEmpty()) CargarDatosEstablecimiento();
    } catch (const ErrorBaseDatos& e) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      MostrarErrorBase(e, QStringLiteral("No se pudo preparar la apertura de la gestión."));
      return;
    }
    // A refusal from the preparation is shown as a warning. preparacion_ is left untouched and the
    // window stays blocked.
    if (!p.rechazo.isEmpty()) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      MostrarAdvertencia(p.rechazo);
      return;
    }
    // Kept for "&Aceptar": AbrirNuevaGestion and PreguntarApertura read the year from it.
    preparacion_ = p;
    TxtGes->clear();
    LimpiarGrilla(*VfxGes, true);
    LimpiarGrilla(*VfxInv, true);
    TitularGrillas();
    TxtGes->setText(QStringLiteral(" Abrir gestión ") + QString::number(p.gestion + 1));
    // Exactly two rows: row 1 is the year being closed and row 2 the one being opened.
    // AbrirNuevaGestion later writes their states by these row numbers.
    MostrarFilas({p.filaCerrar, p.filaAbrir});
    for (const QStringList& lote : p.lotes) {
      VfxInv->AddItem();
      const int r = VfxInv->Rows() - 1;
      // Each lot fills all kColumnasInventario cells of its row.
      for (int c = 0; c < kColumnasInventario; ++c) VfxInv->SetTextMatrix(r, c, lote[c]);
    }
    Pausa(800, 30);
    FrmOtrPrg::Instancia().Cerrar();
  }
  // The title uses the prepared year plus one rather than GestionActual, matching the grid's
  // second row.
  setWindowTitle(QStringLiteral("Administración > Herramientas > Abrir Gestión ") + QString::number(p.gestion + 1));
  MostrarCargado();
}

// ---- The grid ---------------------------------------------------------------------------

void FrmAdmHerGes::ClickGrilla() {
  // With only the title row there is nothing to select.
  if (VfxGes->Rows() < 2) return;
  SeleccionarPrimeraFila(*VfxGes);
  if (OpcionVentana != kClaveCerradas) return;
  const int r = VfxGes->Row();
  // In closed-years mode, the state is recomputed from the row's year and directory on every
  // click. That keeps the Delete and Insert checks current with the files.
  VfxGes->SetTextMatrix(
      r, kColEstado, EstadoArchivoGestion(VfxGes->TextMatrix(r, kColGestion).toInt(), VfxGes->TextMatrix(r, kColDir)));
  ActualizarTextoGestion();
}

void FrmAdmHerGes::TeclaGrilla(int tecla) {
  if (!FilaElegida()) return;
  const int r = VfxGes->Row();
  const QString anio = VfxGes->TextMatrix(r, kColGestion);
  const QString estado = VfxGes->TextMatrix(r, kColEstado);
  auto volver = [this] {
    SeleccionarPrimeraFila(*VfxGes);
    VfxGes->setFocus(Qt::OtherFocusReason);
  };
  // Enter only moves focus to "&Aceptar", in either mode. Delete and Insert act only on closed
  // years.
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    CmdAceptar->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (OpcionVentana != kClaveCerradas) return;
  // Delete applies only to a year whose file is available. It is refused while a closed year is
  // being consulted, and it needs two confirmations before the password prompt.
  if (tecla == Qt::Key_Delete && estado == kDisponible) {
    if (GestionesCerradas) {
      MostrarAdvertencia(QStringLiteral("No se puede eliminar la base de datos de una gestión cerrada mientras se "
                                        "consulta una gestión cerrada.") +
                         CR + QStringLiteral("Salga del sistema y vuelva a ingresar para volver a la gestión actual."));
      return;
    }
    ResaltarSeleccionRojo(*VfxGes);
    if (!PreguntarUsuario(
            QStringLiteral("¿Desea eliminar la base de datos de la gestión ") + anio + QStringLiteral("?"),
            QStringLiteral("Que")) ||
        !PreguntarUsuario(QStringLiteral("¿Esta totalmente seguro de eliminar la base de datos de la gestión ") + anio +
                              QStringLiteral("?"),
                          QStringLiteral("Exc"))) {
      // On either "no", the selection colour and focus are restored, so the row counts as chosen
      // again.
      volver();
      return;
    }
    OpcionActual = OpcionVentana;
    PedirContrasena(this);
    return;
  }
  // Insert applies only to a year whose file was not found, and it needs one confirmation.
  if (tecla == Qt::Key_Insert && estado == kNoEncontrada) {
    ResaltarSeleccionAmarillo(*VfxGes);
    if (!PreguntarUsuario(
            QStringLiteral("¿Desea recuperar la base de datos de la gestión ") + anio + QStringLiteral("?"),
            QStringLiteral("Que"))) {
      volver();
      return;
    }
    RecuperarBaseGestion();
  }
}

// The missing file of the current row's year rebuilt from a backup the user
// picks (actualizacion::RecuperarBaseGestion says every refusal itself).
void FrmAdmHerGes::RecuperarBaseGestion() {
  // The row is read before the call, so the state written afterwards goes back to the same row.
  const int r = VfxGes->Row();
  const int anio = VfxGes->TextMatrix(r, kColGestion).toInt();
  const actualizacion::Recuperacion resultado = actualizacion::RecuperarBaseGestion(anio, this);
  SeleccionarPrimeraFila(*VfxGes);
  switch (resultado) {
    case actualizacion::Recuperacion::Recuperada:
      VfxGes->SetTextMatrix(r, kColEstado, kRecuperada);
      ActualizarTextoGestion();
      CmdCancelar->setFocus(Qt::OtherFocusReason);
      break;
    case actualizacion::Recuperacion::Declinada:
      VfxGes->setFocus(Qt::OtherFocusReason);
      break;
    // Nothing more to do here: the called function has already shown these outcomes.
    case actualizacion::Recuperacion::Cancelada:
    case actualizacion::Recuperacion::Rechazada:
    case actualizacion::Recuperacion::Fallida:
      break;
  }
}

void FrmAdmHerGes::EliminarBaseDatos() {
  // Needs a data row that is not the title row.
  if (VfxGes->Rows() < 2 || VfxGes->Row() < 1) return;
  const int r = VfxGes->Row();
  const int anio = VfxGes->TextMatrix(r, kColGestion).toInt();
  // Nothing keeps the file open while it is moved.
  LiberarConexion();
  FallaArchivo falla;
  const ResultadoEliminacion resultado =
      EliminarArchivoGestion(anio, VfxGes->TextMatrix(r, kColDir), QDateTime::currentDateTime(), &falla);
  // Removal marks the row as deleted. A missing file marks it not found, which makes Insert
  // available for it. A failure leaves the row as it was and names the failed step and its reason.
  switch (resultado) {
    case ResultadoEliminacion::Eliminada:
      VfxGes->SetTextMatrix(r, kColEstado, kEliminada);
      ActualizarTextoGestion();
      SeleccionarPrimeraFila(*VfxGes);
      MostrarInformacion(QStringLiteral("La base de datos se eliminó correctamente."));
      break;
    case ResultadoEliminacion::NoEncontrada:
      VfxGes->SetTextMatrix(r, kColEstado, kNoEncontrada);
      ActualizarTextoGestion();
      SeleccionarPrimeraFila(*VfxGes);
      MostrarAdvertencia(QStringLiteral("La base de datos de la gestión %1 no se encontró: no se eliminó ningún "
                                        "archivo.")
                             .arg(anio));
      break;
    case ResultadoEliminacion::Fallida:
      SeleccionarPrimeraFila(*VfxGes);
      MostrarError(QStringLiteral("No se pudo eliminar la base de datos de la gestión %1: falló ").arg(anio) +
                   NombrePaso(falla.paso) + QStringLiteral(".") + CR + CR + falla.motivo + CR + CR +
                   QStringLiteral("El archivo quedó como estaba."));
      break;
  }
  VfxGes->setFocus(Qt::OtherFocusReason);
}

// Passes the year read by gestiones::CargarGestionArchivo back through the reference.
void FrmAdmHerGes::CargarGestionArchivo(int& gestion) { gestion = gestiones::CargarGestionArchivo(); }

// ---- "&Aceptar" -----------------------------------------------------------------------------

void FrmAdmHerGes::Aceptar() {
  // The yellow highlight from Seguir is removed first. Each branch that stops early then repaints
  // it through Seguir where needed.
  PintarFondo(CmdAceptar, colores::CaraBoton);
  if (ModoApertura()) {
    AbrirNuevaGestion();
  } else if (OpcionVentana == kClaveCerradas) {
    if (!FilaElegida()) {
      MostrarAdvertencia(QStringLiteral("Seleccione la gestión que desea abrir."));
      return;
    }
    ConsultarGestion();
  } else {
    MostrarError(QStringLiteral("ACError"));
  }
}

// Steps 1 to 9: the reports, the questions and the forced backup. True to go on.
bool FrmAdmHerGes::PreguntarApertura() {
  // The reports are checked in order, and only the first one missing is reported. With both the
  // IMM and the CPT missing, for example, the message names only the IMM.
  const int anio = preparacion_.gestion;
  const QString siguiente = QString::number(anio + 1);
  QString falta;
  try {
    UnidadTrabajo unidad(true);
    if (!ExisteImmDiciembre(anio)) {
      falta = QStringLiteral(" sin generar el (IMM) de diciembre.");
    } else if (!ExisteFopoDiciembre(anio)) {
      falta = QStringLiteral(" sin generar el (REPES) de diciembre.");
    } else if (!ExisteCptCuartoTrimestre(anio)) {
      falta = QStringLiteral(" sin generar el (CPT) del cuarto trimestre.");
    }
    // The facility data is reloaded in the same unit of work, whether or not a report is missing.
    CargarDatosEstablecimiento();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return false;
  }
  if (!falta.isEmpty()) {
    MostrarAdvertencia(QStringLiteral("No se puede abrir la gestión ") + siguiente + falta);
    return false;
  }
  MostrarInformacion(QStringLiteral("Es importante que sepa que al abrir la gestión ") + siguiente +
                     QStringLiteral(" se borraran todos los saldos de las distribuciones (Saldo Variable).") + CR +
                     QStringLiteral("Esto debido a que se debe inventariar todos los suministros existentes en el "
                                    "Establecimiento de Salud.") +
                     CR +
                     QStringLiteral("Una vez regularizados los saldos se podrán realizar distribuciones en la "
                                    "nueva gestión."));
  // Each of the three answers must be yes. The third one is the agreement to save the backup.
  if (!PreguntarUsuario(QStringLiteral("¿Desea abrir la Gestión ") + siguiente + QStringLiteral("?"),
                        QStringLiteral("Que")) ||
      !PreguntarUsuario(
          QStringLiteral("¿Esta totalmente seguro de abrir la gestión ") + siguiente + QStringLiteral("?"),
          QStringLiteral("Exc")) ||
      !PreguntarUsuario(QStringLiteral("Antes de abrir la gestión ") + siguiente +
                            QStringLiteral(" es necesario que guarde un Back Up del Sistema TALVO.") + CR +
                            QStringLiteral("¿Desea guardar un Back Up del Sistema TALVO?"),
                        QStringLiteral("Exc"))) {
    return false;
  }
  // The opening stops unless the backup flag ends up true.
  if (!GuardarBackUpAntesAbrir()) return false;
  // Stops only on a "no" to going on followed by a "yes" to cancelling. A "no" followed by a "no"
  // still goes on.
  if (!PreguntarUsuario(QStringLiteral("¿Desea continuar abriendo la gestión ") + siguiente + QStringLiteral("?"),
                        QStringLiteral("Que")) &&
      PreguntarUsuario(QStringLiteral("¿Esta seguro que desea cancelar la apertura de la gestión ") + siguiente +
                           QStringLiteral("?"),
                       QStringLiteral("Exc"))) {
    return false;
  }
  return true;
}

// The forced backup: the flag set by a saved backup, cleared by a cancelled
// dialog or a failure, and kept when the user declines to replace a file.
bool FrmAdmHerGes::GuardarBackUpAntesAbrir() {
  // A declined replacement leaves the flag as it was, so an earlier saved backup in this window
  // still counts.
  switch (::GuardarBackUpAntesAbrir(this, preparacion_.gestion)) {
    case ResultadoBackUp::Guardado:
      backUpGuardado_ = true;
      break;
    case ResultadoBackUp::Cancelado:
    case ResultadoBackUp::Fallido:
      backUpGuardado_ = false;
      break;
    case ResultadoBackUp::NoReemplazado:
      break;
  }
  return backUpGuardado_;
}

void FrmAdmHerGes::AbrirNuevaGestion() {
  // No prepared year means "&Nuevo" has not completed the preparation since the last clear.
  if (preparacion_.gestion == 0) return;
  // A refusal or a declined question re-highlights "&Aceptar" so the user can try again.
  if (!PreguntarApertura()) {
    Seguir();
    return;
  }
  const int anio = preparacion_.gestion;
  const QString siguiente = QString::number(anio + 1);
  {
    VentanaOcupada ocupada(this);
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Abriendo Gestión ") + siguiente + QStringLiteral("...");
    Pausa(800, 10);
    // The files first: the live database changes only once they are in place.
    FallaApertura falla;
    // A failure here happens before any change to the database, and the message is built from the
    // failed step and the year.
    if (!EscribirArchivosApertura(anio, &falla)) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      MostrarAdvertencia(TextoFallaApertura(falla, anio));
      Seguir();
      return;
    }
    try {
      UnidadTrabajo unidad(true);
      // The save reports phases 2 to 8, mapped to kCierres[fase - 2]; phase 5, for example, gives
      // Pausa(2000, 10).
      GuardarApertura(preparacion_, UsuarioActual, QDate::currentDate(), [](int fase) {
        static const int kCierres[] = {10, 5, 10, 10, 10, 5, 10};  // phases 2 to 8
        Pausa(2000, kCierres[fase - 2]);
      });
    } catch (const ErrorBaseDatos& e) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      MostrarErrorBase(
          e, QStringLiteral("No se pudo abrir la gestión ") + siguiente + QStringLiteral(".") + CR + CR +
                 e.Descripcion() + CR + CR +
                 QStringLiteral("La base de datos del Sistema TALVO quedó como estaba antes de la apertura."));
      Seguir();
      return;
    }
    // The final compaction only warns when it fails (it says why itself).
    Pausa(2000, 10);
    FallaArchivo compactacion;
    // The connection is released so the compaction can work on the file. The reason for any
    // failure ends up in compactacion and is not read here.
    LiberarConexion();
    CompactarPaso(RutaBaseLocal(), &compactacion);
    Pausa(1000, 10);
    // A failure to record the use or to reread the year is reported, but the opening still counts
    // as done.
    try {
      UnidadTrabajo unidad(true);
      RegistrarUltimoUso();
      LeerGestionActual();
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
    }
    // Rows 1 and 2 are the ones placed by AbrirGestion: the closed year and the newly opened one.
    VfxGes->SetTextMatrix(1, kColEstado, kCerrada);
    VfxGes->SetTextMatrix(2, kColEstado, kAbierta);
    MostrarTerminado();
    Pausa(200, 30);
    FrmOtrPrg::Instancia().Cerrar();
  }
  // GestionActual is shown as just reread, so this is the new year when LeerGestionActual
  // succeeded.
  MostrarInformacion(QStringLiteral("La gestión ") + QString::number(GestionActual) +
                     QStringLiteral(" se abrió correctamente."));
  SeguirConCancelar();
}

// ---- The consultation of a closed year ---------------------------------------------------------

// The chosen closed year opened in place of the live database until the
// program ends (actualizacion::ConsultarGestionCerrada asks, checks,
// upgrades and says every outcome itself).
void FrmAdmHerGes::ConsultarGestion() {
  // The year, directory and state are all taken from the current row.
  const int r = VfxGes->Row();
  switch (actualizacion::ConsultarGestionCerrada(VfxGes->TextMatrix(r, kColGestion).toInt(),
                                                 VfxGes->TextMatrix(r, kColDir), VfxGes->TextMatrix(r, kColEstado))) {
    case actualizacion::Consulta::Abierta:
      MostrarTerminado();
      SeguirConCancelar();
      break;
    case actualizacion::Consulta::Cancelada:
      Seguir();
      break;
    // Declined: the selection is restored and focus returns to the grid for another choice.
    case actualizacion::Consulta::Declinada:
      SeleccionarPrimeraFila(*VfxGes);
      VfxGes->setFocus(Qt::OtherFocusReason);
      break;
    case actualizacion::Consulta::Rechazada:
    case actualizacion::Consulta::Fallida:
      SeleccionarPrimeraFila(*VfxGes);
      break;
  }
}

// The finished state disables every control except "&Cancelar". VentanaBloqueada set to true makes
// "&Cancelar" close the window.
void FrmAdmHerGes::MostrarTerminado() {
  PintarFondo(TxtGes, colores::Cian);
  ColorearGrillaSeleccion(*VfxGes);
  VentanaBloqueada = true;
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(false);
  VfxGes->setEnabled(false);
}

// Points the user to "&Cancelar", the only control left enabled.
void FrmAdmHerGes::SeguirConCancelar() {
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}
