/*
 * Runs the quarterly automatic supervision of the order held by the open "DudCpt" window. The
 * constructor builds the question grid VfxSup, a hidden indicators grid VfxAut and two hidden
 * answer editors, and enables "&Nuevo" only while that window holds a generated order. Nuevo reads
 * the quarter from the order, checks the catalogue updates and has the user confirm the FIM
 * responsible's data, then asks for the password; the password dialog calls CargarSupervision
 * back, which loads the questions and computes the indicators. Answers are typed into TxtRes or
 * picked in CboRes over the answer cell and written into the row's hidden columns. Aceptar saves
 * only when every question is answered, closes the window and has the order window save its
 * reports.
 */
#include "informes/FrmDudSup.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralCombos.h"
#include "datos/GeneralCostos.h"
#include "datos/GeneralEstado.h"
#include "datos/GeneralGuardas.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "informes/FrmDudCpt.h"
#include "informes/GuardadoSupervision.h"
#include "informes/IndicadoresSupervision.h"
#include "informes/PreguntasSupervision.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "interfaz/GrillaAspecto.h"
#include "interfaz/RegistroVentanas.h"
#include "interfaz/UsoBase.h"
#include "plataforma/Aspecto.h"
#include "plataforma/Grilla.h"
#include "plataforma/Mensajes.h"

namespace cs = columnas_sup;

namespace {

// The answered mark of a question's code cell.
constexpr ColorVb kMarcaRespondida = 0xC07000;
// Answer types: a typed whole number, a physical count; above, an option.
constexpr int kTipoNumero = 1;
constexpr int kTipoConteo = 3;

const QString kTextoInstruccion = QStringLiteral(
    "Las preguntas expresadas a continuación deberán ser respondidas a conciencia y con responsabilidad por la "
    "persona RESPONSABLE  de la Farmacia Institucional Municipal (FIM) y no así por otra persona, ya que esta "
    "información será corroborada más adelante.");

// Shown when ValidarActualizacionesCatalogo(true) returns true.
const QString kMensajeA = QStringLiteral(
    "¡No se puede iniciar la Supervisión Automática sin las actualizaciones correspondientes!\r\r"
    "Vea actualizaciones en:\rAdministración > Acerca del Sistema TALVO o presione (F11).");

// Asks whether the user is the dispenser named here; Nuevo passes NombreDispensador.
QString MensajeB(const QString& nombre) {
  return QStringLiteral(
             "Para iniciar la supervisión automática es necesario validar los datos del responsable de la "
             "FIM.\r\r¿Es usted (") +
         nombre + QStringLiteral("), el reponsable de la FIM?\r\rNOTA:\rSi usted no es (") + nombre +
         QStringLiteral(
             "), por favor salga del sistema he ingrese nuevamente con su usuario.\r"
             "Si no tiene un usuario propio, registre uno en:\rAdministración > Registros > Usuarios.");
}

// Joins TextosReporte 1 to 3 as the responsible, 4 and 5 as the identity document, then
// profession, post, phone and mail (6 to 9), as Nuevo copied them from the responsible's record.
QString MensajeC() {
  const auto& t = TextosReporte;
  return QStringLiteral(
             "¿Son correctos estos datos, los cuales serán anexados a la supervisión automática?\r\r"
             "Responsable: ") +
         t[1] + " " + t[2] + " " + t[3] + QStringLiteral("\r\rDocumento de Identidad: ") + t[4] + " " + t[5] +
         QStringLiteral("\r\rProfesión: ") + t[6] + QStringLiteral("\r\rCargo: ") + t[7] +
         QStringLiteral("\r\rTeléfono/Celular: ") + t[8] + QStringLiteral("\r\rCorreo Electrónico: ") + t[9] +
         QStringLiteral("\r\rNOTA:\rSi desea modificar algún dato ir a:\rAdministración > Modificaciones > Usuarios.");
}

// Lists only entries 4 to 9 of TextosReporte, the fields that Nuevo checks for completeness.
QString MensajeD() {
  const auto& t = TextosReporte;
  return QStringLiteral("El Sistema a detectado que existen datos incompletos.\r\rDocuemnto de Identidad: ") + t[4] +
         " " + t[5] + QStringLiteral("\r\rProfesión: ") + t[6] + QStringLiteral("\r\rCargo: ") + t[7] +
         QStringLiteral("\r\rTeléfono/Celular: ") + t[8] + QStringLiteral("\r\rCorreo Electrónico: ") + t[9] +
         QStringLiteral("\r\rNOTA:\rPara completar estos datos ir a:\rAdministración > Modificaciones > Usuarios.");
}

// The open "DudCpt" window as FrmDudCpt, or null when none is open or it is of another class.
FrmDudCpt* VentanaPedido() { return qobject_cast<FrmDudCpt*>(VentanaAbierta(QStringLiteral("DudCpt"))); }

// The screen's resolution as the supervision records it.
QString ResolucionPantalla() {
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  // Without a primary screen the resolution is recorded as "0x0"; otherwise as width x height, for
  // example "1920x1080".
  if (!pantalla) return QStringLiteral("0x0");
  const QSize t = pantalla->size();
  return QStringLiteral("%1x%2").arg(t.width()).arg(t.height());
}

}  // namespace

