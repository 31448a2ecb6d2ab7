/*
 * Runs one kind of catalogue update window, fixed at construction from OpcionVentana, which
 * selects the caption, banner, notice and grid layout. "&Nuevo" opens the local database; for the
 * services-by-programme kind it asks for a programme, and for kinds with a date row it reads the
 * required date, then unlocks the file controls. "..." picks a .act file and has
 * ExaminarArchivoActualizacion check it and fill the nine grids; only an accepted file enables
 * "&Aceptar", which hands the fields, grids and chosen programme to AplicarActualizacion.
 * "&Cancelar" empties the entry or, when locked, closes, and closing restores the menu profile of
 * the current stage.
 */
#include "catalogos/FrmAdmAct.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <new>

#include "catalogos/AplicarActualizacion.h"
#include "catalogos/ArchivoActualizacion.h"
#include "datos/AvisoErrorBase.h"
#include "datos/Conexion.h"
#include "datos/GeneralClaves.h"
#include "datos/Globales.h"
#include "datos/Sql.h"
#include "plataforma/Aspecto.h"
#include "interfaz/Tabulacion.h"
#include "interfaz/Banner.h"
#include "interfaz/Ayudas.h"
#include "interfaz/Controles.h"
#include "interfaz/EnlacesShell.h"
#include "interfaz/EventosControl.h"
#include "interfaz/FrmOtrMnuVar.h"
#include "interfaz/FrmOtrPrg.h"
#include "plataforma/Mensajes.h"
#include "interfaz/PerfilMenu.h"
#include "plataforma/DialogoArchivo.h"
#include "plataforma/Grilla.h"
#include "plataforma/MenuEmergente.h"

namespace {

const QString kTituloBase = QStringLiteral("Administración > Actualizaciones");
// The "ActFch" column of the parameters' update dates grid.
constexpr int kColumnaFechaInstalada = 2;

// What the window shows for each kind: the caption after the common part,
// the banner and the notice (the double blanks belong to the texts).
struct AspectoTipo {
  const char* clave;
  const char* titulo;
  const char* banner;
  const char* aviso;
};

// AspectoDe scans this table linearly by clave. An OpcionVentana not listed here keeps only the
// base caption, an empty banner name and an empty notice.
const AspectoTipo kAspectos[] = {
    {"AdmActPar", " > Parámetros", "AdmActPar.jpg",
     "Todos los parámetros que se actualicen en esta ventana  podrán ser consolidados en el Sistema (TALVO) del nivel "
     "superior, por  ser parte de los Parámetros generados por el Sistema (SIREMIP)."},
    {"AdmActMed", " > Medicamentos", "AdmActMed.jpg",
     "Todos los medicamentos que se actualicen en esta ventana  podrán ser consolidados de forma automática en el "
     "Sistema (TALVO) del nivel superior, por  ser parte de la Lista de Medicamentos Esenciales generada por el "
     "Sistema (SIREMIP)."},
    {"AdmActIns", " > Insumos", "AdmActIns.jpg",
     "Todos los insumos que se actualicen en esta ventana  podrán ser consolidados de forma automática en el Sistema "
     "(TALVO) del nivel superior, por  ser parte de la Lista de Insumos Esenciales generada por el Sistema "
     "(SIREMIP)."},
    {"AdmActRea", " > Reactivos", "AdmActRea.jpg",
     "Todos los reactivos que se actualicen en esta ventana  podrán ser consolidados de forma automática en el "
     "Sistema (TALVO) del nivel superior, por  ser parte de la Lista de Reactivos Esenciales generada por el Sistema "
     "(SIREMIP)."},
    {"AdmActPre", " > Servicios ", nullptr,
     "Todas los servicios que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
     "Sistema (TALVO) del nivel superior, por  ser parte de la Lista de Servicios generada por el Sistema "
     "(SIREMIP)."},
    {"AdmActPrp", " > Servicios ", "AdmActPrp.jpg",
     "Todas los servicios que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
     "Sistema (TALVO) del nivel superior, por  ser parte de la Lista de Servicios generada por el Sistema "
     "(SIREMIP)."},
    {"AdmActDia", " > Diagnósticos", "AdmActDia.jpg",
     "Todos los diagnósticos que se actualicen en esta ventana  podrán ser consolidadas de forma automática en el "
     "Sistema (TALVO) del nivel superior, por  ser parte de la Lista de Servicios generada por el Sistema "
     "(SIREMIP)."},
    {"AdmActRed", " > Redes de Salud", "AdmActRed.jpg",
     "Todos las Redes de Salud que se actualicen en esta ventana corresponden a la información oficial del Sistema "
     "Nacional de Información en Salud y Vigilancia Epidemiológica (SNIS-VE)."},
    {"AdmActEqu", " > Equivalencias", "AdmActEqu.jpg",
     "Todas las Equicalencias que se actualicen en esta ventana corresponden a la información oficial de la Unidad "
     "de Medicamentos y Tecnología en Salud (UNIMED)."},
    {"AdmActSup", " > Supervisión Automática", "AdmActSup.jpg",
     "Todas las preguntas de supervisión automática que se actualicen en esta ventana corresponden a la información "
     "oficial de la Unidad de Medicamentos y Tecnología en Salud (UNIMED)."},
};

const AspectoTipo* AspectoDe(const QString& clave) {
  for (const AspectoTipo& a : kAspectos) {
    if (clave == QLatin1String(a.clave)) return &a;
  }
  return nullptr;
}

// The services banner follows the name of financing source 1.
QString BannerServicios() {
  // FinanciamientoS must match these texts exactly; any other name falls back to the general
  // services image.
  if (FinanciamientoS == QStringLiteral("Ley Nº 475")) return QStringLiteral("AdmActPreL475.jpg");
  if (FinanciamientoS == QLatin1String("SUS")) return QStringLiteral("AdmActPreSUS.jpg");
  return QStringLiteral("AdmActPre.jpg");
}

}  // namespace

