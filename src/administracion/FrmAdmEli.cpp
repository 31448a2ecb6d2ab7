/*
 * Deletes one listed document at a time, in whichever of three modes the opening key chose: stock
 * movements, variable-balance distributions or fixed-balance distributions. The constructor builds
 * the locked look and wires the grid's keys and the buttons. Nuevo fills the grid, through the
 * password dialog in the movements mode, and HabilitarEliminacion unlocks it. Eliminar sends a
 * chosen row to EliminarMovimiento or EliminarDistribucion. Each deletion checks the row in a
 * UnidadTrabajo, asks twice, makes a safety copy and then deletes in a second UnidadTrabajo. Any
 * refusal or error sends the user back to the chosen row through VolverGrilla.
 */
#include "administracion/FrmAdmEli.h"

#include <QLabel>
#include <QPushButton>

#include "administracion/BackUpSistema.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Consultas.h"
#include "datos/Fechas.h"
#include "datos/Globales.h"
#include "datos/UnidadTrabajo.h"
#include "exportar/GrillaExportar.h"
#include "interfaz/Banner.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

using namespace eliminaciones;

namespace {

// Appended to the failure messages raised up to and during the deletion transaction, where the
// data were left as they were: the failed safety copy and the database error of the deletion
// itself.
const QString kNoModificado = QStringLiteral("La información del Sistema TALVO no se modificó.");

// A pause of the progress window between two stages of the deletion.
void Pausa(int maximo, int cierre) {
  // Each stage closes the shared progress instance before pausing again, so the stages shown in
  // EliminarMovimiento follow one another in the same FrmOtrPrg.
  FrmOtrPrg::Instancia().Cerrar();
  FrmOtrPrg::Pausar(maximo, cierre);
}

// What a mode calls its documents in the messages.
struct TextosModo {
  QString nada;      // nothing chosen
  QString pregunta;  // first question, before the key
  QString seguro;    // second question
  QString exito;
};

// Only the two distribution modes fill pregunta and seguro, which EliminarDistribucion follows
// with the row's key and "?". The movements mode leaves them empty because EliminarMovimiento
// builds its own questions from the row's document number, sub-movement, type and date.
TextosModo Textos(Modo modo) {
  if (modo == Modo::DistribucionVariable) {
    return {QStringLiteral("No hay distribuciones internas (saldo variable) para eliminar."),
            QStringLiteral("¿Desea eliminar la distribución interna (saldo variable) Nº: "),
            QStringLiteral("¿Esta totalmente seguro que desea eliminar la distribución interna (saldo variable) Nº: "),
            QStringLiteral("La distribución interna (saldo variable) se eliminó correctamente.")};
  }
  if (modo == Modo::DistribucionFijo) {
    return {QStringLiteral("No hay distribuciones internas (saldo fijo) para eliminar."),
            QStringLiteral("¿Desea eliminar la distribución interna (saldo fijo) Nº: "),
            QStringLiteral("¿Esta totalmente seguro que desea eliminar la distribución interna (saldo fijo) Nº: "),
            QStringLiteral("La distribución interna (saldo fijo) se eliminó correctamente.")};
  }
  // Reached by Modo::Movimientos and by any mode not tested above.
  return {QStringLiteral("No hay movimientos para eliminar."), QString(), QString(),
          QStringLiteral("El movimiento se eliminó correctamente.")};
}

}  // namespace