FrmDudSup::FrmDudSup(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmDudSup"));
  setWindowTitle(QStringLiteral("ZUZU > Supervisión Automática"));
  setFixedSize(1020, 659);

  LblTex = NuevaEtiqueta(this, kTextoInstruccion, QRect(15, 8, 990, 44));
  LblTex->setWordWrap(true);
  NuevaEtiqueta(this, QStringLiteral("Responsable:"), QRect(15, 60, 95, 21));
  TxtPer = NuevaCajaLectura(this, "TxtPer", QRect(110, 60, 520, 21));
  NuevaEtiqueta(this, QStringLiteral("Respondidas:"), QRect(790, 60, 95, 21));
  TxtNro = NuevaCajaLectura(this, "TxtNro", QRect(885, 60, 120, 21));
  TxtNro->setAlignment(Qt::AlignCenter);

  VfxSup = new Grilla(this);
  VfxSup->setObjectName(QStringLiteral("VfxSup"));
  VfxSup->setGeometry(15, 92, 990, 505);
  // Never shown: it holds the computed indicators, which Aceptar saves together with the answers.
  VfxAut = new Grilla(this);
  VfxAut->setObjectName(QStringLiteral("VfxAut"));
  VfxAut->hide();

  // TxtRes and CboRes stay hidden until AbrirEditorRespuesta places one of them over the current
  // answer cell.
  TxtRes = NuevaCaja(this, "TxtRes", 9, TipoFiltro::Numero, QRect(0, 0, 200, 20));
  TxtRes->setAlignment(Qt::AlignCenter);
  TxtRes->hide();
  CboRes = NuevoCombo(this, "CboRes", QRect(0, 0, 200, 20));
  CboRes->hide();

  // "&Nuevo", "&Aceptar" and "&Cancelar" (no "&Generar": the user answers the
  // questions in the grid).
  MarcoInforme::Lugares lugares;
  lugares.nuevo = QRect(690, 612, 97, 25);
  lugares.aceptar = QRect(797, 612, 97, 25);
  lugares.cancelar = QRect(904, 612, 97, 25);
  new MarcoInforme(this, *this, lugares, {{}, [this] { Aceptar(); }, [this] { Nuevo(); }, [this] { Cancelar(); }});
  setTabOrder(CmdNuevo, VfxSup);
  setTabOrder(VfxSup, CmdAceptar);
  setTabOrder(CmdAceptar, CmdCancelar);

  AlPresionarTecla(VfxSup, Qt::Key_Return, [this] { AbrirEditorRespuesta(); });
  // A click opens an editor only on the answer column; Enter opens it from any column.
  connect(VfxSup, &QAbstractItemView::clicked, this, [this](const QModelIndex& celda) {
    if (celda.column() == cs::kRespuesta) AbrirEditorRespuesta();
  });
  AlEvento(VfxSup, QEvent::FocusIn, [this] { SeleccionarPrimeraFila(*VfxSup); });
  MarcoInforme::InstalarMenu(VfxSup, {});
  // The hint is the question text of the row under the pointer; the title row and the space below
  // the last row give no hint.
  AlEvento(VfxSup->viewport(), QEvent::MouseMove, [this] {
    const QPoint p = VfxSup->viewport()->mapFromGlobal(QCursor::pos());
    const int fila = VfxSup->rowAt(p.y());
    VfxSup->setToolTip(fila > 0 && VfxSup->columnAt(p.x()) >= 0 ? VfxSup->TextMatrix(fila, cs::kPregunta) : QString());
  });
  // Without mouse tracking the viewport would report MouseMove only while a button is held.
  VfxSup->viewport()->setMouseTracking(true);

  AlPresionarTecla(TxtRes, Qt::Key_Return, [this] { AplicarRespuestaEscrita(); });
  AlPresionarTecla(TxtRes, Qt::Key_Escape, [this] { VolverAGrilla(); });
  // Leaving the box without Enter discards the typed text, so an unapplied answer is lost.
  AlEvento(TxtRes, QEvent::FocusOut, [this] {
    TxtRes->clear();
    TxtRes->hide();
  });
  // A choice made in the dropped list applies at once; a change of the
  // choice with the list closed (the arrow keys on the combo) waits for
  // Enter, so that the user sees the option before it is taken.
  AlEvento(CboRes->view()->window(), QEvent::Show, [this] { listaAbierta_ = true; });
  connect(CboRes, qOverload<int>(&QComboBox::activated), this, [this] {
    if (listaAbierta_) AplicarRespuestaElegida();
  });
  AlPresionarTecla(CboRes, Qt::Key_Return, [this] { AplicarRespuestaElegida(); });
  AlPresionarTecla(CboRes, Qt::Key_Escape, [this] { VolverAGrilla(); });
  // Opening the combo's own list moves the focus to that list, which must not hide the combo; any
  // other focus loss hides it and resets the flag.
  AlEvento(CboRes, QEvent::FocusOut, [this] {
    if (CboRes->view()->isVisible()) return;  // its own list open
    listaAbierta_ = false;
    CboRes->hide();
  });

  InstalarColoresFocoHijos();

  // Load.
  OpcionVentana = OpcionActual;
  FormatearGrillaPreguntas(*VfxSup);
  FormatearGrillaIndicadores(*VfxAut);
  ColorearTextosSupervision(colores::SombraBoton);
  ColorearGrillaBloqueada(*VfxSup);
  CmdAceptar->setEnabled(false);
  // Only a generated order waiting for its save can be supervised.
  const FrmDudCpt* pedido = VentanaPedido();
  CmdNuevo->setEnabled(pedido && pedido->PedidoGenerado());
  OpcionActual = QStringLiteral("DudSup");
}