FrmAdmAct::FrmAdmAct(QWidget* padre) : VentanaTrabajo(padre) {
  setObjectName(QStringLiteral("FrmAdmAct"));
  // tipo_ may be null when OpcionVentana names no update kind. Nuevo, Examinar and Aceptar each
  // check it before acting.
  tipo_ = BuscarTipoActualizacion(OpcionVentana);
  // Client area of 15210 × 9435 twips.
  resize(Pixeles(15210), Pixeles(9435));
  // CrearControles must run first, because CargarTipo writes into LblTex and PicTit and prepares
  // the grids.
  CrearControles();
  CargarTipo();
  AspectoBloqueado();
  InstalarColoresFocoHijos();
  // Each of the nine grids gets the shared grid menu.
  for (Grilla* grilla : VfxRe) InstalarMenuGrilla(grilla);
}

QWidget* FrmAdmAct::Abrir() { return AbrirVentanaUnica<FrmAdmAct>(); }

void FrmAdmAct::CrearControles() {
  // The banner spans the width set by the resize in the constructor, so this must run after it.
  PicTit = NuevoBanner(this, QRect(0, 0, width(), Pixeles(1050)));

  const char* nombres[] = {"VfxRe1", "VfxRe2", "VfxRe3", "VfxRe4", "VfxRe5", "VfxRe6", "VfxRe7", "VfxRe8", "VfxRe9"};
  for (int i = 0; i < 9; ++i) {
    auto* grilla = new Grilla(this);
    grilla->setObjectName(QLatin1String(nombres[i]));
    VfxRe[size_t(i)] = grilla;
  }
  VfxRe[0]->setGeometry(LugarTwips(120, 1080, 14820, 2280));
  const int izquierdas[] = {120, 3840, 7560, 11280};
  for (int i = 0; i < 4; ++i) {
    // Grids 1 to 4 and 5 to 8 form two rows of four equal grids sharing the same four left edges.
    VfxRe[size_t(1 + i)]->setGeometry(LugarTwips(izquierdas[i], 5040, 3660, 1680));
    VfxRe[size_t(5 + i)]->setGeometry(LugarTwips(izquierdas[i], 6840, 3660, 1680));
  }

  // The two rows of fields with the labels of the window's background. Only
  // the window writes into these boxes.
  NuevaEtiqueta(this, QStringLiteral("Archivo de Actualización (AA):"), LugarTwips(120, 3480, 3540, 255));
  CmdExaminar = NuevoBoton(this, "CmdExaminar", QStringLiteral("..."), LugarTwips(3720, 3435, 390, 315));
  TxtExa = NuevaCajaLectura(this, "TxtExa", LugarTwips(4140, 3435, 10800, 315));
  NuevaEtiqueta(this, QStringLiteral("Actualizar:"), LugarTwips(120, 3870, 1050, 255));
  TxtNro = NuevaCajaLectura(this, "TxtNro", LugarTwips(1200, 3825, 900, 315));
  TxtNom = NuevaCajaLectura(this, "TxtNom", LugarTwips(2160, 3825, 9240, 315));
  NuevaEtiqueta(this, QStringLiteral("Fecha del Archivo:"), LugarTwips(11520, 3870, 1800, 255));
  TxtFch = NuevaCajaLectura(this, "TxtFch", LugarTwips(13380, 3825, 1560, 315));
  for (QLineEdit* caja : {TxtNro, TxtFch}) caja->setAlignment(Qt::AlignCenter);

  LblTex = new QLabel(this);
  LblTex->setObjectName(QStringLiteral("LblTex"));
  LblTex->setGeometry(LugarTwips(120, 4260, 14820, 690));
  LblTex->setWordWrap(true);

  CmdAceptar = NuevoBoton(this, "CmdAceptar", QStringLiteral("&Aceptar"), LugarTwips(10560, 8670, 1455, 375));
  CmdNuevo = NuevoBoton(this, "CmdNuevo", QStringLiteral("&Nuevo"), LugarTwips(12045, 8670, 1455, 375));
  CmdCancelar = NuevoBoton(this, "CmdCancelar", QStringLiteral("&Cancelar"), LugarTwips(13530, 8670, 1455, 375));
  // All four buttons start on the button face. The handlers below paint one yellow after a refusal
  // or a finish.
  for (QPushButton* boton : {CmdExaminar, CmdAceptar, CmdNuevo, CmdCancelar}) PintarFondo(boton, colores::CaraBoton);

  QList<QWidget*> orden{CmdNuevo, CmdExaminar, CmdAceptar, CmdCancelar};
  for (Grilla* grilla : VfxRe) orden << grilla;
  OrdenTabulacion(orden);

  AlEvento(CmdNuevo, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdNuevo, QStringLiteral("NU3")); });
  AlEvento(CmdExaminar, QEvent::MouseMove,
           [this] { MostrarAyudaBoton(CmdExaminar, QStringLiteral("Buscar el archivo de actualización (*.act)")); });
  AlEvento(CmdAceptar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdAceptar, QStringLiteral("AC3")); });
  AlEvento(CmdCancelar, QEvent::MouseMove, [this] { MostrarAyudaBoton(CmdCancelar, QStringLiteral("CA1")); });

  connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmAct::CmdNuevo_Click);
  connect(CmdExaminar, &QPushButton::clicked, this, &FrmAdmAct::CmdExaminar_Click);
  connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmAct::CmdAceptar_Click);
  connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmAct::CmdCancelar_Click);
}