FrmAdmEli::FrmAdmEli(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmEli"));
  OpcionVentana = OpcionActual;
  // modo_ must be known before the grid is titled further down, since the movement and
  // distribution grids have different columns.
  modo_ = ModoDeClave(OpcionVentana);
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);

  PicTit = NuevoBanner(this, LugarTwips(0, 0, 15300, 405));
  VfxEli = new Grilla(this);
  VfxEli->setObjectName(QStringLiteral("VfxEli"));
  VfxEli->setGeometry(LugarTwips(75, 600, 15060, 7950));

  static const QStringList kCaptions = {QStringLiteral("Movimiento de Suministros"),
                                        QStringLiteral("Distribución Interna (Saldo Variable)"),
                                        QStringLiteral("Distribución Interna (Saldo Fijo)")};
  static const QStringList kClaves = {kClaveMovimientos, kClaveVariable, kClaveFijo};
  // kCaptions and kClaves share their order, so the index of the key picks the caption. For
  // example, kClaveVariable gives 1 and the title "Distribución Interna (Saldo Variable)". A key
  // outside the three gives -1, which leaves the general title and loads no banner.
  const int indice = static_cast<int>(kClaves.indexOf(OpcionVentana));
  if (indice >= 0) {
    setWindowTitle(QStringLiteral("Administración > Eliminaciones > ") + kCaptions[indice]);
    BannerVentana = CargarBanner(PicTit, OpcionVentana);
  } else {
    setWindowTitle(QStringLiteral("Administración > Eliminaciones"));
  }

  CmdEliminar = NuevoBoton(this, "CmdEliminar", QStringLiteral("&Eliminar"), LugarTwips(10530, 8800, 1460, 375),
                           QStringLiteral("Eliminar el registro seleccionado."));
  CmdNuevo =
      NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375), QStringLiteral("NU4"));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdEliminar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // A click gives the grid the focus: either way a row is chosen then.
  AlEvento(VfxEli, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxEli); });
  // pressed also covers a click on a grid that already has the focus, where no new FocusIn event
  // arrives.
  connect(VfxEli, &QAbstractItemView::pressed, this, [this] { SeleccionarPrimeraFila(*VfxEli); });
  // Delete follows the same path as "&Eliminar", including the FilaElegida check. F5 exports the
  // grid under the window's title.
  AlPresionarTecla(VfxEli, Qt::Key_Delete, [this] { Eliminar(); });
  AlPresionarTecla(VfxEli, Qt::Key_F5, [this] { ExportarGrillaExcel(*VfxEli, windowTitle()); });
  InstalarMenuGrilla(VfxEli);
  InstalarAyudaCeldas(VfxEli);
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmEli::Nuevo);
  connect(CmdEliminar, &QPushButton::clicked, this, &FrmAdmEli::Eliminar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmEli::Cancelar);

  InstalarColoresFocoHijos();
  // Locked: the grid titled for the mode, holding nothing.
  if (modo_ == Modo::Movimientos) {
    TitularGrillaMovimiento();
  } else {
    TitularGrillaDistribucion();
  }
  // The constructor ends in the same state Cancelar restores: the grid coloured as locked,
  // VentanaBloqueada set and "&Eliminar" off.
  ColorearGrillaBloqueada(*VfxEli);
  VentanaBloqueada = true;
  CmdEliminar->setEnabled(false);
}

// ---- Looks ----------------------------------------------------------------------------------

void FrmAdmEli::TitularGrillaMovimiento() {
  TitularGrilla(*VfxEli, kColumnasMovimiento, TitulosMovimiento());
  DimensionarGrilla(*VfxEli, kColumnasMovimiento, AnchosMovimiento());
}

void FrmAdmEli::TitularGrillaDistribucion() {
  TitularGrilla(*VfxEli, kColumnasDistribucion, TitulosDistribucion());
  DimensionarGrilla(*VfxEli, kColumnasDistribucion, AnchosDistribucion());
}

// Runs only after a list loaded without a database error. The focus goes to "&Eliminar" rather
// than to the grid, so FilaElegida stays false until the grid takes the focus. "&Nuevo" is turned
// off until Cancelar relocks the window.
void FrmAdmEli::HabilitarEliminacion() {
  ColorearGrillaNormal(*VfxEli);
  VentanaBloqueada = false;
  VfxEli->setEnabled(true);
  CmdEliminar->setEnabled(true);
  CmdEliminar->setFocus(Qt::OtherFocusReason);
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
}

bool FrmAdmEli::FilaElegida() const {
  // Row 0 is the title row. A list therefore needs Rows() above 1 and a current row of 1 or more.
  // A selection in any colour other than light grey, including the red one set during a deletion,
  // does not count as chosen.
  return !VentanaBloqueada && VfxEli->Rows() > 1 && VfxEli->Row() >= 1 && VfxEli->BackColorSel() == colores::GrisClaro;
}

