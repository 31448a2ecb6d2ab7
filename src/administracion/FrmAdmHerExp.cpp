/*
 * Exports one month's consolidation file. The constructor builds the window locked, and "&Nuevo"
 * unlocks it: it loads the facility data, the month list and the indicator rows, and takes a copy
 * of the year (`gestion_`) and the PI code (`codigo_`). Choosing a month fills in the IMM, REPES
 * and CPT states and one count per indicator. "&Aceptar" reads the states again and refuses when a
 * report is missing or the code is "0". Otherwise it asks for confirmation and hands over to
 * ExportarArchivoConsolidacion, which stamps the database, copies it to the chosen file and leaves
 * the window in the locked, saved look. "&Cancelar" goes back to the locked look, or closes the
 * window when it is already locked.
 */
#include "administracion/FrmAdmHerExp.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <map>

#include "administracion/ConsolidacionMensual.h"
#include "datos/ArchivoBase.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "datos/UnidadTrabajo.h"
#include "interfaz/MarcoInforme.h"
#include "interfaz/Combos.h"
#include "interfaz/Controles.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "plataforma/Aspecto.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace {

// Carriage return used as the line break inside every message built below.
const QString CR = QStringLiteral("\r");
constexpr int kFilas = 9;
// The grid's columns: the hidden row number, the indicator, the count.
constexpr int kColumnaIndicador = 1;
constexpr int kColumnaRespuesta = 2;

}  // namespace

FrmAdmHerExp::FrmAdmHerExp(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmHerExp"));
  setWindowTitle(QStringLiteral("Administración > Herramientas > Exportar Archivo de Conslolidación (AC)"));
  // 15300 × 9890 twips, fixed single border.
  setFixedSize(1020, 659);
  // Remembers the menu option the window was opened under, so that Nuevo can make it current
  // again.
  OpcionVentana = OpcionActual;

  // The title and captions the window's picture carries, drawn as labels.
  NuevaEtiqueta(this, QStringLiteral("Exportar Archivo de Consolidación (AC)"), LugarTwips(600, 300, 14100, 500), 1.4);
  NuevaEtiqueta(this, QStringLiteral("Mes que desea exportar:"), LugarTwips(600, 1050, 2700, 315));
  CboMes = NuevoCombo(this, "CboMes", LugarTwips(3300, 1020, 2800, 315));
  NuevaEtiqueta(this, QStringLiteral("Gestión:"), LugarTwips(6500, 1050, 1100, 315));
  TxtGes = NuevaCajaLectura(this, "TxtGes", LugarTwips(7600, 1020, 1300, 330));
  NuevaEtiqueta(this, QStringLiteral("Código PI (Punto de Información):"), LugarTwips(9300, 1050, 4000, 315));
  TxtCod = NuevaCajaLectura(this, "TxtCod", LugarTwips(13300, 1020, 1700, 330));
  NuevaEtiqueta(this, QStringLiteral("IMM:"), LugarTwips(600, 1650, 900, 315));
  TxtImm = NuevaCajaLectura(this, "TxtImm", LugarTwips(1500, 1620, 2000, 330));
  NuevaEtiqueta(this, QStringLiteral("REPES:"), LugarTwips(4000, 1650, 1100, 315));
  TxtRep = NuevaCajaLectura(this, "TxtRep", LugarTwips(5100, 1620, 2000, 330));
  NuevaEtiqueta(this, QStringLiteral("CPT:"), LugarTwips(7600, 1650, 800, 315));
  TxtCpt = NuevaCajaLectura(this, "TxtCpt", LugarTwips(8400, 1620, 2000, 330));
  // All five boxes are read-only and get filled from data, not typed into.
  for (QLineEdit* caja : {TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}) caja->setAlignment(Qt::AlignCenter);

  VfxInd = new Grilla(this);
  VfxInd->setObjectName(QStringLiteral("VfxInd"));
  VfxInd->setGeometry(LugarTwips(75, 2400, 15060, 3150));

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10530, 8800, 1460, 375),
                          QStringLiteral("Exportar archivo de consolidación (AC)."));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12090, 8800, 1460, 375),
                        QStringLiteral("Habilitar ventana para exportar un archivo de consolidación (AC)."));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13650, 8800, 1460, 375),
                           QStringLiteral("CA1"));
  for (QPushButton* boton : {CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  // Clearing the combo or setting index -1 emits -1, which is filtered out here so that only a
  // real choice reaches ElegirMes.
  connect(CboMes, &QComboBox::currentIndexChanged, this, [this](int indice) {
    if (indice >= 0) ElegirMes();
  });
  // Enter walks the focus from the month to the grid and then to "&Aceptar".
  AlPresionarTecla(CboMes, Qt::Key_Return, [this] { VfxInd->setFocus(Qt::TabFocusReason); });
  AlEvento(VfxInd, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxInd); });
  AlPresionarTecla(VfxInd, Qt::Key_Return, [this] { CmdAceptar->setFocus(Qt::TabFocusReason); });
  InstalarAyudaCeldas(VfxInd);
  // The grid's popup: its counts, the legend of the four colours and the
  // export item.
  std::map<int, QString> leyenda{{3, QStringLiteral("CuatroColores")}, {10, QStringLiteral("Exportar")}};
  const QStringList lineas = LeyendaIndicadores();
  // Legend lines take keys 4, 5, … in order, between the fixed entries 3 and 10; operator[]
  // overwrites, so a seventh line would take key 10 from "Exportar".
  for (int i = 0; i < lineas.size(); ++i) leyenda[4 + i] = lineas[i];
  MarcoInforme::InstalarMenu(VfxInd, leyenda);

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmHerExp::Nuevo);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmHerExp::Aceptar);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmHerExp::Cancelar);

  InstalarColoresFocoHijos();
  // Load: locked and empty.
  MostrarBloqueado();
  CboMes->setEnabled(false);
  VfxInd->setEnabled(false);
  CmdAceptar->setEnabled(false);
}