void FrmAdmAct::CargarTipo() {
  QString titulo = kTituloBase;
  if (const AspectoTipo* a = AspectoDe(OpcionVentana)) {
    titulo += QString::fromUtf8(a->titulo);
    // Both services kinds end their caption with a blank, followed by a financing name: AdmActPre
    // uses FinanciamientoS and AdmActPrp uses FinanciamientoP.
    if (OpcionVentana == QLatin1String("AdmActPre")) titulo += FinanciamientoS;
    if (OpcionVentana == QLatin1String("AdmActPrp")) titulo += FinanciamientoP;
    // A null banner, as for AdmActPre, is replaced by the financing-dependent name from
    // BannerServicios.
    banner_ = a->banner ? QString::fromLatin1(a->banner) : BannerServicios();
    LblTex->setText(QString::fromUtf8(a->aviso));
  }
  setWindowTitle(titulo);
  // A banner that is not installed leaves the strip empty.
  const QPixmap imagen(QStringLiteral(":/recursos/Imagenes/") + banner_);
  if (!imagen.isNull()) PicTit->setPixmap(imagen);
  // The grids are prepared here at construction, and again on every "&Nuevo", "..." and
  // "&Cancelar".
  PrepararGrillas();
}

CamposArchivo FrmAdmAct::Campos() const { return {TxtExa, TxtNro, TxtNom, TxtFch}; }