void FrmAdmEli::VolverGrilla() {
  SeleccionarPrimeraFila(*VfxEli);
  VfxEli->setFocus(Qt::OtherFocusReason);
}

void FrmAdmEli::SeguirTrasEliminar() {
  // Rows() of 1 means only the title row is left.
  if (VfxEli->Rows() > 1) {
    VfxEli->setFocus(Qt::OtherFocusReason);
    return;
  }
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}

// ---- "&Nuevo", "&Cancelar" --------------------------------------------------------------------

void FrmAdmEli::Nuevo() {
  // Records this window's key as the current option. In the movements mode the password dialog,
  // not Nuevo, then calls CargarMovimiento back.
  OpcionActual = OpcionVentana;
  switch (modo_) {
    case Modo::Movimientos:
      PedirContrasena(this);
      break;
    case Modo::DistribucionVariable:
      CargarDistribucionVariable();
      break;
    case Modo::DistribucionFijo:
      CargarDistribucionFijo();
      break;
  }
}

void FrmAdmEli::Cancelar() {
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  // From an open list the grid is emptied and relocked. "&Nuevo" is enabled again so the list can
  // be read afresh.
  LimpiarGrilla(*VfxEli, false);
  ColorearGrillaBloqueada(*VfxEli);
  VentanaBloqueada = true;
  VfxEli->setEnabled(false);
  CmdEliminar->setEnabled(false);
  CmdNuevo->setEnabled(true);
}

// ---- Lists -------------------------------------------------------------------------------------

void FrmAdmEli::ListarMovimientos() {
  // Reads gestion_ and periodo_, which CargarMovimiento sets, and runs inside the caller's
  // UnidadTrabajo. EliminarMovimiento reuses it to refresh the list for the same year and period
  // after a deletion.
  CargarGrilla(*VfxEli, ConsultaMovimientos(), kColumnasMovimiento, QString(), false,
               ValoresMovimientos(gestion_, periodo_));
}

void FrmAdmEli::CargarMovimiento() {
  LimpiarGrilla(*VfxEli, true);
  TitularGrillaMovimiento();
  // The year is taken from GestionActual on every load. BuscarPeriodoEliminacion receives the
  // previous periodo_ and returns the period to list.
  gestion_ = GestionActual;
  try {
    UnidadTrabajo unidad(true);
    periodo_ = BuscarPeriodoEliminacion(gestion_, periodo_);
    ListarMovimientos();
  } catch (const ErrorBaseDatos& e) {
    // HabilitarEliminacion is skipped, so the window keeps its locked state while the grid shows
    // the cleared, retitled columns.
    MostrarErrorBase(e);
    return;
  }
  HabilitarEliminacion();
}