void FrmDudSup::ColorearTextosSupervision(ColorVb color) {
  PintarFondo(TxtNro, color);
  PintarFondo(TxtPer, color);
}

bool FrmDudSup::LeerTrimestre() {
  // The quarter is read once; later calls keep the first one read.
  if (trimestre_ > 0) return true;
  FrmDudCpt* pedido = VentanaPedido();
  if (!pedido || !pedido->PedidoGenerado()) {
    MostrarAdvertencia(QStringLiteral("No hay un (CPT) generado para supervisar."));
    return false;
  }
  trimestre_ = pedido->TrimestreElegido();
  nombreTrimestre_ = pedido->NombreTrimestre();
  // For example, quarter 2 covers months 4 to 6, and quarter 4 covers months 10 to 12.
  MesInicialTrimestre = 3 * trimestre_ - 2;
  MesFinalTrimestre = 3 * trimestre_;
  return true;
}

// ---- "&Nuevo": the responsible ---------------------------------------------------------------------

void FrmDudSup::Nuevo() {
  // Every early exit below leaves "&Nuevo" marked yellow again, except a refused quarter, a base
  // that fails to open and a database error.
  OpcionActual = OpcionVentana;
  auto nuevoAmarillo = [this] { PintarFondo(CmdNuevo, colores::Amarillo); };
  ResponsableFIM responsable;
  try {
    if (ValidarActualizacionesCatalogo(true)) {
      PintarFondo(CmdNuevo, colores::CaraBoton);
      MostrarAdvertencia(kMensajeA);
      nuevoAmarillo();
      return;
    }
    if (!LeerTrimestre()) return;
    if (!AbrirBaseLocal()) return;
    // A user without a dispenser leaves no name of an earlier one behind.
    NombreDispensador.clear();
    LeerDispensadorUsuario();
    // Reads the FIM responsible linked to the current user; the connection is closed before any
    // question is asked.
    responsable = CargarResponsableFIM(UsuarioActual);
    CerrarConexion();
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  dsrId_ = responsable.dsrId;
  // Entries 1 to 9 feed MensajeC and MensajeD, and dsrId_ is kept for the save.
  for (int i = 1; i <= 9; ++i) TextosReporte[i] = responsable.textos[i];
  PintarFondo(CmdNuevo, colores::CaraBoton);
  // The identity question is asked only when a responsible was found; without one the flow goes
  // straight to the completeness check.
  if (responsable.encontrado) {
    if (!PreguntarUsuario(MensajeB(NombreDispensador), QStringLiteral("Exc"))) {
      nuevoAmarillo();
      return;
    }
  }
  // Incomplete data, or a document number below kDocumentoMinimo, stops the flow with the list of
  // fields to complete.
  if (!responsable.completo || ValorNumerico(TextosReporte[4]) < kDocumentoMinimo) {
    MostrarInformacion(MensajeD());
    nuevoAmarillo();
    return;
  }
  if (!PreguntarUsuario(MensajeC(), QStringLiteral("Exc"))) {
    nuevoAmarillo();
    return;
  }
  TxtPer->setText(NombreDispensador);
  OpcionActual = QStringLiteral("DudSup");
  // Nothing is loaded here: the password dialog calls CargarSupervision back.
  PedirContrasena(this);
}

// ---- The load, called back by the password dialog ---------------------------------------------------

void FrmDudSup::CargarSupervision() {
  // Both grids are emptied and reformatted on every load, so a repeated load never mixes rows.
  LimpiarGrilla(*VfxSup, true);
  LimpiarGrilla(*VfxAut, true);
  FormatearGrillaPreguntas(*VfxSup);
  FormatearGrillaIndicadores(*VfxAut);
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Cargando...");
  ProgresoMaximo = 100;
  ProgresoCierre = 5;
  // The progress dialog first runs modally to its end, then stays shown without blocking while the
  // base is read.
  progreso.exec();
  ProgresoMaximo = 1;
  progreso.show();
  if (!AbrirBaseLocal()) {
    progreso.Cerrar();
    return;
  }
  try {
    // Questions are appended in this order: count questions, supplies to count, then period
    // questions up to the quarter's last month.
    CargarPreguntasConteo(*VfxSup);
    CargarSuministrosConteo(*VfxSup);
    CargarPreguntasPeriodo(*VfxSup, MesFinalTrimestre);
    FrmOtrPrg::Pausar(300, 5);
    ContextoIndicadores contexto;
    contexto.mesInicial = MesInicialTrimestre;
    contexto.mesFinal = MesFinalTrimestre;
    contexto.gestion = GestionActual;
    FrmDudCpt* pedido = VentanaPedido();
    // The order's grid is passed only while the order window is still open; otherwise the
    // indicators receive null.
    contexto.cpt = pedido ? pedido->VfxCpt : nullptr;
    contexto.nivelMaximo = NivelMaximoStock;
    contexto.nivelMinimo = NivelMinimoStock;
    contexto.hoy = QDate::currentDate();
    contexto.resolucion = ResolucionPantalla();
    CalcularIndicadores(*VfxAut, contexto, [] { FrmOtrPrg::Pausar(300, 10); });
  } catch (const ErrorBaseDatos& e) {
    progreso.Cerrar();
    CerrarConexion();
    LimpiarGrilla(*VfxSup, true);
    LimpiarGrilla(*VfxAut, true);
    FormatearGrillaPreguntas(*VfxSup);
    FormatearGrillaIndicadores(*VfxAut);
    MostrarErrorBase(e);
    return;
  }
  CerrarConexion();
  // The counter starts at zero over the question rows; for example, 25 grid rows give "0/24".
  TxtNro->setText(QStringLiteral("0/%1").arg(VfxSup->Rows() - 1));
  progreso.Cerrar();
  ProgresoMaximo = 400;
  ProgresoCierre = 30;
  progreso.exec();
  ColorearTextosSupervision(colores::Blanco);
  ColorearGrillaNormal(*VfxSup);
  SeleccionarPrimeraFila(*VfxSup);
  VfxSup->setEnabled(true);
  CmdAceptar->setEnabled(true);
  // "&Nuevo" is turned off so that the loaded questions cannot be reloaded over the answers.
  CmdNuevo->setEnabled(false);
}

// ---- Answers ------------------------------------------------------------------------------------------

void FrmDudSup::CargarComboRespuesta(int tipo) {
  CboRes->clear();
  const ResultadoBase uso = EnBaseLocal([&] {
    // The options of one answer type, read from TblRespuestas in key order; each item's data is
    // its RtaId.
    CargarComboConsulta(*CboRes, QStringLiteral("RtaId"), QStringLiteral("RtaOpc"),
                        QStringLiteral("SELECT a.RtaId, a.RtaOpc FROM TblRespuestas AS a WHERE a.RtaTip = ? "
                                       "ORDER BY a.RtaId"),
                        -1, {tipo});
  });
  if (!uso) return;
  // No option is preselected, so AplicarRespuestaElegida does nothing until the user picks one.
  CboRes->setCurrentIndex(-1);
}

int FrmDudSup::ContarPreguntasRespondidas() const {
  int respondidas = 0;
  // Row 0 is the title row; a question counts as answered when its answer cell is not empty.
  for (int f = 1; f < VfxSup->Rows(); ++f) {
    if (!VfxSup->TextMatrix(f, cs::kRespuesta).isEmpty()) ++respondidas;
  }
  return respondidas;
}

void FrmDudSup::AbrirEditorRespuesta() {
  // No editor opens without questions, on a disabled grid, or while "&Aceptar" is off, that is,
  // before a load or after a save.
  if (VfxSup->Rows() <= 1 || !VfxSup->isEnabled() || !CmdAceptar->isEnabled()) return;
  const int fila = VfxSup->Row();
  if (fila < 1) return;
  // The row's hidden type chooses the editor: 1 and 3 open the number box, anything above 3 opens
  // the option combo, and any other value opens nothing and skips the yellow highlight.
  const int tipo = static_cast<int>(ValorNumerico(VfxSup->TextMatrix(fila, cs::kTipo)));
  VfxSup->SetCol(cs::kRespuesta);
  const QRect celda = VfxSup->visualRect(VfxSup->model()->index(fila, cs::kRespuesta));
  // The cell's rectangle is mapped from the viewport to window coordinates because both editors
  // are children of the window.
  const QPoint esquina = VfxSup->viewport()->mapTo(this, celda.topLeft());
  if (tipo == kTipoNumero || tipo == kTipoConteo) {
    CboRes->hide();
    TxtRes->setGeometry(QRect(esquina, celda.size()));
    TxtRes->setText(VfxSup->TextMatrix(fila, cs::kRespuesta));
    TxtRes->show();
    TxtRes->raise();
    TxtRes->setFocus(Qt::OtherFocusReason);
    TxtRes->selectAll();
  } else if (tipo > kTipoConteo) {
    TxtRes->hide();
    CargarComboRespuesta(tipo);
    // The combo takes the cell's width but keeps its own height.
    CboRes->setGeometry(QRect(esquina, QSize(celda.width(), CboRes->height())));
    CboRes->show();
    CboRes->raise();
    CboRes->setFocus(Qt::OtherFocusReason);
  } else {
    SeleccionarPrimeraFila(*VfxSup);
    TxtRes->hide();
    CboRes->hide();
    return;
  }
  ResaltarSeleccionAmarillo(*VfxSup);
}

void FrmDudSup::AplicarRespuestaElegida() {
  // Applies only from a visible combo with a chosen, non-empty option.
  if (!CboRes->isVisible() || CboRes->currentIndex() < 0 || CboRes->currentText().isEmpty()) return;
  const int fila = VfxSup->Row();
  VfxSup->SetTextMatrix(fila, cs::kRespuesta, CboRes->currentText());
  VfxSup->SetTextMatrix(fila, cs::kRtaId, QString::number(CboRes->currentData().toLongLong()));
  VfxSup->SetTextMatrix(fila, cs::kRtaSup, QStringLiteral("0"));
  TerminarRespuesta();
}

void FrmDudSup::AplicarRespuestaEscrita() {
  const int fila = VfxSup->Row();
  // The typed text is turned into a 32-bit whole number, and the box shows back the number that is
  // stored.
  const QString numero = QString::number(static_cast<qint32>(ValorNumerico(TxtRes->text())));
  TxtRes->setText(numero);
  VfxSup->SetTextMatrix(fila, cs::kRespuesta, numero);
  // A count answer stores, in kRtaSup, the difference between the count and the row's balance; a
  // plain number stores the number itself. Each kind writes its own fixed kRtaId.
  if (static_cast<int>(ValorNumerico(VfxSup->TextMatrix(fila, cs::kTipo))) == kTipoConteo) {
    VfxSup->SetTextMatrix(fila, cs::kRtaId, QStringLiteral("3001"));
    VfxSup->SetTextMatrix(fila, cs::kRtaSup, DiferenciaConteo(numero, VfxSup->TextMatrix(fila, cs::kSaldo)));
  } else {
    VfxSup->SetTextMatrix(fila, cs::kRtaId, QStringLiteral("1001"));
    VfxSup->SetTextMatrix(fila, cs::kRtaSup, numero);
  }
  TerminarRespuesta();
}

void FrmDudSup::TerminarRespuesta() {
  const int fila = VfxSup->Row();
  // The code cell gets the answered mark, or colour 0 when the answer was emptied.
  ColorearCeldaGrilla(*VfxSup, cs::kCodigo, fila,
                      VfxSup->TextMatrix(fila, cs::kRespuesta).isEmpty() ? ColorVb(0) : kMarcaRespondida, false);
  TxtNro->setText(QStringLiteral("%1/%2").arg(ContarPreguntasRespondidas()).arg(VfxSup->Rows() - 1));
  SeleccionarPrimeraFila(*VfxSup);
  // Moves to the next question; on the last row the selection stays there. For example, answering
  // row 5 of 10 question rows moves to row 6.
  if (fila < VfxSup->Rows() - 1)
    VfxSup->SetRow(fila + 1);
  else
    VfxSup->SetRow(fila);
  VolverAGrilla();
}

void FrmDudSup::VolverAGrilla() {
  // Focus returns to the grid before the editors are hidden, and the flag is reset so that the
  // next combo change waits for Enter again.
  VfxSup->setFocus(Qt::OtherFocusReason);
  listaAbierta_ = false;
  TxtRes->clear();
  TxtRes->hide();
  CboRes->hide();
}

// ---- "&Aceptar" and "&Cancelar" ------------------------------------------------------------------------

void FrmDudSup::Aceptar() {
  for (QPushButton* b : {CmdNuevo, CmdAceptar, CmdCancelar}) PintarFondo(b, colores::CaraBoton);
  auto aceptarAmarillo = [this] { MarcoInforme::MarcarBoton(CmdAceptar); };
  // Every question row must have an answer; for example, "23/24" is refused.
  if (ContarPreguntasRespondidas() != VfxSup->Rows() - 1) {
    MostrarAdvertencia(QStringLiteral("No se puede guardar la supervisión sin antes responder todas las preguntas."));
    aceptarAmarillo();
    return;
  }
  if (!PreguntarUsuario(QStringLiteral("¿Desea guardar la supervisión automática?"), QStringLiteral("Que"))) {
    aceptarAmarillo();
    return;
  }
  {
    // The block ends the guard's life right after the save and the relock, before any message is
    // shown and the window closes.
    GuardadoVentana guardado(this);
    const auto guardar = [&] {
      supId_ = GuardarSupervisionTrimestre(trimestre_, nombreTrimestre_, dsrId_, *VfxSup->Modelo(), *VfxAut->Modelo());
    };
    // On a failed save the window stays open with its answers and "&Aceptar" enabled.
    if (!guardado.Guardar(guardar)) return;
    QuitarColoresGrilla(*VfxSup);
    ColorearTextosSupervision(colores::Cian);
    ColorearGrillaSeleccion(*VfxSup);
    VfxSup->setEnabled(false);
    CmdAceptar->setEnabled(false);
  }
  // Hands the current key back to the order window before this one closes.
  OpcionActual = QStringLiteral("DudCpt");
  MostrarInformacion(QStringLiteral("La supervisión automática se guardó correctamente."));
  // The QPointer becomes null if the order window is destroyed, so the report save is only
  // requested from a window that still exists after this one closes.
  QPointer<FrmDudCpt> pedido = VentanaPedido();
  CerrarVentana();
  deleteLater();
  if (pedido) pedido->GuardarReportesCPT();
}

void FrmDudSup::Cancelar() {
  // Declining keeps the window and its answers and marks "&Cancelar" yellow; confirming closes it
  // without saving and hands the key back to "DudCpt".
  if (!PreguntarUsuario(QStringLiteral("¿Desea cancelar el registro de supervisión automática?"),
                        QStringLiteral("Exc"))) {
    PintarFondo(CmdCancelar, colores::Amarillo);
    return;
  }
  OpcionActual = QStringLiteral("DudCpt");
  CerrarVentana();
  deleteLater();
}