void FrmAdmAct::PrepararGrillas() { PrepararGrillasActualizacion(OpcionVentana, VfxRe); }

// Used at construction and by "&Cancelar". AspectoGuardado is its counterpart after a save.
void FrmAdmAct::AspectoBloqueado() {
  ColorearDatosArchivo(Campos(), colores::SombraBoton);
  HabilitarBotonesArchivo(*this, {CmdExaminar, CmdAceptar, CmdNuevo}, false);
}

void FrmAdmAct::LeerFechaRequerida(int filaFecha) {
  // Reads the ActAct date of the row whose ActId is filaFecha. fechaRequerida_ is later passed to
  // ExaminarArchivoActualizacion.
  QSqlQuery q = EjecutarSql(QStringLiteral("SELECT a.ActId AS Act, a.ActAct AS Fch FROM TblActualizaciones AS a "
                                           "WHERE a.ActId = ?"),
                            {filaFecha});
  // A kind never recorded locally expects the files of the first list.
  fechaRequerida_ = q.next() ? TextoFechaArchivo(q.value(1)) : QStringLiteral("01/01/2010");
}

bool FrmAdmAct::ElegirProgramaServicios() {
  // n counts the programmes of kind "Pre". With none the choice fails at once, and CmdNuevo_Click
  // paints "&Nuevo" yellow.
  const int n = ContarProgramas(QStringLiteral("Pre"), false);
  if (n <= 0) return false;
  FrmOtrMnuVar& menus = FrmOtrMnuVar::Ventana();
  // The menus are built for the context they are loaded in.
  menus.CerrarMenu();
  ContextoMenu = QStringLiteral("Boton");
  QMenu* programas = menus.MnuPrg();
  // The list opens just above "&Nuevo".
  const int arriba = Pixeles(CalcularPosicionMenu(CmdNuevo->y() * 15, n));
  plataforma::MostrarMenu(programas, mapToGlobal(QPoint(CmdNuevo->x(), arriba)));
  menus.CerrarMenu();
  // CodigoMenu and OpcionMenu are read back from the shared menu state. A code of 0 leaves
  // programa_, IdPrograma and the caption unchanged.
  if (CodigoMenu == 0) return false;
  programa_ = CodigoMenu;
  siglaPrograma_ = OpcionMenu;
  IdPrograma = programa_;
  setWindowTitle(kTituloBase + QStringLiteral(" > Servicios ") + FinanciamientoP + QStringLiteral(" (") +
                 siglaPrograma_ + QLatin1Char(')'));
  return true;
}

