/*
 * Saves the live database to a chosen .tlv file, or restores one. "&Nuevo" first unlocks the
 * window and a radio option picks the direction. Saving goes straight from Aceptar to
 * GuardarBackUp. Opening asks once and passes through the password dialog into AbrirBackUp.
 * AbrirBackUp checks the file, asks twice, writes a safety copy unless the chosen file is one,
 * restores, and rereads the restored database, undoing the restore when that reread fails.
 * MostrarBloqueado and MostrarTerminado both leave the window locked. Cancelar on a locked window
 * applies a menu profile, closes the window and checks the catalogue updates.
 */
#include "administracion/FrmAdmHerBac.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "administracion/BackUpSistema.h"
#include "datos/ArchivoAjeno.h"
#include "datos/ArchivoBase.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/Aspecto.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/FinPrograma.h"
#include "plataforma/Mensajes.h"

namespace {

// The line break used inside every message text of this window.
const QString CR = QStringLiteral("\r");
const QString kFiltro = QStringLiteral("Back Up Sistema TALVO (*.tlv)");

// The facility's data fresh from the live database (the proposed name and
// the safety copy's name take them).
void RecargarEstablecimiento() {
  // A database error is shown and swallowed, so the caller goes on with the facility data loaded
  // before.
  try {
    UnidadTrabajo unidad(true);
    CargarDatosEstablecimiento();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
}

}  // namespace

FrmAdmHerBac::FrmAdmHerBac(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmHerBac"));
  setWindowTitle(QStringLiteral("Administración > Herramientas > Back Up (Sistema TALVO)"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);
  OpcionVentana = OpcionActual;
  // Built from the build's version macros and handed to RestaurarRespaldo.
  versionPrograma_ =
      QStringLiteral("%1.%2.%3").arg(TALVO_VERSION_MAYOR).arg(TALVO_VERSION_MENOR).arg(TALVO_VERSION_REVISION);

  NuevaEtiqueta(this, QStringLiteral("Back Up (Sistema TALVO)"), LugarTwips(600, 450, 14100, 500), 1.4);

  // Each section places its option at arriba, its wrapped explanation 450 twips lower and its
  // read-only box 1440 twips lower. For example, the open section at 4500 puts the label at 4950
  // and the box at 5940. Auto-exclusivity is off, so ElegirGuardar and ElegirAbrir uncheck the
  // other option themselves, and both options can stand unchecked as in the locked look.
  auto seccion = [this](QRadioButton** opcion, const char* nombreOpcion, const QString& texto, QLabel** etiqueta,
                        const char* nombreEtiqueta, const QString& explicacion, QLineEdit** caja,
                        const char* nombreCaja, int arriba) {
    *opcion = new QRadioButton(texto, this);
    (*opcion)->setObjectName(QString::fromLatin1(nombreOpcion));
    (*opcion)->setGeometry(LugarTwips(600, arriba, 4500, 360));
    (*opcion)->setAutoExclusive(false);
    QFont negrita = (*opcion)->font();
    negrita.setBold(true);
    (*opcion)->setFont(negrita);
    *etiqueta = new QLabel(explicacion, this);
    (*etiqueta)->setObjectName(QString::fromLatin1(nombreEtiqueta));
    (*etiqueta)->setWordWrap(true);
    (*etiqueta)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (*etiqueta)->setGeometry(LugarTwips(960, arriba + 450, 13740, 900));
    *caja = NuevaCajaLectura(this, nombreCaja, LugarTwips(960, arriba + 1440, 13740, 360));
  };
  // The line break of the two explanations is the label's own.
  seccion(&OptGua, "OptGua", QStringLiteral("Guardar Back Up (G)"), &LblTex1, "LblTex1",
          QStringLiteral("Esta opción le permite realizar Back Up (Copia de seguridad) del Sistema TALVO en "
                         "cualquier momento. ") +
              QLatin1Char('\n') +
              QStringLiteral(" Este Back Up es una copia completa y exacta de la base de datos que tiene el sistema "
                             "en el momento de realizar el Back Up."),
          &TxtGua, "TxtGua", 1500);
  seccion(&OptAbr, "OptAbr", QStringLiteral("Abrir Back Up (A)"), &LblTex2, "LblTex2",
          QStringLiteral("Esta opción le permite realizar la restauración del Sistema TALVO en cualquier momento con "
                         "un Back Up realizado con anterioridad. ") +
              QLatin1Char('\n') +
              QStringLiteral(" Esta restauración es una copia completa y exacta de la información guardada en la "
                             "creación de un Back Up."),
          &TxtAbr, "TxtAbr", 4500);

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8800, 1460, 375),
                          QStringLiteral("Guardar/Abrir un Back Up (Sistema TALVO)."));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375),
                        QStringLiteral("Habilitar ventana para guardar/abrir un Back Up (Sistema TALVO)."));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);
  // The tab chain runs "&Nuevo", "&Aceptar", "&Cancelar", TxtAbr, TxtGua, OptAbr, OptGua.
  setTabOrder(CmdNuevo, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);
  setTabOrder(CmdCancelar, TxtAbr);
  setTabOrder(TxtAbr, TxtGua);
  setTabOrder(TxtGua, OptAbr);
  setTabOrder(OptAbr, OptGua);

  connect(OptGua, &QRadioButton::clicked, this, &FrmAdmHerBac::ElegirGuardar);
  connect(OptAbr, &QRadioButton::clicked, this, &FrmAdmHerBac::ElegirAbrir);
  // The G and A keys choose the mode while "&Aceptar" has the focus,
  // whatever the shift state.
  AlPresionarTecla(CmdAceptar, Qt::Key_G, [this] {
    // The isEnabled guard keeps both keys inert while the window is locked, because the options
    // are disabled then.
    if (OptGua->isEnabled()) ElegirGuardar();
  });
  AlPresionarTecla(CmdAceptar, Qt::Key_A, [this] {
    if (OptAbr->isEnabled()) ElegirAbrir();
  });
  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerBac::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmHerBac::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerBac::Cancelar);

  InstalarColoresFocoHijos();
  // The window opens locked: only "&Nuevo" and "&Cancelar" can act.
  MostrarBloqueado();
}