// ---- Small routines ------------------------------------------------------------------------

void FrmAdmHerExp::LimpiarCampos() {
  for (QLineEdit* caja : {TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}) caja->clear();
}

void FrmAdmHerExp::ColorearCampos(ColorVb color) {
  for (QLineEdit* caja : {TxtGes, TxtCod, TxtImm, TxtRep, TxtCpt}) PintarFondo(caja, color);
}

void FrmAdmHerExp::ColorearCombo(ColorVb color) { PintarFondo(CboMes, color); }

void FrmAdmHerExp::HabilitarCombo(bool habilitar) { CboMes->setEnabled(habilitar); }

void FrmAdmHerExp::MostrarBloqueado() {
  ColorearCombo(colores::SombraBoton);
  ColorearCampos(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxInd);
  // While this flag is set, "&Cancelar" closes the window instead of resetting it.
  VentanaBloqueada = true;
}

void FrmAdmHerExp::TitularGrillaIndicadores() {
  TitularGrilla(*VfxInd, 3,
                {QStringLiteral("NroPre"), QStringLiteral("Indicadores del archivo de consolidación (AC)"),
                 QStringLiteral("Respuesta")});
  // A width of 0 hides the row-number column; the indicator text takes 13700 twips and the count
  // 1050.
  DimensionarGrilla(*VfxInd, 3, {0, 13700, 1050});
}

void FrmAdmHerExp::CargarIndicadores() {
  const auto indicadores = IndicadoresConsolidacion(FinanciamientoS);
  for (int i = 0; i < indicadores.size(); ++i) {
    VfxInd->AddItem(QString::number(i + 1));
    // Each appended row is the last one, so indicator i lands in row i+1, the same row ElegirMes
    // writes its count to.
    const int fila = VfxInd->Rows() - 1;
    VfxInd->SetTextMatrix(fila, kColumnaIndicador, indicadores[i].etiqueta);
    // The count stays blank until a month is chosen.
    VfxInd->SetTextMatrix(fila, kColumnaRespuesta, QString());
  }
}

void FrmAdmHerExp::ColorearFilaIndicador(int fila) {
  // The row colour comes from the count as an integer; a blank count reads as 0.
  ColorearFilaGrilla(*VfxInd, fila, ColorIndicador(VfxInd->TextMatrix(fila, kColumnaRespuesta).toInt()), true);
}