void FrmAdmAct::CmdNuevo_Click() {
  OpcionActual = OpcionVentana;
  LimpiarDatosArchivo(Campos());
  // Without a kind or a connection nothing unlocks, though the boxes are already cleared.
  if (!tipo_ || !AbrirBaseLocal()) return;
  try {
    if (OpcionVentana == QLatin1String("AdmActPrp")) {
      // Declining the programme menu closes the connection and keeps the window locked, with
      // "&Nuevo" yellow and focused.
      if (!ElegirProgramaServicios()) {
        CerrarConexion();
        PintarFondo(CmdNuevo, colores::Amarillo);
        CmdNuevo->setFocus();
        return;
      }
      PrepararGrillas();
    } else {
      PrepararGrillas();
      // A filaFecha of 0 means the kind has no date row, so fechaRequerida_ is not read.
      if (tipo_->filaFecha != 0) LeerFechaRequerida(tipo_->filaFecha);
    }
  } catch (const ErrorBaseDatos& e) {
    CerrarConexion();
    MostrarErrorBase(e);
    return;
  }
  CerrarConexion();
  // The file controls unlock only after the connection has closed without error.
  ColorearDatosArchivo(Campos(), colores::Blanco);
  HabilitarBotonesArchivo(*this, {CmdExaminar, CmdAceptar, CmdNuevo}, true);
}

void FrmAdmAct::CmdExaminar_Click() {
  // Each run starts from emptied boxes, fresh grids and codigoArchivo_ 0, so a refused file leaves
  // nothing of an earlier one.
  if (!tipo_ || VentanaBloqueada) return;
  PintarFondo(CmdExaminar, colores::CaraBoton);
  LimpiarDatosArchivo(Campos());
  PrepararGrillas();
  codigoArchivo_ = 0;

  const QString ruta = plataforma::ElegirArchivoAbrir(this, TituloDialogoActualizacion(*tipo_, siglaPrograma_),
                                                      QStringLiteral("Archivo de Actualización (*.act)"));
  // An empty path stops here, leaving "..." yellow.
  if (ruta.isEmpty()) {
    PintarFondo(CmdExaminar, colores::Amarillo);
    return;
  }
  TxtExa->setText(ruta);
  // The progress globals are reset before the examination, which reports through
  // FrmOtrPrg::Pausar.
  ProgresoValor = 0;
  ProgresoDetalle.clear();
  ProgresoTitulo = QStringLiteral("Cargando...");

  const bool programa = OpcionVentana == QLatin1String("AdmActPrp");
  ExamenActualizacion examen;
  try {
    // The services-by-programme kind passes the chosen programme's code instead of the kind's own
    // code.
    examen = ExaminarArchivoActualizacion(*tipo_, ruta, fechaRequerida_, programa ? programa_ : tipo_->codigo, VfxRe,
                                          FrmOtrPrg::Pausar);
  } catch (const ErrorBaseDatos& e) {
    FrmOtrPrg::Instancia().Cerrar();
    MostrarErrorBase(e);
    PintarFondo(CmdExaminar, colores::Amarillo);
    return;
  } catch (const std::bad_alloc&) {
    // The examination lets its rows go and refuses the file itself; this
    // catches what ran out of memory around it. Nothing was written.
    PrepararGrillas();
    FrmOtrPrg::Instancia().Cerrar();
    MostrarError(
        QStringLiteral("No hay memoria suficiente para leer el archivo de actualización; no se modificó nada."));
    PintarFondo(CmdExaminar, colores::Amarillo);
    return;
  }
  FrmOtrPrg& progreso = FrmOtrPrg::Instancia();
  progreso.Cerrar();
  // The header fields are shown even for a refused file, so the user sees what was read.
  codigoArchivo_ = examen.cabecera.codigo;
  TxtNom->setText(examen.cabecera.nombre);
  TxtFch->setText(examen.cabecera.fecha);

  if (examen.resultado != ResultadoExamen::Aceptado) {
    // examen.error decides between an error box and a warning for a refused file.
    if (examen.error) {
      MostrarError(examen.mensaje);
    } else {
      MostrarAdvertencia(examen.mensaje);
    }
    PintarFondo(CmdExaminar, colores::Amarillo);
    return;
  }

  // Only an accepted file fills the row count and enables "&Aceptar".
  TxtNro->setText(QString::number(examen.filas));
  FrmOtrPrg::Pausar(NumeroRegistros, 20);
  CmdAceptar->setEnabled(true);
  CmdAceptar->setFocus();
  progreso.Cerrar();
  ProgresoMaximo = NumeroRegistros;
  ProgresoCierre = 20;
  progreso.exec();
}