void FrmAdmEli::CargarDistribucion(const QString& consulta) {
  LimpiarGrilla(*VfxEli, true);
  TitularGrillaDistribucion();
  try {
    UnidadTrabajo unidad(true);
    // The distribution queries take no parameter values, unlike the movements list.
    CargarGrilla(*VfxEli, consulta, kColumnasDistribucion, QString(), false);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  HabilitarEliminacion();
}

void FrmAdmEli::CargarDistribucionVariable() { CargarDistribucion(ConsultaDistribucionVariable()); }
void FrmAdmEli::CargarDistribucionFijo() { CargarDistribucion(ConsultaDistribucionFijo()); }

// ---- Deleting ----------------------------------------------------------------------------------

void FrmAdmEli::Eliminar() {
  // Covers an empty list, a locked window and a row that the grid has not yet chosen by taking the
  // focus.
  if (!FilaElegida()) {
    MostrarAdvertencia(Textos(modo_).nada);
    return;
  }
  // A consulted closed year is never changed.
  const QString soloConsulta = RechazoSoloConsulta();
  // An empty text means the change is allowed. Any other text is the reason, shown as a warning
  // before the chosen row is restored.
  if (!soloConsulta.isEmpty()) {
    MostrarAdvertencia(soloConsulta);
    VolverGrilla();
    return;
  }
  switch (modo_) {
    case Modo::Movimientos:
      EliminarMovimiento();
      break;
    case Modo::DistribucionVariable:
    case Modo::DistribucionFijo:
      EliminarDistribucion();
      break;
  }
}

// CopiaSeguridadEliminacion fills falla when it fails. The shared progress window is closed before
// the error because the movements deletion has one open at this point. TextoFalla joins que, the
// failure and kNoModificado.
bool FrmAdmEli::CopiaSeguridad(const QString& que) {
  FallaArchivo falla;
  if (CopiaSeguridadEliminacion(&falla)) return true;
  FrmOtrPrg::Instancia().Cerrar();
  MostrarError(TextoFalla(que, falla, kNoModificado));
  return false;
}

void FrmAdmEli::EliminarMovimiento() {
  ResaltarSeleccionRojo(*VfxEli);
  PintarFondo(CmdEliminar, colores::CaraBoton);
  // The row is read before any dialog or database call. The ent, pos, sal and neg columns and the
  // date identify the document for both the check and the deletion. numero only appears in the
  // questions.
  const int r = VfxEli->Row();
  Documento d;
  d.ent = VfxEli->TextMatrix(r, kColEnt).toLongLong();
  d.pos = VfxEli->TextMatrix(r, kColPos).toLongLong();
  d.sal = VfxEli->TextMatrix(r, kColSal).toLongLong();
  d.neg = VfxEli->TextMatrix(r, kColNeg).toLongLong();
  d.fecha = LeerFechaTexto(VfxEli->TextMatrix(r, kColFecha));
  const QString numero = VfxEli->TextMatrix(r, kColDocumento);

  QString rechazo;
  try {
    // The check runs before the questions, so a refused document never reaches the confirmations
    // or the safety copy.
    UnidadTrabajo unidad(true);
    rechazo = RechazoMovimiento(d);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    VolverGrilla();
    return;
  }
  if (!rechazo.isEmpty()) {
    MostrarAdvertencia(rechazo);
    VolverGrilla();
    return;
  }
  // Both answers must be yes. The second question is asked only after a yes to the first, because
  // || stops at the first refusal.
  if (!PreguntarUsuario(QStringLiteral("¿Desea eliminar el Nº Doc. (") + numero + QStringLiteral(") de: ") +
                            VfxEli->TextMatrix(r, kColSubMovimiento) + QStringLiteral(" por ") +
                            VfxEli->TextMatrix(r, kColTipo) + QStringLiteral(" de fecha ") +
                            VfxEli->TextMatrix(r, kColFecha) + QStringLiteral("?"),
                        QStringLiteral("Que")) ||
      !PreguntarUsuario(
          QStringLiteral("¿Esta totalmente seguro que desea eliminar el Nº Doc. (") + numero + QStringLiteral(")?"),
          QStringLiteral("Exc"))) {
    VolverGrilla();
    return;
  }

  const QString noEliminado = QStringLiteral("El movimiento no se eliminó");
  {
    // ocupada lives until the end of this block. Every early exit calls Terminar itself before its
    // message is shown. The success path lets the block end before MostrarInformacion.
    VentanaOcupada ocupada(this);
    // The shared progress values are reset before the first pause, so nothing left from an earlier
    // task shows.
    ProgresoValor = 0;
    ProgresoDetalle.clear();
    ProgresoTitulo = QStringLiteral("Eliminando...");
    Pausa(100, 20);
    if (!CopiaSeguridad(noEliminado)) {
      ocupada.Terminar();
      VolverGrilla();
      return;
    }
    try {
      UnidadTrabajo unidad(true);
      // Even after the safety copy, the deletion can still refuse with a text. That text is shown
      // as a warning and the grid keeps the row.
      rechazo = eliminaciones::EliminarMovimiento(d);
    } catch (const ErrorBaseDatos& e) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      MostrarErrorBase(e, noEliminado + QStringLiteral(". ") + kNoModificado);
      VolverGrilla();
      return;
    }
    if (!rechazo.isEmpty()) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      MostrarAdvertencia(rechazo);
      VolverGrilla();
      return;
    }
    // The four kinds tried, the lots' states and the relayout, the reload.
    for (int cierre : {10, 10, 10, 20, 10}) Pausa(NumeroRegistros, cierre);
    // Unlike the distribution modes, the list is read again from the database, with the same
    // gestion_ and periodo_, rather than having the row removed.
    TitularGrillaMovimiento();
    try {
      UnidadTrabajo unidad(true);
      ListarMovimientos();
    } catch (const ErrorBaseDatos& e) {
      FrmOtrPrg::Instancia().Cerrar();
      ocupada.Terminar();
      // The deletion is done; only the list could not be read again.
      MostrarErrorBase(e);
      // Neither the success message nor SeguirTrasEliminar runs on this path.
      return;
    }
    Pausa(NumeroRegistros, 10);
    SeleccionarPrimeraFila(*VfxEli);
    Pausa(NumeroRegistros, 30);
    FrmOtrPrg::Instancia().Cerrar();
  }
  MostrarInformacion(Textos(modo_).exito);
  SeguirTrasEliminar();
}