// Every refusal sends the focus back to the month so the user can choose again.
void FrmAdmHerExp::Rechazar(const QString& mensaje) {
  MostrarAdvertencia(mensaje);
  CboMes->setFocus(Qt::OtherFocusReason);
}

// ---- "&Nuevo", the month, "&Cancelar" --------------------------------------------------------

void FrmAdmHerExp::Nuevo() {
  // Makes the option this window was opened under current again.
  OpcionActual = OpcionVentana;
  LimpiarGrilla(*VfxInd, true);
  {
    // The blocker keeps the clear from emitting a change while the grid is being rebuilt.
    const QSignalBlocker quieto(CboMes);
    CboMes->clear();
  }
  TitularGrillaIndicadores();
  try {
    UnidadTrabajo unidad(true);
    CargarDatosEstablecimiento();
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    // On a database error the window stays locked; the grid has already been retitled and the
    // month list emptied.
    return;
  }
  // Copies of the year and code taken now; the counts, the file name and the "0" check all use
  // them, not the globals.
  gestion_ = GestionActual;
  codigo_ = CodigoEstablecimiento;
  {
    // Filling the list chooses no month.
    const QSignalBlocker quieto(CboMes);
    CargarMesesCombo(*CboMes);
    // No month is chosen after loading, so "&Aceptar" refuses until the user picks one.
    CboMes->setCurrentIndex(-1);
  }
  CargarIndicadores();
  TxtGes->setText(QString::number(gestion_));
  TxtCod->setText(codigo_);
  ColorearCombo(colores::Blanco);
  ColorearCampos(colores::Blanco);
  ColorearGrillaNormal(*VfxInd);
  try {
    // A true result means the catalogue updates are missing; this is only a warning, and the
    // window still unlocks below.
    if (ValidarActualizacionesCatalogo(true)) {
      PintarFondo(CmdNuevo, colores::CaraBoton);
      MostrarAdvertencia(QStringLiteral("¡El Sistema TALVO no tiene las actualizaciones necesarias para enviar "
                                        "información al nivel superior!") +
                         CR + CR + QStringLiteral("Vea actualizaciones en:") + CR +
                         QStringLiteral("Administración > Acerca del Sistema TALVO o presione (F11)."));
    }
    // The code reaches the query as a bound value.
    if (!ExisteRegistro(QStringLiteral("TblEstablecimientos As a"), 1, QStringLiteral("a.EstCod"), codigo_, QString(),
                        QString(), QString(), QString(), 0, QString(), 0, QString(), 0, QString(), 0, true)) {
      // An unregistered code is marked red and reported, but it does not block editing.
      PintarFondo(TxtCod, colores::Rojo);
      MostrarAdvertencia(QStringLiteral("EL código PI (") + codigo_ +
                         QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del "
                                        "SNIS-VE."));
    }
  } catch (const ErrorBaseDatos& e) {
    // Errors from either check are shown, and the window is unlocked anyway.
    MostrarErrorBase(e);
  }
  VentanaBloqueada = false;
  VfxInd->setEnabled(true);
  HabilitarCombo(true);
  CmdAceptar->setEnabled(true);
  // Focus is read before the button is disabled, since disabling a focused widget moves the focus
  // elsewhere; the month gets the focus only when the user was on "&Nuevo".
  const bool teniaFoco = CmdNuevo->hasFocus();
  CmdNuevo->setEnabled(false);
  PintarFondo(CmdNuevo, colores::CaraBoton);
  if (teniaFoco) CboMes->setFocus(Qt::TabFocusReason);
}