void FrmAdmAct::CmdAceptar_Click() {
  PintarFondo(CmdAceptar, colores::CaraBoton);
  // The button face is restored before the check, so a locked or kindless window still resets the
  // colour.
  if (!tipo_ || VentanaBloqueada) return;
  DatosActualizacion datos;
  datos.clave = OpcionVentana;
  // The programme is the one chosen in this window at "&Nuevo".
  if (OpcionVentana == QLatin1String("AdmActPrp")) datos.programa = programa_;
  datos.archivo = TxtExa->text();
  datos.nombre = TxtNom->text();
  datos.fecha = TxtFch->text();
  datos.filas = TxtNro->text();
  // Only the grid pointers are copied; the grids stay owned by the window.
  for (size_t i = 0; i < VfxRe.size(); ++i) datos.grillas[i] = VfxRe[i];
  // The saved look is taken as soon as the update is written, so that the
  // closing message already shows over it.
  datos.alAplicar = [this](const QStringList& fechasInstaladas) {
    MostrarFechasInstaladas(fechasInstaladas);
    AspectoGuardado();
  };
  // A false result returns focus to "..." for another file. On success focus stays on "&Cancelar",
  // where AspectoGuardado put it.
  if (!AplicarActualizacion(datos)) CmdExaminar->setFocus();
}

void FrmAdmAct::MostrarFechasInstaladas(const QStringList& fechas) {
  // The parameters' update dates (VfxRe4): its third column, empty since the
  // examination, shows the installed date the update kept for each kind.
  Grilla& grilla = *VfxRe[3];
  // Rows beyond either the grid or the list are skipped; for example, with 5 data rows and 3 dates
  // only rows 1 to 3 change.
  for (int fila = 1; fila < grilla.Rows() && fila - 1 < fechas.size(); ++fila) {
    grilla.SetTextMatrix(fila, kColumnaFechaInstalada, fechas.at(fila - 1));
  }
}

void FrmAdmAct::AspectoGuardado() {
  ColorearDatosArchivo(Campos(), colores::Cian);
  // With VentanaBloqueada true, "..." and "&Aceptar" return at once and "&Cancelar" closes, so
  // only "&Nuevo" starts a new entry.
  VentanaBloqueada = true;
  CmdCancelar->setFocus();
  CmdExaminar->setEnabled(false);
  CmdAceptar->setEnabled(false);
  CmdNuevo->setEnabled(true);
  PintarFondo(CmdCancelar, colores::Amarillo);
}

void FrmAdmAct::CmdCancelar_Click() {
  // In the locked and saved looks, Cancelar closes the window instead of resetting it.
  if (VentanaBloqueada) {
    CerrarVentana();
    return;
  }
  // The entry is dropped without a question; the caption, the programme and
  // the required date stay.
  LimpiarDatosArchivo(Campos());
  PrepararGrillas();
  codigoArchivo_ = 0;
  AspectoBloqueado();
  CmdNuevo->setFocus();
}

void FrmAdmAct::closeEvent(QCloseEvent* evento) {
  // The menu of the stage now in force: while no stage is recorded the
  // main window's update profile, which leaves the updates reachable.
  if (NivelRestriccion != 0) {
    AplicarPerfilMenu();
  } else {
    AplicarPerfilActualizacion();
  }
  VentanaTrabajo::closeEvent(evento);
}