// ---- Looks ----------------------------------------------------------------------------------

void FrmAdmHerBac::ColorearCajas(ColorVb color) {
  PintarFondo(TxtGua, color);
  PintarFondo(TxtAbr, color);
}

// Locked: no mode chosen, nothing to accept, "&Nuevo" on.
void FrmAdmHerBac::MostrarBloqueado() {
  // Both boxes are emptied and both options unchecked, so a later Aceptar cannot act on a mode
  // left from before.
  TxtGua->clear();
  TxtAbr->clear();
  OptGua->setChecked(false);
  OptAbr->setChecked(false);
  ColorearCajas(colores::SombraBoton);
  VentanaBloqueada = true;
  OptGua->setEnabled(false);
  OptAbr->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  CmdCancelar->setEnabled(true);
}

// Done: the result in the mode's box, both boxes light blue, locked again.
void FrmAdmHerBac::MostrarTerminado(QLineEdit* caja, const QString& resultado) {
  // The checked option and the result text stay in place until "&Nuevo" or "&Cancelar" clears
  // them. Only "&Nuevo" is re-enabled.
  caja->setText(resultado);
  ColorearCajas(colores::Cian);
  VentanaBloqueada = true;
  OptGua->setEnabled(false);
  OptAbr->setEnabled(false);
  CmdAceptar->setEnabled(false);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  CmdNuevo->setEnabled(true);
}

// Used after every abandoned or failed step. The window stays unlocked with its mode, and
// "&Aceptar" gets the focus only while it is enabled.
void FrmAdmHerBac::Seguir() {
  PintarFondo(CmdAceptar, colores::Amarillo);
  if (CmdAceptar->isEnabled()) CmdAceptar->setFocus(Qt::OtherFocusReason);
}

// ---- "&Nuevo", the modes, "&Cancelar" ------------------------------------------------------------

void FrmAdmHerBac::Nuevo() {
  OpcionActual = OpcionVentana;
  // The facility data are read again on every "&Nuevo", before a mode is chosen.
  RecargarEstablecimiento();
  TxtGua->clear();
  TxtAbr->clear();
  OptGua->setChecked(false);
  OptAbr->setChecked(false);
  ColorearCajas(colores::Blanco);
  VentanaBloqueada = false;
  OptGua->setEnabled(true);
  OptAbr->setEnabled(true);
  CmdAceptar->setEnabled(true);
  // hasFocus is read before "&Nuevo" is disabled, because the disabled button gives up the focus.
  // The focus moves to "&Aceptar" only when "&Nuevo" held it.
  const bool teniaFoco = CmdNuevo->hasFocus();
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  if (teniaFoco) CmdAceptar->setFocus(Qt::TabFocusReason);
}

void FrmAdmHerBac::ElegirGuardar() {
  OptGua->setChecked(true);
  OptAbr->setChecked(false);
  TxtAbr->clear();
  ColorearCajas(colores::Blanco);
  // The box shows the chosen task in yellow until the task finishes and MostrarTerminado replaces
  // the text with its result.
  TxtGua->setText(QStringLiteral("Guardar un archivo de respaldo (*.tlv)"));
  PintarFondo(TxtGua, colores::Amarillo);
  if (CmdAceptar->isEnabled()) CmdAceptar->setFocus(Qt::OtherFocusReason);
}