void FrmAdmHerExp::ElegirMes() {
  const int mes = CboMes->currentData().toInt();
  if (mes > 0) {
    ColorearCombo(colores::Blanco);
    try {
      UnidadTrabajo unidad(true);
      const EstadosMes estados = LeerEstadosMes(mes);
      TxtImm->setText(estados.imm);
      TxtRep->setText(estados.repes);
      TxtCpt->setText(estados.cpt);
      const auto indicadores = IndicadoresConsolidacion(FinanciamientoS);
      // Bounded by the grid's rows as well, so a list longer than the rows loaded in Nuevo writes
      // past no row.
      for (int i = 0; i < indicadores.size() && i + 1 < VfxInd->Rows(); ++i) {
        // An indicator with an empty class counts REPES services for the month and year; any other
        // counts IMM supplies of its class. For example, indicator 0 writes its count into row 1.
        const int cantidad = indicadores[i].clase.isEmpty() ? ContarServiciosRepes(mes, gestion_)
                                                            : ContarSuministrosImm(indicadores[i].clase, mes, gestion_);
        VfxInd->SetTextMatrix(i + 1, kColumnaRespuesta, QString::number(cantidad));
      }
    } catch (const ErrorBaseDatos& e) {
      MostrarErrorBase(e);
    }
  }
  // The colouring runs even when the month read failed or no month was chosen, using whatever
  // counts are in the grid.
  const auto indicadores = IndicadoresConsolidacion(FinanciamientoS);
  for (int i = 0; i < indicadores.size() && i + 1 < VfxInd->Rows(); ++i) {
    if (indicadores[i].coloreada) ColorearFilaIndicador(i + 1);
  }
  ColorearCombo(colores::Amarillo);
  CboMes->setFocus(Qt::OtherFocusReason);
}

void FrmAdmHerExp::Cancelar() {
  // Already locked: leave the window through the menu profile.
  if (VentanaBloqueada) {
    CerrarConPerfilMenu();
    return;
  }
  {
    const QSignalBlocker quieto(CboMes);
    CboMes->clear();
  }
  LimpiarCampos();
  LimpiarGrilla(*VfxInd, false);
  MostrarBloqueado();
  HabilitarCombo(false);
  VfxInd->setEnabled(false);
  CmdAceptar->setEnabled(false);
  // Back to the constructor's state; only "&Nuevo" is active.
  CmdNuevo->setEnabled(true);
}

// ---- "&Aceptar" and the export --------------------------------------------------------------

void FrmAdmHerExp::Aceptar() {
  // Returns when no month is chosen, after the helper has told the user.
  if (ValidarComboVacio(*CboMes, QStringLiteral("Seleccione el mes que desea exportar."))) return;
  const int mes = CboMes->currentData().toInt();
  const QString nombreMes = CboMes->currentText();
  // The reports are asked of the database again: one may have been made or
  // deleted since the month was chosen.
  EstadosMes estados;
  try {
    UnidadTrabajo unidad(true);
    estados = LeerEstadosMes(mes);
  } catch (const ErrorBaseDatos& e) {
    MostrarErrorBase(e);
    return;
  }
  TxtImm->setText(estados.imm);
  TxtRep->setText(estados.repes);
  TxtCpt->setText(estados.cpt);
  // Checked in the order IMM, REPES, CPT; the first report still to be generated stops the export.
  if (estados.imm == kFaltaGenerar) {
    Rechazar(QStringLiteral("Falta generar el (IMM) del mes de ") + nombreMes + QStringLiteral("."));
    return;
  }
  if (estados.repes == kFaltaGenerar) {
    Rechazar(QStringLiteral("Falta generar el (REPES) del mes de ") + nombreMes + QStringLiteral("."));
    return;
  }
  if (estados.cpt == kFaltaGenerar) {
    Rechazar(QStringLiteral("Falta generar el (CPT) del mes de correspondiente."));
    return;
  }
  // The code copied in Nuevo; "0" is refused as invalid.
  if (codigo_ == QLatin1String("0")) {
    Rechazar(QStringLiteral("El código PI es incorrecto."));
    return;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea exportar el archivo de consolidación (AC) de ") + nombreMes +
                            QStringLiteral(" de ") + QString::number(gestion_) + QStringLiteral("?"),
                        QStringLiteral("Que"))) {
    // Declining leaves "&Aceptar" marked yellow as the pending step.
    PintarFondo(CmdAceptar, colores::Amarillo);
    return;
  }
  ExportarArchivoConsolidacion();
}