void FrmAdmEli::EliminarDistribucion() {
  const bool variable = modo_ == Modo::DistribucionVariable;
  const int r = VfxEli->Row();
  // Column 0 holds the distribution's key. It is kept as text for the questions and converted with
  // toLongLong for the database calls, where a non-numeric text would give 0.
  const QString clave = VfxEli->TextMatrix(r, 0);
  QString rechazo;
  // Only the variable mode checks before asking. Its refusal is shown as an error and focuses the
  // grid without choosing the first row again.
  if (variable) {
    try {
      UnidadTrabajo unidad(true);
      rechazo = RechazoDistribucionVariable(clave.toLongLong());
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
      VolverGrilla();
      return;
    }
    if (!rechazo.isEmpty()) {
      MostrarError(rechazo);
      VfxEli->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  ResaltarSeleccionRojo(*VfxEli);
  const TextosModo t = Textos(modo_);
  if (!PreguntarUsuario(t.pregunta + clave + QStringLiteral("?"), QStringLiteral("Que")) ||
      !PreguntarUsuario(t.seguro + clave + QStringLiteral("?"), QStringLiteral("Exc"))) {
    VolverGrilla();
    return;
  }
  const QString noEliminada = QStringLiteral("La distribución interna no se eliminó");
  {
    VentanaOcupada ocupada(this);
    // These modes open no progress window. CopiaSeguridad still closes the shared instance when it
    // fails.
    if (!CopiaSeguridad(noEliminada)) {
      ocupada.Terminar();
      VolverGrilla();
      return;
    }
    try {
      UnidadTrabajo unidad(true);
      // The fixed mode's deletion returns no text, so rechazo stays empty for it. The variable
      // mode can still refuse at this point.
      if (variable) {
        rechazo = eliminaciones::EliminarDistribucionVariable(clave.toLongLong());
      } else {
        eliminaciones::EliminarDistribucionFijo(clave.toLongLong());
      }
    } catch (const ErrorBaseDatos& e) {
      ocupada.Terminar();
      MostrarErrorBase(e, noEliminada + QStringLiteral(". ") + kNoModificado);
      VolverGrilla();
      return;
    }
  }
  // A later kit movement written since the check refuses it after all.
  if (!rechazo.isEmpty()) {
    MostrarError(rechazo);
    VolverGrilla();
    return;
  }
  // r is the row read before the questions. With Rows() at 5 (the title plus four rows), removing
  // row 3 leaves 4, so SeguirTrasEliminar focuses the grid. With Rows() at 2, only the title row
  // is left and "&Cancelar" turns yellow.
  VfxEli->RemoveItem(r);
  SeleccionarPrimeraFila(*VfxEli);
  MostrarInformacion(t.exito);
  SeguirTrasEliminar();
}