void FrmAdmHerBac::ElegirAbrir() {
  OptAbr->setChecked(true);
  OptGua->setChecked(false);
  TxtGua->clear();
  ColorearCajas(colores::Blanco);
  TxtAbr->setText(QStringLiteral("Abrir un archivo de respaldo (*.tlv)"));
  PintarFondo(TxtAbr, colores::Amarillo);
  if (CmdAceptar->isEnabled()) CmdAceptar->setFocus(Qt::OtherFocusReason);
}

void FrmAdmHerBac::Cancelar() {
  if (VentanaBloqueada) {
    // A NivelRestriccion of 0 gets the update profile instead of the menu profile before the
    // window closes.
    if (NivelRestriccion != 0) {
      AplicarPerfilMenu();
    } else {
      AplicarPerfilActualizacion();
    }
    CerrarVentana();
    bool faltan = false;
    try {
      // A database error leaves faltan false, so no warning is shown.
      faltan = ValidarActualizacionesCatalogo(true);
    } catch (const ErrorBaseDatos&) {
      // Without the update table there is nothing to advise about here.
    }
    if (faltan) {
      MostrarAdvertencia(QStringLiteral("¡El Sistema TALVO no tiene las actualizaciones necesarias para su correcto "
                                        "funcionamiento!") +
                         CR + CR + QStringLiteral("Vea actualizaciones en:") + CR +
                         QStringLiteral("Administración > Acerca del Sistema TALVO o presione (F11)."));
    }
    // After closing, the keyboard goes back to the main window whether or not the warning
    // appeared.
    DevolverFocoPrincipal();
    return;
  }
  // From an unlocked window, the font names are read again and the locked look returns. A database
  // error is shown, but the window still locks.
  try {
    UnidadTrabajo unidad(true);
    LeerNombresFuentes();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
  }
  MostrarBloqueado();
}

void FrmAdmHerBac::Aceptar() {
  // Reached after "&Nuevo" when no option was clicked or keyed.
  if (!OptGua->isChecked() && !OptAbr->isChecked()) {
    MostrarAdvertencia(QStringLiteral("Seleciones una opción de Back Up."));
    return;
  }
  PintarFondo(CmdAceptar, colores::CaraBoton);
  if (OptGua->isChecked()) {
    // The facility data are reloaded right before the save dialog because NombreBackUp builds the
    // proposed name from CodigoEstablecimiento.
    RecargarEstablecimiento();
    GuardarBackUp();
    return;
  }
  // Opening asks only once here. The two restore questions come in AbrirBackUp, after the
  // password.
  if (!PreguntarUsuario(QStringLiteral("¿Esta seguro que desea abrir un Back Up del Sistema TALVO?"),
                        QStringLiteral("Exc"))) {
    Seguir();
    return;
  }
  // The password dialog calls AbrirBackUp back under this window's key.
  OpcionActual = OpcionVentana;
  PedirContrasena(this);
}

// ---- Saving ---------------------------------------------------------------------------------

void FrmAdmHerBac::GuardarBackUp() {
  const QString elegido =
      plataforma::ElegirArchivoGuardar(this, QStringLiteral("Guardar Back Up (Sistema TALVO)"), kFiltro,
                                       NombreBackUp(FechaUltimoUso, CodigoEstablecimiento));
  // An empty path means the save dialog was cancelled.
  if (elegido.isEmpty()) {
    Seguir();
    return;
  }
  const QString nombre = QFileInfo(elegido).fileName();
  // Checked before writing, so a failure message can add that the existing file was kept.
  const bool existia = TipoEnDisco(elegido) != TipoRuta::Inexistente;
  if (existia &&
      !PreguntarUsuario(QStringLiteral("Exite un Back Up con el mismo nombre.") + CR + QStringLiteral("(") + nombre +
                            QStringLiteral(")") + CR + QStringLiteral("¿Desea remplazar el Back Up existente?"),
                        QStringLiteral("Exc"))) {
    Seguir();
    return;
  }
  CmdCancelar->setFocus(Qt::OtherFocusReason);
  VentanaOcupada ocupada(this);
  ProgresoArchivo progreso(QStringLiteral("Guardando el Back Up..."));
  FallaArchivo falla;
  // GuardarImagenBackUp fills falla when it fails. The progress window is ended before any message
  // is shown.
  const bool guardado = GuardarImagenBackUp(elegido, &falla);
  progreso.Terminar();
  if (!guardado) {
    ocupada.Terminar();
    // With existia true the text gains a line naming the file and saying it was kept unchanged.
    // Otherwise it only says the data were not modified.
    MostrarError(TextoFalla(QStringLiteral("El Back Up no se guardó"), falla,
                            QStringLiteral("La información del Sistema TALVO no se modificó.") +
                                (existia ? CR + QStringLiteral("El archivo ") + nombre +
                                               QStringLiteral(" existente se conservó sin cambios.")
                                         : QString())));
    Seguir();
    return;
  }
  ocupada.Terminar();
  MostrarTerminado(TxtGua, QStringLiteral("Back Up Guardado."));
  MostrarInformacion(QStringLiteral("El Back Up se guardó correctamente."));
  TecladoEnCancelar();
}