void FrmAdmHerExp::ExportarArchivoConsolidacion() {
  const QString nombreMes = CboMes->currentText();
  // The suggested file name is built from the year, the month's name and the PI code.
  const QString elegido = plataforma::ElegirArchivoGuardar(
      this, QStringLiteral("Exportar Archivo de Consolidación (AC)"),
      QStringLiteral("Exportar Archivo de Consolidación (*.con)"), NombreConsolidacion(gestion_, nombreMes, codigo_));
  // An empty path means the save dialog was cancelled.
  if (elegido.isEmpty()) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    return;
  }
  const QString nombre = QFileInfo(elegido).fileName();
  // Taken before anything is written: it decides the overwrite question and the extra line in the
  // failure message.
  const bool existia = TipoEnDisco(elegido) != TipoRuta::Inexistente;
  if (existia && !PreguntarUsuario(QStringLiteral("Exite un archivo de consolidación (AC) con el mismo nombre.") + CR +
                                       QStringLiteral("(") + nombre + QStringLiteral(").") + CR +
                                       QStringLiteral("¿Desea remplazar el archivo existente?"),
                                   QStringLiteral("Exc"))) {
    PintarFondo(CmdAceptar, colores::Amarillo);
    return;
  }
  // Held for the whole export; Terminar is called before each message box.
  VentanaOcupada ocupada(this);
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Exportando...");
  FrmOtrPrg::Pausar(20, 40);
  // The stamp of last use goes into the database that is copied: the live
  // one, or in closed-year mode the closed year's file, whichever the
  // opening takes.
  QString origen;
  // A failed opening leaves `ok` false and goes straight to the closing branch below.
  bool ok = AbrirBaseLocal();
  if (ok) {
    // The database's file path is taken while it is open, because EscribirConsolidacion copies
    // from that path.
    origen = ConexionActiva.databaseName();
    try {
      CargarDatosEstablecimiento();
      RegistrarUltimoUso();
    } catch (const ErrorBaseDatos& e) {
      progreso.Cerrar();
      ocupada.Terminar();
      MostrarErrorBase(e);
      ok = false;
    }
    // The connection is closed on both paths before the file is written from `origen`.
    CerrarConexion();
  }
  FallaArchivo falla;
  if (ok) {
    FrmOtrPrg::Pausar(30, 25);
    // On failure `falla` carries the step that failed and an optional reason, and both are put
    // into the message.
    if (!EscribirConsolidacion(origen, GestionesCerradas, elegido, &falla)) {
      progreso.Cerrar();
      ocupada.Terminar();
      QString texto = QStringLiteral("El archivo de consolidación (AC) de ") + nombreMes +
                      QStringLiteral(" no se exportó: falló ") + NombrePaso(falla.paso) + QLatin1Char('.');
      if (!falla.motivo.isEmpty()) texto += CR + CR + falla.motivo;
      texto += CR + CR + QStringLiteral("La información del Sistema TALVO no se modificó.");
      if (existia)
        texto += CR + QStringLiteral("El archivo ") + nombre + QStringLiteral(" existente se conservó sin cambios.");
      MostrarError(texto);
      ok = false;
    }
  }
  if (!ok) {
    progreso.Cerrar();
    PintarFondo(CmdAceptar, colores::Amarillo);
    return;
  }
  FrmOtrPrg::Pausar(10, 25);
  // The saved look: the month, its states and counts stay, the colours go.
  QuitarColoresGrilla(*VfxInd);
  ColorearCombo(colores::Cian);
  ColorearCampos(colores::Cian);
  ColorearGrillaSeleccion(*VfxInd);
  PintarFondo(CmdAceptar, colores::CaraBoton);
  VentanaBloqueada = true;
  HabilitarCombo(false);
  VfxInd->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  progreso.Cerrar();
  ProgresoMaximo = 50;
  ProgresoCierre = 30;
  // The progress dialog runs modally once more, with the new limits, before the success message.
  progreso.exec();
  ocupada.Terminar();
  // Brings the window back to the front after the modal progress dialog.
  activateWindow();
  MostrarInformacion(QStringLiteral("El archivo de consolidación (AC) de ") + nombreMes +
                     QStringLiteral(" se exporto correctamente."));
  // Marks "&Cancelar" as the next step after a successful export.
  PintarFondo(CmdCancelar, colores::Amarillo);
  CmdCancelar->setFocus(Qt::OtherFocusReason);
}