void FrmAdmHerBac::TecladoEnCancelar() {
  // The busy window lost its focus when it was disabled; the keyboard comes
  // back to "&Cancelar" of the active window, so that its Alt keys work at
  // once.
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
  TraerAlFrente();
}

// ---- The restore ------------------------------------------------------------------------------

void FrmAdmHerBac::AbrirBackUp() {
  const QString ruta = plataforma::ElegirArchivoAbrir(this, QStringLiteral("Abrir Back Up (Sistema TALVO)"), kFiltro);
  // An empty path means the open dialog was cancelled.
  if (ruta.isEmpty()) {
    Seguir();
    return;
  }
  // The name begins with CR so each message shows it on its own line. For example, "copia.tlv"
  // gives "\r(copia.tlv).".
  const QString nombre = CR + QStringLiteral("(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
  Respaldo respaldo;
  EstadoRespaldo leido = EstadoRespaldo::NoValido;
  {
    ProgresoArchivo progreso(QStringLiteral("Revisando el Back Up..."));
    // The progress window lives in its own block, so it closes before any message about the
    // result.
    leido = LeerRespaldo(ruta, VersionDatos, &respaldo);
  }
  // Only Aceptado goes on. Only NoValido adds respaldo.rechazo as the reason, through ConMotivo.
  switch (leido) {
    case EstadoRespaldo::NoValido:
      MostrarError(ConMotivo(QStringLiteral("El archivo no es valido o esta dañado.") + nombre, respaldo.rechazo));
      Seguir();
      return;
    case EstadoRespaldo::Danado:
      MostrarError(QStringLiteral("El Back Up que intenta abrir esta dañado") + nombre);
      Seguir();
      return;
    case EstadoRespaldo::VersionRechazada:
      MostrarAdvertencia(QStringLiteral("El Back Up que intenta abrir no corresponde a una versión que pueda ser "
                                        "actualizada por el Sistema TALVO.") +
                         nombre);
      Seguir();
      return;
    case EstadoRespaldo::Aceptado:
      break;
  }
  // The file's last access and last kardex movement are shown before any question, so the user can
  // judge the file first.
  MostrarInformacion(QStringLiteral("Últimos registros y movimientos:") + CR + CR +
                     QStringLiteral("Último registro en el sistema:  ") + respaldo.ultimoAcceso + CR +
                     QStringLiteral("Último movimiento de kardex: ") + respaldo.ultimoMovimiento + QStringLiteral("."));
  // A file that is itself a safety copy gets its own two questions and no new safety copy before
  // it is restored.
  const bool deSeguridad = EsCopiaSeguridad(ruta);
  const bool confirmado =
      deSeguridad
          ? PreguntarUsuario(QStringLiteral("¿Desea restaurar el Sistema TALVO con el Back Up de seguridad?") + nombre,
                             QStringLiteral("Que")) &&
                PreguntarUsuario(
                    QStringLiteral(
                        "¿Esta totalmente seguro de restaurar el Sistema TALVO con el Back Up de seguridad?") +
                        nombre,
                    QStringLiteral("Que"))
          : PreguntarUsuario(QStringLiteral("¿Desea abrir la información contenida en este Back Up?") + nombre,
                             QStringLiteral("Que")) &&
                PreguntarUsuario(
                    QStringLiteral("La información actual del Sistema TALVO será remplazada con el Back Up "
                                   "que intenta abrir.") +
                        CR +
                        QStringLiteral("¿Esta totalmente seguro de abrir la información contenida en este "
                                       "Back Up?") +
                        nombre,
                    QStringLiteral("Que"));
  if (!confirmado) {
    Seguir();
    return;
  }

  CmdCancelar->setFocus(Qt::OtherFocusReason);
  VentanaOcupada ocupada(this);
  FallaArchivo falla;
  QString seguridad;
  bool hecha = true;
  if (!deSeguridad) {
    // The safety copy's path is built from the current time and the facility code. An empty path
    // means the code cannot form a file name. That case is recorded as a failure of the Copia
    // step, so TextoFalla reports it like a failed copy, and the restore is never attempted.
    seguridad = RutaSeguridadRestauracion(QDateTime::currentDateTime(), CodigoEstablecimiento);
    if (seguridad.isEmpty()) {
      falla = {PasoArchivo::Copia, QStringLiteral("El código del establecimiento (") + CodigoEstablecimiento +
                                       QStringLiteral(") no puede formar parte del nombre de la copia de seguridad.")};
      hecha = false;
    }
  }
  // Where the data replaced are should the restore be left half-way: the
  // file it set aside, and the safety copy when this restore wrote one.
  const auto dondeAnterior = [&](const QString& apartada) {
    QString texto = QStringLiteral("La información anterior del Sistema TALVO está en el archivo ") +
                    QDir::toNativeSeparators(apartada);
    if (!seguridad.isEmpty()) {
      texto += QStringLiteral(" y en la copia de seguridad ") + QFileInfo(seguridad).fileName() +
               QStringLiteral(" de la carpeta Seguridad");
    }
    return texto + QLatin1Char('.');
  };
  QString apartada;
  if (hecha) {
    ProgresoArchivo progreso(QStringLiteral("Abriendo el Back Up..."));
    // The safety path is passed along and is empty for a safety copy.
    hecha = RestaurarRespaldo(respaldo, VersionDatos, versionPrograma_, seguridad, &falla);
  }
  // hecha is false both for the unusable facility code and for a failed restore. In both cases the
  // current data are reported as unmodified.
  if (!hecha) {
    ocupada.Terminar();
    MostrarError(TextoFalla(QStringLiteral("El Back Up no se abrió"), falla,
                            QStringLiteral("La información actual del Sistema TALVO no se modificó.")));
    Seguir();
    return;
  }
  // The restored database must open and show its facility and its users
  // before the restore counts as done; otherwise the database it replaced
  // goes back in its place.
  const QString antes = NombreUsuario;
  const long long usuarioAntes = UsuarioActual;
  QString motivo;
  // Fallida undoes the restore, SinUsuario finishes the restore and then ends the program, and any
  // other result counts as plain success.
  const Relectura relectura = ReleerBaseRestaurada(true, &motivo);
  if (relectura == Relectura::Fallida) {
    FallaArchivo deshacer;
    // DeshacerRestauracion fills deshacer with its failure and apartada with the set-aside file
    // that dondeAnterior names.
    const bool deshecha = DeshacerRestauracion(&deshacer, &apartada);
    if (deshecha) {
      // The values in memory read again from the database put back.
      UsuarioActual = usuarioAntes;
      NombreUsuario = antes;
      QString ignorado;
      // The outcome and reason of this second reread are not used.
      ReleerBaseRestaurada(true, &ignorado);
    }
    ocupada.Terminar();
    const QString leida =
        QStringLiteral("La información del Back Up no se pudo leer después de abrirla:") + CR + CR + motivo + CR + CR;
    // The refused database still live: the program ends after saying so.
    if (!deshecha) {
      // The message joins the reason the reread failed, why the undo failed, where the earlier
      // data now lie, and AvisoReposicion.
      CerrarSinReponer(leida + TextoFalla(QStringLiteral("No se pudo deshacer la apertura del Back Up"), deshacer,
                                          dondeAnterior(apartada) + QLatin1Char(' ') + AvisoReposicion()));
    }
    MostrarError(leida + QStringLiteral("Se deshizo la apertura del Back Up: el Sistema TALVO tiene otra vez la "
                                        "información que tenía antes."));
    // The outcome is said: its record goes.
    ApartadoDicho();
    Seguir();
    return;
  }
  // Reached only once the reread passed, so the replaced database is no longer kept for an undo.
  OlvidarBaseAnterior();
  ocupada.Terminar();
  MostrarTerminado(TxtAbr, QStringLiteral("Back Up Abierto."));
  MostrarInformacion(QStringLiteral("La información contenida en el Back Up se abrió correctamente."));
  TecladoEnCancelar();
  // The restore already counts as done and the window shows it before the program ends.
  if (relectura == Relectura::SinUsuario) {
    // Nobody is switched silently to another user of the restored data.
    MostrarInformacion(
        QStringLiteral("Por favor ingrese nuevamente al Sistema TALVO con un usuario de la "
                       "información restaurada."));
    plataforma::TerminarPrograma();
  }
}
